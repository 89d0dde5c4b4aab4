// The game system's tests: a machine with the synthetic program image (so
// the routines of other subsystems that are not written yet return at once)
// and a frame-end counter.
#pragma once

#include <cstring>
#include <vector>

#include <algorithm>

#include "runtime/kit.h"
#include "runtime/machine.h"
#include "synthetic/program.h"
#include "tests/support/fixture.h"

namespace system_test {

using fixture::Reg;
using fixture::Regs;

class SystemTest : public fixture::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        static const std::vector<uint8_t> image = synthetic::program_image();
        std::memcpy(m->rom, image.data(), image.size());
        frame_ends = 0;
        m->frame_callback = [](Machine*, void* user) { ++*static_cast<int*>(user); };
        m->callback_user = &frame_ends;
        m68k_regs.sr_system = 0x2000;
    }
    // Writes the valid EEPROM image into the device.
    void load_eeprom(const std::vector<uint8_t>& image = synthetic::eeprom_image()) {
        std::memcpy(m->eeprom_data, image.data(), kEepromBytes);
    }
    uint16_t eeprom_word(int n) const {
        return static_cast<uint16_t>(m->eeprom_data[2 * n] << 8 | m->eeprom_data[2 * n + 1]);
    }
    // A stand-in that ends the routine under test where it stands: PC leaves
    // for an address no caller waits for, so every frame unwinds.
    void stop_at(uint32_t address) {
        stand_in(address, [] { m68k_regs.pc = 0x000002; });
    }
    // Takes the level-1 interrupt as the board does (exception frame, the
    // handler through the autovector); true when its RTE came back.
    bool take_level1() {
        const uint32_t sp = m68k_regs.a[7];
        m68k_exception(25, fixture::kSentinelReturn, 1);
        return m68k_regs.pc == fixture::kSentinelReturn && m68k_regs.a[7] == sp;
    }
    int frame_ends = 0;
};

}  // namespace system_test
