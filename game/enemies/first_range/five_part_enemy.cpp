// The large five-part enemy (type 0x12ECE): a core on its movement script
// with three animated 48x48 sprites and a hatch that opens to throw rotating
// four-line bullet bursts, a turret unit that turns toward the target player
// between aimed bursts, and three more destructible parts, all on the
// core's position. Each part flashes, blinks when low and, while the guard
// timer runs, gets its guard hit points back when hit. A destroyed part
// throws six debris effects; destroying the core destroys every part still
// alive and, in one variant, resets the scroll of layers 0 and 1.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/first_range/first_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_12ece_work = 0x012F66;  // 2 bytes and 15 words to +22..+53
constexpr uint32_t rom_enemy_12ece_parts = 0x012F86;
constexpr uint32_t rom_enemy_12ece_burst_points = 0x0132F0;  // 8 longs by the origin index

constexpr uint32_t ram_layer0_speed = 0x10005E;  // word, and its running total behind it
constexpr uint32_t ram_layer1_speed = 0x100062;
}  // namespace

namespace five_part_enemy {
// Task fields.
constexpr uint32_t entered = 0x16;     /* byte: 1 once the core left the exit window */
constexpr uint32_t guard = 0x17;       /* byte: guard timer */
constexpr uint32_t hatch_delay = 0x18; /* byte */
constexpr uint32_t hatch_delay_len = 0x19;
constexpr uint32_t bursts_left = 0x1A;   /* byte */
constexpr uint32_t bursts_reload = 0x1B; /* byte */
constexpr uint32_t hatch_divider = 0x1C; /* byte */
constexpr uint32_t hatch_code = 0x1E;    /* word */
constexpr uint32_t burst_timer = 0x20;   /* byte */
constexpr uint32_t burst_first = 0x21;   /* byte */
constexpr uint32_t burst_origin = 0x22;  /* word: 0x1C, 0x18, ..., 0 */
constexpr uint32_t shift_count = 0x24;   /* word: part 5 drawn a pixel further while non-zero */
constexpr uint32_t cycle = 0x26;         /* byte: 25-frame cycle */
constexpr uint32_t turret_dir = 0x2A;    /* word; byte +43 the 64-step direction */
constexpr uint32_t turret_dir_b = 0x2B;  /* byte */
constexpr uint32_t turret_offset = 0x2C; /* word: ((dir + 1) * 2) & 0x7C */
constexpr uint32_t turret_code = 0x2E;   /* word */
constexpr uint32_t shot_timer = 0x32;    /* byte */
constexpr uint32_t shot_pause = 0x33;    /* byte */
constexpr uint32_t shots_left = 0x34;    /* byte */
constexpr uint32_t shots_reload = 0x35;  /* byte */

// Part fields.
constexpr uint32_t hatch_state = 0x1C; /* core word: 0 closed, > 0 closing, < 0 firing */
constexpr uint32_t variant = 0x1F;     /* core byte: non-zero resets the layer scroll */
constexpr uint32_t anim_code = 0x1C;   /* part 2 word: code of the core's animated sprites */
constexpr uint32_t p2 = 32, p3 = 64, p4 = 96, p5 = 128;

constexpr uint8_t colour_normal = 0x3B;
constexpr uint8_t colour_flip = 0x06;  // normal ^ flip = flash
constexpr uint16_t exit_low = 0xF000, exit_high = 0xF1FF;
constexpr uint16_t cap_axis = 0x23FF, cap_hp = 0x152;
constexpr uint16_t anim_first = 0x91D5, anim_end = 0x91F9;
constexpr uint16_t hatch_open = 0x8415, hatch_closed = 0x83F5;

// How a sub-part's score pop-up lies from its position long.
enum class Popup { AddLow, SubLow, SubLong };

// Per-part constants: blink limit, guard hit points, kill score, debris
// offset (block long +4), first size, direction bias, block long +16 and
// the score pop-up.
struct PartConst {
    uint16_t blink, guard;
    uint32_t score, debris_offset;
    uint8_t first_size, bias;
    uint32_t l16;
    Popup popup;
    uint32_t popup_delta;
};
constexpr PartConst kCore{0x01FB, 0x07F0, 0x230, 0x00000000, 0x18, 0x80, 0x000114FF, Popup::AddLow, 0};
constexpr PartConst kTurret{0x00BB, 0x02F0, 0x40, 0x00000C40, 0x18, 0x50, 0x000014FF, Popup::AddLow, 0x0C40};
constexpr PartConst kPart3{0x009B, 0x0270, 0x60, 0xFFFFF800, 0x18, 0xB0, 0x00002CFF, Popup::SubLow, 0x0800};
constexpr PartConst kPart4{0x00AB, 0x02B0, 0x40, 0xF83FFEC0, 0x04, 0x90, 0x000024FF, Popup::SubLong, 0x07C00140};
constexpr PartConst kPart5{0x00F3, 0x03D0, 0x30, 0xF8000780, 0x04, 0x70, 0x00001CFF, Popup::SubLong, 0x07FFF880};

// The five later spawns of a debris set: byte +10 and the long at +26.
constexpr uint8_t kDebrisSizes[5] = {0x14, 0x10, 0x0C, 0x0A, 0x04};
constexpr uint32_t kDebrisLongs[5] = {0x80200002, 0x80230004, 0x80220006, 0x80250008, 0x8024000A};
// How a part's debris set ends: its last effect spawned by a call, or by the
// jump into m68k_013D38 that ends the routine.
enum class LastDebris { Called, JumpsOn };
}  // namespace five_part_enemy

