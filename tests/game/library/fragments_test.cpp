// The fragment pool: where pieces land, the order of the random draws each
// piece makes, the fields it gets, and the per-frame walk that moves,
// expires and draws the pieces through the ROM's behaviour and draw tables.
#include "game/library/fragments.routines.h"
#include "runtime/game_ram.h"
#include "tests/game/library/pool_fixture.h"

namespace {

using namespace pool_test;

constexpr uint32_t kObject = 0x104000;
constexpr uint32_t kTemplates = 0x04A500;  // the eight templates, 12 bytes each
constexpr uint32_t kBehaviours = game::rom_fragment_behaviour_table;
constexpr uint32_t kDraws = game::rom_fragment_draw_table;

uint32_t rec(uint32_t n) { return game::ram_fragment_pool + 32 * n; }

class FragmentPool : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        for (uint32_t k = 0; k < 8; ++k) {
            uint32_t t = kTemplates + 12 * k;
            rom_long(game::rom_fragment_templates + 4 * k, t);
            rom_words(t, {0x1111, 0x2222, 0x0D05, static_cast<uint16_t>(0x1000 * (k + 1)), 0x0102, 0x0040});
        }
        random_tables(0x90, 0x1B, 5, 10);
        poke16(game::ram_pool_level, 1);
        poke32(kObject + 2, 0x12343456);
        m68k_regs.a[6] = kObject;
    }
};

TEST_F(FragmentPool, PiecesTakeTheLowestFreeRecordsUntilThePoolIsFull) {
    poke16(rec(0), 0x8000);
    poke16(rec(2), 0x8000);
    fill_registers();
    m68k_regs.a[6] = kObject;
    m68k_regs.d[0] = 0x00030000;  // four pieces of kind 0
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::spawn_fragments));
    for (uint32_t n : {1u, 3u, 4u, 5u}) EXPECT_EQ(ram8(rec(n)), 0x80) << n;
    EXPECT_EQ(ram32(rec(1) + 2), 0x12343456u) << "the object's position";
    EXPECT_EQ(ram16(rec(6)), 0);
    EXPECT_EQ(flags() & (C | V), 0);
    EXPECT_EQ(m68k_regs.a[0], rec(5));
    expect_kept(before, {d1, d5, a0, a2});

    // Two records left of 40 and four pieces asked: two made, carry set.
    for (uint32_t n = 0; n < 40; ++n) poke16(rec(n), 0x8000);
    poke16(rec(17), 0);
    poke16(rec(39), 0);
    m68k_regs.d[0] = 0x00030000;
    before = snapshot();
    ASSERT_TRUE(run_routine(&game::spawn_fragments));
    EXPECT_EQ(flags() & C, C);
    EXPECT_EQ(ram8(rec(17)), 0x80);
    EXPECT_EQ(ram8(rec(39)), 0x80);
    expect_kept(before, {d1, d5, a0, a2});

    // With the pool level at 0 only the first 20 records are searched.
    for (uint32_t n = 0; n < 40; ++n) poke16(rec(n), n < 20 ? 0x8000 : 0);
    poke16(game::ram_pool_level, 0);
    m68k_regs.d[0] = 0;
    ASSERT_TRUE(run_routine(&game::spawn_fragments));
    EXPECT_EQ(flags() & C, C);
    EXPECT_EQ(ram16(rec(20)), 0);
}

