// The small craft: nine one-part enemies of one design. Each shows a body
// sprite chosen from 32 directions, a 2x2 overlay animated every frame and
// a 2x2 shadow 80 pixels behind it on axis A, and throws a three-way spread
// of shots at the player (two shots on the first stage of a game). Five of
// them cruise until they leave the view: by their movement script, straight
// on, or the script first and straight on after it, some with a few homing
// turns, some with a separate aim that turns toward the player. Four fly
// in, brake to a stop and leave again. A starting craft deletes itself while
// a large enemy holds the inhibit word.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_small_enemy_muzzle_offsets = 0x01898E;  // 32 {axis A, axis B} words by 4 x frame index

constexpr uint32_t rom_enemy_0187ae_work = 0x0187FA;   // 4 words to task +22..+29
constexpr uint32_t rom_enemy_0187ae_parts = 0x018802;  // the one part
constexpr uint32_t rom_enemy_018a46_work = 0x018A94;   // 5 words to +22..+31
constexpr uint32_t rom_enemy_018a46_parts = 0x018A9E;
constexpr uint32_t rom_enemy_018b58_work = 0x018BDC;  // 3 words, 2 bytes, 2 words to +22..+33
constexpr uint32_t rom_enemy_018b58_parts = 0x018BE8;
constexpr uint32_t rom_enemy_018dc0_work = 0x018E1C;  // 3 words, 2 bytes, 4 words to +22..+37
constexpr uint32_t rom_enemy_018dc0_parts = 0x018E2C;
constexpr uint32_t rom_enemy_018fc0_work = 0x019040;  // 5 words to +22..+31
constexpr uint32_t rom_enemy_018fc0_parts = 0x01904A;
constexpr uint32_t rom_enemy_0191b4_work = 0x01920C;  // 3 words to +22..+27
constexpr uint32_t rom_enemy_0191b4_parts = 0x019212;
constexpr uint32_t rom_enemy_01931e_work = 0x019388;  // 3 words, 2 bytes, 2 words to +22..+33
constexpr uint32_t rom_enemy_01931e_parts = 0x019394;
constexpr uint32_t rom_enemy_0194fa_work = 0x01954C;  // 4 words and a byte to +22..+30
constexpr uint32_t rom_enemy_0194fa_parts = 0x019556;
constexpr uint32_t rom_enemy_019660_work = 0x0196A4;  // 5 words to +22..+31
constexpr uint32_t rom_enemy_019660_parts = 0x0196AE;
}  // namespace

namespace small_craft {
// Task fields every craft has.
inline constexpr uint32_t seen = 0x16;         /* word (byte for the fourth stopper): 1 once inside the view */
inline constexpr uint32_t fire_timer = 0x18;   /* byte */
inline constexpr uint32_t fire_reload = 0x19;  /* byte: a shot every reload + 1 frames */
inline constexpr uint32_t overlay_code = 0x24; /* word: 0xDD90, 0xDD94, 0xDD98, 0xDD9C */
// Homing turns of the cruisers (and the second stopper's leaving).
inline constexpr uint32_t home_timer = 0x1A;  /* byte */
inline constexpr uint32_t home_reload = 0x1B; /* byte */
inline constexpr uint32_t home_turns = 0x1C;  /* word: turns left */
// Cruisers' own words.
inline constexpr uint32_t aim_word_28 = 0x1C; /* word: the aim of the script-only cruiser */
inline constexpr uint32_t mode_word = 0x1E;   /* word: 0 script, 1 straight on */
inline constexpr uint32_t mode_byte = 0x1E;   /* byte: the same as a byte */
inline constexpr uint32_t aim_byte_31 = 0x1F; /* byte: the aim of the script-then-straight cruiser */
inline constexpr uint32_t aim_word_30 = 0x1E; /* word: the aim of the straight cruiser */
// Stoppers.
inline constexpr uint32_t shots_left = 0x17;   /* byte: shots after the stop (fourth stopper) */
inline constexpr uint32_t turn_timer = 0x1A;   /* byte */
inline constexpr uint32_t turn_reload = 0x1B;  /* byte */
inline constexpr uint32_t turn_step = 0x1C;    /* byte: -2 or +2 */
inline constexpr uint32_t aim_byte_28 = 0x1C;  /* byte: the aim of the homing stopper */
inline constexpr uint32_t phase = 0x1D;        /* byte: 0 approach, 1 leaving */
inline constexpr uint32_t turned = 0x1E;       /* word: 1 once the reverse direction is reached */
inline constexpr uint32_t speed_timer = 0x20;  /* byte; +0x20 word is timer and reload */
inline constexpr uint32_t speed_reload = 0x21; /* byte */
inline constexpr uint32_t reverse = 0x22;      /* byte: the entry course + 0x20 */
inline constexpr uint32_t aim = 0x23;          /* byte */
inline constexpr uint32_t leave_turns = 0x22;  /* word: homing turns of the homing stopper's leaving */
// The braking stopper's own layout.
inline constexpr uint32_t wait_timer = 0x1A;      /* byte */
inline constexpr uint32_t phase_word = 0x1C;      /* word: 0 approach, 1 leaving */
inline constexpr uint32_t brake_timer = 0x1E;     /* byte; +0x1E word is timer and reload */
inline constexpr uint32_t brake_reload = 0x1F;    /* byte */
inline constexpr uint32_t brake_reverse = 0x20;   /* byte */
inline constexpr uint32_t brake_aim = 0x21;       /* byte */
inline constexpr uint32_t fire_timer_word = 0x18; /* word: fire timer and reload */
// Part field.
inline constexpr uint32_t frame_index = 0x1C; /* part +0x1C word: 4 x the body's 32-step direction */

inline constexpr uint16_t overlay_first = 0xDD90;
inline constexpr uint16_t overlay_end = 0xDDA0;
inline constexpr uint16_t body_base = 0xDC70;  // + 9 x frame index / 4
inline constexpr uint16_t shadow_base = 0xD989;
inline constexpr uint16_t shadow_attr = 0x3C30;
inline constexpr uint16_t shadow_attr_mirrored = 0x3C34;
inline constexpr uint8_t colour_normal = 0x10;
inline constexpr uint8_t colour_flip = 0x2D;
inline constexpr uint8_t bullet_type = 7;
inline constexpr uint8_t leave_speed = 0x1C;
inline constexpr uint32_t mirrored_bit = 6;  // of the object type byte: start on the player's far side
}  // namespace small_craft

// ---- Shared steps ----------------------------------------------------------

// The inhibit guard, the first instruction of every init.
static inline bool small_craft_inhibited() {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    return cc_ne();                    // bne.w   (the type's object_delete entry)
}

// The part template into A6's record.
static void small_craft_template(uint32_t parts, uint32_t ret) {
    A[0] = parts;                   // lea     parts,a0
    A[1] = A[6];                    // movea.l a6,a1
    JSR(ret, copy_part_templates);  // jsr     copy_part_templates
}

static inline void small_craft_overlay_start() {
    wr<W>(A[5] + small_craft::overlay_code, move<W>(small_craft::overlay_first));  // move.w  #$dd90,36(a5)
}

// The start position, mirrored to the player's far side when the type byte
// asks for it, and the first script step.
static void small_craft_place_mirrored(uint32_t at) {
    JSR(at, place_from_stage_table);                                      // jsr     place_from_stage_table
    btst<B>(small_craft::mirrored_bit, rd<B>(A[5] + task::object_type));  // btst    #6,12(a5)
    if (cc_ne()) JSR(at + 0x0E, place_opposite_player);                   // beq.s / jsr place_opposite_player
    JSR(at + 0x14, run_move_script);                                      // jsr     run_move_script
}

// The view test's outcome (carry from the test): true when the craft has
// left the view after having been inside it; else the on-screen flag is set
// when it is inside.
static inline bool small_craft_left_view() {
    if (cc_cs()) {                                // bcc.s   .inside
        tst<W>(rd<W>(A[5] + small_craft::seen));  // tst.w   22(a5)
        return cc_ne();                           // bne.w   (the type's object_delete entry)
    }
    wr<W>(A[5] + small_craft::seen, move<W>(1));  // .inside: move.w #1,22(a5)
    return false;
}

