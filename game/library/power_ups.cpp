// The power items: the power-up that destroyed enemies release and the
// bouncing power item a destroyed ship drops. Pick-ups count toward the two
// shot power levels of the collecting player's ship; a raised level plays
// the ship's voice, moves the shot-parameter pointers on and turns the item
// into a zooming level-up display. A player already at full power gets
// score, bonus-meter progress and chain credit instead.
#include "game/library/item_displays.h"
#include "game/library/pool_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

// D2.w := the player's ship x 4 (A0 = the player record).
static void item_ship_index() {
    put<W>(D[2], move<W>(rd<W>(A[0] + player::ship)));  // move.w  28(a0),d2
    put<W>(D[2], add<W>(D[2], D[2]));                   // add.w   d2,d2
    put<W>(D[2], add<W>(D[2], D[2]));                   // add.w   d2,d2
}

// Level B has risen: the list-B pointer := the ship's table base + level x 2.
static void item_set_shots_b(const ItemPlayer& p) {
    A[2] = p.shots_b;                                      // lea     ram_shot_params+4,a2
    A[3] = rom_ship_shot_b_tables;                         // lea     rom_ship_shot_b_tables,a3
    wr<L>(A[2], move<L>(rd<L>(A[3] + sext<W>(D[2]))));     // move.l  0(a3,d2.w),(a2)
    put<W>(D[0], move<W>(rd<W>(A[0] + player::level_b)));  // move.w  34(a0),d0
    put<W>(D[0], add<W>(D[0], D[0]));                      // add.w   d0,d0
    rmw<W>(A[2] + 2, add<W>, D[0]);                        // add.w   d0,2(a2)
}

// Level A has risen: the list-A pointer moves on by one parameter word
// unless it already addresses the ship's last one.
static void item_advance_shots_a(const ItemPlayer& p) {
    A[1] = p.shots_a;                                                    // lea     ram_shot_params,a1
    put<W>(D[0], move<W>(rd<W>(p.choice)));                              // move.w  ram_player_choice,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                    // add.w   d0,d0
    put<W>(D[0], move<W>(rd<W>(rom_ship_shot_a_ends + sext<W>(D[0]))));  // move.w ends(pc,d0.w),d0
    A[0] = rd<L>(A[1]);                                                  // movea.l (a1),a0
    cmp<W>(rd<W>(A[0]), D[0]);                                           // cmp.w   (a0),d0
    if (cc_ne()) rmw<W>(A[1] + 2, add<W>, 2);                            // beq.s / addq.w #2,2(a1)
}

// The bonus of a player at both levels 4 (A0 = its record).
static void powerup_bonus(const ItemPlayer& p) {
    tst<W>(rd<W>(p.chain));                          // tst.w   chain
    if (cc_ne()) {                                   // beq.s   .meter
        tst<W>(rd<W>(p.offsets));                    // tst.w   offsets
        if (cc_eq()) {                               // bne.s   .meter
            put(D[0], moveq(3));                     // moveq   #3,d0
            btst<B>(6, rd<B>(ram_stage_obj_flags));  // btst    #6,ram_stage_obj_flags
            if (cc_eq()) {                           // bne.s   .chain
                bool full = false;
                tst<W>(rd<W>(p.gauge));                                       // tst.w   gauge
                if (cc_ne()) {                                                // beq.s   .five
                    cmp<W>(player::meter_full, rd<W>(A[0] + player::meter));  // cmpi.w #4000,70(a0)
                    full = cc_eq();                                           // beq.s   .chain
                }
                if (!full) put(D[0], moveq(5));  // .five: moveq #5,d0
            }
            rmw<W>(p.chain, add<W>, D[0]);          // .chain: add.w d0,chain
            wr<W>(p.chain_timer, move<W>(0x0800));  // move.w  #$800,ram_chain_timer
        }
    }
    tst<W>(rd<W>(p.gauge));                                  // .meter: tst.w gauge
    if (cc_eq()) {                                           // bne.s   .score
        rmw<W>(p.bonus_counter, add<W>, 1);                  // addq.w  #1,counter
        put<W>(D[0], move<W>(rd<W>(p.bonus_counter)));       // move.w  counter,d0
        cmp<W>(rd<W>(p.bonus_target), D[0]);                 // cmp.w   target,d0
        if (cc_eq()) {                                       // bne.s   .score
            wr<W>(p.gauge, move<W>(rd<W>(p.bonus_target)));  // move.w  target,gauge
            JSR(0x04AC18, cancel_bullets);                   // jsr cancel_bullets
            wr<B>(p.record + player::timer, move<B>(120));   // move.b  #120,player+62
        }
    }
    put(D[0], move<L>(sound_item_bonus));                          // .score: move.l #$04000230,d0
    JSR(0x04AC2E, sound_request);                                  // jsr     sound_request
    put<B>(D[1], move<B>(rd<B>(A[6])));                            // move.b  (a6),d1
    put<B>(D[1], or_<B>(rd<B>(A[6] + item::hit_kinds), D[1]));     // or.b  31(a6),d1
    put(D[0], moveq(0x10));                                        // moveq   #$10,d0
    put(D[2], move<L>(rd<L>(A[6] + pool::pos)));                   // move.l  2(a6),d2
    put<W>(D[2], add<W>(0x0300, D[2]));                            // addi.w  #$300,d2
    JSR(0x04AC48, score_add_multiplied_popup);                     // jsr score_add_multiplied_popup
    wr<W>(A[6] + item::count, move<W>(1));                         // move.w  #1,16(a6)
    clr<W>(A[6] + item::zoom);                                     // clr.w   18(a6)
    wr<B>(A[6] + pool::kind, move<B>(item::score_display_state));  // move.b #$9c,1(a6)
}

