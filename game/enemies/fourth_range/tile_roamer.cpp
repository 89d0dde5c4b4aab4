// The tile roamer: a very large enemy whose body is a picture on tile layer
// 1 that follows part 0 (every move of part 0 goes to layer_object_move,
// which scrolls layer 1), with an animated sprite piece (part 1) over it.
// It slides in from the edge (firing spray volleys), then by its variant
// docks and holds, holds and patrols between fixed points, or roams: picks
// a point, speeds toward it, brakes, turns and stands; in between it drifts
// about on random headings. Its gun programs are in roamer_guns.cpp.
//
// The type's init and per-frame routine (which call these state handlers
// by the state word, draw, take hits and end the enemy) lie only in the
// program ROM: these handlers are reached by address.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/library/pool_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_roamer_roam_points = 0x0388F2;    // 8 {word A, word B} by random & 0x1C
constexpr uint32_t rom_roamer_slide_dock = 0x038A14;     // entrance steps of variant 3, by (counter >> 2) x 2
constexpr uint32_t rom_roamer_slide = 0x038A56;          // entrance steps of variants 0-2 and 4 up
constexpr uint32_t rom_roamer_slide_held = 0x038AAC;     // entrance steps of negative variants
constexpr uint32_t rom_roamer_patrol_points = 0x038F38;  // 8 {word A, word B} by random & 0x1C
}  // namespace

namespace tile_roamer {
// Task fields.
constexpr uint32_t variant = 0x10;        /* +0x10 byte: 0-4, or negative */
constexpr uint32_t mark = 0x12;           /* +0x12 word: 0x28, 0xFFFF, 0x1E by the state; read by no handler */
constexpr uint32_t wander_heading = 0x14; /* +0x14 byte: 64 steps */
constexpr uint32_t wander_turning = 0x15; /* +0x15 byte: 1 = turning toward the heading */
constexpr uint32_t idle_dividend = 0x16;  /* +0x16 long: variant 0's standing time x 1180 */
constexpr uint32_t target_a = 0x24;       /* +0x24 word: target point axis A (read with B by MOVEM) */
constexpr uint32_t target_b = 0x26;       /* +0x26 word */
constexpr uint32_t layer_prev = 0x28;     /* +0x28 long: layer position at the last move */
constexpr uint32_t layer_now = 0x2C;      /* +0x2C long */
constexpr uint32_t flags = 0x32;          /* +0x32 byte: bits 1-3 by roam and drift */
constexpr uint32_t hold_flags = 0x35;     /* +0x35 byte: bit 1 at the hold's step 17, variant 3 */

// Fields of the part run.
constexpr uint32_t entrance_counter = 0x64; /* +0x64 word: 0xFFFF once the slide has ended */
constexpr uint32_t turn_anim = 0x68;        /* +0x68 word: 0, 1 or 0xFFFF */
constexpr uint32_t turn_checked = 0x6A;     /* +0x6A word */
constexpr uint32_t braking = 0x6C;          /* +0x6C word */
constexpr uint32_t countdown = 0x6E;        /* +0x6E word: standing time, dock wait, hold time */
constexpr uint32_t patrol_calls = 0x74;     /* +0x74 word */
constexpr uint32_t roam_again = 0x76;       /* +0x76 word: 0 = drift after standing */
constexpr uint32_t drift_calls = 0x78;      /* +0x78 word */
constexpr uint32_t flee = 0x7A;             /* +0x7A word */
constexpr uint32_t gun = 0x2E0;             /* +0x2E0 WeaponSlot 6 */
constexpr uint32_t gun_step = gun + weapon_slot::step;
constexpr uint32_t gun_flags = gun + weapon_slot::flags;
constexpr uint32_t slot_marks = 0x301; /* +0x301 + 16j: step bytes of slots 8-23 */

constexpr uint32_t offsets_wide = 0xF800FA00, offsets_narrow = 0xF800FC00;
constexpr uint16_t size_wide = 0x0403, size_narrow = 0x0402;
constexpr uint16_t frame_idle = 0xB000;
constexpr uint16_t slide_limit = 0x4A00;
}  // namespace tile_roamer

namespace {
constexpr uint32_t ram_layer1_scroll_a = ram_layer_scroll + 4;  // word: layer 1's whole-pixel scroll on axis A
constexpr uint32_t ram_layer1_scroll_b = ram_layer_scroll + 6;
}  // namespace

// Part 1 shows frame `code` with the offsets and size given.
static void roamer_piece(uint16_t code, uint32_t offsets, uint16_t size) {
    wr<W>(A[6] + large_enemy::piece_code, move<W>(code));        // move.w  #code,44(a6)
    wr<L>(A[6] + large_enemy::piece_offsets, move<L>(offsets));  // move.l  #offsets,38(a6)
    wr<W>(A[6] + large_enemy::piece_size, move<W>(size));        // move.w  #size,46(a6)
}

// Part 1's countdown: true when it borrowed and was reloaded.
static bool roamer_anim_tick(uint16_t reload) {
    rmw<W>(A[6] + large_enemy::anim_timer, sub<W>, 1);       // subq.w  #1,60(a6)
    if (cc_cc()) return false;                               // bcc.s   .done
    wr<W>(A[6] + large_enemy::anim_timer, move<W>(reload));  // move.w  #reload,60(a6)
    return true;
}

// One animation step of a looping state: frame += stride, step += 1, and
// at `steps` back to the first frame.
static void roamer_anim_loop(uint16_t stride, uint16_t steps, uint16_t first) {
    rmw<W>(A[6] + large_enemy::piece_code, add<W>, stride);  // addi.w  #stride,44(a6)
    rmw<W>(A[6] + large_enemy::anim_step, add<W>, 1);        // addq.w  #1,102(a6)
    cmp<W>(steps, rd<W>(A[6] + large_enemy::anim_step));     // cmpi.w  #steps,102(a6)
    if (cc_ne()) return;                                     // bne.s   .done
    clr<W>(A[6] + large_enemy::anim_step);                   // clr.w   102(a6)
    wr<W>(A[6] + large_enemy::piece_code, move<W>(first));   // move.w  #first,44(a6)
}

// Part 0 and the layer move by this frame's pan step.
static void roamer_follow_pan(uint32_t ret) {
    put(D[2], moveq(0));                              // moveq   #0,d2
    put<W>(D[3], move<W>(rd<W>(ram_pan_step)));       // move.w  ram_pan_step,d3
    rmw<W>(A[6] + large_enemy::pos_b, add<W>, D[3]);  // add.w   d3,4(a6)
    put(D[5], moveq(4));                              // moveq   #4,d5
    JSR(ret, layer_object_move);                      // jsr     layer_object_move
}

// Arrived, or braked to a stop: the speed drops to 0 unless a turn is
// running whose check has not been made yet.
static void roamer_roam_stop() {
    wr<W>(A[6] + tile_roamer::braking, move<W>(1));       // .stop: move.w #1,108(a6)
    tst<W>(rd<W>(A[6] + tile_roamer::turn_anim));         // tst.w   104(a6)
    if (cc_ne()) {                                        // beq.s   .halt
        tst<W>(rd<W>(A[6] + tile_roamer::turn_checked));  // tst.w 106(a6)
        if (cc_eq()) return;                              // beq.s   .done
    }
    clr<B>(A[6] + large_enemy::speed);  // .halt: clr.b 26(a6)
}

// Part 0 and the layer move together; A6+4 carries the pan offset + 0xA00
// (D7) while the move is made.
static void roamer_roam_step(uint32_t ret_move, uint32_t ret_layer) {
    JSR(ret_move, move256_object);      // jsr     move256_object
    put(D[5], moveq(4));                // moveq   #4,d5
    JSR(ret_layer, layer_object_move);  // jsr   layer_object_move
}

