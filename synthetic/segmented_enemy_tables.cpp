#include "synthetic/segmented_enemy_tables.h"

namespace synthetic {
namespace {

constexpr uint32_t kObjectTypes = 0x00BF24;
constexpr uint32_t kCountWord = 0x01BF38, kFrame = 0x01C50E;
constexpr uint32_t kHpRecords = 0x01C1BC, kHpPairs = 0x01C1C8;
constexpr uint32_t kTask = 0x01C228, kParts = 0x01C246;
constexpr uint32_t kStates = 0x01CD18;
constexpr uint32_t kTurnMinus = 0x01D39A, kTurnPlus = 0x01D402;
constexpr uint32_t kGlowAttrs = 0x01DAA6, kGlowCodes = 0x01DC0A;
constexpr uint32_t kPalettes[3] = {0x01E6F8, 0x01E714, 0x01E724};
constexpr uint32_t kSparkInit = 0x01E6F0;  // an RTS: the sparks take no slot
constexpr uint8_t kSparkType = 0x7C;

// One long-form part template entry: word +0, then the words of +6..+31.
void part(Image& im, int k, uint16_t state, std::initializer_list<uint16_t> words) {
    const uint32_t at = kParts + 28u * static_cast<uint32_t>(k);
    im.word(at, state);
    uint32_t w = at + 2;
    for (int i = 0; i < 13; ++i) im.word(w + 2u * static_cast<uint32_t>(i), 0);
    im.words(w, words);
}

}  // namespace

void write_segmented_enemy(Image& im) {
    im.lng(kObjectTypes + 8 * kSegmentedType, kCountWord);
    im.lng(kObjectTypes + 8 * kSegmentedType + 4, kFrame);
    im.word(kCountWord, 24);  // 25 part records
    // One phase of 0x2000 hit points on every stage number; the task
    // template: no phase after it, the state step offsets at their starts.
    for (uint32_t n = 0; n < 3; ++n) im.lng(kHpRecords + 4 * n, kHpPairs);
    im.longs(kHpPairs, {0x2000, 0x0400, 0x1000, 0x0200});
    im.words(kTask, {0x0000, 0, 0, 0x0022, 0x0050, 0, 0x003C, 0, 0x003A, 0, 0, 0, 0, 0, 0});
    // The parts: the head (descending from frame 0xD4DC), then the work
    // records this type reads; the seven segments.
    for (int k = 0; k < 25; ++k) part(im, k, 0x8000, {});
    part(im, 0, 0x8000, {0, 0, 0x0530, 0xD4DC, 0x0202, 0x0100, 0x0100, 0x0100, 0x0100, 0x7FFF});
    part(im, 2, 0x8000, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0001});  // two particle records
    part(im, 4, 0x8000, {0, 0, 0x0810, 0x0001, 0x51B8, 0, 0, 0, 0xFFFF, 0x002E, 0x0040, 0, 0x0202});
    part(im, 12, 0x8000, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0100, 0});  // death zoom
    part(im, 13, 0x8000, {0, 0, 0, 0, 0, 0x0500, kSegmentedTimeLimit});  // kill score, time limit
    part(im, 17, 0x8000, {0, 0, 0, 0, 0xD524, 0x00FE});                  // overlay code, zoom
    for (int k = 18; k < 25; ++k) part(im, k, 0x8000, {0, 0, 0x0530, 0xC584, 0x0202});
    // States 0-28: the five routines; slots 24 and 28 lead to the idle state.
    const uint32_t states[8] = {0x01CD38, 0x01CDD4, 0x01CF08, 0x01D04A, 0x01D16A, 0x01CF08, 0x01CD38, 0x01CD38};
    for (uint32_t i = 0; i < 8; ++i) im.bra_w(kStates + 4 * i, states[i]);
    // The head turns through its idle frame, four frames an entry.
    for (uint32_t e = 0; e < 26; ++e) {
        im.words(kTurnMinus + 4 * e, {0xC584, 4});
        im.words(kTurnPlus + 4 * e, {0xC584, 4});
    }
    for (uint32_t k = 0; k < 32; ++k) {
        im.byte(kGlowAttrs + k, static_cast<uint8_t>(k % 4));
        im.word(kGlowCodes + 2 * k, static_cast<uint16_t>(4 * (k % 9)));
    }
    for (uint32_t d : kPalettes) im.words(d, {1, 0x0400, 15});
    im.word(kSparkInit, 0x4E75);
    // The library's 256-step angle tables, which the head's motion reads
    // through its aim: a base per octant code, a fine step per ratio, and
    // the three ending slots that are branches.
    for (uint32_t c = 0; c < 8; ++c) im.word(0x051B82 + 2 * c, static_cast<uint16_t>(c * 32 + 16));
    for (uint32_t i = 0; i <= 64; ++i) im.byte(0x051B92 + i, static_cast<uint8_t>(i / 2));
    im.bra_s(0x051B5A, 0x051B42);
    im.bra_s(0x051B72, 0x051B42);
    im.bra_s(0x051B7A, 0x051B4A);
    im.lng(kObjectTypes + 8 * kSparkType, kSparkInit);
    im.lng(kObjectTypes + 8 * kSparkType + 4, kSparkInit);
}

}  // namespace synthetic
