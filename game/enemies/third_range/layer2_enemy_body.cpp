// The large enemy on tile layer 2 (type 0x02341A): its init and the
// body's picture. The body is not a sprite but a block of tiles written
// into the tile map of layer 2, and the whole layer scrolls with the body;
// sprite parts ride on it. Here: the init that lines the layer up with the
// body, the three tile blocks of the two forms, the exit stubs of its
// per-frame routine, and the small routines the body and its pods share:
// the tether that keeps a pod anchor beside the body, the sprite pieces on
// top of the tiles, the pods' shadow, and the damage a lost pod passes on
// to the gun part.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/third_range/third_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_02341A_task_template = 0x0235B6;   // 32 bytes to task +22..+53
constexpr uint32_t rom_enemy_02341A_parts = 0x0235D6;           // the 22 part records
constexpr uint32_t rom_enemy_02341A_attached_lists = 0x02383E;  // a long per stage number
constexpr uint32_t rom_enemy_02341A_pod_damage = 0x02484E;      // a word per stage number

constexpr uint32_t start_position = 0xDC001E00;
constexpr uint32_t layer2_scroll_a = ram_layer_scroll + 8;  // word, whole pixels
constexpr uint32_t layer2_step_a = ram_layer_steps + 8;     // word, 10.6
constexpr uint32_t layer2_step_b = ram_layer_steps + 10;    // word, 10.6
constexpr uint32_t body_tile_attr = 0x7D00;
constexpr uint16_t piece_attr = 0x2E10;
}  // namespace

GAME_ROUTINE(0x02341C, enemy_02341A_init) {
    A[1] = A[6];                                                   // movea.l a6,a1
    A[0] = rom_enemy_02341A_parts;                                 // lea     rom_enemy_02341A_parts,a0
    JSR(0x023428, copy_part_templates);                            // jsr     copy_part_templates
    A[0] = rom_enemy_02341A_attached_lists;                        // lea     rom_enemy_02341A_attached_lists,a0
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                // move.w  ram_stage_number,d0
    put<W>(D[0], add<W>(D[0], D[0]));                              // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                              // add.w   d0,d0
    A[0] = rd<L>(A[0] + sext<W>(D[0]));                            // movea.l 0(a0,d0.w),a0
    wr<L>(A[5] + layer2_enemy::attached, move<L>(A[0]));           // move.l  a0,54(a5)
    clr<W>(ram_encounter_10DC50);                                  // clr.w   ram_encounter_words
    clr<W>(ram_escorts_alive);                                     // clr.w   ram_encounter_words+2
    rmw<B>(ram_stage_obj_flags, or_<B>, layer2_enemy::on_layer2);  // ori.b #1,ram_stage_obj_flags
    put(D[0], move<L>(0x80000007));                                // move.l  #$80000007,d0
    put<B>(D[2], move<B>(0x10));                                   // move.b  #$10,d2
    JSR(0x02345C, sound_crossfade_music);                          // jsr     sound_crossfade_music
    A[0] = rom_enemy_02341A_task_template;                         // lea     rom_enemy_02341A_task_template,a0
    put(D[0], moveq(0));                                           // moveq   #0,d0
    wr<W>(A[5] + 16, move<W>(D[0]));                               // move.w  d0,16(a5)
    wr<W>(A[5] + 18, move<W>(D[0]));                               // move.w  d0,18(a5)
    wr<W>(A[5] + 20, move<W>(D[0]));                               // move.w  d0,20(a5)
    A[1] = A[5] + layer2_enemy::hit_points;                        // lea     22(a5),a1
    wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));           // move.l  (a0)+,(a1)+
    wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));           // move.w  (a0)+,(a1)+
    for (int i = 0; i < 5; ++i) wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));  // move.l (a0)+,(a1)+
    for (int i = 0; i < 3; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    wr<L>(A[5] + layer2_enemy::hit_points, move<L>(0x0000D7A0));                      // move.l  #$d7a0,22(a5)
    cmp<W>(1, rd<W>(ram_stage_number));                                               // cmpi.w  #1,ram_stage_number
    if (cc_eq()) wr<L>(A[5] + layer2_enemy::hit_points, move<L>(0x00012DE0));         // bne.s / move.l #$12de0,22(a5)
    cmp<W>(2, rd<W>(ram_stage_number));                                               // cmpi.w  #2,ram_stage_number
    if (cc_eq()) wr<L>(A[5] + layer2_enemy::hit_points, move<L>(0x00014370));         // bne.s / move.l #$14370,22(a5)
    wr<L>(A[6] + head::pos_a, move<L>(start_position));                               // move.l  #$dc001e00,2(a6)
    put<W>(D[7], move<W>(rd<W>(ram_pan_offset)));                                     // move.w  ram_pan_offset,d7
    rmw<W>(A[6] + head::pos_b, sub<W>, D[7]);                                         // sub.w   d7,4(a6)
    JSR(0x0234C2, clear_layer2);                                                      // jsr     clear_layer2
    clr<W>(layer2_scroll_a);                                                          // clr.w   ram_layer_scroll+8
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));                                 // move.w  2(a6),d0
    put<W>(D[0], sub<W>(0x2800, D[0]));                                               // subi.w  #$2800,d0
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));                                 // move.w  4(a6),d1
    put<W>(D[1], sub<W>(0x1E00, D[1]));                                               // subi.w  #$1e00,d1
    put<W>(D[1], add<W>(rd<W>(ram_pan_offset), D[1]));                                // add.w   ram_pan_offset,d1
    rmw<W>(layer2_step_a, sub<W>, D[0]);                                              // sub.w   d0,ram_layer_steps+8
    rmw<W>(layer2_step_b, sub<W>, D[1]);                                              // sub.w   d1,ram_layer_steps+10
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));                                    // move.l  2(a6),d0
    wr<L>(A[6] + layer2_enemy::delay_line, move<L>(D[0]));                            // move.l  d0,$34(a6)
    wr<L>(A[6] + layer2_enemy::delay_line + 4, move<L>(D[0]));                        // move.l  d0,$38(a6)
    wr<L>(A[6] + layer2_enemy::delay_line + 8, move<L>(D[0]));                        // move.l  d0,$3c(a6)
    RTS();                                                                            // rts
}

