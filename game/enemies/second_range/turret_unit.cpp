// The turret unit (type 0x16AD4) and its stick-driven twin (type 0x16E54):
// one-part enemies sharing one body. The unit walks with an eight-step
// animation drawn in five direction groups (mirrored for the other half of
// the circle); when its movement stops it becomes a turret that turns one
// step per frame toward the target player and fires single bullets in
// bursts when it points at the player. The twin starts at a fixed point and
// is steered by player 2's stick.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_16ad4_work = 0x016B74;     // 2 bytes, 5 words to task +22..+33
constexpr uint32_t rom_enemy_16ad4_parts = 0x016B80;    // the one part, both types
constexpr uint32_t rom_enemy_16ad4_muzzles = 0x016DD4;  // 32 longs by turret frame offset
}  // namespace

namespace turret_unit {
// Task fields.
constexpr uint32_t seen_byte = 0x16;    /* byte */
constexpr uint32_t latch = 0x17;        /* byte: bit 0 set on the first stopped frame */
constexpr uint32_t fire_timer = 0x18;   /* byte */
constexpr uint32_t burst_pause = 0x19;  /* byte */
constexpr uint32_t turret_dir = 0x1A;   /* word; byte +0x1B the direction */
constexpr uint32_t turret_frame = 0x1C; /* word */
constexpr uint32_t walk_offset = 0x1E;  /* word: 0, 4, ... 28 */
constexpr uint32_t burst_left = 0x20;   /* byte */
constexpr uint32_t burst_reload = 0x21; /* byte */

// Part fields.
constexpr uint32_t walk_timer = 0x1C;  /* byte */
constexpr uint32_t walk_reload = 0x1D; /* byte */
constexpr uint32_t staged = 0x1F;      /* byte */

constexpr uint16_t walk_base = 0xD794, turret_base = 0xD834;
constexpr uint16_t blink_hp = 7;
constexpr uint16_t special_stage = 4;  // with ram_stage_obj_flags set: other colours, bursts and death
constexpr uint32_t twin_start = 0x28001E00;
constexpr uint32_t kill_sound = 0x38000116;
}  // namespace turret_unit

