// The pod groups of kind A of the large enemy on tile layer 2 (parts 1-4
// and 5-8, mirror images of each other): a shell, a core that can be hit,
// a turret that opens and fires a rotating stream of bullets, and its
// muzzle flash. A pod has two lives: its core's first destruction bursts
// it, scores and brings it back damaged without its turret; the second
// wrecks it for good. Every destruction damages the enemy's gun part. At
// the form change an intact pod is blown off without score; when the enemy
// dies every living pod is wrecked.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/third_range/third_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_pod_a_expired = 0x024980;           // branch slots by the state before the advance
constexpr uint32_t rom_pod_a_destroyed = 0x024A3A;         // branch slots by the state
constexpr uint32_t rom_pod_a_states = 0x024B26;            // branch slots by the state
constexpr uint32_t rom_pod_a_turret = 0x024BD8;            // branch slots by the turret sub-state
constexpr uint32_t rom_pod_a_muzzles = 0x024CF4;           // 8 x {long offset, word direction}
constexpr uint32_t rom_pod_a_blown_off = 0x024E9A;         // debris list
constexpr uint32_t rom_pod_a_destroyed_debris = 0x024EB4;  // debris list
}  // namespace

// Fields of a group, as offsets from its first record (A6; rec n at +32 n).
namespace pod_a {
constexpr uint32_t flags = 0x01;         /* rec 0 byte +1: bit 7 dying, bit 6 side, bits 0-3 the state */
constexpr uint32_t colour = 0x0A;        /* rec 0 byte +10 */
constexpr uint32_t shell_frame = 0x0C;   /* rec 0 word +12 */
constexpr uint32_t blow_off = 0x10;      /* rec 0 byte +16: countdown after the form change */
constexpr uint32_t timer = 0x11;         /* rec 0 byte +17: frames to the next state, 0 = not running */
constexpr uint32_t core = 0x20;          /* rec 1: the core */
constexpr uint32_t core_pos = 0x22;      /* rec 1 long +2 */
constexpr uint32_t core_offsets = 0x26;  /* rec 1 long +6 */
constexpr uint32_t core_colour = 0x2A;   /* rec 1 byte +10 */
constexpr uint32_t core_frame = 0x2C;    /* rec 1 word +12 */
constexpr uint32_t core_hp = 0x38;       /* rec 1 word +24 */
inline constexpr uint32_t turret = 0x40; /* rec 2: the turret */
constexpr uint32_t turret_state = 0x41;  /* rec 2 byte +1: 0, 4, 8, 12 */
constexpr uint32_t turret_colour = 0x4A;
constexpr uint32_t turret_frame = 0x4C;
constexpr uint32_t muzzle = 0x50;     /* rec 2 long +16 */
constexpr uint32_t shots = 0x54;      /* rec 2 word +20 */
constexpr uint32_t fire_timer = 0x56; /* rec 2 byte +22; +23 its reload */
constexpr uint32_t fire_reload = 0x57;
constexpr uint32_t steps = 0x58;      /* rec 2 word +24 */
constexpr uint32_t step_timer = 0x5A; /* rec 2 byte +26; +27 its reload */
constexpr uint32_t step_reload = 0x5B;
constexpr uint32_t charge = 0x5C; /* rec 2 byte +28; +29 its value after closing */
constexpr uint32_t charge_reload = 0x5D;
constexpr uint32_t dying_count = 0x5C;  /* rec 2 word +28 of a dying group */
constexpr uint32_t dying_shown = 0x5E;  /* rec 2 word +30 of a dying group */
constexpr uint32_t fire_started = 0x5F; /* rec 2 byte +31 */
constexpr uint32_t flash = 0x60;        /* rec 3: the muzzle flash */
constexpr uint32_t flash_flags = 0x61;  /* rec 3 byte +1: bit 7 visible */
constexpr uint32_t flash_frame = 0x6C;  /* rec 3 word +12 */
constexpr uint32_t flash_timer = 0x70;  /* rec 3 byte +16; +17 its reload */
constexpr uint32_t flash_reload = 0x71;

constexpr uint32_t side_bit = 6;
constexpr uint32_t hittable_bit = 5;
constexpr uint32_t visible_bit = 7;
constexpr uint32_t state_mask = 0x0F;
constexpr uint8_t colour_normal = 0x39;
constexpr uint8_t colour_flip = 0x04;
constexpr uint16_t blink_hp = 0x02CB;
constexpr uint8_t burst_frames = 14;
constexpr uint32_t turrets_fire_bit = 0;  // of the task's pattern byte
constexpr uint32_t enemy_dying_bit = 6;   // of ram_stage_obj_flags
}  // namespace pod_a

