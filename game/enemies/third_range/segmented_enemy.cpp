// The segmented enemy (type 0x01BF38): a large head with seven body
// segments that retrace its path, each drawn smaller than the one before.
// It descends fixed to the ground, grows in behind a zoomed overlay and
// settles; then it wanders, charges and fires fan volleys, spreads and
// advancing fans, calls groups of orbiting escorts and commands them
// through the encounter words. Its hit points are shown on the large-enemy
// gauge and come in phases; the last phase's kill shrinks the head in
// sparks, explodes it in bursts under a red fade and requests the stage
// clear.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/third_range/segmented_steps.h"
#include "game/enemies/third_range/third_range_records.h"
#include "game/library/palette_records.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_01BF38_entry_steps = 0x01D7F4;  // words by step offset
constexpr uint32_t rom_enemy_01BF38_settle_steps = 0x01D904;
constexpr uint32_t rom_enemy_01BF38_escorts = 0x01E8E2;  // a long per escort, to SpawnParams +4
constexpr uint32_t rom_slide_steps = 0x02F922;           // words; the phase drift reads one

// Task fields.
constexpr uint32_t phases_left = 0x16;   /* byte: phases after this one */
constexpr uint32_t phases_all = 0x17;    /* byte */
constexpr uint32_t escort_in = 0x32;     /* word: escort-call countdown */
constexpr uint16_t final_stand = 0x0004; /* word +22: no phase left of four */

// Part fields, as offsets from the head.
constexpr uint32_t hp_pairs = 0x28;        /* part 1 +8 long: next {hp, per piece} pair */
constexpr uint32_t no_escorts = 0x7E;      /* part 3 +30 word: non-zero = no escort call */
constexpr uint32_t pulse_offset = 0xBE;    /* part 5 +30 word */
constexpr uint32_t pulse_count = 0xDE;     /* part 6 +30 byte: pulse frame counter; +31 pulses left */
constexpr uint32_t pulses_left = 0xDF;     /* part 6 +31 byte */
constexpr uint32_t restore_in = 0x11E;     /* part 8 +30 word: palette restore countdown */
constexpr uint32_t explode_in = 0x17E;     /* part 11 +30 word: explosion countdown */
constexpr uint32_t quarter_hp = 0x198;     /* part 12 +24 long */
constexpr uint32_t death_zoom = 0x19C;     /* part 12 +28 word */
constexpr uint32_t slide_step = 0x19E;     /* part 12 +30 word */
constexpr uint32_t slide_index = 0x1AC;    /* part 13 +12 word */
constexpr uint32_t phase_score = 0x1AE;    /* part 13 +14 long: BCD */
constexpr uint32_t time_limit = 0x1B2;     /* part 13 +18 word */
constexpr uint32_t escort_fire = 0x1B8;    /* part 13 +24 word: the fire state chosen last */
constexpr uint32_t attacks_left = 0x1BA;   /* part 13 +26 byte */
constexpr uint32_t entrance_done = 0x22A;  /* part 17 +10 word */
constexpr uint32_t entrance_stage = 0x22C; /* part 17 +12 byte: 0 descent, 1 zoom-in */
constexpr uint32_t zoomed_in = 0x22D;      /* part 17 +13 byte */
constexpr uint32_t entrance_code = 0x22E;  /* part 17 +14 word: overlay code */
constexpr uint32_t entrance_zoom = 0x230;  /* part 17 +16 word */
constexpr uint32_t entrance_step = 0x232;  /* part 17 +18 word */
constexpr uint32_t entrance_timer = 0x234; /* part 17 +20 word */
constexpr uint32_t pulse_brighten = 0x236; /* part 17 +22 long: PaletteDescriptor */
constexpr uint32_t pulse_darken = 0x23A;   /* part 17 +26 long */
constexpr uint32_t segments = 0x240;       /* parts 18-24 */

constexpr uint32_t ram_gauge_value = ram_enemy_gauge + gauge::value;
constexpr uint32_t ram_gauge_unit = ram_enemy_gauge + gauge::unit;
constexpr uint32_t ram_gauge_phases = ram_enemy_gauge + gauge::phases_full;

constexpr uint32_t effect_spark = 0x007C0000;
constexpr uint16_t spark_colour = 0x1430;
}  // namespace

// ---- Init -------------------------------------------------------------------

GAME_ROUTINE(0x01BF3A, enemy_01BF38_init) {
    A[1] = A[6];                                           // movea.l a6,a1
    A[0] = rom_enemy_01BF38_parts;                         // lea     rom_enemy_01BF38_parts,a0
    JSR(0x01BF46, copy_part_templates);                    // jsr     copy_part_templates
    wr<L>(A[5] + segmented::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = rom_enemy_01BF38_task;                          // lea     rom_enemy_01BF38_task,a0
    A[1] = A[5] + phases_left;                             // lea     22(a5),a1
    for (int i = 0; i < 12; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));                               // move.l  (a0)+,(a1)+
    wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));                               // move.w  (a0)+,(a1)+
    JSR(0x01BF7C, place_from_stage_table);                                             // jsr     place_from_stage_table
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                                    // move.w  ram_stage_number,d0
    wr<W>(ram_enemy_inhibit, move<W>(D[0]));                                           // move.w  d0,ram_enemy_inhibit
    rmw<B>(A[5] + phases_left, add<B>, D[0]);                                          // add.b   d0,22(a5)
    rmw<B>(A[6] + segmented::fire_reload, sub<B>, D[0]);                               // sub.b   d0,$8b(a6)
    wr<B>(A[5] + phases_all, move<B>(rd<B>(A[5] + phases_left)));                      // move.b  22(a5),23(a5)
    put<B>(D[1], move<B>(D[0]));                                                       // move.b  d0,d1
    put<B>(D[1], lsr<B>(1, D[1]));                                                     // lsr.b   #1,d1
    put<B>(D[1], add<B>(1, D[1]));                                                     // addq.b  #1,d1
    wr<B>(A[6] + segmented::volley_repeats, move<B>(D[1]));                            // move.b  d1,$196(a6)
    put(D[1], moveq(0));                                                               // moveq   #0,d1
    put<B>(D[1], move<B>(D[0]));                                                       // move.b  d0,d1
    put<B>(D[1], lsl<B>(3, D[1]));                                                     // lsl.b   #3,d1
    put<B>(D[1], add<B>(0xC0, D[1]));                                                  // addi.b  #$c0,d1
    wr<W>(A[6] + segmented::advance_flag, move<W>(D[1]));                              // move.w  d1,$2c(a6)
    segmented_glow_levels(GlowFill::levels);
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));      // move.l  2(a6),d0
    put<W>(D[0], add<W>(rd<W>(ram_pan_offset), D[0]));  // add.w   ram_pan_offset,d0
    A[0] = A[6] + segmented::positions;                 // lea     $a2(a6),a0
    for (int record = 0; record < 7; ++record) {
        for (int i = 0; i < 7; ++i) wr<L>(postinc(A[0]), move<L>(D[0]));  // move.l d0,(a0)+
        A[0] += 4;                                                        // addq.l  #4,a0
    }
    wr<L>(A[6] + segmented::frames, move<L>(segmented::idle_frames));       // move.l #$c584c584,$1e2(a6)
    wr<L>(A[6] + segmented::frames + 32, move<L>(segmented::idle_frames));  // move.l #$c584c584,$202(a6)
    JSR(0x01C01A, random_word);                                             // jsr     random_word
    put<W>(D[0], asr<W>(1, D[0]));                                          // asr.w   #1,d0
    put<W>(D[0], add<W>(0x3C00, D[0]));                                     // addi.w  #$3c00,d0
    wr<W>(A[6] + segmented::point_a, move<W>(D[0]));                        // move.w  d0,$30(a6)
    JSR(0x01C02C, random_word);                                             // jsr     random_word
    put<W>(D[0], add<W>(0x1E00, D[0]));                                     // addi.w  #$1e00,d0
    wr<W>(A[6] + segmented::point_b, move<W>(D[0]));                        // move.w  d0,$32(a6)
    JSR(0x01C03C, random_byte_b);                                           // jsr     random_byte_b
    wr<B>(A[6] + head::direction, move<B>(D[0]));                           // move.b  d0,27(a6)
    wr<W>(ram_escorts_alive, move<W>(1));                                   // move.w  #1,ram_escorts_alive
    clr<L>(ram_shared_hit_points);                                          // clr.l   ram_shared_hit_points
    clr<L>(ram_kill_hit_flags);                                             // clr.l   ram_kill_hit_flags
    wr<L>(ram_bullet_speed_level, move<L>(3));                              // move.l  #3,ram_bullet_speed_level
    rmw<B>(ram_stage_obj_flags, or_<B>, 1);                                 // ori.b   #1,ram_stage_obj_flags
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                         // move.w  ram_stage_number,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                       // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                       // add.w   d0,d0
    rmw<B>(A[6] + segmented::fire_reload, sub<B>, D[0]);                    // sub.b   d0,$8b(a6)
    A[0] = rom_enemy_01BF38_hp_records;                                     // lea     rom_enemy_01BF38_hp_records,a0
    A[0] = rd<L>(A[0] + sext<W>(D[0]));                                     // movea.l 0(a0,d0.w),a0
    put(D[1], move<L>(rd<L>(postinc(A[0]))));                               // move.l  (a0)+,d1
    wr<L>(A[5] + segmented::hit_points, move<L>(D[1]));                     // move.l  d1,46(a5)
    wr<L>(ram_gauge_value, move<L>(D[1]));                                  // move.l  d1,ram_enemy_gauge+2
    put(D[1], lsr<L>(2, D[1]));                                             // lsr.l   #2,d1
    wr<L>(A[6] + quarter_hp, move<L>(D[1]));                                // move.l  d1,$198(a6)
    wr<L>(ram_gauge_unit, move<L>(rd<L>(postinc(A[0]))));                   // move.l  (a0)+,ram_enemy_gauge+6
    wr<L>(A[6] + hp_pairs, move<L>(A[0]));                                  // move.l  a0,$28(a6)
    put(D[2], moveq(0x10));                                                 // moveq   #$10,d2
    put(D[0], move<L>(0x80000007));                                         // move.l  #$80000007,d0
    TAIL(m68k_01C1B6);                                                      // runs on into m68k_01C1B6
}

GAME_ROUTINE(0x01C1B6, m68k_01C1B6) {
    TAIL(sound_crossfade_music);  // jmp     sound_crossfade_music
}

// ---- Death sequence -----------------------------------------------------------

// A spark of effect type 0x7C at the head: ring size `size`, magnitude
// |random_byte_d5| + 0x10, direction random_byte_7f. A single spark and the
// ring's first write the whole block, the ring's later sparks only the size,
// magnitude and direction; every ring spark draws a second random_byte_d5
// that only advances the random index.
enum class Spark { single, ring_first, ring_next };
static void segmented_spark(uint16_t size, Spark kind, uint32_t ret) {
    const bool whole = kind != Spark::ring_next;
    A[0] = ram_spawn_params;                                  // lea     ram_spawn_params,a0
    wr<W>(A[0], move<W>(size));                               // move.w  #size,(a0)
    if (whole) wr<L>(A[0] + 2, move<L>(0));                   // move.l  #0,2(a0)
    JSR(ret, random_byte_d5);                                 // jsr     random_byte_d5
    tst<B>(D[5]);                                             // tst.b   d5
    if (cc_mi()) put<B>(D[5], neg<B>(D[5]));                  // bpl.s / neg.b d5
    put<W>(D[5], add<W>(0x10, D[5]));                         // addi.w  #$10,d5
    wr<B>(ram_spawn_params + 6, move<B>(D[5]));               // move.b  d5,6(a0)
    if (kind != Spark::single) JSR(ret + 6, random_byte_d5);  // jsr     random_byte_d5
    JSR(ret + 12, random_byte_7f);                            // jsr     random_byte_7f
    wr<B>(ram_spawn_params + 7, move<B>(D[0]));               // move.b  d0,7(a0)
    if (whole) {
        A[0] = ram_spawn_params + 8;                             // lea     8(a0),a0
        wr<W>(postinc(A[0]), move<W>(spark_colour));             // move.w  #$1430,(a0)+
        wr<W>(postinc(A[0]), move<W>(1));                        // move.w  #1,(a0)+
        wr<L>(postinc(A[0]), move<L>(0));                        // move.l  #0,(a0)+
        wr<L>(postinc(A[0]), move<L>(0));                        // move.l  #0,(a0)+
        wr<W>(postinc(A[0]), move<W>(0));                        // move.w  #0,(a0)+
        wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));  // move.l  #$01000100,(a0)+
    }
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], move<L>(effect_spark));               // move.l  #$7c0000,d3
}

