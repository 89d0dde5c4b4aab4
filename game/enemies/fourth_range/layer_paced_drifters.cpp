// The layer-paced drifters: six single-part kinds placed by the stage
// tables that take the speed and direction of their movement script's
// first step and then drift in a straight line, drawn with a flicker, a
// frame cycle or a blink, until they have been inside the view on axis A
// and leave it. They are never hit. Early in the first stage their speed
// is slowed in step with tile layer 2's scroll. Also here: the exits of the
// code before them, which lives only in the program ROM.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace drifter {
constexpr uint32_t seen = 0x16;        /* task +0x16 word: 1 once the part was inside the window */
constexpr uint32_t countdown = 0x10;   /* part +0x10 byte: frames to the next cycle frame */
constexpr uint32_t reload = 0x11;      /* part +0x11 byte */
constexpr uint32_t blink = 0x12;       /* part +0x12 byte: bit 0 the blink phase */
constexpr uint32_t cycle_index = 0x14; /* part +0x14 word: byte offset into the cycle frames, 10 down to 0 */
constexpr uint32_t first_speed = 0x1C; /* part +0x1C byte: speed after the first script step; +0x1D its direction */
constexpr uint32_t mirror = 0x1F;      /* part +0x1F byte: non-zero mirrors the sprite */
constexpr uint16_t window_margin = 0x0800;  // pos A + 0x800 ...
constexpr uint16_t window_shift = 0x9800;   // ... below 0x6800 (no carry from this add): inside
constexpr uint16_t flicker_mask = 0x0028;
constexpr uint16_t cycle_last = 10;
constexpr uint16_t paced_until = 0x21;  // stage positions of the first stage that pace the speed
constexpr uint16_t pixel_mask = 0xFFC0;
constexpr uint32_t flicker_parts = 0x03DD42, cycle_parts = 0x03DDCE, blink_a_parts = 0x03DE8C, blink_b_parts = 0x03DF1C,
                   blink_c_parts = 0x03DFAC, plain_parts = 0x03E03C;
}  // namespace drifter

// The init all six share, from their own template; `init` is its address.
static void drifter_init(uint32_t parts, uint32_t init) {
    A[0] = parts;                                                            // lea     parts,a0
    A[1] = A[6];                                                             // movea.l a6,a1
    JSR(init + 0x0C, copy_part_templates);                                   // jsr     copy_part_templates
    clr<W>(A[5] + drifter::seen);                                            // clr.w   22(a5)
    JSR(init + 0x16, place_from_stage_table);                                // jsr     place_from_stage_table
    JSR(init + 0x1C, run_move_script);                                       // jsr     run_move_script
    wr<W>(A[6] + drifter::first_speed, move<W>(rd<W>(A[6] + head::speed)));  // move.w  26(a6),28(a6)
    tst<B>(rd<B>(A[6] + drifter::mirror));                                   // tst.b   31(a6)
    if (cc_ne()) rmw<B>(A[6] + head::attr_low, add<B>, 4);                   // beq.s / addq.b #4,11(a6)
}

GAME_ROUTINE(0x03DD14, drifter_flicker_init) {
    HELPER(drifter_init(drifter::flicker_parts, 0x03DD14));
    RTS();  // rts
}

GAME_ROUTINE(0x03DDA0, drifter_cycle_init) {
    HELPER(drifter_init(drifter::cycle_parts, 0x03DDA0));
    RTS();  // rts
}

GAME_ROUTINE(0x03DE5E, drifter_blink_a_init) {
    HELPER(drifter_init(drifter::blink_a_parts, 0x03DE5E));
    RTS();  // rts
}

GAME_ROUTINE(0x03DEEE, drifter_blink_b_init) {
    HELPER(drifter_init(drifter::blink_b_parts, 0x03DEEE));
    RTS();  // rts
}

GAME_ROUTINE(0x03DF7E, drifter_blink_c_init) {
    HELPER(drifter_init(drifter::blink_c_parts, 0x03DF7E));
    RTS();  // rts
}

GAME_ROUTINE(0x03E00E, drifter_plain_init) {
    HELPER(drifter_init(drifter::plain_parts, 0x03E00E));
    RTS();  // rts
}