// The three tile blocks: each loads the first map entry, the first entry
// value and the block's columns and rows, and runs on into its jump to
// fill_tile_block.
GAME_ROUTINE(0x023502, enemy_02341A_tiles_half1) {
    A[0] = ram_layer2_tiles + 0x340;                    // lea     $700340,a0
    put(D[0], move<L>(body_tile_attr << 16 | 0x3190));  // move.l  #$7d003190,d0
    put(D[2], moveq(6));                                // moveq   #6,d2
    put(D[3], moveq(7));                                // moveq   #7,d3
    TAIL(m68k_023512);                                  // runs on into m68k_023512
}

GAME_ROUTINE(0x023512, m68k_023512) {
    TAIL(fill_tile_block);  // jmp     fill_tile_block
}

GAME_ROUTINE(0x023518, enemy_02341A_tiles_half2) {
    A[0] = ram_layer2_tiles + 0x324;                    // lea     $700324,a0
    put(D[0], move<L>(body_tile_attr << 16 | 0x31C8));  // move.l  #$7d0031c8,d0
    put(D[2], moveq(6));                                // moveq   #6,d2
    put(D[3], moveq(7));                                // moveq   #7,d3
    TAIL(m68k_023528);                                  // runs on into m68k_023528
}

GAME_ROUTINE(0x023528, m68k_023528) {
    TAIL(fill_tile_block);  // jmp     fill_tile_block
}

GAME_ROUTINE(0x02352E, enemy_02341A_tiles_whole) {
    A[0] = ram_layer2_tiles + 0x340;                    // lea     $700340,a0
    put(D[0], move<L>(body_tile_attr << 16 | 0x3200));  // move.l  #$7d003200,d0
    put(D[2], moveq(13));                               // moveq   #13,d2
    put(D[3], moveq(7));                                // moveq   #7,d3
    TAIL(m68k_02353E);                                  // runs on into m68k_02353E
}

GAME_ROUTINE(0x02353E, m68k_02353E) {
    TAIL(fill_tile_block);  // jmp     fill_tile_block
}

// The exits of the per-frame routine.
GAME_ROUTINE(0x023AC4, m68k_023AC4) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x023BC8, m68k_023BC8) {
    TAIL(sound_request_new);  // jmp     sound_request_new
}

GAME_ROUTINE(0x024362, m68k_024362) {
    TAIL(hit_all_flagged_records);  // jmp     hit_all_flagged_records
}

