// The layered fortress on the enemy harness with the real library: the
// init's placement, tables and stage rules, the arrival with its streaks and
// activation, the hits on the shared hit points and the two bars, the
// formation steps, the drawing with its shadows, the attacks read back from
// the bullet table, the time-out and the leave, and the destruction from the
// kill to the deletion.
#include <algorithm>
#include <vector>

#include "game/enemies/second_range/layered_fortress.routines.h"
#include "game/library/bullet_records.h"
#include "game/library/effect_records.h"
#include "game/library/palette_records.h"
#include "game/library/pool_records.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x32;
// Three longs indexed by the stage number. They end at 0x019FF8 + 12 = 0x01A004, where the fade
// descriptor passed to kFadeFill begins, so an index of 3 or more reads descriptor words as hit
// points.
constexpr uint32_t kHpTable = 0x019FF8;
// 32 bytes long, so it ends exactly where kParts begins (0x01A168 + 0x20 = 0x01A188). A longer
// work block would overwrite the part templates.
constexpr uint32_t kWork = 0x01A168;
constexpr uint32_t kParts = 0x01A188;
// Words spaced 8 bytes apart and reached by the direction itself: direction 0x10 reads the word at
// +0x10. The word's sign decides which plate group leads a step.
constexpr uint32_t kSelectors = 0x01A400;
constexpr uint32_t kPlateOffsets = 0x01A67E;
constexpr uint32_t kStreakFrames = 0x01B9FC;
constexpr uint32_t kVolleyMuzzles = 0x01B774;
constexpr uint32_t kEffectInit = 0x07F800;
constexpr uint32_t kBulletTemplates = 0x04C448;
constexpr uint32_t kBulletTemplate = 0x07F900;
constexpr uint32_t kSoundRequest = 0x065446, kSoundStop = 0x0656F0;
constexpr uint32_t kScoreKillPlain = 0x041F58;
constexpr uint32_t kFadeStart = 0x045A38, kFadeWhite = 0x045B0A, kFadeList = 0x045B74, kFadeFill = 0x045DAC;
// Holds 1 from the init on, and goes back to 0 when the stage position reaches 0xEC or when a
// destroyed fortress is deleted.
constexpr uint32_t kInhibit = 0x10DC5E;
constexpr uint32_t kRotateOn = 0x1022DE;
constexpr uint32_t kStageNumber = 0x1025A6;
// The tests drive the end of the encounter through this word: 0xDE is the time-out, 0xEC the
// release of kInhibit and 0xED the leave.
constexpr uint32_t kStagePosition = 0x10257C;
constexpr uint32_t kRandomBytes = 0x04FF2C;

// A decoded copy of one bullet record. The type field keeps the whole header word, including the
// 0x8000 in-use bit, not just the six type bits that bullets_of compares.
struct Bullet {
    uint16_t type;
    uint32_t pos;
    uint8_t dir, speed;
};

// A call of a library routine that runs for real: its address and D0-D2, A0.
struct Seen {
    // The registers are those at entry. They are stored before the real routine runs, because that
    // routine may change them.
    uint32_t routine, d0, d1, d2, a0;
};

