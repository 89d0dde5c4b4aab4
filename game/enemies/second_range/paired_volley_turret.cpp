// The paired-volley turret (type 0x14646): a ground body that follows its
// movement script, a turret on top that turns toward the target player and
// fires five-bullet fans, and two mirrored gun points that fire aimed pairs
// in volleys, walking seven gun points per volley. A second part record
// only rides along. Destroyed, it throws thirteen debris effects and stays
// fifteen frames as a wreck.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_14646_work = 0x0146A4;     // 4 words, 2 bytes, 10 words to task +22..+51
constexpr uint32_t rom_enemy_14646_parts = 0x0146C2;    // the two parts
constexpr uint32_t rom_enemy_14646_muzzles = 0x014B8A;  // 32 longs by turret frame offset
// 7 longs {axis A, axis B} of gun 1 by byte offset 24, 20, ... 0; gun 2 mirrors axis B.
constexpr uint32_t rom_enemy_14646_guns = 0x014C1A;
}  // namespace

namespace paired_volley_turret {
// Task fields.
constexpr uint32_t pause = 0x18;        /* byte */
constexpr uint32_t pause_reload = 0x19; /* byte */
constexpr uint32_t shots_left = 0x1A;   /* byte: at the current gun point */
constexpr uint32_t shots_reload = 0x1B; /* byte */
constexpr uint32_t gun_offset = 0x1C;   /* word: 24, 20, ... 0 */
constexpr uint32_t gun1_dir = 0x1E;     /* byte: 256 steps */
constexpr uint32_t gun2_dir = 0x1F;     /* byte */
constexpr uint32_t cycle = 0x20;        /* word: 14, 12, ... */
constexpr uint32_t period = 0x22;       /* byte */
constexpr uint32_t period_reload = 0x23;
constexpr uint32_t turret_dir = 0x24;   /* word; byte +0x25 the direction */
constexpr uint32_t turret_frame = 0x26; /* word */
constexpr uint32_t turret_code = 0x28;  /* word */
constexpr uint32_t turn_timer = 0x2A;   /* byte */
constexpr uint32_t turn_reload = 0x2B;
constexpr uint32_t fan_timer = 0x2C; /* byte */
constexpr uint32_t fan_reload = 0x2D;
constexpr uint32_t shot_delay = 0x30; /* byte */
constexpr uint32_t volley_reload = 0x31;
constexpr uint32_t volley_on = 0x32; /* word */

constexpr uint32_t p2 = part::size;
constexpr uint16_t turret_code_base = 0xD210;
constexpr uint16_t blink_hp = 0x7F;
constexpr uint16_t wreck_frames = 14;
constexpr uint8_t aim_shot = 3;  // the shot count at which both guns aim anew

// Debris spawns 2-12: word +4, word +6, byte +11, word +26, word +28 (0xFFFF = unchanged).
constexpr uint16_t kDebris[11][5] = {
    {0xFFFF, 0x0C40, 0xFFFF, 0xFFFF, 0xFFFF}, {0xFFC0, 0xFFFF, 0x80, 0xFFFF, 2},
    {0xFFFF, 0xF3C0, 0xFFFF, 0xFFFF, 0xFFFF}, {0x017F, 0xF700, 0x00, 0x8020, 4},
    {0xFFFF, 0x0900, 0xFFFF, 0xFFFF, 0xFFFF}, {0xFF80, 0xFFFF, 0x80, 0xFFFF, 6},
    {0xFFFF, 0xF700, 0xFFFF, 0xFFFF, 0xFFFF}, {0x027F, 0xFAC0, 0x00, 0x8023, 8},
    {0xFFFF, 0x0540, 0xFFFF, 0xFFFF, 0xFFFF}, {0x0080, 0xFFFF, 0x80, 0xFFFF, 10},
    {0xFFFF, 0xFAC0, 0xFFFF, 0xFFFF, 0xFFFF},
};
}  // namespace paired_volley_turret

