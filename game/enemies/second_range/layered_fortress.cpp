// The layered fortress: a large enemy of 22 part records. Fourteen plates
// around a core move in steps of 14 frames, one group leading in the first
// half of a step and the other in the second, so that the formation
// stretches and closes up again; ten of the plates cast shadows. The core
// carries a twin gun and an arm pair. It arrives inactive behind nine
// streaks, then fires aimed pairs, fans and a twin-gun sweep on its first
// hit-point bar and random twelve-bullet volleys on its second. The core,
// gun and arms share one hit-point counter. It holds the inhibit word while
// it is on screen; destroyed, it shakes and burns, breaks apart, explodes
// with pool objects for the killer and restarts the stage scroll. It leaves
// unbeaten at a fixed stage position.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"
#include "game/library/palette_records.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_fortress_first_bar_hp = 0x019FF8;  // long by stage number x 4; read on past 3 entries
constexpr uint32_t rom_fortress_fade_arrive = 0x01A004;   // palette descriptor of the init's fade
constexpr uint32_t rom_fortress_fade_break = 0x01A104;    // at the break-apart
constexpr uint32_t rom_fortress_fade_leave = 0x01A11E;    // when it leaves or is deleted
constexpr uint32_t rom_fortress_fade_white = 0x01A138;    // near the end of the arrival
constexpr uint32_t rom_fortress_fade_flash_a = 0x01A148;  // the two flash fades of the hulk
constexpr uint32_t rom_fortress_fade_flash_b = 0x01A158;
constexpr uint32_t rom_fortress_work = 0x01A168;           // 34 bytes to task +22..+55
constexpr uint32_t rom_fortress_parts = 0x01A188;          // the 22 part templates
constexpr uint32_t rom_fortress_selectors = 0x01A400;      // leading group word by direction & 0x38
constexpr uint32_t rom_fortress_blast_kinds = 0x01A5B6;    // 14 explosion kind words
constexpr uint32_t rom_fortress_break_params = 0x01A662;   // 7 effect parameter longs
constexpr uint32_t rom_fortress_plate_offsets = 0x01A67E;  // 14 position longs from the core
constexpr uint32_t rom_fortress_blast_offsets = 0x01A6B6;  // 14 position longs of the final explosion
constexpr uint32_t rom_fortress_sweep_a = 0x01B72C;        // 18 gun sweep direction words
constexpr uint32_t rom_fortress_sweep_b = 0x01B750;
constexpr uint32_t rom_fortress_volley_muzzles = 0x01B774;      // 12 position longs
constexpr uint32_t rom_fortress_streak_frames = 0x01B9FC;       // 24 code words by frame index
constexpr uint32_t rom_fortress_arm_offsets = 0x01BA54;         // 28 longs by 2 x arm index
constexpr uint32_t rom_fortress_arm_sprite_offsets = 0x01BAC4;  // 28 words by arm index

// The stage controller's scroll words (task slot 1) that the final explosion restarts.
constexpr uint32_t stage_task = task::record(1);
constexpr uint32_t stage_layer0_speed = stage_task + 0x1C;  // word, its running total behind it
constexpr uint32_t stage_layer1_speed = stage_task + 0x20;
}  // namespace

namespace layered_fortress {
// Task fields.
inline constexpr uint32_t blast_variant = 0x16; /* word; byte +0x16 bit 1 toggled per tick, bit 0 second bar */
inline constexpr uint32_t first_half = 0x1A;    /* byte: 7 .. 0 */
inline constexpr uint32_t second_half = 0x1B;   /* byte: 7 .. 0 */
inline constexpr uint32_t regroup = 0x1C;       /* word: 1 after a step until the plates are home */
inline constexpr uint32_t step_dir = 0x1E;      /* byte: the step's direction, or the stop code */
inline constexpr uint32_t script_dir = 0x1F;    /* byte: the direction last taken from the script */
inline constexpr uint32_t selector = 0x20;      /* word: its sign picks the leading group */
inline constexpr uint32_t hit_points = 0x24;    /* long, signed: shared by core, gun and arms */
inline constexpr uint32_t arm_timer = 0x28;     /* word */
inline constexpr uint32_t arm_index = 0x2A;     /* word: 0x36, 0x34, ... 0 */
inline constexpr uint32_t arm_a = 0x2C;         /* word: arm offset on axis A */
inline constexpr uint32_t arm_spread = 0x2E;    /* word: arm half-spread on axis B */
inline constexpr uint32_t core_b = 0x30;        /* word: added to the core's axis B for origins */
inline constexpr uint32_t active = 0x32;        /* byte: 0 while arriving */
inline constexpr uint32_t cycles = 0x33;        /* byte: arrival cycles left */
inline constexpr uint32_t timeout = 0x34;       /* byte: bit 1 unhurtable, bit 0 sound stopped */
inline constexpr uint32_t pair_step = 0x35;     /* byte: speed step of the aimed pairs */

// Part records, as offsets from part 0.
inline constexpr uint32_t part = 0x20;
inline constexpr uint32_t core = 14 * part;
inline constexpr uint32_t gun = 15 * part;
inline constexpr uint32_t arms = 16 * part;
inline constexpr uint32_t streaks = 17 * part;  // nine 16-byte records from here
inline constexpr uint32_t attack = 21 * part;   // part 21: the attack parameters at +16..+31

// Part 0's fields.
inline constexpr uint32_t recoil_left = 0x10;  /* word */
inline constexpr uint32_t recoil_right = 0x12; /* word */
inline constexpr uint32_t volley_timer = 0x14; /* byte: second-bar volleys */
inline constexpr uint32_t opener_aim = 0x16;   /* word: written, not read */
inline constexpr uint32_t class_byte = 0x1E;   /* byte */
inline constexpr uint32_t latch_bit = 0;       // of byte +1: the second half's start sound
// Part 1's fields.
inline constexpr uint32_t blast_phase = 0x10; /* word: frames of explosions left */
inline constexpr uint32_t tick = 0x12;        /* byte */
inline constexpr uint32_t tick_reload = 0x13; /* byte */
inline constexpr uint32_t break_wait = 0x14;  /* word: frames after the break-apart */
inline constexpr uint32_t delete_wait = 0x16; /* word: frames before the deletion */
// Part 2's fields.
inline constexpr uint32_t flash_choice = 0x12; /* byte: bit 0 alternates the flash fades */
inline constexpr uint32_t kill_hits = 0x14;    /* word: hit flags of the killing frame */
inline constexpr uint32_t kill_class = 0x16;   /* word */
// Plates: the slot around the core.
inline constexpr uint32_t slot_a = 0x18; /* word */
inline constexpr uint32_t slot_b = 0x1C; /* word */
// The core's fields.
inline constexpr uint32_t bars = 0x1C;       /* word: bar changes left; reload of the arm timer */
inline constexpr uint32_t class_word = 0x1E; /* word: class of the pool objects */
// The arm unit's fields.
inline constexpr uint32_t arrival_frame = 0x1C; /* word: 0x2E .. 0 */
inline constexpr uint32_t arrival_tick = 0x1F;  /* byte */
// Part 21's attack fields.
inline constexpr uint32_t pairs_left = 0x10;      /* byte */
inline constexpr uint32_t pairs_per_burst = 0x11; /* byte */
inline constexpr uint32_t pair_timer = 0x12;      /* byte */
inline constexpr uint32_t burst_pause = 0x13;     /* byte */
inline constexpr uint32_t right_table = 0x14;     /* long */
inline constexpr uint32_t sweep_index = 0x18;     /* word */
inline constexpr uint32_t sweep_timer = 0x1A;     /* byte */
inline constexpr uint32_t gun_side = 0x1B;        /* byte: bit 0 the side; the pause after a sweep */
inline constexpr uint32_t left_table = 0x1C;      /* long */
// Streak records (16 bytes).
inline constexpr uint32_t streak = 0x10;
inline constexpr uint32_t streak_wrap = 0x0E; /* word */

inline constexpr uint8_t colour = 0x21;
inline constexpr uint16_t shadow_attr = 0x3B10;
inline constexpr uint32_t unhurt = 0x7FFFFFFF;
inline constexpr uint16_t stopped = 0x3F;
inline constexpr uint32_t step_sound = 0x1000041F;
inline constexpr uint32_t half_sound = 0x10000420;
inline constexpr uint32_t engine_sound = 0x20000421;
inline constexpr uint32_t pair_sound = 0x3800001C;
inline constexpr uint32_t sweep_sound = 0x3800001D;
inline constexpr uint16_t leave_position = 0xED;
inline constexpr uint16_t timeout_position = 0xDD;
inline constexpr uint16_t release_position = 0xEB;
}  // namespace layered_fortress

void enemy_019EC4_drift_30();
void enemy_019EC4_drift_28();
void enemy_019EC4_drift_20();
void enemy_019EC4_drift_08();
void enemy_019EC4_drift_10();
void enemy_019EC4_drift_18();
void enemy_019EC4_shadow_draw_1();
void enemy_019EC4_shadow_draw_2();
void enemy_019EC4_shadow_draw_3();
void enemy_019EC4_shadow_draw_4();
void enemy_019EC4_shadow_draw_5();
void enemy_019EC4_part_move_draw();

namespace {
// One plate of the formation tables: its record, its routine in formation
// X and in formation Y (null: the plate stands still), and its shadow
// routine (null: no shadow; the plate draws itself).
struct FortressPlate {
    uint32_t part;
    GameRoutine x, y, shadow;
};
// In the order of processing and of the staged list.
const FortressPlate fortress_plates[14] = {
    {0, &enemy_019EC4_part_move_draw, nullptr, nullptr},
    {1, &enemy_019EC4_drift_30, &enemy_019EC4_drift_08, &enemy_019EC4_shadow_draw_1},
    {2, &enemy_019EC4_drift_28, &enemy_019EC4_drift_10, &enemy_019EC4_shadow_draw_2},
    {4, nullptr, &enemy_019EC4_part_move_draw, nullptr},
    {5, &enemy_019EC4_drift_08, &enemy_019EC4_drift_30, &enemy_019EC4_shadow_draw_1},
    {6, &enemy_019EC4_drift_10, &enemy_019EC4_drift_28, &enemy_019EC4_shadow_draw_2},
    {8, nullptr, &enemy_019EC4_part_move_draw, nullptr},
    {9, &enemy_019EC4_drift_08, &enemy_019EC4_drift_30, &enemy_019EC4_shadow_draw_4},
    {10, &enemy_019EC4_drift_10, &enemy_019EC4_drift_28, &enemy_019EC4_shadow_draw_5},
    {11, &enemy_019EC4_part_move_draw, nullptr, nullptr},
    {12, &enemy_019EC4_drift_30, &enemy_019EC4_drift_08, &enemy_019EC4_shadow_draw_4},
    {13, &enemy_019EC4_drift_28, &enemy_019EC4_drift_10, &enemy_019EC4_shadow_draw_5},
    {3, &enemy_019EC4_drift_20, &enemy_019EC4_drift_18, &enemy_019EC4_shadow_draw_3},
    {7, &enemy_019EC4_drift_18, &enemy_019EC4_drift_20, &enemy_019EC4_shadow_draw_3},
};
// The plates in the order of the init's offset table (the 14th is part 0).
constexpr uint32_t fortress_offset_order[13] = {7, 13, 10, 12, 9, 11, 8, 3, 6, 2, 5, 1, 4};
}  // namespace

// ---- Init ------------------------------------------------------------------

GAME_ROUTINE(0x019EC6, enemy_019EC4_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(m68k_019EC8);
}

GAME_ROUTINE(0x019EC8, m68k_019EC8) {
    namespace f = layered_fortress;
    A[0] = rom_fortress_parts;                                                        // lea     rom_fortress_parts,a0
    JSR(0x019ED2, copy_part_templates);                                               // jsr     copy_part_templates
    A[0] = rom_fortress_work;                                                         // lea     rom_fortress_work,a0
    A[1] = A[5] + enemy::work;                                                        // lea     22(a5),a1
    for (int i = 0; i < 5; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    for (int i = 0; i < 2; ++i) wr<B>(postinc(A[1]), move<B>(rd<B>(postinc(A[0]))));  // move.b (a0)+,(a1)+
    for (int i = 0; i < 2; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));                              // move.l  (a0)+,(a1)+
    for (int i = 0; i < 5; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    for (int i = 0; i < 4; ++i) wr<B>(postinc(A[1]), move<B>(rd<B>(postinc(A[0]))));  // move.b (a0)+,(a1)+
    // The first aimed burst starts after a random delay.
    JSR(0x019F08, random_byte);                              // jsr     random_byte
    rmw<B>(A[6] + f::attack + f::pair_timer, add<B>, D[0]);  // add.b   d0,$2b2(a6)
    JSR(0x019F12, place_from_stage_table);                   // jsr     place_from_stage_table
    put(D[1], move<L>(rd<L>(A[6] + head::pos_a)));           // move.l  2(a6),d1
    put<W>(D[1], sub<W>(rd<W>(ram_pan_offset), D[1]));       // sub.w   ram_pan_offset,d1
    A[0] = rom_fortress_plate_offsets;                       // lea     rom_fortress_plate_offsets,a0
    for (uint32_t p : fortress_offset_order) {
        put(D[0], move<L>(D[1]));                                // move.l  d1,d0
        put(D[0], add<L>(rd<L>(postinc(A[0])), D[0]));           // add.l   (a0)+,d0
        wr<L>(A[6] + p * f::part + head::pos_a, move<L>(D[0]));  // move.l  d0,p*32+2(a6)
    }
    put(D[0], move<L>(D[1]));                                     // move.l  d1,d0
    put(D[0], add<L>(rd<L>(A[0]), D[0]));                         // add.l   (a0),d0
    put<W>(D[0], add<W>(rd<W>(ram_pan_offset), D[0]));            // add.w   ram_pan_offset,d0
    wr<L>(A[6] + head::pos_a, move<L>(D[0]));                     // move.l  d0,2(a6)
    wr<L>(A[6] + f::core + head::pos_a, move<L>(D[1]));           // move.l  d1,$1c2(a6)
    A[0] = rom_fortress_sweep_a;                                  // lea     rom_fortress_sweep_a,a0
    JSR(0x019F9C, random_byte);                                   // jsr     random_byte
    tst<B>(D[0]);                                                 // tst.b   d0
    if (cc_mi()) A[0] = rom_fortress_sweep_b;                     // bpl.s / lea rom_fortress_sweep_b,a0
    wr<L>(A[6] + f::attack + f::left_table, move<L>(A[0]));       // move.l  a0,$2bc(a6)
    wr<L>(A[6] + f::attack + f::right_table, move<L>(A[0]));      // move.l  a0,$2b4(a6)
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));               // move.w  ram_stage_number,d0
    put<W>(D[1], move<W>(D[0]));                                  // move.w  d0,d1
    put<W>(D[1], add<W>(D[1], D[1]));                             // add.w   d1,d1
    rmw<B>(A[6] + f::attack + f::pairs_left, add<B>, D[1]);       // add.b   d1,$2b0(a6)
    rmw<B>(A[6] + f::attack + f::pairs_per_burst, add<B>, D[1]);  // add.b   d1,$2b1(a6)
    put<W>(D[1], add<W>(D[1], D[1]));                             // add.w   d1,d1
    // Kept as the game does it: from stage number 3 on the hit points are
    // read from the palette descriptor that follows the table.
    A[0] = rom_fortress_first_bar_hp;                                   // lea     rom_fortress_first_bar_hp,a0
    wr<L>(A[5] + f::hit_points, move<L>(rd<L>(A[0] + sext<W>(D[1]))));  // move.l  0(a0,d1.w),36(a5)
    put<W>(D[1], add<W>(D[1], D[1]));                                   // add.w   d1,d1
    rmw<B>(A[6] + f::attack + f::burst_pause, sub<B>, D[1]);            // sub.b   d1,$2b3(a6)
    wr<W>(ram_palette_rotate_on, move<W>(1));                           // move.w  #1,ram_palette_rotate_on
    wr<W>(ram_enemy_inhibit, move<W>(1));                               // move.w  #1,ram_enemy_inhibit
    put(D[0], move<L>(0x1000051E));                                     // move.l  #$1000051e,d0
    JSR(0x019FEC, sound_request);                                       // jsr     sound_request
    A[0] = rom_fortress_fade_arrive;                                    // lea     rom_fortress_fade_arrive,a0
    TAIL(m68k_019FF2);                                                  // runs on into m68k_019FF2
}

