// The enemy types the synthetic program's stages start, and the types that
// only other objects start (effect types, launched pieces): each with its
// object-type table entry. Every enemy range keeps its list and its writer
// in a file of its own here; the writer writes the list's table entries and
// the made-up data (part templates, scripts, tables) its types read at
// their genuine addresses. The stage spawn lists start every placed type in
// the spawn lists of its stage id, so every stage order meets them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "synthetic/image.h"

namespace synthetic {

inline constexpr uint8_t kNotPlaced = 0xFF;  // started only by other objects
// Or'ed into a placed type's stage id: started at the boss's place in the
// list, right after the boss, rather than among the stage's other enemies.
inline constexpr uint8_t kWithTheBoss = 0x80;

struct PlacedType {
    const char* name;     // the type's name in run reports
    uint8_t type;         // object-type table index
    uint32_t count_word;  // the entry's first long: the part-count word, the init behind it
    uint32_t frame;       // the entry's second long: the per-frame routine
    uint8_t stage;        // stage id 0-5 whose spawn lists start it (| kWithTheBoss), or kNotPlaced
    uint16_t offset;      // spawn-list word +2: placement offset
    uint8_t flags;        // spawn-list flags (bit 7: from slot 5; bit 1: two players only)
    uint16_t index;       // spawn-list word +6: placement index
};

// Each range's types, in the order its stages start them.
std::span<const PlacedType> first_range_types();
std::span<const PlacedType> second_range_types();
std::span<const PlacedType> third_range_types();
std::span<const PlacedType> fourth_range_types();

// Every range's types, first range first.
std::vector<PlacedType> placed_types();
// The placed types of one stage id, in range order, those with the boss too.
std::vector<PlacedType> placed_types_of_stage(uint8_t stage);

// Writes the object-type table entries of `types`.
void write_type_entries(Image& im, std::span<const PlacedType> types);

// Each range's writer: its types' table entries and their data.
void write_first_range_types(Image& im);
void write_second_range_types(Image& im);
void write_third_range_types(Image& im);
void write_fourth_range_types(Image& im);

}  // namespace synthetic
