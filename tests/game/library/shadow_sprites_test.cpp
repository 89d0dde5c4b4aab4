// Shadow sprites with their budget, parity and stage hooks, and the score
// sprite list.
#include <gtest/gtest.h>

#include "game/library/records.h"
#include "game/library/shadow_sprites.routines.h"
#include "runtime/kit.h"
#include "tests/support/fixture.h"

namespace {

using fixture::MachineTest;

// Checks two ways of staging a shadow, from registers and from an object, and then the routine
// that lists the score digits. Both shadow entries append 14-byte entries to one staged list and
// draw on one budget, so the tests mix them and watch the list pointer and the budget together. A
// stage may supply a hook, replaced here by a function that records what it was given. The score
// tests fill the digit records and read the sprite entries back from the list.
constexpr uint32_t kObject = 0x104000;
constexpr uint32_t kHook = 0x030000;
// File-level variables because the hook is installed as a plain function and has no fixture to
// write to. SetUp() clears them, otherwise the counts would run on from one test to the next.
int hook_calls = 0;
uint32_t hook_d0 = 0;

void shadow_hook() {
    ++hook_calls;
    hook_d0 = m68k_regs.d[0];
    // Takes the return address off again, as the real routine would; the hook test checks that the
    // call depth is back at 0.
    k68::rts();
}

class ShadowSprites : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        hook_calls = 0;
        hook_d0 = 0;
        poke32(game::ram_staged_ptr_d0, game::staged_list_d0);
        poke16(game::ram_shadow_budget, 50);
        // Parity and counter are both odd so that both shadow entries stage by default. A test of
        // an off frame has to clear them itself.
        poke16(game::ram_frame_parity, 1);
        poke16(game::ram_frame_counter, 1);
        // Selects the third long of the hook table at 0x05206A, which is why the hook tests write
        // at + 4 * 2.
        poke16(game::ram_stage_id, 2);
        stand_in(kHook, &shadow_hook);
        rom_long(0x05217E + 4, 0x600000);  // layer 1's map, for the hook's tile
        m68k_regs.a[6] = kObject;
        poke16(kObject + 2, 0x1000);
        poke16(kObject + 4, 0x2000);
        poke16(kObject + 10, 0x0012);
        poke16(kObject + 12, 0x4321);
        poke16(kObject + 14, 0x0202);
    }
    uint32_t staged_entries() const { return (ram32(game::ram_staged_ptr_d0) - game::staged_list_d0) / 14; }
    // The position, attribute, code and size all come from registers, which are reloaded on each
    // call so that repeated calls start alike. A failed ASSERT here leaves only this helper, and
    // the calling test goes on.
    void shadow_regs() {
        m68k_regs.d[1] = 0x1000;
        m68k_regs.d[2] = 0x2000;
        m68k_regs.d[3] = 0x3C12;
        m68k_regs.d[4] = 0x4321;
        m68k_regs.d[5] = 0x0101;
        ASSERT_TRUE(run_routine(&game::sprite_put_shadow_regs));
    }
    // Only the position is passed in registers; attribute, code and size come from the object in
    // A6.
    void shadow_object() {
        m68k_regs.d[1] = 0x1000;
        m68k_regs.d[2] = 0x2000;
        ASSERT_TRUE(run_routine(&game::sprite_put_shadow_object));
    }
};

TEST_F(ShadowSprites, BudgetLimitsShadowsPerFrame) {
    poke16(game::ram_shadow_budget, 2);
    for (int i = 0; i < 3; ++i) shadow_regs();
    EXPECT_EQ(staged_entries(), 2u);
    EXPECT_EQ(ram16(game::ram_shadow_budget), 0);
    // The object entry finds the budget spent by the register entry. It must stay at 0, since a
    // further decrement would wrap to 0xFFFF and allow shadows again.
    shadow_object();
    EXPECT_EQ(staged_entries(), 2u);
    EXPECT_EQ(ram16(game::ram_shadow_budget), 0);
}

TEST_F(ShadowSprites, FullBudgetOfFiftyThenNoMore) {
    for (int i = 0; i < 51; ++i) shadow_object();
    EXPECT_EQ(staged_entries(), 50u);
}

TEST_F(ShadowSprites, ParityChoosesTheFrames) {
    poke16(game::ram_frame_parity, 0);
    // The parity word alone stops this entry: the frame counter is still 1.
    shadow_regs();
    EXPECT_EQ(staged_entries(), 0u);
    EXPECT_EQ(ram16(game::ram_shadow_budget), 50) << "no budget taken on an off frame";
    poke16(game::ram_frame_counter, 2);  // bit 0 of the low byte clear
    shadow_object();
    EXPECT_EQ(staged_entries(), 0u);
    EXPECT_EQ(m68k_regs.d[3], 0u);
}

TEST_F(ShadowSprites, StageHookSeesTheLayerOneTile) {
    rom_long(0x05206A + 4 * 2, kHook);
    // Axis A 0x1000 -> column 4, axis B 0x2000 -> row 8 of layer 1.
    poke32(0x600000 + 8 * 0x80 + 4 * 4, 0x12345677);
    shadow_regs();
    EXPECT_EQ(hook_calls, 1);
    EXPECT_EQ(hook_d0, 0x56741234u) << "the cell with bits 0-1 cleared, halves swapped";
    EXPECT_EQ(staged_entries(), 1u);
    shadow_object();
    EXPECT_EQ(hook_calls, 2);
    EXPECT_EQ(staged_entries(), 2u);
    EXPECT_EQ(m68k_call_stack.shadow_depth, 0);
}