GAME_ROUTINE(0x014648, enemy_14646_init) {
    A[1] = A[6];                                       // movea.l a6,a1
    A[0] = rom_enemy_14646_parts;                      // lea     rom_enemy_14646_parts,a0
    JSR(0x014654, copy_part_templates);                // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = rom_enemy_14646_work;                       // lea     rom_enemy_14646_work,a0
    A[1] = A[5] + enemy::work;                         // lea     22(a5),a1
    for (int i = 0; i < 4; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));   // move.w (a0)+,(a1)+
    for (int i = 0; i < 2; ++i) wr<B>(postinc(A[1]), move<B>(rd<B>(postinc(A[0]))));   // move.b (a0)+,(a1)+
    for (int i = 0; i < 10; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    put<B>(D[0], move<B>(rd<B>(ram_difficulty_byte)));                                 // move.b  ram_difficulty+1,d0
    rmw<B>(A[5] + paired_volley_turret::pause_reload, sub<B>, D[0]);                   // sub.b   d0,25(a5)
    JSR(0x014692, place_from_stage_table);                                             // jsr     place_from_stage_table
    JSR(0x014698, run_move_script);                                                    // jsr     run_move_script
    wr<B>(A[5] + paired_volley_turret::turret_dir + 1, move<B>(rd<B>(A[6] + head::direction)));  // move.b 27(a6),37(a5)
    // Kept as the game does it: the frame word's low byte takes the raw
    // direction, and a fan before the first turn uses it as its muzzle offset.
    wr<B>(A[5] + paired_volley_turret::turret_frame + 1,
          move<B>(rd<B>(A[6] + head::direction)));  // move.b 27(a6),39(a5)
    RTS();                                          // rts
}

// Body, turret and the registers of the shadow; the caller ends through its shadow exit.
static void paired_turret_draw(uint32_t ret) {
    JSR(ret, sprite_put_object_staged_d4);                                   // jsr     sprite_put_object_staged_d4
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                        // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x0200, D[1]));                                      // subi.w  #$200,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                        // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0400, D[2]));                                      // subi.w  #$400,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                         // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + paired_volley_turret::turret_code)));  // move.w  40(a5),d4
    put<W>(D[5], move<W>(0x0202));                                           // move.w  #$202,d5
    JSR(ret + 0x24, sprite_put_regs_staged_d4);                              // jsr     sprite_put_regs_staged_d4
    put<W>(D[1], sub<W>(0x0600, D[1]));                                      // subi.w  #$600,d1
    put<W>(D[2], add<W>(0x0C00, D[2]));                                      // addi.w  #$c00,d2
    put<W>(D[3], move<W>(0x3C30));                                           // move.w  #$3c30,d3
    put<W>(D[4], clr<W>());                                                  // clr.w   d4
}

