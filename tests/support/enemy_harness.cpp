#include "tests/support/enemy_harness.h"

#include <ostream>

#include "game/library/effect_records.h"
#include "game/library/object_types.routines.h"
#include "game/library/records.h"
#include "runtime/kit.h"

namespace fixture {

namespace {
constexpr uint32_t kSpeedBlocks = 0x07E000;  // speed s: vector at + 8 s
constexpr uint32_t kPlaceTables = 0x07D000;  // a long per stage number, to the offsets / records
constexpr uint32_t kPlaceOffsets = 0x07D100;
constexpr uint32_t kPlaceRecord = 0x07D200;
constexpr uint32_t kAnimDeathWords = 0x04DA86;
constexpr uint32_t kAnimDeathScripts = 0x04DAAE;
constexpr uint32_t kAnimStartSounds = 0x04EC20;
constexpr uint32_t kAnimDrawTable = 0x04EEB2;
constexpr uint32_t kAngleToTarget = 0x051874;
constexpr uint32_t kAngle256ToTarget = 0x051AC0;
constexpr uint32_t kAngle256FromPoint = 0x051A9E;
constexpr uint32_t kAngleFromPoint = 0x051852;
// The effect types the library spawns (debris, flashes, bursts): their
// entries in the object-type table lead to one init that starts the effect
// and keeps every register, so that each spawn stays in the effect table to
// be read back.
constexpr uint32_t kEffectInit = 0x07F100;
constexpr uint32_t kEffectFrame = 0x07F104;
}  // namespace

uint32_t LibCall::block_long(uint32_t offset) const {
    return static_cast<uint32_t>(block_word(offset)) << 16 | block_word(offset + 2);
}
uint16_t LibCall::block_word(uint32_t offset) const {
    if (offset + 1 >= block.size()) return 0;
    return static_cast<uint16_t>(block[offset] << 8 | block[offset + 1]);
}

void PrintTo(const SpriteOut& s, std::ostream* os) {
    *os << std::hex << "{A " << s.a << ", B " << s.b << ", attr " << s.attr << ", code " << s.code << ", size "
        << s.size << "}";
}

void EnemyTest::SetUp() {
    MachineTest::SetUp();
    calls.clear();
    aim_ = 0x20;
    no_player_ = false;
    // Motion: every speed moves axis A by 16 x the speed, whatever the direction.
    for (uint32_t s = 0; s < 256; ++s) {
        rom_long(game::rom_speed_vectors + 4 * s, kSpeedBlocks + 8 * s);
        rom_long(kSpeedBlocks + 8 * s, (s * 16) << 4);
        rom_long(kSpeedBlocks + 8 * s + 4, 0);
    }
    for (uint32_t o = 0; o < 8; ++o) {
        rom_bra(game::rom_octant_slots + 8 * o, 0x051510);
        rom_bra(game::rom_octant_slots_256 + 8 * o, 0x051510);
    }
    // Death animations: one frame for 3 frames, then the end of the object.
    rom_words(kDeathScript, {0x0002, kDeathFrame, 0x8000, 0x0000, 0x0000});
    for (uint32_t a = kAnimDeathWords; a < kAnimDeathScripts; a += 2) rom_word(a, 0);
    for (uint32_t k = 0; k < 32; ++k) {
        rom_long(kAnimDeathScripts + 4 * k, kDeathScript);
        rom_long(kAnimStartSounds + 4 * k, 0xFFFFFFFF);
    }
    rom_bra(kAnimDrawTable + 0, 0x04EEDE);
    rom_bra(kAnimDrawTable + 4, 0x04EF1C);
    rom_bra(kAnimDrawTable + 8, 0x04EEBE);
    // Placement: one record for stage ids 0-2 of the first stages and every
    // stage id of the later ones.
    for (uint32_t i = 0; i < 3; ++i) {
        rom_long(game::rom_placement_offsets_first + 4 * i, kPlaceTables);
        rom_long(game::rom_placement_records_first + 4 * i, kPlaceTables + 0x10);
    }
    for (uint32_t i = 0; i < 6; ++i) {
        rom_long(game::rom_placement_offsets + 4 * i, kPlaceOffsets);
        rom_long(game::rom_placement_records + 4 * i, kPlaceRecord);
    }
    for (uint32_t n = 0; n < 3; ++n) {
        rom_long(kPlaceTables + 4 * n, kPlaceOffsets);
        rom_long(kPlaceTables + 0x10 + 4 * n, kPlaceRecord);
    }
    rom_word(kPlaceOffsets, 0);
    placement(0x3000, 0x1E00);
    // Players: player 1 live, player 2 absent.
    set16(game::ram_player1, 0x8000);
    set16(game::ram_player1 + 2, kPlayerA);
    set16(game::ram_player1 + 4, kPlayerB);
    // The effect types the library spawns: each spawn starts its effect.
    for (uint32_t type : {0x18u, 0x75u, 0x7Cu}) {
        rom_long(game::rom_object_type_table + 8 * type, kEffectInit);
        rom_long(game::rom_object_type_table + 8 * type + 4, kEffectFrame);
    }
    stand_in(kEffectInit, [this] {
        set16(m68k_regs.a[6], static_cast<uint16_t>(ram16(m68k_regs.a[6]) | 0x8000));
        k68::rts();
    });
    stand_in(kEffectFrame, [] { k68::rts(); });
    // The library routines an enemy calls: recorded with the registers they
    // were given, then run for real, or (library_stand_ins) stood in with the
    // registers their contracts leave.
    for (uint32_t r : {kFireBullet, kFireBulletPlain, kEffectSpawn, kExplosionSpawn, kSpawnFragments, kSpawnPool,
                       kScoreHit, kScoreKill, kSpawnType75, kCancelBullets, kPaletteFade}) {
        if (library_stand_ins) {
            stand_in(r, [this, r] {
                record(r);
                k68::rts();
            });
        } else if (GameRoutine real = dispatch_table_find(r)) {
            stand_in_passing(r, [this, r, real] {
                record(r);
                real();  // ends with the routine's own RTS
            });
        }
    }
    // Aims: D1 := the direction set by aim_at, carry clear; carry set with no player.
    for (uint32_t r : {kAngleToTarget, kAngle256ToTarget, kAngle256FromPoint, kAngleFromPoint}) {
        stand_in(r, [this] {
            if (no_player_) {
                m68k_regs.c = 1;
            } else {
                m68k_regs.d[1] = (m68k_regs.d[1] & 0xFFFF0000u) | aim_;
                m68k_regs.c = 0;
            }
            k68::rts();
        });
    }
}

void EnemyTest::record(uint32_t routine) {
    LibCall c{routine,
              m68k_regs.d[0],
              m68k_regs.d[1],
              m68k_regs.d[2],
              m68k_regs.d[3],
              m68k_regs.a[6],
              m68k_regs.a[0],
              m68k_regs.d[4],
              0,
              {}};
    if (m68k_regs.a[6] >= 0x100000 && m68k_regs.a[6] < 0x10F000) c.pos = ram32(m68k_regs.a[6] + 2);
    // The long arguments must be whole: a BCD amount has no digit above 9,
    // and a bullet's owner is 0 or a record in work RAM. A byte or word
    // loaded over a high word from before shows here, since every frame
    // starts with the high words of D0-D7 scrambled.
    if (routine == kScoreKill || routine == kScoreKillPlain) {
        bool bcd = true;
        for (int shift = 0; shift < 32; shift += 4) bcd = bcd && ((c.d0 >> shift) & 0xF) <= 9;
        EXPECT_TRUE(bcd) << std::hex << "the kill score D0 = 0x" << c.d0 << " is not a BCD long";
    }
    if ((routine == kFireBullet || routine == kFireBulletPlain) && c.d3 != 0) {
        EXPECT_TRUE(c.d3 >= 0x100000 && c.d3 < 0x110000)
            << std::hex << "the bullet's owner D3 = 0x" << c.d3 << " is no record";
    }
    if (routine == kEffectSpawn) c.block = ram_bytes(game::ram_spawn_params, game::spawn_params_size);
    calls.push_back(c);
}

void EnemyTest::place_type(uint8_t type, uint32_t count_word, uint16_t parts_minus_1, uint32_t per_frame) {
    rom_long(game::rom_object_type_table + 8u * type, count_word);
    rom_long(game::rom_object_type_table + 8u * type + 4, per_frame);
    rom_word(count_word, parts_minus_1);
}

void EnemyTest::rom_parts(uint32_t at, std::initializer_list<PartSpec> parts) {
    for (const PartSpec& p : parts) {
        rom_words(at,
                  {static_cast<uint16_t>(p.state | 0x8000), p.offset_a, p.offset_b, p.attr, p.code, p.size, p.box[0],
                   p.box[1], p.box[2], p.box[3], p.hp, static_cast<uint16_t>(p.speed << 8 | p.dir), p.w28, p.w30});
        at += 28;
    }
}

void EnemyTest::placement(uint16_t a, uint16_t b, std::initializer_list<uint8_t> script) {
    rom_word(kPlaceRecord, a);
    rom_word(kPlaceRecord + 2, static_cast<uint16_t>(b + 0x0A00));  // placement takes 0xA00 back off axis B
    uint32_t at = kPlaceRecord + 4;
    for (uint8_t byte : script) rom_byte(at++, byte);
}

uint32_t EnemyTest::spawn(uint8_t type, uint8_t flags) {
    uint32_t t = game::task::record(kSlot);
    for (uint32_t i = 0; i < game::task::size; i += 2) set16(t + i, 0);
    set16(t, static_cast<uint16_t>(0x8000 | kSlot));
    set8(t + game::task::object_type, type);
    set8(t + game::task::create_flags, flags);
    return t;
}

bool EnemyTest::frame() {
    set32(game::ram_sprite_write_ptr, game::sprite_bank_a);
    set32(game::ram_staged_ptr_d0, game::staged_list_d0);
    set32(game::ram_staged_ptr_d4, game::staged_list_d4);
    set32(game::staged_list_d0 + 4, 0);
    set32(game::staged_list_d4 + 4, 0);
    set16(game::ram_shadow_budget, game::shadow_budget_per_frame);
    set16(game::ram_frame_counter, static_cast<uint16_t>(ram16(game::ram_frame_counter) + 1));
    set16(game::ram_frame_parity, static_cast<uint16_t>(ram16(game::ram_frame_parity) ^ 0x00FF));
    if (ram16(task()) == 0) return true;
    // The object task reaches each enemy with whatever the frame left in the
    // registers: here the high words of D0-D7 are a pattern no routine
    // makes, so one that hands on a high word it never loaded is seen.
    for (uint32_t& d : m68k_regs.d) d = kStaleHigh | (d & 0xFFFF);
    m68k_regs.a[5] = task();
    bool ok = run_routine(&game::object_type_dispatch);
    m68k_regs.a[5] = task();
    bool collected = run_routine(&game::part_records_collect);
    return ok && collected;
}

void EnemyTest::frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(frame()) << "frame " << i;
}

