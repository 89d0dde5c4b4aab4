// The twin-burst gunship on the enemy harness with the real library: the
// init's difficulty and hit-point rules, the twin bursts and their gate, the
// overlay cycle and flash, the turret and its aimed volleys read back from
// the bullet table, the colours, the kill and the eight sprites.
#include <vector>

#include "game/library/bullet_records.h"
#include "game/library/pool_records.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x31;
// Twelve words of work data that run up to kParts; they are copied to the task from offset 22 on.
constexpr uint32_t kWork = 0x019890;
constexpr uint32_t kParts = 0x0198A8;
constexpr uint32_t kTurretMuzzles = 0x017790;
constexpr uint32_t kBulletTemplates = 0x04C448;
constexpr uint32_t kBulletTemplate = 0x07F900;
constexpr uint32_t kStageId = 0x102566;
constexpr uint32_t kStageNumber = 0x1025A6;
constexpr uint32_t kStagePosition = 0x10257C;

// Field order matters, since bullets() fills it by position: the type word, the position long with
// axis A in the high word, then direction from record offset 27 and speed from offset 26.
struct Bullet {
    uint16_t type;
    uint32_t pos;
    uint8_t dir, speed;
};

// Tests prepare ROM and RAM, spawn with start(), then step frames and read the results from the
// work bytes, the bullet table and the staged sprites. Since the real library runs, a volley shows
// up as bullet records, so the bullet templates it reads must be in place before the first shot.
class TwinBurstGunship : public fixture::EnemyTest {
protected:
    // Set in the constructor because the test object is built before SetUp() runs, so the choice
    // is already made when EnemyTest::SetUp() prepares the machine.
    TwinBurstGunship() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x019804, 0, 0x0198CE);
        // The two bullet numbers in use: 0x1F for the twin guns and 0x07 for the aimed volleys.
        // Each table entry points to its own 16-byte template, for example 0x07 to 0x07F970. The
        // 0x8000 bit in the type word keeps a live record nonzero, which is how bullets() finds
        // it.
        for (uint32_t t : {0x07u, 0x1Fu}) {
            rom_long(kBulletTemplates + 4 * t, kBulletTemplate + 0x10 * t);
            rom_word(kBulletTemplate + 0x10 * t, static_cast<uint16_t>(0x8000 | t));
            rom_word(kBulletTemplate + 0x10 * t + 12, 0x0010);  // template speed
        }
        // Each entry differs in both words, so a wrong muzzle index would show in the bullet's
        // position. Entry 0 is 0x100 on axis A and nothing on axis B.
        for (uint32_t i = 0; i < 32; ++i) rom_long(kTurretMuzzles + 4 * i, 0x01000000u * (i + 1) + 0x20 * i);
        // Twin timer 0, pause 0x10, one volley left of two, overlay 0xA7E1,
        // flash 0xA800, turret 0 turning every frame, aimed timer 0 reload 5.
        work({0x0000, 0x0010, 0x0001, 0xA7E1, 0xA800, 0x0000, 0x0000, 0x0000, 0xA407, 0x0000, 0x0005, 0x0000});
        rom_parts(kParts, {{.attr = 0x2100, .code = 0x9040, .size = 0x0303, .hp = 0x100, .w28 = 0x0001}});
        placement(0x3000, 0x1E00, {0x45, 0});
    }
    void work(std::vector<uint16_t> w) { rom_words(kWork, w); }
    void start() {
        spawn(kType);
        ASSERT_TRUE(frame());
    }
    // The result is in table order, and tests that index it take the lowest records as the
    // earliest shots.
    std::vector<Bullet> bullets() const {
        std::vector<Bullet> out;
        for (uint32_t i = 0; i < game::bullet_records; ++i) {
            uint32_t r = game::ram_bullet_table + game::bullet_record_size * i;
            if (ram16(r) != 0) out.push_back({ram16(r), ram32(r + 2), ram8(r + 27), ram8(r + 26)});
        }
        return out;
    }
    // The mask keeps the bullet number and drops the flags above it, such as 0x8000 and the 0x0200
    // direction flag.
    std::vector<Bullet> bullets_of(uint16_t type) const {
        std::vector<Bullet> out;
        for (const Bullet& b : bullets())
            if ((b.type & 0x3F) == type) out.push_back(b);
        return out;
    }
};

