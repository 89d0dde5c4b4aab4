// The sprite battery: the ground-fixed sibling of the tile battery, with
// the same gun store, guns, colours, score and death burst but no tile
// body and no movement. It rides on layer 0, starts two kind-B escort
// turrets bound to its own encounter word and is removed once it has
// scrolled out of the view.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_sprite_battery_work = 0x02A3D2;   // one word to task +0x16
constexpr uint32_t rom_sprite_battery_parts = 0x02A3D4;  // the two part records
}  // namespace

namespace sprite_battery {
inline constexpr uint16_t leave_low = 0xEC00, leave_end = 0xEE00;
inline constexpr uint8_t colour_hit = 0x36, colour_blink = 0x35;
}  // namespace sprite_battery

GAME_ROUTINE(0x02A328, sprite_battery_init) {
    A[1] = A[6];                                                               // movea.l a6,a1
    A[0] = rom_sprite_battery_parts;                                           // lea     rom_parts,a0
    JSR(0x02A332, copy_part_templates);                                        // jsr     copy_part_templates
    wr<L>(A[5] + tile_enemy::template_end, move<L>(A[0]));                     // move.l  a0,54(a5)
    wr<W>(A[5] + tile_enemy::work, move<W>(rd<W>(rom_sprite_battery_work)));   // move.w rom_work,22(a5)
    JSR(0x02A340, place_from_stage_table);                                     // jsr place_from_stage_table
    wr<L>(A[6] + gun_store::pause, move<L>(0x6090A8A7));                       // move.l  #$6090a8a7,34(a6)
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                            // move.w  ram_stage_number,d0
    rmw<B>(A[6] + gun_store::volleys + gun_store::gun2, add<B>, D[0]);         // add.b   d0,52(a6)
    rmw<B>(A[6] + gun_store::volleys_reload + gun_store::gun2, add<B>, D[0]);  // add.b   d0,53(a6)
    put<B>(D[0], add<B>(D[0], D[0]));                                          // add.b   d0,d0
    rmw<B>(A[6] + gun_store::volleys, add<B>, D[0]);                           // add.b   d0,38(a6)
    rmw<B>(A[6] + gun_store::volleys_reload, add<B>, D[0]);                    // add.b   d0,39(a6)
    tst<W>(rd<W>(ram_stage_number));                                           // tst.w   ram_stage_number
    if (cc_eq()) {                                                             // bne.s   .second
        wr<W>(A[6] + part::hit_points, move<W>(0x0866));                       // move.w  #$866,24(a6)
    } else {
        cmp<W>(1, rd<W>(ram_stage_number));                            // .second: cmpi.w #1,ram_stage_number
        if (cc_eq()) wr<W>(A[6] + part::hit_points, move<W>(0x0B33));  // bne.s / move.w #$b33,24(a6)
    }
    clr<W>(ram_encounter_sprite_battery);                                 // .turrets: clr.w $10dc4e
    put(D[0], moveq(7));                                                  // moveq   #7,d0
    put(D[3], move<L>(0x4E000001));                                       // move.l  #$4e000001,d3
    wr<L>(ram_spawn_params + 0, move<L>(A[6]));                           // move.l  a6,ram_spawn_params
    wr<L>(ram_spawn_params + 4, move<L>(0xF9401400));                     // move.l  #$f9401400,+4
    wr<L>(ram_spawn_params + 8, move<L>(0x00004060));                     // move.l  #$4060,+8
    wr<L>(ram_spawn_params + 12, move<L>(0x01010030));                    // move.l  #$1010030,+12
    wr<L>(ram_spawn_params + 16, move<L>(ram_encounter_sprite_battery));  // move.l  #$10dc4e,+16
    JSR(0x02A3BC, create_task_with_block);                                // jsr     create_task_with_block
    wr<L>(ram_spawn_params + 4, move<L>(0xF9000F00));                     // move.l  #$f9000f00,+4
    TAIL(m68k_02A3CC);                                                    // bra.s   m68k_02A3CC
}

GAME_ROUTINE(0x02A3CC, m68k_02A3CC) {
    TAIL(create_task_with_block);  // jmp     create_task_with_block
}

GAME_ROUTINE(0x02A418, sprite_battery_frame) {
    put<W>(D[0], move<W>(rd<W>(ram_layer0_step_a)));        // move.w  $1013ca,d0
    put<W>(D[0], and_<W>(tile_enemy::whole_pixels, D[0]));  // andi.w  #$ffc0,d0
    rmw<W>(A[6] + head::pos_a, sub<W>, D[0]);               // sub.w   d0,2(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));       // move.w  2(a6),d0
    cmp<W>(sprite_battery::leave_low, D[0]);                // cmpi.w  #$ec00,d0
    if (cc_cc()) {                                          // bcs.s   .live
        cmp<W>(sprite_battery::leave_end, D[0]);            // cmpi.w  #$ee00,d0
        if (cc_cs()) TAIL(m68k_02A434);                     // bcs.s   m68k_02A434
    }
    tst<B>(rd<B>(A[6] + head::flags));  // .live: tst.b 1(a6)
    if (cc_mi()) RTS();                 // bmi.s   .done
    enemy_hit_flags();
    if (cc_eq()) TAIL(battery_colour_draw);  // beq.w   battery_colour_draw
    // The batteries' own hit flash: blink 0x35 becomes 0x36 through MOVEQ
    // (the whole of D0), other colours flip bit 0; not the shared step.
    rmw<B>(A[6], and_<B>, enemy::hit_clear);             // andi.b  #$e1,(a6)
    JSR(0x02A44C, score_add_hit);                        // jsr     score_add_hit
    put<B>(D[0], move<B>(rd<B>(A[6] + enemy::colour)));  // move.b  10(a6),d0
    cmp<B>(sprite_battery::colour_blink, D[0]);          // cmpi.b  #$35,d0
    if (cc_eq()) {                                       // bne.s   .flip
        put(D[0], moveq(sprite_battery::colour_hit));    // moveq   #$36,d0
    } else {
        put<B>(D[0], eor<B>(1, D[0]));  // .flip: eori.b #1,d0
    }
    tst<W>(rd<W>(A[6] + part::hit_points));           // tst.w   24(a6)
    if (cc_pl()) TAIL(battery_draw_guns);             // bpl.w   battery_draw_guns
    rmw<L>(A[6] + head::pos_a, add<L>, 0x04000400);   // addi.l  #$4000400,2(a6)
    put<W>(D[0], move<W>(0x0210));                    // move.w  #$210,d0
    JSR(0x02A474, score_add_kill_at);                 // jsr     score_add_kill_at
    put(D[0], moveq(0));                              // moveq   #0,d0
    put(D[2], moveq(2));                              // moveq   #2,d2
    JSR(0x02A47E, spawn_pool_b95c_objects);           // jsr     spawn_pool_b95c_objects
    rmw<L>(A[6] + head::pos_a, sub<L>, 0x04000400);   // subi.l  #$4000400,2(a6)
    wr<W>(ram_encounter_sprite_battery, move<W>(1));  // move.w  #1,$10dc4e
    TAIL(battery_explode);                            // bra.w   battery_explode
}

GAME_ROUTINE(0x02A434, m68k_02A434) {
    TAIL(object_delete);  // jmp     object_delete
}

}  // namespace game
