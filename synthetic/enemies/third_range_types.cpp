#include "synthetic/enemies/placed_types.h"
#include "synthetic/enemies/third_range/layered_fortress_data.h"
#include "synthetic/enemies/third_range/small_craft_data.h"
#include "synthetic/enemies/third_range/turret_craft_data.h"

namespace synthetic {
namespace {

// Placement offsets on axis B (the high byte x 8 pixels from the
// placement record's start, 80 pixels): left, middle and right of the
// play area.
constexpr uint16_t kLeft = 0x0100, kMiddle = 0x0500, kRight = 0x0900;

constexpr PlacedType kTypes[] = {
    {"small craft 0187AE", 0x80, 0x0187AE, 0x01881E, 0, kMiddle, 0, 1},
    {"small craft 018A46", 0x81, 0x018A46, 0x018ABA, 0, kLeft, 0, 1},
    {"small craft 018B58", 0x82, 0x018B58, 0x018C04, 0, kRight, 0, 1},
    {"small craft 018DC0", 0x83, 0x018DC0, 0x018E48, 0, kMiddle, 0, 1},
    {"small craft 018FC0", 0x84, 0x018FC0, 0x019066, 0, kLeft, 0, 1},
    {"small craft 0191B4", 0x85, 0x0191B4, 0x01922E, 0, kRight, 0, 1},
    {"small craft 01931E", 0x86, 0x01931E, 0x0193B0, 0, kMiddle, 0, 1},
    {"small craft 0194FA", 0x87, 0x0194FA, 0x019572, 0, kLeft, 0, 1},
    {"small craft 019660", 0x88, 0x019660, 0x0196CA, 0, kRight, 0, 1},
    {"turret craft 019804", 0x89, 0x019804, 0x0198CE, 0, kMiddle, 0, 1},
    {"layered fortress 019EC4", 0x8A, 0x019EC4, 0x01A442, 0, kMiddle, 0, 1},
};

}  // namespace

std::span<const PlacedType> third_range_types() { return kTypes; }

void write_third_range_types(Image& im) {
    write_type_entries(im, third_range_types());
    write_small_craft_data(im);
    write_turret_craft_data(im);
    write_layered_fortress_data(im);
}

}  // namespace synthetic
