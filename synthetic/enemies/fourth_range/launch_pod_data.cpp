#include "synthetic/enemies/fourth_range/fourth_range_data.h"

namespace synthetic {

void write_launch_pod_data(Image& im) {
    // Launch pods: not shootable, riding on layer 0 into the view before
    // they launch. Pod A counts from 0: the carrier type launches at frame
    // 300, the three pods it starts (a row 24 pixels apart on axis B) at
    // 310, 320 and 330.
    im.word(0x026946, 0);
    im.word(0x0269FA, 0x0000);
    write_part_entries(im, 0x0269FC,
                       {{.state = 0x8000, .attr = 0x2000, .code = 0xA0E5, .size = 0x0202, .box = {0, 0, 0, 0}}});
    uint32_t at = im.words(0x0269DE, {0xA0E5, 300});
    for (uint16_t k = 0; k < 3; ++k) {
        im.lng(at, 0x00000600);
        at = im.words(at + 4, {0xA0E5, static_cast<uint16_t>(310 + 10 * k)});
    }
    // Pod B launches at its fixed frame 0x3D: its counter starts 300
    // frames before. Then the pieces of both.
    im.word(0x026C2E, 0);
    im.word(0x026C6C, 0x0000);
    write_part_entries(im, 0x026C6E,
                       {{.state = 0x8000, .attr = 0x2000, .code = 0xA025, .size = 0x0202, .box = {0xFF11, 0, 0, 0}}});
    im.word(0x026B36, 0);
    im.word(0x026B70, 0x0000);
    write_part_entries(
        im, 0x026B72,
        {{.state = 0x8000, .code = 0xA175, .size = 0x0101}, {.state = 0x8000, .code = 0xA0A5, .size = 0x0101}});
}

}  // namespace synthetic
