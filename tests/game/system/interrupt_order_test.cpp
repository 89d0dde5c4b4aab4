// The level-1 interrupt handler's device accesses in order on the frame-work
// path, with and without a sound-chip interrupt pending at the same time.
#include "game/system/system_records.h"
#include "tests/game/system/system_fixture.h"

namespace {

using fixture::BusAccess;
using fixture::BusRecorder;
using fixture::CallRecorder;
using fixture::read_of;
using fixture::write_of;
using namespace game;

// Takes one level-1 interrupt with the frame-ready bit set and compares its complete list of
// device accesses, reads as well as writes, with a fixed sequence. The sound and coin routines are
// replaced by bare returns, so the accesses come from the handler itself, while a second recorder
// notes which of those routines were called. Both runs expect the same order and differ just in
// the cause value.
class Level1BusOrder : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        stand_in(0x065A3A, [] { k68::rts(); });  // sound_frame_update
        stand_in(0x065038, [] { k68::rts(); });  // sound_irq_service
        stand_in(0x041390, [] { k68::rts(); });  // coin_credit_update
        set32(ram_layer_offset_table, rom_layer_offsets_normal);
    }
};

TEST_F(Level1BusOrder, FrameWorkDeviceAccessesInOrder) {
    for (bool sound_pending : {false, true}) {
        fresh_machine();
        set_words(ram_layer_scroll_latched, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60});
        // The ports read active low: input 0x0001 appears on the bus as 0xFFFE and 0x0002 as
        // 0xFFFD.
        machine_set_inputs(m, 0x0001, 0x0002);
        machine_raise_vblank();
        m->sound_irq_flag = sound_pending ? 1 : 0;
        set16(ram_frame_ready, 1);
        BusRecorder rec;
        CallRecorder calls;
        ASSERT_TRUE(take_level1());
        std::vector<BusAccess> devices;
        for (const BusAccess& a : rec.accesses()) {
            // Work RAM and stack accesses lie below this address and are dropped; the order of
            // what remains is kept.
            if (a.address >= 0x800000) devices.push_back(a);
        }
        // A pending sound interrupt shows as bit 1 of the cause. The handler writes the value it
        // read back to the video setup register, so the same number is expected there too.
        const uint16_t cause = sound_pending ? 0x0002 : 0x0000;
        const std::vector<BusAccess> want = {
            read_of(reg_screen_a, cause), write_of(reg_video_setup, cause), write_of(reg_sprite_bank, 1),
            read_of(reg_input1, 0xFFFE),  read_of(reg_input2, 0xFFFD),  // the EEPROM's data-out line idles high in bit 11
            write_of(0x900000, 0x10 + 1), write_of(0x900002, 0x20 + 2),     write_of(0xA00000, 0x30 + 3),
            write_of(0xA00002, 0x40 + 4), write_of(0xB00000, 0x50 + 5),     write_of(0xB00002, 0x60 + 6),
            read_of(reg_input1, 0xFFFE),  // the service inputs, from the port itself
            read_of(reg_irq_ack, cause),  write_of(reg_irq_ack, 0x01F0),
        };
        EXPECT_EQ(devices, want) << (sound_pending ? "with a sound interrupt pending" : "vertical blank alone");
        EXPECT_EQ(calls.targets(), (std::vector<uint32_t>{0x041390, 0x065A3A}))
            << "the coin handler, then the sound update; the vertical blank takes the sound interrupt's turn";
    }
}

}  // namespace