// Builds a small synthetic ROM around the real fortress code: work block, part templates and
// lookup tables hold easily recognised numbers, so an expected value shows which table entry was
// read. Two logs exist side by side: the harness's calls for recorded routines and seen for
// routines that are watched but still run.
class LayeredFortress : public fixture::EnemyTest {
protected:
    LayeredFortress() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x019EC4, 21, 0x01A442);
        // Type 0x18 is the object the explosions spawn, the high word of the 0x00180001 seen in D3
        // by the bar-change test. Its init is reduced to marking the record in use and returning.
        rom_long(game::rom_object_type_table + 8 * 0x18, kEffectInit);
        stand_in(kEffectInit, [] {
            m68k_write16(m68k_regs.a[6], 0x8000);
            k68::rts();
        });
        // Just the three bullet types the fortress fires here: 0x05 from the gun, 0x0B from the
        // second bar's volley and 0x10 from the aimed bursts. The word at +12 gives the base speed
        // 0x10 that the expected speeds are offset from, such as 0x10 - 8 = 0x08 for the gun.
        for (uint32_t t : {0x05u, 0x0Bu, 0x10u}) {
            rom_long(kBulletTemplates + 4 * t, kBulletTemplate + 0x10 * t);
            rom_word(kBulletTemplate + 0x10 * t, static_cast<uint16_t>(0x8000 | t));
            rom_word(kBulletTemplate + 0x10 * t + 12, 0x0010);
        }
        stand_in_recorded(kSoundRequest);
        stand_in_recorded(kSoundStop);
        for (uint32_t r : {kFadeStart, kFadeWhite, kFadeList, kFadeFill, kScoreKillPlain}) {
            GameRoutine real = dispatch_table_find(r);
            stand_in_passing(r, [this, r, real] {
                seen.push_back({r, m68k_regs.d[0], m68k_regs.d[1], m68k_regs.d[2], m68k_regs.a[0]});
                real();
            });
        }
        for (uint32_t i = 0; i < 3; ++i) rom_long(kHpTable + 4 * i, 1000 * (i + 1));
        // Entry i moves axis A by 0x0100 * (i + 1) and axis B by 0x10 * (i + 1), so no two plates
        // share an offset and a swapped pair shows up in the init test.
        for (uint32_t i = 0; i < 14; ++i)
            rom_long(kPlateOffsets + 4 * i, (0x0100u * (i + 1)) << 16 | (0x10u * (i + 1)));
        // The frame value names its entry: byte index 0x2E is entry 0x17 and gives 0x7017, the
        // code the streak test expects.
        for (uint32_t i = 0; i < 24; ++i) rom_word(kStreakFrames + 2 * i, static_cast<uint16_t>(0x7000 + i));
        for (uint32_t i = 0; i < 12; ++i) rom_long(kVolleyMuzzles + 4 * i, 0x00400000u * i);
        // Direction 0x10 gets the negative selector 0xFFFF and the other seven get 1, so a test
        // can choose the leading plate group by its direction alone.
        for (uint32_t o = 0; o < 0x40; o += 8) rom_word(kSelectors + o, static_cast<uint16_t>(o == 0x10 ? 0xFFFF : 1));
        work(1, 1);
        parts(1);
        // The step list holds direction 0x10 and then 0xFF, after which 0x10 comes round again.
        // The formation test relies on this to see the same direction twice in a row.
        placement(0x3000, 0x1E00, {0x10, 0xFF});
    }
    // The task template: active flag and arrival cycles; the arm index 0x36.
    // Its last two bytes are the first part template's header word.
    void work(uint8_t active, uint8_t cycles) {
        // Template byte n ends up at task offset n + 22: byte 20 at +42, byte 28 at +50 and byte
        // 29 at +51.
        std::vector<uint8_t> w(32, 0);
        w[20] = 0x00;  // +42 arm index 0x36
        w[21] = 0x36;
        w[28] = active;  // +50
        w[29] = cycles;  // +51
        rom_bytes(kWork, w);
    }
    // The 22 part templates: plates with slots, the core with its bars, the
    // arm unit's arrival counters and part 21's attack parameters.
    void parts(uint16_t bars, uint8_t tick_reload = 4) {
        std::vector<fixture::PartSpec> p(22);
        for (int i = 0; i < 22; ++i) {
            p[i] = {.state = 0x8000,
                    .attr = 0x2100,
                    .code = static_cast<uint16_t>(0x8000 + i),
                    .size = 0x0202,
                    .box = {0, 0, 0, 0},
                    .hp = 0};
        }
        p[0].speed = 3;
        p[1].box[1] = tick_reload;  // +18 tick 0, +19 reload
        // 0x7FFF is the full value from which a frame's damage is measured. Parts 14, 15 and 16
        // all start there, so an untouched part contributes no loss.
        p[14].hp = 0x7FFF;
        // The number of bars still to come after the current one. With 1 the next depletion
        // changes the bar, with 0 it destroys the fortress.
        p[14].w28 = bars;
        p[15].hp = 0x7FFF;
        p[16].hp = 0x7FFF;
        p[16].w28 = 0x002E;
        p[21].box[0] = 0x0202;  // two pairs per burst
        p[21].box[1] = 0x0008;  // pair timer 0, pause 8
        p[21].hp = 0x0022;      // sweep index
        p[21].speed = 0;        // sweep timer
        p[21].dir = 0;          // gun side
        // One 28-byte long-form template after the other.
        uint32_t at = kParts;
        // The templates must lie back to back, 28 bytes apart, so that part k is found at kParts +
        // 28 * k.
        for (const auto& s : p) {
            rom_parts(at, {s});
            at += 28;
        }
    }
    // Spawns the object and runs one frame, in which the init does its work. The assertion returns
    // from this helper alone, so a failure here is reported but the calling test goes on.
    void start() {
        spawn(kType);
        ASSERT_TRUE(frame());
    }
    // An active fortress after its first frame.
    void start_active() {
        start();
        // The header byte the arrival test expects after the activation. The part templates hold
        // just 0x80 there, so parts 14 to 16 are made hittable by hand when the arrival is
        // skipped.
        for (uint32_t k : {14u, 15u, 16u}) set8(part(static_cast<int>(k)), 0xA0);
        // Drops what the init recorded, so that counts in the tests start with the first active
        // frame.
        clear_calls();
        seen.clear();
    }
    std::vector<Bullet> bullets_of(uint16_t type) const {
        std::vector<Bullet> out;
        for (uint32_t i = 0; i < game::bullet_records; ++i) {
            uint32_t r = game::ram_bullet_table + game::bullet_record_size * i;
            // A zero header word marks a free record, and the type sits in the low six bits:
            // 0x8005 matches type 0x05. Bullets come out in table order, which the tests use as
            // firing order when they index the result.
            if (ram16(r) != 0 && (ram16(r) & 0x3F) == type)
                out.push_back({ram16(r), ram32(r + 2), ram8(r + 27), ram8(r + 26)});
        }
        return out;
    }
    std::vector<uint32_t> sounds() const {
        std::vector<uint32_t> out;
        for (const auto& c : calls)
            if (c.routine == kSoundRequest) out.push_back(c.d0);
        return out;
    }
    // The 0x10... requests of the steps, without the attack sounds.
    std::vector<uint32_t> step_sounds() const {
        std::vector<uint32_t> out;
        // The top byte separates the groups: 0x1000041F is kept, while 0x20000421, the engine
        // sound, is dropped.
        for (uint32_t d0 : sounds())
            if ((d0 >> 24) == 0x10) out.push_back(d0);
        return out;
    }
    std::vector<uint32_t> fades_of(uint32_t routine) const {
        std::vector<uint32_t> out;
        for (const Seen& f : seen)
            if (f.routine == routine) out.push_back(f.a0);
        // A0 holds the descriptor, so the result tells which fade was started and, by its length,
        // how many times.
        return out;
    }
    std::vector<Seen> kills() const {
        std::vector<Seen> out;
        for (const Seen& f : seen)
            if (f.routine == kScoreKillPlain) out.push_back(f);
        return out;
    }
    size_t shadows() const {
        size_t n = 0;
        // Shadows are recognised purely by their attribute word 0x3B10, so another sprite drawn
        // with that word would be counted too.
        for (const auto& s : main_sprites()) n += s.attr == 0x3B10;
        return n;
    }
    // Separate from the harness's call log, so a test that wants to ignore earlier fades or kills
    // clears this as well as calling clear_calls.
    std::vector<Seen> seen;
};

