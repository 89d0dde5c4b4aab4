// Ship control: one frame of one ship. The entry glide after a spawn, the
// ship on the player-select screen, the stage restart, the stage clear and
// the stage-exit flight, invulnerability and hits, the stick and buttons,
// speed, movement, bounds and tilt, the camera pan request, the power gauge
// and the four phases of the special attack, the fall of a destroyed ship and
// the loss of a life. The frame then goes on to the weapons (through the
// sub-weapon branch table) or straight to the sprite-frame choice.
#include "game/library/records.h"
#include "game/player/player_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_recoil_steps = 0x006668;
constexpr uint32_t rom_special_start_scripts = 0x006DB4;
constexpr uint32_t rom_special_sustain_frame = 0x006E22;
constexpr uint32_t rom_special_end_sound = 0x006E28;
constexpr uint32_t rom_special_end_scripts = 0x006E34;
constexpr uint32_t rom_special_cool_frame = 0x006F1C;
constexpr uint32_t rom_special_final_scripts = 0x006F50;
constexpr uint32_t rom_lost_sound = 0x0087CE;
constexpr uint32_t rom_ship_death_scripts = 0x0089BA;
constexpr uint32_t rom_last_death_script = 0x008C24;
constexpr uint32_t offsets_p2_delta = 0x62;  // player 2's offset list lies 98 bytes further
}  // namespace

// D7 := player x 2 (task byte +7).
static void player_index_x2() {
    put(D[7], moveq(0));                     // moveq   #0,d7
    put<B>(D[7], move<B>(rd<B>(A[5] + 7)));  // move.b  7(a5),d7
    put<W>(D[7], add<W>(D[7], D[7]));        // add.w   d7,d7
}

// D1 := the player's voice bit (1 or 2).
static void voice_bit() {
    put<B>(D[1], move<B>(rd<B>(A[5] + 7)));  // move.b  7(a5),d1
    put<B>(D[1], add<B>(1, D[1]));           // addq.b  #1,d1
}

// A sound on the player's own voice.
static void sound_on_voice(uint32_t ret, uint32_t request) {
    put(D[0], move<L>(request));             // move.l  #request,d0
    put<B>(D[1], move<B>(rd<B>(A[5] + 7)));  // move.b  7(a5),d1
    put<B>(D[1], or_<B>(0x80, D[1]));        // ori.b   #$80,d1
    JSR(ret, sound_request_channel);         // jsr     sound_request_channel
}

// A0 := the player's input bytes (held, then new presses).
static void input_bytes_a0() {
    A[0] = ram_play_inputs;   // lea     ram_play_inputs,a0
    tst<B>(rd<B>(A[5] + 7));  // tst.b   7(a5)
    if (cc_ne()) A[0] += 2;   // beq.s / addq.l #2,a0
}

static void read_player_inputs() {
    tst<B>(rd<B>(A[5] + 7));            // tst.b   7(a5)
    if (cc_ne()) {                      // bne.s   .p2
        JSR(0x006A0A, read_inputs_p2);  // jsr     read_inputs_p2
    } else {
        JSR(0x006A02, read_inputs_p1);  // jsr     read_inputs_p1
    }
    input_bytes_a0();
}

static void clear_pan_request_if_asked() {
    btst<B>(6, rd<B>(ram_play_flags_low));  // btst    #6,ram_play_flags_low
    if (cc_ne()) clr<W>(ram_pan_request);   // beq.s / clr.w ram_pan_request
}

// The record fields of normal flight, cleared when a special attack is over.
static void special_clear() {
    clr<B>(A[6] + ship::script_cd);  // clr.b   $40(a6)
    clr<W>(A[6] + ship::tilt);       // clr.w   $18(a6)
    clr<W>(A[6] + ship::roll);       // clr.w   $4c(a6)
    clr<B>(A[6] + ship::special);    // clr.b   $3f(a6)
    clr<W>(A[6] + ship::byte78);     // clr.w   $4e(a6)
}

// One step of a special-attack script (table of pointers by ship x 4 in D6):
// +64 := the step's duration; a negative one ends the script (true).
// Otherwise the step's frame goes into +12.
static bool script_step(uint32_t table) {
    put(D[0], moveq(0));                                                    // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + ship::script_idx)));                  // move.b  $41(a6),d0
    rmw<B>(A[6] + ship::script_idx, add<B>, 4);                             // addq.b  #4,$41(a6)
    A[1] = rd<L>(table + sext<W>(D[6]));                                    // movea.l table(pc,d6.w),a1
    wr<B>(A[6] + ship::script_cd, move<B>(rd<B>(A[1] + lo<W>(D[0]) + 1)));  // move.b  1(a1,d0.w),$40(a6)
    if (cc_mi()) return true;                                               // bmi.s   .end
    wr<W>(A[6] + ship::code, move<W>(rd<W>(A[1] + lo<W>(D[0]) + 2)));       // move.w  2(a1,d0.w),$c(a6)
    return false;
}

// Hand over: the sprite-frame choice while byte +63 is set, else the weapons.
static void control_handover() {
    tst<B>(rd<B>(A[6] + ship::special));             // tst.b   $3f(a6)
    if (cc_ne()) TAIL(ship_frame_select);            // bne.w   ship_frame_select
    JMP_COMPUTED(rom_subweapon_jump + lo<W>(D[6]));  // jmp     rom_subweapon_jump(pc,d6.w)
}

// The cool-down frame: invulnerable, the cool frame, the sound level
// falling by 40 a frame and faded out when it runs out.
static void cool_down_frame() {
    cmp<W>(11, rd<W>(ram_game_mode));                                                  // cmpi.w  #11,ram_game_mode
    if (cc_ne()) wr<B>(A[6] + ship::invuln, move<B>(90));                              // beq.s / move.b #90,$3e(a6)
    wr<W>(A[6] + ship::code, move<W>(rd<W>(rom_special_cool_frame + sext<W>(D[5]))));  // move.w  cool(pc,d5.w),$c(a6)
    tst<W>(rd<W>(A[6] + ship::pitch));                                                 // tst.w   $44(a6)
    if (cc_eq()) return control_handover();                                            // beq.s   handover
    cmp<W>(40, rd<W>(A[6] + ship::pitch));                                             // cmpi.w  #40,$44(a6)
    if (cc_hi()) {                                                                     // bls.s   .faded
        rmw<W>(A[6] + ship::pitch, sub<W>, 40);                                        // subi.w  #40,$44(a6)
        return control_handover();
    }
    clr<W>(A[6] + ship::pitch);  // clr.w   $44(a6)
    voice_bit();
    put<B>(D[2], move<B>(0x56));     // move.b  #$56,d2
    JSR(0x006C2C, sound_fade_mask);  // jsr     sound_fade_mask
    return control_handover();
}

