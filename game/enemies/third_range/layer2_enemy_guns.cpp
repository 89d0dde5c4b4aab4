// The side guns and the twin gun of the large enemy on tile layer 2 in its
// second form (parts 15 and 16, mirrored, and part 17). Each is a small
// state machine that opens, fires while its bit of the pattern byte is set
// and closes when it is cleared: the side guns fire aimed seven-bullet fans
// in series with a rest between, the twin gun a double spiral.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/third_range/third_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_side_gun_states = 0x025CA0;  // 4-byte branch slots by state
constexpr uint32_t rom_twin_gun_states = 0x025B2C;  // 4-byte branch slots by state
constexpr uint32_t gun_part_colour = 0x28A;         // part 20's colour byte, from the first part
}  // namespace

// Fields of a gun part (A6).
namespace layer2_gun {
constexpr uint32_t flags = 0x01;   /* byte +1: bits 0-4 state, bit 6 mirrored */
constexpr uint32_t volleys = 0x10; /* side gun byte +16: volleys left; +17 its reload */
constexpr uint32_t volleys_reload = 0x11;
constexpr uint32_t aim = 0x12; /* side gun byte +18; twin gun +18/+19 the two directions */
constexpr uint32_t aim2 = 0x13;
constexpr uint32_t spread = 0x14;     /* side gun word +20: fan step, low byte used */
constexpr uint32_t anim_timer = 0x1A; /* byte +26; +27 its reload */
constexpr uint32_t anim_reload = 0x1B;
constexpr uint32_t countdown = 0x1C; /* byte +28; +29 its reload */
constexpr uint32_t count_reload = 0x1D;
constexpr uint32_t steps = 0x1F;           /* byte +31 */
constexpr uint32_t mirrored_spread = 0x34; /* word +52: the spread word of part 16 */

constexpr uint32_t state_mask = 0x1F;
constexpr uint32_t mirror_bit = 6;
constexpr uint32_t side_bit = 2;  // of the task's pattern byte
constexpr uint32_t twin_bit = 3;
constexpr uint32_t side_muzzle = 0x087FFA80, side_muzzle_mirrored = 0x08800580;
constexpr uint32_t twin_muzzle_1 = 0x01800240, twin_muzzle_2 = 0x017FFDC0;
}  // namespace layer2_gun

static void layer2_gun_next_state() {
    rmw<B>(A[6] + layer2_gun::flags, add<B>, 4);  // addq.b  #4,1(a6)
}

static bool layer2_gun_mirrored() {
    btst<B>(layer2_gun::mirror_bit, rd<B>(A[6] + layer2_gun::flags));  // btst    #6,1(a6)
    return cc_ne();
}

// The per-frame part both guns share: the gun part's colour, then the
// state's routine while the pattern bit lets it run; false when it may not.
static bool layer2_gun_may_run(uint32_t pattern_bit) {
    A[0] = rd<L>(A[5] + task::first_part);                             // movea.l 6(a5),a0
    wr<B>(A[6] + head::attr, move<B>(rd<B>(A[0] + gun_part_colour)));  // move.b  $28a(a0),10(a6)
    btst<B>(pattern_bit, rd<B>(A[5] + layer2_enemy::enable_bits));     // btst    #bit,52(a5)
    if (cc_ne()) {                                                     // beq.s   .wind_down
        tst<W>(rd<W>(ram_freeze));                                     // tst.w   ram_freeze
        if (cc_ne()) return false;                                     // bne.s   .draw
        tst<W>(rd<W>(ram_no_fire_timer));                              // tst.w   ram_no_fire_timer
        return cc_eq();                                                // bne.s   .draw
    }
    put(D[0], moveq(layer2_gun::state_mask));                // .wind_down: moveq #$1f,d0
    put<W>(D[0], and_<W>(rd<W>(A[6] + head::state), D[0]));  // and.w   (a6),d0
    if (cc_eq()) return false;                               // beq.s   .draw
    cmp<W>(12, D[0]);                                        // cmpi.w  #12,d0
    if (cc_cs()) layer2_gun_next_state();                    // bcc.s   .state
    return true;
}