// Collection by player p: a level rise, the bonus, or only the pick-up.
static void powerup_collect(const ItemPlayer& p, bool bonus_look_counts) {
    A[0] = p.record;                                            // lea     player,a0
    put<W>(D[0], move<W>(rd<W>(A[0] + player::level_a)));       // move.w  32(a0),d0
    put<W>(D[0], add<W>(rd<W>(A[0] + player::level_b), D[0]));  // add.w 34(a0),d0
    cmp<W>(2 * player::max_level, D[0]);                        // cmpi.w  #8,d0
    bool bonus = cc_eq();                                       // beq.w   .bonus
    // Kept as the game does it: only player 1 takes the bonus look (byte +29)
    // as the bonus; player 2 gets the levels.
    if (!bonus && bonus_look_counts) {
        tst<B>(rd<B>(A[6] + item::all_max));  // tst.b   29(a6)
        bonus = cc_ne();                      // bne.w   .bonus
    }
    if (bonus) {
        HELPER(powerup_bonus(p));
        TAIL(m68k_04AC5A);  // jmp     item_show_score
    }
    item_ship_index();
    cmp<W>(player::max_level, rd<W>(A[0] + player::level_b));  // cmpi.w #4,34(a0)
    if (cc_ne()) {                                             // beq.s   .level_a
        rmw<B>(A[0] + player::count_b, add<B>, 1);             // addq.b  #1,31(a0)
        A[1] = rd<L>(rom_item_level_b_steps + sext<W>(D[2]));  // movea.l steps_b(pc,d2.w),a1
        put<W>(D[0], move<W>(rd<W>(A[0] + player::level_b)));  // move.w 34(a0),d0
        put<B>(D[0], move<B>(rd<B>(A[1] + sext<W>(D[0]))));    // move.b  0(a1,d0.w),d0
        cmp<B>(rd<B>(A[0] + player::count_b), D[0]);           // cmp.b   31(a0),d0
        if (cc_eq()) {                                         // bne.s   .level_a
            rmw<W>(A[0] + player::level_b, add<W>, 1);         // addq.w  #1,34(a0)
            clr<B>(A[0] + player::count_b);                    // clr.b   31(a0)
            item_set_shots_b(p);
        }
    }
    bool risen = false;
    cmp<W>(player::max_level, rd<W>(A[0] + player::level_a));  // .level_a: cmpi.w #4,32(a0)
    if (cc_ne()) {                                             // beq.s   .pickup
        rmw<B>(A[0] + player::count_a, add<B>, 1);             // addq.b  #1,30(a0)
        A[1] = rd<L>(rom_item_level_a_steps + sext<W>(D[2]));  // movea.l steps_a(pc,d2.w),a1
        put<W>(D[0], move<W>(rd<W>(A[0] + player::level_a)));  // move.w 32(a0),d0
        put<B>(D[0], move<B>(rd<B>(A[1] + sext<W>(D[0]))));    // move.b  0(a1,d0.w),d0
        cmp<B>(rd<B>(A[0] + player::count_a), D[0]);           // cmp.b   30(a0),d0
        risen = cc_eq();                                       // bne.s   .pickup
    }
    if (risen) {
        rmw<W>(A[0] + player::level_a, add<W>, 1);  // addq.w  #1,32(a0)
        clr<B>(A[0] + player::count_a);             // clr.b   30(a0)
        clr<B>(A[0] + player::shot_counter);        // clr.b   47(a0)
        JSR(0x04ABCC, item_level_up_voice);         // jsr     item_level_up_voice
        item_advance_shots_a(p);
        TAIL(item_level_up_show);  // bra.w   item_level_up_show
    }
    put(D[0], move<L>(sound_item_pickup));  // .pickup: move.l #$0400032e,d0
    JSR(0x04ABF2, sound_request);           // jsr     sound_request
    item_free();
    RTS();  // rts
}

