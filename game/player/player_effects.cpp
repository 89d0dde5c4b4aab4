// The player effect pool: 60 slots of 24 bytes, 30 for each player, holding
// the decorations that accompany the players' shots: straight and spark
// sprites that fly off and expire, trails drawn at earlier positions of
// their owner (two slots each), and orbits circling their owner. The init
// and update of a type and the draw routine of a trail are chosen by branch
// tables in the program ROM. Effects are only drawn; they never collide.
#include <initializer_list>

#include "game/library/records.h"
#include "game/player/player_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t slot_size = 24;
constexpr uint32_t rom_player_effect_codes = 0x00B6D4;
constexpr uint32_t rom_trail_draw_index = 0x00B804;
constexpr uint16_t trail_attr = 0x1430;
// The history points of a trail, by age: offsets in the head slot.
constexpr uint32_t point_at[6] = {8, 12, 16, 20, 26, 30};
}  // namespace

GAME_ROUTINE(0x00ABE0, player_effect_spawn) {
    A[0] = ram_player_effects;                // lea     ram_player_effects,a0
    put(D[1], moveq(29));                     // moveq   #29,d1
    cmp<L>(ram_player2, A[5]);                // cmpa.l  #player2,a5
    if (cc_eq()) A[0] = ram_player_effects2;  // bne.s / lea effects2,a0
    TAIL(player_effect_alloc);                // runs on into player_effect_alloc
}

GAME_ROUTINE(0x00ABF4, player_effect_alloc) {
    for (;;) {
        tst<W>(rd<W>(A[0]));     // tst.w   (a0)
        if (cc_eq()) break;      // beq.s   .take
        A[0] += slot_size;       // lea     24(a0),a0
        if (!dbra(D[1])) RTS();  // dbra    d1,.search / rts
    }
    wr<W>(A[0], move<W>(0x8000));                                                       // move.w  #$8000,(a0)
    rmw<W>(postinc(A[0]), or_<W>, D[0]);                                                // or.w    d0,(a0)+
    JMP_COMPUTED(rom_player_effect_init_table + static_cast<uint32_t>(sext<W>(D[0])));  // jmp     inits(pc,d0.w)
}

GAME_ROUTINE(0x00AC04, player_effects_update) {
    A[6] = ram_player_effects;                   // lea     ram_player_effects,a6
    put(D[7], moveq(59));                        // moveq   #59,d7
    put<W>(D[6], move<W>(rd<W>(ram_pan_step)));  // move.w  ram_pan_step,d6
    do {
        put<W>(D[1], move<W>(rd<W>(A[6])));                                        // move.w  (a6),d1
        if (cc_ne()) {                                                             // beq.s   .next
            put(D[0], moveq(0x3C));                                                // moveq   #$3c,d0
            put<W>(D[0], and_<W>(D[1], D[0]));                                     // and.w   d1,d0
            JSR_COMPUTED(0x00AC1E, rom_player_effect_update_table + lo<W>(D[0]));  // jsr     updates(pc,d0.w)
        }
        A[6] += slot_size;  // lea     24(a6),a6
    } while (dbra(D[7]));   // dbra    d7
    RTS();                  // rts
}

// The common start of the straight and spark slots (A0 = slot + 2).
static void flying_init() {
    wr<L>(A[0], move<L>(rd<L>(A[6] + 2)));                                      // move.l  2(a6),(a0)
    wr<L>(A[0] + 4, move<L>(0xFC00FC00));                                       // move.l  #$fc00fc00,4(a0)
    wr<W>(A[0] + 8, move<W>(0x0830));                                           // move.w  #$830,8(a0)
    put<W>(D[1], move<W>(rd<W>(A[6] + shot::w38)));                             // move.w  $26(a6),d1
    wr<W>(A[0] + 10, move<W>(rd<W>(rom_player_effect_codes + sext<W>(D[1]))));  // move.w  codes(pc,d1.w),10(a0)
    wr<W>(A[0] + 12, move<W>(0x0202));                                          // move.w  #$202,12(a0)
    wr<W>(A[0] + 14, move<W>(15));                                              // move.w  #15,14(a0)
}

GAME_ROUTINE(0x00B6B0, player_effect_straight_init) {
    flying_init();
    wr<W>(A[0] + 16, move<W>(0x0100));  // move.w  #$100,16(a0)
    RTS();                              // rts
}