// One call of a moving roamer: flee, brake or approach the target point.
static void roamer_roam_move() {
    put<W>(D[7], move<W>(rd<W>(ram_pan_offset)));     // move.w  ram_pan_offset,d7
    put<W>(D[7], add<W>(0x0A00, D[7]));               // addi.w  #$a00,d7
    rmw<W>(A[6] + large_enemy::pos_b, add<W>, D[7]);  // add.w   d7,4(a6)
    bool flee = false;
    tst<W>(rd<W>(A[6] + tile_roamer::flee));  // tst.w   122(a6)
    if (cc_ne()) flee = true;                 // bne.s   .flee
    if (!flee) {
        tst<B>(rd<B>(A[5] + tile_roamer::variant));  // tst.b   16(a5)
        if (cc_eq()) {                               // bne.s   .brake
            tst<W>(rd<W>(ram_player_pairs));         // tst.w   ram_player_pairs
            if (cc_mi()) flee = true;                // bmi.s   .flee
            if (!flee) {
                tst<W>(rd<W>(ram_player_pairs2));  // tst.w ram_player_pairs2
                if (cc_mi()) flee = true;          // bmi.s .flee
            }
        }
    }
    if (flee) {
        wr<W>(A[6] + tile_roamer::flee, move<W>(1));     // .flee: move.w #1,122(a6)
        wr<W>(A[6] + tile_roamer::braking, move<W>(1));  // move.w  #1,108(a6)
        HELPER(roamer_roam_step(0x0386C2, 0x0386CA));
        rmw<W>(A[6] + large_enemy::pos_b, sub<W>, D[7]);  // sub.w   d7,4(a6)
        bool out = false;
        cmp<W>(0x4FFF, rd<W>(A[6] + large_enemy::pos_a));  // cmpi.w  #$4fff,2(a6)
        if (cc_hi()) out = true;                           // bhi.s   .out
        if (!out) {
            put<W>(D[0], move<W>(rd<W>(A[6] + large_enemy::pos_b)));  // move.w 4(a6),d0
            put<W>(D[0], add<W>(D[7], D[0]));                         // add.w   d7,d0
            cmp<W>(0x4FFF, D[0]);                                     // cmpi.w  #$4fff,d0
            if (cc_hi()) out = true;                                  // bhi.s   .out
        }
        if (!out) {
            put<B>(D[0], move<B>(rd<B>(A[6] + large_enemy::speed)));  // move.b 26(a6),d0
            put<B>(D[0], add<B>(2, D[0]));                            // addq.b  #2,d0
            cmp<B>(0x20, D[0]);                                       // cmpi.b  #$20,d0
            if (cc_hi()) put(D[0], moveq(0x20));                      // bls.s / moveq #$20,d0
            wr<B>(A[6] + large_enemy::speed, move<B>(D[0]));          // move.b  d0,26(a6)
            return;
        }
        btst<B>(0, rd<B>(ram_frame_counter + 1));           // .out: btst #0,ram_frame_counter+1
        if (cc_ne()) return;                                // bne.s   .done
        rmw<B>(A[6] + large_enemy::speed, sub<B>, 1);       // subq.b  #1,26(a6)
        if (cc_hi()) return;                                // bhi.s   .done
        wr<B>(A[6] + large_enemy::speed, move<B>(1));       // move.b  #1,26(a6)
        clr<W>(A[6] + tile_roamer::flee);                   // clr.w   122(a6)
        rmw<B>(A[6] + tile_roamer::gun_flags, bset<B>, 0);  // bset    #0,746(a6)
        return;
    }
    tst<W>(rd<W>(A[6] + tile_roamer::braking));  // .brake: tst.w 108(a6)
    if (cc_ne()) {                               // beq.s   .approach
        HELPER(roamer_roam_step(0x038746, 0x03874E));
        rmw<W>(A[6] + large_enemy::pos_b, sub<W>, D[7]);  // sub.w   d7,4(a6)
        btst<B>(0, rd<B>(ram_frame_counter + 1));         // btst    #0,ram_frame_counter+1
        if (cc_ne()) return;                              // bne.s   .done
        rmw<B>(A[6] + large_enemy::speed, sub<B>, 1);     // subq.b  #1,26(a6)
        if (cc_ne()) return;                              // bne.s   .done
        wr<B>(A[6] + large_enemy::speed, move<B>(1));     // move.b  #1,26(a6)
        roamer_roam_stop();
        return;
    }
    put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));                    // .approach: move.w ram_frame_counter,d0
    put<W>(D[0], and_<W>(7, D[0]));                                     // andi.w  #7,d0
    if (cc_eq()) {                                                      // bne.s   .go
        put<W>(D[5], move<W>(0x2800));                                  // move.w  #$2800,d5
        put<W>(D[0], move<W>(rd<W>(A[6] + large_enemy::pos_a)));        // move.w 2(a6),d0
        put<W>(D[0], add<W>(D[5], D[0]));                               // add.w   d5,d0
        put<W>(D[1], move<W>(rd<W>(A[6] + large_enemy::pos_b)));        // move.w 4(a6),d1
        put<W>(D[1], add<W>(D[5], D[1]));                               // add.w   d5,d1
        movem_from_mem<W>(d_regs(2, 3), A[5] + tile_roamer::target_a);  // movem.w 36(a5),d2-d3
        put<W>(D[2], add<W>(D[5], D[2]));                               // add.w   d5,d2
        put<W>(D[3], add<W>(D[5], D[3]));                               // add.w   d5,d3
        JSR(0x038796, angle256_between);                                // jsr     angle256_between
        wr<B>(A[6] + large_enemy::direction, move<B>(D[1]));            // move.b  d1,27(a6)
    }
    HELPER(roamer_roam_step(0x0387A0, 0x0387A8));                   // .go
    movem_from_mem<W>(d_regs(2, 3), A[5] + tile_roamer::target_a);  // movem.w 36(a5),d2-d3
    JSR(0x0387B2, distance_to_point);                               // jsr     distance_to_point
    rmw<W>(A[6] + large_enemy::pos_b, sub<W>, D[7]);                // sub.w   d7,4(a6)
    cmp<W>(0x80, D[0]);                                             // cmpi.w  #$80,d0
    if (cc_ls()) return roamer_roam_stop();                         // bls.s   .stop
    put<W>(D[0], lsr<W>(8, D[0]));                                  // lsr.w   #8,d0
    cmp<W>(0x17, D[0]);                                             // cmpi.w  #$17,d0
    if (cc_hi()) put(D[0], moveq(0x17));                            // bls.s / moveq #$17,d0
    put<W>(D[0], add<W>(1, D[0]));                                  // addq.w  #1,d0
    cmp<B>(rd<B>(A[6] + large_enemy::speed), D[0]);                 // cmp.b   26(a6),d0
    if (cc_eq()) return;                                            // beq.s   .done
    if (cc_cs()) {                                                  // bcc.s   .faster
        btst<B>(0, rd<B>(ram_frame_counter + 1));                   // btst    #0,ram_frame_counter+1
        if (cc_eq()) rmw<B>(A[6] + large_enemy::speed, sub<B>, 1);  // bne.s / subq.b #1,26(a6)
        return;
    }
    put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));            // .faster: move.w ram_frame_counter,d0
    put<W>(D[0], and_<W>(7, D[0]));                             // andi.w  #7,d0
    if (cc_eq()) rmw<B>(A[6] + large_enemy::speed, add<B>, 1);  // bne.s / addq.b #1,26(a6)
}

