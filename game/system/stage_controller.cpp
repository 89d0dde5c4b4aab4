// The stage controller, task slot 1: it sets a stage up (the restart
// checkpoint, the tile and event streams, the start position), waits for
// the palette, pre-fills the three tile layers, counts down and requests
// the stage music, then every frame follows the camera pan, keeps the
// players on layer 0 and runs the event streams with the layers' scrolls,
// or the stage hook while the streams are frozen. Also the tile-row
// writers of the three layers.
#include "game/routine.h"
#include "game/system/stage_records.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t pan_limit = 0x0A00;
constexpr uint32_t rows_per_section = 40;  // layer-0 steps of a section; also the pre-fill rows
}  // namespace

// Ten 2x2 glyphs down the map from A0, from the stream at A2 (ring word,
// pointer long): each long gives the attributes (upper word) and the code
// (its low word shifted right by 2).
static void write_row() {
    A[1] = rd<L>(A[2] + 2);  // movea.l 2(a2),a1
    put(D[4], moveq(9));     // moveq   #9,d4
    do {
        put(D[0], move<L>(rd<L>(postinc(A[1]))));  // move.l  (a1)+,d0
        put(D[2], move<L>(D[0]));                  // move.l  d0,d2
        put(D[2], lsr<L>(2, D[2]));                // lsr.l   #2,d2
        put<W>(D[0], move<W>(D[2]));               // move.w  d2,d0
        JSR(0x002F4C, put_tile_2x2);               // jsr     put_tile_2x2
    } while (dbra(D[4]));                          // dbra    d4,.glyph
    wr<L>(A[2] + 2, move<L>(A[1]));                // move.l  a1,2(a2)
}

GAME_ROUTINE(0x002F06, stage_tile_row) {
    put<W>(D[0], move<W>(rd<W>(A[2])));            // move.w  (a2),d0
    put<W>(D[0], and_<W>(3, D[0]));                // andi.w  #3,d0
    if (cc_eq()) {                                 // bne.s   .count
        tst<W>(D[1]);                              // tst.w   d1
        if (cc_ne()) {                             // beq.s   .row
            tst<W>(rd<W>(A[4]));                   // tst.w   (a4)
            if (cc_eq()) {                         // bne.s   .down
                wr<W>(A[4], move<W>(15));          // move.w  #15,(a4)
                rmw<L>(A[2] + 2, sub<L>, 0x0280);  // subi.l  #$280,2(a2)
            } else {
                rmw<W>(A[4], sub<W>, 1);  // subq.w  #1,(a4)
            }
        }
        put<W>(D[2], move<W>(rd<W>(A[2])));  // move.w  (a2),d2
        put<W>(D[2], add<W>(D[2], D[2]));    // add.w   d2,d2
        A[0] = A[0] + 4 + sext<W>(D[2]);     // lea     4(a0,d2.w),a0
        HELPER(write_row());
    }
    rmw<W>(A[2], add<W>, 1);          // addq.w  #1,(a2)
    rmw<B>(A[2] + 1, and_<B>, 0x3F);  // andi.b  #$3f,1(a2)
    RTS();                            // rts
}

// The row of a scrolled layer: one per four steps of the layer, at the
// layer's ring counter less the steps still owed.
static void layer_row(uint32_t steps, uint32_t map) {
    put<W>(D[5], move<W>(rd<W>(A[5] + steps)));  // move.w  steps(a5),d5
    put<W>(D[5], sub<W>(4, D[5]));               // subq.w  #4,d5
    if (cc_mi()) RTS();                          // bmi.s   .done
    wr<W>(A[5] + steps, move<W>(D[5]));          // move.w  d5,steps(a5)
    if (map == 0x600000) {
        btst<B>(7, rd<B>(A[5] + stage::ctl::phase));  // btst    #7,3(a5)
        if (cc_ne()) RTS();                           // bne.s   .done
    }
    put<W>(D[0], move<W>(rd<W>(A[2])));  // move.w  (a2),d0
    put<W>(D[0], sub<W>(D[5], D[0]));    // sub.w   d5,d0
    put<W>(D[0], add<W>(D[0], D[0]));    // add.w   d0,d0
    A[0] = map + 2;                      // lea     map+2,a0
    adda_w(A[0], D[0]);                  // adda.w  d0,a0
    HELPER(write_row());
    RTS();  // rts
}

