// The rotating one-part flyers (types 0x10790 ... 0x114CE): each draws one
// of 32 rotated frames with a shadow 80 pixels back, fires bullet pairs from
// a muzzle that turns with the frame, flashes while hit, and when destroyed
// scores, throws two fragments and crashes on with raised speed. Four keep
// moving (straight or scripted flight with homing turns, some with a
// tracking aim); four slow down to a stop and then leave.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/first_range/first_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
// 32 entries {word axis A, word axis B} by the direction offset 4k.
constexpr uint32_t rom_enemy_flyer_muzzles = 0x010942;

constexpr uint32_t rom_enemy_10790_work = 0x0107DA;  // 4 words to +22..+29
constexpr uint32_t rom_enemy_10790_parts = 0x0107E2;
constexpr uint32_t rom_enemy_109c8_work = 0x010A10;  // 5 words to +22..+31
constexpr uint32_t rom_enemy_109c8_parts = 0x010A1A;
constexpr uint32_t rom_enemy_11186_work = 0x0111D6;  // 3 words to +22..+27
constexpr uint32_t rom_enemy_11186_parts = 0x0111DC;
constexpr uint32_t rom_enemy_114ce_work = 0x011518;  // 4 words and a byte to +22..+30
constexpr uint32_t rom_enemy_114ce_parts = 0x011522;
constexpr uint32_t rom_enemy_10ad4_work = 0x010B4E;  // 12 bytes to +22..+33
constexpr uint32_t rom_enemy_10ad4_parts = 0x010B5A;
constexpr uint32_t rom_enemy_10d7a_work = 0x010DD4;  // 14 bytes to +22..+35
constexpr uint32_t rom_enemy_10d7a_parts = 0x010DE2;
constexpr uint32_t rom_enemy_10f86_work = 0x010FFC;  // 10 bytes to +22..+31
constexpr uint32_t rom_enemy_10f86_parts = 0x011006;
constexpr uint32_t rom_enemy_112f6_work = 0x011356;  // 12 bytes to +22..+33
constexpr uint32_t rom_enemy_112f6_parts = 0x011362;
}  // namespace

namespace rotating_flyer {
// Task fields shared by the family.
constexpr uint32_t fire_timer = 0x18;    /* byte */
constexpr uint32_t fire_interval = 0x19; /* byte: one shot every (interval) + 1 frames */
constexpr uint32_t turn_timer = 0x1A;    /* byte: homing or turn timer */
constexpr uint32_t turn_interval = 0x1B; /* byte */
constexpr uint32_t homing_left = 0x1C;   /* word (0x10790, 0x109C8, 0x114CE) */
constexpr uint32_t free_flight = 0x1E;   /* word (0x109C8) / byte (0x114CE) */
// The stopping members.
constexpr uint32_t pairs_left = 0x17;      /* byte (0x112F6) */
constexpr uint32_t turn_step = 0x1C;       /* byte (0x10AD4, 0x112F6): -2 or +2 */
constexpr uint32_t leaving = 0x1D;         /* byte (0x10AD4, 0x10D7A, 0x112F6) */
constexpr uint32_t turn_done = 0x1E;       /* word (0x10AD4, 0x112F6) */
constexpr uint32_t speed_timer = 0x20;     /* byte */
constexpr uint32_t speed_interval = 0x21;  /* byte */
constexpr uint32_t reverse_heading = 0x22; /* byte (0x10AD4, 0x112F6) */
constexpr uint32_t aim_late = 0x23;        /* byte (0x10AD4, 0x112F6) */

// Part fields.
constexpr uint32_t dir_offset = 0x1C; /* word: 4k, the muzzle index and shadow frame */

constexpr uint16_t first_frame = 0x81D0;   // + 9k
constexpr uint16_t first_shadow = 0x82F0;  // + 4k
constexpr uint8_t kill_score = 0x37;
constexpr uint8_t stopped_heading = 0x3F;  // headings above it: the script stopped
constexpr uint8_t leave_speed = 28;
constexpr uint8_t dash_speed = 32;

// The fields of single members.
namespace dasher {                // 0x10D7A
constexpr uint32_t aim = 0x1C;    /* byte */
constexpr uint32_t homing = 0x22; /* word */
}  // namespace dasher
namespace reverser {                      // 0x10F86
constexpr uint32_t stopped = 0x1C;        /* word */
constexpr uint32_t speed_timer = 0x1E;    /* byte */
constexpr uint32_t speed_interval = 0x1F; /* byte */
constexpr uint32_t reverse = 0x20;        /* byte */
constexpr uint32_t aim = 0x21;            /* byte */
}  // namespace reverser
namespace tracker {            // 0x11186
constexpr uint32_t aim = 0x1C; /* byte */
}  // namespace tracker
namespace homing_tracker {     // 0x114CE
constexpr uint32_t aim = 0x1F; /* byte */
}  // namespace homing_tracker
}  // namespace rotating_flyer

// ---- Shared pieces -----------------------------------------------------------

// Part words +28 (4k) and +12 (frame 0x81D0 + 9k) from the 64-step
// direction in D1.b, k = ((d + 1) & 0x3E) / 2.
static void flyer_frame_of_d1() {
    put<W>(D[1], add<W>(1, D[1]));                            // addq.w  #1,d1
    put<W>(D[1], and_<W>(0x003E, D[1]));                      // andi.w  #$3e,d1
    put<W>(D[0], move<W>(D[1]));                              // move.w  d1,d0
    put<W>(D[0], add<W>(D[0], D[0]));                         // add.w   d0,d0
    wr<W>(A[6] + rotating_flyer::dir_offset, move<W>(D[0]));  // move.w  d0,28(a6)
    put<W>(D[2], move<W>(D[1]));                              // move.w  d1,d2
    put<W>(D[2], lsr<W>(1, D[2]));                            // lsr.w   #1,d2
    put<W>(D[0], add<W>(D[0], D[0]));                         // add.w   d0,d0
    put<W>(D[0], add<W>(D[2], D[0]));                         // add.w   d2,d0
    put<W>(D[0], add<W>(rotating_flyer::first_frame, D[0]));  // addi.w  #$81d0,d0
    wr<W>(A[6] + head::code, move<W>(D[0]));                  // move.w  d0,12(a6)
}

// D2 := the muzzle of the aim byte at task `aim`, D3 := 0.
static void flyer_muzzle_of_aim(uint32_t aim) {
    enemy_muzzle_index_of(aim);
    enemy_muzzle_axes(rom_enemy_flyer_muzzles);
    put(D[3], moveq(0));  // moveq   #0,d3
}

// Two bullets of the types a and b through fire_bullet, same direction and
// point.
static void flyer_two_bullets(uint32_t a, uint32_t b, uint32_t ret) {
    put(D[0], move<L>(a));         // move.l  #a,d0
    JSR(ret, fire_bullet);         // jsr     fire_bullet
    put(D[0], move<L>(b));         // move.l  #b,d0
    JSR(ret + 0x0C, fire_bullet);  // jsr     fire_bullet
}

