// The drift pod: a small shootable pod started by other objects with a
// position and a direction. It creeps along its direction at a random low
// speed while a drift on axis A, growing every other frame, carries it off;
// it blinks when nearly destroyed and flashes when hit, but scores nothing.
// Destroyed, it plays its death animation while falling away, and in the
// stage with stage number 2 the falling wreck fires at the player.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/enemies/second_range/second_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_drift_pod_work = 0x02663C;   // one word to task +0x16
constexpr uint32_t rom_drift_pod_parts = 0x026640;  // the one part
}  // namespace

namespace drift_pod {
inline constexpr uint32_t start_pos = 0x10;   /* task +0x10 long: block +0 */
inline constexpr uint32_t start_dir = 0x14;   /* task +0x14 byte: block +4 */
inline constexpr uint32_t seen = 0x16;        /* task +0x16 byte: 1 once inside the view or frozen */
inline constexpr uint32_t drift = 0x20;       /* task +0x20 word: axis-A drift, signed */
inline constexpr uint32_t fire_timer = 0x1C;  /* part +0x1C byte: the wreck's fire countdown */
inline constexpr uint32_t fire_reload = 0x1D; /* part +0x1D byte */
inline constexpr uint32_t anim_b = 0x12;      /* part +0x12 word: 4 at the kill */
inline constexpr uint8_t colour_normal = 0x24;
inline constexpr uint16_t blink_hp = 0x14;
inline constexpr uint16_t code_last = 0x91D4, code_first = 0x91B5;
inline constexpr uint16_t firing_stage = 2;
}  // namespace drift_pod

GAME_ROUTINE(0x026602, drift_pod_init) {
    A[0] = rom_drift_pod_parts;                                                  // lea     rom_parts,a0
    JSR(0x02660C, copy_part_templates);                                          // jsr     copy_part_templates
    wr<W>(A[5] + drift_pod::seen, move<W>(rd<W>(rom_drift_pod_work)));           // move.w  rom_work,22(a5)
    wr<W>(A[5] + drift_pod::drift, move<W>(rd<W>(ram_layer0_step_a)));           // move.w  $1013ca,32(a5)
    JSR(0x026620, random_byte_b);                                                // jsr     random_byte_b
    put<B>(D[0], and_<B>(7, D[0]));                                              // andi.b  #7,d0
    wr<B>(A[6] + head::speed, move<B>(D[0]));                                    // move.b  d0,26(a6)
    wr<B>(A[6] + head::direction, move<B>(rd<B>(A[5] + drift_pod::start_dir)));  // move.b  20(a5),27(a6)
    wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[5] + drift_pod::start_pos)));      // move.l  16(a5),2(a6)
    RTS();                                                                       // rts
}

// The wreck's shot: only in stage number 2, when its countdown borrows and
// the box, distance and aim tests pass.
static void drift_pod_wreck_fire() {
    cmp<W>(drift_pod::firing_stage, rd<W>(ram_stage_number));                            // cmpi.w  #2,ram_stage_number
    if (cc_ne()) return;                                                                 // bne.s   .anim
    tst<W>(rd<W>(ram_freeze));                                                           // tst.w   ram_freeze
    if (cc_ne()) return;                                                                 // bne.s   .anim
    rmw<B>(A[6] + drift_pod::fire_timer, sub<B>, 1);                                     // subq.b  #1,28(a6)
    if (cc_cc()) return;                                                                 // bcc.s   .anim
    wr<B>(A[6] + drift_pod::fire_timer, move<B>(rd<B>(A[6] + drift_pod::fire_reload)));  // move.b 29(a6),28(a6)
    JSR(0x0266A4, outside_box_test);                                                     // jsr     outside_box_test
    if (cc_cs()) return;                                                                 // bcs.s   .anim
    JSR(0x0266AA, nearest_player_distance_limit);   // jsr     nearest_player_distance_limit
    if (cc_cs()) return;                            // bcs.s   .anim
    JSR(0x0266B0, angle_to_target_player);          // jsr     angle_to_target_player
    if (cc_cs()) return;                            // bcs.s   .anim
    JSR(0x0266B6, random_byte);                     // jsr     random_byte
    put<B>(D[1], add<B>(D[0], D[1]));               // add.b   d0,d1
    put(D[2], moveq(-12));                          // moveq   #-12,d2
    JSR(0x0266BE, random_byte);                     // jsr     random_byte
    put<W>(D[0], ext<W>(D[0]));                     // ext.w   d0
    if (cc_mi()) put(D[2], moveq(-4));              // bpl.s / moveq #-4,d2
    put<W>(D[0], add<W>(D[2], D[0]));               // add.w   d2,d0
    put(D[0], swap(D[0]));                          // swap    d0
    put<W>(D[0], move<W>(5));                       // move.w  #5,d0
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], moveq(0));                            // moveq   #0,d3
    JSR(0x0266DC, fire_bullet_plain);               // jsr     fire_bullet_plain
}

