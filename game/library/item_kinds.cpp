// The other item kinds: the meter item fills the collecting player's meter,
// the extra life raises the lives, the score item pays the value of its
// template; and the score display that collected items at maximum and
// score items end in: the value drawn as a sprite that steps forward,
// holds and steps back before it disappears.
#include "game/library/item_displays.h"
#include "game/library/pool_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

// ---- Score item ------------------------------------------------------------

GAME_ROUTINE(0x04A684, item_score) {
    tst<B>(D[1]);                                        // tst.b   d1
    if (cc_mi()) TAIL(item_score_display);               // bmi.w   item_score_display
    btst<L>(item::bit_started, D[1]);                    // btst    #5,d1
    if (cc_eq()) {                                       // bne.s   .running
        rmw<W>(A[6], or_<W>, 0x0020);                    // ori.w   #$20,(a6)
        JSR(0x04A69A, random_byte);                      // jsr     random_byte
        put<W>(D[0], ext<W>(D[0]));                      // ext.w   d0
        put<W>(D[0], add<W>(7, D[0]));                   // addq.w  #7,d0
        rmw<W>(A[6] + pool::code, add<W>, D[0]);         // add.w   d0,12(a6)
        put(D[1], moveq(30));                            // moveq   #30,d1
        JSR(0x04A6AC, random_byte);                      // jsr     random_byte
        put<W>(D[0], ext<W>(D[0]));                      // ext.w   d0
        put<W>(D[0], add<W>(D[0], D[0]));                // add.w   d0,d0
        put<W>(D[0], add<W>(20, D[0]));                  // addi.w  #20,d0
        put<W>(D[0], add<W>(D[1], D[0]));                // add.w   d1,d0
        wr<B>(A[6] + item::enemy_class, move<B>(D[0]));  // move.b  d0,30(a6)
        JSR(0x04A6C2, random_byte);                      // jsr     random_byte
        put<W>(D[0], ext<W>(D[0]));                      // ext.w   d0
        put<W>(D[0], add<W>(D[0], D[0]));                // add.w   d0,d0
        put<W>(D[0], add<W>(0x30, D[0]));                // addi.w  #$30,d0
        wr<B>(A[6] + item::hit_kinds, move<B>(D[0]));    // move.b  d0,31(a6)
    }
    bool collected = false;
    btst<L>(item::bit_collected_p1, D[1]);  // .running: btst #12,d1
    if (cc_ne()) collected = true;          // bne.s   .collected
    else {
        btst<L>(item::bit_collected_p2, D[1]);  // btst    #11,d1
        collected = cc_ne();                    // beq.w   .fly
    }
    if (collected) {
        put(D[0], move<L>(sound_item_bonus));                              // .collected: move.l #$04000230,d0
        JSR(0x04A6E0, sound_request);                                      // jsr     sound_request
        put<B>(D[1], move<B>(rd<B>(A[6])));                                // move.b  (a6),d1
        put<W>(D[0], move<W>(rd<W>(A[6] + item::w24)));                    // move.w  24(a6),d0
        put(D[0], move<L>(rd<L>(rom_item_score_values + sext<W>(D[0]))));  // move.l values(pc,d0.w),d0
        JSR(0x04A6F4, score_add_by_player_bits);                           // jsr score_add_by_player_bits
        put<W>(D[0], move<W>(rd<W>(A[6] + item::w24)));                    // move.w  24(a6),d0
        wr<L>(A[6] + item::count,
              move<L>(rd<L>(rom_item_score_display + sext<W>(D[0]))));  // move.l display(pc,d0.w),16(a6)
        wr<B>(A[6] + pool::kind, move<B>(item::score_display_state));   // move.b #$9c,1(a6)
        TAIL(m68k_04A708);                                              // jmp     item_show_score
    }
    rmw<B>(A[6] + pool::speed, sub<B>, 1);                                  // .fly: subq.b #1,26(a6)
    if (cc_cs()) {                                                          // bcc.s   .accelerate
        wr<B>(A[6] + pool::speed, move<B>(rd<B>(A[6] + pool::direction)));  // move.b 27(a6),26(a6)
        rmw<W>(A[6] + pool::code, add<W>, 1);                               // addq.w  #1,12(a6)
        put<W>(D[0], move<W>(rd<W>(A[6] + pool::code)));                    // move.w  12(a6),d0
        cmp<W>(rd<W>(A[6] + item::b28), D[0]);                              // cmp.w   28(a6),d0
        if (cc_eq()) rmw<W>(A[6] + pool::code, sub<W>, 16);                 // bne.s / subi.w #16,12(a6)
    }
    rmw<B>(A[6] + item::enemy_class, sub<B>, 1);      // .accelerate: subq.b #1,30(a6)
    if (cc_cs()) {                                    // bcc.s   .drift
        wr<B>(A[6] + item::enemy_class, move<B>(8));  // move.b  #8,30(a6)
        rmw<B>(A[6] + item::hit_kinds, add<B>, 8);    // addq.b  #8,31(a6)
    }
    put(D[0], moveq(0));                                   // .drift: moveq #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + item::hit_kinds)));  // move.b  31(a6),d0
    rmw<W>(A[6] + pool::pos_a, sub<W>, D[0]);              // sub.w   d0,2(a6)
    JSR(0x04A82A, outside_view_test);                      // jsr     outside_view_test
    if (cc_cs()) {                                         // bcc.s   (jmp sprite_put_object)
        item_free();
        RTS();  // rts
    }
    TAIL(m68k_04A830);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x04A708, m68k_04A708) { TAIL(item_show_score); }

