// The enemy bullet table: firing from templates (256- and 64-step forms,
// owners, refusals, the searched part of the table and the full-table
// carry), and the per-frame walk: the plain path, leaving the screen, the
// struck, init, steered and cancelled paths, and full tables over many
// frames.
#include "game/library/bullets.routines.h"

#include "game/library/bullet_kinds.routines.h"
#include "game/library/bullet_records.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;
using fixture::BulletBuilder;
using fixture::computed_call_of;

constexpr uint32_t kTemplate7 = 0x060070;
constexpr uint32_t kOwner = 0x104000;
constexpr uint32_t kStep = 0x0E0000;  // a stand-in per-frame routine
constexpr uint32_t kInit = 0x04E100;  // a stand-in init routine, within a branch's reach
constexpr uint32_t kSprites = 0x400000;
constexpr uint32_t kItemAlloc = 0x04A59A;  // the item allocator the cancel animation ends in

uint32_t rec(uint32_t n) { return game::bullet::record(n); }

class BulletTable : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        // Level 0 shortens the search for a free record by 80; with a non-zero level the whole
        // table is searched.
        set16(game::ram_pool_level, 1);
        // Template 7: state 0x8101 (kind 1), offsets, look, size, speed 0x10.
        rom_long(game::rom_bullet_templates + 4 * 7, kTemplate7);
        // The words are the state, the two draw offsets, the attribute, the sprite code, the size
        // and the speed, in the order they are copied into the record.
        rom_words(kTemplate7, {0x8501, 0xFFF8, 0xFFF4, 0x1234, 0x5678, 0x0101, 0x0010});
        set32(game::ram_sprite_write_ptr, kSprites);
    }

    // A stand-in per-frame routine that counts its calls and goes on with
    // the next record like the game's own ones.
    void counting_step(uint32_t address, int& calls) {
        stand_in(address, [&calls] {
            ++calls;
            next_record();
        });
    }
    static void next_record() {
        k68::A[6] += 64;
        if (k68::dbra(k68::D[7])) game::bullet_update_loop();
        else k68::rts();
    }
    // A live plain bullet at (a, b) with velocity (va, vb).
    BulletBuilder plain(uint32_t n, uint16_t a, uint16_t b, uint16_t va = 0, uint16_t vb = 0) {
        BulletBuilder r(m, n);
        r.state(0x8000).pos(a, b).velocity(va, vb).per_frame(kStep);
        return r;
    }
    bool update() { return run_routine(&game::update_bullet_table); }
};

// ---- Firing ------------------------------------------------------------

TEST_F(BulletTable, FireFillsTheFirstFreeRecordFromTheTemplate) {
    // fire_bullet sets bit 9, which selects 256 direction steps, and clears word 46. The plain
    // form copies the template's state unchanged and leaves that word as it was.
    struct Case {
        GameRoutine fire;
        const char* name;
        uint16_t state;
        uint16_t word46;
    };
    const Case cases[] = {
        {&game::fire_bullet, "fire_bullet", 0x8701, 0x0000},
        {&game::fire_bullet_plain, "fire_bullet_plain", 0x8501, 0xABCD},
    };
    for (const Case& c : cases) {
        fresh_machine();
        set16(game::ram_bullet_speed_add, 0x00F1);
        BulletBuilder(m, 0).state(0x8000);
        BulletBuilder(m, 1).state(0x0001);  // any non-zero word is taken
        // Old contents in the free record show which fields firing leaves alone.
        BulletBuilder(m, 2).word_at(16, 0x5555).long_at(18, 0x66666666).word_at(46, 0xABCD);
        // D0 carries two values: the low word's bits 0-5 pick the template, so 0x47 means 7, and
        // the upper word is added to the template's speed.
        m68k_regs.d[0] = 0xFFFE0047;  // template 7 (bits 0-5), speed - 2
        m68k_regs.d[1] = 0x000000C3;
        m68k_regs.d[2] = 0x20001800;
        m68k_regs.d[3] = 0;
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(c.fire)) << c.name;
        uint32_t r = rec(2);
        EXPECT_EQ(ram16(r), c.state) << c.name;
        EXPECT_EQ(ram32(r + 2), 0x20001800u) << c.name;
        EXPECT_EQ(ram32(r + 6), 0xFFF8FFF4u) << c.name;
        EXPECT_EQ(ram32(r + 10), 0x12345678u) << c.name;
        EXPECT_EQ(ram16(r + 14), 0x0101) << c.name;
        EXPECT_EQ(ram16(r + 16), 0x5555) << c.name << ": +16..+25 untouched";
        EXPECT_EQ(ram32(r + 18), 0x66666666u) << c.name;
        EXPECT_EQ(ram8(r + 26), 0xFF) << c.name << ": 0x10 - 2 + 0xF1 wraps in the byte";
        EXPECT_EQ(ram8(r + 27), 0xC3) << c.name;
        EXPECT_EQ(ram32(r + 32), 0u) << c.name << ": no owner";
        EXPECT_EQ(ram16(r + 46), c.word46) << c.name;
        // Passing no exceptions means that the caller gets back its registers unchanged, including
        // the position in D2.
        expect_kept(before);
        EXPECT_EQ(flags() & (N | Z | V | C), 0) << c.name << ": D0.w 0x0047 tested";
        EXPECT_EQ(m68k_regs.a[7], fixture::kDefaultStack);
    }
}

