#include "synthetic/enemies/third_range/enemy_spawner_data.h"

#include "synthetic/enemies/third_range/part_templates.h"

namespace synthetic {

void write_enemy_spawner_data(Image& im) {
    im.word(0x0200AC, 0x0000);  // one part record
    // Invisible and not shootable: in use only.
    LongTemplate t;
    t.state = 0x8000;
    t.attr = 0;
    t.code = 0;
    t.size = 0;
    t.box[0] = t.box[1] = t.box[2] = t.box[3] = 0;
    t.hp = 0;
    long_template(im, 0x020164, t);
}

}  // namespace synthetic
