// The player ships in the main sprite list: a plain draw for a destroyed
// or absent ship (one object, or a sprite group on the last ship's death),
// and a full draw for a ship in flight with the invulnerability overlay,
// the charge and special-attack sprites and the stage-exit zoom.
#include "game/library/records.h"
#include "game/player/player_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_ship_overlay_codes = 0x0096DE;
constexpr uint32_t rom_special_charge_codes = 0x00940C;
constexpr uint32_t rom_ship_roll_offsets = 0x0094B6;
constexpr uint32_t rom_ship_roll_offsets_b = 0x00953A;
}  // namespace

GAME_ROUTINE(0x0509E4, draw_player_ships_jmp) { TAIL(draw_player_ships); }

GAME_ROUTINE(0x0093D2, m68k_0093D2) { TAIL(sprite_put_object); }
GAME_ROUTINE(0x009638, m68k_009638) { TAIL(sprite_put_regs); }
GAME_ROUTINE(0x0096D8, m68k_0096D8) { TAIL(sprite_put_object); }
GAME_ROUTINE(0x00974E, m68k_00974E) { TAIL(sprite_put_object_zoom_keep); }

static void player2_regs() {
    A[6] = ram_player2;                   // lea     player2,a6
    A[5] = ram_player2_task;              // lea     task3,a5
    A[3] = ram_player_draw_state + 0x40;  // lea     draw_state2,a3
    A[4] = ram_play_inputs + 2;           // lea     inputs2,a4
}

GAME_ROUTINE(0x009328, draw_player_ships) {
    push(move<L>(A[5]));                        // move.l  a5,-(a7)
    put<W>(D[0], move<W>(rd<W>(ram_player2)));  // move.w  player2,d0
    if (cc_pl()) {                              // bmi.s   .p1
        btst<L>(7, D[0]);                       // btst    #7,d0
        if (cc_ne()) {                          // beq.s   .p1
            player2_regs();
            JSR(0x00934C, ship_draw_plain);  // bsr.w   ship_draw_plain
        }
    }
    A[6] = ram_player1;                   // lea     player1,a6
    put<W>(D[0], move<W>(rd<W>(A[6])));   // move.w  (a6),d0
    put<W>(D[1], move<W>(D[0]));          // move.w  d0,d1
    put<W>(D[1], and_<W>(0x8100, D[1]));  // andi.w  #$8100,d1
    if (cc_ne()) {                        // beq.s   .p2
        A[5] = ram_player1_task;          // lea     task2,a5
        A[3] = ram_player_draw_state;     // lea     draw_state1,a3
        A[4] = ram_play_inputs;           // lea     inputs1,a4
        JSR(0x009374, ship_draw_offset);  // bsr.s   ship_draw_offset
    }
    put<W>(D[0], move<W>(rd<W>(ram_player2)));  // move.w  player2,d0
    bool draw = cc_mi();                        // bmi.s   .draw
    if (!draw) {
        btst<L>(8, D[0]);      // btst    #8,d0
        if (cc_ne()) {         // beq.s   .done
            btst<L>(7, D[0]);  // btst    #7,d0
            draw = cc_eq();    // bne.s   .done
        }
    }
    if (draw) {
        player2_regs();
        JSR(0x0093A6, ship_draw_offset);  // bsr.s   ship_draw_offset
    }
    A[5] = pop<L>();  // movea.l (a7)+,a5
    RTS();            // rts
}

GAME_ROUTINE(0x0093AC, ship_draw_offset) {
    put<W>(D[1], move<W>(rd<W>(A[6] + ship::axis_offset)));  // move.w  $24(a6),d1
    rmw<W>(A[6] + ship::pos_a, sub<W>, D[1]);                // sub.w   d1,2(a6)
    JSR(0x0093B6, ship_draw_select);                         // bsr.s   ship_draw_select
    put<W>(D[1], move<W>(rd<W>(A[6] + ship::axis_offset)));  // move.w  $24(a6),d1
    rmw<W>(A[6] + ship::pos_a, add<W>, D[1]);                // add.w   d1,2(a6)
    RTS();                                                   // rts
}

GAME_ROUTINE(0x0093C0, ship_draw_select) {
    btst<L>(8, D[0]);                    // btst    #8,d0
    if (cc_ne()) TAIL(ship_draw_plain);  // bne.s   ship_draw_plain
    TAIL(ship_draw_full);                // bra.w   ship_draw_full
}

