// Enemy kinds placed by the stage tables between 0x02F830 and 0x03414E,
// besides the turret vehicle: their inits (template, work block, start
// position, and a few adjustments by difficulty, stage position, random
// draws and aiming), two small part counters of the last kind's code, and
// the single jumps into the library that their per-frame code, kept only in
// the program ROM, leaves by.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/enemies/second_range/second_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace placed_kind {
constexpr uint32_t work = 0x16;         /* task +0x16: the work block from the program ROM */
constexpr uint32_t creator_pos = 0x16;  /* task +0x16 long: start position from the creator, before the block */
constexpr uint32_t template_end = 0x36; /* task +0x36 long: end of the part template */
constexpr uint32_t gunner_parts = 0x02FB8E, gunner_work = 0x02FB72;
constexpr uint32_t turret_b_parts = 0x030B10, turret_b_work = 0x030AF8;
constexpr uint8_t turret_b_creator_type = 0x87;
constexpr uint32_t armoured_parts = 0x031590, armoured_work = 0x03157C;
constexpr uint32_t facing_parts = 0x0317EE, facing_work = 0x0317E8;
constexpr uint32_t bare_parts = 0x0319D4;
constexpr uint32_t swayer_parts = 0x0320CC, swayer_work = 0x0320BC;
constexpr uint32_t swayer_b_parts = 0x0324A6, swayer_b_work = 0x032496;
constexpr uint32_t shadow_parts = 0x03250C, shadow_work = 0x032508;
constexpr uint32_t diver_parts = 0x032812;
constexpr uint32_t runner_parts = 0x032B5A, runner_work = 0x032B4A;
constexpr uint32_t flipper_parts = 0x033042;
constexpr uint8_t swayer_creator_type = 0x9F, shadow_creator_type = 0xA0, diver_creator_type = 0xA1;
constexpr uint16_t armoured_late_position = 0x8B, armoured_extra_hp = 0x0C00;
constexpr uint16_t swayer_late_position = 0x5F;
constexpr uint8_t swayer_late_byte = 0x18;
}  // namespace placed_kind

namespace turret_b {
constexpr uint32_t code = 0x1E;      /* task +0x1E word: turret sprite code, index - 0x493 */
constexpr uint32_t index = 0x20;     /* task +0x20 word: ((direction + 1) x 2) & 0x7C */
constexpr uint32_t direction = 0x23; /* task +0x23 byte: turret direction 0-63 */
constexpr uint32_t burst = 0x26;     /* task +0x26 word: volleys left and burst length */
constexpr uint16_t code_base = 0x0493;
constexpr uint16_t stage_id = 4;
}  // namespace turret_b

namespace swayer {
constexpr uint32_t dir_copy_a = 0x1B; /* task +0x1B byte: the part's first direction */
constexpr uint32_t dir_copy_b = 0x1D; /* task +0x1D byte: the same */
constexpr uint32_t sway = 0x1E;       /* task +0x1E word: raised by 4 x a random amount */
constexpr uint32_t late = 0x23;       /* task +0x23 byte: 0x18 late in the stage */
}  // namespace swayer

namespace diver {
constexpr uint32_t start = 0x1A;       /* task +0x1A long: the part's start position */
constexpr uint32_t timer = 0x18;       /* task +0x18 word: lowered by 8 x (random + 7) */
constexpr uint32_t creator_pos = 0x10; /* task +0x10 long: start position of the launched form */
}  // namespace diver

namespace placed_counter {
constexpr uint32_t flags = 0x01;  /* part +0x01 byte */
constexpr uint32_t timer = 0x1C;  /* part +0x1C byte */
constexpr uint32_t reload = 0x1D; /* part +0x1D byte */
constexpr uint32_t cycle = 0x1F;  /* part +0x1F byte: 7, 8, 9, 7 ... */
}  // namespace placed_counter

// A0 = the template; the part records from it, A0 left at its end.
static void placed_copy_parts(uint32_t parts, uint32_t ret) {
    A[0] = parts;                   // lea     parts,a0
    A[1] = A[6];                    // movea.l a6,a1
    JSR(ret, copy_part_templates);  // jsr     copy_part_templates
}

