// The shot list run and the shot handlers: every live player shot is moved,
// animated and drawn once per frame by the handler its type word chooses
// through the branch table in the program ROM. Each kind shows its shot at
// the ship for two frames, then switches to its second phase (bit 5, eight
// slots further in the table), which flies the shot and plays its hit
// effect or burst when the collision pass marked it (bit 7).
//
// Registers in a handler: A6 = shot, A5 = owning player record, D1.w = the
// type word as the run read it, D0 = D1 AND 0x3C, D6.w = the pan step,
// D7 = the list counter (D6.w and D7 are kept).
#include "game/library/records.h"
#include "game/player/player_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_shot_main0_hit_sprites = 0x009EC2;
constexpr uint32_t rom_shot_main1_hit_sprites = 0x00A066;
constexpr uint32_t rom_shot_main2_hit_sprite = 0x00A1FC;
constexpr uint32_t rom_shot_sub_bursts[3] = {0x00A388, 0x00A654, 0x00A938};
constexpr uint32_t hit_sound = 0x38000037;
}  // namespace

GAME_ROUTINE(0x009D72, m68k_009D72) { TAIL(shot_list_run); }

GAME_ROUTINE(0x009D7A, shot_list_run) {
    put<W>(D[6], move<W>(rd<W>(ram_pan_step)));  // move.w  ram_pan_step,d6
    do {
        put<W>(D[1], move<W>(rd<W>(A[6])));                                // move.w  (a6),d1
        if (cc_ne()) {                                                     // beq.s   .next
            rmw<W>(A[6] + shot::pos_b, sub<W>, D[6]);                      // sub.w   d6,4(a6)
            put(D[0], moveq(0x3C));                                        // moveq   #$3c,d0
            put<W>(D[0], and_<W>(D[1], D[0]));                             // and.w   d1,d0
            JSR_COMPUTED(0x009D90, rom_shot_handler_table + lo<W>(D[0]));  // jsr     table(pc,d0.w)
        }
        A[6] += shot::size;  // lea     48(a6),a6
    } while (dbra(D[7]));    // dbra    d7
    RTS();                   // rts
}

// The object draws of the main-shot handlers: each is one branch to the
// object appender.
GAME_ROUTINE(0x009DFA, m68k_009DFA) { TAIL(sprite_put_object); }
GAME_ROUTINE(0x009E56, m68k_009E56) { TAIL(sprite_put_object); }
GAME_ROUTINE(0x009EF8, m68k_009EF8) { TAIL(sprite_put_object); }
GAME_ROUTINE(0x009F22, m68k_009F22) { TAIL(sprite_put_object); }
GAME_ROUTINE(0x009FFE, m68k_009FFE) { TAIL(sprite_put_object); }
GAME_ROUTINE(0x00A060, m68k_00A060) { TAIL(sprite_put_object); }
GAME_ROUTINE(0x00A094, m68k_00A094) { TAIL(sprite_put_object); }
GAME_ROUTINE(0x00A0BE, m68k_00A0BE) { TAIL(sprite_put_object); }
GAME_ROUTINE(0x00A1A2, m68k_00A1A2) { TAIL(sprite_put_object); }
GAME_ROUTINE(0x00A1F6, m68k_00A1F6) { TAIL(sprite_put_object); }
GAME_ROUTINE(0x00A20E, m68k_00A20E) { TAIL(sprite_put_object); }
GAME_ROUTINE(0x00A5E2, m68k_00A5E2) { TAIL(shot_sprite_flicker); }
GAME_ROUTINE(0x00A8C6, m68k_00A8C6) { TAIL(shot_sprite_flicker); }

// Slots no spawner fills: the shot stays as it is.
GAME_ROUTINE(0x00AA60, m68k_00AA60) { RTS(); }
GAME_ROUTINE(0x00AA62, m68k_00AA62) { RTS(); }
GAME_ROUTINE(0x00AA64, m68k_00AA64) { RTS(); }
GAME_ROUTINE(0x00AA66, m68k_00AA66) { RTS(); }

GAME_ROUTINE(0x00AA68, sprite_centre_offsets) {
    put<W>(D[0], add<W>(D[0], D[0]));     // add.w   d0,d0
    put<W>(D[2], move<W>(D[0]));          // move.w  d0,d2
    put<W>(D[2], and_<W>(0xFE00, D[2]));  // andi.w  #$fe00,d2
    put<W>(D[2], neg<W>(D[2]));           // neg.w   d2
    put(D[2], swap(D[2]));                // swap    d2
    put<W>(D[2], move<W>(D[0]));          // move.w  d0,d2
    put<W>(D[2], lsl<W>(8, D[2]));        // lsl.w   #8,d2
    put<W>(D[2], neg<W>(D[2]));           // neg.w   d2
    RTS();                                // rts
}