TEST_F(BulletTable, FireWithAnOwnerAddsEachOffsetWordSeparately) {
    for (GameRoutine fire : {&game::fire_bullet, &game::fire_bullet_plain}) {
        fresh_machine();
        fixture::PartBuilder(m, kOwner).in_use().pos(0x2000, 0x1000);
        m68k_regs.d[0] = 7;
        m68k_regs.d[2] = 0x11112222;  // replaced by the owner's position
        m68k_regs.d[3] = kOwner;
        m68k_regs.d[4] = 0x0100FF00;  // +0x100 on A, -0x100 on B: no carry into A
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(fire));
        // The two halves are added as separate words: 0x2000 + 0x0100 = 0x2100 and 0x1000 + 0xFF00
        // = 0x0F00 with the carry dropped. A single long addition would carry into A and give
        // 0x2101.
        EXPECT_EQ(ram32(rec(0) + 2), 0x21000F00u);
        EXPECT_EQ(ram32(rec(0) + 32), kOwner);
        EXPECT_EQ(ram32(rec(0) + 36), 0x0100FF00u);
        expect_kept(before);
    }
}

TEST_F(BulletTable, FireIsRefusedWhileAnyHoldWordIsSet) {
    // Each word is set alone, so a test that missed one of the three would let the bullet through.
    for (uint32_t hold : {game::ram_no_fire_timer, game::ram_freeze, game::ram_spawn_hold}) {
        fresh_machine();
        set16(hold, 1);
        m68k_regs.d[0] = 7;
        Regs before = snapshot();
        // Recording starts after the setup, so it holds only the routine's own accesses. Stack
        // writes are left out because saving registers is allowed.
        fixture::BusRecorder bus;
        ASSERT_TRUE(run_routine(&game::fire_bullet)) << std::hex << hold;
        EXPECT_TRUE(writes_outside_stack(bus).empty()) << std::hex << hold;
        EXPECT_EQ(ram16(rec(0)), 0) << std::hex << hold;
        expect_kept(before);
        // The hold words are added together and tested once, so a refusal shows as a non-zero
        // result.
        EXPECT_EQ(flags() & Z, 0) << "the last addition's flags";
    }
}

TEST_F(BulletTable, SearchCoversFiveRecordGroupsByTableSizeAndPoolLevel) {
    struct Case {
        uint16_t big, level;
        uint32_t searched;
    };
    // The table size gives 200 or 300 records, and level 0 takes 80 off either: 120 or 220.
    const Case cases[] = {{0, 1, 200}, {1, 1, 300}, {0, 0, 120}, {1, 0, 220}};
    for (const Case& c : cases) {
        for (GameRoutine fire : {&game::fire_bullet, &game::fire_bullet_plain}) {
            fresh_machine();
            set16(game::ram_big_table_flag, c.big);
            set16(game::ram_pool_level, c.level);
            // Only the searched part is filled. The records behind it stay free, so a search that
            // ran too far would find one and write to it.
            for (uint32_t n = 0; n < c.searched; ++n) set16(rec(n), 0x8000);
            m68k_regs.d[0] = 7;
            // Carry is cleared first so that a set carry afterwards must come from the routine.
            set_ccr(0);
            Regs before = snapshot();
            fixture::BusRecorder bus;
            ASSERT_TRUE(run_routine(fire)) << c.searched;
            EXPECT_TRUE(writes_outside_stack(bus).empty()) << c.searched << ": records past the search stay free";
            EXPECT_EQ(flags() & C, C) << c.searched;
            expect_kept(before);

            // The last searched record is found once it is free.
            set16(rec(c.searched - 1), 0);
            ASSERT_TRUE(run_routine(fire));
            EXPECT_EQ(ram16(rec(c.searched - 1)) & 0x8000, 0x8000) << c.searched;
            EXPECT_EQ(flags() & C, 0);
        }
    }
}

