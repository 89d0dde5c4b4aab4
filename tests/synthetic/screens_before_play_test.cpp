// What the synthetic set shows from reset to the first stage, played as a
// user plays it (a coin at frame end 100, the start at 300, the select
// screen left to time out; again with the middle ship chosen, and as two
// players, so that the demonstration shows every ship): no sprite on any
// of those screens is a placeholder or carries a code in hex digits, and
// the select screen's countdown only ever counts down, fading from each
// number to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/dispatch_table.h"
#include "game/library/records.h"
#include "headless/frame.h"
#include "runtime/dispatch.h"
#include "runtime/game_ram.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/run_loop.h"
#include "runtime/video.h"
#include "synthetic/graphics.h"
#include "synthetic/palette_tables.h"
#include "synthetic/program.h"

namespace {

// Frame ends of each player's coin and start, and of player 1's push of
// the stick to the right on the select screen (0: none); the ships the
// demonstration then shows (bit n: ship n).
struct Inputs {
    const char* name;
    uint64_t coin, start, coin2, start2, right;
    unsigned ships;
};
constexpr Inputs kOnePlayer{"one player", 100, 300, 0, 0, 0, 1};
constexpr Inputs kOtherShips[] = {{"the middle ship", 100, 300, 0, 0, 500, 2},
                                  {"two players", 100, 400, 120, 460, 0, 5}};
constexpr uint16_t kRight = 0x0008;
constexpr uint64_t kFrameLimit = 6000;  // ends the run should the stage never start

// A sprite on screen at a frame end: its code, size word and colour bank.
struct Shown {
    uint32_t code;
    uint16_t size;
    uint8_t bank;
    int x, y;
};

uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
int signed10(int v) {
    v &= 0x3FF;
    return (v & 0x200) != 0 ? v - 1024 : v;
}

// The sprites of the bank the board shows, as the renderer places them.
std::vector<Shown> shown_sprites(const Machine* m) {
    std::vector<Shown> out;
    const uint8_t* bank = m->sprite_ram + (m->video_regs[4] & 3) * 0x4000;
    const bool fixed = (m->video_regs[5] & 0x3000) != 0;
    for (int i = 0; i < 1024; ++i) {
        const uint8_t* e = bank + 16 * i;
        const uint16_t size = be16(e + 12);
        const int w = 16 * ((size >> 8) & 0x1F), h = 16 * (size & 0x1F);
        if (w == 0 || h == 0) continue;
        const int sw = (be16(e + 8) * w) >> 8, sh = (be16(e + 10) * h) >> 8;
        const int x = signed10(fixed ? (be16(e) * 4) >> 8 : be16(e)),
                  y = signed10(fixed ? (be16(e + 2) * 4) >> 8 : be16(e + 2));
        if (x + sw <= 0 || x >= kScreenWidth || y + sh <= 0 || y >= kScreenHeight) continue;
        // The set's 16 M pixels hold 64 K codes: the code's upper bits wrap.
        const uint16_t w2 = be16(e + 4);
        out.push_back({(be16(e + 6) + ((w2 & 3u) << 16)) & 0xFFFF, size, static_cast<uint8_t>((w2 >> 8) & 0x3F), x, y});
    }
    return out;
}

// A run: every frame end's sprites, from reset until the first stage
// starts (its task live) behind the shutter plates that closed over the
// select screen's demonstration.
struct PlayedRun {
    Inputs inputs;
    std::vector<std::vector<Shown>> frames;  // [frame end - 1]
};
PlayedRun* run = nullptr;

bool stage_live(const Machine* m) {
    return (work_ram_word(m, game::task::record(1)) & 0x8000) != 0 &&
           (work_ram_byte(m, game::ram_game_flags_low) & 0x80) == 0;
}

PlayedRun play(const Inputs& inputs) {
    PlayedRun r{inputs, {}};
    game_install_dispatch_table();
    dispatch_clear_stand_ins();
    Machine* m = synthetic::machine_with_images();
    if (m == nullptr) return r;
    run = &r;
    m->frame_callback = [](Machine* mm, void*) {
        const uint64_t n = mm->frame_counter;
        const Inputs& in = run->inputs;
        const bool right = in.right != 0 && n >= in.right && n < in.right + 6;
        machine_set_inputs(mm,
                           static_cast<uint16_t>(headless_scripted_input(n, in.coin, in.start) | (right ? kRight : 0)),
                           headless_scripted_input(n, in.coin2, in.start2));
        if (n > in.start && stage_live(mm)) {
            mm->frame_limit = n;
            return;
        }
        run->frames.push_back(shown_sprites(mm));
    };
    std::jmp_buf jump;
    m->jump_buffer = &jump;
    m->frame_limit = kFrameLimit;
    m68k_reset();
    if (setjmp(jump) == 0) run_dispatch_loop(nullptr, nullptr);
    m->jump_buffer = nullptr;
    run = nullptr;
    machine_destroy(m);
    return r;
}

const PlayedRun& one_player_run() {
    static const PlayedRun r = play(kOnePlayer);
    return r;
}

const std::vector<uint8_t>& sprite_pixels() {
    static const std::vector<uint8_t> pixels = synthetic::legible_sprite_pixels();
    return pixels;
}

// A frame's pixel at (sx, sy) of the upright screen, as the set draws it:
// screen right is the board's +y, screen up its +x.
uint8_t frame_pixel(uint32_t code, uint16_t size, int sx, int sy) {
    const int bw = 16 * ((size >> 8) & 0x1F);
    return sprite_pixels()[(size_t{code} * 256 + static_cast<size_t>(sx * bw + (bw - 1 - sy))) & 0xFFFFFF];
}

// 3x5 hex digits (bit 2 the leftmost column), as a placeholder's label
// draws them.
constexpr uint8_t kHex[16][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
    {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
};

// Whether the frame shows four hex digits in label pixels anywhere, the
// way a code is written on a placeholder (or was on the ships' frames).
bool shows_hex_label(uint32_t code, uint16_t size) {
    const int sw = 16 * (size & 0x1F), sh = 16 * ((size >> 8) & 0x1F);
    auto label = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < sw && y < sh && (frame_pixel(code, size, x, y) & 15) == synthetic::pixel::label;
    };
    auto digit_at = [&](int x, int y) {
        for (const auto& rows : kHex) {
            bool same = true;
            for (int r = 0; r < 5 && same; ++r)
                for (int c = 0; c < 3 && same; ++c) same = label(x + c, y + r) == ((rows[r] & (4 >> c)) != 0);
            if (same) return true;
        }
        return false;
    };
    for (int y = 0; y + 5 <= sh; ++y)
        for (int x = 0; x + 15 <= sw; ++x)
            if (digit_at(x, y) && digit_at(x + 4, y) && digit_at(x + 8, y) && digit_at(x + 12, y)) return true;
    return false;
}

bool is_placeholder(uint32_t code) {
    const std::vector<uint8_t> placeholder = synthetic::placeholder_pixels(code);
    return std::equal(placeholder.begin(), placeholder.end(), sprite_pixels().begin() + size_t{code} * 256);
}

// Every frame (code and size) the run showed, judged once: none is a
// placeholder, in whole or in part, and none shows a code in hex digits;
// a fault names the frame end it first showed at.
void expect_no_placeholder(const PlayedRun& r) {
    std::map<std::pair<uint32_t, uint16_t>, uint64_t> first_seen;
    for (size_t f = 0; f < r.frames.size(); ++f)
        for (const Shown& s : r.frames[f]) first_seen.emplace(std::make_pair(s.code, s.size), f + 1);
    // The run went through the select screen's countdown, its
    // demonstration's captions and the zoom panel's shutter plates.
    auto seen = [&](uint32_t code) {
        return std::any_of(first_seen.begin(), first_seen.end(), [&](const auto& e) { return e.first.first == code; });
    };
    EXPECT_TRUE(seen(synthetic::select_art::digit(9)));
    EXPECT_TRUE(seen(synthetic::select_art::digit(0)));
    EXPECT_TRUE(seen(synthetic::select_art::caption(2)));
    EXPECT_TRUE(seen(0xAF1E));
    // The ships flown in the demonstration: their roll frames.
    for (uint32_t ship = 0; ship < 3; ++ship) {
        const uint32_t neutral = 0x6800 + 0x400 * ship;
        const bool flown = std::any_of(first_seen.begin(), first_seen.end(), [&](const auto& e) {
            return e.first.first + 0x120 >= neutral && e.first.first <= neutral + 0x120;
        });
        EXPECT_EQ(flown, ((r.inputs.ships >> ship) & 1) != 0) << "ship " << ship;
    }
    std::string faults;
    for (const auto& [frame, at] : first_seen) {
        const auto [code, size] = frame;
        const int codes = ((size >> 8) & 0x1F) * (size & 0x1F);
        bool placeholder = false;
        for (int k = 0; k < codes && !placeholder; ++k)
            placeholder = is_placeholder((code + static_cast<uint32_t>(k)) & 0xFFFF);
        const bool label = !placeholder && shows_hex_label(code, size);
        if (placeholder || label) {
            char line[96];
            std::snprintf(line, sizeof line, "\n  code %04X size %04X from frame end %llu: %s", code, size,
                          static_cast<unsigned long long>(at), placeholder ? "placeholder" : "hex label");
            faults += line;
        }
    }
    EXPECT_EQ(faults, "");
}

TEST(ScreensBeforePlay, NoSpriteFromResetToTheFirstStageIsAPlaceholderOrShowsItsCode) {
    const PlayedRun others[2] = {play(kOtherShips[0]), play(kOtherShips[1])};
    for (const PlayedRun* r : {&one_player_run(), &others[0], &others[1]}) {
        SCOPED_TRACE(r->inputs.name);
        ASSERT_GT(r->frames.size(), r->inputs.start) << "the run ended early";
        ASSERT_LT(r->frames.size(), kFrameLimit - 1) << "the first stage never started";
        expect_no_placeholder(*r);
    }
}

// The countdown's digit as a person reads it: which digit its frame draws
// (the glyph twice its size, every drawn pixel of one colour), or -1, and
// how bright that colour is in the sprite's colour bank.
struct Reading {
    int digit = -1;
    int brightness = 0;
};

Reading read_countdown(const Shown& s) {
    Reading out;
    int left = 99, top = 99, right = -1, bottom = -1;
    uint8_t value = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint8_t p = frame_pixel(s.code, s.size, x, y);
            if (p == 0) continue;
            if (value != 0 && p != value) return out;  // two colours: no plain digit
            value = p;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (value == 0 || bottom - top != 13) return out;  // nothing, or not a whole digit tall
    for (int d = 0; d < 10; ++d) {
        const uint8_t* rows = synthetic::glyph_rows(static_cast<uint8_t>('0' + d));
        int from = 99;  // the glyph's first drawn column
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 7; ++r)
                if (rows[r] & (0x10 >> c)) from = std::min(from, c);
        bool same = true;
        for (int y = top; y <= bottom && same; ++y)
            for (int x = 0; x < 16 && same; ++x) {
                const int c = (x - left) / 2 + from, r = (y - top) / 2;
                const bool on = x >= left && c < 5 && (rows[r] & (0x10 >> c)) != 0;
                same = (frame_pixel(s.code, s.size, x, y) != 0) == on;
            }
        if (same) out.digit = d;
    }
    const uint16_t rgb = synthetic::legible_colour(uint32_t{s.bank} << 8 | value);
    out.brightness = (rgb >> 10 & 31) + (rgb >> 5 & 31) + (rgb & 31);
    return out;
}