GAME_ROUTINE(0x00AA7C, shot_edge_test) {
    put<W>(D[0], move<W>(rd<W>(A[6] + shot::pos_b)));  // move.w  4(a6),d0
    put<W>(D[0], add<W>(0x0800, D[0]));                // addi.w  #$800,d0
    cmp<W>(0x4C00, D[0]);                              // cmpi.w  #$4c00,d0
    if (cc_cs()) {                                     // bcc.s   .out
        cmp<W>(0x5800, rd<W>(A[6] + shot::pos_a));     // cmpi.w  #$5800,2(a6)
        if (cc_cs()) {                                 // bcc.s   .out
            move_to_ccr(0);                            // move    #0,ccr
            RTS();                                     // rts
        }
    }
    ori_ccr(1);  // ori     #1,ccr
    RTS();       // rts
}

GAME_ROUTINE(0x00AA92, shot_sprite_put) {
    A[0] = rd<L>(ram_sprite_write_ptr);                      // movea.l ram_sprite_write_ptr,a0
    A[1] = A[6] + shot::offset_a;                            // lea     6(a6),a1
    put<W>(D[0], move<W>(rd<W>(A[6] + shot::pos_a)));        // move.w  2(a6),d0
    put<W>(D[0], add<W>(rd<W>(postinc(A[1])), D[0]));        // add.w   (a1)+,d0
    wr<W>(postinc(A[0]), move<W>(D[0]));                     // move.w  d0,(a0)+
    put<W>(D[0], move<W>(rd<W>(A[6] + shot::pos_b)));        // move.w  4(a6),d0
    put<W>(D[0], add<W>(rd<W>(postinc(A[1])), D[0]));        // add.w   (a1)+,d0
    wr<W>(postinc(A[0]), move<W>(D[0]));                     // move.w  d0,(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[1]))));     // move.l  (a1)+,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(A[6] + shot::w36)));  // move.w  $24(a6),(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(A[6] + shot::w36)));  // move.w  $24(a6),(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(postinc(A[1]))));     // move.w  (a1)+,(a0)+
    A[0] += 2;                                               // addq.l  #2,a0
    wr<L>(ram_sprite_write_ptr, move<L>(A[0]));              // move.l  a0,ram_sprite_write_ptr
    RTS();                                                   // rts
}

GAME_ROUTINE(0x00A316, shot_sprite_flicker) {
    tst<W>(rd<W>(ram_pool_level));                // tst.w   ram_pool_level
    if (cc_eq()) {                                // bne.s   .put
        btst<B>(2, rd<B>(A[6]));                  // btst    #2,(a6)
        if (cc_ne()) {                            // beq.s   .put
            btst<B>(1, rd<B>(A[6] + 1));          // btst    #1,1(a6)
            if (cc_ne()) {                        // beq.s   .p1
                tst<W>(rd<W>(ram_frame_parity));  // tst.w   ram_frame_parity
                if (cc_ne()) RTS();               // bne.s   .rts
            } else {
                tst<W>(rd<W>(ram_frame_parity));  // tst.w   ram_frame_parity
                if (cc_eq()) RTS();               // beq.s   .rts
            }
        }
    }
    TAIL(shot_sprite_put);  // bra.w   shot_sprite_put
}

// D2 := velocity A, D3 := velocity B from speed +26 and direction +27, into
// +32/+34; D1 (the type word) is kept.
static void shot_velocity(uint32_t ret) {
    push(move<W>(D[1]));                                   // move.w  d1,-(a7)
    put(D[0], moveq(0));                                   // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + shot::speed)));      // move.b  $1a(a6),d0
    put(D[1], moveq(0));                                   // moveq   #0,d1
    put<B>(D[1], move<B>(rd<B>(A[6] + shot::direction)));  // move.b  $1b(a6),d1
    JSR(ret, velocity256_from_direction);                  // jsr     velocity256_from_direction
    wr<W>(A[6] + shot::w32, move<W>(D[2]));                // move.w  d2,$20(a6)
    wr<W>(A[6] + shot::w34, move<W>(D[3]));                // move.w  d3,$22(a6)
    put<W>(D[1], move<W>(pop<W>()));                       // move.w  (a7)+,d1
}

// D0 := the larger of velocity A and |velocity B| plus half the smaller.
static void approximate_speed() {
    put<W>(D[0], move<W>(D[3]));              // move.w  d3,d0
    if (cc_mi()) put<W>(D[0], neg<W>(D[0]));  // bpl.s / neg.w d0
    cmp<W>(D[0], D[2]);                       // cmp.w   d0,d2
    if (cc_cc()) exg(D[0], D[2]);             // bcs.s / exg d0,d2
    put<W>(D[2], lsr<W>(1, D[2]));            // lsr.w   #1,d2
    put<W>(D[0], add<W>(D[2], D[0]));         // add.w   d2,d0
}

// The hit start of a main shot: shifted back when it hit at the ship, the
// empty effect call, the hit sound.
static void main_hit_start(uint32_t effect, uint32_t ret) {
    btst<L>(8, D[1]);                                         // btst    #8,d1
    if (cc_ne()) rmw<W>(A[6] + shot::pos_a, sub<W>, 0x0200);  // beq.s / subi.w #$200,2(a6)
    put(D[0], moveq(static_cast<int8_t>(effect)));            // moveq   #effect,d0
    JSR(ret, m68k_04BA16);                                    // jsr     m68k_04BA16
    put(D[0], move<L>(hit_sound));                            // move.l  #$38000037,d0
    JSR(ret + 8, sound_request);                              // jsr     sound_request
}

