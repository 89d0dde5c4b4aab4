// The weapons of the gun part (part 20) of the large enemy on tile layer 2:
// the facing that turns its sprite and moves its two muzzles, the three
// first-form programs (a stream of two seven-bullet lines, a sweep of
// fans while the facing swings from side to side, and paired lines), and
// the second form's rotating fan of shrinking volleys. Each program is a
// start, a wait and a fire routine stepped by the gun part's state; the
// gun-part step of the per-frame routine picks the program by the pattern
// byte and calls them.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/third_range/third_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_gun_facings = 0x026316;    // long pointers to 16-byte facing records
constexpr uint32_t rom_gun_fan_steps = 0x0265E0;  // a long per stage number: byte list, negative ends
constexpr uint32_t volley_sound = 0x38000119;
}  // namespace

// Fields of the gun part (A6) and of the records around it.
namespace layer2_gun_part {
constexpr uint32_t attr_low = 0x0B;  /* byte +11: bit 2 mirrored */
constexpr uint32_t fan_step = 0x1A;  /* byte +26: index into the fan step list */
constexpr uint32_t facing = 0x1B;    /* byte +27: direction, 256 steps */
constexpr uint32_t countdown = 0x1C; /* byte +28; +29 its reload */
constexpr uint32_t count_reload = 0x1D;
constexpr uint32_t fire_facing = 0x1F;       /* byte +31 */
constexpr uint32_t volley_index = 0x26;      /* part 21 word +6 */
constexpr uint32_t muzzle_1 = 0x1C;          /* task long +28 */
constexpr uint32_t muzzle_2 = 0x20;          /* task long +32 */
constexpr uint32_t sweep_target = 0x06;      /* part 0 byte +6 */
constexpr uint32_t body_from_gun = 20 * 32;  // part 0 lies 20 records before the gun part
constexpr uint32_t rotation_bit = 6;         // of byte +1: the fan's rotation sense
constexpr uint32_t mirror_bit = 2;
}  // namespace layer2_gun_part

static void layer2_gun_part_next_state() {
    rmw<B>(A[6] + head::flags, add<B>, 4);  // addq.b  #4,1(a6)
}

// A wait: the countdown, then the next state with the fire routine's
// period in word +28 (its countdown 0, so it fires on its first frame).
static void layer2_gun_part_wait(uint16_t period) {
    rmw<B>(A[6] + layer2_gun_part::countdown, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_ne()) return;                                   // bne.s   .done
    layer2_gun_part_next_state();
    wr<W>(A[6] + layer2_gun_part::countdown, move<W>(period));  // move.w  #period,28(a6)
}

// A fire routine's pace: true on the frames it fires.
static bool layer2_gun_part_fires() {
    rmw<B>(A[6] + layer2_gun_part::countdown, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_cc()) return false;                             // bcc.s   .done
    wr<B>(A[6] + layer2_gun_part::countdown,
          move<B>(rd<B>(A[6] + layer2_gun_part::count_reload)));  // move.b 29(a6),28(a6)
    tst<W>(rd<W>(ram_no_fire_timer));                             // tst.w   ram_no_fire_timer
    return cc_eq();                                               // bne.s   .done
}

// D2 := the gun part's position + the task's muzzle long at `muzzle`.
static void layer2_gun_part_muzzle(uint32_t muzzle) {
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[2], add<L>(rd<L>(A[5] + muzzle), D[2]));  // add.l   muzzle(a5),d2
}

GAME_ROUTINE(0x025F32, m68k_025F32) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

// ---- Stream ------------------------------------------------------------------

GAME_ROUTINE(0x025F5C, enemy_02341A_gun_stream_start) {
    layer2_gun_part_next_state();
    wr<B>(A[6] + layer2_gun_part::countdown, move<B>(0x28));  // move.b  #$28,28(a6)
    TAIL(enemy_02341A_gun_stream_wait);                       // runs on into the wait
}

GAME_ROUTINE(0x025F66, enemy_02341A_gun_stream_wait) {
    layer2_gun_part_wait(0x0044);
    RTS();  // rts
}

