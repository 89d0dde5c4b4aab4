// The two gun turrets (0x01FA74 and 0x01FFAC) on the enemy harness with the
// real library: where each init places it and its soft start, the body
// and gun sprites, the gun's aim and its shot, the two destructions, the
// view test, and the second type's arming by the encounter.
#include <vector>

#include "game/library/aiming.routines.h"
#include "game/library/records.h"
#include "tests/game/enemies/third_range/segmented_rom.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

// Both turret types are started by start(), which plays the creator by writing the script pointer
// and position into the task before the init frame. The init takes its tuning from the work words
// and the part template, and later frames aim the gun, count the fire timer, draw the body and gun
// and handle hits. The cases set one part or task field, run a frame and look at the sprites or
// recorded library calls. ROM changes must precede start(), because the init copies those values
// into RAM.
constexpr uint8_t kCreated = 0x7F;  // the first type, placed by its creator
constexpr uint8_t kPlaced = 0x21;   // the first type from the stage tables
constexpr uint8_t kSecond = 0x22;   // the second type
constexpr uint32_t kWork = 0x01FB2E, kParts = 0x01FB40;
constexpr uint32_t kScript = 0x07B000;
constexpr uint32_t kDebrisInit = 0x07F210;
constexpr uint32_t kRetreat = 0x10DC4C;

class GunTurrets : public EnemyTest {
protected:
    GunTurrets() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kCreated, 0x01FA74, 0, 0x01FB5C);
        place_type(kPlaced, 0x01FA74, 0, 0x01FB5C);
        place_type(kSecond, 0x01FFAC, 0, 0x020046);
        part_template(0);
        // Withheld reload 4; the gun turns every frame; armable; gun frame
        // 0x8A04; a second life of 0x10.
        rom_words(kWork, {0x0004, 0x0000, 0, 0, 0, 0x0000, 0x8000, 0x8A04, 0x0010});
        rom_bytes(kScript, {0x40, 0});  // stands still
        rom_long(game::rom_object_type_table + 8u * 0x18, kDebrisInit);
        // The debris gets a minimal init that just marks its record as in use, so the effect
        // spawned by the first destruction has something to run.
        stand_in(kDebrisInit, [] {
            m68k_write16(m68k_regs.a[6], 0x8000);
            k68::rts();
        });
        segmented_rom::write_angle_tables(m);
        // Both stage words are non-zero by default, because a zero in the one a type looks at
        // gives it the soft start.
        set16(game::ram_stage_id, 1);
        set16(game::ram_stage_number, 1);
    }
    void part_template(uint8_t staged) {
        PartSpec s;
        s.code = 0x8A24, s.hp = 0x20, s.attr = 0x2000;
        s.w28 = 0x0806;  // fire timer 8, reload 6
        s.w30 = staged;
        rom_parts(kParts, {s});
    }
    // A turret of `type`; created ones start at (0x3000, 0x1E00) with the script.
    void start(uint8_t type, uint8_t gun = 0x10) {
        spawn(type);
        // The init consumes these fields, so they are written after the spawn and before the first
        // frame.
        set32(task() + 18, kScript);
        set32(task() + 22, 0x30001E00);
        set8(task() + 43, gun);  // no init writes it: it is what the task slot held
        ASSERT_TRUE(frame());
    }
};

TEST_F(GunTurrets, InitsPlaceEachTypeAndGiveTheStageItsSoftStart) {
    struct Case {
        uint8_t type;
        uint16_t stage_id, stage_number;
        uint16_t hp;
        uint8_t timer, staged, attr_low;
    };
    // The first type takes its soft start from stage id 0 and the second from stage number 0.
    // Either way hit points halve from 0x20 to 0x10 and the fire timer becomes 0x78 instead of 8.
    // The second type also sets the staged byte itself, although the template holds 0.
    for (const Case& c : {Case{kCreated, 1, 1, 0x20, 8, 0, 0x00}, Case{kCreated, 0, 1, 0x10, 0x78, 0, 0x00},
                          Case{kSecond, 0, 1, 0x20, 8, 1, 0x20}, Case{kSecond, 1, 0, 0x10, 0x78, 1, 0x20}}) {
        fresh_machine();
        set16(game::ram_stage_id, c.stage_id);
        set16(game::ram_stage_number, c.stage_number);
        set16(game::ram_pan_offset, 0x0100);
        start(c.type);
        // The pan offset is added to axis B: 0x1E00 + 0x0100 = 0x1F00.
        EXPECT_EQ(ram32(part(0) + 2), 0x30001F00u) << "the creator's position on the ground";
        EXPECT_EQ(ram16(part(0) + 24), c.hp) << int(c.type) << " stage id " << c.stage_id;
        EXPECT_EQ(ram8(part(0) + 28), c.timer);
        EXPECT_EQ(ram8(part(0) + 31), c.staged);
        EXPECT_EQ(ram8(part(0) + 11), c.attr_low);
        EXPECT_EQ(ram16(task() + 36), 0x8A04) << "the work words";
    }
}

