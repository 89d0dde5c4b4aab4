#include "synthetic/enemies/fourth_range/fourth_range_data.h"

namespace synthetic {

void write_launched_object_data(Image& im) {
    // Both kinds: the count word and one part each.
    im.word(0x02B62C, 0);
    write_part_entries(im, 0x02B650, {{.state = 0x8000, .code = 0x6BDB}});
    im.word(0x02B956, 0);
    write_part_entries(im, 0x02B9A4, {{.state = 0x8000, .code = 0xF21C}});
}

}  // namespace synthetic
