// The set pieces' zoomed parts: allocation from a template (and what it
// does when the pools or the task's pointer list are full), the run and
// free of the list, the per-part step (script, layer-2 scroll and drift,
// zoom pair, alternate-frame draw) and every script opcode through the
// ROM's slot table.
#include <functional>
#include <vector>

#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/enemies/fourth_range/zoom_parts.routines.h"
#include "game/library/records.h"
#include "synthetic/set_piece_tables.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;
using namespace synthetic;

constexpr uint32_t kTemplate = 0x070000;
constexpr uint32_t kScript = 0x071000;
constexpr uint32_t kElsewhere = 0x072000;
constexpr uint32_t kHeader = game::ram_part_pool_a;  // the set piece's own record
// The second record of the pool, and so the first one allocation may hand out, since the set
// piece's header occupies the first.
constexpr uint32_t kPart = 0x1044BC;
// The first address past the pools; the last record starts 32 bytes before it.
constexpr uint32_t kPoolsEnd = 0x1052DC;
constexpr uint32_t kSoundRequestNew = 0x065310;

class ZoomPartsTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        synthetic::write_zoom_script_tables(rom_image());
        // Sprites are staged through this pointer, so each test starts with it at the head of the
        // list.
        set32(game::ram_staged_ptr_d0, game::staged_list_d0);
        set32(game::staged_list_d0 + 4, 0);
        m68k_regs.a[5] = task();
        m68k_regs.a[6] = kHeader;
    }
    // A template of parts, each {state, pos A, pos B, code} with the other
    // words fixed and its own script pointer.
    struct Part {
        uint16_t state, a, b, code;
        uint32_t script;
    };
    // Writes the count as parts minus one, then 20 bytes per part: eight words and the script
    // address. Two parts take 2 + 2 * 20 = 42 bytes, the distance A0 is later expected to travel.
    // The list must not be empty, or the count word would become 0xFFFF.
    void rom_template(const std::vector<Part>& parts) {
        rom_word(kTemplate, static_cast<uint16_t>(parts.size() - 1));
        uint32_t at = kTemplate + 2;
        for (const Part& p : parts) {
            rom_words(at, {p.state, p.a, p.b, 0xFF00, 0xFE00, 0x0030, p.code, 0x0202});
            rom_long(at + 16, p.script);
            at += 20;
        }
    }
    bool alloc() {
        m68k_regs.a[0] = kTemplate;
        return run_routine(&game::zoom_parts_alloc);
    }
    // A part record ready to step: its script at kScript, read this frame.
    void part(uint32_t at, uint16_t state = 0x8000) {
        set_words(at, {state, 0x1000, 0x2000, 0, 0, 0x0030, 0x0001, 0x0101});
        set32(at + 16, kScript);
        set_words(at + 20, {1, 0, 0, 0, 0, 0xBEEF});
    }
    bool step(uint32_t at = kPart) {
        m68k_regs.a[6] = at;
        return run_routine(&game::zoom_part_step);
    }
};

