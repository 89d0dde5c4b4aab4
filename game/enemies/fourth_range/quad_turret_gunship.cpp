// The quad-turret gunship: a large enemy whose body carries two turret
// housings, a gun-pair housing and a cannon housing. Its per-frame sequence
// fires a ring volley when started, draws the core, breaks off the gun-pair
// housing when the hit points fall below its threshold, aims and fires the
// gun pair's fans, runs four aimed turrets (two of which spin and spray in
// mode 0), breaks off the cannon housing and fires the twin-fan main
// cannon, whose fans grow wider from one volley set to the next.
#include <initializer_list>

#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_gunship_pair_muzzles = 0x02A2A6;    // 32 longs by the gun's index (the escort turret's too)
constexpr uint32_t rom_gunship_turret_places = 0x02F3A0;   // 32 {word A, word B} by the turret's index
constexpr uint32_t rom_gunship_turret_muzzles = 0x02F420;  // 32 longs by the turret's index
}  // namespace

namespace gunship {
// Task fields (A5).
constexpr uint32_t fan_timer = 0x18;  /* task +0x18 byte: the gun pair fires when a decrement borrows */
constexpr uint32_t fan_reload = 0x19; /* task +0x19 byte */
constexpr uint32_t gun1_dir = 0x1C;   /* task +0x1C word: 64 steps */
constexpr uint32_t gun1_index = 0x1E; /* task +0x1E word: ((dir + 1) x 2) & 0x7C */
constexpr uint32_t gun1_code = 0x20;  /* task +0x20 word: index + 0xA407 */
constexpr uint32_t gun2_dir = 0x22;   /* task +0x22 word */
constexpr uint32_t gun2_index = 0x24; /* task +0x24 word */
constexpr uint32_t gun2_code = 0x26;  /* task +0x26 word */
constexpr uint32_t fan_size = 0x28;   /* task +0x28 word: n, each gun fires n + 1 */
constexpr uint32_t hold = 0x2A;       /* task +0x2A word; the long +0x2A with the toggle holds the turrets */
constexpr uint32_t toggle = 0x2C;     /* task +0x2C word: 0 or 0xFFFF */
constexpr uint32_t mode = 0x30;       /* task +0x30 word: 0 mode 0, else mode 1 */
constexpr uint32_t hit_points = 0x32; /* task +0x32 long */
// Body fields (A4, reaching into the part records behind it).
constexpr uint32_t housing1_flags = 0x21; /* body +0x21 byte: part 1's flags, bit 7 dying */
constexpr uint32_t housing2_flags = 0x41; /* body +0x41 byte: part 2's flags */
constexpr uint32_t pair_hold = 0x5F;      /* body +0x5F byte: mode 0 gun pair fires while 0 */
constexpr uint32_t set_aimed = 0xBF;      /* body +0xBF byte: bit 0 once the volley set has aimed */
constexpr uint32_t spin_hold_c = 0xE2, spin_hold_d = 0xE6;
constexpr uint32_t spin_count = 0xE8, spin_reload = 0xE9;
constexpr uint32_t break_byte_ef = 0xEF, break_byte_f1 = 0xF1, break_byte_167 = 0x167;
constexpr uint32_t round_byte_f4 = 0xF4, round_byte_f8 = 0xF8;
constexpr uint32_t cannon_timer = 0xFC, cannon_set_pause = 0xFD, cannon_volleys = 0xFE, cannon_set = 0xFF;
constexpr uint32_t ring_value_102 = 0x102, ring_counter = 0x104, ring_reload = 0x105, ring_value_106 = 0x106;
constexpr uint32_t ring_word_10c = 0x10C, ring_word_10e = 0x10E;
constexpr uint32_t pair_gone = 0x13A, pair_debris = 0x13B, pair_debris_timer = 0x13F;
constexpr uint32_t cannon_gone = 0x15A, cannon_debris = 0x15B, cannon_debris_timer = 0x15F;
constexpr uint32_t pair_threshold = 0x162; /* body +0x162 long */
constexpr uint32_t cycle_left = 0x168;     /* body +0x168 word: turret-D bursts left in the firing cycle */
constexpr uint32_t level = 0x16A;          /* body +0x16A word: L */
constexpr uint32_t spread_k = 0x16C, spread_reload = 0x16D;
constexpr uint32_t cannon_aim1 = 0x170, cannon_aim2 = 0x172;
constexpr uint32_t spread_step = 0x174;
constexpr uint32_t cannon_threshold = 0x17A; /* body +0x17A long */

constexpr uint16_t gun_code_base = 0xA407, turret_code_base = 0xAB7C;
constexpr uint16_t core_code = 0xAB30, core_size = 0x0403, gun_size = 0x0202, hatch_code = 0xAAD8, hatch_size = 0x0401;
constexpr uint32_t ring_first = 0x0005000E;
constexpr uint32_t ring_sound = 0x3800001D, pair_sound = 0x3800001C;
constexpr uint32_t debris_kind = 0x30FF2201;
}  // namespace gunship

// ---- Ring volley ----

GAME_ROUTINE(0x02E6D0, gunship_ring_volley) {
    JSR(0x02E6D6, fire_bullet);          // jsr     fire_bullet
    put(D[0], move<L>(0x0003000E));      // move.l  #$3000e,d0
    put<W>(D[1], add<W>(2, D[1]));       // addq.w  #2,d1
    JSR(0x02E6E4, fire_bullet);          // jsr     fire_bullet
    put(D[0], move<L>(0x0001000E));      // move.l  #$1000e,d0
    put<W>(D[1], add<W>(2, D[1]));       // addq.w  #2,d1
    JSR(0x02E6F2, fire_bullet);          // jsr     fire_bullet
    put(D[0], move<L>(0xFFFF000E));      // move.l  #$ffff000e,d0
    put<W>(D[1], sub<W>(6, D[1]));       // subq.w  #6,d1
    JSR(0x02E700, fire_bullet);          // jsr     fire_bullet
    put(D[0], move<L>(0xFFFD000E));      // move.l  #$fffd000e,d0
    put<W>(D[1], sub<W>(2, D[1]));       // subq.w  #2,d1
    JSR(0x02E70E, fire_bullet);          // jsr     fire_bullet
    put(D[0], move<L>(0xFFFB000E));      // move.l  #$fffb000e,d0
    put<W>(D[1], sub<W>(2, D[1]));       // subq.w  #2,d1
    JSR(0x02E71C, fire_bullet);          // jsr     fire_bullet
    put<W>(D[6], add<W>(0x002A, D[6]));  // addi.w  #$2a,d6
    TAIL(m68k_02E720);                   // runs on into m68k_02E720
}

