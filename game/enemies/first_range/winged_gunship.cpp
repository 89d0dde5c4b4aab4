// The three-part gunship that deploys its wings (type 0xF39E): a hull on
// its movement script with two wings placed from it by a deploy table, a
// rotor of two animated sprites and fifteen more sprites around the parts,
// a half-pixel shake while it moves. Immune until its script arms it; then
// the wings come out and it fires from four muzzles in bursts. Its presence
// is announced in an encounter word.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/first_range/first_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_f39e_work = 0x00F3EE;  // 11 words to task +22..+43
constexpr uint32_t rom_enemy_f39e_parts = 0x00F404;
constexpr uint32_t rom_enemy_f39e_deploy = 0x00FA0A;  // longs {wing offset A, wing offset B}
}  // namespace

namespace winged_gunship {
// Task fields.
constexpr uint32_t fire_timer = 0x18;   /* byte */
constexpr uint32_t burst_pause = 0x19;  /* byte */
constexpr uint32_t wing_a = 0x1A;       /* word; +0x1A long = both offsets */
constexpr uint32_t wing_b = 0x1C;       /* word */
constexpr uint32_t hit_points = 0x1E;   /* word: the whole enemy's */
constexpr uint32_t rotor_code = 0x20;   /* word */
constexpr uint32_t deploy_index = 0x24; /* word: negative = wings out */
constexpr uint32_t deploy_count = 0x26; /* byte */
constexpr uint32_t deploy_reload = 0x27;
constexpr uint32_t shots_left = 0x28; /* byte */
constexpr uint32_t burst_length = 0x29;
constexpr uint32_t absorb = 0x2A; /* word: hits absorbed without damage */

// Hull fields.
constexpr uint32_t rotor_count = 0x1C;  /* byte */
constexpr uint32_t rotor_reload = 0x1D; /* byte */
constexpr uint32_t kill_flags = 0x1C;   /* word: the killing frame's hit flags */
constexpr uint32_t armed = 0x1F;        /* byte: set by the movement script */
constexpr uint32_t wing1 = part::size;
constexpr uint32_t wing2 = 2 * part::size;

constexpr uint16_t exit_low = 0xEA00;  // the exit window 0xEA00-0xEBFF on axis A
constexpr uint16_t exit_size = 0x0200;
constexpr uint16_t blink_hp = 0x3FF;
constexpr uint16_t stage_hp_id = 4;
constexpr uint16_t stage_hp = 0x2200;
constexpr uint16_t shake = 0x0020;

constexpr uint32_t kDebris[4][3] = {{0xFF000500, 0x00000266, 0x80630000},
                                    {0x10000600, 0x00000233, 0x80630000},
                                    {0xFEFFFB00, 0x00000199, 0x80650000},
                                    {0x0FFFFA00, 0x000002CC, 0x80650000}};
}  // namespace winged_gunship