static void layer2_gun_state(uint32_t table, uint32_t ret) {
    put(D[0], moveq(layer2_gun::state_mask));                // .state: moveq #$1f,d0
    put<W>(D[0], and_<W>(rd<W>(A[6] + head::state), D[0]));  // and.w   (a6),d0
    push(move<L>(rd<L>(A[6] + head::pos_a)));                // move.l  2(a6),-(a7)
    JSR_COMPUTED(ret, table + sext<W>(D[0]));                // jsr     states(pc,d0.w)
    wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));            // move.l  (a7)+,2(a6)
}

// The animation timer: true on the frames it runs out (and is reloaded).
static bool layer2_gun_timed() {
    rmw<B>(A[6] + layer2_gun::anim_timer, sub<B>, 1);                                      // subq.b  #1,26(a6)
    if (cc_cc()) return false;                                                             // bcc.s   .done
    wr<B>(A[6] + layer2_gun::anim_timer, move<B>(rd<B>(A[6] + layer2_gun::anim_reload)));  // move.b 27(a6),26(a6)
    return true;
}

// ---- Twin gun -----------------------------------------------------------------

GAME_ROUTINE(0x025AE2, enemy_02341A_twin_gun) {
    if (layer2_gun_may_run(layer2_gun::twin_bit)) HELPER(layer2_gun_state(rom_twin_gun_states, 0x025B1A));
    TAIL(m68k_025B26);  // .draw: runs on into m68k_025B26
}

GAME_ROUTINE(0x025B26, m68k_025B26) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x025B40, enemy_02341A_twin_gun_open) {
    layer2_gun_next_state();
    wr<B>(A[6] + layer2_gun::countdown, move<B>(6));        // move.b  #6,28(a6)
    wr<W>(A[6] + layer2_gun::anim_timer, move<W>(0x0101));  // move.w  #$101,26(a6)
    TAIL(enemy_02341A_twin_gun_opening);                    // runs on into the opening
}

GAME_ROUTINE(0x025B50, enemy_02341A_twin_gun_opening) {
    JSR(0x025B54, enemy_02341A_twin_gun_anim);        // bsr.w   enemy_02341A_twin_gun_anim
    rmw<B>(A[6] + layer2_gun::countdown, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_ne()) RTS();                               // bne.s   .done
    layer2_gun_next_state();
    wr<W>(A[6] + layer2_gun::countdown, move<W>(0x0303));               // move.w  #$303,28(a6)
    tst<W>(rd<W>(ram_stage_number));                                    // tst.w   ram_stage_number
    if (cc_eq()) wr<W>(A[6] + layer2_gun::countdown, move<W>(0x0404));  // bne.s / move.w #$404,28(a6)
    clr<W>(A[6] + layer2_gun::aim);                                     // clr.w   18(a6)
    clr<W>(A[6] + layer2_gun::anim_timer);                              // clr.w   26(a6)
    RTS();                                                              // .done: rts
}

GAME_ROUTINE(0x025B82, enemy_02341A_twin_gun_fire) {
    JSR(0x025B86, enemy_02341A_twin_gun_anim);        // bsr.w   enemy_02341A_twin_gun_anim
    rmw<B>(A[6] + layer2_gun::countdown, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_cc()) RTS();                               // bcc.s   .done
    wr<B>(A[6] + layer2_gun::countdown, move<B>(rd<B>(A[6] + layer2_gun::count_reload)));  // move.b 29(a6),28(a6)
    put(D[0], moveq(8));                                                                   // moveq   #8,d0
    put(D[1], move<L>(0xFFFC0014));                                                        // move.l  #$fffc0014,d1
    tst<W>(rd<W>(ram_stage_number));                                                       // tst.w   ram_stage_number
    if (cc_eq()) {                                                                         // bne.s   .turn
        put(D[0], moveq(10));                                                              // moveq   #10,d0
        put(D[1], move<L>(0xFFFB0014));                                                    // move.l  #$fffb0014,d1
    }
    rmw<B>(A[6] + layer2_gun::aim, add<B>, D[0]);           // .turn: add.b d0,18(a6)
    rmw<B>(A[6] + layer2_gun::aim2, sub<B>, D[0]);          // sub.b   d0,19(a6)
    put(D[0], move<L>(D[1]));                               // move.l  d1,d0
    put(D[3], moveq(0));                                    // moveq   #0,d3
    put<B>(D[1], move<B>(rd<B>(A[6] + layer2_gun::aim)));   // move.b  18(a6),d1
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));          // move.l  2(a6),d2
    put(D[2], add<L>(layer2_gun::twin_muzzle_1, D[2]));     // addi.l  #$1800240,d2
    JSR(0x025BD2, fire_bullet);                             // jsr     fire_bullet
    put<B>(D[1], move<B>(rd<B>(A[6] + layer2_gun::aim2)));  // move.b 19(a6),d1
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));          // move.l  2(a6),d2
    put(D[2], add<L>(layer2_gun::twin_muzzle_2, D[2]));     // addi.l  #$17ffdc0,d2
    JSR(0x025BEA, fire_bullet);                             // jsr     fire_bullet
    put(D[0], move<L>(0x3800001D));                         // move.l  #$3800001d,d0
    TAIL(m68k_025BF0);                                      // runs on into m68k_025BF0
}

