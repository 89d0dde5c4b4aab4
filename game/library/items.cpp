// The item pool: the pick-ups that destroyed enemies drop and the players
// collect. The per-frame walk runs each live item's handler by its kind;
// the allocators and item_init fill a record from the kind's template; the
// spawners decide how many items a destroyed enemy releases for the player
// who shot it, and turn nearby bullets into bonus marks when every player
// is already at full power.
#include "game/library/pool_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

GAME_ROUTINE(0x04A63E, update_pool_b95c) {
    A[6] = ram_pool_b95c;                // lea     ram_pool_b95c,a6
    put(D[7], moveq(item_records - 1));  // moveq   #74,d7
    do {
        put<W>(D[1], move<W>(rd<W>(A[6])));                                  // .record: move.w (a6),d1
        if (cc_ne()) {                                                       // beq.s   .next
            put<W>(D[0], move<W>(rd<W>(ram_pan_step)));                      // move.w  ram_pan_step,d0
            rmw<W>(A[6] + pool::pos_b, sub<W>, D[0]);                        // sub.w   d0,4(a6)
            put(D[0], moveq(item::kind_mask));                               // moveq   #$1c,d0
            put<W>(D[0], and_<W>(D[1], D[0]));                               // and.w   d1,d0
            JSR_COMPUTED(0x04A65C, rom_item_handler_table + sext<W>(D[0]));  // jsr handlers(pc,d0.w)
        }
        A[6] += pool::size;  // .next: lea 32(a6),a6
    } while (dbra(D[7]));    // dbra    d7,.record
    RTS();                   // rts
}

// The search of both allocators with `counter` as the DBRA register: true
// with A0 on the first free record; false with the counter at 0x0000FFFF
// and X N C set (A0 past the last record).
static bool item_search(DReg counter) {
    A[0] = ram_pool_b95c;                   // lea     ram_pool_b95c,a0
    put(counter, moveq(item_records - 1));  // moveq   #74,dn
    for (;;) {
        tst<W>(rd<W>(A[0]));        // .search: tst.w (a0)
        if (cc_eq()) return true;   // beq.w   item_init
        A[0] += pool::size;         // lea     32(a0),a0
        if (!dbra(counter)) break;  // dbra    dn,.search
    }
    put(counter, moveq(0));               // moveq   #0,dn
    put<W>(counter, sub<W>(1, counter));  // subq.w  #1,dn
    return false;
}

GAME_ROUTINE(0x04A464, alloc_pool_b95c) {
    if (item_search(D[2])) TAIL(item_init);
    RTS();  // rts
}

GAME_ROUTINE(0x04A59A, alloc_pool_b95c_d3) {
    if (item_search(D[3])) TAIL(item_init);
    RTS();  // rts
}

// A player counts as present with bit 15 of its word +0 or bit 0 of its
// byte +0; false for a present player below level 4.
static bool present_at_max_or_absent(uint32_t record) {
    tst<W>(rd<W>(record));          // tst.w   player
    if (cc_pl()) {                  // bmi.s   .present
        btst<B>(0, rd<B>(record));  // btst    #0,player
        if (cc_eq()) return true;   // beq.s   .absent
    }
    cmp<W>(player::max_level, rd<W>(record + player::level_a));  // .present: cmpi.w #4,32(player)
    return cc_eq();                                              // bne.s   .below
}

// The copy of an ItemTemplate from A2 to +6..+23 (A0 at +6 on entry).
static void item_copy_template() {
    wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[2]))));  // move.l  (a2)+,(a0)+  (+6)
    wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[2]))));  // move.l  (a2)+,(a0)+  (+10)
    wr<W>(postinc(A[0]), move<W>(rd<W>(postinc(A[2]))));  // move.w  (a2)+,(a0)+  (+14)
    wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[2]))));  // move.l  (a2)+,(a0)+  (+16)
    wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[2]))));  // move.l  (a2)+,(a0)+  (+20)
}

