#include "synthetic/segmented_enemy_tables.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "game/enemies/third_range/third_range_records.h"
#include "game/library/records.h"

namespace synthetic {
namespace {

using namespace game;

constexpr uint32_t kCountWord = 0x01BF38, kFrame = 0x01C50E;  // the type's count word and frame routine
constexpr uint32_t kHpPairs = 0x01C1C8;                       // behind the hit-point records
constexpr uint32_t kPalettes[3] = {rom_enemy_01BF38_palette_restore, rom_enemy_01BF38_palette_red,
                                   rom_enemy_01BF38_palette_death};
constexpr uint32_t kSparkInit = 0x01E6F0;  // an RTS: the sparks take no slot
constexpr uint8_t kSparkType = 0x7C;
constexpr uint32_t kStateTurn = 0x01CD38;  // the turn state: the head wanders and turns
// The state routines' own entries past the eight slots: a draw that lands
// on one runs that state.
constexpr uint32_t kStateEntries[3] = {0x01CDD4, 0x01CF08, 0x01D04A};

// The attack state is 4 x (random_byte_3f + 1), and the image's table
// (written before this) holds bytes far past the eight slots of the state
// table: each slot such a byte reaches leads to the turn state, so that a
// placed segmented enemy wanders until the ship's shots or its time limit
// end the fight, instead of jumping into code the game does not have.
void drawn_state_slots(Image& im) {
    std::set<uint32_t> slots;
    for (uint32_t i = 0; i < 64; ++i)
        slots.insert(rom_enemy_01BF38_states + 4 * (im.byte_at(rom_random_bytes_3f + i) + 1u));
    for (uint32_t slot : slots) {
        if (slot < rom_enemy_01BF38_states + 32) continue;
        if (std::find(std::begin(kStateEntries), std::end(kStateEntries), slot) != std::end(kStateEntries)) continue;
        im.bra_w(slot, kStateTurn);
    }
}

// One long-form part template entry: word +0, then the words of +6..+31.
void template_entry(Image& im, int k, uint16_t state, std::initializer_list<uint16_t> words) {
    const uint32_t at = rom_enemy_01BF38_parts + 28u * static_cast<uint32_t>(k);
    im.word(at, state);
    uint32_t w = at + 2;
    for (int i = 0; i < 13; ++i) im.word(w + 2u * static_cast<uint32_t>(i), 0);
    im.words(w, words);
}

}  // namespace

void write_segmented_enemy(Image& im) {
    im.lng(rom_object_type_table + 8 * kSegmentedType, kCountWord);
    im.lng(rom_object_type_table + 8 * kSegmentedType + 4, kFrame);
    im.word(kCountWord, 24);  // 25 part records
    // One phase of 0x2000 hit points on every stage number; the task
    // template: no phase after it, the state step offsets at their starts.
    for (uint32_t n = 0; n < 3; ++n) im.lng(rom_enemy_01BF38_hp_records + 4 * n, kHpPairs);
    im.longs(kHpPairs, {0x2000, 0x0400, 0x1000, 0x0200});
    im.words(rom_enemy_01BF38_task, {0x0000, 0, 0, 0x0022, 0x0050, 0, 0x003C, 0, 0x003A, 0, 0, 0, 0, 0, 0});
    // The parts: the head (descending from frame 0xD4DC), then the work
    // records this type reads; the seven segments.
    for (int k = 0; k < 25; ++k) template_entry(im, k, 0x8000, {});
    template_entry(im, 0, 0x8000, {0, 0, 0x0530, 0xD4DC, 0x0202, 0x0100, 0x0100, 0x0100, 0x0100, 0x7FFF});
    template_entry(im, 2, 0x8000, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0001});  // two particle records
    template_entry(im, 4, 0x8000, {0, 0, 0x0810, 0x0001, 0x51B8, 0, 0, 0, 0xFFFF, 0x002E, 0x0040, 0, 0x0202});
    template_entry(im, 12, 0x8000, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0100, 0});  // death zoom
    template_entry(im, 13, 0x8000, {0, 0, 0, 0, 0, 0x0500, kSegmentedTimeLimit});  // kill score, time limit
    template_entry(im, 17, 0x8000, {0, 0, 0, 0, 0xD524, 0x00FE});                  // overlay code, zoom
    for (int k = 18; k < 25; ++k) template_entry(im, k, 0x8000, {0, 0, 0x0530, 0xC584, 0x0202});
    // States 0-28: the five routines; slots 24 and 28 lead to the idle state.
    const uint32_t states[8] = {0x01CD38, 0x01CDD4, 0x01CF08, 0x01D04A, 0x01D16A, 0x01CF08, 0x01CD38, 0x01CD38};
    for (uint32_t i = 0; i < 8; ++i) im.bra_w(rom_enemy_01BF38_states + 4 * i, states[i]);
    drawn_state_slots(im);
    // The head turns through its idle frame, four frames an entry.
    for (uint32_t e = 0; e < 26; ++e) {
        im.words(rom_enemy_01BF38_turn_minus + 4 * e, {0xC584, 4});
        im.words(rom_enemy_01BF38_turn_plus + 4 * e, {0xC584, 4});
    }
    for (uint32_t k = 0; k < 32; ++k) {
        im.byte(rom_enemy_01BF38_glow_attrs + k, static_cast<uint8_t>(k % 4));
        im.word(rom_enemy_01BF38_glow_codes + 2 * k, static_cast<uint16_t>(4 * (k % 9)));
    }
    for (uint32_t d : kPalettes) im.words(d, {1, 0x0400, 15});
    im.word(kSparkInit, 0x4E75);
    // The library's 256-step angle tables, which the head's motion reads
    // through its aim: a base per octant code, a fine step per ratio, and
    // the three ending slots that are branches.
    for (uint32_t c = 0; c < 8; ++c) im.word(0x051B82 + 2 * c, static_cast<uint16_t>(c * 32 + 16));
    for (uint32_t i = 0; i <= 64; ++i) im.byte(0x051B92 + i, static_cast<uint8_t>(i / 2));
    im.bra_s(0x051B5A, 0x051B42);
    im.bra_s(0x051B72, 0x051B42);
    im.bra_s(0x051B7A, 0x051B4A);
    im.lng(rom_object_type_table + 8 * kSparkType, kSparkInit);
    im.lng(rom_object_type_table + 8 * kSparkType + 4, kSparkInit);
}

}  // namespace synthetic
