// The weapons of the three ships: the main shot on button 1 (bursts at the
// ship's interval, several streams for ships 1 and 2) into list A, and the
// sub-weapon on button 2 (bursts of list-B shots with the ship's animation)
// into list B. Every path ends in the sprite-frame choice. Registers on
// entry: A6 = player record, A5 = task record, A0 = held input byte (new
// presses at A0 + 1), D5 = ship x 2, D6 = ship x 4.
#include "game/library/records.h"
#include "game/player/player_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_aim_ship0 = 0x006628;
constexpr uint32_t rom_aim_ship2 = 0x006638;
constexpr uint32_t rom_aim_ship2_right = 0x006648;
constexpr uint32_t rom_aim_ship2_left = 0x006658;
constexpr uint32_t rom_subweapon_anims[3] = {0x007224, 0x00736A, 0x007514};
constexpr uint32_t rom_mainshot_templates_0 = 0x007E2C;
constexpr uint32_t rom_mainshot_variants_0 = 0x007E40;
constexpr uint32_t rom_mainshot_level_data_1 = 0x007F44;
constexpr uint32_t rom_mainshot_streams_1 = 0x007F58;
constexpr uint32_t rom_mainshot_level_data_2 = 0x0080F4;
constexpr uint32_t rom_mainshot_streams_2 = 0x008108;
constexpr uint32_t rom_subshot_templates_0 = 0x008436;
constexpr uint32_t rom_subshot_templates_1 = 0x00853A;
constexpr uint32_t rom_subshot_templates_2 = 0x008626;
constexpr uint32_t shots_p2_delta = 0x780;  // player 2's lists lie 1920 bytes further
// Animation loop limit and restart index by ship.
constexpr uint8_t anim_limit[3] = {32, 40, 36};
constexpr uint8_t anim_restart[3] = {16, 24, 20};
}  // namespace

static void shot_sound(uint32_t ret, uint32_t request) {
    put(D[0], move<L>(request));             // move.l  #request,d0
    put<B>(D[1], move<B>(rd<B>(A[5] + 7)));  // move.b  7(a5),d1
    put<B>(D[1], or_<B>(0x80, D[1]));        // ori.b   #$80,d1
    JSR(ret, sound_request_channel);         // jsr     sound_request_channel
}

// A3 := the player's list (list A at ram_shots_a1, list B at ram_shots_b1),
// A2 := its parameter pointer.
static void shot_list_regs(uint32_t list, uint32_t params) {
    A[3] = list;                   // lea     list,a3
    A[2] = rd<L>(params);          // movea.l params,a2
    tst<B>(rd<B>(A[5] + 7));       // tst.b   7(a5)
    if (cc_ne()) {                 // beq.s   .p1
        A[3] += shots_p2_delta;    // lea     $780(a3),a3
        A[2] = rd<L>(params + 8);  // movea.l params+8,a2
    }
}

// Steps A3 through D7 + 1 records to the first free one; D7 = -1 when none.
static void find_free_record() {
    do {
        tst<W>(rd<W>(A[3]));  // tst.w   (a3)
        if (cc_pl()) return;  // bpl.s   .found
        A[3] += shot::size;   // lea     48(a3),a3
    } while (dbra(D[7]));     // dbra    d7
}

// Exchanges words +16 and +36 of the record at A3 - 32.
static void swap_box_word() {
    put<W>(D[1], move<W>(rd<W>(A[3] - 16)));     // move.w  -16(a3),d1
    wr<W>(A[3] - 16, move<W>(rd<W>(A[3] + 4)));  // move.w  4(a3),-16(a3)
    wr<W>(A[3] + 4, move<W>(D[1]));              // move.w  d1,4(a3)
}

// ---- Main shot ----------------------------------------------------------------

static void mainshot_step() {
    btst<B>(4, rd<B>(A[0] + 1));  // btst    #4,1(a0)
    if (cc_ne()) {                // beq.s   .held
        bool blocked = false;
        tst<W>(D[5]);                                     // tst.w   d5
        if (cc_ne()) {                                    // beq.s   .press
            btst<B>(7, rd<B>(A[6] + ship::anim_flags));   // btst    #7,$4f(a6)
            if (cc_ne()) {                                // beq.s   .press
                tst<B>(rd<B>(A[6] + ship::burst_timer));  // tst.b   $26(a6)
                blocked = cc_pl();                        // bpl.s   .done
            }
        }
        if (!blocked) {
            wr<B>(A[6] + ship::interval_cd, move<B>(0xFF));  // move.b  #$ff,$2a(a6)
            JSR(0x006C5A, mainshot_press);                   // bsr.w   mainshot_press
        }
    } else {
        btst<B>(4, rd<B>(A[0]));  // btst    #4,(a0)
        if (cc_ne()) {            // beq.s   .idle
            bool blocked = false;
            tst<W>(D[5]);                                     // tst.w   d5
            if (cc_ne()) {                                    // beq.s   .hold
                btst<B>(7, rd<B>(A[6] + ship::anim_flags));   // btst    #7,$4f(a6)
                if (cc_ne()) {                                // beq.s   .hold
                    tst<B>(rd<B>(A[6] + ship::burst_timer));  // tst.b   $26(a6)
                    blocked = cc_pl();                        // bmi.s   .hold
                }
            }
            if (blocked) {
                clr<B>(A[6] + ship::burst_left);  // clr.b   $2b(a6)
            } else {
                JSR(0x006C72, mainshot_held);  // bsr.w   mainshot_held
            }
        } else {
            JSR(0x006C78, mainshot_idle);  // bsr.w   mainshot_idle
        }
    }
    TAIL(ship_frame_select);  // bra.w   ship_frame_select
}

