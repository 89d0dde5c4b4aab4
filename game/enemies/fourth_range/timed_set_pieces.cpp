// The seven timed set pieces: object types whose picture is a group of
// zoomed parts. The setup allocates the parts from the set piece's
// template and zeroes its frame counter; the timeline runs the parts,
// counts the frame, does the set piece's own timed work and, once the
// counter passes the lifetime, frees the parts and ends the object. Set
// pieces 1-3 make the player code wait until a part's script hands the
// ship over; set piece 2 draws its header as a shrinking sprite, set piece
// 3 starts two objects and stamps two tile blocks into layer 2, set piece 4
// moves two orbit records kept in an effect slot, set piece 6 picks its
// template by the start buttons.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_set_piece_1_parts = 0x034C4C;
constexpr uint32_t rom_set_piece_2_parts = 0x035330;
constexpr uint32_t rom_set_piece_3_parts = 0x035774;
constexpr uint32_t rom_set_piece_4_parts = 0x035C1A;
constexpr uint32_t rom_set_piece_5_parts = 0x035E42;
constexpr uint32_t rom_set_piece_6_parts = 0x036494;
constexpr uint32_t rom_set_piece_6_parts_both = 0x0364BE;  // both starts
constexpr uint32_t rom_set_piece_7_parts = 0x03676A;

constexpr uint32_t ram_new_p1 = 0x104497;   // byte: player 1's newly pressed inputs
constexpr uint32_t ram_held_p2 = 0x104498;  // byte: player 2's held inputs

// Set piece 4's orbit records, in the memory of effect slot 1.
constexpr uint32_t ram_orbit_records = 0x10531C;
}  // namespace

namespace timed_set_piece {
constexpr uint32_t start_bit = 7;

// Set piece 2's header sprite.
constexpr uint16_t header_code_first = 0x29BF, header_code_end = 0x2A0F, header_code_step = 20;
constexpr uint16_t header_attr = 0x0430, header_size = 0x0405;
constexpr uint16_t header_zoom_start = 0x0200, zoom_1to1 = 0x0100;
constexpr uint32_t orbit_size = 32;
namespace orbit {
constexpr uint32_t pos_a = 0x00, pos_b = 0x02, speed = 0x04, direction = 0x06, turn = 0x08, anim = 0x0A, zoom = 0x0C,
                   drift = 0x0E, off_a = 0x10, off_b = 0x12, off_speed = 0x14, off_direction = 0x16, off_turn = 0x18,
                   age = 0x1A;
}  // namespace orbit
constexpr uint16_t orbit_start[2][14] = {
    {0, 0xF600, 8, 0x20, 0x0001, 0, 0x80, 0, 0x4B00, 0x2300, 0x88, 0x20, 0x0001, 0},
    {0, 0x0A00, 8, 0x20, 0xFFFF, 0, 0x80, 0, 0x4B00, 0x0000, 0x88, 0x20, 0xFFFF, 0},
};
}  // namespace timed_set_piece

// ---- Shared steps ------------------------------------------------------------

// The setup's common steps: the parts from template A0 and the counter 0.
static void set_piece_parts(uint32_t templ, uint32_t ret) {
    A[0] = templ;                       // lea     template,a0
    BSR(ret, zoom_parts_alloc);         // bsr.w   zoom_parts_alloc
    clr<W>(A[6] + set_piece::counter);  // clr.w   24(a6)
}

// Set pieces 1-3: the player code waits for the hand-over.
static void set_piece_hold_players() {
    wr<W>(ram_set_piece, move<W>(1));          // move.w  #1,$10dd12
    wr<W>(ram_message_mark, move<W>(0x0100));  // move.w  #$100,$10dd14
}

