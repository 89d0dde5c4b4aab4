// The weapon-slot carrier's six weapons, each in a weapon-slot record of
// its part run: an arm routine (the slot's armed bit, step 0 and a random
// arming delay, carry set when it armed), a start routine (the firing
// parameters, step + 4) and a fire routine that counts the weapon's
// countdown and fires one volley each time it runs out: a ten-bullet
// turning fan, two mirrored four-bullet rakes with a swinging rhythm, a
// pair of turning shots, a single turning shot, six aimed shots per group
// (alternating the target player), and four shots on four turning angles.
// Every bullet leaves from part 0's position.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace weapon_slots {
constexpr uint32_t armed = 0x32;   /* task +0x32 byte: bit k = weapon k armed */
constexpr uint32_t first = 0x280;  // weapon k's slot at first + 16k of the part run
constexpr uint32_t sound_volley = 0x3800001D;
constexpr uint32_t sound_aimed = 0x3800001C;
constexpr uint32_t slot(int k) { return first + weapon_slot::size * static_cast<uint32_t>(k); }
}  // namespace weapon_slots

// The arm routine of weapon k: nothing when it is armed already (Z clear,
// the other flags kept); else step 0, the arming delay base + a random
// byte, and carry set through the status register.
static void weapon_slot_arm(int k, uint16_t base) {
    const uint32_t s = weapon_slots::slot(k);
    const uint32_t entry = 0x03C0F0 + 0x20 * static_cast<uint32_t>(k);
    rmw<B>(A[5] + weapon_slots::armed, bset<B>, static_cast<uint32_t>(k));  // bset    #k,50(a5)
    if (cc_ne()) RTS();                                                     // bne.s   .rts
    clr<B>(A[6] + s + weapon_slot::step);                                   // clr.b   slot+1(a6)
    JSR(entry + 0x12, random_byte_b);                                       // jsr     random_byte_b
    put<W>(D[0], add<W>(base, D[0]));                                       // addi.w  #base,d0
    wr<W>(A[6] + s + weapon_slot::arm_delay, move<W>(D[0]));                // move.w  d0,slot+2(a6)
    ORI_SR(1, entry + 0x1A, entry + 0x1E);                                  // ori.w   #1,sr
    RTS();                                                                  // .rts: rts
}

GAME_ROUTINE(0x03C0F0, weapon_slot_arm_0) { weapon_slot_arm(0, 270); }
GAME_ROUTINE(0x03C110, weapon_slot_arm_1) { weapon_slot_arm(1, 270); }
GAME_ROUTINE(0x03C130, weapon_slot_arm_2) { weapon_slot_arm(2, 270); }
GAME_ROUTINE(0x03C150, weapon_slot_arm_3) { weapon_slot_arm(3, 270); }
GAME_ROUTINE(0x03C170, weapon_slot_arm_4) { weapon_slot_arm(4, 240); }
GAME_ROUTINE(0x03C190, weapon_slot_arm_5) { weapon_slot_arm(5, 360); }

// The end of every start: angle 0 (but weapon 5's), the countdown at 0
// with the pause, and the interval.
static void weapon_slot_timing(uint32_t s, uint16_t pause, uint8_t interval) {
    wr<W>(A[6] + s + weapon_slot::timer, move<W>(pause));        // move.w  #pause,slot+12(a6)
    wr<B>(A[6] + s + weapon_slot::interval, move<B>(interval));  // move.b  #interval,slot+14(a6)
}

GAME_ROUTINE(0x03C21A, weapon_slot_start_0) {
    constexpr uint32_t s = weapon_slots::slot(0);
    rmw<B>(A[6] + s + weapon_slot::step, add<B>, 4);    // addq.b  #4,641(a6)
    clr<W>(A[6] + s + weapon_slot::volleys);            // clr.w   648(a6)
    rmw<B>(A[6] + s + weapon_slot::flags, bclr<B>, 0);  // bclr   #0,650(a6)
    clr<B>(A[6] + s + weapon_slot::angle);              // clr.b   651(a6)
    weapon_slot_timing(s, 3, 3);
    RTS();  // rts
}

