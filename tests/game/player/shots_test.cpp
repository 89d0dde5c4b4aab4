// The weapons and the shots: the main-shot burst and its spawner, the shot
// list run through the handler table, the first phase at the ship and the
// phase change, the flights and hits, and the sub-weapon bursts.
#include <algorithm>
#include <string>
#include <vector>

#include "game/player/shot_families.routines.h"
#include "game/player/shot_handlers.routines.h"
#include "runtime/dispatch.h"
#include "tests/game/player/player_fixture.h"

namespace {

using namespace player_test;
namespace ship = game::ship;
namespace shot = game::shot;

// The tests place list-A records 48 bytes apart from the first address through rec_a, and pass
// either address to run_list, which loads it into A6.
constexpr uint32_t kListA = game::ram_shots_a1;
constexpr uint32_t kListB = game::ram_shots_b1;

// SetUp plants the tables the ship-0 spawner reads, and run_list drives one pass over a shot list.
// A test fills a record by hand or lets the spawner fill it, runs one or more passes and reads the
// record back from emulated RAM, so one run_list call counts as one frame.
class PlayerShots : public PlayerTest {
protected:
    uint32_t p = game::ram_player1;

protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The ship's place matters to the spawn checks, because the template offsets are added to
        // it: 0x2000 + 0x0100 gives the 0x2100 expected in pos_a, and 0x1800 + 0 leaves pos_b at
        // 0x1800.
        flying_ship(0, 0x2000, 0x1800);
        // List-A count word 2 (three records), list-B burst length 3.
        rom_word(0x001000, 2);
        rom_word(0x001002, 3);
        // Player 1's parameters are two pointers: the first leads to the list-A count word and the
        // one at +4 to the list-B burst length. The multi-stream tests below place player 2's pair
        // 8 bytes further on.
        set32(game::ram_shot_params, 0x001000);
        set32(game::ram_shot_params + 4, 0x001002);
        // Ship 0's level-0 template: offsets (0x100, 0), a frame word.
        rom_long(0x007E2C, 0x002000);
        rom_words(0x002000, {0x0100, 0x0000, 0xFA00, 0xFA00, 0x4530, 0, 0x4000, 0x0202, 0x0080, 0x0080, 0x0080, 0x0080,
                             0x0005, 0x0000, 0x0200, 0x0300, 0x0400});
        rom_long(0x007E40, 0x002100);
        // These are the four variant words a ship-0 shot can receive. The drawn value acts as a
        // byte offset, so a draw of 2 picks 0x0022 and leaves 2 in the ship's pattern memory.
        rom_words(0x002100, {0x0011, 0x0022, 0x0033, 0x0044});
        set8(game::ram_play_inputs, 0);
    }
    static uint32_t rec_a(uint32_t i) { return kListA + 48 * i; }
    // Sets up the registers the list walk expects: the ship in A5, the first record in A6 and the
    // number of records less one in D7. D7 is counted down past zero, so count must be at least 1.
    // A5 is player 1 for list B as well.
    bool run_list(uint32_t list, uint32_t count) {
        m68k_regs.a[5] = game::ram_player1;
        m68k_regs.a[6] = list;
        m68k_regs.d[7] = count - 1;
        return run_routine(&game::shot_list_run);
    }
};

