// The two-part gunship (type 0xD86C): a body that follows its movement
// script and a second hit box beside it drawn as two half-sprites, one pool
// of hit points, an animation sequence that fires two aimed three-bullet
// volleys at one frame, and a wreck that stays ten frames after the kill.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/first_range/first_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_d86c_work = 0x00D896;  // word, word, long, word, word to task +22..+33
constexpr uint32_t rom_enemy_d86c_parts = 0x00D8A2;
// 8-byte entries: word body frame, long half-sprite codes, word shadow code.
constexpr uint32_t rom_enemy_d86c_anim = 0x00DC9C;
}  // namespace

namespace twin_gunship {
// Task fields.
constexpr uint32_t pause = 0x18;        /* byte */
constexpr uint32_t pause_reload = 0x19; /* byte */
constexpr uint32_t anim_ptr = 0x1A;     /* long */
constexpr uint32_t hit_points = 0x1E;   /* word: the whole enemy's */

// Part fields (part 2 at +32).
constexpr uint32_t p2 = part::size;
constexpr uint32_t step_count = 0x1C;  /* part 1 byte */
constexpr uint32_t step_reload = 0x1D; /* part 1 byte */
constexpr uint32_t fired_bit = 0;      // of part 2 byte +1

constexpr uint16_t band_shift = 0x0C00;  // axis A -0xC00 .. 0x5FFF is inside
constexpr uint16_t band_size = 0x6C00;
constexpr uint16_t firing_frame = 0x8904;
constexpr uint16_t last_shadow = 0x89C4;  // the last entry's shadow code, and the usual one
constexpr uint16_t blink_hp = 0xBF;
constexpr uint16_t wreck_frames = 10;

// The debris of the kill: long +4 and the long at +26 of each spawn.
constexpr uint32_t kDebris[5][2] = {{0xF6000000, 0x80200000},
                                    {0xFB000000, 0x80230004},
                                    {0x00000000, 0x80240008},
                                    {0x05000000, 0x8023000C},
                                    {0x0A000000, 0x80200010}};
}  // namespace twin_gunship

GAME_ROUTINE(0x00D86E, enemy_d86c_init) {
    A[0] = rom_enemy_d86c_parts;                          // lea     rom_enemy_d86c_parts,a0
    JSR(0x00D878, copy_part_templates);                   // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));     // move.l  a0,54(a5)
    A[0] = rom_enemy_d86c_work;                           // lea     rom_enemy_d86c_work,a0
    A[1] = A[5] + enemy::work;                            // lea     22(a5),a1
    wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,(a1)+
    wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,(a1)+
    wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,(a1)+
    wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,(a1)+
    wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,(a1)+
    TAIL(m68k_00D890);
}

GAME_ROUTINE(0x00D890, m68k_00D890) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

// Three bullets from D7 in the direction D1 and its neighbours.
static void twin_gunship_three(uint32_t ret) {
    put(D[2], move<L>(D[7]));        // move.l  d7,d2
    put(D[3], moveq(0));             // moveq   #0,d3
    put(D[0], move<L>(0xFFFA0016));  // move.l  #$fffa0016,d0
    JSR(ret, fire_bullet);           // jsr     fire_bullet
    put(D[0], move<L>(0xFFFF0015));  // move.l  #$ffff0015,d0
    put<B>(D[1], add<B>(5, D[1]));   // addq.b  #5,d1
    JSR(ret + 0x0C, fire_bullet);    // jsr     fire_bullet
    put<B>(D[1], sub<B>(10, D[1]));  // subi.b  #10,d1
    JSR(ret + 0x16, fire_bullet);    // jsr     fire_bullet
}

