// The layer-bound fortress (type 0xFE9C): a one-part fortress that rides on
// tile layer 1 while its picture is built up block by block on tile layer
// 2. Two guns sweep over a range of directions: gun 1 fires bursts that
// speed up, gun 2 one to three bullets per step by the stage number. It
// cannot be destroyed before stage position 104; the kill swaps in the
// destroyed picture, marks layer 1, throws debris bursts, cancels the
// bullets on screen for 48 frames and then raises the encounter word. The
// picture is cleared at stage positions 136 and 152, where the fortress ends.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/first_range/first_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_fe9c_hp = 0x00FF2C;               // word per stage number
constexpr uint32_t rom_enemy_fe9c_work = 0x00FF32;             // 28 bytes to task +22..+49
constexpr uint32_t rom_enemy_fe9c_parts = 0x00FF4E;            // template of the one part
constexpr uint32_t rom_enemy_fe9c_burst_offsets = 0x010134;    // 3 position longs (bursts B)
constexpr uint32_t rom_enemy_fe9c_burst_offsets_b = 0x010140;  // 3 position longs (bursts A)
constexpr uint32_t rom_enemy_fe9c_l1_offsets = 0x010414;       // 10 signed words into layer 1's map
constexpr uint32_t rom_enemy_fe9c_l1_tiles = 0x010428;         // 10 longs: first entry of each group

constexpr uint32_t ram_encounter_10DC4C = 0x10DC4C;  // word: 1 once the fortress's countdown ended
constexpr uint32_t ram_layer2_scroll_a = 0x1013C6;   // word: layer 2 axis-A scroll, whole pixels
}  // namespace

namespace layer_fortress {
constexpr uint32_t layer1_map = 0x600000;
constexpr uint32_t layer2_left = 0x700024;   // row 0, column 9
constexpr uint32_t layer2_body = 0x700044;   // row 0, column 17
constexpr uint32_t layer2_right = 0x70004C;  // row 0, column 19

// Task fields.
constexpr uint32_t gun1_pause = 0x18;     /* byte: counted down; at 0 the index steps */
constexpr uint32_t gun1_pause_len = 0x19; /* byte */
constexpr uint32_t gun1_index = 0x1A;     /* word: even, also the bullet direction */
constexpr uint32_t gun1_step = 0x1C;      /* word */
constexpr uint32_t gun1_shots = 0x1E;     /* byte: shots left in the burst */
constexpr uint32_t gun1_burst_len = 0x1F; /* byte */
constexpr uint32_t gun2_count = 0x20;     /* byte */
constexpr uint32_t gun2_interval = 0x21;  /* byte */
constexpr uint32_t gun2_index = 0x22;     /* word: & 0x3E for the gun */
constexpr uint32_t gun1_shot_gap = 0x26;  /* byte: frames to the next shot of a burst */
constexpr uint32_t gun1_first_gap = 0x27; /* byte */
constexpr uint32_t gun2_step = 0x28;      /* word */
constexpr uint32_t build_tile = 0x2A;     /* word: next layer-2 tile number */
constexpr uint32_t build_at = 0x2C;       /* long: layer-2 address of the next block */
constexpr uint32_t build_at_low = 0x2E;   /* word: its low word */
constexpr uint32_t debris_count = 0x30;   /* byte: frames to the next debris wave */
constexpr uint32_t debris_waves = 0x31;   /* byte */

// Part fields.
constexpr uint32_t kill_flags = 0x1A;   /* word: hit flags of the killing frame */
constexpr uint32_t build_timer = 0x1C;  /* word */
constexpr uint32_t cancel_count = 0x1E; /* byte: frames of bullet cancelling left */
constexpr uint32_t build_blocks = 0x1F; /* byte */

constexpr uint8_t colour_normal = 0x21;
constexpr uint8_t colour_flip = 0x1C;  // normal ^ flip = flash
constexpr uint16_t blink_hp = 0x17F;
constexpr uint16_t armed_position = 0x67;  // stage positions above it allow the kill
constexpr uint16_t clear_left_position = 136;
constexpr uint16_t end_position = 152;
constexpr uint16_t narrow_position = 0x83;  // later kills draw a narrower destroyed picture
constexpr uint32_t kill_score = 0x270;      // BCD 270
constexpr uint32_t destroyed_tiles = 0x89003270;
constexpr uint32_t tile_attr = 0x89000000;
constexpr uint8_t cancel_frames = 0x30;
}  // namespace layer_fortress

// ---- Debris bursts -----------------------------------------------------------

