// The outputs that read the frame hashes (the hashes file, the verbose lines
// and the summary) against the hashes of the machine as it stood at each
// frame end, whichever of them a run asks for and however it ends. The
// stand-in program changes the picture, the palette and work RAM in a
// pattern that leaves some frame ends with the regions of the one before,
// and can end early after changing RAM and palette once more.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/routine.h"
#include "headless/frame.h"
#include "headless/hashes.h"
#include "headless/options.h"
#include "headless/run.h"
#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/video.h"
#include "synthetic/romset.h"
#include "tests/headless/headless_support.h"

namespace {

using headless_test::Capture;
using headless_test::lines_of;
using headless_test::read_text;

constexpr uint32_t kStack = 0x10F000;
constexpr uint32_t kResetPc = 0x000400;
constexpr uint32_t kHandler = 0x000500;
constexpr uint32_t kBackground = 0xC00000 + 2 * 0x7F00;  // the colour of a picture without layers or sprites
constexpr uint32_t kHiddenColour = 0xC00010;             // a palette word no pixel shows

struct Plan {
    uint64_t return_after;  // 0: run to the limit
    std::vector<FrameHashes> at_frame_end;
};
Plan g_plan;

// Per frame end n: work RAM always changes; the background every fourth
// frame end, a hidden colour on others, so the picture and the palette
// often stay as they were.
void irq_handler() {
    m68k_read16(0x800004);
    const uint64_t n = current_machine->frame_counter;
    m68k_write16(0x100100, static_cast<uint16_t>(n * 7));
    if (n % 4 == 1) m68k_write16(kBackground, static_cast<uint16_t>(n * 0x1234));
    if (n % 5 == 2) m68k_write16(kHiddenColour, static_cast<uint16_t>(n));
    RTE(kHandler);
}

void reset_routine() {
    m68k_set_sr(0x2000);
    for (;;) {
        machine_raise_vblank();
        m68k_check_interrupts(kResetPc + 4);
        // Back from the frame end: what the frame callback saw.
        g_plan.at_frame_end.push_back(headless_hash_frame(current_machine, video_framebuffer()));
        if (g_plan.return_after != 0 && current_machine->frame_counter >= g_plan.return_after) {
            // Changes after the last frame end belong to no frame end.
            m68k_write16(0x100200, 0xBEEF);
            m68k_write16(kHiddenColour + 2, 0x7FFF);
            m68k_regs.pc = 0;
            return;
        }
    }
}

std::string hex16(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

class HeadlessHashOutputs : public ::testing::Test {
protected:
    void SetUp() override {
        dispatch_clear_stand_ins();
        ASSERT_TRUE(dispatch_set_stand_in(kResetPc, reset_routine));
        ASSERT_TRUE(dispatch_set_stand_in(kHandler, irq_handler));
        unsetenv("VANTREL_TRACE_MISSING");
    }
    void TearDown() override {
        machine_destroy(m);
        dispatch_clear_stand_ins();
    }

    // A fresh board whose program ROM holds the vectors only.
    void fresh_machine() {
        machine_destroy(m);
        m = machine_create();
        ASSERT_NE(m, nullptr);
        m->rom = static_cast<uint8_t*>(std::calloc(kRomSize, 1));
        const uint32_t vectors[][2] = {{0, kStack}, {4, kResetPc}, {25 * 4, kHandler}};
        for (const auto& v : vectors)
            for (int b = 0; b < 4; ++b) m->rom[v[0] + b] = static_cast<uint8_t>(v[1] >> (24 - 8 * b));
        std::memset(&m68k_regs, 0, sizeof m68k_regs);
        m68k_call_stack.shadow_depth = 0;
    }

    Machine* m = nullptr;
    synthetic::TempDir dir;
};

TEST_F(HeadlessHashOutputs, EveryOutputShowsTheHashesOfItsFrameEnd) {
    struct Case {
        const char* name;
        bool hashes_file;
        bool verbose;
        uint64_t return_after;
    };
    const Case cases[] = {
        {"summary only", false, false, 0},
        {"summary only, early end", false, false, 23},
        {"verbose", false, true, 0},
        {"verbose, early end", false, true, 21},
        {"hashes file", true, false, 0},
        {"hashes file, early end", true, false, 17},
        {"hashes file and verbose", true, true, 0},
        {"hashes file and verbose, early end", true, true, 30},
    };
    constexpr uint64_t kFrames = 41;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine();
        g_plan = Plan{c.return_after, {}};
        HeadlessOptions o = headless_default_options();
        o.rom_path = "stand-ins";
        o.frame_limit = kFrames;
        o.verbose = c.verbose;
        const std::string hashes = dir.file("hashes.txt");
        if (c.hashes_file) o.hashes_path = hashes.c_str();
        Capture out, err;
        const int code = headless_run(m, o, out.file(), err.file());
        EXPECT_EQ(code, c.return_after != 0 ? kExitReturnedEarly : kExitClean) << err.text();
        // The run ends inside the frame end that reaches the limit, with
        // the machine as that frame end left it.
        if (c.return_after == 0) g_plan.at_frame_end.push_back(headless_hash_frame(m, video_framebuffer()));
        const std::vector<FrameHashes>& want = g_plan.at_frame_end;
        ASSERT_EQ(want.size(), c.return_after != 0 ? c.return_after : kFrames);
        // The pattern leaves the picture and the palette unchanged at some
        // frame ends and changes them at others.
        EXPECT_EQ(want[2].video, want[1].video);
        EXPECT_NE(want[4].video, want[3].video);
        EXPECT_EQ(want[3].palette, want[2].palette);

        if (c.hashes_file) {
            const std::vector<std::string> lines = lines_of(read_text(hashes));
            ASSERT_EQ(lines.size(), want.size());
            for (size_t i = 0; i < want.size(); ++i) {
                const FrameHashes& h = want[i];
                ASSERT_EQ(lines[i], std::to_string(i + 1) + " " + hex16(h.video) + " " + hex16(h.ram) + " " +
                                        hex16(h.palette) + " " + hex16(h.combined));
            }
        }
        std::vector<std::string> verbose_lines, summary;
        for (const std::string& line : lines_of(err.text())) {
            if (line.rfind("frame ", 0) == 0) verbose_lines.push_back(line);
            if (line.rfind("frames=", 0) == 0) summary.push_back(line);
        }
        std::vector<std::string> want_verbose;
        for (size_t n = 1; c.verbose && n <= want.size(); ++n) {
            if (n % 10 != 0 && n != 1) continue;
            want_verbose.push_back("frame " + std::to_string(n) + " video=" + hex16(want[n - 1].video) +
                                   " ram=" + hex16(want[n - 1].ram) + " ");
        }
        ASSERT_EQ(verbose_lines.size(), want_verbose.size()) << err.text();
        for (size_t i = 0; i < want_verbose.size(); ++i)
            EXPECT_EQ(verbose_lines[i].rfind(want_verbose[i], 0), 0u) << verbose_lines[i];
        ASSERT_EQ(summary.size(), 1u) << err.text();
        EXPECT_EQ(summary[0].rfind(
                      "frames=" + std::to_string(want.size()) + " hashes=" + hex16(want.back().combined) + " ", 0),
                  0u)
            << summary[0];
    }
}

}  // namespace