// A full table is reported by setting carry, and an interrupt may be taken right there. The
// handler must see the address of the following instruction as its return address, and the carry
// must survive the interrupt for the caller to see it.
TEST_F(BulletTable, FullTableCarryIsAnInterruptSafePoint) {
    constexpr uint32_t kHandler = 0x0E2000;
    struct Case {
        GameRoutine fire;
        uint32_t next;
    };
    for (const Case& c : {Case{&game::fire_bullet, 0x04C404}, Case{&game::fire_bullet_plain, 0x04C332}}) {
        fresh_machine();
        for (uint32_t n = 0; n < 200; ++n) set16(rec(n), 0x8000);
        // Vector 25 is the 68000's level 1 autovector.
        rom_vector(25, kHandler);
        uint32_t stacked_pc = 0;
        stand_in(kHandler, [&] {
            // The exception frame has the status register in its first word, so the return address
            // starts two bytes above A7.
            stacked_pc = m68k_read32(k68::A[7] + 2);
            (void)k68::rte(kHandler);
        });
        // Supervisor mode with an interrupt mask of 0, which lets the pending level 1 through.
        set_sr(0x2000);
        m->pending_irq_level = 1;
        m68k_regs.d[0] = 7;
        ASSERT_TRUE(run_routine(c.fire));
        EXPECT_EQ(stacked_pc, c.next);
        EXPECT_EQ(m68k_regs.interrupts_taken, 1u);
        EXPECT_EQ(flags() & C, C);
    }
}

// ---- The per-frame walk -------------------------------------------------

TEST_F(BulletTable, PlainBulletMovesByItsVelocityLessThePanDrawsAndRunsItsRoutine) {
    set16(game::ram_pan_step, 0x0010);
    plain(0, 0x2000, 0x1000, 0x0040, 0xFFE0).offset(0xFE00, 0x0100).attr(0x1D0C).frame(0x4321).sprite_size(0x0202);
    // The eighth word of a sprite entry is not written by the drawing code; the marker proves that
    // it stays.
    set16(kSprites + 14, 0x7777);
    Regs seen{};
    int calls = 0;
    stand_in(kStep, [&] {
        ++calls;
        seen = snapshot();
        next_record();
    });
    ASSERT_TRUE(update());
    EXPECT_EQ(calls, 1);
    // A is 0x2000 + 0x40 = 0x2040 and B is 0x1000 - 0x20 - 0x10 = 0x0FD0. The pan is taken from B
    // only.
    EXPECT_EQ(ram32(rec(0) + 2), 0x2040 << 16 | 0x0FD0u) << "B += -0x20 - 0x10";
    // The sprite position is the moved position plus the draw offset: 0x2040 - 0x200 = 0x1E40 and
    // 0x0FD0 + 0x100 = 0x10D0.
    EXPECT_EQ(ram_words(kSprites, 8),
              (std::vector<uint16_t>{0x1E40, 0x10D0, 0x1D0C, 0x4321, 0x0100, 0x0100, 0x0202, 0x7777}));
    EXPECT_EQ(ram32(game::ram_sprite_write_ptr), kSprites + 16);
    EXPECT_EQ(seen[a6], rec(0));
    EXPECT_EQ(seen[a1], rec(0) + 14);
    EXPECT_EQ(seen[a4], kSprites + 16);
    EXPECT_EQ(seen[d5], 0x01000100u);
    EXPECT_EQ(seen[d6] & 0xFFFF, 0x0010u);
    // The counter holds the number of records still to come, so it is 199 at the first of 200.
    EXPECT_EQ(seen[d7] & 0xFFFF, 199u);
    EXPECT_EQ(seen[a7], fixture::kDefaultStack - 8) << "reached by a jump: no return address";
}

