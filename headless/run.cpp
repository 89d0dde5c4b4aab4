#include "headless/run.h"

#include <signal.h>
#include <sys/stat.h>

#include <csetjmp>
#include <cstdint>
#include <cstdlib>

#include "game/dispatch_table.h"
#include "headless/frame.h"
#include "headless/output_paths.h"
#include "headless/wav.h"
#include "romset/romset.h"
#include "runtime/dispatch.h"
#include "runtime/eeprom.h"
#include "runtime/game_ram.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/run_loop.h"

namespace {

// The address just past work RAM, which the game's service menu reads once.
constexpr uint32_t kGameOwnStrayRead = 0x110000;

// A signal that asks the run to stop; the frame end that sees it ends the
// run the way the frame limit does, so the files are completed.
volatile sig_atomic_t stop_signal = 0;

void on_stop_signal(int signal_number) { stop_signal = signal_number; }

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

const char* signal_name(int signal_number) {
    switch (signal_number) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

struct SignalHandlers {
    struct sigaction previous[3];
};

void catch_stop_signals(SignalHandlers* saved) {
    stop_signal = 0;
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < 3; ++i) sigaction(kStopSignals[i], &action, &saved->previous[i]);
}

void restore_signals(const SignalHandlers& saved) {
    for (size_t i = 0; i < 3; ++i) sigaction(kStopSignals[i], &saved.previous[i], nullptr);
}

EepromFile settings;

// The frame callback of the run: the runner's own, then the settings the
// game has finished writing, then a stop asked for by a signal.
void run_frame_callback(Machine* machine, void* user) {
    headless_frame_callback(machine, user);
    eeprom_file_frame_end(&settings, machine);
    if (stop_signal != 0 && machine->jump_buffer != nullptr) std::longjmp(*machine->jump_buffer, 1);
}

bool below_limit(void* user) {
    const auto* machine = static_cast<const Machine*>(user);
    return machine->frame_counter < machine->frame_limit;
}

bool is_regular_file(FILE* file) {
    struct stat st {};
    return fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);
}

unsigned zero_sprite_count(const Machine* machine) {
    unsigned count = 0;
    for (size_t e = 0; e < 1024; ++e) {
        const uint8_t* p = machine->sprite_ram + 16 * e;
        bool zero = true;
        for (int i = 0; i < 16; ++i) zero = zero && p[i] == 0;
        count += zero ? 1 : 0;
    }
    return count;
}

void dump_video(const Machine* machine, FILE* err) {
    for (int n = 0; n < kLayers; ++n) {
        std::fprintf(err, "layer%d regs %04X %04X %04X\n", n, machine->layer_ctrl[n][0], machine->layer_ctrl[n][1],
                     machine->layer_ctrl[n][2]);
    }
    std::fprintf(err, "video regs %04X %04X %04X %04X %04X %04X\n", machine->video_regs[0], machine->video_regs[1],
                 machine->video_regs[2], machine->video_regs[3], machine->video_regs[4], machine->video_regs[5]);
}

void print_summary(const Machine* machine, FILE* err) {
    const HeadlessFrameState& s = headless_frame_state;
    const unsigned irq_count = work_ram_word(machine, ram_irq_count);
    const unsigned random_low = work_ram_byte(machine, ram_random_index + 1);
    std::fprintf(err,
                 "frames=%llu hashes=%016llx bad=%llu/%llu pc=%06X irq=%u vbl=%04X.%02X vmiss=%llu zsprites=%u "
                 "frame_max=%.2fms cpu_max=%.2fms video_max=%.2fms over17.4=%llu\n",
                 static_cast<unsigned long long>(machine->frame_counter),
                 static_cast<unsigned long long>(s.last.combined), static_cast<unsigned long long>(machine->bad_reads),
                 static_cast<unsigned long long>(machine->bad_writes), m68k_regs.pc & 0xFFFFFF,
                 m68k_regs.interrupts_taken, irq_count, random_low,
                 static_cast<unsigned long long>(machine->vmiss_count), zero_sprite_count(machine), s.frame_max_ms,
                 s.cpu_max_ms, machine->render_ms_max, static_cast<unsigned long long>(s.over));
}

