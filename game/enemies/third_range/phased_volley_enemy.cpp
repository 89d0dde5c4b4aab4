// The phased volley enemy (types 0x020208 and 0x020224): a one-part enemy
// on its movement script that, once well inside the play area, opens an
// animated element over seven steps, pauses, fires two four-muzzle volleys
// of sixteen bullets whose aim turns by an eighth of a turn between them,
// closes the element again, waits and starts over. Its sprites, debris,
// blast offset and muzzles come from ROM tables picked by a variant offset;
// the two types differ only in that offset and in the part's hit box.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"
#include "game/enemies/third_range/third_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_020208_task_words = 0x0202C0;    // 7 words to task +22..+35
constexpr uint32_t rom_enemy_020208_template = 0x0202CE;      // the one part
constexpr uint32_t rom_enemy_020208_debris = 0x0203D6;        // longs to debris lists by variant
constexpr uint32_t rom_enemy_020208_sprites = 0x0205BE;       // longs to sprite lists by variant
constexpr uint32_t rom_enemy_020208_last_sprite = 0x0206EE;   // longs to the element sprite by variant
constexpr uint32_t rom_enemy_020208_blast_offset = 0x02076E;  // longs added to the position by variant
constexpr uint32_t rom_enemy_020208_phases = 0x02078E;        // 4-byte branch slots by phase
constexpr uint32_t rom_enemy_020208_muzzles = 0x020874;       // longs to 4 muzzles of 6 bytes by variant
}  // namespace

// Task and part fields of the phased volley enemy.
namespace phased_volley {
constexpr uint32_t seen = 0x16;          /* task +0x16 byte: 1 once inside the view */
constexpr uint32_t steps = 0x18;         /* task +0x18 word: element steps taken, 0..7 */
constexpr uint32_t step_timer = 0x1A;    /* task +0x1A byte */
constexpr uint32_t step_reload = 0x1B;   /* task +0x1B byte */
constexpr uint32_t phase_timer = 0x1C;   /* task +0x1C byte */
constexpr uint32_t volley_timer = 0x1E;  /* task +0x1E byte; +0x1F its reload */
constexpr uint32_t volley_reload = 0x1F; /* task +0x1F byte */
constexpr uint32_t volley_turn = 0x20;   /* task +0x20 word: 256 steps per turn */
constexpr uint32_t element = 0x22;       /* task +0x22 word: element frame index */
constexpr uint32_t variant = 0x32;       /* task +0x32 word: byte offset into the variant tables */
constexpr uint32_t code_toggle = 0x34;   /* task +0x34 word: 0 or frame counter & 2 */

constexpr uint32_t delay = 0x1C;        /* part +0x1C byte: phase 0 countdown */
constexpr uint32_t delay_reload = 0x1D; /* part +0x1D byte */
constexpr uint32_t staged = 0x1F;       /* part +0x1F byte: staged list, explosion kind 0x84 */

constexpr uint8_t phase_step = 4;      // of part byte +1
constexpr uint8_t phase_clear = 0xE0;  // keeps bits 5-7 of part byte +1
constexpr uint32_t phase_mask = 0x1F;
constexpr uint16_t open_steps = 7;
constexpr uint8_t colour_normal = 0x22;
constexpr uint8_t colour_flip = 0x1F;
constexpr uint16_t blink_hp = 0x5F;
constexpr uint16_t early_hit_points = 0x00C0;
constexpr uint16_t early_stage_end = 0xA0;
constexpr uint32_t still_bit = 6;  // of the direction byte: the code toggle stands still
}  // namespace phased_volley