// A bullet stays while A is within 0 to 0x4FFF and B within 0 to 0x3BFF, tested after the move.
// The cases sit on both sides of the upper limits, and 0x0010 - 0x20 gives a negative word for the
// lower ones.
TEST_F(BulletTable, BulletsOffTheScreenAreRemovedAndNotDrawn) {
    struct Case {
        uint16_t a, b, va, vb;
        bool removed;
    };
    const Case cases[] = {
        {0x2000, 0x3BC0, 0, 0x0080, true},   // B 0x3C40
        {0x2000, 0x3BBF, 0, 0x0040, false},  // B 0x3BFF
        {0x4FC0, 0x1000, 0x003F, 0, false},  // A 0x4FFF
        {0x4FC0, 0x1000, 0x0040, 0, true},   // A 0x5000
        {0x0010, 0x1000, 0xFFE0, 0, true},   // A negative
        {0x2000, 0x0010, 0, 0xFFE0, true},   // B negative
    };
    for (const Case& c : cases) {
        fresh_machine();
        plain(0, c.a, c.b, c.va, c.vb).frame(0x4444).long_at(32, 0xCAFEF00D);
        int calls = 0;
        counting_step(kStep, calls);
        ASSERT_TRUE(update());
        SCOPED_TRACE(testing::Message() << std::hex << c.a << "," << c.b);
        if (c.removed) {
            EXPECT_EQ(ram16(rec(0)), 0);
            // Removal writes two words only: the state becomes 0, which frees the record, and A
            // becomes 0xFFFF.
            EXPECT_EQ(ram16(rec(0) + 2), 0xFFFF);
            EXPECT_EQ(ram16(rec(0) + 12), 0x4444) << "the other fields stay";
            EXPECT_EQ(ram32(rec(0) + 32), 0xCAFEF00Du);
            EXPECT_EQ(calls, 0);
            EXPECT_EQ(ram32(game::ram_sprite_write_ptr), kSprites);
        } else {
            EXPECT_EQ(ram16(rec(0)), 0x8000);
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(ram32(game::ram_sprite_write_ptr), kSprites + 16);
        }
    }
}

TEST_F(BulletTable, StruckBulletIsRemovedBeforeAnyOtherTest) {
    // Bit 12 means struck. The other states add the cancelled, pending, steered and credited bits,
    // and the struck bit has to win over each of them.
    for (uint16_t state : {0x9000, 0xD000, 0x9100, 0x9080, 0xF800}) {
        fresh_machine();
        set16(game::ram_pan_step, 0x40);
        BulletBuilder(m, 0).state(state).pos(0x2000, 0x1000).velocity(0x100, 0x100).per_frame(kStep);
        fixture::CallRecorder calls;
        ASSERT_TRUE(update());
        EXPECT_EQ(ram16(rec(0)), 0) << std::hex << state;
        EXPECT_EQ(ram32(rec(0) + 2), 0xFFFF1000u) << std::hex << state << ": no pan, no move";
        // The only call is the one that starts the walk, so no velocity, init or mover routine ran
        // for the struck bullet.
        EXPECT_EQ(calls.calls(), (std::vector<fixture::Call>{fixture::call_of(0x04C7B6, 0x04C7AE)}))
            << std::hex << state;
        EXPECT_EQ(ram32(game::ram_sprite_write_ptr), kSprites);
    }
}

