// The ground target (type 0xFBE6): a part fixed to tile layer 1 that does
// not move or fire; destroyed, it scores, drops two pool objects, throws
// eleven debris effects and stays on the layer as a wreck until it scrolls
// out of its band.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/first_range/first_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_fbe6_work = 0x00FC10;  // 4 bytes to task +22..+25
constexpr uint32_t rom_enemy_fbe6_parts = 0x00FC14;
}  // namespace

namespace ground_target {
constexpr uint32_t fire_reload = 0x19;  // task byte, minus the difficulty, not read

constexpr uint16_t band_shift = 0x1000;  // axis A -0x1000 .. 0x4FFF is inside
constexpr uint16_t band_size = 0x6000;
constexpr uint8_t kill_score = 0x32;
constexpr uint32_t wreck_look = 0x20208035;  // attribute 0x2020, frame 0x8035

// The debris of the kill: long +4, long +8 and the long at +26 of each spawn.
struct Debris {
    uint32_t l4, l8, l26;
};
constexpr Debris kDebris[11] = {
    {0x043FF900, 0x00000000, 0x80650000}, {0x02800180, 0x000002A0, 0x80630000}, {0xFDBFFBC0, 0x00000120, 0x80630002},
    {0x053FFE00, 0x00000120, 0x80610004}, {0x0A000800, 0x00000120, 0x80630000}, {0x09C007C0, 0x00000120, 0x80630006},
    {0x0ABFFD40, 0x00000120, 0x80650008}, {0x008006C0, 0x00000120, 0x80630006}, {0xFD000600, 0x00000120, 0x8065000A},
    {0x07C00900, 0x00000120, 0x8061000E}, {0x003FF5C0, 0x00000120, 0x8065000C},
};
}  // namespace ground_target

GAME_ROUTINE(0x00FBE8, enemy_fbe6_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(enemy_fbe6_init_body);
}

GAME_ROUTINE(0x00FBEA, enemy_fbe6_init_body) {
    A[0] = rom_enemy_fbe6_parts;                                     // lea     rom_enemy_fbe6_parts,a0
    JSR(0x00FBF4, copy_part_templates);                              // jsr     copy_part_templates
    wr<L>(A[5] + enemy::work, move<L>(rd<L>(rom_enemy_fbe6_work)));  // move.l rom_enemy_fbe6_work,22(a5)
    put<B>(D[0], move<B>(rd<B>(ram_difficulty_byte)));               // move.b  ram_difficulty+1,d0
    rmw<B>(A[5] + ground_target::fire_reload, sub<B>, D[0]);         // sub.b   d0,25(a5)
    TAIL(m68k_00FC0A);
}

GAME_ROUTINE(0x00FC0A, m68k_00FC0A) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

GAME_ROUTINE(0x00FC30, m68k_00FC30) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x00FC36, enemy_fbe6_update) {
    JSR(0x00FC3C, layer_lock_1);                            // jsr     layer_lock_1
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));       // move.w  2(a6),d0
    put<W>(D[0], add<W>(ground_target::band_shift, D[0]));  // addi.w  #$1000,d0
    cmp<W>(ground_target::band_size, D[0]);                 // cmpi.w  #$6000,d0
    if (cc_cs()) {                                          // bcc.s   .outside
        wr<W>(A[5] + enemy::seen, move<W>(1));              // move.w  #1,22(a5)
    } else {
        tst<W>(rd<W>(A[5] + enemy::seen));  // .outside: tst.w 22(a5)
        if (cc_ne()) TAIL(m68k_00FC50);     // bne.s   m68k_00FC50
    }
    tst<B>(rd<B>(A[6] + head::flags));  // tst.b   1(a6)
    if (cc_mi()) TAIL(m68k_00FC30);     // bmi.s   m68k_00FC30  (the wreck)
    enemy_hit_flags();
    if (cc_eq()) {                                                   // bne.s   .hit
        wr<B>(A[6] + enemy::colour, move<B>(enemy::colour_normal));  // move.b #$20,10(a6)
        TAIL(m68k_00FE96);
    }
    HELPER(enemy_hit_flash(enemy::colour_flip, 0x00FC7A));  // .hit:
    if (cc_pl()) {                                          // bmi.s   .kill
        wr<B>(A[6] + enemy::colour, move<B>(D[0]));         // move.b  d0,10(a6)
        TAIL(m68k_00FE96);
    }
    put(D[0], moveq(ground_target::kill_score));             // .kill: moveq #$32,d0
    JSR(0x00FCA2, score_add_kill_at);                        // jsr     score_add_kill_at
    put(D[0], moveq(0));                                     // moveq   #0,d0
    put(D[2], moveq(2));                                     // moveq   #2,d2
    JSR(0x00FCAE, spawn_pool_b95c_objects);                  // jsr spawn_pool_b95c_objects
    A[0] = ram_spawn_params;                                 // lea     ram_spawn_params,a0
    wr<L>(A[0] + 0, move<L>(4));                             // move.l  #4,(a0)
    wr<L>(A[0] + 4, move<L>(ground_target::kDebris[0].l4));  // move.l  #$43ff900,4(a0)
    wr<L>(A[0] + 8, move<L>(ground_target::kDebris[0].l8));  // move.l  #0,8(a0)
    wr<L>(A[0] + 12, move<L>(0x20FF2201));                   // move.l  #$20ff2201,12(a0)
    wr<L>(A[0] + 16, move<L>(0x00010000));                   // move.l  #$10000,16(a0)
    wr<L>(A[0] + 20, move<L>(0));                            // move.l  #0,20(a0)
    wr<L>(A[0] + 24, move<L>(0x00008065));                   // move.l  #$8065,24(a0)
    wr<W>(A[0] + 28, move<W>(0));                            // move.w  #0,28(a0)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));           // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris_1));                     // move.l  #$180001,d3
    JSR(0x00FCF8, effect_spawn);                             // jsr     effect_spawn
    for (uint32_t i = 1; i < 11; ++i) {
        A[0] = ram_spawn_params;                                   // lea ram_spawn_params,a0  (effect_spawn changed A0)
        wr<L>(A[0] + 4, move<L>(ground_target::kDebris[i].l4));    // move.l  #l4,4(a0)
        wr<L>(A[0] + 8, move<L>(ground_target::kDebris[i].l8));    // move.l  #l8,8(a0)
        wr<L>(A[0] + 26, move<L>(ground_target::kDebris[i].l26));  // move.l  #l26,26(a0)
        JSR(0x00FCF8 + 0x1C * i, effect_spawn);                    // jsr effect_spawn
    }
    wr<W>(A[6], move<W>(enemy::word_dying));                       // move.w  #$8080,(a6)
    wr<L>(A[6] + head::attr, move<L>(ground_target::wreck_look));  // move.l  #$20208035,10(a6)
    TAIL(m68k_00FE8A);
}

GAME_ROUTINE(0x00FC50, m68k_00FC50) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00FE8A, m68k_00FE8A) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x00FE96, m68k_00FE96) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

}  // namespace game
