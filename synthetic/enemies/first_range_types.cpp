// The first range's enemy types in the synthetic program: the large-enemy
// gauge object (started only by a large enemy) and every enemy type whose
// count word lies in the range, spread over stage ids 2-5 with the types
// of one family together, each with the made-up data its code reads.
//
// Types 0x38, 0x39 and 0x76 place themselves from the spawn block their
// creator leaves (a spawn list leaves none), so no list starts them; 0x77
// is the variant of 0x11F26 with its own colours, placed like any other.
// The flyer 0xC9EA already has its entry as the play tables' flyer type.
// The block 0x20-0x3F holds too few numbers for the range (0x2D is the
// number of another range's object): four types take 0x1C-0x1F.
#include "synthetic/enemies/first_range/five_part_enemy_data.h"
#include "synthetic/enemies/first_range/gauge_data.h"
#include "synthetic/enemies/first_range/ground_target_data.h"
#include "synthetic/enemies/first_range/layer_fortress_data.h"
#include "synthetic/enemies/first_range/rotating_flyers_data.h"
#include "synthetic/enemies/first_range/small_flyers_data.h"
#include "synthetic/enemies/first_range/three_phase_gunship_data.h"
#include "synthetic/enemies/first_range/turret_vehicles_data.h"
#include "synthetic/enemies/first_range/turrets_data.h"
#include "synthetic/enemies/first_range/twin_gunship_data.h"
#include "synthetic/enemies/first_range/twin_muzzle_gunship_data.h"
#include "synthetic/enemies/first_range/walker_data.h"
#include "synthetic/enemies/first_range/winged_gunship_data.h"
#include "synthetic/enemies/placed_types.h"

