#include "synthetic/enemies/placed_types.h"
#include "synthetic/enemies/second_range/armoured_gunship_data.h"
#include "synthetic/enemies/second_range/banking_gunship_data.h"
#include "synthetic/enemies/second_range/bullet_tables.h"
#include "synthetic/enemies/second_range/carrier_data.h"
#include "synthetic/enemies/second_range/homing_pod_data.h"
#include "synthetic/enemies/second_range/launcher_turrets_data.h"
#include "synthetic/enemies/second_range/paired_volley_turret_data.h"
#include "synthetic/enemies/second_range/palette_script_object_data.h"
#include "synthetic/enemies/second_range/pool_tables.h"
#include "synthetic/enemies/second_range/track_launcher_data.h"
#include "synthetic/enemies/second_range/tracked_turrets_data.h"
#include "synthetic/enemies/second_range/turret_platform_data.h"
#include "synthetic/enemies/second_range/turret_unit_data.h"
#include "synthetic/enemies/second_range/twin_gun_vehicles_data.h"
#include "synthetic/enemies/second_range/twin_turret_craft_data.h"

namespace synthetic {
namespace {

// The types of the second range up to the homing pod, two or three a
// stage id, the two sides or variants of one enemy together.
// Type numbers 0x44, 0x4D and 0x4E belong to objects other types start.
// Every one starts from slot 5 at placement index 1, at the far edge of the
// view where the short axis puts it in a still ship's line of fire.
constexpr PlacedType kTypes[] = {
    {"turret platform", 0x40, 0x013DE0, 0x013EBE, 0, 0, 0x80, 1},
    {"paired-volley turret", 0x41, 0x014646, 0x014704, 0, 0, 0x80, 1},
    {"track launcher", 0x42, 0x014C36, 0x014CDE, 0, 0, 0x80, 1},
    {"tracked turret, right", 0x43, 0x01523E, 0x0152D2, 1, 0, 0x80, 1},
    {"tracked turret, left", 0x45, 0x015592, 0x01561C, 1, 0, 0x80, 1},
    {"palette script", 0x4A, 0x0169EE, 0x016A18, 1, 0, 0x80, 1},
    {"launcher turret, right", 0x46, 0x01596C, 0x015A18, 2, 0, 0x80, 1},
    {"launcher turret, left", 0x47, 0x015D7E, 0x015E10, 2, 0, 0x80, 1},
    {"homing pod", 0x53, 0x0185DA, 0x018642, 5, 0, 0x80, 1},
    {"twin-gun vehicle", 0x48, 0x01618E, 0x016220, 3, 0, 0x80, 1},
    {"twin-gun vehicle, second variant", 0x49, 0x0165C2, 0x01664A, 3, 0, 0x80, 1},
    {"carrier", 0x4F, 0x016EAC, 0x016F38, 3, 0, 0x80, 1},
    {"turret unit", 0x4B, 0x016AD4, 0x016B9C, 4, 0, 0x80, 1},
    {"stick-driven turret unit", 0x4C, 0x016E54, 0x016E82, 4, 0, 0x80, 1},
    {"twin-turret craft", 0x51, 0x017810, 0x0178B2, 4, 0, 0x80, 1},
    {"armoured gunship", 0x50, 0x0171D4, 0x0172B2, 5, 0, 0x80, 1},
    {"banking gunship", 0x52, 0x017DA8, 0x017E96, 5, 0, 0x80, 1},
};

}  // namespace

std::span<const PlacedType> second_range_types() { return kTypes; }

void write_second_range_types(Image& im) {
    write_type_entries(im, second_range_types());
    write_turret_platform_data(im);
    write_paired_volley_turret_data(im);
    write_track_launcher_data(im);
    write_tracked_turrets_data(im);
    write_launcher_turrets_data(im);
    write_twin_gun_vehicles_data(im);
    write_palette_script_object_data(im);
    write_turret_unit_data(im);
    write_carrier_data(im);
    write_armoured_gunship_data(im);
    write_twin_turret_craft_data(im);
    write_banking_gunship_data(im);
    write_homing_pod_data(im);
    write_pool_tables(im);
    write_bullet_tables(im);
}

}  // namespace synthetic