TEST_F(GunTurrets, StagePlacedTurretTakesThePlacementAndTheSecondTypeStartsUnarmed) {
    placement(0x2800, 0x1400);
    start(kPlaced);
    // start() still writes (0x3000, 0x1E00) to the task, so this also shows that the stage-placed
    // type ignores a creator's position.
    EXPECT_EQ(ram32(part(0) + 2), 0x28001400u);
    fresh_machine();
    start(kSecond);
    EXPECT_EQ(ram8(part(0)) & 0x20, 0) << "no retreat order: unarmed";
}

TEST_F(GunTurrets, BodyAndGunAreDrawnFromTheirTables) {
    rom_long(0x01FE2C, 0x01000000);                 // body offset of heading 0
    rom_long(0x01FEAC, 0x00000200);                 // gun mount of heading 0
    // Entries are four bytes and two directions share one, so direction 0x10 uses entry 8.
    rom_words(0x01FF2C + 4 * 8, {0x0010, 0x0020});  // gun offset of direction 0x10
    rom_bytes(kScript, {0x00, 0});                  // heading 0, moving
    set16(game::ram_player1, 0);                    // nobody to aim at: the gun keeps 0x10
    start(kCreated, 0x10);
    ASSERT_TRUE(frame());
    auto list = main_sprites();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].a, 0x3100) << "the body offset";
    // The gun is placed from the turret's own position and not from the shifted body: A is 0x3000
    // + 0x10, and B is 0x1E00 + 0x200 + 0x20 = 0x2020.
    EXPECT_EQ(list[1], (SpriteOut{0x3010, 0x2020, 0x2000, 0x8A04, 0x0101}));
    EXPECT_EQ(ram32(part(0) + 2), 0x30001E00u) << "the offset is not kept";
    uint16_t code = ram16(part(0) + 12);
    EXPECT_TRUE(code == 0x8A24 || code == 0x8AA4) << "animated while moving";
}

TEST_F(GunTurrets, GunFiresWhenItsDirectionMatchesTheAimInBitsOneToFive) {
    struct Case {
        uint8_t gun, aim;
        bool fires;
    };
    // Bit 0 is ignored: 10 and 11 both reduce to 10 and match, while 11 and 12 reduce to 10 and 12
    // and do not, although they too are one step apart.
    for (const Case& c : {Case{10, 11, true}, Case{11, 12, false}, Case{0x20, 0x21, true}}) {
        fresh_machine();
        rom_words(kWork, {0x0004, 0xFFFF, 0, 0, 0, 0x0000, 0x8000, 0x8A04, 0x0010});  // the gun does not turn
        rom_long(0x01FDAC + 2 * (c.aim & 0x3E), 0x00400080);
        start(kCreated, c.gun);
        // A timer of 1 runs out on the next frame.
        set8(part(0) + 28, 1);
        aim_at(c.aim);
        clear_calls();
        ASSERT_TRUE(frame());
        auto shots = calls_of(kFireBulletPlain);
        ASSERT_EQ(shots.size(), c.fires ? 1u : 0u) << int(c.gun) << " at " << int(c.aim);
        if (c.fires) {
            EXPECT_EQ(shots[0].d0 & 0xFFFF, 5u);
            // The shot follows the exact aim, not the direction the gun shows.
            EXPECT_EQ(shots[0].d1 & 0xFF, c.aim);
            EXPECT_EQ(shots[0].d2, 0x30401E80u) << "the muzzle of the aim";
            EXPECT_EQ(ram8(part(0) + 28), 6) << "the reload after a shot";
        } else {
            EXPECT_EQ(ram8(part(0) + 28), 4) << "the withheld reload";
        }
    }
}

