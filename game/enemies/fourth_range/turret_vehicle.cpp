// The turret vehicle: a ground vehicle on its movement script, drawn with
// walk frames by its 8-way heading (or direction frames when its script
// asks or it stands), and a 32x32 turret that turns toward the target
// player between bursts and fires three-way volleys. Hit, it flashes;
// destroyed, it scores, drops pool objects, explodes, throws fragments and
// plays its dying animation. Several object types share it: two are
// started by another object at a given position, and those above 0x90 are
// drawn into the staged list.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace turret_vehicle {
// Task fields.
constexpr uint32_t creator_pos = 0x16;  /* task +0x16 long: start position of the started types, before the block */
constexpr uint32_t mark = 0x16;         /* task +0x16 word: on-screen mark, D4.w while inside the window */
constexpr uint32_t shot_timer = 0x18;   /* task +0x18 byte: frames to the next volley */
constexpr uint32_t shot_pause = 0x19;   /* task +0x19 byte: reload of +0x18 when a burst ends */
constexpr uint32_t colour_copy = 0x1C;  /* task +0x1C byte: the part's colour byte after the draw */
constexpr uint32_t turret_code = 0x1E;  /* task +0x1E word: turret index - 0x06DE */
constexpr uint32_t turret_index = 0x20; /* task +0x20 word: ((turret direction + 1) x 2) & 0x7C */
constexpr uint32_t turret_word = 0x22;  /* task +0x22 word: the volley's D1; byte +0x23 the turret direction */
constexpr uint32_t turret_dir = 0x23;   /* task +0x23 byte: 0-63 */
constexpr uint32_t aim_timer = 0x24;    /* task +0x24 byte */
constexpr uint32_t aim_reload = 0x25;   /* task +0x25 byte */
constexpr uint32_t volleys = 0x26;      /* task +0x26 byte: volleys left in the burst */
constexpr uint32_t burst_len = 0x27;    /* task +0x27 byte */
constexpr uint32_t body_index = 0x28;   /* task +0x28 word: ((direction + 1) & 0x3E) x 2 */
constexpr uint32_t walk_timer = 0x2A;   /* task +0x2A word */
constexpr uint32_t walk_phase = 0x2C;   /* task +0x2C word: 0, 9, ... 63 */
// Part fields.
constexpr uint32_t frame_mode = 0x1F; /* part +0x1F byte: bit 7 forces direction frames; non-zero the second table */
constexpr uint32_t anim_word = 0x12;  /* part +0x12 word: cleared at the destruction */
constexpr uint32_t fire_bit = 5;      // of part byte +0

constexpr uint8_t started_a = 0x8E, started_b = 0x92;
constexpr uint8_t staged_above = 0x90;  // types above it: staged list, attribute byte 0x20
constexpr uint8_t staged_attr = 0x20;
constexpr uint16_t code_base = 0xF922;  // index - 0x06DE
constexpr uint8_t colour_normal = 0x10, colour_flip = 0x2D;
constexpr uint16_t phase_step = 9, phase_wrap = 0x48;
constexpr uint8_t slow_speed = 6;  // at or below it the walk phase steps every second frame
constexpr uint8_t volley_gap = 8;
constexpr uint32_t volley_bullet = 0xFFFD0007;  // template 7, speed -3
constexpr uint8_t kill_score = 0x36;
}  // namespace turret_vehicle

// Z clear for the types drawn into the staged list (above 0x90).
static void turret_vehicle_staged_type() {
    cmp<B>(turret_vehicle::staged_above, rd<B>(A[5] + task::object_type));  // cmpi.b  #$90,12(a5)
}

// Word +32 and +30 from the turret direction in D1.
static void turret_vehicle_turret_frame() {
    put<W>(D[1], add<W>(1, D[1]));                              // addq.w  #1,d1
    put<W>(D[1], add<W>(D[1], D[1]));                           // add.w   d1,d1
    put<W>(D[1], and_<W>(enemy::frame_mask, D[1]));             // andi.w  #$7c,d1
    wr<W>(A[5] + turret_vehicle::turret_index, move<W>(D[1]));  // move.w  d1,32(a5)
    put<W>(D[1], add<W>(turret_vehicle::code_base, D[1]));      // subi.w  #$6de,d1
    wr<W>(A[5] + turret_vehicle::turret_code, move<W>(D[1]));   // move.w  d1,30(a5)
}

