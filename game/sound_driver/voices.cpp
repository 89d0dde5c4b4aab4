// Voice records and the chip register writer: clearing a voice's record, and
// starting a sound on a voice, which writes the sample's pitch, level, mode,
// pan and addresses into the chip's voice registers and keys the voice on,
// or sets the voice up to run a command stream from the next frame.
#include "game/sound_driver/sound_driver.h"

namespace game {
using namespace k68;

// The wait routine called after every port write; it only returns.
GAME_ROUTINE(0x064FD2, m68k_064FD2) {
    RTS();  // rts
}

// A second return-only wait routine; nothing in the driver calls it by name.
GAME_ROUTINE(0x064FE4, m68k_064FE4) {
    RTS();  // rts
}

// Clears the record of voice D6 (low four bits) and sets its voice number
// and chip register base. Leaves A0 = the record and D5 = 4 x D6.b.
GAME_ROUTINE(0x064FF6, sound_voice_clear) {
    movem_to_predec<L>(d_regs(6), A[7]);  // movem.l d6,-(a7)
    put<W>(D[6], and_<W>(0x0F, D[6]));    // andi.w  #$0F,d6
    A[0] = ram_voice_records_before;      // lea     $1013C4,a0
    do {
        A[0] += voice::size;  // lea     24(a0),a0
    } while (dbra(D[6]));     // dbf     d6,*-4
    put(D[5], moveq(0));      // moveq   #0,d5
    for (uint32_t offset = 0; offset < voice::size; offset += 4) {
        wr<L>(A[0] + offset, move<L>(D[5]));  // move.l  d5,offset(a0)
    }
    movem_from_postinc<L>(d_regs(6), A[7]);  // movem.l (a7)+,d6
    // Kept as the game does it: the number and base come from the caller's
    // whole D6.b, while the record cleared used only its low four bits.
    wr<B>(A[0] + voice::number, move<B>(D[6]));    // move.b  d6,1(a0)
    put<B>(D[5], move<B>(D[6]));                   // move.b  d6,d5
    put<W>(D[5], add<W>(D[5], D[5]));              // add.w   d5,d5
    put<W>(D[5], add<W>(D[5], D[5]));              // add.w   d5,d5
    wr<B>(A[0] + voice::reg_base, move<B>(D[5]));  // move.b  d5,20(a0)
    RTS();                                         // rts
}

// Starts request D0 on voice D1.w; keeps every register.
GAME_ROUTINE(0x065062, sound_start_voice) {
    BSR_KEEPING(kAllButA7, 0x065068,
                sound_start_voice_worker);  // movem.l d0-d7/a0-a6 around bsr.s sound_start_voice_worker
    RTS();                                  // rts
}

// The start itself. Changes D0, D1, D5, A3, A4, A5 and A6 (= the record).
GAME_ROUTINE(0x06506E, sound_start_voice_worker) {
    A[4] = sound_port_select;         // lea     $300000,a4
    A[5] = sound_port_data;           // lea     $300002,a5
    A[6] = ram_voice_records_before;  // lea     $1013C4,a6
    do {
        A[6] += voice::size;                        // lea     24(a6),a6
    } while (dbra(D[1]));                           // dbf     d1,*-4
    btst<L>(request::bit_protect, D[0]);            // btst    #18,d0
    if (!cc_eq()) {                                 // beq.s   .code
        rmw<B>(A[6] + voice::protect, bset<B>, 7);  // bset    #7,23(a6)
    }
    wr<B>(A[6] + voice::code, move<B>(D[0]));  // .code: move.b d0,3(a6)

    // Key off before anything else changes.
    put(D[5], moveq(0));                                   // moveq   #0,d5
    put<B>(D[5], move<B>(rd<B>(A[6] + voice::reg_base)));  // move.b  20(a6),d5
    put<W>(D[5], add<W>(1, D[5]));                         // addq.w  #1,d5
    HELPER(sound_register_write(0, 0x0650A4, 0x0650AC));   // move.w  #0,(a5)

    btst<L>(request::bit_stream, D[0]);  // btst    #16,d0
    if (!cc_eq()) {                      // beq.s   .sample
        // A command stream: the first command runs in the next frame update.
        rmw<B>(A[6] + voice::flags, bset<B>, voice::flag_stream);               // bset #4,(a6)
        put(D[1], moveq(0));                                                    // moveq   #0,d1
        put<B>(D[1], move<B>(rd<B>(A[6] + voice::code)));                       // move.b  3(a6),d1
        put<W>(D[1], add<W>(D[1], D[1]));                                       // add.w   d1,d1
        put<W>(D[1], add<W>(D[1], D[1]));                                       // add.w   d1,d1
        A[3] = rom_sound_streams;                                               // lea     $0666C4,a3
        wr<L>(A[6] + voice::stream_ptr, move<L>(rd<L>(A[3] + movea_w(D[1]))));  // move.l 0(a3,d1.w),16(a6)
        wr<B>(A[6] + voice::stream_code, move<B>(D[0]));                        // move.b  d0,13(a6)
        clr<B>(A[6] + voice::code);                                             // clr.b   3(a6)
        clr<W>(A[6] + voice::wait);                                             // clr.w   8(a6)
        put<W>(D[1], move<W>(D[0]));                                            // move.w  d0,d1
        put<W>(D[1], lsr<W>(8, D[1]));                                          // lsr.w   #8,d1
        wr<B>(A[6] + voice::priority, move<B>(D[1]));                           // move.b  d1,2(a6)
        rmw<B>(A[6] + voice::flags, bset<B>, voice::flag_active);               // bset    #7,(a6)
        RTS();                                                                  // rts
    }

    // .sample: A3 = the sample's table entry.
    A[3] = rom_sound_samples;                          // lea     $065FDC,a3
    put(D[1], moveq(0));                               // moveq   #0,d1
    put<B>(D[1], move<B>(rd<B>(A[6] + voice::code)));  // move.b  3(a6),d1
    put(D[1], mulu(20, D[1]));                         // mulu.w  #20,d1
    A[3] += D[1];                                      // adda.l  d1,a3

    // Pitch: the low eight bits go to register 4v+0, bit 8 to the key register.
    put(D[1], move<L>(rd<L>(A[3] + 16)));                    // move.l  16(a3),d1
    put(D[1], swap(D[1]));                                   // swap    d1
    put<W>(D[1], and_<W>(0x1FF, D[1]));                      // andi.w  #$1FF,d1
    wr<W>(A[6] + voice::pitch, move<W>(D[1]));               // move.w  d1,4(a6)
    put<B>(D[5], move<B>(rd<B>(A[6] + voice::reg_base)));    // move.b  20(a6),d5
    HELPER(sound_register_write(D[1], 0x06511A, 0x065120));  // move.w  d1,(a5)

    // Level: the entry's level, or 0 when a fade-in waits for this start.
    put(D[1], swap(D[1]));                                     // swap    d1
    wr<W>(A[6] + voice::level, move<W>(D[1]));                 // move.w  d1,6(a6)
    btst<B>(voice::flag_fade_in, rd<B>(A[6] + voice::flags));  // btst    #5,(a6)
    if (!cc_eq()) {                                            // beq.s   .level
        put<B>(D[1], clr<B>());                                // clr.b   d1
    }
    clr<B>(A[6] + voice::level);                             // .level: clr.b 6(a6)
    put<B>(D[5], move<B>(rd<B>(A[6] + voice::reg_base)));    // move.b  20(a6),d5
    put<B>(D[5], add<B>(2, D[5]));                           // addq.b  #2,d5
    HELPER(sound_register_write(D[1], 0x065140, 0x065146));  // move.w  d1,(a5)

    // Key register image: pitch bit 8 only for the PCM modes (M from 2 up).
    put<W>(D[1], lsr<W>(8, D[1]));                                            // lsr.w   #8,d1
    clr<B>(A[6] + voice::key_image);                                          // clr.b   21(a6)
    cmp<B>(2, D[1]);                                                          // cmpi.b  #2,d1
    if (!cc_mi()) {                                                           // bmi.s   .mode
        btst<L>(24, D[1]);                                                    // btst    #24,d1
        if (!cc_eq()) {                                                       // beq.s   .mode
            rmw<B>(A[6] + voice::key_image, bset<B>, voice::key_pitch_bit8);  // bset #0,21(a6)
        }
    }
    put<B>(D[1], and_<B>(voice::mode_mask, D[1]));  // .mode: andi.b #3,d1
    rmw<B>(A[6] + voice::flags, and_<B>, 0xFC);     // andi.b  #$FC,(a6)
    rmw<B>(A[6] + voice::flags, or_<B>, D[1]);      // or.b    d1,(a6)
    put<B>(D[1], lsl<B>(5, D[1]));                  // lsl.b   #5,d1
    rmw<B>(A[6] + voice::key_image, add<B>, D[1]);  // add.b   d1,21(a6)

    tst<L>(rd<L>(A[3] + 8));                                        // tst.l   8(a3)
    if (!cc_eq()) {                                                 // beq.s   .oneshot
        rmw<B>(A[6] + voice::key_image, bset<B>, voice::key_loop);  // bset    #4,21(a6)
        rmw<B>(A[6] + voice::flags, bset<B>, voice::flag_looping);  // bset    #6,(a6)
    } else {
        rmw<B>(A[6] + voice::flags, bclr<B>, voice::flag_looping);  // .oneshot: bclr #6,(a6)
    }

    // Mode, loop and pitch bit 8 with the key still off.
    put<B>(D[5], move<B>(rd<B>(A[6] + voice::reg_base)));   // move.b  20(a6),d5
    put<B>(D[5], add<B>(1, D[5]));                          // addq.b  #1,d5
    wr<W>(A[4], move<W>(D[5]));                             // move.w  d5,(a4)
    BSR(0x065194, m68k_064FD2);                             // bsr.w   wait
    put<B>(D[1], move<B>(rd<B>(A[6] + voice::key_image)));  // move.b  21(a6),d1
    wr<W>(A[5], move<W>(D[1]));                             // move.w  d1,(a5)
    BSR(0x06519E, m68k_064FD2);                             // bsr.w   wait

    // Every sample starts centred.
    put<B>(D[5], move<B>(rd<B>(A[6] + voice::reg_base)));  // move.b  20(a6),d5
    put<B>(D[5], add<B>(3, D[5]));                         // addq.b  #3,d5
    HELPER(sound_register_write(8, 0x0651AA, 0x0651B4));   // move.w  #8,(a5)

    // Start, loop start, loop end and end addresses, low byte first, each
    // to registers 0x60+r, 0x40+r, 0x20+r of its field.
    struct AddressField {
        uint32_t entry_offset;
        uint32_t field;
        uint32_t ret[6];
    };
    static constexpr AddressField kFields[4] = {
        {0, 0, {0x0651C8, 0x0651CE, 0x0651DC, 0x0651E4, 0x0651F2, 0x0651FA}},
        {4, 1, {0x06520E, 0x065214, 0x065222, 0x06522A, 0x065238, 0x065240}},
        {8, 2, {0x065254, 0x06525A, 0x065268, 0x065270, 0x06527E, 0x065286}},
        {12, 3, {0x06529A, 0x0652A0, 0x0652AE, 0x0652B6, 0x0652C4, 0x0652CC}},
    };
    for (const AddressField& a : kFields) {
        put(D[1], move<L>(rd<L>(A[3] + a.entry_offset)));        // move.l  n(a3),d1
        put<B>(D[5], move<B>(rd<B>(A[6] + voice::reg_base)));    // move.b  20(a6),d5
        put<B>(D[5], add<B>(0x60 + a.field, D[5]));              // addi.b  #$60+f,d5
        HELPER(sound_register_write(D[1], a.ret[0], a.ret[1]));  // move.w  d1,(a5)
        put(D[1], lsr<L>(8, D[1]));                              // lsr.l   #8,d1
        put<B>(D[5], sub<B>(0x20, D[5]));                        // subi.b  #$20,d5
        HELPER(sound_register_write(D[1], a.ret[2], a.ret[3]));  // move.w  d1,(a5)
        put(D[1], lsr<L>(8, D[1]));                              // lsr.l   #8,d1
        put<B>(D[5], sub<B>(0x20, D[5]));                        // subi.b  #$20,d5
        HELPER(sound_register_write(D[1], a.ret[4], a.ret[5]));  // move.w  d1,(a5)
    }

    // Key-on enable, sample-ROM reads and the interrupt on.
    put<W>(D[5], move<W>(0xFF));                             // move.w  #$FF,d5
    HELPER(sound_register_write(0xD0, 0x0652D6, 0x0652E0));  // move.w  #$D0,(a5)

    // The key-on that starts the voice.
    rmw<B>(A[6] + voice::key_image, bset<B>, voice::key_on);  // bset    #7,21(a6)
    put<B>(D[5], move<B>(rd<B>(A[6] + voice::reg_base)));     // move.b  20(a6),d5
    put<B>(D[5], add<B>(1, D[5]));                            // addq.b  #1,d5
    wr<W>(A[4], move<W>(D[5]));                               // move.w  d5,(a4)
    BSR(0x0652F2, m68k_064FD2);                               // bsr.w   wait
    put<B>(D[1], move<B>(rd<B>(A[6] + voice::key_image)));    // move.b  21(a6),d1
    wr<W>(A[5], move<W>(D[1]));                               // move.w  d1,(a5)
    BSR(0x0652FC, m68k_064FD2);                               // bsr.w   wait

    clr<W>(A[6] + voice::wait);                                // clr.w   8(a6)
    put<W>(D[0], lsr<W>(8, D[0]));                             // lsr.w   #8,d0
    put<W>(D[0], and_<W>(7, D[0]));                            // andi.w  #7,d0
    wr<B>(A[6] + voice::priority, move<B>(D[0]));              // move.b  d0,2(a6)
    rmw<B>(A[6] + voice::flags, bset<B>, voice::flag_active);  // bset    #7,(a6)
    RTS();                                                     // rts
}

}  // namespace game
