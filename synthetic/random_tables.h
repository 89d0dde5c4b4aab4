// The random tables of the program ROM: the byte tables of 256, 128 and 64
// entries, the word and the long table the random routines read, filled
// with fixed, varied values from one seeded generator, so that the draws of
// a whole-program run vary as they do on the board (all zeros would make
// every draw 0 and a search for a non-zero byte run for ever). None of it
// is game data.
#pragma once

#include <cstdint>

#include "synthetic/image.h"

namespace synthetic {

// Writes every random table into the image.
void write_random(Image& im);

}  // namespace synthetic
