// Animation scripts: entering the scripted state by kind, releasing a
// task's extra parts, stepping a script frame by frame with its opcodes and
// its end (delete or park), the start sound, the pan, layer lock, motion,
// blink and flicker of the step, and the three sprite-list variants.
#include <vector>

#include "game/library/animation_scripts.routines.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;
using fixture::BusAccess;

constexpr uint32_t kDeathWords = 0x04DA86;
constexpr uint32_t kDeathScripts = 0x04DAAE;
constexpr uint32_t kStartSounds = 0x04EC20;
constexpr uint32_t kDrawTable = 0x04EEB2;
// Searched for in the recorded bus writes as two words, since a long is pushed as a high and a low
// half.
constexpr uint32_t kSoundReturn = 0x04EDD8;  // return address of the start sound's JSR
constexpr uint32_t kBlinkWord1 = 0x10376A;
constexpr uint32_t kBlinkWord2 = 0x1037AA;

const uint32_t kTask = game::task::record(5);
constexpr uint32_t kPart = game::ram_part_pool_a;  // the task's first part
constexpr uint32_t kScript = 0x070000;             // AnimScript in the program ROM
constexpr uint32_t kMainList = 0x400200;
constexpr uint32_t kBlocks = 0x080000;  // vector block of speed s at + 0x200 s

// Test vectors: the step of speed s in 64-step direction j.
uint16_t step_a(uint32_t s, uint32_t j) { return static_cast<uint16_t>(0x40 * s + j); }
// Negative and independent of the speed, which checks that a signed step on axis B survives the
// scaling.
uint16_t step_b(uint32_t j) { return static_cast<uint16_t>(-static_cast<int32_t>(0x20 + j)); }

// The start-sound requests a recording saw: the JSR's return-address push,
// then D0 as the driver's MOVEM stored it (high word 60 bytes below the push).
std::vector<uint32_t> sound_requests(const fixture::BusRecorder& rec) {
    std::vector<BusAccess> w = rec.writes();
    std::vector<uint32_t> seen;
    for (size_t i = 0; i + 1 < w.size(); ++i) {
        if (w[i].value != (kSoundReturn >> 16) || w[i + 1].address != w[i].address + 2 ||
            w[i + 1].value != (kSoundReturn & 0xFFFF))
            continue;
        uint32_t sp = w[i].address;
        int hi = -1, lo = -1;
        for (size_t j = i + 2; j < w.size() && (hi < 0 || lo < 0); ++j) {
            // Sixty bytes are 15 longs, and MOVEM to a falling stack puts D0 at the lowest
            // address, so its high word is at -60 and its low word at -58. Taking the first write
            // matters because later calls reuse the same stack space.
            if (hi < 0 && w[j].address == sp - 60) hi = w[j].value;
            if (lo < 0 && w[j].address == sp - 58) lo = w[j].value;
        }
        seen.push_back((static_cast<uint32_t>(hi) << 16) | static_cast<uint32_t>(lo));
    }
    return seen;
}

