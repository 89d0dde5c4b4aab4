// The fragment pool: debris pieces that enemies throw off when they are hit
// or destroyed. Each piece takes a random frame, speed and direction from a
// per-kind template, flies, slows down, flickers out and is drawn into the
// sprite list its priority bits choose. The random routines are called in a
// fixed order per piece: every later random value of the game depends on it.
#include "game/library/pool_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

GAME_ROUTINE(0x049F8C, spawn_fragments) {
    push(move<L>(D[7]));       // move.l  d7,-(sp)
    put(D[7], move<L>(D[0]));  // move.l  d0,d7
    put(D[7], swap(D[7]));     // swap    d7
    do {
        A[0] = ram_fragment_pool;                                 // .piece: lea ram_fragment_pool,a0
        put(D[1], moveq(fragment_records - 1));                   // moveq   #39,d1
        tst<W>(rd<W>(ram_pool_level));                            // tst.w   ram_pool_level
        if (cc_eq()) put(D[1], moveq(fragment_records / 2 - 1));  // bne.s / moveq #19,d1
        for (;;) {
            tst<W>(rd<W>(A[0]));                     // .search: tst.w (a0)
            if (cc_eq()) break;                      // beq.s   .found
            A[0] += pool::size;                      // lea     32(a0),a0
            if (!dbra(D[1])) {                       // dbra    d1,.search
                put(D[7], move<L>(pop<L>()));        // move.l  (sp)+,d7
                ORI_SR(0x0001, 0x049FB2, 0x049FB6);  // ori     #1,sr  (carry: pool full)
                RTS();                               // rts
            }
        }
        push(move<L>(D[0]));           // .found: move.l d0,-(sp)
        BSR(0x049FBE, fragment_init);  // bsr.w   fragment_init
        put(D[0], move<L>(pop<L>()));  // move.l  (sp)+,d0
    } while (dbra(D[7]));              // dbra    d7,.piece
    put(D[7], move<L>(pop<L>()));      // move.l  (sp)+,d7
    tst<W>(D[0]);                      // tst.w   d0
    RTS();                             // rts
}

// ---- fragment_init ---------------------------------------------------------

// The frames of template kinds other than 3: word +12 += D0.w, the first
// frame is the result and the last one D0.w + the template's span (A2).
static void fragment_frames_tail() {
    rmw<W>(A[0] + pool::code, add<W>, D[0]);                                 // add.w   d0,12(a0)
    wr<W>(A[0] + fragment::first_frame, move<W>(rd<W>(A[0] + pool::code)));  // move.w 12(a0),28(a0)
    put<W>(D[0], add<W>(rd<W>(A[2]), D[0]));                                 // add.w   (a2),d0
    wr<W>(A[0] + fragment::last_frame, move<W>(D[0]));                       // move.w  d0,30(a0)
}

