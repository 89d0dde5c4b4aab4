// The weapon-slot carrier: a very large enemy whose sprite piece (part 1)
// idles, slides in while its axis-A offset follows a table, steers part 0
// toward a fixed point of the playfield, and pushes a piece out and pulls
// it back by two offset tables, launching its escorts (object type 0x2D,
// from a list in the program ROM) at the end of the pull. It carries six
// weapons (weapon_slots.cpp).
//
// The type's init and per-frame routine (which pick these handlers by the
// state word, arm and run the weapons, draw and end the enemy) lie only in
// the program ROM: the handlers and the closing jumps of that code below
// are reached by address.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_slot_carrier_escorts = 0x03B5E8;  // 12-byte entries, w0 bit 15 ends the list
constexpr uint32_t rom_slot_carrier_slide = 0x03BDAC;    // 15 signed words by the slide step
constexpr uint32_t rom_slot_carrier_extend = 0x03BF50;   // 8 {word A, word B} by the step
constexpr uint32_t rom_slot_carrier_retract = 0x03BFDE;  // 8 {word A, word B} by the step
}  // namespace

namespace slot_carrier {
// Task fields.
constexpr uint32_t approach_flags = 0x34; /* +0x34 byte: bit 0 approach on, bit 3 point reached */
// Fields of the part run.
constexpr uint32_t speed_timer = 0x1E; /* +0x1E word: part 0's speed-change countdown */
constexpr uint32_t extend_mark = 0x4E; /* +0x4E word: 30 when the extension ends */
constexpr uint32_t offset_a = 0x5A;    /* +0x5A word: the body's axis-A offset */

constexpr uint32_t offsets_wide = 0xF800FA00, offsets_narrow = 0xF800FC00;
constexpr uint16_t size_wide = 0x0403, size_narrow = 0x0402;
constexpr uint16_t slide_limit = 0x41C0;
constexpr uint32_t point_shift = 0x083FFC80;  // added to part 0's position long for the approach
constexpr uint16_t speed_top = 15;
constexpr uint8_t speed_floor = 2;
}  // namespace slot_carrier

