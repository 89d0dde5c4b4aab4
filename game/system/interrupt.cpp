// The level-1 interrupt handler. Every vertical blank it marks the blank
// seen, runs the sound driver's frame update and acknowledges; when the main
// loop has finished a frame it first does the frame's hardware work: sprite
// bank flip, input copy with the start/coin bits, scroll stepping and the
// scroll registers, palette uploads and animations, the service-input hold
// count and the coin handler.
#include "game/routine.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint16_t kSaved = kAllButA7;
// The eight longs of palette group 14 while the rotation moves the others.
constexpr uint16_t kGroup14 = d_regs(0, 5) | d_regs(7) | a_regs(2);
}  // namespace

// Waits for the board to report the vertical blank (bit 2 of the status
// byte 0).
static void wait_blank_active() {
    do {
        btst<B>(2, rd<B>(reg_screen_status));  // btst    #2,$800001
    } while (cc_ne());                         // bne.s   *
}

// Moves the whole pixels of one pending step into its position; layer 1
// keeps a fraction with the sign of the step, the others a non-negative one.
static void step_scroll(uint32_t step, uint32_t pos, bool signed_fraction) {
    put<W>(D[0], move<W>(rd<W>(step)));       // move.w  step,d0
    if (signed_fraction && cc_mi()) {         // bpl.s   .plain
        put<W>(D[0], neg<W>(D[0]));           // neg.w   d0
        put<W>(D[1], move<W>(D[0]));          // move.w  d0,d1
        put<W>(D[1], lsr<W>(6, D[1]));        // lsr.w   #6,d1
        rmw<W>(pos, sub<W>, D[1]);            // sub.w   d1,pos
        rmw<W>(pos, and_<W>, 0x01FF);         // andi.w  #$1ff,pos
        put<W>(D[0], and_<W>(0x003F, D[0]));  // andi.w  #$3f,d0
        put<W>(D[0], neg<W>(D[0]));           // neg.w   d0
        wr<W>(step, move<W>(D[0]));           // move.w  d0,step
        return;
    }
    put<W>(D[1], move<W>(D[0]));    // move.w  d0,d1
    put<W>(D[1], lsr<W>(6, D[1]));  // lsr.w   #6,d1
    rmw<W>(pos, add<W>, D[1]);      // add.w   d1,pos
    rmw<W>(pos, and_<W>, 0x01FF);   // andi.w  #$1ff,pos
    rmw<W>(step, and_<W>, 0x003F);  // andi.w  #$3f,step
}

// Copies 8 KB of the ROM palette images at the half's pending offset and
// steps the offset down; the half is done once the block at 0 is copied.
static void copy_palette_block(uint32_t pending, uint32_t offset, uint32_t source, uint32_t dest) {
    put(D[0], moveq(0));                   // moveq   #0,d0
    put<W>(D[0], move<W>(rd<W>(offset)));  // move.w  offset,d0
    A[1] = source;                         // lea     source,a1
    A[1] += D[0];                          // adda.l  d0,a1
    A[2] = dest;                           // lea     dest,a2
    A[2] += D[0];                          // adda.l  d0,a2
    put(D[6], moveq(15));                  // moveq   #15,d6
    do {
        put(D[5], moveq(127));  // moveq   #127,d5
        do {
            wr(postinc(A[2]), move<L>(rd<L>(postinc(A[1]))));  // move.l (a1)+,(a2)+
        } while (dbra(D[5]));                                  // dbra    d5,.long
        wait_blank_active();
    } while (dbra(D[6]));            // dbra    d6,.group
    rmw<W>(offset, sub<W>, 0x2000);  // subi.w  #$2000,offset
    if (cc_cs()) clr<B>(pending);    // bcc.s / clr.b pending
}

