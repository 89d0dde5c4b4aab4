// The bursting shell: a projectile another enemy starts with a position, a
// target coordinate on axis A and a step. It travels along axis A by that
// step every frame, leaving an exhaust puff every fourth frame, and when
// its next step would carry it past the target it bursts: eleven explosion
// bursts round it, a flash, and its kind's death animation, which ends it.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_burst_shell_parts = 0x02B74A;  // the one part
}  // namespace

namespace burst_shell {
inline constexpr uint32_t start_pos = 0x10; /* task +0x10 long: block +0 */
inline constexpr uint32_t target = 0x14;    /* task +0x14 word: axis-A coordinate, unsigned */
inline constexpr uint32_t step = 0x16;      /* task +0x16 word: subtracted from axis A per frame */
inline constexpr uint32_t exhaust = 0x1E;   /* part +0x1E word: frames to the next puff */
inline constexpr uint32_t effect_exhaust = 0x00790000;
}  // namespace burst_shell

GAME_ROUTINE(0x02B736, burst_shell_init) {
    A[0] = rom_burst_shell_parts;                                              // lea     rom_parts,a0
    A[1] = A[6];                                                               // movea.l a6,a1
    JSR(0x02B742, copy_part_templates);                                        // jsr     copy_part_templates
    wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[5] + burst_shell::start_pos)));  // move.l  16(a5),2(a6)
    RTS();                                                                     // rts
}

// The burst: ten three-effect bursts round the shell and one six-effect
// burst, then the flash.
static void burst_shell_burst() {
    constexpr uint16_t directions[10] = {0x00, 0x20, 0x40, 0x60, 0x80, 0xA0, 0xC0, 0xE0, 0x78, 0x88};
    for (uint32_t i = 0; i < 10; ++i) {
        put(D[1], moveq(0));                           // moveq   #0,d1
        put(D[2], move<L>(0x30FF2101));                // move.l  #$30ff2101,d2
        put<W>(D[3], move<W>(directions[i]));          // move.w  #dir,d3
        JSR(0x02B7E0 + 0x10 * i, spawn_burst_0368AA);  // jsr  spawn_burst_0368aa
    }
    put(D[1], moveq(0));                                // moveq   #0,d1
    put(D[2], move<L>(0x30FF2101));                     // move.l  #$30ff2101,d2
    put<W>(D[3], move<W>(0x80));                        // move.w  #$80,d3
    JSR(0x02B884, spawn_burst_0367C6);                  // jsr     spawn_burst_0367c6
    wr<L>(ram_spawn_params + 0, move<L>(8));            // move.l  #8,+0
    wr<L>(ram_spawn_params + 4, move<L>(0x08000000));   // move.l  #$8000000,+4
    wr<W>(ram_spawn_params + 8, move<W>(0));            // move.w  #0,+8
    wr<B>(ram_spawn_params + 10, move<B>(0));           // move.b  #0,+10
    wr<B>(ram_spawn_params + 11, move<B>(0));           // move.b  #0,+11
    wr<L>(ram_spawn_params + 12, move<L>(0x30FF2100));  // move.l  #$30ff2100,+12
    wr<W>(ram_spawn_params + 16, move<W>(0));           // move.w  #0,+16
    wr<B>(ram_spawn_params + 18, move<B>(0));           // move.b  #0,+18
    wr<B>(ram_spawn_params + 19, move<B>(0xFF));        // move.b  #$ff,+19
    wr<L>(ram_spawn_params + 20, move<L>(0));           // move.l  #0,+20
    wr<L>(ram_spawn_params + 24, move<L>(0x0000802A));  // move.l  #$802a,+24
    wr<W>(ram_spawn_params + 28, move<W>(0x0014));      // move.w  #$14,+28
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));      // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris_1));                // move.l  #$180001,d3
    JSR(0x02B89C, effect_spawn);                        // jsr     effect_spawn
}

GAME_ROUTINE(0x02B766, burst_shell_frame) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) {                                     // bpl.s   .fly
        rmw<W>(A[6] + head::pos_b, add<W>, D[0]);      // add.w   d0,4(a6)
        TAIL(m68k_02B770);                             // bra.s   m68k_02B770
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));             // .fly: move.w 2(a6),d0
    put<W>(D[0], sub<W>(rd<W>(A[5] + burst_shell::step), D[0]));  // sub.w   22(a5),d0
    cmp<W>(rd<W>(A[5] + burst_shell::target), D[0]);              // cmp.w   20(a5),d0
    if (cc_cs()) {                                                // bcc.s   .step
        HELPER(burst_shell_burst());
        TAIL(m68k_02B89C);  // bra.w   m68k_02B89C
    }
    wr<W>(A[6] + head::pos_a, move<W>(D[0]));              // .step: move.w d0,2(a6)
    rmw<W>(A[6] + burst_shell::exhaust, sub<W>, 1);        // subq.w  #1,30(a6)
    if (cc_cs()) {                                         // bcc.s   .draw
        wr<W>(A[6] + burst_shell::exhaust, move<W>(3));    // move.w  #3,30(a6)
        wr<L>(ram_spawn_params + 0, move<L>(0x06000000));  // move.l  #$6000000,+0
        wr<W>(ram_spawn_params + 4, move<W>(1));           // move.w  #1,+4
        wr<W>(ram_spawn_params + 6, move<W>(1));           // move.w  #1,+6
        wr<W>(ram_spawn_params + 8, move<W>(0x000E));      // move.w  #$e,+8
        put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));     // move.l  2(a6),d2
        put(D[3], move<L>(burst_shell::effect_exhaust));   // move.l  #$790000,d3
        JSR(0x02B8DA, effect_spawn);                       // jsr     effect_spawn
    }
    TAIL(m68k_02B8DA);  // .draw: bra.w m68k_02B8DA
}

GAME_ROUTINE(0x02B770, m68k_02B770) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x02B89C, m68k_02B89C) {
    TAIL(anim_start);  // jmp     anim_start
}

GAME_ROUTINE(0x02B8DA, m68k_02B8DA) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

}  // namespace game