// Builds one complete object, a task with a single scripted part, plus the ROM tables that a step
// consults for sound, motion and drawing. Tests change single fields and call step(), or call
// fresh_machine() first where cases must not see each other's writes.
class AnimScripts : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        for (uint32_t k = 0; k < 32; ++k) rom_long(kStartSounds + 4 * k, 0xFFFFFFFF);  // no sounds
        rom_bra(kDrawTable + 0, 0x04EEDE);                                             // slot 0: main list
        rom_bra(kDrawTable + 4, 0x04EF1C);                                             // slot 1: staged list 0x40A000
        rom_bra(kDrawTable + 8, 0x04EEBE);  // slot 2: staged list 0x40D000 (slot 3 is its code)
        poke32(game::ram_sprite_write_ptr, kMainList);
        poke32(game::ram_staged_ptr_d0, game::staged_list_d0);
        poke32(game::ram_staged_ptr_d4, game::staged_list_d4);
        // Motion: one vector per 64-step direction, identity fix-up in every octant.
        for (uint32_t d = 0; d < 256; ++d)
            rom_word(game::rom_direction_offsets + 2 * d, static_cast<uint16_t>(8 * (d >> 2)));
        for (uint32_t o = 0; o < 8; ++o) rom_bra(game::rom_octant_slots + 8 * o, 0x051510);
        // Only these speeds get a vector block, so a test that moves a part must end up at one of
        // these indexes.
        for (uint32_t s : {1u, 2u, 3u, 128u}) {
            rom_long(game::rom_speed_vectors + 4 * s, kBlocks + 0x200 * s);
            for (uint32_t j = 0; j < 64; ++j) {
                // Vectors are stored at 16 times the step that reaches the position: 0x85 is
                // stored as 0x850 and the part moves by 0x85.
                rom_long(kBlocks + 0x200 * s + 8 * j, static_cast<uint32_t>(static_cast<int16_t>(step_a(s, j))) << 4);
                rom_long(kBlocks + 0x200 * s + 8 * j + 4, static_cast<uint32_t>(static_cast<int16_t>(step_b(j)) * 16));
            }
        }
        // One live task whose only part is scripted, shown and on the main list.
        poke16(kTask + game::task::state, 0x8005);
        // The count is one less than the number of parts, so 0 means the first part alone.
        poke16(kTask + game::task::part_count, 0);
        poke32(kTask + game::task::first_part, kPart);
        // Bit 15 marks the part as in use, bit 7 is the scripted state, and the low bits of the
        // second byte select the kind.
        poke16(kPart + 0, 0x8080);
        poke16(kPart + 2, 0x1000);
        poke16(kPart + 4, 0x2000);
        poke16(kPart + 6, 0x0100);
        poke16(kPart + 8, 0x0200);
        // Colour byte 5 and attribute byte 0. A zero colour means hidden, so it must be nonzero
        // for anything to be drawn.
        poke16(kPart + 10, 0x0500);
        poke16(kPart + 12, 0x0999);
        poke16(kPart + 14, 0x0101);
        // An expired timer makes the first step read the script at once; tests that do not want a
        // script read set it higher.
        poke16(kPart + 16, 0);
        poke32(kPart + 20, kScript);
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kPart;
    }
    // As the callers do: D4's low byte from byte +1, then the step.
    bool step() {
        m68k_regs.a[6] = kPart;
        m68k_regs.d[4] = (m68k_regs.d[4] & 0xFFFFFF00u) | ram8(kPart + 1);
        return run_routine(&game::object_anim_step);
    }
    // Counts entries by how far the write pointer has moved, at 16 bytes each.
    uint32_t main_entries() const { return (ram32(game::ram_sprite_write_ptr) - kMainList) / 16; }
};

// ---- Entering the scripted state -------------------------------------------

TEST_F(AnimScripts, InitFromKindTakesScriptAndFlickerWordOfTheKind) {
    struct Case {
        // Kind 5 with the scripted bit clear, then set. The second case is a re-entry, where the
        // flips in bits 2 and 3 must survive: 0x3C stays 0x3C, while a first entry gives 0x30.
        uint8_t byte1;
        uint8_t attr_before, attr_after;  // flips cleared only on the first entry
    } cases[] = {{0x05, 0x3C, 0x30}, {0x85, 0x3C, 0x3C}};
    rom_word(kDeathWords + 2 * 5, 0x0302);
    rom_long(kDeathScripts + 4 * 5, kScript + 0x40);
    for (const Case& c : cases) {
        fill_registers();
        m68k_regs.a[6] = kPart;
        // All bits are set so that the clearing shows: 0xFF becomes 0x87, losing bits 3 to 6. The
        // timer, speed and direction also start nonzero for the same reason.
        poke8(kPart + 0, 0xFF);
        poke8(kPart + 1, c.byte1);
        poke8(kPart + 11, c.attr_before);
        poke16(kPart + 16, 0x1234);
        poke16(kPart + 26, 0x0307);
        set_ccr(X);
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::anim_init_from_kind));
        EXPECT_EQ(ram16(kPart + 0), 0x8785) << "hit bits off, scripted";
        EXPECT_EQ(ram8(kPart + 11), c.attr_after);
        EXPECT_EQ(ram16(kPart + 24), 0x0302);
        EXPECT_EQ(ram32(kPart + 20), kScript + 0x40);
        EXPECT_EQ(ram16(kPart + 12), 0);
        EXPECT_EQ(ram16(kPart + 16), 0);
        EXPECT_EQ(ram16(kPart + 26), 0);
        // D4 receives the new first word of the record, which the following step needs for its
        // state bits.
        EXPECT_EQ(m68k_regs.d[4], (before.r[d4] & 0xFFFF0000u) | 0x8785);
        EXPECT_EQ(m68k_regs.d[1], 0u);
        EXPECT_EQ(m68k_regs.a[1], kDeathScripts);
        EXPECT_EQ(flags(), Z);
        expect_kept(before, {d1, d4, a1});
    }
}

