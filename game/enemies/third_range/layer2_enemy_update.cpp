// The per-frame routine of the large enemy on tile layer 2 (type 0x02341A).
// The body flies in from above the screen trailing smoke, hovers, then
// roams between random points while its engine drone follows its speed;
// the whole of layer 2 scrolls with it so that its tile picture stays under
// the sprite parts. Every frame the routine rebuilds the positions of the
// pods, hatch and guns from the body, runs the attack patterns and calls
// each part's routine. Hits on the gun part count against one pool of hit
// points shown in the large-enemy gauge: below a threshold the enemy sheds
// its pods and changes to its second form, below zero (or when it has
// lived too long) it burns for 200 frames, flashes white four times, blows
// apart and asks for the stage clear.
#include <initializer_list>

#include "game/enemies/enemy_steps.h"
#include "game/enemies/third_range/third_range_records.h"
#include "game/library/effect_records.h"
#include "game/library/palette_records.h"
#include "game/library/spark_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_02341A_smoke = 0x023AA4;             // longs, a negative one ends: block long +4 per puff
constexpr uint32_t rom_enemy_02341A_burn_colours = 0x023B5E;      // 8 bytes added to block byte +27
constexpr uint32_t rom_enemy_02341A_blast_explosions = 0x023C10;  // {word kind, long offset}, a negative kind ends
constexpr uint32_t rom_enemy_02341A_blast_effects = 0x023D08;     // {word a, word b, long c}, a negative a ends
constexpr uint32_t rom_enemy_02341A_form_effects = 0x024058;      // the same layout
constexpr uint32_t rom_enemy_02341A_targets = 0x023DF6;           // 8 x {word axis A, word axis B}
constexpr uint32_t rom_enemy_02341A_second_form = 0x02402E;       // 42 bytes: sprites of parts 15-17 and 20
constexpr uint32_t rom_enemy_02341A_patterns_first = 0x0245CA;    // 4-byte slots by the pattern index
constexpr uint32_t rom_enemy_02341A_patterns_second = 0x0245DA;
constexpr uint32_t rom_enemy_02341A_palette_normal = 0x023590;  // PaletteDescriptors
constexpr uint32_t rom_enemy_02341A_palette_hit = 0x023544;
constexpr uint32_t rom_enemy_02341A_palette_warning = 0x02356A;
constexpr uint32_t rom_enemy_02341A_palette_death = 0x023D82;
constexpr uint32_t rom_enemy_02341A_pod_a_debris = 0x024E9A;  // over rom_pod_a_blown_off: read by the pods too
constexpr uint32_t rom_enemy_02341A_pod_b_debris = 0x025618;  // over rom_pod_b_blown_off: read by the pods too
constexpr uint32_t rom_enemy_02341A_gun_pair = 0x025F38;      // 4-byte slots by the gun part's state
constexpr uint32_t rom_enemy_02341A_gun_sweep = 0x025F44;
constexpr uint32_t rom_enemy_02341A_gun_stream = 0x025F50;
constexpr uint32_t rom_enemy_02341A_gun_fan = 0x026488;

constexpr uint32_t engine_sound = 0x10000625;
constexpr uint32_t flash_sound = 0x30000615;
constexpr uint32_t layer2_step_a = ram_layer_steps + 8;   // word, 10.6
constexpr uint32_t layer2_step_b = ram_layer_steps + 10;  // word, 10.6
constexpr uint32_t gauge_value = ram_enemy_gauge + gauge::value;
constexpr uint32_t body_tile_attr = 0x7D00;
constexpr uint16_t body_lift = 0x2800;  // axis-A offset between the body and the point it flies to
constexpr uint16_t arrived = 0x80;      // a target this close has been reached
}  // namespace

// Fields the per-frame routine adds to those of the records header: task
// fields (A5), then fields of part 0 (A6) and offsets of the other parts
// from it.
namespace layer2_enemy {
inline constexpr uint32_t frame_count = 0x1A; /* task +0x1A word: +1 per unfrozen frame */
inline constexpr uint32_t target_a = 0x24;    /* task +0x24 word: where the body flies, axis A (less body_lift) */
inline constexpr uint32_t target_b = 0x26;    /* task +0x26 word */
inline constexpr uint32_t sweep_aim = 0x06;   /* part 0 +0x06 byte: target facing of the gun's sweep */
inline constexpr uint32_t smoke_cycle = 0x07; /* part 0 +0x07 byte: 2, 1, 0, 2 ... */
inline constexpr uint32_t rebuild = 0x09;     /* part 0 +0x09 byte: frames to the second form's rebuild */
inline constexpr uint32_t swing = 0x0C;       /* part 0 +0x0C word: 256-step swing phase, low byte stepped */
inline constexpr uint32_t engine_ramp = 0x0E; /* part 0 +0x0E word: signed */
inline constexpr uint32_t pod_a1 = 0x020, pod_a2 = 0x0A0, pod_b1 = 0x120, pod_b2 = 0x180;  // first parts
inline constexpr uint32_t anchor_a1 = 0x040, anchor_a2 = 0x0C0, anchor_b1 = 0x140, anchor_b2 = 0x1A0;
inline constexpr uint32_t side_gun = 0x1E0;  // parts 15 and 16
inline constexpr uint32_t hatch = 0x220;     // part 17, the twin gun in the second form
inline constexpr uint32_t gun = 0x280;       // part 20
inline constexpr uint32_t eye = 0x28;        /* gun part +0x28 byte (part 21 +8): the eye's direction */

// Bits of phase_flags.
inline constexpr uint32_t pods_b_broken_bit = 0;
inline constexpr uint32_t pods_a_broken_bit = 1;
inline constexpr uint32_t engine_on_bit = 2;
inline constexpr uint32_t engine_fading_bit = 3;
inline constexpr uint32_t engine_steady_bit = 4;
inline constexpr uint32_t arrived_bit = shadows_bit;  // the same bit: the arrival turns the pods' shadows on
inline constexpr uint32_t roaming_bit = 7;
// Bits of part 0's flags byte in the death sequence.
inline constexpr uint32_t flashing_bit = 6;
inline constexpr uint32_t dying_bit = 7;
// Bits of ram_stage_obj_flags.
inline constexpr uint32_t no_pool_objects_bit = 5;
inline constexpr uint32_t defeated_bit = 6;
// Bits of the pattern byte that pick the gun part's weapon.
inline constexpr uint32_t gun_pair_bit = 5;
inline constexpr uint32_t gun_sweep_bit = 6;
inline constexpr uint32_t gun_stream_bit = 7;

inline constexpr uint8_t colour_normal = 0x39;
inline constexpr uint8_t colour_warning = 0x1E;
inline constexpr uint8_t colour_flip = 0x04;
inline constexpr uint16_t timeout_after = 0x459B;
inline constexpr uint16_t timeout_at = 0x4650;
inline constexpr uint16_t timeout_hold = 180;
}  // namespace layer2_enemy

// ---- Engine sound and smoke ----------------------------------------------------

// The engine drone: started once; its pitch climbs over the first 68
// frames, holds until the ramp word reaches 0x260, then its level fades
// while the pitch follows the body's speed.
static void layer2_enemy_engine() {
    using namespace layer2_enemy;
    rmw<B>(A[5] + phase_flags, bset<B>, engine_on_bit);  // bset    #2,53(a5)
    if (cc_eq()) {                                       // bne.s   .on
        put(D[0], move<L>(engine_sound));                // move.l  #$10000625,d0
        JSR(0x023938, sound_request);                    // jsr     sound_request
    }
    btst<B>(engine_steady_bit, rd<B>(A[5] + phase_flags));               // .on: btst #4,53(a5)
    if (cc_eq()) {                                                       // bne.s   .speed
        btst<B>(engine_fading_bit, rd<B>(A[5] + phase_flags));           // btst    #3,53(a5)
        if (cc_eq()) {                                                   // bne.s   .fade
            rmw<W>(A[6] + engine_ramp, add<W>, 2);                       // addq.w  #2,14(a6)
            cmp<W>(0x0260, rd<W>(A[6] + engine_ramp));                   // cmpi.w  #$260,14(a6)
            if (cc_eq()) {                                               // bne.s   .ramp
                rmw<B>(A[5] + phase_flags, bset<B>, engine_fading_bit);  // bset #3,53(a5)
                clr<W>(A[6] + engine_ramp);                              // clr.w   14(a6)
            } else {
                put<W>(D[0], move<W>(rd<W>(A[6] + engine_ramp)));  // .ramp: move.w 14(a6),d0
                put<W>(D[0], lsr<W>(2, D[0]));                     // lsr.w   #2,d0
                put<W>(D[0], sub<W>(0x30, D[0]));                  // subi.w  #$30,d0
                cmp<W>(0xFFF2, D[0]);                              // cmpi.w  #-14,d0
                if (cc_gt()) put(D[0], moveq(-14));                // ble.s / moveq #-14,d0
            }
            put(D[1], moveq(0x10));             // .pitch: moveq #$10,d1
            JSR(0x023982, sound_pitch_offset);  // jsr     sound_pitch_offset
            return;
        }
        put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));                 // .fade: move.w ram_frame_counter,d0
        put<W>(D[0], and_<W>(3, D[0]));                                  // andi.w  #3,d0
        if (cc_eq()) {                                                   // bne.s   .speed
            rmw<W>(A[6] + engine_ramp, sub<W>, 1);                       // subq.w  #1,14(a6)
            cmp<W>(0xFFD0, rd<W>(A[6] + engine_ramp));                   // cmpi.w  #-$30,14(a6)
            if (cc_eq()) {                                               // bne.s   .level
                rmw<B>(A[5] + phase_flags, bset<B>, engine_steady_bit);  // bset #4,53(a5)
            } else {
                put<W>(D[0], move<W>(rd<W>(A[6] + engine_ramp)));  // .level: move.w 14(a6),d0
                put(D[1], moveq(0x10));                            // moveq   #$10,d1
                JSR(0x0239B4, sound_level_offset);                 // jsr     sound_level_offset
            }
        }
    }
    put(D[0], moveq(0));                               // .speed: moveq #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + head::speed)));  // move.b  26(a6),d0
    cmp<W>(12, D[0]);                                  // cmpi.w  #12,d0
    if (cc_hi()) put(D[0], moveq(12));                 // bls.s / moveq #12,d0
    put<W>(D[0], add<W>(D[0], D[0]));                  // add.w   d0,d0
    put<W>(D[0], sub<W>(0x20, D[0]));                  // subi.w  #$20,d0
    put(D[1], moveq(0x10));                            // moveq   #$10,d1
    JSR(0x0239D2, sound_pitch_offset);                 // jsr     sound_pitch_offset
}

