// The twin-muzzle gunship (type 0x125A4): a one-part enemy on its movement
// script that steps through a run of frames; at the firing frame it fires
// two aimed three-bullet bursts from two muzzles, finishes the run every
// second frame and pauses. A run that ends outside the firing band stops
// the cycle for good. Drawn as its own staged sprite, a fixed second sprite
// and a shadow; tougher when every live player is at full power.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/first_range/first_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_125a4_work = 0x0125FC;  // 2 words to task +22, +24
constexpr uint32_t rom_enemy_125a4_parts = 0x012600;
}  // namespace

namespace twin_muzzle_gunship {
// Task fields.
constexpr uint32_t pause = 0x18;     /* byte: 0 running, 1-0x7F pausing, 0x80-0xFF stopped */
constexpr uint32_t pause_len = 0x19; /* byte */

// Part fields.
constexpr uint32_t step_timer = 0x1C;    /* byte */
constexpr uint32_t step_interval = 0x1D; /* byte */

constexpr uint32_t player_power = 0x20;  // PlayerRecord word: power level
constexpr uint16_t top_power = 4;
constexpr uint16_t tough_hp = 0x400;
constexpr uint8_t colour_normal = 0x23;
constexpr uint8_t colour_flip = 0x1E;  // normal ^ flip = flash
constexpr uint16_t blink_hp = 0x39;
constexpr uint16_t frame_step = 9;
constexpr uint16_t firing_frame = 0x9072;
constexpr uint16_t last_frame = 0x9084;
constexpr uint16_t restart_frame = 0x9021;
constexpr uint16_t shadow_frame = 0x9094;
constexpr uint8_t kill_score = 0x40;  // BCD 40
}  // namespace twin_muzzle_gunship

GAME_ROUTINE(0x0125A6, enemy_125a4_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(enemy_125a4_init_body);
}

GAME_ROUTINE(0x0125A8, enemy_125a4_init_body) {
    A[0] = rom_enemy_125a4_parts;                                    // lea     rom_enemy_125a4_parts,a0
    JSR(0x0125B4, copy_part_templates);                              // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));                // move.l  a0,54(a5)
    A[0] = rom_enemy_125a4_work;                                     // lea     rom_enemy_125a4_work,a0
    wr<W>(A[5] + enemy::seen, move<W>(rd<W>(postinc(A[0]))));        // move.w (a0)+,22(a5)
    wr<W>(A[5] + twin_muzzle_gunship::pause, move<W>(rd<W>(A[0])));  // move.w  (a0),24(a5)
    put<B>(D[0], move<B>(rd<B>(ram_difficulty_byte)));               // move.b  ram_difficulty+1,d0
    rmw<B>(A[5] + twin_muzzle_gunship::pause_len, sub<B>, D[0]);     // sub.b   d0,25(a5)
    // The template's hit points stay while a live player is below full power.
    A[0] = ram_player1;   // lea     ram_player1,a0
    tst<W>(rd<W>(A[0]));  // tst.w   (a0)
    if (cc_mi()) {        // bpl.s   .p2
        cmp<W>(twin_muzzle_gunship::top_power, rd<W>(A[0] + twin_muzzle_gunship::player_power));  // cmpi.w  #4,32(a0)
        if (cc_ne()) TAIL(m68k_0125F6);                                                           // bne.s   m68k_0125F6
    }
    A[0] = ram_player2;   // .p2: lea ram_player2,a0
    tst<W>(rd<W>(A[0]));  // tst.w   (a0)
    if (cc_mi()) {        // bpl.s   .tough
        cmp<W>(twin_muzzle_gunship::top_power, rd<W>(A[0] + twin_muzzle_gunship::player_power));  // cmpi.w  #4,32(a0)
        if (cc_ne()) TAIL(m68k_0125F6);                                                           // bne.s   m68k_0125F6
    }
    wr<W>(A[6] + part::hit_points, move<W>(twin_muzzle_gunship::tough_hp));  // .tough: move.w #$400,24(a6)
    TAIL(m68k_0125F6);
}

