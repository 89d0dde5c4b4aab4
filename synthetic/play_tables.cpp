#include "synthetic/play_tables.h"
#include "game/library/pool_records.h"
#include "game/library/records.h"

namespace synthetic {
namespace {

constexpr uint32_t kData = 0x0D8000;  // what the tables point to
constexpr uint32_t kItemTemplate = kData;
constexpr uint32_t kScoreItemTemplate = kData + 0x20;
constexpr uint32_t kDeathScript = kData + 0x40;
constexpr uint32_t kPlaceOffsets = kData + 0x60;
constexpr uint32_t kPlaceRecord = kData + 0x80;
constexpr uint32_t kPlaceByNumber = kData + 0xA0;  // one long per stage number 0-2, twice

// The flyer's code and data addresses (type 0xC9EA).
constexpr uint32_t kFlyerCount = 0x00C9EA, kFlyerFrame = 0x00CA86;
constexpr uint32_t kFlyerWork = 0x00CA58, kFlyerParts = 0x00CA60;

void items(Image& im) {
    // Handlers by kind: power-up, bouncing power item, meter, extra life,
    // and three that free the record; kind 28's slot is the score item's
    // own first instruction.
    const uint32_t handlers[7] = {0x04A83C, 0x04AE3E, 0x04B0E0, 0x04B33C, 0x04B4A4, 0x04B4A4, 0x04B4A4};
    for (uint32_t k = 0; k < 7; ++k) im.bra_w(game::rom_item_handler_table + 4 * k, handlers[k]);
    // One template for every kind: offsets, attribute and code, size and
    // a hit box of 8 pixels each way.
    im.longs(kItemTemplate, {0xFF80FF80, 0x20308200, 0x01010000});
    im.words(kItemTemplate + 10, {0x0200, 0x0200, 0x0200, 0x0200});
    for (uint32_t k = 0; k < 8; ++k) im.lng(game::rom_item_templates + 4 * k, kItemTemplate);
    im.longs(kScoreItemTemplate, {0xFF80FF80, 0x20308280, 0x01010000});
    im.words(kScoreItemTemplate + 10, {0x0200, 0x0200, 0x0200, 0x0200, 0x0000, 0x0100});
    for (uint32_t k = 0; k < 28; ++k) im.lng(game::rom_item_score_templates + 4 * k, kScoreItemTemplate);
}

void death_animations(Image& im) {
    // Every death kind: no flicker word, no start sound, a script that
    // shows one frame for 3 frames and ends the object; the draw slots of
    // the animation frames.
    im.words(kDeathScript, {0x0002, 0x9001, 0x8000, 0x0000, 0x0000});
    for (uint32_t a = game::rom_death_words; a < game::rom_death_scripts; a += 2) im.word(a, 0);
    for (uint32_t k = 0; k < 32; ++k) {
        im.lng(game::rom_death_scripts + 4 * k, kDeathScript);
        im.lng(0x04EC20 + 4 * k, 0xFFFFFFFF);
    }
    im.bra_w(0x04EEB2, 0x04EEDE);
    im.bra_w(0x04EEB2 + 4, 0x04EF1C);
    im.bra_w(0x04EEB2 + 8, 0x04EEBE);
}

void placement(Image& im) {
    // Every stage and stage number, every placement index: the one record,
    // whose movement script heads down the long axis (direction 32) for
    // good. The placement takes 0xA00 back off the short axis.
    for (uint32_t i = 0; i < 8; ++i) im.word(kPlaceOffsets + 2 * i, 0);
    im.words(kPlaceRecord, {kFlyerStartA, static_cast<uint16_t>(kFlyerStartB + 0x0A00), 0x2000});
    for (uint32_t n = 0; n < 3; ++n) {
        im.lng(kPlaceByNumber + 4 * n, kPlaceOffsets);
        im.lng(kPlaceByNumber + 0x10 + 4 * n, kPlaceRecord);
    }
    for (uint32_t s = 0; s < 3; ++s) {
        im.lng(game::rom_placement_offsets_first + 4 * s, kPlaceByNumber);
        im.lng(game::rom_placement_records_first + 4 * s, kPlaceByNumber + 0x10);
    }
    for (uint32_t s = 0; s < 6; ++s) {
        im.lng(game::rom_placement_offsets + 4 * s, kPlaceOffsets);
        im.lng(game::rom_placement_records + 4 * s, kPlaceRecord);
    }
}

void flyer(Image& im) {
    im.lng(game::rom_object_type_table + 8 * kFlyerType, kFlyerCount);
    im.lng(game::rom_object_type_table + 8 * kFlyerType + 4, kFlyerFrame);
    im.word(kFlyerCount, 0);  // one part
    // Task work: not seen yet; first shot and reload as late as they go
    // (it leaves the view before it would fire); no turns.
    im.words(kFlyerWork, {0x0000, 0xFFFF, 0x0000, 0x0000});
    // The part: in use, hurts a ship that touches it, can be shot; colour
    // 0x20, frame 0x8101, one tile; a hit box of 8 pixels each way; no hit
    // points (the first hit destroys it); speed 24, three pixels a frame.
    im.words(kFlyerParts, {0xE000, 0x0000, 0x0000, 0x2000, 0x8101, 0x0101, 0x0200, 0x0200, 0x0200, 0x0200, 0x0000,
                           0x1820, 0x0000, 0x0000});
}

}  // namespace

void write_play(Image& im) {
    items(im);
    death_animations(im);
    placement(im);
    flyer(im);
}

}  // namespace synthetic
