#include "tests/support/fixture.h"

#include <cstdlib>
#include <cstring>
#include <ostream>

#include "game/dispatch_table.h"
#include "runtime/kit.h"

namespace fixture {

void PrintTo(const BusAccess& a, std::ostream* os) {
    char text[64];
    if (a.write) std::snprintf(text, sizeof text, "write %06X=%04X lanes %04X", a.address, a.value, a.lanes);
    else std::snprintf(text, sizeof text, "read %06X=%04X", a.address, a.value);
    *os << text;
}

BusRecorder::BusRecorder() : observer_{&BusRecorder::on_read, &BusRecorder::on_write, this} {
    bus_observer = &observer_;
}

BusRecorder::~BusRecorder() { bus_observer = nullptr; }

std::vector<BusAccess> BusRecorder::writes() const {
    std::vector<BusAccess> out;
    for (const auto& a : accesses_)
        if (a.write) out.push_back(a);
    return out;
}

void BusRecorder::on_read(void* user, uint32_t address, uint16_t value) {
    static_cast<BusRecorder*>(user)->accesses_.push_back(read_of(address, value));
}

void BusRecorder::on_write(void* user, uint32_t address, uint16_t value, uint16_t lanes) {
    static_cast<BusRecorder*>(user)->accesses_.push_back(write_of(address, value, lanes));
}

void MachineTest::SetUp() {
    m = machine_create();
    ASSERT_NE(m, nullptr);
    m->rom = static_cast<uint8_t*>(std::calloc(1, kRomSize));
    ASSERT_NE(m->rom, nullptr);
    std::memset(&m68k_regs, 0, sizeof m68k_regs);
    m68k_regs.sr_system = 0x2700;
    m68k_regs.a[7] = kDefaultStack;
    m68k_call_stack.shadow_depth = 0;
    dispatch_clear_stand_ins();
    game_install_dispatch_table();
}

void MachineTest::TearDown() {
    bus_observer = nullptr;
    dispatch_clear_stand_ins();
    game_install_dispatch_table();  // a test may have installed a table of its own
    machine_destroy(m);
    m = nullptr;
}

void MachineTest::rom_byte(uint32_t address, uint8_t v) { m->rom[address & (kRomSize - 1)] = v; }
void MachineTest::rom_word(uint32_t address, uint16_t v) {
    rom_byte(address, static_cast<uint8_t>(v >> 8));
    rom_byte(address + 1, static_cast<uint8_t>(v));
}
void MachineTest::rom_long(uint32_t address, uint32_t v) {
    rom_word(address, static_cast<uint16_t>(v >> 16));
    rom_word(address + 2, static_cast<uint16_t>(v));
}
void MachineTest::rom_bytes(uint32_t address, const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) rom_byte(address + static_cast<uint32_t>(i), bytes[i]);
}
void MachineTest::rom_words(uint32_t address, const std::vector<uint16_t>& words) {
    for (size_t i = 0; i < words.size(); ++i) rom_word(address + 2 * static_cast<uint32_t>(i), words[i]);
}
void MachineTest::rom_bra(uint32_t at, uint32_t target) {
    rom_word(at, 0x6000);
    rom_word(at + 2, static_cast<uint16_t>(target - (at + 2)));
}
void MachineTest::rom_bra_s(uint32_t at, uint32_t target) {
    int32_t disp = static_cast<int32_t>(target - (at + 2));
    EXPECT_TRUE(disp != 0 && disp >= -128 && disp <= 127) << "BRA.S displacement out of range";
    rom_word(at, static_cast<uint16_t>(0x6000 | (disp & 0xFF)));
}
void MachineTest::rom_jmp(uint32_t at, uint32_t target) {
    rom_word(at, 0x4EF9);
    rom_long(at + 2, target);
}

namespace {
const uint8_t* region_byte(const Machine* m, uint32_t address) {
    uint32_t a = address & 0xFFFFFF;
    if ((a & 0xF00000) == 0) return m->rom + a;
    switch (a >> 16) {
        case 0x10: return m->work_ram + (a & 0xFFFF);
        case 0x40: return m->sprite_ram + (a & 0xFFFF);
        case 0x50: case 0x60: case 0x70: return m->layer_vram[(a >> 20) - 5] + (a & 0x7FFF);
        default: break;
    }
    ADD_FAILURE() << "no byte region at " << std::hex << a;
    static uint8_t dummy[4];
    return dummy;
}
}  // namespace

uint8_t MachineTest::ram8(uint32_t address) const { return *region_byte(m, address); }
uint16_t MachineTest::ram16(uint32_t address) const {
    const uint8_t* p = region_byte(m, address);
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}
uint32_t MachineTest::ram32(uint32_t address) const {
    return (static_cast<uint32_t>(ram16(address)) << 16) | ram16(address + 2);
}

void MachineTest::set_ccr(uint8_t ccr) { k68::detail::set_ccr(ccr); }
uint8_t MachineTest::ccr() const { return static_cast<uint8_t>(k68::detail::ccr()); }

void MachineTest::stand_in(uint32_t address, GameRoutine routine) {
    ASSERT_TRUE(dispatch_set_stand_in(address, routine));
}

bool MachineTest::run_routine(GameRoutine routine) {
    uint32_t sp = m68k_regs.a[7];
    bool back = k68::call(kSentinelReturn, routine);
    return back && m68k_regs.a[7] == sp;
}

bool MachineTest::run_at(uint32_t address) {
    uint32_t sp = m68k_regs.a[7];
    bool back = k68::call_computed(kSentinelReturn, address);
    return back && m68k_regs.a[7] == sp;
}

}  // namespace fixture