GAME_ROUTINE(0x003442, stage_layer1_row) {
    A[2] = ram_layer_streams + stage::layer_stream_size;  // lea     $102570,a2
    layer_row(stage::ctl::steps1, 0x600000);
}

GAME_ROUTINE(0x003516, stage_layer2_row) {
    A[2] = ram_layer_streams + 2 * stage::layer_stream_size;  // lea   $102576,a2
    layer_row(stage::ctl::steps2, 0x700000);
}

// D0 := 4 x the stage id (the index of the stage tables of longs).
static void stage_long_index() {
    put<W>(D[0], move<W>(rd<W>(ram_stage_id)));  // move.w  ram_stage_id,d0
    put<W>(D[0], add<W>(D[0], D[0]));            // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));            // add.w   d0,d0
}

// Stage id 3 scrolls layers 0 and 1 faster.
static void stage3_speeds() {
    cmp<W>(3, rd<W>(ram_stage_id));                         // cmpi.w  #3,ram_stage_id
    if (cc_ne()) return;                                    // bne.s   .speeds
    wr<W>(A[5] + stage::ctl::speed0, move<W>(0x0040));      // move.w  #$40,28(a5)
    wr<W>(A[5] + stage::ctl::speed0 + 4, move<W>(0x0200));  // move.w  #$200,32(a5)
}

// The restart checkpoint: the last entry at or below the sections passed,
// or the next one when that lies more than three sections back. A1 := the
// entry, D1 := its section, also the sections passed from now on.
static void choose_checkpoint() {
    A[1] = rom_checkpoints;                    // lea     rom_stage_checkpoints,a1
    A[1] = rd<L>(A[1] + sext<W>(D[0]));        // movea.l 0(a1,d0.w),a1
    put<W>(D[1], move<W>(rd<W>(ram_102564)));  // move.w  $102564,d1
    for (;;) {
        A[2] = A[1] + 6;                              // lea     6(a1),a2
        put<W>(D[2], move<W>(rd<W>(A[2])));           // move.w  (a2),d2
        cmp<W>(stage::checkpoint_end, D[2]);          // cmpi.w  #$ff,d2
        if (cc_eq()) break;                           // beq.s   .chosen
        cmp<W>(D[1], D[2]);                           // cmp.w   d1,d2
        if (cc_gt()) {                                // ble.s   .step
            put<W>(D[3], move<W>(D[1]));              // move.w  d1,d3
            put<W>(D[3], sub<W>(rd<W>(A[1]), D[3]));  // sub.w   (a1),d3
            cmp<W>(3, D[3]);                          // cmpi.w  #3,d3
            if (cc_gt()) A[1] = A[2];                 // ble.s / movea.l a2,a1
            break;
        }
        A[1] = A[2];  // movea.l a2,a1
    }
    put<W>(D[1], move<W>(rd<W>(A[1])));             // move.w  (a1),d1
    wr<W>(ram_102564, move<W>(D[1]));               // move.w  d1,$102564
    wr<W>(ram_stage_sections_copy, move<W>(D[1]));  // move.w  d1,$102562
}

