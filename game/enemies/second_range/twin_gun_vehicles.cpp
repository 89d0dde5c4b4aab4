// The twin-gun vehicle pair (types 0x1618E and 0x165C2): one vehicle in two
// variants. It follows its movement script with a two-frame body, carries a
// slide sprite that runs through a ROM table and a hatch sprite, and in
// cycles fires volleys of two aimed bullets from two muzzles while the slide
// stands at the variant's trigger offset. Once it has left the firing band
// when a cycle ends, its weapon stops for good.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"

namespace game {
using namespace k68;

namespace twin_gun_vehicle {
// Task fields (nine words copied from the variant's work block).
constexpr uint32_t weapon = 0x18;        /* byte: 0 active, 1-127 pause, 128+ stopped */
constexpr uint32_t weapon_reload = 0x19; /* byte */
constexpr uint32_t slide_index = 0x1A;   /* word: 0x78, 0x76, ... 0 */
constexpr uint32_t slide_offset = 0x1C;  /* word */
constexpr uint32_t volley_timer = 0x1E;  /* byte */
constexpr uint32_t volley_reload = 0x1F;
constexpr uint32_t volleys_left = 0x20; /* byte */
constexpr uint32_t volleys_reload = 0x21;
constexpr uint32_t hatch_timer = 0x22; /* byte */
constexpr uint32_t hatch_reload = 0x23;
constexpr uint32_t hatch_code = 0x24; /* word */
constexpr uint32_t firing = 0x26;     /* word: 0 slide phase */

// Part fields.
constexpr uint32_t body_timer = 0x1C;  /* byte */
constexpr uint32_t body_reload = 0x1D; /* byte */
constexpr uint32_t staged = 0x1F;      /* byte: non-zero = the staged list */
constexpr uint32_t layer_word = 0x12;  /* word: 4 at the kill */

constexpr uint16_t slide_first = 0x78;
constexpr uint16_t slide_code = 0xA529;
constexpr uint16_t blink_hp = 0x5F;
constexpr uint32_t bullet = 0x0003000E;  // type 0x0E, speed + 3
// Whether ram_no_fire_timer holds the weapon too, and how the main-list
// slide sprite is drawn: written here, or through the variant's jump to
// sprite_put_regs.
enum class NoFireTimer { Ignored, HoldsWeapon };
enum class SlideSprite { Written, ThroughJump };
}  // namespace twin_gun_vehicle

// What the two variants differ in.
struct TwinGunVehicle {
    uint32_t parts, work, body_ret;
    uint16_t body_toggle;
    twin_gun_vehicle::NoFireTimer no_fire;
    uint32_t slide;
    uint16_t trigger;
    int16_t muzzle_b;  // first muzzle: axis B + this
    uint16_t attr_add;
    uint16_t hatch_hide;
    int16_t hatch_b;
    twin_gun_vehicle::SlideSprite slide_sprite;
    uint32_t ret;
    GameRoutine anim_exit, delete_exit, effect_exit, slide_exit;
};

void m68k_01621A();
void m68k_01623A();
void m68k_01633E();
void m68k_016656();
void m68k_016670();
void m68k_016774();
void m68k_016918();

// Type 0x1618E and type 0x165C2.
static const TwinGunVehicle kFirstVariant = {
    0x0161F0,    0x0161DE,    0x01619E, 0x0032,  twin_gun_vehicle::NoFireTimer::Ignored, 0x016548, 0xFC01,
    -0x0880,     0,           0xF500,   -0x0A00, twin_gun_vehicle::SlideSprite::Written, 0x016226, m68k_01621A,
    m68k_01623A, m68k_01633E, nullptr};
static const TwinGunVehicle kSecondVariant = {
    0x016624,    0x016612,    0x0165D2,   0x0012, twin_gun_vehicle::NoFireTimer::HoldsWeapon, 0x016974, 0xF781,
    0x0300,      4,           0xFE80,     0x0180, twin_gun_vehicle::SlideSprite::ThroughJump, 0x01665C, m68k_016656,
    m68k_016670, m68k_016774, m68k_016918};

static void twin_gun_init_body(const TwinGunVehicle& v) {
    A[0] = v.parts;                                                                   // lea     parts,a0
    JSR(v.body_ret, copy_part_templates);                                             // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));                                 // move.l  a0,54(a5)
    A[0] = v.work;                                                                    // lea     work,a0
    A[1] = A[5] + enemy::work;                                                        // lea     22(a5),a1
    for (int i = 0; i < 9; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    put<B>(D[0], move<B>(rd<B>(ram_difficulty_byte)));                                // move.b  ram_difficulty+1,d0
    rmw<B>(A[5] + twin_gun_vehicle::weapon_reload, sub<B>, D[0]);                     // sub.b   d0,25(a5)
    JSR(v.body_ret + 0x34, place_from_stage_table);                                   // jsr     place_from_stage_table
    JSR(v.body_ret + 0x3A, run_move_script);                                          // jsr     run_move_script
    tst<B>(rd<B>(A[6] + twin_gun_vehicle::staged));                                   // tst.b   31(a6)
    if (cc_ne()) wr<B>(A[6] + head::attr_low, move<B>(0x20));                         // beq.s / move.b #$20,11(a6)
    RTS();                                                                            // rts
}

// D0, D1 := the two words of the point in D6 (axis A, axis B).
static inline void twin_gun_point_regs() {
    put(D[0], move<L>(D[6]));     // move.l  d6,d0
    put(D[0], swap(D[0]));        // swap    d0
    put<W>(D[1], move<W>(D[6]));  // move.w  d6,d1
}

// The weapon: pause, slide phase, or firing phase.
static void twin_gun_weapon(const TwinGunVehicle& v) {
    tst<B>(rd<B>(A[5] + twin_gun_vehicle::weapon));                       // tst.b   24(a5)
    if (cc_ne()) {                                                        // beq.s   .active
        if (cc_pl()) rmw<B>(A[5] + twin_gun_vehicle::weapon, sub<B>, 1);  // bmi.s / subq.b #1,24(a5)
        return;
    }
    tst<W>(rd<W>(A[5] + twin_gun_vehicle::firing));                                          // .active: tst.w 38(a5)
    if (cc_eq()) {                                                                           // bne.s   .firing
        put<W>(D[0], move<W>(rd<W>(A[5] + twin_gun_vehicle::slide_index)));                  // move.w  26(a5),d0
        A[0] = v.slide;                                                                      // lea     slide,a0
        wr<W>(A[5] + twin_gun_vehicle::slide_offset, move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w 0(a0,d0.w),28(a5)
        cmp<W>(v.trigger, rd<W>(A[5] + twin_gun_vehicle::slide_offset));                     // cmpi.w  #trigger,28(a5)
        if (cc_eq()) wr<W>(A[5] + twin_gun_vehicle::firing, move<W>(1));                     // bne.s / move.w #1,38(a5)
        rmw<W>(A[5] + twin_gun_vehicle::slide_index, sub<W>, 2);                             // subq.w  #2,26(a5)
        if (cc_cc()) return;                                                                 // bcc.s   .done
        wr<W>(A[5] + twin_gun_vehicle::slide_index, move<W>(twin_gun_vehicle::slide_first));  // move.w  #$78,26(a5)
        wr<B>(A[5] + twin_gun_vehicle::weapon,
              move<B>(rd<B>(A[5] + twin_gun_vehicle::weapon_reload)));       // move.b 25(a5),24(a5)
        put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));                    // move.w  2(a6),d0
        put<W>(D[0], sub<W>(0x2000, D[0]));                                  // subi.w  #$2000,d0
        put<W>(D[0], add<W>(0xD000, D[0]));                                  // addi.w  #$d000,d0
        if (cc_cs()) wr<B>(A[5] + twin_gun_vehicle::weapon, move<B>(0xFF));  // bcc.s / move.b #$ff,24(a5)
        return;
    }
    rmw<B>(A[5] + twin_gun_vehicle::hatch_timer, sub<B>, 1);  // .firing: subq.b #1,34(a5)
    if (cc_cs()) {                                            // bcc.s   .volley
        wr<B>(A[5] + twin_gun_vehicle::hatch_timer,
              move<B>(rd<B>(A[5] + twin_gun_vehicle::hatch_reload)));  // move.b 35(a5),34(a5)
        rmw<W>(A[5] + twin_gun_vehicle::hatch_code, eor<W>, 2);        // eori.w  #2,36(a5)
    }
    rmw<B>(A[5] + twin_gun_vehicle::volley_timer, sub<B>, 1);           // .volley: subq.b #1,30(a5)
    if (cc_cc()) return;                                                // bcc.s   .done
    wr<B>(A[5] + twin_gun_vehicle::volley_timer, move<B>(3));           // move.b  #3,30(a5)
    A[0] = A[6] + head::pos_a;                                          // lea     2(a6),a0
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));                      // move.l  2(a6),d0
    JSR(v.ret + 0x1A4, nearest_player_distance_cmp);                    // jsr     nearest_player_distance_cmp
    if (cc_cc()) {                                                      // bcs.s   .end
        put<W>(D[6], move<W>(rd<W>(A[6] + head::pos_a)));               // move.w  2(a6),d6
        put<W>(D[6], add<W>(0x0300, D[6]));                             // addi.w  #$300,d6
        put(D[6], swap(D[6]));                                          // swap    d6
        put<W>(D[6], move<W>(rd<W>(A[6] + head::pos_b)));               // move.w  4(a6),d6
        put<W>(D[6], add<W>(static_cast<uint16_t>(v.muzzle_b), D[6]));  // subi.w #$880,d6
        twin_gun_point_regs();
        JSR(v.ret + 0x1C4, angle_from_point_to_target_player);  // jsr angle_from_point_to_target_player
        if (cc_cc()) {                                          // bcs.s   .count
            put(D[0], move<L>(twin_gun_vehicle::bullet));       // move.l  #$3000e,d0
            put(D[2], move<L>(D[6]));                           // move.l  d6,d2
            put(D[3], moveq(0));                                // moveq   #0,d3
            JSR(v.ret + 0x1D4, fire_bullet_plain);              // jsr     fire_bullet_plain
            put<W>(D[6], add<W>(0x0400, D[6]));                 // addi.w  #$400,d6
            twin_gun_point_regs();
            JSR(v.ret + 0x1E2, angle_from_point_to_target_player);  // jsr angle_from_point_to_target_player
            put(D[0], move<L>(twin_gun_vehicle::bullet));           // move.l  #$3000e,d0
            put(D[2], move<L>(D[6]));                               // move.l  d6,d2
            put(D[3], moveq(0));                                    // moveq   #0,d3
            JSR(v.ret + 0x1F2, fire_bullet_plain);                  // jsr     fire_bullet_plain
        }
        rmw<B>(A[5] + twin_gun_vehicle::volleys_left, sub<B>, 1);  // .count: subq.b #1,32(a5)
        if (cc_cc()) return;                                       // bcc.s   .done
    }
    wr<B>(A[5] + twin_gun_vehicle::volleys_left,
          move<B>(rd<B>(A[5] + twin_gun_vehicle::volleys_reload)));  // .end: move.b 33(a5),32(a5)
    wr<B>(A[5] + twin_gun_vehicle::volley_timer,
          move<B>(rd<B>(A[5] + twin_gun_vehicle::volley_reload)));  // move.b 31(a5),30(a5)
    wr<B>(A[5] + twin_gun_vehicle::weapon, move<B>(8));             // move.b  #8,24(a5)
    clr<W>(A[5] + twin_gun_vehicle::firing);                        // clr.w   38(a5)
}

