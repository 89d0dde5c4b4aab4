// The two player tasks: the first run builds the player record from the
// ROM template and the per-ship tables (levels, invulnerability, entry glide,
// shot parameter pointers, spawn sounds); every run then controls the ship
// for one frame inside a wrapper that takes the per-ship axis-A offset out of
// the position while the ship control runs.
#include "game/library/records.h"
#include "game/player/player_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_player_template_p1 = 0x00651A;
constexpr uint32_t rom_player_template_p2 = 0x006528;
constexpr uint32_t rom_player_common = 0x006536;
constexpr uint32_t rom_ship_config = 0x006578;
constexpr uint32_t rom_ship_axis_offset = 0x006590;
constexpr uint32_t rom_shot_params_a = 0x006596;
constexpr uint32_t rom_select_shot_params_a = 0x0065EA;
constexpr uint32_t rom_select_shot_params_b = 0x0065F6;
constexpr uint32_t rom_ship_fire_rate = 0x006602;
constexpr uint32_t rom_respawn_sound = 0x0067CE;
}  // namespace

// D5 := ship x 4 (word +28).
static void ship_times_4() {
    put<W>(D[5], move<W>(rd<W>(A[6] + ship::choice)));  // move.w  $1c(a6),d5
    put<W>(D[5], add<W>(D[5], D[5]));                   // add.w   d5,d5
    put<W>(D[5], add<W>(D[5], D[5]));                   // add.w   d5,d5
}

// The per-ship sound long at table + ship x 4 on the player's own voice;
// D0 and D1 are kept around it.
static void spawn_sound(uint32_t ret, uint32_t table) {
    movem_to_predec<L>(d_regs(0, 1), A[7]);            // movem.l d0-d1,-(a7)
    put(D[0], move<L>(rd<L>(table + sext<W>(D[5]))));  // move.l  table(pc,d5.w),d0
    put<B>(D[1], move<B>(rd<B>(A[5] + 7)));            // move.b  7(a5),d1
    put<B>(D[1], or_<B>(0x80, D[1]));                  // ori.b   #$80,d1
    JSR(ret, sound_request_channel);                   // jsr     sound_request_channel
    movem_from_postinc<L>(d_regs(0, 1), A[7]);         // movem.l (a7)+,d0-d1
}

// The wrapper around the ship control: the control works on the position
// without the per-ship axis-A offset.
static void player_frame_wrapper() {
    put<W>(D[0], move<W>(rd<W>(A[6] + ship::axis_offset)));  // move.w  $24(a6),d0
    rmw<W>(A[6] + ship::pos_a, sub<W>, D[0]);                // sub.w   d0,2(a6)
    JSR(0x0068DA, player_control);                           // bsr.w   player_control
    put<W>(D[0], move<W>(rd<W>(A[6] + ship::axis_offset)));  // move.w  $24(a6),d0
    rmw<W>(A[6] + ship::pos_a, add<W>, D[0]);                // add.w   d0,2(a6)
    RTS();                                                   // rts
}

// The first-run registers of one player, then the spawn.
static void player_first_run(uint32_t tmpl, uint32_t glide, uint32_t params, uint32_t pos, uint32_t second) {
    A[0] = tmpl;                                                             // lea     template,a0
    A[3] = glide;                                                            // lea     ram_entry_glide,a3
    A[4] = params;                                                           // lea     ram_shot_params,a4
    put(D[3], move<L>(pos));                                                 // move.l  #pos,d3
    put<W>(D[4], move<W>(rd<W>(ram_respawn_in_place + second)));             // move.w  respawn flag,d4
    put<W>(D[6], move<W>(rd<W>(ram_player_state + second)));                 // move.w  keep flag,d6
    wr<W>(A[6] + ship::choice, move<W>(rd<W>(ram_player_choice + second)));  // move.w  choice,$1c(a6)
    TAIL(player_spawn);                                                      // bra.w   player_spawn
}

GAME_ROUTINE(0x006698, player1_task) {
    A[6] = ram_player1;                          // lea     player1,a6
    rmw<B>(A[5] + 3, bset<B>, 0);                // bset    #0,3(a5)
    if (cc_ne()) return player_frame_wrapper();  // bne.w   wrapper
    return player_first_run(rom_player_template_p1, ram_entry_glide, ram_shot_params, 0x27801400, 0);
}

