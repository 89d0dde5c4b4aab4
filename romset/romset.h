// The ROM-set loader: reads the user's zip archive or folder, recognises the
// 13 files, and fills the machine's ROM regions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct Machine;

// One file of the set. Digests are lower-case hex texts; an entry whose two
// digests are empty is recognised by its size and base name instead.
struct RomEntry {
    const char* name;
    const char* crc32;  // 8 digits or ""
    const char* sha1;   // 40 digits or ""
    uint64_t size;
};

inline constexpr size_t kRomEntryCount = 13;

// A load's place for one table entry: the matched entry (null while empty)
// and the file's bytes, owned by the load while it runs.
struct RomSlot {
    const RomEntry* entry;
    uint8_t* data;
};

// The table of the genuine set, in slot order.
extern const RomEntry kRomTable[kRomEntryCount];

// Loads the set at path into machine: a folder, or a zip archive (known by
// its contents, whatever its name). On failure writes the reason into error
// (bounded by error_size; a null buffer or size 0 receives nothing). Where
// two files fit one slot, the exact name is taken before one in another
// case and a name at the top of an archive before one in a sub-folder, and
// a line on the notice stream names both and the choice. Only files that
// could fill an empty slot (by size and name, or by size and the archive's
// CRC-32) are read.
bool romset_load_path(Machine* machine, const char* path, char* error, size_t error_size);
// Folder mode, without clearing error first.
bool romset_load_folder(Machine* machine, const char* path, char* error, size_t error_size);
bool romset_load(Machine* machine, const char* path, bool zip, char* error, size_t error_size);

// After a load: true when the program ROM's reset vector names a routine of
// the installed dispatch table. Otherwise the files are not the program this
// build plays, and error says so, naming them.
bool romset_check_program(const Machine* machine, char* error, size_t error_size);

// The file the most recent load took for slot (its path, or "stored name in
// archive"), or "".
const char* romset_source(size_t slot);

// A file the most recent load read the set from: the archive, or each file
// of a folder that the set took. real_path has every link, "." and ".."
// resolved; device and inode tell the file under any other name (a hard
// link) too.
struct RomsetInput {
    std::string real_path;
    uint64_t device;
    uint64_t inode;
    bool archive;  // the zip archive the files came from
};

// The inputs of the most recent load: empty before one and after a load
// that failed.
const std::vector<RomsetInput>& romset_inputs();

// Where the loader's notices go (a choice between two files that fit one
// slot); null: stderr.
void romset_set_notice_stream(FILE* stream);

// Offers one file to the 13 slots. Takes ownership of data (a malloc'ed
// buffer) and returns true when a slot accepted it; otherwise the caller
// frees it, and scratch (256 bytes) says why.
bool romset_identify_file(RomSlot* slots, uint8_t* data, size_t length, const char* name, char* scratch);

// 8 MB of sprite graphics from two 4 MB files: each 4 output bytes are the
// next two bytes of a, swapped, then the next two bytes of b, swapped.
void romset_interleave_sprites(uint8_t* out, const uint8_t* a, const uint8_t* b);

// text as a message shows it: every control character escaped (\n, \t, \r,
// or \xNN), so that no name can split or garble the line. Every message that
// shows a path or an archive's stored name passes it through this.
std::string printable_path(const char* text);

// snprintf into buffer, truncated to size - 1 characters and terminated;
// does nothing when buffer is null or size is 0.
void format_bounded(char* buffer, size_t size, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// Test seams.
// Replaces the table the loader recognises files by (count must be 13 and
// every size must equal the genuine one, since the regions are built from
// them); returns false and changes nothing otherwise.
bool romset_set_table(const RomEntry* table, size_t count);
void romset_restore_table();
const RomEntry* romset_table();
// The last archive-level or file-level message of the most recent load
// (what the caller's error shows when no completeness or region message was
// written), or "".
const char* romset_last_error();
// Replaces malloc for the file buffers and ROM regions (null restores it).
// Whatever the hook returns is released with free().
using RomsetAllocHook = void* (*)(size_t size);
void romset_set_alloc_hook(RomsetAllocHook hook);
