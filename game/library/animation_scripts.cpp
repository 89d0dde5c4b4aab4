// Animation scripts: how a dying enemy part, a piece of debris or a
// decoration plays out. A record in the scripted state shows a script's
// frames for their durations, takes its colour, flags, size and offsets from
// the script's opcodes, sounds its kind's start sound once, drifts with its
// speed and direction, stays on the pan (and, if asked, on a tile layer),
// blinks or flickers and is drawn into one of three sprite lists. When the
// script ends the object is deleted, or the record is hidden and parked.
#include "game/library/pool_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

// Program-ROM tables, indexed by the record's kind (bits 0-4 of word +0).
constexpr uint32_t rom_anim_start_sounds = 0x04EC20;  // long per kind: SoundRequest, negative = none
// Four 4-byte slots by the sprite-list bits of byte +11; slot 3 is
// anim_draw_staged_d4 itself.
constexpr uint32_t rom_anim_draw_table = 0x04EEB2;
// An opcode word's low byte is its handler's distance from here.
constexpr uint32_t anim_opcode_base = 0x04ED26;

// Task byte +28 copied into byte +11 by anim_start_keep_attr.
constexpr uint32_t anim_task_attr = 0x1C;
// Bytes of the flicker word +24: the count and its reload.
constexpr uint32_t anim_flicker_count = head::owner_word;
constexpr uint32_t anim_flicker_reload = head::owner_word + 1;
// The colour byte: 0 = hidden.
constexpr uint32_t anim_colour = head::attr;

// Words whose bit 15 marks an active player pair record (the players' blink).

// Flag bits of D4 (the record's byte +1).
constexpr uint32_t anim_bit_layer_lock = 6;
constexpr uint32_t anim_bit_park = 5;

// The layer lock of a record: axis A follows the whole-pixel pending scroll
// of the layer that byte +19 selects.
static void anim_layer_lock() {
    A[0] = ram_layer_steps;                                    // lea     ram_layer_steps,a0
    put(D[0], moveq(0));                                       // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + head::layer)));          // move.b  19(a6),d0
    put(D[1], moveq(-64));                                     // moveq   #-64,d1
    put<W>(D[1], and_<W>(rd<W>(A[0] + sext<W>(D[0])), D[1]));  // and.w 0(a0,d0.w),d1
    rmw<W>(A[6] + head::pos_a, sub<W>, D[1]);                  // sub.w d1,2(a6)
}

// The two staged-list draw variants: entry at the list pointer, then a new
// end marker behind it.
static void anim_draw_staged(uint32_t list_ptr) {
    A[0] = rd<L>(list_ptr);                                  // movea.l list_ptr,a0
    wr<L>(postinc(A[0]), move<L>(D[0]));                     // move.l  d0,(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[1]))));     // move.l  (a1)+,(a0)+
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));  // move.l  #$01000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(A[1])));              // move.w  (a1),(a0)+
    wr<L>(list_ptr, move<L>(A[0]));                          // move.l  a0,list_ptr
    put(D[0], moveq(0));                                     // moveq   #0,d0
    wr<L>(A[0] + staged_entry::attr, move<L>(D[0]));         // move.l  d0,4(a0)
    RTS();                                                   // rts
}

// A5 = owner task, A6 = its first part: the other parts are released, then
// the first part starts its kind's animation.
GAME_ROUTINE(0x04EBF4, anim_start_release_parts) {
    BSR(0x04EBF6, release_extra_parts);  // bsr.s   release_extra_parts
    TAIL(anim_start);                    // runs on into anim_start
}

GAME_ROUTINE(0x04EBF6, anim_start) {
    BSR(0x04EBFA, anim_init_from_kind);  // bsr.w   anim_init_from_kind
    TAIL(object_anim_step);              // bra.w   object_anim_step
}

