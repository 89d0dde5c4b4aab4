// The three-phase gunship (type 0x128CC): a one-part enemy on its movement
// script whose hit points come in three phases (phase word 8, 4, 0). Each
// frame, after movement, view test, hits, its debris burst and the body,
// it jumps through a small ROM table to the routine of its phase: a twin
// gun firing paired volleys, a spread gun firing three-way volleys, or
// nine-bullet salvos from three muzzles. A phase that runs out of hit
// points scores, refills from the ROM phase list and throws debris; the
// last one destroys the gunship. Later stages make it tougher and faster.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/first_range/first_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_128cc_work = 0x012942;  // 32 bytes to task +22..+53
constexpr uint32_t rom_enemy_128cc_parts = 0x012986;
// Entered at + the phase word: branch words for 0 and 4, the twin-gun
// routine itself at + 8.
constexpr uint32_t rom_enemy_128cc_phase_jumps = 0x012B60;
}  // namespace

namespace three_phase_gunship {
// Task fields.
constexpr uint32_t salvo_timer = 0x18;   /* byte */
constexpr uint32_t salvo_pause = 0x19;   /* byte */
constexpr uint32_t phase_record = 0x1A;  /* long: the current record of the phase list */
constexpr uint32_t spread_timer = 0x1E;  /* byte */
constexpr uint32_t spread_pause = 0x1F;  /* byte */
constexpr uint32_t twin_timer = 0x20;    /* byte */
constexpr uint32_t twin_pause = 0x21;    /* byte */
constexpr uint32_t salvos_left = 0x22;   /* byte */
constexpr uint32_t salvos_reload = 0x23; /* byte */
constexpr uint32_t spread_left = 0x24;   /* byte */
constexpr uint32_t spread_reload = 0x25; /* byte */
constexpr uint32_t twin_left = 0x26;     /* byte */
constexpr uint32_t twin_reload = 0x27;   /* byte */
constexpr uint32_t debris_timer = 0x28;  /* byte */
constexpr uint32_t debris_reload = 0x29; /* byte */
constexpr uint32_t debris_left = 0x2A;   /* word */
constexpr uint32_t debris_param = 0x2C;  /* word: to block word +4 */
constexpr uint32_t twin_dir = 0x32;      /* byte: 256-step direction of the twin volley */
constexpr uint32_t spread_dir = 0x33;    /* byte: of the spread volley */

// Part fields.
constexpr uint32_t phase_word = 0x1C;  /* word: 8, 4 or 0 */
constexpr uint32_t phase_param = 0x12; /* +0x12 word: from each phase record */
constexpr uint32_t refuse_flag = 0x1F; /* +0x1F byte: with the encounter word, no entry */

constexpr uint16_t blink_hp = 0x1F;
constexpr uint16_t no_player_dir = 0x80;
// Which way a salvo muzzle's first side point lies from its centre: the
// side offset subtracted (the other then added), or added.
enum class FirstSide { Subtracted, Added };
}  // namespace three_phase_gunship

GAME_ROUTINE(0x0128CE, enemy_128cc_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(enemy_128cc_init_body);
}

