// The enemy bullet table: firing into the first free record from a ROM
// template, and the once-a-frame walk that initialises new bullets, moves
// them, removes those that left the screen or struck a player, draws each
// straight into the main sprite list and plays the cancel animation of the
// bullets a kill or a player cancelled.
//
// A plain bullet's per-frame routine is entered by a jump and goes on with
// the next record itself, so the walk over a full table nests one native
// frame chain per live bullet; it unwinds when the last record is done.
#include "game/library/bullet_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint16_t kSavedByFire = d_regs(7) | a_regs(0, 1);
constexpr uint16_t kRestoredByLink = d_regs(0) | d_regs(7) | a_regs(0, 1);
}  // namespace

// The search for a free record from A0, five records to a counted group of
// D7.w + 1 groups. True with A0 = the free record.
static bool find_free_bullet() {
    for (;;) {
        for (uint32_t i = 0; i < bullet::group; ++i) {
            tst<W>(rd<W>(A[0]));       // tst.w   (a0)
            if (cc_eq()) return true;  // beq.s   .found
            A[0] += bullet::size;      // lea     64(a0),a0
        }
        if (!dbra(D[7])) return false;  // dbra    d7,.search
    }
}

// Both fire routines; the 256-step form marks the direction and clears word
// +46. full_at/full_next: the carry-setting SR write of the full table.
static void fire(bool dir256, uint32_t full_at, uint32_t full_next) {
    movem_to_predec<L>(kSavedByFire, A[7]);             // movem.l d7/a0-a1,-(sp)
    put<W>(D[7], move<W>(rd<W>(ram_no_fire_timer)));    // move.w  ram_no_fire_timer,d7
    put<W>(D[7], add<W>(rd<W>(ram_freeze), D[7]));      // add.w   ram_freeze,d7
    put<W>(D[7], add<W>(rd<W>(ram_spawn_hold), D[7]));  // add.w   ram_spawn_hold,d7
    if (cc_ne()) {                                      // bne.s   .refused
        movem_from_postinc<L>(kSavedByFire, A[7]);      // movem.l (sp)+,d7/a0-a1
        RTS();                                          // rts
    }
    put(D[7], moveq(39));                   // moveq   #39,d7
    A[0] = ram_bullet_table;                // lea     ram_bullet_table,a0
    tst<W>(rd<W>(ram_big_table_flag));      // tst.w   ram_big_table_flag
    if (cc_ne()) put(D[7], moveq(59));      // beq.s / moveq #59,d7
    tst<W>(rd<W>(ram_pool_level));          // tst.w   ram_pool_level
    if (cc_eq()) {                          // bne.s   .search
        put(D[7], moveq(23));               // moveq   #23,d7
        tst<W>(rd<W>(ram_big_table_flag));  // tst.w   ram_big_table_flag
        if (cc_ne()) put(D[7], moveq(43));  // beq.s / moveq #43,d7
    }
    if (!find_free_bullet()) {
        movem_from_postinc<L>(kSavedByFire, A[7]);  // movem.l (sp)+,d7/a0-a1
        ORI_SR(0x0001, full_at, full_next);         // ori     #1,sr  (table full)
        RTS();                                      // rts
    }
    push(move<L>(D[0]));                                      // move.l  d0,-(sp)
    put<W>(D[0], add<W>(D[0], D[0]));                         // add.w   d0,d0
    put<W>(D[0], and_<W>(0x007E, D[0]));                      // andi.w  #$7e,d0
    put<W>(D[0], add<W>(D[0], D[0]));                         // add.w   d0,d0
    A[1] = rd<L>(rom_bullet_templates + sext<W>(D[0]));       // movea.l rom_bullet_templates(pc,d0.w),a1
    put<W>(D[0], move<W>(rd<W>(postinc(A[1]))));              // move.w  (a1)+,d0
    if (dir256) put<W>(D[0], or_<W>(bullet::dir256, D[0]));   // ori.w   #$200,d0
    wr(postinc(A[0]), move<W>(D[0]));                         // move.w  d0,(a0)+
    wr(postinc(A[0]), move<L>(D[2]));                         // move.l  d2,(a0)+
    wr(postinc(A[0]), move<L>(rd<L>(postinc(A[1]))));         // move.l  (a1)+,(a0)+
    wr(postinc(A[0]), move<L>(rd<L>(postinc(A[1]))));         // move.l  (a1)+,(a0)+
    wr(postinc(A[0]), move<W>(rd<W>(postinc(A[1]))));         // move.w  (a1)+,(a0)+
    put<W>(D[7], move<W>(rd<W>(A[1])));                       // move.w  (a1),d7
    put<W>(D[7], add<W>(rd<W>(A[7]), D[7]));                  // add.w   (sp),d7  (D0's high word)
    put<W>(D[7], add<W>(rd<W>(ram_bullet_speed_add), D[7]));  // add.w   ram_bullet_speed_add,d7
    wr<B>(A[0] + (bullet::speed - 16), move<B>(D[7]));        // move.b  d7,10(a0)
    wr<B>(A[0] + (bullet::direction - 16), move<B>(D[1]));    // move.b  d1,11(a0)
    if (dir256) clr<W>(A[0] + (bullet::spare_46 - 16));       // clr.w   30(a0)
    TAIL(bullet_link_owner);                                  // bra     bullet_link_owner
}