TEST_F(PlayerShots, PressFiresAtOnceAndTheSpawnerFillsTheRecord) {
    // The first three draws give variant 0, which equals the zero in the pattern memory and is
    // refused; the fourth gives 2 and is accepted. Later bytes are also 2, so the outcome does not
    // hang on the exact draw at which the search stops.
    for (uint32_t k = 0; k < 256; ++k) rom_byte(game::rom_random_bytes_b + k, k < 3 ? 0 : 0x02);
    set8(p + ship::burst_len, 3);
    set8(p + ship::interval, 5);
    // Both input bytes carry 0x10, the main-shot button. The sub-weapon tests below fill the first
    // byte with the held buttons and leave the second at zero, so a shot that needs a new press
    // depends on the second byte.
    set8(game::ram_play_inputs, 0x10);
    set8(game::ram_play_inputs + 1, 0x10);
    // The value differs from the template's 0x45, the high byte of 0x4530, so the check on
    // attr_copy can tell which of the two was copied.
    set8(p + ship::attr, 0x77);
    regs_for(0);
    m68k_regs.a[0] = game::ram_play_inputs;
    // D5 and D6 carry the ship number times 2 and times 4, as burst_frame further down sets them.
    // For ship 0 both are zero, but they must still be set because registers are inputs here.
    m68k_regs.d[5] = 0;
    m68k_regs.d[6] = 0;
    ASSERT_TRUE(run_routine(&game::player_shot_entry));
    EXPECT_EQ(ram16(rec_a(0)), 0x8000);
    EXPECT_EQ(ram8(rec_a(0) + shot::attr_copy), 0x45) << "the shot's own byte +10, not the ship's";
    EXPECT_EQ(ram16(rec_a(0) + shot::pos_a), 0x2100);
    EXPECT_EQ(ram16(rec_a(0) + shot::pos_b), 0x1800);
    EXPECT_EQ(ram16(rec_a(0) + shot::code), 0x4000);
    EXPECT_EQ(ram16(rec_a(0) + shot::box), 0x0400) << "words +16 and +36 exchanged";
    EXPECT_EQ(ram16(rec_a(0) + shot::w36), 0x0080);
    EXPECT_EQ(ram16(rec_a(0) + shot::w32), 0x0022) << "draws until the variant differs from the last (0)";
    EXPECT_EQ(ram8(p + ship::pattern), 2);
    EXPECT_EQ(ram8(p + ship::burst_left), 3);
    EXPECT_EQ(ram8(p + ship::interval_cd), 5);
    EXPECT_EQ(ram8(p) & 0x08, 0x08);
}

// With a table of zeros a loop that waits for a different variant would never end, so the spawner
// must give up after 256 draws and keep variant 0. The draw index is a byte starting at 0, and 256
// steps bring it back to 0.
TEST_F(PlayerShots, VariantDrawEndsOnATableWithoutAnotherVariant) {
    // The zeroed random table only ever gives variant 0, the last one.
    regs_for(0);
    m68k_regs.d[5] = 0;
    m68k_regs.d[6] = 0;
    // A recognisable value in D4 shows that the limit on the draws is kept without using that
    // register, so a caller that holds something in D4 does not lose it.
    m68k_regs.d[4] = 0x5A5A1234;
    ASSERT_TRUE(run_routine(&game::mainshot_fire_ship0));
    EXPECT_EQ(ram16(rec_a(0) + shot::w32), 0x0011);
    EXPECT_EQ(ram8(game::ram_random_step), 0) << "256 draws: the index went once round";
    EXPECT_EQ(m68k_regs.d[4], 0x5A5A1234u) << "the bound counts in no register";
}

TEST_F(PlayerShots, FullListStartsTheBurstButSpawnsNothing) {
    // A nonzero state word marks a record as taken. The count word of 2 means three records are
    // searched, and filling exactly these leaves record 3 free just outside the search, where a
    // search one too long would spawn.
    for (uint32_t i = 0; i < 3; ++i) set16(rec_a(i), 0x8000);
    set8(p + ship::burst_len, 3);
    set8(game::ram_play_inputs, 0x10);
    set8(game::ram_play_inputs + 1, 0x10);
    regs_for(0);
    m68k_regs.a[0] = game::ram_play_inputs;
    m68k_regs.d[5] = 0;
    m68k_regs.d[6] = 0;
    ASSERT_TRUE(run_routine(&game::player_shot_entry));
    EXPECT_EQ(ram16(rec_a(3)), 0) << "only count + 1 records are searched";
    EXPECT_EQ(ram8(p + ship::burst_left), 3);
    EXPECT_EQ(ram8(p) & 0x08, 0x08) << "the press marks the shot even so";
}

TEST_F(PlayerShots, CentreOffsetsOfASize) {
    // Each byte of D0 is a size and is handled on its own. A size of 4 gives the offset -4 x 0x200
    // = 0xF800 and 3 gives -3 x 0x200 = 0xFA00, while D0 returns both sizes doubled, 0x0806.
    m68k_regs.d[0] = 0x0403;
    ASSERT_TRUE(run_routine(&game::sprite_centre_offsets));
    EXPECT_EQ(m68k_regs.d[2], 0xF800FA00u);
    EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, 0x0806u);
}