// The explosion stage: bursts on alternate frames while a fade runs; when
// none runs any more, the stage clear and the end of the object.
static void segmented_explosions() {
    tst<W>(rd<W>(ram_fade_ctl));     // tst.w   ram_fade_ctl
    if (cc_eq()) {                   // bne.s   .fading
        JSR(0x01C534, m68k_052640);  // jsr     m68k_052640
        TAIL(m68k_01C52A);           // bra.s   m68k_01C52A
    }
    cmp<W>(1, rd<W>(A[6] + explode_in));   // .fading: cmpi.w #1,$17e(a6)
    if (cc_eq()) RTS();                    // beq.s   .done
    tst<W>(rd<W>(ram_frame_parity));       // tst.w   ram_frame_parity
    if (cc_eq()) RTS();                    // beq.s   .done
    rmw<W>(A[6] + explode_in, sub<W>, 1);  // subq.w  #1,$17e(a6)
    put<W>(D[2], move<W>(spark_colour));   // move.w  #$1430,d2
    JSR(0x01C556, spawn_burst_01F376);     // jsr     spawn_burst_01F376
    RTS();                                 // .done: rts
}

static void segmented_death() {
    tst<W>(rd<W>(A[6] + explode_in));                        // tst.w   $17e(a6)
    if (cc_ne()) return segmented_explosions();              // bne.s   .explosions
    rmw<B>(A[5] + segmented::entered, bset<B>, 3);           // bset    #3,32(a5)
    if (cc_eq()) wr<W>(A[6] + head::code, move<W>(0xCC44));  // bne.s / move.w #$cc44,12(a6)
    tst<W>(rd<W>(ram_frame_parity));                         // tst.w   ram_frame_parity
    if (cc_ne()) {                                           // beq.s   .shrink
        HELPER(segmented_spark(0x000C, Spark::single, 0x01C586));
        JSR(0x01C5C4, effect_spawn);              // jsr     effect_spawn
        JSR(0x01C5CA, random_byte);               // jsr     random_byte
        tst<B>(D[0]);                             // tst.b   d0
        if (cc_eq()) {                            // bne.s   .shrink
            put<W>(D[2], move<W>(spark_colour));  // move.w  #$1430,d2
            JSR(0x01C5D6, spawn_burst_01F376);    // jsr     spawn_burst_01F376
        }
    }
    rmw<W>(A[6] + death_zoom, sub<W>, 1);                                            // .shrink: subq.w #1,$19c(a6)
    rmw<W>(A[5] + segmented::step_timer, sub<W>, 1);                                 // subq.w  #1,40(a5)
    if (cc_cs()) {                                                                   // bcc.s   .draw
        put<W>(D[0], move<W>(rd<W>(A[5] + segmented::phase_step)));                  // move.w  38(a5),d0
        put<W>(D[1], move<W>(rd<W>(rom_enemy_01BF38_phase_steps + sext<W>(D[0]))));  // move.w steps(pc,d0.w),d1
        put<W>(D[1], add<W>(D[1], D[1]));                                            // add.w   d1,d1
        wr<W>(A[5] + segmented::step_timer, move<W>(D[1]));                          // move.w  d1,40(a5)
        rmw<W>(A[6] + head::code, add<W>, 0x10);                                     // addi.w  #$10,12(a6)
        rmw<W>(A[5] + segmented::phase_step, sub<W>, 2);                             // subq.w  #2,38(a5)
        // An offset already below 0x10 would pass 0x10 only after wrapping
        // round some 32,000 steps later: a borrow starts the explosions too.
        bool wrapped = cc_cs();
        cmp<W>(0x10, rd<W>(A[5] + segmented::phase_step));  // cmpi.w  #$10,38(a5)
        if (cc_eq() || wrapped) {                           // bne.s   .draw
            A[0] = rom_enemy_01BF38_palette_red;            // lea     rom_enemy_01BF38_palette_red,a0
            JSR(0x01C61C, palette_fade_red);                // jsr     palette_fade_red
            wr<W>(A[6] + explode_in, move<W>(0x18));        // move.w  #$18,$17e(a6)
            HELPER(segmented_spark(0x000C, Spark::ring_first, 0x01C62E));
            JSR(0x01C680, effect_spawn);  // jsr     effect_spawn
            HELPER(segmented_spark(0x000C, Spark::ring_next, 0x01C690));
            JSR(0x01C6B2, effect_spawn);  // jsr     effect_spawn
            HELPER(segmented_spark(0x0010, Spark::ring_next, 0x01C6C2));
            JSR(0x01C6E4, effect_spawn);  // jsr     effect_spawn
            HELPER(segmented_spark(0x0014, Spark::ring_next, 0x01C6F4));
            JSR(0x01C716, effect_spawn);  // jsr     effect_spawn
            HELPER(segmented_spark(0x0018, Spark::ring_next, 0x01C726));
            TAIL(m68k_01C74E);  // bra.w   m68k_01C74E
        }
    }
    put<W>(D[6], move<W>(rd<W>(A[6] + death_zoom)));  // .draw: move.w $19c(a6),d6
    put(D[6], swap(D[6]));                            // swap    d6
    put<W>(D[6], move<W>(rd<W>(A[6] + death_zoom)));  // move.w  $19c(a6),d6
    TAIL(m68k_01C55C);                                // bra.s   m68k_01C55C
}

GAME_ROUTINE(0x01C52A, m68k_01C52A) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x01C55C, m68k_01C55C) {
    TAIL(sprite_put_object_zoom_staged_d4);  // jmp     sprite_put_object_zoom_staged_d4
}

GAME_ROUTINE(0x01C74E, m68k_01C74E) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

// ---- Entrance -----------------------------------------------------------------

// The head's position into the 49 history longs of parts 5-11 (D0).
static void segmented_fill_history() {
    A[0] = A[6] + segmented::positions;  // lea     $a2(a6),a0
    for (int record = 0; record < 7; ++record) {
        for (int i = 0; i < 7; ++i) wr<L>(postinc(A[0]), move<L>(D[0]));  // move.l d0,(a0)+
        A[0] += 4;                                                        // addq.l  #4,a0
    }
}

// D6 := the word at A6 + zoom in both halves (D7 = that word).
static void segmented_zoom_regs(uint32_t zoom) {
    put(D[7], moveq(0));                        // moveq   #0,d7
    put<W>(D[7], move<W>(rd<W>(A[6] + zoom)));  // move.w  zoom(a6),d7
    put(D[6], move<L>(D[7]));                   // move.l  d7,d6
    put(D[6], swap(D[6]));                      // swap    d6
    put<W>(D[6], move<W>(D[7]));                // move.w  d7,d6
}

static void segmented_descent() {
    JSR(0x01D812, layer_lock_0);                         // jsr     layer_lock_0
    rmw<W>(A[6] + entrance_timer, sub<W>, 1);            // subq.w  #1,$234(a6)
    if (cc_cc()) TAIL(m68k_01D88E);                      // bcc.s   m68k_01D88E
    put<W>(D[0], move<W>(rd<W>(A[6] + entrance_step)));  // move.w  $232(a6),d0
    wr<W>(A[6] + entrance_timer,
          move<W>(rd<W>(rom_enemy_01BF38_entry_steps + sext<W>(D[0]))));  // move.w steps(pc,d0.w),$234(a6)
    rmw<W>(A[6] + entrance_step, add<W>, 2);                              // addq.w  #2,$232(a6)
    rmw<W>(A[6] + head::code, add<W>, 4);                                 // addq.w  #4,12(a6)
    cmp<W>(0xD4E0, rd<W>(A[6] + head::code));                             // cmpi.w  #$d4e0,12(a6)
    if (cc_ne()) TAIL(m68k_01D88E);                                       // bne.s   m68k_01D88E
    clr<W>(A[6] + entrance_step);                                         // clr.w   $232(a6)
    wr<L>(A[6] + head::offset_a, move<L>(0xF800F800));                    // move.l  #$f800f800,6(a6)
    wr<L>(A[6] + head::attr, move<L>(0x1F30D4E4));                        // move.l  #$1f30d4e4,10(a6)
    wr<W>(A[6] + head::size, move<W>(0x0404));                            // move.w  #$404,14(a6)
    wr<B>(A[6] + entrance_stage, move<B>(1));                             // move.b  #1,$22c(a6)
    wr<W>(ram_palette_rotate_on, move<W>(1));                             // move.w  #1,ram_palette_rotate_on
    segmented_zoom_regs(entrance_zoom);
    TAIL(m68k_01D888);  // bra.s   m68k_01D888
}

static void segmented_zoom_in() {
    rmw<W>(A[6] + head::pos_a, add<W>, rd<W>(A[6] + slide_step));  // move.w $19e(a6),d0 / add.w d0,2(a6)
    rmw<W>(A[6] + entrance_code, add<W>, 0x24);                    // addi.w  #$24,$22e(a6)
    cmp<W>(0xD644, rd<W>(A[6] + entrance_code));                   // cmpi.w  #$d644,$22e(a6)
    if (cc_eq()) wr<W>(A[6] + entrance_code, move<W>(0xD524));     // bne.s / move.w #$d524,$22e(a6)
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));              // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x0C00, D[1]));                            // subi.w  #$c00,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));              // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0C00, D[2]));                            // subi.w  #$c00,d2
    put<W>(D[3], move<W>(0x1930));                                 // move.w  #$1930,d3
    put<W>(D[4], move<W>(rd<W>(A[6] + entrance_code)));            // move.w  $22e(a6),d4
    put<W>(D[5], move<W>(0x0606));                                 // move.w  #$606,d5
    segmented_zoom_regs(entrance_zoom);
    JSR(0x01D9D8, sprite_put_regs_zoom_staged_d4);  // jsr     sprite_put_regs_zoom_staged_d4
    BSR(0x01D9DC, m68k_01DAA0);                     // bsr.w   m68k_01DAA0
    tst<W>(rd<W>(ram_frame_parity));                // tst.w   ram_frame_parity
    if (cc_ne()) RTS();                             // bne.s   .done
    rmw<W>(A[6] + entrance_zoom, add<W>, 1);        // addq.w  #1,$230(a6)
    cmp<W>(0x0101, rd<W>(A[6] + entrance_zoom));    // cmpi.w  #$101,$230(a6)
    if (cc_ne()) RTS();                             // bne.s   .done
    wr<L>(A[6] + head::attr, move<L>(0x0530D644));  // move.l  #$0530d644,10(a6)
    wr<B>(A[6] + zoomed_in, move<B>(1));            // move.b  #1,$22d(a6)
    RTS();                                          // .done: rts
}

// The entrance ends: histories at the head's position, the idle frame, a
// new random point, speed 0x18 on a random course, and the head hittable.
static void segmented_entrance_end() {
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d0
    segmented_fill_history();
    wr<W>(A[6] + head::code, move<W>(segmented::idle_frame));               // move.w  #$c584,12(a6)
    wr<L>(A[6] + segmented::frames, move<L>(segmented::idle_frames));       // move.l  #$c584c584,$1e2(a6)
    wr<L>(A[6] + segmented::frames + 32, move<L>(segmented::idle_frames));  // move.l #$c584c584,$202(a6)
    JSR(0x01DA70, random_word);                                             // jsr     random_word
    put<W>(D[0], asr<W>(1, D[0]));                                          // asr.w   #1,d0
    put<W>(D[0], add<W>(0x3C00, D[0]));                                     // addi.w  #$3c00,d0
    wr<W>(A[6] + segmented::point_a, move<W>(D[0]));                        // move.w  d0,$30(a6)
    JSR(0x01DA82, random_word);                                             // jsr     random_word
    put<W>(D[0], add<W>(0x1E00, D[0]));                                     // addi.w  #$1e00,d0
    wr<W>(A[6] + segmented::point_b, move<W>(D[0]));                        // move.w  d0,$32(a6)
    wr<B>(A[6] + head::speed, move<B>(0x18));                               // move.b  #$18,26(a6)
    JSR(0x01DA98, random_byte_7f);                                          // jsr     random_byte_7f
    put<B>(D[0], sub<B>(0x20, D[0]));                                       // subi.b  #$20,d0
    wr<B>(A[6] + head::direction, move<B>(D[0]));                           // move.b  d0,27(a6)
    wr<B>(A[6], move<B>(0xE0));                                             // move.b  #$e0,(a6)
    rmw<B>(ram_stage_obj_flags, or_<B>, 0x20);                              // ori.b   #$20,ram_stage_obj_flags
    wr<W>(A[6] + entrance_done, move<W>(1));                                // move.w  #1,$22a(a6)
    rmw<B>(A[5] + task::create_flags, and_<B>, 0xFE);                       // andi.b  #$fe,13(a5)
}

static void segmented_settle() {
    tst<W>(rd<W>(A[6] + slide_step));                                  // tst.w   $19e(a6)
    if (cc_ne()) {                                                     // beq.s   .step
        rmw<W>(A[6] + slide_step, sub<W>, 1);                          // subq.w  #1,$19e(a6)
        rmw<W>(A[6] + head::pos_a, add<W>, rd<W>(A[6] + slide_step));  // move.w $19e(a6),d0 / add.w d0,2(a6)
    }
    rmw<W>(A[6] + entrance_timer, sub<W>, 1);            // .step: subq.w #1,$234(a6)
    if (cc_cc()) TAIL(m68k_01DA42);                      // bcc.s   m68k_01DA42
    put<W>(D[0], move<W>(rd<W>(A[6] + entrance_step)));  // move.w  $232(a6),d0
    wr<W>(A[6] + entrance_timer,
          move<W>(rd<W>(rom_enemy_01BF38_settle_steps + sext<W>(D[0]))));  // move.w steps(pc,d0.w),$234(a6)
    rmw<W>(A[6] + entrance_step, add<W>, 2);                               // addq.w  #2,$232(a6)
    rmw<W>(A[6] + head::code, add<W>, 0x10);                               // addi.w  #$10,12(a6)
    cmp<W>(0xD774, rd<W>(A[6] + head::code));                              // cmpi.w  #$d774,12(a6)
    if (cc_ne()) TAIL(m68k_01DA42);                                        // bne.s   m68k_01DA42
    HELPER(segmented_entrance_end());
    TAIL(m68k_01DA36);  // bra.s   m68k_01DA36
}

