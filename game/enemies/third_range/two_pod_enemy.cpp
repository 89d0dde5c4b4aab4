// The two-pod large enemy (type 0x021400): a core flanked by two pods on
// either side of axis B. It enters on its placement, wanders inside a box
// for a time, then turns away and leaves. The pods swing their arms and
// fire fans of nine bullets; when their arm cycle ends the core slides out
// its gun and fires 21-bullet volleys from seven muzzles, then hands back.
// A pod that is shot off throws the core sideways; the core, or both pods,
// destroy the whole enemy with two different death sequences. Everything
// is drawn as one composite in the staged list at ram_staged_ptr_d4, and
// the enemy holds ram_enemy_inhibit while it exists.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/third_range/third_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_021400_task_bytes = 0x021464;   // 22 bytes to task +22..+43
constexpr uint32_t rom_enemy_021400_template = 0x02147A;     // six records, then the attached-object list
constexpr uint32_t rom_enemy_021400_pod1_frames = 0x022230;  // 16-byte arm frames by arm index
constexpr uint32_t rom_enemy_021400_pod2_frames = 0x0223BC;
constexpr uint32_t rom_enemy_021400_hatch = 0x02253C;   // 8 longs by hatch index
constexpr uint32_t rom_enemy_021400_gun = 0x02255C;     // gun offsets by gun index
constexpr uint32_t rom_enemy_021400_volley = 0x02258C;  // muzzle offsets and bullet entries
constexpr uint32_t rom_slide_steps = 0x02F922;          // words by the even slide index
}  // namespace

// Task fields and the fields of the six records, as offsets from the core
// (A6; record k at A6 + 32 k).
namespace two_pod {
constexpr uint32_t out = 0x16;           /* task +0x16 word: 1 while position B >= 0xB400 */
constexpr uint32_t reduced = 0x19;       /* task +0x19 byte: minus the difficulty at init */
constexpr uint32_t core_phase = 0x1C;    /* task +0x1C word: 0 pod phase, else core phase */
constexpr uint32_t slide = 0x22;         /* task +0x22 word: signed, even */
constexpr uint32_t wander_target = 0x24; /* task +0x24 byte */
constexpr uint32_t turning = 0x25;       /* task +0x25 byte */
constexpr uint32_t wander = 0x26;        /* task +0x26 word: frames of wandering left, 0 = leaving */
constexpr uint32_t drift = 0x28;         /* task +0x28 word: death drift frames left */
constexpr uint32_t drift_speed = 0x2A;   /* task +0x2A word */
constexpr uint32_t work_bytes = 22;

constexpr uint32_t pod1 = 0x20;  // the pod records
constexpr uint32_t pod2 = 0x40;
constexpr uint32_t class_byte = 0x1E;    /* part +0x1E byte: the class byte of the last hit */
constexpr uint32_t hatch_control = 0x1F; /* core +0x1F byte: non-zero = hatch closes */
constexpr uint32_t smoke_timer = 0x10;   /* pod +0x10 word */
constexpr uint32_t smoke_count = 0x12;   /* pod +0x12 byte; +0x13 its reload */
constexpr uint32_t smoke_reload = 0x13;  /* pod +0x13 byte */

constexpr uint32_t r3 = 0x60, r4 = 0x80, r5 = 0xA0;  // the data records
constexpr uint32_t pod1_arm = r3 + 2;                /* record 3 +2: arm offsets A, B, then three sub-sprite pairs */
constexpr uint32_t pod2_arm = r4 + 2;                /* record 4 +2 */
constexpr uint32_t hatch_offset = r3 + 18;           /* record 3 +18 word; +20 the barrel offset */
constexpr uint32_t barrel_offset = r3 + 20;          /* record 3 +20 word */
constexpr uint32_t cycle_code = r3 + 22;             /* record 3 +22 word: 0x80B9 ... 0x80D5 */
constexpr uint32_t hatch_code = r3 + 24;             /* record 3 +24 word: 0x8079 ... 0x80B1 */
constexpr uint32_t gun_offset = r3 + 26;             /* record 3 +26 word */
constexpr uint32_t core_pause = r3 + 28;             /* record 3 +28 byte; +29 its reload */
constexpr uint32_t core_pause_reload = r3 + 29;
constexpr uint32_t volley_flag = r3 + 30;  /* record 3 +30 word */
constexpr uint32_t volleys_left = r4 + 18; /* record 4 +18 word */
constexpr uint32_t volley_timer = r4 + 20; /* record 4 +20 byte; +21 its reload */
constexpr uint32_t volley_reload = r4 + 21;
constexpr uint32_t arm_indexes = r5 + 2;  /* record 5 +2, +4 words: arm index of each pod */
constexpr uint32_t gun_index = r5 + 8;    /* record 5 +8 word: 0x2E down to 0 by 2 */
constexpr uint32_t hatch_index = r5 + 26; /* record 5 +26 word: 0 to 0x1C by 4 */

constexpr uint16_t arm_start = 0x0170;
constexpr uint16_t fan_start = 0x00B0;
constexpr uint16_t gun_start = 0x002E;
constexpr uint16_t volleys_start = 0x0016;
constexpr uint8_t spread_reset = 0x11;
constexpr uint8_t colour_normal = 0x21;
constexpr uint8_t colour_flip = 0x1C;
constexpr uint16_t core_blink_hp = 0x11FF;
constexpr uint16_t pod_blink_hp = 0x077F;
constexpr uint32_t burst_colour = 0x30FF2101;
constexpr uint32_t big_sound = 0x30000615;
}  // namespace two_pod

