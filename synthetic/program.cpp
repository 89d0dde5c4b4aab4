#include "synthetic/program.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "game/system/system_records.h"
#include "synthetic/ending_tables.h"
#include "synthetic/play_tables.h"
#include "synthetic/player_tables.h"
#include "synthetic/ranking_tables.h"
#include "synthetic/select_drawing_tables.h"
#include "synthetic/select_tables.h"
#include "synthetic/set_piece_tables.h"

namespace synthetic {
namespace {

// Where the generator puts the data that tables point to.
constexpr uint32_t kDemoRecords = 0x0E0000;
constexpr uint32_t kDemoStreams = 0x0E0100;
constexpr uint32_t kTexts = 0x0E2000;
constexpr uint32_t kServiceTexts = 0x0E6000;
constexpr uint32_t kColours = 0x0E8000;
constexpr uint32_t kRingVectors = 0x0E9000;
constexpr uint32_t kBalance = 0x0EF000;  // filler that makes the byte sums come out
constexpr uint32_t kBalanceBytes = 0x800;

class Image {
public:
    Image() : bytes_(kProgramSize, 0) {}
    void byte(uint32_t at, uint8_t v) { bytes_.at(at) = v; }
    void word(uint32_t at, uint16_t v) {
        byte(at, static_cast<uint8_t>(v >> 8));
        byte(at + 1, static_cast<uint8_t>(v));
    }
    void lng(uint32_t at, uint32_t v) {
        word(at, static_cast<uint16_t>(v >> 16));
        word(at + 2, static_cast<uint16_t>(v));
    }
    void bra_w(uint32_t at, uint32_t target) {
        word(at, 0x6000);
        word(at + 2, static_cast<uint16_t>(target - (at + 2)));
    }
    void jmp(uint32_t at, uint32_t target) {
        word(at, 0x4EF9);
        lng(at + 2, target);
    }
    uint16_t word_at(uint32_t at) const { return static_cast<uint16_t>(bytes_.at(at) << 8 | bytes_.at(at + 1)); }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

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
        im.jmp(0x00043A + 8 * n, game::task_slot_target(n));
        im.word(0x00043A + 8 * n + 6, static_cast<uint16_t>(group));
        im.jmp(0x0039DA + 8 * n, game::task_slot_copy_target(n));
        im.word(0x0039DA + 8 * n + 6, static_cast<uint16_t>(group));
    }
    im.jmp(0x003964, 0x045A38);
    im.jmp(0x0039D4, 0x045E5C);
}

void mode_table(Image& im) {
    for (const ModeHandler& e : kModeTable) im.bra_w(0x003EF0 + 4 * e.mode, e.handler);
}

// A message: its entry and its text, upper-case ASCII ended by 0x5C.
void message(Image& im, uint32_t& text, uint32_t index, uint16_t x, uint16_t y, const std::string& s) {
    const uint32_t entry = 0x0648FC + 10 * index;
    im.word(entry, x);
    im.word(entry + 2, y);
    im.word(entry + 4, 0x0130);
    im.lng(entry + 6, text);
    for (char c : s) im.byte(text++, static_cast<uint8_t>(c));
    im.byte(text++, 0x5C);
}

void messages(Image& im) {
    uint32_t text = kTexts;
    for (uint32_t i = 0; i < 16; ++i) {
        message(im, text, i, static_cast<uint16_t>(0x0800 + 0x0200 * i), 0x0800, "SYNTHETIC BOOT " + std::to_string(i));
    }
    for (uint32_t i = 16; i <= 24; ++i) {
        message(im, text, i, 0x3000, static_cast<uint16_t>(0x0400 + 0x0200 * (i - 16)), "TITLE " + std::to_string(i));
    }
    message(im, text, 0x69, 0x2000, 0x1000, "COIN JAM");
    message(im, text, 0x87, 0x3800, 0x1000, "SETTINGS");
    message(im, text, 0x88, 0x4000, 0x1000, "INSERT COIN");
    // Title texts by the settings word's high byte.
    const uint32_t pairs[4] = {16, 17, (18u << 16) | 19u, 20};
    for (uint32_t k = 0; k < 4; ++k) im.lng(0x005790 + 4 * k, pairs[k]);
    for (uint32_t k = 0; k < 4; ++k) im.word(0x0057A0 + 2 * k, static_cast<uint16_t>(21 + k));
}

void layer_offsets(Image& im) {
    for (uint32_t i = 0; i < 6; ++i) {
        im.word(0x005DA2 + 2 * i, static_cast<uint16_t>(0x0010 * (i + 1)));  // flipped
        im.word(0x005DAE + 2 * i, static_cast<uint16_t>(i + 1));             // normal
    }
}

void coins(Image& im) {
    im.word(0x0414DE, 0);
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
    // The palette images the reload copies into palette RAM.
    for (uint32_t i = 0; i < 0x8000; ++i)
        im.word(0x0F0000 + 2 * i, static_cast<uint16_t>((i * 0x2B5u ^ (i >> 4)) & 0x7FFF));
}

// The sprite ring: 22 elements on two radii, the speed-table pointers of
// those radii, a direction offset per angle and the octant jumps.
void ring(Image& im) {
    for (uint32_t e = 0; e < 22; ++e) {
        im.byte(0x00541E + 4 * e, e < 5 ? 0 : 1);
        im.byte(0x00541E + 4 * e + 1, static_cast<uint8_t>(e * 12));
        im.word(0x00541E + 4 * e + 2, static_cast<uint16_t>(0x0100 + e));
    }
    for (uint32_t r = 0; r < 2; ++r) {
        const uint32_t block = kRingVectors + 0x100 * r;
        im.lng(0x05308A + 4 * r, block);
        const int32_t radius = 0x1000 * static_cast<int32_t>(r + 1);
        for (uint32_t s = 0; s < 32; ++s) {
            im.lng(block + 8 * s, static_cast<uint32_t>(radius));
            im.lng(block + 8 * s + 4, static_cast<uint32_t>(radius * static_cast<int32_t>(s) / 32));
        }
    }
    for (uint32_t a = 0; a < 256; ++a) im.word(0x05155C + 2 * a, static_cast<uint16_t>(8 * (a & 31)));
    const uint32_t fixups[8] = {0x005942, 0x005940, 0x005944, 0x005946, 0x00594C, 0x00594A, 0x00593E, 0x00594E};
    for (uint32_t k = 0; k < 8; ++k) {
        im.bra_w(0x005902 + 8 * k, fixups[k]);
        im.word(0x005902 + 8 * k + 4, 0x4E71);
        im.word(0x005902 + 8 * k + 6, 0x4E71);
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
        im.lng(0x004514 + 4 * d, record);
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
    for (uint32_t i = 0; i < 8 * 13; ++i) im.word(0x004444 + 2 * i, static_cast<uint16_t>(0x0300 + i));
    for (uint32_t i = 0; i < 92; ++i) im.word(0x00518C + 2 * i, static_cast<uint16_t>(0x2400 + i));
    for (uint32_t i = 0; i < 6; ++i) im.word(0x041384 + 2 * i, static_cast<uint16_t>(0x9000 + i));
}

// Branch tables of the library that the attract sequence reaches by
// computed calls: the palette step's mode table (idle, fade step, idle,
// finish for modes 0, 4, 8, 12).
void library_tables(Image& im) {
    const uint32_t palette_modes[4] = {0x045EB2, 0x045FC4, 0x045EB2, 0x045FA8};
    for (uint32_t k = 0; k < 4; ++k) im.bra_w(0x045E84 + 4 * k, palette_modes[k]);
}

// The service mode's tables: the test menu's branches (settings, inputs,
// sound), its texts, the settings items' bit positions and cursor places,
// the input test's marks, the sound test's requests, one memory region and
// the hexadecimal digit codes.
void service(Image& im) {
    uint32_t text = kServiceTexts;
    auto texts = [&](uint32_t first, uint32_t last) {
        for (uint32_t i = first; i <= last; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "SERVICE %02X", i);
            message(im, text, i, static_cast<uint16_t>(0x4400 - 0x0200 * (i % 32)), 0x0600, name);
        }
    };
    texts(0x1A, 0x5E);
    texts(0x8B, 0x90);
    texts(0xA1, 0xA9);
    im.bra_w(0x047870, 0x047A36);
    im.bra_w(0x047874, 0x047CF0);
    im.bra_w(0x047878, 0x047EEC);
    const uint16_t item_bits[10] = {0, 1, 2, 3, 4, 6, 8, 10, 12, 15};
    for (uint32_t i = 0; i < 10; ++i) {
        im.word(0x047AEE + 2 * i, item_bits[i]);
        im.word(0x047B02 + 2 * i, static_cast<uint16_t>(0x4000 - 0x0400 * i));
    }
    for (uint32_t e = 0; e < 19; ++e) {
        const uint32_t group = e < 5 ? 0 : e < 12 ? 1 : 2;
        const uint32_t bit = e < 5 ? e : e < 12 ? e - 5 : e - 12;
        im.word(0x047D66 + 6 * e, static_cast<uint16_t>(0x1000 + 0x0800 * group));
        im.word(0x047D66 + 6 * e + 2, static_cast<uint16_t>(0x3800 - 0x0200 * bit));
        im.word(0x047D66 + 6 * e + 4, static_cast<uint16_t>(bit));
    }
    for (uint32_t i = 0; i < 88; ++i) im.lng(0x048AD6 + 4 * i, 0x01004000u | i);
    im.lng(0x046B78, 0x00000000);
    for (uint32_t k = 0; k < 10; ++k) im.byte(0x046B7C + k, static_cast<uint8_t>("MEMORY    "[k]));
    for (uint32_t d = 0; d < 16; ++d) im.word(0x047132 + 2 * d, static_cast<uint16_t>(d < 10 ? 0x28 + d : 0x2F + d));
}

// ---- Stages ------------------------------------------------------------------

constexpr uint32_t kTiles = 0x0C0000;  // 2048 rows of ten glyph longs
constexpr uint32_t kTileRows = 2048;
constexpr uint32_t kStageBlocks = 0x0C7C00;  // per stage: 3 stream longs, 12 spare, 3 more
constexpr uint32_t kStageTables = 0x0C7E00;  // difficulty bytes, descriptors, object type
constexpr uint32_t kSpawnLists = 0x0C8000;
constexpr uint32_t kScripts = 0x0CA000;  // the event streams (stage 1's first two below)
constexpr uint32_t kScriptsEnd = 0x0D0000;
constexpr uint32_t kObjectInit = kStageTables + 0x100;  // part count 0, then an RTS
constexpr uint32_t kHookRts = kStageTables + 0x104;     // an RTS the stage hook may run
constexpr uint32_t kObjectDelete = 0x0459D6;            // object_delete
constexpr uint16_t kEnemyType = 1;

// The glyph longs of the tile streams: attributes in the upper word (bits
// 16-17 clear), the code shifted left by 2 in the lower.
void tile_streams(Image& im) {
    for (uint32_t row = 0; row < kTileRows; ++row) {
        for (uint32_t g = 0; g < 10; ++g) {
            const uint32_t attr = 0x1000u + 0x0100u * (row % 8);
            const uint32_t code = 0x0100u + (row * 10 + g) % 0x0400u;
            im.lng(kTiles + 40 * row + 4 * g, attr << 16 | code << 2);
        }
    }
    // Layer n of stage s starts 160 rows further per layer and stage; the
    // first stage of a game one row further than a later one.
    for (uint32_t s = 0; s < 6; ++s) {
        for (uint32_t n = 0; n < 3; ++n) {
            const uint32_t start = kTiles + 40 * (160 * (3 * s + n) % 1600);
            im.lng(0x002086 + 24 * n + 4 * s, start);
            im.lng(0x00203E + 24 * n + 4 * s, start + 40);
        }
    }
}

// Checkpoints at sections 0, 4 and 8, the layer-1 and layer-2 streams moved
// by whole rows.
void checkpoints(Image& im) {
    for (uint32_t s = 0; s < 6; ++s) {
        const uint32_t list = 0x0020D0 + 20 * s;
        im.lng(0x00227E + 4 * s, list);
        for (uint32_t k = 0; k < 3; ++k) {
            im.word(list + 6 * k, static_cast<uint16_t>(4 * k));
            im.word(list + 6 * k + 2, static_cast<uint16_t>(400 * k));
            im.word(list + 6 * k + 4, static_cast<uint16_t>(200 * k));
        }
        im.word(list + 18, 0x00FF);
    }
}

struct Event {
    uint16_t trigger, command;
    uint32_t operand;  // the long at +2 (operand 1 in its upper word, operand 2 in its lower)
};

// Writes one stream from `at`: its first trigger, then the events, each
// followed by the next one's trigger, the last by 0xFFFF.
uint32_t stream(Image& im, uint32_t at, const std::vector<Event>& events) {
    im.word(at, events.empty() ? 0xFFFF : events[0].trigger);
    for (size_t i = 0; i < events.size(); ++i) {
        const uint32_t e = at + 2 + 8 * static_cast<uint32_t>(i);
        im.word(e, events[i].command);
        im.lng(e + 2, events[i].operand);
        im.word(e + 6, i + 1 < events.size() ? events[i + 1].trigger : 0xFFFF);
    }
    return at + 2 + 8 * static_cast<uint32_t>(events.size());
}

// The events of one stream of stage s: at the start of each checkpoint
// (positions 57, 217, 377 of a stage starting at 16), every command in turn
// on the streams that may take it; the position is held after the last.
std::vector<Event> stage_events(uint32_t s, uint32_t n) {
    const uint32_t layer = kTiles + 40 * (160 * (3 * s + n) % 1600);
    // Commands by their table offset, with the streams they run on.
    struct Use {
        uint16_t command;
        uint32_t streams;  // bit n: stream n
        uint32_t operand;
    };
    const Use uses[] = {
        {0x00, 7, 0},
        {0x04, 7, 0},
        {0x08, 7, 0x00300000},      // layer speed 0x30
        {0x0C, 7, layer + 40 * 8},  // tile stream
        {0x10, 1, 0},               // layer-0 loop
        {0x14, 2, 0},               // no layer-1 rows
        {0x18, 2, 0},
        {0x1C, 2, 0},           // layer-1 rows again
        {0x24, 6, 0},           // tile mark (the row written last)
        {0x28, 6, 0},           // tile resume, no stream change
        {0x2C, 6, 0},           // 12 rows back
        {0x30, 6, 0},           // 12 rows forward
        {0x34, 6, 0x00000000},  // the layer's pan shift := 0
        {0x38, 7, kScripts},
        {0x3C, 7, kScripts},
        {0x40, 7, kScripts},
        {0x44, 7, 0x12340000},
        {0x48, 7, kScripts},
        {0x4C, 7, kScripts},
        {0x50, 7, kScripts},
        {0x54, 7, kScripts},
        {0x58, 1, kHookRts},  // the stage hook
        {0x5C, 7, 0},
        {0x60, 7, uint32_t{kEnemyType} << 24 | 0x0040},  // an enemy
        {0x64, 7, 0},
        {0x28, 6, layer + 40 * 4},  // tile resume with a stream
    };
    std::vector<Event> out;
    for (uint16_t base : {uint16_t{57}, uint16_t{217}, uint16_t{377}}) {
        uint16_t at = base;
        for (const Use& u : uses) {
            if ((u.streams >> n & 1) != 0) out.push_back({at, u.command, u.operand});
            ++at;
        }
    }
    if (n == 0) out.push_back({static_cast<uint16_t>(377 + 40), 0x20, 0});  // hold the position
    return out;
}

void event_scripts(Image& im) {
    // The command table: offset 4k leads to the k-th command routine.
    const uint32_t commands[26] = {0x003592, 0x003596, 0x00359A, 0x0035CC, 0x0035E2, 0x0035F0, 0x0035FE,
                                   0x00360C, 0x00361A, 0x003624, 0x00366A, 0x003692, 0x0036C2, 0x0036F8,
                                   0x00371E, 0x003726, 0x00372E, 0x003736, 0x003748, 0x003752, 0x00375C,
                                   0x003764, 0x00376E, 0x003780, 0x003784, 0x0037A2};
    for (uint32_t k = 0; k < 26; ++k) im.bra_w(0x0031C4 + 4 * k, commands[k]);
    // Stage 1's streams 0 and 1 hold the points its loop goes back to: an
    // event at 0x002500 (trigger word 0x0024FE) and one at 0x002550.
    uint32_t at = kScripts;
    for (uint32_t s = 0; s < 6; ++s) {
        const uint32_t block = kStageBlocks + 0x40 * s;
        im.lng(0x002D38 + 4 * s, block);
        for (uint32_t n = 0; n < 3; ++n) {
            std::vector<Event> events = stage_events(s, n);
            uint32_t start = at;
            if (s == 1 && n < 2) {
                const uint32_t point = n == 0 ? 0x002500 : 0x002550;
                start = point - 2 - 8 * 2;  // the point is the stream's third event
                events.resize(std::min<size_t>(events.size(), 9));
            }
            const uint32_t end = stream(im, start, events);
            if (!(s == 1 && n < 2)) at = end;
            im.lng(block + 4 * n, start);
            im.lng(block + 24 + 4 * n, start);  // the first stage of a game: the same streams
        }
    }
    if (at > kScriptsEnd) throw std::logic_error("synthetic event scripts overflow");
    im.word(kObjectInit, 0);  // one part record
    im.word(kObjectInit + 2, 0x4E75);
    im.word(kHookRts, 0x4E75);
}

// The stage tables of the game start and the stages: music, start
// positions, intro types, palettes, stage orders, lives, difficulty, the
// spawn lists and the one enemy type they start.
void stage_tables(Image& im) {
    for (uint32_t s = 0; s < 6; ++s) {
        im.lng(0x001FFE + 4 * s, 0x80000010 + s);  // music requests
        im.word(0x002030 + 2 * s, 16);             // start position
        im.word(0x002E18 + 2 * s, static_cast<uint16_t>((s == 0 ? fixture::kSetPieceIntroType : kEnemyType) << 8));
        im.lng(0x003C6C + 4 * s, 0x00557E);  // fill descriptor of the attract palettes
        im.lng(0x003C84 + 4 * s, 0x0055C8);  // fade descriptor
        im.lng(0x001932 + 4 * s, 0x005614);  // stage-clear fade
    }
    const uint32_t clear_fades[2] = {0x0019EE, 0x001A16};
    for (uint32_t d : clear_fades) {
        im.word(d, 1);
        im.word(d + 2, 0x0400);
        im.word(d + 4, 0);
        im.word(d + 6, 15);
        im.word(d + 8, 0);
        im.lng(d + 10, 0x0E8000);
        im.word(d + 14, 15);
    }
    for (uint32_t i = 0; i < 9; ++i) im.word(0x001A26 + 2 * i, static_cast<uint16_t>(0x2000 + 0x40 * i));
    for (uint32_t i = 0; i < 112; ++i) im.byte(0x001A38 + i, static_cast<uint8_t>(1 + (i * 4) % 9));
    for (uint32_t k = 0; k < 10; ++k) im.word(0x0012F4 + 2 * k, static_cast<uint16_t>(30 + 2 * k));
    // Stage orders by ship choice: the other two choices, then 3, 4, 5; the
    // alternative order 10 bytes on.
    for (uint32_t c = 0; c < 3; ++c) {
        const uint32_t list = 0x004FD6 + 20 * c;
        im.lng(0x004FCA + 4 * c, list);
        const uint16_t ids[10] = {static_cast<uint16_t>((c + 1) % 3), static_cast<uint16_t>((c + 2) % 3), 3, 4, 5,
                                  static_cast<uint16_t>((c + 2) % 3), static_cast<uint16_t>((c + 1) % 3), 4, 3, 5};
        for (uint32_t i = 0; i < 10; ++i) im.word(list + 2 * i, ids[i]);
    }
    const uint16_t lives[4] = {3, 2, 4, 5};
    for (uint32_t i = 0; i < 4; ++i) {
        im.word(0x00505A + 2 * i, lives[i]);
        im.word(0x005012 + 2 * i, static_cast<uint16_t>(i));
        im.lng(0x00501A + 4 * i, kStageTables + 8 * i);
        for (uint32_t n = 0; n < 8; ++n) im.byte(kStageTables + 8 * i + n, static_cast<uint8_t>(2 * i + n));
    }
    for (uint32_t n = 0; n < 8; ++n) im.byte(0x005032 + n, static_cast<uint8_t>(n));  // the demo's bases
    // The enemy type: one part record, an init that returns, and a frame
    // that deletes it again.
    im.lng(0x00BF24 + 8 * kEnemyType, kObjectInit);
    im.lng(0x00BF24 + 8 * kEnemyType + 4, kObjectDelete);
    // Spawn lists: an entry every 8 positions from 57, flags varied (slot
    // group 5, both players only), ended by 0xFFFF; the first three stages
    // of a game have one list per stage number. Every list but the first
    // stage's own (whose intro is the set piece) starts the intro's set
    // piece at the start of each checkpoint, 41 positions on, where its
    // hand-over lets the player code fly the ships: the first stage of a
    // game with another stage id, a later stage, a demo (which starts at a
    // checkpoint of a later stage). The lists of a game's first stage
    // (stage number 0) send a flyer instead of every other enemy from
    // position 161 on (about 100 seconds into the game), each flying into
    // a ship that holds still, so that a game without input ends.
    uint32_t list = kSpawnLists;
    auto spawn_list = [&](uint32_t seed, bool later, bool first) {
        const uint32_t start = list;
        uint32_t next_set_piece = 0;
        const uint16_t set_pieces[3] = {57, 217, 377};
        for (uint32_t i = 0; i < 48; ++i) {
            const uint16_t trigger = static_cast<uint16_t>(57 + 8 * i + seed % 4);
            while (later && next_set_piece < 3 && set_pieces[next_set_piece] <= trigger) {
                im.word(list, set_pieces[next_set_piece++]);
                im.word(list + 2, 0);
                im.word(list + 4, static_cast<uint16_t>(fixture::kSetPieceIntroType << 8 | 0x80));  // from slot 5
                im.word(list + 6, 1);
                list += 8;
            }
            im.word(list, trigger);
            if (first && i >= 13 && i % 2 == 1) {
                im.word(list + 2, 0);
                im.word(list + 4, static_cast<uint16_t>(fixture::kFlyerType << 8 | 0x80));
                im.word(list + 6, fixture::kFlyerPlacement);
            } else {
                const uint16_t flags = static_cast<uint16_t>((i % 3 == 1 ? 0x80 : 0) | (i % 5 == 4 ? 0x02 : 0));
                im.word(list + 2, static_cast<uint16_t>(0x0010 * (i % 8)));
                im.word(list + 4, static_cast<uint16_t>(kEnemyType << 8 | flags));
                im.word(list + 6, static_cast<uint16_t>(1 + i % 4));
            }
            list += 8;
        }
        im.word(list, 0xFFFF);
        list += 8;
        return start;
    };
    for (uint32_t s = 0; s < 3; ++s) {
        const uint32_t table = list;
        list += 12;
        im.lng(0x045816 + 4 * s, table);
        for (uint32_t k = 0; k < 3; ++k) im.lng(table + 4 * k, spawn_list(3 * s + k, s != 0 || k > 0, k == 0));
    }
    for (uint32_t s = 0; s < 6; ++s) im.lng(0x045822 + 4 * s, spawn_list(9 + s, true, false));
    if (list > kScripts) throw std::logic_error("synthetic spawn lists overflow");
}

// Both byte sums, over the whole image including the check words, come out
// as the check words: the words are 0 and a filler area balances the sums.
void check_words(Image& im) {
    im.word(0x005952, 0);
    im.word(0x005956, 0);
    uint32_t even = 0, odd = 0;
    const std::vector<uint8_t>& b = im.bytes();
    for (size_t k = 0; k < b.size(); k += 2) {
        even += b[k];
        odd += b[k + 1];
    }
    uint32_t need_even = (0x10000 - (even & 0xFFFF)) & 0xFFFF;
    uint32_t need_odd = (0x10000 - (odd & 0xFFFF)) & 0xFFFF;
    for (uint32_t k = 0; k < kBalanceBytes; k += 2) {
        const uint32_t e = need_even > 0xFF ? 0xFF : need_even;
        const uint32_t o = need_odd > 0xFF ? 0xFF : need_odd;
        im.byte(kBalance + k, static_cast<uint8_t>(e));
        im.byte(kBalance + k + 1, static_cast<uint8_t>(o));
        need_even -= e;
        need_odd -= o;
    }
}

}  // namespace