TEST_F(ZoomPartsTest, AllocationTakesTheFirstFreeRecordsFromTheSecondOnForEachPart) {
    rom_template({{0x8000, 0x1100, 0x2200, 0x0101, kScript}, {0x8105, 0x3300, 0x4400, 0x0202, kElsewhere}});
    // Bit 15 of the state word marks a record as taken, so the two parts land in the third and
    // fourth records.
    set16(0x1044BC, 0x8000);  // busy; the first record (free) is never taken
    // A marker in the record's last word, which allocation must leave as it is.
    set16(0x1044FC + 30, 0xBEEF);
    // Only the low word of D7 serves as the loop counter and ends at 0xFFFF; the high half must
    // come through unchanged.
    m68k_regs.d[7] = 0x12340000;
    ASSERT_TRUE(alloc());
    EXPECT_EQ(ram32(task() + 14), 0x1044DCu);
    EXPECT_EQ(ram32(task() + 18), 0x1044FCu);
    // The header keeps the count as parts minus one, so 1 stands for two parts.
    EXPECT_EQ(ram16(kHeader + 28), 1);
    EXPECT_EQ(ram16(kHeader), 0) << "the first record stays free";
    // The first ten words are the template entry. Allocation adds a duration of 1, so that the
    // first step reads the script, and clears the four words after it.
    EXPECT_EQ(ram_words(0x1044FC, 16), (std::vector<uint16_t>{0x8105, 0x3300, 0x4400, 0xFF00, 0xFE00, 0x0030, 0x0202,
                                                              0x0202, 0x0007, 0x2000, 1, 0, 0, 0, 0, 0xBEEF}));
    EXPECT_EQ(ram32(0x1044DC + 16), kScript);
    EXPECT_EQ(m68k_regs.a[0], kTemplate + 42);
    EXPECT_EQ(m68k_regs.d[7], 0x1234FFFFu);

    // One part: count 0; a part written without bit 15 leaves its record
    // looking free, so the next part takes it again.
    fresh_machine();
    rom_template({{0x8000, 0, 0, 0x0101, kScript}});
    ASSERT_TRUE(alloc());
    EXPECT_EQ(ram16(kHeader + 28), 0);
    EXPECT_EQ(ram32(task() + 14), kPart);
    fresh_machine();
    rom_template({{0x0000, 0x1111, 0, 0x0101, kScript}, {0x8000, 0x2222, 0, 0x0101, kScript}});
    ASSERT_TRUE(alloc());
    EXPECT_EQ(ram32(task() + 14), kPart);
    // Both list entries name the same record, and the position read below is that of the second
    // part, which was written last.
    EXPECT_EQ(ram32(task() + 18), kPart);
    EXPECT_EQ(ram16(kPart + 2), 0x2222);
}

TEST_F(ZoomPartsTest, FullPoolsOrAFullPointerListCutTheTemplateShort) {
    // Every record busy: nothing is taken, the count says none, and the run
    // and free of the list touch nothing.
    for (uint32_t a = game::ram_part_pool_a; a < kPoolsEnd; a += 32) set16(a, 0x8000);
    // Without bit 15 this word looks like a free record, so a search that ran one record too far
    // would take it.
    set16(kPoolsEnd, 0x1234);
    rom_template({{0x8000, 0, 0, 0x0101, kScript}, {0x8000, 0, 0, 0x0101, kScript}});
    ASSERT_TRUE(alloc());
    // Parts minus one again: 0xFFFF is minus one, an empty list, which the run and the free must
    // both recognise.
    EXPECT_EQ(ram16(kHeader + 28), 0xFFFF);
    EXPECT_EQ(ram32(task() + 14), 0u);
    // A0 still passes over the entries that got no record, so it ends behind the template in every
    // case.
    EXPECT_EQ(m68k_regs.a[0], kTemplate + 42);
    EXPECT_EQ(m68k_regs.d[7] & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(ram16(kPoolsEnd), 0x1234) << "nothing past the pools";
    // Recording starts after the allocation, so only the writes of the run and the free are seen;
    // their stack use is left out.
    BusRecorder bus;
    ASSERT_TRUE(run_routine(&game::zoom_parts_run));
    ASSERT_TRUE(run_routine(&game::zoom_parts_free));
    EXPECT_TRUE(writes_outside_stack(bus).empty());

    // Only the pools' last record free: the first part gets it, the second
    // none.
    fresh_machine();
    for (uint32_t a = game::ram_part_pool_a; a < kPoolsEnd - 32; a += 32) set16(a, 0x8000);
    rom_template({{0x8000, 0, 0, 0x0101, kScript}, {0x8000, 0, 0, 0x0101, kScript}});
    ASSERT_TRUE(alloc());
    // A count of 0 means one part, not none.
    EXPECT_EQ(ram16(kHeader + 28), 0);
    EXPECT_EQ(ram32(task() + 14), kPoolsEnd - 32);
    EXPECT_EQ(m68k_regs.a[0], kTemplate + 42);

    // Thirteen parts: the list holds twelve, inside the task slot.
    fresh_machine();
    // Twelve pointers from +14 end at +62. A thirteenth would cover +62 to +65 and overwrite this
    // marker.
    set16(task() + 64, 0x5A5A);
    rom_template(std::vector<Part>(13, Part{0x8000, 0, 0, 0x0101, kScript}));
    ASSERT_TRUE(alloc());
    EXPECT_EQ(ram16(kHeader + 28), 11);
    // The twelfth pointer sits at 14 + 11 * 4 = 58 and names the twelfth record from kPart on.
    EXPECT_EQ(ram32(task() + 14 + 44), kPart + 11 * 32);
    EXPECT_EQ(ram16(task() + 64), 0x5A5A);
    EXPECT_EQ(ram16(kPart + 12 * 32), 0) << "no thirteenth record";
    EXPECT_EQ(m68k_regs.a[0], kTemplate + 2 + 13 * 20);
}

TEST_F(ZoomPartsTest, RunStepsEveryPartInListOrderAndFreeClearsTheirRecords) {
    // A script entry without an opcode is a duration followed by a frame code; the two scripts
    // differ so that the drawing order can be told.
    rom_words(kScript, {3, 0x0A01});
    rom_words(kElsewhere, {5, 0x0B02});
    rom_template({{0x8000, 0x1000, 0x2000, 0x0101, kScript}, {0x8000, 0x3000, 0x2000, 0x0101, kElsewhere}});
    ASSERT_TRUE(alloc());
    m68k_regs.d[7] = 0x00AA0000;
    ASSERT_TRUE(run_routine(&game::zoom_parts_run));
    // The run points A6 at each part in turn and must give the header back to its caller.
    EXPECT_EQ(m68k_regs.a[6], kHeader);
    // The step that reads a duration stores it whole; counting down begins on the next step.
    EXPECT_EQ(ram16(kPart + 20), 3);
    EXPECT_EQ(ram16(kPart + 32 + 20), 5);
    std::vector<SpriteOut> s = staged_d0();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].code, 0x0A01);
    EXPECT_EQ(s[1].code, 0x0B02);
    // A taken record right behind the two listed ones, to show that the free goes by the list and
    // not by the pool.
    set16(kPart + 64, 0x8000);
    ASSERT_TRUE(run_routine(&game::zoom_parts_free));
    EXPECT_EQ(ram_bytes(kPart, 64), std::vector<uint8_t>(64, 0));
    EXPECT_EQ(ram16(kPart + 64), 0x8000) << "records outside the list kept";
}