// D0.w := the group state; Z set for state 0.
static void pod_a_state() {
    put(D[0], moveq(pod_a::state_mask));                     // moveq   #$f,d0
    put<W>(D[0], and_<W>(rd<W>(A[6] + head::state), D[0]));  // and.w   (a6),d0
}

static bool pod_a_side_one() {
    btst<B>(pod_a::side_bit, rd<B>(A[6] + pod_a::flags));  // btst    #6,1(a6)
    return cc_ne();
}

GAME_ROUTINE(0x02495E, enemy_02341A_pod_a) {
    put<B>(D[4], move<B>(rd<B>(A[6] + pod_a::flags)));  // move.b  1(a6),d4
    if (cc_mi()) {                                      // bpl.s   .live
        tst<W>(rd<W>(A[6] + pod_a::dying_count));       // tst.w   $5c(a6)
        if (cc_eq()) RTS();                             // beq.s   .done
        rmw<W>(A[6] + pod_a::dying_count, sub<W>, 1);   // subq.w  #1,$5c(a6)
        rmw<W>(A[6] + pod_a::dying_shown, sub<W>, 1);   // subq.w  #1,$5e(a6)
        if (cc_mi()) RTS();                             // bmi.s   .done
        put<B>(D[0], move<B>(pod_a::colour_normal));    // move.b  #$39,d0
        TAIL(enemy_02341A_pod_a_draw);                  // bra.w   enemy_02341A_pod_a_draw
    }
    tst<B>(rd<B>(A[6] + pod_a::timer));      // .live: tst.b $11(a6)
    if (cc_eq()) TAIL(m68k_0249C6);          // beq.s   m68k_0249C6
    rmw<B>(A[6] + pod_a::timer, sub<B>, 1);  // subq.b  #1,$11(a6)
    if (cc_ne()) TAIL(m68k_0249FA);          // bne.s   m68k_0249FA
    pod_a_state();
    rmw<B>(A[6] + pod_a::flags, add<B>, 4);           // addq.b  #4,1(a6)
    JMP_COMPUTED(rom_pod_a_expired + sext<W>(D[0]));  // jmp     expired(pc,d0.w)
}

GAME_ROUTINE(0x024988, m68k_024988) {
    rmw<B>(A[6] + pod_a::core, bset<B>, pod_a::hittable_bit);                // bset    #5,$20(a6)
    wr<W>(A[6] + pod_a::shell_frame, move<W>(0x9E99));                       // move.w  #$9e99,12(a6)
    clr<W>(A[6] + pod_a::steps);                                             // clr.w   $58(a6)
    wr<W>(A[6] + pod_a::core_frame, move<W>(0x9C85));                        // move.w  #$9c85,$2c(a6)
    if (pod_a_side_one()) wr<W>(A[6] + pod_a::core_frame, move<W>(0x9CBB));  // beq.s / move.w #$9cbb,$2c(a6)
    TAIL(m68k_0249C6);                                                       // runs on into m68k_0249C6
}

