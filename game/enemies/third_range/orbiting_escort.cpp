// The orbiting escort (type 0x01E9C2) of the segmented enemy: it flies from
// its creator to a formation point with an afterimage trail, slows down and
// settles, then circles the point on a tilted orbit drawn with a changing
// zoom while it runs the fire state the encounter chose for all escorts. On
// the retreat order it spins off the low end of axis A; when one escort is
// shot down the others die one after another in a chain, and when the
// creator is destroyed they all die at once.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/third_range/third_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_01E9C2_slots = 0x01E942;           // 16 x {long point, word radius, word angle}
constexpr uint32_t rom_enemy_01E9C2_work = 0x01EA90;            // 28 bytes of task work
constexpr uint32_t rom_enemy_01E9C2_parts = 0x01EAAC;           // 3 part templates
constexpr uint32_t rom_enemy_01E9C2_states = 0x01EEDC;          // 3 jump slots by fire state
constexpr uint32_t rom_enemy_01E9C2_octants = 0x01F28A;         // 8 jump slots by octant x 8
constexpr uint32_t rom_enemy_01E9C2_creator_damage = 0x01F2DA;  // word per stage number
constexpr uint32_t rom_enemy_01E9C2_muzzle = 0x01F2E6;          // 32 longs by ((direction + 4) & 0xFF) >> 3
}  // namespace

// Task and part fields of the escort.
namespace escort {
constexpr uint32_t creator = 0x10;           /* task +0x10 long: the creator's part record */
constexpr uint32_t approach_speed = 0x14;    /* task +0x14 byte */
constexpr uint32_t slot = 0x15;              /* task +0x15 byte: offset into the slot table */
constexpr uint32_t chain = 0x16;             /* task +0x16 byte: chain index, then the chain countdown */
constexpr uint32_t retreat_delay = 0x17;     /* task +0x17 byte */
constexpr uint32_t burst_timer = 0x18;       /* task +0x18 byte: state 0 */
constexpr uint32_t burst_pause = 0x19;       /* task +0x19 byte */
constexpr uint32_t burst_left = 0x1A;        /* task +0x1A byte */
constexpr uint32_t burst_shots = 0x1B;       /* task +0x1B byte: shots per burst - 1 */
constexpr uint32_t orbit_wait = 0x1C;        /* task +0x1C word */
constexpr uint32_t open_timer = 0x20;        /* task +0x20 byte: state 2 fire timer */
constexpr uint32_t open_reload = 0x21;       /* task +0x21 byte */
constexpr uint32_t open_shots = 0x22;        /* task +0x22 byte: shots before an aimed shot */
constexpr uint32_t open_shots_reload = 0x23; /* task +0x23 byte */
constexpr uint32_t open_phase = 0x24;        /* task +0x24 byte: 0 turning, 1 open; +0x25 closing */
constexpr uint32_t closing = 0x25;           /* task +0x25 byte */
constexpr uint32_t turn_timer = 0x26;        /* task +0x26 byte */
constexpr uint32_t turn_reload = 0x27;       /* task +0x27 byte */
constexpr uint32_t spin_timer = 0x2A;        /* task +0x2A byte: state 1 */
constexpr uint32_t spin_started = 0x2B;      /* task +0x2B byte */
constexpr uint32_t spin_step = 0x2C;         /* task +0x2C word: signed */
constexpr uint32_t leave_speed = 0x2E;       /* task +0x2E word */
constexpr uint32_t leave_timer = 0x30;       /* task +0x30 byte */
constexpr uint32_t leave_reload = 0x31;      /* task +0x31 byte */
constexpr uint32_t point = 0x32;             /* task +0x32 long: formation point; word +0x32 also picks the list */
constexpr uint32_t point_b = 0x34;           /* task +0x34 word */
constexpr uint32_t slow_distance = 0x36;     /* task +0x36 word */
constexpr uint32_t radius = 0x38;            /* task +0x38 word: speed index of the orbit */
constexpr uint32_t angle = 0x3A;             /* task +0x3A word: 256 steps; +0x3B advances */
constexpr uint32_t angle_low = 0x3B;         /* task +0x3B byte */

constexpr uint32_t phase = 0x1C;        /* part 0 +0x1C byte: 0 approach, 1 orbit */
constexpr uint32_t doomed = 0x1D;       /* part 0 +0x1D byte */
constexpr uint32_t trail = 0x22;        /* part 1 +2: trail slots 0-6, part 2 +2 slots 7-13 */
constexpr uint32_t settling = 0x3E;     /* part 1 +0x1E word */
constexpr uint32_t orbit_radius = 0x54; /* part 2 +0x14 word (over slot 11's axis B) */
constexpr uint32_t target_zoom = 0x5A;  /* part 2 +0x1A word (over slot 13's axis A) */
constexpr uint32_t settled = 0x5C;      /* part 2 +0x1C word (over slot 13's axis B) */
constexpr uint32_t zoom = 0x5E;         /* part 2 +0x1E word */

constexpr uint16_t frame_base = 0xC360;  // 32 orientations, 4 apart
constexpr uint16_t staged_d4_above = 0x3BFF;
constexpr uint32_t shot_sound = 0x3800001C;
constexpr uint32_t trail_slot(int k) { return k < 7 ? trail + 4 * k : 0x42 + 4 * (k - 7); }
}  // namespace escort

