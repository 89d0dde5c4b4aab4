// The turret enemy family: one-part enemies that follow their movement
// script and carry a turret drawn as a second sprite. Between bursts the
// turret turns toward the target player; each shot of a burst is a fan of
// bullet type 5 that widens with the stage number. The first destruction
// costs the turret (a score and debris, fresh hit points); the next one
// destroys the enemy. Seven typed members and one member whose table entry
// lies in the ROM share one init, one per-frame skeleton and three routines.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/first_range/first_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace turret {
// Task work fields (13 words copied from the type's work table).
constexpr uint32_t shot_timer = 0x18;   /* byte */
constexpr uint32_t burst_pause = 0x19;  /* byte */
constexpr uint32_t turret_off_a = 0x1A; /* word */
constexpr uint32_t turret_off_b = 0x1C; /* word */
constexpr uint32_t turret_attr = 0x1E;  /* word; +0x1E long = attribute and code */
constexpr uint32_t turret_code = 0x20;  /* word */
constexpr uint32_t turret_size = 0x22;  /* word */
constexpr uint32_t turret_frame = 0x24; /* word: (direction + 1) & 0x3E */
constexpr uint32_t turret_dir = 0x26;   /* word; byte +0x27 the direction */
constexpr uint32_t turret_dir_b = 0x27;
constexpr uint32_t second_hp = 0x28;  /* word */
constexpr uint32_t turn_timer = 0x2A; /* byte */
constexpr uint32_t turn_reload = 0x2B;
constexpr uint32_t body_timer = 0x2C; /* byte */
constexpr uint32_t body_reload = 0x2D;
constexpr uint32_t burst_count = 0x2E; /* byte */
constexpr uint32_t burst_reload = 0x2F;
constexpr uint32_t frame_byte = 0x25;  // low byte of turret_frame, set at init

// Part fields.
constexpr uint32_t turret_count = 0x1C;   /* part +0x1C word: turrets left; 0 = none */
constexpr uint32_t kill_keep_attr = 0x1F; /* part +0x1F byte (type 0xE63E) */

constexpr uint16_t turret_first_code = 0x866C;
constexpr uint16_t blink_hp = 0x47;
constexpr uint8_t kill_score = 0x45;
constexpr uint8_t turret_score = 0x50;
constexpr uint8_t shot_gap = 6;
constexpr uint32_t bullet = 5;

// A position step: word adds to the axes, or one 32-bit add to the
// position long; the second debris value: a long at +4 or a word at +6;
// the turret loss: the plain one, or the ROM member's turret_lost_b with
// two type-0x17 tasks.
enum class StepAdd { Words, Long };
enum class SecondDebris { Long4, Word6 };
enum class TurretLoss { Plain, LostB };
}  // namespace turret

// What the members differ in.
struct Group2Step {
    turret::StepAdd add;
    uint32_t a, b;  // the long, or the axis A and B words (0 = none)
};
struct Group2Member {
    uint32_t ret;  // entry of the per-frame routine
    GameRoutine anim_exit, delete_exit, debris_exit;
    uint16_t body_first, body_end;  // 0: no body animation
    Group2Step explosion_steps[3];
    int attr_rule;  // 1 byte +11 := 0x20, 0 never, 2 when part byte +31 is 0
    Group2Step pre_anim;
    uint32_t debris_v1;
    turret::SecondDebris second_debris;
    uint32_t second;
    turret::TurretLoss loss;
};

void m68k_00E08E();
void m68k_00E0A8();
void m68k_00E1AA();
void m68k_00E2BE();
void m68k_00E2D8();
void m68k_00E3DE();
void m68k_00E4F2();
void m68k_00E50C();
void m68k_00E60E();
void m68k_00E6F4();
void m68k_00E70E();
void m68k_00E81E();
void m68k_00E852();
void m68k_00E86C();
void m68k_00E958();
void m68k_00EA48();
void m68k_00EA62();
void m68k_00EB7C();
void m68k_00EC62();
void m68k_00EC7C();
void m68k_00ED94();
void m68k_00EEA8();
void m68k_00EEC2();
void m68k_00EFCA();