// The level-up display: grows to full size, loops its first four codes,
// then runs the closing codes one every two frames and disappears.
static void powerup_display() {
    cmp<W>(0x0100, rd<W>(A[6] + item::zoom));             // cmpi.w  #$100,18(a6)
    if (cc_ne()) {                                        // beq.s   .full
        rmw<W>(A[6] + item::zoom, add<W>, 8);             // addq.w  #8,18(a6)
        put<W>(D[6], move<W>(rd<W>(A[6] + item::zoom)));  // move.w  18(a6),d6
        put(D[6], swap(D[6]));                            // swap    d6
        put<W>(D[6], move<W>(rd<W>(A[6] + item::zoom)));  // move.w  18(a6),d6
        TAIL(m68k_04ADEC);                                // jmp     sprite_put_object_zoom
    }
    tst<W>(rd<W>(A[6] + item::phase));                  // .full: tst.w 22(a6)
    if (cc_eq()) {                                      // bne.s   .closing
        rmw<W>(A[6] + pool::code, add<W>, 6);           // addq.w  #6,12(a6)
        cmp<W>(0x92FC, rd<W>(A[6] + pool::code));       // cmpi.w  #$92fc,12(a6)
        if (cc_ne()) TAIL(m68k_04AE1A);                 // bne.w   .draw
        rmw<W>(A[6] + item::count, sub<W>, 1);          // subq.w  #1,16(a6)
        if (cc_cc()) {                                  // bcs.s   .close
            wr<W>(A[6] + pool::code, move<W>(0x92E4));  // move.w  #$92e4,12(a6)
            TAIL(m68k_04AE1A);                          // bra.w   .draw
        }
        wr<W>(A[6] + pool::code, move<W>(0x932C));  // .close: move.w #$932c,12(a6)
        wr<W>(A[6] + item::phase, move<W>(1));      // move.w  #1,22(a6)
    }
    rmw<B>(A[6] + item::delay, sub<B>, 1);                           // .closing: subq.b #1,20(a6)
    if (cc_cc()) TAIL(m68k_04AE1A);                                  // bcc.w   .draw
    wr<B>(A[6] + item::delay, move<B>(rd<B>(A[6] + item::reload)));  // move.b 21(a6),20(a6)
    rmw<W>(A[6] + pool::code, add<W>, 6);                            // addq.w  #6,12(a6)
    cmp<W>(0x935C, rd<W>(A[6] + pool::code));                        // cmpi.w  #$935c,12(a6)
    if (cc_ne()) TAIL(m68k_04AE1A);                                  // bne.w   .draw
    item_free();
    RTS();  // rts
}