// Releases every part record of the task at A5 but the first; A6 ends at
// the first. Carry set when the task has one part only.
GAME_ROUTINE(0x04EBFE, release_extra_parts) {
    A[6] = rd<L>(A[5] + task::first_part);                  // movea.l 6(a5),a6
    put<W>(D[0], move<W>(rd<W>(A[5] + task::part_count)));  // move.w  4(a5),d0
    put<W>(D[0], sub<W>(1, D[0]));                          // subq.w  #1,d0
    if (cc_cs()) RTS();                                     // bcs.s   .done
    put(D[1], moveq(part::state_released));                 // moveq   #1,d1
    do {
        A[6] += part::size;                             // .next: lea 32(a6),a6
        wr<B>(A[6] + part::state_free, move<B>(D[1]));  // move.b  d1,(a6)
    } while (dbra(D[0]));                               // dbra    d0,.next
    A[6] = rd<L>(A[5] + task::first_part);              // movea.l 6(a5),a6
    clr<W>(A[5] + task::part_count);                    // clr.w   4(a5)
    RTS();                                              // .done: rts
}

// Enters the scripted state with the script and flicker word of the kind.
GAME_ROUTINE(0x04ECA0, anim_init_from_kind) {
    rmw<B>(A[6] + head::flags, bset<B>, 7);            // bset    #7,1(a6)
    if (cc_eq()) {                                     // bne.s   .scripted
        rmw<B>(A[6] + head::attr_low, and_<B>, 0xF3);  // andi.b  #$f3,11(a6) (the first time only: flips off)
    }
    rmw<B>(A[6] + head::state, and_<B>, 0x87);         // .scripted: andi.b #$87,(a6) (collision and hit bits off)
    put<W>(D[4], move<W>(rd<W>(A[6] + head::state)));  // move.w  (a6),d4
    put(D[1], moveq(0x1F));                            // moveq   #$1f,d1
    put<W>(D[1], and_<W>(D[4], D[1]));                 // and.w   d4,d1
    put<W>(D[1], add<W>(D[1], D[1]));                  // add.w   d1,d1
    A[1] = rom_death_words;                            // lea     rom_death_words,a1
    wr<W>(A[6] + head::owner_word, move<W>(rd<W>(A[1] + sext<W>(D[1]))));  // move.w 0(a1,d1.w),24(a6)
    put<W>(D[1], add<W>(D[1], D[1]));                                      // add.w   d1,d1
    A[1] = rom_death_scripts;                                              // lea     rom_death_scripts,a1
    wr<L>(A[6] + head::anim_ptr, move<L>(rd<L>(A[1] + sext<W>(D[1]))));    // move.l 0(a1,d1.w),20(a6)
    put(D[1], moveq(0));                                                   // moveq   #0,d1
    wr<W>(A[6] + head::code, move<W>(D[1]));                               // move.w  d1,12(a6)
    wr<W>(A[6] + head::anim_timer, move<W>(D[1]));                         // move.w  d1,16(a6)
    wr<W>(A[6] + head::speed, move<W>(D[1]));                              // move.w  d1,26(a6)  (speed and direction)
    RTS();                                                                 // rts
}

GAME_ROUTINE(0x04ECE4, anim_start_keep_release_parts) {
    BSR(0x04ECE8, release_extra_parts);  // bsr.w   release_extra_parts
    TAIL(anim_start_keep);               // runs on into anim_start_keep
}

GAME_ROUTINE(0x04ECE8, anim_start_keep) {
    BSR(0x04ECEA, anim_init_keep);  // bsr.s   anim_init_keep
    TAIL(object_anim_step);         // bra.w   object_anim_step
}

// As anim_start_keep, with the attribute byte +11 from task byte +28.
GAME_ROUTINE(0x04ECEE, anim_start_keep_attr) {
    BSR(0x04ECF0, anim_init_keep);                                        // bsr.s   anim_init_keep
    wr<B>(A[6] + head::attr_low, move<B>(rd<B>(A[5] + anim_task_attr)));  // move.b 28(a5),11(a6)
    TAIL(object_anim_step);                                               // bra.w   object_anim_step
}

