// The hatch of the large enemy on tile layer 2 (part 17 in its first
// form): it opens over seven frames, waits, launches small enemies of
// object type 0x44 in pairs for as long as the enemy's pattern lets it,
// then closes again and is no longer hittable. Its dispatcher runs the
// state machine only while the pattern bit is set and otherwise pushes an
// opening hatch on toward closing. Beside it lie the idle routine of the
// first form's unused parts and state routines of the same kind that no
// code of the game reaches.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/third_range/third_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_02341A_hatch_states = 0x02589A;  // 4-byte branch slots by state
constexpr uint8_t launched_type = 0x44;
}  // namespace

// Fields of the hatch part (A6).
namespace layer2_hatch {
constexpr uint32_t anim_timer = 0x1A;   /* part +0x1A byte; +0x1B its reload */
constexpr uint32_t anim_reload = 0x1B;  /* part +0x1B byte */
constexpr uint32_t countdown = 0x1C;    /* part +0x1C byte; +0x1D its reload */
constexpr uint32_t count_reload = 0x1D; /* part +0x1D byte */
constexpr uint32_t steps = 0x1F;        /* part +0x1F byte: animation step counter */

constexpr uint8_t state_step = 4;  // of part byte +1
constexpr uint32_t state_mask = 0x1F;
constexpr uint32_t pattern_bit = 3;  // of the task's enable bits: the hatch cycle runs
constexpr uint32_t hittable_bit = 5;
}  // namespace layer2_hatch

GAME_ROUTINE(0x02568E, m68k_02568E) {
    RTS();  // rts
}

GAME_ROUTINE(0x025732, m68k_025732) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

// The animation timer: true on the frames it runs out (and is reloaded).
static bool layer2_hatch_timed() {
    rmw<B>(A[6] + layer2_hatch::anim_timer, sub<B>, 1);                                        // subq.b  #1,26(a6)
    if (cc_cc()) return false;                                                                 // bcc.s   .done
    wr<B>(A[6] + layer2_hatch::anim_timer, move<B>(rd<B>(A[6] + layer2_hatch::anim_reload)));  // move.b 27(a6),26(a6)
    return true;
}

static void layer2_hatch_next_state() {
    rmw<B>(A[6] + head::flags, add<B>, layer2_hatch::state_step);  // addq.b  #4,1(a6)
}

// Back to state 0 with a fresh countdown.
static void layer2_hatch_rest() {
    clr<B>(A[6] + head::flags);                                                                // clr.b   1(a6)
    wr<B>(A[6] + layer2_hatch::countdown, move<B>(rd<B>(A[6] + layer2_hatch::count_reload)));  // move.b 29(a6),28(a6)
}

GAME_ROUTINE(0x02574C, m68k_02574C) {
    if (!layer2_hatch_timed()) RTS();
    rmw<W>(A[6] + head::code, add<W>, 4);           // addq.w  #4,12(a6)
    rmw<B>(A[6] + layer2_hatch::steps, add<B>, 1);  // addq.b  #1,31(a6)
    cmp<B>(7, rd<B>(A[6] + layer2_hatch::steps));   // cmpi.b  #7,31(a6)
    if (cc_ne()) RTS();                             // bne.s   .done
    layer2_hatch_next_state();
    wr<B>(A[6] + layer2_hatch::countdown, move<B>(10));  // move.b  #10,28(a6)
    RTS();                                               // .done: rts
}

GAME_ROUTINE(0x025774, m68k_025774) {
    rmw<B>(A[6] + layer2_hatch::countdown, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_ne()) RTS();                                 // bne.s   .done
    layer2_hatch_next_state();
    wr<B>(A[6] + layer2_hatch::countdown, move<B>(0x40));  // move.b  #$40,28(a6)
    RTS();                                                 // .done: rts
}

GAME_ROUTINE(0x025786, m68k_025786) {
    rmw<B>(A[6] + layer2_hatch::countdown, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_eq()) {                                      // bne.s   .frame
        layer2_hatch_next_state();
        rmw<B>(A[5] + task::target_player, eor<B>, 1);  // eori.b  #1,3(a5)
        RTS();                                          // rts
    }
    rmw<W>(A[6] + head::code, add<W>, 4);           // .frame: addq.w #4,12(a6)
    rmw<B>(A[6] + layer2_hatch::steps, add<B>, 1);  // addq.b  #1,31(a6)
    cmp<B>(10, rd<B>(A[6] + layer2_hatch::steps));  // cmpi.b  #10,31(a6)
    if (cc_ne()) RTS();                             // bne.s   .done
    wr<B>(A[6] + layer2_hatch::steps, move<B>(7));  // move.b  #7,31(a6)
    rmw<W>(A[6] + head::code, sub<W>, 12);          // subi.w  #12,12(a6)
    RTS();                                          // .done: rts
}