GAME_ROUTINE(0x04A830, m68k_04A830) { TAIL(sprite_put_object); }

GAME_ROUTINE(0x04A836, m68k_04A836) { TAIL(sprite_put_object); }

GAME_ROUTINE(0x04B4A4, item_discard) {
    item_free();
    RTS();  // rts
}

// ---- Meter item ------------------------------------------------------------

// The meter display's closing and looping codes: as the level-up display,
// drawn at a fixed zoom.
static void meter_display() {
    cmp<W>(200, rd<W>(A[6] + item::zoom));                // cmpi.w  #200,18(a6)
    if (cc_ne()) {                                        // beq.s   .full
        rmw<W>(A[6] + item::zoom, add<W>, 8);             // addq.w  #8,18(a6)
        put<W>(D[6], move<W>(rd<W>(A[6] + item::zoom)));  // move.w  18(a6),d6
        put(D[6], swap(D[6]));                            // swap    d6
        put<W>(D[6], move<W>(rd<W>(A[6] + item::zoom)));  // move.w  18(a6),d6
        TAIL(m68k_04B2E4);                                // jmp     sprite_put_object_zoom
    }
    bool closing = true;
    tst<W>(rd<W>(A[6] + item::phase));  // .full: tst.w 22(a6)
    if (cc_eq()) {                      // bne.s   .closing
        closing = false;
        rmw<W>(A[6] + pool::code, add<W>, 6);               // addq.w  #6,12(a6)
        cmp<W>(0x9314, rd<W>(A[6] + pool::code));           // cmpi.w  #$9314,12(a6)
        if (cc_eq()) {                                      // bne.s   .draw
            rmw<W>(A[6] + item::count, sub<W>, 1);          // subq.w  #1,16(a6)
            if (cc_cs()) {                                  // bcc.s   .loop
                wr<W>(A[6] + pool::code, move<W>(0x935C));  // move.w  #$935c,12(a6)
                wr<W>(A[6] + item::phase, move<W>(1));      // move.w  #1,22(a6)
                closing = true;
            } else {
                wr<W>(A[6] + pool::code, move<W>(0x92FC));  // .loop: move.w #$92fc,12(a6)
            }
        }
    }
    if (closing) {
        rmw<B>(A[6] + item::delay, sub<B>, 1);                               // .closing: subq.b #1,20(a6)
        if (cc_cs()) {                                                       // bcc.s   .draw
            wr<B>(A[6] + item::delay, move<B>(rd<B>(A[6] + item::reload)));  // move.b 21(a6),20(a6)
            rmw<W>(A[6] + pool::code, add<W>, 6);                            // addq.w  #6,12(a6)
            cmp<W>(0x938C, rd<W>(A[6] + pool::code));                        // cmpi.w  #$938c,12(a6)
            if (cc_eq()) {                                                   // bne.s   .draw
                item_free();
                RTS();  // rts
            }
        }
    }
    put(D[6], move<L>(0x00C800C8));  // .draw: move.l #$00c800c8,d6
    TAIL(m68k_04B318);               // jmp     sprite_put_object_zoom
}

