// Reading the numbers of the programs' command lines.
#pragma once
#include <cstdint>

// True and the value when text is a plain decimal number (digits only, at
// least one) that fits 64 bits. strtoull alone would turn "abc" into 0 and
// "-1" into 2^64-1, and a run would then go on with a number it was never
// given.
bool parse_decimal(const char* text, uint64_t* value);
