/*
 * Checks that the text holds only digits, then lets strtoull convert it and rejects overflow.
 */
#include "runtime/decimal.h"

#include <cerrno>
#include <cstdlib>

bool parse_decimal(const char* text, uint64_t* value) {
    if (text == nullptr || text[0] == '\0') return false;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
    }
    // strtoull does not reset errno, so an old ERANGE would look like an overflow.
    errno = 0;
    const unsigned long long v = std::strtoull(text, nullptr, 10);
    if (errno == ERANGE) return false;
    *value = v;
    return true;
}