// The SpawnParams block of the two four-piece bursts; the spawns differ in
// long +4, long +8 and the long at +26.
static void fortress_burst_block() {
    wr<L>(ram_spawn_params + 0, move<L>(4));            // move.l  #4,ram_spawn_params
    wr<L>(ram_spawn_params + 4, move<L>(0x083FF500));   // move.l  #$83ff500,ram_spawn_params+4
    wr<L>(ram_spawn_params + 8, move<L>(0));            // move.l  #0,ram_spawn_params+8
    wr<L>(ram_spawn_params + 12, move<L>(0x30FF2201));  // move.l  #$30ff2201,ram_spawn_params+12
    wr<L>(ram_spawn_params + 16, move<L>(0x00020000));  // move.l  #$20000,ram_spawn_params+16
    wr<L>(ram_spawn_params + 20, move<L>(0));           // move.l  #0,ram_spawn_params+20
    wr<L>(ram_spawn_params + 24, move<L>(0x00008065));  // move.l  #$8065,ram_spawn_params+24
    wr<W>(ram_spawn_params + 28, move<W>(0));           // move.w  #0,ram_spawn_params+28
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));      // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris_1));                // move.l  #$180001,d3
}

static void fortress_burst_next(uint32_t l4, uint32_t l8, uint32_t l26) {
    wr<L>(ram_spawn_params + 4, move<L>(l4));    // move.l  #l4,ram_spawn_params+4
    wr<L>(ram_spawn_params + 8, move<L>(l8));    // move.l  #l8,ram_spawn_params+8
    wr<L>(ram_spawn_params + 26, move<L>(l26));  // move.l  #l26,ram_spawn_params+26
}

GAME_ROUTINE(0x010450, enemy_fe9c_burst_a) {
    fortress_burst_block();
    JSR(0x0104A4, effect_spawn);  // jsr     effect_spawn
    fortress_burst_next(0x06800580, 0x000002A0, 0x80630000);
    JSR(0x0104C6, effect_spawn);  // jsr     effect_spawn
    fortress_burst_next(0xF9BFF7C0, 0x00000120, 0x80640002);
    JSR(0x0104E8, effect_spawn);  // jsr     effect_spawn
    fortress_burst_next(0x093FFA00, 0x00000120, 0x80610004);
    TAIL(m68k_010504);  // bra.s   m68k_010504
}

GAME_ROUTINE(0x010504, m68k_010504) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x01050A, enemy_fe9c_burst_b) {
    fortress_burst_block();
    JSR(0x01055E, effect_spawn);  // jsr     effect_spawn
    fortress_burst_next(0x06800580, 0x000002A0, 0x80640000);
    JSR(0x010580, effect_spawn);  // jsr     effect_spawn
    fortress_burst_next(0xF9BFF7C0, 0x00000120, 0x80630002);
    JSR(0x0105A2, effect_spawn);  // jsr     effect_spawn
    fortress_burst_next(0x093FFA00, 0x00000120, 0x80610004);
    TAIL(m68k_0105BE);  // bra.s   m68k_0105BE
}

GAME_ROUTINE(0x0105BE, m68k_0105BE) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x0106E4, m68k_0106E4) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

// One debris piece with a random one of two looks.
GAME_ROUTINE(0x0106EA, enemy_fe9c_debris) {
    wr<L>(ram_spawn_params + 0, move<L>(4));                // move.l  #4,ram_spawn_params
    wr<L>(ram_spawn_params + 4, move<L>(0xFBC00700));       // move.l  #$fbc00700,ram_spawn_params+4
    wr<L>(ram_spawn_params + 8, move<L>(0));                // move.l  #0,ram_spawn_params+8
    wr<L>(ram_spawn_params + 12, move<L>(0x30FF2201));      // move.l  #$30ff2201,ram_spawn_params+12
    wr<L>(ram_spawn_params + 16, move<L>(0));               // move.l  #0,ram_spawn_params+16
    wr<L>(ram_spawn_params + 20, move<L>(0));               // move.l  #0,ram_spawn_params+20
    JSR(0x010718, random_byte);                             // jsr     random_byte
    if (cc_mi()) {                                          // bpl.s   .b
        wr<L>(ram_spawn_params + 24, move<L>(0x00008063));  // move.l  #$8063,ram_spawn_params+24
    } else {
        wr<L>(ram_spawn_params + 24, move<L>(0x00008065));  // .b: move.l #$8065,ram_spawn_params+24
    }
    wr<W>(ram_spawn_params + 28, move<W>(0));       // move.w  #0,ram_spawn_params+28
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris_1));            // move.l  #$180001,d3
    TAIL(m68k_010730);                              // bra.s   m68k_010730
}

GAME_ROUTINE(0x010730, m68k_010730) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x010784, m68k_010784) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

// The exit of the inhibit guard of the rotating flyer whose count word follows.
GAME_ROUTINE(0x01078A, m68k_01078A) {
    TAIL(object_delete);  // jmp     object_delete
}

