// The turret vehicles (types 0x1162C, 0x11A62, 0x11F26): ground vehicles on
// their movement script with one of 32 body frames by heading and a turret
// that turns toward the target player and fires from a muzzle that turns
// with it: single bullets for the first two, bursts bent by a spread table
// for the third. The first time the hit points run out the turret is lost
// and the vehicle takes fresh hit points; the next time it is destroyed.
// The third member also scores the turret, can follow an encounter's
// axis-B shift and has a palette variant.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/first_range/first_range_records.h"
#include "game/library/pool_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_1162c_work = 0x011716;  // 16 bytes to +22..+37
constexpr uint32_t rom_enemy_1162c_parts = 0x011726;
constexpr uint32_t rom_enemy_1162c_muzzles = 0x0119E2;  // 32 longs by turret offset 4k
constexpr uint32_t rom_enemy_11a62_work = 0x011B1C;     // 18 bytes to +22..+39
constexpr uint32_t rom_enemy_11a62_parts = 0x011B2E;
constexpr uint32_t rom_enemy_11a62_mounts = 0x011DE0;   // 32 {word A, word B} by body offset 4k
constexpr uint32_t rom_enemy_11a62_muzzles = 0x011EA0;  // 32 longs by turret offset 4k
constexpr uint32_t rom_enemy_11f26_work = 0x011FFE;     // 24 bytes to +22..+45
constexpr uint32_t rom_enemy_11f26_parts = 0x012016;
constexpr uint32_t rom_enemy_11f26_mounts = 0x012304;
constexpr uint32_t rom_enemy_11f26_body_offsets = 0x012384;  // 32 longs to part +6/+8
constexpr uint32_t rom_enemy_11f26_spread = 0x01245E;        // signed bytes by burst counter
constexpr uint32_t rom_enemy_11f26_muzzles = 0x012464;
}  // namespace

namespace turret_vehicle {
// Task fields.
constexpr uint32_t fire_timer = 0x18;         /* byte */
constexpr uint32_t fire_interval = 0x19;      /* byte: reload of +24 (0x11F26: the pause between bursts) */
constexpr uint32_t spare_hp = 0x1A;           /* word: hit points after the turret loss */
constexpr uint32_t turret_code = 0x1E;        /* word */
constexpr uint32_t turret_offset = 0x20;      /* word: 4k */
constexpr uint32_t turret_word = 0x22;        /* word; byte +35 the 64-step turret direction */
constexpr uint32_t turret_dir = 0x23;         /* byte */
constexpr uint32_t colour_variant = 0x24;     /* byte (0x1162C, 0x11A62) */
constexpr uint32_t aim_timer = 0x25;          /* byte (0x1162C, 0x11A62) */
constexpr uint32_t second_body_offset = 0x26; /* word: 4k of the body (0x11A62) */
constexpr uint32_t burst_aim_timer = 0x24;    /* byte (0x11F26) */
constexpr uint32_t burst_aim_interval = 0x25;
constexpr uint32_t burst_count = 0x26;       /* byte (0x11F26) */
constexpr uint32_t burst_len = 0x27;         /* byte */
constexpr uint32_t burst_body_offset = 0x28; /* word */
constexpr uint32_t flash_xor = 0x2A;         /* byte */
constexpr uint32_t normal_colour = 0x2B;     /* byte */
constexpr uint32_t follow = 0x2C;            /* word: follows the encounter shift */

// Part fields.
constexpr uint32_t turrets = 0x1C; /* word: turret lives; 0 = none */
constexpr uint32_t staged = 0x1F;  /* byte: non-zero draws into the staged list at 0x1011D0 */
constexpr uint32_t layer_word = 0x12;

// The object type each member (0x1162C, 0x11A62, 0x11F26) has when its
// creator placed it from a spawn block, and the third member's palette
// variant.
constexpr uint8_t first_placed = 0x38, second_placed = 0x39, burst_placed = 0x76;
constexpr uint8_t burst_palette_type = 0x77;

// Body codes a frame step: 4 or 9; turret code steps a frame: 1 or 4; the
// attribute byte at the kill: kept, or rewritten by the staged flag and the
// colour variant.
enum class BodyFrames { Four, Nine };
enum class TurretStep { One, Four };
enum class KillAttr { Kept, Rewritten };

// What differs between the three members.
struct Vehicle {
    uint32_t work, parts, work_words;
    uint8_t placed_type;
    uint16_t body_code, turret_code;
    BodyFrames body_frames;
    TurretStep turret_step;
    uint32_t mounts;  // 0: none
    uint32_t muzzles;
    uint32_t body_offset;  // task word of the body's 4k (0x11A62, 0x11F26)
    uint16_t view_b, view_a, view_limit;
    uint16_t state_word;
    uint32_t block12_a, block12_b, block12_c;  // c = 0: no third value
    uint32_t block24, effect;
    uint8_t kill_score;
    KillAttr kill_attr;
    uint32_t ret;  // base of the return addresses
};
// Types 0x1162C, 0x11A62 and 0x11F26.
constexpr Vehicle kFirstVehicle{rom_enemy_1162c_work,
                                rom_enemy_1162c_parts,
                                8,
                                first_placed,
                                0xD090,
                                0xD450,
                                BodyFrames::Four,
                                TurretStep::One,
                                0,
                                rom_enemy_1162c_muzzles,
                                0,
                                0x0E00,
                                0x0400,
                                0x5800,
                                0xA043,
                                0x10FF2101,
                                0x20FF2101,
                                0x30FF2101,
                                0x00008061,
                                effect_debris_1,
                                0x23,
                                KillAttr::Rewritten,
                                0x011600};
constexpr Vehicle kSecondVehicle{rom_enemy_11a62_work,
                                 rom_enemy_11a62_parts,
                                 9,
                                 second_placed,
                                 0xD190,
                                 0xD210,
                                 BodyFrames::Four,
                                 TurretStep::Four,
                                 rom_enemy_11a62_mounts,
                                 rom_enemy_11a62_muzzles,
                                 second_body_offset,
                                 0x0E00,
                                 0x0400,
                                 0x5800,
                                 0xA043,
                                 0x10FF2101,
                                 0x20FF2101,
                                 0x30FF2101,
                                 0x00008061,
                                 effect_debris,
                                 0x24,
                                 KillAttr::Rewritten,
                                 0x011A30};
constexpr Vehicle kBurstVehicle{rom_enemy_11f26_work,
                                rom_enemy_11f26_parts,
                                12,
                                burst_placed,
                                0xDDA0,
                                0xDEC0,
                                BodyFrames::Nine,
                                TurretStep::Four,
                                rom_enemy_11f26_mounts,
                                rom_enemy_11f26_muzzles,
                                burst_body_offset,
                                0x1000,
                                0x0600,
                                0x5C00,
                                0xA045,
                                0x10FF1001,
                                0x20FF1001,
                                0,
                                0x00008063,
                                effect_debris,
                                0x33,
                                KillAttr::Kept,
                                0x011F00};
}  // namespace turret_vehicle