// The start position its creator left in task long +22, panned.
static void placed_from_creator(uint32_t ret) {
    wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[5] + placed_kind::creator_pos)));  // move.l  22(a5),2(a6)
    put<W>(D[0], move<W>(rd<W>(ram_pan_offset)));                                // move.w  ram_pan_offset,d0
    rmw<W>(A[6] + head::pos_b, add<W>, D[0]);                                    // add.w   d0,4(a6)
    JSR(ret, copy_pos_to_parts);                                                 // jsr     copy_pos_to_parts
}

// Types named by their creator take its position; the others are placed.
static void placed_position(uint8_t creator_type, uint32_t ret) {
    cmp<B>(creator_type, rd<B>(A[5] + task::object_type));  // cmpi.b  #type,12(a5)
    if (cc_eq()) {                                          // bne.s   .placed
        HELPER(placed_from_creator(ret + 0x16));
        return;  // bra.s   .placed_done
    }
    JSR(ret + 0x1E, place_from_stage_table);  // jsr     place_from_stage_table
}

static void placed_lower_by_difficulty(uint32_t field) {
    rmw<B>(A[5] + field, sub<B>, D[0]);  // sub.b   d0,field(a5)
}

GAME_ROUTINE(0x02FB26, m68k_02FB26) {
    HELPER(placed_copy_parts(placed_kind::gunner_parts, 0x02FB32));
    wr<L>(A[5] + placed_kind::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = placed_kind::gunner_work;                         // lea     work,a0
    enemy_copy_work_words(14);
    put<W>(D[0], move<W>(rd<W>(ram_difficulty)));  // move.w  ram_difficulty,d0
    placed_lower_by_difficulty(0x19);              // sub.b   d0,25(a5)
    placed_lower_by_difficulty(0x2C);              // sub.b   d0,44(a5)
    placed_lower_by_difficulty(0x2D);              // sub.b   d0,45(a5)
    TAIL(m68k_02FB6C);                             // runs on into m68k_02FB6C
}

GAME_ROUTINE(0x02FB6C, m68k_02FB6C) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

// The second turret vehicle's init: its work block lowered by the
// difficulty, the first script step, and a turret already turned to the
// target player. The aim starts from D0/D1 as the script step leaves them:
// nothing loads them first (kept as the game does it).
GAME_ROUTINE(0x030A3A, turret_vehicle_b_init) {
    HELPER(placed_copy_parts(placed_kind::turret_b_parts, 0x030A46));
    HELPER(placed_position(placed_kind::turret_b_creator_type, 0x030A46));
    A[0] = placed_kind::turret_b_work;                                                // lea     work,a0
    A[1] = A[5] + placed_kind::work;                                                  // lea     22(a5),a1
    wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));                              // move.l  (a0)+,(a1)+
    put<W>(D[0], move<W>(rd<W>(ram_difficulty)));                                     // move.w  ram_difficulty,d0
    placed_lower_by_difficulty(0x19);                                                 // sub.b   d0,25(a5)
    for (int i = 0; i < 5; ++i) wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));  // move.l (a0)+,(a1)+
    JSR(0x030A84, run_move_script);                                                   // jsr     run_move_script
    bool aimed = false;
    if (enemy_target_live()) {
        JSR(0x030A98, angle_from_point_to_target_player);  // .aim: jsr angle_from_point_to_target_player
        aimed = cc_cc();                                   // bcc.s   .turn
    }
    if (!aimed) put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // .keep: move.b 27(a6),d1
    wr<B>(A[5] + turret_b::direction, move<B>(D[1]));                  // .turn: move.b d1,35(a5)
    put<W>(D[1], add<W>(1, D[1]));                                     // addq.w  #1,d1
    put<W>(D[1], add<W>(D[1], D[1]));                                  // add.w   d1,d1
    put<W>(D[1], and_<W>(0x007C, D[1]));                               // andi.w  #$7c,d1
    wr<W>(A[5] + turret_b::index, move<W>(D[1]));                      // move.w  d1,32(a5)
    put<W>(D[1], sub<W>(turret_b::code_base, D[1]));                   // subi.w  #$493,d1
    wr<W>(A[5] + turret_b::code, move<W>(D[1]));                       // move.w  d1,30(a5)
    tst<B>(rd<B>(A[6] + 0x1F));                                        // tst.b   31(a6)
    if (cc_ne()) wr<B>(A[6] + head::attr_low, move<B>(0x20));          // beq.s / move.b #$20,11(a6)
    cmp<W>(turret_b::stage_id, rd<W>(ram_stage_id));                   // cmpi.w  #4,ram_stage_id
    if (cc_eq()) {                                                     // bne.s   .done
        tst<W>(rd<W>(ram_stage_obj_flags));                            // tst.w   ram_stage_obj_flags
        if (cc_ne()) wr<W>(A[5] + turret_b::burst, move<W>(0x0202));   // beq.s / move.w #$202,38(a5)
    }
    RTS();  // rts
}