TEST_F(PlayerShots, MainShotStaysTwoFramesAtTheShipThenFlies) {
    set16(rec_a(0), 0x8000);
    set16(rec_a(0) + shot::pos_a, 0x2100);
    set16(rec_a(0) + shot::pos_b, 0x1800);
    // The spawner's spare fields hold what the second phase will use: the high word at w32 becomes
    // the code, the low word the tile size and w36 the box. The first phase must leave them alone,
    // or the change on the third frame would load wrong values.
    set32(rec_a(0) + shot::w32, 0x50000403);
    set16(rec_a(0) + shot::w36, 0x0123);
    set16(rec_a(0) + shot::speed, 0x0300);
    // Each frame at the ship moves the shot by 0x40 with the ship and back by 2 x 0x10 for the
    // pan, a net 0x20, so pos_b reads 0x1820 and then 0x1840.
    set16(p + ship::move_b, 0x0040);
    set16(game::ram_pan_step, 0x0010);
    for (int f = 1; f <= 2; ++f) {
        ASSERT_TRUE(run_list(kListA, 1));
        EXPECT_EQ(ram16(rec_a(0) + shot::pos_b), 0x1800 + f * (0x40 - 0x20)) << "follows the ship, panned twice";
        EXPECT_EQ(ram16(rec_a(0) + shot::pos_a), 0x2100);
    }
    // The sprite write pointer is not reset between the passes of this test, so the count covers
    // both frames at the ship.
    EXPECT_EQ(sprites(), 2u);
    ASSERT_TRUE(run_list(kListA, 1));
    EXPECT_EQ(ram16(rec_a(0)) & 0x0020, 0x0020) << "second phase";
    EXPECT_EQ(ram16(rec_a(0)) & 0x0100, 0) << "no hit: bit 8 cleared";
    EXPECT_EQ(ram16(rec_a(0) + shot::code), 0x5000);
    EXPECT_EQ(ram16(rec_a(0) + shot::tiles), 0x0403);
    EXPECT_EQ(ram32(rec_a(0) + shot::offset_a), 0xF800FA00u);
    EXPECT_EQ(ram16(rec_a(0) + shot::box), 0x0123);
    EXPECT_EQ(ram16(rec_a(0) + shot::pos_a), 0x2400) << "flies in the same frame";
    // The shot flies 0x300 a frame, so from 0x5600 the next step reaches 0x5900. That is past the
    // limit, and the state word is cleared, which gives the record back to the spawner.
    set16(rec_a(0) + shot::pos_a, 0x5600);
    ASSERT_TRUE(run_list(kListA, 1));
    EXPECT_EQ(ram16(rec_a(0)), 0) << "freed past 0x57FF";
}

TEST_F(PlayerShots, MainShotHitPlaysThreeFramesOfTheHitSprite) {
    set16(rec_a(0), 0x80E0);  // second phase, hit mark
    set16(rec_a(0) + shot::pos_a, 0x3000);
    rom_long(0x009EC2, 0x003000);
    // The last word counts the extra frames: 2, 1, 0 gives three sprites. The fourth pass draws
    // nothing more and clears the record, which is why four passes are run for three frames.
    rom_words(0x003000, {0x6000, 0x0202, 0xFC00, 0xFC00, 0x0002});
    int sounds = 0;
    // The replaced sound routine counts one particular request, and the expected total of 1 shows
    // that it is sent once for the hit and not again on every frame of the animation. It must
    // finish with an RTS so that the emulated caller resumes.
    stand_in(0x065446, [&] {
        if (m68k_regs.d[0] == 0x38000037) ++sounds;
        k68::rts();
    });
    for (int f = 0; f < 4; ++f) ASSERT_TRUE(run_list(kListA, 1));
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(sprites(), 3u);
    EXPECT_EQ(ram16(rec_a(0)), 0);
}

TEST_F(PlayerShots, UnusedHandlerSlotsLeaveTheShotAlone) {
    set16(rec_a(0), 0x8018);
    set16(rec_a(0) + shot::pos_b, 0x1000);
    // Even when the handler does nothing, the list walk itself takes the pan step off pos_b once,
    // here 0x20. The D7 check then proves that the walk went on past this record to its normal
    // end.
    set16(game::ram_pan_step, 0x20);
    ASSERT_TRUE(run_list(kListA, 1));
    EXPECT_EQ(ram16(rec_a(0)), 0x8018);
    EXPECT_EQ(ram16(rec_a(0) + shot::pos_b), 0x1000 - 0x20);
    EXPECT_EQ(m68k_regs.d[7] & 0xFFFF, 0xFFFFu);
}

