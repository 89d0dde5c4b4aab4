// The messages of the synthetic set, read back from its program image as the
// text printers read them: every message a screen prints has a legible text
// that stays on the picture, and no two things printed on one screen share
// a place. A screen lists its messages with the axis-A offset its printer
// adds, and the other sprites the screen's routines put beside them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "synthetic/graphics.h"
#include "synthetic/program.h"

namespace {

constexpr uint32_t kMessageTable = 0x0648FC;
constexpr int kStep = 0x200;      // one character, 8 pixels
constexpr int kAxisA = 320 * 64;  // the picture's long axis
constexpr int kAxisB = 240 * 64;  // the axis the texts run along
constexpr int kLastIndex = 174;   // the table's room

const std::vector<uint8_t>& image() {
    static const std::vector<uint8_t> bytes = synthetic::program_image();
    return bytes;
}
uint32_t word(uint32_t at) { return static_cast<uint32_t>(image()[at] << 8 | image()[at + 1]); }
uint32_t lng(uint32_t at) { return word(at) << 16 | word(at + 2); }

struct Message {
    int x, y;
    std::string text;
};

Message message(uint32_t index) {
    const uint32_t entry = kMessageTable + 10 * index;
    Message m{static_cast<int16_t>(word(entry)), static_cast<int16_t>(word(entry + 2)), {}};
    for (uint32_t at = lng(entry + 6); at < image().size() && image()[at] != 0x5C && m.text.size() < 64; ++at)
        m.text += static_cast<char>(image()[at]);
    return m;
}

// What a screen draws: rectangles on both axes, each with what made it.
struct Box {
    int x, y, w, h;
    std::string what;
};

struct Screen {
    std::string name;
    std::vector<Box> boxes;

    void print(uint32_t index, int x_offset = 0) {
        const Message m = message(index);
        char name_of[16];
        std::snprintf(name_of, sizeof name_of, "message %02X", index);
        EXPECT_FALSE(m.text.empty()) << name << ": " << name_of << " has no text";
        for (size_t k = 0; k < m.text.size(); ++k) {
            const char c = m.text[k];
            if (c == ' ') continue;
            EXPECT_NE(synthetic::glyph_rows(static_cast<uint8_t>(c)), nullptr)
                << name << ": " << name_of << " \"" << m.text << "\" has a character without a letter";
            boxes.push_back({m.x + x_offset, m.y + kStep * static_cast<int>(k), kStep, kStep,
                             std::string(name_of) + " \"" + m.text + "\""});
        }
    }
    void sprite(int x, int y, int w, int h, const std::string& what) { boxes.push_back({x, y, w, h, what}); }

    void check() const {
        for (const Box& b : boxes) {
            EXPECT_TRUE(b.x >= 0 && b.x + b.w <= kAxisA && b.y >= 0 && b.y + b.h <= kAxisB)
                << name << ": " << b.what << " runs off the picture at " << b.x << "," << b.y;
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                const bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
                if (a.what == b.what) continue;  // the characters of one text stand side by side
                EXPECT_FALSE(overlap) << name << ": " << a.what << " and " << b.what << " overlap";
            }
        }
    }
};

TEST(SyntheticMessages, BootTitleAndCoinScreensPrintTextsApart) {
    Screen boot{"boot screen", {}};
    for (uint32_t i = 0; i < 16; ++i) boot.print(i);
    boot.check();

    // The title by the settings' note and level items, with and without the
    // fast-shot notice (which moves the others up a row), and the coin
    // prompt below them.
    for (uint32_t note = 0; note < 4; ++note) {
        for (uint32_t level = 0; level < 4; ++level) {
            for (const bool notice : {false, true}) {
                Screen title{"title, note " + std::to_string(note) + " level " + std::to_string(level) +
                                 (notice ? " with the notice" : ""),
                             {}};
                const int offset = notice ? 0 : -0x200;
                if (notice) title.print(0x87);
                const uint32_t pair = lng(0x005790 + 4 * note);
                title.print(pair & 0xFFFF, offset);
                if (pair >> 16) title.print(pair >> 16, offset);
                title.print(word(0x0057A0 + 2 * level), offset);
                title.print(0x88);
                title.check();
            }
        }
    }
    Screen jam{"coin jam", {}};
    jam.print(0x69);
    jam.check();
}

