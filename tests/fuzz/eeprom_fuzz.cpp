// The EEPROM: a user's file of any length loaded over the default image,
// then a stream of control-port bytes driving the device, then a save and
// a reload. Settings must never be lost or changed behind the game's back.
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "runtime/eeprom.h"
#include "runtime/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = fuzz::scratch_dir();
    static const std::string user_file = dir + "/user.bin";
    static const std::string saved_file = dir + "/saved.bin";
    fuzz::Input in(data, size);

    Machine* m = machine_create();
    if (m == nullptr) return 0;
    const uint8_t first = in.u8();
    fuzz::fill_pattern(m->eeprom_data, kEepromBytes, first);

    // The user's file: its first 128 bytes replace the image only when it
    // has at least 128; a shorter one changes nothing. With bit 7 of the
    // first byte set it is a named pipe nobody writes to, which must change
    // nothing either, and at once (a hang is reported by libFuzzer).
    size_t file_length = 0;
    const uint8_t* file = in.take(in.u16() % 320, &file_length);
    std::remove(user_file.c_str());
    if (first & 0x80) {
        fuzz::check(mkfifo(user_file.c_str(), 0600) == 0, "cannot make the named pipe");
        file_length = 0;
    } else {
        fuzz::check(fuzz::write_file(user_file, file, file_length), "cannot write the user's file");
    }
    uint8_t before[kEepromBytes];
    std::memcpy(before, m->eeprom_data, kEepromBytes);
    eeprom_load(m, user_file.c_str());
    const uint8_t* expected = file_length >= kEepromBytes ? file : before;
    fuzz::check(std::memcmp(m->eeprom_data, expected, kEepromBytes) == 0, "load took the wrong bytes");

    // The device. While writes stay disabled nothing may change.
    std::memcpy(before, m->eeprom_data, kEepromBytes);
    bool ever_enabled = false;
    while (!in.empty()) {
        const uint8_t byte = in.u8();
        if (byte == 0xFF) {
            eeprom_reset(m);
            continue;
        }
        eeprom_write_control(m, byte);
        const int out = eeprom_data_out(m);
        fuzz::check(out == 0 || out == 1, "data out is not one bit");
        fuzz::check(m->eeprom.state <= kEepromDone, "state outside the protocol");
        fuzz::check(m->eeprom.chip_select <= 1 && m->eeprom.last_clock <= 1, "line levels are not bits");
        if (m->eeprom.write_disabled == 0) ever_enabled = true;
    }
    if (!ever_enabled) {
        fuzz::check(std::memcmp(m->eeprom_data, before, kEepromBytes) == 0, "contents changed while write-protected");
    }

    // Saved and loaded again, the contents come back as they were.
    std::remove(saved_file.c_str());
    eeprom_save(m, saved_file.c_str());
    Machine* again = machine_create();
    if (again != nullptr) {
        eeprom_load(again, saved_file.c_str());
        fuzz::check(std::memcmp(again->eeprom_data, m->eeprom_data, kEepromBytes) == 0, "save and load lost contents");
        machine_destroy(again);
    }
    machine_destroy(m);
    return 0;
}
