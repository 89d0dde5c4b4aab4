// The batteries' shared ending: the tile battery and the sprite battery
// both jump here after their hit test. Part 0 is drawn in the colour that
// tells its damage, and so are two gun sprites over it; each gun pauses,
// plays an opening animation and, at its open frame, fires a burst of
// aimed volleys (four bullets from the first gun's muzzles, six from the
// second's). The death explosion is a burst of 18 effects in three groups.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_battery_gun1_frames = 0x029B0A;  // 14 sprite codes by animation index
constexpr uint32_t rom_battery_gun2_frames = 0x029CD8;
}  // namespace

namespace battery {
inline constexpr uint16_t gun1_open = 0xA8C3, gun2_open = 0xA8E3;
inline constexpr uint8_t colour_normal = 0x37, colour_blink = 0x35;
inline constexpr uint16_t blink_hp = 0x037F;
inline constexpr uint16_t guns_wake = 0x0FFF;  // the guns stay shut while pos A is at most this
inline constexpr uint32_t gun_size = 0x0202;
}  // namespace battery

GAME_ROUTINE(0x029A14, battery_colour_draw) {
    put(D[0], moveq(battery::colour_normal));                   // moveq   #$37,d0
    cmp<W>(battery::blink_hp, rd<W>(A[6] + part::hit_points));  // cmpi.w  #$37f,24(a6)
    if (cc_ls()) {                                              // bhi.s   battery_draw_guns
        put(D[1], moveq(enemy::blink_frames));                  // moveq   #$0e,d1
        put<W>(D[1], and_<W>(rd<W>(ram_frame_counter), D[1]));  // and.w   ram_frame_counter,d1
        if (cc_eq()) put(D[0], moveq(battery::colour_blink));   // bne.s / moveq #$35,d0
    }
    TAIL(battery_draw_guns);  // runs on into battery_draw_guns
}

// Gun 1's volley: four bullets of template 0x11 at one aim from the
// muzzle corners, each with a random speed add.
static void battery_gun1_volley() {
    JSR(0x029AA0, outside_box_test);                      // jsr     outside_box_test
    if (cc_cs()) return;                                  // bcs.s   .counted
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));     // move.w  2(a6),d0
    put<W>(D[0], add<W>(0x0940, D[0]));                   // addi.w  #$940,d0
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));     // move.w  4(a6),d1
    put<W>(D[1], add<W>(0x0440, D[1]));                   // addi.w  #$440,d1
    put<W>(D[6], move<W>(D[0]));                          // move.w  d0,d6
    put(D[6], swap(D[6]));                                // swap    d6
    put<W>(D[6], move<W>(D[1]));                          // move.w  d1,d6
    JSR(0x029ABE, angle256_from_point_to_target_player);  // jsr     angle256_from_point_to_target_player
    if (cc_cs()) return;                                  // bcs.s   .counted
    put(D[3], moveq(0));                                  // moveq   #0,d3
    put(D[2], move<L>(D[6]));                             // move.l  d6,d2
    constexpr uint32_t rets[4] = {0x029AD0, 0x029ADE, 0x029AF0, 0x029B02};
    for (int i = 0; i < 4; ++i) {
        if (i == 1) put<W>(D[2], add<W>(0x0140, D[2]));   // addi.w  #$140,d2
        if (i == 2) put(D[2], sub<L>(0x02400000, D[2]));  // subi.l  #$2400000,d2
        if (i == 3) put<W>(D[2], sub<W>(0x0140, D[2]));   // subi.w  #$140,d2
        JSR(rets[i] - 8, random_byte_3f_b);               // jsr     random_byte_3f_b
        put(D[0], swap(D[0]));                            // swap    d0
        put<W>(D[0], move<W>(0x11));                      // move.w  #$11,d0
        JSR(rets[i], fire_bullet);                        // jsr     fire_bullet
    }
}

// One aimed bullet of gun 2 from (A + da, B + db): its own aim plus a
// random byte, template 0x15.
static void battery_gun2_bullet(uint16_t da, uint16_t db, uint32_t ret) {
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d2
    put<W>(D[2], add<W>(da, D[2]));                    // addi.w  #da,d2
    put(D[2], swap(D[2]));                             // swap    d2
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    put<W>(D[2], add<W>(db, D[2]));                    // addi.w  #db,d2
    JSR(ret, random_byte_d5);                          // jsr     random_byte_d5
    put<B>(D[1], add<B>(D[5], D[1]));                  // add.b   d5,d1
    put(D[0], moveq(0x15));                            // moveq   #$15,d0
    put(D[3], moveq(0));                               // moveq   #0,d3
    JSR(ret + 10, fire_bullet);                        // jsr     fire_bullet
}

// The aim from (A + da, B + db) for the next bullet of gun 2.
static void battery_gun2_aim(uint16_t da, uint16_t db, uint32_t ret) {
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d0
    put<W>(D[0], add<W>(da, D[0]));                    // addi.w  #da,d0
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d1
    put<W>(D[1], add<W>(db, D[1]));                    // addi.w  #db,d1
    JSR(ret, angle256_from_point_to_target_player);    // jsr     angle256_from_point_to_target_player
}

