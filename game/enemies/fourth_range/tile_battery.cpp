// The tile battery: a large enemy drawn into layer 1's tile map rather than
// as sprites. Layer 1 is scrolled every frame so that the tiles move with
// the enemy's reference point; the body grows downwards one 8 x 6 segment
// every 4 frames, a two-column strip beside it animates, two gun sprites
// fire over it and four escort turrets ride at its sides. Slowed by its
// movement script it fades its palette and speeds up the strip for a while.
// Destroyed, it scores and explodes, but its tiles stay and move with the
// wreck until it leaves the screen, when the whole area is cleared.
//
// Also here: the layer-scroll steps of both tile-drawn enemies (layer 1 for
// this one, layer 2 for the fortress).
#include "game/enemies/enemy_steps.h"
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/library/palette_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_tile_battery_work = 0x0297DE;     // 26 bytes to task +0x16..+0x2F
constexpr uint32_t rom_tile_battery_parts = 0x0297F8;    // the two part records
constexpr uint32_t rom_tile_battery_palette = 0x02983A;  // the fade started at activation
}  // namespace

namespace tile_battery {
inline constexpr uint32_t activated = 0x2E;     /* task +0x2E word: activation flag and frames (0x01D0) */
inline constexpr uint32_t segment_timer = 0x1C; /* part 0 +0x1C word: frames to the next body segment */

inline constexpr uint32_t tiles = 0x13000000;  // tile entry: attribute word 0x1300, tile number
inline constexpr uint32_t area = 0x600024;     // the enemy's area: columns 9..0, rows 0..23
inline constexpr uint32_t strip_first = 0x600004;
inline constexpr uint32_t first_clear = 0x600074;
inline constexpr uint16_t strip_end = 0x3820, strip_start = 0x3520;
inline constexpr uint16_t leave_low = 0xEC00, leave_end = 0xEE00;
inline constexpr uint8_t colour_hit = 0x36, colour_blink = 0x35;
}  // namespace tile_battery

