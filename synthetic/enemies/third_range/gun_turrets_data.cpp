#include "synthetic/enemies/third_range/gun_turrets_data.h"

#include "synthetic/enemies/third_range/part_templates.h"

namespace synthetic {

void write_gun_turrets_data(Image& im) {
    im.word(0x01FA74, 0x0000);  // one part record each
    im.word(0x01FFAC, 0x0000);
    // Task +22..+39: not seen yet; a withheld shot waits 0x20 frames; the
    // gun turns every fourth frame; the second type may be armed; the gun's
    // first frame; one hit point for the life without the gun.
    im.words(0x01FB2E, {0x0020, 0x0003, 0x0000, 0x0000, 0x0000, 0x0000, 0x8000, 0x8A04, 0x0001});
    // The turret: colour 0x20, one tile, a hit box of 12 pixels each way,
    // one hit point; speed 0x08 along the script; first shot after 0x30
    // frames, then every 0x40; drawn into the main list.
    LongTemplate t;
    t.code = 0x8A24;
    t.box[0] = t.box[1] = t.box[2] = t.box[3] = 0x0300;
    t.hp = 1;
    t.speed = 0x08;
    t.dir = 0x20;
    t.w28 = 0x3040;
    long_template(im, 0x01FB40, t);
    // Shots from the gun's centre; the body, its gun mount and the gun
    // sprite all at the part's position.
    for (uint32_t k = 0; k < 32; ++k) {
        im.lng(0x01FDAC + 4 * k, 0);
        im.lng(0x01FE2C + 4 * k, 0);
        im.lng(0x01FEAC + 4 * k, 0);
        im.lng(0x01FF2C + 4 * k, 0);
    }
}

}  // namespace synthetic
