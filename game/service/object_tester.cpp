// The object tester, a developer object type of one part: a freely movable
// sprite whose code, zoom and colour index are dialled in, test bullets and
// effects fired at the players, pooled objects, the title's sprite ring, its
// hit box, the layer-1 map entry under it, score adds and a panel of its
// settings. Player 2 drives most of it; player 1 edits the code and colour.
// Only an entry of the object-type table can start it.
#include "game/library/records.h"
#include "game/player/player_records.h"
#include "game/routine.h"
#include "game/service/service_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t kZoom = 22, kZoomRepeat = 26, kTemplateEnd = 54;  // task record
constexpr uint32_t kCounterA = 14, kCounterB = 15, kCompanionA = 16, kCompanionB = 20, kRepeat = 28, kColour = 31,
                   kColourShown = 10;  // part record
constexpr uint32_t kMaxColour = 63;
}  // namespace

GAME_ROUTINE(0x046B88, object_tester_init) {
    A[0] = rom_tester_template;                      // lea     $47098,a0
    JSR(0x046B94, copy_part_templates);              // jsr     copy_part_templates
    wr<L>(A[5] + kTemplateEnd, move<L>(A[0]));       // move.l  a0,54(a5)
    wr<L>(A[6] + head::pos_a, move<L>(0x2E001E00));  // move.l  #$2e001e00,2(a6)
    clr<W>(ram_tester_code);                         // clr.w   $10dd62
    wr<L>(A[5] + kZoom, move<L>(0x01000100));        // move.l  #$01000100,22(a5)
    clr<W>(A[5] + kZoomRepeat);                      // clr.w   26(a5)
    TAIL(object_tester_frame);                       // runs on into object_tester_frame
}

// One of the two counters with its companion position: +1 / -1, wrapping
// 31 -> 1 and 1 -> 31.
static void counter_up(uint32_t counter, uint32_t companion) {
    rmw<B>(A[6] + counter, add<B>, 1);             // addq.b  #1,counter(a6)
    rmw<W>(A[6] + companion, add<W>, 0x0400);      // addi.w  #$400,companion(a6)
    cmp<B>(32, rd<B>(A[6] + counter));             // cmpi.b  #32,counter(a6)
    if (cc_eq()) {                                 // bne.s   .done
        wr<B>(A[6] + counter, move<B>(1));         // move.b  #1,counter(a6)
        wr<W>(A[6] + companion, move<W>(0x0200));  // move.w  #$200,companion(a6)
    }
}
static void counter_down(uint32_t counter, uint32_t companion) {
    rmw<W>(A[6] + companion, sub<W>, 0x0400);      // subi.w  #$400,companion(a6)
    rmw<B>(A[6] + counter, sub<B>, 1);             // subq.b  #1,counter(a6)
    if (cc_eq()) {                                 // bne.s   .done
        wr<B>(A[6] + counter, move<B>(31));        // move.b  #31,counter(a6)
        wr<W>(A[6] + companion, move<W>(0x3A00));  // move.w  #$3a00,companion(a6)
    }
}

