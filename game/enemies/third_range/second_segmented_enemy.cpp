// The second segmented enemy (type 0x022626): a smaller head with five body
// segments that zoom in behind it along its path as it arrives; once the
// head has zoomed in it is drawn alone. It wanders like the first segmented
// enemy, charges volleys, spreads and advancing fans, shows an overlay, and
// shares its hit points with the first one through the encounter: when the
// shared long falls below zero, or its own hit points run out, it bursts
// twice and ends.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/third_range/segmented_steps.h"
#include "game/enemies/third_range/third_range_records.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_022626_task = 0x022822;    // 28 bytes to task +22..+49
constexpr uint32_t rom_enemy_022626_parts = 0x02283E;   // 25 part templates
constexpr uint32_t rom_enemy_022626_states = 0x022D34;  // 7 branch slots by state word

constexpr uint32_t start_position = 0x3C001E00;
constexpr uint16_t blink_hp = 0x1AE7;
constexpr uint16_t burst_colour = 0x1F30;

// Part fields, as offsets from the head.
constexpr uint32_t segment_delays = 0x18A; /* part 12 +10..+18 words: zoom delays of parts 22..18 */
constexpr uint32_t head_delay = 0x194;     /* part 12 +20 word */
constexpr uint32_t segment_zooms = 0x22A;  /* part 17 +10..+18 words: zooms of parts 22..18 */
constexpr uint32_t head_zoom = 0x234;      /* part 17 +20 word: 0x0100 = zoomed in */
constexpr uint32_t segments = 0x240;       /* parts 18-22 */

constexpr uint16_t zoom_full = 0x0100;

constexpr uint32_t frame_entry(int k) { return k < 15 ? 0x1E2 + 2 * k : 0x202 + 2 * (k - 15); }
constexpr uint32_t position_entry(int k) { return 0xA2 + 32 * (k / 7) + 4 * (k % 7); }
}  // namespace

GAME_ROUTINE(0x022628, enemy_022626_init) {
    A[1] = A[6];                                           // movea.l a6,a1
    A[0] = rom_enemy_022626_parts;                         // lea     rom_enemy_022626_parts,a0
    JSR(0x022634, copy_part_templates);                    // jsr     copy_part_templates
    wr<L>(A[5] + segmented::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = rom_enemy_022626_task;                          // lea     rom_enemy_022626_task,a0
    A[1] = A[5] + 22;                                      // lea     22(a5),a1
    for (int i = 0; i < 12; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));                               // move.l  (a0)+,(a1)+
    segmented_glow_levels(GlowFill::levels_and_first_words);
    wr<L>(A[6] + head::pos_a, move<L>(start_position));  // move.l  #$3c001e00,2(a6)
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));       // move.l  2(a6),d0
    put<W>(D[0], add<W>(rd<W>(ram_pan_offset), D[0]));   // add.w   ram_pan_offset,d0
    A[0] = A[6] + segmented::positions;                  // lea     $a2(a6),a0
    for (int record = 0; record < 4; ++record) {
        for (int i = 0; i < 7; ++i) wr<L>(postinc(A[0]), move<L>(D[0]));  // move.l d0,(a0)+
        A[0] += 4;                                                        // addq.l  #4,a0
    }
    A[0] = A[6] + segments + head::pos_a;  // lea     $242(a6),a0
    for (int i = 0; i < 7; ++i) {
        wr<L>(A[0], move<L>(D[0]));  // move.l  d0,(a0)
        A[0] += 32;                  // lea     32(a0),a0
    }
    put<W>(D[0], move<W>(segmented::idle_frame));                      // move.w  #$c584,d0
    A[0] = A[6] + segmented::frames;                                   // lea     $1e2(a6),a0
    for (int i = 0; i < 15; ++i) wr<W>(postinc(A[0]), move<W>(D[0]));  // move.w  d0,(a0)+
    A[0] += 2;                                                         // addq.l  #2,a0
    for (int i = 0; i < 6; ++i) wr<W>(postinc(A[0]), move<W>(D[0]));   // move.w  d0,(a0)+
    JSR(0x0226F4, random_word);                                        // jsr     random_word
    put<W>(D[0], asr<W>(1, D[0]));                                     // asr.w   #1,d0
    put<W>(D[0], add<W>(0x3C00, D[0]));                                // addi.w  #$3c00,d0
    wr<W>(A[6] + segmented::point_a, move<W>(D[0]));                   // move.w  d0,$30(a6)
    JSR(0x022706, random_word);                                        // jsr     random_word
    put<W>(D[0], add<W>(0x1E00, D[0]));                                // addi.w  #$1e00,d0
    wr<W>(A[6] + segmented::point_b, move<W>(D[0]));                   // move.w  d0,$32(a6)
    wr<W>(ram_palette_rotate_on, move<W>(1));                          // move.w  #1,ram_palette_rotate_on
    JSR(0x02271C, random_byte_b);                                      // jsr     random_byte_b
    wr<B>(A[6] + head::direction, move<B>(D[0]));                      // move.b  d0,27(a6)
    RTS();                                                             // rts
}

// Two bursts in random directions, then the end of the object.
static void second_segmented_death() {
    put<W>(D[2], move<W>(burst_colour));  // move.w  #$1f30,d2
    JSR(0x022B8E, spawn_burst_01F376);    // jsr     spawn_burst_01F376
    put<W>(D[2], move<W>(burst_colour));  // move.w  #$1f30,d2
    JSR(0x022B9A, spawn_burst_01F376);    // jsr     spawn_burst_01F376
    TAIL(m68k_022BA0);                    // runs on into m68k_022BA0
}

