// Sprite appenders: add one sprite entry for an object or from registers to
// the main sprite list or to one of the two staged lists, plain or zoomed.
// The zoomed forms move the entry's origin so that a sprite drawn smaller
// or larger stays centred on the same point. No form checks the list's
// capacity; the callers keep each frame's sprites within it.
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

constexpr uint16_t kD5D7A0 = d_regs(5) | d_regs(7) | a_regs(0);
constexpr uint16_t kD0D1A0 = d_regs(0, 1) | a_regs(0);
constexpr uint16_t kD1ToD7 = d_regs(1, 7);

// ---- Object forms -----------------------------------------------------------

// The unzoomed object entry up to the size word: position + offsets,
// attribute/code, zoom 1:1, size; A0 ends behind the size.
static void put_object_entry(uint32_t list_ptr) {
    A[0] = rd<L>(list_ptr);                                  // movea.l ptr,a0
    A[1] = A[6] + head::offset_a;                            // lea     6(a6),a1
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));           // move.l  2(a6),d0
    put(D[0], swap(D[0]));                                   // swap    d0
    put<W>(D[0], add<W>(rd<W>(postinc(A[1])), D[0]));        // add.w   (a1)+,d0
    put(D[0], swap(D[0]));                                   // swap    d0
    put<W>(D[0], add<W>(rd<W>(postinc(A[1])), D[0]));        // add.w   (a1)+,d0
    wr<L>(postinc(A[0]), move<L>(D[0]));                     // move.l  d0,(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[1]))));     // move.l  (a1)+,(a0)+
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));  // move.l  #$01000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(postinc(A[1]))));     // move.w  (a1)+,(a0)+
}

// The staged lists' end: pointer := A0, D0 := 0, next entry's attribute/code
// long := 0 (a plain write).
static void end_staged_object(uint32_t list_ptr) {
    wr<L>(list_ptr, move<L>(A[0]));                   // move.l  a0,ptr
    put(D[0], moveq(0));                              // moveq   #0,d0
    wr<L>(A[0] + staged_entry::attr, move<L>(D[0]));  // move.l  d0,4(a0)
}

// The zoomed object model (with A6 moved to +6 by the caller):
// the two centring offsets, then the entry. A0 = the list pointer.
// Reads: size, flip, offset A, position A, size B, flip, offset B, position B.
static void put_object_zoom_body() {
    put(D[1], moveq(0));                                  // moveq   #0,d1
    put<W>(D[1], move<W>(rd<W>(A[6] + 8)));               // move.w  8(a6),d1  (+14 size)
    put(D[1], ror<L>(7, D[1]));                           // ror.l   #7,d1
    put(D[0], move<L>(D[1]));                             // move.l  d1,d0
    put<W>(D[0], lsl<W>(8, D[0]));                        // lsl.w   #8,d0
    put(D[6], swap(D[6]));                                // swap    d6  (zoom A low)
    put(D[1], muls(D[6], D[1]));                          // muls.w  d6,d1
    put<W>(D[0], sub<W>(D[1], D[0]));                     // sub.w   d1,d0
    btst<B>(head::flip_a_bit, rd<B>(A[6] + 5));           // btst    #3,5(a6)  (+11)
    if (cc_ne()) put<W>(D[0], neg<W>(D[0]));              // beq.s / neg.w d0
    put<W>(D[0], add<W>(rd<W>(postinc(A[6])), D[0]));     // add.w   (a6)+,d0  (+6)
    put<W>(D[0], add<W>(rd<W>(A[6] - 6), D[0]));          // add.w   -6(a6),d0  (+2)
    put(D[1], moveq(0));                                  // moveq   #0,d1
    put(D[0], swap(D[0]));                                // swap    d0
    put<B>(D[1], move<B>(rd<B>(A[6] + 7)));               // move.b  7(a6),d1  (+15)
    put(D[6], swap(D[6]));                                // swap    d6
    put<W>(D[1], add<W>(D[1], D[1]));                     // add.w   d1,d1
    put(D[1], muls(D[6], D[1]));                          // muls.w  d6,d1
    put<W>(D[0], sub<W>(D[1], D[0]));                     // sub.w   d1,d0
    btst<B>(head::flip_b_bit, rd<B>(A[6] + 3));           // btst    #2,3(a6)  (+11)
    if (cc_ne()) put<W>(D[0], neg<W>(D[0]));              // beq.s / neg.w d0
    put<W>(D[0], add<W>(rd<W>(postinc(A[6])), D[0]));     // add.w   (a6)+,d0  (+8)
    put<W>(D[0], add<W>(rd<W>(A[6] - 6), D[0]));          // add.w   -6(a6),d0  (+4)
    wr<L>(postinc(A[0]), move<L>(D[0]));                  // move.l  d0,(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[6]))));  // move.l  (a6)+,(a0)+  (+10)
    wr<L>(postinc(A[0]), move<L>(D[6]));                  // move.l  d6,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(postinc(A[6]))));  // move.w  (a6)+,(a0)+  (+14)
}