GAME_ROUTINE(0x006C86, player_shot_entry) {
    tst<B>(rd<B>(A[6] + ship::special));   // tst.b   $3f(a6)
    if (cc_ne()) TAIL(ship_frame_select);  // bne.w   ship_frame_select
    return mainshot_step();
}

GAME_ROUTINE(0x00771A, mainshot_held) {
    rmw<B>(A[6] + ship::state, bclr<B>, ship::bit_fired);     // bclr    #3,(a6)
    rmw<B>(A[6] + ship::interval_cd, sub<B>, 1);              // subq.b  #1,$2a(a6)
    if (cc_cc()) RTS();                                       // bcc.s   .rts
    tst<B>(rd<B>(A[6] + ship::burst_left));                   // tst.b   $2b(a6)
    if (cc_ne()) rmw<B>(A[6] + ship::burst_left, sub<B>, 1);  // beq.s / subq.b #1,$2b(a6)
    rmw<B>(A[6] + ship::state, or_<B>, 0x08);                 // ori.b   #8,(a6)
    TAIL(mainshot_fire);                                      // bra.s   mainshot_fire
}

GAME_ROUTINE(0x00773A, mainshot_idle) {
    rmw<B>(A[6] + ship::state, bclr<B>, ship::bit_fired);  // bclr    #3,(a6)
    tst<B>(rd<B>(A[6] + ship::burst_left));                // tst.b   $2b(a6)
    if (cc_eq()) RTS();                                    // beq.s   .rts
    rmw<B>(A[6] + ship::interval_cd, sub<B>, 1);           // subq.b  #1,$2a(a6)
    if (cc_cc()) RTS();                                    // bcc.s   .rts
    rmw<B>(A[6] + ship::burst_left, sub<B>, 1);            // subq.b  #1,$2b(a6)
    rmw<B>(A[6] + ship::state, or_<B>, 0x08);              // ori.b   #8,(a6)
    TAIL(mainshot_fire);                                   // bra.s   mainshot_fire
}

GAME_ROUTINE(0x007774, mainshot_press) {
    JSR(0x007778, mainshot_burst_start);       // bsr.s   mainshot_burst_start
    rmw<B>(A[6] + ship::state, or_<B>, 0x08);  // ori.b   #8,(a6)
    RTS();                                     // rts
}

GAME_ROUTINE(0x00777C, mainshot_burst_start) {
    tst<B>(rd<B>(A[6] + ship::burst_left));                // tst.b   $2b(a6)
    if (cc_eq()) clr<B>(A[6] + ship::pattern);             // bne.s / clr.b $2f(a6)
    put<B>(D[0], move<B>(rd<B>(A[6] + ship::burst_len)));  // move.b  $2d(a6),d0
    wr<B>(A[6] + ship::burst_left, move<B>(D[0]));         // move.b  d0,$2b(a6)
    rmw<B>(A[6] + ship::state, bclr<B>, ship::bit_fired);  // bclr    #3,(a6)
    if (cc_eq()) TAIL(mainshot_fire);                      // beq.s   mainshot_fire
    clr<B>(A[6] + ship::interval_cd);                      // clr.b   $2a(a6)
    RTS();                                                 // rts
}

GAME_ROUTINE(0x00779C, mainshot_fire) {
    bool fast = true;
    btst<B>(2, rd<B>(ram_settings_a_low));              // btst    #2,ram_settings_a_low
    if (cc_eq()) {                                      // bne.s   .fast
        cmp<B>(1, rd<B>(A[6] + ship::slow_timer));      // cmpi.b  #1,$28(a6)
        if (cc_hi()) {                                  // bls.s   .fast
            cmp<W>(4, rd<W>(A[6] + ship::main_level));  // cmpi.w  #4,$20(a6)
            fast = cc_eq();                             // bne.s   .normal
            if (fast) {
                cmp<W>(2, D[5]);  // cmpi.w  #2,d5
                fast = cc_ne();   // beq.s   .normal
            }
        }
    }
    if (fast) {
        wr<B>(A[6] + ship::interval_cd, move<B>(1));  // move.b  #1,$2a(a6)
    } else {
        wr<B>(A[6] + ship::interval_cd, move<B>(rd<B>(A[6] + ship::interval)));  // move.b  $2c(a6),$2a(a6)
    }
    JMP_COMPUTED(rom_mainshot_jump + lo<W>(D[6]));  // jmp     rom_mainshot_jump(pc,d6.w)
}

// D1 := main level x 4, D0 := main level x 2.
static void level_regs() {
    put<W>(D[0], move<W>(rd<W>(A[6] + ship::main_level)));  // move.w  $20(a6),d0
    put<W>(D[0], add<W>(D[0], D[0]));                       // add.w   d0,d0
    put<W>(D[1], move<W>(D[0]));                            // move.w  d0,d1
    put<W>(D[1], add<W>(D[1], D[1]));                       // add.w   d1,d1
}

