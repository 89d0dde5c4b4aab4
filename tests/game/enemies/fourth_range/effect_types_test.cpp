// The puff and flying-sprite effect types, started through effect_spawn and
// run by the effect table's update with the real library: the puff's three
// lists and colours, its 43 pictures and its off-screen end; the flying
// sprite's off-screen start, picture sets by direction, the four lists
// plain and zoomed, its zoom-scaled velocity and pull, the delay that
// follows a layer, and an end code that never comes.
#include <vector>

#include "game/library/effect_records.h"
#include "game/library/effects.routines.h"
#include "game/library/records.h"
#include "tests/game/enemies/fourth_range/battery_rom_tables.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kPuff = 0x30, kFlying = 0x31;
// The tests write these three tables themselves, in ROM areas of their own choosing. SetUp points
// the flying sprite's own tables at them, so the expected codes follow from the fixture's numbers.
constexpr uint32_t kKindRecord = 0x07E800, kPictures = 0x07E900, kDurations = 0x07EA00;
// Each test reads its effect here, which relies on effect_spawn taking this slot on a freshly
// reset machine.
constexpr uint32_t kSlot0 = 0x1052DC;

// Each test fills the parameter block, spawns one effect and steps it with update(). The loops
// call fresh_machine() between cases and set only RAM and registers again, so they count on the
// ROM tables from SetUp outlasting the reset.
class EffectTypes : public EnemyTest {
protected:
    EffectTypes() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        write_zoom_multiplier_slots(m);
        rom_long(game::rom_object_type_table + 8 * kPuff, 0x02B8E0);
        rom_long(game::rom_object_type_table + 8 * kPuff + 4, 0x02B910);
        rom_long(game::rom_object_type_table + 8 * kFlying, 0x02BBC8);
        rom_long(game::rom_object_type_table + 8 * kFlying + 4, 0x02BC7A);
        // Kind 1 (block word 4): offsets, base 0x5000, size 0x0101, first
        // picture 1 frame, step 2, end 0x5008, then 1 frame each.
        rom_long(0x02BD4E + 4, kKindRecord);
        // The kind word is a byte offset into tables of longs, so kind 1 is 4 here and in the
        // table above; both entries must be filled.
        rom_long(0x02BD6E + 4, kPictures);
        // The step is the word at +10, which the last test replaces. From 0x5000 in steps of 2 the
        // code passes 0x5002, 0x5004 and 0x5006 and then lands exactly on the end code 0x5008.
        rom_words(kKindRecord, {0xFE00, 0xFE00, 0x5000, 0x0101, 0x0001, 0x0002, 0x5008,
                                static_cast<uint16_t>(kDurations >> 16), static_cast<uint16_t>(kDurations)});
        // One entry for each of the sixteen direction sets. Set 8, for example, gets byte offset
        // 16, which selects picture offset 0x800, and flip byte 4; giving each set its own offset
        // makes a wrong pick show in the code.
        for (uint32_t i = 0; i < 16; ++i) {
            rom_word(kDurations + 2 * i, 1);
            rom_word(0x02BD9E + 2 * i, static_cast<uint16_t>(2 * i));
            rom_word(kPictures + 2 * i, static_cast<uint16_t>(0x100 * i));
            rom_byte(0x02BD8E + i, static_cast<uint8_t>(i < 8 ? 0 : 4));
        }
    }
    void block_word(uint32_t offset, uint16_t v) { set16(game::ram_spawn_params + offset, v); }
    // D2 holds pos A in its high word and pos B in its low word; D3 holds the type above the
    // parameter, so type 0x31 with parameter 1 is 0x00310001. The block must be filled before this
    // call. A failed ASSERT leaves only this helper, and the test itself runs on.
    void spawn_effect(uint8_t type, uint32_t pos, uint16_t param = 0) {
        m68k_regs.d[2] = pos;
        m68k_regs.d[3] = static_cast<uint32_t>(type) << 16 | param;
        ASSERT_TRUE(frame());  // fresh lists
        ASSERT_TRUE(run_routine(&game::effect_spawn));
    }
    // The frame comes first so that the lists hold just the sprites of this one update.
    void update() {
        ASSERT_TRUE(frame());
        ASSERT_TRUE(run_routine(&game::effect_table_update));
    }
    // A flying sprite of kind 1: speed, direction, attribute, zoom pair.
    void flying(uint8_t speed, uint8_t dir, uint16_t attr, uint32_t zoom, uint16_t delay = 0, uint16_t moving = 0) {
        // Clears all 22 words, so a field the caller does not set reads as 0 and not as a
        // leftover.
        for (uint32_t i = 0; i < 44; i += 2) block_word(i, 0);
        block_word(0, 4);
        block_word(6, static_cast<uint16_t>(speed << 8 | dir));
        block_word(8, attr);
        block_word(10, moving);
        block_word(20, delay);
        block_word(22, static_cast<uint16_t>(zoom >> 16));
        block_word(24, static_cast<uint16_t>(zoom));
    }
    // Lists 1 and 2 share the D0 staging; only 0 and 3 have a place of their own.
    std::vector<SpriteOut> list(int k) const { return k == 0 ? main_sprites() : k == 3 ? staged_d4() : staged_d0(); }
};