static void second_segmented_movement() {
    JSR(0x022C5C, move256_object);                            // jsr     move256_object
    tst<W>(rd<W>(A[6] + segmented::turn_request));            // tst.w   $3a(a6)
    if (cc_ne()) {                                            // beq.s   .motion
        put(D[0], moveq(0));                                  // moveq   #0,d0
        put<B>(D[0], move<B>(rd<B>(A[6] + head::speed)));     // move.b  26(a6),d0
        if (cc_ne()) {                                        // beq.s   .stop
            rmw<B>(A[6] + segmented::slow_count, sub<B>, 1);  // subq.b  #1,$9e(a6)
            if (cc_cc()) return;                              // bcc.s   .done
            wr<B>(A[6] + segmented::slow_count,
                  move<B>(rd<B>(A[6] + segmented::slow_reload)));  // move.b $9f(a6),$9e(a6)
            put<B>(D[0], sub<B>(2, D[0]));                         // subq.b  #2,d0
            if (cc_ne()) {                                         // beq.s   .stop
                wr<B>(A[6] + head::speed, move<B>(D[0]));          // move.b  d0,26(a6)
                return;
            }
        }
        tst<W>(rd<W>(A[6] + segmented::turn_at));  // .stop: tst.w $1a6(a6)
        if (cc_ne()) return;                       // bne.s   .done
        HELPER(segmented_new_course(0x022CC2, 0x022CE4));
    }
    segmented_motion_call(0x022D08);  // .motion
}

static void second_segmented_attack_choice() {
    rmw<W>(A[6] + segmented::attack_in, sub<W>, 1);  // subq.w  #1,$9a(a6)
    if (cc_cc()) return;                             // bcc.s   .done
    tst<W>(rd<W>(ram_freeze));                       // tst.w   ram_freeze
    bool held = cc_ne();
    if (!held) {                           // bne.s   .hold
        tst<W>(rd<W>(ram_no_fire_timer));  // tst.w   ram_no_fire_timer
        held = cc_ne();                    // bne.s   .hold
    }
    if (held) {
        wr<W>(A[6] + segmented::attack_in, move<W>(0x3C));  // .hold: move.w #$3c,$9a(a6)
        return;
    }
    cmp<W>(segmented::idle_frame, rd<W>(A[6] + head::code));  // cmpi.w  #$c584,12(a6)
    if (cc_ne()) {                                            // beq.s   .start
        clr<W>(A[6] + segmented::attack_in);                  // clr.w   $9a(a6)
        return;
    }
    JSR(0x022D1A, random_byte);                         // .start: jsr random_byte
    put<W>(D[0], ext<W>(D[0]));                         // ext.w   d0
    put<W>(D[0], add<W>(D[0], D[0]));                   // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                   // add.w   d0,d0
    put<W>(D[0], add<W>(0x30, D[0]));                   // addi.w  #$30,d0
    wr<W>(A[6] + segmented::attack_in, move<W>(D[0]));  // move.w  d0,$9a(a6)
    clr<W>(A[6] + segmented::turn_at);                  // clr.w   $1a6(a6)
    HELPER(segmented_pick_state(0x022D2C));
}