GAME_ROUTINE(0x019FF2, m68k_019FF2) {
    TAIL(palette_fade_to_rom_fill);  // jmp     palette_fade_to_rom_fill
}

// ---- Shared small routines -------------------------------------------------

GAME_ROUTINE(0x01BF1A, enemy_019EC4_class_max) {
    namespace f = layered_fortress;
    put<B>(D[0], move<B>(rd<B>(A[6] + f::core + part::class_byte)));               // move.b  $1de(a6),d0
    cmp<B>(rd<B>(A[6] + f::gun + part::class_byte), D[0]);                         // cmp.b   $1fe(a6),d0
    if (cc_cs()) put<B>(D[0], move<B>(rd<B>(A[6] + f::gun + part::class_byte)));   // bcc.s / move.b $1fe(a6),d0
    cmp<B>(rd<B>(A[6] + f::arms + part::class_byte), D[0]);                        // cmp.b   $21e(a6),d0
    if (cc_cs()) put<B>(D[0], move<B>(rd<B>(A[6] + f::arms + part::class_byte)));  // bcc.s / move.b $21e(a6),d0
    wr<B>(A[6] + f::class_byte, move<B>(D[0]));                                    // move.b  d0,30(a6)
    RTS();                                                                         // rts
}

// D2 := part 14's position long with its low word increased by the core's
// axis-B offset.
static inline void fortress_core_point() {
    namespace f = layered_fortress;
    put(D[2], move<L>(rd<L>(A[6] + f::core + head::pos_a)));  // move.l  $1c2(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[5] + f::core_b), D[2]));      // add.w   48(a5),d2
}

// The spawn block fields every effect of type 0x18 here takes.
static inline void fortress_block_head(uint32_t param16) {
    wr<L>(ram_spawn_params + 0, move<L>(4));            // move.l  #4,$10dc94
    wr<L>(ram_spawn_params + 12, move<L>(0x30FF2101));  // move.l  #$30ff2101,$10dca0
    wr<L>(ram_spawn_params + 16, move<L>(param16));     // move.l  #param,$10dca4
    clr<L>(ram_spawn_params + 20);                      // clr.l   $10dca8
    clr<W>(ram_spawn_params + 28);                      // clr.w   $10dcb0
}

GAME_ROUTINE(0x01BD08, enemy_019EC4_fx_single) {
    namespace f = layered_fortress;
    fortress_block_head(0x00010001);
    clr<L>(ram_spawn_params + 4);                         // clr.l   $10dc98
    clr<L>(ram_spawn_params + 8);                         // clr.l   $10dc9c
    wr<L>(ram_spawn_params + 24, move<L>(D[0]));          // move.l  d0,$10dcac
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));        // move.l  2(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[5] + f::core_b), D[2]));  // add.w   48(a5),d2
    put(D[3], move<L>(effect_debris_1));                  // move.l  #$180001,d3
    TAIL(m68k_01BD3A);                                    // runs on into m68k_01BD3A
}

GAME_ROUTINE(0x01BD3A, m68k_01BD3A) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x01BC6C, enemy_019EC4_fx_triple) {
    fortress_block_head(0);
    wr<L>(ram_spawn_params + 4, move<L>(0x02000000));   // move.l  #$2000000,$10dc98
    clr<L>(ram_spawn_params + 8);                       // clr.l   $10dc9c
    wr<L>(ram_spawn_params + 24, move<L>(0x00008064));  // move.l  #$8064,$10dcac
    fortress_core_point();
    put(D[3], move<L>(effect_debris_1));                // move.l  #$180001,d3
    JSR(0x01BCB6, effect_spawn);                        // jsr     effect_spawn
    wr<L>(ram_spawn_params + 4, move<L>(0x08000600));   // move.l  #$8000600,$10dc98
    wr<L>(ram_spawn_params + 8, move<L>(0x000002A0));   // move.l  #$2a0,$10dc9c
    wr<L>(ram_spawn_params + 26, move<L>(0x80630000));  // move.l  #$80630000,$10dcae
    JSR(0x01BCDA, effect_spawn);                        // jsr     effect_spawn
    wr<L>(ram_spawn_params + 4, move<L>(0xF6FFFB00));   // move.l  #$f6fffb00,$10dc98
    wr<L>(ram_spawn_params + 8, move<L>(0x00000120));   // move.l  #$120,$10dc9c
    wr<L>(ram_spawn_params + 26, move<L>(0x80650000));  // move.l  #$80650000,$10dcae
    TAIL(m68k_01BD02);                                  // runs on into m68k_01BD02
}

GAME_ROUTINE(0x01BD02, m68k_01BD02) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x01BD8E, m68k_01BD8E) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x01BD94, m68k_01BD94) {
    TAIL(enemy_019EC4_fx_single);  // jmp     enemy_019EC4_fx_single
}

GAME_ROUTINE(0x01BDC6, m68k_01BDC6) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x01BE1A, m68k_01BE1A) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x01BF14, m68k_01BF14) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

// The five effects that end the break-apart, at the core; A6 = part 0.
static void fortress_five_effects() {
    static constexpr uint32_t offsets[5] = {0x02000000, 0x08000600, 0xF6FFFB00, 0x07FFFA00, 0xF7000500};
    static constexpr uint32_t params[5] = {0x266, 0x233, 0x199, 0x2CC, 0};
    static constexpr uint32_t kinds[5] = {0, 0x80630000, 0x80610000, 0x80630000, 0x80610000};
    fortress_block_head(0x00020002);
    wr<L>(ram_spawn_params + 24, move<L>(0x0000806A));  // move.l  #$806a,$10dcac
    fortress_core_point();
    put(D[3], move<L>(effect_debris_1));  // move.l  #$180001,d3
    for (int i = 0; i < 5; ++i) {
        wr<L>(ram_spawn_params + 4, move<L>(offsets[i]));               // move.l  #offset,$10dc98
        wr<L>(ram_spawn_params + 8, move<L>(params[i]));                // move.l  #param,$10dc9c
        if (i > 0) wr<L>(ram_spawn_params + 26, move<L>(kinds[i]));     // move.l  #kind,$10dcae
        if (i == 4) TAIL(m68k_01BF14);                                  // runs on into m68k_01BF14
        JSR(0x01BE40 + 0x24 * static_cast<uint32_t>(i), effect_spawn);  // jsr     effect_spawn
    }
}

// ---- Drawing ---------------------------------------------------------------

// Carry set and D0 = 0xFFFF when the part's axis A lies in 0xF000..0xF7FF
// (the caller skips its sprite); otherwise carry clear and D0 unchanged.
GAME_ROUTINE(0x01BC00, enemy_019EC4_wrap_test) {
    cmp<W>(0xF000, rd<W>(A[6] + head::pos_a));      // cmpi.w  #$f000,2(a6)
    if (cc_cc()) {                                  // bcs.s   .draw
        cmp<W>(0xF800, rd<W>(A[6] + head::pos_a));  // cmpi.w  #$f800,2(a6)
        if (cc_cs()) {                              // bcc.s   .draw
            put(D[0], move<L>(0x0000FFFF));         // move.l  #$ffff,d0
            ori_ccr(0x01);                          // ori     #1,ccr
            RTS();                                  // rts
        }
    }
    andi_ccr(0xFE);  // .draw: andi #$fe,ccr
    RTS();           // rts
}

GAME_ROUTINE(0x01B224, enemy_019EC4_jitter_test) {
    movem_from_mem<W>(d_regs(6, 7), A[6] + head::pos_a);  // movem.w 2(a6),d6-d7
    put<W>(D[3], move<W>(D[6]));                          // move.w  d6,d3
    put<W>(D[0], move<W>(rd<W>(ram_layer1_step_a)));      // move.w  $1013ce,d0
    put<W>(D[0], and_<W>(0xFFC0, D[0]));                  // andi.w  #$ffc0,d0
    put<W>(D[3], sub<W>(D[0], D[3]));                     // sub.w   d0,d3
    put<W>(D[4], move<W>(D[7]));                          // move.w  d7,d4
    JSR(0x01B23E, random_byte);                           // jsr     random_byte
    put<W>(D[0], ext<W>(D[0]));                           // ext.w   d0
    put<W>(D[0], add<W>(D[0], D[0]));                     // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                     // add.w   d0,d0
    put<W>(D[3], add<W>(D[0], D[3]));                     // add.w   d0,d3
    JSR(0x01B24C, random_byte);                           // jsr     random_byte
    put<W>(D[0], ext<W>(D[0]));                           // ext.w   d0
    put<W>(D[0], add<W>(D[0], D[0]));                     // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                     // add.w   d0,d0
    put<W>(D[4], add<W>(D[0], D[4]));                     // add.w   d0,d4
    wr<W>(A[6] + head::pos_a, move<W>(D[3]));             // move.w  d3,2(a6)
    wr<W>(A[6] + head::pos_b, move<W>(D[4]));             // move.w  d4,4(a6)
    TAIL(enemy_019EC4_wrap_test);                         // bra.w   enemy_019EC4_wrap_test
}

// A shadow member: layer lock, the shadow in the main list while the
// enemy is active, then the part in the staged list.
static void fortress_shadow(uint16_t offset_a, uint16_t offset_b, uint32_t at) {
    namespace f = layered_fortress;
    JSR(at, layer_lock_1);                                     // jsr     layer_lock_1
    tst<B>(rd<B>(A[5] + f::active));                           // tst.b   50(a5)
    if (cc_eq()) return;                                       // beq.s   .part
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));          // move.w  2(a6),d1
    put<W>(D[1], add<W>(offset_a, D[1]));                      // addi.w  #offset_a,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));          // move.w  4(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[6] + head::offset_b), D[2]));  // add.w   8(a6),d2
    put<W>(D[2], add<W>(offset_b, D[2]));                      // addi.w  #offset_b,d2
    put<W>(D[3], move<W>(f::shadow_attr));                     // move.w  #$3b10,d3
    movem_from_mem<W>(d_regs(4, 5), A[6] + head::code);        // movem.w 12(a6),d4-d5
    JSR(at + 0x28, sprite_put_regs_keep_a0);                   // jsr     sprite_put_regs_keep_a0
}

GAME_ROUTINE(0x01BAFC, enemy_019EC4_shadow_draw_1) {
    HELPER(fortress_shadow(0xF100, 0x0100, 0x01BB02));
    TAIL(m68k_01BB2A);  // runs on into m68k_01BB2A
}

GAME_ROUTINE(0x01BB2A, m68k_01BB2A) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x01BB30, enemy_019EC4_shadow_draw_2) {
    HELPER(fortress_shadow(0xF580, 0x0180, 0x01BB36));
    TAIL(m68k_01BB5E);  // runs on into m68k_01BB5E
}

GAME_ROUTINE(0x01BB5E, m68k_01BB5E) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x01BB64, enemy_019EC4_shadow_draw_3) {
    HELPER(fortress_shadow(0xF4C0, 0x0240, 0x01BB6A));
    TAIL(m68k_01BB92);  // runs on into m68k_01BB92
}

GAME_ROUTINE(0x01BB92, m68k_01BB92) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x01BB98, enemy_019EC4_shadow_draw_4) {
    HELPER(fortress_shadow(0xF300, 0x0100, 0x01BB9E));
    TAIL(m68k_01BBC6);  // runs on into m68k_01BBC6
}

GAME_ROUTINE(0x01BBC6, m68k_01BBC6) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x01BBCC, enemy_019EC4_shadow_draw_5) {
    HELPER(fortress_shadow(0xF580, 0x0200, 0x01BBD2));
    TAIL(m68k_01BBFA);  // runs on into m68k_01BBFA
}

GAME_ROUTINE(0x01BBFA, m68k_01BBFA) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

// One main-list shadow of the core: D1 = axis A + `a`, D2 = axis B + the
// word at `b_word` + `b`, D3 = the shadow attribute, D4/D5 as given.
static void fortress_core_shadow(uint32_t ret) {
    put<W>(D[3], move<W>(layered_fortress::shadow_attr));  // move.w  #$3b10,d3
    JSR(ret, sprite_put_regs);                             // jsr     sprite_put_regs
}

