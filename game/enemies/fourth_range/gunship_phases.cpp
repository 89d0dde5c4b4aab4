// The quad-turret gunship's two phase set-ups: each writes fixed values
// and a block of words from the program ROM into the gunship's records and
// sets off four explosion bursts around the body, each with a random
// attribute byte. Phase A also clears the level; phase B switches the
// bullet table to its large size and starts a firing cycle. Also here: the
// single jumps out of the code that follows them in the program ROM.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace gunship_phase {
constexpr uint32_t block_a = 0x040A00;  // 10 words to the body fields in `fields_a`
constexpr uint32_t block_b = 0x040AD4;  // 6 words to the body fields in `fields_b`
constexpr uint32_t fields_a[10] = {0xC2, 0xC6, 0xD4, 0xD2, 0xE2, 0xE6, 0x102, 0x108, 0xFA, 0xF2};
constexpr uint32_t fields_b[6] = {0xE2, 0xE6, 0x102, 0x108, 0xFA, 0xF2};
constexpr uint32_t part3_hp = 0x78;       /* body +0x78 word: hit points of part record 3 */
constexpr uint32_t part3_speed = 0x7A;    /* body +0x7A word: speed and direction of part record 3 */
constexpr uint32_t cannon_limits = 0x17C; /* body +0x17C long */
constexpr uint32_t spare = 0x15E;         /* body +0x15E word */
constexpr uint32_t level = 0x16A;         /* body +0x16A word: the level L */
constexpr uint32_t bursts_left = 0x168;   /* body +0x168 word: turret-D bursts left in the firing cycle */
constexpr uint32_t gun2_code = 0x26;      /* task +0x26 word */
constexpr uint32_t fan_size = 0x28;       /* task +0x28 word */
constexpr uint32_t burst_kind = 0x30FF1001;
}  // namespace gunship_phase

// One burst around the body: D1 the block's offset long, D3.b its base
// attribute plus a random byte (wrapping).
static void gunship_phase_burst_regs(uint32_t offsets, uint8_t base, uint32_t ret) {
    put(D[1], move<L>(offsets));                    // move.l  #offsets,d1
    put(D[2], move<L>(gunship_phase::burst_kind));  // move.l  #$30ff1001,d2
    put<B>(D[3], move<B>(base));                    // move.b  #base,d3
    JSR(ret, random_byte);                          // jsr     random_byte
    put<B>(D[3], add<B>(D[0], D[3]));               // add.b   d0,d3
}

static void gunship_phase_burst3(uint32_t offsets, uint8_t base, uint32_t ret) {
    HELPER(gunship_phase_burst_regs(offsets, base, ret));
    JSR(ret + 8, spawn_burst_02929A);  // jsr     spawn_burst_02929A
}

static void gunship_phase_burst6(uint32_t offsets, uint8_t base, uint32_t ret) {
    HELPER(gunship_phase_burst_regs(offsets, base, ret));
    JSR(ret + 8, spawn_burst_0291B6);  // jsr     spawn_burst_0291B6
}

GAME_ROUTINE(0x040930, gunship_phase_a_setup) {
    wr<W>(A[6] + gunship_phase::part3_hp, move<W>(1));                // move.w  #1,$78(a6)
    wr<W>(A[5] + gunship_phase::gun2_code, move<W>(4));               // move.w  #4,$26(a5)
    JSR(0x040942, random_byte_3f);                                    // jsr     random_byte_3f
    put<W>(D[0], add<W>(D[0], D[0]));                                 // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                 // add.w   d0,d0
    wr<W>(A[5] + gunship_phase::fan_size, move<W>(D[0]));             // move.w  d0,$28(a5)
    wr<L>(A[6] + gunship_phase::cannon_limits, move<L>(0x3E004600));  // move.l #$3e004600,$17c(a6)
    put(D[0], moveq(0));                                              // moveq   #0,d0
    wr<W>(A[6] + gunship_phase::spare, move<W>(D[0]));                // move.w  d0,$15e(a6)
    wr<W>(A[6] + gunship_phase::level, move<W>(D[0]));                // move.w  d0,$16a(a6)
    A[0] = gunship_phase::block_a;                                    // lea     block_a,a0
    for (uint32_t f : gunship_phase::fields_a) wr<W>(A[6] + f, move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,f(a6)
    HELPER(gunship_phase_burst3(0xF03FF800, 0x70, 0x04099E));
    HELPER(gunship_phase_burst3(0xF0400800, 0x70, 0x0409BC));
    HELPER(gunship_phase_burst3(0xF8FFF800, 0x50, 0x0409DA));
    HELPER(gunship_phase_burst_regs(0xF9000800, 0xB0, 0x0409F8));
    TAIL(m68k_0409FA);  // runs on into m68k_0409FA
}

GAME_ROUTINE(0x0409FA, m68k_0409FA) {
    TAIL(spawn_burst_02929A);  // jmp     spawn_burst_02929A
}

GAME_ROUTINE(0x040A14, gunship_phase_b_setup) {
    wr<W>(A[6] + gunship_phase::part3_speed, move<W>(1));             // move.w  #1,$7a(a6)
    wr<L>(A[5] + gunship_phase::gun2_code, move<L>(0x00080008));      // move.l  #$80008,$26(a5)
    wr<L>(A[6] + gunship_phase::cannon_limits, move<L>(0x24002C00));  // move.l  #$24002c00,$17c(a6)
    wr<W>(ram_big_table_flag, move<W>(1));                            // move.w  #1,ram_big_table_flag
    wr<W>(A[6] + gunship_phase::bursts_left, move<W>(0x50));          // move.w  #$50,$168(a6)
    wr<B>(A[6] + head::state, move<B>(0x80));                         // move.b  #$80,(a6)
    clr<W>(A[6] + gunship_phase::spare);                              // clr.w   $15e(a6)
    A[0] = gunship_phase::block_b;                                    // lea     block_b,a0
    for (uint32_t f : gunship_phase::fields_b) wr<W>(A[6] + f, move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,f(a6)
    HELPER(gunship_phase_burst6(0xF3BFF780, 0xB0, 0x040A72));
    HELPER(gunship_phase_burst6(0xF3C00B00, 0x50, 0x040A90));
    HELPER(gunship_phase_burst3(0x05FFF6C0, 0x90, 0x040AAE));
    HELPER(gunship_phase_burst_regs(0x08000880, 0x70, 0x040ACC));
    TAIL(m68k_040ACE);  // runs on into m68k_040ACE
}

GAME_ROUTINE(0x040ACE, m68k_040ACE) {
    TAIL(spawn_burst_02929A);  // jmp     spawn_burst_02929A
}

// ---- Exits of the code after the launched piece, kept only in the program ROM ----

GAME_ROUTINE(0x040B78, m68k_040B78) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x040B9E, m68k_040B9E) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x040C14, m68k_040C14) {
    TAIL(anim_start_keep);  // jmp     anim_start_keep
}

GAME_ROUTINE(0x040C6C, m68k_040C6C) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x040E54, m68k_040E54) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x041008, m68k_041008) {
    TAIL(palette_fade_white);  // jmp     palette_fade_white
}

GAME_ROUTINE(0x041156, m68k_041156) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

}  // namespace game
