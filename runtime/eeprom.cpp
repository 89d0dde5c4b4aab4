#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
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
static_assert(sizeof(EepromFileSeen{}.bytes) == kEepromBytes + 1);

void vreport(const EepromFile* f, const char* format, va_list args) {
    FILE* err = f->err ? f->err : stderr;
    std::fprintf(err, "%s: ", f->program ? f->program : "vantrel");
    std::vfprintf(err, format, args);
    std::fputc('\n', err);
    std::fflush(err);
}

void report(const EepromFile* f, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

void report(const EepromFile* f, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vreport(f, format, args);
    va_end(args);
}

// Settings the game wrote that are not saved: the run's exit says so, and
// the reason is told once, not at every later attempt.
void report_loss(EepromFile* f, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

void report_loss(EepromFile* f, const char* format, ...) {
    f->lost = true;
    if (f->reported) return;
    f->reported = true;
    va_list args;
    va_start(args, format);
    vreport(f, format, args);
    va_end(args);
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

// Reads up to size bytes; the count, or -1 with errno set.
ssize_t read_up_to(int fd, uint8_t* bytes, size_t size) {
    size_t got = 0;
    while (got < size) {
        const ssize_t n = read(fd, bytes + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

// The permissions a new file gets: what the process's umask leaves of 0666.
mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

void remember_identity(EepromFileSeen* seen, const struct stat& st) {
    seen->exists = true;
    seen->device = static_cast<uint64_t>(st.st_dev);
    seen->inode = static_cast<uint64_t>(st.st_ino);
    seen->size = static_cast<uint64_t>(st.st_size);
    seen->mtime_seconds = static_cast<int64_t>(st.st_mtim.tv_sec);
    seen->mtime_nanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
    seen->bytes_known = false;
    seen->length = 0;
}

bool same_file_and_size(const EepromFileSeen& seen, const struct stat& st) {
    return seen.device == static_cast<uint64_t>(st.st_dev) && seen.inode == static_cast<uint64_t>(st.st_ino) &&
           seen.size == static_cast<uint64_t>(st.st_size);
}

bool same_mtime(const EepromFileSeen& seen, const struct stat& st) {
    return seen.mtime_seconds == static_cast<int64_t>(st.st_mtim.tv_sec) &&
           seen.mtime_nanoseconds == static_cast<int64_t>(st.st_mtim.tv_nsec);
}

// A file whose contents the system makes up as it is read (in /proc or
// /sys): its size says nothing, and it is no place to keep settings.
bool made_up_by_the_system(int fd, const struct stat& st, size_t got) {
    constexpr unsigned long kProcFilesystem = 0x9FA0;
    constexpr unsigned long kSysFilesystem = 0x62656572;
    struct statfs fs {};
    if (fstatfs(fd, &fs) == 0) {
        const auto type = static_cast<unsigned long>(fs.f_type);
        if (type == kProcFilesystem || type == kSysFilesystem) return true;
    }
    return got > static_cast<unsigned long long>(st.st_size);
}

enum class ReadOutcome { read, made_up, failed };

// Reads the 128 bytes (or what there is) of the regular file at target and
// remembers the file as read. failed leaves errno set.
ReadOutcome read_settings(EepromFile* f, Machine* m) {
    // Without blocking, so that a regular file swapped for a pipe since it
    // was looked at cannot hang the start.
    const int fd = open(f->target, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return ReadOutcome::failed;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return ReadOutcome::failed;
    }
    uint8_t bytes[kEepromBytes + 1];
    const ssize_t n = read_up_to(fd, bytes, sizeof bytes);
    if (n < 0) {
        const int saved = errno;
        close(fd);
        errno = saved;
        return ReadOutcome::failed;
    }
    const auto got = static_cast<size_t>(n);
    const bool made_up = made_up_by_the_system(fd, st, got);
    close(fd);
    if (made_up) return ReadOutcome::made_up;
    remember_identity(&f->seen, st);
    f->seen.bytes_known = true;
    f->seen.length = static_cast<uint32_t>(got);
    std::memcpy(f->seen.bytes, bytes, got);
    if (got == kEepromBytes) {
        std::memcpy(m->eeprom_data, bytes, kEepromBytes);
        std::memcpy(f->on_disk, bytes, kEepromBytes);
        f->holds = EepromFileHolds::settings;
        return ReadOutcome::read;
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
    return ReadOutcome::read;
}

// The folder a save writes its temporary file in: that of the target.
std::string folder_of_target(const EepromFile* f) {
    const char* slash = std::strrchr(f->target, '/');
    if (slash == nullptr) return ".";
    if (slash == f->target) return "/";
    return std::string(f->target, static_cast<size_t>(slash - f->target));
}

// Whether a save could make its temporary file beside the target: a folder
// that does not exist, cannot be written or is on a read-only file system
// keeps nothing. False with errno set.
bool can_make_a_file_beside(const EepromFile* f) {
    std::string probe = std::string(f->target) + ".XXXXXX";
    const int fd = mkstemp(probe.data());
    if (fd < 0) return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

// Why a save of the target cannot work as things stand (an empty string
// when it can): a file the user made read-only is never replaced, and a
// save makes its temporary file beside the target. Found at start, so that
// the user learns it before changing settings in the run, not after.
std::string why_saves_cannot_work(const EepromFile* f) {
    struct stat st;
    if (lstat(f->target, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) {
        return "the file is read-only";
    }
    if (!can_make_a_file_beside(f)) {
        return "cannot make a file in " + folder_of_target(f) + ": " + std::strerror(errno);
    }
    return "";
}

// Takes the lock file beside the target. Another program holding it means
// this one must not save: the last to exit would overwrite the other's
// settings. A lock that cannot be taken (a folder at its name) is said
// once; the settings are then kept without it, which the check for a file
// changed on disk still guards. Where no save can work at all (a read-only
// file, a folder that can hold no file), that is said instead, whether the
// lock was taken or not (a lock file left in a folder since made read-only
// is still taken).
void take_lock(EepromFile* f) {
    const std::string lock = std::string(f->target) + ".lock";
    const int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    std::string why;
    struct stat st;
    if (fd < 0) {
        why = std::strerror(errno);
    } else if (fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        close(fd);
    } else if (!S_ISREG(st.st_mode)) {
        why = std::string("it is ") + kind_of(st.st_mode);
        close(fd);
    } else if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
            report(f,
                   "another vantrel is running with the settings file %s: settings changed in this run will not "
                   "be saved",
                   f->path);
            refuse(f, "another vantrel is running with it");
            return;
        }
        why = std::strerror(error);
    } else {
        f->lock_fd = fd;
        f->lock_held = true;
    }
    const std::string cannot_save = why_saves_cannot_work(f);
    if (!cannot_save.empty()) {
        // Saves are still tried: a file or folder made writable meanwhile
        // takes them.
        report(f, "settings cannot be saved to %s (%s): settings changed in this run will be lost unless that changes",
               f->path, cannot_save.c_str());
        return;
    }
    if (!f->lock_held) {
        report(f, "settings in %s are kept without a lock (cannot use %s: %s)", f->path, lock.c_str(), why.c_str());
    }
}

// Whether the target is still the file this run last read or wrote: a file
// that another program saved, made or replaced since is not written over.
// Where that cannot be told (the target cannot be looked at), the save
// itself fails with the system's reason.
bool unchanged_on_disk(const EepromFile* f) {
    struct stat st;
    if (lstat(f->target, &st) != 0) return true;
    if (!f->seen.exists || !same_file_and_size(f->seen, st)) return false;
    // A file only touched still holds what was read: its contents tell.
    if (!f->seen.bytes_known) return same_mtime(f->seen, st);
    const int fd = open(f->target, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return true;
    uint8_t bytes[kEepromBytes + 1];
    const ssize_t n = read_up_to(fd, bytes, sizeof bytes);
    close(fd);
    if (n < 0) return true;
    return static_cast<uint32_t>(n) == f->seen.length && std::memcmp(bytes, f->seen.bytes, f->seen.length) == 0;
}

// Writes the contents through a fresh temporary beside the target and
// renames it over the target. False with errno set on failure (or *step
// naming what stopped it); the target is then as it was and no temporary is
// left.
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

// After a save: the file now holds the contents, as this run wrote it.
void remember_save(EepromFile* f, const Machine* m) {
    std::memcpy(f->on_disk, m->eeprom_data, kEepromBytes);
    std::memcpy(f->kept, m->eeprom_data, kEepromBytes);
    f->holds = EepromFileHolds::settings;
    struct stat st;
    if (lstat(f->target, &st) == 0) {
        remember_identity(&f->seen, st);
        f->seen.bytes_known = true;
        f->seen.length = kEepromBytes;
        std::memcpy(f->seen.bytes, m->eeprom_data, kEepromBytes);
    } else {
        f->seen.exists = false;
    }
}

// A first start leaves the settings it started from in a new file, where
// the user finds them. Nothing is written where a file has appeared since
// (another program's first start), and a failure loses nothing: the game
// wrote no settings.
void keep_first_start(EepromFile* f, const Machine* m) {
    if (!f->writable || f->holds != EepromFileHolds::nothing || f->seen.exists || !unchanged_on_disk(f)) return;
    const char* step = nullptr;
    if (replace_target(f, m, &step)) remember_save(f, m);
}

bool save_now(EepromFile* f, Machine* m, bool closing) {
    m->eeprom.written = 0;
    // Only what the game itself changed in this run is saved.
    if (std::memcmp(f->kept, m->eeprom_data, kEepromBytes) == 0) {
        if (closing) keep_first_start(f, m);
        return true;
    }
    if (!f->writable) {
        if (f->path[0] == '\0') report_loss(f, "settings changed in this run were not saved: %s", f->refused);
        else report_loss(f, "settings not saved to %s: %s", f->path, f->refused);
        return false;
    }
    if (!unchanged_on_disk(f)) {
        report_loss(f,
                    "settings not saved to %s: the file changed on disk since this run read it (another program "
                    "saved settings there); it is left as it is",
                    f->path);
        return false;
    }
    const char* step = nullptr;
    if (!replace_target(f, m, &step)) {
        const char* reason = step != nullptr ? step : std::strerror(errno);
        report_loss(f, "cannot save settings to %s: %s", f->path, reason);
        return false;
    }
    remember_save(f, m);
    if (f->lost) report(f, "settings saved to %s after all", f->path);
    f->lost = false;
    f->reported = false;
    return true;
}

void begin(EepromFile* f, Machine* m, const char* program, FILE* err) {
    std::memset(f, 0, sizeof *f);
    f->program = program;
    f->err = err;
    f->lock_fd = -1;
    f->holds = EepromFileHolds::nothing;
    f->writable = true;
    m->eeprom.written = 0;
    std::memcpy(f->kept, m->eeprom_data, kEepromBytes);
}

}  // namespace

void eeprom_file_open(EepromFile* f, Machine* m, const char* path, const char* program, FILE* err) {
    begin(f, m, program, err);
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
    } else {
        switch (read_settings(f, m)) {
            case ReadOutcome::read: break;
            case ReadOutcome::made_up:
                if (std::strcmp(f->path, f->target) == 0) {
                    report(f,
                           "the settings file %s is not a regular file but one the system makes up as it is read: "
                           "settings will not be read from it or saved to it",
                           f->path);
                } else {
                    report(f,
                           "the settings file %s is a link to %s, which is not a regular file but one the system "
                           "makes up as it is read: settings will not be read from it or saved to it",
                           f->path, f->target);
                }
                refuse(f, "it is not a regular file");
                return;
            case ReadOutcome::failed:
                report(f, "cannot read the settings file %s: %s; the ROM set's default settings are used", f->path,
                       std::strerror(errno));
                // The file stays as it is unless the game writes new settings.
                f->holds = EepromFileHolds::other_bytes;
                remember_identity(&f->seen, st);
                break;
        }
    }
    std::memcpy(f->kept, m->eeprom_data, kEepromBytes);
    take_lock(f);
}

void eeprom_file_open_unkept(EepromFile* f, Machine* m, const char* why, const char* program, FILE* err) {
    begin(f, m, program, err);
    f->active = true;
    refuse(f, why);
    report(f, "settings cannot be kept: %s", why);
}

void eeprom_file_open_refused(EepromFile* f, Machine* m, const char* path, const char* what, const char* program,
                              FILE* err) {
    begin(f, m, program, err);
    f->active = true;
    std::snprintf(f->path, sizeof f->path, "%s", path);
    report(f, "the settings file %s %s: settings will not be read from it or saved to it", f->path, what);
    char reason[kEepromFileReasonSize];
    std::snprintf(reason, sizeof reason, "it %s", what);
    refuse(f, reason);
}

bool eeprom_file_frame_end(EepromFile* f, Machine* m) {
    if (!f->active || !m->eeprom.written || m->eeprom.state != kEepromIdle) return true;
    return save_now(f, m, false);
}

bool eeprom_file_close(EepromFile* f, Machine* m) {
    if (!f->active) return true;
    save_now(f, m, true);
    if (f->lock_held) close(f->lock_fd);
    f->lock_held = false;
    f->lock_fd = -1;
    f->active = false;
    return !f->lost;
}