// A frame with hit flags: flags cleared, the hit score, the colour flash;
// N set when the hit points are below zero. As enemy_hit_colour_flip with
// the family's own flip, 0x2D (0x10 ^ 0x2D = 0x3D).
static void small_craft_hit(uint32_t ret) {
    rmw<B>(A[6], and_<B>, enemy::hit_clear);                         // andi.b  #$e1,(a6)
    JSR(ret, score_add_hit);                                         // jsr     score_add_hit
    rmw<B>(A[6] + enemy::colour, eor<B>, small_craft::colour_flip);  // eori.b  #$2d,10(a6)
    tst<W>(rd<W>(A[6] + part::hit_points));                          // tst.w   24(a6)
}

static inline void small_craft_colour_normal() {
    wr<B>(A[6] + enemy::colour, move<B>(small_craft::colour_normal));  // move.b  #$10,10(a6)
}

// The kill score at the part and two fragments.
static void small_craft_kill_score(uint32_t at) {
    put(D[0], moveq(0x32));           // moveq   #$32,d0
    JSR(at, score_add_kill_at);       // jsr     score_add_kill_at
    put(D[0], move<L>(0x00010000));   // move.l  #$10000,d0
    JSR(at + 0x0C, spawn_fragments);  // jsr     spawn_fragments
}

// The kill's effect of type 0x75 at the part (two of the craft).
static void small_craft_kill_effect(uint32_t ret) {
    put(D[0], moveq(0));             // moveq   #0,d0
    JSR(ret, spawn_type75_at_part);  // jsr     spawn_type75_at_part
}

// The wreck goes on along its course, faster.
static inline void small_craft_wreck(uint8_t speed_up) {
    clr<W>(A[6] + head::anim_timer);               // clr.w   16(a6)
    rmw<B>(A[6] + head::speed, add<B>, speed_up);  // addq.b  #speed_up,26(a6)
}

// The 32-direction body frame from D1 (only D1 + 1's bits 0-5 matter):
// part word +28 := 4k, frame := 0xDC70 + 9k. D[k_reg] holds k afterwards.
static inline void small_craft_frame(int k_reg) {
    put<W>(D[1], add<W>(1, D[1]));                               // addq.w  #1,d1
    put<W>(D[k_reg], move<W>(D[1]));                             // move.w  d1,dk
    put<W>(D[k_reg], and_<W>(0x3E, D[k_reg]));                   // andi.w  #$3e,dk
    put<W>(D[1], add<W>(D[1], D[1]));                            // add.w   d1,d1
    put<W>(D[1], and_<W>(enemy::frame_mask, D[1]));              // andi.w  #$7c,d1
    wr<W>(A[6] + small_craft::frame_index, move<W>(D[1]));       // move.w  d1,28(a6)
    put<W>(D[k_reg], lsr<W>(1, D[k_reg]));                       // lsr.w   #1,dk
    put(D[k_reg], mulu(9, D[k_reg]));                            // mulu.w  #9,dk
    put<W>(D[k_reg], add<W>(small_craft::body_base, D[k_reg]));  // addi.w #$dc70,dk
    wr<W>(A[6] + head::code, move<W>(D[k_reg]));                 // move.w  dk,12(a6)
}

// D2 := the part's position with the muzzle offsets at index D2.w added to
// each axis word (no carry between them); D0 := bullet type 7, D3 := 0.
// Unlike enemy_muzzle_axes the offsets come in by one two-register MOVEM
// (which also reads the word after them) and stay in D5/D6.
static inline void small_craft_muzzle() {
    A[0] = rom_small_enemy_muzzle_offsets;                  // lea     rom_small_enemy_muzzle_offsets,a0
    movem_from_mem<W>(d_regs(5, 6), A[0] + sext<W>(D[2]));  // movem.w 0(a0,d2.w),d5-d6
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));          // move.l  2(a6),d2
    put(D[0], moveq(small_craft::bullet_type));             // moveq   #7,d0
    put(D[3], moveq(0));                                    // moveq   #0,d3
    put<W>(D[2], add<W>(D[6], D[2]));                       // add.w   d6,d2
    put(D[2], swap(D[2]));                                  // swap    d2
    put<W>(D[2], add<W>(D[5], D[2]));                       // add.w   d5,d2
    put(D[2], swap(D[2]));                                  // swap    d2
}

// The aim byte at task +field turns one step toward the target player (it
// keeps its value without one); D1 := the new aim.
static void small_craft_aim_step(uint32_t field, uint32_t at) {
    put<B>(D[1], move<B>(rd<B>(A[5] + field)));  // move.b  field(a5),d1
    JSR(at, angle_to_target_player);             // jsr     angle_to_target_player
    put<B>(D[0], move<B>(rd<B>(A[5] + field)));  // move.b  field(a5),d0
    JSR(at + 0x0A, turn_toward);                 // jsr     turn_toward
    wr<B>(A[5] + field, move<B>(D[1]));          // move.b  d1,field(a5)
}

// The aim word at task +field, likewise.
static void small_craft_aim_step_word(uint32_t field, uint32_t at) {
    put<W>(D[1], move<W>(rd<W>(A[5] + field)));  // move.w  field(a5),d1
    JSR(at, angle_to_target_player);             // jsr     angle_to_target_player
    put<W>(D[0], move<W>(rd<W>(A[5] + field)));  // move.w  field(a5),d0
    JSR(at + 0x0A, turn_toward);                 // jsr     turn_toward
    wr<W>(A[5] + field, move<W>(D[1]));          // move.w  d1,field(a5)
}

// One braking step: the speed falls by one every reload + 1 frames. Z set
// when the speed has just reached 0, C set when the step ran.
static inline bool small_craft_brake(uint32_t timer, uint32_t reload) {
    rmw<B>(A[5] + timer, sub<B>, 1);                     // subq.b  #1,timer(a5)
    if (cc_cc()) return false;                           // bcc.s   .on
    wr<B>(A[5] + timer, move<B>(rd<B>(A[5] + reload)));  // move.b  reload(a5),timer(a5)
    rmw<B>(A[6] + head::speed, sub<B>, 1);               // subq.b  #1,26(a6)
    return cc_eq();                                      // bne.s   .on
}

// A homing step every reload + 1 frames while turns are left; D1 := the
// new course.
static void small_craft_homing(uint32_t at) {
    tst<W>(rd<W>(A[5] + small_craft::home_turns));                                           // tst.w   28(a5)
    if (cc_eq()) return;                                                                     // beq.s   .aim
    rmw<B>(A[5] + small_craft::home_timer, sub<B>, 1);                                       // subq.b  #1,26(a5)
    if (cc_cc()) return;                                                                     // bcc.s   .aim
    wr<B>(A[5] + small_craft::home_timer, move<B>(rd<B>(A[5] + small_craft::home_reload)));  // move.b 27(a5),26(a5)
    rmw<W>(A[5] + small_craft::home_turns, sub<W>, 1);                                       // subq.w  #1,28(a5)
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));                                    // move.b  27(a6),d1
    JSR(at, home_on_target_player);  // jsr     home_on_target_player
}

// The turn step toward the reverse course after the stop: -2, or +2 when
// the difference lies in the far half (the long way round).
static inline void small_craft_turn_step() {
    put<B>(D[0], move<B>(rd<B>(A[5] + small_craft::reverse)));      // move.b  34(a5),d0
    put<B>(D[0], sub<B>(D[1], D[0]));                               // sub.b   d1,d0
    if (cc_eq()) return;                                            // beq.s   .draw
    wr<B>(A[5] + small_craft::turn_step, move<B>(0xFE));            // move.b  #$fe,28(a5)
    put<B>(D[0], and_<B>(0x3F, D[0]));                              // andi.b  #$3f,d0
    cmp<B>(0x1F, D[0]);                                             // cmpi.b  #$1f,d0
    if (cc_hi()) wr<B>(A[5] + small_craft::turn_step, move<B>(2));  // bls.s / move.b #2,28(a5)
}

// ---- Shared routines -------------------------------------------------------