// Every opcode once, through its slot: the operands consumed, the record
// changed, then the duration and frame read.
TEST_F(ZoomPartsTest, EachOpcodeThroughItsSlot) {
    // One expected value in the record. The width matters because several opcodes take a word
    // operand but store only its low byte, as the loop count does: 0x0203 leaves 0x03.
    struct Field {
        uint32_t offset;
        int width;  // 1, 2
        uint32_t value;
    };
    const struct {
        const char* name;
        std::vector<uint16_t> ops;
        std::vector<Field> expect;
    } cases[] = {
        {"speed", {kZoomSpeed, 0x0107}, {{26, 1, 0x07}}},
        {"direction", {kZoomDirection, 0x0123}, {{27, 1, 0x23}}},
        {"size", {kZoomSize, 0x0304}, {{14, 2, 0x0304}}},
        {"offsets", {kZoomOffsets, 0xFF00, 0x0080}, {{6, 2, 0xFF00}, {8, 2, 0x0080}}},
        {"add A: the operand alone", {kZoomAddA, 0x0100}, {{2, 2, 0x1100}}},
        {"add B: the operand and twice the opcode", {kZoomAddB, 0x0100}, {{4, 2, 0x2118}}},
        {"loop count", {kZoomLoopCount, 0x0203}, {{22, 1, 0x03}}},
        {"zoom", {kZoomZoom, 0x4080}, {{24, 1, 0x40}, {25, 1, 0x80}}},
        {"zoom step A wraps", {kZoomZoom, 0xF8F8, kZoomZoomStep, 0, 0x0010}, {{24, 1, 0x08}, {25, 1, 0xF8}}},
        {"zoom step B", {kZoomZoom, 0xF8F0, kZoomZoomStep, 1, 0x0010}, {{24, 1, 0xF8}, {25, 1, 0x00}}},
        {"state", {kZoomState, 0x8040}, {{0, 2, 0x8040}}},
        {"release", {kZoomRelease}, {{0, 2, 0x0000}}},
        {"several in a row", {kZoomSize, 0x0101, kZoomSpeed, 0, kZoomAddA, 0x0040}, {{14, 2, 0x0101}, {2, 2, 0x1040}}},
    };
    // Each script ends in duration 5 and frame 0x1234, so an opcode that consumed too many or too
    // few operands would upset the checks after the step. Added values start from those in part():
    // A is 0x1000 + 0x0100, and B is 0x2000 + 0x0100 + 0x18. Zoom steps stay within their byte:
    // 0xF8 + 0x10 gives 0x08 with the other byte untouched.
    for (const auto& c : cases) {
        fresh_machine();
        std::vector<uint16_t> script = c.ops;
        script.push_back(5);
        script.push_back(0x1234);
        rom_words(kScript, script);
        part(kPart);
        ASSERT_TRUE(step()) << c.name;
        EXPECT_EQ(ram16(kPart + 20), 5) << c.name;
        EXPECT_EQ(ram16(kPart + 12), 0x1234) << c.name;
        // The pointer must stand just behind the frame word. This holds for the release too: the
        // state is cleared, yet the script is read on to its next frame.
        EXPECT_EQ(ram32(kPart + 16), kScript + 2 * script.size()) << c.name;
        for (const Field& f : c.expect) {
            EXPECT_EQ(f.width == 1 ? ram8(kPart + f.offset) : ram16(kPart + f.offset), f.value)
                << c.name << " +" << f.offset;
        }
    }
}