TEST_F(PlayerShots, TypeTwoSidewaysMotion) {
    set16(rec_a(0), 0x8028);
    set16(rec_a(0) + shot::pos_a, 0x3000);
    set16(rec_a(0) + shot::pos_b, 0x1000);
    // w40 is the sideways distance still to go. It is used up at 0x201 a frame at most, and the
    // last frame takes the rest: 0x201 + 0x201 + 0xFE = 0x500, after which w40 is zero. Meanwhile
    // pos_a falls by 0x80 a frame.
    set16(rec_a(0) + shot::w40, 0x0500);
    uint16_t b = 0x1000;
    for (uint16_t step : {0x201, 0x201, 0xFE}) {
        ASSERT_TRUE(run_list(kListA, 1));
        b = static_cast<uint16_t>(b + step);
        EXPECT_EQ(ram16(rec_a(0) + shot::pos_b), b);
    }
    EXPECT_EQ(ram16(rec_a(0) + shot::pos_a), 0x3000 - 3 * 0x80);
    EXPECT_EQ(ram16(rec_a(0) + shot::w40), 0);
}

TEST_F(PlayerShots, SubWeaponBurstClassByZoom) {
    struct Row {
        uint16_t zoom, want_zoom;
        uint32_t klass;
    };
    // The old zoom picks the class and the new zoom: 0x60 grows by half to 0x90, 0x40 triples to
    // 0xC0 and 0xAA stays. The box is worked out from the old zoom, so it must be computed before
    // the zoom is replaced: 0x60 / 4 = 0x18.
    for (Row row : {Row{0x60, 0x90, 4}, Row{0x40, 0xC0, 8}, Row{0xAA, 0xAA, 0}}) {
        fresh_machine();
        uint32_t s = kListB;
        set16(s, 0x80AC);  // sub-weapon 0, second phase, hit
        set16(s + shot::w36, row.zoom);
        // The class is a byte offset into a table of pointers. Only the expected class receives
        // its pointer, so choosing another class would not find the burst data at 0x004000.
        rom_long(0x00A388 + row.klass, 0x004000);
        rom_words(0x004000, {0x7000, 0x0303, 0, 0, 1, 1, 1, 1, 0x0020, 0x7008, 0x0004});
        ASSERT_TRUE(run_list(kListB, 1));
        EXPECT_EQ(ram16(s + shot::w36), row.want_zoom) << row.zoom;
        EXPECT_EQ(ram16(s + shot::box), row.zoom >> 2) << "box value x the old zoom / 4";
        EXPECT_EQ(ram16(s + shot::damage), 0x0020);
        EXPECT_EQ(ram16(s) & 0x0401, 0x0401);
    }
}

TEST_F(PlayerShots, BurstShotsOfPlayerOneFlickerAtTheReducedLevel) {
    set16(game::ram_pool_level, 0);
    uint32_t s = kListB;
    // At the reduced pool level the burst is drawn on odd parity and skipped on even parity. The
    // record is written anew on each turn, so the second result does not depend on what the first
    // pass changed.
    for (uint16_t parity : {0, 1}) {
        // Removing 0x0080 takes the hit mark out of the state and leaves 0x842C. With the hit mark
        // still set the record would count as a new hit and not as a burst already running.
        set16(s, 0x84AC & ~0x0080);  // burst running
        set16(s + shot::code, 0x7000);
        set16(s + shot::w42, 0x7008);
        set8(s + shot::w46, 5);
        set16(game::ram_frame_parity, parity);
        // Moving the write pointer back to the start of the bank makes the sprite count belong to
        // this pass alone.
        set32(game::ram_sprite_write_ptr, game::sprite_bank_a);
        ASSERT_TRUE(run_list(kListB, 1));
        EXPECT_EQ(sprites(), parity ? 1u : 0u) << parity;
    }
}

TEST_F(PlayerShots, SubWeaponLeavingTheFieldIsFreedNextFrameWithoutASound) {
    uint32_t s = kListB;
    set16(s, 0x802C);
    set16(s + shot::pos_a, 0x5700);
    set16(s + shot::w32, 0x0200);
    int sounds = 0;
    stand_in(0x065446, [&] {
        ++sounds;
        k68::rts();
    });
    ASSERT_TRUE(run_list(kListB, 1));
    // The first pass does not free the record but leaves marks in its state word, among them the
    // hit mark 0x0080 and the burst bit 0x0400. The second pass clears it. Since this shares marks
    // with a real hit, the sound count guards against the hit sound being played.
    EXPECT_EQ(ram16(s) & 0x4680, 0x4680);
    ASSERT_TRUE(run_list(kListB, 1));
    EXPECT_EQ(ram16(s), 0);
    EXPECT_EQ(sounds, 0);
}

}  // namespace

