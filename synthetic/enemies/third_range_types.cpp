#include "synthetic/enemies/placed_types.h"
#include "synthetic/enemies/third_range/banking_flyer_data.h"
#include "synthetic/enemies/third_range/enemy_kill_tables.h"
#include "synthetic/enemies/third_range/enemy_spawner_data.h"
#include "synthetic/enemies/third_range/gun_turrets_data.h"
#include "synthetic/enemies/third_range/layered_fortress_data.h"
#include "synthetic/enemies/third_range/orbiting_escort_data.h"
#include "synthetic/enemies/third_range/phased_volley_data.h"
#include "synthetic/enemies/third_range/second_segmented_data.h"
#include "synthetic/enemies/third_range/small_craft_data.h"
#include "synthetic/enemies/third_range/turret_craft_data.h"
#include "synthetic/enemies/third_range/two_pod_data.h"

namespace synthetic {
namespace {

// Placement offsets on axis B (the high byte x 8 pixels from the
// placement record's start, 80 pixels): left, middle and right of the
// play area.
constexpr uint16_t kLeft = 0x0100, kMiddle = 0x0500, kRight = 0x0900;
// Started from task slot 5 on, the group that holds every enemy slot (its
// parts then come from part pool B).
constexpr uint8_t kFromSlot5 = 0x80;

// By stage id, about four types a stage. The types whose hit points a
// first stage gives more of early on (the turret craft, the gun turret,
// the phased volley enemies) go to the later stages; the two large enemies
// that hold the inhibit word share the last one, away from the small craft.
constexpr PlacedType kTypes[] = {
    {"small craft 0187AE", 0x80, 0x0187AE, 0x01881E, 0, kMiddle, kFromSlot5, 1},
    {"small craft 018A46", 0x81, 0x018A46, 0x018ABA, 0, kLeft, kFromSlot5, 1},
    {"banking flyer 02097C", 0x93, 0x02097C, 0x020E0E, 0, kMiddle, kFromSlot5, 1},
    {"small craft 018B58", 0x82, 0x018B58, 0x018C04, 1, kRight, kFromSlot5, 1},
    {"small craft 018DC0", 0x83, 0x018DC0, 0x018E48, 1, kMiddle, kFromSlot5, 1},
    {"small craft 018FC0", 0x84, 0x018FC0, 0x019066, 1, kLeft, kFromSlot5, 1},
    {"banking flyer 02097C, far edges", 0x90, 0x02097C, 0x020D44, 1, kMiddle, kFromSlot5, 1},
    {"small craft 01931E", 0x86, 0x01931E, 0x0193B0, 2, kMiddle, kFromSlot5, 1},
    {"small craft 0194FA", 0x96, 0x0194FA, 0x019572, 2, kLeft, kFromSlot5, 1},
    {"small craft 019660", 0x88, 0x019660, 0x0196CA, 2, kRight, kFromSlot5, 1},
    {"banking flyer 02097C, near edges", 0x91, 0x02097C, 0x020D6E, 2, kMiddle, kFromSlot5, 1},
    {"turret craft 019804", 0x89, 0x019804, 0x0198CE, 3, kMiddle, kFromSlot5, 1},
    {"gun turret 01FA74", 0x8B, 0x01FA74, 0x01FB5C, 3, kLeft, kFromSlot5, 1},
    {"enemy spawner 0200AC", 0x8D, 0x0200AC, 0x0200F8, 3, kMiddle, kFromSlot5, 1},
    {"banking flyer 02097C, steered", 0x97, 0x02097C, 0x020D98, 3, kMiddle, kFromSlot5, 1},
    {"small craft 0191B4", 0x85, 0x0191B4, 0x01922E, 3, kRight, kFromSlot5, 1},
    {"phased volley enemy 020208", 0x98, 0x020208, 0x0202EA, 4, kRight, kFromSlot5, 1},
    {"phased volley enemy 020224", 0x8F, 0x020224, 0x0202EA, 4, kLeft, kFromSlot5, 1},
    // In the first stage of every game, with the boss: it shares the hit
    // points of the boss's encounter. Alone, ahead of the boss, it takes the
    // long an earlier boss left behind, and a boss that arrives while it
    // lives ends at once, so a stage where the ship did not shoot it down in
    // time never ended. From slot 7: the boss's group from slot 5 is full
    // by then.
    {"second segmented enemy 022626", 0x95, 0x022626, 0x022B06, 0 | kWithTheBoss, kMiddle, 0, 1},
    {"two-pod enemy 021400", 0x94, 0x021400, 0x021738, 5, kMiddle, kFromSlot5, 1},
    {"layered fortress 019EC4", 0x8A, 0x019EC4, 0x01A442, 5, kMiddle, kFromSlot5, 1},
    // Started by other objects: the first gun turret as a spawner's child,
    // the second one always at a handed-over place, the segmented enemy's
    // escorts.
    {"gun turret 01FA74 at a handed-over place", 0x7F, 0x01FA74, 0x01FB5C, kNotPlaced, 0, 0, 0},
    {"gun turret 01FFAC", 0x8C, 0x01FFAC, 0x020046, kNotPlaced, 0, 0, 0},
    {"orbiting escort 01E9C2", 0x0D, 0x01E9C2, 0x01EB00, kNotPlaced, 0, 0, 0},
};

// The segmented enemy's last object of its final stand: started without a
// block, over whatever the slot's last task left, so no type that reads
// its task data fits it. Its init is the spark types' RTS (the count word
// before it is 0: one hidden part) and its per-frame routine
// object_delete, so it ends on its next frame.
constexpr PlacedType kFinalStandObject[] = {
    {"segmented enemy's final-stand object", 0x10, 0x01E6EE, 0x0459D6, kNotPlaced, 0, 0, 0},
};

}  // namespace

std::span<const PlacedType> third_range_types() { return kTypes; }

void write_third_range_types(Image& im) {
    write_type_entries(im, third_range_types());
    write_type_entries(im, kFinalStandObject);
    write_small_craft_data(im);
    write_turret_craft_data(im);
    write_layered_fortress_data(im);
    write_gun_turrets_data(im);
    write_enemy_spawner_data(im);
    write_phased_volley_data(im);
    write_banking_flyer_data(im);
    write_two_pod_data(im);
    write_second_segmented_data(im);
    write_orbiting_escort_data(im);
    write_enemy_kill_tables(im);
}

}  // namespace synthetic
