// The homing turn step of the small guarded enemy family: a limited number
// of times, at a fixed interval, the enemy turns its part one direction step
// toward the target player; the family's frame step then recomputes its
// sprite frame from the direction.
#include "game/enemies/second_range/guarded_homing.h"

#include "game/enemies/second_range/second_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace guarded_homing {
// Task fields set up by the family's init.
constexpr uint32_t turn_timer = 0x1A;  /* byte */
constexpr uint32_t turn_reload = 0x1B; /* byte */
constexpr uint32_t turns_left = 0x1C;  /* word: 0 = no more turning */
}  // namespace guarded_homing

void homing_turn_step() {
    tst<W>(rd<W>(A[5] + guarded_homing::turns_left));               // tst.w   28(a5)
    if (cc_eq()) TAIL_UNWRITTEN(0x0188E2, small_enemy_fire_timer);  // beq.s m68k_0188E2
    rmw<B>(A[5] + guarded_homing::turn_timer, sub<B>, 1);           // subq.b  #1,26(a5)
    if (cc_cc()) TAIL_UNWRITTEN(0x0188E2, small_enemy_fire_timer);  // bcc.s m68k_0188E2
    wr<B>(A[5] + guarded_homing::turn_timer,
          move<B>(rd<B>(A[5] + guarded_homing::turn_reload)));  // move.b 27(a5),26(a5)
    rmw<W>(A[5] + guarded_homing::turns_left, sub<W>, 1);       // subq.w  #1,28(a5)
    // D1 holds the current direction when no player can be aimed at.
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d1
    JSR(0x0188C6, home_on_target_player);                  // jsr     home_on_target_player
    TAIL_UNWRITTEN(0x0188C6, small_enemy_frame_fire);
}

}  // namespace game
