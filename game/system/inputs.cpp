// The per-player input byte pairs: a held byte and a new-press byte, built
// from the low bytes of the input words. The play pairs follow recorded
// input while the attract demo runs; the edge pairs always follow the ports.
#include "game/routine.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

// held := raw (D0), new := raw AND NOT the previous held byte (A0 - 1 / A0).
static void apply_edges() {
    put<B>(D[1], move<B>(rd<B>(A[0] - 1)));  // move.b  -1(a0),d1
    put<B>(D[1], not_<B>(D[1]));             // not.b   d1
    put<B>(D[1], and_<B>(D[0], D[1]));       // and.b   d0,d1
    wr<B>(A[0] - 1, move<B>(D[0]));          // move.b  d0,-1(a0)
    wr<B>(A[0], move<B>(D[1]));              // move.b  d1,(a0)
}

GAME_ROUTINE(0x04F420, read_inputs_p1) {
    A[0] = ram_play_inputs + 1;  // lea     $104493,a0
    A[2] = ram_demo_input;       // lea     $1011e4,a2
    A[3] = ram_demo_counters;    // lea     $1011ec,a3
    A[4] = ram_inputs1 + 1;      // lea     $101255,a4
    TAIL(read_inputs_player);    // bra.s   read_inputs_player
}

GAME_ROUTINE(0x04F43A, read_inputs_p2) {
    A[0] = ram_play_inputs + 3;    // lea     $104495,a0
    A[2] = ram_demo_input + 4;     // lea     $1011e8,a2
    A[3] = ram_demo_counters + 2;  // lea     $1011ee,a3
    A[4] = ram_inputs2 + 1;        // lea     $101257,a4
    TAIL(read_inputs_player);      // runs on into read_inputs_player
}

GAME_ROUTINE(0x04F452, read_inputs_player) {
    btst<B>(7, rd<B>(ram_game_flags_low));   // btst    #7,$102409
    if (cc_eq()) {                           // bne.s   .demo
        put<B>(D[0], move<B>(rd<B>(A[4])));  // move.b  (a4),d0
        apply_edges();
        RTS();  // rts
    }
    A[1] = rd<L>(A[2]);                      // movea.l (a2),a1
    put<B>(D[0], move<B>(rd<B>(A[3])));      // move.b  (a3),d0
    if (cc_eq()) {                           // bne.s   .run
        A[1] += 2;                           // addq.l  #2,a1
        wr<L>(A[2], move<L>(A[1]));          // move.l  a1,(a2)
        put<B>(D[0], move<B>(rd<B>(A[1])));  // move.b  (a1),d0
    }
    put<B>(D[0], sub<B>(1, D[0]));               // subq.b  #1,d0
    wr<B>(A[3], move<B>(D[0]));                  // move.b  d0,(a3)
    put<B>(D[0], move<B>(rd<B>(A[1] + 1)));      // move.b  1(a1),d0
    cmp<B>(0xFF, D[0]);                          // cmpi.b  #$ff,d0
    if (cc_eq()) {                               // bne.s   .edges
        rmw<W>(ram_game_flags, or_<W>, 0x0060);  // ori.w   #$60,$102408
        RTS();                                   // rts
    }
    apply_edges();
    RTS();  // rts
}

GAME_ROUTINE(0x04F546, input_edges) {
    A[4] = ram_inputs1 + 1;              // lea     $101255,a4
    A[0] = ram_edge_inputs + 1;          // lea     $104497,a0
    put<B>(D[0], move<B>(rd<B>(A[4])));  // move.b  (a4),d0
    apply_edges();
    A[0] = ram_edge_inputs + 3;              // lea     $104499,a0
    put<B>(D[0], move<B>(rd<B>(A[4] + 2)));  // move.b  2(a4),d0
    apply_edges();
    RTS();  // rts
}

}  // namespace game
