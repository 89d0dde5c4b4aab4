// The explosion pool: sprite animations that destroyed enemies leave at
// their position, fixed to the scrolling background. Each frame every live
// record moves with the pan and with tile layer 0 (in two special cases
// layer 1), steps its animation by its kind and is drawn into the main list
// or a staged list; a record is freed only when it has scrolled out of the
// picture on axis A.
#include "game/library/pool_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

GAME_ROUTINE(0x049B24, explosion_spawn) {
    cmp<W>(5, rd<W>(ram_stage_id));               // cmpi.w  #5,ram_stage_id
    if (cc_eq()) {                                // bne.s   .stage4
        put(D[1], moveq(explosion_records - 1));  // moveq   #99,d1
    } else {
        cmp<W>(4, rd<W>(ram_stage_id));  // .stage4: cmpi.w #4,ram_stage_id
        if (cc_eq()) {                   // bne.s   .level
            put(D[1], moveq(19));        // moveq   #19,d1
        } else {
            tst<W>(rd<W>(ram_pool_level));  // .level: tst.w ram_pool_level
            if (cc_ne()) {                  // beq.s   .callers
                put(D[1], moveq(35));       // moveq   #35,d1
            } else {
                // Mended: the game searches as many records as the caller
                // left in D1.w (no caller sets it for this), past the pool's
                // end when it is large; here the search stops at the end.
                cmp<W>(explosion_records - 1, D[1]);
                if (cc_hi()) put<W>(D[1], move<W>(explosion_records - 1));
            }
        }
    }
    A[0] = ram_explosion_pool;  // .search: lea ram_explosion_pool,a0
    for (;;) {
        tst<W>(rd<W>(A[0]));                     // tst.w   (a0)
        if (cc_eq()) break;                      // beq.w   .found
        A[0] += pool::size;                      // lea     32(a0),a0
        if (!dbra(D[1])) {                       // dbra    d1,.search
            ORI_SR(0x0001, 0x049B5E, 0x049B62);  // ori     #1,sr  (carry: pool full)
            RTS();                               // rts
        }
    }
    push(move<W>(D[0]));                                     // .found: move.w d0,-(sp)
    cmp<B>(explosion::block_kind, D[0]);                     // cmpi.b  #$1c,d0
    if (cc_eq()) TAIL(explosion_spawn_block);                // beq.s   explosion_spawn_block
    put<W>(D[2], move<W>(D[0]));                             // move.w  d0,d2
    put<W>(D[1], move<W>(D[0]));                             // move.w  d0,d1
    put<W>(D[1], and_<W>(explosion::kind_mask, D[1]));       // andi.w  #$3c,d1
    A[2] = rd<L>(rom_explosion_templates + sext<W>(D[1]));   // movea.l templates(pc,d1.w),a2
    put<W>(D[2], or_<W>(pool::live, D[2]));                  // ori.w   #$8000,d2
    wr<W>(postinc(A[0]), move<W>(D[2]));                     // move.w  d2,(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(A[6] + pool::pos)));  // move.l  2(a6),(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[2]))));     // move.l  (a2)+,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(postinc(A[2]))));     // move.w  (a2)+,(a0)+
    wr<W>(A[0] + 2, move<W>(rd<W>(postinc(A[2]))));          // move.w  (a2)+,2(a0)
    wr<L>(A[0] + 4, move<L>(rd<L>(postinc(A[2]))));          // move.l  (a2)+,4(a0)
    tst<B>(D[0]);                                            // tst.b   d0
    if (cc_mi()) wr<B>(A[0] - 1, move<B>(0x20));             // bpl.s / move.b #$20,-1(a0)
    JSR(0x049EE0, random_byte);                              // jsr     random_byte
    if (cc_mi()) A[2] += 2;                                  // bpl.s / addq.l #2,a2
    wr<W>(A[0], move<W>(rd<W>(A[2])));                       // move.w  (a2),(a0)
    JSR(0x049EEC, random_byte);                              // jsr     random_byte
    if (cc_mi()) rmw<W>(A[0] - 2, add<W>, 4);                // bpl.s / addq.w #4,-2(a0)
    put<W>(D[0], move<W>(pop<W>()));                         // move.w  (sp)+,d0
    RTS();                                                   // rts
}

GAME_ROUTINE(0x049E90, explosion_spawn_block) {
    put<W>(D[0], or_<W>(pool::live, D[0]));                  // ori.w   #$8000,d0
    wr<W>(postinc(A[0]), move<W>(D[0]));                     // move.w  d0,(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(A[6] + pool::pos)));  // move.l  2(a6),(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[2]))));     // move.l  (a2)+,(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[2]))));     // move.l  (a2)+,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(postinc(A[2]))));     // move.w  (a2)+,(a0)+
    put<W>(D[0], move<W>(pop<W>()));                         // move.w  (sp)+,d0
    RTS();                                                   // rts
}

GAME_ROUTINE(0x049E8E, m68k_049E8E) { TAIL(explosion_spawn_block); }

// ---- The per-frame walk ----------------------------------------------------

