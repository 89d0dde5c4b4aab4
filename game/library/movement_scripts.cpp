// Movement scripts: the paths enemies fly. Each frame an enemy's type steps
// its byte-coded script, which holds directions for a number of frames,
// changes the speed, loops back and sets fields of the task or the part,
// and moves the enemy's first part by the step. The step's velocity is only
// worked out again when the script moved on; other frames reuse it.
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

// Sixteen 4-byte opcode slots, entered by a computed jump with the opcode
// byte's low nibble; slots 0-8 branch to handlers, 9, 12 and 14 are handlers.
constexpr uint32_t rom_move_script_opcodes = 0x051DDE;

// Byte +31 of the part record, set by an opcode.
constexpr uint32_t move_script_part_byte_31 = part::type_data + 3;
// Task byte +16: the frame counter of the step (the low byte is not used).
constexpr uint32_t move_script_counter = task::script_timer;

// The continuation: the script pointer moves behind what was read, the step
// velocity is to be recomputed and the object no longer stands.
static void move_script_store() {
    wr<L>(A[5] + task::script_ptr, move<L>(A[0]));                     // .cont: move.l a0,18(a5)
    wr<B>(A[5] + task::script_recompute, move<B>(1));                  // move.b  #1,63(a5)
    rmw<B>(A[5] + task::obj_flags, bclr<B>, task::obj_flag_standing);  // bclr    #6,2(a5)
}

// Applies the step in D1 (the direction byte) to the part.
static void move_script_apply() {
    put<W>(D[1], and_<W>(0x007F, D[1]));                                   // .apply: andi.w #$7f,d1
    wr<B>(A[6] + head::direction, move<B>(D[1]));                          // move.b  d1,27(a6)
    cmp<W>(63, D[1]);                                                      // cmpi.w  #63,d1
    if (cc_hi()) {                                                         // bhi.s   .stand
        rmw<B>(A[5] + task::obj_flags, bset<B>, task::obj_flag_standing);  // .stand: bset #6,2(a5)
        put<W>(D[3], clr<W>());                                            // clr.w   d3
        put(D[2], moveq(0));                                               // moveq   #0,d2
        RTS();                                                             // rts
    }
    rmw<B>(A[5] + task::script_recompute, bclr<B>, 0);                // bclr #0,63(a5)
    if (cc_ne()) {                                                    // beq.s   .cached
        JSR(0x051DB6, move_object);                                   // bsr.w   move_object
        wr<W>(A[5] + task::script_step_a, move<W>(D[2]));             // move.w  d2,58(a5)
        wr<W>(A[5] + task::script_step_b, move<W>(D[3]));             // move.w  d3,60(a5)
    } else {                                                          // bra.s   .done
        movem_from_mem<W>(d_regs(2, 3), A[5] + task::script_step_a);  // .cached: movem.w 58(a5),d2-d3
        rmw<W>(A[6] + head::pos_a, add<W>, D[2]);                     // add.w d2,2(a6)
        rmw<W>(A[6] + head::pos_b, add<W>, D[3]);                     // add.w d3,4(a6)
    }
    tst<W>(D[0]);  // .done: tst.w d0
    RTS();         // rts
}

// Reads speeds, opcodes and finished steps until a step applies.
static void move_script_read() {
    for (;;) {
        put<B>(D[1], move<B>(rd<B>(postinc(A[0]))));                    // .read: move.b (a0)+,d1
        if (cc_mi()) {                                                  // bpl.s   .step
            cmp<B>(0xC0, D[1]);                                         // cmpi.b  #$c0,d1
            if (cc_cs()) {                                              // bcs.s   .opcode
                put<W>(D[1], add<W>(D[1], D[1]));                       // .opcode: add.w d1,d1
                put<W>(D[1], and_<W>(0x001E, D[1]));                    // andi.w  #$1e,d1
                put<W>(D[1], add<W>(D[1], D[1]));                       // add.w   d1,d1
                JMP_COMPUTED(rom_move_script_opcodes + sext<W>(D[1]));  // jmp slots(pc,d1.w)
            }
            wr<B>(A[6] + head::speed, move<B>(rd<B>(postinc(A[0]))));  // move.b (a0)+,26(a6)
        } else {
            put<B>(D[0], move<B>(rd<B>(postinc(A[0]))));        // .step: move.b (a0)+,d0
            if (cc_eq()) return move_script_apply();            // beq.s   .apply  (held for ever)
            cmp<B>(rd<B>(A[5] + move_script_counter), D[0]);    // cmp.b   16(a5),d0
            if (cc_ne()) {                                      // bne.s   .count
                rmw<B>(A[5] + move_script_counter, add<B>, 1);  // .count: addq.b #1,16(a5)
                return move_script_apply();
            }
            clr<B>(A[5] + move_script_counter);  // clr.b   16(a5)
        }                                        // bra.s   .cont
        move_script_store();
    }  // bra.s   .read
}