GAME_ROUTINE(0x022B06, enemy_022626_update) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));      // move.b  1(a6),d4
    if (cc_mi()) TAIL(m68k_022B0C);                        // bmi.s   m68k_022B0C
    tst<W>(rd<W>(A[5] + segmented::hittable_in));          // tst.w   36(a5)
    if (cc_ne()) {                                         // beq.s   .shared
        rmw<W>(A[5] + segmented::hittable_in, sub<W>, 1);  // subq.w  #1,36(a5)
        if (cc_eq()) wr<B>(A[6], move<B>(0xE0));           // bne.s / move.b #$e0,(a6)
    }
    tst<L>(rd<L>(ram_shared_hit_points));          // .shared: tst.l ram_shared_hit_points
    if (cc_mi()) return second_segmented_death();  // bmi.w   .death
    bool hit_colour = false;
    enemy_hit_flags();
    if (cc_ne()) {                                // beq.s   .colour
        rmw<B>(A[6], and_<B>, enemy::hit_clear);  // andi.b  #$e1,(a6)
        JSR(0x022B3A, score_add_hit);             // jsr     score_add_hit
        enemy_flash_colour(0x22);
        put(D[5], moveq(0));                                          // moveq   #0,d5
        put<W>(D[5], move<W>(enemy::damage_full));                    // move.w  #$7fff,d5
        put<W>(D[5], sub<W>(rd<W>(A[6] + part::hit_points), D[5]));   // sub.w   24(a6),d5
        wr<W>(A[6] + part::hit_points, move<W>(enemy::damage_full));  // move.w  #$7fff,24(a6)
        rmw<L>(A[5] + segmented::hit_points, sub<L>, D[5]);           // sub.l   d5,46(a5)
        hit_colour = cc_pl();                                         // bpl.s   .store
        if (!hit_colour) {
            JSR(0x022B66, live_player_bits);             // jsr     live_player_bits
            tst<W>(D[0]);                                // tst.w d0  (the call leaves the flags of its own last test)
            if (cc_ne()) {                               // beq.s   .nobody
                put(D[0], move<L>(0x00001000));          // move.l  #$1000,d0
                JSR(0x022B74, score_add_kill_at);        // jsr     score_add_kill_at
                put(D[0], moveq(0));                     // moveq   #0,d0
                put(D[2], moveq(7));                     // moveq   #7,d2
                JSR(0x022B7E, spawn_pool_b95c_objects);  // jsr     spawn_pool_b95c_objects
                return second_segmented_death();
            }
            wr<L>(A[5] + segmented::hit_points, move<L>(200));  // .nobody: move.l #200,46(a5)
        }
    }
    if (!hit_colour) {
        put(D[0], moveq(0x1F));                                     // .colour: moveq #$1f,d0
        cmp<L>(blink_hp, rd<L>(A[5] + segmented::hit_points));      // cmpi.l  #$1ae7,46(a5)
        if (cc_ls()) {                                              // bhi.s   .store
            put(D[2], moveq(enemy::blink_frames));                  // moveq   #$0e,d2
            put<W>(D[2], and_<W>(rd<W>(ram_frame_counter), D[2]));  // and.w   ram_frame_counter,d2
            if (cc_eq()) put(D[0], moveq(enemy::colour_low));       // bne.s / moveq #$1e,d0
        }
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));               // .store: move.b d0,10(a6)
    put(D[0], move<L>(rd<L>(A[5] + segmented::hit_points)));  // move.l  46(a5),d0
    cmp<L>(D[0], rd<L>(ram_shared_hit_points));               // cmp.l   ram_shared_hit_points,d0
    if (cc_hi()) {                                            // bls.s   .take
        wr<L>(ram_shared_hit_points, move<L>(D[0]));          // move.l  d0,ram_shared_hit_points
    } else {
        wr<L>(A[5] + segmented::hit_points,
              move<L>(rd<L>(ram_shared_hit_points)));  // .take: move.l ram_shared_hit_points,46(a5)
    }
    tst<W>(rd<W>(ram_freeze));  // tst.w   ram_freeze
    if (cc_eq()) {              // bne.s   .attack
        bool moves = true;
        tst<W>(rd<W>(A[5] + segmented::hold));          // tst.w   24(a5)
        if (cc_ne()) {                                  // beq.s   .moving
            rmw<W>(A[5] + segmented::hold, sub<W>, 1);  // subq.w  #1,24(a5)
            moves = cc_eq();                            // bne.s   .attack
        }
        if (moves) HELPER(second_segmented_movement());
    }
    tst<W>(rd<W>(A[5] + segmented::state));                 // .attack: tst.w 26(a5)
    if (cc_eq()) HELPER(second_segmented_attack_choice());  // bne.s   .dispatch
    put<W>(D[0], move<W>(rd<W>(A[5] + segmented::state)));  // .dispatch: move.w 26(a5),d0
    A[0] = rom_enemy_022626_states;                         // lea     rom_enemy_022626_states,a0
    JMP_COMPUTED(A[0] + sext<W>(D[0]));                     // jmp     0(a0,d0.w)
}

GAME_ROUTINE(0x022B0C, m68k_022B0C) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x022BA0, m68k_022BA0) {
    TAIL(object_delete);  // jmp     object_delete
}

// ---- States -------------------------------------------------------------------

GAME_ROUTINE(0x022D50, enemy_022626_state_turn) {
    tst<W>(rd<W>(ram_freeze));                                 // tst.w   ram_freeze
    if (cc_ne()) TAIL(enemy_022626_trail);                     // bne.w   enemy_022626_trail
    tst<W>(rd<W>(A[6] + segmented::turn_at));                  // tst.w   $1a6(a6)
    if (cc_eq()) {                                             // bne.s   .timer
        tst<W>(rd<W>(A[6] + segmented::turn_request));         // tst.w   $3a(a6)
        if (cc_ne()) TAIL(enemy_022626_trail);                 // bne.w   enemy_022626_trail
        put<B>(D[0], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d0
        cmp<B>(0x0F, D[0]);                                    // cmpi.b  #$0f,d0
        if (cc_ls()) TAIL(enemy_022626_trail);                 // bls.w   enemy_022626_trail
        cmp<B>(0xF0, D[0]);                                    // cmpi.b  #$f0,d0
        if (cc_hi()) TAIL(enemy_022626_trail);                 // bhi.w   enemy_022626_trail
        put(D[1], moveq(1));                                   // moveq   #1,d1
        cmp<B>(0x70, D[0]);                                    // cmpi.b  #$70,d0
        if (cc_hi()) {                                         // bls.s   .sign
            cmp<B>(0x8F, D[0]);                                // cmpi.b  #$8f,d0
            if (cc_ls()) TAIL(enemy_022626_trail);             // bls.w   enemy_022626_trail
            put(D[1], moveq(-1));                              // moveq   #-1,d1
        }
        wr<W>(A[6] + segmented::turn_sign, move<W>(D[1]));      // .sign: move.w d1,$38(a6)
        wr<L>(A[6] + segmented::turn_at, move<L>(0x00640000));  // move.l  #$640000,$1a6(a6)
        clr<W>(A[6] + segmented::turn_timer);                   // clr.w   28(a6)
    }
    rmw<W>(A[6] + segmented::turn_timer, sub<W>, 1);                // .timer: subq.w #1,28(a6)
    if (cc_cc()) TAIL(enemy_022626_trail);                          // bcc.w   enemy_022626_trail
    A[0] = rom_enemy_01BF38_turn_plus;                              // lea     rom_enemy_01BF38_turn_plus,a0
    tst<W>(rd<W>(A[6] + segmented::turn_sign));                     // tst.w   $38(a6)
    if (cc_mi()) A[0] = rom_enemy_01BF38_turn_minus;                // bpl.s / lea rom_enemy_01BF38_turn_minus,a0
    adda_w(A[0], rd<W>(A[6] + segmented::turn_at));                 // adda.w  $1a6(a6),a0
    wr<W>(A[6] + head::code, move<W>(rd<W>(A[0])));                 // move.w  (a0),12(a6)
    wr<W>(A[6] + segmented::turn_timer, move<W>(rd<W>(A[0] + 2)));  // move.w  2(a0),28(a6)
    rmw<W>(A[6] + segmented::turn_at, sub<W>, 4);                   // subq.w  #4,$1a6(a6)
    TAIL(enemy_022626_trail);                                       // bra.w   enemy_022626_trail
}

// Ten salvos of three toward the target player, one speed step faster
// each; then the other player is the target.
static void second_segmented_volley() {
    JSR(0x022E1A, angle256_to_target_player);       // jsr     angle256_to_target_player
    if (cc_cs()) return;                            // bcs.s   .done
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[2], sub<L>(0x03400100, D[2]));            // subi.l  #$3400100,d2
    put(D[3], moveq(0));                            // moveq   #0,d3
    put(D[0], move<L>(0xFFF6000D));                 // move.l  #$fff6000d,d0
    put<W>(D[6], move<W>(D[1]));                    // move.w  d1,d6
    put(D[7], moveq(9));                            // moveq   #9,d7
    do {
        JSR(0x022E34, random_byte_d5);              // .salvo: jsr random_byte_d5
        put<W>(D[0], move<W>(0x0E));                // move.w  #$e,d0
        put<W>(D[1], add<W>(D[5], D[1]));           // add.w   d5,d1
        JSR(0x022E40, fire_bullet);                 // jsr     fire_bullet
        put<W>(D[0], move<W>(0x0D));                // move.w  #$d,d0
        put<B>(D[5], add<B>(D[5], D[5]));           // add.b   d5,d5
        put<W>(D[1], add<W>(D[5], D[1]));           // add.w   d5,d1
        JSR(0x022E4E, fire_bullet);                 // jsr     fire_bullet
        put<W>(D[0], move<W>(0x0E));                // move.w  #$e,d0
        put<W>(D[1], add<W>(D[5], D[1]));           // add.w   d5,d1
        JSR(0x022E5A, fire_bullet);                 // jsr     fire_bullet
        put(D[0], add<L>(0x10000, D[0]));           // addi.l  #$10000,d0
        put<W>(D[1], move<W>(D[6]));                // move.w  d6,d1
    } while (dbra(D[7]));                           // dbra    d7,.salvo
    rmw<B>(A[5] + task::target_player, eor<B>, 1);  // eori.b  #1,3(a5)
    put(D[0], move<L>(0x1000064F));                 // move.l  #$1000064f,d0
    JSR(0x022E78, sound_request);                   // jsr     sound_request
}