GAME_ROUTINE(0x03B59E, slot_carrier_spawn_escorts) {
    JSR(0x03B5A4, fx_preset_type2d);                    // jsr     fx_preset_type2d
    clr<W>(ram_spawn_params + 4);                       // clr.w   ram_spawn_params+4
    wr<L>(ram_spawn_params + 16, move<L>(0x0001000E));  // move.l  #$1000e,ram_spawn_params+16
    A[1] = rom_slot_carrier_escorts;                    // lea     rom_slot_carrier_escorts,a1
    for (;;) {
        A[0] = ram_spawn_params;                          // .next: lea ram_spawn_params,a0
        put<W>(D[3], move<W>(rd<W>(postinc(A[1]))));      // move.w  (a1)+,d3
        if (cc_mi()) RTS();                               // bmi.s   .rts
        put<W>(D[3], lsl<W>(8, D[3]));                    // lsl.w   #8,d3
        wr<W>(A[0] + 10, move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,10(a0)
        put<W>(D[1], move<W>(rd<W>(postinc(A[1]))));      // move.w  (a1)+,d1
        wr<B>(A[0] + 12, move<B>(D[1]));                  // move.b  d1,12(a0)
        put<W>(D[1], move<W>(rd<W>(postinc(A[1]))));      // move.w  (a1)+,d1
        put<B>(D[3], move<B>(D[1]));                      // move.b  d1,d3
        wr<L>(A[0] + 6, move<L>(rd<L>(postinc(A[1]))));   // move.l  (a1)+,6(a0)
        push(move<L>(A[1]));                              // move.l  a1,-(a7)
        JSR(0x03B5DA, create_task_with_block);            // jsr     create_task_with_block
        A[1] = pop<L>();                                  // movea.l (a7)+,a1
    }                                                     // bra.s   .next
}

// Part 1 shows frame `code` with the offsets and size given.
static void slot_carrier_piece(uint16_t code, uint32_t offsets, uint16_t size) {
    wr<W>(A[6] + large_enemy::piece_code, move<W>(code));        // move.w  #code,44(a6)
    wr<L>(A[6] + large_enemy::piece_offsets, move<L>(offsets));  // move.l  #offsets,38(a6)
    wr<W>(A[6] + large_enemy::piece_size, move<W>(size));        // move.w  #size,46(a6)
}

// The frame countdown: true when it borrowed and was reloaded.
static bool slot_carrier_tick(uint16_t reload) {
    rmw<W>(A[6] + large_enemy::anim_timer, sub<W>, 1);       // subq.w  #1,60(a6)
    if (cc_cc()) return false;                               // bcc.s   .done
    wr<W>(A[6] + large_enemy::anim_timer, move<W>(reload));  // move.w  #reload,60(a6)
    return true;
}

// An endless loop of `steps` frames `stride` apart from `first`.
static void slot_carrier_loop(uint16_t stride, uint16_t first) {
    rmw<W>(A[6] + large_enemy::piece_code, add<W>, stride);  // addi.w  #stride,44(a6)
    rmw<W>(A[6] + large_enemy::anim_step, add<W>, 1);        // addq.w  #1,102(a6)
    cmp<W>(8, rd<W>(A[6] + large_enemy::anim_step));         // cmpi.w  #8,102(a6)
    if (cc_ne()) return;                                     // bne.s   .done
    clr<W>(A[6] + large_enemy::anim_step);                   // clr.w   102(a6)
    wr<W>(A[6] + large_enemy::piece_code, move<W>(first));   // move.w  #first,44(a6)
}

GAME_ROUTINE(0x03BCDE, slot_carrier_idle) {
    rmw<B>(A[6] + large_enemy::init_bits, bset<B>, 0);  // bset    #0,114(a6)
    if (cc_eq()) {                                      // bne.s   .body
        slot_carrier_piece(0xB520, slot_carrier::offsets_wide, slot_carrier::size_wide);
        wr<W>(A[6] + large_enemy::anim_timer, move<W>(2));  // move.w  #2,60(a6)
        clr<W>(A[6] + large_enemy::anim_step);              // clr.w   102(a6)
    }
    if (slot_carrier_tick(2)) slot_carrier_loop(0x0C, 0xB520);  // .body
    RTS();                                                      // rts
}

GAME_ROUTINE(0x03BD2E, slot_carrier_slide) {
    rmw<B>(A[6] + large_enemy::init_bits, bset<B>, 1);  // bset    #1,114(a6)
    if (cc_eq()) {                                      // bne.s   .body
        slot_carrier_piece(0xB46C, slot_carrier::offsets_wide, slot_carrier::size_wide);
        wr<W>(A[6] + large_enemy::anim_timer, move<W>(3));  // move.w  #3,60(a6)
        clr<W>(A[6] + large_enemy::anim_step);              // clr.w   102(a6)
        clr<B>(A[6] + large_enemy::speed);                  // clr.b   26(a6)
        put(D[0], move<L>(0x1000064A));                     // move.l  #$1000064a,d0
        JSR(0x03BD6A, sound_request);                       // jsr     sound_request
    }
    if (slot_carrier_tick(3)) {                            // .body
        rmw<W>(A[6] + large_enemy::anim_step, add<W>, 1);  // addq.w  #1,102(a6)
        cmp<W>(15, rd<W>(A[6] + large_enemy::anim_step));  // cmpi.w  #15,102(a6)
        if (cc_eq()) {                                     // bne.s   .frame
            put(D[0], moveq(1));                           // moveq   #1,d0
            JSR(0x03BD8E, slot_carrier_state_reset);       // bsr.w   slot_carrier_state_reset
            wr<W>(A[6] + large_enemy::state, move<W>(8));  // move.w  #8,112(a6)
            RTS();                                         // rts
        }
        rmw<W>(A[6] + large_enemy::piece_code, add<W>, 0x0C);  // .frame: addi.w #$c,44(a6)
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + large_enemy::anim_step)));   // .move: move.w 102(a6),d0
    put<W>(D[0], add<W>(D[0], D[0]));                              // add.w   d0,d0
    A[0] = rom_slot_carrier_slide;                                 // lea     rom_slot_carrier_slide,a0
    put<W>(D[2], move<W>(rd<W>(A[0] + sext<W>(D[0]))));            // move.w  0(a0,d0.w),d2
    rmw<W>(A[6] + slot_carrier::offset_a, add<W>, D[2]);           // add.w   d2,90(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + slot_carrier::offset_a)));   // move.w  90(a6),d0
    put<W>(D[0], add<W>(rd<W>(A[6] + large_enemy::pos_a), D[0]));  // add.w   2(a6),d0
    cmp<W>(slot_carrier::slide_limit, D[0]);                       // cmpi.w  #$41c0,d0
    if (cc_ls()) RTS();                                            // bls.s   .rts
    put<W>(D[0], sub<W>(slot_carrier::slide_limit, D[0]));         // subi.w  #$41c0,d0
    rmw<W>(A[6] + slot_carrier::offset_a, sub<W>, D[0]);           // sub.w   d0,90(a6)
    RTS();                                                         // .rts: rts
}

