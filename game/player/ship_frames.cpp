// The ship's look: the sprite frame that banks and pitches with the stick
// (with the exhaust-flame offset and the roll-dependent hit box), and the
// debris sparks of a destroyed ship in the player's 80-record spark list.
#include "game/library/records.h"
#include "game/player/player_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_frame_full_left = 0x0078B0;
constexpr uint32_t rom_frame_roll = 0x0078B6;
constexpr uint32_t rom_frame_full_right = 0x007924;
constexpr uint32_t rom_frame_full_up = 0x007994;
constexpr uint32_t rom_frame_pitch = 0x00799A;
constexpr uint32_t rom_frame_full_down = 0x007A08;
constexpr uint32_t rom_frame_roll_return = 0x007A20;
constexpr uint32_t rom_frame_pitch_return = 0x007A26;
constexpr uint32_t rom_frame_neutral = 0x007AFC;
constexpr uint32_t rom_hitbox_by_roll = 0x007B12;
constexpr uint32_t rom_roll_step_times = 0x007B22;
constexpr uint32_t rom_pitch_step_times = 0x007C84;
constexpr uint32_t debris_records = 80;
constexpr uint32_t debris_size = 10;
}  // namespace

// +12 := the word at table + ship x 2, plus the flame offset +56.
static void frame_plus_flame(uint32_t table) {
    put(D[0], moveq(0));                                       // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + ship::flame)));          // move.b  $38(a6),d0
    put<W>(D[0], add<W>(rd<W>(table + sext<W>(D[5])), D[0]));  // add.w   table(pc,d5.w),d0
    wr<W>(A[6] + ship::code, move<W>(D[0]));                   // move.w  d0,$c(a6)
}

// +12 := the word at base + ship x 2, plus the counter x 9.
static void frame_by_counter(uint32_t base) {
    put<W>(D[0], move<W>(rd<W>(A[6] + ship::roll)));          // move.w  $4c(a6),d0
    put<W>(D[1], move<W>(D[0]));                              // move.w  d0,d1
    put<W>(D[0], lsl<W>(3, D[0]));                            // lsl.w   #3,d0
    put<W>(D[0], add<W>(D[1], D[0]));                         // add.w   d1,d0
    put<W>(D[0], add<W>(rd<W>(base + sext<W>(D[5])), D[0]));  // add.w   base(pc,d5.w),d0
    wr<W>(A[6] + ship::code, move<W>(D[0]));                  // move.w  d0,$c(a6)
}

// Leaves the current frame state: the counter starts again from 0.
static void frame_state_leave() {
    rmw<B>(A[6] + ship::flags1, bclr<B>, 0);                               // bclr    #0,1(a6)
    clr<W>(A[6] + ship::roll);                                             // clr.w   $4c(a6)
    wr<B>(A[6] + ship::fs_timer, move<B>(rd<B>(A[6] + ship::fs_reload)));  // move.b  $4b(a6),$4a(a6)
}

// One step of the counter toward a full bank or pitch: step = -1 or +1,
// the step time from the ship's table at the new counter.
static void frame_counter_step(int step, uint32_t times, bool pitch, uint32_t full, uint32_t full_at, uint32_t base) {
    cmp<W>(full_at, rd<W>(A[6] + ship::roll));                                   // cmpi.w  #full,$4c(a6)
    if (cc_eq()) return frame_plus_flame(full);                                  // beq.s   .full
    rmw<B>(A[6] + ship::fs_timer, sub<B>, 1);                                    // subq.b  #1,$4a(a6)
    if (cc_cs()) {                                                               // bcc.s   .frame
        if (step < 0) rmw<W>(A[6] + ship::roll, sub<W>, 1);                      // subq.w  #1,$4c(a6)
        else rmw<W>(A[6] + ship::roll, add<W>, 1);                               // addq.w  #1,$4c(a6)
        if (pitch) rmw<B>(A[6] + ship::flags1, bset<B>, 1);                      // bset    #1,1(a6)
        else rmw<B>(A[6] + ship::flags1, bclr<B>, 1);                            // bclr    #1,1(a6)
        A[1] = rd<L>(times + sext<W>(D[6]));                                     // movea.l times(pc,d6.w),a1
        put<W>(D[0], move<W>(rd<W>(A[6] + ship::roll)));                         // move.w  $4c(a6),d0
        put<W>(D[0], add<W>(D[0], D[0]));                                        // add.w   d0,d0
        wr<B>(A[6] + ship::fs_timer, move<B>(rd<B>(A[1] + sext<W>(D[0]) + 1)));  // move.b  1(a1,d0.w),$4a(a6)
    }
    return frame_by_counter(base);
}

