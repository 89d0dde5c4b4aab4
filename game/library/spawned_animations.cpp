// Animated spawned objects: an animated object and a drifting object that
// live in enemy task slots, and a drifting effect in a slot of the effect
// table, each built from the spawn parameter block its spawner filled. Each
// may wait a number of frames before it appears, may drop a pool item and
// fragments when it starts, then plays its kind's animation script to the
// end. The object types and effect types that lead here are program-ROM data.
#include "game/library/records.h"
#include "game/library/spark_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

using namespace spawned;

// The start of a task-driven object: the pool item (kind masked to 0-7)
// and the fragments its block asks for. D0 is changed.
static void spawned_start_extras(uint32_t item_ret, uint32_t fragments_ret) {
    put<B>(D[0], move<B>(rd<B>(A[5] + task_item_kind)));  // move.b  29(a5),d0
    if (cc_ne()) {                                        // beq.s   .no_item
        put<W>(D[0], and_<W>(7, D[0]));                   // andi.w  #7,d0
        JSR(item_ret, alloc_pool_b95c);                   // jsr     alloc_pool_b95c
    }
    tst<B>(rd<B>(A[5] + task_fragments));                           // .no_item: tst.b 30(a5)
    if (cc_eq()) return;                                            // beq.s   .no_fragments
    put(D[0], moveq(0));                                            // moveq   #0,d0
    wr<B>(A[6] + record_class, move<B>(rd<B>(A[5] + task_class)));  // move.b 31(a5),30(a6)
    put(D[0], move<L>(rd<L>(A[5] + task_fragment_arg)));            // move.l  32(a5),d0
    JSR(fragments_ret, spawn_fragments);                            // jsr    spawn_fragments
}

// The same on the last frame of the wait: the item kind as a whole long.
static void spawned_delayed_extras(uint32_t item_ret, uint32_t fragments_ret) {
    put(D[0], moveq(0));                                            // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[5] + task_item_kind)));            // move.b  29(a5),d0
    if (cc_ne()) JSR(item_ret, alloc_pool_b95c);                    // beq.s / jsr alloc_pool_b95c
    tst<B>(rd<B>(A[5] + task_fragments));                           // tst.b   30(a5)
    if (cc_eq()) return;                                            // beq.s   .start
    put(D[0], moveq(0));                                            // moveq   #0,d0
    wr<B>(A[6] + record_class, move<B>(rd<B>(A[5] + task_class)));  // move.b 31(a5),30(a6)
    put(D[0], move<L>(rd<L>(A[5] + task_fragment_arg)));            // move.l  32(a5),d0
    JSR(fragments_ret, spawn_fragments);                            // jsr    spawn_fragments
}

// Layer lock: record byte +1 bit 6 and the layer selector word +18.
static void spawned_layer_lock() {
    tst<B>(rd<B>(A[5] + task_layer_lock));                                    // tst.b   13(a5)
    if (cc_eq()) return;                                                      // beq.s   .unlocked
    rmw<W>(A[6] + head::state, or_<W>, 0x0040);                               // ori.w   #$40,(a6)
    wr<W>(A[6] + record_layer_word, move<W>(rd<W>(A[5] + task_layer_word)));  // move.w 20(a5),18(a6)
}

// A layer-locked object starts on the pan.
static void spawned_pan_offset() {
    tst<B>(rd<B>(A[5] + task_layer_lock));         // tst.b   13(a5)
    if (cc_eq()) return;                           // beq.s   .done
    put<W>(D[0], move<W>(rd<W>(ram_pan_offset)));  // move.w  ram_pan_offset,d0
    rmw<W>(A[6] + head::pos_b, add<W>, D[0]);      // add.w d0,4(a6)
}

// The far off-screen test of the drifting kinds on D0 = position long:
// true when axis B is outside -0x1000..0x4BFF or axis A outside
// -0x1000..0x5FFF.
static bool spawned_far_off_screen() {
    put<W>(D[0], add<W>(0x1000, D[0]));  // addi.w  #$1000,d0
    put<W>(D[0], add<W>(0xA400, D[0]));  // addi.w  #$a400,d0
    if (cc_cs()) return true;            // bcs.s   .outside
    put(D[0], swap(D[0]));               // swap    d0
    put<W>(D[0], add<W>(0x1000, D[0]));  // addi.w  #$1000,d0
    put<W>(D[0], add<W>(0x9000, D[0]));  // addi.w  #$9000,d0
    return cc_cs();                      // bcs.s   .outside
}

