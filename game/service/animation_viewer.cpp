// The animation viewer, a developer object type of four parts: four objects
// side by side, each running the animation script of its kind and restarted
// 61 frames after its script hid it; player 2 steps the kinds of all four by
// 2 together. Labels, the base index and the next three in hexadecimal and
// eight markers frame them. Only an entry of the object-type table can start
// it. Beside it: the hexadecimal number printer it uses.
#include "game/library/records.h"
#include "game/routine.h"
#include "game/service/service_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t kParts = 4;
constexpr uint32_t kStarts[kParts] = {0x31000F00, 0x31002D00, 0x13000F00, 0x13002D00};
constexpr uint32_t kRestartDelay = 28, kBaseIndex = 30;  // part record words
constexpr uint16_t kLastBase = 12;
constexpr uint16_t kLabelCodes[3] = {0x46, 0x47, 0x26};  // N, O and a full stop
}  // namespace

GAME_ROUTINE(0x047106, hex_number_sprites) {
    movem_to_predec<L>(d_regs(0, 6), A[7]);  // movem.l d0-d6,-(sp)
    put<W>(D[3], move<W>(0x0130));           // move.w  #$130,d3
    put<W>(D[5], move<W>(0x0101));           // move.w  #$101,d5
    do {
        put<W>(D[6], move<W>(D[0]));                                        // .digit: move.w d0,d6
        put<W>(D[6], add<W>(D[6], D[6]));                                   // add.w   d6,d6
        put<W>(D[6], and_<W>(0x001E, D[6]));                                // andi.w  #$1e,d6
        put<W>(D[4], move<W>(rd<W>(rom_hex_digit_codes + sext<W>(D[6]))));  // move.w codes(pc,d6.w),d4
        JSR(0x047120, sprite_put_regs_keep_a0);                             // jsr     sprite_put_regs_keep_a0
        put<W>(D[2], sub<W>(0x0200, D[2]));                                 // subi.w  #$200,d2
        put<W>(D[0], lsr<W>(4, D[0]));                                      // lsr.w   #4,d0
    } while (cc_ne());                                                      // bne.s   .digit
    movem_from_postinc<L>(d_regs(0, 6), A[7]);                              // movem.l (sp)+,d0-d6
    RTS();                                                                  // rts
}

GAME_ROUTINE(0x048C38, anim_viewer_init) {
    A[0] = rom_viewer_template;          // lea     $48f32,a0
    JSR(0x048C44, copy_part_templates);  // jsr     copy_part_templates
    for (uint32_t k = 0; k < kParts; ++k) {
        wr<L>(A[6] + part::size * k + head::pos_a, move<L>(kStarts[k]));  // move.l #start,2+32k(a6)
    }
    TAIL(anim_viewer_frame);  // runs on into anim_viewer_frame
}

// Player 2's new up/down: the base index and every part's kind by 2.
static void viewer_kind_step() {
    put<W>(D[0], move<W>(rd<W>(ram_edge_inputs + 2)));  // move.w  $104498,d0
    put<W>(D[0], and_<W>(3, D[0]));                     // andi.w  #3,d0
    if (cc_eq()) return;                                // beq.s   .parts
    cmp<W>(2, D[0]);                                    // cmpi.w  #2,d0
    const bool down = cc_eq();                          // bne.s   .up
    if (down) {
        tst<W>(rd<W>(A[6] + kBaseIndex));      // tst.w   30(a6)
        if (cc_eq()) return;                   // beq.s   .parts
        rmw<W>(A[6] + kBaseIndex, sub<W>, 2);  // subq.w  #2,30(a6)
    } else {
        cmp<W>(kLastBase, rd<W>(A[6] + kBaseIndex));  // .up: cmpi.w #12,30(a6)
        if (cc_eq()) return;                          // beq.s   .parts
        rmw<W>(A[6] + kBaseIndex, add<W>, 2);         // addq.w  #2,30(a6)
    }
    for (uint32_t k = 0; k < kParts; ++k) {
        rmw<B>(A[6] + part::size * k + head::flags, down ? sub<B> : add<B>, 2);  // subq.b/addq.b #2,1+32k(a6)
        wr<B>(A[6] + part::size * k, move<B>(0x80));                             // move.b  #$80,32k(a6)
    }
}