GAME_ROUTINE(0x038574, roamer_roam) {
    rmw<B>(A[6] + large_enemy::init_bits, bset<B>, 0);  // bset    #0,114(a6)
    if (cc_eq()) {                                      // bne.s   .body
        JSR(0x03857E, roamer_pick_target);              // bsr.w   roamer_pick_target
        clr<W>(A[6] + large_enemy::anim_step);          // clr.w   102(a6)
        roamer_piece(tile_roamer::frame_idle, tile_roamer::offsets_narrow, tile_roamer::size_narrow);
        clr<B>(A[6] + tile_roamer::gun_step);                        // clr.b   737(a6)
        cmp<B>(4, rd<B>(A[5] + tile_roamer::variant));               // cmpi.b  #4,16(a5)
        if (cc_eq()) rmw<B>(A[5] + tile_roamer::flags, bset<B>, 1);  // bne.s / bset #1,50(a5)
        tst<B>(rd<B>(A[5] + tile_roamer::variant));                  // tst.b   16(a5)
        if (cc_eq()) rmw<B>(A[5] + tile_roamer::flags, bset<B>, 2);  // bne.s / bset #2,50(a5)
    }
    tst<W>(rd<W>(A[6] + tile_roamer::turn_anim));  // .body: tst.w 104(a6)
    if (cc_ne()) {                                 // beq.s   .idle
        if (roamer_anim_tick(2)) {
            rmw<W>(A[6] + large_enemy::piece_code, add<W>, 0x0C);  // addi.w  #$c,44(a6)
            rmw<W>(A[6] + large_enemy::anim_step, add<W>, 1);      // addq.w  #1,102(a6)
            cmp<W>(18, rd<W>(A[6] + large_enemy::anim_step));      // cmpi.w  #18,102(a6)
            if (cc_eq()) {                                         // bne.s   .freeze
                clr<W>(A[6] + tile_roamer::turn_anim);             // clr.w   104(a6)
                clr<W>(A[6] + large_enemy::anim_step);             // clr.w   102(a6)
                roamer_piece(tile_roamer::frame_idle, tile_roamer::offsets_narrow, tile_roamer::size_narrow);
                wr<W>(A[6] + tile_roamer::turn_checked, move<W>(1));  // move.w  #1,106(a6)
            }
        }
    } else {
        if (roamer_anim_tick(2)) roamer_anim_loop(8, 8, tile_roamer::frame_idle);
        tst<W>(rd<W>(A[6] + tile_roamer::turn_checked));                  // .heading: tst.w 106(a6)
        if (cc_eq()) {                                                    // bne.s   .freeze
            put<B>(D[0], move<B>(rd<B>(A[6] + large_enemy::direction)));  // move.b 27(a6),d0
            uint16_t turn = 0, code = 0;
            cmp<B>(3, D[0]);         // cmpi.b  #3,d0
            if (cc_hi()) {           // bls.s   .straight
                cmp<B>(0x68, D[0]);  // cmpi.b  #$68,d0
                if (cc_ls()) {       // bhi.s   .back
                    turn = 1;
                    code = 0xB118;
                } else {
                    cmp<B>(0x97, D[0]);      // .back: cmpi.b #$97,d0
                    if (cc_hi()) {           // bls.s   .straight
                        cmp<B>(0xFC, D[0]);  // cmpi.b  #$fc,d0
                        if (cc_ls()) {       // bhi.s   .straight
                            turn = 0xFFFF;
                            code = 0xB040;
                        }
                    }
                }
            }
            if (turn == 0) {
                wr<W>(A[6] + tile_roamer::turn_checked, move<W>(1));  // .straight: move.w #1,106(a6)
            } else {
                wr<W>(A[6] + tile_roamer::turn_anim, move<W>(turn));   // move.w  #turn,104(a6)
                wr<W>(A[6] + large_enemy::piece_code, move<W>(code));  // move.w  #code,44(a6)
                wr<W>(A[6] + large_enemy::anim_timer, move<W>(2));     // move.w  #2,60(a6)
                wr<L>(A[6] + large_enemy::piece_offsets,
                      move<L>(tile_roamer::offsets_wide));                               // move.l #$f800fa00,38(a6)
                wr<W>(A[6] + large_enemy::piece_size, move<W>(tile_roamer::size_wide));  // move.w #$403,46(a6)
                // The turn's first countdown runs at once; from 2 it cannot borrow.
                rmw<W>(A[6] + large_enemy::anim_timer, sub<W>, 1);  // subq.w  #1,60(a6)
            }
        }
    }
    tst<W>(rd<W>(ram_freeze));  // .freeze: tst.w ram_freeze
    if (cc_ne()) RTS();         // bne.w   .rts
    bool leave = false;
    tst<B>(rd<B>(A[6] + large_enemy::speed));           // tst.b   26(a6)
    if (cc_eq()) {                                      // bne.s   .moving
        rmw<B>(A[5] + tile_roamer::flags, bclr<B>, 1);  // bclr    #1,50(a5)
        rmw<B>(A[5] + tile_roamer::flags, bclr<B>, 2);  // bclr    #2,50(a5)
        tst<B>(rd<B>(A[5] + tile_roamer::variant));     // tst.b   16(a5)
        if (cc_eq()) {                                  // bne.s   .wait
            tst<W>(rd<W>(ram_player_pairs));            // tst.w   ram_player_pairs
            if (cc_mi()) leave = true;                  // bmi.s   .leave
            if (!leave) {
                tst<W>(rd<W>(ram_player_pairs2));  // tst.w   ram_player_pairs2
                if (cc_mi()) leave = true;         // bmi.s   .leave
            }
        }
        if (!leave) {
            rmw<W>(A[6] + tile_roamer::countdown, sub<W>, 1);  // .wait: subq.w #1,110(a6)
            if (cc_cc()) RTS();                                // bcc.w   .rts
        }
    } else {
        HELPER(roamer_roam_move());
        RTS();
    }
    put(D[0], moveq(0));                                    // .leave: moveq #0,d0
    JSR(0x0387F0, large_enemy_state_reset);                 // bsr.w   large_enemy_state_reset
    tst<W>(rd<W>(A[6] + tile_roamer::roam_again));          // tst.w   118(a6)
    if (cc_eq()) {                                          // bne.s   .again
        wr<W>(A[6] + large_enemy::state, move<W>(20));      // move.w  #20,112(a6)
        rmw<B>(A[6] + large_enemy::init_bits, bclr<B>, 5);  // bclr    #5,114(a6)
        RTS();                                              // rts
    }
    tst<B>(rd<B>(A[5] + tile_roamer::variant));                        // .again: tst.b 16(a5)
    if (cc_eq()) {                                                     // bne.s   .random
        put(D[0], move<L>(rd<L>(A[5] + tile_roamer::idle_dividend)));  // move.l 22(a5),d0
        // Kept as the game does it: a quotient past 16 bits overflows and
        // leaves the dividend in D0.
        DIVS(D[0], 1180, 0x038812, 0x038816);  // divs.w  #1180,d0
        put<W>(D[0], add<W>(4, D[0]));         // addq.w  #4,d0
    } else {
        JSR(0x03881C, random_byte_7f);  // .random: jsr random_byte_7f
        put<W>(D[0], lsr<W>(1, D[0]));  // lsr.w   #1,d0
        put<W>(D[0], add<W>(8, D[0]));  // addq.w  #8,d0
    }
    wr<W>(A[6] + tile_roamer::countdown, move<W>(D[0]));  // .store: move.w d0,110(a6)
    wr<B>(A[6] + large_enemy::speed, move<B>(0x10));      // move.b  #$10,26(a6)
    clr<W>(A[6] + tile_roamer::braking);                  // clr.w   108(a6)
    clr<W>(A[6] + tile_roamer::turn_anim);                // clr.w   104(a6)
    clr<W>(A[6] + tile_roamer::turn_checked);             // clr.w   106(a6)
    RTS();                                                // rts
}