// The same through fire_bullet_plain.
static void flyer_two_plain_bullets(uint32_t a, uint32_t b, uint32_t ret) {
    put(D[0], move<L>(a));               // move.l  #a,d0
    JSR(ret, fire_bullet_plain);         // jsr     fire_bullet_plain
    put(D[0], move<L>(b));               // move.l  #b,d0
    JSR(ret + 0x0C, fire_bullet_plain);  // jsr     fire_bullet_plain
}

// The pair shot on an aim: with a live target player, two bullets from the
// aim's muzzle toward the player.
static void flyer_pair_shot(uint32_t aim, uint32_t a, uint32_t b, uint32_t ret) {
    JSR(ret, angle256_to_target_player);  // jsr     angle256_to_target_player
    if (cc_cs()) return;                  // bcs.s   .none
    flyer_muzzle_of_aim(aim);
    HELPER(flyer_two_bullets(a, b, ret + 0x1A));
}

// The aim turns one step toward the target player (kept with none).
// D1 = the new aim.
static void flyer_aim_step(uint32_t aim, uint32_t ret) {
    put<B>(D[1], move<B>(rd<B>(A[5] + aim)));  // move.b  aim(a5),d1
    JSR(ret, angle_to_target_player);          // jsr     angle_to_target_player
    put<B>(D[0], move<B>(rd<B>(A[5] + aim)));  // move.b  aim(a5),d0
    JSR(ret + 0x0A, turn_toward);              // jsr     turn_toward
    wr<B>(A[5] + aim, move<B>(D[1]));          // move.b  d1,aim(a5)
}

// Placement, the mirror of the variant types and one script step.
static void flyer_place_and_step(uint32_t ret) {
    JSR(ret, place_from_stage_table);                     // jsr     place_from_stage_table
    btst<B>(6, rd<B>(A[5] + task::object_type));          // btst    #6,12(a5)
    if (cc_ne()) JSR(ret + 0x0E, place_opposite_player);  // beq.s / jsr place_opposite_player
    JSR(ret + 0x14, run_move_script);                     // jsr     run_move_script
}

// The kill before the crash: score, two fragments, timer cleared, faster.
static void flyer_kill(uint8_t speed_add, uint32_t ret) {
    put(D[0], moveq(rotating_flyer::kill_score));   // moveq   #$37,d0
    JSR(ret, score_add_kill_at);                    // jsr     score_add_kill_at
    put(D[0], move<L>(0x00010000));                 // move.l  #$10000,d0
    JSR(ret + 0x0C, spawn_fragments);               // jsr     spawn_fragments
    clr<W>(A[6] + head::anim_timer);                // clr.w   16(a6)
    rmw<B>(A[6] + head::speed, add<B>, speed_add);  // addq.b  #8,26(a6)
}

// The speed timer: true (and the timer reloaded) when it passed below zero.
static bool flyer_speed_tick(uint32_t timer, uint32_t interval) {
    rmw<B>(A[5] + timer, sub<B>, 1);                       // subq.b  #1,timer(a5)
    if (cc_cc()) return false;                             // bcc.s   .skip
    wr<B>(A[5] + timer, move<B>(rd<B>(A[5] + interval)));  // move.b  interval(a5),timer(a5)
    return true;
}

// The turn-step choice at the stop with heading D1: the longer way round
// to the reverse heading, kept when already there.
static void flyer_turn_step_choice() {
    put<B>(D[0], move<B>(rd<B>(A[5] + rotating_flyer::reverse_heading)));  // move.b  34(a5),d0
    put<B>(D[0], sub<B>(D[1], D[0]));                                      // sub.b   d1,d0
    if (cc_eq()) return;                                                   // beq.s   .keep
    wr<B>(A[5] + rotating_flyer::turn_step, move<B>(0xFE));                // move.b  #-2,28(a5)
    put<B>(D[0], and_<B>(0x3F, D[0]));                                     // andi.b  #$3f,d0
    cmp<B>(0x1F, D[0]);                                                    // cmpi.b  #$1f,d0
    if (cc_hi()) wr<B>(A[5] + rotating_flyer::turn_step, move<B>(2));      // bls.s / move.b #2,28(a5)
}

// The common start of a per-frame routine: the dying step; true when it
// ended the frame.
static bool flyer_dying() {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_pl()) return false;                         // bpl.s   .live
    rmw<W>(A[6] + head::pos_b, add<W>, D[0]);          // add.w   d0,4(a6)
    return true;
}

// ---- Shared routines ---------------------------------------------------------

GAME_ROUTINE(0x010876, enemy_flyer_no_hit) {
    wr<B>(A[6] + enemy::colour, move<B>(enemy::colour_normal));  // move.b #$20,10(a6)
    TAIL(enemy_flyer_after_hit);
}

// The homing step that follows: every (+27) + 1 frames, (+28) times, the
// heading turns one step toward the target player and the frame follows.
GAME_ROUTINE(0x01087C, enemy_flyer_after_hit) {
    tst<W>(rd<W>(ram_freeze));                             // tst.w   ram_freeze
    if (cc_ne()) TAIL(enemy_flyer_draw);                   // bne.w   enemy_flyer_draw
    tst<W>(rd<W>(A[5] + rotating_flyer::homing_left));     // tst.w   28(a5)
    if (cc_eq()) TAIL(enemy_flyer_fire_step);              // beq.s   enemy_flyer_fire_step
    rmw<B>(A[5] + rotating_flyer::turn_timer, sub<B>, 1);  // subq.b  #1,26(a5)
    if (cc_cc()) TAIL(enemy_flyer_fire_step);              // bcc.s   enemy_flyer_fire_step
    wr<B>(A[5] + rotating_flyer::turn_timer,
          move<B>(rd<B>(A[5] + rotating_flyer::turn_interval)));  // move.b 27(a5),26(a5)
    rmw<W>(A[5] + rotating_flyer::homing_left, sub<W>, 1);        // subq.w  #1,28(a5)
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));         // move.b  27(a6),d1
    JSR(0x0108A6, home_on_target_player);                         // jsr     home_on_target_player
    TAIL(enemy_flyer_frame_then_fire);
}

// D1.b = the direction the frame and the muzzle follow.
GAME_ROUTINE(0x0108A6, enemy_flyer_frame_then_fire) {
    rmw<B>(A[6] + head::attr_low, and_<B>, 0xF3);  // andi.b  #$f3,11(a6)
    flyer_frame_of_d1();
    TAIL(enemy_flyer_fire_step);
}

