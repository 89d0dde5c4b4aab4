// The banking gunship (type 0x17DA8): a two-part enemy drawn in the staged
// list. The first part carries the body, engine flames, wing sprites that
// bank with the direction of travel, two gun sprites whose cycle switches on
// aimed volleys, a turret that fires a fan of fifteen bullets (three fans
// from stage id 4 on) and a shadow. The second part record is never moved
// or drawn; three of its words hold the large flame code and the flame
// roll-out after a full bank.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_17da8_hp = 0x017E20;            // 4 words by stage number 0, 1, 2, 3+
constexpr uint32_t rom_enemy_17da8_work = 0x017E2A;          // 16 words to task +22..+53
constexpr uint32_t rom_enemy_17da8_parts = 0x017E4A;         // the two parts
constexpr uint32_t rom_enemy_17da8_cycle = 0x0182D0;         // 8 gun codes by offset 14, 12, ... 0
constexpr uint32_t rom_enemy_17da8_flames = 0x018526;        // 5 entries of 6 words by bank index
constexpr uint32_t rom_enemy_17da8_rollout_high = 0x018562;  // the same layout, after banking to 8
constexpr uint32_t rom_enemy_17da8_rollout_low = 0x01859E;   // and after banking to 0
}  // namespace

namespace banking_gunship {
// Task fields.
constexpr uint32_t gun_pause = 0x18;     /* byte */
constexpr uint32_t gun_pause_len = 0x19; /* byte */
constexpr uint32_t gun_code = 0x1A;      /* word */
constexpr uint32_t volleys_left = 0x1C;  /* byte */
constexpr uint32_t volleys_reload = 0x1D;
constexpr uint32_t volley_timer = 0x1E; /* byte */
constexpr uint32_t volley_start = 0x1F; /* byte */
constexpr uint32_t cycle_index = 0x20;  /* word: 14, 12, ... 0 */
constexpr uint32_t cycle_timer = 0x22;  /* byte */
constexpr uint32_t cycle_reload = 0x23;
constexpr uint32_t small_flame = 0x24; /* word: 0xA7D7..0xA7DC */
constexpr uint32_t bank_timer = 0x26;  /* byte */
constexpr uint32_t bank_reload = 0x27;
constexpr uint32_t bank = 0x28;         /* word: 0, 2, 4, 6, 8; 4 is level */
constexpr uint32_t turret_dir = 0x2A;   /* word; byte +0x2B the direction */
constexpr uint32_t turret_frame = 0x2C; /* word */
constexpr uint32_t turret_code = 0x2E;  /* word */
constexpr uint32_t turn_timer = 0x30;   /* byte */
constexpr uint32_t turn_reload = 0x31;
constexpr uint32_t fan_timer = 0x32; /* byte */
constexpr uint32_t fan_reload = 0x33;

// Part fields: the first part's gun mode, and the second part as storage.
constexpr uint32_t gun_mode = 0x1C;                   /* part +0x1C word: 0 cycling, 1 volleys */
constexpr uint32_t large_flame = part::size + 0x06;   /* second part word +6 */
constexpr uint32_t rollout_left = part::size + 0x0A;  /* second part word +10: 8, 6, ... 0 */
constexpr uint32_t rollout_table = part::size + 0x0C; /* second part long +12 */

constexpr uint16_t volley_code = 0xA7CB;
constexpr uint16_t turret_code_base = 0xA577;
constexpr uint16_t blink_hp = 0x114;
constexpr uint16_t flame_attr = 0x1530;
constexpr uint16_t first_stage_hp = 0x03E6;
constexpr uint16_t spread_stage = 4;  // stage ids from here on: three fans; at it: bullet type 0x14

// The fan: D1 and the speed change step from bullet to bullet.
constexpr int8_t kFan[15][2] = {{16, 0}, {-1, -2}, {-1, -2}, {-30, 4}, {1, -2}, {1, -2}, {6, 7}, {1, -2},
                                {1, -2}, {14, 4},  {-1, -2}, {-1, -2}, {-6, 7}, {0, -2}, {0, -2}};
}  // namespace banking_gunship

GAME_ROUTINE(0x017DAA, enemy_17da8_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(m68k_017DAC);
}