// D0.w := 2k = (D1 + 1) & 0x3E for the 64-step direction in D1.
static void vehicle_2k_of_d1() {
    put<W>(D[0], move<W>(D[1]));          // move.w  d1,d0
    put<W>(D[0], add<W>(1, D[0]));        // addq.w  #1,d0
    put<W>(D[0], and_<W>(0x003E, D[0]));  // andi.w  #$3e,d0
}

// Turret words +32 (4k) and +30 (code) from the direction in D1.
static void vehicle_turret_frame(const turret_vehicle::Vehicle& v) {
    vehicle_2k_of_d1();
    put<W>(D[0], add<W>(D[0], D[0]));                                                     // add.w   d0,d0
    wr<W>(A[5] + turret_vehicle::turret_offset, move<W>(D[0]));                           // move.w  d0,32(a5)
    if (v.turret_step == turret_vehicle::TurretStep::One) put<W>(D[0], lsr<W>(2, D[0]));  // lsr.w   #2,d0
    put<W>(D[0], add<W>(v.turret_code, D[0]));                                            // addi.w  #code,d0
    wr<W>(A[5] + turret_vehicle::turret_code, move<W>(D[0]));                             // move.w  d0,30(a5)
}

// A0 := the mount entry of the body (members with mounts).
static void vehicle_mount(const turret_vehicle::Vehicle& v) {
    A[0] = v.mounts;                            // lea     mounts,a0
    adda_w(A[0], rd<W>(A[5] + v.body_offset));  // adda.w  body(a5),a0
}

// The aim from the pivot: D1 := the direction to the target player, or the
// turret direction when none is found.
static void vehicle_aim(const turret_vehicle::Vehicle& v, uint32_t ret) {
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d0
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d1
    if (v.mounts) {
        vehicle_mount(v);
        put<W>(D[0], add<W>(rd<W>(A[0]), D[0]));      // add.w   (a0),d0
        put<W>(D[1], add<W>(rd<W>(A[0] + 2), D[1]));  // add.w   2(a0),d1
    } else {
        put<W>(D[0], add<W>(0x00C0, D[0]));  // addi.w  #$c0,d0
    }
    JSR(ret, angle_from_point_to_target_player);  // jsr     angle_from_point_to_target_player
    if (cc_cs()) put<B>(D[1], move<B>(rd<B>(A[5] + turret_vehicle::turret_dir)));  // bcc.s / move.b 35(a5),d1
    put<B>(D[0], move<B>(rd<B>(A[5] + turret_vehicle::turret_dir)));               // move.b  35(a5),d0
    JSR(ret + 0x0E, turn_toward);                                                  // jsr     turn_toward
    wr<B>(A[5] + turret_vehicle::turret_dir, move<B>(D[1]));                       // move.b  d1,35(a5)
}