GAME_ROUTINE(0x01B386, enemy_019EC4_core_draw) {
    namespace f = layered_fortress;
    constexpr uint32_t gun = f::gun - f::core, arms = f::arms - f::core;  // from the core's record
    JSR(0x01B38C, layer_lock_1);                                          // jsr     layer_lock_1
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));                        // move.l  2(a6),d0
    wr<L>(A[6] + gun + head::pos_a, move<L>(D[0]));                       // move.l  d0,34(a6)
    wr<L>(A[6] + arms + head::pos_a, move<L>(D[0]));                      // move.l  d0,66(a6)
    tst<B>(rd<B>(A[5] + f::active));                                      // tst.b   50(a5)
    if (cc_eq()) TAIL(m68k_01B46E);                                       // beq.w   m68k_01B46E
    movem_from_mem<W>(d_regs(6, 7), A[6] + head::pos_a);                  // movem.w 2(a6),d6-d7
    put<W>(D[1], move<W>(D[6]));                                          // move.w  d6,d1
    put<W>(D[1], sub<W>(0x1000, D[1]));                                   // subi.w  #$1000,d1
    put<W>(D[2], move<W>(D[7]));                                          // move.w  d7,d2
    put<W>(D[2], add<W>(rd<W>(A[6] + head::offset_b), D[2]));             // add.w   8(a6),d2
    put<W>(D[2], add<W>(0x1000, D[2]));                                   // addi.w  #$1000,d2
    put<W>(D[4], move<W>(0x8EC6));                                        // move.w  #$8ec6,d4
    put<W>(D[5], move<W>(0x0602));                                        // move.w  #$602,d5
    HELPER(fortress_core_shadow(0x01B3BE));
    // sprite_put_regs leaves D6.w = 0x0100 and D7.w = the size: reload.
    movem_from_mem<W>(d_regs(6, 7), A[6] + head::pos_a);       // movem.w 2(a6),d6-d7
    put<W>(D[1], move<W>(D[6]));                               // move.w  d6,d1
    put<W>(D[1], sub<W>(0x1800, D[1]));                        // subi.w  #$1800,d1
    put<W>(D[2], move<W>(D[7]));                               // move.w  d7,d2
    put<W>(D[2], add<W>(rd<W>(A[6] + head::offset_b), D[2]));  // add.w   8(a6),d2
    put<W>(D[2], add<W>(0x0400, D[2]));                        // addi.w  #$400,d2
    put<W>(D[4], move<W>(0x8ED2));                             // move.w  #$8ed2,d4
    put<W>(D[5], move<W>(0x0205));                             // move.w  #$205,d5
    HELPER(fortress_core_shadow(0x01B3E0));
    movem_from_mem<W>(d_regs(6, 7), A[6] + head::pos_a);             // movem.w 2(a6),d6-d7
    put<W>(D[1], move<W>(D[6]));                                     // move.w  d6,d1
    put<W>(D[1], sub<W>(0x0E00, D[1]));                              // subi.w  #$e00,d1
    put<W>(D[2], move<W>(D[7]));                                     // move.w  d7,d2
    put<W>(D[2], add<W>(rd<W>(A[6] + gun + head::offset_b), D[2]));  // add.w   40(a6),d2
    put<W>(D[2], add<W>(0x0300, D[2]));                              // addi.w  #$300,d2
    movem_from_mem<W>(d_regs(4, 5), A[6] + gun + head::code);        // movem.w 44(a6),d4-d5
    HELPER(fortress_core_shadow(0x01B404));
    put<W>(D[2], add<W>(0x1800, D[2]));                     // addi.w  #$1800,d2
    put<W>(D[4], move<W>(0x8DBB));                          // move.w  #$8dbb,d4
    put<W>(D[5], move<W>(rd<W>(A[6] + gun + head::size)));  // move.w  46(a6),d5
    HELPER(fortress_core_shadow(0x01B416));
    movem_from_mem<W>(d_regs(6, 7), A[6] + head::pos_a);              // movem.w 2(a6),d6-d7
    put<W>(D[1], move<W>(D[6]));                                      // move.w  d6,d1
    put<W>(D[1], add<W>(rd<W>(A[6] + arms + head::offset_a), D[1]));  // add.w   70(a6),d1
    put<W>(D[1], sub<W>(0x0600, D[1]));                               // subi.w  #$600,d1
    put<W>(D[2], move<W>(D[7]));                                      // move.w  d7,d2
    put<W>(D[2], add<W>(rd<W>(A[6] + arms + head::offset_b), D[2]));  // add.w   72(a6),d2
    put<W>(D[2], add<W>(0x0300, D[2]));                               // addi.w  #$300,d2
    movem_from_mem<W>(d_regs(4, 5), A[6] + arms + head::code);        // movem.w 76(a6),d4-d5
    HELPER(fortress_core_shadow(0x01B43A));
    movem_from_mem<W>(d_regs(6, 7), A[6] + head::pos_a);      // movem.w 2(a6),d6-d7
    put<W>(D[1], move<W>(D[6]));                              // move.w  d6,d1
    put<W>(D[1], add<W>(rd<W>(A[5] + f::arm_a), D[1]));       // add.w   44(a5),d1
    put<W>(D[1], sub<W>(0x0600, D[1]));                       // subi.w  #$600,d1
    put<W>(D[2], move<W>(D[7]));                              // move.w  d7,d2
    put<W>(D[2], sub<W>(rd<W>(A[5] + f::arm_spread), D[2]));  // sub.w   46(a5),d2
    put<W>(D[2], sub<W>(0x0100, D[2]));                       // subi.w  #$100,d2
    put<W>(D[2], add<W>(rd<W>(A[5] + f::core_b), D[2]));      // add.w   48(a5),d2
    put<W>(D[4], move<W>(0x8DC7));                            // move.w  #$8dc7,d4
    put<W>(D[5], move<W>(0x0302));                            // move.w  #$302,d5
    HELPER(fortress_core_shadow(0x01B45C));
    put<W>(D[2], add<W>(rd<W>(A[5] + f::arm_spread), D[2]));  // add.w   46(a5),d2
    put<W>(D[2], add<W>(rd<W>(A[5] + f::arm_spread), D[2]));  // add.w   46(a5),d2
    put<W>(D[4], move<W>(0x8DCD));                            // move.w  #$8dcd,d4
    HELPER(fortress_core_shadow(0x01B46E));
    TAIL(m68k_01B46E);  // runs on into m68k_01B46E
}

GAME_ROUTINE(0x01B46E, m68k_01B46E) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x01BC1A, enemy_019EC4_put_record_staged) {
    A[0] = rd<L>(ram_staged_ptr_d0);                           // movea.l ram_staged_ptr_d0,a0
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));          // move.w  2(a6),d0
    put<W>(D[0], add<W>(rd<W>(A[6] + head::offset_a), D[0]));  // add.w   6(a6),d0
    put(D[0], swap(D[0]));                                     // swap    d0
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_b)));          // move.w  4(a6),d0
    put<W>(D[0], add<W>(rd<W>(A[6] + head::offset_b), D[0]));  // add.w   8(a6),d0
    wr<L>(postinc(A[0]), move<L>(D[0]));                       // move.l  d0,(a0)+
    wr<L>(postinc(A[0]), move<L>(rd<L>(A[6] + head::attr)));   // move.l  10(a6),(a0)+
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));    // move.l  #$1000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(0x0208));                     // move.w  #$208,(a0)+
    wr<L>(ram_staged_ptr_d0, move<L>(A[0]));                   // move.l  a0,ram_staged_ptr_d0
    put(D[1], moveq(0));                                       // moveq   #0,d1
    wr<L>(A[0] + staged_entry::attr, move<L>(D[1]));           // move.l  d1,4(a0)
    RTS();                                                     // rts
}

GAME_ROUTINE(0x01BC4A, enemy_019EC4_put_regs_staged) {
    A[0] = rd<L>(ram_staged_ptr_d0);                         // movea.l ram_staged_ptr_d0,a0
    wr<W>(postinc(A[0]), move<W>(D[1]));                     // move.w  d1,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[2]));                     // move.w  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[3]));                     // move.w  d3,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[4]));                     // move.w  d4,(a0)+
    wr<L>(postinc(A[0]), move<L>(sprite_entry::zoom_1to1));  // move.l  #$1000100,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[5]));                     // move.w  d5,(a0)+
    wr<L>(ram_staged_ptr_d0, move<L>(A[0]));                 // move.l  a0,ram_staged_ptr_d0
    clr<L>(A[0] + staged_entry::attr);                       // clr.l   4(a0)
    RTS();                                                   // rts
}

// The right gun, drawn from part 15 (A6), recoil word at part 0 (A4) added.
static void fortress_right_gun(uint32_t ret) {
    namespace f = layered_fortress;
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));           // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x0800, D[1]));                         // subi.w  #$800,d1
    put<W>(D[1], add<W>(rd<W>(A[4] + f::recoil_right), D[1]));  // add.w   18(a4),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));           // move.w  4(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[6] + head::offset_b), D[2]));   // add.w   8(a6),d2
    put<W>(D[2], add<W>(0x1800, D[2]));                         // addi.w  #$1800,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));            // move.w  10(a6),d3
    put<W>(D[4], move<W>(0x8DBB));                              // move.w  #$8dbb,d4
    put<W>(D[5], move<W>(rd<W>(A[6] + head::size)));            // move.w  14(a6),d5
    JSR(ret, sprite_put_regs_staged_d0);                        // jsr     sprite_put_regs_staged_d0
}

// The left arm from part 16 (A6) with D3 as the caller left it.
static void fortress_left_arm(uint32_t ret) {
    namespace f = layered_fortress;
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));         // move.w  2(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[5] + f::arm_a), D[1]));       // add.w   44(a5),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));         // move.w  4(a6),d2
    put<W>(D[2], sub<W>(rd<W>(A[5] + f::arm_spread), D[2]));  // sub.w   46(a5),d2
    put<W>(D[2], sub<W>(0x0400, D[2]));                       // subi.w  #$400,d2
    put<W>(D[2], add<W>(rd<W>(A[5] + f::core_b), D[2]));      // add.w   48(a5),d2
    put<W>(D[4], move<W>(0x8DC7));                            // move.w  #$8dc7,d4
    put<W>(D[5], move<W>(0x0302));                            // move.w  #$302,d5
    JSR(ret, sprite_put_regs_staged_d0);                      // jsr     sprite_put_regs_staged_d0
}

// The right arm: the left arm's D2 moved by twice the half-spread.
static void fortress_right_arm(uint32_t ret) {
    namespace f = layered_fortress;
    put<W>(D[2], add<W>(rd<W>(A[5] + f::arm_spread), D[2]));  // add.w   46(a5),d2
    put<W>(D[2], add<W>(rd<W>(A[5] + f::arm_spread), D[2]));  // add.w   46(a5),d2
    put<W>(D[4], move<W>(0x8DCD));                            // move.w  #$8dcd,d4
    JSR(ret, sprite_put_regs_staged_d0);                      // jsr     sprite_put_regs_staged_d0
}

// The gun and the arms (A6 = part 14, A4 = part 0 on entry).
static void fortress_gun_and_arms() {
    namespace f = layered_fortress;
    A[6] = A[4] + f::gun;                                 // lea     $1e0(a4),a6
    put<W>(D[0], move<W>(rd<W>(A[4] + f::recoil_left)));  // move.w  16(a4),d0
    rmw<W>(A[6] + head::pos_a, add<W>, D[0]);             // add.w   d0,2(a6)
    JSR(0x01A9F0, sprite_put_object_staged_d0);           // jsr     sprite_put_object_staged_d0
    put<W>(D[0], move<W>(rd<W>(A[4] + f::recoil_left)));  // move.w  16(a4),d0
    if (cc_ne()) {                                        // beq.s   .right
        rmw<W>(A[4] + f::recoil_left, sub<W>, 0x0040);    // subi.w  #$40,16(a4)
        rmw<W>(A[6] + head::pos_a, sub<W>, D[0]);         // sub.w   d0,2(a6)
    }
    HELPER(fortress_right_gun(0x01AA2A));                         // .right
    tst<W>(rd<W>(A[4] + f::recoil_right));                        // tst.w   18(a4)
    if (cc_ne()) rmw<W>(A[4] + f::recoil_right, sub<W>, 0x0040);  // beq.s / subi.w #$40,18(a4)
    A[6] = A[4] + f::arms;                                        // lea     $200(a4),a6
    JSR(0x01AA40, sprite_put_object_staged_d0);                   // jsr     sprite_put_object_staged_d0
    HELPER(fortress_left_arm(0x01AA66));
    HELPER(fortress_right_arm(0x01AA78));
}