GAME_ROUTINE(0x01E9C4, enemy_01E9C2_init) {
    A[1] = A[6];                                      // movea.l a6,a1
    A[0] = rom_enemy_01E9C2_parts;                    // lea     rom_enemy_01E9C2_parts,a0
    JSR(0x01E9D0, copy_part_templates);               // jsr     copy_part_templates
    A[0] = rd<L>(A[5] + escort::creator);             // movea.l 16(a5),a0
    put(D[0], move<L>(rd<L>(A[0] + head::pos_a)));    // move.l  2(a0),d0
    put<W>(D[0], sub<W>(rd<W>(ram_pan_step), D[0]));  // sub.w   ram_pan_step,d0
    wr<L>(A[6] + head::pos_a, move<L>(D[0]));         // move.l  d0,2(a6)
    A[0] = A[6] + escort::trail;                      // lea     $22(a6),a0
    for (int record = 0; record < 2; ++record) {
        for (int i = 0; i < 7; ++i) wr<L>(postinc(A[0]), move<L>(D[0]));  // move.l  d0,(a0)+
        A[0] += 4;                                                        // addq.l  #4,a0
    }
    wr<B>(A[6] + head::speed, move<B>(rd<B>(A[5] + escort::approach_speed)));  // move.b 20(a5),26(a6)
    put(D[0], moveq(0));                                                       // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[5] + escort::slot)));                         // move.b  21(a5),d0
    A[0] = rom_enemy_01E9C2_slots;                                             // lea     rom_enemy_01E9C2_slots,a0
    put(D[2], move<L>(rd<L>(A[0] + sext<W>(D[0]))));                           // move.l  0(a0,d0.w),d2
    put<W>(D[2], sub<W>(rd<W>(ram_pan_offset), D[2]));                         // sub.w   ram_pan_offset,d2
    wr<L>(A[5] + escort::point, move<L>(D[2]));                                // move.l  d2,50(a5)
    wr<L>(A[5] + escort::radius, move<L>(rd<L>(A[0] + 4 + sext<W>(D[0]))));    // move.l 4(a0,d0.w),56(a5)
    put<W>(D[3], move<W>(D[2]));                                               // move.w  d2,d3
    put(D[2], swap(D[2]));                                                     // swap    d2
    JSR(0x01EA18, angle256_from_object);                                       // jsr     angle256_from_object
    wr<B>(A[6] + head::direction, move<B>(D[1]));                              // move.b  d1,27(a6)
    A[0] = rom_enemy_01E9C2_work;                                              // lea     rom_enemy_01E9C2_work,a0
    wr<W>(A[5] + escort::burst_timer, move<W>(rd<W>(postinc(A[0]))));          // move.w  (a0)+,24(a5)
    wr<W>(A[5] + escort::burst_left, move<W>(rd<W>(postinc(A[0]))));           // move.w  (a0)+,26(a5)
    wr<L>(A[5] + escort::orbit_wait, move<L>(rd<L>(postinc(A[0]))));           // move.l  (a0)+,28(a5)
    wr<W>(A[5] + escort::open_timer, move<W>(rd<W>(postinc(A[0]))));           // move.w  (a0)+,32(a5)
    wr<W>(A[5] + escort::open_shots, move<W>(rd<W>(postinc(A[0]))));           // move.w  (a0)+,34(a5)
    wr<B>(A[5] + escort::open_phase, move<B>(rd<B>(postinc(A[0]))));           // move.b  (a0)+,36(a5)
    wr<B>(A[5] + escort::closing, move<B>(rd<B>(postinc(A[0]))));              // move.b  (a0)+,37(a5)
    A[1] = A[5] + escort::turn_timer;                                          // lea     38(a5),a1
    for (int i = 0; i < 6; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    wr<W>(A[5] + escort::slow_distance, move<W>(rd<W>(A[0])));                        // move.w  (a0),54(a5)
    put<B>(D[0], move<B>(rd<B>(ram_enemy_inhibit + 1)));                              // move.b  ram_enemy_inhibit+1,d0
    rmw<B>(A[5] + escort::burst_pause, add<B>, D[0]);                                 // add.b   d0,25(a5)
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                                   // move.w  ram_stage_number,d0
    rmw<B>(A[5] + escort::burst_left, sub<B>, D[0]);                                  // sub.b   d0,26(a5)
    rmw<B>(A[5] + escort::burst_shots, sub<B>, D[0]);                                 // sub.b   d0,27(a5)
    put<W>(D[0], lsl<W>(3, D[0]));                                                    // lsl.w   #3,d0
    rmw<B>(A[5] + escort::burst_timer, sub<B>, D[0]);                                 // sub.b   d0,24(a5)
    rmw<B>(A[5] + escort::burst_pause, sub<B>, D[0]);                                 // sub.b   d0,25(a5)
    put<W>(D[0], add<W>(D[0], D[0]));                                                 // add.w   d0,d0
    rmw<B>(A[5] + escort::open_timer, sub<B>, D[0]);                                  // sub.b   d0,32(a5)
    rmw<B>(A[5] + escort::spin_timer, sub<B>, D[0]);                                  // sub.b   d0,42(a5)
    JSR(0x01EA7E, random_byte);                                                       // jsr     random_byte
    tst<B>(D[0]);                                                                     // tst.b   d0
    if (cc_mi()) rmw<W>(A[5] + escort::spin_step, neg<W>);                            // bpl.s / neg.w 44(a5)
    RTS();                                                                            // rts
}

// D0.w := the zoom of the orbit angle: 0x100 at angle 0, falling evenly to
// 0xA0 at 0x80 and rising again.
static void escort_tilt_zoom() {
    put<W>(D[0], move<W>(rd<W>(A[5] + escort::angle)));  // move.w  58(a5),d0
    if (cc_eq()) {                                       // bne.s   .side
        put<W>(D[0], move<W>(0x0100));                   // move.w  #$100,d0
    } else {
        cmp<W>(0x7F, D[0]);                       // .side: cmpi.w #$7f,d0
        if (cc_ls()) put<B>(D[0], neg<B>(D[0]));  // bhi.s / neg.b d0
    }
    put<W>(D[1], move<W>(0x0100));     // .zoom: move.w #$100,d1
    put<W>(D[1], sub<W>(D[0], D[1]));  // sub.w   d0,d1
    put<W>(D[1], lsr<W>(2, D[1]));     // lsr.w   #2,d1
    put<W>(D[0], add<W>(D[1], D[0]));  // add.w   d1,d0
}

GAME_ROUTINE(0x01F1C8, enemy_01E9C2_orbit_draw) {
    put(D[7], move<L>(rd<L>(A[6] + head::pos_a)));    // move.l  2(a6),d7
    tst<W>(rd<W>(A[6] + escort::settled));            // tst.w   $5c(a6)
    if (cc_ne()) {                                    // beq.s   .settle
        rmw<B>(A[5] + escort::angle_low, add<B>, 3);  // addq.b  #3,59(a5)
        TAIL(enemy_01E9C2_tilt_draw);                 // bra.s   enemy_01E9C2_tilt_draw
    }
    put(D[2], moveq(1));                                // .settle: moveq #1,d2
    put<W>(D[6], move<W>(rd<W>(A[6] + escort::zoom)));  // move.w  $5e(a6),d6
    put(D[6], swap(D[6]));                              // swap    d6
    put<W>(D[6], move<W>(rd<W>(A[6] + escort::zoom)));  // move.w  $5e(a6),d6
    cmp<W>(rd<W>(A[6] + escort::target_zoom), D[6]);    // cmp.w   $5a(a6),d6
    if (cc_hi()) {                                      // bls.s   .radius
        rmw<W>(A[6] + escort::zoom, sub<W>, 2);         // subq.w  #2,$5e(a6)
        put(D[2], moveq(0));                            // moveq   #0,d2
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + escort::orbit_radius)));  // .radius: move.w $54(a6),d0
    cmp<W>(rd<W>(A[5] + escort::radius), D[0]);                 // cmp.w   56(a5),d0
    if (cc_ne()) {                                              // beq.s   .flag
        rmw<W>(A[6] + escort::orbit_radius, add<W>, 4);         // addq.w  #4,$54(a6)
        put(D[2], moveq(0));                                    // moveq   #0,d2
    }
    wr<W>(A[6] + escort::settled, move<W>(D[2]));  // .flag: move.w d2,$5c(a6)
    TAIL(enemy_01E9C2_offset_draw);                // bra.s   enemy_01E9C2_offset_draw
}