// A record with bit 8 set takes the init path: pan, compute the velocity from its speed and
// direction bytes, store it, then call the init of its kind. Movement and drawing by the walk
// start on the next frame.
TEST_F(BulletTable, NewBulletGetsItsVelocityAndItsKindsInitAndIsNotDrawn) {
    set16(game::ram_pan_step, 0x20);
    // Each counter starts at its last value, so this one init makes both wrap.
    set16(game::ram_bullet_counters, 8);
    set16(game::ram_bullet_counter_b, 12);
    BulletBuilder(m, 3).state(0x8105).pos(0x2000, 0x1000).speed(0x9A).direction(0xF3);
    rom_bra(game::rom_bullet_init_branches + 4 * 5, kInit);
    uint32_t speed_in = 0, dir_in = 0;
    stand_in(0x04D740, [&] {
        speed_in = k68::D[0];
        dir_in = k68::D[1];
        // The upper halves are noise: only the low words of D2 and D3 may reach the record.
        m68k_regs.d[2] = 0xAAAA1234;
        m68k_regs.d[3] = 0xBBBB5678;
        k68::rts();
    });
    uint32_t init_d0 = 0;
    stand_in(kInit, [&] {
        init_d0 = k68::D[0] & 0xFFFF;
        // An init has to do this itself; otherwise the walk would initialise the bullet again on
        // the next frame.
        set16(rec(3), 0x8005);  // the init clears the pending bit
        k68::rts();
    });
    fixture::CallRecorder calls;
    ASSERT_TRUE(update());
    EXPECT_EQ(speed_in, 0x9Au);
    EXPECT_EQ(dir_in, 0xF3u);
    EXPECT_EQ(ram16(rec(3) + 42), 0x1234);
    EXPECT_EQ(ram16(rec(3) + 44), 0x5678);
    EXPECT_EQ(init_d0, 5u * 4);
    EXPECT_EQ(ram16(rec(3) + 4), 0x0FE0) << "panned, not moved";
    EXPECT_EQ(ram16(game::ram_bullet_counters), 0) << "8 + 4 wraps to 0";
    EXPECT_EQ(ram16(game::ram_bullet_counter_b), 0) << "12 + 4 wraps to 0";
    EXPECT_EQ(ram32(game::ram_sprite_write_ptr), kSprites);
    ASSERT_EQ(calls.calls().size(), 3u);
    EXPECT_EQ(calls.calls()[1], fixture::call_of(0x04D740, 0x04C876));
    // The init is reached by a computed call into the branch table, at 4 bytes a kind, so kind 5
    // is at offset 20.
    EXPECT_EQ(calls.calls()[2], computed_call_of(game::rom_bullet_init_branches + 20, 0x04C88C));

    // The next initialisations step the counters on: 0 -> 4, 0 -> 4.
    set16(rec(3), 0x8105);
    ASSERT_TRUE(update());
    EXPECT_EQ(ram16(game::ram_bullet_counters), 4);
    EXPECT_EQ(ram16(game::ram_bullet_counter_b), 4);
}

// Bit 7 marks a steered bullet. It is moved by a called mover instead of its stored velocity, its
// bounds are tested before that move, and its per-frame routine is called rather than jumped to.
TEST_F(BulletTable, SteeredBulletsMoveBySpeedAndDirectionAndCallTheirRoutine) {
    constexpr uint32_t kSteeredStep = 0x0E3000;
    set16(game::ram_pan_step, 0x10);
    // Steered, kind 0x25: its init goes through entry 5 (bits 0-4).
    BulletBuilder(m, 0).state(0x81A5).pos(0x2000, 0x1000);
    // The large stored velocity is a decoy that would throw the bullet off the screen if it were
    // used.
    BulletBuilder(m, 1).state(0x80A5).pos(0x2000, 0x1000).velocity(0x7FFF, 0x7FFF).per_frame(kSteeredStep);
    BulletBuilder(m, 2).state(0x8080).pos(0x2000, 0x3C10).per_frame(kSteeredStep);  // B 0x3C00 after the pan
    BulletBuilder(m, 3).state(0x8080).pos(0x5000, 0x1000).per_frame(kSteeredStep);
    rom_bra(game::rom_bullet_init_branches + 4 * 5, kInit);
    int inits = 0, steps = 0;
    stand_in(kInit, [&] {
        ++inits;
        EXPECT_EQ(k68::D[0] & 0xFFFF, 20u);
        set16(rec(0), 0x80A5);
        k68::rts();
    });
    stand_in(kSteeredStep, [&] {
        ++steps;
        EXPECT_EQ(k68::A[6], rec(1));
        // A plain return is right here, because the steered path itself goes on to the next
        // record.
        k68::rts();
    });
    stand_in(0x0514A6, [] {  // move_object: one step along axis A
        m68k_write16(k68::A[6] + 2, m68k_read16(k68::A[6] + 2) + 0x40);
        k68::rts();
    });
    fixture::CallRecorder calls;
    ASSERT_TRUE(update());
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(ram32(rec(1) + 2), 0x20400FF0u) << "moved by the mover, not by the stored velocity";
    EXPECT_EQ(ram16(rec(2)), 0) << "B 0x3C00 is off the screen";
    EXPECT_EQ(ram16(rec(3)), 0) << "A 0x5000 is off the screen";
    EXPECT_EQ(ram32(game::ram_sprite_write_ptr), kSprites + 16) << "only the moved bullet is drawn";
    EXPECT_EQ(ram32(kSprites), 0x20400FF0u);
    // After the walk's own call come one for record 0's init and three for record 1. Records 2 and
    // 3 add none, since they are removed before the mover, and the new steered bullet gets no
    // velocity call.
    EXPECT_EQ(calls.returns(), (std::vector<uint32_t>{0x04C7AE, 0x04C90E, 0x04C8E4, 0x04C8E8, 0x04C8F4}));
}