// A new roam target: a point of the table that differs from the present
// one on each axis and whose direction from part 0 does not point back
// (0x68-0x92). D6 = the previous axis-B target.
GAME_ROUTINE(0x038872, roamer_pick_target) {
    // Mended: the game draws again without end while a candidate equals the
    // present target or, on axis B, points back; here each axis gives up
    // after retry_limit draws (axis B counting the direction tests' redraws
    // too) and keeps its last candidate with the direction to it.
    Retries draws_a;
    do {
        JSR(0x038876, random_byte_b);                        // .a: jsr random_byte_b
        put<W>(D[0], and_<W>(0x1C, D[0]));                   // andi.w  #$1c,d0
        A[0] = rom_roamer_roam_points;                       // lea     rom_roamer_roam_points,a0
        put<W>(D[2], move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w 0(a0,d0.w),d2
        cmp<W>(rd<W>(A[5] + tile_roamer::target_a), D[2]);   // cmp.w   36(a5),d2
    } while (cc_eq() && draws_a.again());                    // beq.s   .a
    wr<W>(A[5] + tile_roamer::target_a, move<W>(D[2]));      // move.w  d2,36(a5)
    Retries draws_b;
    for (;;) {
        do {
            JSR(0x038890, random_byte_b);                            // .b: jsr random_byte_b
            put<W>(D[0], and_<W>(0x1C, D[0]));                       // andi.w  #$1c,d0
            put<W>(D[3], move<W>(rd<W>(A[0] + 2 + sext<W>(D[0]))));  // move.w  2(a0,d0.w),d3
            cmp<W>(rd<W>(A[5] + tile_roamer::target_b), D[3]);       // cmp.w   38(a5),d3
        } while (cc_eq() && draws_b.again());                        // beq.s   .b
        put<W>(D[6], move<W>(rd<W>(A[5] + tile_roamer::target_b)));  // move.w  38(a5),d6
        wr<W>(A[5] + tile_roamer::target_b, move<W>(D[3]));          // move.w  d3,38(a5)
        push(move<L>(rd<L>(A[6] + large_enemy::pos_a)));             // move.l  2(a6),-(a7)
        put<W>(D[0], move<W>(0x2800));                               // move.w  #$2800,d0
        rmw<W>(A[6] + large_enemy::pos_a, add<W>, D[0]);             // add.w   d0,2(a6)
        rmw<W>(A[6] + large_enemy::pos_b, add<W>, D[0]);             // add.w   d0,4(a6)
        put<W>(D[2], add<W>(D[0], D[2]));                            // add.w   d0,d2
        put<W>(D[3], add<W>(D[0], D[3]));                            // add.w   d0,d3
        put<W>(D[7], move<W>(rd<W>(ram_pan_offset)));                // move.w  ram_pan_offset,d7
        put<W>(D[7], add<W>(0x0A00, D[7]));                          // addi.w  #$a00,d7
        rmw<W>(A[6] + large_enemy::pos_b, add<W>, D[7]);             // add.w   d7,4(a6)
        JSR(0x0388D4, angle256_from_object);                         // jsr     angle256_from_object
        wr<B>(A[6] + large_enemy::direction, move<B>(D[1]));         // move.b  d1,27(a6)
        wr<L>(A[6] + large_enemy::pos_a, move<L>(pop<L>()));         // move.l  (a7)+,2(a6)
        A[0] = rom_roamer_roam_points;                               // lea     rom_roamer_roam_points,a0
        cmp<B>(0x68, D[1]);                                          // cmpi.b  #$68,d1
        if (cc_cs()) RTS();                                          // bcs.s   .rts
        cmp<B>(0x92, D[1]);                                          // cmpi.b  #$92,d1
        if (cc_hi()) RTS();                                          // bhi.s   .rts
        if (!draws_b.again()) RTS();
        wr<W>(A[5] + tile_roamer::target_b, move<W>(D[6]));  // move.w  d6,38(a5)
    }                                                        // bra.s   .b
}

// The entrance's slide along axis A: D2 = this call's step, clamped so
// that part 0 stops at 0x4A00 and the layer moves by the step made.
static void roamer_slide_clamped() {
    put<W>(D[0], move<W>(rd<W>(A[6] + large_enemy::pos_a)));   // move.w  2(a6),d0
    put<W>(D[0], add<W>(D[2], D[0]));                          // add.w   d2,d0
    cmp<W>(tile_roamer::slide_limit, D[0]);                    // cmpi.w  #$4a00,d0
    if (cc_hi()) {                                             // bls.s   .store
        put<W>(D[0], sub<W>(tile_roamer::slide_limit, D[0]));  // subi.w #$4a00,d0
        put<W>(D[2], sub<W>(D[0], D[2]));                      // sub.w   d0,d2
        put<W>(D[0], move<W>(tile_roamer::slide_limit));       // move.w  #$4a00,d0
    }
    wr<W>(A[6] + large_enemy::pos_a, move<W>(D[0]));  // .store: move.w d0,2(a6)
}

// The entrance has played its 16 steps: the state that follows by variant.
static void roamer_entrance_end() {
    clr<W>(ram_encounter_sprite_battery);                       // clr.w   ram_encounter_sprite_battery
    wr<W>(A[6] + tile_roamer::braking, move<W>(1));             // move.w  #1,108(a6)
    clr<W>(A[6] + tile_roamer::turn_anim);                      // clr.w   104(a6)
    wr<W>(A[6] + tile_roamer::turn_checked, move<W>(1));        // move.w  #1,106(a6)
    wr<W>(A[6] + tile_roamer::countdown, move<W>(0x28));        // move.w  #$28,110(a6)
    wr<W>(A[5] + tile_roamer::mark, move<W>(0x28));             // move.w  #$28,18(a5)
    put(D[0], moveq(1));                                        // moveq   #1,d0
    JSR(0x038A54, large_enemy_state_reset);                     // bsr.w   large_enemy_state_reset
    put<B>(D[0], move<B>(rd<B>(A[5] + tile_roamer::variant)));  // move.b  16(a5),d0
    cmp<B>(3, D[0]);                                            // cmpi.b  #3,d0
    if (cc_eq()) {                                              // bne.s   .not3
        wr<W>(A[6] + large_enemy::state, move<W>(8));           // move.w  #8,112(a6)
        return;
    }
    if (cc_hi()) {                                              // bls.s   .low
        wr<W>(A[6] + tile_roamer::countdown, move<W>(0xFFFF));  // move.w  #$ffff,110(a6)
        clr<W>(A[6] + large_enemy::state);                      // clr.w   112(a6)
        return;
    }
    tst<B>(D[0]);                                           // .low: tst.b d0
    if (cc_ne()) {                                          // beq.s   .zero
        wr<W>(A[6] + large_enemy::state, move<W>(12));      // move.w  #12,112(a6)
        rmw<B>(A[6] + large_enemy::init_bits, bclr<B>, 4);  // bclr    #4,114(a6)
        return;
    }
    wr<W>(A[6] + tile_roamer::roam_again, move<W>(0xFFFF));  // .zero: move.w #$ffff,118(a6)
    rmw<B>(A[6] + tile_roamer::gun_flags, bclr<B>, 0);       // bclr    #0,746(a6)
    clr<W>(A[6] + large_enemy::speed);                       // clr.w   26(a6)
    wr<W>(A[6] + tile_roamer::turn_checked, move<W>(1));     // move.w  #1,106(a6)
    wr<W>(A[6] + tile_roamer::countdown, move<W>(0x5A));     // move.w  #$5a,110(a6)
    clr<B>(A[6] + tile_roamer::gun_step);                    // clr.b   737(a6)
    clr<W>(A[6] + large_enemy::state);                       // clr.w   112(a6)
    rmw<B>(A[6] + large_enemy::init_bits, bset<B>, 0);       // bset    #0,114(a6)
    clr<W>(A[6] + large_enemy::anim_step);                   // clr.w   102(a6)
    roamer_piece(tile_roamer::frame_idle, tile_roamer::offsets_narrow, tile_roamer::size_narrow);
}

GAME_ROUTINE(0x038912, roamer_entrance) {
    rmw<B>(A[6] + large_enemy::init_bits, bset<B>, 1);  // bset    #1,114(a6)
    if (cc_eq()) {                                      // bne.s   .body
        roamer_piece(0xB460, tile_roamer::offsets_wide, tile_roamer::size_wide);
        clr<W>(A[6] + large_enemy::anim_timer);            // clr.w   60(a6)
        clr<W>(A[6] + tile_roamer::entrance_counter);      // clr.w   100(a6)
        clr<W>(A[6] + large_enemy::anim_step);             // clr.w   102(a6)
        clr<B>(A[6] + large_enemy::speed);                 // clr.b   26(a6)
        wr<W>(ram_encounter_sprite_battery, move<W>(1));   // move.w  #1,ram_encounter_sprite_battery
        put(D[0], move<L>(0x1000064A));                    // move.l  #$1000064a,d0
        cmp<B>(0xFF, rd<B>(A[5] + tile_roamer::variant));  // cmpi.b  #$ff,16(a5)
        if (cc_eq()) put(D[0], move<L>(0x1000074C));       // bne.s / move.l #$1000074c,d0
        JSR(0x03896E, sound_request);                      // jsr     sound_request
    }
    rmw<W>(A[6] + large_enemy::anim_timer, sub<W>, 1);                 // .body: subq.w #1,60(a6)
    if (cc_cs()) {                                                     // bcc.s   .volley
        tst<B>(rd<B>(A[5] + tile_roamer::variant));                    // tst.b   16(a5)
        if (cc_mi()) {                                                 // bpl.s   .steps
            wr<W>(A[6] + large_enemy::anim_timer, move<W>(0x10));      // move.w  #$10,60(a6)
            cmp<W>(5, rd<W>(A[6] + large_enemy::anim_step));           // cmpi.w  #5,102(a6)
            if (cc_ne()) {                                             // beq.s   .volley
                rmw<W>(A[6] + large_enemy::anim_step, add<W>, 1);      // addq.w  #1,102(a6)
                rmw<W>(A[6] + large_enemy::piece_code, add<W>, 0x0C);  // addi.w  #$c,44(a6)
            }
        } else {
            wr<W>(A[6] + large_enemy::anim_timer, move<W>(3));  // .steps: move.w #3,60(a6)
            rmw<W>(A[6] + large_enemy::anim_step, add<W>, 1);   // addq.w  #1,102(a6)
            cmp<W>(16, rd<W>(A[6] + large_enemy::anim_step));   // cmpi.w  #16,102(a6)
            if (cc_eq()) {                                      // bne.s   .frame
                HELPER(roamer_entrance_end());
                RTS();  // rts
            }
            rmw<W>(A[6] + large_enemy::piece_code, add<W>, 0x0C);  // .frame: addi.w #$c,44(a6)
        }
    }
    cmp<W>(6, rd<W>(A[6] + tile_roamer::entrance_counter));           // .volley: cmpi.w #6,100(a6)
    if (cc_ls()) {                                                    // bhi.s   .slide
        btst<B>(0, rd<B>(A[6] + tile_roamer::entrance_counter + 1));  // btst #0,101(a6)
        if (cc_eq()) JSR(0x0389D2, roamer_spray_volley);              // bne.s / bsr.w roamer_spray_volley
    }
    tst<W>(rd<W>(A[6] + tile_roamer::entrance_counter));                 // .slide: tst.w 100(a6)
    if (cc_mi()) RTS();                                                  // bmi.s   .rts
    rmw<W>(A[6] + tile_roamer::entrance_counter, add<W>, 1);             // addq.w  #1,100(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + tile_roamer::entrance_counter)));  // move.w  100(a6),d0
    put<W>(D[0], lsr<W>(2, D[0]));                                       // lsr.w   #2,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                    // add.w   d0,d0
    tst<B>(rd<B>(A[5] + tile_roamer::variant));                          // tst.b   16(a5)
    if (cc_mi()) {                                                       // bpl.s   .ahead
        tst<W>(rd<W>(ram_encounter_tile_battery));                       // tst.w   ram_encounter_tile_battery
        if (cc_ne()) rmw<W>(ram_encounter_tile_battery, sub<W>, 1);      // beq.s / subq.w #1,ram_encounter_tile_battery
        A[0] = rom_roamer_slide_held;                                    // lea     rom_roamer_slide_held,a0
        put<W>(D[2], move<W>(rd<W>(A[0] + sext<W>(D[0]))));              // move.w  0(a0,d0.w),d2
        cmp<W>(0xFFFF, D[2]);                                            // cmpi.w  #$ffff,d2
        if (cc_eq()) {                                                   // bne.s   .clamp
            rmw<W>(A[6] + tile_roamer::entrance_counter, sub<W>, 2);     // subq.w  #2,100(a6)
            RTS();                                                       // rts
        }
        roamer_slide_clamped();
    } else {
        cmp<B>(3, rd<B>(A[5] + tile_roamer::variant));                     // .ahead: cmpi.b #3,16(a5)
        A[0] = cc_eq() ? rom_roamer_slide_dock : rom_roamer_slide;         // beq.s / lea (the variant's table),a0
        put<W>(D[2], move<W>(rd<W>(A[0] + sext<W>(D[0]))));                // move.w  0(a0,d0.w),d2
        if (cc_mi()) {                                                     // bpl.s   .step
            wr<W>(A[6] + tile_roamer::entrance_counter, move<W>(0xFFFF));  // move.w #$ffff,100(a6)
            RTS();                                                         // rts
        }
        cmp<B>(3, rd<B>(A[5] + tile_roamer::variant));  // .step: cmpi.b #3,16(a5)
        if (cc_eq()) {                                  // bne.s   .plain
            roamer_slide_clamped();
        } else {
            rmw<W>(A[6] + large_enemy::pos_a, add<W>, D[2]);  // .plain: add.w d2,2(a6)
        }
    }
    put(D[3], moveq(0));               // .layer: moveq #0,d3
    put(D[5], moveq(4));               // moveq   #4,d5
    JSR(0x038A10, layer_object_move);  // jsr     layer_object_move
    RTS();                             // rts
}

GAME_ROUTINE(0x038B96, roamer_dock) {
    rmw<B>(A[6] + large_enemy::init_bits, bset<B>, 2);  // bset    #2,114(a6)
    if (cc_eq()) {                                      // bne.s   .body
        roamer_piece(tile_roamer::frame_idle, tile_roamer::offsets_narrow, tile_roamer::size_narrow);
        wr<W>(A[6] + large_enemy::anim_timer, move<W>(2));         // move.w  #2,60(a6)
        clr<W>(A[6] + large_enemy::anim_step);                     // clr.w   102(a6)
        wr<B>(A[6] + large_enemy::speed, move<B>(6));              // move.b  #6,26(a6)
        wr<L>(A[5] + tile_roamer::target_a, move<L>(0x31801E00));  // move.l  #$31801e00,36(a5)
        wr<W>(A[6] + tile_roamer::countdown, move<W>(0x2D));       // move.w  #$2d,110(a6)
        wr<W>(A[5] + tile_roamer::mark, move<W>(0xFFFF));          // move.w  #$ffff,18(a5)
        put(D[0], move<L>(0x1000064B));                            // move.l  #$1000064b,d0
        JSR(0x038BE8, sound_request);                              // jsr     sound_request
    }
    if (roamer_anim_tick(2)) roamer_anim_loop(8, 8, tile_roamer::frame_idle);  // .body
    tst<B>(rd<B>(A[6] + large_enemy::speed));                                  // tst.b   26(a6)
    if (cc_ne()) {                                                             // beq.s   .standing
        put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));                       // move.w  ram_frame_counter,d0
        put<W>(D[0], and_<W>(7, D[0]));                                        // andi.w  #7,d0
        if (cc_eq()) {                                                         // bne.s   .move
            movem_from_mem<W>(d_regs(2, 3), A[5] + tile_roamer::target_a);     // movem.w 36(a5),d2-d3
            JSR(0x038C1A, angle256_from_object);                               // jsr     angle256_from_object
            wr<B>(A[6] + large_enemy::direction, move<B>(D[1]));               // move.b  d1,27(a6)
        }
        JSR(0x038C24, move256_object);                                  // .move: jsr move256_object
        movem_from_mem<W>(d_regs(2, 3), A[5] + tile_roamer::target_a);  // movem.w 36(a5),d2-d3
        JSR(0x038C2E, distance_to_point);                               // jsr     distance_to_point
        cmp<W>(0xFF, D[0]);                                             // cmpi.w  #$ff,d0
        if (cc_hi()) {                                                  // bls.s   .standing
            put<W>(D[0], lsr<W>(8, D[0]));                              // lsr.w   #8,d0
            cmp<W>(0x17, D[0]);                                         // cmpi.w  #$17,d0
            if (cc_hi()) {                                              // bls.s   .near
                put(D[0], moveq(31));                                   // moveq   #31,d0
            } else {
                put<W>(D[0], add<W>(8, D[0]));  // .near: addq.w #8,d0
            }
            cmp<B>(rd<B>(A[6] + large_enemy::speed), D[0]);                 // .speed: cmp.b 26(a6),d0
            if (cc_eq()) RTS();                                             // beq.s   .rts
            if (cc_cs()) {                                                  // bcc.s   .faster
                btst<B>(0, rd<B>(ram_frame_counter + 1));                   // btst    #0,ram_frame_counter+1
                if (cc_eq()) rmw<B>(A[6] + large_enemy::speed, sub<B>, 1);  // bne.s / subq.b #1,26(a6)
                RTS();                                                      // rts
            }
            put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));            // .faster: move.w ram_frame_counter,d0
            put<W>(D[0], and_<W>(3, D[0]));                             // andi.w  #3,d0
            if (cc_eq()) rmw<B>(A[6] + large_enemy::speed, add<B>, 1);  // bne.s / addq.b #1,26(a6)
            RTS();                                                      // rts
        }
    }
    put(D[2], moveq(0));                                      // .standing: moveq #0,d2
    put<W>(D[3], move<W>(rd<W>(ram_pan_step)));               // move.w  ram_pan_step,d3
    rmw<W>(A[6] + large_enemy::pos_b, add<W>, D[3]);          // add.w   d3,4(a6)
    put(D[5], moveq(4));                                      // moveq   #4,d5
    clr<B>(A[6] + large_enemy::speed);                        // clr.b   26(a6)
    rmw<W>(A[6] + tile_roamer::countdown, sub<W>, 1);         // subq.w  #1,110(a6)
    if (cc_cc()) RTS();                                       // bcc.s   .rts
    clr<B>(A[6] + large_enemy::speed);                        // clr.b   26(a6)
    put(D[0], moveq(2));                                      // moveq   #2,d0
    JSR(0x038C94, large_enemy_state_reset);                   // bsr.w   large_enemy_state_reset
    wr<W>(A[6] + large_enemy::state, move<W>(12));            // move.w  #12,112(a6)
    clr<W>(ram_layer1_scroll_a);                              // clr.w   ram_layer1_scroll_a
    clr<W>(ram_layer1_scroll_b);                              // clr.w   ram_layer1_scroll_b
    clr<L>(A[5] + tile_roamer::layer_prev);                   // clr.l   40(a5)
    clr<L>(A[5] + tile_roamer::layer_now);                    // clr.l   44(a5)
    rmw<W>(A[6] + large_enemy::pos_a, and_<W>, 0xFFC0);       // andi.w  #$ffc0,2(a6)
    rmw<W>(A[6] + large_enemy::pos_b, and_<W>, 0xFFC0);       // andi.w  #$ffc0,4(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + large_enemy::pos_a)));  // move.w 2(a6),d0
    put<W>(D[0], sub<W>(0x2800, D[0]));                       // subi.w  #$2800,d0
    put<W>(D[1], move<W>(rd<W>(A[6] + large_enemy::pos_b)));  // move.w 4(a6),d1
    put<W>(D[1], sub<W>(0x2800, D[1]));                       // subi.w  #$2800,d1
    rmw<W>(ram_layer1_step_a, sub<W>, D[0]);                  // sub.w   d0,ram_layer1_step_a
    rmw<W>(ram_layer1_step_b, sub<W>, D[1]);                  // sub.w   d1,ram_layer1_step_b
    rmw<W>(ram_layer1_step_a, add<W>, 0x0980);                // addi.w  #$980,ram_layer1_step_a
    put(D[2], moveq(0));                                      // moveq   #0,d2
    put<W>(D[3], move<W>(rd<W>(ram_pan_step)));               // move.w  ram_pan_step,d3
    put(D[5], moveq(4));                                      // moveq   #4,d5
    JSR(0x038D00, layer_object_move);                         // jsr     layer_object_move
    RTS();                                                    // rts
}