namespace {
// How a pod's arm return ends the pod phase.
enum class PhaseEnd { when_other_lost, always };

// What differs between the two pods: their records, their weapon fields,
// their side of axis B and their sprites.
struct Pod {
    uint32_t rec, other;  // the pod record and the other pod's, from A6
    uint32_t arm;         // its arm frame in record 3 or 4
    uint32_t arm_index;   // record 5 word
    uint32_t pause, pause_reload, fan_timer, fan_reload, fans_left, fans_per, fan_flag;
    uint32_t spread;  // task byte
    uint32_t frames;  // ROM arm frames
    PhaseEnd phase_end;
    int16_t muzzle_b;                        // the fan muzzle off the core on axis B
    uint32_t straight_shift;                 // subtracted from the muzzle for a straight fan
    uint32_t popup_offset;                   // the kill score's pop-up, back from the core
    uint32_t burst_d1;                       // the burst's offset
    int8_t burst_turn;                       // added to the burst's random direction
    uint16_t slide;                          // the core's throw when this pod is lost
    uint32_t smoke_near, smoke_far;          // the two smoke offsets
    int16_t arm_sprite_b, wreck_b, cover_b;  // sprites 2, 3 and 4 on axis B
    uint16_t code_arm, code_hand, code_wreck, code_cover;
    uint16_t sub_codes[3];
    uint32_t ret;  // base of this pod's return addresses
};

constexpr Pod first_pod{two_pod::pod1,
                        two_pod::pod2,
                        two_pod::pod1_arm,
                        two_pod::arm_indexes,
                        two_pod::r5 + 10,
                        two_pod::r5 + 11,
                        two_pod::r5 + 12,
                        two_pod::r5 + 13,
                        two_pod::r5 + 14,
                        two_pod::r5 + 15,
                        two_pod::r5 + 16,
                        0x1A,
                        rom_enemy_021400_pod1_frames,
                        PhaseEnd::when_other_lost,
                        -0x0FC0,
                        0x01000100,
                        0x08000E00,
                        0x03FFF400,
                        -0x50,
                        0x007A,
                        0xF2800400,
                        0xF0800400,
                        -0x1A00,
                        -0x1000,
                        -0x1800,
                        0x8145,
                        0x81CC,
                        0x8189,
                        0x81C0,
                        {0x815F, 0x8171, 0x814D},
                        0x021900};
constexpr Pod second_pod{two_pod::pod2,
                         two_pod::pod1,
                         two_pod::pod2_arm,
                         two_pod::arm_indexes + 2,
                         two_pod::r5 + 18,
                         two_pod::r5 + 19,
                         two_pod::r5 + 20,
                         two_pod::r5 + 21,
                         two_pod::r5 + 22,
                         two_pod::r5 + 23,
                         two_pod::r5 + 24,
                         0x1B,
                         rom_enemy_021400_pod2_frames,
                         PhaseEnd::always,
                         0x0FC0,
                         0x00FFFF00,
                         0x07FFF200,
                         0x04000C00,
                         0x50,
                         0xFF86,
                         0x0D800400,
                         0x0F800400,
                         0x1200,
                         0x0800,
                         0x0C00,
                         0x8149,
                         0x81CE,
                         0x8193,
                         0x81C6,
                         {0x8168, 0x817D, 0x8156},
                         0x021C00};
}  // namespace

GAME_ROUTINE(0x021402, enemy_021400_init) {
    A[1] = A[6];                                              // movea.l a6,a1
    A[0] = rom_enemy_021400_template;                         // lea     rom_enemy_021400_template,a0
    JSR(0x02140E, copy_part_templates);                       // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));         // move.l  a0,54(a5)
    JSR(0x021418, place_from_stage_table);                    // jsr     place_from_stage_table
    wr<L>(A[6] + two_pod::pod1_arm, move<L>(0xF600EA00));     // move.l  #$f600ea00,98(a6)
    wr<L>(A[6] + two_pod::pod2_arm, move<L>(0xF6010E00));     // move.l  #$f6010e00,130(a6)
    wr<L>(A[6] + two_pod::arm_indexes, move<L>(0x01700170));  // move.l  #$1700170,162(a6)
    A[0] = rom_enemy_021400_task_bytes;                       // lea     rom_enemy_021400_task_bytes,a0
    A[1] = A[5] + enemy::work;                                // lea     22(a5),a1
    put(D[0], moveq(two_pod::work_bytes - 1));                // moveq   #21,d0
    do {
        wr<B>(postinc(A[1]), move<B>(rd<B>(postinc(A[0]))));  // .copy: move.b (a0)+,(a1)+
    } while (dbra(D[0]));                                     // dbra    d0,.copy
    put<B>(D[0], move<B>(rd<B>(ram_difficulty_byte)));        // move.b  ram_difficulty+1,d0
    rmw<B>(A[5] + two_pod::reduced, sub<B>, D[0]);            // sub.b   d0,25(a5)
    wr<W>(ram_enemy_inhibit, move<W>(0x0040));                // move.w  #$40,ram_enemy_inhibit
    RTS();                                                    // rts
}

GAME_ROUTINE(0x021732, m68k_021732) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

// ---- Drawing ----------------------------------------------------------------

// One staged entry at the core's position plus fixed offsets, with the
// attribute word at A6 + attr and a fixed code and size.
static void two_pod_sprite(uint32_t ret, int16_t da, int16_t db, uint32_t attr, uint16_t code, uint16_t size) {
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));       // move.w  2(a6),d1
    put<W>(D[1], add<W>(static_cast<uint16_t>(da), D[1]));  // addi.w  #da,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));       // move.w  4(a6),d2
    put<W>(D[2], add<W>(static_cast<uint16_t>(db), D[2]));  // addi.w  #db,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + attr)));              // move.w  attr(a6),d3
    put<W>(D[4], move<W>(code));                            // move.w  #code,d4
    put<W>(D[5], move<W>(size));                            // move.w  #size,d5
    JSR(ret, sprite_put_regs_staged_d4);                    // jsr     sprite_put_regs_staged_d4
}

// The same with both offsets taken from the word pair at A6 + pair.
static void two_pod_sprite_at(uint32_t ret, uint32_t pair, uint32_t attr, uint16_t code, uint16_t size) {
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));    // move.w  2(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[6] + pair), D[1]));      // add.w   pair(a6),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));    // move.w  4(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[6] + pair + 2), D[2]));  // add.w   pair+2(a6),d2
    put<W>(D[3], move<W>(rd<W>(A[6] + attr)));           // move.w  attr(a6),d3
    put<W>(D[4], move<W>(code));                         // move.w  #code,d4
    put<W>(D[5], move<W>(size));                         // move.w  #size,d5
    JSR(ret, sprite_put_regs_staged_d4);                 // jsr     sprite_put_regs_staged_d4
}

// The offset along A from the word at A6 + field, a fixed one along B.
static void two_pod_sprite_along(uint32_t ret, uint32_t field, int16_t db, uint32_t attr, uint16_t code,
                                 uint16_t size) {
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));       // move.w  2(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[6] + field), D[1]));        // add.w   field(a6),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));       // move.w  4(a6),d2
    put<W>(D[2], add<W>(static_cast<uint16_t>(db), D[2]));  // addi.w  #db,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + attr)));              // move.w  attr(a6),d3
    put<W>(D[4], move<W>(code));                            // move.w  #code,d4
    put<W>(D[5], move<W>(size));                            // move.w  #size,d5
    JSR(ret, sprite_put_regs_staged_d4);                    // jsr     sprite_put_regs_staged_d4
}

// The wreck sprite of a pod (3 or 7), drawn for a living pod too, in the
// core's colour.
static void two_pod_wreck(const Pod& p) {
    HELPER(two_pod_sprite(p.ret + 0x80, -0x0E00, p.wreck_b, head::attr, p.code_wreck, 0x0502));
}