// The end phases: the end script, the cool-down (ended by the beams), the
// final script.
static void end_phases() {
    btst<B>(5, rd<B>(A[6] + ship::special));                     // btst    #5,$3f(a6)
    if (cc_ne()) {                                               // beq.s   .notfinal
        rmw<B>(A[6] + ship::state, bclr<B>, ship::bit_special);  // bclr    #6,(a6)
        rmw<B>(A[6] + ship::special, bclr<B>, 1);                // bclr    #1,$3f(a6)
        rmw<B>(A[6] + ship::script_cd, sub<B>, 1);               // subq.b  #1,$40(a6)
        if (cc_cc()) return control_handover();                  // bcc.s   handover
        if (script_step(rom_special_final_scripts)) special_clear();
        return control_handover();
    }
    btst<B>(4, rd<B>(A[6] + ship::special));    // btst    #4,$3f(a6)
    if (cc_ne()) return cool_down_frame();      // bne.s   .cool
    rmw<B>(A[6] + ship::script_cd, sub<B>, 1);  // subq.b  #1,$40(a6)
    if (cc_cc()) return control_handover();     // bcc.s   handover
    if (!script_step(rom_special_end_scripts)) return control_handover();
    rmw<B>(A[6] + ship::special, or_<B>, 0x10);  // ori.b   #$10,$3f(a6)
    wr<B>(A[6] + ship::recoil, move<B>(42));     // move.b  #42,$3d(a6)
    rmw<B>(A[6] + ship::special, or_<B>, 0x02);  // ori.b   #2,$3f(a6)
    clr<W>(A[6] + ship::script_cd);              // clr.w   $40(a6)
    JSR(0x006BF8, pair_records_arm);             // bsr.w   pair_records_arm
    return cool_down_frame();
}

// The end of the special attack: the end phase begins this frame.
static void special_end() {
    rmw<B>(A[6] + ship::special, or_<B>, 0x08);                        // ori.b   #8,$3f(a6)
    rmw<B>(A[6] + ship::state, or_<B>, 0x40);                          // ori.b   #$40,(a6)
    rmw<B>(A[6] + ship::special, and_<B>, 0xFC);                       // andi.b  #$fc,$3f(a6)
    clr<W>(A[6] + ship::script_cd);                                    // clr.w   $40(a6)
    clr<B>(A[6] + ship::boost);                                        // clr.b   $27(a6)
    put(D[0], move<L>(rd<L>(rom_special_end_sound + sext<W>(D[6]))));  // move.l  end_sound(pc,d6.w),d0
    JSR(0x006B72, sound_request);                                      // jsr     sound_request
    HELPER(sound_on_voice(0x006B82, 0x0100072A));
    rmw<W>(A[6] + ship::pitch, add<W>, 0x0100);  // addi.w  #$100,$44(a6)
    return end_phases();
}

// The special attack: start script, then sustain while the gauge lasts.
static void special_attack() {
    btst<B>(1, rd<B>(A[6] + ship::special));    // btst    #1,$3f(a6)
    if (cc_ne()) {                              // beq.s   .start
        rmw<W>(A[6] + ship::gauge, sub<W>, 4);  // subq.w  #4,$46(a6)
        if (cc_mi()) {                          // bpl.s   .sustain
            clr<W>(A[6] + ship::gauge);         // clr.w   $46(a6)
            return special_end();
        }
        wr<W>(A[6] + ship::code,
              move<W>(rd<W>(rom_special_sustain_frame + sext<W>(D[5]))));  // move.w  sustain(pc,d5.w),$c(a6)
        rmw<B>(A[6] + ship::state, or_<B>, 0x40);                          // ori.b   #$40,(a6)
        rmw<W>(A[6] + ship::pitch, add<W>, 13);                            // addi.w  #13,$44(a6)
        tst<B>(rd<B>(A[6] + ship::boost));                                 // tst.b   $27(a6)
        if (cc_ne()) {                                                     // beq.s   .noboost
            rmw<W>(A[6] + ship::pitch, add<W>, 80);                        // addi.w  #80,$44(a6)
            rmw<B>(A[6] + ship::boost, sub<B>, 3);                         // subq.b  #3,$27(a6)
            if (cc_cs()) clr<B>(A[6] + ship::boost);                       // bcc.s / clr.b $27(a6)
        }
        put<W>(D[0], move<W>(rd<W>(A[6] + ship::pitch)));  // move.w  $44(a6),d0
        put<W>(D[0], asr<W>(4, D[0]));                     // asr.w   #4,d0
        put<W>(D[0], sub<W>(1, D[0]));                     // subq.w  #1,d0
        put<W>(D[0], and_<W>(0x00FF, D[0]));               // andi.w  #$ff,d0
        voice_bit();
        JSR(0x006B3A, sound_pitch_offset);                        // jsr     sound_pitch_offset
        cmp<W>(0x1000, rd<W>(A[6] + ship::pitch));                // cmpi.w  #$1000,$44(a6)
        if (cc_gt()) wr<W>(A[6] + ship::pitch, move<W>(0x1000));  // ble.s / move.w #$1000,$44(a6)
        return control_handover();
    }
    rmw<B>(A[6] + ship::charge, add<B>, 2);              // addq.b  #2,$43(a6)
    tst<B>(rd<B>(A[6] + ship::script_cd));               // tst.b   $40(a6)
    if (cc_mi()) return control_handover();              // bmi.s   handover
    rmw<B>(A[6] + ship::script_cd, sub<B>, 1);           // subq.b  #1,$40(a6)
    if (cc_cc()) return control_handover();              // bcc.s   handover
    rmw<B>(A[6] + ship::special, bset<B>, 0);            // bset    #0,$3f(a6)
    if (cc_eq()) {                                       // bne.s   .step
        rmw<B>(A[6] + ship::state, or_<B>, 0x40);        // ori.b   #$40,(a6)
        rmw<B>(A[6] + ship::special, or_<B>, 0x80);      // ori.b   #$80,$3f(a6)
        rmw<W>(A[1], add<W>, 0x0400);                    // addi.w  #$400,(a1)
        wr<B>(A[6] + ship::burst_timer, move<B>(0xFF));  // move.b  #$ff,$26(a6)
        clr<W>(A[6] + ship::pitch);                      // clr.w   $44(a6)
        clr<L>(A[6] + ship::script_cd);                  // clr.l   $40(a6)
        clr<W>(A[6] + ship::byte78);                     // clr.w   $4e(a6)
        clr<B>(A[6] + ship::burst_left);                 // clr.b   $2b(a6)
        HELPER(sound_on_voice(0x006ADA, 0x01000729));
    }
    if (script_step(rom_special_start_scripts)) rmw<B>(A[6] + ship::special, or_<B>, 0x02);  // ori.b   #2,$3f(a6)
    return control_handover();
}