// Player 2: with button 1 held the first new stick press steps a counter,
// else the stick steers the tester unless button 2 or 3 is pressed.
static void tester_player2_stick() {
    put<W>(D[0], move<W>(rd<W>(ram_edge_inputs + 2)));  // move.w  $104498,d0
    btst<L>(12, D[0]);                                  // btst    #12,d0
    if (cc_ne()) {                                      // beq.s   .steer
        btst<L>(0, D[0]);                               // btst    #0,d0
        if (cc_ne()) return counter_up(kCounterA, kCompanionA);
        btst<L>(1, D[0]);  // btst    #1,d0
        if (cc_ne()) return counter_down(kCounterA, kCompanionA);
        btst<L>(2, D[0]);                                    // btst    #2,d0
        if (cc_ne()) {                                       // beq.s   .right
            rmw<W>(A[6] + kCompanionB, sub<W>, 0x0400);      // subi.w  #$400,20(a6)
            rmw<B>(A[6] + kCounterB, sub<B>, 1);             // subq.b  #1,15(a6)
            if (cc_eq()) {                                   // bne.s   .done
                wr<B>(A[6] + kCounterB, move<B>(31));        // move.b  #31,15(a6)
                wr<W>(A[6] + kCompanionB, move<W>(0x3A00));  // move.w  #$3a00,20(a6)
            }
            return;
        }
        btst<L>(3, D[0]);  // .right: btst #3,d0
        if (cc_ne()) counter_up(kCounterB, kCompanionB);
        return;
    }
    put<W>(D[0], move<W>(rd<W>(ram_inputs2)));                            // .steer: move.w ram_inputs2,d0
    btst<L>(5, D[0]);                                                     // btst    #5,d0
    if (cc_ne()) return;                                                  // bne.s   .done
    btst<L>(6, D[0]);                                                     // btst    #6,d0
    if (cc_ne()) return;                                                  // bne.s   .done
    put<W>(D[0], and_<W>(0x000F, D[0]));                                  // andi.w  #$f,d0
    if (cc_eq()) return;                                                  // beq.s   .done
    A[0] = rom_stick_directions;                                          // lea     $6608,a0
    wr<B>(A[6] + head::direction, move<B>(rd<B>(A[0] + sext<W>(D[0]))));  // move.b 0(a0,d0.w),27(a6)
    JSR(0x046C3C, move_object);                                           // jsr     move_object
}

// Player 1's up/down on the sprite code: at once, then every frame after
// 40 frames held; by 1, or by the counters' product with button 1 pressed.
// False when the frame skips its zoom step (up or down is held).
static void tester_code_step(bool* held) {
    put<W>(D[0], move<W>(rd<W>(ram_inputs1)));  // move.w  ram_inputs1,d0
    put<W>(D[0], and_<W>(3, D[0]));             // andi.w  #3,d0
    *held = !cc_eq();
    if (!*held) {                                // beq.s   .released
        wr<W>(A[6] + kRepeat, move<W>(0xFFFF));  // move.w  #$ffff,28(a6)
        return;
    }
    rmw<W>(A[6] + kRepeat, add<W>, 1);       // addq.w  #1,28(a6)
    if (cc_ne()) {                           // beq.s   .act
        cmp<W>(40, rd<W>(A[6] + kRepeat));   // cmpi.w  #40,28(a6)
        if (cc_cs()) return;                 // bcs.s   .colour
        wr<W>(A[6] + kRepeat, move<W>(39));  // move.w  #39,28(a6)
    }
    put(D[1], moveq(1));                                 // .act: moveq #1,d1
    btst<B>(4, rd<B>(ram_inputs1 + 1));                  // btst    #4,$101255
    if (cc_ne()) {                                       // beq.s   .step
        put(D[1], moveq(0));                             // moveq   #0,d1
        put<B>(D[1], move<B>(rd<B>(A[6] + kCounterA)));  // move.b  14(a6),d1
        put(D[2], moveq(0));                             // moveq   #0,d2
        put<B>(D[2], move<B>(rd<B>(A[6] + kCounterB)));  // move.b  15(a6),d2
        put(D[1], mulu(D[2], D[1]));                     // mulu.w  d2,d1
    }
    cmp<W>(1, D[0]);                            // .step: cmpi.w #1,d0
    if (cc_eq()) {                              // bne.s   .down
        rmw<W>(ram_tester_code, add<W>, D[1]);  // add.w   d1,$10dd62
        return;
    }
    rmw<W>(ram_tester_code, sub<W>, D[1]);                 // .down: sub.w d1,$10dd62
    if (cc_cs()) wr<W>(ram_tester_code, move<W>(0xFFFF));  // bcc.s / move.w #$ffff,$10dd62
}