void EnemyTest::aim_at(uint8_t direction) {
    aim_ = direction;
    no_player_ = false;
}
void EnemyTest::no_player() { no_player_ = true; }

uint32_t EnemyTest::task() const { return game::task::record(kSlot); }
uint32_t EnemyTest::part(int i) const {
    return ram32(task() + game::task::first_part) + 32u * static_cast<uint32_t>(i);
}
bool EnemyTest::alive() const { return ram16(task()) != 0; }
void EnemyTest::hit(int i, uint8_t flags) { set8(part(i), static_cast<uint8_t>(ram8(part(i)) | flags)); }

std::vector<SpriteOut> EnemyTest::main_sprites() const {
    std::vector<SpriteOut> out;
    for (uint32_t a = game::sprite_bank_a; a < ram32(game::ram_sprite_write_ptr); a += 16)
        out.push_back({ram16(a), ram16(a + 2), ram16(a + 4), ram16(a + 6), ram16(a + 12)});
    return out;
}
std::vector<SpriteOut> EnemyTest::staged_d0() const {
    std::vector<SpriteOut> out;
    for (uint32_t a = game::staged_list_d0; a < ram32(game::ram_staged_ptr_d0); a += 14)
        out.push_back({ram16(a), ram16(a + 2), ram16(a + 4), ram16(a + 6), ram16(a + 12)});
    return out;
}
std::vector<SpriteOut> EnemyTest::staged_d4() const {
    std::vector<SpriteOut> out;
    for (uint32_t a = game::staged_list_d4; a < ram32(game::ram_staged_ptr_d4); a += 14)
        out.push_back({ram16(a), ram16(a + 2), ram16(a + 4), ram16(a + 6), ram16(a + 12)});
    return out;
}