TEST_F(ZoomPartsTest, JumpsSoundsAndTheEdgeFlags) {
    // A jump reads on at its address.
    rom_words(kScript, {kZoomJump, kElsewhere >> 16, kElsewhere & 0xFFFF});
    // The target is stored as two words, high half first, and the jump costs no frame: its
    // duration and code are read in the same step.
    rom_words(kElsewhere, {7, 0x2222});
    part(kPart);
    ASSERT_TRUE(step());
    EXPECT_EQ(ram16(kPart + 12), 0x2222);
    EXPECT_EQ(ram32(kPart + 16), kElsewhere + 4);

    // A sound: the request long in D0 of sound_request_new.
    fresh_machine();
    stand_in_recorded(kSoundRequestNew);
    // The two operand words form the long 0x01000042, high half first.
    rom_words(kScript, {kZoomSound, 0x0100, 0x0042, 1, 0x0001});
    part(kPart);
    ASSERT_TRUE(step());
    ASSERT_EQ(calls_of(kSoundRequestNew).size(), 1u);
    EXPECT_EQ(calls_of(kSoundRequestNew)[0].d0, 0x01000042u);

    // The edge flags: both bytes cleared by a plain write.
    fresh_machine();
    rom_words(kScript, {kZoomClearEdgeFlags, 1, 0x0001});
    part(kPart);
    set16(game::ram_player_edge_flags, 0x80C0);
    // Created after the flags are set, so that write is not counted.
    BusRecorder bus;
    ASSERT_TRUE(step());
    EXPECT_EQ(ram16(game::ram_player_edge_flags), 0);
    int reads = 0, writes = 0;
    for (const auto& access : bus.accesses()) {
        if (access.address != game::ram_player_edge_flags) continue;
        (access.write ? writes : reads) += 1;
    }
    // The 68000's CLR reads its operand before writing it, so the absence of a read is part of
    // what is checked.
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(writes, 1);
}

TEST_F(ZoomPartsTest, LoopsRunTheirBodyTheCountedTimesAndZeroMeans256) {
    for (const auto& [count, runs] : {std::pair<uint16_t, int>{3, 3}, {1, 1}, {0, 256}}) {
        fresh_machine();
        // The loop returns to the word after the count and its operand, so the count is not loaded
        // again.
        const uint32_t body = kScript + 4;
        rom_words(kScript, {kZoomLoopCount, count, 1, 0x0A0A, kZoomAddA, 0x0001, kZoomLoop,
                            static_cast<uint16_t>(body >> 16), static_cast<uint16_t>(body), 0, 0x0B0B});
        part(kPart);
        int frames = 0;
        // The longest case takes 257 steps; the limit of 300 ends the test should the loop never
        // leave its body.
        while (ram16(kPart + 12) != 0x0B0B && frames < 300) {
            ASSERT_TRUE(step());
            ++frames;
        }
        // With a count of 3, step 1 loads the count and shows the body's frame. Steps 2 and 3 add
        // one to A and jump back, and step 4 adds the third one and falls through to 0x0B0B: 4
        // steps, 3 additions. A count of 0 wraps on its first decrease and so gives 256.
        EXPECT_EQ(frames, runs + 1) << count;
        EXPECT_EQ(ram16(kPart + 2), 0x1000 + runs) << count;
    }
}

