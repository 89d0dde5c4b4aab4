// The folder path of the ROM-set loader: the input describes a small tree
// of files (names from the genuine set or made up, sizes genuine, off by
// one or small, contents partly from the input), plus folders, symbolic
// links and named pipes among them, which is then loaded as a ROM set.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "romset/romset.h"
#include "runtime/machine.h"

namespace {

constexpr int kMaxEntries = 16;

std::string set_name(size_t index, int variant) {
    std::string name = kRomTable[index].name;
    if (variant == 1) {
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (variant == 2 && !name.empty()) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}

std::string made_up_name(fuzz::Input& in) {
    const size_t length = in.u8() % 24 + 1;
    std::string name;
    for (size_t i = 0; i < length; ++i) {
        char c = static_cast<char>(in.u8());
        if (c == '/' || c == '\0') c = '_';
        name.push_back(c);
    }
    if (name == "." || name == "..") name += "_";
    return name;
}

uint64_t chosen_size(fuzz::Input& in) {
    const uint8_t pick = in.u8();
    if (pick < kRomEntryCount) return kRomTable[pick].size;
    if (pick < 2 * kRomEntryCount) return kRomTable[pick - kRomEntryCount].size + 1;
    if (pick < 3 * kRomEntryCount) return kRomTable[pick - 2 * kRomEntryCount].size - 1;
    return in.u16() % 4097;
}

// The head of the file from the input, then zeros to the size: written as
// a sparse file, so a set of 4 MB files costs little more than its names.
// Recognition goes by size and name, so the contents need not be rich.
bool write_generated(const std::string& path, fuzz::Input& in, uint64_t size) {
    size_t got = 0;
    const uint8_t* head = in.take(std::min<uint64_t>(size, in.u8()), &got);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return false;
    bool ok = got == 0 || write(fd, head, got) == static_cast<ssize_t>(got);
    ok = ftruncate(fd, static_cast<off_t>(size)) == 0 && ok;
    ok = close(fd) == 0 && ok;
    return ok;
}

void build_tree(const std::string& dir, fuzz::Input& in) {
    std::vector<std::string> files;
    const int count = in.u8() % (kMaxEntries + 1);
    for (int e = 0; e < count && !in.empty(); ++e) {
        const uint8_t kind = in.u8() % 8;
        const uint8_t name_pick = in.u8();
        const std::string name = name_pick < 3 * kRomEntryCount
                                     ? set_name(name_pick % kRomEntryCount, name_pick / kRomEntryCount)
                                     : made_up_name(in);
        const std::string path = dir + "/" + name;
        // A name given twice replaces the earlier entry (a file opened for
        // writing over a named pipe would wait for a reader for good).
        std::remove(path.c_str());
        switch (kind) {
            case 4: mkdir(path.c_str(), 0700); break;
            case 5:
                if (!files.empty()) {
                    symlink(files[in.u8() % files.size()].c_str(), path.c_str());
                    break;
                }
                [[fallthrough]];
            case 6: symlink((dir + "/missing").c_str(), path.c_str()); break;
            case 7: mkfifo(path.c_str(), 0600); break;
            default:
                if (write_generated(path, in, chosen_size(in))) files.push_back(path);
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = fuzz::scratch_dir() + "/set";
    fuzz::Input in(data, size);
    const uint8_t flags = in.u8();
    mkdir(dir.c_str(), 0700);
    fuzz::empty_dir(dir);
    build_tree(dir, in);

    Machine* m = machine_create();
    if (m == nullptr) return 0;
    char error[256];
    const std::string path = (flags & 1) ? dir + "/" : dir;
    const bool ok = romset_load_path(m, path.c_str(), error, sizeof error);
    fuzz::check(strnlen(error, sizeof error) < sizeof error, "error text is not terminated");
    fuzz::check(ok || error[0] != '\0', "a failed load gave no reason");
    fuzz::check(!ok || (m->rom != nullptr && m->sample_rom != nullptr), "a successful load left a region missing");
    machine_destroy(m);
    return 0;
}