// ---- Init --------------------------------------------------------------------

GAME_ROUTINE(0x00FE9E, enemy_fe9c_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(enemy_fe9c_init_body);
}

GAME_ROUTINE(0x00FEA0, enemy_fe9c_init_body) {
    A[0] = rom_enemy_fe9c_parts;                       // lea     rom_enemy_fe9c_parts,a0
    JSR(0x00FEAC, copy_part_templates);                // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = rom_enemy_fe9c_work;                        // lea     rom_enemy_fe9c_work,a0
    A[1] = A[5] + enemy::work;                         // lea     22(a5),a1
    for (int i = 0; i < 11; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));                               // move.l  (a0)+,(a1)+
    wr<B>(postinc(A[1]), move<B>(rd<B>(postinc(A[0]))));                               // move.b  (a0)+,(a1)+
    wr<B>(postinc(A[1]), move<B>(rd<B>(postinc(A[0]))));                               // move.b  (a0)+,(a1)+
    // Both gun indexes start from a random even offset of -128..126.
    JSR(0x00FED8, random_byte);                                                         // jsr     random_byte
    put<B>(D[0], and_<B>(0xFE, D[0]));                                                  // andi.b  #$fe,d0
    put<W>(D[0], ext<W>(D[0]));                                                         // ext.w   d0
    rmw<W>(A[5] + layer_fortress::gun1_index, add<W>, D[0]);                            // add.w   d0,26(a5)
    JSR(0x00FEE8, random_byte);                                                         // jsr     random_byte
    put<B>(D[0], and_<B>(0xFE, D[0]));                                                  // andi.b  #$fe,d0
    put<W>(D[0], ext<W>(D[0]));                                                         // ext.w   d0
    rmw<W>(A[5] + layer_fortress::gun2_index, add<W>, D[0]);                            // add.w   d0,34(a5)
    clr<W>(ram_encounter_10DC4C);                                                       // clr.w   ram_10DC4C
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                                     // move.w  ram_stage_number,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                                   // add.w   d0,d0
    wr<W>(A[6] + part::hit_points, move<W>(rd<W>(rom_enemy_fe9c_hp + sext<W>(D[0]))));  // move.w hp(pc,d0.w),24(a6)
    // Layer 2 starts at scroll 0 with the fortress's own step pending.
    clr<W>(ram_layer2_scroll_a);                // clr.w   ram_layer_scroll+8
    wr<W>(ram_layer2_step_a, move<W>(0xAC00));  // move.w  #$ac00,ram_layer_steps+8
    A[0] = layer_fortress::layer2_body;         // lea     $700044,a0
    put(D[2], moveq(7));                        // moveq   #7,d2
    put(D[3], moveq(19));                       // moveq   #19,d3
    JSR(0x00FF26, clear_tile_block);            // jsr     clear_tile_block
    TAIL(m68k_00FF26);
}

GAME_ROUTINE(0x00FF26, m68k_00FF26) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

// ---- Tile layers and the destruction sequence --------------------------------

// D0.w := the layer 1 axis-A step in whole pixels.
static void fortress_layer1_step() {
    put<W>(D[0], move<W>(rd<W>(ram_layer1_step_a)));  // move.w  ram_layer_steps+4,d0
    put<W>(D[0], and_<W>(0xFFC0, D[0]));              // andi.w  #$ffc0,d0
}

// One more block of the layer-2 picture every 32 frames while blocks are left.
static void fortress_build_up() {
    tst<B>(rd<B>(A[6] + layer_fortress::build_blocks));               // tst.b   31(a6)
    if (cc_eq()) return;                                              // beq.s   .done
    rmw<W>(A[6] + layer_fortress::build_timer, sub<W>, 1);            // subq.w  #1,28(a6)
    if (cc_ne()) return;                                              // bne.s   .done
    rmw<B>(A[6] + layer_fortress::build_blocks, sub<B>, 1);           // subq.b  #1,31(a6)
    wr<W>(A[6] + layer_fortress::build_timer, move<W>(32));           // move.w  #32,28(a6)
    A[0] = rd<L>(A[5] + layer_fortress::build_at);                    // movea.l 44(a5),a0
    put(D[0], move<L>(layer_fortress::tile_attr));                    // move.l  #$89000000,d0
    put<W>(D[0], move<W>(rd<W>(A[5] + layer_fortress::build_tile)));  // move.w  42(a5),d0
    put(D[2], moveq(1));                                              // moveq   #1,d2
    put(D[3], moveq(11));                                             // moveq   #11,d3
    JSR(0x00FFB4, fill_tile_block);                                   // jsr     fill_tile_block
    rmw<W>(A[5] + layer_fortress::build_tile, sub<W>, 24);            // subi.w  #24,42(a5)
    rmw<W>(A[5] + layer_fortress::build_at_low, add<W>, 8);           // addq.w  #8,46(a5)
}

