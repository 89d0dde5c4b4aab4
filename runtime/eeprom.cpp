#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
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
                    if (!e.write_disabled) std::memset(m->eeprom_data, 0xFF, kEepromBytes);
                    e.state = kEepromDone;
                    break;
                default:
                    if (!e.write_disabled) std::memset(m->eeprom_data, 0x00, kEepromBytes);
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
