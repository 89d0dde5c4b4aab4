// The track, launcher and turret enemy (type 0x14C36): a one-part body with
// two track sprites whose frames run with the direction of travel, a
// launcher stepped through a ROM list of frames that fires volleys of three
// aimed shots at one frame, and a turret that turns toward the target player
// and fires short bursts. It grows tougher with every cleared stage, holds
// the encounter word at 0x10DC50 while it lives, and leaves through a narrow
// band beyond the edge of the view.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_14c36_work = 0x014C9A;            // 15 words to task +22..+51
constexpr uint32_t rom_enemy_14c36_parts = 0x014CB8;           // the one part
constexpr uint32_t rom_enemy_14c36_launcher_codes = 0x01520E;  // 12 words by offset 22, 20, ... 0
constexpr uint32_t rom_enemy_14c36_guns = 0x015226;            // 6 longs by offset 20, 16, ... 0
}  // namespace

namespace track_launcher {
// Task fields.
constexpr uint32_t pause = 0x18;          /* byte */
constexpr uint32_t pause_reload = 0x19;   /* byte */
constexpr uint32_t launcher_code = 0x1A;  /* word */
constexpr uint32_t gun_offset = 0x1C;     /* word: 20, 16, ... 0 */
constexpr uint32_t shot_delay = 0x1E;     /* byte */
constexpr uint32_t volley_reload = 0x1F;  /* byte */
constexpr uint32_t launcher_step = 0x20;  /* word: 22, 20, ... 0 */
constexpr uint32_t launcher_timer = 0x22; /* byte */
constexpr uint32_t launcher_reload = 0x23;
constexpr uint32_t turret_dir = 0x24;   /* word; byte +0x25 the direction */
constexpr uint32_t turret_frame = 0x26; /* word */
constexpr uint32_t turret_code = 0x28;  /* word */
constexpr uint32_t turn_timer = 0x2A;   /* byte */
constexpr uint32_t turn_reload = 0x2B;
constexpr uint32_t shot_timer = 0x2C;  /* byte */
constexpr uint32_t burst_pause = 0x2D; /* byte */
constexpr uint32_t burst_left = 0x2E;  /* byte */
constexpr uint32_t burst_reload = 0x2F;
constexpr uint32_t track_code = 0x30; /* word: 0xA557..0xA55A */
constexpr uint32_t volley_on = 0x32;  /* word */

constexpr uint32_t track_timer = 0x1C; /* part +0x1C byte */

constexpr uint16_t leave_band = 0xF000, leave_band_last = 0xF1FF;
constexpr uint16_t firing_code = 0xA573;
constexpr uint16_t turret_code_base = 0xA577;
constexpr uint16_t blink_hp = 0x47F;
constexpr uint32_t shot_sound = 0x3800001C, volley_sound = 0x3800001D;

// The debris: D3 and block words +4, +6, +26, +28 of spawns 2-9 (0xFFFF = unchanged).
constexpr uint32_t kDebris[8][5] = {
    {0x00180001, 0xFFFF, 0xFA00, 0xFFFF, 0xFFFF}, {0x00180001, 0xF800, 0xFFFF, 0xFFFF, 0xFFFF},
    {0x00180001, 0xFFFF, 0x0600, 0xFFFF, 0xFFFF}, {0x00180003, 0x03FF, 0xFC00, 0x8061, 1},
    {0x00180001, 0xFFFF, 0x0400, 0xFFFF, 0xFFFF}, {0x00180001, 0xFC00, 0xFFFF, 0xFFFF, 0xFFFF},
    {0x00180001, 0x0800, 0x0000, 0x806C, 0xFFFF}, {0x00180001, 0xF800, 0xFFFF, 0x8064, 0xFFFF},
};
}  // namespace track_launcher

GAME_ROUTINE(0x014C38, enemy_14c36_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(enemy_14c36_init_body);
}