GAME_ROUTINE(0x04B4AA, item_init) {
    movem_to_predec<W>(d_regs(1, 2), A[7]);                      // movem.w d1-d2,-(sp)
    put<W>(D[2], move<W>(D[0]));                                 // move.w  d0,d2
    put<W>(D[2], or_<W>(pool::live, D[2]));                      // ori.w   #$8000,d2
    cmp<W>(item::kind_score, D[0]);                              // cmpi.w  #28,d0
    if (cc_eq()) {                                               // beq.w   .score
        A[2] = rom_item_score_templates;                         // .score: lea rom_item_score_templates,a2
        put<W>(D[3], move<W>(rd<W>(ram_102426)));                // move.w  ram_102426,d3
        put<W>(D[3], add<W>(4, D[3]));                           // addq.w  #4,d3
        cmp<W>(0x70, D[3]);                                      // cmpi.w  #$70,d3
        if (cc_cc()) put(D[3], moveq(0));                        // bcs.s / moveq #0,d3
        wr<W>(ram_102426, move<W>(D[3]));                        // move.w  d3,ram_102426
        A[2] = rd<L>(A[2] + sext<W>(D[3]));                      // movea.l 0(a2,d3.w),a2
        wr<W>(postinc(A[0]), move<W>(D[2]));                     // move.w  d2,(a0)+
        wr<L>(postinc(A[0]), move<L>(rd<L>(A[6] + pool::pos)));  // move.l 2(a6),(a0)+
        JSR(0x04B57E, random_long);                              // jsr     random_long
        rmw<L>(A[0] - 4, add<L>, D[1]);                          // add.l   d1,-4(a0)
        item_copy_template();
        wr<W>(postinc(A[0]), move<W>(D[3]));                  // move.w  d3,(a0)+  (+24)
        wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[2]))));  // move.l (a2)+,(a0)+  (+26)
        A[0] -= 30;                                           // lea     -30(a0),a0
    } else {
        A[2] = rom_item_templates;                               // lea     rom_item_templates,a2
        A[2] = rd<L>(A[2] + sext<W>(D[0]));                      // movea.l 0(a2,d0.w),a2
        wr<W>(postinc(A[0]), move<W>(D[2]));                     // move.w  d2,(a0)+
        wr<L>(postinc(A[0]), move<L>(rd<L>(A[6] + pool::pos)));  // move.l 2(a6),(a0)+
        tst<W>(D[0]);                                            // tst.w   d0
        if (cc_eq()) {                                           // bne.s   .placed
            clr<W>(A[0] + 22);                                   // clr.w   22(a0)  (+28)
            if (present_at_max_or_absent(ram_player1) && present_at_max_or_absent(ram_player2)) {
                wr<B>(A[0] + 23, move<B>(1));  // move.b  #1,23(a0)  (+29)
            }
            wr<B>(A[0] + 24, move<B>(rd<B>(A[6] + part::class_byte)));             // .below: move.b 30(a6),24(a0)
            put<B>(D[1], and_<B>(0x06, D[1]));                                     // andi.b  #6,d1
            wr<B>(A[0] + 25, move<B>(D[1]));                                       // move.b  d1,25(a0)  (+31)
            btst<B>(task::create_pan_relative, rd<B>(A[5] + task::create_flags));  // btst #0,13(a5)
            if (cc_ne()) rmw<B>(A[0] - 6, or_<B>, 0x20);                           // beq.s / ori.b #$20,-6(a0)
        }
        cmp<W>(item::kind_extra_life, D[0]);  // .placed: cmpi.w #12,d0
        if (cc_ne()) {                        // beq.s   .copy
            JSR(0x04B53A, random_long);       // jsr     random_long
            rmw<L>(A[0] - 4, add<L>, D[1]);   // add.l   d1,-4(a0)
        }
        item_copy_template();  // .copy
        A[0] -= 24;            // lea     -24(a0),a0
    }
    movem_from_postinc<W>(d_regs(1, 2), A[7]);  // movem.w (sp)+,d1-d2
    RTS();                                      // rts
}

