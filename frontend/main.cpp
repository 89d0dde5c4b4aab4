/*
 * Prints one line to stderr and returns status 1.
 */
#include <cstdio>
int main() {
    std::fprintf(stderr, "vantrel: not built yet\n");
    return 1;
}