GAME_ROUTINE(0x018896, small_enemy_colour_reset) {
    small_craft_colour_normal();
    TAIL(small_enemy_home_step);  // runs on into small_enemy_home_step
}

GAME_ROUTINE(0x01889C, small_enemy_home_step) {
    tst<W>(rd<W>(ram_freeze));                          // tst.w   ram_freeze
    if (cc_ne()) TAIL(small_enemy_draw);                // bne.w   small_enemy_draw
    tst<W>(rd<W>(A[5] + small_craft::home_turns));      // tst.w   28(a5)
    if (cc_eq()) TAIL(small_enemy_fire_timer);          // beq.s   small_enemy_fire_timer
    rmw<B>(A[5] + small_craft::home_timer, sub<B>, 1);  // subq.b  #1,26(a5)
    if (cc_cc()) TAIL(small_enemy_fire_timer);          // bcc.s   small_enemy_fire_timer
    wr<B>(A[5] + small_craft::home_timer, move<B>(rd<B>(A[5] + small_craft::home_reload)));  // move.b 27(a5),26(a5)
    rmw<W>(A[5] + small_craft::home_turns, sub<W>, 1);                                       // subq.w  #1,28(a5)
    // D1 holds the current direction when no player can be aimed at.
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d1
    JSR(0x0188C6, home_on_target_player);                  // jsr     home_on_target_player
    TAIL(small_enemy_frame_fire);                          // runs on into small_enemy_frame_fire
}

GAME_ROUTINE(0x0188C6, small_enemy_frame_fire) {
    small_craft_frame(3);
    TAIL(small_enemy_fire_timer);  // runs on into small_enemy_fire_timer
}

GAME_ROUTINE(0x0188E2, small_enemy_fire_timer) {
    rmw<B>(A[5] + small_craft::fire_timer, sub<B>, 1);                                       // subq.b  #1,24(a5)
    if (cc_cc()) TAIL(small_enemy_draw);                                                     // bcc.s   small_enemy_draw
    wr<B>(A[5] + small_craft::fire_timer, move<B>(rd<B>(A[5] + small_craft::fire_reload)));  // move.b 25(a5),24(a5)
    JSR(0x0188F4, outside_box_test);                                                         // jsr     outside_box_test
    if (cc_cs()) TAIL(small_enemy_draw);                                                     // bcs.s   small_enemy_draw
    tst<W>(rd<W>(ram_freeze));                                                               // tst.w   ram_freeze
    if (cc_ne()) TAIL(small_enemy_draw);                                                     // bne.s   small_enemy_draw
    JSR(0x018904, angle_to_target_player);                          // jsr     angle_to_target_player
    if (cc_cs()) TAIL(small_enemy_draw);                            // bcs.s   small_enemy_draw
    put<W>(D[2], move<W>(rd<W>(A[6] + small_craft::frame_index)));  // move.w  28(a6),d2
    small_craft_muzzle();
    JSR(0x018928, small_enemy_fire_spread);  // bsr.w   small_enemy_fire_spread
    TAIL(small_enemy_draw);                  // runs on into small_enemy_draw
}

GAME_ROUTINE(0x018928, small_enemy_draw) {
    rmw<W>(A[5] + small_craft::overlay_code, add<W>, 4);                        // addq.w  #4,36(a5)
    cmp<W>(small_craft::overlay_end, rd<W>(A[5] + small_craft::overlay_code));  // cmpi.w  #$dda0,36(a5)
    if (cc_eq()) small_craft_overlay_start();                                   // bne.s / move.w #$dd90,36(a5)
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                           // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x0680, D[1]));                                         // subi.w  #$680,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                           // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0400, D[2]));                                         // subi.w  #$400,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                            // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + small_craft::overlay_code)));             // move.w  36(a5),d4
    put<W>(D[5], move<W>(0x0202));                                              // move.w  #$202,d5
    JSR(0x01895A, sprite_put_regs_staged_d4);                                   // jsr     sprite_put_regs_staged_d4
    JSR(0x018960, sprite_put_object_staged_d4);                                 // jsr     sprite_put_object_staged_d4
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                           // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x1400, D[1]));                                         // subi.w  #$1400,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                           // move.w  4(a6),d2
    put<W>(D[3], move<W>(small_craft::shadow_attr));                            // move.w  #$3c30,d3
    put<W>(D[4], move<W>(rd<W>(A[6] + small_craft::frame_index)));              // move.w  28(a6),d4
    cmp<W>(0x3F, D[4]);                                                         // cmpi.w  #$3f,d4
    if (cc_hi()) {                                                              // bls.s   .near
        put<W>(D[4], neg<W>(D[4]));                                             // neg.w   d4
        put<W>(D[4], and_<W>(enemy::frame_mask, D[4]));                         // andi.w  #$7c,d4
        put<W>(D[3], move<W>(small_craft::shadow_attr_mirrored));               // move.w  #$3c34,d3
    }
    put<W>(D[4], add<W>(small_craft::shadow_base, D[4]));  // .near: addi.w #$d989,d4
    put<W>(D[5], move<W>(0x0202));                         // move.w  #$202,d5
    TAIL(m68k_018988);                                     // runs on into m68k_018988
}

GAME_ROUTINE(0x018988, m68k_018988) {
    TAIL(sprite_put_shadow_regs);  // jmp     sprite_put_shadow_regs
}

GAME_ROUTINE(0x018A0E, small_enemy_fire_spread) {
    tst<W>(rd<W>(ram_stage_number));       // tst.w   ram_stage_number
    if (cc_ne()) {                         // beq.s   .first
        JSR(0x018A1C, fire_bullet_plain);  // jsr     fire_bullet_plain
        put<W>(D[1], add<W>(1, D[1]));     // addq.w  #1,d1
        JSR(0x018A24, fire_bullet_plain);  // jsr     fire_bullet_plain
        put<W>(D[1], sub<W>(2, D[1]));     // subq.w  #2,d1
        TAIL(m68k_018A26);                 // runs on into m68k_018A26
    }
    // The first stage of a game: two shots on 256 steps, 4d + 2 and 4d - 2.
    put<W>(D[1], add<W>(D[1], D[1]));  // .first: add.w d1,d1
    put<W>(D[1], add<W>(D[1], D[1]));  // add.w   d1,d1
    put<W>(D[1], add<W>(2, D[1]));     // addq.w  #2,d1
    JSR(0x018A38, fire_bullet);        // jsr     fire_bullet
    put<W>(D[1], sub<W>(4, D[1]));     // subq.w  #4,d1
    TAIL(m68k_018A3A);                 // runs on into m68k_018A3A
}

GAME_ROUTINE(0x018A26, m68k_018A26) {
    TAIL(fire_bullet_plain);  // jmp     fire_bullet_plain
}

GAME_ROUTINE(0x018A3A, m68k_018A3A) {
    TAIL(fire_bullet);  // jmp     fire_bullet
}

GAME_ROUTINE(0x018D50, small_enemy_depart) {
    cmp<B>(small_craft::leave_speed, rd<B>(A[6] + head::speed));  // cmpi.b  #$1c,26(a6)
    if (cc_ne()) {                                                // beq.s   .turn
        rmw<B>(A[5] + small_craft::speed_timer, sub<B>, 1);       // subq.b  #1,32(a5)
        if (cc_cs()) {                                            // bcc.s   .turn
            wr<B>(A[5] + small_craft::speed_timer,
                  move<B>(rd<B>(A[5] + small_craft::speed_reload)));  // move.b 33(a5),32(a5)
            rmw<B>(A[6] + head::speed, add<B>, 1);                    // addq.b  #1,26(a6)
        }
    }
    tst<W>(rd<W>(A[5] + small_craft::turned));          // .turn: tst.w 30(a5)
    if (cc_ne()) TAIL(small_enemy_frame_draw_current);  // bne.s   small_enemy_frame_draw_current
    rmw<B>(A[5] + small_craft::turn_timer, sub<B>, 1);  // subq.b  #1,26(a5)
    if (cc_cc()) TAIL(small_enemy_frame_draw_current);  // bcc.s   small_enemy_frame_draw_current
    wr<B>(A[5] + small_craft::turn_timer, move<B>(rd<B>(A[5] + small_craft::turn_reload)));  // move.b 27(a5),26(a5)
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));                                    // move.b  27(a6),d1
    put<B>(D[1], add<B>(rd<B>(A[5] + small_craft::turn_step), D[1]));                        // add.b   28(a5),d1
    put<B>(D[1], and_<B>(0x3E, D[1]));                                                       // andi.b  #$3e,d1
    wr<B>(A[6] + head::direction, move<B>(D[1]));                                            // move.b  d1,27(a6)
    cmp<B>(rd<B>(A[5] + small_craft::reverse), D[1]);                                        // cmp.b   34(a5),d1
    if (cc_ne()) TAIL(small_enemy_frame_draw);      // bne.s   small_enemy_frame_draw
    wr<W>(A[5] + small_craft::turned, move<W>(1));  // move.w  #1,30(a5)
    TAIL(small_enemy_frame_draw_current);           // runs on into small_enemy_frame_draw_current
}

