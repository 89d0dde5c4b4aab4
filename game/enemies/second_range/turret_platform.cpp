// The turret platform (type 0x13DE0): a one-part enemy drawn from a body,
// an animated sprite, a large piece, two pieces that slide along axis A by a
// ROM curve, a turret that turns toward the target player and fires shots
// with a random spread, and a shadow. In cycles the sliding pieces stop
// half-way and the platform fires volleys of two mirrored pairs whose
// directions sweep from volley to volley. Destroyed, it throws a ring of
// debris and stays ten frames as a wreck. Its init starts with the spawn
// inhibit guard.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_13de0_work = 0x013E78;   // 16 words to task +22..+53
constexpr uint32_t rom_enemy_13de0_parts = 0x013E98;  // the one part
// 32 longs {axis A, axis B} of the turret muzzle by frame offset 0, 4, ... 124.
// 34 words: the slide offset along axis A by slide step 0x00-0x42.
constexpr uint32_t rom_enemy_13de0_slide_offsets = 0x014602;
}  // namespace

namespace turret_platform {
// Task fields.
constexpr uint32_t attack_delay = 0x18;   /* byte: 0 attack, 1-0x7F counted, 0x80+ held */
constexpr uint32_t attack_reload = 0x19;  /* byte */
constexpr uint32_t volleys_left = 0x1A;   /* byte: also the volley's direction offset */
constexpr uint32_t volleys_reload = 0x1B; /* byte */
constexpr uint32_t anim_code = 0x1E;      /* word */
constexpr uint32_t slide_step = 0x20;     /* word: 0x42, 0x40, ... 0 */
constexpr uint32_t turret_dir = 0x24;     /* word; byte +0x25 the direction */
constexpr uint32_t turret_frame = 0x26;   /* word */
constexpr uint32_t turret_code = 0x28;    /* word */
constexpr uint32_t turn_timer = 0x2A;     /* byte */
constexpr uint32_t turn_reload = 0x2B;
constexpr uint32_t shot_timer = 0x2C; /* byte */
constexpr uint32_t shot_reload = 0x2D;
constexpr uint32_t volley_timer = 0x30; /* byte */
constexpr uint32_t volley_reload = 0x31;
constexpr uint32_t slide_offset = 0x32; /* word */
constexpr uint32_t volley_phase = 0x34; /* word: 0 the pieces slide */

constexpr uint16_t anim_first = 0x9115, anim_end = 0x9139;
constexpr uint16_t turret_code_base = 0xD210;  // frame offset - 0x2DF0
constexpr uint16_t blink_hp = 0x9F;
constexpr uint16_t wreck_frames = 10;
constexpr uint16_t slide_half = 0x22;
constexpr uint16_t slide_first = 0x42;
constexpr uint16_t shadow_free_stage = 3;  // no shadow on this stage number, two more explosions at the kill

// The debris ring: block long +4, byte +11 and word +28 (0xFFFF = unchanged) of spawns 2-16.
constexpr uint32_t kRing[15][3] = {
    {0x05800280, 0x70, 1}, {0x057FFD80, 0x90, 0xFFFF}, {0x04400440, 0x60, 2}, {0x043FFBC0, 0xA0, 0xFFFF},
    {0x02800580, 0x50, 3}, {0x027FFA80, 0xB0, 0xFFFF}, {0x00000600, 0x40, 4}, {0xFFFFFA00, 0xC0, 0xFFFF},
    {0xFD800580, 0x30, 5}, {0xFD7FFA80, 0xD0, 0xFFFF}, {0xFBC00440, 0x20, 6}, {0xFBBFFBC0, 0xE0, 0xFFFF},
    {0xFA800280, 0x10, 7}, {0xFA7FFD80, 0xF0, 0xFFFF}, {0xFA000000, 0x00, 8},
};
}  // namespace turret_platform

GAME_ROUTINE(0x013DE2, enemy_13de0_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    TAIL(m68k_013DE8);
}