GAME_ROUTINE(0x022DD0, enemy_022626_state_volley) {
    rmw<B>(A[5] + segmented::entered, bset<B>, 0);           // bset    #0,32(a5)
    if (cc_eq()) {                                           // bne.s   .timer
        wr<W>(A[6] + head::code, move<W>(0xC6B4));           // move.w  #$c6b4,12(a6)
        wr<W>(A[5] + segmented::step_timer, move<W>(0x20));  // move.w  #$20,40(a5)
    }
    rmw<W>(A[5] + segmented::step_timer, sub<W>, 1);              // .timer: subq.w #1,40(a5)
    if (cc_cc()) TAIL(enemy_022626_trail);                        // bcc.w   enemy_022626_trail
    put<W>(D[0], move<W>(rd<W>(A[5] + segmented::volley_step)));  // move.w  28(a5),d0
    wr<W>(A[5] + segmented::step_timer,
          move<W>(rd<W>(rom_enemy_01BF38_volley_steps + sext<W>(D[0]))));  // move.w steps(pc,d0.w),40(a5)
    rmw<W>(A[6] + head::code, add<W>, 0x10);                               // addi.w  #$10,12(a6)
    cmp<W>(0xC784, rd<W>(A[6] + head::code));                              // cmpi.w  #$c784,12(a6)
    if (cc_eq()) HELPER(second_segmented_volley());                        // bne.s   .count
    rmw<W>(A[5] + segmented::volley_step, sub<W>, 2);                      // .count: subq.w #2,28(a5)
    if (cc_cc()) TAIL(enemy_022626_trail);                                 // bcc.w   enemy_022626_trail
    wr<W>(A[5] + segmented::volley_step, move<W>(0x22));                   // move.w  #$22,28(a5)
    wr<W>(A[6] + head::code, move<W>(0xC6B4));                             // move.w  #$c6b4,12(a6)
    wr<W>(A[5] + segmented::step_timer, move<W>(0x34));                    // move.w  #$34,40(a5)
    rmw<B>(A[6] + segmented::volley_repeats, sub<B>, 1);                   // subq.b  #1,$196(a6)
    if (cc_cc()) TAIL(enemy_022626_trail);                                 // bcc.w   enemy_022626_trail
    clr<B>(A[6] + segmented::volley_repeats);                              // clr.b   $196(a6)
    put(D[0], moveq(0));                                                   // moveq   #0,d0
    TAIL(enemy_022626_state_end);                                          // bra.w   enemy_022626_state_end
}