GAME_ROUTINE(0x012ED0, enemy_12ece_init) {
    A[1] = A[6];                                          // movea.l a6,a1
    A[0] = rom_enemy_12ece_parts;                         // lea     rom_enemy_12ece_parts,a0
    JSR(0x012EDC, copy_part_templates);                   // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));     // move.l  a0,54(a5)
    A[0] = rom_enemy_12ece_work;                          // lea     rom_enemy_12ece_work,a0
    A[1] = A[5] + enemy::work;                            // lea     22(a5),a1
    wr<B>(postinc(A[1]), move<B>(rd<B>(postinc(A[0]))));  // move.b  (a0)+,(a1)+
    wr<B>(postinc(A[1]), move<B>(rd<B>(postinc(A[0]))));  // move.b  (a0)+,(a1)+
    for (int i = 0; i < 15; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    // Later stages: longer turret bursts, shorter pauses, more hit points.
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));              // move.w  ram_stage_number,d0
    put<W>(D[0], add<W>(D[0], D[0]));                            // add.w   d0,d0
    rmw<B>(A[5] + five_part_enemy::shots_left, add<B>, D[0]);    // add.b   d0,52(a5)
    rmw<B>(A[5] + five_part_enemy::shots_reload, add<B>, D[0]);  // add.b   d0,53(a5)
    put<W>(D[0], lsl<W>(3, D[0]));                               // lsl.w   #3,d0
    rmw<B>(A[5] + five_part_enemy::shot_timer, sub<B>, D[0]);    // sub.b   d0,50(a5)
    rmw<B>(A[5] + five_part_enemy::shot_pause, sub<B>, D[0]);    // sub.b   d0,51(a5)
    put<W>(D[0], lsl<W>(2, D[0]));                               // lsl.w   #2,d0
    for (uint32_t p = 0; p < 5; ++p) rmw<W>(A[6] + 32 * p + part::hit_points, add<W>, D[0]);  // add.w d0,24+32p(a6)
    put<B>(D[0], move<B>(rd<B>(ram_difficulty_byte)));                    // move.b  ram_difficulty+1,d0
    rmw<B>(A[5] + five_part_enemy::hatch_delay_len, sub<B>, D[0]);        // sub.b   d0,25(a5)
    JSR(0x012F4A, place_from_stage_table);                                // jsr     place_from_stage_table
    JSR(0x012F50, run_move_script);                                       // jsr     run_move_script
    tst<B>(rd<B>(A[6] + five_part_enemy::variant));                       // tst.b   31(a6)
    if (cc_eq()) RTS();                                                   // beq.s   .done
    rmw<W>(A[6] + five_part_enemy::p4 + part::hit_points, sub<W>, 0x40);  // subi.w  #$40,120(a6)
    rmw<W>(A[6] + five_part_enemy::p5 + part::hit_points, sub<W>, 0x40);  // subi.w  #$40,152(a6)
    RTS();                                                                // .done: rts
}

GAME_ROUTINE(0x013020, m68k_013020) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

// ---- Shared part steps -------------------------------------------------------

// The hit step of the part at A6. N set afterwards when it is destroyed.
static void five_part_hit_step(const five_part_enemy::PartConst& c, uint32_t ret) {
    enemy_hit_flags();
    if (cc_eq()) {  // bne.s   .hit
        enemy_idle_colour(five_part_enemy::colour_normal, c.blink);
        wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // .colour: move.b d0,10(a6)
        return;
    }
    // Unlike the shared hit flash: the blink colour turns into the normal
    // colour before the flip, and a guarded part gets its hit points back.
    rmw<B>(A[6], and_<B>, enemy::hit_clear);                        // .hit: andi.b #$e1,(a6)
    JSR(ret, score_add_hit);                                        // jsr     score_add_hit
    put<B>(D[0], move<B>(rd<B>(A[6] + enemy::colour)));             // move.b  10(a6),d0
    cmp<B>(enemy::colour_low, D[0]);                                // cmpi.b  #$1e,d0
    if (cc_eq()) put(D[0], moveq(five_part_enemy::colour_normal));  // bne.s / moveq #$3b,d0
    put<B>(D[0], eor<B>(five_part_enemy::colour_flip, D[0]));       // eori.b  #6,d0
    tst<B>(rd<B>(A[5] + five_part_enemy::guard));                   // tst.b   23(a5)
    if (cc_ne()) {                                                  // beq.s   .hp
        wr<W>(A[6] + part::hit_points, move<W>(c.guard));           // move.w  #guard,24(a6)
        wr<B>(A[6] + enemy::colour, move<B>(D[0]));                 // move.b  d0,10(a6)
        return;
    }
    tst<W>(rd<W>(A[6] + part::hit_points));      // .hp: tst.w 24(a6)
    if (cc_mi()) return;                         // bmi.s   (destroyed)
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // move.b  d0,10(a6)
}