GAME_ROUTINE(0x02968C, tile_battery_init) {
    A[1] = A[6];                                            // movea.l a6,a1
    A[0] = rom_tile_battery_parts;                          // lea     rom_parts,a0
    JSR(0x029696, copy_part_templates);                     // jsr     copy_part_templates
    wr<L>(A[5] + tile_enemy::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = rom_tile_battery_work;                           // lea     rom_work,a0
    // Not enemy_copy_work: the template holds a long among its words.
    A[1] = A[5] + tile_enemy::work;                                                   // lea     22(a5),a1
    for (int i = 0; i < 2; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));                              // move.l (a0)+,(a1)+
    for (int i = 0; i < 8; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    for (int i = 0; i < 2; ++i) wr<B>(postinc(A[1]), move<B>(rd<B>(postinc(A[0]))));  // move.b (a0)+,(a1)+
    JSR(0x0296C8, place_from_stage_table);                                            // jsr place_from_stage_table
    wr<L>(A[6] + gun_store::pause, move<L>(0x6090A8A7));                              // move.l  #$6090a8a7,34(a6)
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                                   // move.w  ram_stage_number,d0
    rmw<B>(A[6] + gun_store::volleys + gun_store::gun2, add<B>, D[0]);                // add.b   d0,52(a6)
    rmw<B>(A[6] + gun_store::volleys_reload + gun_store::gun2, add<B>, D[0]);         // add.b   d0,53(a6)
    put<B>(D[0], add<B>(D[0], D[0]));                                                 // add.b   d0,d0
    rmw<B>(A[6] + gun_store::volleys, add<B>, D[0]);                                  // add.b   d0,38(a6)
    rmw<B>(A[6] + gun_store::volleys_reload, add<B>, D[0]);                           // add.b   d0,39(a6)
    tst<W>(rd<W>(ram_stage_number));                                                  // tst.w   ram_stage_number
    if (cc_eq()) {                                                                    // bne.s   .second
        wr<W>(A[6] + part::hit_points, move<W>(0x0866));                              // move.w  #$866,24(a6)
    } else {
        cmp<W>(1, rd<W>(ram_stage_number));                            // .second: cmpi.w #1,ram_stage_number
        if (cc_eq()) wr<W>(A[6] + part::hit_points, move<W>(0x0B33));  // bne.s / move.w #$b33,24(a6)
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_b)));                   // .layer: move.w 4(a6),d0
    put<W>(D[0], sub<W>(0x3C00, D[0]));                                 // subi.w  #$3c00,d0
    put<W>(D[0], sub<W>(rd<W>(ram_pan_offset), D[0]));                  // sub.w   ram_pan_offset,d0
    put<W>(D[0], neg<W>(D[0]));                                         // neg.w   d0
    wr<W>(ram_layer1_step_b, move<W>(D[0]));                            // move.w  d0,$1013d0
    wr<W>(A[5] + tile_enemy::layer_old_b, move<W>(D[0]));               // move.w  d0,36(a5)
    wr<W>(A[5] + tile_enemy::layer_now_b, move<W>(D[0]));               // move.w  d0,40(a5)
    put(D[1], moveq(0));                                                // moveq   #0,d1
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                   // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x1800, D[1]));                                 // subi.w  #$1800,d1
    put<W>(D[1], neg<W>(D[1]));                                         // neg.w   d1
    wr<W>(ram_layer1_step_a, move<W>(D[1]));                            // move.w  d1,$1013ce
    wr<W>(A[5] + tile_enemy::layer_old_a, move<W>(D[1]));               // move.w  d1,34(a5)
    wr<W>(A[5] + tile_enemy::layer_now_a, move<W>(D[1]));               // move.w  d1,38(a5)
    put(D[0], moveq(7));                                                // moveq   #7,d0
    wr<L>(ram_spawn_params + 0, move<L>(A[6]));                         // move.l  a6,ram_spawn_params
    wr<L>(ram_spawn_params + 4, move<L>(0x04FFD580));                   // move.l  #$4ffd580,+4
    wr<L>(ram_spawn_params + 8, move<L>(0x00004058));                   // move.l  #$4058,+8
    wr<L>(ram_spawn_params + 12, move<L>(0x04040030));                  // move.l  #$4040030,+12
    put(D[3], move<L>(0x4D000001));                                     // move.l  #$4d000001,d3
    JSR(0x029752, create_task_with_block);                              // jsr     create_task_with_block
    wr<W>(ram_spawn_params + 4, move<W>(0xF740));                       // move.w  #$f740,+4
    JSR(0x02975E, create_task_with_block);                              // jsr     create_task_with_block
    clr<W>(ram_encounter_tile_battery);                                 // clr.w   $10dc4c
    wr<L>(ram_spawn_params + 4, move<L>(0xF9401400));                   // move.l  #$f9401400,+4
    wr<L>(ram_spawn_params + 8, move<L>(0x00004060));                   // move.l  #$4060,+8
    wr<L>(ram_spawn_params + 12, move<L>(0x01010030));                  // move.l  #$1010030,+12
    wr<L>(ram_spawn_params + 16, move<L>(ram_encounter_tile_battery));  // move.l  #$10dc4c,+16
    put(D[3], move<L>(0x4E000001));                                     // move.l  #$4e000001,d3
    JSR(0x02979A, create_task_with_block);                              // jsr     create_task_with_block
    wr<L>(ram_spawn_params + 4, move<L>(0xF9000F00));                   // move.l  #$f9000f00,+4
    JSR(0x0297A8, create_task_with_block);                              // jsr     create_task_with_block
    clr<L>(ram_layer_scroll + 4);                                       // clr.l   $1013c2
    A[0] = tile_battery::first_clear;                                   // lea     $600074,a0
    put(D[2], moveq(1));                                                // moveq   #1,d2
    put(D[3], moveq(0x13));                                             // moveq   #$13,d3
    JSR(0x0297BC, clear_tile_block);                                    // jsr     clear_tile_block
    RTS();                                                              // rts
}

