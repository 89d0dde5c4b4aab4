// Effect presets and fixed bursts shared by the enemies: two presets that
// fill the spawn parameter block for a following spawn, a three-piece
// explosion, a one-line spawner of effect type 0x75, and a family of bursts
// that spawn 2 to 6 sparks of falling sizes at a part's position. None of
// them checks whether a spawn found a free effect slot.
#include "game/library/records.h"
#include "game/library/spark_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
// One member of the fixed-burst family.
struct FixedBurst {
    uint32_t first_long;   // block +0
    uint16_t word16;       // block +16
    uint8_t byte19;        // block +19
    uint16_t first_state;  // block +26 of the first spawn
    uint32_t effect;       // D3: type and parameter
    uint8_t sizes[6];      // block +10 of each spawn
    uint32_t pairs[5];     // block +26/+28 of the later spawns
    int spawns;
    uint32_t first_ret;  // return address of the first spawn; each later one 0x22 on
};

constexpr FixedBurst kBurst0291B6{0,
                                  1,
                                  0xFF,
                                  0x8021,
                                  burst::effect_spark,
                                  {0x18, 0x14, 0x10, 0x0C, 0x0A, 0x04},
                                  {0x80200002, 0x80230004, 0x80220006, 0x80250008, 0x8024000A},
                                  6,
                                  0x0291F0};
constexpr FixedBurst kBurst0367C6{0,
                                  1,
                                  0xFB,
                                  0x8021,
                                  burst::effect_spark,
                                  {0x18, 0x14, 0x10, 0x0C, 0x0A, 0x04},
                                  {0x80200002, 0x80230004, 0x80220006, 0x80250008, 0x8024000A},
                                  6,
                                  0x036800};
constexpr FixedBurst kBurst02929A{
    0, 1, 0xFF, 0x8021, burst::effect_spark, {0x1A, 0x10, 0x0A}, {0x80230004, 0x80250008}, 3, 0x0292D4};
constexpr FixedBurst kBurst0368AA{
    0, 1, 0xFB, 0x8021, burst::effect_spark, {0x12, 0x0E, 0x0A}, {0x80230004, 0x80250008}, 3, 0x0368E4};
constexpr FixedBurst kBurst029318{0, 1, 0xFF, 0x8021, burst::effect_spark, {0x0C, 0x08}, {0x80200004}, 2, 0x029352};
constexpr FixedBurst kBurst036928{8, 0, 0xFA, 0x802E, burst::effect_spark_1, {0x0E, 0x07}, {0x802D0004}, 2, 0x036966};
constexpr FixedBurst kBurst036988{8,
                                  0,
                                  0x05,
                                  0x802E,
                                  burst::effect_spark_1,
                                  {0x18, 0x16, 0x10, 0x0E, 0x08, 0x06},
                                  {0x802D0004, 0x802E0004, 0x802D0004, 0x802E0004, 0x802D0004},
                                  6,
                                  0x0369C6};
}  // namespace

// D2 := the part's position, D3 := the effect, then the spawn.
static void spawn_at_part(uint32_t effect, uint32_t ret) {
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], move<L>(effect));                     // move.l  #effect,d3
    JSR(ret, effect_spawn);                         // jsr     effect_spawn
}

