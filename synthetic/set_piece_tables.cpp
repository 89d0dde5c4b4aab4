#include "synthetic/set_piece_tables.h"
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/library/records.h"
#include "synthetic/graphics.h"

namespace synthetic {
namespace {

constexpr uint32_t kTemplate = 0x034C4C;  // set piece 1's template
constexpr uint32_t kScripts = 0x034D00;   // its parts' scripts

uint32_t hi(uint32_t v) { return v >> 16; }
uint32_t lo(uint32_t v) { return v & 0xFFFF; }

}  // namespace

void write_zoom_script_tables(Image& im) {
    // Slot k leads to the k-th handler, in the order of their entries.
    const uint32_t handlers[17] = {0x03490C, 0x034910, 0x034918, 0x034920, 0x034926, 0x034930,
                                   0x034938, 0x034940, 0x03494A, 0x034952, 0x034964, 0x034978,
                                   0x03497E, 0x034982, 0x0349C0, 0x0349CC, 0x0349D0};
    for (uint32_t k = 0; k < 17; ++k) im.bra_w(game::rom_zoom_script_opcodes + 4 * k, handlers[k]);
    // Actions 0-4 lead to the five burst and spawn routines, 5-7 to the
    // first three again.
    const uint32_t actions[8] = {0x034A0E, 0x034A84, 0x034B40, 0x034B74, 0x034BDE, 0x034A0E, 0x034A84, 0x034B40};
    for (uint32_t j = 0; j < 8; ++j) im.bra_w(game::rom_zoom_script_actions + 4 * j, actions[j]);
    // One header record for every set piece.
    for (uint32_t count : {0x0341F6u, 0x034248u, 0x034352u, 0x034468u, 0x034682u, 0x0346C4u, 0x034726u})
        im.word(count, 0);
}

void write_set_piece(Image& im) {
    write_zoom_script_tables(im);
    im.lng(game::rom_object_type_table + 8 * kSetPieceIntroType, 0x0341F6);
    im.lng(game::rom_object_type_table + 8 * kSetPieceIntroType + 4, 0x034222);

    // The ship's part: sized, offset and zoomed, a sound, eight steps that
    // grow it and move it along A (the move along B cancels the opcode's
    // own 0x18), a stop and, last, the clear of the edge flags; then it
    // holds its frame.
    const uint32_t ship = kScripts;
    const uint32_t body = ship + 2 * 12;
    uint32_t at = im.words(
        ship, {kZoomSize, 0x0202, kZoomOffsets, 0xFF00, 0xFF00, kZoomZoom, 0x8080, kZoomSound,
               static_cast<uint16_t>(hi(0x01000010)), static_cast<uint16_t>(lo(0x01000010)), kZoomLoopCount, 8});
    at = im.words(at, {4,
                       static_cast<uint16_t>(kIntroShipFrames[0]),
                       kZoomZoomStep,
                       0,
                       0x0008,
                       kZoomZoomStep,
                       1,
                       0x0008,
                       kZoomAddA,
                       0x0040,
                       kZoomAddB,
                       0xFFE8,
                       kZoomLoop,
                       static_cast<uint16_t>(hi(body)),
                       static_cast<uint16_t>(lo(body)),
                       kZoomSpeed,
                       0,
                       kZoomDirection,
                       0x20,
                       20,
                       static_cast<uint16_t>(kIntroShipFrames[1]),
                       kZoomState,
                       0x8000,
                       kZoomClearEdgeFlags,
                       0,
                       static_cast<uint16_t>(kIntroShipFrames[2])});
    // The escort: on its first step it hands over the ship of whichever
    // player flies ship choice 0, 1 or 2 (each hand-over also clears the
    // word that holds the player code, so the ships fly from the set
    // piece's start on); fixed to layer 2 and drawn on every other frame,
    // released at once (still stepped and drawn), its frame repeated by a
    // jump.
    const uint32_t escort = at;
    const uint32_t repeat = escort + 2 * 9;
    at = im.words(escort, {kZoomHandover, 0, kZoomHandover, 1, kZoomHandover, 2, kZoomDirection, 0x10, kZoomRelease, 30,
                           static_cast<uint16_t>(kIntroEscortFrame), kZoomJump, static_cast<uint16_t>(hi(repeat)),
                           static_cast<uint16_t>(lo(repeat))});
    (void)at;

    // Two parts: the ship's, then the escort's.
    im.words(kTemplate, {1});
    im.words(kTemplate + 2, {0x8000, 0x3000, 0x1E00, 0, 0, 0x0030, static_cast<uint16_t>(kIntroShipFrames[0]), 0x0101});
    im.lng(kTemplate + 18, ship);
    im.words(kTemplate + 22, {0x8005, 0x2000, 0x1400, 0, 0, 0x0030, static_cast<uint16_t>(kIntroEscortFrame), 0x0202});
    im.lng(kTemplate + 38, escort);
}

}  // namespace synthetic