GAME_ROUTINE(0x018D96, small_enemy_frame_draw_current) {
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d1
    TAIL(small_enemy_frame_draw);                          // runs on into small_enemy_frame_draw
}

GAME_ROUTINE(0x018D9A, small_enemy_frame_draw) {
    small_craft_frame(2);
    TAIL(small_enemy_draw);  // bra.w   small_enemy_draw
}

// ---- The homing cruiser ----------------------------------------------------

GAME_ROUTINE(0x0187B0, enemy_0187AE_init) {
    if (small_craft_inhibited()) TAIL(m68k_018A40);
    HELPER(small_craft_template(rom_enemy_0187ae_parts, 0x0187C2));
    A[0] = rom_enemy_0187ae_work;  // lea     rom_enemy_0187ae_work,a0
    enemy_copy_work("wwww");
    enemy_minus_difficulty(small_craft::fire_reload, ram_difficulty_byte);
    small_craft_overlay_start();
    JSR(0x0187EA, place_from_stage_table);  // jsr     place_from_stage_table
    TAIL(m68k_0187EA);                      // runs on into m68k_0187EA
}

GAME_ROUTINE(0x0187EA, m68k_0187EA) {
    TAIL(run_move_script);  // jmp     run_move_script
}

GAME_ROUTINE(0x01881E, enemy_0187AE_update) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) {                                     // bpl.s   .live
        rmw<W>(A[6] + head::pos_b, add<W>, D[0]);      // add.w   d0,4(a6)
        TAIL(m68k_018828);                             // runs on into m68k_018828
    }
    tst<W>(rd<W>(ram_freeze));               // .live: tst.w ram_freeze
    if (cc_ne()) TAIL(small_enemy_draw);     // bne.w   small_enemy_draw
    JSR(0x01883E, move_object);              // jsr     move_object
    JSR(0x018844, outside_view_test_tight);  // jsr     outside_view_test_tight
    if (small_craft_left_view()) TAIL(m68k_01884C);
    enemy_hit_flags();
    if (cc_eq()) TAIL(small_enemy_colour_reset);  // beq.s   small_enemy_colour_reset
    HELPER(small_craft_hit(0x018868));
    if (cc_pl()) TAIL(small_enemy_home_step);  // bpl.w   small_enemy_home_step
    HELPER(small_craft_kill_score(0x01887A));
    small_craft_wreck(8);
    TAIL(m68k_018890);  // runs on into m68k_018890
}

GAME_ROUTINE(0x018828, m68k_018828) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x01884C, m68k_01884C) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x018890, m68k_018890) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

GAME_ROUTINE(0x018A40, m68k_018A40) {
    TAIL(object_delete);  // jmp     object_delete
}

// ---- The cruiser that leaves its script for a straight course ----------------

GAME_ROUTINE(0x018A48, enemy_018A46_init) {
    if (small_craft_inhibited()) TAIL(m68k_018B52);
    HELPER(small_craft_template(rom_enemy_018a46_parts, 0x018A5A));
    A[0] = rom_enemy_018a46_work;  // lea     rom_enemy_018a46_work,a0
    enemy_copy_work("wwwww");
    small_craft_overlay_start();
    enemy_late_stage_first_shot(small_craft::fire_timer);
    enemy_minus_difficulty(small_craft::fire_reload, ram_difficulty_byte);
    TAIL(m68k_018A8E);  // runs on into m68k_018A8E
}

GAME_ROUTINE(0x018A8E, m68k_018A8E) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

GAME_ROUTINE(0x018ABA, enemy_018A46_update) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) {                                     // bpl.s   .live
        rmw<W>(A[6] + head::pos_b, add<W>, D[0]);      // add.w   d0,4(a6)
        TAIL(m68k_018AC4);                             // runs on into m68k_018AC4
    }
    tst<W>(rd<W>(ram_freeze));                     // .live: tst.w ram_freeze
    if (cc_ne()) TAIL(small_enemy_draw);           // bne.w   small_enemy_draw
    tst<W>(rd<W>(A[5] + small_craft::mode_word));  // tst.w   30(a5)
    if (cc_eq()) {                                 // bne.s   .straight
        JSR(0x018AD8, run_move_script);            // jsr     run_move_script
    } else {
        JSR(0x018AE0, move_object);  // .straight: jsr move_object
    }
    JSR(0x018AE6, outside_view_test_tight);       // .view: jsr outside_view_test_tight
    if (cc_cs()) {                                // bcc.s   .inside
        tst<W>(rd<W>(A[5] + small_craft::seen));  // tst.w   22(a5)
        if (cc_ne()) TAIL(m68k_018AF6);           // bne.s   m68k_018AF6
    } else {
        wr<W>(A[5] + small_craft::seen, move<W>(1));                    // .inside: move.w #1,22(a5)
        cmp<B>(enemy::stopped, rd<B>(A[6] + head::direction));          // cmpi.b  #$3f,27(a6)
        if (cc_hi()) wr<W>(A[5] + small_craft::mode_word, move<W>(1));  // bls.s / move.w #1,30(a5)
    }
    enemy_hit_flags();
    if (cc_eq()) TAIL(small_enemy_colour_reset);  // beq.w   small_enemy_colour_reset
    HELPER(small_craft_hit(0x018B1C));
    if (cc_pl()) TAIL(small_enemy_home_step);  // bpl.w   small_enemy_home_step
    HELPER(small_craft_kill_score(0x018B2E));
    small_craft_wreck(8);
    TAIL(m68k_018B4C);  // runs on into m68k_018B4C
}

GAME_ROUTINE(0x018AC4, m68k_018AC4) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x018AF6, m68k_018AF6) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x018B4C, m68k_018B4C) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

GAME_ROUTINE(0x018B52, m68k_018B52) {
    TAIL(object_delete);  // jmp     object_delete
}

// ---- The stopper that turns stepwise to its reverse course -------------------

GAME_ROUTINE(0x018B5A, enemy_018B58_init) {
    if (small_craft_inhibited()) TAIL(m68k_018DBA);
    HELPER(small_craft_template(rom_enemy_018b58_parts, 0x018B6C));
    A[0] = rom_enemy_018b58_work;  // lea     rom_enemy_018b58_work,a0
    enemy_copy_work("wwwbbww");
    HELPER(small_craft_place_mirrored(0x018B8A));
    enemy_reverse_heading(small_craft::reverse);
    HELPER(enemy_first_aim(small_craft::aim, 0x018BB0));
    small_craft_overlay_start();
    enemy_minus_difficulty(small_craft::fire_reload, ram_difficulty_byte);
    enemy_late_stage_first_shot(small_craft::fire_timer);
    RTS();  // rts
}

