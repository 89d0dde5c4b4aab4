#include "synthetic/enemies/layer2_enemy_types.h"

#include <cstdint>
#include <initializer_list>

#include "game/library/records.h"
#include "synthetic/enemies/part_template.h"

namespace synthetic {

namespace {

// The objects the hatch launches (type 0x44): one part record, an init
// that returns and a first frame that ends them.
constexpr uint8_t kLaunchedType = 0x44;
constexpr uint32_t kLaunchedInit = 0x0265F4;  // part count 0, then an RTS
constexpr uint32_t kObjectDelete = 0x0459D6;

constexpr PlacedType kTypes[] = {
    // From slot 5 (flag bit 7), so its 22 records come from part pool B;
    // in stage id 2, after the stage's other types (it holds the inhibit
    // word while it lives, and its death asks for the stage clear).
    {"large enemy on tile layer 2", kLayer2EnemyType, 0x02341A, 0x023922, 2, 0, 0x80, 1},
};

// The enemy's part templates: hidden (colour byte 0x39), not shootable,
// without a box or hit points unless the template says otherwise.
constexpr PartDefaults kLayer2Parts{.state = 0x8000, .attr = 0x3900, .code = 0, .box = 0, .hp = 0};
using Part = PartTemplate<kLayer2Parts>;

// Branch slots of 4 bytes (BRA.W) from `at`, one per target.
void branches(Image& im, uint32_t at, std::initializer_list<uint32_t> targets) {
    for (uint32_t t : targets) {
        im.bra_w(at, t);
        at += 4;
    }
}

// A palette descriptor of the to-ROM kind: one range of 8 colours at
// palette byte offset 0x0E00, toward the 8 colours behind it.
void rom_list_descriptor(Image& im, uint32_t at, uint16_t colour) {
    const uint32_t colours = im.words(at, {1, 0x0E00, 0, 7});
    const uint32_t list = colours + 6;
    im.lng(colours, list);
    im.word(colours + 4, 7);
    for (uint32_t i = 0; i < 8; ++i) im.word(list + 2 * i, static_cast<uint16_t>(colour + i));
}

void parts(Image& im) {
    Part p[22];
    p[0].attr = 0;  // the body: its attribute word is the pattern index,
    p[0].size = 0;  // its size word the engine ramp
    p[0].speed = 4;
    for (int g : {1, 5}) {  // kind-A pods: shell, core, turret, muzzle flash
        const uint16_t side = g == 5 ? 0x0040 : 0;
        p[g] = {.state = static_cast<uint16_t>(0x8000 | side), .code = 0x9C63, .size = 0x0202};
        p[g + 1] = {.code = 0x9C00, .size = 0x0202, .box = {0x0300, 0x0300, 0x0300, 0x0300}, .hp = 0x0100};
        p[g + 2] = {.code = 0x9B00, .w28 = 0x1010};
        p[g + 3] = {.code = 0x9B40, .w28 = 0x0000};
    }
    for (int g : {9, 12}) {  // kind-B pods: shell, core, turret
        const uint16_t side = g == 12 ? 0x0040 : 0;
        p[g] = {.state = static_cast<uint16_t>(0x8000 | side), .code = 0x9DC7, .size = 0x0202};
        p[g + 1] = {.code = 0x9DD9, .size = 0x0202, .box = {0x0300, 0x0300, 0x0300, 0x0300}, .hp = 0x0100};
        p[g + 2] = {.code = 0x9E00, .w28 = 0x1010};
    }
    for (int n : {15, 16, 18, 19}) p[n] = {.code = 0x9500, .size = 0x0202};
    p[17] = {.code = 0x9000, .size = 0x0202, .w28 = 0x0508};  // the hatch
    p[20] = {.code = 0x9A00,
             .size = 0x0303,
             .box = {0x0C00, 0x0C00, 0x0C00, 0x0C00},
             .hp = 0x7FFF,
             .dir = 0x80};  // the gun part
    p[21] = {.attr = 0};
    for (uint32_t n = 0; n < 22; ++n) write_part_template(im, 0x0235D6 + 28 * n, p[n]);
}

}  // namespace

std::span<const PlacedType> layer2_enemy_types() { return kTypes; }

void write_layer2_enemy_types(Image& im) {
    write_type_entries(im, layer2_enemy_types());
    im.word(0x02341A, 0x0015);  // 22 part records
    // Task fields +22..+53: muzzle offsets, the first target (on the
    // screen: the body starts above it at axis A 0xDC00), no weapons, no
    // phase.
    im.words(0x0235B6, {0, 0, 0, 0x0100, 0x0100, 0x0100, 0xFF00, 0x1000, 0x1800, 0, 0, 0, 0, 0, 0, 0});
    parts(im);
    im.longs(0x02383E, {0x02384E, 0x02384E, 0x02384E, 0x02384E});
    im.lng(0x02384E, 0x80000000);                              // an attached-object list that has ended
    im.longs(0x023AA4, {0x04000E80, 0x0400F180, 0xFFFFFFFF});  // two smoke puffs per step
    for (uint32_t i = 0; i < 8; ++i) im.byte(0x023B5E + i, static_cast<uint8_t>(i));
    im.words(0x023C10, {0x0001, 0x0000, 0x0000, 0x0002, 0xF800, 0xF800, 0xFFFF});
    im.words(0x023D08, {0x0003, 0x0010, 0x0000, 0x0000, 0x000A, 0x0020, 0x0800, 0x0800, 0xFFFF});
    rom_list_descriptor(im, 0x023544, 0x7C00);  // hit flash
    rom_list_descriptor(im, 0x02356A, 0x001F);  // warning
    rom_list_descriptor(im, 0x023590, 0x2108);  // normal
    im.words(0x023D82, {1, 0x0E00, 7});         // the death flashes
    // Eight roaming points, each axis-B value different.
    for (uint32_t k = 0; k < 8; ++k) {
        im.word(0x023DF6 + 4 * k, static_cast<uint16_t>(0x0400 + 0x0200 * (k % 4)));
        im.word(0x023DF8 + 4 * k, static_cast<uint16_t>(0x1000 + 0x0400 * k));
    }
    // The second form's sprites of parts 15, 16, 17 and 20.
    im.longs(0x02402E, {0, 0x95400202, 0, 0x95400202, 0, 0x96000202, 0, 0x9C800303, 0x0C000C00, 0x0C000C00});
    im.word(0x02402E + 40, 0);
    im.words(0x024058, {0x0005, 0x0010, 0x0000, 0x0000, 0xFFFF});
    im.words(0x02484E, {0x2000, 0x2000, 0x2000});  // damage of a lost pod
    // Kind-A pods.
    branches(im, 0x024980, {0x024988, 0x0249AE});
    branches(im, 0x024A3A, {0x024A42, 0x024A9E});
    branches(im, 0x024B26, {0x024B32, 0x024D6A, 0x024DD6});
    branches(im, 0x024BD8, {0x024BE8, 0x024C1E, 0x024C54, 0x024D24});
    for (uint32_t i = 0; i < 8; ++i) {
        im.lng(0x024CF4 + 6 * i, 0x01000000u * (i % 2));
        im.word(0x024CF8 + 6 * i, static_cast<uint16_t>(0x70 + 0x04 * i));
    }
    im.words(0x024E9A, {0x0001, 0x0002, 0x0000, 0x0100, 0xFFFF});
    im.words(0x024EB4, {0x0003, 0x0004, 0x0000, 0x0200, 0xFFFF});
    // Kind-B pods.
    branches(im, 0x024F48, {0x024F50, 0x024F90});
    branches(im, 0x025028, {0x025030, 0x025088});
    branches(im, 0x025112, {0x02511E, 0x0253AC, 0x025554});
    branches(im, 0x0251B0, {0x0251C0, 0x0251F0, 0x025246, 0x025372});
    branches(im, 0x02544E, {0x025456, 0x025486});
    im.words(0x024F04, {0x0100, 0x0200, 0x9DD9, 0x0202, 0x0300, 0x0300, 0x0000, 0x0000});
    im.words(0x024F14, {0x0100, 0xFE00, 0x9E39, 0x0202, 0x0300, 0x0300, 0x0000, 0x0000});
    im.words(0x025618, {0x0001, 0x0002, 0x0000, 0x0100, 0xFFFF});
    im.words(0x02563A, {0x0003, 0x0004, 0x0000, 0x0200, 0xFFFF});
    // The hatch, the twin gun and the side guns.
    branches(im, 0x02589A, {0x0258AE, 0x0258DC, 0x0258E8, 0x025964, 0x02596E});
    branches(im, 0x025B2C, {0x025B40, 0x025B50, 0x025B82, 0x025BF6, 0x025C06});
    branches(im, 0x025CA0, {0x025CB4, 0x025CC4, 0x025D4E, 0x025E28, 0x025E38});
    // The gun part: its three first-form programs by pattern bit 5, 6, 7,
    // the second form's fan, one facing record for every facing, and the
    // fan steps.
    branches(im, 0x025F38, {0x0261A8, 0x0261B2, 0x0261F2});
    branches(im, 0x025F44, {0x02606C, 0x02608C, 0x02609E});
    branches(im, 0x025F50, {0x025F5C, 0x025F66, 0x025F78});
    branches(im, 0x026488, {0x026494, 0x02649E, 0x0264C2});
    for (uint32_t i = 0; i < 32; ++i) im.lng(0x026316 + 4 * i, 0x026396);
    im.words(0x026396, {0x9A00, 0x0303, 0x0010, 0x0020, 0x0100, 0x0200, 0x0300, 0xFE00});
    im.longs(0x0265E0, {0x0265F0, 0x0265F0, 0x0265F0, 0x0265F0});
    im.byte(0x0265F0, 0x02);
    im.byte(0x0265F1, 0x03);
    im.byte(0x0265F2, 0xFF);
    im.lng(game::rom_object_type_table + 8 * kLaunchedType, kLaunchedInit);
    im.lng(game::rom_object_type_table + 8 * kLaunchedType + 4, kObjectDelete);
    im.words(kLaunchedInit, {0, 0x4E75});
}

}  // namespace synthetic
