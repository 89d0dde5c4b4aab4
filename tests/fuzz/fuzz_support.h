// Shared pieces of the libFuzzer targets: a reader that takes the input
// from the front (and yields zeros once it runs dry, so every input is
// valid), a per-process scratch folder and a small file writer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzz {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    size_t left() const { return size_ - at_; }
    uint8_t u8() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t u16() { return static_cast<uint16_t>(u8() << 8 | u8()); }
    uint32_t u32() { return static_cast<uint32_t>(u16()) << 16 | u16(); }
    // Up to n bytes from the input; fewer when it runs out.
    const uint8_t* take(size_t n, size_t* got) {
        const size_t k = n < left() ? n : left();
        const uint8_t* p = data_ + at_;
        at_ += k;
        *got = k;
        return p;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Deterministic filler for regions larger than an input can carry.
void fill_pattern(uint8_t* out, size_t n, uint32_t seed);
// Fills out with copies of the n-byte unit at its start (n >= 1).
void repeat_unit(uint8_t* out, size_t size, size_t n);

// A folder of this process's own, on a memory file system when there is
// one; emptied and removed at exit. Parallel fuzzers never share it.
const std::string& scratch_dir();
// Removes everything inside dir, leaving dir itself.
void empty_dir(const std::string& dir);

bool write_file(const std::string& path, const uint8_t* data, size_t size);

// A command line made from the input: the program name, then the input cut
// at its NUL bytes into at most 63 arguments. argv[argc] is null.
class Args {
public:
    Args(const char* program, const uint8_t* data, size_t size);
    ~Args();
    Args(const Args&) = delete;
    Args& operator=(const Args&) = delete;
    int argc() const { return static_cast<int>(argv_.size()) - 1; }
    char** argv() { return argv_.data(); }
    // True when p is one of the arguments after the program name.
    bool holds(const char* p) const;

private:
    std::vector<char*> argv_;
};

// Stops the process with a message: libFuzzer reports it as a crash and
// keeps the input.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void check(bool ok, const char* what) {
    if (!ok) fail(what);
}

}  // namespace fuzz
