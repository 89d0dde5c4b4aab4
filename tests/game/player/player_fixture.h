// Test support shared by the player tests: the machine fixture with the
// program ROM's branch tables of the player code written, stand-ins for the
// routines of other subsystems that the player code calls, and helpers for
// the player and task records.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "game/library/records.h"
#include "game/player/player_records.h"
#include "runtime/kit.h"
#include "synthetic/player_tables.h"
#include "tests/support/fixture.h"

namespace player_test {

using fixture::Reg;
using fixture::Regs;
using enum fixture::Reg;

inline constexpr uint32_t kReadInputsP1 = 0x04F420;
inline constexpr uint32_t kReadInputsP2 = 0x04F43A;
inline constexpr uint32_t kAllocPoolB95c = 0x04A464;
inline constexpr uint32_t kEmptyEffect = 0x04BA16;
inline constexpr uint32_t kStatusDraw = 0x04F738;
inline constexpr uint32_t kMoveObject = 0x0514A6;
inline constexpr uint32_t kVelocity256 = 0x05179C;

class PlayerTest : public fixture::MachineTest {
protected:
    void SetUp() override {
        fixture::MachineTest::SetUp();
        synthetic::write_player_branches(rom_image());
        stand_in(kReadInputsP1, [] { k68::rts(); });
        stand_in(kReadInputsP2, [] { k68::rts(); });
        stand_in(kEmptyEffect, [] { k68::rts(); });
        stand_in(kStatusDraw, [] { k68::rts(); });
        // Movement without the speed tables: no step; velocities that show
        // their inputs (A = speed index, B = direction).
        stand_in(kMoveObject, [] {
            m68k_regs.d[2] = 0;
            m68k_regs.d[3] = 0;
            k68::rts();
        });
        stand_in(kVelocity256, [] {
            m68k_regs.d[2] = m68k_regs.d[0] & 0xFFFF;
            m68k_regs.d[3] = m68k_regs.d[1] & 0xFFFF;
            k68::rts();
        });
        stand_in(kAllocPoolB95c, [this] {
            ++items_dropped;
            k68::rts();
        });
        // The sprite list and the staged lists start at their banks.
        set32(game::ram_sprite_write_ptr, game::sprite_bank_a);
        set32(game::ram_staged_ptr_d4, game::staged_list_d4);
        set32(game::ram_staged_ptr_d0, game::staged_list_d0);
        set16(game::ram_pool_level, 1);
    }
    static uint32_t rec(int player) { return player ? game::ram_player2 : game::ram_player1; }
    static uint32_t task(int player) { return player ? game::ram_player2_task : game::ram_player1_task; }
    // A flying ship: present, at (a, b), flame and frame timers idle.
    void flying_ship(int player, uint16_t a, uint16_t b, uint16_t ship = 0) {
        uint32_t r = rec(player);
        set16(r, 0x8000);
        set16(r + game::ship::pos_a, a);
        set16(r + game::ship::pos_b, b);
        set16(r + game::ship::choice, ship);
        set8(r + game::ship::default_speed, 20);
        set8(r + game::ship::speed, 20);
        set8(r + game::ship::slow_timer, 9);
        set8(r + game::ship::burst_timer, 0xFF);
        set8(task(player) + 7, static_cast<uint8_t>(player));
    }
    void regs_for(int player) {
        m68k_regs.a[6] = rec(player);
        m68k_regs.a[5] = task(player);
    }
    // Sprite entries written to the main list so far.
    uint32_t sprites() const { return (ram32(game::ram_sprite_write_ptr) - game::sprite_bank_a) / 16; }
    int items_dropped = 0;
};

}  // namespace player_test
