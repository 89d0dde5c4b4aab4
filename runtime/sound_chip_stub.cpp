// Placeholder until the sound chip lands.
#include "runtime/sound_chip.h"
void sound_init(Machine*) {}
void sound_write(Machine*, int, uint8_t) {}
int sound_read(Machine*, int) { return 0; }
void sound_mix(Machine*, int16_t*, int) {}
