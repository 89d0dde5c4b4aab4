// The board's 8-voice ADPCM/PCM sound chip and its mixer to 44100 Hz stereo.
#pragma once
#include <cstdint>

struct Machine;

void sound_init(Machine* machine);
// port: 0 register select, 1 data/status.
void sound_write(Machine* machine, int port, uint8_t value);
int sound_read(Machine* machine, int port);
// Writes min(count, 2048) interleaved stereo frames; nothing when count <= 0.
void sound_mix(Machine* machine, int16_t* out, int count);
