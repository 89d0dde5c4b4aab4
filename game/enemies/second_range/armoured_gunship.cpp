// The armoured gunship (type 0x171D4): a large one-part enemy drawn from
// eight sprites in the staged list: body, a fixed piece, two side guns that
// open before each shot and fire pairs of randomly aimed bullets in bursts,
// a turret that turns toward the target player and fires four-bullet
// streams, two mirrored wing sprites and a shadow. On the stage with id 2,
// except on the first stage of a game, it raises the enemy spawn inhibit
// counter, and every instance lowers it when it ends.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_171d4_work = 0x017270;   // 14 words to task +22..+49
constexpr uint32_t rom_enemy_171d4_parts = 0x01728C;  // the one part
}  // namespace

namespace armoured_gunship {
// Task fields.
constexpr uint32_t gun_timer = 0x18;    /* byte */
constexpr uint32_t burst_pause = 0x19;  /* byte */
constexpr uint32_t pairs_left = 0x1A;   /* byte */
constexpr uint32_t pairs_reload = 0x1B; /* byte */
constexpr uint32_t gun_step = 0x1C;     /* byte */
constexpr uint32_t gun_step_reload = 0x1D;
constexpr uint32_t gun_code = 0x1E;   /* word */
constexpr uint32_t wing_timer = 0x20; /* byte */
constexpr uint32_t wing_reload = 0x21;
constexpr uint32_t wing_code = 0x22;    /* word */
constexpr uint32_t turret_dir = 0x24;   /* word; byte +0x25 the direction */
constexpr uint32_t turret_frame = 0x26; /* word */
constexpr uint32_t turret_code = 0x28;  /* word */
constexpr uint32_t turn_timer = 0x2A;   /* byte */
constexpr uint32_t turn_reload = 0x2B;
constexpr uint32_t stream_timer = 0x2C; /* byte */
constexpr uint32_t stream_reload = 0x2D;
constexpr uint32_t pair_interval = 0x30; /* word; byte +0x31 the interval between pairs */

// Part fields after the kill.
constexpr uint32_t debris_timer = 0x1C;  /* byte */
constexpr uint32_t debris_reload = 0x1D; /* byte */
constexpr uint32_t debris_left = 0x1E;   /* word */

constexpr uint16_t inhibit_stage = 2;  // the stage id on which it holds back other enemies
constexpr uint16_t turret_code_base = 0xA577;
constexpr uint16_t blink_hp = 0x1A9;
constexpr uint16_t wing_fixed = 0xA6F7;

// The six flashes of the kill: block long +4 of each effect of type 0x75.
constexpr uint32_t kFlashes[6] = {0x0BFFF800, 0xFFFFF800, 0xF3FFF800, 0x0C000800, 0x00000800, 0xF4000800};
// Debris spawns 2-4: block words +4, +6, +10, +26, +28 (0xFFFF = unchanged).
constexpr uint16_t kDebris[3][5] = {
    {0xFFFF, 0xFC00, 0x04E0, 0x8025, 4}, {0xFC00, 0x0200, 0x0460, 0xFFFF, 6}, {0xFFFF, 0xFE00, 0x04A0, 0x8023, 8}};
// A sprite's attribute (the part's, or it + 4) and code (a fixed value, or
// the word at a task field).
enum class SpriteAttr { AsPart, Plus4 };
enum class SpriteCode { Value, TaskWord };
}  // namespace armoured_gunship

// The inhibit counter goes down by one, never below zero.
static inline void armoured_gunship_release() {
    tst<W>(rd<W>(ram_enemy_inhibit));                   // tst.w   ram_enemy_inhibit
    if (cc_ne()) rmw<W>(ram_enemy_inhibit, sub<W>, 1);  // beq.s / subq.w #1,ram_enemy_inhibit
}

GAME_ROUTINE(0x0171D6, enemy_171d4_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(m68k_0171D8);
}

