// Declarations of every game routine, so that any routine can call any other
// directly. Generated from the routines' registration lines.
#pragma once

namespace game {
#define VANTREL_DECLARE_ROUTINE(name) void name();
#include "game_routines.inc"
#undef VANTREL_DECLARE_ROUTINE
}  // namespace game
