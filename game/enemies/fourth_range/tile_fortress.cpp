// The tile fortress: a large enemy drawn into layer 2's tile map as blocks
// of 12 x 10 tiles, one below the other, with an animated strip beside the
// first three; layer 2 is scrolled every frame so that the tiles move with
// the enemy. Over the tiles it draws its body sprite, a gun barrel that
// turns within a half circle and fires volleys, a hatch that opens to fire
// rings of 17 bullets, and a centre sprite that changes in the second phase.
// It steers layer 0's scroll speed: 0x20 once the stage passes 0x128, 6
// when the hatch first counts down, 8 in the second phase and 0x20 again
// when destroyed. Early in the stage a hit restores its hit points, and on
// the first stage of a game it holds the guarded enemies off. Destroyed, it
// scores, cancels the bullets on screen for 64 frames, bursts, fades its
// palette and drifts, slowing down, until its tile area is cleared.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/enemies/second_range/second_range_records.h"
#include "game/library/palette_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_tile_fortress_work = 0x02A57E;         // 30 bytes to task +0x16..+0x33
constexpr uint32_t rom_tile_fortress_parts = 0x02A59C;        // the three part records
constexpr uint32_t rom_tile_fortress_palette = 0x02A5FA;      // the fade at the destruction
constexpr uint32_t rom_tile_fortress_hatch_codes = 0x02AFC2;  // 14 words by the hatch index
constexpr uint32_t rom_tile_fortress_muzzles = 0x02B036;      // 65 x two longs by the turret index
constexpr uint32_t rom_tile_fortress_barrels = 0x02B23E;      // 65 x {w offset A, w offset B, w code, w size}
}  // namespace

namespace tile_fortress {
// Task fields beyond the tile-enemy header.
inline constexpr uint32_t blocks_left = 0x2A;  /* task +0x2A byte: body blocks still to draw */
inline constexpr uint32_t clears_left = 0x2B;  /* task +0x2B byte: body blocks still to clear */
inline constexpr uint32_t clear_at = 0x2C;     /* task +0x2C word: clear the next block at pos B <= this */
inline constexpr uint32_t block_index = 0x30;  /* task +0x30 byte: bit index into +0x31 */
inline constexpr uint32_t blocks_drawn = 0x31; /* task +0x31 byte: bit k while block k is drawn */
inline constexpr uint32_t arrived = 0x32;      /* task +0x32 word: 1 from the first layer-0 speed change */

// Fields of the three part records, as offsets from part 0.
inline constexpr uint32_t block_timer = 0x1C;    /* word: frames to the next body block */
inline constexpr uint32_t volley_timer = 0x22;   /* byte: turret */
inline constexpr uint32_t burst_pause = 0x23;    /* byte */
inline constexpr uint32_t angle_word = 0x24;     /* word: the low byte +0x25 the 256-step angle */
inline constexpr uint32_t angle = 0x25;          /* byte */
inline constexpr uint32_t turret_entry = 0x26;   /* word: offset into the muzzle and barrel tables */
inline constexpr uint32_t recoil = 0x2A;         /* word: barrel recoil speed index */
inline constexpr uint32_t volleys = 0x2C;        /* byte: turret volleys left in the burst */
inline constexpr uint32_t volleys_reload = 0x2D; /* byte */
inline constexpr uint32_t wanted = 0x2E;         /* byte: desired turret angle */
inline constexpr uint32_t grace = 0x2F;          /* byte: phase-2 grace frames */
inline constexpr uint32_t hatch_wait = 0x30;     /* byte; +0x31 its reload */
inline constexpr uint32_t hatch_reload = 0x31;
inline constexpr uint32_t hatch_code = 0x32; /* word */
inline constexpr uint32_t rings = 0x34;      /* byte: ring volleys left; +0x35 reload */
inline constexpr uint32_t rings_reload = 0x35;
inline constexpr uint32_t ring_timer = 0x36; /* byte; +0x37 reload */
inline constexpr uint32_t ring_reload = 0x37;
inline constexpr uint32_t hatch_index = 0x38; /* word: 0x1A down to 0 */
inline constexpr uint32_t hatch_timer = 0x3A; /* byte; +0x3B reload */
inline constexpr uint32_t hatch_timer_reload = 0x3B;
inline constexpr uint32_t hatch_firing = 0x3C;  /* word */
inline constexpr uint32_t phase = 0x3E;         /* word: 0 phase 1, 15 phase 2 */
inline constexpr uint32_t barrel = 0x42;        /* long: barrel position (part 2's position) */
inline constexpr uint32_t barrel_b = 0x44;      /* word */
inline constexpr uint32_t ring_dir1 = 0x46;     /* byte */
inline constexpr uint32_t ring_dir2 = 0x47;     /* byte */
inline constexpr uint32_t cancel_frames = 0x48; /* word: bullet cancelling left after destruction */
inline constexpr uint32_t kill_hits = 0x4A;     /* word: hit bits of the destroying hit */
inline constexpr uint32_t slowed = 0x5C;        /* word: 1 once the hatch slowed layer 0 */
inline constexpr uint32_t next_delay = 0x5E;    /* word: frames for the block after next */

inline constexpr uint32_t body_tiles = 0x13000000, strip_tiles = 0x14000000;
inline constexpr uint32_t first_clear = 0x700054, area = 0x700024, clear_start = 0x700034;
inline constexpr uint32_t strip0 = 0x700204, strip1 = 0x700504, strip2 = 0x700A04;
inline constexpr uint16_t strip_end = 0x14A8, strip_start = 0x1168;
inline constexpr uint16_t hatch_open = 0xA876;
inline constexpr uint16_t centre_code = 0xA851;
inline constexpr uint16_t hatch_reach = 0x443F;  // the hatch counts only while pos A is at most this
inline constexpr uint16_t arrive_at = 0x128, inhibit_until = 0x127, restore_until = 0x115;
inline constexpr uint8_t colour_normal = 0x37, colour_hit = 0x36, colour_blink = 0x35;
}  // namespace tile_fortress

// Layer 0's scroll speed := v, as the stage script's layer-speed command
// sets it: the accumulator and the pending step cut to whole pixels.
static void tile_fortress_layer0_speed(uint16_t v) {
    wr<W>(ram_stage_controller + stage::ctl::speed0, move<W>(v));                        // move.w  #v,$10005e
    rmw<W>(ram_stage_controller + stage::ctl::acc0, and_<W>, tile_enemy::whole_pixels);  // andi.w  #$ffc0,$100060
    rmw<W>(ram_layer0_step_a, and_<W>, tile_enemy::whole_pixels);                        // andi.w  #$ffc0,$1013ca
}

// A word by stage number: 0, 1, and 2 or more. D0 changed.
static void tile_fortress_by_stage(uint16_t s0, uint16_t s1, uint16_t s2) {
    put<W>(D[0], move<W>(s2));        // move.w  #s2,d0
    tst<W>(rd<W>(ram_stage_number));  // tst.w   ram_stage_number
    if (cc_eq()) {                    // bne.s   .one
        put<W>(D[0], move<W>(s0));    // move.w  #s0,d0
        return;
    }
    cmp<W>(1, rd<W>(ram_stage_number));      // .one: cmpi.w #1,ram_stage_number
    if (cc_eq()) put<W>(D[0], move<W>(s1));  // bne.s / move.w #s1,d0
}

