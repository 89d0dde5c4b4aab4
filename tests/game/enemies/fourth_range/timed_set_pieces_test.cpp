// The seven timed set pieces on the enemy harness: each setup and its
// lifetime (the parts stepped every frame, freed with the object on the
// frame the counter passes it, the player code's wait word left raised by
// set pieces 1-3), set piece 2's shrinking header sprite, set piece 3's
// spawns and tile stamps, set piece 4's orbit records and set piece 6's
// choice of template by the start buttons.
#include <vector>

#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/library/records.h"
#include "synthetic/set_piece_tables.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;
using namespace synthetic;

constexpr uint8_t kType = 0x58;
constexpr uint32_t kScript = 0x070000;
constexpr uint32_t kZoomPart = 0x1044BC;  // the first record the parts take (the header has 0x10449C)

struct SetPiece {
    int number;
    uint32_t count_word, frame, parts;
    uint16_t lifetime;
    bool holds_players;
};
constexpr SetPiece kSetPieces[7] = {
    {1, 0x0341F6, 0x034222, 0x034C4C, 500, true},    {2, 0x034248, 0x03428C, 0x035330, 430, true},
    {3, 0x034352, 0x034396, 0x035774, 600, true},    {4, 0x034468, 0x03450C, 0x035C1A, 2000, false},
    {5, 0x034682, 0x03469E, 0x035E42, 2000, false},  {6, 0x0346C4, 0x034700, 0x036494, 2000, false},
    {7, 0x034726, 0x034742, 0x03676A, 30000, false},
};

class TimedSetPieces : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        synthetic::write_zoom_script_tables(rom_image());
        // A part that moves one step along A per frame: +1, a frame, again.
        rom_words(kScript, {kZoomAddA, 1, 1, 0x0101, kZoomJump, kScript >> 16, kScript & 0xFFFF});
    }
    void place(const SetPiece& p, uint16_t code = 0x0101) {
        place_type(kType, p.count_word, 0, p.frame);
        rom_words(p.parts, {0, 0x8000, 0x1000, 0x2000, 0, 0, 0x0030, code, 0x0101});
        rom_long(p.parts + 18, kScript);
    }
    void start(const SetPiece& p) {
        place(p);
        spawn(kType);
        ASSERT_TRUE(frame());  // the setup
    }
    uint32_t header() const { return part(0); }
    uint16_t counter() const { return ram16(header() + 24); }
    // Skips the timeline to just before a counter.
    void counter_to(uint16_t c) { set16(header() + 24, c); }
};

TEST_F(TimedSetPieces, EachSetupAndLifetime) {
    for (const SetPiece& p : kSetPieces) {
        fresh_machine();
        start(p);
        EXPECT_EQ(ram32(task() + 14), kZoomPart) << p.number;
        EXPECT_EQ(ram16(header() + 28), 0) << p.number;
        EXPECT_EQ(counter(), 0) << p.number;
        EXPECT_EQ(ram16(game::ram_set_piece), p.holds_players ? 1 : 0) << p.number;
        EXPECT_EQ(ram16(game::ram_message_mark), p.holds_players ? 0x0100 : 0) << p.number;
        frames(p.lifetime);
        ASSERT_TRUE(alive()) << p.number;
        EXPECT_EQ(counter(), p.lifetime) << p.number;
        EXPECT_EQ(ram16(kZoomPart + 2), 0x1000 + p.lifetime) << p.number << ": one step per frame";
        ASSERT_TRUE(frame());
        EXPECT_FALSE(alive()) << p.number;
        EXPECT_EQ(ram_bytes(kZoomPart, 32), std::vector<uint8_t>(32, 0)) << p.number << ": the part freed";
        EXPECT_EQ(ram16(game::ram_set_piece), p.holds_players ? 1 : 0) << p.number << ": no hand-over ran";
    }
}

TEST_F(TimedSetPieces, TheHandoverLowersTheWaitWordSetPiece1Raised) {
    rom_words(kScript, {kZoomHandover, 0, 0, 0x0101});
    start(kSetPieces[0]);
    EXPECT_EQ(ram16(game::ram_set_piece), 1);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(game::ram_set_piece), 0);
    EXPECT_EQ(ram32(game::ram_player1 + 2), 0x10002000u) << "player 1 (ship 0) at the part";
}