// The kill: score, pool objects, three explosions along axis B, the death
// animation, fragments and two effects.
static void twin_gun_kill(const TwinGunVehicle& v) {
    put<W>(D[0], move<W>(0x0080));                           // move.w  #$80,d0
    JSR(v.ret + 0x44, score_add_kill_at);                    // jsr     score_add_kill_at
    put(D[0], moveq(0));                                     // moveq   #0,d0
    put<W>(D[2], move<W>(rd<W>(ram_stage_number)));          // move.w  ram_stage_number,d2
    JSR(v.ret + 0x52, spawn_pool_b95c_objects);              // jsr     spawn_pool_b95c_objects
    rmw<W>(A[6] + head::pos_b, sub<W>, 0x0600);              // subi.w  #$600,4(a6)
    put(D[0], moveq(0));                                     // moveq   #0,d0
    JSR(v.ret + 0x5E, explosion_spawn);                      // jsr     explosion_spawn
    rmw<W>(A[6] + head::pos_b, add<W>, 0x0600);              // addi.w  #$600,4(a6)
    put(D[0], moveq(0));                                     // moveq   #0,d0
    JSR(v.ret + 0x6A, explosion_spawn);                      // jsr     explosion_spawn
    rmw<W>(A[6] + head::pos_b, add<W>, 0x0600);              // addi.w  #$600,4(a6)
    put(D[0], moveq(0));                                     // moveq   #0,d0
    JSR(v.ret + 0x76, explosion_spawn);                      // jsr     explosion_spawn
    rmw<W>(A[6] + head::pos_b, sub<W>, 0x0600);              // subi.w  #$600,4(a6)
    wr<W>(A[6] + twin_gun_vehicle::layer_word, move<W>(4));  // move.w  #4,18(a6)
    rmw<L>(A[6] + head::pos_a, add<L>, 0x02000800);          // addi.l  #$2000800,2(a6)
    JSR(v.ret + 0x92, anim_start);                           // jsr     anim_start
    put(D[0], move<L>(0x00010000));                          // move.l  #$10000,d0
    JSR(v.ret + 0x9E, spawn_fragments);                      // jsr     spawn_fragments
    A[0] = ram_spawn_params;                                 // lea     ram_spawn_params,a0
    wr<L>(A[0] + 0, move<L>(4));                             // move.l  #4,(a0)
    wr<L>(A[0] + 4, move<L>(0xFFFFF000));                    // move.l  #$fffff000,4(a0)
    wr<L>(A[0] + 8, move<L>(0));                             // move.l  #0,8(a0)
    wr<L>(A[0] + 12, move<L>(0x10FF0C01));                   // move.l  #$10ff0c01,12(a0)
    tst<B>(rd<B>(A[6] + twin_gun_vehicle::staged));          // tst.b   31(a6)
    if (cc_ne()) wr<L>(A[0] + 12, move<L>(0x20FF0C01));      // beq.s / move.l #$20ff0c01,12(a0)
    wr<L>(A[0] + 16, move<L>(0x00020000));                   // move.l  #$20000,16(a0)
    wr<L>(A[0] + 20, move<L>(0));                            // move.l  #0,20(a0)
    wr<L>(A[0] + 24, move<L>(0x00008063));                   // move.l  #$8063,24(a0)
    wr<W>(A[0] + 28, move<W>(0));                            // move.w  #0,28(a0)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));           // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris_1));                     // move.l  #$180001,d3
    JSR(v.ret + 0x100, effect_spawn);                        // jsr     effect_spawn
    A[0] = ram_spawn_params;                                 // lea ram_spawn_params,a0  (effect_spawn changed A0)
    wr<W>(A[0] + 6, move<W>(0xF800));                        // move.w  #$f800,6(a0)
    wr<W>(A[0] + 26, move<W>(0x8065));                       // move.w  #$8065,26(a0)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));           // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris_1));                     // move.l  #$180001,d3
}