GAME_ROUTINE(0x03C30A, weapon_slot_start_1) {
    constexpr uint32_t s = weapon_slots::slot(1);
    rmw<B>(A[6] + s + weapon_slot::step, add<B>, 4);    // addq.b  #4,657(a6)
    clr<W>(A[6] + s + weapon_slot::count);              // clr.w   662(a6)
    clr<W>(A[6] + s + weapon_slot::volleys);            // clr.w   664(a6)
    rmw<B>(A[6] + s + weapon_slot::flags, bclr<B>, 0);  // bclr   #0,666(a6)
    clr<B>(A[6] + s + weapon_slot::angle);              // clr.b   667(a6)
    weapon_slot_timing(s, 8, 3);
    RTS();  // rts
}

GAME_ROUTINE(0x03C478, weapon_slot_start_2) {
    constexpr uint32_t s = weapon_slots::slot(2);
    rmw<B>(A[6] + s + weapon_slot::step, add<B>, 4);    // addq.b  #4,673(a6)
    clr<W>(A[6] + s + weapon_slot::volleys);            // clr.w   680(a6)
    clr<B>(A[6] + s + weapon_slot::flags);              // clr.b   682(a6)
    rmw<B>(A[6] + s + weapon_slot::flags, bclr<B>, 0);  // bclr   #0,682(a6)
    clr<B>(A[6] + s + weapon_slot::angle);              // clr.b   683(a6)
    weapon_slot_timing(s, 1, 3);
    RTS();  // rts
}

GAME_ROUTINE(0x03C56A, weapon_slot_start_3) {
    constexpr uint32_t s = weapon_slots::slot(3);
    rmw<B>(A[6] + s + weapon_slot::step, add<B>, 4);    // addq.b  #4,689(a6)
    clr<W>(A[6] + s + weapon_slot::volleys);            // clr.w   696(a6)
    rmw<B>(A[6] + s + weapon_slot::flags, bclr<B>, 0);  // bclr   #0,698(a6)
    clr<B>(A[6] + s + weapon_slot::angle);              // clr.b   699(a6)
    weapon_slot_timing(s, 1, 1);
    RTS();  // rts
}

GAME_ROUTINE(0x03C648, weapon_slot_start_4) {
    constexpr uint32_t s = weapon_slots::slot(4);
    rmw<B>(A[6] + s + weapon_slot::step, add<B>, 4);          // addq.b  #4,705(a6)
    wr<W>(A[6] + s + weapon_slot::volleys, move<W>(0x0505));  // move.w  #$505,712(a6)
    rmw<B>(A[6] + s + weapon_slot::flags, bclr<B>, 0);        // bclr    #0,714(a6)
    clr<B>(A[6] + s + weapon_slot::angle);                    // clr.b   715(a6)
    weapon_slot_timing(s, 0x18, 3);
    RTS();  // rts
}

GAME_ROUTINE(0x03C742, weapon_slot_start_5) {
    constexpr uint32_t s = weapon_slots::slot(5);
    rmw<B>(A[6] + s + weapon_slot::step, add<B>, 4);  // addq.b  #4,721(a6)
    clr<W>(A[6] + s + weapon_slot::count);            // clr.w   726(a6)
    clr<W>(A[6] + s + weapon_slot::volleys);          // clr.w   728(a6)
    clr<W>(A[6] + s + weapon_slot::flags);            // clr.w   730(a6)
    weapon_slot_timing(s, 5, 3);
    RTS();  // rts
}