// One step of the volley: a pair from the current gun point, aimed anew at
// the first shot of each point.
static void paired_turret_shot() {
    JSR(0x014A1E, outside_box_test);                                            // jsr     outside_box_test
    if (cc_cc()) {                                                              // bcs.s   .count
        A[2] = rom_enemy_14646_guns;                                            // lea     rom_enemy_14646_guns,a2
        put<W>(D[7], move<W>(rd<W>(A[5] + paired_volley_turret::gun_offset)));  // move.w  28(a5),d7
        cmp<B>(paired_volley_turret::aim_shot, rd<B>(A[5] + paired_volley_turret::shots_left));  // cmpi.b  #3,26(a5)
        if (cc_eq()) {                                                                           // bne.s   .fire
            put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));                                    // move.w 2(a6),d0
            put<W>(D[0], add<W>(rd<W>(A[2] + sext<W>(D[7])), D[0]));                             // add.w 0(a2,d7.w),d0
            put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));                                    // move.w 4(a6),d1
            put<W>(D[1], add<W>(rd<W>(A[2] + 2 + sext<W>(D[7])), D[1]));                         // add.w 2(a2,d7.w),d1
            JSR(0x014A4A, angle256_from_point_to_target_player);          // jsr angle256_from_point_to_target_player
            if (cc_cs()) return;                                          // bcs.w   .draw
            wr<B>(A[5] + paired_volley_turret::gun1_dir, move<B>(D[1]));  // move.b  d1,30(a5)
            put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));             // move.w 4(a6),d1
            put<W>(D[1], sub<W>(rd<W>(A[2] + 2 + sext<W>(D[7])), D[1]));  // sub.w 2(a2,d7.w),d1
            JSR(0x014A62, angle256_from_point_to_target_player);          // jsr angle256_from_point_to_target_player
            wr<B>(A[5] + paired_volley_turret::gun2_dir, move<B>(D[1]));  // move.b  d1,31(a5)
        }
        put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                        // .fire: move.l 2(a6),d2
        put(D[2], add<L>(rd<L>(A[2] + sext<W>(D[7])), D[2]));                 // add.l 0(a2,d7.w),d2
        put(D[0], move<L>(0x00020005));                                       // move.l  #$20005,d0
        put<B>(D[1], move<B>(rd<B>(A[5] + paired_volley_turret::gun1_dir)));  // move.b  30(a5),d1
        put(D[3], moveq(0));                                                  // moveq   #0,d3
        JSR(0x014A84, fire_bullet);                                           // jsr     fire_bullet
        put<W>(D[2], sub<W>(rd<W>(A[2] + 2 + sext<W>(D[7])), D[2]));          // sub.w 2(a2,d7.w),d2
        put<W>(D[2], sub<W>(rd<W>(A[2] + 2 + sext<W>(D[7])), D[2]));          // sub.w 2(a2,d7.w),d2
        put<B>(D[1], move<B>(rd<B>(A[5] + paired_volley_turret::gun2_dir)));  // move.b  31(a5),d1
        JSR(0x014A98, fire_bullet);                                           // jsr     fire_bullet
    }
    rmw<B>(A[5] + paired_volley_turret::shots_left, sub<B>, 1);  // .count: subq.b #1,26(a5)
    if (cc_cc()) return;                                         // bcc.s   .draw
    wr<B>(A[5] + paired_volley_turret::shots_left,
          move<B>(rd<B>(A[5] + paired_volley_turret::shots_reload)));  // move.b 27(a5),26(a5)
    wr<B>(A[5] + paired_volley_turret::shot_delay, move<B>(3));        // move.b  #3,48(a5)
    rmw<W>(A[5] + paired_volley_turret::gun_offset, sub<W>, 4);        // subq.w  #4,28(a5)
    if (cc_cc()) return;                                               // bcc.s   .draw
    wr<W>(A[5] + paired_volley_turret::gun_offset, move<W>(24));       // move.w  #24,28(a5)
    wr<B>(A[5] + paired_volley_turret::shot_delay,
          move<B>(rd<B>(A[5] + paired_volley_turret::volley_reload)));  // move.b 49(a5),48(a5)
    wr<B>(A[5] + paired_volley_turret::pause, move<B>(4));              // move.b  #4,24(a5)
    clr<W>(A[5] + paired_volley_turret::volley_on);                     // clr.w   50(a5)
}

// The kill: score and thirteen debris effects; then the wreck.
static void paired_turret_kill() {
    put(D[0], moveq(0x20));                         // moveq   #$20,d0
    JSR(0x0147E8, score_add_kill_at);               // jsr     score_add_kill_at
    A[0] = ram_spawn_params;                        // lea     ram_spawn_params,a0
    wr<L>(A[0] + 0, move<L>(0));                    // move.l  #0,(a0)
    wr<L>(A[0] + 4, move<L>(0xFDBFF3C0));           // move.l  #$fdbff3c0,4(a0)
    wr<L>(A[0] + 8, move<L>(0x00000400));           // move.l  #$400,8(a0)
    wr<L>(A[0] + 12, move<L>(0x30FF2401));          // move.l  #$30ff2401,12(a0)
    wr<L>(A[0] + 16, move<L>(0x00010000));          // move.l  #$10000,16(a0)
    wr<L>(A[0] + 20, move<L>(0));                   // move.l  #0,20(a0)
    wr<L>(A[0] + 24, move<L>(0x00008021));          // move.l  #$8021,24(a0)
    wr<W>(A[0] + 28, move<W>(0));                   // move.w  #0,28(a0)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris));              // move.l  #$180000,d3
    JSR(0x014830, effect_spawn);                    // jsr     effect_spawn
    for (uint32_t i = 0; i < 11; ++i) {
        const uint16_t* r = paired_volley_turret::kDebris[i];
        A[0] = ram_spawn_params;                              // lea ram_spawn_params,a0  (effect_spawn changed A0)
        if (r[0] != 0xFFFF) wr<W>(A[0] + 4, move<W>(r[0]));   // move.w  #w4,4(a0)
        if (r[1] != 0xFFFF) wr<W>(A[0] + 6, move<W>(r[1]));   // move.w  #w6,6(a0)
        if (r[2] != 0xFFFF) wr<B>(A[0] + 11, move<B>(r[2]));  // move.b #b11,11(a0)
        if (r[3] != 0xFFFF) wr<W>(A[0] + 26, move<W>(r[3]));  // move.w #w26,26(a0)
        if (r[4] != 0xFFFF) wr<W>(A[0] + 28, move<W>(r[4]));  // move.w #w28,28(a0)
        JSR(0x01483A + 0x1A * i, effect_spawn);               // jsr     effect_spawn
    }
    A[0] = ram_spawn_params;                                  // lea ram_spawn_params,a0  (effect_spawn changed A0)
    wr<L>(A[0] + 4, move<L>(0));                              // move.l  #0,4(a0)
    wr<W>(A[0] + 10, move<W>(0));                             // move.w  #0,10(a0)
    wr<W>(A[0] + 26, move<W>(0x8024));                        // move.w  #$8024,26(a0)
    wr<W>(A[0] + 28, move<W>(12));                            // move.w  #12,28(a0)
    JSR(0x014960, effect_spawn);                              // jsr     effect_spawn
    wr<W>(A[6], move<W>(enemy::word_dying));                  // move.w  #$8080,(a6)
    wr<B>(A[6] + enemy::colour, move<B>(enemy::colour_low));  // move.b #$1e,10(a6)
    wr<W>(A[6] + head::anim_timer, move<W>(paired_volley_turret::wreck_frames));  // move.w  #14,16(a6)
}

