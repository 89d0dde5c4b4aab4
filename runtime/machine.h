// The machine record: every region and register of the board, the loaded
// ROM regions and decoded graphics, the interrupt state and the frame cycle.
#pragma once
#include <csetjmp>
#include <cstddef>
#include <cstdint>

#include "runtime/eeprom.h"

struct Machine;
using FrameCallback = void (*)(Machine* machine, void* user);

inline constexpr size_t kRomSize = 0x100000;
inline constexpr size_t kWorkRamSize = 0x10000;
inline constexpr size_t kSpriteRamSize = 0x10000;
inline constexpr size_t kLayerVramSize = 0x8000;
inline constexpr size_t kPaletteWords = 32768;
inline constexpr size_t kVideoRegs = 64;
inline constexpr int kLayers = 3;
inline constexpr size_t kLayerMapSide = 512;
inline constexpr size_t kEepromBytes = 128;

// Vertical blanks, and so frame ends, per second of the board. The front-ends
// pace and mix audio by it.
inline constexpr double kBoardFrameRate = 57.55064456721915;

// What the renderer's graphics decode was made from, and the extent it
// decoded. Regions or decoded buffers that no longer match it are decoded
// again rather than trusted.
struct GfxDecodeRecord {
    const uint8_t* sprite_gfx;
    uint64_t sprite_gfx_size;
    const uint8_t* sprite_pixels;
    const uint8_t* layer_gfx[kLayers];
    uint64_t layer_gfx_size[kLayers];
    const uint8_t* layer_pixels[kLayers];
    uint64_t sprite_extent;         // decoded sprite pixels
    uint32_t tile_extent[kLayers];  // decoded 8x8 tiles per layer
};

struct Machine {
    uint8_t* rom;  // kRomSize bytes, 68000 byte order; null until loaded
    uint8_t work_ram[kWorkRamSize];
    uint8_t sprite_ram[kSpriteRamSize];
    uint8_t layer_vram[kLayers][kLayerVramSize];
    uint16_t palette_ram[kPaletteWords];
    uint32_t palette_argb[kPaletteWords];
    uint8_t palette_dirty;
    uint16_t video_regs[kVideoRegs];
    uint16_t layer_ctrl[kLayers][3];

    uint8_t* sprite_gfx;
    uint64_t sprite_gfx_size;
    uint8_t* layer_gfx[kLayers];
    uint64_t layer_gfx_size[kLayers];
    uint8_t* sprite_pixels;
    uint8_t* layer_pixels[kLayers];
    uint8_t* layer_map_pixel[kLayers];
    uint8_t* layer_map_colour[kLayers];
    uint8_t* layer_map_priority[kLayers];
    uint8_t gfx_decoded;
    GfxDecodeRecord gfx_decode;  // valid while gfx_decoded is set
    uint8_t layer_dirty[kLayers];
    uint32_t layer_tile16[kLayers];
    double render_ms;
    double render_ms_max;

    uint8_t* sample_rom;
    uint64_t sample_rom_size;

    uint8_t eeprom_data[kEepromBytes];
    EepromState eeprom;

    uint8_t vblank_flag;
    uint8_t sound_irq_flag;
    int32_t pending_irq_level;
    uint8_t frame_end_pending;
    uint64_t frame_counter;
    uint64_t vmiss_count;
    uint16_t input_p1;
    uint16_t input_p2;
    int32_t countdowns[2];

    FrameCallback frame_callback;
    void* callback_user;   // not owned
    uint64_t frame_limit;  // 0 = none
    jmp_buf* jump_buffer;  // not owned
    uint8_t limit_reached;

    uint64_t bad_reads;
    // Of bad_reads, those of the word just past work RAM (0x110000), which a
    // pop from the top of the stack reads: a front-end can name them apart.
    uint64_t bad_reads_past_work_ram;
    uint64_t bad_writes;
    uint32_t last_bad_address;
};

extern Machine* current_machine;

Machine* machine_create();
void machine_destroy(Machine* machine);
void machine_set_inputs(Machine* machine, uint16_t p1, uint16_t p2);
void machine_set_countdown(Machine* machine);
int machine_pending_irq();
void machine_clear_irq();
void machine_raise_vblank();
void machine_end_frame();
void machine_report_bad_access(const Machine* machine);
