// The carrier (type 0x16EAC): a one-part enemy drawn from four sprites, the
// part with a two-frame animation while it moves, two fixed pieces and a gun
// sprite that cycles through nine codes. At one code it switches to volley
// mode: six volleys from six muzzle points, alternating a single aimed
// bullet and a pair spread around the aim.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_16eac_work = 0x016F00;     // 9 words to task +22..+39
constexpr uint32_t rom_enemy_16eac_parts = 0x016F12;    // the one part
constexpr uint32_t rom_enemy_16eac_cycle = 0x0171AA;    // 9 gun codes by offset 16, 14, ... 0
constexpr uint32_t rom_enemy_16eac_muzzles = 0x0171BC;  // 6 {axis A, axis B} by offset 20, 16, ... 0
}  // namespace

namespace carrier {
// Task fields.
constexpr uint32_t pause = 0x18;        /* byte */
constexpr uint32_t pause_reload = 0x19; /* byte */
constexpr uint32_t gun_code = 0x1A;     /* word */
constexpr uint32_t volley_timer = 0x1E; /* byte */
constexpr uint32_t volley_start = 0x1F; /* byte */
constexpr uint32_t cycle_index = 0x20;  /* word: 16, 14, ... 0 */
constexpr uint32_t cycle_timer = 0x22;  /* byte */
constexpr uint32_t cycle_reload = 0x23; /* byte */
constexpr uint32_t muzzle_index = 0x24; /* word: 20, 16, ... 0; byte +0x25 its low byte */
constexpr uint32_t volley_mode = 0x26;  /* word */

// Part fields.
constexpr uint32_t frame_timer = 0x1C;  /* byte */
constexpr uint32_t frame_reload = 0x1D; /* byte */
constexpr uint32_t staged = 0x1F;       /* byte */
constexpr uint32_t layer_word = 0x12;   /* word: 4 at the kill */

constexpr uint16_t volley_code = 0xA619;
constexpr uint16_t body_toggle = 0x03FC;
constexpr uint16_t blink_hp = 0x7F;
constexpr uint32_t pair_bit = 2;  // of the muzzle index's low byte: offsets 20, 12, 4 fire pairs
}  // namespace carrier

GAME_ROUTINE(0x016EAE, enemy_16eac_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(m68k_016EB0);
}

GAME_ROUTINE(0x016EB0, m68k_016EB0) {
    A[0] = rom_enemy_16eac_parts;                      // lea     rom_enemy_16eac_parts,a0
    JSR(0x016EBA, copy_part_templates);                // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = rom_enemy_16eac_work;                       // lea     rom_enemy_16eac_work,a0
    A[1] = A[5] + enemy::work;                         // lea     22(a5),a1
    for (int i = 0; i < 9; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    put<W>(D[0], move<W>(rd<W>(ram_difficulty)));                                     // move.w  ram_difficulty,d0
    rmw<B>(A[5] + carrier::pause, sub<B>, D[0]);                                      // sub.b   d0,24(a5)
    rmw<B>(A[5] + carrier::pause_reload, sub<B>, D[0]);                               // sub.b   d0,25(a5)
    JSR(0x016EEA, place_from_stage_table);                                            // jsr     place_from_stage_table
    JSR(0x016EF0, run_move_script);                                                   // jsr     run_move_script
    tst<B>(rd<B>(A[6] + carrier::staged));                                            // tst.b   31(a6)
    if (cc_ne()) wr<B>(A[6] + head::attr_low, move<B>(0x20));                         // beq.s / move.b #$20,11(a6)
    RTS();                                                                            // rts
}

// One volley step from the current muzzle: a pair spread around the aim or
// a single aimed bullet.
static void carrier_volley() {
    JSR(0x01710C, outside_box_test);                          // jsr     outside_box_test
    if (cc_cc()) {                                            // bcs.s   .next
        A[0] = rom_enemy_16eac_muzzles;                       // lea     rom_enemy_16eac_muzzles,a0
        adda_w(A[0], rd<W>(A[5] + carrier::muzzle_index));    // adda.w  36(a5),a0
        put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));     // move.w  2(a6),d0
        put<W>(D[0], add<W>(rd<W>(A[0]), D[0]));              // add.w   (a0),d0
        put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));     // move.w  4(a6),d1
        put<W>(D[1], add<W>(rd<W>(A[0] + 2), D[1]));          // add.w   2(a0),d1
        put<W>(D[6], move<W>(D[0]));                          // move.w  d0,d6
        put(D[6], swap(D[6]));                                // swap    d6
        put<W>(D[6], move<W>(D[1]));                          // move.w  d1,d6
        JSR(0x017134, angle256_from_point_to_target_player);  // jsr    angle256_from_point_to_target_player
        if (cc_cc()) {                                        // bcs.s   .next
            put(D[2], move<L>(D[6]));                         // move.l  d6,d2
            put(D[3], moveq(0));                              // moveq   #0,d3
            btst<B>(carrier::pair_bit, rd<B>(A[5] + carrier::muzzle_index + 1));  // btst  #2,37(a5)
            if (cc_ne()) {                                                        // beq.s   .single
                put(D[0], move<L>(0xFFFF0019));                                   // move.l  #$ffff0019,d0
                put<B>(D[1], add<B>(6, D[1]));                                    // addq.b  #6,d1
                JSR(0x017152, fire_bullet);                                       // jsr     fire_bullet
                put<B>(D[1], sub<B>(12, D[1]));                                   // subi.b  #12,d1
                JSR(0x01715C, fire_bullet);                                       // jsr     fire_bullet
            } else {
                put(D[0], moveq(0x19));      // .single: moveq #$19,d0
                JSR(0x017166, fire_bullet);  // jsr     fire_bullet
            }
        }
    }
    rmw<W>(A[5] + carrier::muzzle_index, sub<W>, 4);                                    // .next: subq.w #4,36(a5)
    if (cc_cc()) return;                                                                // bcc.s   .done
    wr<W>(A[5] + carrier::muzzle_index, move<W>(20));                                   // move.w  #20,36(a5)
    wr<B>(A[5] + carrier::volley_timer, move<B>(rd<B>(A[5] + carrier::volley_start)));  // move.b 31(a5),30(a5)
    wr<B>(A[5] + carrier::pause, move<B>(8));                                           // move.b  #8,24(a5)
    clr<W>(A[5] + carrier::volley_mode);                                                // clr.w   38(a5)
}