GAME_ROUTINE(0x014C3A, enemy_14c36_init_body) {
    A[0] = rom_enemy_14c36_parts;                      // lea     rom_enemy_14c36_parts,a0
    JSR(0x014C46, copy_part_templates);                // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = rom_enemy_14c36_work;                       // lea     rom_enemy_14c36_work,a0
    A[1] = A[5] + enemy::work;                         // lea     22(a5),a1
    for (int i = 0; i < 15; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                                    // move.w  ram_stage_number,d0
    put<W>(D[0], lsl<W>(4, D[0]));                                                     // lsl.w   #4,d0
    rmw<B>(A[5] + track_launcher::pause, sub<B>, D[0]);                                // sub.b   d0,24(a5)
    rmw<B>(A[5] + track_launcher::pause_reload, sub<B>, D[0]);                         // sub.b   d0,25(a5)
    rmw<B>(A[5] + track_launcher::shot_timer, sub<B>, D[0]);                           // sub.b   d0,44(a5)
    rmw<B>(A[5] + track_launcher::burst_pause, sub<B>, D[0]);                          // sub.b   d0,45(a5)
    put<W>(D[0], lsl<W>(7, D[0]));                                                     // lsl.w   #7,d0
    rmw<W>(A[6] + part::hit_points, add<W>, D[0]);                                     // add.w   d0,24(a6)
    wr<W>(ram_encounter_10DC50, move<W>(1));                                           // move.w  #1,ram_10DC50
    TAIL(m68k_014C94);
}

GAME_ROUTINE(0x014C94, m68k_014C94) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

// One volley step: three shots spreading by the gun offset from the current gun point.
static void track_launcher_volley() {
    JSR(0x014DF2, outside_box_test);                                      // jsr     outside_box_test
    if (cc_cc()) {                                                        // bcs.s   .count
        A[0] = rom_enemy_14c36_guns;                                      // lea     rom_enemy_14c36_guns,a0
        adda_w(A[0], rd<W>(A[5] + track_launcher::gun_offset));           // adda.w  28(a5),a0
        put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));                 // move.w  2(a6),d0
        put<W>(D[0], add<W>(rd<W>(A[0]), D[0]));                          // add.w   (a0),d0
        put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));                 // move.w  4(a6),d1
        put<W>(D[1], add<W>(rd<W>(A[0] + 2), D[1]));                      // add.w   2(a0),d1
        put<W>(D[6], move<W>(D[0]));                                      // move.w  d0,d6
        put(D[6], swap(D[6]));                                            // swap    d6
        put<W>(D[6], move<W>(D[1]));                                      // move.w  d1,d6
        JSR(0x014E16, angle256_from_point_to_target_player);              // jsr    angle256_from_point_to_target_player
        if (cc_cs()) return;                                              // bcs.s   .done
        put(D[0], moveq(8));                                              // moveq   #8,d0
        put(D[2], move<L>(D[6]));                                         // move.l  d6,d2
        put(D[3], moveq(0));                                              // moveq   #0,d3
        JSR(0x014E24, fire_bullet);                                       // jsr     fire_bullet
        put<W>(D[7], move<W>(rd<W>(A[5] + track_launcher::gun_offset)));  // move.w  28(a5),d7
        put<W>(D[7], add<W>(D[7], D[7]));                                 // add.w   d7,d7
        put<B>(D[1], add<B>(D[7], D[1]));                                 // add.b   d7,d1
        JSR(0x014E32, fire_bullet);                                       // jsr     fire_bullet
        put<B>(D[1], sub<B>(D[7], D[1]));                                 // sub.b   d7,d1
        put<B>(D[1], sub<B>(D[7], D[1]));                                 // sub.b   d7,d1
        JSR(0x014E3C, fire_bullet);                                       // jsr     fire_bullet
        put(D[0], move<L>(track_launcher::volley_sound));                 // move.l  #$3800001d,d0
        JSR(0x014E48, sound_request);                                     // jsr     sound_request
    }
    rmw<W>(A[5] + track_launcher::gun_offset, sub<W>, 4);   // .count: subq.w #4,28(a5)
    if (cc_cc()) return;                                    // bcc.s   .done
    wr<W>(A[5] + track_launcher::gun_offset, move<W>(20));  // move.w  #20,28(a5)
    wr<B>(A[5] + track_launcher::shot_delay,
          move<B>(rd<B>(A[5] + track_launcher::volley_reload)));  // move.b 31(a5),30(a5)
    wr<B>(A[5] + track_launcher::pause, move<B>(8));              // move.b  #8,24(a5)
    clr<W>(A[5] + track_launcher::volley_on);                     // clr.w   50(a5)
}