GAME_ROUTINE(0x04C2C0, fire_bullet_plain) { fire(false, 0x04C32E, 0x04C332); }

GAME_ROUTINE(0x04C36A, bullet_link_owner) {
    wr<L>(A[0] + (bullet::owner - 16), move<L>(D[3]));             // move.l  d3,16(a0)
    if (cc_ne()) {                                                 // beq.s   .done
        A[1] = D[3];                                               // movea.l d3,a1
        put(D[0], move<L>(rd<L>(A[1] + head::pos_a)));             // move.l  2(a1),d0
        wr<L>(A[0] + (bullet::owner_offset - 16), move<L>(D[4]));  // move.l d4,20(a0)
        put<W>(D[0], add<W>(D[4], D[0]));                          // add.w   d4,d0  (axis B)
        put(D[0], swap(D[0]));                                     // swap    d0
        put(D[4], swap(D[4]));                                     // swap    d4
        put<W>(D[0], add<W>(D[4], D[0]));                          // add.w   d4,d0  (axis A)
        put(D[0], swap(D[0]));                                     // swap    d0
        put(D[4], swap(D[4]));                                     // swap    d4
        wr<L>(A[0] + (bullet::pos_a - 16), move<L>(D[0]));         // move.l  d0,-14(a0)
    }
    movem_from_postinc<L>(kRestoredByLink, A[7]);  // movem.l (sp)+,d0/d7/a0-a1
    tst<W>(D[0]);                                  // tst.w   d0
    RTS();                                         // rts
}

GAME_ROUTINE(0x04C392, fire_bullet) { fire(true, 0x04C400, 0x04C404); }

GAME_ROUTINE(0x04C7A4, update_bullet_table) {
    A[4] = rd<L>(ram_sprite_write_ptr);          // movea.l ram_sprite_write_ptr,a4
    BSR(0x04C7AE, bullet_update_setup);          // bsr.w   bullet_update_setup
    wr<L>(ram_sprite_write_ptr, move<L>(A[4]));  // move.l  a4,ram_sprite_write_ptr
    RTS();                                       // rts
}

GAME_ROUTINE(0x04C7B6, bullet_update_setup) {
    A[6] = ram_bullet_table;                                    // lea     ram_bullet_table,a6
    put(D[5], move<L>(sprite_entry::zoom_1to1));                // move.l  #$01000100,d5
    put<W>(D[6], move<W>(rd<W>(ram_pan_step)));                 // move.w  ram_pan_step,d6
    put<W>(D[7], move<W>(bullet::count - 1));                   // move.w  #$c7,d7
    tst<W>(rd<W>(ram_big_table_flag));                          // tst.w   ram_big_table_flag
    if (cc_ne()) put<W>(D[7], move<W>(bullet::big_count - 1));  // beq.s / move.w #$12b,d7
    TAIL(bullet_update_loop);                                   // runs on into bullet_update_loop
}

// The sprite entry at A4 from D0 (position with the offsets added) and the
// record's fields from A1 = record + 10; word 7 is left alone. A1 ends at
// record + 14.
static void write_bullet_sprite() {
    wr(postinc(A[4]), move<L>(D[0]));                  // move.l  d0,(a4)+
    wr(postinc(A[4]), move<L>(rd<L>(postinc(A[1]))));  // move.l  (a1)+,(a4)+
    wr(postinc(A[4]), move<L>(D[5]));                  // move.l  d5,(a4)+
    wr(A[4], move<W>(rd<W>(A[1])));                    // move.w  (a1),(a4)
    A[4] += 4;                                         // addq.l  #4,a4
}