// The smoke of the entry flight: on every fifth (third, while the smoke
// rate word is set) value of the frame count, one puff per long of the
// smoke list, in a cycle of two drifting puffs and one close dark one.
static void layer2_enemy_smoke() {
    using namespace layer2_enemy;
    btst<B>(arrived_bit, rd<B>(A[5] + phase_flags));     // btst    #6,53(a5)
    if (cc_ne()) return;                                 // bne.s   .done
    put(D[1], moveq(5));                                 // moveq   #5,d1
    tst<W>(rd<W>(ram_layer2_smoke_rate));                // tst.w   ram_encounter_words+2
    if (cc_ne()) put(D[1], moveq(3));                    // beq.s / moveq #3,d1
    put(D[0], moveq(0));                                 // moveq   #0,d0
    put<W>(D[0], move<W>(rd<W>(A[5] + frame_count)));    // move.w  26(a5),d0
    DIVU_NONZERO(D[0], D[1]);                            // divu.w  d1,d0
    put(D[0], swap(D[0]));                               // swap    d0
    tst<W>(D[0]);                                        // tst.w   d0
    if (cc_ne()) return;                                 // bne.s   .done
    rmw<B>(A[6] + smoke_cycle, sub<B>, 1);               // subq.b  #1,7(a6)
    if (cc_cs()) wr<B>(A[6] + smoke_cycle, move<B>(2));  // bcc.s / move.b #2,7(a6)
    JSR(0x023A0A, fx_preset_type18);                     // jsr     fx_preset_type18
    put<W>(D[3], move<W>(1));                            // move.w  #1,d3
    A[0] = ram_spawn_params;                             // lea     ram_spawn_params,a0
    wr<B>(A[0] + 12, move<B>(0x20));                     // move.b  #$20,12(a0)
    clr<B>(A[0] + 15);                                   // clr.b   15(a0)
    wr<W>(A[0] + 20, move<W>(0x0101));                   // move.w  #$101,20(a0)
    wr<W>(A[0] + 22, move<W>(4));                        // move.w  #4,22(a0)
    clr<W>(A[0] + 24);                                   // clr.w   24(a0)
    A[1] = rom_enemy_02341A_smoke;                       // lea     rom_enemy_02341A_smoke,a1
    for (;;) {
        put(D[0], move<L>(rd<L>(postinc(A[1]))));           // .puff: move.l (a1)+,d0
        if (cc_mi()) return;                                // bmi.s   .done
        A[0] = ram_spawn_params;                            // lea     ram_spawn_params,a0
        wr<L>(A[0] + 4, move<L>(D[0]));                     // move.l  d0,4(a0)
        wr<W>(A[0] + 26, move<W>(0x802D));                  // move.w  #$802d,26(a0)
        JSR(0x023A46, random_byte);                         // jsr     random_byte
        if (cc_pl()) wr<W>(A[0] + 26, move<W>(0x802E));     // bmi.s / move.w #$802e,26(a0)
        tst<B>(rd<B>(A[6] + smoke_cycle));                  // tst.b   7(a6)
        if (cc_ne()) {                                      // beq.s   .close
            wr<B>(A[0] + 10, move<B>(0x0C));                // move.b  #$c,10(a0)
            JSR(0x023A5E, random_byte_b);                   // jsr     random_byte_b
            put<W>(D[0], and_<W>(0x7F, D[0]));              // andi.w  #$7f,d0
            cmp<W>(0x0E80, rd<W>(A[0] + 6));                // cmpi.w  #$e80,6(a0)
            if (cc_ne()) put<W>(D[0], add<W>(0x80, D[0]));  // beq.s / addi.w #$80,d0
        } else {
            clr<B>(A[0] + 12);                        // .close: clr.b 12(a0)
            wr<B>(A[0] + 10, move<B>(0x16));          // move.b  #$16,10(a0)
            JSR(0x023A86, random_byte_7f);            // jsr     random_byte_7f
            put<B>(D[0], and_<B>(0x1F, D[0]));        // andi.b  #$1f,d0
            put<B>(D[0], add<B>(8, D[0]));            // addq.b  #8,d0
            cmp<W>(0x0E80, rd<W>(A[0] + 6));          // cmpi.w  #$e80,6(a0)
            if (cc_ne()) put<B>(D[0], neg<B>(D[0]));  // beq.s / neg.b d0
        }
        wr<B>(A[0] + 11, move<B>(D[0]));  // .side: move.b d0,11(a0)
        push(move<L>(A[1]));              // move.l  a1,-(a7)
        JSR(0x023A9E, effect_spawn);      // jsr     effect_spawn
        A[1] = pop<L>();                  // movea.l (a7)+,a1
    }
}

// ---- Death sequence ----------------------------------------------------------

// One effect per entry {word a, word b, long c} of the list at A1: block
// word +26 := a + 0x8020, word +28 := b, long +4 := c.
static void layer2_enemy_effects(uint32_t ret) {
    for (;;) {
        A[0] = ram_spawn_params;                          // .entry: lea ram_spawn_params,a0
        put<W>(D[0], move<W>(rd<W>(postinc(A[1]))));      // move.w  (a1)+,d0
        if (cc_mi()) return;                              // bmi.s   .done
        put<W>(D[0], add<W>(0x8020, D[0]));               // addi.w  #$8020,d0
        wr<W>(A[0] + 26, move<W>(D[0]));                  // move.w  d0,26(a0)
        wr<W>(A[0] + 28, move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,28(a0)
        wr<L>(A[0] + 4, move<L>(rd<L>(postinc(A[1]))));   // move.l  (a1)+,4(a0)
        push(move<L>(A[1]));                              // move.l  a1,-(a7)
        JSR(ret, effect_spawn);                           // jsr     effect_spawn
        A[1] = pop<L>();                                  // movea.l (a7)+,a1
    }
}

// The burning of the first stage, every other frame: one flame at a random
// offset from the body.
static void layer2_enemy_burn() {
    put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));     // move.w  ram_frame_counter,d0
    put<W>(D[0], and_<W>(1, D[0]));                      // andi.w  #1,d0
    if (cc_ne()) return;                                 // bne.s   .done
    JSR(0x023AF2, fx_preset_type18);                     // jsr     fx_preset_type18
    put<W>(D[3], move<W>(0));                            // move.w  #0,d3
    A[0] = ram_spawn_params;                             // lea     ram_spawn_params,a0
    clr<L>(A[0] + 16);                                   // clr.l   16(a0)
    wr<W>(A[0] + 20, move<W>(0x0101));                   // move.w  #$101,20(a0)
    wr<W>(A[0] + 22, move<W>(0x10));                     // move.w  #$10,22(a0)
    clr<W>(A[0] + 24);                                   // clr.w   24(a0)
    clr<W>(A[0] + 28);                                   // clr.w   28(a0)
    wr<W>(A[0] + 26, move<W>(0x8020));                   // move.w  #$8020,26(a0)
    JSR(0x023B20, random_byte);                          // jsr     random_byte
    put<W>(D[0], and_<W>(7, D[0]));                      // andi.w  #7,d0
    A[1] = rom_enemy_02341A_burn_colours;                // lea     rom_enemy_02341A_burn_colours,a1
    put<B>(D[0], move<B>(rd<B>(A[1] + sext<W>(D[0]))));  // move.b 0(a1,d0.w),d0
    A[0] = ram_spawn_params;                             // lea     ram_spawn_params,a0
    rmw<B>(A[0] + 27, add<B>, D[0]);                     // add.b   d0,27(a0)
    JSR(0x023B3A, random_word);                          // jsr     random_word
    put<W>(D[0], add<W>(0x0400, D[0]));                  // addi.w  #$400,d0
    wr<W>(A[0] + 4, move<W>(D[0]));                      // move.w  d0,4(a0)
    JSR(0x023B48, random_word);                          // jsr     random_word
    put<W>(D[0], asr<W>(1, D[0]));                       // asr.w   #1,d0
    wr<W>(A[0] + 6, move<W>(D[0]));                      // move.w  d0,6(a0)
    JSR(0x023B56, effect_spawn);                         // jsr     effect_spawn
}