// The keep variant saves the timer at +16 and the speed word at +26 round the plain init, which
// clears both. A saved timer of 0 additionally resets size, offsets and colour, so the part is
// hidden until its script sets them.
TEST_F(AnimScripts, InitKeepRestoresTimerAndSpeedAndHidesAnUntimedRecord) {
    struct Case {
        uint16_t timer;
        bool reset_look;
    } cases[] = {{7, false}, {0, true}};
    rom_long(kDeathScripts + 4 * 5, kScript);
    for (const Case& c : cases) {
        fill_registers();
        m68k_regs.a[6] = kPart;
        poke16(kPart + 0, 0x8005);
        poke16(kPart + 6, 0x0100);
        poke16(kPart + 8, 0x0200);
        poke8(kPart + 10, 0x05);
        poke16(kPart + 14, 0x0203);
        poke16(kPart + 16, c.timer);
        poke16(kPart + 26, 0x0309);
        Regs before = snapshot();
        fixture::BusRecorder rec;
        ASSERT_TRUE(run_routine(&game::anim_init_keep));
        EXPECT_EQ(ram16(kPart + 16), c.timer);
        EXPECT_EQ(ram16(kPart + 26), 0x0309);
        EXPECT_EQ(ram32(kPart + 20), kScript);
        EXPECT_EQ(ram16(kPart + 14), c.reset_look ? 0x0101 : 0x0203);
        EXPECT_EQ(ram32(kPart + 6), c.reset_look ? 0xFE00FE00u : 0x01000200u);
        EXPECT_EQ(ram8(kPart + 10), c.reset_look ? 0x00 : 0x05);
        // Saved as timer:speed, restored +26 first, so D2 ends swapped.
        EXPECT_EQ(m68k_regs.d[2], 0x03090000u | c.timer);
        std::vector<uint32_t> restores;
        for (const BusAccess& a : writes_outside_stack(rec))
            if (a.address == kPart + 16 || a.address == kPart + 26) restores.push_back(a.address);
        // The order of the writes is part of the expected behaviour, not just the final values.
        EXPECT_EQ(restores, (std::vector<uint32_t>{kPart + 16, kPart + 26, kPart + 26, kPart + 16}))
            << "init clears them, then +26 and +16 are restored";
        expect_kept(before, {d1, d2, d4, a1});
    }
}

TEST_F(AnimScripts, ReleaseExtraPartsMarksAllButTheFirst) {
    struct Case {
        // A count of 2 means two parts after the first, at +32 and +64. A count of 0 leaves
        // nothing to release, so the routine returns carry and writes nothing.
        uint16_t part_count;
        bool carry;
    } cases[] = {{2, false}, {0, true}};
    for (const Case& c : cases) {
        fill_registers();
        m68k_regs.a[5] = kTask;
        for (uint32_t p = 0; p < 4; ++p) poke8(kPart + 32 * p, 0x80);
        poke16(kTask + game::task::part_count, c.part_count);
        Regs before = snapshot();
        fixture::BusRecorder rec;
        ASSERT_TRUE(run_routine(&game::release_extra_parts));
        EXPECT_EQ(m68k_regs.a[6], kPart);
        EXPECT_EQ(m68k_regs.c, c.carry ? 1 : 0);
        EXPECT_EQ(ram8(kPart), 0x80) << "the first part stays";
        // The fourth record lies just behind the task's parts and would be hit by a loop running
        // once too often.
        EXPECT_EQ(ram8(kPart + 96), 0x80) << "a record behind the task's parts stays";
        EXPECT_EQ(ram16(kTask + game::task::part_count), 0);
        if (c.carry) {
            EXPECT_TRUE(writes_outside_stack(rec).empty());
            expect_kept(before, {d0, a6});
        } else {
            EXPECT_EQ(ram8(kPart + 32), 0x01);
            EXPECT_EQ(ram8(kPart + 64), 0x01);
            EXPECT_EQ(m68k_regs.d[1], 1u);
            // The loop counter ends at -1 in its low word only; the high half of D0 is checked
            // separately below.
            EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, 0xFFFFu);
            expect_kept(before, {d0, d1, a6});
        }
        expect_high_kept(before, d0);
    }
}

