// End-to-end runs of the headless runner on a small program of stand-in
// routines: a reset routine that loops the way the game's vertical-blank wait
// does (raise the blank, then the interrupt safe point) and a level-1
// handler that acknowledges the blank, counts, samples the sound status and
// the input ports, and returns with RTE.
#include "headless/run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "game/routine.h"
#include "headless/frame.h"
#include "headless/options.h"
#include "romset/romset.h"
#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/video.h"
#include "synthetic/program.h"
#include "synthetic/romset.h"
#include "tests/headless/headless_support.h"

namespace {

using headless_test::Capture;
using headless_test::lines_of;
using headless_test::read_bytes;
using headless_test::read_text;
using ScratchDir = synthetic::TempDir;

constexpr uint32_t kStack = 0x10F000;
constexpr uint32_t kResetPc = 0x000400;
constexpr uint32_t kHandler = 0x000500;
constexpr uint32_t kMissingTarget = 0x000600;  // zero words: no routine, no RTS
constexpr uint32_t kNoRoutinePc = 0x000700;
constexpr uint32_t kUnmapped = 0x200000;
// Tests read it back from work RAM at its low 16 bits, index 0x10.
constexpr uint32_t kStatusByte = 0x100010;  // handler: OR of the sound statuses read

// Buttons are stored with 1 for pressed, after the handler has inverted the ports.
struct Seen {
    uint64_t frame;
    uint16_t p1;
    uint16_t p2;
};

// What the stand-ins do; reset per test.
struct Script {
    uint64_t return_after;  // reset routine sets PC 0 at this frame (0: never)
    // Left at 0, this and missing_at do nothing, because the first frame end is 1.
    uint64_t bad_read_at;   // reads an unmapped address at this frame
    // The reset routine clears this when it makes the call, so a script has to be assigned again
    // before another run.
    uint64_t missing_at;    // computed call of a target without a routine
    bool play_voice;        // start a sound-chip voice that ends after a few frames
    // Stays 0 when the runner gives up before it dispatches the program, which is how tests tell a
    // refused run from a short one.
    int reset_calls;
    std::vector<Seen> seen;  // one per handler run
};
Script g;

// The register number goes out first and the value second; swapped, the value would go to
// whichever register was selected before.
void sound_reg(uint8_t reg, uint8_t value) {
    m68k_write16(0x300000, reg);
    m68k_write16(0x300002, value);
}

// Voice 0, 8-bit PCM from sample address 0 to 0x1E00 nibbles at half rate:
// about five frame ends of sound, then its status bit and the interrupt.
void start_voice() {
    sound_reg(0xFF, 0x90);  // key-on enable, interrupt enable
    sound_reg(0xFE, 0x01);  // interrupt mask: voice 0
    sound_reg(0x00, 0xFF);  // pitch
    sound_reg(0x02, 0xFF);  // level
    sound_reg(0x03, 0x08);  // centre
    // 0x0F in the middle byte is byte address 0x0F00, the 0x1E00 nibbles named above, well inside
    // the fixture's 0x10000-byte sample ROM.
    sound_reg(0x43, 0x0F);  // stop address, middle byte
    // Key on comes last so that the voice starts with its pitch, level and stop address already
    // set.
    sound_reg(0x01, 0xC0);  // key on, PCM8
}

// The program under test. Each pass raises one blank, lets the interrupt run, then does whatever
// the script asks for at that frame. A run that reaches its limit leaves from inside the loop,
// which is why the summary shows pc=000404 and not 0.
void reset_routine() {
    g.reset_calls += 1;
    // A 68000 comes out of reset with its interrupt mask at 7; without this the level-1 handler
    // would not run.
    m68k_set_sr(0x2000);  // supervisor, interrupts unmasked
    if (g.play_voice) start_voice();
    // The bound is a backstop that ends the routine if the frame limit does not stop the run
    // first.
    for (int i = 0; i < 1000000; ++i) {
        machine_raise_vblank();
        // The blank has to be raised before this point, where the pending interrupt is taken. The
        // address passed, 0x404, is where the program resumes.
        m68k_check_interrupts(kResetPc + 4);
        const uint64_t n = current_machine->frame_counter;
        // The value is dropped; what counts is the bad read on the board's tally. The equality
        // makes it one read per run.
        if (n == g.bad_read_at) m68k_read16(kUnmapped);
        if (n == g.missing_at) {
            g.missing_at = 0;
            // False tells the routine to unwind, so it returns at once and leaves PC alone. With
            // VANTREL_TRACE_MISSING set the same call lets the loop go on to the frame limit.
            if (!k68::call_computed(kResetPc + 8, kMissingTarget)) return;
        }
        if (g.return_after != 0 && n >= g.return_after) {
            // PC 0 tells the runner that the program returned: with return_after = 3 it reports
            // \"program returned after 3 frames\".
            m68k_regs.pc = 0;
            return;
        }
    }
    m68k_regs.pc = 0;
}

void irq_handler() {
    m68k_read16(0x800004);           // acknowledge the vertical blank
    m68k_write16(0x100F04, 0xFF00);  // the blank reached the game's frame work
    // This count makes work RAM differ from one frame to the next, which the per-frame RAM hashes
    // depend on.
    m68k_write16(0x1011F6, m68k_read16(0x1011F6) + 1);
    // OR keeps a status bit that showed in one frame even if later reads no longer have it, so a
    // test can look once after the run.
    m68k_write8(kStatusByte, m68k_read8(kStatusByte) | (m68k_read16(0x300002) & 0xFF));
    // The ports read 0 for a pressed button. A first port of 0xFEFF becomes 0x0100, the coin bit.
    // Bit 11 of the second port is masked out so that it cannot pass for an input.
    g.seen.push_back({current_machine->frame_counter, static_cast<uint16_t>(~m68k_read16(0xD00000)),
                      static_cast<uint16_t>(~m68k_read16(0xD00002) & 0xF7FF)});
    // Has to come last: it takes back the status register and PC that the interrupt pushed, so the
    // reset routine goes on where it was.
    RTE(kHandler);
}

// Stores the most significant byte first, as the 68000 reads it: 0x0010F000 becomes 00 10 F0 00.
void put_long(uint8_t* rom, uint32_t at, uint32_t v) {
    rom[at] = static_cast<uint8_t>(v >> 24);
    rom[at + 1] = static_cast<uint8_t>(v >> 16);
    rom[at + 2] = static_cast<uint8_t>(v >> 8);
    rom[at + 3] = static_cast<uint8_t>(v);
}

std::vector<uint8_t> program_image(uint32_t reset_pc) {
    std::vector<uint8_t> p(kRomSize, 0);
    // The 68000 loads its stack pointer from address 0 and its PC from address 4 at reset.
    // Autovector 25 below sits at 25 x 4 = 0x64. The rest of the image stays zero, so
    // kMissingTarget holds no code.
    put_long(p.data(), 0, kStack);
    put_long(p.data(), 4, reset_pc);
    put_long(p.data(), 25 * 4, kHandler);  // level-1 autovector
    return p;
}

struct RunResult {
    int code;
    std::string out;
    std::string err;
};

// Calls headless_run directly on a board built here, without loading a ROM set. The board outlives
// the run, so a test can prepare its RAM and registers beforehand and inspect them afterwards.
class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        g = Script{};
        dispatch_clear_stand_ins();
        ASSERT_TRUE(dispatch_set_stand_in(kResetPc, reset_routine));
        ASSERT_TRUE(dispatch_set_stand_in(kHandler, irq_handler));
        // The runner takes both variables from the environment; a value set in the caller's shell
        // would change exit codes and add output lines.
        unsetenv("VANTREL_TRACE_MISSING");
        unsetenv("VANTREL_DUMP_VIDEO");
        fresh_machine(kResetPc);
    }
    void TearDown() override {
        machine_destroy(m);
        m = nullptr;
        dispatch_clear_stand_ins();
        unsetenv("VANTREL_TRACE_MISSING");
        unsetenv("VANTREL_DUMP_VIDEO");
    }

    // A new board with the stand-ins' program ROM and a small sample ROM.
    void fresh_machine(uint32_t reset_pc) {
        // The previous board goes first, which lets a test call this once per case and start each
        // run from frame 0.
        machine_destroy(m);
        m = machine_create();
        ASSERT_NE(m, nullptr);
        m->rom = static_cast<uint8_t*>(std::malloc(kRomSize));
        const std::vector<uint8_t> image = program_image(reset_pc);
        std::memcpy(m->rom, image.data(), kRomSize);
        m->sample_rom_size = 0x10000;
        m->sample_rom = static_cast<uint8_t*>(std::malloc(m->sample_rom_size));
        // 37 is odd, so each stretch of 256 bytes holds every byte value once and the voice has
        // something audible to play.
        for (size_t i = 0; i < m->sample_rom_size; ++i) m->sample_rom[i] = static_cast<uint8_t>(i * 37);
        // The CPU registers and the shadow call depth are globals outside the board, and a run
        // that jumped out at its frame limit can leave them part way through a call.
        std::memset(&m68k_regs, 0, sizeof m68k_regs);
        m68k_call_stack.shadow_depth = 0;
        // Only the list of handler runs is cleared. The rest of the script, reset_calls included,
        // carries over until a test sets it.
        g.seen.clear();
    }

    // The options are a copy, so filling in the ROM name does not touch the caller's. Their path
    // fields are raw pointers, however, and the strings behind them must live until the run is
    // over.
    RunResult run(HeadlessOptions o) {
        if (o.rom_path == nullptr) o.rom_path = "stand-ins";
        Capture out, err;
        RunResult r{};
        r.code = headless_run(m, o, out.file(), err.file());
        r.out = out.text();
        r.err = err.text();
        return r;
    }

    static HeadlessOptions frames(uint64_t n) {
        HeadlessOptions o = headless_default_options();
        o.frame_limit = n;
        return o;
    }

    ScratchDir dir;
    Machine* m = nullptr;
};

