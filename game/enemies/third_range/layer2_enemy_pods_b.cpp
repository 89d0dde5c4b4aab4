// The pod groups of kind B of the large enemy on tile layer 2 (parts 9-11
// and 12-14): the machine of the kind-A pods with three records (shell,
// core, turret) and no muzzle flash. The turret fires volleys of bullet
// pairs fanned around straight down, wider on later stages; in its second
// life the pod fires aimed bursts at the target player and switches player
// after each. Until the enemy's roaming phase begins a hit core is refilled,
// so the pods cannot be destroyed early.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/third_range/third_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_pod_b_expired = 0x024F48;           // branch slots by the state before the advance
constexpr uint32_t rom_pod_b_destroyed = 0x025028;         // branch slots by the state
constexpr uint32_t rom_pod_b_states = 0x025112;            // branch slots by the state
constexpr uint32_t rom_pod_b_turret = 0x0251B0;            // branch slots by the turret sub-state
constexpr uint32_t rom_pod_b_aimed = 0x02544A;             // branch slots by the aimed-burst sub-state
constexpr uint32_t rom_pod_b_second_life = 0x024F04;       // 16 bytes per side: the core's second-life sprite
constexpr uint32_t rom_pod_b_blown_off = 0x025618;         // debris list
constexpr uint32_t rom_pod_b_destroyed_debris = 0x02563A;  // debris list
}  // namespace

// Fields of a group, as offsets from its first record (A6; rec n at +32 n).
namespace pod_b {
constexpr uint32_t flags = 0x01; /* rec 0 byte +1: bit 7 dying, bit 6 side, bits 0-3 the state */
constexpr uint32_t colour = 0x0A;
constexpr uint32_t shell_frame = 0x0C;
constexpr uint32_t blow_off = 0x10; /* rec 0 byte +16 */
constexpr uint32_t timer = 0x11;    /* rec 0 byte +17: frames to the next state */
constexpr uint32_t core = 0x20;     /* rec 1: the core */
constexpr uint32_t core_pos = 0x22;
constexpr uint32_t core_offsets = 0x26; /* rec 1 long +6 */
constexpr uint32_t core_colour = 0x2A;
constexpr uint32_t core_frame = 0x2C;
constexpr uint32_t core_hp = 0x38;
constexpr uint32_t turret_state = 0x41; /* rec 2 byte +1 */
constexpr uint32_t turret_colour = 0x4A;
constexpr uint32_t turret_frame = 0x4C;
constexpr uint32_t volleys = 0x54; /* rec 2 byte +20: volleys left; +21 its reload */
constexpr uint32_t volleys_reload = 0x55;
constexpr uint32_t shot_timer = 0x56; /* rec 2 byte +22: volley period reload / aimed shot countdown */
constexpr uint32_t shot_period = 0x57;
constexpr uint32_t steps = 0x58;
constexpr uint32_t step_timer = 0x5A;
constexpr uint32_t step_reload = 0x5B;
constexpr uint32_t countdown = 0x5C;   /* rec 2 byte +28: charge, volley or wait countdown */
constexpr uint32_t wait = 0x5D;        /* rec 2 byte +29 */
constexpr uint32_t dying_count = 0x5C; /* rec 2 word +28 of a dying group */
constexpr uint32_t dying_shown = 0x5E;

constexpr uint32_t side_bit = 6;
constexpr uint32_t hittable_bit = 5;
constexpr uint32_t state_mask = 0x0F;
constexpr uint8_t colour_normal = 0x39;
constexpr uint8_t colour_flip = 0x04;
constexpr uint16_t blink_hp = 0x0332;
constexpr uint8_t burst_frames = 18;
constexpr uint32_t turrets_fire_bit = 1;  // of the task's pattern byte
constexpr uint32_t roaming_bit = 7;       // of the task's phase flags
constexpr uint32_t enemy_dying_bit = 6;   // of ram_stage_obj_flags
}  // namespace pod_b

static void pod_b_state() {
    put(D[0], moveq(pod_b::state_mask));                     // moveq   #$f,d0
    put<W>(D[0], and_<W>(rd<W>(A[6] + head::state), D[0]));  // and.w   (a6),d0
}

static bool pod_b_side_one() {
    btst<B>(pod_b::side_bit, rd<B>(A[6] + pod_b::flags));  // btst    #6,1(a6)
    return cc_ne();
}