static void frame_neutral() {
    clr<B>(A[6] + ship::fs_timer);  // clr.b   $4a(a6)
    return frame_plus_flame(rom_frame_neutral);
}

// The stick released: the counter is rescaled once, then steps back to 0
// every third frame.
static void frame_return() {
    btst<B>(0, rd<B>(A[6] + ship::flags1));               // btst    #0,1(a6)
    if (cc_eq()) {                                        // bne.s   .returning
        put<W>(D[0], move<W>(rd<W>(A[6] + ship::roll)));  // move.w  $4c(a6),d0
        if (cc_eq()) return frame_neutral();              // beq.s   .neutral
        put(D[0], ext<L>(D[0]));                          // ext.l   d0
        btst<B>(1, rd<B>(A[6] + ship::flags1));           // btst    #1,1(a6)
        if (cc_ne()) {                                    // beq.s   .roll
            DIVS(D[0], 2, 0x007A8C, 0x007A8E);            // divs.w  #2,d0
            put(D[0], muls(6, D[0]));                     // muls.w  #6,d0
            DIVS(D[0], 7, 0x007A94, 0x007A98);            // divs.w  #7,d0
        } else {
            DIVS(D[0], 6, 0x007A9C, 0x007AA0);  // divs.w  #6,d0
        }
        wr<W>(A[6] + ship::roll, move<W>(D[0]));   // move.w  d0,$4c(a6)
        rmw<B>(A[6] + ship::flags1, bset<B>, 0);   // bset    #0,1(a6)
        wr<B>(A[6] + ship::fs_timer, move<B>(2));  // move.b  #2,$4a(a6)
    }
    uint32_t base = rom_frame_roll_return;
    btst<B>(1, rd<B>(A[6] + ship::flags1));                 // btst    #1,1(a6)
    if (cc_ne()) base = rom_frame_pitch_return;             // beq.s / lea pitch_return,a1
    rmw<B>(A[6] + ship::fs_timer, sub<B>, 1);               // subq.b  #1,$4a(a6)
    if (cc_cs()) {                                          // bcc.s   .frame
        wr<B>(A[6] + ship::fs_timer, move<B>(2));           // move.b  #2,$4a(a6)
        tst<W>(rd<W>(A[6] + ship::roll));                   // tst.w   $4c(a6)
        if (cc_mi()) rmw<W>(A[6] + ship::roll, add<W>, 1);  // bpl.s / addq.w #1,$4c(a6)
        else rmw<W>(A[6] + ship::roll, sub<W>, 1);          // subq.w  #1,$4c(a6)
        if (cc_eq()) {                                      // bne.s   .frame
            rmw<B>(A[6] + ship::flags1, and_<B>, 0xFC);     // andi.b  #$fc,1(a6)
            return frame_neutral();
        }
    }
    return frame_by_counter(base);
}