GAME_ROUTINE(0x0125F6, m68k_0125F6) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

GAME_ROUTINE(0x01262A, m68k_01262A) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

// Three bullets of type 5 along one line from D2 (speed offsets 0, -2, -4).
static void twin_muzzle_three(uint32_t ret) {
    put(D[3], moveq(0));             // moveq   #0,d3
    put(D[0], moveq(5));             // moveq   #5,d0
    JSR(ret, fire_bullet);           // jsr     fire_bullet
    put(D[0], move<L>(0xFFFE0005));  // move.l  #$fffe0005,d0
    JSR(ret + 0x0C, fire_bullet);    // jsr     fire_bullet
    put(D[0], move<L>(0xFFFC0005));  // move.l  #$fffc0005,d0
    JSR(ret + 0x18, fire_bullet);    // jsr     fire_bullet
}

// Aims from the muzzle packed in D7 and fires the three bullets from it.
static void twin_muzzle_muzzle_burst(uint32_t ret) {
    put(D[0], move<L>(D[7]));                        // move.l  d7,d0
    put(D[0], swap(D[0]));                           // swap    d0
    put<W>(D[1], move<W>(D[7]));                     // move.w  d7,d1
    JSR(ret, angle256_from_point_to_target_player);  // jsr     angle256_from_point_to_target_player
    if (cc_cs()) return;                             // bcs.s   .none
    put(D[2], move<L>(D[7]));                        // move.l  d7,d2
    HELPER(twin_muzzle_three(ret + 0x0A));
}

// The two bursts of the firing frame, inside the firing box only.
static void twin_muzzle_bursts() {
    JSR(0x0126FA, outside_box_test);                // jsr     outside_box_test
    if (cc_cs()) return;                            // bcs.s   .none
    put(D[7], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d7
    put<W>(D[7], sub<W>(0x0400, D[7]));             // subi.w  #$400,d7
    put(D[7], swap(D[7]));                          // swap    d7
    put<W>(D[7], sub<W>(0x0400, D[7]));             // subi.w  #$400,d7
    put(D[7], swap(D[7]));                          // swap    d7
    HELPER(twin_muzzle_muzzle_burst(0x012796));
    put<W>(D[7], add<W>(0x0800, D[7]));  // addi.w  #$800,d7
    HELPER(twin_muzzle_muzzle_burst(0x0127D2));
}

// The kill: score, pool objects, fragments, debris; the wreck 0xA00 lower.
static void twin_muzzle_kill() {
    put(D[0], moveq(twin_muzzle_gunship::kill_score));  // moveq   #$40,d0
    JSR(0x0126A2, score_add_kill_at);                   // jsr     score_add_kill_at
    put(D[0], moveq(0));                                // moveq   #0,d0
    put(D[2], moveq(6));                                // moveq   #6,d2
    tst<W>(rd<W>(ram_pool_level));                      // tst.w   ram_pool_level
    if (cc_eq()) put(D[2], moveq(11));                  // bne.s / moveq #11,d2
    JSR(0x0126B6, spawn_pool_b95c_objects);             // jsr     spawn_pool_b95c_objects
    put(D[0], move<L>(0x00020000));                     // move.l  #$20000,d0
    JSR(0x0126C2, spawn_fragments);                     // jsr     spawn_fragments
    cmp<W>(3, rd<W>(ram_stage_number));                 // cmpi.w  #3,ram_stage_number
    if (cc_eq()) {                                      // bne.s   .wreck
        JSR(0x0126D0, fx_explosion_triple);             // jsr     fx_explosion_triple
        rmw<W>(A[6] + head::pos_a, sub<W>, 0x0A00);     // subi.w  #$a00,2(a6)
        JSR(0x0126DC, fx_explosion_triple);             // jsr     fx_explosion_triple
        rmw<W>(A[6] + head::pos_a, add<W>, 0x0A00);     // addi.w  #$a00,2(a6)
    }
    rmw<W>(A[6] + head::pos_a, sub<W>, 0x0A00);         // .wreck: subi.w #$a00,2(a6)
    wr<L>(ram_spawn_params + 0, move<L>(0));            // move.l  #0,ram_spawn_params
    wr<L>(ram_spawn_params + 4, move<L>(0x06000000));   // move.l  #$6000000,ram_spawn_params+4
    wr<L>(ram_spawn_params + 8, move<L>(0));            // move.l  #0,ram_spawn_params+8
    wr<L>(ram_spawn_params + 12, move<L>(0x30FF2301));  // move.l  #$30ff2301,ram_spawn_params+12
    wr<L>(ram_spawn_params + 16, move<L>(0x00010000));  // move.l  #$10000,ram_spawn_params+16
    wr<L>(ram_spawn_params + 20, move<L>(0));           // move.l  #0,ram_spawn_params+20
    wr<L>(ram_spawn_params + 24, move<L>(0x00008022));  // move.l  #$8022,ram_spawn_params+24
    wr<W>(ram_spawn_params + 28, move<W>(4));           // move.w  #4,ram_spawn_params+28
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));      // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris));                  // move.l  #$180000,d3
    JSR(0x012718, effect_spawn);                        // jsr     effect_spawn
    wr<W>(ram_spawn_params + 4, move<W>(0x0C00));       // move.w  #$c00,ram_spawn_params+4
    wr<L>(ram_spawn_params + 26, move<L>(0x80230008));  // move.l  #$80230008,ram_spawn_params+26
    JSR(0x01272A, effect_spawn);                        // jsr     effect_spawn
    TAIL(m68k_012730);                                  // bra.s   m68k_012730
}