TEST_F(GunTurrets, GunTurnsOneStepTowardThePlayerAndKeepsStillWithoutOne) {
    start(kCreated, 0x10);
    m68k_regs.a[6] = part(0);
    m68k_regs.a[0] = game::ram_player1;
    ASSERT_TRUE(run_routine(&game::angle_to_object));
    uint8_t toward = static_cast<uint8_t>(m68k_regs.d[1] & 0x3F);
    // The gun starts eight steps past the player's direction. The mask keeps it in 0 to 0x3F
    // across the wrap: for 0x3A the start is 0x02 and the expected result 0x01.
    set8(task() + 43, static_cast<uint8_t>((toward + 0x08) & 0x3F));
    ASSERT_TRUE(frame());
    uint8_t turned = ram8(task() + 43);
    EXPECT_EQ(turned, (toward + 0x07) & 0x3F) << "one step toward the player";
    // Two directions share a gun picture, so direction 0x17 shows 0x8A04 + 0x0B = 0x8A0F.
    EXPECT_EQ(ram16(task() + 36), 0x8A04 + ((turned >> 1) & 0x1F));
    set16(game::ram_player1, 0);
    uint8_t timer = ram8(part(0) + 28);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 43), turned);
    EXPECT_EQ(ram8(part(0) + 28), timer) << "the fire timer waits too";
}

TEST_F(GunTurrets, FirstDestructionCostsTheGunAndTheSecondScoresAndExplodes) {
    for (uint8_t staged : {0, 1}) {
        fresh_machine();
        part_template(staged);
        start(kCreated);
        // A negative word makes the next hit destructive. The turret then goes on with 0x0010, the
        // last of the work words.
        set16(part(0) + 24, 0x8000);
        hit();
        clear_calls();
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 24), 0x0010) << "the second life";
        EXPECT_NE(ram8(task() + 33) & 0x80, 0);
        ASSERT_EQ(calls_of(kEffectSpawn).size(), 1u);
        EXPECT_EQ(calls_of(kEffectSpawn)[0].d3, 0x00180001u);
        EXPECT_EQ(calls_of(kEffectSpawn)[0].block_long(12), 0x30FF2001u);
        EXPECT_EQ(calls_of(kEffectSpawn)[0].block_long(24), 0x00008061u);
        EXPECT_EQ(ram8(part(0) + 10), 0x20) << "not the flash colour";
        // The staged byte decides which sprite list receives the body; a single entry there means
        // the gun is no longer drawn.
        EXPECT_EQ(staged ? staged_d0().size() : main_sprites().size(), 1u) << "no gun any more";
        set16(part(0) + 24, 0x8000);
        hit();
        clear_calls();
        ASSERT_TRUE(frame());
        ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
        EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x21u);
        ASSERT_EQ(calls_of(kExplosionSpawn).size(), 1u);
        EXPECT_EQ(calls_of(kExplosionSpawn)[0].d0 & 0xFFFF, staged ? 0x80u : 0u);
        EXPECT_EQ(calls_of(kSpawnFragments)[0].d0, 0x00010000u);
        // Bit 7 of part +1 marks the turret as dying. The task lives on for the death animation
        // and is gone after the four frames below.
        EXPECT_NE(ram8(part(0) + 1) & 0x80, 0);
        if (staged) {
            EXPECT_EQ(ram8(part(0) + 11) & 0xF0, 0x30);
        }
        frames(4);
        EXPECT_FALSE(alive()) << "the death animation ends the turret";
    }
}

TEST_F(GunTurrets, LeavingTheViewDeletesOnlyATurretThatWasInIt) {
    start(kCreated);
    ASSERT_TRUE(frame());        // inside once
    set16(part(0) + 4, 0x6000);  // then outside
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    fresh_machine();
    // start() would put the turret in view for its first frame, so the task is filled in by hand
    // with axis B already at 0x6000.
    spawn(kCreated);
    set32(task() + 18, kScript);
    set32(task() + 22, 0x30006000);
    ASSERT_TRUE(frame());
    frames(3);
    EXPECT_TRUE(alive()) << "never inside: kept";
}

TEST_F(GunTurrets, SecondTypeIsArmedByTheRetreatWordAndNeverFiresInTheFirstStage) {
    start(kSecond);
    // The hit is placed while the turret is unarmed and must still be pending when the retreat
    // word arms it.
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 28), 0x3F) << "unarmed: the fire timer is held at 0x40 before the gun counts it";
    EXPECT_EQ(ram8(part(0)) & 0x10, 0x10) << "its hits are not looked at";
    set16(kRetreat, 1);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0)) & 0x20, 0x20) << "armed";
    EXPECT_EQ(ram8(part(0)) & 0x10, 0) << "the hit is taken now";
    set16(kRetreat, 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0)) & 0x20, 0x20) << "it stays armed";
    set16(game::ram_stage_number, 0);
    // With a timer of 1 the gun would be due at once; holding the timer is what prevents the shot,
    // even though the turret is armed.
    set8(part(0) + 28, 1);
    clear_calls();
    frames(3);
    EXPECT_TRUE(calls_of(kFireBulletPlain).empty());
    EXPECT_EQ(ram8(part(0) + 28), 0x40 - 1) << "held at 0x40 every frame";
}

}  // namespace