bool has_line_starting(const std::string& text, const std::string& start) {
    // Searching backwards from position 0 can match at the very start alone, which makes rfind a
    // prefix test.
    for (const std::string& line : lines_of(text))
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

TEST_F(HeadlessRun, RunsToTheLimitWithOneHashLinePerFrameEnd) {
    HeadlessOptions o = frames(20);
    const std::string hashes = dir.file("hashes.txt");
    o.hashes_path = hashes.c_str();
    RunResult r = run(o);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "ROM: stand-ins\n");
    EXPECT_EQ(m->frame_counter, 20u);
    EXPECT_EQ(m->frame_callback, nullptr) << "the run's callback must not outlive it";
    EXPECT_EQ(m->jump_buffer, nullptr);

    const std::vector<std::string> lines = lines_of(read_text(hashes));
    ASSERT_EQ(lines.size(), 20u);
    const std::regex line_form("([0-9]+) ([0-9a-f]{16}) ([0-9a-f]{16}) ([0-9a-f]{16}) ([0-9a-f]{16})");
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch mm;
        ASSERT_TRUE(std::regex_match(lines[i], mm, line_form)) << lines[i];
        EXPECT_EQ(mm[1], std::to_string(i + 1));
    }
    // The RAM hash changes with the handler's counter every frame end.
    EXPECT_NE(lines[0].substr(20, 16), lines[1].substr(20, 16));
    // The combined hash is the last field of a line, and the summary on stderr has to repeat the
    // one from the final frame end.
    const std::string last_combined = lines.back().substr(lines.back().size() - 16);

    const std::vector<std::string> err = lines_of(r.err);
    ASSERT_EQ(err.size(), 2u) << r.err;
    EXPECT_EQ(err[0], "reset: SSP=0010F000 PC=00000400 frames=20");
    // Counts are fixed and times are matched by shape, since they depend on the host. vbl=0014 is
    // 20 in hexadecimal, and zsprites=1024 says that sprite RAM was left empty.
    const std::regex summary(
        "frames=20 hashes=" + last_combined +
        " bad=0/0 pc=000404 irq=20 vbl=0014\\.00 vmiss=0 zsprites=1024 frame_max=[0-9]+\\.[0-9]{2}ms "
        "cpu_max=[0-9]+\\.[0-9]{2}ms video_max=[0-9]+\\.[0-9]{2}ms over17\\.4=[0-9]+");
    EXPECT_TRUE(std::regex_match(err[1], summary)) << err[1];
}