// The first part shows that the subtractions are byte-wide and wrap: 0x10 - 126 = -110, stored as
// 0x92. The table then shows that 7 hit points come off only at stage number 0 with a position
// below 0xA0, and that stage id 4 gets 0x200 whatever the number or position, with volley bytes
// 0x0202.
TEST_F(TwinBurstGunship, InitTakesTheDifficultyAndTheStageHitPoints) {
    set8(0x102557, 63);
    set16(0x10255A, 0x000F);
    set16(0x10255C, 0x003E);
    start();
    EXPECT_EQ(ram8(task() + 25), static_cast<uint8_t>(0x10 - 126)) << "twice the difficulty, modulo 256";
    EXPECT_EQ(ram8(task() + 42), static_cast<uint8_t>(0 - 0x0F));
    EXPECT_EQ(ram8(task() + 43), static_cast<uint8_t>(5 - 0x1F)) << "half of the excess word";
    EXPECT_EQ(ram32(task() + 54), kParts + 28) << "behind the template";
    EXPECT_EQ(ram16(part(0) + 2), 0x3000);

    const struct {
        uint16_t stage_number, stage_id, position, hp, volleys;
    } cases[] = {
        {0, 1, 0x9F, 0x00F9, 0x0001}, {0, 1, 0xA0, 0x0100, 0x0001}, {1, 1, 0x10, 0x0100, 0x0001},
        {2, 4, 0x10, 0x0200, 0x0202}, {0, 4, 0x10, 0x0200, 0x0202},
    };
    for (const auto& c : cases) {
        fresh_machine();
        set16(kStageNumber, c.stage_number);
        set16(kStageId, c.stage_id);
        set16(kStagePosition, c.position);
        start();
        EXPECT_EQ(ram16(part(0) + 24), c.hp) << c.stage_number << "/" << c.stage_id << "/" << c.position;
        // The high byte is the volleys left in the running burst and the low byte the reload, so
        // 0x0202 means three volleys from the first burst on.
        EXPECT_EQ(ram16(task() + 26), c.volleys) << c.stage_id;
    }
}

TEST_F(TwinBurstGunship, TwinBurstsFireFromBothGunsAndPause) {
    start();
    std::vector<int> at;
    // A volley is detected by the growth of the table. Frame 0 ends the short first burst, 0 + 17
    // = 17 opens a full one, 22 closes it, and 22 + 17 = 39 opens the next.
    for (int f = 0; f < 40; ++f) {
        size_t before = bullets_of(0x1F).size();
        ASSERT_TRUE(frame());
        if (bullets_of(0x1F).size() > before) at.push_back(f);
    }
    // The first burst has the one volley left in the block; then a pause
    // of 0x10 + 1 frames, and bursts of two volleys five frames apart.
    EXPECT_EQ(at, (std::vector<int>{0, 17, 22, 39}));
    // The records are read up to 39 frames after the shot and must still hold the firing position,
    // so the check relies on the harness not moving bullets.
    auto b = bullets_of(0x1F);
    ASSERT_GE(b.size(), 2u);
    EXPECT_EQ(b[0].dir, 0x22);
    EXPECT_EQ(b[1].dir, 0x1E);
    EXPECT_EQ(b[0].pos, 0x2D4018C0u) << "axis A - 0x2C0, axis B - 0x540";
    EXPECT_EQ(b[1].pos, 0x2D402340u) << "axis B + 0x540";
    EXPECT_EQ(b[0].speed, 0x0E) << "template speed - 2";
    EXPECT_EQ(b[0].type & 0x0200, 0) << "64-step directions";
}

// This gate reads the stage number, while the gate for the aimed volleys reads the stage id. Three
// frames are enough because the twin timer starts at 0 and the first volley is due at once.
TEST_F(TwinBurstGunship, EarlyStagesFireTwinsOnlyWithDirectionBitSix) {
    const struct {
        uint16_t stage_number;
        uint8_t dir;
        bool twins;
    } cases[] = {{1, 0x05, false}, {1, 0x45, true}, {2, 0x05, true}, {0, 0x45, true}};
    for (const auto& c : cases) {
        fresh_machine();
        set16(kStageNumber, c.stage_number);
        placement(0x3000, 0x1E00, {c.dir, 0xFF});
        start();
        frames(3);
        EXPECT_EQ(!bullets_of(0x1F).empty(), c.twins) << c.stage_number << " dir " << int(c.dir);
    }
}

TEST_F(TwinBurstGunship, TwinVolleyOutsideTheBoxFiresNothingButCounts) {
    placement(0x1000, 0x1E00, {0x45, 0});  // below the firing box on axis A
    start();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(bullets_of(0x1F).empty());
    EXPECT_EQ(ram16(task() + 32), 0) << "no flash";
    EXPECT_EQ(ram8(task() + 26), 1) << "the volley still counts: the burst is over and reloaded";
    EXPECT_EQ(ram8(task() + 24), 0x10) << "the pause follows";
}