// Every frame while the killing frame's countdown runs: the bullets on
// screen are cancelled with chain credit for the killers; at its end the
// encounter word is raised.
static void fortress_cancel_countdown() {
    tst<B>(rd<B>(A[6] + layer_fortress::cancel_count));               // tst.b   30(a6)
    if (cc_eq()) RTS();                                               // beq.s   .done
    put<W>(D[1], move<W>(rd<W>(A[6] + layer_fortress::kill_flags)));  // move.w  26(a6),d1
    JSR(0x01031A, cancel_bullets_chain);                              // jsr     cancel_bullets_chain
    rmw<B>(A[6] + layer_fortress::cancel_count, sub<B>, 1);           // subq.b  #1,30(a6)
    if (cc_ne()) RTS();                                               // bne.s   .done
    wr<W>(ram_encounter_10DC4C, move<W>(1));                          // move.w  #1,ram_10DC4C
    RTS();                                                            // .done: rts
}

// The destroyed picture on layer 2, ten tile groups on layer 1 and the
// bursts; then the cancel countdown starts in the same frame.
static void fortress_destruction() {
    A[0] = layer_fortress::layer2_right;                                 // lea     $70004c,a0
    put(D[0], move<L>(layer_fortress::destroyed_tiles));                 // move.l  #$89003270,d0
    put(D[3], moveq(11));                                                // moveq   #11,d3
    put(D[2], moveq(15));                                                // moveq   #15,d2
    cmp<W>(layer_fortress::narrow_position, rd<W>(ram_stage_position));  // cmpi.w  #$83,ram_stage_position
    if (cc_hi()) put(D[2], moveq(9));                                    // bls.s / moveq #9,d2
    JSR(0x010236, fill_tile_block);                                      // jsr     fill_tile_block
    A[1] = rom_enemy_fe9c_l1_offsets;                                    // lea     rom_enemy_fe9c_l1_offsets,a1
    A[2] = rom_enemy_fe9c_l1_tiles;                                      // lea     rom_enemy_fe9c_l1_tiles,a2
    put(D[7], moveq(9));                                                 // moveq   #9,d7
    do {
        put(D[0], move<L>(rd<L>(postinc(A[2]))));   // .group: move.l (a2)+,d0
        A[0] = layer_fortress::layer1_map;          // lea     $600000,a0
        adda_w(A[0], rd<W>(postinc(A[1])));         // adda.w  (a1)+,a0
        wr<L>(A[0], move<L>(D[0]));                 // move.l  d0,(a0)
        put<W>(D[0], add<W>(1, D[0]));              // addq.w  #1,d0
        wr<L>(A[0] + 0x80, move<L>(D[0]));          // move.l  d0,$80(a0)
        put<W>(D[0], add<W>(1, D[0]));              // addq.w  #1,d0
        wr<L>(A[0] - 4, move<L>(D[0]));             // move.l  d0,-4(a0)
        put<W>(D[0], add<W>(1, D[0]));              // addq.w  #1,d0
        wr<L>(A[0] + 0x7C, move<L>(D[0]));          // move.l  d0,$7c(a0)
    } while (dbra(D[7]));                           // dbra    d7,.group
    put(D[6], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d6
    put(D[7], moveq(8));                            // moveq   #8,d7
    do {
        put(D[0], move<L>(rd<L>(rom_enemy_fe9c_burst_offsets + sext<W>(D[7]))));  // .burst: move.l offsets(pc,d7.w),d0
        rmw<L>(A[6] + head::pos_a, add<L>, D[0]);                                 // add.l   d0,2(a6)
        JSR(0x01028A, enemy_fe9c_burst_b);                                        // bsr.w   enemy_fe9c_burst_b
        wr<L>(A[6] + head::pos_a, move<L>(D[6]));                                 // move.l  d6,2(a6)
        put(D[0], move<L>(rd<L>(rom_enemy_fe9c_burst_offsets_b + sext<W>(D[7]))));       // move.l offsets_b(pc,d7.w),d0
        rmw<L>(A[6] + head::pos_a, add<L>, D[0]);                                        // add.l   d0,2(a6)
        JSR(0x01029E, enemy_fe9c_burst_a);                                               // bsr.w   enemy_fe9c_burst_a
        wr<L>(A[6] + head::pos_a, move<L>(D[6]));                                        // move.l  d6,2(a6)
        put<W>(D[7], sub<W>(4, D[7]));                                                   // subq.w  #4,d7
    } while (cc_pl());                                                                   // bpl.s   .burst
    rmw<L>(A[6] + head::pos_a, add<L>, 0x07000400);                                      // addi.l  #$7000400,2(a6)
    JSR(0x0102B8, enemy_fe9c_burst_a);                                                   // bsr.w   enemy_fe9c_burst_a
    wr<L>(A[6] + head::pos_a, move<L>(D[6]));                                            // move.l  d6,2(a6)
    wr<B>(A[6] + layer_fortress::cancel_count, move<B>(layer_fortress::cancel_frames));  // move.b  #$30,30(a6)
    return fortress_cancel_countdown();
}

// Axis `at` += a random word r - spread, or r + spread when r is negative.
static void fortress_scatter(uint32_t at, uint16_t spread, uint32_t ret) {
    JSR(ret, random_word);                   // jsr     random_word
    tst<W>(D[0]);                            // tst.w   d0
    if (cc_mi()) {                           // bpl.s   .down
        put<W>(D[0], add<W>(spread, D[0]));  // addi.w  #spread,d0
    } else {
        put<W>(D[0], sub<W>(spread, D[0]));  // .down: subi.w #spread,d0
    }
    rmw<W>(A[6] + at, add<W>, D[0]);  // add.w   d0,at(a6)
}

// ---- Guns and sprites --------------------------------------------------------

// D1.w = gun sprite axis A, D2.w = axis B from the base point (A + da, B +
// db) and the offset words of index D0.w; D4.w = the gun frame of index D4.w.
static void fortress_gun_sprite_regs(uint16_t da, uint16_t db) {
    put<W>(D[0], add<W>(D[0], D[0]));                  // add.w   d0,d0
    A[0] = rom_enemy_group2_turret_offsets;            // lea     rom_enemy_group2_turret_offsets,a0
    adda_w(A[0], D[0]);                                // adda.w  d0,a0
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d1
    put<W>(D[1], add<W>(da, D[1]));                    // addi.w  #da,d1
    put<W>(D[1], add<W>(rd<W>(A[0]), D[1]));           // add.w   (a0),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    put<W>(D[2], add<W>(db, D[2]));                    // addi.w  #db,d2
    put<W>(D[2], add<W>(rd<W>(A[0] + 2), D[2]));       // add.w   2(a0),d2
    put<W>(D[0], move<W>(D[4]));                       // move.w  d4,d0
    put<W>(D[0], lsr<W>(1, D[0]));                     // lsr.w   #1,d0
    put<W>(D[4], add<W>(D[4], D[4]));                  // add.w   d4,d4
    put<W>(D[4], add<W>(D[4], D[4]));                  // add.w   d4,d4
    put<W>(D[4], add<W>(D[0], D[4]));                  // add.w   d0,d4
    put<W>(D[4], sub<W>(0x7994, D[4]));                // subi.w  #$7994,d4
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));   // move.w  10(a6),d3
    put<W>(D[5], move<W>(0x0303));                     // move.w  #$303,d5
}