// True (Z clear) when either player record is live.
static bool vehicle_any_player() {
    tst<W>(rd<W>(ram_player1));  // tst.w   ram_player1
    if (cc_mi()) return true;    // bmi.s   .live
    tst<W>(rd<W>(ram_player2));  // tst.w   ram_player2
    return cc_mi();              // bpl.s   .none
}

// D2 := the position long plus the mount long (members with mounts) and
// the muzzle long of the turret offset.
// Unlike the shared muzzle point, the position is read before the table
// entry and a mount may lie between.
static void vehicle_muzzle(const turret_vehicle::Vehicle& v) {
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    if (v.mounts) {
        vehicle_mount(v);
        put(D[2], add<L>(rd<L>(A[0]), D[2]));  // add.l   (a0),d2
    }
    A[0] = v.muzzles;                                           // lea     muzzles,a0
    adda_w(A[0], rd<W>(A[5] + turret_vehicle::turret_offset));  // adda.w  32(a5),a0
    put(D[2], add<L>(rd<L>(A[0]), D[2]));                       // add.l   (a0),d2
    put(D[3], moveq(0));                                        // moveq   #0,d3
}

// The family init after the guard: template, placement, work block, the
// first turret direction and the member's adjustments.
static void vehicle_init(const turret_vehicle::Vehicle& v) {
    if (&v != &turret_vehicle::kSecondVehicle) A[1] = A[6];  // movea.l a6,a1
    A[0] = v.parts;                                          // lea     parts,a0
    JSR(v.ret + 0x3A, copy_part_templates);                  // jsr     copy_part_templates
    cmp<B>(v.placed_type, rd<B>(A[5] + task::object_type));  // cmpi.b  #type,12(a5)
    if (cc_eq()) {                                           // bne.s   .stage
        // Placed by its creator: the position from the spawn block.
        wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[5] + enemy::work)));  // move.l 22(a5),2(a6)
        put<W>(D[0], move<W>(rd<W>(ram_pan_offset)));                   // move.w  ram_pan_offset,d0
        rmw<W>(A[6] + head::pos_b, add<W>, D[0]);                       // add.w   d0,4(a6)
        JSR(v.ret + 0x56, copy_pos_to_parts);                           // jsr     copy_pos_to_parts
    } else {
        JSR(v.ret + 0x5E, place_from_stage_table);  // .stage: jsr place_from_stage_table
    }
    A[0] = v.work;              // lea     work,a0
    A[1] = A[5] + enemy::work;  // lea     22(a5),a1
    for (uint32_t i = 0; i < v.work_words; ++i)
        wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    if (v.body_frames == turret_vehicle::BodyFrames::Nine) {
        // Later stages: longer bursts, shorter pauses (8-bit, no clamp).
        put<B>(D[0], move<B>(rd<B>(ram_stage_number + 1)));          // move.b  ram_stage_number+1,d0
        rmw<B>(A[5] + turret_vehicle::burst_count, add<B>, D[0]);    // add.b   d0,38(a5)
        rmw<B>(A[5] + turret_vehicle::burst_len, add<B>, D[0]);      // add.b   d0,39(a5)
        put<B>(D[0], lsl<B>(3, D[0]));                               // lsl.b   #3,d0
        rmw<B>(A[5] + turret_vehicle::fire_interval, sub<B>, D[0]);  // sub.b   d0,25(a5)
    } else {
        put<B>(D[0], move<B>(rd<B>(ram_difficulty_byte)));           // move.b  ram_difficulty+1,d0
        rmw<B>(A[5] + turret_vehicle::fire_interval, sub<B>, D[0]);  // sub.b   d0,25(a5)
    }
    JSR(v.ret + 0x8A, run_move_script);                    // jsr     run_move_script
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d1
    if (vehicle_any_player()) {
        if (v.mounts) {
            JSR(v.ret + 0xA2, angle_to_target_player);  // jsr     angle_to_target_player
        } else {
            put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));      // move.w 2(a6),d0
            put<W>(D[0], add<W>(0x00C0, D[0]));                    // addi.w  #$c0,d0
            put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));      // move.w 4(a6),d1
            JSR(v.ret + 0xA2, angle_from_point_to_target_player);  // jsr angle_from_point_to_target_player
        }
        if (cc_cs()) put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // bcc.s / move.b 27(a6),d1
    }
    wr<B>(A[5] + turret_vehicle::turret_dir, move<B>(D[1]));  // .dir: move.b d1,35(a5)
    vehicle_turret_frame(v);
    if (&v == &turret_vehicle::kFirstVehicle) {
        cmp<W>(2, rd<W>(ram_stage_id));                               // cmpi.w  #2,ram_stage_id
        if (cc_eq()) {                                                // bne.s   .late
            tst<W>(rd<W>(ram_stage_number));                          // tst.w   ram_stage_number
            if (cc_eq()) {                                            // bne.s   .late
                wr<W>(A[6] + part::hit_points, move<W>(29));          // move.w #29,24(a6)
                wr<W>(A[5] + turret_vehicle::spare_hp, move<W>(14));  // move.w  #14,26(a5)
            }
        }
    }
    if (&v == &turret_vehicle::kBurstVehicle) {
        cmp<B>(turret_vehicle::burst_palette_type, rd<B>(A[5] + task::object_type));  // cmpi.b #$77,12(a5)
        if (cc_eq()) {                                                                // bne.s   .staged
            wr<B>(A[6] + enemy::colour, move<B>(0x1C));                               // move.b  #$1c,10(a6)
            wr<B>(A[5] + turret_vehicle::flash_xor, move<B>(0x21));                   // move.b  #$21,42(a5)
            wr<B>(A[5] + turret_vehicle::normal_colour, move<B>(0x1C));               // move.b  #$1c,43(a5)
        }
    } else {
        cmp<W>(3, rd<W>(ram_stage_id));  // .late: cmpi.w #3,ram_stage_id
        if (cc_hi())
            wr<W>(A[5] + turret_vehicle::fire_timer,
                  move<W>(&v == &turret_vehicle::kFirstVehicle ? 0x1010 : 0x1018));  // bls.s / move.w #$1010,24(a5)
    }
    tst<B>(rd<B>(A[6] + turret_vehicle::staged));              // .staged: tst.b 31(a6)
    if (cc_ne()) wr<B>(A[6] + head::attr_low, move<B>(0x20));  // beq.s / move.b #$20,11(a6)
    RTS();                                                     // rts
}