// The end of a pass: the next one turned 42 steps on, or after the last
// the sound, the ring word and the ring counter, whose borrow the core
// step takes as its carry.
GAME_ROUTINE(0x02E720, m68k_02E720) {
    put<W>(D[1], move<W>(D[6]));                  // move.w  d6,d1
    if (dbra(D[7])) {                             // dbra    d7,.pass
        put(D[0], move<L>(gunship::ring_first));  // .pass: move.l #$5000e,d0
        TAIL(gunship_ring_volley);                // bra.w   gunship_ring_volley
    }
    put(D[0], move<L>(gunship::ring_sound));              // move.l  #$3800001d,d0
    JSR(0x02E79A, sound_request);                         // jsr     sound_request
    rmw<W>(A[4] + gunship::ring_word_10e, sub<W>, D[0]);  // sub.w   d0,$10e(a4)
    rmw<B>(A[4] + gunship::ring_counter, sub<B>, 1);      // subq.b  #1,$104(a4)
    TAIL(gunship_core_step);                              // runs on into gunship_core_step
}

// The displacement word of the decrement above, executed as BTST D0,D4.
GAME_ROUTINE(0x02E7A0, m68k_02E7A0) {
    btst<L>(D[0], D[4]);      // btst    d0,d4
    TAIL(gunship_core_step);  // runs on into gunship_core_step
}

// ---- Core, gun-pair housing and gun pair ----

static void gunship_pair_scatter(uint32_t offsets, uint32_t ret) {
    put(D[1], move<L>(offsets));               // move.l  #offsets,d1
    put(D[2], move<L>(gunship::debris_kind));  // move.l  #$30ff2201,d2
    JSR(ret, spawn_scatter_0294DE);            // jsr     spawn_scatter_0294DE
}

// Fills the break-off's effect block up to +28: A0 ends at +28, D1 = 0.
static void gunship_break_block(uint32_t offsets) {
    A[0] = ram_spawn_params;                              // lea     ram_spawn_params,a0
    put(D[1], moveq(0));                                  // moveq   #0,d1
    wr<L>(postinc(A[0]), move<L>(D[1]));                  // move.l  d1,(a0)+
    wr<L>(postinc(A[0]), move<L>(offsets));               // move.l  #offsets,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[1]));                  // move.l  d1,(a0)+
    wr<L>(postinc(A[0]), move<L>(gunship::debris_kind));  // move.l  #$30ff2201,(a0)+
    wr<L>(postinc(A[0]), move<L>(0x00010000));            // move.l  #$10000,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[1]));                  // move.l  d1,(a0)+
    wr<L>(postinc(A[0]), move<L>(0x00008023));            // move.l  #$8023,(a0)+
}

// The bytes a housing's break-off raises and lowers, and its gone mark.
static void gunship_break_bytes(uint32_t gone) {
    rmw<B>(A[4] + gunship::break_byte_f1, add<B>, 4);     // addq.b  #4,$f1(a4)
    rmw<B>(A[4] + gunship::break_byte_ef, sub<B>, 0x20);  // subi.b  #$20,$ef(a4)
    wr<B>(A[4] + gone, move<B>(0x80));                    // move.b  #$80,gone(a4)
}

