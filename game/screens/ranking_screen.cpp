// The ranking page of the attract sequence: two tile backgrounds, the
// select screen's moving strips, and per ranking row the name, the stage
// reached, the score, the player tag and the ship, rebuilt as sprites every
// frame. Each column puts its first row a little apart from the others.
#include "game/routine.h"
#include "game/screens/score_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint16_t kRowStep = 0x0C00;   // between the rows after the first
constexpr uint16_t kTextAttr = 0x0130;  // names, scores and tags
constexpr uint16_t kOneTile = 0x0101;
}  // namespace

// D1 -= the step to the next row: D6.w for the first, then kRowStep.
static void next_row(DReg step) {
    put<W>(D[1], sub<W>(step, D[1]));  // sub.w   step,d1
    put<W>(step, move<W>(kRowStep));   // move.w  #$c00,step
}

GAME_ROUTINE(0x0505DC, ranking_screen_setup) {
    A[0] = screen_backdrop::layer0_at;                   // lea     $50004c,a0
    put(D[0], move<L>(screen_backdrop::layer0_value));   // move.l  #$1e003258,d0
    put(D[2], moveq(screen_backdrop::columns_minus_1));  // moveq   #19,d2
    put(D[3], moveq(screen_backdrop::tiles_minus_1));    // moveq   #14,d3
    JSR(0x0505F2, fill_tile_block);                      // jsr     fill_tile_block
    A[0] = screen_backdrop::layer2_at;                   // lea     $70004c,a0
    put(D[0], move<L>(0x5E001B2C));                      // move.l  #$5e001b2c,d0
    JSR(0x050604, fill_tile_block);                      // jsr     fill_tile_block
    TAIL(ranking_screen_draw);                           // runs on into ranking_screen_draw
}

GAME_ROUTINE(0x050608, ranking_screen_draw) {
    JSR(0x05060E, select_strips_backdrop);  // jsr     select_strips_backdrop
    A[6] = ram_ranking_names;               // lea     ram_ranking_names,a6
    BSR(0x050616, ranking_screen_names);    // bsr.s   ranking_screen_names
    A[6] = ram_ranking_stages;              // lea     ram_ranking_stages,a6
    BSR(0x05061E, ranking_screen_stages);   // bsr.s   ranking_screen_stages
    A[6] = ram_ranking_scores;              // lea     ram_ranking,a6
    BSR(0x050626, ranking_screen_scores);   // bsr.s   ranking_screen_scores
    A[6] = ram_ranking_tags;                // lea     ram_ranking_tags,a6
    BSR(0x05062E, ranking_screen_tags);     // bsr.s   ranking_screen_tags
    // Ships: attribute and code from the ship table by the column's value.
    // The value is not clamped: player 2's rows hold choice + 3, and the
    // table has an entry for each of the six values.
    A[6] = ram_ranking_ships;         // lea     ram_ranking_ships,a6
    put<W>(D[1], move<W>(0x3900));    // move.w  #$3900,d1
    put<W>(D[2], move<W>(0x0F40));    // move.w  #$f40,d2
    put<W>(D[5], move<W>(0x0202));    // move.w  #$202,d5
    put<W>(D[6], move<W>(0x0D00));    // move.w  #$d00,d6
    A[0] = rom_ranking_ship_sprites;  // lea     rom_ranking_ship_sprites,a0
    put(D[7], moveq(4));              // moveq   #4,d7
    do {
        put<W>(D[0], move<W>(rd<W>(postinc(A[6]))));             // .ship: move.w (a6)+,d0
        put<W>(D[0], add<W>(D[0], D[0]));                        // add.w   d0,d0
        put<W>(D[0], add<W>(D[0], D[0]));                        // add.w   d0,d0
        put<W>(D[3], move<W>(rd<W>(A[0] + sext<W>(D[0]))));      // move.w  0(a0,d0.w),d3
        put<W>(D[4], move<W>(rd<W>(A[0] + 2 + sext<W>(D[0]))));  // move.w  2(a0,d0.w),d4
        JSR(0x05063E, sprite_put_regs_keep_a0);                  // jsr     sprite_put_regs_keep_a0
        next_row(D[6]);
    } while (dbra(D[7]));  // dbra    d7,.ship
    RTS();                 // rts
}

