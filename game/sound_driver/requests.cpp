// Sound requests: every sound effect and piece of music the game plays starts
// here. A request names the voices it may use, a priority and a sound code;
// the driver drops what the attract demo may not play, picks a voice (the
// one already holding the code, a free one, or one of lower priority; music
// always goes to voice 7) and starts the sound there.
#include "game/library/records.h"
#include "game/sound_driver/sound_driver.h"

namespace game {
using namespace k68;

namespace {

// Work RAM of the game system read by the demo filter.
constexpr uint32_t ram_settings_copy_low = 0x101259;  // bit 3: the demo plays no music

}  // namespace

// Shared end of the two plain request entries: the BSR at 0x065452 that both
// reach and the register reload; the entry itself then returns. A helper:
// call it with HELPER(request_call_worker()).
static void request_call_worker() {
    BSR(0x065454, sound_request_worker);     // bsr.s   sound_request_worker
    movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (a7)+,d0-d7/a0-a6
}

// The same for the two "new" entries (BSR at 0x06531C).
static void request_new_call_worker() {
    BSR(0x06531E, sound_request_new_worker);  // bsr.s   sound_request_new_worker
    movem_from_postinc<L>(kAllButA7, A[7]);   // movem.l (a7)+,d0-d7/a0-a6
}

// The voice choice. The program holds it twice, once with the search for a
// voice already holding the code (sound_request_worker) and once without
// (sound_request_new_worker); the copies differ only in that search and in
// their return addresses. Every way out of it ends in an rts, which the
// worker makes after it: a dropped request leaves at once, a chosen voice
// after the call of sound_start_voice. A helper: call it with
// HELPER(choose_voice(...)).
static void choose_voice(bool same_code_search, uint32_t stop_music_ret, uint32_t start_ret) {
    A[4] = sound_port_select;  // lea     $300000,a4
    A[5] = sound_port_data;    // lea     $300002,a5

    // Voice mask in D2.b, from D0 bits 24-31 or from the selector in D1.b.
    tst<B>(D[1]);                       // tst.b   d1
    if (cc_eq()) {                      // bne.s   .selector
        put(D[2], move<L>(D[0]));       // move.l  d0,d2
        put(D[2], swap(D[2]));          // swap    d2
        put<W>(D[2], lsr<W>(8, D[2]));  // lsr.w   #8,d2
    } else {
        cmp<B>(0xFF, D[1]);               // .selector: cmpi.b #$FF,d1
        if (cc_eq()) {                    // bne.s   .one
            put<B>(D[2], move<B>(0x3F));  // move.b  #$3F,d2
        } else {
            put<W>(D[1], and_<W>(7, D[1]));   // .one: andi.w #7,d1
            cmp<B>(6, D[1]);                  // cmpi.b  #6,d1
            if (cc_cc()) {                    // bcs.s   .shift
                put<B>(D[2], move<B>(0x08));  // move.b  #$08,d2
            } else {
                put<B>(D[2], move<B>(1));          // .shift: move.b #1,d2
                put<B>(D[2], lsl<B>(D[1], D[2]));  // lsl.b   d1,d2
            }
        }
    }

    // The attract demo plays only what its settings allow.
    btst<B>(7, rd<B>(ram_game_flags_low));             // .mask: btst #7,$102409
    if (!cc_eq()) {                                    // beq.s   .search
        btst<L>(7, D[2]);                              // btst    #7,d2
        if (cc_eq()) {                                 // bne.s   .demo_music
            btst<B>(3, rd<B>(ram_settings_copy_low));  // btst    #3,$101259
            if (!cc_eq()) {                            // beq.s   .search
                btst<L>(request::bit_demo, D[0]);      // btst    #17,d0
                if (cc_eq()) return;                   // beq.s   .drop
            }
        } else {
            btst<B>(3, rd<B>(ram_settings_copy_low));  // .demo_music: btst #3,$101259
            if (!cc_eq()) return;                      // bne.s   .drop
            btst<L>(request::bit_demo, D[0]);          // btst    #17,d0
            if (cc_eq()) return;                       // beq.s   .drop
        }
    }

    if (same_code_search) {
        // The highest voice of the mask that holds the same code, sounding
        // or not.
        put<W>(D[4], move<W>(8));  // .search: move.w #8,d4
        A[6] = voice::record(7);   // lea     $101484,a6
        for (;;) {
            put<W>(D[4], sub<W>(1, D[4]));                // .same: subq.w #1,d4
            if (cc_mi()) break;                           // bmi.s   .music
            btst<L>(D[4], D[2]);                          // btst    d4,d2
            if (!cc_eq()) {                               // beq.s   .same_next
                cmp<B>(rd<B>(A[6] + voice::code), D[0]);  // cmp.b 3(a6),d0
                if (cc_eq()) goto start;                  // beq.w   .start
            }
            A[6] -= voice::size;  // .same_next: lea -24(a6),a6
        }                         // bra.s   .same
    }

    btst<L>(7, D[2]);  // .music: btst #7,d2
    if (!cc_eq()) {    // beq.s   .free
        // Music goes to voice 7; a busy music voice gives way only to a
        // request of at least its priority, and then both stop.
        A[6] = voice::record(7);                 // lea     $101484,a6
        tst<W>(rd<W>(A[6] + voice::flags));      // tst.w   (a6)
        if (!cc_mi()) {                          // bmi.s   .busy
            A[6] = voice::record(6);             // lea     $10146C,a6
            tst<W>(rd<W>(A[6] + voice::flags));  // tst.w   (a6)
            if (!cc_mi()) {                      // bmi.s   .busy
                put<W>(D[4], move<W>(7));        // move.w  #7,d4
                goto start;                      // bra.s   .start
            }
        }
        put<W>(D[5], move<W>(D[0]));                                // .busy: move.w d0,d5
        put<W>(D[5], lsr<W>(8, D[5]));                              // lsr.w   #8,d5
        put<B>(D[5], sub<B>(rd<B>(A[6] + voice::priority), D[5]));  // sub.b 2(a6),d5
        if (cc_mi()) return;                                        // bmi.s   .drop
        JSR(stop_music_ret, sound_stop_music);                      // bsr.w   sound_stop_music
        put<W>(D[4], move<W>(7));                                   // move.w  #7,d4
        goto start;                                                 // bra.s   .start
    }

    // A free voice of 5..0 in the mask.
    put<W>(D[4], move<W>(5));  // .free: move.w #5,d4
    A[6] = voice::record(5);   // lea     $101454,a6
    do {
        btst<L>(D[4], D[2]);                     // btst    d4,d2
        if (!cc_eq()) {                          // beq.s   .free_next
            tst<W>(rd<W>(A[6] + voice::flags));  // tst.w   (a6)
            if (cc_pl()) goto start;             // bpl.s   .start
        }
        A[6] -= voice::size;  // .free_next: lea -24(a6),a6
    } while (dbra(D[4]));     // dbf     d4,.free_loop

    // Else the first voice of 5..0 in the mask whose priority is not above
    // the request's (bit 7 of the 8-bit difference).
    put<W>(D[5], move<W>(D[0]));    // move.w  d0,d5
    put<W>(D[5], lsr<W>(8, D[5]));  // lsr.w   #8,d5
    put<W>(D[4], move<W>(5));       // move.w  #5,d4
    A[6] = voice::record(5);        // lea     $101454,a6
    do {
        btst<L>(D[4], D[2]);                                            // btst    d4,d2
        if (!cc_eq()) {                                                 // beq.s   .prio_next
            put<B>(D[6], move<B>(D[5]));                                // move.b  d5,d6
            put<B>(D[6], sub<B>(rd<B>(A[6] + voice::priority), D[6]));  // sub.b 2(a6),d6
            if (cc_pl()) goto start;                                    // bpl.s   .start
        }
        A[6] -= voice::size;  // .prio_next: lea -24(a6),a6
    } while (dbra(D[4]));     // dbf     d4,.prio_loop
    return;                   // .drop: rts (in the worker)

start:
    put<W>(D[1], move<W>(D[4]));        // .start: move.w d4,d1
    JSR(start_ret, sound_start_voice);  // bsr.w   sound_start_voice
}

// D0 = SoundRequest on the voices of its own mask; keeps every register.
GAME_ROUTINE(0x065446, sound_request) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(a7)
    put(D[1], moveq(0));                  // moveq   #0,d1
    HELPER(request_call_worker());        // bra.s   $065452
    RTS();                                // rts
}

// D0 = SoundRequest, D1.b = voice selector (0 = the request's own mask);
// keeps every register.
GAME_ROUTINE(0x06544E, sound_request_channel) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(a7)
    HELPER(request_call_worker());
    RTS();  // rts
}

// Changes D1-D6, A4, A5 and A6.
GAME_ROUTINE(0x06545A, sound_request_worker) {
    HELPER(choose_voice(true, 0x065572, 0x0655AA));
    RTS();  // rts
}

// As sound_request, but a code that already sounds takes a further voice.
GAME_ROUTINE(0x065310, sound_request_new) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(a7)
    put(D[1], moveq(0));                  // moveq   #0,d1
    HELPER(request_new_call_worker());    // bra.s   $06531C
    RTS();                                // rts
}

GAME_ROUTINE(0x065318, sound_request_new_channel) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(a7)
    HELPER(request_new_call_worker());
    RTS();  // rts
}

GAME_ROUTINE(0x065324, sound_request_new_worker) {
    HELPER(choose_voice(false, 0x06540C, 0x065444));
    RTS();  // rts
}

}  // namespace game
