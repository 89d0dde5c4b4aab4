// Renderer, first half: the process-wide buffers, the one-time decode of the
// bit-plane graphics into one byte per pixel, and the per-layer 512x512 maps.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/machine.h"
#include "runtime/video.h"
#include "runtime/video_internal.h"

VideoBuffers video_buffers = {};

namespace {

constexpr uint64_t kBytesLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t kBytesHigh = 0x8080808080808080ULL;
constexpr uint64_t kBytesOne = 0x0101010101010101ULL;

// What a decode was made from. A machine whose regions or decoded buffers
// no longer match its record is decoded again rather than trusted, so the
// bounds used at render time always describe the buffers really there.
struct DecodeRecord {
    const Machine* machine;
    const uint8_t* sprite_gfx;
    uint64_t sprite_gfx_size;
    const uint8_t* sprite_pixels;
    const uint8_t* layer_gfx[kLayers];
    uint64_t layer_gfx_size[kLayers];
    const uint8_t* layer_pixels[kLayers];
    VideoExtent extent;
};

constexpr int kDecodeRecords = 8;
DecodeRecord g_records[kDecodeRecords];
int g_next_record = 0;

bool record_matches(const DecodeRecord& r, const Machine* m) {
    if (r.machine != m || r.sprite_gfx != m->sprite_gfx || r.sprite_gfx_size != m->sprite_gfx_size ||
        r.sprite_pixels != m->sprite_pixels)
        return false;
    for (int n = 0; n < kLayers; ++n) {
        if (r.layer_gfx[n] != m->layer_gfx[n] || r.layer_gfx_size[n] != m->layer_gfx_size[n] ||
            r.layer_pixels[n] != m->layer_pixels[n])
            return false;
    }
    return true;
}

const DecodeRecord* find_record(const Machine* m) {
    for (const DecodeRecord& r : g_records) {
        if (record_matches(r, m)) return &r;
    }
    return nullptr;
}

void store_record(const Machine* m, const VideoExtent& extent) {
    DecodeRecord* slot = nullptr;
    for (DecodeRecord& r : g_records) {
        if (r.machine == m) slot = &r;
    }
    if (slot == nullptr) {
        slot = &g_records[g_next_record];
        g_next_record = (g_next_record + 1) % kDecodeRecords;
    }
    slot->machine = m;
    slot->sprite_gfx = m->sprite_gfx;
    slot->sprite_gfx_size = m->sprite_gfx_size;
    slot->sprite_pixels = m->sprite_pixels;
    for (int n = 0; n < kLayers; ++n) {
        slot->layer_gfx[n] = m->layer_gfx[n];
        slot->layer_gfx_size[n] = m->layer_gfx_size[n];
        slot->layer_pixels[n] = m->layer_pixels[n];
    }
    slot->extent = extent;
}

// A region without memory behind it counts as empty, whatever its size says.
uint64_t region_bytes(const uint8_t* region, uint64_t size) { return region != nullptr ? size : 0; }

// Sizes the decoded buffer for the region it is about to hold (a buffer
// left from an earlier decode may have another size). At least one byte, so
// a machine without graphics still renders.
void resize_decoded(uint8_t*& buffer, uint64_t bytes) {
    size_t n = bytes > 0 ? static_cast<size_t>(bytes) : 1;
    void* grown = std::realloc(buffer, n);
    if (grown == nullptr) {
        std::free(buffer);
        buffer = nullptr;
        return;
    }
    buffer = static_cast<uint8_t*>(grown);
}

template <class T>
void allocate_missing(T*& buffer, size_t bytes) {
    if (buffer == nullptr) buffer = static_cast<T*>(std::calloc(1, bytes));
}

bool buffers_present(const Machine* m) {
    if (video_buffers.framebuffer == nullptr || video_buffers.priority == nullptr || video_buffers.sprites == nullptr ||
        m->sprite_pixels == nullptr)
        return false;
    for (int n = 0; n < kLayers; ++n) {
        if (m->layer_pixels[n] == nullptr || m->layer_map_pixel[n] == nullptr || m->layer_map_colour[n] == nullptr ||
            m->layer_map_priority[n] == nullptr)
            return false;
    }
    return true;
}

void decode_all(Machine* m) {
    VideoExtent extent = {};
    uint64_t sprite_bytes = region_bytes(m->sprite_gfx, m->sprite_gfx_size);
    uint64_t groups = sprite_bytes / 16;
    for (uint64_t g = 0; g < groups; ++g) video_decode_sprite_group(m->sprite_gfx + 16 * g, m->sprite_pixels + 16 * g);
    // Bytes past the last complete group stay transparent.
    std::memset(m->sprite_pixels + 16 * groups, 0, static_cast<size_t>((sprite_bytes > 0 ? sprite_bytes : 1) - 16 * groups));
    extent.sprite_pixels = 16 * groups;

    for (int n = 0; n < kLayers; ++n) {
        uint64_t bytes = region_bytes(m->layer_gfx[n], m->layer_gfx_size[n]);
        uint64_t tiles = bytes / 64;
        for (uint64_t t = 0; t < tiles; ++t) video_decode_tile(m->layer_gfx[n] + 64 * t, m->layer_pixels[n] + 64 * t);
        std::memset(m->layer_pixels[n] + 64 * tiles, 0, static_cast<size_t>((bytes > 0 ? bytes : 1) - 64 * tiles));
        // Tile numbers are 18 bits at most, so a larger region cannot be
        // reached beyond its first 2^18 tiles anyway.
        extent.tiles[n] = static_cast<uint32_t>(tiles > 0x40000 ? 0x40000 : tiles);
    }
    store_record(m, extent);
    m->gfx_decoded = 1;
    // Maps built before this decode hold pixels of the old graphics.
    for (auto& dirty : m->layer_dirty) dirty = 1;
}

uint32_t be32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

const uint8_t kTransparentTile[64] = {};

// One whole 512x512 map from the layer's chosen tile map. Returns the
// number of non-zero pixels written.
uint32_t rebuild_layer(Machine* m, int n, uint32_t tile16, uint32_t tiles) {
    const uint8_t* vram = m->layer_vram[n];
    const uint8_t* pixels = m->layer_pixels[n];
    uint8_t* map_pixel = m->layer_map_pixel[n];
    uint8_t* map_colour = m->layer_map_colour[n];
    uint8_t* map_priority = m->layer_map_priority[n];
    uint32_t mask = tiles - 1;
    uint32_t nonzero = 0;
    for (uint32_t r = 0; r < 64; ++r) {
        // The tiles of a row of cells first, each fetched ahead: tile
        // numbers jump about megabytes of decoded graphics, and waiting for
        // each in turn would cost more than all the copying.
        const uint8_t* src[64];
        uint32_t entry[64];
        for (uint32_t c = 0; c < 64; ++c) {
            uint32_t e;
            uint32_t tile;
            if (tile16 == 0) {
                e = be32(vram + 0x4000 + 4 * (r * 64 + c));
                tile = (e & 0x3FFFF) & mask;
            } else {
                e = be32(vram + 4 * ((c >> 1) + (r >> 1) * 32));
                tile = ((e & 0xFFFF) * 4 + (c & 1) + 2 * (r & 1)) & mask;
            }
            // A layer without a single decoded tile has nothing to mask by.
            src[c] = tiles != 0 ? pixels + 64 * static_cast<size_t>(tile) : kTransparentTile;
            entry[c] = e;
            __builtin_prefetch(src[c]);
        }
        for (uint32_t c = 0; c < 64; ++c) {
            const uint8_t* from = src[c];
            uint64_t colour = kBytesOne * ((entry[c] >> 24) & 0x3F);
            uint64_t priority = entry[c] >> 30;
            size_t at = (8 * r) * kLayerMapSide + 8 * c;
            for (int y = 0; y < 8; ++y, from += 8, at += kLayerMapSide) {
                uint64_t row;
                std::memcpy(&row, from, 8);
                // High bit of each byte set where that pixel is non-zero.
                uint64_t opaque = (((row & kBytesLow7) + kBytesLow7) | row) & kBytesHigh;
                uint64_t ones = opaque >> 7;
                uint64_t prio = ones * priority;
                nonzero += static_cast<uint32_t>((ones * kBytesOne) >> 56);
                std::memcpy(map_pixel + at, &row, 8);
                std::memcpy(map_colour + at, &colour, 8);
                std::memcpy(map_priority + at, &prio, 8);
            }
        }
    }
    return nonzero;
}

}  // namespace