namespace {

// The multi-stream main shots of ships 1 and 2: one record per stream from
// the stream's own group of 4 (ship 1) or 5 (ship 2) records, the template
// and level data (ship 2 also its descriptor) in the record, one sound.
class PlayerMainStreams : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        sounds.clear();
        // Each sound request is kept as the pair of D0 and the low byte of D1, so a test can check
        // the number of requests, the sound and the channel in one comparison.
        stand_in(0x06544E, [this] {
            sounds.push_back({m68k_regs.d[0], static_cast<uint8_t>(m68k_regs.d[1])});
            k68::rts();
        });
    }
    // Three streams at main level 1; template k: offsets (0x100 k, 0x200),
    // direction k, second-phase frame 0x6000 + 0x10 k stepping by 4 to
    // 0x6000 + 0x10 k + 8.
    void streams(int ship_n) {
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t t = 0x003000 + 0x40 * k;
            const uint16_t f = static_cast<uint16_t>(0x6000 + 0x10 * k);
            rom_words(t, {static_cast<uint16_t>(0x100 * k), 0x0200, 0xFA00, 0xFA00, 0x0030, 0,
                          static_cast<uint16_t>(0x5000 + k), 0x0202, 0x0080, 0x0090, 0x0040, 0x0050, 0x0005,
                          static_cast<uint16_t>(k)});
            // The two ships differ after the first 14 words of the template. Ship 1 has the
            // sideways word inside the template; ship 2's template leaves it out, so its end frame
            // and step sit one word earlier, and its pointer list leads to descriptors that lead
            // to the templates.
            if (ship_n == 1) {
                rom_words(t + 28,
                          {f, 0x0303, 0x0150, static_cast<uint16_t>(0x0100 * k), static_cast<uint16_t>(f + 8), 4});
                rom_long(0x003200 + 4 * k, t);
            } else {
                rom_words(t + 28, {f, 0x0303, 0x0150, static_cast<uint16_t>(f + 8), 4});
                rom_long(0x003300 + 8 * k, t);  // descriptor {template, sideways, damage}
                rom_words(0x003304 + 8 * k, {static_cast<uint16_t>(0x0500 * k), static_cast<uint16_t>(7 + k)});
                rom_long(0x003200 + 4 * k, 0x003300 + 8 * k);
            }
        }
        // The end mark must follow the third pointer directly: 0x003200 + 3 x 4 = 0x00320C. The
        // spawner learns the number of streams from it.
        rom_long(0x00320C, 0xFFFFFFFF);
        rom_long(ship_n == 1 ? 0x007F5C : 0x00810C, 0x003200);  // level 1
        rom_long(ship_n == 1 ? 0x007F48 : 0x0080F8, 0x003280);
        rom_words(0x003280, {0x0123, 0x3000});  // word +38, speed 0x30
    }
    struct Sound {
        uint32_t request;
        uint8_t channel;
        bool operator==(const Sound&) const = default;
    };
    std::vector<Sound> sounds;
};

