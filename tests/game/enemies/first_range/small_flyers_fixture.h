// The small one-part flyers' fixture on the enemy harness: a flyer of any
// of the eight types from its template, work bytes and script, the frames
// it fires on, and a frame with the flyer held inside the view.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tests/support/enemy_harness.h"

namespace small_flyers_test {

inline constexpr uint8_t kType = 0x10;
inline constexpr uint32_t kMuzzles = 0x00CBA4;

class SmallFlyerTest : public fixture::EnemyTest {
protected:
    // Type 0xC9EA: speed 1, heading 0x10, muzzle index 8 from the template.
    void c9ea(uint16_t work_fire = 0x0305, uint16_t hp = 2) {
        place_type(kType, 0x00C9EA, 0, 0x00CA86);
        rom_parts(0x00CA60, {{.hp = hp, .w28 = 0x0008}});
        rom_words(0x00CA58, {0x0000, work_fire, 0x0000, 0x0000});
        rom_long(kMuzzles + 8, 0x0100FF00);
        placement(0x3000, 0x1E00, {0xC0, 1, 0x10, 0});
        spawn(kType);
    }
    // A flyer of any of the eight types: its template, work bytes and script.
    void flyer(uint32_t count, uint32_t per_frame, uint32_t parts, const fixture::PartSpec& spec, uint32_t work,
               const std::vector<uint8_t>& work_bytes, std::initializer_list<uint8_t> script) {
        place_type(kType, count, 0, per_frame);
        rom_parts(parts, {spec});
        rom_bytes(work, work_bytes);
        placement(0x3000, 0x1E00, script);
        spawn(kType);
    }
    // One frame with the part held at axis A 0x3000 (inside every test
    // area), so that a fast flyer does not leave the view.
    void held_frame() {
        set16(part(0) + 2, 0x3000);
        ASSERT_TRUE(frame());
    }
    // The frames (1-based) on which a bullet was fired.
    std::vector<int> shot_frames(int n) {
        std::vector<int> out;
        for (int f = 1; f <= n; ++f) {
            size_t before = calls_of(kFireBulletPlain).size();
            EXPECT_TRUE(frame());
            if (calls_of(kFireBulletPlain).size() > before) out.push_back(f);
        }
        return out;
    }
};

}  // namespace small_flyers_test
