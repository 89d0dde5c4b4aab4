// The launch pods: scenery pods that sit on the ground (fixed to layer 0),
// count their frames and, at their launch frame, take off: a sound, a
// random speed and a direction within 16 steps either side of direction 0,
// four small pieces thrown out at the corners, and a spinning flight until
// they leave the view. Not shootable. Pod A's placed kind (type 0x67) also
// starts three more pods from a ROM table, each placed from the last.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_launch_pod_a_work = 0x0269FA, rom_launch_pod_a_parts = 0x0269FC;
constexpr uint32_t rom_launch_pod_a_carrier = 0x0269DE;  // w code, w launch frame, then 3 x {l offset, w code, w frame}
constexpr uint32_t rom_launch_pod_b_work = 0x026C6C, rom_launch_pod_b_parts = 0x026C6E;
}  // namespace

namespace launch_pod {
inline constexpr uint32_t start_pos = 0x10;    /* task +0x10 long: started pods: block +0 */
inline constexpr uint32_t start_code = 0x14;   /* task +0x14 word: block +4 */
inline constexpr uint32_t start_frame = 0x16;  /* task +0x16 word: block +6 */
inline constexpr uint32_t seen = 0x26;         /* task +0x26 byte: 1 once inside the view (word from the template) */
inline constexpr uint32_t counter = 0x10;      /* part +0x10 word: frames counted */
inline constexpr uint32_t launch_frame = 0x12; /* part +0x12 word */
inline constexpr uint32_t mirrored = 0x1F;     /* part +0x1F byte: pod B's mirrored variant */
inline constexpr uint32_t launched_bit = 7;    // of part byte +1

inline constexpr uint8_t carrier_type = 0x67;
inline constexpr uint32_t started_type = 0x68000000;
inline constexpr uint32_t a_pieces = 0x69000000, b_pieces = 0x6B000000;
inline constexpr uint16_t a_code_first = 0xA0E5, a_code_flip = 0xA0F7, a_code_end = 0xA175;
inline constexpr uint16_t b_code_first = 0xA025, b_code_end = 0xA0A5;
}  // namespace launch_pod

GAME_ROUTINE(0x026948, launch_pod_a_init) {
    A[0] = rom_launch_pod_a_parts;                                                // lea     rom_a_parts,a0
    JSR(0x026952, copy_part_templates);                                           // jsr     copy_part_templates
    wr<W>(A[5] + launch_pod::seen, move<W>(rd<W>(rom_launch_pod_a_work)));        // move.w  rom_a_work,38(a5)
    cmp<B>(launch_pod::carrier_type, rd<B>(A[5] + task::object_type));            // cmpi.b  #$67,12(a5)
    if (cc_ne()) {                                                                // beq.s   .carrier
        wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[5] + launch_pod::start_pos)));  // move.l 16(a5),2(a6)
        wr<W>(A[6] + head::code, move<W>(rd<W>(A[5] + launch_pod::start_code)));  // move.w 20(a5),12(a6)
        wr<W>(A[6] + launch_pod::launch_frame, move<W>(rd<W>(A[5] + launch_pod::start_frame)));  // move.w 22(a5),18(a6)
        RTS();                                                                                   // rts
    }
    JSR(0x026978, place_from_stage_table);                               // .carrier: jsr place_from_stage_table
    wr<W>(A[6] + head::code, move<W>(rd<W>(rom_launch_pod_a_carrier)));  // move.w  rom_a_carrier,12(a6)
    wr<W>(A[6] + launch_pod::launch_frame, move<W>(rd<W>(rom_launch_pod_a_carrier + 2)));  // move.w +2,18(a6)
    wr<L>(ram_spawn_params, move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),ram_spawn_params
    put<W>(D[0], move<W>(rd<W>(ram_pan_offset)));                 // move.w  ram_pan_offset,d0
    rmw<W>(ram_spawn_params + 2, sub<W>, D[0]);                   // sub.w   d0,+2
    A[2] = rom_launch_pod_a_carrier + 4;                          // lea     rom_a_carrier+4,a2
    put(D[3], move<L>(launch_pod::started_type));                 // move.l  #$68000000,d3
    for (int i = 0; i < 3; ++i) {
        put(D[0], move<L>(rd<L>(postinc(A[2]))));                    // .pod: move.l (a2)+,d0
        rmw<L>(ram_spawn_params, add<L>, D[0]);                      // add.l   d0,ram_spawn_params
        wr<W>(ram_spawn_params + 4, move<W>(rd<W>(postinc(A[2]))));  // move.w  (a2)+,+4
        wr<W>(ram_spawn_params + 6, move<W>(rd<W>(postinc(A[2]))));  // move.w  (a2)+,+6
        put(D[0], moveq(7));                                         // moveq   #7,d0
        if (i == 2) TAIL(m68k_0269C4);                               // bra.s   m68k_0269C4
        JSR(i == 0 ? 0x0269B0 : 0x0269C2, create_task_with_block);   // jsr     create_task_with_block
    }
}