// The init's first steps: the part template and the work block.
static void turret_unit_templates(uint32_t ret) {
    A[0] = rom_enemy_16ad4_parts;                         // lea     rom_enemy_16ad4_parts,a0
    JSR(ret, copy_part_templates);                        // jsr     copy_part_templates
    A[0] = rom_enemy_16ad4_work;                          // lea     rom_enemy_16ad4_work,a0
    A[1] = A[5] + enemy::work;                            // lea     22(a5),a1
    wr<B>(postinc(A[1]), move<B>(rd<B>(postinc(A[0]))));  // move.b  (a0)+,(a1)+
    wr<B>(postinc(A[1]), move<B>(rd<B>(postinc(A[0]))));  // move.b  (a0)+,(a1)+
    for (int i = 0; i < 5; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
}

// True on the stage with id 4 while a large enemy of the stage has set its flags.
static inline bool turret_unit_special_stage() {
    cmp<W>(turret_unit::special_stage, rd<W>(ram_stage_id));  // cmpi.w  #4,ram_stage_id
    if (cc_ne()) return false;                                // bne.s   .no
    tst<W>(rd<W>(ram_stage_obj_flags));                       // tst.w   ram_stage_obj_flags
    return cc_ne();                                           // beq.s   .no
}

GAME_ROUTINE(0x016AD6, enemy_16ad4_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(m68k_016AD8);
}

GAME_ROUTINE(0x016AD8, m68k_016AD8) {
    HELPER(turret_unit_templates(0x016AE2));
    cmp<W>(2, rd<W>(ram_stage_id));                                // cmpi.w  #2,ram_stage_id
    if (cc_eq()) {                                                 // bne.s   .stages
        tst<W>(rd<W>(ram_stage_number));                           // tst.w   ram_stage_number
        if (cc_eq()) wr<W>(A[6] + part::hit_points, move<W>(16));  // bne.s / move.w #16,24(a6)
    }
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));          // .stages: move.w ram_stage_number,d0
    put<W>(D[0], add<W>(D[0], D[0]));                        // add.w   d0,d0
    rmw<B>(A[5] + turret_unit::burst_left, add<B>, D[0]);    // add.b   d0,32(a5)
    rmw<B>(A[5] + turret_unit::burst_reload, add<B>, D[0]);  // add.b   d0,33(a5)
    put<W>(D[0], lsl<W>(2, D[0]));                           // lsl.w   #2,d0
    rmw<B>(A[5] + turret_unit::burst_pause, sub<B>, D[0]);   // sub.b   d0,25(a5)
    JSR(0x016B36, place_from_stage_table);                   // jsr     place_from_stage_table
    JSR(0x016B3C, run_move_script);                          // jsr     run_move_script
    wr<B>(A[5] + turret_unit::turret_dir + 1, move<B>(rd<B>(A[6] + head::direction)));    // move.b 27(a6),27(a5)
    wr<B>(A[5] + turret_unit::turret_frame + 1, move<B>(rd<B>(A[6] + head::direction)));  // move.b 27(a6),29(a5)
    tst<B>(rd<B>(A[6] + turret_unit::staged));                                            // tst.b   31(a6)
    if (cc_eq()) RTS();                                                                   // beq.s   .done
    if (turret_unit_special_stage()) {
        wr<B>(A[6] + head::attr_low, move<B>(0x30));             // move.b  #$30,11(a6)
        wr<W>(A[5] + turret_unit::burst_left, move<W>(0x0202));  // move.w  #$202,32(a5)
        wr<B>(A[5] + turret_unit::burst_pause, move<B>(0x70));   // move.b  #$70,25(a5)
        RTS();                                                   // rts
    }
    wr<B>(A[6] + head::attr_low, move<B>(0x20));  // .plain: move.b #$20,11(a6)
    RTS();                                        // .done: rts
}

GAME_ROUTINE(0x016B9C, enemy_16ad4_update) {
    tst<B>(rd<B>(A[6] + head::flags));             // tst.b   1(a6)
    if (cc_mi()) TAIL(m68k_016BA2);                // bpl.s   .live
    JSR(0x016BAE, run_move_script);                // .live: jsr run_move_script
    JSR(0x016BB4, outside_view_test);              // jsr     outside_view_test
    if (cc_cc()) TAIL(enemy_turret_unit_seen);     // bcc.s   enemy_turret_unit_seen
    tst<B>(rd<B>(A[5] + turret_unit::seen_byte));  // tst.b   22(a5)
    if (cc_eq()) TAIL(enemy_turret_unit_body);     // beq.s   enemy_turret_unit_body
    TAIL(m68k_016BBC);
}

GAME_ROUTINE(0x016BA2, m68k_016BA2) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x016BBC, m68k_016BBC) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x016BC2, enemy_turret_unit_seen) {
    wr<B>(A[5] + turret_unit::seen_byte, move<B>(1));  // move.b  #1,22(a5)
    TAIL(enemy_turret_unit_body);
}

