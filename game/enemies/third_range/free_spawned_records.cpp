// Ends every effect at once: the death sequence of the large enemy on tile
// layer 2 clears the whole effect table when its body's tiles vanish, so
// that no spark or debris outlives the picture it belonged to.
#include "game/enemies/third_range/third_range_records.h"
#include "game/library/effect_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

GAME_ROUTINE(0x0335B6, free_all_spawned_records) {
    put<W>(D[6], move<W>(rd<W>(A[5])));        // move.w  (a5),d6
    put(D[1], moveq(0));                       // moveq   #0,d1
    A[0] = ram_effect_table;                   // lea     ram_effect_table,a0
    put(D[0], moveq(effect_slot::count - 1));  // moveq   #59,d0
    do {
        wr<W>(A[0], move<W>(D[1]));  // .slot: move.w d1,(a0)
        A[0] += effect_slot::size;   // lea     64(a0),a0
    } while (dbra(D[0]));            // dbra    d0,.slot
    RTS();                           // rts
}

}  // namespace game