// The slide sprite from D1-D5, written straight into the staged list. A0
// changed.
static inline void twin_gun_slide_staged() {
    A[0] = rd<L>(ram_staged_ptr_d0);                         // movea.l ram_staged_ptr_d0,a0
    wr<W>(postinc(A[0]), move<W>(D[1]));                     // move.w  d1,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[2]));                     // move.w  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[3]));                     // move.w  d3,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[4]));                     // move.w  d4,(a0)+
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));  // move.l #$01000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[5]));                     // move.w  d5,(a0)+
    wr<L>(ram_staged_ptr_d0, move<L>(A[0]));                 // move.l  a0,ram_staged_ptr_d0
    clr<L>(A[0] + staged_entry::attr);                       // clr.l   4(a0)
}

// The same into the main list. A0 changed.
static inline void twin_gun_slide_main() {
    A[0] = rd<L>(ram_sprite_write_ptr);          // movea.l ram_sprite_write_ptr,a0
    wr<W>(postinc(A[0]), move<W>(D[1]));         // move.w  d1,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[2]));         // move.w  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[3]));         // move.w  d3,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[4]));         // move.w  d4,(a0)+
    wr<W>(postinc(A[0]), move<W>(0x0100));       // move.w  #$100,(a0)+
    wr<W>(postinc(A[0]), move<W>(0x0100));       // move.w  #$100,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[5]));         // move.w  d5,(a0)+
    A[0] += 2;                                   // addq.l  #2,a0
    wr<L>(ram_sprite_write_ptr, move<L>(A[0]));  // move.l  a0,ram_sprite_write_ptr
}

