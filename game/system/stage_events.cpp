// The stage's three event streams, one per tile layer, and their commands.
// Each running frame a stream runs the events whose trigger equals the
// stage position of the frame (D7), skipping those it has passed; each
// command returns to its stream routine's entry, so every event due at one
// position runs in the same frame. Between the streams come the layers'
// scrolls: layer 0 with the stage position, the tile rows and the
// difficulty, then layers 1 and 2.
//
// Events run with D1 = the stream number, A4 = the stream state, A5 = the
// stage controller's task and A0 = the event.
#include "game/routine.h"
#include "game/system/stage_records.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t ram_flag_bytes_top = 0x10449C;  // over ram_part_pool_a: the flag byte of stream n is this - n
constexpr uint32_t ram_player_state_p2 = 0x10252E;
constexpr uint32_t ram_player_state_p2b = 0x102536;
constexpr uint32_t tile_jump_bytes = 480;  // 12 rows of 40 bytes
}  // namespace

// The stream loop of stream n, whose routine starts at `entry` (A4 = the
// stream, D7 = the position).
static void stream_loop(uint32_t entry, uint32_t n) {
    for (;;) {
        put<W>(D[0], move<W>(rd<W>(A[4])));          // move.w  (a4),d0
        cmp<W>(D[7], D[0]);                          // cmp.w   d7,d0
        if (cc_hi()) return;                         // bhi.s   .done
        if (cc_cs()) {                               // bcc.s   .due
            pea(entry);                              // pea     entry(pc)
            BRA_TO_PUSHED(entry, stage_event_next);  // bra.w   stage_event_next
            continue;                                // (its return enters the routine again)
        }
        pea(entry);                                                     // pea     entry(pc)
        put(D[1], moveq(static_cast<int8_t>(n)));                       // moveq   #n,d1
        A[0] = rd<L>(A[4] + 2);                                         // movea.l 2(a4),a0
        put<W>(D[0], move<W>(rd<W>(A[0])));                             // move.w  (a0),d0
        put<W>(D[0], and_<W>(0x7C, D[0]));                              // andi.w  #$7c,d0
        JMP_TO_PUSHED(entry, rom_stage_command_table + sext<W>(D[0]));  // jmp cmd_table(pc,d0.w)
    }
}

// The forced event of stream n: its pending event runs at once, whatever
// its trigger, and returns to the stream routine's entry.
static void forced_event(uint32_t entry, uint32_t n) {
    pea(entry);                                                     // pea     entry(pc)
    put(D[1], moveq(static_cast<int8_t>(n)));                       // moveq   #n,d1
    A[0] = rd<L>(A[4] + 2);                                         // movea.l 2(a4),a0
    put<W>(D[0], move<W>(rd<W>(A[0])));                             // move.w  (a0),d0
    put<W>(D[0], and_<W>(0x7C, D[0]));                              // andi.w  #$7c,d0
    JMP_TO_PUSHED(entry, rom_stage_command_table + sext<W>(D[0]));  // jmp cmd_table(pc,d0.w)
}

