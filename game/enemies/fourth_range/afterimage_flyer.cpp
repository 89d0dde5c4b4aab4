// The afterimage flyer: a craft that flies in legs. Each leg waits a
// little, heads off diagonally away from the quarter of the play area it is
// in, with a random spread, turns one step at a time while slowing down and
// shows a pose sequence whose entries may set a new speed and stop the
// turning. Every second leg it fires an aimed volley that grows with the
// stages cleared. It keeps its last nine positions and frames and, on every
// other frame, draws two shrunken afterimages from 4 and 8 frames ago. Hits
// flash it, low hit points make it blink, and destroyed it throws two spray
// effects. It leaves once it goes out of view after having been in view.
//
// Two inits: the placed form starts from the stage's placement table, the
// spawned form from the position, direction and mirror flag in its block.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/enemies/fourth_range/zoomed_pair.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_afterimage_flyer_colours = 0x036A72;     // 6 words by stage id: normal colour, flash mask
constexpr uint32_t rom_afterimage_flyer_work = 0x036B9C;        // 22 bytes to task +0x16..+0x2B
constexpr uint32_t rom_afterimage_flyer_parts = 0x036BB4;       // the part template
constexpr uint32_t rom_afterimage_flyer_edge_tests = 0x036F90;  // 4 branch slots by the edge selector
constexpr uint32_t rom_afterimage_flyer_poses_a = 0x036FDC;     // 16 entries, group 0 sign +
constexpr uint32_t rom_afterimage_flyer_poses_b = 0x03703C;     // 16 entries, group 0 sign -
constexpr uint32_t rom_afterimage_flyer_poses_c = 0x03709C;     // 22 entries, group 1 sign -
constexpr uint32_t rom_afterimage_flyer_poses_d = 0x037120;     // 22 entries, group 1 sign +
}  // namespace

namespace afterimage_flyer {
// Task fields.
constexpr uint32_t legs = 0x1B;          /* +0x1B byte: legs left with turning */
constexpr uint32_t edge_selector = 0x1C; /* +0x1C word: 0, 4, 8 or 12 */
constexpr uint32_t edge_flag = 0x1E;     /* +0x1E word: set by an edge test, cleared at each leg */
constexpr uint32_t turn_timer = 0x20;    /* +0x20 byte */
constexpr uint32_t turn_reload = 0x21;   /* +0x21 byte */
constexpr uint32_t wait = 0x22;          /* +0x22 word: frames before the leg's motion */
constexpr uint32_t pose_index = 0x24;    /* +0x24 word: byte offset of the next pose entry, down by 6 */
constexpr uint32_t pose_group = 0x26;    /* +0x26 byte: 0 the 16-entry tables, 1 the 22-entry ones */
constexpr uint32_t pose_sign = 0x27;     /* +0x27 byte: 0x01 or 0xFF */
constexpr uint32_t pose_once = 0x28;     /* +0x28 byte: bit 0 = the entry at index 0 was taken */
constexpr uint32_t no_turn = 0x29;       /* +0x29 byte: the last entry's speed byte */
constexpr uint32_t turn_step = 0x2A;     /* +0x2A word: +1 or -1 */
constexpr uint32_t turn_step_low = 0x2B; /* +0x2B byte */
constexpr uint32_t colour = 0x2C;        /* +0x2C byte: normal colour; word +0x2C from the colour table */
constexpr uint32_t flash_mask = 0x2D;    /* +0x2D byte */
constexpr uint32_t start_pos = 0x10;     /* +0x10 long: spawned form's start position */
constexpr uint32_t start_dir = 0x14;     /* +0x14 byte: spawned form's direction, 64 steps */
constexpr uint32_t start_mirror = 0x15;  /* +0x15 byte: spawned form's mirror flag */

// Body fields.
constexpr uint32_t toggle = 0x01;     /* +0x01 byte: bit 0 flips at each leg; the volley goes when it was 1 */
constexpr uint32_t pose_timer = 0x1C; /* +0x1C word */
constexpr uint32_t mirror = 0x1F;     /* +0x1F byte */
constexpr uint32_t last_time = 0x5E;  /* +0x5E word: time word of the last pose entry taken */

// The trail: nine positions (longs) and nine codes, entry 0 the newest.
constexpr uint32_t trail_pos[9] = {0x22, 0x26, 0x2A, 0x2E, 0x32, 0x36, 0x3A, 0x42, 0x46};
constexpr uint32_t trail_code[9] = {0x4A, 0x4C, 0x4E, 0x50, 0x52, 0x54, 0x56, 0x58, 0x5A};

constexpr uint16_t start_hp = 0x60;
constexpr uint8_t blink_colour = 0x1E;
constexpr uint16_t blink_hp = 0x3F;
constexpr uint16_t hold_random = 0xFD;  // a time word that draws a random hold
constexpr uint32_t sound_kill = 0x38000116;
constexpr uint32_t sound_volley = 0x38000118;
constexpr uint32_t effect_spray = 0x007C0000;
}  // namespace afterimage_flyer

