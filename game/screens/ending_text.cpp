// The drawing pieces of the ending: the pages of pre-drawn text sprites read
// from a script in the program ROM, each item wiped in and out by a
// stretched cover sprite; the field of particles that drift along axis A;
// the glyph blocks that build tile pictures; and the typewriter that prints
// part of an ASCII string as sprites (also used by the stage introduction).
#include "game/routine.h"
#include "game/screens/ending_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t kShowAttr = 0x0720, kCoverAttr = 0x0900;
constexpr uint32_t kHeaderA = 0x3F00, kHeaderB = 0x0400, kWideSize = 0x010B;
constexpr uint32_t kNarrowFirst = 0xDB2C, kNarrowLast = 0xDB9D, kNarrowSize = 0x0106;
constexpr uint32_t kNarrowB = 0x1900, kWideB = 0x0F00;
constexpr uint32_t kParticleTop = 0x4600, kParticleBottom = 0x03C0;
constexpr uint32_t kCharOffset = 0x58, kCharStep = 0x0200;
constexpr uint32_t kGlyphColumnBack = 0x508;
}  // namespace

// One page item: its show counter c1 at (A3), its cover counter c2 at 2(A3);
// D1/D2/D4/D5 = position, code and size.
static void page_item(uint32_t ret_show, uint32_t ret_grow, uint32_t ret_cover) {
    rmw<W>(A[3], sub<W>, 1);                           // subq.w  #1,(a3)
    put<W>(D[0], move<W>(rd<W>(A[3])));                // move.w  (a3),d0
    if (cc_pl()) {                                     // bmi.s   .cover
        put<W>(D[3], move<W>(kShowAttr));              // move.w  #$720,d3
        put(D[6], move<L>(sprite_entry::zoom_1to1));   // move.l  #$1000100,d6
        JSR(ret_show, sprite_put_regs_zoom_keep);      // jsr     sprite_put_regs_zoom_keep
        cmp<W>(8, D[0]);                               // cmpi.w  #8,d0
        if (cc_lt()) {                                 // bge.s   .cover
            put<W>(D[3], move<W>(kCoverAttr));         // move.w  #$900,d3
            put(D[6], moveq(8));                       // moveq   #8,d6
            put<W>(D[6], sub<W>(D[0], D[6]));          // sub.w   d0,d6
            put<W>(D[6], lsl<W>(5, D[6]));             // lsl.w   #5,d6
            put(D[6], swap(D[6]));                     // swap    d6
            put<W>(D[6], move<W>(0x0100));             // move.w  #$100,d6
            JSR(ret_grow, sprite_put_regs_zoom_keep);  // jsr     sprite_put_regs_zoom_keep
        }
    }
    rmw<W>(A[3] + 2, sub<W>, 1);                  // .cover: subq.w #1,2(a3)
    put<W>(D[0], move<W>(rd<W>(A[3] + 2)));       // move.w  2(a3),d0
    if (cc_le()) return;                          // ble.s   .done
    put<W>(D[3], move<W>(kCoverAttr));            // move.w  #$900,d3
    put(D[6], move<L>(sprite_entry::zoom_1to1));  // move.l  #$1000100,d6
    cmp<W>(8, D[0]);                              // cmpi.w  #8,d0
    if (cc_lt()) {                                // bge.s   .full
        put<W>(D[6], move<W>(D[0]));              // move.w  d0,d6
        put<W>(D[6], lsl<W>(5, D[6]));            // lsl.w   #5,d6
        put(D[6], swap(D[6]));                    // swap    d6
        put<W>(D[6], move<W>(0x0100));            // move.w  #$100,d6
    }
    JSR(ret_cover, sprite_put_regs_zoom_keep);  // .full: jsr sprite_put_regs_zoom_keep
}

// The counter pair at A4 + offset := (show, cover).
static void set_pair(uint32_t offset, uint32_t show, uint32_t cover) {
    wr<W>(A[4] + offset, move<W>(show));       // move.w  #show,offset(a4)
    wr<W>(A[4] + offset + 2, move<W>(cover));  // move.w  #cover,offset+2(a4)
}

