// The zip path of the ROM-set loader: the input is the archive, written to
// a file ending in ".zip" and loaded as the user's ROM set would be.
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "romset/romset.h"
#include "runtime/machine.h"

namespace {

// A load that fails leaves one terminated message in the caller's buffer;
// one that succeeds leaves every region at its full size.
void check_result(const Machine* m, bool ok, const char* error, size_t error_size) {
    fuzz::check(strnlen(error, error_size) < error_size, "error text is not terminated inside its buffer");
    if (!ok) {
        fuzz::check(error_size == 1 || error[0] != '\0', "a failed load gave no reason");
        return;
    }
    fuzz::check(m->rom != nullptr && m->sprite_gfx_size == 0x1000000 && m->sample_rom_size == 0x400000,
                "a successful load left a region missing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = fuzz::scratch_dir() + "/set.zip";
    if (!fuzz::write_file(path, data, size)) return 0;
    Machine* m = machine_create();
    if (m == nullptr) return 0;
    // A buffer of exactly the size handed over, so a write past it is seen;
    // now and then a tiny one for the truncation path.
    const size_t error_size = size % 5 == 0 ? 1 + size % 3 : 256;
    char* error = new char[error_size];
    std::memset(error, 'x', error_size);
    const bool ok = romset_load_path(m, path.c_str(), error, error_size);
    check_result(m, ok, error, error_size);
    delete[] error;
    machine_destroy(m);
    return 0;
}
