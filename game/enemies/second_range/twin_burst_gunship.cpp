// The twin-burst gunship: a one-part enemy flown by its movement script. A
// turret on top turns toward the target player and fires aimed volleys of
// three from a muzzle that follows it; two fixed guns fire twin shots in
// bursts, and the overlay over them flashes as the shots leave. Eight
// sprites: two flickering lights, a 2x1 piece, the two 3x2 overlays, the
// body, the 2x2 turret and a 2x3 shadow. Its hit points depend on the stage
// and on where in the stage it starts; once damaged it blinks.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_019804_work = 0x019890;   // 12 words to task +22..+45
constexpr uint32_t rom_enemy_019804_parts = 0x0198A8;  // the one part, then further type data
}  // namespace

namespace twin_burst_gunship {
// Task fields.
inline constexpr uint32_t twin_timer = 0x18;     /* byte: frames to the next twin volley */
inline constexpr uint32_t burst_pause = 0x19;    /* byte: reload of the twin timer after a burst */
inline constexpr uint32_t volleys_left = 0x1A;   /* byte; +0x1A word is it and its reload */
inline constexpr uint32_t volleys_reload = 0x1B; /* byte: volleys per burst - 1 */
inline constexpr uint32_t overlay_code = 0x1C;   /* word: 0xA7E1, 0xA7E7, 0xA7ED */
inline constexpr uint32_t flash_code = 0x1E;     /* word: XORed with 0x000A in each flash frame */
inline constexpr uint32_t flash_frames = 0x20;   /* word */
inline constexpr uint32_t turret_dir = 0x22;     /* word; byte +0x23 the direction */
inline constexpr uint32_t turret_frame = 0x24;   /* word: 4 x the turret's 32-step index */
inline constexpr uint32_t turret_code = 0x26;    /* word: 0xA407 + turret frame */
inline constexpr uint32_t turn_timer = 0x28;     /* byte */
inline constexpr uint32_t turn_reload = 0x29;    /* byte */
inline constexpr uint32_t aimed_timer = 0x2A;    /* byte */
inline constexpr uint32_t aimed_reload = 0x2B;   /* byte */
// Part fields.
inline constexpr uint32_t overlay_timer = 0x1C;  /* byte */
inline constexpr uint32_t overlay_reload = 0x1D; /* byte */

inline constexpr uint8_t colour_normal = 0x21;
inline constexpr uint8_t colour_flip = 0x1C;
inline constexpr uint16_t blink_hp = 0x67;
inline constexpr uint16_t overlay_first = 0xA7E1, overlay_end = 0xA7F3;
inline constexpr uint16_t turret_base = 0xA407;
inline constexpr uint32_t gated_bit = 6;  // of the direction byte: the volleys it gates on early stages
inline constexpr uint16_t special_stage = 4;
}  // namespace twin_burst_gunship

GAME_ROUTINE(0x019806, enemy_019804_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(m68k_019808);
}

GAME_ROUTINE(0x019808, m68k_019808) {
    namespace g = twin_burst_gunship;
    A[0] = rom_enemy_019804_parts;                     // lea     rom_enemy_019804_parts,a0
    JSR(0x019812, copy_part_templates);                // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = rom_enemy_019804_work;                      // lea     rom_enemy_019804_work,a0
    enemy_copy_work_words(12);
    put<W>(D[0], move<W>(rd<W>(ram_difficulty)));                      // move.w  ram_difficulty,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                  // add.w   d0,d0
    rmw<B>(A[5] + g::burst_pause, sub<B>, D[0]);                       // sub.b   d0,25(a5)
    put<W>(D[0], move<W>(rd<W>(ram_difficulty_quarter_word)));         // move.w  $10255a,d0
    rmw<B>(A[5] + g::aimed_timer, sub<B>, D[0]);                       // sub.b   d0,42(a5)
    put<W>(D[0], move<W>(rd<W>(ram_difficulty_excess2)));              // move.w  $10255c,d0
    put<W>(D[0], asr<W>(1, D[0]));                                     // asr.w   #1,d0
    rmw<B>(A[5] + g::aimed_reload, sub<B>, D[0]);                      // sub.b   d0,43(a5)
    tst<W>(rd<W>(ram_stage_number));                                   // tst.w   ram_stage_number
    if (cc_eq()) {                                                     // bne.s   .stage
        cmp<W>(0x009F, rd<W>(ram_stage_position));                     // cmpi.w  #$9f,ram_stage_position
        if (cc_ls()) wr<W>(A[6] + part::hit_points, move<W>(0x00F9));  // bhi.s / move.w #$f9,24(a6)
    }
    cmp<W>(g::special_stage, rd<W>(ram_stage_id));        // .stage: cmpi.w #4,ram_stage_id
    if (cc_eq()) {                                        // bne.s   .place
        wr<W>(A[6] + part::hit_points, move<W>(0x0200));  // move.w  #$200,24(a6)
        wr<W>(A[5] + g::volleys_left, move<W>(0x0202));   // move.w  #$202,26(a5)
    }
    TAIL(m68k_01988A);  // .place: runs on into m68k_01988A
}