GAME_ROUTINE(0x02E7A2, gunship_core_step) {
    if (cc_cs()) {                                                                         // bcc.s   .core
        wr<B>(A[4] + gunship::ring_counter, move<B>(rd<B>(A[4] + gunship::ring_reload)));  // move.b $105(a4),$104(a4)
        wr<B>(A[4] + gunship::ring_value_106, move<B>(8));                                 // move.b  #8,$106(a4)
        wr<B>(A[4] + gunship::ring_value_102, move<B>(8));                                 // move.b  #8,$102(a4)
        clr<W>(A[4] + gunship::ring_word_10c);                                             // clr.w   $10c(a4)
    }
    movem_from_mem<W>(d_regs(1, 2), A[6] + head::pos_a);                // .core: movem.w 2(a6),d1-d2
    put<W>(D[1], sub<W>(0x1E00, D[1]));                                 // subi.w  #$1e00,d1
    put<W>(D[2], sub<W>(0x0600, D[2]));                                 // subi.w  #$600,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                    // move.w  10(a6),d3
    put<W>(D[4], move<W>(gunship::core_code));                          // move.w  #$ab30,d4
    put<W>(D[5], move<W>(gunship::core_size));                          // move.w  #$403,d5
    JSR(0x02E7E0, sprite_put_regs_staged_d0);                           // jsr     sprite_put_regs_staged_d0
    JSR(0x02E7E6, sprite_put_object_staged_d0);                         // jsr     sprite_put_object_staged_d0
    btst<B>(7, rd<B>(A[4] + gunship::pair_gone));                       // btst    #7,$13a(a4)
    if (cc_ne()) {                                                      // beq.s   .intact
        tst<B>(rd<B>(A[4] + gunship::pair_debris));                     // tst.b   $13b(a4)
        if (cc_eq()) TAIL(gunship_turrets_step);                        // beq.w   gunship_turrets_step
        rmw<B>(A[4] + gunship::pair_debris, sub<B>, 1);                 // subq.b  #1,$13b(a4)
        rmw<B>(A[4] + gunship::pair_debris_timer, sub<B>, 1);           // subq.b  #1,$13f(a4)
        if (cc_cc()) TAIL(gunship_turrets_step);                        // bcc.w   gunship_turrets_step
        wr<B>(A[4] + gunship::pair_debris_timer, move<B>(2));           // move.b  #2,$13f(a4)
        wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[4] + head::pos_a)));  // move.l 2(a4),2(a6)
        HELPER(gunship_pair_scatter(0xFAFFFA80, 0x02E82C));
        HELPER(gunship_pair_scatter(0x04FFFA80, 0x02E83E));
        TAIL(gunship_turrets_step);  // bra.w   gunship_turrets_step
    }
    put(D[0], move<L>(rd<L>(A[4] + gunship::pair_threshold)));  // .intact: move.l $162(a4),d0
    cmp<L>(rd<L>(A[5] + gunship::hit_points), D[0]);            // cmp.l   $32(a5),d0
    if (cc_hi()) {                                              // bls.s   .aim
        put(D[0], moveq(4));                                    // moveq   #4,d0
        tst<W>(rd<W>(ram_stage_number));                        // tst.w   ram_stage_number
        if (cc_eq()) put(D[0], moveq(1));                       // bne.s / moveq #1,d0
        rmw<B>(A[4] + gunship::break_byte_167, add<B>, D[0]);   // add.b   d0,$167(a4)
        gunship_break_bytes(gunship::pair_gone);
        gunship_break_block(0xFA7FFB00);
        TAIL(m68k_02E8C8);  // runs on into m68k_02E8C8
    }
    tst<W>(rd<W>(ram_freeze));                               // .aim: tst.w ram_freeze
    if (cc_ne()) TAIL(gunship_pair_draw);                    // bne.w   gunship_pair_draw
    JSR(0x02E8FC, select_target_player);                     // jsr     select_target_player
    if (cc_cs()) TAIL(gunship_pair_fire);                    // bcs.w   gunship_pair_fire
    movem_from_mem<W>(d_regs(0, 1), A[4] + head::pos_a);     // movem.w 2(a4),d0-d1
    put<W>(D[0], sub<W>(0x0580, D[0]));                      // subi.w  #$580,d0
    put<W>(D[1], sub<W>(0x0500, D[1]));                      // subi.w  #$500,d1
    movem_from_mem<W>(d_regs(2, 3), A[0] + head::pos_a);     // movem.w 2(a0),d2-d3
    JSR(0x02E918, angle_between);                            // jsr     angle_between
    put<W>(D[0], move<W>(rd<W>(A[5] + gunship::gun1_dir)));  // move.w  $1c(a5),d0
    JSR(0x02E922, turn_toward);                              // jsr     turn_toward
    wr<W>(A[5] + gunship::gun1_dir, move<W>(D[1]));          // move.w  d1,$1c(a5)
    movem_from_mem<W>(d_regs(0, 1), A[4] + head::pos_a);     // movem.w 2(a4),d0-d1
    put<W>(D[0], sub<W>(0x0580, D[0]));                      // subi.w  #$580,d0
    put<W>(D[1], add<W>(0x0500, D[1]));                      // addi.w  #$500,d1
    movem_from_mem<W>(d_regs(2, 3), A[0] + head::pos_a);     // movem.w 2(a0),d2-d3
    JSR(0x02E946, angle_between);                            // jsr     angle_between
    put<W>(D[0], move<W>(rd<W>(A[5] + gunship::gun2_dir)));  // move.w  $22(a5),d0
    JSR(0x02E950, turn_toward);                              // jsr     turn_toward
    wr<W>(A[5] + gunship::gun2_dir, move<W>(D[1]));          // move.w  d1,$22(a5)
    put<W>(D[0], move<W>(rd<W>(A[5] + gunship::gun1_dir)));  // move.w  $1c(a5),d0
    put<W>(D[0], add<W>(1, D[0]));                           // addq.w  #1,d0
    put<W>(D[0], add<W>(D[0], D[0]));                        // add.w   d0,d0
    put<W>(D[0], and_<W>(0x007C, D[0]));                     // andi.w  #$7c,d0
    A[0] = A[5] + gunship::gun1_index;                       // lea     $1e(a5),a0
    wr<W>(postinc(A[0]), move<W>(D[0]));                     // move.w  d0,(a0)+
    TAIL(m68k_02E96A);                                       // runs on into m68k_02E96A
}

GAME_ROUTINE(0x02E8C8, m68k_02E8C8) {
    wr<W>(postinc(A[0]), move<W>(D[1]));            // move.w  d1,(a0)+
    put(D[2], move<L>(rd<L>(A[4] + head::pos_a)));  // move.l  2(a4),d2
    put(D[3], move<L>(effect_debris));              // move.l  #$180000,d3
    JSR(0x02E8DA, effect_spawn);                    // jsr     effect_spawn
    TAIL(m68k_02E8DA);                              // runs on into m68k_02E8DA
}

GAME_ROUTINE(0x02E8DA, m68k_02E8DA) {
    wr<W>(ram_spawn_params + 6, move<W>(0x0500));   // move.w  #$500,ram_spawn_params+6
    put(D[2], move<L>(rd<L>(A[4] + head::pos_a)));  // move.l  2(a4),d2
    put(D[3], move<L>(effect_debris));              // move.l  #$180000,d3
    JSR(0x02E8F2, effect_spawn);                    // jsr     effect_spawn
    TAIL(gunship_turrets_step);                     // bra.w   gunship_turrets_step
}

GAME_ROUTINE(0x02E96A, m68k_02E96A) {
    put<W>(D[0], add<W>(gunship::gun_code_base, D[0]));  // addi.w  #$a407,d0
    wr<W>(postinc(A[0]), move<W>(D[0]));                 // move.w  d0,(a0)+
    put<W>(D[0], move<W>(rd<W>(postinc(A[0]))));         // move.w  (a0)+,d0
    put<W>(D[0], add<W>(1, D[0]));                       // addq.w  #1,d0
    put<W>(D[0], add<W>(D[0], D[0]));                    // add.w   d0,d0
    put<W>(D[0], and_<W>(0x007C, D[0]));                 // andi.w  #$7c,d0
    wr<W>(postinc(A[0]), move<W>(D[0]));                 // move.w  d0,(a0)+
    put<W>(D[0], add<W>(gunship::gun_code_base, D[0]));  // addi.w  #$a407,d0
    wr<W>(A[0], move<W>(D[0]));                          // move.w  d0,(a0)
    TAIL(gunship_pair_fire);                             // runs on into gunship_pair_fire
}