// D2 := the base point (A + da, B + db) plus the muzzle long of index D1.w.
// Unlike the shared muzzle point, the part's position is moved to a gun's
// base first and the table is indexed by 2 x D1.
static void fortress_muzzle(uint16_t da, uint16_t db) {
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));         // move.l  2(a6),d2
    put<W>(D[2], add<W>(db, D[2]));                        // addi.w  #db,d2
    put(D[2], swap(D[2]));                                 // swap    d2
    put<W>(D[2], add<W>(da, D[2]));                        // addi.w  #da,d2
    put(D[2], swap(D[2]));                                 // swap    d2
    put<W>(D[0], move<W>(D[1]));                           // move.w  d1,d0
    put<W>(D[0], add<W>(D[0], D[0]));                      // add.w   d0,d0
    A[0] = rom_enemy_group2_muzzles;                       // lea     rom_enemy_group2_muzzles,a0
    put(D[2], add<L>(rd<L>(A[0] + sext<W>(D[0])), D[2]));  // add.l   0(a0,d0.w),d2
    put(D[3], moveq(0));                                   // moveq   #0,d3
}

// Gun 1: pauses that end with one index step, then bursts whose shots
// come four frames apart, each 2 faster than the one before.
static void fortress_gun1() {
    tst<B>(rd<B>(A[5] + layer_fortress::gun1_pause));                    // tst.b   24(a5)
    if (cc_ne()) {                                                       // beq.s   .burst
        rmw<B>(A[5] + layer_fortress::gun1_pause, sub<B>, 1);            // subq.b  #1,24(a5)
        if (cc_ne()) return;                                             // bne.s   .done
        put<W>(D[0], move<W>(rd<W>(A[5] + layer_fortress::gun1_step)));  // move.w  28(a5),d0
        rmw<W>(A[5] + layer_fortress::gun1_index, add<W>, D[0]);         // add.w   d0,26(a5)
        // Kept as the game does it: the index is not masked and turns back
        // only on meeting 38 or 16 exactly, so other start values walk on.
        cmp<W>(38, rd<W>(A[5] + layer_fortress::gun1_index));      // cmpi.w  #38,26(a5)
        if (cc_ne()) {                                             // beq.s   .turn
            cmp<W>(16, rd<W>(A[5] + layer_fortress::gun1_index));  // cmpi.w  #16,26(a5)
            if (cc_ne()) return;                                   // bne.s   .done
        }
        rmw<W>(A[5] + layer_fortress::gun1_step, neg<W>);  // .turn: neg.w 28(a5)
        return;
    }
    rmw<B>(A[5] + layer_fortress::gun1_shot_gap, sub<B>, 1);          // .burst: subq.b #1,38(a5)
    if (cc_cc()) return;                                              // bcc.s   .done
    wr<B>(A[5] + layer_fortress::gun1_shot_gap, move<B>(3));          // move.b  #3,38(a5)
    put<W>(D[1], move<W>(rd<W>(A[5] + layer_fortress::gun1_index)));  // move.w  26(a5),d1
    fortress_muzzle(0x0780, 0xF380);
    put(D[4], moveq(0));                                              // moveq   #0,d4
    put<B>(D[4], move<B>(rd<B>(A[5] + layer_fortress::gun1_shots)));  // move.b  30(a5),d4
    put<W>(D[4], add<W>(D[4], D[4]));                                 // add.w   d4,d4
    put(D[0], moveq(2));                                              // moveq   #2,d0
    put<W>(D[0], add<W>(rd<W>(ram_stage_number), D[0]));              // add.w   ram_stage_number,d0
    put<W>(D[0], sub<W>(D[4], D[0]));                                 // sub.w   d4,d0
    put(D[0], swap(D[0]));                                            // swap    d0
    put<W>(D[0], move<W>(0x000F));                                    // move.w  #$f,d0
    JSR(0x01037C, fire_bullet_plain);                                 // jsr     fire_bullet_plain
    rmw<B>(A[5] + layer_fortress::gun1_shots, sub<B>, 1);             // subq.b  #1,30(a5)
    if (cc_cc()) return;                                              // bcc.s   .done
    wr<B>(A[5] + layer_fortress::gun1_shots,
          move<B>(rd<B>(A[5] + layer_fortress::gun1_burst_len)));  // move.b 31(a5),30(a5)
    wr<B>(A[5] + layer_fortress::gun1_pause,
          move<B>(rd<B>(A[5] + layer_fortress::gun1_pause_len)));  // move.b 25(a5),24(a5)
    wr<B>(A[5] + layer_fortress::gun1_shot_gap,
          move<B>(rd<B>(A[5] + layer_fortress::gun1_first_gap)));  // move.b 39(a5),38(a5)
}