TEST_F(LayeredFortress, InitPlacesThePlatesAroundTheCoreAndArmsTheEncounter) {
    set16(game::ram_pan_offset, 0x0100);
    set16(kStageNumber, 2);
    rom_byte(kRandomBytes + 1, 5);     // the first burst's random delay
    rom_byte(kRandomBytes + 2, 0x80);  // the second sweep table
    start();
    // The pan is taken off axis B in the low word: 0x1E00 - 0x0100 = 0x1D00. Part 7, first in the
    // list, therefore lands at 0x3100, 0x1D10.
    const uint32_t d1 = 0x30001E00u - 0x0100u;
    // The plates are not placed in part order: entry 0 of the offset table belongs to part 7,
    // entry 1 to part 13, and so on. Entry 13 is left for part 0.
    const int order[13] = {7, 13, 10, 12, 9, 11, 8, 3, 6, 2, 5, 1, 4};
    for (int i = 0; i < 13; ++i) {
        uint32_t off = (0x0100u * (i + 1)) << 16 | (0x10u * (i + 1));
        EXPECT_EQ(ram32(part(order[i]) + 2), d1 + off) << "part " << order[i];
    }
    // Part 0 gets the pan added back, so its axis B is the placement plus its offset, 0x1E00 +
    // 0xE0.
    EXPECT_EQ(ram32(part(0) + 2), d1 + ((0x0E00u << 16) | 0xE0u) + 0x0100u) << "part 0 with the pan";
    EXPECT_EQ(ram32(part(14) + 2), d1) << "the core";
    for (int k = 15; k < 22; ++k) EXPECT_EQ(ram32(part(k) + 2), 0x30001E00u) << "part " << k << " keeps the placement";
    EXPECT_EQ(ram32(task() + 36), 3000u) << "the third long of the table";
    // Stage 2 raises both burst counters from the template's 2 to 6.
    EXPECT_EQ(ram8(part(21) + 16), 6);
    EXPECT_EQ(ram8(part(21) + 17), 6);
    EXPECT_EQ(ram8(part(21) + 18), 5) << "random delay";
    // The pause is shortened by the stage without a floor: 8 - 16 becomes 0xF8, a pause of 248
    // instead of a shorter one.
    EXPECT_EQ(ram8(part(21) + 19), static_cast<uint8_t>(8 - 16)) << "wrapping byte";
    EXPECT_EQ(ram32(part(21) + 20), 0x01B750u);
    EXPECT_EQ(ram32(part(21) + 28), 0x01B750u);
    EXPECT_EQ(ram16(kInhibit), 1);
    EXPECT_EQ(ram16(kRotateOn), 1);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{0x1000051E}));
    EXPECT_EQ(fades_of(kFadeFill), (std::vector<uint32_t>{0x01A004}));
    EXPECT_EQ(ram8(part(14) + 27), 0) << "the template's direction until the first step";
}

TEST_F(LayeredFortress, HitPointsFromStageThreeOnAreReadPastTheTable) {
    // The last two rows take their values from the descriptor words below. Stage 3 reads 0x01A004
    // and finds 0x0000, 0x1234; stage 4 reads the next two words, 0x5678 and 0x9ABC.
    const struct {
        uint16_t stage;
        uint32_t hp;
    } cases[] = {{0, 1000}, {1, 2000}, {3, 0x00001234}, {4, 0x56789ABC}};
    for (const auto& c : cases) {
        fresh_machine();
        // The fade's descriptor is what the table runs into.
        rom_words(0x01A004, {0x0000, 0x1234, 0x5678, 0x9ABC});
        set16(kStageNumber, c.stage);
        start();
        EXPECT_EQ(ram32(task() + 36), c.hp) << c.stage;
    }
}

TEST_F(LayeredFortress, ArrivalRunsItsCyclesThenActivatesWithAWhiteFadeJustBefore) {
    // The active flag is 0, so the arrival runs first, with two cycles to go.
    work(0, 2);
    start();
    seen.clear();
    int white_at = -1, active_at = -1;
    for (int f = 0; f < 100 && active_at < 0; ++f) {
        clear_calls();
        // Hits are forced in on each frame to show that they are ignored during the arrival and
        // that their flags do not survive the activation.
        hit(14);
        ASSERT_TRUE(frame());
        if (!fades_of(kFadeWhite).empty() && white_at < 0) white_at = f;
        if (ram8(task() + 50)) active_at = f;
        if (active_at < 0) {
            EXPECT_EQ(shadows(), 0u) << "no shadows while arriving, frame " << f;
            EXPECT_TRUE(calls_of(kScoreHit).empty()) << "no hits while arriving";
            // The sum is 38 sprites: a streak that was skipped or drawn once would break it, as
            // would any drawing of shadows into this list.
            ASSERT_EQ(staged_d0().size(), 1u + 14u + 5u + 18u) << "core, plates, gun and arms, nine streaks twice";
        }
    }
    // A tick every third frame; the second pass's first tick activates.
    EXPECT_EQ(white_at, 69);
    EXPECT_EQ(active_at, 72);
    EXPECT_EQ(fades_of(kFadeWhite), (std::vector<uint32_t>{0x01A138}));
    EXPECT_EQ(sounds().back(), 0x10000522u);
    for (int k : {14, 15, 16}) EXPECT_EQ(ram8(part(k)), 0xA0) << k << ": hittable, old hit flags gone";
    for (int k = 0; k <= 16; ++k) EXPECT_EQ(ram8(part(k) + 10), 0x21) << k;
    EXPECT_EQ(ram16(kRotateOn), 0);
}