// A5 = enemy task, A6 = its first part. D2/D3 = this frame's step, A0 =
// pointer behind the step, D1.w = direction byte; flags N Z from D0.w.
GAME_ROUTINE(0x051D36, run_move_script) {
    tst<W>(rd<W>(ram_freeze));  // tst.w   ram_freeze
    if (cc_ne()) {              // beq.s   .run
        put(D[2], moveq(0));    // moveq   #0,d2
        put(D[3], moveq(0));    // moveq   #0,d3
        RTS();                  // rts
    }
    btst<B>(task::create_pan_relative, rd<B>(A[5] + task::create_flags));  // .run: btst #0,13(a5)
    if (cc_ne()) {                                                         // beq.s   .unlocked
        put(D[0], moveq(-64));                                             // moveq   #-64,d0
        put<W>(D[0], and_<W>(rd<W>(ram_layer_steps), D[0]));               // and.w   ram_layer_steps,d0
        rmw<W>(A[6] + head::pos_a, sub<W>, D[0]);                          // sub.w d0,2(a6)
    }
    A[0] = rd<L>(A[5] + task::script_ptr);  // .unlocked: movea.l 18(a5),a0
    move_script_read();
}

// Slot 9: back over 2n bytes, counted from behind the operand.
GAME_ROUTINE(0x051E02, move_op_jump_back) {
    put(D[0], moveq(0));                          // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(postinc(A[0]))));  // move.b  (a0)+,d0
    put<W>(D[0], add<W>(D[0], D[0]));             // add.w   d0,d0
    suba_w(A[0], D[0]);                           // suba.w  d0,a0
    TAIL(move_script_continue);                   // bra.w   move_script_continue
}

// Slot 12.
GAME_ROUTINE(0x051E0E, move_op_set_b31) {
    wr<B>(A[6] + move_script_part_byte_31, move<B>(rd<B>(postinc(A[0]))));  // move.b (a0)+,31(a6)
    TAIL(move_script_continue);                                             // bra.w   move_script_continue
}

// Slot 14: 1 makes the part immune to shots, anything else shootable.
GAME_ROUTINE(0x051E16, move_op_bit5) {
    put<B>(D[0], move<B>(rd<B>(postinc(A[0]))));                   // move.b  (a0)+,d0
    put<B>(D[0], sub<B>(1, D[0]));                                 // subq.b  #1,d0
    if (cc_eq()) {                                                 // bne.s   .set
        rmw<B>(A[6] + head::state, bclr<B>, part::bit_shootable);  // bclr #5,(a6)
    } else {                                                       // bra.w   move_script_continue
        rmw<B>(A[6] + head::state, bset<B>, part::bit_shootable);  // .set: bset #5,(a6)
    }
    TAIL(move_script_continue);  // bra.w   move_script_continue
}

GAME_ROUTINE(0x051E2C, move_script_continue) {
    move_script_store();  // bra.w   .cont
    move_script_read();
}

GAME_ROUTINE(0x051E30, move_op_set_a34) {
    wr<B>(A[5] + task::script_byte_34, move<B>(rd<B>(postinc(A[0]))));  // move.b (a0)+,34(a5)
    TAIL(move_script_continue);                                         // bra.w   move_script_continue
}

// o, w1, w2: the word at base + o := high byte from w1 >> 4, low byte from
// w2 >> 4. The two opcodes differ only in the record written.
static void move_op_packed(uint32_t base) {
    put(D[0], moveq(0));                          // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(postinc(A[0]))));  // move.b  (a0)+,d0
    put<W>(D[1], move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,d1
    put<W>(D[1], lsl<W>(4, D[1]));                // lsl.w   #4,d1
    put<W>(D[1], and_<W>(0xFF00, D[1]));          // andi.w  #$ff00,d1
    put<W>(D[2], move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,d2
    put<W>(D[2], lsr<W>(4, D[2]));                // lsr.w   #4,d2
    put<W>(D[2], and_<W>(0x00FF, D[2]));          // andi.w  #$ff,d2
    put<W>(D[1], add<W>(D[2], D[1]));             // add.w   d2,d1
    wr<W>(base + sext<W>(D[0]), move<W>(D[1]));   // move.w  d1,0(base,d0.w)
}

GAME_ROUTINE(0x051E38, move_op_packed_a5) {
    move_op_packed(A[5]);        // into the task record
    TAIL(move_script_continue);  // bra.w   move_script_continue
}

GAME_ROUTINE(0x051E56, move_op_packed_a6) {
    move_op_packed(A[6]);        // into the part record
    TAIL(move_script_continue);  // bra.w   move_script_continue
}

GAME_ROUTINE(0x051E74, move_op_set_a36) {
    wr<B>(A[5] + task::script_byte_36, move<B>(rd<B>(postinc(A[0]))));  // move.b (a0)+,36(a5)
    TAIL(move_script_continue);                                         // bra.w   move_script_continue
}

// An opcode that does nothing but read on.
GAME_ROUTINE(0x051E7C, m68k_051E7C) {
    TAIL(move_script_continue);  // bra.w   move_script_continue
}

}  // namespace game
