// The escort turrets that ride on the batteries: a one-part turret held at
// a fixed offset from its battery's part 0, turning one step a frame toward
// its target player (32 pictures), firing bursts of aimed pairs (kind A) or
// triples (kind B) while the player is far enough away. Destroyed it scores,
// explodes and leaves a burning wreck that still rides on the battery until
// it leaves the view. Kind B also blows up, without score, once its
// battery's encounter word is set.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_escort_turret_parts_a = 0x029E76, rom_escort_turret_parts_b = 0x02A0E4;
constexpr uint32_t rom_escort_turret_muzzles_a = 0x02A03A,
                   rom_escort_turret_muzzles_b = 0x02A2A6;  // 32 longs by the sprite step
}  // namespace

namespace escort_turret {
inline constexpr uint32_t parent = 0x10;         /* task +0x10 long: the battery's part 0 */
inline constexpr uint32_t offset = 0x14;         /* task +0x14 long: added to the parent's position long */
inline constexpr uint32_t seen = 0x18;           /* task +0x18 word: 1 once inside the view */
inline constexpr uint32_t volley_timer = 0x1A;   /* task +0x1A byte: the next volley when it borrows */
inline constexpr uint32_t pause = 0x1B;          /* task +0x1B byte: before the next burst */
inline constexpr uint32_t volleys = 0x1C;        /* task +0x1C byte: volleys left in the burst */
inline constexpr uint32_t volleys_reload = 0x1D; /* task +0x1D byte */
inline constexpr uint32_t frame = 0x1E;          /* task +0x1E word: sprite step 0..0x7C, muzzle index */
inline constexpr uint32_t death_word = 0x20;     /* task +0x20 long: kind B: the battery's encounter word */

inline constexpr uint32_t wreck_timer = 0x10; /* part +0x10 word */
inline constexpr uint32_t wreck_count = 0x12; /* part +0x12 word */

inline constexpr uint16_t blink_hp = 0x5F;
inline constexpr uint16_t wreck_attr = 0x1210;
inline constexpr uint16_t wreck_code = 0x8D8F, wreck_code_alt = 0x8D9F;
}  // namespace escort_turret

// What tells the two kinds apart, with the return addresses of their calls.
struct EscortKind {
    uint32_t parts, muzzles;
    uint32_t difficulty;    // byte subtracted from the pause at init
    uint16_t first_code;    // picture of direction step 0
    uint8_t volley_reload;  // frames between volleys - 1
    uint32_t wreck_zoom;
    uint32_t ret;  // return addresses of this kind's frame: ret + small offsets
};

constexpr EscortKind escort_a{
    rom_escort_turret_parts_a, rom_escort_turret_muzzles_a, ram_difficulty_half, 0xA346, 6, 0x00C000C0, 0x029E92};
constexpr EscortKind escort_b{
    rom_escort_turret_parts_b, rom_escort_turret_muzzles_b, ram_difficulty_byte, 0xA407, 8, 0x00900090, 0x02A100};

// The zoomed appenders' stubs the wrecks end through.
void m68k_029EEA();
void m68k_02A158();

// Part 0's position := the parent's position long + the offset (32-bit).
static void escort_turret_follow() {
    A[0] = rd<L>(A[5] + escort_turret::parent);                    // movea.l 16(a5),a0
    put(D[0], move<L>(rd<L>(A[0] + head::pos_a)));                 // move.l  2(a0),d0
    put(D[0], add<L>(rd<L>(A[5] + escort_turret::offset), D[0]));  // add.l 20(a5),d0
    wr<L>(A[6] + head::pos_a, move<L>(D[0]));                      // move.l  d0,2(a6)
}

static void escort_turret_init(const EscortKind& k, uint32_t ret) {
    A[0] = k.parts;                 // lea     parts,a0
    JSR(ret, copy_part_templates);  // jsr     copy_part_templates
    escort_turret_follow();
    enemy_minus_difficulty(escort_turret::pause, k.difficulty);
}

GAME_ROUTINE(0x029E4E, escort_turret_a_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(m68k_029E50);
}

GAME_ROUTINE(0x029E50, m68k_029E50) {
    HELPER(escort_turret_init(escort_a, 0x029E5A));
    RTS();  // rts
}

GAME_ROUTINE(0x02A0BC, escort_turret_b_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(m68k_02A0BE);
}