TEST_F(BulletTable, SteeredBulletWithANextRecordRoutineGoesOnPastTheTableEnd) {
    // Kept as the game does it: a steered bullet's routine is called, so
    // one that goes on with the next record walks the rest of the table
    // nested; its final return lands back in the steered path, which steps
    // on once more with the counter already spent and walks on past the
    // table (record 200 is skipped, record 250 is visited).
    BulletBuilder(m, 198).state(0x8080).pos(0x2000, 0x1000).per_frame(kStep);
    // Reached inside the call made for record 198, with D7 at 0. The nested step takes D7 to
    // 0xFFFF and returns to the steered path with A6 on record 200; that path steps to 201 and D7
    // to 0xFFFE, so the loop goes on.
    plain(199, 0x2000, 0x1000, 0x40, 0);
    BulletBuilder(m, 200).state(0x9000).pos(0x2000, 0x1000);
    BulletBuilder(m, 250).state(0x9000).pos(0x2000, 0x1000);
    stand_in(0x0514A6, [] { k68::rts(); });
    int calls = 0;
    counting_step(kStep, calls);
    int32_t depth = m68k_call_stack.shadow_depth;
    ASSERT_TRUE(update());
    // One call each for records 198 and 199.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ram16(rec(199) + 2), 0x2040) << "the record after it is moved once";
    EXPECT_EQ(ram16(rec(200)), 0x9000);
    EXPECT_EQ(ram16(rec(250)), 0);
    EXPECT_EQ(m68k_call_stack.shadow_depth, depth);
    EXPECT_EQ(m68k_regs.d[7] & 0xFFFF, 0xFFFFu);
}

// On its first frame a cancelled bullet is moved and drawn as before, then gets its new look and
// velocity. It flies off along A only if it is credited, hit bits 1 and 2 are both set and the
// stage flag is clear. Otherwise its velocity is halved, rounding down: 0xFF83 is -125 and becomes
// -63, or 0xFFC1.
TEST_F(BulletTable, CancelAnimationFirstFrame) {
    struct Case {
        uint8_t byte0, hits, cls;
        bool stage_flag;
        uint32_t velocity;
    };
    const Case cases[] = {
        {0xC8, 0x16, 15, false, 0xFF280000},  // credited, bits 1-2: flies off at -0xD8
        {0xC8, 0x06, 3, false, 0xFFC80000},   // class 3: -0x38
        {0xC8, 0x12, 3, false, 0xFFC1FFE0},   // only bit 1: halved
        {0xC8, 0x16, 3, true, 0xFFC1FFE0},    // the stage keeps credited bullets: halved
        {0xC0, 0x16, 3, false, 0xFFC1FFE0},   // not credited: halved
    };
    for (const Case& c : cases) {
        fresh_machine();
        // The clear case sets the other seven bits, which shows that only bit 6 is tested.
        set8(game::ram_stage_obj_flags, c.stage_flag ? 0x40 : 0xBF);
        BulletBuilder(m, 0)
            .state(static_cast<uint16_t>(c.byte0 << 8 | 0x05))
            .pos(0x4FF0, 0x1000)
            .velocity(0xFF83, 0xFFC0)
            .attr(0x0F0C)
            .frame(0x1111)
            .byte_at(30, c.cls)
            .byte_at(31, c.hits);
        ASSERT_TRUE(update());
        SCOPED_TRACE(testing::Message() << std::hex << int(c.byte0) << " hits " << int(c.hits));
        // Bit 5 records that the animation has begun, so later frames step it instead of setting
        // it up again.
        EXPECT_EQ(ram8(rec(0)), c.byte0 | 0x20);
        EXPECT_EQ(ram32(rec(0) + 2), 0x4F73 << 16 | 0x0FC0u) << "moved by the old velocity, no bounds test";
        EXPECT_EQ(ram16(rec(0) + 10), 0x1D0C);
        EXPECT_EQ(ram32(rec(0) + 6), 0xFE00FE00u);
        EXPECT_EQ(ram32(rec(0) + 12), 0x44500101u);
        EXPECT_EQ(ram32(rec(0) + 42), c.velocity);
        // The new draw offsets are not in the sprite position yet, which fixes the order: draw
        // first, then change the record.
        EXPECT_EQ(ram32(kSprites), 0x4F730FC0u) << "drawn before the look changes";
        EXPECT_EQ(ram16(kSprites + 6), 0x1111);
    }
}