GAME_ROUTINE(0x0257B4, m68k_0257B4) {
    if (!layer2_hatch_timed()) RTS();
    rmw<W>(A[6] + head::code, sub<W>, 4);           // subq.w  #4,12(a6)
    rmw<B>(A[6] + layer2_hatch::steps, sub<B>, 1);  // subq.b  #1,31(a6)
    if (cc_ne()) RTS();                             // bne.s   .done
    layer2_hatch_rest();
    RTS();  // .done: rts
}

GAME_ROUTINE(0x0257EE, enemy_02341A_hatch) {
    put<B>(D[4], move<B>(rd<B>(A[6] + head::flags)));  // move.b  1(a6),d4
    if (cc_mi()) RTS();                                // bmi.s   .done
    bool run = true;
    btst<B>(layer2_hatch::pattern_bit, rd<B>(A[5] + layer2_enemy::enable_bits));  // btst #3,52(a5)
    if (cc_ne()) {                                                                // beq.s   .wind_down
        tst<W>(rd<W>(ram_freeze));                                                // tst.w   ram_freeze
        if (cc_ne()) run = false;                                                 // bne.s   .draw
    } else {
        put(D[0], moveq(layer2_hatch::state_mask));              // .wind_down: moveq #$1f,d0
        put<W>(D[0], and_<W>(rd<W>(A[6] + head::state), D[0]));  // and.w   (a6),d0
        if (cc_eq()) {                                           // beq.s   .draw
            run = false;
        } else {
            cmp<W>(12, D[0]);                        // cmpi.w  #12,d0
            if (cc_cs()) layer2_hatch_next_state();  // bcc.s   .state
        }
    }
    if (run) {
        put(D[0], moveq(layer2_hatch::state_mask));                             // .state: moveq #$1f,d0
        put<W>(D[0], and_<W>(rd<W>(A[6] + head::state), D[0]));                 // and.w   (a6),d0
        push(move<L>(rd<L>(A[6] + head::pos_a)));                               // move.l  2(a6),-(a7)
        JSR_COMPUTED(0x025884, rom_enemy_02341A_hatch_states + sext<W>(D[0]));  // jsr     states(pc,d0.w)
        wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));                           // move.l  (a7)+,2(a6)
    }
    TAIL(m68k_025894);  // .draw: runs on into m68k_025894
}

GAME_ROUTINE(0x025894, m68k_025894) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x0258AE, enemy_02341A_hatch_open) {
    if (!layer2_hatch_timed()) RTS();
    rmw<W>(A[6] + head::code, add<W>, 6);           // addq.w  #6,12(a6)
    rmw<B>(A[6] + layer2_hatch::steps, add<B>, 1);  // addq.b  #1,31(a6)
    cmp<B>(7, rd<B>(A[6] + layer2_hatch::steps));   // cmpi.b  #7,31(a6)
    if (cc_ne()) RTS();                             // bne.s   .done
    layer2_hatch_next_state();
    wr<W>(A[6] + layer2_hatch::anim_timer, move<W>(0x0202));  // move.w  #$202,26(a6)
    wr<B>(A[6] + layer2_hatch::countdown, move<B>(0x0A));     // move.b  #$a,28(a6)
    RTS();                                                    // .done: rts
}

GAME_ROUTINE(0x0258DC, enemy_02341A_hatch_wait) {
    rmw<B>(A[6] + layer2_hatch::countdown, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_eq()) layer2_hatch_next_state();             // bne.s / addq.b #4,1(a6)
    RTS();                                              // rts
}

// One small enemy of type 0x44 from the hatch: the block's position
// `offset` back from the part and its random byte (0..15 + `base`).
static void layer2_hatch_launch_block(uint32_t offset, uint8_t base, uint32_t ret) {
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));                   // move.l  2(a6),d0
    put(D[0], sub<L>(offset, D[0]));                                 // subi.l  #offset,d0
    wr<L>(ram_spawn_params, move<L>(D[0]));                          // move.l  d0,ram_spawn_params
    JSR(ret, random_byte_7f);                                        // jsr     random_byte_7f
    put<B>(D[0], and_<B>(0x0F, D[0]));                               // andi.b  #$f,d0
    put<B>(D[0], add<B>(base, D[0]));                                // addi.b  #base,d0
    wr<B>(ram_spawn_params + 4, move<B>(D[0]));                      // move.b  d0,ram_spawn_params+4
    put(D[0], moveq(7));                                             // moveq   #7,d0
    put(D[3], move<L>(static_cast<uint32_t>(launched_type) << 24));  // move.l #$44000000,d3
}