GAME_ROUTINE(0x00B6E4, player_effect_spark_init) {
    flying_init();
    put<W>(D[2], move<W>(rd<W>(A[6] + shot::w36)));       // move.w  $24(a6),d2
    put<W>(D[2], add<W>(1, D[2]));                        // addq.w  #1,d2
    put(D[2], mulu(6, D[2]));                             // mulu.w  #6,d2
    put<W>(D[3], move<W>(D[2]));                          // move.w  d2,d3
    put<W>(D[3], lsr<W>(3, D[3]));                        // lsr.w   #3,d3
    put<W>(D[4], move<W>(14));                            // move.w  #14,d4
    put<W>(D[4], sub<W>(rd<W>(A[6] + shot::w38), D[4]));  // sub.w   $26(a6),d4
    put<W>(D[4], lsr<W>(1, D[4]));                        // lsr.w   #1,d4
    put<W>(D[4], add<W>(1, D[4]));                        // addq.w  #1,d4
    put(D[3], mulu(D[4], D[3]));                          // mulu.w  d4,d3
    put<W>(D[2], add<W>(D[3], D[2]));                     // add.w   d3,d2
    JSR(0x00B726, random_byte);                           // jsr     random_byte
    put<W>(D[0], ext<W>(D[0]));                           // ext.w   d0
    put<W>(D[0], asr<W>(1, D[0]));                        // asr.w   #1,d0
    put<W>(D[0], add<W>(D[2], D[0]));                     // add.w   d2,d0
    wr<W>(A[0] + 16, move<W>(D[0]));                      // move.w  d0,16(a0)
    JSR(0x00B734, random_byte_b);                         // jsr     random_byte_b
    put<W>(D[0], and_<W>(0x7F, D[0]));                    // andi.w  #$7f,d0
    put<W>(D[0], add<W>(0x40, D[0]));                     // addi.w  #$40,d0
    wr<W>(A[0] + 18, move<W>(D[0]));                      // move.w  d0,18(a0)
    RTS();                                                // rts
}

// A trail takes the slot after its head too; without one free it gives the
// head back and searches on from two slots further.
static void trail_init(bool indexed) {
    tst<W>(D[1]);              // tst.w   d1
    bool give_back = cc_eq();  // beq.s   .back
    if (!give_back) {
        put<W>(D[1], sub<W>(1, D[1]));  // subq.w  #1,d1
        tst<W>(rd<W>(A[0] + 22));       // tst.w   22(a0)
        give_back = cc_ne();            // bne.s   .back
    }
    if (give_back) {
        clr<W>(A[0] - 2);               // clr.w   -2(a0)
        A[0] += 46;                     // lea     46(a0),a0
        put<W>(D[1], sub<W>(1, D[1]));  // subq.w  #1,d1
        if (cc_cs()) RTS();             // bcs.s   .rts
        TAIL(player_effect_alloc);      // bra.w   player_effect_alloc
    }
    wr<W>(A[0] + 22, move<W>(0x8000));                               // move.w  #$8000,22(a0)
    wr<L>(A[0], move<L>(A[6]));                                      // move.l  a6,(a0)
    clr<W>(A[0] + 4);                                                // clr.w   4(a0)
    put(D[2], move<L>(rd<L>(A[6] + 2)));                             // move.l  2(a6),d2
    for (uint32_t p : point_at) wr<L>(A[0] + p - 2, move<L>(D[2]));  // move.l  d2,p-2(a0)
    if (indexed) {
        put(D[2], moveq(0));                                                   // moveq   #0,d2
        put<B>(D[2], move<B>(rd<B>(A[6] + shot::spare)));                      // move.b  $1f(a6),d2
        cmp<B>(5, D[2]);                                                       // cmpi.b  #5,d2
        if (cc_hi()) put(D[2], moveq(0));                                      // bls.s / moveq #0,d2
        put<W>(D[2], add<W>(D[2], D[2]));                                      // add.w   d2,d2
        wr<W>(A[0] + 32, move<W>(rd<W>(rom_trail_draw_index + lo<W>(D[2]))));  // move.w  index(pc,d2.w),32(a0)
    } else {
        put<W>(D[2], move<W>(rd<W>(A[6] + shot::w38)));  // move.w  $26(a6),d2
        put<W>(D[2], and_<W>(0x000C, D[2]));             // andi.w  #$c,d2
        wr<W>(A[0] + 32, move<W>(D[2]));                 // move.w  d2,32(a0)
    }
    RTS();  // rts
}

GAME_ROUTINE(0x00B740, player_effect_trail_init) { return trail_init(false); }
GAME_ROUTINE(0x00B7AE, player_effect_trail_init_indexed) { return trail_init(true); }