// Four bullets from the next spread origin, then the next origin.
static void second_segmented_spread_shot() {
    A[0] = rom_enemy_01BF38_spread_origins;            // lea     rom_enemy_01BF38_spread_origins,a0
    adda_w(A[0], rd<W>(A[6] + segmented::spread_at));  // adda.w  $96(a6),a0
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));     // move.l  2(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[0]), D[2]));           // add.w   (a0),d2
    put(D[2], swap(D[2]));                             // swap    d2
    put<W>(D[2], add<W>(rd<W>(A[0] + 2), D[2]));       // add.w   2(a0),d2
    put(D[2], swap(D[2]));                             // swap    d2
    put<W>(D[1], move<W>(rd<W>(A[0] + 4)));            // move.w  4(a0),d1
    put<W>(D[6], move<W>(D[1]));                       // move.w  d1,d6
    put(D[3], moveq(0));                               // moveq   #0,d3
    put(D[0], move<L>(0xFFF6000D));                    // move.l  #$fff6000d,d0
    JSR(0x022EE6, fire_bullet);                        // jsr     fire_bullet
    put(D[0], move<L>(0xFFF8000D));                    // move.l  #$fff8000d,d0
    put<W>(D[1], move<W>(D[6]));                       // move.w  d6,d1
    put<W>(D[1], add<W>(12, D[1]));                    // addi.w  #12,d1
    JSR(0x022EF6, fire_bullet);                        // jsr     fire_bullet
    put(D[0], move<L>(0xFFFA000E));                    // move.l  #$fffa000e,d0
    put<W>(D[1], move<W>(D[6]));                       // move.w  d6,d1
    put<W>(D[1], sub<W>(10, D[1]));                    // subi.w  #10,d1
    JSR(0x022F06, fire_bullet);                        // jsr     fire_bullet
    put(D[0], move<L>(0xFFFC000E));                    // move.l  #$fffc000e,d0
    put<W>(D[1], move<W>(D[6]));                       // move.w  d6,d1
    put<W>(D[1], sub<W>(20, D[1]));                    // subi.w  #20,d1
    JSR(0x022F16, fire_bullet);                        // jsr     fire_bullet
    rmw<W>(A[6] + segmented::spread_at, sub<W>, 6);    // subq.w  #6,$96(a6)
    put(D[0], move<L>(0x38000118));                    // move.l  #$38000118,d0
    JSR(0x022F26, sound_request);                      // jsr     sound_request
}

GAME_ROUTINE(0x022EA6, enemy_022626_state_spread) {
    tst<B>(rd<B>(A[6] + segmented::glow_flag));               // tst.b   $26(a6)
    if (cc_ne()) {                                            // beq.s   .shots
        BSR(0x022EAE, enemy_022626_trail);                    // bsr.w   enemy_022626_trail
        JSR(0x022EB4, enemy_01BF38_glow_draw);                // jsr     enemy_01BF38_glow_draw
        rmw<B>(A[6] + segmented::glow_count, sub<B>, 1);      // subq.b  #1,$27(a6)
        if (cc_cc()) RTS();                                   // bcc.s   .done
        wr<W>(A[6] + segmented::glow_flag, move<W>(0x0040));  // move.w  #$40,$26(a6)
        put(D[0], move<L>(0x1000064F));                       // move.l  #$1000064f,d0
        JSR(0x022ECC, sound_request);                         // jsr     sound_request
    } else {
        tst<W>(rd<W>(A[6] + segmented::spread_at));              // .shots: tst.w $96(a6)
        if (cc_pl()) HELPER(second_segmented_spread_shot());     // bmi.s   .entered
        rmw<B>(A[5] + segmented::entered, bset<B>, 1);           // .entered: bset #1,32(a5)
        if (cc_eq()) wr<W>(A[6] + head::code, move<W>(0xC7E4));  // bne.s / move.w #$c7e4,12(a6)
        rmw<W>(A[5] + segmented::step_timer, sub<W>, 1);         // subq.w  #1,40(a5)
        if (cc_cc()) TAIL(enemy_022626_trail);                   // bcc.w   enemy_022626_trail
    }
    put<W>(D[0], move<W>(rd<W>(A[5] + segmented::spread_step)));  // .step: move.w 30(a5),d0
    wr<W>(A[5] + segmented::step_timer,
          move<W>(rd<W>(rom_enemy_01BF38_spread_steps + sext<W>(D[0]))));  // move.w steps(pc,d0.w),40(a5)
    rmw<W>(A[6] + head::code, add<W>, 0x10);                               // addi.w  #$10,12(a6)
    cmp<W>(0xC894, rd<W>(A[6] + head::code));                              // cmpi.w  #$c894,12(a6)
    if (cc_eq()) wr<B>(A[6] + segmented::glow_flag, move<B>(1));           // bne.s / move.b #1,$26(a6)
    cmp<W>(0xC8C4, rd<W>(A[6] + head::code));                              // cmpi.w  #$c8c4,12(a6)
    if (cc_eq()) wr<W>(A[6] + segmented::spread_at, move<W>(0x90));        // bne.s / move.w #$90,$96(a6)
    rmw<W>(A[5] + segmented::spread_step, sub<W>, 2);                      // subq.w  #2,30(a5)
    if (cc_cc()) TAIL(enemy_022626_trail);                                 // bcc.w   enemy_022626_trail
    wr<W>(A[5] + segmented::spread_step, move<W>(0x50));                   // move.w  #$50,30(a5)
    put(D[0], moveq(1));                                                   // moveq   #1,d0
    TAIL(enemy_022626_state_end);                                          // bra.w   enemy_022626_state_end
}

