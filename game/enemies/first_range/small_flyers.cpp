// The routines the eight small one-part flyers share: the stage hit-point
// rule of their inits, the aimed frame and its shot from one of 32 muzzle
// points, the drawing tail with its half-size shadow, the frames chosen by
// a direction, and the leave step of the flyers that stop and fly away.
#include "game/enemies/first_range/small_flyers.h"
#include "game/enemies/enemy_steps.h"

namespace game {
using namespace k68;

namespace group1 {
constexpr uint16_t stage_hp_id = 2;  // stage id 2 played as the first stage ...
constexpr uint16_t stage_hp = 21;    // ... gives every flyer 21 hit points
constexpr uint16_t first_code = 0x8101;
}  // namespace group1

GAME_ROUTINE(0x00CA3C, enemy_group1_stage_hp) {
    cmp<W>(group1::stage_hp_id, rd<W>(ram_stage_id));           // cmpi.w  #2,ram_stage_id
    if (cc_ne()) RTS();                                         // bne.s   .done
    tst<W>(rd<W>(ram_stage_number));                            // tst.w   ram_stage_number
    if (cc_ne()) RTS();                                         // bne.s   .done
    wr<W>(A[6] + part::hit_points, move<W>(group1::stage_hp));  // move.w  #21,24(a6)
    RTS();                                                      // .done: rts
}

// D1.w = frame offset, D2.w = muzzle index.
GAME_ROUTINE(0x00CB3A, enemy_group1_aim_frame) {
    wr<W>(A[6] + group1::muzzle, move<W>(D[2]));     // move.w  d2,28(a6)
    put<W>(D[1], add<W>(group1::first_code, D[1]));  // addi.w  #$8101,d1
    wr<W>(A[6] + head::code, move<W>(D[1]));         // move.w  d1,12(a6)
    TAIL(enemy_group1_fire_step);
}

// Every (+25) + 1 frames a bullet at the target player from the muzzle of
// word +28, while the part is inside the firing box and nothing is frozen.
GAME_ROUTINE(0x00CB46, enemy_group1_fire_step) {
    rmw<B>(A[5] + group1::fire_count, sub<B>, 1);                                  // subq.b  #1,24(a5)
    if (cc_cc()) return group1_draw();                                             // bcc.s   enemy_group1_draw
    wr<B>(A[5] + group1::fire_count, move<B>(rd<B>(A[5] + group1::fire_reload)));  // move.b 25(a5),24(a5)
    JSR(0x00CB56, outside_box_test);                                               // jsr     outside_box_test
    if (cc_cs()) return group1_draw();                                             // bcs.s   enemy_group1_draw
    tst<W>(rd<W>(ram_freeze));                                                     // tst.w   ram_freeze
    if (cc_ne()) return group1_draw();                                             // bne.s   enemy_group1_draw
    JSR(0x00CB64, angle_to_target_player);                                         // jsr     angle_to_target_player
    if (cc_cs()) return group1_draw();                                             // bcs.s   enemy_group1_draw
    put<W>(D[2], move<W>(rd<W>(A[6] + group1::muzzle)));                           // move.w  28(a6),d2
    enemy_muzzle_axes(rom_enemy_group1_muzzles);
    put(D[0], moveq(group1_bullet));   // moveq   #7,d0
    put(D[3], moveq(0));               // moveq   #0,d3
    JSR(0x00CB8A, fire_bullet_plain);  // jsr     fire_bullet_plain
    return group1_draw();
}

GAME_ROUTINE(0x00CB9E, m68k_00CB9E) {
    TAIL(sprite_put_shadow_object);  // jmp     sprite_put_shadow_object
}

// Speeds the part up to 28 and turns its heading two steps at a time
// toward the reverse of its first heading.
GAME_ROUTINE(0x00CF80, enemy_group1_leave_step) {
    cmp<B>(group1::leave_speed, rd<B>(A[6] + head::speed));                                  // cmpi.b  #28,26(a6)
    if (cc_ne()) {                                                                           // beq.s   .turn
        rmw<B>(A[5] + group1::speed_count, sub<B>, 1);                                       // subq.b  #1,32(a5)
        if (cc_cs()) {                                                                       // bcc.s   .turn
            wr<B>(A[5] + group1::speed_count, move<B>(rd<B>(A[5] + group1::speed_reload)));  // move.b 33(a5),32(a5)
            rmw<B>(A[6] + head::speed, add<B>, 1);                                           // addq.b  #1,26(a6)
        }
    }
    tst<W>(rd<W>(A[5] + group1::leave_turn_done));       // .turn: tst.w 30(a5)
    if (cc_ne()) TAIL(enemy_group1_frame_from_heading);  // bne.s   enemy_group1_frame_from_heading
    rmw<B>(A[5] + group1::leave_turn, sub<B>, 1);        // subq.b  #1,26(a5)
    if (cc_cc()) TAIL(enemy_group1_frame_from_heading);  // bcc.s   enemy_group1_frame_from_heading
    wr<B>(A[5] + group1::leave_turn, move<B>(rd<B>(A[5] + group1::leave_turn_reload)));  // move.b 27(a5),26(a5)
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));                                // move.b  27(a6),d1
    put<B>(D[1], add<B>(rd<B>(A[5] + group1::leave_turn_step), D[1]));                   // add.b 28(a5),d1
    // Kept as the game does it: the heading is masked even, so an odd
    // target heading is never reached and the turning goes on.
    put<B>(D[1], and_<B>(0x3E, D[1]));                    // andi.b  #$3e,d1
    wr<B>(A[6] + head::direction, move<B>(D[1]));         // move.b  d1,27(a6)
    cmp<B>(rd<B>(A[5] + group1::reverse_heading), D[1]);  // cmp.b   34(a5),d1
    if (cc_ne()) TAIL(enemy_group1_frame_from_dir);       // bne.s   enemy_group1_frame_from_dir
    wr<W>(A[5] + group1::leave_turn_done, move<W>(1));    // move.w  #1,30(a5)
    TAIL(enemy_group1_frame_from_heading);
}

GAME_ROUTINE(0x00CFC6, enemy_group1_frame_from_heading) {
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d1
    TAIL(enemy_group1_frame_from_dir);
}

// D1.b = direction: 17 orientations, directions above 0x20 mirrored.
GAME_ROUTINE(0x00CFCA, enemy_group1_frame_from_dir) {
    rmw<B>(A[6] + head::attr_low, and_<B>, 0xF3);  // andi.b  #$f3,11(a6)
    cmp<B>(0x20, D[1]);                            // cmpi.b  #$20,d1
    if (cc_hi()) {                                 // bls.s   .frame
        put<B>(D[1], neg<B>(D[1]));                // neg.b   d1
        rmw<W>(A[6] + head::attr, or_<W>, 4);      // ori.w   #4,10(a6)
    }
    put<W>(D[1], add<W>(1, D[1]));                   // .frame: addq.w #1,d1
    put<W>(D[1], and_<W>(0x003E, D[1]));             // andi.w  #$3e,d1
    wr<W>(A[6] + group1::muzzle, move<W>(D[1]));     // move.w  d1,28(a6)
    put<W>(D[1], add<W>(D[1], D[1]));                // add.w   d1,d1
    put<W>(D[1], add<W>(group1::first_code, D[1]));  // addi.w  #$8101,d1
    wr<W>(A[6] + head::code, move<W>(D[1]));         // move.w  d1,12(a6)
    return group1_draw();                            // bra.w   enemy_group1_draw
}

}  // namespace game
