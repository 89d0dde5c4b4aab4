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

bool record_matches(const GfxDecodeRecord& r, const Machine* m) {
    if (r.sprite_gfx != m->sprite_gfx || r.sprite_gfx_size != m->sprite_gfx_size || r.sprite_pixels != m->sprite_pixels)
        return false;
    for (int n = 0; n < kLayers; ++n) {
        if (r.layer_gfx[n] != m->layer_gfx[n] || r.layer_gfx_size[n] != m->layer_gfx_size[n] ||
            r.layer_pixels[n] != m->layer_pixels[n])
            return false;
    }
    return true;
}

void store_record(Machine* m, const VideoExtent& extent) {
    GfxDecodeRecord& r = m->gfx_decode;
    r.sprite_gfx = m->sprite_gfx;
    r.sprite_gfx_size = m->sprite_gfx_size;
    r.sprite_pixels = m->sprite_pixels;
    for (int n = 0; n < kLayers; ++n) {
        r.layer_gfx[n] = m->layer_gfx[n];
        r.layer_gfx_size[n] = m->layer_gfx_size[n];
        r.layer_pixels[n] = m->layer_pixels[n];
        r.tile_extent[n] = extent.tiles[n];
    }
    r.sprite_extent = extent.sprite_pixels;
}

// The tile-map entries each layer's maps were last built from. The maps are
// a function of these entries, the tile size and the decoded tiles alone,
// so a rebuild rewrites only the cells whose entry changed: the game marks
// a layer dirty for every scroll write and per-line table write, which
// mostly leave the tile map as it was. Kept for one machine at a time; a
// decode forgets it, and anything else that does not match starts afresh.
struct LayerShadow {
    bool valid;
    const Machine* machine;
    const uint8_t* pixels;
    const uint8_t* maps[3];
    uint32_t tiles;
    uint32_t tile16;
    uint8_t entries[0x4000];  // the 8x8 map's 16 KB, or the first 4 KB for 16x16
};
LayerShadow g_shadow[kLayers];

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
    std::memset(m->sprite_pixels + 16 * groups, 0,
                static_cast<size_t>((sprite_bytes > 0 ? sprite_bytes : 1) - 16 * groups));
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
    for (LayerShadow& shadow : g_shadow) shadow.valid = false;
    video_forget_composition();
    // Maps built before this decode hold pixels of the old graphics.
    for (auto& dirty : m->layer_dirty) dirty = 1;
}

uint32_t be32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

const uint8_t kTransparentTile[64] = {};

bool shadow_matches(const LayerShadow& s, const Machine* m, int n, uint32_t tile16, uint32_t tiles) {
    return s.valid && s.machine == m && s.pixels == m->layer_pixels[n] && s.maps[0] == m->layer_map_pixel[n] &&
           s.maps[1] == m->layer_map_colour[n] && s.maps[2] == m->layer_map_priority[n] && s.tiles == tiles &&
           s.tile16 == tile16;
}

constexpr uint64_t kBytesOne = 0x0101010101010101ULL;

struct MapTargets {
    uint8_t* pixel;
    uint8_t* colour;
    uint8_t* priority;
};

// What one row of 64 cells is built from.
struct CellRow {
    bool same;    // every entry as when the maps were last built
    int changed;  // cells whose entry changed
    bool differs[64];
    const uint8_t* src[64];  // the cell's decoded tile
    uint64_t colour[64];     // the entry's colour in every byte
    uint8_t priority[64];
};