GAME_ROUTINE(0x02A4A0, tile_fortress_init) {
    A[1] = A[6];                                            // movea.l a6,a1
    A[0] = rom_tile_fortress_parts;                         // lea     rom_parts,a0
    JSR(0x02A4AA, copy_part_templates);                     // jsr     copy_part_templates
    wr<L>(A[5] + tile_enemy::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = rom_tile_fortress_work;                          // lea     rom_work,a0
    // Not enemy_copy_work: the template holds a long among its words.
    A[1] = A[5] + tile_enemy::work;                                                   // lea     22(a5),a1
    for (int i = 0; i < 2; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));                              // move.l (a0)+,(a1)+
    for (int i = 0; i < 8; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    for (int i = 0; i < 4; ++i) wr<B>(postinc(A[1]), move<B>(rd<B>(postinc(A[0]))));  // move.b (a0)+,(a1)+
    wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));                              // move.w (a0)+,(a1)+
    JSR(0x02A4E2, place_from_stage_table);                                            // jsr place_from_stage_table
    wr<L>(A[6] + tile_fortress::volley_timer, move<L>(0x80900080));                   // move.l  #$80900080,34(a6)
    put<W>(D[0], move<W>(rd<W>(ram_difficulty)));                                     // move.w  $102556,d0
    rmw<W>(A[6] + tile_fortress::hatch_wait, sub<W>, D[0]);                           // sub.w   d0,48(a6)
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));                                   // move.w  ram_stage_number,d0
    put<B>(D[0], add<B>(D[0], D[0]));                                                 // add.b   d0,d0
    put<B>(D[0], add<B>(D[0], D[0]));                                                 // add.b   d0,d0
    rmw<B>(A[6] + tile_fortress::rings, add<B>, D[0]);                                // add.b   d0,52(a6)
    rmw<B>(A[6] + tile_fortress::rings_reload, add<B>, D[0]);                         // add.b   d0,53(a6)
    rmw<B>(A[6] + tile_fortress::ring_timer, sub<B>, D[0]);                           // sub.b   d0,54(a6)
    rmw<B>(A[6] + tile_fortress::ring_reload, sub<B>, D[0]);                          // sub.b   d0,55(a6)
    rmw<B>(A[6] + tile_fortress::volley_timer, sub<B>, D[0]);                         // sub.b   d0,34(a6)
    tst<W>(rd<W>(ram_stage_number));                                                  // tst.w   ram_stage_number
    if (cc_eq()) wr<W>(ram_enemy_inhibit, move<W>(1));                                // bne.s / move.w #1,$10dc5e
    rmw<W>(A[6] + head::pos_b, sub<W>, 0x1000);                                       // subi.w  #$1000,4(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_b)));                                 // move.w  4(a6),d0
    put<W>(D[0], sub<W>(0x3C00, D[0]));                                               // subi.w  #$3c00,d0
    put<W>(D[0], sub<W>(rd<W>(ram_pan_offset), D[0]));                                // sub.w   ram_pan_offset,d0
    put<W>(D[0], neg<W>(D[0]));                                                       // neg.w   d0
    wr<W>(ram_layer2_step_b, move<W>(D[0]));                                          // move.w  d0,$1013d4
    wr<W>(A[5] + tile_enemy::layer_old_b, move<W>(D[0]));                             // move.w  d0,36(a5)
    wr<W>(A[5] + tile_enemy::layer_now_b, move<W>(D[0]));                             // move.w  d0,40(a5)
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));                                 // move.w  2(a6),d0
    put<W>(D[0], sub<W>(0x2000, D[0]));                                               // subi.w  #$2000,d0
    put<W>(D[0], neg<W>(D[0]));                                                       // neg.w   d0
    wr<W>(ram_layer2_step_a, move<W>(D[0]));                                          // move.w  d0,$1013d2
    wr<W>(A[5] + tile_enemy::layer_old_a, move<W>(D[0]));                             // move.w  d0,34(a5)
    wr<W>(A[5] + tile_enemy::layer_now_a, move<W>(D[0]));                             // move.w  d0,38(a5)
    clr<L>(ram_layer_scroll + 8);                                                     // clr.l   $1013c6
    A[0] = tile_fortress::first_clear;                                                // lea     $700054,a0
    put(D[2], moveq(5));                                                              // moveq   #5,d2
    put(D[3], moveq(0x13));                                                           // moveq   #$13,d3
    JSR(0x02A578, clear_tile_block);                                                  // jsr     clear_tile_block
    RTS();                                                                            // rts
}

// The body: one more block after its delay while any are left to draw;
// afterwards one block cleared each time pos B comes down to the threshold.
static void tile_fortress_blocks() {
    tst<B>(rd<B>(A[5] + tile_fortress::blocks_left));          // tst.b   42(a5)
    if (cc_ne()) {                                             // beq.s   .clearing
        rmw<W>(A[6] + tile_fortress::block_timer, sub<W>, 1);  // subq.w  #1,28(a6)
        if (cc_ne()) return;                                   // bne.s   .strip
        wr<W>(A[6] + tile_fortress::block_timer,
              move<W>(rd<W>(A[6] + tile_fortress::next_delay)));                      // move.w 94(a6),28(a6)
        wr<W>(A[6] + tile_fortress::next_delay, move<W>(0x0180));                     // move.w  #$180,94(a6)
        A[0] = rd<L>(A[5] + tile_enemy::body_address);                                // movea.l 26(a5),a0
        put(D[0], move<L>(tile_fortress::body_tiles));                                // move.l  #$13000000,d0
        put<W>(D[0], move<W>(rd<W>(A[5] + tile_enemy::body_tile)));                   // move.w  24(a5),d0
        put(D[2], moveq(11));                                                         // moveq   #11,d2
        put(D[3], moveq(9));                                                          // moveq   #9,d3
        JSR(0x02A63E, fill_tile_block);                                               // jsr     fill_tile_block
        rmw<W>(A[5] + tile_enemy::body_tile, add<W>, 0x78);                           // addi.w  #$78,24(a5)
        rmw<W>(A[5] + tile_enemy::body_address_low, add<W>, 0x500);                   // addi.w  #$500,28(a5)
        put<B>(D[0], move<B>(rd<B>(A[5] + tile_fortress::block_index)));              // move.b  48(a5),d0
        put<W>(D[0], and_<W>(7, D[0]));                                               // andi.w  #7,d0
        rmw<B>(A[5] + tile_fortress::blocks_drawn, bset<B>, D[0]);                    // bset    d0,49(a5)
        rmw<B>(A[5] + tile_fortress::block_index, add<B>, 1);                         // addq.b  #1,48(a5)
        rmw<B>(A[5] + tile_fortress::blocks_left, sub<B>, 1);                         // subq.b  #1,42(a5)
        if (cc_ne()) return;                                                          // bne.s   .strip
        wr<L>(A[5] + tile_enemy::body_address, move<L>(tile_fortress::clear_start));  // move.l #$700034,26(a5)
        clr<B>(A[5] + tile_fortress::block_index);                                    // clr.b   48(a5)
        return;
    }
    tst<B>(rd<B>(A[5] + tile_fortress::clears_left));                 // .clearing: tst.b 43(a5)
    if (cc_eq()) return;                                              // beq.s   .strip
    put<W>(D[0], move<W>(rd<W>(A[5] + tile_fortress::clear_at)));     // move.w  44(a5),d0
    cmp<W>(rd<W>(A[6] + head::pos_b), D[0]);                          // cmp.w   4(a6),d0
    if (cc_lt()) return;                                              // blt.s   .strip
    A[0] = rd<L>(A[5] + tile_enemy::body_address);                    // movea.l 26(a5),a0
    put(D[2], moveq(13));                                             // moveq   #13,d2
    put(D[3], moveq(9));                                              // moveq   #9,d3
    JSR(0x02A684, clear_tile_block);                                  // jsr     clear_tile_block
    rmw<W>(A[5] + tile_enemy::body_address_low, add<W>, 0x500);       // addi.w  #$500,28(a5)
    rmw<W>(A[5] + tile_fortress::clear_at, sub<W>, 0x2800);           // subi.w  #$2800,44(a5)
    put<B>(D[0], move<B>(rd<B>(A[5] + tile_fortress::block_index)));  // move.b  48(a5),d0
    put<W>(D[0], and_<W>(7, D[0]));                                   // andi.w  #7,d0
    rmw<B>(A[5] + tile_fortress::blocks_drawn, bclr<B>, D[0]);        // bclr    d0,49(a5)
    rmw<B>(A[5] + tile_fortress::block_index, add<B>, 1);             // addq.b  #1,48(a5)
    rmw<B>(A[5] + tile_fortress::clears_left, sub<B>, 1);             // subq.b  #1,43(a5)
}