GAME_ROUTINE(0x01988A, m68k_01988A) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

// The two small lights, drawn on every other frame.
static void twin_burst_gunship_lights() {
    tst<W>(rd<W>(ram_frame_parity));                   // tst.w   ram_frame_parity
    if (cc_eq()) return;                               // beq.s   .piece
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d1
    put<W>(D[1], add<W>(0x0200, D[1]));                // addi.w  #$200,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0580, D[2]));                // subi.w  #$580,d2
    put<W>(D[3], move<W>(0x1530));                     // move.w  #$1530,d3
    put<W>(D[4], move<W>(0xA7DD));                     // move.w  #$a7dd,d4
    put<W>(D[5], move<W>(0x0101));                     // move.w  #$101,d5
    JSR(0x019970, sprite_put_regs_staged_d4);          // jsr     sprite_put_regs_staged_d4
    put<W>(D[2], add<W>(0x0700, D[2]));                // addi.w  #$700,d2
    JSR(0x01997A, sprite_put_regs_staged_d4);          // jsr     sprite_put_regs_staged_d4
}

// A twin volley, five frames after the last, while a burst lasts.
static void twin_burst_gunship_twin_volley() {
    namespace g = twin_burst_gunship;
    rmw<B>(A[5] + g::twin_timer, sub<B>, 1);               // subq.b  #1,24(a5)
    if (cc_cc()) return;                                   // bcc.s   .overlay
    wr<B>(A[5] + g::twin_timer, move<B>(4));               // move.b  #4,24(a5)
    cmp<B>(0x20, rd<B>(A[6] + head::direction));           // cmpi.b  #$20,27(a6)
    if (cc_eq()) {                                         // bne.s   .box
        put<B>(D[0], move<B>(rd<B>(A[6] + head::speed)));  // move.b  26(a6),d0
        put<B>(D[0], lsr<B>(1, D[0]));                     // lsr.b   #1,d0
        rmw<B>(A[5] + g::twin_timer, add<B>, D[0]);        // add.b   d0,24(a5)
    }
    JSR(0x0199DE, outside_box_test);                    // .box: jsr outside_box_test
    if (cc_cc()) {                                      // bcs.s   .count
        wr<W>(A[5] + g::flash_frames, move<W>(2));      // move.w  #2,32(a5)
        put(D[0], move<L>(0xFFFE001F));                 // move.l  #$fffe001f,d0
        put(D[3], moveq(0));                            // moveq   #0,d3
        put<W>(D[1], move<W>(0x0022));                  // move.w  #$22,d1
        put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
        put<W>(D[2], sub<W>(0x0540, D[2]));             // subi.w  #$540,d2
        put(D[2], swap(D[2]));                          // swap    d2
        put<W>(D[2], sub<W>(0x02C0, D[2]));             // subi.w  #$2c0,d2
        put(D[2], swap(D[2]));                          // swap    d2
        JSR(0x019A06, fire_bullet_plain);               // jsr     fire_bullet_plain
        put<W>(D[1], move<W>(0x001E));                  // move.w  #$1e,d1
        put<W>(D[2], add<W>(0x0A80, D[2]));             // addi.w  #$a80,d2
        JSR(0x019A12, fire_bullet_plain);               // jsr     fire_bullet_plain
    }
    rmw<B>(A[5] + g::volleys_left, sub<B>, 1);                                // .count: subq.b #1,26(a5)
    if (cc_cc()) return;                                                      // bcc.s   .overlay
    wr<B>(A[5] + g::volleys_left, move<B>(rd<B>(A[5] + g::volleys_reload)));  // move.b 27(a5),26(a5)
    wr<B>(A[5] + g::twin_timer, move<B>(rd<B>(A[5] + g::burst_pause)));       // move.b 25(a5),24(a5)
}

