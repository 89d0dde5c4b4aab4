/*
 * Derives the bytes of each ROM table entry from its index and an Options value, then stores them
 * as a folder or zip archive or digests them into a ROM table. file_contents is the one source for
 * all three paths, so equal Options give a DigestTable that matches the files written. Its helpers
 * keep no state between calls; the seed reaches the filler through file_key. Writers report
 * failure by returning false and may leave a partly written folder behind.
 */
#include "synthetic/romset.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "romset/sha1.h"
#include "romset/zip_adapter.h"
#include "synthetic/graphics.h"
#include "synthetic/samples.h"

namespace synthetic {
namespace {

// Each step is reversible, so different inputs never collide; the multiplications carry low bits
// upward and the shifts bring high bits back down. Zero maps to zero.
uint64_t mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
}

// Each 4 KB page repeats a 16-byte pattern of its own: every byte of a
// 16-byte group differs from its neighbours (so byte-order faults show),
// every page and file differs from the others (so digests do), and deflate
// compresses it fast.
std::vector<uint8_t> filler(uint64_t size, uint64_t key) {
    std::vector<uint8_t> out(size);
    constexpr size_t kPage = 4096;
    for (size_t page = 0; page * kPage < size; ++page) {
        uint8_t pattern[16];
        const uint64_t h0 = mix(key * 0x9E3779B97F4A7C15ull + page * 2 + 1);
        const uint64_t h1 = mix(h0 + 0x632BE59BD9B4E019ull);
        for (int i = 0; i < 8; ++i) {
            pattern[i] = static_cast<uint8_t>(h0 >> (8 * i));
            pattern[8 + i] = static_cast<uint8_t>(h1 >> (8 * i));
        }
        const size_t begin = page * kPage;
        const size_t end = std::min<size_t>(size, begin + kPage);
        // The inner minimum shortens the last copy when size is no multiple of 16; a size of 0
        // never gets here.
        for (size_t k = begin; k < end; k += 16) std::memcpy(&out[k], pattern, std::min<size_t>(16, end - k));
    }
    return out;
}

// The low eight bits hold index + 1 and the seed sits above them: seed 1, index 2 gives 0x103.
// Widening before the shift keeps the seed's top bits.
uint64_t file_key(size_t index, const Options& options) { return (uint64_t{options.seed} << 8) + index + 1; }

constexpr size_t kSampleIndex = 11;

// The legible pictures and sounds; another seed overwrites the last page of
// each file with its filler, which no code of the synthetic program draws
// or plays, so that the files still differ by seed.
std::vector<uint8_t> legible_contents(size_t index, const Options& options) {
    // bytes is a separate vector, so the stamp below never alters the sample ROM that
    // legible_sample_rom shares.
    std::vector<uint8_t> bytes = index == kSampleIndex ? legible_sample_rom() : legible_graphics_file(index);
    if (options.seed != 0) {
        constexpr size_t kPage = 4096;
        const std::vector<uint8_t> stamp = filler(kPage, file_key(index, options));
        // Needs at least one page of contents; a shorter file would put the destination before the
        // buffer.
        std::memcpy(bytes.data() + bytes.size() - kPage, stamp.data(), kPage);
    }
    return bytes;
}

}  // namespace

std::vector<uint8_t> file_contents(size_t index, const Options& options) {
    const uint64_t size = kRomTable[index].size;
    if (index <= 1) {
        // Both halves use the key of entry 0, so that entries 0 and 1 interleave back into one
        // image.
        std::vector<uint8_t> program = options.program ? *options.program : filler(kProgramSize, file_key(0, options));
        // A short program is padded with zeros and a long one cut, which keeps the split below in
        // bounds.
        program.resize(kProgramSize);
        std::vector<uint8_t> half(size);
        // Entry 0 takes bytes 0, 2, 4 and entry 1 takes 1, 3, 5; size may be at most half of
        // kProgramSize.
        for (size_t k = 0; k < size; ++k) half[k] = program[2 * k + index];
        return half;
    }
    if (index == kRomEntryCount - 1 && options.eeprom) {
        std::vector<uint8_t> image = *options.eeprom;
        image.resize(size);
        return image;
    }
    if (options.contents == Contents::legible && index >= 2 && index <= kSampleIndex)
        return legible_contents(index, options);
    return filler(size, file_key(index, options));
}