// The body both type inits share: the part, the task words, half the
// difficulty off both delays, the first stage's fixed hit points, the
// placement and the first movement-script step.
GAME_ROUTINE(0x02025C, enemy_020208_init_body) {
    A[0] = rom_enemy_020208_template;    // lea     rom_enemy_020208_template,a0
    JSR(0x020266, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_020208_task_words;  // lea     rom_enemy_020208_task_words,a0
    enemy_copy_work_words(7);
    put<W>(D[0], move<W>(rd<W>(ram_difficulty + 2)));                       // move.w  ram_difficulty+2,d0
    rmw<B>(A[6] + phased_volley::delay, sub<B>, D[0]);                      // sub.b   d0,28(a6)
    rmw<B>(A[6] + phased_volley::delay_reload, sub<B>, D[0]);               // sub.b   d0,29(a6)
    tst<W>(rd<W>(ram_stage_number));                                        // tst.w   ram_stage_number
    if (cc_eq()) {                                                          // bne.s   .place
        cmp<W>(phased_volley::early_stage_end, rd<W>(ram_stage_position));  // cmpi.w #$a0,ram_stage_position
        if (cc_ls())
            wr<W>(A[6] + part::hit_points, move<W>(phased_volley::early_hit_points));  // bhi.s / move.w #$c0,24(a6)
    }
    JSR(0x0202A2, place_from_stage_table);                     // .place: jsr place_from_stage_table
    JSR(0x0202A8, run_move_script);                            // jsr     run_move_script
    tst<B>(rd<B>(A[6] + phased_volley::staged));               // tst.b   31(a6)
    if (cc_ne()) rmw<B>(A[6] + head::attr_low, add<B>, 0x10);  // beq.s / addi.b #$10,11(a6)
    RTS();                                                     // rts
}

GAME_ROUTINE(0x02020A, enemy_020208_init) {
    JSR(0x020210, enemy_020208_init_body);                  // bsr.w   enemy_020208_init_body
    wr<W>(A[5] + phased_volley::variant, move<W>(0x0014));  // move.w  #$14,50(a5)
    wr<L>(A[6] + 16, move<L>(0x07000500));                  // move.l  #$7000500,16(a6)
    wr<L>(A[6] + 20, move<L>(0x07800780));                  // move.l  #$7800780,20(a6)
    RTS();                                                  // rts
}

GAME_ROUTINE(0x020226, enemy_020224_init) {
    JSR(0x02022C, enemy_020208_init_body);                  // bsr.w   enemy_020208_init_body
    wr<W>(A[5] + phased_volley::variant, move<W>(0x0018));  // move.w  #$18,50(a5)
    wr<L>(A[6] + 16, move<L>(0x05000400));                  // move.l  #$5000400,16(a6)
    wr<L>(A[6] + 20, move<L>(0x08000800));                  // move.l  #$8000800,20(a6)
    RTS();                                                  // rts
}

// A0 := the long of a variant table at the task's variant offset.
static void phased_volley_variant(uint32_t table) {
    A[0] = table;                                        // lea     table,a0
    adda_w(A[0], rd<W>(A[5] + phased_volley::variant));  // adda.w  50(a5),a0
    A[0] = rd<L>(A[0]);                                  // movea.l (a0),a0
}

// The kill: score, pool objects, the explosion at the blast offset,
// fragments and the debris effects of the variant's list.
static void phased_volley_kill() {
    put(D[0], moveq(0x78));                              // moveq   #$78,d0
    JSR(0x020338, score_add_kill_at);                    // jsr     score_add_kill_at
    put(D[0], moveq(0));                                 // moveq   #0,d0
    put(D[2], moveq(1));                                 // moveq   #1,d2
    JSR(0x020344, spawn_pool_b95c_objects);              // jsr     spawn_pool_b95c_objects
    put(D[0], moveq(4));                                 // moveq   #4,d0
    tst<B>(rd<B>(A[6] + phased_volley::staged));         // tst.b   31(a6)
    if (cc_ne()) put<W>(D[0], move<W>(0x0084));          // beq.s / move.w #$84,d0
    A[0] = rom_enemy_020208_blast_offset;                // lea     rom_enemy_020208_blast_offset,a0
    adda_w(A[0], rd<W>(A[5] + phased_volley::variant));  // adda.w  50(a5),a0
    put(D[1], move<L>(rd<L>(A[0])));                     // move.l  (a0),d1
    rmw<L>(A[6] + head::pos_a, add<L>, D[1]);            // add.l   d1,2(a6)
    JSR(0x02036E, explosion_spawn);                      // jsr     explosion_spawn
    put(D[0], move<L>(0x00010000));                      // move.l  #$10000,d0
    JSR(0x02037A, spawn_fragments);                      // jsr     spawn_fragments
    JSR(0x020380, fx_preset_type18);                     // jsr     fx_preset_type18
    phased_volley_variant(rom_enemy_020208_debris);
    A[1] = A[0];               // movea.l a0,a1
    put<W>(D[3], move<W>(1));  // move.w  #1,d3
    A[0] = ram_spawn_params;   // lea     ram_spawn_params,a0
    for (;;) {
        put<W>(D[0], move<W>(rd<W>(postinc(A[1]))));      // .debris: move.w (a1)+,d0
        if (cc_mi()) break;                               // bmi.s   .done
        put<W>(D[0], add<W>(0x8020, D[0]));               // addi.w  #$8020,d0
        wr<W>(A[0] + 26, move<W>(D[0]));                  // move.w  d0,26(a0)
        wr<W>(A[0] + 28, move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,28(a0)
        wr<L>(A[0] + 4, move<L>(rd<L>(postinc(A[1]))));   // move.l  (a1)+,4(a0)
        wr<W>(A[0] + 10, move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,10(a0)
        wr<L>(predec(A[7]), move<L>(A[1]));               // move.l  a1,-(a7)
        JSR(0x0203BE, effect_spawn);                      // jsr     effect_spawn
        A[1] = rd<L>(postinc(A[7]));                      // movea.l (a7)+,a1
        A[0] = ram_spawn_params;                          // lea     ram_spawn_params,a0
    }
}

GAME_ROUTINE(0x0202EA, enemy_020208_update) {
    if (enemy_dying()) TAIL(m68k_0202F4);
    JSR(0x0202FC, run_move_script);                     // .live: jsr run_move_script
    JSR(0x020302, outside_view_test);                   // jsr     outside_view_test
    if (cc_cc()) {                                      // bcs.s   .outside
        wr<B>(A[5] + phased_volley::seen, move<B>(1));  // move.b  #1,22(a5)
    } else {
        rmw<B>(A[6] + head::speed, add<B>, 1);      // .outside: addq.b #1,26(a6)
        tst<B>(rd<B>(A[5] + phased_volley::seen));  // tst.b   22(a5)
        if (cc_ne()) TAIL(m68k_020312);             // bne.w   m68k_020312
    }
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(phased_volley::colour_flip, 0x020330));
        if (cc_mi()) {  // bpl.s   .colour
            HELPER(phased_volley_kill());
            TAIL(m68k_0203D0);
        }
    } else {
        enemy_idle_colour(phased_volley::colour_normal, phased_volley::blink_hp);
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));                            // .colour: move.b d0,10(a6)
    clr<W>(A[5] + phased_volley::code_toggle);                             // clr.w   52(a5)
    tst<W>(rd<W>(ram_freeze));                                             // tst.w   ram_freeze
    if (cc_eq()) {                                                         // bne.w   .draw
        btst<B>(phased_volley::still_bit, rd<B>(A[6] + head::direction));  // btst #6,27(a6)
        if (cc_eq()) {                                                     // bne.s   .phase
            put(D[0], moveq(2));                                           // moveq   #2,d0
            put<W>(D[0], and_<W>(rd<W>(ram_frame_counter), D[0]));         // and.w   ram_frame_counter,d0
            wr<W>(A[5] + phased_volley::code_toggle, move<W>(D[0]));       // move.w  d0,52(a5)
        }
        put(D[0], moveq(phased_volley::phase_mask));                                     // .phase: moveq #$1f,d0
        put<W>(D[0], and_<W>(rd<W>(A[6] + head::state), D[0]));                          // and.w   (a6),d0
        if (cc_eq()) {                                                                   // bne.s   .run
            rmw<B>(A[6] + phased_volley::delay, sub<B>, 1);                              // subq.b  #1,28(a6)
            if (cc_cs()) rmw<B>(A[6] + head::flags, add<B>, phased_volley::phase_step);  // bcc.s / addq.b #4,1(a6)
        } else {
            wr<L>(predec(A[7]), move<L>(rd<L>(A[6] + head::pos_a)));          // .run: move.l 2(a6),-(a7)
            JSR_COMPUTED(0x020392, rom_enemy_020208_phases + sext<W>(D[0]));  // jsr    phases(pc,d0.w)
            wr<L>(A[6] + head::pos_a, move<L>(rd<L>(postinc(A[7]))));         // move.l  (a7)+,2(a6)
        }
    }
    phased_volley_variant(rom_enemy_020208_sprites);  // .draw
    A[2] = A[0];                                      // movea.l a0,a2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));  // move.w  10(a6),d3
    for (;;) {
        put<W>(D[5], move<W>(rd<W>(postinc(A[2]))));       // .sprite: move.w (a2)+,d5
        if (cc_mi()) break;                                // bmi.s   .last
        put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d1
        put(D[1], ext<L>(D[1]));                           // ext.l   d1
        put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
        put(D[2], ext<L>(D[2]));                           // ext.l   d2
        put<W>(D[1], add<W>(rd<W>(postinc(A[2])), D[1]));  // add.w   (a2)+,d1
        put<W>(D[2], add<W>(rd<W>(postinc(A[2])), D[2]));  // add.w   (a2)+,d2
        put(D[4], move<L>(rd<L>(postinc(A[2]))));          // move.l  (a2)+,d4
        tst<W>(rd<W>(A[5] + phased_volley::code_toggle));  // tst.w   52(a5)
        if (cc_ne()) put(D[4], swap(D[4]));                // beq.s / swap d4
        tst<B>(rd<B>(A[6] + phased_volley::staged));       // tst.b   31(a6)
        if (cc_eq()) {                                     // bne.s   .staged
            JSR(0x0203AA, sprite_put_regs);                // jsr     sprite_put_regs
        } else {
            JSR(0x0203B2, sprite_put_regs_staged_d0);  // .staged: jsr sprite_put_regs_staged_d0
        }
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // .last: move.w 2(a6),d1
    put(D[1], ext<L>(D[1]));                           // ext.l   d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    put(D[2], ext<L>(D[2]));                           // ext.l   d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));   // move.w  10(a6),d3
    phased_volley_variant(rom_enemy_020208_last_sprite);
    A[2] = A[0];                                                  // movea.l a0,a2
    put<W>(D[5], move<W>(rd<W>(postinc(A[2]))));                  // move.w  (a2)+,d5
    put<W>(D[1], add<W>(rd<W>(postinc(A[2])), D[1]));             // add.w   (a2)+,d1
    put<W>(D[2], add<W>(rd<W>(postinc(A[2])), D[2]));             // add.w   (a2)+,d2
    put<W>(D[4], move<W>(rd<W>(postinc(A[2]))));                  // move.w  (a2)+,d4
    put(D[4], muls(rd<W>(A[5] + phased_volley::element), D[4]));  // muls.w  34(a5),d4
    put<W>(D[4], add<W>(rd<W>(postinc(A[2])), D[4]));             // add.w   (a2)+,d4
    put<W>(D[3], add<W>(rd<W>(postinc(A[2])), D[3]));             // add.w   (a2)+,d3
    tst<B>(rd<B>(A[6] + phased_volley::staged));                  // tst.b   31(a6)
    if (cc_eq()) TAIL(m68k_02056C);                               // beq.w   m68k_02056C
    TAIL(m68k_0205B8);                                            // bra.w   m68k_0205B8
}

GAME_ROUTINE(0x0202F4, m68k_0202F4) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x020312, m68k_020312) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0203D0, m68k_0203D0) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x02056C, m68k_02056C) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