// Modes 0, 2, 4, 5, 6-8 and 11 by the game's own transitions; the attract
// screens in one cycle: title (2) -> logo (3) -> text (12) -> mode 1 switch
// (14) -> ranking (1) -> clear (13) -> demo (5) -> title. The wait screen
// takes the two modes nothing writes.
const ModeHandler kModeTable[15] = {
    {0, 0x003F2C},  {1, 0x004090},  {2, 0x003FB2},  {3, 0x005298},  {4, 0x0040FC},
    {5, 0x0042A2},  {6, 0x004BB8},  {7, 0x004BB8},  {8, 0x004BB8},  {9, 0x004BE6},
    {10, 0x004BE6}, {11, 0x004D92}, {12, 0x005062}, {13, 0x0040E6}, {14, 0x00531A},
};

// The default ranking's scores: the fifth low enough for any scoring game
// to beat, the others those of the ranking tables.
constexpr uint32_t kRankingScores[5] = {0x00050000, 0x00040000, 0x00030000, 0x00020000, 0x00000010};

std::vector<uint8_t> program_image() {
    Image im;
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
    fixture::write_player_program_tables(im.bytes().data());
    fixture::write_select_drawing_rom_tables(im.bytes().data());
    fixture::write_ending_rom_tables(im.bytes().data());
    fixture::write_ranking_rom_tables(im.bytes().data(), kRankingScores);
    fixture::write_set_piece_rom_tables(im.bytes().data());
    fixture::write_select_rom_tables(im.bytes().data());
    fixture::write_play_rom_tables(im.bytes().data());
    service(im);
    tile_streams(im);
    checkpoints(im);
    event_scripts(im);
    stage_tables(im);
    check_words(im);
    return im.bytes();
}