// The six debris effects of the part at A6, the last one as `last` says.
static void five_part_debris(const five_part_enemy::PartConst& c, uint32_t ret, five_part_enemy::LastDebris last) {
    wr<L>(ram_spawn_params + 0, move<L>(4));                // move.l  #4,ram_spawn_params
    wr<L>(ram_spawn_params + 4, move<L>(c.debris_offset));  // move.l  #offset,ram_spawn_params+4
    wr<W>(ram_spawn_params + 8, move<W>(0));                // move.w  #0,ram_spawn_params+8
    wr<B>(ram_spawn_params + 10, move<B>(c.first_size));    // move.b  #size,ram_spawn_params+10
    JSR(ret, random_byte);                                  // jsr     random_byte
    put<B>(D[0], add<B>(c.bias, D[0]));                     // addi.b  #bias,d0
    wr<B>(ram_spawn_params + 11, move<B>(D[0]));            // move.b  d0,ram_spawn_params+11
    wr<L>(ram_spawn_params + 12, move<L>(0x30FF3B01));      // move.l  #$30ff3b01,ram_spawn_params+12
    wr<L>(ram_spawn_params + 16, move<L>(c.l16));           // move.l  #l16,ram_spawn_params+16
    wr<L>(ram_spawn_params + 20, move<L>(0));               // move.l  #0,ram_spawn_params+20
    wr<L>(ram_spawn_params + 24, move<L>(0x00008021));      // move.l  #$8021,ram_spawn_params+24
    wr<W>(ram_spawn_params + 28, move<W>(0));               // move.w  #0,ram_spawn_params+28
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));          // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris));                      // move.l  #$180000,d3
    JSR(ret + 0x50, effect_spawn);                          // jsr     effect_spawn
    for (int i = 0; i < 5; ++i) {
        wr<B>(ram_spawn_params + 10, move<B>(five_part_enemy::kDebrisSizes[i]));  // move.b #size,ram_spawn_params+10
        JSR(ret + 0x5E + 0x28 * i, random_byte);                                  // jsr     random_byte
        put<B>(D[0], add<B>(c.bias, D[0]));                                       // addi.b  #bias,d0
        wr<B>(ram_spawn_params + 11, move<B>(D[0]));                              // move.b  d0,ram_spawn_params+11
        wr<L>(ram_spawn_params + 26, move<L>(five_part_enemy::kDebrisLongs[i]));  // move.l #l26,ram_spawn_params+26
        if (i == 4 && last == five_part_enemy::LastDebris::JumpsOn) TAIL(m68k_013D38);  // bra.w   m68k_013D38
        JSR(ret + 0x78 + 0x28 * i, effect_spawn);                                       // jsr     effect_spawn
    }
}

// Destroys the part at A6: a wreck record and its debris set.
static void five_part_destroy(const five_part_enemy::PartConst& c, uint32_t ret,
                              five_part_enemy::LastDebris last = five_part_enemy::LastDebris::Called) {
    wr<W>(A[6], move<W>(enemy::word_dying));  // move.w  #$8080,(a6)
    return five_part_debris(c, ret, last);
}

// D2 := the score pop-up position of a sub-part.
static void five_part_popup(const five_part_enemy::PartConst& c) {
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    switch (c.popup) {
        case five_part_enemy::Popup::AddLow: put<W>(D[2], add<W>(c.popup_delta, D[2])); break;   // addi.w #$c40,d2
        case five_part_enemy::Popup::SubLow: put<W>(D[2], sub<W>(c.popup_delta, D[2])); break;   // subi.w #$800,d2
        case five_part_enemy::Popup::SubLong: put<L>(D[2], sub<L>(c.popup_delta, D[2])); break;  // subi.l #delta,d2
    }
}

// The kill of a sub-part by its own hit points: score, pool objects (none),
// then the destruction.
static void five_part_sub_kill(const five_part_enemy::PartConst& c, uint32_t ret,
                               five_part_enemy::LastDebris last = five_part_enemy::LastDebris::Called) {
    five_part_popup(c);
    put(D[0], move<L>(c.score));               // move.l  #score,d0
    JSR(ret, score_add_kill);                  // jsr     score_add_kill
    put(D[0], moveq(0));                       // moveq   #0,d0
    put(D[2], moveq(0));                       // moveq   #0,d2
    JSR(ret + 0x0C, spawn_pool_b95c_objects);  // jsr     spawn_pool_b95c_objects
    return five_part_destroy(c, ret + 0x12, last);
}

// ---- The pass over parts 2-5 -------------------------------------------------