GAME_ROUTINE(0x0249AE, m68k_0249AE) {
    clr<W>(A[6] + pod_a::steps);                                             // clr.w   $58(a6)
    wr<W>(A[6] + pod_a::core_frame, move<W>(0x9E9F));                        // move.w  #$9e9f,$2c(a6)
    if (pod_a_side_one()) wr<W>(A[6] + pod_a::core_frame, move<W>(0x9ED5));  // beq.s / move.w #$9ed5,$2c(a6)
    TAIL(m68k_0249C6);                                                       // runs on into m68k_0249C6
}

GAME_ROUTINE(0x0249C6, m68k_0249C6) {
    pod_a_state();
    cmp<W>(8, D[0]);                                              // cmpi.w  #8,d0
    if (cc_eq()) TAIL(m68k_0249FA);                               // beq.s   m68k_0249FA
    btst<B>(pod_a::enemy_dying_bit, rd<B>(ram_stage_obj_flags));  // btst    #6,ram_stage_obj_flags
    if (cc_ne()) TAIL(m68k_024ABE);                               // bne.w   m68k_024ABE
    tst<W>(D[0]);                                                 // tst.w   d0
    if (cc_ne()) TAIL(m68k_0249FA);                               // bne.s   m68k_0249FA
    A[0] = rd<L>(A[5] + task::first_part);                        // movea.l 6(a5),a0
    tst<B>(rd<B>(A[0] + layer2_enemy::form));                     // tst.b   8(a0)
    if (cc_eq()) TAIL(m68k_0249FA);                               // beq.s   m68k_0249FA
    rmw<B>(A[6] + pod_a::blow_off, sub<B>, 1);                    // subq.b  #1,16(a6)
    if (cc_ne()) TAIL(m68k_0249FA);                               // bne.s   m68k_0249FA
    A[1] = rom_pod_a_blown_off;                                   // lea     rom_pod_a_blown_off,a1
    TAIL(m68k_024A66);                                            // bra.s   m68k_024A66
}

GAME_ROUTINE(0x0249FA, m68k_0249FA) {
    put<W>(D[1], move<W>(enemy::hit_mask));                    // move.w  #$1e,d1
    put<B>(D[1], and_<B>(rd<B>(A[6] + pod_a::core), D[1]));    // and.b   $20(a6),d1
    if (cc_eq()) TAIL(m68k_024AF8);                            // beq.w   m68k_024AF8
    rmw<B>(A[6] + pod_a::core, and_<B>, enemy::hit_clear);     // andi.b  #$e1,$20(a6)
    JSR(0x024A0C, score_add_hit);                              // jsr     score_add_hit
    put<B>(D[0], move<B>(rd<B>(A[6] + pod_a::core_colour)));   // move.b  $2a(a6),d0
    cmp<B>(enemy::colour_low, D[0]);                           // cmpi.b  #$1e,d0
    if (cc_eq()) put<B>(D[0], move<B>(pod_a::colour_normal));  // bne.s / move.b #$39,d0
    put<B>(D[0], eor<B>(pod_a::colour_flip, D[0]));            // eori.b  #4,d0
    tst<W>(rd<W>(A[6] + pod_a::core_hp));                      // tst.w   $38(a6)
    if (cc_pl()) TAIL(enemy_02341A_pod_a_draw);                // bpl.w   enemy_02341A_pod_a_draw
    JSR(0x024A2E, enemy_02341A_pod_core_damage);               // jsr     enemy_02341A_pod_core_damage
    pod_a_state();
    JMP_COMPUTED(rom_pod_a_destroyed + sext<W>(D[0]));  // jmp     destroyed(pc,d0.w)
}

// The kill score at the core's sprite offset, 0x600 further along axis B.
static void pod_a_kill_score(uint32_t ret) {
    put(D[0], move<L>(0x00000200));                              // move.l  #$200,d0
    put(D[2], move<L>(rd<L>(A[6] + pod_a::core_pos)));           // move.l  $22(a6),d2
    put(D[2], add<L>(rd<L>(A[6] + pod_a::core_offsets), D[2]));  // add.l $26(a6),d2
    put<W>(D[2], add<W>(0x0600, D[2]));                          // addi.w  #$600,d2
    JSR(ret, score_add_kill);                                    // jsr     score_add_kill
}

