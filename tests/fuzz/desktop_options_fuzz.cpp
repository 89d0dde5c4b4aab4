// The desktop program's command line: the input, split at zero bytes, is
// argv (each argument its own allocation, argv[argc] null as in a real
// process). Whatever it is given, it either refuses it or takes the ROM
// path from argv.
#include <cstdio>

#include "frontend/options.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Args args("vantrel", data, size);
    DesktopOptions o = default_options();
    static FILE* const sink = std::fopen("/dev/null", "w");
    if (!parse_options(args.argc(), args.argv(), &o, sink)) return 0;
    fuzz::check(o.rom_path == nullptr || args.holds(o.rom_path), "the ROM path does not come from argv");
    return 0;
}
