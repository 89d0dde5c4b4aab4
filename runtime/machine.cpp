#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "runtime/game_ram.h"
#include "runtime/machine.h"
#include "runtime/sound_chip.h"
#include "runtime/video.h"

Machine* current_machine = nullptr;

Machine* machine_create() {
    // calloc gives the zeroed record the rest of the runtime expects.
    auto* m = static_cast<Machine*>(std::calloc(1, sizeof(Machine)));
    if (m == nullptr) return nullptr;
    m->palette_dirty = 1;
    m->input_p1 = 0;
    m->input_p2 = 0;
    eeprom_reset(m);
    sound_init(m);
    current_machine = m;
    for (auto& dirty : m->layer_dirty) dirty = 1;
    return m;
}

void machine_destroy(Machine* m) {
    if (m == nullptr) return;
    std::free(m->rom);
    std::free(m->sprite_gfx);
    std::free(m->sprite_pixels);
    for (int l = 0; l < kLayers; ++l) {
        std::free(m->layer_gfx[l]);
        std::free(m->layer_pixels[l]);
        std::free(m->layer_map_pixel[l]);
        std::free(m->layer_map_colour[l]);
        std::free(m->layer_map_priority[l]);
    }
    std::free(m->sample_rom);
    if (current_machine == m) current_machine = nullptr;
    std::free(m);
}

void machine_set_inputs(Machine* m, uint16_t p1, uint16_t p2) {
    m->input_p1 = p1;
    m->input_p2 = p2;
}

void machine_set_countdown(Machine* m) { m->countdowns[0] = 6; }

int machine_pending_irq() { return current_machine ? current_machine->pending_irq_level : 0; }

void machine_clear_irq() {
    if (current_machine) current_machine->pending_irq_level = 0;
}

void machine_raise_vblank() {
    Machine* m = current_machine;
    if (m == nullptr) return;
    m->frame_counter += 1;
    m->vblank_flag = 1;
    m->pending_irq_level = 1;
    m->frame_end_pending = 1;
}

void machine_end_frame() {
    Machine* m = current_machine;
    if (m == nullptr || !m->frame_end_pending) return;
    if (work_ram_word(m, ram_vblank_flag) == 0) m->vmiss_count += 1;
    m->frame_end_pending = 0;
    // The render runs on this thread without waiting on anything, so its
    // elapsed time on a monotonic clock is its processor time (but for
    // preemption), and reading that clock needs no system call where a
    // processor-time read does.
    const auto t0 = std::chrono::steady_clock::now();
    video_render(m);
    const auto t1 = std::chrono::steady_clock::now();
    m->render_ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    if (m->render_ms > m->render_ms_max) m->render_ms_max = m->render_ms;
    for (auto& c : m->countdowns) {
        if (c > 0) c -= 1;
    }
    if (m->frame_callback) m->frame_callback(m, m->callback_user);
    if (m->frame_limit != 0 && m->frame_counter >= m->frame_limit) {
        m->limit_reached = 1;
        // A limit without a jump point has nowhere to go: the run loop sees
        // limit_reached and stops on its own.
        if (m->jump_buffer) std::longjmp(*m->jump_buffer, 1);
    }
}

void machine_report_bad_access(const Machine* m) {
    std::fprintf(stderr, "frames=%llu bad_reads=%llu bad_writes=%llu last_bad=%06X\n",
                 static_cast<unsigned long long>(m->frame_counter), static_cast<unsigned long long>(m->bad_reads),
                 static_cast<unsigned long long>(m->bad_writes), m->last_bad_address);
}