TEST_F(TwinBurstGunship, OverlayCyclesAndFlashesForTwoFramesAfterAVolley) {
    work({0x0000, 0x0010, 0x0001, 0xA7E1, 0xA800, 0x0000, 0x0000, 0x0000, 0xA407, 0x0000, 0x0005, 0x0000});
    start();
    std::vector<uint16_t> first, second, body;
    for (int f = 0; f < 8; ++f) {
        ASSERT_TRUE(frame());
        auto d4 = staged_d4();
        // Lights on parity frames, then the piece, the two overlays, the body, the turret.
        size_t o = d4.size() - 5;
        first.push_back(d4[o + 1].code);
        second.push_back(d4[o + 2].code);
        body.push_back(d4[o + 3].code);
    }
    // The overlay countdown reloads 1: a new code every second frame, paused
    // during the two flash frames.
    EXPECT_EQ(first, (std::vector<uint16_t>{0xA80A, 0xA800, 0xA7E1, 0xA7E7, 0xA7E7, 0xA7ED, 0xA7ED, 0xA7E1}));
    // Outside the flash the second overlay is the first plus 0x1E: 0xA7E1 gives 0xA7FF, and 0xA7E7
    // gives 0xA805. The first steps by 6 through three codes and wraps after 0xA7ED.
    EXPECT_EQ(second[2], 0xA7FF);
    EXPECT_EQ(second[3], 0xA805);
    EXPECT_EQ(second[5], 0xA80B);
    EXPECT_EQ(body[0], 0x907F) << "flash frame";
    EXPECT_EQ(body[1], 0x9040);
    EXPECT_EQ(body[2], 0x9040);
}

TEST_F(TwinBurstGunship, TurretTurnsAndFiresAimedVolleysFromItsMuzzle) {
    // The placement has direction bit six set, which would hold the aimed volleys at stage id 1;
    // stage id 2 lets them fire.
    set16(kStageId, 2);
    // The turret starts at 0x3F, already on the aim set below, and both the aimed timer and its
    // reload are 0, so the volley comes in the first update.
    work({0x0000, 0x0010, 0x0001, 0xA7E1, 0xA800, 0x0000, 0x003F, 0x0000, 0xA407, 0x0000, 0x0000, 0x0000});
    aim_at(0x3F);
    start();
    ASSERT_TRUE(frame());
    // Turret 0x3F: the muzzle index and code of direction 0.
    EXPECT_EQ(ram8(task() + 35), 0x3F);
    EXPECT_EQ(ram16(task() + 36), 0);
    EXPECT_EQ(ram16(task() + 38), 0xA407);
    auto b = bullets_of(0x07);
    ASSERT_EQ(b.size(), 3u);
    // Aimed bullets use 256 directions: 0x3F * 4 = 0xFC for the middle one, then 2 to either side.
    // The 0x0200 flag checked below marks this finer scale.
    EXPECT_EQ(b[0].dir, 0xFC);
    EXPECT_EQ(b[1].dir, 0xFE);
    EXPECT_EQ(b[2].dir, 0xFA);
    EXPECT_EQ(b[0].pos, (0x3000u + 0x0100u - 0x40u) << 16 | 0x1E00u) << "muzzle 0, 0x40 back on axis A";
    EXPECT_EQ(b[0].speed, 0x0C) << "template speed - 4";
    EXPECT_NE(b[0].type & 0x0200, 0);
    // From 0x3F to 0x04 is 5 steps up through the wrap and 59 down, so one step up gives 0x00.
    aim_at(0x04);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 35), 0x00) << "one step the short way";
}

TEST_F(TwinBurstGunship, AimedVolleysWaitOnEarlyStagesWhileDirectionBitSixIsSet) {
    const struct {
        uint16_t stage_id;
        uint8_t dir;
        bool aimed;
    } cases[] = {{1, 0x45, false}, {1, 0x05, true}, {2, 0x45, true}};
    // Stage number 2 keeps the twin guns' own gate open in every row, so only the stage id and the
    // direction vary.
    for (const auto& c : cases) {
        fresh_machine();
        set16(kStageId, c.stage_id);
        set16(kStageNumber, 2);
        placement(0x3000, 0x1E00, {c.dir, 0xFF});
        start();
        frames(2);
        EXPECT_EQ(!bullets_of(0x07).empty(), c.aimed) << c.stage_id << " dir " << int(c.dir);
    }
}