// Gun 2: the counter steps the index when it runs out; at 0 one bullet,
// two from stage number 1 on and three at stage number 2.
static void fortress_gun2() {
    tst<B>(rd<B>(A[5] + layer_fortress::gun2_count));                    // tst.b   32(a5)
    if (cc_ne()) {                                                       // beq.s   .fire
        rmw<B>(A[5] + layer_fortress::gun2_count, sub<B>, 1);            // subq.b  #1,32(a5)
        if (cc_ne()) return;                                             // bne.s   .done
        put<W>(D[0], move<W>(rd<W>(A[5] + layer_fortress::gun2_step)));  // move.w  40(a5),d0
        rmw<W>(A[5] + layer_fortress::gun2_index, add<W>, D[0]);         // add.w   d0,34(a5)
        cmp<W>(48, rd<W>(A[5] + layer_fortress::gun2_index));            // cmpi.w  #48,34(a5)
        if (cc_ne()) {                                                   // beq.s   .turn
            cmp<W>(0xFFFC, rd<W>(A[5] + layer_fortress::gun2_index));    // cmpi.w  #-4,34(a5)
            if (cc_ne()) return;                                         // bne.s   .done
        }
        rmw<W>(A[5] + layer_fortress::gun2_step, neg<W>);  // .turn: neg.w 40(a5)
        return;
    }
    put<W>(D[1], move<W>(rd<W>(A[5] + layer_fortress::gun2_index)));  // .fire: move.w 34(a5),d1
    put<W>(D[1], and_<W>(0x003E, D[1]));                              // andi.w  #$3e,d1
    fortress_muzzle(0x0300, 0x0480);
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d0
    put<W>(D[0], sub<W>(7, D[0]));                   // subq.w  #7,d0
    put(D[0], swap(D[0]));                           // swap    d0
    put<W>(D[0], move<W>(0x0010));                   // move.w  #$10,d0
    JSR(0x0103D6, fire_bullet_plain);                // jsr     fire_bullet_plain
    tst<W>(rd<W>(ram_stage_number));                 // tst.w   ram_stage_number
    if (cc_ne()) {                                   // beq.s   .reload
        put(D[0], sub<L>(0x00020000, D[0]));         // subi.l  #$20000,d0
        JSR(0x0103EA, fire_bullet_plain);            // jsr     fire_bullet_plain
        cmp<W>(2, rd<W>(ram_stage_number));          // cmpi.w  #2,ram_stage_number
        if (cc_eq()) {                               // bne.s   .reload
            put(D[0], add<L>(0x00040000, D[0]));     // addi.l  #$40000,d0
            JSR(0x010400, fire_bullet_plain);        // jsr     fire_bullet_plain
        }
    }
    wr<B>(A[5] + layer_fortress::gun2_count,
          move<B>(rd<B>(A[5] + layer_fortress::gun2_interval)));  // .reload: move.b 33(a5),32(a5)
}