// The launcher: the pause, the frame steps that start a volley, or the volley.
static void track_launcher_launcher() {
    tst<B>(rd<B>(A[5] + track_launcher::pause));          // tst.b   24(a5)
    if (cc_ne()) {                                        // beq.s   .step
        rmw<B>(A[5] + track_launcher::pause, sub<B>, 1);  // subq.b  #1,24(a5)
        return;
    }
    tst<W>(rd<W>(A[5] + track_launcher::volley_on));               // .step: tst.w 50(a5)
    if (cc_eq()) {                                                 // bne.s   .volley
        rmw<B>(A[5] + track_launcher::launcher_timer, sub<B>, 1);  // subq.b  #1,34(a5)
        if (cc_cc()) return;                                       // bcc.s   .done
        wr<B>(A[5] + track_launcher::launcher_timer,
              move<B>(rd<B>(A[5] + track_launcher::launcher_reload)));       // move.b 35(a5),34(a5)
        put<W>(D[0], move<W>(rd<W>(A[5] + track_launcher::launcher_step)));  // move.w  32(a5),d0
        A[0] = rom_enemy_14c36_launcher_codes;  // lea     rom_enemy_14c36_launcher_codes,a0
        wr<W>(A[5] + track_launcher::launcher_code, move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w 0(a0,d0.w),26(a5)
        cmp<W>(track_launcher::firing_code, rd<W>(A[5] + track_launcher::launcher_code));   // cmpi.w  #$a573,26(a5)
        if (cc_eq()) wr<W>(A[5] + track_launcher::volley_on, move<W>(1));                   // bne.s / move.w #1,50(a5)
        rmw<W>(A[5] + track_launcher::launcher_step, sub<W>, 2);                            // subq.w  #2,32(a5)
        if (cc_cc()) return;                                                                // bcc.s   .done
        wr<W>(A[5] + track_launcher::launcher_step, move<W>(22));                           // move.w  #22,32(a5)
        wr<B>(A[5] + track_launcher::pause,
              move<B>(rd<B>(A[5] + track_launcher::pause_reload)));  // move.b 25(a5),24(a5)
        return;
    }
    rmw<B>(A[5] + track_launcher::shot_delay, sub<B>, 1);  // .volley: subq.b #1,30(a5)
    if (cc_cc()) return;                                   // bcc.s   .done
    wr<B>(A[5] + track_launcher::shot_delay, move<B>(8));  // move.b  #8,30(a5)
    HELPER(track_launcher_volley());
}

// The turret's burst shot: two 256-step shots on the first stage, three
// 64-step ones later.
static void track_launcher_turret_shot() {
    rmw<B>(A[5] + track_launcher::shot_timer, sub<B>, 1);  // subq.b  #1,44(a5)
    if (cc_cc()) return;                                   // bcc.s   .done
    wr<B>(A[5] + track_launcher::shot_timer, move<B>(8));  // move.b  #8,44(a5)
    JSR(0x015050, outside_box_test);                       // jsr     outside_box_test
    if (cc_cc()) {                                         // bcs.s   .count
        put(D[0], move<L>(track_launcher::shot_sound));    // move.l  #$3800001c,d0
        JSR(0x01505C, sound_request);                      // jsr     sound_request
        enemy_muzzle_point(rom_enemy_14c36_muzzles, track_launcher::turret_frame);
        put(D[2], sub<L>(0x02000000, D[2]));                              // subi.l  #$2000000,d2
        put(D[3], moveq(0));                                              // moveq   #0,d3
        put(D[0], move<L>(0xFFFF000D));                                   // move.l  #$ffff000d,d0
        put<W>(D[1], move<W>(rd<W>(A[5] + track_launcher::turret_dir)));  // move.w  36(a5),d1
        tst<W>(rd<W>(ram_stage_number));                                  // tst.w   ram_stage_number
        if (cc_eq()) {                                                    // bne.s   .three
            put<W>(D[1], lsl<W>(2, D[1]));                                // lsl.w   #2,d1
            put<W>(D[1], add<W>(2, D[1]));                                // addq.w  #2,d1
            JSR(0x015092, fire_bullet);                                   // jsr     fire_bullet
            put<W>(D[1], sub<W>(4, D[1]));                                // subq.w  #4,d1
            JSR(0x01509A, fire_bullet);                                   // jsr     fire_bullet
        } else {
            JSR(0x0150A2, fire_bullet_plain);  // .three: jsr fire_bullet_plain
            put<W>(D[1], add<W>(1, D[1]));     // addq.w  #1,d1
            JSR(0x0150AA, fire_bullet_plain);  // jsr     fire_bullet_plain
            put<W>(D[1], sub<W>(2, D[1]));     // subq.w  #2,d1
            JSR(0x0150B2, fire_bullet_plain);  // jsr     fire_bullet_plain
        }
    }
    rmw<B>(A[5] + track_launcher::burst_left, sub<B>, 1);  // .count: subq.b #1,46(a5)
    if (cc_cc()) return;                                   // bcc.s   .done
    wr<B>(A[5] + track_launcher::burst_left,
          move<B>(rd<B>(A[5] + track_launcher::burst_reload)));  // move.b 47(a5),46(a5)
    wr<B>(A[5] + track_launcher::shot_timer,
          move<B>(rd<B>(A[5] + track_launcher::burst_pause)));  // move.b 45(a5),44(a5)
}

// The kill: score, pool objects, the encounter word cleared, nine debris
// effects, fragments and two explosions; then the death animation.
static void track_launcher_kill() {
    put<W>(D[0], move<W>(0x0320));                  // move.w  #$320,d0
    JSR(0x014E6A, score_add_kill_at);               // jsr     score_add_kill_at
    put(D[0], moveq(0));                            // moveq   #0,d0
    put(D[2], moveq(3));                            // moveq   #3,d2
    JSR(0x014E74, spawn_pool_b95c_objects);         // jsr     spawn_pool_b95c_objects
    clr<W>(ram_encounter_10DC50);                   // clr.w   ram_10DC50
    A[0] = ram_spawn_params;                        // lea     ram_spawn_params,a0
    wr<L>(A[0] + 0, move<L>(4));                    // move.l  #4,(a0)
    wr<L>(A[0] + 4, move<L>(0x08000600));           // move.l  #$8000600,4(a0)
    wr<L>(A[0] + 8, move<L>(0));                    // move.l  #0,8(a0)
    wr<L>(A[0] + 12, move<L>(0x10FF2201));          // move.l  #$10ff2201,12(a0)
    wr<L>(A[0] + 16, move<L>(0x00010000));          // move.l  #$10000,16(a0)
    wr<L>(A[0] + 20, move<L>(0));                   // move.l  #0,20(a0)
    wr<L>(A[0] + 24, move<L>(0x00008065));          // move.l  #$8065,24(a0)
    wr<W>(A[0] + 28, move<W>(1));                   // move.w  #1,28(a0)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris_1));            // move.l  #$180001,d3
    JSR(0x014DA2, effect_spawn);                    // jsr     effect_spawn
    for (uint32_t i = 0; i < 8; ++i) {
        const uint32_t* r = track_launcher::kDebris[i];
        put(D[3], move<L>(r[0]));                             // move.l  #type,d3
        A[0] = ram_spawn_params;                              // lea ram_spawn_params,a0  (effect_spawn changed A0)
        if (r[1] != 0xFFFF) wr<W>(A[0] + 4, move<W>(r[1]));   // move.w  #w4,4(a0)
        if (r[2] != 0xFFFF) wr<W>(A[0] + 6, move<W>(r[2]));   // move.w  #w6,6(a0)
        if (r[3] != 0xFFFF) wr<W>(A[0] + 26, move<W>(r[3]));  // move.w #w26,26(a0)
        if (r[4] != 0xFFFF) wr<W>(A[0] + 28, move<W>(r[4]));  // move.w #w28,28(a0)
        JSR(0x014DB2 + 0x0C * i, effect_spawn);               // jsr     effect_spawn
    }
    put(D[0], move<L>(0x00020000));              // move.l  #$20000,d0
    JSR(0x014E8E, spawn_fragments);              // jsr     spawn_fragments
    rmw<W>(A[6] + head::pos_a, add<W>, 0x0500);  // addi.w  #$500,2(a6)
    put(D[0], moveq(8));                         // moveq   #8,d0
    JSR(0x014E9C, explosion_spawn);              // jsr     explosion_spawn
    rmw<W>(A[6] + head::pos_a, sub<W>, 0x0A00);  // subi.w  #$a00,2(a6)
    put(D[0], moveq(8));                         // moveq   #8,d0
    JSR(0x014EAA, explosion_spawn);              // jsr     explosion_spawn
    rmw<W>(A[6] + head::pos_a, add<W>, 0x0500);  // addi.w  #$500,2(a6)
    clr<W>(A[6] + head::anim_timer);             // clr.w   16(a6)
}

GAME_ROUTINE(0x014CDE, enemy_14c36_update) {
    if (enemy_dying()) {
        TAIL(m68k_014CE8);
    }
    JSR(0x014CF4, run_move_script);                     // .live: jsr run_move_script
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));   // move.w  2(a6),d0
    cmp<W>(track_launcher::leave_band, D[0]);           // cmpi.w  #$f000,d0
    if (cc_cc()) {                                      // bcs.s   .entered
        cmp<W>(track_launcher::leave_band_last, D[0]);  // cmpi.w  #$f1ff,d0
        if (cc_ls()) {                                  // bhi.s   .entered
            tst<W>(rd<W>(A[5] + enemy::seen));          // tst.w   22(a5)
            if (cc_ne()) {                              // beq.s   .hits
                clr<W>(ram_encounter_10DC50);           // clr.w   ram_10DC50
                TAIL(m68k_014D10);
            }
            goto hits;
        }
    }
    wr<W>(A[5] + enemy::seen, move<W>(1));  // .entered: move.w #1,22(a5)