// One gun's fan of n + 1 bullets from its muzzle, one step past the gun's
// direction in the middle.
static void gunship_pair_fan(uint32_t dir, uint32_t index, uint32_t muzzle, uint32_t ret) {
    A[0] = rom_gunship_pair_muzzles;                         // lea     rom_pair_muzzles,a0
    adda_w(A[0], rd<W>(A[5] + index));                       // adda.w  index(a5),a0
    put(D[2], move<L>(rd<L>(A[4] + head::pos_a)));           // move.l  2(a4),d2
    put(D[2], add<L>(rd<L>(A[0]), D[2]));                    // add.l   (a0),d2
    put(D[2], sub<L>(muzzle, D[2]));                         // subi.l  #muzzle,d2
    put(D[3], moveq(0));                                     // moveq   #0,d3
    put(D[0], move<L>(0xFFFC0005));                          // move.l  #$fffc0005,d0
    put<W>(D[7], move<W>(rd<W>(A[5] + gunship::fan_size)));  // move.w  $28(a5),d7
    put<W>(D[1], move<W>(rd<W>(A[5] + dir)));                // move.w  dir(a5),d1
    put<W>(D[1], add<W>(D[1], D[1]));                        // add.w   d1,d1
    put<W>(D[1], add<W>(D[1], D[1]));                        // add.w   d1,d1
    put<W>(D[1], sub<W>(D[7], D[1]));                        // sub.w   d7,d1
    put<W>(D[1], add<W>(1, D[1]));                           // addq.w  #1,d1
    do {
        JSR(ret, fire_bullet);          // .fan: jsr fire_bullet
        put<W>(D[1], add<W>(2, D[1]));  // addq.w  #2,d1
    } while (dbra(D[7]));               // dbra    d7,.fan
}

GAME_ROUTINE(0x02E982, gunship_pair_fire) {
    tst<W>(rd<W>(A[5] + gunship::mode));                 // tst.w   $30(a5)
    if (cc_eq()) {                                       // bne.s   .mode1
        btst<B>(7, rd<B>(A[4] + gunship::cannon_gone));  // btst    #7,$15a(a4)
        if (cc_eq()) {                                   // bne.s   .go
            tst<B>(rd<B>(A[4] + gunship::pair_hold));    // tst.b   $5f(a4)
            if (cc_ne()) TAIL(gunship_pair_draw);        // bne.w   gunship_pair_draw
        }
    } else {
        tst<W>(rd<W>(A[5] + gunship::toggle));  // .mode1: tst.w $2c(a5)
        if (cc_eq()) TAIL(gunship_pair_draw);   // beq.w   gunship_pair_draw
    }
    tst<W>(rd<W>(ram_no_fire_timer));              // .go: tst.w ram_no_fire_timer
    if (cc_ne()) TAIL(gunship_pair_draw);          // bne.w   gunship_pair_draw
    rmw<B>(A[5] + gunship::fan_timer, sub<B>, 1);  // subq.b  #1,$18(a5)
    if (cc_cc()) TAIL(gunship_pair_draw);          // bcc.w   gunship_pair_draw
    HELPER(gunship_pair_fan(gunship::gun1_dir, gunship::gun1_index, 0x05800500, 0x02E9E6));
    HELPER(gunship_pair_fan(gunship::gun2_dir, gunship::gun2_index, 0x057FFB00, 0x02EA14));
    put(D[0], move<L>(gunship::pair_sound));                                       // move.l  #$3800001c,d0
    JSR(0x02EA22, sound_request);                                                  // jsr     sound_request
    wr<B>(A[5] + gunship::fan_timer, move<B>(rd<B>(A[5] + gunship::fan_reload)));  // move.b  $19(a5),$18(a5)
    btst<B>(7, rd<B>(A[4] + gunship::cannon_gone));                                // btst    #7,$15a(a4)
    if (cc_ne()) rmw<B>(A[5] + task::target_player, eor<B>, 1);                    // beq.s / eori.b #1,3(a5)
    TAIL(gunship_pair_draw);                                                       // runs on into gunship_pair_draw
}

GAME_ROUTINE(0x02EA3A, gunship_pair_draw) {
    movem_from_mem<W>(d_regs(1, 2), A[4] + head::pos_a);      // movem.w 2(a4),d1-d2
    put<W>(D[1], sub<W>(0x0980, D[1]));                       // subi.w  #$980,d1
    put<W>(D[2], sub<W>(0x0900, D[2]));                       // subi.w  #$900,d2
    put<W>(D[3], move<W>(rd<W>(A[4] + head::attr)));          // move.w  10(a4),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + gunship::gun1_code)));  // move.w  $20(a5),d4
    put<W>(D[5], move<W>(gunship::gun_size));                 // move.w  #$202,d5
    JSR(0x02EA5A, sprite_put_regs_staged_d0);                 // jsr     sprite_put_regs_staged_d0
    put<W>(D[2], add<W>(0x0A00, D[2]));                       // addi.w  #$a00,d2
    put<W>(D[4], move<W>(rd<W>(A[5] + gunship::gun2_code)));  // move.w  $26(a5),d4
    JSR(0x02EA68, sprite_put_regs_staged_d0);                 // jsr     sprite_put_regs_staged_d0
    TAIL(gunship_turrets_step);                               // runs on into gunship_turrets_step
}

// ---- Turrets and main cannon ----

// What differs between the four turrets.
struct GunshipTurret {
    uint32_t block;          // countdown, cycle reload, burst count, burst reload, direction, index, code
    uint32_t housing_flags;  // 0: always present
    uint16_t aim_a, aim_b;   // added to the body position words
    uint32_t muzzle;         // subtracted from the body position long + the muzzle long
    uint16_t place_a, place_b;
    uint16_t speed_base;       // subtracted from L + S
    uint32_t three_way_flags;  // 0: never
    uint32_t sound;
    uint32_t spin_hold;  // 0: no spin
    int8_t spin_step;
    uint32_t spin_hp_limit;  // stage 2
    uint32_t ret;            // base of the return addresses
};
namespace turret_block {
inline constexpr uint32_t countdown = 0, cycle_reload = 1, count = 2, reload = 3, direction = 4, index = 6, code = 8;
}
constexpr GunshipTurret kTurretA{0xC2, gunship::housing1_flags, 0xF700, 0xF680, 0x09000A00, 0xF300,  0xF280, 5,
                                 0,    gunship::ring_sound,     0,      0,      0,          0x02EA70};
constexpr GunshipTurret kTurretB{0xCC, gunship::housing2_flags, 0xF700, 0x0980, 0x08FFF600, 0xF300,  0x0580, 5,
                                 0,    gunship::ring_sound,     0,      0,      0,          0x02EB30};
constexpr GunshipTurret kTurretC{0xD6,
                                 0,
                                 0xFF80,
                                 0xF880,
                                 0x00800780,
                                 0xFB80,
                                 0xF480,
                                 4,
                                 gunship::housing1_flags,
                                 gunship::pair_sound,
                                 gunship::spin_hold_c,
                                 3,
                                 0x30EF,
                                 0x02EBF0};
