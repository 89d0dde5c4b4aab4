// The first range's enemy types in the synthetic program: the large-enemy
// gauge object (started only by a large enemy) and every enemy type whose
// count word lies in the range, spread over the six stage ids with the types
// of one family together, each with the made-up data its code reads.
//
// Types 0x38, 0x39 and 0x76 place themselves from the spawn block their
// creator leaves (a spawn list leaves none), so no list starts them; 0x77
// is the variant of 0x11F26 with its own colours. The flyer 0xC9EA already
// has its entry as the play tables' flyer type.
#include "synthetic/enemies/first_range/gauge_data.h"
#include "synthetic/enemies/first_range/ground_target_data.h"
#include "synthetic/enemies/first_range/small_flyers_data.h"
#include "synthetic/enemies/first_range/turrets_data.h"
#include "synthetic/enemies/first_range/twin_gunship_data.h"
#include "synthetic/enemies/first_range/walker_data.h"
#include "synthetic/enemies/first_range/winged_gunship_data.h"
#include "synthetic/enemies/placed_types.h"

namespace synthetic {
namespace {

constexpr PlacedType kTypes[] = {
    {"gauge object", 0x20, 0x00C61E, 0x00C6A6, kNotPlaced, 0, 0, 0},
    // Stage id 0: the small flyers.
    {"body-turning flyer 0xCC2A", 0x21, 0x00CC2A, 0x00CCA6, 0, 0x04, 0x00, 1},
    {"turret-faced flyer 0xD706", 0x22, 0x00D706, 0x00D77A, 0, 0x0C, 0x80, 1},
    {"stopping turret flyer 0xCD82", 0x23, 0x00CD82, 0x00CE48, 0, 0x08, 0x00, 1},
    {"homing turret flyer 0xCFFC", 0x24, 0x00CFFC, 0x00D084, 0, 0x10, 0x80, 1},
    {"reversing turret flyer 0xD1F2", 0x25, 0x00D1F2, 0x00D2A2, 0, 0x06, 0x00, 1},
    {"scripted turret flyer 0xD3E6", 0x26, 0x00D3E6, 0x00D45C, 0, 0x0E, 0x80, 1},
    {"burst turret flyer 0xD542", 0x27, 0x00D542, 0x00D5D8, 0, 0x0A, 0x00, 1},
    // Stage id 1: the turret family.
    {"turret 0xDFD8", 0x28, 0x00DFD8, 0x00E084, 0, 0x04, 0x00, 1},
    {"turret 0xE208", 0x29, 0x00E208, 0x00E2B4, 0, 0x0C, 0x80, 1},
    {"turret 0xE43C", 0x2A, 0x00E43C, 0x00E4E8, 0, 0x08, 0x00, 1},
    {"turret 0xE63E", 0x2B, 0x00E63E, 0x00E6EA, 0, 0x10, 0x80, 1},
    {"turret 0xE988", 0x2C, 0x00E988, 0x00EA3E, 0, 0x06, 0x00, 1},
    {"turret 0xEBAC", 0x2E, 0x00EBAC, 0x00EC58, 0, 0x0E, 0x80, 1},
    {"turret 0xEDF2", 0x2F, 0x00EDF2, 0x00EE9E, 0, 0x0A, 0x00, 1},
    // Stage id 2: the gunships and the walker.
    {"two-part gunship 0xD86C", 0x30, 0x00D86C, 0x00D8E6, 0, 0x08, 0x00, 1},
    {"walker 0xDCEC", 0x31, 0x00DCEC, 0x00DD7A, 0, 0x0C, 0x80, 1},
    {"winged gunship 0xF39E", 0x32, 0x00F39E, 0x00F464, 0, 0x08, 0x00, 1},
    {"ground target 0xFBE6", 0x33, 0x00FBE6, 0x00FC36, 0, 0x10, 0x80, 1},
};

}  // namespace

std::span<const PlacedType> first_range_types() { return kTypes; }

void write_first_range_types(Image& im) {
    write_type_entries(im, first_range_types());
    write_gauge_data(im);
    write_small_flyers_data(im);
    write_turrets_data(im);
    write_twin_gunship_data(im);
    write_walker_data(im);
    write_winged_gunship_data(im);
    write_ground_target_data(im);
}

}  // namespace synthetic