GAME_ROUTINE(0x036A7E, m68k_036A7E) {
    TAIL(object_delete);  // jmp     object_delete
}

// The set-up both inits share: templates, work block, hit points, colours
// and the first turn countdown.
static void afterimage_flyer_setup(uint32_t ret_parts, uint32_t ret_random) {
    A[0] = rom_afterimage_flyer_parts;    // lea     rom_afterimage_flyer_parts,a0
    JSR(ret_parts, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_afterimage_flyer_work;     // lea     rom_afterimage_flyer_work,a0
    enemy_copy_work("wwbbwwwwwwww");
    tst<W>(rd<W>(ram_stage_number));                                                   // tst.w   ram_stage_number
    if (cc_eq()) wr<W>(A[6] + part::hit_points, move<W>(afterimage_flyer::start_hp));  // bne.s / move.w #$60,24(a6)
    put<W>(D[0], move<W>(rd<W>(ram_stage_id)));                                        // move.w  ram_stage_id,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                                  // add.w   d0,d0
    A[0] = rom_afterimage_flyer_colours;  // lea     rom_afterimage_flyer_colours,a0
    wr<W>(A[5] + afterimage_flyer::colour, move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w  0(a0,d0.w),44(a5)
    wr<B>(A[6] + enemy::colour, move<B>(rd<B>(A[5] + afterimage_flyer::colour)));  // move.b  44(a5),10(a6)
    JSR(ret_random, random_byte_3f_b);                                             // jsr     random_byte_3f_b
    wr<B>(A[5] + afterimage_flyer::turn_timer, move<B>(D[0]));                     // move.b  d0,32(a5)
    wr<B>(A[5] + afterimage_flyer::turn_reload, move<B>(D[0]));                    // move.b  d0,33(a5)
}

// Every trail entry := the body's position with the pan offset added to B,
// every trail code := the body's code.
static void afterimage_flyer_trail_fill() {
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));                                     // move.l  2(a6),d0
    put<W>(D[0], add<W>(rd<W>(ram_pan_offset), D[0]));                                 // add.w   ram_pan_offset,d0
    for (uint32_t at : afterimage_flyer::trail_pos) wr<L>(A[6] + at, move<L>(D[0]));   // move.l  d0,at(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + head::code)));                                   // move.w  12(a6),d0
    for (uint32_t at : afterimage_flyer::trail_code) wr<W>(A[6] + at, move<W>(D[0]));  // move.w  d0,at(a6)
}

