// The walker (type 0xDCEC): a one-part enemy that walks its movement script
// with frames chosen by its heading and carries a gun sprite cycling through
// twelve frames; at the firing frame it fires a burst of aimed bullets,
// longer on later stages, unless a player is close.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/first_range/first_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_dcec_work = 0x00DD4E;  // 8 words to task +22..+37
constexpr uint32_t rom_enemy_dcec_parts = 0x00DD5E;
// Four tables of 12 words, by a byte offset 22, 20, ..., 0.
constexpr uint32_t rom_enemy_dcec_gun_offsets = 0x00DF72;
constexpr uint32_t rom_enemy_dcec_gun_frames = 0x00DF8A;
constexpr uint32_t rom_enemy_dcec_frames = 0x00DFA2;
constexpr uint32_t rom_enemy_dcec_frames_b = 0x00DFBA;
}  // namespace

namespace walker {
// Task work fields.
constexpr uint32_t gun_pause = 0x18;    /* byte: the gun only counts it down */
constexpr uint32_t cycle_pause = 0x19;  /* byte: pause between gun cycles */
constexpr uint32_t walk_index = 0x1A;   /* word */
constexpr uint32_t gun_offset_a = 0x1C; /* word */
constexpr uint32_t gun_code = 0x1E;     /* word */
constexpr uint32_t gun_index = 0x20;    /* word */
constexpr uint32_t gun_step = 0x22;     /* byte */
constexpr uint32_t gun_step_reload = 0x23;
constexpr uint32_t burst_count = 0x24; /* byte */
constexpr uint32_t burst_reload = 0x25;

// Part fields.
constexpr uint32_t walk_step = 0x1C;     /* byte */
constexpr uint32_t walk_reload = 0x1D;   /* byte */
constexpr uint32_t staged_choice = 0x1F; /* byte: non-zero at init = staged list */

constexpr uint16_t firing_frame = 0x85BD;
constexpr uint16_t second_table_frame = 0x8578;
constexpr uint16_t last_index = 22;
constexpr uint16_t blink_hp = 0x23;
constexpr uint8_t kill_score = 0x35;
constexpr uint8_t far_pause = 0x80;
}  // namespace walker

GAME_ROUTINE(0x00DCEE, enemy_dcec_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(enemy_dcec_init_body);
}