namespace {
constexpr Group2Step b_steps(uint32_t b) { return {turret::StepAdd::Words, 0, b}; }
constexpr Group2Step a_steps(uint32_t a) { return {turret::StepAdd::Words, a, 0}; }
constexpr Group2Step long_step(uint32_t v) { return {turret::StepAdd::Long, v, 0}; }
constexpr Group2Step ab(uint32_t a, uint32_t b) { return {turret::StepAdd::Words, a, b}; }

const Group2Member member_dfd8 = {0x00E084,
                                  m68k_00E08E,
                                  m68k_00E0A8,
                                  m68k_00E1AA,
                                  0x88AC,
                                  0x88F4,
                                  {b_steps(0x0600), b_steps(0xF400), b_steps(0x0600)},
                                  1,
                                  long_step(0x02000600),
                                  0xFFFFF400,
                                  turret::SecondDebris::Word6,
                                  0xFA00,
                                  turret::TurretLoss::Plain};
const Group2Member member_e208 = {0x00E2B4,
                                  m68k_00E2BE,
                                  m68k_00E2D8,
                                  m68k_00E3DE,
                                  0x8864,
                                  0x88AC,
                                  {b_steps(0x0600), b_steps(0xF400), b_steps(0x0600)},
                                  1,
                                  ab(0x0200, 0xFA00),
                                  0x00000C00,
                                  turret::SecondDebris::Word6,
                                  0x0600,
                                  turret::TurretLoss::Plain};
const Group2Member member_e43c = {0x00E4E8,
                                  m68k_00E4F2,
                                  m68k_00E50C,
                                  m68k_00E60E,
                                  0,
                                  0,
                                  {a_steps(0x0600), a_steps(0xF400), a_steps(0x0600)},
                                  1,
                                  a_steps(0x0800),
                                  0xF4000000,
                                  turret::SecondDebris::Long4,
                                  0xFA000000,
                                  turret::TurretLoss::Plain};
const Group2Member member_e63e = {0x00E6EA,
                                  m68k_00E6F4,
                                  m68k_00E70E,
                                  m68k_00E81E,
                                  0,
                                  0,
                                  {long_step(0x06000200), long_step(0xF3FFFC00), long_step(0x06000200)},
                                  2,
                                  long_step(0x08000200),
                                  0xF3FFFC00,
                                  turret::SecondDebris::Long4,
                                  0xF9FFFE00,
                                  turret::TurretLoss::Plain};
const Group2Member member_e988 = {0x00EA3E,
                                  m68k_00EA48,
                                  m68k_00EA62,
                                  m68k_00EB7C,
                                  0,
                                  0,
                                  {ab(0x0600, 0xFE00), ab(0xF400, 0x0400), ab(0x0600, 0xFE00)},
                                  1,
                                  ab(0x0800, 0xFE00),
                                  0xF4000400,
                                  turret::SecondDebris::Long4,
                                  0xFA000200,
                                  turret::TurretLoss::Plain};
const Group2Member member_ebac = {0x00EC58,
                                  m68k_00EC62,
                                  m68k_00EC7C,
                                  m68k_00ED94,
                                  0x87D4,
                                  0x881C,
                                  {ab(0xFE00, 0x0600), ab(0x0400, 0xF400), ab(0xFE00, 0x0600)},
                                  1,
                                  ab(0xFE00, 0x0600),
                                  0x03FFF400,
                                  turret::SecondDebris::Word6,
                                  0xFA00,
                                  turret::TurretLoss::Plain};
const Group2Member member_edf2 = {0x00EE9E,
                                  m68k_00EEA8,
                                  m68k_00EEC2,
                                  m68k_00EFCA,
                                  0x881C,
                                  0x8864,
                                  {long_step(0x02000600), long_step(0xFBFFF400), long_step(0x02000600)},
                                  1,
                                  long_step(0xFDFFFA00),
                                  0x04000C00,
                                  turret::SecondDebris::Word6,
                                  0x0600,
                                  turret::TurretLoss::Plain};
const Group2Member member_b = {0x00E848,
                               m68k_00E852,
                               m68k_00E86C,
                               m68k_00E958,
                               0,
                               0,
                               {long_step(0x06000200), long_step(0xF3FFFC00), long_step(0x06000200)},
                               0,
                               long_step(0x08000200),
                               0,
                               turret::SecondDebris::Long4,
                               0,
                               turret::TurretLoss::LostB};
}  // namespace

static inline void group2_apply(const Group2Step& s) {
    if (s.add == turret::StepAdd::Long) {
        rmw<L>(A[6] + head::pos_a, add<L>, s.a);  // addi.l  #step,2(a6)
        return;
    }
    if (s.a) rmw<W>(A[6] + head::pos_a, add<W>, s.a);  // addi.w  #a,2(a6)
    if (s.b) rmw<W>(A[6] + head::pos_b, add<W>, s.b);  // addi.w  #b,4(a6)
}