// One strip block beside body block `bit` while that block is drawn.
static void tile_fortress_strip_block(uint32_t bit, uint32_t at, uint16_t offset, uint8_t rows, uint32_t ret) {
    btst<B>(bit, rd<B>(A[5] + tile_fortress::blocks_drawn));      // btst    #bit,49(a5)
    if (cc_eq()) return;                                          // beq.s   .next
    A[0] = at;                                                    // lea     at,a0
    put(D[0], move<L>(tile_fortress::strip_tiles));               // move.l  #$14000000,d0
    put<W>(D[0], move<W>(rd<W>(A[5] + tile_enemy::strip_tile)));  // move.w 32(a5),d0
    if (offset != 0) put<W>(D[0], add<W>(offset, D[0]));          // addi.w  #offset,d0
    put(D[3], moveq(static_cast<int8_t>(rows)));                  // moveq   #rows,d3
    JSR(ret, fill_tile_block);                                    // jsr     fill_tile_block
}

static void tile_fortress_strip() {
    tst<W>(rd<W>(A[5] + tile_enemy::strip_limit));           // tst.w   46(a5)
    if (cc_ne()) {                                           // beq.s   .count
        tst<B>(rd<B>(A[5] + tile_enemy::strip_frames));      // tst.b   47(a5)
        if (cc_eq()) return;                                 // beq.s   .done
        rmw<B>(A[5] + tile_enemy::strip_frames, sub<B>, 1);  // subq.b  #1,47(a5)
    }
    rmw<B>(A[5] + tile_enemy::strip_timer, sub<B>, 1);                                       // .count: subq.b #1,30(a5)
    if (cc_cc()) return;                                                                     // bcc.s   .done
    wr<B>(A[5] + tile_enemy::strip_timer, move<B>(rd<B>(A[5] + tile_enemy::strip_reload)));  // move.b 31(a5),30(a5)
    rmw<W>(A[5] + tile_enemy::strip_tile, add<W>, 0x34);                                     // addi.w  #$34,32(a5)
    cmp<W>(tile_fortress::strip_end, rd<W>(A[5] + tile_enemy::strip_tile));                  // cmpi.w  #$14a8,32(a5)
    if (cc_eq()) wr<W>(A[5] + tile_enemy::strip_tile, move<W>(tile_fortress::strip_start));  // bne.s / #$1168
    put(D[2], moveq(1));                                                                     // moveq   #1,d2
    HELPER(tile_fortress_strip_block(0, tile_fortress::strip0, 0, 5, 0x02A6EA));
    HELPER(tile_fortress_strip_block(1, tile_fortress::strip1, 12, 9, 0x02A70A));
    HELPER(tile_fortress_strip_block(2, tile_fortress::strip2, 0x20, 9, 0x02A72A));
}

// After the destruction: the fade, the wreck slowing by one speed step
// every 8 frames, and the layer link.
static void tile_fortress_wreck() {
    tst<B>(rd<B>(A[5] + tile_enemy::strip_limit));                   // tst.b   46(a5)
    if (cc_eq()) {                                                   // bne.s   .drift
        tst<W>(rd<W>(ram_fade_ctl));                                 // tst.w   ram_fade_ctl
        if (cc_eq()) {                                               // bne.s   .drift
            A[0] = rom_tile_fortress_palette;                        // lea     rom_palette,a0
            JSR(0x02A73E, palette_fade_start);                       // jsr     palette_fade_start
            wr<W>(A[5] + tile_enemy::strip_limit, move<W>(0x01D0));  // move.w #$1d0,46(a5)
            wr<B>(A[5] + tile_enemy::strip_reload, move<B>(2));      // move.b #2,31(a5)
        }
    }
    put(D[2], moveq(0));                                        // .drift: moveq #0,d2
    put(D[3], moveq(0));                                        // moveq   #0,d3
    tst<B>(rd<B>(A[6] + head::speed));                          // tst.b   26(a6)
    if (cc_ne()) {                                              // beq.s   .layer
        put(D[0], moveq(7));                                    // moveq   #7,d0
        put<W>(D[0], and_<W>(rd<W>(ram_frame_counter), D[0]));  // and.w   ram_frame_counter,d0
        if (cc_eq()) rmw<B>(A[6] + head::speed, sub<B>, 1);     // bne.s / subq.b #1,26(a6)
        tst<B>(rd<B>(A[6] + head::speed));                      // tst.b   26(a6)
        if (cc_ne()) JSR(0x02A76A, move_object);                // beq.s / jsr move_object
    }
    put<W>(D[0], move<W>(rd<W>(ram_layer0_step_a)));        // .layer: move.w $1013ca,d0
    put<W>(D[0], and_<W>(tile_enemy::whole_pixels, D[0]));  // andi.w  #$ffc0,d0
    rmw<W>(A[6] + head::pos_a, sub<W>, D[0]);               // sub.w   d0,2(a6)
    put<W>(D[2], sub<W>(D[0], D[2]));                       // sub.w   d0,d2
    JSR(0x02A77C, tile_enemy_layer_scroll_l2);              // bsr.w   tile_enemy_layer_scroll_l2
}

