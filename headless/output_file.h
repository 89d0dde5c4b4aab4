// The runner's output files (--hashes, --wav, --png) as the system sees
// them: a regular file, a device, or a pipe that may have no reader yet.
// Every failure keeps the system's reason, so that the one line a user sees
// for it says why.
#pragma once
#include <csignal>
#include <cstdio>
#include <string>

struct OutputFile {
    const char* option;  // "--hashes", "--wav", "--png"
    const char* path;
    FILE* file;     // null: not open
    bool regular;   // a regular file, which a run that never started removes again
    bool seekable;  // false for a pipe, a socket or a terminal
    int error;      // errno of the first failed open or write; 0: none
};

// Whether path is "-", standard output.
bool output_is_standard(const char* path);

// The path the system knows the output by: /dev/stdout for "-", so that it
// is told apart from other files (and found to be one with /dev/stdout).
const char* output_system_path(const char* path);

// The output's name in a message: "standard output" for "-".
std::string output_name(const char* path);

enum class OutputOpened { kOpen, kFailed, kStopped };

// Whether path names a named pipe (after links), which only an open that
// finds a reader can tell anything more about.
bool output_is_pipe(const char* path);

// Whether the file at path can be written, or a new one made there, without
// writing to it: leaves nothing behind and truncates nothing. A named pipe
// passes untried. false: error holds the reason.
bool output_can_write(const char* path, int* error);

// Opens path for writing as fopen's "wb" does; "-" takes standard output as
// it is (a file opened for appending is not sought in). A named pipe nobody reads yet
// is said once on err and then waited for; a stop signal (stop turning
// non-zero) ends the wait with kStopped. kFailed: out->error holds why.
OutputOpened output_open(OutputFile* out, const char* option, const char* path, const volatile sig_atomic_t* stop,
                         FILE* err);

// After a write to file: keeps the reason of its first failure in *error.
void output_note(FILE* file, int* error);

// Flushes and closes; false when anything written was lost (out->error then
// holds the first reason).
bool output_close(OutputFile* out);

// Closes an output of a run that never started; a regular file it made
// is removed again, so no empty output is left behind.
void output_discard(OutputFile* out);

// "vantrel_headless: cannot write PATH: REASON".
void output_cannot_write(const char* path, int error, FILE* err);
