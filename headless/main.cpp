#include <cstdio>
int main() {
    std::fprintf(stderr, "vantrel_headless: not built yet\n");
    return 1;
}