GAME_ROUTINE(0x02A0BE, m68k_02A0BE) {
    HELPER(escort_turret_init(escort_b, 0x02A0C8));
    RTS();  // rts
}

// No hit this frame: the normal colour, or the blink on two frames of every
// sixteen at low hit points. As enemy_idle_colour, but the frame bits go
// through D1.
static void escort_turret_idle_colour() {
    put(D[0], moveq(enemy::colour_normal));                           // moveq   #$20,d0
    cmp<W>(escort_turret::blink_hp, rd<W>(A[6] + part::hit_points));  // cmpi.w  #$5f,24(a6)
    if (cc_hi()) return;                                              // bhi.s   .colour
    put(D[1], moveq(enemy::blink_frames));                            // moveq   #$0e,d1
    put<W>(D[1], and_<W>(rd<W>(ram_frame_counter), D[1]));            // and.w   ram_frame_counter,d1
    if (cc_ne()) return;                                              // bne.s   .colour
    put(D[0], moveq(enemy::colour_low));                              // moveq   #$1e,d0
}

// Turn one step toward the target player and take the picture of the
// direction.
static void escort_turret_aim(const EscortKind& k) {
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d1
    JSR(k.ret + 0x60, home_on_target_player);              // jsr     home_on_target_player
    put<W>(D[1], add<W>(1, D[1]));                         // addq.w  #1,d1
    put<W>(D[1], add<W>(D[1], D[1]));                      // add.w   d1,d1
    put<W>(D[1], and_<W>(enemy::frame_mask, D[1]));        // andi.w  #$7c,d1
    wr<W>(A[5] + escort_turret::frame, move<W>(D[1]));     // move.w  d1,30(a5)
    put<W>(D[1], add<W>(k.first_code, D[1]));              // addi.w  #first_code,d1
    wr<W>(A[6] + head::code, move<W>(D[1]));               // move.w  d1,12(a6)
}

// D1.w := 4 x the direction, D2 := the muzzle point, D3 := 0.
static void escort_turret_muzzle(const EscortKind& k) {
    enemy_muzzle_point(k.muzzles, escort_turret::frame);
    put(D[3], moveq(0));                                   // moveq   #0,d3
    put(D[1], moveq(0));                                   // moveq   #0,d1
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d1
    put<W>(D[1], add<W>(D[1], D[1]));                      // add.w   d1,d1
    put<W>(D[1], add<W>(D[1], D[1]));                      // add.w   d1,d1
}

// Kind A: an aimed pair of template 6 while no player is near.
static void escort_turret_a_volley() {
    A[0] = A[6] + head::pos_a;                      // lea     2(a6),a0
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d0
    JSR(0x029F7A, nearest_player_distance_cmp);     // jsr     nearest_player_distance_cmp
    if (cc_cs()) return;                            // bcs.s   .counted
    escort_turret_muzzle(escort_a);
    put(D[0], move<L>(0xFFFC0006));  // move.l  #$fffc0006,d0
    put<W>(D[1], sub<W>(1, D[1]));   // subq.w  #1,d1
    JSR(0x029FA0, fire_bullet);      // jsr     fire_bullet
    put<W>(D[1], add<W>(2, D[1]));   // addq.w  #2,d1
    JSR(0x029FA8, fire_bullet);      // jsr     fire_bullet
}

// Kind B: an aimed triple of template 5.
static void escort_turret_b_volley() {
    JSR(0x02A1E6, part_player_distance_test);  // jsr     part_player_distance_test
    if (cc_cs()) return;                       // bcs.s   .counted
    escort_turret_muzzle(escort_b);
    put(D[0], move<L>(0xFFFC0005));  // move.l  #$fffc0005,d0
    JSR(0x02A20A, fire_bullet);      // jsr     fire_bullet
    put<W>(D[1], sub<W>(2, D[1]));   // subq.w  #2,d1
    JSR(0x02A212, fire_bullet);      // jsr     fire_bullet
    put<W>(D[1], add<W>(4, D[1]));   // addq.w  #4,d1
    JSR(0x02A21A, fire_bullet);      // jsr     fire_bullet
}