TEST_F(ZoomPartsTest, DurationsOneStepsEveryFrameAndZeroHolds65536Frames) {
    rom_words(kScript, {1, 0x0101, 1, 0x0102, 0, 0x0103, 1, 0x0104});
    part(kPart);
    for (uint16_t code : {0x0101, 0x0102, 0x0103}) {
        ASSERT_TRUE(step());
        EXPECT_EQ(ram16(kPart + 12), code);
    }
    // The counter is lowered before it is tested, so a stored 0 becomes 0xFFFF and the frame
    // stays.
    ASSERT_TRUE(step());
    EXPECT_EQ(ram16(kPart + 20), 0xFFFF) << "the hold counts down from 65536";
    EXPECT_EQ(ram16(kPart + 12), 0x0103);
    // Skips the rest of the long hold: 1 is the value from which the next step reaches zero and
    // reads on.
    set16(kPart + 20, 1);  // the hold's last frame
    ASSERT_TRUE(step());
    EXPECT_EQ(ram16(kPart + 12), 0x0104);
}

// Axis A follows layer 2's whole-pixel step, or drifts by 0x20 against
// the message line word; axis B always follows layer 2.
TEST_F(ZoomPartsTest, ScrollWithLayer2OrTheDriftWord) {
    // A layer step is cut down to a multiple of 0x40: 0x00BF moves axis A by 0x80, from 0x1000 to
    // 0x0F80, and 0x00C7 moves axis B by 0xC0. For the drift only the sign counts: 5 gives -0x20,
    // -3 gives +0x20 and 0 nothing.
    const struct {
        uint16_t flags_state;
        int16_t drift;
        uint16_t pos_a;
    } cases[] = {
        {0x8000, 5, 0x1000},  {0x8001, 5, 0x0F80}, {0x8002, 5, 0x0FE0},
        {0x8002, -3, 0x1020}, {0x8002, 0, 0x1000}, {0x8003, -3, 0x0F80},  // layer 2 wins over the drift
    };
    // The duration of 0 keeps the script from being read again after the first step.
    rom_words(kScript, {0, 0x0001});
    for (const auto& c : cases) {
        fresh_machine();
        part(kPart, c.flags_state);
        set16(game::ram_layer2_step_a, 0x00BF);
        set16(game::ram_layer2_step_b, 0x00C7);
        set16(game::ram_message_line, static_cast<uint16_t>(c.drift));
        ASSERT_TRUE(step());
        EXPECT_EQ(ram16(kPart + 2), c.pos_a) << std::hex << c.flags_state << " " << c.drift;
        // Axis B is the same in each row, whatever the two low state bits say.
        EXPECT_EQ(ram16(kPart + 4), 0x2000 - 0xC0);
    }
}

TEST_F(ZoomPartsTest, ZoomPairAndAlternateFrames) {
    // The high byte is the zoom of axis A, the low byte that of axis B. A byte of 0 is staged as
    // 0x0100, so 0x8000 gives 0x0080 and 0x0100.
    const struct {
        uint16_t zoom;
        uint16_t za, zb;
    } zooms[] = {{0x0000, 0x0100, 0x0100}, {0x8000, 0x0080, 0x0100}, {0x0040, 0x0100, 0x0040}, {0xC0A0, 0xC0, 0xA0}};
    rom_words(kScript, {0, 0x0001});
    for (const auto& z : zooms) {
        fresh_machine();
        part(kPart);
        set16(kPart + 24, z.zoom);
        ASSERT_TRUE(step());
        ASSERT_EQ(staged_d0().size(), 1u);
        EXPECT_EQ(ram16(game::staged_list_d0 + 8), z.za) << std::hex << z.zoom;
        EXPECT_EQ(ram16(game::staged_list_d0 + 10), z.zb) << std::hex << z.zoom;
    }
    // Bit 2: drawn on the first, third, fifth frame.
    fresh_machine();
    part(kPart, 0x8004);
    std::vector<size_t> drawn;
    for (int f = 0; f < 5; ++f) {
        // The pointer goes back to the head before each step, so the size counts this frame's
        // sprites and not a running total.
        set32(game::ram_staged_ptr_d0, game::staged_list_d0);
        ASSERT_TRUE(step());
        drawn.push_back(staged_d0().size());
    }
    EXPECT_EQ(drawn, (std::vector<size_t>{1, 0, 1, 0, 1}));
}

