// The attached-object pool: allocation with the stagger and the kept final
// kind, the list spawners and their cursor, and the update: freeing with the
// owner, following and drawing on alternate frames, and the kind chains.
#include <ostream>
#include <vector>

#include "game/library/attached_objects.routines.h"
#include "game/library/spark_records.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;

// Exercises a pool of 40 records of 32 bytes whose objects follow an owner, animate and turn into
// other kinds. SetUp builds the ROM templates and handler table, an owner and two empty draw
// lists; a test then allocates objects, adjusts record words, runs the update and reads back the
// records and drawn entries. Allocation takes the first free record, and the kind in the record's
// first word decides which handler the update runs. Cases that call fresh_machine start again with
// an empty pool, so their object is always record 0.
constexpr uint32_t kPool = 0x10CBBC;
constexpr uint32_t kTemplates = 0x070000;  // template of kind k at + 16 k
constexpr uint32_t kOwner = 0x10449C;
constexpr uint32_t kList = 0x071000;
// These two addresses serve here as labels in Draw::list, telling a main list entry from a staged
// one.
constexpr uint32_t kPutObject = 0x052772;
constexpr uint32_t kPutStaged = 0x052D24;
// The position in this array is the kind number, since SetUp stores a branch to handler k in slot
// k of the ROM table.
constexpr uint32_t kHandlers[] = {0x04C008, 0x04C054, 0x04C088, 0x04C0C6, 0x04C0FA, 0x04C11C,
                                  0x04C150, 0x04C184, 0x04C1C4, 0x04C1F8, 0x04C21A, 0x04C23A};

// Start of the main draw list. SetUp points the write pointer here, and drawn() reads from here up
// to wherever the pointer has moved.
constexpr uint32_t kMainList = 0x400200;

// Address of record n; valid for n from 0 to 39.
uint32_t rec(uint32_t n) { return kPool + 32 * n; }

// One drawn entry, reduced to what the tests compare.
struct Draw {
    uint32_t list, pos;
    uint16_t code;
    bool operator==(const Draw&) const = default;
};
// GoogleTest finds this by its name and argument type and uses it to print a failed comparison in
// hex instead of raw bytes.
void PrintTo(const Draw& d, std::ostream* os) {
    *os << std::hex << "{" << d.list << " " << d.pos << " " << d.code << "}";
}

class AttachedPool : public LibraryTest {
protected:
    // Register filler goes in first, so that a routine relying on a register the test did not set
    // has no convenient zero to read.
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        // Templates go beyond the twelve kinds with handlers because a final kind such as 0x14
        // also loads its timer from one. Code, timer and final-kind word all vary with k, so a
        // value in a record shows which template it came from: kind 2 has code 0xD024, timer 5 and
        // word 0x0702.
        for (uint32_t k = 0; k < 32; ++k) {
            uint32_t t = kTemplates + 16 * k;
            rom_long(game::rom_attached_templates + 4 * k, t);
            rom_long(t + 0, 0xFFF0FFE0);                          // offsets
            rom_long(t + 4, 0x0200CE24 + 0x100 * k);              // attribute 0x0200, code
            rom_word(t + 8, 0x0202);                              // size
            rom_word(t + 10, static_cast<uint16_t>(3 + k));       // timer
            rom_word(t + 12, static_cast<uint16_t>(0x0700 + k));  // final-kind selector
            rom_word(t + 14, 4);                                  // stagger step
        }
        // Kinds 0-11 reach the twelve handlers in order.
        for (uint32_t k = 0; k < 12; ++k) rom_bra(game::rom_attached_handlers + 4 * k, kHandlers[k]);
        set16(kOwner, 0x8000);
        set32(kOwner + 2, 0x20003000);
        // With parity 1 the update moves and draws; with 0 it does neither, though timers still
        // run.
        set16(game::ram_frame_parity, 1);
        set16(game::ram_pan_step, 0x0040);
        set32(game::ram_sprite_write_ptr, kMainList);
        set32(game::ram_staged_ptr_d4, game::staged_list_d4);
    }
    // The entries drawn since the set-up: list, position (the record's plus
    // the template offsets -0x10/-0x20) and code.
    std::vector<Draw> drawn() const {
        // Main entries are 16 bytes and staged ones 14, both with the position long at +0 and the
        // code word at +6. Main entries come first in the result, whatever order they were drawn
        // in.
        std::vector<Draw> out;
        for (uint32_t a = kMainList; a < ram32(game::ram_sprite_write_ptr); a += 16)
            out.push_back({kPutObject, ram32(a), ram16(a + 6)});
        for (uint32_t a = game::staged_list_d4; a < ram32(game::ram_staged_ptr_d4); a += 14)
            out.push_back({kPutStaged, ram32(a), ram16(a + 6)});
        return out;
    }
    // Passes kind, owner and offset in D0 to D2. The upper half of D0 is filler, since the kind is
    // a word. Returns whether the run succeeded, not whether a record was free; that is in the
    // carry flag.
    bool alloc(uint16_t kind, uint32_t owner, uint32_t offset) {
        m68k_regs.d[0] = 0xD0D00000 | kind;
        m68k_regs.d[1] = owner;
        m68k_regs.d[2] = offset;
        return run_routine(&game::alloc_attached_object);
    }
    bool update() { return run_routine(&game::update_attached_objects); }
};