TEST(ScreensBeforePlay, TheSelectCountdownFadesFromEachNumberToTheOneBelowAndNeverBack) {
    const PlayedRun& r = one_player_run();
    ASSERT_GT(r.frames.size(), r.inputs.start);
    using synthetic::select_art::digit;
    // The countdown's sprite: 2 x 1 units where its digit code stands.
    int x = 0, y = 0;
    bool placed = false;
    std::vector<Reading> readings;
    std::vector<uint64_t> at;
    for (size_t f = 0; f < r.frames.size(); ++f) {
        for (const Shown& s : r.frames[f]) {
            if (s.size != 0x0201) continue;
            if (!placed && s.code >= digit(0) && s.code < digit(9) + 10) {
                x = s.x, y = s.y;
                placed = true;
            }
            if (placed && s.x == x && s.y == y) {
                readings.push_back(read_countdown(s));
                at.push_back(f + 1);
                EXPECT_NE(readings.back().digit, -1) << "frame end " << f + 1 << ": code " << std::hex << s.code;
            }
        }
    }
    ASSERT_GT(readings.size(), 700u) << "the countdown ran its time";
    int full = 0;
    for (const Reading& k : readings) full = std::max(full, k.brightness);
    std::vector<int> counted;
    for (size_t i = 0; i < readings.size(); ++i) {
        const Reading& k = readings[i];
        if (counted.empty() || counted.back() != k.digit) counted.push_back(k.digit);
        if (i == 0) continue;
        const Reading& before = readings[i - 1];
        EXPECT_LE(k.digit, before.digit) << "the count went up at frame end " << at[i];
        if (k.digit != before.digit) {
            // A change: the old digit faded out, the new one fades in.
            EXPECT_LT(before.brightness, full / 2) << "frame end " << at[i - 1];
            EXPECT_LT(k.brightness, full / 2) << "frame end " << at[i];
            ASSERT_GE(i, 9u);
            ASSERT_LT(i + 8, readings.size());
            EXPECT_GT(readings[i - 9].brightness, before.brightness) << "frame end " << at[i - 9];
            EXPECT_GT(readings[i + 8].brightness, k.brightness) << "frame end " << at[i + 8];
        }
    }
    EXPECT_EQ(counted, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

}  // namespace