static void segmented_entrance() {
    tst<W>(rd<W>(ram_freeze));                // tst.w   ram_freeze
    if (cc_ne()) TAIL(m68k_01D7EE);           // bne.w   m68k_01D7EE
    tst<W>(rd<W>(A[6] + entrance_stage));     // tst.w   $22c(a6)
    if (cc_eq()) return segmented_descent();  // beq.w   .descent
    tst<B>(rd<B>(A[6] + zoomed_in));          // tst.b   $22d(a6)
    if (cc_eq()) return segmented_zoom_in();  // beq.w   .zoom_in
    segmented_settle();
}

GAME_ROUTINE(0x01D7EE, m68k_01D7EE) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x01D888, m68k_01D888) {
    TAIL(sprite_put_object_zoom);  // jmp     sprite_put_object_zoom
}

GAME_ROUTINE(0x01D88E, m68k_01D88E) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x01DA36, m68k_01DA36) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x01DA42, m68k_01DA42) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x01DAA0, m68k_01DAA0) {
    TAIL(sprite_put_object_zoom_staged_d4);  // jmp     sprite_put_object_zoom_staged_d4
}

// ---- Active frames ------------------------------------------------------------

// The hit points long into the gauge's value as well (D0 = the value).
static void segmented_set_hit_points() {
    wr<L>(A[5] + segmented::hit_points, move<L>(D[0]));  // move.l  d0,46(a5)
    wr<L>(ram_gauge_value, move<L>(D[0]));               // move.l  d0,ram_enemy_gauge+2
}

// The two palette pulses of a hit-point phase: brighten, then darken.
static void segmented_pulses() {
    put<W>(D[0], move<W>(rd<W>(A[6] + pulse_count)));  // move.w  $de(a6),d0
    if (cc_eq()) return;                               // beq.s   .done
    rmw<B>(A[6] + pulse_count, sub<B>, 1);             // subq.b  #1,$de(a6)
    bool brighten;
    if (cc_eq()) {                               // bne.s   .running
        rmw<B>(A[6] + pulses_left, sub<B>, 1);   // subq.b  #1,$df(a6)
        if (cc_eq()) return;                     // beq.s   .done
        wr<B>(A[6] + pulse_count, move<B>(2));   // move.b  #2,$de(a6)
        wr<W>(A[6] + pulse_offset, move<W>(4));  // move.w  #4,$be(a6)
        put(D[0], moveq(1));                     // moveq   #1,d0
        brighten = true;
    } else {
        cmp<B>(1, D[0]);     // .running: cmpi.b #1,d0
        brighten = cc_eq();  // bne.s   .darken
    }
    if (brighten) {
        A[0] = rd<L>(A[6] + pulse_brighten);                // movea.l $236(a6),a0
        put<W>(D[4], move<W>(rd<W>(A[6] + pulse_offset)));  // move.w  $be(a6),d4
        rmw<W>(A[6] + pulse_offset, add<W>, 4);             // addq.w  #4,$be(a6)
        JSR(0x01C7A4, palette_fade_to_rom_offset);          // jsr     palette_fade_to_rom_offset
        rmw<W>(A[6] + pulse_brighten + 2, add<W>, 0x1A);    // addi.w  #$1a,$238(a6)
    } else {
        A[0] = rd<L>(A[6] + pulse_darken);                  // .darken: movea.l $23a(a6),a0
        put<W>(D[4], move<W>(rd<W>(A[6] + pulse_offset)));  // move.w  $be(a6),d4
        rmw<W>(A[6] + pulse_offset, sub<W>, 7);             // subq.w  #7,$be(a6)
        JSR(0x01C7C2, palette_fade_to_rom_offset_floor);    // jsr     palette_fade_to_rom_offset_floor
        rmw<W>(A[6] + pulse_darken + 2, add<W>, 0x1A);      // addi.w  #$1a,$23c(a6)
    }
}

// Calls 4 x (level - stage number + 1) escorts from rom_enemy_01BF38_escorts
// and picks the fire state they share.
static void segmented_call_escorts() {
    wr<L>(ram_spawn_params, move<L>(A[6]));               // move.l  a6,ram_spawn_params
    put(D[0], moveq(7));                                  // moveq   #7,d0
    put(D[3], move<L>(0x0D000000));                       // move.l  #$0d000000,d3
    A[2] = ram_spawn_params + 4;                          // lea     ram_spawn_params+4,a2
    A[3] = rom_enemy_01BF38_escorts;                      // lea     rom_enemy_01BF38_escorts,a3
    put<W>(D[7], move<W>(rd<W>(ram_enemy_inhibit)));      // move.w  ram_enemy_inhibit,d7
    put<W>(D[7], sub<W>(rd<W>(ram_stage_number), D[7]));  // sub.w   ram_stage_number,d7
    put<W>(D[6], move<W>(D[7]));                          // move.w  d7,d6
    do {
        for (uint32_t i = 0; i < 4; ++i) {
            wr<L>(A[2], move<L>(rd<L>(postinc(A[3]))));     // .group: move.l (a3)+,(a2)
            JSR(0x01C8F4 + 8 * i, create_task_with_block);  // jsr     create_task_with_block
        }
    } while (dbra(D[7]));                            // dbra    d7,.group
    rmw<W>(ram_bullet_speed_level, add<W>, 3);       // addq.w  #3,ram_bullet_speed_level
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d0
    put<W>(D[0], add<W>(D[0], D[0]));                // add.w   d0,d0
    wr<W>(ram_escort_hit_points,
          move<W>(rd<W>(rom_enemy_01E9C2_orbit_hp + sext<W>(D[0]))));  // move.w hp(pc,d0.w),ram_escort_hit_points
    // Mended: the game draws again without end while the state is 0 (with no
    // escort level) or the last one; here the last draw is kept after
    // retry_limit of them.
    Retries draws;
    do {
        JSR(0x01C92E, random_byte_3f);  // .draw: jsr random_byte_3f
        tst<W>(D[6]);                   // tst.w   d6
        if (cc_eq()) {                  // bne.s   .other
            tst<W>(D[0]);               // tst.w   d0
            if (cc_eq()) continue;      // beq.s   .draw
        }
        cmp<W>(rd<W>(A[6] + escort_fire), D[0]);  // .other: cmp.w $1b8(a6),d0
    } while (cc_eq() && draws.again());           // beq.s   .draw
    wr<W>(A[6] + escort_fire, move<W>(D[0]));     // move.w  d0,$1b8(a6)
    put<W>(D[0], add<W>(D[0], D[0]));             // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));             // add.w   d0,d0
    wr<W>(ram_encounter_10DC50, move<W>(D[0]));   // move.w  d0,ram_encounter_10DC50
    put<W>(D[6], add<W>(D[6], D[6]));             // add.w   d6,d6
    put<W>(D[6], add<W>(D[6], D[6]));             // add.w   d6,d6
    put<W>(D[6], add<W>(4, D[6]));                // addq.w  #4,d6
    wr<W>(ram_escorts_alive, move<W>(D[6]));      // move.w  d6,ram_escorts_alive
    clr<W>(ram_escort_retreat);                   // clr.w   ram_escort_retreat
    clr<W>(ram_chain_origin);                     // clr.w   ram_chain_origin
}

// The end shared by the final kill and the time-out: the shared hit points,
// the sounds, the players marked, the head dying under the death fade.
static void segmented_killed() {
    wr<L>(ram_shared_hit_points, move<L>(rd<L>(A[5] + segmented::hit_points)));  // move.l 46(a5),ram_shared_hit_points
    put(D[0], move<L>(0x10000749));                                              // move.l  #$10000749,d0
    JSR(0x01CA3E, sound_request);                                                // jsr     sound_request
    put(D[2], moveq(8));                                                         // moveq   #8,d2
    JSR(0x01CA46, sound_fade_music);                                             // jsr     sound_fade_music
    JSR(0x01CA4C, m68k_0525FC);                                                  // jsr     m68k_0525FC
    rmw<B>(ram_stage_obj_flags, or_<B>, 0x40);                                   // ori.b   #$40,ram_stage_obj_flags
    wr<B>(A[6], move<B>(0x80));                                                  // move.b  #$80,(a6)
    wr<B>(A[6] + head::flags, move<B>(0x80));                                    // move.b  #$80,1(a6)
    wr<B>(A[6] + enemy::colour, move<B>(5));                                     // move.b  #5,10(a6)
    A[0] = rom_enemy_01BF38_palette_death;                  // lea     rom_enemy_01BF38_palette_death,a0
    JSR(0x01CA76, palette_fade_start);                      // jsr     palette_fade_start
    tst<B>(rd<B>(ram_chain_origin));                        // tst.b   ram_chain_origin
    if (cc_eq()) wr<B>(ram_creator_destroyed, move<B>(1));  // bne.s / move.b #1,ram_creator_destroyed
}

// The last phase destroyed with a player in play: the stage's kill score.
static void segmented_final_kill() {
    wr<B>(ram_kill_class, move<B>(rd<B>(A[6] + part::class_byte)));  // move.b  30(a6),ram_kill_class
    put<W>(D[2], move<W>(rd<W>(ram_stage_number)));                  // move.w  ram_stage_number,d2
    put(D[0], move<L>(0x1000));                                      // move.l  #$1000,d0
    tst<W>(D[2]);                                                    // tst.w   d2
    if (cc_ne()) {                                                   // beq.s   .score
        put(D[0], move<L>(0x1500));                                  // move.l  #$1500,d0
        cmp<W>(1, D[2]);                                             // cmpi.w  #1,d2
        if (cc_ne()) put(D[0], move<L>(0x2000));                     // beq.s / move.l #$2000,d0
    }
    JSR(0x01CA16, score_add_kill_at);      // .score: jsr score_add_kill_at
    JSR(0x01CA1C, cancel_bullets_credit);  // jsr     cancel_bullets_credit
}

// A new phase: the kill score of the phase, the next hit-point pair, the
// head held and not hittable, the phase-change state and a burst.
static void segmented_new_phase() {
    tst<B>(rd<B>(A[5] + phases_left));                      // tst.b   22(a5)
    if (cc_eq()) {                                          // bne.s   .score
        cmp<B>(4, rd<B>(A[5] + phases_all));                // cmpi.b  #4,23(a5)
        if (cc_eq()) {                                      // bne.s   .score
            wr<W>(A[6] + no_escorts, move<W>(1));           // move.w  #1,$7e(a6)
            wr<L>(ram_shared_hit_points, move<L>(0x6BA0));  // move.l  #$6ba0,ram_shared_hit_points
            rmw<W>(ram_enemy_inhibit, sub<W>, 2);           // subq.w  #2,ram_enemy_inhibit
            clr<B>(A[6] + segmented::volley_repeats);       // clr.b   $196(a6)
        }
    }
    wr<B>(ram_kill_class, move<B>(rd<B>(A[6] + part::class_byte)));  // .score: move.b 30(a6),ram_kill_class
    put(D[0], move<L>(rd<L>(A[6] + phase_score)));                   // move.l  $1ae(a6),d0
    JSR(0x01CAB6, score_add_kill_at);                                // jsr     score_add_kill_at
    JSR(0x01CABC, cancel_bullets_credit);                            // jsr     cancel_bullets_credit
    rmw<L>(A[6] + phase_score, add<L>, 0x100);                       // addi.l  #$100,$1ae(a6)
    A[0] = rd<L>(A[6] + hp_pairs);                                   // movea.l $28(a6),a0
    put(D[0], move<L>(rd<L>(postinc(A[0]))));                        // move.l  (a0)+,d0
    segmented_set_hit_points();
    put(D[0], lsr<L>(2, D[0]));                                   // lsr.l   #2,d0
    wr<L>(A[6] + quarter_hp, move<L>(D[0]));                      // move.l  d0,$198(a6)
    wr<L>(ram_gauge_unit, move<L>(rd<L>(postinc(A[0]))));         // move.l  (a0)+,ram_enemy_gauge+6
    wr<L>(A[6] + hp_pairs, move<L>(A[0]));                        // move.l  a0,$28(a6)
    wr<B>(ram_gauge_phases, move<B>(rd<B>(A[5] + phases_left)));  // move.b  22(a5),ram_enemy_gauge+10
    wr<B>(A[6], move<B>(0x80));                                   // move.b  #$80,(a6)
    wr<W>(A[5] + segmented::hold, move<W>(0xB4));                 // move.w  #$b4,24(a5)
    wr<W>(A[5] + segmented::state, move<W>(16));                  // move.w  #16,26(a5)
    wr<W>(A[5] + escort_in, move<W>(0x4000));                     // move.w  #$4000,50(a5)
    JSR(0x01CB0C, spawn_burst_01F366);                            // jsr     spawn_burst_01F366
    tst<B>(rd<B>(ram_chain_origin));                              // tst.b   ram_chain_origin
    if (cc_eq()) wr<B>(ram_creator_destroyed, move<B>(1));        // bne.s / move.b #1,ram_creator_destroyed
}

