// Coins and credits: the two coin inputs and the service credit become
// credits (one per coin in the direct mode, by the operator's ratios
// otherwise), capped at 9; the two coin meters are pulsed and the coin
// acceptance bits of the output latch follow; a coin switch held for 32
// frames is a jam that ends in a soft reset once it is released.
#include "game/routine.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t kCoinSound = 0x0406070C;
}  // namespace

static void write_latch() {
    wr<W>(reg_out_latch, move<W>(rd<W>(ram_out_latch)));  // move.w  ram_out_latch,$e00000
}

static void add_credit() {
    wr<W>(ram_credits_prev, move<W>(rd<W>(ram_credits)));  // move.w  ram_credits,ram_credits_prev
    rmw<W>(ram_credits, add<W>, 1);                        // addq.w  #1,ram_credits
}

// A coin newly counted in the direct mode: one credit.
static void direct_coin(uint32_t held, uint32_t port_bit, uint32_t ret) {
    clr<W>(held);                               // clr.w   held
    put(D[0], move<L>(kCoinSound));             // move.l  #$0406070c,d0
    JSR(ret, sound_request);                    // jsr     sound_request
    rmw<W>(ram_eeprom_port, or_<W>, port_bit);  // ori.w   #bit,ram_eeprom_port
    add_credit();
}

// A coin newly counted in the ratio mode: a meter pulse owed, and the
// credits of the group once its coins are complete. A0 = the ratio record.
static void ratio_coin(uint32_t held, uint32_t owed, uint32_t count, uint32_t ratio, uint32_t ret) {
    clr<W>(held);                                          // clr.w   held
    put(D[0], move<L>(kCoinSound));                        // move.l  #$0406070c,d0
    JSR(ret, sound_request);                               // jsr     sound_request
    rmw<W>(owed, add<W>, 1);                               // addq.w  #1,owed
    rmw<W>(ram_coin_total, add<W>, 1);                     // addq.w  #1,ram_coin_total
    rmw<W>(count, add<W>, 1);                              // addq.w  #1,count
    A[0] = ratio;                                          // lea     ratio,a0
    put<W>(D[0], move<W>(rd<W>(count)));                   // move.w  count,d0
    cmp<W>(rd<W>(A[0]), D[0]);                             // cmp.w   (a0),d0
    if (cc_ne()) return;                                   // bne.s   .done
    clr<W>(count);                                         // clr.w   count
    wr<W>(ram_credits_prev, move<W>(rd<W>(ram_credits)));  // move.w  ram_credits,ram_credits_prev
    put<W>(D[0], move<W>(rd<W>(A[0] + 2)));                // move.w  2(a0),d0
    rmw<W>(ram_credits, add<W>, D[0]);                     // add.w   d0,ram_credits
}

// One meter: a pulse sets its bit for one call, then 70 calls with it clear.
static void step_meter(uint32_t gap, uint32_t owed, uint32_t bit_value) {
    tst<W>(rd<W>(gap));                                       // tst.w   gap
    if (cc_ne()) {                                            // beq.s   .owed
        rmw<W>(gap, sub<W>, 1);                               // subq.w  #1,gap
        rmw<W>(ram_out_latch, and_<W>, ~bit_value & 0xFFFF);  // andi.w #~bit,ram_out_latch
        write_latch();
        return;
    }
    tst<W>(rd<W>(owed));                       // tst.w   owed
    if (cc_eq()) return;                       // beq.s   .done
    rmw<W>(ram_out_latch, or_<W>, bit_value);  // ori.w   #bit,ram_out_latch
    write_latch();
    rmw<W>(owed, sub<W>, 1);  // subq.w  #1,owed
    wr<W>(gap, move<W>(70));  // move.w  #70,gap
}

static void lock_out_coins() {
    rmw<W>(ram_out_latch, and_<W>, 0x3FFF);  // andi.w  #$3fff,ram_out_latch
    write_latch();
}

GAME_ROUTINE(0x041390, coin_credit_update) {
    push(move<L>(D[0]));                   // move.l  d0,-(sp)
    btst<B>(5, rd<B>(ram_coin_bits + 1));  // btst    #5,$1013a9
    if (cc_ne()) {                         // beq.s   .jam
        put(D[0], move<L>(kCoinSound));    // move.l  #$0406070c,d0
        JSR(0x0413A6, sound_request);      // jsr     sound_request
        add_credit();
    }
    BSR(0x0413BA, coin_jam_check);  // bsr.w   coin_jam_check
    if (cc_cs()) {                  // bcs.s   .lockout
        lock_out_coins();
    } else {
        btst<B>(0, rd<B>(ram_settings_a_low));     // btst    #0,$101299
        if (cc_ne()) {                             // beq.s   .ratio
            btst<B>(1, rd<B>(ram_coin_bits + 1));  // btst    #1,$1013a9
            if (cc_ne()) HELPER(direct_coin(ram_coin_held_a, 1, 0x0413DA));
            btst<B>(4, rd<B>(ram_coin_bits + 1));  // btst    #4,$1013a9
            if (cc_ne()) HELPER(direct_coin(ram_coin_held_b, 2, 0x041402));
        } else {
            btst<B>(1, rd<B>(ram_coin_bits + 1));  // btst    #1,$1013a9
            if (cc_ne())
                HELPER(ratio_coin(ram_coin_held_a, ram_meter_owed_a, ram_coin_count_a, ram_coin_ratio_a, 0x041426));
            btst<B>(4, rd<B>(ram_coin_bits + 1));  // btst    #4,$1013a9
            if (cc_ne())
                HELPER(ratio_coin(ram_coin_held_b, ram_meter_owed_b, ram_coin_count_b, ram_coin_ratio_b, 0x04145A));
        }
        cmp<W>(8, rd<W>(ram_credits));       // cmpi.w  #8,ram_credits
        if (cc_hi()) {                       // bls.s   .meters
            wr<W>(ram_credits, move<W>(9));  // move.w  #9,ram_credits
            lock_out_coins();
        }
    }
    step_meter(ram_meter_gap_a, ram_meter_owed_a, 0x1000);
    step_meter(ram_meter_gap_b, ram_meter_owed_b, 0x2000);
    cmp<W>(9, rd<W>(ram_credits));  // cmpi.w  #9,ram_credits
    if (cc_eq()) lock_out_coins();  // bne.s / lock-out
    put(D[0], move<L>(pop<L>()));   // move.l  (sp)+,d0
    RTS();                          // rts
}