// One sprite entry from D1 (axis A), D2 (axis B), attribute word +10, D4
// (code) and D5 (size), into the staged list at 0x1011D0 when the part's
// byte +31 is set, else into the main list.
static void vehicle_put() {
    tst<B>(rd<B>(A[6] + turret_vehicle::staged));  // tst.b   31(a6)
    if (cc_ne()) {                                 // beq.s   .main
        A[0] = rd<L>(ram_staged_ptr_d0);           // movea.l ram_staged_ptr_d0,a0
    } else {
        A[0] = rd<L>(ram_sprite_write_ptr);  // .main: movea.l ram_sprite_write_ptr,a0
    }
    wr<W>(postinc(A[0]), move<W>(D[1]));                      // move.w  d1,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[2]));                      // move.w  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(A[6] + head::attr)));  // move.w 10(a6),(a0)+
    wr<W>(postinc(A[0]), move<W>(D[4]));                      // move.w  d4,(a0)+
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));   // move.l  #$1000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[5]));                      // move.w  d5,(a0)+
    tst<B>(rd<B>(A[6] + turret_vehicle::staged));             // tst.b   31(a6)
    if (cc_ne()) {                                            // beq.s   .main_end
        wr<L>(ram_staged_ptr_d0, move<L>(A[0]));              // move.l  a0,ram_staged_ptr_d0
        clr<L>(A[0] + staged_entry::attr);                    // clr.l   4(a0)
        return;
    }
    A[0] += 2;                                   // .main_end: addq.l #2,a0
    wr<L>(ram_sprite_write_ptr, move<L>(A[0]));  // move.l  a0,ram_sprite_write_ptr
}

