#include "synthetic/player_tables.h"
#include "game/library/pool_records.h"
#include "game/library/records.h"
#include "game/player/player_records.h"
#include "synthetic/graphics.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>

namespace synthetic {
namespace {

void table(Image& im, uint32_t at, std::initializer_list<uint32_t> targets) {
    for (uint32_t t : targets) {
        im.bra_w(at, t);
        at += 4;
    }
}

// Writes into the image at fixed places or at the end of the data area,
// which it hands out in order.
class Writer {
public:
    explicit Writer(Image& im) : im_(im) {}
    void b(uint32_t at, uint8_t v) { im_.byte(at, v); }
    void w(uint32_t at, uint16_t v) { im_.word(at, v); }
    void l(uint32_t at, uint32_t v) { im_.lng(at, v); }
    void words(uint32_t at, std::initializer_list<uint16_t> vs) { im_.words(at, vs); }
    void longs(uint32_t at, std::initializer_list<uint32_t> vs) { im_.longs(at, vs); }
    // The next free address of the data area.
    uint32_t here() const { return next_; }
    uint32_t put_w(uint16_t v) {
        return grow(2, [&](uint32_t at) { w(at, v); });
    }
    uint32_t put_l(uint32_t v) {
        return grow(4, [&](uint32_t at) { l(at, v); });
    }
    uint32_t put_words(std::initializer_list<uint16_t> vs) {
        const uint32_t start = next_;
        for (uint16_t v : vs) put_w(v);
        return start;
    }
    uint32_t put_longs(std::initializer_list<uint32_t> vs) {
        const uint32_t start = next_;
        for (uint32_t v : vs) put_l(v);
        return start;
    }

private:
    template <class F>
    uint32_t grow(uint32_t n, F&& put) {
        const uint32_t at = next_;
        if (at + n > kPlayerDataEnd) throw std::logic_error("player data area overflow");
        put(at);
        next_ += n;
        return at;
    }
    Image& im_;
    uint32_t next_ = kPlayerDataStart;
};

uint32_t hi_lo(uint16_t hi, uint16_t lo) { return static_cast<uint32_t>(hi) << 16 | lo; }

// A shot template as the spawners read it: offsets from the ship, sprite
// offsets, attribute, frame (a word, or a frame table), size, box, damage
// with speed and direction; the spawner's own words follow.
struct ShotTemplate {
    uint16_t off_a, off_b;
    uint32_t sprite_offsets;
    uint16_t attr;
    uint32_t frame_table;  // 0: the frame word is used
    uint16_t frame, size;
    uint32_t box_a, box_b, damage_motion;
};

uint32_t put_template(Writer& o, const ShotTemplate& t, std::initializer_list<uint16_t> extra) {
    const uint32_t at = o.put_words({t.off_a, t.off_b});
    o.put_l(t.sprite_offsets);
    o.put_w(t.attr);
    if (t.frame_table != 0) {
        o.put_w(1);
        o.put_l(t.frame_table);
    } else {
        o.put_w(0);
        o.put_w(t.frame);
    }
    o.put_w(t.size);
    o.put_longs({t.box_a, t.box_b, t.damage_motion});
    for (uint16_t v : extra) o.put_w(v);
    return at;
}

// A script of 4-byte steps {0, duration, frame}, ended by a negative duration.
uint32_t put_script(Writer& o, uint16_t first_frame, int steps, uint8_t duration, uint16_t frame_step) {
    const uint32_t at = o.here();
    for (int k = 0; k < steps; ++k) o.put_words({duration, static_cast<uint16_t>(first_frame + frame_step * k)});
    o.put_words({0x00FF, 0});
    return at;
}

// ---- The ships --------------------------------------------------------------

void ship_records(Writer& o) {
    // Templates: present, below the field (the entry glide brings them in),
    // player 1 on the left, player 2 on the right.
    o.words(0x00651A, {0x8000, 0xF000, 0x1400, 0xFA00, 0xFA00, 0x0830, 0x5000});
    o.words(0x006528, {0x8000, 0xF000, 0x2800, 0xFA00, 0xFA00, 0x0930, 0x5000});
    // The common part, +14..+79: size, boxes, no burst running, the slow-down
    // timer at rest, a full power gauge.
    uint8_t common[66] = {};
    auto cw = [&](uint32_t off, uint16_t v) {
        common[off - 14] = static_cast<uint8_t>(v >> 8);
        common[off - 13] = static_cast<uint8_t>(v);
    };
    cw(14, 0x0303);
    cw(16, 0x0180);
    cw(18, 0x0180);
    cw(20, 0x0140);
    cw(22, 0x0140);
    common[38 - 14] = 0xFF;
    common[40 - 14] = 9;
    cw(70, 4000);
    for (uint32_t k = 0; k < 66; ++k) o.b(0x006536 + k, common[k]);
    // Per ship: attribute, default speed, frame, hit box.
    const uint8_t speeds[3] = {20, 24, 18};
    for (uint32_t s = 0; s < 3; ++s) {
        const uint32_t e = 0x006578 + 8 * s;
        o.b(e, static_cast<uint8_t>(0x08 + s));
        o.b(e + 1, speeds[s]);
        o.w(e + 2, static_cast<uint16_t>(kShipEntryFrames + 0x0100 * s));
        o.l(e + 4, hi_lo(static_cast<uint16_t>(0x0180 + 0x20 * s), static_cast<uint16_t>(0x0180 - 0x20 * s)));
        o.w(0x006590 + 2 * s, static_cast<uint16_t>(0x0040 * s));           // axis-A offset
        o.w(0x006602 + 2 * s, static_cast<uint16_t>(0x0304 + 0x0100 * s));  // interval, burst
    }
    // Sounds of a respawn in place, a ship lost and the end of the special
    // attack; a respawn elsewhere plays the select screen's choice sound
    // (the select tables').
    for (uint32_t s = 0; s < 3; ++s) {
        o.l(0x0067CE + 4 * s, 0x01000038 + s);
        o.l(0x0087CE + 4 * s, 0x0100003E + s);
        o.l(0x006E28 + 4 * s, 0x02000041 + s);
    }
}

// The shot parameters: per ship a list-A word and a list-B word for each
// main level; the items (and the demo) move the pointers one word a level.
void shot_params(Writer& o) {
    const uint16_t counts_a[3][5] = {{2, 3, 4, 5, 6}, {1, 1, 2, 2, 3}, {1, 1, 2, 3, 3}};
    const uint16_t bursts_b[3][5] = {{3, 4, 5, 6, 7}, {2, 3, 4, 5, 6}, {4, 5, 6, 8, 10}};
    for (uint32_t s = 0; s < 3; ++s) {
        const uint32_t a = o.here();
        for (uint16_t v : counts_a[s]) o.put_w(v);
        const uint32_t b = o.here();
        for (uint16_t v : bursts_b[s]) o.put_w(v);
        o.l(0x006596 + 4 * s, a);
        o.l(game::rom_ship_shot_b_tables + 4 * s, b);
        o.l(0x0065EA + 4 * s, a + 4);  // the select screen's level 2
        o.l(0x0065F6 + 4 * s, b + 4);
    }
}

// Stick nibble (bit 0 up, 1 down, 2 left, 3 right) to a 64-step direction:
// up is along +A, right along +B; a contradiction is no movement.
void stick(Writer& o) {
    const uint8_t none = 0xFF;
    const uint8_t dirs[16] = {none, 0, 32, none, 48, 55, 39, 48, 16, 7, 23, 16, none, 0, 32, none};
    for (uint32_t n = 0; n < 16; ++n) o.b(game::rom_stick_directions + n, dirs[n]);
    // Aim offsets by the stick: ship 0, ship 2 (centre, aimed right, aimed left).
    const int8_t aim0[16] = {0, 0, 0, 0, -8, -4, -12, -8, 8, 4, 12, 8, 0, 0, 0, 0};
    const int8_t aim2[16] = {0, 0, 0, 0, -16, -12, -20, -16, 16, 12, 20, 16, 0, 0, 0, 0};
    const int8_t aim2_right[16] = {-8, -8, -8, -8, -24, -20, -28, -24, 8, 4, 12, 8, -8, -8, -8, -8};
    const int8_t aim2_left[16] = {8, 8, 8, 8, -8, -4, -12, -8, 24, 20, 28, 24, 8, 8, 8, 8};
    for (uint32_t n = 0; n < 16; ++n) {
        o.b(0x006628 + n, static_cast<uint8_t>(aim0[n]));
        o.b(0x006638 + n, static_cast<uint8_t>(aim2[n]));
        o.b(0x006648 + n, static_cast<uint8_t>(aim2_right[n]));
        o.b(0x006658 + n, static_cast<uint8_t>(aim2_left[n]));
    }
    // The cool-down recoil: pushed back over the first ten steps, forward
    // over the rest.
    for (uint32_t k = 2; k <= 42; k += 2) o.w(0x006668 + k, k >= 24 ? 0x0020 : 0xFFE0);
}

void special_attack(Writer& o) {
    for (uint32_t s = 0; s < 3; ++s) {
        const uint16_t base = static_cast<uint16_t>(0x5400 + 0x0100 * s);
        o.l(0x006DB4 + 4 * s, put_script(o, base, 4, 3, 4));
        o.w(0x006E22 + 2 * s, static_cast<uint16_t>(base + 0x10));
        o.l(0x006E34 + 4 * s, put_script(o, static_cast<uint16_t>(base + 0x20), 3, 4, 4));
        o.w(0x006F1C + 2 * s, static_cast<uint16_t>(base + 0x30));
        o.l(0x006F50 + 4 * s, put_script(o, static_cast<uint16_t>(base + 0x40), 3, 4, 4));
    }
}

void death(Writer& o) {
    // Per ship: 6-byte steps {duration, frame, fall speed}, ended by -1.
    for (uint32_t s = 0; s < 3; ++s) {
        const uint32_t at = o.here();
        for (uint16_t k = 0; k < 4; ++k)
            o.put_words(
                {8, static_cast<uint16_t>(0x5800 + 0x0100 * s + 4 * k), static_cast<uint16_t>(0x0040 + 0x20 * k)});
        o.put_words({0xFFFF, 0, 0});
        o.l(0x0089BA + 4 * s, at);
    }
    // The last ship: sprite groups {size, code, offset A, offset B}, ended by
    // a negative size, walked two frames a long until -1.
    uint32_t groups[4];
    for (uint16_t g = 0; g < 4; ++g) {
        groups[g] = o.put_words({0x0202, static_cast<uint16_t>(0x5900 + 8 * g), 0xFC00, 0xFC00, 0x0101,
                                 static_cast<uint16_t>(0x5940 + 4 * g), static_cast<uint16_t>(0x0400 + 0x100 * g),
                                 0x0000, 0xFFFF});
    }
    for (uint32_t k = 0; k < 24; ++k) o.l(0x008C24 + 4 * k, groups[k % 4]);
    o.l(0x008C24 + 4 * 24, 0xFFFFFFFF);
}

// The sprite frames of banking and pitching, the step times and the hit
// box by roll.
void frames(Writer& o) {
    for (uint32_t s = 0; s < 3; ++s) {
        const uint16_t roll = static_cast<uint16_t>(0x6800 + 0x0400 * s);
        const uint16_t pitch = static_cast<uint16_t>(0x6A00 + 0x0400 * s);
        o.w(0x0078B0 + 2 * s, static_cast<uint16_t>(roll - 0x0120));  // full left
        o.w(0x0078B6 + 2 * s, roll);
        o.w(0x007924 + 2 * s, static_cast<uint16_t>(roll + 0x0120));  // full right
        o.w(0x007994 + 2 * s, static_cast<uint16_t>(pitch - 0x0080));
        o.w(0x00799A + 2 * s, pitch);
        o.w(0x007A08 + 2 * s, static_cast<uint16_t>(pitch + 0x0080));
        o.w(0x007A20 + 2 * s, roll);
        o.w(0x007A26 + 2 * s, pitch);
        o.w(0x007AFC + 2 * s, roll);  // neutral
    }
    // Hit-box extents on B by roll counter -28..+28 (narrower banked).
    const uint16_t widths[8] = {0x0100, 0x0120, 0x0140, 0x0160, 0x0180, 0x0160, 0x0140, 0x0120};
    for (uint32_t j = 0; j < 8; ++j) o.l(0x007B02 + 4 * j, hi_lo(widths[j], widths[j]));
    // Step times by counter: the further the bank, the slower.
    for (uint32_t s = 0; s < 3; ++s) {
        const uint32_t roll = o.here() + 2 * 28;
        for (int c = -28; c <= 28; ++c) {
            const int a = c < 0 ? -c : c;
            o.put_w(static_cast<uint16_t>(a < 8 ? 1 : a < 16 ? 2 : 3));
        }
        o.l(0x007B22 + 4 * s, roll);
        const uint32_t pitch = o.here() + 2 * 11;
        for (int c = -11; c <= 11; ++c) o.put_w(2);
        o.l(0x007C84 + 4 * s, pitch);
    }
}

// The ship drawing: spark attributes, overlay and charge codes, the roll
// offsets of the drawing history.
void ship_sprites(Writer& o) {
    for (uint32_t s = 0; s < 3; ++s) o.w(game::rom_debris_attr + 2 * s, static_cast<uint16_t>(0x0C30 + 0x0100 * s));
    for (uint32_t k = 0; k < 8; ++k) o.w(0x0096DE + 2 * k, static_cast<uint16_t>(0x5E00 + 4 * k));
    for (uint32_t k = 0; k < 29; ++k) o.w(0x00940C + 2 * k, k < 8 ? static_cast<uint16_t>(0x5F00 + 4 * k) : 0);
    for (int c = -28; c <= 28; ++c)
        o.l(0x0094B6 + static_cast<uint32_t>(4 * c),
            hi_lo(static_cast<uint16_t>(2 * c), static_cast<uint16_t>(16 * c)));
    for (int c = -4; c <= 4; ++c)
        o.l(0x00953A + static_cast<uint32_t>(4 * c), hi_lo(static_cast<uint16_t>(4 * c), static_cast<uint16_t>(8 * c)));
}

// The sub-weapon animations: 4-byte steps {0, duration, frame}, the step
// with bit 15 where a new press may start the next burst, the loop the
// burst keeps (ship 0: 16..28, ship 1: 24..36, ship 2: 20..32), and the end.
void subweapon_anims(Writer& o) {
    const uint32_t tables[3] = {0x007224, 0x00736A, 0x007514};
    const uint32_t limits[3] = {32, 40, 36};
    for (uint32_t s = 0; s < 3; ++s) {
        for (uint32_t i = 0; i < limits[s]; i += 4) {
            uint16_t frame = static_cast<uint16_t>(0x5C00 + 0x0100 * s + i);
            if (i == 12) frame |= 0x8000;
            o.words(tables[s] + i, {2, frame});
        }
        o.words(tables[s] + limits[s], {0x00FF, 0});
    }
}

void main_shots(Writer& o) {
    // Ship 0: one template and four second-phase frames per level.
    for (uint16_t lv = 0; lv < 5; ++lv) {
        const ShotTemplate t = {0x0300,     0x0000,
                                0xFC00FC00, 0x0A30,
                                0,          static_cast<uint16_t>(0x6000 + 0x40 * lv),
                                0x0202,     0x02000200,
                                0x01000100, hi_lo(static_cast<uint16_t>(2 + lv), 0x0500 + 0x40 * lv)};
        o.l(0x007E2C + 4 * lv, put_template(o, t, {0x0000, 0x0202, 0x0180}));
        const uint16_t f = static_cast<uint16_t>(0x6010 + 0x40 * lv);
        o.l(0x007E40 + 4 * lv, o.put_words({f, static_cast<uint16_t>(f + 4), static_cast<uint16_t>(f + 8),
                                            static_cast<uint16_t>(f + 12)}));
    }
    for (uint32_t k = 0; k < 4; ++k)
        o.l(0x009EC2 + 4 * k, o.put_words({static_cast<uint16_t>(0x6100 + 8 * k), 0x0202, 0xFC00, 0xFC00, 1}));

    // Ship 1: two to five streams a level, spread in direction, each with a
    // frame table by the shot frame selector.
    const uint32_t frame_table = o.put_words({0x6180, 0x6184, 0x6188, 0x618C, 0x6190, 0x6194});
    const uint8_t dirs1[5] = {0, 8, 248, 16, 240};
    const uint16_t sides1[5] = {0x0000, 0xFF00, 0x0100, 0xFE00, 0x0200};
    const uint16_t offs1[5] = {0x0000, 0xFD00, 0x0300, 0xFA00, 0x0600};
    uint32_t templates1[5];
    for (uint32_t k = 0; k < 5; ++k) {
        const ShotTemplate t = {0x0200, offs1[k], 0xFC00FC00, 0x0B30,     frame_table,
                                0,      0x0202,   0x01800180, 0x01000100, hi_lo(3, dirs1[k])};
        const uint16_t f = static_cast<uint16_t>(0x6200 + 0x20 * k);
        templates1[k] = put_template(o, t, {f, 0x0202, 0x0180, sides1[k], static_cast<uint16_t>(f + 12), 4});
    }
    const uint32_t streams1[5] = {2, 3, 3, 4, 5};
    for (uint32_t lv = 0; lv < 5; ++lv) {
        const uint32_t list = o.here();
        for (uint32_t k = 0; k < streams1[lv]; ++k) o.put_l(templates1[k]);
        o.put_l(0xFFFFFFFF);
        o.l(0x007F58 + 4 * lv, list);
        const uint32_t data = o.put_w(0x0000);
        o.put_w(static_cast<uint16_t>((48 + 4 * lv) << 8));
        o.l(0x007F44 + 4 * lv, data);
    }
    const uint32_t hit1[4] = {
        o.put_words({0x6280, 0x0202, 0xFC00, 0xFC00}), o.put_words({0x6284, 0x0202, 0xFC00, 0xFC00}),
        o.put_words({0x6288, 0x0202, 0xFC00, 0xFC00}), o.put_words({0x628C, 0x0202, 0xFC00, 0xFC00})};
    for (uint32_t k = 0; k < 64; ++k) o.l(0x00A066 + 4 * k, hit1[k % 4]);

    // Ship 2: streams by descriptor {template, sideways move, damage}.
    const uint16_t sides2[4] = {0x0000, 0x0500, 0xFB00, 0x0A00};
    const uint16_t damage2[4] = {4, 3, 3, 2};
    uint32_t descriptors2[4];
    for (uint32_t k = 0; k < 4; ++k) {
        const ShotTemplate t = {0x0200, 0x0000,     0xFC00FC00, 0x0C30, 0, static_cast<uint16_t>(0x6300 + 4 * k),
                                0x0202, 0x01800180, 0x01000100, 0};
        const uint16_t f = static_cast<uint16_t>(0x6340 + 0x10 * k);
        const uint32_t tmpl = put_template(o, t, {f, 0x0303, 0x0180, static_cast<uint16_t>(f + 12), 4});
        descriptors2[k] = o.put_l(tmpl);
        o.put_words({sides2[k], damage2[k]});
    }
    const uint32_t streams2[5] = {1, 2, 3, 3, 4};
    for (uint32_t lv = 0; lv < 5; ++lv) {
        const uint32_t list = o.here();
        for (uint32_t k = 0; k < streams2[lv]; ++k) o.put_l(descriptors2[k]);
        o.put_l(0xFFFFFFFF);
        o.l(0x008108 + 4 * lv, list);
        const uint32_t data = o.put_w(0x0800);
        o.put_w(static_cast<uint16_t>((56 + 4 * lv) << 8));
        o.l(0x0080F4 + 4 * lv, data);
    }
    o.words(0x00A1FC, {0x6380, 0x0303, 0xFA00, 0xFA00});
}

void sub_shots(Writer& o) {
    uint32_t templates[3];
    for (uint16_t s = 0; s < 3; ++s) {
        const uint16_t f = static_cast<uint16_t>(0x6500 + 0x0100 * s);
        const ShotTemplate t = {0x0100,     0x0000,     0xFC00FC00, static_cast<uint16_t>(0x0D30 + 0x0100 * s),
                                0,          f,          0x0202,     0x02000200,
                                0x02000200, hi_lo(6, 0)};
        const uint16_t g = static_cast<uint16_t>(f + 0x10);
        templates[s] = put_template(o, t, {g, 0x0202, 0x0200, static_cast<uint16_t>(g + 16), 4});
    }
    o.l(0x008436, o.put_longs({templates[0], 0}));
    o.l(0x00853A, templates[1]);
    o.l(0x008626, o.put_longs({templates[2], 0}));
    // The bursts by size class: frame and size, offsets, four box values,
    // damage and end frame, frame step.
    const uint32_t bursts[3] = {0x00A388, 0x00A654, 0x00A938};
    for (uint16_t s = 0; s < 3; ++s) {
        for (uint16_t c = 0; c < 3; ++c) {
            const uint16_t f = static_cast<uint16_t>(0x6580 + 0x0100 * s + 0x20 * c);
            const uint32_t at = o.put_words({f, 0x0404, 0xF800, 0xF800, 0x0010, 0x0010, 0x0010, 0x0010,
                                             static_cast<uint16_t>(2 + c), static_cast<uint16_t>(f + 16), 4});
            o.l(bursts[s] + 4 * c, at);
        }
    }
}

void effects_and_beams(Writer& o) {
    for (uint32_t k = 0; k < 8; ++k) o.w(0x00B6D4 + 2 * k, static_cast<uint16_t>(0x6400 + 4 * k));
    o.words(0x00B804, {0, 4, 8, 12, 0, 4});
    // The offset list's boxes {distance to upper A, size A, distance to
    // upper B, size B}, and the scaled form (values packed in 10 and 16 bits).
    const uint32_t boxes = o.put_longs({0x04000800, 0x03000600, 0x00000400, 0x03000600, 0x02000400, 0x06000C00, 0});
    for (uint32_t k = 0; k < 4; ++k) o.l(0x00BAA0 + 4 * k, boxes);
    auto packed = [](uint32_t a, uint32_t b) { return a << 22 | b << 6; };
    o.longs(0x00BB10,
            {packed(16, 32), packed(12, 24), packed(0, 16), packed(12, 24), packed(8, 16), packed(24, 48), 0});
    // The beam template (+6..+23), and the per-ship drift and attribute.
    o.words(0x00BC94, {0x0400, 0x0200, 0x0200, 0x0200, 0x0800, 0, 0, 0, 0x0100});
    o.words(0x00BD06, {0x0020, 0x0030, 0x0040});
    o.words(0x00BD0C, {0x0C30, 0x0D30, 0x0E30});
}

// The library's speed table: a pointer per speed index to a block of 32
// vectors {axis A, axis B} (x16) for the steps of one octant, 8 pixels a
// frame per 64 units of speed at 0 degrees; speeds from 128 share a block
// per 8, from 256 the fastest. The octant slots turn the vector into its
// octant by the library's fix-ups.
void speed_vectors(Image& im) {
    Writer o(im);
    auto block_of = [](uint32_t speed) { return speed < 128 ? speed : speed < 256 ? 128 + (speed - 128) / 8 : 144; };
    auto magnitude = [](uint32_t block) { return block < 128 ? 8 * block : 8 * (128 + 8 * (block - 128) + 4); };
    for (uint32_t b = 2; b <= 144; ++b) {
        const uint32_t at = kSpeedBlocks + 256 * (b - 2);
        if (at + 256 > kSpeedBlocksEnd) throw std::logic_error("speed blocks overflow");
        for (uint32_t k = 0; k < 32; ++k) {
            const double angle = 0.7853981633974483 * k / 32;
            const double m = 16.0 * magnitude(b);
            o.l(at + 8 * k, static_cast<uint32_t>(std::lround(m * std::cos(angle))));
            o.l(at + 8 * k + 4, static_cast<uint32_t>(std::lround(m * std::sin(angle))));
        }
    }
    for (uint32_t i = 2; i < kSpeedIndices; ++i)
        o.l(game::rom_speed_vectors + 4 * i, kSpeedBlocks + 256 * (block_of(i) - 2));
    // Octant n: 0 as is, 1 swapped, 2 swapped with A negated, 3 A negated,
    // 4 both negated, 5 swapped and both negated, 6 negated A then swapped,
    // 7 B negated (the odd octants run their steps backwards).
    const uint32_t fixups[8] = {0x051510, 0x05150E, 0x051512, 0x051514, 0x05151A, 0x051518, 0x05150C, 0x05151C};
    for (uint32_t n = 0; n < 8; ++n) {
        im.bra_w(game::rom_octant_slots + 8 * n, fixups[n]);
        im.bra_w(game::rom_octant_slots_256 + 8 * n, fixups[n]);
    }
}

}  // namespace

// The library's zoom multiplier slots, reached by the zoomed sprite
// appenders with a tile count of 0-15: two bytes each, slot 0 the doubling
// code itself (which runs on into slot 1, a return), the others short
// branches to the multiplier of their count.
void write_zoom_slots(Image& im) {
    Writer o(im);
    o.w(0x053018, 0x4E75);
    const uint32_t multipliers[16] = {0,        0,        game::rom_zoom_multiplier_slots,
                                      0x053036, 0x05303E, 0x053046,
                                      0x053052, 0x05305E, 0x053066,
                                      0x05306A, 0x053044, 0x053072,
                                      0x053050, 0x05307A, 0x05305C,
                                      0x053082};
    for (uint32_t k = 2; k < 16; ++k) {
        const uint32_t slot = game::rom_zoom_multiplier_slots + 2 * k;
        o.w(slot, static_cast<uint16_t>(0x6000 | ((multipliers[k] - (slot + 2)) & 0xFF)));
    }
}

void write_player_branches(Image& im) {
    // Sub-weapon step and main shot by ship x 4.
    table(im, game::rom_subweapon_jump, {0x00710C, 0x00727E, 0x0073D4});
    table(im, game::rom_mainshot_jump, {0x007E7C, 0x007FD4, 0x008214});
    // Shot handlers by type word AND 0x3C: the six first phases, two empty
    // slots, the six second phases, two empty slots.
    table(im, game::rom_shot_handler_table,
          {0x009DDA, 0x009F02, 0x00A09E, 0x00A218, 0x00A4E4, 0x00A7C8, 0x00AA60, 0x00AA62, 0x009E42, 0x009FB2, 0x00A11E,
           0x00A2D2, 0x00A59E, 0x00A882, 0x00AA64, 0x00AA66});
    // Player effects by type (the slot word is 0x8000 OR type x 4): type 0
    // a trail of variant 5 (its head word 0x8000 looks like a second slot,
    // but the loop reaches the head first), 1 and 7 sparks, 2-5 trails of
    // variants 1, 2, 4 and 3 (type 3 with the indexed init), 6 an orbit, 8
    // straight. The init table holds types 0-7; the jump of type 8 lands on
    // the straight init, which follows the table.
    table(im, game::rom_player_effect_update_table,
          {0x00B4CE, 0x00AC6C, 0x00AC9C, 0x00AFAE, 0x00B30C, 0x00B14A, 0x00AE46, 0x00AC6C, 0x00AC4C});
    table(im, game::rom_player_effect_init_table,
          {0x00B740, 0x00B6E4, 0x00B740, 0x00B7AE, 0x00B740, 0x00B740, 0x00B78A, 0x00B6E4});
    // The trail draw tables by draw index 0, 4, 8, 12.
    table(im, 0x00AD00, {0x00AD10, 0x00AD7C, 0x00ADD2, 0x00AE14});
    table(im, 0x00B012, {0x00B022, 0x00B07A, 0x00B0D0, 0x00B112});
    table(im, 0x00B1AE, {0x00B1BE, 0x00B236, 0x00B292, 0x00B2D4});
    table(im, 0x00B370, {0x00B380, 0x00B3F8, 0x00B454, 0x00B496});
    table(im, 0x00B532, {0x00B542, 0x00B5BA, 0x00B616, 0x00B658});
}

void write_player(Image& im) {
    write_player_branches(im);
    Writer o(im);
    ship_records(o);
    shot_params(o);
    stick(o);
    special_attack(o);
    death(o);
    frames(o);
    ship_sprites(o);
    subweapon_anims(o);
    main_shots(o);
    sub_shots(o);
    effects_and_beams(o);
    speed_vectors(im);
    write_zoom_slots(im);
}

}  // namespace synthetic