// Collection of a meter item by player p.
static void meter_collect(const ItemPlayer& p) {
    A[0] = p.record;                                                   // lea     player,a0
    cmp<W>(player::meter_full, rd<W>(A[0] + player::meter));           // cmpi.w #4000,70(a0)
    if (cc_eq()) {                                                     // bne.s   .fill
        put<B>(D[1], move<B>(rd<B>(A[6])));                            // move.b  (a6),d1
        put(D[0], move<L>(0x00000100));                                // move.l  #$100,d0
        JSR(0x04B25E, score_add_by_player_bits);                       // jsr score_add_by_player_bits
        put(D[0], move<L>(sound_item_bonus));                          // move.l  #$04000230,d0
        JSR(0x04B26A, sound_request);                                  // jsr     sound_request
        wr<W>(A[6] + item::count, move<W>(10));                        // move.w  #10,16(a6)
        clr<W>(A[6] + item::zoom);                                     // clr.w   18(a6)
        wr<B>(A[6] + pool::kind, move<B>(item::score_display_state));  // move.b #$9c,1(a6)
        TAIL(m68k_04B27A);                                             // jmp     item_show_score
    }
    put(D[0], moveq(0));                                           // .fill: moveq #0,d0
    put(D[2], move<L>(player::meter_full));                        // move.l  #4000,d2
    put(D[1], moveq(30));                                          // moveq   #30,d1
    cmp<W>(2000, rd<W>(A[0] + player::meter));                     // cmpi.w  #2000,70(a0)
    if (cc_hi()) put(D[1], moveq(50));                             // bls.s / moveq #50,d1
    DIVS(D[2], D[1], 0x04B2A0, 0x04B2A2);                          // divs.w  d1,d2
    rmw<W>(A[0] + player::meter, add<W>, D[2]);                    // add.w   d2,70(a0)
    cmp<W>(player::meter_full - 1, rd<W>(A[0] + player::meter));   // cmpi.w #3999,70(a0)
    if (cc_hi()) {                                                 // bls.s   .score
        wr<W>(A[0] + player::meter, move<W>(player::meter_full));  // move.w #4000,70(a0)
        rmw<B>(p.meter_bits, bclr<B>, 0);                          // bclr    #0,ram_bonus_meter_bits
        if (cc_ne()) {                                             // beq.s   .score
            clr<W>(p.gauge);                                       // clr.w   ram_player_gauge
            clr<W>(p.bonus_counter);                               // clr.w   counter
        }
    }
    put<B>(D[1], move<B>(rd<B>(A[6])));       // .score: move.b (a6),d1
    put(D[0], moveq(0x10));                   // moveq   #$10,d0
    JSR(0x04B2BA, score_add_by_player_bits);  // jsr score_add_by_player_bits
    put(D[0], move<L>(sound_meter_item));     // move.l  #$0400042d,d0
    JSR(0x04B2C6, sound_request);             // jsr     sound_request
    item_display_setup(0x48, 0x92FC0203, 0x00040000);
    put(D[6], moveq(0));  // moveq   #0,d6
    TAIL(m68k_04B2C8);    // jmp     sprite_put_object_zoom
}