// D0 := 5, or 0x1E on 2 frames in 16 below a quarter of the hit points.
static void segmented_idle_colour() {
    put(D[0], moveq(5));                                      // moveq   #5,d0
    put(D[2], move<L>(rd<L>(A[5] + segmented::hit_points)));  // move.l  46(a5),d2
    cmp<L>(rd<L>(A[6] + quarter_hp), D[2]);                   // cmp.l   $198(a6),d2
    if (cc_cc()) return;                                      // bcc.s   .colour
    put(D[2], moveq(enemy::blink_frames));                    // moveq   #$0e,d2
    put<W>(D[2], and_<W>(rd<W>(ram_frame_counter), D[2]));    // and.w   ram_frame_counter,d2
    if (cc_eq()) put(D[0], moveq(enemy::colour_low));         // bne.s / moveq #$1e,d0
}

// The hits of this frame, the damage and the phase end. Ends the routine
// after a final kill (the frame starts over with the death sequence).
enum class HitOutcome { go_on, killed };
static void segmented_hits(HitOutcome& outcome) {
    outcome = HitOutcome::go_on;
    enemy_hit_flags();
    if (cc_eq()) {  // bne.s   .hit
        segmented_idle_colour();
        return;
    }
    rmw<B>(A[6], and_<B>, enemy::hit_clear);  // andi.b  #$e1,(a6)
    JSR(0x01C7FA, score_add_hit);             // jsr     score_add_hit
    // Unlike the shared flash step, the blink colour counts as the normal
    // colour 5 before the flip.
    put<B>(D[0], move<B>(rd<B>(A[6] + enemy::colour)));                    // move.b  10(a6),d0
    cmp<B>(enemy::colour_low, D[0]);                                       // cmpi.b  #$1e,d0
    if (cc_eq()) put(D[0], moveq(5));                                      // bne.s / moveq #5,d0
    put<B>(D[0], eor<B>(0x38, D[0]));                                      // eori.b  #$38,d0
    put<W>(D[4], move<W>(enemy::damage_full));                             // move.w  #$7fff,d4
    put(D[5], moveq(0));                                                   // moveq   #0,d5
    put<W>(D[5], move<W>(D[4]));                                           // move.w  d4,d5
    put<W>(D[5], sub<W>(rd<W>(A[6] + part::hit_points), D[5]));            // sub.w   24(a6),d5
    wr<W>(A[6] + part::hit_points, move<W>(D[4]));                         // move.w  d4,24(a6)
    rmw<L>(A[5] + segmented::hit_points, sub<L>, D[5]);                    // sub.l   d5,46(a5)
    wr<L>(ram_gauge_value, move<L>(rd<L>(A[5] + segmented::hit_points)));  // move.l 46(a5),ram_enemy_gauge+2
    if (cc_pl()) return;                                                   // bpl.s   .colour
    // Phase end.
    wr<W>(ram_kill_hit_flags, move<W>(D[1]));                // move.w  d1,ram_kill_hit_flags
    rmw<W>(ram_enemy_inhibit, add<W>, 1);                    // addq.w  #1,ram_enemy_inhibit
    put<B>(D[2], move<B>(rd<B>(ram_enemy_inhibit + 1)));     // move.b  ram_enemy_inhibit+1,d2
    put<B>(D[2], lsr<B>(1, D[2]));                           // lsr.b   #1,d2
    put<B>(D[2], add<B>(1, D[2]));                           // addq.b  #1,d2
    wr<B>(A[6] + segmented::volley_repeats, move<B>(D[2]));  // move.b  d2,$196(a6)
    rmw<B>(A[5] + phases_left, sub<B>, 1);                   // subq.b  #1,22(a5)
    if (cc_cc()) {                                           // bcs.s   .last
        segmented_new_phase();
        return;
    }
    JSR(0x01C862, live_player_bits);  // .last: jsr live_player_bits
    tst<W>(D[0]);                     // tst.w d0  (the call leaves the flags of its own last test)
    if (cc_ne()) {                    // beq.s   .nobody
        HELPER(segmented_final_kill());
        HELPER(segmented_killed());
        outcome = HitOutcome::killed;
        return;
    }
    rmw<B>(A[5] + phases_left, add<B>, 1);       // .nobody: addq.b #1,22(a5)
    tst<W>(rd<W>(A[6] + time_limit));            // tst.w   $1b2(a6)
    if (cc_eq()) {                               // bne.s   .restore
        wr<W>(A[6] + time_limit, move<W>(300));  // move.w  #300,$1b2(a6)
    } else {
        put(D[0], move<L>(200));  // .restore: move.l #200,d0
        segmented_set_hit_points();
    }
    segmented_idle_colour();
}

static void segmented_movement() {
    JSR(0x01CB8A, move256_object);                            // jsr     move256_object
    tst<W>(rd<W>(A[6] + segmented::turn_request));            // tst.w   $3a(a6)
    if (cc_ne()) {                                            // beq.s   .motion
        put(D[0], moveq(0));                                  // moveq   #0,d0
        put<B>(D[0], move<B>(rd<B>(A[6] + head::speed)));     // move.b  26(a6),d0
        if (cc_ne()) {                                        // beq.s   .stop
            rmw<B>(A[6] + segmented::slow_count, sub<B>, 1);  // subq.b  #1,$9e(a6)
            if (cc_cc()) return;                              // bcc.s   .done
            wr<B>(A[6] + segmented::slow_count,
                  move<B>(rd<B>(A[6] + segmented::slow_reload)));  // move.b $9f(a6),$9e(a6)
            put<B>(D[0], sub<B>(2, D[0]));                         // subq.b  #2,d0
            if (cc_ne()) {                                         // beq.s   .stop
                wr<B>(A[6] + head::speed, move<B>(D[0]));          // move.b  d0,26(a6)
                return;
            }
        }
        tst<W>(rd<W>(A[6] + segmented::turn_at));  // .stop: tst.w $1a6(a6)
        if (cc_ne()) return;                       // bne.s   .done
        HELPER(segmented_new_course(0x01CBF2, 0x01CC14));
    }
    segmented_motion_call(0x01CC40);  // .motion
}

// The attack countdown of the idle state, the retreat order and the clamp
// while no escort is pending; a new attack state when it runs out.
static void segmented_attack_choice() {
    tst<W>(rd<W>(ram_escorts_alive));                        // tst.w   ram_escorts_alive
    if (cc_ne()) {                                           // beq.s   .none_out
        cmp<W>(0x3F, rd<W>(A[6] + segmented::attack_in));    // cmpi.w  #$3f,$9a(a6)
        if (cc_ls()) wr<W>(ram_escort_retreat, move<W>(1));  // bhi.s / move.w #1,ram_escort_retreat
    } else {
        tst<W>(rd<W>(A[5] + escort_in));                                     // .none_out: tst.w 50(a5)
        if (cc_eq()) {                                                       // bne.s   .count
            cmp<W>(0x10, rd<W>(A[6] + segmented::attack_in));                // cmpi.w  #$10,$9a(a6)
            if (cc_hi()) wr<W>(A[6] + segmented::attack_in, move<W>(0x10));  // bls.s / move.w #$10,$9a(a6)
        }
    }
    rmw<W>(A[6] + segmented::attack_in, sub<W>, 1);  // .count: subq.w #1,$9a(a6)
    if (cc_cc()) return;                             // bcc.s   .done
    tst<W>(rd<W>(ram_freeze));                       // tst.w   ram_freeze
    bool held = cc_ne();
    if (!held) {                           // bne.s   .hold
        tst<W>(rd<W>(ram_no_fire_timer));  // tst.w   ram_no_fire_timer
        held = cc_ne();                    // bne.s   .hold
    }
    if (held) {
        wr<W>(A[6] + segmented::attack_in, move<W>(0x3C));  // .hold: move.w #$3c,$9a(a6)
        return;
    }
    cmp<W>(segmented::idle_frame, rd<W>(A[6] + head::code));  // cmpi.w  #$c584,12(a6)
    if (cc_ne()) {                                            // beq.s   .start
        clr<W>(A[6] + segmented::attack_in);                  // clr.w   $9a(a6)
        return;
    }
    wr<W>(A[6] + segmented::attack_in, move<W>(0x400));     // .start: move.w #$400,$9a(a6)
    cmp<W>(final_stand, rd<W>(A[5] + phases_left));         // cmpi.w  #4,22(a5)
    if (cc_eq()) {                                          // bne.s   .pick
        JSR(0x01CCB8, random_byte);                         // jsr     random_byte
        put<W>(D[0], ext<W>(D[0]));                         // ext.w   d0
        put<W>(D[0], add<W>(D[0], D[0]));                   // add.w   d0,d0
        put<W>(D[0], add<W>(D[0], D[0]));                   // add.w   d0,d0
        put<W>(D[0], add<W>(0x60, D[0]));                   // addi.w  #$60,d0
        wr<W>(A[6] + segmented::attack_in, move<W>(D[0]));  // move.w  d0,$9a(a6)
    }
    clr<W>(A[6] + segmented::turn_at);  // .pick: clr.w $1a6(a6)
    HELPER(segmented_pick_state(0x01CCDA));
}

static void segmented_active() {
    tst<W>(rd<W>(A[5] + segmented::hittable_in));          // tst.w   36(a5)
    if (cc_ne()) {                                         // beq.s   .pulses
        rmw<W>(A[5] + segmented::hittable_in, sub<W>, 1);  // subq.w  #1,36(a5)
        if (cc_eq()) wr<B>(A[6], move<B>(0xE0));           // bne.s / move.b #$e0,(a6)
    }
    HELPER(segmented_pulses());
    tst<W>(rd<W>(A[6] + restore_in));                 // tst.w   $11e(a6)
    if (cc_ne()) {                                    // beq.s   .time
        rmw<W>(A[6] + restore_in, sub<W>, 1);         // subq.w  #1,$11e(a6)
        if (cc_eq()) {                                // bne.s   .time
            A[0] = rom_enemy_01BF38_palette_restore;  // lea     rom_enemy_01BF38_palette_restore,a0
            JSR(0x01C7DC, palette_fade_rom_palette);  // jsr     palette_fade_rom_palette
        }
    }
    rmw<W>(A[6] + time_limit, sub<W>, 1);    // .time: subq.w #1,$1b2(a6)
    if (cc_eq()) {                           // bne.s   .hits
        JSR(0x01C7E8, live_player_bits);     // jsr     live_player_bits
        tst<W>(D[0]);                        // tst.w d0  (the call leaves the flags of its own last test)
        if (cc_ne()) {                       // beq.s   .wait
            clr<B>(ram_gauge_phases);        // clr.b   ram_enemy_gauge+10
            put(D[0], move<L>(0xFFFFFF80));  // move.l  #$ffffff80,d0
            segmented_set_hit_points();
            JSR(0x01C7F4, cancel_bullets);  // jsr     cancel_bullets
            HELPER(segmented_killed());
            TAIL(enemy_01BF38_update);  // bra.w   enemy_01BF38_update
        }
        wr<W>(A[6] + time_limit, move<W>(300));  // .wait: move.w #300,$1b2(a6)
    }
    HitOutcome outcome = HitOutcome::go_on;
    HELPER(segmented_hits(outcome));
    if (outcome == HitOutcome::killed) TAIL(enemy_01BF38_update);  // bra.w   enemy_01BF38_update
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));                    // .colour: move.b d0,10(a6)
    cmp<W>(final_stand, rd<W>(A[5] + phases_left));                // cmpi.w  #4,22(a5)
    if (cc_eq()) {                                                 // bne.s   .escorts
        put(D[0], move<L>(rd<L>(ram_shared_hit_points)));          // move.l  ram_shared_hit_points,d0
        cmp<L>(rd<L>(A[5] + segmented::hit_points), D[0]);         // cmp.l   46(a5),d0
        if (cc_hi()) {                                             // bls.s   .capped
            wr<L>(ram_shared_hit_points,
                  move<L>(rd<L>(A[5] + segmented::hit_points)));  // move.l 46(a5),ram_shared_hit_points
        } else {
            tst<L>(D[0]);                             // .capped: tst.l d0
            if (cc_pl()) segmented_set_hit_points();  // bmi.s / ...
        }
    }
    tst<W>(rd<W>(A[5] + escort_in));                      // .escorts: tst.w 50(a5)
    if (cc_ne()) {                                        // beq.s   .move
        rmw<W>(A[5] + escort_in, sub<W>, 1);              // subq.w  #1,50(a5)
        if (cc_eq()) {                                    // bne.s   .move
            tst<W>(rd<W>(A[6] + no_escorts));             // tst.w   $7e(a6)
            if (cc_eq()) {                                // bne.s   .move
                tst<W>(rd<W>(ram_freeze));                // tst.w   ram_freeze
                if (cc_ne()) {                            // beq.s   .call
                    wr<W>(A[5] + escort_in, move<W>(1));  // move.w  #1,50(a5)
                } else {
                    HELPER(segmented_call_escorts());
                }
            }
        }
    }
    tst<W>(rd<W>(ram_freeze));  // .move: tst.w ram_freeze
    if (cc_eq()) {              // bne.s   .attack
        bool moves = true;
        tst<W>(rd<W>(A[5] + segmented::hold));          // tst.w   24(a5)
        if (cc_ne()) {                                  // beq.s   .moving
            rmw<W>(A[5] + segmented::hold, sub<W>, 1);  // subq.w  #1,24(a5)
            moves = cc_eq();                            // bne.s   .attack
        }
        if (moves) HELPER(segmented_movement());
    }
    tst<W>(rd<W>(A[5] + segmented::state));                 // .attack: tst.w 26(a5)
    if (cc_eq()) HELPER(segmented_attack_choice());         // bne.s   .dispatch
    put<W>(D[0], move<W>(rd<W>(A[5] + segmented::state)));  // .dispatch: move.w 26(a5),d0
    A[0] = rom_enemy_01BF38_states;                         // lea     rom_enemy_01BF38_states,a0
    JMP_COMPUTED(A[0] + sext<W>(D[0]));                     // jmp     0(a0,d0.w)
}