// The first and last frame by template kind (D1.w).
static void fragment_frames() {
    cmp<W>(3, D[1]);                                                             // cmpi.w  #3,d1
    if (cc_eq()) {                                                               // bne.s   .not3
        JSR(0x04A250, random_byte_3f);                                           // jsr     random_byte_3f
        put<W>(D[0], lsl<W>(3, D[0]));                                           // lsl.w   #3,d0
        rmw<W>(A[0] + pool::code, add<W>, D[0]);                                 // add.w   d0,12(a0)
        wr<W>(A[0] + fragment::first_frame, move<W>(rd<W>(A[0] + pool::code)));  // move.w 12(a0),28(a0)
        wr<W>(A[0] + fragment::last_frame, move<W>(rd<W>(A[2])));                // move.w (a2),30(a0)
        return;                                                                  // bra.s   .life
    }
    cmp<W>(5, D[1]);                          // .not3: cmpi.w #5,d1
    if (cc_eq()) {                            // bne.s   .not5
        JSR(0x04A26E, random_byte_b);         // jsr     random_byte_b
        put<W>(D[0], and_<W>(0x0020, D[0]));  // andi.w  #$20,d0
        fragment_frames_tail();               // bra.s   .tail
        return;
    }
    bool stage_colours = false;
    cmp<W>(4, D[1]);                    // .not5: cmpi.w #4,d1
    if (cc_eq()) stage_colours = true;  // beq.s   .stage
    else {
        cmp<W>(6, D[1]);          // cmpi.w  #6,d1
        stage_colours = cc_eq();  // bne.s   .others
    }
    if (stage_colours) {
        cmp<W>(1, rd<W>(ram_stage_id));                 // .stage: cmpi.w #1,ram_stage_id
        if (cc_eq()) {                                  // bne.s
            wr<B>(A[0] + pool::colour, move<B>(0x28));  // move.b  #$28,10(a0)
        } else {
            cmp<W>(2, rd<W>(ram_stage_id));                          // cmpi.w  #2,ram_stage_id
            if (cc_eq()) wr<B>(A[0] + pool::colour, move<B>(0x26));  // bne.s / move.b #$26,10(a0)
        }
        JSR(0x04A2A8, random_byte_3f);  // jsr     random_byte_3f
        put<W>(D[0], lsl<W>(5, D[0]));  // lsl.w   #5,d0
        fragment_frames_tail();         // bra.s   .tail
        return;
    }
    JSR(0x04A2B2, random_byte_d5);                           // .others: jsr random_byte_d5
    tst<B>(D[5]);                                            // tst.b   d5
    if (cc_mi()) wr<B>(A[0] + pool::colour, move<B>(0x27));  // bpl.s / move.b #$27,10(a0)
    JSR(0x04A2C2, random_byte_3f);                           // jsr     random_byte_3f
    tst<W>(D[1]);                                            // tst.w   d1
    if (cc_eq()) put<W>(D[0], lsl<W>(5, D[0]));              // bne.s / lsl.w #5,d0
    else put<W>(D[0], lsl<W>(7, D[0]));                      // lsl.w   #7,d0
    fragment_frames_tail();
}

// Life and speed by template kind (D1.w).
static void fragment_life() {
    cmp<W>(6, D[1]);                                // .life: cmpi.w #6,d1
    if (cc_eq()) {                                  // bne.s   .short
        wr<W>(A[0] + fragment::life, move<W>(90));  // move.w  #90,18(a0)
        JSR(0x04A2F0, random_byte_b);               // jsr     random_byte_b
        put<B>(D[0], and_<B>(0x07, D[0]));          // andi.b  #7,d0
        wr<B>(A[0] + pool::speed, move<B>(D[0]));   // move.b  d0,26(a0)
        return;                                     // bra.s   .form
    }
    JSR(0x04A300, random_byte);                                // .short: jsr random_byte
    if (cc_pl()) wr<B>(A[0] + pool::attr_low, move<B>(0x30));  // bmi.s / move.b #$30,11(a0)
    wr<W>(A[0] + fragment::life, move<W>(30));                 // move.w  #30,18(a0)
    JSR(0x04A314, random_byte_b);                              // jsr     random_byte_b
    put<B>(D[0], and_<B>(0x0F, D[0]));                         // andi.b  #15,d0
    put<B>(D[0], add<B>(22, D[0]));                            // addi.b  #22,d0
    wr<B>(A[0] + pool::speed, move<B>(D[0]));                  // move.b  d0,26(a0)
}

