// The desktop program's command line: the input, split at zero bytes, is
// argv (each argument its own allocation, argv[argc] null as in a real
// process). It must never fail, whatever it is given.
#include <cstring>
#include <vector>

#include "frontend/options.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char*> argv;
    argv.push_back(strdup("vantrel"));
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

    DesktopOptions o = default_options();
    parse_options(argc, argv.data(), &o);
    bool from_argv = o.rom_path == nullptr;
    for (int i = 1; i < argc; ++i) from_argv = from_argv || o.rom_path == argv[i];
    fuzz::check(from_argv, "the ROM path does not come from argv");
    for (char* arg : argv) std::free(arg);
    return 0;
}
