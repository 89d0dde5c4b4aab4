// The launched objects, the table-placed enemy's init, the death-sequence
// tail and the single jumps of their area: placement at the parent part
// plus the offset, the heading object's 32 pictures and flicker masks, the
// stage byte of the table-placed template, the tail's three explosions,
// and the library routine each single jump reaches.
#include <utility>
#include <vector>

#include "game/enemies/fourth_range/launched_objects.routines.h"
#include "game/enemies/fourth_range/single_jump_entries.routines.h"
#include "game/library/records.h"
#include "tests/game/enemies/fourth_range/battery_rom_tables.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kLaunched = 0x57, kHeading = 0x58, kPlaced = 0x59;
constexpr uint32_t kParent = 0x10B000;

class LaunchedObjects : public EnemyTest {
protected:
    LaunchedObjects() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        write_quiet_debris_effect(m);
        place_type(kLaunched, 0x02B62C, 0, 0x02B676);
        place_type(kHeading, 0x02B956, 0, 0x02B9CA);
        // The 1 goes with the two-part template at 0x02CCD0, as the 0 above goes with the single
        // parts; the value is one less than the number of parts.
        place_type(kPlaced, 0x02CC74, 1, 0x02CE9E);
        rom_parts(0x02B650, {{.code = 0x6000}});
        rom_parts(0x02B9A4, {{.code = 0x6000}});
        rom_parts(0x02CCD0, {{.code = 0x6100}, {.code = 0x6101}});
        set16(kParent + 2, 0x3000);
        // With the default offset this low word overflows: 0x3000FF00 + 0x00000200 = 0x30010100.
        // Two separate word sums would leave the high word at 0x3000.
        set16(kParent + 4, 0xFF00);
    }
    // The fields go in between spawn and frame, because the init reads them in that first frame. A
    // failed ASSERT_TRUE here returns from the helper alone, and the calling test runs on.
    void launch(uint8_t type, uint16_t heading, uint32_t offset = 0x00000200) {
        uint32_t t = spawn(type);
        set32(t + 16, kParent);
        set32(t + 20, offset);
        set16(t + 24, heading);
        ASSERT_TRUE(frame());
    }
};

TEST_F(LaunchedObjects, StartAtTheParentPartPlusTheOffset) {
    for (uint8_t type : {kLaunched, kHeading}) {
        // This also has to bring back the fixture's parent position: the previous pass left 0x3800
        // there, and the second kind would otherwise start at 0x38010100.
        fresh_machine();
        launch(type, 0x0512);
        EXPECT_EQ(ram32(part(0) + 2), 0x30010100u) << +type << ": a 32-bit sum";
        EXPECT_EQ(ram16(part(0) + 26), 0x0512) << +type;
        set16(kParent + 2, 0x3800);
        ASSERT_TRUE(frame());
        EXPECT_NE(ram16(part(0) + 2), 0x3800) << +type << ": later motion is its own";
    }
}

TEST_F(LaunchedObjects, HeadingPicturesAndFlickerMasks) {
    struct Case {
        uint8_t dir;
        uint16_t code, mask;
    } cases[] = {{0x00, 0xF21C, 0x003C}, {0x01, 0xF224, 0x000C}, {0x02, 0xF224, 0x000C},
                 {0x03, 0xF22C, 0x001C}, {0x3E, 0xF314, 0x000C}, {0x3F, 0xF21C, 0x003C}};
    // Two neighbouring directions share a picture, rounded up and wrapped: the index is (dir + 1)
    // / 2 modulo 32, and the code is 0xF21C + 8 * index. Direction 0x3E gives index 31 and 0xF314,
    // while 0x3F gives 32, which wraps to picture 0.
    for (const Case& c : cases) {
        fresh_machine();
        launch(kHeading, static_cast<uint16_t>(0x0700 | c.dir));
        EXPECT_EQ(ram16(part(0) + 12), c.code) << std::hex << +c.dir;
        EXPECT_EQ(ram16(task() + 34), c.mask) << std::hex << +c.dir;
        EXPECT_EQ(ram16(task() + 32), 0x0700 | c.dir);
        EXPECT_EQ(ram32(task() + 28), 0x02020200u);
    }
}

TEST_F(LaunchedObjects, TablePlacedEnemyTakesItsTemplateLessFourPerStage) {
    // The twelve words fill the 24 bytes from 0x02CCB8 to the part template at 0x02CCD0 and land
    // in the task at +22 to +45. Each word differs from the others, so a shifted copy shows up.
    std::vector<uint16_t> words;
    for (uint16_t i = 0; i < 12; ++i) words.push_back(static_cast<uint16_t>(0x1100 + 0x0101 * i));
    rom_words(0x02CCB8, words);
    for (uint16_t stage : {0, 3}) {
        fresh_machine();
        rom_words(0x02CCB8, words);
        set16(game::ram_stage_number, stage);
        spawn(kPlaced);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(task() + 22), 0x1100);
        EXPECT_EQ(ram16(task() + 44), 0x1100 + 0x0101 * 11);
        // Word 4 is 0x1504 and lies at task +30, so its low byte 0x04 is at +31. On stage 3 it
        // becomes 4 - 12, which wraps to 0xF8.
        EXPECT_EQ(ram8(task() + 31), static_cast<uint8_t>(0x04 - 4 * stage)) << stage << ": the low byte of word 4";
        EXPECT_EQ(ram32(task() + 54), 0x02CCD0u + 2 * 28) << "the end of the part template";
        EXPECT_EQ(ram32(part(0) + 2), 0x30001E00u) << "placed from the stage table";
    }
}