// The sign of block word 4 picks both the list and the attribute: negative, zero and positive each
// give a different pair.
TEST_F(EffectTypes, PuffListsColoursAndItsFortyThreePictures) {
    struct Case {
        int16_t word;
        uint16_t attr;
        int list;
    } cases[] = {{-1, 0x1010, 0}, {0, 0x1020, 1}, {1, 0x1030, 3}};
    for (const Case& c : cases) {
        fresh_machine();
        for (uint32_t i = 0; i < 44; i += 2) block_word(i, 0);
        // Added as one long: 0x30001E00 + 0x01000200 = 0x31002000. Adding it a second time would
        // give 0x32002200.
        set32(game::ram_spawn_params, 0x01000200);
        block_word(4, static_cast<uint16_t>(c.word));
        spawn_effect(kPuff, 0x30001E00);
        EXPECT_EQ(ram16(kSlot0), 0x8000) << c.word;
        EXPECT_EQ(ram32(kSlot0 + 2), 0x31002000u) << c.word << ": the offset added once";
        auto s = list(c.list);
        ASSERT_EQ(s.size(), 1u) << c.word;
        EXPECT_EQ(s[0].attr, c.attr) << c.word;
        EXPECT_EQ(s[0].code, 0x6BDF) << c.word << ": the init runs on into the first frame";
        EXPECT_EQ(s[0].size, 0x0202);
        // Starts at 1 because the spawn has already drawn the first picture. The update that frees
        // the slot is not counted, so 43 means 42 updates that keep it; the bound of 100 stops a
        // puff that never ends.
        int shown = 1;
        while (ram16(kSlot0) != 0 && shown < 100) {
            update();
            if (ram16(kSlot0) != 0) ++shown;
        }
        EXPECT_EQ(shown, 43) << c.word;
    }
}

TEST_F(EffectTypes, PuffOffScreenFreesItsSlot) {
    // Each position is outside on one axis only, the first by pos B and the second by pos A, so
    // both limits are tested separately.
    for (uint32_t pos : {0x30004C00u, 0x60001E00u}) {
        fresh_machine();
        for (uint32_t i = 0; i < 44; i += 2) block_word(i, 0);
        spawn_effect(kPuff, pos);
        EXPECT_EQ(ram16(kSlot0), 0) << std::hex << pos;
        EXPECT_TRUE(main_sprites().empty());
        EXPECT_TRUE(staged_d0().empty());
    }
}

TEST_F(EffectTypes, FlyingSpriteNeverStartsOffScreen) {
    flying(0, 0, 0x2000, 0x01000100);
    spawn_effect(kFlying, 0x6000B000);
    EXPECT_EQ(ram16(kSlot0), 0);
    EXPECT_TRUE(main_sprites().empty());
}

TEST_F(EffectTypes, FlyingSpriteListsPlainAndZoomed) {
    for (uint32_t zoom : {0x01000100u, 0x00800080u}) {
        for (int k = 0; k < 4; ++k) {
            fresh_machine();
            // The shift binds before the OR, so k = 3 gives attribute 0x2030: bits 4 and 5 choose
            // the list.
            flying(0, 0, static_cast<uint16_t>(0x2000 | k << 4), zoom);
            spawn_effect(kFlying, 0x30001E00);
            auto s = list(k);
            ASSERT_EQ(s.size(), 1u) << std::hex << zoom << "/" << k;
            EXPECT_EQ(s[0].code, 0x5000) << k << ": base + set 0";
            if (k == 0) {
                uint16_t zoom_a = ram16(game::sprite_bank_a + 8);
                EXPECT_EQ(zoom_a, zoom >> 16) << "the zoomed appender takes D6";
            }
        }
    }
}