// A5 = task, A6 = its part record, D0.w high byte = the record's byte +0.
GAME_ROUTINE(0x04EF54, anim_object_init) {
    put<B>(D[0], or_<B>(0x3C, D[0]));                                // ori.b   #$3c,d0
    put<B>(D[0], or_<B>(rd<B>(A[5] + task_kind_bits), D[0]));        // or.b  14(a5),d0
    wr<W>(A[6] + head::state, move<W>(D[0]));                        // move.w  d0,(a6)
    wr<B>(A[6] + head::attr_low, move<B>(rd<B>(A[5] + task_attr)));  // move.b 28(a5),11(a6)
    put(D[0], move<L>(rd<L>(A[5] + task_pos)));                      // move.l  16(a5),d0
    put(D[0], add<L>(rd<L>(A[5] + task_pos_add), D[0]));             // add.l   22(a5),d0
    wr<L>(A[6] + head::pos_a, move<L>(D[0]));                        // move.l  d0,2(a6)
    spawned_layer_lock();
    wr<W>(A[6] + head::speed, move<W>(rd<W>(A[5] + task_speed)));     // move.w 26(a5),26(a6)
    wr<B>(A[5] + task_dir64, move<B>(rd<B>(A[5] + task_direction)));  // move.b 27(a5),34(a5)
    clr<W>(A[6] + head::anim_timer);                                  // clr.w   16(a6)
    tst<B>(rd<B>(A[5] + task_delay));                                 // tst.b   15(a5)
    if (cc_eq()) {                                                    // bne.s   .delayed
        HELPER(spawned_start_extras(0x04EFA6, 0x04EFBE));
        JSR(0x04EFC4, anim_start_keep_attr);  // jsr     anim_start_keep_attr
    }
    spawned_pan_offset();  // .delayed:
    RTS();                 // rts
}

// D0.w = the pan step the dispatcher subtracted; D4 as the caller left it.
GAME_ROUTINE(0x04EFD8, anim_object_frame) {
    tst<B>(rd<B>(A[5] + task_delay));                    // tst.b   15(a5)
    if (cc_ne()) {                                       // bne.s   .waiting
        btst<L>(5, D[4]);                                // .waiting: btst #5,d4
        if (cc_ne()) {                                   // beq.s   .no_pan
            put<W>(D[0], move<W>(rd<W>(ram_pan_step)));  // move.w  ram_pan_step,d0
            rmw<W>(A[6] + head::pos_b, sub<W>, D[0]);    // sub.w d0,4(a6)
        }
        btst<B>(0, rd<B>(A[5] + task_layer_lock));         // .no_pan: btst #0,13(a5)
        if (cc_ne()) JSR(0x04F036, layer_lock_by_record);  // beq.s / jsr layer_lock_by_record
        rmw<B>(A[5] + task_delay, sub<B>, 1);              // subq.b #1,15(a5)
        if (cc_ne()) RTS();                                // bne.s   (rts)
        HELPER(spawned_delayed_extras(0x04F04A, 0x04F062));
        TAIL(m68k_04F062);  // runs on into m68k_04F062
    }
    // Alive while, on each axis, position - offset lies below the screen
    // size minus twice the offset (unsigned).
    rmw<W>(A[6] + head::pos_b, add<W>, D[0]);          // add.w d0,4(a6)
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));     // move.l  2(a6),d0
    put(D[1], move<L>(rd<L>(A[6] + head::offset_a)));  // move.l  6(a6),d1
    put<W>(D[0], sub<W>(D[1], D[0]));                  // sub.w   d1,d0
    put<W>(D[1], add<W>(D[1], D[1]));                  // add.w   d1,d1
    put<W>(D[1], neg<W>(D[1]));                        // neg.w   d1
    put<W>(D[1], add<W>(screen_b, D[1]));              // addi.w  #$3c00,d1
    cmp<W>(D[1], D[0]);                                // cmp.w   d1,d0
    if (cc_cc()) TAIL(m68k_04F012);                    // bcc.s   m68k_04F012
    put(D[0], swap(D[0]));                             // swap    d0
    put(D[1], swap(D[1]));                             // swap    d1
    put<W>(D[0], sub<W>(D[1], D[0]));                  // sub.w   d1,d0
    put<W>(D[1], add<W>(D[1], D[1]));                  // add.w   d1,d1
    put<W>(D[1], neg<W>(D[1]));                        // neg.w   d1
    put<W>(D[1], add<W>(screen_a, D[1]));              // addi.w  #$5000,d1
    cmp<W>(D[1], D[0]);                                // cmp.w   d1,d0
    if (cc_cc()) TAIL(m68k_04F012);                    // bcc.s   m68k_04F012
    put<W>(D[4], move<W>(rd<W>(A[6] + head::state)));  // move.w  (a6),d4
    TAIL(m68k_04F00C);                                 // runs on into m68k_04F00C
}