TEST_F(LaunchedObjects, DeathTailSpawnsThreeExplosionsAndStartsTheDeathAnimation) {
    spawn(kPlaced);
    ASSERT_TRUE(frame());
    // The tail is entered in mid-sequence and takes its task, part and data pointers from
    // registers. They are set after frame, which creates the task and parts and runs code that
    // uses the same registers.
    m68k_regs.a[5] = task();
    m68k_regs.a[6] = part(0);
    m68k_regs.a[4] = 0x10C000;
    m68k_regs.a[0] = 0x10C100;
    set8(0x10C006, 0x40);
    set8(0x10C100, 0x81);
    m68k_regs.d[0] = 0x01;
    m68k_regs.d[2] = 0x11112222;
    m68k_regs.d[3] = 0x00180001;
    clear_calls();
    ASSERT_TRUE(run_routine(&game::m68k_02C8C8));
    auto fx = calls_of(kEffectSpawn);
    ASSERT_EQ(fx.size(), 3u);
    // Just the low byte changes: 0x22 OR 0x3C is 0x3E, and the upper three bytes pass through.
    EXPECT_EQ(fx[0].d2, 0x1111223Eu) << "the first with D2 as it stood (byte OR 0x3C)";
    EXPECT_EQ(fx[0].d3, 0x00180001u);
    EXPECT_EQ(fx[0].d0 & 0xFF, 0x41u);
    EXPECT_EQ(fx[1].d2, 0x30001E00u);
    EXPECT_EQ(fx[1].d3, 0x00180000u);
    EXPECT_EQ(fx[1].block_word(10), 0x04A0);
    EXPECT_EQ(fx[1].block_long(26), 0x802C0008u);
    EXPECT_EQ(fx[2].block_long(4), 0x00000300u);
    EXPECT_EQ(fx[2].block_word(10), 0);
    EXPECT_EQ(fx[2].block_long(26), 0x80240004u);
    EXPECT_EQ(ram8(0x10C100), 0x81) << "read and written back";
    EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0x80) << "the death animation";
    EXPECT_EQ(ram8(part(1)), 1) << "the other parts released";
}

TEST_F(LaunchedObjects, EachSingleJumpReachesItsLibraryRoutine) {
    const std::pair<GameRoutine, uint32_t> jumps[] = {
        {game::m68k_02B4B0, 0x052D24}, {game::m68k_02B582, 0x052DD2}, {game::m68k_02B5B6, 0x052FAA},
        {game::m68k_02B676, 0x04EDAC}, {game::m68k_02B690, 0x0459D6}, {game::m68k_02B6DA, 0x04ECE8},
        {game::m68k_02B72E, 0x052D24}, {game::m68k_02B9CA, 0x04EDAC}, {game::m68k_02B9E4, 0x0459D6},
        {game::m68k_02BA54, 0x04ECE8}, {game::m68k_02BB2E, 0x052D24}, {game::m68k_02BBAC, 0x052772},
        {game::m68k_02BBB6, 0x052A9E}, {game::m68k_02BBBC, 0x052D24}, {game::m68k_02BFD0, 0x04EDAC},
        {game::m68k_02BFEA, 0x0459D6}, {game::m68k_02C10E, 0x04ECE8}, {game::m68k_02C4EC, 0x052032},
        {game::m68k_02C6E2, 0x051C64}, {game::m68k_02C76C, 0x04EDAC}, {game::m68k_02C786, 0x0459D6},
        {game::m68k_02CBF0, 0x052D8A}, {game::m68k_02CE36, 0x052FAA}, {game::m68k_02CE9E, 0x0459D6},
        {game::m68k_02D02C, 0x0528DA}, {game::m68k_02D122, 0x0459D6}, {game::m68k_02D222, 0x0459D6},
        {game::m68k_02D66E, 0x0459D6}, {game::m68k_02D81C, 0x052B04}, {game::m68k_02D864, 0x045B0A},
    };
    for (const auto& [entry, target] : jumps) {
        int reached = 0;
        stand_in(target, [&reached] {
            ++reached;
            k68::rts();
        });
        ASSERT_TRUE(run_routine(entry)) << std::hex << target;
        EXPECT_EQ(reached, 1) << std::hex << target;
    }
}

}  // namespace