// From the record at A6 on (next = true: from the one after it) to the end
// of the pool: the pan move and the handler of every live record. Ends the
// routine; the kind-0 body runs inline, as its own entry.
static void explosion_walk(bool next) {
    for (;;) {
        if (next) {
            A[6] += pool::size;      // .next: lea 32(a6),a6
            if (!dbra(D[7])) RTS();  // dbra d7,.record / rts
        }
        next = true;
        put<W>(D[1], move<W>(rd<W>(A[6])));                              // .record: move.w (a6),d1
        if (cc_eq()) continue;                                           // beq.s   .next
        rmw<W>(A[6] + pool::pos_b, sub<W>, D[6]);                        // sub.w   d6,4(a6)
        put(D[0], moveq(explosion::kind_mask));                          // moveq   #$3c,d0
        put<W>(D[0], and_<W>(D[1], D[0]));                               // and.w   d1,d0
        if (cc_eq()) TAIL(m68k_049BAE);                                  // beq.s   .kind0
        JSR_COMPUTED(0x049B84, rom_explosion_handlers + sext<W>(D[0]));  // jsr handlers(pc,d0.w)
    }
}

GAME_ROUTINE(0x049B64, explosion_pool_update) {
    A[6] = ram_explosion_pool;                   // lea     ram_explosion_pool,a6
    put<W>(D[6], move<W>(rd<W>(ram_pan_step)));  // move.w  ram_pan_step,d6
    put(D[7], moveq(explosion_records - 1));     // moveq   #99,d7
    explosion_walk(false);
}

// The cycling animation: every third frame the code steps by `step`, and
// after the fourth step it goes back by `back` first.
static void explosion_cycle(uint32_t step, uint32_t back) {
    rmw<W>(A[6] + explosion::timer, sub<W>, 1);        // subq.w  #1,16(a6)
    if (cc_cc()) return;                               // bcc.s   .hold
    wr<W>(A[6] + explosion::timer, move<W>(2));        // move.w  #2,16(a6)
    rmw<W>(A[6] + explosion::counter, sub<W>, 1);      // subq.w  #1,18(a6)
    if (cc_eq()) {                                     // bne.s   .step
        wr<W>(A[6] + explosion::counter, move<W>(4));  // move.w  #4,18(a6)
        rmw<W>(A[6] + pool::code, sub<W>, back);       // subi.w  #back,12(a6)
    }
    rmw<W>(A[6] + pool::code, add<W>, step);  // .step: addq/addi.w #step,12(a6)
}

// The layer lock on the axis-A step word at `step_word`, then the removal
// test: true when the record stays (it is freed otherwise).
static bool explosion_lock_keeps(uint32_t step_word) {
    put(D[0], moveq(-64));                             // moveq   #-64,d0
    put<W>(D[0], and_<W>(rd<W>(step_word), D[0]));     // and.w   step,d0
    rmw<W>(A[6] + pool::pos_a, sub<W>, D[0]);          // sub.w   d0,2(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + pool::pos_a)));  // move.w  2(a6),d0
    put<W>(D[0], add<W>(0x2800, D[0]));                // addi.w  #$2800,d0
    cmp<W>(0x2000, D[0]);                              // cmpi.w  #$2000,d0
    if (cc_cc()) return true;                          // bcs.s   .remove
    clr<W>(A[6]);                                      // .remove: clr.w (a6)
    return false;
}

GAME_ROUTINE(0x049BAE, m68k_049BAE) {
    explosion_cycle(4, 16);
    tst<B>(D[1]);   // tst.b   d1
    if (cc_pl()) {  // bmi.s   .staged
        if (explosion_lock_keeps(ram_layer_steps)) {
            JSR(0x049BF4, sprite_put_object);  // jsr     sprite_put_object
        }
    } else {
        if (explosion_lock_keeps(ram_layer_steps)) {
            JSR(0x049C1E, sprite_put_object_staged_d0);  // jsr     sprite_put_object_staged_d0
        }
    }
    explosion_walk(true);
}

// The common end of the handlers: the staged list when D1's low byte is
// negative, else the main list.
static void explosion_draw_by_kind() {
    tst<B>(D[1]);                              // tst.b   d1
    if (cc_mi()) TAIL(explosion_draw_staged);  // bmi.w   explosion_draw_staged
    TAIL(explosion_draw_main);                 // bra.w   explosion_draw_main
}

GAME_ROUTINE(0x049D72, explosion_draw_main) {
    if (explosion_lock_keeps(ram_layer_steps)) TAIL(m68k_049D8C);  // jmp sprite_put_object
    RTS();                                                         // rts
}

GAME_ROUTINE(0x049D8C, m68k_049D8C) { TAIL(sprite_put_object); }

GAME_ROUTINE(0x049D92, explosion_draw_staged) {
    if (explosion_lock_keeps(ram_layer_steps)) TAIL(m68k_049DAC);  // jmp sprite_put_object_staged_d0
    RTS();                                                         // rts
}