GAME_ROUTINE(0x036A86, afterimage_flyer_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    if (cc_ne()) TAIL(m68k_036A7E);    // bne.s   m68k_036A7E
    HELPER(afterimage_flyer_setup(0x036A98, 0x036AD6));
    tst<W>(rd<W>(ram_stage_id));                                        // tst.w   ram_stage_id
    if (cc_eq()) {                                                      // bne.s   .placed
        cmp<W>(0xAC, rd<W>(ram_stage_position));                        // cmpi.w  #$ac,ram_stage_position
        if (cc_ls()) wr<B>(A[5] + afterimage_flyer::legs, move<B>(5));  // bhi.s / move.b #5,27(a5)
    }
    JSR(0x036AFA, place_from_stage_table);  // .placed: jsr place_from_stage_table
    afterimage_flyer_trail_fill();
    JSR(0x036B32, afterimage_flyer_new_leg);                    // bsr.w   afterimage_flyer_new_leg
    clr<W>(A[5] + afterimage_flyer::wait);                      // clr.w   34(a5)
    cmp<W>(3, rd<W>(ram_stage_number));                         // cmpi.w  #3,ram_stage_number
    if (cc_eq()) {                                              // bne.s   .script
        JSR(0x036B44, random_byte);                             // jsr     random_byte
        put<B>(D[0], and_<B>(1, D[0]));                         // andi.b  #1,d0
        wr<B>(A[6] + afterimage_flyer::mirror, move<B>(D[0]));  // move.b d0,31(a6)
        put<W>(D[2], move<W>(0x3200));                          // move.w  #$3200,d2
        put<W>(D[3], move<W>(0x1E00));                          // move.w  #$1e00,d3
        JSR(0x036B5C, angle256_from_object);                    // jsr     angle256_from_object
        wr<B>(A[6] + head::direction, move<B>(D[1]));           // move.b  d1,27(a6)
    } else {
        JSR(0x036B68, run_move_script);                        // .script: jsr run_move_script
        put<B>(D[0], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d0
        put<B>(D[0], add<B>(D[0], D[0]));                      // add.b   d0,d0
        put<B>(D[0], add<B>(D[0], D[0]));                      // add.b   d0,d0
        wr<B>(A[6] + head::direction, move<B>(D[0]));          // move.b  d0,27(a6)
    }
    tst<B>(rd<B>(A[6] + afterimage_flyer::mirror));         // .mirror: tst.b 31(a6)
    if (cc_ne()) rmw<B>(A[6] + head::attr_low, add<B>, 4);  // beq.s / addq.b #4,11(a6)
    JSR(0x036B92, afterimage_flyer_new_leg);                // bsr.w   afterimage_flyer_new_leg
    clr<W>(A[5] + afterimage_flyer::wait);                  // clr.w   34(a5)
    RTS();                                                  // rts
}

// The trail moves one entry older: each position takes the newer one's,
// less this frame's pan step on B; entry 0 and code 0 take the body's.
static void afterimage_flyer_trail_shift() {
    using afterimage_flyer::trail_code;
    using afterimage_flyer::trail_pos;
    put<W>(D[1], move<W>(rd<W>(ram_pan_step)));  // move.w  ram_pan_step,d1
    for (int k = 8; k >= 1; --k) {
        wr<L>(A[6] + trail_pos[k], move<L>(rd<L>(A[6] + trail_pos[k - 1])));  // move.l  E(k-1)(a6),Ek(a6)
        rmw<W>(A[6] + trail_pos[k] + 2, sub<W>, D[1]);                        // sub.w   d1,Ek+2(a6)
    }
    wr<L>(A[6] + trail_pos[0], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),34(a6)
    for (int k = 8; k >= 1; --k)
        wr<W>(A[6] + trail_code[k], move<W>(rd<W>(A[6] + trail_code[k - 1])));  // move.w  F(k-1)(a6),Fk(a6)
    wr<W>(A[6] + trail_code[0], move<W>(rd<W>(A[6] + head::code)));             // move.w  12(a6),74(a6)
}

GAME_ROUTINE(0x036BFC, afterimage_flyer_frame) {
    JSR(0x036C02, outside_view_test);          // jsr     outside_view_test
    if (enemy_left_view()) TAIL(m68k_036C0A);  // runs on into m68k_036C0A
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        // A hit flashes from the normal colour when the body shows the blink
        // colour, not to a fixed flash colour as enemy_hit_flash does.
        rmw<B>(A[6], and_<B>, enemy::hit_clear);                                     // andi.b  #$e1,(a6)
        JSR(0x036C2A, score_add_hit);                                                // jsr     score_add_hit
        put<B>(D[0], move<B>(rd<B>(A[6] + enemy::colour)));                          // move.b  10(a6),d0
        cmp<B>(afterimage_flyer::blink_colour, D[0]);                                // cmpi.b  #$1e,d0
        if (cc_eq()) put<B>(D[0], move<B>(rd<B>(A[5] + afterimage_flyer::colour)));  // bne.s / move.b 44(a5),d0
        put<B>(D[2], move<B>(rd<B>(A[5] + afterimage_flyer::flash_mask)));           // move.b  45(a5),d2
        put<B>(D[0], eor<B>(D[2], D[0]));                                            // eor.b   d2,d0
        tst<W>(rd<W>(A[6] + part::hit_points));                                      // tst.w   24(a6)
        if (cc_mi()) {                                                               // bpl.s   .colour
            put(D[0], moveq(0x30));                                                  // moveq   #$30,d0
            JSR(0x036C4C, score_add_kill_at);                                        // jsr     score_add_kill_at
            JSR(0x036C50, afterimage_flyer_death_burst);       // bsr.s   afterimage_flyer_death_burst
            put(D[0], move<L>(afterimage_flyer::sound_kill));  // move.l  #$38000116,d0
            JSR(0x036C58, sound_request);                      // jsr     sound_request
            TAIL(m68k_036C58);                                 // runs on into m68k_036C58
        }
    } else {
        put<B>(D[0], move<B>(rd<B>(A[5] + afterimage_flyer::colour)));           // .no_hit: move.b 44(a5),d0
        cmp<W>(afterimage_flyer::blink_hp, rd<W>(A[6] + part::hit_points));      // cmpi.w #$3f,24(a6)
        if (cc_ls()) {                                                           // bhi.s   .colour
            put<W>(D[2], move<W>(rd<W>(ram_frame_counter)));                     // move.w  ram_frame_counter,d2
            put<W>(D[2], and_<W>(enemy::blink_frames, D[2]));                    // andi.w  #$e,d2
            if (cc_eq()) put<B>(D[0], move<B>(afterimage_flyer::blink_colour));  // bne.s / move.b #$1e,d0
        }
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // .colour: move.b d0,10(a6)
    afterimage_flyer_trail_shift();
    tst<W>(rd<W>(ram_freeze));                             // tst.w   ram_freeze
    if (cc_ne()) TAIL(afterimage_flyer_draw);              // bne.w   afterimage_flyer_draw
    tst<W>(rd<W>(A[5] + afterimage_flyer::wait));          // tst.w   34(a5)
    if (cc_ne()) {                                         // beq.s   .move
        rmw<W>(A[5] + afterimage_flyer::wait, sub<W>, 1);  // subq.w #1,34(a5)
        if (cc_ne()) TAIL(afterimage_flyer_draw);          // bne.w   afterimage_flyer_draw
    }
    JSR(0x036D0A, move256_object);                                             // .move: jsr move256_object
    tst<B>(rd<B>(A[6] + head::speed));                                         // tst.b   26(a6)
    if (cc_eq()) TAIL(afterimage_flyer_new_leg);                               // beq.s   afterimage_flyer_new_leg
    tst<B>(rd<B>(A[5] + afterimage_flyer::legs));                              // tst.b   27(a5)
    if (cc_eq()) TAIL(afterimage_flyer_pose_step);                             // beq.w   afterimage_flyer_pose_step
    tst<B>(rd<B>(A[5] + afterimage_flyer::no_turn));                           // tst.b   41(a5)
    if (cc_eq()) {                                                             // bne.s   .edge
        put<B>(D[0], move<B>(rd<B>(A[5] + afterimage_flyer::turn_step_low)));  // move.b 43(a5),d0
        rmw<B>(A[6] + head::direction, add<B>, D[0]);                          // add.b   d0,27(a6)
        rmw<B>(A[5] + afterimage_flyer::turn_timer, sub<B>, 1);                // subq.b  #1,32(a5)
        if (cc_cs()) {                                                         // bcc.s   .edge
            wr<B>(A[5] + afterimage_flyer::turn_timer,
                  move<B>(rd<B>(A[5] + afterimage_flyer::turn_reload)));  // move.b 33(a5),32(a5)
            put<B>(D[0], move<B>(rd<B>(A[6] + head::speed)));             // move.b  26(a6),d0
            put<B>(D[0], sub<B>(1, D[0]));                                // subq.b  #1,d0
            if (cc_eq()) TAIL(afterimage_flyer_new_leg);                  // beq.s   afterimage_flyer_new_leg
            wr<B>(A[6] + head::speed, move<B>(D[0]));                     // move.b  d0,26(a6)
        }
    }
    tst<W>(rd<W>(A[5] + afterimage_flyer::edge_flag));  // .edge: tst.w 30(a5)
    if (cc_ne()) TAIL(afterimage_flyer_pose_step);      // bne.s   afterimage_flyer_pose_step
    TAIL(afterimage_flyer_edge_check);                  // runs on into afterimage_flyer_edge_check
}

GAME_ROUTINE(0x036C0A, m68k_036C0A) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x036C58, m68k_036C58) {
    TAIL(object_delete);  // jmp     object_delete
}