// The kill: score, the part marked dying (deleted next frame), a flash
// effect, a sound, and an explosion or, on the special stage, an effect
// of type 0x75 in its place.
static void turret_unit_kill() {
    put(D[0], moveq(0x20));                                      // moveq   #$20,d0
    JSR(0x016C0A, score_add_kill_at);                            // jsr     score_add_kill_at
    wr<W>(A[6], move<W>(enemy::word_dying));                     // move.w  #$8080,(a6)
    wr<B>(A[6] + enemy::colour, move<B>(enemy::colour_normal));  // move.b #$20,10(a6)
    A[0] = ram_spawn_params;                                     // lea     ram_spawn_params,a0
    wr<W>(A[0] + 0, move<W>(0x000C));                            // move.w  #$c,(a0)
    wr<L>(A[0] + 2, move<L>(0));                                 // move.l  #0,2(a0)
    wr<W>(A[0] + 6, move<W>(0));                                 // move.w  #0,6(a0)
    wr<W>(A[0] + 8, move<W>(0x1430));                            // move.w  #$1430,8(a0)
    wr<W>(A[0] + 10, move<W>(0x0001));                           // move.w  #1,10(a0)
    wr<L>(A[0] + 12, move<L>(0));                                // move.l  #0,12(a0)
    wr<L>(A[0] + 16, move<L>(0));                                // move.l  #0,16(a0)
    wr<W>(A[0] + 20, move<W>(0));                                // move.w  #0,20(a0)
    wr<L>(A[0] + 22, move<L>(sprite_entry::zoom_1to1));          // move.l  #$01000100,22(a0)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));               // move.l  2(a6),d2
    put(D[3], move<L>(0x007C0001));                              // move.l  #$7c0001,d3
    JSR(0x016C4A, effect_spawn);                                 // jsr     effect_spawn
    put(D[0], move<L>(turret_unit::kill_sound));                 // move.l  #$38000116,d0
    JSR(0x016C56, sound_request);                                // jsr     sound_request
}

// Draws the part into the main or the staged list; ends the routine.
static void turret_unit_draw() {
    tst<B>(rd<B>(A[6] + turret_unit::staged));  // tst.b   31(a6)
    if (cc_eq()) TAIL(m68k_016DC8);             // beq.w   m68k_016DC8
    TAIL(m68k_016DCE);                          // bra.w   m68k_016DCE
}