// Reads the entries of cell row r and compares them with the shadow
// (everything counts as changed when the rebuild is not incremental).
void plan_cell_row(CellRow& row, const uint8_t* vram, const uint8_t* pixels, const LayerShadow& shadow,
                   bool incremental, uint32_t tile16, uint32_t tiles, uint32_t r) {
    size_t off = tile16 != 0 ? 0x80 * (r >> 1) : 0x4000 + 0x100 * r;
    const uint8_t* now = vram + off;
    const uint8_t* before = shadow.entries + (off & 0x3FFF);
    row.same = incremental && std::memcmp(now, before, tile16 != 0 ? 0x80 : 0x100) == 0;
    row.changed = 0;
    if (row.same) return;
    uint32_t mask = tiles - 1;
    for (uint32_t c = 0; c < 64; ++c) {
        uint32_t k = tile16 != 0 ? 4 * (c >> 1) : 4 * c;
        uint32_t e = be32(now + k);
        uint32_t tile = tile16 != 0 ? ((e & 0xFFFF) * 4 + (c & 1) + 2 * (r & 1)) & mask : (e & 0x3FFFF) & mask;
        // A layer without a single decoded tile has nothing to mask by.
        row.src[c] = tiles != 0 ? pixels + 64 * static_cast<size_t>(tile) : kTransparentTile;
        row.colour[c] = kBytesOne * ((e >> 24) & 0x3F);
        row.priority[c] = static_cast<uint8_t>(e >> 30);
        row.differs[c] = !incremental || std::memcmp(now + k, before + k, 4) != 0;
        row.changed += row.differs[c] ? 1 : 0;
    }
}

// Tile numbers jump about megabytes of decoded graphics: a row's tiles are
// fetched ahead while earlier rows are built, as waiting for each in turn
// would cost more than all the copying.
void prefetch_cell_row(const CellRow& row) {
    for (uint32_t c = 0; c < 64; ++c) {
        if (row.differs[c]) __builtin_prefetch(row.src[c]);
    }
}

// pri[x] = pix[x] != 0 ? cell[x] : 0, as a mask rather than a branch so
// that the compiler vectorises it.
void mask_priority(uint8_t* __restrict pri, const uint8_t* __restrict pix, const uint8_t* __restrict cell, size_t n) {
    for (size_t x = 0; x < n; ++x) pri[x] = static_cast<uint8_t>(cell[x] & (pix[x] != 0 ? 0xFF : 0));
}

// Map rows 8r .. 8r + 7 from all 64 cells of cell row r: each 512-byte map
// row of pixels and colours is put together eight bytes a cell, then its
// priorities follow from the pixels in one whole-row loop.
void build_cell_row(const MapTargets& t, uint32_t r, const CellRow& row) {
    alignas(16) uint8_t priority[kLayerMapSide];
    for (uint32_t c = 0; c < 64; ++c) std::memset(priority + 8 * c, row.priority[c], 8);
    for (uint32_t y = 0; y < 8; ++y) {
        size_t at = (8 * r + y) * kLayerMapSide;
        uint8_t* pix = t.pixel + at;
        uint8_t* col = t.colour + at;
        for (uint32_t c = 0; c < 64; ++c) {
            std::memcpy(pix + 8 * c, row.src[c] + 8 * y, 8);
            std::memcpy(col + 8 * c, &row.colour[c], 8);
        }
        mask_priority(t.priority + at, pix, priority, kLayerMapSide);
    }
}

// One cell: 8x8 map pixels at column c of cell row r.
void build_cell(const MapTargets& t, uint32_t r, uint32_t c, const CellRow& row) {
    alignas(8) uint8_t priority[8];
    std::memset(priority, row.priority[c], 8);
    for (uint32_t y = 0; y < 8; ++y) {
        size_t at = (8 * r + y) * kLayerMapSide + 8 * c;
        std::memcpy(t.pixel + at, row.src[c] + 8 * y, 8);
        std::memcpy(t.colour + at, &row.colour[c], 8);
        mask_priority(t.priority + at, row.src[c] + 8 * y, priority, 8);
    }
}

// Below this many changed cells in a row of cells, they are rebuilt one by
// one; from it on the whole row is cheaper.
constexpr int kWholeRowCells = 12;
// Rows of cells planned (and their tiles fetched) ahead of the one built.
constexpr uint32_t kPlanAhead = 2;