TEST_F(LayeredFortress, StreaksFollowTheCoreAndAreDrawnTwice) {
    work(0, 3);
    start();
    // Streak record 0 (part 17 +0): offsets, attribute, countdown 1.
    uint32_t r = part(17);
    set16(r + 6, 0x0100);
    set16(r + 8, 0x0040);
    set16(r + 10, 0x2200);
    set16(r + 14, 1);
    set16(game::ram_pan_step, 0x0010);
    ASSERT_TRUE(frame());
    uint32_t core = ram32(part(14) + 2);
    EXPECT_EQ(ram32(r + 2), core);
    auto d0 = staged_d0();
    // The core, the 14 plates, the gun, its right half, the arm unit, two arms; then the streaks.
    ASSERT_GE(d0.size(), 22u);
    // Axis B is the offset less this frame's pan step, 0x0040 - 0x0010 = 0x0030. Axis A still uses
    // 0x0100, although the record holds 0xDA00 afterwards, so the wrap comes after the position is
    // taken.
    uint16_t a = static_cast<uint16_t>((core >> 16) + 0x0100), b = static_cast<uint16_t>(core + 0x0030);
    EXPECT_EQ(d0[20], (fixture::SpriteOut{a, b, 0x2200, 0x7017, 0x0208})) << "the frame of index 0x2E";
    // The second drawing uses the same frame 0x2000 further on axis B, with its own attribute and
    // size.
    EXPECT_EQ(d0[21], (fixture::SpriteOut{a, static_cast<uint16_t>(b + 0x2000), 0x2100, 0x7017, 0x0206}));
    EXPECT_EQ(ram16(r + 6), 0xDA00) << "its countdown ran out: the offset wraps";
    EXPECT_EQ(ram16(r + 14), 0x2D);
}

TEST_F(LayeredFortress, HitsOnAnyCorePartTakeTheLargestDamageOnce) {
    // Damage is 0x7FFF minus what the part has left, as a 16-bit value, and the largest of the
    // three is used rather than the sum: 0x7FFF - 0x7FE0 = 0x1F wins over 0x0F. For 0xFFFF the
    // subtraction wraps to 0x8000.
    const struct {
        const char* what;
        uint8_t flags14, flags15, flags16;
        uint16_t hp14, hp15, hp16;
        uint32_t damage;
    } cases[] = {
        {"gun alone", 0, 0x10, 0, 0x7FFF, 0x7FF0, 0x7FFF, 0x0F},
        {"two parts, the larger", 0x10, 0x10, 0, 0x7FF0, 0x7FE0, 0x7FFF, 0x1F},
        {"no loss still flashes", 0x10, 0, 0, 0x7FFF, 0x7FFF, 0x7FFF, 0},
        {"0xFFFF counts as largest", 0x10, 0x10, 0x10, 0xFFFF, 0xFFFF, 0xFFFF, 0x8000},
    };
    for (const auto& c : cases) {
        fresh_machine();
        start_active();
        // Far above the largest damage in the table, 0x8000, so no row can empty the bar and start
        // a bar change.
        set32(task() + 36, 0x00100000);
        set16(part(14) + 24, c.hp14);
        set16(part(15) + 24, c.hp15);
        set16(part(16) + 24, c.hp16);
        hit(14, c.flags14);
        hit(15, c.flags15);
        hit(16, c.flags16);
        ASSERT_TRUE(frame()) << c.what;
        EXPECT_EQ(ram32(task() + 36), 0x00100000u - c.damage) << c.what;
        EXPECT_EQ(calls_of(kScoreHit).size(), 1u) << c.what;
        for (int k : {14, 15, 16}) {
            // The counters are refilled after each evaluation, otherwise the same loss would be
            // subtracted again next frame.
            EXPECT_EQ(ram16(part(k) + 24), 0x7FFF) << c.what;
            EXPECT_EQ(ram8(part(k)) & 0x1E, 0) << c.what;
            EXPECT_EQ(ram8(part(k) + 10), 0x3D) << c.what;
        }
    }
}

TEST_F(LayeredFortress, ColourAlternatesOnConsecutiveHitFrames) {
    start_active();
    std::vector<uint8_t> colours;
    // The flash toggles instead of staying on: a second hit frame in a row shows the normal 0x21,
    // the third 0x3D again, and a frame without a hit returns to 0x21.
    for (bool h : {true, true, true, false}) {
        if (h) hit(14);
        ASSERT_TRUE(frame());
        colours.push_back(ram8(part(14) + 10));
    }
    EXPECT_EQ(colours, (std::vector<uint8_t>{0x3D, 0x21, 0x3D, 0x21}));
}

TEST_F(LayeredFortress, BarChangeScoresExplodesAndTheSecondBarLoadsItsHitPoints) {
    start_active();
    set8(part(0) + 20, 1);  // the second bar's first volley one frame after the change
    // The hit flag is set on part 15 but the loss is on part 14. That loss, 0x7FFF - 0x7FF0 =
    // 0x0F, still empties the 5 points left, so a flag on one part is enough for another's loss to
    // count.
    set32(task() + 36, 5);
    set16(part(14) + 24, 0x7FF0);
    hit(15);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(14) + 28), 0) << "the last bar";
    ASSERT_EQ(kills().size(), 1u);
    EXPECT_EQ(kills()[0].d0 & 0xFFFF, 0x220u);
    EXPECT_EQ(kills()[0].d1 & 0xFF, 0x10u);
    EXPECT_EQ(ram16(part(14) + 12), 0x8E99);
    EXPECT_EQ(ram16(part(1) + 16), 0x3C - 1) << "60 frames of explosions, one ticked";
    EXPECT_EQ(calls_of(kEffectSpawn).size() >= 3u, true);
    auto fx = calls_of(kEffectSpawn);
    EXPECT_EQ(fx[0].block_long(4), 0x02000000u);
    EXPECT_EQ(fx[1].block_long(4), 0x08000600u);
    EXPECT_EQ(fx[2].block_long(26), 0x80650000u);
    EXPECT_EQ(fx[0].d3, 0x00180001u);
    auto s = sounds();
    EXPECT_NE(std::find(s.begin(), s.end(), 0x20000421u), s.end());
    EXPECT_EQ(ram8(part(14) + 10), 0x21);
    // The second bar: its first volley loads 0x1400 hit points; until then
    // hits only flash and score.
    EXPECT_EQ(ram32(task() + 36), 0x7FFFFFFFu);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(task() + 36), 0x1400u);
    EXPECT_EQ(bullets_of(0x0B).size(), 12u);
    // The counter passes through 0, so a reload of 10 gives 11 frames between volleys.
    EXPECT_EQ(ram8(part(0) + 20), 10) << "one volley every 11 frames";
}