// The run of frames: nine codes apart, the bursts at the firing frame, the
// rest every second frame, then the pause (or the stop outside the band).
static void twin_muzzle_run() {
    tst<W>(rd<W>(ram_freeze));                                        // tst.w   ram_freeze
    if (cc_ne()) return;                                              // bne.w   .draw
    tst<W>(rd<W>(ram_no_fire_timer));                                 // tst.w   ram_no_fire_timer
    if (cc_ne()) return;                                              // bne.w   .draw
    put<B>(D[0], move<B>(rd<B>(A[5] + twin_muzzle_gunship::pause)));  // move.b  24(a5),d0
    if (cc_ne()) {                                                    // beq.s   .run
        if (cc_mi()) return;                                          // bmi.w   .draw  (stopped for good)
        rmw<B>(A[5] + twin_muzzle_gunship::pause, sub<B>, 1);         // subq.b  #1,24(a5)
        return;                                                       // bra.w   .draw
    }
    rmw<B>(A[6] + twin_muzzle_gunship::step_timer, sub<B>, 1);  // .run: subq.b #1,28(a6)
    if (cc_cc()) return;                                        // bcc.w   .draw
    wr<B>(A[6] + twin_muzzle_gunship::step_timer,
          move<B>(rd<B>(A[6] + twin_muzzle_gunship::step_interval)));    // move.b 29(a6),28(a6)
    rmw<W>(A[6] + head::code, add<W>, twin_muzzle_gunship::frame_step);  // addi.w  #9,12(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + head::code)));                     // move.w  12(a6),d0
    cmp<W>(twin_muzzle_gunship::firing_frame, D[0]);                     // cmpi.w  #$9072,d0
    if (cc_cs()) return;                                                 // bcs.w   .draw
    if (cc_eq()) {                                                       // bne.s   .later
        HELPER(twin_muzzle_bursts());
        wr<B>(A[6] + twin_muzzle_gunship::step_timer, move<B>(1));  // move.b  #1,28(a6)
        return;
    }
    cmp<W>(twin_muzzle_gunship::last_frame, D[0]);                  // .later: cmpi.w #$9084,d0
    if (cc_ne()) {                                                  // beq.s   .end
        wr<B>(A[6] + twin_muzzle_gunship::step_timer, move<B>(1));  // move.b  #1,28(a6)
        return;
    }
    wr<W>(A[6] + head::code, move<W>(twin_muzzle_gunship::restart_frame));  // .end: move.w #$9021,12(a6)
    wr<B>(A[5] + twin_muzzle_gunship::pause,
          move<B>(rd<B>(A[5] + twin_muzzle_gunship::pause_len)));          // move.b  25(a5),24(a5)
    JSR(0x0127F4, outside_a_band_test);                                    // jsr     outside_a_band_test
    if (cc_cs()) wr<B>(A[5] + twin_muzzle_gunship::pause, move<B>(0xFF));  // bcc.s / move.b #$ff,24(a5)
}

