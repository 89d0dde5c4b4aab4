// The reset routine and the boot: masks interrupts, clears and checks work
// RAM, clears sprite RAM and the layers' tile maps, reads the settings from
// the EEPROM, sets up layers, video, output latch and sound chip, sums the
// program ROM against its check words, and then either enters the test mode
// or shows the boot messages until an input or 361 frames have passed.
#include "game/routine.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

// The video chip's keep-alive, made by every step of the boot's loops: a
// write of 0 to its register, then a read of the input port into D4.
static void keep_alive() {
    wr<W>(reg_video_setup, move<W>(0));        // move.w  #0,$800068
    put<W>(D[4], move<W>(rd<W>(reg_input1)));  // move.w  $d00000,d4
}

GAME_ROUTINE(0x00595A, reset_entry) {
    A[7] = boot_stack;                       // lea     $110000,sp
    MOVE_TO_SR(0x2700, 0x005960, 0x005964);  // move    #$2700,sr
    put<W>(D[0], move<W>(0x018F));           // move.w  #$18f,d0
    do {
        put<W>(D[1], move<W>(0x0063));  // move.w  #$63,d1
        while (dbra(D[1])) {            // dbra    d1,*
        }
    } while (dbra(D[0]));  // dbra    d0,.delay
    for (int i = 0; i < 3; ++i) {
        wr<W>(0x800020, move<W>(0));                 // move.w  #0,$800020
        wr<W>(0x80006A, move<W>(video_setup_word));  // move.w  #setup,$80006a
    }
    tst<W>(rd<W>(0x80006E));  // tst.w   $80006e
    keep_alive();
    // Work RAM: clear, then check that every long reads back 0.
    put(D[1], moveq(0));            // moveq   #0,d1
    A[0] = 0x100000;                // lea     $100000,a0
    put<W>(D[0], move<W>(0x3FFF));  // move.w  #$3fff,d0
    do {
        keep_alive();
        wr<L>(postinc(A[0]), move<L>(D[1]));  // move.l  d1,(a0)+
    } while (dbra(D[0]));                     // dbra    d0,.clear
    A[0] = 0x100000;                          // lea     $100000,a0
    put<W>(D[0], move<W>(0x3FFF));            // move.w  #$3fff,d0
    do {
        keep_alive();
        tst<L>(rd<L>(postinc(A[0])));                  // tst.l   (a0)+
        if (cc_ne()) {                                 // bne.s   .bad
            wr<L>(ram_ram_check_addr, move<L>(A[0]));  // move.l  a0,ram_ram_check_addr
            rmw<L>(ram_ram_check_addr, sub<L>, 4);     // subq.l  #4,ram_ram_check_addr
            break;
        }
    } while (dbra(D[0]));                                  // dbra    d0,.check
    JSR(0x0059C8, clear_sprite_ram);                       // jsr     clear_sprite_ram
    JSR(0x0059CE, boot_clear_layer_vram);                  // jsr     boot_clear_layer_vram
    JSR(0x0059D4, settings_load);                          // jsr     settings_load
    JSR(0x0059DA, init_layer_control);                     // jsr     init_layer_control
    JSR(0x0059E0, init_video_registers);                   // jsr     init_video_registers
    wr<L>(ram_sprite_list_start, move<L>(sprite_bank_b));  // move.l  #$404000,ram_sprite_list_start
    wr<L>(ram_sprite_write_ptr, move<L>(sprite_bank_b));   // move.l  #$404000,ram_sprite_write_ptr
    // Program ROM: the sums of the even and of the odd bytes.
    A[0] = 0;                        // suba.l  a0,a0
    put(D[0], moveq(0));             // moveq   #0,d0
    put(D[1], moveq(0));             // moveq   #0,d1
    put(D[2], moveq(0));             // moveq   #0,d2
    put(D[3], move<L>(0x0007FFFF));  // move.l  #$7ffff,d3
    do {
        put<B>(D[0], move<B>(rd<B>(postinc(A[0]))));      // move.b  (a0)+,d0
        put<W>(D[1], add<W>(D[0], D[1]));                 // add.w   d0,d1
        put<B>(D[0], move<B>(rd<B>(postinc(A[0]))));      // move.b  (a0)+,d0
        put<W>(D[2], add<W>(D[0], D[2]));                 // add.w   d0,d2
        put(D[3], sub<L>(1, D[3]));                       // subq.l  #1,d3
    } while (cc_pl());                                    // bpl.s   .sum
    cmp<W>(rd<W>(rom_checksum_even), D[1]);               // cmp.w   rom_checksum_even,d1
    if (cc_eq()) cmp<W>(rd<W>(rom_checksum_odd), D[2]);   // bne.s / cmp.w rom_checksum_odd,d2
    if (cc_ne()) wr<W>(ram_rom_check_error, move<W>(1));  // move.w  #1,ram_rom_check_error
    MOVE_TO_SR(0x2700, 0x005A3E, 0x005A42);               // move    #$2700,sr
    wr<W>(ram_out_latch, move<W>(0xCF00));                // move.w  #$cf00,ram_out_latch
    wr<W>(reg_out_latch, move<W>(rd<W>(ram_out_latch)));  // move.w  ram_out_latch,$e00000
    tst<W>(rd<W>(reg_irq_ack));                           // tst.w   $800004
    wr<W>(reg_irq_ack, move<W>(0x01F0));                  // move.w  #$1f0,$800004
    clr<W>(0x800006);                                     // clr.w   $800006
    static constexpr uint16_t kSoundSetup[4][2] = {{0x80, 0x88}, {0x81, 0x01}, {0xFE, 0xFF}, {0xFF, 0xD0}};
    for (const auto& pair : kSoundSetup) {
        wr<W>(reg_sound_select, move<W>(pair[0]));  // move.w  #reg,$300000
        wr<W>(reg_sound_data, move<W>(pair[1]));    // move.w  #value,$300002
    }
    MOVE_TO_SR(0x2000, 0x005A94, 0x005A98);  // move    #$2000,sr
    JSR(0x005A9E, clear_layers);             // jsr     clear_layers
    JSR(0x005AA4, palette_reload_request);   // jsr  palette_reload_request
    JSR(0x005AAA, sound_stop_all);           // jsr     sound_stop_all
    JSR(0x005AB0, coin_system_init);         // jsr     coin_system_init
    cmp<W>(29, rd<W>(ram_service_hold));     // cmpi.w  #29,ram_service_hold
    if (cc_gt()) TAIL(m68k_005B0C);          // bgt.w   m68k_005B0C
    // Boot messages, redrawn every frame, until any input or 361 frames.
    put<W>(D[7], move<W>(360));  // move.w  #360,d7
    do {
        put(D[0], moveq(0));  // moveq   #0,d0
        do {
            JSR(0x005AC8, print_message_font2);          // jsr print_message_font2
            put<W>(D[0], add<W>(1, D[0]));               // addq.w  #1,d0
            cmp<W>(16, D[0]);                            // cmpi.w  #16,d0
        } while (cc_ne());                               // bne.s   .message
        JSR(0x005AD6, wait_vblank);                      // jsr     wait_vblank
        put<W>(D[0], move<W>(rd<W>(ram_coin_bits)));     // move.w  ram_coin_bits,d0
        put<W>(D[0], or_<W>(rd<W>(ram_inputs1), D[0]));  // or.w    ram_inputs1,d0
        put<W>(D[0], or_<W>(rd<W>(ram_inputs2), D[0]));  // or.w    ram_inputs2,d0
        put<W>(D[0], and_<W>(0x007F, D[0]));             // andi.w  #$7f,d0
    } while (dbcc(cc_ne(), D[7]));                       // dbne    d7,.wait
    TAIL(m68k_005B46);                                   // jmp     m68k_005B46
}