// Every spawn of a fixed burst but the last: the whole block for the first
// one, then only the size and the state pair. The last spawn's D2/D3 are
// loaded. A6 = part, D1 = block +4, D2 = block +12, D3.b = blocks +11, +18.
static void fixed_burst(const FixedBurst& b) {
    put(D[4], moveq(0));                           // moveq   #0,d4
    A[0] = ram_spawn_params;                       // lea     ram_spawn_params,a0
    wr<L>(postinc(A[0]), move<L>(b.first_long));   // move.l  d4/#8,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[1]));           // move.l  d1,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[4]));           // move.w  d4,(a0)+
    wr<B>(postinc(A[0]), move<B>(b.sizes[0]));     // move.b  #size,(a0)+
    wr<B>(postinc(A[0]), move<B>(D[3]));           // move.b  d3,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[2]));           // move.l  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(b.word16));       // move.w  #word16,(a0)+
    wr<B>(postinc(A[0]), move<B>(D[3]));           // move.b  d3,(a0)+
    wr<B>(postinc(A[0]), move<B>(b.byte19));       // move.b  #byte19,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[4]));           // move.l  d4,(a0)+
    wr<L>(postinc(A[0]), move<L>(b.first_state));  // move.l  #$0000802x,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[4]));           // move.w  d4,(a0)+
    uint32_t ret = b.first_ret;
    for (int i = 0; i < b.spawns; ++i) {
        if (i > 0) {
            A[0] = ram_burst_size;                      // lea     ram_spawn_params+10,a0
            wr<B>(A[0], move<B>(b.sizes[i]));           // move.b  #size,(a0)
            wr<L>(A[0] + 16, move<L>(b.pairs[i - 1]));  // move.l  #pair,16(a0)
        }
        if (i == b.spawns - 1) {
            put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
            put(D[3], move<L>(b.effect));                   // move.l  #effect,d3
            return;
        }
        HELPER(spawn_at_part(b.effect, ret));
        ret += 0x22;
    }
}

// Fills the block for an object of type 0x2D started by
// create_task_with_block: D0 = 7 (first slot searched), D3 = the task's
// long +12.
GAME_ROUTINE(0x01F9C0, fx_preset_type2d) {
    A[0] = ram_spawn_params;                                             // lea     ram_spawn_params,a0
    wr<L>(postinc(A[0]), move<L>(rd<L>(A[6] + head::pos_a)));            // move.l 2(a6),(a0)+
    wr<W>(postinc(A[0]), move<W>(4));                                    // move.w  #4,(a0)+
    A[2] = A[0];                                                         // movea.l a0,a2
    wr<L>(postinc(A[0]), move<L>(0));                                    // move.l  #0,(a0)+
    wr<W>(postinc(A[0]), move<W>(0));                                    // move.w  #0,(a0)+
    wr<B>(postinc(A[0]), move<B>(0x20));                                 // move.b  #$20,(a0)+
    wr<B>(postinc(A[0]), move<B>(0));                                    // move.b  #0,(a0)+
    wr<B>(postinc(A[0]), move<B>(1));                                    // move.b  #1,(a0)+
    wr<B>(postinc(A[0]), move<B>(rd<B>(A[6] + spawned::record_class)));  // move.b 30(a6),(a0)+
    wr<L>(postinc(A[0]), move<L>(0x00010000));                           // move.l  #$10000,(a0)+
    put(D[0], moveq(7));                                                 // moveq   #7,d0
    put(D[3], move<L>(0x2D010500));                                      // move.l  #$2d010500,d3
    RTS();                                                               // rts
}

// The defaults of effect type 0x18; D2/D3 ready for effect_spawn.
GAME_ROUTINE(0x01F9FA, fx_preset_type18) {
    put(D[2], moveq(0));                                                 // moveq   #0,d2
    A[0] = ram_spawn_params;                                             // lea     ram_spawn_params,a0
    wr<W>(postinc(A[0]), move<W>(D[2]));                                 // move.w  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(4));                                    // move.w  #4,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[2]));                                 // move.l  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[2]));                                 // move.w  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[2]));                                 // move.w  d2,(a0)+
    wr<B>(postinc(A[0]), move<B>(0x20));                                 // move.b  #$20,(a0)+
    wr<B>(postinc(A[0]), move<B>(0xFF));                                 // move.b  #$ff,(a0)+
    wr<B>(postinc(A[0]), move<B>(rd<B>(A[6] + spawned::record_class)));  // move.b 30(a6),(a0)+
    wr<B>(postinc(A[0]), move<B>(1));                                    // move.b  #1,(a0)+
    wr<L>(postinc(A[0]), move<L>(0x00010000));                           // move.l  #$10000,(a0)+
    wr<W>(postinc(A[0]), move<W>(0xFFFF));                               // move.w  #$ffff,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[2]));                                 // move.w  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[2]));                                 // move.w  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(0x8020));                               // move.w  #$8020,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[2]));                                 // move.w  d2,(a0)+
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                       // move.l  2(a6),d2
    put(D[3], move<L>(burst::effect_spark_1));                           // move.l  #$180001,d3
    RTS();                                                               // rts
}

