// Steps that enemy types of every range write out alike in their own code:
// the hit test and flash, the low-hit-point blink, the dying start of a
// frame, the view test with its seen word, the target-player test and the
// turret turn, the muzzle points, the sprite-list entries some types write
// themselves, and the small pieces of their inits (the work block copy, the
// difficulty, the late-stage first shot, the reverse heading and the first
// aim). Each type calls them with its own return addresses, fields and
// constants, as the 68000 program writes each copy with its own; a step
// that makes a call is called with HELPER(...). A type whose copy differs
// keeps its own lines and says how it differs.
#pragma once

#include <cstdint>

#include "game/enemies/first_range/first_range_records.h"
#include "game/routine.h"

namespace game {

// ---- Hits and colours ------------------------------------------------------

// The hit flags of part A6 into D1; Z set when there are none.
inline void enemy_hit_flags() {
    using namespace k68;
    put(D[1], moveq(enemy::hit_mask));         // moveq   #$1e,d1
    put<B>(D[1], and_<B>(rd<B>(A[6]), D[1]));  // and.b   (a6),d1
}

// D0.b := the flash colour of part A6: 0x3D from the blink colour, else the
// colour XOR flip.
inline void enemy_flash_colour(uint8_t flip) {
    using namespace k68;
    put<B>(D[0], move<B>(rd<B>(A[6] + enemy::colour)));  // move.b  10(a6),d0
    cmp<B>(enemy::colour_low, D[0]);                     // cmpi.b  #$1e,d0
    if (cc_eq()) {                                       // bne.s   .flip
        put<B>(D[0], move<B>(enemy::colour_flash));      // move.b  #$3d,d0
    } else {
        put<B>(D[0], eor<B>(flip, D[0]));  // .flip: eori.b #flip,d0
    }
}

// A part with hit flags (D1 = the flags, non-zero): flags cleared, the hit
// score, D0.b := the flash colour, and N set when the hit points are below
// zero.
inline void enemy_hit_flash(uint8_t flip, uint32_t ret) {
    using namespace k68;
    rmw<B>(A[6], and_<B>, enemy::hit_clear);  // andi.b  #$e1,(a6)
    JSR(ret, score_add_hit);                  // jsr     score_add_hit
    enemy_flash_colour(flip);
    tst<W>(rd<W>(A[6] + part::hit_points));  // tst.w   24(a6)
}

// The hit of the small flyers, which flip the part's colour byte in place
// instead of building the flash colour in D0: flags cleared, the hit score,
// colour XOR 0x1D, and N set when the hit points are below zero.
inline void enemy_hit_colour_flip(uint32_t ret) {
    using namespace k68;
    rmw<B>(A[6], and_<B>, enemy::hit_clear);                   // andi.b  #$e1,(a6)
    JSR(ret, score_add_hit);                                   // jsr     score_add_hit
    rmw<B>(A[6] + enemy::colour, eor<B>, enemy::colour_flip);  // eori.b #$1d,10(a6)
    tst<W>(rd<W>(A[6] + part::hit_points));                    // tst.w   24(a6)
}

// No hit this frame: D0 := the normal colour, or the blink colour on two
// frames of every sixteen while the hit points are at or below blink_hp.
inline void enemy_idle_colour(uint8_t normal, uint16_t blink_hp) {
    using namespace k68;
    put(D[0], moveq(static_cast<int8_t>(normal)));          // moveq   #normal,d0
    cmp<W>(blink_hp, rd<W>(A[6] + part::hit_points));       // cmpi.w  #blink_hp,24(a6)
    if (cc_hi()) return;                                    // bhi.s   .colour
    put(D[2], moveq(enemy::blink_frames));                  // moveq   #$0e,d2
    put<W>(D[2], and_<W>(rd<W>(ram_frame_counter), D[2]));  // and.w   ram_frame_counter,d2
    if (cc_ne()) return;                                    // bne.s   .colour
    put(D[0], moveq(enemy::colour_low));                    // moveq   #$1e,d0
}

// ---- Frame start -----------------------------------------------------------

// The start of a per-frame routine: D4.b := the part's flags byte; true
// when the part is dying (bit 7), after it moved with the pan step in D0.
inline bool enemy_dying() {
    using namespace k68;
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_pl()) return false;                         // bpl.s   .live
    rmw<W>(A[6] + head::pos_b, add<W>, D[0]);          // add.w   d0,4(a6)
    return true;
}

// ---- View ------------------------------------------------------------------

// After a view test (carry set = outside): inside, the seen word := 1;
// outside, true when the part had been seen (it has left the view).
inline bool enemy_left_view() {
    using namespace k68;
    if (cc_cc()) {                              // bcs.s   .outside
        wr<W>(A[5] + enemy::seen, move<W>(1));  // move.w  #1,22(a5)
        return false;
    }
    tst<W>(rd<W>(A[5] + enemy::seen));  // .outside: tst.w 22(a5)
    return cc_ne();                     // bne.s   (delete)
}