// Bullet marking around the destroyed part A6: every live bullet strictly
// inside the box gets the cancelled-and-credited mark with the enemy's
// class (+30) and hit bits (+31, D7.b).
static void item_mark_bullets(uint16_t k, uint16_t e, uint16_t f) {
    movem_to_predec<L>(d_regs(0, 7) | a_regs(0), A[7]);     // movem.l d0-d7/a0,-(sp)
    A[0] = ram_bullet_table;                                // lea     ram_bullet_table,a0
    put(D[0], moveq(39));                                   // moveq   #39,d0
    tst<W>(rd<W>(ram_big_table_flag));                      // tst.w   ram_big_table_flag
    if (cc_ne()) put(D[0], moveq(59));                      // beq.s / moveq #59,d0
    put(D[6], moveq(0));                                    // moveq   #0,d6
    put<B>(D[6], move<B>(rd<B>(A[6] + part::class_byte)));  // move.b  30(a6),d6
    put<W>(D[1], move<W>(D[6]));                            // move.w  d6,d1
    put<W>(D[1], lsl<W>(5, D[1]));                          // lsl.w   #5,d1
    put<W>(D[1], add<W>(k, D[1]));                          // addi.w  #k,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + pool::pos_a)));       // move.w  2(a6),d2
    put<W>(D[3], move<W>(D[2]));                            // move.w  d2,d3
    put<W>(D[3], sub<W>(D[1], D[3]));                       // sub.w   d1,d3
    put<W>(D[3], sub<W>(e, D[3]));                          // subi.w  #e,d3
    put<W>(D[2], add<W>(D[1], D[2]));                       // add.w   d1,d2
    put<W>(D[4], move<W>(D[1]));                            // move.w  d1,d4
    put<W>(D[4], add<W>(f, D[4]));                          // addi.w  #f,d4
    put<W>(D[5], move<W>(rd<W>(A[6] + pool::pos_b)));       // move.w  4(a6),d5
    put<W>(D[1], move<W>(D[5]));                            // move.w  d5,d1
    put<W>(D[5], add<W>(D[4], D[5]));                       // add.w   d4,d5
    put<W>(D[1], sub<W>(D[4], D[1]));                       // sub.w   d4,d1
    if (cc_cs()) put(D[1], moveq(0));                       // bcc.s / moveq #0,d1
    do {
        for (int i = 0; i < 5; ++i) {
            btst<B>(7, rd<B>(A[0]));                     // .bullet: btst #7,(a0)
            if (cc_ne()) {                               // beq.s   .skip
                put<W>(D[4], move<W>(rd<W>(A[0] + 2)));  // move.w  2(a0),d4
                cmp<W>(D[3], D[4]);                      // cmp.w   d3,d4
                bool inside = cc_hi();                   // bls.s   .skip
                if (inside) {
                    cmp<W>(D[2], D[4]);  // cmp.w   d2,d4
                    inside = cc_cs();    // bcc.s   .skip
                }
                if (inside) {
                    put<W>(D[4], move<W>(rd<W>(A[0] + 4)));  // move.w  4(a0),d4
                    cmp<W>(D[1], D[4]);                      // cmp.w   d1,d4
                    inside = cc_hi();                        // bls.s   .skip
                }
                if (inside) {
                    cmp<W>(D[5], D[4]);  // cmp.w   d5,d4
                    inside = cc_cs();    // bcc.s   .skip
                }
                if (inside) {
                    rmw<B>(A[0], or_<B>, 0x48);       // ori.b   #$48,(a0)
                    wr<B>(A[0] + 30, move<B>(D[6]));  // move.b  d6,30(a0)
                    wr<B>(A[0] + 31, move<B>(D[7]));  // move.b  d7,31(a0)
                }
            }
            A[0] += bullet_record_size;  // .skip: lea 64(a0),a0
        }
    } while (dbra(D[0]));                                   // dbra    d0,.bullet
    movem_from_postinc<L>(d_regs(0, 7) | a_regs(0), A[7]);  // movem.l (sp)+,d0-d7/a0
}