// The volley logic: the pause, the period count that starts a volley, or the volley.
static void paired_turret_volleys() {
    tst<B>(rd<B>(A[5] + paired_volley_turret::pause));          // tst.b   24(a5)
    if (cc_ne()) {                                              // beq.s   .period
        rmw<B>(A[5] + paired_volley_turret::pause, sub<B>, 1);  // subq.b  #1,24(a5)
        return;
    }
    tst<W>(rd<W>(A[5] + paired_volley_turret::volley_on));       // .period: tst.w 50(a5)
    if (cc_eq()) {                                               // bne.s   .volley
        rmw<B>(A[5] + paired_volley_turret::period, sub<B>, 1);  // subq.b  #1,34(a5)
        if (cc_cc()) return;                                     // bcc.s   .draw
        wr<B>(A[5] + paired_volley_turret::period,
              move<B>(rd<B>(A[5] + paired_volley_turret::period_reload)));       // move.b 35(a5),34(a5)
        cmp<W>(6, rd<W>(A[5] + paired_volley_turret::cycle));                    // cmpi.w  #6,32(a5)
        if (cc_eq()) wr<W>(A[5] + paired_volley_turret::volley_on, move<W>(1));  // bne.s / move.w #1,50(a5)
        rmw<W>(A[5] + paired_volley_turret::cycle, sub<W>, 2);                   // subq.w  #2,32(a5)
        if (cc_cc()) return;                                                     // bcc.s   .draw
        wr<W>(A[5] + paired_volley_turret::cycle, move<W>(14));                  // move.w  #14,32(a5)
        wr<B>(A[5] + paired_volley_turret::pause,
              move<B>(rd<B>(A[5] + paired_volley_turret::pause_reload)));  // move.b 25(a5),24(a5)
        return;
    }
    rmw<B>(A[5] + paired_volley_turret::shot_delay, sub<B>, 1);  // .volley: subq.b #1,48(a5)
    if (cc_cc()) return;                                         // bcc.s   .draw
    wr<B>(A[5] + paired_volley_turret::shot_delay, move<B>(1));  // move.b  #1,48(a5)
    HELPER(paired_turret_shot());
}