GAME_ROUTINE(0x04536E, ending_text_pages) {
    movem_to_predec<L>(kAllButA7, A[7]);                                     // movem.l d0-d7/a0-a6,-(sp)
    A[4] = ram_ending_text_state;                                            // lea     $1052dc,a4
    A[1] = rd<L>(A[4] + ending_text::page);                                  // movea.l (a4),a1
    put<W>(D[7], move<W>(rd<W>(postinc(A[1]))));                             // move.w  (a1)+,d7
    cmp<W>(ending_text::script_end, D[7]);                                   // cmpi.w  #$ff,d7
    if (cc_eq()) {                                                           // bne.s   .page
        rmw<B>(A[4] + ending_text::flags, bset<B>, ending_text::ended_bit);  // bset #7,4(a4)
        rmw<W>(A[4] + ending_text::after_end, add<W>, 1);                    // addq.w  #1,6(a4)
        movem_from_postinc<L>(kAllButA7, A[7]);                              // movem.l (sp)+,d0-d7/a0-a6
        RTS();                                                               // rts
    }
    put<W>(D[4], move<W>(rd<W>(postinc(A[1]))));  // .page: move.w (a1)+,d4
    put<W>(D[1], move<W>(kHeaderA));              // move.w  #$3f00,d1
    put<W>(D[2], move<W>(kHeaderB));              // move.w  #$400,d2
    put<W>(D[5], move<W>(kWideSize));             // move.w  #$10b,d5
    A[3] = A[4] + ending_text::header_pair;       // lea     8(a4),a3
    HELPER(page_item(0x0453AE, 0x0453C4, 0x0453E4));
    put<W>(D[1], move<W>(0x0D00));                   // move.w  #$d00,d1
    tst<W>(D[7]);                                    // tst.w   d7
    if (cc_ne()) {                                   // beq.s   .lines
        put<W>(D[1], move<W>(0x0900));               // move.w  #$900,d1
        cmp<W>(1, D[7]);                             // cmpi.w  #1,d7
        if (cc_ne()) put<W>(D[1], move<W>(0x0500));  // beq.s / move.w #$500,d1
    }
    A[3] = A[4] + ending_text::line_pair0;  // .lines: lea 20(a4),a3
    do {
        put<W>(D[4], move<W>(rd<W>(postinc(A[1]))));  // .line: move.w (a1)+,d4
        put<W>(D[5], move<W>(kWideSize));             // move.w  #$10b,d5
        put<W>(D[2], move<W>(kWideB));                // move.w  #$f00,d2
        cmp<W>(kNarrowFirst, D[4]);                   // cmpi.w  #$db2c,d4
        if (cc_cc()) {                                // bcs.s   .item
            cmp<W>(kNarrowLast, D[4]);                // cmpi.w  #$db9d,d4
            if (cc_ls()) {                            // bhi.s   .item
                put<W>(D[5], move<W>(kNarrowSize));   // move.w  #$106,d5
                put<W>(D[2], move<W>(kNarrowB));      // move.w  #$1900,d2
            }
        }
        HELPER(page_item(0x045430, 0x045446, 0x045466));            // .item
        put<W>(D[1], add<W>(0x0400, D[1]));                         // addi.w  #$400,d1
        A[3] -= 4;                                                  // subq.l  #4,a3
    } while (dbra(D[7]));                                           // dbra    d7,.line
    put<W>(D[0], move<W>(rd<W>(A[4] + ending_text::header_pair)));  // move.w  8(a4),d0
    put<W>(D[0], add<W>(10, D[0]));                                 // addi.w  #10,d0
    if (cc_mi()) {                                                  // bpl.s   .out
        wr<L>(A[4] + ending_text::page, move<L>(A[1]));             // move.l  a1,(a4)
        set_pair(ending_text::header_pair, 0x00B5, 0x000F);
        set_pair(0x0C, 0x00A9, 0x001B);
        set_pair(0x10, 0x00A9, 0x001B);
        set_pair(0x14, 0x00A9, 0x001B);
        tst<W>(rd<W>(A[1]));  // tst.w   (a1)
        if (cc_ne()) {        // beq.s   .out
            set_pair(0x14, 0x009D, 0x0027);
            cmp<W>(1, rd<W>(A[1]));  // cmpi.w  #1,(a1)
            if (cc_ne()) {           // beq.s   .out
                set_pair(0x10, 0x009D, 0x0027);
                set_pair(0x14, 0x0091, 0x0033);
            }
        }
    }
    movem_from_postinc<L>(kAllButA7, A[7]);  // .out: movem.l (sp)+,d0-d7/a0-a6
    RTS();                                   // rts
}

// ---- Particles ---------------------------------------------------------------

// D0.w := random byte x 0x40, from the second random table.
static void random_times_40(uint32_t ret) {
    JSR(ret, random_byte_b);        // jsr     random_byte_b
    put<W>(D[0], lsl<W>(6, D[0]));  // lsl.w   #6,d0
}