GAME_ROUTINE(0x038D02, roamer_hold) {
    rmw<B>(A[6] + large_enemy::init_bits, bset<B>, 3);  // bset    #3,114(a6)
    if (cc_eq()) {                                      // bne.s   .body
        roamer_piece(0xB2C8, tile_roamer::offsets_wide, tile_roamer::size_wide);
        wr<W>(A[6] + large_enemy::anim_timer, move<W>(2));        // move.w  #2,60(a6)
        clr<W>(A[6] + large_enemy::anim_step);                    // clr.w   102(a6)
        clr<B>(A[6] + large_enemy::speed);                        // clr.b   26(a6)
        wr<W>(A[6] + tile_roamer::countdown, move<W>(0xF0));      // move.w  #$f0,110(a6)
        cmp<B>(3, rd<B>(A[5] + tile_roamer::variant));            // cmpi.b  #3,16(a5)
        if (cc_ne()) {                                            // beq.s   .body
            wr<W>(A[6] + tile_roamer::countdown, move<W>(0x28));  // move.w #$28,110(a6)
            wr<W>(A[5] + tile_roamer::mark, move<W>(0xFFFF));     // move.w #$ffff,18(a5)
        }
    }
    cmp<B>(3, rd<B>(A[5] + tile_roamer::variant));  // .body: cmpi.b #3,16(a5)
    if (cc_eq()) HELPER(roamer_follow_pan(0x038D62));
    clr<B>(A[6] + large_enemy::speed);                   // clr.b   26(a6)
    rmw<W>(A[6] + tile_roamer::countdown, sub<W>, 1);    // subq.w  #1,110(a6)
    if (cc_cs()) {                                       // bcc.s   .anim
        wr<W>(A[5] + tile_roamer::mark, move<W>(0x1E));  // move.w  #$1e,18(a5)
        put(D[0], moveq(3));                             // moveq   #3,d0
        JSR(0x038D7A, large_enemy_state_reset);          // bsr.w   large_enemy_state_reset
        wr<W>(A[6] + large_enemy::state, move<W>(16));   // move.w  #16,112(a6)
        RTS();                                           // rts
    }
    if (!roamer_anim_tick(2)) RTS();                                      // .anim
    rmw<W>(A[6] + large_enemy::piece_code, add<W>, 0x0C);                 // addi.w  #$c,44(a6)
    rmw<W>(A[6] + large_enemy::anim_step, add<W>, 1);                     // addq.w  #1,102(a6)
    cmp<W>(17, rd<W>(A[6] + large_enemy::anim_step));                     // cmpi.w  #17,102(a6)
    if (cc_eq()) {                                                        // bne.s   .loop
        cmp<B>(3, rd<B>(A[5] + tile_roamer::variant));                    // cmpi.b  #3,16(a5)
        if (cc_eq()) rmw<B>(A[5] + tile_roamer::hold_flags, bset<B>, 1);  // bne.s / bset #1,53(a5)
    }
    cmp<W>(29, rd<W>(A[6] + large_enemy::anim_step));        // .loop: cmpi.w #29,102(a6)
    if (cc_ne()) RTS();                                      // bne.s   .rts
    rmw<W>(A[6] + large_enemy::anim_step, sub<W>, 8);        // subq.w  #8,102(a6)
    wr<W>(A[6] + large_enemy::piece_code, move<W>(0xB3C4));  // move.w  #$b3c4,44(a6)
    RTS();                                                   // rts
}