GAME_ROUTINE(0x025F78, enemy_02341A_gun_stream_fire) {
    if (!layer2_gun_part_fires()) RTS();
    put(D[0], move<L>(0xFFFA0016));                                     // move.l  #$fffa0016,d0
    tst<W>(rd<W>(ram_stage_number));                                    // tst.w   ram_stage_number
    if (cc_eq()) put(D[0], move<L>(0xFFF90016));                        // bne.s / move.l #$fff90016,d0
    push(move<L>(D[0]));                                                // move.l  d0,-(a7)
    put<B>(D[1], move<B>(rd<B>(A[6] + layer2_gun_part::fire_facing)));  // move.b 31(a6),d1
    put(D[3], moveq(0));                                                // moveq   #0,d3
    layer2_gun_part_muzzle(layer2_gun_part::muzzle_1);
    put<W>(D[1], sub<W>(1, D[1]));  // subq.w  #1,d1
    for (int i = 0; i < 7; ++i) {
        JSR(0x025FB0, fire_bullet);           // jsr     fire_bullet
        put(D[0], add<L>(0x00010000, D[0]));  // addi.l  #$10000,d0
    }
    put(D[0], move<L>(rd<L>(A[7])));  // move.l  (a7),d0
    layer2_gun_part_muzzle(layer2_gun_part::muzzle_2);
    put<W>(D[1], add<W>(2, D[1]));  // addq.w  #2,d1
    for (int i = 0; i < 7; ++i) {
        JSR(0x025FE0, fire_bullet);           // jsr     fire_bullet
        put(D[0], add<L>(0x00010000, D[0]));  // addi.l  #$10000,d0
    }
    A[7] += 4;                         // addq.l  #4,a7
    put(D[0], move<L>(volley_sound));  // move.l  #$38000119,d0
    TAIL(m68k_026064);                 // bra.w   m68k_026064
}

GAME_ROUTINE(0x026064, m68k_026064) {
    TAIL(sound_request);  // jmp     sound_request
}

// ---- Sweep ---------------------------------------------------------------------

GAME_ROUTINE(0x02606C, enemy_02341A_gun_sweep_start) {
    layer2_gun_part_next_state();
    wr<B>(A[6] + layer2_gun_part::countdown, move<B>(0x28));     // move.b  #$28,28(a6)
    A[0] = A[6] - layer2_gun_part::body_from_gun;                // lea     -$280(a6),a0
    wr<B>(A[0] + layer2_gun_part::sweep_target, move<B>(0x41));  // move.b #$41,6(a0)
    JSR(0x026082, random_byte);                                  // jsr     random_byte
    if (cc_ne()) {                                               // beq.s   .wait
        A[0] = A[6] - layer2_gun_part::body_from_gun;            // lea     -$280(a6),a0
        rmw<B>(A[0] + layer2_gun_part::sweep_target, neg<B>);    // neg.b  6(a0)
    }
    TAIL(enemy_02341A_gun_sweep_wait);  // .wait: runs on into the wait
}

GAME_ROUTINE(0x02608C, enemy_02341A_gun_sweep_wait) {
    layer2_gun_part_wait(0x0010);
    RTS();  // rts
}