GAME_ROUTINE(0x005B0C, m68k_005B0C) {
    TAIL(test_mode_menu);  // jmp     test_mode_menu
}

GAME_ROUTINE(0x005B46, m68k_005B46) {
    TAIL(main_loop_entry);  // jmp     main_loop_entry
}

GAME_ROUTINE(0x005B4C, settings_load) {
    put<W>(D[0], move<W>(0xF000));  // move.w  #$f000,d0
    while (dbra(D[0])) {            // dbra    d0,*
    }
    put(D[0], moveq(1));                                              // moveq   #1,d0
    put(D[1], moveq(settings_block_bytes));                           // moveq   #12,d1
    A[0] = ram_eeprom_image;                                          // lea     ram_eeprom_image,a0
    JSR(0x005B62, eeprom_block_transfer);                             // jsr     eeprom_block_transfer
    tst<B>(rd<B>(ram_eeprom_status));                                 // tst.b   ram_eeprom_status
    if (cc_ne()) wr<W>(ram_service_hold, move<W>(30));                // beq.s / move.w #30,ram_service_hold
    wr<B>(ram_settings_a_low, move<B>(rd<B>(ram_eeprom_image + 1)));  // move.b $1012a1,$101299
    wr<B>(ram_settings_b + 1, move<B>(rd<B>(ram_eeprom_image)));      // move.b $1012a0,$10129b
    clr<W>(ram_flip);                                                 // clr.w   ram_flip
    btst<B>(1, rd<B>(ram_settings_a_low));                            // btst    #1,$101299
    if (cc_eq()) wr<B>(ram_flip, move<B>(0xFF));                      // bne.s / move.b #$ff,ram_flip
    RTS();                                                            // rts
}