GAME_ROUTINE(0x04A83C, item_powerup) {
    tst<B>(D[1]);                                                            // tst.b   d1
    if (cc_mi()) TAIL(m68k_04A840);                                          // bpl.s / jmp item_score_display
    btst<L>(item::bit_pickup_display, D[1]);                                 // btst    #6,d1
    if (cc_ne()) return powerup_display();                                   // bne.w   .display
    btst<L>(item::bit_started, D[1]);                                        // btst    #5,d1
    if (cc_eq()) {                                                           // bne.s   .running
        rmw<W>(A[6], or_<W>, 0x0020);                                        // ori.w   #$20,(a6)
        JSR(0x04A85C, random_byte_7f);                                       // jsr     random_byte_7f
        put<W>(D[0], add<W>(D[0], D[0]));                                    // add.w   d0,d0
        put<W>(D[0], add<W>(D[0], D[0]));                                    // add.w   d0,d0
        wr<W>(A[6] + item::w26, move<W>(D[0]));                              // move.w  d0,26(a6)
        wr<W>(A[6] + item::w24, move<W>(0x0030));                            // move.w  #$30,24(a6)
        tst<B>(rd<B>(A[6] + item::all_max));                                 // tst.b   29(a6)
        if (cc_ne()) {                                                       // beq.s   .running
            wr<B>(A[6] + pool::colour, move<B>(0x18));                       // move.b  #$18,10(a6)
            wr<W>(A[6] + pool::code, move<W>(0x96EE));                       // move.w  #$96ee,12(a6)
            put(D[0], moveq(0x60));                                          // moveq   #$60,d0
            btst<B>(6, rd<B>(ram_stage_obj_flags));                          // btst    #6,ram_stage_obj_flags
            if (cc_eq()) {                                                   // bne.s   .speed
                put(D[2], moveq(6));                                         // moveq   #6,d2
                put<B>(D[2], and_<B>(rd<B>(A[6] + item::hit_kinds), D[2]));  // and.b 31(a6),d2
                cmp<B>(6, D[2]);                                             // cmpi.b  #6,d2
                if (cc_eq()) {                                               // bne.s   .speed
                    put(D[2], moveq(0));                                     // moveq   #0,d2
                    put<B>(D[2], move<B>(rd<B>(A[6] + item::enemy_class)));  // move.b 30(a6),d2
                    put<W>(D[2], lsl<W>(3, D[2]));                           // lsl.w   #3,d2
                    cmp<W>(0x78, D[2]);                                      // cmpi.w  #$78,d2
                    if (cc_eq()) put<W>(D[2], move<W>(0xB8));                // bne.s / move.w #$b8,d2
                    put<W>(D[0], add<W>(D[2], D[0]));                        // add.w   d2,d0
                }
            }
            wr<W>(A[6] + item::w24, move<W>(D[0]));  // .speed: move.w d0,24(a6)
        }
    }
    btst<L>(item::bit_collected_p1, D[1]);                                // .running: btst #12,d1
    if (cc_ne()) return powerup_collect(item_player1, true);              // bne.w .player1
    btst<L>(item::bit_collected_p2, D[1]);                                // btst    #11,d1
    if (cc_ne()) return powerup_collect(item_player2, false);             // bne.w .player2
    tst<W>(rd<W>(ram_freeze));                                            // tst.w   ram_freeze
    if (cc_eq()) {                                                        // bne.s   .test
        put<W>(D[0], move<W>(rd<W>(A[6] + item::w24)));                   // move.w  24(a6),d0
        rmw<W>(A[6] + pool::pos_a, sub<W>, D[0]);                         // sub.w   d0,2(a6)
        put<W>(D[0], move<W>(rd<W>(A[6] + item::w26)));                   // move.w  26(a6),d0
        put(D[0], move<L>(rd<L>(rom_item_drift_table + sext<W>(D[0]))));  // move.l drift(pc,d0.w),d0
        rmw<L>(A[6] + pool::pos, add<L>, D[0]);                           // add.l   d0,2(a6)
        rmw<W>(A[6] + item::w26, sub<W>, 4);                              // subq.w  #4,26(a6)
        if (cc_cs()) wr<W>(A[6] + item::w26, move<W>(0x00FC));            // bcc.s / move.w #$fc,26(a6)
    }
    JSR(0x04A8F4, outside_view_test);  // .test: jsr outside_view_test
    if (cc_cs()) {                     // bcc.s   .animate
        item_free();
        RTS();  // rts
    }
    tst<B>(rd<B>(A[6] + item::all_max));                         // .animate: tst.b 29(a6)
    if (cc_ne()) {                                               // beq.s   .plain
        rmw<W>(A[6] + pool::code, add<W>, 1);                    // addq.w  #1,12(a6)
        cmp<W>(0x96F8, rd<W>(A[6] + pool::code));                // cmpi.w  #$96f8,12(a6)
        if (cc_eq()) wr<W>(A[6] + pool::code, move<W>(0x96EE));  // bne.s / move.w #$96ee,12(a6)
    } else {
        rmw<B>(A[6] + item::b28, sub<B>, 1);                         // .plain: subq.b #1,28(a6)
        if (cc_cs()) {                                               // bcc.s   .draw
            wr<B>(A[6] + item::b28, move<B>(1));                     // move.b  #1,28(a6)
            rmw<W>(A[6] + pool::code, add<W>, 1);                    // addq.w  #1,12(a6)
            cmp<W>(0x8CC6, rd<W>(A[6] + pool::code));                // cmpi.w  #$8cc6,12(a6)
            if (cc_hi()) wr<W>(A[6] + pool::code, move<W>(0x8CBD));  // bls.s / move.w #$8cbd,12(a6)
        }
    }
    TAIL(m68k_04A836);  // .draw: bra.w (jmp sprite_put_object)
}