GAME_ROUTINE(0x031532, m68k_031532) {
    HELPER(placed_copy_parts(placed_kind::armoured_parts, 0x03153E));
    A[0] = placed_kind::armoured_work;  // lea     work,a0
    enemy_copy_work("wwwwwwwwbbw");
    put<W>(D[0], move<W>(rd<W>(ram_difficulty)));                            // move.w  ram_difficulty,d0
    placed_lower_by_difficulty(0x1F);                                        // sub.b   d0,31(a5)
    cmp<W>(placed_kind::armoured_late_position, rd<W>(ram_stage_position));  // cmpi.w  #$8b,ram_stage_position
    if (cc_hi())
        rmw<W>(A[6] + part::hit_points, add<W>, placed_kind::armoured_extra_hp);  // bls.s / addi.w #$c00,24(a6)
    TAIL(m68k_031576);                                                            // runs on into m68k_031576
}

GAME_ROUTINE(0x031576, m68k_031576) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

// Faces the target player from the start: direction and frame by the aim.
GAME_ROUTINE(0x0317B0, m68k_0317B0) {
    HELPER(placed_copy_parts(placed_kind::facing_parts, 0x0317BC));
    A[0] = placed_kind::facing_work;  // lea     work,a0
    enemy_copy_work_words(3);
    JSR(0x0317D0, place_from_stage_table);         // jsr     place_from_stage_table
    put(D[1], moveq(0x20));                        // moveq   #$20,d1
    JSR(0x0317D8, angle_to_target_player);         // jsr     angle_to_target_player
    wr<B>(A[6] + head::direction, move<B>(D[1]));  // move.b  d1,27(a6)
    A[0] = rom_placed_dir_frames;                  // lea     rom_placed_dir_frames,a0
    TAIL(m68k_0317E2);                             // runs on into m68k_0317E2
}

GAME_ROUTINE(0x0317E2, m68k_0317E2) {
    TAIL(direction_frame_mirrored);  // jmp     direction_frame_mirrored
}

GAME_ROUTINE(0x0319C2, m68k_0319C2) {
    HELPER(placed_copy_parts(placed_kind::bare_parts, 0x0319CE));
    TAIL(m68k_0319CE);  // runs on into m68k_0319CE
}

GAME_ROUTINE(0x0319CE, m68k_0319CE) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

// The swaying kinds' block (2 bytes, 7 words), a random sway and the first
// script step; `ret` is the return address of the random draw.
static void swayer_block(uint32_t block, uint32_t ret) {
    A[0] = block;  // lea     work,a0
    enemy_copy_work("bbwwwwwww");
    JSR(ret, random_byte);                      // jsr     random_byte
    if (cc_mi()) put<B>(D[0], neg<B>(D[0]));    // bpl.s / neg.b d0
    put<W>(D[0], add<W>(D[0], D[0]));           // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));           // add.w   d0,d0
    rmw<W>(A[5] + swayer::sway, add<W>, D[0]);  // add.w   d0,30(a5)
}