GAME_ROUTINE(0x04F00C, m68k_04F00C) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x04F012, m68k_04F012) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x04F062, m68k_04F062) {
    TAIL(anim_start_keep_attr);  // jmp     anim_start_keep_attr
}

GAME_ROUTINE(0x04F06A, m68k_04F06A) {
    TAIL(object_delete);  // jmp     object_delete
}

// The immediate word of this ORI is the MOVE.W of drift_object_init_live;
// its operand word then runs as OR.B D0,D0.
GAME_ROUTINE(0x04F070, drift_object_init_3c) {
    put<B>(D[0], or_<B>(0x3C, D[0]));  // ori.b   #$3c,d0  ($0000 $303c)
    put<B>(D[0], or_<B>(D[0], D[0]));  // or.b    d0,d0    ($8000)
    TAIL(drift_object_init);           // runs on into drift_object_init
}

GAME_ROUTINE(0x04F072, drift_object_init_live) {
    put<W>(D[0], move<W>(0x8000));  // move.w  #$8000,d0
    TAIL(drift_object_init);        // runs on into drift_object_init
}

// A5 = task, A6 = its part record, D0.w = the record's word +0 before the OR.
GAME_ROUTINE(0x04F076, drift_object_init) {
    put<B>(D[0], or_<B>(rd<B>(A[5] + task_kind_bits), D[0]));        // or.b  14(a5),d0
    wr<W>(A[6] + head::state, move<W>(D[0]));                        // move.w  d0,(a6)
    wr<B>(A[6] + head::attr_low, move<B>(rd<B>(A[5] + task_attr)));  // move.b 28(a5),11(a6)
    wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[5] + task_pos)));      // move.l 16(a5),2(a6)
    put(D[0], move<L>(rd<L>(A[5] + task_pos_add)));                  // move.l  22(a5),d0
    rmw<L>(A[6] + head::pos_a, add<L>, D[0]);                        // add.l d0,2(a6)
    spawned_layer_lock();
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));        // move.l  2(a6),d0
    if (spawned_far_off_screen()) TAIL(m68k_04F06A);      // bcs.s   m68k_04F06A
    put(D[0], moveq(0));                                  // moveq   #0,d0
    put(D[1], moveq(0));                                  // moveq   #0,d1
    wr<W>(A[6] + head::speed, move<W>(D[0]));             // move.w  d0,26(a6)
    put<B>(D[0], move<B>(rd<B>(A[5] + task_speed)));      // move.b  26(a5),d0
    put<B>(D[1], move<B>(rd<B>(A[5] + task_direction)));  // move.b  27(a5),d1
    put<B>(D[2], move<B>(D[1]));                          // move.b  d1,d2
    put<B>(D[2], lsr<B>(2, D[2]));                        // lsr.b   #2,d2
    wr<B>(A[5] + task_dir64, move<B>(D[2]));              // move.b  d2,34(a5)
    JSR(0x04F0D8, velocity256_from_direction);            // jsr     velocity256_from_direction
    wr<W>(A[5] + task_velocity, move<W>(D[2]));           // move.w  d2,42(a5)
    wr<W>(A[5] + task_velocity_b, move<W>(D[3]));         // move.w  d3,44(a5)
    clr<W>(A[6] + head::anim_timer);                      // clr.w   16(a6)
    tst<B>(rd<B>(A[5] + task_delay));                     // tst.b   15(a5)
    if (cc_eq()) {                                        // bne.s   .delayed
        HELPER(spawned_start_extras(0x04F0FA, 0x04F112));
        JSR(0x04F118, anim_start_keep_attr);  // jsr     anim_start_keep_attr
    }
    spawned_pan_offset();  // .delayed:
    RTS();                 // rts
}