GAME_ROUTINE(0x025BF0, m68k_025BF0) {
    TAIL(sound_request);  // jmp     sound_request
}

GAME_ROUTINE(0x025BF6, enemy_02341A_twin_gun_close) {
    layer2_gun_next_state();
    wr<B>(A[6] + layer2_gun::countdown, move<B>(0x20));     // move.b  #$20,28(a6)
    wr<W>(A[6] + layer2_gun::anim_timer, move<W>(0x0202));  // move.w  #$202,26(a6)
    TAIL(enemy_02341A_twin_gun_closing);                    // runs on into the closing
}

GAME_ROUTINE(0x025C06, enemy_02341A_twin_gun_closing) {
    JSR(0x025C0A, enemy_02341A_twin_gun_anim);        // bsr.w   enemy_02341A_twin_gun_anim
    rmw<B>(A[6] + layer2_gun::countdown, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_ne()) RTS();                               // bne.s   .done
    clr<B>(A[6] + layer2_gun::flags);                 // clr.b   1(a6)
    RTS();                                            // .done: rts
}

GAME_ROUTINE(0x025C16, enemy_02341A_twin_gun_anim) {
    if (!layer2_gun_timed()) RTS();
    rmw<W>(A[6] + head::code, add<W>, 4);         // addq.w  #4,12(a6)
    rmw<B>(A[6] + layer2_gun::steps, add<B>, 1);  // addq.b  #1,31(a6)
    cmp<B>(4, rd<B>(A[6] + layer2_gun::steps));   // cmpi.b  #4,31(a6)
    if (cc_ne()) RTS();                           // bne.s   .done
    rmw<B>(A[6] + layer2_gun::steps, sub<B>, 4);  // subq.b  #4,31(a6)
    rmw<W>(A[6] + head::code, sub<W>, 16);        // subi.w  #16,12(a6)
    RTS();                                        // .done: rts
}

// ---- Side guns ------------------------------------------------------------------

GAME_ROUTINE(0x025C56, enemy_02341A_side_gun) {
    if (layer2_gun_may_run(layer2_gun::side_bit)) HELPER(layer2_gun_state(rom_side_gun_states, 0x025C8E));
    TAIL(m68k_025C9A);  // .draw: runs on into m68k_025C9A
}

GAME_ROUTINE(0x025C9A, m68k_025C9A) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x025CB4, enemy_02341A_side_gun_open) {
    layer2_gun_next_state();
    wr<B>(A[6] + layer2_gun::countdown, move<B>(0x10));     // move.b  #$10,28(a6)
    wr<W>(A[6] + layer2_gun::anim_timer, move<W>(0x0101));  // move.w  #$101,26(a6)
    TAIL(enemy_02341A_side_gun_charge);                     // runs on into the charge
}

// The position long at the gun's muzzle.
static void layer2_side_gun_muzzle() {
    put(D[0], move<L>(layer2_gun::side_muzzle));                                      // move.l  #$87ffa80,d0
    if (layer2_gun_mirrored()) put(D[0], move<L>(layer2_gun::side_muzzle_mirrored));  // beq.s / move.l #$8800580,d0
    rmw<L>(A[6] + head::pos_a, add<L>, D[0]);                                         // add.l   d0,2(a6)
}