GAME_ROUTINE(0x0128D0, enemy_128cc_init_body) {
    A[0] = rom_enemy_128cc_parts;                         // lea     rom_enemy_128cc_parts,a0
    JSR(0x0128DC, copy_part_templates);                   // jsr     copy_part_templates
    A[0] = rom_enemy_128cc_work;                          // lea     rom_enemy_128cc_work,a0
    A[1] = A[5] + enemy::work;                            // lea     22(a5),a1
    wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,(a1)+
    wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,(a1)+
    wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,(a1)+
    for (int i = 0; i < 10; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    for (int i = 0; i < 4; ++i) wr<B>(postinc(A[1]), move<B>(rd<B>(postinc(A[0]))));   // move.b (a0)+,(a1)+
    // Later stages: longer salvo volleys, shorter pauses (8-bit, no clamp).
    put<B>(D[0], move<B>(rd<B>(ram_stage_number + 1)));               // move.b  ram_stage_number+1,d0
    rmw<B>(A[5] + three_phase_gunship::salvos_left, add<B>, D[0]);    // add.b   d0,34(a5)
    rmw<B>(A[5] + three_phase_gunship::salvos_reload, add<B>, D[0]);  // add.b   d0,35(a5)
    put<B>(D[0], lsl<B>(3, D[0]));                                    // lsl.b   #3,d0
    rmw<B>(A[5] + three_phase_gunship::salvo_pause, sub<B>, D[0]);    // sub.b   d0,25(a5)
    rmw<B>(A[5] + three_phase_gunship::spread_pause, sub<B>, D[0]);   // sub.b   d0,31(a5)
    rmw<B>(A[5] + three_phase_gunship::twin_pause, sub<B>, D[0]);     // sub.b   d0,33(a5)
    JSR(0x012926, place_from_stage_table);                            // jsr     place_from_stage_table
    JSR(0x01292C, run_move_script);                                   // jsr     run_move_script
    tst<B>(rd<B>(A[6] + three_phase_gunship::refuse_flag));           // tst.b   31(a6)
    if (cc_eq()) RTS();                                               // beq.s   .done
    tst<W>(rd<W>(ram_encounter_10DC50));                              // tst.w   ram_10DC50
    if (cc_ne()) TAIL(m68k_01293A);                                   // bne.s   m68k_01293A
    RTS();                                                            // .done: rts
}

GAME_ROUTINE(0x01293A, m68k_01293A) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0129A6, m68k_0129A6) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

// The rest of a staged entry after its position and attribute: code, zoom
// 1:1, size; the list pointer advances and the next entry is cleared.
static void three_phase_staged_rest(uint16_t code, uint16_t size) {
    wr<W>(postinc(A[0]), move<W>(code));                     // move.w  #code,(a0)+
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));  // move.l  #$1000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(size));                     // move.w  #size,(a0)+
    wr<L>(ram_staged_ptr_d4, move<L>(A[0]));                 // move.l  a0,ram_staged_ptr_d4
    clr<L>(A[0] + staged_entry::attr);                       // clr.l   4(a0)
}

// A staged entry at the position long + `delta` (one 32-bit add) with a
// fixed attribute, a code and a size.
static void three_phase_staged_plus(uint32_t delta, uint16_t attr, uint16_t code, uint16_t size) {
    A[0] = rd<L>(ram_staged_ptr_d4);                // movea.l ram_staged_ptr_d4,a0
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d0
    put(D[0], add<L>(delta, D[0]));                 // addi.l  #delta,d0
    wr<L>(postinc(A[0]), move<L>(D[0]));            // move.l  d0,(a0)+
    wr<W>(postinc(A[0]), move<W>(attr));            // move.w  #attr,(a0)+
    three_phase_staged_rest(code, size);
}

// A staged entry at the position long - `delta` (one 32-bit subtract) with
// the part's attribute, a code and a size.
static void three_phase_staged_minus(uint32_t delta, uint16_t code, uint16_t size) {
    A[0] = rd<L>(ram_staged_ptr_d4);                          // movea.l ram_staged_ptr_d4,a0
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));            // move.l  2(a6),d0
    put(D[0], sub<L>(delta, D[0]));                           // subi.l  #delta,d0
    wr<L>(postinc(A[0]), move<L>(D[0]));                      // move.l  d0,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(A[6] + head::attr)));  // move.w 10(a6),(a0)+
    three_phase_staged_rest(code, size);
}

// A gun piece at (D7.w, axis B - 0x600) with the part's attribute.
static void three_phase_gun_at_d7(uint16_t code) {
    A[0] = rd<L>(ram_staged_ptr_d4);                          // movea.l ram_staged_ptr_d4,a0
    wr<W>(postinc(A[0]), move<W>(D[7]));                      // move.w  d7,(a0)+
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_b)));         // move.w  4(a6),d0
    put<W>(D[0], sub<W>(0x0600, D[0]));                       // subi.w  #$600,d0
    wr<W>(postinc(A[0]), move<W>(D[0]));                      // move.w  d0,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(A[6] + head::attr)));  // move.w 10(a6),(a0)+
    wr<W>(postinc(A[0]), move<W>(code));                      // move.w  #code,(a0)+
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));   // move.l  #$1000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(0x0303));                    // move.w  #$303,(a0)+
    wr<L>(ram_staged_ptr_d4, move<L>(A[0]));                  // move.l  a0,ram_staged_ptr_d4
    clr<L>(A[0] + staged_entry::attr);                        // clr.l   4(a0)
}

