#include "synthetic/enemies/third_range/layered_fortress_data.h"

#include "synthetic/enemies/third_range/part_templates.h"

namespace synthetic {
namespace {

constexpr uint32_t kCount = 0x019EC4;
constexpr uint32_t kFirstBarHp = 0x019FF8;  // long by stage number
constexpr uint32_t kFades[6] = {0x01A004, 0x01A104, 0x01A11E, 0x01A138, 0x01A148, 0x01A158};
constexpr uint32_t kWork = 0x01A168;  // 34 bytes; the last two are the first part template's header
constexpr uint32_t kParts = 0x01A188;
constexpr uint32_t kSelectors = 0x01A400;
constexpr uint32_t kBlastKinds = 0x01A5B6;
constexpr uint32_t kFadeColours = 0x01A5D2;  // behind the blast kinds: the ROM colours of two fades
constexpr uint32_t kBreakParams = 0x01A662;
constexpr uint32_t kPlateOffsets = 0x01A67E;
constexpr uint32_t kBlastOffsets = 0x01A6B6;
constexpr uint32_t kSweeps[2] = {0x01B72C, 0x01B750};
constexpr uint32_t kVolleyMuzzles = 0x01B774;
constexpr uint32_t kStreakFrames = 0x01B9FC;
constexpr uint32_t kArmOffsets = 0x01BA54;
constexpr uint32_t kArmSpriteOffsets = 0x01BAC4;

// The plates in the order of the offset table, the lead plate last.
constexpr int kPlateOrder[14] = {7, 13, 10, 12, 9, 11, 8, 3, 6, 2, 5, 1, 4, 0};

// Plate p's place around the core: five columns of 16 pixels on axis A,
// three rows of 24 pixels on axis B.
uint16_t plate_a(int p) { return static_cast<uint16_t>((p % 5 - 2) * 0x400); }
uint16_t plate_b(int p) { return static_cast<uint16_t>((p / 5 - 1) * 0x600); }
// The plates that glide back to a slot (words +24 and +28) after a step;
// the lead plate and plates 4, 8 and 11 move with the formation only.
bool has_slot(int p) { return p != 0 && p != 4 && p != 8 && p != 11 && p < 14; }

}  // namespace

void write_layered_fortress_data(Image& im) {
    im.word(kCount, 0x0015);  // 22 part records
    // One bar of hit points the main shot takes down in a few hits on every
    // stage. Stage numbers 3-5 read their hit points on from the table,
    // from the init's fade descriptor: it has no ranges, and the words
    // behind its count make the same hit points for them.
    for (uint32_t n = 0; n < 3; ++n) im.lng(kFirstBarHp + 4 * n, 0x00000004);
    im.words(kFades[0], {0x0000, 0x0004, 0x0000, 0x0004, 0x0000, 0x0004});
    // The other fades: one range of 16 colours at palette offset 0x0600
    // toward one list of 16 ROM colours; the white and flash fades have a
    // divider word (0) before their list.
    for (uint32_t d : {kFades[1], kFades[2]}) {
        im.words(d, {1, 0x0600, 0, 15});
        im.lng(d + 8, kFadeColours);
        im.word(d + 12, 15);
    }
    for (uint32_t d : {kFades[3], kFades[4], kFades[5]}) {
        im.words(d, {1, 0x0600, 0, 15, 0});
        im.lng(d + 10, kFadeColours);
        im.word(d + 14, 15);
    }
    for (uint32_t i = 0; i < 16; ++i) im.word(kFadeColours + 2 * i, static_cast<uint16_t>(0x0421 * i));
    // Task +22..+53 (+54 is the first part's header word): small bursts between the large explosions, the arm
    // animation from index 0x36, one arrival cycle.
    im.words(kWork, {0x0100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0036, 0, 0, 0, 0x0001, 0});
    // The parts: fourteen plates in their formation slots, the core with
    // no bar after the first, the twin gun and the arm unit (hittable boxes of 24 pixels),
    // and the five work records, part 21 with two aimed pairs a burst.
    for (int k = 0; k < 22; ++k) {
        LongTemplate t;
        t.state = 0x8000;
        t.attr = 0x2100;
        t.code = static_cast<uint16_t>(0x8E80 + k);
        t.size = 0x0202;
        t.box[0] = t.box[1] = t.box[2] = t.box[3] = 0;
        t.hp = 0;
        if (k < 14) {
            t.speed = 3;
            t.dir = 0x20;
        }
        if (has_slot(k)) {
            t.hp = plate_a(k);
            t.w28 = plate_b(k);
        }
        if (k == 1) t.box[1] = 0x0004;  // explosion tick reload
        if (k >= 14 && k <= 16) {
            t.box[0] = t.box[1] = t.box[2] = t.box[3] = 0x0600;
            t.hp = 0x7FFF;
        }
        if (k == 16) t.w28 = 0x002E;  // arrival frame index
        if (k == 21) {
            t.box[0] = 0x0101;  // one aimed pair a burst
            t.box[1] = 0x00F0;  // pair countdown 0, a long pause
            t.hp = 0x0022;      // sweep index
            t.dir = 0xFE;       // the longest pause after each sweep
        }
        long_template(im, kParts + 28 * static_cast<uint32_t>(k), t);
    }
    for (uint32_t o = 0; o < 0x40; o += 8) im.word(kSelectors + o, static_cast<uint16_t>(o < 0x20 ? 1 : 0xFFFF));
    for (uint32_t i = 0; i < 14; ++i) {
        im.word(kBlastKinds + 2 * i, 0);
        const int p = kPlateOrder[i];
        im.words(kPlateOffsets + 4 * i, {plate_a(p), plate_b(p)});
        im.words(kBlastOffsets + 4 * i, {plate_a(p), plate_b(p)});
    }
    for (uint32_t i = 0; i < 7; ++i) im.lng(kBreakParams + 4 * i, 0x00000400 * i);
    // The guns sweep across the lower half of the circle, 256 steps.
    for (uint32_t i = 0; i < 18; ++i) {
        im.word(kSweeps[0] + 2 * i, static_cast<uint16_t>(0x60 + 4 * i));
        im.word(kSweeps[1] + 2 * i, static_cast<uint16_t>(0xA0 - 4 * i));
    }
    for (uint32_t i = 0; i < 12; ++i)
        im.words(kVolleyMuzzles + 4 * i, {0xFC00, static_cast<uint16_t>((static_cast<int>(i) - 6) * 0x100)});
    for (uint32_t i = 0; i < 24; ++i) im.word(kStreakFrames + 2 * i, static_cast<uint16_t>(0x8F00 + i));
    for (uint32_t i = 0; i < 28; ++i) {
        im.words(kArmOffsets + 4 * i, {0xFE00, static_cast<uint16_t>(0x0800 + 0x20 * i)});
        im.word(kArmSpriteOffsets + 2 * i, static_cast<uint16_t>(0xFF00 + 0x10 * i));
    }
}

}  // namespace synthetic