constexpr GunshipTurret kTurretD{0x116,
                                 0,
                                 0xFF80,
                                 0x0780,
                                 0x007FF880,
                                 0xFB80,
                                 0x0380,
                                 4,
                                 gunship::housing2_flags,
                                 gunship::pair_sound,
                                 gunship::spin_hold_d,
                                 -3,
                                 0x365F,
                                 0x02ED00};

// The turret's index and code from its direction word.
static void gunship_turret_frame(const GunshipTurret& t) {
    put<W>(D[1], move<W>(rd<W>(A[4] + t.block + turret_block::direction)));  // move.w  dir(a4),d1
    put<W>(D[1], add<W>(1, D[1]));                                           // addq.w  #1,d1
    put<W>(D[1], add<W>(D[1], D[1]));                                        // add.w   d1,d1
    put<W>(D[1], and_<W>(0x007C, D[1]));                                     // andi.w  #$7c,d1
    wr<W>(A[4] + t.block + turret_block::index, move<W>(D[1]));              // move.w  d1,index(a4)
    put<W>(D[1], add<W>(gunship::turret_code_base, D[1]));                   // addi.w  #$ab7c,d1
    wr<W>(A[4] + t.block + turret_block::code, move<W>(D[1]));               // move.w  d1,code(a4)
}

// D1.w := 4 x direction, D2 := the turret's muzzle point, D3 := 0.
static void gunship_turret_muzzle(const GunshipTurret& t) {
    A[0] = rom_gunship_turret_muzzles;                                       // lea     muzzles,a0
    adda_w(A[0], rd<W>(A[4] + t.block + turret_block::index));               // adda.w  index(a4),a0
    put(D[2], move<L>(rd<L>(A[4] + head::pos_a)));                           // move.l  2(a4),d2
    put(D[2], add<L>(rd<L>(A[0]), D[2]));                                    // add.l   (a0),d2
    put(D[2], sub<L>(t.muzzle, D[2]));                                       // subi.l  #muzzle,d2
    put(D[3], moveq(0));                                                     // moveq   #0,d3
    put<W>(D[1], move<W>(rd<W>(A[4] + t.block + turret_block::direction)));  // move.w  dir(a4),d1
    put<W>(D[1], add<W>(D[1], D[1]));                                        // add.w   d1,d1
    put<W>(D[1], add<W>(D[1], D[1]));                                        // add.w   d1,d1
}

// The countdown after a shot or a burst: base - 2 x S, byte arithmetic.
static void gunship_turret_countdown(const GunshipTurret& t, uint8_t base) {
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                  // move.w  ram_stage_number,d0
    put<B>(D[0], add<B>(D[0], D[0]));                                // add.b   d0,d0
    put(D[1], moveq(static_cast<int8_t>(base)));                     // moveq   #base,d1
    put<B>(D[1], sub<B>(D[0], D[1]));                                // sub.b   d0,d1
    wr<B>(A[4] + t.block + turret_block::countdown, move<B>(D[1]));  // move.b  d1,countdown(a4)
}

