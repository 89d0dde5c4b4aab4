// The attack-pattern stand-ins of the large enemy on tile layer 2, called
// as its scheduler calls them (the index advanced by 4 before the computed
// call through the form's table): each sets the weapons and a length, the
// four of a form run every weapon of the form, and the index wraps within
// the table's 16 bytes.
#include <set>
#include <vector>

#include "tests/support/fixture.h"

namespace {

using namespace fixture;

constexpr uint32_t kTask = 0x10C000, kBody = 0x104E9C;

class Layer2PatternStandIns : public MachineTest {
protected:
    // One pattern start of the scheduler: D0.w := the index, index += 4,
    // then the call through the table.
    bool start_pattern(uint32_t table) {
        uint16_t index = ram16(kBody + 10);
        set16(kBody + 10, static_cast<uint16_t>(index + 4));
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kBody;
        m68k_regs.d[0] = index;
        return run_at(table + index);
    }
};

TEST_F(Layer2PatternStandIns, EachFormRunsEveryWeaponInTurnAndTheIndexStaysInItsTable) {
    struct Form {
        uint32_t table;
        uint8_t weapons;  // the bits the form's weapons read
    };
    for (const Form& form : {Form{0x0245CA, 0xEB}, Form{0x0245DA, 0xEC}}) {
        set16(kBody + 10, 0);
        uint8_t seen = 0;
        std::vector<uint16_t> indexes;
        for (int n = 0; n < 8; ++n) {
            indexes.push_back(ram16(kBody + 10));
            set8(kTask + 52, 0);
            set16(kBody + 28, 0);
            ASSERT_TRUE(start_pattern(form.table)) << "pattern " << n;
            uint8_t weapons = ram8(kTask + 52);
            EXPECT_NE(weapons, 0) << "a pattern is never a pause";
            EXPECT_EQ(weapons & ~form.weapons, 0) << std::hex << int(weapons);
            EXPECT_GT(ram16(kBody + 28), 0x0040) << "a length in frames";
            seen |= weapons;
        }
        EXPECT_EQ(seen, form.weapons) << std::hex << form.table;
        EXPECT_EQ(indexes, (std::vector<uint16_t>{0, 4, 8, 12, 0, 4, 8, 12}));
    }
}

}  // namespace