GAME_ROUTINE(0x02609E, enemy_02341A_gun_sweep_fire) {
    A[0] = A[6] - layer2_gun_part::body_from_gun;                        // lea     -$280(a6),a0
    put<B>(D[1], move<B>(rd<B>(A[0] + layer2_gun_part::sweep_target)));  // move.b 6(a0),d1
    JSR(0x0260AA, turn256_toward_from_object);                           // jsr     turn256_toward_from_object
    A[0] = A[6] - layer2_gun_part::body_from_gun;                        // lea     -$280(a6),a0
    cmp<B>(rd<B>(A[0] + layer2_gun_part::sweep_target), D[1]);           // cmp.b   6(a0),d1
    if (cc_eq()) rmw<B>(A[0] + layer2_gun_part::sweep_target, neg<B>);   // bne.s / neg.b 6(a0)
    JSR(0x0260BE, enemy_02341A_gun_face);                                // bsr.w   enemy_02341A_gun_face
    if (!layer2_gun_part_fires()) RTS();
    put(D[0], move<L>(0x00050016));                                     // move.l  #$50016,d0
    push(move<L>(D[0]));                                                // move.l  d0,-(a7)
    put(D[4], moveq(2));                                                // moveq   #2,d4
    tst<W>(rd<W>(ram_stage_number));                                    // tst.w   ram_stage_number
    if (cc_eq()) put(D[4], moveq(4));                                   // bne.s / moveq #4,d4
    cmp<W>(1, rd<W>(ram_stage_number));                                 // cmpi.w  #1,ram_stage_number
    if (cc_eq()) put(D[4], moveq(8));                                   // bne.s / moveq #8,d4
    put<W>(D[4], add<W>(1, D[4]));                                      // addq.w  #1,d4
    put(D[1], moveq(0));                                                // moveq   #0,d1
    put<B>(D[1], move<B>(rd<B>(A[6] + layer2_gun_part::fire_facing)));  // move.b 31(a6),d1
    put<W>(D[5], move<W>(D[1]));                                        // move.w  d1,d5
    put(D[3], moveq(0));                                                // moveq   #0,d3
    layer2_gun_part_muzzle(layer2_gun_part::muzzle_1);
    put<W>(D[1], add<W>(D[4], D[1]));  // add.w   d4,d1
    for (int i = 0; i < 5; ++i) {
        JSR(0x026110, fire_bullet);           // jsr     fire_bullet
        put<W>(D[1], add<W>(2, D[1]));        // addq.w  #2,d1
        put(D[0], sub<L>(0x00020000, D[0]));  // subi.l  #$20000,d0
    }
    put<W>(D[1], move<W>(D[5]));      // move.w  d5,d1
    put(D[0], move<L>(rd<L>(A[7])));  // move.l  (a7),d0
    layer2_gun_part_muzzle(layer2_gun_part::muzzle_2);
    put<W>(D[1], sub<W>(D[4], D[1]));  // sub.w   d4,d1
    for (int i = 0; i < 5; ++i) {
        JSR(0x026150, fire_bullet);           // jsr     fire_bullet
        put<W>(D[1], sub<W>(2, D[1]));        // subq.w  #2,d1
        put(D[0], sub<L>(0x00020000, D[0]));  // subi.l  #$20000,d0
    }
    A[7] += 4;                         // addq.l  #4,a7
    put(D[0], move<L>(volley_sound));  // move.l  #$38000119,d0
    TAIL(m68k_0261A0);                 // bra.w   m68k_0261A0
}

GAME_ROUTINE(0x0261A0, m68k_0261A0) {
    TAIL(sound_request);  // jmp     sound_request
}

// ---- Pairs ---------------------------------------------------------------------

GAME_ROUTINE(0x0261A8, enemy_02341A_gun_pair_start) {
    layer2_gun_part_next_state();
    wr<B>(A[6] + layer2_gun_part::countdown, move<B>(0x28));  // move.b  #$28,28(a6)
    TAIL(enemy_02341A_gun_pair_wait);                         // runs on into the wait
}

GAME_ROUTINE(0x0261B2, enemy_02341A_gun_pair_wait) {
    rmw<B>(A[6] + layer2_gun_part::countdown, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_ne()) RTS();                                    // bne.s   .done
    layer2_gun_part_next_state();
    put<W>(D[0], move<W>(0x0024));                            // move.w  #$24,d0
    tst<W>(rd<W>(ram_stage_number));                          // tst.w   ram_stage_number
    if (cc_eq()) put<W>(D[0], move<W>(0x0054));               // bne.s / move.w #$54,d0
    cmp<W>(1, rd<W>(ram_stage_number));                       // cmpi.w  #1,ram_stage_number
    if (cc_eq()) put<W>(D[0], move<W>(0x0038));               // bne.s / move.w #$38,d0
    btst<B>(1, rd<B>(A[5] + layer2_enemy::phase_flags));      // btst    #1,53(a5)
    if (cc_ne()) put<W>(D[0], move<W>(0x0008));               // beq.s / move.w #8,d0
    wr<W>(A[6] + layer2_gun_part::countdown, move<W>(D[0]));  // move.w  d0,28(a6)
    RTS();                                                    // .done: rts
}