// D3 := the ship's attribute word from the debris table.
static void ship_attr_d3() {
    put<W>(D[3], move<W>(rd<W>(A[6] + ship::choice)));              // move.w  $1c(a6),d3
    put<W>(D[3], add<W>(D[3], D[3]));                               // add.w   d3,d3
    put<W>(D[3], move<W>(rd<W>(rom_debris_attr + sext<W>(D[3]))));  // move.w  attr(pc,d3.w),d3
}

GAME_ROUTINE(0x0093C6, ship_draw_plain) {
    btst<L>(10, D[0]);               // btst    #10,d0
    if (cc_ne()) RTS();              // bne.s   .rts
    btst<L>(7, D[0]);                // btst    #7,d0
    if (cc_eq()) TAIL(m68k_0093D2);  // beq.s   m68k_0093D2
    ship_attr_d3();
    A[1] = rd<L>(A[6] + ship::box_b);  // movea.l $14(a6),a1
    A[1] = rd<L>(A[1]);                // movea.l (a1),a1
    for (;;) {
        put<W>(D[5], move<W>(rd<W>(postinc(A[1]))));       // move.w  (a1)+,d5
        if (cc_mi()) RTS();                                // bmi.s   .rts
        put<W>(D[4], move<W>(rd<W>(postinc(A[1]))));       // move.w  (a1)+,d4
        put<W>(D[1], move<W>(rd<W>(A[6] + ship::pos_a)));  // move.w  2(a6),d1
        put<W>(D[1], add<W>(rd<W>(postinc(A[1])), D[1]));  // add.w   (a1)+,d1
        put<W>(D[2], move<W>(rd<W>(A[6] + ship::pos_b)));  // move.w  4(a6),d2
        put<W>(D[2], add<W>(rd<W>(postinc(A[1])), D[2]));  // add.w   (a1)+,d2
        JSR(0x009400, sprite_put_regs);                    // jsr     sprite_put_regs
    }
}

// D1/D2 := position - (da, db).
static void position_less(uint32_t da, uint32_t db) {
    put<W>(D[1], move<W>(rd<W>(A[6] + ship::pos_a)));  // move.w  2(a6),d1
    put<W>(D[1], sub<W>(da, D[1]));                    // subi.w  #da,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + ship::pos_b)));  // move.w  4(a6),d2
    put<W>(D[2], sub<W>(db, D[2]));                    // subi.w  #db,d2
}

// D4 := base + k x (frame counter AND mask).
static void counter_code(uint32_t base, uint32_t mask, int shift) {
    put<W>(D[4], move<W>(rd<W>(ram_frame_counter)));  // move.w  ram_frame_counter,d4
    put<W>(D[4], and_<W>(mask, D[4]));                // andi.w  #mask,d4
    if (shift) put<W>(D[4], lsl<W>(shift, D[4]));     // lsl.w   #shift,d4
    put<W>(D[4], add<W>(base, D[4]));                 // addi.w  #base,d4
}

// The overlay sprite's attribute and code.
static void overlay_regs() {
    ship_attr_d3();
    put<B>(D[3], move<B>(rd<B>(A[6] + ship::attr_low)));                 // move.b  $b(a6),d3
    put<W>(D[4], move<W>(rd<W>(ram_frame_counter)));                     // move.w  ram_frame_counter,d4
    put<W>(D[4], and_<W>(0x000E, D[4]));                                 // andi.w  #$e,d4
    put<W>(D[4], move<W>(rd<W>(rom_ship_overlay_codes + lo<W>(D[4]))));  // move.w  overlay(pc,d4.w),d4
    put<W>(D[5], move<W>(0x0403));                                       // move.w  #$403,d5
}