// Nine explosions in two sets around part 0 at the phase change.
static void tile_fortress_phase_blasts() {
    constexpr uint32_t offsets[2] = {0x077FF400, 0x09FFF200};
    constexpr uint32_t counts[2] = {4, 5};
    constexpr uint8_t sizes[5] = {0x0C, 0x0A, 0x08, 0x06, 0x05};
    constexpr uint32_t kinds[5] = {0x80210000, 0x80200002, 0x80230004, 0x80220006, 0x80250008};
    for (uint32_t set = 0; set < 2; ++set) {
        for (uint32_t n = 0; n < counts[set]; ++n) {
            uint32_t ret = 0x02A920 + 0x60 * set + 0x14 * n;
            if (n == 0) {
                wr<L>(ram_spawn_params + 0, move<L>(4));             // move.l  #4,+0
                wr<L>(ram_spawn_params + 4, move<L>(offsets[set]));  // move.l  #offset,+4
                wr<W>(ram_spawn_params + 8, move<W>(0));             // move.w  #0,+8
                wr<L>(ram_spawn_params + 12, move<L>(0x30FF3B01));   // move.l  #$30ff3b01,+12
                wr<L>(ram_spawn_params + 16, move<L>(0x000114FF));   // move.l  #$114ff,+16
                wr<L>(ram_spawn_params + 20, move<L>(0));            // move.l  #0,+20
                wr<L>(ram_spawn_params + 24, move<L>(0x00008021));   // move.l  #$8021,+24
                wr<W>(ram_spawn_params + 28, move<W>(0));            // move.w  #0,+28
            } else {
                wr<L>(ram_spawn_params + 26, move<L>(kinds[n]));  // move.l  #kind,+26
            }
            wr<B>(ram_spawn_params + 10, move<B>(sizes[n]));  // move.b  #size,+10
            JSR(ret, random_byte_d5);                         // jsr     random_byte_d5
            JSR(ret + 6, random_byte_b);                      // jsr     random_byte_b
            put<B>(D[0], add<B>(D[5], D[0]));                 // add.b   d5,d0
            wr<B>(ram_spawn_params + 11, move<B>(D[0]));      // move.b  d0,+11
            put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));    // move.l  2(a6),d2
            put(D[3], move<L>(effect_debris));                // move.l  #$180000,d3
            JSR(ret + 0x12, effect_spawn);                    // jsr     effect_spawn
        }
    }
}

// Into phase 2: score, bullets cancelled, a faster turret, layer 0 at
// speed 8 and nine explosions.
static void tile_fortress_phase_change() {
    wr<W>(A[6] + tile_fortress::phase, move<W>(15));                 // move.w  #15,62(a6)
    wr<B>(A[6] + tile_fortress::burst_pause, move<B>(0x10));         // move.b  #$10,35(a6)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                   // move.l  2(a6),d2
    put(D[2], sub<L>(0x1000, D[2]));                                 // subi.l  #$1000,d2
    put<W>(D[0], move<W>(0x0320));                                   // move.w  #$320,d0
    JSR(0x02A8EC, score_add_kill);                                   // jsr     score_add_kill
    JSR(0x02A8F2, cancel_bullets_chain);                             // jsr     cancel_bullets_chain
    put(D[0], moveq(0x50));                                          // moveq   #$50,d0
    put<W>(D[0], sub<W>(rd<W>(ram_difficulty_quarter_word), D[0]));  // sub.w   $10255a,d0
    wr<B>(A[6] + tile_fortress::volley_timer, move<B>(D[0]));        // move.b  d0,34(a6)
    tile_fortress_layer0_speed(8);
    HELPER(tile_fortress_phase_blasts());
}

// The destroying hit: score, pool objects, credited bullet cancel, 64
// frames of cancelling, layer 0 back to 0x20, a sound, fragments and a
// burst of 41 effects.
static void tile_fortress_death() {
    rmw<W>(A[6] + head::pos_a, add<W>, 0x0600);                 // addi.w  #$600,2(a6)
    rmw<W>(A[6] + head::pos_b, sub<W>, 0x0E00);                 // subi.w  #$e00,4(a6)
    wr<W>(A[6] + tile_fortress::kill_hits, move<W>(D[1]));      // move.w  d1,74(a6)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));              // move.l  2(a6),d2
    put<W>(D[0], move<W>(0x0650));                              // move.w  #$650,d0
    JSR(0x02A842, score_add_kill);                              // jsr     score_add_kill
    put(D[0], moveq(0));                                        // moveq   #0,d0
    put(D[2], moveq(14));                                       // moveq   #14,d2
    JSR(0x02A84C, spawn_pool_b95c_objects);                     // jsr     spawn_pool_b95c_objects
    JSR(0x02A852, cancel_bullets_credit_chain);                 // jsr     cancel_bullets_credit_chain
    wr<W>(A[6] + tile_fortress::cancel_frames, move<W>(0x40));  // move.w  #$40,72(a6)
    rmw<W>(A[6] + head::pos_a, sub<W>, 0x0600);                 // subi.w  #$600,2(a6)
    rmw<W>(A[6] + head::pos_b, add<W>, 0x0E00);                 // addi.w  #$e00,4(a6)
    wr<W>(A[5] + tile_fortress::arrived, move<W>(1));           // move.w  #1,50(a5)
    tile_fortress_layer0_speed(0x20);
    clr<W>(ram_enemy_inhibit);                   // clr.w   $10dc5e
    put(D[0], move<L>(0x30000615));              // move.l  #$30000615,d0
    JSR(0x02A88A, sound_request);                // jsr     sound_request
    wr<W>(A[6], move<W>(enemy::word_dying));     // move.w  #$8080,(a6)
    put(D[0], move<L>(0x00010000));              // move.l  #$10000,d0
    JSR(0x02A89A, spawn_fragments);              // jsr     spawn_fragments
    rmw<W>(A[6] + head::pos_b, sub<W>, 0x0C00);  // subi.w  #$c00,4(a6)
    put(D[2], move<L>(0x20FF3701));              // move.l  #$20ff3701,d2
    JSR(0x02A8AA, spawn_burst_0277CA);           // jsr     spawn_burst_0277ca
    rmw<W>(A[6] + head::pos_b, add<W>, 0x0C00);  // addi.w  #$c00,4(a6)
}