// Keeps the record at A6 + D6.w inside a box around the record at A6 + D5.w:
// D3/D4 the upper/lower limit of the difference on axis B, D1/D2 on axis A.
// D5 comes back with both differences as measured (B high, A low).
GAME_ROUTINE(0x0246FE, enemy_02341A_tether_part) {
    A[1] = A[6];                                                        // movea.l a6,a1
    adda_w(A[1], D[6]);                                                 // adda.w  d6,a1
    A[0] = A[6];                                                        // movea.l a6,a0
    adda_w(A[0], D[5]);                                                 // adda.w  d5,a0
    put(D[5], move<L>(rd<L>(A[1] + head::pos_a)));                      // move.l  2(a1),d5
    put<W>(D[5], sub<W>(rd<W>(A[0] + head::pos_b), D[5]));              // sub.w   4(a0),d5
    cmp<W>(D[3], D[5]);                                                 // cmp.w   d3,d5
    if (cc_ge()) {                                                      // blt.s   .low_b
        wr<W>(A[1] + head::pos_b, move<W>(rd<W>(A[0] + head::pos_b)));  // move.w 4(a0),4(a1)
        rmw<W>(A[1] + head::pos_b, add<W>, D[3]);                       // add.w   d3,4(a1)
    } else {
        cmp<W>(D[4], D[5]);                                                 // .low_b: cmp.w d4,d5
        if (cc_le()) {                                                      // bgt.s   .axis_a
            wr<W>(A[1] + head::pos_b, move<W>(rd<W>(A[0] + head::pos_b)));  // move.w 4(a0),4(a1)
            rmw<W>(A[1] + head::pos_b, add<W>, D[4]);                       // add.w   d4,4(a1)
        }
    }
    put(D[5], swap(D[5]));                                              // .axis_a: swap d5
    put<W>(D[5], sub<W>(rd<W>(A[0] + head::pos_a), D[5]));              // sub.w   2(a0),d5
    cmp<W>(D[1], D[5]);                                                 // cmp.w   d1,d5
    if (cc_ge()) {                                                      // blt.s   .low_a
        wr<W>(A[1] + head::pos_a, move<W>(rd<W>(A[0] + head::pos_a)));  // move.w 2(a0),2(a1)
        rmw<W>(A[1] + head::pos_a, add<W>, D[1]);                       // add.w   d1,2(a1)
        RTS();                                                          // rts
    }
    cmp<W>(D[2], D[5]);                                             // .low_a: cmp.w d2,d5
    if (cc_gt()) RTS();                                             // bgt.s   .done
    wr<W>(A[1] + head::pos_a, move<W>(rd<W>(A[0] + head::pos_a)));  // move.w  2(a0),2(a1)
    rmw<W>(A[1] + head::pos_a, add<W>, D[2]);                       // add.w   d2,2(a1)
    RTS();                                                          // .done: rts
}

// The record at A6 once more as a shadow below it; the shadow grows out to
// its full offset over the first 64 frames of shadows.
GAME_ROUTINE(0x0247CE, enemy_02341A_draw_shadow) {
    btst<B>(layer2_enemy::shadows_bit, rd<B>(A[5] + layer2_enemy::phase_flags));          // btst #6,53(a5)
    if (cc_eq()) RTS();                                                                   // beq.s   .done
    push(move<W>(rd<W>(A[6] + head::attr)));                                              // move.w  10(a6),-(a7)
    wr<W>(A[6] + head::attr, move<W>(piece_attr));                                        // move.w  #$2e10,10(a6)
    push(move<L>(rd<L>(A[6] + head::pos_a)));                                             // move.l  2(a6),-(a7)
    put(D[0], move<L>(0xFE0001C0));                                                       // move.l  #$fe0001c0,d0
    rmw<B>(A[5] + layer2_enemy::phase_flags, bset<B>, layer2_enemy::shadow_counted_bit);  // bset #5,53(a5)
    if (cc_eq()) rmw<W>(A[5] + layer2_enemy::shadow_growth, add<W>, 1);                   // bne.s / addq.w #1,48(a5)
    put<W>(D[7], move<W>(rd<W>(A[5] + layer2_enemy::shadow_growth)));                     // move.w  48(a5),d7
    put<W>(D[7], lsr<W>(2, D[7]));                                                        // lsr.w   #2,d7
    cmp<W>(15, D[7]);                                                                     // cmpi.w  #15,d7
    if (cc_ls()) {                                                                        // bhi.s   .draw
        put(D[0], moveq(0));                                                              // moveq   #0,d0
        put(D[1], moveq(0));                                                              // moveq   #0,d1
        do {
            put<W>(D[1], add<W>(0xFFE0, D[1]));  // .grow: addi.w #$ffe0,d1
            put<W>(D[0], add<W>(0x001C, D[0]));  // addi.w  #$1c,d0
        } while (dbra(D[7]));                    // dbra    d7,.grow
        put(D[1], swap(D[1]));                   // swap    d1
        put<W>(D[1], move<W>(D[0]));             // move.w  d0,d1
        put(D[0], move<L>(D[1]));                // move.l  d1,d0
    }
    rmw<L>(A[6] + head::pos_a, add<L>, D[0]);      // .draw: add.l d0,2(a6)
    JSR(0x024824, sprite_put_object);              // jsr     sprite_put_object
    wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));  // move.l  (a7)+,2(a6)
    wr<W>(A[6] + head::attr, move<W>(pop<W>()));   // move.w  (a7)+,10(a6)
    RTS();                                         // .done: rts
}