GAME_ROUTINE(0x04DA6C, bullet_draw) {
    A[1] = A[6] + bullet::offset_a;                    // lea     6(a6),a1
    put(D[0], move<L>(rd<L>(A[6] + bullet::pos_a)));   // move.l  2(a6),d0
    put(D[0], swap(D[0]));                             // swap    d0
    put<W>(D[0], add<W>(rd<W>(postinc(A[1])), D[0]));  // add.w   (a1)+,d0
    put(D[0], swap(D[0]));                             // swap    d0
    put<W>(D[0], add<W>(rd<W>(postinc(A[1])), D[0]));  // add.w   (a1)+,d0
    write_bullet_sprite();
    RTS();  // rts
}

static void remove_bullet() {
    clr<W>(A[6]);                                               // clr.w   (a6)
    wr<W>(A[6] + bullet::pos_a, move<W>(bullet::removed_pos));  // move.w #$ffff,2(a6)
}

// A plain bullet's move by its velocity less the pan; false when it left the
// screen. Leaves D0 = the new position with axis A in the low word, A1 =
// record + 2.
static bool plain_bullet_moved_on_screen() {
    put(D[0], move<L>(rd<L>(A[6] + bullet::velocity)));  // move.l  42(a6),d0
    put<W>(D[0], sub<W>(D[6], D[0]));                    // sub.w   d6,d0
    rmw<W>(A[6] + bullet::pos_b, add<W>, D[0]);          // add.w   d0,4(a6)
    put(D[0], swap(D[0]));                               // swap    d0
    A[1] = A[6] + bullet::pos_a;                         // lea     2(a6),a1
    rmw<W>(A[1], add<W>, D[0]);                          // add.w   d0,(a1)
    put(D[0], move<L>(rd<L>(A[1])));                     // move.l  (a1),d0
    cmp<W>(bullet::last_b, D[0]);                        // cmpi.w  #$3bff,d0
    if (cc_hi()) return false;                           // bhi.s   .remove
    put(D[0], swap(D[0]));                               // swap    d0
    cmp<W>(bullet::last_a, D[0]);                        // cmpi.w  #$4fff,d0
    return !cc_hi();                                     // bhi.s   .remove
}

// The cancel animation: the first frame turns the bullet into the cancel
// sprite and slows it (or, credited, sends it off along axis A); later
// frames step the code on frames of parity 0 until the last, which removes
// the bullet and leaves an item for a credited one.
static void cancel_step() {
    rmw<B>(A[6], bset<B>, bullet::byte_running);                          // bset    #5,(a6)
    if (cc_eq()) {                                                        // bne.s   .running
        wr<B>(A[6] + bullet::attr, move<B>(bullet::cancel_colour));       // move.b #$1d,10(a6)
        wr<L>(A[6] + bullet::offset_a, move<L>(bullet::cancel_offsets));  // move.l #$fe00fe00,6(a6)
        wr<L>(A[6] + bullet::code, move<L>(bullet::cancel_look));         // move.l #$44500101,12(a6)
        bool flies_off = false;
        btst<B>(bullet::byte_credited, rd<B>(A[6]));                       // btst    #3,(a6)
        if (cc_ne()) {                                                     // beq.s   .halve
            btst<B>(6, rd<B>(ram_stage_obj_flags));                        // btst    #6,ram_stage_obj_flags
            if (cc_eq()) {                                                 // bne.s   .halve
                put<B>(D[0], move<B>(rd<B>(A[6] + bullet::cancel_hits)));  // move.b 31(a6),d0
                put<B>(D[0], and_<B>(0x06, D[0]));                         // andi.b  #6,d0
                cmp<B>(0x06, D[0]);                                        // cmpi.b  #6,d0
                flies_off = cc_eq();                                       // bne.s   .halve
            }
        }
        if (flies_off) {
            // Kept as the game does it: the fixed velocity is written and
            // then replaced by the one that depends on the class.
            wr<L>(A[6] + bullet::velocity, move<L>(0xFFC00000));        // move.l #$ffc00000,42(a6)
            put(D[0], moveq(0x20));                                     // moveq   #$20,d0
            put(D[2], moveq(0));                                        // moveq   #0,d2
            put<B>(D[2], move<B>(rd<B>(A[6] + bullet::cancel_class)));  // move.b 30(a6),d2
            put<W>(D[2], lsl<W>(3, D[2]));                              // lsl.w   #3,d2
            cmp<W>(0x0078, D[2]);                                       // cmpi.w  #$78,d2
            if (cc_eq()) put<W>(D[2], move<W>(0x00B8));                 // bne.s / move.w #$b8,d2
            put<W>(D[0], add<W>(D[2], D[0]));                           // add.w   d2,d0
            put<W>(D[0], neg<W>(D[0]));                                 // neg.w   d0
            put(D[0], swap(D[0]));                                      // swap    d0
            put<W>(D[0], clr<W>());                                     // clr.w   d0
            wr<L>(A[6] + bullet::velocity, move<L>(D[0]));              // move.l  d0,42(a6)
        } else {
            rmw<W>(A[6] + bullet::velocity_a, asr<W>, 1);  // asr.w   42(a6)
            rmw<W>(A[6] + bullet::velocity_b, asr<W>, 1);  // asr.w   44(a6)
        }
        return;
    }
    tst<W>(rd<W>(ram_frame_parity));                               // tst.w   ram_frame_parity
    if (cc_ne()) return;                                           // bne.s   .next
    rmw<W>(A[6] + bullet::code, add<W>, 1);                        // addq.w  #1,12(a6)
    cmp<W>(bullet::cancel_last, rd<W>(A[6] + bullet::code));       // cmpi.w  #$4458,12(a6)
    if (cc_ne()) return;                                           // bne.s   .next
    btst<B>(bullet::byte_credited, rd<B>(A[6]));                   // btst    #3,(a6)
    if (cc_ne()) {                                                 // beq.s   .remove
        put<B>(D[1], move<B>(rd<B>(A[6] + bullet::cancel_hits)));  // move.b 31(a6),d1
        put(D[0], moveq(0));                                       // moveq   #0,d0
        JSR(0x04C9BC, alloc_pool_b95c_d3);                         // jsr     alloc_pool_b95c_d3
    }
    remove_bullet();
}