// A new leg's pose tables by its direction d: the 16-entry group for the
// axis-A headings, the 22-entry group (sign by the mirror flag) for the
// axis-B ones.
static void afterimage_flyer_pose_table() {
    put<B>(D[0], move<B>(rd<B>(A[6] + head::direction)));        // move.b  27(a6),d0
    put(D[1], move<L>(0x005A0001));                              // move.l  #$5a0001,d1
    cmp<B>(0x1F, D[0]);                                          // cmpi.b  #$1f,d0
    if (cc_hi()) {                                               // bls.s   .store
        cmp<B>(0xE0, D[0]);                                      // cmpi.b  #$e0,d0
        if (cc_cs()) {                                           // bcc.s   .store
            put(D[1], move<L>(0x005A00FF));                      // move.l  #$5a00ff,d1
            cmp<B>(0x60, D[0]);                                  // cmpi.b  #$60,d0
            if (cc_cs()) {                                       // bcc.s   .far
                put(D[1], move<L>(0x007E0101));                  // move.l  #$7e0101,d1
                tst<B>(rd<B>(A[6] + afterimage_flyer::mirror));  // tst.b 31(a6)
                if (cc_ne()) put(D[1], move<L>(0x007E01FF));     // beq.s / move.l #$7e01ff,d1
            } else {
                cmp<B>(0xA0, D[0]);                                  // .far: cmpi.b #$a0,d0
                if (cc_cc()) {                                       // bcs.s   .store
                    put(D[1], move<L>(0x007E01FF));                  // move.l  #$7e01ff,d1
                    tst<B>(rd<B>(A[6] + afterimage_flyer::mirror));  // tst.b 31(a6)
                    if (cc_ne()) put(D[1], move<L>(0x007E0101));     // beq.s / move.l #$7e0101,d1
                }
            }
        }
    }
    wr<L>(A[5] + afterimage_flyer::pose_index, move<L>(D[1]));  // .store: move.l d1,36(a5)
}