GAME_ROUTINE(0x03BDD8, slot_carrier_approach) {
    rmw<B>(A[6] + large_enemy::init_bits, bset<B>, 2);  // bset    #2,114(a6)
    if (cc_eq()) {                                      // bne.s   .body
        wr<B>(A[6] + large_enemy::speed, move<B>(1));   // move.b  #1,26(a6)
        clr<W>(A[6] + large_enemy::anim_step);          // clr.w   102(a6)
        slot_carrier_piece(0xB000, slot_carrier::offsets_narrow, slot_carrier::size_narrow);
    }
    if (slot_carrier_tick(2)) slot_carrier_loop(8, 0xB000);                // .body
    btst<B>(0, rd<B>(A[5] + slot_carrier::approach_flags));                // btst    #0,52(a5)
    if (cc_eq()) RTS();                                                    // beq.s   .rts
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));                      // move.b  1(a6),d4
    if (cc_pl()) RTS();                                                    // bpl.s   .rts
    tst<W>(rd<W>(ram_freeze));                                             // tst.w   ram_freeze
    if (cc_ne()) RTS();                                                    // bne.s   .rts
    btst<B>(3, rd<B>(A[5] + slot_carrier::approach_flags));                // btst    #3,52(a5)
    if (cc_ne()) RTS();                                                    // bne.s   .rts
    put<W>(D[2], move<W>(0x3200));                                         // move.w  #$3200,d2
    put<W>(D[3], move<W>(0x1E00));                                         // move.w  #$1e00,d3
    push(move<L>(rd<L>(A[6] + large_enemy::pos_a)));                       // move.l  2(a6),-(a7)
    put<W>(D[0], move<W>(rd<W>(A[6] + slot_carrier::offset_a)));           // move.w  90(a6),d0
    rmw<W>(A[6] + large_enemy::pos_a, add<W>, D[0]);                       // add.w   d0,2(a6)
    rmw<L>(A[6] + large_enemy::pos_a, add<L>, slot_carrier::point_shift);  // addi.l #$83ffc80,2(a6)
    JSR(0x03BE3C, distance_to_point);                                      // jsr     distance_to_point
    cmp<W>(0x3F, D[0]);                                                    // cmpi.w  #$3f,d0
    if (cc_ls()) {                                                         // bhi.s   .far
        wr<L>(A[6] + large_enemy::pos_a, move<L>(pop<L>()));               // move.l  (a7)+,2(a6)
        rmw<B>(A[5] + slot_carrier::approach_flags, bset<B>, 3);           // bset    #3,52(a5)
        RTS();                                                             // rts
    }
    cmp<W>(0x0FFF, D[0]);                                                   // .far: cmpi.w #$fff,d0
    if (cc_hi()) {                                                          // bls.s   .near
        cmp<B>(slot_carrier::speed_top, rd<B>(A[6] + large_enemy::speed));  // cmpi.b #15,26(a6)
        if (cc_ne()) {                                                      // beq.s   .aim
            rmw<W>(A[6] + slot_carrier::speed_timer, sub<W>, 1);            // subq.w  #1,30(a6)
            if (cc_cs()) {                                                  // bcc.s   .aim
                wr<W>(A[6] + slot_carrier::speed_timer, move<W>(3));        // move.w  #3,30(a6)
                rmw<B>(A[6] + large_enemy::speed, add<B>, 1);               // addq.b  #1,26(a6)
            }
        }
    } else {
        // Mended: the game slows down only while the speed is not 2, so a
        // carrier entering the near band at speed 1 falls to 0 and wraps to
        // 0xFF, far past the velocity table; here it slows down only above 2.
        cmp<B>(slot_carrier::speed_floor, rd<B>(A[6] + large_enemy::speed));  // .near: cmpi.b #2,26(a6)
        if (cc_hi()) {                                                        // bls.s   .aim
            rmw<W>(A[6] + slot_carrier::speed_timer, sub<W>, 1);              // subq.w  #1,30(a6)
            if (cc_cs()) {                                                    // bcc.s   .aim
                wr<W>(A[6] + slot_carrier::speed_timer, move<W>(3));          // move.w  #3,30(a6)
                rmw<B>(A[6] + large_enemy::speed, sub<B>, 1);                 // subq.b  #1,26(a6)
            }
        }
    }
    JSR(0x03BEB0, angle_from_object);                         // .aim: jsr angle_from_object
    wr<B>(A[6] + large_enemy::direction, move<B>(D[1]));      // move.b  d1,27(a6)
    put(D[0], moveq(0));                                      // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + large_enemy::speed)));  // move.b  26(a6),d0
    put<W>(D[1], and_<W>(0x3F, D[1]));                        // andi.w  #$3f,d1
    JSR(0x03BEC6, velocity_from_direction);                   // jsr     velocity_from_direction
    wr<L>(A[6] + large_enemy::pos_a, move<L>(pop<L>()));      // move.l  (a7)+,2(a6)
    rmw<W>(A[6] + large_enemy::pos_a, add<W>, D[2]);          // add.w   d2,2(a6)
    rmw<W>(A[6] + large_enemy::pos_b, add<W>, D[3]);          // add.w   d3,4(a6)
    RTS();                                                    // rts
}