GAME_ROUTINE(0x00F3A0, enemy_f39e_init) {
    A[0] = rom_enemy_f39e_parts;                       // lea     rom_enemy_f39e_parts,a0
    JSR(0x00F3AA, copy_part_templates);                // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = rom_enemy_f39e_work;                        // lea     rom_enemy_f39e_work,a0
    A[1] = A[5] + enemy::work;                         // lea     22(a5),a1
    for (int i = 0; i < 11; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    cmp<W>(winged_gunship::stage_hp_id, rd<W>(ram_stage_id));                          // cmpi.w  #4,ram_stage_id
    if (cc_eq())
        wr<W>(A[5] + winged_gunship::hit_points, move<W>(winged_gunship::stage_hp));  // bne.s / move.w #$2200,30(a5)
    wr<W>(ram_encounter_10DC50, move<W>(1));                                          // move.w  #1,ram_10DC50
    TAIL(m68k_00F3E6);
}

GAME_ROUTINE(0x00F3E6, m68k_00F3E6) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

// The shake of a reference point (D1 axis A, D2 axis B) while the hull
// moves, on every other frame: half a pixel either way on each axis.
static void winged_shake(uint32_t ret) {
    tst<W>(rd<W>(ram_freeze));                              // tst.w   ram_freeze
    if (cc_ne()) return;                                    // bne.s   .still
    cmp<B>(0x3F, rd<B>(A[6] + head::direction));            // cmpi.b  #$3f,27(a6)
    if (cc_hi()) return;                                    // bhi.s   .still
    tst<W>(rd<W>(ram_frame_parity));                        // tst.w   ram_frame_parity
    if (cc_eq()) return;                                    // beq.s   .still
    JSR(ret, random_byte);                                  // jsr     random_byte
    if (cc_mi()) {                                          // bpl.s   .a_up
        put<W>(D[1], sub<W>(winged_gunship::shake, D[1]));  // subi.w  #$20,d1
    } else {
        put<W>(D[1], add<W>(winged_gunship::shake, D[1]));  // .a_up: addi.w #$20,d1
    }
    JSR(ret + 0x12, random_byte);                           // jsr     random_byte
    if (cc_mi()) {                                          // bpl.s   .b_up
        put<W>(D[2], sub<W>(winged_gunship::shake, D[2]));  // subi.w  #$20,d2
    } else {
        put<W>(D[2], add<W>(winged_gunship::shake, D[2]));  // .b_up: addi.w #$20,d2
    }
}

// One sprite from registers: D1 = base A + da, D2 = base B + db (bases in
// D6 and D7), D3 attribute, D4 code, D5 size.
static void winged_sprite(uint16_t da, uint16_t db, uint16_t code, uint16_t size, uint32_t ret) {
    put<W>(D[1], move<W>(D[6]));        // move.w  d6,d1
    put<W>(D[1], add<W>(da, D[1]));     // addi.w  #da,d1
    put<W>(D[2], move<W>(D[7]));        // move.w  d7,d2
    put<W>(D[2], add<W>(db, D[2]));     // addi.w  #db,d2
    put<W>(D[4], move<W>(code));        // move.w  #code,d4
    put<W>(D[5], move<W>(size));        // move.w  #size,d5
    JSR(ret, sprite_put_regs_keep_a0);  // jsr     sprite_put_regs_keep_a0
}

// The end of a wing sprite: D2 += db, attribute, code, size, the sprite.
static void winged_wing_sprite_rest(uint16_t db, uint16_t attr, uint16_t code, uint16_t size, uint32_t ret) {
    put<W>(D[2], add<W>(db, D[2]));     // addi.w  #db,d2
    put<W>(D[3], move<W>(attr));        // move.w  #attr,d3
    put<W>(D[4], move<W>(code));        // move.w  #code,d4
    put<W>(D[5], move<W>(size));        // move.w  #size,d5
    JSR(ret, sprite_put_regs_keep_a0);  // jsr     sprite_put_regs_keep_a0
}

// A sprite beside the wing on the minus side: D1 = D6 + da,
// D2 = D7 - the wing offset + db.
static void winged_minus_wing_sprite(uint16_t da, uint16_t db, uint16_t attr, uint16_t code, uint16_t size,
                                     uint32_t ret) {
    put<W>(D[1], move<W>(D[6]));                                       // move.w  d6,d1
    put<W>(D[1], add<W>(da, D[1]));                                    // addi.w  #da,d1
    put<W>(D[2], move<W>(D[7]));                                       // move.w  d7,d2
    put<W>(D[2], sub<W>(rd<W>(A[5] + winged_gunship::wing_b), D[2]));  // sub.w   28(a5),d2
    HELPER(winged_wing_sprite_rest(db, attr, code, size, ret));
}

// The same on the plus side: D2 = D7 + the wing offset + db.
static void winged_plus_wing_sprite(uint16_t da, uint16_t db, uint16_t attr, uint16_t code, uint16_t size,
                                    uint32_t ret) {
    put<W>(D[1], move<W>(D[6]));                                       // move.w  d6,d1
    put<W>(D[1], add<W>(da, D[1]));                                    // addi.w  #da,d1
    put<W>(D[2], move<W>(D[7]));                                       // move.w  d7,d2
    put<W>(D[2], add<W>(rd<W>(A[5] + winged_gunship::wing_b), D[2]));  // add.w   28(a5),d2
    HELPER(winged_wing_sprite_rest(db, attr, code, size, ret));
}

// The wings placed from the hull, and every sprite but the last, whose
// registers are left set; A6 ends at wing 2.
static void winged_draw() {
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d1
    put<W>(D[1], add<W>(0x0880, D[1]));                // addi.w  #$880,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    HELPER(winged_shake(0x00F802));
    // Wing positions: (X + a, Y - b) and (X + a, Y + b).
    put<W>(D[6], move<W>(D[1]));                                       // move.w  d1,d6
    put<W>(D[6], add<W>(rd<W>(A[5] + winged_gunship::wing_a), D[6]));  // add.w   26(a5),d6
    put<W>(D[7], move<W>(D[2]));                                       // move.w  d2,d7
    put<W>(D[7], sub<W>(rd<W>(A[5] + winged_gunship::wing_b), D[7]));  // sub.w   28(a5),d7
    wr<W>(A[6] + winged_gunship::wing1 + head::pos_a, move<W>(D[6]));  // move.w  d6,34(a6)
    wr<W>(A[6] + winged_gunship::wing1 + head::pos_b, move<W>(D[7]));  // move.w  d7,36(a6)
    wr<W>(A[6] + winged_gunship::wing2 + head::pos_a, move<W>(D[6]));  // move.w  d6,66(a6)
    put<W>(D[7], move<W>(D[2]));                                       // move.w  d2,d7
    put<W>(D[7], add<W>(rd<W>(A[5] + winged_gunship::wing_b), D[7]));  // add.w   28(a5),d7
    wr<W>(A[6] + winged_gunship::wing2 + head::pos_b, move<W>(D[7]));  // move.w  d7,68(a6)
    // The six sprites around the wings, alternately on the wing-1 and the
    // wing-2 side (D6 = X + a, D7 = Y).
    put<W>(D[7], move<W>(D[2]));  // move.w  d2,d7
    HELPER(winged_minus_wing_sprite(0x0200, 0x0000, 0x3C10, 0x85F7, 0x0102, 0x00F85A));
    HELPER(winged_plus_wing_sprite(0x0200, 0xFC00, 0x3C14, 0x85F7, 0x0102, 0x00F870));
    HELPER(winged_minus_wing_sprite(0xF600, 0xFE00, 0x3C10, 0x85F9, 0x0302, 0x00F886));
    HELPER(winged_plus_wing_sprite(0xF600, 0xFE00, 0x3C14, 0x85F9, 0x0302, 0x00F89C));
    HELPER(winged_minus_wing_sprite(0xF200, 0xFE00, 0x3C10, 0x85FF, 0x0101, 0x00F8B2));
    HELPER(winged_plus_wing_sprite(0xF200, 0x0200, 0x3C14, 0x85FF, 0x0101, 0x00F8C8));
    JSR(0x00F8D6, sprite_put_object);  // jsr     sprite_put_object  (hull)
    // The rotor.
    put<W>(D[6], move<W>(rd<W>(A[6] + head::pos_a)));                 // move.w  2(a6),d6
    put<W>(D[7], move<W>(rd<W>(A[6] + head::pos_b)));                 // move.w  4(a6),d7
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                  // move.w  10(a6),d3
    put<W>(D[1], move<W>(D[6]));                                      // move.w  d6,d1
    put<W>(D[1], sub<W>(0x0C00, D[1]));                               // subi.w  #$c00,d1
    put<W>(D[2], move<W>(D[7]));                                      // move.w  d7,d2
    put<W>(D[2], sub<W>(0x0C00, D[2]));                               // subi.w  #$c00,d2
    put<W>(D[4], move<W>(rd<W>(A[5] + winged_gunship::rotor_code)));  // move.w  32(a5),d4
    put<W>(D[5], move<W>(0x0602));                                    // move.w  #$602,d5
    JSR(0x00F902, sprite_put_regs_keep_a0);                           // jsr     sprite_put_regs_keep_a0
    put<W>(D[2], add<W>(0x1000, D[2]));                               // addi.w  #$1000,d2
    put<W>(D[4], add<W>(0x0030, D[4]));                               // addi.w  #$30,d4
    JSR(0x00F90E, sprite_put_regs_keep_a0);                           // jsr     sprite_put_regs_keep_a0
    // The second reference point, shaken again.
    put<W>(D[1], move<W>(D[6]));         // move.w  d6,d1
    put<W>(D[1], add<W>(0x0880, D[1]));  // addi.w  #$880,d1
    put<W>(D[2], move<W>(D[7]));         // move.w  d7,d2
    HELPER(winged_shake(0x00F91A));
    put<W>(D[6], move<W>(D[1]));  // move.w  d1,d6  (X2)
    put<W>(D[7], move<W>(D[2]));  // move.w  d2,d7  (Y2)
    HELPER(winged_sprite(0xF800, 0xF800, 0x85D7, 0x0404, 0x00F94C));
    // Wing 1, with the hull's attribute.
    A[6] += part::size;                                // lea     32(a6),a6
    JSR(0x00F954, sprite_put_object);                  // jsr     sprite_put_object
    push(move<W>(D[6]));                               // move.w  d6,-(a7)
    push(move<W>(D[7]));                               // move.w  d7,-(a7)
    put<W>(D[6], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d6
    put<W>(D[7], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d7
    HELPER(winged_sprite(0x0600, 0xFE00, 0x85F7, 0x0102, 0x00F97A));
    HELPER(winged_sprite(0xF600, 0xFC00, 0x85FF, 0x0101, 0x00F990));
    // Wing 2, with its own attribute.
    A[6] += part::size;                                // lea     32(a6),a6
    JSR(0x00F998, sprite_put_object);                  // jsr     sprite_put_object
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));   // move.w  10(a6),d3
    put<W>(D[6], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d6
    put<W>(D[7], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d7
    HELPER(winged_sprite(0x0600, 0xFA00, 0x85F7, 0x0102, 0x00F9C2));
    HELPER(winged_sprite(0xF600, 0x0000, 0x85FF, 0x0101, 0x00F9D8));
    put<W>(D[7], move<W>(pop<W>()));  // move.w  (a7)+,d7
    put<W>(D[6], move<W>(pop<W>()));  // move.w  (a7)+,d6
    HELPER(winged_sprite(0xFD80, 0xFC00, 0x85E7, 0x0202, 0x00F9F4));
    put<W>(D[1], move<W>(D[6]));         // move.w  d6,d1
    put<W>(D[1], sub<W>(0x0E80, D[1]));  // subi.w  #$e80,d1
    put<W>(D[2], move<W>(D[7]));         // move.w  d7,d2
    put<W>(D[2], sub<W>(0x0800, D[2]));  // subi.w  #$800,d2
    put<W>(D[4], move<W>(0x85EB));       // move.w  #$85eb,d4
    put<W>(D[5], move<W>(0x0304));       // move.w  #$304,d5
}

// The kill: score, pool objects, the bullets cancelled, fragments,
// explosions and debris; ends through the death animation.
static void winged_kill() {
    put<B>(D[0], move<B>(rd<B>(A[6] + part::class_byte)));                 // move.b  30(a6),d0
    cmp<B>(rd<B>(A[6] + winged_gunship::wing1 + part::class_byte), D[0]);  // cmp.b   62(a6),d0
    if (cc_cs())
        put<B>(D[0], move<B>(rd<B>(A[6] + winged_gunship::wing1 + part::class_byte)));  // bcc.s / move.b 62(a6),d0
    cmp<B>(rd<B>(A[6] + winged_gunship::wing2 + part::class_byte), D[0]);               // cmp.b   94(a6),d0
    if (cc_cs())
        put<B>(D[0], move<B>(rd<B>(A[6] + winged_gunship::wing2 + part::class_byte)));  // bcc.s / move.b 94(a6),d0
    wr<B>(A[6] + part::class_byte, move<B>(D[0]));                                      // move.b  d0,30(a6)
    wr<W>(A[6] + winged_gunship::kill_flags, move<W>(D[1]));                            // move.w  d1,28(a6)
    put<W>(D[0], move<W>(0x0480));                                                      // move.w  #$480,d0
    JSR(0x00F5B4, score_add_kill_at);                                                   // jsr     score_add_kill_at
    put(D[0], moveq(0));                                                                // moveq   #0,d0
    put(D[2], moveq(3));                                                                // moveq   #3,d2
    JSR(0x00F5BE, spawn_pool_b95c_objects);                                             // jsr spawn_pool_b95c_objects
    JSR(0x00F5C4, cancel_bullets_chain);                                                // jsr    cancel_bullets_chain
    clr<W>(ram_encounter_10DC50);                                                       // clr.w   ram_10DC50
    for (uint32_t i = 0; i < 7; ++i) {
        JSR(0x00F5D0 + 0x16 * i, random_byte_7f);   // jsr     random_byte_7f
        put<W>(D[0], lsl<W>(8, D[0]));              // lsl.w   #8,d0
        put(D[0], add<L>(0x000100FF, D[0]));        // addi.l  #$100ff,d0
        JSR(0x00F5DE + 0x16 * i, spawn_fragments);  // jsr spawn_fragments
    }
    put(D[0], move<L>(0x00060001));                           // move.l  #$60001,d0
    JSR(0x00F66C, spawn_fragments);                           // jsr     spawn_fragments
    rmw<L>(A[6] + head::pos_a, add<L>, 0x04000400);           // addi.l  #$4000400,2(a6)
    put(D[0], moveq(8));                                      // moveq   #8,d0
    JSR(0x00F67A, explosion_spawn);                           // jsr     explosion_spawn
    rmw<W>(A[6] + head::pos_b, sub<W>, 0x0800);               // subi.w  #$800,4(a6)
    put(D[0], moveq(8));                                      // moveq   #8,d0
    JSR(0x00F688, explosion_spawn);                           // jsr     explosion_spawn
    rmw<L>(A[6] + head::pos_a, sub<L>, 0x08000000);           // subi.l  #$8000000,2(a6)
    put(D[0], moveq(8));                                      // moveq   #8,d0
    JSR(0x00F698, explosion_spawn);                           // jsr     explosion_spawn
    rmw<W>(A[6] + head::pos_b, add<W>, 0x0800);               // addi.w  #$800,4(a6)
    put(D[0], moveq(8));                                      // moveq   #8,d0
    JSR(0x00F6A6, explosion_spawn);                           // jsr     explosion_spawn
    rmw<W>(A[6] + head::pos_b, sub<W>, 0x0400);               // subi.w  #$400,4(a6)
    A[0] = ram_spawn_params;                                  // lea     ram_spawn_params,a0
    wr<L>(A[0] + 0, move<L>(4));                              // move.l  #4,(a0)
    wr<L>(A[0] + 4, move<L>(winged_gunship::kDebris[0][0]));  // move.l  #$ff000500,4(a0)
    wr<L>(A[0] + 8, move<L>(winged_gunship::kDebris[0][1]));  // move.l  #$266,8(a0)
    wr<L>(A[0] + 12, move<L>(0x30FF2001));                    // move.l  #$30ff2001,12(a0)
    wr<L>(A[0] + 16, move<L>(0x00010001));                    // move.l  #$10001,16(a0)
    wr<L>(A[0] + 20, move<L>(0));                             // move.l  #0,20(a0)
    wr<L>(A[0] + 24, move<L>(0x00008063));                    // move.l  #$8063,24(a0)
    wr<W>(A[0] + 28, move<W>(0));                             // move.w  #0,28(a0)
    for (uint32_t i = 0; i < 4; ++i) {
        if (i) {
            A[0] = ram_spawn_params;  // lea     ram_spawn_params,a0  (effect_spawn changed A0)
            wr<L>(A[0] + 4, move<L>(winged_gunship::kDebris[i][0]));   // move.l  #l4,4(a0)
            wr<L>(A[0] + 8, move<L>(winged_gunship::kDebris[i][1]));   // move.l  #l8,8(a0)
            wr<L>(A[0] + 26, move<L>(winged_gunship::kDebris[i][2]));  // move.l  #l26,26(a0)
        }
        put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
        put(D[3], move<L>(effect_debris_1));            // move.l  #$180001,d3
        JSR(0x00F700 + 0x1A * i, effect_spawn);         // jsr effect_spawn
    }
    rmw<W>(A[6] + head::pos_a, add<W>, 0x0800);  // addi.w  #$800,2(a6)
    clr<W>(A[6] + 0x12);                         // clr.w   18(a6)
}

// All three damage words back to full.
static inline void winged_full_damage_words() {
    wr<W>(A[6] + part::hit_points, move<W>(enemy::damage_full));                          // move.w #$7fff,24(a6)
    wr<W>(A[6] + winged_gunship::wing1 + part::hit_points, move<W>(enemy::damage_full));  // move.w #$7fff,56(a6)
    wr<W>(A[6] + winged_gunship::wing2 + part::hit_points, move<W>(enemy::damage_full));  // move.w #$7fff,88(a6)
}

GAME_ROUTINE(0x00F464, enemy_f39e_update) {
    if (enemy_dying()) {
        cmp<W>(winged_gunship::stage_hp_id, rd<W>(ram_stage_id));             // cmpi.w  #4,ram_stage_id
        if (cc_eq()) {                                                        // bne.s   m68k_00F482
            put<W>(D[1], move<W>(rd<W>(A[6] + winged_gunship::kill_flags)));  // move.w 28(a6),d1
            JSR(0x00F482, cancel_bullets_chain);                              // jsr cancel_bullets_chain
        }
        TAIL(m68k_00F482);
    }
    JSR(0x00F48E, run_move_script);                        // .live: jsr run_move_script
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));      // move.w  2(a6),d0
    put<W>(D[0], sub<W>(winged_gunship::exit_low, D[0]));  // subi.w  #$ea00,d0
    cmp<W>(winged_gunship::exit_size, D[0]);               // cmpi.w  #$200,d0
    if (cc_cs()) {                                         // bcc.s   .outside
        tst<W>(rd<W>(A[5] + enemy::seen));                 // tst.w   22(a5)
        if (cc_ne()) {                                     // beq.s   .hits
            clr<W>(ram_encounter_10DC50);                  // clr.w   ram_10DC50
            TAIL(m68k_00F4AA);
        }
    } else {
        wr<W>(A[5] + enemy::seen, move<W>(1));  // .outside: move.w #1,22(a5)
    }
    put(D[1], moveq(enemy::hit_mask));                                // .hits: moveq #$1e,d1
    put<B>(D[0], move<B>(rd<B>(A[6])));                               // move.b  (a6),d0
    put<B>(D[0], or_<B>(rd<B>(A[6] + winged_gunship::wing1), D[0]));  // or.b    32(a6),d0
    put<B>(D[0], or_<B>(rd<B>(A[6] + winged_gunship::wing2), D[0]));  // or.b    64(a6),d0
    put<W>(D[1], and_<W>(D[0], D[1]));                                // and.w   d0,d1
    bool flash = false;
    if (cc_ne()) {  // beq.s   .no_hit
        // Unlike the shared hit flash: the three parts' flags are cleared,
        // and only an armed gunship flashes.
        rmw<B>(A[6], and_<B>, enemy::hit_clear);                          // andi.b  #$e1,(a6)
        rmw<B>(A[6] + winged_gunship::wing1, and_<B>, enemy::hit_clear);  // andi.b  #$e1,32(a6)
        rmw<B>(A[6] + winged_gunship::wing2, and_<B>, enemy::hit_clear);  // andi.b  #$e1,64(a6)
        JSR(0x00F4D6, score_add_hit);                                     // jsr     score_add_hit
        tst<B>(rd<B>(A[6] + winged_gunship::armed));                      // tst.b   31(a6)
        if (cc_eq()) {                                                    // bne.s   .armed
            winged_full_damage_words();                                   // (immune: no flash)
        } else {
            flash = true;
            enemy_flash_colour(enemy::colour_flip);                // .armed:
            tst<W>(rd<W>(A[5] + winged_gunship::absorb));          // tst.w   42(a5)
            if (cc_ne()) {                                         // beq.s   .damage
                rmw<W>(A[5] + winged_gunship::absorb, sub<W>, 1);  // subq.w  #1,42(a5)
                winged_full_damage_words();
            } else {
                put<W>(D[4], move<W>(rd<W>(A[6] + part::hit_points)));                 // .damage: move.w 24(a6),d4
                cmp<W>(rd<W>(A[6] + winged_gunship::wing1 + part::hit_points), D[4]);  // cmp.w 56(a6),d4
                if (cc_hi())
                    put<W>(D[4], move<W>(rd<W>(A[6] + winged_gunship::wing1 +
                                               part::hit_points)));                    // bls.s / move.w 56(a6),d4
                cmp<W>(rd<W>(A[6] + winged_gunship::wing2 + part::hit_points), D[4]);  // cmp.w 88(a6),d4
                if (cc_hi())
                    put<W>(D[4], move<W>(rd<W>(A[6] + winged_gunship::wing2 +
                                               part::hit_points)));  // bls.s / move.w 88(a6),d4
                winged_full_damage_words();
                put<W>(D[4], sub<W>(enemy::damage_full, D[4]));           // subi.w #$7fff,d4
                put<W>(D[4], neg<W>(D[4]));                               // neg.w   d4
                rmw<W>(A[5] + winged_gunship::hit_points, sub<W>, D[4]);  // sub.w   d4,30(a5)
                if (cc_mi()) {                                            // bpl.s   .colour
                    HELPER(winged_kill());
                    TAIL(m68k_00F6CA);
                }
            }
        }
    }
    if (!flash) {
        enemy_idle_colour(enemy::colour_normal, winged_gunship::blink_hp);  // .no_hit:
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));                          // .colour: move.b d0,10(a6)
    wr<B>(A[6] + winged_gunship::wing1 + enemy::colour, move<B>(D[0]));  // move.b  d0,42(a6)
    wr<B>(A[6] + winged_gunship::wing2 + enemy::colour, move<B>(D[0]));  // move.b  d0,74(a6)
    clr<B>(A[6] + winged_gunship::wing1 + part::class_byte);             // clr.b   62(a6)
    clr<B>(A[6] + winged_gunship::wing2 + part::class_byte);             // clr.b   94(a6)
    tst<W>(rd<W>(ram_freeze));                                           // tst.w   ram_freeze
    if (cc_eq()) {                                                       // bne.s   .deploy
        cmp<B>(0x3F, rd<B>(A[6] + head::direction));                     // cmpi.b  #$3f,27(a6)
        if (cc_ls()) {                                                   // bhi.s   .deploy
            rmw<B>(A[6] + winged_gunship::rotor_count, sub<B>, 1);       // subq.b  #1,28(a6)
            if (cc_cs()) {                                               // bcc.s   .deploy
                wr<B>(A[6] + winged_gunship::rotor_count,
                      move<B>(rd<B>(A[6] + winged_gunship::rotor_reload)));    // move.b 29(a6),28(a6)
                btst<B>(5, rd<B>(A[6] + head::direction));                     // btst    #5,27(a6)
                if (cc_eq()) {                                                 // bne.s   .back
                    rmw<W>(A[5] + winged_gunship::rotor_code, add<W>, 12);     // addi.w  #12,32(a5)
                    cmp<W>(0x863C, rd<W>(A[5] + winged_gunship::rotor_code));  // cmpi.w #$863c,32(a5)
                    if (cc_eq())
                        wr<W>(A[5] + winged_gunship::rotor_code, move<W>(0x860C));  // bne.s / move.w #$860c,32(a5)
                } else {
                    rmw<W>(A[5] + winged_gunship::rotor_code, sub<W>, 12);     // .back: subi.w #12,32(a5)
                    cmp<W>(0x8600, rd<W>(A[5] + winged_gunship::rotor_code));  // cmpi.w #$8600,32(a5)
                    if (cc_eq())
                        wr<W>(A[5] + winged_gunship::rotor_code, move<W>(0x8630));  // bne.s / move.w #$8630,32(a5)
                }
            }
        }
    }
    tst<W>(rd<W>(A[5] + winged_gunship::deploy_index));            // .deploy: tst.w 36(a5)
    if (cc_mi()) {                                                 // bpl.s   .deploying
        rmw<B>(A[5] + winged_gunship::fire_timer, sub<B>, 1);      // subq.b  #1,24(a5)
        if (cc_cs()) {                                             // bcc.s   .draw
            wr<B>(A[5] + winged_gunship::fire_timer, move<B>(4));  // move.b  #4,24(a5)
            JSR(0x00F5EC, outside_a_band_test);                    // jsr     outside_a_band_test
            if (cc_cc()) JSR(0x00F5F2, enemy_f39e_fire);           // bcs.s / bsr.w enemy_f39e_fire
            rmw<B>(A[5] + winged_gunship::shots_left, sub<B>, 1);  // subq.b  #1,40(a5)
            if (cc_cs()) {                                         // bcc.s   .draw
                wr<B>(A[5] + winged_gunship::fire_timer,
                      move<B>(rd<B>(A[5] + winged_gunship::burst_pause)));  // move.b 25(a5),24(a5)
                wr<B>(A[5] + winged_gunship::shots_left,
                      move<B>(rd<B>(A[5] + winged_gunship::burst_length)));  // move.b 41(a5),40(a5)
            }
        }
    } else {
        tst<B>(rd<B>(A[6] + winged_gunship::armed));                 // .deploying: tst.b 31(a6)
        if (cc_ne()) {                                               // beq.s   .draw
            rmw<B>(A[5] + winged_gunship::deploy_count, sub<B>, 1);  // subq.b  #1,38(a5)
            if (cc_cs()) {                                           // bcc.s   .draw
                wr<B>(A[5] + winged_gunship::deploy_count,
                      move<B>(rd<B>(A[5] + winged_gunship::deploy_reload)));        // move.b 39(a5),38(a5)
                put<W>(D[0], move<W>(rd<W>(A[5] + winged_gunship::deploy_index)));  // move.w 36(a5),d0
                wr<L>(A[5] + winged_gunship::wing_a,
                      move<L>(rd<L>(rom_enemy_f39e_deploy + sext<W>(D[0]))));  // move.l deploy(pc,d0.w),26(a5)
                rmw<W>(A[5] + winged_gunship::deploy_index, sub<W>, 4);        // subq.w  #4,36(a5)
            }
        }
    }
    HELPER(winged_draw());  // .draw:
    TAIL(m68k_00FA04);
}