// Rotates 16 colours by one place toward the higher addresses.
static void rotate_colours(uint32_t base) {
    A[0] = base + 0x1E;                  // lea     base+30,a0
    put<W>(D[1], move<W>(rd<W>(A[0])));  // move.w  (a0),d1
    put(D[6], moveq(14));                // moveq   #14,d6
    do {
        A[0] -= 2;                              // subq.l  #2,a0
        wr<W>(A[0] + 2, move<W>(rd<W>(A[0])));  // move.w  (a0),2(a0)
    } while (dbra(D[6]));                       // dbra    d6,.colour
    wr<W>(A[0], move<W>(D[1]));                 // move.w  d1,(a0)
}

static void upload_palette() {
    A[0] = ram_palette_ranges;                    // lea     ram_palette_ranges,a0
    put<W>(D[7], move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,d7
    if (cc_ne()) {                                // beq.s   .rom
        put<W>(D[7], sub<W>(1, D[7]));            // subq.w  #1,d7
        A[1] = ram_palette_buffer;                // lea     ram_palette_buffer,a1
        do {
            put(D[0], moveq(0));                          // moveq   #0,d0
            put<W>(D[0], move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,d0
            A[2] = D[0];                                  // movea.l d0,a2
            A[2] += 0xC00000;                             // adda.l  #$c00000,a2
            A[0] += 2;                                    // addq.l  #2,a0
            put<W>(D[6], move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,d6
            do {
                wr(postinc(A[2]), move<W>(rd<W>(postinc(A[1]))));  // move.w (a1)+,(a2)+
                wait_blank_active();
            } while (dbra(D[6]));  // dbra    d6,.colour
        } while (dbra(D[7]));      // dbra    d7,.range
    }
    tst<B>(rd<B>(ram_palette_reload));  // tst.b   $1016d0
    if (cc_ne()) {                      // beq.s   .second
        wait_blank_active();
        copy_palette_block(ram_palette_reload, ram_palette_reload + 8, rom_palette_images, 0xC00000);
    }
    tst<B>(rd<B>(ram_palette_reload + 1));  // tst.b   $1016d1
    if (cc_ne()) {                          // beq.s   .animate
        copy_palette_block(ram_palette_reload + 1, ram_palette_reload + 10, rom_palette_images + 0x8000, 0xC08000);
    }
    tst<W>(rd<W>(ram_fade_ctl));                      // tst.w   ram_fade_ctl
    if (cc_ne()) return;                              // bne.s   .done
    put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));  // move.w  ram_frame_counter,d0
    put<W>(D[0], and_<W>(3, D[0]));                   // andi.w  #3,d0
    if (cc_ne()) return;                              // bne.s   .done
    tst<W>(rd<W>(ram_palette_rotate_on));             // tst.w   ram_palette_rotate_on
    if (cc_ne()) {                                    // beq.s   .stage
        // Group 14 over group 15, groups 0-13 up by one, old 14 into group 0.
        // The saved group stays out of D6, the loop's counter.
        movem_from_mem<L>(kGroup14, 0xC03FC0);  // movem.l $c03fc0,d0-d5/d7/a2
        movem_to_mem<L>(kGroup14, 0xC03FE0);    // movem.l d0-d5/d7/a2,$c03fe0
        A[0] = 0xC03FC0;                        // lea     $c03fc0,a0
        A[1] = 0xC03FE0;                        // lea     $c03fe0,a1
        put<W>(D[6], move<W>(14 * 16 - 1));     // move.w  #223,d6
        do {
            wr(predec(A[1]), move<W>(rd<W>(predec(A[0]))));  // move.w  -(a0),-(a1)
        } while (dbra(D[6]));                                // dbra    d6,.move
        movem_to_mem<L>(kGroup14, 0xC03E00);                 // movem.l d0-d5/d7/a2,$c03e00
        return;
    }
    cmp<W>(1, rd<W>(ram_stage_id));      // cmpi.w  #1,ram_stage_id
    if (cc_ne()) return;                 // bne.s   .done
    tst<W>(rd<W>(ram_stage_obj_flags));  // tst.w   ram_stage_obj_flags
    if (cc_ne()) {                       // beq.s   .other_pair
        rotate_colours(0xC0F3E0);
        rotate_colours(0xC0F3C0);
    } else {
        rotate_colours(0xC0E160);
        rotate_colours(0xC0E140);
    }
}

static void frame_work() {
    // Sprite bank flip: the register shows the bank just finished.
    rmw<B>(ram_sprite_bank, bclr<B>, 0);                       // bclr    #0,ram_sprite_bank
    if (cc_ne()) {                                             // beq.s   .set
        wr<L>(ram_sprite_list_start, move<L>(sprite_bank_b));  // move.l #$404000,start
        wr<L>(ram_sprite_list_limit, move<L>(0x407140));       // move.l  #$407140,limit
        wr<W>(reg_sprite_bank, move<W>(0));                    // move.w  #0,$800008
    } else {
        rmw<B>(ram_sprite_bank, bset<B>, 0);                   // bset    #0,ram_sprite_bank
        wr<L>(ram_sprite_list_start, move<L>(sprite_bank_a));  // move.l #$400000,start
        wr<L>(ram_sprite_list_limit, move<L>(0x403140));       // move.l  #$403140,limit
        wr<W>(reg_sprite_bank, move<W>(1));                    // move.w  #1,$800008
    }
    wr<L>(ram_sprite_write_ptr, move<L>(rd<L>(ram_sprite_list_start)));  // move.l start,write_ptr
    wr<W>(ram_settings_copy, move<W>(rd<W>(ram_settings_a)));            // move.w $101298,$101258
    // Inputs and the start/coin bits.
    put<B>(D[1], move<B>(rd<B>(ram_coin_bits)));                   // move.b  ram_coin_bits,d1
    put<W>(D[0], move<W>(rd<W>(reg_input1)));                      // move.w  $d00000,d0
    put<W>(D[0], not_<W>(D[0]));                                   // not.w   d0
    wr<W>(ram_inputs1, move<W>(D[0]));                             // move.w  d0,ram_inputs1
    put<W>(D[2], move<W>(rd<W>(reg_input2)));                      // move.w  $d00002,d2
    put<W>(D[2], not_<W>(D[2]));                                   // not.w   d2
    wr<W>(ram_inputs2, move<W>(D[2]));                             // move.w  d2,ram_inputs2
    put<W>(D[0], lsl<W>(1, D[0]));                                 // lsl.w   #1,d0
    put<W>(D[0], and_<W>(0x0700, D[0]));                           // andi.w  #$700,d0
    put<W>(D[2], lsl<W>(4, D[2]));                                 // lsl.w   #4,d2
    put<W>(D[2], and_<W>(0x3800, D[2]));                           // andi.w  #$3800,d2
    put<W>(D[0], or_<W>(D[2], D[0]));                              // or.w    d2,d0
    wr<W>(ram_coin_bits, move<W>(D[0]));                           // move.w  d0,ram_coin_bits
    put<W>(D[0], lsr<W>(8, D[0]));                                 // lsr.w   #8,d0
    put<B>(D[0], eor<B>(0x12, D[0]));                              // eori.b  #$12,d0
    put<B>(D[1], eor<B>(0x20, D[1]));                              // eori.b  #$20,d1
    put<B>(D[1], or_<B>(0xCD, D[1]));                              // ori.b   #$cd,d1
    put<B>(D[0], and_<B>(D[1], D[0]));                             // and.b   d1,d0
    wr<B>(ram_coin_bits + 1, move<B>(D[0]));                       // move.b  d0,$1013a9
    wr<W>(ram_settings_copy + 2, move<W>(rd<W>(ram_settings_b)));  // move.w $10129a,$10125a
    // Scroll: steps into positions, then the previous positions to the registers.
    for (uint32_t i = 0; i < 6; ++i) step_scroll(ram_layer_steps + 2 * i, ram_layer_scroll + 2 * i, i / 2 == 1);
    A[0] = rd<L>(ram_layer_offset_table);  // movea.l ram_layer_offset_table,a0
    static constexpr uint32_t kScrollRegs[6] = {0x900000, 0x900002, 0xA00000, 0xA00002, 0xB00000, 0xB00002};
    for (uint32_t i = 0; i < 6; ++i) {
        put<W>(D[0], move<W>(rd<W>(ram_layer_scroll_latched + 2 * i)));  // move.w latched,d0
        put<W>(D[0], add<W>(rd<W>(postinc(A[0])), D[0]));                // add.w   (a0)+,d0
        wr<W>(kScrollRegs[i], move<W>(D[0]));                            // move.w  d0,reg
    }
    for (uint32_t i = 0; i < 3; ++i) {
        wr<L>(ram_layer_scroll_latched + 4 * i, move<L>(rd<L>(ram_layer_scroll + 4 * i)));  // move.l
    }
    upload_palette();
    // Service input: bit 9 or 11 of player 1's port held.
    rmw<B>(ram_coin_bits, bclr<B>, 2);         // bclr    #2,ram_coin_bits
    put<W>(D[0], move<W>(rd<W>(reg_input1)));  // move.w  $d00000,d0
    put<W>(D[0], and_<W>(0x0A00, D[0]));       // andi.w  #$a00,d0
    cmp<W>(0x0A00, D[0]);                      // cmpi.w  #$a00,d0
    if (cc_eq()) {                             // bne.s   .held
        clr<W>(ram_service_hold);              // clr.w   ram_service_hold
    } else {
        cmp<W>(29, rd<W>(ram_service_hold));               // cmpi.w  #29,ram_service_hold
        if (cc_le()) rmw<W>(ram_service_hold, add<W>, 1);  // bgt.s / addq.w #1,ram_service_hold
    }
}

GAME_ROUTINE(0x00061A, level1_irq_handler) {
    movem_to_predec<L>(kSaved, A[7]);                   // movem.l d0-d7/a0-a6,-(sp)
    put<W>(D[0], move<W>(rd<W>(reg_screen_a)));         // move.w  $800000,d0
    btst<L>(0, D[0]);                                   // btst    #0,d0
    if (cc_ne()) {                                      // beq.s   .vblank
        btst<L>(1, D[0]);                               // btst    #1,d0
        if (cc_ne()) JSR(0x000630, sound_irq_service);  // beq.s / jsr sound_irq_service
        movem_from_postinc<L>(kSaved, A[7]);            // movem.l (sp)+,d0-d7/a0-a6
        RTE(0x000634);                                  // rte
    }
    scc(ram_vblank_flag, true);               // st      $100f04
    wr<W>(reg_video_setup, move<W>(D[0]));    // move.w  d0,$800068
    rmw<B>(ram_frame_ready + 1, bclr<B>, 0);  // bclr    #0,$1011bb
    if (cc_ne()) {                            // beq.w   .common
        frame_work();
        tst<W>(rd<W>(ram_test_mode));                        // tst.w   ram_test_mode
        if (cc_eq()) {                                       // bne.s   .common
            btst<B>(5, rd<B>(ram_game_flags));               // btst    #5,$102408
            if (cc_eq()) JSR(0x0008BE, coin_credit_update);  // bne.s / jsr coin_credit_update
        }
    }
    JSR(0x0008C4, sound_frame_update);    // jsr     sound_frame_update
    tst<W>(rd<W>(reg_irq_ack));           // tst.w   $800004
    wr<W>(reg_irq_ack, move<W>(0x01F0));  // move.w  #$1f0,$800004
    clr<W>(ram_100F02);                   // clr.w   $100f02
    movem_from_postinc<L>(kSaved, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    rmw<W>(ram_irq_count, add<W>, 1);     // addq.w  #1,ram_irq_count
    rmw<B>(ram_random_step, add<B>, 1);   // addq.b  #1,$1011f9
    RTE(0x0008E2);                        // rte
}

}  // namespace game
