#include "synthetic/enemies/fourth_range/fourth_range_data.h"

namespace synthetic {

void write_drift_pod_data(Image& im) {
    // The drift pod: shootable, a few hits; the wreck fires every 20 frames.
    im.word(0x026600, 0);
    im.word(0x02663C, 0x0000);
    write_part_entries(im, 0x026640, {{.attr = 0x2400, .code = 0x91B5, .hp = 0x0010, .w28 = 0x1414}});
}

}  // namespace synthetic
