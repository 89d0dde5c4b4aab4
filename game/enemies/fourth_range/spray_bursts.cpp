// The spray bursts: five groups that together throw 30 effects of type
// 0x7C out of one part along a pushed direction, each with a random speed
// above the group's ladder and (all but two) a random deviation of up to
// half a quarter turn. The first group fills the spawn block's header; the
// others rely on it and change only its first word. Each group's last
// effect is spawned by a jump, so its RTS returns to the groups' caller.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/library/effect_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace spray_burst {
constexpr uint32_t block_kind = 0;              // SpawnParams +0 word: the group's first parameter
constexpr uint32_t block_speed = 6;             // +6 byte
inline constexpr uint32_t block_direction = 7;  // +7 byte
constexpr uint32_t pushed_direction = 4;        // the caller's byte above the return address
constexpr uint32_t effect = 0x007C0000;         // effect type 0x7C, parameter 0
constexpr uint32_t shot_bytes = 0x36;           // code of one shot
}  // namespace spray_burst

// D5.w := |the speed draw as a signed byte| + k (0x80 stays 0x80), stored at
// block +6; A0 := block +6 on entry, +7 after.
static void spray_speed(uint16_t k, uint32_t ret) {
    JSR(ret, random_byte_d5);                 // jsr     random_byte_d5
    tst<B>(D[5]);                             // tst.b   d5
    if (cc_mi()) put<B>(D[5], neg<B>(D[5]));  // bpl.s / neg.b d5
    put<W>(D[5], add<W>(k, D[5]));            // addi.w  #k,d5
    wr<B>(postinc(A[0]), move<B>(D[5]));      // move.b  d5,(a0)+
}

// Block +7 := the pushed direction + half a signed random draw.
static void spray_direction(uint32_t ret) {
    JSR(ret, random_byte);                                                    // jsr     random_byte
    put<B>(D[0], asr<B>(1, D[0]));                                            // asr.b   #1,d0
    put<B>(D[0], add<B>(rd<B>(A[7] + spray_burst::pushed_direction), D[0]));  // add.b 4(a7),d0
    wr<B>(A[0], move<B>(D[0]));                                               // move.b  d0,(a0)
}

// The spawn registers: D2 = the part's position, D3 = effect type 0x7C.
static void spray_origin() {
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], move<L>(spray_burst::effect));        // move.l  #$7c0000,d3
}

// One shot up to its spawn: speed k, direction the aim + random / 2.
static void spray_shot(uint16_t k, uint32_t at) {
    A[0] = ram_spawn_params + spray_burst::block_speed;  // lea     ram_spawn_params+6,a0
    HELPER(spray_speed(k, at + 0x0C));
    HELPER(spray_direction(at + 0x1A));
    spray_origin();
}

// The shots of a group but its last, each spawned by a call.
static void spray_shots(const uint16_t* k, int n, uint32_t at) {
    for (int i = 0; i < n; ++i, at += spray_burst::shot_bytes) {
        HELPER(spray_shot(k[i], at));
        JSR(at + spray_burst::shot_bytes, effect_spawn);  // jsr     effect_spawn
    }
}