// The staged zoomed object forms without saving: A6 stays, A1 walks the
// offsets, attribute/code and size.
static void put_object_zoom_staged(uint32_t list_ptr) {
    A[0] = rd<L>(list_ptr);                                   // movea.l ptr,a0
    put(D[1], moveq(0));                                      // moveq   #0,d1
    A[1] = A[6] + head::offset_a;                             // lea     6(a6),a1
    wr<L>(A[0] + 18, move<L>(D[1]));                          // move.l  d1,18(a0)  (next entry's end)
    put<W>(D[1], move<W>(rd<W>(A[6] + head::size)));          // move.w  14(a6),d1
    put(D[1], ror<L>(7, D[1]));                               // ror.l   #7,d1
    put(D[0], move<L>(D[1]));                                 // move.l  d1,d0
    put<W>(D[0], lsl<W>(8, D[0]));                            // lsl.w   #8,d0
    put(D[6], swap(D[6]));                                    // swap    d6
    put(D[1], muls(D[6], D[1]));                              // muls.w  d6,d1
    put<W>(D[0], sub<W>(D[1], D[0]));                         // sub.w   d1,d0
    btst<B>(head::flip_a_bit, rd<B>(A[6] + head::attr_low));  // btst    #3,11(a6)
    if (cc_ne()) put<W>(D[0], neg<W>(D[0]));                  // beq.s / neg.w d0
    put<W>(D[0], add<W>(rd<W>(postinc(A[1])), D[0]));         // add.w   (a1)+,d0
    put<W>(D[0], add<W>(rd<W>(A[6] + head::pos_a), D[0]));    // add.w   2(a6),d0
    put(D[1], moveq(0));                                      // moveq   #0,d1
    put(D[0], swap(D[0]));                                    // swap    d0
    put<B>(D[1], move<B>(rd<B>(A[6] + head::size_b)));        // move.b  15(a6),d1
    put(D[6], swap(D[6]));                                    // swap    d6
    put<W>(D[1], add<W>(D[1], D[1]));                         // add.w   d1,d1
    put(D[1], muls(D[6], D[1]));                              // muls.w  d6,d1
    put<W>(D[0], sub<W>(D[1], D[0]));                         // sub.w   d1,d0
    btst<B>(head::flip_b_bit, rd<B>(A[6] + head::attr_low));  // btst    #2,11(a6)
    if (cc_ne()) put<W>(D[0], neg<W>(D[0]));                  // beq.s / neg.w d0
    put<W>(D[0], add<W>(rd<W>(postinc(A[1])), D[0]));         // add.w   (a1)+,d0
    put<W>(D[0], add<W>(rd<W>(A[6] + head::pos_b), D[0]));    // add.w   4(a6),d0
    wr<L>(postinc(A[0]), move<L>(D[0]));                      // move.l  d0,(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[1]))));      // move.l  (a1)+,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[6]));                      // move.l  d6,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(postinc(A[1]))));      // move.w  (a1)+,(a0)+
    wr<L>(list_ptr, move<L>(A[0]));                           // move.l  a0,ptr
}

// ---- Register forms ---------------------------------------------------------