// The volley of every second leg: (stage number >> 1) + 2 bullets along
// the aim, each 3 speed steps faster than the one before.
static void afterimage_flyer_volley() {
    tst<W>(rd<W>(ram_no_fire_timer));                     // tst.w   ram_no_fire_timer
    if (cc_ne()) return;                                  // bne.s   .edge
    rmw<B>(A[6] + afterimage_flyer::toggle, bchg<B>, 0);  // bchg    #0,1(a6)
    if (cc_eq()) return;                                  // beq.s   .edge
    JSR(0x036E36, angle256_to_target_player);             // jsr     angle256_to_target_player
    if (cc_cs()) return;                                  // bcs.s   .edge
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));        // move.l  2(a6),d2
    put(D[3], moveq(0));                                  // moveq   #0,d3
    put(D[0], move<L>(0xFFFD0021));                       // move.l  #$fffd0021,d0
    cmp<W>(3, rd<W>(ram_stage_number));                   // cmpi.w  #3,ram_stage_number
    bool other = cc_eq();                                 // beq.s   .template
    if (!other) {
        cmp<W>(1, rd<W>(ram_stage_id));  // cmpi.w  #1,ram_stage_id
        other = cc_eq();                 // bne.s   .fire
    }
    if (other) put<B>(D[0], move<B>(0x20));          // .template: move.b #$20,d0
    JSR(0x036E62, fire_bullet);                      // .fire: jsr fire_bullet
    put<W>(D[7], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d7
    put<W>(D[7], lsr<W>(1, D[7]));                   // lsr.w   #1,d7
    do {
        put(D[0], add<L>(0x00030000, D[0]));             // .more: addi.l #$30000,d0
        JSR(0x036E74, fire_bullet);                      // jsr     fire_bullet
    } while (dbra(D[7]));                                // dbf     d7,.more
    put(D[0], move<L>(afterimage_flyer::sound_volley));  // move.l  #$38000118,d0
    JSR(0x036E80, sound_request);                        // jsr     sound_request
}

GAME_ROUTINE(0x036D3A, afterimage_flyer_new_leg) {
    tst<W>(rd<W>(A[5] + afterimage_flyer::pose_index));          // tst.w   36(a5)
    if (cc_ne()) TAIL(afterimage_flyer_pose_step);               // bne.w   afterimage_flyer_pose_step
    clr<B>(A[6] + head::speed);                                  // clr.b   26(a6)
    JSR(0x036D4C, random_byte_3f_b);                             // jsr     random_byte_3f_b
    wr<B>(A[5] + afterimage_flyer::turn_timer, move<B>(D[0]));   // move.b  d0,32(a5)
    wr<B>(A[5] + afterimage_flyer::turn_reload, move<B>(D[0]));  // move.b  d0,33(a5)
    // The quarter of the play area: base 0x40 on the near half of axis B,
    // 0xC0 on the far half; the spread step and the edge test by axis A.
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d0
    put<W>(D[0], add<W>(0x1000, D[0]));                // addi.w  #$1000,d0
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d1
    cmp<W>(0x2DFF, D[0]);                              // cmpi.w  #$2dff,d0
    if (cc_ls()) {                                     // bhi.s   .far
        cmp<W>(0x33FF, D[1]);                          // cmpi.w  #$33ff,d1
        if (cc_hi()) {                                 // bls.s   .near_low
            put(D[2], moveq(0x60));                    // moveq   #$60,d2
            put(D[3], moveq(0));                       // moveq   #0,d3
        } else {
            put(D[2], moveq(0x20));  // .near_low: moveq #$20,d2
            put(D[3], moveq(8));     // moveq   #8,d3
        }
    } else {
        cmp<W>(0x33FF, D[1]);               // .far: cmpi.w #$33ff,d1
        if (cc_hi()) {                      // bls.s   .far_low
            put<W>(D[2], move<W>(0x00A0));  // move.w  #$a0,d2
            put(D[3], moveq(4));            // moveq   #4,d3
        } else {
            put<W>(D[2], move<W>(0x00E0));  // .far_low: move.w #$e0,d2
            put(D[3], moveq(12));           // moveq   #12,d3
        }
    }
    wr<W>(A[5] + afterimage_flyer::edge_selector, move<W>(D[3]));             // move.w  d3,28(a5)
    rmw<B>(A[5] + afterimage_flyer::legs, sub<B>, 1);                         // subq.b  #1,27(a5)
    btst<B>(0, rd<B>(ram_stage_obj_flags));                                   // btst    #0,ram_stage_obj_flags
    if (cc_ne()) clr<B>(A[5] + afterimage_flyer::legs);                       // beq.s / clr.b 27(a5)
    JSR(0x036DA6, random_byte);                                               // jsr     random_byte
    wr<W>(A[5] + afterimage_flyer::turn_step, move<W>(1));                    // move.w  #1,42(a5)
    tst<B>(D[0]);                                                             // tst.b   d0
    if (cc_mi()) wr<W>(A[5] + afterimage_flyer::turn_step, move<W>(0xFFFF));  // bpl.s / move.w #-1,42(a5)
    JSR(0x036DBA, random_byte);                                               // jsr     random_byte
    put<B>(D[0], add<B>(D[0], D[0]));                                         // add.b   d0,d0
    put<B>(D[0], add<B>(D[2], D[0]));                                         // add.b   d2,d0
    wr<B>(A[6] + head::direction, move<B>(D[0]));                             // move.b  d0,27(a6)
    wr<B>(A[6] + head::speed, move<B>(10));                                   // move.b  #10,26(a6)
    JSR(0x036DCC, random_byte_3f_b);                                          // jsr     random_byte_3f_b
    put<W>(D[0], add<W>(1, D[0]));                                            // addq.w  #1,d0
    wr<W>(A[5] + afterimage_flyer::wait, move<W>(D[0]));                      // move.w  d0,34(a5)
    clr<W>(A[5] + afterimage_flyer::edge_flag);                               // clr.w   30(a5)
    afterimage_flyer_pose_table();
    clr<W>(A[6] + afterimage_flyer::pose_timer);  // clr.w   28(a6)
    HELPER(afterimage_flyer_volley());
    TAIL(afterimage_flyer_edge_check);  // .edge: runs on into afterimage_flyer_edge_check
}