// The registers of a shadow at (A - da, B + 0x400).
static void three_phase_shadow_regs(uint16_t da, uint16_t code) {
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d1
    put<W>(D[1], sub<W>(da, D[1]));                    // subi.w  #da,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    put<W>(D[2], add<W>(0x0400, D[2]));                // addi.w  #$400,d2
    put<W>(D[3], move<W>(0x3C30));                     // move.w  #$3c30,d3
    put<W>(D[4], move<W>(code));                       // move.w  #code,d4
    put<W>(D[5], move<W>(0x0202));                     // move.w  #$202,d5
}

// True (carry clear) when no gun may fire: frozen or held.
static bool three_phase_held() {
    tst<W>(rd<W>(ram_freeze));         // tst.w   ram_freeze
    if (cc_ne()) return true;          // bne.s   .hold
    tst<W>(rd<W>(ram_no_fire_timer));  // tst.w   ram_no_fire_timer
    return cc_ne();                    // bne.s   .hold
}

// True when axis B lies outside 0x0200-0x39FF or axis A outside lo-0x4FFF.
static bool three_phase_outside_guns(uint16_t lo) {
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d0
    put<W>(D[0], sub<W>(0x0200, D[0]));                // subi.w  #$200,d0
    cmp<W>(0x3800, D[0]);                              // cmpi.w  #$3800,d0
    if (cc_cc()) return true;                          // bcc.s   .outside
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d0
    put<W>(D[0], sub<W>(lo, D[0]));                    // subi.w  #lo,d0
    cmp<W>(0x5000 - lo, D[0]);                         // cmpi.w  #$5000-lo,d0
    return cc_cc();                                    // bcc.s   .outside
}

// At the first shot of a volley: task byte `to` := the direction from
// (A - da, B) to the target player, 0x80 with none.
static void three_phase_volley_aim(uint32_t to, uint16_t da, uint32_t ret) {
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d0
    put<W>(D[0], sub<W>(da, D[0]));                    // subi.w  #da,d0
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d1
    JSR(ret, angle256_from_point_to_target_player);    // jsr     angle256_from_point_to_target_player
    if (cc_cs()) put<W>(D[1], move<W>(three_phase_gunship::no_player_dir));  // bcc.s / move.w #$80,d1
    wr<B>(A[5] + to, move<B>(D[1]));                                         // move.b  d1,to(a5)
}

// The debris burst: every (+41) + 1 frames while pieces are left.
static void three_phase_debris_burst() {
    tst<W>(rd<W>(A[5] + three_phase_gunship::debris_left));       // tst.w   42(a5)
    if (cc_eq()) return;                                          // beq.s   .done
    rmw<B>(A[5] + three_phase_gunship::debris_timer, sub<B>, 1);  // subq.b  #1,40(a5)
    if (cc_cc()) return;                                          // bcc.s   .done
    wr<B>(A[5] + three_phase_gunship::debris_timer,
          move<B>(rd<B>(A[5] + three_phase_gunship::debris_reload)));  // move.b 41(a5),40(a5)
    rmw<W>(A[5] + three_phase_gunship::debris_left, sub<W>, 1);        // subq.w  #1,42(a5)
    wr<L>(ram_spawn_params + 0, move<L>(0));                           // move.l  #0,ram_spawn_params
    wr<W>(ram_spawn_params + 4,
          move<W>(rd<W>(A[5] + three_phase_gunship::debris_param)));  // move.w 44(a5),ram_spawn_params+4
    wr<W>(ram_spawn_params + 6, move<W>(0));                          // move.w  #0,ram_spawn_params+6
    wr<W>(ram_spawn_params + 8, move<W>(0));                          // move.w  #0,ram_spawn_params+8
    wr<W>(ram_spawn_params + 10, move<W>(0x0280));                    // move.w  #$280,ram_spawn_params+10
    wr<L>(ram_spawn_params + 12, move<L>(0x30FF2101));                // move.l  #$30ff2101,ram_spawn_params+12
    wr<L>(ram_spawn_params + 16, move<L>(0x00020000));                // move.l  #$20000,ram_spawn_params+16
    wr<W>(ram_spawn_params + 20, move<W>(0));                         // move.w  #0,ram_spawn_params+20
    wr<W>(ram_spawn_params + 22, move<W>(0xFFFE));                    // move.w  #-2,ram_spawn_params+22
    wr<L>(ram_spawn_params + 24, move<L>(0x00008023));                // move.l  #$8023,ram_spawn_params+24
    wr<W>(ram_spawn_params + 28, move<W>(0));                         // move.w  #0,ram_spawn_params+28
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                    // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris));                                // move.l  #$180000,d3
    JSR(0x012AB6, effect_spawn);                                      // jsr     effect_spawn
}

