// The flying sprite: an effect of one of several kinds that starts after an
// optional delay (following a layer's scroll while it waits, if asked),
// flies with a speed and direction scaled by its zoom, is pulled by a
// constant acceleration, steps through pictures chosen by its direction and
// frees itself when its picture reaches the kind's end code. It is drawn
// plain or zoomed into one of four sprite lists by its attribute bits. A
// sprite whose start is off screen is never started.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/library/effect_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_flying_sprite_kinds = 0x02BD4E;     // long per kind (by word +16) -> 18-byte kind record
constexpr uint32_t rom_flying_sprite_pictures = 0x02BD6E;  // long per kind -> code offsets by direction set
constexpr uint32_t rom_flying_sprite_flips = 0x02BD8E;     // 16 bytes added to attribute byte +11
constexpr uint32_t rom_flying_sprite_sets = 0x02BD9E;      // 16 words: offset of a set's code offset
}  // namespace

namespace flying_sprite {
inline constexpr uint32_t plain_draws = 0x02BD12;   // four 8-byte jump slots
inline constexpr uint32_t zoomed_draws = 0x02BD30;  // the zoomed forms, 0x1E after the plain ones

inline constexpr uint32_t kind = 0x10;       /* slot +0x10 word: 4 x kind */
inline constexpr uint32_t offset = 0x12;     /* slot +0x12 long: added to the position once */
inline constexpr uint32_t speed = 0x16;      /* slot +0x16 byte: 0 = no velocity */
inline constexpr uint32_t direction = 0x17;  /* slot +0x17 byte */
inline constexpr uint32_t attr = 0x18;       /* slot +0x18 word */
inline constexpr uint32_t moving = 0x1A;     /* slot +0x1A word */
inline constexpr uint32_t pull_timer = 0x1C; /* slot +0x1C byte; +0x1D its reload */
inline constexpr uint32_t pull_reload = 0x1D;
inline constexpr uint32_t pull_a = 0x1E;       /* slot +0x1E word */
inline constexpr uint32_t pull_b = 0x20;       /* slot +0x20 word */
inline constexpr uint32_t layer = 0x22;        /* slot +0x22 word: 0, 4 or 8 */
inline constexpr uint32_t delay = 0x24;        /* slot +0x24 word */
inline constexpr uint32_t zoom = 0x26;         /* slot +0x26 long: zoom A, zoom B (0x0100 = 1:1) */
inline constexpr uint32_t zoom_b = 0x28;       /* slot +0x28 word */
inline constexpr uint32_t velocity_a = 0x2A;   /* slot +0x2A word */
inline constexpr uint32_t velocity_b = 0x2C;   /* slot +0x2C word */
inline constexpr uint32_t picture_left = 0x2E; /* slot +0x2E word */
inline constexpr uint32_t code_step = 0x30;    /* slot +0x30 word */
inline constexpr uint32_t code_end = 0x32;     /* slot +0x32 word */
inline constexpr uint32_t durations = 0x34;    /* slot +0x34 long */
inline constexpr uint32_t follow = 0x3E;       /* slot +0x3E word: the spawn parameter */
inline constexpr uint32_t zoom_1to1 = 0x01000100;
}  // namespace flying_sprite