// The turret turn every reload + 1 frames; then, when the stage allows it,
// the aimed volley of three from the turret's muzzle.
static void twin_burst_gunship_turret() {
    namespace g = twin_burst_gunship;
    put<W>(D[1], move<W>(rd<W>(A[5] + g::turret_dir)));                      // move.w  34(a5),d1
    rmw<B>(A[5] + g::turn_timer, sub<B>, 1);                                 // subq.b  #1,40(a5)
    if (cc_cs()) {                                                           // bcc.s   .aimed
        wr<B>(A[5] + g::turn_timer, move<B>(rd<B>(A[5] + g::turn_reload)));  // move.b 41(a5),40(a5)
        // Without a live player D1 keeps the turret's direction.
        JSR(0x019AB0, angle_to_target_player);  // jsr     angle_to_target_player
        HELPER(enemy_turret_turn(g::turret_dir, g::turret_frame, g::turret_code, g::turret_base, 0x019ABA));
    }
    cmp<W>(1, rd<W>(ram_stage_id));                            // .aimed: cmpi.w #1,ram_stage_id
    if (cc_ls()) {                                             // bhi.s   .fire
        btst<B>(g::gated_bit, rd<B>(A[6] + head::direction));  // btst    #6,27(a6)
        if (cc_ne()) return;                                   // bne.s   .done
    }
    rmw<B>(A[5] + g::aimed_timer, sub<B>, 1);                              // .fire: subq.b #1,42(a5)
    if (cc_cc()) return;                                                   // bcc.s   .done
    wr<B>(A[5] + g::aimed_timer, move<B>(rd<B>(A[5] + g::aimed_reload)));  // move.b 43(a5),42(a5)
    JSR(0x019AF6, outside_box_test);                                       // jsr     outside_box_test
    if (cc_cs()) return;                                                   // bcs.s   .done
    put<W>(D[1], move<W>(rd<W>(A[5] + g::turret_dir)));                    // move.w  34(a5),d1
    put<W>(D[1], add<W>(D[1], D[1]));                                      // add.w   d1,d1
    put<W>(D[1], add<W>(D[1], D[1]));                                      // add.w   d1,d1
    enemy_muzzle_point(rom_enemy_171d4_muzzles, g::turret_frame);
    // A 32-bit subtraction: 0x40 comes off axis A.
    put(D[2], sub<L>(0x00400000, D[2]));  // subi.l  #$400000,d2
    put(D[3], moveq(0));                  // moveq   #0,d3
    put(D[0], move<L>(0xFFFC0007));       // move.l  #$fffc0007,d0
    JSR(0x019B1E, fire_bullet);           // jsr     fire_bullet
    put<W>(D[1], add<W>(2, D[1]));        // addq.w  #2,d1
    JSR(0x019B26, fire_bullet);           // jsr     fire_bullet
    put<W>(D[1], sub<W>(4, D[1]));        // subq.w  #4,d1
    JSR(0x019B2E, fire_bullet);           // jsr     fire_bullet
}