// Checks which records a volley takes, what each spawned shot holds and what changes once for the
// ship. A stream with no free record is skipped without stopping the others; the ship's own fields
// change and the sound plays only if at least one stream fired.
TEST_F(PlayerMainStreams, EachStreamSearchesItsOwnGroup) {
    struct Row {
        const char* what;
        int ship_n, player;
        uint16_t count;  // list-A word: records searched per stream - 1
        uint16_t pool_level;
        std::vector<uint32_t> busy;
        std::vector<int> spawned;  // record of stream 0, 1, 2 (-1 none)
    };
    // Groups start at records 0, 4, 8 for ship 1 and 0, 5, 10 for ship 2. In the third row a count
    // of 5 searches six records: stream 0 finds 0 to 3 busy and takes 4, so stream 1, starting at
    // 4, has to take 5.
    const Row rows[] = {
        {"ship 1, empty list", 1, 0, 2, 1, {}, {0, 4, 8}},
        {"ship 1, first group's searched records busy", 1, 0, 2, 1, {0, 1, 2}, {-1, 4, 8}},
        {"ship 1, a count past the group overflows into the next", 1, 0, 5, 1, {0, 1, 2, 3}, {4, 5, 8}},
        {"ship 2, groups of five", 2, 0, 2, 1, {}, {0, 5, 10}},
        {"ship 2, reduced pool level: three records at most", 2, 0, 4, 0, {0, 1, 2}, {-1, 5, 10}},
        {"ship 2, player 2", 2, 1, 2, 1, {5}, {0, 6, 10}},
        {"ship 1, nothing free", 1, 0, 0, 1, {0, 4, 8}, {-1, -1, -1}},
    };
    for (const Row& row : rows) {
        // The machine must be renewed for every row, as records, ship fields and sounds from the
        // row before would otherwise upset the exact counts below.
        fresh_machine();
        SCOPED_TRACE(row.what);
        streams(row.ship_n);
        const uint32_t r = rec(row.player);
        const uint32_t list = row.player ? game::ram_shots_a2 : game::ram_shots_a1;
        flying_ship(row.player, 0x2000, 0x1800, static_cast<uint16_t>(row.ship_n));
        set16(r + ship::main_level, 1);
        // Starting the toggle at 1 and frame_sel at 4 makes both changes visible: a volley brings
        // each to 0, whereas a row that fires nothing must leave them at 1 and 4.
        set8(r + ship::toggle, 1);
        set8(r + ship::frame_sel, 4);
        set8(r + ship::state, 0x88);
        set16(game::ram_pool_level, row.pool_level);
        rom_word(0x001000, row.count);
        set32(game::ram_shot_params + 8 * row.player, 0x001000);
        for (uint32_t i : row.busy) set16(list + 48 * i, 0x8004);
        regs_for(row.player);
        ASSERT_TRUE(run_routine(row.ship_n == 1 ? &game::mainshot_fire_ship1 : &game::mainshot_fire_ship2));
        bool fired = false;
        for (uint32_t k = 0; k < 3; ++k) {
            if (row.spawned[k] < 0) continue;
            fired = true;
            const uint32_t s = list + 48 * static_cast<uint32_t>(row.spawned[k]);
            SCOPED_TRACE("stream " + std::to_string(k));
            // The state word is 0x8004 for ship 1 and 0x8008 for ship 2, with 0x0002 added for
            // player 2, so player 2's ship-2 shot reads 0x800A.
            EXPECT_EQ(ram16(s), (row.ship_n == 1 ? 0x8004 : 0x8008) | (row.player ? 0x0002 : 0));
            EXPECT_EQ(ram16(s + shot::pos_a), 0x2000 + 0x100 * k);
            EXPECT_EQ(ram16(s + shot::pos_b), 0x1A00);
            EXPECT_EQ(ram16(s + shot::box), 0x0150) << "exchanged with word +36";
            EXPECT_EQ(ram16(s + shot::w36), 0x0080);
            EXPECT_EQ(ram8(s + shot::speed), 0x30) << "from the level data";
            EXPECT_EQ(ram8(s + shot::direction), k);
            EXPECT_EQ(ram16(s + shot::w38), 0x0123);
            EXPECT_EQ(ram16(s + shot::w34), 0x0303);
            EXPECT_EQ(ram16(s + shot::w46), 0x6000 + 0x10 * k);
            EXPECT_EQ(ram8(s + shot::level), 2) << "main level x 2";
            EXPECT_EQ(ram8(s + shot::toggle), 0) << "toggled by the init";
            if (row.ship_n == 1) {
                EXPECT_EQ(ram16(s + shot::w40), 0x0100 * k) << "from the template";
                EXPECT_EQ(ram16(s + shot::damage), 0x0005);
            } else {
                EXPECT_EQ(ram16(s + shot::w40), 0x0500 * k) << "from the descriptor";
                EXPECT_EQ(ram16(s + shot::damage), 7 + k) << "from the descriptor";
            }
        }
        std::vector<uint32_t> live;
        // Counting the live records shows that the volley wrote no others: there must be just the
        // busy ones and one for each stream that spawned.
        for (uint32_t i = 0; i < 25; ++i)
            if (ram16(list + 48 * i) != 0) live.push_back(i);
        EXPECT_EQ(live.size(),
                  row.busy.size() + static_cast<size_t>(std::count_if(row.spawned.begin(), row.spawned.end(),
                                                                      [](int i) { return i >= 0; })));
        if (fired) {
            EXPECT_EQ(ram8(r + ship::toggle), 0) << "flipped once for the whole volley";
            EXPECT_EQ(ram8(r + ship::pattern), 1);
            EXPECT_EQ(ram8(r + ship::frame_sel), 0) << "4 + 2 is above 5";
            EXPECT_EQ(ram8(r) & 0x08, 0x08);
            const std::vector<Sound> want = {
                {row.ship_n == 1 ? 0x01000033u : 0x01000035u, static_cast<uint8_t>(0x80 | row.player)}};
            EXPECT_EQ(sounds, want);
        } else {
            EXPECT_EQ(ram8(r + ship::toggle), 1);
            EXPECT_EQ(ram8(r + ship::pattern), 0);
            EXPECT_EQ(ram8(r + ship::frame_sel), 4);
            EXPECT_EQ(ram8(r) & 0x08, 0) << "nothing left";
            EXPECT_TRUE(sounds.empty());
        }
    }
}

