// The stage's event streams: due events run in one frame, passed ones are
// skipped, forced ones run at once; every command on a synthetic script;
// and each event returns to its stream routine in place, with the 68000
// stack as the program leaves it, so that no session, however long, adds a
// dispatch of the run loop.
#include <functional>

#include "game/system/stage_controller.routines.h"
#include "game/system/stage_events.routines.h"
#include "game/system/stage_records.h"
#include "game/system/system_records.h"
#include "runtime/run_loop.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

constexpr uint32_t kScript = 0x0D8000;  // free ROM of the synthetic image
constexpr uint32_t kStream0 = ram_event_streams;
constexpr uint32_t kCtl = ram_stage_controller;

struct Ev {
    uint16_t trigger, command;
    uint32_t operand;
};

class StageEvents : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        set16(kCtl, 0x8001);
        set8(kCtl + stage::ctl::phase, 0x0F);                               // running
        for (uint32_t n = 0; n < 3; ++n) set16(kStream0 + 10 * n, 0xFFFF);  // streams at their end
    }
    // Writes a stream at `at` and points stream n's state at its first event.
    void script(uint32_t n, uint32_t at, const std::vector<Ev>& events) {
        rom_word(at, events[0].trigger);
        for (size_t i = 0; i < events.size(); ++i) {
            const uint32_t e = at + 2 + 8 * static_cast<uint32_t>(i);
            rom_word(e, events[i].command);
            rom_long(e + 2, events[i].operand);
            rom_word(e + 6, i + 1 < events.size() ? events[i + 1].trigger : 0xFFFF);
        }
        const uint32_t s = kStream0 + 10 * n;
        set16(s, events[0].trigger);
        set32(s + 2, at + 2);
        set32(s + 6, at + 10);
    }
    // One run of a stream routine as the controller enters it.
    bool run_stream(uint32_t n, uint16_t position) {
        m68k_regs.a[5] = kCtl;
        m68k_regs.a[4] = kStream0 + 10 * n;
        m68k_regs.d[7] = position;
        set16(ram_stage_id, 3);  // stage ids 3 and 4 end after stream 1
        return run_at(n == 0   ? stage::layer0_update_entry
                      : n == 1 ? stage::layer1_update_entry
                               : stage::layer2_update_entry);
    }
    uint32_t pending(uint32_t n) const { return ram32(kStream0 + 10 * n + 2); }
    // The three layers' tile streams at the synthetic image's tile rows.
    void tile_streams_at_rom() {
        for (uint32_t n = 0; n < 3; ++n) {
            set16(ram_layer_streams + 6 * n, 0);
            set32(ram_layer_streams + 6 * n + 2, 0x0C0000);
        }
    }
};

// Speeds as events set them: the order of due events shows in the last
// value, the skipped ones in the speed they would have set.
TEST_F(StageEvents, DueEventsRunInOneFramePassedOnesAreSkipped) {
    script(0, kScript,
           {{100, 0x08, 0x00110000}, {120, 0x08, 0x00220000}, {120, 0x08, 0x00330000}, {130, 0x08, 0x00440000}});
    ASSERT_TRUE(run_stream(0, 90));
    EXPECT_EQ(ram16(kCtl + stage::ctl::speed0), 0) << "nothing due before its trigger";
    ASSERT_TRUE(run_stream(0, 120));
    EXPECT_EQ(ram16(kCtl + stage::ctl::speed0), 0x0033) << "the trigger-100 event was passed, both 120s ran";
    EXPECT_EQ(ram16(kStream0), 130);
    EXPECT_EQ(pending(0), kScript + 2 + 24);
    ASSERT_TRUE(run_stream(0, 140));
    EXPECT_EQ(ram16(kCtl + stage::ctl::speed0), 0x0033) << "passed: not run late";
    EXPECT_EQ(ram16(kStream0), 0xFFFF);
}