// One body segment every 4 frames until none is left, with its strip block.
static void tile_battery_grow() {
    rmw<W>(A[6] + tile_battery::segment_timer, sub<W>, 1);                // subq.w  #1,28(a6)
    if (cc_ne()) return;                                                  // bne.s   .strip
    wr<W>(A[6] + tile_battery::segment_timer, move<W>(4));                // move.w  #4,28(a6)
    A[0] = rd<L>(A[5] + tile_enemy::body_address);                        // movea.l 26(a5),a0
    put(D[0], move<L>(tile_battery::tiles));                              // move.l  #$13000000,d0
    put<W>(D[0], move<W>(rd<W>(A[5] + tile_enemy::body_tile)));           // move.w  24(a5),d0
    put(D[2], moveq(7));                                                  // moveq   #7,d2
    put(D[3], moveq(5));                                                  // moveq   #5,d3
    JSR(0x029896, fill_tile_block);                                       // jsr     fill_tile_block
    rmw<W>(A[5] + tile_enemy::segments_left, sub<W>, 1);                  // subq.w  #1,42(a5)
    A[0] -= 0x20;                                                         // lea     -32(a0),a0
    put(D[2], moveq(1));                                                  // moveq   #1,d2
    put<W>(D[0], move<W>(rd<W>(A[5] + tile_enemy::strip_tile)));          // move.w  32(a5),d0
    put(D[1], moveq(3));                                                  // moveq   #3,d1
    put<W>(D[1], sub<W>(rd<W>(A[5] + tile_enemy::segments_left), D[1]));  // sub.w   42(a5),d1
    put(D[1], mulu(12, D[1]));                                            // mulu.w  #12,d1
    put<W>(D[0], add<W>(D[1], D[0]));                                     // add.w   d1,d0
    JSR(0x0298B4, fill_tile_block);                                       // jsr     fill_tile_block
    rmw<W>(A[5] + tile_enemy::body_tile, add<W>, 0x30);                   // addi.w  #$30,24(a5)
    rmw<W>(A[5] + tile_enemy::body_address_low, add<W>, 0x300);           // addi.w  #$300,28(a5)
}

// The strip beside the body: one more picture when its countdown borrows,
// drawn into every block in use.
static void tile_battery_strip() {
    tst<W>(rd<W>(A[5] + tile_battery::activated));           // tst.w   46(a5)
    if (cc_ne()) {                                           // beq.s   .count
        tst<B>(rd<B>(A[5] + tile_enemy::strip_frames));      // tst.b   47(a5)
        if (cc_eq()) return;                                 // beq.s   .move
        rmw<B>(A[5] + tile_enemy::strip_frames, sub<B>, 1);  // subq.b  #1,47(a5)
    }
    rmw<B>(A[5] + tile_enemy::strip_timer, sub<B>, 1);                                       // .count: subq.b #1,30(a5)
    if (cc_cc()) return;                                                                     // bcc.s   .move
    wr<B>(A[5] + tile_enemy::strip_timer, move<B>(rd<B>(A[5] + tile_enemy::strip_reload)));  // move.b 31(a5),30(a5)
    rmw<W>(A[5] + tile_enemy::strip_tile, add<W>, 0x30);                                     // addi.w  #$30,32(a5)
    cmp<W>(tile_battery::strip_end, rd<W>(A[5] + tile_enemy::strip_tile));                   // cmpi.w  #$3820,32(a5)
    if (cc_eq()) wr<W>(A[5] + tile_enemy::strip_tile, move<W>(tile_battery::strip_start));   // bne.s / move.w #$3520
    A[0] = tile_battery::strip_first;                                                        // lea     $600004,a0
    put(D[0], move<L>(tile_battery::tiles));                                                 // move.l  #$13000000,d0
    put<W>(D[0], move<W>(rd<W>(A[5] + tile_enemy::strip_tile)));                             // move.w  32(a5),d0
    put(D[2], moveq(1));                                                                     // moveq   #1,d2
    put(D[3], moveq(5));                                                                     // moveq   #5,d3
    put(D[1], moveq(3));                                                                     // moveq   #3,d1
    put<W>(D[1], sub<W>(rd<W>(A[5] + tile_enemy::segments_left), D[1]));                     // sub.w   42(a5),d1
    // Mended: with more segments to draw than strip blocks the count is
    // negative and the game's DBRA from -1 draws 65,536 blocks; here none is
    // drawn.
    if (cc_mi()) return;
    do {
        JSR(0x029930, fill_tile_block);    // .block: jsr fill_tile_block
        A[0] += 0x300;                     // lea     $300(a0),a0
        put<W>(D[0], add<W>(0x0C, D[0]));  // addi.w  #12,d0
    } while (dbra(D[1]));                  // dbra    d1,.block
}