GAME_ROUTINE(0x012630, enemy_125a4_update) {
    if (enemy_dying()) {
        TAIL(m68k_01262A);  // bra.s   m68k_01262A
    }
    JSR(0x01263E, run_move_script);    // .live: jsr run_move_script
    JSR(0x012644, outside_view_test);  // jsr     outside_view_test
    if (enemy_left_view()) TAIL(m68k_01264A);
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(twin_muzzle_gunship::colour_flip, 0x01267A));
        if (cc_mi()) return twin_muzzle_kill();  // bmi.w   .kill
    } else {
        enemy_idle_colour(twin_muzzle_gunship::colour_normal, twin_muzzle_gunship::blink_hp);  // .no_hit:
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // .colour: move.b d0,10(a6)
    HELPER(twin_muzzle_run());
    JSR(0x012854, sprite_put_object_staged_d4);                      // .draw: jsr sprite_put_object_staged_d4
    A[0] = rd<L>(ram_staged_ptr_d4);                                 // movea.l ram_staged_ptr_d4,a0
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));                   // move.l  2(a6),d0
    put(D[0], sub<L>(0x0DFF0400, D[0]));                             // subi.l  #$dff0400,d0
    wr<L>(postinc(A[0]), move<L>(D[0]));                             // move.l  d0,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(A[6] + head::attr)));         // move.w 10(a6),(a0)+
    wr<W>(postinc(A[0]), move<W>(twin_muzzle_gunship::last_frame));  // move.w  #$9084,(a0)+
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));          // move.l  #$1000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(0x0202));                           // move.w  #$202,(a0)+
    wr<L>(ram_staged_ptr_d4, move<L>(A[0]));                         // move.l  a0,ram_staged_ptr_d4
    clr<L>(A[0] + staged_entry::attr);                               // clr.l   4(a0)
    cmp<W>(3, rd<W>(ram_stage_number));                              // cmpi.w  #3,ram_stage_number
    if (cc_eq()) RTS();                                              // beq.s   .done
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x1800, D[1]));                              // subi.w  #$1800,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                // move.w  4(a6),d2
    put<W>(D[2], add<W>(0x0400, D[2]));                              // addi.w  #$400,d2
    put<W>(D[3], move<W>(0x3C30));                                   // move.w  #$3c30,d3
    put<W>(D[4], move<W>(twin_muzzle_gunship::shadow_frame));        // move.w  #$9094,d4
    put<W>(D[5], move<W>(0x0302));                                   // move.w  #$302,d5
    TAIL(m68k_0128C4);                                               // bra.s   m68k_0128C4
}

GAME_ROUTINE(0x01264A, m68k_01264A) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x012730, m68k_012730) {
    TAIL(anim_start);  // jmp     anim_start
}

GAME_ROUTINE(0x0128C4, m68k_0128C4) {
    TAIL(sprite_put_shadow_regs);  // jmp     sprite_put_shadow_regs
}

}  // namespace game