GAME_ROUTINE(0x00DCF0, enemy_dcec_init_body) {
    A[0] = rom_enemy_dcec_parts;                                                      // lea     rom_enemy_dcec_parts,a0
    JSR(0x00DCFA, copy_part_templates);                                               // jsr     copy_part_templates
    A[0] = rom_enemy_dcec_work;                                                       // lea     rom_enemy_dcec_work,a0
    A[1] = A[5] + enemy::work;                                                        // lea     22(a5),a1
    for (int i = 0; i < 8; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                                   // move.w  ram_stage_number,d0
    rmw<B>(A[5] + walker::burst_count, add<B>, D[0]);                                 // add.b   d0,36(a5)
    rmw<B>(A[5] + walker::burst_reload, add<B>, D[0]);                                // add.b   d0,37(a5)
    put<W>(D[0], lsl<W>(3, D[0]));                                                    // lsl.w   #3,d0
    // Kept as the game does it: a pause below 8 x the stage number wraps.
    rmw<B>(A[5] + walker::cycle_pause, sub<B>, D[0]);                            // sub.b   d0,25(a5)
    JSR(0x00DD2C, place_from_stage_table);                                       // jsr     place_from_stage_table
    JSR(0x00DD32, run_move_script);                                              // jsr     run_move_script
    btst<B>(4, rd<B>(A[6] + head::direction));                                   // btst    #4,27(a6)
    if (cc_ne()) wr<W>(A[6] + head::code, move<W>(walker::second_table_frame));  // beq.s / move.w #$8578,12(a6)
    tst<B>(rd<B>(A[6] + walker::staged_choice));                                 // tst.b   31(a6)
    if (cc_ne()) wr<B>(A[6] + head::attr_low, move<B>(0x20));                    // beq.s / move.b #$20,11(a6)
    RTS();                                                                       // rts
}

// The gun: a step every (+35) + 1 frames through the twelve gun frames; at
// the firing frame one aimed attempt per step for the burst.
static void walker_gun() {
    tst<B>(rd<B>(A[5] + walker::gun_pause));          // tst.b   24(a5)
    if (cc_ne()) {                                    // beq.s   .step
        rmw<B>(A[5] + walker::gun_pause, sub<B>, 1);  // subq.b  #1,24(a5)
        return;
    }
    rmw<B>(A[5] + walker::gun_step, sub<B>, 1);                                      // .step: subq.b #1,34(a5)
    if (cc_cc()) return;                                                             // bcc.s   .done
    wr<B>(A[5] + walker::gun_step, move<B>(rd<B>(A[5] + walker::gun_step_reload)));  // move.b 35(a5),34(a5)
    put<W>(D[0], move<W>(rd<W>(A[5] + walker::gun_index)));                          // move.w  32(a5),d0
    wr<W>(A[5] + walker::gun_code,
          move<W>(rd<W>(rom_enemy_dcec_gun_frames + sext<W>(D[0]))));  // move.w gun_frames(pc,d0.w),30(a5)
    cmp<W>(walker::firing_frame, rd<W>(A[5] + walker::gun_code));      // cmpi.w  #$85bd,30(a5)
    if (cc_eq()) {                                                     // bne.s   .next
        btst<B>(part::bit_shootable, rd<B>(A[6]));                     // btst    #5,(a6)
        if (cc_ne()) {                                                 // beq.s   .count
            JSR(0x00DEC2, part_player_distance_test);                  // jsr     part_player_distance_test
            if (cc_cc()) {                                             // bcs.s   .count
                JSR(0x00DEC8, angle256_to_target_player);              // jsr     angle256_to_target_player
                if (cc_cc()) {                                         // bcs.s   .pause
                    put(D[0], move<L>(0xFFFE0005));                    // move.l  #$fffe0005,d0
                    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));     // move.l 2(a6),d2
                    put(D[3], moveq(0));                               // moveq   #0,d3
                    JSR(0x00DEDC, fire_bullet);                        // jsr fire_bullet
                }
                wr<B>(A[5] + walker::gun_pause, move<B>(4));  // .pause: move.b #4,24(a5)
            }
        }
        rmw<B>(A[5] + walker::burst_count, sub<B>, 1);                                   // .count: subq.b #1,36(a5)
        if (cc_cc()) return;                                                             // bcc.s   .done
        wr<B>(A[5] + walker::burst_count, move<B>(rd<B>(A[5] + walker::burst_reload)));  // move.b 37(a5),36(a5)
        clr<B>(A[5] + walker::gun_pause);                                                // clr.b   24(a5)
    }
    rmw<W>(A[5] + walker::gun_index, sub<W>, 2);                                  // .next: subq.w #2,32(a5)
    if (cc_cc()) return;                                                          // bcc.s   .done
    wr<W>(A[5] + walker::gun_index, move<W>(walker::last_index));                 // move.w  #22,32(a5)
    wr<B>(A[5] + walker::gun_pause, move<B>(rd<B>(A[5] + walker::cycle_pause)));  // move.b 25(a5),24(a5)
    tst<W>(rd<W>(A[5] + enemy::seen));                                            // tst.w   22(a5)
    if (cc_eq()) return;                                                          // beq.s   .done
    JSR(0x00DF10, outside_a_band_test);                                           // jsr     outside_a_band_test
    if (cc_cs()) wr<B>(A[5] + walker::gun_pause, move<B>(walker::far_pause));     // bcc.s / move.b #$80,24(a5)
}