// The turret loss: fresh hit points, the turret-less state word and an
// effect of type 0x18 (0x11F26 scores the turret and drops pool objects).
static void vehicle_turret_loss(const turret_vehicle::Vehicle& v) {
    if (&v == &turret_vehicle::kBurstVehicle) {
        put(D[0], moveq(0x30));                                                       // moveq   #$30,d0
        put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                                // move.l  2(a6),d2
        put(D[2], add<L>(0x01800000, D[2]));                                          // addi.l  #$1800000,d2
        JSR(v.ret + 0x1A0, score_add_kill);                                           // jsr     score_add_kill
        put(D[0], moveq(0));                                                          // moveq   #0,d0
        put(D[2], moveq(0));                                                          // moveq   #0,d2
        JSR(v.ret + 0x1AA, spawn_pool_b95c_objects);                                  // jsr     spawn_pool_b95c_objects
        cmp<B>(turret_vehicle::burst_palette_type, rd<B>(A[5] + task::object_type));  // cmpi.b #$77,12(a5)
        if (cc_eq()) {                                                                // bne.s   .loss
            put(D[0], moveq(0));                                                      // moveq   #0,d0
            put<W>(D[2], move<W>(rd<W>(ram_stage_number)));                           // move.w  ram_stage_number,d2
            JSR(v.ret + 0x1BC, spawn_pool_b95c_objects);                              // jsr     spawn_pool_b95c_objects
        }
    }
    wr<W>(A[6] + part::hit_points, move<W>(rd<W>(A[5] + turret_vehicle::spare_hp)));  // .loss: move.w 26(a5),24(a6)
    wr<W>(A[6], move<W>(v.state_word));                                               // move.w  #state,(a6)
    put(D[0], move<L>(v.block12_a));                                                  // move.l  #v1,d0
    tst<B>(rd<B>(A[6] + turret_vehicle::staged));                                     // tst.b   31(a6)
    if (cc_ne()) put(D[0], move<L>(v.block12_b));                                     // beq.s / move.l #v2,d0
    if (v.block12_c) {
        tst<B>(rd<B>(A[5] + turret_vehicle::colour_variant));  // tst.b   36(a5)
        if (cc_ne()) put(D[0], move<L>(v.block12_c));          // beq.s / move.l #v3,d0
    }
    wr<L>(ram_spawn_params + 0, move<L>(4));            // move.l  #4,ram_spawn_params
    wr<L>(ram_spawn_params + 4, move<L>(0x01000000));   // move.l  #$1000000,ram_spawn_params+4
    wr<L>(ram_spawn_params + 8, move<L>(0));            // move.l  #0,ram_spawn_params+8
    wr<L>(ram_spawn_params + 12, move<L>(D[0]));        // move.l  d0,ram_spawn_params+12
    wr<L>(ram_spawn_params + 16, move<L>(0x00010000));  // move.l  #$10000,ram_spawn_params+16
    wr<L>(ram_spawn_params + 20, move<L>(0));           // move.l  #0,ram_spawn_params+20
    wr<L>(ram_spawn_params + 24, move<L>(v.block24));   // move.l  #block24,ram_spawn_params+24
    wr<W>(ram_spawn_params + 28, move<W>(0));           // move.w  #0,ram_spawn_params+28
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));      // move.l  2(a6),d2
    put(D[3], move<L>(v.effect));                       // move.l  #effect,d3
    JSR(v.ret + 0x1F6, effect_spawn);                   // jsr     effect_spawn
}

// The kill: score, an explosion, two fragments, the death animation.
static void vehicle_kill(const turret_vehicle::Vehicle& v) {
    put(D[0], moveq(static_cast<int8_t>(v.kill_score)));  // moveq   #score,d0
    JSR(v.ret + 0x206, score_add_kill_at);                // jsr     score_add_kill_at
    put(D[0], moveq(0));                                  // moveq   #0,d0
    tst<B>(rd<B>(A[6] + turret_vehicle::staged));         // tst.b   31(a6)
    if (cc_ne()) put<W>(D[0], move<W>(0x0080));           // beq.s / move.w #$80,d0
    if (&v == &turret_vehicle::kBurstVehicle) {
        tst<W>(rd<W>(A[5] + turret_vehicle::follow));  // tst.w   44(a5)
        if (cc_ne()) put(D[0], moveq(0x18));           // beq.s / moveq #$18,d0
    }
    JSR(v.ret + 0x21C, explosion_spawn);  // jsr     explosion_spawn
    put(D[0], move<L>(0x00010000));       // move.l  #$10000,d0
    JSR(v.ret + 0x228, spawn_fragments);  // jsr     spawn_fragments
    if (v.kill_attr == turret_vehicle::KillAttr::Rewritten) {
        tst<B>(rd<B>(A[6] + turret_vehicle::staged));              // tst.b   31(a6)
        if (cc_ne()) wr<B>(A[6] + head::attr_low, move<B>(0x20));  // beq.s / move.b #$20,11(a6)
        tst<B>(rd<B>(A[5] + turret_vehicle::colour_variant));      // tst.b   36(a5)
        if (cc_ne()) wr<B>(A[6] + head::attr_low, move<B>(0x30));  // beq.s / move.b #$30,11(a6)
    }
    wr<W>(A[6] + turret_vehicle::layer_word, move<W>(4));  // move.w  #4,18(a6)
}