// The end of the burning: every attached object and effect goes, the engine
// stops, the body's tiles vanish and the first white flash starts.
static void layer2_enemy_burn_out() {
    using namespace layer2_enemy;
    A[0] = ram_attached_pool;                 // lea     ram_attached_pool,a0
    put(D[0], moveq(attached::records - 1));  // moveq   #39,d0
    do {
        clr<W>(A[0]);                                   // .free: clr.w (a0)
        A[0] += attached::record_size;                  // lea     32(a0),a0
    } while (dbra(D[0]));                               // dbra    d0,.free
    put(D[0], move<L>(engine_sound));                   // move.l  #$10000625,d0
    JSR(0x023B80, sound_stop_code);                     // jsr     sound_stop_code
    JSR(0x023B86, clear_layer2);                        // jsr     clear_layer2
    JSR(0x023B8C, free_all_spawned_records);            // jsr     free_all_spawned_records
    A[0] = rom_enemy_02341A_palette_death;              // lea     rom_enemy_02341A_palette_death,a0
    JSR(0x023B98, palette_fade_white);                  // jsr     palette_fade_white
    wr<W>(A[6] + pattern_countdown, move<W>(20));       // move.w  #20,28(a6)
    rmw<B>(A[6] + head::flags, bset<B>, flashing_bit);  // bset    #6,1(a6)
}

// The final blast: explosions from the list, the debris of both pod kinds
// on both sides, and the effects of the blast list.
static void layer2_enemy_blast() {
    A[1] = rom_enemy_02341A_blast_explosions;  // lea     rom_enemy_02341A_blast_explosions,a1
    for (;;) {
        put<W>(D[0], move<W>(rd<W>(postinc(A[1]))));   // .explosion: move.w (a1)+,d0
        if (cc_mi()) break;                            // bmi.s   .debris
        push(move<L>(rd<L>(A[6] + head::pos_a)));      // move.l  2(a6),-(a7)
        rmw<W>(A[6] + head::pos_a, add<W>, 0x1400);    // addi.w  #$1400,2(a6)
        put(D[1], move<L>(rd<L>(postinc(A[1]))));      // move.l  (a1)+,d1
        rmw<L>(A[6] + head::pos_a, add<L>, D[1]);      // add.l   d1,2(a6)
        push(move<L>(A[1]));                           // move.l  a1,-(a7)
        JSR(0x023BFE, explosion_spawn);                // jsr     explosion_spawn
        A[1] = pop<L>();                               // movea.l (a7)+,a1
        wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));  // move.l  (a7)+,2(a6)
    }
    push(move<L>(rd<L>(A[6] + head::pos_a)));        // .debris: move.l 2(a6),-(a7)
    rmw<L>(A[6] + head::pos_a, add<L>, 0x14BFF100);  // addi.l  #$14bff100,2(a6)
    A[1] = rom_enemy_02341A_pod_a_debris;            // lea     rom_enemy_02341A_pod_a_debris,a1
    JSR(0x023C62, enemy_02341A_pod_debris_a);        // jsr     enemy_02341A_pod_debris_a
    rmw<W>(A[6] + head::pos_b, add<W>, 0x1E00);      // addi.w  #$1e00,4(a6)
    A[1] = rom_enemy_02341A_pod_a_debris;            // lea     rom_enemy_02341A_pod_a_debris,a1
    JSR(0x023C74, enemy_02341A_pod_debris_a);        // jsr     enemy_02341A_pod_debris_a
    wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));    // move.l  (a7)+,2(a6)
    push(move<L>(rd<L>(A[6] + head::pos_a)));        // move.l  2(a6),-(a7)
    rmw<L>(A[6] + head::pos_a, sub<L>, 0x15401000);  // subi.l  #$15401000,2(a6)
    A[1] = rom_enemy_02341A_pod_b_debris;            // lea     rom_enemy_02341A_pod_b_debris,a1
    JSR(0x023C90, enemy_02341A_pod_debris_b);        // jsr     enemy_02341A_pod_debris_b
    rmw<W>(A[6] + head::pos_b, add<W>, 0x2000);      // addi.w  #$2000,4(a6)
    A[1] = rom_enemy_02341A_pod_b_debris;            // lea     rom_enemy_02341A_pod_b_debris,a1
    JSR(0x023CA2, enemy_02341A_pod_debris_b);        // jsr     enemy_02341A_pod_debris_b
    wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));    // move.l  (a7)+,2(a6)
    JSR(0x023CAA, fx_preset_type18);                 // jsr     fx_preset_type18
    put<W>(D[3], move<W>(0));                        // move.w  #0,d3
    A[0] = ram_spawn_params;                         // lea     ram_spawn_params,a0
    clr<L>(A[0] + 16);                               // clr.l   16(a0)
    wr<W>(A[0] + 20, move<W>(0x0101));               // move.w  #$101,20(a0)
    wr<W>(A[0] + 22, move<W>(8));                    // move.w  #8,22(a0)
    clr<W>(A[0] + 24);                               // clr.w   24(a0)
    A[1] = rom_enemy_02341A_blast_effects;           // lea     rom_enemy_02341A_blast_effects,a1
    HELPER(layer2_enemy_effects(0x023CF6));
}

// The second stage: four white flashes in 20 frames, nothing moved or
// drawn; at its end the blast, and the body waits for the fade to end.
// Ends the routine.
static void layer2_enemy_flashes() {
    using namespace layer2_enemy;
    rmw<W>(A[6] + pattern_countdown, sub<W>, 1);                 // .flashes: subq.w #1,28(a6)
    if (cc_ne()) {                                               // beq.s   .blast
        put<W>(D[0], move<W>(rd<W>(A[6] + pattern_countdown)));  // move.w  28(a6),d0
        put<W>(D[0], and_<W>(3, D[0]));                          // andi.w  #3,d0
        if (cc_ne()) RTS();                                      // bne.s   .rts
        A[0] = rom_enemy_02341A_palette_death;                   // lea     rom_enemy_02341A_palette_death,a0
        JSR(0x023BC0, palette_fade_white);                       // jsr     palette_fade_white
        put(D[0], move<L>(flash_sound));                         // move.l  #$30000615,d0
        TAIL(m68k_023BC8);                                       // bra.s   m68k_023BC8
    }
    rmw<B>(A[6] + head::flags, bset<B>, dying_bit);  // .blast: bset #7,1(a6)
    put(D[0], move<L>(flash_sound));                 // move.l  #$30000615,d0
    JSR(0x023BDA, sound_request_new);                // jsr     sound_request_new
    put(D[2], moveq(8));                             // moveq   #8,d2
    JSR(0x023BE2, sound_fade_music);                 // jsr     sound_fade_music
    HELPER(layer2_enemy_blast());
    RTS();  // rts
}

// Kill or time-out: nothing can be hit any more, the death sequence starts
// with 200 frames of burning, and every hittable record of part pool A is
// destroyed by the players in play. Ends the routine.
static void layer2_enemy_destroyed() {
    using namespace layer2_enemy;
    for (uint32_t p : {anchor_a1, anchor_a2, anchor_b1, anchor_b2, gun}) {
        rmw<B>(A[6] + p, bclr<B>, part::bit_shootable);  // bclr    #5,p(a6)
    }
    rmw<B>(ram_stage_obj_flags, bset<B>, defeated_bit);  // bset    #6,ram_stage_obj_flags
    clr<B>(A[5] + enable_bits);                          // clr.b   52(a5)
    wr<W>(A[6] + pattern_countdown, move<W>(0x00C8));    // move.w  #$c8,28(a6)
    JSR(0x02435C, m68k_0525FC);                          // jsr     m68k_0525FC
    TAIL(m68k_024362);                                   // runs on into m68k_024362
}

// ---- Flight ------------------------------------------------------------------

// D0.w := the larger axis A of the players in play (0 when none is).
static void layer2_enemy_players_front() {
    put(D[0], moveq(0));                                                       // moveq   #0,d0
    tst<W>(rd<W>(ram_player1));                                                // tst.w   ram_player1
    if (cc_mi()) put<W>(D[0], move<W>(rd<W>(ram_player1 + head::pos_a)));      // bpl.s / move.w ram_player1+2,d0
    tst<W>(rd<W>(ram_player2));                                                // tst.w   ram_player2
    if (cc_mi()) {                                                             // bpl.s   .done
        cmp<W>(rd<W>(ram_player2 + head::pos_a), D[0]);                        // cmp.w   ram_player2+2,d0
        if (cc_cs()) put<W>(D[0], move<W>(rd<W>(ram_player2 + head::pos_a)));  // bcc.s / move.w ram_player2+2,d0
    }
}

// Heading toward (D2, D3) from the body's point on the layer; the speed
// starts again from 0.
static void layer2_enemy_head_for() {
    using namespace layer2_enemy;
    push(move<W>(rd<W>(A[6] + head::pos_b)));      // move.w  4(a6),-(a7)
    put<W>(D[0], move<W>(rd<W>(ram_pan_offset)));  // move.w  ram_pan_offset,d0
    put<W>(D[0], add<W>(0x0A00, D[0]));            // addi.w  #$a00,d0
    rmw<W>(A[6] + head::pos_b, add<W>, D[0]);      // add.w   d0,4(a6)
    JSR(0x023E94, angle256_from_object);           // jsr     angle256_from_object
    wr<B>(A[6] + head::direction, move<B>(D[1]));  // move.b  d1,27(a6)
    wr<W>(A[6] + head::pos_b, move<W>(pop<W>()));  // move.w  (a7)+,4(a6)
    clr<B>(A[6] + head::speed);                    // clr.b   26(a6)
}