GAME_ROUTINE(0x050640, ranking_screen_names) {
    put<W>(D[1], move<W>(0x3800));     // move.w  #$3800,d1
    put<W>(D[3], move<W>(kTextAttr));  // move.w  #$130,d3
    put<W>(D[5], move<W>(kOneTile));   // move.w  #$101,d5
    put<W>(D[6], move<W>(0x0C80));     // move.w  #$c80,d6
    put(D[7], moveq(4));               // moveq   #4,d7
    do {
        put<W>(D[2], move<W>(0x1A40));  // .row: move.w #$1a40,d2
        put(D[0], moveq(2));            // moveq   #2,d0
        do {
            put<W>(D[4], move<W>(rd<W>(postinc(A[6]))));  // .letter: move.w (a6)+,d4
            JSR(0x05066C, sprite_put_regs_keep_a0);       // jsr     sprite_put_regs_keep_a0
            put<W>(D[2], add<W>(0x0200, D[2]));           // addi.w  #$200,d2
        } while (dbra(D[0]));                             // dbra    d0,.letter
        next_row(D[6]);
    } while (dbra(D[7]));  // dbra    d7,.row
    RTS();                 // rts
}

// One sprite per row: the column's word as the code.
static void word_column(uint16_t first_a, uint16_t first_step, uint16_t b, uint16_t attr, uint16_t size, uint32_t ret) {
    put<W>(D[1], move<W>(first_a));     // move.w  #first,d1
    put<W>(D[2], move<W>(b));           // move.w  #b,d2
    put<W>(D[3], move<W>(attr));        // move.w  #attr,d3
    put<W>(D[5], move<W>(size));        // move.w  #size,d5
    put<W>(D[6], move<W>(first_step));  // move.w  #step,d6
    put(D[7], moveq(4));                // moveq   #4,d7
    do {
        put<W>(D[4], move<W>(rd<W>(postinc(A[6]))));  // .row: move.w (a6)+,d4
        JSR(ret, sprite_put_regs_keep_a0);            // jsr     sprite_put_regs_keep_a0
        next_row(D[6]);
    } while (dbra(D[7]));  // dbra    d7,.row
}

GAME_ROUTINE(0x050688, ranking_screen_stages) {
    HELPER(word_column(0x3C00, 0x0D40, 0x2D00, 0x3030, 0x0102, 0x0506A8));
    RTS();  // rts
}

GAME_ROUTINE(0x0506B8, ranking_screen_scores) {
    put<W>(D[1], move<W>(0x3800));     // move.w  #$3800,d1
    put<W>(D[2], move<W>(0x3100));     // move.w  #$3100,d2
    put<W>(D[3], move<W>(kTextAttr));  // move.w  #$130,d3
    put(D[6], moveq(0x58));            // moveq   #$58,d6
    put<W>(D[5], move<W>(0x0C80));     // move.w  #$c80,d5
    put(D[7], moveq(4));               // moveq   #4,d7
    do {
        put(D[0], move<L>(rd<L>(postinc(A[6]))));  // .row: move.l (a6)+,d0
        JSR(0x0506D8, draw_bcd_right);             // jsr     draw_bcd_right
        next_row(D[5]);
    } while (dbra(D[7]));  // dbra    d7,.row
    RTS();                 // rts
}

GAME_ROUTINE(0x0506E4, ranking_screen_tags) {
    HELPER(word_column(0x3800, 0x0C80, 0x3300, kTextAttr, kOneTile, 0x050704));
    RTS();  // rts
}

}  // namespace game