// One body sprite at (A + da, B + db) with the part's attribute.
static void fortress_body_sprite(uint16_t da, uint16_t db, uint16_t code, uint16_t size, uint32_t ret) {
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d1
    put<W>(D[1], add<W>(da, D[1]));                    // addi.w  #da,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    put<W>(D[2], add<W>(db, D[2]));                    // addi.w  #db,d2
    put<W>(D[4], move<W>(code));                       // move.w  #code,d4
    put<W>(D[5], move<W>(size));                       // move.w  #size,d5
    JSR(ret, sprite_put_regs_staged_d4);               // jsr     sprite_put_regs_staged_d4
}

// The frame from the hit test on: the colour, the body, both guns and their
// sprites; gun 2's sprite ends the frame.
static void fortress_live_frame() {
    enemy_hit_flags();
    if (cc_ne()) {  // beq.s   .no_hit
        HELPER(enemy_hit_flash(layer_fortress::colour_flip, 0x01003C));
        if (cc_mi()) {                                                          // bpl.s   .colour
            cmp<W>(layer_fortress::armed_position, rd<W>(ram_stage_position));  // cmpi.w #$67,ram_stage_position
            if (cc_ls()) {                                                      // bhi.s   .kill
                // Too early in the stage: the damage is taken back.
                clr<W>(A[6] + part::hit_points);  // clr.w   24(a6)
            } else {
                wr<W>(A[6] + layer_fortress::kill_flags, move<W>(D[1]));  // .kill: move.w d1,26(a6)
                put(D[0], move<L>(layer_fortress::kill_score));           // move.l  #$270,d0
                JSR(0x01007A, score_add_kill_at);                         // jsr     score_add_kill_at
                JSR(0x010080, cancel_bullets_chain);                      // jsr     cancel_bullets_chain
                wr<W>(A[6], move<W>(enemy::word_dying));                  // move.w  #$8080,(a6)
                return fortress_destruction();
            }
        }
    } else {
        enemy_idle_colour(layer_fortress::colour_normal, layer_fortress::blink_hp);  // .no_hit:
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));       // .colour: move.b d0,10(a6)
    JSR(0x0100BA, sprite_put_object_staged_d4);       // jsr     sprite_put_object_staged_d4
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));  // move.w  10(a6),d3
    HELPER(fortress_body_sprite(0x1000, 0xF400, 0x8F5C, 0x0206, 0x0100D6));
    HELPER(fortress_body_sprite(0xF800, 0x1400, 0x8FCC, 0x0202, 0x0100F2));
    HELPER(fortress_body_sprite(0xE800, 0xEC00, 0x8FB8, 0x0208, 0x01010E));
    HELPER(fortress_body_sprite(0xE000, 0xF400, 0x8FC8, 0x0202, 0x01012A));
    btst<B>(enemy::dying_bit, rd<B>(A[6] + head::flags));  // btst    #7,1(a6)
    if (cc_eq()) {                                         // bne.s   .gun1_sprite
        tst<W>(rd<W>(ram_freeze));                         // tst.w   ram_freeze
        if (cc_eq()) HELPER(fortress_gun1());              // bne.s / bsr.w fortress_gun1
    }
    put<W>(D[0], move<W>(rd<W>(A[5] + layer_fortress::gun1_index)));  // .gun1_sprite: move.w 26(a5),d0
    put<W>(D[4], move<W>(D[0]));                                      // move.w  d0,d4
    fortress_gun_sprite_regs(0x0780, 0xF380);
    JSR(0x0101A2, sprite_put_regs_staged_d4);              // jsr     sprite_put_regs_staged_d4
    btst<B>(enemy::dying_bit, rd<B>(A[6] + head::flags));  // btst    #7,1(a6)
    if (cc_eq()) {                                         // bne.s   .gun2_sprite
        tst<W>(rd<W>(ram_freeze));                         // tst.w   ram_freeze
        if (cc_eq()) HELPER(fortress_gun2());              // bne.s / bsr.w fortress_gun2
    }
    put<W>(D[0], move<W>(rd<W>(A[5] + layer_fortress::gun2_index)));  // .gun2_sprite: move.w 34(a5),d0
    put<W>(D[0], and_<W>(0x003E, D[0]));                              // andi.w  #$3e,d0
    put<W>(D[4], move<W>(D[0]));                                      // move.w  d0,d4
    fortress_gun_sprite_regs(0x0300, 0x0480);
    TAIL(m68k_01040E);  // bra.w   m68k_01040E
}