// The gun: the pause, the sprite cycle that starts volley mode, or the volleys.
static void carrier_gun() {
    tst<B>(rd<B>(A[5] + carrier::pause));          // tst.b   24(a5)
    if (cc_ne()) {                                 // beq.s   .cycle
        rmw<B>(A[5] + carrier::pause, sub<B>, 1);  // subq.b  #1,24(a5)
        return;
    }
    tst<W>(rd<W>(A[5] + carrier::volley_mode));                                            // .cycle: tst.w 38(a5)
    if (cc_eq()) {                                                                         // bne.s   .volleys
        rmw<B>(A[5] + carrier::cycle_timer, sub<B>, 1);                                    // subq.b  #1,34(a5)
        if (cc_cc()) return;                                                               // bcc.s   .done
        wr<B>(A[5] + carrier::cycle_timer, move<B>(rd<B>(A[5] + carrier::cycle_reload)));  // move.b 35(a5),34(a5)
        put<W>(D[0], move<W>(rd<W>(A[5] + carrier::cycle_index)));                         // move.w  32(a5),d0
        A[0] = rom_enemy_16eac_cycle;                                                // lea     rom_enemy_16eac_cycle,a0
        wr<W>(A[5] + carrier::gun_code, move<W>(rd<W>(A[0] + sext<W>(D[0]))));       // move.w 0(a0,d0.w),26(a5)
        cmp<W>(carrier::volley_code, rd<W>(A[5] + carrier::gun_code));               // cmpi.w  #$a619,26(a5)
        if (cc_eq()) wr<W>(A[5] + carrier::volley_mode, move<W>(1));                 // bne.s / move.w #1,38(a5)
        rmw<W>(A[5] + carrier::cycle_index, sub<W>, 2);                              // subq.w  #2,32(a5)
        if (cc_cc()) return;                                                         // bcc.s   .done
        wr<W>(A[5] + carrier::cycle_index, move<W>(16));                             // move.w  #16,32(a5)
        wr<B>(A[5] + carrier::pause, move<B>(rd<B>(A[5] + carrier::pause_reload)));  // move.b 25(a5),24(a5)
        return;
    }
    rmw<B>(A[5] + carrier::volley_timer, sub<B>, 1);  // .volleys: subq.b #1,30(a5)
    if (cc_cc()) return;                              // bcc.s   .done
    wr<B>(A[5] + carrier::volley_timer, move<B>(4));  // move.b  #4,30(a5)
    HELPER(carrier_volley());
}