// The entries differ in two ways: whether the extra parts are released first and whether the timer
// is kept. A kept timer of 9 has not run out, so no step is read and the frame stays 0 from the
// init. A kept timer of 0 reads the step, but the cleared colour prevents drawing.
TEST_F(AnimScripts, StartEntriesReleaseInitAndRunTheFirstStep) {
    struct Case {
        const char* name;
        uint32_t entry;
        uint16_t timer;  // before the start
        bool released;   // parts 1 and 2 released
        uint16_t frame;  // shown after the start
        int drawn;
    } cases[] = {
        {"anim_start", 0x04EBF6, 9, false, 0x0111, 1},
        {"anim_start_release_parts", 0x04EBF4, 9, true, 0x0111, 1},
        {"anim_start_keep (timer kept, no step read)", 0x04ECE8, 9, false, 0x0000, 1},
        {"anim_start_keep_release_parts (timer 0: hidden)", 0x04ECE4, 0, true, 0x0111, 0},
    };
    for (const Case& c : cases) {
        fresh_machine();
        rom_long(kDeathScripts + 4 * 2, kScript);
        rom_words(kScript, {0x0004, 0x0111});
        poke16(kTask + game::task::part_count, 2);
        poke16(kPart + 0, 0x8002);  // kind 2, not yet scripted
        poke16(kPart + 16, c.timer);
        poke8(kPart + 32, 0x80);
        poke8(kPart + 64, 0x80);
        // The caller's D4 is zero, without the scripted bit, so the start must take its state bits
        // from the init and not from the caller.
        m68k_regs.d[4] = 0;
        ASSERT_TRUE(run_at(c.entry)) << c.name;
        EXPECT_EQ(ram8(kPart + 1), 0x82) << c.name;
        EXPECT_EQ(ram16(kPart + 12), c.frame) << c.name;
        EXPECT_EQ(main_entries(), static_cast<uint32_t>(c.drawn)) << c.name;
        EXPECT_EQ(ram8(kPart + 32), c.released ? 0x01 : 0x80) << c.name;
        EXPECT_EQ(ram16(kTask + game::task::part_count), c.released ? 0 : 2) << c.name;
    }
}

TEST_F(AnimScripts, StartKeepAttrTakesTheListFromTheTask) {
    rom_long(kDeathScripts, kScript);
    rom_words(kScript, {0x0004, 0x0111});
    poke16(kPart + 0, 0x8000);
    poke16(kPart + 16, 3);
    // The task's byte at +28 replaces the part's attribute byte, and its bits 4 and 5 select the
    // list: 0x30 is slot 3.
    poke8(kTask + 28, 0x30);  // slot 3: staged list 0x40D000
    ASSERT_TRUE(run_at(0x04ECEE));
    EXPECT_EQ(ram8(kPart + 11), 0x30);
    EXPECT_EQ(ram16(kPart + 16), 2) << "kept timer counted down";
    // Staged entries are 14 bytes long, against 16 in the main list.
    EXPECT_EQ(ram32(game::ram_staged_ptr_d4), game::staged_list_d4 + 14);
    EXPECT_EQ(main_entries(), 0u);
}

// ---- Stepping a script -----------------------------------------------------

TEST_F(AnimScripts, StepsShowFramesForDurationPlusOneThenTheEndDeletesTheObject) {
    // Each step is a duration and a frame word. A duration of 2 is shown with the timer at 2, 1
    // and 0, thus for three frames. The word 0x8000 ends the script, yet one more step is still
    // read behind it.
    rom_words(kScript, {0x0000, 0x0101, 0x0002, 0x0202, 0x8000, 0x0005, 0x0303});
    struct Frame {
        uint16_t code, timer;
        uint32_t drawn;  // main-list entries so far
        uint32_t ptr;
    } frames[] = {
        {0x0101, 0, 1, kScript + 4}, {0x0202, 2, 2, kScript + 8},  {0x0202, 1, 3, kScript + 8},
        {0x0202, 0, 4, kScript + 8}, {0x0303, 5, 4, kScript + 14},  // end read, then one step: not drawn
    };
    for (const Frame& f : frames) {
        ASSERT_TRUE(step());
        EXPECT_EQ(ram16(kPart + 12), f.code);
        EXPECT_EQ(ram16(kPart + 16), f.timer);
        EXPECT_EQ(main_entries(), f.drawn);
        EXPECT_EQ(ram32(kPart + 20), f.ptr);
    }
    EXPECT_EQ(ram8(kPart + 1), 0x00) << "scripted state ended";
    // Freeing the task and releasing the part both happen in the same call that reads the end, so
    // the record must not be stepped again afterwards.
    EXPECT_EQ(ram8(kPart + 0), 0x01) << "part released by object_delete";
    EXPECT_EQ(ram16(kTask + game::task::state), 0) << "task freed";
}