TEST_F(HeadlessRun, ScriptedCoinAndStartReachTheInputPortsOfBothPlayers) {
    HeadlessOptions o = frames(40);
    o.coin_frame = 4;
    o.start_frame = 12;
    o.coin2_frame = 20;
    o.start2_frame = 30;
    ASSERT_EQ(run(o).code, 0);
    ASSERT_EQ(g.seen.size(), 40u);
    // The handler of frame n reads what the frame end of frame n - 1 set.
    auto pressed = [](uint64_t set_at, uint64_t from) { return set_at >= from && set_at < from + 6; };
    for (const Seen& s : g.seen) {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        const uint64_t set_at = s.frame - 1;
        // A press lasts six frame ends. Coin at 4 is held at frame ends 4 to 9, so the handlers of
        // frames 5 to 10 see 0x100; start at 12 reaches frames 13 to 18 as 0x80.
        const uint16_t p1 = static_cast<uint16_t>((pressed(set_at, 4) ? 0x100 : 0) | (pressed(set_at, 12) ? 0x80 : 0));
        const uint16_t p2 = static_cast<uint16_t>((pressed(set_at, 20) ? 0x100 : 0) | (pressed(set_at, 30) ? 0x80 : 0));
        EXPECT_EQ(s.p1, p1);
        EXPECT_EQ(s.p2, p2);
    }
    // Adding 6 to the coin frame 2^64 - 2 would wrap to 4 and the press would be missed, so the
    // length has to be tested without that sum.
    EXPECT_EQ(headless_scripted_input(UINT64_MAX, UINT64_MAX - 1, UINT64_MAX), 0x0180) << "no overflow near 2^64";
    EXPECT_EQ(headless_scripted_input(5, UINT64_MAX, UINT64_MAX), 0) << "unset frames never match";
}