GAME_ROUTINE(0x0205B8, m68k_0205B8) {
    TAIL(sprite_put_regs_staged_d0);  // jmp     sprite_put_regs_staged_d0
}

// Back to phase 0 with a fresh delay.
static void phased_volley_rest() {
    rmw<B>(A[6] + head::flags, and_<B>, phased_volley::phase_clear);                         // andi.b  #$e0,1(a6)
    wr<B>(A[6] + phased_volley::delay, move<B>(rd<B>(A[6] + phased_volley::delay_reload)));  // move.b 29(a6),28(a6)
}

GAME_ROUTINE(0x0207A6, enemy_020208_phase_enter) {
    JSR(0x0207AC, outside_box_test);  // jsr     outside_box_test
    if (cc_cs()) {                    // bcc.s   .inside
        phased_volley_rest();
        RTS();  // rts
    }
    rmw<B>(A[6] + head::flags, add<B>, phased_volley::phase_step);  // .inside: addq.b #4,1(a6)
    TAIL(enemy_020208_phase_step_up);                               // runs on into the step up
}

GAME_ROUTINE(0x0207B4, enemy_020208_phase_step_up) {
    rmw<B>(A[5] + phased_volley::step_timer, sub<B>, 1);                                         // subq.b  #1,26(a5)
    if (cc_cc()) RTS();                                                                          // bcc.s   .done
    wr<B>(A[5] + phased_volley::step_timer, move<B>(rd<B>(A[5] + phased_volley::step_reload)));  // move.b 27(a5),26(a5)
    rmw<W>(A[5] + phased_volley::element, add<W>, 1);                                            // addq.w  #1,34(a5)
    rmw<W>(A[5] + phased_volley::steps, add<W>, 1);                                              // addq.w  #1,24(a5)
    cmp<W>(phased_volley::open_steps, rd<W>(A[5] + phased_volley::steps));                       // cmpi.w #7,24(a5)
    if (cc_ne()) RTS();                                                                          // bne.s   .done
    rmw<B>(A[6] + head::flags, add<B>, phased_volley::phase_step);                               // addq.b  #4,1(a6)
    wr<B>(A[5] + phased_volley::phase_timer, move<B>(0x0C));                                     // move.b  #$c,28(a5)
    RTS();                                                                                       // .done: rts
}