TEST_F(ShadowSprites, NoHookNoTileLookup) {
    // A null table entry means the stage has no hook. The tile lookup exists only to feed the
    // hook, so neither the map nor the scroll may be read, yet the shadow is staged as usual.
    rom_long(0x05206A + 4 * 2, 0);
    fixture::BusRecorder rec;
    shadow_regs();
    for (const auto& a : rec.accesses()) {
        EXPECT_FALSE(a.address >= 0x600000 && a.address < 0x601000) << "tile map read";
        EXPECT_NE(a.address, 0x1013BEu + 4) << "layer scroll read";
    }
    EXPECT_EQ(staged_entries(), 1u);
}

TEST_F(ShadowSprites, ObjectShadowIsAHalfSizeCopy) {
    shadow_object();
    ASSERT_EQ(staged_entries(), 1u);
    const uint32_t e = game::staged_list_d0;
    // The object's 0x0012 keeps its low byte and gets 0x3C as the high byte.
    EXPECT_EQ(ram16(e + game::staged_entry::attr), 0x3C12);
    EXPECT_EQ(ram16(e + game::staged_entry::code), 0x4321);
    // Both zoom words are 0x0080, half of the 1:1 value 0x0100.
    EXPECT_EQ(ram32(e + game::staged_entry::zoom_a), 0x00800080u);
    EXPECT_EQ(m68k_regs.d[6], 0x00800080u);
    EXPECT_EQ(ram16(game::ram_shadow_budget), 49);
}

class ScoreList : public MachineTest {
protected:
    static constexpr uint32_t kList = 0x404000;
    void SetUp() override {
        MachineTest::SetUp();
        poke32(game::ram_sprite_write_ptr, kList);
        // This word gates the whole list; with 0 the routine writes no entry.
        poke16(0x1025AC, 1);
        poke16(0x102440, 0x0100);
        for (uint32_t i = 0; i < 24; ++i) {
            // Each digit is 8 bytes: a long with attribute and code, then axis A and axis B. A
            // zero long marks an empty digit, here number 3. The index in each value lets an entry
            // be traced to its source.
            poke32(0x1022F0 + 8 * i, i == 3 ? 0 : 0x00200000 + i);
            poke16(0x1022F0 + 8 * i + 4, static_cast<uint16_t>(0x1000 + i));
            poke16(0x1022F0 + 8 * i + 6, static_cast<uint16_t>(0x2000 + i));
        }
        poke16(0x102400, 0x0A01);
        poke16(0x102402, 0x0A02);
        poke16(0x102404, 0x0A03);
    }
};

TEST_F(ScoreList, DigitsAndTagsTake27Entries) {
    poke32(kList + 3 * 16 + 4, 0xDEADBEEF);  // left alone for the empty digit
    // D0-D4 and A1 get recognisable values because the routine has to hand them back unchanged.
    for (int i = 0; i < 5; ++i) m68k_regs.d[i] = 0x11111111u * static_cast<uint32_t>(i);
    m68k_regs.a[1] = 0xA1;
    m68k_regs.d[7] = 0x77777777;
    ASSERT_TRUE(run_routine(&game::hud_sprite_list));
    // 24 digits and 3 tags. The empty digit still uses up its entry, so those after it keep their
    // places.
    EXPECT_EQ(ram32(game::ram_sprite_write_ptr), kList + 27 * 16);
    // A digit: axis A plus the HUD offset, axis B, attribute and code, 1:1, one cell.
    EXPECT_EQ(ram16(kList + 16 * 5 + 0), 0x1105);
    EXPECT_EQ(ram16(kList + 16 * 5 + 2), 0x2005);
    EXPECT_EQ(ram32(kList + 16 * 5 + 4), 0x00200005u);
    EXPECT_EQ(ram32(kList + 16 * 5 + 8), 0x01000100u);
    EXPECT_EQ(ram16(kList + 16 * 5 + 12), 0x0101);
    // The empty digit: the filler position, the old attribute and code.
    EXPECT_EQ(ram32(kList + 16 * 3 + 0), 0x58005800u);
    EXPECT_EQ(ram32(kList + 16 * 3 + 4), 0xDEADBEEFu);
    // The three tags.
    const uint16_t axis_b[] = {0x1100, 0x2500, 0x3900};
    for (uint32_t t = 0; t < 3; ++t) {
        uint32_t e = kList + 16 * (24 + t);
        EXPECT_EQ(ram16(e + 0), 0x4C00) << t;
        EXPECT_EQ(ram16(e + 2), axis_b[t]);
        EXPECT_EQ(ram16(e + 4), 0x0130);
        EXPECT_EQ(ram16(e + 6), 0x0A01 + t);
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m68k_regs.d[i], 0x11111111u * static_cast<uint32_t>(i));
    EXPECT_EQ(m68k_regs.a[1], 0xA1u);
    // D7 is the loop counter: it has run down to -1 in the low word, with the upper half cleared.
    EXPECT_EQ(m68k_regs.d[7], 0x0000FFFFu);
}

TEST_F(ScoreList, NothingOutsideAGame) {
    poke16(0x1025AC, 0);
    m68k_regs.d[7] = 0x77777777;
    ASSERT_TRUE(run_routine(&game::hud_sprite_list));
    EXPECT_EQ(ram32(game::ram_sprite_write_ptr), kList);
    EXPECT_EQ(ram32(kList), 0u);
    // D7 is loaded with 23, the digit count less one, before the routine gives up, so it changes
    // even when nothing is listed.
    EXPECT_EQ(m68k_regs.d[7], 23u);
}

}  // namespace