GAME_ROUTINE(0x0171D8, m68k_0171D8) {
    A[0] = rom_enemy_171d4_parts;                                  // lea     rom_enemy_171d4_parts,a0
    JSR(0x0171E2, copy_part_templates);                            // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));              // move.l  a0,54(a5)
    cmp<W>(armoured_gunship::inhibit_stage, rd<W>(ram_stage_id));  // cmpi.w  #2,ram_stage_id
    if (cc_eq()) {                                                 // bne.s   .copy
        put<W>(D[0], move<W>(rd<W>(ram_stage_number)));            // move.w  ram_stage_number,d0
        if (cc_ne()) {                                             // beq.s   .copy
            cmp<W>(2, D[0]);                                       // cmpi.w  #2,d0
            if (cc_eq()) {                                         // bne.s   .raise
                wr<W>(ram_enemy_inhibit, move<W>(1));              // move.w  #1,ram_enemy_inhibit
            } else {
                rmw<W>(ram_enemy_inhibit, add<W>, 1);  // .raise: addq.w #1,ram_enemy_inhibit
            }
        }
    }
    A[0] = rom_enemy_171d4_work;  // .copy: lea rom_enemy_171d4_work,a0
    A[1] = A[5] + enemy::work;    // lea     22(a5),a1
    for (int i = 0; i < 14; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    put<B>(D[0], move<B>(rd<B>(ram_difficulty_byte)));                                 // move.b  ram_difficulty+1,d0
    rmw<B>(A[5] + armoured_gunship::burst_pause, sub<B>, D[0]);                        // sub.b   d0,25(a5)
    put<W>(D[0], move<W>(rd<W>(ram_difficulty_excess2)));                              // move.w  ram_difficulty+6,d0
    put<W>(D[0], asr<W>(1, D[0]));                                                     // asr.w   #1,d0
    rmw<B>(A[5] + armoured_gunship::stream_reload, sub<B>, D[0]);                      // sub.b   d0,45(a5)
    put<W>(D[1], move<W>(rd<W>(ram_stage_number)));                                    // move.w  ram_stage_number,d1
    put(D[0], moveq(2));                                                               // moveq   #2,d0
    put<W>(D[0], sub<W>(D[1], D[0]));                                                  // sub.w   d1,d0
    if (cc_cs()) put(D[0], moveq(0));                                                  // bcc.s / moveq #0,d0
    rmw<W>(A[5] + armoured_gunship::pair_interval, add<W>, D[0]);                      // add.w   d0,48(a5)
    put<W>(D[0], add<W>(D[0], D[0]));                                                  // add.w   d0,d0
    rmw<B>(A[5] + armoured_gunship::pairs_left, sub<B>, D[0]);                         // sub.b   d0,26(a5)
    rmw<B>(A[5] + armoured_gunship::pairs_reload, sub<B>, D[0]);                       // sub.b   d0,27(a5)
    TAIL(m68k_01726A);
}

GAME_ROUTINE(0x01726A, m68k_01726A) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

// A random bullet direction of a side gun in D1: any byte, or, at speed 6
// or below, one of the 128-entry table shifted by -0x20; then + 0x80.
static void armoured_gunship_gun_dir(uint32_t ret) {
    JSR(ret, random_byte);                 // jsr     random_byte
    cmp<B>(6, rd<B>(A[6] + head::speed));  // cmpi.b  #6,26(a6)
    if (cc_ls()) {                         // bhi.s   .any
        JSR(ret + 0x0E, random_byte_7f);   // jsr     random_byte_7f
        put<B>(D[0], sub<B>(0x20, D[0]));  // subi.b  #$20,d0
    }
    put<B>(D[1], move<B>(D[0]));       // .any: move.b d0,d1
    put<B>(D[1], add<B>(0x80, D[1]));  // addi.b  #$80,d1
}

// A pair from the two side guns.
static void armoured_gunship_pair() {
    HELPER(armoured_gunship_gun_dir(0x0173C2));
    put(D[0], move<L>(0xFFF6000B));                 // move.l  #$fff6000b,d0
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[2], sub<L>(0x080008C0, D[2]));            // subi.l  #$80008c0,d2
    put(D[3], moveq(0));                            // moveq   #0,d3
    JSR(0x0173EA, fire_bullet);                     // jsr     fire_bullet
    HELPER(armoured_gunship_gun_dir(0x0173F0));
    put(D[0], move<L>(0xFFF6000B));                          // move.l  #$fff6000b,d0
    put<W>(D[2], add<W>(0x1180, D[2]));                      // addi.w  #$1180,d2
    JSR(0x01741A, fire_bullet);                              // jsr     fire_bullet
    rmw<B>(A[5] + armoured_gunship::pairs_left, sub<B>, 1);  // subq.b  #1,26(a5)
    if (cc_cc()) return;                                     // bcc.s   .done
    wr<B>(A[5] + armoured_gunship::pairs_left,
          move<B>(rd<B>(A[5] + armoured_gunship::pairs_reload)));  // move.b 27(a5),26(a5)
    wr<B>(A[5] + armoured_gunship::gun_timer,
          move<B>(rd<B>(A[5] + armoured_gunship::burst_pause)));  // move.b 25(a5),24(a5)
}