// The fire countdown: true when it ran out and took the interval.
static bool weapon_slot_due(uint32_t s) {
    rmw<B>(A[6] + s + weapon_slot::timer, sub<B>, 1);                                        // subq.b  #1,slot+12(a6)
    if (cc_cc()) return false;                                                               // bcc.s   .rts
    wr<B>(A[6] + s + weapon_slot::timer, move<B>(rd<B>(A[6] + s + weapon_slot::interval)));  // move.b slot+14,slot+12
    return true;
}

// D2 := part 0's position and D3 := 0 for the volley's bullets.
static void weapon_slot_origin() {
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], moveq(0));                            // moveq   #0,d3
}

// The volley's sound.
static void weapon_slot_sound(uint32_t sound, uint32_t ret) {
    put(D[0], move<L>(sound));  // move.l  #sound,d0
    JSR(ret, sound_request);    // jsr     sound_request
}

// The group counter: true (carry) when the group has ended.
static bool weapon_slot_group_over(uint32_t s) {
    rmw<B>(A[6] + s + weapon_slot::volleys, sub<B>, 1);  // subq.b  #1,slot+8(a6)
    return cc_cs();                                      // bcc.s   .rts
}

// The reloads at a group's end: the volley count and the pause.
static void weapon_slot_regroup(uint32_t s) {
    wr<B>(A[6] + s + weapon_slot::volleys,
          move<B>(rd<B>(A[6] + s + weapon_slot::volleys_reload)));                        // move.b slot+9,slot+8
    wr<B>(A[6] + s + weapon_slot::timer, move<B>(rd<B>(A[6] + s + weapon_slot::pause)));  // move.b slot+13,slot+12
}

GAME_ROUTINE(0x03C23E, weapon_slot_fire_0) {
    constexpr uint32_t s = weapon_slots::slot(0);
    if (!weapon_slot_due(s)) RTS();
    rmw<B>(A[6] + s + weapon_slot::angle, sub<B>, 5);             // subq.b  #5,651(a6)
    put(D[0], moveq(0x0B));                                       // moveq   #$b,d0
    put<B>(D[1], move<B>(rd<B>(A[6] + s + weapon_slot::angle)));  // move.b 651(a6),d1
    weapon_slot_origin();
    put(D[5], move<L>(0x00010000));  // move.l  #$10000,d5
    put(D[6], moveq(4));             // moveq   #4,d6
    put(D[7], moveq(9));             // moveq   #9,d7
    do {
        JSR(0x03C27C, fire_bullet);        // .fan: jsr fire_bullet
        put(D[0], sub<L>(D[5], D[0]));     // sub.l   d5,d0
        put<B>(D[1], add<B>(D[6], D[1]));  // add.b   d6,d1
    } while (dbra(D[7]));                  // dbf     d7,.fan
    HELPER(weapon_slot_sound(weapon_slots::sound_volley, 0x03C292));
    if (!weapon_slot_group_over(s)) RTS();
    rmw<B>(A[6] + s + weapon_slot::flags, bclr<B>, 0);  // bclr    #0,650(a6)
    weapon_slot_regroup(s);
    RTS();  // rts
}