GAME_ROUTINE(0x01F208, enemy_01E9C2_tilt_draw) {
    escort_tilt_zoom();
    put<W>(D[6], move<W>(D[0]));                          // move.w  d0,d6
    put(D[6], swap(D[6]));                                // swap    d6
    put<W>(D[6], move<W>(D[0]));                          // move.w  d0,d6
    put<W>(D[0], move<W>(rd<W>(A[5] + escort::radius)));  // move.w  56(a5),d0
    TAIL(enemy_01E9C2_offset_draw);                       // runs on into enemy_01E9C2_offset_draw
}

GAME_ROUTINE(0x01F230, enemy_01E9C2_offset_draw) {
    put<W>(D[1], move<W>(rd<W>(A[5] + escort::angle)));                // move.w  58(a5),d1
    put<W>(D[0], add<W>(D[0], D[0]));                                  // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                  // add.w   d0,d0
    A[3] = rd<L>(rom_speed_vectors + sext<W>(D[0]));                   // movea.l speeds(pc,d0.w),a3
    put<W>(D[2], move<W>(D[1]));                                       // move.w  d1,d2
    put<W>(D[2], add<W>(D[2], D[2]));                                  // add.w   d2,d2
    A[2] = rom_direction_offsets;                                      // lea     rom_direction_offsets,a2
    adda_w(A[3], rd<W>(A[2] + sext<W>(D[2])));                         // adda.w  0(a2,d2.w),a3
    put(D[2], move<L>(rd<L>(postinc(A[3]))));                          // move.l  (a3)+,d2
    put(D[3], move<L>(rd<L>(A[3])));                                   // move.l  (a3),d3
    put(D[2], asr<L>(4, D[2]));                                        // asr.l   #4,d2
    put(D[3], asr<L>(4, D[3]));                                        // asr.l   #4,d3
    put<W>(D[1], lsr<W>(2, D[1]));                                     // lsr.w   #2,d1
    put<W>(D[1], and_<W>(0x38, D[1]));                                 // andi.w  #$38,d1
    JSR_COMPUTED(0x01F266, rom_enemy_01E9C2_octants + sext<W>(D[1]));  // jsr     octants(pc,d1.w)
    rmw<W>(A[6] + head::pos_a, add<W>, D[2]);                          // add.w   d2,2(a6)
    rmw<W>(A[6] + head::pos_b, add<W>, D[3]);                          // add.w   d3,4(a6)
    cmp<W>(escort::staged_d4_above, rd<W>(A[5] + escort::point));      // cmpi.w  #$3bff,50(a5)
    if (cc_hi()) {                                                     // bls.s   .d0
        JSR(0x01F27C, sprite_put_object_zoom_staged_d4);               // jsr     sprite_put_object_zoom_staged_d4
    } else {
        JSR(0x01F284, sprite_put_object_zoom_staged_d0);  // .d0: jsr sprite_put_object_zoom_staged_d0
    }
    wr<L>(A[6] + head::pos_a, move<L>(D[7]));  // move.l  d7,2(a6)
    RTS();                                     // rts
}

// The octant fix-ups of the offset draw; they share their code by falling
// through and each returns to the offset draw.
GAME_ROUTINE(0x01F2C6, m68k_01F2C6) {
    put<W>(D[2], neg<W>(D[2]));  // neg.w   d2
    TAIL(m68k_01F2C8);           // runs on into m68k_01F2C8
}

GAME_ROUTINE(0x01F2C8, m68k_01F2C8) {
    exg(D[2], D[3]);    // exg     d2,d3
    TAIL(m68k_01F2CA);  // runs on into m68k_01F2CA
}

GAME_ROUTINE(0x01F2CA, m68k_01F2CA) {
    RTS();  // rts
}

GAME_ROUTINE(0x01F2CC, m68k_01F2CC) {
    exg(D[2], D[3]);    // exg     d2,d3
    TAIL(m68k_01F2CE);  // runs on into m68k_01F2CE
}

GAME_ROUTINE(0x01F2CE, m68k_01F2CE) {
    put<W>(D[2], neg<W>(D[2]));  // neg.w   d2
    RTS();                       // rts
}

GAME_ROUTINE(0x01F2D2, m68k_01F2D2) {
    exg(D[2], D[3]);    // exg     d2,d3
    TAIL(m68k_01F2D4);  // runs on into m68k_01F2D4
}

GAME_ROUTINE(0x01F2D4, m68k_01F2D4) {
    put<W>(D[2], neg<W>(D[2]));  // neg.w   d2
    TAIL(m68k_01F2D6);           // runs on into m68k_01F2D6
}

GAME_ROUTINE(0x01F2D6, m68k_01F2D6) {
    put<W>(D[3], neg<W>(D[3]));  // neg.w   d3
    RTS();                       // rts
}

// ---- Per-frame routine ----------------------------------------------------------

// Shot down or doomed: one escort less, fragments, a burst, the death
// animation with the extra records released.
static void escort_destroyed() {
    rmw<W>(ram_escorts_alive, sub<W>, 1);         // subq.w  #1,ram_escorts_alive
    put(D[0], move<L>(0x00030000));               // move.l  #$30000,d0
    JSR(0x01EBDE, spawn_fragments);               // jsr     spawn_fragments
    wr<B>(A[6] + head::attr_low, move<B>(0x20));  // move.b  #$20,11(a6)
    wr<B>(A[6] + part::class_byte, move<B>(2));   // move.b  #2,30(a6)
    put(D[1], moveq(0));                          // moveq   #0,d1
    put(D[2], move<L>(0x30FF0501));               // move.l  #$30ff0501,d2
    JSR(0x01EBF8, random_byte_b);                 // jsr     random_byte_b
    put<B>(D[3], move<B>(D[0]));                  // move.b  d0,d3
    JSR(0x01EC00, spawn_burst_029318);            // jsr     spawn_burst_029318
    wr<W>(A[6] + head::speed, move<W>(0x1020));   // move.w  #$1020,26(a6)
    clr<W>(A[6] + head::anim_timer);              // clr.w   16(a6)
    TAIL(m68k_01EC10);                            // runs on into m68k_01EC10
}