// The shaking hulk of the destroyed fortress; ends the frame.
static void fortress_destroyed_drawing() {
    namespace f = layered_fortress;
    A[4] = A[6];                            // movea.l a6,a4
    A[6] = A[4] + f::core;                  // lea     $1c0(a4),a6
    JSR(0x01ACF2, enemy_019EC4_core_draw);  // jsr     enemy_019EC4_core_draw
    uint32_t ret = 0x01AD00;
    for (const FortressPlate& p : fortress_plates) {
        A[6] = A[4] + p.part * f::part;  // lea     p*32(a4),a6
        if (!p.shadow) {
            JSR(ret, layer_lock_1);                                     // jsr     layer_lock_1
            JSR(ret + 6, enemy_019EC4_wrap_test);                       // jsr     enemy_019EC4_wrap_test
            if (cc_cc()) JSR(ret + 0x0C, sprite_put_object_staged_d0);  // bcs.s / jsr sprite_put_object_staged_d0
        } else {
            JSR(ret, enemy_019EC4_jitter_test);        // jsr     enemy_019EC4_jitter_test
            if (cc_cc()) {                             // bcs.s   .restore
                if (!call(ret + 6, p.shadow)) return;  // jsr     (the plate's shadow routine)
            }
            wr<W>(A[6] + head::pos_a, move<W>(D[6]));  // .restore: move.w d6,2(a6)
            wr<W>(A[6] + head::pos_b, move<W>(D[7]));  // move.w  d7,4(a6)
        }
        ret += 0x18;
    }
    A[6] = A[4] + f::gun;                                     // lea     $1e0(a4),a6
    JSR(0x01AE10, enemy_019EC4_jitter_test);                  // jsr     enemy_019EC4_jitter_test
    if (cc_cc()) JSR(0x01AE16, sprite_put_object_staged_d0);  // bcs.s / jsr sprite_put_object_staged_d0
    wr<W>(A[6] + head::pos_a, move<W>(D[6]));                 // move.w  d6,2(a6)
    wr<W>(A[6] + head::pos_b, move<W>(D[7]));                 // move.w  d7,4(a6)
    JSR(0x01AE24, enemy_019EC4_jitter_test);                  // jsr     enemy_019EC4_jitter_test
    if (cc_cc()) HELPER(fortress_right_gun(0x01AE52));        // bcs.s   .restore
    wr<W>(A[6] + head::pos_a, move<W>(D[6]));                 // move.w  d6,2(a6)
    wr<W>(A[6] + head::pos_b, move<W>(D[7]));                 // move.w  d7,4(a6)
    A[6] = A[4] + f::arms;                                    // lea     $200(a4),a6
    JSR(0x01AE64, enemy_019EC4_jitter_test);                  // jsr     enemy_019EC4_jitter_test
    if (cc_cc()) JSR(0x01AE6A, sprite_put_object_staged_d0);  // bcs.s / jsr sprite_put_object_staged_d0
    wr<W>(A[6] + head::pos_a, move<W>(D[6]));                 // move.w  d6,2(a6)
    wr<W>(A[6] + head::pos_b, move<W>(D[7]));                 // move.w  d7,4(a6)
    JSR(0x01AE78, enemy_019EC4_jitter_test);                  // jsr     enemy_019EC4_jitter_test
    if (cc_cc()) {                                            // bcs.s   .restore
        put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));      // move.w  10(a6),d3
        HELPER(fortress_left_arm(0x01AEA4));
    }
    wr<W>(A[6] + head::pos_a, move<W>(D[6]));  // move.w  d6,2(a6)
    wr<W>(A[6] + head::pos_b, move<W>(D[7]));  // move.w  d7,4(a6)
    JSR(0x01AEB2, enemy_019EC4_jitter_test);   // jsr     enemy_019EC4_jitter_test
    if (cc_cc()) {                             // bcs.s   .restore
        // The right arm's D2 from the left arm's computation on this jitter.
        put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));          // move.w  10(a6),d3
        put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));         // move.w  4(a6),d2
        put<W>(D[2], sub<W>(rd<W>(A[5] + f::arm_spread), D[2]));  // sub.w   46(a5),d2
        put<W>(D[2], sub<W>(0x0400, D[2]));                       // subi.w  #$400,d2
        put<W>(D[2], add<W>(rd<W>(A[5] + f::core_b), D[2]));      // add.w   48(a5),d2
        put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));         // move.w  2(a6),d1
        put<W>(D[1], add<W>(rd<W>(A[5] + f::arm_a), D[1]));       // add.w   44(a5),d1
        put<W>(D[5], move<W>(0x0302));                            // move.w  #$302,d5
        HELPER(fortress_right_arm(0x01AEF0));
    }
    wr<W>(A[6] + head::pos_a, move<W>(D[6]));  // move.w  d6,2(a6)
    wr<W>(A[6] + head::pos_b, move<W>(D[7]));  // move.w  d7,4(a6)
    A[6] = A[4];                               // movea.l a4,a6
}

// ---- Formation -------------------------------------------------------------

GAME_ROUTINE(0x01B270, enemy_019EC4_part_move_draw) {
    JSR(0x01B276, layer_lock_1);  // jsr     layer_lock_1
    JSR(0x01B27C, move_object);   // jsr     move_object
    TAIL(m68k_01B27C);            // runs on into m68k_01B27C
}

GAME_ROUTINE(0x01B27C, m68k_01B27C) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x01B282, enemy_019EC4_part_regroup) {
    namespace f = layered_fortress;
    put<W>(D[5], move<W>(rd<W>(A[4] + f::core + head::pos_a)));  // move.w  $1c2(a4),d5
    put<W>(D[5], add<W>(rd<W>(A[6] + f::slot_a), D[5]));         // add.w   24(a6),d5
    put<W>(D[6], move<W>(rd<W>(A[4] + f::core + head::pos_b)));  // move.w  $1c4(a4),d6
    put<W>(D[6], add<W>(rd<W>(A[6] + f::slot_b), D[6]));         // add.w   28(a6),d6
    put<W>(D[2], move<W>(D[5]));                                 // move.w  d5,d2
    put<W>(D[3], move<W>(D[6]));                                 // move.w  d6,d3
    JSR(0x01B29E, distance_to_point);                            // jsr     distance_to_point
    cmp<W>(0x0040, D[0]);                                        // cmpi.w  #$40,d0
    if (cc_cs()) RTS();                                          // bcc.s / rts
    put<W>(D[2], move<W>(D[5]));                                 // move.w  d5,d2
    put<W>(D[3], move<W>(D[6]));                                 // move.w  d6,d3
    JSR(0x01B2AE, angle_from_object);                            // jsr     angle_from_object
    push(move<W>(rd<W>(A[6] + head::speed)));                    // move.w  26(a6),-(sp)
    wr<B>(A[6] + head::speed, move<B>(2));                       // move.b  #2,26(a6)
    wr<B>(A[6] + head::direction, move<B>(D[1]));                // move.b  d1,27(a6)
    JSR(0x01B2BE, move_object);                                  // jsr     move_object
    wr<W>(A[6] + head::speed, move<W>(pop<W>()));                // move.w  (sp)+,26(a6)
    put(D[7], moveq(1));                                         // moveq   #1,d7
    RTS();                                                       // rts
}

// A drift member: moves the plate by `speed` along its direction, each
// axis word added on its own; nothing while frozen.
static void fortress_drift(uint8_t speed, uint32_t ret) {
    tst<W>(rd<W>(ram_freeze));                             // tst.w   ram_freeze
    if (cc_ne()) return;                                   // bne.s   .done
    put(D[0], moveq(static_cast<int8_t>(speed)));          // moveq   #speed,d0
    put(D[1], moveq(0));                                   // moveq   #0,d1
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d1
    JSR(ret, velocity_from_direction);                     // jsr     velocity_from_direction
    rmw<W>(A[6] + head::pos_a, add<W>, D[2]);              // add.w   d2,2(a6)
    rmw<W>(A[6] + head::pos_b, add<W>, D[3]);              // add.w   d3,4(a6)
}

GAME_ROUTINE(0x01B2C6, enemy_019EC4_drift_30) {
    HELPER(fortress_drift(0x30, 0x01B2DA));
    RTS();  // rts
}

GAME_ROUTINE(0x01B2E6, enemy_019EC4_drift_28) {
    HELPER(fortress_drift(0x28, 0x01B2FA));
    RTS();  // rts
}

GAME_ROUTINE(0x01B306, enemy_019EC4_drift_20) {
    HELPER(fortress_drift(0x20, 0x01B31A));
    RTS();  // rts
}

GAME_ROUTINE(0x01B326, enemy_019EC4_drift_08) {
    HELPER(fortress_drift(0x08, 0x01B33A));
    RTS();  // rts
}

GAME_ROUTINE(0x01B346, enemy_019EC4_drift_10) {
    HELPER(fortress_drift(0x10, 0x01B35A));
    RTS();  // rts
}

GAME_ROUTINE(0x01B366, enemy_019EC4_drift_18) {
    HELPER(fortress_drift(0x18, 0x01B37A));
    RTS();  // rts
}

// The core moves at speed 0x1C for the half-step and is drawn. A4 = part 0.
static void fortress_core_step(uint32_t ret) {
    namespace f = layered_fortress;
    A[6] = A[4] + f::core;                     // lea     $1c0(a4),a6
    wr<B>(A[6] + head::speed, move<B>(0x1C));  // move.b  #$1c,26(a6)
    JSR(ret, move_object);                     // jsr     move_object
    JSR(ret + 6, enemy_019EC4_core_draw);      // jsr     enemy_019EC4_core_draw
}

// The plates of formation X.
static void fortress_formation_x() {
    namespace f = layered_fortress;
    uint32_t ret = 0x01A8A0;
    for (const FortressPlate& p : fortress_plates) {
        A[6] = A[4] + p.part * f::part;  // lea     p*32(a4),a6
        if (p.x) {
            if (!call(ret, p.x)) return;  // jsr     (the plate's routine in formation X)
        } else {
            JSR(ret, layer_lock_1);  // jsr     layer_lock_1
        }
        if (p.shadow) {
            if (!call(ret + 6, p.shadow)) return;  // jsr     (its shadow routine)
        } else if (!p.x) {
            JSR(ret + 6, sprite_put_object_staged_d0);  // jsr     sprite_put_object_staged_d0
        }
        ret += 0x10;
    }
}

// The plates of formation Y.
static void fortress_formation_y() {
    namespace f = layered_fortress;
    uint32_t ret = 0x01A9A0;
    for (const FortressPlate& p : fortress_plates) {
        A[6] = A[4] + p.part * f::part;  // lea     p*32(a4),a6
        if (p.y) {
            if (!call(ret, p.y)) return;  // jsr     (the plate's routine in formation Y)
        } else {
            JSR(ret, layer_lock_1);  // jsr     layer_lock_1
        }
        if (p.shadow) {
            if (!call(ret + 6, p.shadow)) return;  // jsr     (its shadow routine)
        } else if (!p.y) {
            JSR(ret + 6, sprite_put_object_staged_d0);  // jsr     sprite_put_object_staged_d0
        }
        ret += 0x10;
    }
}

// Every plate still: the unshadowed ones locked and drawn, the others by
// their shadow routine (which locks them first).
static void fortress_plates_still() {
    namespace f = layered_fortress;
    uint32_t ret = 0x01AB20;
    for (const FortressPlate& p : fortress_plates) {
        A[6] = A[4] + p.part * f::part;  // lea     p*32(a4),a6
        if (p.shadow) {
            if (!call(ret, p.shadow)) return;  // jsr     (its shadow routine)
        } else {
            JSR(ret, layer_lock_1);                     // jsr     layer_lock_1
            JSR(ret + 6, sprite_put_object_staged_d0);  // jsr     sprite_put_object_staged_d0
        }
        ret += 0x10;
    }
}

// As the still drawing, each shadowed plate first gliding toward its slot.
static void fortress_plates_regroup() {
    namespace f = layered_fortress;
    uint32_t ret = 0x01AC20;
    for (const FortressPlate& p : fortress_plates) {
        A[6] = A[4] + p.part * f::part;  // lea     p*32(a4),a6
        if (p.shadow) {
            JSR(ret, enemy_019EC4_part_regroup);   // bsr.w   enemy_019EC4_part_regroup
            if (!call(ret + 4, p.shadow)) return;  // jsr     (its shadow routine)
        } else {
            JSR(ret, layer_lock_1);                     // jsr     layer_lock_1
            JSR(ret + 6, sprite_put_object_staged_d0);  // jsr     sprite_put_object_staged_d0
        }
        ret += 0x10;
    }
}

// The first half of a step (A4 = part 0).
static void fortress_first_half() {
    namespace f = layered_fortress;
    tst<W>(rd<W>(ram_freeze));                         // tst.w   ram_freeze
    if (cc_eq()) {                                     // bne.s   .move
        rmw<B>(A[5] + f::first_half, sub<B>, 1);       // subq.b  #1,26(a5)
        if (cc_eq()) {                                 // bne.s   .move
            wr<B>(A[5] + f::second_half, move<B>(7));  // move.b  #7,27(a5)
            put(D[0], move<L>(f::half_sound));         // move.l  #$10000420,d0
            JSR(0x01A76C, sound_request);              // jsr     sound_request
        }
    }
    HELPER(fortress_core_step(0x01A778));  // .move
    tst<W>(rd<W>(A[5] + f::selector));     // tst.w   32(a5)
    if (cc_pl()) {                         // bmi.s   .y
        HELPER(fortress_formation_x());
    } else {
        HELPER(fortress_formation_y());
    }
}

// The second half of a step (A4 = part 0).
static void fortress_second_half() {
    namespace f = layered_fortress;
    rmw<B>(A[4] + head::flags, bset<B>, f::latch_bit);  // bset    #0,1(a4)
    if (cc_eq()) {                                      // bne.s   .count
        put(D[0], move<L>(f::step_sound));              // move.l  #$1000041f,d0
        JSR(0x01A7B2, sound_request);                   // jsr     sound_request
    }
    tst<W>(rd<W>(ram_freeze));                                  // .count: tst.w ram_freeze
    if (cc_eq()) {                                              // bne.s   .move
        rmw<B>(A[5] + f::second_half, sub<B>, 1);               // subq.b  #1,27(a5)
        if (cc_eq()) {                                          // bne.s   .move
            wr<W>(A[5] + f::regroup, move<W>(1));               // move.w  #1,28(a5)
            rmw<B>(A[4] + head::flags, bclr<B>, f::latch_bit);  // bclr    #0,1(a4)
            put(D[0], move<L>(f::half_sound));                  // move.l  #$10000420,d0
            JSR(0x01A7DE, sound_request);                       // jsr     sound_request
        }
    }
    HELPER(fortress_core_step(0x01A7EA));  // .move
    tst<W>(rd<W>(A[5] + f::selector));     // tst.w   32(a5)
    if (cc_pl()) {                         // bmi.s   .x
        HELPER(fortress_formation_y());
    } else {
        HELPER(fortress_formation_x());
    }
}