// The turret of part 2: turns between bursts, bursts of aimed shots.
static void five_part_turret() {
    tst<W>(rd<W>(ram_freeze));                                             // tst.w   ram_freeze
    if (cc_eq()) {                                                         // bne.w   .sprite
        put<B>(D[0], move<B>(rd<B>(A[5] + five_part_enemy::shots_left)));  // move.b  52(a5),d0
        cmp<B>(rd<B>(A[5] + five_part_enemy::shots_reload), D[0]);         // cmp.b   53(a5),d0
        if (cc_eq()) {                                                     // bne.s   .shot
            A[0] = ram_player1;                                            // lea     ram_player1,a0
            A[1] = ram_player2;                                            // lea     ram_player2,a1
            tst<B>(rd<B>(A[5] + task::target_player));                     // tst.b   3(a5)
            if (cc_ne()) exg(A[0], A[1]);                                  // beq.s / exg a0,a1
            tst<W>(rd<W>(A[0]));                                           // tst.w   (a0)
            bool live = cc_mi();                                           // bmi.s   .aim
            if (!live) {
                tst<W>(rd<W>(A[1]));  // tst.w   (a1)
                live = cc_mi();       // bpl.s   .shot
            }
            if (live) {
                put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));  // .aim: move.w 2(a6),d0
                put<W>(D[0], add<W>(0x0200, D[0]));                // addi.w  #$200,d0
                put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w 4(a6),d1
                put<W>(D[1], add<W>(0x0B00, D[1]));                // addi.w  #$b00,d1
                JSR(0x013A4A, angle_from_point_to_target_player);  // jsr angle_from_point_to_target_player
                if (cc_cs())
                    put<B>(D[1], move<B>(rd<B>(A[5] + five_part_enemy::turret_dir_b)));  // bcc.s / move.b 43(a5),d1
                put<W>(D[0], move<W>(rd<W>(A[5] + five_part_enemy::turret_dir)));        // move.w 42(a5),d0
                JSR(0x013A5C, turn_toward);                                              // jsr     turn_toward
                wr<B>(A[5] + five_part_enemy::turret_dir_b, move<B>(D[1]));              // move.b  d1,43(a5)
                put<W>(D[0], move<W>(D[1]));                                             // move.w  d1,d0
                put<W>(D[0], add<W>(1, D[0]));                                           // addq.w  #1,d0
                put<W>(D[0], add<W>(D[0], D[0]));                                        // add.w   d0,d0
                put<W>(D[0], and_<W>(0x007C, D[0]));                                     // andi.w  #$7c,d0
                wr<W>(A[5] + five_part_enemy::turret_offset, move<W>(D[0]));             // move.w  d0,44(a5)
                put<W>(D[0], sub<W>(0x5A89, D[0]));                                      // subi.w  #$5a89,d0
                wr<W>(A[5] + five_part_enemy::turret_code, move<W>(D[0]));               // move.w  d0,46(a5)
            }
        }
        rmw<B>(A[5] + five_part_enemy::shot_timer, sub<B>, 1);                     // .shot: subq.b #1,50(a5)
        if (cc_cs()) {                                                             // bcc.s   .sprite
            wr<B>(A[5] + five_part_enemy::shot_timer, move<B>(4));                 // move.b  #4,50(a5)
            JSR(0x013A92, outside_box_test);                                       // jsr     outside_box_test
            if (cc_cc()) {                                                         // bcs.s   .count
                put(D[0], move<L>(0xFFFF0007));                                    // move.l  #$ffff0007,d0
                put<W>(D[1], move<W>(rd<W>(A[5] + five_part_enemy::turret_dir)));  // move.w 42(a5),d1
                put<W>(D[1], add<W>(D[1], D[1]));                                  // add.w   d1,d1
                put<W>(D[1], add<W>(D[1], D[1]));                                  // add.w   d1,d1
                put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                     // move.l 2(a6),d2
                put(D[2], sub<L>(0x02FFF500, D[2]));                               // subi.l  #$2fff500,d2
                A[0] = rom_enemy_13de0_muzzles;                                    // lea     rom_enemy_13de0_muzzles,a0
                put<W>(D[3], move<W>(rd<W>(A[5] + five_part_enemy::turret_offset)));  // move.w 44(a5),d3
                put(D[2], add<L>(rd<L>(A[0] + sext<W>(D[3])), D[2]));                 // add.l 0(a0,d3.w),d2
                put(D[3], moveq(0));                                                  // moveq   #0,d3
                JSR(0x013AC4, fire_bullet);                                           // jsr     fire_bullet
            }
            rmw<B>(A[5] + five_part_enemy::shots_left, sub<B>, 1);  // .count: subq.b #1,52(a5)
            if (cc_cs()) {                                          // bcc.s   .sprite
                wr<B>(A[5] + five_part_enemy::shot_timer,
                      move<B>(rd<B>(A[5] + five_part_enemy::shot_pause)));  // move.b 51(a5),50(a5)
                wr<B>(A[5] + five_part_enemy::shots_left,
                      move<B>(rd<B>(A[5] + five_part_enemy::shots_reload)));  // move.b 53(a5),52(a5)
            }
        }
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                   // .sprite: move.w 2(a6),d1
    put<W>(D[1], sub<W>(0x00C0, D[1]));                                 // subi.w  #$c0,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                   // move.w  4(a6),d2
    put<W>(D[2], add<W>(0x0700, D[2]));                                 // addi.w  #$700,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                    // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + five_part_enemy::turret_code)));  // move.w  46(a5),d4
    put<W>(D[5], move<W>(0x0202));                                      // move.w  #$202,d5
    JSR(0x013B00, sprite_put_regs_staged_d4);                           // jsr     sprite_put_regs_staged_d4
}