// Flying off: the escort spins, leaves along axis A faster and faster and
// is deleted past the low end; it is drawn at its full orbit radius.
static void escort_fly_off() {
    tst<W>(rd<W>(ram_frame_parity));                               // tst.w   ram_frame_parity
    if (cc_ne()) {                                                 // beq.s   .leave
        rmw<W>(A[6] + head::code, sub<W>, 4);                      // subq.w  #4,12(a6)
        cmp<W>(escort::frame_base - 4, rd<W>(A[6] + head::code));  // cmpi.w  #$c35c,12(a6)
        if (cc_eq()) wr<W>(A[6] + head::code, move<W>(0xC3DC));    // bne.s / move.w #$c3dc,12(a6)
    }
    put<W>(D[0], move<W>(rd<W>(A[5] + escort::leave_speed)));                            // .leave: move.w 46(a5),d0
    rmw<W>(A[6] + head::pos_a, sub<W>, D[0]);                                            // sub.w   d0,2(a6)
    cmp<W>(0xFBFF, rd<W>(A[6] + head::pos_a));                                           // cmpi.w  #$fbff,2(a6)
    if (cc_hi()) TAIL(m68k_01EEA0);                                                      // bhi.w   m68k_01EEA0
    put(D[7], move<L>(rd<L>(A[6] + head::pos_a)));                                       // move.l  2(a6),d7
    rmw<B>(A[5] + escort::leave_timer, sub<B>, 1);                                       // subq.b  #1,48(a5)
    if (cc_cs()) {                                                                       // bcc.s   .draw
        wr<B>(A[5] + escort::leave_timer, move<B>(rd<B>(A[5] + escort::leave_reload)));  // move.b 49(a5),48(a5)
        rmw<W>(A[5] + escort::leave_speed, add<W>, 0x10);                                // addi.w  #$10,46(a5)
    }
    TAIL(enemy_01E9C2_tilt_draw);  // .draw: bra.w enemy_01E9C2_tilt_draw
}

// One sprite of the approach into the list the formation point chooses.
static void escort_afterimage(uint32_t ret) {
    cmp<W>(escort::staged_d4_above, rd<W>(A[5] + escort::point));  // cmpi.w  #$3bff,50(a5)
    if (cc_hi()) {                                                 // bls.s   .d0
        JSR(ret, sprite_put_regs_zoom_staged_d4);                  // jsr     sprite_put_regs_zoom_staged_d4
    } else {
        JSR(ret + 8, sprite_put_regs_zoom_staged_d0);  // .d0: jsr sprite_put_regs_zoom_staged_d0
    }
}

