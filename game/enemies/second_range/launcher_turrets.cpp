// The launcher and turret enemies (types 0x1596C and 0x15D7E): one enemy
// built for each side. A one-part body whose frames run with the direction
// of travel, a launcher stepped through a ROM list of frames that fires
// volleys of six fixed-direction bullets at one frame, and a turret that
// turns toward the target player and fires four-bullet fans, switching its
// target player after every fan. A part flag sends every sprite to the
// staged list instead of the main one. Both sides share the work block, the
// launcher list and the turret muzzles of the track-and-launcher enemy.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_1596c_work = 0x0159D6;            // 13 words (14 for the other side)
constexpr uint32_t rom_enemy_1596c_launcher_codes = 0x016176;  // 12 words by offset 22, 20, ... 0
}  // namespace

namespace launcher_turret {
// Task fields.
constexpr uint32_t pause = 0x18;          /* byte */
constexpr uint32_t pause_reload = 0x19;   /* byte */
constexpr uint32_t launcher_code = 0x1A;  /* word */
constexpr uint32_t volleys_left = 0x1C;   /* byte */
constexpr uint32_t volleys_reload = 0x1D; /* byte */
constexpr uint32_t volley_delay = 0x1E;   /* byte */
constexpr uint32_t launch_reload = 0x1F;  /* byte */
constexpr uint32_t launcher_step = 0x20;  /* word: 22, 20, ... 0 */
constexpr uint32_t launcher_timer = 0x22; /* byte */
constexpr uint32_t launcher_reload = 0x23;
constexpr uint32_t turret_dir = 0x24;   /* word; byte +0x25 the direction */
constexpr uint32_t turret_frame = 0x26; /* word */
constexpr uint32_t turret_code = 0x28;  /* word */
constexpr uint32_t turn_timer = 0x2A;   /* byte */
constexpr uint32_t turn_reload = 0x2B;
constexpr uint32_t fan_timer = 0x2C; /* byte */
constexpr uint32_t fan_reload = 0x2D;
constexpr uint32_t launch_on = 0x30; /* word */

// Part fields.
constexpr uint32_t frame_timer = 0x1C;  /* byte */
constexpr uint32_t frame_reload = 0x1D; /* byte */
constexpr uint32_t staged = 0x1F;       /* byte: non-zero = the staged list */
constexpr uint32_t layer_word = 0x12;   /* word: 4 at the kill */

constexpr uint16_t firing_code = 0xA4DB;
constexpr uint16_t turret_code_base = 0xA577;
constexpr uint16_t blink_hp = 0xCF;

// The volley: speed change and bullet type, 64-step direction.
constexpr uint32_t kVolley[6][2] = {{0xFFFC0016, 0x20}, {0xFFFE0016, 0x24}, {0x00000016, 0x28},
                                    {0x00000016, 0x18}, {0xFFFE0016, 0x1C}, {0xFFFC0016, 0x20}};
// Which way the body frames step up: when direction bit 5 is set, or clear.
enum class FramesUp { WhenBitSet, WhenBitClear };
}  // namespace launcher_turret

// What the two sides differ in.
struct LauncherTurret {
    uint32_t parts;
    int work_words;
    uint32_t body_ret;
    launcher_turret::FramesUp frames_up;  // body frames +12
    uint16_t first_frame, last_frame;
    uint32_t launcher_back;  // launcher sprite: position long - this
    int16_t aim_b;
    uint32_t turret_back;
    uint32_t fan_d0;
    int16_t fan_b;
    uint32_t volley_back;
    uint32_t ret;
    GameRoutine anim_exit, delete_exit, death_exit;
};

void m68k_015A22();
void m68k_015A3C();
void m68k_015AA8();
void m68k_015E1A();
void m68k_015E34();
void m68k_015EA0();

static const LauncherTurret kRightLauncherTurret = {
    0x0159F2,   13,          0x01597C,    launcher_turret::FramesUp::WhenBitClear,
    0xA487,     0xA49F,      0x03FF0400,  0,
    0x01FF0400, 0xFFFD0005,  0x0040,      0x03400180,
    0x015A28,   m68k_015A22, m68k_015A3C, m68k_015AA8};