// The header sprite fields of set pieces 2 and 3.
static void set_piece_header(uint16_t pos_a) {
    wr<W>(A[6] + head::pos_a, move<W>(pos_a));                                          // move.w  #pos_a,2(a6)
    wr<W>(A[6] + head::pos_b, move<W>(0x1E00));                                         // move.w  #$1e00,4(a6)
    wr<W>(A[6] + head::code, move<W>(timed_set_piece::header_code_first));              // move.w  #$29bf,12(a6)
    wr<W>(A[6] + set_piece::header_zoom, move<W>(timed_set_piece::header_zoom_start));  // move.w  #$200,14(a6)
}

// The timeline's first steps: the parts run, the counter counts.
static void set_piece_run(uint32_t ret) {
    BSR(ret, zoom_parts_run);                      // bsr.w   zoom_parts_run
    rmw<W>(A[6] + set_piece::counter, add<W>, 1);  // addq.w  #1,24(a6)
}

// The timeline's last step: past the lifetime (unsigned), the parts are
// freed and the object ends. Ends the routine.
static void set_piece_end(uint16_t lifetime, uint32_t here) {
    cmp<W>(lifetime, rd<W>(A[6] + set_piece::counter));  // cmpi.w  #lifetime,24(a6)
    if (cc_hi()) {                                       // bls.s   .done
        BSR(here, zoom_parts_free);                      // bsr.w   zoom_parts_free
        JSR(here + 6, object_delete);                    // jsr     object_delete
    }
    movem_from_postinc<L>(kAllButA7, A[7]);  // .done: movem.l (sp)+,d0-d7/a0-a6
    RTS();                                   // rts
}

// An init of the plain form: the parts, the counter and nothing else.
static void set_piece_plain_init(uint32_t templ, uint32_t ret) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    HELPER(set_piece_parts(templ, ret));
    movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                   // rts
}

// A timeline with no work of its own.
static void set_piece_plain_frame(uint16_t lifetime, uint32_t ret) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    HELPER(set_piece_run(ret));
    set_piece_end(lifetime, ret + 16);
}

// ---- Set piece 1 ---------------------------------------------------------------

GAME_ROUTINE(0x0341F8, set_piece_1_init) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    HELPER(set_piece_parts(rom_set_piece_1_parts, 0x034206));
    set_piece_hold_players();
    movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                   // rts
}

GAME_ROUTINE(0x034222, set_piece_1_frame) { set_piece_plain_frame(500, 0x03422A); }

// ---- Set piece 2: the header as a shrinking zoomed sprite ---------------------

GAME_ROUTINE(0x03424A, set_piece_2_init) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    set_piece_header(0x0480);
    HELPER(set_piece_parts(rom_set_piece_2_parts, 0x03426E));
    set_piece_hold_players();
    movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                   // rts
}