// The body (the extra sprite on every second frame, the part, its shadow),
// then the jump to the phase routine.
static void three_phase_body_and_phase() {
    HELPER(three_phase_debris_burst());
    tst<W>(rd<W>(ram_frame_parity));                                           // tst.w   ram_frame_parity
    if (cc_ne()) three_phase_staged_plus(0x0300FA00, 0x1530, 0x901E, 0x0103);  // beq.s .body
    JSR(0x012B20, sprite_put_object_staged_d4);                                // .body: jsr sprite_put_object_staged_d4
    three_phase_shadow_regs(0x1400, 0x9090);
    JSR(0x012B56, sprite_put_shadow_regs);  // jsr     sprite_put_shadow_regs
    // Kept as the game does it: the phase word indexes the table unchecked;
    // a value other than 0, 4 or 8 ends in the runtime's missing-code path.
    put<W>(D[0], move<W>(rd<W>(A[6] + three_phase_gunship::phase_word)));  // move.w  28(a6),d0
    JMP_COMPUTED(rom_enemy_128cc_phase_jumps + sext<W>(D[0]));             // jmp   phase_jumps(pc,d0.w)
}

// The end of a phase: its kill score, the next phase's hit points and
// debris, pool objects from the second stage on; or, after the last, the
// destruction.
static void three_phase_phase_end() {
    A[2] = rd<L>(A[5] + three_phase_gunship::phase_record);     // movea.l 26(a5),a2
    rmw<W>(A[6] + three_phase_gunship::phase_word, sub<W>, 4);  // subq.w  #4,28(a6)
    if (cc_cs()) {                                              // bcc.s   .next
        put(D[0], move<L>(rd<L>(A[2])));                        // move.l  (a2),d0
        JSR(0x012A40, score_add_kill_at);                       // jsr     score_add_kill_at
        put(D[0], moveq(0));                                    // moveq   #0,d0
        put<W>(D[2], move<W>(rd<W>(ram_stage_number)));         // move.w  ram_stage_number,d2
        JSR(0x012A50, spawn_pool_b95c_objects);                 // jsr     spawn_pool_b95c_objects
        TAIL(m68k_012A56);                                      // bra.s   m68k_012A56
    }
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                              // .next: move.l 2(a6),d2
    put(D[2], add<L>(rd<L>(A[2]), D[2]));                                       // add.l   (a2),d2
    put(D[0], move<L>(rd<L>(A[2] + 4)));                                        // move.l  4(a2),d0
    JSR(0x012A6A, score_add_kill);                                              // jsr     score_add_kill
    wr<W>(A[6] + three_phase_gunship::phase_param, move<W>(rd<W>(A[2] + 8)));   // move.w  8(a2),18(a6)
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                             // move.w  ram_stage_number,d0
    put<W>(D[0], lsl<W>(4, D[0]));                                              // lsl.w   #4,d0
    put<W>(D[0], add<W>(rd<W>(A[2] + 10), D[0]));                               // add.w   10(a2),d0
    wr<W>(A[6] + part::hit_points, move<W>(D[0]));                              // move.w  d0,24(a6)
    wr<L>(A[5] + three_phase_gunship::debris_left, move<L>(rd<L>(A[2] + 12)));  // move.l  12(a2),42(a5)
    A[2] += 16;                                                                 // lea     16(a2),a2
    wr<L>(A[5] + three_phase_gunship::phase_record, move<L>(A[2]));             // move.l  a2,26(a5)
    tst<W>(rd<W>(ram_stage_number));                                            // tst.w   ram_stage_number
    if (cc_ne()) {                                                              // beq.s   .burst
        put(D[0], moveq(0));                                                    // moveq   #0,d0
        put<W>(D[2], move<W>(rd<W>(ram_stage_number)));                         // move.w  ram_stage_number,d2
        JSR(0x012A9C, spawn_pool_b95c_objects);                                 // jsr     spawn_pool_b95c_objects
    }
    return three_phase_body_and_phase();
}