// Stream 1's force bit runs its pending event in the frame of the bit,
// whatever its trigger; the next one waits for its own.
TEST_F(StageEvents, ForcedEventRunsAtOnce) {
    script(1, kScript, {{500, 0x08, 0x00500000}, {501, 0x08, 0x00600000}});
    script(0, kScript + 0x100, {{900, 0x00, 0}});
    set8(ram_stage_ctrl_flags, 0x02);
    ASSERT_TRUE(run_stream(0, 10));
    EXPECT_EQ(ram16(kCtl + stage::ctl::speed0 + 4), 0x0050);
    EXPECT_EQ(ram8(ram_stage_ctrl_flags) & 0x02, 0);
    EXPECT_EQ(ram16(kStream0 + 10), 501);
}

// At the command, the 68000 sees what the program leaves: D1 = the stream,
// A0 = the event, D0 = its table offset, the stream routine's entry on top
// of the stack; after it the stream routine goes on without the run loop.
TEST_F(StageEvents, CommandSeesTheProgramsStackAndRegisters) {
    script(2, kScript, {{40, 0x00, 0}, {40, 0x64, 0}});
    std::vector<std::array<uint32_t, 5>> seen;
    for (uint32_t cmd : {0x003592u, 0x0037A2u}) {
        stand_in_passing(cmd, [&seen] {  // runs on into the next command, as the commands do
            seen.push_back({m68k_regs.d[1], m68k_regs.a[0], m68k_regs.d[0] & 0xFFFF, m68k_read32(m68k_regs.a[7]),
                            static_cast<uint32_t>(m68k_call_stack.shadow_depth)});
            game::stage_event_next();
        });
    }
    m68k_regs.a[5] = kCtl;
    m68k_regs.a[4] = kStream0 + 20;
    m68k_regs.d[7] = 40;
    const uint32_t sp = m68k_regs.a[7];
    ASSERT_TRUE(run_at(stage::layer2_update_entry));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::array<uint32_t, 5>{2, kScript + 2, 0x00, stage::layer2_update_entry, seen[0][4]}));
    EXPECT_EQ(seen[1], (std::array<uint32_t, 5>{2, kScript + 10, 0x64, stage::layer2_update_entry, seen[0][4]}));
    EXPECT_EQ(m68k_regs.a[7], sp);
}

// Ten hours of play are 1,035,911 game frames (57.55 frame ends a second,
// two a game frame). Here the controller runs that many frames inside one
// dispatch of the run loop, four events every frame (the stream is pointed
// back at its first event each frame, as a looping stage does): every frame
// comes back to its caller, with the stack and the shadow stack where they
// were, and the run loop makes its one dispatch only.
TEST_F(StageEvents, TenHourSessionNeverReachesTheDispatchCap) {
    constexpr uint32_t kFrames = 1035911;
    script(0, kScript, {{64, 0x44, 0x11110000}, {64, 0x38, kScript}, {64, 0x00, 0}, {64, 0x5C, 0}});
    set16(ram_stage_id, 0);
    set16(ram_stage_position, 64);
    set16(kCtl + stage::ctl::speed0, 0x20);
    set8(kCtl + stage::ctl::phase, 0x4F | 0x20);  // and layer 0 loops its rows
    tile_streams_at_rom();
    static uint32_t frames, bad;
    frames = bad = 0;
    stand_in(0x0BFF00, [] {
        const uint32_t sp = m68k_regs.a[7];
        const int32_t depth = m68k_call_stack.shadow_depth;
        for (; frames < kFrames; ++frames) {
            fixture::set16(current_machine, kStream0, 64);
            fixture::set32(current_machine, kStream0 + 2, kScript + 2);
            fixture::set32(current_machine, kStream0 + 6, kScript + 10);
            m68k_regs.a[5] = kCtl;
            if (!k68::call(0x0BFF06, &game::stage_controller_task)) break;
            if (m68k_regs.a[7] != sp || m68k_call_stack.shadow_depth != depth ||
                fixture::get32(current_machine, kStream0 + 2) != kScript + 2 + 32)
                ++bad;
        }
        m68k_regs.pc = 0;
    });
    m68k_regs.pc = 0x0BFF00;
    const RunOutcome out = run_dispatch_loop(nullptr, nullptr);
    EXPECT_EQ(out.stop, RunStop::kReturned);
    EXPECT_EQ(out.dispatches, 1);
    EXPECT_EQ(frames, kFrames);
    EXPECT_EQ(bad, 0u);
    EXPECT_EQ(m->bad_reads + m->bad_writes, 0u);
}

