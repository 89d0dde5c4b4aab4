// The tile roamer's gun: one weapon slot (record 6 of its part run) whose
// step byte runs one of five programs, each a set-up that writes the
// slot's counters and a firing handler that counts them down: sweep (aimed
// pairs with a sweeping offset and double fans), ring (sixteen triples all
// round), stream (seventeen-bullet ladders, aimed and rotating in turn),
// twin fans (two mirrored fans and an object of type 0xBB) and burst (the
// aimed burst of heavy shots and bullets). Also the entrance's spray
// volley, thrown through the five spray bursts.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace roamer_gun {
// The gun slot's fields, from the first part record.
constexpr uint32_t slot = 0x2E0;
constexpr uint32_t step = slot + weapon_slot::step;
constexpr uint32_t pair_timer = slot + weapon_slot::count;
constexpr uint32_t pair_reload = slot + weapon_slot::count_reload;
constexpr uint32_t volleys = slot + weapon_slot::volleys;
constexpr uint32_t volleys_reload = slot + weapon_slot::volleys_reload;
constexpr uint32_t flags = slot + weapon_slot::flags;
constexpr uint32_t angle = slot + weapon_slot::angle;
constexpr uint32_t timer = slot + weapon_slot::timer;
constexpr uint32_t pause = slot + weapon_slot::pause;
constexpr uint32_t interval = slot + weapon_slot::interval;  // also the sweep offset, signed
constexpr uint32_t spread = slot + weapon_slot::spread;      // pair spread; the stream's rotation step

constexpr uint32_t sound_volley = 0x3800001D;
constexpr uint32_t object_fan_piece = 0xBB000000;
}  // namespace roamer_gun

namespace roamer_burst {
// The ten heavy shots: speed byte, offset from the aim, object type.
struct Shot {
    uint8_t speed, offset;
    uint32_t type;
};
constexpr Shot shots[10] = {
    {0x1D, 0xFC, 0xBE000000}, {0x1F, 0x03, 0xBD000000}, {0x1F, 0x00, 0xBE000000}, {0x22, 0x02, 0xBE000000},
    {0x2A, 0x02, 0xBD000000}, {0x2D, 0xFD, 0xBE000000}, {0x28, 0xFB, 0xBE000000}, {0x25, 0xFD, 0xBD000000},
    {0x24, 0x04, 0xBE000000}, {0x30, 0x00, 0xBD000000},
};
constexpr uint32_t block_speed = 4;      // SpawnParams +4 byte
constexpr uint32_t block_direction = 5;  // SpawnParams +5 byte
}  // namespace roamer_burst

// D2 := part 0's position, D3 := 0: the origin of every bullet.
static void roamer_gun_origin() {
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], moveq(0));                            // moveq   #0,d3
}

// The volley count: when it runs out, its reload and the pause.
static void roamer_gun_group_end() {
    rmw<B>(A[6] + roamer_gun::volleys, sub<B>, 1);                                         // subq.b  #1,744(a6)
    if (cc_cc()) return;                                                                   // bcc.s   .rts
    wr<B>(A[6] + roamer_gun::volleys, move<B>(rd<B>(A[6] + roamer_gun::volleys_reload)));  // move.b 745(a6),744(a6)
    wr<B>(A[6] + roamer_gun::timer, move<B>(rd<B>(A[6] + roamer_gun::pause)));             // move.b 749(a6),748(a6)
}

GAME_ROUTINE(0x03921C, roamer_gun_setup_sweep) {
    rmw<B>(A[6] + roamer_gun::step, add<B>, 4);             // addq.b  #4,737(a6)
    wr<W>(A[6] + roamer_gun::pair_timer, move<W>(0x1802));  // move.w  #$1802,742(a6)
    rmw<B>(A[6] + roamer_gun::flags, bclr<B>, 0);           // bclr    #0,746(a6)
    clr<B>(A[6] + roamer_gun::interval);                    // clr.b   750(a6)
    wr<B>(A[6] + roamer_gun::spread, move<B>(0x30));        // move.b  #$30,751(a6)
    clr<W>(A[6] + roamer_gun::volleys);                     // clr.w   744(a6)
    clr<B>(A[6] + roamer_gun::angle);                       // clr.b   747(a6)
    wr<W>(A[6] + roamer_gun::timer, move<W>(0x1805));       // move.w  #$1805,748(a6)
    RTS();                                                  // rts
}

