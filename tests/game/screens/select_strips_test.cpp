// The select screen's fifteen sprite strips: what each strip draws, how it
// moves and wraps, the order and attribute of the update, and the backdrop
// entry with its one-time image load and the state mark that restarts it.
#include <gtest/gtest.h>

#include <vector>

#include "game/library/records.h"
#include "game/screens/select_strips.routines.h"
#include "synthetic/select_drawing_tables.h"
#include "synthetic/select_tables.h"
#include "tests/support/fixture.h"

namespace {

constexpr uint32_t kState = 0x10C2BC;
constexpr uint32_t kImage = 0x04463C;
constexpr uint32_t kList = 0x404000;

struct Sprite {
    uint16_t a, b, attr, code, size;
};

class SelectStrips : public fixture::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        synthetic::write_select_drawing(rom_image());
        synthetic::write_select(rom_image());
        set32(game::ram_sprite_write_ptr, kList);
        m68k_regs.a[6] = kState;
    }
    std::vector<Sprite> sprites() const {
        std::vector<Sprite> out;
        for (uint32_t e = kList; e < ram32(game::ram_sprite_write_ptr); e += 16)
            out.push_back({ram16(e), ram16(e + 2), ram16(e + 4), ram16(e + 6), ram16(e + 12)});
        return out;
    }
    void set_strip(uint32_t record, uint16_t position, uint8_t phase, uint8_t count) {
        set16(kState + record, position);
        set8(kState + record + 2, phase);
        set8(kState + record + 3, count);
    }
};

// One row per strip routine, as the screen lays them out.
struct StripCase {
    uint32_t entry;
    uint32_t record;
    bool along_b;
    uint16_t fixed;
    int16_t first;  // first sprite's moving coordinate minus the position
    int sprites;
    uint16_t base;
    uint16_t size;
    int speed;
    int phase_step;
};

const StripCase kStrips[] = {
    {0x043382, 208, true, 0x3B00, 0, 16, 0x0C52, 0x0101, 21, -1},
    {0x0433D8, 212, true, 0x0800, -0x400, 16, 0x0C52, 0x0101, -42, 1},
    {0x043430, 216, true, 0x3900, -0x400, 16, 0x0C7A, 0x0101, -42, 1},
    {0x043488, 284, true, 0x1980, 0, 16, 0x0C7A, 0x0101, 21, -1},
    {0x0434DE, 220, true, 0x0600, 0, 16, 0x0C7A, 0x0101, 32, -1},
    {0x043534, 240, true, 0x3780, 0, 16, 0x0CA2, 0x0101, 64, -1},
    {0x04358A, 244, true, 0x0400, -0x400, 16, 0x0CA2, 0x0101, -64, 1},
    {0x0435E2, 248, true, 0x4000, -0x400, 16, 0x0CCA, 0x0101, -32, 1},
    {0x04363A, 252, true, 0x1900, -0x400, 16, 0x0CF2, 0x0201, -16, 2},
    {0x043692, 272, false, 0x0800, 0x5000, 21, 0x0D42, 0x0101, 21, 1},
    {0x0436EA, 304, false, 0x2C00, 0x4C00, 21, 0x0D42, 0x0101, -32, -1},
    {0x043740, 276, false, 0x0500, 0x5000, 21, 0x0D6A, 0x0101, 42, 1},
    {0x043798, 308, false, 0x2200, 0x5000, 21, 0x0D6A, 0x0101, 21, 1},
    {0x0437F0, 280, false, 0x0E00, 0x4C00, 21, 0x0D92, 0x0101, -42, -1},
    {0x043846, 312, false, 0x3200, 0x5000, 21, 0x0D92, 0x0101, 16, 1},
};

// Each strip draws its row from the position with the codes cycling from the
// phase through the run, and moves by its speed without a wrap.
TEST_F(SelectStrips, EachStripDrawsItsRowAndMoves) {
    for (const StripCase& c : kStrips) {
        SCOPED_TRACE(testing::Message() << std::hex << c.entry);
        fresh_machine();
        const uint8_t count = c.size == 0x0201 ? 20 : 10;
        const uint8_t step = c.size == 0x0201 ? 2 : 1;
        const uint8_t phase = c.size == 0x0201 ? 14 : 7;
        set_strip(c.record, 0x1000, phase, count);
        m68k_regs.d[3] = 0xABCD1234;
        ASSERT_TRUE(run_at(c.entry));
        std::vector<Sprite> s = sprites();
        ASSERT_EQ(s.size(), static_cast<size_t>(c.sprites));
        uint8_t index = phase;
        for (int i = 0; i < c.sprites; ++i) {
            SCOPED_TRACE(i);
            const uint16_t along = static_cast<uint16_t>(0x1000 + c.first + (c.along_b ? 0x400 * i : -0x400 * i));
            EXPECT_EQ(c.along_b ? s[i].b : s[i].a, along);
            EXPECT_EQ(c.along_b ? s[i].a : s[i].b, c.fixed);
            EXPECT_EQ(s[i].code, c.base + index);
            EXPECT_EQ(s[i].attr, 0x1234);
            EXPECT_EQ(s[i].size, c.size);
            index = static_cast<uint8_t>(index + step);
            if (index == count) index = 0;
        }
        EXPECT_EQ(ram16(kState + c.record), static_cast<uint16_t>(0x1000 + c.speed));
        EXPECT_EQ(ram8(kState + c.record + 2), phase);
        EXPECT_EQ(ram8(kState + c.record + 3), count);
    }
}

