// What the two halves of the renderer share: the process-wide buffers, the
// graphics decode and the layer-map rebuild (video_decode.cpp), used by the
// frame composition (video_compose.cpp) and the tests.
#pragma once
#include <cstddef>
#include <cstdint>

struct Machine;

inline constexpr size_t kScreenPixels = 320 * 240;
inline constexpr size_t kLayerMapBytes = 512 * 512;
inline constexpr uint32_t kSpriteAddressMask = 0xFFFFFF;

// Allocated on the first render and kept for the life of the process.
struct VideoBuffers {
    uint32_t* framebuffer;  // ARGB8888
    uint8_t* priority;      // 0 background, 1-4 layer (tile priority + 1), 0xFF sprite
    uint16_t* sprites;      // 0 none, else priority << 14 | colour << 8 | pixel
    // The layers over the background without the sprites, as palette
    // entries, kept so that a frame whose layers did not change skips their
    // composition (a palette change alone does not matter to them).
    // Optional: without them every frame is composed.
    uint16_t* layer_picture;
    uint8_t* layer_priority;
    // The sprite buffer of the render before, swapped with sprites at each
    // render, so that a frame over a kept layer picture redoes only the
    // pixels whose sprites changed. Optional: without it such a frame is
    // redone whole.
    uint16_t* previous_sprites;
};
extern VideoBuffers video_buffers;

// The decoded extent of a machine's graphics, as of its last decode.
struct VideoExtent {
    uint64_t sprite_pixels;  // decoded sprite pixels; an index at or past it is transparent
    uint32_t tiles[3];       // decoded 8x8 tiles per layer; 0 = every tile is transparent
};

// Steps 1 and 2 of a render: allocation, the one-time decode, and whether
// every buffer exists. Fills extent when it returns true.
bool video_prepare(Machine* m, VideoExtent* extent);
// Rebuilds the maps of every layer that is dirty or whose tile size
// changed; true when any map may have changed (a rebuild that found every
// tile-map entry as before leaves the maps alone and does not count).
bool video_rebuild_layers(Machine* m, const VideoExtent& extent);

// One 16-byte sprite group into 16 pixels, one 64-byte tile group into 8x8.
void video_decode_sprite_group(const uint8_t* group, uint8_t* pixels);
void video_decode_tile(const uint8_t* group, uint8_t* pixels);

// Forgets what the composition keeps of the renders before (the palette
// words it last converted); a decode calls it, as the machine rendered next
// may be a new one in the place of an old one.
void video_forget_composition();

// Forgets the enable mask and the count of timing lines, so the next render
// reads VANTREL_VIDEO_MASK again. Tests use it between cases.
void video_reset_diagnostics();