GAME_ROUTINE(0x049DAC, m68k_049DAC) { TAIL(sprite_put_object_staged_d0); }

GAME_ROUTINE(0x049C34, m68k_049C34) {
    explosion_cycle(9, 36);
    cmp<W>(1, rd<W>(ram_stage_id));                                        // cmpi.w  #1,ram_stage_id
    if (cc_eq()) {                                                         // bne.s   .usual
        tst<W>(rd<W>(ram_stage_obj_flags));                                // tst.w   ram_stage_obj_flags
        if (cc_ne()) {                                                     // beq.s   .usual
            rmw<B>(A[6] + pool::attr_low, or_<B>, 0x10);                   // ori.b   #$10,11(a6)
            if (explosion_lock_keeps(ram_layer_steps)) TAIL(m68k_049C96);  // jmp sprite_put_object_staged_d4
            RTS();                                                         // rts
        }
    }
    explosion_draw_by_kind();  // .usual
}

GAME_ROUTINE(0x049C96, m68k_049C96) { TAIL(sprite_put_object_staged_d4); }

GAME_ROUTINE(0x049C9C, m68k_049C9C) {
    explosion_cycle(16, 64);
    cmp<W>(3, rd<W>(ram_stage_id));                               // cmpi.w  #3,ram_stage_id
    if (cc_eq()) {                                                // bne.s   .usual
        tst<W>(rd<W>(ram_stage_obj_flags));                       // tst.w   ram_stage_obj_flags
        if (cc_ne()) {                                            // beq.s   .usual
            if (!explosion_lock_keeps(ram_layer1_step_a)) RTS();  // layer 1; bcs .remove / rts
            tst<B>(D[1]);                                         // tst.b   d1
            if (cc_mi()) TAIL(m68k_049D1E);                       // bmi.s   (jmp sprite_put_object_staged_d0)
            TAIL(m68k_049CFC);                                    // jmp     sprite_put_object
        }
    }
    explosion_draw_by_kind();  // .usual
}

GAME_ROUTINE(0x049CFC, m68k_049CFC) { TAIL(sprite_put_object); }

GAME_ROUTINE(0x049D1E, m68k_049D1E) { TAIL(sprite_put_object_staged_d0); }

// The table-timed animation: each step shows a frame for the duration the
// table at `durations` gives, then moves the code on by 4; it stops on
// `held` (reached from `end` when end is not 0, or directly).
static void explosion_timed(uint32_t durations, uint16_t end, uint16_t held) {
    cmp<W>(held, rd<W>(A[6] + pool::code));                                     // cmpi.w  #held,12(a6)
    if (cc_eq()) return;                                                        // beq.s   .draw
    rmw<W>(A[6] + explosion::timer, sub<W>, 1);                                 // subq.w  #1,16(a6)
    if (cc_cc()) return;                                                        // bcc.s   .draw
    put<W>(D[0], move<W>(rd<W>(A[6] + explosion::counter)));                    // move.w  18(a6),d0
    wr<W>(A[6] + explosion::timer, move<W>(rd<W>(durations + sext<W>(D[0]))));  // move.w table(pc,d0.w),16(a6)
    rmw<W>(A[6] + explosion::counter, add<W>, 2);                               // addq.w  #2,18(a6)
    rmw<W>(A[6] + pool::code, add<W>, 4);                                       // addq.w  #4,12(a6)
    if (end == 0) return;
    cmp<W>(end, rd<W>(A[6] + pool::code));                 // cmpi.w  #end,12(a6)
    if (cc_eq()) wr<W>(A[6] + pool::code, move<W>(held));  // bne.s / move.w #held,12(a6)
}

GAME_ROUTINE(0x049D24, m68k_049D24) {
    explosion_timed(rom_explosion_durations, 0xD8EC, 0xBED3);
    explosion_draw_by_kind();
}

GAME_ROUTINE(0x049DB6, m68k_049DB6) {
    explosion_timed(rom_explosion_durations, 0xD8EC, 0xBED3);
    if (!explosion_lock_keeps(ram_layer_steps)) RTS();  // rts
    push(move<L>(D[6]));                                // move.l  d6,-(sp)  (the pan step)
    put(D[6], move<L>(0x00C000C0));                     // move.l  #$00c000c0,d6
    JSR(0x049E0C, sprite_put_object_zoom);              // jsr     sprite_put_object_zoom
    put(D[6], move<L>(pop<L>()));                       // move.l  (sp)+,d6
    RTS();                                              // rts
}

GAME_ROUTINE(0x049E14, m68k_049E14) {
    explosion_timed(rom_explosion_durations_b, 0, 0xB738);
    explosion_draw_by_kind();
}

GAME_ROUTINE(0x049E58, m68k_049E58) {
    put<W>(D[0], move<W>(rd<W>(ram_encounter_drift)));  // move.w  ram_encounter_words+16,d0
    rmw<W>(A[6] + pool::pos_b, add<W>, D[0]);           // add.w   d0,4(a6)
    explosion_cycle(4, 16);
    explosion_draw_by_kind();
}

}  // namespace game
