#include "synthetic/enemies/first_range/explosion_data.h"

#include "game/library/pool_records.h"

namespace synthetic {
namespace {

constexpr uint32_t kTemplates = 0x049F18;  // behind the template pointers, 16 bytes a kind
constexpr uint16_t kTimedEnd = 0xD8EC, kTimedBHeld = 0xB738;

// The handlers of kinds 4-0x18 (kind 0 runs inline, kind 0x1C is placed
// from its caller's block): cycling, cycling, timed, timed and zoomed,
// timed by the second table, cycling with the encounter drift.
constexpr uint32_t kHandlers[6] = {0x049C34, 0x049C9C, 0x049D24, 0x049DB6, 0x049E14, 0x049E58};

}  // namespace

void write_explosion_data(Image& im) {
    for (uint32_t k = 0; k < 6; ++k) im.bra_w(game::rom_explosion_handlers + 4 * (k + 1), kHandlers[k]);
    // Kind by kind: offsets of 4 pixels back on both axes, colour 0x20, two
    // tiles; the cycling kinds start with their timer 2 and counter 4, the
    // timed kinds 12 steps before their last frame; two start codes each.
    struct Kind {
        uint32_t timer_counter;
        uint16_t code;
    };
    const Kind kinds[7] = {{0x00020004, 0xC000},
                           {0x00020004, 0xC100},
                           {0x00020004, 0xC200},
                           {0x00000000, kTimedEnd - 4 * 12},
                           {0x00000000, kTimedEnd - 4 * 12},
                           {0x00000000, kTimedBHeld - 4 * 12},
                           {0x00020004, 0xC300}};
    for (uint32_t k = 0; k < 7; ++k) {
        const uint32_t t = kTemplates + 16 * k;
        im.lng(game::rom_explosion_templates + 4 * k, t);
        im.lng(t, 0xFF00FF00);
        im.words(t + 4, {0x2000, 0x0202});
        im.lng(t + 8, kinds[k].timer_counter);
        im.words(t + 12, {kinds[k].code, kinds[k].code});
    }
    for (uint32_t i = 0; i < 13; ++i) {
        im.word(game::rom_explosion_durations + 2 * i, 4);
        im.word(game::rom_explosion_durations_b + 2 * i, 4);
    }
}

}  // namespace synthetic