GAME_ROUTINE(0x0129AC, enemy_128cc_update) {
    if (enemy_dying()) {
        TAIL(m68k_0129A6);  // bra.s   m68k_0129A6
    }
    JSR(0x0129BA, run_move_script);    // .live: jsr run_move_script
    JSR(0x0129C0, outside_view_test);  // jsr     outside_view_test
    if (enemy_left_view()) TAIL(m68k_0129C6);
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(enemy::colour_flip, 0x0129EA));
        if (cc_mi()) return three_phase_phase_end();  // bmi.w   .phase_end
    } else {
        put(D[0], moveq(enemy::colour_normal));                                     // .no_hit: moveq #$20,d0
        tst<W>(rd<W>(A[6] + three_phase_gunship::phase_word));                      // tst.w   28(a6)
        if (cc_eq()) {                                                              // bne.s   .colour
            cmp<W>(three_phase_gunship::blink_hp, rd<W>(A[6] + part::hit_points));  // cmpi.w #$1f,24(a6)
            if (cc_ls()) {                                                          // bhi.s   .colour
                put(D[2], moveq(enemy::blink_frames));                              // moveq   #$0e,d2
                put<W>(D[2], and_<W>(rd<W>(ram_frame_counter), D[2]));              // and.w ram_frame_counter,d2
                if (cc_eq()) put(D[0], moveq(enemy::colour_low));                   // bne.s / moveq #$1e,d0
            }
        }
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // .colour: move.b d0,10(a6)
    return three_phase_body_and_phase();
}

GAME_ROUTINE(0x0129C6, m68k_0129C6) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x012A56, m68k_012A56) {
    TAIL(anim_start);  // jmp     anim_start
}

