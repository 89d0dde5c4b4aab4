#include "synthetic/ending_tables.h"
#include "game/screens/ending_records.h"

namespace synthetic {
void write_ending(Image& im) {
    // Stage introduction: the title, two lines per stage id, five per stage
    // number, all between the title and the pointer tables.
    uint32_t free = im.text(kIntroTitle, "STAGE");
    for (uint32_t id = 0; id < 6; ++id) {
        for (uint32_t k = 0; k < 2; ++k) {
            const char line[] = {'A', static_cast<char>('0' + id), static_cast<char>('0' + k), 0};
            im.lng(kIntroIdTexts + 8 * id + 4 * k, free);
            free = im.text(free, line);
        }
    }
    for (uint32_t number = 0; number < 6; ++number) {
        for (uint32_t k = 0; k < 5; ++k) {
            const char line[] = {'N', static_cast<char>('0' + number), static_cast<char>('0' + k), 0};
            im.lng(kIntroNumberTexts + 20 * number + 4 * k, free);
            free = im.text(free, line);
        }
    }

    // Ending: delays before the layer-2 phase by variant, the variants'
    // object arguments (type 0), the picture codes of both layers.
    im.words(game::rom_ending_variant_delays, {0x0040, 0x0050, 0x0060, 0x0070});
    for (uint32_t v = 0; v < 4; ++v) im.lng(game::rom_ending_variant_objects + 4 * v, 0);
    im.words(game::rom_ending_picture_codes_1, {0x0100, 0x0110, 0x0120, 0x0130, 0x0140, 0x0150, 0x0160});
    im.words(game::rom_ending_picture_codes_2, {0x0200, 0x0210, 0x0220, 0x0230, 0x0240, 0x0250, 0x0260});
    // Particle sprite codes (six groups and the word read after them) and speeds.
    im.words(game::rom_ending_particle_codes, {0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016});
    im.words(game::rom_ending_particle_speeds, {0x0080, 0x0070, 0x0060, 0x0050, 0x0040, 0x0030});
    // Text pages: three lines (one narrow), then one line, then the end mark.
    im.words(game::rom_ending_text_script, {2, 0x0300, 0x0310, 0xDB2C, 0x0320, 0, 0x0330, 0x0340, 0x00FF});
    im.text(game::rom_ending_final_line_1, "THE END");
    im.text(game::rom_ending_final_line_2, "THANK YOU");
}

}  // namespace synthetic