// The per-frame body shared by the three; the caller ends the routine by
// *exit: 1 its delete exit, 2 its kill exit, 3 a return.
static void vehicle_frame(const turret_vehicle::Vehicle& v, int* exit) {
    *exit = 0;
    JSR(v.ret + 0x250, run_move_script);  // jsr     run_move_script
    if (&v == &turret_vehicle::kBurstVehicle) {
        tst<W>(rd<W>(A[5] + turret_vehicle::follow));           // tst.w   44(a5)
        if (cc_ne()) {                                          // beq.s   .view
            put<W>(D[0], move<W>(rd<W>(ram_encounter_drift)));  // move.w ram_10DC5C,d0
            rmw<W>(A[6] + head::pos_b, add<W>, D[0]);           // add.w   d0,4(a6)
        }
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_b)));   // .view: move.w 4(a6),d0
    put<W>(D[0], add<W>(v.view_b, D[0]));               // addi.w  #margin,d0
    put<W>(D[0], add<W>(rd<W>(ram_pan_offset), D[0]));  // add.w   ram_pan_offset,d0
    cmp<W>(v.view_limit, D[0]);                         // cmpi.w  #limit,d0
    bool inside = cc_cs();                              // bcc.s   .outside
    if (inside) {
        put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d0
        put<W>(D[0], add<W>(v.view_a, D[0]));              // addi.w  #margin,d0
        cmp<W>(v.view_limit, D[0]);                        // cmpi.w  #limit,d0
        inside = cc_cs();                                  // bcc.s   .outside
    }
    if (inside) {
        wr<W>(A[5] + enemy::seen, move<W>(D[4]));  // move.w  d4,22(a5)
    } else {
        tst<W>(rd<W>(A[5] + enemy::seen));  // .outside: tst.w 22(a5)
        if (cc_ne()) {                      // beq.s   .hits
            *exit = 1;
            return;
        }
    }
    enemy_hit_flags();  // .hits:
    if (cc_eq()) {      // bne.s   .hit
        if (&v == &turret_vehicle::kBurstVehicle) {
            wr<B>(A[6] + enemy::colour, move<B>(rd<B>(A[5] + turret_vehicle::normal_colour)));  // move.b 43(a5),10(a6)
        } else {
            wr<B>(A[6] + enemy::colour, move<B>(enemy::colour_normal));  // move.b #$20,10(a6)
        }
    } else {
        // Unlike the shared hit: the colour flips in place, and the last
        // member takes its flip from the task.
        rmw<B>(A[6], and_<B>, enemy::hit_clear);  // .hit: andi.b #$e1,(a6)
        JSR(v.ret + 0x290, score_add_hit);        // jsr     score_add_hit
        if (&v == &turret_vehicle::kBurstVehicle) {
            put<B>(D[0], move<B>(rd<B>(A[5] + turret_vehicle::flash_xor)));  // move.b  42(a5),d0
            rmw<B>(A[6] + enemy::colour, eor<B>, D[0]);                      // eor.b   d0,10(a6)
        } else {
            rmw<B>(A[6] + enemy::colour, eor<B>, enemy::colour_flip);  // eori.b #$1d,10(a6)
        }
        tst<W>(rd<W>(A[6] + part::hit_points));                 // tst.w   24(a6)
        if (cc_mi()) {                                          // bpl.s   .body
            rmw<W>(A[6] + turret_vehicle::turrets, sub<W>, 1);  // subq.w  #1,28(a6)
            if (cc_cs()) {                                      // bcc.s   .loss
                HELPER(vehicle_kill(v));
                *exit = 2;
                return;
            }
            HELPER(vehicle_turret_loss(v));  // .loss:
        }
    }
    // The body: one of 32 frames by the heading.
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // .body: move.b 27(a6),d1
    vehicle_2k_of_d1();
    if (v.body_offset) {
        put<W>(D[1], move<W>(D[0]));                 // move.w  d0,d1
        put<W>(D[1], add<W>(D[1], D[1]));            // add.w   d1,d1
        wr<W>(A[5] + v.body_offset, move<W>(D[1]));  // move.w  d1,body(a5)
    }
    if (v.body_frames == turret_vehicle::BodyFrames::Nine) {
        A[0] = rom_enemy_11f26_body_offsets;                 // lea     rom_enemy_11f26_body_offsets,a0
        adda_w(A[0], D[1]);                                  // adda.w  d1,a0
        wr<L>(A[6] + head::offset_a, move<L>(rd<L>(A[0])));  // move.l  (a0),6(a6)
        put<W>(D[1], move<W>(D[0]));                         // move.w  d0,d1
        put<W>(D[1], lsr<W>(1, D[1]));                       // lsr.w   #1,d1
        put<W>(D[0], lsl<W>(2, D[0]));                       // lsl.w   #2,d0
        put<W>(D[0], add<W>(D[1], D[0]));                    // add.w   d1,d0
    } else {
        put<W>(D[0], add<W>(D[0], D[0]));  // add.w   d0,d0
    }
    put<W>(D[0], add<W>(v.body_code, D[0]));                   // addi.w  #code,d0
    wr<W>(A[6] + head::code, move<W>(D[0]));                   // move.w  d0,12(a6)
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));          // move.w  2(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[6] + head::offset_a), D[1]));  // add.w 6(a6),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));          // move.w  4(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[6] + head::offset_b), D[2]));  // add.w 8(a6),d2
    put<W>(D[4], move<W>(rd<W>(A[6] + head::code)));           // move.w  12(a6),d4
    put<W>(D[5], move<W>(rd<W>(A[6] + head::size)));           // move.w  14(a6),d5
    vehicle_put();
    tst<W>(rd<W>(A[6] + turret_vehicle::turrets));  // tst.w   28(a6)
    if (cc_eq()) {                                  // beq.w   .done
        *exit = 3;
        return;
    }
    tst<W>(rd<W>(ram_freeze));  // tst.w   ram_freeze
    if (cc_eq()) {              // bne.w   .turret
        if (&v == &turret_vehicle::kBurstVehicle) {
            put<B>(D[1], move<B>(rd<B>(A[5] + turret_vehicle::turret_dir)));  // move.b 35(a5),d1
            rmw<B>(A[5] + turret_vehicle::burst_aim_timer, sub<B>, 1);        // subq.b  #1,36(a5)
            bool shoot = true;
            if (cc_cs()) {  // bcc.s   .frame
                wr<B>(A[5] + turret_vehicle::burst_aim_timer,
                      move<B>(rd<B>(A[5] + turret_vehicle::burst_aim_interval)));  // move.b 37(a5),36(a5)
                if (!vehicle_any_player()) shoot = false;                          // bpl.w   .turret
                if (shoot) HELPER(vehicle_aim(v, v.ret + 0x340));
            }
            if (shoot) {
                vehicle_turret_frame(v);                                   // .frame:
                rmw<B>(A[5] + turret_vehicle::fire_timer, sub<B>, 1);      // subq.b  #1,24(a5)
                if (cc_cs()) {                                             // bcc.w   .turret
                    wr<B>(A[5] + turret_vehicle::fire_timer, move<B>(3));  // move.b  #3,24(a5)
                    btst<B>(part::bit_shootable, rd<B>(A[6]));             // btst  #5,(a6)
                    if (cc_ne()) {                                         // beq.s   .count
                        JSR(v.ret + 0x37C, part_player_distance_test);     // jsr part_player_distance_test
                        if (cc_cc()) {                                     // bcs.s   .count
                            put(D[0], moveq(8));                           // moveq   #8,d0
                            put<W>(D[1], move<W>(rd<W>(A[5] + turret_vehicle::turret_word)));  // move.w 34(a5),d1
                            A[0] = rom_enemy_11f26_spread;  // lea     rom_enemy_11f26_spread,a0
                            put(D[2], moveq(0));            // moveq   #0,d2
                            put<B>(D[2], move<B>(rd<B>(A[5] + turret_vehicle::burst_count)));  // move.b 38(a5),d2
                            put<B>(D[1], add<B>(rd<B>(A[0] + sext<W>(D[2])), D[1]));           // add.b 0(a0,d2.w),d1
                            vehicle_muzzle(v);
                            JSR(v.ret + 0x3B6, fire_bullet_plain);  // jsr  fire_bullet_plain
                        }
                    }
                    rmw<B>(A[5] + turret_vehicle::burst_count, sub<B>, 1);  // .count: subq.b #1,38(a5)
                    if (cc_cs()) {                                          // bcc.s   .turret
                        wr<B>(A[5] + turret_vehicle::burst_count,
                              move<B>(rd<B>(A[5] + turret_vehicle::burst_len)));  // move.b 39(a5),38(a5)
                        wr<B>(A[5] + turret_vehicle::fire_timer,
                              move<B>(rd<B>(A[5] + turret_vehicle::fire_interval)));  // move.b 25(a5),24(a5)
                    }
                }
            }
        } else {
            rmw<B>(A[5] + turret_vehicle::aim_timer, sub<B>, 1);  // subq.b  #1,37(a5)
            bool fire = true;
            if (cc_cs()) {                                            // bcc.s   .fire
                wr<B>(A[5] + turret_vehicle::aim_timer, move<B>(3));  // move.b  #3,37(a5)
                if (!vehicle_any_player()) fire = false;              // bpl.w   .turret
                if (fire) {
                    HELPER(vehicle_aim(v, v.ret + 0x340));
                    vehicle_turret_frame(v);
                }
            }
            if (fire) {
                rmw<B>(A[5] + turret_vehicle::fire_timer, sub<B>, 1);  // .fire: subq.b #1,24(a5)
                if (cc_cs()) {                                         // bcc.s   .turret
                    wr<B>(A[5] + turret_vehicle::fire_timer,
                          move<B>(rd<B>(A[5] + turret_vehicle::fire_interval)));  // move.b 25(a5),24(a5)
                    btst<B>(part::bit_shootable, rd<B>(A[6]));                    // btst  #5,(a6)
                    if (cc_ne()) {                                                // beq.s   .turret
                        JSR(v.ret + 0x37C, part_player_distance_test);            // jsr part_player_distance_test
                        if (cc_cc()) {                                            // bcs.s   .turret
                            put(D[0], moveq(5));                                  // moveq   #5,d0
                            put<W>(D[1], move<W>(rd<W>(A[5] + turret_vehicle::turret_word)));  // move.w 34(a5),d1
                            vehicle_muzzle(v);
                            JSR(v.ret + 0x3B6, fire_bullet_plain);  // jsr  fire_bullet_plain
                        }
                    }
                }
            }
        }
    }
    // The turret sprite.
    if (v.mounts) {
        vehicle_mount(v);                                  // .turret:
        put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d1
        put<W>(D[1], add<W>(rd<W>(A[0]), D[1]));           // add.w   (a0),d1
        put<W>(D[1], sub<W>(0x0400, D[1]));                // subi.w  #$400,d1
        put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
        put<W>(D[2], add<W>(rd<W>(A[0] + 2), D[2]));       // add.w   2(a0),d2
        put<W>(D[2], sub<W>(0x0400, D[2]));                // subi.w  #$400,d2
        put<W>(D[5], move<W>(0x0202));                     // move.w  #$202,d5
    } else {
        put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // .turret: move.l 2(a6),d2
        put(D[2], sub<L>(0x013F0200, D[2]));            // subi.l  #$13f0200,d2
        put(D[1], move<L>(D[2]));                       // move.l  d2,d1
        put(D[1], swap(D[1]));                          // swap    d1
        put<W>(D[5], move<W>(0x0101));                  // move.w  #$101,d5
    }
    put<W>(D[4], move<W>(rd<W>(A[5] + turret_vehicle::turret_code)));  // move.w  30(a5),d4
    vehicle_put();
    *exit = 3;  // rts
}