GAME_ROUTINE(0x036E84, afterimage_flyer_edge_check) {
    put(D[1], move<L>(rd<L>(A[6] + head::pos_a)));                         // move.l  2(a6),d1
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));                      // move.w  4(a6),d1
    put<W>(D[1], sub<W>(rd<W>(ram_pan_offset), D[1]));                     // sub.w   ram_pan_offset,d1
    put<W>(D[1], add<W>(0x1000, D[1]));                                    // addi.w  #$1000,d1
    put<W>(D[0], move<W>(rd<W>(A[5] + afterimage_flyer::edge_selector)));  // move.w 28(a5),d0
    JSR_COMPUTED(0x036E9E,
                 rom_afterimage_flyer_edge_tests + sext<W>(D[0]));  // jsr rom_afterimage_flyer_edge_tests(pc,d0.w)
    TAIL(afterimage_flyer_pose_step);                               // runs on into afterimage_flyer_pose_step
}

GAME_ROUTINE(0x036E9E, afterimage_flyer_pose_step) {
    tst<W>(rd<W>(A[5] + afterimage_flyer::pose_index));          // tst.w   36(a5)
    if (cc_eq()) {                                               // bne.s   .legs
        rmw<B>(A[5] + afterimage_flyer::pose_once, bset<B>, 0);  // bset    #0,40(a5)
        if (cc_ne()) TAIL(afterimage_flyer_draw);                // bne.s   afterimage_flyer_draw
    }
    tst<B>(rd<B>(A[5] + afterimage_flyer::legs));                                          // .legs: tst.b 27(a5)
    if (cc_eq()) {                                                                         // bne.s   .timer
        cmp<W>(afterimage_flyer::hold_random, rd<W>(A[6] + afterimage_flyer::last_time));  // cmpi.w #$fd,94(a6)
        if (cc_eq()) TAIL(afterimage_flyer_draw);  // beq.s   afterimage_flyer_draw
    }
    rmw<W>(A[6] + afterimage_flyer::pose_timer, sub<W>, 1);  // .timer: subq.w #1,28(a6)
    if (cc_pl()) TAIL(afterimage_flyer_draw);                // bpl.s   afterimage_flyer_draw
    // Kept as the game does it: the index has no lower bound, so after the
    // entry at 0 it reads the bytes before the table.
    A[0] = rom_afterimage_flyer_poses_a;                    // lea     rom_afterimage_flyer_poses_a,a0
    tst<B>(rd<B>(A[5] + afterimage_flyer::pose_group));     // tst.b   38(a5)
    if (cc_eq()) {                                          // bne.s   .group1
        tst<B>(rd<B>(A[5] + afterimage_flyer::pose_sign));  // tst.b   39(a5)
        if (cc_mi()) A[0] = rom_afterimage_flyer_poses_b;   // bpl.s / lea rom_afterimage_flyer_poses_b,a0
    } else {
        A[0] = rom_afterimage_flyer_poses_d;                // .group1: lea rom_afterimage_flyer_poses_d,a0
        tst<B>(rd<B>(A[5] + afterimage_flyer::pose_sign));  // tst.b   39(a5)
        if (cc_mi()) A[0] = rom_afterimage_flyer_poses_c;   // bpl.s / lea rom_afterimage_flyer_poses_c,a0
    }
    adda_w(A[0], rd<W>(A[5] + afterimage_flyer::pose_index));  // .entry: adda.w 36(a5),a0
    wr<W>(A[6] + head::code, move<W>(rd<W>(A[0])));            // move.w  (a0),12(a6)
    put<W>(D[1], move<W>(rd<W>(A[0] + 2)));                    // move.w  2(a0),d1
    wr<W>(A[6] + afterimage_flyer::last_time, move<W>(D[1]));  // move.w  d1,94(a6)
    cmp<W>(afterimage_flyer::hold_random, D[1]);               // cmpi.w  #$fd,d1
    if (cc_eq()) {                                             // bne.s   .hold
        JSR(0x036EF8, random_byte_3f_b);                       // jsr     random_byte_3f_b
        put<W>(D[1], move<W>(D[0]));                           // move.w  d0,d1
        put<W>(D[1], add<W>(2, D[1]));                         // addq.w  #2,d1
    }
    wr<W>(A[6] + afterimage_flyer::pose_timer, move<W>(D[1]));                // .hold: move.w d1,28(a6)
    rmw<W>(A[5] + afterimage_flyer::pose_index, sub<W>, 6);                   // subq.w  #6,36(a5)
    wr<B>(A[5] + afterimage_flyer::no_turn, move<B>(rd<B>(A[0] + 5)));        // move.b  5(a0),41(a5)
    if (cc_ne()) {                                                            // beq.s   afterimage_flyer_draw
        JSR(0x036F18, random_byte_3f_b);                                      // jsr     random_byte_3f_b
        put<B>(D[0], add<B>(rd<B>(A[5] + afterimage_flyer::no_turn), D[0]));  // add.b 41(a5),d0
        wr<B>(A[6] + head::speed, move<B>(D[0]));                             // move.b  d0,26(a6)
    }
    TAIL(afterimage_flyer_draw);  // runs on into afterimage_flyer_draw
}