GAME_ROUTINE(0x04A840, m68k_04A840) { TAIL(item_score_display); }

GAME_ROUTINE(0x04A9A4, item_level_up_voice) {
    put<W>(D[0], move<W>(rd<W>(A[0] + player::ship)));                 // move.w  28(a0),d0
    put<W>(D[0], add<W>(D[0], D[0]));                                  // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                  // add.w   d0,d0
    put(D[0], move<L>(rd<L>(rom_ship_level_voices + sext<W>(D[0]))));  // move.l voices(pc,d0.w),d0
    put<B>(D[1], move<B>(0x80));                                       // move.b  #$80,d1
    tst<B>(rd<B>(A[0] + player::state_byte));                          // tst.b   63(a0)
    if (cc_ne()) put<B>(D[1], move<B>(0));                             // beq.s / move.b #0,d1
    TAIL(m68k_04A9BE);                                                 // jmp     sound_request_channel
}

GAME_ROUTINE(0x04A9BE, m68k_04A9BE) { TAIL(sound_request_channel); }

GAME_ROUTINE(0x04AAB6, item_level_up_show) {
    put(D[0], move<L>(sound_level_up));  // move.l  #$0400052b,d0
    JSR(0x04AAC2, sound_request);        // jsr     sound_request
    item_display_setup(0x40, 0x92E40203, 0x00140000);
    put(D[0], moveq(0x10));                   // moveq   #$10,d0
    JSR(0x04AB0E, score_add_by_player_bits);  // jsr score_add_by_player_bits
    put(D[6], moveq(0));                      // moveq   #0,d6
    TAIL(m68k_04AB10);                        // jmp     sprite_put_object_zoom
}

GAME_ROUTINE(0x04AB10, m68k_04AB10) { TAIL(sprite_put_object_zoom); }

GAME_ROUTINE(0x04AC5A, m68k_04AC5A) { TAIL(item_show_score); }

GAME_ROUTINE(0x04ADEC, m68k_04ADEC) { TAIL(sprite_put_object_zoom); }

GAME_ROUTINE(0x04AE1A, m68k_04AE1A) { TAIL(sprite_put_object); }

// ---- The bouncing power item -----------------------------------------------

// d := (rnd - d - turn) AND 0x3F with rnd from random_byte.
static void bouncer_turn(uint8_t turn, uint32_t ret) {
    JSR(ret, random_byte);                                      // jsr     random_byte
    put<B>(D[0], sub<B>(rd<B>(A[6] + pool::direction), D[0]));  // sub.b 27(a6),d0
    if (turn != 0) put<B>(D[0], sub<B>(turn, D[0]));            // subi.b  #turn,d0
    put<B>(D[0], and_<B>(0x3F, D[0]));                          // andi.b  #$3f,d0
    wr<B>(A[6] + pool::direction, move<B>(D[0]));               // move.b  d0,27(a6)
}