GAME_ROUTINE(0x0198CE, enemy_019804_update) {
    namespace g = twin_burst_gunship;
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) {                                     // bpl.s   .live
        rmw<W>(A[6] + head::pos_b, add<W>, D[0]);      // add.w   d0,4(a6)
        TAIL(m68k_0198D8);                             // runs on into m68k_0198D8
    }
    JSR(0x0198E4, run_move_script);         // .live: jsr run_move_script
    JSR(0x0198EA, outside_view_test);       // jsr     outside_view_test
    if (cc_cs()) {                          // bcc.s   .inside
        tst<W>(rd<W>(A[5] + enemy::seen));  // tst.w   22(a5)
        if (cc_ne()) TAIL(m68k_0198F2);     // beq.s / m68k_0198F2
    } else {
        wr<W>(A[5] + enemy::seen, move<W>(1));  // .inside: move.w #1,22(a5)
    }
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(g::colour_flip, 0x01990E));
        if (cc_mi()) {                                       // bpl.s   .colour
            put<W>(D[0], move<W>(0x0086));                   // move.w  #$86,d0
            JSR(0x01992C, score_add_kill_at);                // jsr     score_add_kill_at
            put(D[0], moveq(0));                             // moveq   #0,d0
            put<W>(D[2], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d2
            JSR(0x01993A, spawn_pool_b95c_objects);          // jsr     spawn_pool_b95c_objects
            put(D[0], move<L>(0x00010000));                  // move.l  #$10000,d0
            JSR(0x019946, spawn_fragments);                  // jsr     spawn_fragments
            TAIL(m68k_01994A);                               // runs on into m68k_01994A
        }
    } else {
        enemy_idle_colour(g::colour_normal, g::blink_hp);
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // .colour: move.b d0,10(a6)
    HELPER(twin_burst_gunship_lights());
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // .piece: move.w 2(a6),d1
    put<W>(D[1], sub<W>(0x0400, D[1]));                // subi.w  #$400,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0200, D[2]));                // subi.w  #$200,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));   // move.w  10(a6),d3
    put<W>(D[4], move<W>(0xA81D));                     // move.w  #$a81d,d4
    put<W>(D[5], move<W>(0x0201));                     // move.w  #$201,d5
    JSR(0x0199A6, sprite_put_regs_staged_d4);          // jsr     sprite_put_regs_staged_d4
    tst<W>(rd<W>(ram_freeze));                         // tst.w   ram_freeze
    if (cc_eq()) {                                     // bne.s   .overlay
        tst<W>(rd<W>(ram_no_fire_timer));              // tst.w   ram_no_fire_timer
        if (cc_eq()) {                                 // bne.s   .overlay
            bool allowed = true;
            cmp<W>(1, rd<W>(ram_stage_number));                        // cmpi.w  #1,ram_stage_number
            if (cc_ls()) {                                             // bhi.s   .twin
                btst<B>(g::gated_bit, rd<B>(A[6] + head::direction));  // btst    #6,27(a6)
                allowed = cc_ne();                                     // beq.s   .overlay
            }
            if (allowed) HELPER(twin_burst_gunship_twin_volley());
        }
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));        // .overlay: move.w 2(a6),d1
    put<W>(D[1], sub<W>(0x0700, D[1]));                      // subi.w  #$700,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));        // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0A00, D[2]));                      // subi.w  #$a00,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));         // move.w  10(a6),d3
    put<W>(D[5], move<W>(0x0302));                           // move.w  #$302,d5
    tst<W>(rd<W>(A[5] + g::flash_frames));                   // tst.w   32(a5)
    if (cc_ne()) {                                           // beq.s   .cycle
        rmw<W>(A[5] + g::flash_frames, sub<W>, 1);           // subq.w  #1,32(a5)
        rmw<W>(A[6] + head::code, eor<W>, 0x003F);           // eori.w  #$3f,12(a6)
        rmw<W>(A[5] + g::flash_code, eor<W>, 0x000A);        // eori.w  #$a,30(a5)
        put<W>(D[4], move<W>(rd<W>(A[5] + g::flash_code)));  // move.w  30(a5),d4
    } else {
        put<W>(D[4], move<W>(rd<W>(A[5] + g::overlay_code)));                          // .cycle: move.w 28(a5),d4
        rmw<B>(A[6] + g::overlay_timer, sub<B>, 1);                                    // subq.b  #1,28(a6)
        if (cc_cs()) {                                                                 // bcc.s   .draw
            wr<B>(A[6] + g::overlay_timer, move<B>(rd<B>(A[6] + g::overlay_reload)));  // move.b 29(a6),28(a6)
            rmw<W>(A[5] + g::overlay_code, add<W>, 6);                                 // addq.w  #6,28(a5)
            cmp<W>(g::overlay_end, rd<W>(A[5] + g::overlay_code));                     // cmpi.w  #$a7f3,28(a5)
            if (cc_eq()) wr<W>(A[5] + g::overlay_code, move<W>(g::overlay_first));     // bne.s / move.w #$a7e1,28(a5)
        }
    }
    JSR(0x019A9A, sprite_put_regs_staged_d4);             // .draw: jsr sprite_put_regs_staged_d4
    put<W>(D[2], add<W>(0x0C00, D[2]));                   // addi.w  #$c00,d2
    put<W>(D[4], add<W>(0x001E, D[4]));                   // addi.w  #$1e,d4
    JSR(0x019AA6, sprite_put_regs_staged_d4);             // jsr     sprite_put_regs_staged_d4
    JSR(0x019AAC, sprite_put_object_staged_d4);           // jsr     sprite_put_object_staged_d4
    tst<W>(rd<W>(ram_freeze));                            // tst.w   ram_freeze
    if (cc_eq()) HELPER(twin_burst_gunship_turret());     // bne.s   .turret
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));     // .turret: move.w 2(a6),d1
    put<W>(D[1], sub<W>(0x0400, D[1]));                   // subi.w  #$400,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));     // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0400, D[2]));                   // subi.w  #$400,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));      // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + g::turret_code)));  // move.w  38(a5),d4
    put<W>(D[5], move<W>(0x0202));                        // move.w  #$202,d5
    JSR(0x019B86, sprite_put_regs_staged_d4);             // jsr     sprite_put_regs_staged_d4
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));     // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x1C00, D[1]));                   // subi.w  #$1c00,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));     // move.w  4(a6),d2
    put<W>(D[2], add<W>(0x0200, D[2]));                   // addi.w  #$200,d2
    put<W>(D[3], move<W>(0x2230));                        // move.w  #$2230,d3
    put<W>(D[4], move<W>(0x96A3));                        // move.w  #$96a3,d4
    put<W>(D[5], move<W>(0x0203));                        // move.w  #$203,d5
    TAIL(m68k_019BB0);                                    // runs on into m68k_019BB0
}

GAME_ROUTINE(0x0198D8, m68k_0198D8) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x0198F2, m68k_0198F2) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x01994A, m68k_01994A) {
    TAIL(anim_start);  // jmp     anim_start
}

GAME_ROUTINE(0x019BB0, m68k_019BB0) {
    TAIL(sprite_put_shadow_regs);  // jmp     sprite_put_shadow_regs
}

GAME_ROUTINE(0x019C5E, m68k_019C5E) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x019E2A, m68k_019E2A) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

}  // namespace game