GAME_ROUTINE(0x03924C, roamer_gun_sweep) {
    rmw<B>(A[6] + roamer_gun::pair_timer, sub<B>, 1);                                          // subq.b  #1,742(a6)
    if (cc_cs()) {                                                                             // bcc.s   .spread
        wr<B>(A[6] + roamer_gun::pair_timer, move<B>(rd<B>(A[6] + roamer_gun::pair_reload)));  // move.b 743(a6),742(a6)
        put(D[2], moveq(0));                                                                   // moveq   #0,d2
        put<W>(D[3], move<W>(0x1E00));                                                         // move.w  #$1e00,d3
        JSR(0x039264, angle256_from_object);  // jsr     angle256_from_object
        put(D[0], move<L>(0x0002000A));       // move.l  #$2000a,d0
        roamer_gun_origin();
        put<B>(D[5], move<B>(D[1]));                                     // move.b  d1,d5
        put<B>(D[1], add<B>(rd<B>(A[6] + roamer_gun::spread), D[1]));    // add.b   751(a6),d1
        put<B>(D[1], add<B>(rd<B>(A[6] + roamer_gun::interval), D[1]));  // add.b   750(a6),d1
        put<B>(D[1], add<B>(0x0E, D[1]));                                // addi.b  #$e,d1
        JSR(0x039286, fire_bullet);                                      // jsr     fire_bullet
        put<B>(D[1], move<B>(D[5]));                                     // move.b  d5,d1
        put<B>(D[1], sub<B>(rd<B>(A[6] + roamer_gun::spread), D[1]));    // sub.b   751(a6),d1
        put<B>(D[1], add<B>(rd<B>(A[6] + roamer_gun::interval), D[1]));  // add.b   750(a6),d1
        put<B>(D[1], sub<B>(0x0E, D[1]));                                // subi.b  #$e,d1
        JSR(0x03929C, fire_bullet);                                      // jsr     fire_bullet
        btst<B>(0, rd<B>(A[6] + roamer_gun::flags));                     // btst    #0,746(a6)
        if (cc_eq()) {                                                   // bne.s   .down
            rmw<B>(A[6] + roamer_gun::interval, add<B>, 1);              // addq.b  #1,750(a6)
            cmp<B>(0x18, rd<B>(A[6] + roamer_gun::interval));            // cmpi.b  #$18,750(a6)
            if (cc_gt()) rmw<B>(A[6] + roamer_gun::flags, bchg<B>, 0);   // ble.s / bchg #0,746(a6)
        } else {
            rmw<B>(A[6] + roamer_gun::interval, sub<B>, 1);             // .down: subq.b #1,750(a6)
            cmp<B>(0xE8, rd<B>(A[6] + roamer_gun::interval));           // cmpi.b  #-$18,750(a6)
            if (cc_lt()) rmw<B>(A[6] + roamer_gun::flags, bchg<B>, 0);  // bge.s / bchg #0,746(a6)
        }
    }
    tst<W>(rd<W>(ram_frame_parity));                                // .spread: tst.w ram_frame_parity
    if (cc_ne()) {                                                  // beq.s   .fans
        tst<B>(rd<B>(A[6] + roamer_gun::spread));                   // tst.b   751(a6)
        if (cc_ne()) rmw<B>(A[6] + roamer_gun::spread, sub<B>, 1);  // beq.s / subq.b #1,751(a6)
    }
    rmw<B>(A[6] + roamer_gun::timer, sub<B>, 1);                                   // .fans: subq.b #1,748(a6)
    if (cc_cc()) RTS();                                                            // bcc.s   .rts
    wr<B>(A[6] + roamer_gun::timer, move<B>(rd<B>(A[6] + roamer_gun::interval)));  // move.b 750(a6),748(a6)
    rmw<B>(A[6] + roamer_gun::angle, sub<B>, 0x0B);                                // subi.b  #$b,747(a6)
    put<B>(D[1], move<B>(rd<B>(A[6] + roamer_gun::angle)));                        // move.b  747(a6),d1
    put(D[0], move<L>(0xFFFB0022));                                                // move.l  #$fffb0022,d0
    roamer_gun_origin();
    put(D[7], moveq(5));  // moveq   #5,d7
    do {
        JSR(0x039356, fire_bullet);                // .pair: jsr fire_bullet
        put<B>(D[1], neg<B>(D[1]));                // neg.b   d1
        JSR(0x03935E, fire_bullet);                // jsr     fire_bullet
        put<B>(D[1], neg<B>(D[1]));                // neg.b   d1
        put<B>(D[1], add<B>(6, D[1]));             // addq.b  #6,d1
        put(D[0], sub<L>(0x00010000, D[0]));       // subi.l  #$10000,d0
    } while (dbra(D[7]));                          // dbf     d7,.pair
    put(D[0], move<L>(roamer_gun::sound_volley));  // move.l  #$3800001d,d0
    JSR(0x039378, sound_request);                  // jsr     sound_request
    roamer_gun_group_end();
    RTS();  // .rts: rts
}

