// The palette-script object (type 0x169EE): an invisible object that starts
// a palette fade every few frames toward the next step of a ROM step list,
// each colour component lowered by 3, and ends after the last step.
#include "game/enemies/second_range/second_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_palette_script_parts = 0x0169FC;
}  // namespace

namespace palette_script {
// Part fields, all from the template.
constexpr uint32_t step_timer = 0x06;  /* byte */
constexpr uint32_t step_reload = 0x07; /* byte */
constexpr uint32_t steps_left = 0x08;  /* word: steps left - 1 */
constexpr uint32_t next_step = 0x0A;   /* long: the next 14-byte fade descriptor */
constexpr uint32_t step_size = 14;
constexpr uint16_t darker = 0xFFFD;  // -3 on every colour component
}  // namespace palette_script

GAME_ROUTINE(0x0169F0, palette_script_169ee_init) {
    A[1] = A[6];                      // movea.l a6,a1
    A[0] = rom_palette_script_parts;  // lea     rom_palette_script_parts,a0
    TAIL(m68k_0169F6);
}

GAME_ROUTINE(0x0169F6, m68k_0169F6) {
    TAIL(copy_part_templates);  // jmp     copy_part_templates
}

GAME_ROUTINE(0x016A18, palette_script_169ee_update) {
    rmw<B>(A[6] + palette_script::step_timer, sub<B>, 1);                                          // subq.b  #1,6(a6)
    if (cc_cc()) RTS();                                                                            // bcc.s   .done
    wr<B>(A[6] + palette_script::step_timer, move<B>(rd<B>(A[6] + palette_script::step_reload)));  // move.b 7(a6),6(a6)
    A[0] = rd<L>(A[6] + palette_script::next_step);                                                // movea.l 10(a6),a0
    put<W>(D[4], move<W>(palette_script::darker));                                                 // move.w  #-3,d4
    JSR(0x016A30, palette_fade_to_rom_offset);                                    // jsr palette_fade_to_rom_offset
    rmw<L>(A[6] + palette_script::next_step, add<L>, palette_script::step_size);  // addi.l  #14,10(a6)
    rmw<W>(A[6] + palette_script::steps_left, sub<W>, 1);                         // subq.w  #1,8(a6)
    if (cc_cs()) TAIL(m68k_016A40);                                               // bcs.s   m68k_016A40
    RTS();                                                                        // .done: rts
}

GAME_ROUTINE(0x016A40, m68k_016A40) {
    TAIL(object_delete);  // jmp     object_delete
}

}  // namespace game
