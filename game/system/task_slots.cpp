// The task-slot jump table: entry n (0x00043A + 8n) is the jump that task
// slot n's JSR reaches, continuing at the slot's routine. The program ROM
// holds a second copy at 0x0039DA that no code refers to (slots 57 and 58
// swapped there) and, just before it, two more single jumps; they are
// registered so that every entry address of the copy has a routine.
//
// One line per entry, in address order. The targets are those of
// task_slot_target() and task_slot_copy_target() in system_records.h, which
// also lay out the synthetic program ROM's jumps; the tests check every line
// against them. A macro cannot produce the lines: the build registers only
// literal GAME_ROUTINE lines.
#include "game/routine.h"

namespace game {
using namespace k68;

// clang-format off
// ---- Task-slot table, slots 0-59 ----
GAME_ROUTINE(0x00043A, m68k_00043A) { TAIL(score_ranking_task); }
// Slot 1: 0x00043A + 8 * 1 = 0x000442. The digits in the routine name repeat the registered
// address, so both have to change together.
GAME_ROUTINE(0x000442, m68k_000442) { TAIL(stage_controller_task); }
// Slots 2 and 3 have a routine each instead of a shared one. Exchanging the two targets would
// still leave every address registered, but each slot would run the other player's task.
GAME_ROUTINE(0x00044A, m68k_00044A) { TAIL(player1_task); }
GAME_ROUTINE(0x000452, m68k_000452) { TAIL(player2_task); }
GAME_ROUTINE(0x00045A, m68k_00045A) { TAIL(stage_spawn_task); }
// Slot 5 (0x00043A + 0x28) is the first of fifty entries, up to slot 54, that share one target. A
// 68000 jump changes no data or address register, so whatever object_type_dispatch needs to tell
// the slots apart must be in the machine state before the entry is reached.
GAME_ROUTINE(0x000462, m68k_000462) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x00046A, m68k_00046A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x000472, m68k_000472) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x00047A, m68k_00047A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x000482, m68k_000482) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x00048A, m68k_00048A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x000492, m68k_000492) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x00049A, m68k_00049A) { TAIL(object_type_dispatch); }
// Slot 13: 0x00043A + 0x68 = 0x0004A2. Because entries are eight bytes apart, even slots have
// addresses ending in A and odd slots in 2, in this table and in the copy; two neighbours with the
// same last digit mean a missing or doubled line.
GAME_ROUTINE(0x0004A2, m68k_0004A2) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0004AA, m68k_0004AA) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0004B2, m68k_0004B2) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0004BA, m68k_0004BA) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0004C2, m68k_0004C2) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0004CA, m68k_0004CA) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0004D2, m68k_0004D2) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0004DA, m68k_0004DA) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0004E2, m68k_0004E2) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0004EA, m68k_0004EA) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0004F2, m68k_0004F2) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0004FA, m68k_0004FA) { TAIL(object_type_dispatch); }
// Slot 25: the step from 0x0004FA carries into the next hex digit, 0x4FA + 8 = 0x502. To get a
// slot from an address, subtract the base and divide by eight: 0xC8 / 8 = 25.
GAME_ROUTINE(0x000502, m68k_000502) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x00050A, m68k_00050A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x000512, m68k_000512) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x00051A, m68k_00051A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x000522, m68k_000522) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x00052A, m68k_00052A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x000532, m68k_000532) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x00053A, m68k_00053A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x000542, m68k_000542) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x00054A, m68k_00054A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x000552, m68k_000552) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x00055A, m68k_00055A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x000562, m68k_000562) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x00056A, m68k_00056A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x000572, m68k_000572) { TAIL(object_type_dispatch); }
// Slot 40, 0x140 bytes into the table. The entry is a jump and not a call, so it pushes no return
// address, and an rts in the shared routine goes back to the caller of the slot.
GAME_ROUTINE(0x00057A, m68k_00057A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x000582, m68k_000582) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x00058A, m68k_00058A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x000592, m68k_000592) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x00059A, m68k_00059A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0005A2, m68k_0005A2) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0005AA, m68k_0005AA) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0005B2, m68k_0005B2) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0005BA, m68k_0005BA) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0005C2, m68k_0005C2) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0005CA, m68k_0005CA) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0005D2, m68k_0005D2) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0005DA, m68k_0005DA) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x0005E2, m68k_0005E2) { TAIL(object_type_dispatch); }
// Slot 54, the last of the shared run: 0x00043A + 0x1B0 = 0x0005EA.
GAME_ROUTINE(0x0005EA, m68k_0005EA) { TAIL(object_type_dispatch); }
// From slot 55 on, each entry has a target of its own again, so the order of these five lines
// matters.
GAME_ROUTINE(0x0005F2, m68k_0005F2) { TAIL(draw_task); }
GAME_ROUTINE(0x0005FA, m68k_0005FA) { TAIL(ingame_housekeeping_task); }
// Slot 57 goes to the stage-clear task here and to the ending sequence in the copy, so neither
// table can be generated from the other by shifting addresses alone.
GAME_ROUTINE(0x000602, m68k_000602) { TAIL(stage_clear_task); }
GAME_ROUTINE(0x00060A, m68k_00060A) { TAIL(ending_sequence_task); }
// Slot 59 is the last entry: 0x00043A + 0x1D8 = 0x000612. The table covers 60 * 8 = 0x1E0 bytes
// and ends before 0x00061A.
GAME_ROUTINE(0x000612, m68k_000612) { TAIL(game_mode_task); }

