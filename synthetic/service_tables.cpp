#include "synthetic/service_tables.h"

#include <cstdio>

#include "game/service/service_records.h"
#include "synthetic/boot_tables.h"

namespace synthetic {
namespace {

constexpr uint32_t kServiceTexts = 0x0E6000;  // where the texts lie

}  // namespace

void write_service(Image& im) {
    uint32_t text = kServiceTexts;
    auto texts = [&](uint32_t first, uint32_t last) {
        for (uint32_t i = first; i <= last; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "SERVICE %02X", i);
            write_message(im, text, i, static_cast<uint16_t>(0x4400 - 0x0200 * (i % 32)), 0x0600, name);
        }
    };
    texts(0x1A, 0x5E);
    texts(0x8B, 0x90);
    texts(0xA1, 0xA9);
    im.bra_w(game::rom_test_menu_branches, 0x047A36);
    im.bra_w(0x047874, 0x047CF0);
    im.bra_w(0x047878, 0x047EEC);
    const uint16_t item_bits[10] = {0, 1, 2, 3, 4, 6, 8, 10, 12, 15};
    for (uint32_t i = 0; i < 10; ++i) {
        im.word(game::rom_settings_item_bits + 2 * i, item_bits[i]);
        im.word(game::rom_settings_cursor_pos + 2 * i, static_cast<uint16_t>(0x4000 - 0x0400 * i));
    }
    for (uint32_t e = 0; e < 19; ++e) {
        const uint32_t group = e < 5 ? 0 : e < 12 ? 1 : 2;
        const uint32_t bit = e < 5 ? e : e < 12 ? e - 5 : e - 12;
        im.word(game::rom_input_test_table + 6 * e, static_cast<uint16_t>(0x1000 + 0x0800 * group));
        im.word(game::rom_input_test_table + 6 * e + 2, static_cast<uint16_t>(0x3800 - 0x0200 * bit));
        im.word(game::rom_input_test_table + 6 * e + 4, static_cast<uint16_t>(bit));
    }
    for (uint32_t i = 0; i < 88; ++i) im.lng(game::rom_sound_test_codes + 4 * i, 0x01004000u | i);
    im.lng(game::rom_memory_regions, 0x00000000);
    for (uint32_t k = 0; k < 10; ++k) im.byte(0x046B7C + k, static_cast<uint8_t>("MEMORY    "[k]));
    for (uint32_t d = 0; d < 16; ++d)
        im.word(game::rom_hex_digit_codes + 2 * d, static_cast<uint16_t>(d < 10 ? 0x28 + d : 0x2F + d));
}

}  // namespace synthetic