GAME_ROUTINE(0x025CC4, enemy_02341A_side_gun_charge) {
    JSR(0x025CC8, enemy_02341A_side_gun_anim);        // bsr.w   enemy_02341A_side_gun_anim
    rmw<B>(A[6] + layer2_gun::countdown, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_ne()) RTS();                               // bne.s   .done
    layer2_gun_next_state();
    wr<W>(A[6] + layer2_gun::countdown, move<W>(0x0004));             // move.w  #4,28(a6)
    wr<W>(A[6] + layer2_gun::volleys, move<W>(0x0505));               // move.w  #$505,16(a6)
    tst<W>(rd<W>(ram_stage_number));                                  // tst.w   ram_stage_number
    if (cc_eq()) wr<W>(A[6] + layer2_gun::volleys, move<W>(0x0202));  // bne.s / move.w #$202,16(a6)
    cmp<W>(1, rd<W>(ram_stage_number));                               // cmpi.w  #1,ram_stage_number
    if (cc_eq()) wr<W>(A[6] + layer2_gun::volleys, move<W>(0x0303));  // bne.s / move.w #$303,16(a6)
    if (!layer2_gun_mirrored()) {                                     // bne.s   .aim
        // Mended: on the first stage the game draws again without end until
        // the spread is not 0; here the last draw is kept after retry_limit
        // of them.
        Retries draws;
        do {
            JSR(0x025D0E, random_byte_3f);                         // .draw: jsr random_byte_3f
            if (cc_ne()) break;                                    // bne.s   .spread
            tst<W>(rd<W>(ram_stage_number));                       // tst.w   ram_stage_number
        } while (cc_eq() && draws.again());                        // beq.s   .draw
        put<W>(D[0], add<W>(1, D[0]));                             // .spread: addq.w #1,d0
        put<W>(D[0], add<W>(D[0], D[0]));                          // add.w   d0,d0
        put<W>(D[0], add<W>(D[0], D[0]));                          // add.w   d0,d0
        wr<W>(A[6] + layer2_gun::spread, move<W>(D[0]));           // move.w  d0,20(a6)
        wr<W>(A[6] + layer2_gun::mirrored_spread, move<W>(D[0]));  // move.w  d0,52(a6)
    }
    layer2_side_gun_muzzle();                       // .aim
    JSR(0x025D38, angle256_to_target_player);       // jsr     angle256_to_target_player
    if (cc_cs()) TAIL(enemy_02341A_side_gun_rest);  // bcs.w   enemy_02341A_side_gun_rest
    wr<B>(A[6] + layer2_gun::aim, move<B>(D[1]));   // move.b  d1,18(a6)
    RTS();                                          // .done: rts
}

GAME_ROUTINE(0x025D4E, enemy_02341A_side_gun_fire) {
    JSR(0x025D52, enemy_02341A_side_gun_anim);        // bsr.w   enemy_02341A_side_gun_anim
    rmw<B>(A[6] + layer2_gun::countdown, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_cc()) RTS();                               // bcc.s   .done
    wr<B>(A[6] + layer2_gun::countdown, move<B>(rd<B>(A[6] + layer2_gun::count_reload)));  // move.b 29(a6),28(a6)
    layer2_side_gun_muzzle();
    put(D[0], move<L>(0x00020019));                           // move.l  #$20019,d0
    tst<W>(rd<W>(ram_stage_number));                          // tst.w   ram_stage_number
    if (cc_eq()) put(D[0], move<L>(0xFFFE0019));              // bne.s / move.l #$fffe0019,d0
    cmp<W>(1, rd<W>(ram_stage_number));                       // cmpi.w  #1,ram_stage_number
    if (cc_eq()) put(D[0], move<L>(0x00000019));              // bne.s / move.l #$19,d0
    put<W>(D[6], move<W>(rd<W>(A[6] + layer2_gun::spread)));  // move.w  20(a6),d6
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));            // move.l  2(a6),d2
    put(D[3], moveq(0));                                      // moveq   #0,d3
    put<B>(D[1], move<B>(rd<B>(A[6] + layer2_gun::aim)));     // move.b  18(a6),d1
    JSR(0x025D8E, fire_bullet);                               // jsr     fire_bullet
    for (int i = 0; i < 3; ++i) {
        put<B>(D[1], add<B>(D[6], D[1]));  // add.b   d6,d1
        JSR(0x025D96, fire_bullet);        // jsr     fire_bullet
    }
    put<B>(D[1], move<B>(rd<B>(A[6] + layer2_gun::aim)));  // move.b  18(a6),d1
    for (int i = 0; i < 3; ++i) {
        put<B>(D[1], sub<B>(D[6], D[1]));  // sub.b   d6,d1
        JSR(0x025DC2, fire_bullet);        // jsr     fire_bullet
    }
    put(D[0], move<L>(0x38000119));                                                        // move.l  #$38000119,d0
    JSR(0x025DE2, sound_request);                                                          // jsr     sound_request
    rmw<B>(A[6] + layer2_gun::volleys, sub<B>, 1);                                         // subq.b  #1,16(a6)
    if (cc_ne()) RTS();                                                                    // bne.s   .done
    wr<B>(A[6] + layer2_gun::volleys, move<B>(rd<B>(A[6] + layer2_gun::volleys_reload)));  // move.b 17(a6),16(a6)
    TAIL(enemy_02341A_side_gun_rest);                                                      // runs on into the rest
}

