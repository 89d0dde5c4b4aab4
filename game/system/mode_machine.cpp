// The game-mode task (task slot 59): once per pass it jumps through the mode
// table of the program ROM to the handler of the current game mode.
#include "game/routine.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

GAME_ROUTINE(0x003EE2, game_mode_task) {
    A[1] = ram_game_mode;                          // lea     ram_game_mode,a1
    put<W>(D[0], move<W>(rd<W>(A[1])));            // move.w  (a1),d0
    put<W>(D[0], add<W>(D[0], D[0]));              // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));              // add.w   d0,d0
    JMP_COMPUTED(rom_mode_table + sext<W>(D[0]));  // jmp     rom_mode_table(pc,d0.w)
}

}  // namespace game
