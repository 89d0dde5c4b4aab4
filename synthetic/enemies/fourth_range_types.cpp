#include "synthetic/enemies/fourth_range/fourth_range_data.h"
#include "synthetic/enemies/placed_types.h"

namespace synthetic {
namespace {

// Stage id 0, the first stage of a game: set pieces 2, 3, 5, 6 and 7 (set
// piece 5 starts a spawned afterimage flyer); its first spawn list starts
// no intro set piece at a checkpoint, whose released part a set piece
// could take while the intro still steps it. 1: placed kinds whose
// per-frame code lies only in the program ROM. 2: the drifters. 3: the
// batteries, the blast that sets off the sprite battery's turrets, the
// launch pods. 4: the fortress, the turret vehicles, the afterimage flyer
// and two more placed kinds. 5: the last placed kinds and the stage-event
// kinds, code only in the ROM as well. The attract demos play stage ids 1,
// 2 and 5 from their start: the types there neither fire nor hurt a ship.
// Set piece 4 keeps its orbit records in effect slot 1, which the effect
// table takes for its own: it is not placed.
// The batteries and the fortress keep their full strength as the first
// stages of a game (stage numbers 0 and 1); from stage id 3 on they are
// always met later, with the hit points of their templates.
// Numbers the types' own code names (escort turrets 0x4D/0x4E, the pods
// 0x67-0x69 and 0x6B, the shell's exhaust puff 0x79 ...) keep them.
constexpr PlacedType kTypes[] = {
    {"tile battery", 0xA2, 0x02968A, 0x02986A, 3, 0x000A, 0x80, 1},
    {"sprite battery", 0xA3, 0x02A326, 0x02A418, 3, 0x0004, 0x80, 1},
    {"timed blast", 0xA4, 0x0267AC, 0x0267EC, 3, 0x0007, 0x80, 1},
    {"launch pod A carrier", 0x67, 0x026946, 0x026A18, 3, 0x0004, 0x80, 1},
    {"launch pod B", 0xA5, 0x026C2E, 0x026C8A, 3, 0x0006, 0x80, 1},
    {"escort turret A", 0x4D, 0x029E4C, 0x029E92, kNotPlaced, 0, 0, 0},
    {"escort turret B", 0x4E, 0x02A0BA, 0x02A100, kNotPlaced, 0, 0, 0},
    {"launch pod A", 0x68, 0x026946, 0x026A18, kNotPlaced, 0, 0, 0},
    {"pod piece A", 0x69, 0x026B36, 0x026BAA, kNotPlaced, 0, 0, 0},
    {"pod piece B", 0x6B, 0x026B36, 0x026BAA, kNotPlaced, 0, 0, 0},
    {"drift pod", 0xA6, 0x026600, 0x02665C, kNotPlaced, 0, 0, 0},
    {"bursting shell", 0xA7, 0x02B734, 0x02B766, kNotPlaced, 0, 0, 0},
    // Set piece 3 starts two shells from above the view, each with its own
    // burst point on the way down (its spawn block is the shell's: start,
    // target coordinate, step).
    {"bursting shell (set piece 3)", 0xAF, 0x02B734, 0x02B766, kNotPlaced, 0, 0, 0},
    // A ground turret's debris: started with the turret's position and a
    // direction, it drifts off as a drift pod does.
    {"turret debris", 0x17, 0x026600, 0x02665C, kNotPlaced, 0, 0, 0},
    {"puff effect", 0x79, 0x02B8E0, 0x02B910, kNotPlaced, 0, 0, 0},
    {"flying sprite effect", 0xA8, 0x02BBC8, 0x02BC7A, kNotPlaced, 0, 0, 0},
    {"launched object", 0xA9, 0x02B62C, 0x02B676, kNotPlaced, 0, 0, 0},
    {"launched heading object", 0xAA, 0x02B956, 0x02B9CA, kNotPlaced, 0, 0, 0},
    {"drifter flicker", 0xB0, 0x03DD12, 0x03DD5E, 2, 0x0008, 0x80, 1},
    {"drifter cycle", 0xB1, 0x03DD9E, 0x03DDEA, 2, 0x0003, 0x80, 1},
    {"drifter blink A", 0xB2, 0x03DE5C, 0x03DEA8, 2, 0x0005, 0x80, 1},
    {"drifter blink B", 0xB3, 0x03DEEC, 0x03DF38, 2, 0x0007, 0x80, 1},
    {"drifter blink C", 0xB5, 0x03DF7C, 0x03DFC8, 2, 0x0004, 0x80, 1},
    {"drifter plain", 0xB6, 0x03E00C, 0x03E058, 2, 0x0006, 0x80, 1},
    {"tile fortress", 0xAB, 0x02A49E, 0x02A60A, 4, 0x0008, 0x80, 1},
    {"turret vehicle", 0xAC, 0x03102A, 0x03110E, 4, 0x0003, 0x80, 1},
    {"turret vehicle B", 0xAD, 0x030A38, 0x030B2C, 4, 0x0005, 0x80, 1},
    {"afterimage flyer", 0xB7, 0x036A84, 0x036BFC, 4, 0x0007, 0x80, 1},
    {"set piece 4", 0xBA, 0x034468, 0x03450C, kNotPlaced, 0, 0x80, 1},
    {"set piece 5", 0xBC, 0x034682, 0x03469E, 0, 0, 0x80, 1},
    {"turret vehicle (started)", 0x8E, 0x03102A, 0x03110E, kNotPlaced, 0, 0, 0},
    {"turret vehicle (started, staged)", 0x92, 0x03102A, 0x03110E, kNotPlaced, 0, 0, 0},
    {"turret vehicle B (started)", 0x87, 0x030A38, 0x030B2C, kNotPlaced, 0, 0, 0},
    {"afterimage flyer (started)", 0xB4, 0x037224, 0x036BFC, kNotPlaced, 0, 0, 0},
    {"set piece 2", 0xB8, 0x034248, 0x03428C, 0, 0, 0x80, 1},
    {"set piece 3", 0xB9, 0x034352, 0x034396, 0, 0, 0x80, 1},
    {"set piece 6", 0xBD, 0x0346C4, 0x034700, 0, 0, 0x80, 1},
    {"set piece 7", 0xBE, 0x034726, 0x034742, 0, 0, 0x80, 1},
    {"placed kind 0x02FB26", 0xBF, 0x02FB24, 0x02FBAA, 4, 0x0004, 0x80, 1},
    {"placed kind 0x031532", 0xC0, 0x031530, 0x0315AC, 4, 0x0006, 0x80, 1},
    {"placed kind 0x0317B0", 0xC1, 0x0317AE, 0x03180A, 1, 0x0008, 0x80, 1},
    {"placed kind 0x0319C2", 0xC2, 0x0319C0, 0x0319F0, 1, 0x0003, 0x80, 1},
    {"placed kind 0x03202E", 0xC3, 0x03202C, 0x0320E8, 1, 0x0005, 0x80, 1},
    {"placed kind 0x032438", 0xC4, 0x032436, 0x0324C0, 1, 0x0007, 0x80, 1},
    {"placed kind 0x0324C4", 0xC5, 0x0324C2, 0x032528, 1, 0x0004, 0x80, 1},
    {"placed kind 0x0327A2", 0xC6, 0x0327A0, 0x03282E, 1, 0x0006, 0x80, 1},
    {"placed kind 0x03202E (started)", 0x9F, 0x03202C, 0x0320E8, kNotPlaced, 0, 0, 0},
    {"placed kind 0x0324C4 (started)", 0xA0, 0x0324C2, 0x032528, kNotPlaced, 0, 0, 0},
    {"placed kind 0x0327A2 (started)", 0xA1, 0x0327A0, 0x03282E, kNotPlaced, 0, 0, 0},
    {"placed kind 0x032B12", 0xC7, 0x032B10, 0x032B76, 5, 0x0008, 0x80, 1},
    {"placed kind 0x03301E", 0xC8, 0x03301C, 0x03305E, 5, 0x0003, 0x80, 1},
    {"palette dimmer", 0xC9, 0x03E0BE, 0x03E11E, 5, 0x0005, 0x80, 1},
    {"layer-2 scroll set-up", 0xCA, 0x03E300, 0x03E3A0, 5, 0x0007, 0x80, 1},
    {"stream sprite", 0xCB, 0x03E4EC, 0x03E5F2, 5, 0x0004, 0x80, 1},
    {"stage-event kind 0x03E8B0", 0xAE, 0x03E8AE, 0x03E8D8, 5, 0x0006, 0x80, 1},
};

}  // namespace

std::span<const PlacedType> fourth_range_types() { return kTypes; }

void write_fourth_range_types(Image& im) {
    write_type_entries(im, fourth_range_types());
    write_battery_data(im);
    write_escort_turret_data(im);
    write_drift_pod_data(im);
    write_timed_blast_data(im);
    write_launch_pod_data(im);
    write_burst_shell_data(im);
    write_flying_sprite_data(im);
    write_launched_object_data(im);
    write_fortress_data(im);
    write_turret_vehicle_data(im);
    write_drifter_data(im);
    write_placed_kind_data(im);
    write_stage_event_kind_data(im);
    write_set_piece_data(im);
    write_afterimage_flyer_data(im);
    write_fragment_tables(im);
}

}  // namespace synthetic