// A new non-steered bullet: its velocity from speed and direction, then its
// kind's init routine, then the launch counters step on.
static void init_bullet() {
    put(D[0], moveq(0));                                               // moveq   #0,d0
    put(D[1], moveq(0));                                               // moveq   #0,d1
    put<B>(D[0], move<B>(rd<B>(A[6] + bullet::speed)));                // move.b  26(a6),d0
    put<B>(D[1], move<B>(rd<B>(A[6] + bullet::direction)));            // move.b  27(a6),d1
    JSR(0x04C876, bullet_velocity);                                    // bsr.w   bullet_velocity
    wr<W>(A[6] + bullet::velocity_a, move<W>(D[2]));                   // move.w  d2,42(a6)
    wr<W>(A[6] + bullet::velocity_b, move<W>(D[3]));                   // move.w  d3,44(a6)
    put(D[0], moveq(bullet::kind_mask));                               // moveq   #$3f,d0
    put<W>(D[0], and_<W>(rd<W>(A[6]), D[0]));                          // and.w   (a6),d0
    put<W>(D[0], add<W>(D[0], D[0]));                                  // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                  // add.w   d0,d0
    JSR_COMPUTED(0x04C88C, rom_bullet_init_branches + sext<W>(D[0]));  // jsr rom_bullet_init_branches(pc,d0.w)
    rmw<W>(ram_bullet_counters, add<W>, 4);                            // addq.w  #4,ram_bullet_counters
    cmp<W>(12, rd<W>(ram_bullet_counters));                            // cmpi.w  #12,ram_bullet_counters
    if (cc_eq()) clr<W>(ram_bullet_counters);                          // bne.s / clr.w ram_bullet_counters
    rmw<W>(ram_bullet_counter_b, add<W>, 4);                           // addq.w  #4,ram_bullet_counter_b
    cmp<W>(16, rd<W>(ram_bullet_counter_b));                           // cmpi.w  #16,ram_bullet_counter_b
    if (cc_eq()) clr<W>(ram_bullet_counter_b);                         // bne.s / clr.w ram_bullet_counter_b
}