GAME_ROUTINE(0x04F128, drift_object_frame) {
    tst<B>(rd<B>(A[5] + task_delay));                                  // tst.b   15(a5)
    if (cc_ne()) {                                                     // bne.s   .waiting
        btst<B>(0, rd<B>(A[5] + task_layer_lock));                     // .waiting: btst #0,13(a5)
        if (cc_ne()) {                                                 // beq.s   .count
            A[0] = ram_layer_steps;                                    // lea     ram_layer_steps,a0
            put(D[0], moveq(0));                                       // moveq   #0,d0
            put<B>(D[0], move<B>(rd<B>(A[6] + head::layer)));          // move.b  19(a6),d0
            put(D[1], moveq(-64));                                     // moveq   #-64,d1
            put<W>(D[1], and_<W>(rd<W>(A[0] + sext<W>(D[0])), D[1]));  // and.w 0(a0,d0.w),d1
            rmw<W>(A[6] + head::pos_a, sub<W>, D[1]);                  // sub.w d1,2(a6)
        }
        rmw<B>(A[5] + task_delay, sub<B>, 1);                        // .count: subq.b #1,15(a5)
        if (cc_ne()) RTS();                                          // bne.s   (rts)
        wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[5] + task_pos)));  // move.l 16(a5),2(a6)
        put(D[0], move<L>(rd<L>(A[5] + task_pos_add)));              // move.l  22(a5),d0
        rmw<L>(A[6] + head::pos_a, add<L>, D[0]);                    // add.l d0,2(a6)
        HELPER(spawned_delayed_extras(0x04F1A8, 0x04F1C0));
        TAIL(m68k_04F1C0);  // runs on into m68k_04F1C0
    }
    rmw<B>(A[5] + task_accel_count, sub<B>, 1);                                    // subq.b #1,36(a5)
    if (cc_cs()) {                                                                 // bcc.s   .move
        wr<B>(A[5] + task_accel_count, move<B>(rd<B>(A[5] + task_accel_reload)));  // move.b 37(a5),36(a5)
        put(D[0], move<L>(rd<L>(A[5] + task_accel)));                              // move.l  38(a5),d0
        rmw<W>(A[5] + task_velocity_b, sub<W>, D[0]);                              // sub.w d0,44(a5)
        put(D[0], swap(D[0]));                                                     // swap    d0
        rmw<W>(A[5] + task_velocity, sub<W>, D[0]);                                // sub.w d0,42(a5)
    }
    put(D[0], move<L>(rd<L>(A[5] + task_velocity)));   // .move: move.l 42(a5),d0
    rmw<W>(A[6] + head::pos_b, add<W>, D[0]);          // add.w d0,4(a6)
    put(D[0], swap(D[0]));                             // swap    d0
    rmw<W>(A[6] + head::pos_a, add<W>, D[0]);          // add.w d0,2(a6)
    put<W>(D[4], move<W>(rd<W>(A[6] + head::state)));  // move.w  (a6),d4
    // The animation step takes the pan off again.
    put<W>(D[0], move<W>(rd<W>(ram_pan_step)));  // move.w  ram_pan_step,d0
    rmw<W>(A[6] + head::pos_b, add<W>, D[0]);    // add.w d0,4(a6)
    TAIL(m68k_04F162);                           // runs on into m68k_04F162
}

GAME_ROUTINE(0x04F162, m68k_04F162) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x04F1C0, m68k_04F1C0) {
    TAIL(anim_start_keep_attr);  // jmp     anim_start_keep_attr
}