// Every (+25) + 1 frames a pair toward the target player from the muzzle of
// the frame, while inside the firing box and nothing is frozen.
GAME_ROUTINE(0x0108C8, enemy_flyer_fire_step) {
    rmw<B>(A[5] + rotating_flyer::fire_timer, sub<B>, 1);  // subq.b  #1,24(a5)
    if (cc_cc()) TAIL(enemy_flyer_draw);                   // bcc.s   enemy_flyer_draw
    wr<B>(A[5] + rotating_flyer::fire_timer,
          move<B>(rd<B>(A[5] + rotating_flyer::fire_interval)));      // move.b 25(a5),24(a5)
    JSR(0x0108D8, outside_box_test);                                  // jsr     outside_box_test
    if (cc_cs()) TAIL(enemy_flyer_draw);                              // bcs.s   enemy_flyer_draw
    tst<W>(rd<W>(ram_freeze));                                        // tst.w   ram_freeze
    if (cc_ne()) TAIL(enemy_flyer_draw);                              // bne.s   enemy_flyer_draw
    JSR(0x0108E6, angle256_to_target_player);                         // jsr     angle256_to_target_player
    if (cc_cs()) TAIL(enemy_flyer_draw);                              // bcs.s   enemy_flyer_draw
    put<W>(D[2], move<W>(rd<W>(A[6] + rotating_flyer::dir_offset)));  // move.w  28(a6),d2
    enemy_muzzle_axes(rom_enemy_flyer_muzzles);
    put(D[3], moveq(0));  // moveq   #0,d3
    HELPER(flyer_two_bullets(0x00000006, 0xFFFE0005, 0x010906));
    TAIL(enemy_flyer_draw);
}

GAME_ROUTINE(0x010918, enemy_flyer_draw) {
    JSR(0x01091E, sprite_put_object_staged_d4);                       // jsr     sprite_put_object_staged_d4
    movem_from_mem<W>(d_regs(1, 2), A[6] + head::pos_a);              // movem.w 2(a6),d1-d2
    put<W>(D[1], sub<W>(0x1400, D[1]));                               // subi.w  #$1400,d1
    put<W>(D[3], move<W>(0x3C30));                                    // move.w  #$3c30,d3
    put<W>(D[4], move<W>(rd<W>(A[6] + rotating_flyer::dir_offset)));  // move.w  28(a6),d4
    put<W>(D[4], add<W>(rotating_flyer::first_shadow, D[4]));         // addi.w  #$82f0,d4
    put<W>(D[5], move<W>(0x0202));                                    // move.w  #$202,d5
    TAIL(m68k_01093C);
}

GAME_ROUTINE(0x01093C, m68k_01093C) {
    TAIL(sprite_put_shadow_regs);  // jmp     sprite_put_shadow_regs
}

GAME_ROUTINE(0x010D50, enemy_flyer_frame_from_heading) {
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d1
    TAIL(enemy_flyer_set_frame);
}

// D1.b = the direction the frame shows.
GAME_ROUTINE(0x010D54, enemy_flyer_set_frame) {
    flyer_frame_of_d1();
    TAIL(enemy_flyer_draw);  // bra.w   enemy_flyer_draw
}

// Speeds up to 28, then turns two steps at a time toward the reverse heading.
GAME_ROUTINE(0x010D0A, enemy_flyer_accel_turn) {
    cmp<B>(rotating_flyer::leave_speed, rd<B>(A[6] + head::speed));  // cmpi.b  #28,26(a6)
    if (cc_ne()) {                                                   // beq.s   .turn
        if (flyer_speed_tick(rotating_flyer::speed_timer, rotating_flyer::speed_interval))
            rmw<B>(A[6] + head::speed, add<B>, 1);  // addq.b #1,26(a6)
    }
    tst<W>(rd<W>(A[5] + rotating_flyer::turn_done));       // .turn: tst.w 30(a5)
    if (cc_ne()) TAIL(enemy_flyer_frame_from_heading);     // bne.s   enemy_flyer_frame_from_heading
    rmw<B>(A[5] + rotating_flyer::turn_timer, sub<B>, 1);  // subq.b  #1,26(a5)
    if (cc_cc()) TAIL(enemy_flyer_frame_from_heading);     // bcc.s   enemy_flyer_frame_from_heading
    wr<B>(A[5] + rotating_flyer::turn_timer,
          move<B>(rd<B>(A[5] + rotating_flyer::turn_interval)));          // move.b 27(a5),26(a5)
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));                 // move.b  27(a6),d1
    put<B>(D[1], add<B>(rd<B>(A[5] + rotating_flyer::turn_step), D[1]));  // add.b   28(a5),d1
    // Kept as the game does it: the heading stays even, so an odd reverse
    // heading is never met and the part keeps circling.
    put<B>(D[1], and_<B>(0x3E, D[1]));                            // andi.b  #$3e,d1
    wr<B>(A[6] + head::direction, move<B>(D[1]));                 // move.b  d1,27(a6)
    cmp<B>(rd<B>(A[5] + rotating_flyer::reverse_heading), D[1]);  // cmp.b   34(a5),d1
    if (cc_ne()) TAIL(enemy_flyer_set_frame);                     // bne.s   enemy_flyer_set_frame
    wr<W>(A[5] + rotating_flyer::turn_done, move<W>(1));          // move.w  #1,30(a5)
    TAIL(enemy_flyer_frame_from_heading);                         // bra.s   enemy_flyer_frame_from_heading
}

// ---- Type 0x10790: straight flight with homing turns -------------------------

GAME_ROUTINE(0x010792, enemy_10790_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));    // tst.w   ram_enemy_inhibit
    if (cc_ne()) TAIL(m68k_01078A);      // bne.s   m68k_01078A
    A[0] = rom_enemy_10790_parts;        // lea     rom_enemy_10790_parts,a0
    JSR(0x0107A2, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_10790_work;         // lea     rom_enemy_10790_work,a0
    enemy_copy_work_words(4);
    enemy_minus_difficulty(rotating_flyer::fire_interval, ram_difficulty_byte);
    JSR(0x0107C4, place_from_stage_table);              // jsr     place_from_stage_table
    btst<B>(6, rd<B>(A[5] + task::object_type));        // btst    #6,12(a5)
    if (cc_ne()) JSR(0x0107D4, place_opposite_player);  // beq.s / jsr place_opposite_player
    TAIL(m68k_0107D4);
}

GAME_ROUTINE(0x0107D4, m68k_0107D4) {
    TAIL(run_move_script);  // jmp     run_move_script
}

