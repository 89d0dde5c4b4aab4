// The stage-event kinds' inits on the enemy harness with the real library:
// the palette dim and the fade that refuses it, layer 2's steps and the
// clear of its top six rows, the 4- and 5-word stream reads and a look
// read at an odd offset, and the template-only kind.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/library/palette_records.h"
#include "game/library/records.h"
#include "game/system/system_records.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kType = 0x52;
constexpr uint32_t kPerFrame = 0x07E000;
constexpr uint32_t kStream = 0x07D204;  // behind the position of the harness's placement record

class StageEventKinds : public EnemyTest {
protected:
    StageEventKinds() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        rom_rts(kPerFrame);
    }
    void start(uint32_t init, uint32_t parts, PartSpec part_template = {}) {
        place_type(kType, init - 2, 0, kPerFrame);
        rom_parts(parts, {part_template});
        spawn(kType);
        ASSERT_TRUE(frame());
    }
    uint16_t task16(uint32_t o) const { return ram16(task() + o); }
};

TEST_F(StageEventKinds, PaletteDimStartsADarkeningFadeUnlessOneRuns) {
    rom_words(0x03E0F8, {0x1111, 0x2222, 0x3333, 0x4444});
    set8(game::ram_coin_bits, 0x04);
    start(0x03E0C0, 0x03E100);
    EXPECT_EQ(ram32(task() + 22), 0x11112222u);
    EXPECT_EQ(task16(26), 1) << "player 1's input bit 9 held";
    EXPECT_EQ(task16(28), 0x4444);
    auto fades = calls_of(kPaletteFade);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].a0, 0x03E28Au);
    EXPECT_EQ(fades[0].d4 & 0xFFFF, 0xFFFAu);
    EXPECT_NE(ram16(game::ram_fade_ctl), 0) << "the fade runs";

    fresh_machine();
    rom_words(0x03E0F8, {0x1111, 0x2222, 0x3333, 0x4444});
    set16(game::ram_fade_ctl, 0x0401);
    start(0x03E0C0, 0x03E100);
    EXPECT_EQ(task16(26), 0x3333);
    EXPECT_EQ(ram16(game::ram_fade_ctl), 0x0401) << "the running fade is left alone";
    EXPECT_TRUE(alive());
}

TEST_F(StageEventKinds, LayerTwoScrollSetsItsStepsAndClearsTheTopSixRows) {
    rom_words(0x03E370, {0x0101, 0x0202, 0x0303, 0x0404, 0x0505, 0x0606, 0x0707, 0x0808, 0x0909, 0x0A0A});
    set16(game::ram_pan_offset, 0x0040);
    set32(0x1013C6, 0x12345678);
    for (uint32_t a = 0x700000; a < 0x701000; a += 4) set32(a, 0xFFFFFFFF);
    start(0x03E302, 0x03E384);
    const uint16_t step_b = static_cast<uint16_t>(-(0x21C0 - 0x0040));
    EXPECT_EQ(ram16(game::ram_layer2_step_b), step_b);
    EXPECT_EQ(ram16(game::ram_layer2_step_a), 0xB000);
    EXPECT_EQ(ram32(0x1013C6), 0u);
    EXPECT_EQ(task16(22), 0x0101);
    EXPECT_EQ(ram32(task() + 26), 0x03030404u);
    EXPECT_EQ(task16(30), 0x0505);
    EXPECT_EQ(task16(32), 0x0606);
    EXPECT_EQ(task16(34), 0xB000) << "block words overwritten at once";
    EXPECT_EQ(task16(36), step_b);
    EXPECT_EQ(task16(38), 0xB000);
    EXPECT_EQ(task16(40), step_b);
    for (uint32_t row = 0; row < 8; ++row)
        for (uint32_t col = 0; col < 32; ++col) {
            uint32_t want = row < 6 ? 0u : 0xFFFFFFFFu;
            ASSERT_EQ(ram32(0x700000 + 0x80 * row + 4 * col), want) << "row " << row << " column " << col;
        }
}

struct StreamCase {
    const char* name;
    std::vector<uint8_t> stream;  // the words behind the placement record
    uint16_t first, second, third, offset_b;
    uint32_t look_offset;  // the even long the look comes from
    uint32_t words;
};

TEST_F(StageEventKinds, StreamSpriteReadsItsValuesAndLookFromThePlacementStream) {
    const StreamCase cases[] = {
        {"four words", {0x12, 0x03, 0x34, 0x04, 0x56, 0x05, 0x78, 0x08}, 0x03, 0x04, 0x05, 0, 8, 4},
        {"prefix 2: five words",
         {0x00, 0x02, 0x00, 0x09, 0x00, 0x0A, 0x00, 0x0B, 0x00, 0x04},
         0x09,
         0x0A,
         0x0B,
         1,
         4,
         5},
        // An odd offset: each half of the long is read as the bus reads a
        // word at an odd address, from the even address below it.
        {"odd look offset", {0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x05}, 0x01, 0x02, 0x03, 0, 4, 4},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine();
        rom_parts(0x03E5D6, {{}});
        for (uint32_t i = 0; i < 4; ++i) rom_long(game::rom_stream_sprite_looks + 4 * i, 0xA0000000u + i);
        rom_long(game::rom_stream_sprite_looks + 8, 0x21009100u);
        rom_long(game::rom_stream_sprite_looks + 4, 0x20108010u);
        std::vector<uint8_t> stream = c.stream;
        placement(0x3000, 0x1E00, {});
        for (size_t i = 0; i < stream.size(); ++i) rom_byte(kStream + static_cast<uint32_t>(i), stream[i]);
        start(0x03E4EE, 0x03E5D6);
        EXPECT_EQ(task16(22), c.first);
        EXPECT_EQ(task16(24), c.second);
        EXPECT_EQ(task16(26), c.third);
        EXPECT_EQ(ram16(part(0) + 8), c.offset_b);
        EXPECT_EQ(ram32(part(0) + 10), ram32(game::rom_stream_sprite_looks + c.look_offset));
        EXPECT_EQ(ram32(task() + 18), kStream + 2 * c.words) << "the stream pointer past the words read";
    }
}

TEST_F(StageEventKinds, BareKindOnlyCopiesItsTemplate) {
    start(0x03E8B0, 0x03E8BC, {.code = 0x8844});
    EXPECT_EQ(ram16(part(0) + 12), 0x8844);
    EXPECT_TRUE(alive());
}

}  // namespace