// Counters 30-94: the frame steps on odd counters through four codes; four
// sprites round the corner while the zoom is above 1:1, one after; the zoom
// falls by 8 per frame down to 1:1, then by 4, and the sprite moves along A.
static void set_piece_2_header_sprite() {
    btst<B>(0, rd<B>(A[6] + set_piece::counter_low));                          // btst    #0,25(a6)
    if (cc_ne()) {                                                             // beq.s   .code
        rmw<W>(A[6] + head::code, add<W>, timed_set_piece::header_code_step);  // addi.w  #20,12(a6)
        cmp<W>(timed_set_piece::header_code_end, rd<W>(A[6] + head::code));    // cmpi.w  #$2a0f,12(a6)
        if (cc_cc())
            wr<W>(A[6] + head::code, move<W>(timed_set_piece::header_code_first));  // bcs.s / move.w #$29bf,12(a6)
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                          // .code: move.w 2(a6),d1
    put<W>(D[1], sub<W>(0x0800, D[1]));                                        // subi.w  #$800,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                          // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0A00, D[2]));                                        // subi.w  #$a00,d2
    put<W>(D[3], move<W>(timed_set_piece::header_attr));                       // move.w  #$430,d3
    put<W>(D[4], move<W>(rd<W>(A[6] + head::code)));                           // move.w  12(a6),d4
    put<W>(D[5], move<W>(timed_set_piece::header_size));                       // move.w  #$405,d5
    put<W>(D[6], move<W>(rd<W>(A[6] + set_piece::header_zoom)));               // move.w  14(a6),d6
    put(D[6], swap(D[6]));                                                     // swap    d6
    put<W>(D[6], move<W>(rd<W>(A[6] + set_piece::header_zoom)));               // move.w  14(a6),d6
    cmp<W>(timed_set_piece::zoom_1to1, rd<W>(A[6] + set_piece::header_zoom));  // cmpi.w  #$100,14(a6)
    if (cc_hi()) {                                                             // bls.s   .one
        put<W>(D[1], sub<W>(0x40, D[1]));                                      // subi.w  #$40,d1
        JSR(0x0342F0, sprite_put_regs_zoom_keep_staged_d4);  // jsr     sprite_put_regs_zoom_keep_staged_d4
        put<W>(D[2], sub<W>(0x40, D[2]));                    // subi.w  #$40,d2
        JSR(0x0342FA, sprite_put_regs_zoom_keep_staged_d4);  // jsr     sprite_put_regs_zoom_keep_staged_d4
        put<W>(D[1], add<W>(0x40, D[1]));                    // addi.w  #$40,d1
        JSR(0x034304, sprite_put_regs_zoom_keep_staged_d4);  // jsr     sprite_put_regs_zoom_keep_staged_d4
        put<W>(D[2], add<W>(0x40, D[2]));                    // addi.w  #$40,d2
        JSR(0x03430E, sprite_put_regs_zoom_keep_staged_d4);  // jsr     sprite_put_regs_zoom_keep_staged_d4
    } else {                                                 // bra.s   .shrink
        JSR(0x034318, sprite_put_regs_zoom_keep_staged_d4);  // .one: jsr sprite_put_regs_zoom_keep_staged_d4
    }
    rmw<W>(A[6] + set_piece::header_zoom, sub<W>, 4);                          // .shrink: subq.w #4,14(a6)
    cmp<W>(timed_set_piece::zoom_1to1, rd<W>(A[6] + set_piece::header_zoom));  // cmpi.w  #$100,14(a6)
    if (cc_hi()) rmw<W>(A[6] + set_piece::header_zoom, sub<W>, 4);             // bls.s / subq.w #4,14(a6)
    rmw<W>(A[6] + head::pos_a, add<W>, 0x80);                                  // addi.w  #$80,2(a6)
}

GAME_ROUTINE(0x03428C, set_piece_2_frame) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    HELPER(set_piece_run(0x034294));
    put<W>(D[0], move<W>(rd<W>(A[6] + set_piece::counter)));  // move.w  24(a6),d0
    put<W>(D[0], sub<W>(30, D[0]));                           // subi.w  #30,d0
    if (cc_pl()) {                                            // bmi.s   .end
        cmp<W>(94 - 30, D[0]);                                // cmpi.w  #64,d0
        if (cc_ls()) HELPER(set_piece_2_header_sprite());     // bhi.s   .end
    }
    set_piece_end(430, 0x034336);  // .end
}

// ---- Set piece 3: two spawns and two tile stamps -------------------------------

GAME_ROUTINE(0x034354, set_piece_3_init) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    set_piece_header(0xFE00);
    HELPER(set_piece_parts(rom_set_piece_3_parts, 0x034378));
    set_piece_hold_players();
    movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                   // rts
}

// Object type 0xAF with the first 8 bytes of the spawn block written; the
// rest of the block holds what earlier users left there.
static void set_piece_3_spawn(uint16_t a, uint16_t b, uint16_t c, uint32_t ret) {
    A[0] = ram_spawn_params;                // lea     ram_spawn_params,a0
    wr<W>(postinc(A[0]), move<W>(a));       // move.w  #a,(a0)+
    wr<W>(postinc(A[0]), move<W>(b));       // move.w  #b,(a0)+
    wr<W>(postinc(A[0]), move<W>(c));       // move.w  #c,(a0)+
    wr<W>(postinc(A[0]), move<W>(0x00C0));  // move.w  #$c0,(a0)+
    put(D[0], moveq(7));                    // moveq   #7,d0
    put(D[3], move<L>(0xAF000000));         // move.l  #$af000000,d3
    JSR(ret, create_task_with_block);       // jsr     create_task_with_block
}