// The kill: score, pool objects, fragments and an explosion; then the
// death animation. The colour byte keeps its value on this frame.
static void carrier_kill() {
    put(D[0], moveq(0x70));                          // moveq   #$70,d0
    JSR(0x016F9E, score_add_kill_at);                // jsr     score_add_kill_at
    put(D[0], moveq(0));                             // moveq   #0,d0
    put<W>(D[2], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d2
    JSR(0x016FAC, spawn_pool_b95c_objects);          // jsr     spawn_pool_b95c_objects
    rmw<W>(A[6] + head::pos_a, sub<W>, 0x0080);      // subi.w  #$80,2(a6)
    put(D[0], move<L>(0x00010000));                  // move.l  #$10000,d0
    JSR(0x016FBE, spawn_fragments);                  // jsr     spawn_fragments
    put(D[0], moveq(4));                             // moveq   #4,d0
    tst<B>(rd<B>(A[6] + carrier::staged));           // tst.b   31(a6)
    if (cc_ne()) put<W>(D[0], move<W>(0x0084));      // beq.s / move.w #$84,d0
    JSR(0x016FC8, explosion_spawn);                  // jsr     explosion_spawn
    rmw<W>(A[6] + head::pos_a, add<W>, 0x0200);      // addi.w  #$200,2(a6)
    wr<W>(A[6] + carrier::layer_word, move<W>(4));   // move.w  #4,18(a6)
}

GAME_ROUTINE(0x016F38, enemy_16eac_update) {
    if (enemy_dying()) {
        TAIL(m68k_016F42);
    }
    JSR(0x016F4E, run_move_script);    // .live: jsr run_move_script
    JSR(0x016F54, outside_view_test);  // jsr     outside_view_test
    if (enemy_left_view()) TAIL(m68k_016F5C);
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(enemy::colour_flip, 0x016F7A));
        if (cc_mi()) {  // bpl.s   .colour
            HELPER(carrier_kill());
            TAIL(m68k_016FD4);
        }
    } else {
        enemy_idle_colour(enemy::colour_normal, carrier::blink_hp);
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));                 // .colour: move.b d0,10(a6)
    tst<W>(rd<W>(ram_freeze));                                  // tst.w   ram_freeze
    if (cc_eq()) {                                              // bne.s   .draw
        cmp<B>(enemy::stopped, rd<B>(A[6] + head::direction));  // cmpi.b #$3f,27(a6)
        if (cc_ls()) {                                          // bhi.s   .draw
            rmw<B>(A[6] + carrier::frame_timer, sub<B>, 1);     // subq.b  #1,28(a6)
            if (cc_cs()) {                                      // bcc.s   .draw
                wr<B>(A[6] + carrier::frame_timer,
                      move<B>(rd<B>(A[6] + carrier::frame_reload)));      // move.b 29(a6),28(a6)
                rmw<W>(A[6] + head::code, eor<W>, carrier::body_toggle);  // eori.w #$3fc,12(a6)
            }
        }
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // .draw: move.w 2(a6),d1
    put<W>(D[1], sub<W>(0x0200, D[1]));                // subi.w  #$200,d1
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));   // move.w  10(a6),d3
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0800, D[2]));                // subi.w  #$800,d2
    put<W>(D[4], move<W>(0xA5F7));                     // move.w  #$a5f7,d4
    put<W>(D[5], move<W>(0x0201));                     // move.w  #$201,d5
    tst<B>(rd<B>(A[6] + carrier::staged));             // tst.b   31(a6)
    if (cc_eq()) {                                     // bne.s   .staged
        JSR(0x016FFE, sprite_put_object);              // jsr     sprite_put_object
        JSR(0x017004, sprite_put_regs);                // jsr     sprite_put_regs
        put<W>(D[2], add<W>(0x0800, D[2]));            // addi.w  #$800,d2
        put<W>(D[4], move<W>(0xA5F9));                 // move.w  #$a5f9,d4
        put<W>(D[5], move<W>(0x0202));                 // move.w  #$202,d5
        JSR(0x017016, sprite_put_regs);                // jsr     sprite_put_regs
    } else {
        JSR(0x01701E, sprite_put_object_staged_d0);  // .staged: jsr sprite_put_object_staged_d0
        JSR(0x017024, sprite_put_regs_staged_d0);    // jsr     sprite_put_regs_staged_d0
        put<W>(D[2], add<W>(0x0800, D[2]));          // addi.w  #$800,d2
        put<W>(D[4], move<W>(0xA5F9));               // move.w  #$a5f9,d4
        put<W>(D[5], move<W>(0x0202));               // move.w  #$202,d5
        JSR(0x017036, sprite_put_regs_staged_d0);    // jsr     sprite_put_regs_staged_d0
    }
    tst<W>(rd<W>(ram_freeze));               // tst.w   ram_freeze
    if (cc_eq()) {                           // bne.s   .gun
        tst<W>(rd<W>(ram_no_fire_timer));    // tst.w   ram_no_fire_timer
        if (cc_eq()) HELPER(carrier_gun());  // bne.s   .gun
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));        // .gun: move.w 2(a6),d1
    put<W>(D[1], sub<W>(0x0200, D[1]));                      // subi.w  #$200,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));        // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0600, D[2]));                      // subi.w  #$600,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));         // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + carrier::gun_code)));  // move.w  26(a5),d4
    put<W>(D[5], move<W>(0x0202));                           // move.w  #$202,d5
    tst<B>(rd<B>(A[6] + carrier::staged));                   // tst.b   31(a6)
    if (cc_eq()) TAIL(m68k_01719E);                          // beq.w   m68k_01719E
    TAIL(m68k_0171A4);                                       // bra.w   m68k_0171A4
}

GAME_ROUTINE(0x016F42, m68k_016F42) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x016F5C, m68k_016F5C) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x016FD4, m68k_016FD4) {
    TAIL(anim_start);  // jmp     anim_start
}

GAME_ROUTINE(0x01719E, m68k_01719E) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

GAME_ROUTINE(0x0171A4, m68k_0171A4) {
    TAIL(sprite_put_regs_staged_d0);  // jmp     sprite_put_regs_staged_d0
}

}  // namespace game