// D1-D4, zoom 1:1 and D5 at A0 (A0 advancing).
static void put_regs_words() {
    wr<W>(postinc(A[0]), move<W>(D[1]));                     // move.w  d1,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[2]));                     // move.w  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[3]));                     // move.w  d3,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[4]));                     // move.w  d4,(a0)+
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));  // move.l  #$01000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[5]));                     // move.w  d5,(a0)+
}

// A staged register entry: the six items, the pointer, then CLR.L of the
// next entry's attribute/code long.
static void put_regs_staged(uint32_t list_ptr) {
    A[0] = rd<L>(list_ptr);  // movea.l ptr,a0
    put_regs_words();
    wr<L>(list_ptr, move<L>(A[0]));     // move.l  a0,ptr
    clr<L>(A[0] + staged_entry::attr);  // clr.l   4(a0)
}

// The zoomed register model: the entry written at A0 from the registers.
// v = D5.w >> 7 is pushed as a word; the size word is pushed first unless
// the keep form saved all of D5 already. Staged forms write the next
// entry's terminator first.
enum class ZoomRegs { Main, Staged, Keep, KeepStaged };

static void put_regs_zoom_body(ZoomRegs form) {
    bool keep = form == ZoomRegs::Keep || form == ZoomRegs::KeepStaged;
    bool staged = form == ZoomRegs::Staged || form == ZoomRegs::KeepStaged;
    if (!keep) push(move<W>(D[5]));               // move.w  d5,-(sp)
    put(D[7], moveq(0));                          // moveq   #0,d7
    if (staged) wr<L>(A[0] + 18, move<L>(D[7]));  // move.l  d7,18(a0)  (next entry's end)
    put<W>(D[7], move<W>(D[5]));                  // move.w  d5,d7
    put<W>(D[7], lsr<W>(7, D[7]));                // lsr.w   #7,d7
    push(move<W>(D[7]));                          // move.w  d7,-(sp)
    put(D[7], swap(D[7]));                        // swap    d7
    put<B>(D[7], move<B>(D[5]));                  // move.b  d5,d7
    put<W>(D[7], add<W>(D[7], D[7]));             // add.w   d7,d7
    put(D[5], move<L>(D[7]));                     // move.l  d7,d5
    put(D[5], lsl<L>(8, D[5]));                   // lsl.l   #8,d5
    put(D[7], muls(D[6], D[7]));                  // muls.w  d6,d7
    put<W>(D[5], sub<W>(D[7], D[5]));             // sub.w   d7,d5
    btst<L>(head::flip_b_bit, D[3]);              // btst    #2,d3
    if (cc_ne()) put<W>(D[5], neg<W>(D[5]));      // beq.s / neg.w d5
    put<W>(D[5], add<W>(D[2], D[5]));             // add.w   d2,d5
    put<W>(D[7], move<W>(pop<W>()));              // move.w  (sp)+,d7
    put(D[6], swap(D[6]));                        // swap    d6
    put(D[5], swap(D[5]));                        // swap    d5
    put(D[7], muls(D[6], D[7]));                  // muls.w  d6,d7
    put<W>(D[5], sub<W>(D[7], D[5]));             // sub.w   d7,d5
    btst<L>(head::flip_a_bit, D[3]);              // btst    #3,d3
    if (cc_ne()) put<W>(D[5], neg<W>(D[5]));      // beq.s / neg.w d5
    put<W>(D[5], add<W>(D[1], D[5]));             // add.w   d1,d5
    put(D[5], swap(D[5]));                        // swap    d5
    wr<L>(postinc(A[0]), move<L>(D[5]));          // move.l  d5,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[3]));          // move.w  d3,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[4]));          // move.w  d4,(a0)+
    put(D[6], swap(D[6]));                        // swap    d6
    wr<L>(postinc(A[0]), move<L>(D[6]));          // move.l  d6,(a0)+
    if (keep) put(D[5], move<L>(pop<L>()));       // move.l  (sp)+,d5
    else put<W>(D[5], move<W>(pop<W>()));         // move.w  (sp)+,d5
    wr<W>(postinc(A[0]), move<W>(D[5]));          // move.w  d5,(a0)+
    if (!staged) A[0] += 2;                       // addq.l  #2,a0  (word +14 kept)
}

