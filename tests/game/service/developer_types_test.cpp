// The two developer object types, placed in the object-type table and run
// by the real object-type dispatcher: the object tester's code, colour,
// hit, test bullets and button effects; the animation viewer's kind steps,
// frame sprites and its number printer.
#include "game/service/animation_viewer.routines.h"
#include "game/service/service_records.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace game;
using fixture::PartSpec;

constexpr uint8_t kTesterType = 0x70, kViewerType = 0x71;
constexpr uint32_t kPrintFont2 = 0x04FCD6, kDrawBcd = 0x04FE42, kAllocPool = 0x04A464;

// Runs the tester as a spawned object with one part whose values are known: counters 3 and 4,
// whose product 12 is the large code step, and colour index 5.
class ObjectTester : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kTesterType, 0x046B86, 0, 0x046BB4);
        PartSpec p;
        p.size = 0x0304;  // the two counters: 3 and 4
        p.w28 = 0xFFFF;
        p.w30 = 0x0005;  // colour index 5
        rom_parts(0x047098, {p});
        rom_word(0x047098 + 28, 0x8000);  // the attached-object list: its end
        // The zoomed appender's multiplier slots, as the ROM has them.
        rom_word(0x053018, 0x4E75);
        // Slot k is the word at 0x053016 + 2k. Entries 0 and 1 are placeholders the loop skips;
        // slot 1 is the word written just above.
        const uint32_t slots[16] = {0,        0,        0x053016, 0x053036, 0x05303E, 0x053046, 0x053052, 0x05305E,
                                    0x053066, 0x05306A, 0x053044, 0x053072, 0x053050, 0x05307A, 0x05305C, 0x053082};
        // Each slot becomes a short branch to its routine; for k = 2, the word at 0x05301A
        // branches back to 0x053016.
        for (uint32_t k = 2; k < 16; ++k) rom_bra_s(0x053016 + 2 * k, slots[k]);
        for (uint32_t r : {kPrintFont2, kDrawBcd, kAllocPool}) {
            stand_in(r, [this, r] {
                extra.push_back({r, m68k_regs.d[0], m68k_regs.d[1] & 0xFFFF, m68k_regs.d[2] & 0xFFFF});
                k68::rts();
            });
        }
        spawn(kTesterType);
    }
    struct Extra {
        uint32_t routine, d0, d1, d2;
    };
    uint16_t code() const { return ram16(ram_tester_code); }
    std::vector<Extra> extra;
};

TEST_F(ObjectTester, StartsCentredAndPlayerOneStepsTheSpriteCode) {
    // The input word stays set until it is written again, so every later frame counts as the same
    // hold until the test clears it.
    set16(ram_inputs1, 0x0001);  // up held
    frames(1);
    EXPECT_EQ(ram32(part() + 2), 0x2E001E00u);
    EXPECT_EQ(ram32(task() + 22), 0x01000100u);
    EXPECT_EQ(code(), 1) << "the first frame of a hold acts";
    ASSERT_FALSE(main_sprites().empty());
    EXPECT_EQ(main_sprites()[0].code, 1) << "the tester is drawn with the code being tried";
    frames(39);
    EXPECT_EQ(code(), 1) << "then nothing for 39 frames";
    frames(2);
    EXPECT_EQ(code(), 3) << "then every frame";
    // Down with button 1: by the counters' product, 0xFFFF below 0.
    set16(ram_inputs1, 0x0000);
    // A frame with nothing pressed ends the hold, so the next press acts at once instead of
    // waiting out the delay. Button 1 then takes 12 from 3, which would be -9, and the code
    // becomes 0xFFFF.
    frames(1);
    set16(ram_inputs1, 0x0012);
    frames(1);
    EXPECT_EQ(code(), 0xFFFF);
    // Going straight from down to up without a release does not count as a new press, so these two
    // frames change nothing. Only the press after the released frame adds 12, and 0xFFFF + 12
    // wraps to 0x000B.
    set16(ram_inputs1, 0x0011);
    frames(1);
    frames(1);
    set16(ram_inputs1, 0x0000);
    frames(1);
    set16(ram_inputs1, 0x0011);
    frames(1);
    EXPECT_EQ(code(), static_cast<uint16_t>(0xFFFF + 12));
}