// anim_init_from_kind keeping the timer and the speed and direction word. A
// record whose timer was 0 starts hidden, one 16x16 cell, offsets -8.
// D2 ends with the old +26 word in its high half and the old timer below.
GAME_ROUTINE(0x04ECFA, anim_init_keep) {
    put<W>(D[2], move<W>(rd<W>(A[6] + head::anim_timer)));       // move.w  16(a6),d2
    put(D[2], swap(D[2]));                                       // swap    d2
    put<W>(D[2], move<W>(rd<W>(A[6] + head::speed)));            // move.w  26(a6),d2
    BSR(0x04ED06, anim_init_from_kind);                          // bsr.s   anim_init_from_kind
    wr<W>(A[6] + head::speed, move<W>(D[2]));                    // move.w  d2,26(a6)
    put(D[2], swap(D[2]));                                       // swap    d2
    wr<W>(A[6] + head::anim_timer, move<W>(D[2]));               // move.w  d2,16(a6)
    if (cc_ne()) RTS();                                          // bne.s   .done
    wr<W>(A[6] + head::size, move<W>(sprite_entry::tiles_1x1));  // move.w #$0101,14(a6)
    wr<L>(A[6] + head::offset_a, move<L>(0xFE00FE00));           // move.l  #$fe00fe00,6(a6)
    clr<B>(A[6] + anim_colour);                                  // clr.b   10(a6)
    RTS();                                                       // .done: rts
}

// ---- Script opcodes: each reads its operands at A1 and reads on ------------

// 0x8000: the scripted state ends; the step behind it is still read.
GAME_ROUTINE(0x04ED26, anim_op_end) {
    put<B>(D[4], and_<B>(0x7F, D[4]));         // andi.b  #$7f,d4
    wr<B>(A[6] + head::flags, move<B>(D[4]));  // move.b  d4,1(a6)
    TAIL(anim_script_read);                    // bra.s   anim_script_read
}

// 0x801C: colour byte, then a second byte that only lands in D1.
GAME_ROUTINE(0x04ED42, anim_op_colour) {
    wr<B>(A[6] + anim_colour, move<B>(rd<B>(postinc(A[1]))));  // move.b (a1)+,10(a6)
    put<B>(D[1], move<B>(rd<B>(postinc(A[1]))));               // move.b  (a1)+,d1
    TAIL(anim_script_read);                                    // bra.s   anim_script_read
}

