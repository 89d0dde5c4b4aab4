// The banking flyer (type 0x02097C): a one-part flyer that starts at a
// fixed point of the play area, flies straight and slows down to speed
// 0x10, banks its sprite toward the side it is heading, fires pairs of
// bullets straight down the screen at intervals, leaves a trail of markers
// and draws a cycling extra sprite on every other frame. Two of its
// per-frame entries watch for an edge zone and hand it to a steering step
// that turns it back toward the middle. Each flyer that ends, destroyed or
// gone from the view, takes one off the encounter word at 0x10DC60.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/third_range/third_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_02097C_template = 0x0209AA;  // the one part
constexpr uint32_t rom_enemy_01FA74_work = 0x01FB2E;      // the gun turrets' work block; the flyer reads its first word
constexpr uint32_t rom_enemy_02097C_bank_up = 0x020F2A;   // delay bytes by signed bank value -10..11
constexpr uint32_t rom_enemy_02097C_bank_down = 0x020F42;  // delay bytes by signed bank value -11..10

constexpr uint32_t start_position = 0x3C001E00;
}  // namespace

// Task and part fields of the banking flyer. Task bytes +24..+41 are not
// written by the init: they hold what the creator's block (or the slot)
// left there.
namespace banking_flyer {
constexpr uint32_t seen = 0x16;          /* task +0x16 byte */
constexpr uint32_t fire_interval = 0x17; /* task +0x17 byte: fire timer reload */
constexpr uint32_t bank = 0x18;          /* task +0x18 word: signed, -11..+11 */
constexpr uint32_t bank_timer = 0x1A;    /* task +0x1A byte */
constexpr uint32_t bursts = 0x1C;        /* task +0x1C byte: pairs before the long pause */
constexpr uint32_t bursts_reload = 0x1D; /* task +0x1D byte */
constexpr uint32_t extra_code = 0x1E;    /* task +0x1E word: 0x9705, 0x970E, 0x9717, 0x9720 */
constexpr uint32_t marker_timer = 0x22;  /* task +0x22 byte; +0x23 its reload */
constexpr uint32_t marker_reload = 0x23; /* task +0x23 byte */
constexpr uint32_t steered = 0x26;       /* task +0x26 byte: 1 once the steering step ran */
constexpr uint32_t slow_timer = 0x28;    /* task +0x28 byte; +0x29 its reload */
constexpr uint32_t slow_reload = 0x29;   /* task +0x29 byte */

constexpr uint32_t fire_timer = 0x1C; /* part +0x1C byte */
constexpr uint32_t long_pause = 0x1D; /* part +0x1D byte: fire timer reload after a burst */
constexpr uint32_t target_dir = 0x1F; /* part +0x1F byte: target of the steering step */

constexpr uint8_t cruise_speed = 0x10;
constexpr uint8_t colour_normal = 0x10;
constexpr uint8_t colour_flip = 0x2D;
constexpr uint16_t blink_hp = 0x29;
constexpr uint16_t bank_limit = 11;
constexpr uint16_t code_step = 6;
constexpr uint32_t mirror_bit = 2;  // of the attribute low byte: set while the bank is 0 or more
}  // namespace banking_flyer

GAME_ROUTINE(0x02097E, enemy_02097C_init) {
    A[1] = A[6];                                                               // movea.l a6,a1
    A[0] = rom_enemy_02097C_template;                                          // lea     rom_enemy_02097C_template,a0
    JSR(0x02098A, copy_part_templates);                                        // jsr     copy_part_templates
    wr<W>(A[5] + banking_flyer::seen, move<W>(rd<W>(rom_enemy_01FA74_work)));  // move.w rom_enemy_01FA74_work,22(a5)
    JSR(0x020998, place_from_stage_table);                                     // jsr     place_from_stage_table
    wr<L>(A[6] + head::pos_a, move<L>(start_position));                        // move.l  #$3c001e00,2(a6)
    RTS();                                                                     // rts
}

GAME_ROUTINE(0x0209D0, m68k_0209D0) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x0209DE, m68k_0209DE) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x020A34, m68k_020A34) {
    TAIL(anim_start);  // jmp     anim_start
}