GAME_ROUTINE(0x00DD7A, enemy_dcec_update) {
    if (enemy_dying()) {
        TAIL(m68k_00DD84);
    }
    JSR(0x00DD92, run_move_script);    // .live: jsr run_move_script
    JSR(0x00DD98, outside_view_test);  // jsr     outside_view_test
    if (enemy_left_view()) TAIL(m68k_00DD9E);
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(enemy::colour_flip, 0x00DDBE));
        if (cc_mi()) {                                       // bpl.s   .colour
            put(D[0], moveq(walker::kill_score));            // moveq   #$35,d0
            JSR(0x00DDDE, score_add_kill_at);                // jsr score_add_kill_at
            put<W>(D[2], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d2
            if (cc_ne()) {                                   // beq.s   .explode
                put(D[0], moveq(0));                         // moveq   #0,d0
                JSR(0x00DDEC, spawn_pool_b95c_objects);      // jsr spawn_pool_b95c_objects
            }
            put(D[0], moveq(0));                         // .explode: moveq #0,d0
            btst<B>(5, rd<B>(A[6] + head::attr_low));    // btst    #5,11(a6)
            if (cc_ne()) put<W>(D[0], move<W>(0x0080));  // beq.s / move.w #$80,d0
            JSR(0x00DDFE, explosion_spawn);              // jsr explosion_spawn
            put(D[0], move<L>(0x00010000));              // move.l  #$10000,d0
            JSR(0x00DE0A, spawn_fragments);              // jsr spawn_fragments
            clr<W>(A[6] + 0x12);                         // clr.w   18(a6)
            TAIL(m68k_00DE0C);
        }
    } else {
        enemy_idle_colour(enemy::colour_normal, walker::blink_hp);  // .no_hit:
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));           // .colour: move.b d0,10(a6)
    tst<W>(rd<W>(ram_freeze));                            // tst.w   ram_freeze
    if (cc_eq()) {                                        // bne.s   .draw
        cmp<B>(0x3F, rd<B>(A[6] + head::direction));      // cmpi.b  #$3f,27(a6)
        if (cc_ls()) {                                    // bhi.s   .gun
            rmw<B>(A[6] + walker::walk_step, sub<B>, 1);  // subq.b  #1,28(a6)
            if (cc_cs()) {                                // bcc.s   .gun
                wr<B>(A[6] + walker::walk_step, move<B>(rd<B>(A[6] + walker::walk_reload)));  // move.b 29(a6),28(a6)
                put<W>(D[0], move<W>(rd<W>(A[5] + walker::walk_index)));                      // move.w 26(a5),d0
                A[0] = rom_enemy_dcec_frames;                 // lea     rom_enemy_dcec_frames,a0
                btst<B>(4, rd<B>(A[6] + head::direction));    // btst    #4,27(a6)
                if (cc_ne()) A[0] = rom_enemy_dcec_frames_b;  // beq.s / lea rom_enemy_dcec_frames_b,a0
                wr<W>(A[6] + head::code, move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w 0(a0,d0.w),12(a6)
                wr<W>(
                    A[5] + walker::gun_offset_a,
                    move<W>(rd<W>(rom_enemy_dcec_gun_offsets + sext<W>(D[0]))));  // move.w gun_offsets(pc,d0.w),28(a5)
                rmw<W>(A[5] + walker::walk_index, sub<W>, 2);                     // subq.w  #2,26(a5)
                if (cc_cs())
                    wr<W>(A[5] + walker::walk_index, move<W>(walker::last_index));  // bcc.s / move.w #22,26(a5)
            }
        }
        tst<W>(rd<W>(ram_no_fire_timer));   // .gun: tst.w ram_no_fire_timer
        if (cc_eq()) HELPER(walker_gun());  // bne.s   .draw
    }
    btst<B>(5, rd<B>(A[6] + head::attr_low));        // .draw: btst #5,11(a6)
    if (cc_ne()) {                                   // beq.s   .main
        JSR(0x00DF4C, sprite_put_object_staged_d0);  // jsr     sprite_put_object_staged_d0
    } else {
        JSR(0x00DF24, sprite_put_object);  // .main: jsr sprite_put_object
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                // move.w  2(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[5] + walker::gun_offset_a), D[1]));  // add.w   28(a5),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0200, D[2]));                              // subi.w  #$200,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                 // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + walker::gun_code)));           // move.w  30(a5),d4
    put<W>(D[5], move<W>(0x0101));                                   // move.w  #$101,d5
    btst<B>(5, rd<B>(A[6] + head::attr_low));                        // btst    #5,11(a6)
    if (cc_ne()) TAIL(m68k_00DF6C);                                  // bne.s   m68k_00DF6C
    TAIL(m68k_00DF46);
}

GAME_ROUTINE(0x00DD84, m68k_00DD84) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x00DD9E, m68k_00DD9E) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00DE0C, m68k_00DE0C) {
    TAIL(anim_start);  // jmp     anim_start
}

GAME_ROUTINE(0x00DF46, m68k_00DF46) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

GAME_ROUTINE(0x00DF6C, m68k_00DF6C) {
    TAIL(sprite_put_regs_staged_d0);  // jmp     sprite_put_regs_staged_d0
}

// The exit of the guard of the turret type whose count word follows (0xDFD8).
GAME_ROUTINE(0x00DFD2, m68k_00DFD2) {
    TAIL(object_delete);  // jmp     object_delete
}

}  // namespace game