GAME_ROUTINE(0x04B0E0, item_meter) {
    btst<L>(item::bit_pickup_display, D[1]);           // btst    #6,d1
    if (cc_ne()) return meter_display();               // bne.w   .display
    btst<L>(item::bit_started, D[1]);                  // btst    #5,d1
    if (cc_eq()) {                                     // bne.s   .running
        rmw<W>(A[6], or_<W>, 0x0020);                  // ori.w   #$20,(a6)
        wr<W>(A[6] + item::w24, move<W>(0x0700));      // move.w  #$700,24(a6)
        wr<W>(A[6] + item::b28, move<W>(0x0105));      // move.w  #$0105,28(a6)
        JSR(0x04B0FE, random_byte_3f_b);               // jsr     random_byte_3f_b
        put<B>(D[1], move<B>(D[0]));                   // move.b  d0,d1
        put<B>(D[1], add<B>(8, D[1]));                 // addq.b  #8,d1
        JSR(0x04B108, random_byte_3f_b);               // jsr     random_byte_3f_b
        put<B>(D[0], add<B>(D[0], D[0]));              // add.b   d0,d0
        put<B>(D[0], add<B>(D[1], D[0]));              // add.b   d1,d0
        wr<B>(A[6] + pool::speed, move<B>(D[0]));      // move.b  d0,26(a6)
        JSR(0x04B116, random_byte);                    // jsr     random_byte
        put<B>(D[0], sub<B>(0x80, D[0]));              // subi.b  #$80,d0
        wr<B>(A[6] + pool::direction, move<B>(D[0]));  // move.b  d0,27(a6)
    }
    put(D[2], moveq(0));                              // .running: moveq #0,d2
    put(D[6], moveq(0));                              // moveq   #0,d6
    btst<L>(item::bit_collected_p1, D[1]);            // btst    #12,d1
    if (cc_ne()) return meter_collect(item_player1);  // bne.w   .player1
    btst<L>(item::bit_collected_p2, D[1]);            // btst    #11,d1
    if (cc_ne()) return meter_collect(item_player2);  // bne.w   .player2
    rmw<B>(A[6] + item::all_max, sub<B>, 1);          // subq.b  #1,29(a6)
    if (cc_cs()) {                                    // bcc.s   .move
        wr<B>(A[6] + item::all_max, move<B>(5));      // move.b  #5,29(a6)
        rmw<B>(A[6] + pool::speed, add<B>, 1);        // addq.b  #1,26(a6)
    }
    JSR(0x04B1F2, move256_object);     // .move: jsr move256_object
    JSR(0x04B1F8, outside_view_test);  // jsr     outside_view_test
    if (cc_cs()) {                     // bcc.s   .animate
        item_free();
        RTS();  // rts
    }
    rmw<B>(A[6] + item::b28, sub<B>, 1);                         // .animate: subq.b #1,28(a6)
    if (cc_cs()) {                                               // bcc.s   .draw
        wr<B>(A[6] + item::b28, move<B>(1));                     // move.b  #1,28(a6)
        rmw<B>(A[6] + pool::colour, eor<B>, 0x0E);               // eori.b  #$0e,10(a6)
        rmw<W>(A[6] + pool::code, add<W>, 4);                    // addq.w  #4,12(a6)
        cmp<W>(0x955F, rd<W>(A[6] + pool::code));                // cmpi.w  #$955f,12(a6)
        if (cc_hi()) wr<W>(A[6] + pool::code, move<W>(0x9550));  // bls.s / move.w #$9550,12(a6)
    }
    put(D[6], move<L>(0x00C000D8));  // .draw: move.l #$00c000d8,d6
    TAIL(m68k_04B242);               // jmp     sprite_put_object_zoom
}

GAME_ROUTINE(0x04B242, m68k_04B242) { TAIL(sprite_put_object_zoom); }

GAME_ROUTINE(0x04B27A, m68k_04B27A) { TAIL(item_show_score); }

GAME_ROUTINE(0x04B2C8, m68k_04B2C8) { TAIL(sprite_put_object_zoom); }

GAME_ROUTINE(0x04B2E4, m68k_04B2E4) { TAIL(sprite_put_object_zoom); }

GAME_ROUTINE(0x04B318, m68k_04B318) { TAIL(sprite_put_object_zoom); }

// ---- Extra life ------------------------------------------------------------

// Motion and drawing of an extra life: it stays on tile layer 2.
static void extra_life_fly() {
    JSR(0x04B41C, layer_lock_2);       // .fly: jsr layer_lock_2
    JSR(0x04B422, outside_view_test);  // jsr     outside_view_test
    if (cc_cs()) {                     // bcc.s   .animate
        item_free();
        RTS();  // rts
    }
    rmw<B>(A[6] + item::b28, sub<B>, 1);                         // .animate: subq.b #1,28(a6)
    if (cc_cs()) {                                               // bcc.s   .draw
        wr<B>(A[6] + item::b28, move<B>(1));                     // move.b  #1,28(a6)
        rmw<W>(A[6] + pool::code, add<W>, 4);                    // addq.w  #4,12(a6)
        cmp<W>(0x9570, rd<W>(A[6] + pool::code));                // cmpi.w  #$9570,12(a6)
        if (cc_eq()) wr<W>(A[6] + pool::code, move<W>(0x9560));  // bne.s / move.w #$9560,12(a6)
    }
    TAIL(m68k_04B436);  // .draw: jmp sprite_put_object
}