// The turret's wanted angle: in phase 1 aimed at the target player while
// the burst counter stands at 4, in phase 2 a random angle every 16 frames
// (folded into 0x41..0xBF when outside the half circle).
static void tile_fortress_turret_aim() {
    tst<W>(rd<W>(A[6] + tile_fortress::phase));               // tst.w   62(a6)
    if (cc_eq()) {                                            // bne.s   .random
        put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));     // move.w  2(a6),d0
        put<W>(D[0], add<W>(0x0500, D[0]));                   // addi.w  #$500,d0
        put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));     // move.w  4(a6),d1
        put<W>(D[1], sub<W>(0x0C00, D[1]));                   // subi.w  #$c00,d1
        JSR(0x02AB16, angle256_from_point_to_target_player);  // jsr     angle256_from_point_to_target_player
        if (cc_cs()) put<B>(D[1], move<B>(rd<B>(A[6] + tile_fortress::wanted)));  // bcc.s / move.b 46(a6),d1
        wr<B>(A[6] + tile_fortress::wanted, move<B>(D[1]));                       // move.b  d1,46(a6)
        return;
    }
    put<B>(D[1], move<B>(rd<B>(A[6] + tile_fortress::wanted)));  // .random: move.b 46(a6),d1
    tst<W>(rd<W>(ram_freeze));                                   // tst.w   ram_freeze
    if (cc_ne()) return;                                         // bne.s   .turn
    put(D[0], moveq(0x0F));                                      // moveq   #$0f,d0
    put<W>(D[0], and_<W>(rd<W>(ram_frame_counter), D[0]));       // and.w   ram_frame_counter,d0
    if (cc_ne()) return;                                         // bne.s   .turn
    JSR(0x02AB3E, random_byte_b);                                // jsr     random_byte_b
    cmp<B>(0x40, D[0]);                                          // cmpi.b  #$40,d0
    if (cc_cc()) {                                               // bcs.s   .fold
        cmp<B>(0xC0, D[0]);                                      // cmpi.b  #$c0,d0
        if (cc_ls()) {                                           // bhi.s   .fold
            put<B>(D[1], move<B>(D[0]));                         // move.b  d0,d1
            wr<B>(A[6] + tile_fortress::wanted, move<B>(D[1]));  // move.b  d1,46(a6)
            return;
        }
    }
    put<B>(D[1], move<B>(0x80));                         // .fold: move.b #$80,d1
    put<B>(D[1], sub<B>(D[0], D[1]));                    // sub.b   d0,d1
    wr<B>(A[6] + tile_fortress::wanted, move<B>(D[1]));  // move.b  d1,46(a6)
}

// One angle step toward D1.b, never past 0x40 or 0xC0.
static void tile_fortress_turret_turn() {
    put<B>(D[0], move<B>(rd<B>(A[6] + tile_fortress::angle)));  // move.b  37(a6),d0
    cmp<B>(D[0], D[1]);                                         // cmp.b   d0,d1
    if (cc_eq()) return;                                        // beq.s   .recoil
    bool up;
    cmp<B>(0x40, D[1]);  // cmpi.b  #$40,d1
    if (cc_cs()) {       // bcs.s   .down
        up = false;
    } else {
        cmp<B>(0xC0, D[1]);  // cmpi.b  #$c0,d1
        if (cc_hi()) {       // bhi.s   .up
            up = true;
        } else {
            put<B>(D[2], move<B>(D[1]));       // move.b  d1,d2
            put<B>(D[2], sub<B>(D[0], D[2]));  // sub.b   d0,d2
            cmp<B>(0x80, D[2]);                // cmpi.b  #$80,d2
            up = cc_cs();                      // bcs.s   .up
        }
    }
    if (up) {
        cmp<B>(0xC0, D[0]);                                           // .up: cmpi.b #$c0,d0
        if (cc_ne()) rmw<B>(A[6] + tile_fortress::angle, add<B>, 1);  // beq.s / addq.b #1,37(a6)
    } else {
        cmp<B>(0x40, D[0]);                                           // .down: cmpi.b #$40,d0
        if (cc_ne()) rmw<B>(A[6] + tile_fortress::angle, sub<B>, 1);  // beq.s / subq.b #1,37(a6)
    }
}

// The barrel drawn at its recoiled position, from the barrel table.
static void tile_fortress_barrel() {
    tst<W>(rd<W>(A[6] + tile_fortress::recoil));                         // .recoil: tst.w 42(a6)
    if (cc_ne()) {                                                       // beq.s   .barrel
        put<W>(D[0], move<W>(rd<W>(A[6] + tile_fortress::recoil)));      // move.w  42(a6),d0
        put<W>(D[1], move<W>(rd<W>(A[6] + tile_fortress::angle_word)));  // move.w  36(a6),d1
        put<W>(D[1], add<W>(0x80, D[1]));                                // addi.w  #$80,d1
        put<W>(D[1], and_<W>(0x00FE, D[1]));                             // andi.w  #$fe,d1
        JSR(0x02ABA2, velocity256_from_direction);                       // jsr     velocity256_from_direction
        rmw<W>(A[6] + tile_fortress::barrel, add<W>, D[2]);              // add.w   d2,66(a6)
        rmw<W>(A[6] + tile_fortress::barrel_b, add<W>, D[3]);            // add.w   d3,68(a6)
        rmw<W>(A[6] + tile_fortress::recoil, sub<W>, 8);                 // subq.w  #8,42(a6)
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + tile_fortress::angle_word)));  // .barrel: move.w 36(a6),d1
    put<W>(D[1], and_<W>(0x00FE, D[1]));                             // andi.w  #$fe,d1
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                 // move.w  10(a6),d3
    cmp<B>(0x80, D[1]);                                              // cmpi.b  #$80,d1
    if (cc_cc()) put<B>(D[3], add<B>(4, D[3]));                      // bcs.s / addq.b #4,d3
    put<W>(D[1], sub<W>(0x40, D[1]));                                // subi.w  #$40,d1
    put<W>(D[1], add<W>(D[1], D[1]));                                // add.w   d1,d1
    put<W>(D[1], add<W>(D[1], D[1]));                                // add.w   d1,d1
    put<W>(D[1], and_<W>(0x03FC, D[1]));                             // andi.w  #$3fc,d1
    wr<W>(A[6] + tile_fortress::turret_entry, move<W>(D[1]));        // move.w  d1,38(a6)
    A[0] = rom_tile_fortress_barrels;                                // lea     rom_barrels,a0
    adda_w(A[0], D[1]);                                              // adda.w  d1,a0
    put<W>(D[1], move<W>(rd<W>(A[6] + tile_fortress::barrel)));      // move.w  66(a6),d1
    put<W>(D[1], add<W>(rd<W>(postinc(A[0])), D[1]));                // add.w   (a0)+,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + tile_fortress::barrel_b)));    // move.w  68(a6),d2
    put<W>(D[2], add<W>(rd<W>(postinc(A[0])), D[2]));                // add.w   (a0)+,d2
    put<W>(D[4], move<W>(rd<W>(postinc(A[0]))));                     // move.w  (a0)+,d4
    put<W>(D[5], move<W>(rd<W>(postinc(A[0]))));                     // move.w  (a0)+,d5
    JSR(0x02ABF0, sprite_put_regs);                                  // jsr     sprite_put_regs
}

