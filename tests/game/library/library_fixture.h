// Test support shared by the game-library tests: the machine fixture of the
// kit with the library's records, routines and record builders at hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "game/library/records.h"

#include "runtime/kit.h"
#include "tests/support/fixture.h"
#include "tests/support/records.h"

namespace library_test {

using fixture::Reg;
using fixture::Regs;
using fixture::writes_outside_stack;
using enum fixture::Reg;

class LibraryTest : public fixture::MachineTest {};

}  // namespace library_test