GAME_ROUTINE(0x03102C, turret_vehicle_init) {
    A[1] = A[6];                                             // movea.l a6,a1
    A[0] = rom_turret_vehicle_template;                      // lea     rom_turret_vehicle_template,a0
    JSR(0x031038, copy_part_templates);                      // jsr     copy_part_templates
    put<B>(D[0], move<B>(rd<B>(A[5] + task::object_type)));  // move.b  12(a5),d0
    cmp<B>(turret_vehicle::started_a, D[0]);                 // cmpi.b  #$8e,d0
    bool started = cc_eq();                                  // beq.s   .started
    if (!started) {
        cmp<B>(turret_vehicle::started_b, D[0]);  // cmpi.b  #$92,d0
        started = cc_eq();                        // bne.s   .placed
    }
    if (started) {
        wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[5] + turret_vehicle::creator_pos)));  // move.l 22(a5),2(a6)
        put<W>(D[0], move<W>(rd<W>(ram_pan_offset)));                                   // move.w  ram_pan_offset,d0
        rmw<W>(A[6] + head::pos_b, add<W>, D[0]);                                       // add.w   d0,4(a6)
        JSR(0x03105E, copy_pos_to_parts);                                               // jsr     copy_pos_to_parts
    } else {
        JSR(0x031066, place_from_stage_table);  // .placed: jsr place_from_stage_table
    }
    turret_vehicle_staged_type();
    if (cc_hi()) wr<B>(A[6] + head::attr_low, move<B>(turret_vehicle::staged_attr));  // bls.s / move.b #$20,11(a6)
    A[0] = rom_turret_vehicle_values;                                                 // lea     values,a0
    A[1] = A[5] + enemy::work;                                                        // lea     22(a5),a1
    for (int i = 0; i < 6; ++i) wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));  // move.l (a0)+,(a1)+
    JSR(0x031088, random_byte);                                                       // jsr     random_byte
    if (cc_mi()) put<B>(D[0], neg<B>(D[0]));                                          // bpl.s / neg.b d0
    put(D[0], mulu(turret_vehicle::phase_step, D[0]));                                // mulu.w  #9,d0
    rmw<W>(A[5] + turret_vehicle::walk_phase, add<W>, D[0]);                          // add.w   d0,44(a5)
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                                   // move.w  ram_stage_number,d0
    rmw<B>(A[5] + turret_vehicle::volleys, add<B>, D[0]);                             // add.b   d0,38(a5)
    rmw<B>(A[5] + turret_vehicle::burst_len, add<B>, D[0]);                           // add.b   d0,39(a5)
    JSR(0x0310AE, run_move_script);                                                   // jsr     run_move_script
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));                             // move.b  27(a6),d1
    wr<B>(A[5] + turret_vehicle::turret_dir, move<B>(D[1]));                          // move.b  d1,35(a5)
    turret_vehicle_turret_frame();
    tst<B>(rd<B>(A[6] + turret_vehicle::frame_mode));                                 // tst.b   31(a6)
    if (cc_ne()) wr<B>(A[6] + head::attr_low, move<B>(turret_vehicle::staged_attr));  // beq.s / move.b #$20,11(a6)
    RTS();                                                                            // rts
}