// The behaviour word and the direction; the caller's kind byte b is at
// 9(sp), its base direction at 8(sp).
static void fragment_form() {
    put(D[0], moveq(0));                     // .form: moveq #0,d0
    put<B>(D[0], move<B>(rd<B>(A[7] + 9)));  // move.b  9(sp),d0
    if (cc_pl()) {                           // bmi.s   .air
        put<W>(D[0], lsl<W>(2, D[0]));       // lsl.w   #2,d0
    } else {
        put<B>(D[0], not_<B>(D[0]));    // .air: not.b d0
        put<W>(D[0], lsl<W>(2, D[0]));  // lsl.w   #2,d0
        put<B>(D[0], not_<B>(D[0]));    // not.b   d0
        put<W>(D[0], ext<W>(D[0]));     // ext.w   d0
    }
    wr<W>(A[0] + fragment::behaviour, move<W>(D[0]));  // move.w  d0,16(a0)
    // Kept as the game does it: the form follows the sign of the behaviour
    // word, so an airborne kind byte whose complement is 32 or more flies as
    // a ground piece.
    if (cc_mi()) {                                    // bpl.s   .ground
        JSR(0x04A340, random_byte_b);                 // jsr     random_byte_b
        put<B>(D[0], and_<B>(0x0F, D[0]));            // andi.b  #15,d0
        rmw<B>(A[0] + pool::speed, add<B>, D[0]);     // add.b   d0,26(a0)
        JSR(0x04A34E, random_byte);                   // jsr     random_byte
        put<B>(D[0], asr<B>(2, D[0]));                // asr.b   #2,d0
        put<B>(D[0], add<B>(rd<B>(A[7] + 8), D[0]));  // add.b   8(sp),d0
    } else {
        JSR(0x04A35C, random_byte_7f);            // .ground: jsr random_byte_7f
        cmp<W>(22, D[0]);                         // cmpi.w  #22,d0
        if (cc_cc()) {                            // bcs.s   .wide
            cmp<W>(41, D[0]);                     // cmpi.w  #41,d0
            if (cc_ls()) {                        // bhi.s   .wide
                put<W>(D[0], add<W>(32, D[0]));   // addi.w  #32,d0
                put<W>(D[0], and_<W>(63, D[0]));  // andi.w  #63,d0
            }
        }
        rmw<B>(A[0] + fragment::behaviour + 1, bclr<B>, 5);  // .wide: bclr #5,17(a0)
        if (cc_ne()) {                                       // beq.s   .dir
            put<W>(D[0], add<W>(22, D[0]));                  // addi.w  #22,d0
            put<W>(D[0], lsr<W>(1, D[0]));                   // lsr.w   #1,d0
            put<W>(D[0], and_<W>(31, D[0]));                 // andi.w  #31,d0
            put<W>(D[0], add<W>(21, D[0]));                  // addi.w  #21,d0
        }
    }
    put<W>(D[1], move<W>(D[0]));                            // .dir: move.w d0,d1
    cmp<B>(31, D[1]);                                       // cmpi.b  #31,d1
    if (cc_hi()) rmw<B>(A[0] + pool::attr_low, add<B>, 4);  // bls.s / addq.b #4,11(a0)
    wr<B>(A[0] + pool::direction, move<B>(D[1]));           // move.b  d1,27(a0)
}

GAME_ROUTINE(0x04A212, fragment_init) {
    A[2] = rom_fragment_templates;                                   // lea     rom_fragment_templates,a2
    tst<B>(D[0]);                                                    // tst.b   d0
    if (cc_mi()) put<B>(D[0], not_<B>(D[0]));                        // bpl.s / not.b d0
    put<W>(D[1], move<W>(D[0]));                                     // move.w  d0,d1
    put<W>(D[1], and_<W>(0x0007, D[1]));                             // andi.w  #7,d1
    put<W>(D[0], move<W>(D[1]));                                     // move.w  d1,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                // add.w   d0,d0
    A[2] = rd<L>(A[2] + sext<W>(D[0]));                              // movea.l 0(a2,d0.w),a2
    wr<B>(A[0], move<B>(fragment::live_byte));                       // move.b  #$80,(a0)
    wr<L>(A[0] + pool::pos, move<L>(rd<L>(A[6] + pool::pos)));       // move.l 2(a6),2(a0)
    wr<L>(A[0] + pool::offsets, move<L>(rd<L>(postinc(A[2]))));      // move.l (a2)+,6(a0)
    wr<L>(A[0] + pool::attr, move<L>(rd<L>(postinc(A[2]))));         // move.l (a2)+,10(a0)
    wr<W>(A[0] + pool::sprite_size, move<W>(rd<W>(postinc(A[2]))));  // move.w (a2)+,14(a0)
    push(move<W>(D[1]));                                             // move.w  d1,-(sp)
    HELPER(fragment_frames());
    HELPER(fragment_life());
    HELPER(fragment_form());
    put<W>(D[0], move<W>(pop<W>()));  // move.w  (sp)+,d0
    RTS();                            // rts
}