GAME_ROUTINE(0x02BBC8, flying_sprite_effect_init) {
    put(D[0], move<L>(rd<L>(A[6] + flying_sprite::offset)));            // move.l  18(a6),d0
    rmw<L>(A[6] + effect_slot::pos, add<L>, D[0]);                      // add.l   d0,2(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + effect_slot::pos_b)));            // move.w  4(a6),d0
    put<W>(D[0], add<W>(0x1000, D[0]));                                 // addi.w  #$1000,d0
    cmp<W>(0x5C00, D[0]);                                               // cmpi.w  #$5c00,d0
    if (cc_cc()) RTS();                                                 // bcc.s   .done
    put<W>(D[0], move<W>(rd<W>(A[6] + effect_slot::pos_a)));            // move.w  2(a6),d0
    put<W>(D[0], add<W>(0x1000, D[0]));                                 // addi.w  #$1000,d0
    cmp<W>(0x7000, D[0]);                                               // cmpi.w  #$7000,d0
    if (cc_cc()) RTS();                                                 // bcc.s   .done
    wr<W>(A[6] + effect_slot::state, move<W>(0x8000));                  // move.w  #$8000,(a6)
    put(D[0], moveq(0));                                                // moveq   #0,d0
    put(D[1], moveq(0));                                                // moveq   #0,d1
    put(D[2], moveq(0));                                                // moveq   #0,d2
    put(D[3], moveq(0));                                                // moveq   #0,d3
    put<B>(D[0], move<B>(rd<B>(A[6] + flying_sprite::speed)));          // move.b  22(a6),d0
    if (cc_ne()) {                                                      // beq.s   .zoom
        put<B>(D[1], move<B>(rd<B>(A[6] + flying_sprite::direction)));  // move.b 23(a6),d1
        put<B>(D[1], and_<B>(0x3F, D[1]));                              // andi.b  #$3f,d1
        JSR(0x02BC0C, velocity_from_direction);                         // jsr     velocity_from_direction
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + flying_sprite::zoom)));                  // .zoom: move.w 38(a6),d0
    put<W>(D[0], asr<W>(4, D[0]));                                             // asr.w   #4,d0
    put(D[2], muls(D[0], D[2]));                                               // muls.w  d0,d2
    put<W>(D[2], asr<W>(4, D[2]));                                             // asr.w   #4,d2
    wr<W>(A[6] + flying_sprite::velocity_a, move<W>(D[2]));                    // move.w  d2,42(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + flying_sprite::zoom_b)));                // move.w  40(a6),d0
    put<W>(D[0], asr<W>(4, D[0]));                                             // asr.w   #4,d0
    put(D[3], muls(D[0], D[3]));                                               // muls.w  d0,d3
    put<W>(D[3], asr<W>(4, D[3]));                                             // asr.w   #4,d3
    wr<W>(A[6] + flying_sprite::velocity_b, move<W>(D[3]));                    // move.w  d3,44(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + flying_sprite::kind)));                  // move.w  16(a6),d0
    A[0] = rom_flying_sprite_kinds;                                            // lea     rom_kinds,a0
    A[1] = rd<L>(A[0] + sext<W>(D[0]));                                        // movea.l 0(a0,d0.w),a1
    A[0] = rom_flying_sprite_pictures;                                         // lea     rom_pictures,a0
    A[2] = rd<L>(A[0] + sext<W>(D[0]));                                        // movea.l 0(a0,d0.w),a2
    wr<L>(A[6] + head::offset_a, move<L>(rd<L>(postinc(A[1]))));               // move.l  (a1)+,6(a6)
    wr<W>(A[6] + head::attr, move<W>(rd<W>(A[6] + flying_sprite::attr)));      // move.w 24(a6),10(a6)
    wr<W>(A[6] + head::code, move<W>(rd<W>(postinc(A[1]))));                   // move.w  (a1)+,12(a6)
    put(D[0], moveq(0));                                                       // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + flying_sprite::direction)));             // move.b  23(a6),d0
    put<B>(D[0], add<B>(2, D[0]));                                             // addq.b  #2,d0
    put<B>(D[0], lsr<B>(2, D[0]));                                             // lsr.b   #2,d0
    put<W>(D[0], and_<W>(0x0F, D[0]));                                         // andi.w  #$f,d0
    put<W>(D[1], move<W>(D[0]));                                               // move.w  d0,d1
    put<W>(D[1], add<W>(D[1], D[1]));                                          // add.w   d1,d1
    A[0] = rom_flying_sprite_sets;                                             // lea     rom_sets,a0
    put<W>(D[1], move<W>(rd<W>(A[0] + sext<W>(D[1]))));                        // move.w  0(a0,d1.w),d1
    put<W>(D[1], move<W>(rd<W>(A[2] + sext<W>(D[1]))));                        // move.w  0(a2,d1.w),d1
    rmw<W>(A[6] + head::code, add<W>, D[1]);                                   // add.w   d1,12(a6)
    A[0] = rom_flying_sprite_flips;                                            // lea     rom_flips,a0
    put<B>(D[2], move<B>(rd<B>(A[0] + sext<W>(D[0]))));                        // move.b  0(a0,d0.w),d2
    rmw<B>(A[6] + head::attr_low, add<B>, D[2]);                               // add.b   d2,11(a6)
    wr<W>(A[6] + head::size, move<W>(rd<W>(postinc(A[1]))));                   // move.w  (a1)+,14(a6)
    wr<W>(A[6] + flying_sprite::picture_left, move<W>(rd<W>(postinc(A[1]))));  // move.w (a1)+,46(a6)
    wr<W>(A[6] + flying_sprite::code_step, move<W>(rd<W>(postinc(A[1]))));     // move.w (a1)+,48(a6)
    put<W>(D[0], move<W>(rd<W>(postinc(A[1]))));                               // move.w  (a1)+,d0
    put<W>(D[0], add<W>(D[1], D[0]));                                          // add.w   d1,d0
    wr<W>(A[6] + flying_sprite::code_end, move<W>(D[0]));                      // move.w  d0,50(a6)
    wr<L>(A[6] + flying_sprite::durations, move<L>(rd<L>(postinc(A[1]))));     // move.l (a1)+,52(a6)
    TAIL(flying_sprite_effect_frame);  // runs on into flying_sprite_effect_frame
}

