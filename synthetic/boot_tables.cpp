#include "synthetic/boot_tables.h"

#include <cmath>
#include <cstring>
#include <string>

#include "game/library/effect_records.h"
#include "game/library/palette_records.h"
#include "game/library/records.h"
#include "game/system/system_records.h"
#include "synthetic/graphics.h"
#include "synthetic/program.h"

namespace synthetic {
namespace {

// Where the boot tables keep what their pointers lead to.
constexpr uint32_t kDemoRecords = 0x0E0000;
constexpr uint32_t kDemoStreams = 0x0E0100;
constexpr uint32_t kTexts = 0x0E2000;
constexpr uint32_t kColours = 0x0E8000;
constexpr uint32_t kRingVectors = 0x0E9000;

void vectors(Image& im) {
    im.lng(0, 0x00110000);
    im.lng(4, 0x0000595A);
    for (uint32_t v = 2; v < 64; ++v) im.lng(4 * v, 0x0000042A);  // every other exception halts
    // Bus and address errors, illegal instructions, divisions by zero and
    // privilege violations show the crash screens.
    const uint32_t crash_vectors[5] = {2, 3, 4, 5, 8};
    for (uint32_t k = 0; k < 5; ++k) im.lng(4 * crash_vectors[k], 0x0469E4 + 26 * k);
    im.lng(25 * 4, 0x0000061A);
    im.word(0x00042A, 0x46FC);  // move #$2700,sr
    im.word(0x00042C, 0x2700);
    im.word(0x00042E, 0x60FA);  // bra.s 0x42A
    im.word(0x000434, 0x60FE);  // bra.s *
}

void task_slots(Image& im) {
    for (uint32_t n = 0; n < 60; ++n) {
        const uint32_t group = game::task_slot_group_size(n);
        im.jmp(game::rom_task_slot_table + 8 * n, game::task_slot_target(n));
        im.word(game::rom_task_slot_table + 8 * n + 6, static_cast<uint16_t>(group));
        im.jmp(game::rom_task_slot_copy + 8 * n, game::task_slot_copy_target(n));
        im.word(game::rom_task_slot_copy + 8 * n + 6, static_cast<uint16_t>(group));
    }
    im.jmp(0x003964, 0x045A38);
    im.jmp(0x0039D4, 0x045E5C);
}

void mode_table(Image& im) {
    for (const ModeHandler& e : kModeTable) im.bra_w(game::rom_mode_table + 4 * e.mode, e.handler);
}

}  // namespace

// A message: its entry and its text, upper-case ASCII ended by 0x5C.
void write_message(Image& im, uint32_t& text, uint32_t index, uint16_t x, uint16_t y, const std::string& s) {
    const uint32_t entry = game::rom_message_table + 10 * index;
    im.word(entry, x);
    im.word(entry + 2, y);
    im.word(entry + 4, 0x0130);
    im.lng(entry + 6, text);
    for (char c : s) im.byte(text++, static_cast<uint8_t>(c));
    im.byte(text++, 0x5C);
}

void write_lines(Image& im, uint32_t& text, std::initializer_list<MessageLine> lines) {
    for (const MessageLine& l : lines) {
        const int length = static_cast<int>(std::strlen(l.text));
        const int column = l.column == kCentred ? (kColumns - length) / 2 : l.column;
        write_message(im, text, l.index, l.x, static_cast<uint16_t>(0x200 * column), l.text);
    }
}

namespace {

// Title texts: a note (one or two lines) by the settings' title-note item
// and the level by the level item; the notice of the fast main shot above
// them when that setting is on (the others then move up a row).
constexpr uint32_t kTitleNotes[4] = {0x10, 0x11, 0x12, 0x14};
constexpr uint32_t kTitleNoteSecondLine = 0x13;
constexpr uint32_t kTitleLevels = 0x60;

void messages(Image& im) {
    uint32_t text = kTexts;
    // The boot screen: all sixteen at once, for six seconds or until a
    // button.
    write_lines(im, text,
                {
                    {0, 0x4600, kCentred, "SYNTHETIC ROM SET"},
                    {1, 0x4300, 2, "MADE-UP DATA, NO GAME:"},
                    {2, 0x4000, 2, "IT LETS YOU TRY THE"},
                    {3, 0x3D00, 2, "PROGRAM WITHOUT A"},
                    {4, 0x3A00, 2, "GENUINE ROM SET."},
                    {5, 0x3400, 2, "WORK RAM CLEARED"},
                    {6, 0x3100, 2, "SPRITES CLEARED"},
                    {7, 0x2E00, 2, "LAYERS CLEARED"},
                    {8, 0x2B00, 2, "SETTINGS READ"},
                    {9, 0x2800, 2, "PROGRAM ROM SUMMED"},
                    {10, 0x2500, 2, "SOUND CHIP SET UP"},
                    {11, 0x2200, 2, "COIN COUNTERS SET UP"},
                    {12, 0x1C00, 2, "HOLD SERVICE (F2) FOR"},
                    {13, 0x1900, 2, "THE SERVICE MODE."},
                    {14, 0x1300, kCentred, "PRESS ANY BUTTON"},
                    {15, 0x1000, kCentred, "OR WAIT TO GO ON"},
                });
    write_lines(im, text,
                {
                    {kTitleNotes[0], 0x3600, kCentred, "SYNTHETIC SET"},
                    {kTitleNotes[1], 0x3600, kCentred, "FOR TRYING OUT"},
                    {kTitleNotes[2], 0x3600, kCentred, "MADE-UP DATA"},
                    {kTitleNoteSecondLine, 0x3300, kCentred, "NO GAME INSIDE"},
                    {kTitleNotes[3], 0x3600, kCentred, "FREE TO SHARE"},
                    {kTitleLevels, 0x3000, kCentred, "LEVEL 1"},
                    {kTitleLevels + 1, 0x3000, kCentred, "LEVEL 2"},
                    {kTitleLevels + 2, 0x3000, kCentred, "LEVEL 3"},
                    {kTitleLevels + 3, 0x3000, kCentred, "LEVEL 4"},
                    {game::message_settings, 0x3900, kCentred, "FAST SHOT ON"},
                    {game::message_insert_coin, 0x1800, kCentred, "INSERT COIN"},
                    {game::message_jam, 0x2800, kCentred, "COIN SWITCH JAMMED"},
                });
    const uint32_t pairs[4] = {kTitleNotes[0], kTitleNotes[1], kTitleNoteSecondLine << 16 | kTitleNotes[2],
                               kTitleNotes[3]};
    for (uint32_t k = 0; k < 4; ++k) im.lng(game::rom_title_message_pairs + 4 * k, pairs[k]);
    for (uint32_t k = 0; k < 4; ++k) im.word(game::rom_title_messages + 2 * k, static_cast<uint16_t>(kTitleLevels + k));
    // The number printers' digit tables hold the characters 0-9 and A-F:
    // each printer adds its font's offset, as it does to a message's bytes.
    for (uint32_t d = 0; d < 16; ++d) {
        const uint8_t ch = static_cast<uint8_t>(d < 10 ? '0' + d : 'A' + d - 10);
        im.byte(game::rom_digit_codes_right + d, ch);
        im.byte(game::rom_digit_codes_left + d, ch);
    }
}

// The flipped screen's words carry the direction bit (bit 15) and, on axis
// B, the tile-size bit of control word 1 (bit 13): on the flipped screen,
// whose sprites the board does not mirror, the layers run forward through
// the 16x16 maps that the screens and stage streams write. Their offsets
// put map pixel (0, 0) of every layer at the picture's corner while the
// scroll is 0, so that a screen's full-screen block of 20 x 15 tiles from
// row 0 fills the picture and its texts stand where the sprites' do.
void layer_offsets(Image& im) {
    for (uint32_t n = 0; n < 3; ++n) {
        im.word(game::rom_layer_offsets_flipped + 4 * n, static_cast<uint16_t>(0x8000 | (0x0194 - n)));  // axis A
        im.word(game::rom_layer_offsets_flipped + 4 * n + 2, 0xA000 | 0x01EF);                           // axis B
    }
    for (uint32_t i = 0; i < 6; ++i)
        im.word(game::rom_layer_offsets_normal + 2 * i, static_cast<uint16_t>(i + 1));  // normal
}

void coins(Image& im) {
    im.word(game::rom_coin_set_offsets, 0);
    const uint16_t ratios[4][2] = {{1, 1}, {1, 2}, {2, 1}, {3, 1}};
    for (uint32_t k = 0; k < 4; ++k) {
        for (uint32_t table : {0x0414FEu, 0x04151Eu}) {
            im.word(table + 4 * k, ratios[k][0]);
            im.word(table + 4 * k + 2, ratios[k][1]);
        }
    }
}

// Fade descriptors (one range of 16 colours toward a block of target
// colours) and fill-to-ROM descriptors (one range filled with one colour).
void palettes(Image& im) {
    for (uint32_t i = 0; i < 16 * 16; ++i)
        im.word(kColours + 2 * i, static_cast<uint16_t>((i * 0x0843u + 0x0421u) & 0x7FFF));
    const uint32_t fades[] = {0x0055C8, 0x005614, 0x00556E, 0x00525E, 0x00527A, 0x005660, 0x005670, 0x001F76, 0x001F86};
    const uint32_t fills[] = {0x00557E, 0x005244, 0x001F68};
    uint32_t k = 0;
    for (uint32_t d : fades) {
        im.word(d, 1);
        im.word(d + 2, static_cast<uint16_t>(0x0200 * k));
        im.word(d + 4, 0);
        im.word(d + 6, 15);
        im.word(d + 8, 0);
        im.lng(d + 10, kColours + 32 * k);
        im.word(d + 14, 15);
        ++k;
    }
    for (uint32_t d : fills) {
        im.word(d, 1);
        im.word(d + 2, static_cast<uint16_t>(0x0200 * k));
        im.word(d + 4, 0);
        im.word(d + 6, 15);
        im.lng(d + 8, kColours + 32 * k);
        im.word(d + 12, 15);
        ++k;
    }
}

// The sprite ring: every element on one ring (radius index 0). Its
// vector block is a quarter circle from -45 to +45 degrees (0 the ring's
// top, its upper row moving right), and the octant jumps turn it by a
// quarter a step, half a turn more from angle 0x80 on: a ring that goes
// round once in 128 frames, each element crossing to the other side at
// angles 0 and 0x80, so that what stands at the top when element 0 is at
// 0x40 stands at the bottom when it is at 0xC0. (The ring is widest then,
// gone at 0 and 0x80.) Radius index 1's block is the motion code's too.
void ring(Image& im) {
    for (uint32_t e = 0; e < kRingElements; ++e) {
        im.byte(game::rom_ring_template + 4 * e, 0);
        im.byte(game::rom_ring_template + 4 * e + 1, kRingAngles[e]);
        im.word(game::rom_ring_template + 4 * e + 2, static_cast<uint16_t>(kRingCodes + e));
    }
    constexpr double kDegree = 0.017453292519943295;
    for (uint32_t r = 0; r < 2; ++r) {
        const uint32_t block = kRingVectors + 0x100 * r;
        im.lng(game::rom_speed_vectors + 4 * r, block);
        const int32_t radius = 0x1000 * static_cast<int32_t>(r + 1);
        for (uint32_t s = 0; s < 32; ++s) {
            if (r == 0) {
                const double a = (-45.0 + 90.0 * s / 32) * kDegree;
                im.lng(block + 8 * s, static_cast<uint32_t>(std::lround(0x1C00 * std::cos(a))));
                im.lng(block + 8 * s + 4, static_cast<uint32_t>(std::lround(0x1C00 * std::sin(a))));
                continue;
            }
            im.lng(block + 8 * s, static_cast<uint32_t>(radius));
            im.lng(block + 8 * s + 4, static_cast<uint32_t>(radius * static_cast<int32_t>(s) / 32));
        }
    }
    for (uint32_t a = 0; a < 256; ++a)
        im.word(game::rom_direction_offsets + 2 * a, static_cast<uint16_t>(8 * (a & 31)));
    // As is, a quarter turn (swap, A negated), a half turn, three quarters.
    const uint32_t turns[4] = {0x005942, 0x005944, 0x00594C, 0x00593E};
    for (uint32_t k = 0; k < 8; ++k) {
        im.bra_w(game::rom_octant_table + 8 * k, turns[(k + (k < 4 ? 0 : 2)) % 4]);
        im.word(game::rom_octant_table + 8 * k + 4, 0x4E71);
        im.word(game::rom_octant_table + 8 * k + 6, 0x4E71);
    }
}

// Three demo records, one per ship with its own levels, each in a later
// stage of a game (so that its event streams are not held for an intro)
// from another checkpoint: {sections, stage id, stage number, ship, main
// level, sub-weapon level}.
constexpr uint16_t kDemoStages[3][6] = {{0, 1, 1, 0, 2, 1}, {5, 2, 2, 1, 4, 3}, {9, 5, 4, 2, 3, 4}};

// The input of a demo as (frames, input byte) pairs, 16 of them: the ship
// waits for its set piece's hand-over and glides in to near the top of
// axis A, flies all eight directions (down first, as it starts near the
// top) firing its main shot and sub-weapon bursts aimed to either side,
// fires both at once, charges and holds its special attack, moves through
// the beams' discharge firing again, and idles. The three demos' streams
// follow one another without end marks, and an idle tail with the end mark
// follows the last: a demo plays its own stream, the later ones' and the
// tail, and its own time (2,529 frames) ends it before the end mark.
constexpr uint8_t kUp = 0x01, kDown = 0x02, kLeft = 0x04, kRight = 0x08;
constexpr uint8_t kShot = 0x10, kSub = 0x20, kSpecial = 0x40;
constexpr uint8_t kDemoInput[16][2] = {
    {84, 0},
    {30, kDown | kShot},
    {20, kDown | kRight},
    {30, kRight | kSub},
    {20, kUp | kRight | kShot},
    {20, kUp},
    {30, kUp | kLeft | kSub},
    {30, kLeft | kShot},
    {20, kDown | kLeft},
    {2, 0},
    {60, kShot | kSub},
    {90, kSpecial},
    {60, kLeft},
    {60, kRight | kShot},
    {28, 0},
    {28, 0},
};
constexpr uint8_t kDemoTail[9][2] = {{250, 0}, {250, 0}, {250, 0}, {250, 0}, {250, 0},
                                     {250, 0}, {250, 0}, {250, 0}, {0, 0xFF}};

void demos(Image& im) {
    for (uint32_t d = 0; d < 3; ++d) {
        const uint32_t record = kDemoRecords + 0x10 * d;
        const uint32_t stream = kDemoStreams + 0x20 * d;
        im.lng(game::rom_demo_records + 4 * d, record);
        im.word(record, kDemoStages[d][0]);      // sections passed
        im.word(record + 2, kDemoStages[d][1]);  // stage id
        im.word(record + 4, kDemoStages[d][2]);  // stage number
        im.lng(record + 6, stream - 2);
        im.word(record + 10, kDemoStages[d][3]);  // ship
        im.word(record + 12, kDemoStages[d][4]);  // main level
        im.word(record + 14, kDemoStages[d][5]);  // sub-weapon level
        uint32_t at = stream;
        for (const auto& pair : kDemoInput) {
            im.byte(at++, pair[0]);
            im.byte(at++, pair[1]);
        }
        if (d == 2) {
            for (const auto& pair : kDemoTail) {
                im.byte(at++, pair[0]);
                im.byte(at++, pair[1]);
            }
        }
    }
    // The caption above a demo, the same in each of its eight frames.
    for (uint32_t i = 0; i < 8 * 13; ++i)
        im.word(game::rom_demo_caption + 2 * i, static_cast<uint16_t>(tall_letter_code("DEMONSTRATION"[i % 13])));
    // The text screen's block: a line more every twelve frames.
    for (uint32_t i = 0; i < 92; ++i) {
        const uint32_t shown = i / 12 < kTextScreenLineCount ? i / 12 + 1 : kTextScreenLineCount;
        im.word(game::rom_text_anim + 2 * i, static_cast<uint16_t>(kTextScreenTiles + kTextScreenPictureTiles * shown));
    }
    for (uint32_t i = 0; i < 6; ++i) im.word(game::rom_hk_cycle_words + 2 * i, static_cast<uint16_t>(0x9000 + i));
}

// Branch tables of the library that the attract sequence reaches by
// computed calls: the palette step's mode table (idle, fade step, finish,
// finish for modes 0, 4, 8, 12). A to-ROM palette (mode 8) is finished on
// the next palette step, so that the fades waiting for the mode word to be
// 0 (a later stage's own fade, the stage clear's, a boss's death) start.
void library_tables(Image& im) {
    const uint32_t palette_modes[4] = {0x045EB2, 0x045FC4, 0x045FA8, 0x045FA8};
    for (uint32_t k = 0; k < 4; ++k) im.bra_w(game::rom_palette_mode_table + 4 * k, palette_modes[k]);
}

}  // namespace

void write_boot(Image& im) {
    vectors(im);
    task_slots(im);
    mode_table(im);
    messages(im);
    layer_offsets(im);
    coins(im);
    palettes(im);
    ring(im);
    demos(im);
    library_tables(im);
}

}  // namespace synthetic