GAME_ROUTINE(0x024F24, enemy_02341A_pod_b) {
    put<B>(D[4], move<B>(rd<B>(A[6] + pod_b::flags)));  // move.b  1(a6),d4
    if (cc_mi()) {                                      // bpl.s   .live
        tst<W>(rd<W>(A[6] + pod_b::dying_count));       // tst.w   $5c(a6)
        if (cc_eq()) RTS();                             // beq.s   .done
        rmw<W>(A[6] + pod_b::dying_count, sub<W>, 1);   // subq.w  #1,$5c(a6)
        rmw<W>(A[6] + pod_b::dying_shown, sub<W>, 1);   // subq.w  #1,$5e(a6)
        if (cc_mi()) RTS();                             // bmi.s   .done
        put<B>(D[0], move<B>(pod_b::colour_normal));    // move.b  #$39,d0
        TAIL(enemy_02341A_pod_b_draw);                  // bra.w   enemy_02341A_pod_b_draw
    }
    tst<B>(rd<B>(A[6] + pod_b::timer));      // .live: tst.b $11(a6)
    if (cc_eq()) TAIL(m68k_024FA8);          // beq.s   m68k_024FA8
    rmw<B>(A[6] + pod_b::timer, sub<B>, 1);  // subq.b  #1,$11(a6)
    if (cc_ne()) TAIL(m68k_024FDC);          // bne.s   m68k_024FDC
    pod_b_state();
    rmw<B>(A[6] + pod_b::flags, add<B>, 4);           // addq.b  #4,1(a6)
    JMP_COMPUTED(rom_pod_b_expired + sext<W>(D[0]));  // jmp     expired(pc,d0.w)
}