GAME_ROUTINE(0x020B0C, m68k_020B0C) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x020BB4, m68k_020BB4) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x020D04, m68k_020D04) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x020D44, enemy_02097C_watch_far) {
    cmp<W>(0x3400, rd<W>(A[6] + head::pos_b));  // cmpi.w  #$3400,4(a6)
    if (cc_ge()) TAIL(enemy_02097C_steer);      // bge.s   enemy_02097C_steer
    cmp<W>(0x4200, rd<W>(A[6] + head::pos_a));  // cmpi.w  #$4200,2(a6)
    if (cc_ge()) TAIL(enemy_02097C_steer);      // bge.s   enemy_02097C_steer
    TAIL(enemy_02097C_update);                  // bra.w   enemy_02097C_update
}

GAME_ROUTINE(0x020D6E, enemy_02097C_watch_near) {
    cmp<W>(0x0800, rd<W>(A[6] + head::pos_b));  // cmpi.w  #$800,4(a6)
    if (cc_lt()) TAIL(enemy_02097C_steer);      // blt.s   enemy_02097C_steer
    cmp<W>(0x2A00, rd<W>(A[6] + head::pos_a));  // cmpi.w  #$2a00,2(a6)
    if (cc_cs()) TAIL(enemy_02097C_steer);      // bcs.s   enemy_02097C_steer
    TAIL(enemy_02097C_update);                  // bra.w   enemy_02097C_update
}