GAME_ROUTINE(0x039388, roamer_gun_setup_ring) {
    rmw<B>(A[6] + roamer_gun::step, add<B>, 4);        // addq.b  #4,737(a6)
    clr<W>(A[6] + roamer_gun::volleys);                // clr.w   744(a6)
    clr<B>(A[6] + roamer_gun::angle);                  // clr.b   747(a6)
    wr<W>(A[6] + roamer_gun::timer, move<W>(0x0409));  // move.w  #$409,748(a6)
    wr<B>(A[6] + roamer_gun::interval, move<B>(1));    // move.b  #1,750(a6)
    rmw<B>(A[6] + roamer_gun::flags, bclr<B>, 0);      // bclr    #0,746(a6)
    RTS();                                             // rts
}

GAME_ROUTINE(0x0393AC, roamer_gun_ring) {
    rmw<B>(A[6] + roamer_gun::timer, sub<B>, 1);  // subq.b  #1,748(a6)
    if (cc_cc()) RTS();                           // bcc.s   .rts
    // Kept as the game does it: held off here, the countdown is not
    // reloaded and the next ring waits 256 calls.
    tst<W>(rd<W>(ram_no_fire_timer));                                              // tst.w   ram_no_fire_timer
    if (cc_ne()) RTS();                                                            // bne.s   .rts
    wr<B>(A[6] + roamer_gun::timer, move<B>(rd<B>(A[6] + roamer_gun::interval)));  // move.b 750(a6),748(a6)
    rmw<B>(A[6] + roamer_gun::angle, add<B>, 8);                                   // addq.b  #8,747(a6)
    put(D[0], move<L>(0xFFFE0011));                                                // move.l  #$fffe0011,d0
    roamer_gun_origin();
    put<B>(D[1], move<B>(rd<B>(A[6] + roamer_gun::angle)));  // move.b  747(a6),d1
    put<B>(D[1], sub<B>(0x78, D[1]));                        // subi.b  #$78,d1
    put(D[7], moveq(15));                                    // moveq   #15,d7
    do {
        JSR(0x0393E8, roamer_fire_triple);          // .ring: bsr.s roamer_fire_triple
        put<B>(D[1], add<B>(0x10, D[1]));           // addi.b  #$10,d1
    } while (dbra(D[7]));                           // dbf     d7,.ring
    put(D[0], move<L>(roamer_gun::sound_volley));   // move.l  #$3800001d,d0
    JSR(0x0393FC, sound_request);                   // jsr     sound_request
    rmw<B>(A[6] + roamer_gun::volleys, sub<B>, 1);  // subq.b  #1,744(a6)
    if (cc_cc()) RTS();                             // bcc.s   .rts
    rmw<B>(A[6] + roamer_gun::flags, bclr<B>, 0);   // bclr    #0,746(a6)
    wr<B>(A[6] + roamer_gun::volleys, move<B>(rd<B>(A[6] + roamer_gun::volleys_reload)));  // move.b 745(a6),744(a6)
    wr<B>(A[6] + roamer_gun::timer, move<B>(rd<B>(A[6] + roamer_gun::pause)));             // move.b 749(a6),748(a6)
    RTS();                                                                                 // .rts: rts
}

GAME_ROUTINE(0x039418, roamer_fire_triple) {
    JSR(0x03941E, fire_bullet);     // jsr     fire_bullet
    put<B>(D[1], add<B>(2, D[1]));  // addq.b  #2,d1
    JSR(0x039426, fire_bullet);     // jsr     fire_bullet
    put<B>(D[1], sub<B>(4, D[1]));  // subq.b  #4,d1
    JSR(0x03942E, fire_bullet);     // jsr     fire_bullet
    put<B>(D[1], add<B>(2, D[1]));  // addq.b  #2,d1
    RTS();                          // rts
}

