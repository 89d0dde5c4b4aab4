// Where the runner's outputs go, checked before anything is written: no
// output may write over a file the ROM set was loaded from, and no two of
// the files a run names may be one file. Files are told apart by what they
// are, not by how they are spelled: links, "./", "..", a link to the folder
// and hard links all name the file they lead to.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "headless/options.h"

// What a path names. A file that exists is known by its device and inode
// (and real path); one that does not exist yet by the real path of its
// folder plus its name, after any links that lead to it.
struct PathIdentity {
    std::string real_path;
    bool exists;
    uint64_t device;
    uint64_t inode;
};

PathIdentity identify_path(const char* path);
// True when writing to a would write to b.
bool same_file(const PathIdentity& a, const PathIdentity& b);

// False after one line on err when --eeprom, --hashes, --wav or --png names
// a file the most recent ROM-set load took into the set, or the archive it
// read. Other files beside the set are the user's to name.
bool outputs_spare_the_set(const HeadlessOptions& options, FILE* err);

// False after one line on err when two of --rom, --eeprom, --hashes, --wav
// and --png name one file, whether it exists yet or not.
bool outputs_apart(const HeadlessOptions& options, FILE* err);
