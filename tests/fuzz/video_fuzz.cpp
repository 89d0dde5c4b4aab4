// The renderer: small synthetic graphics regions of chosen sizes (none,
// odd sizes and partial groups included), then random sprite RAM, layer
// VRAM, video registers, layer control words and palette, with renders in
// between and graphics regions swapped, so the decode bookkeeping and the
// layer-map rebuilds are exercised as well as the composition.
#include <algorithm>
#include <cstring>

#include "fuzz_support.h"
#include "runtime/machine.h"
#include "runtime/video.h"

namespace {

// A render costs far more than everything else a run does.
constexpr int kMaxRenders = 2;

// The region sizes are kept small so each decode stays cheap.
uint64_t region_size(fuzz::Input& in) {
    const uint8_t pick = in.u8();
    if (pick < 16) return 0;  // no region at all
    return static_cast<uint64_t>(in.u16()) % 0x8001;
}

// Size, then the seed of its contents, read in that order.
void set_region(uint8_t*& region, uint64_t& size_field, fuzz::Input& in) {
    const uint64_t size = region_size(in);
    const uint8_t seed = in.u8();
    std::free(region);
    region = nullptr;
    size_field = size;
    if (size == 0) return;
    region = static_cast<uint8_t*>(std::malloc(size));
    fuzz::fill_pattern(region, size, seed);
}

struct Target {
    uint8_t* bytes;
    size_t size;
};

Target target_of(Machine* m, uint8_t which) {
    switch (which % 7) {
        case 0: return {m->sprite_ram, sizeof m->sprite_ram};
        case 1: return {m->layer_vram[0], sizeof m->layer_vram[0]};
        case 2: return {m->layer_vram[1], sizeof m->layer_vram[1]};
        case 3: return {m->layer_vram[2], sizeof m->layer_vram[2]};
        case 4: return {reinterpret_cast<uint8_t*>(m->palette_ram), sizeof m->palette_ram};
        case 5: return {reinterpret_cast<uint8_t*>(m->video_regs), sizeof m->video_regs};
        default: return {reinterpret_cast<uint8_t*>(m->layer_ctrl), sizeof m->layer_ctrl};
    }
}

// Writing through the bus would set these; the renderer is handed memory
// directly here, so the flags follow what was touched.
void mark_dirty(Machine* m, uint8_t which) {
    const int t = which % 7;
    if (t >= 1 && t <= 3) m->layer_dirty[t - 1] = 1;
    if (t == 4) m->palette_dirty = 1;
    if (t == 6) {
        for (auto& d : m->layer_dirty) d = 1;
    }
}

void render_and_check(Machine* m) {
    video_render(m);
    const uint32_t* frame = video_framebuffer();
    fuzz::check(frame != nullptr, "no framebuffer after a render");
    // Touch every pixel so a short buffer is seen.
    uint32_t sum = 0;
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) sum += frame[i];
    (void)sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    Machine* m = machine_create();
    if (m == nullptr) return 0;
    set_region(m->sprite_gfx, m->sprite_gfx_size, in);
    for (int l = 0; l < kLayers; ++l) set_region(m->layer_gfx[l], m->layer_gfx_size[l], in);

    int renders = 0;
    bool changed = true;  // since the last render
    while (!in.empty()) {
        const uint8_t op = in.u8();
        changed = true;
        switch (op % 8) {
            case 0: {  // a whole area from a pattern
                const Target t = target_of(m, op >> 3);
                fuzz::fill_pattern(t.bytes, t.size, in.u8());
                mark_dirty(m, op >> 3);
                break;
            }
            case 1:
            case 2: {  // bytes from the input at an offset
                const Target t = target_of(m, op >> 3);
                const size_t at = in.u16() % t.size;
                size_t got = 0;
                const uint8_t* bytes = in.take(std::min<size_t>(t.size - at, in.u8() + 1), &got);
                std::memcpy(t.bytes + at, bytes, got);
                mark_dirty(m, op >> 3);
                break;
            }
            case 3: m->video_regs[op >> 3 & 63] = in.u16(); break;
            case 4: {
                const int layer = (op >> 3) % kLayers;
                m->layer_ctrl[layer][(op >> 5) % 3] = in.u16();
                m->layer_dirty[layer] = 1;
                break;
            }
            case 5:
                if (renders < kMaxRenders) {
                    render_and_check(m);
                    ++renders;
                    changed = false;
                }
                break;
            case 6: {  // new graphics, as a second ROM-set load would bring
                const int which = (op >> 3) % (kLayers + 1);
                if (which == kLayers) set_region(m->sprite_gfx, m->sprite_gfx_size, in);
                else set_region(m->layer_gfx[which], m->layer_gfx_size[which], in);
                m->gfx_decoded = 0;
                break;
            }
            default:  // every cache thrown away: decode and maps made afresh at the next render
                if (op & 0x80) {
                    m->gfx_decoded = 0;
                    for (auto& d : m->layer_dirty) d = 1;
                }
                break;
        }
    }
    if (changed) render_and_check(m);
    machine_destroy(m);
    return 0;
}