// The bounce off the edges of the play area.
static void bouncer_bounce() {
    put<W>(D[1], move<W>(rd<W>(A[6] + pool::pos_b)));                   // move.w  4(a6),d1
    put<W>(D[1], add<W>(0x0A00, D[1]));                                 // addi.w  #$a00,d1
    cmp<W>(0x0D00, D[1]);                                               // cmpi.w  #$d00,d1
    if (cc_ls()) {                                                      // bhi.s   .far
        wr<W>(A[6] + pool::pos_b, move<W>(0x0300));                     // move.w  #$300,4(a6)
        cmp<B>(0x1F, rd<B>(A[6] + pool::direction));                    // cmpi.b  #$1f,27(a6)
        if (cc_hi()) {                                                  // bls.s   .sides
            cmp<W>(0x34FF, rd<W>(A[6] + pool::pos_a));                  // cmpi.w  #$34ff,2(a6)
            if (cc_hi()) wr<B>(A[6] + pool::direction, move<B>(0x28));  // bls.s / move.b #$28,27(a6)
            HELPER(bouncer_turn(0, 0x04AEE6));
        }
    } else {
        cmp<W>(0x42FF, D[1]);                                               // .far: cmpi.w #$42ff,d1
        if (cc_hi()) {                                                      // bls.s   .sides
            wr<W>(A[6] + pool::pos_b, move<W>(0x3900));                     // move.w  #$3900,4(a6)
            cmp<B>(0x20, rd<B>(A[6] + pool::direction));                    // cmpi.b  #$20,27(a6)
            if (cc_ls()) {                                                  // bhi.s   .sides
                cmp<W>(0x2AFF, rd<W>(A[6] + pool::pos_a));                  // cmpi.w  #$2aff,2(a6)
                if (cc_hi()) wr<B>(A[6] + pool::direction, move<B>(0x18));  // bls.s / move.b #$18,27(a6)
                HELPER(bouncer_turn(0, 0x04AF1E));
            }
        }
    }
    bool turn = false;
    put<W>(D[1], move<W>(rd<W>(A[6] + pool::pos_a)));      // .sides: move.w 2(a6),d1
    put<B>(D[2], move<B>(rd<B>(A[6] + pool::direction)));  // move.b  27(a6),d2
    cmp<W>(0x4CFF, D[1]);                                  // cmpi.w  #$4cff,d1
    if (cc_hi()) {                                         // bls.s   .near
        cmp<B>(0x0F, D[2]);                                // cmpi.b  #$0f,d2
        if (cc_ls()) turn = true;                          // bls.s   .turn
        else {
            cmp<B>(0x30, D[2]);  // cmpi.b  #$30,d2
            turn = cc_hi();      // bhi.s   .turn
        }
    } else {
        cmp<W>(0x0700, D[1]);        // .near: cmpi.w #$700,d1
        if (cc_ls()) {               // bhi.s   .done
            cmp<B>(0x11, D[2]);      // cmpi.b  #$11,d2
            if (cc_cc()) {           // bcs.s   .done
                cmp<B>(0x30, D[2]);  // cmpi.b  #$30,d2
                turn = cc_ls();      // bhi.s   .done
            }
        }
    }
    if (turn) HELPER(bouncer_turn(0x20, 0x04AF6A));  // .turn
}

// Collection of the bouncing item by player p.
static void bouncer_collect(const ItemPlayer& p) {
    A[0] = p.record;                                                   // lea     player,a0
    put<W>(D[0], move<W>(rd<W>(A[0] + player::level_a)));              // move.w  32(a0),d0
    put<W>(D[0], add<W>(rd<W>(A[0] + player::level_b), D[0]));         // add.w 34(a0),d0
    cmp<W>(2 * player::max_level, D[0]);                               // cmpi.w  #8,d0
    if (cc_eq()) {                                                     // bne.s   .levels
        put(D[0], move<L>(sound_item_bonus));                          // move.l  #$04000230,d0
        JSR(0x04AFB6, sound_request);                                  // jsr     sound_request
        put<B>(D[1], move<B>(rd<B>(A[6])));                            // move.b  (a6),d1
        put(D[0], move<L>(0x00000100));                                // move.l  #$100,d0
        JSR(0x04AFC4, score_add_by_player_bits);                       // jsr score_add_by_player_bits
        wr<W>(A[6] + item::count, move<W>(10));                        // move.w  #10,16(a6)
        clr<W>(A[6] + item::zoom);                                     // clr.w   18(a6)
        wr<B>(A[6] + pool::kind, move<B>(item::score_display_state));  // move.b #$9c,1(a6)
        TAIL(m68k_04AFD2);                                             // jmp     item_show_score
    }
    item_ship_index();                                         // .levels
    cmp<W>(player::max_level, rd<W>(A[0] + player::level_b));  // cmpi.w #4,34(a0)
    if (cc_ne()) {                                             // beq.s   .level_a
        rmw<W>(A[0] + player::level_b, add<W>, 1);             // addq.w  #1,34(a0)
        item_set_shots_b(p);
    }
    cmp<W>(player::max_level, rd<W>(A[0] + player::level_a));  // .level_a: cmpi.w #4,32(a0)
    if (cc_ne()) {                                             // beq.s   .show
        rmw<W>(A[0] + player::level_a, add<W>, 1);             // addq.w  #1,32(a0)
        clr<B>(A[0] + player::shot_counter);                   // clr.b   47(a0)
        JSR(0x04B03C, item_level_up_voice);                    // jsr     item_level_up_voice
        item_advance_shots_a(p);
    }
    TAIL(item_level_up_show);  // .show: bra.w item_level_up_show
}