GAME_ROUTINE(0x01C50E, enemy_01BF38_update) {
    tst<B>(rd<B>(A[6] + head::flags));         // tst.b   1(a6)
    if (cc_mi()) return segmented_death();     // bmi.w   .death
    tst<W>(rd<W>(A[6] + entrance_done));       // tst.w   $22a(a6)
    if (cc_eq()) return segmented_entrance();  // beq.w   .entrance
    segmented_active();
}

// ---- States -------------------------------------------------------------------

GAME_ROUTINE(0x01CD38, enemy_01BF38_state_turn) {
    tst<W>(rd<W>(ram_freeze));                                 // tst.w   ram_freeze
    if (cc_ne()) TAIL(enemy_01BF38_trail);                     // bne.w   enemy_01BF38_trail
    tst<W>(rd<W>(A[6] + segmented::turn_at));                  // tst.w   $1a6(a6)
    if (cc_eq()) {                                             // bne.s   .timer
        tst<W>(rd<W>(A[6] + segmented::turn_request));         // tst.w   $3a(a6)
        if (cc_ne()) TAIL(enemy_01BF38_trail);                 // bne.w   enemy_01BF38_trail
        put<B>(D[0], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d0
        cmp<B>(0x0F, D[0]);                                    // cmpi.b  #$0f,d0
        if (cc_ls()) TAIL(enemy_01BF38_trail);                 // bls.w   enemy_01BF38_trail
        cmp<B>(0xF0, D[0]);                                    // cmpi.b  #$f0,d0
        if (cc_hi()) TAIL(enemy_01BF38_trail);                 // bhi.w   enemy_01BF38_trail
        put(D[1], moveq(1));                                   // moveq   #1,d1
        cmp<B>(0x70, D[0]);                                    // cmpi.b  #$70,d0
        if (cc_hi()) {                                         // bls.s   .sign
            cmp<B>(0x8F, D[0]);                                // cmpi.b  #$8f,d0
            if (cc_ls()) TAIL(enemy_01BF38_trail);             // bls.w   enemy_01BF38_trail
            put(D[1], moveq(-1));                              // moveq   #-1,d1
        }
        wr<W>(A[6] + segmented::turn_sign, move<W>(D[1]));      // .sign: move.w d1,$38(a6)
        wr<L>(A[6] + segmented::turn_at, move<L>(0x00640000));  // move.l  #$640000,$1a6(a6)
        clr<W>(A[6] + segmented::turn_timer);                   // clr.w   28(a6)
    }
    rmw<W>(A[6] + segmented::turn_timer, sub<W>, 1);     // .timer: subq.w #1,28(a6)
    if (cc_cc()) TAIL(enemy_01BF38_trail);               // bcc.w   enemy_01BF38_trail
    A[0] = rom_enemy_01BF38_turn_plus;                   // lea     rom_enemy_01BF38_turn_plus,a0
    tst<W>(rd<W>(A[6] + segmented::turn_sign));          // tst.w   $38(a6)
    if (cc_mi()) A[0] = rom_enemy_01BF38_turn_minus;     // bpl.s / lea rom_enemy_01BF38_turn_minus,a0
    adda_w(A[0], rd<W>(A[6] + segmented::turn_at));      // adda.w  $1a6(a6),a0
    movem_from_mem<W>(d_regs(0, 1), A[0]);               // movem.w (a0),d0-d1
    wr<W>(A[6] + head::code, move<W>(D[0]));             // move.w  d0,12(a6)
    wr<W>(A[6] + segmented::turn_timer, move<W>(D[1]));  // move.w  d1,28(a6)
    rmw<W>(A[6] + segmented::turn_at, sub<W>, 4);        // subq.w  #4,$1a6(a6)
    TAIL(enemy_01BF38_trail);                            // bra.w   enemy_01BF38_trail
}

// The volley: 2 x (9 + level) fans toward the target player, each pair one
// jittered and one exact, one speed step faster each.
static void segmented_volley() {
    JSR(0x01CE4C, angle256_to_target_player);              // jsr     angle256_to_target_player
    if (cc_cs()) return;                                   // bcs.s   .done
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));         // move.l  2(a6),d2
    put(D[2], sub<L>(0x03400100, D[2]));                   // subi.l  #$3400100,d2
    put(D[3], moveq(0));                                   // moveq   #0,d3
    put(D[0], move<L>(0xFFF80008));                        // move.l  #$fff80008,d0
    put(D[7], moveq(8));                                   // moveq   #8,d7
    put<W>(D[7], add<W>(rd<W>(ram_enemy_inhibit), D[7]));  // add.w   ram_enemy_inhibit,d7
    put<W>(D[6], move<W>(D[1]));                           // move.w  d1,d6
    put<W>(D[4], move<W>(rd<W>(ram_stage_number)));        // move.w  ram_stage_number,d4
    cmp<W>(2, D[4]);                                       // cmpi.w  #2,d4
    if (cc_eq()) {                                         // bne.s   .by_stage
        put(D[0], move<L>(0xFFFD0008));                    // move.l  #$fffd0008,d0
        put(D[5], moveq(4));                               // moveq   #4,d5
        put(D[4], moveq(1));                               // moveq   #1,d4
    } else {
        put<W>(D[5], move<W>(D[4]));       // .by_stage: move.w d4,d5
        put<W>(D[5], add<W>(D[5], D[5]));  // add.w   d5,d5
        put<W>(D[5], add<W>(2, D[5]));     // addq.w  #2,d5
    }
    do {
        put<W>(D[1], sub<W>(0x18, D[1]));  // .centre: subi.w #$18,d1
    } while (dbra(D[4]));                  // dbra    d4,.centre
    put<W>(D[6], move<W>(D[1]));           // move.w  d1,d6
    do {
        // Mended: the game draws again without end while the byte is 0; here
        // the last draw is kept after retry_limit of them.
        Retries draws;
        do {
            JSR(0x01CEA2, random_byte);                      // .fan: jsr random_byte
            tst<B>(D[0]);                                    // tst.b   d0
        } while (cc_eq() && draws.again());                  // beq.s   .fan
        put<W>(D[4], move<W>(rd<W>(ram_fan_jitter_shift)));  // move.w  ram_fan_jitter_shift,d4
        if (cc_ne()) put<B>(D[0], asr<B>(D[4], D[0]));       // beq.s / asr.b d4,d0
        put<B>(D[1], add<B>(D[0], D[1]));                    // add.b   d0,d1
        put<W>(D[0], move<W>(8));                            // move.w  #8,d0
        put<W>(D[4], move<W>(D[5]));                         // move.w  d5,d4
        do {
            JSR(0x01CEC4, fire_bullet);        // .jittered: jsr fire_bullet
            put<W>(D[1], add<W>(0x18, D[1]));  // addi.w  #$18,d1
        } while (dbra(D[4]));                  // dbra    d4,.jittered
        put<W>(D[1], move<W>(D[6]));           // move.w  d6,d1
        put(D[0], add<L>(0x10000, D[0]));      // addi.l  #$10000,d0
        put<W>(D[4], move<W>(D[5]));           // move.w  d5,d4
        do {
            JSR(0x01CEDA, fire_bullet);                    // .exact: jsr fire_bullet
            put<W>(D[1], add<W>(0x18, D[1]));              // addi.w  #$18,d1
        } while (dbra(D[4]));                              // dbra    d4,.exact
        put(D[0], add<L>(0x10000, D[0]));                  // addi.l  #$10000,d0
        put<W>(D[1], move<W>(D[6]));                       // move.w  d6,d1
    } while (dbra(D[7]));                                  // dbra    d7,.fan
    rmw<B>(A[5] + task::target_player, eor<B>, 1);         // eori.b  #1,3(a5)
    put(D[0], move<L>(0x1000064F));                        // move.l  #$1000064f,d0
    JSR(0x01CEFC, sound_request);                          // jsr     sound_request
    tst<W>(rd<W>(ram_fan_jitter_shift));                   // tst.w   ram_fan_jitter_shift
    if (cc_ne()) rmw<W>(ram_fan_jitter_shift, sub<W>, 1);  // beq.s / subq.w #1,ram_fan_jitter_shift
}

GAME_ROUTINE(0x01CDD4, enemy_01BF38_state_volley) {
    rmw<B>(A[5] + segmented::entered, bset<B>, 0);           // bset    #0,32(a5)
    if (cc_eq()) {                                           // bne.s   .timer
        wr<W>(A[6] + head::code, move<W>(0xC6B4));           // move.w  #$c6b4,12(a6)
        wr<W>(A[5] + segmented::step_timer, move<W>(0x20));  // move.w  #$20,40(a5)
    }
    rmw<W>(A[5] + segmented::step_timer, sub<W>, 1);  // .timer: subq.w #1,40(a5)
    if (cc_cc()) {                                    // bcs.s   .step
        cmp<W>(0xC6B4, rd<W>(A[6] + head::code));     // cmpi.w  #$c6b4,12(a6)
        if (cc_eq()) TAIL(enemy_01BF38_trail);        // beq.w   enemy_01BF38_trail
        cmp<W>(0xC754, rd<W>(A[6] + head::code));     // cmpi.w  #$c754,12(a6)
        if (cc_hi()) TAIL(enemy_01BF38_trail);        // bhi.w   enemy_01BF38_trail
        BSR(0x01CE04, enemy_01BF38_trail);            // bsr.w   enemy_01BF38_trail
        TAIL(enemy_01BF38_glow_draw);                 // bra.w   enemy_01BF38_glow_draw
    }
    put<W>(D[0], move<W>(rd<W>(A[5] + segmented::volley_step)));  // .step: move.w 28(a5),d0
    wr<W>(A[5] + segmented::step_timer,
          move<W>(rd<W>(rom_enemy_01BF38_volley_steps + sext<W>(D[0]))));  // move.w steps(pc,d0.w),40(a5)
    rmw<W>(A[6] + head::code, add<W>, 0x10);                               // addi.w  #$10,12(a6)
    cmp<W>(0xC784, rd<W>(A[6] + head::code));                              // cmpi.w  #$c784,12(a6)
    if (cc_eq()) HELPER(segmented_volley());                               // bne.s   .count
    rmw<W>(A[5] + segmented::volley_step, sub<W>, 2);                      // .count: subq.w #2,28(a5)
    if (cc_cc()) TAIL(enemy_01BF38_trail);                                 // bcc.w   enemy_01BF38_trail
    wr<W>(A[5] + segmented::volley_step, move<W>(0x22));                   // move.w  #$22,28(a5)
    wr<W>(A[6] + head::code, move<W>(0xC6B4));                             // move.w  #$c6b4,12(a6)
    wr<W>(A[5] + segmented::step_timer, move<W>(1));                       // move.w  #1,40(a5)
    rmw<B>(A[6] + segmented::volley_repeats, sub<B>, 1);                   // subq.b  #1,$196(a6)
    if (cc_cc()) TAIL(enemy_01BF38_trail);                                 // bcc.w   enemy_01BF38_trail
    put(D[1], moveq(0));                                                   // moveq   #0,d1
    cmp<W>(final_stand, rd<W>(A[5] + phases_left));                        // cmpi.w  #4,22(a5)
    if (cc_ne()) {                                                         // beq.s   .repeats
        put<B>(D[1], move<B>(rd<B>(ram_enemy_inhibit + 1)));               // move.b  ram_enemy_inhibit+1,d1
        put<B>(D[1], lsr<B>(1, D[1]));                                     // lsr.b   #1,d1
        put<B>(D[1], add<B>(1, D[1]));                                     // addq.b  #1,d1
    }
    wr<B>(A[6] + segmented::volley_repeats, move<B>(D[1]));  // .repeats: move.b d1,$196(a6)
    put(D[0], moveq(0));                                     // moveq   #0,d0
    TAIL(enemy_01BF38_state_end);                            // bra.w   enemy_01BF38_state_end
}