TEST_F(ObjectTester, ColourIndexStaysInRangeAndAHitShowsColour1F) {
    frames(1);
    EXPECT_EQ(ram8(part() + 10), 5);
    // The word is written directly and stays set, so each frame sees a new press: five frames take
    // the index from 5 to 0.
    set16(0x104496, 0x0004);  // player 1 new left, five times
    frames(5);
    EXPECT_EQ(ram8(part() + 10), 0);
    // Byte 31 holds the selected index and byte 10 the colour shown. They agree except on a hit
    // frame, when byte 10 becomes 0x1F and byte 31 keeps the selection.
    set8(part() + 31, 62);
    set16(0x104496, 0x0008);  // right: 63, then no further
    frames(3);
    EXPECT_EQ(ram8(part() + 10), 63);
    EXPECT_EQ(ram8(part() + 31), 63);
    // A player-1 shot's hit flag: colour 0x1F this frame, nothing stepped.
    set16(0x104496, 0x0004);
    // Left and up are both active on the hit frame, so an unchanged index and code prove that the
    // hit suppresses both inputs.
    set16(ram_inputs1, 0x0001);
    const uint16_t before = code();
    set8(part(), static_cast<uint8_t>(ram8(part()) | 0x10));
    frames(1);
    EXPECT_EQ(ram8(part() + 10), 0x1F);
    EXPECT_EQ(ram8(part()) & 0x10, 0) << "the flag is cleared";
    EXPECT_EQ(ram8(part() + 31), 63);
    EXPECT_EQ(code(), before);
}

TEST_F(ObjectTester, TestBulletsOnlyWithTheSelectorSetAndEverySixteenthFrame) {
    set16(ram_frame_counter, 0xFFFF);  // the first frame is counter 0
    // Seventeen frames run the counter from 0 to 16, and both 0 and 16 are multiples of 16, hence
    // two points. The next sixteen cover 17 to 32, so only 32 fires.
    frames(17);
    EXPECT_TRUE(calls_of(kFireBulletPlain).empty());
    EXPECT_EQ(calls_of(kScoreHit).size(), 2u) << "a point every 16th frame";
    set16(ram_debug_tool, 5);
    frames(16);
    ASSERT_EQ(calls_of(kFireBulletPlain).size(), 1u);
    ASSERT_EQ(calls_of(kFireBullet).size(), 1u);
    const auto plain = calls_of(kFireBulletPlain)[0];
    const auto second = calls_of(kFireBullet)[0];
    EXPECT_EQ(plain.d0, 5u);
    EXPECT_EQ(plain.d2, 0x2E001E00u);
    EXPECT_EQ(second.d0, 5u);
    EXPECT_EQ(second.d2, 0x2E002600u) << "0x800 further along axis B";
}

TEST_F(ObjectTester, PlayerTwoButtonsTwoAndThreeOnlyTwoActsInOneFrame) {
    frames(1);
    set16(0x104498, 0x0040);  // button 3 new
    frames(1);
    const auto effects = calls_of(kEffectSpawn);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].d3, 0x00180000u);
    EXPECT_EQ(effects[0].block[12], 0x30);
    EXPECT_EQ(effects[0].block[14], 5) << "the selected colour index";
    // Calls are kept in two lists, the harness's and this class's own. Both are emptied so that
    // what the button 3 press left behind cannot satisfy the checks below.
    clear_calls();
    extra.clear();
    set16(0x104498, 0x0060);  // buttons 2 and 3 new together
    frames(1);
    EXPECT_TRUE(calls_of(kEffectSpawn).empty()) << "D0 holds the pool kind 8 by then";
    ASSERT_EQ(extra.size() > 0, true);
    bool pooled = false;
    // Only the low word of D0 is compared. The list also holds the printing calls, so the pool
    // routine has to be picked out by address.
    for (const Extra& e : extra) pooled |= e.routine == kAllocPool && (e.d0 & 0xFFFF) == 8;
    EXPECT_TRUE(pooled);
    EXPECT_EQ(ram16(part() + 24), 0x7FFF);
}

class AnimationViewer : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // The third argument is one less than the number of parts: 3 for these four, 0 for the
        // tester's single part.
        place_type(kViewerType, 0x048C36, 3, 0x048C64);
        PartSpec p;
        p.w30 = 4;
        rom_parts(0x048F32, {p, p, p, p});
        // Digit d gets code 0x0500 + d, so a test can pick out number sprites by their high byte
        // and read the digit from the low one.
        for (uint32_t d = 0; d < 16; ++d) rom_word(rom_hex_digit_codes + 2 * d, static_cast<uint16_t>(0x0500 + d));
        spawn(kViewerType);
    }
};