// Collection of an extra life by player p; while the player's state byte is
// set the touch is undone and the item flies on.
static void extra_life_collect(const ItemPlayer& p) {
    A[0] = p.record;                           // lea     player,a0
    tst<B>(rd<B>(A[0] + player::state_byte));  // tst.b   63(a0)
    if (cc_ne()) {                             // beq.s   .give
        rmw<B>(A[6], and_<B>, 0xE7);           // andi.b  #$e7,(a6)
        return extra_life_fly();               // bra.s   .fly
    }
    put<W>(D[0], move<W>(rd<W>(p.stock2)));    // .give: move.w stock2,d0
    cmp<W>(rd<W>(p.lives), D[0]);              // cmp.w   lives,d0
    if (cc_eq()) rmw<W>(p.stock2, add<W>, 1);  // bne.s / addq.w #1,stock2
    rmw<W>(p.lives, add<W>, 1);                // addq.w  #1,lives
    put(D[0], move<L>(sound_extra_life));      // move.l  #$0400042c,d0
    JSR(0x04B3CC, sound_request);              // jsr     sound_request
    item_display_setup(0x4C, 0x93140203, 0x00140000);
    put(D[6], moveq(0));  // moveq   #0,d6
    TAIL(m68k_04B3FC);    // jmp     sprite_put_object_zoom
}

// The extra-life display: grows, loops its codes 21 times, closes.
static void extra_life_display() {
    cmp<W>(0x0100, rd<W>(A[6] + item::zoom));             // cmpi.w  #$100,18(a6)
    if (cc_ne()) {                                        // beq.s   .full
        rmw<W>(A[6] + item::zoom, add<W>, 8);             // addq.w  #8,18(a6)
        put<W>(D[6], move<W>(rd<W>(A[6] + item::zoom)));  // move.w  18(a6),d6
        put(D[6], swap(D[6]));                            // swap    d6
        put<W>(D[6], move<W>(rd<W>(A[6] + item::zoom)));  // move.w  18(a6),d6
        TAIL(m68k_04B452);                                // jmp     sprite_put_object_zoom
    }
    tst<W>(rd<W>(A[6] + item::phase));                  // .full: tst.w 22(a6)
    if (cc_eq()) {                                      // bne.s   .closing
        rmw<W>(A[6] + pool::code, add<W>, 6);           // addq.w  #6,12(a6)
        cmp<W>(0x932C, rd<W>(A[6] + pool::code));       // cmpi.w  #$932c,12(a6)
        if (cc_ne()) TAIL(m68k_04B480);                 // bne.s   .draw
        rmw<W>(A[6] + item::count, sub<W>, 1);          // subq.w  #1,16(a6)
        if (cc_cc()) {                                  // bcs.s   .close
            wr<W>(A[6] + pool::code, move<W>(0x9314));  // move.w  #$9314,12(a6)
            TAIL(m68k_04B480);                          // bra.s   .draw
        }
        wr<W>(A[6] + pool::code, move<W>(0x938C));  // .close: move.w #$938c,12(a6)
        wr<W>(A[6] + item::phase, move<W>(1));      // move.w  #1,22(a6)
    }
    rmw<B>(A[6] + item::delay, sub<B>, 1);                           // .closing: subq.b #1,20(a6)
    if (cc_cc()) TAIL(m68k_04B480);                                  // bcc.s   .draw
    wr<B>(A[6] + item::delay, move<B>(rd<B>(A[6] + item::reload)));  // move.b 21(a6),20(a6)
    rmw<W>(A[6] + pool::code, add<W>, 6);                            // addq.w  #6,12(a6)
    cmp<W>(0x93BC, rd<W>(A[6] + pool::code));                        // cmpi.w  #$93bc,12(a6)
    if (cc_ne()) TAIL(m68k_04B480);                                  // bne.s   .draw
    item_free();
    RTS();  // rts
}