GAME_ROUTINE(0x0107FE, enemy_10790_update) {
    if (flyer_dying()) TAIL(m68k_010808);
    tst<W>(rd<W>(ram_freeze));               // .live: tst.w ram_freeze
    if (cc_ne()) TAIL(enemy_flyer_draw);     // bne.w   enemy_flyer_draw
    JSR(0x01081C, move_object);              // jsr     move_object
    JSR(0x010822, outside_view_test_tight);  // jsr     outside_view_test_tight
    if (enemy_left_view()) TAIL(m68k_01082C);
    enemy_hit_flags();
    if (cc_eq()) TAIL(enemy_flyer_no_hit);
    HELPER(enemy_hit_colour_flip(0x010846));
    if (cc_pl()) TAIL(enemy_flyer_after_hit);  // bpl.w   enemy_flyer_after_hit
    HELPER(flyer_kill(8, 0x010858));
    TAIL(m68k_010870);
}

GAME_ROUTINE(0x010808, m68k_010808) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x01082C, m68k_01082C) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x010870, m68k_010870) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

// ---- Type 0x109C8: movement script, then straight flight ---------------------

GAME_ROUTINE(0x0109C2, m68k_0109C2) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0109CA, enemy_109c8_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));    // tst.w   ram_enemy_inhibit
    if (cc_ne()) TAIL(m68k_0109C2);      // bne.s   m68k_0109C2
    A[0] = rom_enemy_109c8_parts;        // lea     rom_enemy_109c8_parts,a0
    JSR(0x0109DA, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_109c8_work;         // lea     rom_enemy_109c8_work,a0
    enemy_copy_work_words(5);
    enemy_late_stage_first_shot(rotating_flyer::fire_timer);
    enemy_minus_difficulty(rotating_flyer::fire_interval, ram_difficulty_byte);
    TAIL(m68k_010A0A);
}

GAME_ROUTINE(0x010A0A, m68k_010A0A) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

GAME_ROUTINE(0x010A36, enemy_109c8_update) {
    if (flyer_dying()) TAIL(m68k_010A40);
    tst<W>(rd<W>(ram_freeze));                          // .live: tst.w ram_freeze
    if (cc_ne()) TAIL(enemy_flyer_draw);                // bne.w   enemy_flyer_draw
    tst<W>(rd<W>(A[5] + rotating_flyer::free_flight));  // tst.w   30(a5)
    if (cc_eq()) {                                      // bne.s   .free
        JSR(0x010A56, run_move_script);                 // jsr     run_move_script
    } else {
        JSR(0x010A5E, move_object);  // .free: jsr move_object
    }
    JSR(0x010A64, outside_view_test_tight);                                      // jsr     outside_view_test_tight
    if (cc_cc()) {                                                               // bcs.s   .outside
        wr<W>(A[5] + enemy::seen, move<W>(1));                                   // move.w  #1,22(a5)
        cmp<B>(rotating_flyer::stopped_heading, rd<B>(A[6] + head::direction));  // cmpi.b #$3f,27(a6)
        if (cc_hi()) wr<W>(A[5] + rotating_flyer::free_flight, move<W>(1));      // bls.s / move.w #1,30(a5)
    } else {
        tst<W>(rd<W>(A[5] + enemy::seen));  // .outside: tst.w 22(a5)
        if (cc_ne()) TAIL(m68k_010A72);     // bne.s   m68k_010A72
    }
    enemy_hit_flags();
    if (cc_eq()) TAIL(enemy_flyer_no_hit);
    HELPER(enemy_hit_colour_flip(0x010A9C));
    if (cc_pl()) TAIL(enemy_flyer_after_hit);  // bpl.w   enemy_flyer_after_hit
    HELPER(flyer_kill(8, 0x010AAE));
    TAIL(m68k_010AC8);
}

GAME_ROUTINE(0x010A40, m68k_010A40) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x010A72, m68k_010A72) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x010AC8, m68k_010AC8) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

GAME_ROUTINE(0x010ACE, m68k_010ACE) {
    TAIL(object_delete);  // jmp     object_delete
}

// ---- Type 0x10AD4: slows to a stop, then turns the long way round ------------

GAME_ROUTINE(0x010AD6, enemy_10ad4_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));    // tst.w   ram_enemy_inhibit
    if (cc_ne()) TAIL(m68k_010ACE);      // bne.s   m68k_010ACE
    A[0] = rom_enemy_10ad4_parts;        // lea     rom_enemy_10ad4_parts,a0
    JSR(0x010AE6, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_10ad4_work;         // lea     rom_enemy_10ad4_work,a0
    enemy_copy_work("wwwbbww");
    HELPER(flyer_place_and_step(0x010B00));
    enemy_reverse_heading(rotating_flyer::reverse_heading);
    HELPER(enemy_first_aim(rotating_flyer::aim_late, 0x010B2A));
    enemy_minus_difficulty(rotating_flyer::fire_interval, ram_difficulty_byte);
    enemy_late_stage_first_shot(rotating_flyer::fire_timer);
    RTS();  // rts
}

