// The attached-object pool: up to 40 animated sprites that hang on another
// record (their owner, normally an enemy part) at a fixed offset, such as the
// damage effects of large enemies. Timed kinds turn into the next kind when
// their timer ends; every kind follows its owner and is drawn on alternate
// frames only. An object goes when its owner is freed or dying.
#include "game/library/records.h"
#include "game/library/spark_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
// One kind's handler: the timer's next kind (none for the untimed kinds),
// the animation and the sprite list it draws into.
enum class NextKind { None, Fixed, Equal12, From13 };
struct AttachedHandler {
    NextKind next;
    int8_t next_kind;
    uint16_t code_step;
    uint16_t wrap_code;
    uint16_t first_code;
    bool staged;
};
}  // namespace

// The stagger of successive objects: the code moves on by the template's
// step once per count of ram_101250. A0 = record + 28, D0.w is
// the counter.
static void attached_stagger() {
    put<W>(D[0], move<W>(rd<W>(ram_101250)));  // move.w  ram_101250,d0
    if (cc_eq()) return;                       // beq.s   .no_stagger
    put<W>(D[0], sub<W>(1, D[0]));             // subq.w  #1,d0
    do {
        rmw<W>(A[0] - 16, add<W>, D[4]);  // .stagger: add.w d4,-16(a0)
    } while (dbra(D[0]));                 // dbra    d0,.stagger
}

GAME_ROUTINE(0x04BD80, alloc_attached_object) {
    A[0] = ram_attached_pool;                 // lea     ram_attached_pool,a0
    put(D[4], moveq(attached::records - 1));  // moveq   #39,d4
    do {
        tst<W>(rd<W>(A[0] + attached::state));  // .look: tst.w (a0)
        if (cc_eq()) TAIL(attached_init);       // beq.s   attached_init
        A[0] += attached::record_size;          // lea     32(a0),a0
    } while (dbra(D[4]));                       // dbra    d4,.look
    put(D[4], moveq(0));                        // moveq   #0,d4
    put<W>(D[4], sub<W>(1, D[4]));              // subq.w  #1,d4  (carry: pool full)
    RTS();                                      // rts
}

// A0 = free record, D0.w = kind, D1 = owner, D2 = offset long.
GAME_ROUTINE(0x04BD9A, attached_init) {
    put(D[3], moveq(0));                                   // moveq   #0,d3
    put<W>(D[4], move<W>(D[0]));                           // move.w  d0,d4
    put<W>(D[4], add<W>(D[4], D[4]));                      // add.w   d4,d4
    put<W>(D[4], add<W>(D[4], D[4]));                      // add.w   d4,d4
    A[2] = rd<L>(rom_attached_templates + sext<W>(D[4]));  // movea.l rom_attached_templates(pc,d4.w),a2
    A[1] = D[1];                                           // movea.l d1,a1
    push(move<W>(D[0]));                                   // move.w  d0,-(sp)
    put<W>(D[0], or_<W>(0x8000, D[0]));                    // ori.w   #$8000,d0
    wr<W>(postinc(A[0]), move<W>(D[0]));                   // move.w  d0,(a0)+
    put(D[0], move<L>(rd<L>(A[1] + head::pos_a)));         // move.l  2(a1),d0
    wr<L>(postinc(A[0]), move<L>(D[0]));                   // move.l  d0,(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[2]))));   // move.l  (a2)+,(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[2]))));   // move.l  (a2)+,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(postinc(A[2]))));   // move.w  (a2)+,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[1]));                   // move.l  d1,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[2]));                   // move.l  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[0]));                   // move.w  d0,(a0)+  (owner axis B)
    wr<W>(postinc(A[0]), move<W>(rd<W>(postinc(A[2]))));   // move.w  (a2)+,(a0)+
    tst<W>(rd<W>(A[0]));                                   // tst.w   (a0)
    if (cc_eq()) wr<W>(A[0], move<W>(rd<W>(A[2])));        // bne.s / move.w (a2),(a0)
    A[2] += 2;                                             // .kept: addq.l #2,a2
    put<W>(D[4], move<W>(rd<W>(postinc(A[2]))));           // move.w  (a2)+,d4
    attached_stagger();
    rmw<W>(ram_101250, add<W>, 1);    // .no_stagger: addq.w #1,ram_101250
    rmw<W>(ram_101250, and_<W>, 3);   // andi.w #3,ram_101250
    put<W>(D[0], move<W>(pop<W>()));  // move.w  (sp)+,d0
    RTS();                            // rts
}

