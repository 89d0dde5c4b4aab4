/*
 * Joins the ranges' lists into one, picks a stage's types from it, and fills object-type table
 * entries.
 */
#include "synthetic/enemies/placed_types.h"

#include "game/library/records.h"
#include "synthetic/enemies/layer2_enemy_types.h"

namespace synthetic {

std::vector<PlacedType> placed_types() {
    std::vector<PlacedType> all;
    for (auto list :
         {first_range_types(), second_range_types(), third_range_types(), layer2_enemy_types(), fourth_range_types()})
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

std::vector<PlacedType> placed_types_of_stage(uint8_t stage) {
    std::vector<PlacedType> out;
    // kNotPlaced is ruled out before masking, which would turn 0xFF into 0x7F; a type marked 0x82
    // matches stage 2.
    for (const PlacedType& t : placed_types())
        if (t.stage != kNotPlaced && (t.stage & ~kWithTheBoss) == stage) out.push_back(t);
    return out;
}

void write_type_entries(Image& im, std::span<const PlacedType> types) {
    for (const PlacedType& t : types) {
        // Entries are 8 bytes apart: type 0x7A starts at offset 0x3D0.
        im.lng(game::rom_object_type_table + 8 * t.type, t.count_word);
        im.lng(game::rom_object_type_table + 8 * t.type + 4, t.frame);
    }
}

}  // namespace synthetic