// The common tail of every flying state: flame, gauge drain, special attack.
static void control_common_tail() {
    JSR(0x006A94, ship_index_load);  // bsr.w   ship_index_load
    JSR(0x006A98, ship_flame_step);  // bsr.w   ship_flame_step
    player_index_x2();
    A[1] = ram_gauge_drain;                      // lea     ram_gauge_drain,a1
    adda_w(A[1], D[7]);                          // adda.w  d7,a1
    tst<W>(rd<W>(A[1]));                         // tst.w   (a1)
    if (cc_ne()) {                               // beq.s   .nodrain
        rmw<W>(A[6] + ship::gauge, sub<W>, 40);  // subi.w  #40,$46(a6)
        if (cc_mi()) {                           // bpl.s   .drain
            clr<W>(A[6] + ship::gauge);          // clr.w   $46(a6)
            clr<W>(A[1]);                        // clr.w   (a1)
        } else {
            rmw<W>(A[1], sub<W>, 40);   // subi.w  #40,(a1)
            if (cc_cs()) clr<W>(A[1]);  // bcc.s / clr.w (a1)
        }
    }
    btst<B>(3, rd<B>(A[6] + ship::special));      // btst    #3,$3f(a6)
    if (cc_ne()) return end_phases();             // bne.w   .end_phases
    tst<W>(rd<W>(A[6] + ship::gauge));            // tst.w   $46(a6)
    if (cc_ne()) {                                // beq.s   .nogauge
        btst<B>(6, rd<B>(A[0]));                  // btst    #6,(a0)
        if (cc_ne()) return special_attack();     // bne.w   .special
        btst<B>(2, rd<B>(A[6] + ship::special));  // btst    #2,$3f(a6)
        if (cc_ne()) return special_end();        // bne.w   .special_end
    }
    btst<B>(7, rd<B>(A[6] + ship::special));  // btst    #7,$3f(a6)
    if (cc_ne()) return special_attack();     // bne.w   .special
    clr<B>(A[6] + ship::script_cd);           // clr.b   $40(a6)
    tst<B>(rd<B>(A[6] + ship::special));      // tst.b   $3f(a6)
    if (cc_ne()) special_clear();
    return control_handover();
}

// The end of a life: the task ends; the record keeps what the next ship needs.
static void life_lost() {
    player_index_x2();
    A[1] = ram_lives_p1;                                 // lea     ram_lives_p1,a1
    adda_w(A[1], D[7]);                                  // adda.w  d7,a1
    rmw<W>(A[1], sub<W>, 1);                             // subq.w  #1,(a1)
    put<B>(D[0], move<B>(0x20));                         // move.b  #$20,d0
    tst<B>(rd<B>(A[5] + 7));                             // tst.b   7(a5)
    if (cc_ne()) put<B>(D[0], move<B>(0x40));            // beq.s / move.b #$40,d0
    rmw<B>(ram_game_flags_low, or_<B>, D[0]);            // or.b    d0,ram_game_flags_low
    tst<W>(rd<W>(A[1]));                                 // tst.w   (a1)
    if (cc_ne()) {                                       // beq.s   .last
        push(move<W>(rd<W>(A[6] + ship::axis_offset)));  // move.w  $24(a6),-(a7)
        push(move<W>(rd<W>(A[6] + ship::kept_word)));    // move.w  $1e(a6),-(a7)
        push(move<W>(rd<W>(A[6] + ship::sub_level)));    // move.w  $22(a6),-(a7)
        push(move<W>(rd<W>(A[6] + ship::gauge)));        // move.w  $46(a6),-(a7)
        A[1] = A[6] + ship::box_plus_a;                  // lea     $10(a6),a1
        put(D[0], moveq(15));                            // moveq   #15,d0
        do {
            clr<L>(postinc(A[1]));                           // clr.l   (a1)+
        } while (dbra(D[0]));                                // dbra    d0
        put<W>(D[0], move<W>(rd<W>(A[6] + ship::state)));    // move.w  (a6),d0
        put<W>(D[0], and_<W>(0x2000, D[0]));                 // andi.w  #$2000,d0
        put<W>(D[0], or_<W>(0x0100, D[0]));                  // ori.w   #$100,d0
        wr<W>(A[6] + ship::state, move<W>(D[0]));            // move.w  d0,(a6)
        wr<W>(A[6] + ship::gauge, move<W>(pop<W>()));        // move.w  (a7)+,$46(a6)
        wr<W>(A[6] + ship::sub_level, move<W>(pop<W>()));    // move.w  (a7)+,$22(a6)
        wr<W>(A[6] + ship::kept_word, move<W>(pop<W>()));    // move.w  (a7)+,$1e(a6)
        wr<W>(A[6] + ship::axis_offset, move<W>(pop<W>()));  // move.w  (a7)+,$24(a6)
    } else {
        A[1] = A[6];           // movea.l a6,a1
        put(D[0], moveq(19));  // moveq   #19,d0
        do {
            clr<L>(postinc(A[1]));  // clr.l   (a1)+
        } while (dbra(D[0]));       // dbra    d0
    }
    wr<W>(ram_no_fire_timer, move<W>(180));  // move.w  #180,ram_no_fire_timer
    clr<W>(A[5]);                            // clr.w   (a5)
    RTS();                                   // rts
}

// A destroyed ship: the debris, then the fall and the death script, or the
// last ship's countdown.
static void control_destroyed() {
    JSR(0x006B9E, debris_update);                                 // bsr.w   debris_update
    btst<B>(7, rd<B>(A[6] + ship::flags1));                       // btst    #7,1(a6)
    if (cc_ne()) {                                                // beq.s   .fall
        btst<B>(ship::bit_countdown, rd<B>(A[6] + ship::state));  // btst    #2,(a6)
        if (cc_eq()) {                                            // bne.s   .count
            rmw<W>(A[6] + ship::tilt, sub<W>, 1);                 // subq.w  #1,$18(a6)
            if (cc_cc()) RTS();                                   // bcc.s   .rts
            wr<W>(A[6] + ship::tilt, move<W>(1));                 // move.w  #1,$18(a6)
            rmw<L>(A[6] + ship::box_b, add<L>, 4);                // addq.l  #4,$14(a6)
            A[0] = rd<L>(A[6] + ship::box_b);                     // movea.l $14(a6),a0
            cmp<L>(0xFFFFFFFF, rd<L>(A[0]));                      // cmpi.l  #-1,(a0)
            if (cc_ne()) RTS();                                   // bne.s   .rts
            wr<W>(A[6] + ship::tilt, move<W>(60));                // move.w  #60,$18(a6)
            rmw<B>(A[6] + ship::state, or_<B>, 0x04);             // ori.b   #4,(a6)
        }
        rmw<W>(A[6] + ship::tilt, sub<W>, 1);  // subq.w  #1,$18(a6)
        if (cc_mi()) return life_lost();       // bmi.w   .lost
        RTS();                                 // rts
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + ship::box_plus_a)));          // move.w  $10(a6),d0
    rmw<W>(A[6] + ship::pos_a, sub<W>, D[0]);                       // sub.w   d0,2(a6)
    cmp<W>(0x0600, rd<W>(A[6] + ship::pos_a));                      // cmpi.w  #$600,2(a6)
    if (cc_lt()) wr<W>(A[6] + ship::pos_a, move<W>(0x0600));        // bge.s / move.w #$600,2(a6)
    rmw<W>(A[6] + ship::tilt, sub<W>, 1);                           // subq.w  #1,$18(a6)
    if (cc_cc()) RTS();                                             // bcc.s   .rts
    A[0] = rd<L>(A[6] + ship::box_b);                               // movea.l $14(a6),a0
    wr<W>(A[6] + ship::tilt, move<W>(rd<W>(postinc(A[0]))));        // move.w  (a0)+,$18(a6)
    if (cc_mi()) return life_lost();                                // bmi.w   .lost
    wr<W>(A[6] + ship::code, move<W>(rd<W>(postinc(A[0]))));        // move.w  (a0)+,$c(a6)
    wr<W>(A[6] + ship::box_plus_a, move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,$10(a6)
    wr<L>(A[6] + ship::box_b, move<L>(A[0]));                       // move.l  a0,$14(a6)
    RTS();                                                          // rts
}