// The tile streams from the checkpoint on (D0 = 4 s, D1 = k, A1 = entry).
static void tile_streams() {
    A[0] = rom_tile_streams;                       // lea     rom_stage_tile_streams,a0
    tst<W>(rd<W>(ram_stage_number));               // tst.w   ram_stage_number
    if (cc_eq()) A[0] = rom_tile_streams_first;    // bne.s / lea first,a0
    A[0] = A[0] + sext<W>(D[0]);                   // lea     0(a0,d0.w),a0
    put(D[2], move<L>(rd<L>(A[0])));               // move.l  (a0),d2
    put<W>(D[3], move<W>(D[1]));                   // move.w  d1,d3
    put(D[3], mulu(rows_per_section * 10, D[3]));  // mulu.w  #400,d3
    put(D[2], add<L>(D[3], D[2]));                 // add.l   d3,d2
    wr<L>(ram_layer_streams + 2, move<L>(D[2]));   // move.l  d2,$10256c
    put(D[2], move<L>(rd<L>(A[0] + 24)));          // move.l  24(a0),d2
    put(D[3], moveq(0));                           // moveq   #0,d3
    put<W>(D[3], move<W>(rd<W>(A[1] + 2)));        // move.w  2(a1),d3
    put(D[2], add<L>(D[3], D[2]));                 // add.l   d3,d2
    wr<L>(ram_layer_streams + 8, move<L>(D[2]));   // move.l  d2,$102572
    put(D[2], move<L>(rd<L>(A[0] + 48)));          // move.l  48(a0),d2
    put(D[3], moveq(0));                           // moveq   #0,d3
    put<W>(D[3], move<W>(rd<W>(A[1] + 4)));        // move.w  4(a1),d3
    put(D[2], add<L>(D[3], D[2]));                 // add.l   d3,d2
    wr<L>(ram_layer_streams + 14, move<L>(D[2]));  // move.l  d2,$102578
    clr<W>(ram_layer_streams);                     // clr.w   $10256a
    clr<W>(ram_layer_streams + 6);                 // clr.w   $102570
    clr<W>(ram_layer_streams + 12);                // clr.w   $102576
    clr<W>(A[5] + stage::ctl::steps0);             // clr.w   60(a5)
}

// Each event stream starts at its first trigger at or past D3.
static void event_streams() {
    A[0] = rom_event_scripts;                                // lea     rom_stage_event_scripts,a0
    A[0] = rd<L>(A[0] + sext<W>(D[0]));                      // movea.l 0(a0,d0.w),a0
    tst<W>(rd<W>(ram_stage_number));                         // tst.w   ram_stage_number
    if (cc_eq()) A[0] += stage::event_scripts_first_offset;  // bne.s / lea 24(a0),a0
    A[2] = ram_event_streams;                                // lea     $102584,a2
    put(D[4], moveq(2));                                     // moveq   #2,d4
    do {
        A[1] = rd<L>(postinc(A[0]));  // movea.l (a0)+,a1
        for (;;) {
            cmp<W>(D[3], rd<W>(A[1]));  // cmp.w   (a1),d3
            if (cc_cc()) break;         // bcc.s   .found  (trigger >= d3)
            A[1] += 8;                  // addq.l  #8,a1
        }
        wr<W>(postinc(A[2]), move<W>(rd<W>(postinc(A[1]))));  // move.w (a1)+,(a2)+
        wr<L>(postinc(A[2]), move<L>(A[1]));                  // move.l  a1,(a2)+
        A[1] += 8;                                            // addq.l  #8,a1
        wr<L>(postinc(A[2]), move<L>(A[1]));                  // move.l  a1,(a2)+
    } while (dbra(D[4]));                                     // dbra    d4,.stream
}