GAME_ROUTINE(0x024A42, m68k_024A42) {
    HELPER(pod_a_kill_score(0x024A5C));
    A[1] = rom_pod_a_destroyed_debris;  // lea     rom_pod_a_destroyed_debris,a1
    TAIL(m68k_024A66);                  // runs on into m68k_024A66
}

// The burst: not hittable, the timer, and the debris at the pod's side.
static void pod_a_burst(uint32_t ret) {
    rmw<B>(A[6] + pod_a::core, bclr<B>, pod_a::hittable_bit);  // bclr    #5,$20(a6)
    wr<B>(A[6] + pod_a::timer, move<B>(pod_a::burst_frames));  // move.b  #14,$11(a6)
    push(move<L>(rd<L>(A[6] + head::pos_a)));                  // move.l  2(a6),-(a7)
    put(D[0], move<L>(0x14BFF100));                            // move.l  #$14bff100,d0
    if (pod_a_side_one()) put(D[0], move<L>(0x14C00F00));      // beq.s / move.l #$14c00f00,d0
    rmw<L>(A[6] + head::pos_a, add<L>, D[0]);                  // add.l   d0,2(a6)
    JSR(ret, enemy_02341A_pod_debris_a);                       // bsr.w   enemy_02341A_pod_debris_a
    wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));              // move.l  (a7)+,2(a6)
    put<B>(D[0], move<B>(pod_a::colour_normal));               // move.b  #$39,d0
}

GAME_ROUTINE(0x024A66, m68k_024A66) {
    wr<W>(A[6] + pod_a::core_hp, move<W>(0x0600));  // move.w  #$600,$38(a6)
    HELPER(pod_a_burst(0x024A92));
    TAIL(enemy_02341A_pod_a_draw);  // bra.s   enemy_02341A_pod_a_draw
}

GAME_ROUTINE(0x024A9E, m68k_024A9E) {
    HELPER(pod_a_kill_score(0x024AB8));
    TAIL(m68k_024ABE);  // runs on into m68k_024ABE
}

GAME_ROUTINE(0x024ABE, m68k_024ABE) {
    wr<W>(A[6] + pod_a::core_hp, move<W>(0xFFFF));  // move.w  #$ffff,$38(a6)
    A[1] = rom_pod_a_destroyed_debris;              // lea     rom_pod_a_destroyed_debris,a1
    HELPER(pod_a_burst(0x024AEE));
    TAIL(enemy_02341A_pod_a_draw);  // bra.s   enemy_02341A_pod_a_draw
}

GAME_ROUTINE(0x024AF8, m68k_024AF8) {
    put<B>(D[0], move<B>(pod_a::colour_normal));  // move.b  #$39,d0
    TAIL(enemy_02341A_pod_a_draw);                // runs on into enemy_02341A_pod_a_draw
}

GAME_ROUTINE(0x024AFC, enemy_02341A_pod_a_draw) {
    cmp<W>(pod_a::blink_hp, rd<W>(A[6] + pod_a::core_hp));      // cmpi.w  #$2cb,$38(a6)
    if (cc_ls()) {                                              // bhi.s   .colour
        put(D[7], moveq(enemy::blink_frames));                  // moveq   #$e,d7
        put<W>(D[7], and_<W>(rd<W>(ram_frame_counter), D[7]));  // and.w   ram_frame_counter,d7
        if (cc_eq()) put<B>(D[0], move<B>(enemy::colour_low));  // bne.s / move.b #$1e,d0
    }
    wr<B>(A[6] + pod_a::colour, move<B>(D[0]));         // .colour: move.b d0,10(a6)
    wr<B>(A[6] + pod_a::core_colour, move<B>(D[0]));    // move.b  d0,$2a(a6)
    wr<B>(A[6] + pod_a::turret_colour, move<B>(D[0]));  // move.b  d0,$4a(a6)
    pod_a_state();
    JMP_COMPUTED(rom_pod_a_states + sext<W>(D[0]));  // jmp     states(pc,d0.w)
}