std::string file_name(size_t index, const Options& options) {
    // names may be shorter than the table; a missing or empty name falls back to the table's.
    if (index < options.names.size() && !options.names[index].empty()) return options.names[index];
    return kRomTable[index].name;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write, and because buffered
    // data may fail only here.
    return std::fclose(f) == 0 && ok;
}

bool write_folder(const std::string& dir, const Options& options) {
    std::error_code ec;
    // ec is not checked: if the folder is missing, opening the first file in it fails instead.
    std::filesystem::create_directories(dir, ec);
    for (size_t i = 0; i < kRomEntryCount; ++i) {
        // An omit of 5 skips entries 0 and 2.
        if (options.omit & (1u << i)) continue;
        if (!write_file(dir + "/" + file_name(i, options), file_contents(i, options))) return false;
    }
    for (const auto& [name, bytes] : options.extra_files) {
        if (!write_file(dir + "/" + name, bytes)) return false;
    }
    return true;
}

bool write_zip(const std::string& path, const ZipOptions& options) {
    int error = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (za == nullptr) return false;
    // libzip reads the buffers when the archive is closed.
    std::vector<std::vector<uint8_t>> keep;
    keep.reserve(kRomEntryCount + options.files.extra_files.size());
    bool ok = true;
    auto add = [&](const std::string& name, std::vector<uint8_t> bytes) {
        keep.push_back(std::move(bytes));
        const std::vector<uint8_t>& data = keep.back();
        // The final 0 leaves the buffer's ownership with keep, which must therefore outlive
        // zip_close.
        zip_source_t* src = zip_source_buffer(za, data.empty() ? nullptr : data.data(), data.size(), 0);
        if (src == nullptr) {
            ok = false;
            return;
        }
        const zip_int64_t idx = zip_file_add(za, (options.folder + name).c_str(), src, ZIP_FL_OVERWRITE);
        if (idx < 0) {
            // The archive takes over the source only when the add succeeds; after a failure it
            // must be freed here.
            zip_source_free(src);
            ok = false;
            return;
        }
        const bool deflated = options.compression == Compression::deflated;
        if (zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                     deflated ? 1 : 0) != 0) {
            ok = false;
        }
    };
    if (!options.folder.empty() && zip_dir_add(za, options.folder.c_str(), 0) < 0) ok = false;
    for (size_t i = 0; i < kRomEntryCount && ok; ++i) {
        if (options.files.omit & (1u << i)) continue;
        add(file_name(i, options.files), file_contents(i, options.files));
    }
    for (const auto& [name, bytes] : options.files.extra_files) {
        if (ok) add(name, bytes);
    }
    if (!ok) {
        zip_discard(za);
        return false;
    }
    if (zip_close(za) != 0) {
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(za);
        return false;
    }
    return true;
}

DigestTable::DigestTable(const Options& options) {
    for (size_t i = 0; i < kRomEntryCount; ++i) {
        const std::vector<uint8_t> bytes = file_contents(i, options);
        char crc[16];
        std::snprintf(crc, sizeof crc, "%08lx", static_cast<unsigned long>(zipio_crc32(bytes.data(), bytes.size())));
        char sha[kSha1HexBytes];
        sha1_hex(bytes.data(), bytes.size(), sha);
        crc_[i] = crc;
        sha_[i] = sha;
        // The entry points into this object's own strings, so both are assigned first and must not
        // change afterwards; copying is deleted for the same reason. The name is the table's, even
        // when options.names renames the file.
        entries_[i] = RomEntry{kRomTable[i].name, crc_[i].c_str(), sha_[i].c_str(), kRomTable[i].size};
    }
}

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/vantrel-test-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable, terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) path_ = buffer.data();
}

TempDir::~TempDir() {
    // path_ is empty when mkdtemp failed, and then there is nothing to remove.
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace synthetic