// The difficulty of this layer-0 step (D0 as stage_tile_row left it).
static void difficulty() {
    put(D[1], moveq(0));                                                       // moveq   #0,d1
    btst<L>(0, D[0]);                                                          // btst    #0,d0
    if (cc_ne()) {                                                             // beq.s   .player2
        put<W>(D[2], move<W>(rd<W>(ram_player1 + 32)));                        // move.w  $10272a,d2
        put<W>(D[2], add<W>(rd<W>(ram_player1 + 34), D[2]));                   // add.w   $10272c,d2
        put<W>(D[2], add<W>(D[2], D[2]));                                      // add.w   d2,d2
        put<W>(D[1], add<W>(D[2], D[1]));                                      // add.w   d2,d1
        tst<W>(rd<W>(ram_put_out));                                            // tst.w   $10252c
        if (cc_eq()) {                                                         // bne.s   .player2
            put<W>(D[1], add<W>(rd<W>(ram_stage_number), D[1]));               // add.w ram_stage_number,d1
            tst<W>(rd<W>(ram_loss_counter));                                   // tst.w   $102534
            if (cc_eq()) put<W>(D[1], add<W>(rd<W>(ram_stage_number), D[1]));  // bne.s / add.w
        }
    }
    put<W>(D[2], move<W>(rd<W>(ram_player2 + 34)));                        // move.w  $10277c,d2
    put<W>(D[2], add<W>(rd<W>(ram_player2 + 36), D[2]));                   // add.w   $10277e,d2
    put<W>(D[2], add<W>(D[2], D[2]));                                      // add.w   d2,d2
    put<W>(D[1], add<W>(D[2], D[1]));                                      // add.w   d2,d1
    tst<W>(rd<W>(ram_player_state_p2));                                    // tst.w   $10252e
    if (cc_eq()) {                                                         // bne.s   .pool
        put<W>(D[1], add<W>(rd<W>(ram_stage_number), D[1]));               // add.w   ram_stage_number,d1
        tst<W>(rd<W>(ram_player_state_p2b));                               // tst.w   $102536
        if (cc_eq()) put<W>(D[1], add<W>(rd<W>(ram_stage_number), D[1]));  // bne.s / add.w
    }
    tst<W>(rd<W>(ram_pool_level));                        // tst.w   ram_pool_level
    if (cc_eq()) put<W>(D[1], lsr<W>(1, D[1]));           // bne.s / lsr.w #1,d1
    A[1] = rd<L>(ram_difficulty_base_ptr);                // movea.l ram_difficulty_base_ptr,a1
    put<W>(D[2], move<W>(rd<W>(ram_stage_number)));       // move.w  ram_stage_number,d2
    put<B>(D[3], move<B>(rd<B>(A[1] + sext<W>(D[2]))));   // move.b  0(a1,d2.w),d3
    put<B>(D[3], add<B>(D[2], D[3]));                     // add.b   d2,d3
    put<B>(D[3], add<B>(D[1], D[3]));                     // add.b   d1,d3
    put<B>(D[2], move<B>(rd<B>(ram_lives_p1 + 1)));       // move.b  $10254f,d2
    put<B>(D[2], add<B>(rd<B>(ram_lives_p2 + 1), D[2]));  // add.b   $102551,d2
    put<B>(D[2], add<B>(D[2], D[2]));                     // add.b   d2,d2
    put<B>(D[3], add<B>(D[2], D[3]));                     // add.b   d2,d3
    put(D[2], move<L>(rd<L>(ram_stage_frames)));          // move.l  ram_stage_frames,d2
    put(D[4], moveq(11));                                 // moveq   #11,d4
    put(D[2], lsr<L>(D[4], D[2]));                        // lsr.l   d4,d2
    put<B>(D[3], add<B>(D[2], D[3]));                     // add.b   d2,d3
    cmp<B>(63, D[3]);                                     // cmpi.b  #63,d3
    if (cc_hi()) put(D[3], moveq(63));                    // bls.s / moveq #63,d3
    wr<B>(ram_difficulty_byte, move<B>(D[3]));            // move.b  d3,$102557
    put<B>(D[2], move<B>(D[3]));                          // move.b  d3,d2
    put<B>(D[2], lsr<B>(1, D[2]));                        // lsr.b   #1,d2
    wr<B>(ram_difficulty_byte + 2, move<B>(D[2]));        // move.b  d2,$102559
    put<B>(D[2], lsr<B>(1, D[2]));                        // lsr.b   #1,d2
    wr<B>(ram_difficulty_byte + 4, move<B>(D[2]));        // move.b  d2,$10255b
    put(D[2], moveq(0));                                  // moveq   #0,d2
    cmp<B>(31, D[3]);                                     // cmpi.b  #31,d3
    if (cc_hi()) {                                        // bls.s   .high
        put<B>(D[2], move<B>(D[3]));                      // move.b  d3,d2
        put<B>(D[2], sub<B>(32, D[2]));                   // subi.b  #32,d2
        put<B>(D[2], add<B>(D[2], D[2]));                 // add.b   d2,d2
    }
    wr<B>(ram_difficulty_byte + 6, move<B>(D[2]));  // move.b  d2,$10255d
}