GAME_ROUTINE(0x024F50, m68k_024F50) {
    rmw<B>(A[6] + pod_b::core, bset<B>, pod_b::hittable_bit);       // bset    #5,$20(a6)
    wr<W>(A[6] + pod_b::shell_frame, move<W>(0x9DC7));              // move.w  #$9dc7,12(a6)
    clr<W>(A[6] + pod_b::steps);                                    // clr.w   $58(a6)
    clr<B>(A[6] + pod_b::turret_state);                             // clr.b   $41(a6)
    wr<W>(A[6] + pod_b::countdown, move<W>(0x3080));                // move.w  #$3080,$5c(a6)
    A[0] = rom_pod_b_second_life;                                   // lea     rom_pod_b_second_life,a0
    if (pod_b_side_one()) A[0] += 16;                               // beq.s / lea 16(a0),a0
    wr<L>(A[6] + pod_b::core + 6, move<L>(rd<L>(postinc(A[0]))));   // move.l  (a0)+,$26(a6)
    wr<L>(A[6] + pod_b::core + 12, move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,$2c(a6)
    wr<L>(A[6] + pod_b::core + 16, move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,$30(a6)
    wr<L>(A[6] + pod_b::core + 20, move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,$34(a6)
    wr<W>(A[6] + pod_b::core_hp, move<W>(0x0A00));                  // move.w  #$a00,$38(a6)
    TAIL(m68k_024FA8);                                              // bra.s   m68k_024FA8
}

GAME_ROUTINE(0x024F90, m68k_024F90) {
    clr<W>(A[6] + pod_b::steps);                                             // clr.w   $58(a6)
    wr<W>(A[6] + pod_b::core_frame, move<W>(0x9DD9));                        // move.w  #$9dd9,$2c(a6)
    if (pod_b_side_one()) wr<W>(A[6] + pod_b::core_frame, move<W>(0x9E39));  // beq.s / move.w #$9e39,$2c(a6)
    TAIL(m68k_024FA8);                                                       // runs on into m68k_024FA8
}

GAME_ROUTINE(0x024FA8, m68k_024FA8) {
    pod_b_state();
    cmp<W>(8, D[0]);                                              // cmpi.w  #8,d0
    if (cc_eq()) TAIL(m68k_024FDC);                               // beq.s   m68k_024FDC
    btst<B>(pod_b::enemy_dying_bit, rd<B>(ram_stage_obj_flags));  // btst    #6,ram_stage_obj_flags
    if (cc_ne()) TAIL(m68k_0250AA);                               // bne.w   m68k_0250AA
    tst<W>(D[0]);                                                 // tst.w   d0
    if (cc_ne()) TAIL(m68k_024FDC);                               // bne.s   m68k_024FDC
    A[0] = rd<L>(A[5] + task::first_part);                        // movea.l 6(a5),a0
    tst<B>(rd<B>(A[0] + layer2_enemy::form));                     // tst.b   8(a0)
    if (cc_eq()) TAIL(m68k_024FDC);                               // beq.s   m68k_024FDC
    rmw<B>(A[6] + pod_b::blow_off, sub<B>, 1);                    // subq.b  #1,16(a6)
    if (cc_ne()) TAIL(m68k_024FDC);                               // bne.s   m68k_024FDC
    A[1] = rom_pod_b_blown_off;                                   // lea     rom_pod_b_blown_off,a1
    TAIL(m68k_025056);                                            // bra.s   m68k_025056
}

GAME_ROUTINE(0x024FDC, m68k_024FDC) {
    put<W>(D[1], move<W>(enemy::hit_mask));                                // move.w  #$1e,d1
    put<B>(D[1], and_<B>(rd<B>(A[6] + pod_b::core), D[1]));                // and.b   $20(a6),d1
    if (cc_eq()) TAIL(m68k_0250E4);                                        // beq.w   m68k_0250E4
    rmw<B>(A[6] + pod_b::core, and_<B>, enemy::hit_clear);                 // andi.b  #$e1,$20(a6)
    JSR(0x024FEE, score_add_hit);                                          // jsr     score_add_hit
    put<B>(D[0], move<B>(rd<B>(A[6] + pod_b::core_colour)));               // move.b  $2a(a6),d0
    cmp<B>(enemy::colour_low, D[0]);                                       // cmpi.b  #$1e,d0
    if (cc_eq()) put<B>(D[0], move<B>(pod_b::colour_normal));              // bne.s / move.b #$39,d0
    put<B>(D[0], eor<B>(pod_b::colour_flip, D[0]));                        // eori.b  #4,d0
    btst<B>(pod_b::roaming_bit, rd<B>(A[5] + layer2_enemy::phase_flags));  // btst #7,53(a5)
    if (cc_eq()) wr<W>(A[6] + pod_b::core_hp, move<W>(0x1000));            // bne.s / move.w #$1000,$38(a6)
    tst<W>(rd<W>(A[6] + pod_b::core_hp));                                  // tst.w   $38(a6)
    if (cc_pl()) TAIL(enemy_02341A_pod_b_draw);                            // bpl.w   enemy_02341A_pod_b_draw
    JSR(0x02501C, enemy_02341A_pod_core_damage);                           // jsr     enemy_02341A_pod_core_damage
    pod_b_state();
    JMP_COMPUTED(rom_pod_b_destroyed + sext<W>(D[0]));  // jmp     destroyed(pc,d0.w)
}

// The kill score at the core's sprite offset plus `offset`.
static void pod_b_kill_score(uint32_t offset, uint32_t ret) {
    put(D[0], move<L>(0x00000200));                              // move.l  #$200,d0
    put(D[2], move<L>(rd<L>(A[6] + pod_b::core_pos)));           // move.l  $22(a6),d2
    put(D[2], add<L>(rd<L>(A[6] + pod_b::core_offsets), D[2]));  // add.l   $26(a6),d2
    put(D[2], add<L>(offset, D[2]));                             // addi.l  #offset,d2
    JSR(ret, score_add_kill);                                    // jsr     score_add_kill
}

GAME_ROUTINE(0x025030, m68k_025030) {
    HELPER(pod_b_kill_score(0x13FF0800, 0x02504E));
    A[1] = rom_pod_b_destroyed_debris;  // lea     rom_pod_b_destroyed_debris,a1
    TAIL(m68k_025056);                  // runs on into m68k_025056
}

// The burst: not hittable, the timer, and the debris at the pod's side.
static void pod_b_burst(uint32_t ret) {
    rmw<B>(A[6] + pod_b::core, bclr<B>, pod_b::hittable_bit);  // bclr    #5,$20(a6)
    wr<B>(A[6] + pod_b::timer, move<B>(pod_b::burst_frames));  // move.b  #18,$11(a6)
    push(move<L>(rd<L>(A[6] + head::pos_a)));                  // move.l  2(a6),-(a7)
    put(D[0], move<L>(0xEABFF000));                            // move.l  #$eabff000,d0
    if (pod_b_side_one()) put(D[0], move<L>(0xEAC01000));      // beq.s / move.l #$eac01000,d0
    rmw<L>(A[6] + head::pos_a, add<L>, D[0]);                  // add.l   d0,2(a6)
    JSR(ret, enemy_02341A_pod_debris_b);                       // bsr.w   enemy_02341A_pod_debris_b
    wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));              // move.l  (a7)+,2(a6)
    put<B>(D[0], move<B>(pod_b::colour_normal));               // move.b  #$39,d0
}

GAME_ROUTINE(0x025056, m68k_025056) {
    HELPER(pod_b_burst(0x02507C));
    TAIL(enemy_02341A_pod_b_draw);  // bra.s   enemy_02341A_pod_b_draw
}

GAME_ROUTINE(0x025088, m68k_025088) {
    HELPER(pod_b_kill_score(0x0FFF0600, 0x0250A4));
    TAIL(m68k_0250AA);  // runs on into m68k_0250AA
}

GAME_ROUTINE(0x0250AA, m68k_0250AA) {
    wr<W>(A[6] + pod_b::core_hp, move<W>(0xFFFF));  // move.w  #$ffff,$38(a6)
    A[1] = rom_pod_b_destroyed_debris;              // lea     rom_pod_b_destroyed_debris,a1
    HELPER(pod_b_burst(0x0250D8));
    TAIL(enemy_02341A_pod_b_draw);  // bra.s   enemy_02341A_pod_b_draw
}

GAME_ROUTINE(0x0250E4, m68k_0250E4) {
    put<B>(D[0], move<B>(pod_b::colour_normal));  // move.b  #$39,d0
    TAIL(enemy_02341A_pod_b_draw);                // runs on into enemy_02341A_pod_b_draw
}

GAME_ROUTINE(0x0250E8, enemy_02341A_pod_b_draw) {
    cmp<W>(pod_b::blink_hp, rd<W>(A[6] + pod_b::core_hp));      // cmpi.w  #$332,$38(a6)
    if (cc_ls()) {                                              // bhi.s   .colour
        put(D[7], moveq(enemy::blink_frames));                  // moveq   #$e,d7
        put<W>(D[7], and_<W>(rd<W>(ram_frame_counter), D[7]));  // and.w   ram_frame_counter,d7
        if (cc_eq()) put<B>(D[0], move<B>(enemy::colour_low));  // bne.s / move.b #$1e,d0
    }
    wr<B>(A[6] + pod_b::colour, move<B>(D[0]));         // .colour: move.b d0,10(a6)
    wr<B>(A[6] + pod_b::core_colour, move<B>(D[0]));    // move.b  d0,$2a(a6)
    wr<B>(A[6] + pod_b::turret_colour, move<B>(D[0]));  // move.b  d0,$4a(a6)
    pod_b_state();
    JMP_COMPUTED(rom_pod_b_states + sext<W>(D[0]));  // jmp     states(pc,d0.w)
}

// The shadows of shell and core, then `records` records into the staged list.
static void pod_b_draw_records(int records, uint32_t ret) {
    JSR(ret, enemy_02341A_draw_shadow);      // jsr     enemy_02341A_draw_shadow
    A[6] += pod_b::core;                     // lea     $20(a6),a6
    JSR(ret + 8, enemy_02341A_draw_shadow);  // jsr     enemy_02341A_draw_shadow
    A[6] -= pod_b::core;                     // lea     -$20(a6),a6
    for (int i = 0; i < records; ++i) {
        JSR(ret + 16 + 8 * static_cast<uint32_t>(i), sprite_put_object_staged_d0);  // jsr sprite_put_object_staged_d0
        A[6] += part::size;                                                         // lea     32(a6),a6
    }
    A[6] -= part::size * static_cast<uint32_t>(records);  // lea     -n*32(a6),a6
}

GAME_ROUTINE(0x02511E, m68k_02511E) {
    tst<W>(rd<W>(ram_freeze));                                               // tst.w   ram_freeze
    if (cc_eq()) {                                                           // bne.s   .turret
        tst<W>(rd<W>(ram_frame_parity));                                     // tst.w   ram_frame_parity
        if (cc_ne()) {                                                       // beq.s   .turret
            rmw<W>(A[6] + pod_b::shell_frame, add<W>, 6);                    // addq.w  #6,12(a6)
            cmp<W>(0x9C7B, rd<W>(A[6] + pod_b::shell_frame));                // cmpi.w  #$9c7b,12(a6)
            if (cc_eq()) wr<W>(A[6] + pod_b::shell_frame, move<W>(0x9C69));  // bne.s / move.w #$9c69,12(a6)
        }
    }
    bool run = true;
    btst<B>(pod_b::turrets_fire_bit, rd<B>(A[5] + layer2_enemy::enable_bits));  // .turret: btst #1,52(a5)
    if (cc_eq()) {                                                              // bne.s   .enabled
        tst<B>(rd<B>(A[6] + pod_b::turret_state));                              // tst.b   $41(a6)
        if (cc_eq()) {                                                          // beq.s   .draw
            run = false;
        } else {
            cmp<B>(12, rd<B>(A[6] + pod_b::turret_state));               // cmpi.b  #12,$41(a6)
            if (cc_ne()) rmw<B>(A[6] + pod_b::turret_state, add<B>, 4);  // beq.s / addq.b #4,$41(a6)
        }
    } else {
        btst<B>(pod_b::hittable_bit, rd<B>(A[6] + pod_b::core));  // .enabled: btst #5,$20(a6)
        if (cc_eq()) run = false;                                 // beq.s   .draw
        tst<W>(rd<W>(ram_freeze));                                // tst.w   ram_freeze
        if (run && cc_ne()) run = false;                          // bne.s   .draw
    }
    if (run) {
        put<B>(D[0], move<B>(rd<B>(A[6] + pod_b::turret_state)));  // .run: move.b $41(a6),d0
        put<W>(D[0], ext<W>(D[0]));                                // ext.w   d0
        push(move<L>(rd<L>(A[6] + head::pos_a)));                  // move.l  2(a6),-(a7)
        JSR_COMPUTED(0x025194, rom_pod_b_turret + sext<W>(D[0]));  // jsr     turret(pc,d0.w)
        wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));              // move.l  (a7)+,2(a6)
    }
    HELPER(pod_b_draw_records(3, 0x02519C));  // .draw
    RTS();                                    // rts
}

