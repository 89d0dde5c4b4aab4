#include "synthetic/enemies/third_range/phased_volley_data.h"

#include "synthetic/enemies/third_range/part_templates.h"

namespace synthetic {
namespace {

constexpr uint32_t kTaskWords = 0x0202C0, kTemplate = 0x0202CE;
constexpr uint32_t kDebris = 0x0203D6, kSprites = 0x0205BE, kLastSprite = 0x0206EE;
constexpr uint32_t kBlastOffset = 0x02076E, kPhases = 0x02078E, kMuzzles = 0x020874;
constexpr uint32_t kVariants[2] = {0x14, 0x18};  // the byte offsets of the two types into every table
// Where each table's pointers lead: one list the two variants share.
constexpr uint32_t kDebrisList = 0x020400, kSpriteList = 0x0205E0, kElement = 0x020710, kMuzzleList = 0x020890;
// The phase routines of phases 4, 8, 12, 16 and 20.
constexpr uint32_t kPhaseRoutines[5] = {0x0207A6, 0x0207B4, 0x0207DC, 0x0207F8, 0x020954};

}  // namespace

void write_phased_volley_data(Image& im) {
    im.word(0x020208, 0x0000);  // one part record each
    im.word(0x020224, 0x0000);
    // Task +22..+35: not seen; steps closed; a step every fourth frame;
    // volleys every 16 frames; element closed (frame index 0).
    im.words(kTaskWords, {0x0000, 0x0000, 0x0003, 0x0000, 0x0010, 0x0000, 0x0000});
    // The enemy: colour 0x22, eight hit points, speed 0x08 along the script
    // (it speeds up until it is seen); the cycle starts after 0x30 frames,
    // then every 0x40, each less half the difficulty; drawn into the main
    // list.
    LongTemplate t;
    t.attr = 0x2200;
    t.code = 0x9700;
    t.size = 0x0303;
    t.hp = 8;
    t.speed = 0x08;
    t.dir = 0x20;
    t.w28 = 0x3040;
    long_template(im, kTemplate, t);
    for (uint32_t v : kVariants) {
        im.lng(kDebris + v, kDebrisList);
        im.lng(kSprites + v, kSpriteList);
        im.lng(kLastSprite + v, kElement);
        im.lng(kBlastOffset + v, 0);
        im.lng(kMuzzles + v, kMuzzleList);
    }
    // One debris effect at the part, then the end.
    im.words(kDebrisList, {0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x8000});
    // The body: a 3x3 sprite centred on the part, two codes for the toggle.
    im.words(kSpriteList, {0x0303, 0xFA00, 0xFA00, 0x9700, 0x9709, 0x8000});
    // The element: one tile whose code steps by one per frame index.
    im.words(kElement, {0x0101, 0x0000, 0x0000, 0x0001, 0x9720, 0x0000});
    for (uint32_t p = 0; p < 5; ++p) im.bra_w(kPhases + 4 * (p + 1), kPhaseRoutines[p]);
    // Four muzzles at the centre, a quarter turn apart.
    for (uint32_t m = 0; m < 4; ++m) {
        im.lng(kMuzzleList + 6 * m, 0);
        im.word(kMuzzleList + 6 * m + 4, static_cast<uint16_t>(0x40 * m));
    }
}

}  // namespace synthetic