GAME_ROUTINE(0x04BF6A, update_attached_objects) {
    A[6] = ram_attached_pool;                    // lea     ram_attached_pool,a6
    put(D[7], moveq(attached::records - 1));     // moveq   #39,d7
    put<W>(D[6], move<W>(rd<W>(ram_pan_step)));  // move.w  ram_pan_step,d6
    do {
        put<W>(D[0], move<W>(rd<W>(A[6] + attached::state)));  // .record: move.w (a6),d0
        if (cc_ne()) {                                         // beq.s   .next
            A[0] = rd<L>(A[6] + attached::owner);              // movea.l 16(a6),a0
            put<W>(D[1], move<W>(rd<W>(A[0])));                // move.w  (a0),d1
            bool gone = cc_pl();                               // bpl.s   .free  (owner not in use)
            if (!gone) {
                tst<B>(D[1]);    // tst.b   d1
                gone = cc_mi();  // bmi.s   .free  (owner dying)
            }
            if (!gone) {
                tst<B>(rd<B>(ram_stage_obj_flags));  // tst.b ram_stage_obj_flags
                gone = cc_mi();                      // bmi.s   .free
            }
            if (gone) {
                clr<W>(A[6] + attached::state);       // .free: clr.w (a6)
                clr<W>(A[6] + attached::final_kind);  // clr.w   28(a6)
            } else {
                rmw<W>(A[6] + attached::owner_b, sub<W>, D[6]);                 // sub.w d6,24(a6)
                put<W>(D[0], add<W>(D[0], D[0]));                               // add.w   d0,d0
                put<W>(D[0], and_<W>(0x003E, D[0]));                            // andi.w  #$3e,d0
                put<W>(D[0], add<W>(D[0], D[0]));                               // add.w   d0,d0
                JSR_COMPUTED(0x04BFAA, rom_attached_handlers + sext<W>(D[0]));  // jsr rom_attached_handlers(pc,d0.w)
            }
        }
        A[6] += attached::record_size;  // .next: lea 32(a6),a6
    } while (dbra(D[7]));               // dbra    d7,.record
    RTS();                              // rts
}

// Follow the owner and draw into the handler's list.
static void attached_follow_draw(bool staged) {
    A[0] = rd<L>(A[6] + attached::owner);                             // movea.l 16(a6),a0
    wr<L>(A[6] + attached::pos, move<L>(rd<L>(A[0] + head::pos_a)));  // move.l 2(a0),2(a6)
    put(D[0], move<L>(rd<L>(A[6] + attached::offset)));               // move.l  20(a6),d0
    if (cc_ne()) rmw<L>(A[6] + attached::pos, add<L>, D[0]);          // beq.s / add.l d0,2(a6)
    if (staged) TAIL(sprite_put_object_staged_d4);                    // jmp     sprite_put_object_staged_d4
    TAIL(sprite_put_object);                                          // jmp     sprite_put_object
}