// The common init; ends the routine.
static void group2_init(uint32_t parts, uint32_t work, uint32_t ret) {
    A[1] = A[6];                                       // movea.l a6,a1
    A[0] = parts;                                      // lea     rom_enemy_<type>_parts,a0
    JSR(ret, copy_part_templates);                     // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = work;                                       // lea     rom_enemy_<type>_work,a0
    A[1] = A[5] + enemy::work;                         // lea     22(a5),a1
    for (int i = 0; i < 13; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    put<B>(D[0], move<B>(rd<B>(ram_difficulty_byte)));                                 // move.b  ram_difficulty+1,d0
    rmw<B>(A[5] + turret::burst_pause, sub<B>, D[0]);                                  // sub.b   d0,25(a5)
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                                    // move.w  ram_stage_number,d0
    put<W>(D[0], lsl<W>(5, D[0]));                                                     // lsl.w   #5,d0
    rmw<W>(A[6] + part::hit_points, add<W>, D[0]);                                     // add.w   d0,24(a6)
    JSR(ret + 0x30, place_from_stage_table);                                           // jsr     place_from_stage_table
    JSR(ret + 0x36, run_move_script);                                                  // jsr     run_move_script
    put<B>(D[0], move<B>(rd<B>(A[6] + head::direction)));                              // move.b  27(a6),d0
    wr<B>(A[5] + turret::frame_byte, move<B>(D[0]));                                   // move.b  d0,37(a5)
    wr<B>(A[5] + turret::turret_dir_b, move<B>(D[0]));                                 // move.b  d0,39(a5)
    RTS();                                                                             // rts
}

// The kill: score, pool objects, three explosions, the death animation, a
// fragment and the debris; ends the routine.
static void group2_kill(const Group2Member& m) {
    const uint32_t ret = m.ret + 0x80;
    put(D[0], moveq(turret::kill_score));            // moveq   #$45,d0
    JSR(ret, score_add_kill_at);                     // jsr     score_add_kill_at
    put(D[0], moveq(0));                             // moveq   #0,d0
    put<W>(D[2], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d2
    put<W>(D[2], add<W>(1, D[2]));                   // addq.w  #1,d2
    JSR(ret + 0x0E, spawn_pool_b95c_objects);        // jsr spawn_pool_b95c_objects
    for (int i = 0; i < 3; ++i) {
        put(D[0], moveq(4));                                                 // moveq   #4,d0
        JSR(ret + 0x16 + 0x10 * static_cast<uint32_t>(i), explosion_spawn);  // jsr explosion_spawn
        group2_apply(m.explosion_steps[i]);
    }
    if (m.attr_rule == 2) {
        tst<B>(rd<B>(A[6] + turret::kill_keep_attr));              // tst.b   31(a6)
        if (cc_eq()) wr<B>(A[6] + head::attr_low, move<B>(0x20));  // bne.s / move.b #$20,11(a6)
    } else if (m.attr_rule == 1) {
        wr<B>(A[6] + head::attr_low, move<B>(0x20));  // move.b  #$20,11(a6)
    }
    wr<W>(A[6] + 0x12, move<W>(4));  // move.w  #4,18(a6)
    group2_apply(m.pre_anim);
    JSR(ret + 0x5C, anim_start);       // jsr     anim_start
    put(D[0], moveq(0));               // moveq   #0,d0
    JSR(ret + 0x64, spawn_fragments);  // jsr     spawn_fragments
    A[0] = ram_spawn_params;           // lea     ram_spawn_params,a0
    if (m.loss == turret::TurretLoss::LostB) {
        wr<L>(A[0] + 0, move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),(a0)
        wr<W>(A[0] + 4, move<W>(0));                          // move.w  #0,4(a0)
        wr<L>(A[0] + 6, move<L>(0xF3FFFC00));                 // move.l  #$f3fffc00,6(a0)
        wr<W>(A[0] + 10, move<W>(0));                         // move.w  #0,10(a0)
        wr<L>(A[0] + 12, move<L>(0x00000120));                // move.l  #$120,12(a0)
        wr<L>(A[0] + 16, move<L>(0));                         // move.l  #0,16(a0)
        wr<L>(A[0] + 20, move<L>(0));                         // move.l  #0,20(a0)
        wr<W>(A[0] + 24, move<W>(0));                         // move.w  #0,24(a0)
        put(D[0], moveq(7));                                  // moveq   #7,d0
        put(D[1], moveq(0));                                  // moveq   #0,d1
        put(D[3], move<L>(0x17014302));                       // move.l  #$17014302,d3
        JSR(0x00E94C, create_task_with_block);                // jsr     create_task_with_block
        wr<L>(ram_spawn_params + 6, move<L>(0xF9FFFE00));     // move.l  #$f9fffe00,ram_spawn_params+6
        put(D[0], moveq(7));                                  // moveq   #7,d0
        put(D[3], move<L>(0x17014504));                       // move.l  #$17014504,d3
        return m.debris_exit();                               // bra.w   m68k_00E958
    }
    wr<L>(A[0] + 0, move<L>(4));                    // move.l  #4,(a0)
    wr<L>(A[0] + 4, move<L>(m.debris_v1));          // move.l  #v1,4(a0)
    wr<L>(A[0] + 8, move<L>(0));                    // move.l  #0,8(a0)
    wr<L>(A[0] + 12, move<L>(0x10FF0C01));          // move.l  #$10ff0c01,12(a0)
    wr<L>(A[0] + 16, move<L>(0x00020000));          // move.l  #$20000,16(a0)
    wr<L>(A[0] + 20, move<L>(0));                   // move.l  #0,20(a0)
    wr<L>(A[0] + 24, move<L>(0x00008063));          // move.l  #$8063,24(a0)
    wr<W>(A[0] + 28, move<W>(2));                   // move.w  #2,28(a0)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris_1));            // move.l  #$180001,d3
    JSR(ret + 0xB0, effect_spawn);                  // jsr     effect_spawn
    if (m.second_debris == turret::SecondDebris::Word6) {
        wr<W>(ram_spawn_params + 6, move<W>(m.second));  // move.w  #second,ram_spawn_params+6
    } else {
        wr<L>(ram_spawn_params + 4, move<L>(m.second));  // move.l  #second,ram_spawn_params+4
    }
    wr<L>(ram_spawn_params + 26, move<L>(0x80650004));  // move.l  #$80650004,ram_spawn_params+26
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));      // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris_1));                // move.l  #$180001,d3
    return m.debris_exit();                             // bra.w   (jmp effect_spawn)
}