TEST(SyntheticMessages, ServiceScreensPrintTextsApartFromTheirMarksAndNumbers) {
    Screen menu{"test menu", {}};
    for (uint32_t i = 0x16; i <= 0x18; ++i) menu.print(i);
    for (int item = 0; item < 3; ++item) menu.sprite(0x800 - 0x200 * item, 0x1000, 0x400, 0x400, "the cursor");
    menu.sprite(0x0C00, 0x0C00, 0x4000, 0x2400, "the colour chart");
    menu.sprite(0, 0, kAxisA, 0x0C00, "the frame");
    menu.sprite(0, 0x3000, kAxisA, 0x0C00, "the frame");
    menu.check();

    // Every item shows one of its values: all items their first, second ...
    // value together, and the second coin set's.
    for (uint32_t choice = 0; choice < 8; ++choice) {
        Screen settings{"settings, values " + std::to_string(choice), {}};
        settings.print(0x29);
        for (uint32_t i = 0x5A; i <= 0x5E; ++i) settings.print(i);
        for (uint32_t bit = 0; bit < 4; ++bit) settings.print(0x2A + 2 * bit + (choice & 1));
        const uint32_t set = choice & 4;
        settings.print(0x32);
        settings.print(0x34 + set + (choice & 3));
        settings.print(0x3C);
        settings.print(0x3E + set + (choice & 3));
        for (uint32_t label : {0x46u, 0x4Cu, 0x52u}) {
            settings.print(label);
            settings.print(label + 2 + (choice & 3));
        }
        settings.print(0x58 + (choice & 1));
        for (uint32_t item = 0; item < 10; ++item)
            settings.sprite(static_cast<int>(word(0x047B02 + 2 * item)), 0x400, 0x400, 0x400, "the cursor");
        settings.check();
    }

    Screen inputs{"input test", {}};
    for (uint32_t i = 0x1E; i <= 0x28; ++i) inputs.print(i);
    inputs.print(0x5D);
    inputs.print(0x5E);
    for (uint32_t e = 0; e < 19; ++e) {
        const uint32_t entry = 0x047D66 + 6 * e;
        inputs.sprite(static_cast<int>(word(entry + 2)), static_cast<int>(word(entry)), kStep, 2 * kStep,
                      "mark " + std::to_string(e));
    }
    inputs.check();

    Screen sound{"sound test", {}};
    sound.print(0x18);
    for (uint32_t i = 0x1A; i <= 0x1D; ++i) sound.print(i);
    const int numbers[4][2] = {{0x4B00, 0x3200}, {0x4B00, 0x2800}, {0x1800, 0x1A00}, {0x1400, 0x1A00}};
    for (const auto& n : numbers) sound.sprite(n[0], n[1], kStep, 4 * kStep, "a number");
    sound.check();

    for (uint32_t handler = 0; handler < 5; ++handler) {
        Screen crash{"crash screen " + std::to_string(handler), {}};
        crash.print(0xA1 + handler);
        for (uint32_t i = 0xA6; i <= 0xA9; ++i) crash.print(i);
        crash.check();
    }
    Screen tester{"object tester", {}};
    for (uint32_t i = 0x8B; i <= 0x90; ++i) tester.print(i);
    tester.check();
}

// The stage introduction types its 0-terminated lines with the second font
// one character to the left of and below the positions it names; the
// stage number's digit stands on the title's row.
std::string text_at(uint32_t at) {
    std::string s;
    while (at < image().size() && image()[at] != 0 && s.size() < 64) s += static_cast<char>(image()[at++]);
    return s;
}

TEST(SyntheticMessages, StageIntroductionLinesFitTheirRowsBesideTheStageNumber) {
    for (uint32_t id = 0; id < 6; ++id) {
        for (uint32_t number = 0; number < 4; ++number) {
            Screen intro{"stage introduction, id " + std::to_string(id) + " number " + std::to_string(number), {}};
            auto line = [&](uint32_t text, int x, const std::string& what) {
                const std::string s = text_at(text);
                EXPECT_FALSE(s.empty()) << intro.name << ": " << what << " has no text";
                for (size_t k = 0; k < s.size(); ++k) {
                    if (s[k] == ' ') continue;
                    EXPECT_NE(synthetic::glyph_rows(static_cast<uint8_t>(s[k])), nullptr) << what << " \"" << s << "\"";
                    intro.sprite(x - kStep, 0x0600 - kStep + kStep * static_cast<int>(k), kStep, kStep,
                                 what + " \"" + s + "\"");
                }
            };
            line(0x04911E, 0x4200, "the title");
            for (uint32_t k = 0; k < 2; ++k)
                line(lng(0x049348 + 8 * id + 4 * k), 0x3A00 - 0x400 * static_cast<int>(k),
                     "map line " + std::to_string(k));
            for (uint32_t k = 0; k < 5; ++k)
                line(lng(0x049388 + 20 * number + 4 * k), 0x2E00 - 0x600 * static_cast<int>(k),
                     "stage line " + std::to_string(k));
            intro.sprite(0x4000, 0x1C00, kStep, kStep, "the stage number");
            intro.check();
        }
    }
}

TEST(SyntheticMessages, TextsStayInsideTheTableAndTheImage) {
    for (uint32_t index = 0; index <= kLastIndex; ++index) {
        const uint32_t at = lng(kMessageTable + 10 * index + 6);
        if (at == 0) continue;
        EXPECT_LT(at, image().size()) << "message " << index;
        EXPECT_LT(message(index).text.size(), 40u) << "message " << index << " has no end mark";
    }
}

}  // namespace