// One layer-0 step: the position, the layer-0 row, the section count and
// the difficulty.
static void layer0_step() {
    btst<B>(6, rd<B>(A[5] + stage::ctl::phase));                     // btst    #6,3(a5)
    if (cc_eq()) rmw<W>(ram_stage_position, add<W>, 1);              // bne.s / addq.w #1,ram_stage_position
    put(D[1], moveq(0));                                             // moveq   #0,d1
    btst<B>(5, rd<B>(A[5] + stage::ctl::phase));                     // btst    #5,3(a5)
    if (cc_ne()) put(D[1], moveq(1));                                // beq.s / moveq #1,d1
    A[0] = 0x500000;                                                 // lea     $500000,a0
    A[2] = ram_layer_streams;                                        // lea     $10256a,a2
    A[4] = A[5] + stage::ctl::loop_count;                            // lea     14(a5),a4
    JSR(0x003290, stage_tile_row);                                   // bsr.w   stage_tile_row
    rmw<W>(A[5] + stage::ctl::steps0, add<W>, 1);                    // addq.w  #1,60(a5)
    cmp<W>(40, rd<W>(A[5] + stage::ctl::steps0));                    // cmpi.w  #40,60(a5)
    if (cc_eq()) {                                                   // bne.s   .difficulty
        clr<W>(A[5] + stage::ctl::steps0);                           // clr.w   60(a5)
        rmw<W>(ram_102564, add<W>, 1);                               // addq.w  #1,$102564
        wr<W>(ram_stage_sections_copy, move<W>(rd<W>(ram_102564)));  // move.w $102564,$102562
    }
    difficulty();
}

GAME_ROUTINE(0x00322C, stage_layer0_update) {
    HELPER(stream_loop(stage::layer0_update_entry, 0));
    put<W>(D[0], move<W>(rd<W>(A[5] + stage::ctl::speed0)));           // move.w  28(a5),d0
    rmw<W>(A[5] + stage::ctl::acc0, add<W>, D[0]);                     // add.w   d0,30(a5)
    rmw<W>(ram_layer0_step_a, add<W>, D[0]);                           // add.w   d0,$1013ca
    rmw<B>(A[5] + stage::ctl::acc0, bclr<B>, 1);                       // bclr    #1,30(a5)  (bit 9: 8 pixels)
    if (cc_ne()) HELPER(layer0_step());                                // beq.s   .no_step
    tst<W>(rd<W>(ram_no_fire_timer));                                  // tst.w   ram_no_fire_timer
    if (cc_ne()) rmw<W>(ram_no_fire_timer, sub<W>, 1);                 // beq.s / subq.w #1,ram_no_fire_timer
    A[4] = ram_event_streams + stage::event_stream_size;               // lea     $10258e,a4
    rmw<B>(ram_stage_ctrl_flags, bclr<B>, 1);                          // bclr    #1,$10449b
    if (cc_ne()) HELPER(forced_event(stage::layer1_update_entry, 1));  // beq.s / forced event
    TAIL(stage_layer1_update);                                         // bra.w   stage_layer1_update
}

GAME_ROUTINE(0x003396, stage_layer1_update) {
    HELPER(stream_loop(stage::layer1_update_entry, 1));
    A[3] = A[5] + stage::ctl::speed0 + 4;                              // lea     32(a5),a3
    JSR(0x0033B2, stage_layer1_scroll);                                // bsr.w   stage_layer1_scroll
    put<W>(D[0], move<W>(rd<W>(ram_stage_id)));                        // move.w  ram_stage_id,d0
    cmp<W>(3, D[0]);                                                   // cmpi.w  #3,d0
    if (cc_eq()) RTS();                                                // beq.s   .done
    cmp<W>(4, D[0]);                                                   // cmpi.w  #4,d0
    if (cc_eq()) RTS();                                                // beq.s   .done
    A[4] = ram_event_streams + 2 * stage::event_stream_size;           // lea   $102598,a4
    rmw<B>(ram_player_edge_flags, bclr<B>, 0);                         // bclr    #0,$10449a
    if (cc_ne()) HELPER(forced_event(stage::layer2_update_entry, 2));  // beq.s / forced event
    TAIL(stage_layer2_update);                                         // bra.s   stage_layer2_update
}

// A layer's accumulator (A3 = its speed word, then its accumulator) gains
// the speed, which the layer's axis-A step gains too; each 0x200 (8 pixels)
// is one step of the layer (the step word, the stream's ring counter).
static void layer_scroll(uint32_t step_a) {
    put<W>(D[0], move<W>(rd<W>(postinc(A[3]))));  // move.w  (a3)+,d0
    rmw<W>(A[3], add<W>, D[0]);                   // add.w   d0,(a3)
    rmw<W>(step_a, add<W>, D[0]);                 // add.w   d0,step_a
}
static void layer_steps(uint32_t steps, uint32_t ring) {
    for (int k = 0; k < 2; ++k) {
        cmp<W>(0x0200, rd<W>(A[3]));      // cmpi.w  #$200,(a3)
        if (cc_cs()) return;              // bcs.s   .row
        rmw<W>(A[3], sub<W>, 0x0200);     // subi.w  #$200,(a3)
        rmw<W>(A[5] + steps, add<W>, 1);  // addq.w  #1,steps(a5)
        rmw<W>(ring, add<W>, 1);          // addq.w  #1,ring
        rmw<B>(ring + 1, and_<B>, 0x3F);  // andi.b  #$3f,ring+1
    }
}