// A lost pod's damage off the gun part's hit points, and the players who
// shot it into the gun part's hit flags.
GAME_ROUTINE(0x024830, enemy_02341A_pod_core_damage) {
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                             // move.w  ram_stage_number,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                           // add.w   d0,d0
    put<W>(D[0], move<W>(rd<W>(rom_enemy_02341A_pod_damage + sext<W>(D[0]))));  // move.w damage(pc,d0.w),d0
    rmw<W>(ram_layer2_gun_hit_points, sub<W>, D[0]);                            // sub.w   d0,$105134
    put(D[0], moveq(0x18));                                                     // moveq   #$18,d0
    put(D[0], and_<L>(D[1], D[0]));                                             // and.l   d1,d0
    rmw<B>(ram_layer2_gun_flags, or_<B>, D[0]);                                 // or.b    d0,$10511c
    RTS();                                                                      // rts
}

// One sprite piece of the body at fixed offsets from part 0.
static void layer2_enemy_piece(int16_t da, int16_t db, uint16_t code, uint16_t size) {
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));       // move.w  2(a6),d1
    put<W>(D[1], add<W>(static_cast<uint16_t>(da), D[1]));  // addi.w  #da,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));       // move.w  4(a6),d2
    put<W>(D[2], add<W>(static_cast<uint16_t>(db), D[2]));  // addi.w  #db,d2
    put<W>(D[4], move<W>(code));                            // move.w  #code,d4
    put<W>(D[5], move<W>(size));                            // move.w  #size,d5
}

GAME_ROUTINE(0x024854, enemy_02341A_draw_body) {
    put<W>(D[3], move<W>(piece_attr));         // move.w  #$2e10,d3
    tst<B>(rd<B>(A[6] + layer2_enemy::form));  // tst.b   8(a6)
    if (cc_eq()) {                             // bne.s   .second
        layer2_enemy_piece(0x0780, 0x0540, 0x90AA, 0x0303);
        JSR(0x024874, sprite_put_regs);  // jsr     sprite_put_regs
        layer2_enemy_piece(-0x1480, 0x0900, 0x90B3, 0x0703);
        JSR(0x024892, sprite_put_regs);  // jsr     sprite_put_regs
        layer2_enemy_piece(-0x2080, -0x08C0, 0x90C8, 0x0305);
        TAIL(m68k_0248AE);  // bra.w   m68k_0248AE
    }
    layer2_enemy_piece(0x0A80, -0x02C0, 0x90D7, 0x0203);  // .second
    JSR(0x0248CE, sprite_put_regs);                       // jsr     sprite_put_regs
    layer2_enemy_piece(0x0480, 0x0540, 0x90F2, 0x0203);
    JSR(0x0248EC, sprite_put_regs);  // jsr     sprite_put_regs
    layer2_enemy_piece(-0x0B80, 0x0740, 0x90F8, 0x0402);
    JSR(0x02490A, sprite_put_regs);  // jsr     sprite_put_regs
    layer2_enemy_piece(-0x1780, 0x0540, 0x9100, 0x0303);
    JSR(0x024928, sprite_put_regs);  // jsr     sprite_put_regs
    layer2_enemy_piece(-0x1F80, -0x08C0, 0x9109, 0x0205);
    TAIL(m68k_02493A);  // runs on into m68k_02493A
}

GAME_ROUTINE(0x0248AE, m68k_0248AE) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

GAME_ROUTINE(0x02493A, m68k_02493A) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

}  // namespace game