GAME_ROUTINE(0x01FA5C, m68k_01FA5C) {
    TAIL(alloc_attached_object);  // jmp     alloc_attached_object
}

// The last spawn of the 29-piece burst of a large enemy.
GAME_ROUTINE(0x01F9BA, m68k_01F9BA) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

// Byte +11 := a random byte masked to `mask`, minus half the mask + 1.
static void explosion_spread(uint32_t ret, uint32_t mask, uint32_t bias) {
    JSR(ret, random_byte_b);            // jsr     random_byte_b
    put<W>(D[0], and_<W>(mask, D[0]));  // andi.w  #mask,d0
    put<B>(D[0], sub<B>(bias, D[0]));   // subi.b  #bias,d0
}

// Three sparks of falling size at the part, each thrown a random amount.
GAME_ROUTINE(0x021064, fx_explosion_triple) {
    put(D[2], moveq(0));               // moveq   #0,d2
    A[0] = ram_spawn_params;           // lea     ram_spawn_params,a0
    wr<W>(postinc(A[0]), move<W>(0));  // move.w  #0,(a0)+
    wr<W>(postinc(A[0]), move<W>(4));  // move.w  #4,(a0)+
    wr<L>(postinc(A[0]), move<L>(0));  // move.l  #0,(a0)+
    wr<W>(postinc(A[0]), move<W>(0));  // move.w  #0,(a0)+
    wr<B>(postinc(A[0]), move<B>(8));  // move.b  #8,(a0)+
    HELPER(explosion_spread(0x021080, 0x3F, 0x20));
    wr<B>(postinc(A[0]), move<B>(D[0]));                                 // move.b  d0,(a0)+
    wr<B>(postinc(A[0]), move<B>(0x30));                                 // move.b  #$30,(a0)+
    wr<B>(postinc(A[0]), move<B>(0xFF));                                 // move.b  #$ff,(a0)+
    wr<B>(postinc(A[0]), move<B>(rd<B>(A[6] + spawned::record_class)));  // move.b 30(a6),(a0)+
    wr<B>(postinc(A[0]), move<B>(0));                                    // move.b  #0,(a0)+
    wr<L>(postinc(A[0]), move<L>(0));                                    // move.l  #0,(a0)+
    wr<W>(postinc(A[0]), move<W>(0x0101));                               // move.w  #$101,(a0)+
    wr<W>(postinc(A[0]), move<W>(0x002C));                               // move.w  #$2c,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[2]));                                 // move.w  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(0x8020));                               // move.w  #$8020,(a0)+
    wr<W>(postinc(A[0]), move<W>(0));                                    // move.w  #0,(a0)+
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                       // move.l  2(a6),d2
    put(D[3], move<L>(burst::effect_spark));                             // move.l  #$180000,d3
    JSR(0x0210C2, effect_spawn);                                         // jsr     effect_spawn
    // effect_spawn keeps D2 and D3: the other two start at the part too.
    A[0] = ram_spawn_params;            // lea     ram_spawn_params,a0
    wr<B>(A[0] + 10, move<B>(7));       // move.b  #7,10(a0)
    wr<W>(A[0] + 22, move<W>(0x002B));  // move.w  #$2b,22(a0)
    HELPER(explosion_spread(0x0210DA, 0x7F, 0x40));
    wr<B>(A[0] + 11, move<B>(D[0]));    // move.b  d0,11(a0)
    wr<W>(A[0] + 28, move<W>(5));       // move.w  #5,28(a0)
    JSR(0x0210F2, effect_spawn);        // jsr     effect_spawn
    A[0] = ram_spawn_params;            // lea     ram_spawn_params,a0
    wr<B>(A[0] + 10, move<B>(6));       // move.b  #6,10(a0)
    wr<W>(A[0] + 22, move<W>(0x002A));  // move.w  #$2a,22(a0)
    HELPER(explosion_spread(0x02110A, 0x7F, 0x40));
    wr<B>(A[0] + 11, move<B>(D[0]));    // move.b  d0,11(a0)
    wr<W>(A[0] + 28, move<W>(0x000A));  // move.w  #$a,28(a0)
    TAIL(effect_spawn);                 // jmp     effect_spawn
}

