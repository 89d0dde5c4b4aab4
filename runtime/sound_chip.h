// The board's 8-voice ADPCM/PCM sound chip and its mixer to 44100 Hz stereo.
// Voices are rendered at 88200 Hz with linear interpolation; pairs of
// rendered frames are averaged into output frames.
#pragma once
#include <cstdint>

struct Machine;

inline constexpr int kSoundVoices = 8;
inline constexpr int kSoundRenderRate = 88200;
inline constexpr int kSoundOutputRate = 44100;
inline constexpr int kSoundMixMaxFrames = 2048;  // output frames per sound_mix call
inline constexpr int kSoundMixBufferFrames = 2 * kSoundMixMaxFrames;

// Voice modes (register 4v+1 bits 5-6).
inline constexpr uint8_t kSoundModeSilent = 0;
inline constexpr uint8_t kSoundModeAdpcm = 1;
inline constexpr uint8_t kSoundModePcm8 = 2;
inline constexpr uint8_t kSoundModePcm16 = 3;

struct SoundVoice {
    uint16_t pitch;  // 9 bits: low 8 from 4v+0, bit 8 from 4v+1 bit 0
    uint8_t level;
    uint8_t pan;   // 0-15
    uint8_t mode;  // kSoundMode*
    uint8_t loop_enabled;
    uint8_t playing;
    uint8_t ended;  // set by a fetch that reached the stop address
    uint8_t key_on;
    // Sample-ROM addresses in nibbles (byte address x 2).
    int32_t start_address;
    int32_t stop_address;
    int32_t loop_start;
    int32_t loop_end;
    int32_t position;
    int32_t adpcm_signal;  // -32768..32767
    int32_t adpcm_step;    // 127..0x6000
    int32_t loop_signal;   // decoder state saved at the loop start
    int32_t loop_step;
    int32_t loop_count;
    int32_t left_volume;  // 0-255
    int32_t right_volume;
    int32_t phase;  // 1/512 of a sample
    int32_t step;   // phase increment per rendered frame, 1..512
    int16_t last_sample;
    int16_t current_sample;
};

struct SoundChip {
    Machine* machine;  // machine of the last call
    uint8_t selected_register;
    uint8_t status;  // bit v: voice v reached its stop address
    uint8_t irq_mask;
    uint8_t irq_enable;
    uint8_t key_on_enable;
    uint8_t memory_read_enable;
    uint32_t external_address;  // 24 bits
    uint8_t read_ahead;
    SoundVoice voices[kSoundVoices];
};

// The one chip of the process.
extern SoundChip sound_chip;
// ADPCM nibble -> signed difference factor (1, 3, ..., 15, -1, ..., -15).
extern int32_t adpcm_diff_table[16];
// ADPCM step scale by nibble & 7, in 1/256.
extern const int32_t adpcm_step_scale[8];
// 88200 Hz scratch of sound_mix, interleaved left, right.
extern int16_t mix_buffer[kSoundMixBufferFrames * 2];

// Resets the chip and binds it to machine.
void sound_init(Machine* machine);
// port: 0 register select, 1 data/status.
void sound_write(Machine* machine, int port, uint8_t value);
// Port 1: status (clears it and lowers the interrupt); port 0: sample-ROM data.
int sound_read(Machine* machine, int port);
// Raises or lowers the interrupt from status, mask and enable.
void sound_update_irq(Machine* machine);
// Left and right gains from level and pan.
void sound_update_volumes(SoundVoice* voice);
// Renders count interleaved stereo frames at 88200 Hz (cleared first).
void sound_render_voices(Machine* machine, int16_t* frames, int count);
// Writes min(count, 2048) interleaved stereo frames; nothing when count <= 0.
void sound_mix(Machine* machine, int16_t* out, int count);