// Brings the layer's 512x512 maps up to date with its chosen tile map.
// Returns whether any map byte may have changed.
bool rebuild_layer(Machine* m, int n, uint32_t tile16, uint32_t tiles) {
    const uint8_t* vram = m->layer_vram[n];
    const uint8_t* pixels = m->layer_pixels[n];
    MapTargets t = {m->layer_map_pixel[n], m->layer_map_colour[n], m->layer_map_priority[n]};
    LayerShadow& shadow = g_shadow[n];
    bool incremental = shadow_matches(shadow, m, n, tile16, tiles);
    static CellRow plan[kPlanAhead + 1];
    for (uint32_t r = 0; r < kPlanAhead; ++r) {
        plan_cell_row(plan[r], vram, pixels, shadow, incremental, tile16, tiles, r);
        if (!plan[r].same) prefetch_cell_row(plan[r]);
    }
    bool changed = false;
    for (uint32_t r = 0; r < 64; ++r) {
        if (r + kPlanAhead < 64) {
            CellRow& ahead = plan[(r + kPlanAhead) % (kPlanAhead + 1)];
            plan_cell_row(ahead, vram, pixels, shadow, incremental, tile16, tiles, r + kPlanAhead);
            if (!ahead.same) prefetch_cell_row(ahead);
        }
        const CellRow& row = plan[r % (kPlanAhead + 1)];
        if (row.same) continue;
        changed = true;
        if (row.changed >= kWholeRowCells) {
            build_cell_row(t, r, row);
        } else {
            for (uint32_t c = 0; c < 64; ++c) {
                if (row.differs[c]) build_cell(t, r, c, row);
            }
        }
    }
    if (!incremental) {
        shadow.valid = true;
        shadow.machine = m;
        shadow.pixels = pixels;
        shadow.maps[0] = t.pixel;
        shadow.maps[1] = t.colour;
        shadow.maps[2] = t.priority;
        shadow.tiles = tiles;
        shadow.tile16 = tile16;
    }
    if (changed) {
        if (tile16 != 0) std::memcpy(shadow.entries, vram, 0x1000);
        else std::memcpy(shadow.entries, vram + 0x4000, 0x4000);
    }
    return changed;
}

uint32_t count_nonzero(const uint8_t* map) {
    uint32_t nonzero = 0;
    for (size_t i = 0; i < kLayerMapBytes; ++i) nonzero += map[i] != 0 ? 1 : 0;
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
    if (!m->gfx_decoded || !record_matches(m->gfx_decode, m)) {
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
        allocate_missing(video_buffers.layer_picture, kScreenPixels * sizeof(uint16_t));
        allocate_missing(video_buffers.layer_priority, kScreenPixels);
        allocate_missing(video_buffers.previous_sprites, kScreenPixels * sizeof(uint16_t));
        if (!buffers_present(m)) return false;
        decode_all(m);
    }
    if (!buffers_present(m)) return false;
    extent->sprite_pixels = m->gfx_decode.sprite_extent;
    for (int n = 0; n < kLayers; ++n) extent->tiles[n] = m->gfx_decode.tile_extent[n];
    return true;
}

bool video_rebuild_layers(Machine* m, const VideoExtent& extent) {
    bool rebuilt = false;
    for (int n = 0; n < kLayers; ++n) {
        uint32_t tile16 = (m->layer_ctrl[n][1] >> 13) & 1;
        if (!m->layer_dirty[n] && tile16 == m->layer_tile16[n]) continue;
        rebuilt |= rebuild_layer(m, n, tile16, extent.tiles[n]);
        m->layer_dirty[n] = 0;
        m->layer_tile16[n] = tile16;
        if (std::getenv("VANTREL_DEBUG_VIDEO") != nullptr) {
            // The count is of the whole map, which the rebuild stands for
            // even where it left unchanged cells alone.
            std::fprintf(stderr, "layer%d tiledim=%d nonzero=%d first=%08X\n", n, static_cast<int>(tile16),
                         static_cast<int>(count_nonzero(m->layer_map_pixel[n])), be32(m->layer_vram[n]));
        }
    }
    return rebuilt;
}