// Destroyed (D1 = the hit flags): score, pool objects, explosion,
// fragments, then the dying animation.
static void turret_vehicle_destroy() {
    put(D[0], moveq(turret_vehicle::kill_score));                                     // moveq   #$36,d0
    JSR(0x031186, score_add_kill_at);                                                 // jsr     score_add_kill_at
    put(D[0], moveq(0));                                                              // moveq   #0,d0
    put<W>(D[2], move<W>(rd<W>(ram_stage_number)));                                   // move.w  ram_stage_number,d2
    JSR(0x031194, spawn_pool_b95c_objects);                                           // jsr     spawn_pool_b95c_objects
    put(D[0], moveq(0));                                                              // moveq   #0,d0
    turret_vehicle_staged_type();                                                     // cmpi.b  #$90,12(a5)
    if (cc_hi()) put<B>(D[0], move<B>(0x80));                                         // bls.s / move.b #$80,d0
    JSR(0x0311A6, explosion_spawn);                                                   // jsr     explosion_spawn
    put(D[0], move<L>(0x00010000));                                                   // move.l  #$10000,d0
    JSR(0x0311B2, spawn_fragments);                                                   // jsr     spawn_fragments
    put(D[0], move<L>(0x00010003));                                                   // move.l  #$10003,d0
    JSR(0x0311BE, spawn_fragments);                                                   // jsr     spawn_fragments
    turret_vehicle_staged_type();                                                     // cmpi.b  #$90,12(a5)
    if (cc_hi()) wr<B>(A[6] + head::attr_low, move<B>(turret_vehicle::staged_attr));  // bls.s / move.b #$20,11(a6)
    clr<W>(A[6] + turret_vehicle::anim_word);                                         // clr.w   18(a6)
}

