// The headless runner's command line: the input, split at zero bytes, is
// argv (each argument its own allocation, argv[argc] null as in a real
// process).
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "headless/options.h"

namespace {

bool points_into(const char* p, char** argv, int argc) {
    for (int i = 1; i < argc; ++i) {
        if (p == argv[i]) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FILE* sink = std::fopen("/dev/null", "w");
    std::vector<char*> argv;
    argv.push_back(strdup("vantrel_headless"));
    size_t start = 0;
    for (size_t i = 0; i <= size && argv.size() < 64; ++i) {
        if (i == size || data[i] == 0) {
            char* arg = static_cast<char*>(std::malloc(i - start + 1));
            std::memcpy(arg, data + start, i - start);
            arg[i - start] = '\0';
            argv.push_back(arg);
            start = i + 1;
        }
    }
    const int argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);

    HeadlessOptions o = headless_default_options();
    const int rc = headless_parse_options(argc, argv.data(), &o, sink, sink);
    fuzz::check(rc == kHeadlessRun || rc == 0 || rc == 2, "exit code outside 0, 2 and run");
    if (rc == kHeadlessRun) {
        fuzz::check(o.rom_path != nullptr, "run without a ROM path");
        for (const char* p : {o.rom_path, o.hashes_path, o.eeprom_path, o.png_path, o.wav_path}) {
            fuzz::check(p == nullptr || points_into(p, argv.data(), argc), "a path does not come from argv");
        }
    }
    for (char* arg : argv) std::free(arg);
    return 0;
}