GAME_ROUTINE(0x03AF58, spray_burst_a) {
    static constexpr uint16_t k[6] = {0x18, 0x20, 0x28, 0x30, 0x38, 0x40};
    put(D[1], moveq(0));                    // moveq   #0,d1
    A[0] = ram_spawn_params;                // lea     ram_spawn_params,a0
    wr<W>(postinc(A[0]), move<W>(0x0018));  // move.w  #$18,(a0)+
    clr<L>(postinc(A[0]));                  // clr.l   (a0)+
    HELPER(spray_speed(0x10, 0x03AF70));
    wr<B>(postinc(A[0]), move<B>(rd<B>(A[7] + spray_burst::pushed_direction)));  // move.b 4(a7),(a0)+
    wr<W>(postinc(A[0]), move<W>(D[2]));                                         // move.w  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(1));                                            // move.w  #1,(a0)+
    clr<L>(postinc(A[0]));                                                       // clr.l   (a0)+
    clr<L>(postinc(A[0]));                                                       // clr.l   (a0)+
    clr<W>(postinc(A[0]));                                                       // clr.w   (a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(ram_encounter_tile_battery)));  // move.w  ram_encounter_tile_battery,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(ram_encounter_tile_battery)));  // move.w  ram_encounter_tile_battery,(a0)+
    spray_origin();
    JSR(0x03AFA8, effect_spawn);  // jsr     effect_spawn
    HELPER(spray_shots(k, 5, 0x03AFA8));
    HELPER(spray_shot(k[5], 0x03B0A0));
    TAIL(m68k_03B0D4);  // runs on into m68k_03B0D4
}

GAME_ROUTINE(0x03B0D4, m68k_03B0D4) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x03B0DA, spray_burst_b) {
    HELPER(spray_shot(0x48, 0x03B0DA));
    JSR(0x03B110, effect_spawn);  // jsr     effect_spawn
    HELPER(spray_shot(0x50, 0x03B110));
    TAIL(m68k_03B13C);  // runs on into m68k_03B13C
}

GAME_ROUTINE(0x03B13C, m68k_03B13C) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

// A later group's start: D1 := 0 and the block's first word.
static void spray_group(uint16_t kind) {
    put(D[1], moveq(0));                                   // moveq   #0,d1
    A[0] = ram_spawn_params;                               // lea     ram_spawn_params,a0
    wr<W>(A[0] + spray_burst::block_kind, move<W>(kind));  // move.w  #kind,(a0)
}

GAME_ROUTINE(0x03B142, spray_burst_c) {
    static constexpr uint16_t k[8] = {0x0E, 0x16, 0x1E, 0x26, 0x2E, 0x36, 0x3E, 0x46};
    spray_group(0x000C);
    HELPER(spray_shots(k, 7, 0x03B14C));
    HELPER(spray_shot(k[7], 0x03B2B0));
    TAIL(m68k_03B2E4);  // runs on into m68k_03B2E4
}

GAME_ROUTINE(0x03B2E4, m68k_03B2E4) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x03B2EA, spray_burst_d) {
    static constexpr uint16_t k[7] = {0x0C, 0x14, 0x1C, 0x24, 0x2C, 0x34, 0x3C};
    spray_group(0x0010);
    HELPER(spray_shots(k, 6, 0x03B2F4));
    HELPER(spray_shot(k[6], 0x03B424));
    TAIL(m68k_03B458);  // runs on into m68k_03B458
}

GAME_ROUTINE(0x03B458, m68k_03B458) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x03B45E, spray_burst_e) {
    static constexpr uint16_t k[4] = {0x0A, 0x12, 0x1A, 0x22};
    spray_group(0x000C);
    HELPER(spray_shots(k, 4, 0x03B468));
    // The fifth shot draws its deviation but flies along the aim exactly.
    A[0] = ram_spawn_params + spray_burst::block_speed;  // lea     ram_spawn_params+6,a0
    HELPER(spray_speed(0x2A, 0x03B508));
    JSR(0x03B516, random_byte);                                          // jsr     random_byte
    put<B>(D[0], asr<B>(1, D[0]));                                       // asr.b   #1,d0
    put<B>(D[0], move<B>(rd<B>(A[7] + spray_burst::pushed_direction)));  // move.b  4(a7),d0
    wr<B>(A[0], move<B>(D[0]));                                          // move.b  d0,(a0)
    spray_origin();
    JSR(0x03B530, effect_spawn);  // jsr     effect_spawn
    HELPER(spray_shot(0x32, 0x03B564));
    TAIL(m68k_03B598);  // runs on into m68k_03B598
}

GAME_ROUTINE(0x03B598, m68k_03B598) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

}  // namespace game
