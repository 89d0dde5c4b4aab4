/*
 * Keeps one dump's printable name and byte count in file-wide state, which opening resets and each
 * write uses, until a failed write reports both and nulls the caller's handle, turning later calls
 * into no-ops.
 */
#include "frontend/audio_dump.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "romset/path_identity.h"

namespace {

std::string dump_name;  // printable, for the line of a failed write
unsigned long long dump_bytes = 0;

}  // namespace

FILE* audio_dump_open(const char* path) {
    FILE* dump = std::fopen(path, "wb");
    if (dump == nullptr) return nullptr;
    std::setvbuf(dump, nullptr, _IONBF, 0);
    dump_name = printable_path(path);
    dump_bytes = 0;
    return dump;
}

void audio_dump_write(FILE** dump, const void* data, size_t bytes, FILE* err) {
    if (*dump == nullptr) return;
    // Cleared so that an older failure's reason is not reported for this write.
    errno = 0;
    const size_t written = std::fwrite(data, 1, bytes, *dump);
    // A short write counts too: 3000 of 4096 bytes adds 3000.
    dump_bytes += written;
    if (written == bytes && std::ferror(*dump) == 0) return;
    // EIO stands in when a short write set no errno.
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(err,
                 "audio: cannot write %s: %s (VANTREL_DUMP_AUDIO); the dump stops after %llu bytes, the game "
                 "plays on\n",
                 dump_name.c_str(), std::strerror(error), dump_bytes);
    std::fclose(*dump);
    *dump = nullptr;
}