// One spread shot from the next origin of the table: in state 8 a rising
// fan of (level >> 1) + 3 bullets, then in both states level + 1 falling.
static void segmented_spread_shot() {
    A[0] = rom_enemy_01BF38_spread_origins;               // lea     rom_enemy_01BF38_spread_origins,a0
    adda_w(A[0], rd<W>(A[6] + segmented::spread_at));     // adda.w  $96(a6),a0
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));        // move.l  2(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[0]), D[2]));              // add.w   (a0),d2
    put(D[2], swap(D[2]));                                // swap    d2
    put<W>(D[2], add<W>(rd<W>(A[0] + 2), D[2]));          // add.w   2(a0),d2
    put(D[2], swap(D[2]));                                // swap    d2
    put<W>(D[1], move<W>(rd<W>(A[0] + 4)));               // move.w  4(a0),d1
    put(D[3], moveq(0));                                  // moveq   #0,d3
    put(D[0], move<L>(0xFFF80006));                       // move.l  #$fff80006,d0
    cmp<W>(20, rd<W>(A[5] + segmented::state));           // cmpi.w  #20,26(a5)
    if (cc_ne()) {                                        // beq.s   .falling
        put(D[0], move<L>(0xFFF40005));                   // move.l  #$fff40005,d0
        put<W>(D[6], move<W>(D[1]));                      // move.w  d1,d6
        put<W>(D[7], move<W>(rd<W>(ram_enemy_inhibit)));  // move.w  ram_enemy_inhibit,d7
        put<W>(D[7], lsr<W>(1, D[7]));                    // lsr.w   #1,d7
        put<W>(D[7], add<W>(2, D[7]));                    // addq.w  #2,d7
        do {
            JSR(0x01CF5E, fire_bullet);        // .rising: jsr fire_bullet
            put(D[0], add<L>(0x20000, D[0]));  // addi.l  #$20000,d0
            put<W>(D[1], add<W>(0x0B, D[1]));  // addi.w  #$b,d1
        } while (dbra(D[7]));                  // dbra    d7,.rising
        put<W>(D[0], move<W>(6));              // move.w  #6,d0
        put<W>(D[1], move<W>(D[6]));           // move.w  d6,d1
    }
    put<W>(D[7], move<W>(rd<W>(ram_enemy_inhibit)));  // .falling: move.w ram_enemy_inhibit,d7
    do {
        put(D[0], add<L>(0x20000, D[0]));            // .fall: addi.l #$20000,d0
        put<W>(D[1], sub<W>(0x0A, D[1]));            // subi.w  #$a,d1
        JSR(0x01CF8E, fire_bullet);                  // jsr     fire_bullet
    } while (dbra(D[7]));                            // dbra    d7,.fall
    rmw<W>(A[6] + segmented::spread_at, sub<W>, 6);  // subq.w  #6,$96(a6)
    put(D[0], move<L>(0x38000118));                  // move.l  #$38000118,d0
    JSR(0x01CFA0, sound_request);                    // jsr     sound_request
}

GAME_ROUTINE(0x01CF08, enemy_01BF38_state_spread) {
    tst<B>(rd<B>(A[6] + segmented::glow_flag));                 // tst.b   $26(a6)
    if (cc_ne()) {                                              // beq.s   .shots
        BSR(0x01CF10, enemy_01BF38_trail);                      // bsr.w   enemy_01BF38_trail
        BSR(0x01CF14, enemy_01BF38_glow_draw);                  // bsr.w   enemy_01BF38_glow_draw
        cmp<W>(20, rd<W>(A[5] + segmented::state));             // cmpi.w  #20,26(a5)
        if (cc_eq()) {                                          // bne.s   .count
            cmp<B>(0x10, rd<B>(A[6] + segmented::glow_count));  // cmpi.b  #$10,$27(a6)
            if (cc_eq()) {                                      // bne.s   .count
                put(D[0], move<L>(0x10000648));                 // move.l  #$10000648,d0
                JSR(0x01CF2C, sound_request);                   // jsr     sound_request
            }
        }
        rmw<B>(A[6] + segmented::glow_count, sub<B>, 1);      // .count: subq.b #1,$27(a6)
        if (cc_cc()) RTS();                                   // bcc.s   .done
        wr<W>(A[6] + segmented::glow_flag, move<W>(0x0040));  // move.w  #$40,$26(a6)
        cmp<W>(20, rd<W>(A[5] + segmented::state));           // cmpi.w  #20,26(a5)
        if (cc_ne()) {                                        // beq.s   .step
            put(D[0], move<L>(0x1000064F));                   // move.l  #$1000064f,d0
            JSR(0x01CF4A, sound_request);                     // jsr     sound_request
        }
    } else {
        tst<W>(rd<W>(A[6] + segmented::spread_at));              // .shots: tst.w $96(a6)
        if (cc_pl()) HELPER(segmented_spread_shot());            // bmi.s   .entered
        rmw<B>(A[5] + segmented::entered, bset<B>, 1);           // .entered: bset #1,32(a5)
        if (cc_eq()) wr<W>(A[6] + head::code, move<W>(0xC7E4));  // bne.s / move.w #$c7e4,12(a6)
        rmw<W>(A[5] + segmented::step_timer, sub<W>, 1);         // subq.w  #1,40(a5)
        if (cc_cc()) TAIL(enemy_01BF38_trail);                   // bcc.w   enemy_01BF38_trail
    }
    put<W>(D[0], move<W>(rd<W>(A[5] + segmented::spread_step)));  // .step: move.w 30(a5),d0
    wr<W>(A[5] + segmented::step_timer,
          move<W>(rd<W>(rom_enemy_01BF38_spread_steps + sext<W>(D[0]))));  // move.w steps(pc,d0.w),40(a5)
    rmw<W>(A[6] + head::code, add<W>, 0x10);                               // addi.w  #$10,12(a6)
    cmp<W>(0xC894, rd<W>(A[6] + head::code));                              // cmpi.w  #$c894,12(a6)
    if (cc_eq()) {                                                         // bne.s   .spread
        wr<B>(A[6] + segmented::glow_flag, move<B>(1));                    // move.b  #1,$26(a6)
        put(D[0], move<L>(0x3800041A));                                    // move.l  #$3800041a,d0
        JSR(0x01D01E, sound_request);                                      // jsr     sound_request
    }
    cmp<W>(0xC8C4, rd<W>(A[6] + head::code));                        // .spread: cmpi.w #$c8c4,12(a6)
    if (cc_eq()) wr<W>(A[6] + segmented::spread_at, move<W>(0x90));  // bne.s / move.w #$90,$96(a6)
    rmw<W>(A[5] + segmented::spread_step, sub<W>, 2);                // subq.w  #2,30(a5)
    if (cc_cc()) TAIL(enemy_01BF38_trail);                           // bcc.w   enemy_01BF38_trail
    wr<W>(A[5] + segmented::spread_step, move<W>(0x50));             // move.w  #$50,30(a5)
    put(D[0], moveq(1));                                             // moveq   #1,d0
    TAIL(enemy_01BF38_state_end);                                    // bra.w   enemy_01BF38_state_end
}

// A fan of the advance: one bullet from the table's direction, then seven
// mirrored pairs with a random spread.
static void segmented_advance_fan() {
    A[0] = rom_enemy_01BF38_fan_dirs;               // lea     rom_enemy_01BF38_fan_dirs,a0
    adda_w(A[0], rd<W>(A[6] + segmented::fan_at));  // adda.w  $98(a6),a0
    put<W>(D[1], move<W>(rd<W>(A[0])));             // move.w  (a0),d1
    put(D[0], move<L>(0xFFF8000A));                 // move.l  #$fff8000a,d0
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[2], sub<L>(0x04C00000, D[2]));            // subi.l  #$4c00000,d2
    put(D[3], moveq(0));                            // moveq   #0,d3
    JSR(0x01D0B4, fire_bullet);                     // jsr     fire_bullet
    put(D[7], moveq(6));                            // moveq   #6,d7
    do {
        put(D[0], eor<L>(0x00020003, D[0]));  // .pair: eori.l #$20003,d0
        put<B>(D[1], add<B>(9, D[1]));        // addi.b  #9,d1
        JSR(0x01D0C6, random_byte_d5);        // jsr     random_byte_d5
        put<B>(D[5], add<B>(D[5], D[5]));     // add.b   d5,d5
        put<B>(D[5], add<B>(D[5], D[5]));     // add.b   d5,d5
        put<B>(D[1], add<B>(D[5], D[1]));     // add.b   d5,d1
        JSR(0x01D0D2, fire_bullet);           // jsr     fire_bullet
        put<W>(D[1], neg<W>(D[1]));           // neg.w   d1
        JSR(0x01D0DA, fire_bullet);           // jsr     fire_bullet
        put<W>(D[1], neg<W>(D[1]));           // neg.w   d1
    } while (dbra(D[7]));                     // dbra    d7,.pair
    put(D[0], move<L>(0x38000119));           // move.l  #$38000119,d0
    JSR(0x01D0EA, sound_request);             // jsr     sound_request
}

// 0xC0 + 8 x level into part 1's advance word: flag clear, next countdown.
static void segmented_advance_reset() {
    put<W>(D[0], move<W>(rd<W>(ram_enemy_inhibit)));       // move.w  ram_enemy_inhibit,d0
    put<W>(D[0], lsl<W>(3, D[0]));                         // lsl.w   #3,d0
    put<W>(D[0], add<W>(0xC0, D[0]));                      // addi.w  #$c0,d0
    wr<W>(A[6] + segmented::advance_flag, move<W>(D[0]));  // move.w  d0,$2c(a6)
    wr<B>(A[6] + segmented::fire_countdown, move<B>(rd<B>(A[6] + segmented::fire_reload)));  // move.b $8b(a6),$8a(a6)
}

GAME_ROUTINE(0x01D04A, enemy_01BF38_state_advance) {
    rmw<B>(A[5] + segmented::entered, bset<B>, 2);  // bset    #2,32(a5)
    if (cc_eq()) {                                  // bne.s   .advancing
        wr<W>(A[6] + head::code, move<W>(0xCA64));  // move.w  #$ca64,12(a6)
        put(D[0], move<L>(0x10000650));             // move.l  #$10000650,d0
        JSR(0x01D05E, sound_request);               // jsr     sound_request
    }
    tst<B>(rd<B>(A[6] + segmented::advance_flag));                        // .advancing: tst.b $2c(a6)
    if (cc_ne()) {                                                        // beq.s   .timer
        rmw<W>(A[6] + head::pos_a, add<W>, 8);                            // addq.w  #8,2(a6)
        cmp<W>(0x47FF, rd<W>(A[6] + head::pos_a));                        // cmpi.w  #$47ff,2(a6)
        if (cc_hi()) wr<W>(A[6] + head::pos_a, move<W>(0x4800));          // bls.s / move.w #$4800,2(a6)
        wr<W>(A[5] + segmented::hold, move<W>(0x10));                     // move.w  #$10,24(a5)
        wr<W>(A[5] + segmented::step_timer, move<W>(1));                  // move.w  #1,40(a5)
        rmw<B>(A[6] + segmented::fire_countdown, sub<B>, 1);              // subq.b  #1,$8a(a6)
        if (cc_cs()) {                                                    // bcc.s   .countdown
            put<B>(D[0], move<B>(rd<B>(A[6] + segmented::fire_reload)));  // move.b  $8b(a6),d0
            put<B>(D[0], sub<B>(rd<B>(A[5] + phases_all), D[0]));         // sub.b   23(a5),d0
            wr<B>(A[6] + segmented::fire_countdown, move<B>(D[0]));       // move.b  d0,$8a(a6)
            tst<W>(rd<W>(ram_no_fire_timer));                             // tst.w   ram_no_fire_timer
            if (cc_eq()) HELPER(segmented_advance_fan());                 // bne.s   .fan_step
            rmw<W>(A[6] + segmented::fan_at, sub<W>, 2);                  // .fan_step: subq.w #2,$98(a6)
            if (cc_cs()) wr<W>(A[6] + segmented::fan_at, move<W>(0x2E));  // bcc.s / move.w #$2e,$98(a6)
        }
        rmw<B>(A[6] + segmented::advance_count, sub<B>, 1);  // .countdown: subq.b #1,$2d(a6)
        if (cc_cc()) TAIL(enemy_01BF38_trail);               // bcc.w   enemy_01BF38_trail
        segmented_advance_reset();
    }
    rmw<W>(A[5] + segmented::step_timer, sub<W>, 1);               // .timer: subq.w #1,40(a5)
    if (cc_cc()) TAIL(enemy_01BF38_trail);                         // bcc.w   enemy_01BF38_trail
    put<W>(D[0], move<W>(rd<W>(A[5] + segmented::advance_step)));  // move.w  34(a5),d0
    wr<W>(A[5] + segmented::step_timer,
          move<W>(rd<W>(rom_enemy_01BF38_advance_steps + sext<W>(D[0]))));  // move.w steps(pc,d0.w),40(a5)
    rmw<W>(A[6] + head::code, add<W>, 0x10);                                // addi.w  #$10,12(a6)
    cmp<W>(0xCBB4, rd<W>(A[6] + head::code));                               // cmpi.w  #$cbb4,12(a6)
    if (cc_eq()) wr<B>(A[6] + segmented::advance_flag, move<B>(1));         // bne.s / move.b #1,$2c(a6)
    rmw<W>(A[5] + segmented::advance_step, sub<W>, 2);                      // subq.w  #2,34(a5)
    if (cc_cc()) TAIL(enemy_01BF38_trail);                                  // bcc.w   enemy_01BF38_trail
    wr<W>(A[5] + segmented::advance_step, move<W>(0x3C));                   // move.w  #$3c,34(a5)
    put(D[0], moveq(2));                                                    // moveq   #2,d0
    TAIL(enemy_01BF38_state_end);                                           // bra.w   enemy_01BF38_state_end
}

