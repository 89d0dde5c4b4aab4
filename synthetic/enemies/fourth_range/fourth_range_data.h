// The made-up program-ROM data of the fourth range's enemy families: part
// templates, work blocks, scripts and tables at the addresses the game
// routines read them from. One writer per family; every value is plain and
// legible (low hit points, paths that cross the view), none of it is game
// data.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "synthetic/enemies/part_template.h"
#include "synthetic/image.h"

namespace synthetic {

// The range's part templates: a 32 x 32 part with a 12-pixel box each way
// and 8 hit points unless the template says otherwise.
inline constexpr PartDefaults kFourthRangeParts{.size = 0x0202, .box = 0x0300, .hp = 8};
using PartEntry = PartTemplate<kFourthRangeParts>;

// Writes the entries from `at` on; the address after them.
inline uint32_t write_part_entries(Image& im, uint32_t at, std::initializer_list<PartEntry> parts) {
    return write_part_templates(im, at, parts);
}

// A palette fade descriptor (the fade layout: ranges, divider, colour
// lists) of one range of 16 colours, a step every frame, its colours read
// from the program ROM.
void write_one_range_palette(Image& im, uint32_t at);

// The families' writers.
void write_battery_data(Image& im);        // tile and sprite battery, their guns
void write_escort_turret_data(Image& im);  // kinds A and B
void write_drift_pod_data(Image& im);
void write_timed_blast_data(Image& im);
void write_launch_pod_data(Image& im);  // pods A and B and their pieces
void write_burst_shell_data(Image& im);
void write_flying_sprite_data(Image& im);    // the flying-sprite effect's kind tables
void write_launched_object_data(Image& im);  // the launched and the launched heading object
void write_fortress_data(Image& im);         // tile fortress, its turret and hatch
void write_turret_vehicle_data(Image& im);
void write_drifter_data(Image& im);           // the six layer-paced drifters
void write_placed_kind_data(Image& im);       // placed kinds whose per-frame code lies only in the ROM
void write_stage_event_kind_data(Image& im);  // the stage-event kinds, code only in the ROM as well
void write_set_piece_data(Image& im);         // set pieces 2-7
void write_afterimage_flyer_data(Image& im);
// The fragment pool's tables (behaviours, draw slots, templates, cycles),
// which the range's enemies throw pieces by.
void write_fragment_tables(Image& im);

}  // namespace synthetic