// The keep forms' end: the pointer, then D7 and A0 popped as longs.
static void end_keep(uint32_t list_ptr) {
    wr<L>(list_ptr, move<L>(A[0]));  // move.l  a0,ptr
    put(D[7], move<L>(pop<L>()));    // move.l  (sp)+,d7
    A[0] = pop<L>();                 // movea.l (sp)+,a0
}

// sprite_put_object_zoom's offset for one axis: D1.w := 0x200 - D1.w then
// times the size byte, by a computed call into the multiplier slots. A
// helper: call it with HELPER(zoom_axis_offset(...)).
static void zoom_axis_offset(uint32_t size_byte_at, uint32_t ret) {
    put<W>(D[1], neg<W>(D[1]));                                    // neg.w   d1
    put<W>(D[1], add<W>(0x0200, D[1]));                            // addi.w  #$200,d1
    put<B>(D[0], move<B>(rd<B>(size_byte_at)));                    // move.b  14/15(a6),d0
    put<W>(D[0], add<W>(D[0], D[0]));                              // add.w   d0,d0
    JSR_COMPUTED(ret, rom_zoom_multiplier_slots + sext<W>(D[0]));  // jsr slots(pc,d0.w)
}

GAME_ROUTINE(0x052772, sprite_put_object) {
    put_object_entry(ram_sprite_write_ptr);
    A[0] += 2;                                   // addq.l  #2,a0  (word +14 kept)
    wr<L>(ram_sprite_write_ptr, move<L>(A[0]));  // move.l  a0,ram_sprite_write_ptr
    RTS();
}

GAME_ROUTINE(0x0527D0, sprite_put_regs) {
    A[0] = rd<L>(ram_sprite_write_ptr);          // movea.l ram_sprite_write_ptr,a0
    put<W>(D[7], move<W>(D[5]));                 // move.w  d5,d7
    put<W>(D[5], move<W>(0x0100));               // move.w  #$100,d5
    put<W>(D[6], move<W>(D[5]));                 // move.w  d5,d6
    movem_to_mem<W>(kD1ToD7, A[0]);              // movem.w d1-d7,(a0)
    A[0] += sprite_entry::size;                  // lea     16(a0),a0
    wr<L>(ram_sprite_write_ptr, move<L>(A[0]));  // move.l  a0,ram_sprite_write_ptr
    put<W>(D[5], move<W>(D[7]));                 // move.w  d7,d5
    RTS();
}

GAME_ROUTINE(0x0527F0, sprite_put_regs_keep_a0) {
    push(move<L>(A[0]));                 // move.l  a0,-(sp)
    A[0] = rd<L>(ram_sprite_write_ptr);  // movea.l ram_sprite_write_ptr,a0
    put_regs_words();
    A[0] += 2;                                   // addq.l  #2,a0  (word +14 kept)
    wr<L>(ram_sprite_write_ptr, move<L>(A[0]));  // move.l  a0,ram_sprite_write_ptr
    A[0] = pop<L>();                             // movea.l (sp)+,a0
    RTS();
}
GAME_ENTRY(0x052134, sprite_put_regs_keep_a0);  // a jump to sprite_put_regs_keep_a0

GAME_ROUTINE(0x052872, sprite_put_object_zoom_keep) {
    movem_to_predec<L>(kD0D1A0, A[7]);   // movem.l d0-d1/a0,-(sp)
    A[6] += 6;                           // addq.l  #6,a6
    A[0] = rd<L>(ram_sprite_write_ptr);  // movea.l ram_sprite_write_ptr,a0
    put_object_zoom_body();
    A[0] += 2;                                   // addq.l  #2,a0  (word +14 kept)
    wr<L>(ram_sprite_write_ptr, move<L>(A[0]));  // move.l  a0,ram_sprite_write_ptr
    A[6] -= 16;                                  // lea     -16(a6),a6
    movem_from_postinc<L>(kD0D1A0, A[7]);        // movem.l (sp)+,d0-d1/a0
    RTS();
}

