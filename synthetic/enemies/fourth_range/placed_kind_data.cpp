#include <span>

#include "synthetic/enemies/fourth_range/fourth_range_data.h"

namespace synthetic {
namespace {

// One shootable part, 16 x 16, a few hits, flying at speed 4.
constexpr PartEntry kPlacedPart{.code = 0x8300, .hp = 8, .speed = 4, .dir = 0x20};

struct PlacedKind {
    uint32_t count_word;
    uint32_t values;  // its value block, 0 for none
    uint32_t values_bytes;
    uint32_t parts;
};

// The kinds whose per-frame code lies only in the program ROM: a count word
// (one part), a value block of zeros and the part template.
constexpr PlacedKind kKinds[] = {
    {0x02FB24, 0x02FB72, 28, 0x02FB8E}, {0x030A38, 0x030AF8, 24, 0x030B10}, {0x031530, 0x03157C, 20, 0x031590},
    {0x0317AE, 0x0317E8, 6, 0x0317EE},  {0x0319C0, 0, 0, 0x0319D4},         {0x03202C, 0x0320BC, 16, 0x0320CC},
    {0x032436, 0x032496, 16, 0x0324A6}, {0x0324C2, 0x032508, 4, 0x03250C},  {0x0327A0, 0, 0, 0x032812},
    {0x032B10, 0x032B4A, 16, 0x032B5A}, {0x03301C, 0, 0, 0x033042},
};

// The stage-event kinds, their per-frame code only in the ROM as well.
constexpr PlacedKind kEventKinds[] = {
    {0x03E0BE, 0x03E0F8, 8, 0x03E100},
    {0x03E300, 0x03E370, 20, 0x03E384},
    {0x03E4EC, 0, 0, 0x03E5D6},
    {0x03E8AE, 0, 0, 0x03E8BC},
};

void write_kinds(Image& im, std::span<const PlacedKind> kinds) {
    for (const PlacedKind& k : kinds) {
        im.word(k.count_word, 0);
        for (uint32_t i = 0; i < k.values_bytes; i += 2) im.word(k.values + i, 0);
        write_part_entries(im, k.parts, {kPlacedPart});
    }
}

}  // namespace

void write_placed_kind_data(Image& im) {
    write_kinds(im, kKinds);
    // The frames by direction of the kind at 0x0317B0.
    for (uint32_t i = 0; i < 17; ++i) im.word(0x034154 + 2 * i, static_cast<uint16_t>(0x8300 + i));
}

void write_stage_event_kind_data(Image& im) {
    write_kinds(im, kEventKinds);
    // The palette dimmer's target: one range of 16 colours from the ROM.
    im.words(0x03E28A, {1, 0x0400, 0, 15});
    im.lng(0x03E292, 0x0E8000);
    im.word(0x03E296, 15);
    // The stream sprite's looks by its placement's fourth word.
    im.words(0x03E542, {0x2000, 0x8300});
}

}  // namespace synthetic