// A hit: debris, sounds, the loss bookkeeping, the items dropped, and the
// destroyed state from this frame on.
static void control_hit() {
    JSR(0x00696C, debris_spawn);    // bsr.w   debris_spawn
    wr<W>(ram_10DD28, move<W>(1));  // move.w  #1,ram_10DD28
    clear_pan_request_if_asked();
    clr<L>(ram_stage_frames);  // clr.l   ram_stage_frames
    player_index_x2();
    A[1] = ram_player_state;       // lea     ram_player_state,a1
    adda_w(A[1], D[7]);            // adda.w  d7,a1
    wr<W>(A[1], move<W>(1));       // move.w  #1,(a1)   keep the levels
    wr<W>(A[1] + 4, move<W>(1));   // move.w  #1,4(a1)  respawn in place
    rmw<W>(A[1] + 16, add<W>, 2);  // addq.w  #2,16(a1)
    voice_bit();
    JSR(0x00699E, sound_stop_mask);                             // jsr     sound_stop_mask
    put<W>(D[5], move<W>(rd<W>(A[6] + ship::choice)));          // move.w  $1c(a6),d5
    put<W>(D[5], add<W>(D[5], D[5]));                           // add.w   d5,d5
    put<W>(D[5], add<W>(D[5], D[5]));                           // add.w   d5,d5
    put(D[0], move<L>(rd<L>(rom_lost_sound + sext<W>(D[5]))));  // move.l  lost_sound(pc,d5.w),d0
    put<B>(D[1], move<B>(rd<B>(A[5] + 7)));                     // move.b  7(a5),d1
    put<B>(D[1], or_<B>(0x80, D[1]));                           // ori.b   #$80,d1
    JSR(0x0069BA, sound_request_channel);                       // jsr     sound_request_channel
    A[1] = ram_player_offsets;                                  // lea     ram_player_offsets,a1
    tst<B>(rd<B>(A[5] + 7));                                    // tst.b   7(a5)
    if (cc_ne()) A[1] += offsets_p2_delta;                      // beq.s / lea $62(a1),a1
    clr<L>(A[1]);                                               // clr.l   (a1)
    clr<B>(A[6] + ship::special);                               // clr.b   $3f(a6)
    player_index_x2();
    clr<W>(ram_player_gauge + lo<W>(D[7]));                            // clr.w   ram_player_gauge(d7.w)
    put<W>(D[0], move<W>(rd<W>(ram_bonus_counter_p1 + lo<W>(D[7]))));  // move.w  counter(d7.w),d0
    put<W>(D[1], move<W>(D[0]));                                       // move.w  d0,d1
    put<W>(D[1], lsr<W>(2, D[1]));                                     // lsr.w   #2,d1
    put<W>(D[0], sub<W>(D[1], D[0]));                                  // sub.w   d1,d0
    wr<W>(ram_bonus_counter_p1 + lo<W>(D[7]), move<W>(D[0]));          // move.w  d0,counter(d7.w)
    put<W>(D[4], move<W>(D[7]));                                       // move.w  d7,d4
    put<W>(D[4], lsr<W>(1, D[4]));                                     // lsr.w   #1,d4
    rmw<B>(ram_bonus_meter_bits + lo<W>(D[4]), bclr<B>, 0);            // bclr    #0,ram_bonus_meter_bits(d4.w)
    // Items: four on the last life, otherwise one more than the ships lost
    // so far (at most four).
    put<W>(D[4], move<W>(D[7]));                                     // move.w  d7,d4
    put(D[7], moveq(3));                                             // moveq   #3,d7
    cmp<W>(1, rd<W>(ram_lives_p1 + lo<W>(D[4])));                    // cmpi.w  #1,ram_lives_p1(d4.w)
    if (cc_ne()) {                                                   // beq.s   .drop
        put<W>(D[7], move<W>(rd<W>(ram_ships_lost + lo<W>(D[4]))));  // move.w  ships_lost(d4.w),d7
        rmw<W>(ram_ships_lost + lo<W>(D[4]), add<W>, 1);             // addq.w  #1,ships_lost(d4.w)
        cmp<W>(3, D[7]);                                             // cmpi.w  #3,d7
        if (cc_hi()) put(D[7], moveq(3));                            // bls.s / moveq #3,d7
    }
    do {
        put(D[0], moveq(4));                                        // moveq   #4,d0
        JSR(0x006A32, alloc_pool_b95c);                             // jsr     alloc_pool_b95c
    } while (dbra(D[7]));                                           // dbra    d7
    rmw<W>(A[6] + ship::state, and_<W>, 0x2000);                    // andi.w  #$2000,(a6)
    rmw<B>(A[6] + ship::state, or_<B>, 0x01);                       // ori.b   #1,(a6)
    cmp<W>(1, rd<W>(ram_lives_p1 + lo<W>(D[4])));                   // cmpi.w  #1,ram_lives_p1(d4.w)
    if (cc_eq()) {                                                  // bne.s   .script
        rmw<B>(A[6] + ship::flags1, or_<B>, 0x80);                  // ori.b   #$80,1(a6)
        wr<W>(A[6] + ship::tilt, move<W>(1));                       // move.w  #1,$18(a6)
        wr<L>(A[6] + ship::box_b, move<L>(rom_last_death_script));  // move.l  #rom_last_death_script,$14(a6)
    } else {
        A[0] = rd<L>(rom_ship_death_scripts + sext<W>(D[5]));           // movea.l death(pc,d5.w),a0
        wr<W>(A[6] + ship::tilt, move<W>(rd<W>(postinc(A[0]))));        // move.w  (a0)+,$18(a6)
        wr<W>(A[6] + ship::code, move<W>(rd<W>(postinc(A[0]))));        // move.w  (a0)+,$c(a6)
        wr<W>(A[6] + ship::box_plus_a, move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,$10(a6)
        wr<L>(A[6] + ship::box_b, move<L>(A[0]));                       // move.l  a0,$14(a6)
    }
    return control_destroyed();
}

// The write-back of the frame's position, with the cool-down push back.
static void control_write_back() {
    btst<B>(4, rd<B>(A[6] + ship::special));                               // btst    #4,$3f(a6)
    if (cc_ne()) {                                                         // beq.s   .store
        tst<B>(rd<B>(A[6] + ship::recoil));                                // tst.b   $3d(a6)
        if (cc_ne()) {                                                     // beq.s   .norecoil
            put(D[0], moveq(0));                                           // moveq   #0,d0
            put<B>(D[0], move<B>(rd<B>(A[6] + ship::recoil)));             // move.b  $3d(a6),d0
            put<W>(D[1], move<W>(rd<W>(rom_recoil_steps + lo<W>(D[0]))));  // move.w  recoil(pc,d0.w),d1
            rmw<W>(A[6] + ship::offset_a, sub<W>, D[1]);                   // sub.w   d1,6(a6)
            rmw<B>(A[6] + ship::recoil, sub<B>, 2);                        // subq.b  #2,$3d(a6)
        }
        tst<W>(rd<W>(ram_push_back));                 // tst.w   ram_push_back
        if (cc_ne()) {                                // beq.s   .nopush
            rmw<W>(A[6] + ship::move_a, sub<W>, 72);  // subi.w  #72,$30(a6)
            put<W>(D[2], sub<W>(72, D[2]));           // subi.w  #72,d2
        }
        cmp<W>(0x05FF, D[2]);  // cmpi.w  #$5ff,d2
        if (cc_le()) {         // bgt.s   .store
            // The shortfall below the bound is taken out of the frame's
            // axis-A movement, as the bound clamps of the movement do.
            put<W>(D[0], move<W>(0x0600));              // move.w  #$600,d0
            put<W>(D[0], sub<W>(D[2], D[0]));           // sub.w   d2,d0
            rmw<W>(A[6] + ship::move_a, add<W>, D[0]);  // add.w   d0,$30(a6)
            put<W>(D[2], move<W>(0x0600));              // move.w  #$600,d2
        }
    }
    wr<W>(A[6] + ship::pos_a, move<W>(D[2]));  // move.w  d2,2(a6)
    wr<W>(A[6] + ship::pos_b, move<W>(D[3]));  // move.w  d3,4(a6)
    return control_common_tail();
}

// No movement this frame: the tilt returns, the pan request is made.
static void control_still() {
    JSR(0x006A6E, ship_tilt_return);                   // bsr.w   ship_tilt_return
    JSR(0x006A72, player_pan_request);                 // bsr.w   player_pan_request
    put<W>(D[2], move<W>(rd<W>(A[6] + ship::pos_a)));  // move.w  2(a6),d2
    put<W>(D[3], move<W>(rd<W>(A[6] + ship::pos_b)));  // move.w  4(a6),d3
    return control_write_back();
}

// A move by speed +26 and direction +27, its deltas kept in +48/+50.
static void control_move() {
    JSR(0x006A7E, move_object);                        // jsr     move_object
    wr<W>(A[6] + ship::move_a, move<W>(D[2]));         // move.w  d2,$30(a6)
    wr<W>(A[6] + ship::move_b, move<W>(D[3]));         // move.w  d3,$32(a6)
    JSR(0x006A8C, player_pan_request);                 // bsr.w   player_pan_request
    put<W>(D[2], move<W>(rd<W>(A[6] + ship::pos_a)));  // move.w  2(a6),d2
    put<W>(D[3], move<W>(rd<W>(A[6] + ship::pos_b)));  // move.w  4(a6),d3
}

// A ship stopped at a side bound.
static void side_bound(uint32_t bound) {
    put<W>(D[3], move<W>(bound));        // move.w  #bound,d3
    clr<W>(A[6] + ship::move_b);         // clr.w   $32(a6)
    tst<W>(rd<W>(ram_stage_task_word));  // tst.w   ram_stage_task_word
    if (cc_ne()) clr<W>(ram_10DD28);     // beq.s / clr.w ram_10DD28
}

// The stick: speed, direction, movement, bounds and tilt.
static void control_steer() {
    // Speed: button 1 held slows the ship down, released it speeds up again.
    bool slowing = false;
    btst<B>(4, rd<B>(A[0]));                  // btst    #4,(a0)
    if (cc_ne()) {                            // beq.s   .faster
        tst<B>(rd<B>(A[6] + ship::special));  // tst.b   $3f(a6)
        slowing = cc_eq();                    // bne.s   .faster
    }
    if (slowing) {
        rmw<B>(A[6] + ship::slow_timer, sub<B>, 1);                    // subq.b  #1,$28(a6)
        if (cc_cs()) {                                                 // bcc.s   .steer
            wr<B>(A[6] + ship::slow_timer, move<B>(1));                // move.b  #1,$28(a6)
            put<B>(D[0], move<B>(rd<B>(A[6] + ship::default_speed)));  // move.b  $29(a6),d0
            put<B>(D[0], sub<B>(9, D[0]));                             // subi.b  #9,d0
            cmp<B>(rd<B>(A[6] + ship::speed), D[0]);                   // cmp.b   $1a(a6),d0
            if (cc_ne()) rmw<B>(A[6] + ship::speed, sub<B>, 1);        // beq.s / subq.b #1,$1a(a6)
        }
    } else {
        put<B>(D[0], move<B>(rd<B>(A[6] + ship::speed)));  // move.b  $1a(a6),d0
        cmp<B>(rd<B>(A[6] + ship::default_speed), D[0]);   // cmp.b   $29(a6),d0
        if (cc_ne()) {                                     // beq.s   .rest
            rmw<B>(A[6] + ship::speed, add<B>, 1);         // addq.b  #1,$1a(a6)
        } else {
            wr<B>(A[6] + ship::slow_timer, move<B>(9));  // move.b  #9,$28(a6)
        }
    }
    put(D[0], moveq(0x0F));                                                             // moveq   #$f,d0
    put<B>(D[0], and_<B>(rd<B>(A[0]), D[0]));                                           // and.b   (a0),d0
    wr<B>(A[6] + ship::direction, move<B>(rd<B>(rom_stick_directions + lo<W>(D[0]))));  // move.b  dirs(pc,d0.w),$1b(a6)
    if (cc_mi()) return control_still();                                                // bmi.w   .still
    HELPER(control_move());
    btst<B>(2, rd<B>(A[0]));                                // btst    #2,(a0)
    if (cc_ne()) {                                          // beq.s   .right
        cmp<W>(0x0200, D[3]);                               // cmpi.w  #$200,d3
        if (cc_le()) side_bound(0x0200);                    // bgt.s   .ltilt
        cmp<W>(0xFFF8, rd<W>(A[6] + ship::tilt));           // cmpi.w  #-8,$18(a6)
        if (cc_ne()) rmw<W>(A[6] + ship::tilt, sub<W>, 1);  // beq.s / subq.w #1,$18(a6)
    } else {
        btst<B>(3, rd<B>(A[0]));                                // btst    #3,(a0)
        if (cc_ne()) {                                          // beq.s   .level
            cmp<W>(0x3A00, D[3]);                               // cmpi.w  #$3a00,d3
            if (cc_ge()) side_bound(0x3A00);                    // blt.s   .rtilt
            cmp<W>(8, rd<W>(A[6] + ship::tilt));                // cmpi.w  #8,$18(a6)
            if (cc_ne()) rmw<W>(A[6] + ship::tilt, add<W>, 1);  // beq.s / addq.w #1,$18(a6)
        } else {
            JSR(0x006B0E, ship_tilt_return);  // bsr.w   ship_tilt_return
        }
    }
    btst<B>(0, rd<B>(A[0]));                            // btst    #0,(a0)
    if (cc_ne()) {                                      // beq.s   .down
        cmp<W>(0x4500, D[2]);                           // cmpi.w  #$4500,d2
        if (cc_gt()) {                                  // ble.s   .done
            put<W>(D[0], move<W>(D[2]));                // move.w  d2,d0
            put<W>(D[0], sub<W>(0x4500, D[0]));         // subi.w  #$4500,d0
            rmw<W>(A[6] + ship::move_a, sub<W>, D[0]);  // sub.w   d0,$30(a6)
            put<W>(D[2], move<W>(0x4500));              // move.w  #$4500,d2
        }
    } else {
        btst<B>(1, rd<B>(A[0]));                            // btst    #1,(a0)
        if (cc_ne()) {                                      // beq.s   .done
            cmp<W>(0x0600, D[2]);                           // cmpi.w  #$600,d2
            if (cc_lt()) {                                  // bge.s   .done
                put<W>(D[0], move<W>(D[2]));                // move.w  d2,d0
                put<W>(D[0], sub<W>(0x0600, D[0]));         // subi.w  #$600,d0
                rmw<W>(A[6] + ship::move_a, sub<W>, D[0]);  // sub.w   d0,$30(a6)
                put<W>(D[2], move<W>(0x0600));              // move.w  #$600,d2
            }
        }
    }
    return control_write_back();
}

// The stage-exit flight: approach the meeting point, wait for the other
// ship, then climb and shrink until the ship has left the view.
static void exit_flight() {
    clr<L>(A[6] + ship::move_a);                           // clr.l   $30(a6)
    btst<B>(7, rd<B>(ram_exit_flags));                     // btst    #7,ram_exit_flags
    if (cc_eq()) {                                         // bne.s   .running
        put<W>(D[7], move<W>(rd<W>(ram_pan_offset)));      // move.w  ram_pan_offset,d7
        put<W>(D[7], add<W>(0x0A00, D[7]));                // addi.w  #$a00,d7
        rmw<W>(A[6] + ship::pos_b, add<W>, D[7]);          // add.w   d7,4(a6)
        wr<B>(A[6] + ship::speed, move<B>(16));            // move.b  #16,$1a(a6)
        put<W>(D[2], move<W>(0x1E00));                     // move.w  #$1e00,d2
        put<W>(D[3], move<W>(0x2400));                     // move.w  #$2400,d3
        tst<B>(rd<B>(A[5] + 7));                           // tst.b   7(a5)
        if (cc_ne()) put<W>(D[3], move<W>(0x3000));        // beq.s / move.w #$3000,d3
        JSR(0x006A26, distance_to_point);                  // jsr     distance_to_point
        cmp<W>(0x0080, D[0]);                              // cmpi.w  #$80,d0
        if (cc_cc()) {                                     // bcs.s   .arrived
            JSR(0x006A32, angle_from_object);              // jsr     angle_from_object
            wr<B>(A[6] + ship::direction, move<B>(D[1]));  // move.b  d1,$1b(a6)
            rmw<W>(A[6] + ship::pos_b, sub<W>, D[7]);      // sub.w   d7,4(a6)
            clr<W>(A[0]);                                  // clr.w   (a0)
            HELPER(control_move());
            JSR(0x006A46, ship_tilt_return);  // bsr.w   ship_tilt_return
            return control_write_back();
        }
        rmw<W>(A[6] + ship::pos_b, sub<W>, D[7]);  // sub.w   d7,4(a6)
        bool start = true;
        tst<W>(rd<W>(ram_pool_level));                           // tst.w   ram_pool_level
        if (cc_eq()) {                                           // bne.s   .start
            tst<B>(rd<B>(A[5] + 7));                             // tst.b   7(a5)
            if (cc_eq()) {                                       // bne.s   .p2
                btst<B>(3, rd<B>(ram_play_flags));               // btst    #3,ram_play_flags
                start = cc_ne();                                 // bne.s   .start
                if (!start) rmw<B>(ram_exit_flags, bset<B>, 5);  // bset    #5,ram_exit_flags
            } else {
                btst<B>(2, rd<B>(ram_play_flags));               // btst    #2,ram_play_flags
                start = cc_ne();                                 // bne.s   .start
                if (!start) rmw<B>(ram_exit_flags, bset<B>, 6);  // bset    #6,ram_exit_flags
            }
            if (!start) {
                put<B>(D[0], move<B>(rd<B>(ram_exit_flags)));  // move.b  ram_exit_flags,d0
                put<B>(D[0], and_<B>(0x60, D[0]));             // andi.b  #$60,d0
                cmp<B>(0x60, D[0]);                            // cmpi.b  #$60,d0
                start = cc_eq();                               // bne.s   .wait
            }
        }
        if (start) {
            rmw<B>(ram_exit_flags, or_<B>, 0x80);   // ori.b   #$80,ram_exit_flags
            wr<W>(ram_exit_zoom, move<W>(0x0100));  // move.w  #$100,ram_exit_zoom
        }
        clr<W>(A[0]);  // clr.w   (a0)
        return control_still();
    }
    btst<B>(4, rd<B>(ram_exit_flags));                   // btst    #4,ram_exit_flags
    if (cc_ne()) {                                       // beq.s   .hold
        cmp<W>(0x61FF, rd<W>(A[6] + ship::pos_a));       // cmpi.w  #$61ff,2(a6)
        if (cc_le()) {                                   // bgt.s   .gone
            wr<W>(A[6] + ship::speed, move<W>(0x1800));  // move.w  #$1800,$1a(a6)
            JSR(0x006ABE, move_object);                  // jsr     move_object
            // The zoom shrinks by 3 a frame and stops at half size.
            put<W>(D[0], move<W>(rd<W>(ram_exit_zoom)));  // move.w  ram_exit_zoom,d0
            put<W>(D[0], sub<W>(3, D[0]));                // subq.w  #3,d0
            cmp<W>(0x0080, D[0]);                         // cmpi.w  #$80,d0
            if (cc_lt()) put<W>(D[0], move<W>(0x0080));   // bge.s / move.w #$80,d0
            wr<W>(ram_exit_zoom, move<W>(D[0]));          // move.w  d0,ram_exit_zoom
        } else {
            rmw<B>(ram_exit_flags, bset<B>, 0);  // bset    #0,ram_exit_flags
        }
    }
    clr<W>(A[0]);  // clr.w   (a0)
    return control_still();
}

// The stage clear: invulnerable, no fire; stage 5 flies the ship off.
static void control_stage_clear() {
    input_bytes_a0();
    tst<W>(rd<W>(ram_exit_flags));              // tst.w   ram_exit_flags
    if (cc_ne()) return exit_flight();          // bne.w   .exit
    JSR(0x0069D6, ship_index_load);             // bsr.w   ship_index_load
    rmw<B>(A[6] + ship::flags1, bset<B>, 2);    // bset    #2,1(a6)
    if (cc_eq()) {                              // bne.s   .latched
        wr<W>(A[6] + ship::pitch, move<W>(1));  // move.w  #1,$44(a6)
        clear_pan_request_if_asked();
        wr<B>(A[6] + ship::invuln, move<B>(0xFF));       // move.b  #$ff,$3e(a6)
        clr<W>(A[6] + ship::interval_cd);                // clr.w   $2a(a6)
        wr<B>(A[6] + ship::burst_timer, move<B>(0xFF));  // move.b  #$ff,$26(a6)
    }
    rmw<B>(A[6] + ship::state, bclr<B>, ship::bit_hit);  // bclr    #4,(a6)
    clr<L>(A[6] + ship::move_a);                         // clr.l   $30(a6)
    cmp<W>(5, rd<W>(ram_stage_id));                      // cmpi.w  #5,ram_stage_id
    if (cc_eq()) {                                       // bne.s   .other
        cmp<W>(0x61FF, rd<W>(A[6] + ship::pos_a));       // cmpi.w  #$61ff,2(a6)
        if (cc_le()) {                                   // bgt.s   .off
            wr<W>(A[6] + ship::speed, move<W>(0x2C00));  // move.w  #$2c00,$1a(a6)
            JSR(0x006A12, move_object);                  // jsr     move_object
        }
        clr<W>(A[0]);  // clr.w   (a0)
        return control_common_tail();
    }
    HELPER(read_player_inputs());
    rmw<W>(A[0], and_<W>, 0x0F0F);  // andi.w  #$f0f,(a0)
    return control_steer();
}

GAME_ROUTINE(0x0068E4, player_control) {
    btst<B>(2, rd<B>(ram_game_flags));  // btst    #2,ram_game_flags
    if (cc_ne()) RTS();                 // bne.w   .rts
    tst<W>(rd<W>(ram_set_piece));       // tst.w   ram_set_piece
    if (cc_ne()) RTS();                 // bne.w   .rts
    // The entry glide after a spawn.
    player_index_x2();
    A[0] = ram_entry_glide;                        // lea     ram_entry_glide,a0
    adda_w(A[0], D[7]);                            // adda.w  d7,a0
    put<W>(D[0], move<W>(rd<W>(A[0])));            // move.w  (a0),d0
    if (cc_ne()) {                                 // beq.s   .noglide
        put<W>(D[0], lsr<W>(4, D[0]));             // lsr.w   #4,d0
        put<W>(D[0], add<W>(2, D[0]));             // addq.w  #2,d0
        rmw<W>(A[0], sub<W>, D[0]);                // sub.w   d0,(a0)
        if (cc_cs()) clr<W>(A[0]);                 // bcc.s / clr.w (a0)
        put<W>(D[0], lsl<W>(5, D[0]));             // lsl.w   #5,d0
        rmw<W>(A[6] + ship::pos_a, add<W>, D[0]);  // add.w   d0,2(a6)
        JSR(0x006922, ship_index_load);            // bsr.w   ship_index_load
        JSR(0x006926, ship_flame_step);            // bsr.w   ship_flame_step
        TAIL(ship_frame_select);                   // bra.w   ship_frame_select
    }
    // The ship shown on the player-select screen.
    cmp<W>(11, rd<W>(ram_game_mode));  // cmpi.w  #11,ram_game_mode
    if (cc_eq()) {                     // bne.s   .play
        input_bytes_a0();
        put<W>(D[0], move<W>(0xB600));                           // move.w  #$b600,d0
        put<W>(D[1], move<W>(rd<W>(ram_select_scroll_p1)));      // move.w  scroll_p1,d1
        tst<B>(rd<B>(A[5] + 7));                                 // tst.b   7(a5)
        if (cc_ne()) {                                           // beq.s   .p1
            put<W>(D[0], move<W>(0x8600));                       // move.w  #$8600,d0
            put<W>(D[1], move<W>(rd<W>(ram_select_scroll_p2)));  // move.w  scroll_p2,d1
        }
        put<W>(D[0], sub<W>(D[1], D[0]));            // sub.w   d1,d0
        wr<W>(A[6] + ship::pos_a, move<W>(0x2780));  // move.w  #$2780,2(a6)
        wr<W>(A[6] + ship::pos_b, move<W>(D[0]));    // move.w  d0,4(a6)
        btst<B>(2, rd<B>(ram_select_flags));         // btst    #2,ram_select_flags
        if (cc_ne()) RTS();                          // bne.w   .rts
        return control_common_tail();
    }
    btst<B>(ship::bit_destroyed, rd<B>(A[6] + ship::state));  // btst    #0,(a6)
    if (cc_ne()) return control_destroyed();                  // bne.w   .destroyed
    btst<B>(0, rd<B>(ram_game_flags));                        // btst    #0,ram_game_flags
    if (cc_ne()) return control_stage_clear();                // bne.w   .clear
    // Stage restart.
    rmw<B>(A[6] + ship::state, bclr<B>, ship::bit_restart);  // bclr    #5,(a6)
    if (cc_ne()) {                                           // beq.s   .norestart
        clear_pan_request_if_asked();
        wr<B>(A[6] + ship::speed, move<B>(rd<B>(A[6] + ship::default_speed)));  // move.b  $29(a6),$1a(a6)
        wr<B>(A[6] + ship::invuln, move<B>(150));                               // move.b  #150,$3e(a6)
        put(D[0], move<L>(0x0D000F00));                                         // move.l  #$0d000f00,d0
        tst<B>(rd<B>(A[5] + 7));                                                // tst.b   7(a5)
        if (cc_ne()) put(D[0], move<L>(0x0D002D00));                            // beq.s / move.l #$0d002d00,d0
        wr<L>(A[6] + ship::pos_a, move<L>(D[0]));                               // move.l  d0,2(a6)
        wr<W>(ram_10DD28, move<W>(1));                                          // move.w  #1,ram_10DD28
    }
    // Invulnerability and hits.
    tst<B>(rd<B>(A[6] + ship::invuln));                       // tst.b   $3e(a6)
    if (cc_ne()) {                                            // beq.s   .vulnerable
        rmw<B>(A[6] + ship::state, bclr<B>, ship::bit_hit);   // bclr    #4,(a6)
        cmp<B>(0xFF, rd<B>(A[6] + ship::invuln));             // cmpi.b  #$ff,$3e(a6)
        if (cc_ne()) rmw<B>(A[6] + ship::invuln, sub<B>, 1);  // beq.s / subq.b #1,$3e(a6)
    } else {
        rmw<B>(A[6] + ship::state, bclr<B>, ship::bit_hit);  // bclr    #4,(a6)
        if (cc_ne()) return control_hit();                   // bne.w   .hit
    }
    HELPER(read_player_inputs());
    clr<L>(A[6] + ship::move_a);                    // clr.l   $30(a6)
    btst<B>(6, rd<B>(ram_stage_obj_flags));         // btst    #6,ram_stage_obj_flags
    if (cc_ne()) {                                  // beq.s   .free
        clr<W>(A[6] + ship::pitch);                 // clr.w   $44(a6)
        rmw<W>(A[0], and_<W>, 0x0F0F);              // andi.w  #$f0f,(a0)
        wr<B>(A[6] + ship::invuln, move<B>(0xFF));  // move.b  #$ff,$3e(a6)
        tst<W>(rd<W>(ram_exit_flags));              // tst.w   ram_exit_flags
        if (cc_ne()) return exit_flight();          // bne.w   .exit
    }
    cmp<W>(1, rd<W>(ram_stage_position));  // cmpi.w  #1,ram_stage_position
    if (cc_le()) clr<W>(A[0]);             // bgt.s / clr.w (a0)
    return control_steer();
}

GAME_ROUTINE(0x006C92, ship_index_load) {
    put<W>(D[5], move<W>(rd<W>(A[6] + ship::choice)));  // move.w  $1c(a6),d5
    put<W>(D[5], and_<W>(3, D[5]));                     // andi.w  #3,d5
    put<W>(D[5], add<W>(D[5], D[5]));                   // add.w   d5,d5
    put<W>(D[6], move<W>(D[5]));                        // move.w  d5,d6
    put<W>(D[6], add<W>(D[6], D[6]));                   // add.w   d6,d6
    RTS();                                              // rts
}

GAME_ROUTINE(0x006CA2, ship_flame_step) {
    rmw<B>(A[6] + ship::flame_timer, sub<B>, 1);  // subq.b  #1,$39(a6)
    if (cc_cc()) RTS();                           // bcc.s   .rts
    wr<B>(A[6] + ship::flame_timer, move<B>(2));  // move.b  #2,$39(a6)
    rmw<B>(A[6] + ship::flame, add<B>, 9);        // addi.b  #9,$38(a6)
    cmp<B>(72, rd<B>(A[6] + ship::flame));        // cmpi.b  #72,$38(a6)
    if (cc_eq()) clr<B>(A[6] + ship::flame);      // bne.s / clr.b $38(a6)
    RTS();                                        // rts
}

GAME_ROUTINE(0x007D1A, pair_records_arm) {
    A[1] = ram_player_pairs;                // lea     ram_player_pairs,a1
    tst<B>(rd<B>(A[5] + 7));                // tst.b   7(a5)
    if (cc_ne()) A[1] = ram_player_pairs2;  // beq.s / lea pairs2,a1
    wr<W>(A[1], move<W>(0x8000));           // move.w  #$8000,(a1)
    wr<W>(A[1] + 32, move<W>(0x8100));      // move.w  #$8100,32(a1)
    RTS();                                  // rts
}

GAME_ROUTINE(0x00928E, ship_tilt_return) {
    tst<W>(rd<W>(A[6] + ship::tilt));          // tst.w   $18(a6)
    if (cc_eq()) RTS();                        // beq.s   .rts
    if (cc_mi()) {                             // bmi.s   .up
        rmw<W>(A[6] + ship::tilt, add<W>, 1);  // addq.w  #1,$18(a6)
        RTS();                                 // rts
    }
    rmw<W>(A[6] + ship::tilt, sub<W>, 1);  // subq.w  #1,$18(a6)
    RTS();                                 // rts
}

GAME_ROUTINE(0x0092A0, player_pan_request) {
    tst<W>(rd<W>(ram_10DD28));                                 // tst.w   ram_10DD28
    if (cc_eq()) {                                             // bne.s   .follow
        put<W>(D[0], move<W>(rd<W>(ram_player1)));             // move.w  player1,d0
        put<W>(D[1], move<W>(rd<W>(ram_player2)));             // move.w  player2,d1
        put<W>(D[0], eor<W>(D[1], D[0]));                      // eor.w   d1,d0
        if (cc_mi()) {                                         // bpl.s   .follow
            put(D[0], moveq(0));                               // moveq   #0,d0
            put<W>(D[0], move<W>(rd<W>(A[6] + ship::pos_b)));  // move.w  4(a6),d0
            put(D[0], sub<L>(0x1E00, D[0]));                   // subi.l  #$1e00,d0
            DIVS(D[0], 179, 0x0092C6, 0x0092CA);               // divs.w  #179,d0
            put<W>(D[0], lsl<W>(6, D[0]));                     // lsl.w   #6,d0
            put<W>(D[0], sub<W>(rd<W>(ram_stage_pan), D[0]));  // sub.w   ram_stage_pan,d0
            wr<W>(ram_pan_request, move<W>(D[0]));             // move.w  d0,ram_pan_request
            RTS();                                             // rts
        }
    }
    rmw<B>(A[6] + ship::flags1, bclr<B>, 5);               // bclr    #5,1(a6)
    put<W>(D[5], move<W>(rd<W>(A[6] + ship::move_b)));     // move.w  $32(a6),d5
    if (cc_ne()) rmw<B>(A[6] + ship::flags1, bset<B>, 5);  // beq.s / bset #5,1(a6)
    put<W>(D[5], asr<W>(2, D[5]));                         // asr.w   #2,d5
    if (cc_eq()) RTS();                                    // beq.s   .rts
    put<W>(D[0], move<W>(D[5]));                           // move.w  d5,d0
    put<W>(D[0], asr<W>(1, D[0]));                         // asr.w   #1,d0
    put<W>(D[0], add<W>(D[5], D[0]));                      // add.w   d5,d0
    if (cc_mi()) {                                         // bpl.s   .plus
        btst<B>(6, rd<B>(ram_player_edge_flags));          // btst    #6,ram_player_edge_flags
        if (cc_ne()) RTS();                                // bne.s   .rts
    } else {
        btst<B>(7, rd<B>(ram_player_edge_flags));  // btst    #7,ram_player_edge_flags
        if (cc_ne()) RTS();                        // bne.s   .rts
    }
    put<W>(D[1], move<W>(rd<W>(ram_pan_request)));  // move.w  ram_pan_request,d1
    if (cc_ne()) {                                  // beq.s   .add
        put<W>(D[2], move<W>(D[1]));                // move.w  d1,d2
        put<W>(D[2], eor<W>(D[0], D[2]));           // eor.w   d0,d2
        if (cc_pl()) {                              // bmi.s   .add
            // The same sign: the larger request wins.
            tst<W>(D[0]);            // tst.w   d0
            if (cc_mi()) {           // bpl.s   .pos
                cmp<W>(D[1], D[0]);  // cmp.w   d1,d0
                if (cc_ge()) RTS();  // bge.s   .rts
            } else {
                cmp<W>(D[1], D[0]);  // cmp.w   d1,d0
                if (cc_le()) RTS();  // ble.s   .rts
            }
            wr<W>(ram_pan_request, move<W>(D[0]));  // move.w  d0,ram_pan_request
            RTS();                                  // rts
        }
    }
    put<W>(D[1], add<W>(D[0], D[1]));       // add.w   d0,d1
    wr<W>(ram_pan_request, move<W>(D[1]));  // move.w  d1,ram_pan_request
    RTS();                                  // rts
}

}  // namespace game