// The codes run up to 0x4457. An even frame moves to the next code, and an even frame that finds
// the last one ends the animation. Bit 3 of the state's high byte decides whether the item
// allocator is called before the removal.
TEST_F(BulletTable, CancelAnimationStepsOnEvenFramesAndEndsWithAnItemWhenCredited) {
    for (uint8_t byte0 : {0xE0, 0xE8}) {
        fresh_machine();
        BulletBuilder(m, 0)
            .state(static_cast<uint16_t>(byte0 << 8))
            .pos(0x2000, 0x1000)
            .frame(0x4456)
            .byte_at(31, 0x12);
        int allocs = 0;
        stand_in(kItemAlloc, [&] {
            // The hit byte of the record is passed on in D1, so the item can be tied to the same
            // hits as the cancel.
            ++allocs;
            EXPECT_EQ(k68::D[0], 0u);
            EXPECT_EQ(k68::D[1] & 0xFF, 0x12u);
            EXPECT_EQ(k68::A[6], rec(0));
            EXPECT_EQ(ram16(rec(0) + 2), 0x2000) << "the item is made before the removal";
            m68k_regs.c = 1;  // no free item: the bullet goes all the same
            k68::rts();
        });
        fixture::CallRecorder calls;
        set16(game::ram_frame_parity, 1);
        ASSERT_TRUE(update());
        EXPECT_EQ(ram16(rec(0) + 12), 0x4456) << "odd frame: no step";
        set16(game::ram_frame_parity, 0);
        ASSERT_TRUE(update());
        EXPECT_EQ(ram16(rec(0) + 12), 0x4457);
        EXPECT_EQ(ram16(rec(0)), byte0 << 8);
        // Parity is still 0, so this update finds 0x4457 and ends the animation.
        ASSERT_TRUE(update());
        EXPECT_EQ(ram16(rec(0)), 0) << std::hex << int(byte0);
        EXPECT_EQ(ram16(rec(0) + 2), 0xFFFF);
        EXPECT_EQ(allocs, byte0 == 0xE8 ? 1 : 0);
        if (byte0 == 0xE8) {
            EXPECT_EQ(calls.returns().back(), 0x04C9BCu);
        }
    }
}

TEST_F(BulletTable, DrawWritesOneEntryAndLeavesItsLastWord) {
    BulletBuilder(m, 0).pos(0x2000, 0x1000).offset(0x0010, 0xFFF0).attr(0x1D0C).frame(0x4450).sprite_size(0x0101);
    set16(kSprites + 0x2E, 0x9999);
    m68k_regs.a[6] = rec(0);
    // The entry starts 0x20 into the list, so its last word is the marker at 0x2E.
    m68k_regs.a[4] = kSprites + 0x20;
    m68k_regs.d[5] = 0x01000100;
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::bullet_draw));
    EXPECT_EQ(ram_words(kSprites + 0x20, 8),
              (std::vector<uint16_t>{0x2010, 0x0FF0, 0x1D0C, 0x4450, 0x0100, 0x0100, 0x0101, 0x9999}));
    EXPECT_EQ(m68k_regs.a[4], kSprites + 0x30);
    EXPECT_EQ(m68k_regs.a[1], rec(0) + 14);
    // D0 keeps the drawn position, with each half added as its own word: 0x1000 + 0xFFF0 is 0x0FF0
    // without a carry into A.
    EXPECT_EQ(m68k_regs.d[0], 0x20100FF0u);
    expect_kept(before, {a1, a4, d0});
}