// The per-frame skeleton of every member; ends the routine.
static void group2_frame(const Group2Member& m) {
    const uint32_t ret = m.ret;
    if (enemy_dying()) {
        return m.anim_exit();  // (jmp object_anim_step)
    }
    JSR(ret + 0x16, run_move_script);    // .live: jsr run_move_script
    JSR(ret + 0x1C, outside_view_test);  // jsr     outside_view_test
    if (enemy_left_view()) return m.delete_exit();
    enemy_hit_flags();
    bool blink = true;
    if (cc_ne()) {  // beq.s   .colour
        // Unlike the shared hit flash: the blink colour turns into the
        // normal colour before the flip.
        rmw<B>(A[6], and_<B>, enemy::hit_clear);                   // andi.b  #$e1,(a6)
        JSR(ret + 0x3C, score_add_hit);                            // jsr     score_add_hit
        put<B>(D[0], move<B>(rd<B>(A[6] + enemy::colour)));        // move.b  10(a6),d0
        cmp<B>(enemy::colour_low, D[0]);                           // cmpi.b  #$1e,d0
        if (cc_eq()) put<B>(D[0], move<B>(enemy::colour_normal));  // bne.s / move.b #$20,d0
        put<B>(D[0], eor<B>(enemy::colour_flip, D[0]));            // eori.b  #$1d,d0
        tst<W>(rd<W>(A[6] + part::hit_points));                    // tst.w   24(a6)
        if (cc_pl()) {                                             // bmi.s   .negative
            wr<B>(A[6] + enemy::colour, move<B>(D[0]));            // move.b  d0,10(a6)
            blink = false;                                         // bra.s   .body
        } else {
            rmw<W>(A[6] + turret::turret_count, sub<W>, 1);  // .negative: subq.w #1,28(a6)
            if (cc_cs()) return group2_kill(m);              // bcs.w   .kill
            if (m.loss == turret::TurretLoss::LostB) {
                JSR(ret + 0x62, enemy_group2_turret_lost_b);  // jsr    enemy_group2_turret_lost_b
            } else {
                JSR(ret + 0x62, enemy_group2_turret_lost);  // jsr     enemy_group2_turret_lost
            }
        }
    }
    if (blink) {
        enemy_idle_colour(enemy::colour_normal, turret::blink_hp);  // .colour:
        wr<B>(A[6] + enemy::colour, move<B>(D[0]));                 // .store: move.b d0,10(a6)
    }
    if (m.body_first) {
        tst<W>(rd<W>(ram_freeze));                             // .body: tst.w ram_freeze
        if (cc_eq()) {                                         // bne.s   .draw
            btst<B>(6, rd<B>(A[6] + head::direction));         // btst    #6,27(a6)
            if (cc_eq()) {                                     // bne.s   .draw
                rmw<B>(A[5] + turret::body_timer, sub<B>, 1);  // subq.b  #1,44(a5)
                if (cc_cs()) {                                 // bcc.s   .draw
                    wr<B>(A[5] + turret::body_timer,
                          move<B>(rd<B>(A[5] + turret::body_reload)));             // move.b 45(a5),44(a5)
                    rmw<W>(A[6] + head::code, add<W>, 0x18);                       // addi.w #$18,12(a6)
                    cmp<W>(m.body_end, rd<W>(A[6] + head::code));                  // cmpi.w #end,12(a6)
                    if (cc_eq()) wr<W>(A[6] + head::code, move<W>(m.body_first));  // bne.s / move.w #first,12(a6)
                }
            }
        }
    }
    JSR(ret + 0x7A, sprite_put_object);  // .draw: jsr sprite_put_object
    TAIL(enemy_group2_turret);           // bra.w   enemy_group2_turret
}