// Spin and spray in mode 0 (turrets C and D).
static void gunship_turret_spin(const GunshipTurret& t) {
    tst<B>(rd<B>(A[4] + t.spin_hold));          // tst.b   hold(a4)
    if (cc_ne()) {                              // beq.s   .rate
        rmw<B>(A[4] + t.spin_hold, sub<B>, 1);  // subq.b  #1,hold(a4)
        return;                                 // bra.w   .draw
    }
    put(D[0], moveq(1));                             // moveq   #1,d0
    put<W>(D[1], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d1
    if (cc_eq()) put(D[0], moveq(3));                // bne.s / moveq #3,d0
    bool now = false;
    cmp<W>(1, D[1]);                                        // cmpi.w  #1,d1
    if (cc_eq()) {                                          // bne.s   .stage2
        cmp<L>(0x1613, rd<L>(A[5] + gunship::hit_points));  // cmpi.l  #$1613,$32(a5)
        now = cc_ls();                                      // bls.s   .spin
    } else {
        cmp<W>(2, D[1]);                                                 // .stage2: cmpi.w #2,d1
        if (cc_eq()) {                                                   // bne.s   .rate_test
            cmp<L>(t.spin_hp_limit, rd<L>(A[5] + gunship::hit_points));  // cmpi.l  #limit,$32(a5)
            now = cc_ls();                                               // bls.s   .spin
        }
    }
    if (!now) {
        put<W>(D[0], and_<W>(rd<W>(ram_frame_counter), D[0]));  // .rate_test: and.w ram_frame_counter,d0
        if (cc_ne()) return;                                    // bne.w   .draw
    }
    put<W>(D[1], move<W>(rd<W>(A[4] + t.block + turret_block::direction)));  // .spin: move.w dir(a4),d1
    put<W>(D[1], add<W>(static_cast<uint16_t>(t.spin_step), D[1]));          // addq.w #3,d1 / subq.w #3,d1
    put<W>(D[1], and_<W>(0x003F, D[1]));                                     // andi.w  #$3f,d1
    wr<W>(A[4] + t.block + turret_block::direction, move<W>(D[1]));          // move.w  d1,dir(a4)
    gunship_turret_frame(t);
    gunship_turret_muzzle(t);
    put(D[0], move<L>(0xFFFA0000));  // move.l  #$fffa0000,d0
    JSR(t.ret + 0x60, fire_bullet);  // jsr     fire_bullet
    if (t.spin_step < 0) {
        rmw<B>(A[4] + gunship::spin_count, sub<B>, 1);  // subq.b  #1,$e8(a4)
        if (cc_cs())
            wr<B>(A[4] + gunship::spin_count,
                  move<B>(rd<B>(A[4] + gunship::spin_reload)));  // bcc.s / move.b $e9(a4),$e8(a4)
    }
}

// The end of turret D's burst: the firing cycle counts down, and at its end
// every turret restarts from its cycle reload and the main cannon is armed.
static void gunship_firing_cycle(const GunshipTurret& t) {
    rmw<W>(A[4] + gunship::cycle_left, sub<W>, 1);  // subq.w  #1,$168(a4)
    if (cc_ne()) {                                  // beq.s   .cycle_end
        gunship_turret_countdown(t, 20);
        return;
    }
    wr<W>(A[4] + gunship::cycle_left, move<W>(rd<W>(A[4] + gunship::level)));           // move.w  $16a(a4),$168(a4)
    wr<B>(A[4] + kTurretA.block, move<B>(rd<B>(A[4] + kTurretA.block + 1)));            // move.b  $c3(a4),$c2(a4)
    wr<B>(A[4] + kTurretB.block, move<B>(rd<B>(A[4] + kTurretB.block + 1)));            // move.b  $cd(a4),$cc(a4)
    wr<B>(A[4] + kTurretC.block, move<B>(rd<B>(A[4] + kTurretC.block + 1)));            // move.b  $d7(a4),$d6(a4)
    wr<B>(A[4] + kTurretD.block, move<B>(rd<B>(A[4] + kTurretC.block + 1)));            // move.b  $d7(a4),$116(a4)
    wr<B>(A[4] + gunship::cannon_volleys, move<B>(rd<B>(A[4] + gunship::cannon_set)));  // move.b  $ff(a4),$fe(a4)
}

// Aim between bursts, and a shot when the countdown borrows.
static void gunship_turret_fight(const GunshipTurret& t) {
    put<B>(D[0], move<B>(rd<B>(A[4] + t.block + turret_block::count)));              // move.b  count(a4),d0
    cmp<B>(rd<B>(A[4] + t.block + turret_block::reload), D[0]);                      // cmp.b   reload(a4),d0
    if (cc_eq()) {                                                                   // bne.s   .gate
        JSR(t.ret + 0x10, select_target_player);                                     // jsr     select_target_player
        if (cc_cc()) {                                                               // bcs.s   .gate
            movem_from_mem<W>(d_regs(0, 1), A[4] + head::pos_a);                     // movem.w 2(a4),d0-d1
            put<W>(D[0], add<W>(t.aim_a, D[0]));                                     // addi.w  #aim_a,d0
            put<W>(D[1], add<W>(t.aim_b, D[1]));                                     // addi.w  #aim_b,d1
            movem_from_mem<W>(d_regs(2, 3), A[0] + head::pos_a);                     // movem.w 2(a0),d2-d3
            JSR(t.ret + 0x28, angle_between);                                        // jsr     angle_between
            put<W>(D[0], move<W>(rd<W>(A[4] + t.block + turret_block::direction)));  // move.w dir(a4),d0
            JSR(t.ret + 0x32, turn_toward);                                          // jsr     turn_toward
            wr<W>(A[4] + t.block + turret_block::direction, move<W>(D[1]));          // move.w  d1,dir(a4)
            gunship_turret_frame(t);
        }
    }
    tst<L>(rd<L>(A[5] + gunship::hold));                          // .gate: tst.l $2a(a5)
    if (cc_ne()) return;                                          // bne.w   .draw
    tst<W>(rd<W>(ram_no_fire_timer));                             // tst.w   ram_no_fire_timer
    if (cc_ne()) return;                                          // bne.w   .draw
    rmw<B>(A[4] + t.block + turret_block::countdown, sub<B>, 1);  // subq.b  #1,countdown(a4)
    if (cc_cc()) return;                                          // bcc.w   .draw
    gunship_turret_countdown(t, 7);
    gunship_turret_muzzle(t);
    put<W>(D[0], move<W>(rd<W>(A[4] + gunship::level)));  // move.w  $16a(a4),d0
    put<W>(D[0], sub<W>(t.speed_base, D[0]));             // subq.w  #base,d0
    put<W>(D[0], add<W>(rd<W>(ram_stage_number), D[0]));  // add.w   ram_stage_number,d0
    put<W>(D[0], add<W>(D[0], D[0]));                     // add.w   d0,d0
    put(D[0], swap(D[0]));                                // swap    d0
    put<W>(D[0], clr<W>());                               // clr.w   d0
    JSR(t.ret + 0x80, fire_bullet);                       // jsr     fire_bullet
    if (t.three_way_flags != 0) {
        btst<B>(7, rd<B>(A[4] + t.three_way_flags));  // btst    #7,flags(a4)
        if (cc_ne()) {                                // beq.s   .sound
            put<W>(D[1], add<W>(2, D[1]));            // addq.w  #2,d1
            JSR(t.ret + 0x8C, fire_bullet);           // jsr     fire_bullet
            put<W>(D[1], sub<W>(4, D[1]));            // subq.w  #4,d1
            JSR(t.ret + 0x94, fire_bullet);           // jsr     fire_bullet
        }
    }
    put(D[0], move<L>(t.sound));                              // .sound: move.l #sound,d0
    JSR(t.ret + 0xA0, sound_request);                         // jsr     sound_request
    rmw<B>(A[4] + t.block + turret_block::count, sub<B>, 1);  // subq.b  #1,count(a4)
    if (cc_cc()) return;                                      // bcc.s   .draw
    wr<B>(A[4] + t.block + turret_block::count,
          move<B>(rd<B>(A[4] + t.block + turret_block::reload)));  // move.b reload,count
    if (t.block == kTurretD.block) return gunship_firing_cycle(t);
    gunship_turret_countdown(t, 20);
}

static void gunship_turret_draw(const GunshipTurret& t) {
    A[0] = rom_gunship_turret_places;                                   // lea     places,a0
    adda_w(A[0], rd<W>(A[4] + t.block + turret_block::index));          // adda.w  index(a4),a0
    movem_from_mem<W>(d_regs(1, 2), A[4] + head::pos_a);                // movem.w 2(a4),d1-d2
    put<W>(D[1], add<W>(t.place_a, D[1]));                              // addi.w  #place_a,d1
    put<W>(D[1], add<W>(rd<W>(A[0]), D[1]));                            // add.w   (a0),d1
    put<W>(D[2], add<W>(t.place_b, D[2]));                              // addi.w  #place_b,d2
    put<W>(D[2], add<W>(rd<W>(A[0] + 2), D[2]));                        // add.w   2(a0),d2
    put<W>(D[3], move<W>(rd<W>(A[4] + head::attr)));                    // move.w  10(a4),d3
    put<W>(D[4], move<W>(rd<W>(A[4] + t.block + turret_block::code)));  // move.w  code(a4),d4
    put<W>(D[5], move<W>(gunship::gun_size));                           // move.w  #$202,d5
    JSR(t.ret + 0xE0, sprite_put_regs_staged_d0);                       // jsr     sprite_put_regs_staged_d0
}

static void gunship_turret(const GunshipTurret& t) {
    if (t.housing_flags != 0) {
        tst<B>(rd<B>(A[4] + t.housing_flags));  // tst.b   flags(a4)
        if (cc_mi()) return;                    // bmi.w   .next
    }
    tst<W>(rd<W>(ram_freeze));  // tst.w   ram_freeze
    if (cc_eq()) {              // bne.w   .draw
        bool spins = false;
        if (t.spin_hold != 0) {
            tst<W>(rd<W>(A[5] + gunship::mode));  // tst.w   $30(a5)
            spins = cc_eq();                      // beq.w   .spin
        }
        if (spins) {
            HELPER(gunship_turret_spin(t));
        } else {
            HELPER(gunship_turret_fight(t));
        }
    }
    HELPER(gunship_turret_draw(t));
}

static void gunship_cannon_scatter() {
    wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[4] + head::pos_a)));  // move.l  2(a4),2(a6)
    put(D[1], move<L>(0xF0FFFF00));                                 // move.l  #$f0ffff00,d1
    put(D[2], move<L>(gunship::debris_kind));                       // move.l  #$30ff2201,d2
    JSR(0x02F0D6, spawn_scatter_0294DE);                            // jsr     spawn_scatter_0294DE
    put(D[1], move<L>(0x0EFFFF00));                                 // move.l  #$effff00,d1
    put(D[2], move<L>(gunship::debris_kind));                       // move.l  #$30ff2201,d2
}

