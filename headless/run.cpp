#include "headless/run.h"

#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>

#include "game/dispatch_table.h"
#include "headless/frame.h"
#include "headless/output_file.h"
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
    struct sigaction pipe;
};

// Caught from before the outputs are opened, so that a wait for the reader
// of a pipe can be stopped too: the handlers do not restart system calls.
// A pipe whose reader has gone fails its writes (EPIPE) and is reported like
// any other output that cannot be written, instead of ending the run without
// its summary.
void catch_stop_signals(SignalHandlers* saved) {
    stop_signal = 0;
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < 3; ++i) sigaction(kStopSignals[i], &action, &saved->previous[i]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved->pipe);
}

// Once the outputs are open, a stop signal restarts the write it interrupts:
// a write to a pipe whose reader is slow must not lose its data. The run
// stops at the next frame end.
void restart_after_stop_signals() {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal_number : kStopSignals) sigaction(signal_number, &action, nullptr);
}

void restore_signals(const SignalHandlers& saved) {
    for (size_t i = 0; i < 3; ++i) sigaction(kStopSignals[i], &saved.previous[i], nullptr);
    sigaction(SIGPIPE, &saved.pipe, nullptr);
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

// Whether the stream is the output (--wav -, --wav /dev/stdout): the "ROM:" line
// then goes to err, so that the output holds its own data alone. A
// character device (a terminal, /dev/null) keeps it.
bool stream_is_output(FILE* stream, FILE* output) {
    struct stat a {};
    struct stat b {};
    const int fd = fileno(stream);
    return output != nullptr && fd >= 0 && fstat(fd, &a) == 0 && fstat(fileno(output), &b) == 0 &&
           !S_ISCHR(a.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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

// A file the recording can seek in gets its final sizes over the header it
// started with; a pipe keeps the streaming header. False when the recording
// could not be completed.
bool close_wav(OutputFile* wav, uint32_t data_bytes) {
    if (wav->seekable && wav->file != nullptr) {
        uint8_t header[kWavHeaderBytes];
        wav_header(header, data_bytes);
        output_note(wav->file, &wav->error);
        if (wav->error == 0 && (std::fseek(wav->file, 0, SEEK_SET) != 0 ||
                                std::fwrite(header, 1, sizeof header, wav->file) != sizeof header))
            wav->error = errno != 0 ? errno : EIO;
    }
    return output_close(wav);
}

struct Outputs {
    OutputFile wav, hashes, png;
};

void discard_outputs(Outputs* outputs) {
    output_discard(&outputs->wav);
    output_discard(&outputs->hashes);
    output_discard(&outputs->png);
}

// Opens one output; 0, or the exit code after its line on err. Nothing of
// the run has started yet, so the outputs already open are discarded.
int open_one(OutputFile* output, const char* option, const char* path, Outputs* all, FILE* err) {
    const OutputOpened opened = output_open(output, option, path, &stop_signal, err);
    if (opened == OutputOpened::kOpen) return kExitClean;
    discard_outputs(all);
    if (opened == OutputOpened::kStopped) {
        std::fprintf(err, "vantrel_headless: stopped by %s while waiting for a reader of %s\n",
                     signal_name(stop_signal), printable_path(path).c_str());
        return 128 + stop_signal;
    }
    output_cannot_write(path, output->error, err);
    return kExitOutputFile;
}

// Every output is tried before the run starts. Those that are no pipe are
// tried first, so that no run waits for a reader when another of its
// outputs cannot be written anyway. A snapshot into a regular file is made
// at its frame end (an older one stays until then); into a pipe or device
// it is opened now, as the other outputs are.
int open_outputs(const HeadlessOptions& o, Outputs* outputs, FILE* err) {
    *outputs = Outputs{};
    for (const char* path : {o.wav_path, o.hashes_path, o.png_path}) {
        int error = 0;
        if (path == nullptr || output_can_write(path, &error)) continue;
        output_cannot_write(path, error, err);
        return kExitOutputFile;
    }
    int code = kExitClean;
    if (o.wav_path != nullptr) code = open_one(&outputs->wav, "--wav", o.wav_path, outputs, err);
    if (code == kExitClean && outputs->wav.file != nullptr) {
        // The streaming header, until the end of the run gives the sizes.
        uint8_t header[kWavHeaderBytes];
        wav_stream_header(header);
        std::fwrite(header, 1, sizeof header, outputs->wav.file);
        output_note(outputs->wav.file, &outputs->wav.error);
    }
    if (code == kExitClean && o.hashes_path != nullptr)
        code = open_one(&outputs->hashes, "--hashes", o.hashes_path, outputs, err);
    struct stat st {};
    if (code == kExitClean && o.png_path != nullptr && stat(o.png_path, &st) == 0 && !S_ISREG(st.st_mode))
        code = open_one(&outputs->png, "--png", o.png_path, outputs, err);
    return code;
}

int run_with_outputs(Machine* machine, const HeadlessOptions& o, FILE* out, FILE* err) {
    eeprom_file_open(&settings, machine, o.eeprom_path, "vantrel_headless", err);
    Outputs outputs;
    const int opened = open_outputs(o, &outputs, err);
    if (opened != kExitClean) {
        eeprom_file_close(&settings, machine);
        return opened;
    }
    restart_after_stop_signals();

    headless_frame_begin(&o, outputs.hashes.file, outputs.wav.file, err);
    headless_frame_state.png = outputs.png.file;
    outputs.png.file = nullptr;
    std::jmp_buf jump;
    machine->frame_callback = run_frame_callback;
    machine->callback_user = nullptr;
    machine->jump_buffer = &jump;
    machine->frame_limit = o.frame_limit;

    FILE* rom_line = out;
    for (FILE* output : {outputs.wav.file, outputs.hashes.file, headless_frame_state.png})
        if (stream_is_output(out, output)) rom_line = err;
    std::fprintf(rom_line, "ROM: %s\n", printable_path(o.rom_path).c_str());
    std::fflush(rom_line);
    m68k_reset();
    std::fprintf(err, "reset: SSP=%08X PC=%08X frames=%llu\n", m68k_regs.a[7], m68k_regs.pc,
                 static_cast<unsigned long long>(o.frame_limit));

    // Written between setjmp and the long jump, so kept in memory.
    volatile int result = kExitClean;
    volatile bool check_returned = true;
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
    if (outputs.hashes.error == 0) outputs.hashes.error = headless_frame_state.hashes_error;
    if (outputs.hashes.file != nullptr && !output_close(&outputs.hashes)) {
        output_cannot_write(o.hashes_path, outputs.hashes.error, err);
        if (code == kExitClean) code = kExitOutputFile;
    }
    if (outputs.wav.file != nullptr) {
        const uint32_t bytes = headless_frame_state.wav_data_bytes;
        if (outputs.wav.error == 0) outputs.wav.error = headless_frame_state.wav_error;
        if (close_wav(&outputs.wav, bytes)) {
            std::fprintf(err, "audio: %s (%u bytes, 44100 Hz stereo)\n", output_name(o.wav_path).c_str(), bytes);
        } else {
            output_cannot_write(o.wav_path, outputs.wav.error, err);
            if (code == kExitClean) code = kExitOutputFile;
        }
    }
    // A snapshot's pipe whose frame end the run never reached.
    if (headless_frame_state.png != nullptr) std::fclose(headless_frame_state.png);
    headless_frame_state.png = nullptr;
    if (headless_frame_state.png_failed && code == kExitClean) code = kExitOutputFile;
    if (!settings_kept && code == kExitClean) code = kExitOutputFile;
    if (stopped_by != 0) code = 128 + stopped_by;
    headless_frame_state.hashes = nullptr;
    headless_frame_state.wav = nullptr;
    return code;
}

}  // namespace

int headless_run(Machine* machine, const HeadlessOptions& o, FILE* out, FILE* err) {
    if (!outputs_apart(o, err) || !outputs_spare_running_settings(o, err)) return kExitUsage;
    SignalHandlers handlers;
    catch_stop_signals(&handlers);
    const int code = run_with_outputs(machine, o, out, err);
    restore_signals(handlers);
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