GAME_ROUTINE(0x04514A, ending_particles_init) {
    movem_to_predec<L>(kAllButA7, A[7]);                     // movem.l d0-d7/a0-a6,-(sp)
    A[0] = ram_ending_text_particles;                        // lea     $10535c,a0
    put<W>(D[7], move<W>(ending_text::particle_count - 1));  // move.w  #511,d7
    do {
        HELPER(random_times_40(0x045160));    // .init: jsr random_byte_b / lsl.w #6,d0
        put<W>(D[0], sub<W>(0x0400, D[0]));   // subi.w  #$400,d0
        wr<W>(postinc(A[0]), move<W>(D[0]));  // move.w  d0,(a0)+
        HELPER(random_times_40(0x04516E));    // jsr     random_byte_b / lsl.w #6,d0
        wr<W>(postinc(A[0]), move<W>(D[0]));  // move.w  d0,(a0)+
    } while (dbra(D[7]));                     // dbra    d7,.init
    movem_from_postinc<L>(kAllButA7, A[7]);   // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                    // rts
}

// A particle that left the field: axis B anywhere, axis A := one of 32
// places 0x40 apart from `base`.
static void particle_respawn(uint32_t base, uint32_t ret_b, uint32_t ret_a) {
    HELPER(random_times_40(ret_b));       // jsr     random_byte_b / lsl.w #6,d0
    put<W>(D[0], sub<W>(0x0400, D[0]));   // subi.w  #$400,d0
    put<W>(D[2], move<W>(D[0]));          // move.w  d0,d2
    JSR(ret_a, random_byte_b);            // jsr     random_byte_b
    put<W>(D[0], and_<W>(0x001F, D[0]));  // andi.w  #$1f,d0
    put<W>(D[0], lsl<W>(6, D[0]));        // lsl.w   #6,d0
    put<W>(D[0], add<W>(base, D[0]));     // addi.w  #base,d0
    put<W>(D[1], move<W>(D[0]));          // move.w  d0,d1
}

GAME_ROUTINE(0x045190, ending_particles_update) {
    movem_to_predec<L>(kAllButA7, A[7]);             // movem.l d0-d7/a0-a6,-(sp)
    A[0] = ram_ending_text_particles;                // lea     $10535c,a0
    A[2] = rom_ending_particle_codes;                // lea     $4527c,a2
    A[3] = rom_ending_particle_speeds;               // lea     $4528c,a3
    put<W>(D[5], move<W>(sprite_entry::tiles_1x1));  // move.w  #$101,d5
    put(D[7], moveq(87));                            // moveq   #87,d7
    put<W>(D[4], move<W>(rd<W>(postinc(A[2]))));     // move.w  (a2)+,d4
    do {
        put<W>(D[6], move<W>(D[7]));  // .group: move.w d7,d6
        do {
            put<W>(D[1], move<W>(rd<W>(A[0])));       // .particle: move.w (a0),d1
            put<W>(D[2], move<W>(rd<W>(A[0] + 2)));   // move.w  2(a0),d2
            put<W>(D[1], sub<W>(rd<W>(A[3]), D[1]));  // sub.w   (a3),d1
            tst<W>(rd<W>(ram_ending_layer0_step));    // tst.w   $10dd0c
            if (cc_mi()) {                            // bpl.s   .still
                put<W>(D[1], add<W>(0x20, D[1]));     // addi.w  #$20,d1
            } else if (cc_ne()) {                     // .still: beq.s .edges
                put<W>(D[1], sub<W>(0x20, D[1]));     // subi.w  #$20,d1
            }
            cmp<W>(kParticleTop, D[1]);  // .edges: cmpi.w #$4600,d1
            if (cc_ge()) {               // blt.s   .bottom
                // Kept as the game does it: a particle pushed past the top
                // comes back near the bottom, not at the far top.
                HELPER(particle_respawn(0x0500, 0x0451DA, 0x0451E6));
            } else {
                cmp<W>(kParticleBottom, D[1]);  // .bottom: cmpi.w #$3c0,d1
                if (cc_lt()) HELPER(particle_respawn(0x3E80, 0x045200, 0x04520C));
            }
            wr<W>(A[0], move<W>(D[1]));               // .draw: move.w d1,(a0)
            wr<W>(A[0] + 2, move<W>(D[2]));           // move.w  d2,2(a0)
            put<W>(D[3], move<W>(D[6]));              // move.w  d6,d3
            put<W>(D[3], and_<W>(3, D[3]));           // andi.w  #3,d3
            put<W>(D[3], lsl<W>(2, D[3]));            // lsl.w   #2,d3
            put<W>(D[3], add<W>(0x0910, D[3]));       // addi.w  #$910,d3
            JSR(0x045266, sprite_put_regs_keep_a0);   // jsr     sprite_put_regs_keep_a0
            A[0] += 4;                                // addq.l  #4,a0
        } while (dbra(D[6]));                         // dbra    d6,.particle
        A[3] += 2;                                    // addq.l  #2,a3
        put<W>(D[4], move<W>(rd<W>(postinc(A[2]))));  // move.w  (a2)+,d4
        put<W>(D[7], sub<W>(16, D[7]));               // subi.w  #16,d7
    } while (cc_pl());                                // bpl.s   .group
    movem_from_postinc<L>(kAllButA7, A[7]);           // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                            // rts
}