// Parts 3 and 4: follow the core, take hits, are drawn, or are destroyed.
static void five_part_plain_part(const five_part_enemy::PartConst& c, uint32_t ret) {
    btst<B>(enemy::dying_bit, rd<B>(A[6] + head::flags));           // btst    #7,1(a6)
    if (cc_ne()) return;                                            // bne.s   .next
    btst<B>(enemy::dying_bit, rd<B>(A[4] + head::flags));           // btst    #7,1(a4)
    if (cc_ne()) return five_part_destroy(c, ret);                  // bne.w   .destroy
    wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[4] + head::pos_a)));  // move.l 2(a4),2(a6)
    HELPER(five_part_hit_step(c, ret + 0x120));
    if (cc_mi()) return five_part_sub_kill(c, ret + 0x140);  // bmi.w   .kill
    JSR(ret + 0x180, sprite_put_object_staged_d4);           // jsr     sprite_put_object_staged_d4
}

// The pass over the sub-parts that follows the core's work every live frame.
static void five_part_pass() {
    A[4] = A[6];                                           // movea.l a6,a4
    A[6] = A[4] + five_part_enemy::p2;                     // lea     32(a4),a6
    btst<B>(enemy::dying_bit, rd<B>(A[6] + head::flags));  // btst    #7,1(a6)
    bool core_drawn = true;
    if (cc_eq()) {                                             // bne.s   .core
        btst<B>(enemy::dying_bit, rd<B>(A[4] + head::flags));  // btst  #7,1(a4)
        if (cc_ne()) {                                         // beq.s   .turret_unit
            HELPER(five_part_destroy(five_part_enemy::kTurret, 0x013B10));
            core_drawn = false;  // bra.w   .part3
        } else {
            wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[4] + head::pos_a)));  // move.l 2(a4),2(a6)
            HELPER(five_part_hit_step(five_part_enemy::kTurret, 0x013BB6));
            if (cc_mi()) {  // bpl.s   .alive
                HELPER(five_part_sub_kill(five_part_enemy::kTurret, 0x013BC4));
            } else {
                JSR(0x013C36, sprite_put_object_staged_d4);  // .alive: jsr sprite_put_object_staged_d4
                HELPER(five_part_turret());
            }
        }
    }
    if (core_drawn) {
        A[6] = A[4];                                              // .core: movea.l a4,a6
        JSR(0x013C42, sprite_put_object_staged_d4);               // jsr     sprite_put_object_staged_d4
        A[0] = rd<L>(ram_staged_ptr_d4);                          // movea.l ram_staged_ptr_d4,a0
        put(D[0], move<L>(rd<L>(A[4] + head::pos_a)));            // move.l  2(a4),d0
        put(D[0], sub<L>(0x00FF0300, D[0]));                      // subi.l  #$ff0300,d0
        wr<L>(postinc(A[0]), move<L>(D[0]));                      // move.l  d0,(a0)+
        wr<W>(postinc(A[0]), move<W>(rd<W>(A[4] + head::attr)));  // move.w 10(a4),(a0)+
        wr<W>(postinc(A[0]), move<W>(rd<W>(A[5] + five_part_enemy::hatch_code)));  // move.w 30(a5),(a0)+
        wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));                    // move.l #$1000100,(a0)+
        wr<W>(postinc(A[0]), move<W>(0x0202));                                     // move.w  #$202,(a0)+
        wr<L>(ram_staged_ptr_d4, move<L>(A[0]));                                   // move.l  a0,ram_staged_ptr_d4
        clr<L>(A[0] + staged_entry::attr);                                         // clr.l   4(a0)
    }
    A[6] = A[4] + five_part_enemy::p3;  // .part3: lea 64(a4),a6
    HELPER(five_part_plain_part(five_part_enemy::kPart3, 0x013C70));
    A[6] = A[4] + five_part_enemy::p4;  // lea     96(a4),a6
    HELPER(five_part_plain_part(five_part_enemy::kPart4, 0x013C80));
    A[6] = A[4] + five_part_enemy::p5;                     // lea     128(a4),a6
    btst<B>(enemy::dying_bit, rd<B>(A[6] + head::flags));  // btst    #7,1(a6)
    if (cc_ne()) RTS();                                    // bne.s   .done
    btst<B>(enemy::dying_bit, rd<B>(A[4] + head::flags));  // btst    #7,1(a4)
    if (cc_ne())
        return five_part_destroy(five_part_enemy::kPart5, 0x013C90,
                                 five_part_enemy::LastDebris::JumpsOn);  // bne.w .destroy5
    wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[4] + head::pos_a)));       // move.l 2(a4),2(a6)
    HELPER(five_part_hit_step(five_part_enemy::kPart5, 0x013CB0));
    if (cc_mi())
        return five_part_sub_kill(five_part_enemy::kPart5, 0x013CC0,
                                  five_part_enemy::LastDebris::JumpsOn);  // bmi.w .kill5
    rmw<B>(A[5] + five_part_enemy::cycle, sub<B>, 1);                     // subq.b  #1,38(a5)
    if (cc_cs()) wr<B>(A[5] + five_part_enemy::cycle, move<B>(0x18));     // bcc.s / move.b #$18,38(a5)
    tst<W>(rd<W>(A[5] + five_part_enemy::shift_count));                   // tst.w   36(a5)
    if (cc_ne()) {                                                        // beq.s   .plain
        rmw<W>(A[5] + five_part_enemy::shift_count, sub<W>, 1);           // subq.w  #1,36(a5)
        rmw<W>(A[6] + head::pos_a, add<W>, 0x0040);                       // addi.w  #$40,2(a6)
        JSR(0x013D1A, sprite_put_object_staged_d4);                       // jsr     sprite_put_object_staged_d4
        rmw<W>(A[6] + head::pos_a, sub<W>, 0x0040);                       // subi.w  #$40,2(a6)
        RTS();                                                            // rts
    }
    JSR(0x013D2A, sprite_put_object_staged_d4);  // .plain: jsr sprite_put_object_staged_d4
    RTS();                                       // rts
}