// Kept as the game does it: the rest is 0x50 - 16 x the stage number in a
// byte, so from stage 5 on it wraps (0 at stage 5 counts down 256 frames).
GAME_ROUTINE(0x025DFA, enemy_02341A_side_gun_rest) {
    rmw<B>(A[6] + layer2_gun::flags, and_<B>, 0xE0);  // andi.b  #$e0,1(a6)
    layer2_gun_next_state();
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                            // move.w  ram_stage_number,d0
    put<B>(D[0], lsl<B>(4, D[0]));                                             // lsl.b   #4,d0
    put(D[1], moveq(0x50));                                                    // moveq   #$50,d1
    put<B>(D[1], sub<B>(D[0], D[1]));                                          // sub.b   d0,d1
    wr<B>(A[6] + layer2_gun::countdown, move<B>(D[1]));                        // move.b  d1,28(a6)
    if (layer2_gun_mirrored()) rmw<B>(A[5] + task::target_player, eor<B>, 1);  // beq.s / eori.b #1,3(a5)
    RTS();                                                                     // rts
}

GAME_ROUTINE(0x025E28, enemy_02341A_side_gun_close) {
    layer2_gun_next_state();
    wr<B>(A[6] + layer2_gun::countdown, move<B>(0x20));     // move.b  #$20,28(a6)
    wr<W>(A[6] + layer2_gun::anim_timer, move<W>(0x0202));  // move.w  #$202,26(a6)
    TAIL(enemy_02341A_side_gun_closing);                    // runs on into the closing
}

GAME_ROUTINE(0x025E38, enemy_02341A_side_gun_closing) {
    JSR(0x025E3C, enemy_02341A_side_gun_anim);        // bsr.w   enemy_02341A_side_gun_anim
    rmw<B>(A[6] + layer2_gun::countdown, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_ne()) RTS();                               // bne.s   .done
    rmw<B>(A[6] + layer2_gun::flags, and_<B>, 0xC0);  // andi.b  #$c0,1(a6)
    RTS();                                            // .done: rts
}

GAME_ROUTINE(0x025E4A, enemy_02341A_side_gun_anim) {
    if (!layer2_gun_timed()) RTS();
    rmw<W>(A[6] + head::code, add<W>, 1);         // addq.w  #1,12(a6)
    rmw<B>(A[6] + layer2_gun::steps, add<B>, 1);  // addq.b  #1,31(a6)
    cmp<B>(3, rd<B>(A[6] + layer2_gun::steps));   // cmpi.b  #3,31(a6)
    if (cc_ne()) RTS();                           // bne.s   .done
    rmw<B>(A[6] + layer2_gun::steps, sub<B>, 3);  // subq.b  #3,31(a6)
    rmw<W>(A[6] + head::code, sub<W>, 3);         // subq.w  #3,12(a6)
    RTS();                                        // .done: rts
}

}  // namespace game