// The shadows of shell and core, then the records of the group into the
// staged list: `records` of them, and the muzzle flash when it shows.
static void pod_a_draw_records(int records, uint32_t ret) {
    JSR(ret, enemy_02341A_draw_shadow);      // jsr     enemy_02341A_draw_shadow
    A[6] += pod_a::core;                     // lea     $20(a6),a6
    JSR(ret + 8, enemy_02341A_draw_shadow);  // jsr     enemy_02341A_draw_shadow
    A[6] -= pod_a::core;                     // lea     -$20(a6),a6
    for (int i = 0; i < records; ++i) {
        JSR(ret + 16 + 8 * static_cast<uint32_t>(i), sprite_put_object_staged_d0);  // jsr sprite_put_object_staged_d0
        A[6] += part::size;                                                         // lea     32(a6),a6
    }
    A[6] -= part::size * static_cast<uint32_t>(records);  // lea     -n*32(a6),a6
}

GAME_ROUTINE(0x024B32, m68k_024B32) {
    tst<W>(rd<W>(ram_freeze));                                               // tst.w   ram_freeze
    if (cc_eq()) {                                                           // bne.s   .turret
        tst<W>(rd<W>(ram_frame_parity));                                     // tst.w   ram_frame_parity
        if (cc_ne()) {                                                       // beq.s   .turret
            rmw<W>(A[6] + pod_a::shell_frame, add<W>, 2);                    // addq.w  #2,12(a6)
            cmp<W>(0x9C69, rd<W>(A[6] + pod_a::shell_frame));                // cmpi.w  #$9c69,12(a6)
            if (cc_eq()) wr<W>(A[6] + pod_a::shell_frame, move<W>(0x9C63));  // bne.s / move.w #$9c63,12(a6)
        }
    }
    bool run = true;
    btst<B>(pod_a::turrets_fire_bit, rd<B>(A[5] + layer2_enemy::enable_bits));  // .turret: btst #0,52(a5)
    if (cc_eq()) {                                                              // bne.s   .enabled
        tst<B>(rd<B>(A[6] + pod_a::turret_state));                              // tst.b   $41(a6)
        if (cc_eq()) {                                                          // beq.s   .draw
            run = false;
        } else {
            cmp<B>(12, rd<B>(A[6] + pod_a::turret_state));                       // cmpi.b  #12,$41(a6)
            if (cc_ne()) {                                                       // beq.s   .run
                rmw<B>(A[6] + pod_a::turret_state, add<B>, 4);                   // addq.b  #4,$41(a6)
                rmw<B>(A[6] + pod_a::flash_flags, bclr<B>, pod_a::visible_bit);  // bclr    #7,$61(a6)
            }
        }
    } else {
        btst<B>(pod_a::hittable_bit, rd<B>(A[6] + pod_a::core));  // .enabled: btst #5,$20(a6)
        if (cc_eq()) run = false;                                 // beq.s   .draw
        tst<W>(rd<W>(ram_freeze));                                // tst.w   ram_freeze
        if (run && cc_ne()) run = false;                          // bne.s   .draw
    }
    if (run) {
        put(D[0], moveq(0));                                       // .run: moveq #0,d0
        put<B>(D[0], move<B>(rd<B>(A[6] + pod_a::turret_state)));  // move.b  $41(a6),d0
        push(move<L>(rd<L>(A[6] + head::pos_a)));                  // move.l  2(a6),-(a7)
        JSR_COMPUTED(0x024BA2, rom_pod_a_turret + sext<W>(D[0]));  // jsr     turret(pc,d0.w)
        wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));              // move.l  (a7)+,2(a6)
    }
    HELPER(pod_a_draw_records(3, 0x024BAA));                        // .draw
    btst<B>(pod_a::visible_bit, rd<B>(A[6] + pod_a::flash_flags));  // btst    #7,$61(a6)
    if (cc_eq()) RTS();                                             // beq.s   .done
    A[6] += pod_a::flash;                                           // lea     $60(a6),a6
    JSR(0x024BD0, sprite_put_object_staged_d0);                     // jsr     sprite_put_object_staged_d0
    A[6] -= pod_a::flash;                                           // lea     -$60(a6),a6
    RTS();                                                          // .done: rts
}