GAME_ROUTINE(0x010B76, enemy_10ad4_update) {
    if (flyer_dying()) TAIL(m68k_010B80);
    tst<W>(rd<W>(ram_freeze));                   // .live: tst.w ram_freeze
    if (cc_eq()) {                               // bne.w   .aim
        JSR(0x010B94, move_object);              // jsr     move_object
        JSR(0x010B9A, outside_view_test_tight);  // jsr     outside_view_test_tight
        if (enemy_left_view()) TAIL(m68k_010BA4);
        enemy_hit_flags();
        if (cc_eq()) {                                                   // bne.s   .hit
            wr<B>(A[6] + enemy::colour, move<B>(enemy::colour_normal));  // move.b #$20,10(a6)
        } else {
            HELPER(enemy_hit_colour_flip(0x010BBE));
            if (cc_mi()) {  // bpl.s   .leaving
                HELPER(flyer_kill(8, 0x010BD0));
                cmp<W>(3, rd<W>(ram_stage_number));                // cmpi.w  #3,ram_stage_number
                if (cc_eq()) {                                     // bne.s   m68k_010BFE
                    JSR(0x010BF8, fx_explosion_triple);            // jsr     fx_explosion_triple
                    wr<B>(A[6] + head::direction, move<B>(0x20));  // move.b #$20,27(a6)
                }
                TAIL(m68k_010BFE);
            }
        }
        tst<B>(rd<B>(A[5] + rotating_flyer::leaving));  // .leaving: tst.b 29(a5)
        if (cc_ne()) TAIL(enemy_flyer_accel_turn);      // bne.w   enemy_flyer_accel_turn
        tst<B>(rd<B>(A[6] + head::speed));              // tst.b   26(a6)
        if (cc_ne() && flyer_speed_tick(rotating_flyer::speed_timer, rotating_flyer::speed_interval)) {  // beq.s .aim
            rmw<B>(A[6] + head::speed, sub<B>, 1);                      // subq.b  #1,26(a6)
            if (cc_eq()) {                                              // bne.s   .aim
                wr<W>(A[5] + rotating_flyer::speed_timer, move<W>(4));  // move.w  #4,32(a5)
                wr<B>(A[5] + rotating_flyer::fire_timer, move<B>(16));  // move.b  #16,24(a5)
            }
        }
    }
    HELPER(flyer_aim_step(rotating_flyer::aim_late, 0x010C38));         // .aim:
    rmw<B>(A[5] + rotating_flyer::fire_timer, sub<B>, 1);               // subq.b  #1,24(a5)
    if (cc_cc()) {                                                      // bcs.s   .shot
        put<B>(D[1], move<B>(rd<B>(A[5] + rotating_flyer::aim_late)));  // move.b  35(a5),d1
        TAIL(enemy_flyer_set_frame);                                    // bra.w   enemy_flyer_set_frame
    }
    wr<B>(A[5] + rotating_flyer::fire_timer,
          move<B>(rd<B>(A[5] + rotating_flyer::fire_interval)));  // .shot: move.b 25(a5),24(a5)
    JSR(0x010C56, outside_box_test);                              // jsr     outside_box_test
    if (cc_cc()) {                                                // bcs.s   .stop
        cmp<W>(3, rd<W>(ram_stage_id));                           // cmpi.w  #3,ram_stage_id
        if (cc_eq()) {                                            // bne.s   .usual
            HELPER(flyer_pair_shot(rotating_flyer::aim_late, 0x0000000E, 0xFFFE000D, 0x010C66));
        } else {
            HELPER(flyer_pair_shot(rotating_flyer::aim_late, 0x00000006, 0xFFFE0005, 0x010CA4));  // .usual:
        }
    }
    put<B>(D[1], move<B>(rd<B>(A[5] + rotating_flyer::aim_late)));  // .stop: move.b 35(a5),d1
    tst<B>(rd<B>(A[6] + head::speed));                              // tst.b   26(a6)
    if (cc_eq()) {                                                  // bne.s   .frame
        wr<B>(A[5] + rotating_flyer::leaving, move<B>(1));          // move.b  #1,29(a5)
        wr<B>(A[6] + head::direction, move<B>(D[1]));               // move.b  d1,27(a6)
        wr<B>(A[5] + rotating_flyer::turn_timer, move<B>(0x30));    // move.b  #$30,26(a5)
        flyer_turn_step_choice();
    }
    TAIL(enemy_flyer_set_frame);  // .frame: bra.w enemy_flyer_set_frame
}

GAME_ROUTINE(0x010B80, m68k_010B80) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x010BA4, m68k_010BA4) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x010BFE, m68k_010BFE) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

// ---- Type 0x10D7A: slows to a stop, then dashes off homing -------------------

GAME_ROUTINE(0x010D74, m68k_010D74) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x010D7C, enemy_10d7a_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));    // tst.w   ram_enemy_inhibit
    if (cc_ne()) TAIL(m68k_010D74);      // bne.s   m68k_010D74
    A[0] = rom_enemy_10d7a_parts;        // lea     rom_enemy_10d7a_parts,a0
    JSR(0x010D8C, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_10d7a_work;         // lea     rom_enemy_10d7a_work,a0
    enemy_copy_work("wwwbbwww");
    enemy_minus_difficulty(rotating_flyer::fire_interval, ram_difficulty_byte);
    HELPER(flyer_place_and_step(0x010DB0));
    wr<B>(A[5] + rotating_flyer::dasher::aim, move<B>(rd<B>(A[6] + head::direction)));  // move.b 27(a6),28(a5)
    RTS();                                                                              // rts
}

GAME_ROUTINE(0x010DFE, enemy_10d7a_update) {
    if (flyer_dying()) TAIL(m68k_010E08);
    tst<W>(rd<W>(ram_freeze));                   // .live: tst.w ram_freeze
    if (cc_eq()) {                               // bne.w   .aim
        JSR(0x010E1C, move_object);              // jsr     move_object
        JSR(0x010E22, outside_view_test_tight);  // jsr     outside_view_test_tight
        if (enemy_left_view()) TAIL(m68k_010E2C);
        enemy_hit_flags();
        if (cc_eq()) {                                                   // bne.s   .hit
            wr<B>(A[6] + enemy::colour, move<B>(enemy::colour_normal));  // move.b #$20,10(a6)
        } else {
            HELPER(enemy_hit_colour_flip(0x010E46));
            if (cc_mi()) {  // bpl.s   .leaving
                HELPER(flyer_kill(8, 0x010E58));
                TAIL(m68k_010E70);
            }
        }
        tst<B>(rd<B>(A[5] + rotating_flyer::leaving));                      // .leaving: tst.b 29(a5)
        if (cc_ne()) {                                                      // beq.s   .slow
            cmp<B>(rotating_flyer::dash_speed, rd<B>(A[6] + head::speed));  // cmpi.b  #32,26(a6)
            if (cc_ne() &&
                flyer_speed_tick(rotating_flyer::speed_timer, rotating_flyer::speed_interval)) {  // beq.s .homing
                rmw<B>(A[6] + head::speed, add<B>, 2);                                            // addq.b  #2,26(a6)
            }
            tst<W>(rd<W>(A[5] + rotating_flyer::dasher::homing));  // .homing: tst.w 34(a5)
            if (cc_eq()) TAIL(enemy_flyer_frame_from_heading);     // beq.w enemy_flyer_frame_from_heading
            rmw<B>(A[5] + rotating_flyer::turn_timer, sub<B>, 1);  // subq.b  #1,26(a5)
            if (cc_cc()) TAIL(enemy_flyer_frame_from_heading);     // bcc.w enemy_flyer_frame_from_heading
            wr<B>(A[5] + rotating_flyer::turn_timer,
                  move<B>(rd<B>(A[5] + rotating_flyer::turn_interval)));  // move.b 27(a5),26(a5)
            rmw<W>(A[5] + rotating_flyer::dasher::homing, sub<W>, 1);     // subq.w  #1,34(a5)
            put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));         // move.b 27(a6),d1
            JSR(0x010EB6, home_on_target_player);                         // jsr     home_on_target_player
            TAIL(enemy_flyer_set_frame);                                  // bra.w   enemy_flyer_set_frame
        }
        tst<B>(rd<B>(A[6] + head::speed));  // .slow: tst.b 26(a6)
        if (cc_ne() && flyer_speed_tick(rotating_flyer::speed_timer, rotating_flyer::speed_interval)) {  // beq.s .aim
            rmw<B>(A[6] + head::speed, sub<B>, 1);                      // subq.b  #1,26(a6)
            if (cc_eq()) {                                              // bne.s   .aim
                wr<W>(A[5] + rotating_flyer::speed_timer, move<W>(2));  // move.w  #2,32(a5)
                wr<B>(A[5] + rotating_flyer::fire_timer, move<B>(16));  // move.b  #16,24(a5)
            }
        }
    }
    HELPER(flyer_aim_step(rotating_flyer::dasher::aim, 0x010EF0));         // .aim:
    rmw<B>(A[5] + rotating_flyer::fire_timer, sub<B>, 1);                  // subq.b  #1,24(a5)
    if (cc_cc()) {                                                         // bcs.s   .shot
        put<B>(D[1], move<B>(rd<B>(A[5] + rotating_flyer::dasher::aim)));  // move.b  28(a5),d1
        TAIL(enemy_flyer_set_frame);                                       // bra.w   enemy_flyer_set_frame
    }
    wr<B>(A[5] + rotating_flyer::fire_timer,
          move<B>(rd<B>(A[5] + rotating_flyer::fire_interval)));  // .shot: move.b 25(a5),24(a5)
    JSR(0x010F0E, outside_box_test);                              // jsr     outside_box_test
    if (cc_cc()) HELPER(flyer_pair_shot(rotating_flyer::dasher::aim, 0x00000006, 0xFFFE0005, 0x010F14));  // bcs.s .stop
    put<B>(D[1], move<B>(rd<B>(A[5] + rotating_flyer::dasher::aim)));  // .stop: move.b 28(a5),d1
    tst<B>(rd<B>(A[6] + head::speed));                                 // tst.b   26(a6)
    if (cc_eq()) {                                                     // bne.s   .frame
        wr<B>(A[5] + rotating_flyer::leaving, move<B>(1));             // move.b  #1,29(a5)
        wr<B>(A[6] + head::direction, move<B>(D[1]));                  // move.b  d1,27(a6)
        wr<B>(A[5] + rotating_flyer::turn_timer, move<B>(0x30));       // move.b  #$30,26(a5)
    }
    TAIL(enemy_flyer_set_frame);  // .frame: bra.w enemy_flyer_set_frame
}

