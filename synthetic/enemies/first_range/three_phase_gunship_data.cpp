#include "synthetic/enemies/first_range/three_phase_gunship_data.h"

#include "synthetic/enemies/first_range/enemy_parts.h"

namespace synthetic {
namespace {

constexpr uint32_t kCount = 0x0128CC, kWork = 0x012942, kParts = 0x012986;
constexpr uint32_t kPhaseJumps = 0x012B60;
constexpr uint32_t kSalvo = 0x012DBE, kSpreadGun = 0x012CB6;
// The phase list, in the gunship's own code area (nothing reads it as data).
constexpr uint32_t kPhaseList = 0x012E80;

}  // namespace

void write_three_phase_gunship_data(Image& im) {
    im.word(kCount, 0);
    // Not seen; salvo, spread and twin-gun timers 0 with pauses of 192;
    // one salvo, two spread shots and one twin shot a volley; a debris
    // effect every second frame while a phase change spawns them.
    im.words(kWork, {0x0000, 0x00C0, static_cast<uint16_t>(kPhaseList >> 16), static_cast<uint16_t>(kPhaseList), 0x00C0,
                     0x00C0, 0x0000, 0x0101, 0x0000, 0x0001, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000});
    // The twin gun first (phase 8), 2 hit points; speed 8 along the script.
    write_first_range_parts(im, kParts, {{.code = 0x9040, .size = 0x0303, .hp = 2, .speed = 8, .w28 = 8, .w30 = 0}});
    im.bra_w(kPhaseJumps, kSalvo);          // phase 0
    im.bra_w(kPhaseJumps + 4, kSpreadGun);  // phase 4
    // Two phase changes: no pop-up shift, BCD 150 and 250, 2 hit points for
    // the next phase, three debris effects; then BCD 800 for the last.
    im.longs(kPhaseList, {0, 0x0150, 0x00000002, 0x00030000, 0, 0x0250, 0x00000002, 0x00030000, 0x0800});
}

}  // namespace synthetic
