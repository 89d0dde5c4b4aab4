// What a path names, told apart by what the file is, not by how it is
// spelled: links, "./", "..", a link to the folder and hard links all name
// the file they lead to. Both programs use it to keep their outputs off the
// files the ROM set was loaded from.
#pragma once
#include <cstdint>
#include <string>

#include "romset/romset.h"

// A file that exists is known by its device and inode (and real path); one
// that does not exist yet by the real path of its folder plus its name,
// after any links that lead to it.
struct PathIdentity {
    std::string real_path;
    bool exists;
    uint64_t device;
    uint64_t inode;
};

PathIdentity identify_path(const char* path);
// True when writing to a would write to b.
bool same_file(const PathIdentity& a, const PathIdentity& b);

// The lock file a run keeps beside the settings file at path: PATH.lock
// beside the file its links lead to.
std::string settings_lock_path(const char* settings_path);

// Whether path leads (after links) to a regular file that another open of it
// holds a lock on (flock): as a running program holds the lock file beside
// the settings file it uses. Probed with a shared lock, let go at once.
bool lock_held_at(const char* path);

// The file of the most recent ROM-set load (one the set took, or the archive
// it read) that writing to path would write over, or null.
const RomsetInput* romset_input_at(const char* path);