static void platform_init_body() {
    A[1] = A[6];                                       // movea.l a6,a1
    A[0] = rom_enemy_13de0_parts;                      // lea     rom_enemy_13de0_parts,a0
    JSR(0x013DF6, copy_part_templates);                // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = rom_enemy_13de0_work;                       // lea     rom_enemy_13de0_work,a0
    A[1] = A[5] + enemy::work;                         // lea     22(a5),a1
    for (int i = 0; i < 16; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                                    // move.w  ram_stage_number,d0
    if (cc_eq()) {                                                                     // bne.s   .later
        cmp<W>(0x00FF, rd<W>(ram_stage_position));                     // cmpi.w  #$ff,ram_stage_position
        if (cc_ls()) rmw<W>(A[6] + part::hit_points, sub<W>, 0x0090);  // bhi.s / subi.w #$90,24(a6)
    }
    rmw<B>(A[5] + turret_platform::volleys_left, add<B>, D[0]);    // .later: add.b d0,26(a5)
    rmw<B>(A[5] + turret_platform::volleys_reload, add<B>, D[0]);  // add.b   d0,27(a5)
    put<W>(D[0], add<W>(D[0], D[0]));                              // add.w   d0,d0
    rmw<B>(A[5] + turret_platform::shot_reload, sub<B>, D[0]);     // sub.b   d0,45(a5)
    put<W>(D[0], lsl<W>(2, D[0]));                                 // lsl.w   #2,d0
    put<W>(D[1], move<W>(rd<W>(ram_difficulty_excess2)));          // move.w  ram_difficulty+6,d1
    put<W>(D[1], add<W>(D[0], D[1]));                              // add.w   d0,d1
    rmw<B>(A[5] + turret_platform::attack_reload, sub<B>, D[1]);   // sub.b   d1,25(a5)
    put<W>(D[0], add<W>(D[0], D[0]));                              // add.w   d0,d0
    rmw<W>(A[6] + part::hit_points, add<W>, D[0]);                 // add.w   d0,24(a6)
    JSR(0x013E5E, place_from_stage_table);                         // jsr     place_from_stage_table
    JSR(0x013E64, run_move_script);                                // jsr     run_move_script
    wr<B>(A[5] + turret_platform::turret_dir + 1, move<B>(rd<B>(A[6] + head::direction)));  // move.b 27(a6),37(a5)
    // Kept as the game does it: the frame offset's low byte takes the raw
    // direction, and a shot before the first turn uses it as its muzzle offset.
    wr<B>(A[5] + turret_platform::turret_frame + 1, move<B>(rd<B>(A[6] + head::direction)));  // move.b 27(a6),39(a5)
    RTS();                                                                                    // rts
}

// The guard's branch: on to the delete stub while the inhibit counter is set.
GAME_ROUTINE(0x013DE8, m68k_013DE8) {
    if (cc_ne()) TAIL(m68k_013DDA);  // bne.s   m68k_013DDA
    return platform_init_body();
}

// One volley: two mirrored pairs whose directions follow the volleys left.
static void platform_volley() {
    put(D[0], moveq(0x0E));                                                   // moveq   #$e,d0
    put<B>(D[1], move<B>(rd<B>(A[5] + turret_platform::volleys_left)));       // move.b  26(a5),d1
    put<B>(D[1], add<B>(0x90, D[1]));                                         // addi.b  #$90,d1
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                            // move.l  2(a6),d2
    put(D[2], sub<L>(0x054007C0, D[2]));                                      // subi.l  #$054007c0,d2
    put(D[3], moveq(0));                                                      // moveq   #0,d3
    JSR(0x01445C, fire_bullet);                                               // jsr     fire_bullet
    put<B>(D[1], neg<B>(D[1]));                                               // neg.b   d1
    put<W>(D[2], add<W>(0x0F80, D[2]));                                       // addi.w  #$f80,d2
    JSR(0x014468, fire_bullet);                                               // jsr     fire_bullet
    put(D[0], move<L>(0xFFFF000D));                                           // move.l  #$ffff000d,d0
    put<B>(D[1], move<B>(0x7C));                                              // move.b  #$7c,d1
    put<B>(D[1], sub<B>(rd<B>(A[5] + turret_platform::volleys_left), D[1]));  // sub.b   26(a5),d1
    put(D[2], sub<L>(0x01C00140, D[2]));                                      // subi.l  #$01c00140,d2
    JSR(0x014484, fire_bullet);                                               // jsr     fire_bullet
    put<B>(D[1], neg<B>(D[1]));                                               // neg.b   d1
    put<W>(D[2], sub<W>(0x0D00, D[2]));                                       // subi.w  #$d00,d2
    JSR(0x014490, fire_bullet);                                               // jsr     fire_bullet
}

// True (carry clear) when the part's axis A lies in 0x2400-0x4FFF.
static inline void platform_band() {
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d0
    put<W>(D[0], sub<W>(0x2400, D[0]));                // subi.w  #$2400,d0
    put<W>(D[0], add<W>(0xD400, D[0]));                // addi.w  #$d400,d0
}

// The attack while its delay is 0: the slide, or the volley phase.
static void platform_attack() {
    tst<W>(rd<W>(A[5] + turret_platform::volley_phase));                   // tst.w   52(a5)
    if (cc_eq()) {                                                         // bne.s   .volleys
        put<W>(D[0], move<W>(rd<W>(A[5] + turret_platform::slide_step)));  // move.w  32(a5),d0
        A[0] = rom_enemy_13de0_slide_offsets;                              // lea     rom_enemy_13de0_slide_offsets,a0
        wr<W>(A[5] + turret_platform::slide_offset, move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w 0(a0,d0.w),50(a5)
        cmp<W>(turret_platform::slide_half, D[0]);                                          // cmpi.w  #$22,d0
        if (cc_eq()) wr<W>(A[5] + turret_platform::volley_phase, move<W>(1));               // bne.s / move.w #1,52(a5)
        rmw<W>(A[5] + turret_platform::slide_step, sub<W>, 2);                              // subq.w  #2,32(a5)
        if (cc_cc()) return;                                                                // bcc.s   .done
        wr<W>(A[5] + turret_platform::slide_step, move<W>(turret_platform::slide_first));   // move.w  #$42,32(a5)
        wr<B>(A[5] + turret_platform::attack_delay,
              move<B>(rd<B>(A[5] + turret_platform::attack_reload)));  // move.b 25(a5),24(a5)
        platform_band();
        if (cc_cs()) wr<B>(A[5] + turret_platform::attack_delay, move<B>(0x80));  // bcc.s / move.b #$80,24(a5)
        return;
    }
    rmw<B>(A[5] + turret_platform::volley_timer, sub<B>, 1);  // .volleys: subq.b #1,48(a5)
    if (cc_cc()) return;                                      // bcc.s   .done
    wr<B>(A[5] + turret_platform::volley_timer, move<B>(6));  // move.b  #6,48(a5)
    platform_band();
    if (cc_cc()) HELPER(platform_volley());                   // bcs.s   .count
    rmw<B>(A[5] + turret_platform::volleys_left, sub<B>, 1);  // .count: subq.b #1,26(a5)
    if (cc_cc()) return;                                      // bcc.s   .done
    wr<B>(A[5] + turret_platform::volleys_left,
          move<B>(rd<B>(A[5] + turret_platform::volleys_reload)));  // move.b 27(a5),26(a5)
    wr<B>(A[5] + turret_platform::volley_timer,
          move<B>(rd<B>(A[5] + turret_platform::volley_reload)));  // move.b 49(a5),48(a5)
    wr<B>(A[5] + turret_platform::attack_delay, move<B>(4));       // move.b  #4,24(a5)
    clr<W>(A[5] + turret_platform::volley_phase);                  // clr.w   52(a5)
}

// The kill: score, pool objects, the ring of debris, fragments; then the
// routine starts again as the wreck.
static void platform_kill() {
    put<W>(D[0], move<W>(0x0090));                                        // move.w  #$90,d0
    JSR(0x014110, score_add_kill_at);                                     // jsr     score_add_kill_at
    put(D[0], moveq(0));                                                  // moveq   #0,d0
    put(D[2], moveq(1));                                                  // moveq   #1,d2
    JSR(0x01411A, spawn_pool_b95c_objects);                               // jsr     spawn_pool_b95c_objects
    cmp<W>(turret_platform::shadow_free_stage, rd<W>(ram_stage_number));  // cmpi.w  #3,ram_stage_number
    if (cc_eq()) {                                                        // bne.s   .mark
        rmw<W>(A[6] + head::pos_b, sub<W>, 0x0400);                       // subi.w  #$400,4(a6)
        JSR(0x01412E, fx_explosion_triple);                               // jsr     fx_explosion_triple
        rmw<W>(A[6] + head::pos_b, add<W>, 0x0800);                       // addi.w  #$800,4(a6)
        JSR(0x01413A, fx_explosion_triple);                               // jsr     fx_explosion_triple
        rmw<W>(A[6] + head::pos_b, sub<W>, 0x0400);                       // subi.w  #$400,4(a6)
    }
    wr<W>(A[6], move<W>(enemy::word_dying));                                 // .mark: move.w #$8080,(a6)
    wr<W>(A[6] + head::anim_timer, move<W>(turret_platform::wreck_frames));  // move.w  #10,16(a6)
    A[0] = ram_spawn_params;                                                 // lea     ram_spawn_params,a0
    wr<L>(A[0] + 0, move<L>(0));                                             // move.l  #0,(a0)
    wr<L>(A[0] + 4, move<L>(0x06000000));                                    // move.l  #$06000000,4(a0)
    wr<W>(A[0] + 8, move<W>(0));                                             // move.w  #0,8(a0)
    wr<W>(A[0] + 10, move<W>(0x0080));                                       // move.w  #$80,10(a0)
    wr<L>(A[0] + 12, move<L>(0x30FF2401));                                   // move.l  #$30ff2401,12(a0)
    wr<L>(A[0] + 16, move<L>(0));                                            // move.l  #0,16(a0)
    wr<L>(A[0] + 20, move<L>(0));                                            // move.l  #0,20(a0)
    wr<L>(A[0] + 24, move<L>(0x00008020));                                   // move.l  #$8020,24(a0)
    wr<W>(A[0] + 28, move<W>(0));                                            // move.w  #0,28(a0)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                           // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris));                                       // move.l  #$180000,d3
    JSR(0x0141A6, effect_spawn);                                             // jsr     effect_spawn
    for (uint32_t i = 0; i < 15; ++i) {
        A[0] = ram_spawn_params;                                  // lea     ram_spawn_params,a0
        wr<L>(A[0] + 4, move<L>(turret_platform::kRing[i][0]));   // move.l  #offset,4(a0)
        wr<B>(A[0] + 11, move<B>(turret_platform::kRing[i][1]));  // move.b  #dir,11(a0)
        if (turret_platform::kRing[i][2] != 0xFFFF)
            wr<W>(A[0] + 28, move<W>(turret_platform::kRing[i][2]));  // move.w #n,28(a0)
        JSR(0x0141BE + 0x16 * i, effect_spawn);                       // jsr     effect_spawn
    }
    A[0] = ram_spawn_params;                                  // lea     ram_spawn_params,a0
    wr<L>(A[0] + 4, move<L>(0));                              // move.l  #0,4(a0)
    wr<W>(A[0] + 10, move<W>(0));                             // move.w  #0,10(a0)
    wr<L>(A[0] + 26, move<L>(0x80250009));                    // move.l  #$80250009,26(a0)
    JSR(0x0142FE, effect_spawn);                              // jsr     effect_spawn
    put(D[0], move<L>(0x00020000));                           // move.l  #$20000,d0
    JSR(0x01430A, spawn_fragments);                           // jsr     spawn_fragments
    wr<B>(A[6] + enemy::colour, move<B>(enemy::colour_low));  // move.b #$1e,10(a6)
}

// The wreck: four staged entries written straight into the list, then
// the shadow.
static void platform_wreck() {
    const uint32_t list = ram_staged_ptr_d4;
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d0
    put(D[0], sub<L>(0x05FF0600, D[0]));            // subi.l  #$05ff0600,d0
    enemy_staged_entry(list, A[6] + head::attr, A[5] + turret_platform::anim_code, 0x0303);
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));          // move.w  2(a6),d0
    put<W>(D[0], add<W>(rd<W>(A[6] + head::offset_a), D[0]));  // add.w 6(a6),d0
    put(D[0], swap(D[0]));                                     // swap    d0
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_b)));          // move.w  4(a6),d0
    put<W>(D[0], add<W>(rd<W>(A[6] + head::offset_b), D[0]));  // add.w 8(a6),d0
    A[0] = rd<L>(list);                                        // movea.l ram_staged_ptr_d4,a0
    wr<L>(postinc(A[0]), move<L>(D[0]));                       // move.l  d0,(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(A[6] + head::attr)));   // move.l 10(a6),(a0)+
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));    // move.l  #$01000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(A[6] + head::size)));   // move.w 14(a6),(a0)+
    wr<L>(list, move<L>(A[0]));                                // move.l  a0,ram_staged_ptr_d4
    clr<L>(A[0] + staged_entry::attr);                         // clr.l   4(a0)
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));             // move.l  2(a6),d0
    put(D[0], sub<L>(0x09FF0A00, D[0]));                       // subi.l  #$09ff0a00,d0
    enemy_staged_entry_fixed(list, A[6] + head::attr, 0x9141, 0x0305);
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d0
    put(D[0], add<L>(0x0100FC00, D[0]));            // addi.l  #$0100fc00,d0
    enemy_staged_entry(list, A[6] + head::attr, A[5] + turret_platform::turret_code, 0x0202);
}