GAME_ROUTINE(0x014704, enemy_14646_update) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) {                                     // bpl.s   .live
        rmw<W>(A[6] + head::anim_timer, sub<W>, 1);    // subq.w  #1,16(a6)
        if (cc_cs()) TAIL(m68k_014710);                // bcs.s   m68k_014710
        HELPER(paired_turret_draw(0x01471A));          // .wreck:
        TAIL(m68k_014756);
    }
    JSR(0x014762, run_move_script);    // .live: jsr run_move_script
    JSR(0x014768, outside_view_test);  // jsr     outside_view_test
    if (enemy_left_view()) TAIL(m68k_014770);
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(enemy::colour_flip_19, 0x014794));
        if (cc_mi()) {  // bpl.s   .colour
            HELPER(paired_turret_kill());
            HELPER(paired_turret_draw(0x01471A));  // bra.w   .wreck
            TAIL(m68k_014756);
        }
    } else {
        enemy_idle_colour(enemy::colour_normal_24, paired_volley_turret::blink_hp);
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // .colour: move.b d0,10(a6)
    wr<L>(A[6] + paired_volley_turret::p2 + head::pos_a, move<L>(rd<L>(A[6] + head::pos_a)));  // move.l 2(a6),34(a6)
    HELPER(paired_turret_volleys());
    JSR(0x014ABA, sprite_put_object_staged_d4);                      // .draw: jsr sprite_put_object_staged_d4
    tst<W>(rd<W>(ram_freeze));                                       // tst.w   ram_freeze
    if (cc_eq()) {                                                   // bne.w   .turret
        rmw<B>(A[5] + paired_volley_turret::turn_timer, sub<B>, 1);  // subq.b  #1,42(a5)
        if (cc_cs()) {                                               // bcc.s   .fan
            wr<B>(A[5] + paired_volley_turret::turn_timer,
                  move<B>(rd<B>(A[5] + paired_volley_turret::turn_reload)));  // move.b 43(a5),42(a5)
            if (enemy_target_live()) {                                        // bpl.s   .fan
                put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));             // move.w 2(a6),d0
                put<W>(D[0], add<W>(0x0200, D[0]));                           // addi.w  #$200,d0
                put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));             // move.w 4(a6),d1
                JSR(0x014ACE, angle_from_point_to_target_player);             // jsr angle_from_point_to_target_player
                HELPER(enemy_turret_turn(paired_volley_turret::turret_dir, paired_volley_turret::turret_frame,
                                         paired_volley_turret::turret_code, paired_volley_turret::turret_code_base,
                                         0x014AD6));
            }
        }
        rmw<B>(A[5] + paired_volley_turret::fan_timer, sub<B>, 1);  // .fan: subq.b #1,44(a5)
        if (cc_cs()) {                                              // bcc.s   .turret
            put(D[0], moveq(6));                                    // moveq   #6,d0
            enemy_muzzle_point(rom_enemy_14646_muzzles, paired_volley_turret::turret_frame);
            put(D[3], moveq(0));                                                    // moveq   #0,d3
            put<W>(D[1], move<W>(rd<W>(A[5] + paired_volley_turret::turret_dir)));  // move.w 36(a5),d1
            JSR(0x014AF0, fire_bullet_plain);                                       // jsr     fire_bullet_plain
            put<W>(D[1], add<W>(1, D[1]));                                          // addq.w  #1,d1
            JSR(0x014AF8, fire_bullet_plain);                                       // jsr     fire_bullet_plain
            put<W>(D[1], add<W>(1, D[1]));                                          // addq.w  #1,d1
            JSR(0x014B00, fire_bullet_plain);                                       // jsr     fire_bullet_plain
            put<W>(D[1], sub<W>(3, D[1]));                                          // subq.w  #3,d1
            JSR(0x014B08, fire_bullet_plain);                                       // jsr     fire_bullet_plain
            put<W>(D[1], sub<W>(1, D[1]));                                          // subq.w  #1,d1
            JSR(0x014B10, fire_bullet_plain);                                       // jsr     fire_bullet_plain
            wr<B>(A[5] + paired_volley_turret::fan_timer,
                  move<B>(rd<B>(A[5] + paired_volley_turret::fan_reload)));  // move.b 45(a5),44(a5)
        }
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                        // .turret: move.w 2(a6),d1
    put<W>(D[1], sub<W>(0x0200, D[1]));                                      // subi.w  #$200,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                        // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0400, D[2]));                                      // subi.w  #$400,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                         // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + paired_volley_turret::turret_code)));  // move.w  40(a5),d4
    put<W>(D[5], move<W>(0x0202));                                           // move.w  #$202,d5
    JSR(0x014B2A, sprite_put_regs_staged_d4);                                // jsr     sprite_put_regs_staged_d4
    put<W>(D[1], sub<W>(0x0600, D[1]));                                      // subi.w  #$600,d1
    put<W>(D[2], add<W>(0x0C00, D[2]));                                      // addi.w  #$c00,d2
    put<W>(D[3], move<W>(0x3C30));                                           // move.w  #$3c30,d3
    put<W>(D[4], clr<W>());                                                  // clr.w   d4
    TAIL(m68k_014B40);
}

GAME_ROUTINE(0x014710, m68k_014710) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x014756, m68k_014756) {
    TAIL(sprite_put_shadow_regs);  // jmp     sprite_put_shadow_regs
}

GAME_ROUTINE(0x014770, m68k_014770) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x014B40, m68k_014B40) {
    TAIL(sprite_put_shadow_regs);  // jmp     sprite_put_shadow_regs
}

}  // namespace game