hits:
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(enemy::colour_flip_1f, 0x014D2E));
        if (cc_mi()) {  // bpl.s   .colour
            HELPER(track_launcher_kill());
            TAIL(m68k_014EC2);
        }
    } else {
        enemy_idle_colour(enemy::colour_normal_22, track_launcher::blink_hp);
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));                                // .colour: move.b d0,10(a6)
    JSR(0x014F00, sprite_put_object);                                          // jsr     sprite_put_object
    tst<W>(rd<W>(ram_freeze));                                                 // tst.w   ram_freeze
    if (cc_eq()) {                                                             // bne.s   .tracks
        cmp<B>(enemy::stopped, rd<B>(A[6] + head::direction));                 // cmpi.b #$3f,27(a6)
        if (cc_ls()) {                                                         // bhi.s   .tracks
            rmw<B>(A[6] + track_launcher::track_timer, sub<B>, 1);             // subq.b  #1,28(a6)
            if (cc_cs()) {                                                     // bcc.s   .tracks
                put(D[0], moveq(4));                                           // moveq   #4,d0
                put<B>(D[0], sub<B>(rd<B>(A[6] + head::speed), D[0]));         // sub.b 26(a6),d0
                if (cc_cs()) put(D[0], moveq(0));                              // bcc.s / moveq #0,d0
                wr<B>(A[6] + track_launcher::track_timer, move<B>(D[0]));      // move.b  d0,28(a6)
                btst<B>(5, rd<B>(A[6] + head::direction));                     // btst    #5,27(a6)
                if (cc_ne()) {                                                 // beq.s   .forward
                    rmw<W>(A[5] + track_launcher::track_code, sub<W>, 1);      // subq.w  #1,48(a5)
                    cmp<W>(0xA556, rd<W>(A[5] + track_launcher::track_code));  // cmpi.w #$a556,48(a5)
                    if (cc_eq())
                        wr<W>(A[5] + track_launcher::track_code, move<W>(0xA55A));  // bne.s / move.w #$a55a,48(a5)
                } else {
                    rmw<W>(A[5] + track_launcher::track_code, add<W>, 1);      // .forward: addq.w #1,48(a5)
                    cmp<W>(0xA55B, rd<W>(A[5] + track_launcher::track_code));  // cmpi.w #$a55b,48(a5)
                    if (cc_eq())
                        wr<W>(A[5] + track_launcher::track_code, move<W>(0xA557));  // bne.s / move.w #$a557,48(a5)
                }
            }
        }
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                 // .tracks: move.w 2(a6),d1
    put<W>(D[1], sub<W>(0x0E00, D[1]));                               // subi.w  #$e00,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                 // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x09C0, D[2]));                               // subi.w  #$9c0,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                  // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + track_launcher::track_code)));  // move.w  48(a5),d4
    put<W>(D[5], move<W>(0x0101));                                    // move.w  #$101,d5
    JSR(0x014F92, sprite_put_regs);                                   // jsr     sprite_put_regs
    put<W>(D[2], add<W>(0x0E00, D[2]));                               // addi.w  #$e00,d2
    JSR(0x014F9C, sprite_put_regs);                                   // jsr     sprite_put_regs
    tst<W>(rd<W>(ram_freeze));                                        // tst.w   ram_freeze
    if (cc_eq()) {                                                    // bne.s   .launcher
        tst<W>(rd<W>(ram_no_fire_timer));                             // tst.w   ram_no_fire_timer
        if (cc_eq()) HELPER(track_launcher_launcher());               // bne.s   .launcher
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                    // .launcher: move.w 2(a6),d1
    put<W>(D[1], add<W>(0x0380, D[1]));                                  // addi.w  #$380,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                    // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0440, D[2]));                                  // subi.w  #$440,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                     // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + track_launcher::launcher_code)));  // move.w  26(a5),d4
    put<W>(D[5], move<W>(0x0202));                                       // move.w  #$202,d5
    JSR(0x014FEC, sprite_put_regs);                                      // jsr     sprite_put_regs
    tst<W>(rd<W>(ram_freeze));                                           // tst.w   ram_freeze
    if (cc_eq()) {                                                       // bne.s   .turret
        rmw<B>(A[5] + track_launcher::turn_timer, sub<B>, 1);            // subq.b  #1,42(a5)
        if (cc_cs()) {                                                   // bcc.s   .shots
            wr<B>(A[5] + track_launcher::turn_timer,
                  move<B>(rd<B>(A[5] + track_launcher::turn_reload)));  // move.b 43(a5),42(a5)
            if (enemy_target_live()) {                                  // bpl.s   .shots
                put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));       // move.w 2(a6),d0
                put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));       // move.w 4(a6),d1
                put<W>(D[1], sub<W>(0x0040, D[1]));                     // subi.w  #$40,d1
                JSR(0x015028, angle_from_point_to_target_player);       // jsr angle_from_point_to_target_player
                HELPER(enemy_turret_turn(track_launcher::turret_dir, track_launcher::turret_frame,
                                         track_launcher::turret_code, track_launcher::turret_code_base, 0x015030));
            }
        }
        tst<W>(rd<W>(ram_no_fire_timer));                   // .shots: tst.w ram_no_fire_timer
        if (cc_eq()) HELPER(track_launcher_turret_shot());  // bne.s   .turret
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                  // .turret: move.w 2(a6),d1
    put<W>(D[1], sub<W>(0x0400, D[1]));                                // subi.w  #$400,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                  // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0440, D[2]));                                // subi.w  #$440,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                   // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + track_launcher::turret_code)));  // move.w  40(a5),d4
    put<W>(D[5], move<W>(0x0202));                                     // move.w  #$202,d5
    TAIL(m68k_0150FE);
}

GAME_ROUTINE(0x014CE8, m68k_014CE8) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x014D10, m68k_014D10) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x014EC2, m68k_014EC2) {
    TAIL(anim_start_keep);  // jmp     anim_start_keep
}

GAME_ROUTINE(0x0150FE, m68k_0150FE) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

}  // namespace game