// Player 2's zoom change (frames without player 1's up/down): 1 per frame
// with button 2, 0x20 with button 3, up/down on axis A, right/left on B.
static void tester_zoom_step() {
    put<W>(D[0], move<W>(rd<W>(ram_inputs2)));  // move.w  ram_inputs2,d0
    btst<L>(5, D[0]);                           // btst    #5,d0
    if (cc_ne()) {                              // beq.s   .coarse
        put(D[2], moveq(1));                    // moveq   #1,d2
    } else {
        btst<L>(6, D[0]);        // .coarse: btst #6,d0
        if (cc_eq()) return;     // beq.s   .colour
        put(D[2], moveq(0x20));  // moveq   #$20,d2
    }
    put<W>(D[1], move<W>(D[0]));          // move.w  d0,d1
    put<W>(D[0], and_<W>(0x000F, D[0]));  // andi.w  #$f,d0
    if (cc_eq()) {                        // bne.s   .stick
        clr<W>(A[5] + kZoomRepeat);       // clr.w   26(a5)
        return;
    }
    tst<W>(rd<W>(A[5] + kZoomRepeat));              // .stick: tst.w 26(a5)
    if (cc_ne()) {                                  // beq.s   .change
        cmp<W>(40, rd<W>(A[5] + kZoomRepeat));      // cmpi.w  #40,26(a5)
        if (cc_ne()) {                              // beq.s   .change
            rmw<W>(A[5] + kZoomRepeat, add<W>, 1);  // addq.w  #1,26(a5)
            return;
        }
    }
    put<W>(D[3], move<W>(D[0]));                          // .change: move.w d0,d3
    put<W>(D[3], and_<W>(3, D[3]));                       // andi.w  #3,d3
    if (cc_ne()) {                                        // beq.s   .sideways
        cmp<W>(1, D[3]);                                  // cmpi.w  #1,d3
        if (cc_eq()) rmw<W>(A[5] + kZoom, add<W>, D[2]);  // bne.s / add.w d2,22(a5)
        else rmw<W>(A[5] + kZoom, sub<W>, D[2]);          // sub.w   d2,22(a5)
    }
    put<W>(D[1], and_<W>(0x000C, D[1]));                  // .sideways: andi.w #$c,d1
    if (cc_eq()) return;                                  // beq.s   .colour
    cmp<W>(8, D[1]);                                      // cmpi.w  #8,d1
    if (cc_eq()) rmw<W>(A[5] + kZoom + 2, add<W>, D[2]);  // bne.s / add.w d2,24(a5)
    else rmw<W>(A[5] + kZoom + 2, sub<W>, D[2]);          // sub.w   d2,24(a5)
}

// Player 1's new left/right on the colour index, 0-63.
static void tester_colour_step() {
    put<W>(D[0], move<W>(rd<W>(ram_edge_inputs)));       // move.w  $104496,d0
    put<W>(D[0], and_<W>(0x000C, D[0]));                 // andi.w  #$c,d0
    if (cc_eq()) return;                                 // beq.s   .timed
    cmp<W>(8, D[0]);                                     // cmpi.w  #8,d0
    if (cc_eq()) {                                       // bne.s   .left
        cmp<B>(kMaxColour, rd<B>(A[6] + kColourShown));  // cmpi.b  #63,10(a6)
        if (cc_eq()) return;                             // beq.s   .timed
        rmw<B>(A[6] + kColourShown, add<B>, 1);          // addq.b  #1,10(a6)
    } else {
        tst<B>(rd<B>(A[6] + kColourShown));      // .left: tst.b 10(a6)
        if (cc_eq()) return;                     // beq.s   .timed
        rmw<B>(A[6] + kColourShown, sub<B>, 1);  // subq.b  #1,10(a6)
    }
    wr<B>(A[6] + kColour, move<B>(rd<B>(A[6] + kColourShown)));  // move.b 10(a6),31(a6)
}