// A new step: the direction from the script, the hold or the regroup, or
// the first frame of the first half (A4 = part 0).
static void fortress_new_step() {
    namespace f = layered_fortress;
    A[6] = A[4] + f::core;                                    // lea     $1c0(a4),a6
    push(move<W>(rd<W>(A[6] + head::speed)));                 // move.w  26(a6),-(sp)
    push(move<L>(rd<L>(A[6] + head::pos_a)));                 // move.l  2(a6),-(sp)
    JSR(0x01A82C, run_move_script);                           // jsr     run_move_script
    put(D[1], moveq(0));                                      // moveq   #0,d1
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));     // move.b  27(a6),d1
    wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));             // move.l  (sp)+,2(a6)
    wr<W>(A[6] + head::speed, move<W>(pop<W>()));             // move.w  (sp)+,26(a6)
    tst<W>(rd<W>(ram_freeze));                                // tst.w   ram_freeze
    if (cc_eq()) wr<B>(A[5] + f::script_dir, move<B>(D[1]));  // bne.s / move.b d1,31(a5)
    put(D[1], moveq(0));                                      // moveq   #0,d1
    put<B>(D[1], move<B>(rd<B>(A[5] + f::script_dir)));       // move.b  31(a5),d1
    cmp<B>(f::stopped, D[1]);                                 // cmpi.b  #$3f,d1
    if (cc_hi()) {                                            // bls.s   .step
        A[6] = A[4] + f::core;                                // lea     $1c0(a4),a6
        tst<W>(rd<W>(A[5] + f::regroup));                     // tst.w   28(a5)
        if (cc_eq()) {                                        // bne.s   .regroup
            wr<B>(A[5] + f::step_dir, move<B>(D[1]));         // move.b  d1,30(a5)
            clr<B>(A[5] + f::first_half);                     // clr.b   26(a5)
            JSR(0x01A870, enemy_019EC4_core_draw);            // jsr     enemy_019EC4_core_draw
            HELPER(fortress_plates_still());
            return;
        }
        JSR(0x01A87E, enemy_019EC4_core_draw);  // .regroup: jsr enemy_019EC4_core_draw
        put(D[7], moveq(0));                    // moveq   #0,d7
        HELPER(fortress_plates_regroup());
        tst<W>(D[7]);                            // tst.w   d7
        if (cc_eq()) clr<W>(A[5] + f::regroup);  // bne.s / clr.w 28(a5)
        return;
    }
    wr<B>(A[5] + f::first_half, move<B>(7));  // .step: move.b #7,26(a5)
    put(D[0], move<L>(f::step_sound));        // move.l  #$1000041f,d0
    JSR(0x01A8AA, sound_request);             // jsr     sound_request
    cmp<B>(rd<B>(A[5] + f::step_dir), D[1]);  // cmp.b   30(a5),d1
    if (cc_eq()) {                            // bne.s   .new_dir
        rmw<W>(A[5] + f::selector, neg<W>);   // neg.w   32(a5)
    } else {
        wr<B>(A[5] + f::step_dir, move<B>(D[1]));  // .new_dir: move.b d1,30(a5)
        A[0] = A[4] + head::direction;             // lea     27(a4),a0
        for (int i = 0; i < 15; ++i) {
            wr<B>(A[0], move<B>(D[1]));  // move.b  d1,(a0)
            A[0] += f::part;             // lea     32(a0),a0
        }
        put<W>(D[1], and_<W>(0x0038, D[1]));                              // andi.w  #$38,d1
        A[0] = rom_fortress_selectors;                                    // lea     rom_fortress_selectors,a0
        wr<W>(A[5] + f::selector, move<W>(rd<W>(A[0] + sext<W>(D[1]))));  // move.w  0(a0,d1.w),32(a5)
    }
    HELPER(fortress_first_half());
}

// ---- Attacks ---------------------------------------------------------------

// Three bullets of type 0x10 at speed adjustments -3, 0 and +3 along D1.
static void fortress_fan_triple(uint32_t ret) {
    put(D[0], move<L>(0xFFFD0010));  // move.l  #$fffd0010,d0
    JSR(ret, fire_bullet);           // jsr     fire_bullet
    put(D[0], moveq(0x10));          // moveq   #$10,d0
    JSR(ret + 8, fire_bullet);       // jsr     fire_bullet
    put(D[0], move<L>(0x00030010));  // move.l  #$30010,d0
    JSR(ret + 0x12, fire_bullet);    // jsr     fire_bullet
}

// What follows a burst's opener.
enum class FortressOpener { pair, no_player };

// A burst's opener: two fans of three-speed bullets around the aim; no
// pair follows when no player is in play.
static void fortress_opener(FortressOpener& next) {
    namespace f = layered_fortress;
    put(D[0], move<L>(D[6]));     // move.l  d6,d0
    put(D[0], swap(D[0]));        // swap    d0
    put<W>(D[1], move<W>(D[6]));  // move.w  d6,d1
    next = FortressOpener::no_player;
    JSR(0x01AB0E, angle256_from_point_to_target_player);  // jsr     angle256_from_point_to_target_player
    if (cc_cs()) return;                                  // bcs.s   .count
    next = FortressOpener::pair;
    wr<W>(A[4] + f::opener_aim, move<W>(D[1]));      // move.w  d1,22(a4)
    put(D[5], move<L>(D[1]));                        // move.l  d1,d5
    put(D[2], move<L>(D[6]));                        // move.l  d6,d2
    put(D[2], sub<L>(0x01000100, D[2]));             // subi.l  #$1000100,d2
    put<W>(D[1], add<W>(4, D[1]));                   // addq.w  #4,d1
    put<W>(D[3], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d3
    put<W>(D[7], move<W>(D[3]));                     // move.w  d3,d7
    put(D[3], moveq(0));                             // moveq   #0,d3
    do {
        HELPER(fortress_fan_triple(0x01AB34));
        put<W>(D[1], add<W>(12, D[1]));              // addi.w  #12,d1
    } while (dbra(D[7]));                            // dbra    d7,.fan1
    put<W>(D[2], add<W>(0x0200, D[2]));              // addi.w  #$200,d2
    put<W>(D[1], move<W>(D[5]));                     // move.w  d5,d1
    put<W>(D[1], sub<W>(4, D[1]));                   // subq.w  #4,d1
    put<W>(D[7], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d7
    do {
        HELPER(fortress_fan_triple(0x01AB6A));
        put<W>(D[1], sub<W>(12, D[1]));  // subi.w  #12,d1
    } while (dbra(D[7]));                // dbra    d7,.fan2
}

// The aimed bursts of the first bar (A4 = part 0, D6 = the origin).
static void fortress_aimed_bursts() {
    namespace f = layered_fortress;
    A[1] = A[4] + f::attack;                  // lea     $2a0(a4),a1
    rmw<B>(A[1] + f::pair_timer, sub<B>, 1);  // subq.b  #1,18(a1)
    if (cc_cc()) return;                      // bcc.w   .sweep
    wr<B>(A[1] + f::pair_timer, move<B>(2));  // move.b  #2,18(a1)
    tst<W>(rd<W>(ram_no_fire_timer));         // tst.w   ram_no_fire_timer
    if (cc_ne()) return;                      // bne.w   .sweep
    put(D[6], sub<L>(0x02800000, D[6]));      // subi.l  #$2800000,d6
    FortressOpener next = FortressOpener::pair;
    put<B>(D[0], move<B>(rd<B>(A[1] + f::pairs_left)));  // move.b  16(a1),d0
    cmp<B>(rd<B>(A[1] + f::pairs_per_burst), D[0]);      // cmp.b   17(a1),d0
    if (cc_eq()) HELPER(fortress_opener(next));          // bne.s   .pair
    if (next == FortressOpener::pair) {
        put<W>(D[6], add<W>(0x0280, D[6]));                   // .pair: addi.w #$280,d6
        put(D[0], move<L>(D[6]));                             // move.l  d6,d0
        put(D[0], swap(D[0]));                                // swap    d0
        put<W>(D[1], move<W>(D[6]));                          // move.w  d6,d1
        JSR(0x01AB9A, angle256_from_point_to_target_player);  // jsr     angle256_from_point_to_target_player
        if (cc_cc()) {                                        // bcs.s   .count
            // The bullet word waits in D5: the aim changes D0 and D2-D4.
            put(D[5], moveq(0));                                  // moveq   #0,d5
            put<B>(D[5], move<B>(rd<B>(A[5] + f::pair_step)));    // move.b  53(a5),d5
            put<W>(D[5], sub<W>(9, D[5]));                        // subi.w  #9,d5
            put<W>(D[5], add<W>(rd<W>(ram_stage_number), D[5]));  // add.w   ram_stage_number,d5
            put(D[5], swap(D[5]));                                // swap    d5
            put<W>(D[5], move<W>(0x0010));                        // move.w  #$10,d5
            put(D[0], move<L>(D[5]));                             // move.l  d5,d0
            put(D[2], move<L>(D[6]));                             // move.l  d6,d2
            put(D[3], moveq(0));                                  // moveq   #0,d3
            JSR(0x01ABC4, fire_bullet);                           // jsr     fire_bullet
            put<W>(D[6], sub<W>(0x0500, D[6]));                   // subi.w  #$500,d6
            put(D[0], move<L>(D[6]));                             // move.l  d6,d0
            put(D[0], swap(D[0]));                                // swap    d0
            put<W>(D[1], move<W>(D[6]));                          // move.w  d6,d1
            JSR(0x01ABD6, angle256_from_point_to_target_player);  // jsr     angle256_from_point_to_target_player
            put(D[0], move<L>(D[5]));                             // move.l  d5,d0
            put(D[2], move<L>(D[6]));                             // move.l  d6,d2
            put(D[3], moveq(0));                                  // moveq   #0,d3  (the aim changed D3: no owner)
            JSR(0x01ABE0, fire_bullet);                           // jsr     fire_bullet
            rmw<B>(A[5] + f::pair_step, add<B>, 1);               // addq.b  #1,53(a5)
            put(D[0], move<L>(f::pair_sound));                    // move.l  #$3800001c,d0
            JSR(0x01ABEE, sound_request);                         // jsr     sound_request
        }
    }
    A[1] = A[4] + f::attack;                                                 // .count: lea $2a0(a4),a1
    rmw<B>(A[1] + f::pairs_left, sub<B>, 1);                                 // subq.b  #1,16(a1)
    if (cc_cc()) return;                                                     // bcc.s   .sweep
    wr<B>(A[1] + f::pairs_left, move<B>(rd<B>(A[1] + f::pairs_per_burst)));  // move.b 17(a1),16(a1)
    wr<B>(A[1] + f::pair_timer, move<B>(rd<B>(A[1] + f::burst_pause)));      // move.b 19(a1),18(a1)
    clr<B>(A[5] + f::pair_step);                                             // clr.b   53(a5)
    rmw<B>(A[5] + task::target_player, eor<B>, 1);                           // eori.b  #1,3(a5)
}

// The twin-gun sweep: a volley every third frame, left and right in turn.
static void fortress_gun_sweep() {
    namespace f = layered_fortress;
    tst<W>(rd<W>(ram_freeze));                                // tst.w   ram_freeze
    if (cc_ne()) return;                                      // bne.w   .done
    tst<W>(rd<W>(ram_no_fire_timer));                         // tst.w   ram_no_fire_timer
    if (cc_ne()) return;                                      // bne.w   .done
    A[1] = A[4] + f::attack;                                  // lea     $2a0(a4),a1
    rmw<B>(A[1] + f::sweep_timer, sub<B>, 1);                 // subq.b  #1,26(a1)
    if (cc_cc()) return;                                      // bcc.w   .done
    wr<B>(A[1] + f::sweep_timer, move<B>(2));                 // move.b  #2,26(a1)
    put(D[2], move<L>(rd<L>(A[4] + f::core + head::pos_a)));  // move.l  $1c2(a4),d2
    put(D[2], sub<L>(0x03000C00, D[2]));                      // subi.l  #$3000c00,d2
    put<W>(D[2], add<W>(rd<W>(A[5] + f::core_b), D[2]));      // add.w   48(a5),d2
    put(D[3], moveq(0));                                      // moveq   #0,d3
    put<W>(D[7], move<W>(rd<W>(A[1] + f::sweep_index)));      // move.w  24(a1),d7
    put(D[0], move<L>(0xFFF80005));                           // move.l  #$fff80005,d0
    put(D[6], move<L>(0x00010000));                           // move.l  #$10000,d6
    rmw<B>(A[1] + f::gun_side, bchg<B>, 0);                   // bchg    #0,27(a1)
    bool right = cc_ne();
    if (!right) {                                            // bne.s   .right
        wr<W>(A[4] + f::recoil_left, move<W>(0x0080));       // move.w  #$80,16(a4)
        A[0] = rd<L>(A[1] + f::left_table);                  // movea.l 28(a1),a0
        put<W>(D[1], move<W>(rd<W>(A[0] + sext<W>(D[7]))));  // move.w  0(a0,d7.w),d1
    } else {
        wr<W>(A[4] + f::recoil_right, move<W>(0x0080));      // .right: move.w #$80,18(a4)
        put<W>(D[2], add<W>(0x1800, D[2]));                  // addi.w  #$1800,d2
        A[0] = rd<L>(A[1] + f::right_table);                 // movea.l 20(a1),a0
        put<W>(D[1], move<W>(rd<W>(A[0] + sext<W>(D[7]))));  // move.w  0(a0,d7.w),d1
        put<W>(D[1], neg<W>(D[1]));                          // neg.w   d1
    }
    cmp<W>(0x000F, D[7]);                            // .speeds: cmpi.w #$f,d7
    if (cc_ls()) put(D[6], move<L>(0xFFFF0000));     // bhi.s / move.l #$ffff0000,d6
    put<W>(D[5], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d5
    put<W>(D[5], add<W>(2, D[5]));                   // addq.w  #2,d5
    do {
        JSR(0x01AC8E, fire_bullet);                                    // .volley: jsr fire_bullet
        put(D[0], add<L>(D[6], D[0]));                                 // add.l   d6,d0
    } while (dbra(D[5]));                                              // dbra    d5,.volley
    put(D[0], move<L>(f::sweep_sound));                                // move.l  #$3800001d,d0
    JSR(0x01AC9C, sound_request);                                      // jsr     sound_request
    if (!right) return;                                                // (left gun: done)
    A[1] = A[4] + f::attack;                                           // lea     $2a0(a4),a1
    rmw<W>(A[1] + f::sweep_index, sub<W>, 2);                          // subq.w  #2,24(a1)
    if (cc_cc()) return;                                               // bcc.s   .done
    wr<W>(A[1] + f::sweep_index, move<W>(0x0022));                     // move.w  #$22,24(a1)
    wr<B>(A[1] + f::sweep_timer, move<B>(rd<B>(A[1] + f::gun_side)));  // move.b 27(a1),26(a1)
    A[0] = rom_fortress_sweep_a;                                       // lea     rom_fortress_sweep_a,a0
    JSR(0x01ACC2, random_byte);                                        // jsr     random_byte
    tst<B>(D[0]);                                                      // tst.b   d0
    if (cc_mi()) A[0] = rom_fortress_sweep_b;                          // bpl.s / lea rom_fortress_sweep_b,a0
    A[1] = A[4] + f::attack;                                           // lea     $2a0(a4),a1
    wr<L>(A[1] + f::left_table, move<L>(A[0]));                        // move.l  a0,28(a1)
    wr<L>(A[1] + f::right_table, move<L>(A[0]));                       // move.l  a0,20(a1)
}

// The second bar's volleys of twelve random bullets; the first one loads
// the second bar's hit points.
static void fortress_second_bar_volley() {
    namespace f = layered_fortress;
    rmw<B>(A[4] + f::volley_timer, sub<B>, 1);           // subq.b  #1,20(a4)
    if (cc_cc()) return;                                 // bcc.w   .done
    rmw<B>(A[5] + f::blast_variant, bset<B>, 0);         // bset    #0,22(a5)
    if (cc_eq()) {                                       // bne.s   .reload
        put<W>(D[0], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d0
        put<W>(D[0], lsl<W>(8, D[0]));                   // lsl.w   #8,d0
        put<W>(D[0], lsl<W>(2, D[0]));                   // lsl.w   #2,d0
        put(D[0], and_<L>(0x0000FFFF, D[0]));            // andi.l  #$ffff,d0
        put(D[0], add<L>(0x00001400, D[0]));             // addi.l  #$1400,d0
        wr<L>(A[5] + f::hit_points, move<L>(D[0]));      // move.l  d0,36(a5)
    }
    // Kept as the game does it: from stage number 5 on the reload is 0 or
    // wraps, so that a volley comes every frame or every 255 frames.
    put(D[0], moveq(10));                                 // .reload: moveq #10,d0
    put<W>(D[0], sub<W>(rd<W>(ram_stage_number), D[0]));  // sub.w   ram_stage_number,d0
    put<W>(D[0], sub<W>(rd<W>(ram_stage_number), D[0]));  // sub.w   ram_stage_number,d0
    wr<B>(A[4] + f::volley_timer, move<B>(D[0]));         // move.b  d0,20(a4)
    put(D[3], moveq(0));                                  // moveq   #0,d3
    A[0] = rom_fortress_volley_muzzles;                   // lea     rom_fortress_volley_muzzles,a0
    put(D[7], moveq(11));                                 // moveq   #11,d7
    do {
        JSR(0x01AD2E, random_byte_b);                   // .bullet: jsr random_byte_b
        put<B>(D[1], move<B>(D[0]));                    // move.b  d0,d1
        JSR(0x01AD36, random_byte);                     // jsr     random_byte
        tst<B>(D[0]);                                   // tst.b   d0
        if (cc_mi()) put<B>(D[0], neg<B>(D[0]));        // bpl.s / neg.b d0
        put(D[4], moveq(0));                            // moveq   #0,d4
        put<B>(D[4], move<B>(D[0]));                    // move.b  d0,d4
        put<W>(D[4], sub<W>(14, D[4]));                 // subi.w  #14,d4
        put(D[4], swap(D[4]));                          // swap    d4
        put<W>(D[4], move<W>(0x000B));                  // move.w  #$b,d4
        put(D[0], move<L>(D[4]));                       // move.l  d4,d0
        put(D[2], move<L>(D[6]));                       // move.l  d6,d2
        put(D[2], add<L>(rd<L>(postinc(A[0])), D[2]));  // add.l   (a0)+,d2
        JSR(0x01AD5C, fire_bullet);                     // jsr     fire_bullet
    } while (dbra(D[7]));                               // dbra    d7,.bullet
    put(D[0], move<L>(f::pair_sound));                  // move.l  #$3800001c,d0
    JSR(0x01AD6A, sound_request);                       // jsr     sound_request
}

// The attacks of an active, undestroyed fortress before its time-out.
static void fortress_attacks() {
    namespace f = layered_fortress;
    tst<B>(rd<B>(A[5] + f::active));                          // tst.b   50(a5)
    if (cc_eq()) return;                                      // beq.w   .done
    put(D[6], move<L>(rd<L>(A[4] + f::core + head::pos_a)));  // move.l  $1c2(a4),d6
    put<W>(D[6], add<W>(rd<W>(A[5] + f::core_b), D[6]));      // add.w   48(a5),d6
    tst<W>(rd<W>(A[4] + f::core + f::bars));                  // tst.w   $1dc(a4)
    if (cc_eq()) {                                            // bne.s   .first_bar
        HELPER(fortress_second_bar_volley());
        return;
    }
    HELPER(fortress_aimed_bursts());
    HELPER(fortress_gun_sweep());
}

// ---- Arrival ---------------------------------------------------------------

// The enemy turns active: hittable core parts, its colours, no more rotation.
static void fortress_activate() {
    namespace f = layered_fortress;
    put(D[0], move<L>(0x10000522));        // move.l  #$10000522,d0
    JSR(0x01AF4C, sound_request);          // jsr     sound_request
    wr<B>(A[5] + f::active, move<B>(1));   // move.b  #1,50(a5)
    wr<B>(A[4] + f::core, move<B>(0xA0));  // move.b  #$a0,$1c0(a4)
    wr<B>(A[4] + f::gun, move<B>(0xA0));   // move.b  #$a0,$1e0(a4)
    wr<B>(A[4] + f::arms, move<B>(0xA0));  // move.b  #$a0,$200(a4)
    A[0] = A[4] + enemy::colour;           // lea     10(a4),a0
    put(D[0], moveq(16));                  // moveq   #16,d0
    do {
        wr<B>(A[0], move<B>(f::colour));  // .colour: move.b #$21,(a0)
        A[0] += f::part;                  // lea     32(a0),a0
    } while (dbra(D[0]));                 // dbra    d0,.colour
    clr<W>(ram_palette_rotate_on);        // clr.w   ram_palette_rotate_on
}

// The arrival step (A4 = part 0): ticks, cycles and the streaks.
static void fortress_arrival() {
    namespace f = layered_fortress;
    A[6] = A[4] + f::arms;                               // lea     $200(a4),a6
    rmw<B>(A[6] + f::arrival_tick, sub<B>, 1);           // subq.b  #1,31(a6)
    if (cc_cs()) {                                       // bcc.s   .streaks
        wr<B>(A[6] + f::arrival_tick, move<B>(2));       // move.b  #2,31(a6)
        cmp<W>(0x002E, rd<W>(A[6] + f::arrival_frame));  // cmpi.w  #$2e,28(a6)
        if (cc_eq()) {                                   // bne.s   .tick
            tst<W>(rd<W>(ram_freeze));                   // tst.w   ram_freeze
            if (cc_eq()) {                               // bne.s   .tick
                rmw<B>(A[5] + f::cycles, sub<B>, 1);     // subq.b  #1,51(a5)
                if (cc_eq()) {                           // bne.s   .tick
                    HELPER(fortress_activate());
                    return;
                }
            }
        }
        put<W>(D[0], move<W>(rd<W>(A[6] + f::arrival_frame)));  // .tick: move.w 28(a6),d0
        A[0] = rom_fortress_streak_frames;                      // lea     rom_fortress_streak_frames,a0
        put<W>(D[0], move<W>(rd<W>(A[0] + sext<W>(D[0]))));     // move.w  0(a0,d0.w),d0
        A[0] = A[4] + f::streaks + head::code;                  // lea     $22c(a4),a0
        for (int i = 0; i < 9; ++i) {
            wr<W>(A[0], move<W>(D[0]));  // move.w  d0,(a0)
            A[0] += f::streak;           // lea     16(a0),a0
        }
        rmw<W>(A[6] + f::arrival_frame, sub<W>, 2);           // subq.w  #2,28(a6)
        if (cc_cs()) {                                        // bcc.s   .streaks
            wr<W>(A[6] + f::arrival_frame, move<W>(0x002E));  // move.w  #$2e,28(a6)
            cmp<B>(1, rd<B>(A[5] + f::cycles));               // cmpi.b  #1,51(a5)
            if (cc_eq()) {                                    // bne.s   .streaks
                tst<W>(rd<W>(ram_freeze));                    // tst.w   ram_freeze
                if (cc_eq()) {                                // bne.s   .streaks
                    A[0] = rom_fortress_fade_white;           // lea     rom_fortress_fade_white,a0
                    JSR(0x01AFD2, palette_fade_white);        // jsr     palette_fade_white
                }
            }
        }
    }
    // The pan step is read once for the nine records.
    put<W>(D[6], move<W>(rd<W>(ram_pan_step)));  // .streaks: move.w ram_pan_step,d6
    A[6] = A[4] + f::streaks;                    // lea     $220(a4),a6
    put(D[7], moveq(8));                         // moveq   #8,d7
    do {
        wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[4] + f::core + head::pos_a)));  // move.l $1c2(a4),2(a6)
        rmw<W>(A[6] + head::offset_b, sub<W>, D[6]);                              // sub.w   d6,8(a6)
        JSR(0x01AFF4, enemy_019EC4_put_record_staged);             // bsr.w   enemy_019EC4_put_record_staged
        put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));          // move.w  2(a6),d1
        put<W>(D[1], add<W>(rd<W>(A[6] + head::offset_a), D[1]));  // add.w   6(a6),d1
        put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));          // move.w  4(a6),d2
        put<W>(D[2], add<W>(rd<W>(A[6] + head::offset_b), D[2]));  // add.w   8(a6),d2
        put<W>(D[2], add<W>(0x2000, D[2]));                        // addi.w  #$2000,d2
        put<W>(D[3], move<W>(0x2100));                             // move.w  #$2100,d3
        put<W>(D[4], move<W>(rd<W>(A[6] + head::code)));           // move.w  12(a6),d4
        put<W>(D[5], move<W>(0x0206));                             // move.w  #$206,d5
        JSR(0x01B020, enemy_019EC4_put_regs_staged);               // bsr.w   enemy_019EC4_put_regs_staged
        rmw<W>(A[6] + head::offset_a, add<W>, 0x0180);             // addi.w  #$180,6(a6)
        rmw<W>(A[6] + f::streak_wrap, sub<W>, 1);                  // subq.w  #1,14(a6)
        if (cc_eq()) {                                             // bne.s   .next
            wr<W>(A[6] + head::offset_a, move<W>(0xDA00));         // move.w  #$da00,6(a6)
            wr<W>(A[6] + f::streak_wrap, move<W>(0x002D));         // move.w  #$2d,14(a6)
        }
        A[6] += f::streak;  // .next: lea 16(a6),a6
    } while (dbra(D[7]));   // dbra    d7,.streak
}

