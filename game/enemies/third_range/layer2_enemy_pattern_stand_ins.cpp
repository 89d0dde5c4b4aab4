// Stand-ins for the attack patterns of the large enemy on tile layer 2,
// which its scheduler reaches through the program-ROM tables at 0x0245CA
// (first form) and 0x0245DA (second form), four 4-byte slots each, and
// whose code this program does not have. Each is registered at its slot
// address, which the dispatch lookup finds before it follows the branch the
// ROM holds there. They keep the scheduler's contract: a pattern sets the
// pattern byte (task +52) to the weapons that are to run and the body's
// countdown (word +28) to the pattern's length in frames. Together the
// four of a form run every weapon of that form in turn; the last one of
// each table sets the pattern index back to 0, so the index never runs
// past its table's 16 bytes.
#include "game/enemies/third_range/third_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
// Weapon bits of the pattern byte.
constexpr uint8_t pods_a = 0x01, pods_b = 0x02, side_guns = 0x04, hatch = 0x08;  // hatch: the twin gun in form 2
constexpr uint8_t pair = 0x20, sweep = 0x40, stream = 0x80;                      // pair: the fan in form 2
}  // namespace

// One pattern: the weapons and the length.
static void layer2_pattern(uint8_t weapons, uint16_t frames) {
    wr<B>(A[5] + layer2_enemy::enable_bits, move<B>(weapons));
    wr<W>(A[6] + layer2_enemy::pattern_countdown, move<W>(frames));
}

GAME_ROUTINE(0x0245CA, layer2_pattern_stand_in_first_0) {
    layer2_pattern(pods_a | pair, 0x00B4);
    RTS();
}

GAME_ROUTINE(0x0245CE, layer2_pattern_stand_in_first_1) {
    layer2_pattern(pods_b | sweep, 0x00B4);
    RTS();
}

GAME_ROUTINE(0x0245D2, layer2_pattern_stand_in_first_2) {
    layer2_pattern(hatch | stream, 0x00F0);
    RTS();
}

GAME_ROUTINE(0x0245D6, layer2_pattern_stand_in_first_3) {
    layer2_pattern(pods_a | pods_b | hatch | pair, 0x0120);
    clr<W>(A[6] + layer2_enemy::pattern_index);
    RTS();
}

GAME_ROUTINE(0x0245DA, layer2_pattern_stand_in_second_0) {
    layer2_pattern(side_guns | pair, 0x00B4);
    RTS();
}

GAME_ROUTINE(0x0245DE, layer2_pattern_stand_in_second_1) {
    layer2_pattern(hatch | sweep, 0x00B4);
    RTS();
}

GAME_ROUTINE(0x0245E2, layer2_pattern_stand_in_second_2) {
    layer2_pattern(side_guns | stream, 0x00F0);
    RTS();
}

GAME_ROUTINE(0x0245E6, layer2_pattern_stand_in_second_3) {
    layer2_pattern(side_guns | hatch | pair | sweep, 0x0120);
    clr<W>(A[6] + layer2_enemy::pattern_index);
    RTS();
}

}  // namespace game