GAME_ROUTINE(0x02986A, tile_battery_frame) {
    tst<W>(rd<W>(ram_freeze));                            // tst.w   ram_freeze
    if (cc_eq()) {                                        // bne.s   .strip
        tst<W>(rd<W>(A[5] + tile_enemy::segments_left));  // tst.w   42(a5)
        if (cc_ne()) HELPER(tile_battery_grow());         // beq.s   .strip
    }
    HELPER(tile_battery_strip());
    JSR(0x029948, run_move_script);                                      // .move: jsr run_move_script
    put<W>(D[0], move<W>(rd<W>(ram_layer0_step_a)));                     // move.w  $1013ca,d0
    put<W>(D[0], and_<W>(tile_enemy::whole_pixels, D[0]));               // andi.w  #$ffc0,d0
    put<W>(D[2], sub<W>(D[0], D[2]));                                    // sub.w   d0,d2
    JSR(0x029956, tile_enemy_layer_scroll_l1);                           // bsr.w   tile_enemy_layer_scroll_l1
    cmp<B>(2, rd<B>(A[6] + head::speed));                                // cmpi.b  #2,26(a6)
    if (cc_ls()) {                                                       // bhi.s   .leave
        tst<W>(rd<W>(A[5] + tile_battery::activated));                   // tst.w   46(a5)
        if (cc_eq()) {                                                   // bne.s   .leave
            tst<W>(rd<W>(ram_fade_ctl));                                 // tst.w   ram_fade_ctl
            if (cc_eq()) {                                               // bne.s   .leave
                A[0] = rom_tile_battery_palette;                         // lea     rom_palette,a0
                JSR(0x02997A, palette_fade_start);                       // jsr     palette_fade_start
                wr<W>(A[5] + tile_battery::activated, move<W>(0x01D0));  // move.w #$1d0,46(a5)
                wr<B>(A[5] + tile_enemy::strip_reload, move<B>(2));      // move.b #2,31(a5)
            }
        }
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));  // .leave: move.w 2(a6),d0
    cmp<W>(tile_battery::leave_low, D[0]);             // cmpi.w  #$ec00,d0
    if (cc_cc()) {                                     // bcs.s   .live
        cmp<W>(tile_battery::leave_end, D[0]);         // cmpi.w  #$ee00,d0
        if (cc_cs()) {                                 // bcc.s   .live
            A[0] = tile_battery::area;                 // lea     $600024,a0
            put(D[2], moveq(9));                       // moveq   #9,d2
            put(D[3], moveq(0x17));                    // moveq   #$17,d3
            JSR(0x02998E, clear_tile_block);           // jsr     clear_tile_block
            TAIL(m68k_02998E);                         // bra.s   m68k_02998E
        }
    }
    tst<B>(rd<B>(A[6] + head::flags));  // .live: tst.b 1(a6)
    if (cc_mi()) RTS();                 // bmi.s   .done
    enemy_hit_flags();
    if (cc_eq()) TAIL(battery_colour_draw);  // beq.w   battery_colour_draw
    // The batteries' own hit flash: blink 0x35 becomes 0x36 through MOVEQ
    // (the whole of D0), other colours flip bit 0; not the shared step.
    rmw<B>(A[6], and_<B>, enemy::hit_clear);             // andi.b  #$e1,(a6)
    JSR(0x0299A8, score_add_hit);                        // jsr     score_add_hit
    put<B>(D[0], move<B>(rd<B>(A[6] + enemy::colour)));  // move.b  10(a6),d0
    cmp<B>(tile_battery::colour_blink, D[0]);            // cmpi.b  #$35,d0
    if (cc_eq()) {                                       // bne.s   .flip
        put(D[0], moveq(tile_battery::colour_hit));      // moveq   #$36,d0
    } else {
        put<B>(D[0], eor<B>(1, D[0]));  // .flip: eori.b #1,d0
    }
    tst<W>(rd<W>(A[6] + part::hit_points));          // tst.w   24(a6)
    if (cc_pl()) TAIL(battery_draw_guns);            // bpl.w   battery_draw_guns
    rmw<L>(A[6] + head::pos_a, add<L>, 0x04000800);  // addi.l  #$4000800,2(a6)
    put<W>(D[0], move<W>(0x0210));                   // move.w  #$210,d0
    JSR(0x0299CC, score_add_kill_at);                // jsr     score_add_kill_at
    put(D[0], moveq(0));                             // moveq   #0,d0
    put(D[2], moveq(2));                             // moveq   #2,d2
    JSR(0x0299D6, spawn_pool_b95c_objects);          // jsr     spawn_pool_b95c_objects
    rmw<L>(A[6] + head::pos_a, sub<L>, 0x04000800);  // subi.l  #$4000800,2(a6)
    wr<W>(ram_encounter_tile_battery, move<W>(1));   // move.w  #1,$10dc4c
    TAIL(battery_explode);                           // bra.w   battery_explode
}

