// The effect table: 60 slots for short-lived objects that need no task of
// their own. A spawn copies the shared parameter block into the first free
// slot and calls the effect type's init through the object-type table; the
// per-frame update pans every live slot and calls its type's per-frame
// routine. Only the types' own routines start and end an effect (bit 15 of
// the slot's word +0).
#include "game/library/effect_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

constexpr uint16_t kD2D3A6 = d_regs(2, 3) | a_regs(6);

GAME_ROUTINE(0x019E30, effect_spawn) {
    put(D[0], moveq(effect_slot::count - 1));  // moveq   #59,d0
    A[0] = ram_effect_table;                   // lea     ram_effect_table,a0
    for (;;) {
        tst<W>(rd<W>(A[0]));        // tst.w   (a0)
        if (cc_pl()) break;         // bpl.s   .found
        A[0] += effect_slot::size;  // lea     64(a0),a0
        if (!dbra(D[0])) RTS();     // dbra    d0,.search / rts  (table full)
    }
    A[1] = ram_spawn_params;                        // lea     ram_spawn_params,a1
    movem_to_predec<L>(kD2D3A6, A[7]);              // movem.l d2-d3/a6,-(sp)
    A[6] = A[0];                                    // movea.l a0,a6
    wr<L>(A[6] + effect_slot::pos, move<L>(D[2]));  // move.l  d2,2(a6)
    A[0] = A[6] + effect_slot::params;              // lea     16(a6),a0
    for (uint32_t i = 0; i < spawn_params::longs; ++i) {
        wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[1]))));  // move.l  (a1)+,(a0)+
    }
    wr<L>(A[0], move<L>(D[3]));                                 // move.l  d3,(a0)  (type, parameter)
    A[0] = rom_object_type_table;                               // lea     rom_object_type_table,a0
    put(D[3], swap(D[3]));                                      // swap    d3
    put<W>(D[3], lsl<W>(3, D[3]));                              // lsl.w   #3,d3
    A[1] = rd<L>(A[0] + static_cast<uint32_t>(sext<W>(D[3])));  // movea.l 0(a0,d3.w),a1
    // An init with no game routine would have marked the slot live: the
    // effect is simply not started, and the address is noted.
    if (m68k_call_target_resolves(A[1])) {
        JSR_COMPUTED(0x019E82, A[1]);  // jsr     (a1)  (the type's init)
    } else {
        m68k_note_vanished(A[1], (D[3] & 0xFFFF) >> 3);  // the type, times 8 in D3.w
    }
    movem_from_postinc<L>(kD2D3A6, A[7]);  // movem.l (sp)+,d2-d3/a6
    RTS();                                 // rts
}

GAME_ROUTINE(0x019E88, effect_table_update) {
    btst<B>(game_flag_effects_held, rd<B>(ram_game_flags));  // btst    #2,ram_game_flags
    if (cc_ne()) RTS();                                      // bne.s   .done
    put(D[7], moveq(effect_slot::count - 1));                // moveq   #59,d7
    A[6] = ram_effect_table;                                 // lea     ram_effect_table,a6
    do {
        tst<W>(rd<W>(A[6]));                                         // tst.w   (a6)
        if (cc_mi()) {                                               // bpl.s   .next
            put<W>(D[0], move<W>(rd<W>(ram_pan_step)));              // move.w  ram_pan_step,d0
            rmw<W>(A[6] + effect_slot::pos_b, sub<W>, D[0]);         // sub.w   d0,4(a6)
            A[0] = rom_object_type_table;                            // lea     rom_object_type_table,a0
            put<W>(D[0], move<W>(rd<W>(A[6] + effect_slot::type)));  // move.w  60(a6),d0
            put<W>(D[0], lsl<W>(3, D[0]));                           // lsl.w   #3,d0
            A[1] =
                rd<L>(A[0] + object_type::per_frame + static_cast<uint32_t>(sext<W>(D[0])));  // movea.l 4(a0,d0.w),a1
            if (m68k_call_target_resolves(A[1])) {
                JSR_COMPUTED(0x019EBA, A[1]);  // jsr     (a1)  (the type's frame)
            } else {
                // No game routine for the type's frame: the effect ends as
                // its own frame would end it, and the address is noted.
                m68k_note_vanished(A[1], (D[0] & 0xFFFF) >> 3);  // the type, times 8 in D0.w
                clr<W>(A[6] + effect_slot::state);
            }
        }
        A[6] += effect_slot::size;  // .next: lea 64(a6),a6
    } while (dbra(D[7]));           // dbra    d7,.slot
    RTS();                          // rts
}

}  // namespace game
