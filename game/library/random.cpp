// Random numbers: eight draws from fixed tables in the program ROM, all
// indexed by one shared index whose low byte every draw (and every frame)
// steps. Enemies, pools, effect bursts and the screens take their random
// values from here.
#include "game/library/records.h"
#include "game/routine.h"
#include "runtime/game_ram.h"

namespace game {
using namespace k68;

// addq.b #1,ram_random_step: wraps 0xFF to 0x00 without touching the high
// byte, setting X and carry when it does.
static void step_random_index() { rmw<B>(ram_random_step, add<B>, 1); }

// The masked draws: Dn := mask (whole long), Dn.w &= index, then the
// table entry at table + (Dn.w << shift).
static void masked_byte_draw(uint32_t mask, uint32_t table) {
    step_random_index();                                   // addq.b  #1,ram_random_step
    put(D[0], moveq(static_cast<int8_t>(mask)));           // moveq   #mask,d0
    put<W>(D[0], and_<W>(rd<W>(ram_random_index), D[0]));  // and.w   ram_random_index,d0
    put<B>(D[0], move<B>(rd<B>(table + sext<W>(D[0]))));   // move.b  table(pc,d0.w),d0
}

GAME_ROUTINE(0x04FF08, random_byte) {
    step_random_index();                                             // addq.b  #1,ram_random_step
    put<W>(D[0], move<W>(rd<W>(ram_random_index)));                  // move.w  ram_random_index,d0
    put<B>(D[0], move<B>(rd<B>(rom_random_bytes + sext<W>(D[0]))));  // move.b table(pc,d0.w),d0
    RTS();
}

GAME_ROUTINE(0x04FF1A, random_byte_d5) {
    step_random_index();                                             // addq.b  #1,ram_random_step
    put<W>(D[5], move<W>(rd<W>(ram_random_index)));                  // move.w  ram_random_index,d5
    put<B>(D[5], move<B>(rd<B>(rom_random_bytes + sext<W>(D[5]))));  // move.b table(pc,d5.w),d5
    RTS();
}

GAME_ROUTINE(0x05002C, random_byte_7f) {
    masked_byte_draw(0x7F, rom_random_bytes_7f);
    RTS();
}

GAME_ROUTINE(0x0500C0, random_byte_b) {
    step_random_index();                                               // addq.b  #1,ram_random_step
    put<W>(D[0], move<W>(rd<W>(ram_random_index)));                    // move.w  ram_random_index,d0
    put<B>(D[0], move<B>(rd<B>(rom_random_bytes_b + sext<W>(D[0]))));  // move.b table(pc,d0.w),d0
    RTS();
}

GAME_ROUTINE(0x0501D2, random_byte_3f) {
    masked_byte_draw(0x3F, rom_random_bytes_3f);
    RTS();
}

GAME_ROUTINE(0x050226, random_byte_3f_b) {
    masked_byte_draw(0x3F, rom_random_bytes_3f_b);
    RTS();
}

GAME_ROUTINE(0x05027A, random_word) {
    step_random_index();                                             // addq.b  #1,ram_random_step
    put(D[0], moveq(0x7F));                                          // moveq   #$7f,d0
    put<W>(D[0], and_<W>(rd<W>(ram_random_index), D[0]));            // and.w   ram_random_index,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                // add.w   d0,d0
    put<W>(D[0], move<W>(rd<W>(rom_random_words + sext<W>(D[0]))));  // move.w table(pc,d0.w),d0
    RTS();
}

GAME_ROUTINE(0x050390, random_long) {
    step_random_index();                                          // addq.b  #1,ram_random_step
    put(D[1], moveq(0x3F));                                       // moveq   #$3f,d1
    put<W>(D[1], and_<W>(rd<W>(ram_random_index), D[1]));         // and.w   ram_random_index,d1
    put<W>(D[1], add<W>(D[1], D[1]));                             // add.w   d1,d1
    put<W>(D[1], add<W>(D[1], D[1]));                             // add.w   d1,d1
    put(D[1], move<L>(rd<L>(rom_random_longs + sext<W>(D[1]))));  // move.l table(pc,d1.w),d1
    RTS();
}

}  // namespace game