// ---- The per-frame walk ----------------------------------------------------

GAME_ROUTINE(0x049FCE, update_fragments) {
    A[6] = ram_fragment_pool;                    // lea     ram_fragment_pool,a6
    put<W>(D[4], move<W>(rd<W>(ram_pan_step)));  // move.w  ram_pan_step,d4
    put(D[5], moveq(8));                         // moveq   #8,d5
    put(D[6], moveq(14));                        // moveq   #14,d6
    put(D[7], moveq(fragment_records - 1));      // moveq   #39,d7
    TAIL(fragment_pool_loop);                    // runs on into fragment_pool_loop
}

// The end of a record's turn: on to the next record, or the end of the walk.
// True when the caller goes on with the record at A6.
static bool fragment_next() {
    A[6] += pool::size;  // .next: lea 32(a6),a6
    return dbra(D[7]);   // dbra    d7,fragment_pool_loop
}

GAME_ROUTINE(0x049FEC, fragment_pool_loop) {
    for (;;) {
        put<B>(D[0], move<B>(rd<B>(A[6])));  // move.b  (a6),d0
        if (cc_ne()) {                       // beq.w   .next
            A[2] = A[6] + pool::pos_b;       // lea     4(a6),a2
            rmw<W>(A[2], sub<W>, D[4]);      // sub.w   d4,(a2)
            A[4] = A[6] + pool::speed;       // lea     26(a6),a4
            bool slows = true;
            cmp<B>(rd<B>(A[4]), D[5]);  // cmp.b   (a4),d5
            if (cc_cs()) {              // bcc.s   .mid
                put(D[1], moveq(2));    // moveq   #2,d1
            } else {
                cmp<B>(5, rd<B>(A[4]));      // .mid: cmpi.b #5,(a4)
                if (cc_ls()) slows = false;  // bls.s   .move
                else put(D[1], moveq(3));    // moveq   #3,d1
            }
            if (slows) {
                put<W>(D[1], and_<W>(rd<W>(ram_frame_counter), D[1]));  // and.w ram_frame_counter,d1
                if (cc_eq()) rmw<B>(A[4], sub<B>, 1);                   // bne.s / subq.b #1,(a4)
            }
            JSR(0x04A01C, move_object);                                // .move: jsr move_object
            put<W>(D[0], move<W>(rd<W>(A[6] + fragment::behaviour)));  // move.w 16(a6),d0
            if (cc_pl()) {                                             // bmi.s   .air
                put(D[1], moveq(0));                                   // moveq   #0,d1
                put<B>(D[1], move<B>(rd<B>(A[4])));                    // move.b  (a4),d1
                put<W>(D[1], add<W>(D[1], D[1]));                      // add.w   d1,d1
                put<W>(D[1], sub<W>(80, D[1]));                        // subi.w  #80,d1
                cmp<W>(3, rd<W>(ram_stage_number));                    // cmpi.w  #3,ram_stage_number
                if (cc_eq()) put<W>(D[1], sub<W>(272, D[1]));          // bne.s / subi.w #272,d1
                A[2] = A[6] + pool::pos_a;                             // lea     2(a6),a2
                rmw<W>(A[2], add<W>, D[1]);                            // add.w   d1,(a2)
            } else {
                put<W>(D[0], not_<W>(D[0]));  // .air: not.w d0
                A[2] = A[6] + pool::pos_a;    // lea     2(a6),a2
            }
            put(D[1], move<L>(rd<L>(A[2])));  // move.l  (a2),d1
            cmp<W>(0x3C00, D[1]);             // cmpi.w  #$3c00,d1
            bool gone = cc_cc();              // bcc.s   .free
            if (!gone) {
                put(D[1], swap(D[1]));  // swap    d1
                cmp<W>(0x5000, D[1]);   // cmpi.w  #$5000,d1
                gone = cc_cc();         // bcc.s   .free
            }
            bool draw = false;
            if (!gone) {
                JSR_COMPUTED(0x04A05C, rom_fragment_behaviour_table + sext<W>(D[0]));  // jsr table(pc,d0.w)
                cmp<W>(fragment::timed_behaviour, rd<W>(A[6] + fragment::behaviour));  // cmpi.w #24,16(a6)
                bool count_down = true;
                if (cc_eq()) {                                 // bne.s   .slow
                    rmw<W>(A[6] + fragment::life, sub<W>, 1);  // subq.w #1,18(a6)
                    if (cc_eq()) gone = true;                  // beq.s   .free
                    else {
                        cmp<W>(30, rd<W>(A[6] + fragment::life));  // cmpi.w #30,18(a6)
                        if (cc_cc()) draw = true;                  // bcc.s   .draw
                    }
                    count_down = false;
                } else {
                    cmp<B>(rd<B>(A[4]), D[5]);  // .slow: cmp.b (a4),d5
                    if (cc_ls()) {              // bhi.s   .life
                        draw = true;            // bra.s   .draw (speed 8 or more)
                        count_down = false;
                    }
                }
                if (count_down) {
                    rmw<W>(A[6] + fragment::life, sub<W>, 1);  // .life: subq.w #1,18(a6)
                    if (cc_eq()) gone = true;                  // beq.s   .free
                }
                if (!gone && !draw) {
                    btst<B>(0, rd<B>(A[6] + fragment::life + 1));  // btst #0,19(a6)
                    draw = cc_ne();                                // bne.s .draw / bra.s .next
                }
            }
            if (gone) clr<W>(A[6]);  // .free: clr.w (a6)
            if (draw) {
                put(D[1], moveq(0x30));                                 // .draw: moveq #$30,d1
                put<W>(D[1], and_<W>(rd<W>(A[6] + pool::attr), D[1]));  // and.w 10(a6),d1
                put<W>(D[1], lsr<W>(2, D[1]));                          // lsr.w   #2,d1
                JMP_COMPUTED(rom_fragment_draw_table + lo<W>(D[1]));    // jmp table(pc,d1.w)
            }
        }
        if (!fragment_next()) RTS();  // rts
    }
}

