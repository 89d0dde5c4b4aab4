// Objects a parent enemy launches from one of its part positions with a
// speed and a direction, then left to the library's animation step; the
// heading kind also takes one of 32 pictures by its direction and a mask
// that flips its code to the next picture and back. Also here: the init of
// an enemy placed from the stage tables, whose per-frame code lies only in
// the program ROM, and the last part of an enemy's death sequence.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_launched_object_parts = 0x02B650;
constexpr uint32_t rom_launched_object_heading_parts = 0x02B9A4;
}  // namespace

namespace launched_object {
inline constexpr uint32_t origin = 0x10;             /* task +0x10 long: the parent's part record */
inline constexpr uint32_t offset = 0x14;             /* task +0x14 long: added to that part's position long */
inline constexpr uint32_t heading = 0x18;            /* task +0x18 word: speed (high byte), direction (low byte) */
inline constexpr uint32_t counters = 0x1C;           /* task +0x1C long: heading kind: 0x02020200 */
inline constexpr uint32_t heading_copy = 0x20;       /* task +0x20 word: heading kind */
inline constexpr uint32_t flicker = 0x22;            /* task +0x22 word: code XOR (code + 4) */
inline constexpr uint16_t first_code_base = 0x0DE4;  // subtracted: direction set 0 is code 0xF21C
}  // namespace launched_object

namespace {
constexpr uint32_t rom_table_placed_enemy_parts = 0x02CCD0;
constexpr uint32_t rom_table_placed_enemy_work = 0x02CCB8;  // 12 words to task +0x16..+0x2D
}  // namespace

namespace table_placed_enemy {
inline constexpr uint32_t stage_byte = 0x1F; /* task +0x1F byte: lowered by 4 x stage number */
}  // namespace table_placed_enemy

// Part 0 at the parent part's position plus the offset.
static void launched_object_place() {
    A[1] = rd<L>(A[5] + launched_object::origin);                    // movea.l 16(a5),a1
    put(D[0], move<L>(rd<L>(A[1] + head::pos_a)));                   // move.l  2(a1),d0
    put(D[0], add<L>(rd<L>(A[5] + launched_object::offset), D[0]));  // add.l   20(a5),d0
    wr<L>(A[6] + head::pos_a, move<L>(D[0]));                        // move.l  d0,2(a6)
}

GAME_ROUTINE(0x02B62E, launched_object_init) {
    A[0] = rom_launched_object_parts;    // lea     rom_parts,a0
    A[1] = A[6];                         // movea.l a6,a1
    JSR(0x02B63A, copy_part_templates);  // jsr     copy_part_templates
    launched_object_place();
    wr<W>(A[6] + head::speed, move<W>(rd<W>(A[5] + launched_object::heading)));  // move.w 24(a5),26(a6)
    RTS();                                                                       // rts
}

GAME_ROUTINE(0x02B958, launched_heading_object_init) {
    A[0] = rom_launched_object_heading_parts;  // lea     rom_heading_parts,a0
    A[1] = A[6];                               // movea.l a6,a1
    JSR(0x02B964, copy_part_templates);        // jsr     copy_part_templates
    launched_object_place();
    put<W>(D[0], move<W>(rd<W>(A[5] + launched_object::heading)));  // move.w  24(a5),d0
    wr<W>(A[6] + head::speed, move<W>(D[0]));                       // move.w  d0,26(a6)
    wr<W>(A[5] + launched_object::heading_copy, move<W>(D[0]));     // move.w  d0,32(a5)
    put<B>(D[0], add<B>(1, D[0]));                                  // addq.b  #1,d0
    put<W>(D[0], add<W>(D[0], D[0]));                               // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                               // add.w   d0,d0
    put<W>(D[0], and_<W>(0x00F8, D[0]));                            // andi.w  #$f8,d0
    put<W>(D[0], sub<W>(launched_object::first_code_base, D[0]));   // subi.w  #$de4,d0
    wr<W>(A[6] + head::code, move<W>(D[0]));                        // move.w  d0,12(a6)
    put<W>(D[1], move<W>(D[0]));                                    // move.w  d0,d1
    put<W>(D[1], add<W>(4, D[1]));                                  // addq.w  #4,d1
    put<W>(D[1], eor<W>(D[0], D[1]));                               // eor.w   d0,d1
    wr<W>(A[5] + launched_object::flicker, move<W>(D[1]));          // move.w  d1,34(a5)
    wr<L>(A[5] + launched_object::counters, move<L>(0x02020200));   // move.l  #$2020200,28(a5)
    RTS();                                                          // rts
}

GAME_ROUTINE(0x02CC76, table_placed_enemy_init) {
    A[0] = rom_table_placed_enemy_parts;                    // lea     rom_parts,a0
    A[1] = A[6];                                            // movea.l a6,a1
    JSR(0x02CC82, copy_part_templates);                     // jsr     copy_part_templates
    wr<L>(A[5] + tile_enemy::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = rom_table_placed_enemy_work;                     // lea     rom_work,a0
    enemy_copy_work_words(12);
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));               // move.w  ram_stage_number,d0
    put<B>(D[0], add<B>(D[0], D[0]));                             // add.b   d0,d0
    put<B>(D[0], add<B>(D[0], D[0]));                             // add.b   d0,d0
    rmw<B>(A[5] + table_placed_enemy::stage_byte, sub<B>, D[0]);  // sub.b   d0,31(a5)
    TAIL(m68k_02CCB2);                                            // runs on into m68k_02CCB2
}

GAME_ROUTINE(0x02CCB2, m68k_02CCB2) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

// The end of a death sequence entered in the middle: the bytes at its entry
// mean the three operations of its first line; then three explosions (the
// first with D2/D3 as they stand) and the death animation with the other
// parts released.
GAME_ROUTINE(0x02C8C8, m68k_02C8C8) {
    put<B>(D[0], or_<B>(rd<B>(A[4] + 6), D[0]));        // or.b    6(a4),d0
    rmw<B>(A[6], or_<B>, 0x2E);                         // ori.b   #$2e,(a6)
    put<B>(D[2], or_<B>(0x3C, D[2]));                   // ori.b   #$3c,d2
    rmw<B>(postinc(A[0]), or_<B>, 0);                   // ori.b   #0,(a0)+
    JSR(0x02C8DA, effect_spawn);                        // jsr     effect_spawn
    wr<W>(ram_spawn_params + 6, move<W>(0));            // move.w  #0,+6
    wr<W>(ram_spawn_params + 10, move<W>(0x04A0));      // move.w  #$4a0,+10
    wr<L>(ram_spawn_params + 26, move<L>(0x802C0008));  // move.l  #$802c0008,+26
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));      // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris));                  // move.l  #$180000,d3
    JSR(0x02C904, effect_spawn);                        // jsr     effect_spawn
    wr<L>(ram_spawn_params + 4, move<L>(0x00000300));   // move.l  #$300,+4
    clr<W>(ram_spawn_params + 10);                      // clr.w   +10
    wr<L>(ram_spawn_params + 26, move<L>(0x80240004));  // move.l  #$80240004,+26
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));      // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris));                  // move.l  #$180000,d3
    JSR(0x02C92C, effect_spawn);                        // jsr     effect_spawn
    clr<W>(A[6] + head::anim_timer);                    // clr.w   16(a6)
    TAIL(m68k_02C932);                                  // runs on into m68k_02C932
}

GAME_ROUTINE(0x02C932, m68k_02C932) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

}  // namespace game