static void setup() {
    A[0] = A[5] + 4;       // lea     4(a5),a0
    put(D[0], moveq(14));  // moveq   #14,d0
    do {
        clr<L>(postinc(A[0]));                                           // clr.l   (a0)+
    } while (dbra(D[0]));                                                // dbra    d0,.clear
    JSR(0x0037BA, clear_layer_scroll);                                   // jsr     clear_layer_scroll
    put<W>(D[0], move<W>(0xAE00));                                       // move.w  #$ae00,d0
    put(D[1], moveq(0));                                                 // moveq   #0,d1
    JSR(0x0037C6, add_layer_step);                                       // jsr     add_layer_step
    put(D[1], moveq(4));                                                 // moveq   #4,d1
    JSR(0x0037CE, add_layer_step);                                       // jsr     add_layer_step
    put(D[1], moveq(8));                                                 // moveq   #8,d1
    JSR(0x0037D6, add_layer_step);                                       // jsr     add_layer_step
    put<W>(D[0], move<W>(0x0A00));                                       // move.w  #$a00,d0
    put(D[1], moveq(2));                                                 // moveq   #2,d1
    JSR(0x0037E2, add_layer_step);                                       // jsr     add_layer_step
    put(D[1], moveq(6));                                                 // moveq   #6,d1
    JSR(0x0037EA, add_layer_step);                                       // jsr     add_layer_step
    put(D[1], moveq(10));                                                // moveq   #10,d1
    JSR(0x0037F2, add_layer_step);                                       // jsr     add_layer_step
    put(D[0], moveq(0x20));                                              // moveq   #$20,d0
    wr<W>(A[5] + stage::ctl::speed0, move<W>(D[0]));                     // move.w  d0,28(a5)
    wr<W>(A[5] + stage::ctl::speed0 + 4, move<W>(D[0]));                 // move.w  d0,32(a5)
    wr<W>(A[5] + stage::ctl::speed0 + 8, move<W>(D[0]));                 // move.w  d0,36(a5)
    cmp<W>(1, rd<W>(ram_stage_id));                                      // cmpi.w  #1,ram_stage_id
    if (cc_eq()) wr<W>(A[5] + stage::ctl::speed0 + 8, move<W>(0x0180));  // bne.s / move.w #$180,36(a5)
    stage3_speeds();
    rmw<B>(A[5] + stage::ctl::phase, bclr<B>, 6);  // bclr    #6,3(a5)
    stage_long_index();
    choose_checkpoint();
    tile_streams();
    A[0] = rom_stage_start_positions;                    // lea     rom_stage_start_position,a0
    put<W>(D[2], move<W>(rd<W>(ram_stage_id)));          // move.w  ram_stage_id,d2
    put<W>(D[2], add<W>(D[2], D[2]));                    // add.w   d2,d2
    put<W>(D[2], move<W>(rd<W>(A[0] + sext<W>(D[2]))));  // move.w  0(a0,d2.w),d2
    put<W>(D[3], move<W>(D[1]));                         // move.w  d1,d3
    put(D[3], mulu(rows_per_section, D[3]));             // mulu.w  #40,d3
    put<W>(D[2], add<W>(D[3], D[2]));                    // add.w   d3,d2
    stage3_speeds();
    wr<W>(ram_stage_position, move<W>(D[2]));          // move.w  d2,ram_stage_position
    wr<W>(ram_stage_start_position, move<W>(D[2]));    // move.w  d2,$10257e
    put<W>(D[3], move<W>(D[2]));                       // move.w  d2,d3
    put<W>(D[3], add<W>(rows_per_section + 1, D[3]));  // addi.w  #41,d3
    event_streams();
    put(D[0], moveq(slot_spawner));          // moveq   #4,d0
    JSR(0x003880, create_task);              // jsr     create_task
    put(D[0], moveq(slot_housekeeping));     // moveq   #56,d0
    JSR(0x003888, create_task);              // jsr     create_task
    wr<W>(ram_pan_budget, move<W>(0x1E00));  // move.w  #$1e00,$10dd3a
}

// One pre-fill row: the three layers scroll 8 pixels and take their rows
// (layer 2 not in stage ids 3 and 4).
static void prefill_step() {
    put<W>(D[0], move<W>(0x0200));               // move.w  #$200,d0
    put(D[1], moveq(0));                         // moveq   #0,d1
    JSR(0x0038A0, add_layer_step);               // jsr     add_layer_step
    put(D[1], moveq(4));                         // moveq   #4,d1
    JSR(0x0038A8, add_layer_step);               // jsr     add_layer_step
    put(D[1], moveq(8));                         // moveq   #8,d1
    JSR(0x0038B0, add_layer_step);               // jsr     add_layer_step
    rmw<W>(ram_stage_position, add<W>, 1);       // addq.w  #1,ram_stage_position
    put(D[1], moveq(0));                         // moveq   #0,d1
    A[0] = 0x500000;                             // lea     $500000,a0
    A[2] = ram_layer_streams;                    // lea     $10256a,a2
    JSR(0x0038C8, stage_tile_row);               // jsr     stage_tile_row
    put(D[1], moveq(0));                         // moveq   #0,d1
    A[0] = 0x600000;                             // lea     $600000,a0
    A[2] = ram_layer_streams + 6;                // lea     $102570,a2
    JSR(0x0038DA, stage_tile_row);               // jsr     stage_tile_row
    put<W>(D[0], move<W>(rd<W>(ram_stage_id)));  // move.w  ram_stage_id,d0
    cmp<W>(3, D[0]);                             // cmpi.w  #3,d0
    if (cc_eq()) return;                         // beq.s   .done
    cmp<W>(4, D[0]);                             // cmpi.w  #4,d0
    if (cc_eq()) return;                         // beq.s   .done
    put(D[1], moveq(0));                         // moveq   #0,d1
    A[0] = 0x700000;                             // lea     $700000,a0
    A[2] = ram_layer_streams + 12;               // lea     $102576,a2
    JSR(0x0038FA, stage_tile_row);               // jsr     stage_tile_row
}