// Part 1 moves by entry `step` of an offset table (axis A, axis B).
static void slot_carrier_piece_move(uint32_t table) {
    put<W>(D[0], move<W>(rd<W>(A[6] + large_enemy::anim_step)));  // move.w  102(a6),d0
    put<W>(D[0], add<W>(D[0], D[0]));                             // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                             // add.w   d0,d0
    A[0] = table;                                                 // lea     table,a0
    movem_from_mem<W>(d_regs(1, 2), A[0] + sext<W>(D[0]));        // movem.w 0(a0,d0.w),d1-d2
    rmw<W>(A[6] + large_enemy::piece_a, add<W>, D[1]);            // add.w   d1,34(a6)
    rmw<W>(A[6] + large_enemy::piece_b, add<W>, D[2]);            // add.w   d2,36(a6)
}

GAME_ROUTINE(0x03BEE0, slot_carrier_extend) {
    rmw<B>(A[6] + large_enemy::init_bits, bset<B>, 3);      // bset    #3,114(a6)
    if (cc_eq()) {                                          // bne.s   .body
        wr<W>(A[6] + large_enemy::anim_timer, move<W>(4));  // move.w  #4,60(a6)
        clr<W>(A[6] + large_enemy::anim_step);              // clr.w   102(a6)
        slot_carrier_piece(0xB580, slot_carrier::offsets_wide, slot_carrier::size_wide);
    }
    if (!slot_carrier_tick(3)) RTS();                          // .body
    rmw<W>(A[6] + large_enemy::anim_step, add<W>, 1);          // addq.w  #1,102(a6)
    cmp<W>(8, rd<W>(A[6] + large_enemy::anim_step));           // cmpi.w  #8,102(a6)
    if (cc_eq()) {                                             // bne.s   .step
        put(D[0], moveq(3));                                   // moveq   #3,d0
        JSR(0x03BF3A, slot_carrier_state_reset);               // bsr.w   slot_carrier_state_reset
        wr<W>(A[6] + large_enemy::state, move<W>(8));          // move.w  #8,112(a6)
        wr<W>(A[6] + slot_carrier::extend_mark, move<W>(30));  // move.w #30,78(a6)
        RTS();                                                 // rts
    }
    rmw<W>(A[6] + large_enemy::piece_code, add<W>, 0x0C);  // .step: addi.w #$c,44(a6)
    slot_carrier_piece_move(rom_slot_carrier_extend);
    RTS();  // rts
}