// A turret volley from the two muzzles: two bullets on stage number 0,
// four spread by 5 - (volleys left) on later stages.
static void tile_fortress_turret_volley() {
    put(D[0], move<L>(0x3800001D));                      // move.l  #$3800001d,d0
    JSR(0x02AC1A, sound_request);                        // jsr     sound_request
    put(D[0], move<L>(0x00070000));                      // move.l  #$70000,d0
    tst<W>(rd<W>(A[6] + tile_fortress::phase));          // tst.w   62(a6)
    if (cc_ne()) {                                       // beq.s   .speed
        put<W>(D[0], move<W>(0xFFF4));                   // move.w  #$fff4,d0
        put<W>(D[1], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d1
        put<B>(D[1], add<B>(D[1], D[1]));                // add.b   d1,d1
        // Kept as the game does it: the reload 8 - 2 x stage number is a
        // byte, so from stage number 5 on it wraps to a long pause.
        rmw<B>(A[6] + tile_fortress::volley_timer, sub<B>, D[1]);  // sub.b   d1,34(a6)
    }
    // A byte add: in phase 2 a large volley count carries out of 0xF4
    // without reaching the high byte, as in the game.
    put<B>(D[0], add<B>(rd<B>(A[6] + tile_fortress::volleys), D[0]));  // .speed: add.b 44(a6),d0
    put(D[0], swap(D[0]));                                             // swap    d0
    put<W>(D[1], move<W>(rd<W>(A[6] + tile_fortress::angle_word)));    // move.w  36(a6),d1
    put(D[3], moveq(0));                                               // moveq   #0,d3
    A[0] = rom_tile_fortress_muzzles;                                  // lea     rom_muzzles,a0
    adda_w(A[0], rd<W>(A[6] + tile_fortress::turret_entry));           // adda.w  38(a6),a0
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                     // move.l  2(a6),d2
    put(D[2], add<L>(rd<L>(A[0]), D[2]));                              // add.l   (a0),d2
    tst<W>(rd<W>(ram_stage_number));                                   // tst.w   ram_stage_number
    if (cc_eq()) {                                                     // bne.s   .four
        JSR(0x02AC5E, fire_bullet);                                    // jsr     fire_bullet
        put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                 // move.l  2(a6),d2
        put(D[2], add<L>(rd<L>(A[0] + 4), D[2]));                      // add.l   4(a0),d2
        JSR(0x02AC6A, fire_bullet);                                    // jsr     fire_bullet
        return;
    }
    put(D[4], moveq(5));                                               // .four: moveq #5,d4
    put<B>(D[4], sub<B>(rd<B>(A[6] + tile_fortress::volleys), D[4]));  // sub.b   44(a6),d4
    cmp<B>(0x80, D[1]);                                                // cmpi.b  #$80,d1
    if (cc_hi()) put<B>(D[4], neg<B>(D[4]));                           // bls.s / neg.b d4
    put<B>(D[1], add<B>(D[4], D[1]));                                  // add.b   d4,d1
    JSR(0x02AC80, fire_bullet);                                        // jsr     fire_bullet
    put<B>(D[1], sub<B>(D[4], D[1]));                                  // sub.b   d4,d1
    JSR(0x02AC86, fire_bullet);                                        // jsr     fire_bullet
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                     // move.l  2(a6),d2
    put(D[2], add<L>(rd<L>(A[0] + 4), D[2]));                          // add.l   4(a0),d2
    JSR(0x02AC92, fire_bullet);                                        // jsr     fire_bullet
    put<B>(D[1], sub<B>(D[4], D[1]));                                  // sub.b   d4,d1
    JSR(0x02AC9A, fire_bullet);                                        // jsr     fire_bullet
}

// The barrel: aim and turn, recoil and draw, then the volley timer and the
// burst count, which hands the next burst to the other player.
static void fortress_turret_step() {
    tst<W>(rd<W>(A[6] + tile_fortress::phase));  // tst.w   62(a6)
    if (cc_ne()) {                               // beq.s   .phase1
        HELPER(tile_fortress_turret_aim());
        tile_fortress_turret_turn();
    } else {
        cmp<B>(4, rd<B>(A[6] + tile_fortress::volleys));  // .phase1: cmpi.b #4,44(a6)
        if (cc_eq()) {                                    // bne.s   .recoil
            HELPER(tile_fortress_turret_aim());
            tile_fortress_turret_turn();
        }
    }
    HELPER(tile_fortress_barrel());
    rmw<B>(A[6] + tile_fortress::volley_timer, sub<B>, 1);  // subq.b  #1,34(a6)
    if (cc_cc()) return;                                    // bcc.s   .done
    wr<B>(A[6] + tile_fortress::volley_timer, move<B>(8));  // move.b  #8,34(a6)
    tst<W>(rd<W>(ram_no_fire_timer));                       // tst.w   ram_no_fire_timer
    if (cc_eq()) {                                          // bne.s   .count
        JSR(0x02AC0C, outside_a_band_test);                 // jsr     outside_a_band_test
        if (cc_cc()) {                                      // bcs.s   .count
            HELPER(tile_fortress_turret_volley());
            wr<W>(A[6] + tile_fortress::recoil, move<W>(0x10));  // move.w  #$10,42(a6)
        }
    }
    rmw<B>(A[6] + tile_fortress::volleys, sub<B>, 1);  // .count: subq.b #1,44(a6)
    if (cc_cc()) return;                               // bcc.s   .done
    wr<B>(A[6] + tile_fortress::volleys, move<B>(rd<B>(A[6] + tile_fortress::volleys_reload)));  // move.b 45(a6),44(a6)
    wr<B>(A[6] + tile_fortress::volley_timer,
          move<B>(rd<B>(A[6] + tile_fortress::burst_pause)));  // move.b 35(a6),34(a6)
    rmw<B>(A[5] + task::target_player, eor<B>, 1);             // eori.b  #1,3(a5)
}

// A ring of 17 bullets from the hatch, turned a little after each ring.
static void tile_fortress_ring() {
    put(D[0], move<L>(0x3800001C));                 // move.l  #$3800001c,d0
    JSR(0x02AE1E, sound_request);                   // jsr     sound_request
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[2], add<L>(0x0BBFF400, D[2]));            // addi.l  #$bbff400,d2
    put(D[3], moveq(0));                            // moveq   #0,d3
    struct RingBullet {
        uint32_t d0;
        uint32_t dir;  // ring_dir1 or ring_dir2
        uint8_t add;
    };
    constexpr uint32_t d1 = tile_fortress::ring_dir1, d2 = tile_fortress::ring_dir2;
    constexpr RingBullet ring[17] = {
        {0xFFFA000D, d1, 0x00}, {0xFFFE000D, d1, 0x08}, {0xFFFE000D, d1, 0x48}, {0xFFFA000D, d1, 0x40},
        {0xFFFA000D, d1, 0x80}, {0xFFFE000D, d1, 0x88}, {0xFFFE000D, d1, 0xC8}, {0xFFFA000D, d1, 0xC0},
        {0x0001000E, d2, 0x00}, {0x0001000E, d2, 0x02}, {0x0001000E, d2, 0xFE}, {0x0001000E, d2, 0x53},
        {0x0001000E, d2, 0x55}, {0x0001000E, d2, 0x57}, {0x0001000E, d2, 0xAC}, {0x0001000E, d2, 0xAA},
        {0x0001000E, d2, 0xA8},
    };
    for (uint32_t i = 0; i < 17; ++i) {
        put(D[0], move<L>(ring[i].d0));                                 // move.l  #d0,d0
        put<B>(D[1], move<B>(rd<B>(A[6] + ring[i].dir)));               // move.b  70(a6),d1
        if (ring[i].add != 0) put<B>(D[1], add<B>(ring[i].add, D[1]));  // addi.b  #add,d1
        JSR(0x02AE3A + 0x10 * i, fire_bullet);                          // jsr     fire_bullet
    }
    rmw<B>(A[6] + tile_fortress::ring_dir1, add<B>, 5);     // addq.b  #5,70(a6)
    rmw<B>(A[6] + tile_fortress::ring_dir2, sub<B>, 0x0C);  // subi.b  #$c,71(a6)
}