// A fan of 15: one bullet from the table's direction, seven mirrored pairs.
static void second_segmented_fan() {
    A[0] = rom_enemy_01BF38_fan_dirs;               // lea     rom_enemy_01BF38_fan_dirs,a0
    adda_w(A[0], rd<W>(A[6] + segmented::fan_at));  // adda.w  $98(a6),a0
    put<W>(D[1], move<W>(rd<W>(A[0])));             // move.w  (a0),d1
    put(D[0], move<L>(0xFFF80010));                 // move.l  #$fff80010,d0
    put(D[3], moveq(0));                            // moveq   #0,d3
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[2], sub<L>(0x04C00000, D[2]));            // subi.l  #$4c00000,d2
    JSR(0x023032, fire_bullet);                     // jsr     fire_bullet
    put(D[7], moveq(6));                            // moveq   #6,d7
    do {
        put(D[0], eor<L>(0x0002001F, D[0]));  // .pair: eori.l #$2001f,d0
        put<W>(D[1], add<W>(9, D[1]));        // addi.w  #9,d1
        JSR(0x023044, random_byte_d5);        // jsr     random_byte_d5
        put<B>(D[5], add<B>(D[5], D[5]));     // add.b   d5,d5
        put<B>(D[5], add<B>(D[5], D[5]));     // add.b   d5,d5
        put<B>(D[1], add<B>(D[5], D[1]));     // add.b   d5,d1
        JSR(0x023050, fire_bullet);           // jsr     fire_bullet
        put<W>(D[1], neg<W>(D[1]));           // neg.w   d1
        JSR(0x023058, fire_bullet);           // jsr     fire_bullet
        put<W>(D[1], neg<W>(D[1]));           // neg.w   d1
    } while (dbra(D[7]));                     // dbra    d7,.pair
    put(D[0], move<L>(0x38000119));           // move.l  #$38000119,d0
    JSR(0x023068, sound_request);             // jsr     sound_request
}

GAME_ROUTINE(0x022FA6, enemy_022626_state_advance) {
    rmw<B>(A[5] + segmented::entered, bset<B>, 2);  // bset    #2,32(a5)
    if (cc_eq()) {                                  // bne.s   .advancing
        wr<W>(A[6] + head::code, move<W>(0xCA64));  // move.w  #$ca64,12(a6)
        put(D[0], move<L>(0x10000650));             // move.l  #$10000650,d0
        JSR(0x022FBA, sound_request);               // jsr     sound_request
    }
    tst<B>(rd<B>(A[6] + segmented::advance_flag));                // .advancing: tst.b $2c(a6)
    if (cc_ne()) {                                                // beq.s   .timer
        rmw<W>(A[6] + head::pos_a, add<W>, 8);                    // addq.w  #8,2(a6)
        cmp<W>(0x47FF, rd<W>(A[6] + head::pos_a));                // cmpi.w  #$47ff,2(a6)
        if (cc_hi()) wr<W>(A[6] + head::pos_a, move<W>(0x4800));  // bls.s / move.w #$4800,2(a6)
        wr<W>(A[5] + segmented::hold, move<W>(0x10));             // move.w  #$10,24(a5)
        wr<W>(A[5] + segmented::step_timer, move<W>(1));          // move.w  #1,40(a5)
        rmw<B>(A[6] + segmented::fire_countdown, sub<B>, 1);      // subq.b  #1,$8a(a6)
        if (cc_cs()) {                                            // bcc.s   .countdown
            wr<B>(A[6] + segmented::fire_countdown,
                  move<B>(rd<B>(A[6] + segmented::fire_reload)));         // move.b $8b(a6),$8a(a6)
            tst<W>(rd<W>(ram_no_fire_timer));                             // tst.w   ram_no_fire_timer
            if (cc_eq()) HELPER(second_segmented_fan());                  // bne.s   .fan_step
            rmw<W>(A[6] + segmented::fan_at, sub<W>, 2);                  // .fan_step: subq.w #2,$98(a6)
            if (cc_cs()) wr<W>(A[6] + segmented::fan_at, move<W>(0x2E));  // bcc.s / move.w #$2e,$98(a6)
        }
        rmw<B>(A[6] + segmented::advance_count, sub<B>, 1);      // .countdown: subq.b #1,$2d(a6)
        if (cc_cc()) TAIL(enemy_022626_trail);                   // bcc.w   enemy_022626_trail
        wr<W>(A[6] + segmented::advance_flag, move<W>(0x0070));  // move.w  #$70,$2c(a6)
        wr<B>(A[6] + segmented::fire_countdown,
              move<B>(rd<B>(A[6] + segmented::fire_reload)));  // move.b $8b(a6),$8a(a6)
    }
    rmw<W>(A[5] + segmented::step_timer, sub<W>, 1);               // .timer: subq.w #1,40(a5)
    if (cc_cc()) TAIL(enemy_022626_trail);                         // bcc.w   enemy_022626_trail
    put<W>(D[0], move<W>(rd<W>(A[5] + segmented::advance_step)));  // move.w  34(a5),d0
    wr<W>(A[5] + segmented::step_timer,
          move<W>(rd<W>(rom_enemy_01BF38_advance_steps + sext<W>(D[0]))));  // move.w steps(pc,d0.w),40(a5)
    rmw<W>(A[6] + head::code, add<W>, 0x10);                                // addi.w  #$10,12(a6)
    cmp<W>(0xCBB4, rd<W>(A[6] + head::code));                               // cmpi.w  #$cbb4,12(a6)
    if (cc_eq()) wr<B>(A[6] + segmented::advance_flag, move<B>(1));         // bne.s / move.b #1,$2c(a6)
    rmw<W>(A[5] + segmented::advance_step, sub<W>, 2);                      // subq.w  #2,34(a5)
    if (cc_cc()) TAIL(enemy_022626_trail);                                  // bcc.w   enemy_022626_trail
    wr<W>(A[5] + segmented::advance_step, move<W>(0x3C));                   // move.w  #$3c,34(a5)
    put(D[0], moveq(2));                                                    // moveq   #2,d0
    TAIL(enemy_022626_state_end);                                           // bra.w   enemy_022626_state_end
}