GAME_ROUTINE(0x013EBE, enemy_13de0_update) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) {                                     // bpl.w   .live
        rmw<W>(A[6] + head::anim_timer, sub<W>, 1);    // subq.w  #1,16(a6)
        if (cc_cs()) TAIL(m68k_013ECC);                // bcs.s   m68k_013ECC
        platform_wreck();
        cmp<W>(turret_platform::shadow_free_stage, rd<W>(ram_stage_number));  // cmpi.w  #3,ram_stage_number
        if (cc_eq()) RTS();                                                   // bne.s / rts
        put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                     // move.w  2(a6),d1
        put<W>(D[1], sub<W>(0x1400, D[1]));                                   // subi.w  #$1400,d1
        put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                     // move.w  4(a6),d2
        put<W>(D[2], add<W>(0x0400, D[2]));                                   // addi.w  #$400,d2
        put<W>(D[3], move<W>(0x3C30));                                        // move.w  #$3c30,d3
        put(D[4], moveq(0));                                                  // moveq   #0,d4
        put<W>(D[5], move<W>(0x0202));                                        // move.w  #$202,d5
        TAIL(m68k_013FB2);
    }
    JSR(0x013FBE, run_move_script);    // .live: jsr run_move_script
    JSR(0x013FC4, outside_view_test);  // jsr     outside_view_test
    if (enemy_left_view()) TAIL(m68k_013FCC);
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(enemy::colour_flip_19, 0x013FF0));
        if (cc_mi()) {  // bpl.s   .colour
            HELPER(platform_kill());
            TAIL(enemy_13de0_update);  // bra.w   enemy_13de0_update (now the wreck)
        }
    } else {
        enemy_idle_colour(enemy::colour_normal_24, turret_platform::blink_hp);
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));                                   // .colour: move.b d0,10(a6)
    rmw<W>(A[5] + turret_platform::anim_code, add<W>, 9);                         // addi.w  #9,30(a5)
    cmp<W>(turret_platform::anim_end, rd<W>(A[5] + turret_platform::anim_code));  // cmpi.w  #$9139,30(a5)
    if (cc_eq())
        wr<W>(A[5] + turret_platform::anim_code, move<W>(turret_platform::anim_first));  // bne.s / move.w #$9115,30(a5)
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                                    // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x0600, D[1]));                                                  // subi.w  #$600,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                                    // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0600, D[2]));                                                  // subi.w  #$600,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                                     // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + turret_platform::anim_code)));                     // move.w  30(a5),d4
    put<W>(D[5], move<W>(0x0303));                                                       // move.w  #$303,d5
    JSR(0x014048, sprite_put_regs_staged_d4);                     // jsr     sprite_put_regs_staged_d4
    put<W>(D[1], sub<W>(0x0400, D[1]));                           // subi.w  #$400,d1
    put<W>(D[2], sub<W>(0x0400, D[2]));                           // subi.w  #$400,d2
    put<W>(D[4], move<W>(0x9141));                                // move.w  #$9141,d4
    put<W>(D[5], move<W>(0x0305));                                // move.w  #$305,d5
    JSR(0x014060, sprite_put_regs_staged_d4);                     // jsr     sprite_put_regs_staged_d4
    tst<W>(rd<W>(ram_freeze));                                    // tst.w   ram_freeze
    if (cc_eq()) {                                                // bne.s   .draw
        tst<W>(rd<W>(ram_no_fire_timer));                         // tst.w   ram_no_fire_timer
        if (cc_eq()) {                                            // bne.s   .draw
            tst<B>(rd<B>(A[5] + turret_platform::attack_delay));  // tst.b   24(a5)
            if (cc_eq()) {                                        // bne.s   .delay
                HELPER(platform_attack());
            } else if (cc_pl()) {                                         // .delay: bmi.s .draw
                rmw<B>(A[5] + turret_platform::attack_delay, sub<B>, 1);  // subq.b  #1,24(a5)
            }
        }
    }
    JSR(0x01408A, sprite_put_object_staged_d4);                               // .draw: jsr sprite_put_object_staged_d4
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                         // move.w  2(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[5] + turret_platform::slide_offset), D[1]));  // add.w   50(a5),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                         // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0700, D[2]));                                       // subi.w  #$700,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                          // move.w  10(a6),d3
    put<W>(D[4], move<W>(0x9113));                                            // move.w  #$9113,d4
    put<W>(D[5], move<W>(0x0101));                                            // move.w  #$101,d5
    JSR(0x0140B4, sprite_put_regs_staged_d4);                                 // jsr     sprite_put_regs_staged_d4
    put<W>(D[2], add<W>(0x0A00, D[2]));                                       // addi.w  #$a00,d2
    put<W>(D[4], move<W>(0x9114));                                            // move.w  #$9114,d4
    JSR(0x0140C4, sprite_put_regs_staged_d4);                                 // jsr     sprite_put_regs_staged_d4
    tst<W>(rd<W>(ram_freeze));                                                // tst.w   ram_freeze
    if (cc_eq()) {                                                            // bne.w   .turret
        rmw<B>(A[5] + turret_platform::turn_timer, sub<B>, 1);                // subq.b  #1,42(a5)
        if (cc_cs()) {                                                        // bcc.s   .shot
            wr<B>(A[5] + turret_platform::turn_timer,
                  move<B>(rd<B>(A[5] + turret_platform::turn_reload)));  // move.b 43(a5),42(a5)
            if (enemy_target_live()) {                                   // bpl.s   .shot
                put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));        // move.w 2(a6),d0
                put<W>(D[0], add<W>(0x0500, D[0]));                      // addi.w  #$500,d0
                put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));        // move.w 4(a6),d1
                JSR(0x014100, angle_from_point_to_target_player);        // jsr angle_from_point_to_target_player
                HELPER(enemy_turret_turn(turret_platform::turret_dir, turret_platform::turret_frame,
                                         turret_platform::turret_code, turret_platform::turret_code_base, 0x01410A));
            }
        }
        rmw<B>(A[5] + turret_platform::shot_timer, sub<B>, 1);  // .shot: subq.b #1,44(a5)
        if (cc_cs()) {                                          // bcc.s   .turret
            wr<B>(A[5] + turret_platform::shot_timer,
                  move<B>(rd<B>(A[5] + turret_platform::shot_reload)));            // move.b 45(a5),44(a5)
            JSR(0x014134, outside_a_band_test);                                    // jsr     outside_a_band_test
            if (cc_cc()) {                                                         // bcs.s   .turret
                put(D[0], move<L>(0xFFFE0006));                                    // move.l  #$fffe0006,d0
                put<W>(D[1], move<W>(rd<W>(A[5] + turret_platform::turret_dir)));  // move.w 36(a5),d1
                put<W>(D[1], lsl<W>(2, D[1]));                                     // lsl.w   #2,d1
                JSR(0x014146, random_byte_d5);                                     // jsr     random_byte_d5
                put<B>(D[1], add<B>(D[5], D[1]));                                  // add.b   d5,d1
                enemy_muzzle_point(rom_enemy_13de0_muzzles, turret_platform::turret_frame);
                put(D[3], moveq(0));         // moveq   #0,d3
                JSR(0x01415E, fire_bullet);  // jsr     fire_bullet
            }
        }
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                     // .turret: move.w 2(a6),d1
    put<W>(D[1], add<W>(0x0100, D[1]));                                   // addi.w  #$100,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                     // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0400, D[2]));                                   // subi.w  #$400,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                      // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + turret_platform::turret_code)));    // move.w  40(a5),d4
    put<W>(D[5], move<W>(0x0202));                                        // move.w  #$202,d5
    JSR(0x014516, sprite_put_regs_staged_d4);                             // jsr     sprite_put_regs_staged_d4
    cmp<W>(turret_platform::shadow_free_stage, rd<W>(ram_stage_number));  // cmpi.w  #3,ram_stage_number
    if (cc_eq()) RTS();                                                   // bne.s / rts
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                     // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x1600, D[1]));                                   // subi.w  #$1600,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                     // move.w  4(a6),d2
    put<W>(D[2], add<W>(0x0200, D[2]));                                   // addi.w  #$200,d2
    put<W>(D[3], move<W>(0x3C30));                                        // move.w  #$3c30,d3
    put<W>(D[4], move<W>(0x91F9));                                        // move.w  #$91f9,d4
    put<W>(D[5], move<W>(0x0303));                                        // move.w  #$303,d5
    TAIL(m68k_01453E);
}

GAME_ROUTINE(0x013ECC, m68k_013ECC) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x013FB2, m68k_013FB2) {
    TAIL(sprite_put_shadow_regs);  // jmp     sprite_put_shadow_regs
}

GAME_ROUTINE(0x013FCC, m68k_013FCC) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x01453E, m68k_01453E) {
    TAIL(sprite_put_shadow_regs);  // jmp     sprite_put_shadow_regs
}

}  // namespace game