static void twin_gun_update(const TwinGunVehicle& v) {
    if (enemy_dying()) {
        return k68::tail(v.anim_exit);
    }
    JSR(v.ret, run_move_script);        // jsr     run_move_script
    JSR(v.ret + 6, outside_view_test);  // jsr     outside_view_test
    if (enemy_left_view()) return k68::tail(v.delete_exit);
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(enemy::colour_flip, v.ret + 0x2A));
        if (cc_mi()) {  // bpl.s   .colour
            HELPER(twin_gun_kill(v));
            return k68::tail(v.effect_exit);
        }
    } else {
        enemy_idle_colour(enemy::colour_normal, twin_gun_vehicle::blink_hp);
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));                      // .colour: move.b d0,10(a6)
    tst<W>(rd<W>(ram_freeze));                                       // tst.w   ram_freeze
    if (cc_eq()) {                                                   // bne.s   .body
        cmp<B>(enemy::stopped, rd<B>(A[6] + head::direction));       // cmpi.b #$3f,27(a6)
        if (cc_ls()) {                                               // bhi.s   .body
            rmw<B>(A[6] + twin_gun_vehicle::body_timer, sub<B>, 1);  // subq.b  #1,28(a6)
            if (cc_cs()) {                                           // bcc.s   .body
                wr<B>(A[6] + twin_gun_vehicle::body_timer,
                      move<B>(rd<B>(A[6] + twin_gun_vehicle::body_reload)));  // move.b 29(a6),28(a6)
                rmw<W>(A[6] + head::code, eor<W>, v.body_toggle);             // eori.w #toggle,12(a6)
            }
        }
    }
    tst<B>(rd<B>(A[6] + twin_gun_vehicle::staged));  // .body: tst.b 31(a6)
    if (cc_eq()) {                                   // bne.s   .staged
        JSR(v.ret + 0xCA, sprite_put_object);        // jsr     sprite_put_object
    } else {
        JSR(v.ret + 0xD2, sprite_put_object_staged_d0);  // .staged: jsr sprite_put_object_staged_d0
    }
    tst<W>(rd<W>(ram_freeze));  // tst.w   ram_freeze
    if (cc_eq()) {              // bne.s   .sprites
        if (v.no_fire == twin_gun_vehicle::NoFireTimer::HoldsWeapon) {
            tst<W>(rd<W>(ram_no_fire_timer));         // tst.w   ram_no_fire_timer
            if (cc_eq()) HELPER(twin_gun_weapon(v));  // bne.s   .sprites
        } else {
            HELPER(twin_gun_weapon(v));
        }
    }
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                        // .sprites: move.w 10(a6),d3
    if (v.attr_add) put<W>(D[3], add<W>(v.attr_add, D[3]));                 // addq.w  #4,d3
    put<W>(D[6], move<W>(rd<W>(A[5] + twin_gun_vehicle::slide_offset)));    // move.w  28(a5),d6
    cmp<W>(v.hatch_hide, D[6]);                                             // cmpi.w  #hide,d6
    if (cc_ne()) {                                                          // beq.s   .slide
        put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                   // move.w  2(a6),d1
        put<W>(D[1], add<W>(0x0100, D[1]));                                 // addi.w  #$100,d1
        put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                   // move.w  4(a6),d2
        put<W>(D[2], add<W>(static_cast<uint16_t>(v.hatch_b), D[2]));       // subi.w #$a00,d2
        put<W>(D[4], move<W>(rd<W>(A[5] + twin_gun_vehicle::hatch_code)));  // move.w  36(a5),d4
        put<W>(D[5], move<W>(0x0102));                                      // move.w  #$102,d5
        tst<B>(rd<B>(A[6] + twin_gun_vehicle::staged));                     // tst.b   31(a6)
        if (cc_eq()) {                                                      // bne.s   .hatch_staged
            JSR(v.ret + 0x25A, sprite_put_regs_keep_a0);                    // jsr     sprite_put_regs_keep_a0
        } else {
            JSR(v.ret + 0x262, sprite_put_regs_keep_a0_staged_d0);  // jsr sprite_put_regs_keep_a0_staged_d0
        }
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));     // .slide: move.w 2(a6),d1
    put<W>(D[1], sub<W>(0x0100, D[1]));                   // subi.w  #$100,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));     // move.w  4(a6),d2
    put<W>(D[2], add<W>(D[6], D[2]));                     // add.w   d6,d2
    put<W>(D[4], move<W>(twin_gun_vehicle::slide_code));  // move.w  #$a529,d4
    put<W>(D[5], move<W>(0x0203));                        // move.w  #$203,d5
    tst<B>(rd<B>(A[6] + twin_gun_vehicle::staged));       // tst.b   31(a6)
    if (cc_ne()) {                                        // beq.s   .main
        twin_gun_slide_staged();
        RTS();  // rts
    }
    if (v.slide_sprite == twin_gun_vehicle::SlideSprite::ThroughJump)
        return k68::tail(v.slide_exit);  // .main: bra m68k_016918
    twin_gun_slide_main();
    RTS();  // rts
}

GAME_ROUTINE(0x016190, enemy_1618e_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(enemy_1618e_init_body);
}

GAME_ROUTINE(0x016192, enemy_1618e_init_body) { return twin_gun_init_body(kFirstVariant); }

GAME_ROUTINE(0x01621A, m68k_01621A) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x016220, enemy_1618e_update) { return twin_gun_update(kFirstVariant); }

GAME_ROUTINE(0x01623A, m68k_01623A) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x01633E, m68k_01633E) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x0165C4, enemy_165c2_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(enemy_165c2_init_body);
}

GAME_ROUTINE(0x0165C6, enemy_165c2_init_body) { return twin_gun_init_body(kSecondVariant); }

GAME_ROUTINE(0x01664A, enemy_165c2_update) { return twin_gun_update(kSecondVariant); }

GAME_ROUTINE(0x016656, m68k_016656) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x016670, m68k_016670) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x016774, m68k_016774) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x016918, m68k_016918) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

}  // namespace game