GAME_ROUTINE(0x0251C0, m68k_0251C0) {
    tst<W>(rd<W>(ram_no_fire_timer));                                            // tst.w   ram_no_fire_timer
    if (cc_ne()) RTS();                                                          // bne.s   .done
    rmw<B>(A[6] + pod_b::step_timer, sub<B>, 1);                                 // subq.b  #1,$5a(a6)
    if (cc_cc()) RTS();                                                          // bcc.s   .done
    wr<B>(A[6] + pod_b::step_timer, move<B>(rd<B>(A[6] + pod_b::step_reload)));  // move.b $5b(a6),$5a(a6)
    rmw<W>(A[6] + pod_b::turret_frame, add<W>, 6);                               // addq.w  #6,$4c(a6)
    rmw<W>(A[6] + pod_b::steps, add<W>, 1);                                      // addq.w  #1,$58(a6)
    cmp<W>(7, rd<W>(A[6] + pod_b::steps));                                       // cmpi.w  #7,$58(a6)
    if (cc_ne()) RTS();                                                          // bne.s   .done
    wr<B>(A[6] + pod_b::turret_state, move<B>(4));                               // move.b  #4,$41(a6)
    wr<B>(A[6] + pod_b::countdown, move<B>(10));                                 // move.b  #10,$5c(a6)
    RTS();                                                                       // .done: rts
}