GAME_ROUTINE(0x0230BC, enemy_022626_state_overlay) {
    rmw<B>(A[5] + segmented::entered, bset<B>, 3);                   // bset    #3,32(a5)
    if (cc_eq()) wr<W>(A[6] + head::code, move<W>(0xCC44));          // bne.s / move.w #$cc44,12(a6)
    rmw<W>(A[5] + segmented::step_timer, sub<W>, 1);                 // subq.w  #1,40(a5)
    if (cc_cs()) {                                                   // bcc.s   .overlay
        put<W>(D[0], move<W>(rd<W>(A[5] + segmented::phase_step)));  // move.w  38(a5),d0
        wr<W>(A[5] + segmented::step_timer,
              move<W>(rd<W>(rom_enemy_01BF38_phase_steps + sext<W>(D[0]))));  // move.w steps(pc,d0.w),40(a5)
        rmw<W>(A[6] + head::code, add<W>, 0x10);                              // addi.w  #$10,12(a6)
        rmw<W>(A[5] + segmented::phase_step, sub<W>, 2);                      // subq.w  #2,38(a5)
        if (cc_cs()) {                                                        // bcc.s   .overlay
            wr<W>(A[5] + segmented::phase_step, move<W>(0x3A));               // move.w  #$3a,38(a5)
            wr<L>(A[6] + segmented::overlay_timer, move<L>(0x000199E9));      // move.l  #$199e9,$8c(a6)
            clr<W>(A[5] + segmented::hold);                                   // clr.w   24(a5)
            JSR(0x02310A, random_byte);                                       // jsr     random_byte
            put<W>(D[0], ext<W>(D[0]));                                       // ext.w   d0
            put<W>(D[0], add<W>(D[0], D[0]));                                 // add.w   d0,d0
            put<W>(D[0], add<W>(D[0], D[0]));                                 // add.w   d0,d0
            put<W>(D[0], add<W>(0x30, D[0]));                                 // addi.w  #$30,d0
            wr<W>(A[6] + segmented::attack_in, move<W>(D[0]));                // move.w  d0,$9a(a6)
            put(D[0], moveq(3));                                              // moveq   #3,d0
            TAIL(enemy_022626_state_end);                                     // bra.s   enemy_022626_state_end
        }
    }
    cmp<W>(0x9A19, rd<W>(A[6] + segmented::overlay_code));  // .overlay: cmpi.w #$9a19,$8e(a6)
    if (cc_eq()) TAIL(enemy_022626_trail);                  // beq.w   enemy_022626_trail
    cmp<W>(0xCC93, rd<W>(A[6] + head::code));               // cmpi.w  #$cc93,12(a6)
    if (cc_ls()) TAIL(enemy_022626_trail);                  // bls.w   enemy_022626_trail
    cmp<W>(0xCC94, rd<W>(A[6] + head::code));               // cmpi.w  #$cc94,12(a6)
    if (cc_eq()) {                                          // bne.s   .count
        put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));   // move.w  2(a6),d0
        put<W>(D[0], add<W>(0x200, D[0]));                  // addi.w  #$200,d0
        wr<W>(A[6] + segmented::overlay_a, move<W>(D[0]));  // move.w  d0,$90(a6)
        put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_b)));   // move.w  4(a6),d0
        put<W>(D[0], sub<W>(0x700, D[0]));                  // subi.w  #$700,d0
        wr<W>(A[6] + segmented::overlay_b, move<W>(D[0]));  // move.w  d0,$92(a6)
    }
    rmw<W>(A[6] + segmented::overlay_timer, sub<W>, 1);         // .count: subq.w #1,$8c(a6)
    if (cc_cs()) {                                              // bcc.s   .draw
        wr<W>(A[6] + segmented::overlay_timer, move<W>(1));     // move.w  #1,$8c(a6)
        rmw<W>(A[6] + segmented::overlay_code, add<W>, 4);      // addq.w  #4,$8e(a6)
        cmp<W>(0x9A19, rd<W>(A[6] + segmented::overlay_code));  // cmpi.w  #$9a19,$8e(a6)
        if (cc_eq()) TAIL(enemy_022626_trail);                  // beq.w   enemy_022626_trail
    }
    BSR(0x023146, enemy_022626_trail);                             // .draw: bsr.w enemy_022626_trail
    put<W>(D[1], move<W>(rd<W>(A[6] + segmented::overlay_a)));     // move.w  $90(a6),d1
    put<L>(D[1], ext<L>(D[1]));                                    // ext.l   d1
    put<W>(D[2], move<W>(rd<W>(A[6] + segmented::overlay_b)));     // move.w  $92(a6),d2
    put<L>(D[2], ext<L>(D[2]));                                    // ext.l   d2
    put<W>(D[3], move<W>(0x1E30));                                 // move.w  #$1e30,d3
    put<W>(D[4], move<W>(rd<W>(A[6] + segmented::overlay_code)));  // move.w  $8e(a6),d4
    put<W>(D[5], move<W>(0x0202));                                 // move.w  #$202,d5
    TAIL(m68k_023166);                                             // runs on into m68k_023166
}

