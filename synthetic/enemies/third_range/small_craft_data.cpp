#include "synthetic/enemies/third_range/small_craft_data.h"

#include "synthetic/enemies/third_range/part_templates.h"

namespace synthetic {
namespace {

constexpr uint32_t kMuzzles = 0x01898E;  // 32 {axis A, axis B} words by 4 x frame index

// A craft's body: 3x3 tiles from the family's frame codes, a hit box of 12
// pixels each way, a few hits to destroy; it flies at speed 0x10 (the
// placement's script gives the course).
LongTemplate craft_body(uint8_t speed = 0x10) {
    LongTemplate t;
    t.attr = 0x1000;
    t.code = 0xDC70;
    t.size = 0x0303;
    t.box[0] = t.box[1] = t.box[2] = t.box[3] = 0x0300;
    t.hp = 2;
    t.speed = speed;
    t.dir = 0x20;
    return t;
}

void count_word(Image& im, uint32_t at) { im.word(at, 0x0000); }  // one part record

}  // namespace

void write_small_craft_data(Image& im) {
    // Every frame's muzzle 8 pixels ahead of the body on axis A.
    for (uint32_t k = 0; k < 32; ++k) im.words(kMuzzles + 4 * k, {0xFE00, 0x0000});
    // Task-word blocks from +22: the on-screen flag, the fire countdown and
    // its interval, then each type's own bytes (homing countdown, interval
    // and turns; aims; stop and leave timers).
    count_word(im, 0x0187AE);
    write_bytes(im, 0x0187FA, {0, 0, 0x10, 0x30, 0x10, 0x10, 0, 2});
    long_template(im, 0x018802, craft_body());
    count_word(im, 0x018A46);
    write_bytes(im, 0x018A94, {0, 0, 0x10, 0x30, 0x10, 0x10, 0, 2, 0, 0});
    long_template(im, 0x018A9E, craft_body());
    // The stoppers brake from speed 0x10 one step every few frames.
    count_word(im, 0x018B58);
    write_bytes(im, 0x018BDC, {0, 0, 0x10, 0x28, 0, 4, 0, 0, 0, 0, 0, 3});
    long_template(im, 0x018BE8, craft_body());
    count_word(im, 0x018DC0);
    write_bytes(im, 0x018E1C, {0, 0, 0x10, 0x28, 0, 8, 0, 0, 0, 0, 0, 3, 0, 4, 0xDD, 0x90});
    long_template(im, 0x018E2C, craft_body());
    count_word(im, 0x018FC0);
    write_bytes(im, 0x019040, {0, 0, 0x10, 0x28, 0, 0, 0, 0, 0, 3});
    long_template(im, 0x01904A, craft_body());
    count_word(im, 0x0191B4);
    write_bytes(im, 0x01920C, {0, 0, 0x10, 0x30, 0, 0});
    long_template(im, 0x019212, craft_body());
    count_word(im, 0x01931E);
    write_bytes(im, 0x019388, {0, 3, 0x10, 0x18, 0, 4, 0, 0, 0, 0, 0, 3});  // three shots after the stop
    long_template(im, 0x019394, craft_body());
    count_word(im, 0x0194FA);
    write_bytes(im, 0x01954C, {0, 0, 0x10, 0x30, 0x10, 0x10, 0, 2, 0});
    long_template(im, 0x019556, craft_body());
    count_word(im, 0x019660);
    write_bytes(im, 0x0196A4, {0, 0, 0x10, 0x30, 0x10, 0x10, 0, 2, 0, 0x20});
    long_template(im, 0x0196AE, craft_body());
}

}  // namespace synthetic