GAME_ROUTINE(0x039470, roamer_gun_setup_stream) {
    rmw<B>(A[6] + roamer_gun::step, add<B>, 4);          // addq.b  #4,737(a6)
    clr<W>(A[6] + roamer_gun::volleys);                  // clr.w   744(a6)
    wr<W>(A[6] + roamer_gun::timer, move<W>(0x0004));    // move.w  #4,748(a6)
    wr<B>(A[6] + roamer_gun::interval, move<B>(1));      // move.b  #1,750(a6)
    rmw<B>(A[6] + roamer_gun::flags, bchg<B>, 0);        // bchg    #0,746(a6)
    if (cc_ne()) {                                       // beq.s   .rotating
        rmw<B>(A[5] + task::target_player, bchg<B>, 0);  // bchg  #0,3(a5)
        RTS();                                           // rts
    }
    JSR(0x039496, angle256_to_target_player);  // .rotating: jsr angle256_to_target_player
    put<B>(D[2], move<B>(D[1]));               // move.b  d1,d2
    put<B>(D[2], sub<B>(0x18, D[2]));          // subi.b  #$18,d2
    put<B>(D[3], move<B>(D[1]));               // move.b  d1,d3
    put<B>(D[3], add<B>(0x18, D[3]));          // addi.b  #$18,d3
    // Mended: the game draws without end until the angle lies outside the
    // aim's +-0x18; here the last candidate is kept after retry_limit draws.
    Retries draws;
    for (;;) {
        JSR(0x0394A6, random_byte_b);       // .draw: jsr random_byte_b
        put<W>(D[0], and_<W>(0x7F, D[0]));  // andi.w  #$7f,d0
        put<W>(D[0], add<W>(0x40, D[0]));   // addi.w  #$40,d0
        cmp<B>(D[2], D[0]);                 // cmp.b   d2,d0
        if (cc_cs()) break;                 // bcs.s   .take
        cmp<B>(D[3], D[0]);                 // cmp.b   d3,d0
        if (cc_cc()) break;                 // bcc.s   .take
        if (!draws.again()) break;
    }                                                              // bra.s   .draw
    wr<B>(A[6] + roamer_gun::angle, move<B>(D[0]));                // .take: move.b d0,747(a6)
    wr<B>(A[6] + roamer_gun::spread, move<B>(5));                  // move.b  #5,751(a6)
    cmp<B>(0x7F, D[0]);                                            // cmpi.b  #$7f,d0
    if (cc_hi()) wr<B>(A[6] + roamer_gun::spread, move<B>(0xFB));  // bls.s / move.b #-5,751(a6)
    RTS();                                                         // rts
}

GAME_ROUTINE(0x0394D8, roamer_gun_stream) {
    tst<W>(rd<W>(ram_no_fire_timer));                                              // tst.w   ram_no_fire_timer
    if (cc_ne()) RTS();                                                            // bne.s   .rts
    rmw<B>(A[6] + roamer_gun::timer, sub<B>, 1);                                   // subq.b  #1,748(a6)
    if (cc_cc()) RTS();                                                            // bcc.s   .rts
    wr<B>(A[6] + roamer_gun::timer, move<B>(rd<B>(A[6] + roamer_gun::interval)));  // move.b 750(a6),748(a6)
    btst<B>(0, rd<B>(A[6] + roamer_gun::flags));                                   // btst    #0,746(a6)
    if (cc_eq()) {                                                                 // bne.s   .rotating
        rmw<W>(A[6] + head::pos_b, add<W>, 0x0200);                                // addi.w  #$200,4(a6)
        JSR(0x039500, angle256_to_target_player);                                  // jsr     angle256_to_target_player
        if (cc_cs()) RTS();                                                        // bcs.s   .rts
        wr<B>(A[6] + roamer_gun::angle, move<B>(D[1]));                            // move.b  d1,747(a6)
        put(D[0], move<L>(0xFFF40020));                                            // move.l  #$fff40020,d0
    } else {
        rmw<W>(A[6] + head::pos_b, sub<W>, 0x0200);               // .rotating: subi.w #$200,4(a6)
        put<B>(D[0], move<B>(rd<B>(A[6] + roamer_gun::spread)));  // move.b  751(a6),d0
        rmw<B>(A[6] + roamer_gun::angle, add<B>, D[0]);           // add.b   d0,747(a6)
        put<B>(D[1], move<B>(rd<B>(A[6] + roamer_gun::angle)));   // move.b  747(a6),d1
        put(D[0], move<L>(0xFFF40021));                           // move.l  #$fff40021,d0
    }
    roamer_gun_origin();   // .fire
    put(D[7], moveq(16));  // moveq   #16,d7
    do {
        JSR(0x039540, fire_bullet);                // .ladder: jsr fire_bullet
        put(D[0], add<L>(0x00020000, D[0]));       // addi.l  #$20000,d0
    } while (dbra(D[7]));                          // dbf     d7,.ladder
    put(D[0], move<L>(roamer_gun::sound_volley));  // move.l  #$3800001d,d0
    JSR(0x039558, sound_request);                  // jsr     sound_request
    roamer_gun_group_end();
    RTS();  // .rts: rts
}