GAME_ROUTINE(0x018C04, enemy_018B58_update) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) {                                     // bpl.s   .live
        rmw<W>(A[6] + head::pos_b, add<W>, D[0]);      // add.w   d0,4(a6)
        TAIL(m68k_018C0E);                             // runs on into m68k_018C0E
    }
    tst<W>(rd<W>(ram_freeze));                   // .live: tst.w ram_freeze
    if (cc_eq()) {                               // bne.w   .aim
        JSR(0x018C22, move_object);              // jsr     move_object
        JSR(0x018C28, outside_view_test_tight);  // jsr     outside_view_test_tight
        if (small_craft_left_view()) TAIL(m68k_018C32);
        enemy_hit_flags();
        if (cc_eq()) {  // bne.s   .hit
            small_craft_colour_normal();
        } else {
            HELPER(small_craft_hit(0x018C56));
            if (cc_mi()) {  // bpl.s   .alive
                HELPER(small_craft_kill_score(0x018C62));
                small_craft_wreck(8);
                TAIL(m68k_018C76);  // bra.w   m68k_018C76
            }
        }
        tst<W>(rd<W>(ram_freeze));                 // .alive: tst.w ram_freeze
        if (cc_ne()) TAIL(small_enemy_draw);       // bne.w   small_enemy_draw
        tst<B>(rd<B>(A[5] + small_craft::phase));  // tst.b   29(a5)
        if (cc_ne()) TAIL(small_enemy_depart);     // bne.w   small_enemy_depart
        tst<B>(rd<B>(A[6] + head::speed));         // tst.b   26(a6)
        if (cc_ne()) {                             // beq.s   .aim
            if (small_craft_brake(small_craft::speed_timer, small_craft::speed_reload)) {
                wr<W>(A[5] + small_craft::speed_timer, move<W>(0x0004));  // move.w  #4,32(a5)
                wr<B>(A[5] + small_craft::fire_timer, move<B>(0x10));     // move.b  #$10,24(a5)
            }
        }
    }
    HELPER(small_craft_aim_step(small_craft::aim, 0x018CD2));  // .aim
    rmw<B>(A[5] + small_craft::fire_timer, sub<B>, 1);         // subq.b  #1,24(a5)
    if (cc_cc()) TAIL(small_enemy_frame_draw);                 // bcc.w   small_enemy_frame_draw
    wr<B>(A[5] + small_craft::fire_timer, move<B>(rd<B>(A[5] + small_craft::fire_reload)));  // move.b 25(a5),24(a5)
    JSR(0x018CF4, outside_box_test);                                                         // jsr     outside_box_test
    if (cc_cc()) {                                                                           // bcs.s   .course
        JSR(0x018CFC, angle_to_target_player);  // jsr     angle_to_target_player
        enemy_muzzle_index_of(small_craft::aim);
        small_craft_muzzle();
        JSR(0x018D20, small_enemy_fire_spread);  // bsr.w   small_enemy_fire_spread
    }
    put<B>(D[1], move<B>(rd<B>(A[5] + small_craft::aim)));  // .course: move.b 35(a5),d1
    tst<B>(rd<B>(A[6] + head::speed));                      // tst.b   26(a6)
    if (cc_ne()) TAIL(small_enemy_frame_draw);              // bne.w   small_enemy_frame_draw
    wr<B>(A[5] + small_craft::phase, move<B>(1));           // move.b  #1,29(a5)
    wr<B>(A[6] + head::direction, move<B>(D[1]));           // move.b  d1,27(a6)
    wr<B>(A[5] + small_craft::turn_timer, move<B>(0x30));   // move.b  #$30,26(a5)
    small_craft_turn_step();
    TAIL(small_enemy_frame_draw);  // .draw: bra.w small_enemy_frame_draw
}

GAME_ROUTINE(0x018C0E, m68k_018C0E) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x018C32, m68k_018C32) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x018C76, m68k_018C76) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

GAME_ROUTINE(0x018DBA, m68k_018DBA) {
    TAIL(object_delete);  // jmp     object_delete
}

// ---- The stopper that homes on the player as it leaves -----------------------

GAME_ROUTINE(0x018DC2, enemy_018DC0_init) {
    if (small_craft_inhibited()) TAIL(m68k_018FBA);
    HELPER(small_craft_template(rom_enemy_018dc0_parts, 0x018DD4));
    A[0] = rom_enemy_018dc0_work;  // lea     rom_enemy_018dc0_work,a0
    enemy_copy_work("wwwbbwwww");
    enemy_minus_difficulty(small_craft::fire_reload, ram_difficulty_byte);
    HELPER(small_craft_place_mirrored(0x018E06));
    wr<B>(A[5] + small_craft::aim_byte_28, move<B>(rd<B>(A[6] + head::direction)));  // move.b 27(a6),28(a5)
    RTS();                                                                           // rts
}

GAME_ROUTINE(0x018E48, enemy_018DC0_update) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) {                                     // bpl.s   .live
        rmw<W>(A[6] + head::pos_b, add<W>, D[0]);      // add.w   d0,4(a6)
        TAIL(m68k_018E52);                             // runs on into m68k_018E52
    }
    tst<W>(rd<W>(ram_freeze));                   // .live: tst.w ram_freeze
    if (cc_eq()) {                               // bne.w   .aim
        JSR(0x018E66, move_object);              // jsr     move_object
        JSR(0x018E6C, outside_view_test_tight);  // jsr     outside_view_test_tight
        if (small_craft_left_view()) TAIL(m68k_018E76);
        enemy_hit_flags();
        if (cc_eq()) {  // bne.s   .hit
            small_craft_colour_normal();
        } else {
            HELPER(small_craft_hit(0x018E9A));
            if (cc_mi()) {  // bpl.s   .alive
                HELPER(small_craft_kill_score(0x018EA6));
                small_craft_wreck(8);
                TAIL(m68k_018EBA);  // bra.w   m68k_018EBA
            }
        }
        tst<W>(rd<W>(ram_freeze));                                   // .alive: tst.w ram_freeze
        if (cc_ne()) TAIL(small_enemy_draw);                         // bne.w   small_enemy_draw
        tst<B>(rd<B>(A[5] + small_craft::phase));                    // tst.b   29(a5)
        if (cc_ne()) {                                               // beq.s   .approach
            cmp<B>(0x20, rd<B>(A[6] + head::speed));                 // .leave: cmpi.b #$20,26(a6)
            if (cc_ne()) {                                           // beq.s   .home
                rmw<B>(A[5] + small_craft::speed_timer, sub<B>, 1);  // subq.b  #1,32(a5)
                if (cc_cs()) {                                       // bcc.s   .home
                    wr<B>(A[5] + small_craft::speed_timer,
                          move<B>(rd<B>(A[5] + small_craft::speed_reload)));  // move.b 33(a5),32(a5)
                    rmw<B>(A[6] + head::speed, add<B>, 2);                    // addq.b  #2,26(a6)
                }
            }
            tst<W>(rd<W>(A[5] + small_craft::leave_turns));     // .home: tst.w 34(a5)
            if (cc_eq()) TAIL(small_enemy_frame_draw_current);  // beq.w   small_enemy_frame_draw_current
            rmw<B>(A[5] + small_craft::home_timer, sub<B>, 1);  // subq.b  #1,26(a5)
            if (cc_cc()) TAIL(small_enemy_frame_draw_current);  // bcc.w   small_enemy_frame_draw_current
            wr<B>(A[5] + small_craft::home_timer,
                  move<B>(rd<B>(A[5] + small_craft::home_reload)));  // move.b 27(a5),26(a5)
            rmw<W>(A[5] + small_craft::leave_turns, sub<W>, 1);      // subq.w  #1,34(a5)
            put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));    // move.b  27(a6),d1
            JSR(0x018F1A, home_on_target_player);                    // jsr     home_on_target_player
            TAIL(small_enemy_frame_draw);                            // bra.w   small_enemy_frame_draw
        }
        tst<B>(rd<B>(A[6] + head::speed));  // .approach: tst.b 26(a6)
        if (cc_ne()) {                      // beq.s   .aim
            if (small_craft_brake(small_craft::speed_timer, small_craft::speed_reload)) {
                wr<W>(A[5] + small_craft::speed_timer, move<W>(0x0002));  // move.w  #2,32(a5)
                wr<B>(A[5] + small_craft::fire_timer, move<B>(0x10));     // move.b  #$10,24(a5)
            }
        }
    }
    HELPER(small_craft_aim_step(small_craft::aim_byte_28, 0x018F52));  // .aim
    rmw<B>(A[5] + small_craft::fire_timer, sub<B>, 1);                 // subq.b  #1,24(a5)
    if (cc_cc()) TAIL(small_enemy_frame_draw);                         // bcc.w   small_enemy_frame_draw
    wr<B>(A[5] + small_craft::fire_timer, move<B>(rd<B>(A[5] + small_craft::fire_reload)));  // move.b 25(a5),24(a5)
    JSR(0x018F74, outside_box_test);                                                         // jsr     outside_box_test
    if (cc_cc()) {                                                                           // bcs.s   .course
        JSR(0x018F7C, angle_to_target_player);  // jsr     angle_to_target_player
        enemy_muzzle_index_of(small_craft::aim_byte_28);
        small_craft_muzzle();
        JSR(0x018FA0, small_enemy_fire_spread);  // bsr.w   small_enemy_fire_spread
    }
    put<B>(D[1], move<B>(rd<B>(A[5] + small_craft::aim_byte_28)));  // .course: move.b 28(a5),d1
    tst<B>(rd<B>(A[6] + head::speed));                              // tst.b   26(a6)
    if (cc_ne()) TAIL(small_enemy_frame_draw);                      // bne.w   small_enemy_frame_draw
    wr<B>(A[5] + small_craft::phase, move<B>(1));                   // move.b  #1,29(a5)
    wr<B>(A[6] + head::direction, move<B>(D[1]));                   // move.b  d1,27(a6)
    wr<B>(A[5] + small_craft::home_timer, move<B>(0x30));           // move.b  #$30,26(a5)
    TAIL(small_enemy_frame_draw);                                   // bra.w   small_enemy_frame_draw
}

