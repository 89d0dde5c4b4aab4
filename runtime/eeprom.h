// The board's 93C46-style serial EEPROM (64 words of 16 bits).
#pragma once
#include <cstdint>

struct Machine;

struct EepromState {
    uint32_t chip_select;
    uint32_t last_clock;
    uint32_t state;  // see EepromPhase
    uint32_t bit_count;
    uint32_t write_disabled;
    uint32_t command;
    uint16_t data_word;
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