// The counter is not set again before the hits, so those frames count 0x12 and 0x13. Both give 2
// under & 0x0E, so the blink does not set the colour again and the changes come from the hits.
TEST_F(TwinBurstGunship, ColourBlinksWhenDamagedAndFlashesOnHits) {
    start();
    set16(game::ram_frame_counter, 0x0010);  // the next frame counts 0x11: & 0x0E = 0
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x21) << "full hit points: no blink";
    set16(part(0) + 24, 0x0067);
    set16(game::ram_frame_counter, 0x0010);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x1E);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D) << "0x1E becomes 0x3D";
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x21) << "a second hit turns it back";
}

TEST_F(TwinBurstGunship, KillScoresAndSpawnsAndTheWreckStands) {
    set16(kStageNumber, 2);
    placement(0x3000, 0x1E00, {0x05, 0xFF});
    start();
    // 0xFFF0 is -16 as a signed word, so the hit finds no hit points left.
    set16(part(0) + 24, 0xFFF0);
    hit();
    clear_calls();
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFFFF, 0x86u);
    ASSERT_EQ(calls_of(kSpawnPool).size(), 1u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d0, 0u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2 & 0xFFFF, 2u) << "as many as the stages cleared";
    size_t fragments = 0;
    // A fragment record is 32 bytes and in use when its first word is nonzero.
    for (uint32_t i = 0; i < game::fragment_records; ++i) fragments += ram16(game::ram_fragment_pool + 32 * i) != 0;
    EXPECT_EQ(fragments, 2u);
    EXPECT_NE(ram8(part(0) + 1) & 0x80, 0);
    EXPECT_EQ(ram8(part(0) + 26), 0) << "the wreck stays where it was destroyed";
    frames(5);
    EXPECT_FALSE(alive());
}

// On a parity frame the main list grows from five to seven with the lights, and the shadow in the
// other list makes eight.
TEST_F(TwinBurstGunship, EightSpritesAndTheShadowOnEveryOtherFrame) {
    aim_at(0x00);  // the turret stays at direction 0
    start();
    ASSERT_TRUE(frame());
    EXPECT_EQ(staged_d4().size(), 5u) << "no lights";
    EXPECT_TRUE(staged_d0().empty()) << "no shadow";
    ASSERT_TRUE(frame());  // a parity frame
    auto d4 = staged_d4();
    ASSERT_EQ(d4.size(), 7u);
    // The lights sit 0x200 ahead on axis A and 0x380 to either side of 0x1C00 on axis B. The two
    // overlays further down are likewise 0x600 to either side of 0x1A00.
    EXPECT_EQ(d4[0], (fixture::SpriteOut{0x3200, 0x1880, 0x1530, 0xA7DD, 0x0101}));
    EXPECT_EQ(d4[1], (fixture::SpriteOut{0x3200, 0x1F80, 0x1530, 0xA7DD, 0x0101}));
    EXPECT_EQ(d4[2], (fixture::SpriteOut{0x2C00, 0x1C00, 0x2100, 0xA81D, 0x0201}));
    EXPECT_EQ(d4[3].a, 0x2900);
    EXPECT_EQ(d4[3].b, 0x1400);
    EXPECT_EQ(d4[4].b, 0x2000);
    EXPECT_EQ(d4[6], (fixture::SpriteOut{0x2C00, 0x1A00, 0x2100, 0xA407, 0x0202}));
    auto d0 = staged_d0();
    ASSERT_EQ(d0.size(), 1u);
    EXPECT_EQ(d0[0], (fixture::SpriteOut{0x1400, 0x2000, 0x2230, 0x96A3, 0x0203}));
}

// Being outside the view deletes the gunship only once the word at task + 22 is set, so one placed
// off screen can still come in.
TEST_F(TwinBurstGunship, KeptOutsideUntilSeenThenDeletedOnLeaving) {
    placement(0x6400, 0x1E00, {0x45, 0});  // outside the view on axis A
    start();
    frames(2);
    EXPECT_TRUE(alive());
    EXPECT_EQ(ram16(task() + 22), 0);
    set16(part(0) + 2, 0x3000);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 22), 1);
    set16(part(0) + 2, 0x6400);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
}

TEST_F(TwinBurstGunship, StartsWhileALargeEnemyHoldsTheInhibitWord) {
    set16(0x10DC5E, 1);
    start();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(alive());
    // The same five sprites as an ordinary frame without parity, so the gunship is drawn in full
    // and not merely kept alive.
    EXPECT_EQ(staged_d4().size(), 5u);
}

}  // namespace