// A6 = EffectSlot.
GAME_ROUTINE(0x04F1CC, drift_effect_init) {
    wr<W>(A[6] + head::state, move<W>(rd<W>(A[6] + fx_state)));    // move.w 42(a6),(a6)
    wr<B>(A[6] + head::attr_low, move<B>(rd<B>(A[6] + fx_attr)));  // move.b 28(a6),11(a6)
    put(D[0], move<L>(rd<L>(A[6] + fx_pos_add)));                  // move.l  20(a6),d0
    rmw<L>(A[6] + head::pos_a, add<L>, D[0]);                      // add.l d0,2(a6)
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));                 // move.l  2(a6),d0
    if (spawned_far_off_screen()) {                                // bcs.s   .outside
        clr<W>(A[6] + head::state);                                // .outside: clr.w (a6)  (the slot is freed)
        RTS();                                                     // rts
    }
    tst<W>(rd<W>(A[6] + fx_parameter));                       // tst.w   62(a6)
    if (cc_ne()) rmw<W>(A[6] + head::state, or_<W>, 0x0040);  // beq.s / ori.w #$40,(a6)
    put(D[0], moveq(0));                                      // moveq   #0,d0
    put(D[1], moveq(0));                                      // moveq   #0,d1
    put(D[2], moveq(0));                                      // moveq   #0,d2
    put(D[3], moveq(0));                                      // moveq   #0,d3
    put<B>(D[0], move<B>(rd<B>(A[6] + fx_speed)));            // move.b  26(a6),d0
    if (cc_ne()) {                                            // beq.s   .still
        put<B>(D[1], move<B>(rd<B>(A[6] + fx_direction)));    // move.b  27(a6),d1
        put<B>(D[2], move<B>(D[1]));                          // move.b  d1,d2
        put<B>(D[2], lsr<B>(2, D[2]));                        // lsr.b   #2,d2
        wr<B>(A[6] + fx_dir64, move<B>(D[2]));                // move.b  d2,34(a6)
        clr<W>(A[6] + head::speed);                           // clr.w   26(a6)
        JSR(0x04F226, velocity256_from_direction);            // jsr     velocity256_from_direction
    }
    wr<W>(A[6] + fx_velocity_a, move<W>(D[2]));                         // .still: move.w d2,46(a6)
    wr<W>(A[6] + fx_velocity_b, move<W>(D[3]));                         // move.w  d3,48(a6)
    tst<W>(rd<W>(A[6] + fx_delay));                                     // tst.w   44(a6)
    if (cc_ne()) {                                                      // beq.s   .start
        wr<L>(A[6] + fx_kept_pos, move<L>(rd<L>(A[6] + head::pos_a)));  // move.l 2(a6),50(a6)
        RTS();                                                          // rts
    }
    put<B>(D[0], move<B>(rd<B>(A[6] + fx_item_kind)));  // .start: move.b 29(a6),d0
    if (cc_pl()) {                                      // bmi.s   .no_item
        put<W>(D[0], and_<W>(0x001C, D[0]));            // andi.w  #$1c,d0
        JSR(0x04F240, alloc_pool_b95c);                 // jsr     alloc_pool_b95c
    }
    tst<B>(rd<B>(A[6] + fx_fragments));                     // .no_item: tst.b 31(a6)
    if (cc_ne()) {                                          // beq.s   drift_effect_anim_begin
        put(D[0], move<L>(rd<L>(A[6] + fx_fragment_arg)));  // move.l  32(a6),d0
        JSR(0x04F24C, spawn_fragments);                     // jsr     spawn_fragments
    }
    TAIL(drift_effect_anim_begin);  // runs on into drift_effect_anim_begin
}

// The scripted state of the slot's kind, started hidden: one 16x16 cell at
// offsets -8. Byte +0 and the flip bits stay.
GAME_ROUTINE(0x04F252, drift_effect_anim_begin) {
    rmw<B>(A[6] + head::flags, bset<B>, 7);                                // bset    #7,1(a6)
    put<W>(D[4], move<W>(rd<W>(A[6] + head::state)));                      // move.w  (a6),d4
    put(D[1], moveq(0x1F));                                                // moveq   #$1f,d1
    put<W>(D[1], and_<W>(D[4], D[1]));                                     // and.w   d4,d1
    put<W>(D[1], add<W>(D[1], D[1]));                                      // add.w   d1,d1
    A[1] = rom_death_words;                                                // lea     rom_death_words,a1
    wr<W>(A[6] + head::owner_word, move<W>(rd<W>(A[1] + sext<W>(D[1]))));  // move.w 0(a1,d1.w),24(a6)
    put<W>(D[1], add<W>(D[1], D[1]));                                      // add.w   d1,d1
    A[1] = rom_death_scripts;                                              // lea     rom_death_scripts,a1
    wr<L>(A[6] + head::anim_ptr, move<L>(rd<L>(A[1] + sext<W>(D[1]))));    // move.l 0(a1,d1.w),20(a6)
    put(D[1], moveq(0));                                                   // moveq   #0,d1
    wr<L>(A[6] + head::offset_a, move<L>(0xFE00FE00));                     // move.l  #$fe00fe00,6(a6)
    wr<B>(A[6] + head::attr, move<B>(D[1]));                               // move.b  d1,10(a6)
    wr<W>(A[6] + head::code, move<W>(D[1]));                               // move.w  d1,12(a6)
    wr<W>(A[6] + head::size, move<W>(sprite_entry::tiles_1x1));            // move.w #$0101,14(a6)
    wr<W>(A[6] + head::anim_timer, move<W>(D[1]));                         // move.w  d1,16(a6)
    wr<W>(A[6] + head::speed, move<W>(D[1]));                              // move.w  d1,26(a6)
    put<W>(D[0], move<W>(rd<W>(ram_pan_step)));                            // move.w  ram_pan_step,d0
    rmw<W>(A[6] + head::pos_b, add<W>, D[0]);                              // add.w d0,4(a6)
    TAIL(m68k_04F2A4);                                                     // runs on into m68k_04F2A4
}