// ---- Frame control -----------------------------------------------------------

// The leave: the fade, the inhibit word given back, the task ended.
static void fortress_leave() {
    A[0] = rom_fortress_fade_leave;           // lea     rom_fortress_fade_leave,a0
    JSR(0x01A59C, palette_fade_to_rom_list);  // jsr     palette_fade_to_rom_list
    clr<W>(ram_enemy_inhibit);                // clr.w   ram_enemy_inhibit
    TAIL(m68k_01A5B0);                        // runs on into m68k_01A5B0
}

GAME_ROUTINE(0x01A5B0, m68k_01A5B0) {
    TAIL(object_delete);  // jmp     object_delete
}

// An axis offset drawn by two random words: A = (w >> 1) + 0x600, then
// B = w - 0xE00 or w + 0xE00 by the second word's sign. D1 := A << 16 | B.
static void fortress_blast_offsets(uint32_t at) {
    JSR(at, random_word);                             // jsr     random_word
    put<W>(D[0], asr<W>(1, D[0]));                    // asr.w   #1,d0
    put<W>(D[0], add<W>(0x0600, D[0]));               // addi.w  #$600,d0
    put<W>(D[1], move<W>(D[0]));                      // move.w  d0,d1
    put(D[1], swap(D[1]));                            // swap    d1
    JSR(at + 0x12, random_word);                      // jsr     random_word
    tst<W>(D[0]);                                     // tst.w   d0
    if (cc_pl()) put<W>(D[0], sub<W>(0x0E00, D[0]));  // bmi.s / subi.w #$e00,d0
    else put<W>(D[0], add<W>(0x0E00, D[0]));          // .plus: addi.w #$e00,d0
    put<W>(D[1], move<W>(D[0]));                      // move.w  d0,d1
}