// The approach: the escort heads for its formation point, slows down near
// it, and arrives once it has not moved a whole pixel in 12 frames; it is
// drawn with four afterimages from its trail.
static void escort_approach() {
    wr<W>(A[6] + part::hit_points, move<W>(enemy::damage_full));  // move.w  #$7fff,24(a6)
    put<W>(D[0], move<W>(rd<W>(ram_pan_step)));                   // move.w  ram_pan_step,d0
    rmw<W>(A[5] + escort::point_b, sub<W>, D[0]);                 // sub.w   d0,52(a5)
    put<W>(D[2], move<W>(rd<W>(A[5] + escort::point)));           // move.w  50(a5),d2
    put<L>(D[2], ext<L>(D[2]));                                   // ext.l   d2
    put<W>(D[3], move<W>(rd<W>(A[5] + escort::point_b)));         // move.w  52(a5),d3
    put<L>(D[3], ext<L>(D[3]));                                   // ext.l   d3
    put<W>(D[6], move<W>(D[2]));                                  // move.w  d2,d6
    put<W>(D[7], move<W>(D[3]));                                  // move.w  d3,d7
    JSR(0x01ED56, angle256_from_object);                          // jsr     angle256_from_object
    wr<B>(A[6] + head::direction, move<B>(D[1]));                 // move.b  d1,27(a6)
    put<W>(D[2], move<W>(D[6]));                                  // move.w  d6,d2
    put<W>(D[3], move<W>(D[7]));                                  // move.w  d7,d3
    JSR(0x01ED66, distance_to_point);                             // jsr     distance_to_point
    cmp<W>(rd<W>(A[5] + escort::slow_distance), D[0]);            // cmp.w   54(a5),d0
    if (cc_cs()) {                                                // bcc.s   .move
        put<B>(D[0], move<B>(rd<B>(A[6] + head::speed)));         // move.b  26(a6),d0
        put<B>(D[0], lsr<B>(1, D[0]));                            // lsr.b   #1,d0
        bool settle = cc_eq();                                    // beq.s   .settle
        if (!settle) {
            wr<B>(A[6] + head::speed, move<B>(D[0]));           // move.b  d0,26(a6)
            rmw<W>(A[5] + escort::slow_distance, lsr<W>, 1);    // lsr.w   54(a5)
            cmp<W>(0x7F, rd<W>(A[5] + escort::slow_distance));  // cmpi.w  #$7f,54(a5)
            settle = cc_ls();                                   // bhi.s   .move
        }
        if (settle) wr<W>(A[6] + escort::settling, move<W>(1));  // .settle: move.w #1,$3e(a6)
    }
    JSR(0x01ED98, move256_object);               // .move: jsr move256_object
    put<W>(D[1], move<W>(rd<W>(ram_pan_step)));  // move.w  ram_pan_step,d1
    for (int k = 13; k >= 1; --k) {
        put(D[0], move<L>(rd<L>(A[6] + escort::trail_slot(k - 1))));  // move.l  slot(a6),d0
        put<W>(D[0], sub<W>(D[1], D[0]));                             // sub.w   d1,d0
        wr<L>(A[6] + escort::trail_slot(k), move<L>(D[0]));           // move.l  d0,slot+4(a6)
    }
    push(move<L>(rd<L>(A[6] + head::pos_a)));                      // move.l  2(a6),-(sp)
    tst<W>(rd<W>(A[6] + escort::settling));                        // tst.w   $3e(a6)
    if (cc_ne()) {                                                 // beq.s   .draw
        put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));             // move.l  2(a6),d0
        put(D[0], and_<L>(0xFFC0FFC0, D[0]));                      // andi.l  #$ffc0ffc0,d0
        put(D[1], move<L>(rd<L>(A[6] + escort::trail_slot(12))));  // move.l  slot12(a6),d1
        put(D[1], and_<L>(0xFFC0FFC0, D[1]));                      // andi.l  #$ffc0ffc0,d1
        cmp<L>(D[1], D[0]);                                        // cmp.l   d1,d0
        if (cc_eq()) {                                             // bne.s   .draw
            clr<B>(A[6] + head::speed);                            // clr.b   26(a6)
            wr<B>(A[6] + escort::phase, move<B>(1));               // move.b  #1,28(a6)
            wr<B>(A[6] + head::direction, move<B>(0x80));          // move.b  #$80,27(a6)
            put<W>(D[0], move<W>(rd<W>(ram_stage_number)));        // move.w  ram_stage_number,d0
            put<W>(D[0], add<W>(D[0], D[0]));                      // add.w   d0,d0
            wr<W>(A[6] + part::hit_points,
                  move<W>(rd<W>(rom_enemy_01E9C2_orbit_hp + sext<W>(D[0]))));  // move.w hp(pc,d0.w),24(a6)
            wr<W>(A[6] + escort::settled, move<W>(0));                         // move.w  #0,$5c(a6)
            escort_tilt_zoom();
            wr<W>(A[6] + escort::target_zoom, move<W>(D[0]));  // move.w  d0,$5a(a6)
            wr<W>(A[6] + escort::orbit_radius, move<W>(0));    // move.w  #0,$54(a6)
        }
    }
    put(D[6], move<L>(sprite_entry::zoom_1to1));                              // .draw: move.l #$01000100,d6
    wr<L>(A[6] + escort::trail_slot(0), move<L>(rd<L>(A[6] + head::pos_a)));  // move.l 2(a6),$22(a6)
    put<W>(D[4], move<W>(rd<W>(A[6] + head::code)));                          // move.w  12(a6),d4
    put<W>(D[5], move<W>(rd<W>(A[6] + head::size)));                          // move.w  14(a6),d5
    struct Afterimage {
        int slot;
        uint16_t attr;
    };
    static constexpr Afterimage afterimages[4] = {{12, 0x2430}, {9, 0x2330}, {6, 0x2230}, {3, 0x2130}};
    uint32_t ret = 0x01EE3A;
    for (const Afterimage& image : afterimages) {
        put<W>(D[1], move<W>(rd<W>(A[6] + escort::trail_slot(image.slot))));      // move.w  slot(a6),d1
        put<W>(D[1], sub<W>(0x0400, D[1]));                                       // subi.w  #$400,d1
        put<W>(D[2], move<W>(rd<W>(A[6] + escort::trail_slot(image.slot) + 2)));  // move.w  slot+2(a6),d2
        put<W>(D[2], sub<W>(0x0400, D[2]));                                       // subi.w  #$400,d2
        put<W>(D[3], move<W>(image.attr));                                        // move.w  #attr,d3
        HELPER(escort_afterimage(ret));
        ret += 0x1A;
    }
    cmp<W>(escort::staged_d4_above, rd<W>(A[5] + escort::point));  // cmpi.w  #$3bff,50(a5)
    if (cc_hi()) {                                                 // bls.s   .d0
        JSR(0x01EE8E, sprite_put_object_zoom_staged_d4);           // jsr     sprite_put_object_zoom_staged_d4
    } else {
        JSR(0x01EE96, sprite_put_object_zoom_staged_d0);  // .d0: jsr sprite_put_object_zoom_staged_d0
    }
    wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));  // move.l  (sp)+,2(a6)
    RTS();                                         // rts
}