// In the first form the target moves forward on axis A, further when a
// player is far up the screen, unless the kind-B pods are broken while the
// kind-A pods are not. D2 keeps the target's axis A.
static void layer2_enemy_target_forward() {
    using namespace layer2_enemy;
    tst<B>(rd<B>(A[6] + form));                                 // tst.b   8(a6)
    if (cc_ne()) return;                                        // bne.s   .heading
    btst<B>(pods_b_broken_bit, rd<B>(A[5] + phase_flags));      // btst    #0,53(a5)
    if (cc_ne()) {                                              // beq.s   .players
        btst<B>(pods_a_broken_bit, rd<B>(A[5] + phase_flags));  // btst    #1,53(a5)
        if (cc_eq()) return;                                    // beq.s   .heading
    }
    layer2_enemy_players_front();               // .players
    cmp<W>(0x29FF, D[0]);                       // cmpi.w  #$29ff,d0
    if (cc_hi()) {                              // bls.s   .near
        put<W>(D[2], add<W>(0x1200, D[2]));     // addi.w  #$1200,d2
        wr<W>(A[5] + target_a, move<W>(D[2]));  // move.w  d2,36(a5)
        return;
    }
    btst<B>(pods_b_broken_bit, rd<B>(A[5] + phase_flags));  // .near: btst #0,53(a5)
    if (cc_ne()) return;                                    // bne.s   .heading
    put<W>(D[2], add<W>(0x0C00, D[2]));                     // addi.w  #$c00,d2
    wr<W>(A[5] + target_a, move<W>(D[2]));                  // move.w  d2,36(a5)
}

// A new random target; the axis-B target is drawn until it differs from
// the current one.
static void layer2_enemy_new_target() {
    using namespace layer2_enemy;
    JSR(0x023E2A, random_byte_b);                        // jsr     random_byte_b
    put<W>(D[0], and_<W>(0x1C, D[0]));                   // andi.w  #$1c,d0
    A[0] = rom_enemy_02341A_targets;                     // lea     rom_enemy_02341A_targets,a0
    put<W>(D[2], move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w  0(a0,d0.w),d2
    cmp<W>(rd<W>(A[5] + target_a), D[2]);                // cmp.w   36(a5),d2
    if (cc_ne()) wr<W>(A[5] + target_a, move<W>(D[2]));  // beq.s / move.w d2,36(a5)
    // Mended: the game draws the axis-B target again without end while it
    // equals the current one; here the last draw is kept after retry_limit
    // of them.
    Retries draws;
    do {
        JSR(0x023E46, random_byte_b);                            // .redraw: jsr random_byte_b
        put<W>(D[0], and_<W>(0x1C, D[0]));                       // andi.w  #$1c,d0
        A[0] = rom_enemy_02341A_targets;                         // lea     rom_enemy_02341A_targets,a0
        put<W>(D[3], move<W>(rd<W>(A[0] + 2 + sext<W>(D[0]))));  // move.w 2(a0,d0.w),d3
        cmp<W>(rd<W>(A[5] + target_b), D[3]);                    // cmp.w   38(a5),d3
    } while (cc_eq() && draws.again());                          // beq.s   .redraw
    wr<W>(A[5] + target_b, move<W>(D[3]));                       // move.w  d3,38(a5)
}

// The speed follows the distance in D0.w: up by one every 16 frames, down
// by one every other frame, toward min(distance / 256 + 1, 8).
static void layer2_enemy_speed() {
    put<W>(D[0], lsr<W>(8, D[0]));                           // lsr.w   #8,d0
    put<W>(D[0], add<W>(1, D[0]));                           // addq.w  #1,d0
    cmp<W>(8, D[0]);                                         // cmpi.w  #8,d0
    if (cc_hi()) put(D[0], moveq(8));                        // bls.s / moveq #8,d0
    cmp<B>(rd<B>(A[6] + head::speed), D[0]);                 // cmp.b   26(a6),d0
    if (cc_eq()) return;                                     // beq.s   .done
    if (cc_hi()) {                                           // bls.s   .slower
        put<W>(D[1], move<W>(rd<W>(ram_frame_counter)));     // move.w  ram_frame_counter,d1
        put<W>(D[1], and_<W>(15, D[1]));                     // andi.w  #15,d1
        if (cc_eq()) rmw<B>(A[6] + head::speed, add<B>, 1);  // bne.s / addq.b #1,26(a6)
        return;
    }
    put<W>(D[1], move<W>(rd<W>(ram_frame_counter)));     // .slower: move.w ram_frame_counter,d1
    put<W>(D[1], and_<W>(1, D[1]));                      // andi.w  #1,d1
    if (cc_eq()) rmw<B>(A[6] + head::speed, sub<B>, 1);  // bne.s / subq.b #1,26(a6)
}

// One frame of flight: the body turns toward its target every eighth frame,
// moves and drags layer 2 with it; then the stage of the flight by the
// distance left: the entry flight, the first hover point, roaming.
static void layer2_enemy_flight() {
    using namespace layer2_enemy;
    rmw<W>(A[6] + head::pos_a, add<W>, body_lift);      // addi.w  #$2800,2(a6)
    put<W>(D[7], move<W>(rd<W>(ram_pan_offset)));       // move.w  ram_pan_offset,d7
    put<W>(D[7], add<W>(0x0A00, D[7]));                 // addi.w  #$a00,d7
    rmw<W>(A[6] + head::pos_b, add<W>, D[7]);           // add.w   d7,4(a6)
    put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));    // move.w  ram_frame_counter,d0
    put<W>(D[0], and_<W>(7, D[0]));                     // andi.w  #7,d0
    if (cc_eq()) {                                      // bne.s   .move
        put<W>(D[2], move<W>(rd<W>(A[5] + target_a)));  // move.w  36(a5),d2
        put<W>(D[2], add<W>(body_lift, D[2]));          // addi.w  #$2800,d2
        put<W>(D[3], move<W>(rd<W>(A[5] + target_b)));  // move.w  38(a5),d3
        JSR(0x023DBC, angle256_from_object);            // jsr     angle256_from_object
        wr<B>(A[6] + head::direction, move<B>(D[1]));   // move.b  d1,27(a6)
    }
    JSR(0x023DC6, move256_object);                    // .move: jsr move256_object
    put(D[5], moveq(8));                              // moveq   #8,d5
    JSR(0x023DCE, layer_object_move);                 // jsr     layer_object_move
    put<W>(D[2], move<W>(rd<W>(A[5] + target_a)));    // move.w  36(a5),d2
    put<W>(D[2], add<W>(body_lift, D[2]));            // addi.w  #$2800,d2
    put<W>(D[3], move<W>(rd<W>(A[5] + target_b)));    // move.w  38(a5),d3
    JSR(0x023DE0, distance_to_point);                 // jsr     distance_to_point
    rmw<W>(A[6] + head::pos_a, sub<W>, body_lift);    // subi.w  #$2800,2(a6)
    rmw<W>(A[6] + head::pos_b, sub<W>, D[7]);         // sub.w   d7,4(a6)
    btst<B>(roaming_bit, rd<B>(A[5] + phase_flags));  // btst    #7,53(a5)
    if (cc_ne()) {                                    // beq.s   .hover
        cmp<W>(arrived, D[0]);                        // cmpi.w  #$80,d0
        if (cc_hi()) return layer2_enemy_speed();     // bls.s   .new
    } else {
        btst<B>(arrived_bit, rd<B>(A[5] + phase_flags));       // .hover: btst #6,53(a5)
        if (cc_ne()) {                                         // beq.s   .entry
            cmp<W>(arrived, D[0]);                             // cmpi.w  #$80,d0
            if (cc_hi()) return layer2_enemy_speed();          // bhi.s   .speed
            rmw<B>(A[5] + phase_flags, bset<B>, roaming_bit);  // bset #7,53(a5)
        } else {
            cmp<W>(0x1000, D[0]);                              // .entry: cmpi.w #$1000,d0
            if (cc_hi()) return;                               // bhi.s   .done
            cmp<W>(arrived, D[0]);                             // cmpi.w  #$80,d0
            if (cc_hi()) return layer2_enemy_speed();          // bhi.s   .speed
            rmw<B>(A[5] + phase_flags, bset<B>, arrived_bit);  // bset    #6,53(a5)
            wr<L>(A[5] + target_a, move<L>(0x40002800));       // move.l  #$40002800,36(a5)
            put<W>(D[2], move<W>(0x4000));                     // move.w  #$4000,d2
            put<W>(D[3], move<W>(0x2800));                     // move.w  #$2800,d3
            layer2_enemy_target_forward();
            HELPER(layer2_enemy_head_for());
            return;
        }
    }
    HELPER(layer2_enemy_new_target());  // .new
    layer2_enemy_target_forward();
    HELPER(layer2_enemy_head_for());
}

// ---- Pods, events, forms -------------------------------------------------------

// Pod groups broken: both of kind B make the kind-A cores hittable, move
// the target back and restart the patterns; both of kind A only set a flag.
static void layer2_enemy_pod_breaks() {
    using namespace layer2_enemy;
    btst<B>(pods_b_broken_bit, rd<B>(A[5] + phase_flags));               // btst    #0,53(a5)
    if (cc_eq()) {                                                       // bne.s   .kind_a
        put<W>(D[0], move<W>(rd<W>(A[6] + pod_b1)));                     // move.w  $120(a6),d0
        put<W>(D[0], and_<W>(0x000F, D[0]));                             // andi.w  #$f,d0
        if (cc_ne()) {                                                   // beq.s   .kind_a
            put<W>(D[0], move<W>(rd<W>(A[6] + pod_b2)));                 // move.w  $180(a6),d0
            put<W>(D[0], and_<W>(0x000F, D[0]));                         // andi.w  #$f,d0
            if (cc_ne()) {                                               // beq.s   .kind_a
                rmw<B>(A[5] + phase_flags, bset<B>, pods_b_broken_bit);  // bset #0,53(a5)
                rmw<W>(A[5] + target_a, sub<W>, 0x0C00);                 // subi.w #$c00,36(a5)
                rmw<B>(A[6] + anchor_a1, bset<B>, part::bit_shootable);  // bset #5,$40(a6)
                rmw<B>(A[6] + anchor_a2, bset<B>, part::bit_shootable);  // bset #5,$c0(a6)
                clr<W>(A[6] + pattern_index);                            // clr.w   10(a6)
                wr<W>(A[6] + pattern_countdown, move<W>(0x006C));        // move.w  #$6c,28(a6)
            }
        }
    }
    btst<B>(pods_a_broken_bit, rd<B>(A[5] + phase_flags));   // .kind_a: btst #1,53(a5)
    if (cc_ne()) return;                                     // bne.s   .done
    put<W>(D[0], move<W>(rd<W>(A[6] + pod_a1)));             // move.w  $20(a6),d0
    put<W>(D[0], and_<W>(0x000F, D[0]));                     // andi.w  #$f,d0
    if (cc_eq()) return;                                     // beq.s   .done
    put<W>(D[0], move<W>(rd<W>(A[6] + pod_a2)));             // move.w  $a0(a6),d0
    put<W>(D[0], and_<W>(0x000F, D[0]));                     // andi.w  #$f,d0
    if (cc_eq()) return;                                     // beq.s   .done
    rmw<B>(A[5] + phase_flags, bset<B>, pods_a_broken_bit);  // bset    #1,53(a5)
}