TEST_F(AttachedPool, AllocationFillsFromTheTemplateAndStaggersSuccessiveObjects) {
    // Makes record 0 unavailable, so the four objects must go to records 1 to 4.
    set16(rec(0), 0x8003);  // taken
    for (int i = 0; i < 4; ++i) {
        m68k_regs.d[0] = 0xD0D00002;
        m68k_regs.d[1] = kOwner;
        m68k_regs.d[2] = 0x01000200;
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::alloc_attached_object));
        EXPECT_FALSE(m68k_regs.c);
        EXPECT_EQ(m68k_regs.d[0], 0x20000002u) << "D0.w kept, high word = owner axis A";
        EXPECT_EQ(m68k_regs.d[3], 0u);
        EXPECT_EQ(m68k_regs.d[4], 4u);
        // A0 stops at the final-kind word of the new record, and A2 just past the 16-byte
        // template.
        EXPECT_EQ(m68k_regs.a[0], rec(1 + i) + 28);
        EXPECT_EQ(m68k_regs.a[1], kOwner);
        EXPECT_EQ(m68k_regs.a[2], kTemplates + 16 * 2 + 16);
        expect_kept(before, {d0, d3, d4, a0, a1, a2});
    }
    for (uint32_t i = 0; i < 4; ++i) {
        uint32_t a = rec(1 + i);
        EXPECT_EQ(ram16(a), 0x8002);
        EXPECT_EQ(ram32(a + 2), 0x20003000u);
        EXPECT_EQ(ram32(a + 6), 0xFFF0FFE0u);
        EXPECT_EQ(ram16(a + 10), 0x0200);
        // The template code is 0xD024 and its stagger step 4, so objects created one after another
        // start at different animation frames: 0xD024, 0xD028, 0xD02C, 0xD030.
        EXPECT_EQ(ram16(a + 12), 0xD024 + 4 * i) << "codes c, c+4, c+8, c+12";
        EXPECT_EQ(ram16(a + 14), 0x0202);
        EXPECT_EQ(ram32(a + 16), kOwner);
        EXPECT_EQ(ram32(a + 20), 0x01000200u);
        EXPECT_EQ(ram16(a + 24), 0x3000);
        EXPECT_EQ(ram16(a + 26), 5);
        EXPECT_EQ(ram16(a + 28), 0x0702);
    }
    // The stagger state is shared by successive allocations and returns to 0 after four of them.
    EXPECT_EQ(ram16(game::ram_101250), 0) << "back where it started";

    // A record that still holds a final-kind selector keeps it.
    set16(rec(5) + 28, 0x0012);
    // Records 0 to 4 are in use by now, so this object lands in record 5. Its nonzero word at +28
    // stays, where a zero would have been replaced by 0x0702 from the template.
    ASSERT_TRUE(alloc(2, kOwner, 0));
    EXPECT_EQ(ram16(rec(5) + 28), 0x0012);
}