GAME_ROUTINE(0x00B78A, player_effect_orbit_init) {
    wr<L>(A[0], move<L>(A[6]));       // move.l  a6,(a0)
    clr<W>(A[0] + 4);                 // clr.w   4(a0)
    JSR(0x00B794, random_byte_b);     // jsr     random_byte_b
    wr<B>(A[0] + 6, move<B>(D[0]));   // move.b  d0,6(a0)
    JSR(0x00B79E, random_byte_b);     // jsr     random_byte_b
    wr<B>(A[0] + 8, move<B>(D[0]));   // move.b  d0,8(a0)
    JSR(0x00B7A8, random_byte_b);     // jsr     random_byte_b
    wr<B>(A[0] + 10, move<B>(D[0]));  // move.b  d0,10(a0)
    RTS();                            // rts
}

// The straight and spark end: four codes on, one frame less.
static void flying_step() {
    rmw<W>(A[6] + 12, add<W>, 4);  // addq.w  #4,12(a6)
    rmw<W>(A[6] + 16, sub<W>, 1);  // subq.w  #1,16(a6)
    if (cc_cs()) clr<W>(A[6]);     // bcc.s / clr.w (a6)
    RTS();                         // rts
}

GAME_ROUTINE(0x00AC4C, player_effect_straight_update) {
    rmw<W>(A[6] + 4, sub<W>, D[6]);           // sub.w   d6,4(a6)
    JSR(0x00AC54, sprite_put_object);         // jsr     sprite_put_object
    put<W>(D[0], move<W>(rd<W>(A[6] + 18)));  // move.w  18(a6),d0
    rmw<W>(A[6] + 2, sub<W>, D[0]);           // sub.w   d0,2(a6)
    return flying_step();
}

GAME_ROUTINE(0x00AC6C, player_effect_spark_update) {
    rmw<W>(A[6] + 4, sub<W>, D[6]);           // sub.w   d6,4(a6)
    JSR(0x00AC74, sprite_put_object);         // jsr     sprite_put_object
    put<W>(D[0], move<W>(rd<W>(A[6] + 18)));  // move.w  18(a6),d0
    put<W>(D[1], move<W>(rd<W>(A[6] + 20)));  // move.w  20(a6),d1
    JSR(0x00AC82, move256_by_regs);           // jsr     move256_by_regs
    return flying_step();
}

// One frame of a trail: the owner's position enters the history, the pan
// moves every point, the counter steps, and the draw routine chosen by the
// draw index pops the saved D7 and D6 and returns into the update loop.
static void trail_update(uint32_t wrap, uint32_t draw_table) {
    put<W>(D[7], sub<W>(1, D[7]));  // subq.w  #1,d7
    A[0] = rd<L>(A[6] + 2);         // movea.l 2(a6),a0
    btst<B>(7, rd<B>(A[0] + 1));    // btst    #7,1(a0)
    if (cc_ne()) {                  // beq.s   .live
        clr<W>(A[6]);               // clr.w   (a6)
        A[6] += slot_size;          // lea     24(a6),a6
        clr<W>(A[6]);               // clr.w   (a6)
        RTS();                      // rts
    }
    push(move<W>(D[6]));                                                                             // move.w  d6,-(a7)
    push(move<W>(D[7]));                                                                             // move.w  d7,-(a7)
    for (int k = 5; k >= 1; --k) wr<L>(A[6] + point_at[k], move<L>(rd<L>(A[6] + point_at[k - 1])));  // move.l  older
    wr<L>(A[6] + point_at[0], move<L>(rd<L>(A[0] + 2)));             // move.l  2(a0),8(a6)
    for (uint32_t p : point_at) rmw<W>(A[6] + p + 2, sub<W>, D[6]);  // sub.w   d6,p+2(a6)
    rmw<W>(A[6] + 6, add<W>, 1);                                     // addq.w  #1,6(a6)
    cmp<W>(wrap, rd<W>(A[6] + 6));                                   // cmpi.w  #wrap,6(a6)
    if (cc_eq()) clr<W>(A[6] + 6);                                   // bne.s / clr.w 6(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + 34)));                         // move.w  34(a6),d0
    JMP_COMPUTED(draw_table + lo<W>(D[0]));                          // jmp     draws(pc,d0.w)
}