static void frame_by_stick() {
    wr<W>(A[6] + ship::offset_a, move<W>(0xFA00));  // move.w  #$fa00,6(a6)
    wr<W>(A[6] + ship::offset_b, move<W>(0xFA00));  // move.w  #$fa00,8(a6)
    wr<W>(A[6] + ship::tiles, move<W>(0x0303));     // move.w  #$303,$e(a6)
    clr<B>(A[6] + ship::fs_reload);                 // clr.b   $4b(a6)
    btst<B>(2, rd<B>(A[0]));                        // btst    #2,(a0)
    if (cc_ne()) {                                  // beq.s   .right
        btst<B>(1, rd<B>(A[6] + ship::flags1));     // btst    #1,1(a6)
        bool leave = cc_ne();
        if (!leave) {
            tst<W>(rd<W>(A[6] + ship::roll));  // tst.w   $4c(a6)
            leave = cc_gt();                   // bgt.s   .leave
        }
        if (!leave) {
            btst<B>(0, rd<B>(A[6] + ship::flags1));  // btst    #0,1(a6)
            leave = cc_ne();                         // bne.s   .leave
        }
        if (leave) frame_state_leave();
        return frame_counter_step(-1, rom_roll_step_times, false, rom_frame_full_left, 0xFFE4, rom_frame_roll);
    }
    btst<B>(3, rd<B>(A[0]));                     // btst    #3,(a0)
    if (cc_ne()) {                               // beq.s   .up
        btst<B>(1, rd<B>(A[6] + ship::flags1));  // btst    #1,1(a6)
        bool leave = cc_ne();
        if (!leave) {
            tst<W>(rd<W>(A[6] + ship::roll));  // tst.w   $4c(a6)
            leave = cc_lt();                   // blt.s   .leave
        }
        if (!leave) {
            btst<B>(0, rd<B>(A[6] + ship::flags1));  // btst    #0,1(a6)
            leave = cc_ne();                         // bne.s   .leave
        }
        if (leave) frame_state_leave();
        return frame_counter_step(1, rom_roll_step_times, false, rom_frame_full_right, 28, rom_frame_roll);
    }
    for (int down = 0; down < 2; ++down) {
        btst<B>(down, rd<B>(A[0]));              // btst    #0/#1,(a0)
        if (cc_eq()) continue;                   // beq.s   .next
        btst<B>(1, rd<B>(A[6] + ship::flags1));  // btst    #1,1(a6)
        bool stay = cc_ne();
        if (stay) {
            tst<W>(rd<W>(A[6] + ship::roll));  // tst.w   $4c(a6)
            stay = down ? cc_ge() : cc_le();   // bgt.s / blt.s .leave
        }
        if (stay) {
            btst<B>(0, rd<B>(A[6] + ship::flags1));  // btst    #0,1(a6)
            stay = cc_eq();                          // bne.s   .leave
        }
        if (!stay) frame_state_leave();
        if (down) return frame_counter_step(1, rom_pitch_step_times, true, rom_frame_full_down, 11, rom_frame_pitch);
        return frame_counter_step(-1, rom_pitch_step_times, true, rom_frame_full_up, 0xFFF5, rom_frame_pitch);
    }
    return frame_return();
}

GAME_ROUTINE(0x0077E0, ship_frame_select) {
    tst<B>(rd<B>(A[6] + ship::special));                       // tst.b   $3f(a6)
    if (cc_ne()) {                                             // beq.s   .flight
        btst<B>(1, rd<B>(A[6] + ship::special));               // btst    #1,$3f(a6)
        if (cc_ne()) {                                         // beq.s   .hitbox
            put(D[2], moveq(0));                               // moveq   #0,d2
            put<B>(D[2], move<B>(rd<B>(A[6] + ship::flame)));  // move.b  $38(a6),d2
            cmp<B>(35, D[2]);                                  // cmpi.b  #35,d2
            if (cc_hi()) put<B>(D[2], sub<B>(36, D[2]));       // bls.s / subi.b #36,d2
            rmw<W>(A[6] + ship::code, add<W>, D[2]);           // add.w   d2,$c(a6)
        }
    } else {
        btst<B>(7, rd<B>(A[6] + ship::anim_flags));  // btst    #7,$4f(a6)
        if (cc_eq()) frame_by_stick();               // bne.s   .hitbox
    }
    // The hit box on axis B narrows with the roll; pitching keeps the first.
    A[1] = rom_hitbox_by_roll;                            // lea     rom_hitbox_by_roll,a1
    btst<B>(1, rd<B>(A[6] + ship::flags1));               // btst    #1,1(a6)
    if (cc_eq()) {                                        // bne.s   .box
        put<W>(D[0], move<W>(rd<W>(A[6] + ship::roll)));  // move.w  $4c(a6),d0
        put<W>(D[0], asr<W>(1, D[0]));                    // asr.w   #1,d0
        put<W>(D[0], and_<W>(0xFFFC, D[0]));              // andi.w  #$fffc,d0
        adda_w(A[1], D[0]);                               // adda.w  d0,a1
    }
    wr<L>(A[6] + ship::box_b, move<L>(rd<L>(A[1])));  // move.l  (a1),$14(a6)
    RTS();                                            // rts
}