TEST_F(AttachedPool, FullPoolSetsCarryAndWritesNothing) {
    for (uint32_t n = 0; n < 40; ++n) set16(rec(n), 0x8001);
    // Started after the pool is filled, so the set-up is not mixed with the writes checked below.
    fixture::BusRecorder bus;
    ASSERT_TRUE(alloc(2, kOwner, 0));
    EXPECT_EQ(m68k_regs.d[4], 0x0000FFFFu);
    EXPECT_EQ(flags(), X | N | C);
    EXPECT_TRUE(writes_outside_stack(bus).empty());
}

// The task holds the list cursor at +54. An entry is spawned once the owner's hit points at +24
// have fallen to its key or lower: key 0x0200 waits at 0x0201 and fires at 0x0200.
TEST_F(AttachedPool, ListSpawnersMakeOneObjectPerKeyReached) {
    uint32_t task = fixture::TaskBuilder(m, 20).long_at(6, kOwner).long_at(54, kList);
    // One 8-byte entry of key word, kind word and offset long, followed by the end marker 0x8000.
    rom_words(kList, {0x0200, 0x0004, 0x0000, 0x0100, 0x8000});
    set16(kOwner + 24, 0x0201);  // hit points
    m68k_regs.a[5] = task;
    m68k_regs.a[6] = kOwner;
    ASSERT_TRUE(run_routine(&game::alloc_attached_from_list));
    EXPECT_EQ(ram16(rec(0)), 0) << "key below the hit points";
    EXPECT_EQ(ram32(task + 54), kList);

    set16(kOwner + 24, 0x0200);
    m68k_regs.a[6] = kOwner;
    ASSERT_TRUE(run_routine(&game::alloc_attached_from_list));
    EXPECT_EQ(ram16(rec(0)), 0x8004);
    EXPECT_EQ(ram32(rec(0) + 20), 0x00000100u);
    EXPECT_EQ(ram32(rec(0) + 16), kOwner);
    EXPECT_EQ(ram32(task + 54), kList + 8);

    // Runs twice to show that a cursor resting on the marker stays there and spawns nothing.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(run_routine(&game::alloc_attached_from_list));
        EXPECT_EQ(ram32(task + 54), kList + 8) << "the end marker is never passed";
        EXPECT_EQ(ram16(rec(1)), 0);
    }

    // Long keys against D0 (unsigned); a full pool loses the entry.
    rom_words(kList + 0x20, {0x0001, 0x0000, 0x0003, 0x0000, 0x0040, 0x8000, 0x0000});
    // Entries in this form take 10 bytes, as the key is a long: key 0x00010000, kind 3, offset
    // 0x40. The cursor therefore goes from +0x20 to +0x2A.
    set32(task + 54, kList + 0x20);
    m68k_regs.d[0] = 0x00010001;
    ASSERT_TRUE(run_routine(&game::alloc_attached_from_list_l));
    EXPECT_EQ(ram32(task + 54), kList + 0x20) << "key below D0";
    m68k_regs.d[0] = 0x00010000;
    // Record 0 still holds the object spawned above, so filling 1 to 39 leaves no room.
    for (uint32_t n = 1; n < 40; ++n) set16(rec(n), 0x8001);
    ASSERT_TRUE(run_routine(&game::alloc_attached_from_list_l));
    EXPECT_TRUE(m68k_regs.c);
    EXPECT_EQ(ram32(task + 54), kList + 0x2A) << "cursor moved past the lost entry";
    ASSERT_TRUE(run_routine(&game::alloc_attached_from_list_l));
    EXPECT_EQ(ram32(task + 54), kList + 0x2A);
}

