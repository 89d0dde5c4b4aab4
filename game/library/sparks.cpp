// The spark pool: up to 60 small sprites thrown off an object's position with
// a random direction and speed, in two halves of 30 records. The spawn
// entries keep every register and report through the carry; the per-frame
// update moves, animates and draws every live spark and frees it when it
// leaves the picture or its animation ends.
#include "game/library/records.h"
#include "game/library/spark_records.h"
#include "game/routine.h"
#include "runtime/game_ram.h"

namespace game {
using namespace k68;

namespace {
constexpr uint16_t kSparkSaved = kAllButA7;
constexpr uint16_t kSparkD0D2 = d_regs(0, 2);
constexpr uint16_t kSparkD1D2 = d_regs(1, 2);
}  // namespace

// The next record of the update loop; ends the handler.
static void spark_next() {
    A[6] += spark::record_size;               // lea     32(a6),a6
    if (dbra(D[7])) TAIL(spark_update_loop);  // dbra    d7,spark_update_loop
    RTS();                                    // rts
}

// The end of a spawn: registers back, then the flags of the search.
static void spark_spawn_done() {
    movem_from_postinc<L>(kSparkSaved, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                     // rts
}

// The shot handlers call this with D0 = 0x18 or 0x1C: it makes no spark.
GAME_ROUTINE(0x04BA16, m68k_04BA16) {
    RTS();  // rts
}

GAME_ROUTINE(0x04BA18, spark_spawn_by_d7) {
    movem_to_predec<L>(kSparkSaved, A[7]);     // movem.l d0-d7/a0-a6,-(sp)
    put(D[1], moveq(0));                       // moveq   #0,d1
    A[0] = ram_pool_d38c;                      // lea     ram_pool_d38c,a0
    tst<L>(D[7]);                              // tst.l   d7
    if (cc_mi()) A[0] = ram_pool_d38c_second;  // bpl.s / lea ram_pool_d38c_second,a0
    TAIL(spark_spawn_sized);                   // bra.w   spark_spawn_sized
}

GAME_ROUTINE(0x04BA34, spark_spawn_one) {
    movem_to_predec<L>(kSparkSaved, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    put(D[1], moveq(0));                    // moveq   #0,d1
    A[0] = ram_pool_d38c;                   // lea     ram_pool_d38c,a0
    TAIL(spark_spawn_sized);                // bra.s   spark_spawn_sized
}

GAME_ROUTINE(0x04BA42, spark_spawn_n_whole) {
    movem_to_predec<L>(kSparkSaved, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    A[0] = ram_pool_d38c;                   // lea     ram_pool_d38c,a0
    put(D[2], moveq(spark::records - 1));   // moveq   #59,d2
    TAIL(spark_search);                     // bra.s   spark_search
}

GAME_ROUTINE(0x04BA50, spark_spawn_n_first) {
    movem_to_predec<L>(kSparkSaved, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    A[0] = ram_pool_d38c;                   // lea     ram_pool_d38c,a0
    TAIL(spark_spawn_sized);                // bra.s   spark_spawn_sized
}

GAME_ROUTINE(0x04BA5C, spark_spawn_n_second) {
    movem_to_predec<L>(kSparkSaved, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    A[0] = ram_pool_d38c_second;            // lea     ram_pool_d38c_second,a0
    TAIL(spark_spawn_sized);                // runs on into spark_spawn_sized
}

// A half of the pool: 30 records, 15 at pool level 0.
GAME_ROUTINE(0x04BA66, spark_spawn_sized) {
    put(D[2], moveq(spark::half_records - 1));  // moveq   #29,d2
    tst<W>(rd<W>(ram_pool_level));              // tst.w   ram_pool_level
    if (cc_eq()) put(D[2], moveq(14));          // bne.s / moveq #14,d2
    TAIL(spark_search);                         // runs on into spark_search
}

// A0 = first record, D1.w = sparks wanted - 1, D2.w = records to search - 1,
// the caller's registers on the stack.
GAME_ROUTINE(0x04BA72, spark_search) {
    for (;;) {
        tst<W>(rd<W>(A[0]));                // .look: tst.w (a0)
        if (cc_eq()) {                      // beq.s   .free
            BSR(0x04BA8C, spark_init);      // .free: bsr.w spark_init
            put<W>(D[2], sub<W>(1, D[2]));  // subq.w  #1,d2
            // The last searched record was just used: carry set, even when
            // this was the last spark asked for.
            if (cc_cs()) return spark_spawn_done();      // bcs.s   .done
            A[0] += spark::record_size;                  // lea     32(a0),a0
            if (!dbra(D[1])) return spark_spawn_done();  // dbra    d1,.look
            continue;
        }
        A[0] += spark::record_size;  // lea     32(a0),a0
        if (!dbra(D[2])) break;      // dbra    d2,.look
    }
    movem_from_postinc<L>(kSparkSaved, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    ORI_SR(0x0001, 0x04BA82, 0x04BA86);        // ori     #1,sr  (no free record)
    RTS();                                     // rts
}

// ---- The per-frame update --------------------------------------------------

GAME_ROUTINE(0x04BAA0, update_pool_d38c) {
    cmp<W>(spark::game_mode_player_select, rd<W>(ram_game_mode));  // cmpi.w #11,ram_game_mode
    if (cc_eq()) RTS();                                            // bne.s / rts
    A[6] = ram_pool_d38c;                                          // lea     ram_pool_d38c,a6
    put<W>(D[6], move<W>(rd<W>(ram_pan_step)));                    // move.w  ram_pan_step,d6
    put<W>(D[7], move<W>(spark::records - 1));                     // move.w  #59,d7
    TAIL(spark_update_loop);                                       // runs on into spark_update_loop
}

// A6 = record, D6.w = pan step, D7 = records left: a live record goes to its
// kind group's handler, which comes back here by its own DBRA.
GAME_ROUTINE(0x04BABA, spark_update_loop) {
    for (;;) {
        put<W>(D[4], move<W>(rd<W>(A[6] + spark::state)));     // move.w  (a6),d4
        if (cc_ne()) {                                         // beq.s   .next
            rmw<W>(A[6] + spark::pos_b, sub<W>, D[6]);         // sub.w d6,4(a6)
            put(D[0], moveq(0x3C));                            // moveq   #$3c,d0
            put<W>(D[0], and_<W>(D[4], D[0]));                 // and.w   d4,d0
            JMP_COMPUTED(rom_spark_handlers + sext<W>(D[0]));  // jmp   rom_spark_handlers(pc,d0.w)
        }
        A[6] += spark::record_size;  // .next: lea 32(a6),a6
        if (!dbra(D[7])) break;      // dbra    d7,spark_update_loop
    }
    RTS();  // rts
}

// Countdown stepper: the code advances every other frame while the count is
// 2 or more, every frame after that; freed when the count passes 0.
GAME_ROUTINE(0x04BAF0, m68k_04BAF0) {
    cmp<B>(2, rd<B>(A[6] + spark::countdown));    // cmpi.b  #2,31(a6)
    if (cc_cc()) {                                // bcs.s   .step
        rmw<B>(A[6] + spark::state, bchg<B>, 0);  // bchg    #0,(a6)
        if (cc_eq()) TAIL(spark_move_draw);       // beq.s   spark_move_draw
    }
    rmw<W>(A[6] + spark::code, add<W>, 1);       // .step: addq.w #1,12(a6)
    rmw<B>(A[6] + spark::countdown, sub<B>, 1);  // subq.b #1,31(a6)
    if (cc_cc()) TAIL(spark_move_draw);          // bcc.s   spark_move_draw
    clr<W>(A[6] + spark::state);                 // clr.w   (a6)
    return spark_next();
}

// Moves by the velocity; a spark whose axis A leaves 0-0x53FF is freed
// without being drawn.
GAME_ROUTINE(0x04BB14, spark_move_draw) {
    put(D[0], move<L>(rd<L>(A[6] + spark::velocity)));  // move.l  18(a6),d0
    rmw<W>(A[6] + spark::pos_b, add<W>, D[0]);          // add.w d0,4(a6)
    put(D[0], swap(D[0]));                              // swap    d0
    rmw<W>(A[6] + spark::pos_a, add<W>, D[0]);          // add.w d0,2(a6)
    put<W>(D[1], move<W>(rd<W>(A[6] + spark::pos_a)));  // move.w  2(a6),d1
    put<W>(D[1], add<W>(0xAC00, D[1]));                 // addi.w  #$ac00,d1
    if (cc_cs()) {                                      // bcc.s   .draw
        clr<W>(A[6] + spark::state);                    // clr.w   (a6)
        return spark_next();
    }
    JSR(0x04BB32, sprite_put_object);  // .draw: jsr sprite_put_object
    return spark_next();
}

// Flicker stepper (kind 0): the attribute's high byte alternates every
// frame; every 20 frames the code moves on by 6 until it reaches 0x0218.
GAME_ROUTINE(0x04BB48, m68k_04BB48) {
    put<B>(D[0], move<B>(rd<B>(A[6] + spark::flicker)));  // move.b  28(a6),d0
    rmw<B>(A[6] + spark::attr, eor<B>, D[0]);             // eor.b d0,10(a6)
    rmw<B>(A[6] + spark::class_byte, sub<B>, 1);          // subq.b #1,30(a6)
    if (cc_ne()) TAIL(spark_move_draw);                   // bne.s   spark_move_draw
    wr<B>(A[6] + spark::class_byte, move<B>(20));         // move.b  #20,30(a6)
    rmw<W>(A[6] + spark::code, add<W>, 6);                // addq.w #6,12(a6)
    cmp<W>(0x0218, rd<W>(A[6] + spark::code));            // cmpi.w  #$218,12(a6)
    if (cc_ne()) TAIL(spark_move_draw);                   // bne.s   spark_move_draw
    clr<W>(A[6] + spark::state);                          // clr.w   (a6)
    return spark_next();
}

GAME_ROUTINE(0x04BB74, m68k_04BB74) {
    clr<W>(A[6] + spark::state);  // clr.w   (a6)
    return spark_next();
}

// ---- Filling a record ------------------------------------------------------

// Kind 0: attribute high byte from D4 (flickering against D4 ^ 6), a random
// direction around D5 and a random speed 4-131 in 256 steps.
static void spark_init_kind0() {
    wr<B>(A[0] + spark::class_byte, move<B>(4));  // move.b  #4,30(a0)
    movem_to_predec<W>(kSparkD0D2, A[7]);         // movem.w d0-d2,-(sp)
    wr<B>(A[0] + spark::attr, move<B>(D[4]));     // move.b  d4,10(a0)
    // D4 is left changed: the next spark of the same spawn gets D4 ^ 6.
    put<B>(D[4], eor<B>(6, D[4]));                   // eori.b  #6,d4
    wr<B>(A[0] + spark::flicker, move<B>(D[4]));     // move.b  d4,28(a0)
    BSR(0x04BCF0, spark_random);                     // bsr.w   spark_random
    put<B>(D[1], add<B>(D[5], D[1]));                // add.b   d5,d1
    JSR(0x04BCF8, random_byte_7f);                   // jsr     random_byte_7f
    put<B>(D[0], add<B>(4, D[0]));                   // addq.b  #4,d0
    JSR(0x04BD00, velocity256_from_direction);       // jsr     velocity256_from_direction
    wr<W>(A[0] + spark::velocity, move<W>(D[2]));    // move.w  d2,18(a0)
    wr<W>(A[0] + spark::velocity_b, move<W>(D[3]));  // move.w  d3,20(a0)
    movem_from_postinc<W>(kSparkD0D2, A[7]);         // movem.w (sp)+,d0-d2
    RTS();                                           // rts
}

// The velocity of the kinds above 8, the spark started four frames out.
static void spark_store_velocity() {
    wr<W>(A[0] + spark::velocity, move<W>(D[2]));    // move.w  d2,18(a0)
    wr<W>(A[0] + spark::velocity_b, move<W>(D[3]));  // move.w  d3,20(a0)
    put<W>(D[2], asl<W>(2, D[2]));                   // asl.w   #2,d2
    rmw<W>(A[0] + spark::pos_a, add<W>, D[2]);       // add.w d2,2(a0)
    put<W>(D[3], asl<W>(2, D[3]));                   // asl.w   #2,d3
    rmw<W>(A[0] + spark::pos_b, add<W>, D[3]);       // add.w d3,4(a0)
}

// Sprite code from the table, countdown 39, kind back in D0.
static void spark_init_finish() {
    A[2] = rom_spark_codes;                                           // lea     rom_spark_codes,a2
    wr<W>(A[0] + spark::code, move<W>(rd<W>(A[2] + sext<W>(D[0]))));  // move.w 0(a2,d0.w),12(a0)
    wr<W>(A[0] + spark::class_byte, move<W>(0x0027));                 // move.w  #$27,30(a0)
    put<W>(D[0], move<W>(D[6]));                                      // move.w  d6,d0
    movem_from_postinc<W>(kSparkD1D2, A[7]);                          // movem.w (sp)+,d1-d2
    RTS();                                                            // rts
}

static void spark_init_upper() {
    wr<W>(A[0] + spark::state, move<W>(spark::state_upper_kinds));  // move.w #$801c,(a0)
    put<W>(D[6], move<W>(D[0]));                                    // move.w  d0,d6
    movem_to_predec<W>(kSparkD1D2, A[7]);                           // movem.w d1-d2,-(sp)
    JSR(0x04BBE2, random_byte_7f);                                  // jsr     random_byte_7f
    put<W>(D[0], add<W>(8, D[0]));                                  // addq.w  #8,d0
    cmp<W>(0x24, D[0]);                                             // cmpi.w  #$24,d0
    if (cc_cc()) put(D[0], moveq(0x24));                            // bcs.s / moveq #$24,d0
    wr<B>(A[0] + spark::speed, move<B>(D[0]));                      // move.b  d0,26(a0)
    cmp<B>(0x0C, D[6]);                                             // cmpi.b  #$c,d6
    if (cc_eq()) {                                                  // bne.s   .not_c
        push(move<W>(D[0]));                                        // move.w  d0,-(sp)
        JSR(0x04BBFE, random_byte_7f);                              // jsr     random_byte_7f
        put<W>(D[1], move<W>(D[0]));                                // move.w  d0,d1
        put<W>(D[0], move<W>(pop<W>()));                            // move.w  (sp)+,d0
        JSR(0x04BC08, velocity_from_direction);                     // jsr     velocity_from_direction
        spark_store_velocity();
        JSR(0x04BC24, random_byte_b);         // jsr     random_byte_b
        A[2] = rom_spark_codes;               // lea     rom_spark_codes,a2
        put<W>(D[0], and_<W>(0x000E, D[0]));  // andi.w  #$e,d0
        return spark_init_finish();
    }
    cmp<B>(0x10, D[6]);  // .not_c: cmpi.b #$10,d6
    bool steps256 = cc_eq();
    if (steps256) {                                     // bne.s   .not_10
        wr<B>(A[0] + spark::direction, move<B>(0x80));  // move.b  #$80,27(a0)
        put<B>(D[0], lsr<B>(1, D[0]));                  // lsr.b   #1,d0
        wr<B>(A[0] + spark::speed, move<B>(D[0]));      // move.b  d0,26(a0)
    } else {
        cmp<B>(0x18, D[6]);  // .not_10: cmpi.b #$18,d6
        steps256 = cc_eq();
    }
    if (steps256) {
        put(D[1], moveq(0));                                         // .k18: moveq #0,d1
        BSR(0x04BC70, spark_random);                                 // bsr.w   spark_random
        put<B>(D[1], lsl<B>(2, D[1]));                               // lsl.b   #2,d1
        put<B>(D[1], add<B>(rd<B>(A[0] + spark::direction), D[1]));  // add.b 27(a0),d1
        JSR(0x04BC7C, velocity256_from_direction);                   // jsr     velocity256_from_direction
    } else {
        cmp<B>(0x14, D[6]);                                              // cmpi.b  #$14,d6
        if (cc_eq()) {                                                   // bne.s   .other
            BSR(0x04BC5E, spark_random);                                 // bsr.w   spark_random
            put<B>(D[1], add<B>(rd<B>(A[0] + spark::direction), D[1]));  // add.b 27(a0),d1
        } else {
            BSR(0x04BC82, spark_random);  // .other: bsr.w spark_random
        }
        put<W>(D[1], and_<W>(0x003F, D[1]));     // andi.w  #$3f,d1
        JSR(0x04BC8C, velocity_from_direction);  // jsr     velocity_from_direction
    }
    spark_store_velocity();                                   // .store:
    wr<W>(A[0] + spark::flicker, move<W>(0x0F0E));            // move.w  #$f0e,28(a0)
    put(D[0], moveq(0x1C));                                   // moveq   #$1c,d0
    put<W>(D[0], and_<W>(rd<W>(A[6] + spark::state), D[0]));  // and.w   (a6),d0
    put<W>(D[0], lsr<W>(1, D[0]));                            // lsr.w   #1,d0
    return spark_init_finish();
}

// A0 = free record, D0.w = kind, A6 = source object.
GAME_ROUTINE(0x04BBA0, spark_init) {
    A[2] = rd<L>(rom_spark_templates + sext<W>(D[0]));                       // movea.l rom_spark_templates(pc,d0.w),a2
    put<W>(D[3], move<W>(D[0]));                                             // move.w  d0,d3
    put<W>(D[3], or_<W>(spark::state_in_use, D[3]));                         // ori.w   #$8000,d3
    wr<W>(A[0] + spark::state, move<W>(D[3]));                               // move.w  d3,(a0)
    wr<L>(A[0] + spark::pos_a, move<L>(rd<L>(A[6] + head::pos_a)));          // move.l 2(a6),2(a0)
    wr<L>(A[0] + spark::offsets, move<L>(rd<L>(postinc(A[2]))));             // move.l (a2)+,6(a0)
    wr<L>(A[0] + spark::attr, move<L>(rd<L>(postinc(A[2]))));                // move.l  (a2)+,10(a0)
    wr<W>(A[0] + spark::size, move<W>(rd<W>(A[2])));                         // move.w  (a2),14(a0)
    wr<B>(A[0] + spark::direction, move<B>(rd<B>(A[6] + head::direction)));  // move.b 27(a6),27(a0)
    wr<B>(A[0] + spark::class_byte, move<B>(rd<B>(A[6] + spark::source_class)));  // move.b 30(a6),30(a0)
    cmp<B>(8, D[0]);                                                              // cmpi.b  #8,d0
    if (cc_hi()) return spark_init_upper();                                       // bhi.s   .upper
    tst<B>(D[0]);                                                                 // tst.b   d0
    if (cc_ne()) RTS();                                                           // bne.s   (rts)  kinds 4 and 8
    return spark_init_kind0();
}

// D1 := a random byte (bits 8-31 clear); steps the random index.
GAME_ROUTINE(0x04BD2C, spark_random) {
    rmw<B>(ram_random_step, add<B>, 1);                              // addq.b  #1,ram_random_step
    put(D[1], moveq(0x3F));                                          // moveq   #$3f,d1
    put<W>(D[1], and_<W>(rd<W>(ram_random_index), D[1]));            // and.w   ram_random_index,d1
    put<B>(D[1], move<B>(rd<B>(rom_spark_random + sext<W>(D[1]))));  // move.b rom_spark_random(pc,d1.w),d1
    RTS();                                                           // rts
}

}  // namespace game
