#include "synthetic/enemies/first_range/gauge_data.h"

namespace synthetic {
namespace {

constexpr uint32_t kValues = 0x00C584;      // a list pointer per stage id
constexpr uint32_t kValueList = 0x00C5A0;   // {value, value per piece} per stage number 0-2
constexpr uint32_t kPhaseFlags = 0x00C608;  // a byte per stage id
constexpr uint32_t kPhases = 0x00C610;      // a word per stage number
constexpr uint32_t kCountWord = 0x00C61E;

}  // namespace

void write_gauge_data(Image& im) {
    // Every stage id reads the one list: a gauge of 0x1000 in 32 pieces,
    // larger on later stage numbers; shown whole, never in phases.
    for (uint32_t s = 0; s < 6; ++s) im.lng(kValues + 4 * s, kValueList);
    im.longs(kValueList, {0x1000, 0x0080, 0x1800, 0x00C0, 0x2000, 0x0100});
    for (uint32_t s = 0; s < 6; ++s) im.byte(kPhaseFlags + s, 0);
    im.words(kPhases, {0x0101, 0x0202, 0x0303});
    im.word(kCountWord, 0);  // the one gauge record
}

}  // namespace synthetic