static void free_shot() {
    clr<W>(A[6]);  // clr.w   (a6)
    RTS();         // rts
}

// Moves by +32/+34 and frees the shot outside the field (true).
static bool move_and_test_edges() {
    put<W>(D[0], move<W>(rd<W>(A[6] + shot::w34)));    // move.w  $22(a6),d0
    rmw<W>(A[6] + shot::pos_b, add<W>, D[0]);          // add.w   d0,4(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + shot::pos_b)));  // move.w  4(a6),d0
    put<W>(D[0], add<W>(0x0800, D[0]));                // addi.w  #$800,d0
    cmp<W>(0x4BFF, D[0]);                              // cmpi.w  #$4bff,d0
    if (cc_hi()) return true;                          // bhi.s   .free
    put<W>(D[0], move<W>(rd<W>(A[6] + shot::w32)));    // move.w  $20(a6),d0
    rmw<W>(A[6] + shot::pos_a, add<W>, D[0]);          // add.w   d0,2(a6)
    cmp<W>(0x57FF, rd<W>(A[6] + shot::pos_a));         // cmpi.w  #$57ff,2(a6)
    return cc_hi();                                    // bhi.s   .free
}

// The zoom of a sub-weapon shot: 12 x word +38 + 0x4C, in D0.
static void sub_zoom() {
    put<W>(D[0], move<W>(rd<W>(A[6] + shot::w38)));  // move.w  $26(a6),d0
    put(D[0], mulu(12, D[0]));                       // mulu.w  #12,d0
    put<W>(D[0], add<W>(0x4C, D[0]));                // addi.w  #$4c,d0
}

// word := (word ASR shift) x s for the word at address (s in D3).
static void scale_word(uint32_t address, int shift) {
    put<W>(D[2], move<W>(rd<W>(address)));         // move.w  off(a6),d2
    if (shift) put<W>(D[2], asr<W>(shift, D[2]));  // asr.w   #6,d2
    put(D[2], muls(D[3], D[2]));                   // muls.w  d3,d2
    wr<W>(address, move<W>(D[2]));                 // move.w  d2,off(a6)
}

