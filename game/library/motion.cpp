// Velocity and movement: step vectors from a speed index and a 64- or
// 256-step direction, the moves of an object by them (held while the game
// is frozen), the locks that keep an object fixed to a scrolling tile layer,
// and the move of a large enemy that is drawn on a tile layer itself.
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

// The common part of both velocity routines once the direction is in 256 steps:
// the vector for the octant, in D2/D3, divided by 16; D1.w becomes octant x 8.
// The 256-step routine reads the offset through A2.
static void velocity_vector(bool through_a2) {
    put<W>(D[0], add<W>(D[0], D[0]));                            // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                            // add.w   d0,d0
    A[3] = rd<L>(A[3] + sext<W>(D[0]));                          // movea.l 0(a3,d0.w),a3
    if (through_a2) A[2] = rom_direction_offsets;                // lea     rom_direction_offsets,a2
    put<W>(D[3], move<W>(D[1]));                                 // move.w  d1,d3
    put<W>(D[3], add<W>(D[3], D[3]));                            // add.w   d3,d3
    adda_w(A[3], rd<W>(rom_direction_offsets + sext<W>(D[3])));  // adda.w offsets(d3.w),a3
    put(D[2], move<L>(rd<L>(postinc(A[3]))));                    // move.l  (a3)+,d2
    put(D[3], move<L>(rd<L>(postinc(A[3]))));                    // move.l  (a3)+,d3
    put(D[2], asr<L>(4, D[2]));                                  // asr.l   #4,d2
    put(D[3], asr<L>(4, D[3]));                                  // asr.l   #4,d3
    put<W>(D[1], lsr<W>(2, D[1]));                               // lsr.w   #2,d1
    put<W>(D[1], and_<W>(0x0038, D[1]));                         // andi.w  #$38,d1
}

// The common tail of the movers: the velocity call (64- or 256-step) and
// the position update. Ends the routine.
static void move_by_velocity(bool steps256, uint32_t ret) {
    if (steps256) BSR(ret, velocity256_from_direction);  // bsr.s   velocity256_from_direction
    else BSR(ret, velocity_from_direction);              // bsr.s   velocity_from_direction
    rmw<W>(A[6] + head::pos_a, add<W>, D[2]);            // add.w d2,2(a6)
    rmw<W>(A[6] + head::pos_b, add<W>, D[3]);            // add.w d3,4(a6)
    RTS();                                               // rts
}

// The zero path: no move, D2 = D3 = 0.
static void no_move() {
    put(D[2], moveq(0));  // moveq   #0,d2
    put(D[3], moveq(0));  // moveq   #0,d3
    RTS();                // rts
}

// Speed 0 or frozen: no move. Otherwise the velocity routine and the move.
// Ends the routine.
static void move_unless_frozen(bool steps256, uint32_t ret) {
    tst<W>(D[0]);                   // tst.w   d0
    if (cc_eq()) return no_move();  // beq.s   .none
    tst<W>(rd<W>(ram_freeze));      // tst.w   ram_freeze
    if (cc_ne()) return no_move();  // bne.s   .none
    move_by_velocity(steps256, ret);
}

static void layer_lock(uint32_t step_word) {
    put(D[0], moveq(-64));                          // moveq   #-64,d0
    put<W>(D[0], and_<W>(rd<W>(step_word), D[0]));  // and.w   step,d0
    rmw<W>(A[6] + head::pos_a, sub<W>, D[0]);       // sub.w d0,2(a6)
}

GAME_ROUTINE(0x05147C, layer_lock_0) {
    layer_lock(ram_layer_steps + 0);
    RTS();
}

GAME_ROUTINE(0x05148A, layer_lock_1) {
    layer_lock(ram_layer_steps + 4);
    RTS();
}

GAME_ROUTINE(0x051498, layer_lock_2) {
    layer_lock(ram_layer_steps + 8);
    RTS();
}

GAME_ROUTINE(0x0514A6, move_object) {
    put(D[0], moveq(0));                                         // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + head::speed)));            // move.b  26(a6),d0
    put(D[1], moveq(0x3F));                                      // moveq   #$3f,d1
    put<B>(D[1], and_<B>(rd<B>(A[6] + head::direction), D[1]));  // and.b 27(a6),d1
    TAIL(move_by_regs);                                          // runs on into move_by_regs
}

GAME_ROUTINE(0x0514B2, move_by_regs) { move_unless_frozen(false, 0x0514C0); }

GAME_ROUTINE(0x0514D0, move_object_unfrozen) {
    put(D[0], moveq(0));                                         // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + head::speed)));            // move.b  26(a6),d0
    if (cc_eq()) return no_move();                               // beq.s   move_by_regs' zero path
    put(D[1], moveq(0x3F));                                      // moveq   #$3f,d1
    put<B>(D[1], and_<B>(rd<B>(A[6] + head::direction), D[1]));  // and.b 27(a6),d1
    move_by_velocity(false, 0x0514C0);                           // bra.s   to move_by_regs' call
}

