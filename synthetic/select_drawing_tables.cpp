#include "synthetic/select_drawing_tables.h"
#include "game/screens/select_drawing_records.h"
#include "game/screens/select_records.h"
#include "synthetic/graphics.h"

namespace synthetic {
void write_select_drawing(Image& im) {
    using namespace select_art;
    // The choices stand in three columns across the screen, the ships in a
    // row near the top (32 pixels wide, centred at 40, 120 and 200 on axis
    // B), the cursor under the one chosen.
    constexpr uint16_t kColumn[3] = {0x0600, 0x1A00, 0x2E00};  // a ship's axis B
    constexpr uint16_t kRow = 0x2C00;                          // the ships' axis A
    // Countdown digits by timer / 80, eight frame codes apart.
    for (uint32_t d = 0; d < 10; ++d) im.word(game::rom_timer_digits + 2 * d, static_cast<uint16_t>(digit(d)));
    for (uint32_t c = 0; c < 3; ++c) {
        const uint32_t w = 2 * c;
        im.word(game::rom_label_codes + w, static_cast<uint16_t>(name(c)));       // the chosen ship's name
        im.word(game::rom_window_codes_a + w, static_cast<uint16_t>(window(c)));  // and its window
        im.word(game::rom_window_codes_b + w, static_cast<uint16_t>(window(c)));
        im.word(game::rom_panel_first_y + w, static_cast<uint16_t>(kColumn[c] - 0x0400));  // the cursor
        im.word(game::rom_panel_first_code + w, static_cast<uint16_t>(cursor(c)));
        im.word(game::rom_squash_y + w, kColumn[c]);  // the glow round the chosen ship and the lit ship
        im.word(game::rom_squash_code + w, static_cast<uint16_t>(glow));
        im.word(game::rom_squash_small_x + w, kRow);
        im.word(game::rom_squash_small_code + w, static_cast<uint16_t>(ship_lit(c)));
        im.word(game::rom_panel_last_y_p1 + w, kColumn[c]);  // the players' tags
        im.word(game::rom_panel_last_y_p2 + w, kColumn[c]);
        im.word(game::rom_unchosen_x + w, kRow);  // the ships no cursor is on, dim
        im.word(game::rom_unchosen_y + w, kColumn[c]);
        im.word(game::rom_unchosen_code + w, static_cast<uint16_t>(ship_dim(c)));
    }
    for (uint32_t k = 0; k < 4; ++k)
        im.byte(game::rom_label_offsets + 2 * k, static_cast<uint8_t>(4 * k));  // label frames
    for (uint32_t c = 0; c < 3; ++c) {                                          // layer-2 blocks, player 1 and player 2
        im.lng(game::rom_choice_tiles_p1 + 4 * c, 0x5A000000 | choice_tiles(0, c));
        im.lng(game::rom_choice_tiles_p2 + 4 * c, 0x5A000000 | choice_tiles(1, c));
    }
    im.longs(game::rom_choice_art_p1_a, {0x9D002300, 0x9D002331, 0x9D002362});  // layer-1 blocks, player 1 A
    im.longs(game::rom_choice_art_p1_b, {0x9D002393, 0x9D0023C4, 0x9D0023F5});  // player 1 B
    im.longs(game::rom_choice_art_p2_a, {0x9D002426, 0x9D002457, 0x9D002488});  // player 2 A
    im.longs(game::rom_choice_art_p2_b, {0x9D0024B9, 0x9D0024EA, 0x9D00251B});  // player 2 B
    im.words(game::rom_select_anim_frames, {0, 1, 2, 3, 3, 2, 1, 0});           // animation frames
}

}  // namespace synthetic