// A timed handler ends its stage by turning into the next kind; any handler
// then animates on the frames with ram_frame_parity set, and follows and
// draws.
static void attached_handler(const AttachedHandler& h) {
    if (h.next != NextKind::None) {
        rmw<W>(A[6] + attached::timer, sub<W>, 1);  // subq.w #1,26(a6)
        if (cc_eq()) {                              // bne.s   .running
            put(D[0], moveq(h.next_kind));          // moveq   #next,d0
            if (h.next == NextKind::Equal12) {
                cmp<W>(0x12, rd<W>(A[6] + attached::final_kind));  // cmpi.w #$12,28(a6)
                if (cc_eq()) put(D[0], moveq(0x12));               // bne.s / moveq #$12,d0
            } else if (h.next == NextKind::From13) {
                cmp<W>(0x13, rd<W>(A[6] + attached::final_kind));                        // cmpi.w #$13,28(a6)
                if (cc_cc()) put<W>(D[0], move<W>(rd<W>(A[6] + attached::final_kind)));  // bcs.s / move.w 28(a6),d0
            }
            movem_from_mem<L>(d_regs(1, 2), A[6] + attached::owner);  // movem.l 16(a6),d1-d2
            A[0] = A[6];                                              // movea.l a6,a0
            TAIL(attached_reinit);                                    // bra.w   attached_reinit
        }
    }
    tst<W>(rd<W>(ram_frame_parity));                  // .running: tst.w ram_frame_parity
    if (cc_eq()) RTS();                               // beq.s   (rts)
    A[0] = A[6] + attached::code;                     // lea     12(a6),a0
    rmw<W>(A[0], add<W>, h.code_step);                // addq.w  #step,(a0)
    cmp<W>(h.wrap_code, rd<W>(A[0]));                 // cmpi.w  #wrap,(a0)
    if (cc_eq()) wr<W>(A[0], move<W>(h.first_code));  // bne.s / move.w #first,(a0)
    return attached_follow_draw(h.staged);
}

namespace {
constexpr AttachedHandler kAttached04C008{NextKind::Fixed, 1, 4, 0xCE64, 0xCE24, false};
constexpr AttachedHandler kAttached04C054{NextKind::Fixed, 2, 4, 0xCEA4, 0xCE64, false};
constexpr AttachedHandler kAttached04C088{NextKind::Equal12, 3, 6, 0xCF04, 0xCEA4, false};
constexpr AttachedHandler kAttached04C0C6{NextKind::Fixed, 4, 8, 0xCF84, 0xCF04, false};
constexpr AttachedHandler kAttached04C0FA{NextKind::None, 0, 9, 0xD090, 0xD000, false};
constexpr AttachedHandler kAttached04C11C{NextKind::Fixed, 6, 4, 0xCE64, 0xCE24, true};
constexpr AttachedHandler kAttached04C150{NextKind::Fixed, 7, 4, 0xCEA4, 0xCE64, true};
constexpr AttachedHandler kAttached04C184{NextKind::From13, 8, 6, 0xCF04, 0xCEA4, true};
constexpr AttachedHandler kAttached04C1C4{NextKind::Fixed, 9, 8, 0xCF84, 0xCF04, true};
constexpr AttachedHandler kAttached04C1F8{NextKind::None, 0, 9, 0xD090, 0xD000, true};
constexpr AttachedHandler kAttached04C21A{NextKind::None, 0, 8, 0xCF84, 0xCF04, false};
constexpr AttachedHandler kAttached04C23A{NextKind::None, 0, 8, 0xCF84, 0xCF04, true};
}  // namespace

GAME_ROUTINE(0x04C008, m68k_04C008) { return attached_handler(kAttached04C008); }

// A0 = A6 = record, D0.w = its new kind, D1/D2 = owner and offset. A record
// of the mirrored family (attribute bit 3) takes the mirrored kind, 5 up,
// and keeps its bit 3.
GAME_ROUTINE(0x04C018, attached_reinit) {
    put<W>(D[5], move<W>(attached::mirrored_bit_mask));                     // move.w  #8,d5
    put<W>(D[5], and_<W>(rd<W>(A[0] + attached::attr), D[5]));              // and.w 10(a0),d5
    if (cc_ne()) {                                                          // beq.s   .init
        cmp<W>(attached::unshifted_kinds, D[0]);                            // cmpi.w  #$13,d0
        if (cc_cs()) put<W>(D[0], add<W>(attached::mirrored_shift, D[0]));  // bcc.s / addq.w #5,d0
    }
    BSR(0x04C02E, attached_init);                 // .init: bsr.w attached_init
    rmw<W>(A[6] + attached::attr, or_<W>, D[5]);  // or.w d5,10(a6)
    RTS();                                        // rts
}