static void set_piece_3_stamp(uint32_t vram, uint32_t first_tile, int8_t rows, uint32_t ret) {
    A[0] = vram;                     // lea     vram,a0
    put(D[0], move<L>(first_tile));  // move.l  #first_tile,d0
    put(D[2], moveq(9));             // moveq   #9,d2
    put(D[3], moveq(rows));          // moveq   #rows,d3
    JSR(ret, fill_tile_block);       // jsr     fill_tile_block
}

GAME_ROUTINE(0x034396, set_piece_3_frame) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    HELPER(set_piece_run(0x03439E));
    put<W>(D[0], move<W>(rd<W>(A[6] + set_piece::counter)));  // move.w  24(a6),d0
    cmp<W>(10, D[0]);                                         // cmpi.w  #10,d0
    if (cc_eq()) {                                            // bne.s   .c30
        HELPER(set_piece_3_spawn(0x5400, 0x3600, 0x3400, 0x0343CE));
    } else {
        cmp<W>(30, D[0]);  // .c30: cmpi.w #30,d0
        if (cc_eq()) {     // bne.s   .c96
            HELPER(set_piece_3_spawn(0x7000, 0x1E00, 0x1E00, 0x034402));
        } else {
            cmp<W>(96, D[0]);  // .c96: cmpi.w #96,d0
            if (cc_eq()) {     // bne.s   .c180
                HELPER(set_piece_3_stamp(0x700640, 0x51001660, 5, 0x034420));
            } else {
                cmp<W>(180, D[0]);                                                          // .c180: cmpi.w #180,d0
                if (cc_eq()) HELPER(set_piece_3_stamp(0x7002AC, 0x5100169C, 9, 0x03443E));  // bne.s .end
            }
        }
    }
    set_piece_end(600, 0x03444C);  // .end
}

// ---- Set piece 4: two orbit records --------------------------------------------

GAME_ROUTINE(0x03446A, set_piece_4_init) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    HELPER(set_piece_parts(rom_set_piece_4_parts, 0x034478));
    A[0] = ram_orbit_records;  // lea     $10531c,a0
    for (const auto& record : timed_set_piece::orbit_start) {
        for (uint16_t w : record) wr<W>(postinc(A[0]), move<W>(w));  // move.w  #w,(a0)+
        wr<L>(postinc(A[0]), move<L>(0));                            // move.l  #0,(a0)+
    }
    movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                   // rts
}

// The zoom change while the direction lies in 16-48: toward the middle of
// the half turn it shrinks or grows by the sign of the turn; at 32 the turn
// reverses.
static void orbit_zoom() {
    cmp<W>(32, D[0]);                                         // cmpi.w  #32,d0
    if (cc_eq()) {                                            // bne.s   .side
        rmw<W>(A[0] + timed_set_piece::orbit::turn, neg<W>);  // neg.w   8(a0)
        return;                                               // bra.s   .drift
    }
    if (cc_cs()) {                                                            // bhi.s   .above
        tst<W>(rd<W>(A[0] + timed_set_piece::orbit::turn));                   // tst.w   8(a0)
        if (cc_pl()) rmw<W>(A[0] + timed_set_piece::orbit::zoom, sub<W>, 8);  // bmi.s / subq.w #8,12(a0)
        else rmw<W>(A[0] + timed_set_piece::orbit::zoom, add<W>, 8);          // addq.w  #8,12(a0)
        return;                                                               // bra.s   .drift
    }
    tst<W>(rd<W>(A[0] + timed_set_piece::orbit::turn));                   // .above: tst.w 8(a0)
    if (cc_pl()) rmw<W>(A[0] + timed_set_piece::orbit::zoom, add<W>, 8);  // bmi.s / addq.w #8,12(a0)
    else rmw<W>(A[0] + timed_set_piece::orbit::zoom, sub<W>, 8);          // subq.w  #8,12(a0)
}