GAME_ROUTINE(0x02998E, m68k_02998E) {
    TAIL(object_delete);  // jmp     object_delete
}

// Layer n follows the enemy: the frame's motion D2/D3 accumulates in the
// offsets; the layer's pending steps take the whole-pixel change since the
// last update, axis B with the pan step passed through unrounded.
static void tile_enemy_layer_follow(uint32_t step_a, uint32_t step_b) {
    put<W>(D[2], move<W>(rd<W>(A[5] + tile_enemy::layer_old_a)));                           // move.w  34(a5),d2
    put<L>(D[2], ext<L>(D[2]));                                                             // ext.l   d2
    put<W>(D[3], move<W>(rd<W>(A[5] + tile_enemy::layer_old_b)));                           // move.w  36(a5),d3
    put<L>(D[3], ext<L>(D[3]));                                                             // ext.l   d3
    put<W>(D[0], move<W>(rd<W>(A[5] + tile_enemy::layer_now_a)));                           // move.w  38(a5),d0
    put<L>(D[0], ext<L>(D[0]));                                                             // ext.l   d0
    put<W>(D[1], move<W>(rd<W>(A[5] + tile_enemy::layer_now_b)));                           // move.w  40(a5),d1
    put<L>(D[1], ext<L>(D[1]));                                                             // ext.l   d1
    put<W>(D[4], move<W>(tile_enemy::whole_pixels));                                        // move.w  #$ffc0,d4
    put<W>(D[1], sub<W>(rd<W>(ram_pan_step), D[1]));                                        // sub.w   ram_pan_step,d1
    put<W>(D[0], and_<W>(D[4], D[0]));                                                      // and.w   d4,d0
    put<W>(D[1], and_<W>(D[4], D[1]));                                                      // and.w   d4,d1
    put<W>(D[2], and_<W>(D[4], D[2]));                                                      // and.w   d4,d2
    put<W>(D[3], and_<W>(D[4], D[3]));                                                      // and.w   d4,d3
    put<W>(D[0], sub<W>(D[2], D[0]));                                                       // sub.w   d2,d0
    put<W>(D[1], sub<W>(D[3], D[1]));                                                       // sub.w   d3,d1
    rmw<W>(step_a, sub<W>, D[0]);                                                           // sub.w   d0,step_a
    put<W>(D[1], add<W>(rd<W>(ram_pan_step), D[1]));                                        // add.w   ram_pan_step,d1
    rmw<W>(step_b, sub<W>, D[1]);                                                           // sub.w   d1,step_b
    wr<L>(A[5] + tile_enemy::layer_old_a, move<L>(rd<L>(A[5] + tile_enemy::layer_now_a)));  // move.l 38(a5),34(a5)
}

GAME_ROUTINE(0x029D88, tile_enemy_layer_scroll_l1) {
    rmw<W>(A[5] + tile_enemy::layer_now_a, add<W>, D[2]);  // add.w   d2,38(a5)
    rmw<W>(A[5] + tile_enemy::layer_now_b, add<W>, D[3]);  // add.w   d3,40(a5)
    wr<W>(ram_encounter_drift, move<W>(D[3]));             // move.w  d3,$10dc5c
    tile_enemy_layer_follow(ram_layer1_step_a, ram_layer1_step_b);
    RTS();  // rts
}

GAME_ROUTINE(0x029E06, tile_enemy_layer_scroll_l2) {
    rmw<W>(A[5] + tile_enemy::layer_now_a, add<W>, D[2]);  // add.w   d2,38(a5)
    rmw<W>(A[5] + tile_enemy::layer_now_b, add<W>, D[3]);  // add.w   d3,40(a5)
    tile_enemy_layer_follow(ram_layer2_step_a, ram_layer2_step_b);
    RTS();  // rts
}

}  // namespace game
