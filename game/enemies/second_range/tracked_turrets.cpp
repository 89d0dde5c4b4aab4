// The tracked turret enemies (types 0x1523E and 0x15592): one enemy built
// for each side. A one-part body with a track sprite whose frames run with
// the direction of travel, and a turret that turns toward the target player
// and fires bursts of two bullets, all but the last shot of a burst thrown
// off in a random direction. Toughness, burst length and fire rate grow with
// the stages cleared. The two types run the same code with the constants of
// their side.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"

namespace game {
using namespace k68;

namespace {
// 32 longs {axis A, axis B} of the turret muzzle by frame offset, both sides.
constexpr uint32_t rom_enemy_1523e_muzzles = 0x0158EC;
}  // namespace

namespace tracked_turret {
// Task fields (nine words copied from the side's work block).
constexpr uint32_t turret_dir = 0x1A;   /* word; byte +0x1B the direction */
constexpr uint32_t turret_frame = 0x1C; /* word */
constexpr uint32_t turret_code = 0x1E;  /* word */
constexpr uint32_t turn_timer = 0x20;   /* byte */
constexpr uint32_t turn_reload = 0x21;
constexpr uint32_t shot_timer = 0x22;  /* byte */
constexpr uint32_t burst_pause = 0x23; /* byte */
constexpr uint32_t burst_left = 0x24;  /* byte */
constexpr uint32_t burst_reload = 0x25;
constexpr uint32_t track_code = 0x26; /* word: 0xA3E2, 0xA3E5 or 0xA3E8 */

constexpr uint32_t track_timer = 0x1C; /* part +0x1C byte */
constexpr uint32_t layer_word = 0x12;  /* part +0x12 word: 4 at the kill */

constexpr uint16_t turret_code_base = 0xA346;
constexpr uint16_t blink_hp = 0xFF;
// A sprite's attribute: the part's, or it + 4.
enum class SpriteAttr { AsPart, Plus4 };
// Which way the track frames step up: when direction bit 5 is set, or clear.
enum class TracksUp { WhenBitSet, WhenBitClear };
}  // namespace tracked_turret

// What the two sides differ in.
struct TrackedTurret {
    uint32_t parts, work;
    uint32_t body_ret;                      // first return address of the init body
    tracked_turret::TracksUp tracks_up;     // track frames +3
    uint32_t track_sub;                     // track sprite position: position long - this
    tracked_turret::SpriteAttr track_attr;  // the track sprite's attribute
    int16_t aim_b;                          // aim point: axis B + this
    uint32_t turret_sub;                    // turret sprite position: position long - this
    uint8_t shot_gap;                       // shot timer after each shot
    uint16_t shot_b;                        // shot point: muzzle, then axis B + this (0 = none)
    uint32_t kill_shift;                    // position long += this at the kill
    uint32_t debris_l4;                     // first debris block long +4
    uint16_t debris_w6;                     // second debris block word +6
    uint32_t ret;                           // first return address of the per-frame routine
    GameRoutine place_exit, anim_exit, delete_exit, effect_exit;
};

void m68k_01528A();
void m68k_0152CC();
void m68k_0152EC();
void m68k_0153E6();
void m68k_0155DE();
void m68k_015626();
void m68k_015640();
void m68k_01573A();

static const TrackedTurret kRightTrackedTurret = {0x0152A2,    0x015290,
                                                  0x01524E,    tracked_turret::TracksUp::WhenBitClear,
                                                  0x07FF0B00,  tracked_turret::SpriteAttr::AsPart,
                                                  -0x0400,     0x01FF0800,
                                                  6,           0,
                                                  0x00FFF800,  0x00000800,
                                                  0x1000,      0x0152DE,
                                                  m68k_01528A, m68k_0152CC,
                                                  m68k_0152EC, m68k_0153E6};
static const TrackedTurret kLeftTrackedTurret = {0x0155F6,    0x0155E4,
                                                 0x0155A2,    tracked_turret::TracksUp::WhenBitSet,
                                                 0x07FF0280,  tracked_turret::SpriteAttr::Plus4,
                                                 0x0300,      0x01FF0100,
                                                 5,           0x0700,
                                                 0x01000800,  0xFFFFF800,
                                                 0xF000,      0x015632,
                                                 m68k_0155DE, m68k_015626,
                                                 m68k_015640, m68k_01573A};

static void tracked_turret_init_body(const TrackedTurret& t) {
    A[0] = t.parts;                                                                   // lea     parts,a0
    JSR(t.body_ret, copy_part_templates);                                             // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));                                 // move.l  a0,54(a5)
    A[0] = t.work;                                                                    // lea     work,a0
    A[1] = A[5] + enemy::work;                                                        // lea     22(a5),a1
    for (int i = 0; i < 9; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                                   // move.w  ram_stage_number,d0
    rmw<B>(A[5] + tracked_turret::burst_left, add<B>, D[0]);                          // add.b   d0,36(a5)
    rmw<B>(A[5] + tracked_turret::burst_reload, add<B>, D[0]);                        // add.b   d0,37(a5)
    put<W>(D[0], lsl<W>(3, D[0]));                                                    // lsl.w   #3,d0
    rmw<B>(A[5] + tracked_turret::shot_timer, sub<B>, D[0]);                          // sub.b   d0,34(a5)
    rmw<B>(A[5] + tracked_turret::burst_pause, sub<B>, D[0]);                         // sub.b   d0,35(a5)
    put<W>(D[0], lsl<W>(2, D[0]));                                                    // lsl.w   #2,d0
    rmw<W>(A[6] + part::hit_points, add<W>, D[0]);                                    // add.w   d0,24(a6)
    k68::tail(t.place_exit);
}

// A 16-byte entry of the main list written straight at its pointer:
// position long - back, attribute word +10 (+ 4 when asked), the code at
// A5 + code, zoom 1:1, size; word 7 is not written. A0 changed.
static inline void tracked_turret_sprite(uint32_t back, tracked_turret::SpriteAttr attr, uint32_t code, uint16_t size) {
    A[0] = rd<L>(ram_sprite_write_ptr);                                          // movea.l ram_sprite_write_ptr,a0
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));                               // move.l  2(a6),d0
    put(D[0], sub<L>(back, D[0]));                                               // subi.l  #back,d0
    wr<L>(postinc(A[0]), move<L>(D[0]));                                         // move.l  d0,(a0)+
    wr<W>(postinc(A[0]), move<W>(rd<W>(A[6] + head::attr)));                     // move.w 10(a6),(a0)+
    if (attr == tracked_turret::SpriteAttr::Plus4) rmw<W>(A[0] - 2, add<W>, 4);  // addq.w  #4,-2(a0)
    wr<W>(postinc(A[0]), move<W>(rd<W>(A[5] + code)));                           // move.w  code(a5),(a0)+
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));                      // move.l  #$01000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(size));                                         // move.w  #size,(a0)+
    A[0] += 2;                                                                   // addq.l  #2,a0
    wr<L>(ram_sprite_write_ptr, move<L>(A[0]));                                  // move.l  a0,ram_sprite_write_ptr
}