GAME_ROUTINE(0x04B33C, item_extra_life) {
    btst<L>(item::bit_pickup_display, D[1]);                // btst    #6,d1
    if (cc_ne()) return extra_life_display();               // bne.w   .display
    rmw<B>(A[6] + pool::kind, bset<B>, item::bit_started);  // bset    #5,1(a6)
    if (cc_eq()) wr<W>(A[6] + item::b28, move<W>(0x0100));  // bne.s / move.w #$0100,28(a6)
    btst<L>(item::bit_collected_p1, D[1]);                  // btst    #12,d1
    if (cc_ne()) return extra_life_collect(item_player1);   // bne.s   .player1
    btst<L>(item::bit_collected_p2, D[1]);                  // btst    #11,d1
    if (cc_ne()) return extra_life_collect(item_player2);   // bne.s   .player2
    extra_life_fly();
}

GAME_ROUTINE(0x04B3FC, m68k_04B3FC) { TAIL(sprite_put_object_zoom); }

GAME_ROUTINE(0x04B436, m68k_04B436) { TAIL(sprite_put_object); }

GAME_ROUTINE(0x04B452, m68k_04B452) { TAIL(sprite_put_object_zoom); }

GAME_ROUTINE(0x04B480, m68k_04B480) { TAIL(sprite_put_object); }

// ---- The score display -----------------------------------------------------

GAME_ROUTINE(0x04B744, item_show_score) {
    put<W>(D[0], move<W>(rd<W>(A[6] + item::count)));                                // move.w  16(a6),d0
    put<W>(D[0], add<W>(D[0], D[0]));                                                // add.w   d0,d0
    rmw<W>(A[6], or_<W>, 0x0020);                                                    // ori.w   #$20,(a6)
    rmw<W>(A[6], and_<W>, 0xF8BF);                                                   // andi.w  #$f8bf,(a6)
    rmw<L>(A[6] + pool::pos, add<L>, 0x02400000);                                    // addi.l  #$02400000,2(a6)
    wr<L>(A[6] + pool::offsets, move<L>(0xFE00FC00));                                // move.l  #$fe00fc00,6(a6)
    wr<W>(A[6] + pool::attr, move<W>(0x0730));                                       // move.w  #$0730,10(a6)
    wr<W>(A[6] + pool::code, move<W>(rd<W>(rom_item_score_codes + sext<W>(D[0]))));  // move.w codes(pc,d0.w),12(a6)
    wr<W>(A[6] + pool::sprite_size, move<W>(0x0102));                                // move.w  #$0102,14(a6)
    wr<W>(A[6] + item::delay, move<W>(2));                                           // move.w  #2,20(a6)
    wr<B>(A[6] + item::w24, move<B>(7));                                             // move.b  #7,24(a6)
    wr<B>(A[6] + item::w24 + 1, move<B>(15));                                        // move.b  #15,25(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + item::zoom)));                                 // move.w  18(a6),d0
    if (cc_eq()) RTS();                                                              // beq.s   .done
    cmp<W>(3, D[0]);                                                                 // cmpi.w  #3,d0
    // Kept as the game does it: an index above 3 is cleared in the record
    // but still used for the two look-ups, past the ends of their tables.
    if (cc_hi()) clr<W>(A[6] + item::zoom);  // bls.s / clr.w 18(a6)
    wr<B>(A[6] + pool::colour,
          move<B>(rd<B>(rom_item_display_colours + sext<W>(D[0]))));  // move.b colours(pc,d0.w),10(a6)
    put<W>(D[0], add<W>(D[0], D[0]));                                 // add.w   d0,d0
    wr<W>(A[6] + item::phase, move<W>(rd<W>(rom_item_display_codes + sext<W>(D[0]))));  // move.w codes(pc,d0.w),22(a6)
    RTS();                                                                              // .done: rts
}