// One part: its animation (re)started, or stepped and restarted 61 frames
// after its script hid it.
static void viewer_part(uint32_t k) {
    const uint32_t ret = 0x048D40 + 0x38 * k;
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (!cc_mi()) {                                    // bmi.s   .running
        JSR(ret, anim_start);                          // jsr     anim_start
        return;                                        // bra.s   .next
    }
    put<W>(D[0], move<W>(rd<W>(ram_pan_step)));  // .running: move.w ram_pan_step,d0
    rmw<W>(A[6] + head::pos_b, add<W>, D[0]);    // add.w   d0,4(a6)
    // The first part twice: it makes up for the generic object task's pan.
    if (k == 0) rmw<W>(A[6] + head::pos_b, add<W>, D[0]);  // add.w   d0,4(a6)
    JSR(ret + 0x10, object_anim_step);                     // jsr     object_anim_step
    tst<B>(rd<B>(A[6] + head::attr));                      // tst.b   10(a6)
    if (cc_ne()) return;                                   // bne.s   .next
    rmw<W>(A[6] + kRestartDelay, sub<W>, 1);               // subq.w  #1,28(a6)
    if (cc_cc()) return;                                   // bcc.s   .next
    wr<B>(A[6], move<B>(0x80));                            // move.b  #$80,(a6)
    wr<W>(A[6] + kRestartDelay, move<W>(60));              // move.w  #60,28(a6)
    wr<L>(A[6] + head::pos_a, move<L>(kStarts[k]));        // move.l  #start,2(a6)
    JSR(ret + 0x30, anim_start);                           // jsr     anim_start
}

GAME_ROUTINE(0x048C64, anim_viewer_frame) {
    put<W>(D[3], move<W>(0x0130));  // move.w  #$130,d3
    put<W>(D[5], move<W>(0x0101));  // move.w  #$101,d5
    uint32_t ret = 0x048C7C;
    for (uint16_t a : {uint16_t{0x1C00}, uint16_t{0x3A00}}) {
        put<W>(D[1], move<W>(a));  // move.w  #a,d1
        for (uint16_t b : {uint16_t{0x0000}, uint16_t{0x1E00}}) {
            put<W>(D[2], move<W>(b));  // move.w  #b,d2
            for (uint32_t c = 0; c < 3; ++c) {
                if (c > 0) put<W>(D[2], add<W>(0x0200, D[2]));  // addi.w #$200,d2
                put<W>(D[4], move<W>(kLabelCodes[c]));          // move.w  #code,d4
                JSR(ret, sprite_put_regs_keep_a0);              // jsr     sprite_put_regs_keep_a0
                ret += 0x0E;
            }
        }
    }
    viewer_kind_step();
    for (uint32_t k = 0; k < kParts; ++k) {
        HELPER(viewer_part(k));
        A[6] += part::size;  // .next: lea 32(a6),a6
    }
    put<W>(D[4], move<W>(0x0027));  // move.w  #$27,d4
    put<W>(D[5], move<W>(0x0101));  // move.w  #$101,d5
    static constexpr uint16_t kMarkers[4][2] = {{0x2DC0, 0x0E00}, {0x2DC0, 0x2C00}, {0x0FC0, 0x0E00}, {0x0FC0, 0x2C00}};
    for (uint32_t m = 0; m < 4; ++m) {
        put<W>(D[3], move<W>(0x0130));                      // move.w  #$130,d3
        put<W>(D[1], move<W>(kMarkers[m][0]));              // move.w  #a,d1
        put<W>(D[2], move<W>(kMarkers[m][1]));              // move.w  #b,d2
        JSR(0x048E84 + 0x20 * m, sprite_put_regs_keep_a0);  // jsr     sprite_put_regs_keep_a0
        put<W>(D[2], sub<W>(0x0240, D[2]));                 // subi.w  #$240,d2
        put<W>(D[3], move<W>(0x0134));                      // move.w  #$134,d3
        JSR(0x048E94 + 0x20 * m, sprite_put_regs_keep_a0);  // jsr     sprite_put_regs_keep_a0
    }
    A[6] = rd<L>(A[5] + task::first_part);            // movea.l 6(a5),a6
    put<W>(D[0], move<W>(rd<W>(A[6] + kBaseIndex)));  // move.w  30(a6),d0
    put<W>(D[1], move<W>(0x3A00));                    // move.w  #$3a00,d1
    put<W>(D[2], move<W>(0x0800));                    // move.w  #$800,d2
    JSR(0x048F0A, hex_number_sprites);                // jsr     hex_number_sprites
    put<W>(D[0], add<W>(1, D[0]));                    // addq.w  #1,d0
    put<W>(D[2], move<W>(0x2600));                    // move.w  #$2600,d2
    JSR(0x048F14, hex_number_sprites);                // jsr     hex_number_sprites
    put<W>(D[0], add<W>(1, D[0]));                    // addq.w  #1,d0
    put<W>(D[1], move<W>(0x1C00));                    // move.w  #$1c00,d1
    put<W>(D[2], move<W>(0x0800));                    // move.w  #$800,d2
    JSR(0x048F24, hex_number_sprites);                // jsr     hex_number_sprites
    put<W>(D[0], add<W>(1, D[0]));                    // addq.w  #1,d0
    put<W>(D[2], move<W>(0x2600));                    // move.w  #$2600,d2
    TAIL(m68k_048F2C);                                // runs on into m68k_048F2C
}

GAME_ROUTINE(0x048F2C, m68k_048F2C) {
    TAIL(hex_number_sprites);  // jmp     hex_number_sprites
}

}  // namespace game