GAME_ROUTINE(0x04C054, m68k_04C054) { return attached_handler(kAttached04C054); }
GAME_ROUTINE(0x04C088, m68k_04C088) { return attached_handler(kAttached04C088); }
GAME_ROUTINE(0x04C0C6, m68k_04C0C6) { return attached_handler(kAttached04C0C6); }
GAME_ROUTINE(0x04C0FA, m68k_04C0FA) { return attached_handler(kAttached04C0FA); }
GAME_ROUTINE(0x04C11C, m68k_04C11C) { return attached_handler(kAttached04C11C); }
GAME_ROUTINE(0x04C150, m68k_04C150) { return attached_handler(kAttached04C150); }
GAME_ROUTINE(0x04C184, m68k_04C184) { return attached_handler(kAttached04C184); }
GAME_ROUTINE(0x04C1C4, m68k_04C1C4) { return attached_handler(kAttached04C1C4); }
GAME_ROUTINE(0x04C1F8, m68k_04C1F8) { return attached_handler(kAttached04C1F8); }
GAME_ROUTINE(0x04C21A, m68k_04C21A) { return attached_handler(kAttached04C21A); }
GAME_ROUTINE(0x04C23A, m68k_04C23A) { return attached_handler(kAttached04C23A); }

GAME_ROUTINE(0x04C26C, m68k_04C26C) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x04C286, m68k_04C286) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

// The common end of the two list spawners: kind, owner and offset of the
// entry at A0, the cursor moved past it.
static void attached_from_entry() {
    put<W>(D[0], move<W>(rd<W>(postinc(A[0]))));              // move.w  (a0)+,d0
    put(D[1], move<L>(rd<L>(A[5] + attached::task_owner)));   // move.l  6(a5),d1
    put(D[2], move<L>(rd<L>(postinc(A[0]))));                 // move.l  (a0)+,d2
    wr<L>(A[5] + attached::task_list_cursor, move<L>(A[0]));  // move.l  a0,54(a5)
    TAIL(m68k_04C2B8);                                        // runs on into m68k_04C2B8
}

// One object from the word-keyed list once the part's hit points have
// fallen to the next key.
GAME_ROUTINE(0x04C290, alloc_attached_from_list) {
    A[0] = rd<L>(A[5] + attached::task_list_cursor);        // movea.l 54(a5),a0
    put<W>(D[0], move<W>(rd<W>(postinc(A[0]))));            // move.w  (a0)+,d0
    if (cc_mi()) RTS();                                     // bmi.s   (rts)  end of list
    cmp<W>(rd<W>(A[6] + attached::part_hit_points), D[0]);  // cmp.w   24(a6),d0
    if (cc_cs()) RTS();                                     // bcs.s   (rts)
    return attached_from_entry();                           // bra.s   .entry
}

// The same with long keys compared with D0.
GAME_ROUTINE(0x04C2A0, alloc_attached_from_list_l) {
    A[0] = rd<L>(A[5] + attached::task_list_cursor);  // movea.l 54(a5),a0
    put(D[1], move<L>(rd<L>(postinc(A[0]))));         // move.l  (a0)+,d1
    if (cc_mi()) RTS();                               // bmi.s   (rts)  end of list
    cmp<L>(D[0], D[1]);                               // cmp.l   d0,d1
    if (cc_cs()) RTS();                               // bcs.s   (rts)
    return attached_from_entry();
}

GAME_ROUTINE(0x04C2B8, m68k_04C2B8) {
    TAIL(alloc_attached_object);  // bra.w   alloc_attached_object
}

}  // namespace game