GAME_ROUTINE(0x04B7A6, item_score_display) {
    btst<B>(5, rd<B>(A[6]));                         // btst    #5,(a6)
    if (cc_ne()) JSR(0x04B7B2, layer_lock_0);        // beq.s / jsr layer_lock_0
    rmw<W>(A[6] + item::delay, sub<W>, 1);           // subq.w  #1,20(a6)
    if (cc_eq()) {                                   // bne.s   .draw
        wr<W>(A[6] + item::delay, move<W>(2));       // move.w  #2,20(a6)
        rmw<B>(A[6] + item::w24 + 1, sub<B>, 1);     // subq.b  #1,25(a6)
        if (cc_eq()) {                               // bne.s   .step
            put(D[0], moveq(0));                     // moveq   #0,d0
            wr<W>(A[6], move<W>(D[0]));              // move.w  d0,(a6)
            wr<L>(A[6] + pool::pos, move<L>(D[0]));  // move.l  d0,2(a6)
            RTS();                                   // rts
        }
        rmw<B>(A[6] + item::w24, sub<B>, 1);        // .step: subq.b #1,24(a6)
        if (cc_mi()) {                              // bpl.s   .forward
            rmw<W>(A[6] + pool::code, sub<W>, 2);   // subq.w  #2,12(a6)
            rmw<W>(A[6] + item::phase, sub<W>, 1);  // subq.w  #1,22(a6)
        } else {
            if (cc_eq()) wr<W>(A[6] + item::delay, move<W>(40));  // .forward: bne.s / move.w #40,20(a6)
            rmw<W>(A[6] + pool::code, add<W>, 2);                 // addq.w  #2,12(a6)
            rmw<W>(A[6] + item::phase, add<W>, 1);                // addq.w  #1,22(a6)
        }
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + item::zoom)));                          // .draw: move.w 18(a6),d0
    put<W>(D[0], lsl<W>(3, D[0]));                                            // lsl.w   #3,d0
    put(D[6], move<L>(rd<L>(rom_item_display_zoom + sext<W>(D[0]))));         // move.l zoom(pc,d0.w),d6
    A[0] = rd<L>(ram_sprite_write_ptr);                                       // movea.l ram_sprite_write_ptr,a0
    put<W>(D[1], move<W>(rd<W>(A[6] + pool::pos_a)));                         // move.w  2(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[6] + head::offset_a), D[1]));                 // add.w 6(a6),d1
    wr<W>(postinc(A[0]), move<W>(D[1]));                                      // move.w  d1,(a0)+
    put<W>(D[1], move<W>(rd<W>(A[6] + pool::pos_b)));                         // move.w  4(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[6] + head::offset_b), D[1]));                 // add.w 8(a6),d1
    wr<W>(postinc(A[0]), move<W>(D[1]));                                      // move.w  d1,(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(A[6] + pool::attr)));                  // move.l 10(a6),(a0)+
    wr<L>(postinc(A[0]), move<L>(D[6]));                                      // move.l  d6,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(A[6] + pool::sprite_size)));           // move.w 14(a6),(a0)+
    A[0] += 2;                                                                // addq.l  #2,a0
    wr<L>(ram_sprite_write_ptr, move<L>(A[0]));                               // move.l  a0,ram_sprite_write_ptr
    tst<W>(D[0]);                                                             // tst.w   d0
    if (cc_eq()) RTS();                                                       // beq.s   .done
    put<W>(D[0], move<W>(rd<W>(rom_item_display_zoom + 4 + sext<W>(D[0]))));  // move.w zoom+4(pc,d0.w),d0
    movem_from_mem<W>(d_regs(1, 2), A[6] + pool::pos_a);                      // movem.w 2(a6),d1-d2
    push(move<L>(A[0]));                                                      // move.l  a0,-(sp)
    A[0] = rd<L>(ram_sprite_write_ptr);                                       // movea.l ram_sprite_write_ptr,a0
    put<W>(D[1], sub<W>(0x0200, D[1]));                                       // subi.w  #$200,d1
    wr<W>(postinc(A[0]), move<W>(D[1]));                                      // move.w  d1,(a0)+
    put<W>(D[2], sub<W>(0x0200, D[2]));                                       // subi.w  #$200,d2
    put<W>(D[2], add<W>(D[0], D[2]));                                         // add.w   d0,d2
    wr<W>(postinc(A[0]), move<W>(D[2]));                                      // move.w  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(A[6] + pool::attr)));                  // move.w 10(a6),(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(A[6] + item::phase)));                 // move.w 22(a6),(a0)+
    wr<L>(postinc(A[0]), move<L>(D[6]));                                      // move.l  d6,(a0)+
    wr<W>(postinc(A[0]), move<W>(sprite_entry::tiles_1x1));                   // move.w  #$0101,(a0)+
    A[0] += 2;                                                                // addq.l  #2,a0
    wr<L>(ram_sprite_write_ptr, move<L>(A[0]));                               // move.l  a0,ram_sprite_write_ptr
    A[0] = pop<L>();                                                          // movea.l (sp)+,a0
    RTS();                                                                    // .done: rts
}

}  // namespace game