// Gun 2's volley: six bullets from six muzzles, each aimed from its own
// point; only the first aim tests for a live player.
static void battery_gun2_volley() {
    JSR(0x029BC0, outside_box_test);  // jsr     outside_box_test
    if (cc_cs()) return;              // bcs.s   .counted
    constexpr uint16_t points[6][2] = {{0x7C0, 0xE80},  {0x7C0, 0x1080}, {0x7C0, 0x1280},
                                       {0x5C0, 0x1280}, {0x5C0, 0x1080}, {0x5C0, 0xE80}};
    for (int i = 0; i < 6; ++i) {
        uint32_t ret = 0x029BD4 + 0x30 * static_cast<uint32_t>(i);
        HELPER(battery_gun2_aim(points[i][0], points[i][1], ret));
        if (i == 0 && cc_cs()) return;  // bcs.s   .counted
        HELPER(battery_gun2_bullet(points[i][0], points[i][1], ret + 0x14));
    }
}

// One gun's step, its fields at gun_store + g: the pause, the opening
// animation up to the open frame, or the burst of volleys.
static void battery_gun(uint32_t g, uint32_t frames, uint16_t open, void (*volley)()) {
    tst<B>(rd<B>(A[6] + gun_store::pause + g));          // tst.b   34(a6)
    if (cc_ne()) {                                       // beq.s   .animate
        rmw<B>(A[6] + gun_store::pause + g, sub<B>, 1);  // subq.b  #1,34(a6)
        return;
    }
    tst<W>(rd<W>(A[6] + gun_store::firing + g));                // .animate: tst.w 46(a6)
    if (cc_eq()) {                                              // bne.s   .firing
        cmp<W>(battery::guns_wake, rd<W>(A[6] + head::pos_a));  // cmpi.w #$fff,2(a6)
        if (cc_ls()) return;                                    // bls.s   .done
        rmw<B>(A[6] + gun_store::anim_timer + g, sub<B>, 1);    // subq.b  #1,44(a6)
        if (cc_cc()) return;                                    // bcc.s   .done
        wr<B>(A[6] + gun_store::anim_timer + g,
              move<B>(rd<B>(A[6] + gun_store::anim_reload + g)));                 // move.b 45(a6),44(a6)
        A[0] = frames;                                                            // lea     frames,a0
        put<W>(D[0], move<W>(rd<W>(A[6] + gun_store::anim_index + g)));           // move.w  42(a6),d0
        wr<W>(A[6] + gun_store::code + g, move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w 0(a0,d0.w),36(a6)
        cmp<W>(open, rd<W>(A[6] + gun_store::code + g));                          // cmpi.w  #open,36(a6)
        if (cc_eq()) wr<W>(A[6] + gun_store::firing + g, move<W>(1));             // bne.s / move.w #1,46(a6)
        rmw<W>(A[6] + gun_store::anim_index + g, sub<W>, 2);                      // subq.w  #2,42(a6)
        if (cc_cc()) return;                                                      // bcc.s   .done
        wr<W>(A[6] + gun_store::anim_index + g, move<W>(0x1A));                   // move.w  #$1a,42(a6)
        wr<B>(A[6] + gun_store::pause + g, move<B>(rd<B>(A[6] + gun_store::pause_reload + g)));  // move.b 35(a6),34(a6)
        return;
    }
    rmw<B>(A[6] + gun_store::volley_timer + g, sub<B>, 1);  // .firing: subq.b #1,40(a6)
    if (cc_cc()) return;                                    // bcc.s   .done
    wr<B>(A[6] + gun_store::volley_timer + g, move<B>(4));  // move.b  #4,40(a6)
    HELPER(volley());
    rmw<B>(A[6] + gun_store::volleys + g, sub<B>, 1);  // .counted: subq.b #1,38(a6)
    if (cc_cc()) return;                               // bcc.s   .done
    wr<B>(A[6] + gun_store::volleys + g, move<B>(rd<B>(A[6] + gun_store::volleys_reload + g)));  // move.b 39(a6),38(a6)
    wr<B>(A[6] + gun_store::volley_timer + g,
          move<B>(rd<B>(A[6] + gun_store::volley_first + g)));  // move.b 41(a6),40(a6)
    wr<B>(A[6] + gun_store::pause + g, move<B>(8));             // move.b  #8,34(a6)
    clr<W>(A[6] + gun_store::firing + g);                       // clr.w   46(a6)
}

// True when the guns may run this frame: nothing frozen, firing allowed.
static bool battery_guns_run() {
    tst<W>(rd<W>(ram_freeze));         // tst.w   ram_freeze
    if (cc_ne()) return false;         // bne.s   .draw
    tst<W>(rd<W>(ram_no_fire_timer));  // tst.w   ram_no_fire_timer
    return cc_eq();                    // bne.s   .draw
}

GAME_ROUTINE(0x029A2A, battery_draw_guns) {
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // move.b  d0,10(a6)
    JSR(0x029A34, sprite_put_object);            // jsr     sprite_put_object
    if (battery_guns_run()) HELPER(battery_gun(0, rom_battery_gun1_frames, battery::gun1_open, battery_gun1_volley));
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));      // .draw1: move.w 2(a6),d1
    put<W>(D[1], add<W>(0x0540, D[1]));                    // addi.w  #$540,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));      // move.w  4(a6),d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));       // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[6] + gun_store::code)));  // move.w  36(a6),d4
    put<W>(D[5], move<W>(battery::gun_size));              // move.w  #$202,d5
    JSR(0x029B40, sprite_put_regs);                        // jsr     sprite_put_regs
    if (battery_guns_run())
        HELPER(battery_gun(gun_store::gun2, rom_battery_gun2_frames, battery::gun2_open, battery_gun2_volley));
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                        // .draw2: move.w 2(a6),d1
    put<W>(D[1], add<W>(0x0240, D[1]));                                      // addi.w  #$240,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                        // move.w  4(a6),d2
    put<W>(D[2], add<W>(0x0C00, D[2]));                                      // addi.w  #$c00,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                         // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[6] + gun_store::code + gun_store::gun2)));  // move.w 50(a6),d4
    put<W>(D[5], move<W>(battery::gun_size));                                // move.w  #$202,d5
    TAIL(m68k_029D50);                                                       // bra.w   m68k_029D50
}

