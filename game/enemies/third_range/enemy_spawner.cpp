// The enemy spawner (type 0x0200AC): an invisible object placed from the
// stage tables that, at a fixed interval, creates enemies of one type at
// its own position, each continuing the spawner's own movement script. It
// ends after its count of children or once it has left the view.
#include "game/enemies/first_range/first_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_0200AC_parts = 0x020164;  // the one part
constexpr uint32_t moves_with_screen = 2;              // first script word's low byte: not held to layer 0
}  // namespace

// Task and part fields of the spawner.
namespace spawner {
constexpr uint32_t child_type = 0x16;     /* task +0x16 word: type in byte +0x17 */
constexpr uint32_t child_type_b = 0x17;   /* task +0x17 byte */
constexpr uint32_t count = 0x18;          /* task +0x18 word: 0 = no limit; count in byte +0x19 */
constexpr uint32_t count_b = 0x19;        /* task +0x19 byte */
constexpr uint32_t timer = 0x1A;          /* task +0x1A byte: interval timer, reload in +0x1B */
constexpr uint32_t reload = 0x1B;         /* task +0x1B byte */
constexpr uint32_t seen = 0x06;           /* part +0x06 word: 1 once inside the view */
constexpr uint32_t free_moving = 0x08;    /* part +0x08 word: 1 = not held to layer 0 */
constexpr uint32_t block_script = 0x02;   /* SpawnParams +2 long: the children's movement script */
constexpr uint32_t block_position = 0x06; /* SpawnParams +6 long: their start position */
}  // namespace spawner

GAME_ROUTINE(0x0200AE, enemy_0200AC_init) {
    A[1] = A[6];                                            // movea.l a6,a1
    A[0] = rom_enemy_0200AC_parts;                          // lea     rom_enemy_0200AC_parts,a0
    JSR(0x0200BA, copy_part_templates);                     // jsr     copy_part_templates
    JSR(0x0200C0, place_from_stage_table);                  // jsr     place_from_stage_table
    A[0] = rd<L>(A[5] + task::script_ptr);                  // movea.l 18(a5),a0
    put<W>(D[0], move<W>(0x00FF));                          // move.w  #$ff,d0
    put<W>(D[0], and_<W>(rd<W>(postinc(A[0])), D[0]));      // and.w   (a0)+,d0
    cmp<W>(moves_with_screen, D[0]);                        // cmpi.w  #2,d0
    if (cc_eq()) {                                          // bne.s   .type
        wr<W>(A[6] + spawner::free_moving, move<W>(1));     // move.w  #1,8(a6)
        put<W>(D[0], move<W>(0x00FF));                      // move.w  #$ff,d0
        put<W>(D[0], and_<W>(rd<W>(postinc(A[0])), D[0]));  // and.w   (a0)+,d0
    }
    put<W>(D[1], move<W>(0x00FF));                      // .type: move.w #$ff,d1
    put<W>(D[1], and_<W>(rd<W>(postinc(A[0])), D[1]));  // and.w   (a0)+,d1
    put<W>(D[2], move<W>(0x00FF));                      // move.w  #$ff,d2
    put<W>(D[2], and_<W>(rd<W>(postinc(A[0])), D[2]));  // and.w   (a0)+,d2
    wr<W>(A[5] + spawner::child_type, move<W>(D[0]));   // move.w  d0,22(a5)
    wr<W>(A[5] + spawner::count, move<W>(D[1]));        // move.w  d1,24(a5)
    wr<W>(A[5] + spawner::timer, move<W>(D[2]));        // move.w  d2,26(a5)
    wr<L>(A[5] + task::script_ptr, move<L>(A[0]));      // move.l  a0,18(a5)
    RTS();                                              // rts
}

GAME_ROUTINE(0x0200F8, enemy_0200AC_update) {
    tst<W>(rd<W>(A[6] + spawner::free_moving));   // tst.w   8(a6)
    if (cc_eq()) JSR(0x020102, layer_lock_0);     // bne.s / jsr layer_lock_0
    JSR(0x020108, outside_view_test);             // jsr     outside_view_test
    if (cc_cc()) {                                // bcs.s   .outside
        wr<W>(A[6] + spawner::seen, move<W>(1));  // move.w  #1,6(a6)
    } else {
        tst<W>(rd<W>(A[6] + spawner::seen));  // .outside: tst.w 6(a6)
        if (cc_ne()) TAIL(m68k_020112);       // bne.s   m68k_020112
    }
    tst<W>(rd<W>(ram_freeze));                                             // tst.w   ram_freeze
    if (cc_ne()) RTS();                                                    // bne.s   .done
    rmw<B>(A[5] + spawner::timer, sub<B>, 1);                              // subq.b  #1,26(a5)
    if (cc_cc()) RTS();                                                    // bcc.s   .done
    wr<B>(A[5] + spawner::timer, move<B>(rd<B>(A[5] + spawner::reload)));  // move.b 27(a5),26(a5)
    wr<L>(ram_spawn_params + spawner::block_script,
          move<L>(rd<L>(A[5] + task::script_ptr)));  // move.l 18(a5),ram_spawn_params+2
    wr<L>(ram_spawn_params + spawner::block_position,
          move<L>(rd<L>(A[6] + head::pos_a)));                   // move.l 2(a6),ram_spawn_params+6
    put(D[0], moveq(7));                                         // moveq   #7,d0
    put(D[3], moveq(0));                                         // moveq   #0,d3
    put<B>(D[3], move<B>(rd<B>(A[5] + spawner::child_type_b)));  // move.b  23(a5),d3
    put(D[3], ror<L>(8, D[3]));                                  // ror.l   #8,d3
    put(D[3], or_<L>(0x00010000, D[3]));                         // ori.l   #$10000,d3
    JSR(0x020148, create_task_with_block);                       // jsr     create_task_with_block
    tst<W>(rd<W>(A[5] + spawner::count));                        // tst.w   24(a5)
    if (cc_eq()) RTS();                                          // beq.s   .done
    rmw<B>(A[5] + spawner::count_b, sub<B>, 1);                  // subq.b  #1,25(a5)
    if (cc_eq()) TAIL(m68k_020112);                              // beq.w   m68k_020112
    RTS();                                                       // .done: rts
}

GAME_ROUTINE(0x020112, m68k_020112) {
    TAIL(object_delete);  // jmp     object_delete
}

}  // namespace game
