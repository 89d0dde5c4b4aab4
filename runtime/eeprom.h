// The board's 93C46-style serial EEPROM (64 words of 16 bits).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

struct Machine;

struct EepromState {
    uint32_t chip_select;
    uint32_t last_clock;
    uint32_t state;  // see EepromPhase
    uint32_t bit_count;
    uint32_t write_disabled;
    uint32_t command;
    uint16_t data_word;
    // Set when a command changed the contents (WRITE, ERASE, ERAL, WRAL
    // with writes enabled); cleared by whoever keeps the contents in a file
    // once they are saved.
    uint32_t written;
};

enum EepromPhase : uint32_t {
    kEepromIdle = 0,
    kEepromWaitStart = 1,
    kEepromCommand = 2,
    kEepromReading = 3,
    kEepromWriteData = 4,
    kEepromDone = 5,
};

void eeprom_reset(Machine* machine);
int eeprom_data_out(const Machine* machine);
void eeprom_write_control(Machine* machine, uint8_t byte);
// Writes through a temporary file beside path (beside the file it leads to,
// when path is a symbolic link) and renames it over that file, so a failed
// write never destroys an existing file. Silent on failure.
void eeprom_save(const Machine* machine, const char* path);
void eeprom_load(Machine* machine, const char* path);

// The user's settings file around the machine's EEPROM contents, for the
// front-ends. It is read once at start. A run writes it only with settings
// its own game wrote (contents that differ from what the run loaded or last
// saved), or on a first start, when nothing stands at the path, with the
// settings the run started from; it writes whenever the game has written
// the EEPROM and left it idle, and at the end of the run. It never writes
// over a file that changed on disk since the run read or saved it (another
// program's settings), and it replaces the file atomically with the
// permissions it had. Anything at the path that is not a regular file (or a
// link to one) is left alone, and so is a file of the wrong size until the
// game writes new settings. A lock file beside it keeps a second program
// from saving while the first one runs; a lock that cannot be taken is
// reported, and the settings are then kept without one. Where no save can
// work (a read-only file, or no file can be made beside the target), the
// run says so at start, and why, instead (saves are still tried).
// Every problem is reported on err as one line starting with the program's
// name; a failed save once per run.
inline constexpr size_t kEepromFilePathSize = 4096;
inline constexpr size_t kEepromFileReasonSize = 512;

enum class EepromFileHolds {
    nothing,      // no file yet
    settings,     // a 128-byte file; on_disk is its contents
    other_bytes,  // a file of another size, kept until the game writes
};

// The file at the target as the run last read or wrote it, to tell whether
// someone else has changed it since.
struct EepromFileSeen {
    bool exists;
    uint64_t device;
    uint64_t inode;
    uint64_t size;
    int64_t mtime_seconds;
    int64_t mtime_nanoseconds;
    bool bytes_known;  // bytes holds the first length bytes of the file
    uint32_t length;
    uint8_t bytes[129];
};

struct EepromFile {
    const char* program;  // the name that starts each message
    FILE* err;
    char path[kEepromFilePathSize];       // as given; empty when there is nowhere to keep settings
    char target[kEepromFilePathSize];     // the file a save replaces: path, or the end of its link chain
    bool active;                          // the run has settings to keep (or to report as not kept)
    bool writable;                        // saves may go to target
    char refused[kEepromFileReasonSize];  // why not, when !writable
    EepromFileHolds holds;
    uint8_t on_disk[128];  // valid when holds == settings
    uint8_t kept[128];     // the contents the run loaded or last saved: anything else is the game's own change
    EepromFileSeen seen;
    bool lock_held;
    int lock_fd;
    bool lost;      // settings the game wrote are not saved
    bool reported;  // a failed save has been reported
};

// Reads the settings at path into machine (a file of 128 bytes replaces the
// ROM set's defaults; a longer one gives its first 128 bytes) and takes the
// lock. Messages go to err, each starting with "program: ".
void eeprom_file_open(EepromFile* file, Machine* machine, const char* path, const char* program, FILE* err);
// For a run that has nowhere to keep settings: says so at once with why
// ("settings cannot be kept: <why>"), and once the game writes settings
// that they were not saved; the close then returns false.
void eeprom_file_open_unkept(EepromFile* file, Machine* machine, const char* why, const char* program, FILE* err);
// For a settings file the run must not touch (one the program read as
// something else): says at once "the settings file <path> <what>: settings
// will not be read from it or saved to it", runs on the settings it has,
// and once the game writes settings says they were not saved to path; the
// close then returns false.
void eeprom_file_open_refused(EepromFile* file, Machine* machine, const char* path, const char* what,
                              const char* program, FILE* err);
// At a frame end: once the game has written the EEPROM and the device is
// idle again, saves the contents. False when a save failed.
bool eeprom_file_frame_end(EepromFile* file, Machine* machine);
// At the end of the run: saves what the game changed and releases the lock.
// False when settings the game wrote could not be kept (each reason has
// been reported).
bool eeprom_file_close(EepromFile* file, Machine* machine);
