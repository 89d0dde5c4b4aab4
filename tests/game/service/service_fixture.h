// The service mode's tests: the synthetic program image (its service
// tables, menu branches and crash vectors), a per-frame-end input script for
// runs with the real interrupt handler, and stand-ins that make a game frame
// of wait_vblank and input_edges scriptable for the screens' own logic.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "runtime/kit.h"
#include "tests/game/system/system_fixture.h"

namespace service_test {

// Player-1 input-word bits of the service inputs (they read 0 at 0xD00000).
inline constexpr uint16_t kService9 = 0x0200, kService11 = 0x0800;

// A sprite of sprite_put_regs_keep_a0 as its registers D1-D5.
struct Put {
    uint16_t a, b, attr, code, size;
    bool operator==(const Put&) const = default;
};
inline void PrintTo(const Put& p, std::ostream* os) {
    *os << std::hex << "{a " << p.a << ", b " << p.b << ", attr " << p.attr << ", code " << p.code << ", size "
        << p.size << "}";
}

class ServiceTest : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        m->frame_callback = [](Machine*, void* user) {
            auto* self = static_cast<ServiceTest*>(user);
            ++self->frame_ends;
            if (self->on_frame_end) self->on_frame_end(self->frame_ends);
        };
        m->callback_user = this;
    }
    // Runs from `entry` with the real frame cycle until the program jumps to
    // the reset entry (true) or `limit` frame ends have passed (false).
    bool run_until_reset(uint32_t entry, uint64_t limit) {
        std::jmp_buf jump;
        m->jump_buffer = &jump;
        m->frame_limit = limit;
        bool reset = false;
        if (setjmp(jump) == 0) {
            run_at(entry);
            reset = m68k_regs.pc == 0x00595A;
        }
        m->jump_buffer = nullptr;
        m->frame_limit = 0;
        return reset;
    }
    // Game frames by stand-ins: wait_vblank counts a frame and calls
    // on_game_frame(frame) (which may write RAM as the interrupt would);
    // input_edges writes the scripted new/held words, if any.
    void script_frames() {
        stand_in(0x04F35E, [this] {
            ++game_frames;
            if (on_game_frame) on_game_frame(game_frames);
            k68::rts();
        });
    }
    // Player 1's held (high byte) and new (low byte) word per game frame,
    // and player 2's, through input_edges.
    void script_edges(std::function<uint16_t(int)> p1, std::function<uint16_t(int)> p2 = nullptr) {
        edges_p1 = std::move(p1);
        edges_p2 = std::move(p2);
        stand_in(0x04F546, [this] {
            poke16(0x104496, edges_p1 ? edges_p1(game_frames) : 0);
            poke16(0x104498, edges_p2 ? edges_p2(game_frames) : 0);
            k68::rts();
        });
    }
    // A routine entry that records its arrival and ends the run there.
    void arrive_at(uint32_t address, std::vector<uint32_t>* log) {
        stand_in(address, [address, log] {
            log->push_back(address);
            m68k_regs.pc = 0x000002;
        });
    }
    // Records every sprite of sprite_put_regs_keep_a0.
    void record_puts() {
        stand_in(0x0527F0, [this] {
            puts.push_back({static_cast<uint16_t>(m68k_regs.d[1]), static_cast<uint16_t>(m68k_regs.d[2]),
                            static_cast<uint16_t>(m68k_regs.d[3]), static_cast<uint16_t>(m68k_regs.d[4]),
                            static_cast<uint16_t>(m68k_regs.d[5])});
            k68::rts();
        });
    }
    // The message numbers print_message is called with.
    void record_messages() {
        stand_in(0x04FC8C, [this] {
            messages.push_back(m68k_regs.d[0] & 0xFF);
            k68::rts();
        });
    }
    std::function<void(int)> on_frame_end;
    std::function<void(int)> on_game_frame;
    std::function<uint16_t(int)> edges_p1, edges_p2;
    int game_frames = 0;
    std::vector<Put> puts;
    std::vector<uint32_t> messages;
};

}  // namespace service_test