GAME_ROUTINE(0x0066D6, player2_task) {
    A[6] = ram_player2;                          // lea     player2,a6
    rmw<B>(A[5] + 3, bset<B>, 0);                // bset    #0,3(a5)
    if (cc_ne()) return player_frame_wrapper();  // bne.w   wrapper
    return player_first_run(rom_player_template_p2, ram_entry_glide + 2, ram_shot_params + 8, 0x27802800, 2);
}

GAME_ROUTINE(0x006710, player_spawn) {
    push(move<L>(rd<L>(A[6] + ship::pos_a)));              // move.l  2(a6),-(a7)
    put<W>(D[0], move<W>(rd<W>(A[6] + ship::choice)));     // move.w  $1c(a6),d0
    put<W>(D[2], move<W>(rd<W>(A[6] + ship::kept_word)));  // move.w  $1e(a6),d2
    put(D[1], move<L>(rd<L>(A[6] + ship::main_level)));    // move.l  $20(a6),d1
    A[1] = A[6];                                           // movea.l a6,a1
    put(D[7], moveq(6));                                   // moveq   #6,d7
    do {
        wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,(a1)+
    } while (dbra(D[7]));                                     // dbra    d7
    wr<W>(postinc(A[1]), move<W>(rd<W>(rom_player_common)));  // move.w  rom_player_common,(a1)+
    A[0] = rom_player_common + 2;                             // lea     rom_player_common+2,a0
    put(D[7], moveq(15));                                     // moveq   #15,d7
    do {
        wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,(a1)+
    } while (dbra(D[7]));                                     // dbra    d7
    wr<W>(A[6] + ship::choice, move<W>(D[0]));                // move.w  d0,$1c(a6)
    put(D[0], move<L>(pop<L>()));                             // move.l  (a7)+,d0
    ship_times_4();
    cmp<W>(11, rd<W>(ram_game_mode));                                               // cmpi.w  #11,ram_game_mode
    if (cc_eq()) {                                                                  // bne.s   .play
        wr<L>(A[4], move<L>(rd<L>(rom_select_shot_params_a + sext<W>(D[5]))));      // move.l  sel_a(pc,d5.w),(a4)
        wr<L>(A[4] + 4, move<L>(rd<L>(rom_select_shot_params_b + sext<W>(D[5]))));  // move.l  sel_b(pc,d5.w),4(a4)
        wr<W>(A[6] + ship::main_level, move<W>(2));                                 // move.w  #2,$20(a6)
        wr<W>(A[6] + ship::sub_level, move<W>(4));                                  // move.w  #4,$22(a6)
        wr<L>(A[6] + ship::pos_a, move<L>(D[3]));                                   // move.l  d3,2(a6)
    } else {
        wr<B>(A[6] + ship::invuln, move<B>(0xF0));  // move.b  #$f0,$3e(a6)
        bool in_place = false;
        tst<W>(D[6]);                                       // tst.w   d6
        if (cc_ne()) {                                      // beq.s   .fresh
            wr<W>(A[6] + ship::kept_word, move<W>(D[2]));   // move.w  d2,$1e(a6)
            wr<L>(A[6] + ship::main_level, move<L>(D[1]));  // move.l  d1,$20(a6)
            tst<W>(D[4]);                                   // tst.w   d4
            if (cc_ne()) {                                  // beq.s   .moved
                wr<L>(A[6] + ship::pos_a, move<L>(D[0]));   // move.l  d0,2(a6)
                HELPER(spawn_sound(0x00677A, rom_respawn_sound));
                in_place = true;  // bra.s   .demo
            } else {
                HELPER(spawn_sound(0x006786, rom_select_choice_sounds));
            }
        }
        if (!in_place) {
            bool glide = true;
            tst<W>(rd<W>(ram_set_piece));                                 // tst.w   ram_set_piece
            if (cc_ne()) {                                                // beq.s   .glide
                cmp<W>(rd<W>(A[6] + ship::choice), rd<W>(ram_stage_id));  // cmp.w   $1c(a6),stage_id
                if (cc_eq()) {                                            // bne.s   .glide
                    clr<B>(A[6] + ship::invuln);                          // clr.b   $3e(a6)
                    glide = false;
                }
            }
            if (glide) wr<W>(A[3], move<W>(0x0100));                                  // move.w  #$100,(a3)
            clr<L>(A[6] + ship::main_level);                                          // clr.l   $20(a6)
            wr<L>(A[4], move<L>(rd<L>(rom_shot_params_a + sext<W>(D[5]))));           // move.l  params_a(pc,d5.w),(a4)
            wr<L>(A[4] + 4, move<L>(rd<L>(rom_ship_shot_b_tables + sext<W>(D[5]))));  // move.l  params_b(pc,d5.w),4(a4)
        }
        btst<B>(7, rd<B>(ram_game_flags_low));                                        // btst    #7,ram_game_flags_low
        if (cc_ne()) {                                                                // beq.s   .nodemo
            wr<L>(A[6] + ship::main_level, move<L>(D[1]));                            // move.l  d1,$20(a6)
            put<W>(D[7], move<W>(rd<W>(A[6] + ship::main_level)));                    // move.w  $20(a6),d7
            put<W>(D[7], add<W>(D[7], D[7]));                                         // add.w   d7,d7
            wr<L>(A[4], move<L>(rd<L>(rom_shot_params_a + sext<W>(D[5]))));           // move.l  params_a(pc,d5.w),(a4)
            rmw<W>(A[4] + 2, add<W>, D[7]);                                           // add.w   d7,2(a4)
            wr<L>(A[4] + 4, move<L>(rd<L>(rom_ship_shot_b_tables + sext<W>(D[5]))));  // move.l  params_b(pc,d5.w),4(a4)
            rmw<W>(A[4] + 6, add<W>, D[7]);                                           // add.w   d7,6(a4)
        }
        btst<B>(6, rd<B>(ram_play_flags_low));  // btst    #6,ram_play_flags_low
        if (cc_ne()) {                          // beq.s   .nopan
            clr<W>(ram_pan_request);            // clr.w   ram_pan_request
            wr<W>(ram_10DD28, move<W>(1));      // move.w  #1,ram_10DD28
        }
        clr<W>(ram_10DD2C);                              // clr.w   ram_10DD2C
        tst<W>(rd<W>(ram_status_drawn));                 // tst.w   ram_status_drawn
        if (cc_eq()) JSR(0x006846, player_status_draw);  // jsr     player_status_draw
    }
    // Per-ship values, by word +28 again: the status display called above
    // changes every data register.
    ship_times_4();
    A[1] = rom_ship_config;                                       // lea     rom_ship_config,a1
    adda_w(A[1], D[5]);                                           // adda.w  d5,a1
    adda_w(A[1], D[5]);                                           // adda.w  d5,a1  (8 bytes an entry)
    wr<B>(A[6] + ship::attr, move<B>(rd<B>(A[1])));               // move.b  (a1),$a(a6)
    wr<B>(A[6] + ship::attr_copy, move<B>(rd<B>(A[1])));          // move.b  (a1),$3b(a6)
    wr<B>(A[6] + ship::default_speed, move<B>(rd<B>(A[1] + 1)));  // move.b  1(a1),$29(a6)
    wr<B>(A[6] + ship::speed, move<B>(rd<B>(A[1] + 1)));          // move.b  1(a1),$1a(a6)
    wr<W>(A[6] + ship::code, move<W>(rd<W>(A[1] + 2)));           // move.w  2(a1),$c(a6)
    wr<L>(A[6] + ship::box_plus_a, move<L>(rd<L>(A[1] + 4)));     // move.l  4(a1),$10(a6)
    put<W>(D[5], lsr<W>(1, D[5]));                                // lsr.w   #1,d5
    wr<W>(A[6] + ship::interval,
          move<W>(rd<W>(rom_ship_fire_rate + sext<W>(D[5]))));  // move.w  fire_rate(pc,d5.w),$2c(a6)
    wr<W>(A[6] + ship::axis_offset,
          move<W>(rd<W>(rom_ship_axis_offset + sext<W>(D[5]))));  // move.w  axis(pc,d5.w),$24(a6)
    return player_frame_wrapper();
}

}  // namespace game