// The events of the frame count: the kind-B cores and the gun part become
// hittable at 240; the two halves of the body's picture at 2 and 20.
static void layer2_enemy_events() {
    using namespace layer2_enemy;
    cmp<W>(240, rd<W>(A[5] + frame_count));                         // cmpi.w  #240,26(a5)
    if (cc_eq()) {                                                  // bne.s   .half1
        rmw<B>(ram_stage_obj_flags, bset<B>, no_pool_objects_bit);  // bset    #5,ram_stage_obj_flags
        rmw<B>(A[6] + anchor_b1, bset<B>, part::bit_shootable);     // bset    #5,$140(a6)
        rmw<B>(A[6] + anchor_b2, bset<B>, part::bit_shootable);     // bset    #5,$1a0(a6)
        rmw<B>(A[6] + gun, bset<B>, part::bit_shootable);           // bset    #5,$280(a6)
    }
    cmp<W>(2, rd<W>(A[5] + frame_count));                   // .half1: cmpi.w #2,26(a5)
    if (cc_eq()) {                                          // bne.s   .half2
        A[0] = ram_layer2_tiles + 0x340;                    // lea     $700340,a0
        put(D[0], move<L>(body_tile_attr << 16 | 0x3190));  // move.l  #$7d003190,d0
        put(D[2], moveq(6));                                // moveq   #6,d2
        put(D[3], moveq(7));                                // moveq   #7,d3
        JSR(0x023F3C, fill_tile_block);                     // jsr     fill_tile_block
    }
    cmp<W>(20, rd<W>(A[5] + frame_count));                  // .half2: cmpi.w #20,26(a5)
    if (cc_eq()) {                                          // bne.s   .done
        A[0] = ram_layer2_tiles + 0x324;                    // lea     $700324,a0
        put(D[0], move<L>(body_tile_attr << 16 | 0x31C8));  // move.l  #$7d0031c8,d0
        put(D[2], moveq(6));                                // moveq   #6,d2
        put(D[3], moveq(7));                                // moveq   #7,d3
        JSR(0x023F5C, fill_tile_block);                     // jsr     fill_tile_block
    }
}

// D0 := the hit points below which the first form ends, by stage number.
static void layer2_enemy_form_threshold() {
    put(D[0], move<L>(0x00008E50));               // move.l  #$8e50,d0
    cmp<W>(1, rd<W>(ram_stage_number));           // cmpi.w  #1,ram_stage_number
    if (cc_eq()) put(D[0], move<L>(0x0000B520));  // bne.s / move.l #$b520,d0
    cmp<W>(2, rd<W>(ram_stage_number));           // cmpi.w  #2,ram_stage_number
    if (cc_eq()) put(D[0], move<L>(0x0000C210));  // bne.s / move.l #$c210,d0
}

// D0 := the hit points at or below which the colour warns, by form and
// stage number.
static void layer2_enemy_warning_threshold() {
    using namespace layer2_enemy;
    tst<B>(rd<B>(A[6] + form));                       // tst.b   8(a6)
    if (cc_eq()) {                                    // bne.s   .second
        put(D[0], move<L>(0x0000C940));               // move.l  #$c940,d0
        tst<W>(rd<W>(ram_stage_number));              // tst.w   ram_stage_number
        if (cc_eq()) put(D[0], move<L>(0x00009A88));  // bne.s / move.l #$9a88,d0
        return;
    }
    put(D[0], move<L>(0x00001E30));               // .second: move.l #$1e30,d0
    tst<W>(rd<W>(ram_stage_number));              // tst.w   ram_stage_number
    if (cc_eq()) put(D[0], move<L>(0x000017B8));  // bne.s / move.l #$17b8,d0
}

// D0 := the kill score (BCD) by stage number.
static void layer2_enemy_kill_score() {
    put(D[0], move<L>(0x00002000));               // move.l  #$2000,d0
    cmp<W>(1, rd<W>(ram_stage_number));           // cmpi.w  #1,ram_stage_number
    if (cc_eq()) put(D[0], move<L>(0x00001500));  // bne.s / move.l #$1500,d0
    tst<W>(rd<W>(ram_stage_number));              // tst.w   ram_stage_number
    if (cc_eq()) put(D[0], move<L>(0x00001000));  // bne.s / move.l #$1000,d0
}

// The form change (D1 = the gun part's hit flags): a score, the patterns
// start again in the second form, the gun part rests 28 frames, every
// intact pod is blown off and the body bursts.
static void layer2_enemy_form_change() {
    using namespace layer2_enemy;
    put(D[0], move<L>(0x00000800));                    // move.l  #$800,d0
    A[6] += gun;                                       // lea     $280(a6),a6
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));     // move.l  2(a6),d2
    JSR(0x024070, score_add_kill);                     // jsr     score_add_kill
    A[6] = rd<L>(A[5] + task::first_part);             // movea.l 6(a5),a6
    wr<B>(A[6] + form, move<B>(1));                    // move.b  #1,8(a6)
    clr<W>(A[6] + pattern_index);                      // clr.w   10(a6)
    clr<B>(A[5] + enable_bits);                        // clr.b   52(a5)
    wr<W>(A[6] + pattern_countdown, move<W>(0x00B4));  // move.w  #$b4,28(a6)
    JSR(0x02408E, cancel_bullets);                     // jsr     cancel_bullets
    for (uint32_t p = side_gun; p < gun; p += part::size) {
        wr<B>(A[6] + p, move<B>(0x80));  // move.b  #$80,p(a6)
    }
    rmw<B>(A[6] + gun, bclr<B>, part::bit_shootable);  // bclr    #5,$280(a6)
    wr<B>(A[6] + rebuild, move<B>(0x1C));              // move.b  #$1c,9(a6)
    struct Pod {
        uint32_t lead, anchor;
        uint8_t blow_off;
    };
    for (const Pod& pod : {Pod{pod_a1, anchor_a1, 0x0C}, Pod{pod_a2, anchor_a2, 0x0E}, Pod{pod_b1, anchor_b1, 0x04},
                           Pod{pod_b2, anchor_b2, 0x06}}) {
        put<B>(D[0], move<B>(rd<B>(A[6] + pod.lead + head::flags)));  // move.b  lead+1(a6),d0
        put<B>(D[0], and_<B>(0x0F, D[0]));                            // andi.b  #$f,d0
        if (cc_ne()) continue;                                        // bne.s   .next
        wr<B>(A[6] + pod.lead + 16, move<B>(pod.blow_off));           // move.b  #blow_off,lead+16(a6)
        rmw<B>(A[6] + pod.anchor, bclr<B>, part::bit_shootable);      // bclr    #5,anchor(a6)
    }
    JSR(0x024106, fx_preset_type18);       // jsr     fx_preset_type18
    put<W>(D[3], move<W>(0));              // move.w  #0,d3
    A[0] = ram_spawn_params;               // lea     ram_spawn_params,a0
    wr<W>(A[0] + 20, move<W>(0x0101));     // move.w  #$101,20(a0)
    wr<W>(A[0] + 22, move<W>(0x10));       // move.w  #$10,22(a0)
    clr<W>(A[0] + 24);                     // clr.w   24(a0)
    A[1] = rom_enemy_02341A_form_effects;  // lea     rom_enemy_02341A_form_effects,a1
    HELPER(layer2_enemy_effects(0x024134));
}