// A new patrol point, each axis drawn again while it equals the present
// one.
static void roamer_patrol_target() {
    // Mended: the game draws again without end while a point equals the
    // present one; here each axis keeps its last point after retry_limit
    // draws.
    Retries draws_a;
    do {
        wr<W>(A[6] + tile_roamer::patrol_calls, move<W>(0x140));  // .a: move.w #$140,116(a6)
        JSR(0x038EFA, random_byte_b);                             // jsr     random_byte_b
        put<W>(D[0], and_<W>(0x1C, D[0]));                        // andi.w  #$1c,d0
        A[0] = rom_roamer_patrol_points;                          // lea     rom_roamer_patrol_points,a0
        put<W>(D[2], move<W>(rd<W>(A[0] + sext<W>(D[0]))));       // move.w  0(a0,d0.w),d2
        cmp<W>(rd<W>(A[5] + tile_roamer::target_a), D[2]);        // cmp.w   36(a5),d2
    } while (cc_eq() && draws_a.again());                         // beq.s   .a
    wr<W>(A[5] + tile_roamer::target_a, move<W>(D[2]));           // move.w  d2,36(a5)
    Retries draws_b;
    do {
        JSR(0x038F1C, random_byte_b);                            // .b: jsr random_byte_b
        put<W>(D[0], and_<W>(0x1C, D[0]));                       // andi.w  #$1c,d0
        put<W>(D[3], move<W>(rd<W>(A[0] + 2 + sext<W>(D[0]))));  // move.w  2(a0,d0.w),d3
        cmp<W>(rd<W>(A[5] + tile_roamer::target_b), D[3]);       // cmp.w   38(a5),d3
    } while (cc_eq() && draws_b.again());                        // beq.s   .b
    wr<W>(A[5] + tile_roamer::target_b, move<W>(D[3]));          // move.w  d3,38(a5)
}