// Moves the part; on the first stage up to position 0x21 its first speed
// is divided by 7 minus layer 2's whole pixels this frame, and below one
// pixel it does not move at all. A step of exactly 7 pixels divides by
// zero and raises the 68000's exception (kept as the game does it); when
// its handler returns the speed is the undivided one.
GAME_ROUTINE(0x03E084, layer_paced_move) {
    tst<W>(rd<W>(ram_stage_number));  // tst.w   ram_stage_number
    bool paced = cc_eq();             // bne.s   .move
    if (paced) {
        cmp<W>(drifter::paced_until, rd<W>(ram_stage_position));  // cmpi.w  #$21,ram_stage_position
        paced = cc_ls();                                          // bhi.s   .move
    }
    if (paced) {
        put<W>(D[0], move<W>(rd<W>(ram_layer2_step_a)));            // move.w  $1013d2,d0
        put<W>(D[0], and_<W>(drifter::pixel_mask, D[0]));           // andi.w  #$ffc0,d0
        if (cc_eq()) RTS();                                         // beq.s   .done
        DIVU_NONZERO(D[0], 64);                                     // divu.w  #64,d0
        put(D[1], moveq(7));                                        // moveq   #7,d1
        put<W>(D[1], sub<W>(D[0], D[1]));                           // sub.w   d0,d1
        put(D[0], moveq(0));                                        // moveq   #0,d0
        put<B>(D[0], move<B>(rd<B>(A[6] + drifter::first_speed)));  // move.b  28(a6),d0
        DIVU(D[0], D[1], 0x03E0B0, 0x03E0B2);                       // divu.w  d1,d0
        wr<B>(A[6] + head::speed, move<B>(D[0]));                   // move.b  d0,26(a6)
    }
    JSR(0x03E0BC, move_object);  // .move: jsr move_object
    RTS();                       // .done: rts
}

// The paced move and the window: `stays` false when the part left the
// window after having been inside (the caller then jumps to its delete).
static void drifter_step(uint32_t ret, bool& stays) {
    stays = false;
    JSR(ret, layer_paced_move);                          // jsr     layer_paced_move
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));    // move.w  2(a6),d0
    put<W>(D[0], add<W>(drifter::window_margin, D[0]));  // addi.w  #$800,d0
    put<W>(D[0], add<W>(drifter::window_shift, D[0]));   // addi.w  #$9800,d0
    if (cc_cc()) {                                       // bcs.s   .outside
        wr<W>(A[5] + drifter::seen, move<W>(1));         // move.w  #1,22(a5)
        stays = true;                                    // bra.s   .effect
        return;
    }
    tst<W>(rd<W>(A[5] + drifter::seen));  // .outside: tst.w 22(a5)
    stays = cc_eq();                      // bne.s   .leave
}

// The blinking kinds: true on the frames they are drawn.
static bool drifter_blink() {
    rmw<B>(A[6] + drifter::blink, bchg<B>, 0);  // bchg    #0,18(a6)
    return cc_ne();                             // beq.s   .done
}

GAME_ROUTINE(0x03DD5E, drifter_flicker_frame) {
    bool stays = false;
    HELPER(drifter_step(0x03DD64, stays));
    if (!stays) TAIL(m68k_03DD78);
    rmw<W>(A[6] + head::code, eor<W>, drifter::flicker_mask);  // eori.w  #$28,12(a6)
    tst<W>(rd<W>(ram_stage_number));                           // tst.w   ram_stage_number
    if (cc_ne()) TAIL(m68k_03DD92);                            // beq.s   .main
    TAIL(m68k_03DD98);                                         // .main
}