// The volley timer and the burst count.
static void escort_turret_fire(const EscortKind& k, void (*volley)()) {
    rmw<B>(A[5] + escort_turret::volley_timer, sub<B>, 1);                // subq.b  #1,26(a5)
    if (cc_cc()) return;                                                  // bcc.s   .draw
    wr<B>(A[5] + escort_turret::volley_timer, move<B>(k.volley_reload));  // move.b  #reload,26(a5)
    HELPER(volley());
    rmw<B>(A[5] + escort_turret::volleys, sub<B>, 1);  // .counted: subq.b #1,28(a5)
    if (cc_cc()) return;                               // bcc.s   .draw
    wr<B>(A[5] + escort_turret::volleys, move<B>(rd<B>(A[5] + escort_turret::volleys_reload)));  // move.b 29(a5),28(a5)
    wr<B>(A[5] + escort_turret::volley_timer, move<B>(rd<B>(A[5] + escort_turret::pause)));      // move.b 27(a5),26(a5)
}

// The explosion and the wreck's set-up.
static void escort_turret_explode(const EscortKind& k) {
    put(D[0], move<L>(0x00010000));                                     // move.l  #$10000,d0
    JSR(k.ret + 0xA0, spawn_fragments);                                 // jsr     spawn_fragments
    wr<L>(ram_spawn_params + 0, move<L>(0));                            // move.l  #0,+0
    wr<L>(ram_spawn_params + 4, move<L>(0));                            // move.l  #0,+4
    wr<L>(ram_spawn_params + 8, move<L>(0));                            // move.l  #0,+8
    wr<L>(ram_spawn_params + 12, move<L>(0x20FF2001));                  // move.l  #$20ff2001,+12
    wr<L>(ram_spawn_params + 16, move<L>(0x00010000));                  // move.l  #$10000,+16
    wr<L>(ram_spawn_params + 20, move<L>(0));                           // move.l  #0,+20
    wr<L>(ram_spawn_params + 24, move<L>(0x00008063));                  // move.l  #$8063,+24
    wr<W>(ram_spawn_params + 28, move<W>(0));                           // move.w  #0,+28
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                      // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris_1));                                // move.l  #$180001,d3
    JSR(k.ret + 0xE4, effect_spawn);                                    // jsr     effect_spawn
    wr<W>(A[6], move<W>(enemy::word_dying));                            // move.w  #$8080,(a6)
    wr<W>(A[6] + head::attr, move<W>(escort_turret::wreck_attr));       // move.w  #$1210,10(a6)
    JSR(k.ret + 0xF2, random_byte);                                     // jsr     random_byte
    put<W>(D[1], move<W>(escort_turret::wreck_code));                   // move.w  #$8d8f,d1
    tst<B>(D[0]);                                                       // tst.b   d0
    if (cc_mi()) put<W>(D[1], move<W>(escort_turret::wreck_code_alt));  // bpl.s / move.w #$8d9f,d1
    wr<W>(A[6] + head::code, move<W>(D[1]));                            // move.w  d1,12(a6)
    wr<L>(A[6] + escort_turret::wreck_timer, move<L>(0x02020004));      // move.l #$2020004,16(a6)
}

// The wreck: the first picture for 514 frames, then four pictures of 3
// frames each, drawn zoomed. Ends the routine.
static void escort_turret_wreck(const EscortKind& k, GameRoutine draw) {
    rmw<W>(A[6] + escort_turret::wreck_timer, sub<W>, 1);          // subq.w  #1,16(a6)
    if (cc_cs()) {                                                 // bcc.s   .draw
        wr<W>(A[6] + escort_turret::wreck_timer, move<W>(2));      // move.w  #2,16(a6)
        rmw<W>(A[6] + escort_turret::wreck_count, sub<W>, 1);      // subq.w  #1,18(a6)
        if (cc_eq()) {                                             // bne.s   .step
            wr<W>(A[6] + escort_turret::wreck_count, move<W>(4));  // move.w  #4,18(a6)
            rmw<W>(A[6] + head::code, sub<W>, 0x10);               // subi.w  #$10,12(a6)
        }
        rmw<W>(A[6] + head::code, add<W>, 4);  // .step: addq.w #4,12(a6)
    }
    put(D[6], move<L>(k.wreck_zoom));  // .draw: move.l #zoom,d6
    ::k68::tail(draw);                 // bra.w   (the zoomed appender's stub)
}