// Every 16th frame: a pair of test bullets once the selector word is 3 or more.
static void tester_bullets() {
    JSR(0x046DB6, angle_to_target_player);                // jsr     angle_to_target_player
    put(D[0], moveq(0));                                  // moveq   #0,d0
    put<W>(D[0], move<W>(rd<W>(ram_debug_tool)));         // move.w  $10127c,d0
    cmp<W>(3, D[0]);                                      // cmpi.w  #3,d0
    if (cc_cs()) return;                                  // bcs.s   .effect
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));        // move.l  2(a6),d2
    put(D[3], moveq(0));                                  // moveq   #0,d3
    JSR(0x046DD0, fire_bullet_plain);                     // jsr     fire_bullet_plain
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));     // move.w  2(a6),d0
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));     // move.w  4(a6),d1
    put<W>(D[1], add<W>(0x0800, D[1]));                   // addi.w  #$800,d1
    JSR(0x046DE4, angle256_from_point_to_target_player);  // jsr     angle256_from_point_to_target_player
    put(D[0], moveq(0));                                  // moveq   #0,d0
    put<W>(D[0], move<W>(rd<W>(ram_debug_tool)));         // move.w  $10127c,d0
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));        // move.l  2(a6),d2
    put<W>(D[2], add<W>(0x0800, D[2]));                   // addi.w  #$800,d2
    put(D[3], moveq(0));                                  // moveq   #0,d3
    JSR(0x046E00, fire_bullet);                           // jsr     fire_bullet
}

// The layer-1 map entry under the tester, as two numbers beside it.
static void tester_map_readout() {
    put(D[0], moveq(4));                               // moveq   #4,d0
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    put(D[2], ext<L>(D[2]));                           // ext.l   d2
    put(D[3], move<L>(rd<L>(ram_layer_scroll + 4)));   // move.l  $1013c2,d3
    put(D[3], lsl<L>(6, D[3]));                        // lsl.l   #6,d3
    put<W>(D[2], add<W>(D[3], D[2]));                  // add.w   d3,d2
    put<W>(D[2], add<W>(D[2], D[2]));                  // add.w   d2,d2
    put<W>(D[2], lsr<W>(4, D[2]));                     // lsr.w   #4,d2
    put<W>(D[2], and_<W>(0x0F80, D[2]));               // andi.w  #$f80,d2
    put(D[3], swap(D[3]));                             // swap    d3
    put<W>(D[3], and_<W>(0xFFC0, D[3]));               // andi.w  #$ffc0,d3
    put<W>(D[1], add<W>(D[3], D[1]));                  // add.w   d3,d1
    put<W>(D[1], add<W>(D[1], D[1]));                  // add.w   d1,d1
    put<W>(D[1], rol<W>(7, D[1]));                     // rol.w   #7,d1
    put<W>(D[1], and_<W>(0x007C, D[1]));               // andi.w  #$7c,d1
    put<W>(D[1], add<W>(D[2], D[1]));                  // add.w   d2,d1
    A[1] = rom_layer_map_bases;                        // lea     $5217e,a1
    A[1] = rd<L>(A[1] + sext<W>(D[0]));                // movea.l 0(a1,d0.w),a1
    put(D[0], move<L>(rd<L>(A[1] + sext<W>(D[1]))));   // move.l  0(a1,d1.w),d0
    put<W>(D[7], move<W>(D[1]));                       // move.w  d1,d7
    put<W>(D[0], add<W>(D[0], D[0]));                  // add.w   d0,d0
    put<W>(D[0], and_<W>(0xFFF8, D[0]));               // andi.w  #$fff8,d0
    put<W>(D[0], add<W>(D[0], D[0]));                  // add.w   d0,d0
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d1
    cmp<W>(0x27FF, D[1]);                              // cmpi.w  #$27ff,d1
    if (cc_ls()) put<W>(D[1], add<W>(0x1000, D[1]));   // bhi.s / addi.w #$1000,d1
    else put<W>(D[1], add<W>(0xF000, D[1]));           // addi.w  #$f000,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    put<W>(D[2], add<W>(0x1000, D[2]));                // addi.w  #$1000,d2
    put<W>(D[6], move<W>(0xFFF8));                     // move.w  #$fff8,d6
    JSR(0x046EE4, draw_bcd_right_130);                 // jsr     draw_bcd_right_130
    put<W>(D[6], move<W>(0xFFF8));                     // move.w  #$fff8,d6
    put(D[0], move<L>(D[7]));                          // move.l  d7,d0
    put(D[0], and_<L>(0x0FFC, D[0]));                  // andi.l  #$ffc,d0
    put<W>(D[1], sub<W>(0x0400, D[1]));                // subi.w  #$400,d1
    JSR(0x046EFC, draw_bcd_right_130);                 // jsr     draw_bcd_right_130
}

