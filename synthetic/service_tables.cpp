#include "synthetic/service_tables.h"

#include "game/service/service_records.h"
#include "synthetic/boot_tables.h"

namespace synthetic {
namespace {

constexpr uint32_t kServiceTexts = 0x0E6000;  // where the texts lie

// The settings screen: ten items 16 pixels apart from the top, the cursor
// in columns 2-3, an item's name from column 4 and its value from column 14.
// The one-bit items print one message with both.
constexpr uint16_t item_row(uint32_t item) { return static_cast<uint16_t>(0x4000 - 0x0400 * item); }
constexpr int kNameColumn = 4, kValueColumn = 14;

// The input test's marks (N for a pressed input, FF for a released one)
// follow an O that the labels print: player 1's in columns 10-11, player
// 2's in 14-15, the service input's in 24-25 of the title row.
constexpr uint16_t input_row(uint32_t row) { return static_cast<uint16_t>(0x3C00 - 0x0300 * row); }
constexpr uint16_t kInputTitleRow = 0x4400;
constexpr int kMarkColumns[2] = {10, 14};
constexpr int kServiceMarkColumn = 24;

void menu_texts(Image& im, uint32_t& text) {
    // The three items beside the cursor, below the colour chart; the sound
    // test shows its item's text as its own title.
    write_lines(im, text,
                {
                    {0x16, 0x0800, 10, "SETTINGS"},
                    {0x17, 0x0600, 10, "INPUT TEST"},
                    {0x18, 0x0400, 10, "SOUND TEST"},
                });
}

void settings_texts(Image& im, uint32_t& text) {
    write_lines(im, text,
                {
                    {0x29, 0x4600, 2, "SETTINGS   SAVED ON LEAVING"},
                    {0x2A, item_row(0), kNameColumn, "COIN MODE BY RATIO"},
                    {0x2B, item_row(0), kNameColumn, "COIN MODE DIRECT"},
                    {0x2C, item_row(1), kNameColumn, "SCREEN    FLIPPED"},
                    {0x2D, item_row(1), kNameColumn, "SCREEN    NORMAL"},
                    {0x2E, item_row(2), kNameColumn, "FAST SHOT OFF"},
                    {0x2F, item_row(2), kNameColumn, "FAST SHOT ON"},
                    {0x30, item_row(3), kNameColumn, "UNUSED    OFF"},
                    {0x31, item_row(3), kNameColumn, "UNUSED    ON"},
                    {0x32, item_row(4), kNameColumn, "COIN A"},
                    {0x3C, item_row(5), kNameColumn, "COIN B"},
                    {0x46, item_row(6), kNameColumn, "LEVEL"},
                    {0x4C, item_row(7), kNameColumn, "TITLE"},
                    {0x52, item_row(8), kNameColumn, "SHIPS"},
                    {0x58, item_row(9), kNameColumn, "UNUSED    OFF"},
                    {0x59, item_row(9), kNameColumn, "UNUSED    ON"},
                    {0x5A, 0x1600, 2, "UP, DOWN: CHOOSE AN ITEM"},
                    {0x5B, 0x1300, 2, "BUTTON 1: CHANGE IT"},
                    {0x5C, 0x1000, 2, "BUTTON 2: ALL TO 0"},
                });
    // The values of the two-bit items: both coin sets, the level, the
    // title note and the ships (the lives table's order).
    static const char* const ratios[4] = {"1 COIN 1 CREDIT", "1 COIN 2 CREDITS", "2 COINS 1 CREDIT",
                                          "3 COINS 1 CREDIT"};
    static const char* const numbers[4] = {"1", "2", "3", "4"};
    static const char* const ships[4] = {"3", "2", "4", "5"};
    for (uint32_t k = 0; k < 4; ++k) {
        write_lines(im, text,
                    {
                        {0x34 + k, item_row(4), kValueColumn, ratios[k]},
                        {0x38 + k, item_row(4), kValueColumn, ratios[k]},
                        {0x3E + k, item_row(5), kValueColumn, ratios[k]},
                        {0x42 + k, item_row(5), kValueColumn, ratios[k]},
                        {0x48 + k, item_row(6), kValueColumn, numbers[k]},
                        {0x4E + k, item_row(7), kValueColumn, numbers[k]},
                        {0x54 + k, item_row(8), kValueColumn, ships[k]},
                    });
    }
    // How to leave, on the settings screen and the input test.
    write_lines(im, text,
                {
                    {0x5D, 0x0A00, 2, "TO LEAVE, LET SERVICE GO,"},
                    {0x5E, 0x0700, 2, "THEN HOLD IT AGAIN"},
                });
}

void input_test_texts(Image& im, uint32_t& text) {
    write_lines(im, text,
                {
                    {0x1E, kInputTitleRow, 2, "INPUT TEST   SERVICE O"},
                    {0x26, input_row(0) + 0x0300, kMarkColumns[0], "1P  2P"},
                    {0x1F, input_row(0), 0, "UP       O   O"},
                    {0x20, input_row(1), 0, "DOWN     O   O"},
                    {0x21, input_row(2), 0, "LEFT     O   O"},
                    {0x22, input_row(3), 0, "RIGHT    O   O"},
                    {0x23, input_row(4), 0, "BUTTON 1 O   O"},
                    {0x24, input_row(5), 0, "BUTTON 2 O   O"},
                    {0x25, input_row(6), 0, "BUTTON 3 O   O"},
                    {0x27, input_row(7), 0, "START    O   O"},
                    {0x28, input_row(8), 0, "COIN     O   O"},
                });
}

void sound_test_texts(Image& im, uint32_t& text) {
    // Beside the status word and frame counter at the top, the sound number
    // and the pitch offset.
    write_lines(im, text,
                {
                    {0x1A, 0x4B00, 2, "STATUS, FRAME"},
                    {0x1B, 0x1800, 2, "SOUND NO."},
                    {0x1C, 0x1400, 2, "2P PITCH"},
                    {0x1D, 0x1C00, 2, "B1 PLAY B2 STOP B3 RESET"},
                });
}

void diagnostic_texts(Image& im, uint32_t& text) {
    // The crash screens: what happened, then the common lines.
    write_lines(im, text,
                {
                    {0xA1, 0x4800, 2, "BUS ERROR"},
                    {0xA2, 0x4800, 2, "ADDRESS ERROR"},
                    {0xA3, 0x4800, 2, "ILLEGAL INSTRUCTION"},
                    {0xA4, 0x4800, 2, "DIVISION BY ZERO"},
                    {0xA5, 0x4800, 2, "PRIVILEGE VIOLATION"},
                    {0xA6, 0x4500, 2, "THE PROGRAM STOPPED"},
                    {0xA7, 0x0C00, 2, "REGISTERS AT THE STOP"},
                    {0xA8, 0x0900, 2, "RESET THE BOARD"},
                    {0xA9, 0x0600, 2, "TO PLAY AGAIN"},
                });
    // The object tester's panel, one number under each text.
    write_lines(im, text,
                {
                    {0x8B, 0x4800, 2, "TYPE"},
                    {0x8C, 0x4800, 8, "CODE"},
                    {0x8D, 0x4800, 14, "ZOOM"},
                    {0x8E, 0x4800, 20, "SIZE"},
                    {0x8F, 0x4000, 2, "POSITION"},
                    {0x90, 0x4000, 14, "FLAGS"},
                });
}

}  // namespace

void write_service(Image& im) {
    uint32_t text = kServiceTexts;
    menu_texts(im, text);
    settings_texts(im, text);
    input_test_texts(im, text);
    sound_test_texts(im, text);
    diagnostic_texts(im, text);
    im.bra_w(game::rom_test_menu_branches, 0x047A36);
    im.bra_w(0x047874, 0x047CF0);
    im.bra_w(0x047878, 0x047EEC);
    const uint16_t item_bits[10] = {0, 1, 2, 3, 4, 6, 8, 10, 12, 15};
    for (uint32_t i = 0; i < 10; ++i) {
        im.word(game::rom_settings_item_bits + 2 * i, item_bits[i]);
        im.word(game::rom_settings_cursor_pos + 2 * i, item_row(i));
    }
    // The input test's marks: the coin byte's start, coin and service bits,
    // then both players' stick and buttons.
    struct Mark {
        uint16_t x;
        int column;
    };
    const Mark coin_marks[5] = {{input_row(7), kMarkColumns[0]},
                                {input_row(8), kMarkColumns[0]},
                                {kInputTitleRow, kServiceMarkColumn},
                                {input_row(7), kMarkColumns[1]},
                                {input_row(8), kMarkColumns[1]}};
    for (uint32_t e = 0; e < 19; ++e) {
        const uint32_t bit = e < 5 ? e : e < 12 ? e - 5 : e - 12;
        const Mark mark = e < 5 ? coin_marks[e] : Mark{input_row(bit), kMarkColumns[e < 12 ? 0 : 1]};
        im.word(game::rom_input_test_table + 6 * e, static_cast<uint16_t>(0x0200 * mark.column));
        im.word(game::rom_input_test_table + 6 * e + 2, mark.x);
        im.word(game::rom_input_test_table + 6 * e + 4, static_cast<uint16_t>(bit));
    }
    for (uint32_t i = 0; i < 88; ++i) im.lng(game::rom_sound_test_codes + 4 * i, 0x01004000u | i);
    im.lng(game::rom_memory_regions, 0x00000000);
    for (uint32_t k = 0; k < 10; ++k) im.byte(0x046B7C + k, static_cast<uint8_t>("MEMORY    "[k]));
    for (uint32_t d = 0; d < 16; ++d)
        im.word(game::rom_hex_digit_codes + 2 * d, static_cast<uint16_t>(d < 10 ? 0x28 + d : 0x2F + d));
}

}  // namespace synthetic