GAME_ROUTINE(0x023166, m68k_023166) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x023170, enemy_022626_state_end) {
    rmw<B>(A[5] + segmented::entered, bclr<B>, D[0]);                                  // bclr    d0,32(a5)
    wr<W>(A[6] + segmented::previous_state, move<W>(rd<W>(A[5] + segmented::state)));  // move.w 26(a5),$fe(a6)
    clr<W>(A[5] + segmented::state);                                                   // clr.w   26(a5)
    clr<W>(A[5] + segmented::step_timer);                                              // clr.w   40(a5)
    clr<W>(A[6] + segmented::turn_sign);                                               // clr.w   $38(a6)
    wr<W>(A[6] + head::code, move<W>(segmented::idle_frame));                          // move.w  #$c584,12(a6)
    clr<W>(A[6] + segmented::turn_timer);                                              // clr.w   28(a6)
    clr<W>(A[6] + segmented::turn_at);                                                 // clr.w   $1a6(a6)
    TAIL(enemy_022626_trail);  // runs on into enemy_022626_trail
}

// ---- Trail ----------------------------------------------------------------------

// D6 := the zoom word at A6 + zoom in both halves.
static void second_segmented_zoom(uint32_t zoom) {
    put<W>(D[6], move<W>(rd<W>(A[6] + zoom)));  // move.w  zoom(a6),d6
    put(D[6], swap(D[6]));                      // swap    d6
    put<W>(D[6], move<W>(rd<W>(A[6] + zoom)));  // move.w  zoom(a6),d6
}

GAME_ROUTINE(0x02319A, enemy_022626_trail) {
    cmp<W>(zoom_full, rd<W>(A[6] + head_zoom));  // cmpi.w  #$100,$234(a6)
    if (cc_eq()) TAIL(m68k_0231A4);              // beq.s   m68k_0231A4
    for (int k = 20; k >= 0; --k)
        wr<W>(A[6] + frame_entry(k + 1), move<W>(rd<W>(A[6] + frame_entry(k))));  // move.w k(a6),k+1(a6)
    wr<W>(A[6] + frame_entry(0), move<W>(rd<W>(A[6] + head::code)));              // move.w  12(a6),$1e2(a6)
    put<W>(D[1], move<W>(rd<W>(ram_pan_step)));                                   // move.w  ram_pan_step,d1
    for (int k = 24; k >= 0; --k) {
        put(D[0], move<L>(rd<L>(A[6] + position_entry(k))));  // move.l  k(a6),d0
        put<W>(D[0], sub<W>(D[1], D[0]));                     // sub.w   d1,d0
        wr<L>(A[6] + position_entry(k + 1), move<L>(D[0]));   // move.l  d0,k+1(a6)
    }
    wr<L>(A[6] + position_entry(0), move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),$a2(a6)
    for (int k = 5; k >= 1; --k) {
        uint32_t seg = segments + 32 * static_cast<uint32_t>(k - 1);
        wr<L>(A[6] + seg + head::pos_a, move<L>(rd<L>(A[6] + position_entry(5 * k))));  // move.l  entry(a6),seg+2(a6)
        wr<W>(A[6] + seg + head::code, move<W>(rd<W>(A[6] + frame_entry(4 * k))));      // move.w  entry(a6),seg+12(a6)
    }
    for (int k = 5; k >= 1; --k) {
        uint32_t channel = 2 * static_cast<uint32_t>(5 - k);
        uint32_t delay = segment_delays + channel, zoom = segment_zooms + channel;
        bool draw;
        tst<W>(rd<W>(A[6] + delay));          // tst.w   delay(a6)
        if (cc_ne()) {                        // beq.s   .zoom
            rmw<W>(A[6] + delay, sub<W>, 1);  // subq.w  #1,delay(a6)
            tst<W>(rd<W>(ram_frame_parity));  // tst.w   ram_frame_parity
            draw = cc_ne();                   // beq.s   .next
        } else {
            cmp<W>(zoom_full, rd<W>(A[6] + zoom));  // .zoom: cmpi.w #$100,zoom(a6)
            if (cc_ne()) {                          // beq.s   .full
                rmw<W>(A[6] + zoom, sub<W>, 0x40);  // subi.w  #$40,zoom(a6)
                draw = true;
            } else {
                tst<W>(rd<W>(ram_frame_parity));  // .full: tst.w ram_frame_parity
                draw = cc_ne();                   // beq.s   .next
            }
        }
        if (!draw) continue;
        second_segmented_zoom(zoom);
        A[6] += segments + 32 * static_cast<uint32_t>(k - 1);  // lea     seg(a6),a6
        JSR(0x023290 + 12 * static_cast<uint32_t>(5 - k),
            sprite_put_object_zoom_staged_d4);  // jsr sprite_put_object_zoom_staged_d4
        A[6] = rd<L>(A[5] + task::first_part);  // .next: movea.l 6(a5),a6
    }
    tst<W>(rd<W>(A[6] + head_delay));          // tst.w   $194(a6)
    if (cc_ne()) {                             // beq.s   .head_zoom
        rmw<W>(A[6] + head_delay, sub<W>, 1);  // subq.w  #1,$194(a6)
    } else {
        rmw<W>(A[6] + head_zoom, sub<W>, 0x40);                            // .head_zoom: subi.w #$40,$234(a6)
        cmp<W>(zoom_full, rd<W>(A[6] + head_zoom));                        // cmpi.w  #$100,$234(a6)
        if (cc_eq()) wr<W>(A[5] + segmented::hittable_in, move<W>(0x28));  // bne.s / move.w #$28,36(a5)
    }
    second_segmented_zoom(head_zoom);
    TAIL(m68k_023322);  // runs on into m68k_023322
}

GAME_ROUTINE(0x0231A4, m68k_0231A4) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x023322, m68k_023322) {
    TAIL(sprite_put_object_zoom_staged_d4);  // jmp     sprite_put_object_zoom_staged_d4
}

}  // namespace game