static void swayer_finish(uint32_t ret) {
    JSR(ret, run_move_script);                                                 // jsr     run_move_script
    wr<B>(A[5] + swayer::dir_copy_a, move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),27(a5)
    wr<B>(A[5] + swayer::dir_copy_b, move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),29(a5)
    tst<B>(rd<B>(A[6] + 0x1F));                                                // tst.b   31(a6)
    if (cc_ne()) wr<B>(A[6] + head::attr_low, move<B>(0x20));                  // beq.s / move.b #$20,11(a6)
}

GAME_ROUTINE(0x03202E, m68k_03202E) {
    HELPER(placed_copy_parts(placed_kind::swayer_parts, 0x03203A));
    HELPER(placed_position(placed_kind::swayer_creator_type, 0x03203A));
    HELPER(swayer_block(placed_kind::swayer_work, 0x032082));
    cmp<W>(placed_kind::swayer_late_position, rd<W>(ram_stage_position));             // cmpi.w  #$5f,ram_stage_position
    if (cc_hi()) wr<B>(A[5] + swayer::late, move<B>(placed_kind::swayer_late_byte));  // bls.s / move.b #$18,35(a5)
    HELPER(swayer_finish(0x0320A2));
    RTS();  // rts
}

GAME_ROUTINE(0x032438, m68k_032438) {
    HELPER(placed_copy_parts(placed_kind::swayer_b_parts, 0x032444));
    JSR(0x03244A, place_from_stage_table);  // jsr     place_from_stage_table
    HELPER(swayer_block(placed_kind::swayer_b_work, 0x032466));
    HELPER(swayer_finish(0x032478));
    RTS();  // rts
}

GAME_ROUTINE(0x0324C4, m68k_0324C4) {
    HELPER(placed_copy_parts(placed_kind::shadow_parts, 0x0324D0));
    wr<L>(A[5] + placed_kind::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    HELPER(placed_position(placed_kind::shadow_creator_type, 0x0324D4));
    A[0] = placed_kind::shadow_work;  // lea     work,a0
    enemy_copy_work_words(2);
    RTS();  // rts
}

// The divers' common end: the start position kept, the block, a random
// speed from `base`, the aim, and a random cut of the timer word. With no
// live player the direction is whatever D1 holds: the aim leaves it as it
// found it, and nothing here loads it first (kept as the game does it).
static void diver_launch(uint8_t base, uint32_t ret) {
    wr<L>(A[5] + diver::start, move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),26(a5)
    A[0] = placed_kind::shadow_work;                                 // lea     work,a0
    enemy_copy_work_words(2);
    JSR(ret, random_byte);                         // jsr     random_byte
    put<B>(D[0], lsr<B>(1, D[0]));                 // lsr.b   #1,d0
    put<B>(D[0], add<B>(base, D[0]));              // addi.b  #base,d0
    wr<B>(A[6] + head::speed, move<B>(D[0]));      // move.b  d0,26(a6)
    JSR(ret + 0x10, angle_to_target_player);       // jsr     angle_to_target_player
    wr<B>(A[6] + head::direction, move<B>(D[1]));  // move.b  d1,27(a6)
    JSR(ret + 0x1A, random_byte);                  // jsr     random_byte
    put<W>(D[0], ext<W>(D[0]));                    // ext.w   d0
    put<W>(D[0], add<W>(7, D[0]));                 // addq.w  #7,d0
    put<W>(D[0], lsl<W>(3, D[0]));                 // lsl.w   #3,d0
    rmw<W>(A[5] + diver::timer, sub<W>, D[0]);     // sub.w   d0,24(a5)
}

GAME_ROUTINE(0x0327A2, m68k_0327A2) {
    HELPER(placed_copy_parts(placed_kind::diver_parts, 0x0327AE));
    HELPER(placed_position(placed_kind::diver_creator_type, 0x0327AE));
    HELPER(diver_launch(0x10, 0x0327DA));
    RTS();  // rts
}

GAME_ROUTINE(0x032AB8, m68k_032AB8) {
    HELPER(placed_copy_parts(placed_kind::diver_parts, 0x032AC4));
    wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[5] + diver::creator_pos)));  // move.l  16(a5),2(a6)
    put<W>(D[0], move<W>(rd<W>(ram_pan_offset)));                          // move.w  ram_pan_offset,d0
    rmw<W>(A[6] + head::pos_b, add<W>, D[0]);                              // add.w   d0,4(a6)
    HELPER(diver_launch(0x04, 0x032AE2));
    RTS();  // rts
}

