// The twin-turret craft (type 0x17810): a one-part enemy drawn in the
// staged list with a four-frame body, two turrets that turn toward the
// target player between salvos and fire three-bullet fans together, engine
// flames that depend on the direction of travel, and a shadow. On the fourth
// stage of a game it fires a faster salvo of another bullet type, draws no
// shadow and no small flames, and explodes more when destroyed.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_17810_work = 0x017872;     // 13 words to task +22..+47
constexpr uint32_t rom_enemy_17810_parts = 0x01788C;    // the one part
constexpr uint32_t rom_enemy_17810_muzzles = 0x017C70;  // 32 longs by turret frame offset, both turrets
}  // namespace

namespace twin_turret_craft {
// Task fields.
constexpr uint32_t turret1_dir = 0x18;   /* word; byte +0x19 the direction */
constexpr uint32_t turret1_frame = 0x1A; /* word */
constexpr uint32_t turret1_code = 0x1C;  /* word */
constexpr uint32_t turret2_dir = 0x1E;   /* word; byte +0x1F the direction */
constexpr uint32_t turret2_frame = 0x20; /* word */
constexpr uint32_t turret2_code = 0x22;  /* word */
constexpr uint32_t turn_timer = 0x24;    /* byte */
constexpr uint32_t turn_reload = 0x25;
constexpr uint32_t volley_timer = 0x26; /* byte */
constexpr uint32_t salvo_pause = 0x27;  /* byte */
constexpr uint32_t volleys_left = 0x28; /* byte */
constexpr uint32_t volleys_reload = 0x29;
constexpr uint32_t small_flame = 0x2A; /* word: 0xA7D7..0xA7DC */
constexpr uint32_t flame_timer = 0x2C; /* byte */
constexpr uint32_t flame_reload = 0x2D;
constexpr uint32_t large_flame = 0x2E; /* word */
constexpr uint32_t fast_gap = 0x30;    /* byte: fourth stage, frames between volleys */
constexpr uint32_t fast_centre = 0x32; /* word: fourth stage, speed change of the centre bullet */
constexpr uint32_t fast_side = 0x34;   /* word: fourth stage, of the side bullets */

// Part fields.
constexpr uint32_t frame_timer = 0x1C;  /* byte */
constexpr uint32_t frame_reload = 0x1D; /* byte */

constexpr uint16_t fourth_stage = 3;  // ram_stage_number of the fourth stage
constexpr uint16_t turret_code_base = 0xA407;
constexpr uint16_t blink_hp = 0x13F;
constexpr uint16_t flame_attr = 0x1530;
}  // namespace twin_turret_craft

GAME_ROUTINE(0x017812, enemy_17810_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(m68k_017814);
}