GAME_ROUTINE(0x005BA2, init_video_registers) {
    keep_alive();
    tst<B>(rd<B>(ram_flip));               // tst.b   ram_flip
    if (cc_ne()) {                         // beq.s   .normal
        wr<W>(0x800000, move<W>(0x0182));  // move.w  #$182,$800000
        wr<W>(0x800002, move<W>(0x0001));  // move.w  #$1,$800002
    } else {
        wr<W>(0x800000, move<W>(0x81BD));  // move.w  #$81bd,$800000
        wr<W>(0x800002, move<W>(0x80F0));  // move.w  #$80f0,$800002
    }
    wr<W>(0x800004, move<W>(0));       // move.w  #0,$800004
    wr<W>(0x800006, move<W>(0));       // move.w  #0,$800006
    wr<W>(0x800008, move<W>(0));       // move.w  #0,$800008
    wr<W>(0x80000A, move<W>(0x3F40));  // move.w  #$3f40,$80000a
    for (uint32_t r = 0x80000C; r <= 0x800024; r += 2) {
        wr<W>(r, move<W>(0));  // move.w  #0,$80000c..$800024
    }
    for (uint32_t r = 0x800060; r <= 0x800068; r += 2) {
        wr<W>(r, move<W>(0));  // move.w  #0,$800060..$800068
    }
    wr<W>(0x80006A, move<W>(video_setup_word));  // move.w  #setup,$80006a
    for (uint16_t v : video_setup_values) {
        wr<W>(0x80006C, move<W>(v));  // move.w  #value,$80006c
    }
    RTS();  // rts
}

GAME_ROUTINE(0x005D54, init_layer_control) {
    keep_alive();
    A[0] = rom_layer_offsets_normal;                // lea     $5dae,a0
    tst<B>(rd<B>(ram_flip));                        // tst.b   ram_flip
    if (cc_ne()) A[0] = rom_layer_offsets_flipped;  // beq.s / lea $5da2,a0
    wr<L>(ram_layer_offset_table, move<L>(A[0]));   // move.l  a0,ram_layer_offset_table
    put(D[0], moveq(1));                            // moveq   #1,d0
    wr<W>(ram_layer_ctrl, move<W>(D[0]));           // move.w  d0,$1013aa
    wr<W>(0x900004, move<W>(D[0]));                 // move.w  d0,$900004
    wr<W>(ram_layer_ctrl + 2, move<W>(D[0]));       // move.w  d0,$1013ac
    wr<W>(0xA00004, move<W>(D[0]));                 // move.w  d0,$a00004
    wr<W>(ram_layer_ctrl + 4, move<W>(D[0]));       // move.w  d0,$1013ae
    wr<W>(0xB00004, move<W>(D[0]));                 // move.w  d0,$b00004
    RTS();                                          // rts
}

GAME_ROUTINE(0x005DBC, clear_sprite_ram) {
    A[0] = 0x400000;                   // lea     $400000,a0
    BSR(0x005DC6, fill_sprite_block);  // bsr.w   fill_sprite_block
    BSR(0x005DCA, fill_sprite_block);  // bsr.w   fill_sprite_block
    BSR(0x005DCE, fill_sprite_block);  // bsr.w   fill_sprite_block
    BSR(0x005DD2, fill_sprite_block);  // bsr.w   fill_sprite_block
    RTS();                             // rts
}

GAME_ROUTINE(0x005DDE, fill_sprite_block) {
    put(D[1], moveq(0));            // moveq   #0,d1
    put<W>(D[0], move<W>(0x03FF));  // move.w  #$3ff,d0
    do {
        keep_alive();
        wr<L>(postinc(A[0]), move<L>(0x58005800));  // move.l  #$58005800,(a0)+
        wr<L>(postinc(A[0]), move<L>(D[1]));        // move.l  d1,(a0)+
        wr<L>(postinc(A[0]), move<L>(0x01000100));  // move.l  #$01000100,(a0)+
        wr<L>(postinc(A[0]), move<L>(0x01010000));  // move.l  #$01010000,(a0)+
    } while (dbra(D[0]));                           // dbra    d0,.entry
    RTS();                                          // rts
}

GAME_ROUTINE(0x005E0E, boot_clear_layer_vram) {
    put(D[1], moveq(0));  // moveq   #0,d1
    for (uint32_t map : {0x504000u, 0x604000u, 0x704000u}) {
        A[0] = map;                     // lea     map,a0
        put<W>(D[0], move<W>(0x0FFF));  // move.w  #$fff,d0
        do {
            keep_alive();
            wr<L>(postinc(A[0]), move<L>(D[1]));  // move.l  d1,(a0)+
        } while (dbra(D[0]));                     // dbra    d0,.clear
    }
    RTS();  // rts
}

}  // namespace game