GAME_ROUTINE(0x0261F2, enemy_02341A_gun_pair_fire) {
    if (!layer2_gun_part_fires()) RTS();
    const uint32_t speeds[4] = {0x00010000, 0x00020000, 0x00030000, 0x00040000};
    put(D[0], move<L>(0xFFFA0016));                                     // move.l  #$fffa0016,d0
    push(move<L>(D[0]));                                                // move.l  d0,-(a7)
    put<B>(D[1], move<B>(rd<B>(A[6] + layer2_gun_part::fire_facing)));  // move.b 31(a6),d1
    put(D[3], moveq(0));                                                // moveq   #0,d3
    layer2_gun_part_muzzle(layer2_gun_part::muzzle_1);
    put<W>(D[1], sub<W>(1, D[1]));  // subq.w  #1,d1
    JSR(0x02621C, fire_bullet);     // jsr     fire_bullet
    for (uint32_t s : speeds) {
        put(D[0], add<L>(s, D[0]));  // addi.l  #step,d0
        JSR(0x026228, fire_bullet);  // jsr     fire_bullet
    }
    put(D[0], move<L>(rd<L>(A[7])));  // move.l  (a7),d0
    layer2_gun_part_muzzle(layer2_gun_part::muzzle_2);
    put<W>(D[1], add<W>(2, D[1]));  // addq.w  #2,d1
    JSR(0x026262, fire_bullet);     // jsr     fire_bullet
    for (uint32_t s : speeds) {
        put(D[0], add<L>(s, D[0]));  // addi.l  #step,d0
        JSR(0x02626E, fire_bullet);  // jsr     fire_bullet
    }
    A[7] += 4;                         // addq.l  #4,a7
    put(D[0], move<L>(volley_sound));  // move.l  #$38000119,d0
    TAIL(m68k_0262A2);                 // bra.w   m68k_0262A2
}

GAME_ROUTINE(0x0262A2, m68k_0262A2) {
    TAIL(sound_request);  // jmp     sound_request
}

// ---- Facing ----------------------------------------------------------------------

// The facing D1.b, held to 0x40..0xC0: the sprite frame, size and offsets
// of that facing and its two muzzles, swapped and mirrored on axis B when
// the sprite is mirrored.
GAME_ROUTINE(0x0262AA, enemy_02341A_gun_face) {
    cmp<B>(0x3F, D[1]);                                                             // cmpi.b  #$3f,d1
    if (cc_ls()) put<W>(D[1], move<W>(0x0040));                                     // bhi.s / move.w #$40,d1
    cmp<B>(0xC0, D[1]);                                                             // cmpi.b  #$c0,d1
    if (cc_hi()) put<W>(D[1], move<W>(0x00C0));                                     // bls.s / move.w #$c0,d1
    wr<B>(A[6] + layer2_gun_part::facing, move<B>(D[1]));                           // move.b  d1,27(a6)
    wr<B>(A[6] + layer2_gun_part::fire_facing, move<B>(D[1]));                      // move.b  d1,31(a6)
    put<B>(D[0], move<B>(rd<B>(A[6] + layer2_gun_part::attr_low)));                 // move.b 11(a6),d0
    put<B>(D[1], move<B>(rd<B>(A[6] + layer2_gun_part::facing)));                   // move.b 27(a6),d1
    put<B>(D[1], sub<B>(0x7C, D[1]));                                               // subi.b  #$7c,d1
    put<B>(D[1], lsr<B>(2, D[1]));                                                  // lsr.b   #2,d1
    put<B>(D[1], sub<B>(1, D[1]));                                                  // subq.b  #1,d1
    JSR(0x0262E2, direction_sprite_code);                                           // jsr     direction_sprite_code
    wr<B>(A[6] + layer2_gun_part::attr_low, move<B>(D[0]));                         // move.b  d0,11(a6)
    put<W>(D[1], add<W>(D[1], D[1]));                                               // add.w   d1,d1
    A[0] = rd<L>(rom_gun_facings + sext<W>(D[1]));                                  // movea.l facings(pc,d1.w),a0
    wr<W>(A[6] + head::code, move<W>(rd<W>(postinc(A[0]))));                        // move.w  (a0)+,12(a6)
    wr<W>(A[6] + head::size, move<W>(rd<W>(postinc(A[0]))));                        // move.w  (a0)+,14(a6)
    wr<L>(A[6] + head::offset_a, move<L>(rd<L>(postinc(A[0]))));                    // move.l (a0)+,6(a6)
    btst<B>(layer2_gun_part::mirror_bit, rd<B>(A[6] + layer2_gun_part::attr_low));  // btst #2,11(a6)
    if (cc_eq()) {                                                                  // bne.s   .mirrored
        wr<L>(A[5] + layer2_gun_part::muzzle_1, move<L>(rd<L>(postinc(A[0]))));     // move.l  (a0)+,28(a5)
        wr<L>(A[5] + layer2_gun_part::muzzle_2, move<L>(rd<L>(postinc(A[0]))));     // move.l  (a0)+,32(a5)
        RTS();                                                                      // rts
    }
    wr<L>(A[5] + layer2_gun_part::muzzle_2, move<L>(rd<L>(postinc(A[0]))));  // .mirrored: move.l (a0)+,32(a5)
    rmw<W>(A[5] + layer2_gun_part::muzzle_2 + 2, neg<W>);                    // neg.w   34(a5)
    wr<L>(A[5] + layer2_gun_part::muzzle_1, move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,28(a5)
    rmw<W>(A[5] + layer2_gun_part::muzzle_1 + 2, neg<W>);                    // neg.w   30(a5)
    RTS();                                                                   // rts
}

// ---- Second form: the fan ------------------------------------------------------

GAME_ROUTINE(0x026482, m68k_026482) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x026494, enemy_02341A_gun_fan_start) {
    layer2_gun_part_next_state();
    clr<B>(A[6] + layer2_gun_part::countdown);  // clr.b   28(a6)
    TAIL(enemy_02341A_gun_fan_aim);             // runs on into the aim
}

