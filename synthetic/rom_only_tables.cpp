#include "synthetic/rom_only_tables.h"

namespace synthetic {

void write_rom_only_types(Image& im) {
    constexpr uint32_t count_word = 0x02CC74;  // the init follows at 0x02CC76
    im.lng(0x00BF24 + 8 * kRomOnlyType, count_word);
    im.lng(0x00BF24 + 8 * kRomOnlyType + 4, kRomOnlyFrame);
    im.word(count_word, 0x0001);  // two part records
    for (uint32_t i = 0; i < 12; ++i) im.word(0x02CCB8 + 2 * i, static_cast<uint16_t>(0x0100 * i));
    // Two long-form part templates: in use and shootable, one 16 x 16 sprite.
    for (uint32_t p = 0; p < 2; ++p) {
        const uint32_t at = 0x02CCD0 + 28 * p;
        im.words(at, {0xA000, 0, 0, 0x2000, 0x8101, 0x0101, 0x0100, 0x0100, 0x0100, 0x0100, 10, 0, 0, 0});
    }
}

}  // namespace synthetic