// The second form's body: the gun part hittable again, the whole picture
// in layer 2 and the sprites of the side guns, twin gun and gun part.
static void layer2_enemy_second_form() {
    using namespace layer2_enemy;
    rmw<B>(A[6] + gun, bset<B>, part::bit_shootable);   // bset    #5,$280(a6)
    A[0] = ram_layer2_tiles + 0x340;                    // lea     $700340,a0
    put(D[0], move<L>(body_tile_attr << 16 | 0x3200));  // move.l  #$7d003200,d0
    put(D[2], moveq(13));                               // moveq   #13,d2
    put(D[3], moveq(7));                                // moveq   #7,d3
    JSR(0x024156, fill_tile_block);                     // jsr     fill_tile_block
    rmw<W>(layer2_step_a, add<W>, 0x40);                // addi.w  #$40,ram_layer_steps+8
    rmw<W>(layer2_step_b, add<W>, 0x40);                // addi.w  #$40,ram_layer_steps+10
    A[0] = rom_enemy_02341A_second_form;                // lea     rom_enemy_02341A_second_form,a0
    for (uint32_t p : {side_gun, side_gun + part::size, hatch}) {
        wr<L>(A[6] + p + head::offset_a, move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,p+6(a6)
        wr<L>(A[6] + p + head::code, move<L>(rd<L>(postinc(A[0]))));      // move.l  (a0)+,p+12(a6)
    }
    wr<L>(A[6] + gun + head::offset_a, move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,$286(a6)
    wr<L>(A[6] + gun + head::code, move<L>(rd<L>(postinc(A[0]))));      // move.l  (a0)+,$28c(a6)
    wr<L>(A[6] + gun + 16, move<L>(rd<L>(postinc(A[0]))));              // move.l  (a0)+,$290(a6)
    wr<L>(A[6] + gun + 20, move<L>(rd<L>(postinc(A[0]))));              // move.l  (a0)+,$294(a6)
    wr<W>(A[6] + gun + 28, move<W>(rd<W>(postinc(A[0]))));              // move.w  (a0)+,$29c(a6)
    for (uint32_t p : {side_gun, side_gun + part::size, hatch}) {
        clr<B>(A[6] + p + head::flags);  // clr.b   p+1(a6)
        clr<B>(A[6] + p + 31);           // clr.b   p+31(a6)
    }
    rmw<B>(A[6] + side_gun + part::size + head::flags, add<B>, 0x40);  // addi.b #$40,$201(a6)
}

// The palette for a frame with a hit: the flash colour's, or the normal one.
static void layer2_enemy_hit_palette() {
    using namespace layer2_enemy;
    A[0] = rom_enemy_02341A_palette_normal;            // lea     rom_enemy_02341A_palette_normal,a0
    cmp<B>(colour_normal, D[7]);                       // cmpi.b  #$39,d7
    if (cc_ne()) A[0] = rom_enemy_02341A_palette_hit;  // beq.s / lea rom_enemy_02341A_palette_hit,a0
    JSR(0x024262, palette_fade_to_rom_list);           // jsr     palette_fade_to_rom_list
}

// A frame without a hit: the warning colour on two frames of sixteen while
// the hit points are low, else back to the normal colour.
static void layer2_enemy_idle_palette() {
    using namespace layer2_enemy;
    put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));  // move.w  ram_frame_counter,d0
    put<W>(D[0], and_<W>(0x0E, D[0]));                // andi.w  #$e,d0
    if (cc_eq()) {                                    // bne.s   .normal
        layer2_enemy_warning_threshold();
        cmp<L>(rd<L>(A[5] + hit_points), D[0]);       // cmp.l   22(a5),d0
        if (cc_cc()) {                                // bcs.s   .normal
            put(D[7], moveq(colour_warning));         // moveq   #$1e,d7
            A[0] = rom_enemy_02341A_palette_warning;  // lea     rom_enemy_02341A_palette_warning,a0
            JSR(0x0242A4, palette_fade_to_rom_list);  // jsr     palette_fade_to_rom_list
            return;
        }
    }
    cmp<B>(colour_normal, D[7]);                  // .normal: cmpi.b #$39,d7
    if (cc_ne()) {                                // beq.s   .colour
        A[0] = rom_enemy_02341A_palette_normal;   // lea     rom_enemy_02341A_palette_normal,a0
        JSR(0x0242BA, palette_fade_to_rom_list);  // jsr     palette_fade_to_rom_list
    }
    put(D[7], moveq(colour_normal));  // moveq   #$39,d7
}

// A hit on the gun part (D1 = its flags): the hit score, the flash colour
// in D7, and the damage collected since the last hit off the hit points.
// N comes back set when the hit points went below zero.
static void layer2_enemy_damage() {
    using namespace layer2_enemy;
    rmw<B>(A[6] + gun, and_<B>, enemy::hit_clear);                     // andi.b  #$e1,$280(a6)
    JSR(0x0241E2, score_add_hit);                                      // jsr     score_add_hit
    put<B>(D[7], move<B>(rd<B>(A[6] + gun + head::attr)));             // move.b  $28a(a6),d7
    cmp<B>(colour_warning, D[7]);                                      // cmpi.b  #$1e,d7
    if (cc_eq()) put(D[7], moveq(colour_normal));                      // bne.s / moveq #$39,d7
    put<B>(D[7], eor<B>(colour_flip, D[7]));                           // eori.b  #4,d7
    put(D[0], moveq(0));                                               // moveq   #0,d0
    put<W>(D[0], move<W>(0x7FFF));                                     // move.w  #$7fff,d0
    put<W>(D[0], sub<W>(rd<W>(A[6] + gun + part::hit_points), D[0]));  // sub.w   $298(a6),d0
    wr<W>(A[6] + gun + part::hit_points, move<W>(0x7FFF));             // move.w  #$7fff,$298(a6)
    rmw<L>(A[5] + hit_points, sub<L>, D[0]);                           // sub.l   d0,22(a5)
    wr<L>(gauge_value, move<L>(rd<L>(A[5] + hit_points)));             // move.l  22(a5),gauge_value
}

// The kill (D1 = the hit flags): the kill score at the gun part and its
// chained bullets turned into score; A6 back at part 0.
static void layer2_enemy_kill() {
    layer2_enemy_kill_score();
    A[6] += layer2_enemy::gun;                      // lea     $280(a6),a6
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    JSR(0x024216, score_add_kill);                  // jsr     score_add_kill
    JSR(0x02421C, cancel_bullets_credit);           // jsr     cancel_bullets_credit
    A[6] = rd<L>(A[5] + task::first_part);          // movea.l 6(a5),a6
}

// ---- Parts -------------------------------------------------------------------

// The parts follow the body: parts 15-20 on it, each pod anchor at the
// body's place of three frames ago, held beside the body and swinging on
// axis A with the swing phase, each pod's other records on its anchor.
static void layer2_enemy_place_parts() {
    using namespace layer2_enemy;
    tst<W>(rd<W>(ram_freeze));                         // tst.w   ram_freeze
    if (cc_eq()) rmw<B>(A[6] + swing + 1, add<B>, 3);  // bne.s / addq.b #3,13(a6)
    put<W>(D[1], move<W>(rd<W>(ram_pan_step)));        // move.w  ram_pan_step,d1
    for (uint32_t k = 0; k < 3; ++k) {
        rmw<W>(A[6] + delay_line + 4 * k + 2, sub<W>, D[1]);  // sub.w   d1,$36+4k(a6)
    }
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d0
    for (uint32_t p = side_gun; p <= gun; p += part::size) {
        wr<L>(A[6] + p + head::pos_a, move<L>(D[0]));  // move.l  d0,p+2(a6)
    }
    put(D[0], move<L>(rd<L>(A[6] + delay_line + 8)));  // move.l  $3c(a6),d0
    for (uint32_t p : {anchor_a1, anchor_a2, anchor_b1, anchor_b2}) {
        wr<L>(A[6] + p + head::pos_a, move<L>(D[0]));  // move.l  d0,p+2(a6)
    }
    struct Anchor {
        uint32_t at;
        int16_t b_high, b_low;
        uint16_t swing;
        uint32_t others[3];
    };
    static constexpr Anchor anchors[] = {
        {anchor_a1, 0, -0xC0, 0x00, {pod_a1, anchor_a1 + 0x20, anchor_a1 + 0x40}},
        {anchor_a2, 0xC0, 0, 0x40, {pod_a2, anchor_a2 + 0x20, anchor_a2 + 0x40}},
        {anchor_b1, 0, -0xC0, 0x80, {pod_b1, anchor_b1 + 0x20, 0}},
        {anchor_b2, 0xC0, 0, 0xC0, {pod_b2, anchor_b2 + 0x20, 0}},
    };
    for (const Anchor& a : anchors) {
        put(D[5], moveq(0));                                     // moveq   #0,d5
        put<W>(D[6], move<W>(a.at));                             // move.w  #at,d6
        put<W>(D[1], move<W>(0x0080));                           // move.w  #$80,d1
        put<W>(D[2], move<W>(0xFF80));                           // move.w  #-$80,d2
        put<W>(D[3], move<W>(static_cast<uint16_t>(a.b_high)));  // move.w  #b_high,d3
        put<W>(D[4], move<W>(static_cast<uint16_t>(a.b_low)));   // move.w  #b_low,d4
        JSR(0x0242F6 + a.at / 8, enemy_02341A_tether_part);      // jsr     enemy_02341A_tether_part
        put(D[0], moveq(0x10));                                  // moveq   #$10,d0
        put<W>(D[1], move<W>(rd<W>(A[6] + swing)));              // move.w  12(a6),d1
        if (a.swing != 0) put<W>(D[1], add<W>(a.swing, D[1]));   // addi.w  #swing,d1
        JSR(0x024306 + a.at / 8, velocity256_from_direction);    // jsr     velocity256_from_direction
        rmw<W>(A[6] + a.at + head::pos_a, add<W>, D[2]);         // add.w   d2,at+2(a6)
        put(D[0], move<L>(rd<L>(A[6] + a.at + head::pos_a)));    // move.l  at+2(a6),d0
        for (uint32_t other : a.others) {
            if (other != 0) wr<L>(A[6] + other + head::pos_a, move<L>(D[0]));  // move.l d0,other+2(a6)
        }
    }
    wr<L>(A[6] + delay_line + 8, move<L>(rd<L>(A[6] + delay_line + 4)));  // move.l  $38(a6),$3c(a6)
    wr<L>(A[6] + delay_line + 4, move<L>(rd<L>(A[6] + delay_line)));      // move.l  $34(a6),$38(a6)
    wr<L>(A[6] + delay_line, move<L>(rd<L>(A[6] + head::pos_a)));         // move.l  2(a6),$34(a6)
}