TEST_F(BulletTable, DrawingHasNoCapacityCheck) {
    // Kept as the game does it: bullets are appended past the list's limit.
    set32(game::ram_sprite_list_limit, kSprites + 0x3140);
    set32(game::ram_sprite_write_ptr, kSprites + 0x3130);
    int calls = 0;
    counting_step(kStep, calls);
    for (uint32_t n = 0; n < 3; ++n) plain(n, static_cast<uint16_t>(0x1000 + n), 0x1000);
    ASSERT_TRUE(update());
    EXPECT_EQ(ram32(game::ram_sprite_write_ptr), kSprites + 0x3160);
    EXPECT_EQ(ram16(kSprites + 0x3150), 0x1002);
}

// A full table of real kinds over many frames: every bullet is drawn every
// frame, the native stack at the deepest bullet is the same each frame, and
// A7 and the shadow stack come back where they started.
TEST_F(BulletTable, FullTablesStayBoundedOverManyFrames) {
    constexpr uint32_t kDeepest = 0x0E4000;
    for (uint32_t count : {200u, 300u}) {
        fresh_machine();
        set16(game::ram_big_table_flag, count == 300 ? 1 : 0);
        for (uint32_t n = 0; n < count; ++n) {
            // Two real next-record routines alternate, so the walk passes through different code
            // on its way. The last record gets the probe, which is therefore reached at the
            // greatest native depth.
            uint32_t routine = n + 1 == count ? kDeepest : (n % 2 ? 0x04D014 : 0x04CD78);
            BulletBuilder(m, n).state(0x8000).pos(0x2000, 0x1000).frame(0x9701).per_frame(routine);
        }
        uintptr_t deepest = 0;
        uint32_t a7_there = 0;
        int32_t shadow_there = 0;
        // Measures the native stack, A7 and the shadow stack, then finishes as a normal blink step
        // so that the walk ends as usual.
        stand_in(kDeepest, [&] {
            deepest = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
            a7_there = k68::A[7];
            shadow_there = m68k_call_stack.shadow_depth;
            game::bullet_step_blink();
        });
        int32_t shadow_start = m68k_call_stack.shadow_depth;
        uintptr_t first_deepest = 0;
        for (int frame = 0; frame < 40; ++frame) {
            set32(game::ram_sprite_write_ptr, kSprites);
            set16(game::ram_frame_parity, static_cast<uint16_t>(frame & 1));
            ASSERT_TRUE(update()) << count << " frame " << frame;
            EXPECT_EQ(ram32(game::ram_sprite_write_ptr), kSprites + 16 * count) << frame;
            EXPECT_EQ(m68k_regs.a[7], fixture::kDefaultStack);
            EXPECT_EQ(m68k_call_stack.shadow_depth, shadow_start);
            // Two return addresses lie on the stack even at the last record, because each
            // per-frame routine is jumped to and leaves nothing behind.
            EXPECT_EQ(a7_there, fixture::kDefaultStack - 8);
            EXPECT_EQ(shadow_there, shadow_start + 2);
            if (frame == 0) first_deepest = deepest;
            // The native depth may depend on the number of records in one walk, but it must not
            // build up from frame to frame.
            EXPECT_EQ(deepest, first_deepest) << count << " frame " << frame << ": the native stack grew";
        }
        // The native stack grows downwards, so the deepest address is the lower one and the
        // difference is the depth used, which must stay below 4 MiB.
        uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
        EXPECT_LT(here - first_deepest, 4u << 20) << "native depth for " << count << " bullets";
        EXPECT_EQ(ram16(rec(1) + 12), 0x9701) << "blink: 40 steps of four codes";
    }
}

}  // namespace
