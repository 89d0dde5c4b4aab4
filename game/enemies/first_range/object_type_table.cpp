// The large-enemy gauge object, which lives in the object-type table's
// area: its init fills the one GaugeRecord with the value and phases of the
// current stage's large enemy, and its per-frame routine frees record and
// task once the gauge has finished closing. Also the two exits of the gauge
// drawing code.
#include "game/enemies/first_range/first_range_records.h"
#include "game/library/palette_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
// Gauge tables right behind the object-type table. Values: a long pointer
// per index (stage id + the index word) to 8-byte records {value, value per
// piece}, one per stage number 0-2; phase flags: a byte per index; phases:
// a word per (stage number + the index word).
constexpr uint32_t rom_gauge_values = 0x00C584;
constexpr uint32_t rom_gauge_phase_flags = 0x00C608;
constexpr uint32_t rom_gauge_phases = 0x00C610;
}  // namespace

namespace gauge_object {
constexpr uint32_t last_listed = 2;  // later stage numbers use the first record
}  // namespace gauge_object

GAME_ROUTINE(0x00C620, enemy_c61e_init) {
    put<W>(D[0], move<W>(rd<W>(ram_stage_id)));  // move.w  ram_stage_id,d0
    TAIL(enemy_c61e_setup);
}

// D0.w = stage id.
GAME_ROUTINE(0x00C626, enemy_c61e_setup) {
    put<W>(D[0], add<W>(rd<W>(ram_gauge_index_add), D[0]));      // add.w   ram_10DC70,d0
    tst<B>(rd<B>(rom_gauge_phase_flags + sext<W>(D[0])));        // tst.b   rom_gauge_phase_flags(pc,d0.w)
    if (cc_ne()) {                                               // beq.s   .values
        rmw<B>(ram_enemy_gauge, bset<B>, gauge::bit_phases);     // bset    #2,ram_enemy_gauge
        put<W>(D[1], move<W>(rd<W>(ram_stage_number)));          // move.w  ram_stage_number,d1
        put<W>(D[1], add<W>(rd<W>(ram_gauge_index_add), D[1]));  // add.w ram_10DC70,d1
        put<W>(D[1], add<W>(D[1], D[1]));                        // add.w   d1,d1
        // One word for both phase bytes: shown full and in all.
        wr<W>(ram_enemy_gauge + gauge::phases_full,
              move<W>(rd<W>(rom_gauge_phases + sext<W>(D[1]))));  // move.w phases(pc,d1.w),ram_enemy_gauge+10
    }
    put<W>(D[0], add<W>(D[0], D[0]));                // .values: add.w d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                // add.w   d0,d0
    A[0] = rd<L>(rom_gauge_values + sext<W>(D[0]));  // movea.l rom_gauge_values(pc,d0.w),a0
    put<W>(D[1], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d1
    cmp<W>(gauge_object::last_listed, D[1]);         // cmpi.w  #2,d1
    if (cc_ls()) {                                   // bhi.s   .first
        put<W>(D[1], lsl<W>(3, D[1]));               // lsl.w   #3,d1
        adda_w(A[0], D[1]);                          // adda.w  d1,a0
    }
    wr<L>(ram_enemy_gauge + gauge::value, move<L>(rd<L>(postinc(A[0]))));  // .first: move.l (a0)+,ram_enemy_gauge+2
    wr<L>(ram_enemy_gauge + gauge::unit, move<L>(rd<L>(A[0])));            // move.l (a0),ram_enemy_gauge+6
    RTS();                                                                 // rts
}

// Frees the gauge record and the task once the gauge has closed.
GAME_ROUTINE(0x00C6A6, enemy_c61e_update) {
    btst<B>(gauge::bit_closed_all, rd<B>(ram_enemy_gauge));  // btst    #6,ram_enemy_gauge
    if (cc_eq()) RTS();                                      // beq.s   .done
    clr<W>(ram_enemy_gauge);                                 // clr.w   ram_enemy_gauge
    clr<W>(A[5] + task::state);                              // clr.w   (a5)
    RTS();                                                   // .done: rts
}

GAME_ROUTINE(0x00C9CC, m68k_00C9CC) {
    TAIL(sprite_put_regs_keep_a0);  // jmp     sprite_put_regs_keep_a0
}

GAME_ROUTINE(0x00C9D6, m68k_00C9D6) {
    TAIL(sprite_put_regs_zoom_keep);  // jmp     sprite_put_regs_zoom_keep
}

}  // namespace game
