#include "synthetic/ranking_tables.h"
#include "game/screens/score_records.h"
#include "synthetic/graphics.h"

namespace synthetic {
namespace {

// A fade descriptor of one range of 16 colours taken from the colour area.
void fade(Image& im, uint32_t at, uint16_t palette_offset, uint32_t colours) {
    im.word(at, 1);
    im.word(at + 2, palette_offset);
    im.word(at + 4, 0);
    im.word(at + 6, 15);
    im.word(at + 8, 0);
    im.lng(at + 10, colours);
    im.word(at + 14, 15);
}

}  // namespace

void write_ranking(Image& im, const uint32_t (&scores)[5]) {
    // Extend scores by the settings' choice: the first, and the steps, the
    // last one repeating; the third choice grants one extend only.
    const uint32_t first[4] = {0x00050000, 0x00100000, 0x00030000, 0x00200000};
    const uint32_t steps[4] = {0x00100000, 0x00200000, 0x0000FFFF, 0x80300000};
    for (uint32_t i = 0; i < 4; ++i) {
        im.lng(game::rom_extend_first + 4 * i, first[i]);
        im.lng(game::rom_extend_step + 4 * i, steps[i]);
    }
    // The default ranking: scores, three-letter names (letters of the
    // second font, which the ranking draws), ships (the last two rows player
    // 2's), stage codes.
    static const char names[5][4] = {"SYN", "SET", "TRY", "ONE", "NOW"};
    for (uint32_t r = 0; r < 5; ++r) {
        im.lng(game::rom_default_ranking + 4 * r, scores[r]);
        for (uint32_t k = 0; k < 3; ++k)
            im.word(game::rom_default_names + 6 * r + 2 * k,
                    static_cast<uint16_t>(static_cast<uint8_t>(names[r][k]) + kFont2CodeOffset));
        im.word(game::rom_default_ships + 2 * r, static_cast<uint16_t>(r));
        im.word(game::rom_default_stages + 2 * r, static_cast<uint16_t>(0xAE0A - 2 * r));
        // Rank labels, fifth place first.
        im.word(game::rom_rank_label_tiles + 2 * r, static_cast<uint16_t>(kRankLabelTiles + 3 * (4 - r)));
    }
    // The letter grid: a tile per cell and the name code it stores, the
    // letters A-Z and the full stop in the second font; the last cell is
    // the end mark.
    for (uint32_t c = 0; c < 28; ++c) {
        const uint32_t ch = c < 26 ? 'A' + c : '.';
        im.word(game::rom_name_grid_tiles + 2 * c, static_cast<uint16_t>(kNameLetterTiles + c));
        im.word(game::rom_name_grid_codes + 2 * c, c == 27 ? 0 : static_cast<uint16_t>(ch + kFont2CodeOffset));
    }
    fade(im, game::rom_name_entry_fade_in, 0x0400, 0x0E8180);
    fade(im, game::rom_name_entry_fade_out, 0x0400, 0x0E81A0);
    // Ship sprites by ship value: player 1's three, then player 2's.
    for (uint32_t s = 0; s < 6; ++s) {
        im.word(game::rom_ranking_ship_sprites + 4 * s, s < 3 ? 0x0130 : 0x0230);
        im.word(0x050756 + 4 * s, static_cast<uint16_t>(0x0E00 + 4 * (s % 3)));
    }
}

}  // namespace synthetic