GAME_ROUTINE(0x03BF70, slot_carrier_retract) {
    rmw<B>(A[6] + large_enemy::init_bits, bset<B>, 4);      // bset    #4,114(a6)
    if (cc_eq()) {                                          // bne.s   .body
        wr<W>(A[6] + large_enemy::anim_timer, move<W>(3));  // move.w  #3,60(a6)
        clr<W>(A[6] + large_enemy::anim_step);              // clr.w   102(a6)
        slot_carrier_piece(0xB5D4, slot_carrier::offsets_wide, slot_carrier::size_wide);
    }
    if (!slot_carrier_tick(2)) RTS();                  // .body
    rmw<W>(A[6] + large_enemy::anim_step, add<W>, 1);  // addq.w  #1,102(a6)
    cmp<W>(8, rd<W>(A[6] + large_enemy::anim_step));   // cmpi.w  #8,102(a6)
    if (cc_eq()) {                                     // bne.s   .step
        put(D[0], moveq(4));                           // moveq   #4,d0
        JSR(0x03BFC4, slot_carrier_state_reset);       // bsr.w   slot_carrier_state_reset
        clr<W>(A[6] + large_enemy::state);             // clr.w   112(a6)
        JSR(0x03BFCC, slot_carrier_spawn_escorts);     // bsr.w   slot_carrier_spawn_escorts
        RTS();                                         // rts
    }
    rmw<W>(A[6] + large_enemy::piece_code, sub<W>, 0x0C);  // .step: subi.w #$c,44(a6)
    slot_carrier_piece_move(rom_slot_carrier_retract);
    RTS();  // rts
}

GAME_ROUTINE(0x03BFFE, slot_carrier_state_reset) {
    rmw<B>(A[6] + large_enemy::init_bits, bclr<B>, D[0]);  // bclr    d0,114(a6)
    put(D[0], moveq(0));                                   // moveq   #0,d0
    wr<W>(A[5] + large_enemy::reset_mark, move<W>(2));     // move.w  #2,60(a5)
    clr<W>(A[6] + large_enemy::anim_step);                 // clr.w   102(a6)
    rmw<B>(A[6] + large_enemy::init_bits, bclr<B>, 0);     // bclr    #0,114(a6)
    clr<W>(A[6] + large_enemy::state);                     // clr.w   112(a6)
    RTS();                                                 // rts
}

// The closing jumps of the carrier's own code in the program ROM.
GAME_ROUTINE(0x03CAD0, m68k_03CAD0) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03CB2C, m68k_03CB2C) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03CB3C, m68k_03CB3C) {
    TAIL(sprite_put_object_zoom_staged_d4);  // jmp     sprite_put_object_zoom_staged_d4
}

GAME_ROUTINE(0x03CBD2, m68k_03CBD2) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03CC30, m68k_03CC30) {
    TAIL(sprite_put_object_zoom_staged_d4);  // jmp     sprite_put_object_zoom_staged_d4
}

GAME_ROUTINE(0x03CC36, m68k_03CC36) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x03CC3C, m68k_03CC3C) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03CCD2, m68k_03CCD2) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03CD0A, m68k_03CD0A) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x03CDCA, m68k_03CDCA) {
    TAIL(sprite_put_object_zoom_staged_d4);  // jmp     sprite_put_object_zoom_staged_d4
}

GAME_ROUTINE(0x03CE04, m68k_03CE04) {
    TAIL(sprite_put_object_zoom_staged_d4);  // jmp     sprite_put_object_zoom_staged_d4
}

GAME_ROUTINE(0x03CE0A, m68k_03CE0A) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03CE2C, m68k_03CE2C) {
    TAIL(create_task_with_block);  // jmp     create_task_with_block
}

}  // namespace game