// The fan attack ends: the pattern countdown and the step index to 0.
static void layer2_gun_part_fan_ends() {
    A[0] = A[6] - layer2_gun_part::body_from_gun;    // lea     -$280(a6),a0
    clr<W>(A[0] + layer2_enemy::pattern_countdown);  // clr.w   28(a0)
    clr<B>(A[6] + layer2_gun_part::fan_step);        // clr.b   26(a6)
}

GAME_ROUTINE(0x02649E, enemy_02341A_gun_fan_aim) {
    rmw<B>(A[6] + layer2_gun_part::countdown, sub<B>, 1);  // subq.b  #1,28(a6)
    if (cc_cc()) RTS();                                    // bcc.s   .done
    layer2_gun_part_next_state();
    wr<W>(A[6] + layer2_gun_part::countdown, move<W>(0x0101));  // move.w  #$101,28(a6)
    JSR(0x0264B0, angle256_to_target_player);                   // jsr     angle256_to_target_player
    if (cc_cs()) {                                              // bcc.s   .aim
        layer2_gun_part_fan_ends();
        RTS();  // rts
    }
    wr<B>(A[6] + layer2_gun_part::facing, move<B>(D[1]));  // .aim: move.b d1,27(a6)
    clr<W>(A[6] + layer2_gun_part::volley_index);          // clr.w   38(a6)
    RTS();                                                 // .done: rts
}

