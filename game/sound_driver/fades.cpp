// Changing sounds that already play: fade-outs of the music, of chosen effect
// voices or of everything (the per-frame update carries them out), the music
// crossfade that fades the playing music out while new music fades in on the
// other music voice, and the pitch and level offsets that bend a voice away
// from its base pitch or level.
#include "game/sound_driver/sound_driver.h"

namespace game {
using namespace k68;

namespace {

// Turn the voice at A6 into a fade-out at rate D2.b; a fade already running
// keeps its rate and counter and only changes direction.
void fade_out_setup() {
    rmw<B>(A[6] + voice::flags, bclr<B>, voice::flag_fade_in);  // bclr #5,(a6)
    tst<B>(rd<B>(A[6] + voice::fade_rate));                     // tst.b   12(a6)
    if (!cc_eq()) return;                                       // bne.s   .running
    wr<B>(A[6] + voice::fade_rate, move<B>(D[2]));              // move.b  d2,12(a6)
    clr<W>(A[6] + voice::fade_count);                           // clr.w   10(a6)
}

// Mark the voice at A6 for a fade-in at rate D2.b from the next start.
void fade_in_setup() {
    wr<B>(A[6] + voice::fade_rate, move<B>(D[2]));              // move.b  d2,12(a6)
    rmw<B>(A[6] + voice::flags, bset<B>, voice::flag_fade_in);  // bset #5,(a6)
    clr<W>(A[6] + voice::fade_count);                           // clr.w   10(a6)
}

// Bit D4.b of the voice mask in D1.b, tested on a shifted copy in D3.
bool mask_has_voice(uint32_t v) {
    put<B>(D[3], move<B>(D[1]));    // move.b  d1,d3
    put<B>(D[3], lsr<B>(v, D[3]));  // lsr.b   dn,d3
    btst<L>(0, D[3]);               // btst    #0,d3
    return !cc_eq();
}

// The common part of the offset workers: skip the inactive and unselected
// voices, then rebuild the key register image from the record (mode, loop,
// key off). The image's pitch bit 8 starts clear; only the pitch worker
// sets it again. False when the voice at A6 is skipped.
bool offset_rebuild_key_image(uint32_t v) {
    tst<B>(rd<B>(A[6] + voice::flags));                             // tst.b   (a6)
    if (!cc_mi()) return false;                                     // bpl.s   .next
    if (!mask_has_voice(v)) return false;                           // beq.s   .next
    clr<B>(A[6] + voice::key_image);                                // clr.b   21(a6)
    put<B>(D[2], move<B>(rd<B>(A[6] + voice::flags)));              // move.b  (a6),d2
    put<B>(D[2], and_<B>(voice::mode_mask, D[2]));                  // andi.b  #3,d2
    put<B>(D[4], move<B>(D[2]));                                    // move.b  d2,d4
    put<B>(D[4], lsl<B>(5, D[4]));                                  // lsl.b   #5,d4
    rmw<B>(A[6] + voice::key_image, add<B>, D[4]);                  // add.b   d4,21(a6)
    btst<B>(voice::flag_looping, rd<B>(A[6] + voice::flags));       // btst    #6,(a6)
    if (!cc_eq()) {                                                 // beq.s   .key
        rmw<B>(A[6] + voice::key_image, bset<B>, voice::key_loop);  // bset    #4,21(a6)
    }
    return true;
}

// The key bit of the offset workers: on for a sample voice and for a stream
// voice whose note sounds; a stream voice without a note is keyed off.
void offset_key_bit() {
    btst<B>(voice::flag_stream, rd<B>(A[6] + voice::flags));    // btst    #4,(a6)
    if (!cc_eq()) {                                             // beq.s   .key_on
        btst<B>(voice::flag_note, rd<B>(A[6] + voice::flags));  // btst  #3,(a6)
        if (cc_eq()) return;                                    // beq.s   .write
    }
    rmw<B>(A[6] + voice::key_image, bset<B>, voice::key_on);  // .key_on: bset #7,21(a6)
}

}  // namespace

// Register 4v+r := D3, then register 4v+1 := the key image. A helper: call it
// with HELPER(offset_write(...)).
static void offset_write(uint32_t field, const uint32_t (&ret)[4]) {
    put<W>(D[5], move<W>(D[6]));                            // move.w  d6,d5
    put<W>(D[5], add<W>(D[5], D[5]));                       // add.w   d5,d5
    put<W>(D[5], add<W>(D[5], D[5]));                       // add.w   d5,d5
    if (field != 0) put<W>(D[5], add<W>(field, D[5]));      // addq.w #2,d5 (level)
    HELPER(sound_register_write(D[3], ret[0], ret[1]));     // move.w d3,(a5)
    put<W>(D[5], move<W>(D[6]));                            // move.w  d6,d5
    put<W>(D[5], add<W>(D[5], D[5]));                       // add.w   d5,d5
    put<W>(D[5], add<W>(D[5], D[5]));                       // add.w   d5,d5
    put<W>(D[5], add<W>(1, D[5]));                          // addq.w  #1,d5
    wr<W>(A[4], move<W>(D[5]));                             // move.w  d5,(a4)
    BSR(ret[2], m68k_064FD2);                               // bsr.w   wait
    put<B>(D[3], move<B>(rd<B>(A[6] + voice::key_image)));  // move.b 21(a6),d3
    wr<W>(A[5], move<W>(D[3]));                             // move.w  d3,(a5)
    BSR(ret[3], m68k_064FD2);                               // bsr.w   wait
}

// D2.b = rate: fades the music voices 7 and 6 out; keeps every register.
GAME_ROUTINE(0x065746, sound_fade_music) {
    BSR_KEEPING(kAllButA7, 0x06574C,
                sound_fade_music_worker);  // movem.l d0-d7/a0-a6 around bsr.s sound_fade_music_worker
    RTS();                                 // rts
}

GAME_ROUTINE(0x065752, sound_fade_music_worker) {
    A[4] = sound_port_select;            // lea     $300000,a4
    A[5] = sound_port_data;              // lea     $300002,a5
    tst<B>(D[2]);                        // tst.b   d2
    if (cc_eq()) RTS();                  // beq.s   .done
    A[6] = voice::record(7);             // lea     $101484,a6
    tst<B>(rd<B>(A[6] + voice::flags));  // tst.b   (a6)
    if (cc_mi()) fade_out_setup();       // bpl.s   .voice6
    A[6] = voice::record(6);             // .voice6: lea $10146C,a6
    tst<B>(rd<B>(A[6] + voice::flags));  // tst.b   (a6)
    if (cc_mi()) fade_out_setup();       // bpl.s   .done
    RTS();                               // .done: rts
}

// D1.b = voice mask, D2.b = rate: fades the chosen voices of 5..0 out; keeps
// every register.
GAME_ROUTINE(0x065792, sound_fade_mask) {
    BSR_KEEPING(kAllButA7, 0x065798,
                sound_fade_mask_worker);  // movem.l d0-d7/a0-a6 around bsr.s sound_fade_mask_worker
    RTS();                                // rts
}

GAME_ROUTINE(0x06579E, sound_fade_mask_worker) {
    A[4] = sound_port_select;  // lea     $300000,a4
    A[5] = sound_port_data;    // lea     $300002,a5
    tst<B>(D[2]);              // tst.b   d2
    if (cc_eq()) RTS();        // beq.s   .done
    A[6] = voice::record(5);   // lea     $101454,a6
    put<W>(D[4], move<W>(5));  // move.w  #5,d4
    do {
        if (mask_has_voice(D[4])) {              // beq.s   .next
            tst<B>(rd<B>(A[6] + voice::flags));  // tst.b   (a6)
            if (cc_mi()) fade_out_setup();       // bpl.s   .next
        }
        A[6] -= voice::size;  // .next: lea -24(a6),a6
    } while (dbra(D[4]));     // dbf     d4,.loop
    RTS();                    // .done: rts
}

// D2.b = rate: fades every active voice out; keeps every register.
GAME_ROUTINE(0x0657D8, sound_fade_all) {
    BSR_KEEPING(kAllButA7, 0x0657DE, sound_fade_all_worker);  // movem.l d0-d7/a0-a6 around bsr.s sound_fade_all_worker
    RTS();                                                    // rts
}

GAME_ROUTINE(0x0657E4, sound_fade_all_worker) {
    A[4] = sound_port_select;  // lea     $300000,a4
    A[5] = sound_port_data;    // lea     $300002,a5
    tst<B>(D[2]);              // tst.b   d2
    if (cc_eq()) RTS();        // beq.s   .done
    A[6] = voice::record(7);   // lea     $101484,a6
    put<W>(D[4], move<W>(7));  // move.w  #7,d4
    do {
        tst<B>(rd<B>(A[6] + voice::flags));  // tst.b   (a6)
        if (cc_mi()) fade_out_setup();       // bpl.s   .next
        A[6] -= voice::size;                 // .next: lea -24(a6),a6
    } while (dbra(D[4]));                    // dbf     d4,.loop
    RTS();                                   // .done: rts
}

// D0 = SoundRequest of the new music, D2.b = rate: fades the playing music
// out and starts the new music on the other music voice with a fade-in;
// keeps every register.
GAME_ROUTINE(0x065814, sound_crossfade_music) {
    BSR_KEEPING(kAllButA7, 0x06581A,
                sound_crossfade_music_worker);  // movem.l d0-d7/a0-a6 around bsr.s sound_crossfade_music_worker
    RTS();                                      // rts
}

GAME_ROUTINE(0x065820, sound_crossfade_music_worker) {
    A[4] = sound_port_select;            // lea     $300000,a4
    A[5] = sound_port_data;              // lea     $300002,a5
    tst<B>(D[2]);                        // tst.b   d2
    if (cc_eq()) RTS();                  // beq.s   .done
    A[6] = voice::record(7);             // lea     $101484,a6
    tst<B>(rd<B>(A[6] + voice::flags));  // tst.b   (a6)
    if (cc_mi()) {                       // bpl.s   .to_voice7
        fade_out_setup();
        A[6] = voice::record(6);  // lea     $10146C,a6
        fade_in_setup();
        put(D[1], moveq(6));               // moveq   #6,d1
        BSR(0x06585A, sound_start_voice);  // bsr.w   sound_start_voice
        RTS();                             // rts
    }
    // Voice 6 fades out whether or not it sounds.
    A[6] = voice::record(6);  // .to_voice7: lea $10146C,a6
    fade_out_setup();
    A[6] = voice::record(7);  // lea     $101484,a6
    fade_in_setup();
    put(D[1], moveq(7));               // moveq   #7,d1
    BSR(0x06588C, sound_start_voice);  // bsr.w   sound_start_voice
    RTS();                             // .done: rts
}

// D0.w = signed pitch offset, D1.b = voice mask: pitch register := base pitch
// + offset for the chosen active voices; keeps every register.
GAME_ROUTINE(0x06588E, sound_pitch_offset) {
    BSR_KEEPING(kAllButA7, 0x065894,
                sound_pitch_offset_worker);  // movem.l d0-d7/a0-a6 around bsr.s sound_pitch_offset_worker
    RTS();                                   // rts
}

GAME_ROUTINE(0x06589A, sound_pitch_offset_worker) {
    static constexpr uint32_t kRet[4] = {0x06592C, 0x065932, 0x06593A, 0x065944};
    A[4] = sound_port_select;  // lea     $300000,a4
    A[5] = sound_port_data;    // lea     $300002,a5
    A[6] = voice::record(7);   // lea     $101484,a6
    put<W>(D[6], move<W>(7));  // move.w  #7,d6
    do {
        if (offset_rebuild_key_image(D[6])) {
            put<W>(D[3], move<W>(rd<W>(A[6] + voice::pitch)));                    // move.w  4(a6),d3
            put<W>(D[3], add<W>(D[0], D[3]));                                     // add.w   d0,d3
            if (cc_mi()) {                                                        // bpl.s   .not_neg
                put<W>(D[3], clr<W>());                                           // clr.w   d3
                rmw<B>(A[6] + voice::key_image, bclr<B>, voice::key_pitch_bit8);  // bclr #0,21(a6)
            } else {
                cmp<W>(0xFF, D[3]);   // .not_neg: cmpi.w #$FF,d3
                if (cc_hi()) {        // bls.s   .key
                    cmp<B>(2, D[2]);  // cmpi.b  #2,d2
                    if (cc_cs()) {    // bcc.s   .pcm
                        // ADPCM has no pitch bit 8: the pitch stops at 0xFF.
                        put<W>(D[3], move<W>(0xFF));  // move.w  #$FF,d3
                    } else {
                        rmw<B>(A[6] + voice::key_image, bset<B>, voice::key_pitch_bit8);  // .pcm: bset #0,21(a6)
                        // Kept as the game does it: a sum above 0x1FF keeps
                        // only its low byte, so a large offset lowers the pitch.
                        put<W>(D[3], and_<W>(0xFF, D[3]));  // andi.w  #$FF,d3
                    }
                }
            }
            offset_key_bit();  // .key
            HELPER(offset_write(0, kRet));
        }
        A[6] -= voice::size;  // .next: lea -24(a6),a6
    } while (dbra(D[6]));     // dbf     d6,.loop
    RTS();                    // rts
}

// D0.w = signed level offset, D1.b = voice mask: level register := base
// level + offset, limited to 0..255, for the chosen active voices; keeps
// every register.
GAME_ROUTINE(0x065950, sound_level_offset) {
    BSR_KEEPING(kAllButA7, 0x065956,
                sound_level_offset_worker);  // movem.l d0-d7/a0-a6 around bsr.s sound_level_offset_worker
    RTS();                                   // rts
}

GAME_ROUTINE(0x06595C, sound_level_offset_worker) {
    static constexpr uint32_t kRet[4] = {0x0659D8, 0x0659DE, 0x0659E6, 0x0659F0};
    A[4] = sound_port_select;  // lea     $300000,a4
    A[5] = sound_port_data;    // lea     $300002,a5
    A[6] = voice::record(7);   // lea     $101484,a6
    put<W>(D[6], move<W>(7));  // move.w  #7,d6
    do {
        if (offset_rebuild_key_image(D[6])) {
            put<W>(D[3], move<W>(rd<W>(A[6] + voice::level)));  // move.w  6(a6),d3
            put<W>(D[3], add<W>(D[0], D[3]));                   // add.w   d0,d3
            if (cc_mi()) {                                      // bpl.s   .not_neg
                put<W>(D[3], clr<W>());                         // clr.w   d3
            } else {
                cmp<W>(0xFF, D[3]);                        // .not_neg: cmpi.w #$FF,d3
                if (cc_gt()) put<W>(D[3], move<W>(0xFF));  // ble.s .key / move.w #$FF,d3
            }
            // Kept as the game does it: the key register is rewritten with
            // pitch bit 8 clear, so a PCM voice above pitch 0xFF drops an octave.
            offset_key_bit();  // .key
            HELPER(offset_write(2, kRet));
        }
        A[6] -= voice::size;  // .next: lea -24(a6),a6
    } while (dbra(D[6]));     // dbf     d6,.loop
    RTS();                    // rts
}

}  // namespace game
