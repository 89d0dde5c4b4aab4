#include "synthetic/program.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "game/system/system_records.h"
#include "synthetic/boot_tables.h"
#include "synthetic/ending_tables.h"
#include "synthetic/enemies/layer2_enemy_types.h"
#include "synthetic/enemies/placed_types.h"
#include "synthetic/palette_tables.h"
#include "synthetic/play_tables.h"
#include "synthetic/player_tables.h"
#include "synthetic/random_tables.h"
#include "synthetic/ranking_tables.h"
#include "synthetic/rom_only_tables.h"
#include "synthetic/samples.h"
#include "synthetic/segmented_enemy_tables.h"
#include "synthetic/select_drawing_tables.h"
#include "synthetic/select_tables.h"
#include "synthetic/service_tables.h"
#include "synthetic/set_piece_tables.h"
#include "synthetic/stage_tables.h"

namespace synthetic {
namespace {

constexpr uint32_t kBalance = 0x0EF000;  // filler that makes the byte sums come out
constexpr uint32_t kBalanceBytes = 0x800;

// The default ranking's scores: the last two low enough for both players
// of any scoring game to beat, the others those of the ranking tables.
constexpr uint32_t kRankingScores[5] = {0x00050000, 0x00040000, 0x00030000, 0x00000020, 0x00000010};

// Every writer of the image, one per table file, in the order they write.
// No two of them write the same byte (program_image checks it).
struct Writer {
    const char* name;
    void (*write)(Image&);
};
constexpr Writer kWriters[] = {
    {"boot", write_boot},
    {"palettes", write_palettes},
    {"sample table", write_sample_table},
    {"player", write_player},
    {"select drawing", write_select_drawing},
    {"ending", write_ending},
    {"ranking", [](Image& im) { write_ranking(im, kRankingScores); }},
    {"set piece", write_set_piece},
    {"select", write_select},
    {"play", write_play},
    {"random", write_random},
    {"service", write_service},
    {"stages", write_stages},
    {"segmented enemy", write_segmented_enemy},
    {"rom-only types", write_rom_only_types},
    {"first-range types", write_first_range_types},
    {"second-range types", write_second_range_types},
    {"third-range types", write_third_range_types},
    {"large enemy on tile layer 2", write_layer2_enemy_types},
    {"fourth-range types", write_fourth_range_types},
};

// Both byte sums, over the whole image including the check words, come out
// as the check words: the words are 0 and a filler area balances the sums.
void check_words(Image& im) {
    im.word(game::rom_checksum_even, 0);
    im.word(game::rom_checksum_odd, 0);
    uint32_t even = 0, odd = 0;
    const uint8_t* b = im.data();
    for (size_t k = 0; k < im.size(); k += 2) {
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

std::vector<uint8_t> program_image() {
    std::vector<uint8_t> bytes(kProgramSize, 0);
    Image im(bytes);
    for (const Writer& w : kWriters) {
        im.begin(w.name);
        w.write(im);
    }
    const std::vector<std::string> overlaps = im.overlaps();
    if (!overlaps.empty()) {
        std::string what = "synthetic program image: two writers wrote the same bytes:";
        for (const std::string& line : overlaps) what += "\n  " + line;
        throw std::logic_error(what);
    }
    im.begin("check words");
    check_words(im);
    return bytes;
}

std::vector<uint8_t> eeprom_image(uint16_t settings) {
    std::vector<uint8_t> e(128, 0);
    const uint16_t block[6] = {settings, 0, 0, 0, 0, 0};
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
    static const std::vector<uint8_t> eeprom = eeprom_image(kUprightSettingsWord);
    Options o;
    o.program = &program;
    o.eeprom = &eeprom;
    o.contents = Contents::legible;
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