// ---- The members -------------------------------------------------------------

GAME_ROUTINE(0x00DFDA, enemy_dfd8_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    TAIL(m68k_00DFE0);
}
GAME_ROUTINE(0x00DFE0, m68k_00DFE0) {
    if (cc_ne()) TAIL(m68k_00DFD2);  // bne.s   m68k_00DFD2
    return group2_init(0x00E05E, 0x00E044, 0x00DFEE);
}
GAME_ROUTINE(0x00E084, enemy_dfd8_update) { return group2_frame(member_dfd8); }
GAME_ROUTINE(0x00E08E, m68k_00E08E) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}
GAME_ROUTINE(0x00E0A8, m68k_00E0A8) {
    TAIL(object_delete);  // jmp     object_delete
}
GAME_ROUTINE(0x00E1AA, m68k_00E1AA) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x00E202, m68k_00E202) {
    TAIL(object_delete);  // jmp     object_delete
}
GAME_ROUTINE(0x00E20A, enemy_e208_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    TAIL(m68k_00E210);
}
GAME_ROUTINE(0x00E210, m68k_00E210) {
    if (cc_ne()) TAIL(m68k_00E202);  // bne.s   m68k_00E202
    return group2_init(0x00E28E, 0x00E274, 0x00E21E);
}
GAME_ROUTINE(0x00E2B4, enemy_e208_update) { return group2_frame(member_e208); }
GAME_ROUTINE(0x00E2BE, m68k_00E2BE) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}
GAME_ROUTINE(0x00E2D8, m68k_00E2D8) {
    TAIL(object_delete);  // jmp     object_delete
}
GAME_ROUTINE(0x00E3DE, m68k_00E3DE) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x00E436, m68k_00E436) {
    TAIL(object_delete);  // jmp     object_delete
}
GAME_ROUTINE(0x00E43E, enemy_e43c_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    TAIL(m68k_00E444);
}
GAME_ROUTINE(0x00E444, m68k_00E444) {
    if (cc_ne()) TAIL(m68k_00E436);  // bne.s   m68k_00E436
    return group2_init(0x00E4C2, 0x00E4A8, 0x00E452);
}
GAME_ROUTINE(0x00E4E8, enemy_e43c_update) { return group2_frame(member_e43c); }
GAME_ROUTINE(0x00E4F2, m68k_00E4F2) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}
GAME_ROUTINE(0x00E50C, m68k_00E50C) {
    TAIL(object_delete);  // jmp     object_delete
}
GAME_ROUTINE(0x00E60E, m68k_00E60E) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x00E638, m68k_00E638) {
    TAIL(object_delete);  // jmp     object_delete
}
GAME_ROUTINE(0x00E640, enemy_e63e_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    TAIL(m68k_00E646);
}
GAME_ROUTINE(0x00E646, m68k_00E646) {
    if (cc_ne()) TAIL(m68k_00E638);  // bne.s   m68k_00E638
    return group2_init(0x00E6C4, 0x00E6AA, 0x00E654);
}
GAME_ROUTINE(0x00E6EA, enemy_e63e_update) { return group2_frame(member_e63e); }
GAME_ROUTINE(0x00E6F4, m68k_00E6F4) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}
GAME_ROUTINE(0x00E70E, m68k_00E70E) {
    TAIL(object_delete);  // jmp     object_delete
}
GAME_ROUTINE(0x00E81E, m68k_00E81E) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x00E848, enemy_group2_update_b) { return group2_frame(member_b); }
GAME_ROUTINE(0x00E852, m68k_00E852) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}
GAME_ROUTINE(0x00E86C, m68k_00E86C) {
    TAIL(object_delete);  // jmp     object_delete
}
GAME_ROUTINE(0x00E958, m68k_00E958) {
    TAIL(create_task_with_block);  // jmp     create_task_with_block
}