GAME_ROUTINE(0x03C334, weapon_slot_fire_1) {
    constexpr uint32_t s = weapon_slots::slot(1);
    if (!weapon_slot_due(s)) RTS();
    rmw<B>(A[6] + s + weapon_slot::angle, add<B>, 0x16);          // addi.b  #$16,667(a6)
    put(D[0], move<L>(0xFFFC001A));                               // move.l  #$fffc001a,d0
    put<B>(D[1], move<B>(rd<B>(A[6] + s + weapon_slot::angle)));  // move.b  667(a6),d1
    weapon_slot_origin();
    movem_to_predec<L>(d_regs(0, 1), A[7]);  // movem.l d0-d1,-(a7)
    put(D[7], moveq(3));                     // moveq   #3,d7
    do {
        JSR(0x03C372, fire_bullet);             // .rake: jsr fire_bullet
        put<B>(D[1], sub<B>(4, D[1]));          // subq.b  #4,d1
        put(D[0], sub<L>(0x00020000, D[0]));    // subi.l  #$20000,d0
    } while (dbra(D[7]));                       // dbf     d7,.rake
    movem_from_postinc<L>(d_regs(0, 1), A[7]);  // movem.l (a7)+,d0-d1
    put<B>(D[1], add<B>(0x80, D[1]));           // addi.b  #$80,d1
    put(D[7], moveq(3));                        // moveq   #3,d7
    do {
        JSR(0x03C392, fire_bullet);           // .mirror: jsr fire_bullet
        put<B>(D[1], sub<B>(4, D[1]));        // subq.b  #4,d1
        put(D[0], sub<L>(0x00020000, D[0]));  // subi.l  #$20000,d0
    } while (dbra(D[7]));                     // dbf     d7,.mirror
    HELPER(weapon_slot_sound(weapon_slots::sound_volley, 0x03C3AC));
    if (!weapon_slot_group_over(s)) RTS();
    rmw<B>(A[6] + s + weapon_slot::flags, bclr<B>, 0);  // bclr    #0,666(a6)
    weapon_slot_regroup(s);
    // The rhythm swings: 8 groups with the pause shrinking by one, then 8
    // with it growing again.
    rmw<B>(A[6] + s + weapon_slot::count, add<B>, 1);             // addq.b  #1,662(a6)
    put<B>(D[0], move<B>(rd<B>(A[6] + s + weapon_slot::count)));  // move.b  662(a6),d0
    put<B>(D[0], and_<B>(7, D[0]));                               // andi.b  #7,d0
    btst<B>(3, rd<B>(A[6] + s + weapon_slot::count));             // btst    #3,662(a6)
    if (cc_eq()) {                                                // bne.s   .grow
        rmw<B>(A[6] + s + weapon_slot::timer, sub<B>, D[0]);      // sub.b   d0,668(a6)
        RTS();                                                    // rts
    }
    rmw<B>(A[6] + s + weapon_slot::timer, add<B>, D[0]);  // .grow: add.b d0,668(a6)
    rmw<B>(A[6] + s + weapon_slot::timer, sub<B>, 8);     // subq.b  #8,668(a6)
    RTS();                                                // rts
}

GAME_ROUTINE(0x03C4A2, weapon_slot_fire_2) {
    constexpr uint32_t s = weapon_slots::slot(2);
    if (!weapon_slot_due(s)) RTS();
    rmw<B>(A[6] + s + weapon_slot::flags, add<B>, 6);  // addq.b  #6,682(a6)
    rmw<B>(A[6] + s + weapon_slot::angle, sub<B>, 8);  // subq.b  #8,683(a6)
    put(D[0], move<L>(0xFFFB0013));                    // move.l  #$fffb0013,d0
    weapon_slot_origin();
    put<B>(D[1], move<B>(rd<B>(A[6] + s + weapon_slot::angle)));  // move.b  683(a6),d1
    JSR(0x03C4D2, fire_bullet);                                   // jsr     fire_bullet
    put<B>(D[1], move<B>(rd<B>(A[6] + s + weapon_slot::flags)));  // move.b  682(a6),d1
    JSR(0x03C4DC, fire_bullet);                                   // jsr     fire_bullet
    HELPER(weapon_slot_sound(weapon_slots::sound_volley, 0x03C4E8));
    if (!weapon_slot_group_over(s)) RTS();
    rmw<B>(A[6] + s + weapon_slot::flags, bclr<B>, 0);  // bclr    #0,682(a6)
    weapon_slot_regroup(s);
    RTS();  // rts
}