GAME_ROUTINE(0x01EB00, enemy_01E9C2_update) {
    if (enemy_dying()) TAIL(m68k_01EB0A);                                    // bra.s   m68k_01EB0A
    put<W>(D[0], move<W>(rd<W>(ram_chain_origin)));                          // .signals: move.w ram_chain_origin,d0
    if (cc_ne()) {                                                           // beq.s   .hits
        tst<B>(D[0]);                                                        // tst.b   d0
        if (cc_ne()) {                                                       // beq.s   .chain
            put<W>(D[1], move<W>(rd<W>(ram_kill_hit_flags)));                // move.w  ram_kill_hit_flags,d1
            wr<B>(A[6] + part::class_byte, move<B>(rd<B>(ram_kill_class)));  // move.b ram_kill_class,30(a6)
            put(D[0], moveq(0x50));                                          // moveq   #$50,d0
            JSR(0x01EB2C, score_add_kill_at);                                // jsr     score_add_kill_at
            return escort_destroyed();                                       // bra.w   .destroyed
        }
        tst<B>(rd<B>(A[6] + escort::doomed));                         // .chain: tst.b 29(a6)
        if (cc_eq()) {                                                // bne.s   .countdown
            put<W>(D[0], lsr<W>(8, D[0]));                            // lsr.w   #8,d0
            put<B>(D[0], sub<B>(rd<B>(A[5] + escort::chain), D[0]));  // sub.b   22(a5),d0
            if (cc_cs()) put<B>(D[0], neg<B>(D[0]));                  // bcc.s / neg.b d0
            put<B>(D[0], add<B>(D[0], D[0]));                         // add.b   d0,d0
            wr<B>(A[5] + escort::chain, move<B>(D[0]));               // move.b  d0,22(a5)
            wr<B>(A[6] + escort::doomed, move<B>(1));                 // move.b  #1,29(a6)
            wr<B>(A[6], move<B>(0x80));                               // move.b  #$80,(a6)
            wr<B>(A[6] + enemy::colour, move<B>(enemy::colour_low));  // move.b  #$1e,10(a6)
        }
        rmw<B>(A[5] + escort::chain, sub<B>, 1);  // .countdown: subq.b #1,22(a5)
        if (cc_ne()) return escort_fly_off();     // bne.w   .fly_off
        JSR(0x01EB6A, cancel_bullets);            // jsr     cancel_bullets
        return escort_destroyed();                // bra.w   .destroyed
    }
    enemy_hit_flags();  // .hits
    if (cc_eq()) {      // bne.s   .hit
        enemy_idle_colour(5, 0x03BF);
    } else {
        HELPER(enemy_hit_flash(0x38, 0x01EB8E));  // .hit
        if (cc_mi()) {                            // bpl.s   .share
            // Kept as the game does it: the creator is taken to be the
            // first record of part pool B, whatever lies there.
            put<B>(D[2], move<B>(D[1]));                     // move.b  d1,d2
            put<B>(D[2], and_<B>(0x18, D[2]));               // andi.b  #$18,d2
            rmw<B>(ram_part_pool_b, or_<B>, D[2]);           // or.b    d2,ram_part_pool_b
            put<W>(D[2], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d2
            put<W>(D[2], add<W>(D[2], D[2]));                // add.w   d2,d2
            put<W>(D[2], move<W>(rd<W>(rom_enemy_01E9C2_creator_damage + sext<W>(D[2]))));  // move.w damage(pc,d2.w),d2
            rmw<W>(ram_part_pool_b + part::hit_points, sub<W>, D[2]);       // sub.w   d2,ram_part_pool_b+24
            wr<B>(ram_chain_origin, move<B>(rd<B>(A[5] + escort::chain)));  // move.b 22(a5),ram_chain_origin
            rmw<W>(ram_bullet_speed_level, add<W>, 1);                      // addq.w  #1,ram_bullet_speed_level
            put(D[0], moveq(0x50));                                         // moveq   #$50,d0
            JSR(0x01EBC6, score_add_kill_at);                               // jsr     score_add_kill_at
            JSR(0x01EBCC, cancel_bullets);                                  // jsr     cancel_bullets
            return escort_destroyed();                                      // bra.s   .destroyed
        }
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));                                 // .share: move.b d0,10(a6)
    put<W>(D[0], move<W>(rd<W>(ram_escort_hit_points)));                        // move.w  ram_escort_hit_points,d0
    cmp<W>(rd<W>(A[6] + part::hit_points), D[0]);                               // cmp.w   24(a6),d0
    if (cc_hi()) {                                                              // bls.s   .take
        wr<W>(ram_escort_hit_points, move<W>(rd<W>(A[6] + part::hit_points)));  // move.w 24(a6),ram_escort_hit_points
    } else {
        wr<W>(A[6] + part::hit_points, move<W>(D[0]));  // .take: move.w d0,24(a6)
    }
    tst<B>(rd<B>(A[6] + escort::phase));                  // tst.b   28(a6)
    if (cc_eq()) return escort_approach();                // beq.w   .approach
    tst<B>(rd<B>(A[6] + escort::doomed));                 // tst.b   29(a6)
    if (cc_ne()) return escort_fly_off();                 // bne.w   .fly_off
    tst<W>(rd<W>(ram_escort_retreat));                    // tst.w   ram_escort_retreat
    if (cc_ne()) {                                        // beq.s   .hold
        tst<B>(rd<B>(A[5] + escort::retreat_delay));      // tst.b   23(a5)
        if (cc_eq()) return escort_fly_off();             // beq.w   .fly_off
        rmw<B>(A[5] + escort::retreat_delay, sub<B>, 1);  // subq.b  #1,23(a5)
        TAIL(enemy_01E9C2_orbit_draw);                    // bra.w   enemy_01E9C2_orbit_draw
    }
    tst<W>(rd<W>(ram_escort_hold));                    // .hold: tst.w ram_escort_hold
    if (cc_ne()) TAIL(enemy_01E9C2_orbit_draw);        // bne.w   enemy_01E9C2_orbit_draw
    tst<W>(rd<W>(A[5] + escort::orbit_wait));          // tst.w   28(a5)
    if (cc_ne()) {                                     // beq.s   .fire
        rmw<W>(A[5] + escort::orbit_wait, sub<W>, 1);  // subq.w  #1,28(a5)
        TAIL(enemy_01E9C2_orbit_draw);                 // bra.w   enemy_01E9C2_orbit_draw
    }
    put<W>(D[0], move<W>(rd<W>(ram_encounter_10DC50)));  // .fire: move.w ram_encounter_10DC50,d0
    A[0] = rom_enemy_01E9C2_states;                      // lea     rom_enemy_01E9C2_states,a0
    JMP_COMPUTED(A[0] + sext<W>(D[0]));                  // jmp     0(a0,d0.w)
}

GAME_ROUTINE(0x01EB0A, m68k_01EB0A) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x01EC10, m68k_01EC10) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

GAME_ROUTINE(0x01EEA0, m68k_01EEA0) {
    TAIL(object_delete);  // jmp     object_delete
}

// ---- Fire states ----------------------------------------------------------------

// Frame word := 0xC360 + 4 x (D0.b >> 3): the orientation of a direction.
static void escort_frame_of_d0() {
    put<B>(D[0], lsr<B>(3, D[0]));                   // lsr.b   #3,d0
    put<W>(D[0], add<W>(D[0], D[0]));                // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                // add.w   d0,d0
    put<W>(D[0], add<W>(escort::frame_base, D[0]));  // addi.w  #$c360,d0
    wr<W>(A[6] + head::code, move<W>(D[0]));         // move.w  d0,12(a6)
}

// The frame of direction D1.b.
static void escort_frame() {
    put(D[0], moveq(0));          // moveq   #0,d0
    put<B>(D[0], move<B>(D[1]));  // move.b  d1,d0
    escort_frame_of_d0();
}

// The frame of direction D1.b rounded to the nearest orientation.
static void escort_frame_rounded() {
    put(D[0], moveq(0));            // moveq   #0,d0
    put<B>(D[0], move<B>(D[1]));    // move.b  d1,d0
    put<B>(D[0], add<B>(4, D[0]));  // addq.b  #4,d0
    escort_frame_of_d0();
}

// The frame in the shot's frame: one speed-0x10 step back against the
// direction, drawn, then position and speed/direction restored.
static void escort_recoil(uint32_t ret) {
    push(move<W>(rd<W>(A[6] + head::speed)));      // move.w  26(a6),-(sp)
    push(move<L>(rd<L>(A[6] + head::pos_a)));      // move.l  2(a6),-(sp)
    wr<B>(A[6] + head::speed, move<B>(0x10));      // move.b  #$10,26(a6)
    rmw<B>(A[6] + head::direction, add<B>, 0x80);  // addi.b  #$80,27(a6)
    JSR(ret, move256_object);                      // jsr     move256_object
    BSR(ret + 4, enemy_01E9C2_orbit_draw);         // bsr.w   enemy_01E9C2_orbit_draw
    wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));  // move.l  (sp)+,2(a6)
    wr<W>(A[6] + head::speed, move<W>(pop<W>()));  // move.w  (sp)+,26(a6)
}