GAME_ROUTINE(0x010E08, m68k_010E08) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x010E2C, m68k_010E2C) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x010E70, m68k_010E70) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

// ---- Type 0x10F86: slows to a stop, reverses and leaves firing ---------------

GAME_ROUTINE(0x010F80, m68k_010F80) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x010F88, enemy_10f86_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    TAIL(m68k_010F8E);
}

GAME_ROUTINE(0x010F8E, m68k_010F8E) {
    if (cc_ne()) TAIL(m68k_010F80);      // bne.s   m68k_010F80
    A[0] = rom_enemy_10f86_parts;        // lea     rom_enemy_10f86_parts,a0
    JSR(0x010F9A, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_10f86_work;         // lea     rom_enemy_10f86_work,a0
    enemy_copy_work_words(5);
    HELPER(flyer_place_and_step(0x010FB2));
    enemy_reverse_heading(rotating_flyer::reverser::reverse);
    HELPER(enemy_first_aim(rotating_flyer::reverser::aim, 0x010FDC));
    enemy_minus_difficulty(rotating_flyer::fire_interval, ram_difficulty_byte);
    enemy_late_stage_first_shot(rotating_flyer::fire_timer);
    RTS();  // rts
}

GAME_ROUTINE(0x011022, enemy_10f86_update) {
    if (flyer_dying()) TAIL(m68k_01102C);
    tst<W>(rd<W>(ram_freeze));             // .live: tst.w ram_freeze
    if (cc_eq()) {                         // bne.w   .speed
        JSR(0x011040, move_object);        // jsr     move_object
        JSR(0x011046, outside_view_test);  // jsr     outside_view_test
        if (enemy_left_view()) TAIL(m68k_011050);
        enemy_hit_flags();
        if (cc_eq()) {                                                   // bne.s   .hit
            wr<B>(A[6] + enemy::colour, move<B>(enemy::colour_normal));  // move.b #$20,10(a6)
        } else {
            HELPER(enemy_hit_colour_flip(0x01106A));
            if (cc_mi()) {  // bpl.s   .fire
                HELPER(flyer_kill(4, 0x01107C));
                TAIL(m68k_011094);
            }
        }
        rmw<B>(A[5] + rotating_flyer::fire_timer, sub<B>, 1);  // .fire: subq.b #1,24(a5)
        if (cc_cs()) {                                         // bcc.s   .speed
            wr<B>(A[5] + rotating_flyer::fire_timer,
                  move<B>(rd<B>(A[5] + rotating_flyer::fire_interval)));  // move.b 25(a5),24(a5)
            JSR(0x0110AA, outside_box_test);                              // jsr     outside_box_test
            if (cc_cc()) {                                                // bcs.s   .speed
                JSR(0x0110B0, angle256_to_target_player);                 // jsr     angle256_to_target_player
                if (cc_cc()) {                                            // bcs.s   .speed
                    flyer_muzzle_of_aim(rotating_flyer::reverser::aim);
                    put(D[0], moveq(6));                                      // moveq   #6,d0
                    JSR(0x0110D6, fire_bullet);                               // jsr     fire_bullet
                    tst<W>(rd<W>(A[5] + rotating_flyer::reverser::stopped));  // tst.w   28(a5)
                    if (cc_eq()) {                                            // bne.s   .speed
                        put(D[0], move<L>(0xFFFE0005));                       // move.l  #$fffe0005,d0
                        JSR(0x0110E6, fire_bullet);                           // jsr     fire_bullet
                    }
                }
            }
        }
    }
    tst<W>(rd<W>(A[5] + rotating_flyer::reverser::stopped));  // .speed: tst.w 28(a5)
    if (cc_eq()) {                                            // bne.s   .stopped
        if (flyer_speed_tick(rotating_flyer::reverser::speed_timer,
                             rotating_flyer::reverser::speed_interval)) {  // bcc.s .aim
            // Kept as the game does it: no test for speed 0 first, so a part
            // that arrives at speed 0 wraps to 255 and keeps slowing from there.
            rmw<B>(A[6] + head::speed, sub<B>, 1);                                // subq.b  #1,26(a6)
            if (cc_eq()) {                                                        // bne.s   .aim
                wr<W>(A[5] + rotating_flyer::reverser::stopped, move<W>(1));      // move.w  #1,28(a5)
                wr<W>(A[5] + rotating_flyer::reverser::speed_timer, move<W>(2));  // move.w  #2,30(a5)
                wr<W>(A[5] + rotating_flyer::fire_timer, move<W>(0x3008));        // move.w  #$3008,24(a5)
                wr<B>(A[6] + head::direction,
                      move<B>(rd<B>(A[5] + rotating_flyer::reverser::reverse)));  // move.b 32(a5),27(a6)
                wr<B>(A[5] + rotating_flyer::turn_timer, move<B>(0x30));          // move.b  #$30,26(a5)
            }
        }
    } else {
        tst<B>(rd<B>(A[5] + rotating_flyer::turn_timer));          // .stopped: tst.b 26(a5)
        if (cc_ne()) {                                             // beq.s   .dash
            rmw<B>(A[5] + rotating_flyer::turn_timer, sub<B>, 1);  // subq.b  #1,26(a5)
        } else {
            cmp<B>(rotating_flyer::dash_speed, rd<B>(A[6] + head::speed));  // .dash: cmpi.b #32,26(a6)
            if (cc_ne() && flyer_speed_tick(rotating_flyer::reverser::speed_timer,
                                            rotating_flyer::reverser::speed_interval)) {  // beq.s .aim
                rmw<B>(A[6] + head::speed, add<B>, 2);                                    // addq.b  #2,26(a6)
            }
        }
    }
    HELPER(flyer_aim_step(rotating_flyer::reverser::aim, 0x011150));  // .aim:
    TAIL(enemy_flyer_set_frame);                                      // bra.w   enemy_flyer_set_frame
}

GAME_ROUTINE(0x01102C, m68k_01102C) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x011050, m68k_011050) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x011094, m68k_011094) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