// The hatch firing: a ring every (+0x37 + 1) frames unless outside the
// band, counted either way; after the last an 8-frame wait.
static void tile_fortress_hatch_rings() {
    rmw<B>(A[6] + tile_fortress::ring_timer, sub<B>, 1);  // subq.b  #1,54(a6)
    if (cc_cs()) {                                        // bcc.s   .draw
        wr<B>(A[6] + tile_fortress::ring_timer,
              move<B>(rd<B>(A[6] + tile_fortress::ring_reload)));  // move.b 55(a6),54(a6)
        JSR(0x02AE10, outside_a_band_test);                        // jsr     outside_a_band_test
        if (cc_cc()) HELPER(tile_fortress_ring());                 // bcs.s   .rings
        rmw<B>(A[6] + tile_fortress::rings, sub<B>, 1);            // .rings: subq.b #1,52(a6)
        if (cc_cs()) {                                             // bcc.s   .draw
            wr<B>(A[6] + tile_fortress::rings,
                  move<B>(rd<B>(A[6] + tile_fortress::rings_reload)));  // move.b 53(a6),52(a6)
            wr<B>(A[6] + tile_fortress::ring_timer,
                  move<B>(rd<B>(A[6] + tile_fortress::ring_reload)));  // move.b 55(a6),54(a6)
            wr<B>(A[6] + tile_fortress::hatch_wait, move<B>(8));       // move.b  #8,48(a6)
            clr<W>(A[6] + tile_fortress::hatch_firing);                // clr.w   60(a6)
        }
    }
}

