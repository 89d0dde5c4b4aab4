// A synthetic ROM set for tests: the 13 files under their genuine names and
// sizes with deterministic contents (never real game data), written into a
// folder or a zip archive, with an optional program image of the caller's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "romset/romset.h"

namespace synthetic {

inline constexpr size_t kProgramSize = 0x100000;

// What the graphics and sample files hold: a hashed filler (fast, every
// file and page different, for tests of the loader) or made-up pictures and
// sounds that a user can see and hear (synthetic/graphics.h, samples.h).
enum class Contents { filler, legible };

struct Options {
    // 1 MB program image in 68000 byte order, split into the even-byte and
    // odd-byte halves; null gives a deterministic filler.
    const std::vector<uint8_t>* program = nullptr;
    // 128-byte default EEPROM image; null gives a deterministic filler.
    const std::vector<uint8_t>* eeprom = nullptr;
    uint32_t seed = 0;  // another seed gives other contents for every file
    Contents contents = Contents::filler;
    uint32_t omit = 0;  // bit i leaves out table entry i
    // File names by table index; empty keeps the genuine names.
    std::vector<std::string> names;
    // Further files written beside the set (name relative to the set).
    std::vector<std::pair<std::string, std::vector<uint8_t>>> extra_files;
};

enum class Compression { stored, deflated };

struct ZipOptions {
    Options files;
    Compression compression = Compression::deflated;
    // Prefix of every stored name, e.g. "set/" for a subfolder (which also
    // gets its own directory entry).
    std::string folder;
};

// The bytes of table entry index (0-12) as the writers write them.
std::vector<uint8_t> file_contents(size_t index, const Options& options = {});
// The name entry index is written under.
std::string file_name(size_t index, const Options& options = {});

// Writes the set into dir (created when missing); false on any I/O failure.
bool write_folder(const std::string& dir, const Options& options = {});
// Writes a zip archive at path; false on failure.
bool write_zip(const std::string& path, const ZipOptions& options = {});

// A ROM table carrying the real digests of the synthetic files, for tests of
// recognition by content. Keep it alive while the loader uses it.
class DigestTable {
public:
    explicit DigestTable(const Options& options = {});
    DigestTable(const DigestTable&) = delete;
    DigestTable& operator=(const DigestTable&) = delete;
    const RomEntry* entries() const { return entries_.data(); }

private:
    std::array<std::string, kRomEntryCount> crc_;
    std::array<std::string, kRomEntryCount> sha_;
    std::array<RomEntry, kRomEntryCount> entries_;
};

// A fresh, empty temporary folder, removed with everything in it on
// destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Writes bytes to path, replacing it; false on failure.
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace synthetic