TEST_F(AnimScripts, EndWithParkBitHidesAndParksOnTheEndOpcode) {
    rom_words(kScript, {0x0000, 0x0101, 0x8000, 0x0005, 0x0303});
    // Bit 5 beside the scripted bit 7 asks for parking: at the end the object is kept and hidden
    // instead of deleted.
    poke8(kPart + 1, 0xA0);
    ASSERT_TRUE(step());
    ASSERT_EQ(main_entries(), 1u);
    // The second round reads the end opcode again and must reach exactly the same state, which
    // shows that the pointer does not creep forward.
    for (int round = 0; round < 2; ++round) {
        fixture::BusRecorder rec;
        ASSERT_TRUE(step());
        EXPECT_EQ(ram8(kPart + 1), 0xA0) << "back in the scripted state";
        EXPECT_EQ(m68k_regs.d[4] & 0xFF, 0xA0u);
        EXPECT_EQ(ram8(kPart + 10), 0x00) << "hidden";
        EXPECT_EQ(ram16(kPart + 16), 0x7FFF);
        // After the end opcode and the step behind it the pointer is at +10; taking off 6 bytes,
        // three words, brings it back to +4.
        EXPECT_EQ(ram32(kPart + 20), kScript + 4) << "parked on the end opcode";
        EXPECT_EQ(ram16(kPart + 12), 0x0303);
        EXPECT_EQ(main_entries(), 1u);
        EXPECT_EQ(ram16(kTask + game::task::state), 0x8005) << "object kept";
        // The long at +20 drops by 6 as a read-modify-write: low word first.
        std::vector<uint32_t> ptr_writes;
        for (const BusAccess& a : writes_outside_stack(rec))
            if (a.address == kPart + 20 || a.address == kPart + 22) ptr_writes.push_back(a.address);
        // The first pair is the pointer stored after reading, high word first; the second pair is
        // the subtraction.
        EXPECT_EQ(ptr_writes, (std::vector<uint32_t>{kPart + 20, kPart + 22, kPart + 22, kPart + 20}));
        poke16(kPart + 16, 0);  // as after 32768 frames: the end opcode is read again
    }
    poke16(kPart + 16, 0x7FFF);
    ASSERT_TRUE(step());
    EXPECT_EQ(ram16(kPart + 16), 0x7FFE) << "a hidden record is still timed";
    EXPECT_EQ(main_entries(), 1u);
}

// Each script is one opcode with its operands, followed by an ordinary step. An opcode must change
// its field and continue reading, so that the step's timer and frame are in place after one call.
TEST_F(AnimScripts, EveryOpcodeChangesItsFieldAndReadsOnInTheSameFrame) {
    struct Case {
        const char* name;
        std::vector<uint16_t> ops;
        uint8_t attr;            // byte +11 before
        uint32_t offset, width;  // field of the record checked
        uint32_t value;
        int reg;  // register checked (-1: none)
        uint32_t reg_mask, reg_value;
    } cases[] = {
        {"colour", {0x801C, 0x2A7F}, 0x00, 10, 1, 0x2A, -1, 0, 0},
        {"flags", {0x8024, 0x1234}, 0x00, 11, 1, 0x34, d2, 0xFFFF, 0x1234},
        {"size", {0x802C, 0x0203}, 0x00, 14, 2, 0x0203, -1, 0, 0},
        {"offsets", {0x8032, 0x0040, 0x0080}, 0x00, 6, 4, 0x00400080, -1, 0, 0},
        {"offset B add", {0x8038, 0x0010}, 0x08, 6, 4, 0x01000210, -1, 0, 0},
        {"offset B add, flipped on B", {0x8038, 0x0010}, 0x04, 6, 4, 0x010001F0, -1, 0, 0},
        {"offset A add", {0x804A, 0x0010}, 0x04, 6, 4, 0x01100200, -1, 0, 0},
        {"offset A add, flipped on A", {0x804A, 0x0010}, 0x08, 6, 4, 0x00F00200, -1, 0, 0},
        {"set word", {0x805C, 0x001C, 0xBEEF}, 0x00, 28, 2, 0xBEEF, d2, 0xFFFF, 0xBEEF},
        {"set word, negative offset",
         {0x805C, 0xFFFE, 0x1234},
         0x00,
         static_cast<uint32_t>(-2),
         2,
         0x1234,
         d2,
         0xFFFF,
         0x1234},
        {"set byte", {0x8066, 0x001D, 0x12AB}, 0x00, 29, 1, 0xAB, d2, 0xFFFF, 0x12AB},
        {"offsets add", {0x8078, 0x0010, 0x0020}, 0x00, 6, 4, 0x01100220, d1, 0xFFFF0000, 0x00200000},
    };
    for (const Case& c : cases) {
        fresh_machine();
        std::vector<uint16_t> words = c.ops;
        words.push_back(0x0003);
        words.push_back(0x0777);
        rom_words(kScript, words);
        poke8(kPart + 11, c.attr);
        // Drawing would also overwrite A1 and D1, which are checked below as the reader left them.
        poke16(kBlinkWord1, 0x8000);  // blink on an even frame: nothing is drawn
        ASSERT_TRUE(step()) << c.name;
        // A negative offset wraps in unsigned arithmetic, so -2 correctly gives the word just
        // before the record.
        uint32_t at = kPart + c.offset;
        uint32_t got = c.width == 1 ? ram8(at) : c.width == 2 ? ram16(at) : ram32(at);
        EXPECT_EQ(got, c.value) << c.name;
        if (c.reg >= 0) {
            EXPECT_EQ(snapshot().r[c.reg] & c.reg_mask, c.reg_value) << c.name;
        }
        EXPECT_EQ(ram16(kPart + 16), 3) << c.name << ": the step behind it was read";
        EXPECT_EQ(ram16(kPart + 12), 0x0777) << c.name;
        // The pointer must lie behind all words of the script, which proves that the opcode
        // consumed exactly its own operands.
        uint32_t end = kScript + 2 * static_cast<uint32_t>(words.size());
        EXPECT_EQ(ram32(kPart + 20), end) << c.name;
        EXPECT_EQ(m68k_regs.a[1], end) << c.name;
    }
}

