// Writes the synthetic ROM set (the booting program image, a valid EEPROM
// image and made-up legible graphics and sounds) as a folder or a zip archive.
//   vantrel_synthetic_set DIR
//   vantrel_synthetic_set --zip FILE
#include <cstdio>
#include <cstring>

#include "synthetic/program.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--zip") == 0) {
        synthetic::ZipOptions z;
        z.files = synthetic::boot_options();
        if (!synthetic::write_zip(argv[2], z)) {
            std::fprintf(stderr, "vantrel_synthetic_set: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc == 2 && argv[1][0] != '-') {
        if (!synthetic::write_folder(argv[1], synthetic::boot_options())) {
            std::fprintf(stderr, "vantrel_synthetic_set: cannot write %s\n", argv[1]);
            return 1;
        }
        return 0;
    }
    std::fputs("usage: vantrel_synthetic_set DIR | --zip FILE\n", stderr);
    return 2;
}