static const LauncherTurret kLeftLauncherTurret = {
    0x015DEA,   14,          0x015D8E,    launcher_turret::FramesUp::WhenBitSet,
    0xA4AB,     0xA4C3,      0x03FF0480,  -0x0080,
    0x01FF0480, 0x00000005,  -0x0040,     0x03400200,
    0x015E20,   m68k_015E1A, m68k_015E34, m68k_015EA0};

static void launcher_turret_init_body(const LauncherTurret& t) {
    A[0] = t.parts;                                    // lea     parts,a0
    JSR(t.body_ret, copy_part_templates);              // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = rom_enemy_1596c_work;                       // lea     rom_enemy_1596c_work,a0
    A[1] = A[5] + enemy::work;                         // lea     22(a5),a1
    // Kept as the game does it: the right side copies one word less and
    // leaves its launch flag +48 as the task record held it.
    for (int i = 0; i < t.work_words; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                // move.w  ram_stage_number,d0
    rmw<B>(A[5] + launcher_turret::volleys_left, add<B>, D[0]);    // add.b   d0,28(a5)
    rmw<B>(A[5] + launcher_turret::volleys_reload, add<B>, D[0]);  // add.b   d0,29(a5)
    put<W>(D[0], lsl<W>(2, D[0]));                                 // lsl.w   #2,d0
    rmw<B>(A[5] + launcher_turret::fan_reload, sub<B>, D[0]);      // sub.b   d0,45(a5)
    rmw<B>(A[5] + launcher_turret::pause, sub<B>, D[0]);           // sub.b   d0,24(a5)
    rmw<B>(A[5] + launcher_turret::pause_reload, sub<B>, D[0]);    // sub.b   d0,25(a5)
    JSR(t.body_ret + 0x40, place_from_stage_table);                // jsr     place_from_stage_table
    JSR(t.body_ret + 0x46, run_move_script);                       // jsr     run_move_script
    tst<B>(rd<B>(A[6] + launcher_turret::staged));                 // tst.b   31(a6)
    if (cc_ne()) wr<B>(A[6] + head::attr_low, move<B>(0x20));      // beq.s / move.b #$20,11(a6)
    RTS();                                                         // rts
}

// A sprite at position long - back with the part's attribute, into the main
// or the staged list by the part's flag.
static inline void launcher_turret_sprite(uint32_t back, uint32_t code, uint16_t size) {
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d0
    put(D[0], sub<L>(back, D[0]));                  // subi.l  #back,d0
    tst<B>(rd<B>(A[6] + launcher_turret::staged));  // tst.b   31(a6)
    if (cc_eq()) {                                  // bne.s   .staged
        enemy_main_entry(A[6] + head::attr, A[5] + code, size);
    } else {
        enemy_staged_entry(ram_staged_ptr_d0, A[6] + head::attr, A[5] + code, size);  // .staged:
    }
}

// Six bullets of fixed directions from two points beside the launcher.
static void launcher_turret_volley(const LauncherTurret& t) {
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[2], sub<L>(t.volley_back, D[2]));         // subi.l  #back,d2
    put(D[3], moveq(0));                            // moveq   #0,d3
    for (uint32_t i = 0; i < 6; ++i) {
        if (i == 3) put<W>(D[2], add<W>(0x0280, D[2]));                         // addi.w  #$280,d2
        put(D[0], move<L>(launcher_turret::kVolley[i][0]));                     // move.l  #d0,d0
        put(D[1], moveq(static_cast<int8_t>(launcher_turret::kVolley[i][1])));  // moveq  #dir,d1
        JSR(t.ret + 0x210 + 0x0E * i, fire_bullet_plain);                       // jsr     fire_bullet_plain
    }
}

