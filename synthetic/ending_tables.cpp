#include "synthetic/ending_tables.h"
#include <string>

#include "game/screens/ending_records.h"
#include "synthetic/graphics.h"

namespace synthetic {
namespace {

constexpr uint32_t kIntroTextArea = 0x0E4000;  // the introduction's lines

}  // namespace

void write_ending(Image& im) {
    // Stage introduction: its title (the stage number's digit follows it
    // in column 14), two lines by the stage id (the map) and five by the
    // stage number, typed out letter by letter from column 2.
    im.text(kIntroTitle, "NEXT: STAGE");
    uint32_t free = kIntroTextArea;
    for (uint32_t id = 0; id < 6; ++id) {
        const std::string map = "MAP " + std::to_string(id + 1) + " OF 6";
        im.lng(kIntroIdTexts + 8 * id, free);
        free = im.text(free, map.c_str());
        im.lng(kIntroIdTexts + 8 * id + 4, free);
        free = im.text(free, "A BIG ENEMY WAITS AT ITS END");
    }
    static const char* const briefing[5] = {"FLY WITH THE STICK,", "BUTTON 1 FIRES THE GUN,", "BUTTON 2 THE BOMB.",
                                            "TAKE THE ITEMS THAT", "RAISE THE WEAPONS."};
    // The stage number it reads is the number of stages cleared.
    static const char* const ordinal[6] = {"SECOND", "THIRD", "FOURTH", "FIFTH", "LAST", "LAST"};
    for (uint32_t number = 0; number < 6; ++number) {
        for (uint32_t k = 0; k < 5; ++k) {
            const std::string line = k == 0 ? std::string("THE ") + ordinal[number] + " OF SIX STAGES:" : briefing[k];
            im.lng(kIntroNumberTexts + 20 * number + 4 * k, free);
            free = im.text(free, line.c_str());
        }
    }

    // Ending: delays before the layer-2 phase by variant, the variants'
    // object arguments (type 0), the picture codes of both layers.
    im.words(game::rom_ending_variant_delays, {0x0040, 0x0050, 0x0060, 0x0070});
    for (uint32_t v = 0; v < 4; ++v) im.lng(game::rom_ending_variant_objects + 4 * v, 0);
    im.words(game::rom_ending_picture_codes_1, {0x0100, 0x0110, 0x0120, 0x0130, 0x0140, 0x0150, 0x0160});
    im.words(game::rom_ending_picture_codes_2, {0x0200, 0x0210, 0x0220, 0x0230, 0x0240, 0x0250, 0x0260});
    // Particle sprite codes (six groups and the word read after them) and speeds.
    im.words(game::rom_ending_particle_codes, {kStarCodes, kStarCodes + 1, kStarCodes + 2, kStarCodes + 3,
                                               kStarCodes + 4, kStarCodes + 5, kStarCodes + 5});
    im.words(game::rom_ending_particle_speeds, {0x0080, 0x0070, 0x0060, 0x0050, 0x0040, 0x0030});
    // Text pages: a header and three lines (one narrow), then a header and
    // one line, then the end mark; the lines are drawn ahead as sprites.
    uint32_t at = game::rom_ending_text_script;
    im.word(at, 2);
    for (uint32_t k = 0; k < 4; ++k) im.word(at += 2, static_cast<uint16_t>(kEndingLines[k].code));
    im.word(at += 2, 0);
    for (uint32_t k = 4; k < 6; ++k) im.word(at += 2, static_cast<uint16_t>(kEndingLines[k].code));
    im.word(at += 2, 0x00FF);
    im.text(game::rom_ending_final_line_1, "THE END");
    im.text(game::rom_ending_final_line_2, "THANK YOU");
}

}  // namespace synthetic