GAME_ROUTINE(0x009650, ship_draw_body) {
    wr<B>(A[6] + ship::attr_low, move<B>(0x30));  // move.b  #$30,$b(a6)
    tst<W>(rd<W>(ram_exit_flags));                // tst.w   ram_exit_flags
    bool dim = cc_mi();                           // bmi.s   .dim
    if (!dim) {
        btst<B>(2, rd<B>(ram_100E44));  // btst    #2,ram_100E44
        dim = cc_ne();                  // beq.s   .lit
    }
    if (dim) wr<B>(A[6] + ship::attr_low, move<B>(0x20));  // move.b  #$20,$b(a6)
    tst<W>(rd<W>(ram_exit_flags));                         // tst.w   ram_exit_flags
    if (cc_mi()) {                                         // bpl.s   .flight
        put<W>(D[6], move<W>(rd<W>(ram_exit_zoom)));       // move.w  ram_exit_zoom,d6
        put(D[6], swap(D[6]));                             // swap    d6
        put<W>(D[6], move<W>(rd<W>(ram_exit_zoom)));       // move.w  ram_exit_zoom,d6
        tst<W>(rd<W>(ram_frame_parity));                   // tst.w   ram_frame_parity
        if (cc_ne()) {                                     // beq.s   .ship
            position_less(0x0800, 0x0600);
            put<W>(D[0], move<W>(D[6]));         // move.w  d6,d0
            put<W>(D[0], lsl<W>(2, D[0]));       // lsl.w   #2,d0
            put<W>(D[0], sub<W>(0x0200, D[0]));  // subi.w  #$200,d0
            put<W>(D[1], sub<W>(D[0], D[1]));    // sub.w   d0,d1
            overlay_regs();
            JSR(0x0096A4, sprite_put_regs_zoom_keep);  // jsr     sprite_put_regs_zoom_keep
        }
        TAIL(m68k_00974E);  // bra.w   m68k_00974E
    }
    tst<B>(rd<B>(A[6] + ship::invuln));   // tst.b   $3e(a6)
    if (cc_ne()) {                        // beq.s   .ship
        tst<W>(rd<W>(ram_frame_parity));  // tst.w   ram_frame_parity
        if (cc_ne()) {                    // beq.s   .ship
            position_less(0x0A00, 0x0600);
            overlay_regs();
            put(D[0], moveq(0));                                // moveq   #0,d0
            put<B>(D[0], move<B>(rd<B>(A[6] + ship::invuln)));  // move.b  $3e(a6),d0
            cmp<W>(63, D[0]);                                   // cmpi.w  #63,d0
            if (cc_hi()) {                                      // bls.s   .shrink
                JSR(0x0096C4, m68k_009638);                     // bsr.w   m68k_009638
            } else {
                // The overlay shrinks as the timer runs out.
                put<W>(D[6], move<W>(64));                 // move.w  #64,d6
                put<W>(D[6], sub<W>(D[0], D[6]));          // sub.w   d0,d6
                put(D[6], mulu(6, D[6]));                  // mulu.w  #6,d6
                put<W>(D[1], add<W>(D[6], D[1]));          // add.w   d6,d1
                put<W>(D[0], lsl<W>(2, D[0]));             // lsl.w   #2,d0
                put<W>(D[6], move<W>(D[0]));               // move.w  d0,d6
                put(D[6], swap(D[6]));                     // swap    d6
                put<W>(D[6], move<W>(D[0]));               // move.w  d0,d6
                JSR(0x0096D4, sprite_put_regs_zoom_keep);  // jsr     sprite_put_regs_zoom_keep
            }
        }
    }
    TAIL(m68k_0096D8);  // runs on into m68k_0096D8
}

// The special-attack sprites around the ship, zoomed by its sound level.
static void special_sprites() {
    put<W>(D[0], move<W>(rd<W>(A[6] + ship::pitch)));  // move.w  $44(a6),d0
    put<W>(D[0], lsr<W>(5, D[0]));                     // lsr.w   #5,d0
    put<W>(D[0], add<W>(0x80, D[0]));                  // addi.w  #$80,d0
    put<W>(D[6], move<W>(D[0]));                       // move.w  d0,d6
    put(D[6], swap(D[6]));                             // swap    d6
    put<W>(D[6], move<W>(D[0]));                       // move.w  d0,d6
    ship_attr_d3();
    cmp<W>(0x0100, D[0]);                        // cmpi.w  #$100,d0
    if (cc_eq()) put<W>(D[3], move<W>(0x1D30));  // bne.s / move.w #$1d30,d3
    position_less(0x1000, 0x1000);
    put<W>(D[5], move<W>(0x0808));    // move.w  #$808,d5
    tst<W>(rd<W>(ram_frame_parity));  // tst.w   ram_frame_parity
    if (cc_ne()) {                    // beq.s   .body
        counter_code(0x47C5, 6, 5);
        JSR(0x0095D8, sprite_put_regs_zoom);  // jsr     sprite_put_regs_zoom
    }
    push(move<W>(D[3]));              // move.w  d3,-(a7)
    push(move<L>(D[6]));              // move.l  d6,-(a7)
    JSR(0x0095E2, ship_draw_body);    // bsr.w   ship_draw_body
    put(D[6], move<L>(pop<L>()));     // move.l  (a7)+,d6
    put<W>(D[3], move<W>(pop<W>()));  // move.w  (a7)+,d3
    position_less(0x1000, 0x1000);
    counter_code(0x45C5, 0x000E, 5);
    put<W>(D[5], move<W>(0x0808));                     // move.w  #$808,d5
    JSR(0x009600, sprite_put_regs_zoom);               // jsr     sprite_put_regs_zoom
    tst<W>(rd<W>(ram_frame_parity));                   // tst.w   ram_frame_parity
    if (cc_eq()) RTS();                                // beq.s   .rts
    put<W>(D[0], move<W>(rd<W>(A[6] + ship::pitch)));  // move.w  $44(a6),d0
    put<W>(D[0], lsr<W>(4, D[0]));                     // lsr.w   #4,d0
    put<W>(D[0], add<W>(0x0100, D[0]));                // addi.w  #$100,d0
    put<W>(D[0], lsr<W>(2, D[0]));                     // lsr.w   #2,d0
    put(D[0], mulu(27, D[0]));                         // mulu.w  #27,d0
    position_less(0x0400, 0x0400);
    put<W>(D[1], add<W>(D[0], D[1]));  // add.w   d0,d1
    counter_code(0x5696, 6, 1);
    put<W>(D[5], move<W>(0x0202));  // move.w  #$202,d5
    TAIL(m68k_009638);              // bra.w   m68k_009638
}