GAME_ROUTINE(0x013D38, m68k_013D38) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

// ---- The core ----------------------------------------------------------------

// D6 := the next burst origin: 4 less, or 0x1C after 0.
static void five_part_next_origin() {
    cmp<W>(4, D[6]);             // cmpi.w  #4,d6
    if (cc_cs()) {               // bcc.s   .down
        put(D[6], moveq(0x1C));  // moveq   #$1c,d6
    } else {
        put<W>(D[6], sub<W>(4, D[6]));  // .down: subq.w #4,d6
    }
}

// A burst: four lines of four bullets from four origins, a quarter turn apart.
static void five_part_burst() {
    JSR(0x0131A6, random_byte_7f);        // jsr     random_byte_7f
    put<B>(D[1], move<B>(D[0]));          // move.b  d0,d1
    A[4] = rom_enemy_12ece_burst_points;  // lea     rom_enemy_12ece_burst_points,a4
    put(D[3], moveq(0));                  // moveq   #0,d3
    for (int line = 0; line < 4; ++line) {
        if (line) {
            five_part_next_origin();
            put<W>(D[1], add<W>(16, D[1]));  // addi.w  #16,d1
        }
        put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));         // move.l  2(a6),d2
        put(D[2], add<L>(rd<L>(A[4] + sext<W>(D[6])), D[2]));  // add.l 0(a4,d6.w),d2
        const uint32_t speeds[4] = {0x00010014, 0xFFFE0014, 0xFFFB0014, 0xFFF80014};
        for (int b = 0; b < 4; ++b) {
            put(D[0], move<L>(speeds[b]));                              // move.l  #speed,d0
            JSR(0x0131C0 + 0x40 * line + 0x0C * b, fire_bullet_plain);  // jsr fire_bullet_plain
        }
    }
}