TEST_F(PlayerMainStreams, PatternMemoryStepsTheFramesAndWrapsAtTheEndFrame) {
    // Pattern memory 2: frame + 2 x 4; stream 0 reaches its end frame
    // (0x6008) and starts again, which resets the memory for the streams
    // after it.
    streams(1);
    flying_ship(0, 0x2000, 0x1800, 1);
    set16(rec(0) + ship::main_level, 1);
    set8(rec(0) + ship::pattern, 2);
    rom_word(0x001000, 2);
    set32(game::ram_shot_params, 0x001000);
    regs_for(0);
    ASSERT_TRUE(run_routine(&game::mainshot_fire_ship1));
    EXPECT_EQ(ram16(game::ram_shots_a1 + shot::w32), 0x6000) << "0x6008 is the end frame: back to the first";
    EXPECT_EQ(ram16(game::ram_shots_a1 + 48 * 4 + shot::w32), 0x6010) << "memory 0 after the wrap";
    // Record 8 starts stream 2's group. Its first frame is 0x6020, and with the memory reset by
    // stream 0 nothing is added to it.
    EXPECT_EQ(ram16(game::ram_shots_a1 + 48 * 8 + shot::w32), 0x6020);
    EXPECT_EQ(ram8(rec(0) + ship::pattern), 1) << "reset, then one on for the volley";
}

}  // namespace

namespace {

// The aim of a sub-weapon burst shot: ship 0 steps its aim offset by the
// stick or lets it return 9 toward 0; ship 2 scales its table's step by the
// shots fired so far, with its table chosen by the aim's side while button
// 2 is held, and clamps the offset to -24..24. The spawned shot flies at
// the offset, plus a random direction when the offset is 0 (ship 0) or the
// ship has not moved sideways this frame (ship 2).
class PlayerSubAim : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // A constant random byte makes the random part of the direction predictable: wherever it
        // is added, the expected value is the aim plus 0x11.
        for (uint32_t k = 0; k < 256; ++k) rom_byte(game::rom_random_bytes + k, 0x11);
        // The tables are indexed by the stick bits, so entry 4 is left and entry 8 is right. The
        // three ship-2 tables differ at each of the entries 0, 4 and 8, so the resulting aim
        // reveals which table was used.
        const int8_t aim0[16] = {0, 0, 0, 0, -8, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0};
        const int8_t base[16] = {0, 0, 0, 0, -16, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0};
        const int8_t right[16] = {-8, 0, 0, 0, -24, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0};
        const int8_t left[16] = {8, 0, 0, 0, -8, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0};
        for (uint32_t n = 0; n < 16; ++n) {
            rom_byte(0x006628 + n, static_cast<uint8_t>(aim0[n]));
            rom_byte(0x006638 + n, static_cast<uint8_t>(base[n]));
            rom_byte(0x006648 + n, static_cast<uint8_t>(right[n]));
            rom_byte(0x006658 + n, static_cast<uint8_t>(left[n]));
        }
        // One template for both ships' sub-weapons; a burst of 10.
        rom_words(0x003000, {0, 0, 0xFC00, 0xFC00, 0x0030, 0, 0x6500, 0x0202, 0x0200, 0x0200, 0x0200, 0x0200, 6, 0,
                             0x6510, 0x0202, 0x0200, 0x6520, 4});
        rom_long(0x003100, 0x003000);
        rom_long(0x008436, 0x003100);
        rom_long(0x008626, 0x003100);
        rom_word(0x001000, 10);
        set32(game::ram_shot_params + 4, 0x001000);
    }
    // One frame of the ship's sub-weapon step with a burst running whose
    // next shot is due.
    bool burst_frame(int ship_n, uint8_t held, int8_t aim, uint8_t shots, uint16_t move_b) {
        flying_ship(0, 0x2000, 0x1800, static_cast<uint16_t>(ship_n));
        const uint32_t r = rec(0);
        // A burst timer of zero makes the next shot due at once, and the second input byte stays
        // zero so that no new press starts another burst.
        set8(r + ship::burst_timer, 0);
        set8(r + ship::aim, static_cast<uint8_t>(aim));
        set8(r + ship::burst_shots, shots);
        set16(r + ship::move_b, move_b);
        set8(game::ram_play_inputs, held);
        set8(game::ram_play_inputs + 1, 0);
        regs_for(0);
        m68k_regs.a[0] = game::ram_play_inputs;
        m68k_regs.d[5] = static_cast<uint32_t>(2 * ship_n);
        m68k_regs.d[6] = static_cast<uint32_t>(4 * ship_n);
        return run_routine(ship_n == 0 ? &game::subweapon_ship0 : &game::subweapon_ship2);
    }
};