GAME_ROUTINE(0x0207DC, enemy_020208_phase_pause) {
    rmw<B>(A[5] + phased_volley::phase_timer, sub<B>, 1);           // subq.b  #1,28(a5)
    if (cc_ne()) RTS();                                             // bne.s   .done
    rmw<B>(A[6] + head::flags, add<B>, phased_volley::phase_step);  // addq.b  #4,1(a6)
    wr<B>(A[5] + phased_volley::phase_timer, move<B>(0x18));        // move.b  #$18,28(a5)
    wr<W>(A[5] + phased_volley::volley_timer, move<W>(0x0010));     // move.w  #$10,30(a5)
    clr<W>(A[5] + phased_volley::volley_turn);                      // clr.w   32(a5)
    RTS();                                                          // .done: rts
}

GAME_ROUTINE(0x0207F8, enemy_020208_phase_fire) {
    rmw<B>(A[5] + phased_volley::phase_timer, sub<B>, 1);           // subq.b  #1,28(a5)
    if (cc_ne()) TAIL(enemy_020208_volley);                         // bne.s   enemy_020208_volley
    rmw<B>(A[6] + head::flags, add<B>, phased_volley::phase_step);  // addq.b  #4,1(a6)
    rmw<B>(A[5] + task::target_player, eor<B>, 1);                  // eori.b  #1,3(a5)
    RTS();                                                          // rts
}