GAME_ROUTINE(0x00AC9C, player_effect_trail1_update) { return trail_update(7, 0x00AD00); }
GAME_ROUTINE(0x00AFAE, player_effect_trail2_update) { return trail_update(7, 0x00B012); }
GAME_ROUTINE(0x00B14A, player_effect_trail3_update) { return trail_update(3, 0x00B1AE); }
GAME_ROUTINE(0x00B30C, player_effect_trail4_update) { return trail_update(3, 0x00B370); }
GAME_ROUTINE(0x00B4CE, player_effect_trail5_update) { return trail_update(3, 0x00B532); }

// One sprite of a trail: point p (0 newest .. 5), code base + c; zoom 0 is
// a 16x16 sprite, any other a zoomed 32x32 one with code base + 4c.
struct TrailSprite {
    int point;
    uint16_t code;
    uint16_t zoom;
};

static void trail_sprite(TrailSprite s, uint32_t ret) {
    uint32_t p = A[6] + point_at[s.point];
    bool big = s.zoom != 0;
    put<W>(D[1], move<W>(rd<W>(p)));                    // move.w  p(a6),d1
    put<W>(D[1], sub<W>(big ? 0x0400 : 0x0200, D[1]));  // subi.w  #$200,d1
    put<W>(D[2], move<W>(rd<W>(p + 2)));                // move.w  p+2(a6),d2
    put<W>(D[2], sub<W>(big ? 0x0400 : 0x0200, D[2]));  // subi.w  #$200,d2
    put<W>(D[3], move<W>(trail_attr));                  // move.w  #$1430,d3
    put<W>(D[4], move<W>(rd<W>(A[6] + 6)));             // move.w  6(a6),d4
    if (big) put<W>(D[4], lsl<W>(2, D[4]));             // lsl.w   #2,d4
    put<W>(D[4], add<W>(s.code, D[4]));                 // addi.w  #code,d4
    if (big) {
        put<W>(D[5], move<W>(0x0202));                                     // move.w  #$202,d5
        put(D[6], move<L>(static_cast<uint32_t>(s.zoom) << 16 | s.zoom));  // move.l  #zoom,d6
        JSR(ret, sprite_put_regs_zoom);                                    // jsr     sprite_put_regs_zoom
    } else {
        put<W>(D[5], move<W>(0x0101));  // move.w  #$101,d5
        JSR(ret, sprite_put_regs);      // jsr     sprite_put_regs
    }
}

static void trail_draw(uint32_t entry, std::initializer_list<TrailSprite> sprites) {
    uint32_t ret = entry + 0x1A;
    for (const TrailSprite& s : sprites) {
        HELPER(trail_sprite(s, ret));
        ret += 0x1A;
    }
    put<W>(D[7], move<W>(pop<W>()));  // move.w  (a7)+,d7
    put<W>(D[6], move<W>(pop<W>()));  // move.w  (a7)+,d6
    A[6] += slot_size;                // lea     24(a6),a6
    RTS();                            // rts
}

