#include "synthetic/enemies/third_range/two_pod_data.h"

#include "synthetic/enemies/third_range/part_templates.h"

namespace synthetic {
namespace {

constexpr uint32_t kCount = 0x021400, kTaskBytes = 0x021464, kTemplate = 0x02147A;
constexpr uint32_t kPodFrames[2] = {0x022230, 0x0223BC};  // 16 bytes by arm index 0..0x170
constexpr uint32_t kHatch = 0x02253C, kGun = 0x02255C, kVolley = 0x02258C;
constexpr uint32_t kSlideSteps = 0x02F922;  // words by the even slide index 0..0x7A

}  // namespace

void write_two_pod_data(Image& im) {
    im.word(kCount, 0x0005);  // six part records
    // Task +22..+43: fan spreads 0x11; a wander of 0x100 frames, then it
    // leaves; a death drift of 0x20 frames.
    write_bytes(im, kTaskBytes,
                {0, 0, 0, 0x10, 0x11, 0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x00, 0x00, 0x20, 0, 0});
    // The core (5x3 tiles) and the pods, colour 0x21, each shot down by a
    // few hits; the data records hold the gun and volley counters and the
    // weapon timers.
    LongTemplate core;
    core.attr = 0x2100;
    core.code = 0x8180;
    core.size = 0x0503;
    core.box[0] = core.box[1] = core.box[2] = core.box[3] = 0x0600;
    core.hp = 0x0004;
    core.speed = 4;
    LongTemplate pod;
    pod.attr = 0x2100;
    pod.box[0] = pod.box[1] = pod.box[2] = pod.box[3] = 0x0400;
    pod.hp = 0x0002;
    LongTemplate r3, r4, r5;
    r3.state = r4.state = r5.state = 0x8000;
    r3.attr = r4.attr = 0x2000;
    r3.box[0] = r3.box[1] = r3.box[2] = 0;
    r3.box[3] = 0x80B9;
    r3.hp = 0x8079;
    r3.w28 = 0x0004;
    r4.box[0] = r4.box[3] = 0;
    r4.box[1] = 0x0002;
    r4.box[2] = 0x0003;
    r4.hp = 0;
    r5.offset_b = 0x002E;
    r5.attr = 0x0005;
    r5.code = 0x0020;
    r5.size = 0x0003;
    r5.box[0] = 0;
    r5.box[1] = 0x0005;
    r5.box[2] = 0x0020;
    r5.box[3] = 0x0003;
    r5.hp = 0;
    uint32_t at = kTemplate;
    for (const LongTemplate& t : {core, pod, pod, r3, r4, r5}) at = long_template(im, at, t);
    im.word(at, 0x8000);  // an attached-object list that has ended
    // The arms: eight words per frame, offsets growing with the index.
    for (uint32_t i = 0; i <= 0x170; i += 0x10) {
        for (uint32_t w = 0; w < 8; ++w) {
            im.word(kPodFrames[0] + i + 2 * w, static_cast<uint16_t>(0x0100 * (w + 1) + i));
            im.word(kPodFrames[1] + i + 2 * w, static_cast<uint16_t>(0x0080 * (w + 1) + i));
        }
    }
    for (uint32_t i = 0; i < 8; ++i) im.lng(kHatch + 4 * i, 0x00100020u * (i + 1));
    for (uint32_t i = 0; i <= 0x2E; i += 2) im.word(kGun + i, static_cast<uint16_t>(0x0040 + i));
    // The volley: muzzle 1 8 pixels ahead, each further one 4 pixels along
    // axis B, each with bullet types 1-3 at direction steps 0, 2, 2.
    uint32_t v = im.words(kVolley, {0x0200, 0x0000});
    for (int k = 0; k < 7; ++k) {
        if (k) v = im.words(v, {0x0000, 0x0100});
        for (uint16_t b = 1; b <= 3; ++b) v = im.words(v, {0xFFFF, b, static_cast<uint16_t>(b == 1 ? 0 : 2)});
    }
    for (uint32_t i = 0; i <= 0x7A; i += 2) im.word(kSlideSteps + i, 0x0040);
}

}  // namespace synthetic
