// The single jumps into the game library that lie among the templates and
// code of 0x02B446-0x02D86A: each address holds one JMP and is an entry
// of its own, reached as a per-frame routine, a return point or a jump
// through program-ROM data. Two of them (0x02B676, 0x02B9CA) are the
// per-frame routines of the launched objects, driven wholly by the
// animation step.
#include "game/routine.h"

namespace game {
GAME_ROUTINE(0x02B4B0, m68k_02B4B0) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x02B582, m68k_02B582) {
    TAIL(sprite_put_object_zoom_staged_d4);  // jmp     sprite_put_object_zoom_staged_d4
}

GAME_ROUTINE(0x02B5B6, m68k_02B5B6) {
    TAIL(sprite_put_object_zoom);  // jmp     sprite_put_object_zoom
}

GAME_ROUTINE(0x02B676, m68k_02B676) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x02B690, m68k_02B690) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x02B6DA, m68k_02B6DA) {
    TAIL(anim_start_keep);  // jmp     anim_start_keep
}

GAME_ROUTINE(0x02B72E, m68k_02B72E) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x02B9CA, m68k_02B9CA) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x02B9E4, m68k_02B9E4) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x02BA54, m68k_02BA54) {
    TAIL(anim_start_keep);  // jmp     anim_start_keep
}

GAME_ROUTINE(0x02BB2E, m68k_02BB2E) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x02BBAC, m68k_02BBAC) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x02BBB6, m68k_02BBB6) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x02BBBC, m68k_02BBBC) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x02BFD0, m68k_02BFD0) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x02BFEA, m68k_02BFEA) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x02C10E, m68k_02C10E) {
    TAIL(anim_start_keep);  // jmp     anim_start_keep
}

GAME_ROUTINE(0x02C4EC, m68k_02C4EC) {
    TAIL(sprite_put_shadow_regs);  // jmp     sprite_put_shadow_regs
}

GAME_ROUTINE(0x02C6E2, m68k_02C6E2) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

GAME_ROUTINE(0x02C76C, m68k_02C76C) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x02C786, m68k_02C786) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x02CBF0, m68k_02CBF0) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

GAME_ROUTINE(0x02CE36, m68k_02CE36) {
    TAIL(sprite_put_object_zoom);  // jmp     sprite_put_object_zoom
}

GAME_ROUTINE(0x02CE9E, m68k_02CE9E) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x02D02C, m68k_02D02C) {
    TAIL(sprite_put_regs_zoom);  // jmp     sprite_put_regs_zoom
}

GAME_ROUTINE(0x02D122, m68k_02D122) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x02D222, m68k_02D222) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x02D66E, m68k_02D66E) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x02D81C, m68k_02D81C) {
    TAIL(sprite_put_regs_staged_d0);  // jmp     sprite_put_regs_staged_d0
}

GAME_ROUTINE(0x02D864, m68k_02D864) {
    TAIL(palette_fade_white);  // jmp     palette_fade_white
}

}  // namespace game