// ---- Two single jumps before the copy ----
GAME_ROUTINE(0x003964, m68k_003964) { TAIL(palette_fade_start); }
// This jump lies six bytes before the copy, not eight, so it is not an entry of the table; an
// entry before slot 0 would be at 0x0039D2.
GAME_ROUTINE(0x0039D4, m68k_0039D4) { TAIL(palette_frame_update); }

// ---- The copy of the table, slots 0-59 ----
GAME_ROUTINE(0x0039DA, m68k_0039DA) { TAIL(score_ranking_task); }
// Each slot of the copy lies 0x35A0 above the same slot of the first table: 0x000442 + 0x35A0 =
// 0x0039E2.
GAME_ROUTINE(0x0039E2, m68k_0039E2) { TAIL(stage_controller_task); }
GAME_ROUTINE(0x0039EA, m68k_0039EA) { TAIL(player1_task); }
GAME_ROUTINE(0x0039F2, m68k_0039F2) { TAIL(player2_task); }
GAME_ROUTINE(0x0039FA, m68k_0039FA) { TAIL(stage_spawn_task); }
// The shared run covers the same slots as in the first table, 5 to 54, here from 0x003A02 to
// 0x003B8A.
GAME_ROUTINE(0x003A02, m68k_003A02) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A0A, m68k_003A0A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A12, m68k_003A12) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A1A, m68k_003A1A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A22, m68k_003A22) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A2A, m68k_003A2A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A32, m68k_003A32) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A3A, m68k_003A3A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A42, m68k_003A42) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A4A, m68k_003A4A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A52, m68k_003A52) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A5A, m68k_003A5A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A62, m68k_003A62) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A6A, m68k_003A6A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A72, m68k_003A72) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A7A, m68k_003A7A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A82, m68k_003A82) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A8A, m68k_003A8A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A92, m68k_003A92) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003A9A, m68k_003A9A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003AA2, m68k_003AA2) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003AAA, m68k_003AAA) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003AB2, m68k_003AB2) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003ABA, m68k_003ABA) { TAIL(object_type_dispatch); }
// Slot 29: 0x0039DA + 0xE8 = 0x003AC2, the counterpart of 0x000522.
GAME_ROUTINE(0x003AC2, m68k_003AC2) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003ACA, m68k_003ACA) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003AD2, m68k_003AD2) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003ADA, m68k_003ADA) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003AE2, m68k_003AE2) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003AEA, m68k_003AEA) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003AF2, m68k_003AF2) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003AFA, m68k_003AFA) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B02, m68k_003B02) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B0A, m68k_003B0A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B12, m68k_003B12) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B1A, m68k_003B1A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B22, m68k_003B22) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B2A, m68k_003B2A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B32, m68k_003B32) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B3A, m68k_003B3A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B42, m68k_003B42) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B4A, m68k_003B4A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B52, m68k_003B52) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B5A, m68k_003B5A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B62, m68k_003B62) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B6A, m68k_003B6A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B72, m68k_003B72) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B7A, m68k_003B7A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B82, m68k_003B82) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B8A, m68k_003B8A) { TAIL(object_type_dispatch); }
GAME_ROUTINE(0x003B92, m68k_003B92) { TAIL(draw_task); }
GAME_ROUTINE(0x003B9A, m68k_003B9A) { TAIL(ingame_housekeeping_task); }
// Slot 57 of the copy. Its counterpart at 0x000602 goes to stage_clear_task, so the difference
// from the first table is intended and must stay.
GAME_ROUTINE(0x003BA2, m68k_003BA2) { TAIL(ending_sequence_task); }
GAME_ROUTINE(0x003BAA, m68k_003BAA) { TAIL(stage_clear_task); }
// Slot 59 agrees with the first table again; the copy ends before 0x003BBA.
GAME_ROUTINE(0x003BB2, m68k_003BB2) { TAIL(game_mode_task); }
// clang-format on

}  // namespace game
