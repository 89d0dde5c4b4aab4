// The object-type dispatcher and the part records: every enemy task (slots
// 5-54) runs object_type_dispatch, which on the first frame gives the
// object its run of part records from one of three pools, picks the player
// it targets and runs the type's init, and on later frames pans the object
// and jumps to the type's per-frame routine. Objects end through
// object_delete; the draw task frees the released records once per frame.
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

// Return addresses of the first-frame calls of the dispatcher, whose code
// lies in front of its entry.
constexpr uint32_t kRetAfterAlloc = 0x045962;
constexpr uint32_t kRetAfterLink = 0x04596C;
constexpr uint32_t kRetAfterInit = 0x045976;

// A type whose init or per-frame code lies only in the program ROM, with no
// game routine for it: rather than end the run on the missing routine, the
// object ends as at the end of its life (parts released, task freed, no
// score) and the address is noted for the run's report, with the type (the
// caller's register that holds it times 8). Ends the routine.
static void object_vanish(uint32_t target, uint32_t type_times_8) {
    m68k_note_vanished(target, (type_times_8 & 0xFFFF) >> 3);
    TAIL(object_delete);
}

// The first frame: parts, target player, init; then the one-time pan
// offset for objects placed relative to the pan.
static void dispatch_first_frame() {
    put(D[7], moveq(0));                                     // moveq   #0,d7
    put<B>(D[7], move<B>(rd<B>(A[5] + task::object_type)));  // move.b  12(a5),d7
    if (cc_eq()) {                                           // bne.s   .typed
        clr<W>(A[5] + task::state);                          // clr.w   (a5)  (no object: slot freed)
        RTS();
    }
    A[0] = rom_object_type_table;                   // lea     rom_object_type_table,a0
    put<W>(D[7], lsl<W>(3, D[7]));                  // lsl.w   #3,d7
    A[1] = rd<L>(A[0] + sext<W>(D[7]));             // movea.l 0(a0,d7.w),a1
    put<W>(D[0], move<W>(rd<W>(postinc(A[1]))));    // move.w  (a1)+,d0  (parts - 1)
    wr<W>(A[5] + task::part_count, move<W>(D[0]));  // move.w  d0,4(a5)
    JSR(kRetAfterAlloc, part_records_alloc);        // bsr.w   part_records_alloc
    if (cc_cs()) {                                  // bcs.s   .none
        clr<W>(A[5] + task::state);                 // clr.w   (a5)  (no room: silently gone)
        RTS();
    }
    wr<L>(A[5] + task::first_part, move<L>(A[6]));     // move.l  a6,6(a5)
    JSR(kRetAfterLink, object_link_player);            // bsr.w   object_link_player
    wr<B>(A[5] + task::target_player, move<B>(D[0]));  // move.b  d0,3(a5)
    clr<W>(A[5] + task::script_state);                 // clr.w   62(a5)
    if (!m68k_call_target_resolves(A[1])) return object_vanish(A[1], D[7]);
    JSR_COMPUTED(kRetAfterInit, A[1]);                        // jsr     (a1)  (the type's init)
    tst<W>(rd<W>(A[5] + task::state));                        // tst.w   (a5)
    if (cc_eq()) RTS();                                       // beq.s   .done  (the init deleted it)
    put<B>(D[0], move<B>(rd<B>(A[5] + task::create_flags)));  // move.b  13(a5),d0
    btst<L>(task::create_no_pan, D[0]);                       // btst    #2,d0
    if (cc_ne()) RTS();                                       // bne.s   .done
    btst<L>(task::create_pan_relative, D[0]);                 // btst    #0,d0
    if (cc_eq()) RTS();                                       // beq.s   .done
    btst<L>(task::create_no_pan_b, D[0]);                     // btst    #6,d0
    if (cc_ne()) RTS();                                       // bne.s   .done
    A[6] = rd<L>(A[5] + task::first_part);                    // movea.l 6(a5),a6
    put<W>(D[0], move<W>(rd<W>(ram_pan_offset)));             // move.w  ram_pan_offset,d0
    rmw<W>(A[6] + head::pos_b, sub<W>, D[0]);                 // sub.w d0,4(a6)
    RTS();                                                    // rts
}