namespace synthetic {
namespace {

// Every placed type starts from slot 5 on, at the shared placement record
// (beyond the far edge of the view), shifted along axis B by its offset.
constexpr PlacedType kTypes[] = {
    {"gauge object", 0x20, 0x00C61E, 0x00C6A6, kNotPlaced, 0, 0, 0},
    // None on stage ids 0 and 1: a type placed in a list comes before the
    // other ranges' types there and moves them later. On stage id 0 the
    // large enemy on tile layer 2 would then end the stage no longer; stage
    // id 1 is what the attract sequence's first demo plays, with the demo's
    // own ship, whose timing the attract screens follow.
    // Stage id 2 (whose first-stage lists also send the flyers that hold
    // the ship to a still line): the ground target, which does not fire,
    // and the turret vehicles.
    {"ground target 0xFBE6", 0x33, 0x00FBE6, 0x00FC36, 2, 0x10, 0x80, 1},
    {"turret vehicle 0x1162C", 0x1D, 0x01162C, 0x01174C, 2, 0x08, 0x80, 1},
    {"turret vehicle 0x11A62", 0x1C, 0x011A62, 0x011B54, 2, 0x0C, 0x80, 1},
    {"turret vehicle 0x11F26, own colours", 0x77, 0x011F26, 0x01203C, 2, 0x10, 0x80, 1},
    // Stage id 3: the rotating flyers that keep moving, the winged and the
    // twin-muzzle gunships.
    {"rotating flyer 0x10790", 0x35, 0x010790, 0x0107FE, 3, 0x04, 0x80, 1},
    {"rotating flyer 0x109C8", 0x36, 0x0109C8, 0x010A36, 3, 0x0C, 0x80, 1},
    {"rotating flyer 0x11186", 0x37, 0x011186, 0x0111F8, 3, 0x08, 0x80, 1},
    {"rotating flyer 0x114CE", 0x3A, 0x0114CE, 0x01153E, 3, 0x10, 0x80, 1},
    {"winged gunship 0xF39E", 0x32, 0x00F39E, 0x00F464, 3, 0x0C, 0x80, 1},
    {"twin-muzzle gunship 0x125A4", 0x3F, 0x0125A4, 0x012630, 3, 0x0A, 0x80, 1},
    // Stage id 3 also: the small flyers.
    {"body-turning flyer 0xCC2A", 0x21, 0x00CC2A, 0x00CCA6, 3, 0x04, 0x80, 1},
    {"turret-faced flyer 0xD706", 0x22, 0x00D706, 0x00D77A, 3, 0x0C, 0x80, 1},
    {"stopping turret flyer 0xCD82", 0x23, 0x00CD82, 0x00CE48, 3, 0x08, 0x80, 1},
    {"homing turret flyer 0xCFFC", 0x24, 0x00CFFC, 0x00D084, 3, 0x10, 0x80, 1},
    {"reversing turret flyer 0xD1F2", 0x25, 0x00D1F2, 0x00D2A2, 3, 0x06, 0x80, 1},
    {"scripted turret flyer 0xD3E6", 0x26, 0x00D3E6, 0x00D45C, 3, 0x0E, 0x80, 1},
    {"burst turret flyer 0xD542", 0x27, 0x00D542, 0x00D5D8, 3, 0x0A, 0x80, 1},
    // Stage id 4: the rotating flyers that stop and leave, the two-part
    // gunship, the fortress and the walker.
    {"stopping rotating flyer 0x10AD4", 0x3B, 0x010AD4, 0x010B76, 4, 0x06, 0x80, 1},
    {"stopping rotating flyer 0x10D7A", 0x3C, 0x010D7A, 0x010DFE, 4, 0x0E, 0x80, 1},
    {"stopping rotating flyer 0x10F86", 0x3D, 0x010F86, 0x011022, 4, 0x0A, 0x80, 1},
    {"stopping rotating flyer 0x112F6", 0x3E, 0x0112F6, 0x01137E, 4, 0x12, 0x80, 1},
    {"two-part gunship 0xD86C", 0x30, 0x00D86C, 0x00D8E6, 4, 0x08, 0x80, 1},
    {"layer fortress 0xFE9C", 0x34, 0x00FE9C, 0x00FF74, 4, 0x0A, 0x80, 1},
    {"walker 0xDCEC", 0x31, 0x00DCEC, 0x00DD7A, 4, 0x0C, 0x80, 1},
    // Stage id 5: the three-phase gunship, the large five-part enemy and
    // the turret family.
    {"three-phase gunship 0x128CC", 0x1F, 0x0128CC, 0x0129AC, 5, 0x0A, 0x80, 1},
    {"five-part enemy 0x12ECE", 0x1E, 0x012ECE, 0x013026, 5, 0x08, 0x80, 1},
    {"turret 0xDFD8", 0x28, 0x00DFD8, 0x00E084, 5, 0x04, 0x80, 1},
    {"turret 0xE208", 0x29, 0x00E208, 0x00E2B4, 5, 0x0C, 0x80, 1},
    {"turret 0xE43C", 0x2A, 0x00E43C, 0x00E4E8, 5, 0x08, 0x80, 1},
    {"turret 0xE63E", 0x2B, 0x00E63E, 0x00E6EA, 5, 0x10, 0x80, 1},
    {"turret 0xE988", 0x2C, 0x00E988, 0x00EA3E, 5, 0x06, 0x80, 1},
    {"turret 0xEBAC", 0x2E, 0x00EBAC, 0x00EC58, 5, 0x0E, 0x80, 1},
    {"turret 0xEDF2", 0x2F, 0x00EDF2, 0x00EE9E, 5, 0x0A, 0x80, 1},
    // Placed from their creator's spawn block.
    {"turret vehicle 0x1162C, placed by its creator", 0x38, 0x01162C, 0x01174C, kNotPlaced, 0, 0, 0},
    {"turret vehicle 0x11A62, placed by its creator", 0x39, 0x011A62, 0x011B54, kNotPlaced, 0, 0, 0},
    {"turret vehicle 0x11F26, placed by its creator", 0x76, 0x011F26, 0x01203C, kNotPlaced, 0, 0, 0},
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
    write_layer_fortress_data(im);
    write_rotating_flyers_data(im);
    write_turret_vehicles_data(im);
    write_twin_muzzle_gunship_data(im);
    write_three_phase_gunship_data(im);
    write_five_part_enemy_data(im);
}

}  // namespace synthetic