GAME_ROUTINE(0x032B12, m68k_032B12) {
    HELPER(placed_copy_parts(placed_kind::runner_parts, 0x032B1E));
    A[0] = placed_kind::runner_work;  // lea     work,a0
    enemy_copy_work_words(8);
    put<W>(D[0], move<W>(rd<W>(ram_difficulty)));  // move.w  ram_difficulty,d0
    placed_lower_by_difficulty(0x19);              // sub.b   d0,25(a5)
    placed_lower_by_difficulty(0x1B);              // sub.b   d0,27(a5)
    TAIL(m68k_032B44);                             // runs on into m68k_032B44
}

GAME_ROUTINE(0x032B44, m68k_032B44) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

// Mirrored on a random half of its starts.
GAME_ROUTINE(0x03301E, m68k_03301E) {
    HELPER(placed_copy_parts(placed_kind::flipper_parts, 0x03302A));
    clr<W>(A[5] + placed_kind::work);                       // clr.w   22(a5)
    JSR(0x033034, random_byte);                             // jsr     random_byte
    if (cc_mi()) rmw<B>(A[6] + head::attr_low, add<B>, 4);  // bpl.s / addq.b #4,11(a6)
    TAIL(m68k_03303A);                                      // runs on into m68k_03303A
}

GAME_ROUTINE(0x03303A, m68k_03303A) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

// Counts byte +28 down; at 0 the flags byte steps by 4 and the count
// restarts at 0x40.
GAME_ROUTINE(0x033D84, m68k_033D84) {
    rmw<B>(A[6] + placed_counter::timer, sub<B>, 1);     // subq.b  #1,28(a6)
    if (cc_ne()) RTS();                                  // bne.s   .done
    rmw<B>(A[6] + placed_counter::flags, add<B>, 4);     // addq.b  #4,1(a6)
    wr<B>(A[6] + placed_counter::timer, move<B>(0x40));  // move.b  #$40,28(a6)
    RTS();                                               // rts
}

// Counts byte +28 down; at 0 the flags byte clears and the count reloads,
// otherwise byte +31 cycles 7, 8, 9.
GAME_ROUTINE(0x033D96, m68k_033D96) {
    rmw<B>(A[6] + placed_counter::timer, sub<B>, 1);                                         // subq.b  #1,28(a6)
    if (cc_eq()) {                                                                           // bne.s   .cycle
        clr<B>(A[6] + placed_counter::flags);                                                // clr.b   1(a6)
        wr<B>(A[6] + placed_counter::timer, move<B>(rd<B>(A[6] + placed_counter::reload)));  // move.b 29(a6),28(a6)
        RTS();                                                                               // rts
    }
    rmw<B>(A[6] + placed_counter::cycle, add<B>, 1);  // addq.b  #1,31(a6)
    cmp<B>(10, rd<B>(A[6] + placed_counter::cycle));  // cmpi.b  #10,31(a6)
    if (cc_ne()) RTS();                               // bne.s   .done
    rmw<B>(A[6] + placed_counter::cycle, sub<B>, 3);  // subq.b  #3,31(a6)
    RTS();                                            // rts
}

// ---- Exits of the per-frame code in the program ROM ----

GAME_ROUTINE(0x02F830, m68k_02F830) {
    TAIL(sprite_put_regs_zoom);  // jmp     sprite_put_regs_zoom
}