// The attack countdown after a phase change: 0x400, or in the final stand
// 4 x a signed random byte + 0x60.
static void segmented_attack_countdown(uint32_t ret) {
    wr<W>(A[6] + segmented::attack_in, move<W>(0x400));  // move.w  #$400,$9a(a6)
    cmp<W>(final_stand, rd<W>(A[5] + phases_left));      // cmpi.w  #4,22(a5)
    if (cc_ne()) return;                                 // bne.s   .done
    JSR(ret, random_byte);                               // jsr     random_byte
    put<W>(D[0], ext<W>(D[0]));                          // ext.w   d0
    put<W>(D[0], add<W>(D[0], D[0]));                    // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                    // add.w   d0,d0
    put<W>(D[0], add<W>(0x60, D[0]));                    // addi.w  #$60,d0
    wr<W>(A[6] + segmented::attack_in, move<W>(D[0]));   // move.w  d0,$9a(a6)
}

// The end of a phase change: the overlay made ready again, the fight's
// last object in the final stand, the head hittable 16 frames later and the
// attack state that the phase change interrupted reset.
static void segmented_phase_over() {
    wr<W>(A[5] + segmented::phase_step, move<W>(0x3A));           // move.w  #$3a,38(a5)
    wr<L>(A[6] + segmented::overlay_timer, move<L>(0x000151B8));  // move.l  #$151b8,$8c(a6)
    cmp<W>(final_stand, rd<W>(A[5] + phases_left));               // cmpi.w  #4,22(a5)
    if (cc_eq()) {                                                // bne.s   .hold
        put(D[0], moveq(7));                                      // moveq   #7,d0
        put(D[3], move<L>(0x10000000));                           // move.l  #$10000000,d3
        JSR(0x01D242, create_task_params);                        // jsr     create_task_params
    }
    clr<W>(A[5] + segmented::hold);  // .hold: clr.w 24(a5)
    clr<W>(ram_escort_retreat);      // clr.w   ram_escort_retreat
    clr<B>(ram_creator_destroyed);   // clr.b   ram_creator_destroyed
    HELPER(segmented_attack_countdown(0x01D268));
    wr<W>(A[5] + segmented::hittable_in, move<W>(0x10));         // move.w  #$10,36(a5)
    rmw<B>(A[5] + segmented::entered, bclr<B>, 0);               // bclr    #0,32(a5)
    if (cc_ne()) {                                               // beq.s   .spread
        wr<W>(A[5] + segmented::volley_step, move<W>(0x22));     // move.w  #$22,28(a5)
        wr<W>(A[5] + segmented::step_timer, move<W>(0x50));      // move.w  #$50,40(a5)
        put<B>(D[1], move<B>(rd<B>(ram_enemy_inhibit + 1)));     // move.b  ram_enemy_inhibit+1,d1
        put<B>(D[1], lsr<B>(1, D[1]));                           // lsr.b   #1,d1
        put<B>(D[1], add<B>(1, D[1]));                           // addq.b  #1,d1
        wr<B>(A[6] + segmented::volley_repeats, move<B>(D[1]));  // move.b  d1,$196(a6)
        return;
    }
    rmw<B>(A[5] + segmented::entered, bclr<B>, 1);            // .spread: bclr #1,32(a5)
    if (cc_ne()) {                                            // beq.s   .advance
        wr<W>(A[5] + segmented::spread_step, move<W>(0x50));  // move.w  #$50,30(a5)
        wr<W>(A[6] + segmented::glow_flag, move<W>(0x0040));  // move.w  #$40,$26(a6)
        wr<W>(A[6] + segmented::spread_at, move<W>(0xFFFF));  // move.w  #-1,$96(a6)
        return;
    }
    rmw<B>(A[5] + segmented::entered, bclr<B>, 2);             // .advance: bclr #2,32(a5)
    if (cc_ne()) {                                             // beq.s   .done
        wr<W>(A[5] + segmented::advance_step, move<W>(0x3C));  // move.w  #$3c,34(a5)
        segmented_advance_reset();
    }
}

GAME_ROUTINE(0x01D16A, enemy_01BF38_state_phase) {
    rmw<B>(A[5] + segmented::entered, bset<B>, 3);  // bset    #3,32(a5)
    if (cc_eq()) {                                  // bne.s   .timer
        wr<W>(A[6] + head::code, move<W>(0xCC44));  // move.w  #$cc44,12(a6)
        wr<W>(A[6] + slide_index, move<W>(0x7A));   // move.w  #$7a,$1ac(a6)
        put(D[0], move<L>(0x10000747));             // move.l  #$10000747,d0
        JSR(0x01D184, sound_request);               // jsr     sound_request
    }
    rmw<W>(A[5] + segmented::step_timer, sub<W>, 1);                 // .timer: subq.w #1,40(a5)
    if (cc_cs()) {                                                   // bcc.s   .drift
        put<W>(D[0], move<W>(rd<W>(A[5] + segmented::phase_step)));  // move.w  38(a5),d0
        wr<W>(A[5] + segmented::step_timer,
              move<W>(rd<W>(rom_enemy_01BF38_phase_steps + sext<W>(D[0]))));  // move.w steps(pc,d0.w),40(a5)
        rmw<W>(A[6] + head::code, add<W>, 0x10);                              // addi.w  #$10,12(a6)
        rmw<W>(A[5] + segmented::phase_step, sub<W>, 2);                      // subq.w  #2,38(a5)
        if (cc_cs()) {                                                        // bcc.s   .drift
            HELPER(segmented_phase_over());
            put(D[0], moveq(3));           // moveq   #3,d0
            TAIL(enemy_01BF38_state_end);  // bra.w   enemy_01BF38_state_end
        }
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + slide_index)));               // .drift: move.w $1ac(a6),d0
    put<W>(D[0], move<W>(rd<W>(rom_slide_steps + sext<W>(D[0]))));  // move.w  rom_slide_steps(pc,d0.w),d0
    put<W>(D[0], lsr<W>(1, D[0]));                                  // lsr.w   #1,d0
    rmw<W>(A[6] + head::pos_a, add<W>, D[0]);                       // add.w   d0,2(a6)
    cmp<W>(0x47FF, rd<W>(A[6] + head::pos_a));                      // cmpi.w  #$47ff,2(a6)
    if (cc_hi()) wr<W>(A[6] + head::pos_a, move<W>(0x4800));        // bls.s / move.w #$4800,2(a6)
    cmp<W>(0x51E0, rd<W>(A[6] + segmented::overlay_code));          // cmpi.w  #$51e0,$8e(a6)
    if (cc_eq()) TAIL(enemy_01BF38_trail);                          // beq.w   enemy_01BF38_trail
    cmp<W>(0xCC94, rd<W>(A[6] + head::code));                       // cmpi.w  #$cc94,12(a6)
    if (cc_cs()) TAIL(enemy_01BF38_trail);                          // bcs.w   enemy_01BF38_trail
    if (cc_eq()) {                                                  // bne.s   .count
        put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));           // move.w  2(a6),d0
        put<W>(D[0], add<W>(0x200, D[0]));                          // addi.w  #$200,d0
        wr<W>(A[6] + segmented::overlay_a, move<W>(D[0]));          // move.w  d0,$90(a6)
        put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_b)));           // move.w  4(a6),d0
        put<W>(D[0], sub<W>(0x700, D[0]));                          // subi.w  #$700,d0
        wr<W>(A[6] + segmented::overlay_b, move<W>(D[0]));          // move.w  d0,$92(a6)
    }
    rmw<W>(A[6] + segmented::overlay_timer, sub<W>, 1);         // .count: subq.w #1,$8c(a6)
    if (cc_cs()) {                                              // bcc.s   .draw
        wr<W>(A[6] + segmented::overlay_timer, move<W>(1));     // move.w  #1,$8c(a6)
        rmw<W>(A[6] + segmented::overlay_code, add<W>, 4);      // addq.w  #4,$8e(a6)
        cmp<W>(0x51E0, rd<W>(A[6] + segmented::overlay_code));  // cmpi.w  #$51e0,$8e(a6)
        if (cc_eq()) TAIL(enemy_01BF38_trail);                  // beq.w   enemy_01BF38_trail
    }
    BSR(0x01D2C6, enemy_01BF38_trail);                             // .draw: bsr.w enemy_01BF38_trail
    put<W>(D[1], move<W>(rd<W>(A[6] + segmented::overlay_a)));     // move.w  $90(a6),d1
    put<L>(D[1], ext<L>(D[1]));                                    // ext.l   d1
    put<W>(D[2], move<W>(rd<W>(A[6] + segmented::overlay_b)));     // move.w  $92(a6),d2
    put<L>(D[2], ext<L>(D[2]));                                    // ext.l   d2
    put<W>(D[3], move<W>(0x1434));                                 // move.w  #$1434,d3
    put<W>(D[4], move<W>(rd<W>(A[6] + segmented::overlay_code)));  // move.w  $8e(a6),d4
    put<W>(D[5], move<W>(0x0202));                                 // move.w  #$202,d5
    TAIL(m68k_01D2E6);                                             // runs on into m68k_01D2E6
}

GAME_ROUTINE(0x01D2E6, m68k_01D2E6) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01D2F0, enemy_01BF38_state_end) {
    rmw<B>(A[5] + segmented::entered, bclr<B>, D[0]);                                  // bclr    d0,32(a5)
    wr<W>(A[6] + segmented::previous_state, move<W>(rd<W>(A[5] + segmented::state)));  // move.w 26(a5),$fe(a6)
    clr<W>(A[5] + segmented::step_timer);                                              // clr.w   40(a5)
    clr<W>(A[5] + segmented::state);                                                   // clr.w   26(a5)
    clr<W>(A[6] + segmented::turn_sign);                                               // clr.w   $38(a6)
    wr<W>(A[6] + head::code, move<W>(segmented::idle_frame));                          // move.w  #$c584,12(a6)
    clr<W>(A[6] + segmented::turn_timer);                                              // clr.w   28(a6)
    clr<W>(A[6] + segmented::turn_at);                                                 // clr.w   $1a6(a6)
    rmw<W>(ram_bullet_speed_level, sub<W>, 4);                         // subq.w  #4,ram_bullet_speed_level
    if (cc_mi()) clr<W>(ram_bullet_speed_level);                       // bpl.s / clr.w ram_bullet_speed_level
    wr<W>(ram_fan_jitter_shift, move<W>(3));                           // move.w  #3,ram_fan_jitter_shift
    cmp<W>(final_stand, rd<W>(A[5] + phases_left));                    // cmpi.w  #4,22(a5)
    if (cc_eq()) TAIL(enemy_01BF38_trail);                             // beq.w   enemy_01BF38_trail
    cmp<W>(20, rd<W>(A[6] + segmented::previous_state));               // cmpi.w  #20,$fe(a6)
    if (cc_eq()) wr<W>(A[6] + segmented::previous_state, move<W>(8));  // bne.s / move.w #8,$fe(a6)
    put<B>(D[0], move<B>(rd<B>(A[5] + phases_left)));                  // move.b  22(a5),d0
    cmp<B>(rd<B>(A[5] + phases_all), D[0]);                            // cmp.b   23(a5),d0
    bool next_attack = cc_eq();
    if (next_attack) {                         // bne.s   .later
        wr<W>(A[6] + no_escorts, move<W>(1));  // move.w  #1,$7e(a6)
    } else {
        clr<W>(A[6] + no_escorts);                            // .later: clr.w $7e(a6)
        cmp<W>(16, rd<W>(A[6] + segmented::previous_state));  // cmpi.w  #16,$fe(a6)
        if (cc_eq()) {                                        // bne.s   .count
            wr<B>(A[6] + attacks_left, move<B>(3));           // move.b  #3,$1ba(a6)
            wr<W>(A[5] + escort_in, move<W>(0x10));           // move.w  #$10,50(a5)
            TAIL(enemy_01BF38_trail);                         // bra.w   enemy_01BF38_trail
        }
        JSR(0x01D358, random_byte_3f_b);  // .count: jsr random_byte_3f_b
        bool to_escorts = cc_eq();        // beq.s   .escorts
        for (;;) {
            if (!to_escorts) {
                rmw<B>(A[6] + attacks_left, sub<B>, 1);    // .dec: subq.b #1,$1ba(a6)
                if (cc_ne()) {                             // beq.s   .escorts
                    wr<W>(A[6] + no_escorts, move<W>(1));  // move.w  #1,$7e(a6)
                    next_attack = true;
                    break;
                }
            }
            cmp<B>(3, rd<B>(A[6] + attacks_left));  // .escorts: cmpi.b #3,$1ba(a6)
            if (cc_eq()) {                          // bne.s   .call
                to_escorts = false;                 // beq.s   .dec
                continue;
            }
            wr<B>(A[6] + attacks_left, move<B>(3));  // .call: move.b #3,$1ba(a6)
            wr<W>(A[5] + escort_in, move<W>(0x10));  // move.w  #$10,50(a5)
            TAIL(enemy_01BF38_trail);                // bra.w   enemy_01BF38_trail
        }
    }
    JSR(0x01D38A, random_byte);                         // .next: jsr random_byte
    put<W>(D[0], ext<W>(D[0]));                         // ext.w   d0
    put<W>(D[0], asr<W>(1, D[0]));                      // asr.w   #1,d0
    put<W>(D[0], add<W>(6, D[0]));                      // addq.w  #6,d0
    wr<W>(A[6] + segmented::attack_in, move<W>(D[0]));  // move.w  d0,$9a(a6)
    TAIL(enemy_01BF38_trail);                           // bra.w   enemy_01BF38_trail
}

