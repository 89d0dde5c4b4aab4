// Palette fades and colour rotation. The game keeps its working colours in
// a buffer in work RAM with a list of palette ranges that the interrupt
// handler uploads every frame; these routines fill the list and the buffer.
// A fade starter copies the start colours (palette RAM, the ROM palette
// image, black, white or full red) into the buffer and arms a fade that the
// per-frame update moves in 31 steps toward a descriptor's colours; a to-ROM
// starter writes final colours at once. The per-frame update also counts
// down the spawn hold and rotates a run of buffer colours every fourth frame.
#include "game/library/palette_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
enum class FadeFrom { PaletteRam, RomImage, Fill };
enum class ToRom { List, Offset, OffsetFloor, Fill };
}  // namespace

// The start of every starter: A1 := the control block; false (Z clear) when
// a fade or a to-ROM palette is still in force.
static bool fade_idle() {
    A[1] = ram_fade_ctl;  // lea     ram_fade_ctl,a1
    tst<W>(rd<W>(A[1]));  // tst.w   (a1)
    return cc_eq();       // bne.s   .busy
}

// The fade starters' copy: the ranges into the range list, and each range's
// start colours into the buffer (from palette RAM, the ROM palette image or
// the fill colour D2.w). A0 ends behind the ranges.
static void copy_fade_ranges(FadeFrom from) {
    A[2] = ram_palette_ranges;                    // lea     ram_palette_ranges,a2
    put<W>(D[0], move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,d0
    wr<W>(postinc(A[2]), move<W>(D[0]));          // move.w  d0,(a2)+
    // Mended: for a range count of 0 the game runs the DBRA 65,536 times over
    // the descriptor and wipes work RAM; here it copies no range.
    if (lo<W>(D[0]) == 0) return;
    put<W>(D[0], sub<W>(1, D[0]));  // subq.w  #1,d0
    A[4] = ram_palette_buffer;      // lea     ram_palette_buffer,a4
    do {
        wr<L>(postinc(A[2]), move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,(a2)+
        put<W>(D[1], move<W>(rd<W>(postinc(A[0]))));          // move.w  (a0)+,d1
        wr<W>(postinc(A[2]), move<W>(D[1]));                  // move.w  d1,(a2)+
        if (from != FadeFrom::Fill) {
            uint32_t base = from == FadeFrom::PaletteRam ? palette_ram_base : rom_palette_images;
            put(D[3], move<L>(base));                // move.l  #base,d3
            put<W>(D[3], move<W>(rd<W>(A[2] - 6)));  // move.w  -6(a2),d3  (the range's offset)
            A[3] = D[3];                             // movea.l d3,a3
        }
        do {
            if (from == FadeFrom::Fill) {
                wr<W>(postinc(A[4]), move<W>(D[2]));  // move.w  d2,(a4)+
            } else {
                wr<W>(postinc(A[4]), move<W>(rd<W>(postinc(A[3]))));  // move.w (a3)+,(a4)+
            }
        } while (dbra(D[1]));  // dbra    d1,.colour
    } while (dbra(D[0]));      // dbra    d0,.range
}

GAME_ROUTINE(0x045A38, palette_fade_start) {
    if (!fade_idle()) RTS();
    copy_fade_ranges(FadeFrom::PaletteRam);
    TAIL(fade_arm);  // runs on into fade_arm
}

GAME_ROUTINE(0x045A74, fade_arm) {
    wr<L>(A[1] + fade::mode, move<L>(0x00040000));  // move.l  #$40000,(a1)
    wr<L>(A[1] + fade::descriptor, move<L>(A[0]));  // move.l  a0,66(a1)
    clr<W>(A[1] + fade::divider);                   // clr.w   70(a1)
    put<W>(D[1], move<W>(0x00F8));                  // move.w  #$f8,d1
    put<W>(D[2], move<W>(0x00F8));                  // move.w  #$f8,d2
    put(D[0], moveq(31));                           // moveq   #31,d0
    A[1] += fade::weights;                          // lea     72(a1),a1
    do {
        wr<W>(postinc(A[1]), move<W>(D[1]));  // move.w  d1,(a1)+
        put<W>(D[1], add<W>(D[2], D[1]));     // add.w   d2,d1
    } while (dbra(D[0]));                     // dbra    d0,.weight
    put(D[0], moveq(0));                      // moveq   #0,d0
    RTS();
}

GAME_ROUTINE(0x045A9A, palette_fade_rom_palette) {
    if (!fade_idle()) RTS();
    copy_fade_ranges(FadeFrom::RomImage);
    TAIL(fade_arm);  // bra     fade_arm
}

GAME_ROUTINE(0x045AD8, palette_fade_black) {
    if (!fade_idle()) RTS();
    put(D[2], moveq(0));  // moveq   #0,d2
    copy_fade_ranges(FadeFrom::Fill);
    TAIL(fade_arm);  // bra     fade_arm
}

GAME_ROUTINE(0x045B0A, palette_fade_white) {
    if (!fade_idle()) RTS();
    put<W>(D[2], move<W>(0x7FFF));  // move.w  #$7fff,d2
    copy_fade_ranges(FadeFrom::Fill);
    TAIL(fade_arm);  // bra     fade_arm
}

GAME_ROUTINE(0x045B3E, palette_fade_red) {
    if (!fade_idle()) RTS();
    put<W>(D[2], move<W>(0x03E0));  // move.w  #$3e0,d2
    copy_fade_ranges(FadeFrom::Fill);
    TAIL(fade_arm);  // bra     fade_arm
}

// One component of an adjusted colour: D2.w := D2.w + D4.w, clamped to
// floor..31 (a sum with bit 15 set counts as below the floor).
static void clamp_component(uint32_t floor) {
    put<W>(D[2], add<W>(D[4], D[2]));                  // add.w   d4,d2
    if (cc_mi()) {                                     // bpl.s   .positive
        put(D[2], moveq(static_cast<int8_t>(floor)));  // moveq   #floor,d2
        return;
    }
    if (floor != 0) {
        cmp<W>(floor, D[2]);                               // cmpi.w  #floor,d2
        if (cc_cs()) {                                     // bcc.s   .high
            put(D[2], moveq(static_cast<int8_t>(floor)));  // moveq   #floor,d2
            return;
        }
    }
    cmp<W>(32, D[2]);                   // cmpi.w  #32,d2
    if (cc_cc()) put(D[2], moveq(31));  // bcs.s / moveq #31,d2
}

// The offset starters' colour: the list's next colour with D4.w added to each
// component, written to the buffer; D1-D3 are kept around it.
static void put_adjusted_colour(bool floor) {
    constexpr uint16_t kD1D3 = d_regs(1, 3);
    movem_to_predec<L>(kD1D3, A[7]);              // movem.l d1-d3,-(sp)
    put<W>(D[1], move<W>(rd<W>(postinc(A[3]))));  // move.w  (a3)+,d1
    put<W>(D[2], move<W>(D[1]));                  // move.w  d1,d2
    put<W>(D[2], and_<W>(0x001F, D[2]));          // andi.w  #$1f,d2
    clamp_component(floor ? 7 : 0);
    put<W>(D[3], move<W>(D[2]));          // move.w  d2,d3  (blue)
    put<W>(D[2], move<W>(D[1]));          // move.w  d1,d2
    put<W>(D[2], lsr<W>(5, D[2]));        // lsr.w   #5,d2
    put<W>(D[2], and_<W>(0x001F, D[2]));  // andi.w  #$1f,d2
    clamp_component(floor ? 3 : 0);
    put<W>(D[2], lsl<W>(5, D[2]));        // lsl.w   #5,d2
    put<W>(D[3], or_<W>(D[2], D[3]));     // or.w    d2,d3  (red)
    put<W>(D[2], move<W>(D[1]));          // move.w  d1,d2
    put<W>(D[2], lsr<W>(8, D[2]));        // lsr.w   #8,d2
    put<W>(D[2], lsr<W>(2, D[2]));        // lsr.w   #2,d2
    put<W>(D[2], and_<W>(0x001F, D[2]));  // andi.w  #$1f,d2
    clamp_component(floor ? 5 : 0);
    put<W>(D[2], lsl<W>(8, D[2]));        // lsl.w   #8,d2
    put<W>(D[2], lsl<W>(2, D[2]));        // lsl.w   #2,d2
    put<W>(D[3], or_<W>(D[2], D[3]));     // or.w    d2,d3  (green)
    wr<W>(postinc(A[1]), move<W>(D[3]));  // move.w  d3,(a1)+
    movem_from_postinc<L>(kD1D3, A[7]);   // movem.l (sp)+,d1-d3
}

// The to-ROM starters: mode 8, the ranges into the list and the listed
// colours (as they are, adjusted, or each list's first colour for its whole
// run) into the buffer, at most 0x200 colours.
static void to_rom_palette(ToRom kind) {
    wr<L>(A[1], move<L>(0x00080000));             // move.l  #$80000,(a1)
    A[2] = ram_palette_ranges;                    // lea     ram_palette_ranges,a2
    put<W>(D[0], move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,d0
    wr<W>(postinc(A[2]), move<W>(D[0]));          // move.w  d0,(a2)+
    // Mended: for a range count of 0 the game runs the DBRA 65,536 times;
    // here it writes no colour.
    if (lo<W>(D[0]) == 0) return;
    put<W>(D[0], sub<W>(1, D[0]));  // subq.w  #1,d0
    put<W>(D[3], move<W>(0x01FF));  // move.w  #$1ff,d3
    A[1] = ram_palette_buffer;      // lea     ram_palette_buffer,a1
    do {
        wr<W>(postinc(A[2]), move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,(a2)+
        put<W>(D[1], move<W>(rd<W>(postinc(A[0]))));          // move.w  (a0)+,d1
        wr<W>(postinc(A[2]), move<W>(D[1]));                  // move.w  d1,(a2)+
        wr<W>(postinc(A[2]), move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,(a2)+
        do {
            A[3] = rd<L>(postinc(A[0]));                  // movea.l (a0)+,a3
            put<W>(D[2], move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,d2
            do {
                switch (kind) {
                    case ToRom::List:
                        wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[3]))));  // move.w (a3)+,(a1)+
                        break;
                    case ToRom::Fill:
                        wr<W>(postinc(A[1]), move<W>(rd<W>(A[3])));  // move.w (a3),(a1)+
                        break;
                    case ToRom::Offset: put_adjusted_colour(false); break;
                    case ToRom::OffsetFloor: put_adjusted_colour(true); break;
                }
                if (!dbra(D[3])) return;  // dbra    d3,.more / rts
            } while (dbra(D[2]));         // dbra    d2,.colour
        } while (dbra(D[1]));             // dbra    d1,.list
    } while (dbra(D[0]));                 // dbra    d0,.range
}

GAME_ROUTINE(0x045B74, palette_fade_to_rom_list) {
    if (!fade_idle()) RTS();
    to_rom_palette(ToRom::List);
    RTS();
}

GAME_ROUTINE(0x045BBA, palette_fade_to_rom_offset) {
    if (!fade_idle()) RTS();
    to_rom_palette(ToRom::Offset);
    RTS();
}

GAME_ROUTINE(0x045C54, palette_fade_to_rom_offset_floor) {
    if (!fade_idle()) RTS();
    to_rom_palette(ToRom::OffsetFloor);
    RTS();
}

GAME_ROUTINE(0x045DAC, palette_fade_to_rom_fill) {
    if (!fade_idle()) RTS();
    to_rom_palette(ToRom::Fill);
    RTS();
}

// The rotation's group marks: one bit per 16-colour group the run at
// D0 = count << 16 | offset touches, in the longs from ram_colour_groups.
static void mark_rotated_groups() {
    put(D[1], move<L>(D[0]));             // move.l  d0,d1
    put(D[1], swap(D[1]));                // swap    d1  (count)
    put<W>(D[2], move<W>(D[1]));          // move.w  d1,d2
    put<W>(D[2], lsr<W>(4, D[2]));        // lsr.w   #4,d2
    put<W>(D[1], and_<W>(0x000F, D[1]));  // andi.w  #$f,d1
    put<W>(D[3], move<W>(D[0]));          // move.w  d0,d3
    put<W>(D[3], and_<W>(0x001E, D[3]));  // andi.w  #$1e,d3
    put<W>(D[3], lsr<W>(1, D[3]));        // lsr.w   #1,d3  (first colour in its group)
    put<W>(D[1], add<W>(D[3], D[1]));     // add.w   d3,d1
    put<W>(D[1], add<W>(15, D[1]));       // addi.w  #15,d1
    put<W>(D[1], lsr<W>(4, D[1]));        // lsr.w   #4,d1
    put<W>(D[2], add<W>(D[1], D[2]));     // add.w   d1,d2  (groups touched)
    put<W>(D[2], sub<W>(1, D[2]));        // subq.w  #1,d2
    put<W>(D[3], move<W>(D[0]));          // move.w  d0,d3
    put<W>(D[3], lsr<W>(5, D[3]));        // lsr.w   #5,d3
    put<W>(D[3], and_<W>(0x07FF, D[3]));  // andi.w  #$7ff,d3  (first group)
    put<W>(D[1], move<W>(D[3]));          // move.w  d3,d1
    put<W>(D[1], lsr<W>(3, D[1]));        // lsr.w   #3,d1
    put<W>(D[1], and_<W>(0x000C, D[1]));  // andi.w  #$c,d1
    A[1] = ram_colour_groups;             // lea     ram_colour_groups,a1
    adda_w(A[1], D[1]);                   // adda.w  d1,a1
    put<W>(D[3], and_<W>(0x001F, D[3]));  // andi.w  #31,d3
    put(D[1], move<L>(rd<L>(A[1])));      // move.l  (a1),d1
    do {
        put(D[1], bset<L>(D[3], D[1]));           // bset    d3,d1
        put<W>(D[3], add<W>(1, D[3]));            // addq.w  #1,d3
        cmp<W>(32, D[3]);                         // cmpi.w  #32,d3
        if (cc_cc()) {                            // bcs.s   .same_long
            wr<L>(postinc(A[1]), move<L>(D[1]));  // move.l  d1,(a1)+
            put(D[1], move<L>(rd<L>(A[1])));      // move.l  (a1),d1
            put(D[3], moveq(0));                  // moveq   #0,d3
        }
    } while (dbra(D[2]));        // dbra    d2,.bit
    wr<L>(A[1], move<L>(D[1]));  // move.l  d1,(a1)
}

// Every fourth frame: rotate the run of buffer colours that ram_colour_cycle
// names one place (down for a positive long, up for a negative one).
static void rotate_colours() {
    put(D[0], move<L>(rd<L>(ram_colour_cycle)));      // move.l  ram_colour_cycle,d0
    if (cc_eq()) return;                              // beq.s   .done
    put<W>(D[1], move<W>(rd<W>(ram_frame_counter)));  // move.w  ram_frame_counter,d1
    put<W>(D[1], and_<W>(3, D[1]));                   // andi.w  #3,d1
    if (cc_ne()) return;                              // bne.s   .done
    A[0] = ram_palette_buffer;                        // lea     ram_palette_buffer,a0
    adda_w(A[0], D[0]);                               // adda.w  d0,a0
    tst<L>(D[0]);                                     // tst.l   d0
    if (cc_pl()) {                                    // bmi.s   .backward
        put(D[1], move<L>(D[0]));                     // move.l  d0,d1
        put(D[1], swap(D[1]));                        // swap    d1
        cmp<W>(2, D[1]);                              // cmpi.w  #2,d1
        if (cc_cs()) return;                          // bcs.s   .done
        put<W>(D[1], sub<W>(2, D[1]));                // subq.w  #2,d1
        put<W>(D[3], move<W>(rd<W>(A[0])));           // move.w  (a0),d3
        do {
            wr<W>(postinc(A[0]), move<W>(rd<W>(A[0] + 2)));  // move.w  2(a0),(a0)+
        } while (dbra(D[1]));                                // dbra    d1,.down
        wr<W>(A[0], move<W>(D[3]));                          // move.w  d3,(a0)
    } else {
        put(D[0], swap(D[0]));                        // swap    d0
        put<W>(D[0], neg<W>(D[0]));                   // neg.w   d0  (count)
        cmp<W>(2, D[0]);                              // cmpi.w  #2,d0
        if (cc_cs()) return;                          // bcs.s   .done
        put(D[0], swap(D[0]));                        // swap    d0
        A[1] = A[0];                                  // movea.l a0,a1
        put<W>(D[2], move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,d2
        put(D[1], move<L>(D[0]));                     // move.l  d0,d1
        put(D[1], swap(D[1]));                        // swap    d1
        put<W>(D[1], sub<W>(2, D[1]));                // subq.w  #2,d1
        do {
            put<W>(D[3], move<W>(rd<W>(A[1])));   // move.w  (a1),d3
            wr<W>(postinc(A[1]), move<W>(D[2]));  // move.w  d2,(a1)+
            put<W>(D[2], move<W>(D[3]));          // move.w  d3,d2
        } while (dbra(D[1]));                     // dbra    d1,.up
        wr<W>(A[0], move<W>(D[2]));               // move.w  d2,(a0)
    }
    mark_rotated_groups();
}

GAME_ROUTINE(0x045E5C, palette_frame_update) {
    tst<W>(rd<W>(ram_spawn_hold));                                   // tst.w   ram_spawn_hold
    if (cc_ne()) rmw<W>(ram_spawn_hold, sub<W>, 1);                  // beq.s / subq.w #1,ram_spawn_hold
    A[0] = ram_fade_ctl;                                             // lea     ram_fade_ctl,a0
    put<W>(D[0], move<W>(rd<W>(A[0])));                              // move.w  (a0),d0
    put<W>(D[0], and_<W>(fade::mode_mask, D[0]));                    // andi.w  #$3c,d0
    wr<W>(postinc(A[0]), move<W>(D[0]));                             // move.w  d0,(a0)+
    JSR_COMPUTED(0x045E7A, rom_palette_mode_table + sext<W>(D[0]));  // jsr   modes(pc,d0.w)
    rotate_colours();
    RTS();
}

GAME_ROUTINE(0x045EB2, palette_mode_idle) { RTS(); }

GAME_ROUTINE(0x045F90, palette_fade_tick) {
    A[2] = rd<L>(A[0] + fade::descriptor - 2);          // movea.l 64(a0),a2
    put<W>(D[0], move<W>(rd<W>(postinc(A[2]))));        // move.w  (a2)+,d0  (the divider)
    if (cc_ne()) {                                      // beq.s   .step
        rmw<W>(A[0] + fade::divider - 2, add<W>, 1);    // addq.w  #1,68(a0)
        cmp<W>(rd<W>(A[0] + fade::divider - 2), D[0]);  // cmp.w   68(a0),d0
        if (cc_ne()) {                                  // beq.s   .due
            A[7] += 4;                                  // addq.l  #4,sp  (no step this frame)
            RTS();
        }
        clr<W>(A[0] + fade::divider - 2);  // clr.w   68(a0)
    }
    rmw<B>(A[0] + fade::step - 2, add<B>, 8);  // addq.b  #8,1(a0)
    if (cc_cs()) TAIL(palette_fade_finish);    // bcs.s   palette_fade_finish
    RTS();
}

GAME_ROUTINE(0x045FA8, palette_fade_finish) {
    put(D[0], moveq(0));                  // moveq   #0,d0
    A[0] = ram_fade_ctl;                  // lea     ram_fade_ctl,a0
    wr<W>(A[0], move<W>(D[0]));           // move.w  d0,(a0)
    A[1] = ram_palette_ranges;            // lea     ram_palette_ranges,a1
    put<W>(D[1], move<W>(rd<W>(A[1])));   // move.w  (a1),d1
    put<W>(D[1], sub<W>(1, D[1]));        // subq.w  #1,d1
    wr<W>(postinc(A[1]), move<W>(D[0]));  // move.w  d0,(a1)+
    // Mended: for an empty list (count 0) the game clears 65,536 entries over
    // work RAM; here it clears none.
    if (lo<W>(D[1]) != 0xFFFF) {
        do {
            wr<L>(postinc(A[1]), move<L>(D[0]));  // move.l  d0,(a1)+
            wr<W>(postinc(A[1]), move<W>(D[0]));  // move.w  d0,(a1)+
        } while (dbra(D[1]));                     // dbra    d1,.entry
    }
    A[7] += 4;  // addq.l  #4,sp  (returns past the caller)
    RTS();
}

GAME_ROUTINE(0x045FC4, palette_fade_step) {
    BSR(0x045FC6, palette_fade_tick);             // bsr.s   palette_fade_tick
    BSR(0x045FCA, palette_fade_levels);           // bsr.w   palette_fade_levels
    A[1] = ram_palette_buffer;                    // lea     ram_palette_buffer,a1
    A[4] = ram_palette_ranges;                    // lea     ram_palette_ranges,a4
    put<W>(D[5], move<W>(rd<W>(postinc(A[4]))));  // move.w  (a4)+,d5
    // Mended: for an empty list (count 0) the game steps 65,536 ranges; here
    // it steps none.
    if (lo<W>(D[5]) == 0) RTS();
    put<W>(D[5], sub<W>(1, D[5]));  // subq.w  #1,d5
    put<W>(D[7], move<W>(0x01FF));  // move.w  #$1ff,d7
    do {
        put(D[0], move<L>(rd<L>(postinc(A[4]))));  // move.l  (a4)+,d0  (low word: lists - 1)
        A[4] += 2;                                 // addq.l  #2,a4
        do {
            A[3] = rd<L>(postinc(A[2]));                  // movea.l (a2)+,a3
            put<W>(D[6], move<W>(rd<W>(postinc(A[2]))));  // move.w  (a2)+,d6
            do {
                put<W>(D[4], move<W>(rd<W>(postinc(A[3]))));  // move.w  (a3)+,d4
                put(D[4], swap(D[4]));                        // swap    d4
                put<W>(D[4], move<W>(rd<W>(A[1])));           // move.w  (a1),d4
                BSR(0x045FEE, palette_colour_step);           // bsr.s   palette_colour_step
                wr<W>(postinc(A[1]), move<W>(D[4]));          // move.w  d4,(a1)+
                if (!dbra(D[7])) RTS();                       // dbra    d7,.more / rts
            } while (dbra(D[6]));                             // dbra    d6,.colour
        } while (dbra(D[0]));                                 // dbra    d0,.list
    } while (dbra(D[5]));                                     // dbra    d5,.range
    RTS();
}

GAME_ROUTINE(0x046002, palette_colour_step) {
    put(D[1], moveq(2));  // moveq   #2,d1
    do {
        put<W>(D[2], move<W>(D[4]));                                 // move.w  d4,d2
        put<W>(D[2], and_<W>(0x001F, D[2]));                         // andi.w  #$1f,d2  (current)
        put(D[4], swap(D[4]));                                       // swap    d4
        put<W>(D[3], move<W>(D[4]));                                 // move.w  d4,d3
        put<W>(D[3], and_<W>(0x001F, D[3]));                         // andi.w  #$1f,d3  (target)
        put<W>(D[3], sub<W>(D[2], D[3]));                            // sub.w   d2,d3  (distance)
        if (cc_ne()) {                                               // beq.s   .keep
            if (cc_mi()) {                                           // bpl.s   .above
                put<W>(D[3], neg<W>(D[3]));                          // neg.w   d3
                put<W>(D[3], add<W>(D[3], D[3]));                    // add.w   d3,d3
                put<B>(D[3], move<B>(rd<B>(A[0] + sext<W>(D[3]))));  // move.b 0(a0,d3.w),d3
                put<B>(D[4], add<B>(D[3], D[4]));                    // add.b   d3,d4
            } else {
                put<W>(D[3], add<W>(D[3], D[3]));                    // add.w   d3,d3
                put<B>(D[3], move<B>(rd<B>(A[0] + sext<W>(D[3]))));  // move.b 0(a0,d3.w),d3
                put<B>(D[4], sub<B>(D[3], D[4]));                    // sub.b   d3,d4
            }
        }
        put(D[4], swap(D[4]));       // swap    d4
        put(D[4], ror<L>(5, D[4]));  // ror.l   #5,d4
    } while (dbra(D[1]));            // dbra    d1,.component
    put<W>(D[4], lsr<W>(1, D[4]));   // lsr.w   #1,d4
    RTS();
}

GAME_ROUTINE(0x04603C, palette_fade_levels) {
    put<W>(D[0], move<W>(0x0100));           // move.w  #$100,d0
    put(D[1], moveq(8));                     // moveq   #8,d1
    A[1] = ram_fade_ctl + fade::weight(32);  // lea     ram_fade_ctl+136,a1
    put(D[4], moveq(29));                    // moveq   #29,d4  (weights 31 down to 2)
    do {
        put<W>(D[2], move<W>(rd<W>(predec(A[1]))));      // move.w  -(a1),d2
        put<W>(D[3], move<W>(D[2]));                     // move.w  d2,d3
        put<W>(D[3], lsr<W>(7, D[3]));                   // lsr.w   #7,d3
        put<W>(D[3], and_<W>(0x003E, D[3]));             // andi.w  #$3e,d3  (2 x distance)
        if (cc_ne()) {                                   // beq.s   .next
            put<W>(D[2], sub<W>(D[0], D[2]));            // sub.w   d0,d2
            wr<W>(A[1], move<W>(D[2]));                  // move.w  d2,(a1)
            put<W>(D[0], sub<W>(D[1], D[0]));            // sub.w   d1,d0
            wr<W>(A[0] + sext<W>(D[3]), move<W>(D[2]));  // move.w  d2,0(a0,d3.w)
        }
    } while (dbra(D[4]));                                   // dbra    d4,.weight
    btst<B>(7, rd<B>(A[0] + fade::step - 2));               // btst    #7,1(a0)
    if (cc_eq()) {                                          // bne.s   .second_half
        wr<W>(A[0] + fade::level(1) - 2, move<W>(0x0100));  // move.w  #$100,2(a0)
        RTS();
    }
    clr<W>(A[0] + fade::level(1) - 2);  // clr.w   2(a0)
    RTS();
}

GAME_ROUTINE(0x046694, palette_reload_request) {
    wr<W>(ram_palette_reload, move<W>(0x0101));              // move.w  #$101,ram_palette_reload
    wr<L>(ram_palette_reload_offsets, move<L>(0x60006000));  // move.l  #$60006000,ram_palette_reload+8
    RTS();
}

}  // namespace game