GAME_ROUTINE(0x00AD10, player_effect_trail1_draw_a) {
    return trail_draw(0x00AD10, {{3, 0x43E7, 0}, {2, 0x43E7, 0}, {1, 0x43DF, 0}, {0, 0x43DF, 0}});
}
GAME_ROUTINE(0x00AD7C, player_effect_trail1_draw_b) {
    return trail_draw(0x00AD7C, {{2, 0x43E7, 0}, {1, 0x43E7, 0}, {0, 0x43DF, 0}});
}
GAME_ROUTINE(0x00ADD2, player_effect_trail1_draw_c) { return trail_draw(0x00ADD2, {{1, 0x43E7, 0}, {0, 0x43DF, 0}}); }
GAME_ROUTINE(0x00AE14, player_effect_trail1_draw_d) { return trail_draw(0x00AE14, {{2, 0x43E7, 0}}); }
GAME_ROUTINE(0x00B022, player_effect_trail2_draw_a) {
    return trail_draw(0x00B022, {{5, 0x43E7, 0}, {3, 0x43DF, 0}, {1, 0x43DF, 0}});
}
GAME_ROUTINE(0x00B07A, player_effect_trail2_draw_b) {
    return trail_draw(0x00B07A, {{2, 0x43E7, 0}, {1, 0x43E7, 0}, {0, 0x43DF, 0}});
}
GAME_ROUTINE(0x00B0D0, player_effect_trail2_draw_c) { return trail_draw(0x00B0D0, {{1, 0x43E7, 0}, {0, 0x43DF, 0}}); }
GAME_ROUTINE(0x00B112, player_effect_trail2_draw_d) { return trail_draw(0x00B112, {{1, 0x43E7, 0}}); }
GAME_ROUTINE(0x00B1BE, player_effect_trail3_draw_a) {
    return trail_draw(0x00B1BE, {{3, 0x41AD, 0}, {2, 0x41A5, 0}, {1, 0x4199, 0}, {0, 0x40F8, 0}});
}
GAME_ROUTINE(0x00B236, player_effect_trail3_draw_b) {
    return trail_draw(0x00B236, {{2, 0x41A9, 0}, {1, 0x419D, 0}, {0, 0x40FC, 0}});
}
GAME_ROUTINE(0x00B292, player_effect_trail3_draw_c) { return trail_draw(0x00B292, {{1, 0x41A1, 0}, {0, 0x4100, 0}}); }
GAME_ROUTINE(0x00B2D4, player_effect_trail3_draw_d) { return trail_draw(0x00B2D4, {{2, 0x4104, 0}}); }
GAME_ROUTINE(0x00B380, player_effect_trail4_draw_a) {
    return trail_draw(0x00B380, {{4, 0x41C2, 0}, {3, 0x41BD, 0}, {2, 0x41B1, 0}, {1, 0x4118, 0}});
}
GAME_ROUTINE(0x00B3F8, player_effect_trail4_draw_b) {
    return trail_draw(0x00B3F8, {{3, 0x41C1, 0}, {2, 0x41B5, 0}, {1, 0x411C, 0}});
}
GAME_ROUTINE(0x00B454, player_effect_trail4_draw_c) { return trail_draw(0x00B454, {{2, 0x41B9, 0}, {1, 0x4120, 0}}); }
GAME_ROUTINE(0x00B496, player_effect_trail4_draw_d) { return trail_draw(0x00B496, {{2, 0x4124, 0}}); }
GAME_ROUTINE(0x00B542, player_effect_trail5_draw_a) {
    return trail_draw(0x00B542, {{3, 0x41DD, 0}, {2, 0x41D5, 0}, {1, 0x41C9, 0}, {0, 0x4138, 0}});
}
GAME_ROUTINE(0x00B5BA, player_effect_trail5_draw_b) {
    return trail_draw(0x00B5BA, {{2, 0x41D9, 0}, {1, 0x41CD, 0}, {0, 0x413C, 0}});
}
GAME_ROUTINE(0x00B616, player_effect_trail5_draw_c) { return trail_draw(0x00B616, {{1, 0x41D1, 0}, {0, 0x4140, 0}}); }
GAME_ROUTINE(0x00B658, player_effect_trail5_draw_d) { return trail_draw(0x00B658, {{2, 0x4144, 0}}); }
GAME_ROUTINE(0x00B88E, player_effect_trail6_draw_a) {
    return trail_draw(0x00B88E, {{3, 0x41A1, 0}, {2, 0x4100, 0}, {1, 0x40E8, 0x0070}, {0, 0x40E8, 0x0080}});
}
GAME_ROUTINE(0x00B914, player_effect_trail6_draw_b) {
    return trail_draw(0x00B914, {{2, 0x41A1, 0}, {1, 0x4100, 0}, {0, 0x40E8, 0x0070}});
}
GAME_ROUTINE(0x00B97E, player_effect_trail6_draw_c) {
    return trail_draw(0x00B97E, {{1, 0x41A1, 0}, {0, 0x40E8, 0x0060}});
}
GAME_ROUTINE(0x00B9CE, player_effect_trail6_draw_d) { return trail_draw(0x00B9CE, {{2, 0x41A1, 0}}); }

// One sprite of an orbit at the owner (A1) plus or minus the displacement
// kept in D0 (high word A, low word B).
static void orbit_sprite(bool minus, uint32_t half, uint16_t code, uint16_t size, uint32_t ret) {
    put<W>(D[1], move<W>(rd<W>(A[1] + 2)));             // move.w  2(a1),d1
    put(D[0], swap(D[0]));                              // swap    d0
    if (minus) put<W>(D[1], sub<W>(D[0], D[1]));        // sub.w   d0,d1
    else put<W>(D[1], add<W>(D[0], D[1]));              // add.w   d0,d1
    put(D[0], swap(D[0]));                              // swap    d0
    put<W>(D[1], sub<W>(half, D[1]));                   // subi.w  #half,d1
    put<W>(D[2], move<W>(rd<W>(A[1] + 4)));             // move.w  4(a1),d2
    if (minus) put<W>(D[2], sub<W>(D[0], D[2]));        // sub.w   d0,d2
    else put<W>(D[2], add<W>(D[0], D[2]));              // add.w   d0,d2
    put<W>(D[2], sub<W>(half, D[2]));                   // subi.w  #half,d2
    put<W>(D[3], move<W>(trail_attr));                  // move.w  #$1430,d3
    put<W>(D[4], move<W>(rd<W>(A[6] + 6)));             // move.w  6(a6),d4
    if (size == 0x0202) put<W>(D[4], lsl<W>(2, D[4]));  // lsl.w   #2,d4
    put<W>(D[4], add<W>(code, D[4]));                   // addi.w  #code,d4
    put<W>(D[5], move<W>(size));                        // move.w  #size,d5
    JSR(ret, sprite_put_regs);                          // jsr     sprite_put_regs
}