GAME_ROUTINE(0x04AE3E, item_bouncer) {
    btst<L>(item::bit_started, D[1]);                  // btst    #5,d1
    if (cc_eq()) {                                     // bne.s   .running
        rmw<W>(A[6], or_<W>, 0x0020);                  // ori.w   #$20,(a6)
        wr<L>(A[6] + item::w24, move<L>(0x07000C00));  // move.l  #$07000c00,24(a6)
        JSR(0x04AE56, random_byte);                    // jsr     random_byte
        put<B>(D[0], and_<B>(0x3F, D[0]));             // andi.b  #$3f,d0
        wr<B>(A[6] + pool::direction, move<B>(D[0]));  // move.b  d0,27(a6)
        wr<W>(A[6] + item::b28, move<W>(0x0200));      // move.w  #$0200,28(a6)
        rmw<B>(A[6] + pool::direction, or_<B>, 0x08);  // ori.b   #8,27(a6)
    }
    put(D[2], moveq(0));                                       // .running: moveq #0,d2
    btst<L>(item::bit_collected_p1, D[1]);                     // btst    #12,d1
    if (cc_ne()) return bouncer_collect(item_player1);         // bne.w   .player1
    btst<L>(item::bit_collected_p2, D[1]);                     // btst    #11,d1
    if (cc_ne()) return bouncer_collect(item_player2);         // bne.w   .player2
    btst<B>(6, rd<B>(ram_stage_obj_flags));                    // btst    #6,ram_stage_obj_flags
    if (cc_eq()) {                                             // bne.s   .move
        tst<W>(rd<W>(A[6] + item::w24));                       // tst.w   24(a6)
        if (cc_ne()) {                                         // beq.s   .move
            tst<W>(rd<W>(ram_freeze));                         // tst.w   ram_freeze
            if (cc_eq()) rmw<W>(A[6] + item::w24, sub<W>, 1);  // bne.s / subq.w #1,24(a6)
            HELPER(bouncer_bounce());
        }
    }
    JSR(0x04AF76, move_object);          // .move: jsr move_object
    JSR(0x04AF7C, outside_margin_test);  // jsr     outside_margin_test
    if (cc_cs()) {                       // bcc.s   .animate
        item_free();
        RTS();  // rts
    }
    rmw<B>(A[6] + item::b28, sub<B>, 1);                         // .animate: subq.b #1,28(a6)
    if (cc_cs()) {                                               // bcc.s   .draw
        wr<B>(A[6] + item::b28, move<B>(2));                     // move.b  #2,28(a6)
        rmw<W>(A[6] + pool::code, add<W>, 4);                    // addq.w  #4,12(a6)
        cmp<W>(0x96ED, rd<W>(A[6] + pool::code));                // cmpi.w  #$96ed,12(a6)
        if (cc_hi()) wr<W>(A[6] + pool::code, move<W>(0x96D6));  // bls.s / move.w #$96d6,12(a6)
    }
    TAIL(sprite_put_object);  // .draw: jmp sprite_put_object
}

GAME_ROUTINE(0x04AFD2, m68k_04AFD2) { TAIL(item_show_score); }

}  // namespace game