// The attack patterns, once roaming and while the enemy lives: a pattern
// runs until the countdown ends, a pause of 90 (70) frames follows, then
// the pattern of the next table entry.
static void layer2_enemy_patterns() {
    using namespace layer2_enemy;
    btst<B>(roaming_bit, rd<B>(A[5] + phase_flags));                    // btst    #7,53(a5)
    if (cc_eq()) return;                                                // beq.s   .done
    btst<B>(defeated_bit, rd<B>(ram_stage_obj_flags));                  // btst    #6,ram_stage_obj_flags
    if (cc_ne()) return;                                                // bne.s   .done
    rmw<W>(A[6] + pattern_countdown, sub<W>, 1);                        // subq.w  #1,28(a6)
    if (cc_cc()) return;                                                // bcc.s   .done
    tst<B>(rd<B>(A[5] + enable_bits));                                  // tst.b   52(a5)
    if (cc_ne()) {                                                      // beq.s   .next
        clr<B>(A[5] + enable_bits);                                     // clr.b   52(a5)
        wr<W>(A[6] + pattern_countdown, move<W>(0x005A));               // move.w  #$5a,28(a6)
        tst<B>(rd<B>(A[6] + form));                                     // tst.b   8(a6)
        if (cc_ne()) wr<W>(A[6] + pattern_countdown, move<W>(0x0046));  // beq.s / move.w #$46,28(a6)
        return;
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + pattern_index)));    // .next: move.w 10(a6),d0
    rmw<W>(A[6] + pattern_index, add<W>, 4);               // addq.w  #4,10(a6)
    A[0] = rom_enemy_02341A_patterns_first;                // lea     rom_enemy_02341A_patterns_first,a0
    tst<B>(rd<B>(A[6] + form));                            // tst.b   8(a6)
    if (cc_ne()) A[0] = rom_enemy_02341A_patterns_second;  // beq.s / lea rom_enemy_02341A_patterns_second,a0
    JSR_COMPUTED(0x0243A2, A[0] + sext<W>(D[0]));          // jsr     0(a0,d0.w)
}

// The gun part at rest: on every fourth frame it turns one 64-step toward
// the rest facing. Ends the routine.
static void layer2_enemy_gun_rest() {
    put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));       // .idle: move.w ram_frame_counter,d0
    put<W>(D[0], and_<W>(3, D[0]));                        // andi.w  #3,d0
    if (cc_ne()) TAIL(m68k_025F32);                        // bne.s   .draw
    put<B>(D[0], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d0
    put<B>(D[0], lsr<B>(2, D[0]));                         // lsr.b   #2,d0
    put(D[1], moveq(0x20));                                // moveq   #$20,d1
    JSR(0x025F24, turn_toward);                            // jsr     turn_toward
    put<W>(D[1], add<W>(D[1], D[1]));                      // add.w   d1,d1
    put<W>(D[1], add<W>(D[1], D[1]));                      // add.w   d1,d1
    JSR(0x025F2E, enemy_02341A_gun_face);                  // jsr     enemy_02341A_gun_face
    TAIL(m68k_025F32);                                     // .draw: runs on into m68k_025F32
}

// A homing weapon (A0 = its table by state): the gun part turns one step
// toward the target player (holding its facing when none is in play), then
// the state's routine. Ends the routine.
static void layer2_enemy_gun_homing() {
    tst<W>(rd<W>(ram_freeze));                                          // .homing: tst.w ram_freeze
    if (cc_ne()) TAIL(m68k_025F32);                                     // bne.s   .draw
    push(move<L>(A[0]));                                                // move.l  a0,-(a7)
    JSR(0x025EFA, home256_on_target_player);                            // jsr     home256_on_target_player
    if (cc_cs()) put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // bcc.s / move.b 27(a6),d1
    JSR(0x025F04, enemy_02341A_gun_face);                               // .face: jsr enemy_02341A_gun_face
    A[0] = pop<L>();                                                    // movea.l (a7)+,a0
    put<W>(D[0], move<W>(rd<W>(A[6])));                                 // move.w  (a6),d0
    put<W>(D[0], and_<W>(0x1F, D[0]));                                  // andi.w  #$1f,d0
    JSR_COMPUTED(0x025F12, A[0] + sext<W>(D[0]));                       // jsr     0(a0,d0.w)
    TAIL(m68k_025F32);                                                  // bra.s   .draw
}

// The gun part's first-form step (A6 = part 20): its weapon by the pattern
// byte, or back to rest when it cannot be hit or no weapon runs; then
// drawn. Ends the routine.
static void layer2_enemy_gun_first() {
    using namespace layer2_enemy;
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) RTS();                                // bmi.s   .rts
    rmw<W>(A[6] + head::pos_a, add<W>, 0x0380);        // addi.w  #$380,2(a6)
    btst<B>(part::bit_shootable, rd<B>(A[6]));         // btst    #5,(a6)
    if (cc_eq()) return layer2_enemy_gun_rest();       // beq.s   .idle
    put<B>(D[0], move<B>(rd<B>(A[5] + enable_bits)));  // move.b  52(a5),d0
    A[0] = rom_enemy_02341A_gun_pair;                  // lea     rom_enemy_02341A_gun_pair,a0
    btst<B>(gun_pair_bit, D[0]);                       // btst    #5,d0
    if (cc_ne()) return layer2_enemy_gun_homing();     // bne.s   .homing
    btst<B>(gun_sweep_bit, D[0]);                      // btst    #6,d0
    if (cc_ne()) {                                     // beq.s   .stream
        tst<W>(rd<W>(ram_freeze));                     // tst.w   ram_freeze
        if (cc_ne()) TAIL(m68k_025F32);                // bne.s   .draw
        put<W>(D[0], move<W>(rd<W>(A[6])));            // move.w  (a6),d0
        put<W>(D[0], and_<W>(0x1F, D[0]));             // andi.w  #$1f,d0
        A[0] = rom_enemy_02341A_gun_sweep;             // lea     rom_enemy_02341A_gun_sweep,a0
        JSR_COMPUTED(0x025ED8, A[0] + sext<W>(D[0]));  // jsr     0(a0,d0.w)
        TAIL(m68k_025F32);                             // bra.s   .draw
    }
    A[0] = rom_enemy_02341A_gun_stream;             // .stream: lea rom_enemy_02341A_gun_stream,a0
    btst<B>(gun_stream_bit, D[0]);                  // btst    #7,d0
    if (cc_ne()) return layer2_enemy_gun_homing();  // bne.s   .homing
    clr<B>(A[6] + head::flags);                     // clr.b   1(a6)
    return layer2_enemy_gun_rest();                 // bra.s   .idle
}

// The gun part's second-form step (A6 = part 20): the fan weapon while the
// pattern runs it, then the eye that turns toward the target player on
// every other frame. Ends the routine.
static void layer2_enemy_gun_second() {
    using namespace layer2_enemy;
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));              // move.b  1(a6),d4
    if (cc_mi()) RTS();                                            // bmi.s   .rts
    btst<B>(gun_pair_bit, rd<B>(A[5] + enable_bits));              // btst    #5,52(a5)
    if (cc_ne()) {                                                 // beq.s   .eye
        btst<B>(part::bit_shootable, rd<B>(A[6]));                 // btst    #5,(a6)
        if (cc_ne()) {                                             // beq.s   .eye
            tst<W>(rd<W>(ram_freeze));                             // tst.w   ram_freeze
            if (cc_eq()) {                                         // bne.s   .eye
                tst<W>(rd<W>(ram_no_fire_timer));                  // tst.w   ram_no_fire_timer
                if (cc_eq()) {                                     // bne.s   .eye
                    push(move<L>(rd<L>(A[6] + head::pos_a)));      // move.l  2(a6),-(a7)
                    rmw<W>(A[6] + head::pos_a, add<W>, 0x0EC0);    // addi.w  #$ec0,2(a6)
                    put<W>(D[0], move<W>(rd<W>(A[6])));            // move.w  (a6),d0
                    put<W>(D[0], and_<W>(0x1F, D[0]));             // andi.w  #$1f,d0
                    A[0] = rom_enemy_02341A_gun_fan;               // lea     rom_enemy_02341A_gun_fan,a0
                    JSR_COMPUTED(0x026432, A[0] + sext<W>(D[0]));  // jsr     0(a0,d0.w)
                    wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));  // move.l  (a7)+,2(a6)
                }
            }
        }
    }
    push(move<L>(rd<L>(A[6] + head::pos_a)));          // .eye: move.l 2(a6),-(a7)
    rmw<W>(A[6] + head::pos_a, add<W>, 0x0F40);        // addi.w  #$f40,2(a6)
    tst<W>(rd<W>(ram_frame_parity));                   // tst.w   ram_frame_parity
    if (cc_ne()) {                                     // beq.s   .place
        JSR(0x02644A, angle256_to_target_player);      // jsr     angle256_to_target_player
        if (cc_cc()) {                                 // bcs.s   .place
            put<B>(D[0], move<B>(rd<B>(A[6] + eye)));  // move.b  $28(a6),d0
            JSR(0x026454, turn256_toward);             // jsr     turn256_toward
            wr<B>(A[6] + eye, move<B>(D[0]));          // move.b  d0,$28(a6)
        }
    }
    put(D[0], moveq(0x30));                            // .place: moveq #$30,d0
    put(D[1], moveq(0));                               // moveq   #0,d1
    put<B>(D[1], move<B>(rd<B>(A[6] + eye)));          // move.b  $28(a6),d1
    JSR(0x026466, velocity256_from_direction);         // jsr     velocity256_from_direction
    rmw<W>(A[6] + head::pos_a, add<W>, D[2]);          // add.w   d2,2(a6)
    rmw<W>(A[6] + head::pos_b, add<W>, D[3]);          // add.w   d3,4(a6)
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x0200, D[1]));                // subi.w  #$200,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0200, D[2]));                // subi.w  #$200,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));   // move.w  10(a6),d3
    put<W>(D[4], move<W>(0x9C84));                     // move.w  #$9c84,d4
    put<W>(D[5], move<W>(0x0101));                     // move.w  #$101,d5
    JSR(0x02647E, sprite_put_regs_staged_d0);          // jsr     sprite_put_regs_staged_d0
    wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));      // move.l  (a7)+,2(a6)
    TAIL(m68k_026482);                                 // runs on into m68k_026482
}

