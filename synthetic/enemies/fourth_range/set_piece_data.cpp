#include "synthetic/enemies/fourth_range/fourth_range_data.h"
#include "synthetic/set_piece_tables.h"

namespace synthetic {
namespace {

constexpr uint16_t kNoShip = 0x00FF;  // a hand-over that matches no ship: it only lets the players fly
constexpr uint16_t kSpawnFlyer = 2;   // the action that starts the spawned afterimage flyer

// A template of one zoomed part at the far edge of the view, mid-screen on
// axis B, whose script follows the template: `opening` opcodes, then it
// flies down the long axis at speed 8 with its picture held.
uint32_t one_part_set_piece(Image& im, uint32_t at, uint16_t code, std::initializer_list<uint16_t> opening) {
    const uint32_t script = at + 22;
    im.word(at, 0);
    im.words(at + 2, {0x8000, 0x5000, 0x1E00, 0, 0, 0x0030, code, 0x0202});
    im.lng(at + 18, script);
    uint32_t next = im.words(script, opening);
    return im.words(next, {kZoomSize, 0x0202, kZoomSpeed, 8, kZoomDirection, 0x20, 0, code});
}

}  // namespace

void write_set_piece_data(Image& im) {
    // Set pieces 2 and 3 hold the players while they run: their part's
    // first step lets them go again.
    one_part_set_piece(im, 0x035330, 0x3020, {kZoomHandover, kNoShip});
    one_part_set_piece(im, 0x035774, 0x3030, {kZoomHandover, kNoShip});
    one_part_set_piece(im, 0x035C1A, 0x3040, {});
    // Set piece 5's part starts a spawned afterimage flyer after a second.
    one_part_set_piece(im, 0x035E42, 0x3050, {60, 0x3050, kZoomAction, kSpawnFlyer});
    // Set piece 6's two templates (one for both players' starts) share a
    // script.
    const uint32_t both = 0x0364BE;
    one_part_set_piece(im, both, 0x3060, {});
    im.word(0x036494, 0);
    im.words(0x036496, {0x8000, 0x5000, 0x1400, 0, 0, 0x0030, 0x3060, 0x0202});
    im.lng(0x0364A6, both + 22);
    one_part_set_piece(im, 0x03676A, 0x3070, {});
}

}  // namespace synthetic