GAME_ROUTINE(0x0395A0, roamer_gun_setup_fans) {
    rmw<B>(A[6] + roamer_gun::step, add<B>, 4);          // addq.b  #4,737(a6)
    wr<W>(A[6] + roamer_gun::volleys, move<W>(0x140B));  // move.w  #$140b,744(a6)
    wr<W>(A[6] + roamer_gun::timer, move<W>(0x1401));    // move.w  #$1401,748(a6)
    wr<B>(A[6] + roamer_gun::interval, move<B>(1));      // move.b  #1,750(a6)
    rmw<B>(A[6] + roamer_gun::flags, bchg<B>, 0);        // bchg    #0,746(a6)
    RTS();                                               // rts
}

GAME_ROUTINE(0x0395BE, roamer_gun_twin_fans) {
    tst<W>(rd<W>(ram_no_fire_timer));                                               // tst.w   ram_no_fire_timer
    if (cc_ne()) RTS();                                                             // bne.s   .rts
    rmw<B>(A[6] + roamer_gun::timer, sub<B>, 1);                                    // subq.b  #1,748(a6)
    if (cc_cs()) {                                                                  // bcc.s   .fans
        put(D[0], moveq(7));                                                        // moveq   #7,d0
        put(D[3], move<L>(roamer_gun::object_fan_piece));                           // move.l  #$bb000000,d3
        JSR(0x0395DC, create_task_params);                                          // jsr     create_task_params
        wr<B>(A[6] + roamer_gun::timer, move<B>(rd<B>(A[6] + roamer_gun::pause)));  // move.b 749(a6),748(a6)
    }
    rmw<B>(A[6] + roamer_gun::volleys, sub<B>, 1);  // .fans: subq.b #1,744(a6)
    if (cc_cc()) RTS();                             // bcc.s   .rts
    put(D[0], move<L>(0xFFFE000C));                 // move.l  #$fffe000c,d0
    roamer_gun_origin();
    put<B>(D[1], move<B>(0x74));  // move.b  #$74,d1
    put(D[7], moveq(7));          // moveq   #7,d7
    do {
        JSR(0x039608, fire_bullet);           // .left: jsr fire_bullet
        put<B>(D[1], sub<B>(6, D[1]));        // subq.b  #6,d1
        put(D[0], add<L>(0x00020000, D[0]));  // addi.l  #$20000,d0
    } while (dbra(D[7]));                     // dbf     d7,.left
    put(D[0], move<L>(0xFFFE000C));           // move.l  #$fffe000c,d0
    put<B>(D[1], move<B>(0x8C));              // move.b  #$8c,d1
    put(D[7], moveq(7));                      // moveq   #7,d7
    do {
        JSR(0x039630, fire_bullet);                                                        // .right: jsr fire_bullet
        put<B>(D[1], add<B>(6, D[1]));                                                     // addq.b  #6,d1
        put(D[0], add<L>(0x00020000, D[0]));                                               // addi.l  #$20000,d0
    } while (dbra(D[7]));                                                                  // dbf     d7,.right
    put(D[0], move<L>(roamer_gun::sound_volley));                                          // move.l  #$3800001d,d0
    JSR(0x03964E, sound_request);                                                          // jsr     sound_request
    wr<B>(A[6] + roamer_gun::volleys, move<B>(rd<B>(A[6] + roamer_gun::volleys_reload)));  // move.b 745(a6),744(a6)
    RTS();                                                                                 // .rts: rts
}

GAME_ROUTINE(0x039676, roamer_gun_setup_burst) {
    rmw<B>(A[6] + roamer_gun::step, add<B>, 4);          // addq.b  #4,737(a6)
    wr<W>(A[6] + roamer_gun::volleys, move<W>(0x140B));  // move.w  #$140b,744(a6)
    wr<W>(A[6] + roamer_gun::timer, move<W>(0x142A));    // move.w  #$142a,748(a6)
    wr<B>(A[6] + roamer_gun::interval, move<B>(1));      // move.b  #1,750(a6)
    rmw<B>(A[6] + roamer_gun::flags, bchg<B>, 0);        // bchg    #0,746(a6)
    RTS();                                               // rts
}