// One frame of orbit record A0: the main motion and its turn, the zoom and
// the drift on axis B, and while the record is young the offset motion.
static void orbit_step(uint32_t ret) {
    put<W>(D[0], move<W>(rd<W>(A[0] + timed_set_piece::orbit::speed)));      // move.w  4(a0),d0
    put<W>(D[1], move<W>(rd<W>(A[0] + timed_set_piece::orbit::direction)));  // move.w  6(a0),d1
    JSR(ret, velocity_from_direction);                                       // jsr     velocity_from_direction
    rmw<W>(A[0] + timed_set_piece::orbit::pos_a, add<W>, D[2]);              // add.w   d2,(a0)
    rmw<W>(A[0] + timed_set_piece::orbit::pos_b, add<W>, D[3]);              // add.w   d3,2(a0)
    put<W>(D[0], move<W>(rd<W>(A[0] + timed_set_piece::orbit::direction)));  // move.w  6(a0),d0
    put<W>(D[0], add<W>(rd<W>(A[0] + timed_set_piece::orbit::turn), D[0]));  // add.w   8(a0),d0
    put<W>(D[0], and_<W>(0x3F, D[0]));                                       // andi.w  #$3f,d0
    wr<W>(A[0] + timed_set_piece::orbit::direction, move<W>(D[0]));          // move.w  d0,6(a0)
    cmp<W>(16, D[0]);                                                        // cmpi.w  #16,d0
    if (cc_cc()) {                                                           // bcs.s   .drift
        cmp<W>(48, D[0]);                                                    // cmpi.w  #48,d0
        if (cc_ls()) orbit_zoom();                                           // bhi.s   .drift
    }
    tst<W>(D[0]);                                                                   // .drift: tst.w d0
    if (cc_ne()) {                                                                  // beq.s   .pos_b
        cmp<W>(32, D[0]);                                                           // cmpi.w  #32,d0
        if (cc_cs()) rmw<W>(A[0] + timed_set_piece::orbit::drift, sub<W>, 4);       // bcc.s / subq.w #4,14(a0)
        else if (cc_ne()) rmw<W>(A[0] + timed_set_piece::orbit::drift, add<W>, 4);  // beq.s / addq.w #4,14(a0)
    }
    put<W>(D[0], move<W>(rd<W>(A[0] + timed_set_piece::orbit::drift)));              // .pos_b: move.w 14(a0),d0
    rmw<W>(A[0] + timed_set_piece::orbit::pos_b, add<W>, D[0]);                      // add.w   d0,2(a0)
    cmp<W>(224, rd<W>(A[0] + timed_set_piece::orbit::age));                          // cmpi.w  #224,26(a0)
    if (cc_lt()) {                                                                   // bge.s   .age
        cmp<W>(700, rd<W>(A[6] + set_piece::counter));                               // cmpi.w  #700,24(a6)
        if (cc_cc()) rmw<W>(A[0] + timed_set_piece::orbit::off_a, add<W>, 0x20);     // bcs.s / addi.w #$20,16(a0)
        put<W>(D[0], move<W>(rd<W>(A[0] + timed_set_piece::orbit::off_speed)));      // move.w  20(a0),d0
        put<W>(D[1], move<W>(rd<W>(A[0] + timed_set_piece::orbit::off_direction)));  // move.w  22(a0),d1
        JSR(ret + 0x5A, velocity_from_direction);                                    // jsr     velocity_from_direction
        rmw<W>(A[0] + timed_set_piece::orbit::off_a, add<W>, D[2]);                  // add.w   d2,16(a0)
        rmw<W>(A[0] + timed_set_piece::orbit::off_b, add<W>, D[3]);                  // add.w   d3,18(a0)
        put<W>(D[0], move<W>(rd<W>(A[0] + timed_set_piece::orbit::off_direction)));  // move.w  22(a0),d0
        put<W>(D[0], add<W>(rd<W>(A[0] + timed_set_piece::orbit::off_turn), D[0]));  // add.w   24(a0),d0
        put<W>(D[0], and_<W>(0x3F, D[0]));                                           // andi.w  #$3f,d0
        wr<W>(A[0] + timed_set_piece::orbit::off_direction, move<W>(D[0]));          // move.w  d0,22(a0)
        cmp<W>(16, rd<W>(A[0] + timed_set_piece::orbit::age));                       // cmpi.w  #16,26(a0)
        if (cc_lt()) {                                                               // bge.s   .late
            rmw<W>(A[0] + timed_set_piece::orbit::off_speed, sub<W>, 8);             // subq.w  #8,20(a0)
        } else {                                                                     // bra.s   .age
            cmp<W>(192, rd<W>(A[0] + timed_set_piece::orbit::age));                  // .late: cmpi.w #192,26(a0)
            if (cc_ge()) rmw<W>(A[0] + timed_set_piece::orbit::off_speed, add<W>, 2);  // blt.s / addq.w #2,20(a0)
        }
    }
    rmw<W>(A[0] + timed_set_piece::orbit::anim, add<W>, 1);  // .age: addq.w #1,10(a0)
    rmw<W>(A[0] + timed_set_piece::orbit::age, add<W>, 1);   // addq.w  #1,26(a0)
}

