// The diagnostic copy of the queued sound (VANTREL_DUMP_AUDIO). A write that
// fails, or writes less than it was given (a full disk, /dev/full), is said
// once with the system's reason, and the dump stops there: the game plays
// on without it.
#pragma once
#include <cstddef>
#include <cstdio>

// Opens path for the dump, unbuffered, so that each write reaches the
// system at once and a failure is known with its reason when it happens
// (none is left for the close). Null: errno holds why.
FILE* audio_dump_open(const char* path);

// Writes the bytes to *dump. When they are not all written: one line on
// err, "audio: cannot write PATH: REASON (VANTREL_DUMP_AUDIO); ...", and
// the dump is closed and *dump null.
void audio_dump_write(FILE** dump, const void* data, size_t bytes, FILE* err);
