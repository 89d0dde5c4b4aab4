// Enemy placement: a new enemy's first part takes its start position from
// the current stage's placement records in the program ROM, with an
// optional marker (shift by the pan, or the shootable bit), the task keeps
// where the record's movement script begins, the task's placement offset
// shifts it along axis B, and the position is copied to the other parts.
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

GAME_ROUTINE(0x051C64, place_from_stage_table) {
    put<W>(D[1], move<W>(rd<W>(ram_stage_id)));                     // move.w  ram_stage_id,d1
    put<W>(D[1], add<W>(D[1], D[1]));                               // add.w   d1,d1
    put<W>(D[1], add<W>(D[1], D[1]));                               // add.w   d1,d1
    cmp<W>(placement::first_stages, rd<W>(ram_stage_number));       // cmpi.w #3,ram_stage_number
    if (cc_cs()) {                                                  // bcc.s   .later_stages
        A[0] = rd<L>(rom_placement_offsets_first + sext<W>(D[1]));  // movea.l offsets_first(d1.w),a0
        A[1] = rd<L>(rom_placement_records_first + sext<W>(D[1]));  // movea.l records_first(d1.w),a1
        put<W>(D[1], move<W>(rd<W>(ram_stage_number)));             // move.w  ram_stage_number,d1
        put<W>(D[1], add<W>(D[1], D[1]));                           // add.w   d1,d1
        put<W>(D[1], add<W>(D[1], D[1]));                           // add.w   d1,d1
        A[0] = rd<L>(A[0] + sext<W>(D[1]));                         // movea.l 0(a0,d1.w),a0
        A[1] = rd<L>(A[1] + sext<W>(D[1]));                         // movea.l 0(a1,d1.w),a1
    } else {
        A[0] = rd<L>(rom_placement_offsets + sext<W>(D[1]));  // movea.l offsets(d1.w),a0
        A[1] = rd<L>(rom_placement_records + sext<W>(D[1]));  // movea.l records(d1.w),a1
    }
    put<W>(D[0], move<W>(rd<W>(A[5] + task::place_index)));    // move.w  14(a5),d0
    put<W>(D[0], and_<W>(placement::index_mask, D[0]));        // andi.w  #$3ff,d0
    put<W>(D[0], add<W>(D[0], D[0]));                          // add.w   d0,d0
    put<W>(D[0], move<W>(rd<W>(A[0] + sext<W>(D[0]))));        // move.w  0(a0,d0.w),d0
    A[0] = A[1] + static_cast<uint32_t>(sext<W>(D[0]));        // lea     0(a1,d0.w),a0
    wr<L>(A[6] + head::pos_a, move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,2(a6)
    put<B>(D[0], move<B>(rd<B>(A[0])));                        // move.b  (a0),d0
    cmp<B>(placement::marker_pan, D[0]);                       // cmpi.b  #$83,d0
    if (cc_eq()) {                                             // bne.s   .not_pan
        A[0] += 2;                                             // addq.l  #2,a0
        put<W>(D[0], move<W>(rd<W>(ram_pan_offset)));          // move.w  ram_pan_offset,d0
        rmw<W>(A[6] + head::pos_b, sub<W>, D[0]);              // sub.w d0,4(a6)
    } else {
        cmp<B>(placement::marker_shootable, D[0]);           // cmpi.b  #$82,d0
        if (cc_eq()) {                                       // bne.s   .script
            put<B>(D[0], move<B>(rd<B>(A[0] + 1)));          // move.b  1(a0),d0
            put<B>(D[0], sub<B>(1, D[0]));                   // subq.b  #1,d0
            if (cc_eq()) {                                   // bne.s   .set
                rmw<B>(A[6], bclr<B>, part::bit_shootable);  // bclr #5,(a6)
            } else {
                rmw<B>(A[6], bset<B>, part::bit_shootable);  // bset #5,(a6)
            }
            A[0] += 2;  // addq.l  #2,a0
        }
    }
    wr<L>(A[5] + task::script_ptr, move<L>(A[0]));                  // move.l  a0,18(a5)
    put(D[0], moveq(placement::offset_mask));                       // moveq   #$7f,d0
    put<W>(D[0], and_<W>(rd<W>(A[5] + task::place_offset), D[0]));  // and.w 10(a5),d0
    put<W>(D[0], ror<W>(7, D[0]));                                  // ror.w   #7,d0  (the offset x 512)
    rmw<W>(A[6] + head::pos_b, add<W>, D[0]);                       // add.w d0,4(a6)
    rmw<W>(A[6] + head::pos_b, sub<W>, placement::fixed_b_shift);   // subi.w #$a00,4(a6)
    TAIL(copy_pos_to_parts);                                        // runs on into copy_pos_to_parts
}

GAME_ROUTINE(0x051D06, copy_pos_to_parts) {
    put(D[1], moveq(0));                                    // moveq   #0,d1
    wr<W>(A[5] + task::script_timer, move<W>(D[1]));        // move.w  d1,16(a5)
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));          // move.l  2(a6),d0
    put<W>(D[1], move<W>(rd<W>(A[5] + task::part_count)));  // move.w  4(a5),d1
    if (cc_ne()) {                                          // beq.s   .done
        put<W>(D[1], sub<W>(1, D[1]));                      // subq.w  #1,d1
        A[0] = A[6] + part::size;                           // lea     32(a6),a0
        do {
            wr<L>(A[0] + head::pos_a, move<L>(D[0]));  // move.l  d0,2(a0)
            A[0] += part::size;                        // lea     32(a0),a0
        } while (dbra(D[1]));                          // dbra    d1,.copy
    }
    wr<B>(A[5] + task::script_recompute, move<B>(1));  // move.b  #1,63(a5)
    RTS();
}

}  // namespace game