// D0 := bullet type 0 with the speed bonus (speed level + k) in the high word.
static void escort_bonus(uint32_t k) {
    put(D[0], move<L>(k));                                      // move.l  #k,d0
    put<W>(D[0], add<W>(rd<W>(ram_bullet_speed_level), D[0]));  // add.w   ram_bullet_speed_level,d0
    put(D[0], swap(D[0]));                                      // swap    d0
}

// D2 := the muzzle point of the direction, D1 := the direction.
static void escort_muzzle() {
    put(D[1], moveq(0));                                                      // moveq   #0,d1
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));                     // move.b  27(a6),d1
    put<B>(D[1], add<B>(4, D[1]));                                            // addq.b  #4,d1
    put<B>(D[1], lsr<B>(3, D[1]));                                            // lsr.b   #3,d1
    put<W>(D[1], add<W>(D[1], D[1]));                                         // add.w   d1,d1
    put<W>(D[1], add<W>(D[1], D[1]));                                         // add.w   d1,d1
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                            // move.l  2(a6),d2
    put(D[2], add<L>(rd<L>(rom_enemy_01E9C2_muzzle + sext<W>(D[1])), D[2]));  // add.l muzzle(pc,d1.w),d2
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));                     // move.b  27(a6),d1
}

// True when the freeze or the no-fire timer holds the fire states.
static bool escort_fire_held() {
    tst<W>(rd<W>(ram_freeze));         // tst.w   ram_freeze
    if (cc_ne()) return true;          // bne.s   .orbit
    tst<W>(rd<W>(ram_no_fire_timer));  // tst.w   ram_no_fire_timer
    return cc_ne();                    // bne.s   .orbit
}

GAME_ROUTINE(0x01EEE8, enemy_01E9C2_state_burst) {
    if (escort_fire_held()) TAIL(enemy_01E9C2_orbit_draw);
    rmw<B>(A[5] + escort::burst_timer, sub<B>, 1);                 // subq.b  #1,24(a5)
    if (cc_cc()) {                                                 // bcs.s   .fire
        put<B>(D[0], move<B>(rd<B>(A[5] + escort::burst_shots)));  // move.b  27(a5),d0
        cmp<B>(rd<B>(A[5] + escort::burst_left), D[0]);            // cmp.b   26(a5),d0
        if (cc_eq()) {                                             // bne.s   .orbit
            JSR(0x01EF0E, home256_on_target_player);               // jsr     home256_on_target_player
            if (cc_cc()) escort_frame_rounded();                   // bcs.s   .orbit
        }
        TAIL(enemy_01E9C2_orbit_draw);  // .orbit: bra.w enemy_01E9C2_orbit_draw
    }
    wr<B>(A[5] + escort::burst_timer, move<B>(4));  // .fire: move.b #4,24(a5)
    HELPER(escort_recoil(0x01EF3C));
    escort_bonus(0x0000FFFF);
    escort_muzzle();
    put(D[3], moveq(0));                                                                // moveq   #0,d3
    JSR(0x01EF78, fire_bullet);                                                         // jsr     fire_bullet
    put(D[0], move<L>(escort::shot_sound));                                             // move.l  #$3800001c,d0
    JSR(0x01EF84, sound_request);                                                       // jsr     sound_request
    rmw<B>(A[5] + escort::burst_left, sub<B>, 1);                                       // subq.b  #1,26(a5)
    if (cc_cs()) {                                                                      // bcc.s   .done
        wr<B>(A[5] + escort::burst_left, move<B>(rd<B>(A[5] + escort::burst_shots)));   // move.b 27(a5),26(a5)
        wr<B>(A[5] + escort::burst_timer, move<B>(rd<B>(A[5] + escort::burst_pause)));  // move.b 25(a5),24(a5)
    }
    RTS();  // .done: rts
}

GAME_ROUTINE(0x01EFB0, enemy_01E9C2_state_spin) {
    if (escort_fire_held()) TAIL(enemy_01E9C2_orbit_draw);
    tst<B>(rd<B>(A[5] + escort::spin_started));                        // tst.b   43(a5)
    if (cc_eq()) {                                                     // bne.s   .rotate
        btst<B>(0, rd<B>(A[5] + escort::chain));                       // btst    #0,22(a5)
        if (cc_ne()) {                                                 // beq.s   .start
            rmw<B>(A[6] + head::direction, add<B>, 0x10);              // addi.b  #$10,27(a6)
            if (cc_ne()) {                                             // beq.s   .start
                put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d1
                escort_frame();
                TAIL(enemy_01E9C2_orbit_draw);  // bra.w   enemy_01E9C2_orbit_draw
            }
        }
        wr<B>(A[5] + escort::spin_started, move<B>(1));  // .start: move.b #1,43(a5)
    }
    put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));             // .rotate: move.w ram_frame_counter,d0
    put<W>(D[0], and_<W>(7, D[0]));                              // andi.w  #7,d0
    if (cc_eq()) {                                               // bne.s   .timer
        put<W>(D[0], move<W>(rd<W>(A[5] + escort::spin_step)));  // move.w  44(a5),d0
        rmw<B>(A[6] + head::direction, add<B>, D[0]);            // add.b   d0,27(a6)
        put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));    // move.b  27(a6),d1
        escort_frame();
    }
    rmw<B>(A[5] + escort::spin_timer, sub<B>, 1);  // .timer: subq.b #1,42(a5)
    if (cc_cc()) TAIL(enemy_01E9C2_orbit_draw);    // bcc.w   enemy_01E9C2_orbit_draw
    wr<B>(A[5] + escort::spin_timer, move<B>(3));  // move.b  #3,42(a5)
    HELPER(escort_recoil(0x01F034));
    escort_bonus(0x0000FFFE);
    escort_muzzle();
    put(D[3], moveq(0));                     // moveq   #0,d3
    JSR(0x01F070, fire_bullet);              // jsr     fire_bullet
    put(D[0], move<L>(escort::shot_sound));  // move.l  #$3800001c,d0
    TAIL(m68k_01F076);                       // runs on into m68k_01F076
}

GAME_ROUTINE(0x01F076, m68k_01F076) {
    TAIL(sound_request);  // jmp     sound_request
}