// The pre-fill is complete: the HUD and the game are on, and the first
// stage of a game starts its intro, which holds the event streams.
static void prefill_done() {
    rmw<B>(A[5] + stage::ctl::phase, bset<B>, 2);     // bset    #2,3(a5)
    wr<W>(A[5] + stage::ctl::countdown, move<W>(1));  // move.w  #1,4(a5)
    clr<W>(ram_panel_flags);                          // clr.w   ram_panel_flags
    wr<W>(ram_game_active, move<W>(1));               // move.w  #1,ram_game_active
    tst<W>(rd<W>(ram_stage_number));                  // tst.w   ram_stage_number
    if (cc_ne()) {                                    // beq.s   .first
        stage_long_index();
        A[0] = rom_stage_palette_lists;      // lea     rom_stage_palette_list,a0
        A[0] = rd<L>(A[0] + sext<W>(D[0]));  // movea.l 0(a0,d0.w),a0
        JSR(0x003924, palette_fade_start);   // jsr     palette_fade_start
        wr<W>(ram_hud_x, move<W>(0x0440));   // move.w  #$440,$102440
        wr<W>(ram_hud_y, move<W>(0x1CC0));   // move.w  #$1cc0,$102442
        return;
    }
    tst<W>(rd<W>(ram_100F08));                           // tst.w   $100f08
    if (cc_ne()) return;                                 // bne.s   .step
    put(D[0], moveq(7));                                 // moveq   #7,d0
    put(D[1], moveq(0));                                 // moveq   #0,d1
    put(D[2], moveq(0));                                 // moveq   #0,d2
    put(D[3], moveq(0));                                 // moveq   #0,d3
    A[0] = rom_intro_types;                              // lea     rom_stage_intro_type,a0
    put<W>(D[4], move<W>(rd<W>(ram_stage_id)));          // move.w  ram_stage_id,d4
    put<W>(D[4], add<W>(D[4], D[4]));                    // add.w   d4,d4
    put<W>(D[3], move<W>(rd<W>(A[0] + sext<W>(D[4]))));  // move.w  0(a0,d4.w),d3
    put(D[3], swap(D[3]));                               // swap    d3
    JSR(0x003950, create_task_params);                   // jsr     create_task_params
    wr<W>(ram_player_edge_flags, move<W>(0x0080));       // move.w  #$80,$10449a
}