// A living pod's sprites 1-4 (5-8): arm, hand, the wreck-and-body piece and
// its cover.
static void two_pod_pod_sprites(const Pod& p) {
    HELPER(two_pod_sprite_at(p.ret + 0x70, p.arm, p.rec + head::attr, p.code_arm, 0x0202));
    HELPER(two_pod_sprite(p.ret + 0x74, -0x0A00, p.arm_sprite_b, p.rec + head::attr, p.code_hand, 0x0102));
    HELPER(two_pod_wreck(p));
    HELPER(two_pod_sprite(p.ret + 0x78, -0x0680, p.cover_b, p.rec + head::attr, p.code_cover, 0x0203));
}

// A living pod's three sub-sprites (13-15 or 16-18).
static void two_pod_sub_sprites(const Pod& p) {
    HELPER(two_pod_sprite_at(p.ret + 0x90, p.arm + 4, p.rec + head::attr, p.sub_codes[0], 0x0303));
    HELPER(two_pod_sprite_at(p.ret + 0x94, p.arm + 8, p.rec + head::attr, p.sub_codes[1], 0x0304));
    HELPER(two_pod_sprite_at(p.ret + 0x98, p.arm + 12, p.rec + head::attr, p.sub_codes[2], 0x0303));
}

// Record 3 long +18 (hatch and barrel offsets) from the hatch table.
static void two_pod_hatch_frame() {
    put<W>(D[0], move<W>(rd<W>(A[6] + two_pod::hatch_index)));                  // move.w  186(a6),d0
    A[0] = rom_enemy_021400_hatch;                                              // lea     rom_enemy_021400_hatch,a0
    wr<L>(A[6] + two_pod::hatch_offset, move<L>(rd<L>(A[0] + sext<W>(D[0]))));  // move.l 0(a0,d0.w),114(a6)
}

// The two code cycles and the hatch: open while the core's hatch control
// is 0, closing and cycling the second code otherwise.
static void two_pod_animate() {
    rmw<W>(A[6] + two_pod::cycle_code, add<W>, 4);                        // addq.w  #4,118(a6)
    cmp<W>(0x80D9, rd<W>(A[6] + two_pod::cycle_code));                    // cmpi.w  #$80d9,118(a6)
    if (cc_eq()) wr<W>(A[6] + two_pod::cycle_code, move<W>(0x80B9));      // bne.s / move.w #$80b9,118(a6)
    tst<B>(rd<B>(A[6] + two_pod::hatch_control));                         // tst.b   31(a6)
    if (cc_ne()) {                                                        // beq.s   .open
        rmw<W>(A[6] + two_pod::hatch_code, add<W>, 8);                    // addq.w  #8,120(a6)
        cmp<W>(0x80B9, rd<W>(A[6] + two_pod::hatch_code));                // cmpi.w  #$80b9,120(a6)
        if (cc_eq()) wr<W>(A[6] + two_pod::hatch_code, move<W>(0x8079));  // bne.s / move.w #$8079,120(a6)
        tst<W>(rd<W>(A[6] + two_pod::hatch_index));                       // tst.w   186(a6)
        if (cc_eq()) return;                                              // beq.s   .done
        rmw<W>(A[6] + two_pod::hatch_index, sub<W>, 4);                   // subq.w  #4,186(a6)
        two_pod_hatch_frame();
        return;
    }
    cmp<W>(0x001C, rd<W>(A[6] + two_pod::hatch_index));  // .open: cmpi.w #$1c,186(a6)
    if (cc_eq()) return;                                 // beq.s   .done
    rmw<W>(A[6] + two_pod::hatch_index, add<W>, 4);      // addq.w  #4,186(a6)
    two_pod_hatch_frame();
}

// Sprites 19 and 20: the barrels, cycling while the hatch is open.
static void two_pod_barrels() {
    put<W>(D[4], move<W>(rd<W>(A[6] + two_pod::cycle_code)));      // move.w  118(a6),d4
    put<W>(D[5], move<W>(0x0202));                                 // move.w  #$202,d5
    tst<W>(rd<W>(A[6] + two_pod::hatch_index));                    // tst.w   186(a6)
    if (cc_eq()) {                                                 // bne.s   .draw
        put<W>(D[4], move<W>(rd<W>(A[6] + two_pod::hatch_code)));  // move.w 120(a6),d4
        put<W>(D[5], move<W>(0x0402));                             // move.w  #$402,d5
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                  // .draw: move.w 2(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[6] + two_pod::barrel_offset), D[1]));  // add.w   116(a6),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                  // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0A00, D[2]));                                // subi.w  #$a00,d2
    put<W>(D[3], move<W>(0x2130));                                     // move.w  #$2130,d3
    JSR(0x0221B0, sprite_put_regs_staged_d4);                          // jsr     sprite_put_regs_staged_d4
    put<W>(D[2], add<W>(0x0C00, D[2]));                                // addi.w  #$c00,d2
    JSR(0x0221B8, sprite_put_regs_staged_d4);                          // jsr     sprite_put_regs_staged_d4
}

// Sprite 9 and the core pieces 10-12 around the hatch; the animation runs
// between 10 and 11 on the normal path.
static void two_pod_core_body() {
    JSR(0x022100, sprite_put_object_staged_d4);  // jsr     sprite_put_object_staged_d4
    HELPER(two_pod_sprite(0x022110, -0x0E00, -0x0200, head::attr, 0x81B1, 0x0101));
}

static void two_pod_hatch_sprites() {
    HELPER(two_pod_sprite_along(0x022130, two_pod::hatch_offset, -0x0A00, head::attr, 0x81B2, 0x0202));
    HELPER(two_pod_sprite_along(0x022140, two_pod::hatch_offset, 0x0200, head::attr, 0x81B6, 0x0202));
}

// Sprite 21 (the gun) into D1-D5, for the tail jump that appends it.
static void two_pod_gun_sprite_regs() {
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));               // move.w  2(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[6] + two_pod::gun_offset), D[1]));  // add.w   122(a6),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));               // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0400, D[2]));                             // subi.w  #$400,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                // move.w  10(a6),d3
    put<W>(D[4], move<W>(0x81BA));                                  // move.w  #$81ba,d4
    put<W>(D[5], move<W>(0x0302));                                  // move.w  #$302,d5
}

// ---- Weapons ----------------------------------------------------------------

static bool two_pod_dying(uint32_t rec) {
    btst<B>(enemy::dying_bit, rd<B>(A[6] + rec + head::flags));  // btst    #7,rec+1(a6)
    return cc_ne();
}