GAME_ROUTINE(0x038DC0, roamer_patrol) {
    rmw<B>(A[6] + large_enemy::init_bits, bset<B>, 4);  // bset    #4,114(a6)
    if (cc_eq()) {                                      // bne.s   .body
        roamer_piece(0xB3C4, tile_roamer::offsets_wide, tile_roamer::size_wide);
        wr<W>(A[6] + large_enemy::anim_timer, move<W>(2));          // move.w  #2,60(a6)
        clr<W>(A[6] + large_enemy::anim_step);                      // clr.w   102(a6)
        wr<B>(A[6] + large_enemy::speed, move<B>(2));               // move.b  #2,26(a6)
        put<B>(D[0], move<B>(rd<B>(A[5] + tile_roamer::variant)));  // move.b 16(a5),d0
        cmp<B>(3, D[0]);                                            // cmpi.b  #3,d0
        if (cc_cc())                                                // bcs.s   .middle
            for (uint32_t j = 12; j < 16; ++j)
                rmw<B>(A[6] + tile_roamer::slot_marks + 16 * j, or_<B>, 0x80);  // ori.b #$80,...
        cmp<B>(2, D[0]);                                                        // .middle: cmpi.b #2,d0
        if (cc_cc())                                                            // bcs.s   .first
            for (uint32_t j = 4; j < 12; ++j)
                rmw<B>(A[6] + tile_roamer::slot_marks + 16 * j, or_<B>, 0x80);  // ori.b #$80,...
        for (uint32_t j = 0; j < 4; ++j)
            rmw<B>(A[6] + tile_roamer::slot_marks + 16 * j, or_<B>, 0x80);  // .first: ori.b #$80,...
    }
    if (roamer_anim_tick(2)) roamer_anim_loop(0x0C, 8, 0xB3C4);         // .body
    btst<B>(0, rd<B>(ram_frame_counter + 1));                           // btst    #0,ram_frame_counter+1
    if (cc_eq()) {                                                      // bne.s   .move
        movem_from_mem<W>(d_regs(2, 3), A[5] + tile_roamer::target_a);  // movem.w 36(a5),d2-d3
        JSR(0x038E6A, angle_from_object);                               // jsr     angle_from_object
        put<B>(D[7], move<B>(D[1]));                                    // move.b  d1,d7
        JSR(0x038E72, turn_toward_from_object);                         // jsr     turn_toward_from_object
        wr<B>(A[6] + large_enemy::direction, move<B>(D[1]));            // move.b  d1,27(a6)
    }
    JSR(0x038E7C, move_object);                                     // .move: jsr move_object
    put(D[5], moveq(4));                                            // moveq   #4,d5
    JSR(0x038E84, layer_object_move);                               // jsr     layer_object_move
    movem_from_mem<W>(d_regs(2, 3), A[5] + tile_roamer::target_a);  // movem.w 36(a5),d2-d3
    JSR(0x038E8E, distance_to_point);                               // jsr     distance_to_point
    cmp<W>(0xFF, D[0]);                                             // cmpi.w  #$ff,d0
    if (cc_ls()) {                                                  // bhi.s   .far
        HELPER(roamer_patrol_target());
        RTS();  // rts
    }
    rmw<W>(A[6] + tile_roamer::patrol_calls, sub<W>, 1);  // .far: subq.w #1,116(a6)
    if (cc_cs()) {                                        // bcc.s   .speed
        HELPER(roamer_patrol_target());
        RTS();  // rts
    }
    // Kept as the game does it: on calls that did not steer, D7 is whatever
    // the caller left in it.
    put(D[1], moveq(2));                                              // .speed: moveq #2,d1
    cmp<W>(0x600, D[0]);                                              // cmpi.w  #$600,d0
    if (cc_hi()) {                                                    // bls.s   .set
        put<B>(D[2], move<B>(rd<B>(A[6] + large_enemy::direction)));  // move.b 27(a6),d2
        put<B>(D[2], lsr<B>(3, D[2]));                                // lsr.b   #3,d2
        put<B>(D[3], move<B>(D[7]));                                  // move.b  d7,d3
        put<B>(D[3], add<B>(2, D[3]));                                // addq.b  #2,d3
        put<B>(D[3], lsr<B>(3, D[3]));                                // lsr.b   #3,d3
        cmp<B>(D[3], D[2]);                                           // cmp.b   d3,d2
        if (cc_eq()) {                                                // bne.s   .set
            put(D[1], moveq(3));                                      // moveq   #3,d1
            cmp<W>(0xA00, D[0]);                                      // cmpi.w  #$a00,d0
            if (cc_hi()) put(D[1], moveq(4));                         // bls.s / moveq #4,d1
        }
    }
    wr<B>(A[6] + large_enemy::speed, move<B>(D[1]));  // .set: move.b d1,26(a6)
    RTS();                                            // rts
}

