// The timed blast: an invisible scene object that rides on layer 0 and
// counts frames. At frame 78 it sets off a cluster of explosions from a ROM
// list and raises the sprite battery's encounter word (its escorts blow
// up), at frame 102 it stamps a 6 x 20 tile picture into layer 1, and at
// frame 115 it ends.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_timed_blast_work = 0x0267CC;   // one word to task +0x16
constexpr uint32_t rom_timed_blast_parts = 0x0267D0;  // the one part
constexpr uint32_t rom_timed_blast_blasts =
    0x0268D4;  // 8-byte entries {w kind, w delay, l offset}; bit 15 of kind ends
}  // namespace

namespace timed_blast {
inline constexpr uint32_t counter = 0x06; /* part +0x06 word: frames counted */
inline constexpr uint16_t blast_frame = 0x4E, stamp_frame = 0x66, end_frame = 0x73;
inline constexpr uint32_t stamp_at = 0x60007C;
inline constexpr uint32_t stamp_tiles = 0x3E0008A4;
inline constexpr uint16_t kind_add = 0x8060;
inline constexpr uint32_t max_blasts = 256;  // entries of the blast list read at most
}  // namespace timed_blast

GAME_ROUTINE(0x0267AE, timed_blast_init) {
    A[0] = rom_timed_blast_parts;                                          // lea     rom_parts,a0
    JSR(0x0267B8, copy_part_templates);                                    // jsr     copy_part_templates
    wr<W>(A[5] + tile_enemy::work, move<W>(rd<W>(rom_timed_blast_work)));  // move.w  rom_work,22(a5)
    JSR(0x0267C4, place_from_stage_table);                                 // jsr     place_from_stage_table
    RTS();                                                                 // rts
}

// The blast: the encounter word, then one explosion per list entry. Ends
// the routine when the list's end is reached.
static void timed_blast_cluster() {
    wr<W>(ram_encounter_sprite_battery, move<W>(1));  // move.w  #1,$10dc4e
    JSR(0x026834, fx_preset_type18);                  // jsr     fx_preset_type18
    wr<W>(ram_spawn_params + 20, move<W>(0x0101));    // move.w  #$101,+20
    wr<W>(ram_spawn_params + 22, move<W>(0));         // move.w  #0,+22
    wr<W>(ram_spawn_params + 24, move<W>(0));         // move.w  #0,+24
    A[1] = rom_timed_blast_blasts;                    // lea     rom_blasts,a1
    // Mended: the game reads entries until one with bit 15 set, so a list
    // without its end mark explodes without end; here it stops after
    // max_blasts entries.
    for (uint32_t n = 0; n < timed_blast::max_blasts; ++n) {
        put<W>(D[0], move<W>(rd<W>(postinc(A[1]))));                   // .entry: move.w (a1)+,d0
        wr<W>(ram_spawn_params + 26, move<W>(D[0]));                   // move.w  d0,+26
        if (cc_mi()) RTS();                                            // bmi.s   .done
        rmw<W>(ram_spawn_params + 26, add<W>, timed_blast::kind_add);  // addi.w #$8060,+26
        wr<W>(ram_spawn_params + 28, move<W>(rd<W>(postinc(A[1]))));   // move.w (a1)+,+28
        wr<L>(ram_spawn_params + 4, move<L>(rd<L>(postinc(A[1]))));    // move.l (a1)+,+4
        JSR(0x02686C, random_byte_7f);                                 // jsr     random_byte_7f
        put<B>(D[0], and_<B>(0x1F, D[0]));                             // andi.b  #$1f,d0
        put<B>(D[0], add<B>(0x18, D[0]));                              // addi.b  #$18,d0
        wr<B>(ram_spawn_params + 10, move<B>(D[0]));                   // move.b  d0,+10
        JSR(0x026880, random_byte_7f);                                 // jsr     random_byte_7f
        put<B>(D[0], and_<B>(0x1F, D[0]));                             // andi.b  #$1f,d0
        put<B>(D[0], sub<B>(0x10, D[0]));                              // subi.b  #$10,d0
        wr<B>(ram_spawn_params + 11, move<B>(D[0]));                   // move.b  d0,+11
        put(D[4], move<L>(0x0001000C));                                // move.l  #$1000c,d4
        JSR(0x02689A, random_byte_3f);                                 // jsr     random_byte_3f
        if (cc_eq()) put(D[4], move<L>(0x00010004));                   // bne.s / move.l #$10004,d4
        wr<L>(ram_spawn_params + 16, move<L>(D[4]));                   // move.l  d4,+16
        push<L>(move<L>(A[1]));                                        // move.l  a1,-(sp)
        JSR(0x0268B0, effect_spawn);                                   // jsr     effect_spawn
        A[1] = pop<L>();                                               // movea.l (sp)+,a1
    }
    RTS();
}

GAME_ROUTINE(0x0267EC, timed_blast_frame) {
    tst<W>(rd<W>(ram_freeze));                                             // tst.w   ram_freeze
    if (cc_ne()) RTS();                                                    // bne.s   .done
    rmw<W>(A[6] + timed_blast::counter, add<W>, 1);                        // addq.w  #1,6(a6)
    cmp<W>(timed_blast::end_frame, rd<W>(A[6] + timed_blast::counter));    // cmpi.w  #$73,6(a6)
    if (cc_eq()) TAIL(m68k_026802);                                        // beq.s   m68k_026802
    cmp<W>(timed_blast::blast_frame, rd<W>(A[6] + timed_blast::counter));  // cmpi.w #$4e,6(a6)
    if (cc_eq()) return timed_blast_cluster();                             // beq.s   .blast
    cmp<W>(timed_blast::stamp_frame, rd<W>(A[6] + timed_blast::counter));  // cmpi.w #$66,6(a6)
    if (cc_eq()) {                                                         // bne.s   .ride
        A[0] = timed_blast::stamp_at;                                      // lea     $60007c,a0
        put(D[0], move<L>(timed_blast::stamp_tiles));                      // move.l  #$3e0008a4,d0
        put(D[2], moveq(5));                                               // moveq   #5,d2
        put(D[3], moveq(0x13));                                            // moveq   #$13,d3
        JSR(0x026822, fill_tile_block);                                    // jsr     fill_tile_block
    }
    put<W>(D[0], move<W>(rd<W>(ram_layer0_step_a)));        // .ride: move.w $1013ca,d0
    put<W>(D[0], and_<W>(tile_enemy::whole_pixels, D[0]));  // andi.w  #$ffc0,d0
    rmw<W>(A[6] + head::pos_a, sub<W>, D[0]);               // sub.w   d0,2(a6)
    RTS();                                                  // rts
}

GAME_ROUTINE(0x026802, m68k_026802) {
    TAIL(object_delete);  // jmp     object_delete
}

}  // namespace game
