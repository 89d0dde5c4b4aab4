#include "synthetic/enemies/third_range/banking_flyer_data.h"

#include "synthetic/enemies/third_range/part_templates.h"

namespace synthetic {

void write_banking_flyer_data(Image& im) {
    im.word(0x02097C, 0x0000);  // one part record
    // The flyer: colour 0x10, 3x3 tiles, a hit box of 12 pixels each way,
    // three hit points; it starts at speed 0x18 heading along direction 0x28
    // (slowing to 0x10); first pair after 0x20 frames, a long pause of 0x60.
    LongTemplate t;
    t.attr = 0x1000;
    t.code = 0x9600;
    t.size = 0x0303;
    t.box[0] = t.box[1] = t.box[2] = t.box[3] = 0x0300;
    t.hp = 3;
    t.speed = 0x18;
    t.dir = 0x28;
    t.w28 = 0x2060;
    t.w30 = 0x0010;  // steering target: direction 0x10
    long_template(im, 0x0209AA, t);
    // Every bank step waits four frames.
    for (uint32_t i = 0; i < 22; ++i) {
        im.byte(0x020F2A + i, 4);
        im.byte(0x020F42 + i, 4);
    }
}

}  // namespace synthetic