// The first phase of every kind: kind 0-2 main shots, 3-5 sub-weapons.
static void shot_start(int kind) {
    bool is_sub = kind >= 3;
    uint32_t base = 0x009DDA;
    if (is_sub) rmw<B>(A[6] + 1, bset<B>, 0);  // bset    #0,1(a6)
    rmw<B>(A[6] + 1, bset<B>, 6);              // bset    #6,1(a6)
    bool draw = cc_eq();                       // beq.s   .draw
    if (!draw) {
        if (!is_sub) rmw<B>(A[6] + shot::attr_low, bchg<B>, 2);  // bchg    #2,$b(a6)
        rmw<B>(A[6], bset<B>, 0);                                // bset    #0,(a6)
        draw = cc_eq();                                          // beq.s   .draw
    }
    if (draw) {
        if (!is_sub) {
            rmw<W>(A[6] + shot::pos_b, sub<W>, D[6]);           // sub.w   d6,4(a6)
            put<W>(D[0], move<W>(rd<W>(A[5] + ship::move_b)));  // move.w  $32(a5),d0
            rmw<W>(A[6] + shot::pos_b, add<W>, D[0]);           // add.w   d0,4(a6)
            if (kind == 0) TAIL(m68k_009DFA);                   // bra.w   m68k_009DFA
            if (kind == 1) TAIL(m68k_009F22);                   // bra.w   m68k_009F22
            TAIL(m68k_00A0BE);                                  // bra.w   m68k_00A0BE
        }
        push(move<L>(D[6]));  // move.l  d6,-(a7)
        sub_zoom();
        put<W>(D[6], move<W>(D[0]));  // move.w  d0,d6
        put(D[6], swap(D[6]));        // swap    d6
        put<W>(D[6], move<W>(D[0]));  // move.w  d0,d6
        JSR(0x00A250 + 0x2CC * static_cast<uint32_t>(kind - 3),
            sprite_put_object_zoom);   // jsr     sprite_put_object_zoom
        put(D[6], move<L>(pop<L>()));  // move.l  (a7)+,d6
        RTS();                         // rts
    }
    // Third frame: the second phase begins.
    btst<L>(7, D[1]);                                                           // btst    #7,d1
    if (cc_eq()) rmw<B>(A[6], bclr<B>, 0);                                      // bne.s / bclr #0,(a6)
    rmw<W>(A[6], or_<W>, 0x0020);                                               // ori.w   #$20,(a6)
    put(D[0], move<L>(rd<L>(A[6] + shot::w32)));                                // move.l  $20(a6),d0
    wr<W>(A[6] + shot::tiles, move<W>(D[0]));                                   // move.w  d0,$e(a6)
    JSR(base + 0x40 + 4 * static_cast<uint32_t>(kind), sprite_centre_offsets);  // bsr.w   sprite_centre_offsets
    wr<L>(A[6] + shot::offset_a, move<L>(D[2]));                                // move.l  d2,6(a6)
    put(D[0], swap(D[0]));                                                      // swap    d0
    wr<W>(A[6] + shot::code, move<W>(D[0]));                                    // move.w  d0,$c(a6)
    if (kind == 0) {
        clr<B>(A[6] + shot::toggle);                                // clr.b   $1c(a6)
        rmw<B>(A[6] + shot::attr_low, bclr<B>, 2);                  // bclr    #2,$b(a6)
        JSR(0x009E30, random_byte);                                 // jsr     random_byte
        cmp<B>(0x80, D[0]);                                         // cmpi.b  #$80,d0
        if (cc_cs()) rmw<B>(A[6] + shot::attr_low, bset<B>, 2);     // bcc.s / bset #2,$b(a6)
        wr<W>(A[6] + shot::box, move<W>(rd<W>(A[6] + shot::w36)));  // move.w  $24(a6),$10(a6)
        TAIL(shot_main0_fly);                                       // bra.s   shot_main0_fly
    }
    if (kind == 1) {
        rmw<B>(A[6] + shot::attr_low, bclr<B>, 2);                  // bclr    #2,$b(a6)
        put<W>(D[0], move<W>(rd<W>(A[6] + shot::w40)));             // move.w  $28(a6),d0
        if (cc_mi()) rmw<B>(A[6] + shot::attr_low, bset<B>, 2);     // bpl.s / bset #2,$b(a6)
        rmw<W>(A[6] + shot::pos_b, add<W>, D[0]);                   // add.w   d0,4(a6)
        wr<W>(A[6] + shot::box, move<W>(rd<W>(A[6] + shot::w36)));  // move.w  $24(a6),$10(a6)
        HELPER(shot_velocity(0x009F7A));
        approximate_speed();
        wr<W>(A[6] + shot::w40, move<W>(D[0]));                // move.w  d0,$28(a6)
        put<W>(D[0], move<W>(0x4297));                         // move.w  #$4297,d0
        put<B>(D[2], move<B>(rd<B>(A[6] + shot::direction)));  // move.b  $1b(a6),d2
        if (cc_mi()) put<W>(D[0], move<W>(0x42A3));            // bpl.s / move.w #$42a3,d0
        else if (cc_ne()) put<W>(D[0], move<W>(0x429D));       // beq.s / move.w #$429d,d0
        wr<W>(A[6] + shot::w36, move<W>(D[0]));                // move.w  d0,$24(a6)
        TAIL(shot_main1_fly);                                  // bra.s   shot_main1_fly
    }
    if (kind == 2) {
        clr<B>(A[6] + shot::toggle);                                // clr.b   $1c(a6)
        wr<W>(A[6] + shot::box, move<W>(rd<W>(A[6] + shot::w36)));  // move.w  $24(a6),$10(a6)
        HELPER(shot_velocity(0x00A10A));
        approximate_speed();
        wr<W>(A[6] + shot::w36, move<W>(D[0]));  // move.w  d0,$24(a6)
        TAIL(shot_main2_fly);                    // bra.s   shot_main2_fly
    }
    clr<B>(A[6] + shot::toggle);                                // clr.b   $1c(a6)
    wr<W>(A[6] + shot::w40, move<W>(0x0101));                   // move.w  #$101,$28(a6)
    wr<W>(A[6] + shot::box, move<W>(rd<W>(A[6] + shot::w36)));  // move.w  $24(a6),$10(a6)
    sub_zoom();
    put<W>(D[3], move<W>(D[0]));    // move.w  d0,d3
    put<W>(D[3], lsr<W>(2, D[3]));  // lsr.w   #2,d3
    for (uint32_t off = shot::box; off <= shot::box + 6; off += 2) scale_word(A[6] + off, 6);
    scale_word(A[6] + shot::offset_a, 6);
    scale_word(A[6] + shot::offset_b, 6);
    wr<W>(A[6] + shot::w36, move<W>(D[0]));  // move.w  d0,$24(a6)
    HELPER(shot_velocity(0x00A2A0 + 0x2CC * static_cast<uint32_t>(kind - 3)));
    btst<L>(7, D[1]);                                                                  // btst    #7,d1
    if (cc_eq()) {                                                                     // bne.s   .fly
        put(D[0], moveq(static_cast<int8_t>(0x14 + 4 * (kind - 3))));                  // moveq   #type,d0
        JSR(0x00A2B8 + 0x2CC * static_cast<uint32_t>(kind - 3), player_effect_spawn);  // bsr.w   player_effect_spawn
    }
    if (kind == 3) TAIL(shot_sub0_fly);  // bra.s   shot_sub0_fly
    if (kind == 4) TAIL(shot_sub1_fly);  // bra.s   shot_sub1_fly
    TAIL(shot_sub2_fly);                 // bra.s   shot_sub2_fly
}

GAME_ROUTINE(0x009DDA, shot_main0_start) { return shot_start(0); }
GAME_ROUTINE(0x009F02, shot_main1_start) { return shot_start(1); }
GAME_ROUTINE(0x00A09E, shot_main2_start) { return shot_start(2); }
GAME_ROUTINE(0x00A218, shot_sub0_start) { return shot_start(3); }
GAME_ROUTINE(0x00A4E4, shot_sub1_start) { return shot_start(4); }
GAME_ROUTINE(0x00A7C8, shot_sub2_start) { return shot_start(5); }