// ---- Type 0x1162C ------------------------------------------------------------

GAME_ROUTINE(0x01162E, enemy_1162c_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    TAIL(m68k_011634);
}

GAME_ROUTINE(0x011634, m68k_011634) {
    if (cc_ne()) TAIL(m68k_011626);  // bne.s   m68k_011626
    return vehicle_init(turret_vehicle::kFirstVehicle);
}

GAME_ROUTINE(0x011746, m68k_011746) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x01174C, enemy_1162c_update) {
    if (enemy_dying()) {
        TAIL(m68k_011746);  // bra.s   m68k_011746
    }
    int exit = 0;
    HELPER(vehicle_frame(turret_vehicle::kFirstVehicle, &exit));
    if (exit == 1) TAIL(m68k_01177E);
    if (exit == 2) TAIL(m68k_011854);
    if (exit == 3) RTS();
}

GAME_ROUTINE(0x01177E, m68k_01177E) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x011854, m68k_011854) {
    TAIL(anim_start);  // jmp     anim_start
}

// ---- Type 0x11A62 ------------------------------------------------------------

GAME_ROUTINE(0x011A64, enemy_11a62_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(enemy_11a62_init_body);
}

GAME_ROUTINE(0x011A66, enemy_11a62_init_body) { return vehicle_init(turret_vehicle::kSecondVehicle); }