// The kill: score, pool objects, fragments, six flashes, the inhibit
// counter lowered, four debris effects; sixteen more follow while it dies.
static void armoured_gunship_kill() {
    put<W>(D[0], move<W>(0x0360));                                      // move.w  #$360,d0
    JSR(0x017430, score_add_kill_at);                                   // jsr     score_add_kill_at
    put(D[0], moveq(0));                                                // moveq   #0,d0
    put(D[2], moveq(4));                                                // moveq   #4,d2
    JSR(0x01743A, spawn_pool_b95c_objects);                             // jsr     spawn_pool_b95c_objects
    wr<L>(A[6] + armoured_gunship::debris_timer, move<L>(0x01010010));  // move.l  #$1010010,28(a6)
    put(D[0], move<L>(0x00010000));                                     // move.l  #$10000,d0
    JSR(0x01744E, spawn_fragments);                                     // jsr     spawn_fragments
    for (uint32_t i = 0; i < 6; ++i) {
        put(D[0], move<L>(armoured_gunship::kFlashes[i]));  // move.l  #offset,d0
        JSR(0x01745A + 0x0C * i, spawn_type75_at_part);     // jsr     spawn_type75_at_part
    }
    // Kept as the game does it: lowered whether or not this instance raised it.
    armoured_gunship_release();
    A[0] = ram_spawn_params;                        // lea     ram_spawn_params,a0
    wr<L>(A[0] + 0, move<L>(4));                    // move.l  #4,(a0)
    wr<L>(A[0] + 4, move<L>(0x04000400));           // move.l  #$4000400,4(a0)
    wr<L>(A[0] + 8, move<L>(0x00000420));           // move.l  #$420,8(a0)
    wr<L>(A[0] + 12, move<L>(0x30FF2201));          // move.l  #$30ff2201,12(a0)
    wr<L>(A[0] + 16, move<L>(0x00020000));          // move.l  #$20000,16(a0)
    wr<L>(A[0] + 20, move<L>(0));                   // move.l  #0,20(a0)
    wr<L>(A[0] + 24, move<L>(0x00008023));          // move.l  #$8023,24(a0)
    wr<W>(A[0] + 28, move<W>(2));                   // move.w  #2,28(a0)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris));              // move.l  #$180000,d3
    JSR(0x0174AE, effect_spawn);                    // jsr     effect_spawn
    for (uint32_t i = 0; i < 3; ++i) {
        const uint16_t* r = armoured_gunship::kDebris[i];
        A[0] = ram_spawn_params;                              // lea ram_spawn_params,a0  (effect_spawn changed A0)
        if (r[0] != 0xFFFF) wr<W>(A[0] + 4, move<W>(r[0]));   // move.w  #w4,4(a0)
        if (r[1] != 0xFFFF) wr<W>(A[0] + 6, move<W>(r[1]));   // move.w  #w6,6(a0)
        if (r[2] != 0xFFFF) wr<W>(A[0] + 10, move<W>(r[2]));  // move.w #w10,10(a0)
        if (r[3] != 0xFFFF) wr<W>(A[0] + 26, move<W>(r[3]));  // move.w #w26,26(a0)
        if (r[4] != 0xFFFF) wr<W>(A[0] + 28, move<W>(r[4]));  // move.w #w28,28(a0)
        JSR(0x0174B6 + 0x08 * i, effect_spawn);               // jsr     effect_spawn
    }
}