GAME_ROUTINE(0x011180, m68k_011180) {
    TAIL(object_delete);  // jmp     object_delete
}

// ---- Type 0x11186: scripted flight with a tracking aim -----------------------

GAME_ROUTINE(0x011188, enemy_11186_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));    // tst.w   ram_enemy_inhibit
    if (cc_ne()) TAIL(m68k_011180);      // bne.s   m68k_011180
    A[0] = rom_enemy_11186_parts;        // lea     rom_enemy_11186_parts,a0
    JSR(0x011198, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_11186_work;         // lea     rom_enemy_11186_work,a0
    enemy_copy_work_words(3);
    JSR(0x0111AE, place_from_stage_table);  // jsr     place_from_stage_table
    HELPER(enemy_first_aim(rotating_flyer::tracker::aim, 0x0111B6));
    enemy_minus_difficulty(rotating_flyer::fire_interval, ram_difficulty_byte);
    enemy_late_stage_first_shot(rotating_flyer::fire_timer);
    RTS();  // rts
}

// The aim step of 0x11186, which ends the frame with the frame of the aim.
static void flyer_tracker_aim_and_draw() {
    HELPER(flyer_aim_step(rotating_flyer::tracker::aim, 0x0112A6));
    TAIL(enemy_flyer_set_frame);  // bra.w   enemy_flyer_set_frame
}

GAME_ROUTINE(0x0111F8, enemy_11186_update) {
    if (flyer_dying()) TAIL(m68k_011202);
    tst<W>(rd<W>(ram_freeze));                         // .live: tst.w ram_freeze
    if (cc_ne()) return flyer_tracker_aim_and_draw();  // bne.w   .aim
    JSR(0x011216, run_move_script);                    // jsr     run_move_script
    JSR(0x01121C, outside_view_test);                  // jsr     outside_view_test
    if (enemy_left_view()) TAIL(m68k_011226);
    enemy_hit_flags();
    if (cc_eq()) {                                                   // bne.s   .hit
        wr<B>(A[6] + enemy::colour, move<B>(enemy::colour_normal));  // move.b #$20,10(a6)
    } else {
        HELPER(enemy_hit_colour_flip(0x011240));
        if (cc_mi()) {  // bpl.s   .fire
            HELPER(flyer_kill(8, 0x011252));
            TAIL(m68k_01126A);
        }
    }
    rmw<B>(A[5] + rotating_flyer::fire_timer, sub<B>, 1);  // .fire: subq.b #1,24(a5)
    if (cc_cc()) return flyer_tracker_aim_and_draw();      // bcc.s   .aim
    wr<B>(A[5] + rotating_flyer::fire_timer,
          move<B>(rd<B>(A[5] + rotating_flyer::fire_interval)));  // move.b 25(a5),24(a5)
    JSR(0x011280, outside_box_test);                              // jsr     outside_box_test
    if (cc_cs()) return flyer_tracker_aim_and_draw();             // bcs.s   .aim
    HELPER(flyer_pair_shot(rotating_flyer::tracker::aim, 0x00000006, 0xFFFE0005, 0x011286));
    return flyer_tracker_aim_and_draw();
}

GAME_ROUTINE(0x011202, m68k_011202) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x011226, m68k_011226) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x01126A, m68k_01126A) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

GAME_ROUTINE(0x0112F0, m68k_0112F0) {
    TAIL(object_delete);  // jmp     object_delete
}

// ---- Type 0x112F6: stops facing the player, fires its pairs, turns away ------

GAME_ROUTINE(0x0112F8, enemy_112f6_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));    // tst.w   ram_enemy_inhibit
    if (cc_ne()) TAIL(m68k_0112F0);      // bne.s   m68k_0112F0
    A[0] = rom_enemy_112f6_parts;        // lea     rom_enemy_112f6_parts,a0
    JSR(0x011308, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_112f6_work;         // lea     rom_enemy_112f6_work,a0
    enemy_copy_work("wwwbbww");
    HELPER(flyer_place_and_step(0x011322));
    enemy_reverse_heading(rotating_flyer::reverse_heading);
    HELPER(enemy_first_aim(rotating_flyer::aim_late, 0x01134C));
    RTS();  // rts
}

