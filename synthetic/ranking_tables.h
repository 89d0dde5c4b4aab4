// The program-ROM tables of the score task, the name entry and the ranking
// screen: the extend scores, the default ranking (scores, names, ships,
// stages), the rank labels, the letter grid's tiles and name codes, the two
// fade descriptors of the name-entry screen and the ranking's ship sprites.
// write_ranking puts made-up contents at their addresses in a
// 1 MB program image, for tests and the synthetic program image.
#pragma once

#include <cstdint>

#include "synthetic/image.h"

namespace synthetic {

// The five default ranking scores the tables hold, best first.
inline constexpr uint32_t kRankingDefaultScores[5] = {0x00050000, 0x00040000, 0x00030000, 0x00020000, 0x00010000};

// Writes every table into the image (1 MB, 68000 byte order), with the five
// default scores given (best first).
void write_ranking(Image& im, const uint32_t (&scores)[5] = kRankingDefaultScores);

}  // namespace synthetic