// One debris effect of the dying gunship every second frame, sixteen in all.
static void armoured_gunship_dying_debris() {
    tst<W>(rd<W>(A[6] + armoured_gunship::debris_left));       // tst.w   30(a6)
    if (cc_eq()) return;                                       // beq.s   .anim
    rmw<B>(A[6] + armoured_gunship::debris_timer, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_cc()) return;                                       // bcc.s   .anim
    wr<B>(A[6] + armoured_gunship::debris_timer,
          move<B>(rd<B>(A[6] + armoured_gunship::debris_reload)));  // move.b 29(a6),28(a6)
    rmw<W>(A[6] + armoured_gunship::debris_left, sub<W>, 1);        // subq.w  #1,30(a6)
    const uint32_t b = ram_spawn_params;
    wr<L>(b + 0, move<L>(0));                         // move.l  #0,ram_spawn_params
    JSR(0x0172D0, random_word);                       // jsr     random_word
    put<W>(D[0], asr<W>(1, D[0]));                    // asr.w   #1,d0
    put<W>(D[0], sub<W>(0x0400, D[0]));               // subi.w  #$400,d0
    wr<W>(b + 4, move<W>(D[0]));                      // move.w  d0,ram_spawn_params+4
    JSR(0x0172E2, random_word);                       // jsr     random_word
    put<W>(D[0], asr<W>(1, D[0]));                    // asr.w   #1,d0
    wr<W>(b + 6, move<W>(D[0]));                      // move.w  d0,ram_spawn_params+6
    wr<W>(b + 8, move<W>(0));                         // move.w  #0,ram_spawn_params+8
    wr<B>(b + 10, move<B>(2));                        // move.b  #2,ram_spawn_params+10
    JSR(0x017300, random_byte);                       // jsr     random_byte
    put<B>(D[0], add<B>(D[0], D[0]));                 // add.b   d0,d0
    put<B>(D[0], add<B>(D[0], D[0]));                 // add.b   d0,d0
    put<B>(D[0], add<B>(0x80, D[0]));                 // addi.b  #$80,d0
    wr<B>(b + 11, move<B>(D[0]));                     // move.b  d0,ram_spawn_params+11
    wr<L>(b + 12, move<L>(0x30FF2201));               // move.l  #$30ff2201,ram_spawn_params+12
    wr<L>(b + 16, move<L>(0));                        // move.l  #0,ram_spawn_params+16
    wr<W>(b + 20, move<W>(0));                        // move.w  #0,ram_spawn_params+20
    wr<W>(b + 22, move<W>(0xFFFC));                   // move.w  #$fffc,ram_spawn_params+22
    wr<L>(b + 24, move<L>(0x00008021));               // move.l  #$8021,ram_spawn_params+24
    JSR(0x017328, random_byte);                       // jsr     random_byte
    if (cc_mi()) wr<L>(b + 24, move<L>(0x00008020));  // bpl.s / move.l #$8020,ram_spawn_params+24
    wr<W>(b + 28, move<W>(0));                        // move.w  #0,ram_spawn_params+28
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));    // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris));                // move.l  #$180000,d3
    JSR(0x01733A, effect_spawn);                      // jsr     effect_spawn
}

