#include "synthetic/enemies/second_range/twin_gun_vehicles_data.h"

#include "synthetic/enemies/second_range/part_template.h"

namespace synthetic {
namespace {

struct Variant {
    uint32_t count_word, work, parts, slide;
    uint16_t trigger;  // the slide offset that starts a firing phase
};
constexpr Variant kVariants[] = {
    {0x01618E, 0x0161DE, 0x0161F0, 0x016548, 0xFC01},
    {0x0165C2, 0x016612, 0x016624, 0x016974, 0xF781},
};

}  // namespace

void write_twin_gun_vehicles_data(Image& im) {
    for (const Variant& v : kVariants) {
        im.word(v.count_word, 0);  // one part
        // The weapon active after 0x10 frames, then every 0x40; the slide
        // from the end of its table; the first volley after 4 frames, two
        // volleys a phase; the hatch (code 0xA600) toggling every second
        // frame.
        im.words(v.work, {0x0000, 0x1040, 0x0078, 0x0000, 0x0003, 0x0101, 0x0001, 0xA600, 0x0000});
        // The body frame toggles every second frame.
        write_second_range_part(im, v.parts, {.code = 0x9000, .w28 = 0x0001});
        // The slide runs out a quarter pixel a step and stops half-way on
        // the trigger.
        for (uint32_t i = 0; i < 61; ++i) im.word(v.slide + 2 * i, static_cast<uint16_t>(0x0010 * i));
        im.word(v.slide + 0x3C, v.trigger);
    }
}

}  // namespace synthetic