// The wreck: not panned, falling away on axis A, the death animation.
static void drift_pod_wreck() {
    rmw<W>(A[6] + head::pos_b, add<W>, D[0]);          // add.w   d0,4(a6)
    tst<W>(rd<W>(ram_frame_parity));                   // tst.w   ram_frame_parity
    if (cc_ne()) {                                     // beq.s   .fall
        rmw<W>(A[5] + drift_pod::drift, sub<W>, 10);   // subi.w  #10,32(a5)
        if (cc_cs()) clr<W>(A[5] + drift_pod::drift);  // bcc.s / clr.w 32(a5)
    }
    put<W>(D[0], move<W>(rd<W>(A[5] + drift_pod::drift)));  // .fall: move.w 32(a5),d0
    rmw<W>(A[6] + head::pos_a, add<W>, D[0]);               // add.w   d0,2(a6)
    HELPER(drift_pod_wreck_fire());
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // .anim: move.b 1(a6),d4
    TAIL(m68k_0266E8);                                 // bra.s   m68k_0266E8
}

GAME_ROUTINE(0x02665C, drift_pod_frame) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) return drift_pod_wreck();             // bmi.s   .wreck
    tst<W>(rd<W>(ram_freeze));                         // tst.w   ram_freeze
    if (cc_ne()) {                                     // beq.s   .drift
        wr<B>(A[5] + drift_pod::seen, move<B>(1));     // move.b  #1,22(a5)
    } else {
        put<W>(D[1], move<W>(rd<W>(A[5] + drift_pod::drift)));        // .drift: move.w 32(a5),d1
        if (cc_pl()) {                                                // bmi.s   .add
            tst<W>(rd<W>(ram_frame_parity));                          // tst.w   ram_frame_parity
            if (cc_ne()) rmw<W>(A[5] + drift_pod::drift, sub<W>, 5);  // beq.s / subq.w #5,32(a5)
        }
        put<W>(D[1], sub<W>(rd<W>(ram_layer0_step_a), D[1]));  // .add: sub.w $1013ca,d1
        rmw<W>(A[6] + head::pos_a, add<W>, D[1]);              // add.w   d1,2(a6)
        JSR(0x026696, move_object);                            // jsr     move_object
        JSR(0x02669C, outside_view_test_tight);                // jsr     outside_view_test_tight
        if (cc_cs()) {                                         // bcc.s   .inside
            tst<B>(rd<B>(A[5] + drift_pod::seen));             // tst.b   22(a5)
            if (cc_ne()) TAIL(m68k_026726);                    // bne.w   m68k_026726
        } else {
            wr<B>(A[5] + drift_pod::seen, move<B>(1));  // .inside: move.b #1,22(a5)
        }
    }
    enemy_hit_flags();                                            // .hits
    if (cc_ne()) {                                                // beq.s   .idle
        rmw<B>(A[6], and_<B>, enemy::hit_clear);                  // andi.b  #$e1,(a6)
        put<B>(D[0], move<B>(rd<B>(A[6] + enemy::colour)));       // move.b  10(a6),d0
        cmp<B>(enemy::colour_low, D[0]);                          // cmpi.b  #$1e,d0
        if (cc_eq()) put(D[0], moveq(drift_pod::colour_normal));  // bne.s / moveq #$24,d0
        put<B>(D[0], eor<B>(enemy::colour_flip_19, D[0]));        // eori.b  #$19,d0
        tst<W>(rd<W>(A[6] + part::hit_points));                   // tst.w   24(a6)
        if (cc_mi()) {                                            // bpl.s   .colour
            wr<W>(A[6] + drift_pod::anim_b, move<W>(4));          // move.w  #4,18(a6)
            clr<W>(A[6] + head::anim_timer);                      // clr.w   16(a6)
            TAIL(m68k_026762);                                    // bra.w   m68k_026762
        }
    } else {
        put(D[0], moveq(drift_pod::colour_normal));                   // .idle: moveq #$24,d0
        cmp<W>(drift_pod::blink_hp, rd<W>(A[6] + part::hit_points));  // cmpi.w  #$14,24(a6)
        if (cc_ls()) {                                                // bhi.s   .colour
            put(D[1], moveq(enemy::blink_frames));                    // moveq   #$0e,d1
            put<W>(D[1], and_<W>(rd<W>(ram_frame_counter), D[1]));    // and.w   ram_frame_counter,d1
            if (cc_eq()) put(D[0], moveq(enemy::colour_low));         // bne.s / moveq #$1e,d0
        }
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));                                     // .colour: move.b d0,10(a6)
    tst<W>(rd<W>(ram_freeze));                                                      // tst.w   ram_freeze
    if (cc_eq()) {                                                                  // bne.s   .draw
        tst<W>(rd<W>(ram_frame_parity));                                            // tst.w   ram_frame_parity
        if (cc_eq()) {                                                              // bne.s   .draw
            rmw<W>(A[6] + head::code, add<W>, 2);                                   // addq.w  #2,12(a6)
            cmp<W>(drift_pod::code_last, rd<W>(A[6] + head::code));                 // cmpi.w  #$91d4,12(a6)
            if (cc_hi()) wr<W>(A[6] + head::code, move<W>(drift_pod::code_first));  // bls.s / move.w #$91b5
        }
    }
    TAIL(m68k_0267A6);  // .draw: bra.w m68k_0267A6
}

GAME_ROUTINE(0x0266E8, m68k_0266E8) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x026726, m68k_026726) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x026762, m68k_026762) {
    TAIL(anim_start_keep);  // jmp     anim_start_keep
}

GAME_ROUTINE(0x0267A6, m68k_0267A6) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

}  // namespace game