// The debris waves after a kill: bullets cancelled every frame, a random
// piece every fourth frame, then the destroyed picture once more.
static void fortress_debris_step() {
    put<W>(D[1], move<W>(rd<W>(A[6] + layer_fortress::kill_flags)));  // move.w  26(a6),d1
    JSR(0x0105CA, cancel_bullets_chain);                              // jsr     cancel_bullets_chain
    rmw<B>(A[5] + layer_fortress::debris_count, sub<B>, 1);           // subq.b  #1,48(a5)
    if (cc_cc()) return fortress_live_frame();                        // bcc.w   .live
    wr<B>(A[5] + layer_fortress::debris_count, move<B>(3));           // move.b  #3,48(a5)
    put(D[6], move<L>(rd<L>(A[6] + head::pos_a)));                    // move.l  2(a6),d6
    HELPER(fortress_scatter(head::pos_a, 0x0400, 0x0105DA));
    HELPER(fortress_scatter(head::pos_b, 0x0A00, 0x0105F2));
    JSR(0x010606, enemy_fe9c_debris);                        // bsr.w   enemy_fe9c_debris
    wr<L>(A[6] + head::pos_a, move<L>(D[6]));                // move.l  d6,2(a6)
    rmw<B>(A[5] + layer_fortress::debris_waves, sub<B>, 1);  // subq.b  #1,49(a5)
    if (cc_ne()) return fortress_live_frame();               // bne.w   .live
    return fortress_destruction();
}

GAME_ROUTINE(0x00FF74, enemy_fe9c_update) {
    tst<W>(rd<W>(ram_freeze));  // tst.w   ram_freeze
    if (cc_eq()) {              // bne.s   .follow
        // Layer 2 moves in whole pixels with layer 1.
        fortress_layer1_step();
        rmw<W>(ram_layer2_step_a, add<W>, D[0]);  // add.w   d0,ram_layer_steps+8
        HELPER(fortress_build_up());
    }
    fortress_layer1_step();                                                  // .follow:
    rmw<W>(A[6] + head::pos_a, sub<W>, D[0]);                                // sub.w   d0,2(a6)
    cmp<W>(layer_fortress::clear_left_position, rd<W>(ram_stage_position));  // cmpi.w  #136,ram_stage_position
    if (cc_eq()) {                                                           // bne.s   .end_test
        A[0] = layer_fortress::layer2_left;                                  // lea     $700024,a0
        put(D[2], moveq(9));                                                 // moveq   #9,d2
        put(D[3], moveq(19));                                                // moveq   #19,d3
        JSR(0x00FFE0, clear_tile_block);                                     // jsr     clear_tile_block
    }
    cmp<W>(layer_fortress::end_position, rd<W>(ram_stage_position));  // .end_test: cmpi.w #152,ram_stage_position
    if (cc_eq()) {                                                    // bne.s   .state
        A[0] = layer_fortress::layer2_right;                          // lea     $70004c,a0
        put(D[2], moveq(9));                                          // moveq   #9,d2
        put(D[3], moveq(19));                                         // moveq   #19,d3
        JSR(0x010000, clear_tile_block);                              // jsr     clear_tile_block
        TAIL(m68k_010006);                                            // bra.s   m68k_010006
    }
    btst<B>(enemy::dying_bit, rd<B>(A[6] + head::flags));  // .state: btst #7,1(a6)
    if (cc_eq()) return fortress_live_frame();             // beq.s   .live
    tst<B>(rd<B>(A[5] + layer_fortress::debris_waves));    // tst.b   49(a5)
    if (cc_ne()) return fortress_debris_step();            // bne.w   .debris
    return fortress_cancel_countdown();
}

GAME_ROUTINE(0x010006, m68k_010006) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x01040E, m68k_01040E) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

}  // namespace game