GAME_ROUTINE(0x036F26, afterimage_flyer_draw) {
    tst<W>(rd<W>(ram_frame_parity));  // tst.w   ram_frame_parity
    if (cc_eq()) TAIL(m68k_036F76);   // beq.s   m68k_036F76
    HELPER(draw_zoomed_pair());
    TAIL(m68k_036F76);  // runs on into m68k_036F76
}

GAME_ROUTINE(0x036F76, m68k_036F76) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x036F8A, m68k_036F8A) {
    TAIL(sprite_put_shadow_object);  // jmp     sprite_put_shadow_object
}

// The edge tests, reached through the branch slots: each sets the edge
// flag when the body is past the edges of its leg's quarter. D1 = axis A
// in the high word, B' (B less the pan, plus 0x1000) in the low word.
static void afterimage_flyer_edge_flag_set() {
    wr<W>(A[5] + afterimage_flyer::edge_flag, move<W>(1));  // .set: move.w #1,30(a5)
}

GAME_ROUTINE(0x036FA0, afterimage_flyer_edge_test_0) {
    cmp<W>(0x3DFF, D[1]);       // cmpi.w  #$3dff,d1
    if (cc_ls()) {              // bhi.s   .set
        put(D[1], swap(D[1]));  // swap    d1
        cmp<W>(0x33FF, D[1]);   // cmpi.w  #$33ff,d1
        if (cc_hi()) RTS();     // bhi.s   .done
    }
    afterimage_flyer_edge_flag_set();
    RTS();  // .done: rts
}

GAME_ROUTINE(0x036FB0, afterimage_flyer_edge_test_1) {
    cmp<W>(0x31FF, D[1]);       // cmpi.w  #$31ff,d1
    if (cc_hi()) {              // bls.s   .set
        put(D[1], swap(D[1]));  // swap    d1
        cmp<W>(0x33FF, D[1]);   // cmpi.w  #$33ff,d1
        if (cc_hi()) RTS();     // bhi.s   .done
    }
    afterimage_flyer_edge_flag_set();
    RTS();  // .done: rts
}

GAME_ROUTINE(0x036FBE, afterimage_flyer_edge_test_2) {
    cmp<W>(0x3DFF, D[1]);       // cmpi.w  #$3dff,d1
    if (cc_ls()) {              // bhi.s   .set
        put(D[1], swap(D[1]));  // swap    d1
        cmp<W>(0x3DFF, D[1]);   // cmpi.w  #$3dff,d1
        if (cc_ls()) RTS();     // bls.s   .done
    }
    afterimage_flyer_edge_flag_set();
    RTS();  // .done: rts
}

GAME_ROUTINE(0x036FCE, afterimage_flyer_edge_test_3) {
    cmp<W>(0x31FF, D[1]);       // cmpi.w  #$31ff,d1
    if (cc_hi()) {              // bls.s   .set
        put(D[1], swap(D[1]));  // swap    d1
        cmp<W>(0x3DFF, D[1]);   // cmpi.w  #$3dff,d1
        if (cc_ls()) RTS();     // bls.s   .done
    }
    afterimage_flyer_edge_flag_set();
    RTS();  // .done: rts
}

