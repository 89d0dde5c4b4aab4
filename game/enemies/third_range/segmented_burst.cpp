// The effect burst of both segmented enemies: 30 sparks of effect type 0x7C
// thrown out from the caller's part in one frame, along one stored
// direction with random spread, in four groups of falling size. One entry
// aims the burst at the target player, one throws it in a random direction.
#include "game/enemies/third_range/third_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t effect_spark = 0x007C0000;
constexpr uint16_t aimed_colour = 0x1430;

// SpawnParams of effect type 0x7C as the burst fills it.
namespace spark {
constexpr uint32_t group = 0x00;     /* +0x00 word: group word */
constexpr uint32_t origin = 0x02;    /* +0x02 long: 0 */
constexpr uint32_t magnitude = 0x06; /* +0x06 byte */
constexpr uint32_t direction = 0x07; /* +0x07 byte */
constexpr uint32_t colour = 0x08;    /* +0x08 word: the caller's D2.w */
constexpr uint32_t one = 0x0A;       /* +0x0A word: 1 */
constexpr uint32_t zero_a = 0x0C;    /* +0x0C long */
constexpr uint32_t zero_b = 0x10;    /* +0x10 long */
constexpr uint32_t zero_c = 0x14;    /* +0x14 word */
constexpr uint32_t zoom = 0x16;      /* +0x16 long: 0x01000100 */
}  // namespace spark

struct BurstGroup {
    uint16_t word;
    uint8_t base;
    int spawns;
};
constexpr BurstGroup burst_groups[4] = {{0x0018, 0x10, 9}, {0x000C, 0x0E, 8}, {0x0010, 0x0C, 7}, {0x000C, 0x0A, 6}};
}  // namespace

GAME_ROUTINE(0x01F366, spawn_burst_01F366) {
    JSR(0x01F36C, angle_to_target_player);                    // jsr     angle_to_target_player
    put<W>(D[2], move<W>(aimed_colour));                      // move.w  #$1430,d2
    wr<B>(A[6] + segmented::burst_direction, move<B>(D[1]));  // move.b  d1,$1aa(a6)
    TAIL(spawn_burst_01F380);                                 // bra.s   spawn_burst_01F380
}

GAME_ROUTINE(0x01F376, spawn_burst_01F376) {
    JSR(0x01F37C, random_byte_7f);                            // jsr     random_byte_7f
    wr<B>(A[6] + segmented::burst_direction, move<B>(D[0]));  // move.b  d0,$1aa(a6)
    TAIL(spawn_burst_01F380);                                 // runs on into spawn_burst_01F380
}

// The magnitude byte of one spark: |random byte| + base.
static void burst_magnitude(uint8_t base, uint32_t ret) {
    JSR(ret, random_byte_d5);                                   // jsr     random_byte_d5
    tst<B>(D[5]);                                               // tst.b   d5
    if (cc_mi()) put<B>(D[5], neg<B>(D[5]));                    // bpl.s / neg.b d5
    put<W>(D[5], add<W>(base, D[5]));                           // addi.w  #base,d5
    wr<B>(ram_spawn_params + spark::magnitude, move<B>(D[5]));  // move.b  d5,ram_spawn_params+6
}

// The direction byte of a further spark: the burst direction plus half a
// signed random byte.
static void burst_spread(uint32_t ret) {
    JSR(ret, random_byte);                                                 // jsr     random_byte
    put<B>(D[0], asr<B>(1, D[0]));                                         // asr.b   #1,d0
    put<B>(D[0], add<B>(rd<B>(A[6] + segmented::burst_direction), D[0]));  // add.b   $1aa(a6),d0
    wr<B>(ram_spawn_params + spark::direction, move<B>(D[0]));             // move.b  d0,ram_spawn_params+7
}

GAME_ROUTINE(0x01F380, spawn_burst_01F380) {
    uint32_t at = 0x01F380;
    for (int g = 0; g < 4; ++g) {
        const BurstGroup& group = burst_groups[g];
        put(D[1], moveq(0));                                          // moveq   #0,d1
        wr<W>(ram_spawn_params + spark::group, move<W>(group.word));  // move.w  #word,ram_spawn_params
        for (int i = 0; i < group.spawns; ++i) {
            uint8_t base = static_cast<uint8_t>(group.base + 8 * i);
            if (g == 0 && i == 0) {
                wr<L>(ram_spawn_params + spark::origin, move<L>(D[1]));  // move.l  d1,ram_spawn_params+2
                HELPER(burst_magnitude(base, at + 0x0A));
                wr<B>(ram_spawn_params + spark::direction,
                      move<B>(rd<B>(A[6] + segmented::burst_direction)));  // move.b  $1aa(a6),ram_spawn_params+7
                wr<W>(ram_spawn_params + spark::colour, move<W>(D[2]));    // move.w  d2,ram_spawn_params+8
                wr<W>(ram_spawn_params + spark::one, move<W>(1));          // move.w  #1,ram_spawn_params+10
                wr<L>(ram_spawn_params + spark::zero_a, move<L>(D[1]));    // move.l  d1,ram_spawn_params+12
                wr<L>(ram_spawn_params + spark::zero_b, move<L>(D[1]));    // move.l  d1,ram_spawn_params+16
                wr<W>(ram_spawn_params + spark::zero_c, move<W>(D[1]));    // move.w  d1,ram_spawn_params+20
                wr<L>(ram_spawn_params + spark::zoom,
                      move<L>(sprite_entry::zoom_1to1));  // move.l #$01000100,ram_spawn_params+22
            } else {
                HELPER(burst_magnitude(base, at + 0x0A));
                HELPER(burst_spread(at + 0x18));
            }
            put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));           // move.l  2(a6),d2
            put(D[3], move<L>(effect_spark));                        // move.l  #$7c0000,d3
            if (g == 3 && i == group.spawns - 1) TAIL(m68k_01F9BA);  // bra.w   m68k_01F9BA
            JSR(at + 0x2E, effect_spawn);                            // jsr     effect_spawn
            at += 0x30;
        }
    }
}

}  // namespace game