GAME_ROUTINE(0x017DAC, m68k_017DAC) {
    A[0] = rom_enemy_17da8_parts;                      // lea     rom_enemy_17da8_parts,a0
    JSR(0x017DB6, copy_part_templates);                // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = rom_enemy_17da8_work;                       // lea     rom_enemy_17da8_work,a0
    A[1] = A[5] + enemy::work;                         // lea     22(a5),a1
    for (int i = 0; i < 16; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                                    // move.w  ram_stage_number,d0
    cmp<W>(2, D[0]);                                                                   // cmpi.w  #2,d0
    if (cc_hi()) put(D[0], moveq(3));                                                  // bls.s / moveq #3,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                                  // add.w   d0,d0
    A[0] = rom_enemy_17da8_hp;                                                         // lea     rom_enemy_17da8_hp,a0
    wr<W>(A[6] + part::hit_points, move<W>(rd<W>(A[0] + sext<W>(D[0]))));              // move.w 0(a0,d0.w),24(a6)
    put<W>(D[0], lsl<W>(3, D[0]));                                                     // lsl.w   #3,d0
    rmw<B>(A[5] + banking_gunship::gun_pause, sub<B>, D[0]);                           // sub.b   d0,24(a5)
    rmw<B>(A[5] + banking_gunship::gun_pause_len, sub<B>, D[0]);                       // sub.b   d0,25(a5)
    rmw<B>(A[5] + banking_gunship::fan_reload, sub<B>, D[0]);                          // sub.b   d0,51(a5)
    rmw<B>(A[5] + banking_gunship::fan_timer, sub<B>, D[0]);                           // sub.b   d0,50(a5)
    tst<W>(rd<W>(ram_stage_number));                                                   // tst.w   ram_stage_number
    if (cc_eq())
        wr<W>(A[6] + part::hit_points, move<W>(banking_gunship::first_stage_hp));  // bne.s / move.w #$3e6,24(a6)
    TAIL(m68k_017E1A);
}

GAME_ROUTINE(0x017E1A, m68k_017E1A) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

// D1 = the direction (256 steps), D2 = the muzzle, D3 = 0: fifteen bullets
// in five spokes of three. D2 and D3 are kept.
GAME_ROUTINE(0x018444, enemy_17da8_fan) {
    put(D[0], move<L>(0xFFFC000E));                              // move.l  #$fffc000e,d0
    cmp<W>(banking_gunship::spread_stage, rd<W>(ram_stage_id));  // cmpi.w  #4,ram_stage_id
    if (cc_eq()) put<W>(D[0], move<W>(0x0014));                  // bne.s / move.w #$14,d0
    for (uint32_t i = 0; i < 15; ++i) {
        const int8_t dd = banking_gunship::kFan[i][0], ds = banking_gunship::kFan[i][1];
        if (dd > 0) put<B>(D[1], add<B>(static_cast<uint32_t>(dd), D[1]));   // addi.b #dd,d1
        if (dd < 0) put<B>(D[1], sub<B>(static_cast<uint32_t>(-dd), D[1]));  // subi.b #-dd,d1
        if (ds) {
            put(D[0], swap(D[0]));                                               // swap    d0
            if (ds > 0) put<W>(D[0], add<W>(static_cast<uint32_t>(ds), D[0]));   // addq.w #ds,d0
            if (ds < 0) put<W>(D[0], sub<W>(static_cast<uint32_t>(-ds), D[0]));  // subq.w #-ds,d0
            put(D[0], swap(D[0]));                                               // swap    d0
        }
        if (i == 14) TAIL(m68k_018520);
        JSR(0x018458 + 0x0E * i, fire_bullet);  // jsr     fire_bullet
    }
}

GAME_ROUTINE(0x018520, m68k_018520) {
    TAIL(fire_bullet);  // jmp     fire_bullet
}

// The two guns' aimed shots.
static void banking_gunship_volley() {
    JSR(0x0181F2, outside_a_band_test);                   // jsr     outside_a_band_test
    if (cc_cs()) return;                                  // bcs.s   .done
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));     // move.w  2(a6),d0
    put<W>(D[0], sub<W>(0x0500, D[0]));                   // subi.w  #$500,d0
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));     // move.w  4(a6),d1
    put<W>(D[1], sub<W>(0x0400, D[1]));                   // subi.w  #$400,d1
    put<W>(D[6], move<W>(D[0]));                          // move.w  d0,d6
    put(D[6], swap(D[6]));                                // swap    d6
    put<W>(D[6], move<W>(D[1]));                          // move.w  d1,d6
    JSR(0x018216, angle256_from_point_to_target_player);  // jsr     angle256_from_point_to_target_player
    if (cc_cs()) return;                                  // bcs.s   .done
    put(D[0], moveq(8));                                  // moveq   #8,d0
    put(D[2], move<L>(D[6]));                             // move.l  d6,d2
    put(D[3], moveq(0));                                  // moveq   #0,d3
    JSR(0x018224, fire_bullet);                           // jsr     fire_bullet
    put<W>(D[6], add<W>(0x0800, D[6]));                   // addi.w  #$800,d6
    put(D[0], move<L>(D[6]));                             // move.l  d6,d0
    put(D[0], swap(D[0]));                                // swap    d0
    put<W>(D[1], move<W>(D[6]));                          // move.w  d6,d1
    JSR(0x018236, angle256_from_point_to_target_player);  // jsr     angle256_from_point_to_target_player
    put(D[0], moveq(8));                                  // moveq   #8,d0
    put(D[2], move<L>(D[6]));                             // move.l  d6,d2
    put(D[3], moveq(0));                                  // moveq   #0,d3
    JSR(0x018244, fire_bullet);                           // jsr     fire_bullet
}