// ---- Trail and glow -----------------------------------------------------------

namespace {
// Frame history entry k (0-29) and position history entry k (0-35), as
// offsets from the head.
constexpr uint32_t frame_entry(int k) { return k < 15 ? 0x1E2 + 2 * k : 0x202 + 2 * (k - 15); }
constexpr uint32_t position_entry(int k) { return k < 35 ? 0xA2 + 32 * (k / 7) + 4 * (k % 7) : 0x142; }
constexpr uint16_t segment_zooms[7] = {0xF6, 0xEC, 0xE2, 0xD8, 0xCE, 0xC4, 0xBA};  // parts 18-24
}  // namespace

GAME_ROUTINE(0x01D5F0, enemy_01BF38_trail) {
    for (int k = 28; k >= 0; --k)
        wr<W>(A[6] + frame_entry(k + 1), move<W>(rd<W>(A[6] + frame_entry(k))));  // move.w k(a6),k+1(a6)
    wr<W>(A[6] + frame_entry(0), move<W>(rd<W>(A[6] + head::code)));              // move.w  12(a6),$1e2(a6)
    put<W>(D[1], move<W>(rd<W>(ram_pan_step)));                                   // move.w  ram_pan_step,d1
    for (int k = 34; k >= 0; --k) {
        put(D[0], move<L>(rd<L>(A[6] + position_entry(k))));  // move.l  k(a6),d0
        put<W>(D[0], sub<W>(D[1], D[0]));                     // sub.w   d1,d0
        wr<L>(A[6] + position_entry(k + 1), move<L>(D[0]));   // move.l  d0,k+1(a6)
    }
    wr<L>(A[6] + position_entry(0), move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),$a2(a6)
    for (int k = 7; k >= 1; --k) {
        uint32_t seg = segments + 32 * static_cast<uint32_t>(k - 1);
        wr<L>(A[6] + seg + head::pos_a, move<L>(rd<L>(A[6] + position_entry(5 * k))));  // move.l  entry(a6),seg+2(a6)
        wr<W>(A[6] + seg + head::code, move<W>(rd<W>(A[6] + frame_entry(4 * k))));      // move.w  entry(a6),seg+12(a6)
    }
    tst<B>(rd<B>(A[6] + head::flags));           // tst.b   1(a6)
    if (cc_mi()) TAIL(m68k_01D7EE);              // bmi.w   m68k_01D7EE
    cmp<W>(16, rd<W>(A[5] + segmented::state));  // cmpi.w  #16,26(a5)
    if (cc_eq()) TAIL(m68k_01D7EE);              // beq.w   m68k_01D7EE
    for (int k = 7; k >= 1; --k) {
        A[6] = rd<L>(A[5] + task::first_part);                   // movea.l 6(a5),a6
        A[6] += segments + 32 * static_cast<uint32_t>(k - 1);    // lea     seg(a6),a6
        put(D[6], move<L>(segment_zooms[k - 1] * 0x00010001u));  // move.l  #zoom,d6
        JSR(0x01D7AC + 10 * static_cast<uint32_t>(7 - k),
            sprite_put_object_zoom_staged_d4);  // jsr sprite_put_object_zoom_staged_d4
    }
    A[6] = rd<L>(A[5] + task::first_part);  // movea.l 6(a5),a6
    TAIL(m68k_01D7EE);                      // runs on into m68k_01D7EE
}

// One glow particle at A4 drawn: its offset from the radius and direction
// through the octant fix-up, its sprite through the level's sprite routine,
// then the radius closes in and the level shrinks with it.
static void segmented_glow_particle() {
    put<B>(D[0], move<B>(rd<B>(A[4])));  // move.b  (a4),d0
    cmp<B>(0x90, D[0]);                  // cmpi.b  #$90,d0
    if (cc_cs()) {                       // bcc.s   .offset
        // Levels 0x80-0x8F come only from the init's fill and match no drawn
        // level: such a particle is drawn and shrinks as one at 0x6C.
        cmp<B>(0x6C, D[0]);                       // cmpi.b  #$6c,d0
        if (cc_hi()) wr<B>(A[4], move<B>(0x6C));  // bls.s / move.b #$6c,(a4)
    }
    put(D[0], moveq(0));                                                        // .offset: moveq #0,d0
    put(D[1], moveq(0x3F));                                                     // moveq   #$3f,d1
    put<B>(D[0], move<B>(rd<B>(A[4] + 2)));                                     // move.b  2(a4),d0
    put<B>(D[1], and_<B>(rd<B>(A[4] + 3), D[1]));                               // and.b   3(a4),d1
    put<W>(D[1], lsl<W>(2, D[1]));                                              // lsl.w   #2,d1
    put<W>(D[0], add<W>(D[0], D[0]));                                           // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                           // add.w   d0,d0
    A[3] = rd<L>(rom_speed_vectors + sext<W>(D[0]));                            // movea.l speeds(pc,d0.w),a3
    put<W>(D[3], move<W>(D[1]));                                                // move.w  d1,d3
    put<W>(D[1], add<W>(D[1], D[1]));                                           // add.w   d1,d1
    adda_w(A[3], rd<W>(rom_direction_offsets + sext<W>(D[1])));                 // adda.w  offsets(pc,d1.w),a3
    put(D[1], move<L>(rd<L>(postinc(A[3]))));                                   // move.l  (a3)+,d1
    put(D[2], move<L>(rd<L>(A[3])));                                            // move.l  (a3),d2
    put<W>(D[3], lsr<W>(2, D[3]));                                              // lsr.w   #2,d3
    put<W>(D[3], and_<W>(0x38, D[3]));                                          // andi.w  #$38,d3
    put<W>(D[4], move<W>(D[3]));                                                // move.w  d3,d4
    JSR_COMPUTED(0x01DB3C, rom_enemy_01BF38_glow_octants + sext<W>(D[3]));      // jsr    octants(pc,d3.w)
    put<W>(D[1], add<W>(rd<W>(A[6] + head::pos_a), D[1]));                      // add.w   2(a6),d1
    put<W>(D[1], add<W>(0x200, D[1]));                                          // addi.w  #$200,d1
    put<W>(D[2], add<W>(rd<W>(A[6] + head::pos_b), D[2]));                      // add.w   4(a6),d2
    put<W>(D[2], sub<W>(0x3C0, D[2]));                                          // subi.w  #$3c0,d2
    put<W>(D[3], move<W>(0x1530));                                              // move.w  #$1530,d3
    tst<W>(rd<W>(ram_frame_parity));                                            // tst.w   ram_frame_parity
    if (cc_ne()) put<W>(D[3], move<W>(0x1F30));                                 // beq.s / move.w #$1f30,d3
    put<B>(D[3], add<B>(rd<B>(A[4] + 1), D[3]));                                // add.b   1(a4),d3
    put(D[0], moveq(0));                                                        // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[4] + 3)));                                     // move.b  3(a4),d0
    put<W>(D[0], move<W>(rd<W>(rom_enemy_01BF38_glow_codes + sext<W>(D[0]))));  // move.w codes(pc,d0.w),d0
    put<B>(D[0], add<B>(rd<B>(A[4]), D[0]));                                    // add.b   (a4),d0
    JSR_COMPUTED(0x01DB76, rom_enemy_01BF38_glow_sprites + sext<W>(D[0]));      // jsr    sprites(pc,d0.w)
    rmw<B>(A[4] + 2, sub<B>, 2);                                                // subq.b  #2,2(a4)
    put<B>(D[0], move<B>(rd<B>(A[4] + 2)));                                     // move.b  2(a4),d0
    put<B>(D[1], move<B>(rd<B>(A[4])));                                         // move.b  (a4),d1
    struct Shrink {
        uint8_t level, radius, next;
    };
    static constexpr Shrink shrinks[5] = {
        {0x90, 0x1F, 0x6C}, {0x6C, 0x17, 0x48}, {0x48, 0x13, 0x24}, {0x24, 0x0F, 0x00}, {0x00, 0x03, 0xFF}};
    for (const Shrink& s : shrinks) {
        cmp<B>(s.level, D[1]);                      // cmpi.b  #level,d1
        if (cc_ne()) continue;                      // bne.s   .next_level
        cmp<B>(s.radius, D[0]);                     // cmpi.b  #radius,d0
        if (cc_ls()) wr<B>(A[4], move<B>(s.next));  // bhi.s / move.b #next,(a4)
        return;                                     // bra.s   .done
    }
}

GAME_ROUTINE(0x01DAC6, enemy_01BF38_glow_draw) {
    A[4] = A[6] + segmented::particles;  // lea     $42(a6),a4
    for (;;) {
        for (int i = 0; i < 7; ++i) {
            cmp<B>(0x90, rd<B>(A[4]));  // .particle: cmpi.b #$90,(a4)
            bool draw = cc_ls();        // bls.s   .draw
            if (!draw) {
                rmw<B>(A[4], add<B>, 1);                        // addq.b  #1,(a4)
                if (cc_eq()) {                                  // bne.s   .next
                    wr<B>(A[4], move<B>(0x90));                 // move.b  #$90,(a4)
                    cmp<W>(4, rd<W>(A[5] + segmented::state));  // cmpi.w  #4,26(a5)
                    if (cc_eq()) wr<B>(A[4], move<B>(0x48));    // bne.s / move.b #$48,(a4)
                    JSR(0x01DAEA, random_byte);                 // jsr     random_byte
                    put<B>(D[0], add<B>(D[0], D[0]));           // add.b   d0,d0
                    put<B>(D[0], add<B>(0x40, D[0]));           // addi.b  #$40,d0
                    wr<B>(A[4] + 2, move<B>(D[0]));             // move.b  d0,2(a4)
                    JSR(0x01DAF8, random_byte_7f);              // jsr     random_byte_7f
                    put<B>(D[0], add<B>(1, D[0]));              // addq.b  #1,d0
                    put<B>(D[0], and_<B>(0x3E, D[0]));          // andi.b  #$3e,d0
                    wr<B>(A[4] + 3, move<B>(D[0]));             // move.b  d0,3(a4)
                    put<B>(D[0], lsr<B>(1, D[0]));              // lsr.b   #1,d0
                    wr<B>(A[4] + 1,
                          move<B>(rd<B>(rom_enemy_01BF38_glow_attrs + sext<W>(D[0]))));  // move.b attrs(pc,d0.w),1(a4)
                    draw = true;
                }
            }
            if (draw) HELPER(segmented_glow_particle());
            A[4] += 4;  // .next: addq.l #4,a4
        }
        A[4] += 4;                                              // addq.l  #4,a4
        rmw<W>(A[6] + segmented::particle_records, sub<W>, 1);  // subq.w  #1,$5e(a6)
        if (cc_cs()) break;                                     // bcc.s   .record
    }
    wr<W>(A[6] + segmented::particle_records, move<W>(1));  // move.w  #1,$5e(a6)
    RTS();                                                  // rts
}

// The jumps that end the 45 glow sprite routines.
GAME_ROUTINE(0x01DD5E, m68k_01DD5E) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DD74, m68k_01DD74) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DD8A, m68k_01DD8A) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DDA0, m68k_01DDA0) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DDB6, m68k_01DDB6) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DDCC, m68k_01DDCC) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DDE2, m68k_01DDE2) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DDF8, m68k_01DDF8) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DE0E, m68k_01DE0E) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DE24, m68k_01DE24) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DE3A, m68k_01DE3A) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DE50, m68k_01DE50) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DE66, m68k_01DE66) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DE7C, m68k_01DE7C) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DE92, m68k_01DE92) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DEA8, m68k_01DEA8) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DEBE, m68k_01DEBE) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DED4, m68k_01DED4) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DEEA, m68k_01DEEA) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DF00, m68k_01DF00) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DF16, m68k_01DF16) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DF2C, m68k_01DF2C) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DF42, m68k_01DF42) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DF58, m68k_01DF58) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DF6E, m68k_01DF6E) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DF84, m68k_01DF84) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DF9A, m68k_01DF9A) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DFB0, m68k_01DFB0) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DFC6, m68k_01DFC6) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DFDC, m68k_01DFDC) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01DFF2, m68k_01DFF2) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01E008, m68k_01E008) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01E01E, m68k_01E01E) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01E034, m68k_01E034) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01E04A, m68k_01E04A) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01E060, m68k_01E060) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01E076, m68k_01E076) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01E0C2, m68k_01E0C2) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01E192, m68k_01E192) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01E2A2, m68k_01E2A2) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01E390, m68k_01E390) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01E46C, m68k_01E46C) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01E52C, m68k_01E52C) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01E5C8, m68k_01E5C8) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x01E60E, m68k_01E60E) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

}  // namespace game