GAME_ROUTINE(0x024BE8, m68k_024BE8) {
    tst<W>(rd<W>(ram_no_fire_timer));                                            // tst.w   ram_no_fire_timer
    if (cc_ne()) RTS();                                                          // bne.s   .done
    rmw<B>(A[6] + pod_a::step_timer, sub<B>, 1);                                 // subq.b  #1,$5a(a6)
    if (cc_cc()) RTS();                                                          // bcc.s   .done
    wr<B>(A[6] + pod_a::step_timer, move<B>(rd<B>(A[6] + pod_a::step_reload)));  // move.b $5b(a6),$5a(a6)
    rmw<W>(A[6] + pod_a::turret_frame, add<W>, 4);                               // addq.w  #4,$4c(a6)
    rmw<W>(A[6] + pod_a::steps, add<W>, 1);                                      // addq.w  #1,$58(a6)
    cmp<W>(5, rd<W>(A[6] + pod_a::steps));                                       // cmpi.w  #5,$58(a6)
    if (cc_ne()) RTS();                                                          // bne.s   .done
    wr<B>(A[6] + pod_a::turret_state, move<B>(4));                               // move.b  #4,$41(a6)
    rmw<B>(A[6] + pod_a::flash_flags, bset<B>, pod_a::visible_bit);              // bset #7,$61(a6)
    wr<B>(A[6] + pod_a::charge, move<B>(12));                                    // move.b  #12,$5c(a6)
    RTS();                                                                       // .done: rts
}

GAME_ROUTINE(0x024C1E, m68k_024C1E) {
    JSR(0x024C22, m68k_024D4A);                                              // bsr.w   m68k_024D4A
    rmw<B>(A[6] + pod_a::charge, sub<B>, 1);                                 // subq.b  #1,$5c(a6)
    if (cc_ne()) RTS();                                                      // bne.s   .done
    wr<B>(A[6] + pod_a::turret_state, move<B>(8));                           // move.b  #8,$41(a6)
    clr<W>(A[6] + pod_a::fire_timer);                                        // clr.w   $56(a6)
    clr<W>(A[6] + pod_a::shots);                                             // clr.w   $54(a6)
    clr<B>(A[6] + pod_a::fire_started);                                      // clr.b   $5f(a6)
    wr<L>(A[6] + pod_a::muzzle, move<L>(0x133FF180));                        // move.l  #$133ff180,$50(a6)
    if (pod_a_side_one()) wr<L>(A[6] + pod_a::muzzle, move<L>(0x13400E80));  // beq.s / move.l #$13400e80,$50(a6)
    RTS();                                                                   // .done: rts
}