// An object is freed when its owner's word loses bit 15 or gains bit 7, or when bit 7 of the stage
// flags is set. The 0x7F case shows that the other seven stage flags do not matter.
TEST_F(AttachedPool, ObjectsGoWithTheirOwner) {
    struct Case {
        uint16_t owner_word;
        uint8_t stage_flags;
        bool kept;
    } cases[] = {{0x8000, 0x00, true},
                 {0x0000, 0x00, false},
                 {0x8080, 0x00, false},
                 {0x8000, 0x80, false},
                 {0x8000, 0x7F, true}};
    for (const Case& c : cases) {
        fresh_machine();
        ASSERT_TRUE(alloc(4, kOwner, 0));  // untimed, main list
        set16(kOwner, c.owner_word);
        set8(game::ram_stage_obj_flags, c.stage_flags);
        ASSERT_TRUE(update());
        EXPECT_EQ(ram16(rec(0)) != 0, c.kept) << std::hex << c.owner_word << " " << int(c.stage_flags);
        // Freeing must clear the final-kind word too, because allocation keeps a nonzero one and
        // the next object in this record would inherit it.
        EXPECT_EQ(ram16(rec(0) + 28), c.kept ? 0x0704 : 0);
        EXPECT_EQ(drawn().size(), c.kept ? 1u : 0u);
    }
}

TEST_F(AttachedPool, FollowsTheOwnerAndDrawsOnlyOnParityFrames) {
    // Untimed kind 4 (step 9, wrap 0xD090 -> 0xD000, main list); the offset
    // is a 32-bit add, so axis B carries into axis A.
    ASSERT_TRUE(alloc(4, kOwner, 0x0100FF00));
    ASSERT_TRUE(alloc(9, kOwner, 0));  // untimed, staged list
    // One step below the wrap: 0xD087 + 9 is 0xD090, which goes back to 0xD000 before drawing.
    set16(rec(0) + 12, 0xD087);
    set32(kOwner + 2, 0x25003500);
    ASSERT_TRUE(update());
    // Low words first: 0x3500 + 0xFF00 is 0x13400, so axis B becomes 0x3400 and the carry makes
    // axis A 0x2500 + 0x0100 + 1 = 0x2601.
    EXPECT_EQ(ram32(rec(0) + 2), 0x26013400u);
    EXPECT_EQ(ram32(rec(1) + 2), 0x25003500u);
    // Unlike the owner offset, the template offsets are added as separate words: 0x2601 - 0x10 is
    // 0x25F1 and 0x3400 - 0x20 is 0x33E0, with no carry between them. The second object's code
    // includes 4 from the stagger and 9 from its own step.
    EXPECT_EQ(drawn(), (std::vector<Draw>{{kPutObject, 0x25F133E0, 0xD000},
                                          {kPutStaged, 0x24F034E0, static_cast<uint16_t>(0xD724 + 4 + 9)}}));
    EXPECT_EQ(ram16(rec(0) + 24), 0x3000 - 0x40) << "creation axis B follows the pan";

    // Rewinds both lists, so that drawn() reports the second update alone.
    set32(game::ram_sprite_write_ptr, kMainList);
    set32(game::ram_staged_ptr_d4, game::staged_list_d4);
    set16(game::ram_frame_parity, 0);
    set32(kOwner + 2, 0x10001000);
    ASSERT_TRUE(update());
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(ram32(rec(0) + 2), 0x26013400u) << "not moved either";
    EXPECT_EQ(ram16(rec(0) + 12), 0xD000);
}