// One hatch step by the core's state word.
static void five_part_hatch_step() {
    tst<W>(rd<W>(A[6] + five_part_enemy::hatch_state));                            // tst.w   28(a6)
    if (cc_eq()) {                                                                 // bne.s   .open
        JSR(0x013102, outside_a_band_test);                                        // jsr     outside_a_band_test
        if (cc_cs()) return;                                                       // bcs.s   .done
        A[0] = A[5] + five_part_enemy::hatch_code;                                 // lea     30(a5),a0
        rmw<W>(A[0], add<W>, 4);                                                   // addq.w  #4,(a0)
        cmp<W>(five_part_enemy::hatch_open, rd<W>(A[0]));                          // cmpi.w  #$8415,(a0)
        if (cc_eq()) wr<W>(A[6] + five_part_enemy::hatch_state, move<W>(0xFFFF));  // bne.s / move.w #-1,28(a6)
        return;
    }
    A[0] = A[5] + five_part_enemy::hatch_code;               // .open: lea 30(a5),a0
    if (cc_pl()) {                                           // bmi.s   .firing
        rmw<W>(A[0], sub<W>, 4);                             // subq.w  #4,(a0)
        cmp<W>(five_part_enemy::hatch_closed, rd<W>(A[0]));  // cmpi.w  #$83f5,(a0)
        if (cc_ne()) return;                                 // bne.s   .done
        clr<W>(A[6] + five_part_enemy::hatch_state);         // clr.w   28(a6)
        wr<B>(A[5] + five_part_enemy::hatch_delay,
              move<B>(rd<B>(A[5] + five_part_enemy::hatch_delay_len)));  // move.b 25(a5),24(a5)
        return;
    }
    wr<B>(A[5] + five_part_enemy::hatch_divider, move<B>(1));  // .firing: move.b #1,28(a5)
    rmw<W>(A[0], eor<W>, 0x000C);                              // eori.w  #$c,(a0)
    rmw<B>(A[5] + five_part_enemy::burst_timer, sub<B>, 1);    // subq.b  #1,32(a5)
    if (cc_cc()) return;                                       // bcc.s   .done
    // Kept as the game does it: from the fifth stage on the interval wraps
    // below zero to a long byte value.
    put(D[0], moveq(13));                                                // moveq   #13,d0
    put<W>(D[1], move<W>(rd<W>(ram_stage_number)));                      // move.w  ram_stage_number,d1
    put<W>(D[1], lsl<W>(2, D[1]));                                       // lsl.w   #2,d1
    put<B>(D[0], sub<B>(D[1], D[0]));                                    // sub.b   d1,d0
    wr<B>(A[5] + five_part_enemy::burst_timer, move<B>(D[0]));           // move.b  d0,32(a5)
    put<W>(D[6], move<W>(rd<W>(A[5] + five_part_enemy::burst_origin)));  // move.w  34(a5),d6
    JSR(0x013196, outside_a_band_test);                                  // jsr     outside_a_band_test
    if (cc_cc()) HELPER(five_part_burst());                              // bcs.s   .skip
    five_part_next_origin();                                             // .skip:
    wr<W>(A[5] + five_part_enemy::burst_origin, move<W>(D[6]));          // move.w  d6,34(a5)
    rmw<B>(A[5] + five_part_enemy::bursts_left, sub<B>, 1);              // subq.b  #1,26(a5)
    if (cc_cc()) return;                                                 // bcc.s   .done
    wr<B>(A[5] + five_part_enemy::bursts_left,
          move<B>(rd<B>(A[5] + five_part_enemy::bursts_reload)));  // move.b 27(a5),26(a5)
    wr<B>(A[5] + five_part_enemy::burst_timer,
          move<B>(rd<B>(A[5] + five_part_enemy::burst_first)));  // move.b 33(a5),32(a5)
    wr<W>(A[6] + five_part_enemy::hatch_state, move<W>(1));      // move.w  #1,28(a6)
}

// The core's kill: score, pool objects, debris, the scroll reset of the
// variant, its dying animation; the pass then destroys the other parts.
static void five_part_core_kill() {
    put(D[0], move<L>(five_part_enemy::kCore.score));  // move.l  #$230,d0
    JSR(0x013078, score_add_kill_at);                  // jsr     score_add_kill_at
    put(D[0], moveq(0));                               // moveq   #0,d0
    put(D[2], moveq(2));                               // moveq   #2,d2
    JSR(0x013082, spawn_pool_b95c_objects);            // jsr     spawn_pool_b95c_objects
    HELPER(five_part_debris(five_part_enemy::kCore, 0x013088, five_part_enemy::LastDebris::Called));
    tst<B>(rd<B>(A[6] + five_part_enemy::variant));     // tst.b   31(a6)
    if (cc_ne()) {                                      // beq.s   .anim
        wr<W>(ram_layer0_speed, move<W>(0x0020));       // move.w  #$20,ram_layer_speeds
        rmw<W>(ram_layer0_speed + 2, and_<W>, 0xFFC0);  // andi.w  #$ffc0,ram_layer_speeds+2
        wr<W>(ram_layer1_speed, move<W>(0x0020));       // move.w  #$20,ram_layer_speeds+4
        rmw<W>(ram_layer1_speed + 2, and_<W>, 0xFFC0);  // andi.w  #$ffc0,ram_layer_speeds+6
        rmw<W>(ram_layer0_step_a, and_<W>, 0xFFC0);     // andi.w  #$ffc0,ram_layer_steps
        rmw<W>(ram_layer1_step_a, and_<W>, 0xFFC0);     // andi.w  #$ffc0,ram_layer_steps+4
    }
    JSR(0x013186, anim_start);  // .anim: jsr anim_start
}