GAME_ROUTINE(0x00E982, m68k_00E982) {
    TAIL(object_delete);  // jmp     object_delete
}
GAME_ROUTINE(0x00E98A, enemy_e988_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    if (cc_ne()) TAIL(m68k_00E982);    // bne.s   m68k_00E982
    return group2_init(0x00EA18, 0x00E9FE, 0x00E99A);
}
GAME_ROUTINE(0x00EA3E, enemy_e988_update) { return group2_frame(member_e988); }
GAME_ROUTINE(0x00EA48, m68k_00EA48) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}
GAME_ROUTINE(0x00EA62, m68k_00EA62) {
    TAIL(object_delete);  // jmp     object_delete
}
GAME_ROUTINE(0x00EB7C, m68k_00EB7C) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x00EBA6, m68k_00EBA6) {
    TAIL(object_delete);  // jmp     object_delete
}
GAME_ROUTINE(0x00EBAE, enemy_ebac_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    TAIL(m68k_00EBB4);
}
GAME_ROUTINE(0x00EBB4, m68k_00EBB4) {
    if (cc_ne()) TAIL(m68k_00EBA6);  // bne.s   m68k_00EBA6
    return group2_init(0x00EC32, 0x00EC18, 0x00EBC2);
}
GAME_ROUTINE(0x00EC58, enemy_ebac_update) { return group2_frame(member_ebac); }
GAME_ROUTINE(0x00EC62, m68k_00EC62) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}
GAME_ROUTINE(0x00EC7C, m68k_00EC7C) {
    TAIL(object_delete);  // jmp     object_delete
}
GAME_ROUTINE(0x00ED94, m68k_00ED94) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x00EDEC, m68k_00EDEC) {
    TAIL(object_delete);  // jmp     object_delete
}
GAME_ROUTINE(0x00EDF4, enemy_edf2_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    TAIL(m68k_00EDFA);
}
GAME_ROUTINE(0x00EDFA, m68k_00EDFA) {
    if (cc_ne()) TAIL(m68k_00EDEC);  // bne.s   m68k_00EDEC
    return group2_init(0x00EE78, 0x00EE5E, 0x00EE08);
}
GAME_ROUTINE(0x00EE9E, enemy_edf2_update) { return group2_frame(member_edf2); }
GAME_ROUTINE(0x00EEA8, m68k_00EEA8) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}
GAME_ROUTINE(0x00EEC2, m68k_00EEC2) {
    TAIL(object_delete);  // jmp     object_delete
}
GAME_ROUTINE(0x00EFCA, m68k_00EFCA) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

// ---- The shared routines -----------------------------------------------------