GAME_ROUTINE(0x018E52, m68k_018E52) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x018E76, m68k_018E76) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x018EBA, m68k_018EBA) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

GAME_ROUTINE(0x018FBA, m68k_018FBA) {
    TAIL(object_delete);  // jmp     object_delete
}

// ---- The stopper that reverses at once and keeps firing ----------------------

GAME_ROUTINE(0x018FC2, enemy_018FC0_init) {
    if (small_craft_inhibited()) TAIL(m68k_0191AE);
    HELPER(small_craft_template(rom_enemy_018fc0_parts, 0x018FD4));
    A[0] = rom_enemy_018fc0_work;  // lea     rom_enemy_018fc0_work,a0
    enemy_copy_work("wwwww");
    HELPER(small_craft_place_mirrored(0x018FE6));
    enemy_reverse_heading(small_craft::brake_reverse);
    HELPER(enemy_first_aim(small_craft::brake_aim, 0x01900C));
    small_craft_overlay_start();
    enemy_minus_difficulty(small_craft::fire_reload, ram_difficulty_byte);
    enemy_late_stage_first_shot(small_craft::fire_timer);
    RTS();  // rts
}

GAME_ROUTINE(0x019066, enemy_018FC0_update) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) {                                     // bpl.s   .live
        rmw<W>(A[6] + head::pos_b, add<W>, D[0]);      // add.w   d0,4(a6)
        TAIL(m68k_019070);                             // runs on into m68k_019070
    }
    tst<W>(rd<W>(ram_freeze));             // .live: tst.w ram_freeze
    if (cc_eq()) {                         // bne.w   .phase
        JSR(0x019084, move_object);        // jsr     move_object
        JSR(0x01908A, outside_view_test);  // jsr     outside_view_test
        if (small_craft_left_view()) TAIL(m68k_019094);
        enemy_hit_flags();
        if (cc_eq()) {  // bne.s   .hit
            small_craft_colour_normal();
        } else {
            HELPER(small_craft_hit(0x0190B8));
            if (cc_mi()) {  // bpl.s   .alive
                HELPER(small_craft_kill_score(0x0190C4));
                small_craft_wreck(4);
                TAIL(m68k_0190D8);  // bra.w   m68k_0190D8
            }
        }
        tst<W>(rd<W>(ram_freeze));                          // .alive: tst.w ram_freeze
        if (cc_ne()) TAIL(small_enemy_draw);                // bne.w   small_enemy_draw
        rmw<B>(A[5] + small_craft::fire_timer, sub<B>, 1);  // subq.b  #1,24(a5)
        if (cc_cs()) {                                      // bcc.s   .phase
            wr<B>(A[5] + small_craft::fire_timer,
                  move<B>(rd<B>(A[5] + small_craft::fire_reload)));  // move.b 25(a5),24(a5)
            JSR(0x0190F4, outside_box_test);                         // jsr     outside_box_test
            if (cc_cc()) {                                           // bcs.s   .phase
                JSR(0x0190FC, angle_to_target_player);               // jsr     angle_to_target_player
                if (cc_cc()) {                                       // bcs.s   .phase
                    enemy_muzzle_index_of(small_craft::brake_aim);
                    small_craft_muzzle();
                    JSR(0x019122, small_enemy_fire_spread);  // bsr.w   small_enemy_fire_spread
                }
            }
        }
    }
    tst<W>(rd<W>(A[5] + small_craft::phase_word));  // .phase: tst.w 28(a5)
    if (cc_eq()) {                                  // bne.s   .leaving
        // Kept as the game does it: a speed of 0 here wraps to 0xFF.
        if (small_craft_brake(small_craft::brake_timer, small_craft::brake_reload)) {
            wr<W>(A[5] + small_craft::phase_word, move<W>(1));                                 // move.w  #1,28(a5)
            wr<W>(A[5] + small_craft::brake_timer, move<W>(0x0002));                           // move.w  #2,30(a5)
            wr<W>(A[5] + small_craft::fire_timer_word, move<W>(0x3008));                       // move.w  #$3008,24(a5)
            wr<B>(A[6] + head::direction, move<B>(rd<B>(A[5] + small_craft::brake_reverse)));  // move.b 32(a5),27(a6)
            wr<B>(A[5] + small_craft::wait_timer, move<B>(0x30));                              // move.b  #$30,26(a5)
        }
    } else {
        tst<B>(rd<B>(A[5] + small_craft::wait_timer));          // .leaving: tst.b 26(a5)
        if (cc_ne()) {                                          // beq.s   .speed
            rmw<B>(A[5] + small_craft::wait_timer, sub<B>, 1);  // subq.b  #1,26(a5)
        } else {
            cmp<B>(0x20, rd<B>(A[6] + head::speed));                 // .speed: cmpi.b #$20,26(a6)
            if (cc_ne()) {                                           // beq.s   .aim
                rmw<B>(A[5] + small_craft::brake_timer, sub<B>, 1);  // subq.b  #1,30(a5)
                if (cc_cs()) {                                       // bcc.s   .aim
                    wr<B>(A[5] + small_craft::brake_timer,
                          move<B>(rd<B>(A[5] + small_craft::brake_reload)));  // move.b 31(a5),30(a5)
                    rmw<B>(A[6] + head::speed, add<B>, 2);                    // addq.b  #2,26(a6)
                }
            }
        }
    }
    HELPER(small_craft_aim_step(small_craft::brake_aim, 0x019190));  // .aim
    TAIL(small_enemy_frame_draw);                                    // bra.w   small_enemy_frame_draw
}

GAME_ROUTINE(0x019070, m68k_019070) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x019094, m68k_019094) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0190D8, m68k_0190D8) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

GAME_ROUTINE(0x0191AE, m68k_0191AE) {
    TAIL(object_delete);  // jmp     object_delete
}

// ---- The scripted cruiser with a turning aim ---------------------------------

GAME_ROUTINE(0x0191B6, enemy_0191B4_init) {
    if (small_craft_inhibited()) TAIL(m68k_019318);
    HELPER(small_craft_template(rom_enemy_0191b4_parts, 0x0191C8));
    A[0] = rom_enemy_0191b4_work;  // lea     rom_enemy_0191b4_work,a0
    enemy_copy_work("www");
    JSR(0x0191DC, place_from_stage_table);                  // jsr     place_from_stage_table
    put(D[1], moveq(0x20));                                 // moveq   #$20,d1
    JSR(0x0191E4, angle_to_target_player);                  // jsr     angle_to_target_player
    wr<W>(A[5] + small_craft::aim_word_28, move<W>(D[1]));  // move.w  d1,28(a5)
    small_craft_overlay_start();
    enemy_minus_difficulty(small_craft::fire_reload, ram_difficulty_byte);
    enemy_late_stage_first_shot(small_craft::fire_timer);
    RTS();  // rts
}