GAME_ROUTINE(0x013026, enemy_12ece_update) {
    if (enemy_dying()) {
        TAIL(m68k_013020);  // bra.s   m68k_013020
    }
    JSR(0x013034, run_move_script);                    // .live: jsr run_move_script
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d0
    cmp<W>(five_part_enemy::exit_low, D[0]);           // cmpi.w  #$f000,d0
    bool outside = cc_cs();                            // bcs.s   .out
    if (!outside) {
        cmp<W>(five_part_enemy::exit_high, D[0]);  // cmpi.w  #$f1ff,d0
        outside = cc_hi();                         // bhi.s   .out
    }
    if (outside) {
        wr<B>(A[5] + five_part_enemy::entered, move<B>(1));  // .out: move.b #1,22(a5)
    } else {
        tst<B>(rd<B>(A[5] + five_part_enemy::entered));  // tst.b   22(a5)
        if (cc_ne()) TAIL(m68k_013048);                  // bne.s   m68k_013048
    }
    tst<B>(rd<B>(A[5] + five_part_enemy::guard));                   // .guard: tst.b 23(a5)
    if (cc_ne()) rmw<B>(A[5] + five_part_enemy::guard, sub<B>, 1);  // beq.s / subq.b #1,23(a5)
    HELPER(five_part_hit_step(five_part_enemy::kCore, 0x01306A));
    if (cc_mi()) {  // bpl.s   .cap
        HELPER(five_part_core_kill());
        return five_part_pass();  // bra.w   .pass
    }
    cmp<W>(five_part_enemy::cap_axis, rd<W>(A[6] + head::pos_a));                       // .cap: cmpi.w #$23ff,2(a6)
    if (cc_ls()) {                                                                      // bhi.s   .sprites
        cmp<W>(five_part_enemy::cap_hp, rd<W>(A[6] + part::hit_points));                // cmpi.w  #$152,24(a6)
        if (cc_hi()) wr<W>(A[6] + part::hit_points, move<W>(five_part_enemy::cap_hp));  // bls.s / move.w #$152,24(a6)
    }
    put<W>(D[3], move<W>(0x1530));  // .sprites: move.w #$1530,d3
    put<W>(D[4], move<W>(rd<W>(A[6] + five_part_enemy::p2 + five_part_enemy::anim_code)));  // move.w  60(a6),d4
    put<W>(D[5], move<W>(0x0303));                                                          // move.w  #$303,d5
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                                       // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x0E00, D[1]));                                                     // subi.w  #$e00,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                                       // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0A00, D[2]));                                                     // subi.w  #$a00,d2
    JSR(0x0130EA, sprite_put_regs_staged_d4);                                    // jsr     sprite_put_regs_staged_d4
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                            // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x1400, D[1]));                                          // subi.w  #$1400,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                            // move.w  4(a6),d2
    put<W>(D[2], add<W>(0x0400, D[2]));                                          // addi.w  #$400,d2
    JSR(0x0130F8, sprite_put_regs_staged_d4);                                    // jsr     sprite_put_regs_staged_d4
    btst<B>(enemy::dying_bit, rd<B>(A[6] + five_part_enemy::p2 + head::flags));  // btst  #7,33(a6)
    if (cc_eq()) {                                                               // bne.s   .anim
        put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                        // move.w  2(a6),d1
        put<W>(D[1], sub<W>(0x0C00, D[1]));                                      // subi.w  #$c00,d1
        put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                        // move.w  4(a6),d2
        put<W>(D[2], add<W>(0x0C00, D[2]));                                      // addi.w  #$c00,d2
        JSR(0x01310E, sprite_put_regs_staged_d4);                                // jsr     sprite_put_regs_staged_d4
    }
    rmw<W>(A[6] + five_part_enemy::p2 + five_part_enemy::anim_code, add<W>, 9);  // .anim: addi.w #9,60(a6)
    cmp<W>(five_part_enemy::anim_end,
           rd<W>(A[6] + five_part_enemy::p2 + five_part_enemy::anim_code));  // cmpi.w  #$91f9,60(a6)
    if (cc_eq())
        wr<W>(A[6] + five_part_enemy::p2 + five_part_enemy::anim_code,
              move<W>(five_part_enemy::anim_first));             // bne.s / move.w #$91d5,60(a6)
    tst<W>(rd<W>(ram_freeze));                                   // tst.w   ram_freeze
    if (cc_ne()) return five_part_pass();                        // bne.w   .pass
    tst<W>(rd<W>(ram_no_fire_timer));                            // tst.w   ram_no_fire_timer
    if (cc_ne()) return five_part_pass();                        // bne.w   .pass
    tst<B>(rd<B>(A[5] + five_part_enemy::hatch_delay));          // tst.b   24(a5)
    if (cc_ne()) {                                               // beq.s   .hatch
        rmw<B>(A[5] + five_part_enemy::hatch_delay, sub<B>, 1);  // subq.b  #1,24(a5)
        return five_part_pass();                                 // bra.w   .pass
    }
    rmw<B>(A[5] + five_part_enemy::hatch_divider, sub<B>, 1);  // .hatch: subq.b #1,28(a5)
    if (cc_cc()) return five_part_pass();                      // bcc.w   .pass
    wr<B>(A[5] + five_part_enemy::hatch_divider, move<B>(2));  // move.b  #2,28(a5)
    HELPER(five_part_hatch_step());
    return five_part_pass();
}

GAME_ROUTINE(0x013048, m68k_013048) {
    TAIL(object_delete);  // jmp     object_delete
}

// The exit of the inhibit guard of the turret platform whose count word follows.
GAME_ROUTINE(0x013DDA, m68k_013DDA) {
    TAIL(object_delete);  // jmp     object_delete
}

}  // namespace game