TEST_F(AnimScripts, SetByteWritesOnlyItsByte) {
    // Offsets even, odd and negative: the bytes around the target keep
    // their values, whichever half of a word the target is.
    for (uint16_t offset : {uint16_t(0x001D), uint16_t(0x001E), uint16_t(0xFFFD)}) {
        fresh_machine();
        // The operand is a signed word, so 0xFFFD must reach the byte 3 below the record rather
        // than one far above it.
        const uint32_t target = kPart + static_cast<uint32_t>(static_cast<int16_t>(offset));
        rom_words(kScript, {0x8066, offset, 0x12AB, 0x0003, 0x0777});
        // Five neighbouring bytes get the values 0x50 to 0x54 with the target in the middle; only
        // 0x52 may change.
        for (uint32_t a = target - 2; a <= target + 2; ++a) poke8(a, static_cast<uint8_t>(0x50 + (a - target + 2)));
        poke16(kBlinkWord1, 0x8000);  // nothing is drawn
        ASSERT_TRUE(step());
        SCOPED_TRACE(testing::Message() << "offset " << std::hex << offset);
        EXPECT_EQ(ram8(target - 2), 0x50);
        EXPECT_EQ(ram8(target - 1), 0x51);
        EXPECT_EQ(ram8(target), 0xAB);
        EXPECT_EQ(ram8(target + 1), 0x53);
        EXPECT_EQ(ram8(target + 2), 0x54);
        EXPECT_EQ(ram16(kPart + 12), 0x0777) << "the step behind it was read";
    }
}

TEST_F(AnimScripts, StartSoundIsRequestedOnceOnTheFirstStep) {
    struct Case {
        uint32_t sound;
        size_t requests;
    } cases[] = {{0x00000123, 1}, {0x80000000, 0}, {0xFFFFFFFF, 0}};
    // A set bit 31 means no sound, so both 0x80000000 and 0xFFFFFFFF must produce no request.
    for (const Case& c : cases) {
        fresh_machine();
        rom_long(kDeathScripts + 4 * 3, kScript);
        // Opcodes first: each re-enters the read with the frame word already set.
        rom_words(kScript, {0x802C, 0x0101, 0x8024, 0x0000, 0x0001, 0x0444, 0x0000, 0x0555});
        rom_long(kStartSounds + 4 * 3, c.sound);
        poke16(kPart + 0, 0x8003);
        m68k_regs.d[4] = 0;
        fixture::BusRecorder rec;
        ASSERT_TRUE(run_routine(&game::anim_start));
        EXPECT_EQ(ram16(kPart + 12), 0x0444);
        // A duration of 1 keeps frame 0x0444 for one more call, and the second call reads 0x0555.
        // The recording therefore covers a later script read, where the sound must not be
        // requested again.
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(step());
        EXPECT_EQ(ram16(kPart + 12), 0x0555);
        std::vector<uint32_t> seen = sound_requests(rec);
        ASSERT_EQ(seen.size(), c.requests) << std::hex << c.sound;
        if (c.requests) {
            EXPECT_EQ(seen[0], c.sound);
        }
    }
}

// ---- Pan, layer lock and motion -------------------------------------------