std::vector<LibCall> EnemyTest::calls_of(uint32_t routine) const {
    std::vector<LibCall> out;
    for (const LibCall& c : calls)
        if (c.routine == routine) out.push_back(c);
    return out;
}

std::vector<LibCall> EnemyTest::effect_spawns(uint16_t type) const {
    std::vector<LibCall> out;
    for (const LibCall& c : calls)
        if (c.routine == kEffectSpawn && c.d3 >> 16 == type) out.push_back(c);
    return out;
}

void EnemyTest::stand_in_recorded(uint32_t address) {
    stand_in(address, [this, address] {
        record(address);
        k68::rts();
    });
}

uint32_t EnemyTest::spawn_at(uint32_t slot, uint8_t type, uint8_t flags) {
    uint32_t t = game::task::record(slot);
    for (uint32_t i = 0; i < game::task::size; i += 2) set16(t + i, 0);
    set16(t, static_cast<uint16_t>(0x8000 | slot));
    set8(t + game::task::object_type, type);
    set8(t + game::task::create_flags, flags);
    return t;
}

bool EnemyTest::run_slot(uint32_t slot) {
    uint32_t t = game::task::record(slot);
    if (ram16(t) == 0) return true;
    m68k_regs.a[5] = t;
    bool ok = run_routine(&game::object_type_dispatch);
    m68k_regs.a[5] = t;
    return run_routine(&game::part_records_collect) && ok;
}

}  // namespace fixture
