// Placeholder until the renderer lands.
#include "runtime/video.h"
void video_render(Machine*) {}
const uint32_t* video_framebuffer() { return nullptr; }