// The open phase's fire: a random pair, or every few pairs an aimed shot.
static void escort_open_fire() {
    rmw<B>(A[5] + escort::open_timer, sub<B>, 1);          // subq.b  #1,32(a5)
    if (cc_cc()) return;                                   // bcc.s   .done
    put(D[0], moveq(0x1E));                                // moveq   #$1e,d0
    put<W>(D[0], sub<W>(rd<W>(ram_enemy_inhibit), D[0]));  // sub.w   ram_enemy_inhibit,d0
    put<W>(D[0], sub<W>(rd<W>(ram_stage_number), D[0]));   // sub.w   ram_stage_number,d0
    put<W>(D[0], sub<W>(rd<W>(ram_stage_number), D[0]));   // sub.w   ram_stage_number,d0
    wr<B>(A[5] + escort::open_timer, move<B>(D[0]));       // move.b  d0,32(a5)
    put(D[0], move<L>(escort::shot_sound));                // move.l  #$3800001c,d0
    JSR(0x01F136, sound_request);                          // jsr     sound_request
    rmw<B>(A[5] + escort::open_shots, sub<B>, 1);          // subq.b  #1,34(a5)
    if (cc_cc()) {                                         // bcs.s   .aimed
        put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));     // move.l  2(a6),d2
        put(D[2], sub<L>(0x01000000, D[2]));               // subi.l  #$1000000,d2
        put(D[3], moveq(0));                               // moveq   #0,d3
        put(D[1], moveq(0x20));                            // moveq   #$20,d1
        JSR(0x01F14E, random_byte_d5);                     // jsr     random_byte_d5
        escort_bonus(0x0000FFF4);
        put<B>(D[1], add<B>(D[5], D[1]));  // add.b   d5,d1
        JSR(0x01F162, fire_bullet_plain);  // jsr     fire_bullet_plain
        put<B>(D[1], add<B>(D[5], D[1]));  // add.b   d5,d1
        put(D[0], add<L>(0x20000, D[0]));  // addi.l  #$20000,d0
        JSR(0x01F170, fire_bullet_plain);  // jsr     fire_bullet_plain
        return;
    }
    wr<B>(A[5] + escort::open_shots, move<B>(rd<B>(A[5] + escort::open_shots_reload)));  // .aimed: move.b 35(a5),34(a5)
    JSR(0x01F17E, angle256_to_target_player);       // jsr     angle256_to_target_player
    if (cc_cs()) return;                            // bcs.s   .done
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[2], sub<L>(0x01000000, D[2]));            // subi.l  #$1000000,d2
    put(D[3], moveq(0));                            // moveq   #0,d3
    escort_bonus(0x0000FFF5);
    JSR(0x01F19C, fire_bullet);  // jsr     fire_bullet
}

GAME_ROUTINE(0x01F094, enemy_01E9C2_state_open) {
    A[0] = A[6] + head::code;                          // lea     12(a6),a0
    tst<B>(rd<B>(A[5] + escort::open_phase));          // tst.b   36(a5)
    if (cc_eq()) {                                     // bne.s   .open
        rmw<B>(A[5] + escort::turn_timer, sub<B>, 1);  // subq.b  #1,38(a5)
        if (cc_cc()) TAIL(enemy_01E9C2_orbit_draw);    // bcc.w   enemy_01E9C2_orbit_draw
        wr<B>(A[5] + escort::turn_timer, move<B>(rd<B>(A[5] + escort::turn_reload)));  // move.b 39(a5),38(a5)
        cmp<W>(0xC3A0, rd<W>(A[0]));                                                   // cmpi.w  #$c3a0,(a0)
        if (cc_ne()) {                                                                 // beq.s   .front
            if (cc_cs()) {                                                             // bcc.s   .back
                rmw<W>(A[0], add<W>, 4);                                               // addq.w  #4,(a0)
            } else {
                rmw<W>(A[0], sub<W>, 4);  // .back: subq.w #4,(a0)
            }
            TAIL(enemy_01E9C2_orbit_draw);  // bra.w   enemy_01E9C2_orbit_draw
        }
        wr<B>(A[5] + escort::open_phase, move<B>(1));  // .front: move.b #1,36(a5)
        wr<W>(A[0], move<W>(0xC3E0));                  // move.w  #$c3e0,(a0)
        wr<B>(A[6] + head::direction, move<B>(0x20));  // move.b  #$20,27(a6)
    }
    tst<B>(rd<B>(A[5] + escort::closing));  // .open: tst.b 37(a5)
    if (cc_ne()) {                          // beq.s   .request
        rmw<W>(A[0], sub<W>, 4);            // subq.w  #4,(a0)
        cmp<W>(0xC3E0, rd<W>(A[0]));        // cmpi.w  #$c3e0,(a0)
        if (cc_eq()) {                      // bne.s   .orbit
            // Kept as the game does it: this leaves the shared fire state
            // odd, which no state slot serves.
            rmw<W>(ram_encounter_10DC50, sub<W>, 1);  // subq.w  #1,ram_encounter_10DC50
            rmw<W>(ram_escort_close, sub<W>, 1);      // subq.w  #1,ram_escort_close
            clr<W>(A[5] + escort::open_phase);        // clr.w   36(a5)
            wr<W>(A[0], move<W>(0xC3A0));             // move.w  #$c3a0,(a0)
        }
        TAIL(enemy_01E9C2_orbit_draw);  // .orbit: bra.w enemy_01E9C2_orbit_draw
    }
    tst<W>(rd<W>(ram_escort_close));  // .request: tst.w ram_escort_close
    if (cc_ne()) {                    // beq.s   .cycle
        wr<B>(A[5] + escort::open_timer, move<B>(rd<B>(A[5] + escort::open_reload)));  // move.b 33(a5),32(a5)
        wr<B>(A[5] + escort::closing, move<B>(1));                                     // move.b  #1,37(a5)
        TAIL(enemy_01E9C2_orbit_draw);  // bra.w   enemy_01E9C2_orbit_draw
    }
    rmw<W>(A[0], add<W>, 4);                    // .cycle: addq.w #4,(a0)
    cmp<W>(0xC460, rd<W>(A[0]));                // cmpi.w  #$c460,(a0)
    if (cc_eq()) wr<W>(A[0], move<W>(0xC420));  // bne.s / move.w #$c420,(a0)
    if (!escort_fire_held()) HELPER(escort_open_fire());
    TAIL(enemy_01E9C2_orbit_draw);  // bra.w   enemy_01E9C2_orbit_draw
}

}  // namespace game