GAME_ROUTINE(0x041488, coin_system_init) {
    wr<W>(reg_out_latch, move<W>(0xC000));                          // move.w  #$c000,$e00000
    wr<W>(ram_out_latch, move<W>(0xC000));                          // move.w  #$c000,ram_out_latch
    clr<W>(ram_credits);                                            // clr.w   ram_credits
    clr<W>(ram_credits_prev);                                       // clr.w   ram_credits_prev
    put<W>(D[1], move<W>(rd<W>(rom_coin_set_offsets)));             // move.w  rom_coin_set_offsets,d1
    clr<W>(ram_coin_count_a);                                       // clr.w   $1011fe
    put<W>(D[0], move<W>(rd<W>(ram_settings_a)));                   // move.w  $101298,d0
    put<W>(D[0], and_<W>(0x0030, D[0]));                            // andi.w  #$30,d0
    put<W>(D[0], lsr<W>(2, D[0]));                                  // lsr.w   #2,d0
    put<W>(D[0], add<W>(D[1], D[0]));                               // add.w   d1,d0
    A[0] = rom_coin_ratios_a;                                       // lea     rom_coin_ratios_a,a0
    wr<L>(ram_coin_ratio_a, move<L>(rd<L>(A[0] + sext<W>(D[0]))));  // move.l 0(a0,d0.w),$101200
    clr<W>(ram_coin_count_b);                                       // clr.w   $101204
    put<W>(D[0], move<W>(rd<W>(ram_settings_a)));                   // move.w  $101298,d0
    put<W>(D[0], lsr<W>(4, D[0]));                                  // lsr.w   #4,d0
    put<W>(D[0], and_<W>(0x000C, D[0]));                            // andi.w  #$c,d0
    put<W>(D[0], add<W>(D[1], D[0]));                               // add.w   d1,d0
    A[0] = rom_coin_ratios_b;                                       // lea     rom_coin_ratios_b,a0
    wr<L>(ram_coin_ratio_b, move<L>(rd<L>(A[0] + sext<W>(D[0]))));  // move.l 0(a0,d0.w),$101206
    RTS();                                                          // rts
}

// The coin-held counts; a jam shows its message and requests the soft reset
// that the vertical-blank wait serves once the coin is released.
static void coin_jam(uint32_t request_bit) {
    put(D[3], moveq(static_cast<int8_t>(request_bit)));  // moveq   #n,d3
    rmw<B>(ram_game_flags, bset<B>, 5);                  // bset    #5,$102408
    JSR(0x0415FC, palette_reload_request);               // jsr  palette_reload_request
    JSR(0x041602, clear_layers);                         // jsr     clear_layers
    JSR(0x041608, wait_vblank);                          // jsr     wait_vblank
    put(D[0], moveq(static_cast<int8_t>(message_jam)));  // moveq   #$69,d0
    JSR(0x041610, print_message_font2);                  // jsr     print_message_font2
    rmw<B>(ram_game_flags, bclr<B>, 5);                  // bclr    #5,$102408
    rmw<B>(ram_game_flags, bset<B>, D[3]);               // bset    d3,$102408
}

GAME_ROUTINE(0x0415AC, coin_jam_check) {
    btst<B>(1, rd<B>(ram_coin_bits));        // btst    #1,ram_coin_bits
    if (cc_ne()) {                           // beq.s   .coin_b
        rmw<W>(ram_coin_held_a, add<W>, 1);  // addq.w  #1,$101214
        cmp<W>(32, rd<W>(ram_coin_held_a));  // cmpi.w  #32,$101214
        if (cc_cc()) {                       // bcs.s   .coin_b
            HELPER(coin_jam(3));
            ORI_SR(0x0001, 0x041622, 0x041626);  // ori     #1,sr
            RTS();                               // rts
        }
    }
    btst<B>(4, rd<B>(ram_coin_bits));        // btst    #4,ram_coin_bits
    if (cc_ne()) {                           // beq.s   .none
        rmw<W>(ram_coin_held_b, add<W>, 1);  // addq.w  #1,$101216
        cmp<W>(32, rd<W>(ram_coin_held_b));  // cmpi.w  #32,$101216
        if (cc_cc()) {                       // bcs.s   .none
            HELPER(coin_jam(4));
            ORI_SR(0x0001, 0x041622, 0x041626);  // ori     #1,sr
            RTS();                               // rts
        }
    }
    andi_ccr(0xFE);  // andi    #$fe,ccr
    RTS();           // rts
}

}  // namespace game