GAME_ROUTINE(0x017814, m68k_017814) {
    A[0] = rom_enemy_17810_parts;                      // lea     rom_enemy_17810_parts,a0
    JSR(0x01781E, copy_part_templates);                // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = rom_enemy_17810_work;                       // lea     rom_enemy_17810_work,a0
    A[1] = A[5] + enemy::work;                         // lea     22(a5),a1
    for (int i = 0; i < 13; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    cmp<W>(twin_turret_craft::fourth_stage, rd<W>(ram_stage_number));                  // cmpi.w  #3,ram_stage_number
    if (cc_eq()) {                                                                     // bne.s   .place
        wr<W>(A[5] + twin_turret_craft::volley_timer, move<W>(0x2020));                // move.w  #$2020,38(a5)
        wr<W>(A[5] + twin_turret_craft::volleys_left, move<W>(0x0505));                // move.w  #$505,40(a5)
        wr<W>(A[5] + twin_turret_craft::fast_gap, move<W>(0x0303));                    // move.w  #$303,48(a5)
        wr<W>(A[5] + twin_turret_craft::fast_centre, move<W>(4));                      // move.w  #4,50(a5)
        wr<W>(A[5] + twin_turret_craft::fast_side, move<W>(1));                        // move.w  #1,52(a5)
    }
    TAIL(m68k_01786C);  // .place:
}

GAME_ROUTINE(0x01786C, m68k_01786C) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

// D0 := the bullet word of the fan: the normal bullet type 0x1D at `speed`,
// or on the fourth stage type 0x17 at the speed change in the task word.
static inline void twin_turret_bullet(uint32_t normal, uint32_t fast_word) {
    cmp<W>(twin_turret_craft::fourth_stage, rd<W>(ram_stage_number));  // cmpi.w  #3,ram_stage_number
    if (cc_ne()) {                                                     // beq.s   .fast
        put(D[0], move<L>(normal));                                    // move.l  #normal,d0
        return;
    }
    put<W>(D[0], move<W>(rd<W>(A[5] + fast_word)));  // .fast: move.w 50(a5),d0
    put(D[0], swap(D[0]));                           // swap    d0
    put<W>(D[0], move<W>(0x0017));                   // move.w  #$17,d0
}

// One turret's fan: along its direction, then 20 steps either side.
static void twin_turret_fan(uint32_t dir, uint32_t frame, uint32_t offset, uint32_t ret) {
    put<W>(D[1], move<W>(rd<W>(A[5] + dir)));  // move.w  dir(a5),d1
    put<W>(D[1], lsl<W>(2, D[1]));             // lsl.w   #2,d1
    enemy_muzzle_point(rom_enemy_17810_muzzles, frame);
    put(D[2], add<L>(offset, D[2]));  // addi.l  #offset,d2
    put(D[3], moveq(0));              // moveq   #0,d3  (no owner: D3 still held a sprite attribute)
    twin_turret_bullet(0xFFFE001D, twin_turret_craft::fast_centre);
    JSR(ret, fire_bullet);  // jsr     fire_bullet
    twin_turret_bullet(0xFFFA001D, twin_turret_craft::fast_side);
    put<B>(D[1], sub<B>(20, D[1]));  // subi.b  #20,d1
    JSR(ret + 0x1C, fire_bullet);    // jsr     fire_bullet
    put<B>(D[1], add<B>(40, D[1]));  // addi.b  #40,d1
    JSR(ret + 0x26, fire_bullet);    // jsr     fire_bullet
}

// The kill: score, pool objects, fragments, the dying drift, two debris
// effects and on the fourth stage two triple explosions.
static void twin_turret_kill() {
    put<W>(D[0], move<W>(0x0110));                  // move.w  #$110,d0
    JSR(0x017920, score_add_kill_at);               // jsr     score_add_kill_at
    put(D[0], moveq(0));                            // moveq   #0,d0
    put(D[2], moveq(1));                            // moveq   #1,d2
    JSR(0x01792A, spawn_pool_b95c_objects);         // jsr     spawn_pool_b95c_objects
    put(D[0], move<L>(0x00010000));                 // move.l  #$10000,d0
    JSR(0x017936, spawn_fragments);                 // jsr     spawn_fragments
    rmw<W>(A[6] + head::pos_b, sub<W>, 0x0400);     // subi.w  #$400,4(a6)
    wr<W>(A[6] + head::speed, move<W>(0xFC30));     // move.w  #$fc30,26(a6)
    A[0] = ram_spawn_params;                        // lea     ram_spawn_params,a0
    wr<L>(A[0] + 0, move<L>(4));                    // move.l  #4,(a0)
    wr<L>(A[0] + 4, move<L>(0x00000800));           // move.l  #$800,4(a0)
    wr<L>(A[0] + 8, move<L>(0x00000440));           // move.l  #$440,8(a0)
    wr<L>(A[0] + 12, move<L>(0x30FF2001));          // move.l  #$30ff2001,12(a0)
    wr<L>(A[0] + 16, move<L>(0x00020000));          // move.l  #$20000,16(a0)
    wr<L>(A[0] + 20, move<L>(0));                   // move.l  #0,20(a0)
    wr<L>(A[0] + 24, move<L>(0x00008021));          // move.l  #$8021,24(a0)
    wr<W>(A[0] + 28, move<W>(2));                   // move.w  #2,28(a0)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris));              // move.l  #$180000,d3
    JSR(0x017984, effect_spawn);                    // jsr     effect_spawn
    A[0] = ram_spawn_params;                        // lea ram_spawn_params,a0  (effect_spawn changed A0)
    wr<W>(A[0] + 6, move<W>(0x0480));               // move.w  #$480,6(a0)
    wr<W>(A[0] + 10, move<W>(0));                   // move.w  #0,10(a0)
    wr<L>(A[0] + 26, move<L>(0x80230004));          // move.l  #$80230004,26(a0)
    JSR(0x01799C, effect_spawn);                    // jsr     effect_spawn
    cmp<W>(twin_turret_craft::fourth_stage, rd<W>(ram_stage_number));  // cmpi.w  #3,ram_stage_number
    if (cc_eq()) {                                                     // bne.s   .anim
        rmw<W>(A[6] + head::pos_b, sub<W>, 0x0400);                    // subi.w  #$400,4(a6)
        JSR(0x0179B0, fx_explosion_triple);                            // jsr     fx_explosion_triple
        rmw<W>(A[6] + head::pos_b, add<W>, 0x0800);                    // addi.w  #$800,4(a6)
        JSR(0x0179BC, fx_explosion_triple);                            // jsr     fx_explosion_triple
        rmw<W>(A[6] + head::pos_b, sub<W>, 0x0400);                    // subi.w  #$400,4(a6)
    }
    clr<W>(A[6] + head::anim_timer);  // .anim: clr.w 16(a6)
}

// True (carry) for the directions 0x10..0x2F: ((direction - 0x10) & 0x3F) < 0x20.
static inline void twin_turret_side_course() {
    put<B>(D[0], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d0
    put<B>(D[0], sub<B>(0x10, D[0]));                      // subi.b  #$10,d0
    put<B>(D[0], and_<B>(0x3F, D[0]));                     // andi.b  #$3f,d0
    cmp<B>(0x20, D[0]);                                    // cmpi.b  #$20,d0
}

// A sprite from the registers into the staged list at ram_staged_ptr_d4.
static void twin_turret_sprite(uint16_t da, uint16_t db, uint16_t attr, uint32_t code, uint16_t size, uint32_t ret) {
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d1
    put<W>(D[1], add<W>(da, D[1]));                    // addi.w  #da,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    put<W>(D[2], add<W>(db, D[2]));                    // addi.w  #db,d2
    if (attr) {
        put<W>(D[3], move<W>(attr));  // move.w  #attr,d3
    } else {
        put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));  // move.w  10(a6),d3
    }
    put<W>(D[4], move<W>(rd<W>(A[5] + code)));  // move.w  code(a5),d4
    put<W>(D[5], move<W>(size));                // move.w  #size,d5
    JSR(ret, sprite_put_regs_staged_d4);        // jsr     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x0178B2, enemy_17810_update) {
    if (enemy_dying()) {
        TAIL(m68k_0178BC);
    }
    JSR(0x0178C8, run_move_script);    // .live: jsr run_move_script
    JSR(0x0178CE, outside_view_test);  // jsr     outside_view_test
    if (enemy_left_view()) TAIL(m68k_0178D6);
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(enemy::colour_flip, 0x0178F4));
        if (cc_mi()) {  // bpl.s   .colour
            HELPER(twin_turret_kill());
            TAIL(m68k_0179CE);
        }
    } else {
        enemy_idle_colour(enemy::colour_normal, twin_turret_craft::blink_hp);
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));                        // .colour: move.b d0,10(a6)
    cmp<W>(twin_turret_craft::fourth_stage, rd<W>(ram_stage_number));  // cmpi.w  #3,ram_stage_number
    if (cc_ne()) {                                                     // beq.s   .body
        cmp<B>(enemy::stopped, rd<B>(A[6] + head::direction));         // cmpi.b #$3f,27(a6)
        bool flames = cc_hi();                                         // bhi.s   .flames
        if (!flames) {
            twin_turret_side_course();
            flames = cc_cs();  // bcc.s   .body
        }
        if (flames) {
            rmw<W>(A[5] + twin_turret_craft::small_flame, add<W>, 1);                    // .flames: addq.w #1,42(a5)
            cmp<W>(0xA7DD, rd<W>(A[5] + twin_turret_craft::small_flame));                // cmpi.w  #$a7dd,42(a5)
            if (cc_eq()) wr<W>(A[5] + twin_turret_craft::small_flame, move<W>(0xA7D7));  // bne.s / move.w #$a7d7,42(a5)
            HELPER(twin_turret_sprite(0x0200, 0xFA80, twin_turret_craft::flame_attr, twin_turret_craft::small_flame,
                                      0x0101, 0x0179F8));
            put<W>(D[2], add<W>(0x0700, D[2]));        // addi.w  #$700,d2
            JSR(0x017A02, sprite_put_regs_staged_d4);  // jsr     sprite_put_regs_staged_d4
        }
    }
    rmw<B>(A[6] + twin_turret_craft::frame_timer, sub<B>, 1);  // .body: subq.b #1,28(a6)
    if (cc_cs()) {                                             // bcc.s   .draw
        wr<B>(A[6] + twin_turret_craft::frame_timer,
              move<B>(rd<B>(A[6] + twin_turret_craft::frame_reload)));  // move.b 29(a6),28(a6)
        rmw<W>(A[6] + head::code, add<W>, 0x0F);                        // addi.w  #$f,12(a6)
        cmp<W>(0xA734, rd<W>(A[6] + head::code));                       // cmpi.w  #$a734,12(a6)
        if (cc_eq()) wr<W>(A[6] + head::code, move<W>(0xA6F8));         // bne.s / move.w #$a6f8,12(a6)
    }
    JSR(0x017A2A, sprite_put_object_staged_d4);                                // .draw: jsr sprite_put_object_staged_d4
    tst<W>(rd<W>(ram_freeze));                                                 // tst.w   ram_freeze
    if (cc_eq()) {                                                             // bne.w   .turrets
        put<B>(D[0], move<B>(rd<B>(A[5] + twin_turret_craft::volleys_left)));  // move.b  40(a5),d0
        cmp<B>(rd<B>(A[5] + twin_turret_craft::volleys_reload), D[0]);         // cmp.b   41(a5),d0
        if (cc_eq()) {                                                         // bne.s   .volleys
            rmw<B>(A[5] + twin_turret_craft::turn_timer, sub<B>, 1);           // subq.b  #1,36(a5)
            if (cc_cs()) {                                                     // bcc.s   .volleys
                wr<B>(A[5] + twin_turret_craft::turn_timer,
                      move<B>(rd<B>(A[5] + twin_turret_craft::turn_reload)));  // move.b 37(a5),36(a5)
                put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));              // move.w 2(a6),d0
                put<W>(D[0], add<W>(0x0340, D[0]));                            // addi.w  #$340,d0
                put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));              // move.w 4(a6),d1
                put<W>(D[1], sub<W>(0x0640, D[1]));                            // subi.w  #$640,d1
                JSR(0x017A62, angle_from_point_to_target_player);              // jsr angle_from_point_to_target_player
                if (cc_cc()) {                                                 // bcs.s   .volleys
                    HELPER(enemy_turret_turn(twin_turret_craft::turret1_dir, twin_turret_craft::turret1_frame,
                                             twin_turret_craft::turret1_code, twin_turret_craft::turret_code_base,
                                             0x017A6C));
                    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w 2(a6),d0
                    put<W>(D[0], add<W>(0x0340, D[0]));                // addi.w  #$340,d0
                    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w 4(a6),d1
                    put<W>(D[1], add<W>(0x0640, D[1]));                // addi.w  #$640,d1
                    JSR(0x017A9E, angle_from_point_to_target_player);  // jsr angle_from_point_to_target_player
                    HELPER(enemy_turret_turn(twin_turret_craft::turret2_dir, twin_turret_craft::turret2_frame,
                                             twin_turret_craft::turret2_code, twin_turret_craft::turret_code_base,
                                             0x017AA6));
                }
            }
        }
        rmw<B>(A[5] + twin_turret_craft::volley_timer, sub<B>, 1);             // .volleys: subq.b #1,38(a5)
        if (cc_cs()) {                                                         // bcc.s   .turrets
            wr<B>(A[5] + twin_turret_craft::volley_timer, move<B>(6));         // move.b  #6,38(a5)
            cmp<W>(twin_turret_craft::fourth_stage, rd<W>(ram_stage_number));  // cmpi.w  #3,ram_stage_number
            if (cc_eq())
                wr<B>(A[5] + twin_turret_craft::volley_timer,
                      move<B>(rd<B>(A[5] + twin_turret_craft::fast_gap)));  // bne.s / move.b 48(a5),38(a5)
            JSR(0x017AE4, outside_box_test);                                // jsr     outside_box_test
            if (cc_cc()) {                                                  // bcs.s   .count
                HELPER(twin_turret_fan(twin_turret_craft::turret1_dir, twin_turret_craft::turret1_frame, 0x033FF9C0,
                                       0x017B04));
                HELPER(twin_turret_fan(twin_turret_craft::turret2_dir, twin_turret_craft::turret2_frame, 0x03400640,
                                       0x017B44));
            }
            rmw<B>(A[5] + twin_turret_craft::volleys_left, sub<B>, 1);  // .count: subq.b #1,40(a5)
            if (cc_cs()) {                                              // bcc.s   .turrets
                wr<B>(A[5] + twin_turret_craft::volleys_left,
                      move<B>(rd<B>(A[5] + twin_turret_craft::volleys_reload)));  // move.b 41(a5),40(a5)
                wr<B>(A[5] + twin_turret_craft::volley_timer,
                      move<B>(rd<B>(A[5] + twin_turret_craft::salvo_pause)));  // move.b 39(a5),38(a5)
            }
        }
    }
    HELPER(twin_turret_sprite(0xFF40, 0xF5C0, 0, twin_turret_craft::turret1_code, 0x0202, 0x017BA0));  // .turrets:
    put<W>(D[2], add<W>(0x0C80, D[2]));                                    // addi.w  #$c80,d2
    put<W>(D[4], move<W>(rd<W>(A[5] + twin_turret_craft::turret2_code)));  // move.w  34(a5),d4
    JSR(0x017BAE, sprite_put_regs_staged_d4);                              // jsr     sprite_put_regs_staged_d4
    cmp<W>(twin_turret_craft::fourth_stage, rd<W>(ram_stage_number));      // cmpi.w  #3,ram_stage_number
    if (cc_ne()) {                                                         // beq.s   .large
        put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                  // move.w  2(a6),d1
        put<W>(D[1], sub<W>(0x1C00, D[1]));                                // subi.w  #$1c00,d1
        put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                  // move.w  4(a6),d2
        put<W>(D[2], add<W>(0x0200, D[2]));                                // addi.w  #$200,d2
        put<W>(D[3], move<W>(0x2230));                                     // move.w  #$2230,d3
        put<W>(D[4], move<W>(0x96A9));                                     // move.w  #$96a9,d4
        put<W>(D[5], move<W>(0x0203));                                     // move.w  #$203,d5
        JSR(0x017BE0, sprite_put_shadow_regs);                             // jsr     sprite_put_shadow_regs
        cmp<B>(enemy::stopped, rd<B>(A[6] + head::direction));             // cmpi.b #$3f,27(a6)
        if (cc_ls()) {                                                     // bhi.s   .large
            twin_turret_side_course();
            if (cc_ls()) RTS();  // bhi.s / rts (directions 0x10..0x30)
        }
    }
    rmw<B>(A[5] + twin_turret_craft::flame_timer, sub<B>, 1);  // .large: subq.b #1,44(a5)
    if (cc_cs()) {                                             // bcc.s   .parity
        wr<B>(A[5] + twin_turret_craft::flame_timer,
              move<B>(rd<B>(A[5] + twin_turret_craft::flame_reload)));               // move.b 45(a5),44(a5)
        rmw<W>(A[5] + twin_turret_craft::large_flame, add<W>, 0x0C);                 // addi.w  #$c,46(a5)
        cmp<W>(0xA764, rd<W>(A[5] + twin_turret_craft::large_flame));                // cmpi.w  #$a764,46(a5)
        if (cc_eq()) wr<W>(A[5] + twin_turret_craft::large_flame, move<W>(0xA734));  // bne.s / move.w #$a734,46(a5)
    }
    tst<W>(rd<W>(ram_frame_parity));                                      // .parity: tst.w ram_frame_parity
    if (cc_eq()) RTS();                                                   // beq.s / rts
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                     // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x0BC0, D[1]));                                   // subi.w  #$bc0,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                     // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0800, D[2]));                                   // subi.w  #$800,d2
    put<W>(D[3], move<W>(twin_turret_craft::flame_attr));                 // move.w  #$1530,d3
    put<W>(D[4], move<W>(rd<W>(A[5] + twin_turret_craft::large_flame)));  // move.w  46(a5),d4
    put<W>(D[5], move<W>(0x0304));                                        // move.w  #$304,d5
    TAIL(m68k_017C68);
}

GAME_ROUTINE(0x0178BC, m68k_0178BC) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x0178D6, m68k_0178D6) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0179CE, m68k_0179CE) {
    TAIL(anim_start_keep);  // jmp     anim_start_keep
}

GAME_ROUTINE(0x017C68, m68k_017C68) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

}  // namespace game