// The turret: colour from the body, a turn step between bursts, the frame,
// the shot timer with its fan, and the turret sprite; ends the frame.
GAME_ROUTINE(0x00F022, enemy_group2_turret) {
    tst<W>(rd<W>(A[6] + turret::turret_count));                                                // tst.w   28(a6)
    if (cc_eq()) RTS();                                                                        // beq.w   .done
    wr<W>(A[5] + turret::turret_attr, move<W>(rd<W>(A[6] + head::attr)));                      // move.w 10(a6),30(a5)
    tst<W>(rd<W>(ram_freeze));                                                                 // tst.w   ram_freeze
    if (cc_eq()) {                                                                             // bne.w   .draw
        put<W>(D[1], move<W>(rd<W>(A[5] + turret::turret_dir)));                               // move.w  38(a5),d1
        put<B>(D[0], move<B>(rd<B>(A[5] + turret::burst_count)));                              // move.b  46(a5),d0
        cmp<B>(rd<B>(A[5] + turret::burst_reload), D[0]);                                      // cmp.b   47(a5),d0
        if (cc_eq()) {                                                                         // bne.s   .frame
            rmw<B>(A[5] + turret::turn_timer, sub<B>, 1);                                      // subq.b  #1,42(a5)
            if (cc_cs()) {                                                                     // bcc.s   .frame
                wr<B>(A[5] + turret::turn_timer, move<B>(rd<B>(A[5] + turret::turn_reload)));  // move.b 43(a5),42(a5)
                JSR(0x00F048, angle_to_target_player);                    // jsr     angle_to_target_player
                put<W>(D[0], move<W>(rd<W>(A[5] + turret::turret_dir)));  // move.w 38(a5),d0
                JSR(0x00F052, turn_toward);                               // jsr     turn_toward
                wr<B>(A[5] + turret::turret_dir_b, move<B>(D[1]));        // move.b  d1,39(a5)
            }
        }
        put<B>(D[1], add<B>(1, D[1]));                                    // .frame: addq.b #1,d1
        put<W>(D[1], and_<W>(0x003E, D[1]));                              // andi.w  #$3e,d1
        wr<W>(A[5] + turret::turret_frame, move<W>(D[1]));                // move.w  d1,36(a5)
        put<W>(D[0], move<W>(D[1]));                                      // move.w  d1,d0
        put<W>(D[0], lsr<W>(1, D[0]));                                    // lsr.w   #1,d0
        put(D[0], mulu(9, D[0]));                                         // mulu.w  #9,d0
        put<W>(D[0], add<W>(turret::turret_first_code, D[0]));            // addi.w  #$866c,d0
        wr<W>(A[5] + turret::turret_code, move<W>(D[0]));                 // move.w  d0,32(a5)
        rmw<B>(A[5] + turret::shot_timer, sub<B>, 1);                     // subq.b  #1,24(a5)
        if (cc_cs()) {                                                    // bcc.s   .draw
            wr<B>(A[5] + turret::shot_timer, move<B>(turret::shot_gap));  // move.b  #6,24(a5)
            A[0] = A[6] + head::pos_a;                                    // lea     2(a6),a0
            put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));                // move.l  2(a6),d0
            JSR(0x00F084, nearest_player_distance_cmp);                   // jsr     nearest_player_distance_cmp
            if (cc_cc()) {                                                // bcs.s   .burst
                btst<B>(part::bit_shootable, rd<B>(A[6]));                // btst    #5,(a6)
                if (cc_ne()) {                                            // beq.s   .burst
                    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));        // move.l 2(a6),d2
                    put<W>(D[2], add<W>(rd<W>(A[5] + turret::turret_off_b), D[2]));  // add.w 28(a5),d2
                    put(D[2], swap(D[2]));                                           // swap    d2
                    put<W>(D[2], add<W>(rd<W>(A[5] + turret::turret_off_a), D[2]));  // add.w 26(a5),d2
                    put(D[2], swap(D[2]));                                           // swap    d2
                    put<W>(D[0], move<W>(rd<W>(A[5] + turret::turret_frame)));       // move.w 36(a5),d0
                    put<W>(D[0], add<W>(D[0], D[0]));                                // add.w   d0,d0
                    A[0] = rom_enemy_group2_muzzles;                            // lea     rom_enemy_group2_muzzles,a0
                    put(D[2], add<L>(rd<L>(A[0] + sext<W>(D[0])), D[2]));       // add.l 0(a0,d0.w),d2
                    put<W>(D[1], move<W>(rd<W>(A[5] + turret::turret_frame)));  // move.w 36(a5),d1
                    JSR(0x00F0C6, random_byte_3f);                              // jsr     random_byte_3f
                    put<B>(D[1], add<B>(D[0], D[1]));                           // add.b   d0,d1
                    put<B>(D[1], sub<B>(1, D[1]));                              // subq.b  #1,d1
                    put(D[0], moveq(turret::bullet));                           // moveq   #5,d0
                    put(D[3], moveq(0));                                        // moveq   #0,d3
                    put<W>(D[4], move<W>(rd<W>(ram_stage_number)));             // move.w ram_stage_number,d4
                    put<W>(D[4], and_<W>(0xFFFE, D[4]));                        // andi.w  #$fffe,d4
                    put<W>(D[1], sub<W>(D[4], D[1]));                           // sub.w   d4,d1
                    do {
                        JSR(0x00F0E2, fire_bullet_plain);  // .fan: jsr fire_bullet_plain
                        put<W>(D[1], add<W>(2, D[1]));     // addq.w  #2,d1
                    } while (dbra(D[4]));                  // dbra    d4,.fan
                }
            }
            rmw<B>(A[5] + turret::burst_count, sub<B>, 1);  // .burst: subq.b #1,46(a5)
            if (cc_cs()) {                                  // bcc.s   .draw
                wr<B>(A[5] + turret::burst_count, move<B>(rd<B>(A[5] + turret::burst_reload)));  // move.b 47(a5),46(a5)
                wr<B>(A[5] + turret::shot_timer, move<B>(rd<B>(A[5] + turret::burst_pause)));    // move.b 25(a5),24(a5)
            }
        }
    }
    A[0] = rom_enemy_group2_turret_offsets;                          // .draw: lea rom_enemy_group2_turret_offsets,a0
    put<W>(D[0], move<W>(rd<W>(A[5] + turret::turret_frame)));       // move.w  36(a5),d0
    put<W>(D[0], add<W>(D[0], D[0]));                                // add.w   d0,d0
    adda_w(A[0], D[0]);                                              // adda.w  d0,a0
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                // move.w  2(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[5] + turret::turret_off_a), D[1]));  // add.w   26(a5),d1
    put<W>(D[1], add<W>(rd<W>(A[0]), D[1]));                         // add.w   (a0),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                // move.w  4(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[5] + turret::turret_off_b), D[2]));  // add.w   28(a5),d2
    put<W>(D[2], add<W>(rd<W>(A[0] + 2), D[2]));                     // add.w   2(a0),d2
    put<W>(D[3], move<W>(rd<W>(A[5] + turret::turret_attr)));        // move.w  30(a5),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + turret::turret_code)));        // move.w  32(a5),d4
    put<W>(D[5], move<W>(rd<W>(A[5] + turret::turret_size)));        // move.w  34(a5),d5
    TAIL(m68k_00F0AA);
}

GAME_ROUTINE(0x00F0AA, m68k_00F0AA) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