// The hatch opening: one picture per (+0x3B + 1) frames from index 0x1A
// down; the picture 0xA876 starts the firing, the last the long wait.
static void tile_fortress_hatch_open() {
    rmw<B>(A[6] + tile_fortress::hatch_timer, sub<B>, 1);  // .open: subq.b #1,58(a6)
    if (cc_cs()) {                                         // bcc.s   .draw
        wr<B>(A[6] + tile_fortress::hatch_timer,
              move<B>(rd<B>(A[6] + tile_fortress::hatch_timer_reload)));                // move.b 59(a6),58(a6)
        A[0] = rom_tile_fortress_hatch_codes;                                           // lea     rom_hatch_codes,a0
        put<W>(D[0], move<W>(rd<W>(A[6] + tile_fortress::hatch_index)));                // move.w  56(a6),d0
        wr<W>(A[6] + tile_fortress::hatch_code, move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w 0(a0,d0.w),50(a6)
        cmp<W>(tile_fortress::hatch_open, rd<W>(A[6] + tile_fortress::hatch_code));     // cmpi.w  #$a876,50(a6)
        if (cc_eq()) wr<W>(A[6] + tile_fortress::hatch_firing, move<W>(1));             // bne.s / move.w #1,60(a6)
        rmw<W>(A[6] + tile_fortress::hatch_index, sub<W>, 2);                           // subq.w  #2,56(a6)
        if (cc_cs()) {                                                                  // bcc.s   .draw
            wr<W>(A[6] + tile_fortress::hatch_index, move<W>(0x1A));                    // move.w  #$1a,56(a6)
            wr<B>(A[6] + tile_fortress::hatch_wait,
                  move<B>(rd<B>(A[6] + tile_fortress::hatch_reload)));  // move.b 49(a6),48(a6)
        }
    }
}

// The hatch: its wait, its ring volleys at the open picture or its
// opening animation, then its sprite, which ends the frame.
static void fortress_hatch_step() {
    tst<B>(rd<B>(A[6] + tile_fortress::hatch_wait));                    // tst.b   48(a6)
    if (cc_ne()) {                                                      // beq.s   .firing
        cmp<W>(tile_fortress::hatch_reach, rd<W>(A[6] + head::pos_a));  // cmpi.w  #$443f,2(a6)
        if (cc_ls()) {                                                  // bhi.s   .draw
            tst<W>(rd<W>(A[6] + tile_fortress::slowed));                // tst.w   92(a6)
            if (cc_eq()) {                                              // bne.s   .count
                wr<W>(A[6] + tile_fortress::slowed, move<W>(1));        // move.w  #1,92(a6)
                tile_fortress_layer0_speed(6);
            }
            tst<W>(rd<W>(ram_freeze));                                             // .count: tst.w ram_freeze
            if (cc_eq()) {                                                         // bne.s   .draw
                tst<W>(rd<W>(ram_no_fire_timer));                                  // tst.w   ram_no_fire_timer
                if (cc_eq()) rmw<B>(A[6] + tile_fortress::hatch_wait, sub<B>, 1);  // bne.s / subq.b #1,48(a6)
            }
        }
    } else {
        tst<W>(rd<W>(A[6] + tile_fortress::hatch_firing));  // .firing: tst.w 60(a6)
        if (cc_ne()) {                                      // beq.s   .open
            HELPER(tile_fortress_hatch_rings());
        } else {
            tile_fortress_hatch_open();
        }
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                // .draw: move.w 2(a6),d1
    put<W>(D[1], add<W>(0x09C0, D[1]));                              // addi.w  #$9c0,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0E00, D[2]));                              // subi.w  #$e00,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                 // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[6] + tile_fortress::hatch_code)));  // move.w  50(a6),d4
    put<W>(D[5], move<W>(0x0101));                                   // move.w  #$101,d5
    TAIL(m68k_02B030);                                               // bra.w   m68k_02B030
}

// The leaving band: pos B 0xC400-0xC7FF or pos A 0xEC00-0xEDFF.
static bool tile_fortress_leaving() {
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d0
    cmp<W>(0xC400, D[0]);                              // cmpi.w  #$c400,d0
    if (cc_cc()) {                                     // bcs.s   .axis_a
        cmp<W>(0xC800, D[0]);                          // cmpi.w  #$c800,d0
        if (cc_cs()) return true;                      // bcs.s   .leave
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));  // .axis_a: move.w 2(a6),d0
    cmp<W>(0xEC00, D[0]);                              // cmpi.w  #$ec00,d0
    if (cc_cs()) return false;                         // bcs.s   .stay
    cmp<W>(0xEE00, D[0]);                              // cmpi.w  #$ee00,d0
    return cc_cs();                                    // bcc.s   .stay
}

GAME_ROUTINE(0x02A60A, tile_fortress_frame) {
    tst<W>(rd<W>(ram_freeze));                    // tst.w   ram_freeze
    if (cc_eq()) HELPER(tile_fortress_blocks());  // bne.s   .strip
    HELPER(tile_fortress_strip());
    tst<W>(rd<W>(A[6] + part::hit_points));  // tst.w   24(a6)
    if (cc_mi()) {                           // bpl.s   .alive
        HELPER(tile_fortress_wreck());
    } else {
        JSR(0x02A790, run_move_script);                         // .alive: jsr run_move_script
        put<W>(D[0], move<W>(rd<W>(ram_layer0_step_a)));        // move.w  $1013ca,d0
        put<W>(D[0], and_<W>(tile_enemy::whole_pixels, D[0]));  // andi.w  #$ffc0,d0
        put<W>(D[2], sub<W>(D[0], D[2]));                       // sub.w   d0,d2
        JSR(0x02A7A2, tile_enemy_layer_scroll_l2);              // bsr.w   tile_enemy_layer_scroll_l2
    }
    if (tile_fortress_leaving()) {
        // Kept as the game does it: 14 columns from column 9 leftwards wrap
        // round to columns 31-28, so columns 10-13 keep whatever the block
        // clearing left there.
        A[0] = tile_fortress::area;       // .leave: lea $700024,a0
        put(D[2], moveq(13));             // moveq   #13,d2
        put(D[3], moveq(0x1D));           // moveq   #$1d,d3
        JSR(0x02A7CE, clear_tile_block);  // jsr     clear_tile_block
        TAIL(m68k_02A7CE);                // bra.s   m68k_02A7CE
    }
    tst<B>(rd<B>(A[6] + head::flags));                                  // .stay: tst.b 1(a6)
    if (cc_mi()) {                                                      // bpl.s   .stage
        tst<W>(rd<W>(A[6] + tile_fortress::cancel_frames));             // tst.w 72(a6)
        if (cc_eq()) RTS();                                             // beq.s   .done
        rmw<W>(A[6] + tile_fortress::cancel_frames, sub<W>, 1);         // subq.w  #1,72(a6)
        put<W>(D[1], move<W>(rd<W>(A[6] + tile_fortress::kill_hits)));  // move.w  74(a6),d1
        TAIL(m68k_02A7E8);                                              // bra.s   m68k_02A7E8
    }
    cmp<W>(tile_fortress::inhibit_until, rd<W>(ram_stage_position));  // .stage: cmpi.w #$127,ram_stage_position
    if (cc_hi()) clr<W>(ram_enemy_inhibit);                           // bls.s / clr.w $10dc5e
    tst<W>(rd<W>(A[5] + tile_fortress::arrived));                     // tst.w   50(a5)
    if (cc_eq()) {                                                    // bne.s   .hits
        cmp<W>(tile_fortress::arrive_at, rd<W>(ram_stage_position));  // cmpi.w  #$128,ram_stage_position
        if (cc_hi()) {                                                // bls.s   .hits
            wr<W>(A[5] + tile_fortress::arrived, move<W>(1));         // move.w  #1,50(a5)
            tile_fortress_layer0_speed(0x20);
        }
    }
    enemy_hit_flags();  // .hits
    if (cc_eq()) {      // bne.s   .hit
        tile_fortress_by_stage(0x06FF, 0x06CB, 0x06FF);
        cmp<W>(2, rd<W>(ram_stage_number));                              // cmpi.w  #2,ram_stage_number
        if (cc_eq()) put<W>(D[0], move<W>(0x06A9));                      // bne.s / move.w #$6a9,d0
        put<W>(D[2], move<W>(D[0]));                                     // move.w  d0,d2
        put(D[0], moveq(tile_fortress::colour_normal));                  // moveq   #$37,d0
        cmp<W>(rd<W>(A[6] + part::hit_points), D[2]);                    // cmp.w   24(a6),d2
        if (cc_cc()) {                                                   // bcs.s   .colour
            put(D[2], moveq(enemy::blink_frames));                       // moveq   #$0e,d2
            put<W>(D[2], and_<W>(rd<W>(ram_frame_counter), D[2]));       // and.w   ram_frame_counter,d2
            if (cc_eq()) put(D[0], moveq(tile_fortress::colour_blink));  // bne.s / moveq #$35,d0
        }
    } else {
        rmw<B>(A[6], and_<B>, enemy::hit_clear);                          // .hit: andi.b #$e1,(a6)
        cmp<W>(tile_fortress::restore_until, rd<W>(ram_stage_position));  // cmpi.w  #$115,ram_stage_position
        if (cc_ls()) {                                                    // bhi.s   .score
            tile_fortress_by_stage(0x1C00, 0x2200, 0x2800);
            wr<W>(A[6] + part::hit_points, move<W>(D[0]));  // move.w  d0,24(a6)
        }
        JSR(0x02A802, score_add_hit);                        // .score: jsr score_add_hit
        put<B>(D[0], move<B>(rd<B>(A[6] + enemy::colour)));  // move.b  10(a6),d0
        cmp<B>(tile_fortress::colour_blink, D[0]);           // cmpi.b  #$35,d0
        if (cc_eq()) {                                       // bne.s   .flip
            put(D[0], moveq(tile_fortress::colour_hit));     // moveq   #$36,d0
        } else {
            put<B>(D[0], eor<B>(1, D[0]));  // .flip: eori.b #1,d0
        }
        tst<W>(rd<W>(A[6] + part::hit_points));  // tst.w   24(a6)
        if (cc_mi()) {                           // bpl.s   .colour
            HELPER(tile_fortress_death());
            RTS();  // rts
        }
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // .colour: move.b d0,10(a6)
    tst<W>(rd<W>(A[6] + tile_fortress::phase));  // tst.w   62(a6)
    if (cc_eq()) {                               // bne.s   .grace
        tile_fortress_by_stage(0x0B18, 0x0D98, 0x0FF0);
        cmp<W>(rd<W>(A[6] + part::hit_points), D[0]);       // cmp.w   24(a6),d0
        if (cc_cc()) HELPER(tile_fortress_phase_change());  // bcs.s   .grace
    }
    tst<W>(rd<W>(A[6] + tile_fortress::phase));              // .grace: tst.w 62(a6)
    if (cc_ne()) {                                           // beq.s   .draw
        tst<B>(rd<B>(A[6] + tile_fortress::grace));          // tst.b   47(a6)
        if (cc_ne()) {                                       // beq.s   .draw
            rmw<B>(A[6] + tile_fortress::grace, sub<B>, 1);  // subq.b  #1,47(a6)
            tile_fortress_by_stage(0x0B17, 0x0D97, 0x0FEF);
            wr<W>(A[6] + part::hit_points, move<W>(D[0]));  // move.w  d0,24(a6)
        }
    }
    JSR(0x02A8C6, sprite_put_object);                                         // .draw: jsr sprite_put_object
    wr<L>(A[6] + tile_fortress::barrel, move<L>(rd<L>(A[6] + head::pos_a)));  // move.l 2(a6),66(a6)
    HELPER(fortress_turret_step());
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x0040, D[1]));                              // subi.w  #$40,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x1200, D[2]));                              // subi.w  #$1200,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                 // move.w  10(a6),d3
    put<W>(D[4], move<W>(tile_fortress::centre_code));               // move.w  #$a851,d4
    put<W>(D[4], add<W>(rd<W>(A[6] + tile_fortress::phase), D[4]));  // add.w   62(a6),d4
    put<W>(D[5], move<W>(0x0503));                                   // move.w  #$503,d5
    JSR(0x02A8E8, sprite_put_regs);                                  // jsr     sprite_put_regs
    tst<W>(rd<W>(A[6] + tile_fortress::phase));                      // tst.w   62(a6)
    if (cc_ne()) RTS();                                              // bne.s   .done
    return fortress_hatch_step();
}

GAME_ROUTINE(0x02A7CE, m68k_02A7CE) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x02A7E8, m68k_02A7E8) {
    TAIL(cancel_bullets_chain);  // jmp     cancel_bullets_chain
}

GAME_ROUTINE(0x02B030, m68k_02B030) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

}  // namespace game