GAME_ROUTINE(0x02BC7A, flying_sprite_effect_frame) {
    tst<W>(rd<W>(A[6] + flying_sprite::delay));                     // tst.w   36(a6)
    if (cc_ne()) {                                                  // beq.s   .move
        tst<W>(rd<W>(A[6] + flying_sprite::follow));                // tst.w   62(a6)
        if (cc_ne()) {                                              // beq.s   .wait
            A[0] = ram_layer_steps;                                 // lea     $1013ca,a0
            adda_w(A[0], rd<W>(A[6] + flying_sprite::layer));       // adda.w  34(a6),a0
            put<W>(D[0], move<W>(rd<W>(A[0])));                     // move.w  (a0),d0
            put<W>(D[0], and_<W>(tile_enemy::whole_pixels, D[0]));  // andi.w  #$ffc0,d0
            rmw<W>(A[6] + effect_slot::pos_a, sub<W>, D[0]);        // sub.w   d0,2(a6)
        }
        rmw<W>(A[6] + flying_sprite::delay, sub<W>, 1);  // .wait: subq.w #1,36(a6)
        if (cc_ne()) RTS();                              // beq.s   .move / rts
    }
    tst<W>(rd<W>(A[6] + flying_sprite::moving));              // .move: tst.w 26(a6)
    if (cc_ne()) {                                            // beq.s   .pictures
        rmw<B>(A[6] + flying_sprite::pull_timer, sub<B>, 1);  // subq.b  #1,28(a6)
        if (cc_cs()) {                                        // bcc.s   .add
            wr<B>(A[6] + flying_sprite::pull_timer,
                  move<B>(rd<B>(A[6] + flying_sprite::pull_reload)));    // move.b 29(a6),28(a6)
            put<W>(D[0], move<W>(rd<W>(A[6] + flying_sprite::pull_b)));  // move.w  32(a6),d0
            rmw<W>(A[6] + flying_sprite::velocity_b, sub<W>, D[0]);      // sub.w   d0,44(a6)
            put<W>(D[0], move<W>(rd<W>(A[6] + flying_sprite::pull_a)));  // move.w  30(a6),d0
            rmw<W>(A[6] + flying_sprite::velocity_a, sub<W>, D[0]);      // sub.w   d0,42(a6)
        }
        put<W>(D[0], move<W>(rd<W>(A[6] + flying_sprite::velocity_b)));  // .add: move.w 44(a6),d0
        rmw<W>(A[6] + effect_slot::pos_b, add<W>, D[0]);                 // add.w   d0,4(a6)
        put<W>(D[0], move<W>(rd<W>(A[6] + flying_sprite::velocity_a)));  // move.w  42(a6),d0
        rmw<W>(A[6] + effect_slot::pos_a, add<W>, D[0]);                 // add.w   d0,2(a6)
    }
    rmw<W>(A[6] + flying_sprite::picture_left, sub<W>, 1);              // .pictures: subq.w #1,46(a6)
    if (cc_cs()) {                                                      // bcc.s   .draw
        put<W>(D[0], move<W>(rd<W>(A[6] + flying_sprite::code_step)));  // move.w  48(a6),d0
        rmw<W>(A[6] + head::code, add<W>, D[0]);                        // add.w   d0,12(a6)
        put<W>(D[0], move<W>(rd<W>(A[6] + head::code)));                // move.w  12(a6),d0
        cmp<W>(rd<W>(A[6] + flying_sprite::code_end), D[0]);            // cmp.w   50(a6),d0
        if (cc_eq()) {                                                  // bne.s   .next
            clr<W>(A[6] + effect_slot::state);                          // clr.w   (a6)
            RTS();                                                      // rts
        }
        A[0] = rd<L>(A[6] + flying_sprite::durations);                             // .next: movea.l 52(a6),a0
        wr<W>(A[6] + flying_sprite::picture_left, move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,46(a6)
        wr<L>(A[6] + flying_sprite::durations, move<L>(A[0]));                     // move.l  a0,52(a6)
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + head::attr)));                      // .draw: move.w 10(a6),d0
    put<W>(D[0], and_<W>(0x30, D[0]));                                    // andi.w  #$30,d0
    put<W>(D[0], lsr<W>(1, D[0]));                                        // lsr.w   #1,d0
    cmp<L>(flying_sprite::zoom_1to1, rd<L>(A[6] + flying_sprite::zoom));  // cmpi.l  #$1000100,38(a6)
    if (cc_eq()) {                                                        // bne.s   .zoomed
        A[0] = flying_sprite::plain_draws;                                // lea     plain_draws,a0
        JMP_COMPUTED(A[0] + sext<W>(D[0]));                               // jmp     0(a0,d0.w)
    }
    put(D[6], move<L>(rd<L>(A[6] + flying_sprite::zoom)));  // .zoomed: move.l 38(a6),d6
    A[0] = flying_sprite::zoomed_draws;                     // lea     zoomed_draws,a0
    JMP_COMPUTED(A[0] + sext<W>(D[0]));                     // jmp     0(a0,d0.w)
}

GAME_ROUTINE(0x02BD12, m68k_02BD12) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x02BD1A, m68k_02BD1A) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x02BD22, m68k_02BD22) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x02BD2A, m68k_02BD2A) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x02BD30, m68k_02BD30) {
    TAIL(sprite_put_object_zoom);  // jmp     sprite_put_object_zoom
}

GAME_ROUTINE(0x02BD38, m68k_02BD38) {
    TAIL(sprite_put_object_zoom_staged_d0);  // jmp     sprite_put_object_zoom_staged_d0
}

GAME_ROUTINE(0x02BD40, m68k_02BD40) {
    TAIL(sprite_put_object_zoom_staged_d0);  // jmp     sprite_put_object_zoom_staged_d0
}

GAME_ROUTINE(0x02BD48, m68k_02BD48) {
    TAIL(sprite_put_object_zoom_staged_d4);  // jmp     sprite_put_object_zoom_staged_d4
}

}  // namespace game