// A sprite from the registers into the staged list at ram_staged_ptr_d4.
static void armoured_gunship_sprite(uint16_t da, uint16_t db, armoured_gunship::SpriteAttr attr, uint16_t code,
                                    armoured_gunship::SpriteCode code_from, uint16_t size, uint32_t ret) {
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                                // move.w  2(a6),d1
    if (da) put<W>(D[1], add<W>(da, D[1]));                                          // addi.w  #da,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                                // move.w  4(a6),d2
    put<W>(D[2], add<W>(db, D[2]));                                                  // addi.w  #db,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                                 // move.w  10(a6),d3
    if (attr == armoured_gunship::SpriteAttr::Plus4) put<W>(D[3], add<W>(4, D[3]));  // addq.w  #4,d3
    if (code_from == armoured_gunship::SpriteCode::TaskWord) {
        put<W>(D[4], move<W>(rd<W>(A[5] + code)));  // move.w  34(a5),d4
    } else {
        put<W>(D[4], move<W>(code));  // move.w  #code,d4
    }
    put<W>(D[5], move<W>(size));          // move.w  #size,d5
    JSR(ret, sprite_put_regs_staged_d4);  // jsr     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x0172B2, enemy_171d4_update) {
    if (enemy_dying()) {
        HELPER(armoured_gunship_dying_debris());
        TAIL(m68k_01733E);
    }
    JSR(0x01734A, run_move_script);         // .live: jsr run_move_script
    JSR(0x017350, outside_view_test);       // jsr     outside_view_test
    if (cc_cs()) {                          // bcc.s   .inside
        tst<W>(rd<W>(A[5] + enemy::seen));  // tst.w   22(a5)
        if (cc_ne()) {                      // beq.s   .hits
            // Kept as the game does it: lowered whether or not this instance raised it.
            armoured_gunship_release();
            TAIL(m68k_017366);
        }
    } else {
        wr<W>(A[5] + enemy::seen, move<W>(1));  // .inside: move.w #1,22(a5)
    }
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(enemy::colour_flip_1f, 0x017384));
        if (cc_mi()) {  // bpl.s   .colour
            HELPER(armoured_gunship_kill());
            TAIL(m68k_0174D8);
        }
    } else {
        enemy_idle_colour(enemy::colour_normal_22, armoured_gunship::blink_hp);
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // .colour: move.b d0,10(a6)
    JSR(0x0174E4, sprite_put_object_staged_d4);  // jsr     sprite_put_object_staged_d4
    HELPER(armoured_gunship_sprite(0x0200, 0xF400, armoured_gunship::SpriteAttr::AsPart, 0xA61D,
                                   armoured_gunship::SpriteCode::Value, 0x0306, 0x017508));
    tst<W>(rd<W>(ram_freeze));                                      // tst.w   ram_freeze
    if (cc_eq()) {                                                  // bne.s   .gun_sprites
        tst<W>(rd<W>(ram_no_fire_timer));                           // tst.w   ram_no_fire_timer
        if (cc_eq()) {                                              // bne.s   .gun_sprites
            rmw<B>(A[5] + armoured_gunship::gun_timer, sub<B>, 1);  // subq.b  #1,24(a5)
            if (cc_cs()) {                                          // bcc.s   .gun_step
                wr<B>(A[5] + armoured_gunship::gun_timer,
                      move<B>(rd<B>(A[5] + armoured_gunship::pair_interval + 1)));  // move.b 49(a5),24(a5)
                HELPER(armoured_gunship_pair());
            }
            cmp<B>(3, rd<B>(A[5] + armoured_gunship::gun_timer));      // .gun_step: cmpi.b #3,24(a5)
            if (cc_ls()) {                                             // bhi.s   .gun_sprites
                rmw<B>(A[5] + armoured_gunship::gun_step, sub<B>, 1);  // subq.b  #1,28(a5)
                if (cc_cs()) {                                         // bcc.s   .gun_sprites
                    wr<B>(A[5] + armoured_gunship::gun_step,
                          move<B>(rd<B>(A[5] + armoured_gunship::gun_step_reload)));  // move.b 29(a5),28(a5)
                    rmw<W>(A[5] + armoured_gunship::gun_code, add<W>, 6);             // addq.w  #6,30(a5)
                    cmp<W>(0xA667, rd<W>(A[5] + armoured_gunship::gun_code));         // cmpi.w  #$a667,30(a5)
                    if (cc_eq())
                        wr<W>(A[5] + armoured_gunship::gun_code, move<W>(0xA64F));  // bne.s / move.w #$a64f,30(a5)
                }
            }
        }
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                 // .gun_sprites: move.w 2(a6),d1
    put<W>(D[1], sub<W>(0x0A00, D[1]));                               // subi.w  #$a00,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                 // move.w  4(a6),d2
    put<W>(D[2], add<W>(0x0400, D[2]));                               // addi.w  #$400,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                  // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + armoured_gunship::gun_code)));  // move.w  30(a5),d4
    put<W>(D[5], move<W>(0x0302));                                    // move.w  #$302,d5
    JSR(0x017582, sprite_put_regs_staged_d4);                         // jsr     sprite_put_regs_staged_d4
    put<W>(D[2], sub<W>(0x1000, D[2]));                               // subi.w  #$1000,d2
    put<W>(D[4], sub<W>(0x0020, D[4]));                               // subi.w  #$20,d4
    JSR(0x017590, sprite_put_regs_staged_d4);                         // jsr     sprite_put_regs_staged_d4
    tst<W>(rd<W>(ram_freeze));                                        // tst.w   ram_freeze
    if (cc_eq()) {                                                    // bne.w   .turret
        rmw<B>(A[5] + armoured_gunship::turn_timer, sub<B>, 1);       // subq.b  #1,42(a5)
        if (cc_cs()) {                                                // bcc.s   .stream
            wr<B>(A[5] + armoured_gunship::turn_timer,
                  move<B>(rd<B>(A[5] + armoured_gunship::turn_reload)));  // move.b 43(a5),42(a5)
            put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));             // move.w 2(a6),d0
            put<W>(D[0], add<W>(0x0040, D[0]));                           // addi.w  #$40,d0
            put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));             // move.w 4(a6),d1
            JSR(0x0175B6, angle_from_point_to_target_player);             // jsr angle_from_point_to_target_player
            if (cc_cs())
                put<B>(D[1], move<B>(rd<B>(A[5] + armoured_gunship::turret_dir + 1)));  // bcc.s / move.b 37(a5),d1
            HELPER(enemy_turret_turn(armoured_gunship::turret_dir, armoured_gunship::turret_frame,
                                     armoured_gunship::turret_code, armoured_gunship::turret_code_base, 0x0175C4));
        }
        rmw<B>(A[5] + armoured_gunship::stream_timer, sub<B>, 1);  // .stream: subq.b #1,44(a5)
        if (cc_cs()) {                                             // bcc.s   .turret
            enemy_muzzle_point(rom_enemy_171d4_muzzles, armoured_gunship::turret_frame);
            put(D[3], moveq(0));                                                // moveq   #0,d3
            put<W>(D[1], move<W>(rd<W>(A[5] + armoured_gunship::turret_dir)));  // move.w 36(a5),d1
            put<W>(D[1], lsl<W>(2, D[1]));                                      // lsl.w   #2,d1
            put<B>(D[1], add<B>(1, D[1]));                                      // addq.b  #1,d1
            put(D[0], move<L>(0xFFFA0014));                                     // move.l  #$fffa0014,d0
            JSR(0x01760E, fire_bullet);                                         // jsr     fire_bullet
            put<B>(D[1], sub<B>(2, D[1]));                                      // subq.b  #2,d1
            put(D[0], move<L>(0xFFFD0014));                                     // move.l  #$fffd0014,d0
            JSR(0x01761C, fire_bullet);                                         // jsr     fire_bullet
            put<B>(D[1], add<B>(2, D[1]));                                      // addq.b  #2,d1
            put(D[0], moveq(0x14));                                             // moveq   #$14,d0
            JSR(0x017626, fire_bullet);                                         // jsr     fire_bullet
            put<B>(D[1], sub<B>(2, D[1]));                                      // subq.b  #2,d1
            put(D[0], move<L>(0x00030014));                                     // move.l  #$30014,d0
            JSR(0x017634, fire_bullet);                                         // jsr     fire_bullet
            wr<B>(A[5] + armoured_gunship::stream_timer,
                  move<B>(rd<B>(A[5] + armoured_gunship::stream_reload)));  // move.b 45(a5),44(a5)
        }
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                    // .turret: move.w 2(a6),d1
    put<W>(D[1], sub<W>(0x03C0, D[1]));                                  // subi.w  #$3c0,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                    // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0400, D[2]));                                  // subi.w  #$400,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                     // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + armoured_gunship::turret_code)));  // move.w  40(a5),d4
    put<W>(D[5], move<W>(0x0202));                                       // move.w  #$202,d5
    JSR(0x01765C, sprite_put_regs_staged_d4);                            // jsr     sprite_put_regs_staged_d4
    rmw<B>(A[5] + armoured_gunship::wing_timer, sub<B>, 1);              // subq.b  #1,32(a5)
    if (cc_cs()) {                                                       // bcc.s   .wings_other
        wr<B>(A[5] + armoured_gunship::wing_timer,
              move<B>(rd<B>(A[5] + armoured_gunship::wing_reload)));                      // move.b 33(a5),32(a5)
        rmw<W>(A[5] + armoured_gunship::wing_code, add<W>, 0x24);                         // addi.w  #$24,34(a5)
        cmp<W>(armoured_gunship::wing_fixed, rd<W>(A[5] + armoured_gunship::wing_code));  // cmpi.w  #$a6f7,34(a5)
        if (cc_eq()) wr<W>(A[5] + armoured_gunship::wing_code, move<W>(0xA667));  // bne.s / move.w #$a667,34(a5)
        HELPER(armoured_gunship_sprite(0xF600, 0xE900, armoured_gunship::SpriteAttr::AsPart,
                                       armoured_gunship::wing_code, armoured_gunship::SpriteCode::TaskWord, 0x0606,
                                       0x0176A6));
        HELPER(armoured_gunship_sprite(0, 0x0900, armoured_gunship::SpriteAttr::Plus4, armoured_gunship::wing_fixed,
                                       armoured_gunship::SpriteCode::Value, 0x0101, 0x0176C6));
    } else {
        HELPER(armoured_gunship_sprite(0, 0xF300, armoured_gunship::SpriteAttr::AsPart, armoured_gunship::wing_fixed,
                                       armoured_gunship::SpriteCode::Value, 0x0101, 0x0176EA));  // .wings_other:
        HELPER(armoured_gunship_sprite(0xF600, 0xFF00, armoured_gunship::SpriteAttr::Plus4, armoured_gunship::wing_code,
                                       armoured_gunship::SpriteCode::TaskWord, 0x0606, 0x01770E));
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x2000, D[1]));                // subi.w  #$2000,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    put<W>(D[2], add<W>(0x0A00, D[2]));                // addi.w  #$a00,d2
    put<W>(D[3], move<W>(0x2230));                     // move.w  #$2230,d3
    put<W>(D[4], move<W>(0x96AF));                     // move.w  #$96af,d4
    put<W>(D[5], move<W>(0x0403));                     // move.w  #$403,d5
    TAIL(m68k_01778A);
}

GAME_ROUTINE(0x01733E, m68k_01733E) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x017366, m68k_017366) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0174D8, m68k_0174D8) {
    TAIL(anim_start);  // jmp     anim_start
}

GAME_ROUTINE(0x01778A, m68k_01778A) {
    TAIL(sprite_put_shadow_regs);  // jmp     sprite_put_shadow_regs
}

}  // namespace game