GAME_ROUTINE(0x01922E, enemy_0191B4_update) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) {                                     // bpl.s   .live
        rmw<W>(A[6] + head::pos_b, add<W>, D[0]);      // add.w   d0,4(a6)
        TAIL(m68k_019238);                             // runs on into m68k_019238
    }
    tst<W>(rd<W>(ram_freeze));             // .live: tst.w ram_freeze
    if (cc_eq()) {                         // bne.w   .aim
        JSR(0x01924C, run_move_script);    // jsr     run_move_script
        JSR(0x019252, outside_view_test);  // jsr     outside_view_test
        if (small_craft_left_view()) TAIL(m68k_01925C);
        enemy_hit_flags();
        if (cc_eq()) {  // bne.s   .hit
            small_craft_colour_normal();
        } else {
            HELPER(small_craft_hit(0x019280));
            if (cc_mi()) {  // bpl.s   .alive
                HELPER(small_craft_kill_score(0x01928C));
                small_craft_wreck(8);
                TAIL(m68k_0192A0);  // bra.w   m68k_0192A0
            }
        }
        tst<W>(rd<W>(ram_freeze));                          // .alive: tst.w ram_freeze
        if (cc_ne()) TAIL(small_enemy_draw);                // bne.w   small_enemy_draw
        rmw<B>(A[5] + small_craft::fire_timer, sub<B>, 1);  // subq.b  #1,24(a5)
        if (cc_cs()) {                                      // bcc.s   .aim
            wr<B>(A[5] + small_craft::fire_timer,
                  move<B>(rd<B>(A[5] + small_craft::fire_reload)));                 // move.b 25(a5),24(a5)
            JSR(0x0192BC, outside_box_test);                                        // jsr     outside_box_test
            if (cc_cc()) {                                                          // bcs.s   .aim
                JSR(0x0192C4, angle_to_target_player);                              // jsr     angle_to_target_player
                if (cc_cc()) {                                                      // bcs.s   .aim
                    put<W>(D[2], move<W>(rd<W>(A[5] + small_craft::aim_word_28)));  // move.w  28(a5),d2
                    put<W>(D[2], add<W>(1, D[2]));                                  // addq.w  #1,d2
                    put<W>(D[2], add<W>(D[2], D[2]));                               // add.w   d2,d2
                    put<W>(D[2], and_<W>(enemy::frame_mask, D[2]));                 // andi.w  #$7c,d2
                    small_craft_muzzle();
                    JSR(0x0192F6, small_enemy_fire_spread);  // bsr.w   small_enemy_fire_spread
                }
            }
        }
    }
    HELPER(small_craft_aim_step_word(small_craft::aim_word_28, 0x019302));  // .aim
    TAIL(small_enemy_frame_draw);                                           // bra.w   small_enemy_frame_draw
}

GAME_ROUTINE(0x019238, m68k_019238) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x01925C, m68k_01925C) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0192A0, m68k_0192A0) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

GAME_ROUTINE(0x019318, m68k_019318) {
    TAIL(object_delete);  // jmp     object_delete
}

// ---- The stopper that fires a counted volley after the stop ------------------

GAME_ROUTINE(0x019320, enemy_01931E_init) {
    if (small_craft_inhibited()) TAIL(m68k_0194F4);
    HELPER(small_craft_template(rom_enemy_01931e_parts, 0x019332));
    A[0] = rom_enemy_01931e_work;  // lea     rom_enemy_01931e_work,a0
    enemy_copy_work("wwwbbww");
    HELPER(small_craft_place_mirrored(0x019350));
    enemy_reverse_heading(small_craft::reverse);
    HELPER(enemy_first_aim(small_craft::aim, 0x019376));
    small_craft_overlay_start();
    RTS();  // rts
}

GAME_ROUTINE(0x0193B0, enemy_01931E_update) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) {                                     // bpl.s   .live
        rmw<W>(A[6] + head::pos_b, add<W>, D[0]);      // add.w   d0,4(a6)
        TAIL(m68k_0193BA);                             // runs on into m68k_0193BA
    }
    // No freeze test here: move_object does not move a frozen part.
    JSR(0x0193C6, move_object);                   // .live: jsr move_object
    JSR(0x0193CC, outside_view_test);             // jsr     outside_view_test
    if (cc_cs()) {                                // bcc.s   .inside
        tst<B>(rd<B>(A[5] + small_craft::seen));  // tst.b   22(a5)
        if (cc_ne()) TAIL(m68k_0193D4);           // beq.s / m68k_0193D4
    } else {
        wr<B>(A[5] + small_craft::seen, move<B>(1));  // .inside: move.b #1,22(a5)
    }
    enemy_hit_flags();
    if (cc_eq()) {  // bne.s   .hit
        small_craft_colour_normal();
    } else {
        HELPER(small_craft_hit(0x0193FC));
        if (cc_mi()) {  // bpl.s   .alive
            HELPER(small_craft_kill_score(0x019408));
            HELPER(small_craft_kill_effect(0x01941A));
            small_craft_wreck(8);
            TAIL(m68k_019420);  // runs on into m68k_019420
        }
    }
    tst<W>(rd<W>(ram_freeze));                 // .alive: tst.w ram_freeze
    if (cc_ne()) TAIL(small_enemy_draw);       // bne.w   small_enemy_draw
    tst<B>(rd<B>(A[5] + small_craft::phase));  // tst.b   29(a5)
    if (cc_eq()) {                             // bne.s   .shots
        HELPER(small_craft_aim_step(small_craft::aim, 0x01944A));
        if (!small_craft_brake(small_craft::speed_timer, small_craft::speed_reload)) TAIL(small_enemy_frame_draw);
        // The stop: the course takes the aim, the turn toward the reverse
        // course is chosen, and the shots begin.
        wr<W>(A[5] + small_craft::speed_timer, move<W>(0x0003));  // move.w  #3,32(a5)
        wr<B>(A[5] + small_craft::phase, move<B>(1));             // move.b  #1,29(a5)
        wr<B>(A[5] + small_craft::turn_timer, move<B>(0x30));     // move.b  #$30,26(a5)
        wr<B>(A[6] + head::direction, move<B>(D[1]));             // move.b  d1,27(a6)
        small_craft_turn_step();
    }
    tst<B>(rd<B>(A[5] + small_craft::shots_left));      // .shots: tst.b 23(a5)
    if (cc_eq()) TAIL(small_enemy_depart);              // beq.w   small_enemy_depart
    rmw<B>(A[5] + small_craft::fire_timer, sub<B>, 1);  // subq.b  #1,24(a5)
    if (cc_cc()) TAIL(small_enemy_frame_draw_current);  // bcc.w   small_enemy_frame_draw_current
    wr<B>(A[5] + small_craft::fire_timer, move<B>(rd<B>(A[5] + small_craft::fire_reload)));  // move.b 25(a5),24(a5)
    // A shot counts even when it is not fired.
    rmw<B>(A[5] + small_craft::shots_left, sub<B>, 1);          // subq.b  #1,23(a5)
    JSR(0x0194BA, outside_box_test);                            // jsr     outside_box_test
    if (cc_cc()) {                                              // bcs.s   .draw
        put<B>(D[1], move<B>(rd<B>(A[5] + small_craft::aim)));  // move.b  35(a5),d1
        enemy_muzzle_index_of(small_craft::aim);
        small_craft_muzzle();
        JSR(0x0194EA, small_enemy_fire_spread);  // bsr.w   small_enemy_fire_spread
    }
    TAIL(small_enemy_frame_draw_current);  // .draw: bra.w small_enemy_frame_draw_current
}

GAME_ROUTINE(0x0193BA, m68k_0193BA) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x0193D4, m68k_0193D4) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x019420, m68k_019420) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

GAME_ROUTINE(0x0194F4, m68k_0194F4) {
    TAIL(object_delete);  // jmp     object_delete
}