GAME_ROUTINE(0x03450C, set_piece_4_frame) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    HELPER(set_piece_run(0x034514));
    put<W>(D[0], move<W>(rd<W>(A[6] + set_piece::counter)));  // move.w  24(a6),d0
    put<W>(D[0], sub<W>(560, D[0]));                          // subi.w  #560,d0
    if (cc_pl()) {                                            // bmi.s   .end
        A[0] = ram_orbit_records;                             // lea     $10531c,a0
        HELPER(orbit_step(0x034530));
        A[0] = ram_orbit_records + timed_set_piece::orbit_size;  // lea     $10533c,a0
        HELPER(orbit_step(0x0345C2));
    }
    set_piece_end(2000, 0x034664);  // .end
}

// ---- Set pieces 5-7 -------------------------------------------------------------

GAME_ROUTINE(0x034684, set_piece_5_init) { set_piece_plain_init(rom_set_piece_5_parts, 0x034692); }

GAME_ROUTINE(0x03469E, set_piece_5_frame) { set_piece_plain_frame(2000, 0x0346A6); }

// Both templates of set piece 6: the second when player 1's start is newly
// pressed while player 2's is held.
GAME_ROUTINE(0x0346C6, set_piece_6_init) {
    movem_to_predec<L>(kAllButA7, A[7]);                          // movem.l d0-d7/a0-a6,-(sp)
    A[0] = rom_set_piece_6_parts;                                 // lea     rom_set_piece_6_parts,a0
    btst<B>(timed_set_piece::start_bit, rd<B>(ram_new_p1));       // btst    #7,$104497
    if (cc_ne()) {                                                // beq.s   .alloc
        btst<B>(timed_set_piece::start_bit, rd<B>(ram_held_p2));  // btst    #7,$104498
        if (cc_ne()) A[0] = rom_set_piece_6_parts_both;           // beq.s / lea rom_set_piece_6_parts_both,a0
    }
    BSR(0x0346F0, zoom_parts_alloc);         // .alloc: bsr.w zoom_parts_alloc
    clr<W>(A[6] + set_piece::counter);       // clr.w   24(a6)
    movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                   // rts
}

GAME_ROUTINE(0x034700, set_piece_6_frame) { set_piece_plain_frame(2000, 0x034708); }

GAME_ROUTINE(0x034728, set_piece_7_init) { set_piece_plain_init(rom_set_piece_7_parts, 0x034736); }

GAME_ROUTINE(0x034742, set_piece_7_frame) { set_piece_plain_frame(30000, 0x03474A); }

}  // namespace game