std::vector<uint8_t> eeprom_image() {
    std::vector<uint8_t> e(128, 0);
    const uint16_t block[6] = {kSettingsWord, 0, 0, 0, 0, 0};
    uint16_t sum = 0;
    for (uint16_t w : block) sum = static_cast<uint16_t>(sum + w);
    auto put = [&](int word, uint16_t v) {
        e[2 * word] = static_cast<uint8_t>(v >> 8);
        e[2 * word + 1] = static_cast<uint8_t>(v);
    };
    put(0, 12);
    put(1, sum);
    for (int i = 0; i < 6; ++i) put(4 + i, block[i]);
    return e;
}

Options boot_options() {
    static const std::vector<uint8_t> program = program_image();
    static const std::vector<uint8_t> eeprom = eeprom_image();
    Options o;
    o.program = &program;
    o.eeprom = &eeprom;
    return o;
}

Machine* machine_with_images() {
    static const std::vector<uint8_t> image = program_image();
    static const std::vector<uint8_t> eeprom = eeprom_image();
    Machine* m = machine_create();
    if (m == nullptr) return nullptr;
    m->rom = static_cast<uint8_t*>(std::calloc(1, kRomSize));
    if (m->rom == nullptr) {
        machine_destroy(m);
        return nullptr;
    }
    std::memcpy(m->rom, image.data(), image.size());
    std::memcpy(m->eeprom_data, eeprom.data(), kEepromBytes);
    return m;
}

}  // namespace synthetic