TEST_F(LayeredFortress, SecondBarVolleyIntervalFollowsTheStageNumber) {
    const struct {
        uint16_t stage;
        int every;
        uint32_t hp;
    } cases[] = {{0, 11, 0x1400}, {5, 1, 0x2800}, {6, 255, 0x2C00}};
    for (const auto& c : cases) {
        fresh_machine();
        set16(kStageNumber, c.stage);
        parts(0);
        start_active();
        std::vector<int> at;
        // Three volleys at the longest interval span 2 * 255 = 510 frames, so the limit of 520
        // leaves a few spare frames and still ends the loop if volleys stop.
        for (int f = 0; f < 520 && at.size() < 3; ++f) {
            size_t before = bullets_of(0x0B).size();
            ASSERT_TRUE(frame());
            if (bullets_of(0x0B).size() > before) at.push_back(f);
            // Keep the table from filling: every bullet read, then freed.
            for (uint32_t i = 0; i < game::bullet_records; ++i) set16(game::ram_bullet_table + 64 * i, 0);
            if (at.size() == 1 && f == at[0]) {
                EXPECT_EQ(ram32(task() + 36), c.hp) << c.stage;
            }
        }
        ASSERT_EQ(at.size(), 3u) << c.stage;
        EXPECT_EQ(at[1] - at[0], c.every) << c.stage;
        EXPECT_EQ(at[2] - at[1], c.every) << c.stage;
    }
}

TEST_F(LayeredFortress, FormationStepTakesFourteenFramesAndSwapsTheLeadOnARepeat) {
    start_active();
    ASSERT_TRUE(frame());
    // A step is two halves of seven frames with a countdown each, at +26 and +27. The counter is
    // loaded and ticked in the same frame, so it reads 6 after the first.
    EXPECT_EQ(ram8(task() + 26), 6) << "the new step's frame is the first of the first half";
    EXPECT_EQ(step_sounds(), (std::vector<uint32_t>{0x1000041F}));
    for (int k = 0; k <= 14; ++k) EXPECT_EQ(ram8(part(k) + 27), 0x10) << k;
    EXPECT_EQ(ram16(task() + 32), 0xFFFF) << "the selector of octant 0x10";
    clear_calls();
    frames(6);
    EXPECT_EQ(ram8(task() + 26), 0);
    // The second countdown is loaded in the frame in which the first reaches 0, but does not tick
    // until the next one. That gives 7 + 7 = 14 frames with no gap.
    EXPECT_EQ(ram8(task() + 27), 7);
    EXPECT_EQ(step_sounds(), (std::vector<uint32_t>{0x10000420}));
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_NE(ram8(part(0) + 1) & 1, 0) << "the second half's latch";
    EXPECT_EQ(step_sounds(), (std::vector<uint32_t>{0x1000041F}));
    frames(6);
    EXPECT_EQ(ram8(task() + 27), 0);
    EXPECT_EQ(ram16(task() + 28), 1) << "regroup pending";
    EXPECT_EQ(ram8(part(0) + 1) & 1, 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 26), 6) << "the next step after 14 frames";
    // Repeating a direction flips the sign, 0xFFFF to 0x0001, so the plate group that followed in
    // the last step leads in this one.
    EXPECT_EQ(ram16(task() + 32), 0x0001) << "the same direction again: the selector negated";
}

TEST_F(LayeredFortress, FrozenStepsHoldTheirCounters) {
    start_active();
    // One frame gets a step going first; a freeze before it would leave no running counter to
    // check.
    ASSERT_TRUE(frame());
    set16(game::ram_freeze, 1);
    uint32_t core = ram32(part(14) + 2);
    frames(5);
    EXPECT_EQ(ram8(task() + 26), 6);
    EXPECT_EQ(ram32(part(14) + 2), core) << "nothing moves";
}

TEST_F(LayeredFortress, StopCodeHoldsOrRegroupsThePlatesIntoTheirSlots) {
    placement(0x3000, 0x1E00, {0x45, 0});
    start_active();
    // Plate 5 far from its slot (slot offset 0 from the core), regroup pending.
    set16(task() + 28, 1);
    set16(part(5) + 2, static_cast<uint16_t>(ram16(part(14) + 2) + 0x0400));
    set16(part(5) + 4, ram16(part(14) + 4));
    // The listed plates are put on their slots so that plate 5 alone keeps the regroup pending.
    // Parts 0, 4, 8 and 11 stay where the init put them, and the regroup still finishes, so they
    // do not count towards it.
    for (int k : {1, 2, 3, 6, 7, 9, 10, 12, 13}) set32(part(k) + 2, ram32(part(14) + 2));
    uint16_t a = ram16(part(5) + 2);
    aim_at(0x20);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 31), 0x45);
    EXPECT_NE(ram16(part(5) + 2), a) << "plate 5 glides home";
    EXPECT_EQ(ram16(task() + 28), 1);
    for (int k : {1, 2, 3, 5, 6, 7, 9, 10, 12, 13}) set32(part(k) + 2, ram32(part(14) + 2));
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 28), 0) << "every plate home";
    uint32_t core = ram32(part(14) + 2);
    ASSERT_TRUE(frame());
    // During the regroup the stop code was seen at +31; once the plates are home it is found at
    // +30 and the core no longer moves.
    EXPECT_EQ(ram8(task() + 30), 0x45) << "hold";
    EXPECT_EQ(ram32(part(14) + 2), core) << "the core stands";
}

TEST_F(LayeredFortress, ActiveDrawingHasShadowsAndTheStagedOrder) {
    start_active();
    ASSERT_TRUE(frame());
    // Seven core shadows and ten plate shadows.
    EXPECT_EQ(shadows(), 17u);
    auto d0 = staged_d0();
    ASSERT_GE(d0.size(), 15u);
    EXPECT_EQ(d0[0].code, 0x800E) << "the core first";
    // The staging order is not the part order: parts 3 and 7 are held back until after the other
    // twelve plates.
    const uint16_t order[14] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 3, 7};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(d0[1 + i].code, 0x8000 + order[i]) << i;
    EXPECT_EQ(d0[15].code, 0x800F) << "the gun";
    EXPECT_EQ(d0[16].code, 0x8DBB) << "its right half";
    EXPECT_EQ(d0[17].code, 0x8010) << "the arm unit";
    EXPECT_EQ(d0[18].code, 0x8DC7);
    EXPECT_EQ(d0[19].code, 0x8DCD);
}