// The body's frame and word +40: direction frames when the script forces
// them or the vehicle stands, else the walk frames (held while frozen).
static void turret_vehicle_body_frame() {
    rmw<B>(A[6] + head::attr_low, and_<B>, 0xF3);          // andi.b  #$f3,11(a6)
    put<B>(D[7], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d7
    tst<B>(rd<B>(A[6] + turret_vehicle::frame_mode));      // tst.b   31(a6)
    bool direction_mode = cc_mi();                         // bmi.s   .direction
    if (!direction_mode) {
        cmp<B>(63, D[7]);          // cmpi.b  #63,d7
        direction_mode = cc_hi();  // bhi.s   .direction
    }
    if (direction_mode) {
        put<W>(D[7], add<W>(1, D[7]));                 // .direction: addq.w #1,d7
        put<W>(D[7], and_<W>(0x003E, D[7]));           // andi.w  #$3e,d7
        put<W>(D[0], move<W>(D[7]));                   // move.w  d7,d0
        cmp<B>(0x20, D[0]);                            // cmpi.b  #$20,d0
        if (cc_hi()) {                                 // bls.s   .table
            rmw<B>(A[6] + head::attr_low, add<B>, 4);  // addq.b  #4,11(a6)
            put<W>(D[0], neg<W>(D[0]));                // neg.w   d0
            put<W>(D[0], and_<W>(0x003E, D[0]));       // andi.w  #$3e,d0
        }
        A[0] = rom_turret_vehicle_frames;                                // .table: lea frames,a0
        tst<B>(rd<B>(A[6] + turret_vehicle::frame_mode));                // tst.b   31(a6)
        if (cc_ne()) A[0] = rom_turret_vehicle_frames_b31;               // beq.s / lea frames_b31,a0
        wr<W>(A[6] + head::code, move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w 0(a0,d0.w),12(a6)
    } else {
        tst<W>(rd<W>(ram_freeze));                                                          // tst.w   ram_freeze
        if (cc_ne()) return;                                                                // bne.s   .drawn
        clr<B>(A[6] + turret_vehicle::frame_mode);                                          // clr.b   31(a6)
        put<W>(D[0], move<W>(D[7]));                                                        // move.w  d7,d0
        put<W>(D[0], add<W>(4, D[0]));                                                      // addq.w  #4,d0
        put<W>(D[0], and_<W>(0x0038, D[0]));                                                // andi.w  #$38,d0
        cmp<W>(0x20, D[0]);                                                                 // cmpi.w  #$20,d0
        if (cc_hi()) rmw<B>(A[6] + head::attr_low, add<B>, 4);                              // bls.s / addq.b #4,11(a6)
        put<W>(D[0], lsr<W>(2, D[0]));                                                      // lsr.w   #2,d0
        put<W>(D[0], move<W>(rd<W>(rom_turret_vehicle_walk_frames + sext<W>(D[0]))));       // move.w walk(pc,d0.w),d0
        rmw<W>(A[5] + turret_vehicle::walk_timer, sub<W>, 1);                               // subq.w  #1,42(a5)
        if (cc_cs()) {                                                                      // bcc.s   .walk_frame
            put(D[1], moveq(0));                                                            // moveq   #0,d1
            cmp<B>(turret_vehicle::slow_speed, rd<B>(A[6] + head::speed));                  // cmpi.b  #6,26(a6)
            if (cc_ls()) put(D[1], moveq(1));                                               // bhi.s / moveq #1,d1
            wr<W>(A[5] + turret_vehicle::walk_timer, move<W>(D[1]));                        // move.w  d1,42(a5)
            rmw<W>(A[5] + turret_vehicle::walk_phase, add<W>, turret_vehicle::phase_step);  // addi.w #9,44(a5)
            // Mended: the game wraps the phase only on reaching 0x48 exactly,
            // which never comes when the init starts it above (9 x up to
            // 128); here any phase of 0x48 or more wraps to 0.
            cmp<W>(turret_vehicle::phase_wrap, rd<W>(A[5] + turret_vehicle::walk_phase));  // cmpi.w #$48,44(a5)
            if (cc_cc()) clr<W>(A[5] + turret_vehicle::walk_phase);                        // bcs.s / clr.w 44(a5)
        }
        put<W>(D[0], add<W>(rd<W>(A[5] + turret_vehicle::walk_phase), D[0]));  // .walk_frame: add.w 44(a5),d0
        wr<W>(A[6] + head::code, move<W>(D[0]));                               // move.w  d0,12(a6)
        put<W>(D[7], add<W>(1, D[7]));                                         // addq.w  #1,d7
        put<W>(D[7], and_<W>(0x003E, D[7]));                                   // andi.w  #$3e,d7
    }
    put<W>(D[7], add<W>(D[7], D[7]));                         // add.w   d7,d7
    wr<W>(A[5] + turret_vehicle::body_index, move<W>(D[7]));  // move.w  d7,40(a5)
}

// Between bursts the turret turns one step toward the target player from
// its mount point; with no live player nothing aims or fires this frame.
// `skip_fire` is set when the fire test is to be skipped.
static void turret_vehicle_aim(bool& skip_fire) {
    skip_fire = false;
    rmw<B>(A[5] + turret_vehicle::aim_timer, sub<B>, 1);                                         // subq.b  #1,36(a5)
    if (cc_cc()) return;                                                                         // bcc.s   .fire
    wr<B>(A[5] + turret_vehicle::aim_timer, move<B>(rd<B>(A[5] + turret_vehicle::aim_reload)));  // move.b 37(a5),36(a5)
    put<B>(D[0], move<B>(rd<B>(A[5] + turret_vehicle::burst_len)));                              // move.b  39(a5),d0
    cmp<B>(rd<B>(A[5] + turret_vehicle::volleys), D[0]);                                         // cmp.b   38(a5),d0
    if (cc_ne()) return;                                                                         // bne.s   .fire
    if (!enemy_target_live()) {
        skip_fire = true;  // bra.s   .turret
        return;
    }
    A[0] = rom_turret_mount_offsets;                         // lea     rom_turret_mount_offsets,a0
    adda_w(A[0], rd<W>(A[5] + turret_vehicle::body_index));  // adda.w  40(a5),a0
    movem_from_mem<W>(d_regs(0, 1), A[0]);                   // movem.w (a0),d0-d1
    put<W>(D[0], add<W>(rd<W>(A[6] + head::pos_a), D[0]));   // add.w   2(a6),d0
    put<W>(D[1], add<W>(rd<W>(A[6] + head::pos_b), D[1]));   // add.w   4(a6),d1
    JSR(0x03127E, angle_from_point_to_target_player);        // jsr     angle_from_point_to_target_player
    if (cc_cs()) put<B>(D[1], move<B>(rd<B>(A[5] + turret_vehicle::turret_dir)));  // bcc.s / move.b 35(a5),d1
    HELPER(enemy_turret_turn(turret_vehicle::turret_word, turret_vehicle::turret_index, turret_vehicle::turret_code,
                             turret_vehicle::code_base, 0x03128E));
}

// A 3-way volley from the muzzle when the countdown borrows and the player
// is near enough; every borrow counts toward the burst either way.
static void turret_vehicle_fire() {
    btst<B>(turret_vehicle::fire_bit, rd<B>(A[6] + head::state));                   // btst    #5,(a6)
    if (cc_eq()) return;                                                            // beq.s   .turret
    rmw<B>(A[5] + turret_vehicle::shot_timer, sub<B>, 1);                           // subq.b  #1,24(a5)
    if (cc_cc()) return;                                                            // bcc.s   .turret
    wr<B>(A[5] + turret_vehicle::shot_timer, move<B>(turret_vehicle::volley_gap));  // move.b  #8,24(a5)
    JSR(0x0312B6, part_player_distance_test);                                       // jsr     part_player_distance_test
    if (cc_cc()) {                                                                  // bcs.s   .count
        enemy_muzzle_point(rom_turret_mount_offsets, turret_vehicle::body_index);
        A[0] = rom_turret_muzzle_offsets;                                  // lea     rom_turret_muzzle_offsets,a0
        adda_w(A[0], rd<W>(A[5] + turret_vehicle::turret_index));          // adda.w  32(a5),a0
        put(D[2], add<L>(rd<L>(A[0]), D[2]));                              // add.l   (a0),d2
        put(D[0], move<L>(turret_vehicle::volley_bullet));                 // move.l  #$fffd0007,d0
        put<W>(D[1], move<W>(rd<W>(A[5] + turret_vehicle::turret_word)));  // move.w  34(a5),d1
        put(D[3], moveq(0));                                               // moveq   #0,d3
        JSR(0x0312E6, fire_bullet_plain);                                  // jsr     fire_bullet_plain
        put<W>(D[1], add<W>(4, D[1]));                                     // addq.w  #4,d1
        JSR(0x0312EE, fire_bullet_plain);                                  // jsr     fire_bullet_plain
        put<W>(D[1], sub<W>(8, D[1]));                                     // subq.w  #8,d1
        JSR(0x0312F6, fire_bullet_plain);                                  // jsr     fire_bullet_plain
    }
    rmw<B>(A[5] + turret_vehicle::volleys, sub<B>, 1);  // .count: subq.b #1,38(a5)
    if (cc_cc()) return;                                // bcc.s   .turret
    wr<B>(A[5] + turret_vehicle::volleys, move<B>(rd<B>(A[5] + turret_vehicle::burst_len)));  // move.b 39(a5),38(a5)
    wr<B>(A[5] + turret_vehicle::shot_timer,
          move<B>(rd<B>(A[5] + turret_vehicle::shot_pause)));  // move.b 25(a5),24(a5)
}

GAME_ROUTINE(0x03110E, turret_vehicle_frame) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) {                                     // bpl.s   .live
        rmw<W>(A[6] + head::pos_b, add<W>, D[0]);      // add.w   d0,4(a6)
        TAIL(m68k_031118);                             // runs on into m68k_031118
    }
    JSR(0x031124, run_move_script);                     // .live: jsr run_move_script
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_b)));   // move.w  4(a6),d0
    put<W>(D[0], add<W>(0x1000, D[0]));                 // addi.w  #$1000,d0
    put<W>(D[0], add<W>(rd<W>(ram_pan_offset), D[0]));  // add.w   ram_pan_offset,d0
    put<W>(D[0], add<W>(0xA400, D[0]));                 // addi.w  #$a400,d0
    bool outside = cc_cs();                             // bcs.s   .outside
    if (!outside) {
        put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d0
        put<W>(D[0], add<W>(0x0600, D[0]));                // addi.w  #$600,d0
        put<W>(D[0], add<W>(0xA400, D[0]));                // addi.w  #$a400,d0
        outside = cc_cs();                                 // bcs.s   .outside
    }
    if (!outside) {
        wr<W>(A[5] + turret_vehicle::mark, move<W>(D[4]));  // move.w  d4,22(a5)
    } else {
        tst<W>(rd<W>(A[5] + turret_vehicle::mark));  // .outside: tst.w 22(a5)
        if (cc_ne()) TAIL(m68k_03114A);              // beq.s   .hits
    }
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        // As enemy_hit_colour_flip, with this type's flip 0x2D.
        rmw<B>(A[6], and_<B>, enemy::hit_clear);                            // andi.b  #$e1,(a6)
        JSR(0x03116A, score_add_hit);                                       // jsr     score_add_hit
        rmw<B>(A[6] + enemy::colour, eor<B>, turret_vehicle::colour_flip);  // eori.b  #$2d,10(a6)
        tst<W>(rd<W>(A[6] + part::hit_points));                             // tst.w   24(a6)
        if (cc_mi()) {                                                      // bpl.s   .body
            HELPER(turret_vehicle_destroy());
            TAIL(m68k_0311C8);  // runs on into m68k_0311C8
        }
    } else {
        wr<B>(A[6] + enemy::colour, move<B>(turret_vehicle::colour_normal));  // .no_hit: move.b #$10,10(a6)
    }
    turret_vehicle_body_frame();
    turret_vehicle_staged_type();                    // cmpi.b  #$90,12(a5)
    if (cc_hi()) {                                   // bls.s   .main
        JSR(0x03124A, sprite_put_object_staged_d0);  // jsr     sprite_put_object_staged_d0
    } else {
        JSR(0x031252, sprite_put_object);  // .main: jsr sprite_put_object
    }
    wr<B>(A[5] + turret_vehicle::colour_copy, move<B>(rd<B>(A[6] + enemy::colour)));  // move.b  10(a6),28(a5)
    tst<W>(rd<W>(ram_freeze));                                                        // tst.w   ram_freeze
    if (cc_eq()) {                                                                    // bne.s   .turret
        bool skip_fire = false;
        HELPER(turret_vehicle_aim(skip_fire));
        if (!skip_fire) HELPER(turret_vehicle_fire());
    }
    A[0] = rom_turret_mount_offsets;                                   // .turret: lea mounts,a0
    adda_w(A[0], rd<W>(A[5] + turret_vehicle::body_index));            // adda.w  40(a5),a0
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                  // move.w  2(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[0]), D[1]));                           // add.w   (a0),d1
    put<W>(D[1], sub<W>(0x0400, D[1]));                                // subi.w  #$400,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                  // move.w  4(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[0] + 2), D[2]));                       // add.w   2(a0),d2
    put<W>(D[2], sub<W>(0x0400, D[2]));                                // subi.w  #$400,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                   // move.w  10(a6),d3
    put<W>(D[3], and_<W>(0xFFF3, D[3]));                               // andi.w  #$fff3,d3
    put<W>(D[4], move<W>(rd<W>(A[5] + turret_vehicle::turret_code)));  // move.w  30(a5),d4
    put<W>(D[5], move<W>(0x0202));                                     // move.w  #$202,d5
    turret_vehicle_staged_type();                                      // cmpi.b  #$90,12(a5)
    if (cc_hi()) TAIL(m68k_0313BC);                                    // bls.s   .main_turret
    TAIL(m68k_0313C2);                                                 // .main_turret
}

GAME_ROUTINE(0x031118, m68k_031118) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x03114A, m68k_03114A) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0311C8, m68k_0311C8) {
    TAIL(anim_start);  // jmp     anim_start
}

GAME_ROUTINE(0x0313BC, m68k_0313BC) {
    TAIL(sprite_put_regs_staged_d0);  // jmp     sprite_put_regs_staged_d0
}

GAME_ROUTINE(0x0313C2, m68k_0313C2) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

}  // namespace game