GAME_ROUTINE(0x0251F0, m68k_0251F0) {
    rmw<B>(A[6] + pod_b::countdown, sub<B>, 1);                    // subq.b  #1,$5c(a6)
    if (cc_ne()) RTS();                                            // bne.s   .done
    wr<B>(A[6] + pod_b::turret_state, move<B>(8));                 // move.b  #8,$41(a6)
    wr<B>(A[6] + pod_b::shot_timer, move<B>(6));                   // move.b  #6,$56(a6)
    wr<W>(A[6] + pod_b::volleys, move<W>(0x0101));                 // move.w  #$101,$54(a6)
    wr<W>(A[6] + pod_b::countdown, move<W>(0x0018));               // move.w  #$18,$5c(a6)
    tst<W>(rd<W>(ram_stage_number));                               // tst.w   ram_stage_number
    if (cc_eq()) wr<W>(A[6] + pod_b::countdown, move<W>(0x0020));  // bne.s / move.w #$20,$5c(a6)
    cmp<W>(1, rd<W>(ram_stage_number));                            // cmpi.w  #1,ram_stage_number
    if (cc_eq()) wr<W>(A[6] + pod_b::countdown, move<W>(0x001C));  // bne.s / move.w #$1c,$5c(a6)
    RTS();                                                         // .done: rts
}