TEST_F(FragmentPool, EachKindDrawsItsRandomNumbersInAFixedOrder) {
    using Seq = std::vector<uint32_t>;
    struct Case {
        uint8_t kind_byte;
        Seq draws;
    };
    const Seq ground = {kRandomByte7f};
    auto with = [](Seq a, const Seq& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Seq air = {kRandomByteB, kRandomByte};
    const Case cases[] = {
        {0x00, with({kRandomByteD5, kRandomByte3f, kRandomByte, kRandomByteB}, ground)},
        {0x07, with({kRandomByteD5, kRandomByte3f, kRandomByte, kRandomByteB}, ground)},
        {0x03, with({kRandomByte3f, kRandomByte, kRandomByteB}, ground)},
        {0x05, with({kRandomByteB, kRandomByte, kRandomByteB}, ground)},
        {0x04, with({kRandomByte3f, kRandomByte, kRandomByteB}, ground)},
        {0x06, with({kRandomByte3f, kRandomByteB}, ground)},
        {0xFF, with({kRandomByteD5, kRandomByte3f, kRandomByte, kRandomByteB}, air)},
        {0xF9, with({kRandomByte3f, kRandomByteB}, air)},  // NOT 0xF9 = 6
        // NOT 0x86 = 0x79 is 32 or more: its behaviour word comes out
        // positive, so the piece takes the ground form after all.
        {0x86, with({kRandomByteD5, kRandomByte3f, kRandomByte, kRandomByteB}, ground)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind byte " << std::hex << int(c.kind_byte));
        fresh_machine();
        m68k_regs.d[0] = 0x00010000u | c.kind_byte;  // two pieces
        fixture::CallRecorder calls;
        ASSERT_TRUE(run_routine(&game::spawn_fragments));
        Seq both = with(c.draws, c.draws);
        EXPECT_EQ(random_draws(calls), both);
        EXPECT_EQ(ram16(::ram_random_index), both.size()) << "one index step per draw";
    }
}

TEST_F(FragmentPool, APieceTakesItsFieldsFromTheTemplateAndTheDraws) {
    struct Case {
        const char* what;
        uint32_t d0;
        uint8_t bytes, bytes_7f;
        uint16_t attr, code, last, behaviour;
        uint8_t speed, direction;
    };
    // Template kind 0: attribute 0x0D05, code 0x1000, span 0x40; R = 5 gives
    // a first-frame offset of 5 * 32; random_byte_b 0x1B gives speed 11 + 22.
    const Case cases[] = {
        // Airborne: speed + 11 more; direction 0x90 >> 2 = -28 + 0x40 = 0x24,
        // above 31 so flipped (+4); random_byte_d5's bit 7 sets colour 0x27.
        {"airborne 0xFF", 0x000040FF, 0x90, 10, 0x2709, 0x10A0, 0x00E0, 0xFFFF, 44, 0x24},
        // Ground: random_byte_7f 30 lies in 22-41, moved to (30 + 32) & 63 = 62.
        // Random byte 0x10 has bit 7 clear: priority 3 (0x30) and colour kept.
        {"ground 0x00", 0x00000000, 0x10, 30, 0x0D34, 0x10A0, 0x00E0, 0x0000, 33, 62},
        // Bit 3 narrows the direction: ((62 + 22) >> 1 & 31) + 21 = 31, not flipped.
        {"ground 0x08", 0x00000008, 0x10, 30, 0x0D30, 0x10A0, 0x00E0, 0x0000, 33, 31},
        // And from 10: ((10 + 22) >> 1 & 31) + 21 = 37, flipped.
        {"ground 0x08 low", 0x00000008, 0x10, 10, 0x0D34, 0x10A0, 0x00E0, 0x0000, 33, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_machine();
        random_tables(c.bytes, 0x1B, 5, c.bytes_7f);
        m68k_regs.d[0] = c.d0;
        ASSERT_TRUE(run_routine(&game::spawn_fragments));
        EXPECT_EQ(ram16(rec(0)), 0x8000);
        EXPECT_EQ(ram32(rec(0) + 2), 0x12343456u);
        EXPECT_EQ(ram32(rec(0) + 6), 0x11112222u);
        EXPECT_EQ(ram16(rec(0) + 10), c.attr);
        EXPECT_EQ(ram16(rec(0) + 12), c.code);
        EXPECT_EQ(ram16(rec(0) + 14), 0x0102);
        EXPECT_EQ(ram16(rec(0) + 16), c.behaviour);
        EXPECT_EQ(ram16(rec(0) + 18), 30);
        EXPECT_EQ(ram8(rec(0) + 26), c.speed);
        EXPECT_EQ(ram8(rec(0) + 27), c.direction);
        EXPECT_EQ(ram16(rec(0) + 28), c.code);
        EXPECT_EQ(ram16(rec(0) + 30), c.last);
        EXPECT_EQ(m68k_regs.d[0], c.d0);
    }

    // Kind 3 keeps the span as its last frame (the cycle selector); kind 6
    // lives 90 frames with a speed of random_byte_b AND 7.
    fresh_machine();
    random_tables(0x10, 0x1B, 5, 10);
    m68k_regs.d[0] = 0x00000003;
    ASSERT_TRUE(run_routine(&game::spawn_fragments));
    EXPECT_EQ(ram16(rec(0) + 12), 0x4000 + 5 * 8);
    EXPECT_EQ(ram16(rec(0) + 30), 0x0040);
    m68k_regs.d[0] = 0x00000006;
    poke16(game::ram_stage_id, 2);
    ASSERT_TRUE(run_routine(&game::spawn_fragments));
    EXPECT_EQ(ram16(rec(1) + 18), 90);
    EXPECT_EQ(ram8(rec(1) + 26), 0x1B & 7);
    EXPECT_EQ(ram8(rec(1) + 10), 0x26) << "stage id 2 colour";
    EXPECT_EQ(ram16(rec(1) + 12), 0x7000 + 5 * 32);
}

class FragmentWalk : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        record_appenders();
        does_nothing(kMoveObject);
        for (uint32_t s = 0; s < 19; ++s) {
            stand_in(kBehaviours + 4 * s, [this, s] {
                behaviours.push_back({s, m68k_regs.a[6]});
                k68::rts();
            });
        }
        rom_bra(kDraws + 0, 0x04A0E4);  // fragment_draw_main
        rom_bra(kDraws + 4, 0x04A10E);  // fragment_draw_staged_d0
        rom_bra(kDraws + 8, 0x04A0E4);
        poke16(game::ram_pan_step, 0x0010);
        poke16(game::ram_frame_counter, 1);
    }
    // An airborne piece (no drift) with behaviour slot 1, or a ground piece
    // with behaviour word `ground`.
    uint32_t piece(uint32_t n, uint16_t a, uint16_t b, uint8_t speed, uint16_t life, uint16_t attr = 0,
                   int ground = -1) {
        uint32_t r = rec(n);
        poke16(r, 0x8000);
        poke16(r + 2, a);
        poke16(r + 4, b);
        poke16(r + 10, attr);
        poke16(r + 16, ground < 0 ? 0xFFFB : static_cast<uint16_t>(ground));
        poke16(r + 18, life);
        poke8(r + 26, speed);
        return r;
    }
    struct Behaviour {
        uint32_t slot, record;
    };
    std::vector<Behaviour> behaviours;
};

TEST_F(FragmentWalk, PiecesMoveExpireAndAreDrawnByTheirListBits) {
    piece(1, 0x1000, 0x3C10, 5, 9);            // axis B 0x3C00 after the pan: freed first
    piece(2, 0x1000, 0x3C0F, 10, 9);           // 0x3BFF stays; fast, so drawn
    piece(3, 0x1000, 0x1000, 5, 3);            // slow: life 2, even, not drawn
    piece(4, 0x1000, 0x1000, 5, 4, 0x0010);    // life 3, odd: drawn staged (slot 1)
    piece(5, 0x1000, 0x1000, 5, 1);            // life runs out: freed
    piece(6, 0x1000, 0x1000, 20, 40, 0, 24);   // timed behaviour: life 39, drawn though fast
    piece(7, 0x1000, 0x1000, 20, 29, 0, 24);   // timed, 28: below 30 and even: not drawn
    piece(39, 0x1000, 0x1000, 10, 9, 0x0030);  // the last record: staged list of D4
    ASSERT_TRUE(run_routine(&game::update_fragments));

    EXPECT_EQ(ram16(rec(1)), 0) << "freed";
    EXPECT_EQ(ram16(rec(2) + 4), 0x3BFF);
    EXPECT_EQ(ram16(rec(5)), 0);
    EXPECT_EQ(ram16(rec(3) + 18), 2);
    EXPECT_EQ(ram16(rec(6) + 18), 39);
    std::vector<uint32_t> ran;
    for (const auto& b : behaviours) ran.push_back(b.record);
    EXPECT_EQ(ran, (std::vector<uint32_t>{rec(2), rec(3), rec(4), rec(5), rec(6), rec(7), rec(39)}))
        << "every piece still on screen runs its behaviour first";
    EXPECT_EQ(behaviours[4].slot, 6u) << "ground behaviour word 24 is slot 6";
    EXPECT_EQ(ram16(rec(6) + 2), 0x1000 - 42) << "speed 19 drifts by 19 * 2 - 80";

    std::vector<std::pair<uint32_t, uint32_t>> got;
    for (const auto& d : drawn) got.push_back({d.appender, d.record});
    const std::vector<std::pair<uint32_t, uint32_t>> want = {
        {kSpritePutObject, rec(2)},
        {kSpritePutStagedD0, rec(4)},
        {kSpritePutObject, rec(6)},
        {kSpritePutStagedD4, rec(39)},
    };
    EXPECT_EQ(got, want);
    EXPECT_EQ(ram8(kListEnd - 11) & 0x10, 0x10) << "the main-list entry gets attribute bit 4";
    EXPECT_EQ(m68k_regs.d[7] & 0xFFFF, 0xFFFFu);
}

TEST_F(FragmentWalk, PiecesSlowDownAndTheGroundFormDrifts) {
    struct Case {
        uint8_t speed;
        uint16_t frame, stage;
        uint8_t speed_after;
        uint16_t a_after;  // ground form from 0x2000
    };
    const Case cases[] = {
        {10, 0, 0, 9, static_cast<uint16_t>(0x2000 + 9 * 2 - 80)},  // above 8: slows on frames & 2 = 0
        {10, 2, 0, 10, static_cast<uint16_t>(0x2000 + 10 * 2 - 80)},
        {7, 4, 0, 6, static_cast<uint16_t>(0x2000 + 6 * 2 - 80)},  // 6-8: slows on frames & 3 = 0
        {7, 1, 0, 7, static_cast<uint16_t>(0x2000 + 7 * 2 - 80)},
        {5, 0, 0, 5, static_cast<uint16_t>(0x2000 + 5 * 2 - 80)},        // 5 or less: no slow-down
        {5, 0, 3, 5, static_cast<uint16_t>(0x2000 + 5 * 2 - 80 - 272)},  // stage number 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << int(c.speed) << " frame " << c.frame << " stage " << c.stage);
        fresh_machine();
        poke16(game::ram_frame_counter, c.frame);
        poke16(game::ram_stage_number, c.stage);
        piece(0, 0x2000, 0x1000, c.speed, 9, 0, 4);
        ASSERT_TRUE(run_routine(&game::update_fragments));
        EXPECT_EQ(ram8(rec(0) + 26), c.speed_after);
        EXPECT_EQ(ram16(rec(0) + 2), c.a_after);
    }
}

TEST_F(FragmentPool, BehavioursStepAndWrapTheFrame) {
    struct Case {
        GameRoutine routine;
        uint8_t speed;
        uint16_t code, first, last;  // last: the cycle selector for fragment_anim_cycle
        uint16_t code_after;
    };
    // Cycle entries: 1 (selector 8) runs 0x100-0x110 forward, 5 (selector 40) 0x200 down to 0x1F0.
    rom_long(game::rom_fragment_cycle_table + 4, 0x01000110);
    rom_long(game::rom_fragment_cycle_table + 20, 0x020001F0);
    const Case cases[] = {
        {&game::fragment_anim_slow, 14, 0x500, 0x4F0, 0x510, 0x502},
        {&game::fragment_anim_slow, 13, 0x500, 0x4F0, 0x510, 0x501},
        {&game::fragment_anim_slow, 13, 0x50F, 0x4F0, 0x510, 0x510},  // the last frame is shown
        {&game::fragment_anim_slow, 13, 0x510, 0x4F0, 0x510, 0x4F0},  // past it: back to the first
        {&game::fragment_anim_fast, 14, 0x500, 0x4F0, 0x510, 0x508},
        {&game::fragment_anim_fast, 13, 0x50E, 0x4F0, 0x510, 0x4F0},
        {&game::fragment_anim_cycle, 14, 0x108, 0, 8, 0x10C},
        {&game::fragment_anim_cycle, 8, 0x10F, 0, 8, 0x101},  // 0x111 wraps: - 0x110 + 0x100
        {&game::fragment_anim_cycle, 7, 0x1F8, 0, 40, 0x1F7},
        {&game::fragment_anim_cycle, 14, 0x1F3, 0, 40, 0x1FF},  // 0x1EF wraps: - 0x1F0 + 0x200
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "speed " << int(c.speed) << " code " << c.code);
        uint32_t r = rec(0);
        poke8(r + 26, c.speed);
        poke16(r + 12, c.code);
        poke16(r + 28, c.first);
        poke16(r + 30, c.last);
        m68k_regs.a[6] = r;
        m68k_regs.a[4] = r + 26;
        m68k_regs.a[2] = r + 2;
        m68k_regs.d[6] = 14;
        ASSERT_TRUE(run_routine(c.routine));
        EXPECT_EQ(ram16(r + 12), c.code_after);
    }

    // Layer 2's whole-pixel step moves the piece before it animates.
    poke16(game::ram_layer2_step_a, 0x0085);
    poke16(rec(0) + 2, 0x1000);
    poke16(rec(0) + 12, 0x500);
    poke16(rec(0) + 30, 0x510);
    ASSERT_TRUE(run_routine(&game::fragment_anim_layer2));
    EXPECT_EQ(ram16(rec(0) + 2), 0x1000 - 0x80);
    EXPECT_EQ(ram16(rec(0) + 12), 0x502);
}

}  // namespace