GAME_ROUTINE(0x0269C4, m68k_0269C4) {
    TAIL(create_task_with_block);  // jmp     create_task_with_block
}

GAME_ROUTINE(0x026C30, launch_pod_b_init) {
    A[0] = rom_launch_pod_b_parts;                                          // lea     rom_b_parts,a0
    JSR(0x026C3A, copy_part_templates);                                     // jsr     copy_part_templates
    wr<W>(A[5] + launch_pod::seen, move<W>(rd<W>(rom_launch_pod_b_work)));  // move.w  rom_b_work,38(a5)
    wr<W>(A[6] + launch_pod::launch_frame, move<W>(0x003D));                // move.w  #$3d,18(a6)
    JSR(0x026C4C, place_from_stage_table);                                  // jsr     place_from_stage_table
    JSR(0x026C52, run_move_script);                                         // jsr     run_move_script
    tst<B>(rd<B>(A[6] + launch_pod::mirrored));                             // tst.b   31(a6)
    if (cc_eq()) RTS();                                                     // beq.s   .done
    rmw<B>(A[6] + head::attr_low, or_<B>, 4);                               // ori.b   #4,11(a6)
    wr<W>(A[6] + launch_pod::launch_frame, move<W>(0x0044));                // move.w  #$44,18(a6)
    RTS();                                                                  // rts
}

// The four pieces, each at the pod's position plus a corner offset.
static void launch_pod_pieces(uint32_t type, uint32_t near, uint32_t far, uint32_t ret) {
    put(D[0], moveq(7));       // moveq   #7,d0
    put(D[3], move<L>(type));  // move.l  #type,d3
    const uint32_t offsets[4] = {near, far, 0u - far, 0u - near};
    for (int i = 0; i < 4; ++i) {
        put(D[1], move<L>(rd<L>(A[6] + head::pos_a)));                       // move.l  2(a6),d1
        put(D[1], add<L>(offsets[i], D[1]));                                 // addi.l  #offset,d1
        wr<L>(ram_spawn_params, move<L>(D[1]));                              // move.l  d1,ram_spawn_params
        JSR(ret + 0x10 * static_cast<uint32_t>(i), create_task_with_block);  // jsr create_task_with_block
    }
}

// The launch's random speed and direction.
static void launch_pod_heading(uint8_t speed_add, uint32_t ret) {
    JSR(ret, random_byte);                         // jsr     random_byte
    put<B>(D[0], add<B>(speed_add, D[0]));         // addi.b  #add,d0
    wr<B>(A[6] + head::speed, move<B>(D[0]));      // move.b  d0,26(a6)
    JSR(ret + 0x0C, random_byte_7f);               // jsr     random_byte_7f
    put<B>(D[0], and_<B>(0x1F, D[0]));             // andi.b  #$1f,d0
    put<B>(D[0], sub<B>(0x10, D[0]));              // subi.b  #$10,d0
    wr<B>(A[6] + head::direction, move<B>(D[0]));  // move.b  d0,27(a6)
}

// True on the launch frame of a pod that has not launched yet.
static bool launch_pod_due() {
    put<W>(D[0], move<W>(rd<W>(A[6] + launch_pod::launch_frame)));  // move.w  18(a6),d0
    cmp<W>(rd<W>(A[6] + launch_pod::counter), D[0]);                // cmp.w   16(a6),d0
    return cc_eq();                                                 // bne.s   .ground
}

// On the ground: fixed to layer 0.
static void launch_pod_ride() {
    put<W>(D[0], move<W>(rd<W>(ram_layer0_step_a)));        // move.w  $1013ca,d0
    put<W>(D[0], and_<W>(tile_enemy::whole_pixels, D[0]));  // andi.w  #$ffc0,d0
    rmw<W>(A[6] + head::pos_a, sub<W>, D[0]);               // sub.w   d0,2(a6)
}

// Pod A's flight: nine codes a frame, the mirror turned at one picture.
static void launch_pod_a_spin() {
    JSR(0x026AEA, move_object);                                                // .flight: jsr move_object
    rmw<W>(A[6] + head::code, add<W>, 9);                                      // addi.w  #9,12(a6)
    cmp<W>(launch_pod::a_code_flip, rd<W>(A[6] + head::code));                 // cmpi.w  #$a0f7,12(a6)
    if (cc_eq()) rmw<B>(A[6] + head::attr_low, eor<B>, 4);                     // bne.s / eori.b #4,11(a6)
    cmp<W>(launch_pod::a_code_end, rd<W>(A[6] + head::code));                  // cmpi.w  #$a175,12(a6)
    if (cc_eq()) wr<W>(A[6] + head::code, move<W>(launch_pod::a_code_first));  // bne.s / move.w #$a0e5
}