GAME_ROUTINE(0x0264C2, enemy_02341A_gun_fan_fire) {
    rmw<B>(A[6] + layer2_gun_part::countdown, sub<B>, 1);                     // subq.b  #1,28(a6)
    if (cc_cc()) RTS();                                                       // bcc.s   .done
    put<W>(D[7], move<W>(14));                                                // move.w  #14,d7
    put<W>(D[7], sub<W>(rd<W>(A[6] + layer2_gun_part::volley_index), D[7]));  // sub.w 38(a6),d7
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                           // move.w  ram_stage_number,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                         // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                         // add.w   d0,d0
    A[1] = rd<L>(rom_gun_fan_steps + sext<W>(D[0]));                          // movea.l steps(pc,d0.w),a1
    put(D[4], moveq(0));                                                      // moveq   #0,d4
    put<B>(D[4], move<B>(rd<B>(A[6] + layer2_gun_part::fan_step)));           // move.b  26(a6),d4
    tst<W>(D[7]);                                                             // tst.w   d7
    if (cc_mi()) {                                                            // bpl.s   .volley
        tst<B>(rd<B>(A[1] + sext<W>(D[4]) + 1));                              // tst.b   1(a1,d4.w)
        if (cc_mi()) {                                                        // bpl.s   .next
            layer2_gun_part_fan_ends();
            RTS();  // rts
        }
        rmw<B>(A[5] + task::target_player, eor<B>, 1);            // .next: eori.b #1,3(a5)
        rmw<W>(A[6] + head::state, and_<W>, 0xFFE0);              // andi.w  #$ffe0,(a6)
        rmw<B>(A[6] + head::flags, add<B>, 4);                    // addq.b  #4,1(a6)
        wr<B>(A[6] + layer2_gun_part::countdown, move<B>(0x46));  // move.b  #$46,28(a6)
        JSR(0x026520, nearest_player_distance);                   // jsr     nearest_player_distance
        cmp<W>(0x11FF, D[0]);                                     // cmpi.w  #$11ff,d0
        if (cc_ls()) {                                            // bhi.s   .middle
            clr<B>(A[6] + layer2_gun_part::countdown);            // clr.b   28(a6)
        } else {
            cmp<W>(0x27FF, D[0]);                                         // .middle: cmpi.w #$27ff,d0
            if (cc_ls()) {                                                // bhi.s   .far
                put<W>(D[0], sub<W>(0x1200, D[0]));                       // subi.w  #$1200,d0
                put<W>(D[0], lsr<W>(8, D[0]));                            // lsr.w   #8,d0
                put<W>(D[1], move<W>(D[0]));                              // move.w  d0,d1
                put<W>(D[1], lsr<W>(1, D[1]));                            // lsr.w   #1,d1
                put<W>(D[0], add<W>(D[1], D[0]));                         // add.w   d1,d0
                wr<B>(A[6] + layer2_gun_part::countdown, move<B>(D[0]));  // move.b d0,28(a6)
            } else {
                cmp<W>(0x31FF, D[0]);                                         // .far: cmpi.w #$31ff,d0
                if (cc_ls()) {                                                // bhi.s   .turn
                    put<W>(D[0], sub<W>(0x1200, D[0]));                       // subi.w  #$1200,d0
                    put<W>(D[0], lsr<W>(7, D[0]));                            // lsr.w   #7,d0
                    wr<B>(A[6] + layer2_gun_part::countdown, move<B>(D[0]));  // move.b d0,28(a6)
                }
            }
        }
        rmw<B>(A[6] + head::flags, eor<B>, 0x40);             // .turn: eori.b #$40,1(a6)
        rmw<B>(A[6] + layer2_gun_part::fan_step, add<B>, 1);  // addq.b  #1,26(a6)
        RTS();                                                // rts
    }
    put<B>(D[1], move<B>(rd<B>(A[6] + layer2_gun_part::facing)));        // .volley: move.b 27(a6),d1
    put<W>(D[0], move<W>(rd<W>(A[6] + layer2_gun_part::volley_index)));  // move.w  38(a6),d0
    btst<B>(layer2_gun_part::rotation_bit, rd<B>(A[6] + head::flags));   // btst    #6,1(a6)
    if (cc_ne()) put<W>(D[0], neg<W>(D[0]));                             // beq.s / neg.w d0
    put(D[5], moveq(0));                                                 // moveq   #0,d5
    put<B>(D[5], move<B>(rd<B>(A[1] + sext<W>(D[4]))));                  // move.b  0(a1,d4.w),d5
    put<W>(D[5], ext<W>(D[5]));                                          // ext.w   d5
    put(D[0], muls(D[5], D[0]));                                         // muls.w  d5,d0
    put<B>(D[1], add<B>(D[0], D[1]));                                    // add.b   d0,d1
    put<W>(D[0], move<W>(rd<W>(A[6] + layer2_gun_part::volley_index)));  // move.w  38(a6),d0
    put<W>(D[0], add<W>(D[0], D[0]));                                    // add.w   d0,d0
    put<W>(D[0], sub<W>(8, D[0]));                                       // subq.w  #8,d0
    put(D[0], swap(D[0]));                                               // swap    d0
    put<W>(D[0], move<W>(0x0017));                                       // move.w  #$17,d0
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                       // move.l  2(a6),d2
    put(D[3], moveq(0));                                                 // moveq   #0,d3
    put<W>(D[6], move<W>(D[7]));                                         // move.w  d7,d6
    put<W>(D[6], add<W>(D[6], D[6]));                                    // add.w   d6,d6
    put<W>(D[6], add<W>(D[6], D[6]));                                    // add.w   d6,d6
    put<B>(D[1], sub<B>(D[6], D[1]));                                    // sub.b   d6,d1
    do {
        JSR(0x026584, fire_bullet);     // .shot: jsr fire_bullet
        put<B>(D[1], add<B>(8, D[1]));  // addq.b  #8,d1
    } while (dbra(D[7]));               // dbra    d7,.shot
    put(D[0], move<L>(volley_sound));   // move.l  #$38000119,d0
    JSR(0x026596, sound_request);       // jsr     sound_request
    wr<B>(A[6] + layer2_gun_part::countdown,
          move<B>(rd<B>(A[6] + layer2_gun_part::count_reload)));  // move.b 29(a6),28(a6)
    rmw<W>(A[6] + layer2_gun_part::volley_index, add<W>, 1);      // addq.w  #1,38(a6)
    RTS();                                                        // rts
}

}  // namespace game