GAME_ROUTINE(0x01137E, enemy_112f6_update) {
    if (flyer_dying()) TAIL(m68k_011388);
    JSR(0x011392, move_object);        // .live: jsr move_object
    JSR(0x011398, outside_view_test);  // jsr     outside_view_test
    if (enemy_left_view_byte()) TAIL(m68k_0113A2);
    enemy_hit_flags();
    if (cc_eq()) {                                                   // bne.s   .hit
        wr<B>(A[6] + enemy::colour, move<B>(enemy::colour_normal));  // move.b #$20,10(a6)
    } else {
        HELPER(enemy_hit_colour_flip(0x0113BC));
        if (cc_mi()) {  // bpl.s   .frozen
            HELPER(flyer_kill(8, 0x0113CE));
            TAIL(m68k_0113E6);
        }
    }
    tst<W>(rd<W>(ram_freeze));                      // .frozen: tst.w ram_freeze
    if (cc_ne()) TAIL(enemy_flyer_draw);            // bne.w   enemy_flyer_draw
    tst<B>(rd<B>(A[5] + rotating_flyer::leaving));  // tst.b   29(a5)
    if (cc_eq()) {                                  // bne.s   .pairs
        HELPER(flyer_aim_step(rotating_flyer::aim_late, 0x011400));
        put<B>(D[1], move<B>(rd<B>(A[5] + rotating_flyer::aim_late)));  // move.b  35(a5),d1
        if (!flyer_speed_tick(rotating_flyer::speed_timer, rotating_flyer::speed_interval))
            TAIL(enemy_flyer_set_frame);  // bcc.w enemy_flyer_set_frame
        // Kept as the game does it: no test for speed 0 first, so a part
        // that arrives at speed 0 wraps to 255 and keeps slowing from there.
        rmw<B>(A[6] + head::speed, sub<B>, 1);                    // subq.b  #1,26(a6)
        if (cc_ne()) TAIL(enemy_flyer_set_frame);                 // bne.w   enemy_flyer_set_frame
        wr<W>(A[5] + rotating_flyer::speed_timer, move<W>(2));    // move.w  #2,32(a5)
        wr<B>(A[5] + rotating_flyer::leaving, move<B>(1));        // move.b  #1,29(a5)
        wr<B>(A[5] + rotating_flyer::turn_timer, move<B>(0x30));  // move.b  #$30,26(a5)
        wr<B>(A[6] + head::direction, move<B>(D[1]));             // move.b  d1,27(a6)
        flyer_turn_step_choice();
    }
    tst<B>(rd<B>(A[5] + rotating_flyer::pairs_left));      // .pairs: tst.b 23(a5)
    if (cc_eq()) TAIL(enemy_flyer_accel_turn);             // beq.w   enemy_flyer_accel_turn
    rmw<B>(A[5] + rotating_flyer::fire_timer, sub<B>, 1);  // subq.b  #1,24(a5)
    if (cc_cc()) TAIL(enemy_flyer_frame_from_heading);     // bcc.w   enemy_flyer_frame_from_heading
    wr<B>(A[5] + rotating_flyer::fire_timer,
          move<B>(rd<B>(A[5] + rotating_flyer::fire_interval)));  // move.b 25(a5),24(a5)
    rmw<B>(A[5] + rotating_flyer::pairs_left, sub<B>, 1);         // subq.b  #1,23(a5)
    JSR(0x011472, outside_box_test);                              // jsr     outside_box_test
    if (cc_cc()) {                                                // bcs.s   .frame
        flyer_muzzle_of_aim(rotating_flyer::aim_late);
        put<B>(D[1], move<B>(rd<B>(A[5] + rotating_flyer::aim_late)));  // move.b  35(a5),d1
        HELPER(flyer_two_plain_bullets(0x00000006, 0xFFFE0005, 0x0114A6));
    }
    TAIL(enemy_flyer_frame_from_heading);  // .frame: bra.w enemy_flyer_frame_from_heading
}

GAME_ROUTINE(0x011388, m68k_011388) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x0113A2, m68k_0113A2) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0113E6, m68k_0113E6) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

GAME_ROUTINE(0x0114C8, m68k_0114C8) {
    TAIL(object_delete);  // jmp     object_delete
}

// ---- Type 0x114CE: script, then straight flight; homing and tracking aim -----

GAME_ROUTINE(0x0114D0, enemy_114ce_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));    // tst.w   ram_enemy_inhibit
    if (cc_ne()) TAIL(m68k_0114C8);      // bne.s   m68k_0114C8
    A[0] = rom_enemy_114ce_parts;        // lea     rom_enemy_114ce_parts,a0
    JSR(0x0114E0, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_114ce_work;         // lea     rom_enemy_114ce_work,a0
    enemy_copy_work_words(4);
    wr<B>(postinc(A[1]), move<B>(rd<B>(postinc(A[0]))));  // move.b  (a0)+,(a1)+
    enemy_late_stage_first_shot(rotating_flyer::fire_timer);
    JSR(0x011506, place_from_stage_table);  // jsr     place_from_stage_table
    HELPER(enemy_first_aim(rotating_flyer::homing_tracker::aim, 0x01150E));
    RTS();  // rts
}

GAME_ROUTINE(0x01153E, enemy_114ce_update) {
    if (flyer_dying()) TAIL(m68k_011548);
    tst<W>(rd<W>(ram_freeze));                          // .live: tst.w ram_freeze
    if (cc_ne()) TAIL(enemy_flyer_draw);                // bne.w   enemy_flyer_draw
    tst<B>(rd<B>(A[5] + rotating_flyer::free_flight));  // tst.b   30(a5)
    if (cc_eq()) {                                      // bne.s   .free
        JSR(0x01155E, run_move_script);                 // jsr     run_move_script
    } else {
        JSR(0x011566, move_object);  // .free: jsr move_object
    }
    JSR(0x01156C, outside_view_test);                                            // jsr     outside_view_test
    if (cc_cc()) {                                                               // bcs.s   .outside
        wr<W>(A[5] + enemy::seen, move<W>(1));                                   // move.w  #1,22(a5)
        cmp<B>(rotating_flyer::stopped_heading, rd<B>(A[6] + head::direction));  // cmpi.b #$3f,27(a6)
        if (cc_hi()) {                                                           // bls.s   .hits
            wr<B>(A[5] + rotating_flyer::free_flight, move<B>(1));               // move.b  #1,30(a5)
            rmw<B>(A[6] + head::direction, sub<B>, 0x40);                        // subi.b  #$40,27(a6)
        }
    } else {
        tst<W>(rd<W>(A[5] + enemy::seen));  // .outside: tst.w 22(a5)
        if (cc_ne()) TAIL(m68k_01157A);     // bne.s   m68k_01157A
    }
    enemy_hit_flags();
    if (cc_eq()) {                                                   // bne.s   .hit
        wr<B>(A[6] + enemy::colour, move<B>(enemy::colour_normal));  // move.b #$20,10(a6)
    } else {
        HELPER(enemy_hit_colour_flip(0x0115A4));
        if (cc_mi()) {  // bpl.s   .homing
            HELPER(flyer_kill(8, 0x0115B6));
            TAIL(m68k_0115D2);
        }
    }
    tst<W>(rd<W>(A[5] + rotating_flyer::homing_left));      // .homing: tst.w 28(a5)
    if (cc_ne()) {                                          // beq.s   .aim
        tst<B>(rd<B>(A[5] + rotating_flyer::free_flight));  // tst.b   30(a5)
        if (cc_ne() && flyer_speed_tick(rotating_flyer::turn_timer, rotating_flyer::turn_interval)) {  // beq.s .aim
            rmw<W>(A[5] + rotating_flyer::homing_left, sub<W>, 1);  // subq.w  #1,28(a5)
            put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));   // move.b 27(a6),d1
            JSR(0x0115FA, home_on_target_player);                   // jsr     home_on_target_player
        }
    }
    HELPER(flyer_aim_step(rotating_flyer::homing_tracker::aim, 0x011604));  // .aim:
    TAIL(enemy_flyer_frame_then_fire);                                      // bra.w   enemy_flyer_frame_then_fire
}

GAME_ROUTINE(0x011548, m68k_011548) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x01157A, m68k_01157A) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0115D2, m68k_0115D2) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

// The exit of the inhibit guard of the turret vehicle whose count word follows.
GAME_ROUTINE(0x011626, m68k_011626) {
    TAIL(object_delete);  // jmp     object_delete
}

}  // namespace game