// A timed kind normally becomes the next number. Kinds 2 and 7 can branch to the final kind in
// word +28: 0x12 is taken by kind 2 but not by 7, and 0x13 by 7 but not by 2. With attribute bit 3
// set, kind 1 jumps straight to 7, and 7 takes 0x14.
TEST_F(AttachedPool, TimedKindsTurnIntoTheirNextKind) {
    struct Case {
        uint16_t kind;
        uint16_t final_kind;  // word +28
        uint16_t attr_bit3;
        uint16_t next;
    } cases[] = {
        {0, 0x0700, 0, 1}, {1, 0x0700, 0, 2}, {2, 0x0012, 0, 0x12}, {2, 0x0013, 0, 3},
        {3, 0x0700, 0, 4}, {5, 0x0700, 0, 6}, {6, 0x0700, 0, 7},    {7, 0x0013, 0, 0x13},
        {7, 0x0012, 0, 8}, {8, 0x0700, 0, 9}, {1, 0x0700, 8, 7},    {7, 0x0014, 8, 0x14},
    };
    for (const Case& c : cases) {
        fresh_machine();
        ASSERT_TRUE(alloc(c.kind, kOwner, 0x00000010));
        // A timer of 1 runs out in the very next update, so one call is enough to see the change.
        set16(rec(0) + 26, 1);
        set16(rec(0) + 28, c.final_kind);
        set16(rec(0) + 10, static_cast<uint16_t>(0x0200 | c.attr_bit3));
        ASSERT_TRUE(update());
        EXPECT_EQ(ram16(rec(0)), 0x8000 | c.next) << c.kind << " -> " << c.next;
        // The new kind brings its own timer, but its template must not overwrite the attribute, or
        // bit 3 would be lost halfway along the chain.
        EXPECT_EQ(ram16(rec(0) + 10), 0x0200 | c.attr_bit3) << c.kind;
        EXPECT_EQ(ram16(rec(0) + 26), 3 + c.next) << c.kind << ": the new kind's timer";
        EXPECT_EQ(ram16(rec(0) + 28), c.final_kind) << c.kind << ": kept";
        EXPECT_EQ(ram32(rec(0) + 20), 0x10u) << c.kind;
        EXPECT_TRUE(drawn().empty()) << c.kind << ": nothing drawn on the change";
    }
}

TEST_F(AttachedPool, TimersRunOnFramesWithoutDrawing) {
    ASSERT_TRUE(alloc(0, kOwner, 0));  // timer 3, code step 4, wrap 0xCE64
    set16(game::ram_frame_parity, 0);
    ASSERT_TRUE(update());
    ASSERT_TRUE(update());
    // Two updates take the timer from 3 to 1 while the code stays put, so animation waits for
    // drawing frames but the timer does not. The third update then changes the kind.
    EXPECT_EQ(ram16(rec(0) + 26), 1);
    EXPECT_EQ(ram16(rec(0) + 12), 0xCE24);
    EXPECT_TRUE(drawn().empty());
    set16(game::ram_frame_parity, 1);
    ASSERT_TRUE(update());
    EXPECT_EQ(ram16(rec(0)), 0x8001);
}

// Kind 0 steps by 4, so 0xCE60 reaches the limit 0xCE64 and restarts at 0xCE24. Kinds 5 to 8
// repeat the code ranges of 0 to 3 on the staged list. The last row is a plain step of 8 without a
// wrap.
TEST_F(AttachedPool, CodeWrapsToTheFirstFrameOfTheKind) {
    struct Case {
        uint16_t kind, before, after;
        uint32_t list;
    } cases[] = {{0, 0xCE60, 0xCE24, kPutObject},  {1, 0xCEA0, 0xCE64, kPutObject}, {2, 0xCEFE, 0xCEA4, kPutObject},
                 {3, 0xCF7C, 0xCF04, kPutObject},  {5, 0xCE60, 0xCE24, kPutStaged}, {6, 0xCEA0, 0xCE64, kPutStaged},
                 {7, 0xCEFE, 0xCEA4, kPutStaged},  {8, 0xCF7C, 0xCF04, kPutStaged}, {10, 0xCF7C, 0xCF04, kPutObject},
                 {11, 0xCF7C, 0xCF04, kPutStaged}, {10, 0xCF70, 0xCF78, kPutObject}};
    for (const Case& c : cases) {
        fresh_machine();
        ASSERT_TRUE(alloc(c.kind, kOwner, 0));
        set16(rec(0) + 12, c.before);
        ASSERT_TRUE(update());
        std::vector<Draw> d = drawn();
        // Must be an ASSERT, since the lines below index the vector and an empty one has no
        // element 0.
        ASSERT_EQ(d.size(), 1u) << c.kind;
        EXPECT_EQ(d[0].code, c.after) << c.kind;
        EXPECT_EQ(d[0].list, c.list) << c.kind;
    }
}

}  // namespace
