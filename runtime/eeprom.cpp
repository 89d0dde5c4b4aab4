#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/eeprom.h"
#include "runtime/machine.h"

void eeprom_reset(Machine* m) {
    EepromState& e = m->eeprom;
    e.chip_select = 0;
    e.last_clock = 0;
    e.state = kEepromIdle;
    e.bit_count = 0;
    e.write_disabled = 1;
    e.command = 0;
    e.data_word = 0;
    e.written = 0;
}

int eeprom_data_out(const Machine* m) {
    if (m->eeprom.state == kEepromReading) return (m->eeprom.data_word >> 15) & 1;
    return 1;
}

namespace {

uint16_t word_at(const Machine* m, uint32_t index) {
    return static_cast<uint16_t>((m->eeprom_data[2 * index] << 8) | m->eeprom_data[2 * index + 1]);
}

void store_word(Machine* m, uint32_t index, uint16_t value) {
    m->eeprom_data[2 * index] = static_cast<uint8_t>(value >> 8);
    m->eeprom_data[2 * index + 1] = static_cast<uint8_t>(value);
    m->eeprom.written = 1;
}

void fill_words(Machine* m, uint8_t byte) {
    std::memset(m->eeprom_data, byte, kEepromBytes);
    m->eeprom.written = 1;
}

void run_command(Machine* m) {
    EepromState& e = m->eeprom;
    uint32_t opcode = (e.command >> 6) & 3;
    uint32_t address = e.command & 0x3F;
    uint32_t sub = (e.command >> 4) & 3;
    switch (opcode) {
        case 2: e.state = kEepromReading; break;
        case 1: e.state = kEepromWriteData; break;
        case 3:
            if (!e.write_disabled) store_word(m, address, 0xFFFF);
            e.state = kEepromDone;
            break;
        default:
            switch (sub) {
                case 3:
                    e.write_disabled = 0;
                    e.state = kEepromDone;
                    break;
                case 0:
                    e.write_disabled = 1;
                    e.state = kEepromIdle;
                    break;
                case 2:
                    if (!e.write_disabled) fill_words(m, 0xFF);
                    e.state = kEepromDone;
                    break;
                default:
                    if (!e.write_disabled) fill_words(m, 0x00);
                    e.state = kEepromDone;
                    break;
            }
            break;
    }
}

}  // namespace

void eeprom_write_control(Machine* m, uint8_t byte) {
    EepromState& e = m->eeprom;
    uint32_t din = (byte >> 3) & 1;
    uint32_t clk = (byte >> 2) & 1;
    uint32_t cs = (byte >> 1) & 1;
    if (cs == 0) {
        if (e.chip_select) e.state = kEepromIdle;
        e.chip_select = 0;
        e.last_clock = clk;
        return;
    }
    if (!e.chip_select) {
        e.state = kEepromWaitStart;
        e.bit_count = 0;
        e.command = 0;
    }
    e.chip_select = 1;
    if (clk && !e.last_clock) {
        switch (e.state) {
            case kEepromWaitStart:
                if (din) {
                    e.command = 0;
                    e.bit_count = 0;
                    e.state = kEepromCommand;
                }
                break;
            case kEepromCommand:
                e.command = (e.command << 1) | din;
                if (e.bit_count == 7) {
                    e.bit_count = 0;
                    e.data_word = 0;
                    run_command(m);
                } else {
                    e.bit_count += 1;
                }
                break;
            case kEepromReading:
                if (e.bit_count == 0) e.data_word = word_at(m, e.command & 0x3F);
                else e.data_word = static_cast<uint16_t>((e.data_word << 1) | 1);
                e.bit_count += 1;
                break;
            case kEepromWriteData:
                e.data_word = static_cast<uint16_t>((e.data_word << 1) | din);
                e.bit_count += 1;
                if (e.bit_count == 16) {
                    if (!e.write_disabled) store_word(m, e.command & 0x3F, e.data_word);
                    e.state = kEepromDone;
                }
                break;
            default: break;
        }
    }
    e.last_clock = clk;
}

namespace {

// The file a save writes: path itself, or for a symbolic link the file at
// the end of its chain (which need not exist yet). A relative link target
// counts from the folder of the link. False for a chain that does not end.
bool save_target(const char* path, std::string* target) {
    constexpr int kMaxLinkHops = 40;
    std::string at = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st;
        if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *target = at;
            return true;
        }
        char link[4096];
        const ssize_t n = readlink(at.c_str(), link, sizeof link);
        if (n <= 0 || static_cast<size_t>(n) >= sizeof link) return false;
        const std::string to(link, static_cast<size_t>(n));
        if (to[0] == '/') {
            at = to;
        } else {
            const size_t slash = at.rfind('/');
            at = slash == std::string::npos ? to : at.substr(0, slash + 1) + to;
        }
    }
    return false;
}

}  // namespace