// One fan of nine bullets from the pod's muzzle, alternately aimed and
// straight, narrowing by one spread step per fan.
static void two_pod_fan(const Pod& p) {
    rmw<B>(A[6] + p.fan_timer, sub<B>, 1);                                 // subq.b  #1,fan_timer(a6)
    if (cc_cc()) return;                                                   // bcc.s   .done
    wr<B>(A[6] + p.fan_timer, move<B>(0x0E));                              // move.b  #$e,fan_timer(a6)
    if (two_pod_dying(p.other)) wr<B>(A[6] + p.fan_timer, move<B>(0x08));  // beq.s / move.b #8,fan_timer(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));                      // move.w  2(a6),d0
    put<W>(D[0], sub<W>(0x0140, D[0]));                                    // subi.w  #$140,d0
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));                      // move.w  4(a6),d1
    put<W>(D[1], add<W>(static_cast<uint16_t>(p.muzzle_b), D[1]));         // addi.w  #muzzle_b,d1
    put<W>(D[6], move<W>(D[0]));                                           // move.w  d0,d6
    put(D[6], swap(D[6]));                                                 // swap    d6
    put<W>(D[6], move<W>(D[1]));                                           // move.w  d1,d6
    btst<B>(0, rd<B>(A[6] + p.fans_left));                                 // btst    #0,fans_left(a6)
    if (cc_ne()) {                                                         // beq.s   .straight
        JSR(p.ret + 0x20, angle256_from_point_to_target_player);  // jsr     angle256_from_point_to_target_player
        if (cc_cs()) put<W>(D[1], move<W>(0x0080));               // bcc.s / move.w #$80,d1
    } else {
        put(D[6], sub<L>(p.straight_shift, D[6]));  // .straight: subi.l #shift,d6
        put<W>(D[1], move<W>(0x0080));              // move.w  #$80,d1
    }
    put(D[0], move<L>(0xFFFC0008));                 // .fire: move.l #$fffc0008,d0
    put(D[4], moveq(0));                            // moveq   #0,d4
    put<B>(D[4], move<B>(rd<B>(A[5] + p.spread)));  // move.b  spread(a5),d4
    put<W>(D[5], move<W>(D[4]));                    // move.w  d4,d5
    put<W>(D[5], add<W>(D[5], D[5]));               // add.w   d5,d5
    put<W>(D[5], add<W>(D[5], D[5]));               // add.w   d5,d5
    put<B>(D[1], sub<B>(D[5], D[1]));               // sub.b   d5,d1
    put(D[3], moveq(0));                            // moveq   #0,d3
    put(D[2], move<L>(D[6]));                       // move.l  d6,d2
    put(D[7], moveq(8));                            // moveq   #8,d7
    do {
        put(D[0], eor<L>(0x0006000F, D[0]));                         // .bullet: eori.l #$6000f,d0
        JSR(p.ret + 0x40, fire_bullet);                              // jsr     fire_bullet
        put<W>(D[1], add<W>(D[4], D[1]));                            // add.w   d4,d1
    } while (dbra(D[7]));                                            // dbra    d7,.bullet
    rmw<B>(A[5] + p.spread, sub<B>, 1);                              // subq.b  #1,spread(a5)
    rmw<B>(A[6] + p.fans_left, sub<B>, 1);                           // subq.b  #1,fans_left(a6)
    if (cc_ne()) return;                                             // bne.s   .done
    wr<B>(A[6] + p.fan_timer, move<B>(rd<B>(A[6] + p.fan_reload)));  // move.b fan_reload(a6),fan_timer(a6)
    clr<W>(A[6] + p.fan_flag);                                       // clr.w   fan_flag(a6)
    wr<B>(A[5] + p.spread, move<B>(two_pod::spread_reset));          // move.b  #$11,spread(a5)
}

// A pod's weapon: its pause, its fan series, or the arm swing that starts
// the series half-way and hands over to the core at its end.
static void two_pod_pod_weapon(const Pod& p) {
    tst<W>(rd<W>(A[5] + two_pod::core_phase));  // tst.w   28(a5)
    if (cc_ne()) return;                        // bne.s   .done
    tst<W>(rd<W>(ram_freeze));                  // tst.w   ram_freeze
    if (cc_ne()) return;                        // bne.s   .done
    tst<W>(rd<W>(ram_no_fire_timer));           // tst.w   ram_no_fire_timer
    if (cc_ne()) return;                        // bne.s   .done
    tst<B>(rd<B>(A[6] + p.pause));              // tst.b   pause(a6)
    if (cc_ne()) {                              // beq.s   .fan
        rmw<B>(A[6] + p.pause, sub<B>, 1);      // subq.b  #1,pause(a6)
        return;
    }
    tst<W>(rd<W>(A[6] + p.fan_flag));  // .fan: tst.w fan_flag(a6)
    if (cc_ne()) {                     // beq.s   .arm
        HELPER(two_pod_fan(p));
        return;
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + p.arm_index)));                                 // .arm: move.w arm_index(a6),d0
    A[0] = p.frames;                                                                  // lea     frames,a0
    adda_w(A[0], D[0]);                                                               // adda.w  d0,a0
    A[1] = A[6] + p.arm;                                                              // lea     arm(a6),a1
    for (int i = 0; i < 4; ++i) wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));  // move.l (a0)+,(a1)+
    rmw<W>(A[6] + p.arm_index, sub<W>, 0x10);                                         // subi.w  #$10,arm_index(a6)
    if (cc_cs()) {                                                                    // bcc.s   .half
        wr<W>(A[6] + p.arm_index, move<W>(two_pod::arm_start));                       // move.w  #$170,arm_index(a6)
        wr<B>(A[6] + p.pause, move<B>(rd<B>(A[6] + p.pause_reload)));                 // move.b  reload(a6),pause(a6)
        if (p.phase_end == PhaseEnd::always || two_pod_dying(p.other)) {  // (first pod: btst #7,other+1(a6))
            wr<W>(A[5] + two_pod::core_phase, move<W>(1));                // move.w  #1,28(a5)
        }
        return;
    }
    cmp<W>(two_pod::fan_start, rd<W>(A[6] + p.arm_index));         // .half: cmpi.w #$b0,arm_index(a6)
    if (cc_ne()) return;                                           // bne.s   .done
    wr<W>(A[6] + p.fan_flag, move<W>(1));                          // move.w  #1,fan_flag(a6)
    put<B>(D[0], move<B>(rd<B>(A[6] + p.fans_per)));               // move.b  fans_per(a6),d0
    if (two_pod_dying(p.other)) put<B>(D[0], add<B>(D[0], D[0]));  // beq.s / add.b d0,d0
    wr<B>(A[6] + p.fans_left, move<B>(D[0]));                      // move.b  d0,fans_left(a6)
}