// The two volleys, each aimed from the body's position.
static void twin_gunship_volleys() {
    put(D[7], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d7
    put<W>(D[7], sub<W>(0x0600, D[7]));             // subi.w  #$600,d7
    put(D[7], swap(D[7]));                          // swap    d7
    put<W>(D[7], sub<W>(0x0400, D[7]));             // subi.w  #$400,d7
    put(D[7], swap(D[7]));                          // swap    d7
    JSR(0x00DB62, angle256_to_target_player);       // jsr     angle256_to_target_player
    if (cc_cs()) return;                            // bcs.s   .done
    HELPER(twin_gunship_three(0x00DB72));
    put<W>(D[7], add<W>(0x0C00, D[7]));        // addi.w  #$c00,d7
    JSR(0x00DB9A, angle256_to_target_player);  // jsr     angle256_to_target_player
    if (cc_cs()) return;                       // bcs.s   .done
    HELPER(twin_gunship_three(0x00DBAA));
}

// The body, the two half-sprites and the registers of the shadow (D6 =
// its code); the caller ends through its shadow exit.
static void twin_gunship_draw(uint32_t ret) {
    JSR(ret, sprite_put_object_staged_d4);                               // jsr     sprite_put_object_staged_d4
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                    // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x0C00, D[1]));                                  // subi.w  #$c00,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                    // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0800, D[2]));                                  // subi.w  #$800,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                     // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[6] + twin_gunship::p2 + head::code)));  // move.w  44(a6),d4
    put<W>(D[5], move<W>(0x0501));                                       // move.w  #$501,d5
    JSR(ret + 0x1E, sprite_put_regs_staged_d4);                          // jsr     sprite_put_regs_staged_d4
    put<W>(D[2], add<W>(0x0C00, D[2]));                                  // addi.w  #$c00,d2
    put<W>(D[4], move<W>(rd<W>(A[6] + twin_gunship::p2 + head::size)));  // move.w  46(a6),d4
    JSR(ret + 0x2C, sprite_put_regs_staged_d4);                          // jsr     sprite_put_regs_staged_d4
    put<W>(D[1], sub<W>(0x0800, D[1]));                                  // subi.w  #$800,d1
    put<W>(D[2], add<W>(0x0400, D[2]));                                  // addi.w  #$400,d2
    put<W>(D[3], move<W>(0x3C30));                                       // move.w  #$3c30,d3
    put<W>(D[4], move<W>(D[6]));                                         // move.w  d6,d4
    put<W>(D[5], move<W>(0x0402));                                       // move.w  #$402,d5
}

// The kill: score, five pool objects along the body, five debris effects,
// an effect of type 0x75, three fragments; then the wreck.
static void twin_gunship_kill() {
    put<B>(D[0], move<B>(rd<B>(A[6] + part::class_byte)));                                  // move.b  30(a6),d0
    cmp<B>(rd<B>(A[6] + twin_gunship::p2 + part::class_byte), D[0]);                        // cmp.b   62(a6),d0
    if (cc_cs()) put<B>(D[0], move<B>(rd<B>(A[6] + twin_gunship::p2 + part::class_byte)));  // bcc.s / move.b 62(a6),d0
    wr<B>(A[6] + part::class_byte, move<B>(D[0]));                                          // move.b  d0,30(a6)
    put(D[0], moveq(0x20));                                                                 // moveq   #$20,d0
    JSR(0x00DA1A, score_add_kill_at);                                                       // jsr     score_add_kill_at
    const uint16_t moves[5] = {0x0000, 0xF600, 0x0500, 0x0A00, 0x0500};  // to +0, -0xA00, -0x500, +0x500, +0xA00
    for (uint32_t i = 0; i < 5; ++i) {
        if (moves[i]) rmw<W>(A[6] + head::pos_a, add<W>, moves[i]);  // addi.w #move,2(a6)
        put(D[0], moveq(0));                                         // moveq   #0,d0
        put(D[2], moveq(1));                                         // moveq   #1,d2
        JSR(0x00DA26 + 0x10 * i, spawn_pool_b95c_objects);           // jsr spawn_pool_b95c_objects
    }
    rmw<W>(A[6] + head::pos_a, sub<W>, 0x0A00);             // subi.w  #$a00,2(a6)
    A[0] = ram_spawn_params;                                // lea     ram_spawn_params,a0
    wr<L>(A[0] + 0, move<L>(0));                            // move.l  #0,(a0)
    wr<L>(A[0] + 4, move<L>(twin_gunship::kDebris[0][0]));  // move.l  #$f6000000,4(a0)
    wr<L>(A[0] + 8, move<L>(0));                            // move.l  #0,8(a0)
    wr<L>(A[0] + 12, move<L>(0x30FF2401));                  // move.l  #$30ff2401,12(a0)
    wr<L>(A[0] + 16, move<L>(0));                           // move.l  #0,16(a0)
    wr<L>(A[0] + 20, move<L>(0));                           // move.l  #0,20(a0)
    wr<L>(A[0] + 24, move<L>(0x00008020));                  // move.l  #$8020,24(a0)
    wr<W>(A[0] + 28, move<W>(0));                           // move.w  #0,28(a0)
    for (uint32_t i = 0; i < 5; ++i) {
        if (i) {
            A[0] = ram_spawn_params;  // lea     ram_spawn_params,a0  (effect_spawn changed A0)
            wr<L>(A[0] + 4, move<L>(twin_gunship::kDebris[i][0]));   // move.l  #l4,4(a0)
            wr<L>(A[0] + 26, move<L>(twin_gunship::kDebris[i][1]));  // move.l  #l26,26(a0)
        }
        put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
        put(D[3], move<L>(effect_debris));              // move.l  #$180000,d3
        JSR(0x00DAB0 + 0x16 * i, effect_spawn);         // jsr effect_spawn
    }
    put(D[0], moveq(0));                                                  // moveq   #0,d0
    JSR(0x00DB2A, spawn_type75_at_part);                                  // jsr    spawn_type75_at_part
    put(D[0], move<L>(0x00020000));                                       // move.l  #$20000,d0
    JSR(0x00DB36, spawn_fragments);                                       // jsr     spawn_fragments
    wr<W>(A[6], move<W>(enemy::word_dying));                              // move.w  #$8080,(a6)
    wr<W>(A[6] + twin_gunship::p2, move<W>(enemy::word_dying));           // move.w  #$8080,32(a6)
    wr<W>(A[6] + head::anim_timer, move<W>(twin_gunship::wreck_frames));  // move.w  #10,16(a6)
    wr<B>(A[6] + enemy::colour, move<B>(enemy::colour_low));              // move.b #$1e,10(a6)
}

GAME_ROUTINE(0x00D8E6, enemy_d86c_update) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));      // move.b  1(a6),d4
    if (cc_mi()) {                                         // bpl.s   .live
        rmw<W>(A[6] + head::anim_timer, sub<W>, 1);        // subq.w  #1,16(a6)
        if (cc_cs()) TAIL(m68k_00D8F2);                    // bcs.s   m68k_00D8F2
        put<W>(D[6], move<W>(twin_gunship::last_shadow));  // move.w  #$89c4,d6
        HELPER(twin_gunship_draw(0x00D904));
        TAIL(m68k_00D94A);
    }
    JSR(0x00D956, run_move_script);                        // .live: jsr run_move_script
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));      // move.w  2(a6),d0
    put<W>(D[0], add<W>(twin_gunship::band_shift, D[0]));  // addi.w  #$c00,d0
    cmp<W>(twin_gunship::band_size, D[0]);                 // cmpi.w  #$6c00,d0
    if (cc_cs()) {                                         // bcc.s   .outside
        wr<W>(A[5] + enemy::seen, move<W>(1));             // move.w  #1,22(a5)
    } else {
        tst<W>(rd<W>(A[5] + enemy::seen));  // .outside: tst.w 22(a5)
        if (cc_ne()) TAIL(m68k_00D96A);     // bne.s   m68k_00D96A
    }
    put(D[1], moveq(enemy::hit_mask));                           // moveq   #$1e,d1
    put<B>(D[0], move<B>(rd<B>(A[6])));                          // move.b  (a6),d0
    put<B>(D[0], or_<B>(rd<B>(A[6] + twin_gunship::p2), D[0]));  // or.b    32(a6),d0
    put<W>(D[1], and_<W>(D[0], D[1]));                           // and.w   d0,d1
    if (cc_ne()) {                                               // beq.s   .no_hit
        // Unlike the shared hit flash: both parts' flags are cleared, and the
        // lower of their hit points decides.
        rmw<B>(A[6], and_<B>, enemy::hit_clear);                     // andi.b  #$e1,(a6)
        rmw<B>(A[6] + twin_gunship::p2, and_<B>, enemy::hit_clear);  // andi.b  #$e1,32(a6)
        JSR(0x00D98C, score_add_hit);                                // jsr     score_add_hit
        enemy_flash_colour(enemy::colour_flip);
        put<W>(D[4], move<W>(rd<W>(A[6] + part::hit_points)));            // move.w 24(a6),d4
        cmp<W>(rd<W>(A[6] + twin_gunship::p2 + part::hit_points), D[4]);  // cmp.w   56(a6),d4
        if (cc_hi())
            put<W>(D[4], move<W>(rd<W>(A[6] + twin_gunship::p2 + part::hit_points)));    // bls.s / move.w 56(a6),d4
        wr<W>(A[6] + part::hit_points, move<W>(enemy::damage_full));                     // move.w #$7fff,24(a6)
        wr<W>(A[6] + twin_gunship::p2 + part::hit_points, move<W>(enemy::damage_full));  // move.w #$7fff,56(a6)
        put<W>(D[4], sub<W>(enemy::damage_full, D[4]));                                  // subi.w  #$7fff,d4
        put<W>(D[4], neg<W>(D[4]));                                                      // neg.w   d4
        rmw<W>(A[5] + twin_gunship::hit_points, sub<W>, D[4]);                           // sub.w   d4,30(a5)
        if (cc_mi()) {                                                                   // bpl.s   .colour
            HELPER(twin_gunship_kill());
            TAIL(enemy_d86c_update);  // bra.w   enemy_d86c_update (now the wreck)
        }
    } else {
        enemy_idle_colour(enemy::colour_normal, twin_gunship::blink_hp);  // .no_hit:
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));                                        // .colour: move.b d0,10(a6)
    wr<L>(A[6] + twin_gunship::p2 + head::pos_a, move<L>(rd<L>(A[6] + head::pos_a)));  // move.l 2(a6),34(a6)
    put<W>(D[6], move<W>(twin_gunship::last_shadow));                                  // move.w  #$89c4,d6
    tst<W>(rd<W>(ram_freeze));                                                         // tst.w   ram_freeze
    if (cc_eq()) {                                                                     // bne.s   .draw
        tst<W>(rd<W>(ram_no_fire_timer));                                              // tst.w   ram_no_fire_timer
        if (cc_eq()) {                                                                 // bne.s   .draw
            JSR(0x00DA88, outside_a_band_test);                                        // jsr     outside_a_band_test
            if (cc_cc()) {                                                             // bcs.s   .draw
                tst<B>(rd<B>(A[5] + twin_gunship::pause));                             // tst.b   24(a5)
                if (cc_ne()) {                                                         // beq.s   .step
                    rmw<B>(A[5] + twin_gunship::pause, sub<B>, 1);                     // subq.b  #1,24(a5)
                } else {
                    rmw<B>(A[6] + twin_gunship::step_count, sub<B>, 1);  // .step: subq.b #1,28(a6)
                    if (cc_cs()) {                                       // bcc.s   .draw
                        wr<B>(A[6] + twin_gunship::step_count,
                              move<B>(rd<B>(A[6] + twin_gunship::step_reload)));  // move.b 29(a6),28(a6)
                        A[4] = rd<L>(A[5] + twin_gunship::anim_ptr);              // movea.l 26(a5),a4
                        wr<W>(A[6] + head::code, move<W>(rd<W>(postinc(A[4]))));  // move.w (a4)+,12(a6)
                        wr<L>(A[6] + twin_gunship::p2 + head::code,
                              move<L>(rd<L>(postinc(A[4]))));                          // move.l (a4)+,44(a6)
                        put<W>(D[6], move<W>(rd<W>(postinc(A[4]))));                   // move.w (a4)+,d6
                        cmp<W>(twin_gunship::firing_frame, rd<W>(A[6] + head::code));  // cmpi.w #$8904,12(a6)
                        if (cc_eq()) {                                                 // bne.s   .next
                            rmw<B>(A[6] + twin_gunship::p2 + head::flags, bset<B>,
                                   twin_gunship::fired_bit);              // bset #0,33(a6)
                            if (cc_eq()) HELPER(twin_gunship_volleys());  // bne.s .next
                        }
                        wr<L>(A[5] + twin_gunship::anim_ptr, move<L>(A[4]));  // .next: move.l a4,26(a5)
                        cmp<W>(twin_gunship::last_shadow, D[6]);              // cmpi.w  #$89c4,d6
                        if (cc_eq()) {                                        // bne.s   .draw
                            wr<L>(A[5] + twin_gunship::anim_ptr,
                                  move<L>(rom_enemy_d86c_anim));  // move.l #rom_enemy_d86c_anim,26(a5)
                            wr<B>(A[5] + twin_gunship::pause,
                                  move<B>(rd<B>(A[5] + twin_gunship::pause_reload)));  // move.b 25(a5),24(a5)
                            rmw<B>(A[6] + twin_gunship::p2 + head::flags, bclr<B>,
                                   twin_gunship::fired_bit);  // bclr #0,33(a6)
                        }
                    }
                }
            }
        }
    }
    HELPER(twin_gunship_draw(0x00DC62));  // .draw:
    TAIL(m68k_00DC96);
}

GAME_ROUTINE(0x00D8F2, m68k_00D8F2) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00D94A, m68k_00D94A) {
    TAIL(sprite_put_shadow_regs);  // jmp     sprite_put_shadow_regs
}

GAME_ROUTINE(0x00D96A, m68k_00D96A) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00DC96, m68k_00DC96) {
    TAIL(sprite_put_shadow_regs);  // jmp     sprite_put_shadow_regs
}

}  // namespace game