TEST_F(PlayerSubAim, AimOffsetAndShotDirectionByShipAndStick) {
    constexpr uint8_t kLeft = 0x04, kRight = 0x08, kSub = 0x20;
    struct Row {
        const char* what;
        int ship_n;
        uint8_t held;
        int8_t aim;
        uint8_t shots;
        uint16_t move_b;
        int8_t want_aim;
        uint8_t want_direction;
    };
    // The ship-2 values fit table step x shots / 4 with shots held to 6. Two shots to the right
    // give 16 x 2 / 4 = 8; three with the right table from 10 give 10 - 8 x 3 / 4 = 4; nine count
    // as six, 16 x 6 / 4 = 24, and 20 + 24 is clamped to 24.
    const Row rows[] = {
        {"ship 0, right", 0, kRight, 0, 0, 0, 8, 8},
        {"ship 0, left from 5", 0, kLeft, 5, 0, 0, -3, 0xFD},
        {"ship 0, released from 20: 9 back", 0, 0, 20, 0, 0, 11, 11},
        {"ship 0, released from 5: to 0, then a random direction", 0, 0, 5, 0, 0, 0, 0x11},
        {"ship 0, released from -20", 0, 0, -20, 0, 0, -11, 0xF5},
        {"ship 0, released from -4", 0, 0, -4, 0, 0, 0, 0x11},
        {"ship 2, right, two shots fired", 2, kRight, 0, 2, 0, 8, 8 + 0x11},
        {"ship 2, right with button 2 from 0: the centre table", 2, kRight | kSub, 0, 2, 0, 8, 8 + 0x11},
        {"ship 2, button 2 aimed right: the right table", 2, kSub, 10, 3, 0, 4, 4 + 0x11},
        {"ship 2, button 2 left, aimed left: the left table", 2, kSub | kLeft, -5, 3, 0, -11,
         0x06 /* 0xF5 + 0x11, 8-bit */},
        {"ship 2, right, the step scales by six at most, clamped", 2, kRight, 20, 9, 0, 24, 24 + 0x11},
        {"ship 2, clamped below", 2, kSub | kLeft, 10, 8, 0, -24, 0xF9},
        {"ship 2, moved sideways: no random", 2, kRight, 0, 2, 0x0040, 8, 8},
    };
    for (const Row& row : rows) {
        fresh_machine();
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(burst_frame(row.ship_n, row.held, row.aim, row.shots, row.move_b));
        const uint32_t r = rec(0);
        const uint32_t s = game::ram_shots_b1;
        EXPECT_EQ(static_cast<int8_t>(ram8(r + ship::aim)), row.want_aim);
        EXPECT_EQ(ram16(s), 0x800C + 4 * row.ship_n);
        EXPECT_EQ(ram8(s + shot::direction), row.want_direction);
        // The speed and the shot's own number use the count after this shot is added. With two
        // fired before, the count becomes 3 and the speed 20 + 8 x 3 = 44.
        const uint8_t shots = static_cast<uint8_t>(row.shots + 1);
        EXPECT_EQ(ram8(r + ship::burst_shots), shots);
        EXPECT_EQ(ram8(s + shot::speed), static_cast<uint8_t>(20 + 8 * shots)) << "faster with each shot";
        EXPECT_EQ(ram8(s + shot::w38 + 1), shots);
        EXPECT_EQ(ram8(r + ship::burst_timer), 1) << "the next shot two frames on";
    }
}

}  // namespace
