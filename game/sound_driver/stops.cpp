// Ending sounds: the status service that frees the voices whose samples have
// played to their end (run from the interrupt handler when the sound chip
// signals), and the stops the game asks for: every voice, the music, a set
// of voices, the effects, or one sound code. Voices started as protected
// survive the stops except the music stop and the full reset.
#include "game/sound_driver/sound_driver.h"

namespace game {
using namespace k68;

// Key off the voice whose key register is in D5 and free its record:
// register 4v+1 := 0, D6.b := v (from the loop register), sound_voice_clear.
// A helper: call it with HELPER(key_off_and_free(...)).
static void key_off_and_free(uint32_t voice_reg, uint32_t select_ret, uint32_t value_ret, uint32_t clear_ret) {
    HELPER(sound_register_write(0, select_ret, value_ret));  // move.w #0,(a5)
    put<B>(D[6], move<B>(voice_reg));                        // move.b dn,d6
    BSR(clear_ret, sound_voice_clear);                       // bsr.w sound_voice_clear
}

namespace {

// D5.w := 4 x D.b + 1, the key register of voice D.b.
void key_register_of(uint32_t voice_reg) {
    put(D[5], moveq(0));               // moveq   #0,d5
    put<B>(D[5], move<B>(voice_reg));  // move.b  dn,d5
    put<W>(D[5], lsl<W>(2, D[5]));     // lsl.w   #2,d5
    put<W>(D[5], add<W>(1, D[5]));     // addq.w  #1,d5
}

}  // namespace

// Frees the records of the sample voices that reached their end; reading the
// status acknowledges the chip's interrupt. Changes D0.w, D5, D6, D7.w, A0, A6.
GAME_ROUTINE(0x065038, sound_irq_service) {
    put<W>(D[0], move<W>(rd<W>(sound_port_data)));  // move.w  $300002,d0
    put<W>(D[7], move<W>(7));                       // move.w  #7,d7
    A[6] = voice::record(7);                        // lea     $101484,a6
    do {
        btst<L>(D[7], D[0]);                                          // btst    d7,d0
        if (!cc_eq()) {                                               // beq.s   .next
            btst<B>(voice::flag_stream, rd<B>(A[6] + voice::flags));  // btst #4,(a6)
            if (cc_eq()) {                                            // bne.s   .next
                put<W>(D[6], move<W>(D[7]));                          // move.w  d7,d6
                BSR(0x065056, sound_voice_clear);                     // bsr.s   sound_voice_clear
            }
        }
        A[6] -= voice::size;  // .next: suba.l #24,a6
    } while (dbra(D[7]));     // dbf     d7,.loop
    RTS();                    // rts
}

// Keys off and frees voices 7..0 except the protected ones; keeps every register.
GAME_ROUTINE(0x0655AC, sound_stop_all) {
    BSR_KEEPING(kAllButA7, 0x0655B2, sound_stop_all_worker);  // movem.l d0-d7/a0-a6 around bsr.s sound_stop_all_worker
    RTS();                                                    // rts
}

GAME_ROUTINE(0x0655B8, sound_stop_all_worker) {
    A[4] = sound_port_select;  // lea     $300000,a4
    A[5] = sound_port_data;    // lea     $300002,a5
    A[6] = voice::record(7);   // lea     $101484,a6
    put<W>(D[1], move<W>(7));  // move.w  #7,d1
    do {
        tst<B>(rd<B>(A[6] + voice::protect));  // tst.b   23(a6)
        if (!cc_mi()) {                        // bmi.s   .next
            key_register_of(D[1]);
            HELPER(key_off_and_free(D[1], 0x0655E4, 0x0655EC, 0x0655F2));
        }
        A[6] -= voice::size;  // .next: lea -24(a6),a6
    } while (dbra(D[1]));     // dbf     d1,.loop
    RTS();                    // rts
}

// Keys off and frees voices 7 and 6, protected or not; keeps every register.
GAME_ROUTINE(0x0655FE, sound_stop_music) {
    BSR_KEEPING(kAllButA7, 0x065604,
                sound_stop_music_worker);  // movem.l d0-d7/a0-a6 around bsr.s sound_stop_music_worker
    RTS();                                 // rts
}

GAME_ROUTINE(0x06560A, sound_stop_music_worker) {
    A[4] = sound_port_select;  // lea     $300000,a4
    A[5] = sound_port_data;    // lea     $300002,a5
    put<W>(D[2], move<W>(1));  // move.w  #1,d2
    put(D[1], moveq(7));       // moveq   #7,d1
    do {
        key_register_of(D[1]);
        HELPER(key_off_and_free(D[1], 0x06562C, 0x065634, 0x06563A));
        put<B>(D[1], sub<B>(1, D[1]));  // subq.b  #1,d1
    } while (dbra(D[2]));               // dbf     d2,.loop
    RTS();                              // rts
}

// D1.b = voice mask: keys off and frees its unprotected voices; keeps every register.
GAME_ROUTINE(0x065642, sound_stop_mask) {
    BSR_KEEPING(kAllButA7, 0x065648,
                sound_stop_mask_worker);  // movem.l d0-d7/a0-a6 around bsr.s sound_stop_mask_worker
    RTS();                                // rts
}

GAME_ROUTINE(0x06564E, sound_stop_mask_worker) {
    A[4] = sound_port_select;  // lea     $300000,a4
    A[5] = sound_port_data;    // lea     $300002,a5
    A[6] = voice::record(7);   // lea     $101484,a6
    put<W>(D[4], move<W>(7));  // move.w  #7,d4
    do {
        put<B>(D[3], move<B>(D[1]));               // move.b  d1,d3
        put<B>(D[3], lsr<B>(D[4], D[3]));          // lsr.b   d4,d3
        btst<L>(0, D[3]);                          // btst    #0,d3
        if (!cc_eq()) {                            // beq.s   .next
            tst<B>(rd<B>(A[6] + voice::protect));  // tst.b   23(a6)
            if (!cc_mi()) {                        // bmi.s   .next
                key_register_of(D[4]);
                HELPER(key_off_and_free(D[4], 0x065684, 0x06568C, 0x065692));
            }
        }
        A[6] -= voice::size;  // .next: lea -24(a6),a6
    } while (dbra(D[4]));     // dbf     d4,.loop
    RTS();                    // rts
}

// Keys off and frees the unprotected effect voices 5..0; keeps every register.
GAME_ROUTINE(0x06569E, sound_stop_effects) {
    BSR_KEEPING(kAllButA7, 0x0656A4,
                sound_stop_effects_worker);  // movem.l d0-d7/a0-a6 around bsr.s sound_stop_effects_worker
    RTS();                                   // rts
}

GAME_ROUTINE(0x0656AA, sound_stop_effects_worker) {
    A[4] = sound_port_select;  // lea     $300000,a4
    A[5] = sound_port_data;    // lea     $300002,a5
    A[6] = voice::record(5);   // lea     $101454,a6
    put<W>(D[1], move<W>(5));  // move.w  #5,d1
    do {
        tst<B>(rd<B>(A[6] + voice::protect));  // tst.b   23(a6)
        if (!cc_mi()) {                        // bmi.s   .next
            key_register_of(D[1]);
            HELPER(key_off_and_free(D[1], 0x0656D6, 0x0656DE, 0x0656E4));
        }
        A[6] -= voice::size;  // .next: lea -24(a6),a6
    } while (dbra(D[1]));     // dbf     d1,.loop
    RTS();                    // rts
}

// D0.b = sample code: keys off and frees the unprotected voices holding it;
// keeps every register. Stream voices hold code 0.
GAME_ROUTINE(0x0656F0, sound_stop_code) {
    BSR_KEEPING(kAllButA7, 0x0656F6,
                sound_stop_code_worker);  // movem.l d0-d7/a0-a6 around bsr.s sound_stop_code_worker
    RTS();                                // rts
}

GAME_ROUTINE(0x0656FC, sound_stop_code_worker) {
    A[4] = sound_port_select;  // lea     $300000,a4
    A[5] = sound_port_data;    // lea     $300002,a5
    put<W>(D[4], move<W>(7));  // move.w  #7,d4
    A[6] = voice::record(7);   // lea     $101484,a6
    do {
        cmp<B>(rd<B>(A[6] + voice::code), D[0]);                       // cmp.b   3(a6),d0
        if (cc_eq()) {                                                 // bne.s   .next
            tst<B>(rd<B>(A[6] + voice::protect));                      // tst.b   23(a6)
            if (!cc_mi()) {                                            // bmi.s   .next
                put(D[5], moveq(0));                                   // moveq  #0,d5
                put<B>(D[5], move<B>(rd<B>(A[6] + voice::reg_base)));  // move.b 20(a6),d5
                put<W>(D[5], add<W>(1, D[5]));                         // addq.w #1,d5
                HELPER(key_off_and_free(D[4], 0x06572C, 0x065734, 0x06573A));
            }
        }
        A[6] -= voice::size;  // .next: lea -24(a6),a6
    } while (dbra(D[4]));     // dbf     d4,.loop
    RTS();                    // rts
}

// Frees all eight records, protection included, then keys every voice off
// through sound_stop_all; keeps every register.
GAME_ROUTINE(0x0659FC, sound_reset_voices) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(a7)
    static constexpr uint32_t kClearRet[8] = {0x065A06, 0x065A0C, 0x065A12, 0x065A18,
                                              0x065A1E, 0x065A24, 0x065A2A, 0x065A30};
    for (uint32_t v = 0; v < 8; ++v) {
        put(D[6], moveq(static_cast<int8_t>(v)));  // moveq   #v,d6
        BSR(kClearRet[v], sound_voice_clear);      // bsr.w   sound_voice_clear
    }
    BSR(0x065A34, sound_stop_all);           // bsr.w   sound_stop_all
    movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (a7)+,d0-d7/a0-a6
    RTS();                                   // rts
}

}  // namespace game
