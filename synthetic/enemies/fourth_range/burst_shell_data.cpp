#include "synthetic/enemies/fourth_range/fourth_range_data.h"

namespace synthetic {

void write_burst_shell_data(Image& im) {
    // One part, an exhaust puff on its first frame.
    im.word(0x02B734, 0);
    write_part_entries(im, 0x02B74A, {{.state = 0x8000, .code = 0x6BDB, .w30 = 1}});
}

}  // namespace synthetic
