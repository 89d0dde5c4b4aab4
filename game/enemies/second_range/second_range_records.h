// Work-RAM words and the steps that the enemy types of the second range
// write out alike in their own code: the hit flash, the low-hit-point
// blink, the turret turn toward a direction, the target-player test and the
// staged-list entries some types write themselves. Each type's own fields,
// ROM blocks and constants are named in its file.
#pragma once

#include "game/enemies/first_range/first_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

inline constexpr uint32_t ram_difficulty = 0x102556;          // word: its low byte is the difficulty
inline constexpr uint32_t ram_difficulty_excess2 = 0x10255C;  // word: 2 x (difficulty - 32) above 31, else 0

// Muzzle tables two types each share: 32 longs by turret frame offset.
inline constexpr uint32_t rom_enemy_14c36_muzzles = 0x01518E;
inline constexpr uint32_t rom_enemy_171d4_muzzles = 0x017790;

namespace enemy {
inline constexpr uint8_t colour_normal_24 = 0x24;
inline constexpr uint8_t colour_normal_22 = 0x22;
inline constexpr uint8_t colour_flip_19 = 0x19;  // 0x24 ^ 0x19 = 0x3D
inline constexpr uint8_t colour_flip_1f = 0x1F;  // 0x22 ^ 0x1F = 0x3D
inline constexpr uint32_t frame_mask = 0x7C;     // ((direction + 1) * 2) & 0x7C: a turret frame offset
inline constexpr uint32_t stopped = 0x3F;        // direction bytes above this: the movement script stopped
}  // namespace enemy

// A part with hit flags (D1 = the flags, non-zero): flags cleared, the hit
// score, D0.b := the flash colour (0x3D from the blink colour, else the
// colour XOR flip), and N set when the hit points are below zero.
static inline void enemy_hit_flash(uint8_t flip, uint32_t ret) {
    rmw<B>(A[6], and_<B>, enemy::hit_clear);             // andi.b  #$e1,(a6)
    JSR(ret, score_add_hit);                             // jsr     score_add_hit
    put<B>(D[0], move<B>(rd<B>(A[6] + enemy::colour)));  // move.b  10(a6),d0
    cmp<B>(enemy::colour_low, D[0]);                     // cmpi.b  #$1e,d0
    if (cc_eq()) {                                       // bne.s   .flip
        put<B>(D[0], move<B>(enemy::colour_flash));      // move.b  #$3d,d0
    } else {
        put<B>(D[0], eor<B>(flip, D[0]));  // .flip: eori.b #flip,d0
    }
    tst<W>(rd<W>(A[6] + part::hit_points));  // tst.w   24(a6)
}

// No hit this frame: D0 := the normal colour, or the blink colour on two
// frames of every sixteen while the hit points are at or below blink_hp.
static inline void enemy_idle_colour(uint8_t normal, uint16_t blink_hp) {
    put(D[0], moveq(static_cast<int8_t>(normal)));          // moveq   #normal,d0
    cmp<W>(blink_hp, rd<W>(A[6] + part::hit_points));       // cmpi.w  #blink_hp,24(a6)
    if (cc_hi()) return;                                    // bhi.s   .colour
    put(D[2], moveq(enemy::blink_frames));                  // moveq   #$0e,d2
    put<W>(D[2], and_<W>(rd<W>(ram_frame_counter), D[2]));  // and.w   ram_frame_counter,d2
    if (cc_ne()) return;                                    // bne.s   .colour
    put(D[0], moveq(enemy::colour_low));                    // moveq   #$1e,d0
}

// The hit flags of part A6 into D1; Z set when there are none.
static inline void enemy_hit_flags() {
    put(D[1], moveq(enemy::hit_mask));         // moveq   #$1e,d1
    put<B>(D[1], and_<B>(rd<B>(A[6]), D[1]));  // and.b   (a6),d1
}

// True when the target player's record (task byte +3), or else the other
// one, is live.
static inline bool enemy_target_live() {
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
static inline void enemy_turret_turn(uint32_t dir, uint32_t frame, uint32_t code, uint16_t code_base, uint32_t ret) {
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

// D2 := the part's position long + the muzzle long at table + the word at
// A5 + frame (32-bit sums). A0 changed.
static inline void enemy_muzzle_point(uint32_t table, uint32_t frame) {
    A[0] = table;                                   // lea     table,a0
    adda_w(A[0], rd<W>(A[5] + frame));              // adda.w  frame(a5),a0
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[2], add<L>(rd<L>(A[0]), D[2]));           // add.l   (a0),d2
}

// A 14-byte entry at the staged list pointer `list` (position long D0,
// attribute, code, zoom 1:1, size); the pointer advances and the next
// entry's attribute/code long is cleared as the list's end. A0 changed.
static inline void enemy_staged_entry(uint32_t list, uint32_t attr_ea, uint32_t code_ea, bool code_is_value,
                                      uint16_t size) {
    A[0] = rd<L>(list);                             // movea.l list,a0
    wr<L>(postinc(A[0]), move<L>(D[0]));            // move.l  d0,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(attr_ea)));  // move.w  10(a6),(a0)+
    if (code_is_value) {
        wr<W>(postinc(A[0]), move<W>(code_ea));  // move.w  #code,(a0)+
    } else {
        wr<W>(postinc(A[0]), move<W>(rd<W>(code_ea)));  // move.w  code(a5),(a0)+
    }
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));  // move.l  #$01000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(size));                     // move.w  #size,(a0)+
    wr<L>(list, move<L>(A[0]));                              // move.l  a0,list
    clr<L>(A[0] + staged_entry::attr);                       // clr.l   4(a0)
}

// A 16-byte entry at the main list pointer (position long D0, attribute,
// code, zoom 1:1, size; word 7 not written); the pointer advances by 16.
// A0 changed.
static inline void enemy_main_entry(uint32_t attr_ea, uint32_t code_ea, bool code_is_value, uint16_t size) {
    A[0] = rd<L>(ram_sprite_write_ptr);             // movea.l ram_sprite_write_ptr,a0
    wr<L>(postinc(A[0]), move<L>(D[0]));            // move.l  d0,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(attr_ea)));  // move.w  10(a6),(a0)+
    if (code_is_value) {
        wr<W>(postinc(A[0]), move<W>(code_ea));  // move.w  #code,(a0)+
    } else {
        wr<W>(postinc(A[0]), move<W>(rd<W>(code_ea)));  // move.w  code(a5),(a0)+
    }
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));  // move.l  #$01000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(size));                     // move.w  #size,(a0)+
    A[0] += 2;                                               // addq.l  #2,a0
    wr<L>(ram_sprite_write_ptr, move<L>(A[0]));              // move.l  a0,ram_sprite_write_ptr
}

}  // namespace game