GAME_ROUTINE(0x03C58E, weapon_slot_fire_3) {
    constexpr uint32_t s = weapon_slots::slot(3);
    if (!weapon_slot_due(s)) RTS();
    rmw<B>(A[6] + s + weapon_slot::angle, sub<B>, 5);  // subq.b  #5,699(a6)
    put(D[0], move<L>(0xFFF80016));                    // move.l  #$fff80016,d0
    weapon_slot_origin();
    put<B>(D[1], move<B>(rd<B>(A[6] + s + weapon_slot::angle)));  // move.b  699(a6),d1
    JSR(0x03C5B8, fire_bullet);                                   // jsr     fire_bullet
    HELPER(weapon_slot_sound(weapon_slots::sound_volley, 0x03C5C4));
    if (!weapon_slot_group_over(s)) RTS();
    rmw<B>(A[6] + s + weapon_slot::flags, bclr<B>, 0);  // bclr    #0,698(a6)
    weapon_slot_regroup(s);
    RTS();  // rts
}

GAME_ROUTINE(0x03C66C, weapon_slot_fire_4) {
    constexpr uint32_t s = weapon_slots::slot(4);
    if (!weapon_slot_due(s)) RTS();
    btst<B>(0, rd<B>(A[6] + s + weapon_slot::flags));         // btst    #0,714(a6)
    if (cc_eq()) {                                            // bne.s   .fire
        JSR(0x03C688, angle256_to_target_player);             // jsr     angle256_to_target_player
        if (cc_cs()) RTS();                                   // bcs.s   .rts
        wr<B>(A[6] + s + weapon_slot::angle, move<B>(D[1]));  // move.b  d1,715(a6)
        rmw<B>(A[6] + s + weapon_slot::flags, bset<B>, 0);    // bset    #0,714(a6)
    }
    put(D[0], moveq(0x0A));  // .fire: moveq #$a,d0
    weapon_slot_origin();
    put<B>(D[1], move<B>(rd<B>(A[6] + s + weapon_slot::angle)));  // move.b  715(a6),d1
    JSR(0x03C6AC, fire_bullet);                                   // jsr     fire_bullet
    HELPER(weapon_slot_sound(weapon_slots::sound_aimed, 0x03C6B8));
    if (!weapon_slot_group_over(s)) RTS();
    rmw<B>(A[5] + task::target_player, eor<B>, 1);      // eori.b  #1,3(a5)
    rmw<B>(A[6] + s + weapon_slot::flags, bclr<B>, 0);  // bclr    #0,714(a6)
    weapon_slot_regroup(s);
    RTS();  // rts
}

GAME_ROUTINE(0x03C766, weapon_slot_fire_5) {
    constexpr uint32_t s = weapon_slots::slot(5);
    constexpr uint32_t angles[4] = {weapon_slot::count, weapon_slot::count_reload, weapon_slot::flags,
                                    weapon_slot::angle};
    if (!weapon_slot_due(s)) RTS();
    rmw<B>(A[6] + s + weapon_slot::count, add<B>, 0x10);         // addi.b  #$10,726(a6)
    rmw<B>(A[6] + s + weapon_slot::count_reload, add<B>, 0x0F);  // addi.b  #$f,727(a6)
    rmw<B>(A[6] + s + weapon_slot::flags, add<B>, 0x0E);         // addi.b  #$e,730(a6)
    rmw<B>(A[6] + s + weapon_slot::angle, add<B>, 0x0D);         // addi.b  #$d,731(a6)
    put(D[0], move<L>(0xFFFE0006));                              // move.l  #$fffe0006,d0
    weapon_slot_origin();
    uint32_t ret = 0x03C7A6;
    for (uint32_t at : angles) {
        put<B>(D[1], move<B>(rd<B>(A[6] + s + at)));  // move.b  angle(a6),d1
        JSR(ret, fire_bullet);                        // jsr     fire_bullet
        put(D[0], sub<L>(0x00020000, D[0]));          // subi.l  #$20000,d0
        ret += 0x10;
    }
    HELPER(weapon_slot_sound(weapon_slots::sound_volley, 0x03C7EC));
    if (!weapon_slot_group_over(s)) RTS();
    weapon_slot_regroup(s);
    RTS();  // rts
}

}  // namespace game
