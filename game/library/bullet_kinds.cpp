// The bullet kinds: the velocity of a new bullet from its speed and 64- or
// 256-step direction, the init routines the table's kind index reaches
// through the ROM branch table (launch placement and first-frame sprite,
// then the kind's look and per-frame routine), and the per-frame
// animations. The per-frame routines here go on with the table walk's next
// record themselves, so they serve bullets that are not steered.
#include "game/library/bullet_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

// The walk's next-record step with which every per-frame routine ends.
static void next_bullet_record() {
    A[6] += bullet::size;                      // lea     64(a6),a6
    if (dbra(D[7])) TAIL(bullet_update_loop);  // dbra    d7,bullet_update_loop
    RTS();                                     // rts
}

// ---- Velocity --------------------------------------------------------------

// The vector of the speed block at A3 for the 256-step direction in D1.w,
// divided by 16, then D1.w := octant x 8.
static void bullet_vector(uint32_t offsets_index) {
    adda_w(A[3], rd<W>(offsets_index));        // adda.w  rom_bullet_dir_offsets(d3.w),a3
    put(D[2], move<L>(rd<L>(postinc(A[3]))));  // move.l  (a3)+,d2
    put(D[3], move<L>(rd<L>(postinc(A[3]))));  // move.l  (a3)+,d3
    put(D[2], asr<L>(4, D[2]));                // asr.l   #4,d2
    put(D[3], asr<L>(4, D[3]));                // asr.l   #4,d3
    put<W>(D[1], lsr<W>(2, D[1]));             // lsr.w   #2,d1
    put<W>(D[1], and_<W>(0x0038, D[1]));       // andi.w  #$38,d1
}

GAME_ROUTINE(0x04D740, bullet_velocity) {
    A[3] = rom_speed_vectors;                 // lea     rom_speed_vectors,a3
    put<W>(D[0], add<W>(D[0], D[0]));         // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));         // add.w   d0,d0
    btst<L>(bullet::bit_dir256, D[2]);        // btst    #9,d2
    if (cc_eq()) {                            // bne.s   .dir256
        A[3] = rd<L>(A[3] + sext<W>(D[0]));   // movea.l 0(a3,d0.w),a3
        put<W>(D[1], add<W>(D[1], D[1]));     // add.w   d1,d1
        put<W>(D[1], add<W>(D[1], D[1]));     // add.w   d1,d1
        put<W>(D[1], and_<W>(0x00FC, D[1]));  // andi.w  #$fc,d1  (64 to 256 steps)
        put<W>(D[3], move<W>(D[1]));          // move.w  d1,d3
        put<W>(D[3], add<W>(D[3], D[3]));     // add.w   d3,d3
        bullet_vector(rom_bullet_dir_offsets + sext<W>(D[3]));
        JMP_COMPUTED(rom_bullet_octant_branches + sext<W>(D[1]));  // jmp rom_bullet_octant_branches(pc,d1.w)
    }
    A[3] = rd<L>(A[3] + sext<W>(D[0]));                           // movea.l 0(a3,d0.w),a3
    A[2] = rom_bullet_dir_offsets;                                // lea     rom_bullet_dir_offsets,a2
    put<W>(D[3], move<W>(D[1]));                                  // move.w  d1,d3
    put<W>(D[3], add<W>(D[3], D[3]));                             // add.w   d3,d3
    bullet_vector(A[2] + sext<W>(D[3]));                          // (through 0(a2,d3.w))
    JMP_COMPUTED(rom_bullet_octant256_branches + sext<W>(D[1]));  // jmp rom_bullet_octant256_branches(pc,d1.w)
}

// The octant fix-ups the slots lead to: signs and order of the components;
// each returns to the caller of bullet_velocity. A negation changes the low
// word only.
GAME_ROUTINE(0x04D778, m68k_04D778) {
    put<W>(D[2], neg<W>(D[2]));  // neg.w   d2
    TAIL(m68k_04D77A);
}

GAME_ROUTINE(0x04D77A, m68k_04D77A) {
    exg(D[2], D[3]);  // exg     d2,d3
    TAIL(m68k_04D77C);
}

GAME_ROUTINE(0x04D77C, m68k_04D77C) {
    RTS();  // rts
}

GAME_ROUTINE(0x04D77E, m68k_04D77E) {
    exg(D[2], D[3]);  // exg     d2,d3
    TAIL(m68k_04D780);
}

GAME_ROUTINE(0x04D780, m68k_04D780) {
    put<W>(D[2], neg<W>(D[2]));  // neg.w   d2
    RTS();                       // rts
}