// The object types that ended for want of a game routine: each address once,
// with the objects it ended. They do not make the run unclean.
void print_vanished(FILE* err) {
    for (int i = 0; i < m68k_vanished_count(); ++i) {
        const VanishedTarget v = m68k_vanished(i);
        std::fprintf(err, "vantrel_headless: no translated code at %06X for an object type: %u objects ended\n",
                     v.address, v.objects);
    }
    if (m68k_vanished_dropped() != 0) {
        std::fprintf(err, "vantrel_headless: %u more objects ended at further addresses without translated code\n",
                     m68k_vanished_dropped());
    }
}

// Closes the hashes file; false when anything written to it was lost.
bool close_hashes(FILE* file) {
    if (file == nullptr) return true;
    const bool ok = std::ferror(file) == 0;
    return std::fclose(file) == 0 && ok;
}

// Puts the final header over the place holder and closes the file; false
// when the recording could not be completed.
bool close_wav(FILE* file, uint32_t data_bytes) {
    uint8_t header[kWavHeaderBytes];
    wav_header(header, data_bytes);
    bool ok = std::ferror(file) == 0;
    ok = std::fseek(file, 0, SEEK_SET) == 0 && ok;
    ok = ok && std::fwrite(header, 1, sizeof header, file) == sizeof header;
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int headless_run(Machine* machine, const HeadlessOptions& o, FILE* out, FILE* err) {
    if (!outputs_apart(o, err)) return kExitUsage;
    eeprom_file_open(&settings, machine, o.eeprom_path, "vantrel_headless", err);

    FILE* wav = nullptr;
    if (o.wav_path != nullptr) {
        wav = std::fopen(o.wav_path, "wb");
        if (wav == nullptr) {
            std::fprintf(err, "vantrel_headless: cannot write %s\n", printable_path(o.wav_path).c_str());
            eeprom_file_close(&settings, machine);
            return kExitOutputFile;
        }
        const uint8_t place_holder[kWavHeaderBytes] = {};
        std::fwrite(place_holder, 1, sizeof place_holder, wav);
    }
    FILE* hashes = nullptr;
    if (o.hashes_path != nullptr) {
        hashes = std::fopen(o.hashes_path, "w");
        if (hashes == nullptr) {
            // The recording was never started: leave no empty WAV behind.
            if (wav != nullptr) {
                const bool remove_wav = is_regular_file(wav);
                std::fclose(wav);
                if (remove_wav) std::remove(o.wav_path);
            }
            std::fprintf(err, "vantrel_headless: cannot write %s\n", printable_path(o.hashes_path).c_str());
            eeprom_file_close(&settings, machine);
            return kExitOutputFile;
        }
    }

    headless_frame_begin(&o, hashes, wav, err);
    std::jmp_buf jump;
    machine->frame_callback = run_frame_callback;
    machine->callback_user = nullptr;
    machine->jump_buffer = &jump;
    machine->frame_limit = o.frame_limit;

    std::fprintf(out, "ROM: %s\n", printable_path(o.rom_path).c_str());
    std::fflush(out);
    m68k_reset();
    std::fprintf(err, "reset: SSP=%08X PC=%08X frames=%llu\n", m68k_regs.a[7], m68k_regs.pc,
                 static_cast<unsigned long long>(o.frame_limit));

    // Written between setjmp and the long jump, so kept in memory.
    volatile int result = kExitClean;
    volatile bool check_returned = true;
    SignalHandlers handlers;
    catch_stop_signals(&handlers);
    if (setjmp(jump) == 0) {
        // Every other stop, and the long jump of the frame limit, goes on to
        // the check whether the limit was reached.
        const RunOutcome run = run_dispatch_loop(below_limit, machine);
        if (run.stop == RunStop::kNoRoutine) {
            std::fprintf(err,
                         "vantrel_headless: the game went on to its code at %06X, which this build does not have yet "
                         "(or the program ROM is not the one it plays): the run stops here\n",
                         run.pc & 0xFFFFFF);
            result = kExitNoRoutine;
            check_returned = false;
        }
    }
    restore_signals(handlers);
    machine->frame_callback = nullptr;
    machine->jump_buffer = nullptr;
    // The hashes still being taken, and the last frame end's for the summary.
    headless_frame_finish();
    int code = result;

    const int stopped_by = stop_signal;
    if (stopped_by != 0) {
        std::fprintf(err, "vantrel_headless: stopped by %s after %llu frames\n", signal_name(stopped_by),
                     static_cast<unsigned long long>(machine->frame_counter));
        check_returned = false;
    }
    if (check_returned && machine->frame_counter < o.frame_limit) {
        std::fprintf(err, "vantrel_headless: program returned after %llu frames\n",
                     static_cast<unsigned long long>(machine->frame_counter));
        code = kExitReturnedEarly;
    }
    if (machine->bad_reads != 0 || machine->bad_writes != 0) {
        // The one read the game itself makes past the end of work RAM (its
        // service menu pops the word above the stack top) is named as such.
        const bool game_own =
            machine->bad_reads == 1 && machine->bad_writes == 0 && machine->last_bad_address == kGameOwnStrayRead;
        std::fprintf(
            err, "vantrel_headless: %llu bad reads, %llu bad writes (last %06X%s)\n",
            static_cast<unsigned long long>(machine->bad_reads), static_cast<unsigned long long>(machine->bad_writes),
            machine->last_bad_address,
            game_own ? ": the game's own read of the word past the end of work RAM, made by its service menu" : "");
        code = kExitBadAccess;
    }
    if (m68k_missing_count() != 0 && std::getenv("VANTREL_TRACE_MISSING") == nullptr) {
        std::fprintf(err, "vantrel_headless: %u computed targets had no translated code (last %06X)\n",
                     m68k_missing_count(), m68k_last_missing());
        code = kExitMissingTarget;
    }
    const bool settings_kept = eeprom_file_close(&settings, machine);
    if (std::getenv("VANTREL_DUMP_VIDEO") != nullptr) dump_video(machine, err);
    print_vanished(err);
    print_summary(machine, err);

    // A run whose files lost data must not pass for a clean one.
    if (!close_hashes(hashes)) {
        std::fprintf(err, "vantrel_headless: cannot write %s\n", printable_path(o.hashes_path).c_str());
        if (code == kExitClean) code = kExitOutputFile;
    }
    if (wav != nullptr) {
        const uint32_t bytes = headless_frame_state.wav_data_bytes;
        if (close_wav(wav, bytes)) {
            std::fprintf(err, "audio: %s (%u bytes, 44100 Hz stereo)\n", printable_path(o.wav_path).c_str(), bytes);
        } else {
            std::fprintf(err, "vantrel_headless: cannot write %s\n", printable_path(o.wav_path).c_str());
            if (code == kExitClean) code = kExitOutputFile;
        }
    }
    if (headless_frame_state.png_failed && code == kExitClean) code = kExitOutputFile;
    if (!settings_kept && code == kExitClean) code = kExitOutputFile;
    if (stopped_by != 0) code = 128 + stopped_by;
    headless_frame_state.hashes = nullptr;
    headless_frame_state.wav = nullptr;
    return code;
}

int headless_main(int argc, char** argv, FILE* out, FILE* err) {
    HeadlessOptions o = headless_default_options();
    const int parsed = headless_parse_options(argc, argv, &o, out, err);
    if (parsed != kHeadlessRun) return parsed;

    game_install_dispatch_table();
    Machine* machine = machine_create();
    if (machine == nullptr) {
        std::fputs("vantrel_headless: out of memory\n", err);
        return kExitUsage;
    }
    char error[1024] = {};
    if (!romset_load_path(machine, o.rom_path, error, sizeof error)) {
        std::fprintf(err, "vantrel_headless: %s\n", error);
        machine_destroy(machine);
        return kExitRomSet;
    }
    // Before anything is written or locked: an output over a file of the set
    // would destroy it.
    if (!outputs_spare_the_set(o, err)) {
        machine_destroy(machine);
        return kExitUsage;
    }
    if (!romset_check_program(machine, error, sizeof error)) {
        std::fprintf(err, "vantrel_headless: %s\n", error);
        machine_destroy(machine);
        return kExitRomSet;
    }
    const int code = headless_run(machine, o, out, err);
    machine_destroy(machine);
    return code;
}
