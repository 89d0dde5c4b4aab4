// The sound driver's per-frame work, run from the vertical-blank interrupt:
// it steps the command streams of stream voices, moves the level of voices
// with a level slide, and runs the fades, lowering or raising a voice's chip
// level frame by frame and freeing a faded-out voice at the end.
#include "game/sound_driver/sound_driver.h"

namespace game {
using namespace k68;

// Pass 1: the command streams. A step keys the voice off, then runs commands
// through the command table until one leaves the wait at 0 or above.
// A helper: call it with HELPER(step_streams()).
static void step_streams() {
    A[6] = voice::record(7);   // lea     $101484,a6
    put<W>(D[7], move<W>(7));  // move.w  #7,d7
    do {
        btst<B>(voice::flag_stream, rd<B>(A[6] + voice::flags));  // btst #4,(a6)
        if (cc_eq()) goto next;                                   // beq.s   .next
        tst<W>(rd<W>(A[6] + voice::wait));                        // tst.w   8(a6)
        if (!cc_eq()) {                                           // beq.s   .step
            rmw<W>(A[6] + voice::wait, sub<W>, 1);                // subq.w  #1,8(a6)
            if (cc_mi()) clr<W>(A[6] + voice::wait);              // bpl.s .next / clr.w 8(a6)
            goto next;
        }
        // .step
        put(D[5], moveq(0));                                     // moveq   #0,d5
        put<B>(D[5], move<B>(rd<B>(A[6] + voice::reg_base)));    // move.b  20(a6),d5
        put<W>(D[5], add<W>(1, D[5]));                           // addq.w  #1,d5
        HELPER(sound_register_write(0, 0x065A84, 0x065A8C));     // move.w  #0,(a5)
        rmw<B>(A[6] + voice::flags, bclr<B>, voice::flag_note);  // bclr    #3,(a6)
        do {
            put(D[5], moveq(0));                             // .fetch: moveq #0,d5
            put(D[6], moveq(0));                             // moveq   #0,d6
            put(D[0], moveq(0));                             // moveq   #0,d0
            A[2] = rd<L>(A[6] + voice::stream_ptr);          // movea.l 16(a6),a2
            put<B>(D[6], move<B>(rd<B>(postinc(A[2]))));     // move.b  (a2)+,d6
            wr<L>(A[6] + voice::stream_ptr, move<L>(A[2]));  // move.l  a2,16(a6)
            put<W>(D[0], move<W>(D[6]));                     // move.w  d6,d0
            A[1] = rom_sound_commands;                       // lea     $065BCE,a1
            put<W>(D[6], add<W>(D[6], D[6]));                // add.w   d6,d6
            put<W>(D[6], and_<W>(0x1E, D[6]));               // andi.w  #$1E,d6
            put<W>(D[6], add<W>(D[6], D[6]));                // add.w   d6,d6
            // The handlers live in the program ROM; the runtime resolves them.
            JSR_COMPUTED(0x065AB4, A[1] + movea_w(D[6]));  // jsr     0(a1,d6.w)
            tst<W>(rd<W>(A[6] + voice::wait));             // tst.w   8(a6)
        } while (cc_mi());                                 // bmi.s   .fetch
    next:
        A[6] -= voice::size;  // .next: lea -24(a6),a6
    } while (dbra(D[7]));     // dbf     d7,.loop
}

// Pass 2: level slides move the base level by the signed step each frame
// while the frame count lasts. A helper: call it with HELPER(run_level_slides()).
static void run_level_slides() {
    A[6] = voice::record(7);   // lea     $101484,a6
    put<W>(D[7], move<W>(7));  // move.w  #7,d7
    do {
        tst<B>(rd<B>(A[6] + voice::slide_step));                           // tst.b   22(a6)
        if (cc_gt()) {                                                     // ble.s   .stop
            rmw<B>(A[6] + voice::slide_frames, sub<B>, 1);                 // subq.b #1,15(a6)
            if (!cc_mi()) {                                                // bmi.s   .stop
                put<W>(D[0], move<W>(rd<W>(A[6] + voice::level)));         // move.w 6(a6),d0
                put<W>(D[0], and_<W>(0xFF, D[0]));                         // andi.w #$FF,d0
                put<B>(D[4], move<B>(rd<B>(A[6] + voice::slide_step)));    // move.b 22(a6),d4
                put(D[4], ext<W>(D[4]));                                   // ext.w  d4
                btst<B>(voice::flag_fade_in, rd<B>(A[6] + voice::flags));  // btst #5,(a6)
                if (!cc_eq()) {                                            // beq.s  .down
                    put<W>(D[0], add<W>(D[4], D[0]));                      // add.w  d4,d0
                    cmp<W>(0xFF, D[0]);                                    // cmpi.w #$FF,d0
                    if (cc_gt()) put<W>(D[0], move<W>(0xFF));              // ble.s / move.w #$FF,d0
                } else {
                    put<W>(D[0], sub<W>(D[4], D[0]));  // .down: sub.w d4,d0
                    if (cc_mi()) {                     // bpl.s  .low
                        put<W>(D[0], clr<W>());        // clr.w  d0
                    } else {
                        put<W>(D[0], and_<W>(0xFF, D[0]));  // .low: andi.w #$FF,d0
                    }
                }
                wr<W>(A[6] + voice::level, move<W>(D[0]));               // .set: move.w d0,6(a6)
                put(D[5], moveq(0));                                     // moveq  #0,d5
                put<B>(D[5], move<B>(rd<B>(A[6] + voice::reg_base)));    // move.b 20(a6),d5
                put<W>(D[5], add<W>(2, D[5]));                           // addq.w #2,d5
                HELPER(sound_register_write(D[0], 0x065B18, 0x065B1E));  // move.w d0,(a5)
                goto next;
            }
        }
        clr<B>(A[6] + voice::slide_step);    // .stop: clr.b 22(a6)
        clr<B>(A[6] + voice::slide_frames);  // clr.b   15(a6)
    next:
        A[6] -= voice::size;  // .next: lea -24(a6),a6
    } while (dbra(D[7]));     // dbf     d7,.loop
}

// Pass 3: fades. The k-th faded frame moves the chip level by (k x rate) >> 4
// from the base level; a fade-out that runs past 0 keys the voice off and
// frees it, a fade-in that reaches the base level ends. A helper: call it
// with HELPER(run_fades()).
static void run_fades() {
    A[6] = voice::record(7);   // lea     $101484,a6
    put<W>(D[7], move<W>(7));  // move.w  #7,d7
    do {
        put(D[4], moveq(0));                                       // moveq   #0,d4
        put<B>(D[4], move<B>(rd<B>(A[6] + voice::fade_rate)));     // move.b  12(a6),d4
        if (cc_eq()) goto next;                                    // beq.w   .next
        put(D[0], moveq(0));                                       // moveq   #0,d0
        put<W>(D[0], move<W>(rd<W>(A[6] + voice::fade_count)));    // move.w  10(a6),d0
        put<W>(D[0], add<W>(1, D[0]));                             // addq.w  #1,d0
        wr<W>(A[6] + voice::fade_count, move<W>(D[0]));            // move.w  d0,10(a6)
        put(D[0], mulu(D[4], D[0]));                               // mulu.w  d4,d0
        put<W>(D[0], lsr<W>(4, D[0]));                             // lsr.w   #4,d0
        put<W>(D[4], move<W>(rd<W>(A[6] + voice::level)));         // move.w  6(a6),d4
        put<W>(D[4], and_<W>(0xFF, D[4]));                         // andi.w  #$FF,d4
        put<W>(D[6], move<W>(D[4]));                               // move.w  d4,d6
        put<W>(D[6], sub<W>(D[0], D[6]));                          // sub.w   d0,d6
        btst<B>(voice::flag_fade_in, rd<B>(A[6] + voice::flags));  // btst    #5,(a6) (N stays)
        if (cc_eq()) {                                             // bne.s   .fade_in
            if (cc_mi()) {                                         // bmi.s   .out_end
                // .out_end. Kept as the game does it: a voice with a rate
                // but no sound is still faded, keyed off and cleared.
                put(D[5], moveq(0));                                   // moveq  #0,d5
                put<B>(D[5], move<B>(rd<B>(A[6] + voice::reg_base)));  // move.b 20(a6),d5
                put<W>(D[5], add<W>(1, D[5]));                         // addq.w #1,d5
                HELPER(sound_register_write(0, 0x065B7A, 0x065B82));   // move.w #0,(a5)
                put<W>(D[6], move<W>(D[7]));                           // move.w d7,d6
                movem_to_predec<L>(a_regs(6), A[7]);                   // movem.l a6,-(a7)
                BSR(0x065B8E, sound_voice_clear);                      // bsr.w  sound_voice_clear
                movem_from_postinc<L>(a_regs(6), A[7]);                // movem.l (a7)+,a6
                goto next;                                             // bra.s  .next
            }
            // Fade-out: the level is L - a, already in D6.
        } else if (cc_mi()) {                                           // .fade_in: bpl.s .in_level
            rmw<B>(A[6] + voice::flags, bclr<B>, voice::flag_fade_in);  // bclr #5,(a6)
            // Kept as the game does it: only the counter's high byte is cleared.
            clr<B>(A[6] + voice::fade_count);  // clr.b   10(a6)
            clr<B>(A[6] + voice::fade_rate);   // clr.b   12(a6)
            put<W>(D[6], move<W>(D[4]));       // move.w  d4,d6
        } else {
            put<W>(D[6], move<W>(D[0]));  // .in_level: move.w d0,d6
        }
        put(D[5], moveq(0));                                     // .level: moveq #0,d5
        put<B>(D[5], move<B>(rd<B>(A[6] + voice::reg_base)));    // move.b  20(a6),d5
        put<W>(D[5], add<W>(2, D[5]));                           // addq.w  #2,d5
        HELPER(sound_register_write(D[6], 0x065BBC, 0x065BC2));  // move.w  d6,(a5)
    next:
        A[6] -= voice::size;  // .next: lea -24(a6),a6
    } while (dbra(D[7]));     // dbf     d7,.loop
}

// Run by the interrupt handler once per vertical blank; keeps every register.
GAME_ROUTINE(0x065A3A, sound_frame_update) {
    BSR_KEEPING(kAllButA7, 0x065A40,
                sound_frame_update_worker);  // movem.l d0-d7/a0-a6 around bsr.s sound_frame_update_worker
    RTS();                                   // rts
}

// Changes D0, D4-D7, A1, A2, A4, A5 and A6.
GAME_ROUTINE(0x065A46, sound_frame_update_worker) {
    A[4] = sound_port_select;  // lea     $300000,a4
    A[5] = sound_port_data;    // lea     $300002,a5
    HELPER(step_streams());
    HELPER(run_level_slides());
    HELPER(run_fades());
    RTS();  // rts
}

}  // namespace game