void video_decode_sprite_group(const uint8_t* group, uint8_t* pixels) {
    // Each 4-byte quarter holds four pixels: bytes 0 and 2 carry pixels 3
    // and 2 (high nibble then low), bytes 1 and 3 pixels 1 and 0; the first
    // byte of each pair gives the pixel's high four bits.
    for (int k = 0; k < 4; ++k) {
        const uint8_t* b = group + 4 * k;
        uint8_t* p = pixels + 4 * k;
        p[0] = static_cast<uint8_t>((b[1] & 0x0F) << 4 | (b[3] & 0x0F));
        p[1] = static_cast<uint8_t>((b[1] & 0xF0) | b[3] >> 4);
        p[2] = static_cast<uint8_t>((b[0] & 0x0F) << 4 | (b[2] & 0x0F));
        p[3] = static_cast<uint8_t>((b[0] & 0xF0) | b[2] >> 4);
    }
}

void video_decode_tile(const uint8_t* group, uint8_t* pixels) {
    // Each row is 8 bytes; byte pair (2k, 2k+1) holds pixels 2k and 2k+1,
    // the odd byte giving the high four bits, high nibbles for the even pixel.
    for (int y = 0; y < 8; ++y) {
        const uint8_t* r = group + 8 * y;
        uint8_t* p = pixels + 8 * y;
        for (int k = 0; k < 4; ++k) {
            p[2 * k] = static_cast<uint8_t>((r[2 * k + 1] & 0xF0) | r[2 * k] >> 4);
            p[2 * k + 1] = static_cast<uint8_t>((r[2 * k + 1] & 0x0F) << 4 | (r[2 * k] & 0x0F));
        }
    }
}