// D4 := the class byte, D7.w := the hit bits, D1.b := hit bits AND 6.
static void item_take_hit_bits() {
    put(D[4], moveq(0));                                    // moveq   #0,d4
    put<B>(D[4], move<B>(rd<B>(A[6] + part::class_byte)));  // move.b  30(a6),d4
    put<W>(D[7], move<W>(D[1]));                            // move.w  d1,d7
    put<B>(D[1], and_<B>(0x06, D[1]));                      // andi.b  #6,d1
}

// The level test of one present player: D4 gathers the offset-list words;
// false when the player is present and below level 4.
static bool item_player_at_max(const ItemPlayer& p) {
    tst<W>(rd<W>(p.record));          // tst.w   player
    if (cc_pl()) {                    // bmi.s   .present
        btst<B>(0, rd<B>(p.record));  // btst    #0,player
        if (cc_eq()) return true;     // beq.s   .absent
    }
    put<W>(D[4], or_<W>(rd<W>(p.offsets), D[4]));                  // .present: or.w offsets,d4
    cmp<W>(player::max_level, rd<W>(p.record + player::level_a));  // cmpi.w #4,32(player)
    return cc_eq();                                                // bne.w   .below
}

// Makes D2.w + 1 items from A0 on (step by 32, counted by D3).
static void item_allocate_loop() {
    do {
        tst<W>(rd<W>(A[0]));                // .alloc: tst.w (a0)
        if (cc_eq()) {                      // bne.s   .taken
            BSR(0x04A586, item_init);       // bsr.w   item_init
            put<W>(D[2], sub<W>(1, D[2]));  // subq.w  #1,d2
            if (cc_cs()) return;            // bcs.s   .done
        }
        A[0] += pool::size;         // .taken: lea 32(a0),a0
    } while (dbra(D[3]));           // dbra    d3,.alloc
    put(D[3], moveq(0));            // moveq   #0,d3
    put<W>(D[3], sub<W>(1, D[3]));  // subq.w  #1,d3
}

// Everything between the push and the pop of D1.w.
static void item_spawn_body() {
    btst<L>(4, D[1]);                                // btst    #4,d1
    if (cc_ne()) {                                   // beq.s   .p2
        A[1] = item_player1.gauge;                   // lea     ram_player_gauge,a1
        A[2] = item_player1.record + player::meter;  // lea     $102750,a2
        tst<W>(rd<W>(item_player1.pairs));           // tst.w   ram_player_pairs
        if (cc_ne()) return;                         // bne.w   .done
    }
    btst<L>(3, D[1]);                                // .p2: btst #3,d1
    if (cc_ne()) {                                   // beq.s   .levels
        A[1] = item_player2.gauge;                   // lea     ram_player_gauge+2,a1
        A[2] = item_player2.record + player::meter;  // lea     $1027a0,a2
        tst<W>(rd<W>(item_player2.pairs));           // tst.w   ram_player_pairs+$40
        if (cc_ne()) return;                         // bne.w   .done
    }
    A[0] = ram_pool_b95c;                // .levels: lea ram_pool_b95c,a0
    put(D[3], moveq(item_records - 1));  // moveq   #74,d3
    put(D[4], moveq(0));                 // moveq   #0,d4
    if (item_player_at_max(item_player1) && item_player_at_max(item_player2)) {
        tst<W>(D[2]);         // tst.w   d2
        if (cc_eq()) return;  // beq.w   .done
        bool meter_items = false;
        tst<W>(rd<W>(A[1]));                             // tst.w   (a1)
        if (cc_ne()) {                                   // beq.s   .bonus
            cmp<W>(player::meter_full, rd<W>(A[2]));     // cmpi.w  #4000,(a2)
            if (cc_ne()) {                               // beq.s   .bonus
                btst<B>(5, rd<B>(ram_stage_obj_flags));  // btst    #5,ram_stage_obj_flags
                if (cc_eq()) {                           // bne.s   .bonus
                    tst<W>(D[4]);                        // tst.w   d4
                    meter_items = cc_eq();               // bne.s   .bonus
                }
            }
        }
        if (meter_items) {
            put(D[0], moveq(item::kind_meter));  // moveq   #8,d0
        } else {
            item_take_hit_bits();                  // .bonus
            cmp<B>(0x06, D[1]);                    // cmpi.b  #6,d1
            if (cc_eq()) {                         // bne.s   .fixed
                put<W>(D[2], lsr<W>(1, D[2]));     // lsr.w   #1,d2
                put<W>(D[4], lsr<W>(1, D[4]));     // lsr.w   #1,d4
                put<W>(D[2], add<W>(D[4], D[2]));  // add.w   d4,d2
            } else {
                put(D[2], moveq(1));               // .fixed: moveq #1,d2
                tst<W>(rd<W>(ram_pool_level));     // tst.w   ram_pool_level
                if (cc_eq()) put(D[2], moveq(3));  // bne.s / moveq #3,d2
            }
            item_mark_bullets(0x440, 0x280, 0x180);  // the wide box
        }
    } else {
        item_take_hit_bits();                  // .below
        cmp<B>(0x06, D[1]);                    // cmpi.b  #6,d1
        if (cc_eq()) {                         // bne.s   .narrow
            put<W>(D[4], lsr<W>(2, D[4]));     // lsr.w   #2,d4
            put<W>(D[2], add<W>(D[4], D[2]));  // add.w   d4,d2
        }
        tst<L>(rd<L>(ram_player_state));                      // .narrow: tst.l ram_player_state
        if (cc_ne()) item_mark_bullets(0x240, 0x140, 0x0C0);  // beq.s / the narrow box
    }
    HELPER(item_allocate_loop());
}