GAME_ROUTINE(0x039694, roamer_gun_burst_timer) {
    rmw<B>(A[6] + roamer_gun::timer, sub<B>, 1);                                // subq.b  #1,748(a6)
    if (cc_cc()) RTS();                                                         // bcc.s   .rts
    wr<B>(A[6] + roamer_gun::timer, move<B>(rd<B>(A[6] + roamer_gun::pause)));  // move.b 749(a6),748(a6)
    JSR(0x0396A6, roamer_aimed_burst);                                          // jsr     roamer_aimed_burst
    RTS();                                                                      // .rts: rts
}

GAME_ROUTINE(0x03AF1C, roamer_spray_volley) {
    JSR(0x03AF22, angle_to_target_player);  // jsr     angle_to_target_player
    put<W>(D[2], move<W>(0x1430));          // move.w  #$1430,d2
    push(move<B>(D[1]));                    // move.b  d1,-(a7)
    JSR(0x03AF2E, spray_burst_a);           // bsr.w   spray_burst_a
    JSR(0x03AF34, spray_burst_b);           // bsr.w   spray_burst_b
    JSR(0x03AF3A, spray_burst_c);           // bsr.w   spray_burst_c
    JSR(0x03AF40, spray_burst_d);           // bsr.w   spray_burst_d
    JSR(0x03AF46, spray_burst_e);           // bsr.w   spray_burst_e
    A[7] += 2;                              // addq.l  #2,a7
    RTS();                                  // rts
}

GAME_ROUTINE(0x03CE34, roamer_aimed_burst) {
    JSR(0x03CE3A, angle256_to_target_player);                     // jsr     angle256_to_target_player
    if (cc_cs()) RTS();                                           // bcs.s   .rts
    put(D[0], moveq(7));                                          // moveq   #7,d0
    wr<L>(ram_spawn_params, move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),ram_spawn_params
    uint32_t ret = 0x03CE62;
    for (const roamer_burst::Shot& shot : roamer_burst::shots) {
        wr<B>(ram_spawn_params + roamer_burst::block_speed, move<B>(shot.speed));  // move.b  #speed,ram_spawn_params+4
        wr<B>(ram_spawn_params + roamer_burst::block_direction, move<B>(D[1]));    // move.b  d1,ram_spawn_params+5
        rmw<B>(ram_spawn_params + roamer_burst::block_direction, add<B>,
               shot.offset);               // addi.b #offset,ram_spawn_params+5
        put(D[3], move<L>(shot.type));     // move.l  #type,d3
        JSR(ret, create_task_with_block);  // jsr     create_task_with_block
        ret += 0x22;
    }
    put(D[0], move<L>(0x0010002A));  // move.l  #$10002a,d0
    roamer_gun_origin();
    put(D[7], moveq(25));  // moveq   #25,d7
    do {
        push(move<W>(D[1]));                        // .bullet: move.w d1,-(a7)
        put(D[0], sub<L>(0x00010000, D[0]));        // subi.l  #$10000,d0
        JSR(0x03CFA0, random_byte_d5);              // jsr     random_byte_d5
        put(D[5], ext<W>(D[5]));                    // ext.w   d5
        cmp<W>(20, D[7]);                           // cmpi.w  #20,d7
        if (cc_cs()) {                              // bcc.s   .offset
            put<B>(D[5], add<B>(D[5], D[5]));       // add.b   d5,d5
            cmp<W>(10, D[7]);                       // cmpi.w  #10,d7
            if (cc_cs()) put(D[5], muls(3, D[5]));  // bcc.s / muls.w #3,d5
        }
        put<B>(D[1], add<B>(D[5], D[1]));          // .offset: add.b d5,d1
        JSR(0x03CFC0, fire_bullet);                // jsr     fire_bullet
        put<W>(D[1], move<W>(pop<W>()));           // move.w  (a7)+,d1
    } while (dbra(D[7]));                          // dbf     d7,.bullet
    put(D[0], move<L>(roamer_gun::sound_volley));  // move.l  #$3800001d,d0
    TAIL(sound_request);                           // jmp     sound_request
}

}  // namespace game