// ---- The cruiser whose aim follows the player after its script ---------------

GAME_ROUTINE(0x0194FC, enemy_0194FA_init) {
    if (small_craft_inhibited()) TAIL(m68k_01965A);
    HELPER(small_craft_template(rom_enemy_0194fa_parts, 0x01950E));
    A[0] = rom_enemy_0194fa_work;  // lea     rom_enemy_0194fa_work,a0
    enemy_copy_work("wwwwb");
    enemy_late_stage_first_shot(small_craft::fire_timer);
    JSR(0x019530, place_from_stage_table);  // jsr     place_from_stage_table
    HELPER(enemy_first_aim(small_craft::aim_byte_31, 0x019538));
    small_craft_overlay_start();
    RTS();  // rts
}

GAME_ROUTINE(0x019572, enemy_0194FA_update) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) {                                     // bpl.s   .live
        rmw<W>(A[6] + head::pos_b, add<W>, D[0]);      // add.w   d0,4(a6)
        TAIL(m68k_01957C);                             // runs on into m68k_01957C
    }
    tst<W>(rd<W>(ram_freeze));                     // .live: tst.w ram_freeze
    if (cc_ne()) TAIL(small_enemy_draw);           // bne.w   small_enemy_draw
    tst<B>(rd<B>(A[5] + small_craft::mode_byte));  // tst.b   30(a5)
    if (cc_eq()) {                                 // bne.s   .straight
        JSR(0x019590, run_move_script);            // jsr     run_move_script
    } else {
        JSR(0x019598, move_object);  // .straight: jsr move_object
    }
    JSR(0x01959E, outside_view_test);             // .view: jsr outside_view_test
    if (cc_cs()) {                                // bcc.s   .inside
        tst<W>(rd<W>(A[5] + small_craft::seen));  // tst.w   22(a5)
        if (cc_ne()) TAIL(m68k_0195AE);           // bne.s   m68k_0195AE
    } else {
        wr<W>(A[5] + small_craft::seen, move<W>(1));            // .inside: move.w #1,22(a5)
        cmp<B>(enemy::stopped, rd<B>(A[6] + head::direction));  // cmpi.b  #$3f,27(a6)
        if (cc_hi()) {                                          // bls.s   .hits
            wr<B>(A[5] + small_craft::mode_byte, move<B>(1));   // move.b  #1,30(a5)
            rmw<B>(A[6] + head::direction, sub<B>, 0x40);       // subi.b  #$40,27(a6)
        }
    }
    enemy_hit_flags();
    if (cc_eq()) {  // bne.s   .hit
        small_craft_colour_normal();
    } else {
        HELPER(small_craft_hit(0x0195E2));
        if (cc_mi()) {  // bpl.s   .alive
            HELPER(small_craft_kill_score(0x0195EE));
            small_craft_wreck(8);
            TAIL(m68k_019606);  // runs on into m68k_019606
        }
    }
    tst<W>(rd<W>(ram_freeze));                          // .alive: tst.w ram_freeze
    if (cc_ne()) TAIL(small_enemy_draw);                // bne.w   small_enemy_draw
    tst<B>(rd<B>(A[5] + small_craft::mode_byte));       // tst.b   30(a5)
    if (cc_ne()) HELPER(small_craft_homing(0x019638));  // beq.s / (homing)
    // D1 is not loaded first: without a live player the aim turns toward
    // what the steps before left in it.
    JSR(0x01963E, angle_to_target_player);                          // .aim: jsr angle_to_target_player
    put<B>(D[0], move<B>(rd<B>(A[5] + small_craft::aim_byte_31)));  // move.b  31(a5),d0
    JSR(0x019648, turn_toward);                                     // jsr     turn_toward
    wr<B>(A[5] + small_craft::aim_byte_31, move<B>(D[1]));          // move.b  d1,31(a5)
    TAIL(small_enemy_frame_fire);                                   // bra.w   small_enemy_frame_fire
}

GAME_ROUTINE(0x01957C, m68k_01957C) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x0195AE, m68k_0195AE) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x019606, m68k_019606) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

GAME_ROUTINE(0x01965A, m68k_01965A) {
    TAIL(object_delete);  // jmp     object_delete
}

// ---- The straight cruiser that fires along its aim ---------------------------

GAME_ROUTINE(0x019662, enemy_019660_init) {
    if (small_craft_inhibited()) TAIL(m68k_0196F8);
    HELPER(small_craft_template(rom_enemy_019660_parts, 0x019674));
    A[0] = rom_enemy_019660_work;  // lea     rom_enemy_019660_work,a0
    enemy_copy_work("wwwww");
    enemy_minus_difficulty(small_craft::fire_reload, ram_difficulty_byte);
    small_craft_overlay_start();
    JSR(0x01969E, place_from_stage_table);  // jsr     place_from_stage_table
    TAIL(m68k_01969E);                      // runs on into m68k_01969E
}

GAME_ROUTINE(0x01969E, m68k_01969E) {
    TAIL(run_move_script);  // jmp     run_move_script
}

GAME_ROUTINE(0x0196CA, enemy_019660_update) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) {                                     // bpl.s   .live
        rmw<W>(A[6] + head::pos_b, add<W>, D[0]);      // add.w   d0,4(a6)
        TAIL(m68k_0196D4);                             // runs on into m68k_0196D4
    }
    tst<W>(rd<W>(ram_freeze));               // .live: tst.w ram_freeze
    if (cc_ne()) TAIL(small_enemy_draw);     // bne.w   small_enemy_draw
    JSR(0x0196E8, move_object);              // jsr     move_object
    JSR(0x0196EE, outside_view_test_tight);  // jsr     outside_view_test_tight
    if (small_craft_left_view()) TAIL(m68k_0196F8);
    enemy_hit_flags();
    if (cc_eq()) {  // bne.s   .hit
        small_craft_colour_normal();
    } else {
        HELPER(small_craft_hit(0x01971C));
        if (cc_mi()) {  // bpl.s   .alive
            HELPER(small_craft_kill_score(0x019728));
            HELPER(small_craft_kill_effect(0x01973E));
            small_craft_wreck(8);
            TAIL(m68k_019744);  // runs on into m68k_019744
        }
    }
    tst<W>(rd<W>(ram_freeze));            // .alive: tst.w ram_freeze
    if (cc_ne()) TAIL(small_enemy_draw);  // bne.w   small_enemy_draw
    HELPER(small_craft_homing(0x019770));
    HELPER(small_craft_aim_step_word(small_craft::aim_word_30, 0x019776));
    small_craft_frame(3);
    rmw<B>(A[5] + small_craft::fire_timer, sub<B>, 1);                                       // subq.b  #1,24(a5)
    if (cc_cc()) TAIL(small_enemy_draw);                                                     // bcc.w   small_enemy_draw
    wr<B>(A[5] + small_craft::fire_timer, move<B>(rd<B>(A[5] + small_craft::fire_reload)));  // move.b 25(a5),24(a5)
    JSR(0x0197BA, outside_box_test);                                                         // jsr     outside_box_test
    if (cc_cs()) TAIL(small_enemy_draw);                                                     // bcs.w   small_enemy_draw
    tst<W>(rd<W>(ram_freeze));                                                               // tst.w   ram_freeze
    if (cc_ne()) TAIL(small_enemy_draw);                                                     // bne.w   small_enemy_draw
    JSR(0x0197CC, select_target_player);  // jsr     select_target_player
    if (cc_cs()) TAIL(small_enemy_draw);  // bcs.w   small_enemy_draw
    // Along the aim itself, not the exact direction to the player.
    put<W>(D[1], move<W>(rd<W>(A[5] + small_craft::aim_word_30)));  // move.w  30(a5),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + small_craft::frame_index)));  // move.w  28(a6),d2
    small_craft_muzzle();
    JSR(0x0197FC, small_enemy_fire_spread);  // bsr.w   small_enemy_fire_spread
    TAIL(small_enemy_draw);                  // bra.w   small_enemy_draw
}

GAME_ROUTINE(0x0196D4, m68k_0196D4) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x0196F8, m68k_0196F8) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x019744, m68k_019744) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

}  // namespace game