TEST_F(EffectTypes, DirectionPicksOneOfSixteenPictureSets) {
    struct Case {
        uint8_t dir;
        uint16_t code;
        uint8_t flip;
    } cases[] = {{0x3E, 0x5000, 0}, {0x3F, 0x5000, 0}, {0x00, 0x5000, 0},
                 {0x01, 0x5000, 0}, {0x02, 0x5100, 0}, {0x20, 0x5800, 4}};
    // The cases fit a set number of ((dir + 2) AND 0x3F) / 4. Direction 0x3E wraps to set 0, 0x02
    // is the first of set 1, and 0x20 gives 0x22 / 4 = 8, hence 0x5800 and the flip.
    for (const Case& c : cases) {
        fresh_machine();
        flying(0, c.dir, 0x2000, 0x01000100);
        spawn_effect(kFlying, 0x30001E00);
        EXPECT_EQ(ram16(kSlot0 + 12), c.code) << std::hex << +c.dir;
        EXPECT_EQ(ram8(kSlot0 + 11), c.flip) << std::hex << +c.dir;
        // With a fixed end of 0x5008, a sprite starting at 0x5100 would already be past it and
        // would run on until its code wrapped.
        EXPECT_EQ(ram16(kSlot0 + 50), c.code + 8) << "the end code moves with the set";
    }
}

TEST_F(EffectTypes, VelocityScalesWithTheZoomAndThePullActs) {
    flying(4, 0, 0x2000, 0x01000100, 0, 1);
    spawn_effect(kFlying, 0x30001E00);
    int16_t full = static_cast<int16_t>(ram16(kSlot0 + 42));
    // Without this, a velocity of 0 would pass the halving check below as 0 = 0 / 2.
    ASSERT_NE(full, 0);
    fresh_machine();
    flying(4, 0, 0x2000, 0x00800100, 0, 1);
    spawn_effect(kFlying, 0x30001E00);
    EXPECT_EQ(static_cast<int16_t>(ram16(kSlot0 + 42)), full / 2) << "zoom 0x0080 halves it";
    // Speed 0: only the pull moves it (every second frame by 0x10 here).
    fresh_machine();
    flying(0, 0, 0x2000, 0x01000100, 0, 1);
    block_word(12, 0x0101);
    block_word(14, 0x0010);
    spawn_effect(kFlying, 0x30001E00);
    EXPECT_EQ(ram16(kSlot0 + 42), 0);
    update();
    // The pull is taken from the velocity before the move, so the same update already shifts pos A
    // by -0x10.
    EXPECT_EQ(ram16(kSlot0 + 42), 0xFFF0);
    EXPECT_EQ(ram16(kSlot0 + 2), 0x3000 - 0x10);
}

TEST_F(EffectTypes, DelayFollowsTheLayerWhenAskedAndDrawsNothing) {
    for (uint16_t follow : {0, 1}) {
        fresh_machine();
        flying(0, 0, 0x2000, 0x01000100, 3);
        block_word(18, 4);  // layer 1
        set16(0x1013CE, 0x0050);
        // The follow flag travels as the parameter in D3's low word, not in the block.
        spawn_effect(kFlying, 0x30001E00, follow);
        EXPECT_TRUE(main_sprites().empty()) << follow;
        update();
        EXPECT_TRUE(main_sprites().empty()) << follow;
        update();
        EXPECT_EQ(main_sprites().size(), 1u) << follow << ": the frame it reaches 0 goes on";
        // The spawn's own frame counts the delay from 3 to 2 and the two updates take it to 0. The
        // layer moves the sprite on all three, by 0x40 each and not the full 0x50, so it ends at
        // 0x2F40.
        EXPECT_EQ(ram16(kSlot0 + 2), follow ? 0x3000 - 3 * 0x40 : 0x3000) << follow;
    }
}

// A sprite whose code steps never meet the end code keeps its slot until
// the code wraps round to it.
TEST_F(EffectTypes, EndCodeNeverMetKeepsTheSlot) {
    rom_word(kKindRecord + 10, 3);  // step 3 from 0x5000 meets 0x5008 only after wrapping
    flying(0, 0, 0x2000, 0x01000100);
    spawn_effect(kFlying, 0x30001E00);
    // From 0x5006 the next code is 0x5009, which skips the end. Meeting it takes 21848 steps (3 *
    // 21848 = 0x10000 + 8), far more than these 300 updates.
    for (int i = 0; i < 300; ++i) update();
    EXPECT_EQ(ram16(kSlot0), 0x8000);
    EXPECT_EQ(main_sprites().size(), 1u);
}

}  // namespace