// The gun: the pause, the sprite cycle that starts volley mode, or the volleys.
static void banking_gunship_gun() {
    tst<B>(rd<B>(A[5] + banking_gunship::gun_pause));          // tst.b   24(a5)
    if (cc_ne()) {                                             // beq.s   .cycle
        rmw<B>(A[5] + banking_gunship::gun_pause, sub<B>, 1);  // subq.b  #1,24(a5)
        return;
    }
    tst<W>(rd<W>(A[6] + banking_gunship::gun_mode));             // .cycle: tst.w 28(a6)
    if (cc_eq()) {                                               // bne.s   .volleys
        rmw<B>(A[5] + banking_gunship::cycle_timer, sub<B>, 1);  // subq.b  #1,34(a5)
        if (cc_cc()) return;                                     // bcc.s   .done
        wr<B>(A[5] + banking_gunship::cycle_timer,
              move<B>(rd<B>(A[5] + banking_gunship::cycle_reload)));        // move.b 35(a5),34(a5)
        put<W>(D[0], move<W>(rd<W>(A[5] + banking_gunship::cycle_index)));  // move.w  32(a5),d0
        A[0] = rom_enemy_17da8_cycle;                                       // lea     rom_enemy_17da8_cycle,a0
        wr<W>(A[5] + banking_gunship::gun_code, move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w 0(a0,d0.w),26(a5)
        cmp<W>(banking_gunship::volley_code, rd<W>(A[5] + banking_gunship::gun_code));  // cmpi.w  #$a7cb,26(a5)
        if (cc_eq()) wr<W>(A[6] + banking_gunship::gun_mode, move<W>(1));               // bne.s / move.w #1,28(a6)
        rmw<W>(A[5] + banking_gunship::cycle_index, sub<W>, 2);                         // subq.w  #2,32(a5)
        if (cc_cc()) return;                                                            // bcc.s   .done
        wr<W>(A[5] + banking_gunship::cycle_index, move<W>(14));                        // move.w  #14,32(a5)
        wr<B>(A[5] + banking_gunship::gun_pause,
              move<B>(rd<B>(A[5] + banking_gunship::gun_pause_len)));  // move.b 25(a5),24(a5)
        return;
    }
    rmw<B>(A[5] + banking_gunship::volley_timer, sub<B>, 1);  // .volleys: subq.b #1,30(a5)
    if (cc_cc()) return;                                      // bcc.s   .done
    wr<B>(A[5] + banking_gunship::volley_timer, move<B>(4));  // move.b  #4,30(a5)
    HELPER(banking_gunship_volley());
    rmw<B>(A[5] + banking_gunship::volleys_left, sub<B>, 1);  // subq.b  #1,28(a5)
    if (cc_cc()) return;                                      // bcc.s   .done
    wr<B>(A[5] + banking_gunship::volleys_left,
          move<B>(rd<B>(A[5] + banking_gunship::volleys_reload)));  // move.b 29(a5),28(a5)
    wr<B>(A[5] + banking_gunship::volley_timer,
          move<B>(rd<B>(A[5] + banking_gunship::volley_start)));  // move.b 31(a5),30(a5)
    wr<B>(A[5] + banking_gunship::gun_pause, move<B>(8));         // move.b  #8,24(a5)
    clr<W>(A[6] + banking_gunship::gun_mode);                     // clr.w   28(a6)
}

// The bank index steps toward the side of the course, or toward level
// when the gunship stands or crawls; a full bank starts a flame roll-out.
static void banking_gunship_bank() {
    rmw<B>(A[5] + banking_gunship::bank_timer, sub<B>, 1);  // subq.b  #1,38(a5)
    if (cc_cc()) return;                                    // bcc.s   .flames
    wr<B>(A[5] + banking_gunship::bank_timer,
          move<B>(rd<B>(A[5] + banking_gunship::bank_reload)));    // move.b 39(a5),38(a5)
    cmp<B>(enemy::stopped, rd<B>(A[6] + head::direction));         // cmpi.b  #$3f,27(a6)
    if (cc_ls()) {                                                 // bhi.s   .level
        cmp<B>(1, rd<B>(A[6] + head::speed));                      // cmpi.b  #1,26(a6)
        if (cc_hi()) {                                             // bls.s   .level
            put<B>(D[0], move<B>(rd<B>(A[6] + head::direction)));  // move.b 27(a6),d0
            put<B>(D[0], sub<B>(0x10, D[0]));                      // subi.b  #$10,d0
            put<B>(D[0], and_<B>(0x3F, D[0]));                     // andi.b  #$3f,d0
            cmp<B>(0x20, D[0]);                                    // cmpi.b  #$20,d0
            if (cc_cs()) {                                         // bcc.s   .right
                tst<W>(rd<W>(A[5] + banking_gunship::bank));       // tst.w   40(a5)
                if (cc_eq()) return;                               // beq.s   .flames
                rmw<W>(A[5] + banking_gunship::bank, sub<W>, 2);   // subq.w  #2,40(a5)
                if (cc_ne()) return;                               // bne.s   .flames
                wr<L>(A[6] + banking_gunship::rollout_table,
                      move<L>(rom_enemy_17da8_rollout_low));              // move.l #rollout_low,44(a6)
                wr<W>(A[6] + banking_gunship::rollout_left, move<W>(8));  // move.w  #8,42(a6)
                return;
            }
            cmp<W>(8, rd<W>(A[5] + banking_gunship::bank));   // .right: cmpi.w #8,40(a5)
            if (cc_eq()) return;                              // beq.s   .flames
            rmw<W>(A[5] + banking_gunship::bank, add<W>, 2);  // addq.w  #2,40(a5)
            cmp<W>(8, rd<W>(A[5] + banking_gunship::bank));   // cmpi.w  #8,40(a5)
            if (cc_ne()) return;                              // bne.s   .flames
            wr<L>(A[6] + banking_gunship::rollout_table,
                  move<L>(rom_enemy_17da8_rollout_high));             // move.l #rollout_high,44(a6)
            wr<W>(A[6] + banking_gunship::rollout_left, move<W>(8));  // move.w  #8,42(a6)
            return;
        }
    }
    cmp<W>(4, rd<W>(A[5] + banking_gunship::bank));       // .level: cmpi.w #4,40(a5)
    if (cc_eq()) return;                                  // beq.s   .flames
    if (cc_cs()) {                                        // bhi.s   .down
        rmw<W>(A[5] + banking_gunship::bank, add<W>, 2);  // addq.w  #2,40(a5)
    } else {
        rmw<W>(A[5] + banking_gunship::bank, sub<W>, 2);  // .down: subq.w #2,40(a5)
    }
}

// The four large flames from the entry of the bank index, or of a roll-out.
static void banking_gunship_flames() {
    A[2] = rom_enemy_17da8_flames;                                           // lea     rom_enemy_17da8_flames,a2
    put<W>(D[0], move<W>(rd<W>(A[5] + banking_gunship::bank)));              // move.w  40(a5),d0
    tst<W>(rd<W>(A[6] + banking_gunship::rollout_left));                     // tst.w   42(a6)
    if (cc_ne()) {                                                           // beq.s   .entry
        put<W>(D[0], move<W>(rd<W>(A[6] + banking_gunship::rollout_left)));  // move.w  42(a6),d0
        rmw<W>(A[6] + banking_gunship::rollout_left, sub<W>, 2);             // subq.w  #2,42(a6)
        A[2] = rd<L>(A[6] + banking_gunship::rollout_table);                 // movea.l 44(a6),a2
    }
    put<W>(D[1], move<W>(D[0]));                                        // .entry: move.w d0,d1
    put<W>(D[0], add<W>(D[0], D[0]));                                   // add.w   d0,d0
    put<W>(D[0], add<W>(D[1], D[0]));                                   // add.w   d1,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                   // add.w   d0,d0
    adda_w(A[2], D[0]);                                                 // adda.w  d0,a2
    put<W>(D[3], move<W>(banking_gunship::flame_attr));                 // move.w  #$1530,d3
    put<W>(D[4], move<W>(rd<W>(A[6] + banking_gunship::large_flame)));  // move.w  38(a6),d4
    put<W>(D[5], move<W>(0x0101));                                      // move.w  #$101,d5
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                   // move.w  2(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[2]), D[1]));                            // add.w   (a2),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                   // move.w  4(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[2] + 2), D[2]));                        // add.w   2(a2),d2
    JSR(0x018168, sprite_put_regs_staged_d4);                           // jsr   sprite_put_regs_staged_d4
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                   // move.w  4(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[2] + 4), D[2]));                        // add.w   4(a2),d2
    JSR(0x018176, sprite_put_regs_staged_d4);                           // jsr     sprite_put_regs_staged_d4
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                   // move.w  2(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[2] + 6), D[1]));                        // add.w   6(a2),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                   // move.w  4(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[2] + 8), D[2]));                        // add.w   8(a2),d2
    JSR(0x01818C, sprite_put_regs_staged_d4);                           // jsr     sprite_put_regs_staged_d4
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                   // move.w  4(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[2] + 10), D[2]));                       // add.w   10(a2),d2
    JSR(0x01819A, sprite_put_regs_staged_d4);                           // jsr     sprite_put_regs_staged_d4
}

// The kill: score, pool objects, fragments, the dying course, eight debris
// effects; then the death animation after releasing the second part.
static void banking_gunship_kill() {
    put<W>(D[0], move<W>(0x0220));                   // move.w  #$220,d0
    JSR(0x017F40, score_add_kill_at);                // jsr     score_add_kill_at
    put(D[0], moveq(0));                             // moveq   #0,d0
    put(D[2], moveq(3));                             // moveq   #3,d2
    JSR(0x017F4A, spawn_pool_b95c_objects);          // jsr     spawn_pool_b95c_objects
    put(D[0], move<L>(0x00010000));                  // move.l  #$10000,d0
    JSR(0x017F56, spawn_fragments);                  // jsr     spawn_fragments
    rmw<L>(A[6] + head::pos_a, sub<L>, 0x08000000);  // subi.l  #$8000000,2(a6)
    wr<W>(A[6] + head::speed, move<W>(0x0480));      // move.w  #$480,26(a6)
    A[0] = ram_spawn_params;                         // lea     ram_spawn_params,a0
    wr<L>(A[0] + 0, move<L>(4));                     // move.l  #4,(a0)
    wr<L>(A[0] + 4, move<L>(0x0C000000));            // move.l  #$c000000,4(a0)
    wr<L>(A[0] + 8, move<L>(0x00000400));            // move.l  #$400,8(a0)
    wr<L>(A[0] + 12, move<L>(0x30FF2001));           // move.l  #$30ff2001,12(a0)
    wr<L>(A[0] + 16, move<L>(0x00010000));           // move.l  #$10000,16(a0)
    wr<L>(A[0] + 20, move<L>(0));                    // move.l  #0,20(a0)
    wr<L>(A[0] + 24, move<L>(0x00008025));           // move.l  #$8025,24(a0)
    wr<W>(A[0] + 28, move<W>(2));                    // move.w  #2,28(a0)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));   // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris));               // move.l  #$180000,d3
    JSR(0x017FB0, effect_spawn);                     // jsr     effect_spawn
    A[0] = ram_spawn_params;                         // lea     ram_spawn_params,a0
    wr<L>(A[0] + 4, move<L>(0x08000000));            // move.l  #$8000000,4(a0)
    wr<W>(A[0] + 10, move<W>(0x0000));               // move.w  #0,10(a0)
    wr<W>(A[0] + 26, move<W>(0x8024));               // move.w  #$8024,26(a0)
    wr<W>(A[0] + 28, move<W>(4));                    // move.w  #4,28(a0)
    JSR(0x017FD0, effect_spawn);                     // jsr     effect_spawn
    for (uint32_t side = 0; side < 2; ++side) {
        A[0] = ram_spawn_params;                                    // lea     ram_spawn_params,a0
        wr<L>(A[0] + 4, move<L>(side ? 0x05FFFC00 : 0x06000400));   // move.l #offset,4(a0)
        wr<W>(A[0] + 10, move<W>(side ? 0x0CB0 : 0x0C50));          // move.w  #w10,10(a0)
        wr<W>(A[0] + 26, move<W>(0x8021));                          // move.w  #$8021,26(a0)
        wr<W>(A[0] + 28, move<W>(0));                               // move.w  #0,28(a0)
        if (!side) wr<W>(A[0] + 30, move<W>(0x2201));               // move.w  #$2201,30(a0)
        wr<L>(A[0] + 32, move<L>(side ? 0x000118FF : 0x000128FF));  // move.l #l32,32(a0)
        JSR(0x018000 + 0x3C * side, effect_spawn);                  // jsr     effect_spawn
        A[0] = ram_spawn_params;                                    // lea     ram_spawn_params,a0
        wr<B>(A[0] + 10, move<B>(0x08));                            // move.b  #8,10(a0)
        wr<W>(A[0] + 26, move<W>(0x8020));                          // move.w  #$8020,26(a0)
        JSR(0x018010 + 0x3C * side, effect_spawn);                  // jsr     effect_spawn
        A[0] = ram_spawn_params;                                    // lea     ram_spawn_params,a0
        wr<B>(A[0] + 10, move<B>(0x04));                            // move.b  #4,10(a0)
        wr<W>(A[0] + 26, move<W>(0x8023));                          // move.w  #$8023,26(a0)
        JSR(0x018020 + 0x3C * side, effect_spawn);                  // jsr     effect_spawn
    }
    clr<W>(A[6] + head::anim_timer);  // clr.w   16(a6)
}

GAME_ROUTINE(0x017E90, m68k_017E90) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x017E96, enemy_17da8_update) {
    if (enemy_dying()) {
        TAIL(m68k_017E90);
    }
    JSR(0x017EA2, run_move_script);         // jsr     run_move_script
    JSR(0x017EA8, outside_view_test_wide);  // jsr     outside_view_test_wide
    if (enemy_left_view()) TAIL(m68k_017EB0);
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(enemy::colour_flip_1f, 0x017ECE));
        if (cc_mi()) {  // bpl.s   .colour
            HELPER(banking_gunship_kill());
            TAIL(m68k_018078);
        }
    } else {
        enemy_idle_colour(enemy::colour_normal_22, banking_gunship::blink_hp);
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));                                // .colour: move.b d0,10(a6)
    rmw<W>(A[5] + banking_gunship::small_flame, add<W>, 1);                    // addq.w  #1,36(a5)
    cmp<W>(0xA7DD, rd<W>(A[5] + banking_gunship::small_flame));                // cmpi.w  #$a7dd,36(a5)
    if (cc_eq()) wr<W>(A[5] + banking_gunship::small_flame, move<W>(0xA7D7));  // bne.s / move.w #$a7d7,36(a5)
    // Two small flames and the part, written straight into the staged list.
    A[0] = rd<L>(ram_staged_ptr_d4);                // movea.l ram_staged_ptr_d4,a0
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d0
    put(D[0], add<L>(0x05C0FA00, D[0]));            // addi.l  #$5c0fa00,d0
    for (int i = 0; i < 2; ++i) {
        if (i) put<W>(D[0], add<W>(0x0800, D[0]));                                  // addi.w  #$800,d0
        wr<L>(postinc(A[0]), move<L>(D[0]));                                        // move.l  d0,(a0)+
        wr<W>(postinc(A[0]), move<W>(banking_gunship::flame_attr));                 // move.w  #$1530,(a0)+
        wr<W>(postinc(A[0]), move<W>(rd<W>(A[5] + banking_gunship::small_flame)));  // move.w 36(a5),(a0)+
        wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));                     // move.l #$01000100,(a0)+
        wr<W>(postinc(A[0]), move<W>(0x0101));                                      // move.w  #$101,(a0)+
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));                          // move.w  2(a6),d0
    put<W>(D[0], add<W>(rd<W>(A[6] + head::offset_a), D[0]));                  // add.w 6(a6),d0
    wr<W>(postinc(A[0]), move<W>(D[0]));                                       // move.w  d0,(a0)+
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_b)));                          // move.w  4(a6),d0
    put<W>(D[0], add<W>(rd<W>(A[6] + head::offset_b), D[0]));                  // add.w 8(a6),d0
    wr<W>(postinc(A[0]), move<W>(D[0]));                                       // move.w  d0,(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(A[6] + head::attr)));                   // move.l 10(a6),(a0)+
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));                    // move.l  #$01000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(A[6] + head::size)));                   // move.w 14(a6),(a0)+
    wr<L>(ram_staged_ptr_d4, move<L>(A[0]));                                   // move.l  a0,ram_staged_ptr_d4
    clr<L>(A[0] + staged_entry::attr);                                         // clr.l   4(a0)
    rmw<W>(A[6] + banking_gunship::large_flame, add<W>, 1);                    // addq.w  #1,38(a6)
    cmp<W>(0xA7E1, rd<W>(A[6] + banking_gunship::large_flame));                // cmpi.w  #$a7e1,38(a6)
    if (cc_eq()) wr<W>(A[6] + banking_gunship::large_flame, move<W>(0xA7DD));  // bne.s / move.w #$a7dd,38(a6)
    HELPER(banking_gunship_bank());
    HELPER(banking_gunship_flames());
    put<W>(D[4], move<W>(rd<W>(A[5] + banking_gunship::bank)));  // move.w  40(a5),d4
    put<W>(D[0], move<W>(D[4]));                                 // move.w  d4,d0
    put<W>(D[4], add<W>(D[4], D[4]));                            // add.w   d4,d4
    put<W>(D[4], add<W>(D[0], D[4]));                            // add.w   d0,d4
    put<W>(D[4], add<W>(D[4], D[4]));                            // add.w   d4,d4
    put<W>(D[4], add<W>(0xA787, D[4]));                          // addi.w  #$a787,d4
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));             // move.w  10(a6),d3
    put<W>(D[5], move<W>(0x0302));                               // move.w  #$302,d5
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));            // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x0AC0, D[1]));                          // subi.w  #$ac0,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));            // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x1000, D[2]));                          // subi.w  #$1000,d2
    JSR(0x0181D8, sprite_put_regs_staged_d4);                    // jsr     sprite_put_regs_staged_d4
    put<W>(D[4], add<W>(0x001E, D[4]));                          // addi.w  #$1e,d4
    put<W>(D[2], add<W>(0x1800, D[2]));                          // addi.w  #$1800,d2
    JSR(0x0181E6, sprite_put_regs_staged_d4);                    // jsr     sprite_put_regs_staged_d4
    tst<W>(rd<W>(ram_freeze));                                   // tst.w   ram_freeze
    if (cc_eq()) {                                               // bne.s   .guns
        tst<W>(rd<W>(ram_no_fire_timer));                        // tst.w   ram_no_fire_timer
        if (cc_eq()) HELPER(banking_gunship_gun());              // bne.s   .guns
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                // .guns: move.w 2(a6),d1
    put<W>(D[1], sub<W>(0x0900, D[1]));                              // subi.w  #$900,d1
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                 // move.w  10(a6),d3
    put<W>(D[5], move<W>(0x0201));                                   // move.w  #$201,d5
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0600, D[2]));                              // subi.w  #$600,d2
    put<W>(D[4], move<W>(rd<W>(A[5] + banking_gunship::gun_code)));  // move.w  26(a5),d4
    JSR(0x01829E, sprite_put_regs_staged_d4);                        // jsr     sprite_put_regs_staged_d4
    put<W>(D[2], add<W>(0x0800, D[2]));                              // addi.w  #$800,d2
    put<W>(D[4], add<W>(0x000A, D[4]));                              // addi.w  #$a,d4
    JSR(0x0182AC, sprite_put_regs_staged_d4);                        // jsr     sprite_put_regs_staged_d4
    tst<W>(rd<W>(ram_freeze));                                       // tst.w   ram_freeze
    if (cc_eq()) {                                                   // bne.w   .turret
        rmw<B>(A[5] + banking_gunship::turn_timer, sub<B>, 1);       // subq.b  #1,48(a5)
        if (cc_cs()) {                                               // bcc.s   .fan
            wr<B>(A[5] + banking_gunship::turn_timer,
                  move<B>(rd<B>(A[5] + banking_gunship::turn_reload)));  // move.b 49(a5),48(a5)
            put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));            // move.w 2(a6),d0
            put<W>(D[0], add<W>(0x0040, D[0]));                          // addi.w  #$40,d0
            put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));            // move.w 4(a6),d1
            JSR(0x018338, angle_from_point_to_target_player);            // jsr angle_from_point_to_target_player
            if (cc_cc()) {                                               // bcs.s   .fan
                HELPER(enemy_turret_turn(banking_gunship::turret_dir, banking_gunship::turret_frame,
                                         banking_gunship::turret_code, banking_gunship::turret_code_base, 0x018342));
            }
        }
        rmw<B>(A[5] + banking_gunship::fan_timer, sub<B>, 1);  // .fan: subq.b #1,50(a5)
        if (cc_cs()) {                                         // bcc.s   .turret
            wr<B>(A[5] + banking_gunship::fan_timer,
                  move<B>(rd<B>(A[5] + banking_gunship::fan_reload)));  // move.b 51(a5),50(a5)
            put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));           // move.w 2(a6),d0
            cmp<W>(0x2A00, D[0]);                                       // cmpi.w  #$2a00,d0
            bool in_band = cc_cc();                                     // bcs.s   .turret
            if (in_band) {
                cmp<W>(0x4FFF, D[0]);  // cmpi.w  #$4fff,d0
                in_band = cc_ls();     // bhi.s   .turret
            }
            if (in_band) {
                put<W>(D[1], move<W>(rd<W>(A[5] + banking_gunship::turret_dir)));  // move.w 42(a5),d1
                put<W>(D[1], lsl<W>(2, D[1]));                                     // lsl.w   #2,d1
                enemy_muzzle_point(rom_enemy_171d4_muzzles, banking_gunship::turret_frame);
                put(D[2], add<L>(0x01C00000, D[2]));                                   // addi.l  #$1c00000,d2
                put(D[3], moveq(0));                                                   // moveq   #0,d3
                JSR(0x0183A2, enemy_17da8_fan);                                        // jsr     enemy_17da8_fan
                cmp<W>(banking_gunship::spread_stage, rd<W>(ram_stage_id));            // cmpi.w  #4,ram_stage_id
                if (cc_cc()) {                                                         // bcs.s   .turret
                    put<W>(D[1], move<W>(rd<W>(A[5] + banking_gunship::turret_dir)));  // move.w 42(a5),d1
                    put<W>(D[1], lsl<W>(2, D[1]));                                     // lsl.w   #2,d1
                    put<B>(D[1], add<B>(0x20, D[1]));                                  // addi.b  #$20,d1
                    JSR(0x0183BA, enemy_17da8_fan);                                    // jsr     enemy_17da8_fan
                    put<W>(D[1], move<W>(rd<W>(A[5] + banking_gunship::turret_dir)));  // move.w 42(a5),d1
                    put<W>(D[1], lsl<W>(2, D[1]));                                     // lsl.w   #2,d1
                    put<B>(D[1], sub<B>(0x20, D[1]));                                  // subi.b  #$20,d1
                    JSR(0x0183CA, enemy_17da8_fan);                                    // jsr     enemy_17da8_fan
                }
            }
        }
    }
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));  // .turret: move.l 2(a6),d0
    put(D[0], sub<L>(0x01FF0400, D[0]));            // subi.l  #$1ff0400,d0
    enemy_staged_entry(ram_staged_ptr_d4, A[6] + head::attr, A[5] + banking_gunship::turret_code, 0x0202);
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x1E00, D[1]));                // subi.w  #$1e00,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    put<W>(D[2], add<W>(0x0200, D[2]));                // addi.w  #$200,d2
    put<W>(D[3], move<W>(0x2230));                     // move.w  #$2230,d3
    put<W>(D[4], move<W>(0x969A));                     // move.w  #$969a,d4
    put<W>(D[5], move<W>(0x0303));                     // move.w  #$303,d5
    TAIL(m68k_01843E);
}

GAME_ROUTINE(0x017EB0, m68k_017EB0) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x018078, m68k_018078) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

GAME_ROUTINE(0x01843E, m68k_01843E) {
    TAIL(sprite_put_shadow_regs);  // jmp     sprite_put_shadow_regs
}

}  // namespace game