GAME_ROUTINE(0x025246, m68k_025246) {
    tst<W>(rd<W>(ram_no_fire_timer));                          // tst.w   ram_no_fire_timer
    if (cc_ne()) RTS();                                        // bne.s   .done
    tst<W>(rd<W>(ram_frame_parity));                           // tst.w   ram_frame_parity
    if (cc_ne()) {                                             // beq.s   .count
        rmw<W>(A[6] + pod_b::turret_frame, add<W>, 6);         // addq.w  #6,$4c(a6)
        rmw<W>(A[6] + pod_b::steps, add<W>, 1);                // addq.w  #1,$58(a6)
        cmp<W>(10, rd<W>(A[6] + pod_b::steps));                // cmpi.w  #10,$58(a6)
        if (cc_eq()) {                                         // bne.s   .count
            rmw<W>(A[6] + pod_b::steps, sub<W>, 3);            // subq.w  #3,$58(a6)
            rmw<W>(A[6] + pod_b::turret_frame, sub<W>, 0x12);  // subi.w #$12,$4c(a6)
        }
    }
    rmw<B>(A[6] + pod_b::countdown, sub<B>, 1);                                // .count: subq.b #1,$5c(a6)
    if (cc_cc()) RTS();                                                        // bcc.s   .done
    wr<B>(A[6] + pod_b::countdown, move<B>(rd<B>(A[6] + pod_b::shot_timer)));  // move.b $56(a6),$5c(a6)
    put<B>(D[1], move<B>(0x80));                                               // move.b  #$80,d1
    put(D[0], move<L>(0xFFFC001A));                                            // move.l  #$fffc001a,d0
    tst<W>(rd<W>(ram_stage_number));                                           // tst.w   ram_stage_number
    if (cc_eq()) put(D[0], move<L>(0xFFFA001A));                               // bne.s / move.l #$fffa001a,d0
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                             // move.l  2(a6),d2
    put(D[2], add<L>(pod_b_side_one() ? 0xEC400F80 : 0xEC3FF080, D[2]));       // addi.l #muzzle,d2 (by side)
    put(D[3], moveq(0));                                                       // moveq   #0,d3
    tst<W>(rd<W>(ram_stage_number));                                           // tst.w   ram_stage_number
    if (cc_eq()) {                                                             // bne.s   .second
        put<B>(D[1], sub<B>(0x09, D[1]));                                      // subi.b  #9,d1
        JSR(0x025296, m68k_025398);                                            // bsr.w   m68k_025398
        put<B>(D[1], add<B>(0x12, D[1]));                                      // addi.b  #$12,d1
        JSR(0x02529E, m68k_025398);                                            // bsr.w   m68k_025398
    } else {
        cmp<W>(1, rd<W>(ram_stage_number));    // .second: cmpi.w #1,ram_stage_number
        if (cc_eq()) {                         // bne.s   .later
            put<B>(D[1], sub<B>(0x2A, D[1]));  // subi.b  #$2a,d1
            JSR(0x0252B6, m68k_025398);        // bsr.w   m68k_025398
            for (int i = 0; i < 3; ++i) {
                put<B>(D[1], add<B>(0x1C, D[1]));  // addi.b  #$1c,d1
                JSR(0x0252BE, m68k_025398);        // bsr.w   m68k_025398
            }
        } else {
            put<B>(D[1], sub<B>(0x30, D[1]));  // .later: subi.b #$30,d1
            JSR(0x0252E6, m68k_025398);        // bsr.w   m68k_025398
            for (int i = 0; i < 6; ++i) {
                put<B>(D[1], add<B>(0x10, D[1]));  // addi.b  #$10,d1
                JSR(0x0252EE, m68k_025398);        // bsr.w   m68k_025398
            }
        }
    }
    put(D[0], move<L>(0x3800001D));                                              // move.l  #$3800001d,d0
    JSR(0x025350, sound_request);                                                // jsr     sound_request
    rmw<B>(A[6] + pod_b::volleys, sub<B>, 1);                                    // subq.b  #1,$54(a6)
    if (cc_cc()) RTS();                                                          // bcc.s   .done
    wr<B>(A[6] + pod_b::volleys, move<B>(rd<B>(A[6] + pod_b::volleys_reload)));  // move.b $55(a6),$54(a6)
    wr<B>(A[6] + pod_b::countdown, move<B>(rd<B>(A[6] + pod_b::wait)));          // move.b $5d(a6),$5c(a6)
    wr<B>(A[6] + pod_b::turret_state, move<B>(4));                               // move.b  #4,$41(a6)
    RTS();                                                                       // .done: rts
}

GAME_ROUTINE(0x025372, m68k_025372) {
    rmw<B>(A[6] + pod_b::step_timer, sub<B>, 1);                                 // subq.b  #1,$5a(a6)
    if (cc_cc()) RTS();                                                          // bcc.s   .done
    wr<B>(A[6] + pod_b::step_timer, move<B>(rd<B>(A[6] + pod_b::step_reload)));  // move.b $5b(a6),$5a(a6)
    rmw<W>(A[6] + pod_b::turret_frame, sub<W>, 6);                               // subq.w  #6,$4c(a6)
    rmw<W>(A[6] + pod_b::steps, sub<W>, 1);                                      // subq.w  #1,$58(a6)
    if (cc_ne()) RTS();                                                          // bne.s   .done
    clr<B>(A[6] + pod_b::turret_state);                                          // clr.b   $41(a6)
    wr<B>(A[6] + pod_b::countdown, move<B>(rd<B>(A[6] + pod_b::wait)));          // move.b $5d(a6),$5c(a6)
    RTS();                                                                       // .done: rts
}

// A pair of bullets one step either side of D1.b; D1.b comes back as it came.
GAME_ROUTINE(0x025398, m68k_025398) {
    put<B>(D[1], sub<B>(1, D[1]));  // subq.b  #1,d1
    JSR(0x02539E, fire_bullet);     // jsr     fire_bullet
    put<B>(D[1], add<B>(2, D[1]));  // addq.b  #2,d1
    JSR(0x0253A6, fire_bullet);     // jsr     fire_bullet
    put<B>(D[1], sub<B>(1, D[1]));  // subq.b  #1,d1
    RTS();                          // rts
}