GAME_ROUTINE(0x00954E, ship_draw_full) {
    for (int k = 36; k >= 0; k -= 4) wr<L>(A[3] + k + 4, move<L>(rd<L>(A[3] + k)));  // move.l  k(a3),k+4(a3)
    wr<L>(A[3], move<L>(rd<L>(A[6] + ship::pos_a)));                                 // move.l  2(a6),(a3)
    A[1] = rom_ship_roll_offsets;                                                    // lea     roll(pc),a1
    btst<B>(0, rd<B>(A[6] + ship::flags1));                                          // btst    #0,1(a6)
    if (cc_ne()) A[1] = rom_ship_roll_offsets_b;                                     // beq.s / lea roll_b(pc),a1
    put<W>(D[1], move<W>(rd<W>(A[6] + ship::roll)));                                 // move.w  $4c(a6),d1
    put<W>(D[1], asl<W>(2, D[1]));                                                   // asl.w   #2,d1
    put(D[2], move<L>(rd<L>(A[1] + sext<W>(D[1]))));                                 // move.l  0(a1,d1.w),d2
    rmw<W>(A[3] + 2, add<W>, D[2]);                                                  // add.w   d2,2(a3)
    put(D[2], swap(D[2]));                                                           // swap    d2
    rmw<W>(A[3], add<W>, D[2]);                                                      // add.w   d2,(a3)
    put<B>(D[0], move<B>(rd<B>(A[6] + ship::special)));                              // move.b  $3f(a6),d0
    if (cc_eq()) TAIL(ship_draw_body);                                               // beq.w   ship_draw_body
    btst<L>(3, D[0]);                                                                // btst    #3,d0
    if (cc_ne()) TAIL(ship_draw_body);                                               // bne.w   ship_draw_body
    btst<L>(2, D[0]);                                                                // btst    #2,d0
    if (cc_ne()) return special_sprites();                                           // bne.s   .special
    JSR(0x0095AA, ship_draw_body);                                                   // bsr.w   ship_draw_body
    put(D[0], moveq(0));                                                             // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + ship::charge)));                               // move.b  $43(a6),d0
    put<W>(D[4], move<W>(rd<W>(rom_special_charge_codes + lo<W>(D[0]))));            // move.w  charge(pc,d0.w),d4
    if (cc_eq()) {                                                                   // bne.s   .charge
        rmw<B>(A[6] + ship::special, bset<B>, 2);                                    // bset    #2,$3f(a6)
        return special_sprites();
    }
    position_less(0x0800, 0x0800);
    ship_attr_d3();
    put<W>(D[5], move<W>(0x0404));                     // move.w  #$404,d5
    JSR(0x0095C6, m68k_009638);                        // bsr.w   m68k_009638
    tst<W>(rd<W>(ram_frame_parity));                   // tst.w   ram_frame_parity
    if (cc_eq()) RTS();                                // beq.s   .rts
    put<W>(D[1], move<W>(rd<W>(A[6] + ship::pos_a)));  // move.w  2(a6),d1
    put<W>(D[1], add<W>(0x02C0, D[1]));                // addi.w  #$2c0,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + ship::pos_b)));  // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0400, D[2]));                // subi.w  #$400,d2
    counter_code(0x5696, 6, 1);
    put<W>(D[5], move<W>(0x0202));  // move.w  #$202,d5
    TAIL(m68k_009638);              // bra.w   m68k_009638
}

}  // namespace game