// One fan of 2n + 3 bullets around the aim word `aim`: D4 = n, D5 = the
// step; the counts are words, so a wrapped n runs the loops tens of
// thousands of times (kept as the game does it).
static void gunship_cannon_fan(uint32_t aim, uint32_t ret) {
    put<W>(D[1], move<W>(rd<W>(A[4] + aim)));  // move.w  aim(a4),d1
    put<W>(D[6], move<W>(D[4]));               // move.w  d4,d6
    do {
        put<B>(D[1], sub<B>(D[5], D[1]));  // .back: sub.b d5,d1
    } while (dbra(D[6]));                  // dbra    d6,.back
    put<W>(D[6], move<W>(D[4]));           // move.w  d4,d6
    put<W>(D[6], add<W>(D[6], D[6]));      // add.w   d6,d6
    put<W>(D[6], add<W>(2, D[6]));         // addq.w  #2,d6
    do {
        JSR(ret, fire_bullet);             // .fan: jsr fire_bullet
        put<B>(D[1], add<B>(D[5], D[1]));  // add.b   d5,d1
    } while (dbra(D[6]));                  // dbra    d6,.fan
}

static void gunship_cannon_aim(uint32_t aim, uint16_t offset_b, uint32_t ret) {
    movem_from_mem<W>(d_regs(0, 1), A[4] + head::pos_a);  // movem.w 2(a4),d0-d1
    put<W>(D[0], sub<W>(0x0700, D[0]));                   // subi.w  #$700,d0
    put<W>(D[1], add<W>(offset_b, D[1]));                 // addi.w  #offset,d1
    JSR(ret, angle256_from_point_to_target_player);       // jsr     angle256_from_point_to_target_player
    if (cc_cs()) put<W>(D[1], move<W>(0x0080));           // bcc.s / move.w #$80,d1
    wr<W>(A[4] + aim, move<W>(D[1]));                     // move.w  d1,aim(a4)
}

// A volley when the gate opens; the end of a set and of a spread round.
static void gunship_cannon_volley() {
    tst<W>(rd<W>(A[5] + gunship::mode));        // tst.w   $30(a5)
    if (cc_ne()) {                              // beq.s   .hold
        tst<W>(rd<W>(A[5] + gunship::toggle));  // tst.w   $2c(a5)
        if (cc_ne()) return;                    // bne.w   .hatches
    }
    tst<W>(rd<W>(A[5] + gunship::hold));              // .hold: tst.w $2a(a5)
    if (cc_ne()) return;                              // bne.w   .hatches
    tst<B>(rd<B>(A[4] + gunship::cannon_volleys));    // tst.b   $fe(a4)
    if (cc_eq()) return;                              // beq.w   .hatches
    tst<W>(rd<W>(ram_no_fire_timer));                 // tst.w   ram_no_fire_timer
    if (cc_ne()) return;                              // bne.w   .hatches
    rmw<B>(A[4] + gunship::cannon_timer, sub<B>, 1);  // subq.b  #1,$fc(a4)
    if (cc_cc()) return;                              // bcc.w   .hatches
    wr<B>(A[4] + gunship::cannon_timer, move<B>(3));  // move.b  #3,$fc(a4)
    rmw<B>(A[4] + gunship::set_aimed, bset<B>, 0);    // bset    #0,$bf(a4)
    if (cc_eq()) {                                    // bne.s   .volley
        HELPER(gunship_cannon_aim(gunship::cannon_aim1, 0xF100, 0x02F146));
        HELPER(gunship_cannon_aim(gunship::cannon_aim2, 0x0F00, 0x02F164));
    }
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));               // .volley: move.w ram_stage_number,d0
    put<W>(D[0], add<W>(3, D[0]));                                // addq.w  #3,d0
    put(D[0], swap(D[0]));                                        // swap    d0
    put<W>(D[0], move<W>(8));                                     // move.w  #8,d0
    tst<W>(rd<W>(A[5] + gunship::mode));                          // tst.w   $30(a5)
    if (cc_eq()) put(D[0], sub<L>(0x00060000, D[0]));             // bne.s / subi.l #$60000,d0
    put(D[2], move<L>(rd<L>(A[4] + head::pos_a)));                // move.l  2(a4),d2
    put(D[2], sub<L>(0x07000F00, D[2]));                          // subi.l  #$7000f00,d2
    put(D[3], moveq(0));                                          // moveq   #0,d3
    put<W>(D[4], move<W>(rd<W>(A[4] + gunship::level)));          // move.w  $16a(a4),d4
    put<W>(D[4], sub<W>(1, D[4]));                                // subq.w  #1,d4
    put<B>(D[4], sub<B>(rd<B>(A[4] + gunship::spread_k), D[4]));  // sub.b $16c(a4),d4
    put(D[5], moveq(0));                                          // moveq   #0,d5
    put<B>(D[5], move<B>(rd<B>(A[4] + gunship::spread_step)));    // move.b  $174(a4),d5
    HELPER(gunship_cannon_fan(gunship::cannon_aim1, 0x02F1B4));
    put<W>(D[2], add<W>(0x1E00, D[2]));  // addi.w  #$1e00,d2
    HELPER(gunship_cannon_fan(gunship::cannon_aim2, 0x02F1D4));
    put(D[0], move<L>(gunship::ring_sound));                                                // move.l  #$3800001d,d0
    JSR(0x02F1E6, sound_request);                                                           // jsr     sound_request
    put<W>(D[7], move<W>(0x0080));                                                          // move.w  #$80,d7
    rmw<B>(A[4] + gunship::cannon_volleys, sub<B>, 1);                                      // subq.b  #1,$fe(a4)
    if (cc_ne()) return;                                                                    // bne.s   .hatches
    wr<B>(A[4] + gunship::cannon_timer, move<B>(rd<B>(A[4] + gunship::cannon_set_pause)));  // move.b $fd(a4),$fc(a4)
    clr<B>(A[4] + gunship::set_aimed);                                                      // clr.b   $bf(a4)
    tst<W>(rd<W>(A[5] + gunship::mode));                                                    // tst.w   $30(a5)
    if (cc_ne()) rmw<B>(A[5] + task::target_player, eor<B>, 1);                             // beq.s / eori.b #1,3(a5)
    rmw<B>(A[4] + gunship::spread_k, sub<B>, 1);                                            // subq.b  #1,$16c(a4)
    if (cc_cc()) return;                                                                    // bcc.s   .hatches
    rmw<W>(A[5] + gunship::toggle, not_<W>);                                                // not.w   $2c(a5)
    wr<B>(A[4] + gunship::spread_k, move<B>(rd<B>(A[4] + gunship::spread_reload)));         // move.b  $16d(a4),$16c(a4)
    for (uint32_t b : {kTurretA.block, kTurretB.block, kTurretC.block, kTurretD.block, gunship::round_byte_f4})
        wr<B>(A[4] + b, move<B>(0x60));                   // move.b  #$60,b(a4)
    wr<B>(A[4] + gunship::round_byte_f8, move<B>(0x68));  // move.b  #$68,$f8(a4)
}