TEST_F(LayeredFortress, GunSweepAlternatesSidesWithRecoil) {
    start_active();
    ASSERT_TRUE(frame());
    auto b = bullets_of(0x05);
    ASSERT_EQ(b.size(), 3u) << "stage 0: three a volley";
    EXPECT_EQ(b[0].speed, 0x08) << "template speed - 8";
    EXPECT_EQ(b[1].speed, 0x09);
    EXPECT_EQ(b[2].speed, 0x0A) << "index above 0xF: +1 each";
    // The recoil shows as an offset of 0x80 on axis A at the moment of firing. The stored value
    // has already dropped to 0x40 by the end of the frame, so the gun is back after two frames.
    EXPECT_EQ(staged_d0()[15].a, static_cast<uint16_t>(ram16(part(14) + 2) + 0x80)) << "the left gun recoils";
    EXPECT_EQ(ram16(part(0) + 16), 0x0040) << "and comes back 0x40 a frame";
    frames(3);
    EXPECT_EQ(bullets_of(0x05).size(), 6u);
    // Reading 0x40 here, the value left after a firing frame, shows that the right gun fired on
    // the last of these three frames.
    EXPECT_EQ(ram16(part(0) + 18), 0x0040) << "then the right gun";
    // Two volleys have taken the sweep index from the template's 0x22 to 0x20.
    EXPECT_EQ(ram16(part(21) + 24), 0x20);
}

TEST_F(LayeredFortress, AimedBurstsOpenWithFansThenPairs) {
    aim_at(0x40);
    start_active();
    ASSERT_TRUE(frame());
    auto b = bullets_of(0x10);
    // Stage 0: two fans of one direction, three speeds each, then a pair.
    ASSERT_EQ(b.size(), 8u);
    EXPECT_EQ(b[0].dir, 0x44);
    EXPECT_EQ(b[3].dir, 0x3C);
    EXPECT_EQ(b[0].speed, 0x0D);
    EXPECT_EQ(b[1].speed, 0x10);
    EXPECT_EQ(b[2].speed, 0x13);
    EXPECT_EQ(b[6].speed, static_cast<uint8_t>(0x10 - 9)) << "the pair at -9";
    // Set while a burst is in progress and cleared after its last pair. The pairs speed up by one
    // as the burst goes on, from -9 to -8.
    EXPECT_EQ(ram8(task() + 53), 1);
    frames(3);
    auto after = bullets_of(0x10);
    EXPECT_EQ(after.size(), 10u) << "the second pair three frames later";
    EXPECT_EQ(after[9].speed, static_cast<uint8_t>(0x10 - 8));
    EXPECT_EQ(ram8(task() + 3), 0);
    frames(3);
    // Stage 0 keeps the template's count of 2, and the count runs through 0, which makes three
    // pairs.
    EXPECT_EQ(bullets_of(0x10).size(), 12u) << "three pairs a burst";
    EXPECT_EQ(ram8(task() + 3), 1) << "the next burst aims at the other player";
    EXPECT_EQ(ram8(part(21) + 18), 8) << "the pause";
    EXPECT_EQ(ram8(task() + 53), 0);
}

TEST_F(LayeredFortress, NoPlayerSkipsThePairsButTheBurstStillCounts) {
    no_player();
    start_active();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(bullets_of(0x10).empty());
    // The pair counter has gone from 2 to 1 although nothing was fired, so a missing player does
    // not stall the burst.
    EXPECT_EQ(ram8(part(21) + 16), 1);
}

TEST_F(LayeredFortress, TimeOutStopsAttacksAndDamageAndReleasesAndLeaves) {
    start_active();
    set16(kStagePosition, 0xDE);
    hit(14);
    set16(part(14) + 24, 0x7000);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(bullets_of(0x05).empty());
    ASSERT_TRUE(frame());
    hit(14);
    set16(part(14) + 24, 0x7000);
    ASSERT_TRUE(frame());
    // The hit would have cost 0x7FFF - 0x7000 = 0x0FFF, so an unchanged value shows that the
    // damage was dropped.
    EXPECT_EQ(ram32(task() + 36), 0x7FFFFFFFu) << "unhurtable once timed out";
    EXPECT_EQ(ram16(kInhibit), 1);
    // The release comes one position before the leave, so there is a stretch in which kInhibit is
    // already 0 while the fortress still exists.
    set16(kStagePosition, 0xEC);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(kInhibit), 0) << "released from 0xEC on";
    EXPECT_TRUE(alive());
    seen.clear();
    set16(kStagePosition, 0xED);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive()) << "leaves at 0xED";
    EXPECT_EQ(fades_of(kFadeList), (std::vector<uint32_t>{0x01A11E}));
}

TEST_F(LayeredFortress, TimeOutOnTheLastBarStopsTheEngineSoundOnce) {
    parts(0);
    start_active();
    set16(kStagePosition, 0xDE);
    // Several frames past the time-out, to catch a stop request repeated per frame. The code is
    // that of the sound requested at the change to the last bar.
    frames(3);
    auto stops = calls_of(kSoundStop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].d0, 0x20000421u);
}

TEST_F(LayeredFortress, ArrivingFortressDoesNotLeaveByThePosition) {
    // Five cycles keep the fortress in its arrival, where position 0xED does not delete it.
    work(0, 5);
    start();
    set16(kStagePosition, 0xED);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(alive());
}