GAME_ROUTINE(0x029E92, escort_turret_a_frame) {
    escort_turret_follow();
    JSR(0x029EA2, outside_view_test);               // jsr     outside_view_test
    if (cc_cs()) {                                  // bcc.s   .inside
        tst<W>(rd<W>(A[5] + escort_turret::seen));  // tst.w   24(a5)
        if (cc_ne()) TAIL(m68k_029EB0);             // bne.s   m68k_029EB0
    } else {
        wr<W>(A[5] + escort_turret::seen, move<W>(1));  // .inside: move.w #1,24(a5)
    }
    tst<B>(rd<B>(A[6] + head::flags));                               // tst.b   1(a6)
    if (cc_mi()) return escort_turret_wreck(escort_a, m68k_029EEA);  // bmi.w .wreck
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .idle
        HELPER(enemy_hit_flash(enemy::colour_flip, 0x029F0E));
        if (cc_mi()) {                               // bpl.s   .colour
            put(D[0], moveq(0x32));                  // moveq   #$32,d0
            JSR(0x029F18, score_add_kill_at);        // jsr     score_add_kill_at
            put(D[0], moveq(0));                     // moveq   #0,d0
            put(D[2], moveq(0));                     // moveq   #0,d2
            JSR(0x029F22, spawn_pool_b95c_objects);  // jsr     spawn_pool_b95c_objects
            HELPER(escort_turret_explode(escort_a));
            return escort_turret_wreck(escort_a, m68k_029EEA);
        }
    } else {
        escort_turret_idle_colour();
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // .colour: move.b d0,10(a6)
    tst<W>(rd<W>(ram_freeze));                   // tst.w   ram_freeze
    if (cc_ne()) TAIL(m68k_02A034);              // bne.w   m68k_02A034
    HELPER(escort_turret_aim(escort_a));
    HELPER(escort_turret_fire(escort_a, escort_turret_a_volley));
    TAIL(m68k_02A034);  // bra.w   m68k_02A034
}

GAME_ROUTINE(0x029EB0, m68k_029EB0) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x029EEA, m68k_029EEA) {
    TAIL(sprite_put_object_zoom);  // jmp     sprite_put_object_zoom
}

GAME_ROUTINE(0x02A034, m68k_02A034) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x02A100, escort_turret_b_frame) {
    escort_turret_follow();
    JSR(0x02A110, outside_view_test);               // jsr     outside_view_test
    if (cc_cs()) {                                  // bcc.s   .inside
        tst<W>(rd<W>(A[5] + escort_turret::seen));  // tst.w   24(a5)
        if (cc_ne()) TAIL(m68k_02A11E);             // bne.s   m68k_02A11E
    } else {
        wr<W>(A[5] + escort_turret::seen, move<W>(1));  // .inside: move.w #1,24(a5)
    }
    tst<B>(rd<B>(A[6] + head::flags));                               // tst.b   1(a6)
    if (cc_mi()) return escort_turret_wreck(escort_b, m68k_02A158);  // bmi.w .wreck
    // The parent's record is read without a check: after the battery has
    // been deleted the word still reads from memory the bus allows.
    A[0] = rd<L>(A[5] + escort_turret::death_word);  // movea.l 32(a5),a0
    tst<W>(rd<W>(A[0]));                             // tst.w   (a0)
    if (cc_ne()) {                                   // beq.s   .hits
        HELPER(escort_turret_explode(escort_b));     // bra.w   .explode
        return escort_turret_wreck(escort_b, m68k_02A158);
    }
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .idle
        HELPER(enemy_hit_flash(enemy::colour_flip, 0x02A184));
        if (cc_mi()) {                         // bpl.s   .colour
            put(D[0], moveq(0x20));            // moveq   #$20,d0
            JSR(0x02A18E, score_add_kill_at);  // jsr     score_add_kill_at
            HELPER(escort_turret_explode(escort_b));
            return escort_turret_wreck(escort_b, m68k_02A158);
        }
    } else {
        escort_turret_idle_colour();
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // .colour: move.b d0,10(a6)
    tst<W>(rd<W>(ram_freeze));                   // tst.w   ram_freeze
    if (cc_ne()) TAIL(m68k_02A2A0);              // bne.w   m68k_02A2A0
    HELPER(escort_turret_aim(escort_b));
    HELPER(escort_turret_fire(escort_b, escort_turret_b_volley));
    TAIL(m68k_02A2A0);  // bra.w   m68k_02A2A0
}

GAME_ROUTINE(0x02A11E, m68k_02A11E) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x02A158, m68k_02A158) {
    TAIL(sprite_put_object_zoom);  // jmp     sprite_put_object_zoom
}

GAME_ROUTINE(0x02A2A0, m68k_02A2A0) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

}  // namespace game