// One 21-bullet volley from the seven muzzles, aimed from the core.
static void two_pod_volley() {
    rmw<B>(A[6] + two_pod::volley_timer, sub<B>, 1);     // subq.b  #1,148(a6)
    if (cc_cc()) return;                                 // bcc.s   .done
    wr<B>(A[6] + two_pod::volley_timer, move<B>(0x10));  // move.b  #$10,148(a6)
    put<W>(D[1], move<W>(0x0080));                       // move.w  #$80,d1
    JSR(0x022040, angle256_to_target_player);            // jsr     angle256_to_target_player
    put(D[3], moveq(0));                                 // moveq   #0,d3
    put<W>(D[6], move<W>(D[1]));                         // move.w  d1,d6
    A[0] = rom_enemy_021400_volley;                      // lea     rom_enemy_021400_volley,a0
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));       // move.l  2(a6),d2
    put(D[2], add<L>(rd<L>(postinc(A[0])), D[2]));       // add.l   (a0)+,d2
    put(D[7], moveq(6));                                 // moveq   #6,d7
    for (bool first = true;; first = false) {
        if (!first) {
            put(D[2], add<L>(rd<L>(postinc(A[0])), D[2]));  // .muzzle: add.l (a0)+,d2
            put<W>(D[1], move<W>(D[6]));                    // move.w  d6,d1
        }
        for (int i = 0; i < 3; ++i) {
            put(D[0], move<L>(rd<L>(postinc(A[0]))));          // move.l  (a0)+,d0
            put<W>(D[1], add<W>(rd<W>(postinc(A[0])), D[1]));  // add.w   (a0)+,d1
            wr<L>(predec(A[7]), move<L>(A[0]));                // move.l  a0,-(a7)
            JSR(0x022062, fire_bullet);                        // jsr     fire_bullet
            A[0] = rd<L>(postinc(A[7]));                       // movea.l (a7)+,a0
        }
        if (!dbra(D[7])) break;  // dbra    d7,.muzzle
    }
    rmw<W>(A[6] + two_pod::volleys_left, sub<W>, 1);                                     // subq.w  #1,146(a6)
    if (cc_ne()) return;                                                                 // bne.s   .done
    wr<B>(A[6] + two_pod::volley_timer, move<B>(rd<B>(A[6] + two_pod::volley_reload)));  // move.b 149(a6),148(a6)
    clr<W>(A[6] + two_pod::volley_flag);                                                 // clr.w   126(a6)
    wr<W>(A[6] + two_pod::volleys_left, move<W>(0x000B));                                // move.w  #$b,146(a6)
}

// The core phase: its pause, the volleys, or the gun sliding out and in.
static void two_pod_core_weapon() {
    tst<B>(rd<B>(A[6] + two_pod::core_pause));          // tst.b   124(a6)
    if (cc_ne()) {                                      // beq.s   .volley
        rmw<B>(A[6] + two_pod::core_pause, sub<B>, 1);  // subq.b  #1,124(a6)
        return;
    }
    tst<W>(rd<W>(A[6] + two_pod::volley_flag));  // .volley: tst.w 126(a6)
    if (cc_ne()) {                               // beq.s   .gun
        HELPER(two_pod_volley());
        return;
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + two_pod::gun_index)));                  // .gun: move.w 168(a6),d0
    A[0] = rom_enemy_021400_gun;                                              // lea     rom_enemy_021400_gun,a0
    wr<W>(A[6] + two_pod::gun_offset, move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w 0(a0,d0.w),122(a6)
    rmw<W>(A[6] + two_pod::gun_index, sub<W>, 2);                             // subq.w  #2,168(a6)
    if (cc_cs()) {                                                            // bcc.s   .half
        wr<W>(A[6] + two_pod::gun_index, move<W>(two_pod::gun_start));        // move.w  #$2e,168(a6)
        wr<B>(A[6] + two_pod::core_pause, move<B>(rd<B>(A[6] + two_pod::core_pause_reload)));  // move.b 125(a6),124(a6)
        clr<W>(A[5] + two_pod::core_phase);                                                    // clr.w   28(a5)
        return;
    }
    cmp<W>(two_pod::volleys_start, rd<W>(A[6] + two_pod::gun_index));  // .half: cmpi.w #$16,168(a6)
    if (cc_eq()) wr<W>(A[6] + two_pod::volley_flag, move<W>(1));       // bne.s / move.w #1,126(a6)
}

// ---- Damage and death ---------------------------------------------------------

// Word +0 := 0x8080 and the blink colour on the core and both pods.
static void two_pod_all_dying() {
    wr<W>(A[6], move<W>(enemy::word_dying));                                  // move.w  #$8080,(a6)
    wr<B>(A[6] + enemy::colour, move<B>(enemy::colour_low));                  // move.b  #$1e,10(a6)
    wr<W>(A[6] + two_pod::pod1, move<W>(enemy::word_dying));                  // move.w  #$8080,32(a6)
    wr<B>(A[6] + two_pod::pod1 + enemy::colour, move<B>(enemy::colour_low));  // move.b  #$1e,42(a6)
    wr<W>(A[6] + two_pod::pod2, move<W>(enemy::word_dying));                  // move.w  #$8080,64(a6)
    wr<B>(A[6] + two_pod::pod2 + enemy::colour, move<B>(enemy::colour_low));  // move.b  #$1e,74(a6)
}

// The burst of a pod blown off its core.
static void two_pod_pod_burst(const Pod& p) {
    put(D[1], move<L>(p.burst_d1));                                  // move.l  #burst,d1
    put(D[2], move<L>(two_pod::burst_colour));                       // move.l  #$30ff2101,d2
    JSR(p.ret + 0x50, random_byte);                                  // jsr     random_byte
    put<B>(D[3], move<B>(D[0]));                                     // move.b  d0,d3
    put<B>(D[3], add<B>(static_cast<uint8_t>(p.burst_turn), D[3]));  // addi.b #turn,d3
    JSR(p.ret + 0x58, spawn_burst_0291B6);                           // jsr     spawn_burst_0291B6
}

// The smoke of a dying pod: puffs every (reload + 1) frames while its timer
// runs, then a thinner smoke every seventh frame.
static void two_pod_smoke(const Pod& p) {
    tst<W>(rd<W>(A[6] + p.rec + two_pod::smoke_timer));          // tst.w   rec+16(a6)
    if (cc_ne()) {                                               // beq.s   .thin
        rmw<W>(A[6] + p.rec + two_pod::smoke_timer, sub<W>, 1);  // subq.w  #1,rec+16(a6)
        rmw<B>(A[6] + p.rec + two_pod::smoke_count, sub<B>, 1);  // subq.b  #1,rec+18(a6)
        if (cc_cc()) return;                                     // bcc.s   .done
        wr<B>(A[6] + p.rec + two_pod::smoke_count, move<B>(rd<B>(A[6] + p.rec + two_pod::smoke_reload)));  // move.b
        put(D[1], move<L>(p.smoke_near));           // move.l  #near,d1
        put(D[2], move<L>(two_pod::burst_colour));  // move.l  #$30ff2101,d2
        JSR(p.ret + 0x60, spawn_scatter_0295EA);    // jsr     spawn_scatter_0295EA
        return;
    }
    rmw<B>(A[6] + p.rec + two_pod::smoke_count, sub<B>, 1);  // .thin: subq.b #1,rec+18(a6)
    if (cc_cc()) return;                                     // bcc.s   .done
    wr<B>(A[6] + p.rec + two_pod::smoke_count, move<B>(6));  // move.b  #6,rec+18(a6)
    put(D[1], move<L>(p.smoke_far));                         // move.l  #far,d1
    put(D[2], move<L>(0x30FF2100));                          // move.l  #$30ff2100,d2
    JSR(p.ret + 0x68, spawn_scatter_02961E);                 // jsr     spawn_scatter_02961E
}