// D0 := the displacement (A high, B low) of speed and direction bytes.
static void orbit_displacement(uint32_t speed_byte, uint32_t direction_byte, uint32_t ret) {
    if (speed_byte) {
        put(D[0], moveq(0));                              // moveq   #0,d0
        put<B>(D[0], move<B>(rd<B>(A[6] + speed_byte)));  // move.b  speed(a6),d0
        put<B>(D[0], lsr<B>(1, D[0]));                    // lsr.b   #1,d0
        put<W>(D[0], add<W>(0x80, D[0]));                 // addi.w  #$80,d0
    } else {
        put(D[0], move<L>(0x90));  // move.l  #$90,d0
    }
    put(D[1], moveq(0));                                  // moveq   #0,d1
    put<B>(D[1], move<B>(rd<B>(A[6] + direction_byte)));  // move.b  dir(a6),d1
    JSR(ret, velocity256_from_direction);                 // jsr     velocity256_from_direction
    put<W>(D[0], move<W>(D[2]));                          // move.w  d2,d0
    put(D[0], swap(D[0]));                                // swap    d0
    put<W>(D[0], move<W>(D[3]));                          // move.w  d3,d0
}

GAME_ROUTINE(0x00AE46, player_effect_orbit_update) {
    A[1] = rd<L>(A[6] + 2);   // movea.l 2(a6),a1
    btst<B>(6, rd<B>(A[1]));  // btst    #6,(a1)
    if (cc_ne()) {            // beq.s   .live
        clr<W>(A[6]);         // clr.w   (a6)
        RTS();                // rts
    }
    push(move<W>(D[6]));             // move.w  d6,-(a7)
    push(move<W>(D[7]));             // move.w  d7,-(a7)
    rmw<W>(A[6] + 6, add<W>, 1);     // addq.w  #1,6(a6)
    cmp<W>(7, rd<W>(A[6] + 6));      // cmpi.w  #7,6(a6)
    if (cc_eq()) clr<W>(A[6] + 6);   // bne.s / clr.w 6(a6)
    rmw<B>(A[6] + 8, add<B>, 0x10);  // addi.b  #$10,8(a6)
    rmw<B>(A[6] + 10, sub<B>, 11);   // subi.b  #11,10(a6)
    rmw<B>(A[6] + 12, add<B>, 11);   // addi.b  #11,12(a6)
    rmw<B>(A[6] + 9, add<B>, 0x20);  // addi.b  #$20,9(a6)
    rmw<B>(A[6] + 11, add<B>, 11);   // addi.b  #11,11(a6)
    rmw<B>(A[6] + 13, add<B>, 10);   // addi.b  #10,13(a6)
    HELPER(orbit_displacement(9, 8, 0x00AE8E));
    HELPER(orbit_sprite(false, 0x0200, 0x43E7, 0x0101, 0x00AEBA));
    HELPER(orbit_sprite(true, 0x0200, 0x43E7, 0x0101, 0x00AEE6));
    HELPER(orbit_displacement(11, 10, 0x00AF02));
    HELPER(orbit_sprite(false, 0x0200, 0x43DF, 0x0101, 0x00AF2E));
    HELPER(orbit_sprite(true, 0x0200, 0x43DF, 0x0101, 0x00AF5A));
    HELPER(orbit_displacement(0, 12, 0x00AF70));
    HELPER(orbit_sprite(false, 0x0400, 0x43BF, 0x0202, 0x00AFA4));
    put<W>(D[7], move<W>(pop<W>()));  // move.w  (a7)+,d7
    put<W>(D[6], move<W>(pop<W>()));  // move.w  (a7)+,d6
    RTS();                            // rts
}

}  // namespace game