// Every command of the table, each by its table offset on a one-event
// script of the stream it acts on.
TEST_F(StageEvents, EveryCommand) {
    struct Case {
        const char* what;
        uint16_t command;
        uint32_t stream, operand;
        std::function<void()> before, check;
    };
    constexpr uint32_t kLayer1 = ram_layer_streams + 6, kLayer2 = ram_layer_streams + 12;
    const auto nothing = [] {};
    const Case cases[] = {
        {"layer speed", 0x08, 2, 0x01230000,
         [] {
             fixture::set16(current_machine, kCtl + stage::ctl::acc0 + 8, 0x01FF);
             fixture::set16(current_machine, ram_layer_steps + 8, 0x107F);
         },
         [] {
             EXPECT_EQ(fixture::get16(current_machine, kCtl + stage::ctl::speed0 + 8), 0x0123);
             // Rounded down to whole pixels, then this frame's scroll at the new speed.
             EXPECT_EQ(fixture::get16(current_machine, kCtl + stage::ctl::acc0 + 8), 0x01C0 + 0x0123 - 0x0200);
             EXPECT_EQ(fixture::get16(current_machine, ram_layer_steps + 8), 0x1040 + 0x0123);
         }},
        {"tile stream", 0x0C, 1, 0x000C1234, nothing,
         [] { EXPECT_EQ(fixture::get32(current_machine, kLayer1 + 2), 0x000C1234u); }},
        {"layer-0 loop on", 0x10, 0, 0, [] { fixture::set16(current_machine, kCtl + 14, 7); },
         [] {
             EXPECT_EQ(fixture::get16(current_machine, kCtl + 14), 0);
             EXPECT_EQ(fixture::get8(current_machine, kCtl + 3), 0x2F);
         }},
        {"layer-1 rows off", 0x14, 1, 0, nothing, [] { EXPECT_EQ(fixture::get8(current_machine, kCtl + 3), 0x8F); }},
        {"layer-1 rows off (second entry)", 0x18, 1, 0, nothing,
         [] { EXPECT_EQ(fixture::get8(current_machine, kCtl + 3), 0x8F); }},
        {"layer-1 rows on", 0x1C, 1, 0, [] { fixture::set8(current_machine, kCtl + 3, 0x8F); },
         [] { EXPECT_EQ(fixture::get8(current_machine, kCtl + 3), 0x0F); }},
        {"hold position", 0x20, 0, 0, nothing, [] { EXPECT_EQ(fixture::get8(current_machine, kCtl + 3), 0x4F); }},
        {"tile mark, operand 0 on stream 2: the row written last", 0x24, 2, 0,
         [] {
             fixture::set16(current_machine, kLayer2, 0x0027);
             fixture::set32(current_machine, kLayer2 + 2, 0x000C0500);
         },
         [] {
             EXPECT_EQ(fixture::get8(current_machine, ram_player_edge_flags), 0x04);
             EXPECT_EQ(fixture::get32(current_machine, kCtl + 22), 0x000C0500u - 40);
             EXPECT_EQ(fixture::get16(current_machine, kCtl + 26), 0x0024);
         }},
        {"tile mark on stream 0 does nothing", 0x24, 0, 0x000C0000, nothing,
         [] { EXPECT_EQ(fixture::get32(current_machine, kCtl + 10), 0u); }},
        {"tile resume with a stream", 0x28, 1, 0x000C2000,
         [] { fixture::set8(current_machine, ram_stage_ctrl_flags, 0x40); },
         [] {
             EXPECT_EQ(fixture::get8(current_machine, ram_stage_ctrl_flags), 0);
             EXPECT_EQ(fixture::get32(current_machine, kLayer1 + 2), 0x000C2000u);
         }},
        {"tile back 12 rows", 0x2C, 1, 0, [] { fixture::set32(current_machine, kLayer1 + 2, 0x000C1000); },
         [] {
             EXPECT_EQ(fixture::get32(current_machine, kLayer1 + 2), 0x000C1000u - 480);
             EXPECT_EQ(fixture::get8(current_machine, ram_stage_ctrl_flags), 0x10);
         }},
        {"tile forward 12 rows", 0x30, 2, 0,
         [] {
             fixture::set32(current_machine, kLayer2 + 2, 0x000C1000);
             fixture::set8(current_machine, ram_player_edge_flags, 0x10);
         },
         [] {
             EXPECT_EQ(fixture::get32(current_machine, kLayer2 + 2), 0x000C1000u + 480);
             EXPECT_EQ(fixture::get8(current_machine, ram_player_edge_flags), 0);
         }},
        {"layer pan off", 0x34, 1, 0x00010000, nothing,
         [] { EXPECT_EQ(fixture::get8(current_machine, ram_stage_ctrl_flags), 0x20); }},
        {"layer pan shift cleared", 0x34, 2, 0, [] { fixture::set16(current_machine, ram_pan_shift + 4, 3); },
         [] {
             EXPECT_EQ(fixture::get16(current_machine, ram_pan_shift + 4), 0);
             EXPECT_EQ(fixture::get8(current_machine, ram_player_edge_flags), 0);
         }},
        {"stage hook", 0x58, 0, 0x00012345, [] { fixture::set16(current_machine, ram_stage_hook_arg, 9); },
         [] {
             EXPECT_EQ(fixture::get32(current_machine, ram_stage_hook), 0x00012345u);
             EXPECT_EQ(fixture::get16(current_machine, ram_stage_hook_arg), 0);
         }},
        {"spawn", 0x60, 0, 0x01230045, nothing,
         [] {
             EXPECT_EQ(fixture::get16(current_machine, task::record(7)), 0x8007);
             EXPECT_EQ(fixture::get32(current_machine, task::record(7) + 8), 0x00000045u);
             EXPECT_EQ(fixture::get32(current_machine, task::record(7) + 12), 0x01230001u);
         }},
    };
    for (const Case& c : cases) {
        fresh_machine();
        script(c.stream, kScript, {{50, c.command, c.operand}});
        tile_streams_at_rom();
        c.before();
        set16(ram_stage_id, 0);
        m68k_regs.a[5] = kCtl;
        m68k_regs.a[4] = kStream0 + 10 * c.stream;
        m68k_regs.d[7] = 50;
        ASSERT_TRUE(run_at(c.stream == 0   ? stage::layer0_update_entry
                           : c.stream == 1 ? stage::layer1_update_entry
                                           : stage::layer2_update_entry))
            << c.what;
        EXPECT_EQ(ram16(kStream0 + 10 * c.stream), 0xFFFF) << c.what << ": the stream went on";
        SCOPED_TRACE(c.what);
        c.check();
    }
    // The commands with no effect of their own leave D0-D7 but D0/D1/A0 and
    // the controller as they were.
    for (uint16_t command : {0x00, 0x04, 0x38, 0x3C, 0x40, 0x48, 0x4C, 0x50, 0x54, 0x5C, 0x64}) {
        fresh_machine();
        script(0, kScript, {{50, command, 0x000C0000}});
        const std::vector<uint8_t> before = ram_bytes(kCtl, 64);
        m68k_regs.a[0] = kScript + 2;
        m68k_regs.a[4] = kStream0;
        m68k_regs.a[5] = kCtl;
        m68k_regs.d[1] = 0;
        ASSERT_TRUE(run_at(0x0031C4 + command)) << std::hex << command;
        EXPECT_EQ(ram_bytes(kCtl, 64), before) << std::hex << command;
        EXPECT_EQ(pending(0), kScript + 10) << std::hex << command;
    }
    // Outside demo play the one with a word operand hands it over in D0.
    script(0, kScript, {{50, 0x44, 0xBEEF0000}});
    m68k_regs.a[0] = kScript + 2;
    m68k_regs.a[4] = kStream0;
    ASSERT_TRUE(run_at(0x0031C4 + 0x44));
    EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, 0xBEEFu);
}

}  // namespace