// Counters 30-94: four sprites round the corner while the zoom is above
// 1:1, then one; the zoom falls by 8 to 1:1, then by 4; the code steps on
// odd counters.
TEST_F(TimedSetPieces, SetPiece2HeaderSpriteShrinks) {
    start(kSetPieces[1]);
    EXPECT_EQ(ram_words(header() + 2, 2), (std::vector<uint16_t>{0x0480, 0x1E00}));
    EXPECT_EQ(ram16(header() + 12), 0x29BF);
    EXPECT_EQ(ram16(header() + 14), 0x0200);
    const struct {
        uint16_t counter;
        size_t sprites;
        uint16_t zoom, code;
    } cases[] = {
        {29, 0, 0, 0},           {30, 4, 0x0200, 0x29BF}, {31, 4, 0x01F8, 0x29D3}, {32, 4, 0x01F0, 0x29D3},
        {33, 4, 0x01E8, 0x29E7}, {35, 4, 0x01D8, 0x29FB}, {37, 4, 0x01C8, 0x29BF}, {61, 4, 0x0108, 0},
        {62, 1, 0x0100, 0},      {63, 1, 0x00FC, 0},      {94, 1, 0x0080, 0},      {95, 0, 0, 0},
    };
    for (const auto& c : cases) {
        while (counter() + 1 < c.counter) ASSERT_TRUE(frame());
        ASSERT_TRUE(frame());
        ASSERT_EQ(counter(), c.counter);
        const std::vector<SpriteOut> s = staged_d4();
        ASSERT_EQ(s.size(), c.sprites) << c.counter;
        if (s.empty()) continue;
        for (size_t i = 0; i < s.size(); ++i) {
            const uint32_t e = game::staged_list_d4 + 14 * static_cast<uint32_t>(i);
            EXPECT_EQ(ram16(e + 8), c.zoom) << c.counter;
            EXPECT_EQ(ram16(e + 10), c.zoom) << c.counter;
            EXPECT_EQ(s[i].attr, 0x0430);
            EXPECT_EQ(s[i].size, 0x0405);
            if (c.code != 0) {
                EXPECT_EQ(s[i].code, c.code) << c.counter;
            }
        }
        if (s.size() == 4) {
            EXPECT_EQ(s[1].a, s[0].a);
            EXPECT_EQ(s[1].b, static_cast<uint16_t>(s[0].b - 0x40));
            EXPECT_EQ(s[2].a, static_cast<uint16_t>(s[0].a + 0x40));
            EXPECT_EQ(s[2].b, s[1].b);
            EXPECT_EQ(s[3].a, s[2].a);
            EXPECT_EQ(s[3].b, s[0].b);
        }
    }
    EXPECT_EQ(ram16(header() + 2), 0x0480 + 65 * 0x80) << "moved along A on each drawn frame";
}

TEST_F(TimedSetPieces, SetPiece3SpawnsTwiceAndStampsTwoTileBlocks) {
    start(kSetPieces[2]);
    EXPECT_EQ(ram_words(header() + 2, 2), (std::vector<uint16_t>{0xFE00, 0x1E00}));
    // What earlier users left in the spawn block behind its first 8 bytes.
    for (uint32_t k = 8; k < 40; k += 2) set16(game::ram_spawn_params + k, static_cast<uint16_t>(0xA000 + k));
    counter_to(9);
    ASSERT_TRUE(frame());
    const uint32_t first = game::task::record(7), second = game::task::record(8);
    EXPECT_EQ(ram16(first), 0x8007);
    EXPECT_EQ(ram8(first + 12), 0xAF);
    EXPECT_EQ(ram_words(first + 16, 6), (std::vector<uint16_t>{0x5400, 0x3600, 0x3400, 0x00C0, 0xA008, 0xA00A}));
    EXPECT_EQ(ram16(second), 0);
    counter_to(29);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(second), 0) << "a group of one slot is full: nothing starts";
    EXPECT_TRUE(alive());
    rom_byte(0x000440 + 8 * 7 + 1, 9);  // a group of ten slots
    counter_to(29);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(second), 0x8008);
    EXPECT_EQ(ram8(second + 12), 0xAF);
    EXPECT_EQ(ram_words(second + 16, 4), (std::vector<uint16_t>{0x7000, 0x1E00, 0x1E00, 0x00C0}));

    auto layer2_entries = [&] {
        int n = 0;
        for (uint32_t a = 0x700000; a < 0x701000; a += 4) n += ram32(a) != 0;
        return n;
    };
    EXPECT_EQ(layer2_entries(), 0);
    counter_to(95);
    ASSERT_TRUE(frame());
    EXPECT_EQ(layer2_entries(), 60);
    EXPECT_EQ(ram32(0x700640), 0x51001660u);
    EXPECT_EQ(ram32(0x70089C), 0x5100169Bu) << "the last column's last entry";
    counter_to(179);
    ASSERT_TRUE(frame());
    EXPECT_EQ(layer2_entries(), 145) << "100 entries, 15 of them over the first block's";
    EXPECT_EQ(ram32(0x7002AC), 0x5100169Cu);
    EXPECT_EQ(ram32(0x700708), 0x510016FFu);
    EXPECT_EQ(ram32(0x70061C), 0x510016CBu) << "over the first block";
    ASSERT_TRUE(frame());
    EXPECT_EQ(layer2_entries(), 145) << "nothing on other frames";
}