// |D5.b| as a signed byte (0x80 stays 0x80).
static void afterimage_flyer_spray_speed() {
    tst<B>(D[5]);                             // tst.b   d5
    if (cc_mi()) put<B>(D[5], neg<B>(D[5]));  // bpl.s / neg.b d5
}

GAME_ROUTINE(0x0371A4, afterimage_flyer_death_burst) {
    A[0] = ram_spawn_params;        // lea     ram_spawn_params,a0
    wr<W>(A[0], move<W>(0x0018));   // move.w  #$18,(a0)
    clr<L>(A[0] + 2);               // clr.l   2(a0)
    JSR(0x0371B8, random_byte_d5);  // jsr     random_byte_d5
    afterimage_flyer_spray_speed();
    put<B>(D[5], add<B>(2, D[5]));                            // addq.b  #2,d5
    wr<B>(A[0] + 6, move<B>(D[5]));                           // move.b  d5,6(a0)
    wr<B>(A[0] + 7, move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),7(a0)
    wr<W>(A[0] + 8, move<W>(0x1430));                         // move.w  #$1430,8(a0)
    wr<W>(A[0] + 10, move<W>(1));                             // move.w  #1,10(a0)
    clr<L>(A[0] + 12);                                        // clr.l   12(a0)
    clr<L>(A[0] + 16);                                        // clr.l   16(a0)
    clr<W>(A[0] + 20);                                        // clr.w   20(a0)
    wr<L>(A[0] + 22, move<L>(0x01000100));                    // move.l  #$1000100,22(a0)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));            // move.l  2(a6),d2
    put(D[3], move<L>(afterimage_flyer::effect_spray));       // move.l  #$7c0000,d3
    JSR(0x0371EE, effect_spawn);                              // jsr     effect_spawn
    A[0] = ram_spawn_params;                                  // lea     ram_spawn_params,a0
    wr<W>(A[0], move<W>(0x0018));                             // move.w  #$18,(a0)
    JSR(0x0371FC, random_byte_d5);                            // jsr     random_byte_d5
    afterimage_flyer_spray_speed();
    put<B>(D[5], add<B>(10, D[5]));                             // addi.b  #10,d5
    wr<B>(A[0] + 6, move<B>(D[5]));                             // move.b  d5,6(a0)
    JSR(0x03720E, random_byte);                                 // jsr     random_byte
    put<B>(D[0], asr<B>(1, D[0]));                              // asr.b   #1,d0
    put<B>(D[0], add<B>(rd<B>(A[6] + head::direction), D[0]));  // add.b   27(a6),d0
    wr<B>(A[0] + 7, move<B>(D[0]));                             // move.b  d0,7(a0)
    TAIL(m68k_03721E);                                          // runs on into m68k_03721E
}

GAME_ROUTINE(0x03721E, m68k_03721E) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x037226, afterimage_flyer_init_spawned) {
    HELPER(afterimage_flyer_setup(0x03722E, 0x03726C));
    tst<B>(rd<B>(A[5] + afterimage_flyer::start_mirror));    // tst.b   21(a5)
    if (cc_ne()) {                                           // beq.s   .stage
        rmw<B>(A[6] + head::attr_low, add<B>, 4);            // addq.b  #4,11(a6)
        wr<B>(A[6] + afterimage_flyer::mirror, move<B>(1));  // move.b #1,31(a6)
    }
    tst<W>(rd<W>(ram_stage_id));                                        // .stage: tst.w ram_stage_id
    if (cc_eq()) {                                                      // bne.s   .place
        cmp<W>(0x57, rd<W>(ram_stage_position));                        // cmpi.w  #$57,ram_stage_position
        if (cc_ls()) wr<B>(A[5] + afterimage_flyer::legs, move<B>(5));  // bhi.s / move.b #5,27(a5)
    }
    wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[5] + afterimage_flyer::start_pos)));  // .place: move.l 16(a5),2(a6)
    afterimage_flyer_trail_fill();
    JSR(0x0372DA, afterimage_flyer_new_leg);                           // bsr.w   afterimage_flyer_new_leg
    clr<W>(A[5] + afterimage_flyer::wait);                             // clr.w   34(a5)
    put<B>(D[0], move<B>(rd<B>(A[5] + afterimage_flyer::start_dir)));  // move.b 20(a5),d0
    put<B>(D[0], add<B>(D[0], D[0]));                                  // add.b   d0,d0
    put<B>(D[0], add<B>(D[0], D[0]));                                  // add.b   d0,d0
    wr<B>(A[6] + head::direction, move<B>(D[0]));                      // move.b  d0,27(a6)
    JSR(0x0372F0, afterimage_flyer_new_leg);                           // bsr.w   afterimage_flyer_new_leg
    clr<W>(A[5] + afterimage_flyer::wait);                             // clr.w   34(a5)
    RTS();                                                             // rts
}

GAME_ROUTINE(0x03794E, m68k_03794E) {
    TAIL(object_delete);  // jmp     object_delete
}

}  // namespace game