GAME_ROUTINE(0x02EA68, gunship_turrets_step) {
    HELPER(gunship_turret(kTurretA));
    HELPER(gunship_turret(kTurretB));
    HELPER(gunship_turret(kTurretC));
    HELPER(gunship_turret(kTurretD));
    btst<B>(7, rd<B>(A[4] + gunship::cannon_gone));              // btst    #7,$15a(a4)
    if (cc_ne()) {                                               // beq.s   .housing
        tst<B>(rd<B>(A[4] + gunship::cannon_debris));            // tst.b   $15b(a4)
        if (cc_eq()) RTS();                                      // beq.s   .done
        rmw<B>(A[4] + gunship::cannon_debris, sub<B>, 1);        // subq.b  #1,$15b(a4)
        rmw<B>(A[4] + gunship::cannon_debris_timer, sub<B>, 1);  // subq.b  #1,$15f(a4)
        if (cc_cc()) RTS();                                      // bcc.s   .done
        wr<B>(A[4] + gunship::cannon_debris_timer, move<B>(2));  // move.b  #2,$15f(a4)
        HELPER(gunship_cannon_scatter());
        TAIL(spawn_scatter_0294DE);  // jmp     spawn_scatter_0294DE
    }
    put(D[0], move<L>(rd<L>(A[4] + gunship::cannon_threshold)));  // .housing: move.l $17a(a4),d0
    cmp<L>(rd<L>(A[5] + gunship::hit_points), D[0]);              // cmp.l   $32(a5),d0
    if (cc_hi()) {                                                // bls.s   .cannon
        rmw<B>(A[4] + gunship::break_byte_167, add<B>, 4);        // addq.b  #4,$167(a4)
        gunship_break_bytes(gunship::cannon_gone);
        gunship_break_block(0xFEFFF100);
        wr<W>(postinc(A[0]), move<W>(D[1]));            // move.w  d1,(a0)+
        put(D[2], move<L>(rd<L>(A[4] + head::pos_a)));  // move.l  2(a4),d2
        put(D[3], move<L>(effect_debris));              // move.l  #$180000,d3
        JSR(0x02F0A4, effect_spawn);                    // jsr     effect_spawn
        wr<W>(ram_spawn_params + 6, move<W>(0x0F00));   // move.w  #$f00,ram_spawn_params+6
        put(D[2], move<L>(rd<L>(A[4] + head::pos_a)));  // move.l  2(a4),d2
        put(D[3], move<L>(effect_debris));              // move.l  #$180000,d3
        JSR(0x02F0BC, effect_spawn);                    // jsr     effect_spawn
        HELPER(gunship_cannon_scatter());
        TAIL(spawn_scatter_0294DE);  // jmp     spawn_scatter_0294DE
    }
    put(D[7], moveq(0));  // .cannon: moveq #0,d7
    HELPER(gunship_cannon_volley());
    movem_from_mem<W>(d_regs(1, 2), A[4] + head::pos_a);  // .hatches: movem.w 2(a4),d1-d2
    put<W>(D[1], sub<W>(0x0900, D[1]));                   // subi.w  #$900,d1
    put<W>(D[1], add<W>(D[7], D[1]));                     // add.w   d7,d1
    put<W>(D[2], sub<W>(0x1100, D[2]));                   // subi.w  #$1100,d2
    put<W>(D[3], move<W>(rd<W>(A[4] + head::attr)));      // move.w  10(a4),d3
    put<W>(D[4], move<W>(gunship::hatch_code));           // move.w  #$aad8,d4
    put<W>(D[5], move<W>(gunship::hatch_size));           // move.w  #$401,d5
    JSR(0x02F298, sprite_put_regs_staged_d0);             // jsr     sprite_put_regs_staged_d0
    put<W>(D[2], add<W>(0x1E00, D[2]));                   // addi.w  #$1e00,d2
    put<W>(D[3], add<W>(4, D[3]));                        // addq.w  #4,d3
    TAIL(m68k_02F2A6);                                    // runs on into m68k_02F2A6
}

GAME_ROUTINE(0x02F2A6, m68k_02F2A6) {
    TAIL(sprite_put_regs_staged_d0);  // jmp     sprite_put_regs_staged_d0
}

}  // namespace game