// A text of the panel, then a number one row further.
static void panel_text(uint16_t message, uint32_t ret) {
    put<W>(D[0], move<W>(message));  // move.w  #message,d0
    JSR(ret, print_message_font2);   // jsr     print_message_font2
}
// A counter doubled and converted to BCD, drawn at D1/D2.
static void panel_counter(uint32_t counter, uint32_t ret_bcd, uint32_t ret_draw, uint16_t b, bool next_row) {
    put(D[0], moveq(0));                               // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + counter)));      // move.b  counter(a6),d0
    put<W>(D[0], add<W>(D[0], D[0]));                  // add.w   d0,d0
    push(move<W>(D[1]));                               // move.w  d1,-(sp)
    JSR(ret_bcd, bin_to_bcd);                          // jsr     bin_to_bcd
    put<W>(D[1], move<W>(pop<W>()));                   // move.w  (sp)+,d1
    put(D[0], move<L>(D[2]));                          // move.l  d2,d0
    if (next_row) put<W>(D[1], add<W>(0x0400, D[1]));  // addi.w  #$400,d1
    put<W>(D[2], move<W>(b));                          // move.w  #b,d2
    JSR(ret_draw, draw_bcd_right_130);                 // jsr     draw_bcd_right_130
}

static void tester_panel() {
    HELPER(panel_text(0x8E, 0x046F2A));
    put(D[0], moveq(0));                                // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + kColourShown)));  // move.b  10(a6),d0
    put<W>(D[6], move<W>(0x0058));                      // move.w  #$58,d6
    put<W>(D[1], move<W>(0x0400));                      // move.w  #$400,d1
    put<W>(D[2], move<W>(0x0E00));                      // move.w  #$e00,d2
    JSR(0x046F44, draw_bcd_right_130);                  // jsr     draw_bcd_right_130
    HELPER(panel_text(0x8D, 0x046F4E));
    put(D[0], moveq(0));                              // moveq   #0,d0
    put<W>(D[0], move<W>(rd<W>(A[6] + head::code)));  // move.w  12(a6),d0
    put<W>(D[2], move<W>(0x1200));                    // move.w  #$1200,d2
    put<W>(D[1], add<W>(0x0400, D[1]));               // addi.w  #$400,d1
    JSR(0x046F64, draw_bcd_right_130);                // jsr     draw_bcd_right_130
    HELPER(panel_text(0x8C, 0x046F6E));
    put(D[0], moveq(0));                              // moveq   #0,d0
    put<W>(D[0], move<W>(rd<W>(A[6] + head::code)));  // move.w  12(a6),d0
    put(D[0], lsl<L>(2, D[0]));                       // lsl.l   #2,d0
    put<W>(D[2], move<W>(0x1400));                    // move.w  #$1400,d2
    put<W>(D[1], add<W>(0x0400, D[1]));               // addi.w  #$400,d1
    JSR(0x046F86, draw_bcd_right_130);                // jsr     draw_bcd_right_130
    HELPER(panel_text(0x8B, 0x046F90));
    HELPER(panel_counter(kCounterA, 0x046FA0, 0x046FB2, 0x0E00, true));
    HELPER(panel_counter(kCounterB, 0x046FC2, 0x046FD2, 0x1800, false));
    HELPER(panel_text(0x8F, 0x046FDC));
    HELPER(panel_text(0x90, 0x046FE6));
    put(D[0], moveq(0));                             // moveq   #0,d0
    put<W>(D[0], move<W>(rd<W>(A[5] + kZoom + 2)));  // move.w  24(a5),d0
    put<W>(D[2], move<W>(0x1500));                   // move.w  #$1500,d2
    put<W>(D[1], add<W>(0x0400, D[1]));              // addi.w  #$400,d1
    JSR(0x046FFE, draw_bcd_right_130);               // jsr     draw_bcd_right_130
    put(D[0], moveq(0));                             // moveq   #0,d0
    put<W>(D[0], move<W>(rd<W>(A[5] + kZoom)));      // move.w  22(a5),d0
    put<W>(D[1], add<W>(0x0400, D[1]));              // addi.w  #$400,d1
}