// The stopped unit: the turret turns toward the player and fires when it
// points at it.
static void turret_unit_turret() {
    rmw<B>(A[5] + turret_unit::latch, bset<B>, 0);                                          // bset    #0,23(a5)
    if (cc_eq()) {                                                                          // bne.s   .latched
        rmw<B>(A[6] + head::attr_low, and_<B>, 0xF3);                                       // andi.b  #$f3,11(a6)
        wr<B>(A[5] + turret_unit::turret_dir + 1, move<B>(rd<B>(A[6] + head::direction)));  // move.b 27(a6),27(a5)
    }
    put<W>(D[1], move<W>(rd<W>(A[5] + turret_unit::turret_dir)));  // .latched: move.w 26(a5),d1
    JSR(0x016CE6, angle_to_target_player);                         // jsr     angle_to_target_player
    put<W>(D[7], move<W>(D[1]));                                   // move.w  d1,d7
    put<W>(D[0], move<W>(rd<W>(A[5] + turret_unit::turret_dir)));  // move.w  26(a5),d0
    JSR(0x016CF4, turn_toward);                                    // jsr     turn_toward
    wr<W>(A[5] + turret_unit::turret_dir, move<W>(D[1]));          // move.w  d1,26(a5)
    put<W>(D[1], add<W>(1, D[1]));                                 // addq.w  #1,d1
    put<W>(D[1], add<W>(D[1], D[1]));                              // add.w   d1,d1
    put<W>(D[1], and_<W>(enemy::frame_mask, D[1]));                // andi.w  #$7c,d1
    wr<W>(A[5] + turret_unit::turret_frame, move<W>(D[1]));        // move.w  d1,28(a5)
    put<W>(D[1], add<W>(turret_unit::turret_base, D[1]));          // addi.w  #$d834,d1
    wr<W>(A[6] + head::code, move<W>(D[1]));                       // move.w  d1,12(a6)
    btst<B>(part::bit_shootable, rd<B>(A[6]));                     // btst    #5,(a6)
    if (cc_eq()) return;                                           // beq.s   .draw
    rmw<B>(A[5] + turret_unit::fire_timer, sub<B>, 1);             // subq.b  #1,24(a5)
    if (cc_cc()) return;                                           // bcc.s   .draw
    // Reloaded before the tests: a refused attempt waits the full interval.
    wr<B>(A[5] + turret_unit::fire_timer, move<B>(6));             // move.b  #6,24(a5)
    tst<W>(rd<W>(ram_no_fire_timer));                              // tst.w   ram_no_fire_timer
    if (cc_ne()) return;                                           // bne.s   .draw
    JSR(0x016D26, part_player_distance_test);                      // jsr     part_player_distance_test
    if (cc_cs()) return;                                           // bcs.s   .draw
    put<W>(D[0], move<W>(D[7]));                                   // move.w  d7,d0
    put<W>(D[0], add<W>(1, D[0]));                                 // addq.w  #1,d0
    put<W>(D[0], add<W>(D[0], D[0]));                              // add.w   d0,d0
    put<W>(D[0], and_<W>(enemy::frame_mask, D[0]));                // andi.w  #$7c,d0
    cmp<W>(rd<W>(A[5] + turret_unit::turret_frame), D[0]);         // cmp.w   28(a5),d0
    if (cc_ne()) return;                                           // bne.s   .draw
    put(D[0], moveq(0));                                           // moveq   #0,d0
    put<W>(D[1], move<W>(rd<W>(A[5] + turret_unit::turret_dir)));  // move.w  26(a5),d1
    enemy_muzzle_point(rom_enemy_16ad4_muzzles, turret_unit::turret_frame);
    put(D[3], moveq(0));                                // moveq   #0,d3
    JSR(0x016D56, fire_bullet_plain);                   // jsr     fire_bullet_plain
    rmw<B>(A[5] + turret_unit::burst_left, sub<B>, 1);  // subq.b  #1,32(a5)
    if (cc_cc()) return;                                // bcc.s   .draw
    wr<B>(A[5] + turret_unit::burst_left, move<B>(rd<B>(A[5] + turret_unit::burst_reload)));  // move.b 33(a5),32(a5)
    wr<B>(A[5] + turret_unit::fire_timer, move<B>(rd<B>(A[5] + turret_unit::burst_pause)));   // move.b 25(a5),24(a5)
    if (!turret_unit_special_stage()) return;
    JSR(0x016D82, random_byte_7f);                         // jsr     random_byte_7f
    put<B>(D[0], add<B>(D[0], D[0]));                      // add.b   d0,d0
    rmw<B>(A[5] + turret_unit::fire_timer, add<B>, D[0]);  // add.b   d0,24(a5)
}