GAME_ROUTINE(0x0258E8, enemy_02341A_hatch_launch) {
    if (!layer2_hatch_timed()) RTS();
    rmw<W>(A[6] + head::code, add<W>, 6);           // addq.w  #6,12(a6)
    rmw<B>(A[6] + layer2_hatch::steps, add<B>, 1);  // addq.b  #1,31(a6)
    cmp<B>(13, rd<B>(A[6] + layer2_hatch::steps));  // cmpi.b  #13,31(a6)
    if (cc_ne()) RTS();                             // bne.s   .done
    rmw<B>(A[6] + layer2_hatch::steps, sub<B>, 7);  // subq.b  #7,31(a6)
    rmw<W>(A[6] + head::code, sub<W>, 0x2A);        // subi.w  #$2a,12(a6)
    HELPER(layer2_hatch_launch_block(0x074002C0, 0x1D, 0x025918));
    JSR(0x02592A, create_task_with_block);  // jsr     create_task_with_block
    HELPER(layer2_hatch_launch_block(0x073FFDC0, 0x13, 0x02593E));
    TAIL(m68k_02595C);  // bra.s   m68k_02595C
}

GAME_ROUTINE(0x02595C, m68k_02595C) {
    TAIL(create_task_with_block);  // jmp     create_task_with_block
}

GAME_ROUTINE(0x025964, enemy_02341A_hatch_close) {
    wr<W>(A[6] + layer2_hatch::anim_timer, move<W>(0x0101));  // move.w  #$101,26(a6)
    layer2_hatch_next_state();
    TAIL(enemy_02341A_hatch_closing);  // runs on into enemy_02341A_hatch_closing
}

GAME_ROUTINE(0x02596E, enemy_02341A_hatch_closing) {
    if (!layer2_hatch_timed()) RTS();
    rmw<W>(A[6] + head::code, sub<W>, 6);                                                      // subq.w  #6,12(a6)
    rmw<B>(A[6] + layer2_hatch::steps, sub<B>, 1);                                             // subq.b  #1,31(a6)
    if (cc_ne()) RTS();                                                                        // bne.s   .done
    clr<B>(A[6] + head::flags);                                                                // clr.b   1(a6)
    rmw<B>(A[6], bclr<B>, layer2_hatch::hittable_bit);                                         // bclr    #5,(a6)
    wr<B>(A[6] + layer2_hatch::countdown, move<B>(rd<B>(A[6] + layer2_hatch::count_reload)));  // move.b 29(a6),28(a6)
    RTS();                                                                                     // .done: rts
}

GAME_ROUTINE(0x0259AC, m68k_0259AC) {
    RTS();  // rts
}

GAME_ROUTINE(0x025A4A, m68k_025A4A) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

// The three-code loop: frame += 3 each frame, back by 9 after three.
static void layer2_hatch_three_codes() {
    rmw<W>(A[6] + head::code, add<W>, 3);           // addq.w  #3,12(a6)
    rmw<B>(A[6] + layer2_hatch::steps, add<B>, 1);  // addq.b  #1,31(a6)
    cmp<B>(3, rd<B>(A[6] + layer2_hatch::steps));   // cmpi.b  #3,31(a6)
    if (cc_ne()) return;                            // bne.s   .done
    rmw<B>(A[6] + layer2_hatch::steps, sub<B>, 3);  // subq.b  #3,31(a6)
    rmw<W>(A[6] + head::code, sub<W>, 9);           // subi.w  #9,12(a6)
}

GAME_ROUTINE(0x025A60, m68k_025A60) {
    layer2_hatch_next_state();
    wr<B>(A[6] + layer2_hatch::countdown, move<B>(0x20));  // move.b  #$20,28(a6)
    TAIL(m68k_025A6A);                                     // runs on into m68k_025A6A
}

GAME_ROUTINE(0x025A6A, m68k_025A6A) {
    layer2_hatch_three_codes();
    rmw<B>(A[6] + layer2_hatch::countdown, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_ne()) RTS();                                 // bne.s   .done
    layer2_hatch_next_state();
    wr<B>(A[6] + layer2_hatch::countdown, move<B>(0x40));  // move.b  #$40,28(a6)
    RTS();                                                 // .done: rts
}

GAME_ROUTINE(0x025A96, m68k_025A96) {
    rmw<B>(A[6] + layer2_hatch::countdown, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_eq()) {                                      // bne.s   .frame
        rmw<B>(A[5] + task::target_player, eor<B>, 1);  // eori.b  #1,3(a5)
        layer2_hatch_rest();
        RTS();  // rts
    }
    layer2_hatch_three_codes();  // .frame
    RTS();                       // rts
}

}  // namespace game