GAME_ROUTINE(0x011B4E, m68k_011B4E) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x011B54, enemy_11a62_update) {
    if (enemy_dying()) {
        TAIL(m68k_011B4E);  // bra.s   m68k_011B4E
    }
    int exit = 0;
    HELPER(vehicle_frame(turret_vehicle::kSecondVehicle, &exit));
    if (exit == 1) TAIL(m68k_011B86);
    if (exit == 2) TAIL(m68k_011C5C);
    if (exit == 3) RTS();
}

GAME_ROUTINE(0x011B86, m68k_011B86) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x011C5C, m68k_011C5C) {
    TAIL(anim_start);  // jmp     anim_start
}

// ---- Type 0x11F26 ------------------------------------------------------------

GAME_ROUTINE(0x011F20, m68k_011F20) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x011F28, enemy_11f26_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    TAIL(m68k_011F2E);
}

GAME_ROUTINE(0x011F2E, m68k_011F2E) {
    if (cc_ne()) TAIL(m68k_011F20);  // bne.s   m68k_011F20
    return vehicle_init(turret_vehicle::kBurstVehicle);
}

GAME_ROUTINE(0x012036, m68k_012036) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x01203C, enemy_11f26_update) {
    if (enemy_dying()) {
        TAIL(m68k_012036);  // bra.s   m68k_012036
    }
    int exit = 0;
    HELPER(vehicle_frame(turret_vehicle::kBurstVehicle, &exit));
    if (exit == 1) TAIL(m68k_01207E);
    if (exit == 2) TAIL(m68k_012170);
    if (exit == 3) RTS();
}

GAME_ROUTINE(0x01207E, m68k_01207E) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x012170, m68k_012170) {
    TAIL(anim_start);  // jmp     anim_start
}

}  // namespace game