GAME_ROUTINE(0x04A486, spawn_pool_b95c_objects) {
    push(move<W>(D[1]));  // move.w  d1,-(sp)
    HELPER(item_spawn_body());
    put<W>(D[1], move<W>(pop<W>()));  // .done: move.w (sp)+,d1
    RTS();                            // rts
}

GAME_ROUTINE(0x04A602, spawn_item8_at) {
    movem_to_predec<L>(d_regs(0, 7) | a_regs(0) | a_regs(2), A[7]);  // movem.l d0-d7/a0/a2,-(sp)
    put(D[0], moveq(item::kind_meter));                              // moveq   #8,d0
    if (item_search(D[4])) {
        push(move<L>(rd<L>(A[6] + pool::pos)));      // move.l  2(a6),-(sp)
        wr<L>(A[6] + pool::pos, move<L>(D[2]));      // move.l  d2,2(a6)
        BSR(0x04A62E, item_init);                    // bsr.w   item_init
        wr<L>(A[6] + pool::pos, move<L>(pop<L>()));  // move.l  (sp)+,2(a6)
    }
    movem_from_postinc<L>(d_regs(0, 7) | a_regs(0) | a_regs(2), A[7]);  // .restore: movem.l (sp)+,...
    RTS();                                                              // rts
}

// The kind-8 spawners: nothing while the player's pair word is set, while
// the stage forbids items, while no bonus meter runs or when the meter is
// already full.
static bool item8_allowed(const ItemPlayer& p) {
    tst<W>(rd<W>(p.pairs));                                       // tst.w   ram_player_pairs
    if (cc_ne()) return false;                                    // bne.s   .rts
    btst<B>(5, rd<B>(ram_stage_obj_flags));                       // btst    #5,ram_stage_obj_flags
    if (cc_ne()) return false;                                    // bne.s   .rts
    tst<W>(rd<W>(p.gauge));                                       // tst.w   ram_player_gauge
    if (cc_eq()) return false;                                    // beq.s   .rts
    cmp<W>(player::meter_full, rd<W>(p.record + player::meter));  // cmpi.w #4000,meter
    return cc_ne();                                               // beq.s   .rts
}

GAME_ROUTINE(0x04A5B8, spawn_pool_b95c_kind8_p2) {
    if (item8_allowed(item_player2)) TAIL(spawn_item8_at);  // bra.s   spawn_item8_at
    RTS();                                                  // rts
}

GAME_ROUTINE(0x04A5DE, spawn_pool_b95c_kind8_p1) {
    if (item8_allowed(item_player1)) TAIL(spawn_item8_at);  // runs on into spawn_item8_at
    RTS();                                                  // rts
}

}  // namespace game