// One explosion tick of the explosion phase (A6 = part 0): a small burst
// or a large explosion with fragments at a random point of the core.
static void fortress_blast(uint32_t at) {
    namespace f = layered_fortress;
    A[1] = A[6] + f::part;                                         // lea     32(a6),a1
    tst<W>(rd<W>(A[1] + f::blast_phase));                          // tst.w   16(a1)
    if (cc_eq()) return;                                           // beq.w   .done
    rmw<W>(A[1] + f::blast_phase, sub<W>, 1);                      // subq.w  #1,16(a1)
    rmw<B>(A[1] + f::tick, sub<B>, 1);                             // subq.b  #1,18(a1)
    if (cc_cc()) return;                                           // bcc.w   .done
    wr<B>(A[1] + f::tick, move<B>(rd<B>(A[1] + f::tick_reload)));  // move.b 19(a1),18(a1)
    bool large = true;
    tst<W>(rd<W>(A[5] + f::blast_variant));          // tst.w   22(a5)
    if (cc_ne()) {                                   // beq.s   .large
        rmw<B>(A[5] + f::blast_variant, eor<B>, 2);  // eori.b  #2,22(a5)
        large = cc_eq();                             // beq.s   .large
    }
    if (!large) {
        HELPER(fortress_blast_offsets(at));
        put(D[2], move<L>(0x30FF2101));                  // move.l  #$30ff2101,d2
        JSR(at + 0x30, random_byte_b);                   // jsr     random_byte_b
        put<B>(D[3], move<B>(D[0]));                     // move.b  d0,d3
        push(move<L>(A[6]));                             // move.l  a6,-(sp)
        A[6] = A[6] + f::core;                           // lea     $1c0(a6),a6
        push(move<L>(rd<L>(A[6] + head::pos_a)));        // move.l  2(a6),-(sp)
        put<W>(D[0], move<W>(rd<W>(A[5] + f::core_b)));  // move.w  48(a5),d0
        rmw<W>(A[6] + head::pos_b, add<W>, D[0]);        // add.w   d0,4(a6)
        JSR(at + 0x4A, spawn_burst_02929A);              // jsr     spawn_burst_02929A
        wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));    // move.l  (sp)+,2(a6)
        A[6] = pop<L>();                                 // movea.l (sp)+,a6
        return;
    }
    wr<L>(ram_spawn_params + 0, move<L>(4));  // .large: move.l #4,$10dc94
    HELPER(fortress_blast_offsets(at + 0x60));
    wr<L>(ram_spawn_params + 4, move<L>(D[1]));         // move.l  d1,$10dc98
    clr<W>(ram_spawn_params + 8);                       // clr.w   $10dc9c
    wr<B>(ram_spawn_params + 10, move<B>(2));           // move.b  #2,$10dc9e
    JSR(at + 0x9A, random_byte);                        // jsr     random_byte
    put<B>(D[0], add<B>(D[0], D[0]));                   // add.b   d0,d0
    put<B>(D[0], add<B>(D[0], D[0]));                   // add.b   d0,d0
    wr<B>(ram_spawn_params + 11, move<B>(D[0]));        // move.b  d0,$10dc9f
    wr<L>(ram_spawn_params + 12, move<L>(0x30FF2100));  // move.l  #$30ff2100,$10dca0
    clr<L>(ram_spawn_params + 16);                      // clr.l   $10dca4
    clr<W>(ram_spawn_params + 20);                      // clr.w   $10dca8
    wr<W>(ram_spawn_params + 22, move<W>(4));           // move.w  #4,$10dcaa
    put(D[1], move<L>(0x0000806B));                     // move.l  #$806b,d1
    JSR(at + 0xC4, random_byte);                        // jsr     random_byte
    tst<B>(D[0]);                                       // tst.b   d0
    if (cc_mi()) put(D[1], move<L>(0x0000806C));        // bpl.s / move.l #$806c,d1
    wr<L>(ram_spawn_params + 24, move<L>(D[1]));        // move.l  d1,$10dcac
    clr<W>(ram_spawn_params + 28);                      // clr.w   $10dcb0
    fortress_core_point();
    put(D[3], move<L>(effect_debris_1));                  // move.l  #$180001,d3
    JSR(at + 0xEA, effect_spawn);                         // jsr     effect_spawn
    push(move<L>(A[6]));                                  // move.l  a6,-(sp)
    A[6] = A[6] + f::core;                                // lea     $1c0(a6),a6
    push(move<L>(rd<L>(A[6] + head::pos_a)));             // move.l  2(a6),-(sp)
    put(D[0], move<L>(rd<L>(ram_spawn_params + 4)));      // move.l  $10dc98,d0
    put<W>(D[0], add<W>(rd<W>(A[5] + f::core_b), D[0]));  // add.w   48(a5),d0
    rmw<L>(A[6] + head::pos_a, add<L>, D[0]);             // add.l   d0,2(a6)
    JSR(at + 0x108, random_byte_7f);                      // jsr     random_byte_7f
    put<W>(D[0], lsl<W>(8, D[0]));                        // lsl.w   #8,d0
    put(D[0], add<L>(0x000200FF, D[0]));                  // addi.l  #$200ff,d0
    JSR(at + 0x116, spawn_fragments);                     // jsr     spawn_fragments
    wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));         // move.l  (sp)+,2(a6)
    A[6] = pop<L>();                                      // movea.l (sp)+,a6
}

// True at the stage position where the fortress leaves.
static inline bool fortress_leaving() {
    cmp<W>(layered_fortress::leave_position, rd<W>(ram_stage_position));  // cmpi.w  #$ed,ram_stage_position
    return cc_eq();                                                       // beq.w   .leave
}

// The kill on the last bar (A6 = part 0, D1 = the hit flags).
static void fortress_kill() {
    namespace f = layered_fortress;
    put(D[0], move<L>(f::engine_sound));    // move.l  #$20000421,d0
    JSR(0x01A4F4, sound_stop_code);         // jsr     sound_stop_code
    JSR(0x01A4FA, enemy_019EC4_class_max);  // jsr     enemy_019EC4_class_max
    put(D[0], move<L>(0x00000680));         // move.l  #$680,d0
    fortress_core_point();
    JSR(0x01A50A, score_add_kill);                                                    // jsr     score_add_kill
    wr<W>(A[6] + 2 * f::part + f::kill_hits, move<W>(D[1]));                          // move.w  d1,84(a6)
    wr<W>(A[6] + 2 * f::part + f::kill_class, move<W>(rd<W>(A[6] + f::class_byte)));  // move.w 30(a6),86(a6)
    JSR(0x01A51A, enemy_019EC4_fx_triple);                                            // jsr     enemy_019EC4_fx_triple
    wr<W>(A[6] + f::core, move<W>(enemy::word_dying));                                // move.w  #$8080,$1c0(a6)
    wr<W>(A[6] + f::gun, move<W>(enemy::word_dying));                                 // move.w  #$8080,$1e0(a6)
    wr<W>(A[6] + f::arms, move<W>(enemy::word_dying));                                // move.w  #$8080,$200(a6)
    wr<B>(A[6] + head::flags, move<B>(0x80));                                         // move.b  #$80,1(a6)
    wr<B>(A[6] + f::core + enemy::colour, move<B>(f::colour));                        // move.b  #$21,$1ca(a6)
    wr<B>(A[6] + f::gun + enemy::colour, move<B>(f::colour));                         // move.b  #$21,$1ea(a6)
    wr<B>(A[6] + f::arms + enemy::colour, move<B>(f::colour));                        // move.b  #$21,$20a(a6)
    JSR(0x01A54E, cancel_bullets);                                                    // jsr     cancel_bullets
    wr<W>(A[6] + f::part + f::blast_phase, move<W>(0x00B4));                          // move.w  #$b4,48(a6)
    A[0] = rom_fortress_fade_flash_a;   // lea     rom_fortress_fade_flash_a,a0
    JSR(0x01A560, palette_fade_start);  // jsr     palette_fade_start
}

// A bar change: the score, the explosions and the unhurtable pause until
// the second bar's first volley (A6 = part 0, D1 = the hit flags).
static void fortress_bar_change() {
    namespace f = layered_fortress;
    JSR(0x01A48E, enemy_019EC4_class_max);  // jsr     enemy_019EC4_class_max
    put<W>(D[0], move<W>(0x0220));          // move.w  #$220,d0
    fortress_core_point();
    JSR(0x01A49C, score_add_kill);                            // jsr     score_add_kill
    wr<W>(A[6] + f::core + head::code, move<W>(0x8E99));      // move.w  #$8e99,$1cc(a6)
    wr<L>(A[5] + f::hit_points, move<L>(f::unhurt));          // move.l  #$7fffffff,36(a5)
    JSR(0x01A4B2, cancel_bullets);                            // jsr     cancel_bullets
    wr<W>(A[6] + f::part + f::blast_phase, move<W>(0x003C));  // move.w  #$3c,48(a6)
    JSR(0x01A4BE, enemy_019EC4_fx_triple);                    // jsr     enemy_019EC4_fx_triple
    put(D[0], move<L>(f::engine_sound));                      // move.l  #$20000421,d0
    JSR(0x01A4CA, sound_request);                             // jsr     sound_request
    put(D[0], moveq(f::colour));                              // moveq   #$21,d0
}

// The colour byte of the core, gun and arms := D0.b.
static inline void fortress_core_colours() {
    namespace f = layered_fortress;
    wr<B>(A[6] + f::core + enemy::colour, move<B>(D[0]));  // move.b  d0,$1ca(a6)
    wr<B>(A[6] + f::gun + enemy::colour, move<B>(D[0]));   // move.b  d0,$1ea(a6)
    wr<B>(A[6] + f::arms + enemy::colour, move<B>(D[0]));  // move.b  d0,$20a(a6)
}

// The hits of an active fortress (A6 = part 0): flash, score and the damage
// to the shared hit points, with the bar change or the kill.
static void fortress_hits() {
    namespace f = layered_fortress;
    put<B>(D[1], move<B>(rd<B>(A[6] + f::core)));       // move.b  $1c0(a6),d1
    put<B>(D[1], or_<B>(rd<B>(A[6] + f::gun), D[1]));   // or.b    $1e0(a6),d1
    put<B>(D[1], or_<B>(rd<B>(A[6] + f::arms), D[1]));  // or.b    $200(a6),d1
    put(D[1], and_<L>(enemy::hit_mask, D[1]));          // andi.l  #$1e,d1
    if (cc_eq()) {                                      // bne.s   .hit
        put(D[0], moveq(f::colour));                    // moveq   #$21,d0
        fortress_core_colours();
        return;
    }
    rmw<B>(A[6] + f::core, and_<B>, enemy::hit_clear);             // andi.b  #$e1,$1c0(a6)
    rmw<B>(A[6] + f::gun, and_<B>, enemy::hit_clear);              // andi.b  #$e1,$1e0(a6)
    rmw<B>(A[6] + f::arms, and_<B>, enemy::hit_clear);             // andi.b  #$e1,$200(a6)
    JSR(0x01A3D6, score_add_hit);                                  // jsr     score_add_hit
    put<B>(D[0], move<B>(rd<B>(A[6] + f::core + enemy::colour)));  // move.b  $1ca(a6),d0
    cmp<B>(enemy::colour_low, D[0]);                               // cmpi.b  #$1e,d0
    if (cc_eq()) put(D[0], moveq(f::colour));                      // bne.s / moveq #$21,d0
    put<B>(D[0], eor<B>(0x1C, D[0]));                              // eori.b  #$1c,d0
    // The smallest of the three damage words (unsigned) gives the damage.
    put<W>(D[4], move<W>(rd<W>(A[6] + f::core + part::hit_points)));               // move.w  $1d8(a6),d4
    cmp<W>(rd<W>(A[6] + f::gun + part::hit_points), D[4]);                         // cmp.w   $1f8(a6),d4
    if (cc_hi()) put<W>(D[4], move<W>(rd<W>(A[6] + f::gun + part::hit_points)));   // bls.s / move.w $1f8(a6),d4
    cmp<W>(rd<W>(A[6] + f::arms + part::hit_points), D[4]);                        // cmp.w   $218(a6),d4
    if (cc_hi()) put<W>(D[4], move<W>(rd<W>(A[6] + f::arms + part::hit_points)));  // bls.s / move.w $218(a6),d4
    wr<W>(A[6] + f::core + part::hit_points, move<W>(enemy::damage_full));         // move.w  #$7fff,$1d8(a6)
    wr<W>(A[6] + f::gun + part::hit_points, move<W>(enemy::damage_full));          // move.w  #$7fff,$1f8(a6)
    wr<W>(A[6] + f::arms + part::hit_points, move<W>(enemy::damage_full));         // move.w  #$7fff,$218(a6)
    put(D[5], move<L>(enemy::damage_full));                                        // move.l  #$7fff,d5
    put<W>(D[5], sub<W>(D[4], D[5]));                                              // sub.w   d4,d5
    btst<B>(1, rd<B>(A[5] + f::timeout));                                          // btst    #1,52(a5)
    if (cc_ne()) {                                                                 // beq.s   .damage
        wr<L>(A[5] + f::hit_points, move<L>(f::unhurt));                           // move.l  #$7fffffff,36(a5)
        put(D[5], moveq(0));                                                       // moveq   #0,d5
    }
    rmw<L>(A[5] + f::hit_points, sub<L>, D[5]);  // .damage: sub.l d5,36(a5)
    if (cc_pl()) {                               // bmi.s   .depleted
        fortress_core_colours();
        return;
    }
    rmw<W>(A[6] + f::core + f::bars, sub<W>, 1);  // .depleted: subq.w #1,$1dc(a6)
    if (cc_cs()) {                                // bcc.s   .bar
        HELPER(fortress_kill());
        return;
    }
    HELPER(fortress_bar_change());
    fortress_core_colours();
}

// What the destroyed fortress's own frame leads to.
enum class FortressWreck { ended, tick, leave, final_explosion, break_apart };

// The destroyed fortress's own frame (A6 = part 0): its waits, the flash
// fades, and what comes next.
static void fortress_destroyed_frame(FortressWreck& go_on) {
    namespace f = layered_fortress;
    go_on = FortressWreck::ended;
    A[1] = A[6] + f::part;                          // lea     32(a6),a1
    tst<W>(rd<W>(A[1] + f::delete_wait));           // tst.w   22(a1)
    if (cc_ne()) {                                  // beq.s   .broken
        rmw<W>(A[1] + f::delete_wait, sub<W>, 1);   // subq.w  #1,22(a1)
        if (cc_eq()) go_on = FortressWreck::leave;  // bne.s / (leave)
        return;
    }
    tst<W>(rd<W>(A[1] + f::break_wait));                      // .broken: tst.w 20(a1)
    if (cc_ne()) {                                            // beq.s   .flash
        rmw<W>(A[1] + f::break_wait, sub<W>, 1);              // subq.w  #1,20(a1)
        if (cc_eq()) go_on = FortressWreck::final_explosion;  // bne.s / (final explosion)
        return;
    }
    tst<W>(rd<W>(ram_fade_ctl));                        // .flash: tst.w ram_fade_ctl
    if (cc_eq()) {                                      // bne.s   .phase
        A[1] = A[6] + 2 * f::part;                      // lea     64(a6),a1
        rmw<B>(A[1] + f::flash_choice, bchg<B>, 0);     // bchg    #0,18(a1)
        A[0] = rom_fortress_fade_flash_b;               // lea     rom_fortress_fade_flash_b,a0
        if (cc_ne()) A[0] = rom_fortress_fade_flash_a;  // beq.s / lea rom_fortress_fade_flash_a,a0
        JSR(0x01A6E2, palette_fade_start);              // jsr     palette_fade_start
    }
    tst<W>(rd<W>(A[6] + f::part + f::blast_phase));  // .phase: tst.w 48(a6)
    if (cc_eq()) {                                   // bne.s   .go_on
        go_on = FortressWreck::break_apart;
        return;
    }
    go_on = FortressWreck::tick;
}