GAME_ROUTINE(0x009E42, shot_main0_fly) {
    btst<L>(7, D[1]);                                      // btst    #7,d1
    if (cc_eq()) {                                         // bne.s   .hit
        put<W>(D[0], move<W>(rd<W>(A[6] + shot::speed)));  // move.w  $1a(a6),d0
        rmw<W>(A[6] + shot::pos_a, add<W>, D[0]);          // add.w   d0,2(a6)
        cmp<W>(0x57FF, rd<W>(A[6] + shot::pos_a));         // cmpi.w  #$57ff,2(a6)
        if (cc_hi()) return free_shot();                   // bhi.s   .free
        TAIL(m68k_009E56);                                 // bra.s   m68k_009E56
    }
    rmw<B>(A[6], bset<B>, 1);  // bset    #1,(a6)
    if (cc_eq()) {             // bne.s   .later
        HELPER(main_hit_start(0x1C, 0x009E6A));
        put(D[0], moveq(0x0C));                                       // moveq   #$c,d0
        put<W>(D[0], and_<W>(rd<W>(A[6] + shot::toggle), D[0]));      // and.w   $1c(a6),d0
        A[0] = rd<L>(rom_shot_main0_hit_sprites + lo<W>(D[0]));       // movea.l hit0(pc,d0.w),a0
        wr<W>(A[6] + shot::code, move<W>(rd<W>(postinc(A[0]))));      // move.w  (a0)+,$c(a6)
        wr<W>(A[6] + shot::tiles, move<W>(rd<W>(postinc(A[0]))));     // move.w  (a0)+,$e(a6)
        wr<L>(A[6] + shot::offset_a, move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,6(a6)
        wr<W>(A[6] + shot::w40, move<W>(rd<W>(postinc(A[0]))));       // move.w  (a0)+,$28(a6)
        wr<W>(A[6] + shot::w36, move<W>(3));                          // move.w  #3,$24(a6)
        put<W>(D[0], move<W>(rd<W>(A[6] + shot::box)));               // move.w  $10(a6),d0
        put<W>(D[0], asr<W>(1, D[0]));                                // asr.w   #1,d0
        rmw<W>(A[6] + shot::pos_a, add<W>, D[0]);                     // add.w   d0,2(a6)
        wr<W>(A[6] + shot::speed, move<W>(0x0115));                   // move.w  #$115,$1a(a6)
    }
    rmw<W>(A[6] + shot::w36, sub<W>, 1);               // subq.w  #1,$24(a6)
    if (cc_cs()) return free_shot();                   // bcs.s   .free
    put<W>(D[0], move<W>(rd<W>(A[6] + shot::speed)));  // move.w  $1a(a6),d0
    rmw<W>(A[6] + shot::pos_a, add<W>, D[0]);          // add.w   d0,2(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + shot::w40)));    // move.w  $28(a6),d0
    rmw<W>(A[6] + shot::code, add<W>, D[0]);           // add.w   d0,$c(a6)
    TAIL(m68k_009EF8);                                 // bra.s   m68k_009EF8
}

GAME_ROUTINE(0x009FB2, shot_main1_fly) {
    btst<L>(7, D[1]);                                                                 // btst    #7,d1
    if (cc_eq()) {                                                                    // bne.s   .hit
        tst<W>(rd<W>(ram_frame_parity));                                              // tst.w   ram_frame_parity
        if (cc_ne()) {                                                                // beq.s   .move
            put<W>(D[0], move<W>(rd<W>(A[6] + shot::w44)));                           // move.w  $2c(a6),d0
            rmw<W>(A[6] + shot::code, add<W>, D[0]);                                  // add.w   d0,$c(a6)
            put<W>(D[0], move<W>(rd<W>(A[6] + shot::code)));                          // move.w  $c(a6),d0
            cmp<W>(rd<W>(A[6] + shot::w42), D[0]);                                    // cmp.w   $2a(a6),d0
            if (cc_eq()) wr<W>(A[6] + shot::code, move<W>(rd<W>(A[6] + shot::w46)));  // bne.s / move.w $2e(a6),$c(a6)
        }
        if (move_and_test_edges()) return free_shot();
        TAIL(m68k_009FFE);  // bra.s   m68k_009FFE
    }
    rmw<B>(A[6], bset<B>, 1);  // bset    #1,(a6)
    if (cc_eq()) {             // bne.s   .later
        HELPER(main_hit_start(0x18, 0x00A016));
        JSR(0x00A02A, random_byte_3f);                                // jsr     random_byte_3f
        put<W>(D[0], lsl<W>(2, D[0]));                                // lsl.w   #2,d0
        A[0] = rd<L>(rom_shot_main1_hit_sprites + lo<W>(D[0]));       // movea.l hit1(pc,d0.w),a0
        wr<W>(A[6] + shot::code, move<W>(rd<W>(postinc(A[0]))));      // move.w  (a0)+,$c(a6)
        wr<W>(A[6] + shot::tiles, move<W>(rd<W>(postinc(A[0]))));     // move.w  (a0)+,$e(a6)
        wr<L>(A[6] + shot::offset_a, move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,6(a6)
        wr<W>(A[6] + shot::w36, move<W>(1));                          // move.w  #1,$24(a6)
        put<W>(D[0], move<W>(rd<W>(A[6] + shot::w34)));               // move.w  $22(a6),d0
        rmw<W>(A[6] + shot::pos_b, add<W>, D[0]);                     // add.w   d0,4(a6)
        put<W>(D[0], move<W>(rd<W>(A[6] + shot::w32)));               // move.w  $20(a6),d0
        rmw<W>(A[6] + shot::pos_a, add<W>, D[0]);                     // add.w   d0,2(a6)
        TAIL(m68k_00A060);                                            // bra.s   m68k_00A060
    }
    rmw<W>(A[6] + shot::w36, sub<W>, 1);   // subq.w  #1,$24(a6)
    if (cc_cs()) return free_shot();       // bcs.s   .free
    rmw<W>(A[6] + shot::code, add<W>, 4);  // addq.w  #4,$c(a6)
    TAIL(m68k_00A094);                     // bra.s   m68k_00A094
}

GAME_ROUTINE(0x00A11E, shot_main2_fly) {
    btst<L>(7, D[1]);                                    // btst    #7,d1
    if (cc_eq()) {                                       // bne.s   .hit
        put<W>(D[0], move<W>(rd<W>(A[6] + shot::w40)));  // move.w  $28(a6),d0
        if (cc_eq()) {                                   // bne.s   .side
            if (move_and_test_edges()) return free_shot();
            TAIL(m68k_00A1A2);  // bra.s   m68k_00A1A2
        }
        bool right = cc_pl();                                   // bmi.s   .left
        rmw<W>(A[6] + shot::pos_a, sub<W>, 0x80);               // subi.w  #$80,2(a6)
        if (right) rmw<W>(A[6] + shot::pos_b, add<W>, 0x0201);  // addi.w  #$201,4(a6)
        else rmw<W>(A[6] + shot::pos_b, sub<W>, 0x0201);        // subi.w  #$201,4(a6)
        rmw<W>(A[6] + shot::w38, sub<W>, 0x0200);               // subi.w  #$200,$26(a6)
        if (right) rmw<W>(A[6] + shot::w40, sub<W>, 0x0201);    // subi.w  #$201,$28(a6)
        else rmw<W>(A[6] + shot::w40, add<W>, 0x0201);          // addi.w  #$201,$28(a6)
        if (cc_cs()) {                                          // bcc.s   .draw
            put<W>(D[0], move<W>(rd<W>(A[6] + shot::w40)));     // move.w  $28(a6),d0
            rmw<W>(A[6] + shot::pos_b, add<W>, D[0]);           // add.w   d0,4(a6)
            clr<W>(A[6] + shot::w40);                           // clr.w   $28(a6)
        }
        TAIL(m68k_00A1A2);  // bra.s   m68k_00A1A2
    }
    rmw<B>(A[6], bset<B>, 1);                                         // bset    #1,(a6)
    if (cc_eq()) {                                                    // bne.s   .later
        btst<L>(8, D[1]);                                             // btst    #8,d1
        if (cc_ne()) rmw<W>(A[6] + shot::pos_a, sub<W>, 0x0200);      // beq.s / subi.w #$200,2(a6)
        wr<B>(A[6] + shot::direction, move<B>(0x10));                 // move.b  #$10,$1b(a6)
        put(D[0], moveq(0x1C));                                       // moveq   #$1c,d0
        JSR(0x00A1C0, m68k_04BA16);                                   // jsr     m68k_04BA16
        put(D[0], move<L>(hit_sound));                                // move.l  #$38000037,d0
        JSR(0x00A1CC, sound_request);                                 // jsr     sound_request
        A[0] = rom_shot_main2_hit_sprite;                             // lea     hit2(pc),a0
        wr<W>(A[6] + shot::code, move<W>(rd<W>(postinc(A[0]))));      // move.w  (a0)+,$c(a6)
        wr<W>(A[6] + shot::tiles, move<W>(rd<W>(postinc(A[0]))));     // move.w  (a0)+,$e(a6)
        wr<L>(A[6] + shot::offset_a, move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,6(a6)
        wr<W>(A[6] + shot::w36, move<W>(3));                          // move.w  #3,$24(a6)
        put(D[0], move<L>(rd<L>(A[6] + shot::w32)));                  // move.l  $20(a6),d0
        rmw<L>(A[6] + shot::pos_a, add<L>, D[0]);                     // add.l   d0,2(a6)
        TAIL(m68k_00A1F6);                                            // bra.s   m68k_00A1F6
    }
    rmw<W>(A[6] + shot::w36, sub<W>, 1);   // subq.w  #1,$24(a6)
    if (cc_cs()) return free_shot();       // bcs.s   .free
    rmw<W>(A[6] + shot::code, add<W>, 4);  // addq.w  #4,$c(a6)
    TAIL(m68k_00A20E);                     // bra.s   m68k_00A20E
}

// The burst of a sub-weapon shot: it keeps damaging until its animation
// reaches the end frame.
static void sub_burst_step(int type, uint32_t ret) {
    if (type < 2) {
        put<W>(D[0], move<W>(rd<W>(A[6] + shot::w34)));  // move.w  $22(a6),d0
        rmw<W>(A[6] + shot::pos_b, add<W>, D[0]);        // add.w   d0,4(a6)
        put<W>(D[0], move<W>(rd<W>(A[6] + shot::w32)));  // move.w  $20(a6),d0
        rmw<W>(A[6] + shot::pos_a, add<W>, D[0]);        // add.w   d0,2(a6)
    }
    rmw<W>(A[6] + shot::pos_a, sub<W>, 8);                          // subq.w  #8,2(a6)
    wr<W>(A[6] + shot::damage, move<W>(rd<W>(A[6] + shot::w40)));   // move.w  $28(a6),$18(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + shot::code)));                // move.w  $c(a6),d0
    cmp<W>(rd<W>(A[6] + shot::w42), D[0]);                          // cmp.w   $2a(a6),d0
    if (cc_eq()) return free_shot();                                // beq.s   .free
    JSR(ret, shot_sprite_flicker);                                  // bsr.w   shot_sprite_flicker
    rmw<B>(A[6] + shot::w46, sub<B>, 1);                            // subq.b  #1,$2e(a6)
    if (cc_cc()) RTS();                                             // bcc.s   .rts
    wr<B>(A[6] + shot::w46, move<B>(rd<B>(A[6] + shot::w46 + 1)));  // move.b  $2f(a6),$2e(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + shot::w44)));                 // move.w  $2c(a6),d0
    rmw<W>(A[6] + shot::code, add<W>, D[0]);                        // add.w   d0,$c(a6)
    RTS();                                                          // rts
}

static void sub_fly(int type) {
    uint32_t base = 0x00A2D2 + 0x2CC * static_cast<uint32_t>(type);
    btst<L>(7, D[1]);                                                       // btst    #7,d1
    if (cc_eq()) {                                                          // bne.s   .hit
        btst<L>(10, D[1]);                                                  // btst    #10,d1
        if (cc_ne()) return sub_burst_step(type, base + 0x10);              // bne.w   .burst
        rmw<B>(A[6] + shot::w40, sub<B>, 1);                                // subq.b  #1,$28(a6)
        if (cc_cs()) {                                                      // bcc.s   .move
            wr<B>(A[6] + shot::w40, move<B>(rd<B>(A[6] + shot::w40 + 1)));  // move.b  $29(a6),$28(a6)
            put<W>(D[0], move<W>(rd<W>(A[6] + shot::code)));                // move.w  $c(a6),d0
            put<W>(D[0], add<W>(rd<W>(A[6] + shot::w44), D[0]));            // add.w   $2c(a6),d0
            cmp<W>(rd<W>(A[6] + shot::w42), D[0]);                          // cmp.w   $2a(a6),d0
            if (cc_eq()) put<W>(D[0], move<W>(rd<W>(A[6] + shot::w46)));    // bne.s / move.w $2e(a6),d0
            wr<W>(A[6] + shot::code, move<W>(D[0]));                        // move.w  d0,$c(a6)
        }
        put<W>(D[0], move<W>(rd<W>(A[6] + shot::w34)));                  // move.w  $22(a6),d0
        rmw<W>(A[6] + shot::pos_b, add<W>, D[0]);                        // add.w   d0,4(a6)
        put<W>(D[0], move<W>(rd<W>(A[6] + shot::w32)));                  // move.w  $20(a6),d0
        rmw<W>(A[6] + shot::pos_a, add<W>, D[0]);                        // add.w   d0,2(a6)
        JSR(base + 0x30, shot_edge_test);                                // bsr.w   shot_edge_test
        if (cc_cs()) {                                                   // bcc.s   .draw
            wr<W>(A[6] + shot::code, move<W>(rd<W>(A[6] + shot::w42)));  // move.w  $2a(a6),$c(a6)
            clr<B>(A[6] + shot::w46);                                    // clr.b   $2e(a6)
            clr<W>(A[6] + shot::w38);                                    // clr.w   $26(a6)
            rmw<W>(A[6], or_<W>, 0x4680);                                // ori.w   #$4680,(a6)
            RTS();                                                       // rts
        }
        if (type == 0) TAIL(shot_sprite_flicker);  // bra.w   shot_sprite_flicker
        if (type == 1) TAIL(m68k_00A5E2);          // bra.s   m68k_00A5E2
        TAIL(m68k_00A8C6);                         // bra.s   m68k_00A8C6
    }
    rmw<B>(A[6] + 1, bclr<B>, 7);                           // bclr    #7,1(a6)
    btst<L>(10, D[1]);                                      // btst    #10,d1
    if (cc_ne()) return sub_burst_step(type, base + 0x50);  // bne.w   .burst
    put(D[0], moveq(0x18));                                 // moveq   #$18,d0
    JSR(base + 0x5C, m68k_04BA16);                          // jsr     m68k_04BA16
    put(D[0], move<L>(hit_sound));                          // move.l  #$38000037,d0
    JSR(base + 0x68, sound_request);                        // jsr     sound_request
    rmw<W>(A[6], or_<W>, 0x0401);                           // ori.w   #$401,(a6)
    // The size class from the zoom: the smaller the shot, the more its
    // burst is enlarged.
    put<W>(D[3], move<W>(rd<W>(A[6] + shot::w36)));  // move.w  $24(a6),d3
    put<W>(D[4], move<W>(D[3]));                     // move.w  d3,d4
    put(D[1], moveq(0));                             // moveq   #0,d1
    cmp<W>(0xA9, D[3]);                              // cmpi.w  #$a9,d3
    if (cc_ls()) {                                   // bhi.s   .class
        put(D[1], moveq(4));                         // moveq   #4,d1
        put<W>(D[0], move<W>(D[3]));                 // move.w  d3,d0
        put<W>(D[0], lsr<W>(1, D[0]));               // lsr.w   #1,d0
        put<W>(D[4], add<W>(D[0], D[4]));            // add.w   d0,d4
        cmp<W>(0x53, D[3]);                          // cmpi.w  #$53,d3
        if (cc_ls()) {                               // bhi.s   .class
            put(D[1], moveq(8));                     // moveq   #8,d1
            put<W>(D[4], move<W>(D[3]));             // move.w  d3,d4
            put<W>(D[4], add<W>(D[3], D[4]));        // add.w   d3,d4
            put<W>(D[4], add<W>(D[3], D[4]));        // add.w   d3,d4
        }
    }
    A[0] = rd<L>(rom_shot_sub_bursts[type] + lo<W>(D[1]));        // movea.l bursts(pc,d1.w),a0
    wr<L>(A[6] + shot::code, move<L>(rd<L>(postinc(A[0]))));      // move.l  (a0)+,$c(a6)
    wr<L>(A[6] + shot::offset_a, move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,6(a6)
    wr<L>(A[6] + shot::box, move<L>(rd<L>(postinc(A[0]))));       // move.l  (a0)+,$10(a6)
    wr<L>(A[6] + shot::box + 4, move<L>(rd<L>(postinc(A[0]))));   // move.l  (a0)+,$14(a6)
    wr<L>(A[6] + shot::w40, move<L>(rd<L>(postinc(A[0]))));       // move.l  (a0)+,$28(a6)
    wr<W>(A[6] + shot::w44, move<W>(rd<W>(postinc(A[0]))));       // move.w  (a0)+,$2c(a6)
    wr<B>(A[6] + shot::w46, move<B>(1));                          // move.b  #1,$2e(a6)
    wr<B>(A[6] + shot::w46 + 1, move<B>(1));                      // move.b  #1,$2f(a6)
    if (type == 0) {
        put<B>(D[0], move<B>(0x13));                              // move.b  #$13,d0
        put<B>(D[0], sub<B>(rd<B>(A[6] + shot::w38 + 1), D[0]));  // sub.b   $27(a6),d0
        wr<B>(A[6] + shot::speed, move<B>(D[0]));                 // move.b  d0,$1a(a6)
    } else if (type == 1) {
        put<W>(D[1], move<W>(rd<W>(A[6] + shot::w38)));  // move.w  $26(a6),d1
        put<W>(D[1], asr<W>(1, D[1]));                   // asr.w   #1,d1
        put<B>(D[0], move<B>(0x0B));                     // move.b  #$b,d0
        put<B>(D[0], sub<B>(D[1], D[0]));                // sub.b   d1,d0
        wr<B>(A[6] + shot::speed, move<B>(D[0]));        // move.b  d0,$1a(a6)
    }
    put<W>(D[3], lsr<W>(2, D[3]));  // lsr.w   #2,d3
    for (uint32_t off = shot::box; off <= shot::box + 6; off += 2) scale_word(A[6] + off, 0);
    scale_word(A[6] + shot::offset_a, 6);
    scale_word(A[6] + shot::offset_b, 6);
    wr<W>(A[6] + shot::w36, move<W>(D[4]));  // move.w  d4,$24(a6)
    if (type == 1) {
        JSR(0x00A5C2, random_byte);                      // jsr     random_byte
        put<W>(D[1], move<W>(rd<W>(A[6] + shot::w38)));  // move.w  $26(a6),d1
        put<W>(D[1], lsr<W>(2, D[1]));                   // lsr.w   #2,d1
        put<W>(D[1], add<W>(2, D[1]));                   // addq.w  #2,d1
        put(D[1], mulu(D[0], D[1]));                     // mulu.w  d0,d1
        wr<B>(A[6] + shot::direction, move<B>(D[1]));    // move.b  d1,$1b(a6)
    }
    if (type < 2) HELPER(shot_velocity(base + 0x9A));
    return sub_burst_step(type, base + 0xA0);
}

GAME_ROUTINE(0x00A2D2, shot_sub0_fly) { return sub_fly(0); }
GAME_ROUTINE(0x00A59E, shot_sub1_fly) { return sub_fly(1); }
GAME_ROUTINE(0x00A882, shot_sub2_fly) { return sub_fly(2); }

}  // namespace game