GAME_ROUTINE(0x04A0D4, fragment_draw_staged_d4) {
    JSR(0x04A0DA, sprite_put_object_staged_d4);  // jsr     sprite_put_object_staged_d4
    if (fragment_next()) TAIL(fragment_pool_loop);
    RTS();  // rts
}

GAME_ROUTINE(0x04A0E4, fragment_draw_main) {
    JSR(0x04A0EA, sprite_put_object);  // jsr     sprite_put_object
    rmw<B>(A[0] - 11, or_<B>, 0x10);   // ori.b   #$10,-11(a0)
    if (fragment_next()) TAIL(fragment_pool_loop);
    RTS();  // rts
}

GAME_ROUTINE(0x04A10E, fragment_draw_staged_d0) {
    JSR(0x04A114, sprite_put_object_staged_d0);  // jsr     sprite_put_object_staged_d0
    if (fragment_next()) TAIL(fragment_pool_loop);
    RTS();  // rts
}

// ---- Behaviours (A4 = the speed byte, D6 = 14) ----------------------------

// Steps the frame by `fast` at speed 14 or more, else by `slow`; past the
// last frame it wraps to the first, so the last frame is shown.
static void fragment_step_frames(int8_t slow, int8_t fast) {
    put(D[2], moveq(slow));                                                  // moveq   #slow,d2
    cmp<B>(rd<B>(A[4]), D[6]);                                               // cmp.b   (a4),d6
    if (cc_ls()) put(D[2], moveq(fast));                                     // bhi.s / moveq #fast,d2
    A[2] = A[6] + pool::code;                                                // lea     12(a6),a2
    rmw<W>(A[2], add<W>, D[2]);                                              // add.w   d2,(a2)
    put<W>(D[1], move<W>(rd<W>(A[2])));                                      // move.w  (a2),d1
    cmp<W>(rd<W>(A[6] + fragment::last_frame), D[1]);                        // cmp.w   30(a6),d1
    if (cc_hi()) wr<W>(A[2], move<W>(rd<W>(A[6] + fragment::first_frame)));  // bls.s / move.w 28(a6),(a2)
}