TEST_F(ZoomPartsTest, HandoverPlacesOnePlayerWhoseShipMatchesPlayerOneFirst) {
    // A player qualifies with bit 15 in the state word and the operand in the word at +28. Player
    // one is tried first, so when both match only player one moves; a matching player one who is
    // not in is passed over for player two.
    const struct {
        bool p1_in, p2_in;
        uint16_t p1_ship, p2_ship, operand;
        int moved;  // 0 none, 1, 2
    } cases[] = {
        {true, true, 1, 1, 1, 1},  {true, true, 0, 1, 1, 2},   {false, true, 1, 1, 1, 2},
        {true, false, 0, 1, 1, 0}, {false, false, 1, 1, 1, 0}, {true, true, 0, 2, 1, 0},
    };
    for (const auto& c : cases) {
        fresh_machine();
        rom_words(kScript, {kZoomHandover, c.operand, 1, 0x0001});
        part(kPart);
        set_words(game::ram_player1, {static_cast<uint16_t>(c.p1_in ? 0x8000 : 0x0000), 0x0101, 0x0202});
        set16(game::ram_player1 + 28, c.p1_ship);
        set_words(game::ram_player2, {static_cast<uint16_t>(c.p2_in ? 0x8000 : 0x0000), 0x0303, 0x0404});
        set16(game::ram_player2 + 28, c.p2_ship);
        // The set-piece word must end at 0 in each case, even when no player is moved.
        set16(game::ram_set_piece, 1);
        ASSERT_TRUE(step());
        EXPECT_EQ(ram16(game::ram_set_piece), 0);
        // 0x10002000 is the part's position A and B read as one long; the other values are the
        // players' own, set above.
        EXPECT_EQ(ram32(game::ram_player1 + 2), c.moved == 1 ? 0x10002000u : 0x01010202u) << c.moved;
        EXPECT_EQ(ram32(game::ram_player2 + 2), c.moved == 2 ? 0x10002000u : 0x03030404u) << c.moved;
    }
}

TEST_F(ZoomPartsTest, ActionCallsItsSlotWithThePartAndKeepsEveryRegister) {
    // Selector 0x0B: slot 3, the routine at 0x034B74.
    uint32_t seen_a6 = 0, seen_a0 = 0;
    stand_in_clobbering(0x034B74, [&] {
        seen_a6 = m68k_regs.a[6];
        seen_a0 = m68k_regs.a[0];
        for (int r = 0; r < 8; ++r) m68k_regs.d[r] = 0xDEAD0000u + r;
        m68k_regs.a[1] = m68k_regs.a[2] = m68k_regs.a[3] = 0;
        k68::rts();
    });
    rom_words(kScript, {kZoomAction, 0x000B, 2, 0x0001});
    part(kPart);
    fill_registers();
    // fill_registers has overwritten these two, so they are set after it and before the snapshot.
    m68k_regs.a[6] = kPart;
    m68k_regs.a[0] = kScript + 2;  // as the interpreter calls the handler
    const Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::zoom_op_action));
    EXPECT_EQ(seen_a6, kPart);
    EXPECT_EQ(seen_a0, kScript + 4);
    // D0 and A0 are excepted because the handler changes them: the low word of D0 holds the
    // selector and A0 has moved past the operand.
    expect_kept(before, {d0, a0});
    EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, 0x000Bu);
    EXPECT_EQ(m68k_regs.a[0], kScript + 4);

    // Through the interpreter: the step goes on after it.
    ASSERT_TRUE(step());
    EXPECT_EQ(ram16(kPart + 20), 2);
}

}  // namespace
