// Where the runner's outputs go, checked before anything is written: no
// output may write over a file the ROM set was loaded from, and no two of
// the files a run names may be one file. Files are told apart by what they
// are, not by how they are spelled: links, "./", "..", a link to the folder
// and hard links all name the file they lead to.
#pragma once
#include <cstdio>

#include "headless/options.h"
#include "romset/path_identity.h"

// False after one line on err when --eeprom, --hashes, --wav or --png names
// a file the most recent ROM-set load took into the set, or the archive it
// read. Other files beside the set are the user's to name.
bool outputs_spare_the_set(const HeadlessOptions& options, FILE* err);

// False after one line on err when two of --rom, --eeprom, --hashes, --wav
// and --png name one file, whether it exists yet or not.
bool outputs_apart(const HeadlessOptions& options, FILE* err);

// False after one line on err when --hashes, --wav or --png names the
// settings file of a running vantrel: one whose lock (the file
// PATH.lock beside it) another program holds. The run would replace that
// run's settings under it. False too, after one line, when an output or
// --eeprom names a lock file: that of this run's own --eeprom, or one that
// another program holds (the lock of a running run's settings).
bool outputs_spare_running_settings(const HeadlessOptions& options, FILE* err);