// 0x8024: attribute byte +11 (flips and sprite list).
GAME_ROUTINE(0x04ED4A, anim_op_flags) {
    put<W>(D[2], move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,d2
    wr<B>(A[6] + head::attr_low, move<B>(D[2]));  // move.b  d2,11(a6)
    TAIL(anim_script_read);                       // bra.s   anim_script_read
}

// 0x802C: sprite size.
GAME_ROUTINE(0x04ED52, anim_op_size) {
    wr<W>(A[6] + head::size, move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,14(a6)
    TAIL(anim_script_read);                                   // bra.s   anim_script_read
}

// 0x8032: both sprite offsets.
GAME_ROUTINE(0x04ED58, anim_op_offsets) {
    wr<L>(A[6] + head::offset_a, move<L>(rd<L>(postinc(A[1]))));  // move.l (a1)+,6(a6)
    TAIL(anim_script_read);                                       // bra.s   anim_script_read
}

// 0x8038: axis-B offset moved, mirrored when the record is flipped on B.
GAME_ROUTINE(0x04ED5E, anim_op_offset_b_add) {
    put<W>(D[1], move<W>(rd<W>(postinc(A[1]))));              // move.w  (a1)+,d1
    btst<B>(head::flip_b_bit, rd<B>(A[6] + head::attr_low));  // btst    #2,11(a6)
    if (cc_ne()) put<W>(D[1], neg<W>(D[1]));                  // beq.s .add / neg.w d1
    rmw<W>(A[6] + head::offset_b, add<W>, D[1]);              // .add: add.w d1,8(a6)
    TAIL(anim_script_read);                                   // bra.s   anim_script_read
}

// 0x804A: axis-A offset moved, mirrored when the record is flipped on A.
GAME_ROUTINE(0x04ED70, anim_op_offset_a_add) {
    put<W>(D[1], move<W>(rd<W>(postinc(A[1]))));              // move.w  (a1)+,d1
    btst<B>(head::flip_a_bit, rd<B>(A[6] + head::attr_low));  // btst    #3,11(a6)
    if (cc_ne()) put<W>(D[1], neg<W>(D[1]));                  // beq.s .add / neg.w d1
    rmw<W>(A[6] + head::offset_a, add<W>, D[1]);              // .add: add.w d1,6(a6)
    TAIL(anim_script_read);                                   // bra.s   anim_script_read
}

// 0x805C: any word of the record.
GAME_ROUTINE(0x04ED82, anim_op_set_word) {
    put<W>(D[1], move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,d1
    put<W>(D[2], move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,d2
    wr<W>(A[6] + sext<W>(D[1]), move<W>(D[2]));   // move.w  d2,0(a6,d1.w)
    TAIL(anim_script_read);                       // bra.s   anim_script_read
}

// 0x8066: any byte of the record.
GAME_ROUTINE(0x04ED8C, anim_op_set_byte) {
    put<W>(D[1], move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,d1
    put<W>(D[2], move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,d2
    wr<B>(A[6] + sext<W>(D[1]), move<B>(D[2]));   // move.b  d2,0(a6,d1.w)
    TAIL(anim_script_read);                       // bra.s   anim_script_read
}

// 0x8078: both offsets moved by one long (B first).
GAME_ROUTINE(0x04ED9E, anim_op_offsets_add) {
    put(D[1], move<L>(rd<L>(postinc(A[1]))));     // move.l  (a1)+,d1
    rmw<W>(A[6] + head::offset_b, add<W>, D[1]);  // add.w d1,8(a6)
    put(D[1], swap(D[1]));                        // swap    d1
    rmw<W>(A[6] + head::offset_a, add<W>, D[1]);  // add.w d1,6(a6)
    TAIL(anim_script_read);                       // bra.s   anim_script_read
}

// ---- The per-frame step ----------------------------------------------------

// A6 = record, D4 = its flags (byte +1 in the low byte), A5 = owner task.
GAME_ROUTINE(0x04EDAC, object_anim_step) {
    rmw<W>(A[6] + head::anim_timer, sub<W>, 1);  // subq.w #1,16(a6)
    if (cc_cc()) TAIL(anim_move_draw);           // bcc.s   anim_move_draw
    A[1] = rd<L>(A[6] + head::anim_ptr);         // movea.l 20(a6),a1
    TAIL(anim_script_read);                      // runs on into anim_script_read
}

// A1 = script pointer: the start sound on the very first step, then opcodes
// up to the next (duration, frame) step.
GAME_ROUTINE(0x04EDB6, anim_script_read) {
    tst<W>(rd<W>(A[6] + head::code));                     // tst.w   12(a6)
    if (cc_eq()) {                                        // bne.s   .read
        rmw<B>(A[6] + head::code, add<B>, 1);             // addq.b #1,12(a6)
        A[3] = rom_anim_start_sounds;                     // lea     rom_anim_start_sounds,a3
        put(D[0], moveq(0x1F));                           // moveq   #$1f,d0
        put<W>(D[0], and_<W>(D[4], D[0]));                // and.w   d4,d0
        put<W>(D[0], add<W>(D[0], D[0]));                 // add.w   d0,d0
        put<W>(D[0], add<W>(D[0], D[0]));                 // add.w   d0,d0
        put(D[0], move<L>(rd<L>(A[3] + sext<W>(D[0]))));  // move.l  0(a3,d0.w),d0
        if (cc_pl()) JSR(0x04EDD8, sound_request);        // bmi.s .read / jsr sound_request
    }
    put<W>(D[1], move<W>(rd<W>(postinc(A[1]))));         // .read: move.w (a1)+,d1
    if (cc_mi()) {                                       // bpl.s   .step
        put<W>(D[1], and_<W>(0x00FF, D[1]));             // andi.w  #$ff,d1
        JMP_COMPUTED(anim_opcode_base + sext<W>(D[1]));  // jmp     anim_op_end(d1.w)
    }
    wr<W>(A[6] + head::anim_timer, move<W>(D[1]));            // .step: move.w d1,16(a6)
    wr<W>(A[6] + head::code, move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,12(a6)
    wr<L>(A[6] + head::anim_ptr, move<L>(A[1]));              // move.l  a1,20(a6)
    TAIL(anim_move_draw);                                     // runs on into anim_move_draw
}

// D4 = flags: ends or parks a finished script; otherwise pans, locks, moves,
// blinks or flickers and draws the record.
GAME_ROUTINE(0x04EDE8, anim_move_draw) {
    tst<B>(D[4]);                                         // tst.b   d4
    if (cc_pl()) {                                        // bpl.s   .ended
        btst<L>(anim_bit_park, D[4]);                     // .ended: btst #5,d4
        if (cc_eq()) TAIL(m68k_04EE48);                   // beq.s   m68k_04EE48 (delete)
        clr<B>(A[6] + anim_colour);                       // clr.b   10(a6)
        wr<W>(A[6] + head::anim_timer, move<W>(0x7FFF));  // move.w  #$7fff,16(a6)
        // Back over the end opcode and one step: with the end directly in
        // front of that step, the end is read again after 32768 frames.
        rmw<L>(A[6] + head::anim_ptr, sub<L>, 6);  // subq.l #6,20(a6)
        put<B>(D[4], or_<B>(0x80, D[4]));          // ori.b   #$80,d4
        wr<B>(A[6] + head::flags, move<B>(D[4]));  // move.b  d4,1(a6)
        RTS();                                     // rts
    }
    put<W>(D[1], move<W>(rd<W>(ram_pan_step)));        // move.w  ram_pan_step,d1
    rmw<W>(A[6] + head::pos_b, sub<W>, D[1]);          // sub.w d1,4(a6)
    btst<L>(anim_bit_layer_lock, D[4]);                // btst    #6,d4
    if (cc_ne()) anim_layer_lock();                    // beq.s   .unlocked
    tst<B>(rd<B>(A[6] + anim_colour));                 // .unlocked: tst.b 10(a6)
    if (cc_eq()) RTS();                                // beq.s   (rts)  hidden
    put<B>(D[0], move<B>(rd<B>(A[6] + head::speed)));  // move.b  26(a6),d0
    if (cc_ne()) {                                     // beq.s   .blink
        if (cc_mi()) {                                 // bpl.s   .slowing
            // Speeds 0x80-0xFF: magnitude 256 - speed, kept for good.
            put(D[1], moveq(0x3F));                                      // moveq   #$3f,d1
            put<B>(D[1], and_<B>(rd<B>(A[6] + head::direction), D[1]));  // and.b 27(a6),d1
            put<B>(D[0], neg<B>(D[0]));                                  // neg.b   d0
            put<W>(D[0], and_<W>(0x00FF, D[0]));                         // andi.w  #$ff,d0
            JSR(0x04EE32, move_by_regs);                                 // jsr     move_by_regs
        } else {                                                         // bra.s   .blink
            // Speeds 1-127 slow down by one every other frame.
            tst<W>(rd<W>(ram_frame_parity));                     // .slowing: tst.w ram_frame_parity
            if (cc_eq()) rmw<B>(A[6] + head::speed, sub<B>, 1);  // bne.s / subq.b #1,26(a6)
            JSR(0x04EE46, move_object);                          // jsr     move_object
        }                                                        // bra.s   .blink
    }
    put<W>(D[0], move<W>(rd<W>(ram_player_pairs)));        // .blink: move.w $10376a,d0
    put<W>(D[0], or_<W>(rd<W>(ram_player_pairs2), D[0]));  // or.w  $1037aa,d0
    if (cc_mi()) {                                         // bpl.s   .flicker
        tst<W>(rd<W>(ram_frame_parity));                   // tst.w   ram_frame_parity
        if (cc_eq()) RTS();                                // bne.s .draw / rts
    } else {
        tst<W>(rd<W>(A[6] + head::owner_word));                                                // .flicker: tst.w 24(a6)
        if (cc_ne()) {                                                                         // beq.s   .draw
            rmw<B>(A[6] + anim_flicker_count, sub<B>, 1);                                      // subq.b #1,24(a6)
            if (cc_cs()) {                                                                     // bcc.s   .draw
                wr<B>(A[6] + anim_flicker_count, move<B>(rd<B>(A[6] + anim_flicker_reload)));  // move.b 25(a6),24(a6)
                RTS();                                                                         // rts
            }
        }
    }
    A[1] = A[6] + head::offset_a;                       // .draw: lea 6(a6),a1
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));      // move.l  2(a6),d0
    put(D[0], swap(D[0]));                              // swap    d0
    put<W>(D[0], add<W>(rd<W>(postinc(A[1])), D[0]));   // add.w   (a1)+,d0
    put(D[0], swap(D[0]));                              // swap    d0
    put<W>(D[0], add<W>(rd<W>(postinc(A[1])), D[0]));   // add.w   (a1)+,d0
    put(D[1], moveq(0x30));                             // moveq   #$30,d1
    put<W>(D[1], and_<W>(rd<W>(A[1]), D[1]));           // and.w   (a1),d1
    put<W>(D[1], lsr<W>(2, D[1]));                      // lsr.w   #2,d1
    JMP_COMPUTED(rom_anim_draw_table + sext<W>(D[1]));  // jmp     rom_anim_draw_table(pc,d1.w)
}

// The delete path of anim_move_draw.
GAME_ROUTINE(0x04EE48, m68k_04EE48) {
    TAIL(object_delete);  // jmp     object_delete
}

// A1 = A6 + 10, D0 = sprite position.
GAME_ROUTINE(0x04EEBE, anim_draw_staged_d4) { anim_draw_staged(ram_staged_ptr_d4); }

GAME_ROUTINE(0x04EEDE, anim_draw_main) {
    A[0] = rd<L>(ram_sprite_write_ptr);                   // movea.l ram_sprite_write_ptr,a0
    wr<L>(postinc(A[0]), move<L>(D[0]));                  // move.l  d0,(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[1]))));  // move.l  (a1)+,(a0)+
    // The hardware entry's attribute low byte is always 0x10 here.
    wr<B>(A[0] - 3, move<B>(0x10));                          // move.b  #$10,-3(a0)
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));  // move.l  #$01000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(A[1])));              // move.w  (a1),(a0)+
    A[0] += 2;                                               // addq.l  #2,a0  (word 7 left alone)
    wr<L>(ram_sprite_write_ptr, move<L>(A[0]));              // move.l  a0,ram_sprite_write_ptr
    RTS();                                                   // rts
}

GAME_ROUTINE(0x04EF1C, anim_draw_staged_d0) { anim_draw_staged(ram_staged_ptr_d0); }

// Changes A0, D0 and D1.
GAME_ROUTINE(0x04EF3C, layer_lock_by_record) {
    anim_layer_lock();
    RTS();  // rts
}

}  // namespace game