// A shot of the burst: two bullets from the muzzle, the first thrown off at
// random except on the burst's last shot, the second always.
static void tracked_turret_shot(const TrackedTurret& t) {
    wr<B>(A[5] + tracked_turret::shot_timer, move<B>(t.shot_gap));        // move.b  #gap,34(a5)
    JSR(t.ret + 0x16A, part_player_distance_test);                        // jsr     part_player_distance_test
    if (cc_cc()) {                                                        // bcs.s   .count
        put<W>(D[1], move<W>(rd<W>(A[5] + tracked_turret::turret_dir)));  // move.w  26(a5),d1
        put<W>(D[1], lsl<W>(2, D[1]));                                    // lsl.w   #2,d1
        tst<B>(rd<B>(A[5] + tracked_turret::burst_left));                 // tst.b   36(a5)
        if (cc_ne()) {                                                    // beq.s   .aimed
            JSR(t.ret + 0x17C, random_byte_d5);                           // jsr     random_byte_d5
            put<B>(D[1], add<B>(D[5], D[1]));                             // add.b   d5,d1
        }
        enemy_muzzle_point(rom_enemy_1523e_muzzles, tracked_turret::turret_frame);  // .aimed:
        if (t.shot_b) put<W>(D[2], add<W>(t.shot_b, D[2]));                         // addi.w  #$700,d2
        put(D[3], moveq(0));                                                        // moveq   #0,d3
        put(D[0], move<L>(0xFFFE000A));                                             // move.l  #$fffe000a,d0
        JSR(t.ret + 0x1A0, fire_bullet);                                            // jsr     fire_bullet
        JSR(t.ret + 0x1A6, random_byte_d5);                                         // jsr     random_byte_d5
        put<B>(D[1], add<B>(D[5], D[1]));                                           // add.b   d5,d1
        put(D[0], move<L>(0x00010009));                                             // move.l  #$10009,d0
        JSR(t.ret + 0x1B2, fire_bullet);                                            // jsr     fire_bullet
    }
    rmw<B>(A[5] + tracked_turret::burst_left, sub<B>, 1);  // .count: subq.b #1,36(a5)
    if (cc_cc()) return;                                   // bcc.s   .done
    wr<B>(A[5] + tracked_turret::burst_left,
          move<B>(rd<B>(A[5] + tracked_turret::burst_reload)));  // move.b 37(a5),36(a5)
    wr<B>(A[5] + tracked_turret::shot_timer,
          move<B>(rd<B>(A[5] + tracked_turret::burst_pause)));  // move.b 35(a5),34(a5)
}