TEST_F(AnimationViewer, FourPartsLabelsMarkersAndNumbers) {
    frames(1);
    const uint32_t starts[4] = {0x31000F00, 0x31002D00, 0x13000F00, 0x13002D00};
    // Only the high word, the axis A coordinate, is compared; the low halves of the table are
    // masked off.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(ram32(part(k) + 2) & 0xFFFF0000, starts[k] & 0xFFFF0000) << k;
    std::vector<fixture::SpriteOut> labels, markers, numbers;
    for (const fixture::SpriteOut& s : main_sprites()) {
        if (s.code == 0x46 || s.code == 0x47 || s.code == 0x26) labels.push_back(s);
        if (s.code == 0x27) markers.push_back(s);
        if ((s.code & 0xFF00) == 0x0500) numbers.push_back(s);
    }
    EXPECT_EQ(labels.size(), 12u);
    EXPECT_EQ(markers.size(), 8u);
    EXPECT_EQ(markers[1], (fixture::SpriteOut{0x2DC0, 0xE00 - 0x240, 0x134, 0x27, 0x101}));
    // Part k shows 4 + k, counting up from the base of 4 set in the part record. Each number sits
    // at its part's table start plus 0x900 on axis A and minus 0x700 on axis B: 0x3100 gives
    // 0x3A00 and 0x0F00 gives 0x800.
    EXPECT_EQ(numbers, (std::vector<fixture::SpriteOut>{{0x3A00, 0x800, 0x130, 0x504, 0x101},
                                                        {0x3A00, 0x2600, 0x130, 0x505, 0x101},
                                                        {0x1C00, 0x800, 0x130, 0x506, 0x101},
                                                        {0x1C00, 0x2600, 0x130, 0x507, 0x101}}));
}

// Bit 0 steps up and bit 1 down, and up wins when both are pressed. At 12 and at 0 the step is
// refused, and the parts are left alone too.
TEST_F(AnimationViewer, PlayerTwoStepsAllKindsByTwoWithinZeroToTwelve) {
    struct Case {
        uint16_t base, press, want;
        int kind_step;
    };
    for (const Case& c :
         {Case{4, 1, 6, 2}, Case{4, 2, 2, -2}, Case{4, 3, 6, 2}, Case{12, 1, 12, 0}, Case{0, 2, 0, 0}}) {
        fresh_machine();
        frames(1);
        set16(part() + 30, c.base);
        uint8_t flags[4];
        for (int k = 0; k < 4; ++k) {
            // Byte 0 is cleared first, so a later 0x80 can only come from the step, and a refused
            // step shows as 0x00.
            set8(part(k), 0x00);
            flags[k] = ram8(part(k) + 1);
        }
        set16(0x104498, c.press);
        stand_in(0x04EBF6, [] { k68::rts(); });  // anim_start: the kinds' own scripts are not the point
        stand_in(0x04EDAC, [] { k68::rts(); });  // object_anim_step
        frames(1);
        EXPECT_EQ(ram16(part() + 30), c.want) << c.base << " press " << c.press;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(ram8(part(k) + 1), static_cast<uint8_t>(flags[k] + c.kind_step)) << k;
            EXPECT_EQ(ram8(part(k)), c.kind_step ? 0x80 : 0x00) << k;
        }
    }
}

// The lowest digit is drawn first and each further one 0x200 lower on axis B: 0x01A3 gives 3, A, 1
// at 0x3000, 0x2E00, 0x2C00. Zero still draws one digit, and the zeros below the F of 0xF000 are
// kept.
TEST_F(AnimationViewer, NumberPrinterDrawsDigitsDownAxisBWithoutLeadingZeros) {
    struct Case {
        uint16_t value;
        std::vector<uint16_t> codes;
    };
    for (const Case& c :
         {Case{0x01A3, {0x503, 0x50A, 0x501}}, Case{0, {0x500}}, Case{0xF000, {0x500, 0x500, 0x500, 0x50F}}}) {
        // Rewinding the write pointer makes each case's sprite list start empty.
        set32(ram_sprite_write_ptr, sprite_bank_a);
        fill_registers();
        // The filled high word shows that only the low 16 bits of D0 are printed.
        m68k_regs.d[0] = 0xAAAA0000u | c.value;
        m68k_regs.d[1] = 0x2000;
        m68k_regs.d[2] = 0x3000;
        // Taken after the arguments are set, so the routine must also hand back D0, D1 and D2 as
        // it received them.
        const fixture::Regs before = snapshot();
        run_routine(&game::hex_number_sprites);
        fixture::expect_kept(before);
        const auto sprites = main_sprites();
        ASSERT_EQ(sprites.size(), c.codes.size()) << c.value;
        for (size_t k = 0; k < sprites.size(); ++k) {
            EXPECT_EQ(sprites[k], (fixture::SpriteOut{0x2000, uint16_t(0x3000 - 0x200 * k), 0x130, c.codes[k], 0x101}));
        }
    }
}

}  // namespace