TEST_F(HeadlessRun, ZeroFramesDispatchesNothing) {
    RunResult r = run(frames(0));
    EXPECT_EQ(r.code, 0);
    // The limit is checked before the first dispatch. With no frame end there is no picture to
    // hash either, hence the zeros in the summary.
    EXPECT_EQ(g.reset_calls, 0);
    EXPECT_TRUE(has_line_starting(r.err, "frames=0 hashes=0000000000000000 ")) << r.err;
}

TEST_F(HeadlessRun, ExitCodesAfterTheRun) {
    struct Case {
        const char* name;
        Script script;
        uint32_t reset_pc;
        bool trace_missing;
        int code;
        std::vector<std::string> lines;   // expected lines of stderr, by their start
        std::vector<std::string> absent;  // lines that must not appear, by their start
    };
    const std::string returned = "vantrel_headless: program returned after ";
    // When several things go wrong the code follows a ranking: a bad access (7) or a missing
    // target (8) wins over an early return (6), yet the messages for both are printed. Tracing
    // accepts missing targets: the run then ends with 0, or with 5 when no frame was played at
    // all.
    const std::vector<Case> cases = {
        {"returns early", {.return_after = 3}, kResetPc, false, 6, {returned + "3 frames"}, {}},
        {"bad access",
         {.bad_read_at = 2},
         kResetPc,
         false,
         7,
         {"vantrel_headless: 1 bad reads, 0 bad writes (last 200000)"},
         {returned}},
        {"bad access beats early return",
         {.return_after = 3, .bad_read_at = 2},
         kResetPc,
         false,
         7,
         {returned + "3 frames", "vantrel_headless: 1 bad reads"},
         {}},
        {"missing computed target",
         {.missing_at = 2},
         kResetPc,
         false,
         8,
         {returned + "2 frames", "vantrel_headless: 1 computed targets had no translated code (last 000600)"},
         {}},
        {"missing target traced", {.missing_at = 2}, kResetPc, true, 0, {}, {returned, "vantrel_headless: 1 computed"}},
        {"no routine for the reset PC, traced",
         {},
         kNoRoutinePc,
         true,
         5,
         {"frames=0 "},
         {returned, "vantrel_headless: 1 computed"}},
        {"no routine for the reset PC",
         {},
         kNoRoutinePc,
         false,
         8,
         {"vantrel_headless: 1 computed targets had no translated code (last 000700)"},
         {returned}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine(c.reset_pc);
        // The whole script is replaced after the new board is made, so nothing from the previous
        // case, such as a cleared missing_at, is left in it.
        g = c.script;
        // Both branches are needed, because the variable would otherwise stay set for the cases
        // that follow a traced one.
        if (c.trace_missing) setenv("VANTREL_TRACE_MISSING", "1", 1);
        else unsetenv("VANTREL_TRACE_MISSING");
        // Ten frames lie beyond each scripted event at frame 2 or 3, so the limit does not hide
        // them.
        RunResult r = run(frames(10));
        EXPECT_EQ(r.code, c.code) << r.err;
        for (const std::string& l : c.lines) EXPECT_TRUE(has_line_starting(r.err, l)) << l << "\n" << r.err;
        for (const std::string& l : c.absent) EXPECT_FALSE(has_line_starting(r.err, l)) << l << "\n" << r.err;
        EXPECT_TRUE(has_line_starting(r.err, "frames=")) << "the summary is printed in every case";
    }
}

TEST_F(HeadlessRun, RecordingDoesNotChangeTheRunAndItsHeaderFitsTheData) {
    const std::string wav = dir.file("run.wav");
    const std::string with_wav = dir.file("with.txt");
    const std::string without_wav = dir.file("without.txt");

    g.play_voice = true;
    HeadlessOptions o = frames(100);
    o.hashes_path = with_wav.c_str();
    o.wav_path = wav.c_str();
    RunResult r = run(o);
    ASSERT_EQ(r.code, 0) << r.err;
    // 766.2816 frames a frame end, the fraction carried: 76628 frames in 100 calls.
    const uint32_t data_bytes = 4 * 76628;
    EXPECT_EQ(headless_frame_state.wav_data_bytes, data_bytes);
    EXPECT_TRUE(has_line_starting(r.err, "audio: " + wav + " (306512 bytes, 44100 Hz stereo)")) << r.err;

    fresh_machine(kResetPc);
    g.play_voice = true;
    // The second run differs from the first in the recording alone, so any difference between the
    // hash files comes from it.
    o.hashes_path = without_wav.c_str();
    o.wav_path = nullptr;
    ASSERT_EQ(run(o).code, 0);
    // The sound chip has to advance without a recording as well: the handler stores its status in
    // work RAM, and the RAM hashes would otherwise depend on --wav.
    EXPECT_EQ(m->work_ram[kStatusByte & 0xFFFF] & 1, 1) << "the voice must end without a recording too";
    EXPECT_EQ(read_text(with_wav), read_text(without_wav));

    const std::vector<uint8_t> f = read_bytes(wav);
    ASSERT_EQ(f.size(), 44u + data_bytes);
    // WAV fields are little-endian, so the low byte, and in le32 the low half, comes first.
    auto le16 = [&](size_t at) { return static_cast<uint32_t>(f[at] | (f[at + 1] << 8)); };
    auto le32 = [&](size_t at) { return le16(at) | (le16(at + 2) << 16); };
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 header bytes plus the data.
    EXPECT_EQ(le32(4), data_bytes + 36);
    EXPECT_EQ(std::string(f.begin() + 8, f.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le32(16), 16u);
    EXPECT_EQ(le16(20), 1u);
    EXPECT_EQ(le16(22), 2u);
    EXPECT_EQ(le32(24), 44100u);
    // Bytes per second: 44,100 frames of 4 bytes.
    EXPECT_EQ(le32(28), 176400u);
    EXPECT_EQ(le16(32), 4u);
    EXPECT_EQ(le16(34), 16u);
    EXPECT_EQ(std::string(f.begin() + 36, f.begin() + 40), "data");
    EXPECT_EQ(le32(40), data_bytes);
    bool any_sound = false;
    for (size_t i = 44; i < f.size() && !any_sound; ++i) any_sound = f[i] != 0;
    EXPECT_TRUE(any_sound) << "the voice should be heard in the recording";
}

TEST_F(HeadlessRun, RecordingReadsBackInSox) {
    REQUIRE_TOOL("soxi", "sox");
    const std::string wav = dir.file("sox.wav");
    g.play_voice = true;
    HeadlessOptions o = frames(10);
    o.wav_path = wav.c_str();
    ASSERT_EQ(run(o).code, 0);
    struct Field {
        const char* flag;
        const char* value;
    };
    // 766.2816 x 10 = 7662 frames.
    for (const Field& f : {Field{"-r", "44100"}, Field{"-c", "2"}, Field{"-b", "16"}, Field{"-s", "7662"},
                           Field{"-e", "Signed Integer PCM"}, Field{"-t", "wav"}}) {
        std::string output;
        // soxi is asked for one field per call so that its output is a single value and a newline.
        // Its error text is captured too and shows up in the failure message.
        ASSERT_TRUE(headless_test::run_command(std::string("soxi ") + f.flag + " '" + wav + "' 2>&1", &output))
            << output;
        EXPECT_EQ(output, std::string(f.value) + "\n") << f.flag;
    }
}

TEST_F(HeadlessRun, SnapshotOnlyAtTheAskedFrameEnd) {
    struct Case {
        std::string path;
        uint64_t frame;
        std::string line;  // the one snapshot line expected, or "" for none
        int code;
    };
    const std::string png = dir.file("shot.png");
    const std::string unwritable = dir.file("missing/shot.png");
    // (The command line refuses frames outside the run; here they show
    // that nothing else would be written.)
    const std::vector<Case> cases = {
        {png, 3, "snapshot frame 3 -> " + png, 0},
        {png, 0, "", 0},  // frame 0 never comes: the first frame end is 1
        {png, 7, "", 0},  // beyond the run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " at " + std::to_string(c.frame));
        fresh_machine(kResetPc);
        // A picture left by the previous case would make the existence check below pass or fail
        // for the wrong reason.
        std::filesystem::remove(png);
        HeadlessOptions o = frames(6);
        o.png_path = c.path.c_str();
        o.png_frame = c.frame;
        RunResult r = run(o);
        EXPECT_EQ(r.code, c.code);
        std::vector<std::string> snapshot_lines;
        for (const std::string& l : lines_of(r.err))
            if (l.rfind("snapshot", 0) == 0) snapshot_lines.push_back(l);
        // The whole list is compared, so a second snapshot line fails the case just as a missing
        // one does.
        EXPECT_EQ(snapshot_lines, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
        EXPECT_EQ(std::filesystem::exists(png), c.path == png && !c.line.empty());
    }

    // Like a WAV or hashes file, a snapshot that cannot be made is found
    // before the run.
    fresh_machine(kResetPc);
    // fresh_machine keeps the count, and the cases above have already run the reset routine.
    g.reset_calls = 0;
    HeadlessOptions o = frames(6);
    o.png_path = unwritable.c_str();
    o.png_frame = 2;
    RunResult r = run(o);
    EXPECT_EQ(r.code, 4);
    EXPECT_EQ(r.err, "vantrel_headless: cannot write " + unwritable + ": No such file or directory\n");
    EXPECT_EQ(g.reset_calls, 0);
}

TEST_F(HeadlessRun, EepromFileIsLoadedBeforeAndSavedAfterTheRun) {
    const std::string path = dir.file("eeprom.bin");
    std::vector<uint8_t> image(128);
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(0xA0 + i);
    ASSERT_TRUE(synthetic::write_file(path, image));
    // The game's change to the EEPROM, made during the run.
    ASSERT_TRUE(dispatch_set_stand_in(kResetPc, [] {
        // Byte 5 goes from 0xA5 to 0x5A. The flipped byte in the saved file shows that the change
        // was written back, and the other 127 show that the file was loaded first.
        current_machine->eeprom_data[5] ^= 0xFF;
        reset_routine();
    }));
    HeadlessOptions o = frames(4);
    o.eeprom_path = path.c_str();
    ASSERT_EQ(run(o).code, 0);
    // The same flip is applied to the expected image.
    image[5] ^= 0xFF;
    EXPECT_EQ(read_bytes(path), image);
}

TEST_F(HeadlessRun, VerboseLinesEveryTenthFrameEndAndTheFirst) {
    HeadlessOptions o = frames(25);
    o.verbose = true;
    RunResult r = run(o);
    ASSERT_EQ(r.code, 0);
    std::vector<std::string> verbose;
    for (const std::string& l : lines_of(r.err))
        if (l.rfind("frame ", 0) == 0) verbose.push_back(l);
    // 25 frame ends give lines at 1, 10 and 20; the last frame end gets none of its own.
    ASSERT_EQ(verbose.size(), 3u) << r.err;
    const std::regex form("frame (1|10|20) video=[0-9a-f]{16} ram=[0-9a-f]{16} max=[0-9]+\\.[0-9]{2}ms over=[0-9]+");
    for (const std::string& l : verbose) EXPECT_TRUE(std::regex_match(l, form)) << l;
    EXPECT_EQ(verbose[0].rfind("frame 1 ", 0), 0u);
    EXPECT_EQ(verbose[2].rfind("frame 20 ", 0), 0u);
}

TEST_F(HeadlessRun, VideoDumpAndZeroSpriteCount) {
    setenv("VANTREL_DUMP_VIDEO", "1", 1);
    m->layer_ctrl[1][2] = 0xABCD;
    m->layer_ctrl[2][0] = 0x0012;
    m->video_regs[5] = 0x1234;
    m->video_regs[6] = 0xFFFF;       // not part of the dump
    // An entry takes 16 positions, so this is the last one of entry 3 and a check of the first few
    // alone would miss it. 1024 x 16 = 0x4000 is the first position past the counted entries,
    // which leaves 1024 - 1 = 1023.
    m->sprite_ram[3 * 16 + 15] = 1;  // entry 3 is not all zero
    m->sprite_ram[0x4000] = 1;       // beyond the 1024 entries counted
    RunResult r = run(frames(2));
    ASSERT_EQ(r.code, 0);
    const std::vector<std::string> l = lines_of(r.err);
    // The reset line, three layer lines, the video register line and the summary.
    ASSERT_EQ(l.size(), 6u) << r.err;
    EXPECT_EQ(l[1], "layer0 regs 0000 0000 0000");
    EXPECT_EQ(l[2], "layer1 regs 0000 0000 ABCD");
    EXPECT_EQ(l[3], "layer2 regs 0012 0000 0000");
    EXPECT_EQ(l[4], "video regs 0000 0000 0000 0000 0000 1234");
    EXPECT_NE(l[5].find(" zsprites=1023 "), std::string::npos) << l[5];
}

TEST_F(HeadlessRun, OutputFilesThatCannotBeWritten) {
    const std::string no_folder = dir.file("missing/out");
    const std::string wav = dir.file("kept.wav");

    HeadlessOptions o = frames(3);
    o.wav_path = no_folder.c_str();
    RunResult r = run(o);
    EXPECT_EQ(r.code, 4);
    EXPECT_EQ(r.err, "vantrel_headless: cannot write " + no_folder + ": No such file or directory\n");
    // Not even the ROM line has been printed, so the output files are opened before the run
    // announces itself.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(g.reset_calls, 0);

    // Here the recording can be opened and the hashes file cannot, so the runner has to take back
    // the file it has just created.
    o.wav_path = wav.c_str();
    o.hashes_path = no_folder.c_str();
    r = run(o);
    EXPECT_EQ(r.code, 4);
    EXPECT_EQ(r.err, "vantrel_headless: cannot write " + no_folder + ": No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(wav)) << "no empty recording is left behind";
    EXPECT_EQ(g.reset_calls, 0);

    // A name with a control character is shown escaped, on one line.
    const std::string odd_folder = dir.file("missing\nline/out");
    o.wav_path = odd_folder.c_str();
    o.hashes_path = nullptr;
    r = run(o);
    EXPECT_EQ(r.code, 4);
    EXPECT_EQ(r.err,
              "vantrel_headless: cannot write " + dir.file("missing\\nline/out") + ": No such file or directory\n");

    // A recording whose data is lost is not a clean run.
    if (std::filesystem::exists("/dev/full")) {
        o.hashes_path = nullptr;
        o.wav_path = "/dev/full";
        // /dev/full opens without trouble and refuses the data later, so this is the first run
        // here that gets as far as the program. The board is still unused, because the earlier
        // ones stopped before dispatching.
        r = run(o);
        EXPECT_EQ(r.code, 4);
        EXPECT_TRUE(has_line_starting(r.err, "vantrel_headless: cannot write /dev/full: No space left on device"))
            << r.err;
        EXPECT_FALSE(has_line_starting(r.err, "audio: ")) << r.err;
        EXPECT_TRUE(std::filesystem::exists("/dev/full"));
    }
}

// The whole program on a synthetic ROM set loaded from a folder.
class HeadlessSyntheticSet : public ::testing::Test {
protected:
    // Builds the folder once for the suite. options_ points at program_, and both the files and
    // the digest table are made from options_, so the digests belong to exactly the files written.
    static void SetUpTestSuite() {
        set_dir_ = new synthetic::TempDir();
        program_ = new std::vector<uint8_t>(program_image(kResetPc));
        options_ = new synthetic::Options();
        options_->program = program_;
        written_ = synthetic::write_folder(set_dir_->path(), *options_);
        table_ = new synthetic::DigestTable(*options_);
    }
    static void TearDownTestSuite() {
        delete table_;
        delete options_;
        delete program_;
        delete set_dir_;
    }
    void SetUp() override {
        // The result of the shared set-up is checked here, so each test fails with a clear cause
        // if the folder could not be written.
        ASSERT_TRUE(written_);
        // The digest table is replaced for the whole process, which is why TearDown has to restore
        // it.
        ASSERT_TRUE(romset_set_table(table_->entries(), kRomEntryCount));
        g = Script{};
        dispatch_clear_stand_ins();
        ASSERT_TRUE(dispatch_set_stand_in(kResetPc, reset_routine));
        ASSERT_TRUE(dispatch_set_stand_in(kHandler, irq_handler));
        std::memset(&m68k_regs, 0, sizeof m68k_regs);
        unsetenv("VANTREL_TRACE_MISSING");
    }
    void TearDown() override {
        romset_restore_table();
        dispatch_clear_stand_ins();
    }
    // Goes through headless_main, argument parsing and ROM loading included. The runner makes and
    // destroys its own board, so afterwards a test has the captured text, the files and the
    // globals to look at.
    RunResult run_main(std::vector<std::string> args) {
        std::vector<std::string> all{"vantrel_headless", "--rom", set_dir_->path()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // argv points into the strings of all, so that vector must not change until the call has
        // returned.
        for (std::string& a : all) argv.push_back(a.data());
        Capture out, err;
        RunResult r{};
        r.code = headless_main(static_cast<int>(argv.size()), argv.data(), out.file(), err.file());
        r.out = out.text();
        r.err = err.text();
        return r;
    }

    static synthetic::TempDir* set_dir_;
    static std::vector<uint8_t>* program_;
    static synthetic::Options* options_;
    static synthetic::DigestTable* table_;
    static bool written_;
    ScratchDir dir;
};
synthetic::TempDir* HeadlessSyntheticSet::set_dir_ = nullptr;
std::vector<uint8_t>* HeadlessSyntheticSet::program_ = nullptr;
synthetic::Options* HeadlessSyntheticSet::options_ = nullptr;
synthetic::DigestTable* HeadlessSyntheticSet::table_ = nullptr;
bool HeadlessSyntheticSet::written_ = false;

// The real boot on the synthetic set that boots: clean for 20,000 frame
// ends, and with a coin into the credit screen; the same run gives the same
// hashes.
TEST(HeadlessBootSet, RunsTheGameFromResetCleanAndRepeatable) {
    synthetic::TempDir set, dir;
    ASSERT_TRUE(synthetic::write_folder(set.path(), synthetic::boot_options()));
    dispatch_clear_stand_ins();
    // With tracing on, a missing routine would not change the exit code and the check for 0 would
    // prove less.
    unsetenv("VANTREL_TRACE_MISSING");
    auto run = [&](std::vector<std::string> args) {
        std::vector<std::string> all{"vantrel_headless", "--rom", set.path()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        Capture out, err;
        RunResult r{};
        r.code = headless_main(static_cast<int>(argv.size()), argv.data(), out.file(), err.file());
        r.err = err.text();
        return r;
    };
    struct Case {
        const char* frames;
        const char* coin;
    };
    for (const Case& c : {Case{"20000", "0"}, Case{"4000", "100"}}) {
        RunResult r = run({"--frames", c.frames, "--coin", c.coin});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find(std::string("reset: SSP=00110000 PC=0000595A frames=") + c.frames), std::string::npos);
        EXPECT_NE(r.err.find(std::string("frames=") + c.frames + " "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(" bad=0/0 "), std::string::npos) << r.err;
    }
    ASSERT_EQ(run({"--frames", "800", "--hashes", dir.file("a.txt")}).code, 0);
    // Both runs share one process, so state that survives the first one would show up as a
    // difference in the second.
    ASSERT_EQ(run({"--frames", "800", "--hashes", dir.file("b.txt")}).code, 0);
    EXPECT_EQ(read_text(dir.file("a.txt")), read_text(dir.file("b.txt")));
}

TEST_F(HeadlessSyntheticSet, RunsAndRepeatsFrameForFrame) {
    const std::string first = dir.file("first.txt");
    const std::string second = dir.file("second.txt");
    RunResult r = run_main({"--frames", "30", "--coin", "3", "--start", "9", "--hashes", first});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "ROM: " + set_dir_->path() + "\n");
    EXPECT_EQ(current_machine, nullptr) << "the machine is destroyed at the end";
    EXPECT_EQ(lines_of(read_text(first)).size(), 30u);
    EXPECT_EQ(lines_of(read_text(first)).back().rfind("30 ", 0), 0u);

    // Clears the handler records and counts of the first run so that the second starts from the
    // same script.
    g = Script{};
    ASSERT_EQ(run_main({"--frames", "30", "--coin", "3", "--start", "9", "--hashes", second}).code, 0);
    EXPECT_EQ(read_text(first), read_text(second));
}

// Fills palette RAM and every layer's VRAM through the bus, then runs the
// usual loop: with the set's graphics the picture has many colours.
void painting_reset_routine() {
    // The product is cut to 16 bits, which scatters the colours: offset 0 gets 0x1234 and offset 2
    // gets 0x4EA2.
    for (uint32_t i = 0; i < 0x10000; i += 2) m68k_write16(0xC00000 + i, (i * 0x9E37u + 0x1234u) & 0xFFFF);
    for (uint32_t base : {0x500000u, 0x600000u, 0x700000u})
        for (uint32_t i = 0; i < 0x8000; i += 2) m68k_write16(base + i, (i * 0x3B29u + base) & 0xFFFF);
    // Painting is finished before the loop raises its first blank, so every frame end shows the
    // complete picture.
    reset_routine();
}

TEST_F(HeadlessSyntheticSet, SnapshotDecodesToTheFramebuffer) {
    REQUIRE_TOOL("pngtopnm", "netpbm");
    ASSERT_TRUE(dispatch_set_stand_in(kResetPc, painting_reset_routine));
    const std::string png = dir.file("shot.png");
    // The snapshot is taken at the last frame end, so the framebuffer left after the run is the
    // picture in the file.
    RunResult r = run_main({"--frames", "4", "--png", png, "4"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has_line_starting(r.err, "snapshot frame 4 -> " + png)) << r.err;
    // The framebuffer outlives the machine: it still holds frame end 4.
    const uint32_t* fb = video_framebuffer();
    ASSERT_NE(fb, nullptr);
    size_t unlike_first = 0;
    // Each comparison adds 0 or 1. Alpha is masked off because it does not reach the PNG.
    for (size_t i = 1; i < 320u * 240u; ++i) unlike_first += (fb[i] & 0xFFFFFF) != (fb[0] & 0xFFFFFF);
    EXPECT_GT(unlike_first, 1000u) << "the picture should not be flat";
    std::string ppm;
    ASSERT_TRUE(headless_test::run_command("pngtopnm '" + png + "' 2>/dev/null", &ppm));
    const std::string header = "P6\n320 240\n255\n";
    ASSERT_EQ(ppm.compare(0, header.size(), header), 0);
    // 15 header bytes and 230,400 pixel bytes; the loop below indexes up to that end.
    ASSERT_EQ(ppm.size(), header.size() + 320u * 240u * 3u);
    for (size_t i = 0; i < 320u * 240u; ++i) {
        const auto* px = reinterpret_cast<const uint8_t*>(ppm.data() + header.size() + 3 * i);
        // Puts the three bytes back together as 0xRRGGBB, the framebuffer's layout without its top
        // byte.
        const uint32_t rgb = (uint32_t{px[0]} << 16) | (uint32_t{px[1]} << 8) | px[2];
        ASSERT_EQ(rgb, fb[i] & 0xFFFFFF) << "pixel " << i;
    }
}

}  // namespace