GAME_ROUTINE(0x0528DA, sprite_put_regs_zoom) {
    A[0] = rd<L>(ram_sprite_write_ptr);  // movea.l ram_sprite_write_ptr,a0
    put_regs_zoom_body(ZoomRegs::Main);
    wr<L>(ram_sprite_write_ptr, move<L>(A[0]));  // move.l  a0,ram_sprite_write_ptr
    RTS();
}

GAME_ROUTINE(0x052930, sprite_put_regs_zoom_keep) {
    movem_to_predec<L>(kD5D7A0, A[7]);   // movem.l d5/d7/a0,-(sp)
    A[0] = rd<L>(ram_sprite_write_ptr);  // movea.l ram_sprite_write_ptr,a0
    put_regs_zoom_body(ZoomRegs::Keep);
    end_keep(ram_sprite_write_ptr);
    RTS();
}

GAME_ROUTINE(0x052A9E, sprite_put_object_staged_d0) {
    put_object_entry(ram_staged_ptr_d0);
    end_staged_object(ram_staged_ptr_d0);
    RTS();
}

GAME_ROUTINE(0x052B04, sprite_put_regs_staged_d0) {
    put_regs_staged(ram_staged_ptr_d0);
    RTS();
}

GAME_ROUTINE(0x052B26, sprite_put_regs_keep_a0_staged_d0) {
    push(move<L>(A[0]));  // move.l  a0,-(sp)
    put_regs_staged(ram_staged_ptr_d0);
    A[0] = pop<L>();  // movea.l (sp)+,a0
    RTS();
}

GAME_ROUTINE(0x052B4C, sprite_put_object_zoom_staged_d0) {
    put_object_zoom_staged(ram_staged_ptr_d0);
    RTS();
}

GAME_ROUTINE(0x052BAC, sprite_put_object_zoom_keep_staged_d0) {
    movem_to_predec<L>(kD0D1A0, A[7]);  // movem.l d0-d1/a0,-(sp)
    A[6] += 6;                          // addq.l  #6,a6
    A[0] = rd<L>(ram_staged_ptr_d0);    // movea.l ram_staged_ptr_d0,a0
    put(D[1], moveq(0));                // moveq   #0,d1
    wr<L>(A[0] + 18, move<L>(D[1]));    // move.l  d1,18(a0)  (next entry's end)
    put_object_zoom_body();
    wr<L>(ram_staged_ptr_d0, move<L>(A[0]));  // move.l  a0,ram_staged_ptr_d0
    A[6] -= 16;                               // lea     -16(a6),a6
    movem_from_postinc<L>(kD0D1A0, A[7]);     // movem.l (sp)+,d0-d1/a0
    RTS();
}

GAME_ROUTINE(0x052C16, sprite_put_regs_zoom_staged_d0) {
    A[0] = rd<L>(ram_staged_ptr_d0);  // movea.l ram_staged_ptr_d0,a0
    put_regs_zoom_body(ZoomRegs::Staged);
    wr<L>(ram_staged_ptr_d0, move<L>(A[0]));  // move.l  a0,ram_staged_ptr_d0
    RTS();
}

GAME_ROUTINE(0x052D24, sprite_put_object_staged_d4) {
    put_object_entry(ram_staged_ptr_d4);
    end_staged_object(ram_staged_ptr_d4);
    RTS();
}

GAME_ROUTINE(0x052D8A, sprite_put_regs_staged_d4) {
    put_regs_staged(ram_staged_ptr_d4);
    RTS();
}

GAME_ROUTINE(0x052DAC, sprite_put_regs_keep_a0_staged_d4) {
    push(move<L>(A[0]));  // move.l  a0,-(sp)
    put_regs_staged(ram_staged_ptr_d4);
    A[0] = pop<L>();  // movea.l (sp)+,a0
    RTS();
}

GAME_ROUTINE(0x052DD2, sprite_put_object_zoom_staged_d4) {
    put_object_zoom_staged(ram_staged_ptr_d4);
    RTS();
}