GAME_ROUTINE(0x03DDEA, drifter_cycle_frame) {
    bool stays = false;
    HELPER(drifter_step(0x03DDF0, stays));
    if (!stays) TAIL(m68k_03DE04);
    if (!drifter_blink()) RTS();                                                   // rts
    rmw<B>(A[6] + drifter::countdown, sub<B>, 1);                                  // subq.b  #1,16(a6)
    if (cc_cs()) {                                                                 // bcc.s   .draw
        wr<B>(A[6] + drifter::countdown, move<B>(rd<B>(A[6] + drifter::reload)));  // move.b 17(a6),16(a6)
        put<W>(D[0], move<W>(rd<W>(A[6] + drifter::cycle_index)));                 // move.w  20(a6),d0
        wr<W>(A[6] + head::code,
              move<W>(rd<W>(rom_drifter_cycle_frames + sext<W>(D[0]))));                // move.w frames(pc,d0.w),12(a6)
        rmw<W>(A[6] + drifter::cycle_index, sub<W>, 2);                                 // subq.w  #2,20(a6)
        if (cc_cs()) wr<W>(A[6] + drifter::cycle_index, move<W>(drifter::cycle_last));  // bcc.s / move.w #10,20(a6)
    }
    tst<W>(rd<W>(ram_stage_number));  // .draw: tst.w ram_stage_number
    if (cc_ne()) TAIL(m68k_03DE42);   // beq.s   .main
    TAIL(m68k_03DE48);                // .main
}

GAME_ROUTINE(0x03DEA8, drifter_blink_a_frame) {
    bool stays = false;
    HELPER(drifter_step(0x03DEAE, stays));
    if (!stays) TAIL(m68k_03DEC2);
    if (!drifter_blink()) RTS();      // rts
    tst<W>(rd<W>(ram_stage_number));  // tst.w   ram_stage_number
    if (cc_ne()) TAIL(m68k_03DEDE);   // beq.s   .main
    TAIL(m68k_03DEE4);                // .main
}

GAME_ROUTINE(0x03DF38, drifter_blink_b_frame) {
    bool stays = false;
    HELPER(drifter_step(0x03DF3E, stays));
    if (!stays) TAIL(m68k_03DF52);
    if (!drifter_blink()) RTS();      // rts
    tst<W>(rd<W>(ram_stage_number));  // tst.w   ram_stage_number
    if (cc_ne()) TAIL(m68k_03DF6E);   // beq.s   .main
    TAIL(m68k_03DF74);                // .main
}

GAME_ROUTINE(0x03DFC8, drifter_blink_c_frame) {
    bool stays = false;
    HELPER(drifter_step(0x03DFCE, stays));
    if (!stays) TAIL(m68k_03DFE2);
    if (!drifter_blink()) RTS();      // rts
    tst<W>(rd<W>(ram_stage_number));  // tst.w   ram_stage_number
    if (cc_ne()) TAIL(m68k_03DFFE);   // beq.s   .main
    TAIL(m68k_03E004);                // .main
}

GAME_ROUTINE(0x03E058, drifter_plain_frame) {
    bool stays = false;
    HELPER(drifter_step(0x03E05E, stays));
    if (!stays) TAIL(m68k_03E072);
    TAIL(m68k_03E07E);
}

// ---- The drifters' own exits ----

GAME_ROUTINE(0x03DD78, m68k_03DD78) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03DD92, m68k_03DD92) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x03DD98, m68k_03DD98) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x03DE04, m68k_03DE04) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03DE42, m68k_03DE42) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x03DE48, m68k_03DE48) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x03DEC2, m68k_03DEC2) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03DEDE, m68k_03DEDE) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x03DEE4, m68k_03DEE4) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x03DF52, m68k_03DF52) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03DF6E, m68k_03DF6E) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x03DF74, m68k_03DF74) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x03DFE2, m68k_03DFE2) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03DFFE, m68k_03DFFE) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x03E004, m68k_03E004) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x03E072, m68k_03E072) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03E07E, m68k_03E07E) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

// ---- Exits of the code before the drifters, kept only in the program ROM ----

GAME_ROUTINE(0x03CFDC, m68k_03CFDC) {
    TAIL(sound_request);  // jmp     sound_request
}

GAME_ROUTINE(0x03D3CA, m68k_03D3CA) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03D466, m68k_03D466) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03DAAC, m68k_03DAAC) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

GAME_ROUTINE(0x03DAE8, m68k_03DAE8) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03DB20, m68k_03DB20) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03DB5C, m68k_03DB5C) {
    TAIL(sprite_put_object_zoom);  // jmp     sprite_put_object_zoom
}

GAME_ROUTINE(0x03DD0C, m68k_03DD0C) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

}  // namespace game