// The frame's pan: the player code's request, clamped to +-0xA00; its
// whole-pixel change moves layer 0 along axis B, and layers 1 and 2 by
// their shifts unless they ignore the pan.
static void pan() {
    put<W>(D[0], move<W>(rd<W>(ram_pan_request)));              // move.w  $10dd30,d0
    put<W>(D[0], add<W>(rd<W>(A[5] + stage::ctl::pan), D[0]));  // add.w 42(a5),d0
    clr<W>(ram_pan_request);                                    // clr.w   $10dd30
    cmp<W>(pan_limit, D[0]);                                    // cmpi.w  #$a00,d0
    if (cc_gt()) {                                              // ble.s   .low
        put<W>(D[0], move<W>(pan_limit));                       // move.w  #$a00,d0
        wr<W>(A[5] + stage::ctl::clamped, move<W>(1));          // move.w  #1,62(a5)
    } else {
        cmp<W>(0x10000 - pan_limit, D[0]);                  // cmpi.w  #-$a00,d0
        if (cc_lt()) {                                      // bge.s   .set
            put<W>(D[0], move<W>(0x10000 - pan_limit));     // move.w  #-$a00,d0
            wr<W>(A[5] + stage::ctl::clamped, move<W>(1));  // move.w  #1,62(a5)
        }
    }
    wr<W>(A[5] + stage::ctl::pan, move<W>(D[0]));                      // move.w  d0,42(a5)
    put<W>(D[0], and_<W>(0xFFC0, D[0]));                               // andi.w  #$ffc0,d0
    put<W>(D[1], move<W>(D[0]));                                       // move.w  d0,d1
    put<W>(D[0], sub<W>(rd<W>(A[5] + stage::ctl::pan_pixels), D[0]));  // sub.w 40(a5),d0
    wr<W>(A[5] + stage::ctl::pan_pixels, move<W>(D[1]));               // move.w  d1,40(a5)
    rmw<W>(ram_layer0_step_b, add<W>, D[0]);                           // add.w   d0,$1013cc
    btst<B>(5, rd<B>(ram_stage_ctrl_flags));                           // btst    #5,$10449b
    if (cc_eq()) {                                                     // bne.s   .layer2
        put<W>(D[2], move<W>(D[0]));                                   // move.w  d0,d2
        put<W>(D[3], move<W>(rd<W>(ram_pan_shift + 2)));               // move.w  $1025a2,d3
        put<W>(D[3], and_<W>(0x3F, D[3]));                             // andi.w  #$3f,d3
        put<W>(D[2], lsl<W>(D[3], D[2]));                              // lsl.w   d3,d2
        rmw<W>(ram_layer1_step_b, add<W>, D[2]);                       // add.w   d2,$1013d0
    }
    btst<B>(5, rd<B>(ram_player_edge_flags));             // btst    #5,$10449a
    if (cc_eq()) {                                        // bne.s   .players
        put<W>(D[2], move<W>(D[0]));                      // move.w  d0,d2
        put<W>(D[3], move<W>(rd<W>(ram_pan_shift + 4)));  // move.w  $1025a4,d3
        put<W>(D[3], and_<W>(0x3F, D[3]));                // andi.w  #$3f,d3
        put<W>(D[2], lsl<W>(D[3], D[2]));                 // lsl.w   d3,d2
        rmw<W>(ram_layer2_step_b, add<W>, D[2]);          // add.w   d2,$1013d4
    }
}

// The players ride on layer 0 and mark the axis-B edges; a player neither
// live nor present ends the walk.
static void players() {
    rmw<B>(ram_player_edge_flags, and_<B>, 0x3F);  // andi.b  #$3f,$10449a
    A[0] = ram_player1;                            // lea     $10270a,a0
    for (int p = 0; p < 2; ++p) {
        btst<B>(0, rd<B>(A[0]));  // btst    #0,(a0)
        if (cc_eq()) {            // bne.s   .ride
            tst<W>(rd<W>(A[0]));  // tst.w   (a0)
            if (cc_pl()) return;  // bpl.s   .done
        }
        btst<B>(5, rd<B>(A[0] + 1));                          // btst    #5,1(a0)
        if (cc_eq()) {                                        // bne.s   .edges
            put<W>(D[0], move<W>(rd<W>(ram_layer0_step_b)));  // move.w  $1013cc,d0
            put<W>(D[0], and_<W>(0xFFC0, D[0]));              // andi.w  #$ffc0,d0
            rmw<W>(A[0] + 4, sub<W>, D[0]);                   // sub.w   d0,4(a0)
        }
        cmp<W>(0x0200, rd<W>(A[0] + 4));                         // cmpi.w  #$200,4(a0)
        if (cc_le()) rmw<B>(ram_player_edge_flags, bset<B>, 7);  // bgt.s / bset #7,$10449a
        cmp<W>(0x39FF, rd<W>(A[0] + 4));                         // cmpi.w  #$39ff,4(a0)
        if (cc_gt()) rmw<B>(ram_player_edge_flags, bset<B>, 6);  // ble.s / bset #6,$10449a
        A[0] = ram_player2;                                      // lea     $10275a,a0
    }
}

// The pan for the objects: the whole-pixel pan, this frame's change and
// what is left of the stage's budget.
static void pan_words() {
    put<W>(D[0], move<W>(rd<W>(A[5] + stage::ctl::pan_pixels)));  // move.w 40(a5),d0
    put<W>(D[0], asr<W>(6, D[0]));                                // asr.w   #6,d0
    put<W>(D[1], move<W>(D[0]));                                  // move.w  d0,d1
    put<W>(D[1], lsl<W>(6, D[1]));                                // lsl.w   #6,d1
    wr<W>(ram_pan_offset, move<W>(D[1]));                         // move.w  d1,ram_pan_offset
    put<W>(D[1], move<W>(D[0]));                                  // move.w  d0,d1
    put<W>(D[1], sub<W>(rd<W>(ram_pan_prev), D[1]));              // sub.w   ram_pan_prev,d1
    put<W>(D[1], lsl<W>(6, D[1]));                                // lsl.w   #6,d1
    wr<W>(ram_pan_step, move<W>(D[1]));                           // move.w  d1,ram_pan_step
    wr<W>(ram_pan_prev, move<W>(D[0]));                           // move.w  d0,ram_pan_prev
    rmw<W>(ram_pan_budget, sub<W>, D[1]);                         // sub.w   d1,$10dd3a
}

