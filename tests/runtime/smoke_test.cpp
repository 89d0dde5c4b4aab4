/*
 * Checks that a reset loads the stack pointer from ROM address 0.
 */
#include "tests/support/fixture.h"
using fixture::MachineTest;
class Smoke : public MachineTest {};
TEST_F(Smoke, ResetReadsVectors) {
    rom_long(0, 0x00110000);
    rom_long(4, 0x0000595A);
    m68k_reset();
    EXPECT_EQ(m68k_regs.a[7], 0x00110000u);
}