GAME_ROUTINE(0x04F2A4, m68k_04F2A4) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x04F2B2, drift_effect_frame) {
    tst<W>(rd<W>(A[6] + fx_delay));                        // tst.w   44(a6)
    if (cc_ne()) {                                         // bne.s   .waiting
        tst<W>(rd<W>(A[6] + fx_parameter));                // .waiting: tst.w 62(a6)
        if (cc_ne()) JSR(0x04F30A, layer_lock_by_record);  // beq.s / jsr layer_lock_by_record
        put<W>(D[0], move<W>(rd<W>(ram_pan_step)));        // move.w  ram_pan_step,d0
        rmw<W>(A[6] + fx_kept_pos_b, sub<W>, D[0]);        // sub.w d0,52(a6)
        rmw<W>(A[6] + fx_delay, sub<W>, 1);                // subq.w #1,44(a6)
        if (cc_ne()) RTS();                                // bne.s   (rts)
        // A layer-locked effect starts where it now is, any other at the
        // kept start position.
        tst<W>(rd<W>(A[6] + fx_parameter));                                          // tst.w   62(a6)
        if (cc_eq()) wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[6] + fx_kept_pos)));  // bne.s / move.l 50(a6),2(a6)
        put(D[0], moveq(0));                                                         // moveq   #0,d0
        put<B>(D[0], move<B>(rd<B>(A[6] + fx_item_kind)));                           // move.b  29(a6),d0
        if (cc_pl()) JSR(0x04F334, alloc_pool_b95c);                                 // bmi.s / jsr alloc_pool_b95c
        tst<B>(rd<B>(A[6] + fx_fragments));                                          // tst.b   31(a6)
        if (cc_ne()) {                                                               // beq.s   .start
            put(D[0], moveq(0));                                                     // moveq   #0,d0
            put(D[0], move<L>(rd<L>(A[6] + fx_fragment_arg)));                       // move.l 32(a6),d0
            JSR(0x04F346, spawn_fragments);                                          // jsr  spawn_fragments
        }
        TAIL(drift_effect_anim_begin);  // .start: bra.w drift_effect_anim_begin
    }
    rmw<B>(A[6] + fx_accel_count, sub<B>, 1);                                  // subq.b #1,36(a6)
    if (cc_cs()) {                                                             // bcc.s   .move
        wr<B>(A[6] + fx_accel_count, move<B>(rd<B>(A[6] + fx_accel_reload)));  // move.b 37(a6),36(a6)
        put(D[0], move<L>(rd<L>(A[6] + fx_accel)));                            // move.l  38(a6),d0
        rmw<W>(A[6] + fx_velocity_b, sub<W>, D[0]);                            // sub.w d0,48(a6)
        put(D[0], swap(D[0]));                                                 // swap    d0
        rmw<W>(A[6] + fx_velocity_a, sub<W>, D[0]);                            // sub.w d0,46(a6)
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + fx_velocity_b)));  // .move: move.w 48(a6),d0
    rmw<W>(A[6] + head::pos_b, add<W>, D[0]);            // add.w d0,4(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + fx_velocity_a)));  // move.w  46(a6),d0
    rmw<W>(A[6] + head::pos_a, add<W>, D[0]);            // add.w d0,2(a6)
    put<W>(D[4], move<W>(rd<W>(A[6] + head::state)));    // move.w  (a6),d4
    put<W>(D[0], move<W>(rd<W>(ram_pan_step)));          // move.w  ram_pan_step,d0
    rmw<W>(A[6] + head::pos_b, add<W>, D[0]);            // add.w d0,4(a6)
    // Kept as the game does it: a script that ends with byte +1 bit 5 clear
    // continues in object_delete with A5 = the running task (the draw
    // task); the effect scripts always end parked.
    JSR(0x04F2F4, object_anim_step);          // jsr     object_anim_step
    tst<B>(rd<B>(A[6] + head::attr));         // tst.b   10(a6)
    if (cc_eq()) clr<W>(A[6] + head::state);  // bne.s / clr.w (a6)  hidden: the slot is freed
    RTS();                                    // rts
}

}  // namespace game