// The kill: score, pool objects, three explosions along axis B, the death
// animation, fragments and two debris effects.
static void tracked_turret_kill(const TrackedTurret& t) {
    put<W>(D[0], move<W>(0x0140));                         // move.w  #$140,d0
    JSR(t.ret + 0x48, score_add_kill_at);                  // jsr     score_add_kill_at
    put(D[0], moveq(0));                                   // moveq   #0,d0
    put<W>(D[2], move<W>(rd<W>(ram_stage_number)));        // move.w  ram_stage_number,d2
    JSR(t.ret + 0x56, spawn_pool_b95c_objects);            // jsr     spawn_pool_b95c_objects
    rmw<W>(A[6] + head::pos_b, sub<W>, 0x0700);            // subi.w  #$700,4(a6)
    put(D[0], moveq(4));                                   // moveq   #4,d0
    JSR(t.ret + 0x64, explosion_spawn);                    // jsr     explosion_spawn
    rmw<W>(A[6] + head::pos_b, add<W>, 0x0700);            // addi.w  #$700,4(a6)
    put(D[0], moveq(4));                                   // moveq   #4,d0
    JSR(t.ret + 0x72, explosion_spawn);                    // jsr     explosion_spawn
    rmw<W>(A[6] + head::pos_b, add<W>, 0x0700);            // addi.w  #$700,4(a6)
    put(D[0], moveq(4));                                   // moveq   #4,d0
    JSR(t.ret + 0x80, explosion_spawn);                    // jsr     explosion_spawn
    rmw<W>(A[6] + head::pos_b, sub<W>, 0x0700);            // subi.w  #$700,4(a6)
    wr<W>(A[6] + tracked_turret::layer_word, move<W>(4));  // move.w  #4,18(a6)
    rmw<L>(A[6] + head::pos_a, add<L>, t.kill_shift);      // addi.l  #shift,2(a6)
    JSR(t.ret + 0x9C, anim_start);                         // jsr     anim_start
    put(D[0], move<L>(0x00010000));                        // move.l  #$10000,d0
    JSR(t.ret + 0xA8, spawn_fragments);                    // jsr     spawn_fragments
    A[0] = ram_spawn_params;                               // lea     ram_spawn_params,a0
    wr<L>(A[0] + 0, move<L>(4));                           // move.l  #4,(a0)
    wr<L>(A[0] + 4, move<L>(t.debris_l4));                 // move.l  #l4,4(a0)
    wr<L>(A[0] + 8, move<L>(0));                           // move.l  #0,8(a0)
    wr<L>(A[0] + 12, move<L>(0x10FF0C01));                 // move.l  #$10ff0c01,12(a0)
    wr<L>(A[0] + 16, move<L>(0x00020000));                 // move.l  #$20000,16(a0)
    wr<L>(A[0] + 20, move<L>(0));                          // move.l  #0,20(a0)
    wr<L>(A[0] + 24, move<L>(0x00008064));                 // move.l  #$8064,24(a0)
    wr<W>(A[0] + 28, move<W>(2));                          // move.w  #2,28(a0)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));         // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris_1));                   // move.l  #$180001,d3
    JSR(t.ret + 0xEE, effect_spawn);                       // jsr     effect_spawn
    A[0] = ram_spawn_params;                               // lea ram_spawn_params,a0  (effect_spawn changed A0)
    wr<W>(A[0] + 6, move<W>(t.debris_w6));                 // move.w  #w6,6(a0)
    wr<L>(A[0] + 26, move<L>(0x80650004));                 // move.l  #$80650004,26(a0)
}