bool video_prepare(Machine* m, VideoExtent* extent) {
    const DecodeRecord* record = m->gfx_decoded ? find_record(m) : nullptr;
    if (record == nullptr) {
        m->gfx_decoded = 0;
        resize_decoded(m->sprite_pixels, region_bytes(m->sprite_gfx, m->sprite_gfx_size));
        for (int n = 0; n < kLayers; ++n) {
            resize_decoded(m->layer_pixels[n], region_bytes(m->layer_gfx[n], m->layer_gfx_size[n]));
            allocate_missing(m->layer_map_pixel[n], kLayerMapBytes);
            allocate_missing(m->layer_map_colour[n], kLayerMapBytes);
            allocate_missing(m->layer_map_priority[n], kLayerMapBytes);
        }
        allocate_missing(video_buffers.framebuffer, kScreenPixels * sizeof(uint32_t));
        allocate_missing(video_buffers.priority, kScreenPixels);
        allocate_missing(video_buffers.sprites, kScreenPixels * sizeof(uint16_t));
        allocate_missing(video_buffers.layer_picture, kScreenPixels * sizeof(uint32_t));
        allocate_missing(video_buffers.layer_priority, kScreenPixels);
        if (!buffers_present(m)) return false;
        decode_all(m);
        record = find_record(m);
        if (record == nullptr) return false;
    }
    if (!buffers_present(m)) return false;
    *extent = record->extent;
    return true;
}

bool video_rebuild_layers(Machine* m, const VideoExtent& extent) {
    bool rebuilt = false;
    for (int n = 0; n < kLayers; ++n) {
        uint32_t tile16 = (m->layer_ctrl[n][1] >> 13) & 1;
        if (!m->layer_dirty[n] && tile16 == m->layer_tile16[n]) continue;
        uint32_t nonzero = rebuild_layer(m, n, tile16, extent.tiles[n]);
        m->layer_dirty[n] = 0;
        m->layer_tile16[n] = tile16;
        rebuilt = true;
        if (std::getenv("VANTREL_DEBUG_VIDEO") != nullptr) {
            std::fprintf(stderr, "layer%d tiledim=%d nonzero=%d first=%08X\n", n, static_cast<int>(tile16),
                         static_cast<int>(nonzero), be32(m->layer_vram[n]));
        }
    }
    return rebuilt;
}