GAME_ROUTINE(0x0033D6, stage_layer2_update) {
    HELPER(stream_loop(stage::layer2_update_entry, 2));
    A[3] = A[5] + stage::ctl::speed0 + 8;  // lea     36(a5),a3
    layer_scroll(ram_layer2_step_a);
    cmp<W>(4, rd<W>(ram_stage_id));                 // cmpi.w  #4,ram_stage_id
    if (cc_hi()) {                                  // bls.s   .steps
        cmp<W>(0x01AB, rd<W>(ram_stage_position));  // cmpi.w  #$1ab,ram_stage_position
        if (cc_hi()) RTS();                         // bhi.s   .done
    }
    layer_steps(stage::ctl::steps2, ram_layer_streams + 12);
    TAIL(stage_layer2_row);  // bra.w   stage_layer2_row
}

GAME_ROUTINE(0x0033EA, stage_layer1_scroll) {
    layer_scroll(ram_layer1_step_a);
    layer_steps(stage::ctl::steps1, ram_layer_streams + 6);
    TAIL(stage_layer1_row);  // bra.s   stage_layer1_row
}

GAME_ROUTINE(0x0035B8, stage_event_next) {
    A[0] = rd<L>(A[4] + 6);                 // movea.l 6(a4),a0
    wr<W>(A[4], move<W>(rd<W>(A[0] - 2)));  // move.w  -2(a0),(a4)
    wr<L>(A[4] + 2, move<L>(A[0]));         // move.l  a0,2(a4)
    A[0] += 8;                              // addq.l  #8,a0
    wr<L>(A[4] + 6, move<L>(A[0]));         // move.l  a0,6(a4)
    RTS();                                  // rts
}

// ---- Commands ----------------------------------------------------------------

GAME_ROUTINE(0x003592, m68k_003592) {
    TAIL(stage_event_next);  // bra.s   stage_event_next
}

GAME_ROUTINE(0x003596, m68k_003596) {
    TAIL(stage_event_next);  // bra.s   stage_event_next
}

GAME_ROUTINE(0x00359A, stage_cmd_layer_speed) {
    put<W>(D[0], move<W>(D[1]));                                 // move.w  d1,d0
    put<W>(D[0], lsl<W>(2, D[0]));                               // lsl.w   #2,d0
    A[1] = A[5] + sext<W>(D[0]);                                 // lea     0(a5,d0.w),a1
    wr<W>(A[1] + stage::ctl::speed0, move<W>(rd<W>(A[0] + 2)));  // move.w 2(a0),28(a1)
    rmw<W>(A[1] + stage::ctl::acc0, and_<W>, 0xFFC0);            // andi.w  #$ffc0,30(a1)
    A[1] = ram_layer_steps;                                      // lea     ram_layer_steps,a1
    rmw<W>(A[1] + sext<W>(D[0]), and_<W>, 0xFFC0);               // andi.w  #$ffc0,0(a1,d0.w)
    TAIL(stage_event_next);                                      // bra.s   stage_event_next
}

// D0 := 6 x n, the offset of layer n's tile stream state.
static void layer_stream_offset() {
    put<W>(D[0], move<W>(D[1]));  // move.w  d1,d0
    put(D[0], mulu(6, D[0]));     // mulu.w  #6,d0
}

GAME_ROUTINE(0x0035CC, stage_cmd_tile_stream) {
    layer_stream_offset();
    A[1] = ram_layer_streams + 2;                           // lea     $10256c,a1
    wr<L>(A[1] + sext<W>(D[0]), move<L>(rd<L>(A[0] + 2)));  // move.l  2(a0),0(a1,d0.w)
    TAIL(stage_event_next);                                 // bra.s   stage_event_next
}

GAME_ROUTINE(0x0035E2, stage_cmd_layer0_loop_on) {
    clr<W>(A[5] + stage::ctl::loop_count);         // clr.w   14(a5)
    rmw<B>(A[5] + stage::ctl::phase, bset<B>, 5);  // bset    #5,3(a5)
    TAIL(stage_event_next);                        // bra.s   stage_event_next
}