GAME_ROUTINE(0x052E9C, sprite_put_regs_zoom_staged_d4) {
    A[0] = rd<L>(ram_staged_ptr_d4);  // movea.l ram_staged_ptr_d4,a0
    put_regs_zoom_body(ZoomRegs::Staged);
    wr<L>(ram_staged_ptr_d4, move<L>(A[0]));  // move.l  a0,ram_staged_ptr_d4
    RTS();
}

GAME_ROUTINE(0x052EF4, sprite_put_regs_zoom_keep_staged_d4) {
    movem_to_predec<L>(kD5D7A0, A[7]);  // movem.l d5/d7/a0,-(sp)
    A[0] = rd<L>(ram_staged_ptr_d4);    // movea.l ram_staged_ptr_d4,a0
    put_regs_zoom_body(ZoomRegs::KeepStaged);
    end_keep(ram_staged_ptr_d4);
    RTS();
}

// The zoomed object form with shift-and-add multipliers: the centring
// offsets are (0x200 - 2z) times the size bytes, through the slots.
GAME_ROUTINE(0x052FAA, sprite_put_object_zoom) {
    A[0] = rd<L>(ram_sprite_write_ptr);                       // movea.l ram_sprite_write_ptr,a0
    put(D[0], moveq(0));                                      // moveq   #0,d0
    put(D[1], move<L>(D[6]));                                 // move.l  d6,d1
    put(D[1], add<L>(D[1], D[1]));                            // add.l   d1,d1
    HELPER(zoom_axis_offset(A[6] + head::size_b, 0x052FC6));  // axis B: times the tiles along B
    put(D[0], moveq(0));                                      // moveq   #0,d0
    put(D[1], swap(D[1]));                                    // swap    d1
    // Kept as the game does it: the doubled long carries bit 15 of zoom B
    // into the axis-A factor.
    HELPER(zoom_axis_offset(A[6] + head::size_a, 0x052FDA));    // axis A: times the tiles along A
    put(D[0], moveq(0x0C));                                     // moveq   #$0c,d0
    put<B>(D[0], and_<B>(rd<B>(A[6] + head::attr_low), D[0]));  // and.b 11(a6),d0
    if (cc_ne()) {                                              // beq.s   .placed
        btst<L>(head::flip_a_bit, D[0]);                        // btst    #3,d0
        if (cc_ne()) put<W>(D[1], neg<W>(D[1]));                // beq.s / neg.w d1
        btst<L>(head::flip_b_bit, D[0]);                        // btst    #2,d0
        if (cc_ne()) {                                          // beq.s   .placed
            put(D[1], swap(D[1]));                              // swap    d1
            put<W>(D[1], neg<W>(D[1]));                         // neg.w   d1
            put(D[1], swap(D[1]));                              // swap    d1
        }
    }
    A[1] = A[6] + head::offset_a;                         // lea     6(a6),a1
    wr<L>(A[0], move<L>(rd<L>(A[6] + head::pos_a)));      // move.l  2(a6),(a0)
    put<W>(D[1], add<W>(rd<W>(postinc(A[1])), D[1]));     // add.w   (a1)+,d1
    rmw<W>(postinc(A[0]), add<W>, D[1]);                  // add.w   d1,(a0)+
    put(D[1], swap(D[1]));                                // swap    d1
    put<W>(D[1], add<W>(rd<W>(postinc(A[1])), D[1]));     // add.w   (a1)+,d1
    rmw<W>(postinc(A[0]), add<W>, D[1]);                  // add.w   d1,(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[1]))));  // move.l  (a1)+,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[6]));                  // move.l  d6,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,(a0)+
    A[0] += 2;                                            // addq.l  #2,a0  (word +14 kept)
    wr<L>(ram_sprite_write_ptr, move<L>(A[0]));           // move.l  a0,ram_sprite_write_ptr
    RTS();
}

// The multipliers behind the slots: D1.w times a constant by shifts and
// adds, D0.w as scratch. Slot 0 doubles and runs on into slot 1, a return.
GAME_ROUTINE(0x053016, m68k_053016) {
    put<W>(D[1], add<W>(D[1], D[1]));  // add.w   d1,d1
    RTS();
}