// The routine of every part group, by form, from part 0; the gun part last.
// Ends the routine.
static void layer2_enemy_part_calls() {
    using namespace layer2_enemy;
    A[6] = rd<L>(A[5] + task::first_part);  // movea.l 6(a5),a6
    JSR(0x0243B0, enemy_02341A_draw_body);  // jsr     enemy_02341A_draw_body
    A[6] += pod_a1;                         // lea     $20(a6),a6
    JSR(0x0243BA, enemy_02341A_pod_a);      // jsr     enemy_02341A_pod_a
    A[6] += pod_a2 - pod_a1;                // lea     $80(a6),a6
    JSR(0x0243C4, enemy_02341A_pod_a);      // jsr     enemy_02341A_pod_a
    A[6] += pod_b1 - pod_a2;                // lea     $80(a6),a6
    JSR(0x0243CE, enemy_02341A_pod_b);      // jsr     enemy_02341A_pod_b
    A[6] += pod_b2 - pod_b1;                // lea     $60(a6),a6
    JSR(0x0243D8, enemy_02341A_pod_b);      // jsr     enemy_02341A_pod_b
    A[6] += side_gun - pod_b2;              // lea     $60(a6),a6
    A[0] = rd<L>(A[5] + task::first_part);  // movea.l 6(a5),a0
    tst<B>(rd<B>(A[0] + form));             // tst.b   8(a0)
    if (cc_eq()) {                          // bne.s   .second
        JSR(0x0243EA, m68k_02568E);         // jsr     m68k_02568E
        A[6] += part::size;                 // lea     $20(a6),a6
        JSR(0x0243F4, m68k_02568E);         // jsr     m68k_02568E
        A[6] += part::size;                 // lea     $20(a6),a6
        JSR(0x0243FE, enemy_02341A_hatch);  // jsr     enemy_02341A_hatch
        A[6] += part::size;                 // lea     $20(a6),a6
        JSR(0x024408, m68k_02568E);         // jsr     m68k_02568E
        A[6] += part::size;                 // lea     $20(a6),a6
        JSR(0x024412, m68k_02568E);         // jsr     m68k_02568E
        A[6] += part::size;                 // lea     $20(a6),a6
        return layer2_enemy_gun_first();    // bra.w   .gun_first
    }
    JSR(0x024420, enemy_02341A_side_gun);  // .second: jsr enemy_02341A_side_gun
    A[6] += part::size;                    // lea     $20(a6),a6
    JSR(0x02442A, enemy_02341A_side_gun);  // jsr     enemy_02341A_side_gun
    A[6] += part::size;                    // lea     $20(a6),a6
    JSR(0x024434, enemy_02341A_twin_gun);  // jsr     enemy_02341A_twin_gun
    A[6] += gun - hatch;                   // lea     $60(a6),a6
    return layer2_enemy_gun_second();      // bra.w   .gun_second
}

// ---- The frame -----------------------------------------------------------------

GAME_ROUTINE(0x023922, enemy_02341A_update) {
    using namespace layer2_enemy;
    tst<W>(rd<W>(ram_freeze));                                    // tst.w   ram_freeze
    if (cc_eq()) {                                                // bne.s   .dying
        rmw<B>(A[5] + phase_flags, bclr<B>, shadow_counted_bit);  // bclr    #5,53(a5)
        HELPER(layer2_enemy_engine());
        HELPER(layer2_enemy_smoke());
    }
    btst<B>(dying_bit, rd<B>(A[6] + head::flags));  // .dying: btst #7,1(a6)
    if (cc_ne()) {                                  // beq.s   .defeated
        tst<W>(rd<W>(ram_fade_ctl));                // tst.w   ram_fade_ctl
        if (cc_ne()) RTS();                         // bne.s   .rts
        JSR(0x023AC0, m68k_052640);                 // jsr     m68k_052640
        TAIL(m68k_023AC4);                          // runs on into m68k_023AC4
    }
    btst<B>(defeated_bit, rd<B>(ram_stage_obj_flags));     // .defeated: btst #6,ram_stage_obj_flags
    if (cc_ne()) {                                         // beq.s   .pods
        btst<B>(flashing_bit, rd<B>(A[6] + head::flags));  // btst    #6,1(a6)
        if (cc_ne()) return layer2_enemy_flashes();        // bne.w   .flashes
        rmw<W>(A[6] + pattern_countdown, sub<W>, 1);       // subq.w  #1,28(a6)
        if (cc_eq()) {                                     // bne.s   .burn
            HELPER(layer2_enemy_burn_out());
            return layer2_enemy_flashes();
        }
        HELPER(layer2_enemy_burn());  // .burn
    }
    // Kept as the game does it: the kind-B break also runs while the enemy
    // burns and sets word +28, then the burning\'s countdown, to 108.
    layer2_enemy_pod_breaks();                  // .pods
    tst<W>(rd<W>(ram_freeze));                  // tst.w   ram_freeze
    if (cc_eq()) {                              // bne.s   .events
        rmw<W>(A[5] + frame_count, add<W>, 1);  // addq.w  #1,26(a5)
        HELPER(layer2_enemy_flight());
    }
    HELPER(layer2_enemy_events());  // .events
    // Kept as the game does it: the time-out test runs on while the enemy
    // burns, so a kill shortly before count 0x4650 starts the burning again.
    cmp<W>(timeout_after, rd<W>(A[5] + frame_count));                   // cmpi.w  #$459b,26(a5)
    if (cc_hi()) {                                                      // bls.s   .form
        JSR(0x023F8A, live_player_bits);                                // jsr     live_player_bits
        tst<W>(D[0]);                                                   // tst.w   d0
        if (cc_eq()) rmw<W>(A[5] + frame_count, sub<W>, timeout_hold);  // bne.s / subi.w #180,26(a5)
        cmp<W>(timeout_at, rd<W>(A[5] + frame_count));                  // cmpi.w  #$4650,26(a5)
        if (cc_eq()) {                                                  // bne.s   .form
            JSR(0x023FA6, cancel_bullets);                              // jsr     cancel_bullets
            put(D[0], moveq(-1));                                       // moveq   #-1,d0
            wr<L>(A[5] + hit_points, move<L>(D[0]));                    // move.l  d0,22(a5)
            wr<L>(gauge_value, move<L>(D[0]));                          // move.l  d0,gauge_value
            return layer2_enemy_destroyed();                            // bra.w   .destroyed
        }
    }
    tst<B>(rd<B>(A[6] + form));  // .form: tst.b 8(a6)
    if (cc_eq()) {               // bne.s   .rebuild
        layer2_enemy_form_threshold();
        cmp<L>(rd<L>(A[5] + hit_points), D[0]);               // cmp.l   22(a5),d0
        if (cc_hi()) {                                        // bls.s   .hits
            put(D[1], moveq(enemy::hit_mask));                // moveq   #$1e,d1
            put<B>(D[1], and_<B>(rd<B>(A[6] + gun), D[1]));   // and.b   $280(a6),d1
            if (cc_ne()) HELPER(layer2_enemy_form_change());  // beq.s / bsr.w .form_change
        }
    } else {
        tst<B>(rd<B>(A[6] + rebuild));                        // .rebuild: tst.b 9(a6)
        if (cc_ne()) {                                        // beq.s   .hits
            rmw<B>(A[6] + rebuild, sub<B>, 1);                // subq.b  #1,9(a6)
            if (cc_eq()) HELPER(layer2_enemy_second_form());  // bne.s / bsr.w .second_form
        }
    }
    put<B>(D[7], move<B>(rd<B>(A[6] + gun + head::attr)));  // .hits: move.b $28a(a6),d7
    put(D[1], moveq(enemy::hit_mask));                      // moveq   #$1e,d1
    put<B>(D[1], and_<B>(rd<B>(A[6] + gun), D[1]));         // and.b   $280(a6),d1
    if (cc_ne()) {                                          // beq.s   .no_hit
        HELPER(layer2_enemy_damage());
        if (cc_mi()) {                        // bpl.s   .hit_palette
            JSR(0x0241FC, live_player_bits);  // jsr     live_player_bits
            tst<W>(D[0]);                     // tst.w   d0
            if (cc_ne()) {                    // beq.s   .refused
                HELPER(layer2_enemy_kill());
                return layer2_enemy_destroyed();  // bra.w   .destroyed
            }
            put(D[0], moveq(0x30));                   // .refused: moveq #$30,d0
            wr<L>(A[5] + hit_points, move<L>(D[0]));  // move.l  d0,22(a5)
            wr<L>(gauge_value, move<L>(D[0]));        // move.l  d0,gauge_value
        }
        HELPER(layer2_enemy_hit_palette());  // .hit_palette
    } else {
        HELPER(layer2_enemy_idle_palette());  // .no_hit
    }
    wr<B>(A[6] + hatch + head::attr, move<B>(D[7]));  // .colour: move.b d7,$22a(a6)
    wr<B>(A[6] + gun + head::attr, move<B>(D[7]));    // move.b  d7,$28a(a6)
    HELPER(layer2_enemy_place_parts());
    put(D[0], move<L>(rd<L>(A[5] + hit_points)));  // move.l  22(a5),d0
    JSR(0x024390, alloc_attached_from_list_l);     // jsr     alloc_attached_from_list_l
    HELPER(layer2_enemy_patterns());
    return layer2_enemy_part_calls();
}

}  // namespace game