GAME_ROUTINE(0x0035F0, stage_cmd_layer1_rows_off) {
    clr<W>(A[5] + stage::ctl::loop_count);         // clr.w   14(a5)
    rmw<B>(A[5] + stage::ctl::phase, bset<B>, 7);  // bset    #7,3(a5)
    TAIL(stage_event_next);                        // bra.s   stage_event_next
}

GAME_ROUTINE(0x0035FE, m68k_0035FE) {
    TAIL(stage_cmd_layer1_rows_off);  // bra.s   stage_cmd_layer1_rows_off
}

GAME_ROUTINE(0x00360C, stage_cmd_layer1_rows_on) {
    clr<W>(A[5] + stage::ctl::loop_count);         // clr.w   14(a5)
    rmw<B>(A[5] + stage::ctl::phase, bclr<B>, 7);  // bclr    #7,3(a5)
    TAIL(stage_event_next);                        // bra.s   stage_event_next
}

GAME_ROUTINE(0x00361A, stage_cmd_hold_position) {
    rmw<B>(A[5] + stage::ctl::phase, bset<B>, 6);  // bset    #6,3(a5)
    TAIL(stage_event_next);                        // bra.s   stage_event_next
}

// A1 := the flag byte of stream n.
static void flag_byte() {
    A[1] = ram_flag_bytes_top;  // lea     $10449c,a1
    suba_w(A[1], D[1]);         // suba.w  d1,a1
}

GAME_ROUTINE(0x003624, stage_cmd_tile_mark) {
    tst<W>(D[1]);                         // tst.w   d1
    if (cc_eq()) TAIL(stage_event_next);  // beq.s   stage_event_next
    flag_byte();
    rmw<B>(A[1], bset<B>, 2);  // bset    #2,(a1)
    layer_stream_offset();
    A[2] = ram_layer_streams;                 // lea     $10256a,a2
    adda_w(A[2], D[0]);                       // adda.w  d0,a2
    put(D[2], move<L>(rd<L>(A[0] + 2)));      // move.l  2(a0),d2
    if (cc_eq()) {                            // bne.s   .keep
        put(D[2], move<L>(rd<L>(A[2] + 2)));  // move.l  2(a2),d2
        put(D[2], sub<L>(40, D[2]));          // subi.l  #40,d2  (the row written last)
    }
    A[1] = A[5] + sext<W>(D[0]);                        // lea     0(a5,d0.w),a1
    wr<L>(A[1] + stage::ctl::mark, move<L>(D[2]));      // move.l  d2,10(a1)
    put<W>(D[2], move<W>(rd<W>(A[2])));                 // move.w  (a2),d2
    put<W>(D[2], and_<W>(0xFFFC, D[2]));                // andi.w  #$fffc,d2
    wr<W>(A[1] + stage::ctl::mark + 4, move<W>(D[2]));  // move.w  d2,14(a1)
    TAIL(stage_event_next);                             // bra.s   stage_event_next
}

GAME_ROUTINE(0x00366A, stage_cmd_tile_resume) {
    tst<W>(D[1]);                                         // tst.w   d1
    if (cc_eq()) rmw<B>(ram_flag_bytes_top, bclr<B>, 2);  // bne.s / bclr #2,$10449c
    else rmw<B>(ram_stage_ctrl_flags, bclr<B>, 6);        // bclr    #6,$10449b
    tst<L>(rd<L>(A[0] + 2));                              // tst.l   2(a0)
    if (cc_ne()) TAIL(stage_cmd_tile_stream);             // bne.w   stage_cmd_tile_stream
    TAIL(stage_event_next);                               // bra.w   stage_event_next
}

// Layer n's tile pointer := the operand long, or the pointer moved by
// `step` when the operand is 0; bit 4 of the stream's flag byte as `mark`.
static void tile_jump(int32_t step, bool mark) {
    flag_byte();
    if (mark) rmw<B>(A[1], bset<B>, 4);  // bset    #4,(a1)
    else rmw<B>(A[1], bclr<B>, 4);       // bclr    #4,(a1)
    layer_stream_offset();
    A[2] = ram_layer_streams;                                  // lea     $10256a,a2
    adda_w(A[2], D[0]);                                        // adda.w  d0,a2
    put(D[2], move<L>(rd<L>(A[0] + 2)));                       // move.l  2(a0),d2
    if (cc_eq()) {                                             // bne.s   .set
        put(D[2], move<L>(rd<L>(A[2] + 2)));                   // move.l  2(a2),d2
        put(D[2], add<L>(static_cast<uint32_t>(step), D[2]));  // addi.l #step,d2
    }
    wr<L>(A[2] + 2, move<L>(D[2]));  // move.l  d2,2(a2)
}