GAME_ROUTINE(0x04D784, m68k_04D784) {
    exg(D[2], D[3]);  // exg     d2,d3
    TAIL(m68k_04D786);
}

GAME_ROUTINE(0x04D786, m68k_04D786) {
    put<W>(D[2], neg<W>(D[2]));  // neg.w   d2
    TAIL(m68k_04D788);
}

GAME_ROUTINE(0x04D788, m68k_04D788) {
    put<W>(D[3], neg<W>(D[3]));  // neg.w   d3
    RTS();                       // rts
}

// ---- Launch placement ------------------------------------------------------

GAME_ROUTINE(0x04CA94, bullet_launch_offset) {
    put<W>(D[1], move<W>(rd<W>(ram_bullet_counters)));       // move.w  ram_bullet_counters,d1
    put<B>(D[0], move<B>(rd<B>(A[6] + bullet::direction)));  // move.b  27(a6),d0
    btst<B>(bullet::byte_dir256, rd<B>(A[6]));               // btst    #1,(a6)
    if (cc_ne()) {                                           // beq.s   .dir64
        put<B>(D[0], add<B>(4, D[0]));                       // addq.b  #4,d0
        put<W>(D[0], and_<W>(0x00F8, D[0]));                 // andi.w  #$f8,d0
    } else {
        put<W>(D[0], add<W>(D[0], D[0]));     // add.w   d0,d0
        put<W>(D[0], and_<W>(0x007C, D[0]));  // andi.w  #$7c,d0
        put<W>(D[0], add<W>(D[0], D[0]));     // add.w   d0,d0
    }
    adda_w(A[1], D[0]);                           // adda.w  d0,a1
    A[2] = A[6] + bullet::pos_a;                  // lea     2(a6),a2
    put<W>(D[0], move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,d0
    put<W>(D[2], move<W>(D[0]));                  // move.w  d0,d2
    rmw<W>(postinc(A[2]), add<W>, D[0]);          // add.w   d0,(a2)+
    put<W>(D[0], move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,d0
    put<W>(D[3], move<W>(D[0]));                  // move.w  d0,d3
    rmw<W>(postinc(A[2]), add<W>, D[0]);          // add.w   d0,(a2)+
    A[2] = A[6] + bullet::attr;                   // lea     10(a6),a2
    put<W>(D[0], move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,d0
    rmw<W>(postinc(A[2]), or_<W>, D[0]);          // or.w    d0,(a2)+
    wr(A[2], move<W>(rd<W>(postinc(A[1]))));      // move.w  (a1)+,(a2)
    rmw<W>(A[2], add<W>, D[1]);                   // add.w   d1,(a2)
    BSR(0x04CAD4, bullet_draw);                   // bsr.w   bullet_draw
    put<W>(D[2], asr<W>(1, D[2]));                // asr.w   #1,d2
    put<W>(D[3], asr<W>(1, D[3]));                // asr.w   #1,d3
    rmw<W>(A[6] + bullet::pos_a, sub<W>, D[2]);   // sub.w   d2,2(a6)
    rmw<W>(A[6] + bullet::pos_b, sub<W>, D[3]);   // sub.w   d3,4(a6)
    RTS();                                        // rts
}

// ---- Direction frames ------------------------------------------------------

GAME_ROUTINE(0x04CAE2, bullet_init_dir_frames) {
    A[1] = rom_bullet_launch_offsets;                                     // lea     rom_bullet_launch_offsets,a1
    BSR(0x04CAEC, bullet_launch_offset);                                  // bsr.w   bullet_launch_offset
    A[0] = rom_bullet_frame_lists;                                        // lea     rom_bullet_frame_lists,a0
    wr<L>(A[6] + bullet::frame_index, move<L>(0x00060000));               // move.l  #$60000,22(a6)  (index 6, timer 0)
    wr<L>(A[6] + bullet::per_frame, move<L>(0x0004D3E2));                 // move.l  #bullet_step_dir_frames,60(a6)
    rmw<B>(A[6], and_<B>, 0xFE);                                          // andi.b  #$fe,(a6)
    wr<L>(A[6] + bullet::offset_a, move<L>(bullet::cancel_offsets));      // move.l #$fe00fe00,6(a6)
    wr<W>(A[6] + bullet::sprite_size, move<W>(sprite_entry::tiles_1x1));  // move.w #$101,14(a6)
    btst<B>(bullet::byte_dir256, rd<B>(A[6]));                            // btst    #1,(a6)
    if (cc_ne()) {                                                        // beq.s   .dir64
        put(D[0], moveq(0));                                              // moveq   #0,d0
        put<B>(D[0], move<B>(rd<B>(A[6] + bullet::direction)));           // move.b 27(a6),d0
        put<W>(D[0], add<W>(4, D[0]));                                    // addq.w  #4,d0
        put<W>(D[0], lsr<W>(2, D[0]));                                    // lsr.w   #2,d0
        put<W>(D[0], and_<W>(0x003E, D[0]));                              // andi.w  #$3e,d0
    } else {
        put(D[0], moveq(0x3E));                                        // moveq   #$3e,d0
        put<B>(D[0], and_<B>(rd<B>(A[6] + bullet::direction), D[0]));  // and.b 27(a6),d0
    }
    put<W>(D[1], move<W>(rd<W>(rom_bullet_frame_list_index + sext<W>(D[0]))));  // move.w index(pc,d0.w),d1
    A[0] = rd<L>(A[0] + sext<W>(D[1]));                                         // movea.l 0(a0,d1.w),a0
    wr<L>(A[6] + bullet::frame_list, move<L>(A[0]));                            // move.l  a0,18(a6)
    put<W>(D[1], move<W>(rd<W>(A[6] + bullet::frame_index)));                   // move.w 22(a6),d1
    wr<W>(A[6] + bullet::code, move<W>(rd<W>(A[0] + sext<W>(D[1]))));           // move.w 0(a0,d1.w),12(a6)
    rmw<W>(A[6] + bullet::frame_index, sub<W>, 2);                              // subq.w  #2,22(a6)
    RTS();                                                                      // rts
}

GAME_ROUTINE(0x04D3E2, bullet_step_dir_frames) {
    rmw<W>(A[6] + bullet::frame_timer, sub<W>, 1);                         // subq.w  #1,24(a6)
    if (cc_cs()) {                                                         // bcc.s   .next
        wr<W>(A[6] + bullet::frame_timer, move<W>(1));                     // move.w  #1,24(a6)
        A[0] = A[6] + bullet::frame_index;                                 // lea     22(a6),a0
        A[1] = rd<L>(A[6] + bullet::frame_list);                           // movea.l 18(a6),a1
        put<W>(D[0], move<W>(rd<W>(A[0])));                                // move.w  (a0),d0
        wr<W>(A[6] + bullet::code, move<W>(rd<W>(A[1] + sext<W>(D[0]))));  // move.w 0(a1,d0.w),12(a6)
        rmw<W>(A[0], sub<W>, 2);                                           // subq.w  #2,(a0)
        if (cc_cs()) wr<W>(A[0], move<W>(6));                              // bcc.s / move.w #6,(a0)
    }
    next_bullet_record();
}

// ---- Blinking bullets ------------------------------------------------------

namespace {
constexpr uint16_t kBlinkFirst = 0x9701;
constexpr uint16_t kBlinkEnd = 0x9705;
constexpr uint16_t kBlinkTintedKind = 0x80;  // kind index 32 x 4
constexpr uint16_t kTintStage = 5;
}  // namespace

GAME_ROUTINE(0x04CFBA, bullet_init_blink) {
    A[1] = rom_bullet_launch_offsets;                                    // lea     rom_bullet_launch_offsets,a1
    push(move<W>(D[0]));                                                 // move.w  d0,-(sp)
    BSR(0x04CFC6, bullet_launch_offset);                                 // bsr.w   bullet_launch_offset
    put<W>(D[0], move<W>(pop<W>()));                                     // move.w  (sp)+,d0
    rmw<B>(A[6] + bullet::attr_low, and_<B>, 0xF7);                      // andi.b  #$f7,11(a6)
    cmp<W>(kTintStage, rd<W>(ram_stage_id));                             // cmpi.w  #5,ram_stage_id
    if (cc_eq()) {                                                       // bne.s   .look
        tst<W>(rd<W>(ram_stage_obj_flags));                              // tst.w   ram_stage_obj_flags
        if (cc_ne()) {                                                   // beq.s   .look
            rmw<B>(A[6] + bullet::attr_low, and_<B>, 0xF3);              // andi.b  #$f3,11(a6)
            cmp<W>(kBlinkTintedKind, D[0]);                              // cmpi.w  #$80,d0
            if (cc_eq()) rmw<B>(A[6] + bullet::attr_low, or_<B>, 0x04);  // bne.s / ori.b #4,11(a6)
        }
    }
    wr<L>(A[6] + bullet::offset_a, move<L>(bullet::cancel_offsets));      // move.l #$fe00fe00,6(a6)
    wr<W>(A[6] + bullet::code, move<W>(kBlinkFirst));                     // move.w  #$9701,12(a6)
    wr<W>(A[6] + bullet::sprite_size, move<W>(sprite_entry::tiles_1x1));  // move.w #$101,14(a6)
    wr<L>(A[6] + bullet::per_frame, move<L>(0x0004D014));                 // move.l  #bullet_step_blink,60(a6)
    rmw<B>(A[6], and_<B>, 0xFE);                                          // andi.b  #$fe,(a6)
    RTS();                                                                // rts
}

GAME_ROUTINE(0x04D014, bullet_step_blink) {
    A[1] -= 2;                                       // subq.l  #2,a1  (record + 12)
    rmw<W>(A[1], add<W>, 1);                         // addq.w  #1,(a1)
    cmp<W>(kBlinkEnd, rd<W>(A[1]));                  // cmpi.w  #$9705,(a1)
    if (cc_eq()) wr<W>(A[1], move<W>(kBlinkFirst));  // bne.s / move.w #$9701,(a1)
    next_bullet_record();
}

// ---- The six cycling kinds -------------------------------------------------

// Member k shows codes c .. c + 5 (c = 0x43F6 + 6 k), one step every other
// frame.
static void cycling_init(uint32_t ret, uint16_t first_code, uint32_t step_routine) {
    A[1] = rom_bullet_launch_offsets;                                 // lea     rom_bullet_launch_offsets,a1
    BSR(ret, bullet_launch_offset);                                   // bsr.w   bullet_launch_offset
    rmw<B>(A[6], and_<B>, 0xFE);                                      // andi.b  #$fe,(a6)
    wr<L>(A[6] + bullet::offset_a, move<L>(bullet::cancel_offsets));  // move.l #$fe00fe00,6(a6)
    wr<L>(A[6] + bullet::code,
          move<L>(static_cast<uint32_t>(first_code) << 16 | sprite_entry::tiles_1x1));  // move.l #c<<16|$101,12(a6)
    wr<L>(A[6] + bullet::per_frame, move<L>(step_routine));                             // move.l  #step,60(a6)
    RTS();                                                                              // rts
}

static void cycling_step(uint16_t first_code) {
    tst<W>(rd<W>(ram_frame_parity));                    // tst.w   ram_frame_parity
    if (cc_ne()) {                                      // beq.s   .next
        A[1] -= 2;                                      // subq.l  #2,a1  (record + 12)
        rmw<W>(A[1], add<W>, 1);                        // addq.w  #1,(a1)
        cmp<W>(first_code + 6, rd<W>(A[1]));            // cmpi.w  #c+6,(a1)
        if (cc_eq()) wr<W>(A[1], move<W>(first_code));  // bne.s / move.w #c,(a1)
    }
    next_bullet_record();
}

GAME_ROUTINE(0x04CD50, m68k_04CD50) { cycling_init(0x04CD5A, 0x43F6, 0x04CD78); }
GAME_ROUTINE(0x04CD78, m68k_04CD78) { cycling_step(0x43F6); }
GAME_ROUTINE(0x04CD96, m68k_04CD96) { cycling_init(0x04CDA0, 0x43FC, 0x04CDBE); }
GAME_ROUTINE(0x04CDBE, m68k_04CDBE) { cycling_step(0x43FC); }
GAME_ROUTINE(0x04CDDC, m68k_04CDDC) { cycling_init(0x04CDE6, 0x4402, 0x04CE04); }
GAME_ROUTINE(0x04CE04, m68k_04CE04) { cycling_step(0x4402); }
GAME_ROUTINE(0x04CE22, m68k_04CE22) { cycling_init(0x04CE2C, 0x4408, 0x04CE4A); }
GAME_ROUTINE(0x04CE4A, m68k_04CE4A) { cycling_step(0x4408); }
GAME_ROUTINE(0x04CE68, m68k_04CE68) { cycling_init(0x04CE72, 0x440E, 0x04CE90); }
GAME_ROUTINE(0x04CE90, m68k_04CE90) { cycling_step(0x440E); }
GAME_ROUTINE(0x04CEAE, m68k_04CEAE) { cycling_init(0x04CEB8, 0x4414, 0x04CED6); }
GAME_ROUTINE(0x04CED6, m68k_04CED6) { cycling_step(0x4414); }

}  // namespace game