GAME_ROUTINE(0x0514E0, velocity_from_direction) {
    A[3] = rom_speed_vectors;          // lea     rom_speed_vectors,a3
    put<W>(D[1], add<W>(D[1], D[1]));  // add.w   d1,d1
    put<W>(D[1], add<W>(D[1], D[1]));  // add.w   d1,d1  (64 to 256 steps)
    velocity_vector(false);
    JMP_COMPUTED(rom_octant_slots + lo<W>(D[1]));  // jmp     slots(pc,d1.w)
}

// The octant fix-ups: the slots' branches land here; each returns to the
// caller of the velocity routine. Negation changes the low word only.
GAME_ROUTINE(0x05150C, m68k_05150C) {
    put<W>(D[2], neg<W>(D[2]));  // neg.w   d2
    TAIL(m68k_05150E);
}

GAME_ROUTINE(0x05150E, m68k_05150E) {
    exg(D[2], D[3]);  // exg     d2,d3
    TAIL(m68k_051510);
}

GAME_ROUTINE(0x051510, m68k_051510) {
    RTS();  // rts
}

GAME_ROUTINE(0x051512, m68k_051512) {
    exg(D[2], D[3]);  // exg     d2,d3
    TAIL(m68k_051514);
}

GAME_ROUTINE(0x051514, m68k_051514) {
    put<W>(D[2], neg<W>(D[2]));  // neg.w   d2
    RTS();
}

GAME_ROUTINE(0x051518, m68k_051518) {
    exg(D[2], D[3]);  // exg     d2,d3
    TAIL(m68k_05151A);
}

GAME_ROUTINE(0x05151A, m68k_05151A) {
    put<W>(D[2], neg<W>(D[2]));  // neg.w   d2
    TAIL(m68k_05151C);
}

GAME_ROUTINE(0x05151C, m68k_05151C) {
    put<W>(D[3], neg<W>(D[3]));  // neg.w   d3
    RTS();
}

GAME_ROUTINE(0x05179C, velocity256_from_direction) {
    A[3] = rom_speed_vectors;  // lea     rom_speed_vectors,a3
    velocity_vector(true);
    JMP_COMPUTED(rom_octant_slots_256 + lo<W>(D[1]));  // jmp     slots(pc,d1.w)
}

GAME_ROUTINE(0x051804, move256_object) {
    put(D[0], moveq(0));                                   // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + head::speed)));      // move.b  26(a6),d0
    put(D[1], moveq(0));                                   // moveq   #0,d1
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d1
    TAIL(move256_by_regs);                                 // runs on into move256_by_regs
}

GAME_ROUTINE(0x051810, move256_by_regs) { move_unless_frozen(true, 0x051820); }

// A large enemy drawn on tile layer D5.w / 4: the task keeps its previous
// position in words +40/+42 and the current one in +44/+46. The layer's
// pending scroll moves against the whole-pixel change, pan excluded on B.
GAME_ROUTINE(0x024788, layer_object_move) {
    rmw<W>(A[5] + 44, add<W>, D[2]);                  // add.w   d2,44(a5)
    rmw<W>(A[5] + 46, add<W>, D[3]);                  // add.w   d3,46(a5)
    movem_from_mem<W>(d_regs(2, 3), A[5] + 40);       // movem.w 40(a5),d2-d3
    movem_from_mem<W>(d_regs(0, 1), A[5] + 44);       // movem.w 44(a5),d0-d1
    put<W>(D[4], move<W>(0xFFC0));                    // move.w  #$ffc0,d4
    put<W>(D[2], and_<W>(D[4], D[2]));                // and.w   d4,d2
    put<W>(D[3], and_<W>(D[4], D[3]));                // and.w   d4,d3
    put<W>(D[0], and_<W>(D[4], D[0]));                // and.w   d4,d0
    put<W>(D[1], sub<W>(rd<W>(ram_pan_step), D[1]));  // sub.w   ram_pan_step,d1
    put<W>(D[1], and_<W>(D[4], D[1]));                // and.w   d4,d1
    put<W>(D[0], sub<W>(D[2], D[0]));                 // sub.w   d2,d0
    put<W>(D[1], sub<W>(D[3], D[1]));                 // sub.w   d3,d1
    A[0] = ram_layer_steps;                           // lea     ram_layer_steps,a0
    adda_w(A[0], D[5]);                               // adda.w  d5,a0
    rmw<W>(postinc(A[0]), sub<W>, D[0]);              // sub.w   d0,(a0)+
    put<W>(D[1], add<W>(rd<W>(ram_pan_step), D[1]));  // add.w   ram_pan_step,d1
    rmw<W>(A[0], sub<W>, D[1]);                       // sub.w   d1,(a0)
    wr<L>(A[5] + 40, move<L>(rd<L>(A[5] + 44)));      // move.l  44(a5),40(a5)
    RTS();
}

}  // namespace game