// A carry of a positive speed or a borrow of a negative one moves the
// strip back by one spacing and steps the phase by the strip's own step,
// wrapping through the ends of the code run.
TEST_F(SelectStrips, WrapsStepThePhaseThroughTheRun) {
    struct Case {
        uint32_t entry, record;
        uint16_t position;
        uint8_t phase, count;
        uint16_t position_after;
        uint8_t phase_after;
    };
    const Case cases[] = {
        {0x043382, 208, 0xFFF0, 4, 10, 0xFC05, 3},   // +21 carries: 0x0005 - 0x400
        {0x043382, 208, 0xFFF0, 0, 10, 0xFC05, 9},   // phase 0 steps down to count - 1
        {0x043382, 208, 0xFFEA, 0, 10, 0xFFFF, 0},   // no carry yet
        {0x0433D8, 212, 0x0010, 9, 10, 0x03E6, 0},   // -42 borrows: + 0x400, phase count - 1 up to 0
        {0x0433D8, 212, 0x002A, 3, 10, 0x0000, 3},   // reaches 0 without a borrow
        {0x043692, 272, 0xFFF0, 5, 10, 0xFC05, 6},   // along axis A, +21 steps the phase up
        {0x0436EA, 304, 0x0010, 0, 10, 0x03F0, 9},   // along axis A, -32 steps it down
        {0x04363A, 252, 0x0008, 18, 20, 0x03F8, 0},  // the 2-tile strip steps by 2 and wraps at the count
        {0x04363A, 252, 0x0008, 6, 20, 0x03F8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.entry << " " << c.position);
        fresh_machine();
        set_strip(c.record, c.position, c.phase, c.count);
        ASSERT_TRUE(run_at(c.entry));
        EXPECT_EQ(ram16(kState + c.record), c.position_after);
        EXPECT_EQ(ram8(kState + c.record + 2), c.phase_after);
    }
}

// Kept as the game does it: the 2-tile strip wraps its code index and its
// phase only when they equal the run length, so an odd run length is
// stepped past and the codes run on beyond it.
TEST_F(SelectStrips, TwoTileStripWrapsOnlyOnEquality) {
    set_strip(252, 0x0008, 4, 5);
    ASSERT_TRUE(run_at(0x04363A));
    std::vector<Sprite> s = sprites();
    ASSERT_EQ(s.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(s[i].code, 0x0CF2 + 4 + 2 * i) << i;
    EXPECT_EQ(ram8(kState + 252 + 2), 6);
}

// The update draws the strips in the screen's order, with attribute 0x3410
// in game mode 11 and 0x3110 on the other screens.
TEST_F(SelectStrips, UpdateOrderAndAttribute) {
    const uint32_t order[] = {0x043430, 0x043488, 0x0434DE, 0x043382, 0x0433D8, 0x043740, 0x043798, 0x0437F0,
                              0x043846, 0x043534, 0x04358A, 0x04363A, 0x0435E2, 0x043692, 0x0436EA};
    for (uint16_t mode : {11, 1, 12}) {
        SCOPED_TRACE(mode);
        fresh_machine();
        for (const synthetic::SelectStripInit& i : synthetic::kSelectStripInits)
            set_strip(i.offset, i.position, i.phase, i.count);
        set16(game::ram_game_mode, mode);
        fixture::CallRecorder calls;
        ASSERT_TRUE(run_routine(&game::select_strips_update));
        std::vector<uint32_t> strips;
        for (const fixture::Call& c : calls.calls())
            if (c.target >= 0x043382 && c.target <= 0x043846) strips.push_back(c.target);
        EXPECT_EQ(strips, std::vector<uint32_t>(std::begin(order), std::end(order)));
        std::vector<Sprite> s = sprites();
        ASSERT_EQ(s.size(), 9u * 16 + 6u * 21);
        for (const Sprite& e : s) ASSERT_EQ(e.attr, mode == 11 ? 0x3410 : 0x3110);
    }
}

// The backdrop loads the image only while bit 0 of the state's first byte
// is clear, keeps A6, and the state mark with D0 = 0 clears the bit again so
// that the next backdrop call restarts the strips from the image.
TEST_F(SelectStrips, BackdropLoadsTheImageOnceUntilMarked) {
    rom_long(kImage + 32, 0x11223344);  // a byte outside the strips
    m68k_regs.a[6] = 0x00123456;
    ASSERT_TRUE(run_routine(&game::select_strips_backdrop));
    EXPECT_EQ(m68k_regs.a[6], 0x00123456u);
    EXPECT_EQ(ram8(kState) & 1, 1);
    EXPECT_EQ(ram32(kState + 32), 0x11223344u);
    const synthetic::SelectStripInit& first = synthetic::kSelectStripInits[0];
    EXPECT_EQ(ram16(kState + first.offset), first.position + 21);  // loaded, then moved once
    EXPECT_EQ(ram8(kState + first.offset + 3), first.count);

    set32(kState + 32, 0);
    set32(game::ram_sprite_write_ptr, kList);
    ASSERT_TRUE(run_routine(&game::select_strips_backdrop));
    EXPECT_EQ(ram32(kState + 32), 0u) << "the image is not copied again";
    EXPECT_EQ(ram16(kState + first.offset), first.position + 42);

    set_fill(kState, kState + 320, 0x77);
    m68k_regs.d[0] = 0xFFFF0000;
    ASSERT_TRUE(run_routine(&game::select_state_mark));
    EXPECT_EQ(m68k_regs.a[6], 0x00123456u);
    for (uint32_t k = 0; k < 320; k += 2) {
        EXPECT_EQ(ram16(kState + k), k % 32 == 0 ? 0x0000 : 0x7777) << k;
    }
    ASSERT_TRUE(run_routine(&game::select_strips_backdrop));
    EXPECT_EQ(ram32(kState + 32), 0x11223344u) << "reloaded after the mark";
    EXPECT_EQ(ram16(kState + first.offset), first.position + 21);
}

}  // namespace