GAME_ROUTINE(0x026A18, launch_pod_a_frame) {
    tst<W>(rd<W>(ram_freeze));                      // tst.w   ram_freeze
    if (cc_ne()) TAIL(m68k_026B30);                 // bne.w   m68k_026B30
    rmw<W>(A[6] + launch_pod::counter, add<W>, 1);  // addq.w  #1,16(a6)
    JSR(0x026A2C, outside_view_test_tight);         // jsr     outside_view_test_tight
    if (cc_cs()) {                                  // bcc.s   .inside
        tst<B>(rd<B>(A[5] + launch_pod::seen));     // tst.b   38(a5)
        if (cc_ne()) TAIL(m68k_026A34);             // bne.w   m68k_026A34
    } else {
        wr<B>(A[5] + launch_pod::seen, move<B>(1));  // .inside: move.b #1,38(a5)
    }
    btst<B>(launch_pod::launched_bit, rd<B>(A[6] + head::flags));  // btst #7,1(a6)
    if (cc_eq()) {                                                 // bne.s   .flight
        if (!launch_pod_due()) {
            launch_pod_ride();
            TAIL(m68k_026B30);  // bra.w   m68k_026B30
        }
        rmw<B>(A[6] + head::flags, or_<B>, 0x80);                     // ori.b   #$80,1(a6)
        wr<W>(A[6] + head::code, move<W>(launch_pod::a_code_first));  // move.w  #$a0e5,12(a6)
        wr<L>(A[6] + head::offset_a, move<L>(0xFA00FA00));            // move.l  #$fa00fa00,6(a6)
        wr<W>(A[6] + head::size, move<W>(0x0303));                    // move.w  #$303,14(a6)
        put(D[0], move<L>(0x38000317));                               // move.l  #$38000317,d0
        JSR(0x026A82, sound_request);                                 // jsr     sound_request
        HELPER(launch_pod_heading(0x17, 0x026A88));
        HELPER(launch_pod_pieces(launch_pod::a_pieces, 0x04000400, 0x03FFFC00, 0x026AAA));
    }
    HELPER(launch_pod_a_spin());
    TAIL(m68k_026B30);  // bra.w   m68k_026B30
}

GAME_ROUTINE(0x026A34, m68k_026A34) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x026B30, m68k_026B30) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x026C8A, launch_pod_b_frame) {
    tst<W>(rd<W>(ram_freeze));                      // tst.w   ram_freeze
    if (cc_ne()) TAIL(m68k_026D8A);                 // bne.w   m68k_026D8A
    rmw<W>(A[6] + launch_pod::counter, add<W>, 1);  // addq.w  #1,16(a6)
    JSR(0x026C9E, outside_view_test_tight);         // jsr     outside_view_test_tight
    if (cc_cs()) {                                  // bcc.s   .inside
        tst<B>(rd<B>(A[5] + launch_pod::seen));     // tst.b   38(a5)
        if (cc_ne()) TAIL(m68k_026CA6);             // bne.w   m68k_026CA6
    } else {
        wr<B>(A[5] + launch_pod::seen, move<B>(1));  // .inside: move.b #1,38(a5)
    }
    btst<B>(launch_pod::launched_bit, rd<B>(A[6] + head::flags));  // btst #7,1(a6)
    if (cc_eq()) {                                                 // bne.s   .flight
        if (!launch_pod_due()) {
            launch_pod_ride();
            TAIL(m68k_026D8A);  // bra.w   m68k_026D8A
        }
        rmw<B>(A[6] + head::flags, or_<B>, 0x80);     // ori.b   #$80,1(a6)
        rmw<B>(A[6] + head::attr_low, add<B>, 0x10);  // addi.b  #$10,11(a6)
        put(D[0], move<L>(0x38000314));               // move.l  #$38000314,d0
        JSR(0x026CE6, sound_request);                 // jsr     sound_request
        HELPER(launch_pod_heading(0x17, 0x026CEC));
        HELPER(launch_pod_pieces(launch_pod::b_pieces, 0x02800280, 0x027FFD80, 0x026D0E));
    }
    JSR(0x026D5A, move_object);                                                // .flight: jsr move_object
    rmw<W>(A[6] + head::code, add<W>, 0x10);                                   // addi.w  #$10,12(a6)
    cmp<W>(launch_pod::b_code_end, rd<W>(A[6] + head::code));                  // cmpi.w  #$a0a5,12(a6)
    if (cc_eq()) wr<W>(A[6] + head::code, move<W>(launch_pod::b_code_first));  // bne.s / move.w #$a025
    TAIL(m68k_026D78);                                                         // bra.s   m68k_026D78
}

GAME_ROUTINE(0x026CA6, m68k_026CA6) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x026D78, m68k_026D78) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x026D8A, m68k_026D8A) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

}  // namespace game