// The break-apart: effects at every plate's place, a fade and the five
// effects; ends the frame (A6 = part 0).
static void fortress_break_apart() {
    namespace f = layered_fortress;
    wr<W>(A[6] + f::part + f::break_wait, move<W>(0x0014));  // move.w  #$14,52(a6)
    A[0] = rom_fortress_fade_break;                          // lea     rom_fortress_fade_break,a0
    JSR(0x01A71A, palette_fade_to_rom_list);                 // jsr     palette_fade_to_rom_list
    A[6] = A[6] + f::core;                                   // lea     $1c0(a6),a6
    push(move<L>(rd<L>(A[6] + head::pos_a)));                // move.l  2(a6),-(sp)
    put(D[7], moveq(6));                                     // moveq   #6,d7
    do {
        put<W>(D[4], move<W>(D[7]));                                                 // move.w  d7,d4
        put<W>(D[4], add<W>(D[4], D[4]));                                            // add.w   d4,d4
        put<W>(D[4], add<W>(D[4], D[4]));                                            // add.w   d4,d4
        put(D[0], move<L>(rd<L>(rom_fortress_plate_offsets + sext<W>(D[4]))));       // move.l  offsets(pc,d4.w),d0
        rmw<L>(A[6] + head::pos_a, add<L>, D[0]);                                    // add.l   d0,2(a6)
        put(D[0], move<L>(rd<L>(rom_fortress_break_params + sext<W>(D[4]))));        // move.l  params(pc,d4.w),d0
        JSR(0x01A73E, enemy_019EC4_fx_single);                                       // jsr     enemy_019EC4_fx_single
        wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[7])));                             // move.l  (sp),2(a6)
        put<W>(D[4], move<W>(D[7]));                                                 // move.w  d7,d4
        put<W>(D[4], add<W>(D[4], D[4]));                                            // add.w   d4,d4
        put<W>(D[4], add<W>(D[4], D[4]));                                            // add.w   d4,d4
        put(D[0], move<L>(rd<L>(rom_fortress_plate_offsets + 28 + sext<W>(D[4]))));  // move.l  offsets+28(pc,d4.w),d0
        rmw<L>(A[6] + head::pos_a, add<L>, D[0]);                                    // add.l   d0,2(a6)
        put(D[0], move<L>(rd<L>(rom_fortress_break_params + sext<W>(D[4]))));        // move.l  params(pc,d4.w),d0
        JSR(0x01A766, enemy_019EC4_fx_single);                                       // jsr     enemy_019EC4_fx_single
        wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[7])));                             // move.l  (sp),2(a6)
    } while (dbra(D[7]));                                                            // dbra    d7,.plate
    A[7] += 4;                                                                       // addq.l  #4,sp
    A[6] = A[6] - f::core;                                                           // lea     -$1c0(a6),a6
    put(D[0], move<L>(0x30000615));                                                  // move.l  #$30000615,d0
    JSR(0x01A782, sound_request);                                                    // jsr     sound_request
    fortress_five_effects();
}

// One explosion of the final volley with its pool objects for the killer.
static void fortress_final_blast(uint16_t kind, uint32_t ret) {
    namespace f = layered_fortress;
    put(D[0], moveq(static_cast<int8_t>(kind)));                                // moveq   #kind,d0
    JSR(ret, explosion_spawn);                                                  // jsr     explosion_spawn
    put(D[0], moveq(0));                                                        // moveq   #0,d0
    put<W>(D[1], move<W>(rd<W>(A[6] - f::core + 2 * f::part + f::kill_hits)));  // move.w  -$16c(a6),d1
    put(D[2], moveq(2));                                                        // moveq   #2,d2
    JSR(ret + 0x0E, spawn_pool_b95c_objects);                                   // jsr     spawn_pool_b95c_objects
}

// The final explosion: fourteen blasts over the hulk, six more with pool
// objects, and the stage scroll restarted (A6 = part 0).
static void fortress_final_explosion() {
    namespace f = layered_fortress;
    A[6] = A[6] + f::core;                                // lea     $1c0(a6),a6
    push(move<L>(rd<L>(A[6] + head::pos_a)));             // move.l  2(a6),-(sp)
    put(D[7], move<L>(rd<L>(A[6] + head::pos_a)));        // move.l  2(a6),d7
    put<W>(D[7], add<W>(rd<W>(A[5] + f::core_b), D[7]));  // add.w   48(a5),d7
    put(D[5], moveq(13));                                 // moveq   #13,d5
    do {
        wr<L>(A[6] + head::pos_a, move<L>(D[7]));                                // move.l  d7,2(a6)
        put<W>(D[4], move<W>(D[5]));                                             // move.w  d5,d4
        put<W>(D[4], add<W>(D[4], D[4]));                                        // add.w   d4,d4
        put<W>(D[0], move<W>(rd<W>(rom_fortress_blast_kinds + sext<W>(D[4]))));  // move.w  kinds(pc,d4.w),d0
        put<W>(D[4], add<W>(D[4], D[4]));                                        // add.w   d4,d4
        put(D[1], move<L>(rd<L>(rom_fortress_blast_offsets + sext<W>(D[4]))));   // move.l  offsets(pc,d4.w),d1
        rmw<L>(A[6] + head::pos_a, add<L>, D[1]);                                // add.l   d1,2(a6)
        JSR(0x01A60E, explosion_spawn);                                          // jsr     explosion_spawn
    } while (dbra(D[5]));                                                        // dbra    d5,.blast
    wr<L>(A[6] + head::pos_a, move<L>(D[7]));                                    // move.l  d7,2(a6)
    rmw<L>(A[6] + head::pos_a, add<L>, 0x04000200);                              // addi.l  #$4000200,2(a6)
    wr<W>(A[6] + f::class_word,
          move<W>(rd<W>(A[6] - f::core + 2 * f::part + f::kill_class)));  // move.w -$16a(a6),30(a6)
    HELPER(fortress_final_blast(4, 0x01A62A));
    rmw<W>(A[6] + head::pos_b, sub<W>, 0x0400);  // subi.w  #$400,4(a6)
    HELPER(fortress_final_blast(4, 0x01A646));
    rmw<L>(A[6] + head::pos_a, sub<L>, 0x08000200);  // subi.l  #$8000200,2(a6)
    HELPER(fortress_final_blast(8, 0x01A664));
    rmw<W>(A[6] + head::pos_b, add<W>, 0x0800);  // addi.w  #$800,4(a6)
    HELPER(fortress_final_blast(8, 0x01A680));
    rmw<L>(A[6] + head::pos_a, sub<L>, 0x08000200);  // subi.l  #$8000200,2(a6)
    HELPER(fortress_final_blast(4, 0x01A69E));
    rmw<W>(A[6] + head::pos_b, sub<W>, 0x0400);  // subi.w  #$400,4(a6)
    HELPER(fortress_final_blast(4, 0x01A6BA));
    wr<L>(A[6] + head::pos_a, move<L>(pop<L>()));             // move.l  (sp)+,2(a6)
    A[6] = A[6] - f::core;                                    // lea     -$1c0(a6),a6
    wr<W>(A[6] + f::part + f::delete_wait, move<W>(0x0040));  // move.w  #$40,54(a6)
    // Layers 0 and 1 scroll again at speed 0x20, cut to whole pixels.
    wr<W>(stage_layer0_speed, move<W>(0x0020));       // move.w  #$20,$10005e
    rmw<W>(stage_layer0_speed + 2, and_<W>, 0xFFC0);  // andi.w  #$ffc0,$100060
    wr<W>(stage_layer1_speed, move<W>(0x0020));       // move.w  #$20,$100062
    rmw<W>(stage_layer1_speed + 2, and_<W>, 0xFFC0);  // andi.w  #$ffc0,$100064
    rmw<W>(ram_layer0_step_a, and_<W>, 0xFFC0);       // andi.w  #$ffc0,$1013ca
    rmw<W>(ram_layer1_step_a, and_<W>, 0xFFC0);       // andi.w  #$ffc0,$1013ce
}

// The arm animation: a new arm position every (bars + 1) frames.
static inline void fortress_arm_step() {
    namespace f = layered_fortress;
    rmw<W>(A[5] + f::arm_timer, sub<W>, 1);                                        // subq.w  #1,40(a5)
    if (cc_cc()) return;                                                           // bcc.s   .pan
    wr<W>(A[5] + f::arm_timer, move<W>(rd<W>(A[6] + f::core + f::bars)));          // move.w  $1dc(a6),40(a5)
    put<W>(D[0], move<W>(rd<W>(A[5] + f::arm_index)));                             // move.w  42(a5),d0
    A[0] = rom_fortress_arm_sprite_offsets;                                        // lea     arm_sprite_offsets,a0
    wr<W>(A[6] + f::arms + head::offset_a, move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w  0(a0,d0.w),$206(a6)
    put<W>(D[0], add<W>(D[0], D[0]));                                              // add.w   d0,d0
    A[0] = rom_fortress_arm_offsets;                                               // lea     arm_offsets,a0
    wr<L>(A[5] + f::arm_a, move<L>(rd<L>(A[0] + sext<W>(D[0]))));                  // move.l  0(a0,d0.w),44(a5)
    rmw<W>(A[5] + f::arm_index, sub<W>, 2);                                        // subq.w  #2,42(a5)
    if (cc_mi()) wr<W>(A[5] + f::arm_index, move<W>(0x0036));                      // bpl.s / move.w #$36,42(a5)
}

// The pan: the core's axis-B offset, the sprite offsets of parts 1-16 and
// the axis-B hit boxes of the core, gun and arms follow it.
static inline void fortress_pan() {
    namespace f = layered_fortress;
    put<W>(D[0], move<W>(rd<W>(ram_pan_step)));  // move.w  ram_pan_step,d0
    rmw<W>(A[5] + f::core_b, sub<W>, D[0]);      // sub.w   d0,48(a5)
    A[0] = A[6] + f::part + head::offset_b;      // lea     40(a6),a0
    for (int i = 0; i < 16; ++i) {
        rmw<W>(A[0], sub<W>, D[0]);  // sub.w   d0,(a0)
        A[0] += f::part;             // lea     32(a0),a0
    }
    for (uint32_t p : {f::core, f::gun, f::arms}) {
        rmw<W>(A[6] + p + part::box_plus_b, sub<W>, D[0]);   // sub.w   d0,p+20(a6)
        rmw<W>(A[6] + p + part::box_minus_b, add<W>, D[0]);  // add.w   d0,p+22(a6)
    }
}

GAME_ROUTINE(0x01A442, enemy_019EC4_update) {
    namespace f = layered_fortress;
    cmp<W>(f::release_position, rd<W>(ram_stage_position));  // cmpi.w  #$eb,ram_stage_position
    if (cc_hi()) clr<W>(ram_enemy_inhibit);                  // bls.s / clr.w ram_enemy_inhibit
    bool tick = true;
    btst<B>(enemy::dying_bit, rd<B>(A[6] + head::flags));  // btst    #7,1(a6)
    if (cc_ne()) {                                         // beq.s   .alive
        JSR(0x01A458, cancel_bullets);                     // jsr     cancel_bullets
        FortressWreck next = FortressWreck::ended;
        HELPER(fortress_destroyed_frame(next));
        if (next == FortressWreck::leave) return fortress_leave();
        if (next == FortressWreck::final_explosion) {
            HELPER(fortress_final_explosion());
            RTS();  // rts
        }
        if (next == FortressWreck::break_apart) return fortress_break_apart();
        if (next == FortressWreck::ended) RTS();  // rts
    } else {
        tst<B>(rd<B>(A[5] + f::active));  // .alive: tst.b 50(a5)
        if (cc_eq()) {                    // bne.s   .hits
            tick = false;
        } else {
            HELPER(fortress_hits());
        }
    }
    if (tick) {
        clr<B>(A[6] + f::class_byte);  // .tick: clr.b 30(a6)
        if (fortress_leaving()) return fortress_leave();
        HELPER(fortress_blast(0x01A5C0));
    }
    btst<B>(enemy::dying_bit, rd<B>(A[6] + f::core + head::flags));  // .arms: btst #7,$1c1(a6)
    if (cc_eq()) fortress_arm_step();                                // bne.s   .pan
    fortress_pan();
    // The formation step and the drawing of the plates and the core.
    A[4] = A[6];                          // movea.l a6,a4
    tst<B>(rd<B>(A[5] + f::first_half));  // tst.b   26(a5)
    if (cc_ne()) {                        // beq.s   .second
        HELPER(fortress_first_half());
    } else {
        tst<B>(rd<B>(A[5] + f::second_half));  // .second: tst.b 27(a5)
        if (cc_ne()) {                         // beq.s   .new
            HELPER(fortress_second_half());
        } else {
            btst<B>(enemy::dying_bit, rd<B>(A[4] + head::flags));  // .new: btst #7,1(a4)
            if (cc_ne()) {                                         // beq.s   .step
                A[6] = A[4];                                       // movea.l a4,a6
                HELPER(fortress_destroyed_drawing());
                RTS();  // rts
            }
            HELPER(fortress_new_step());
        }
    }
    A[6] = A[4] + f::core;                                       // .tail: lea $1c0(a4),a6
    btst<B>(enemy::dying_bit, rd<B>(A[4] + head::flags));        // btst    #7,1(a4)
    if (cc_eq()) {                                               // bne.s   .sprites
        cmp<W>(f::timeout_position, rd<W>(ram_stage_position));  // cmpi.w  #$dd,ram_stage_position
        if (cc_hi()) {                                           // bls.s   .attacks
            rmw<B>(A[5] + f::timeout, bset<B>, 1);               // bset    #1,52(a5)
            tst<W>(rd<W>(A[6] + f::bars));                       // tst.w   28(a6)
            if (cc_eq()) {                                       // bne.s   .sprites
                rmw<B>(A[5] + f::timeout, bset<B>, 0);           // bset    #0,52(a5)
                if (cc_eq()) {                                   // bne.s   .sprites
                    put(D[0], move<L>(f::engine_sound));         // move.l  #$20000421,d0
                    JSR(0x01A42A, sound_stop_code);              // jsr     sound_stop_code
                }
            }
        } else {
            HELPER(fortress_attacks());
        }
    }
    A[6] = A[4] + f::core;  // .sprites: lea $1c0(a4),a6
    HELPER(fortress_gun_and_arms());
    tst<B>(rd<B>(A[5] + f::active));  // tst.b   50(a5)
    if (cc_eq()) HELPER(fortress_arrival());
    A[6] = A[4];  // movea.l a4,a6
    RTS();        // rts
}

}  // namespace game