// The same with a seen byte.
inline bool enemy_left_view_byte() {
    using namespace k68;
    if (cc_cc()) {                              // bcs.s   .outside
        wr<B>(A[5] + enemy::seen, move<B>(1));  // move.b  #1,22(a5)
        return false;
    }
    tst<B>(rd<B>(A[5] + enemy::seen));  // .outside: tst.b 22(a5)
    return cc_ne();                     // bne.s   (delete)
}

// ---- Aim -------------------------------------------------------------------

// True when the target player's record (task byte +3), or else the other
// one, is live.
inline bool enemy_target_live() {
    using namespace k68;
    A[0] = ram_player1;                         // lea     ram_player1,a0
    tst<B>(rd<B>(A[5] + task::target_player));  // tst.b   3(a5)
    if (cc_ne()) A[0] = ram_player2;            // beq.s / lea ram_player2,a0
    tst<W>(rd<W>(A[0]));                        // tst.w   (a0)
    if (cc_mi()) return true;                   // bmi.s   .live
    A[0] = ram_player1;                         // lea     ram_player1,a0
    tst<B>(rd<B>(A[5] + task::target_player));  // tst.b   3(a5)
    if (cc_eq()) A[0] = ram_player2;            // bne.s / lea ram_player2,a0
    tst<W>(rd<W>(A[0]));                        // tst.w   (a0)
    return cc_mi();                             // bpl.s   .hold
}

// The turret turns one step from its word `dir` toward D1: its direction
// byte, frame offset word and sprite code word (frame offset + code_base).
inline void enemy_turret_turn(uint32_t dir, uint32_t frame, uint32_t code, uint16_t code_base, uint32_t ret) {
    using namespace k68;
    put<W>(D[0], move<W>(rd<W>(A[5] + dir)));        // move.w  dir(a5),d0
    JSR(ret, turn_toward);                           // jsr     turn_toward
    wr<B>(A[5] + dir + 1, move<B>(D[1]));            // move.b  d1,dir+1(a5)
    put<W>(D[1], add<W>(1, D[1]));                   // addq.w  #1,d1
    put<W>(D[1], add<W>(D[1], D[1]));                // add.w   d1,d1
    put<W>(D[1], and_<W>(enemy::frame_mask, D[1]));  // andi.w  #$7c,d1
    wr<W>(A[5] + frame, move<W>(D[1]));              // move.w  d1,frame(a5)
    put<W>(D[1], add<W>(code_base, D[1]));           // addi.w  #code_base,d1
    wr<W>(A[5] + code, move<W>(D[1]));               // move.w  d1,code(a5)
}

// Task byte `to` := (heading + 32) & 0x3F, the reverse of the heading.
inline void enemy_reverse_heading(uint32_t to) {
    using namespace k68;
    put<B>(D[0], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d0
    put<B>(D[0], add<B>(0x20, D[0]));                      // addi.b  #$20,d0
    put<B>(D[0], and_<B>(0x3F, D[0]));                     // andi.b  #$3f,d0
    wr<B>(A[5] + to, move<B>(D[0]));                       // move.b  d0,to(a5)
}

// Task byte `to` := the direction to the target player (0x20 with none).
inline void enemy_first_aim(uint32_t to, uint32_t ret) {
    using namespace k68;
    put(D[1], moveq(0x20));            // moveq   #$20,d1
    JSR(ret, angle_to_target_player);  // jsr     angle_to_target_player
    wr<B>(A[5] + to, move<B>(D[1]));   // move.b  d1,to(a5)
}

// ---- Muzzle points ---------------------------------------------------------

// D2.w := ((D1 + 1) * 2) & 0x7C: the muzzle index of direction D1.
inline void enemy_muzzle_index_of_d1() {
    using namespace k68;
    put<W>(D[2], move<W>(D[1]));                     // move.w  d1,d2
    put<W>(D[2], add<W>(1, D[2]));                   // addq.w  #1,d2
    put<W>(D[2], add<W>(D[2], D[2]));                // add.w   d2,d2
    put<W>(D[2], and_<W>(enemy::frame_mask, D[2]));  // andi.w  #$7c,d2
}

// D2 := ((byte at A5 + dir) + 1) * 2 & 0x7C: the muzzle index of a
// direction byte, upper bits cleared.
inline void enemy_muzzle_index_of(uint32_t dir) {
    using namespace k68;
    put(D[2], moveq(0));                             // moveq   #0,d2
    put<B>(D[2], move<B>(rd<B>(A[5] + dir)));        // move.b  dir(a5),d2
    put<W>(D[2], add<W>(1, D[2]));                   // addq.w  #1,d2
    put<W>(D[2], add<W>(D[2], D[2]));                // add.w   d2,d2
    put<W>(D[2], and_<W>(enemy::frame_mask, D[2]));  // andi.w  #$7c,d2
}

// D2 := the part's position plus the {axis A, axis B} word entry of `table`
// at offset D2.w, each axis a 16-bit add. A0 changed.
inline void enemy_muzzle_axes(uint32_t table) {
    using namespace k68;
    A[0] = table;                                   // lea     table,a0
    adda_w(A[0], D[2]);                             // adda.w  d2,a0
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[0] + 2), D[2]));    // add.w   2(a0),d2
    put(D[2], swap(D[2]));                          // swap    d2
    put<W>(D[2], add<W>(rd<W>(A[0]), D[2]));        // add.w   (a0),d2
    put(D[2], swap(D[2]));                          // swap    d2
}