// D0 = block +4 (a position offset); the rest of the block as left.
GAME_ROUTINE(0x02F838, spawn_type75_at_part) {
    wr<L>(ram_burst_offsets, move<L>(D[0]));        // move.l  d0,ram_spawn_params+4
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], move<L>(burst::effect_type75));       // move.l  #$750000,d3
    TAIL(effect_spawn);                             // jmp     effect_spawn
}

GAME_ROUTINE(0x0291B6, spawn_burst_0291B6) {
    HELPER(fixed_burst(kBurst0291B6));
    TAIL(m68k_029294);  // runs on into m68k_029294
}

GAME_ROUTINE(0x02929A, spawn_burst_02929A) {
    HELPER(fixed_burst(kBurst02929A));
    TAIL(m68k_029312);  // runs on into m68k_029312
}

GAME_ROUTINE(0x029318, spawn_burst_029318) {
    HELPER(fixed_burst(kBurst029318));
    TAIL(m68k_02936E);  // runs on into m68k_02936E
}

GAME_ROUTINE(0x0367C6, spawn_burst_0367C6) {
    HELPER(fixed_burst(kBurst0367C6));
    TAIL(m68k_0368A4);  // runs on into m68k_0368A4
}

GAME_ROUTINE(0x0368AA, spawn_burst_0368AA) {
    HELPER(fixed_burst(kBurst0368AA));
    TAIL(m68k_036922);  // runs on into m68k_036922
}

GAME_ROUTINE(0x036928, spawn_burst_036928) {
    HELPER(fixed_burst(kBurst036928));
    TAIL(m68k_036982);  // runs on into m68k_036982
}

GAME_ROUTINE(0x036988, spawn_burst_036988) {
    HELPER(fixed_burst(kBurst036988));
    JSR(0x036A70, effect_spawn);  // jsr     effect_spawn
    RTS();                        // rts
}

// The final jumps of spawn sequences, each a dispatch entry of its own.
GAME_ROUTINE(0x0277C4, m68k_0277C4) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}
GAME_ROUTINE(0x0280BA, m68k_0280BA) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}
GAME_ROUTINE(0x02846C, m68k_02846C) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}
GAME_ROUTINE(0x028776, m68k_028776) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}
GAME_ROUTINE(0x0291B0, m68k_0291B0) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}
GAME_ROUTINE(0x029294, m68k_029294) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}
GAME_ROUTINE(0x029312, m68k_029312) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}
GAME_ROUTINE(0x02936E, m68k_02936E) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}
GAME_ROUTINE(0x029456, m68k_029456) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}
GAME_ROUTINE(0x0294D8, m68k_0294D8) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}
GAME_ROUTINE(0x029546, m68k_029546) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}
GAME_ROUTINE(0x0295E4, m68k_0295E4) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}
GAME_ROUTINE(0x029684, m68k_029684) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}
GAME_ROUTINE(0x0368A4, m68k_0368A4) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}
GAME_ROUTINE(0x036922, m68k_036922) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}
GAME_ROUTINE(0x036982, m68k_036982) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

}  // namespace game
