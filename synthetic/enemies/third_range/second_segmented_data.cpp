#include "synthetic/enemies/third_range/second_segmented_data.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "game/library/records.h"
#include "synthetic/enemies/third_range/part_templates.h"

namespace synthetic {
namespace {

constexpr uint32_t kCount = 0x022626, kTask = 0x022822, kParts = 0x02283E, kStates = 0x022D34;
// Idle (the head turn), volley, spread, advance, overlay; the two slots
// behind them lead to the idle state.
constexpr uint32_t kStateRoutines[7] = {0x022D50, 0x022DD0, 0x022EA6, 0x022FA6, 0x0230BC, 0x022D50, 0x022D50};

// The state drawn is 4 x (random_byte_3f + 1), and the image's table
// (written before this) holds bytes far past the seven slots: each slot
// such a byte reaches leads to the idle state, so that the enemy goes on
// turning instead of jumping into code the game does not have. A slot
// that is a state routine's own entry runs that state.
void drawn_state_slots(Image& im) {
    std::set<uint32_t> slots;
    for (uint32_t i = 0; i < 64; ++i) slots.insert(kStates + 4 * (im.byte_at(game::rom_random_bytes_3f + i) + 1u));
    for (uint32_t slot : slots) {
        if (slot < kStates + 4 * 7) continue;
        if (std::find(std::begin(kStateRoutines), std::end(kStateRoutines), slot) != std::end(kStateRoutines)) continue;
        im.bra_w(slot, kStateRoutines[0]);
    }
}

LongTemplate blank() {
    LongTemplate t;
    t.state = 0x8000;
    t.attr = 0;
    t.code = 0;
    t.size = 0;
    t.box[0] = t.box[1] = t.box[2] = t.box[3] = 0;
    t.hp = 0;
    return t;
}

}  // namespace

void write_second_segmented_data(Image& im) {
    im.word(kCount, 0x0018);  // 25 part records
    // Task +22..+49: a hold of 0x20 frames, the state step offsets at
    // their starts, 0x40 hit points.
    im.words(kTask, {0, 0x0020, 0, 0x0022, 0x0050, 0, 0x003C, 0, 0x003A, 0, 0, 0});
    im.lng(kTask + 24, 0x00000040);
    // The head (its idle frame, 2x2), the work records it reads (two glow
    // particles, the overlay, the zoom delays and zooms of the segments),
    // and the five 1x1 segments.
    for (int i = 0; i < 25; ++i) {
        LongTemplate t = blank();
        if (i == 0) {
            t.code = 0xC584;
            t.attr = 0x1F30;
            t.size = 0x0202;
            t.box[0] = t.box[1] = t.box[2] = t.box[3] = 0x0400;
            t.hp = 0x7FFF;
        }
        if (i == 2) t.w30 = 1;
        if (i == 4) {
            t.code = 0x0001;
            t.size = 0x99E9;
            t.box[3] = 0xFFFF;
            t.speed = 0x02;
        }
        if (i == 12) {  // zoom delays of parts 22..18 and the head
            t.attr = 0, t.code = 3, t.size = 0, t.box[0] = 0, t.box[1] = 0, t.box[2] = 6;
        }
        if (i == 17) {  // their zooms
            t.attr = 0x0140, t.code = 0x0180, t.size = 0x0100, t.box[0] = 0x0100, t.box[1] = 0x0100, t.box[2] = 0x0140;
        }
        if (i >= 18 && i <= 22) t.size = 0x0101;
        long_template(im, kParts + 28u * static_cast<uint32_t>(i), t);
    }
    for (uint32_t i = 0; i < 7; ++i) im.bra_w(kStates + 4 * i, kStateRoutines[i]);
    drawn_state_slots(im);
}

}  // namespace synthetic