GAME_ROUTINE(0x038F58, roamer_drift) {
    rmw<B>(A[6] + large_enemy::init_bits, bset<B>, 5);  // bset    #5,114(a6)
    if (cc_eq()) {                                      // bne.s   .body
        roamer_piece(0xB1F0, tile_roamer::offsets_wide, tile_roamer::size_wide);
        wr<W>(A[6] + large_enemy::anim_timer, move<W>(2));           // move.w  #2,60(a6)
        cmp<B>(4, rd<B>(A[5] + tile_roamer::variant));               // cmpi.b  #4,16(a5)
        if (cc_eq()) {                                               // bne.s   .zero
            wr<B>(A[6] + large_enemy::speed, move<B>(3));            // move.b  #3,26(a6)
            wr<W>(A[6] + tile_roamer::drift_calls, move<W>(0x12C));  // move.w  #$12c,120(a6)
            rmw<B>(A[5] + tile_roamer::flags, bset<B>, 3);           // bset    #3,50(a5)
            clr<B>(A[6] + tile_roamer::gun_step);                    // clr.b   737(a6)
        } else {
            tst<B>(rd<B>(A[5] + tile_roamer::variant));                   // .zero: tst.b 16(a5)
            if (cc_eq()) {                                                // bne.s   .body
                wr<B>(A[6] + large_enemy::speed, move<B>(3));             // move.b  #3,26(a6)
                wr<W>(A[6] + tile_roamer::drift_calls, move<W>(0xFFFF));  // move.w #$ffff,120(a6)
                rmw<B>(A[5] + tile_roamer::flags, bset<B>, 2);            // bset    #2,50(a5)
                clr<B>(A[6] + tile_roamer::gun_step);                     // clr.b   737(a6)
            }
        }
    }
    tst<W>(rd<W>(A[6] + tile_roamer::drift_calls));          // .body: tst.w 120(a6)
    if (cc_ne()) {                                           // beq.s   .last
        rmw<W>(A[6] + tile_roamer::drift_calls, sub<W>, 1);  // subq.w #1,120(a6)
        if (roamer_anim_tick(2)) {
            rmw<W>(A[6] + large_enemy::piece_code, add<W>, 0x0C);                 // addi.w  #$c,44(a6)
            cmp<W>(0xB274, rd<W>(A[6] + large_enemy::piece_code));                // cmpi.w  #$b274,44(a6)
            if (cc_eq()) wr<W>(A[6] + large_enemy::piece_code, move<W>(0xB244));  // bne.s / move.w #$b244,44(a6)
        }
    } else if (roamer_anim_tick(2)) {
        rmw<W>(A[6] + large_enemy::piece_code, add<W>, 0x0C);       // .last: addi.w #$c,44(a6)
        cmp<W>(0xB2C8, rd<W>(A[6] + large_enemy::piece_code));      // cmpi.w  #$b2c8,44(a6)
        if (cc_eq()) {                                              // bne.s   .wander
            wr<W>(A[6] + tile_roamer::countdown, move<W>(0x28));    // move.w  #$28,110(a6)
            wr<W>(A[6] + tile_roamer::roam_again, move<W>(0x168));  // move.w  #$168,118(a6)
            put(D[0], moveq(5));                                    // moveq   #5,d0
            JSR(0x03901C, large_enemy_state_reset);                 // bsr.s   large_enemy_state_reset
            clr<W>(A[6] + large_enemy::state);                      // clr.w   112(a6)
            rmw<B>(A[5] + tile_roamer::flags, bclr<B>, 3);          // bclr    #3,50(a5)
            RTS();                                                  // rts
        }
    }
    JSR(0x039026, roamer_wander_step);  // .wander: bsr.s roamer_wander_step
    RTS();                              // rts
}

GAME_ROUTINE(0x039028, large_enemy_state_reset) {
    rmw<B>(A[6] + large_enemy::init_bits, bclr<B>, D[0]);  // bclr    d0,114(a6)
    put(D[0], moveq(0));                                   // moveq   #0,d0
    wr<W>(A[5] + large_enemy::reset_mark, move<W>(2));     // move.w  #2,60(a5)
    clr<W>(A[6] + large_enemy::anim_step);                 // clr.w   102(a6)
    rmw<B>(A[6] + large_enemy::init_bits, bclr<B>, 0);     // bclr    #0,114(a6)
    clr<W>(A[6] + large_enemy::state);                     // clr.w   112(a6)
    RTS();                                                 // rts
}

GAME_ROUTINE(0x039044, roamer_wander_step) {
    JSR(0x03904A, move_object_unfrozen);                                   // jsr     move_object_unfrozen
    tst<B>(rd<B>(A[5] + tile_roamer::wander_turning));                     // tst.b   21(a5)
    if (cc_ne()) {                                                         // beq.s   .pick
        btst<B>(0, rd<B>(ram_frame_counter + 1));                          // btst    #0,ram_frame_counter+1
        if (cc_ne()) RTS();                                                // bne.s   .rts
        put<B>(D[1], move<B>(rd<B>(A[5] + tile_roamer::wander_heading)));  // move.b 20(a5),d1
        JSR(0x039066, turn_object_toward);                                 // jsr     turn_object_toward
        cmp<B>(rd<B>(A[5] + tile_roamer::wander_heading), D[1]);           // cmp.b   20(a5),d1
        if (cc_ne()) RTS();                                                // bne.s   .rts
        clr<B>(A[5] + tile_roamer::wander_turning);                        // clr.b   21(a5)
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + large_enemy::pos_b)));  // .pick: move.w 4(a6),d0
    cmp<W>(0x15FF, D[0]);                                     // cmpi.w  #$15ff,d0
    if (cc_ls()) {                                            // bhi.s   .far
        put(D[2], moveq(0x10));                               // moveq   #$10,d2
    } else {
        cmp<W>(0x2600, D[0]);        // .far: cmpi.w #$2600,d0
        if (cc_hi()) {               // bls.s   .middle
            put(D[2], moveq(0x30));  // moveq   #$30,d2
        } else {
            put<W>(D[0], move<W>(rd<W>(A[6] + large_enemy::pos_a)));  // .middle: move.w 2(a6),d0
            cmp<W>(0x4600, D[0]);                                     // cmpi.w  #$4600,d0
            if (cc_hi()) {                                            // bls.s   .low
                put(D[2], moveq(0x20));                               // moveq   #$20,d2
            } else {
                cmp<W>(0x3200, D[0]);  // .low: cmpi.w #$3200,d0
                if (cc_cc()) RTS();    // bcc.s   .rts
                put(D[2], moveq(0));   // moveq   #0,d2
            }
        }
    }
    JSR(0x0390AA, random_byte_d5);                             // .set: jsr random_byte_d5
    put<B>(D[2], add<B>(D[5], D[2]));                          // add.b   d5,d2
    put<B>(D[2], and_<B>(0x3F, D[2]));                         // andi.b  #$3f,d2
    wr<B>(A[5] + tile_roamer::wander_heading, move<B>(D[2]));  // move.b  d2,20(a5)
    wr<B>(A[5] + tile_roamer::wander_turning, move<B>(1));     // move.b  #1,21(a5)
    RTS();                                                     // rts
}

}  // namespace game