// The second-life and wreck animation: shell and core frames on every
// other unfrozen frame.
static void pod_b_damaged_frames() {
    tst<W>(rd<W>(ram_freeze));                                       // tst.w   ram_freeze
    if (cc_ne()) return;                                             // bne.s   .done
    tst<W>(rd<W>(ram_frame_parity));                                 // tst.w   ram_frame_parity
    if (cc_eq()) return;                                             // beq.s   .done
    rmw<W>(A[6] + pod_b::shell_frame, add<W>, 6);                    // addq.w  #6,12(a6)
    cmp<W>(0x9DD9, rd<W>(A[6] + pod_b::shell_frame));                // cmpi.w  #$9dd9,12(a6)
    if (cc_eq()) wr<W>(A[6] + pod_b::shell_frame, move<W>(0x9DC7));  // bne.s / move.w #$9dc7,12(a6)
    rmw<W>(A[6] + pod_b::core_frame, add<W>, 0x18);                  // addi.w  #$18,$2c(a6)
    rmw<W>(A[6] + pod_b::steps, add<W>, 1);                          // addq.w  #1,$58(a6)
    cmp<W>(4, rd<W>(A[6] + pod_b::steps));                           // cmpi.w  #4,$58(a6)
    if (cc_ne()) return;                                             // bne.s   .done
    clr<W>(A[6] + pod_b::steps);                                     // clr.w   $58(a6)
    rmw<W>(A[6] + pod_b::core_frame, sub<W>, 0x60);                  // subi.w  #$60,$2c(a6)
}

GAME_ROUTINE(0x0253AC, m68k_0253AC) {
    pod_b_damaged_frames();
    push(move<L>(rd<L>(A[6] + head::pos_a)));                                // move.l  2(a6),-(a7)
    tst<W>(rd<W>(ram_freeze));                                               // tst.w   ram_freeze
    if (cc_eq()) {                                                           // bne.s   .draw
        btst<B>(pod_b::enemy_dying_bit, rd<B>(ram_stage_obj_flags));         // btst #6,ram_stage_obj_flags
        if (cc_eq()) {                                                       // bne.s   .draw
            put(D[0], moveq(0));                                             // moveq   #0,d0
            put<B>(D[0], move<B>(rd<B>(A[6] + pod_b::turret_state)));        // move.b $41(a6),d0
            if (cc_eq()) {                                                   // bne.s   .burst
                rmw<B>(A[6] + pod_b::countdown, sub<B>, 1);                  // subq.b  #1,$5c(a6)
                if (cc_cs()) wr<B>(A[6] + pod_b::turret_state, move<B>(4));  // bcc.s / move.b #4,$41(a6)
            } else {
                JSR_COMPUTED(0x025412, rom_pod_b_aimed + sext<W>(D[0]));  // .burst: jsr aimed(pc,d0.w)
            }
        }
    }
    wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));  // .draw: move.l (a7)+,2(a6)
    HELPER(pod_b_draw_records(2, 0x02541A));
    RTS();  // rts
}

GAME_ROUTINE(0x025456, m68k_025456) {
    wr<B>(A[6] + pod_b::turret_state, move<B>(8));                  // move.b  #8,$41(a6)
    wr<B>(A[6] + pod_b::countdown, move<B>(0x80));                  // move.b  #$80,$5c(a6)
    wr<W>(A[6] + pod_b::shot_timer, move<W>(0x0010));               // move.w  #$10,$56(a6)
    tst<W>(rd<W>(ram_stage_number));                                // tst.w   ram_stage_number
    if (cc_eq()) wr<W>(A[6] + pod_b::shot_timer, move<W>(0x0030));  // bne.s / move.w #$30,$56(a6)
    cmp<W>(1, rd<W>(ram_stage_number));                             // cmpi.w  #1,ram_stage_number
    if (cc_eq()) wr<W>(A[6] + pod_b::shot_timer, move<W>(0x0020));  // bne.s / move.w #$20,$56(a6)
    TAIL(m68k_025486);                                              // runs on into m68k_025486
}

// The end of an aimed burst: the wait again and the other player next.
static void pod_b_burst_end() {
    clr<B>(A[6] + pod_b::turret_state);                                  // clr.b   $41(a6)
    rmw<B>(A[5] + task::target_player, eor<B>, 1);                       // eori.b  #1,3(a5)
    wr<B>(A[6] + pod_b::countdown, move<B>(rd<B>(A[6] + pod_b::wait)));  // move.b  $5d(a6),$5c(a6)
}

