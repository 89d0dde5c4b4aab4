// The program-ROM tables the player-select screen's strips and drawing read:
// the code, position and tile-block tables of the choices and panels and the
// countdown digit codes. The strip records of the select state image are
// written with that image (write_select), the library's scaled-offset slots
// that the panel's zoom offset calls by write_zoom_slots. Invented,
// deterministic content.
#pragma once

#include <cstdint>

#include "synthetic/image.h"

namespace synthetic {

// The select state image's strip records: offset within the image, initial
// position, phase and code run length, in the order of the records.
struct SelectStripInit {
    uint16_t offset, position;
    uint8_t phase, count;
};
inline constexpr SelectStripInit kSelectStripInits[15] = {
    {208, 0x0000, 0, 10}, {212, 0x0123, 1, 10}, {216, 0x0246, 2, 10}, {220, 0x0369, 3, 10}, {240, 0x0080, 4, 10},
    {244, 0x01A0, 5, 10}, {248, 0x02C0, 6, 10}, {252, 0x03E0, 0, 20}, {272, 0x0040, 7, 10}, {276, 0x0160, 8, 10},
    {280, 0x0280, 9, 10}, {284, 0x03A0, 0, 10}, {304, 0x0010, 1, 10}, {308, 0x0230, 2, 10}, {312, 0x0350, 3, 10},
};

// Writes the tables into the image (1 MB, 68000 byte order).
void write_select_drawing(Image& im);

}  // namespace synthetic