TEST_F(AnimScripts, PanAndLayerLockMoveTheRecordBeforeTheHiddenTest) {
    struct Case {
        uint8_t byte1, layer;
        uint16_t layer_step;
        uint16_t pos_a;
    } cases[] = {
        {0x80, 4, 0x0045, 0x1000},  // no lock
        {0xC0, 0, 0x0045, 0x0FC0},  // layer 0: whole pixels only
        {0xC0, 4, 0xFFBF, 0x1080},  // layer 1: 0xFF80 subtracted
    };
    for (const Case& c : cases) {
        // A hidden part must move just as a visible one does, or it would reappear in the wrong
        // place when its colour is set.
        for (bool hidden : {false, true}) {
            fresh_machine();
            poke16(kPart + 16, 10);
            poke8(kPart + 1, c.byte1);
            poke8(kPart + 19, c.layer);
            poke8(kPart + 10, hidden ? 0x00 : 0x05);
            // The layer byte is used directly as a byte offset into the steps, so layer 1 is
            // stored as 4.
            poke16(game::ram_layer_steps + c.layer, c.layer_step);
            poke16(game::ram_pan_step, 0x0123);
            ASSERT_TRUE(step());
            EXPECT_EQ(ram16(kPart + 2), c.pos_a) << int(c.byte1) << " layer " << int(c.layer);
            // The pan applies to axis B in every case, with or without the lock.
            EXPECT_EQ(ram16(kPart + 4), 0x2000 - 0x0123);
            EXPECT_EQ(main_entries(), hidden ? 0u : 1u);
        }
    }
}

TEST_F(AnimScripts, LayerLockByRecordChangesOnlyA0D0D1) {
    poke8(kPart + 19, 8);
    poke16(game::ram_layer_steps + 8, 0x0045);
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::layer_lock_by_record));
    EXPECT_EQ(ram16(kPart + 2), 0x1000 - 0x0040);
    EXPECT_EQ(m68k_regs.a[0], game::ram_layer_steps);
    EXPECT_EQ(m68k_regs.d[0], 8u);
    EXPECT_EQ(m68k_regs.d[1], 0xFFFF0040u);
    expect_kept(before, {a0, d0, d1});
}

TEST_F(AnimScripts, SpeedSlowsOnEvenFramesAndHighSpeedsMoveByTheirNegation) {
    struct Case {
        uint8_t speed;
        uint16_t parity;
        uint8_t speed_after;
        uint32_t moved_by;  // speed index of the step, 0 = no move
    } cases[] = {
        {3, 0, 2, 2}, {3, 1, 3, 3}, {1, 0, 0, 0}, {0xFE, 0, 0xFE, 2}, {0x80, 1, 0x80, 128}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        fresh_machine();
        poke16(kPart + 16, 10);
        poke8(kPart + 26, c.speed);
        // 0x45 & 0x3F = 5, the direction used for the expected steps below.
        poke8(kPart + 27, 0x45);  // only the low six bits count
        poke16(game::ram_frame_parity, c.parity);
        ASSERT_TRUE(step());
        EXPECT_EQ(ram8(kPart + 26), c.speed_after) << int(c.speed);
        uint16_t da = c.moved_by ? step_a(c.moved_by, 5) : 0;
        uint16_t db = c.moved_by ? step_b(5) : 0;
        EXPECT_EQ(ram16(kPart + 2), static_cast<uint16_t>(0x1000 + da)) << int(c.speed);
        EXPECT_EQ(ram16(kPart + 4), static_cast<uint16_t>(0x2000 + db)) << int(c.speed);
        // Drawn at the new position plus the offsets.
        EXPECT_EQ(ram16(kMainList + 0), static_cast<uint16_t>(0x1100 + da)) << int(c.speed);
        EXPECT_EQ(ram16(kMainList + 2), static_cast<uint16_t>(0x2200 + db)) << int(c.speed);
    }
}

// ---- Blink and flicker -----------------------------------------------------

TEST_F(AnimScripts, FlickerWordSkipsOneFrameAfterEachRun) {
    // A timer of 100 outlasts the ten steps, so no script words are needed.
    poke16(kPart + 16, 100);
    // The high byte counts the drawn frames left and the low byte reloads it. Starting at 3, three
    // frames are drawn, the next is skipped and loads 2, and from then on two drawn frames
    // alternate with one skipped.
    poke16(kPart + 24, 0x0302);
    const bool expected[] = {true, true, true, false, true, true, false, true, true, false};
    for (bool drawn : expected) {
        uint32_t before = main_entries();
        ASSERT_TRUE(step());
        EXPECT_EQ(main_entries() - before, drawn ? 1u : 0u);
    }
    // The last step was a skipped one, so the counter has just been reloaded from the low byte.
    EXPECT_EQ(ram16(kPart + 24), 0x0202);
}