// One debris piece of the death drift.
static void two_pod_drift_debris() {
    A[1] = ram_spawn_params;                    // lea     ram_spawn_params,a1
    clr<L>(A[1]);                               // clr.l   (a1)
    JSR(0x0218A0, random_word);                 // jsr     random_word
    put<W>(D[0], asr<W>(1, D[0]));              // asr.w   #1,d0
    put<W>(D[0], sub<W>(0x0200, D[0]));         // subi.w  #$200,d0
    wr<W>(A[1] + 4, move<W>(D[0]));             // move.w  d0,4(a1)
    JSR(0x0218B0, random_word);                 // jsr     random_word
    put<W>(D[0], asr<W>(1, D[0]));              // asr.w   #1,d0
    wr<W>(A[1] + 6, move<W>(D[0]));             // move.w  d0,6(a1)
    clr<W>(A[1] + 8);                           // clr.w   8(a1)
    wr<B>(A[1] + 10, move<B>(2));               // move.b  #2,10(a1)
    JSR(0x0218C4, random_byte);                 // jsr     random_byte
    put<B>(D[0], add<B>(D[0], D[0]));           // add.b   d0,d0
    put<B>(D[0], add<B>(D[0], D[0]));           // add.b   d0,d0
    wr<B>(A[1] + 11, move<B>(D[0]));            // move.b  d0,11(a1)
    wr<L>(A[1] + 12, move<L>(0x30FF2201));      // move.l  #$30ff2201,12(a1)
    clr<L>(A[1] + 16);                          // clr.l   16(a1)
    clr<W>(A[1] + 20);                          // clr.w   20(a1)
    wr<W>(A[1] + 22, move<W>(0x000A));          // move.w  #$a,22(a1)
    JSR(0x0218F0, random_byte);                 // jsr     random_byte
    if (cc_pl()) {                              // bmi.s   .second
        wr<L>(A[1] + 24, move<L>(0x00008020));  // move.l  #$8020,24(a1)
    } else {
        wr<L>(A[1] + 24, move<L>(0x00008021));  // .second: move.l #$8021,24(a1)
    }
    clr<W>(A[1] + 28);                              // clr.w   28(a1)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], move<L>(effect_debris));              // move.l  #$180000,d3
    JSR(0x021910, effect_spawn);                    // jsr     effect_spawn
}

// The dying core: the death drift with smoke, debris and the reduced
// sprite set, its big burst at the end, then the fading count-down of
// ram_enemy_inhibit until the task ends.
static void two_pod_dying_step() {
    tst<W>(rd<W>(A[5] + two_pod::drift));      // tst.w   40(a5)
    if (cc_eq()) {                             // bne.s   .drift
        rmw<W>(ram_enemy_inhibit, sub<W>, 1);  // subq.w  #1,ram_enemy_inhibit
        if (cc_ne()) RTS();                    // bne.s   .done
        clr<W>(ram_enemy_inhibit);             // clr.w   ram_enemy_inhibit
        TAIL(m68k_02185A);                     // bra.w   m68k_02185A
    }
    rmw<W>(A[5] + two_pod::drift_speed, add<W>, 1);             // .drift: addq.w #1,42(a5)
    put<W>(D[0], move<W>(rd<W>(A[5] + two_pod::drift_speed)));  // move.w  42(a5),d0
    rmw<W>(A[6] + head::pos_a, sub<W>, D[0]);                   // sub.w   d0,2(a6)
    rmw<W>(A[5] + two_pod::drift, sub<W>, 1);                   // subq.w  #1,40(a5)
    if (cc_eq()) {                                              // bne.s   .smoke
        put(D[2], move<L>(two_pod::burst_colour));              // move.l  #$30ff2101,d2
        JSR(0x021880, spawn_burst_0277CA);                      // jsr     spawn_burst_0277CA
        put(D[0], move<L>(two_pod::big_sound));                 // move.l  #$30000615,d0
        JSR(0x02188A, sound_request);                           // jsr     sound_request
        RTS();                                                  // rts
    }
    HELPER(two_pod_smoke(first_pod));  // .smoke
    HELPER(two_pod_smoke(second_pod));
    put(D[0], moveq(3));                                    // moveq   #3,d0
    put<W>(D[0], and_<W>(rd<W>(ram_frame_counter), D[0]));  // and.w   ram_frame_counter,d0
    if (cc_eq()) HELPER(two_pod_drift_debris());            // bne.s   .sprites
    HELPER(two_pod_wreck(first_pod));                       // .sprites
    HELPER(two_pod_wreck(second_pod));
    HELPER(two_pod_core_body());
    HELPER(two_pod_hatch_sprites());
    two_pod_gun_sprite_regs();
    TAIL(m68k_021732);  // bra.w   m68k_021732
}

// The core destroyed: the big score, bullets cancelled, a burst for each
// living pod, the big burst and sound; no drift, straight to fading.
static void two_pod_core_kill() {
    put(D[0], move<L>(0x00000560));                                            // move.l  #$560,d0
    JSR(0x021960, score_add_kill_at);                                          // jsr     score_add_kill_at
    put(D[0], moveq(0));                                                       // moveq   #0,d0
    put(D[2], moveq(5));                                                       // moveq   #5,d2
    JSR(0x02196C, spawn_pool_b95c_objects);                                    // jsr     spawn_pool_b95c_objects
    JSR(0x021972, cancel_bullets_chain);                                       // jsr     cancel_bullets_chain
    if (!two_pod_dying(two_pod::pod1)) HELPER(two_pod_pod_burst(first_pod));   // bne.s .second
    if (!two_pod_dying(two_pod::pod2)) HELPER(two_pod_pod_burst(second_pod));  // bne.s .big
    put(D[2], move<L>(two_pod::burst_colour));                                 // .big: move.l #$30ff2101,d2
    JSR(0x0219B0, spawn_burst_0277CA);                                         // jsr     spawn_burst_0277CA
    put(D[0], move<L>(two_pod::big_sound));                                    // move.l  #$30000615,d0
    JSR(0x0219BA, sound_request);                                              // jsr     sound_request
    clr<W>(A[5] + two_pod::drift);                                             // clr.w   40(a5)
    two_pod_all_dying();
}