// D2 := the part's position long + the muzzle long at table + the word at
// A5 + frame (32-bit sums). A0 changed.
inline void enemy_muzzle_point(uint32_t table, uint32_t frame) {
    using namespace k68;
    A[0] = table;                                   // lea     table,a0
    adda_w(A[0], rd<W>(A[5] + frame));              // adda.w  frame(a5),a0
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[2], add<L>(rd<L>(A[0]), D[2]));           // add.l   (a0),d2
}

// ---- Sprite-list entries ---------------------------------------------------

// A 14-byte entry at the staged list pointer `list`: position long D0, the
// attribute word at attr_ea, the code word at code_ea, zoom 1:1, size; the
// pointer advances and the next entry's attribute/code long is cleared as
// the list's end. A0 changed.
inline void enemy_staged_entry(uint32_t list, uint32_t attr_ea, uint32_t code_ea, uint16_t size) {
    using namespace k68;
    A[0] = rd<L>(list);                                      // movea.l list,a0
    wr<L>(postinc(A[0]), move<L>(D[0]));                     // move.l  d0,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(attr_ea)));           // move.w  10(a6),(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(code_ea)));           // move.w  code(a5),(a0)+
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));  // move.l  #$01000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(size));                     // move.w  #size,(a0)+
    wr<L>(list, move<L>(A[0]));                              // move.l  a0,list
    clr<L>(A[0] + staged_entry::attr);                       // clr.l   4(a0)
}

// The same entry with a fixed sprite code.
inline void enemy_staged_entry_fixed(uint32_t list, uint32_t attr_ea, uint16_t code, uint16_t size) {
    using namespace k68;
    A[0] = rd<L>(list);                                      // movea.l list,a0
    wr<L>(postinc(A[0]), move<L>(D[0]));                     // move.l  d0,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(attr_ea)));           // move.w  10(a6),(a0)+
    wr<W>(postinc(A[0]), move<W>(code));                     // move.w  #code,(a0)+
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));  // move.l  #$01000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(size));                     // move.w  #size,(a0)+
    wr<L>(list, move<L>(A[0]));                              // move.l  a0,list
    clr<L>(A[0] + staged_entry::attr);                       // clr.l   4(a0)
}

// A 16-byte entry at the main list pointer: position long D0, the attribute
// word at attr_ea, the code word at code_ea, zoom 1:1, size; word 7 is not
// written. The pointer advances by 16. A0 changed.
inline void enemy_main_entry(uint32_t attr_ea, uint32_t code_ea, uint16_t size) {
    using namespace k68;
    A[0] = rd<L>(ram_sprite_write_ptr);                      // movea.l ram_sprite_write_ptr,a0
    wr<L>(postinc(A[0]), move<L>(D[0]));                     // move.l  d0,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(attr_ea)));           // move.w  10(a6),(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(code_ea)));           // move.w  code(a5),(a0)+
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));  // move.l  #$01000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(size));                     // move.w  #size,(a0)+
    A[0] += 2;                                               // addq.l  #2,a0
    wr<L>(ram_sprite_write_ptr, move<L>(A[0]));              // move.l  a0,ram_sprite_write_ptr
}

// ---- Init pieces -----------------------------------------------------------

// Copies n work words from A0 to task +22 on.
inline void enemy_copy_work_words(int n) {
    using namespace k68;
    A[1] = A[5] + enemy::work;                                                        // lea     22(a5),a1
    for (int i = 0; i < n; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
}

// Copies the work block from A0 to task +22 on, as words ('w') and bytes
// ('b') in the order `layout` gives.
inline void enemy_copy_work(const char* layout) {
    using namespace k68;
    A[1] = A[5] + enemy::work;  // lea     22(a5),a1
    for (const char* p = layout; *p; ++p) {
        if (*p == 'w') wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
        else wr<B>(postinc(A[1]), move<B>(rd<B>(postinc(A[0]))));            // move.b (a0)+,(a1)+
    }
}

// Task byte `to` -= the byte at `from` (the difficulty or its half).
inline void enemy_minus_difficulty(uint32_t to, uint32_t from) {
    using namespace k68;
    put<B>(D[0], move<B>(rd<B>(from)));  // move.b  ram_difficulty+1,d0
    rmw<B>(A[5] + to, sub<B>, D[0]);     // sub.b   d0,to(a5)
}

// On stage ids 2 and above the first shot comes early: task byte
// `countdown` := 9.
inline void enemy_late_stage_first_shot(uint32_t countdown) {
    using namespace k68;
    cmp<W>(enemy::late_stage_id, rd<W>(ram_stage_id));                            // cmpi.w  #2,ram_stage_id
    if (cc_cc()) wr<B>(A[5] + countdown, move<B>(enemy::late_stage_first_shot));  // bcs.s / move.b #9,countdown(a5)
}

}  // namespace game