GAME_ROUTINE(0x053036, m68k_053036) {
    put<W>(D[0], move<W>(D[1]));       // move.w  d1,d0
    put<W>(D[1], add<W>(D[1], D[1]));  // add.w   d1,d1
    put<W>(D[1], add<W>(D[0], D[1]));  // add.w   d0,d1
    RTS();
}

GAME_ROUTINE(0x05303E, m68k_05303E) {
    put<W>(D[1], add<W>(D[1], D[1]));  // add.w   d1,d1
    put<W>(D[1], add<W>(D[1], D[1]));  // add.w   d1,d1
    RTS();
}

GAME_ROUTINE(0x053044, m68k_053044) {
    put<W>(D[1], add<W>(D[1], D[1]));  // add.w   d1,d1
    TAIL(m68k_053046);
}

GAME_ROUTINE(0x053046, m68k_053046) {
    put<W>(D[0], move<W>(D[1]));       // move.w  d1,d0
    put<W>(D[1], lsl<W>(2, D[1]));     // lsl.w   #2,d1
    put<W>(D[1], add<W>(D[0], D[1]));  // add.w   d0,d1
    RTS();
}

GAME_ROUTINE(0x053050, m68k_053050) {
    put<W>(D[1], add<W>(D[1], D[1]));  // add.w   d1,d1
    TAIL(m68k_053052);
}

GAME_ROUTINE(0x053052, m68k_053052) {
    put<W>(D[0], move<W>(D[1]));       // move.w  d1,d0
    put<W>(D[1], add<W>(D[1], D[1]));  // add.w   d1,d1
    put<W>(D[1], add<W>(D[0], D[1]));  // add.w   d0,d1
    put<W>(D[1], add<W>(D[1], D[1]));  // add.w   d1,d1
    RTS();
}

GAME_ROUTINE(0x05305C, m68k_05305C) {
    put<W>(D[1], add<W>(D[1], D[1]));  // add.w   d1,d1
    TAIL(m68k_05305E);
}

GAME_ROUTINE(0x05305E, m68k_05305E) {
    put<W>(D[0], move<W>(D[1]));       // move.w  d1,d0
    put<W>(D[1], lsl<W>(3, D[1]));     // lsl.w   #3,d1
    put<W>(D[1], sub<W>(D[0], D[1]));  // sub.w   d0,d1
    RTS();
}

GAME_ROUTINE(0x053066, m68k_053066) {
    put<W>(D[1], lsl<W>(3, D[1]));  // lsl.w   #3,d1
    RTS();
}

GAME_ROUTINE(0x05306A, m68k_05306A) {
    put<W>(D[0], move<W>(D[1]));       // move.w  d1,d0
    put<W>(D[1], lsl<W>(3, D[1]));     // lsl.w   #3,d1
    put<W>(D[1], add<W>(D[0], D[1]));  // add.w   d0,d1
    RTS();
}

GAME_ROUTINE(0x053072, m68k_053072) {
    BSR(0x053074, m68k_053046);        // bsr.s   m68k_053046  (times 5)
    put<W>(D[1], add<W>(D[1], D[1]));  // add.w   d1,d1
    put<W>(D[1], add<W>(D[0], D[1]));  // add.w   d0,d1
    RTS();
}

GAME_ROUTINE(0x05307A, m68k_05307A) {
    BSR(0x05307C, m68k_053052);        // bsr.s   m68k_053052  (times 6)
    put<W>(D[1], add<W>(D[1], D[1]));  // add.w   d1,d1
    put<W>(D[1], add<W>(D[0], D[1]));  // add.w   d0,d1
    RTS();
}

GAME_ROUTINE(0x053082, m68k_053082) {
    put<W>(D[0], move<W>(D[1]));       // move.w  d1,d0
    put<W>(D[1], lsl<W>(4, D[1]));     // lsl.w   #4,d1
    put<W>(D[1], sub<W>(D[0], D[1]));  // sub.w   d0,d1
    RTS();
}

}  // namespace game
