// The enemy test harness: an enemy type placed in the program ROM at its
// genuine addresses, run frame by frame through the real object-type
// dispatcher and the real library. The library routines an enemy calls
// (bullets, effects, explosions, fragments, pool objects, score adders,
// palette fades, bullet cancels) run for real and write their tables, where
// a test reads their results back; each call is also recorded in `calls`
// with the registers it was given. A fixture that sets library_stand_ins in
// its constructor gets stand-ins instead, each leaving the registers as its
// routine's contract does (fixture.h).
//
//   class Walker : public fixture::EnemyTest {};
//   TEST_F(Walker, ...) {
//       place_type(0x40, 0x00DCEC, 0, 0x00DD7A);           // table entry, count word, per-frame
//       rom_parts(0x00DD5E, {{.hp = 3}});                 // its part template
//       rom_words(0x00DD4E, {...});                       // its work block
//       placement(0x3000, 0x1E00, {0xC0, 2, 0x10, 0});    // where it starts, its movement script
//       spawn(0x40);
//       frames(2);                                        // first frame: init; then per frame
//       EXPECT_EQ(shots.size(), 1u); EXPECT_EQ(main_sprites()[0].code, 0x8101);
//   }
//
// The environment of SetUp: stage id 0, stage number 0, player 1 live at
// (kPlayerA, kPlayerB) and player 2 absent; every speed s moves axis A by
// 16 s per frame whatever the direction; every death animation shows one
// frame for 3 frames and then ends its object; the effect types the library
// spawns (0x18, 0x75, 0x7C) start in the effect table and stay there; aims
// come from aim_at() (0x20 until then) and no_player() makes every aim fail.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "game/library/object_types.routines.h"
#include "runtime/kit.h"
#include "tests/support/fixture.h"

namespace fixture {

// One long-form part template entry (28 bytes): word +0, then +6..+31.
struct PartSpec {
    uint16_t state = 0xA000;  // in use, shootable; byte +1 the animation kind
    uint16_t offset_a = 0, offset_b = 0;
    uint16_t attr = 0x2000;
    uint16_t code = 0x8101;
    uint16_t size = 0x0101;
    uint16_t box[4] = {0x0100, 0x0100, 0x0100, 0x0100};
    uint16_t hp = 10;
    uint8_t speed = 0, dir = 0;
    uint16_t w28 = 0, w30 = 0;
};

// A recorded call of a library routine: its address, the data
// registers it was given (D0-D4, A0, A6), the position long at A6 and, for effect_spawn, the SpawnParams
// block at the call.
struct LibCall {
    uint32_t routine;
    uint32_t d0, d1, d2, d3;
    uint32_t a6;
    uint32_t a0, d4;
    uint32_t pos;  // the position long of the record at A6 at the call
    std::vector<uint8_t> block;
    uint32_t block_long(uint32_t offset) const;
    uint16_t block_word(uint32_t offset) const;
};

// A sprite entry read back from one of the three lists.
struct SpriteOut {
    uint16_t a, b, attr, code, size;
    bool operator==(const SpriteOut&) const = default;
};
void PrintTo(const SpriteOut& s, std::ostream* os);

class EnemyTest : public MachineTest {
protected:
    // The library routines whose calls are recorded.
    static constexpr uint32_t kFireBullet = 0x04C392, kFireBulletPlain = 0x04C2C0, kEffectSpawn = 0x019E30,
                              kExplosionSpawn = 0x049B24, kSpawnFragments = 0x049F8C, kSpawnPool = 0x04A486,
                              kScoreHit = 0x041E4A, kScoreKill = 0x041F68, kSpawnType75 = 0x02F838,
                              kCancelBullets = 0x051236, kPaletteFade = 0x045BBA;
    // score_add_kill (kScoreKill is score_add_kill_at); tests record it with
    // stand_in_recorded.
    static constexpr uint32_t kScoreKillPlain = 0x041F58;
    // The high words of D0-D7 at the start of every frame.
    static constexpr uint32_t kStaleHigh = 0x5A5A0000;
    static constexpr uint32_t kSlot = 6;  // even: targets player 1
    static constexpr uint16_t kPlayerA = 0x4000, kPlayerB = 0x1E00;
    static constexpr uint32_t kDeathScript = 0x07F000;
    static constexpr uint16_t kDeathFrame = 0x9001;

    void SetUp() override;

    // The library routines above run for real (their calls recorded in
    // `calls`). true (set in a fixture's constructor): they are stood in
    // instead, recorded the same way, with the registers their contracts
    // leave.
    bool library_stand_ins = false;

    // ---- ROM: the type and its data ----
    // Table entry `type` -> count word (parts - 1 stored there) and per-frame routine.
    void place_type(uint8_t type, uint32_t count_word, uint16_t parts_minus_1, uint32_t per_frame);
    // Long-form part templates at an address.
    void rom_parts(uint32_t at, std::initializer_list<PartSpec> parts);
    // The placement record every spawn uses (any stage): the start position
    // and the movement script behind it. The default script stands still.
    void placement(uint16_t a, uint16_t b, std::initializer_list<uint8_t> script = {0x40, 0});

    // ---- Running ----
    // A task of the type in kSlot with creation flags byte +13.
    uint32_t spawn(uint8_t type, uint8_t flags = 0);
    // One frame of the object task (sprite lists reset, the dispatcher, the
    // draw task's collection of released parts); false when the dispatcher
    // did not return normally.
    bool frame();
    void frames(int n);
    // D1 for every aim from now on (64- or 256-step, as the caller reads it).
    void aim_at(uint8_t direction);
    void no_player();

    // ---- Reading back ----
    uint32_t task() const;
    uint32_t part(int i = 0) const;  // part record i of the task
    bool alive() const;              // the task slot is live
    // Hit flags on part i, as the collision pass sets them (bit 4 player 1).
    void hit(int i = 0, uint8_t flags = 0x10);
    std::vector<SpriteOut> main_sprites() const;
    std::vector<SpriteOut> staged_d0() const;
    std::vector<SpriteOut> staged_d4() const;
    // The recorded calls since the last clear, all or of one routine.
    std::vector<LibCall> calls;
    std::vector<LibCall> calls_of(uint32_t routine) const;
    // The effect_spawn calls of one effect type (D3's high word): those of
    // the routines that run on into effect_spawn, as spawn_type75_at_part
    // does, are recorded there too.
    std::vector<LibCall> effect_spawns(uint16_t type) const;
    void clear_calls() { calls.clear(); }

    // Stands in one more routine by address (sound_request, say); its calls
    // are recorded in `calls` like those of the routines above.
    void stand_in_recorded(uint32_t address);
    // A further task of a type in another slot, and one run of that slot's
    // object task within the current frame (after frame() ran kSlot's).
    uint32_t spawn_at(uint32_t slot, uint8_t type, uint8_t flags = 0);
    bool run_slot(uint32_t slot);

private:
    void record(uint32_t routine);
    uint8_t aim_ = 0x20;
    bool no_player_ = false;
};

}  // namespace fixture