GAME_ROUTINE(0x003692, stage_cmd_tile_back) {
    tst<W>(D[1]);                         // tst.w   d1
    if (cc_eq()) TAIL(stage_event_next);  // beq.s   stage_event_next
    tile_jump(-static_cast<int32_t>(tile_jump_bytes), true);
    TAIL(stage_event_next);  // bra.s   stage_event_next
}

GAME_ROUTINE(0x0036C2, stage_cmd_tile_forward) {
    tst<W>(D[1]);                         // tst.w   d1
    if (cc_eq()) TAIL(stage_event_next);  // beq.s   stage_event_next
    tile_jump(static_cast<int32_t>(tile_jump_bytes), false);
    TAIL(stage_event_next);  // bra.s   stage_event_next
}

GAME_ROUTINE(0x0036F8, stage_cmd_layer_pan) {
    tst<W>(rd<W>(A[0] + 2));  // tst.w   2(a0)
    if (cc_ne()) {            // beq.s   .shift
        flag_byte();
        rmw<B>(A[1], bset<B>, 5);  // bset    #5,(a1)
        TAIL(stage_event_next);    // bra.s   stage_event_next
    }
    put<W>(D[0], move<W>(D[1]));       // move.w  d1,d0
    put<W>(D[0], add<W>(D[0], D[0]));  // add.w   d0,d0
    A[1] = ram_pan_shift;              // lea     $1025a0,a1
    clr<W>(A[1] + sext<W>(D[0]));      // clr.w   0(a1,d0.w)
    TAIL(stage_event_next);            // bra.s   stage_event_next
}

// A0 := the operand long; the stream's next pointer is taken again by
// stage_event_next, so the load changes nothing else. Seven commands of the
// table are this same code.
GAME_ROUTINE(0x00371E, m68k_00371E) {
    A[0] = rd<L>(A[0] + 2);  // movea.l 2(a0),a0
    TAIL(stage_event_next);  // bra.w   stage_event_next
}

GAME_ENTRY(0x003726, m68k_00371E);
GAME_ENTRY(0x00372E, m68k_00371E);

GAME_ROUTINE(0x003736, m68k_003736) {
    btst<B>(7, rd<B>(ram_game_flags + 1));                // btst    #7,$102409
    if (cc_eq()) put<W>(D[0], move<W>(rd<W>(A[0] + 2)));  // bne.s / move.w 2(a0),d0
    TAIL(stage_event_next);                               // bra.w   stage_event_next
}

GAME_ENTRY(0x003748, m68k_00371E);
GAME_ENTRY(0x003752, m68k_00371E);
GAME_ENTRY(0x00375C, m68k_00371E);
GAME_ENTRY(0x003764, m68k_00371E);

GAME_ROUTINE(0x00376E, stage_cmd_set_hook) {
    wr<L>(ram_stage_hook, move<L>(rd<L>(A[0] + 2)));  // move.l  2(a0),ram_stage_hook
    clr<W>(ram_stage_hook_arg);                       // clr.w   ram_stage_hook_arg
    TAIL(stage_event_next);                           // bra.w   stage_event_next
}

GAME_ROUTINE(0x003780, m68k_003780) {
    TAIL(stage_event_next);  // bra.w   stage_event_next
}

// A full enemy group loses the enemy without a word.
GAME_ROUTINE(0x003784, stage_cmd_spawn_enemy) {
    put(D[0], moveq(7));                     // moveq   #7,d0
    put(D[1], moveq(0));                     // moveq   #0,d1
    put(D[2], moveq(0));                     // moveq   #0,d2
    put<W>(D[2], move<W>(rd<W>(A[0] + 4)));  // move.w  4(a0),d2
    put<W>(D[3], move<W>(rd<W>(A[0] + 2)));  // move.w  2(a0),d3
    put(D[3], swap(D[3]));                   // swap    d3
    put<W>(D[3], move<W>(1));                // move.w  #1,d3
    JSR(0x00379E, create_task_params);       // jsr     create_task_params
    TAIL(stage_event_next);                  // bra.s   stage_event_next
}

GAME_ROUTINE(0x0037A2, m68k_0037A2) {
    TAIL(stage_event_next);  // bra.w   stage_event_next
}

}  // namespace game