GAME_ROUTINE(0x046BB4, object_tester_frame) {
    HELPER(tester_player2_stick());
    put<W>(D[0], move<W>(rd<W>(ram_edge_inputs + 2)));    // move.w  $104498,d0
    btst<L>(5, D[0]);                                     // btst    #5,d0
    if (cc_ne()) {                                        // beq.s   .effect
        wr<W>(A[6] + part::hit_points, move<W>(0x7FFF));  // move.w  #$7fff,24(a6)
        put(D[0], moveq(8));                              // moveq   #8,d0
        JSR(0x046C5E, alloc_pool_b95c);                   // jsr     alloc_pool_b95c
    }
    // Kept as the game does it: after a new button-2 press D0 holds the
    // pool kind 8, so button 3 is not seen in that frame.
    btst<L>(6, D[0]);                                      // .effect: btst #6,d0
    if (cc_ne()) {                                         // beq.s   .hit
        A[0] = ram_spawn_params;                           // lea     $10dc94,a0
        wr<W>(A[0], move<W>(0));                           // move.w  #0,(a0)
        wr<W>(A[0] + 2, move<W>(4));                       // move.w  #4,2(a0)
        wr<L>(A[0] + 4, move<L>(0));                       // move.l  #0,4(a0)
        wr<W>(A[0] + 8, move<W>(0));                       // move.w  #0,8(a0)
        wr<W>(A[0] + 10, move<W>(0));                      // move.w  #0,10(a0)
        wr<B>(A[0] + 12, move<B>(0x30));                   // move.b  #$30,12(a0)
        wr<B>(A[0] + 13, move<B>(0));                      // move.b  #0,13(a0)
        wr<B>(A[0] + 14, move<B>(rd<B>(A[6] + kColour)));  // move.b  31(a6),14(a0)
        wr<B>(A[0] + 15, move<B>(1));                      // move.b  #1,15(a0)
        wr<W>(A[0] + 16, move<W>(0));                      // move.w  #0,16(a0)
        wr<W>(A[0] + 18, move<W>(3));                      // move.w  #3,18(a0)
        wr<W>(A[0] + 20, move<W>(0x0404));                 // move.w  #$404,20(a0)
        wr<W>(A[0] + 22, move<W>(10));                     // move.w  #10,22(a0)
        wr<W>(A[0] + 24, move<W>(8));                      // move.w  #8,24(a0)
        wr<W>(A[0] + 26, move<W>(0x8020));                 // move.w  #$8020,26(a0)
        wr<W>(A[0] + 28, move<W>(10));                     // move.w  #10,28(a0)
        put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));     // move.l  2(a6),d2
        put(D[3], move<L>(0x00180000));                    // move.l  #$180000,d3
        JSR(0x046CE0, effect_spawn);                       // jsr     effect_spawn
    }
    rmw<B>(A[6], bclr<B>, 4);                       // .hit: bclr #4,(a6)
    if (cc_ne()) {                                  // beq.s   .not_hit
        wr<B>(A[6] + kColourShown, move<B>(0x1F));  // move.b  #$1f,10(a6)
    } else {
        wr<B>(A[6] + kColourShown, move<B>(rd<B>(A[6] + kColour)));  // .not_hit: move.b 31(a6),10(a6)
        bool held = false;
        HELPER(tester_code_step(&held));
        if (!held) HELPER(tester_zoom_step());
        tester_colour_step();
    }
    put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));   // .timed: move.w ram_frame_counter,d0
    put<W>(D[0], and_<W>(0x000F, D[0]));               // andi.w  #$f,d0
    if (cc_eq()) HELPER(tester_bullets());             // bne.s   .effect2
    btst<B>(4, rd<B>(ram_edge_inputs + 3));            // .effect2: btst #4,$104499
    if (cc_ne()) {                                     // beq.s   .ring
        JSR(0x046E10, angle_to_target_player);         // jsr     angle_to_target_player
        A[0] = ram_spawn_params;                       // lea     $10dc94,a0
        put<W>(D[0], move<W>(rd<W>(ram_debug_tool)));  // move.w  $10127c,d0
        put<W>(D[0], lsl<W>(2, D[0]));                 // lsl.w   #2,d0
        wr<W>(A[0], move<W>(D[0]));                    // move.w  d0,(a0)
        wr<L>(A[0] + 2, move<L>(0));                   // move.l  #0,2(a0)
        wr<B>(A[0] + 6, move<B>(8));                   // move.b  #8,6(a0)
        wr<B>(A[0] + 7, move<B>(D[1]));                // move.b  d1,7(a0)
        wr<W>(A[0] + 8, move<W>(0x1410));              // move.w  #$1410,8(a0)
        wr<W>(A[0] + 10, move<W>(1));                  // move.w  #1,10(a0)
        for (uint32_t w = 12; w <= 18; w += 2) {
            wr<W>(A[0] + w, move<W>(0));  // move.w  #0,w(a0)
        }
        wr<W>(A[0] + 20, move<W>(10));                  // move.w  #10,20(a0)
        put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
        put(D[3], move<L>(0x007C0000));                 // move.l  #$7c0000,d3
        JSR(0x046E6A, effect_spawn);                    // jsr     effect_spawn
    }
    btst<B>(5, rd<B>(ram_edge_inputs + 3));  // .ring: btst #5,$104499
    if (cc_ne()) {                           // beq.s   .ring_draw
        push(move<L>(A[6]));                 // move.l  a6,-(sp)
        JSR(0x046E7A, sprite_ring_init);     // jsr     sprite_ring_init
        A[6] = pop<L>();                     // movea.l (sp)+,a6
    }
    btst<B>(6, rd<B>(ram_edge_inputs + 2));  // .ring_draw: btst #6,$104498
    if (cc_ne()) {                           // beq.s   .attached
        push(move<L>(A[6]));                 // move.l  a6,-(sp)
        JSR(0x046E8C, sprite_ring_draw);     // jsr     sprite_ring_draw
        A[6] = pop<L>();                     // movea.l (sp)+,a6
    }
    JSR(0x046E94, alloc_attached_from_list);                    // .attached: jsr alloc_attached_from_list
    wr<W>(A[6] + head::code, move<W>(rd<W>(ram_tester_code)));  // move.w $10dd62,12(a6)
    put(D[6], move<L>(rd<L>(A[5] + kZoom)));                    // move.l  22(a5),d6
    JSR(0x046EA6, sprite_put_object_zoom);                      // jsr     sprite_put_object_zoom
    btst<B>(6, rd<B>(ram_edge_inputs));                         // btst    #6,$104496
    if (cc_ne()) JSR(0x046EB4, hitbox_corners_draw);            // beq.s / jsr hitbox_corners_draw
    HELPER(tester_map_readout());
    put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));  // move.w  ram_frame_counter,d0
    put<W>(D[0], and_<W>(0x000F, D[0]));              // andi.w  #$f,d0
    if (cc_eq()) {                                    // bne.s   .panel
        put(D[1], moveq(0x18));                       // moveq   #$18,d1
        JSR(0x046F12, score_add_hit);                 // jsr     score_add_hit
    }
    HELPER(tester_panel());
    TAIL(m68k_047092);  // jmp     m68k_047092
}

GAME_ROUTINE(0x047092, m68k_047092) {
    TAIL(draw_bcd_right_130);  // jmp     draw_bcd_right_130
}

}  // namespace game