GAME_ROUTINE(0x007E7C, mainshot_fire_ship0) {
    shot_list_regs(ram_shots_a1, ram_shot_params);
    put<W>(D[7], move<W>(rd<W>(A[2])));    // move.w  (a2),d7
    tst<W>(rd<W>(ram_pool_level));         // tst.w   ram_pool_level
    if (cc_eq()) {                         // bne.s   .count
        cmp<W>(4, D[7]);                   // cmpi.w  #4,d7
        if (cc_hi()) put(D[7], moveq(4));  // bls.s / moveq #4,d7
    }
    level_regs();
    A[1] = rd<L>(rom_mainshot_templates_0 + lo<W>(D[1]));  // movea.l templates(pc,d1.w),a1
    find_free_record();
    if (lo<W>(D[7]) == 0xFFFF) {                               // bmi.s   .none
        rmw<B>(A[6] + ship::state, bclr<B>, ship::bit_fired);  // bclr    #3,(a6)
        RTS();                                                 // rts
    }
    wr<W>(postinc(A[3]), move<W>(0x8000));           // move.w  #$8000,(a3)+
    JSR(0x007EC6, shot_init);                        // bsr.w   shot_init
    wr<W>(A[3], move<W>(rd<W>(postinc(A[1]))));      // move.w  (a1)+,(a3)
    wr<W>(A[3] + 2, move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,2(a3)
    wr<W>(A[3] + 4, move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,4(a3)
    level_regs();
    A[2] = rd<L>(rom_mainshot_variants_0 + lo<W>(D[1]));  // movea.l variants(pc,d1.w),a2
    // A variant other than the last one. Mended: the game draws again
    // without end while the variant equals the last one; here the last
    // draw is kept after retry_limit of them.
    Retries draws;
    do {
        JSR(0x007EEA, random_byte_b);                 // .draw: jsr random_byte_b
        put<W>(D[0], and_<W>(6, D[0]));               // andi.w  #6,d0
        cmp<B>(rd<B>(A[6] + ship::pattern), D[0]);    // cmp.b   $2f(a6),d0
    } while (cc_eq() && draws.again());               // beq.s   .draw
    wr<B>(A[6] + ship::pattern, move<B>(D[0]));       // move.b  d0,$2f(a6)
    wr<W>(A[3], move<W>(rd<W>(A[2] + lo<W>(D[0]))));  // move.w  0(a2,d0.w),(a3)
    swap_box_word();
    rmw<B>(A[6] + ship::frame_sel, add<B>, 2);              // addq.b  #2,$2e(a6)
    cmp<B>(7, rd<B>(A[6] + ship::frame_sel));               // cmpi.b  #7,$2e(a6)
    if (cc_hi()) clr<B>(A[6] + ship::frame_sel);            // bls.s / clr.b $2e(a6)
    tst<B>(rd<B>(A[6] + ship::burst_timer));                // tst.b   $26(a6)
    if (cc_mi()) HELPER(shot_sound(0x007F3A, 0x01000031));  // bpl.s / sound
    RTS();                                                  // rts
}

// The multi-stream main shot of ships 1 (group of 4 records per stream,
// type 0x8004) and 2 (5 records, 0x8008).
static void mainshot_streams(bool ship2) {
    shot_list_regs(ram_shots_a1, ram_shot_params);
    put<W>(D[3], move<W>(rd<W>(A[2])));    // move.w  (a2),d3
    tst<W>(rd<W>(ram_pool_level));         // tst.w   ram_pool_level
    if (cc_eq()) {                         // bne.s   .count
        cmp<W>(2, D[3]);                   // cmpi.w  #2,d3
        if (cc_hi()) put(D[3], moveq(2));  // bls.s / moveq #2,d3
    }
    put(D[7], moveq(0));  // moveq   #0,d7
    put(D[4], moveq(0));  // moveq   #0,d4
    level_regs();
    A[4] =
        rd<L>((ship2 ? rom_mainshot_streams_2 : rom_mainshot_streams_1) + lo<W>(D[1]));  // movea.l streams(pc,d1.w),a4
    for (;;) {
        put(D[0], move<L>(rd<L>(A[4] + lo<W>(D[4]))));  // move.l  0(a4,d4.w),d0
        cmp<L>(0xFFFFFFFF, D[0]);                       // cmpi.l  #-1,d0
        if (cc_eq()) break;                             // beq.s   .end
        put<W>(D[4], add<W>(4, D[4]));                  // addq.w  #4,d4
        push(move<L>(A[3]));                            // move.l  a3,-(a7)
        put<W>(D[2], move<W>(D[3]));                    // move.w  d3,d2
        bool found = false;
        do {
            tst<W>(rd<W>(A[3]));  // tst.w   (a3)
            if (cc_pl()) {        // bpl.s   .found
                found = true;
                break;
            }
            A[3] += shot::size;  // lea     48(a3),a3
        } while (dbra(D[2]));    // dbra    d2
        if (found) {
            put(D[7], moveq(1));                                     // moveq   #1,d7
            wr<W>(postinc(A[3]), move<W>(ship2 ? 0x8008 : 0x8004));  // move.w  #type,(a3)+
            A[1] = D[0];                                             // movea.l d0,a1
            if (ship2) A[1] = rd<L>(A[1]);                           // movea.l (a1),a1
            push(move<B>(rd<B>(A[6] + ship::toggle)));               // move.b  $3c(a6),-(a7)
            level_regs();
            JSR(0x008040, shot_init);                       // bsr.w   shot_init
            wr<B>(A[6] + ship::toggle, move<B>(pop<B>()));  // move.b  (a7)+,$3c(a6)
            if (ship2) {
                A[2] = rd<L>(A[4] + lo<W>(D[4]) - 4);    // movea.l -4(a4,d4.w),a2  (the descriptor)
                put<W>(D[1], move<W>(rd<W>(A[2] + 4)));  // move.w  4(a2),d1
                put<W>(D[2], move<W>(rd<W>(A[2] + 6)));  // move.w  6(a2),d2
            }
            put<W>(D[0], move<W>(rd<W>(A[6] + ship::main_level)));  // move.w  $20(a6),d0
            put<W>(D[0], lsl<W>(2, D[0]));                          // lsl.w   #2,d0
            A[2] = rd<L>((ship2 ? rom_mainshot_level_data_2 : rom_mainshot_level_data_1) +
                         lo<W>(D[0]));                       // movea.l level_data(pc,d0.w),a2
            wr<L>(A[3], move<L>(rd<L>(postinc(A[1]))));      // move.l  (a1)+,(a3)     +32
            wr<W>(A[3] + 4, move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,4(a3)    +36
            wr<W>(A[3] + 6, move<W>(rd<W>(postinc(A[2]))));  // move.w  (a2)+,6(a3)    +38
            if (ship2) {
                wr<W>(A[3] + 8, move<W>(D[1]));  // move.w  d1,8(a3)       +40
            } else {
                wr<W>(A[3] + 8, move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,8(a3)    +40
            }
            wr<W>(A[3] + 10, move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,10(a3)   +42
            wr<W>(A[3] + 12, move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,12(a3)   +44
            if (ship2) wr<W>(A[3] - 8, move<W>(D[2]));        // move.w  d2,-8(a3)      +24
            wr<W>(A[3] + 14, move<W>(rd<W>(A[3])));           // move.w  (a3),14(a3)    +46
            wr<B>(A[3] - 6, move<B>(rd<B>(postinc(A[2]))));   // move.b  (a2)+,-6(a3)    +26
            swap_box_word();
            // The streams' frames: the pattern memory steps through them.
            put(D[1], moveq(0));                                 // moveq   #0,d1
            put<B>(D[1], move<B>(rd<B>(A[6] + ship::pattern)));  // move.b  $2f(a6),d1
            put(D[1], mulu(rd<W>(A[3] + 12), D[1]));             // mulu.w  12(a3),d1
            put<W>(D[1], add<W>(rd<W>(A[3]), D[1]));             // add.w   (a3),d1
            cmp<W>(rd<W>(A[3] + 10), D[1]);                      // cmp.w   10(a3),d1
            if (cc_eq()) {                                       // bne.s   .frame
                clr<B>(A[6] + ship::pattern);                    // clr.b   $2f(a6)
                put<W>(D[1], move<W>(rd<W>(A[3])));              // move.w  (a3),d1
            }
            wr<W>(A[3], move<W>(D[1]));  // move.w  d1,(a3)
        }
        A[3] = pop<L>();                       // movea.l (a7)+,a3
        A[3] += (ship2 ? 5 : 4) * shot::size;  // lea     group(a3),a3
    }
    tst<W>(D[7]);                                              // tst.w   d7
    if (cc_eq()) {                                             // bne.s   .fired
        rmw<B>(A[6] + ship::state, bclr<B>, ship::bit_fired);  // bclr    #3,(a6)
        RTS();                                                 // rts
    }
    rmw<B>(A[6] + ship::toggle, eor<B>, 1);       // eori.b  #1,$3c(a6)
    rmw<B>(A[6] + ship::pattern, add<B>, 1);      // addq.b  #1,$2f(a6)
    rmw<B>(A[6] + ship::frame_sel, add<B>, 2);    // addq.b  #2,$2e(a6)
    cmp<B>(5, rd<B>(A[6] + ship::frame_sel));     // cmpi.b  #5,$2e(a6)
    if (cc_hi()) clr<B>(A[6] + ship::frame_sel);  // bls.s / clr.b $2e(a6)
    HELPER(shot_sound(0x0080E6, ship2 ? 0x01000035 : 0x01000033));
    RTS();  // rts
}

GAME_ROUTINE(0x007FD4, mainshot_fire_ship1) { return mainshot_streams(false); }

GAME_ROUTINE(0x008214, mainshot_fire_ship2) { return mainshot_streams(true); }

GAME_ROUTINE(0x008FB6, shot_init) {
    tst<B>(rd<B>(A[5] + 7));                                       // tst.b   7(a5)
    if (cc_ne()) rmw<B>(A[3] - 1, bset<B>, 1);                     // beq.s / bset #1,-1(a3)
    put<W>(D[1], move<W>(rd<W>(postinc(A[1]))));                   // move.w  (a1)+,d1
    put<W>(D[1], add<W>(rd<W>(A[6] + ship::pos_a), D[1]));         // add.w   2(a6),d1
    wr<W>(postinc(A[3]), move<W>(D[1]));                           // move.w  d1,(a3)+
    put<W>(D[1], move<W>(rd<W>(postinc(A[1]))));                   // move.w  (a1)+,d1
    put<W>(D[1], add<W>(rd<W>(A[6] + ship::pos_b), D[1]));         // add.w   4(a6),d1
    wr<W>(postinc(A[3]), move<W>(D[1]));                           // move.w  d1,(a3)+
    rmw<B>(A[6] + ship::toggle, eor<B>, 1);                        // eori.b  #1,$3c(a6)
    wr<L>(postinc(A[3]), move<L>(rd<L>(postinc(A[1]))));           // move.l  (a1)+,(a3)+
    wr<W>(postinc(A[3]), move<W>(rd<W>(postinc(A[1]))));           // move.w  (a1)+,(a3)+
    tst<W>(rd<W>(postinc(A[1])));                                  // tst.w   (a1)+
    if (cc_ne()) {                                                 // beq.s   .word
        push(move<L>(A[2]));                                       // move.l  a2,-(a7)
        A[2] = rd<L>(postinc(A[1]));                               // movea.l (a1)+,a2
        put(D[1], moveq(0));                                       // moveq   #0,d1
        put<B>(D[1], move<B>(rd<B>(A[6] + ship::frame_sel)));      // move.b  $2e(a6),d1
        wr<W>(postinc(A[3]), move<W>(rd<W>(A[2] + lo<W>(D[1]))));  // move.w  0(a2,d1.w),(a3)+
        A[2] = pop<L>();                                           // movea.l (a7)+,a2
    } else {
        wr<W>(postinc(A[3]), move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,(a3)+
    }
    wr<W>(postinc(A[3]), move<W>(rd<W>(postinc(A[1]))));        // move.w  (a1)+,(a3)+   +14
    wr<L>(postinc(A[3]), move<L>(rd<L>(postinc(A[1]))));        // move.l  (a1)+,(a3)+   +16
    wr<L>(postinc(A[3]), move<L>(rd<L>(postinc(A[1]))));        // move.l  (a1)+,(a3)+   +20
    wr<L>(postinc(A[3]), move<L>(rd<L>(postinc(A[1]))));        // move.l  (a1)+,(a3)+   +24
    wr<B>(postinc(A[3]), move<B>(rd<B>(A[6] + ship::toggle)));  // move.b  $3c(a6),(a3)+
    wr<B>(postinc(A[3]), move<B>(D[0]));                        // move.b  d0,(a3)+
    wr<B>(postinc(A[3]), move<B>(rd<B>(A[3] - 20)));            // move.b  -20(a3),(a3)+  (the shot's own byte +10)
    clr<B>(postinc(A[3]));                                      // clr.b   (a3)+
    RTS();                                                      // rts
}

// ---- Sub-weapon ---------------------------------------------------------------

GAME_ROUTINE(0x007D44, shot_b_find_free) {
    shot_list_regs(ram_shots_b1, ram_shot_params + 4);
    put<W>(D[7], move<W>(rd<W>(A[2])));    // move.w  (a2),d7
    tst<W>(rd<W>(ram_pool_level));         // tst.w   ram_pool_level
    if (cc_eq()) {                         // bne.s   .search
        cmp<W>(8, D[7]);                   // cmpi.w  #8,d7
        if (cc_hi()) put(D[7], moveq(8));  // bls.s / moveq #8,d7
    }
    find_free_record();
    RTS();  // rts
}

GAME_ROUTINE(0x007D82, m68k_007D82) { TAIL(shot_b_find_free); }

GAME_ROUTINE(0x007DC0, m68k_007DC0) { TAIL(shot_b_find_free); }

GAME_ROUTINE(0x007DFE, shot_b_find_live) {
    shot_list_regs(ram_shots_b1, ram_shot_params + 4);
    put<W>(D[7], move<W>(rd<W>(A[2])));  // move.w  (a2),d7
    do {
        tst<W>(rd<W>(A[3]));  // tst.w   (a3)
        if (cc_mi()) RTS();   // bmi.s   .found
        A[3] += shot::size;   // lea     48(a3),a3
    } while (dbra(D[7]));     // dbra    d7
    RTS();                    // rts
}

// The sub-weapon animation of one ship; a step with bit 15 in its frame
// marks the point from which a new press starts another burst.
static void subweapon_anim(uint32_t table) {
    for (;;) {
        rmw<B>(A[6] + ship::anim_cd, sub<B>, 1);                                   // subq.b  #1,$36(a6)
        if (cc_cc()) RTS();                                                        // bcc.s   .rts
        put(D[0], moveq(0));                                                       // moveq   #0,d0
        put<B>(D[0], move<B>(rd<B>(A[6] + ship::anim_idx)));                       // move.b  $37(a6),d0
        rmw<B>(A[6] + ship::anim_idx, add<B>, 4);                                  // addq.b  #4,$37(a6)
        wr<B>(A[6] + ship::anim_cd, move<B>(rd<B>(table + lo<W>(D[0]) + 1)));      // move.b  1(a1,d0.w),$36(a6)
        if (cc_mi()) {                                                             // bpl.s   .frame
            clr<W>(A[6] + ship::roll);                                             // clr.w   $4c(a6)
            wr<B>(A[6] + ship::fs_timer, move<B>(rd<B>(A[6] + ship::fs_reload)));  // move.b  $4b(a6),$4a(a6)
            rmw<B>(A[6] + ship::anim_flags, and_<B>, 0x3F);                        // andi.b  #$3f,$4f(a6)
            RTS();                                                                 // rts
        }
        wr<W>(A[6] + ship::code, move<W>(rd<W>(table + lo<W>(D[0]) + 2)));  // move.w  2(a1,d0.w),$c(a6)
        if (cc_pl()) RTS();                                                 // bpl.s   .rts
        rmw<B>(A[6] + ship::anim_flags, or_<B>, 0x40);                      // ori.b   #$40,$4f(a6)
    }
}

GAME_ROUTINE(0x0071DA, subweapon_anim_ship0) { return subweapon_anim(rom_subweapon_anims[0]); }

GAME_ROUTINE(0x007320, subweapon_anim_ship1) { return subweapon_anim(rom_subweapon_anims[1]); }

GAME_ROUTINE(0x0074CA, subweapon_anim_ship2) { return subweapon_anim(rom_subweapon_anims[2]); }

// One list-B shot of a sub-weapon burst.
static void subweapon_fire(int ship_n) {
    shot_list_regs(ram_shots_b1, ram_shot_params + 4);
    put(D[4], moveq(0));                    // moveq   #0,d4
    put<W>(D[7], move<W>(rd<W>(A[2])));     // move.w  (a2),d7
    tst<W>(rd<W>(ram_pool_level));          // tst.w   ram_pool_level
    if (cc_eq()) {                          // bne.s   .count
        cmp<W>(8, D[7]);                    // cmpi.w  #8,d7
        if (cc_hi()) {                      // bls.s   .count
            put<W>(D[4], move<W>(D[7]));    // move.w  d7,d4
            put<W>(D[4], sub<W>(8, D[4]));  // subq.w  #8,d4
            put(D[7], moveq(8));            // moveq   #8,d7
        }
    }
    cmp<B>(rd<B>(A[6] + ship::burst_shots), D[7]);                // cmp.b   $48(a6),d7
    if (cc_cs()) wr<B>(A[6] + ship::burst_timer, move<B>(0xFF));  // bcc.s / move.b #$ff,$26(a6)
    push(move<B>(rd<B>(A[6] + ship::burst_shots)));               // move.b  $48(a6),-(a7)
    rmw<B>(A[6] + ship::burst_shots, add<B>, D[4]);               // add.b   d4,$48(a6)
    if (ship_n == 1) {
        A[1] = rd<L>(rom_subshot_templates_1);  // movea.l templates_1,a1
    } else {
        A[1] = rd<L>(ship_n == 0 ? rom_subshot_templates_0 : rom_subshot_templates_2);  // movea.l templates,a1
        A[1] = rd<L>(A[1]);                                                             // movea.l (a1),a1
    }
    find_free_record();
    if (lo<W>(D[7]) == 0xFFFF) {                             // bmi.s   .none
        wr<B>(A[6] + ship::burst_timer, move<B>(0xFF));      // move.b  #$ff,$26(a6)
        wr<B>(A[6] + ship::burst_shots, move<B>(pop<B>()));  // move.b  (a7)+,$48(a6)
        RTS();                                               // rts
    }
    wr<W>(postinc(A[3]), move<W>(0x800C + 4 * ship_n));      // move.w  #type,(a3)+
    put(D[0], moveq(0));                                     // moveq   #0,d0
    JSR(0x0072B8 + 0x150 * ship_n, shot_init);               // bsr.w   shot_init
    wr<L>(A[3], move<L>(rd<L>(postinc(A[1]))));              // move.l  (a1)+,(a3)     +32
    wr<W>(A[3] + 4, move<W>(rd<W>(postinc(A[1]))));          // move.w  (a1)+,4(a3)    +36
    wr<W>(A[3] + 10, move<W>(rd<W>(postinc(A[1]))));         // move.w  (a1)+,10(a3)   +42
    wr<W>(A[3] + 12, move<W>(rd<W>(postinc(A[1]))));         // move.w  (a1)+,12(a3)   +44
    wr<W>(A[3] + 14, move<W>(rd<W>(A[3])));                  // move.w  (a3),14(a3)    +46
    put(D[0], moveq(0));                                     // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + ship::burst_shots)));  // move.b  $48(a6),d0
    if (ship_n == 1) {
        put<W>(D[1], move<W>(D[0]));       // move.w  d0,d1
        put<W>(D[0], lsl<W>(2, D[0]));     // lsl.w   #2,d0
        put<W>(D[0], add<W>(D[1], D[0]));  // add.w   d1,d0
        put<B>(D[0], add<B>(30, D[0]));    // addi.b  #30,d0
    } else {
        put<W>(D[0], lsl<W>(3, D[0]));   // lsl.w   #3,d0
        put<B>(D[0], add<B>(20, D[0]));  // addi.b  #20,d0
    }
    wr<B>(A[3] - 6, move<B>(D[0]));  // move.b  d0,-6(a3)      +26
    if (ship_n == 1) {
        clr<B>(A[3] - 5);  // clr.b   -5(a3)         +27
    } else {
        put<B>(D[1], move<B>(rd<B>(A[6] + ship::aim)));         // move.b  $49(a6),d1
        if (ship_n == 0) tst<B>(D[1]);                          // tst.b   d1
        else tst<W>(rd<W>(A[6] + ship::move_b));                // tst.w   $32(a6)
        if (cc_eq()) {                                          // bne.s   .aimed
            JSR(0x0072F0 + 0x2F0 * (ship_n / 2), random_byte);  // jsr     random_byte
            put<B>(D[1], add<B>(D[0], D[1]));                   // add.b   d0,d1
        }
        wr<B>(A[3] - 5, move<B>(D[1]));  // move.b  d1,-5(a3)      +27
    }
    swap_box_word();
    clr<W>(A[3] + 6);                                           // clr.w   6(a3)          +38
    wr<B>(A[3] + 7, move<B>(rd<B>(A[6] + ship::burst_shots)));  // move.b  $48(a6),7(a3)
    rmw<B>(A[6] + ship::frame_sel, add<B>, 2);                  // addq.b  #2,$2e(a6)
    cmp<B>(3, rd<B>(A[6] + ship::frame_sel));                   // cmpi.b  #3,$2e(a6)
    if (cc_hi()) clr<B>(A[6] + ship::frame_sel);                // bls.s / clr.b $2e(a6)
    HELPER(shot_sound(0x007310 + 0x150 * ship_n, 0x01000032 + 2 * ship_n));
    wr<B>(A[6] + ship::burst_shots, move<B>(pop<B>()));  // move.b  (a7)+,$48(a6)
    RTS();                                               // rts
}

GAME_ROUTINE(0x007220, subweapon_fire_ship0) { return subweapon_fire(0); }

GAME_ROUTINE(0x007366, subweapon_fire_ship1) { return subweapon_fire(1); }

GAME_ROUTINE(0x007510, subweapon_fire_ship2) { return subweapon_fire(2); }

static void subweapon_anim_call(int ship_n, uint32_t ret) {
    if (ship_n == 0) JSR(ret, subweapon_anim_ship0);       // bsr.w   subweapon_anim_ship0
    else if (ship_n == 1) JSR(ret, subweapon_anim_ship1);  // bsr.w   subweapon_anim_ship1
    else JSR(ret, subweapon_anim_ship2);                   // bsr.w   subweapon_anim_ship2
}

// One shot of the burst: aim first (ships 0 and 2), then the spawner.
static void burst_shot(int ship_n) {
    if (ship_n == 0) {
        rmw<B>(A[6] + ship::burst_shots, add<B>, 1);                // addq.b  #1,$48(a6)
        wr<B>(A[6] + ship::burst_timer, move<B>(1));                // move.b  #1,$26(a6)
        put(D[0], moveq(0x0F));                                     // moveq   #$f,d0
        put<B>(D[0], and_<B>(rd<B>(A[0]), D[0]));                   // and.b   (a0),d0
        put<B>(D[0], move<B>(rd<B>(rom_aim_ship0 + lo<W>(D[0]))));  // move.b  aim0(pc,d0.w),d0
        if (cc_ne()) {                                              // beq.s   .centre
            rmw<B>(A[6] + ship::aim, add<B>, D[0]);                 // add.b   d0,$49(a6)
        } else {
            put<B>(D[0], move<B>(rd<B>(A[6] + ship::aim)));  // move.b  $49(a6),d0
            if (cc_mi()) {                                   // bpl.s   .pos
                put<B>(D[0], add<B>(9, D[0]));               // addi.b  #9,d0
                if (cc_gt()) put(D[0], moveq(0));            // ble.s / moveq #0,d0
            } else {
                put<B>(D[0], sub<B>(9, D[0]));     // subi.b  #9,d0
                if (cc_lt()) put(D[0], moveq(0));  // bge.s / moveq #0,d0
            }
            wr<B>(A[6] + ship::aim, move<B>(D[0]));  // move.b  d0,$49(a6)
        }
        JSR(0x0071B4, subweapon_fire_ship0);  // bsr.w   subweapon_fire_ship0
    } else if (ship_n == 1) {
        rmw<B>(A[6] + ship::burst_shots, add<B>, 1);  // addq.b  #1,$48(a6)
        wr<B>(A[6] + ship::burst_timer, move<B>(1));  // move.b  #1,$26(a6)
        clr<B>(A[6] + ship::burst_left);              // clr.b   $2b(a6)
        JSR(0x007300, subweapon_fire_ship1);          // bsr.w   subweapon_fire_ship1
    } else {
        wr<B>(A[6] + ship::burst_timer, move<B>(1));       // move.b  #1,$26(a6)
        clr<B>(A[6] + ship::burst_left);                   // clr.b   $2b(a6)
        A[1] = rom_aim_ship2;                              // lea     aim2(pc),a1
        btst<B>(5, rd<B>(A[0]));                           // btst    #5,(a0)
        if (cc_ne()) {                                     // beq.s   .table
            tst<B>(rd<B>(A[6] + ship::aim));               // tst.b   $49(a6)
            if (cc_mi()) A[1] = rom_aim_ship2_left;        // bpl.s / lea aim2_left(pc),a1
            else if (cc_ne()) A[1] = rom_aim_ship2_right;  // beq.s / lea aim2_right(pc),a1
        }
        put(D[0], moveq(0x0F));                                  // moveq   #$f,d0
        put<B>(D[0], and_<B>(rd<B>(A[0]), D[0]));                // and.b   (a0),d0
        put<B>(D[0], move<B>(rd<B>(A[1] + lo<W>(D[0]))));        // move.b  0(a1,d0.w),d0
        put<W>(D[0], ext<W>(D[0]));                              // ext.w   d0
        put<W>(D[0], asr<W>(2, D[0]));                           // asr.w   #2,d0
        put(D[1], moveq(0));                                     // moveq   #0,d1
        put<B>(D[1], move<B>(rd<B>(A[6] + ship::burst_shots)));  // move.b  $48(a6),d1
        cmp<W>(6, D[1]);                                         // cmpi.w  #6,d1
        if (cc_hi()) put(D[1], moveq(6));                        // bls.s / moveq #6,d1
        put(D[0], muls(D[1], D[0]));                             // muls.w  d1,d0
        put<B>(D[1], move<B>(rd<B>(A[6] + ship::aim)));          // move.b  $49(a6),d1
        put<W>(D[1], ext<W>(D[1]));                              // ext.w   d1
        put<W>(D[0], add<W>(D[1], D[0]));                        // add.w   d1,d0
        cmp<W>(0xFFE8, D[0]);                                    // cmpi.w  #-24,d0
        if (cc_lt()) put(D[0], moveq(-24));                      // bge.s / moveq #-24,d0
        cmp<W>(24, D[0]);                                        // cmpi.w  #24,d0
        if (cc_gt()) put(D[0], moveq(24));                       // ble.s / moveq #24,d0
        wr<B>(A[6] + ship::aim, move<B>(D[0]));                  // move.b  d0,$49(a6)
        rmw<B>(A[6] + ship::burst_shots, add<B>, 1);             // addq.b  #1,$48(a6)
        JSR(0x0074A8, subweapon_fire_ship2);                     // bsr.w   subweapon_fire_ship2
    }
}

static void subweapon_step(int ship_n) {
    uint32_t base = 0x00710C + 0x172 * ship_n;
    bool start = false, fire = false, countdown = false;
    btst<B>(5, rd<B>(A[0] + 1));  // btst    #5,1(a0)
    bool press = cc_ne();         // bne.s   .press
    if (!press) {
        btst<B>(7, rd<B>(A[6] + ship::anim_flags));  // btst    #7,$4f(a6)
        if (cc_ne()) HELPER(subweapon_anim_call(ship_n, base + 0x10));
        tst<B>(rd<B>(A[6] + ship::burst_timer));  // tst.b   $26(a6)
        if (cc_pl()) {                            // bmi.s   .idle
            countdown = true;
        } else {
            btst<B>(5, rd<B>(A[0]));                     // btst    #5,(a0)
            if (cc_ne()) {                               // beq.s   .tail
                btst<B>(2, rd<B>(ram_settings_a_low));   // btst    #2,ram_settings_a_low
                if (cc_eq()) {                           // bne.s   .press
                    JSR(base + 0x2A, shot_b_find_live);  // bsr.w   shot_b_find_live
                    tst<W>(D[7]);                        // tst.w   d7
                    start = cc_mi();                     // bpl.s   .tail
                } else {
                    press = true;
                }
            }
        }
    }
    if (press) {
        btst<B>(7, rd<B>(A[6] + ship::anim_flags));  // btst    #7,$4f(a6)
        bool may = cc_eq();                          // beq.s   .free
        if (!may) {
            btst<B>(6, rd<B>(A[6] + ship::anim_flags));  // btst    #6,$4f(a6)
            may = cc_ne();                               // bne.s   .free
        }
        if (may) {
            JSR(base + 0x48, shot_b_find_free);  // bsr.w   shot_b_find_free
            tst<W>(D[7]);                        // tst.w   d7
            start = cc_pl();                     // bmi.s   .tail
        } else {
            HELPER(subweapon_anim_call(ship_n, base + 0x52));
            tst<B>(rd<B>(A[6] + ship::burst_timer));  // tst.b   $26(a6)
            countdown = cc_pl();                      // bmi.s   .tail
        }
    }
    bool loop_anim = false;
    if (start) {
        rmw<B>(A[6] + ship::anim_flags, or_<B>, 0x80);      // ori.b   #$80,$4f(a6)
        rmw<B>(A[6] + ship::anim_flags, bclr<B>, 6);        // bclr    #6,$4f(a6)
        clr<B>(A[6] + ship::frame_sel);                     // clr.b   $2e(a6)
        clr<W>(A[6] + ship::anim_cd);                       // clr.w   $36(a6)
        if (ship_n == 1) clr<B>(A[6] + ship::burst_shots);  // clr.b   $48(a6)
        else clr<W>(A[6] + ship::burst_shots);              // clr.w   $48(a6)
        fire = true;
    } else if (countdown) {
        rmw<B>(A[6] + ship::burst_timer, sub<B>, 1);  // subq.b  #1,$26(a6)
        fire = cc_cs();                               // bcs.s   .fire
        loop_anim = true;
    }
    if (fire) {
        HELPER(burst_shot(ship_n));
        loop_anim = true;
    }
    if (loop_anim) {
        cmp<B>(anim_limit[ship_n], rd<B>(A[6] + ship::anim_idx));         // cmpi.b  #limit,$37(a6)
        if (cc_eq()) {                                                    // bne.s   .tail
            clr<B>(A[6] + ship::anim_cd);                                 // clr.b   $36(a6)
            wr<B>(A[6] + ship::anim_idx, move<B>(anim_restart[ship_n]));  // move.b  #restart,$37(a6)
        }
    }
    tst<B>(rd<B>(A[6] + ship::special));   // tst.b   $3f(a6)
    if (cc_ne()) TAIL(ship_frame_select);  // bne.w   ship_frame_select
    return mainshot_step();
}

GAME_ROUTINE(0x00710C, subweapon_ship0) { return subweapon_step(0); }

GAME_ROUTINE(0x00727E, subweapon_ship1) { return subweapon_step(1); }

GAME_ROUTINE(0x0073D4, subweapon_ship2) { return subweapon_step(2); }

}  // namespace game