// A steered bullet: bounds test, then its init (called) or its move by
// speed and direction, its sprite and its per-frame routine (called; it
// must return).
static void steered_bullet() {
    put(D[0], move<L>(rd<L>(A[6] + bullet::pos_a)));                       // move.l  2(a6),d0
    put<W>(D[0], add<W>(0xC400, D[0]));                                    // addi.w  #$c400,d0
    if (cc_cs()) return remove_bullet();                                   // bcs.s   .remove
    put(D[0], swap(D[0]));                                                 // swap    d0
    put<W>(D[0], add<W>(0xB000, D[0]));                                    // addi.w  #$b000,d0
    if (cc_cs()) return remove_bullet();                                   // bcs.s   .remove
    btst<L>(bullet::bit_init, D[2]);                                       // btst    #8,d2
    if (cc_ne()) {                                                         // beq.s   .move
        put(D[0], moveq(bullet::steered_kind_mask));                       // moveq   #$1f,d0
        put<W>(D[0], and_<W>(rd<W>(A[6]), D[0]));                          // and.w   (a6),d0
        put<W>(D[0], add<W>(D[0], D[0]));                                  // add.w   d0,d0
        put<W>(D[0], add<W>(D[0], D[0]));                                  // add.w   d0,d0
        JSR_COMPUTED(0x04C90E, rom_bullet_init_branches + sext<W>(D[0]));  // jsr rom_bullet_init_branches(pc,d0.w)
        return;
    }
    JSR(0x04C8E4, move_object);                    // bsr.w   move_object
    JSR(0x04C8E8, bullet_draw);                    // bsr.w   bullet_draw
    btst<B>(bullet::byte_cancelled, rd<B>(A[6]));  // btst    #6,(a6)
    if (cc_ne()) {                                 // bne.s   .cancel
        HELPER(cancel_step());
        return;
    }
    A[0] = rd<L>(A[6] + bullet::per_frame);  // movea.l 60(a6),a0
    JSR_COMPUTED(0x04C8F4, A[0]);            // jsr     (a0)
}

// A live record with any of the struck, init-pending, steered or cancelled
// bits; every case goes on with the next record.
static void special_bullet() {
    btst<L>(bullet::bit_struck, D[2]);           // btst    #12,d2
    if (cc_ne()) return remove_bullet();         // bne.s   .remove
    rmw<W>(A[6] + bullet::pos_b, sub<W>, D[6]);  // sub.w   d6,4(a6)
    btst<L>(bullet::bit_steered, D[2]);          // btst    #7,d2
    if (cc_ne()) {                               // bne.s   .steered
        HELPER(steered_bullet());
        return;
    }
    btst<L>(bullet::bit_init, D[2]);  // btst    #8,d2
    if (cc_ne()) {                    // bne.s   .init
        HELPER(init_bullet());
        return;
    }
    put(D[0], move<L>(rd<L>(A[6] + bullet::velocity)));  // move.l  42(a6),d0
    rmw<W>(A[6] + bullet::pos_b, add<W>, D[0]);          // add.w   d0,4(a6)
    put(D[0], swap(D[0]));                               // swap    d0
    rmw<W>(A[6] + bullet::pos_a, add<W>, D[0]);          // add.w   d0,2(a6)
    JSR(0x04C92A, bullet_draw);                          // bsr.w   bullet_draw
    HELPER(cancel_step());
}

GAME_ROUTINE(0x04C7F8, bullet_update_loop) {
    for (;;) {
        put<W>(D[2], move<W>(rd<W>(A[6])));                     // move.w  (a6),d2
        if (cc_mi()) {                                          // bpl.w   .next
            put<W>(D[0], move<W>(D[2]));                        // move.w  d2,d0
            put<W>(D[0], and_<W>(bullet::special_mask, D[0]));  // andi.w #$5180,d0
            if (cc_ne()) {                                      // bne.w   .special
                HELPER(special_bullet());
            } else if (plain_bullet_moved_on_screen()) {
                A[1] += 4;                                         // addq.l  #4,a1  (record + 6)
                put<W>(D[0], add<W>(rd<W>(postinc(A[1])), D[0]));  // add.w (a1)+,d0
                put(D[0], swap(D[0]));                             // swap    d0
                put<W>(D[0], add<W>(rd<W>(postinc(A[1])), D[0]));  // add.w (a1)+,d0
                write_bullet_sprite();
                A[0] = rd<L>(A[6] + bullet::per_frame);  // movea.l 60(a6),a0
                JMP_COMPUTED(A[0]);                      // jmp     (a0)  (goes on with the next record)
            } else {
                remove_bullet();
            }
        }
        A[6] += bullet::size;    // lea     64(a6),a6
        if (!dbra(D[7])) RTS();  // dbra    d7,bullet_update_loop / rts
    }
}

}  // namespace game