// ---- Glyph blocks and text -------------------------------------------------

GAME_ROUTINE(0x0456B0, glyph_block_draw_8x5) {
    put(D[7], moveq(7));     // moveq   #7,d7
    put(D[6], moveq(4));     // moveq   #4,d6
    TAIL(glyph_block_draw);  // runs on into glyph_block_draw
}

// A0 = top of the first column, D0 = the first tile value. Each glyph is a
// 2x2 tile square two rows high; the columns lie two tile columns apart,
// each one lower in memory than the last.
GAME_ROUTINE(0x0456B8, glyph_block_draw) {
    do {
        put<W>(D[5], move<W>(D[6]));  // .column: move.w d6,d5
        do {
            movem_to_predec<L>(d_regs(0) | a_regs(0), A[7]);     // .glyph: movem.l d0/a0,-(sp)
            JSR(0x0456C4, put_tile_2x2);                         // jsr     put_tile_2x2
            movem_from_postinc<L>(d_regs(0) | a_regs(0), A[7]);  // movem.l (sp)+,d0/a0
            put(D[0], add<L>(4, D[0]));                          // addq.l  #4,d0
            A[0] += 0x100;                                       // lea     $100(a0),a0
        } while (dbra(D[5]));                                    // dbra    d5,.glyph
        put(D[0], add<L>(0x14, D[0]));                           // addi.l  #$14,d0
        // Back up the column's glyph rows and on to the next column two
        // tile columns (8 bytes) lower, so that blocks drawn 0x500 apart
        // tile without a gap or an overlap.
        A[0] -= kGlyphColumnBack;  // lea     -$508(a0),a0
    } while (dbra(D[7]));          // dbra    d7,.column
    RTS();                         // rts
}

GAME_ROUTINE(0x045768, print_text_count) {
    movem_to_predec<L>(d_regs(0, 7) | a_regs(0, 1), A[7]);  // movem.l d0-d7/a0-a1,-(sp)
    put<W>(D[1], sub<W>(kCharStep, D[1]));                  // subi.w  #$200,d1
    put<W>(D[2], sub<W>(kCharStep, D[2]));                  // subi.w  #$200,d2
    put<W>(D[5], move<W>(sprite_entry::tiles_1x1));         // move.w  #$101,d5
    put<W>(D[6], sub<W>(1, D[6]));                          // subq.w  #1,d6
    bool ended = false;
    if (cc_pl()) {  // bmi.s   .draw
        do {
            tst<B>(rd<B>(postinc(A[1])));  // .skip: tst.b (a1)+
            if (cc_eq()) {                 // beq.s   .end
                ended = true;
                break;
            }
            put<W>(D[2], add<W>(kCharStep, D[2]));  // addi.w  #$200,d2
        } while (dbra(D[6]));                       // dbra    d6,.skip
    }
    if (!ended) {
        do {
            put(D[4], moveq(0));                          // .draw: moveq #0,d4
            put<B>(D[4], move<B>(rd<B>(postinc(A[1]))));  // move.b  (a1)+,d4
            if (cc_eq()) break;                           // beq.s   .end
            put<W>(D[4], add<W>(kCharOffset, D[4]));      // addi.w  #$58,d4
            JSR(0x0457A2, sprite_put_regs_keep_a0);       // jsr     sprite_put_regs_keep_a0
            put<W>(D[2], add<W>(kCharStep, D[2]));        // addi.w  #$200,d2
        } while (dbra(D[0]));                             // dbra    d0,.draw
    }
    movem_from_postinc<L>(d_regs(0, 7) | a_regs(0, 1), A[7]);  // .end: movem.l (sp)+,d0-d7/a0-a1
    RTS();                                                     // rts
}

}  // namespace game