void eeprom_save(const Machine* m, const char* path) {
    if (path == nullptr || path[0] == '\0') return;
    // A link (to the settings kept elsewhere, say) stays a link: the file it
    // leads to is the one replaced.
    std::string target;
    if (!save_target(path, &target)) return;
    // Write beside the target and rename over it, so that a failed or
    // interrupted write leaves the user's previous settings in place.
    const std::string temp = target + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) return;
    bool ok = std::fwrite(m->eeprom_data, 1, kEepromBytes, f) == kEepromBytes;
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) std::remove(temp.c_str());
}

void eeprom_load(Machine* m, const char* path) {
    if (path == nullptr) return;
    // Opened without blocking: a named pipe nobody writes to would
    // otherwise hang the start for good. Reads block again afterwards, so a
    // pipe that is being written still delivers its bytes.
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* f = fdopen(fd, "rb");
    if (f == nullptr) {
        close(fd);
        return;
    }
    uint8_t scratch[kEepromBytes];
    size_t got = std::fread(scratch, 1, kEepromBytes, f);
    std::fclose(f);
    if (got == kEepromBytes) std::memcpy(m->eeprom_data, scratch, kEepromBytes);
}

namespace {

static_assert(sizeof(EepromFile{}.on_disk) == kEepromBytes);

void report(const EepromFile* f, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

void report(const EepromFile* f, const char* format, ...) {
    FILE* err = f->err ? f->err : stderr;
    std::fprintf(err, "%s: ", f->program ? f->program : "vantrel");
    va_list args;
    va_start(args, format);
    std::vfprintf(err, format, args);
    va_end(args);
    std::fputc('\n', err);
    std::fflush(err);
}

void refuse(EepromFile* f, const char* reason) {
    f->writable = false;
    std::snprintf(f->refused, sizeof f->refused, "%s", reason);
}

// What stands at a path that is not a regular file, for the messages.
const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// 1234567 as "1,234,567".
std::string grouped(unsigned long long n) {
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

bool write_all(int fd, const uint8_t* bytes, size_t length) {
    size_t done = 0;
    while (done < length) {
        const ssize_t n = write(fd, bytes + done, length - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The permissions a new file gets: what the process's umask leaves of 0666.
mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Reads the 128 bytes (or what there is) of the regular file at target.
// Returns false with errno set when it cannot be read.
bool read_settings(EepromFile* f, Machine* m) {
    // Without blocking, so that a regular file swapped for a pipe since it
    // was looked at cannot hang the start.
    const int fd = open(f->target, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return false;
    }
    uint8_t bytes[kEepromBytes + 1];
    size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = read(fd, bytes + got, sizeof bytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int saved = errno;
            close(fd);
            errno = saved;
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    if (got == kEepromBytes) {
        std::memcpy(m->eeprom_data, bytes, kEepromBytes);
        std::memcpy(f->on_disk, bytes, kEepromBytes);
        f->holds = EepromFileHolds::settings;
        return true;
    }
    f->holds = EepromFileHolds::other_bytes;
    const std::string size = grouped(static_cast<unsigned long long>(st.st_size));
    if (got > kEepromBytes) {
        std::memcpy(m->eeprom_data, bytes, kEepromBytes);
        report(f,
               "the settings file %s has %s bytes, expected 128: its first 128 bytes are used, and the file is kept "
               "as it is until the game saves new settings",
               f->path, size.c_str());
    } else {
        report(f,
               "the settings file %s has %s bytes, expected 128: the ROM set's default settings are used, and the "
               "file is kept as it is until the game saves new settings",
               f->path, size.c_str());
    }
    return true;
}

// Takes the lock file beside the target. Another program holding it means
// this one must not save: the last to exit would overwrite the other's
// settings. A lock file that cannot be made (a read-only folder, say) is
// no reason to stop: a save there fails and says so anyway.
void take_lock(EepromFile* f) {
    const std::string lock = std::string(f->target) + ".lock";
    const int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) return;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        close(fd);
        if (why == EWOULDBLOCK) {
            report(f,
                   "another vantrel is running with the settings file %s: settings changed in this run will not "
                   "be saved",
                   f->path);
            refuse(f, "another vantrel is running with it");
        }
        return;
    }
    f->lock_fd = fd;
    f->lock_held = true;
}

bool changed_since_file(const EepromFile* f, const Machine* m) {
    switch (f->holds) {
        case EepromFileHolds::nothing: return true;
        case EepromFileHolds::settings: return std::memcmp(f->on_disk, m->eeprom_data, kEepromBytes) != 0;
        case EepromFileHolds::other_bytes: return std::memcmp(f->at_load, m->eeprom_data, kEepromBytes) != 0;
    }
    return true;
}

// Writes the contents through a fresh temporary beside the target and
// renames it over the target. False with errno set on failure; the target is
// then as it was and no temporary is left.
bool replace_target(const EepromFile* f, const Machine* m, const char** step) {
    *step = nullptr;
    struct stat st;
    mode_t mode = new_file_mode();
    if (lstat(f->target, &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            *step = kind_of(st.st_mode);
            return false;
        }
        // A file the user made read-only is not replaced behind their back
        // (whoever runs the program, even one who could).
        if ((st.st_mode & 0222) == 0) {
            *step = "the file is read-only";
            return false;
        }
        if (access(f->target, W_OK) != 0) return false;
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }
    // mkstemp creates a name nobody has used, exclusively: nothing already
    // there (a planted link, a stale temporary, a folder) is followed or
    // reused.
    std::string temp = std::string(f->target) + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = fchmod(fd, mode) == 0;
    ok = ok && write_all(fd, m->eeprom_data, kEepromBytes);
    ok = ok && fsync(fd) == 0;
    int saved = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && std::rename(temp.c_str(), f->target) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        errno = saved;
    }
    return ok;
}

bool save_now(EepromFile* f, Machine* m) {
    m->eeprom.written = 0;
    if (!f->writable) {
        // Nothing is lost while the game has not changed the settings.
        if (std::memcmp(f->at_load, m->eeprom_data, kEepromBytes) == 0) return true;
        if (!f->lost) report(f, "settings not saved to %s: %s", f->path, f->refused);
        f->lost = true;
        return false;
    }
    if (!changed_since_file(f, m)) return true;
    const char* step = nullptr;
    if (!replace_target(f, m, &step)) {
        if (step != nullptr) {
            report(f, "cannot save settings to %s: %s", f->path, step);
        } else {
            report(f, "cannot save settings to %s: %s", f->path, std::strerror(errno));
        }
        f->lost = true;
        return false;
    }
    std::memcpy(f->on_disk, m->eeprom_data, kEepromBytes);
    f->holds = EepromFileHolds::settings;
    f->lost = false;
    return true;
}

}  // namespace

void eeprom_file_open(EepromFile* f, Machine* m, const char* path, const char* program, FILE* err) {
    std::memset(f, 0, sizeof *f);
    f->program = program;
    f->err = err;
    f->lock_fd = -1;
    f->holds = EepromFileHolds::nothing;
    f->writable = true;
    m->eeprom.written = 0;
    std::memcpy(f->at_load, m->eeprom_data, kEepromBytes);
    if (path == nullptr || path[0] == '\0') return;
    f->active = true;
    const int n = std::snprintf(f->path, sizeof f->path, "%s", path);
    std::string target;
    if (n < 0 || static_cast<size_t>(n) >= sizeof f->path) {
        std::snprintf(f->path, sizeof f->path, "%.64s...", path);
        report(f, "the settings path %s is too long: settings will not be read or saved", f->path);
        refuse(f, "the path is too long");
        return;
    }
    if (!save_target(path, &target) || target.size() >= sizeof f->target) {
        report(f, "cannot use the settings file %s: %s; settings will not be saved", f->path, std::strerror(ELOOP));
        refuse(f, std::strerror(ELOOP));
        return;
    }
    std::snprintf(f->target, sizeof f->target, "%s", target.c_str());

    struct stat st;
    if (stat(f->target, &st) != 0) {
        // No file yet is the first start. Anything else (a folder on the way
        // that cannot be searched, say) is reported when a save fails.
        if (errno != ENOENT && errno != ENOTDIR) {
            report(f, "cannot read the settings file %s: %s", f->path, std::strerror(errno));
        }
    } else if (!S_ISREG(st.st_mode)) {
        report(f, "the settings file %s is %s: settings will not be read from it or saved to it", f->path,
               kind_of(st.st_mode));
        std::string reason = std::string("it is ") + kind_of(st.st_mode);
        refuse(f, reason.c_str());
        return;
    } else if (!read_settings(f, m)) {
        report(f, "cannot read the settings file %s: %s; the ROM set's default settings are used", f->path,
               std::strerror(errno));
        // The file stays as it is unless the game writes new settings.
        f->holds = EepromFileHolds::other_bytes;
    }
    std::memcpy(f->at_load, m->eeprom_data, kEepromBytes);
    take_lock(f);
}

bool eeprom_file_frame_end(EepromFile* f, Machine* m) {
    if (!f->active || !m->eeprom.written || m->eeprom.state != kEepromIdle) return true;
    return save_now(f, m);
}

bool eeprom_file_close(EepromFile* f, Machine* m) {
    if (!f->active) return true;
    save_now(f, m);
    if (f->lock_held) close(f->lock_fd);
    f->lock_held = false;
    f->lock_fd = -1;
    f->active = false;
    return !f->lost;
}