GAME_ROUTINE(0x020D98, enemy_02097C_steer) {
    wr<B>(A[5] + banking_flyer::steered, move<B>(1));                // move.b  #1,38(a5)
    put<B>(D[1], move<B>(rd<B>(A[6] + banking_flyer::target_dir)));  // move.b  31(a6),d1
    cmp<B>(D[1], rd<B>(A[6] + head::direction));                     // cmp.b   27(a6),d1
    if (cc_ne()) {                                                   // beq.s   .reached
        JSR(0x020DAA, turn_object_toward);                           // jsr     turn_object_toward
        TAIL(enemy_02097C_update);                                   // bra.s   enemy_02097C_update
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // .reached: move.w 2(a6),d1
    put(D[1], ext<L>(D[1]));                           // ext.l   d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    put(D[2], ext<L>(D[2]));                           // ext.l   d2
    bool outside = false;
    cmp<W>(0x3400, D[2]);         // cmpi.w  #$3400,d2
    if (cc_ge()) outside = true;  // bge.s   .new
    if (!outside) {
        cmp<W>(0x0800, D[2]);         // cmpi.w  #$800,d2
        if (cc_lt()) outside = true;  // blt.s   .new
    }
    if (!outside) {
        cmp<W>(0x41FF, D[1]);         // cmpi.w  #$41ff,d1
        if (cc_hi()) outside = true;  // bhi.s   .new
    }
    if (!outside) {
        cmp<W>(0x29FF, D[1]);         // cmpi.w  #$29ff,d1
        if (cc_ls()) outside = true;  // bls.s   .new
    }
    if (!outside) TAIL(enemy_02097C_update);            // bra.s   enemy_02097C_update
    JSR(0x020DD8, random_byte_b);                       // .new: jsr random_byte_b
    put<W>(D[0], and_<W>(0x000F, D[0]));                // andi.w  #$f,d0
    cmp<W>(0x1E00, D[2]);                               // cmpi.w  #$1e00,d2
    if (cc_lt()) {                                      // bge.s   .far
        cmp<W>(0x35FF, D[1]);                           // cmpi.w  #$35ff,d1
        if (cc_hi()) put<W>(D[0], add<W>(0x10, D[0]));  // bls.s / addi.w #$10,d0
    } else {
        cmp<W>(0x35FF, D[1]);                  // .far: cmpi.w #$35ff,d1
        if (cc_hi()) {                         // bls.s   .far_low
            put<W>(D[0], add<W>(0x20, D[0]));  // addi.w  #$20,d0
        } else {
            put<W>(D[0], add<W>(0x30, D[0]));  // .far_low: addi.w #$30,d0
        }
    }
    wr<B>(A[6] + banking_flyer::target_dir, move<B>(D[0]));  // move.b  d0,31(a6)
    TAIL(enemy_02097C_update);                               // bra.s   enemy_02097C_update
}

// The kill: score, the type-75 object, the triple explosion, one off the
// encounter word, then the part is deleted.
static void banking_flyer_kill() {
    put(D[0], moveq(0x38));                 // moveq   #$38,d0
    JSR(0x020E84, score_add_kill_at);       // jsr     score_add_kill_at
    put(D[0], moveq(0));                    // moveq   #0,d0
    JSR(0x020E8C, spawn_type75_at_part);    // jsr     spawn_type75_at_part
    JSR(0x020E92, fx_explosion_triple);     // jsr     fx_explosion_triple
    rmw<W>(ram_kill_hit_flags, sub<W>, 1);  // subq.w  #1,ram_encounter_words+16
}

// One step of the bank toward +11 (`rising`) or -11: every (delay + 1)
// frames the bank value moves by one and the sprite code by 6 away from or
// back toward the level frame.
static void banking_flyer_bank_up() {
    cmp<W>(banking_flyer::bank_limit, rd<W>(A[5] + banking_flyer::bank));  // cmpi.w  #11,24(a5)
    if (cc_eq()) return;                                                   // beq.s   .done
    rmw<B>(A[5] + banking_flyer::bank_timer, sub<B>, 1);                   // subq.b  #1,26(a5)
    if (cc_cc()) return;                                                   // bcc.s   .done
    rmw<W>(A[5] + banking_flyer::bank, add<W>, 1);                         // addq.w  #1,24(a5)
    put<W>(D[0], move<W>(rd<W>(A[5] + banking_flyer::bank)));              // move.w  24(a5),d0
    A[0] = rom_enemy_02097C_bank_up;                                       // lea     rom_enemy_02097C_bank_up,a0
    wr<B>(A[5] + banking_flyer::bank_timer, move<B>(rd<B>(A[0] + sext<W>(D[0]))));  // move.b 0(a0,d0.w),26(a5)
    tst<W>(D[0]);                                                                   // tst.w   d0
    if (cc_gt()) {                                                                  // ble.s   .back
        rmw<W>(A[6] + head::code, add<W>, banking_flyer::code_step);                // addq.w  #6,12(a6)
    } else {
        rmw<W>(A[6] + head::code, sub<W>, banking_flyer::code_step);  // .back: subq.w #6,12(a6)
    }
}

static void banking_flyer_bank_down() {
    cmp<W>(static_cast<uint16_t>(-banking_flyer::bank_limit), rd<W>(A[5] + banking_flyer::bank));  // cmpi.w #-11,24(a5)
    if (cc_eq()) return;                                                                           // beq.s   .done
    rmw<B>(A[5] + banking_flyer::bank_timer, sub<B>, 1);                                           // subq.b  #1,26(a5)
    if (cc_cc()) return;                                                                           // bcc.s   .done
    rmw<W>(A[5] + banking_flyer::bank, sub<W>, 1);                                                 // subq.w  #1,24(a5)
    put<W>(D[0], move<W>(rd<W>(A[5] + banking_flyer::bank)));                                      // move.w  24(a5),d0
    A[0] = rom_enemy_02097C_bank_down;  // lea     rom_enemy_02097C_bank_down,a0
    wr<B>(A[5] + banking_flyer::bank_timer, move<B>(rd<B>(A[0] + sext<W>(D[0]))));  // move.b 0(a0,d0.w),26(a5)
    tst<W>(D[0]);                                                                   // tst.w   d0
    if (cc_mi()) {                                                                  // bpl.s   .back
        rmw<W>(A[6] + head::code, add<W>, banking_flyer::code_step);                // addq.w  #6,12(a6)
    } else {
        rmw<W>(A[6] + head::code, sub<W>, banking_flyer::code_step);  // .back: subq.w #6,12(a6)
    }
}

// The bank follows the direction: rising while it lies in 2..30, falling
// in 34..62, back toward level otherwise; the mirror bit follows its sign.
static void banking_flyer_bank() {
    rmw<B>(A[6] + head::direction, and_<B>, 0x3F);         // andi.b  #$3f,27(a6)
    put<B>(D[0], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d0
    cmp<B>(2, D[0]);                                       // cmpi.b  #2,d0
    bool low = cc_cs();                                    // bcs.s   .level
    cmp<B>(30, D[0]);                                      // cmpi.b  #30,d0
    if (!low && cc_ls()) {                                 // bhi.s   .falling
        banking_flyer_bank_up();
    } else {
        cmp<B>(34, D[0]);               // .falling: cmpi.b #34,d0
        bool mid = cc_cs();             // bcs.s   .level
        cmp<B>(62, D[0]);               // cmpi.b  #62,d0
        if (!low && !mid && cc_ls()) {  // bhi.s   .level
            banking_flyer_bank_down();
        } else {
            tst<W>(rd<W>(A[5] + banking_flyer::bank));  // .level: tst.w 24(a5)
            if (cc_mi()) {                              // bpl.s   .positive
                banking_flyer_bank_up();
            } else if (cc_ne()) {  // .positive: beq.s .mirror
                banking_flyer_bank_down();
            }
        }
    }
    tst<W>(rd<W>(A[5] + banking_flyer::bank));                              // .mirror: tst.w 24(a5)
    if (cc_pl()) {                                                          // bmi.s   .mirrored
        rmw<B>(A[6] + head::attr_low, bset<B>, banking_flyer::mirror_bit);  // bset    #2,11(a6)
    } else {
        rmw<B>(A[6] + head::attr_low, bclr<B>, banking_flyer::mirror_bit);  // .mirrored: bclr #2,11(a6)
    }
}

// The pair of shots, straight down the screen whenever a player is live,
// and the long pause after each burst of pairs.
static void banking_flyer_fire() {
    rmw<B>(A[6] + banking_flyer::fire_timer, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_cc()) return;                                  // bcc.s   .done
    wr<B>(A[6] + banking_flyer::fire_timer,
          move<B>(rd<B>(A[5] + banking_flyer::fire_interval)));  // move.b 23(a5),28(a6)
    cmp<W>(0x1C00, rd<W>(A[6] + head::pos_a));                   // cmpi.w  #$1c00,2(a6)
    if (cc_le()) return;                                         // ble.s   .done
    tst<B>(rd<B>(A[5] + banking_flyer::steered));                // tst.b   38(a5)
    if (cc_eq()) {                                               // bne.s   .aim
        cmp<W>(0x2A00, rd<W>(A[6] + head::pos_a));               // cmpi.w  #$2a00,2(a6)
        if (cc_le()) return;                                     // ble.s   .done
    }
    JSR(0x020F70, angle256_to_target_player);       // .aim: jsr angle256_to_target_player
    if (cc_cs()) return;                            // bcs.s   .done
    put<B>(D[1], move<B>(0x80));                    // move.b  #$80,d1
    JSR(0x020F7C, random_byte_b);                   // jsr     random_byte_b
    put<W>(D[0], and_<W>(7, D[0]));                 // andi.w  #7,d0
    put<W>(D[0], sub<W>(7, D[0]));                  // subq.w  #7,d0
    put(D[0], swap(D[0]));                          // swap    d0
    put<W>(D[0], move<W>(0x001D));                  // move.w  #$1d,d0
    put(D[3], moveq(0));                            // moveq   #0,d3
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put<W>(D[2], add<W>(0x0240, D[2]));             // addi.w  #$240,d2
    put(D[2], swap(D[2]));                          // swap    d2
    put<W>(D[2], sub<W>(0x0300, D[2]));             // subi.w  #$300,d2
    put(D[2], swap(D[2]));                          // swap    d2
    JSR(0x020F9E, fire_bullet);                     // jsr     fire_bullet
    put<W>(D[2], sub<W>(0x0480, D[2]));             // subi.w  #$480,d2
    JSR(0x020FA8, fire_bullet);                     // jsr     fire_bullet
    wr<B>(A[6] + banking_flyer::fire_timer,
          move<B>(rd<B>(A[5] + banking_flyer::fire_interval)));                                 // move.b 23(a5),28(a6)
    rmw<B>(A[5] + banking_flyer::bursts, sub<B>, 1);                                            // subq.b  #1,28(a5)
    if (cc_cc()) return;                                                                        // bcc.s   .done
    wr<B>(A[5] + banking_flyer::bursts, move<B>(rd<B>(A[5] + banking_flyer::bursts_reload)));   // move.b 29(a5),28(a5)
    wr<B>(A[6] + banking_flyer::fire_timer, move<B>(rd<B>(A[6] + banking_flyer::long_pause)));  // move.b 29(a6),28(a6)
}

GAME_ROUTINE(0x020E0E, enemy_02097C_update) {
    cmp<B>(banking_flyer::cruise_speed, rd<B>(A[6] + head::speed));  // cmpi.b  #$10,26(a6)
    if (cc_hi()) {                                                   // bls.s   .move
        rmw<B>(A[5] + banking_flyer::slow_timer, sub<B>, 1);         // subq.b  #1,40(a5)
        if (cc_cs()) {                                               // bcc.s   .move
            wr<B>(A[5] + banking_flyer::slow_timer,
                  move<B>(rd<B>(A[5] + banking_flyer::slow_reload)));  // move.b 41(a5),40(a5)
            rmw<B>(A[6] + head::speed, sub<B>, 1);                     // subq.b  #1,26(a6)
        }
    }
    JSR(0x020E2E, move_object);                         // .move: jsr move_object
    JSR(0x020E34, outside_view_test);                   // jsr     outside_view_test
    if (cc_cc()) {                                      // bcs.s   .outside
        wr<B>(A[5] + banking_flyer::seen, move<B>(1));  // move.b  #1,22(a5)
    } else {
        tst<B>(rd<B>(A[5] + banking_flyer::seen));  // .outside: tst.b 22(a5)
        if (cc_ne()) {                              // beq.s   .hits
            rmw<W>(ram_kill_hit_flags, sub<W>, 1);  // subq.w  #1,ram_encounter_words+16
            TAIL(m68k_020E40);                      // bra.s   m68k_020E40
        }
    }
    enemy_hit_flags();
    if (cc_ne()) {  // .hits: beq.s .no_hit
        HELPER(enemy_hit_flash(banking_flyer::colour_flip, 0x020E5E));
        if (cc_mi()) {  // bpl.s   .colour
            HELPER(banking_flyer_kill());
            TAIL(m68k_020E40);
        }
    } else {
        enemy_idle_colour(banking_flyer::colour_normal, banking_flyer::blink_hp);
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // .colour: move.b d0,10(a6)
    tst<W>(rd<W>(ram_freeze));                   // tst.w   ram_freeze
    if (cc_eq()) {                               // bne.s   .trail
        banking_flyer_bank();
        HELPER(banking_flyer_fire());
    }
    rmw<B>(A[5] + banking_flyer::marker_timer, sub<B>, 1);  // .trail: subq.b #1,34(a5)
    if (cc_cs()) {                                          // bcc.s   .draw
        wr<B>(A[5] + banking_flyer::marker_timer,
              move<B>(rd<B>(A[5] + banking_flyer::marker_reload)));  // move.b 35(a5),34(a5)
        JSR(0x020EC2, marker_add);                                   // jsr     marker_add
    }
    JSR(0x020EC8, sprite_put_object_staged_d4);                             // .draw: jsr sprite_put_object_staged_d4
    tst<W>(rd<W>(ram_frame_parity));                                        // tst.w   ram_frame_parity
    if (cc_eq()) RTS();                                                     // beq.s   .done
    rmw<W>(A[5] + banking_flyer::extra_code, add<W>, 9);                    // addi.w  #9,30(a5)
    cmp<W>(0x9729, rd<W>(A[5] + banking_flyer::extra_code));                // cmpi.w  #$9729,30(a5)
    if (cc_eq()) wr<W>(A[5] + banking_flyer::extra_code, move<W>(0x9705));  // bne.s / move.w #$9705,30(a5)
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                       // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x0B00, D[1]));                                     // subi.w  #$b00,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                       // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0600, D[2]));                                     // subi.w  #$600,d2
    put<W>(D[3], move<W>(0x1630));                                          // move.w  #$1630,d3
    put<W>(D[4], move<W>(rd<W>(A[5] + banking_flyer::extra_code)));         // move.w  30(a5),d4
    put<W>(D[5], move<W>(0x0303));                                          // move.w  #$303,d5
    JSR(0x020F0C, sprite_put_regs_staged_d4);                               // jsr     sprite_put_regs_staged_d4
    RTS();                                                                  // .done: rts
}

GAME_ROUTINE(0x020E40, m68k_020E40) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x02111C, m68k_02111C) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x021150, m68k_021150) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

GAME_ROUTINE(0x021236, m68k_021236) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x021266, m68k_021266) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0213FA, m68k_0213FA) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

}  // namespace game