GAME_ROUTINE(0x04A142, fragment_anim_slow) {
    fragment_step_frames(1, 2);
    RTS();  // rts
}

GAME_ROUTINE(0x04A160, fragment_anim_fast) {
    fragment_step_frames(4, 8);
    RTS();  // rts
}

GAME_ROUTINE(0x04A17E, fragment_anim_layer2) {
    put(D[1], moveq(-64));                                  // moveq   #-64,d1
    put<W>(D[1], and_<W>(rd<W>(ram_layer2_step_a), D[1]));  // and.w   ram_layer_steps+8,d1
    rmw<W>(A[6] + pool::pos_a, sub<W>, D[1]);               // sub.w   d1,2(a6)
    TAIL(fragment_anim_slow);                               // bra.s   fragment_anim_slow
}

GAME_ROUTINE(0x04A1AA, fragment_anim_cycle) {
    put(D[2], moveq(1));        // moveq   #1,d2
    cmp<B>(rd<B>(A[4]), D[6]);  // cmp.b   (a4),d6
    if (cc_ls()) {              // bhi.s   .mid
        put(D[2], moveq(4));    // moveq   #4,d2
    } else {
        cmp<B>(8, rd<B>(A[4]));            // .mid: cmpi.b #8,(a4)
        if (cc_cc()) put(D[2], moveq(2));  // bcs.s / moveq #2,d2
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + fragment::last_frame)));            // move.w 30(a6),d0
    put<W>(D[0], lsr<W>(1, D[0]));                                        // lsr.w   #1,d0
    put(D[1], move<L>(rd<L>(rom_fragment_cycle_table + sext<W>(D[0]))));  // move.l table(pc,d0.w),d1
    A[2] += 10;                                                           // lea     10(a2),a2
    cmp<W>(31, rd<W>(A[6] + fragment::last_frame));                       // cmpi.w  #31,30(a6)
    bool wrap;
    if (cc_ls()) {                           // bhi.s   .backward
        rmw<W>(A[2], add<W>, D[2]);          // add.w   d2,(a2)
        put<W>(D[0], move<W>(rd<W>(A[2])));  // move.w  (a2),d0
        cmp<W>(D[1], D[0]);                  // cmp.w   d1,d0
        wrap = cc_cc();                      // bcs.s   .done
    } else {
        rmw<W>(A[2], sub<W>, D[2]);          // .backward: sub.w d2,(a2)
        put<W>(D[0], move<W>(rd<W>(A[2])));  // move.w  (a2),d0
        cmp<W>(D[1], D[0]);                  // cmp.w   d1,d0
        wrap = cc_ls();                      // bhi.s   .done
    }
    if (wrap) {
        put<W>(D[0], sub<W>(D[1], D[0]));  // .wrap: sub.w d1,d0
        put(D[1], swap(D[1]));             // swap    d1
        put<W>(D[0], add<W>(D[1], D[0]));  // add.w   d1,d0
        wr<W>(A[2], move<W>(D[0]));        // move.w  d0,(a2)
    }
    RTS();  // .done: rts
}

}  // namespace game