GAME_ROUTINE(0x02080A, enemy_020208_volley) {
    rmw<B>(A[5] + phased_volley::volley_timer, sub<B>, 1);  // subq.b  #1,30(a5)
    if (cc_cc()) RTS();                                     // bcc.s   .done
    wr<B>(A[5] + phased_volley::volley_timer,
          move<B>(rd<B>(A[5] + phased_volley::volley_reload)));  // move.b 31(a5),30(a5)
    phased_volley_variant(rom_enemy_020208_muzzles);
    A[2] = A[0];          // movea.l a0,a2
    put(D[7], moveq(3));  // moveq   #3,d7
    do {
        put(D[0], move<L>(0xFFFD0012));                                        // .muzzle: move.l #$fffd0012,d0
        put(D[3], moveq(0));                                                   // moveq   #0,d3
        put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                         // move.l  2(a6),d2
        put(D[2], add<L>(rd<L>(postinc(A[2])), D[2]));                         // add.l   (a2)+,d2
        put<W>(D[1], move<W>(rd<W>(postinc(A[2]))));                           // move.w  (a2)+,d1
        put<W>(D[1], add<W>(rd<W>(A[5] + phased_volley::volley_turn), D[1]));  // add.w 32(a5),d1
        JSR(0x02082E, fire_bullet);                                            // jsr     fire_bullet
        for (int i = 0; i < 3; ++i) {
            put<W>(D[1], add<W>(3, D[1]));        // addq.w  #3,d1
            put(D[0], add<L>(0x00010000, D[0]));  // addi.l  #$10000,d0
            JSR(0x02083E, fire_bullet);           // jsr     fire_bullet
        }
    } while (dbra(D[7]));                                     // dbra    d7,.muzzle
    rmw<W>(A[5] + phased_volley::volley_turn, add<W>, 0x20);  // addi.w  #$20,32(a5)
    RTS();                                                    // .done: rts
}

GAME_ROUTINE(0x020954, enemy_020208_phase_step_down) {
    rmw<B>(A[5] + phased_volley::step_timer, sub<B>, 1);                                         // subq.b  #1,26(a5)
    if (cc_cc()) RTS();                                                                          // bcc.s   .done
    wr<B>(A[5] + phased_volley::step_timer, move<B>(rd<B>(A[5] + phased_volley::step_reload)));  // move.b 27(a5),26(a5)
    rmw<W>(A[5] + phased_volley::element, sub<W>, 1);                                            // subq.w  #1,34(a5)
    rmw<W>(A[5] + phased_volley::steps, sub<W>, 1);                                              // subq.w  #1,24(a5)
    if (cc_ne()) RTS();                                                                          // bne.s   .done
    phased_volley_rest();
    RTS();  // .done: rts
}

}  // namespace game