GAME_ROUTINE(0x0458F2, part_records_alloc) {
    put<W>(D[1], move<W>(D[0]));                              // move.w  d0,d1
    put<B>(D[2], move<B>(rd<B>(A[5] + task::create_flags)));  // move.b  13(a5),d2
    if (cc_mi()) {                                            // bpl.s   .low
        btst<L>(task::create_no_pan, D[2]);                   // btst    #2,d2
        if (cc_ne()) {                                        // beq.s   .pool_b
            A[6] = ram_enemy_gauge;                           // lea     ram_enemy_gauge,a6
            put(D[2], moveq(0));                              // moveq   #0,d2
        } else {
            A[6] = ram_part_pool_b;                   // lea     ram_part_pool_b,a6
            put(D[2], moveq(part_pool_b_count - 1));  // moveq   #33,d2
        }
    } else {
        btst<L>(task::create_pool_b, D[2]);           // btst    #5,d2
        if (cc_ne()) {                                // bne.s   .pool_b
            A[6] = ram_part_pool_b;                   // lea     ram_part_pool_b,a6
            put(D[2], moveq(part_pool_b_count - 1));  // moveq   #33,d2
        } else {
            A[6] = ram_part_pool_a;                   // lea     ram_part_pool_a,a6
            put(D[2], moveq(part_pool_a_count - 1));  // moveq   #79,d2
        }
    }
    for (;;) {
        tst<B>(rd<B>(A[6]));         // tst.b   (a6)
        A[6] += part::size;          // lea     32(a6),a6
        if (cc_eq()) {               // bne.s   .restart
            if (!dbra(D[1])) break;  // dbra    d1,.next  (run complete)
        } else {
            put<W>(D[1], move<W>(D[0]));  // move.w  d0,d1  (the run starts again)
        }
        put<W>(D[2], sub<W>(1, D[2]));  // subq.w  #1,d2
        if (cc_cs()) RTS();             // bcc.s   .search / rts (carry: none)
    }
    // A6 is past the run's last record: mark the run from the last down.
    do {
        A[6] -= part::size;                       // lea     -32(a6),a6
        wr<W>(A[6], move<W>(part::word_in_use));  // move.w  #$8000,(a6)
    } while (dbra(D[0]));                         // dbra    d0,.mark
    RTS();
}

GAME_ROUTINE(0x0459A4, object_type_dispatch) {
    rmw<B>(A[5] + task::obj_flags, bset<B>, task::obj_flag_started);  // bset    #0,2(a5)
    if (cc_eq()) return dispatch_first_frame();                       // beq.w   .first_frame
    A[6] = rd<L>(A[5] + task::first_part);                            // movea.l 6(a5),a6
    put(D[0], moveq(0x44));                                           // moveq   #$44,d0
    put<B>(D[0], and_<B>(rd<B>(A[5] + task::create_flags), D[0]));    // and.b 13(a5),d0
    if (cc_eq()) {                                                    // bne.s   .no_pan
        put<W>(D[0], move<W>(rd<W>(ram_pan_step)));                   // move.w  ram_pan_step,d0
        rmw<W>(A[6] + head::pos_b, sub<W>, D[0]);                     // sub.w d0,4(a6)
    }
    put(D[1], moveq(0));                                          // moveq   #0,d1
    put<B>(D[1], move<B>(rd<B>(A[5] + task::object_type)));       // move.b  12(a5),d1
    put<W>(D[1], lsl<W>(3, D[1]));                                // lsl.w   #3,d1
    A[0] = rom_object_type_table;                                 // lea     rom_object_type_table,a0
    A[1] = rd<L>(A[0] + object_type::per_frame + sext<W>(D[1]));  // movea.l 4(a0,d1.w),a1
    if (!m68k_jump_target_resolves(A[1])) return object_vanish(A[1], D[1]);
    JMP_COMPUTED(A[1]);  // jmp     (a1)
}

GAME_ROUTINE(0x0459D6, object_delete) {
    A[6] = rd<L>(A[5] + task::first_part);                  // movea.l 6(a5),a6
    put(D[0], moveq(part::state_released));                 // moveq   #1,d0
    put<W>(D[1], move<W>(rd<W>(A[5] + task::part_count)));  // move.w  4(a5),d1
    do {
        wr<B>(A[6], move<B>(D[0]));  // move.b  d0,(a6)
        A[6] += part::size;          // lea     32(a6),a6
    } while (dbra(D[1]));            // dbra    d1,.release
    clr<W>(A[5] + task::state);      // clr.w   (a5)
    RTS();
}

GAME_ROUTINE(0x0459EE, part_records_collect) {
    A[0] = ram_part_pool_a;                       // lea     ram_part_pool_a,a0
    put(D[1], moveq(0));                          // moveq   #0,d1
    put<W>(D[0], move<W>(part_pools_count - 1));  // move.w  #113,d0
    do {
        tst<B>(rd<B>(A[0]));                       // tst.b   (a0)
        if (!cc_le()) wr<W>(A[0], move<W>(D[1]));  // ble.s / move.w d1,(a0)  (released)
        A[0] += part::size;                        // lea     32(a0),a0
    } while (dbra(D[0]));                          // dbra    d0,.record
    RTS();
}

// Even slots aim at player 1 and odd slots at player 2; a player who is
// neither active nor present hands the object to the other one.
GAME_ROUTINE(0x045A0C, object_link_player) {
    put(D[0], moveq(0));                   // moveq   #0,d0
    A[0] = ram_player1;                    // lea     ram_player1,a0
    btst<B>(0, rd<B>(A[5] + task::slot));  // btst    #0,1(a5)
    if (cc_ne()) {                         // beq.s   .chosen
        A[0] = ram_player2;                // lea     ram_player2,a0
        put(D[0], moveq(1));               // moveq   #1,d0
    }
    tst<W>(rd<W>(A[0] + player::state));             // tst.w   (a0)
    if (cc_pl()) {                                   // bmi.s   .keep
        btst<B>(0, rd<B>(A[0] + player::state));     // btst    #0,(a0)
        if (cc_eq()) put<B>(D[0], eor<B>(1, D[0]));  // bne.s / eori.b #1,d0
    }
    wr<B>(A[5] + task::target_player, move<B>(D[0]));  // move.b  d0,3(a5)
    RTS();
}

}  // namespace game