// The launcher: the pause, the frame steps that start a launch, or the launch.
static void launcher_turret_launcher(const LauncherTurret& t) {
    tst<B>(rd<B>(A[5] + launcher_turret::pause));          // tst.b   24(a5)
    if (cc_ne()) {                                         // beq.s   .step
        rmw<B>(A[5] + launcher_turret::pause, sub<B>, 1);  // subq.b  #1,24(a5)
        return;
    }
    tst<W>(rd<W>(A[5] + launcher_turret::launch_on));               // .step: tst.w 48(a5)
    if (cc_eq()) {                                                  // bne.s   .launch
        rmw<B>(A[5] + launcher_turret::launcher_timer, sub<B>, 1);  // subq.b  #1,34(a5)
        if (cc_cc()) return;                                        // bcc.s   .done
        wr<B>(A[5] + launcher_turret::launcher_timer,
              move<B>(rd<B>(A[5] + launcher_turret::launcher_reload)));       // move.b 35(a5),34(a5)
        put<W>(D[0], move<W>(rd<W>(A[5] + launcher_turret::launcher_step)));  // move.w  32(a5),d0
        A[0] = rom_enemy_1596c_launcher_codes;  // lea     rom_enemy_1596c_launcher_codes,a0
        wr<W>(A[5] + launcher_turret::launcher_code, move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w 0(a0,d0.w),26(a5)
        cmp<W>(launcher_turret::firing_code, rd<W>(A[5] + launcher_turret::launcher_code));  // cmpi.w  #$a4db,26(a5)
        if (cc_eq()) wr<W>(A[5] + launcher_turret::launch_on, move<W>(1));                   // bne.s / move.w #1,48(a5)
        rmw<W>(A[5] + launcher_turret::launcher_step, sub<W>, 2);                            // subq.w  #2,32(a5)
        if (cc_cc()) return;                                                                 // bcc.s   .done
        wr<W>(A[5] + launcher_turret::launcher_step, move<W>(22));                           // move.w  #22,32(a5)
        wr<B>(A[5] + launcher_turret::pause,
              move<B>(rd<B>(A[5] + launcher_turret::pause_reload)));  // move.b 25(a5),24(a5)
        return;
    }
    rmw<B>(A[5] + launcher_turret::volley_delay, sub<B>, 1);  // .launch: subq.b #1,30(a5)
    if (cc_cc()) return;                                      // bcc.s   .done
    wr<B>(A[5] + launcher_turret::volley_delay, move<B>(8));  // move.b  #8,30(a5)
    JSR(t.ret + 0x1F0, outside_box_test);                     // jsr     outside_box_test
    if (cc_cc()) HELPER(launcher_turret_volley(t));           // bcs.s   .count
    rmw<B>(A[5] + launcher_turret::volleys_left, sub<B>, 1);  // .count: subq.b #1,28(a5)
    if (cc_cc()) return;                                      // bcc.s   .done
    wr<B>(A[5] + launcher_turret::volleys_left,
          move<B>(rd<B>(A[5] + launcher_turret::volleys_reload)));  // move.b 29(a5),28(a5)
    wr<B>(A[5] + launcher_turret::volley_delay,
          move<B>(rd<B>(A[5] + launcher_turret::launch_reload)));  // move.b 31(a5),30(a5)
    wr<B>(A[5] + launcher_turret::pause, move<B>(8));              // move.b  #8,24(a5)
    clr<W>(A[5] + launcher_turret::launch_on);                     // clr.w   48(a5)
}

// The kill: score, pool objects, fragments and an explosion; then the death animation.
static void launcher_turret_kill(const LauncherTurret& t) {
    put<W>(D[0], move<W>(0x0180));                          // move.w  #$180,d0
    JSR(t.ret + 0x48, score_add_kill_at);                   // jsr     score_add_kill_at
    put(D[0], moveq(0));                                    // moveq   #0,d0
    put(D[2], moveq(3));                                    // moveq   #3,d2
    JSR(t.ret + 0x52, spawn_pool_b95c_objects);             // jsr     spawn_pool_b95c_objects
    put(D[0], move<L>(0x00010000));                         // move.l  #$10000,d0
    JSR(t.ret + 0x5E, spawn_fragments);                     // jsr     spawn_fragments
    put(D[0], moveq(4));                                    // moveq   #4,d0
    tst<B>(rd<B>(A[6] + launcher_turret::staged));          // tst.b   31(a6)
    if (cc_ne()) put<W>(D[0], move<W>(0x0084));             // beq.s / move.w #$84,d0
    JSR(t.ret + 0x74, explosion_spawn);                     // jsr     explosion_spawn
    wr<W>(A[6] + launcher_turret::layer_word, move<W>(4));  // move.w  #4,18(a6)
}

static void launcher_turret_update(const LauncherTurret& t) {
    if (enemy_dying()) {
        return k68::tail(t.anim_exit);
    }
    JSR(t.ret, run_move_script);        // .live: jsr run_move_script
    JSR(t.ret + 6, outside_view_test);  // jsr     outside_view_test
    if (enemy_left_view()) return k68::tail(t.delete_exit);
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(enemy::colour_flip_1f, t.ret + 0x2A));
        if (cc_mi()) {  // bpl.s   .colour
            HELPER(launcher_turret_kill(t));
            return k68::tail(t.death_exit);
        }
    } else {
        enemy_idle_colour(enemy::colour_normal_22, launcher_turret::blink_hp);
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));                      // .colour: move.b d0,10(a6)
    tst<W>(rd<W>(ram_freeze));                                       // tst.w   ram_freeze
    if (cc_eq()) {                                                   // bne.s   .body
        cmp<B>(enemy::stopped, rd<B>(A[6] + head::direction));       // cmpi.b #$3f,27(a6)
        if (cc_ls()) {                                               // bhi.s   .body
            rmw<B>(A[6] + launcher_turret::frame_timer, sub<B>, 1);  // subq.b  #1,28(a6)
            if (cc_cs()) {                                           // bcc.s   .body
                wr<B>(A[6] + launcher_turret::frame_timer,
                      move<B>(rd<B>(A[6] + launcher_turret::frame_reload)));                // move.b 29(a6),28(a6)
                btst<B>(5, rd<B>(A[6] + head::direction));                                  // btst    #5,27(a6)
                if (cc_eq() == (t.frames_up == launcher_turret::FramesUp::WhenBitClear)) {  // beq.s / bne.s .down
                    rmw<W>(A[6] + head::code, add<W>, 12);                                  // addi.w  #12,12(a6)
                    cmp<W>(t.last_frame + 12, rd<W>(A[6] + head::code));                    // cmpi.w #last+12,12(a6)
                    if (cc_eq()) wr<W>(A[6] + head::code, move<W>(t.first_frame));  // bne.s / move.w #first,12(a6)
                } else {
                    rmw<W>(A[6] + head::code, sub<W>, 12);                         // .down: subi.w #12,12(a6)
                    cmp<W>(t.first_frame - 12, rd<W>(A[6] + head::code));          // cmpi.w #first-12,12(a6)
                    if (cc_eq()) wr<W>(A[6] + head::code, move<W>(t.last_frame));  // bne.s / move.w #last,12(a6)
                }
            }
        }
    }
    tst<B>(rd<B>(A[6] + launcher_turret::staged));  // .body: tst.b 31(a6)
    if (cc_eq()) {                                  // bne.s   .staged
        JSR(t.ret + 0xC0, sprite_put_object);       // jsr     sprite_put_object
    } else {
        JSR(t.ret + 0xC8, sprite_put_object_staged_d0);  // .staged: jsr sprite_put_object_staged_d0
    }
    tst<W>(rd<W>(ram_freeze));                             // tst.w   ram_freeze
    if (cc_eq()) {                                         // bne.s   .launcher
        tst<W>(rd<W>(ram_no_fire_timer));                  // tst.w   ram_no_fire_timer
        if (cc_eq()) HELPER(launcher_turret_launcher(t));  // bne.s   .launcher
    }
    launcher_turret_sprite(t.launcher_back, launcher_turret::launcher_code, 0x0102);  // .launcher:
    tst<W>(rd<W>(ram_freeze));                                                        // tst.w   ram_freeze
    if (cc_eq()) {                                                                    // bne.w   .turret
        rmw<B>(A[5] + launcher_turret::turn_timer, sub<B>, 1);                        // subq.b  #1,42(a5)
        if (cc_cs()) {                                                                // bcc.s   .fan
            wr<B>(A[5] + launcher_turret::turn_timer,
                  move<B>(rd<B>(A[5] + launcher_turret::turn_reload)));               // move.b 43(a5),42(a5)
            put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));                         // move.w 2(a6),d0
            put<W>(D[0], add<W>(0x0200, D[0]));                                       // addi.w  #$200,d0
            put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));                         // move.w 4(a6),d1
            if (t.aim_b) put<W>(D[1], add<W>(static_cast<uint16_t>(t.aim_b), D[1]));  // subi.w #$80,d1
            JSR(t.ret + 0x150, angle_from_point_to_target_player);  // jsr angle_from_point_to_target_player
            if (cc_cc()) {                                          // bcs.s   .fan
                HELPER(enemy_turret_turn(launcher_turret::turret_dir, launcher_turret::turret_frame,
                                         launcher_turret::turret_code, launcher_turret::turret_code_base,
                                         t.ret + 0x15A));
            }
        }
        rmw<B>(A[5] + launcher_turret::fan_timer, sub<B>, 1);  // .fan: subq.b #1,44(a5)
        if (cc_cs()) {                                         // bcc.s   .turret
            wr<B>(A[5] + launcher_turret::fan_timer,
                  move<B>(rd<B>(A[5] + launcher_turret::fan_reload)));  // move.b 45(a5),44(a5)
            JSR(t.ret + 0x184, outside_box_test);                       // jsr     outside_box_test
            if (cc_cc()) {                                              // bcs.s   .turret
                enemy_muzzle_point(rom_enemy_14c36_muzzles, launcher_turret::turret_frame);
                put<W>(D[2], add<W>(static_cast<uint16_t>(t.fan_b), D[2]));        // addi.w #$40,d2
                put(D[3], moveq(0));                                               // moveq   #0,d3
                put(D[0], move<L>(t.fan_d0));                                      // move.l  #d0,d0
                put<W>(D[1], move<W>(rd<W>(A[5] + launcher_turret::turret_dir)));  // move.w 36(a5),d1
                put<W>(D[1], lsl<W>(2, D[1]));                                     // lsl.w   #2,d1
                put<W>(D[1], sub<W>(6, D[1]));                                     // subq.w  #6,d1
                JSR(t.ret + 0x1AC, fire_bullet);                                   // jsr     fire_bullet
                put<W>(D[1], add<W>(4, D[1]));                                     // addq.w  #4,d1
                JSR(t.ret + 0x1B4, fire_bullet);                                   // jsr     fire_bullet
                put<W>(D[1], add<W>(4, D[1]));                                     // addq.w  #4,d1
                JSR(t.ret + 0x1BC, fire_bullet);                                   // jsr     fire_bullet
                put<W>(D[1], add<W>(4, D[1]));                                     // addq.w  #4,d1
                JSR(t.ret + 0x1C4, fire_bullet);                                   // jsr     fire_bullet
                rmw<B>(A[5] + task::target_player, eor<B>, 1);                     // eori.b #1,3(a5)
            }
        }
    }
    launcher_turret_sprite(t.turret_back, launcher_turret::turret_code, 0x0202);  // .turret:
    RTS();                                                                        // rts
}

GAME_ROUTINE(0x01596E, enemy_1596c_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(enemy_1596c_init_body);
}

GAME_ROUTINE(0x015970, enemy_1596c_init_body) { return launcher_turret_init_body(kRightLauncherTurret); }

GAME_ROUTINE(0x015A18, enemy_1596c_update) { return launcher_turret_update(kRightLauncherTurret); }

GAME_ROUTINE(0x015A22, m68k_015A22) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x015A3C, m68k_015A3C) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x015AA8, m68k_015AA8) {
    TAIL(anim_start);  // jmp     anim_start
}

GAME_ROUTINE(0x015D80, enemy_15d7e_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(enemy_15d7e_init_body);
}

GAME_ROUTINE(0x015D82, enemy_15d7e_init_body) { return launcher_turret_init_body(kLeftLauncherTurret); }

GAME_ROUTINE(0x015E10, enemy_15d7e_update) { return launcher_turret_update(kLeftLauncherTurret); }

GAME_ROUTINE(0x015E1A, m68k_015E1A) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x015E34, m68k_015E34) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x015EA0, m68k_015EA0) {
    TAIL(anim_start);  // jmp     anim_start
}

}  // namespace game
