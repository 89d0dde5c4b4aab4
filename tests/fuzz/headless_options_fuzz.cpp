// The headless runner's command line: the input, split at zero bytes, is
// argv (each argument its own allocation, argv[argc] null as in a real
// process).
#include <cstdio>
#include <initializer_list>

#include "fuzz_support.h"
#include "headless/options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FILE* sink = std::fopen("/dev/null", "w");
    fuzz::Args args("vantrel_headless", data, size);
    HeadlessOptions o = headless_default_options();
    const int rc = headless_parse_options(args.argc(), args.argv(), &o, sink, sink);
    fuzz::check(rc == kHeadlessRun || rc == 0 || rc == 2, "exit code outside 0, 2 and run");
    if (rc == kHeadlessRun) {
        fuzz::check(o.rom_path != nullptr, "run without a ROM path");
        for (const char* p : {o.rom_path, o.hashes_path, o.eeprom_path, o.png_path, o.wav_path}) {
            fuzz::check(p == nullptr || args.holds(p), "a path does not come from argv");
        }
    }
    return 0;
}
