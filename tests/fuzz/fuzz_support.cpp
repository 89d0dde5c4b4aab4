/*
 * Turns raw fuzz input into what the targets need: filler bytes, files on disk and an argv. The
 * scratch folder is made on the first request, its path is kept in one process-wide string, and an
 * exit handler empties and removes it. Args owns a heap copy of each argument until it is
 * destroyed.
 */
#include "fuzz_support.h"

#include <ftw.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace fuzz {

namespace {

std::string g_scratch;

int remove_entry(const char* path, const struct stat*, int, struct FTW* ftw) {
    // Depth 0 is the folder itself, which stays.
    if (ftw->level > 0) std::remove(path);
    return 0;
}

void remove_scratch() {
    if (g_scratch.empty()) return;
    empty_dir(g_scratch);
    rmdir(g_scratch.c_str());
}

}  // namespace

const std::string& scratch_dir() {
    if (!g_scratch.empty()) return g_scratch;
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : nullptr;
    if (base == nullptr) base = std::getenv("TMPDIR");
    if (base == nullptr || base[0] == '\0') base = "/tmp";
    std::string pattern = std::string(base) + "/vantrel-fuzz-XXXXXX";
    // mkdtemp fills in the X's inside pattern itself, so the path must be copied out before
    // pattern goes away.
    char* made = mkdtemp(pattern.data());
    if (made == nullptr) fail("cannot create a scratch folder");
    g_scratch = made;
    std::atexit(remove_scratch);
    return g_scratch;
}

void fill_pattern(uint8_t* out, size_t n, uint32_t seed) {
    uint64_t x = seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        std::memcpy(out + i, &x, 8);
    }
    // The tail reuses the last x: with n = 11, bytes 8 to 10 are its low three bytes.
    for (; i < n; ++i) out[i] = static_cast<uint8_t>(x >> (8 * (i & 7)));
}

void repeat_unit(uint8_t* out, size_t size, size_t n) {
    // Doubling copies: a few memcpy calls for megabytes.
    for (size_t have = n; have < size; have *= 2) std::memcpy(out + have, out, std::min(have, size - have));
}

// FTW_DEPTH visits contents before their folder, so each folder is empty when removed; FTW_PHYS
// keeps the walk from following symbolic links.
void empty_dir(const std::string& dir) { nftw(dir.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS); }

bool write_file(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    // fclose comes first so that the file is closed even after a short write.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

Args::Args(const char* program, const uint8_t* data, size_t size) {
    argv_.push_back(strdup(program));
    size_t start = 0;
    for (size_t i = 0; i <= size && argv_.size() < 64; ++i) {
        // The end of the input closes an argument too, so empty input gives one empty argument.
        if (i == size || data[i] == 0) {
            char* arg = static_cast<char*>(std::malloc(i - start + 1));
            std::memcpy(arg, data + start, i - start);
            arg[i - start] = '\0';
            argv_.push_back(arg);
            start = i + 1;
        }
    }
    argv_.push_back(nullptr);
}

Args::~Args() {
    for (char* arg : argv_) std::free(arg);
}

// Compares addresses, not text: an equal string stored elsewhere does not count.
bool Args::holds(const char* p) const {
    for (size_t i = 1; i + 1 < argv_.size(); ++i) {
        if (p == argv_[i]) return true;
    }
    return false;
}

}  // namespace fuzz