GAME_ROUTINE(0x00F482, m68k_00F482) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x00F4AA, m68k_00F4AA) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00F6CA, m68k_00F6CA) {
    TAIL(anim_start_release_parts);  // jmp     anim_start_release_parts
}

GAME_ROUTINE(0x00FA04, m68k_00FA04) {
    TAIL(sprite_put_regs_keep_a0);  // jmp     sprite_put_regs_keep_a0
}

// A bullet aimed from the muzzle point in D6 and fired from it with D0.
static void winged_aimed(uint32_t d0, uint32_t ret) {
    put(D[0], move<L>(D[6]));                        // move.l  d6,d0
    put(D[0], swap(D[0]));                           // swap    d0
    put<W>(D[1], move<W>(D[6]));                     // move.w  d6,d1
    JSR(ret, angle256_from_point_to_target_player);  // jsr     angle256_from_point_to_target_player
    put(D[0], move<L>(d0));                          // move.l  #d0,d0
    put(D[2], move<L>(D[6]));                        // move.l  d6,d2
    put(D[3], moveq(0));                             // moveq   #0,d3
    JSR(ret + 0x12, fire_bullet);                    // jsr     fire_bullet
}

// D6 := the hull's position plus (da, db), each axis a 16-bit add.
static inline void winged_muzzle(uint16_t da, uint16_t db) {
    put(D[6], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d6
    put<W>(D[6], add<W>(db, D[6]));                 // addi.w  #db,d6
    put(D[6], swap(D[6]));                          // swap    d6
    put<W>(D[6], add<W>(da, D[6]));                 // addi.w  #da,d6
    put(D[6], swap(D[6]));                          // swap    d6
}

// Three type-0x0D bullets from D6 around the aim plus 8 x a random byte.
static void winged_spread(uint32_t ret) {
    put(D[0], move<L>(D[6]));                        // move.l  d6,d0
    put(D[0], swap(D[0]));                           // swap    d0
    put<W>(D[1], move<W>(D[6]));                     // move.w  d6,d1
    JSR(ret, angle256_from_point_to_target_player);  // jsr     angle256_from_point_to_target_player
    put<W>(D[5], move<W>(D[1]));                     // move.w  d1,d5
    JSR(ret + 8, random_byte);                       // jsr     random_byte
    put<B>(D[0], lsl<B>(3, D[0]));                   // lsl.b   #3,d0
    put<B>(D[5], add<B>(D[0], D[5]));                // add.b   d0,d5
    put<B>(D[1], move<B>(D[5]));                     // move.b  d5,d1
    put(D[0], move<L>(0xFFFD000D));                  // move.l  #$fffd000d,d0
    put(D[2], move<L>(D[6]));                        // move.l  d6,d2
    put(D[3], moveq(0));                             // moveq   #0,d3
    JSR(ret + 0x1C, fire_bullet);                    // jsr     fire_bullet
    put<B>(D[1], add<B>(6, D[1]));                   // addq.b  #6,d1
    JSR(ret + 0x24, fire_bullet);                    // jsr     fire_bullet
    put<B>(D[1], sub<B>(12, D[1]));                  // subi.b  #12,d1
    JSR(ret + 0x2E, fire_bullet);                    // jsr     fire_bullet
}

// One volley from the four muzzles; only the first aim is tested.
GAME_ROUTINE(0x00FA52, enemy_f39e_fire) {
    winged_muzzle(0x0B00, 0x0400);                        // M1
    put(D[0], move<L>(D[6]));                             // move.l  d6,d0
    put(D[0], swap(D[0]));                                // swap    d0
    put<W>(D[1], move<W>(D[6]));                          // move.w  d6,d1
    JSR(0x00FA68, angle256_from_point_to_target_player);  // jsr     angle256_from_point_to_target_player
    if (cc_cs()) RTS();                                   // bcs.s   .none
    put(D[2], move<L>(D[6]));                             // move.l  d6,d2
    put(D[3], moveq(0));                                  // moveq   #0,d3
    cmp<W>(3, rd<W>(ram_stage_id));                       // cmpi.w  #3,ram_stage_id
    if (cc_ls()) {                                        // bhi.s   .late
        put(D[0], move<L>(0x00060008));                   // move.l  #$60008,d0
        JSR(0x00FA86, fire_bullet);                       // jsr     fire_bullet
        winged_muzzle(0x0B00, 0xFC00);                    // M2
        HELPER(winged_aimed(0x00060008, 0x00FA9E));
        winged_muzzle(0x0680, 0xFBC0);  // M3
        HELPER(winged_aimed(0xFFFE0007, 0x00FAC4));
        winged_muzzle(0x0680, 0x0440);                        // M4
        put(D[0], move<L>(D[6]));                             // move.l  d6,d0
        put(D[0], swap(D[0]));                                // swap    d0
        put<W>(D[1], move<W>(D[6]));                          // move.w  d6,d1
        JSR(0x00FAEA, angle256_from_point_to_target_player);  // jsr    angle256_from_point_to_target_player
        put(D[0], move<L>(0xFFFE0007));                       // move.l  #$fffe0007,d0
        put(D[2], move<L>(D[6]));                             // move.l  d6,d2
        put(D[3], moveq(0));                                  // moveq   #0,d3
        TAIL(m68k_00FAF8);
    }
    // The speed of the two type-8 bullets follows the shots left.
    put(D[0], move<L>(0xFF000008));                                        // .late: move.l #$ff000008,d0
    put<B>(D[4], move<B>(0xFC));                                           // move.b  #$fc,d4
    put<B>(D[4], add<B>(rd<B>(A[5] + winged_gunship::shots_left), D[4]));  // add.b   40(a5),d4
    put(D[0], swap(D[0]));                                                 // swap    d0
    put<B>(D[0], move<B>(D[4]));                                           // move.b  d4,d0
    put(D[0], swap(D[0]));                                                 // swap    d0
    JSR(0x00FB1C, fire_bullet);                                            // jsr     fire_bullet
    put(D[7], move<L>(D[0]));                                              // move.l  d0,d7
    winged_muzzle(0x0B00, 0xFC00);                                         // M2
    HELPER(winged_aimed(D[7], 0x00FB34));
    winged_muzzle(0x0680, 0xFBC0);  // M3
    HELPER(winged_spread(0x00FB5A));
    winged_muzzle(0x0680, 0x0440);                        // M4
    put(D[0], move<L>(D[6]));                             // move.l  d6,d0
    put(D[0], swap(D[0]));                                // swap    d0
    put<W>(D[1], move<W>(D[6]));                          // move.w  d6,d1
    JSR(0x00FBA8, angle256_from_point_to_target_player);  // jsr     angle256_from_point_to_target_player
    put<W>(D[5], move<W>(D[1]));                          // move.w  d1,d5
    JSR(0x00FBB0, random_byte);                           // jsr     random_byte
    put<B>(D[0], lsl<B>(3, D[0]));                        // lsl.b   #3,d0
    put<B>(D[5], add<B>(D[0], D[5]));                     // add.b   d0,d5
    put<B>(D[1], move<B>(D[5]));                          // move.b  d5,d1
    put(D[0], move<L>(0xFFFD000D));                       // move.l  #$fffd000d,d0
    put(D[2], move<L>(D[6]));                             // move.l  d6,d2
    put(D[3], moveq(0));                                  // moveq   #0,d3
    JSR(0x00FBCC, fire_bullet);                           // jsr     fire_bullet
    put<B>(D[1], add<B>(6, D[1]));                        // addq.b  #6,d1
    JSR(0x00FBD6, fire_bullet);                           // jsr     fire_bullet
    put<B>(D[1], sub<B>(12, D[1]));                       // subi.b  #12,d1
    TAIL(m68k_00FBE0);
}

GAME_ROUTINE(0x00FAF8, m68k_00FAF8) {
    TAIL(fire_bullet);  // jmp     fire_bullet
}

GAME_ROUTINE(0x00FBE0, m68k_00FBE0) {
    TAIL(fire_bullet);  // jmp     fire_bullet
}

}  // namespace game