// Stage id 1 goes back from position 700 to 572, and streams 0 and 1 to
// their fixed points there.
static void stage1_loop() {
    cmp<W>(stage::loop_stage, rd<W>(ram_stage_id));           // cmpi.w  #1,ram_stage_id
    if (cc_ne()) return;                                      // bne.s   .streams
    cmp<W>(stage::loop_at, rd<W>(ram_stage_position));        // cmpi.w  #700,ram_stage_position
    if (cc_ne()) return;                                      // bne.s   .streams
    wr<W>(ram_stage_position, move<W>(stage::loop_back_to));  // move.w  #572,ram_stage_position
    const uint32_t streams[2] = {stage::loop_stream0, stage::loop_stream1};
    for (uint32_t n = 0; n < 2; ++n) {
        A[0] = ram_event_streams + n * stage::event_stream_size;  // lea $102584,a0
        // Kept as the game does it: the old pending event becomes the next one.
        wr<L>(A[0] + 6, move<L>(rd<L>(A[0] + 2)));  // move.l  2(a0),6(a0)
        wr<W>(A[0], move<W>(rd<W>(streams[n])));    // move.w  stream,(a0)
        wr<L>(A[0] + 2, move<L>(streams[n] + 2));   // move.l  #stream+2,2(a0)
    }
}

static void running() {
    cmp<W>(5, rd<W>(ram_stage_id));                             // cmpi.w  #5,ram_stage_id
    if (cc_eq()) {                                              // bne.s   .frames
        tst<W>(rd<W>(ram_sprite_block));                        // tst.w   $1025b4
        if (cc_ne()) {                                          // beq.s   .frames
            cmp<W>(1, rd<W>(ram_stage_position));               // cmpi.w  #1,ram_stage_position
            if (cc_eq()) rmw<B>(ram_sprite_block, bset<B>, 1);  // bne.s / bset #1,$1025b4
        }
    }
    rmw<L>(ram_stage_frames, add<L>, 1);  // addq.l  #1,ram_stage_frames
    clr<W>(A[5] + stage::ctl::clamped);   // clr.w   62(a5)
    pan();
    players();
    pan_words();
    stage1_loop();
}