TEST_F(LayeredFortress, DestructionRunsFromTheKillToTheDeletion) {
    parts(0);
    start_active();
    set32(task() + 36, 1);
    // A loss of 0x7FFF - 0x7F00 = 0xFF against 1 hit point on the last bar, so this single hit
    // kills.
    set16(part(14) + 24, 0x7F00);
    hit(14);
    seen.clear();
    set16(game::ram_fade_ctl, 0);
    set32(game::ram_score_acc, 0);
    ASSERT_TRUE(frame());
    ASSERT_EQ(kills().size(), 1u);
    EXPECT_EQ(kills()[0].d0, 0x680u) << "the whole long, not the sound code's high word";
    EXPECT_EQ(ram32(game::ram_score_acc), 0x681u) << "the hit's point and the kill's 680, in BCD";
    EXPECT_EQ(calls_of(kSoundStop)[0].d0, 0x20000421u);
    for (int k : {14, 15, 16}) EXPECT_EQ(ram16(part(k)), 0x8080) << k;
    EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0x80);
    EXPECT_EQ(ram16(part(2) + 20), 0x10) << "the killing frame's hit flags";
    EXPECT_EQ(fades_of(kFadeStart), (std::vector<uint32_t>{0x01A148}));
    // 0xB4 is 180 frames of explosions, and the killing frame already counts as the first tick.
    EXPECT_EQ(ram16(part(1) + 16), 0xB4 - 1);
    // 180 frames of explosions on the shaking hulk.
    int frames_to_break = 0;
    while (ram16(part(1) + 20) == 0 && frames_to_break < 300) {
        clear_calls();
        ASSERT_TRUE(frame());
        ++frames_to_break;
    }
    // 0xB3 = 179 frames run the counter down to 0 and one more performs the break-apart. The calls
    // are cleared before each frame, so the spawn count below covers that last frame alone.
    EXPECT_EQ(frames_to_break, 0xB3 + 1) << "the break-apart once the phase has run out";
    EXPECT_EQ(calls_of(kEffectSpawn).size(), 14u + 5u);
    EXPECT_EQ(sounds().back(), 0x30000615u);
    clear_calls();
    // The wait after the break-apart is 0x14 = 20 frames: 19 stay quiet and the 20th brings the
    // final explosion.
    frames(19);
    EXPECT_TRUE(calls_of(kExplosionSpawn).empty());
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kExplosionSpawn).size(), 20u) << "the final explosion";
    auto pools = calls_of(kSpawnPool);
    ASSERT_EQ(pools.size(), 6u);
    for (const auto& p : pools) {
        EXPECT_EQ(p.d0, 0u);
        EXPECT_EQ(p.d1 & 0xFFFF, 0x10u);
        EXPECT_EQ(p.d2, 2u);
    }
    EXPECT_EQ(ram16(0x10005E), 0x20);
    EXPECT_EQ(ram16(0x100062), 0x20);
    EXPECT_EQ(ram16(part(1) + 22), 0x40);
    // The last wait is 0x40 = 64 frames. After 63 the task is still there, and the 64th releases
    // kInhibit, starts the closing fade and deletes it.
    frames(63);
    EXPECT_TRUE(alive());
    seen.clear();
    set16(game::ram_fade_ctl, 0);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    EXPECT_EQ(ram16(kInhibit), 0);
    EXPECT_EQ(fades_of(kFadeList), (std::vector<uint32_t>{0x01A11E}));
}

TEST_F(LayeredFortress, JitterTestSkipsAPartThatWrapsOnAxisA) {
    const struct {
        uint16_t a;
        bool drawn;
    } cases[] = {{0xF000, false}, {0xF7FF, false}, {0xF800, true}, {0x3000, true}};
    // The two middle values sit on either side of the limit: 0xF7FF is skipped, 0xF800 is drawn.
    // Carry clear means draw.
    for (const auto& c : cases) {
        fresh_machine();
        uint32_t p = game::ram_part_pool_a;
        set16(p + 2, c.a);
        set16(p + 4, 0x1000);
        m68k_regs.a[6] = p;
        m68k_regs.d[0] = 0x12345678;
        ASSERT_TRUE(run_routine(&game::enemy_019EC4_jitter_test));
        EXPECT_EQ(m68k_regs.c == 0, c.drawn) << std::hex << c.a;
        // D6 must come back with the unshaken axis A, because the jitter is temporary and the
        // part's position has to be restored after drawing.
        EXPECT_EQ(m68k_regs.d[6] & 0xFFFF, c.a) << "the saved position";
    }
}

TEST_F(LayeredFortress, WrapTestSkipsAxisAInTheWrapBandAndKeepsD0Otherwise) {
    const struct {
        uint16_t a;
        bool skipped;
    } cases[] = {{0xEFFF, false}, {0xF000, true}, {0xF7FF, true}, {0xF800, false}, {0x3000, false}};
    for (const auto& c : cases) {
        fresh_machine();
        uint32_t p = game::ram_part_pool_a;
        set16(p + 2, c.a);
        m68k_regs.a[6] = p;
        m68k_regs.d[0] = 0x12345678;
        ASSERT_TRUE(run_routine(&game::enemy_019EC4_wrap_test));
        EXPECT_EQ(m68k_regs.c != 0, c.skipped) << std::hex << c.a;
        // D0 is overwritten with 0xFFFF just when the part is skipped; a caller can rely on its
        // own D0 surviving in the other case.
        EXPECT_EQ(m68k_regs.d[0], c.skipped ? 0x0000FFFFu : 0x12345678u) << std::hex << c.a;
    }
}

// The leave test runs only in an explosion tick: a destroyed fortress
// leaves at 0xED during its explosion phase, not in its later waits.
TEST_F(LayeredFortress, DestroyedFortressLeavesAtTheStagePositionOnlyInItsExplosionPhase) {
    for (bool phase : {true, false}) {
        fresh_machine();
        parts(0);
        start_active();
        set32(task() + 36, 1);
        set16(part(14) + 24, 0x7F00);
        hit(14);
        ASSERT_TRUE(frame());
        if (!phase) {
            // Zeroing the explosion counter jumps straight to the break-apart in the next frame,
            // instead of running the 180 frames. The 0x14 checked below confirms that the later
            // wait has begun.
            set16(part(1) + 16, 0);
            ASSERT_TRUE(frame());  // the break-apart
            ASSERT_EQ(ram16(part(1) + 20), 0x14);
        }
        set16(kStagePosition, 0xED);
        ASSERT_TRUE(frame());
        EXPECT_EQ(alive(), !phase) << (phase ? "explosion phase" : "after the break-apart");
    }
}