GAME_ROUTINE(0x016BC8, enemy_turret_unit_body) {
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(enemy::colour_flip, 0x016BD6));
        if (cc_mi()) {  // bpl.s   .colour
            HELPER(turret_unit_kill());
            if (turret_unit_special_stage()) {
                wr<L>(ram_spawn_params + 4, move<L>(0));        // move.l  #0,ram_spawn_params+4
                put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l 2(a6),d2
                put(D[3], move<L>(0x00750000));                 // move.l  #$750000,d3
                TAIL(m68k_016C68);
            }
            put(D[0], moveq(0x0C));                      // .explode: moveq #$c,d0
            tst<B>(rd<B>(A[6] + turret_unit::staged));   // tst.b   31(a6)
            if (cc_ne()) put<W>(D[0], move<W>(0x008C));  // beq.s / move.w #$8c,d0
            JSR(0x016C82, explosion_spawn);              // jsr     explosion_spawn
            return turret_unit_draw();
        }
    } else {
        enemy_idle_colour(enemy::colour_normal, turret_unit::blink_hp);
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));             // .colour: move.b d0,10(a6)
    cmp<B>(enemy::stopped, rd<B>(A[6] + head::direction));  // cmpi.b  #$3f,27(a6)
    if (cc_hi()) {                                          // bls.s   .walking
        HELPER(turret_unit_turret());
        return turret_unit_draw();
    }
    tst<W>(rd<W>(ram_freeze));                             // .walking: tst.w ram_freeze
    if (cc_ne()) return turret_unit_draw();                // bne.s   .draw
    rmw<B>(A[5] + turret_unit::latch, bclr<B>, 0);         // bclr    #0,23(a5)
    rmw<B>(A[6] + head::attr_low, and_<B>, 0xF3);          // andi.b  #$f3,11(a6)
    put(D[0], moveq(0));                                   // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d0
    cmp<B>(0x20, D[0]);                                    // cmpi.b  #$20,d0
    if (cc_hi()) {                                         // bls.s   .group
        put<B>(D[0], neg<B>(D[0]));                        // neg.b   d0
        rmw<B>(A[6] + head::attr_low, or_<B>, 0x04);       // ori.b   #4,11(a6)
    }
    put<W>(D[0], add<W>(4, D[0]));                                                               // .group: addq.w #4,d0
    put<W>(D[0], lsl<W>(2, D[0]));                                                               // lsl.w   #2,d0
    put<W>(D[0], and_<W>(0x00E0, D[0]));                                                         // andi.w  #$e0,d0
    put<W>(D[0], add<W>(turret_unit::walk_base, D[0]));                                          // addi.w  #$d794,d0
    put<W>(D[0], add<W>(rd<W>(A[5] + turret_unit::walk_offset), D[0]));                          // add.w   30(a5),d0
    wr<W>(A[6] + head::code, move<W>(D[0]));                                                     // move.w  d0,12(a6)
    rmw<B>(A[6] + turret_unit::walk_timer, sub<B>, 1);                                           // subq.b  #1,28(a6)
    if (cc_cs()) {                                                                               // bcc.s   .draw
        wr<B>(A[6] + turret_unit::walk_timer, move<B>(rd<B>(A[6] + turret_unit::walk_reload)));  // move.b 29(a6),28(a6)
        rmw<W>(A[5] + turret_unit::walk_offset, add<W>, 4);                                      // addq.w  #4,30(a5)
        cmp<W>(0x0020, rd<W>(A[5] + turret_unit::walk_offset));                                  // cmpi.w  #$20,30(a5)
        if (cc_eq()) clr<W>(A[5] + turret_unit::walk_offset);                                    // bne.s / clr.w 30(a5)
    }
    return turret_unit_draw();
}

GAME_ROUTINE(0x016C68, m68k_016C68) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x016DC8, m68k_016DC8) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x016DCE, m68k_016DCE) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x016E56, enemy_16e54_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(m68k_016E58);
}

GAME_ROUTINE(0x016E58, m68k_016E58) {
    HELPER(turret_unit_templates(0x016E62));
    wr<L>(A[6] + head::pos_a, move<L>(turret_unit::twin_start));  // move.l  #$28001e00,2(a6)
    RTS();                                                        // rts
}

GAME_ROUTINE(0x016E82, enemy_16e54_update) {
    tst<B>(rd<B>(A[6] + head::flags));             // tst.b   1(a6)
    if (cc_mi()) TAIL(m68k_016E88);                // bpl.s   .live
    JSR(0x016E94, move_object_by_p2_stick);        // .live: jsr move_object_by_p2_stick
    JSR(0x016E9A, outside_view_test);              // jsr     outside_view_test
    if (cc_cc()) TAIL(enemy_turret_unit_seen);     // bcc.s   enemy_turret_unit_seen
    tst<B>(rd<B>(A[5] + turret_unit::seen_byte));  // tst.b   22(a5)
    if (cc_eq()) TAIL(enemy_turret_unit_body);     // beq.w   enemy_turret_unit_body
    TAIL(m68k_016EA6);
}

GAME_ROUTINE(0x016E88, m68k_016E88) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x016EA6, m68k_016EA6) {
    TAIL(object_delete);  // jmp     object_delete
}

}  // namespace game