// Paired volleys from the twin gun, which recoils a pixel per shot.
GAME_ROUTINE(0x012B68, enemy_128cc_twin_gun_phase) {
    three_phase_staged_minus(0x0B7F0600, 0x9009, 0x0303);
    three_phase_shadow_regs(0x1640, 0x908C);
    JSR(0x012BAA, sprite_put_shadow_regs);             // jsr     sprite_put_shadow_regs
    put<W>(D[7], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d7
    put<W>(D[7], sub<W>(0x1000, D[7]));                // subi.w  #$1000,d7
    if (!three_phase_held()) {
        rmw<B>(A[5] + three_phase_gunship::twin_timer, sub<B>, 1);      // subq.b  #1,32(a5)
        if (cc_cs()) {                                                  // bcc.w   .gun
            wr<B>(A[5] + three_phase_gunship::twin_timer, move<B>(8));  // move.b  #8,32(a5)
            if (!three_phase_outside_guns(0x2800)) {
                put<B>(D[0], move<B>(rd<B>(A[5] + three_phase_gunship::twin_left)));  // move.b 38(a5),d0
                cmp<B>(rd<B>(A[5] + three_phase_gunship::twin_reload), D[0]);         // cmp.b   39(a5),d0
                if (cc_eq())
                    HELPER(three_phase_volley_aim(three_phase_gunship::twin_dir, 0x0C00, 0x012C0C));  // bne.s .fire
                put(D[0], move<L>(0xFFFE000D));                                      // .fire: move.l #$fffe000d,d0
                put<B>(D[1], move<B>(rd<B>(A[5] + three_phase_gunship::twin_dir)));  // move.b 50(a5),d1
                put(D[3], moveq(0));                                                 // moveq   #0,d3
                put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                       // move.l 2(a6),d2
                put(D[2], sub<L>(0x0C000380, D[2]));                                 // subi.l  #$c000380,d2
                JSR(0x012C3A, fire_bullet);                                          // jsr     fire_bullet
                put<W>(D[2], add<W>(0x0700, D[2]));                                  // addi.w  #$700,d2
                JSR(0x012C44, fire_bullet);                                          // jsr     fire_bullet
                put<W>(D[7], add<W>(0x0040, D[7]));                                  // addi.w  #$40,d7
                rmw<B>(A[5] + three_phase_gunship::twin_left, sub<B>, 1);            // subq.b  #1,38(a5)
                if (cc_cs()) {                                                       // bcc.s   .gun
                    wr<B>(A[5] + three_phase_gunship::twin_left,
                          move<B>(rd<B>(A[5] + three_phase_gunship::twin_reload)));  // move.b 39(a5),38(a5)
                    wr<B>(A[5] + three_phase_gunship::twin_timer,
                          move<B>(rd<B>(A[5] + three_phase_gunship::twin_pause)));  // move.b 33(a5),32(a5)
                }
            }
        }
    }
    three_phase_gun_at_d7(0x9000);  // .gun:
    three_phase_shadow_regs(0x1880, 0x9088);
    TAIL(m68k_012CB0);  // bra.s   m68k_012CB0
}

GAME_ROUTINE(0x012CB0, m68k_012CB0) {
    TAIL(sprite_put_shadow_regs);  // jmp     sprite_put_shadow_regs
}

// Three-way volleys from the spread gun, which recoils the other way.
GAME_ROUTINE(0x012CB6, enemy_128cc_spread_gun_phase) {
    put<W>(D[7], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d7
    put<W>(D[7], sub<W>(0x0B80, D[7]));                // subi.w  #$b80,d7
    if (!three_phase_held()) {
        rmw<B>(A[5] + three_phase_gunship::spread_timer, sub<B>, 1);      // subq.b  #1,30(a5)
        if (cc_cs()) {                                                    // bcc.w   .gun
            wr<B>(A[5] + three_phase_gunship::spread_timer, move<B>(6));  // move.b  #6,30(a5)
            if (!three_phase_outside_guns(0x2C00)) {
                put<B>(D[0], move<B>(rd<B>(A[5] + three_phase_gunship::spread_left)));  // move.b 36(a5),d0
                cmp<B>(rd<B>(A[5] + three_phase_gunship::spread_reload), D[0]);         // cmp.b   37(a5),d0
                if (cc_eq())
                    HELPER(three_phase_volley_aim(three_phase_gunship::spread_dir, 0x0980, 0x012D1A));  // bne.s .fire
                put(D[0], move<L>(0xFFFD000D));                                        // .fire: move.l #$fffd000d,d0
                put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                         // move.l 2(a6),d2
                put(D[2], sub<L>(0x09800000, D[2]));                                   // subi.l  #$9800000,d2
                put(D[3], moveq(0));                                                   // moveq   #0,d3
                put<B>(D[1], move<B>(rd<B>(A[5] + three_phase_gunship::spread_dir)));  // move.b 51(a5),d1
                JSR(0x012D3A, fire_bullet);                                            // jsr     fire_bullet
                put<B>(D[1], add<B>(14, D[1]));                                        // addi.b  #14,d1
                JSR(0x012D44, fire_bullet);                                            // jsr     fire_bullet
                put<B>(D[1], sub<B>(28, D[1]));                                        // subi.b  #28,d1
                JSR(0x012D4E, fire_bullet);                                            // jsr     fire_bullet
                put<W>(D[7], sub<W>(0x0040, D[7]));                                    // subi.w  #$40,d7
                rmw<B>(A[5] + three_phase_gunship::spread_left, sub<B>, 1);            // subq.b  #1,36(a5)
                if (cc_cs()) {                                                         // bcc.s   .gun
                    wr<B>(A[5] + three_phase_gunship::spread_left,
                          move<B>(rd<B>(A[5] + three_phase_gunship::spread_reload)));  // move.b 37(a5),36(a5)
                    wr<B>(A[5] + three_phase_gunship::spread_timer,
                          move<B>(rd<B>(A[5] + three_phase_gunship::spread_pause)));  // move.b 31(a5),30(a5)
                }
            }
        }
    }
    three_phase_gun_at_d7(0x9009);  // .gun:
    three_phase_shadow_regs(0x1640, 0x908C);
    TAIL(m68k_012DB8);  // bra.s   m68k_012DB8
}

GAME_ROUTINE(0x012DB8, m68k_012DB8) {
    TAIL(sprite_put_shadow_regs);  // jmp     sprite_put_shadow_regs
}

// One muzzle of the salvo: aimed from its centre (D7 packed), three bullets
// from the centre and two points beside it. *live := false when no player is live.
static void three_phase_salvo_muzzle(uint32_t side, uint32_t other, uint8_t spread,
                                     three_phase_gunship::FirstSide first, uint32_t ret, bool* live) {
    *live = false;
    put(D[0], move<L>(D[7]));                        // move.l  d7,d0
    put(D[0], swap(D[0]));                           // swap    d0
    put<W>(D[1], move<W>(D[7]));                     // move.w  d7,d1
    JSR(ret, angle256_from_point_to_target_player);  // jsr     angle256_from_point_to_target_player
    if (cc_cs()) return;                             // bcs.w   .done
    *live = true;
    put(D[0], move<L>(0xFFFC000D));  // move.l  #$fffc000d,d0
    put(D[3], moveq(0));             // moveq   #0,d3
    put(D[2], move<L>(D[7]));        // move.l  d7,d2
    JSR(ret + 0x14, fire_bullet);    // jsr     fire_bullet
    if (first == three_phase_gunship::FirstSide::Subtracted) {
        put(D[2], sub<L>(side, D[2]));  // subi.l  #side,d2
    } else {
        put(D[2], add<L>(side, D[2]));  // addi.l  #side,d2
    }
    put<B>(D[1], add<B>(spread, D[1]));  // addq.b  #spread,d1
    JSR(ret + 0x22, fire_bullet);        // jsr     fire_bullet
    if (first == three_phase_gunship::FirstSide::Subtracted) {
        put(D[2], add<L>(other, D[2]));  // addi.l  #other,d2
    } else {
        put(D[2], sub<L>(other, D[2]));  // subi.l  #other,d2
    }
    put<B>(D[1], sub<B>(2 * spread, D[1]));  // subq.b  #2*spread,d1
    JSR(ret + 0x30, fire_bullet);            // jsr     fire_bullet
}

// D7 := the position with axis A + da and axis B + db (16-bit each).
static void three_phase_centre(uint16_t da, uint16_t db) {
    put(D[7], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d7
    put<W>(D[7], add<W>(db, D[7]));                 // addi.w  #db,d7
    put(D[7], swap(D[7]));                          // swap    d7
    put<W>(D[7], add<W>(da, D[7]));                 // addi.w  #da,d7
    put(D[7], swap(D[7]));                          // swap    d7
}

// Nine-bullet salvos from three muzzles; draws nothing.
GAME_ROUTINE(0x012DBE, enemy_128cc_salvo_phase) {
    if (three_phase_held()) RTS();                               // bne.s   .done
    rmw<B>(A[5] + three_phase_gunship::salvo_timer, sub<B>, 1);  // subq.b  #1,24(a5)
    if (cc_cc()) RTS();                                          // bcc.s   .done
    wr<B>(A[5] + three_phase_gunship::salvo_timer, move<B>(4));  // move.b  #4,24(a5)
    JSR(0x012DDA, outside_box_test);                             // jsr     outside_box_test
    if (cc_cc()) {                                               // bcs.w   .count
        three_phase_centre(0xFB00, 0x0000);
        bool live = false;
        HELPER(three_phase_salvo_muzzle(0x010000C0, 0x00000180, 2, three_phase_gunship::FirstSide::Subtracted, 0x012DF2,
                                        &live));
        if (live) {
            three_phase_centre(0xFF80, 0xFB80);
            HELPER(three_phase_salvo_muzzle(0x004000C0, 0x00C00000, 4, three_phase_gunship::FirstSide::Added, 0x012E3E,
                                            &live));
        }
        if (live) {
            three_phase_centre(0xFF80, 0x0480);
            HELPER(three_phase_salvo_muzzle(0x008000C0, 0x00C00000, 4, three_phase_gunship::FirstSide::Subtracted,
                                            0x012E8A, &live));
        }
    }
    // Counted whether the salvo was fired or not.
    rmw<B>(A[5] + three_phase_gunship::salvos_left, sub<B>, 1);  // .count: subq.b #1,34(a5)
    if (cc_cc()) RTS();                                          // bcc.s   .done
    wr<B>(A[5] + three_phase_gunship::salvos_left,
          move<B>(rd<B>(A[5] + three_phase_gunship::salvos_reload)));  // move.b 35(a5),34(a5)
    wr<B>(A[5] + three_phase_gunship::salvo_timer,
          move<B>(rd<B>(A[5] + three_phase_gunship::salvo_pause)));  // move.b 25(a5),24(a5)
    RTS();                                                           // .done: rts
}

}  // namespace game