GAME_ROUTINE(0x029D50, m68k_029D50) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

// The death burst: 18 effects of type 0x18 in three groups of six around
// part 0, the block's offset D1 moved before the second and third group.
// The last spawn is a jump. Ends the routine.
static void spawn_burst_0280C0() {
    constexpr uint8_t sizes[6] = {0x0C, 0x0A, 8, 6, 5, 2};
    constexpr uint16_t kinds[6] = {0x8021, 0x8020, 0x8023, 0x8022, 0x8025, 0x8024};
    put(D[3], moveq(0));                                // moveq   #0,d3
    wr<L>(ram_spawn_params + 0, move<L>(D[3]));         // move.l  d3,+0
    wr<L>(ram_spawn_params + 4, move<L>(D[1]));         // move.l  d1,+4
    wr<W>(ram_spawn_params + 8, move<W>(D[3]));         // move.w  d3,+8
    wr<L>(ram_spawn_params + 12, move<L>(D[2]));        // move.l  d2,+12
    wr<L>(ram_spawn_params + 16, move<L>(0x000114FF));  // move.l  #$114ff,+16
    wr<L>(ram_spawn_params + 20, move<L>(D[3]));        // move.l  d3,+20
    wr<W>(ram_spawn_params + 24, move<W>(D[3]));        // move.w  d3,+24
    for (uint32_t n = 0; n < 18; ++n) {
        uint32_t k = n % 6;
        if (n == 6) {
            rmw<L>(ram_spawn_params + 4, sub<L>, 0x01FFF380);   // subi.l  #$1fff380,+4
            wr<L>(ram_spawn_params + 24, move<L>(0x00008021));  // move.l  #$8021,+24
        }
        if (n == 12) {
            rmw<L>(ram_spawn_params + 4, sub<L>, 0x06000800);   // subi.l  #$6000800,+4
            wr<L>(ram_spawn_params + 24, move<L>(0x00008021));  // move.l  #$8021,+24
            clr<W>(ram_spawn_params + 8);                       // clr.w   +8
        }
        wr<B>(ram_spawn_params + 10, move<B>(sizes[k]));  // move.b  #size,+10
        uint32_t ret = 0x0280E0 + 0x28 * n;
        JSR(ret, random_byte_d5);                         // jsr     random_byte_d5
        JSR(ret + 6, random_byte_b);                      // jsr     random_byte_b
        put<B>(D[0], add<B>(D[5], D[0]));                 // add.b   d5,d0
        wr<B>(ram_spawn_params + 11, move<B>(D[0]));      // move.b  d0,+11
        wr<W>(ram_spawn_params + 26, move<W>(kinds[k]));  // move.w  #kind,+26
        wr<W>(ram_spawn_params + 28, move<W>(2 * k));     // move.w  #2k,+28
        put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));    // move.l  2(a6),d2
        put(D[3], move<L>(effect_debris));                // move.l  #$180000,d3
        if (n == 17) TAIL(effect_spawn);                  // jmp     effect_spawn
        JSR(ret + 0x24, effect_spawn);                    // jsr     effect_spawn
    }
}

GAME_ROUTINE(0x0299F4, battery_explode) {
    wr<W>(A[6], move<W>(enemy::word_dying));  // move.w  #$8080,(a6)
    put(D[0], move<L>(0x00010000));           // move.l  #$10000,d0
    JSR(0x029A02, spawn_fragments);           // jsr     spawn_fragments
    put(D[1], move<L>(0x04400380));           // move.l  #$4400380,d1
    put(D[2], move<L>(0x30FF3B01));           // move.l  #$30ff3b01,d2
    return spawn_burst_0280C0();              // bra.w   spawn_burst_0280C0
}

}  // namespace game
