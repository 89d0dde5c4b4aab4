// The video renderer: sprite RAM, layer VRAM, registers and palette into a
// 320x240 ARGB8888 framebuffer.
#pragma once
#include <cstdint>

struct Machine;

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 240;

void video_render(Machine* machine);
// The process-wide framebuffer, row-major; null before the first render.
const uint32_t* video_framebuffer();