GAME_ROUTINE(0x024C54, m68k_024C54) {
    tst<W>(rd<W>(ram_no_fire_timer));                                            // tst.w   ram_no_fire_timer
    if (cc_ne()) RTS();                                                          // bne.s   .done
    JSR(0x024C5E, m68k_024D4A);                                                  // bsr.w   m68k_024D4A
    rmw<B>(A[6] + pod_a::fire_timer, sub<B>, 1);                                 // subq.b  #1,$56(a6)
    if (cc_cc()) RTS();                                                          // bcc.s   .done
    wr<B>(A[6] + pod_a::fire_timer, move<B>(rd<B>(A[6] + pod_a::fire_reload)));  // move.b $57(a6),$56(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + pod_a::shots)));                           // move.w  $54(a6),d0
    put<W>(D[0], lsr<W>(2, D[0]));                                               // lsr.w   #2,d0
    put<W>(D[0], and_<W>(7, D[0]));                                              // andi.w  #7,d0
    cmp<W>(2, rd<W>(ram_stage_number));                                          // cmpi.w  #2,ram_stage_number
    if (cc_cs()) {                                                               // bcc.s   .later
        put<W>(D[0], sub<W>(6, D[0]));                                           // subq.w  #6,d0
    } else {
        put<W>(D[0], sub<W>(7, D[0]));  // .later: subq.w #7,d0
    }
    put(D[0], swap(D[0]));                                    // swap    d0
    put<W>(D[0], move<W>(7));                                 // move.w  #7,d0
    put(D[2], move<L>(rd<L>(A[6] + pod_a::muzzle)));          // move.l  $50(a6),d2
    put(D[2], add<L>(rd<L>(A[6] + head::pos_a), D[2]));       // add.l   2(a6),d2
    put<W>(D[4], move<W>(rd<W>(A[6] + pod_a::shots)));        // move.w  $54(a6),d4
    if (!pod_a_side_one()) put<W>(D[4], neg<W>(D[4]));        // bne.s / neg.w d4
    put<W>(D[4], and_<W>(7, D[4]));                           // andi.w  #7,d4
    put<W>(D[5], move<W>(D[4]));                              // move.w  d4,d5
    put<W>(D[4], add<W>(D[4], D[4]));                         // add.w   d4,d4
    put<W>(D[4], add<W>(D[5], D[4]));                         // add.w   d5,d4
    put<W>(D[4], add<W>(D[4], D[4]));                         // add.w   d4,d4
    A[0] = rom_pod_a_muzzles;                                 // lea     rom_pod_a_muzzles,a0
    adda_w(A[0], D[4]);                                       // adda.w  d4,a0
    put(D[2], add<L>(rd<L>(A[0]), D[2]));                     // add.l   (a0),d2
    put<W>(D[1], move<W>(rd<W>(A[6] + pod_a::shots)));        // move.w  $54(a6),d1
    put<W>(D[1], asr<W>(3, D[1]));                            // asr.w   #3,d1
    put<W>(D[5], move<W>(D[1]));                              // move.w  d1,d5
    put<W>(D[1], add<W>(D[1], D[1]));                         // add.w   d1,d1
    put<W>(D[1], add<W>(D[5], D[1]));                         // add.w   d5,d1
    if (!pod_a_side_one()) put<W>(D[1], neg<W>(D[1]));        // bne.s / neg.w d1
    put<W>(D[1], add<W>(rd<W>(A[0] + 4), D[1]));              // add.w   4(a0),d1
    put(D[3], moveq(0));                                      // moveq   #0,d3
    rmw<W>(A[6] + pod_a::shots, add<W>, 1);                   // addq.w  #1,$54(a6)
    JSR(0x024CD6, fire_bullet);                               // jsr     fire_bullet
    put(D[0], moveq(3));                                      // moveq   #3,d0
    put<W>(D[0], and_<W>(rd<W>(A[6] + pod_a::shots), D[0]));  // and.w  $54(a6),d0
    if (cc_ne()) RTS();                                       // bne.s   .done
    put(D[0], move<L>(0x3800001D));                           // move.l  #$3800001d,d0
    TAIL(m68k_024CEC);                                        // runs on into m68k_024CEC
}

GAME_ROUTINE(0x024CEC, m68k_024CEC) {
    TAIL(sound_request);  // jmp     sound_request
}

GAME_ROUTINE(0x024D24, m68k_024D24) {
    rmw<B>(A[6] + pod_a::step_timer, sub<B>, 1);                                 // subq.b  #1,$5a(a6)
    if (cc_cc()) RTS();                                                          // bcc.s   .done
    wr<B>(A[6] + pod_a::step_timer, move<B>(rd<B>(A[6] + pod_a::step_reload)));  // move.b $5b(a6),$5a(a6)
    rmw<W>(A[6] + pod_a::turret_frame, sub<W>, 4);                               // subq.w  #4,$4c(a6)
    rmw<W>(A[6] + pod_a::steps, sub<W>, 1);                                      // subq.w  #1,$58(a6)
    if (cc_ne()) RTS();                                                          // bne.s   .done
    clr<B>(A[6] + pod_a::turret_state);                                          // clr.b   $41(a6)
    wr<B>(A[6] + pod_a::charge, move<B>(rd<B>(A[6] + pod_a::charge_reload)));    // move.b $5d(a6),$5c(a6)
    RTS();                                                                       // .done: rts
}

