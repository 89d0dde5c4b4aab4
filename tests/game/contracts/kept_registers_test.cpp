// The registers that the enemy, set-piece, service and settings routines
// keep or return, checked on the real routines against the contract table
// that their stand-ins follow.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/kit.h"
#include "tests/support/fixture.h"

namespace {

using namespace fixture;

// One real routine and the inputs it needs besides the filled registers.
struct KeptCase {
    uint32_t address;
    const char* routine;
    std::function<void()> inputs = {};
};

class KeptRegistersTest : public MachineTest {
protected:
    // Every message of the table and the string at A0 read "A\\", so the
    // printers end after one character.
    void give_texts() {
        for (uint32_t i = 0; i < 0x40; ++i) rom_long(0x0648FC + 10 * i + 6, 0x0F0000);
        rom_bytes(0x0F0000, {'A', 0x5C});
        set_bytes(0x100400, {'A', 0x5C});
    }
};

// Each routine runs for real with recognisable registers and must leave
// every register its entry in the kit's contract table does not name as it
// was, and the registers the table fixes at the table's value: so the table
// that the stand-ins follow is the real routine's behaviour. A routine
// without an entry keeps every register.
TEST_F(KeptRegistersTest, RealRoutinesDoWhatTheirContractSays) {
    const std::vector<KeptCase> cases = {
        // The enemies' own steps.
        {0x01B224, "enemy_019EC4_jitter_test"},
        {0x0246FE, "enemy_02341A_tether_part",
         [] {
             k68::D[5].raw() = 0x20;  // the two records' offsets from A6
             k68::D[6].raw() = 0x40;
         }},
        {0x024830, "enemy_02341A_pod_core_damage"},
        // Large enemies and set pieces.
        {0x03E084, "layer_paced_move"},
        {0x034768, "zoom_parts_alloc"},
        {0x0347B8, "zoom_parts_free"},
        {0x0347E2, "zoom_parts_run"},
        {0x0341F8, "set_piece_1_init"},
        {0x034222, "set_piece_1_frame"},
        {0x039028, "large_enemy_state_reset"},
        {0x039418, "roamer_fire_triple"},
        {0x03BFFE, "slot_carrier_state_reset"},
        // Service screens and the settings memory.
        {0x047394, "crash_hex_byte"},
        {0x0473A2, "crash_hex_digit"},
        {0x0473B8, "crash_hex_word"},
        {0x04787C, "test_menu_chart_draw"},
        {0x0479A0, "test_menu_items_print"},
        {0x0479BE, "print_string_at"},
        {0x047DD8, "input_test_bits_draw"},
        {0x0480D0, "hex_word_sprites"},
        {0x0481FC, "voice_records_dump"},
        {0x04858E, "dev_hex_byte"},
        {0x0485C6, "dev_hex_word"},
        {0x048600, "dev_hex_long"},
        {0x047106, "hex_number_sprites"},
        {0x046992, "memory_viewer_region"},
        {0x0488BA, "eeprom_word_write"},
        {0x048962, "eeprom_word_read"},
        {0x048994, "eeprom_words_read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.routine);
        fresh_machine();
        give_texts();
        fill_registers();
        k68::A[0] = 0x100400;
        k68::A[4] = 0x100800;
        k68::A[5] = 0x101800;
        k68::A[6] = 0x102000;
        if (c.inputs) c.inputs();
        const Regs before = snapshot();
        if (!run_at(c.address)) {
            ADD_FAILURE() << "did not return";
            continue;
        }
        const Regs after = snapshot();
        std::array<uint32_t, 15> may_change{};
        const RegisterContract* contract = register_contract(c.address);
        for (const RegisterEffect& e : contract ? contract->effects : std::vector<RegisterEffect>{}) {
            may_change[e.reg] |= e.mask;
            if (e.fixed) {
                EXPECT_EQ(after[e.reg] & e.mask, e.value & e.mask) << reg_name(e.reg) << " is not the contract's value";
            }
        }
        for (int r = 0; r < 15; ++r) {
            const uint32_t kept = ~may_change[static_cast<size_t>(r)];
            EXPECT_EQ(after.r[static_cast<size_t>(r)] & kept, before.r[static_cast<size_t>(r)] & kept)
                << reg_name(r) << " changed where the contract keeps it";
        }
    }
}

}  // namespace

// Routines whose description names only some registers they keep (or the
// value one returns): those must hold, whatever the others do.
struct NamedKeepCase {
    uint32_t address;
    const char* routine;
    std::vector<Reg> kept;
};

TEST_F(KeptRegistersTest, RealRoutinesKeepTheRegistersTheyName) {
    const std::vector<NamedKeepCase> cases = {
        // Each of its shots gets the same type, position and owner.
        {0x018A0E, "small_enemy_fire_spread", {d0, d2, d3}},
        {0x048A7A, "eeprom_word_send_command", {d0, d1, d4, d7}},
        {0x0488EE, "eeprom_word_send_data", {d1, d2, d3, d6}},
        {0x048A2A, "eeprom_receive_word", {d0, d1, d2, d7}},
        {0x048A02, "eeprom_dummy_clock", {d0}},
        {0x048AC6, "eeprom_word_bit_delay", {d7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.routine);
        fresh_machine();
        fill_registers();
        k68::A[0] = 0x100400;
        k68::A[5] = 0x101800;
        k68::A[6] = 0x102000;
        k68::D[3].raw() = 0;  // no owner
        const Regs before = snapshot();
        if (!run_at(c.address)) {
            ADD_FAILURE() << "did not return";
            continue;
        }
        for (Reg r : c.kept) EXPECT_EQ(snapshot()[r], before[r]) << reg_name(r);
    }
}

TEST_F(KeptRegistersTest, EepromCycleEndReturnsThePortShadow) {
    fill_registers();
    set16(0x10120C, 0x1234);
    const Regs before = snapshot();
    ASSERT_TRUE(run_at(0x0489CE));
    EXPECT_EQ(k68::D[0].raw() & 0xFFFF, ram16(0x10120C));
    EXPECT_EQ(k68::D[0].raw() >> 16, before[d0] >> 16) << "a word result";
}