static void tracked_turret_update(const TrackedTurret& t) {
    if (enemy_dying()) {
        return k68::tail(t.anim_exit);
    }
    JSR(t.ret, run_move_script);        // jsr     run_move_script
    JSR(t.ret + 6, outside_view_test);  // jsr     outside_view_test
    if (enemy_left_view()) return k68::tail(t.delete_exit);
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(enemy::colour_flip, t.ret + 0x2A));
        if (cc_mi()) {  // bpl.s   .colour
            HELPER(tracked_turret_kill(t));
            return k68::tail(t.effect_exit);
        }
    } else {
        enemy_idle_colour(enemy::colour_normal, tracked_turret::blink_hp);
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));                                            // .colour: move.b d0,10(a6)
    JSR(t.ret + 0x100, sprite_put_object);                                                 // jsr     sprite_put_object
    tst<W>(rd<W>(ram_freeze));                                                             // tst.w   ram_freeze
    if (cc_eq()) {                                                                         // bne.s   .track
        cmp<B>(enemy::stopped, rd<B>(A[6] + head::direction));                             // cmpi.b #$3f,27(a6)
        if (cc_ls()) {                                                                     // bhi.s   .track
            rmw<B>(A[6] + tracked_turret::track_timer, sub<B>, 1);                         // subq.b  #1,28(a6)
            if (cc_cs()) {                                                                 // bcc.s   .track
                put(D[0], moveq(5));                                                       // moveq   #5,d0
                put<B>(D[0], sub<B>(rd<B>(A[6] + head::speed), D[0]));                     // sub.b 26(a6),d0
                wr<B>(A[6] + tracked_turret::track_timer, move<B>(D[0]));                  // move.b  d0,28(a6)
                btst<B>(5, rd<B>(A[6] + head::direction));                                 // btst    #5,27(a6)
                if (cc_eq() == (t.tracks_up == tracked_turret::TracksUp::WhenBitClear)) {  // beq.s / bne.s .down
                    rmw<W>(A[5] + tracked_turret::track_code, add<W>, 3);                  // addq.w  #3,38(a5)
                    cmp<W>(0xA3EB, rd<W>(A[5] + tracked_turret::track_code));              // cmpi.w #$a3eb,38(a5)
                    if (cc_eq())
                        wr<W>(A[5] + tracked_turret::track_code, move<W>(0xA3E2));  // bne.s / move.w #$a3e2,38(a5)
                } else {
                    rmw<W>(A[5] + tracked_turret::track_code, sub<W>, 3);      // .down: subq.w #3,38(a5)
                    cmp<W>(0xA3DF, rd<W>(A[5] + tracked_turret::track_code));  // cmpi.w #$a3df,38(a5)
                    if (cc_eq())
                        wr<W>(A[5] + tracked_turret::track_code, move<W>(0xA3E8));  // bne.s / move.w #$a3e8,38(a5)
                }
            }
        }
    }
    tracked_turret_sprite(t.track_sub, t.track_attr, tracked_turret::track_code, 0x0103);  // .track:
    tst<W>(rd<W>(ram_freeze));                                                             // tst.w   ram_freeze
    if (cc_eq()) {                                                                         // bne.s   .turret
        rmw<B>(A[5] + tracked_turret::turn_timer, sub<B>, 1);                              // subq.b  #1,32(a5)
        if (cc_cs()) {                                                                     // bcc.s   .shots
            wr<B>(A[5] + tracked_turret::turn_timer,
                  move<B>(rd<B>(A[5] + tracked_turret::turn_reload)));       // move.b 33(a5),32(a5)
            if (enemy_target_live()) {                                       // bpl.s   .shots
                put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));            // move.w 2(a6),d0
                put<W>(D[0], add<W>(0x0200, D[0]));                          // addi.w  #$200,d0
                put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));            // move.w 4(a6),d1
                put<W>(D[1], add<W>(static_cast<uint16_t>(t.aim_b), D[1]));  // addi.w #aim,d1
                JSR(t.ret + 0x14A, angle_from_point_to_target_player);       // jsr angle_from_point_to_target_player
                if (cc_cs())
                    put<B>(D[1], move<B>(rd<B>(A[5] + tracked_turret::turret_dir + 1)));  // bcc.s / move.b 27(a5),d1
                HELPER(enemy_turret_turn(tracked_turret::turret_dir, tracked_turret::turret_frame,
                                         tracked_turret::turret_code, tracked_turret::turret_code_base, t.ret + 0x156));
            }
        }
        rmw<B>(A[5] + tracked_turret::shot_timer, sub<B>, 1);  // .shots: subq.b #1,34(a5)
        if (cc_cs()) HELPER(tracked_turret_shot(t));           // bcc.s   .turret
    }
    tracked_turret_sprite(t.turret_sub, tracked_turret::SpriteAttr::AsPart, tracked_turret::turret_code,
                          0x0202);  // .turret:
    RTS();                          // rts
}

GAME_ROUTINE(0x015240, enemy_1523e_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(enemy_1523e_init_body);
}

GAME_ROUTINE(0x015242, enemy_1523e_init_body) { return tracked_turret_init_body(kRightTrackedTurret); }

GAME_ROUTINE(0x01528A, m68k_01528A) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

GAME_ROUTINE(0x0152CC, m68k_0152CC) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x0152D2, enemy_1523e_update) { return tracked_turret_update(kRightTrackedTurret); }

GAME_ROUTINE(0x0152EC, m68k_0152EC) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0153E6, m68k_0153E6) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x015594, enemy_15592_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(enemy_15592_init_body);
}

GAME_ROUTINE(0x015596, enemy_15592_init_body) { return tracked_turret_init_body(kLeftTrackedTurret); }

GAME_ROUTINE(0x0155DE, m68k_0155DE) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

GAME_ROUTINE(0x01561C, enemy_15592_update) { return tracked_turret_update(kLeftTrackedTurret); }

GAME_ROUTINE(0x015626, m68k_015626) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x015640, m68k_015640) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x01573A, m68k_01573A) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

}  // namespace game