GAME_ROUTINE(0x025486, m68k_025486) {
    rmw<B>(A[6] + pod_b::countdown, sub<B>, 1);  // subq.b  #1,$5c(a6)
    if (cc_eq()) {                               // bne.s   .shot
        pod_b_burst_end();
        RTS();  // rts
    }
    rmw<B>(A[6] + pod_b::shot_timer, sub<B>, 1);                                 // .shot: subq.b #1,$56(a6)
    if (cc_cc()) RTS();                                                          // bcc.s   .done
    wr<B>(A[6] + pod_b::shot_timer, move<B>(rd<B>(A[6] + pod_b::shot_period)));  // move.b $57(a6),$56(a6)
    put(D[5], move<L>(0xF73FEEC0));                                              // move.l  #$f73feec0,d5
    if (pod_b_side_one()) put(D[5], move<L>(0xF7401140));                        // beq.s / move.l #$f7401140,d5
    rmw<L>(A[6] + head::pos_a, add<L>, D[5]);                                    // add.l   d5,2(a6)
    JSR(0x0254B4, angle256_to_target_player);                                    // jsr     angle256_to_target_player
    if (cc_cs()) {                                                               // bcc.s   .aimed
        pod_b_burst_end();
        RTS();  // rts
    }
    rmw<L>(A[6] + head::pos_a, sub<L>, D[5]);  // .aimed: sub.l d5,2(a6)
    cmp<W>(2, rd<W>(ram_stage_number));        // cmpi.w  #2,ram_stage_number
    if (cc_eq()) {                             // bne.s   .type
        JSR(0x0254CA, random_byte);            // jsr     random_byte
        put<B>(D[0], add<B>(D[0], D[0]));      // add.b   d0,d0
        put<B>(D[0], add<B>(D[0], D[0]));      // add.b   d0,d0
        put<B>(D[1], add<B>(D[0], D[1]));      // add.b   d0,d1
    }
    put(D[0], move<L>(0xFFFA000B));                 // .type: move.l #$fffa000b,d0
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[2], add<L>(D[5], D[2]));                  // add.l   d5,d2
    put(D[3], moveq(0));                            // moveq   #0,d3
    cmp<W>(2, rd<W>(ram_stage_number));             // cmpi.w  #2,ram_stage_number
    if (cc_eq()) {                                  // bne.s   .second
        JSR(0x0254F2, fire_bullet);                 // jsr     fire_bullet
        put<B>(D[1], add<B>(3, D[1]));              // addq.b  #3,d1
        JSR(0x0254FA, fire_bullet);                 // jsr     fire_bullet
        put<B>(D[1], sub<B>(6, D[1]));              // subq.b  #6,d1
        JSR(0x025502, fire_bullet);                 // jsr     fire_bullet
    } else {
        cmp<W>(1, rd<W>(ram_stage_number));  // .second: cmpi.w #1,ram_stage_number
        if (cc_eq()) {                       // bne.s   .single
            put<B>(D[1], add<B>(1, D[1]));   // addq.b  #1,d1
            JSR(0x025518, fire_bullet);      // jsr     fire_bullet
            put<B>(D[1], sub<B>(3, D[1]));   // subq.b  #3,d1
            JSR(0x025520, fire_bullet);      // jsr     fire_bullet
        } else {
            JSR(0x025528, fire_bullet);  // .single: jsr fire_bullet
        }
    }
    put(D[0], move<L>(0x3800001C));  // move.l  #$3800001c,d0
    TAIL(m68k_02554C);               // runs on into m68k_02554C
}

GAME_ROUTINE(0x02554C, m68k_02554C) {
    TAIL(sound_request);  // jmp     sound_request
}

GAME_ROUTINE(0x025554, m68k_025554) {
    pod_b_damaged_frames();
    HELPER(pod_b_draw_records(2, 0x025598));
    RTS();  // rts
}

GAME_ROUTINE(0x0255C0, enemy_02341A_pod_debris_b) {
    push(move<L>(A[1]));                                   // move.l  a1,-(a7)
    JSR(0x0255C8, fx_preset_type18);                       // jsr     fx_preset_type18
    A[1] = pop<L>();                                       // movea.l (a7)+,a1
    put<W>(D[3], move<W>(0));                              // move.w  #0,d3
    A[0] = ram_spawn_params;                               // lea     ram_spawn_params,a0
    wr<W>(A[0] + 0x14, move<W>(0x0101));                   // move.w  #$101,$14(a0)
    wr<W>(A[0] + 0x16, move<W>(0x0010));                   // move.w  #$10,$16(a0)
    btst<B>(enemy::dying_bit, rd<B>(A[6] + head::flags));  // btst    #7,1(a6)
    if (cc_ne()) wr<W>(A[0] + 0x16, move<W>(0x0008));      // beq.s / move.w #8,$16(a0)
    clr<W>(A[0] + 0x18);                                   // clr.w   $18(a0)
    for (;;) {
        wr<W>(A[0] + 0x1A, move<W>(rd<W>(postinc(A[1]))));  // .entry: move.w (a1)+,$1a(a0)
        if (cc_mi()) RTS();                                 // bmi.s   .done
        rmw<W>(A[0] + 0x1A, add<W>, 0x8020);                // addi.w  #$8020,$1a(a0)
        wr<W>(A[0] + 0x1C, move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,$1c(a0)
        wr<L>(A[0] + 4, move<L>(rd<L>(postinc(A[1]))));     // move.l  (a1)+,4(a0)
        push(move<L>(A[1]));                                // move.l  a1,-(a7)
        JSR(0x025604, effect_spawn);                        // jsr     effect_spawn
        A[1] = pop<L>();                                    // movea.l (a7)+,a1
        A[0] = ram_spawn_params;                            // lea     ram_spawn_params,a0
    }
}

}  // namespace game