GAME_ROUTINE(0x02F848, m68k_02F848) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x02F85E, m68k_02F85E) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x02FBE8, m68k_02FBE8) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x02FC02, m68k_02FC02) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x02FD0C, m68k_02FD0C) {
    TAIL(anim_start);  // jmp     anim_start
}

GAME_ROUTINE(0x0301CE, m68k_0301CE) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

GAME_ROUTINE(0x03041A, m68k_03041A) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x03043C, m68k_03043C) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x030636, m68k_030636) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x030A1E, m68k_030A1E) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

GAME_ROUTINE(0x030B36, m68k_030B36) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x030B68, m68k_030B68) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x030C96, m68k_030C96) {
    TAIL(anim_start);  // jmp     anim_start
}

GAME_ROUTINE(0x030E26, m68k_030E26) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

GAME_ROUTINE(0x030E2C, m68k_030E2C) {
    TAIL(sprite_put_regs_staged_d0);  // jmp     sprite_put_regs_staged_d0
}

GAME_ROUTINE(0x0315B6, m68k_0315B6) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x0315D0, m68k_0315D0) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x031632, m68k_031632) {
    TAIL(anim_start);  // jmp     anim_start
}

GAME_ROUTINE(0x0316E8, m68k_0316E8) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x031814, m68k_031814) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x03182E, m68k_03182E) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x031890, m68k_031890) {
    TAIL(anim_start);  // jmp     anim_start
}

GAME_ROUTINE(0x0318DE, m68k_0318DE) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x031A06, m68k_031A06) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x031A58, m68k_031A58) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x031C54, m68k_031C54) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x031C6E, m68k_031C6E) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x031D68, m68k_031D68) {
    TAIL(anim_start_release_parts);  // jmp     anim_start_release_parts
}

GAME_ROUTINE(0x031FA4, m68k_031FA4) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x031FAA, m68k_031FAA) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x032102, m68k_032102) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0321BA, m68k_0321BA) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x032212, m68k_032212) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0323AE, m68k_0323AE) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x0323B4, m68k_0323B4) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x03253C, m68k_03253C) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0325C4, m68k_0325C4) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03266A, m68k_03266A) {
    TAIL(sprite_put_shadow_object);  // jmp     sprite_put_shadow_object
}

GAME_ROUTINE(0x032880, m68k_032880) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03298C, m68k_03298C) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x032AB0, m68k_032AB0) {
    TAIL(sprite_put_shadow_object);  // jmp     sprite_put_shadow_object
}

GAME_ROUTINE(0x032B80, m68k_032B80) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x032B9A, m68k_032B9A) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x032CF8, m68k_032CF8) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x033068, m68k_033068) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x033082, m68k_033082) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x033132, m68k_033132) {
    TAIL(anim_start_release_parts);  // jmp     anim_start_release_parts
}

GAME_ROUTINE(0x033172, m68k_033172) {
    TAIL(sprite_put_regs_staged_d0);  // jmp     sprite_put_regs_staged_d0
}

GAME_ROUTINE(0x03331C, m68k_03331C) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0333D0, m68k_0333D0) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x03374E, m68k_03374E) {
    TAIL(hit_all_flagged_records);  // jmp     hit_all_flagged_records
}

GAME_ROUTINE(0x033BA8, m68k_033BA8) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x033C2A, m68k_033C2A) {
    TAIL(sprite_put_regs_zoom_keep_staged_d4);  // jmp     sprite_put_regs_zoom_keep_staged_d4
}

GAME_ROUTINE(0x033C9E, m68k_033C9E) {
    TAIL(sprite_put_regs_zoom_keep_staged_d4);  // jmp     sprite_put_regs_zoom_keep_staged_d4
}

GAME_ROUTINE(0x033D6A, m68k_033D6A) {
    TAIL(sprite_put_object_zoom_staged_d4);  // jmp     sprite_put_object_zoom_staged_d4
}

GAME_ROUTINE(0x033D72, m68k_033D72) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x033F50, m68k_033F50) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x03414E, m68k_03414E) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

}  // namespace game
