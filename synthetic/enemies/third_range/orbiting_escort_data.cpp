#include "synthetic/enemies/third_range/orbiting_escort_data.h"

#include "synthetic/enemies/third_range/part_templates.h"

namespace synthetic {
namespace {

constexpr uint32_t kCount = 0x01E9C2, kSlots = 0x01E942, kWork = 0x01EA90, kParts = 0x01EAAC;
constexpr uint32_t kStates = 0x01EEDC, kOctants = 0x01F28A;
constexpr uint32_t kCreatorDamage = 0x01F2DA, kOrbitHp = 0x01F2E0, kMuzzles = 0x01F2E6;
// The fire states: burst, spin, open.
constexpr uint32_t kStateRoutines[3] = {0x01EEE8, 0x01EFB0, 0x01F094};
// The octant fix-ups of the orbit offset: as is, swapped, swapped with the
// first negated, the first negated, both negated, swapped with both
// negated, negated then swapped, the second negated.
constexpr uint32_t kFixups[8] = {0x01F2CA, 0x01F2C8, 0x01F2CC, 0x01F2CE, 0x01F2D4, 0x01F2D2, 0x01F2C6, 0x01F2D6};

LongTemplate blank() {
    LongTemplate t;
    t.state = 0x8000;
    t.attr = 0;
    t.code = 0;
    t.size = 0;
    t.box[0] = t.box[1] = t.box[2] = t.box[3] = 0;
    t.hp = 0;
    return t;
}

}  // namespace

void write_orbiting_escort_data(Image& im) {
    im.word(kCount, 0x0002);  // three part records
    // Sixteen formation points in a row across the upper screen, orbits of
    // radius 8 starting a sixteenth of a turn apart.
    for (uint32_t s = 0; s < 16; ++s) {
        im.words(kSlots + 8 * s, {0x4000, static_cast<uint16_t>(0x0800 + 0x0300 * s)});
        im.words(kSlots + 8 * s + 4, {0x0008, static_cast<uint16_t>(0x10 * s)});
    }
    // Work: burst timer 3, pause 6, 2 shots a burst; orbit wait 0; open
    // timer 2 / 5, 1 shot before an aimed one; spin step 4; leaving speed
    // 0x40; slow-down 0x100.
    im.words(kWork, {0x0306, 0x0101, 0x0000, 0x0000, 0x0205, 0x0101, 0x0000, 0x0000, 0x0000, 0x0000, 0x0004, 0x0040,
                     0x0101, 0x0100});
    LongTemplate body = blank();
    body.code = 0xC360;
    body.attr = 0x0530;
    body.size = 0x0202;
    body.box[0] = body.box[1] = body.box[2] = body.box[3] = 0x0300;
    body.hp = 0x7FFF;
    LongTemplate orbit = blank();
    orbit.w30 = 0x00D4;  // the orbit's first zoom
    uint32_t at = kParts;
    for (const LongTemplate& t : {body, blank(), orbit}) at = long_template(im, at, t);
    for (uint32_t i = 0; i < 3; ++i) im.bra_w(kStates + 4 * i, kStateRoutines[i]);
    for (uint32_t o = 0; o < 8; ++o) im.bra_w(kOctants + 8 * o, kFixups[o]);
    im.words(kCreatorDamage, {0x0100, 0x0200, 0x0300});  // by stage number
    im.words(kOrbitHp, {0x0008, 0x0008, 0x0008});
    for (uint32_t k = 0; k < 32; ++k) im.lng(kMuzzles + 4 * k, 0);
}

}  // namespace synthetic