// The harness's motion: every speed s moves axis A by 16 s, axis B not.
TEST_F(TimedSetPieces, SetPiece4OrbitRecords) {
    constexpr uint32_t kOrbit = 0x10531C;
    start(kSetPieces[3]);
    const std::vector<uint16_t> setup = {0,    0xF600, 8,      0x20, 1,    0,    0x80,   0, 0x4B00, 0x2300, 0x88,
                                         0x20, 1,      0,      0,    0,    0,    0x0A00, 8, 0x20,   0xFFFF, 0,
                                         0x80, 0,      0x4B00, 0,    0x88, 0x20, 0xFFFF, 0, 0,      0};
    EXPECT_EQ(ram_words(kOrbit, 32), setup);
    counter_to(558);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram_words(kOrbit, 32), setup) << "nothing before counter 560";

    ASSERT_TRUE(frame());  // counter 560
    EXPECT_EQ(ram_words(kOrbit, 16),
              (std::vector<uint16_t>{0x0080, 0xF604, 8, 0x21, 1, 1, 0x88, 4, 0x5380, 0x2300, 0x80, 0x21, 1, 1, 0, 0}));
    EXPECT_EQ(ram_words(kOrbit + 32, 16), (std::vector<uint16_t>{0x0080, 0x09FC, 8, 0x1F, 0xFFFF, 1, 0x88, 0xFFFC,
                                                                 0x5380, 0, 0x80, 0x1F, 0xFFFF, 1, 0, 0}));

    // Direction reaching exactly 32: the turn reverses, zoom and drift kept.
    fresh_machine();
    start(kSetPieces[3]);
    set16(kOrbit + 6, 0x1F);
    counter_to(559);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(kOrbit + 6), 0x20);
    EXPECT_EQ(ram16(kOrbit + 8), 0xFFFF);
    EXPECT_EQ(ram16(kOrbit + 12), 0x80);
    EXPECT_EQ(ram16(kOrbit + 14), 0);

    // From counter 700 the offset moves 0x20 more along A while the record
    // is younger than 224 frames; an older one keeps its offset.
    fresh_machine();
    start(kSetPieces[3]);
    set16(kOrbit + 26, 20);
    set16(kOrbit + 32 + 26, 224);
    counter_to(699);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(kOrbit + 16), 0x4B00 + 0x20 + 0x880);
    EXPECT_EQ(ram16(kOrbit + 20), 0x88) << "speed kept between ages 16 and 191";
    EXPECT_EQ(ram16(kOrbit + 32 + 16), 0x4B00);
    EXPECT_EQ(ram16(kOrbit + 32 + 26), 225);
    EXPECT_EQ(ram16(kOrbit + 32 + 10), 1);
    set16(kOrbit + 26, 192);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(kOrbit + 20), 0x8A) << "from age 192 the offset speed grows";
}

TEST_F(TimedSetPieces, SetPiece6TemplateByTheStartButtons) {
    const struct {
        uint8_t p1_new, p2_held;
        uint16_t code;
    } cases[] = {{0x80, 0x80, 0x0B0B}, {0x80, 0x00, 0x0A0A}, {0x00, 0x80, 0x0A0A}, {0x7F, 0x7F, 0x0A0A}};
    for (const auto& c : cases) {
        fresh_machine();
        rom_words(kScript, {0, 0x0101});
        place(kSetPieces[5], 0x0A0A);
        rom_words(0x0364BE, {0, 0x8000, 0x1000, 0x2000, 0, 0, 0x0030, 0x0B0B, 0x0101});
        rom_long(0x0364BE + 18, kScript);
        set8(0x104497, c.p1_new);
        set8(0x104498, c.p2_held);
        spawn(kType);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(kZoomPart + 12), c.code) << int(c.p1_new) << "/" << int(c.p2_held);
    }
}

}  // namespace
