#include "synthetic/select_drawing_tables.h"
#include "game/screens/select_drawing_records.h"
#include "game/screens/select_records.h"

namespace synthetic {
void write_select_drawing(Image& im) {
    // Countdown digits by timer / 80, eight frame codes apart.
    im.words(game::rom_timer_digits, {0x0890, 0x0898, 0x08A0, 0x08A8, 0x08B0, 0x08B8, 0x08C0, 0x08C8, 0x08D0, 0x08D8});
    im.words(game::rom_label_codes, {0x0A10, 0x0A18, 0x0A20});     // choice labels
    im.words(game::rom_window_codes_a, {0x0A80, 0x0AA0, 0x0AC0});  // window bases, variant A
    im.words(game::rom_window_codes_b, {0x0AE0, 0x0B20, 0x0B60});  // variant B
    for (uint32_t k = 0; k < 4; ++k)
        im.byte(game::rom_label_offsets + 2 * k, static_cast<uint8_t>(4 * k));  // label frames
    im.longs(game::rom_choice_tiles_p1, {0x5A001940, 0x5A001990, 0x5A0019E0});  // layer-2 blocks, player 1
    im.longs(game::rom_choice_tiles_p2, {0x5A001A30, 0x5A001A80, 0x5A001AD0});  // player 2
    im.longs(game::rom_choice_art_p1_a, {0x9D002300, 0x9D002331, 0x9D002362});  // layer-1 blocks, player 1 A
    im.longs(game::rom_choice_art_p1_b, {0x9D002393, 0x9D0023C4, 0x9D0023F5});  // player 1 B
    im.longs(game::rom_choice_art_p2_a, {0x9D002426, 0x9D002457, 0x9D002488});  // player 2 A
    im.longs(game::rom_choice_art_p2_b, {0x9D0024B9, 0x9D0024EA, 0x9D00251B});  // player 2 B
    im.words(game::rom_select_anim_frames, {0, 1, 2, 3, 3, 2, 1, 0});           // animation frames
    im.words(game::rom_panel_first_y, {0x0600, 0x1600, 0x2600});                // panel: first sprite axis B
    im.words(game::rom_panel_first_code, {0x0B80, 0x0BC0, 0x0C00});             // and its code
    im.words(game::rom_squash_y, {0x0500, 0x1500, 0x2500});                     // squashed sprites: axis B
    im.words(game::rom_squash_code, {0x0E00, 0x0E10, 0x0E20});                  // the 7x2 sprite's code
    im.words(game::rom_squash_small_x, {0x1C00, 0x1C40, 0x1C80});               // the 4x2 sprite: axis A
    im.words(game::rom_squash_small_code, {0x0E30, 0x0E38, 0x0E40});            // its code
    im.words(game::rom_panel_last_y_p1, {0x0300, 0x1300, 0x2300});              // last sprite axis B, player 1
    im.words(game::rom_panel_last_y_p2, {0x0700, 0x1700, 0x2700});              // player 2
    im.words(game::rom_unchosen_x, {0x2C00, 0x2C00, 0x2C00});                   // unchosen choices: axis A
    im.words(game::rom_unchosen_y, {0x0800, 0x1800, 0x2800});                   // axis B
    im.words(game::rom_unchosen_code, {0x0E50, 0x0E58, 0x0E60});                // code
}

}  // namespace synthetic
