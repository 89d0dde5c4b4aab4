// The pod pieces: small fragments a launching pod throws out at its
// corners. A piece starts where its block says, takes a random speed and a
// direction within 16 steps either side of direction 0 on its first frame,
// flies with a looping animation and ends once it has been seen and has
// left the view. Pod A's pieces (type 0x69) announce themselves with a
// sound and have their own picture loop.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_pod_piece_work = 0x026B70;     // one word to task +0x16
constexpr uint32_t rom_pod_piece_parts_a = 0x026B72;  // type 0x69
constexpr uint32_t rom_pod_piece_parts = 0x026B8E;    // other types
}  // namespace

namespace pod_piece {
inline constexpr uint32_t start_pos = 0x10; /* task +0x10 long: block +0 */
inline constexpr uint32_t seen = 0x16;      /* task +0x16 byte: 1 once inside the view */
inline constexpr uint32_t started_bit = 7;  // of part byte +1
inline constexpr uint8_t type_a = 0x69;
inline constexpr uint16_t a_first = 0xA175, a_end = 0xA185;
inline constexpr uint16_t first = 0xA0A5, end = 0xA0E5;
}  // namespace pod_piece

GAME_ROUTINE(0x026B38, pod_piece_init) {
    A[0] = rom_pod_piece_parts;                                  // lea     rom_parts,a0
    cmp<B>(pod_piece::type_a, rd<B>(A[5] + task::object_type));  // cmpi.b  #$69,12(a5)
    if (cc_eq()) {                                               // bne.s   .parts
        A[0] = rom_pod_piece_parts_a;                            // lea     rom_parts_a,a0
        put(D[0], move<L>(0x38000112));                          // move.l  #$38000112,d0
        JSR(0x026B52, sound_request);                            // jsr     sound_request
    }
    JSR(0x026B58, copy_part_templates);                                      // .parts: jsr copy_part_templates
    wr<W>(A[5] + pod_piece::seen, move<W>(rd<W>(rom_pod_piece_work)));       // move.w  rom_work,22(a5)
    wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[5] + pod_piece::start_pos)));  // move.l  16(a5),2(a6)
    RTS();                                                                   // rts
}

GAME_ROUTINE(0x026BAA, pod_piece_frame) {
    JSR(0x026BB0, outside_view_test_tight);     // jsr     outside_view_test_tight
    if (cc_cs()) {                              // bcc.s   .inside
        tst<B>(rd<B>(A[5] + pod_piece::seen));  // tst.b   22(a5)
        if (cc_ne()) TAIL(m68k_026BB8);         // bne.s   m68k_026BB8
    } else {
        wr<B>(A[5] + pod_piece::seen, move<B>(1));  // .inside: move.b #1,22(a5)
    }
    rmw<B>(A[6] + head::flags, bset<B>, pod_piece::started_bit);  // bset    #7,1(a6)
    if (cc_eq()) {                                                // bne.s   .fly
        JSR(0x026BD4, random_byte);                               // jsr     random_byte
        put<B>(D[0], add<B>(0x1B, D[0]));                         // addi.b  #$1b,d0
        wr<B>(A[6] + head::speed, move<B>(D[0]));                 // move.b  d0,26(a6)
        JSR(0x026BE2, random_byte_7f);                            // jsr     random_byte_7f
        put<B>(D[0], and_<B>(0x1F, D[0]));                        // andi.b  #$1f,d0
        put<B>(D[0], sub<B>(0x10, D[0]));                         // subi.b  #$10,d0
        wr<B>(A[6] + head::direction, move<B>(D[0]));             // move.b  d0,27(a6)
    }
    tst<W>(rd<W>(ram_freeze));                                               // .fly: tst.w ram_freeze
    if (cc_ne()) TAIL(m68k_026C28);                                          // bne.s   m68k_026C28
    JSR(0x026BFA, move_object);                                              // jsr     move_object
    cmp<B>(pod_piece::type_a, rd<B>(A[5] + task::object_type));              // cmpi.b  #$69,12(a5)
    if (cc_eq()) {                                                           // bne.s   .other
        rmw<W>(A[6] + head::code, add<W>, 1);                                // addq.w  #1,12(a6)
        cmp<W>(pod_piece::a_end, rd<W>(A[6] + head::code));                  // cmpi.w  #$a185,12(a6)
        if (cc_eq()) wr<W>(A[6] + head::code, move<W>(pod_piece::a_first));  // bne.s / move.w #$a175,12(a6)
    } else {
        rmw<W>(A[6] + head::code, add<W>, 4);                              // .other: addq.w #4,12(a6)
        cmp<W>(pod_piece::end, rd<W>(A[6] + head::code));                  // cmpi.w  #$a0e5,12(a6)
        if (cc_eq()) wr<W>(A[6] + head::code, move<W>(pod_piece::first));  // bne.s / move.w #$a0a5,12(a6)
    }
    TAIL(m68k_026C28);  // bra.s   m68k_026C28
}

GAME_ROUTINE(0x026BB8, m68k_026BB8) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x026C28, m68k_026C28) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

}  // namespace game