// What a pod's frame came to.
enum class PodOutcome { goes_on, both_lost };

// The pod's hits; a pod shot off scores, bursts and starts smoking, and
// throws the core away from it while the other pod lives. The last pod
// lost scores the whole enemy and starts its death drift.
static void two_pod_pod_hit(const Pod& p, PodOutcome& outcome, bool& lost) {
    outcome = PodOutcome::goes_on;
    lost = false;
    A[6] += p.rec;  // lea     rec(a6),a6
    enemy_hit_flags();
    if (cc_eq()) {  // bne.s   .hit
        enemy_idle_colour(two_pod::colour_normal, two_pod::pod_blink_hp);
        wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // move.b  d0,10(a6)
        A[6] -= p.rec;                               // lea     -rec(a6),a6
        return;
    }
    HELPER(enemy_hit_flash(two_pod::colour_flip, p.ret + 0x08));
    A[6] -= p.rec;                                           // lea     -rec(a6),a6
    if (cc_pl()) {                                           // bmi.s   .lost
        wr<B>(A[6] + p.rec + enemy::colour, move<B>(D[0]));  // move.b d0,rec+10(a6)
        return;
    }
    lost = true;
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                                          // .lost: move.l 2(a6),d2
    put(D[2], sub<L>(p.popup_offset, D[2]));                                                // subi.l  #popup,d2
    wr<B>(A[6] + two_pod::class_byte, move<B>(rd<B>(A[6] + p.rec + two_pod::class_byte)));  // move.b rec+30(a6),30(a6)
    put(D[0], move<L>(0x00000180));                                                         // move.l  #$180,d0
    JSR(p.ret + 0x10, score_add_kill);                                                      // jsr     score_add_kill
    push(move<W>(D[1]));                                                                    // move.w  d1,-(a7)
    put(D[0], moveq(0));                                                                    // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + p.rec + two_pod::class_byte)));                       // move.b  rec+30(a6),d0
    push(move<W>(D[0]));                                                                    // move.w  d0,-(a7)
    wr<W>(A[6] + p.rec, move<W>(enemy::word_dying));                                        // move.w  #$8080,rec(a6)
    HELPER(two_pod_pod_burst(p));
    wr<L>(A[6] + p.rec + two_pod::smoke_timer, move<L>(0x003C0505));  // move.l  #$3c0505,rec+16(a6)
    if (!two_pod_dying(p.other)) {                                    // bne.s   .both
        A[7] += 4;                                                    // addq.l  #4,a7
        wr<W>(A[5] + two_pod::slide, move<W>(p.slide));               // move.w  #slide,34(a5)
        clr<B>(A[6] + head::speed);                                   // clr.b   26(a6)
        return;
    }
    put<W>(D[0], move<W>(pop<W>()));                   // .both: move.w (a7)+,d0
    wr<B>(A[6] + two_pod::class_byte, move<B>(D[0]));  // move.b  d0,30(a6)
    put<W>(D[1], move<W>(pop<W>()));                   // move.w  (a7)+,d1
    put(D[0], move<L>(0x00000560));                    // move.l  #$560,d0
    JSR(p.ret + 0x18, score_add_kill_at);              // jsr     score_add_kill_at
    put(D[0], moveq(0));                               // moveq   #0,d0
    put(D[2], moveq(5));                               // moveq   #5,d2
    JSR(p.ret + 0x1C, spawn_pool_b95c_objects);        // jsr     spawn_pool_b95c_objects
    two_pod_all_dying();
    outcome = PodOutcome::both_lost;
}

// One pod's part of the frame: a living pod follows the core, takes its
// hits, runs its weapon and is drawn; a dying one smokes and shows its
// wreck.
static void two_pod_pod_frame(const Pod& p, PodOutcome& outcome) {
    outcome = PodOutcome::goes_on;
    if (two_pod_dying(p.rec)) {  // beq.s   .living
        HELPER(two_pod_smoke(p));
        HELPER(two_pod_wreck(p));
        return;
    }
    wr<L>(A[6] + p.rec + head::pos_a, move<L>(rd<L>(A[6] + head::pos_a)));  // .living: move.l 2(a6),rec+2(a6)
    bool lost = false;
    HELPER(two_pod_pod_hit(p, outcome, lost));
    if (outcome == PodOutcome::both_lost) return;
    if (lost) {
        HELPER(two_pod_wreck(p));
        return;
    }
    HELPER(two_pod_pod_weapon(p));
    HELPER(two_pod_pod_sprites(p));
}

// Wandering: the countdown, the turn toward the target, and a new random
// target on every frame the core is outside its box.
static void two_pod_wander() {
    tst<W>(rd<W>(ram_freeze));                                        // tst.w   ram_freeze
    if (cc_eq()) rmw<W>(A[5] + two_pod::wander, sub<W>, 1);           // bne.s / subq.w #1,38(a5)
    tst<B>(rd<B>(A[5] + two_pod::turning));                           // tst.b   37(a5)
    if (cc_ne()) {                                                    // beq.s   .choose
        put<B>(D[1], move<B>(rd<B>(A[5] + two_pod::wander_target)));  // move.b 36(a5),d1
        JSR(0x0217D0, turn_object_toward);                            // jsr     turn_object_toward
        put<B>(D[1], move<B>(rd<B>(A[5] + two_pod::wander_target)));  // move.b 36(a5),d1
        cmp<B>(D[1], rd<B>(A[6] + head::direction));                  // cmp.b   27(a6),d1
        if (cc_eq()) clr<B>(A[5] + two_pod::turning);                 // bne.s / clr.b 37(a5)
    }
    JSR(0x0217E4, random_byte);                        // .choose: jsr random_byte
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d1
    put<W>(D[1], add<W>(0x2800, D[1]));                // addi.w  #$2800,d1
    cmp<W>(0x3C00, D[1]);                              // cmpi.w  #$3c00,d1
    if (cc_cs()) {                                     // bcc.s   .far
        put<B>(D[0], add<B>(0x10, D[0]));              // addi.b  #$10,d0
    } else {
        cmp<W>(0x5000, D[1]);                  // .far: cmpi.w #$5000,d1
        if (cc_cc()) {                         // bcs.s   .along
            put<B>(D[0], add<B>(0x30, D[0]));  // addi.b  #$30,d0
        } else {
            cmp<W>(0x4200, rd<W>(A[6] + head::pos_a));      // .along: cmpi.w #$4200,2(a6)
            if (cc_cc()) {                                  // bcs.s   .target
                cmp<W>(0x4A00, rd<W>(A[6] + head::pos_a));  // cmpi.w  #$4a00,2(a6)
                if (cc_cs()) return;                        // bcs.s   .done
                put<B>(D[0], add<B>(0x20, D[0]));           // addi.b  #$20,d0
            }
        }
    }
    put<B>(D[0], and_<B>(0x3F, D[0]));                    // .target: andi.b #$3f,d0
    wr<B>(A[5] + two_pod::wander_target, move<B>(D[0]));  // move.b  d0,36(a5)
    wr<B>(A[5] + two_pod::turning, move<B>(1));           // move.b  #1,37(a5)
}