GAME_ROUTINE(0x008ECE, debris_spawn) {
    A[1] = ram_debris1;                    // lea     ram_debris1,a1
    tst<B>(rd<B>(A[5] + 7));               // tst.b   7(a5)
    if (cc_ne()) A[1] = ram_debris2;       // beq.s / lea ram_debris2,a1
    put(D[7], moveq(debris_records - 1));  // moveq   #79,d7
    do {
        tst<W>(rd<W>(A[1]));                                  // tst.w   (a1)
        if (cc_eq()) {                                        // bne.s   .next
            wr<L>(A[1], move<L>(rd<L>(A[6] + ship::pos_a)));  // move.l  2(a6),(a1)
            JSR(0x008EEC, random_byte_7f);                    // jsr     random_byte_7f
            put<W>(D[0], and_<W>(15, D[0]));                  // andi.w  #15,d0
            put<W>(D[0], add<W>(0x54C9, D[0]));               // addi.w  #$54c9,d0
            wr<W>(A[1] + 4, move<W>(D[0]));                   // move.w  d0,4(a1)
            JSR(0x008EFE, random_byte_b);                     // jsr     random_byte_b
            put<W>(D[1], move<W>(D[0]));                      // move.w  d0,d1
            JSR(0x008F06, random_byte_7f);                    // jsr     random_byte_7f
            put<B>(D[0], add<B>(8, D[0]));                    // addq.b  #8,d0
            JSR(0x008F0E, velocity256_from_direction);        // jsr     velocity256_from_direction
            wr<W>(A[1] + 6, move<W>(D[2]));                   // move.w  d2,6(a1)
            wr<W>(A[1] + 8, move<W>(D[3]));                   // move.w  d3,8(a1)
        }
        A[1] += debris_size;  // lea     10(a1),a1
    } while (dbra(D[7]));     // dbra    d7
    RTS();                    // rts
}

GAME_ROUTINE(0x008F28, debris_update) {
    put<W>(D[6], move<W>(rd<W>(A[6] + ship::choice)));              // move.w  $1c(a6),d6
    put<W>(D[6], add<W>(D[6], D[6]));                               // add.w   d6,d6
    put<W>(D[6], move<W>(rd<W>(rom_debris_attr + sext<W>(D[6]))));  // move.w  attr(pc,d6.w),d6
    A[1] = ram_debris1;                                             // lea     ram_debris1,a1
    tst<B>(rd<B>(A[5] + 7));                                        // tst.b   7(a5)
    if (cc_ne()) A[1] = ram_debris2;                                // beq.s / lea ram_debris2,a1
    put(D[7], moveq(debris_records - 1));                           // moveq   #79,d7
    do {
        tst<W>(rd<W>(A[1]));                  // tst.w   (a1)
        if (cc_ne()) {                        // beq.s   .next
            rmw<W>(A[1] + 4, add<W>, 1);      // addq.w  #1,4(a1)
            cmp<W>(0x54F1, rd<W>(A[1] + 4));  // cmpi.w  #$54f1,4(a1)
            bool gone = cc_eq();              // beq.s   .free
            if (!gone) {
                put<W>(D[0], move<W>(rd<W>(A[1] + 8)));  // move.w  8(a1),d0
                rmw<W>(A[1] + 2, add<W>, D[0]);          // add.w   d0,2(a1)
                cmp<W>(0x3C00, rd<W>(A[1] + 2));         // cmpi.w  #$3c00,2(a1)
                gone = cc_cc();                          // bcc.s   .free
            }
            if (!gone) {
                put<W>(D[0], move<W>(rd<W>(A[1] + 6)));  // move.w  6(a1),d0
                rmw<W>(A[1], add<W>, D[0]);              // add.w   d0,(a1)
                cmp<W>(0x5000, rd<W>(A[1]));             // cmpi.w  #$5000,(a1)
                gone = cc_cc();                          // bcc.s   .free
            }
            if (gone) {
                clr<W>(A[1]);  // clr.w   (a1)
            } else {
                put<W>(D[1], move<W>(rd<W>(A[1])));        // move.w  (a1),d1
                put<W>(D[1], sub<W>(0x0200, D[1]));        // subi.w  #$200,d1
                put<W>(D[2], move<W>(rd<W>(A[1] + 2)));    // move.w  2(a1),d2
                put<W>(D[2], sub<W>(0x0200, D[2]));        // subi.w  #$200,d2
                put<W>(D[3], move<W>(D[6]));               // move.w  d6,d3
                put<W>(D[4], move<W>(rd<W>(A[1] + 4)));    // move.w  4(a1),d4
                put<W>(D[5], move<W>(0x0101));             // move.w  #$101,d5
                JSR(0x008F9E, sprite_put_regs_staged_d4);  // jsr     sprite_put_regs_staged_d4
            }
        }
        A[1] += debris_size;  // lea     10(a1),a1
    } while (dbra(D[7]));     // dbra    d7
    RTS();                    // rts
}

}  // namespace game