GAME_ROUTINE(0x024D4A, m68k_024D4A) {
    rmw<B>(A[6] + pod_a::flash_timer, sub<B>, 1);                                  // subq.b  #1,$70(a6)
    if (cc_cc()) RTS();                                                            // bcc.s   .done
    wr<B>(A[6] + pod_a::flash_timer, move<B>(rd<B>(A[6] + pod_a::flash_reload)));  // move.b $71(a6),$70(a6)
    rmw<W>(A[6] + pod_a::flash_frame, add<W>, 1);                                  // addq.w  #1,$6c(a6)
    cmp<W>(0x9AD7, rd<W>(A[6] + pod_a::flash_frame));                              // cmpi.w  #$9ad7,$6c(a6)
    if (cc_eq()) wr<W>(A[6] + pod_a::flash_frame, move<W>(0x9ACF));                // bne.s / move.w #$9acf,$6c(a6)
    RTS();                                                                         // .done: rts
}

// States 4 and 8: the damaged shell and core frames, two records drawn.
static void pod_a_damaged(uint32_t ret) {
    tst<W>(rd<W>(ram_freeze));                                               // tst.w   ram_freeze
    if (cc_eq()) {                                                           // bne.s   .draw
        tst<W>(rd<W>(ram_frame_parity));                                     // tst.w   ram_frame_parity
        if (cc_ne()) {                                                       // beq.s   .draw
            rmw<W>(A[6] + pod_a::shell_frame, add<W>, 2);                    // addq.w  #2,12(a6)
            cmp<W>(0x9E9F, rd<W>(A[6] + pod_a::shell_frame));                // cmpi.w  #$9e9f,12(a6)
            if (cc_eq()) wr<W>(A[6] + pod_a::shell_frame, move<W>(0x9E99));  // bne.s / move.w #$9e99,12(a6)
            rmw<W>(A[6] + pod_a::core_frame, add<W>, 0x12);                  // addi.w  #$12,$2c(a6)
            rmw<W>(A[6] + pod_a::steps, add<W>, 1);                          // addq.w  #1,$58(a6)
            cmp<W>(3, rd<W>(A[6] + pod_a::steps));                           // cmpi.w  #3,$58(a6)
            if (cc_eq()) {                                                   // bne.s   .draw
                clr<W>(A[6] + pod_a::steps);                                 // clr.w   $58(a6)
                rmw<W>(A[6] + pod_a::core_frame, sub<W>, 0x36);              // subi.w  #$36,$2c(a6)
            }
        }
    }
    HELPER(pod_a_draw_records(2, ret));  // .draw
}

GAME_ROUTINE(0x024D6A, m68k_024D6A) {
    HELPER(pod_a_damaged(0x024DAE));
    RTS();  // rts
}

GAME_ROUTINE(0x024DD6, m68k_024DD6) {
    HELPER(pod_a_damaged(0x024E1A));
    RTS();  // rts
}

GAME_ROUTINE(0x024E42, enemy_02341A_pod_debris_a) {
    push(move<L>(A[1]));                                   // move.l  a1,-(a7)
    JSR(0x024E4A, fx_preset_type18);                       // jsr     fx_preset_type18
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
        JSR(0x024E86, effect_spawn);                        // jsr     effect_spawn
        A[1] = pop<L>();                                    // movea.l (a7)+,a1
        A[0] = ram_spawn_params;                            // lea     ram_spawn_params,a0
    }
}

}  // namespace game