// The core's movement: the sideways throw after a lost pod, or the speed
// held at 4 with the wander or the way out.
static void two_pod_move() {
    put<W>(D[0], move<W>(rd<W>(A[5] + two_pod::slide)));                             // move.w  34(a5),d0
    if (cc_gt()) {                                                                   // ble.s   .back
        rmw<W>(A[6] + head::pos_b, add<W>, rd<W>(rom_slide_steps + sext<W>(D[0])));  // add.w steps(pc,d0.w),4(a6)
        rmw<W>(A[5] + two_pod::slide, sub<W>, 2);                                    // subq.w  #2,34(a5)
        return;
    }
    if (cc_mi()) {                                                                   // .back: beq.s .speed
        put<W>(D[0], neg<W>(D[0]));                                                  // neg.w   d0
        rmw<W>(A[6] + head::pos_b, sub<W>, rd<W>(rom_slide_steps + sext<W>(D[0])));  // sub.w steps(pc,d0.w),4(a6)
        rmw<W>(A[5] + two_pod::slide, add<W>, 2);                                    // addq.w  #2,34(a5)
        return;
    }
    cmp<B>(4, rd<B>(A[6] + head::speed));                       // .speed: cmpi.b #4,26(a6)
    if (cc_hi()) {                                              // bls.s   .slower
        put(D[0], moveq(0x0F));                                 // moveq   #$f,d0
        put<W>(D[0], and_<W>(rd<W>(ram_frame_counter), D[0]));  // and.w   ram_frame_counter,d0
        if (cc_eq()) rmw<B>(A[6] + head::speed, sub<B>, 1);     // bne.s / subq.b #1,26(a6)
    } else if (cc_cs()) {                                       // .slower: bcc.s .move
        tst<W>(rd<W>(ram_frame_parity));                        // tst.w   ram_frame_parity
        if (cc_eq()) rmw<B>(A[6] + head::speed, add<B>, 1);     // bne.s / addq.b #1,26(a6)
    }
    JSR(0x0217A0, move_object);             // .move: jsr move_object
    tst<W>(rd<W>(A[5] + two_pod::wander));  // tst.w   38(a5)
    if (cc_ne()) {                          // beq.s   .leave
        HELPER(two_pod_wander());
        return;
    }
    put(D[1], moveq(0x30));                                 // .leave: moveq #$30,d1
    JSR(0x0217B0, turn_object_toward);                      // jsr     turn_object_toward
    cmp<B>(0x1A, rd<B>(A[6] + head::speed));                // cmpi.b  #$1a,26(a6)
    if (cc_eq()) return;                                    // beq.s   .done
    put(D[0], moveq(7));                                    // moveq   #7,d0
    put<W>(D[0], and_<W>(rd<W>(ram_frame_counter), D[0]));  // and.w   ram_frame_counter,d0
    if (cc_eq()) rmw<B>(A[6] + head::speed, add<B>, 1);     // bne.s / addq.b #1,26(a6)
}

GAME_ROUTINE(0x021738, enemy_021400_update) {
    btst<B>(enemy::dying_bit, rd<B>(A[6] + head::flags));  // btst    #7,1(a6)
    if (cc_ne()) {                                         // beq.s   .live
        HELPER(two_pod_dying_step());
        return;
    }
    HELPER(two_pod_move());
    cmp<W>(0xB400, rd<W>(A[6] + head::pos_b));   // .exit: cmpi.w #$b400,4(a6)
    if (cc_cc()) {                               // bcs.s   .in
        wr<W>(A[5] + two_pod::out, move<W>(1));  // move.w  #1,22(a5)
    } else {
        tst<W>(rd<W>(A[5] + two_pod::out));  // .in: tst.w 22(a5)
        if (cc_ne()) {                       // beq.s   .hit
            clr<W>(ram_enemy_inhibit);       // clr.w   ram_enemy_inhibit
            TAIL(m68k_02185A);               // bra.w   m68k_02185A
        }
    }
    enemy_hit_flags();
    if (cc_ne()) {  // .hit: beq.s .no_hit
        HELPER(enemy_hit_flash(two_pod::colour_flip, 0x021820));
        if (cc_mi()) {                                   // bpl.s   .colour
            wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // move.b  d0,10(a6)
            HELPER(two_pod_core_kill());
            HELPER(two_pod_dying_step());
            return;
        }
    } else {
        enemy_idle_colour(two_pod::colour_normal, two_pod::core_blink_hp);
    }
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // .colour: move.b d0,10(a6)
    JSR(0x021850, alloc_attached_from_list);     // jsr     alloc_attached_from_list
    PodOutcome outcome = PodOutcome::goes_on;
    HELPER(two_pod_pod_frame(first_pod, outcome));
    if (outcome == PodOutcome::both_lost) {
        HELPER(two_pod_dying_step());
        return;
    }
    HELPER(two_pod_pod_frame(second_pod, outcome));
    if (outcome == PodOutcome::both_lost) {
        HELPER(two_pod_dying_step());
        return;
    }
    HELPER(two_pod_core_body());
    HELPER(two_pod_animate());
    HELPER(two_pod_hatch_sprites());
    if (!two_pod_dying(two_pod::pod1)) HELPER(two_pod_sub_sprites(first_pod));   // bne.s .second
    if (!two_pod_dying(two_pod::pod2)) HELPER(two_pod_sub_sprites(second_pod));  // bne.s .barrels
    HELPER(two_pod_barrels());
    tst<W>(rd<W>(A[5] + two_pod::core_phase));   // tst.w   28(a5)
    if (cc_ne()) HELPER(two_pod_core_weapon());  // beq.s   .gun
    two_pod_gun_sprite_regs();
    TAIL(m68k_0221DA);  // bra.w   m68k_0221DA
}

GAME_ROUTINE(0x02185A, m68k_02185A) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0221DA, m68k_0221DA) {
    TAIL(sprite_put_regs_staged_d4);  // jmp     sprite_put_regs_staged_d4
}

// Behind the type's code; nothing of this type calls it.
GAME_ROUTINE(0x02222A, m68k_02222A) {
    TAIL(sprite_put_shadow_object);  // jmp     sprite_put_shadow_object
}

}  // namespace game