GAME_ROUTINE(0x002F56, stage_controller_task) {
    rmw<B>(A[5] + stage::ctl::phase, bset<B>, 0);  // bset    #0,3(a5)
    if (cc_eq()) {                                 // bne.s   .wait
        HELPER(setup());
        RTS();  // rts
    }
    btst<B>(1, rd<B>(A[5] + stage::ctl::phase));  // btst    #1,3(a5)
    if (cc_eq()) {                                // bne.s   .prefill
        tst<W>(rd<W>(ram_100F08));                // tst.w   $100f08
        if (cc_eq()) {                            // bne.s   .waited
            tst<W>(rd<W>(ram_stage_position));    // tst.w   ram_stage_position
            if (cc_eq()) RTS();                   // beq.s   .done
            tst<W>(rd<W>(ram_palette_reload));    // tst.w   $1016d0
            if (cc_ne()) RTS();                   // bne.s   .done
            tst<W>(rd<W>(ram_stage_number));      // tst.w   ram_stage_number
            if (cc_ne()) {                        // beq.s   .waited
                stage_long_index();
                A[0] = rom_stage_palette_fills;           // lea     rom_stage_palette_fill,a0
                A[0] = rd<L>(A[0] + sext<W>(D[0]));       // movea.l 0(a0,d0.w),a0
                JSR(0x002F8E, palette_fade_to_rom_fill);  // jsr     palette_fade_to_rom_fill
            }
        }
        rmw<B>(A[5] + stage::ctl::phase, bset<B>, 1);  // bset    #1,3(a5)
        RTS();                                         // rts
    }
    btst<B>(2, rd<B>(A[5] + stage::ctl::phase));             // btst    #2,3(a5)
    if (cc_eq()) {                                           // bne.s   .countdown
        cmp<W>(rows_per_section, rd<W>(ram_layer_streams));  // cmpi.w #40,$10256a
        if (cc_eq()) HELPER(prefill_done());                 // bne.s / the fill is complete
        HELPER(prefill_step());
        RTS();  // rts
    }
    btst<B>(3, rd<B>(A[5] + stage::ctl::phase));                    // btst    #3,3(a5)
    if (cc_eq()) {                                                  // bne.s   .running
        rmw<W>(A[5] + stage::ctl::countdown, sub<W>, 1);            // subq.w  #1,4(a5)
        if (cc_ne()) RTS();                                         // bne.s   .done
        rmw<B>(A[5] + stage::ctl::phase, bset<B>, 3);               // bset    #3,3(a5)
        tst<W>(rd<W>(ram_100F08));                                  // tst.w   $100f08
        if (cc_eq()) {                                              // bne.s   .cleared
            btst<B>(7, rd<B>(ram_game_flags_low));                  // btst    #7,$102409
            if (cc_ne()) {                                          // beq.s   .live
                cmp<W>(5, rd<W>(ram_game_mode));                    // cmpi.w  #5,ram_game_mode
                if (cc_eq()) rmw<B>(ram_sprite_block, bset<B>, 1);  // bne.s / bset #1,$1025b4
            } else {
                tst<W>(rd<W>(ram_stage_number));                    // tst.w   ram_stage_number
                if (cc_eq()) rmw<B>(ram_sprite_block, bset<B>, 1);  // bne.s / bset #1,$1025b4
            }
        }
        clr<W>(ram_100F08);                     // clr.w   $100f08
        btst<B>(7, rd<B>(ram_game_flags_low));  // btst    #7,$102409
        if (cc_ne()) RTS();                     // bne.s   .done
        stage_long_index();
        A[0] = rom_stage_music;                           // lea     rom_stage_music,a0
        put(D[0], move<L>(rd<L>(A[0] + sext<W>(D[0]))));  // move.l  0(a0,d0.w),d0
        TAIL(m68k_002FDC);                                // bra.s   m68k_002FDC
    }
    running();
    btst<B>(7, rd<B>(ram_stage_ctrl_flags));               // btst    #7,$10449b
    if (cc_eq()) {                                         // bne.s   .frozen
        put<W>(D[7], move<W>(rd<W>(ram_stage_position)));  // move.w  ram_stage_position,d7
        A[4] = ram_event_streams;                          // lea     $102584,a4
        rmw<B>(ram_stage_ctrl_flags, bclr<B>, 0);          // bclr    #0,$10449b
        if (cc_eq()) TAIL(stage_layer0_update);            // beq.w   stage_layer0_update
        pea(stage::layer0_update_entry);                   // pea     stage_layer0_update(pc)
        put(D[1], moveq(0));                               // moveq   #0,d1
        A[0] = rd<L>(A[4] + 2);                            // movea.l 2(a4),a0
        put<W>(D[0], move<W>(rd<W>(A[0])));                // move.w  (a0),d0
        put<W>(D[0], and_<W>(0x7C, D[0]));                 // andi.w  #$7c,d0
        JMP_TO_PUSHED(stage::layer0_update_entry, rom_stage_command_table + sext<W>(D[0]));  // jmp
        TAIL(stage_layer0_update);  // (the event returns to its entry)
    }
    tst<W>(rd<W>(ram_no_fire_timer));                   // tst.w   ram_no_fire_timer
    if (cc_ne()) rmw<W>(ram_no_fire_timer, sub<W>, 1);  // beq.s / subq.w #1,ram_no_fire_timer
    put(D[0], move<L>(rd<L>(ram_stage_hook)));          // move.l  ram_stage_hook,d0
    if (cc_eq()) RTS();                                 // beq.s   .done
    A[0] = D[0];                                        // movea.l d0,a0
    JMP_COMPUTED(A[0]);                                 // jmp     (a0)
}

GAME_ROUTINE(0x002FDC, m68k_002FDC) {
    TAIL(sound_request);  // jmp     sound_request
}

}  // namespace game