TEST_F(AnimScripts, PlayerBlinkDrawsOnOddFramesAndLeavesTheFlickerWord) {
    struct Case {
        uint32_t word;
        uint16_t parity;
        bool drawn;
    } cases[] = {{kBlinkWord1, 0, false}, {kBlinkWord1, 1, true}, {kBlinkWord2, 0, false}, {kBlinkWord2, 1, true}};
    for (const Case& c : cases) {
        fresh_machine();
        poke16(kPart + 16, 10);
        // A run count of 0 would make the flicker skip this frame and reload the word. Seeing it
        // drawn on odd frames with the word unchanged shows that blinking replaces the flicker.
        poke16(kPart + 24, 0x0001);
        // Bit 15 switches blinking on, and either of the two words is enough.
        poke16(c.word, 0x8001);
        poke16(game::ram_frame_parity, c.parity);
        ASSERT_TRUE(step());
        EXPECT_EQ(main_entries(), c.drawn ? 1u : 0u);
        EXPECT_EQ(ram16(kPart + 24), 0x0001);
    }
}

// ---- Drawing ---------------------------------------------------------------

TEST_F(AnimScripts, ListBitsPickTheDrawVariant) {
    struct Case {
        uint8_t attr;
        uint32_t list;  // 0 = main list
        uint32_t ptr;
    } cases[] = {
        {0x0C, 0, game::ram_sprite_write_ptr},
        {0x14, game::staged_list_d0, game::ram_staged_ptr_d0},
        {0x20, game::staged_list_d4, game::ram_staged_ptr_d4},
        {0x38, game::staged_list_d4, game::ram_staged_ptr_d4},  // slot 3: the variant's own code
    };
    for (const Case& c : cases) {
        fresh_machine();
        poke16(kPart + 16, 10);
        poke16(kPart + 6, 0x0100);
        poke16(kPart + 8, 0xFF00);
        poke8(kPart + 11, c.attr);
        poke16(kPart + 12, 0x0ABC);
        poke16(kPart + 14, 0x0203);
        uint32_t at = c.list ? c.list : kMainList;
        // The fill covers the entry and the words behind it, so an untouched word stays
        // recognisable as 0x5555 and a written end marker shows up as zero.
        for (uint32_t i = 0; i < 24; i += 2) poke16(at + i, 0x5555);
        Regs before = snapshot();
        ASSERT_TRUE(step());
        // Position plus offset, with 16-bit wrap: 0x1000 + 0x0100 = 0x1100, and 0x2000 + 0xFF00 =
        // 0x1F00, since the offset is -0x100.
        EXPECT_EQ(ram16(at + 0), 0x1100) << int(c.attr);
        EXPECT_EQ(ram16(at + 2), 0x1F00) << int(c.attr);
        // Staged lists receive colour and attribute unchanged, while the main list gets a
        // converted low byte: 0x0C becomes 0x10.
        EXPECT_EQ(ram16(at + 4), c.list ? 0x0500 | c.attr : 0x0510) << int(c.attr);
        EXPECT_EQ(ram16(at + 6), 0x0ABC) << int(c.attr);
        EXPECT_EQ(ram32(at + 8), 0x01000100u) << int(c.attr);
        EXPECT_EQ(ram16(at + 12), 0x0203) << int(c.attr);
        uint32_t size = c.list ? 14 : 16;
        EXPECT_EQ(ram32(c.ptr), at + size) << int(c.attr);
        if (c.list) {
            // The marker is written but the pointer is not moved past it, so the next entry
            // overwrites it and the list stays terminated after every draw.
            EXPECT_EQ(ram32(at + 14 + 4), 0u) << "end marker behind the entry";
            EXPECT_EQ(m68k_regs.d[0], 0u);
        } else {
            EXPECT_EQ(ram16(at + 14), 0x5555) << "word 7 left alone";
            EXPECT_EQ(m68k_regs.d[0], 0x11001F00u);
        }
        EXPECT_EQ(m68k_regs.a[0], at + size);
        EXPECT_EQ(m68k_regs.a[1], kPart + 14);
        // The slot number times 4, the byte offset into the table of 4-byte branches: attribute
        // 0x38 gives 12.
        EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, static_cast<uint32_t>((c.attr & 0x30) >> 2));
        // D4 is among the exceptions because step() itself loads its low byte after the snapshot
        // was taken.
        expect_kept(before, {d0, d1, d4, a0, a1});
    }
}

}  // namespace
