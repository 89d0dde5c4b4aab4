#include "synthetic/enemies/third_range/turret_craft_data.h"

#include "synthetic/enemies/third_range/part_templates.h"

namespace synthetic {

void write_turret_craft_data(Image& im) {
    im.word(0x019804, 0x0000);  // one part record
    // Task +22..+45: not seen yet; twin volleys every 5 frames, two a burst,
    // bursts 0x40 frames apart; the overlay and flash codes; the turret
    // pointing down the long axis (muzzle index and code of direction 0x20),
    // turning every fourth frame; an aimed volley every 0x40 frames.
    im.words(0x019890,
             {0x0000, 0x1040, 0x0101, 0xA7E1, 0xA7F0, 0x0000, 0x0020, 0x0040, 0xA447, 0x0003, 0x3040, 0x0000});
    // The craft: colour 0x21, a 3x3 body, a hit box of 16 pixels each way;
    // overlay animation every fourth frame; speed 0x0C along the script.
    LongTemplate t;
    t.attr = 0x2100;
    t.code = 0xA700;
    t.size = 0x0303;
    t.box[0] = t.box[1] = t.box[2] = t.box[3] = 0x0400;
    t.hp = 3;
    t.speed = 0x0C;
    t.dir = 0x20;
    t.w28 = 0x0303;
    long_template(im, 0x0198A8, t);
}

}  // namespace synthetic