// The arm pair: a new position from the two tables every (bars + 1)
// frames, index 0x36 down to 0 and round again; the arms drawn at the arm
// unit with the gun's attribute word.
TEST_F(LayeredFortress, ArmsStepThroughTheirTableAtTheBarsRate) {
    // The index is a byte offset into the word table, so 0x36 is the last of the 28 entries (0x36
    // / 2 = 0x1B). The long table is 28 * 4 = 0x70 bytes and ends where the word table starts.
    for (uint32_t i = 0; i < 28; ++i) {
        rom_word(0x01BAC4 + 2 * i, static_cast<uint16_t>(0x0100 + i));
        rom_long(0x01BA54 + 4 * i, (0x0010u * i) << 16 | (0x0200u + i));
    }
    start_active();
    set8(part(15) + 11, 0x04);  // the gun's attribute low byte; the colour byte is rewritten every frame
    std::vector<uint16_t> offsets;
    for (int f = 0; f < 4; ++f) {
        ASSERT_TRUE(frame());
        offsets.push_back(ram16(part(16) + 6));
    }
    // Bars 1: every second frame; the first step at once (timer 0).
    EXPECT_EQ(offsets, (std::vector<uint16_t>{0x0100 + 0x1B, 0x0100 + 0x1B, 0x0100 + 0x1A, 0x0100 + 0x1A}));
    // Two steps from 0x36 leave 0x32, because the index is lowered after use; the values in place
    // are still those of 0x34, entry 0x1A.
    EXPECT_EQ(ram16(task() + 42), 0x32);
    EXPECT_EQ(ram16(task() + 44), 0x0010 * 0x1A);
    EXPECT_EQ(ram16(task() + 46), 0x0200 + 0x1A);
    auto d0 = staged_d0();
    uint16_t a = static_cast<uint16_t>(ram16(part(16) + 2) + 0x0010 * 0x1A);
    // The arms are mirrored about the arm unit on axis B: the left one subtracts the spread 0x021A
    // and the right one adds it, hence twice the spread between them.
    uint16_t b = static_cast<uint16_t>(ram16(part(16) + 4) - (0x0200 + 0x1A) - 0x400 + ram16(task() + 48));
    EXPECT_EQ(d0[18], (fixture::SpriteOut{a, b, 0x2104, 0x8DC7, 0x0302})) << "left arm";
    EXPECT_EQ(d0[19], (fixture::SpriteOut{a, static_cast<uint16_t>(b + 2 * (0x0200 + 0x1A)), 0x2104, 0x8DCD, 0x0302}))
        << "right arm";
}

TEST_F(LayeredFortress, ArmIndexWrapsFromZeroTo0x36) {
    parts(0);  // the last bar: every frame
    start_active();
    // Index 0 is still used for this frame's position; the wrap to 0x36 applies to the next step.
    set16(task() + 42, 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 42), 0x36);
}

TEST_F(LayeredFortress, ShakingHulkDrawsItsPartsBackInPlace) {
    parts(0);
    start_active();
    set32(task() + 36, 1);
    hit(14);
    set16(part(14) + 24, 0x7F00);
    ASSERT_TRUE(frame());
    // Finish the running half-step, then the shaking drawing.
    while (ram8(task() + 26) || ram8(task() + 27)) ASSERT_TRUE(frame());
    std::vector<uint32_t> before;
    for (int k = 0; k < 17; ++k) before.push_back(ram32(part(k) + 2));
    ASSERT_TRUE(frame());
    auto d0 = staged_d0();
    // The core, 14 plates, the gun and its right half, the arm unit and the arms.
    EXPECT_EQ(d0.size(), 20u);
    EXPECT_TRUE(bullets_of(0x05).empty() && bullets_of(0x10).empty()) << "no attacks";
    // The shake is applied for drawing and then taken back, so the stored positions must match the
    // frame before. If they did not, the hulk would drift a little with each frame.
    for (int k = 1; k < 17; ++k) {
        if (k == 4 || k == 8 || k == 11 || k == 14) continue;
        EXPECT_EQ(ram32(part(k) + 2), before[static_cast<size_t>(k)]) << "part " << k << " back in place";
    }
}

// The selector's sign picks the leading group: formation X moves part 1 at
// speed 0x30 and part 5 at 0x08, formation Y the other way round; part 0
// and part 4 stand or run at their own speed as their rows say.
TEST_F(LayeredFortress, SelectorSignPicksWhichPlateGroupLeads) {
    const struct {
        uint8_t dir;
        uint16_t part1, part5, part0;
    } cases[] = {{0x08, 0x300, 0x080, 0x030}, {0x10, 0x080, 0x300, 0x000}};
    for (const auto& c : cases) {
        fresh_machine();
        placement(0x3000, 0x1E00, {c.dir, 0xFF});
        start_active();
        std::vector<uint16_t> before;
        for (int k = 0; k < 15; ++k) before.push_back(ram16(part(k) + 2));
        ASSERT_TRUE(frame());
        // The difference is cut to 16 bits so that it stays correct if a position wraps past
        // 0xFFFF.
        auto moved = [&](int k) { return static_cast<uint16_t>(ram16(part(k) + 2) - before[static_cast<size_t>(k)]); };
        EXPECT_EQ(moved(1), c.part1) << int(c.dir);
        EXPECT_EQ(moved(5), c.part5) << int(c.dir);
        EXPECT_EQ(moved(0), c.part0) << int(c.dir) << ": part 0 at its own speed 3 in formation X";
        EXPECT_EQ(moved(14), 0x1C0) << "the core at 0x1C";
    }
}

}  // namespace