// The turret debris block and its three type-0x18 effects.
static void group2_turret_debris(uint16_t word12, uint32_t ret) {
    A[0] = ram_spawn_params;                        // lea     ram_spawn_params,a0
    wr<L>(A[0] + 0, move<L>(4));                    // move.l  #4,(a0)
    wr<L>(A[0] + 4, move<L>(0x04000000));           // move.l  #$4000000,4(a0)
    wr<L>(A[0] + 8, move<L>(0));                    // move.l  #0,8(a0)
    wr<W>(A[0] + 12, move<W>(word12));              // move.w  #$10ff,12(a0)
    wr<W>(A[0] + 14, move<W>(0x0C01));              // move.w  #$c01,14(a0)
    wr<L>(A[0] + 16, move<L>(0x00020000));          // move.l  #$20000,16(a0)
    wr<L>(A[0] + 20, move<L>(0));                   // move.l  #0,20(a0)
    wr<L>(A[0] + 24, move<L>(0x00008063));          // move.l  #$8063,24(a0)
    wr<W>(A[0] + 28, move<W>(0));                   // move.w  #0,28(a0)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris_1));            // move.l  #$180001,d3
    JSR(ret, effect_spawn);                         // jsr     effect_spawn
    A[0] = ram_spawn_params;                        // lea ram_spawn_params,a0  (effect_spawn changed A0)
    wr<W>(A[0] + 4, move<W>(0x0200));               // move.w  #$200,4(a0)
    wr<W>(A[0] + 6, move<W>(0xFE00));               // move.w  #$fe00,6(a0)
    wr<L>(A[0] + 8, move<L>(0x000002A0));           // move.l  #$2a0,8(a0)
    wr<L>(A[0] + 26, move<L>(0x80610002));          // move.l  #$80610002,26(a0)
    JSR(ret + 0x28, effect_spawn);                  // jsr     effect_spawn
    A[0] = ram_spawn_params;                        // lea ram_spawn_params,a0  (effect_spawn changed A0)
    wr<W>(A[0] + 4, move<W>(0x0600));               // move.w  #$600,4(a0)
    wr<W>(A[0] + 6, move<W>(0x0200));               // move.w  #$200,6(a0)
    wr<L>(A[0] + 8, move<L>(0x00000120));           // move.l  #$120,8(a0)
    wr<W>(A[0] + 28, move<W>(4));                   // move.w  #4,28(a0)
}

// D1 = hit flags: the turret score at the turret, fresh hit points, the
// turret sprite's last look and debris.
GAME_ROUTINE(0x00F224, enemy_group2_turret_lost) {
    push(move<W>(rd<W>(A[6] + head::pos_a)));                                  // move.w  2(a6),-(a7)
    rmw<W>(A[6] + head::pos_a, add<W>, 0x0380);                                // addi.w  #$380,2(a6)
    put(D[0], moveq(turret::turret_score));                                    // moveq   #$50,d0
    JSR(0x00F236, score_add_kill_at);                                          // jsr     score_add_kill_at
    wr<W>(A[6] + head::pos_a, move<W>(pop<W>()));                              // move.w  (a7)+,2(a6)
    wr<W>(A[6] + part::hit_points, move<W>(rd<W>(A[5] + turret::second_hp)));  // move.w 40(a5),24(a6)
    wr<L>(A[5] + turret::turret_attr, move<L>(0x1F1040C0));                    // move.l  #$1f1040c0,30(a5)
    HELPER(group2_turret_debris(0x10FF, 0x00F28A));
    TAIL(m68k_00F2D6);
}

GAME_ROUTINE(0x00F2D6, m68k_00F2D6) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

// As the turret loss, with a pool object on stage number 0 and the turret
// sprite left as it was.
GAME_ROUTINE(0x00F2DC, enemy_group2_turret_lost_b) {
    push(move<W>(rd<W>(A[6] + head::pos_a)));    // move.w  2(a6),-(a7)
    rmw<W>(A[6] + head::pos_a, add<W>, 0x0380);  // addi.w  #$380,2(a6)
    put(D[0], moveq(turret::turret_score));      // moveq   #$50,d0
    JSR(0x00F2EE, score_add_kill_at);            // jsr     score_add_kill_at
    tst<W>(rd<W>(ram_stage_number));             // tst.w   ram_stage_number
    if (cc_eq()) {                               // bne.s   .restore
        put(D[0], moveq(0));                     // moveq   #0,d0
        put(D[2], moveq(1));                     // moveq   #1,d2
        JSR(0x00F302, spawn_pool_b95c_objects);  // jsr spawn_pool_b95c_objects
    }
    wr<W>(A[6] + head::pos_a, move<W>(pop<W>()));                              // .restore: move.w (a7)+,2(a6)
    wr<W>(A[6] + part::hit_points, move<W>(rd<W>(A[5] + turret::second_hp)));  // move.w 40(a5),24(a6)
    HELPER(group2_turret_debris(0x00FF, 0x00F34C));
    TAIL(m68k_00F398);
}

GAME_ROUTINE(0x00F398, m68k_00F398) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

}  // namespace game
