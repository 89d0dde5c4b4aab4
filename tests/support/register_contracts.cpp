// The register contracts of the routines that tests stand in and that leave
// registers changed: what each routine's own description says it changes or
// returns (an effect type's init may change more, but the types the tests
// spawn keep every register). A routine that is not listed keeps every register, as every
// library routine does unless its description names the register; the sound
// requests, the sprite appenders that keep A0, the digit printers and the
// tile fills are such routines.
//
// Where a routine sets only a register's low word, the mask says so; where
// its result is a fixed value, `leaves` gives it. Results a stand-in computes
// (an aim's D1, a conversion's D2) are listed as changed: the stand-in's own
// value stands, and a stand-in that leaves the register alone gets a value no
// caller may rely on.
#include <algorithm>
#include <vector>

#include "tests/support/fixture.h"

namespace fixture {

namespace {

// One list shared by the five palette fade rows, so a register added or dropped here changes the
// contract of all five at once. Each row copies the vector when contracts() first runs, so this
// constant must already be constructed by then. Its place in the file does not order it against
// static initializers in other files, so contracts() must not be reached from one of those. D4-D7,
// A5 and A6 are absent, which means a caller may count on them across a fade start. No entry
// carries a mask, so each named register counts as changed in full.
const std::vector<RegisterEffect> kFadeStarter = {changes(d0), changes(d1), changes(d2), changes(d3), changes(a0),
                                                  changes(a1), changes(a2), changes(a3), changes(a4)};

// Builds the table on the first call and returns the same object on every later one. The rows are
// written by subject for the reader and put in address order before anyone can see them, because
// register_contract finds its row by binary search. A row can therefore be added to whichever
// group suits it, without regard to its address.
const std::vector<RegisterContract>& contracts() {
    // The lambda runs once, when control first passes here, and C++ makes other threads that
    // arrive meanwhile wait for it. Building inside a lambda lets the rows be sorted while the
    // vector can still be modified and then frozen as const, so nothing can later disturb the
    // order the search depends on.
    static const std::vector<RegisterContract> table = [] {
        // A row is the routine's entry address, its name and its register effects. Write the
        // address in 24 bits: the lookup clears the top byte of what it is asked for, so a row
        // with a bit set there would never be found. Give each address one row only. The mask
        // matters: leaves(d0, 0xFFFF, 0xFFFF) speaks for the low word alone, so 0x12345678 becomes
        // 0x1234FFFF, while leaves(d1, 0x0000FFFF) fixes all 32 bits. The four aims at a target
        // player list D1 and A1 unconditionally and their other registers through
        // changes_when_found.
        std::vector<RegisterContract> t = {
            // ---- Effects and effect spawners ----
            {0x019E30, "effect_spawn", {changes(d0), leaves(a0, 0x00BF24), changes(a1)}},
            {0x019E88, "effect_table_update", {changes(d0), changes(d7), changes(a0), changes(a1), changes(a6)}},
            {0x02F838,
             "spawn_type75_at_part",
             {changes(d0), changes(d2), leaves(d3, 0x00750000), leaves(a0, 0x00BF24), changes(a1)}},
            // ---- Explosions, fragments, pool objects ----
            {0x049B24, "explosion_spawn", {changes(d1), changes(d2), changes(a0), changes(a2)}},
            {0x049B64, "explosion_pool_update", {changes(d0), changes(d1), changes(d6), changes(d7), changes(a6)}},
            {0x049F8C, "spawn_fragments", {changes(d1), changes(d5), changes(a0), changes(a2)}},
            {0x049FCE,
             "update_fragments",
             {changes(d0), changes(d1), changes(d2), changes(d3), changes(d4, 0xFFFF), changes(d5), changes(d6),
              changes(d7), changes(a0), changes(a1), changes(a2), changes(a4), changes(a6)}},
            {0x04A486,
             "spawn_pool_b95c_objects",
             {changes(d0), changes(d2), changes(d3), changes(d4), changes(d7), changes(a0), changes(a1), changes(a2)}},
            {0x04BF6A,
             "update_attached_objects",
             {changes(d0), changes(d1), changes(d5), changes(d6), changes(d7), changes(a0), changes(a6)}},
            // ---- Score adders ----
            {0x041E4A, "score_add_hit", {changes(d0), changes(a0), leaves(a1, 0x1022E0)}},
            {0x041F58, "score_add_kill", {changes(d3), changes(d4), changes(d5), changes(a0), changes(a1)}},
            {0x041F68,
             "score_add_kill_at",
             {changes(d2), changes(d3), changes(d4), changes(d5), changes(a0), changes(a1)}},
            // ---- Random numbers: the result register only ----
            {0x04FF08, "random_byte", {result(d0, 0xFFFF)}},
            {0x04FF1A, "random_byte_d5", {result(d5, 0xFFFF)}},
            {0x05002C, "random_byte_7f", {result(d0)}},
            {0x0500C0, "random_byte_b", {result(d0, 0xFFFF)}},
            {0x0501D2, "random_byte_3f", {result(d0)}},
            {0x050226, "random_byte_3f_b", {result(d0)}},
            {0x05027A, "random_word", {result(d0)}},
            {0x050390, "random_long", {result(d1)}},
            // ---- Bullets ----
            {0x0510EC, "cancel_bullets", {changes(a0), changes(d0), leaves(d2, 0x40)}},
            {0x051236, "cancel_bullets_chain", {changes(a0), changes(d0), leaves(d2, 0x40), changes(d3, 0xFFFF)}},
            {0x04D740, "bullet_velocity", {changes(d0), changes(d1), result(d2), result(d3), changes(a2), changes(a3)}},
            // ---- Palette fades: a starter arms the fade through fade_arm ----
            // (fade_arm's D0, D1, D2, A0, A1; copying the ranges also moves
            // D3 and A2-A4, as the written starters do).
            {0x045A38, "palette_fade_start", kFadeStarter},
            {0x045AD8, "palette_fade_black", kFadeStarter},
            {0x045B0A, "palette_fade_white", kFadeStarter},
            {0x045BBA, "palette_fade_to_rom_offset", kFadeStarter},
            {0x045DAC, "palette_fade_to_rom_fill", kFadeStarter},
            // ---- Settings block ----
            {0x047410, "eeprom_block_transfer", {result(d0, 0xFF), result(d7, 0xFFFF)}},
            // ---- Status display ----
            {0x04F738,
             "player_status_draw",
             {changes(d0), changes(d1), changes(d2), changes(d3), changes(d4), changes(d5), changes(d6), changes(d7),
              changes(a0), changes(a1)}},
            // ---- Motion and aims ----
            {0x0514A6, "move_object", {changes(d0), changes(d1), result(d2), result(d3)}},
            {0x051804, "move256_object", {changes(d0), changes(d1), result(d2), result(d3)}},
            {0x0514E0,
             "velocity_from_direction",
             {changes(d0, 0xFFFF), changes(d1, 0xFFFF), result(d2), result(d3), changes(a3)}},
            {0x05179C,
             "velocity256_from_direction",
             {changes(d0, 0xFFFF), changes(d1, 0xFFFF), result(d2), result(d3), leaves(a2, 0x05155C), changes(a3)}},
            {0x051852,
             "angle_from_point_to_target_player",
             {result(d1, 0xFFFF), changes(a1), changes_when_found(d0), changes_when_found(d2), changes_when_found(d3),
              changes_when_found(d4)}},
            {0x051874,
             "angle_to_target_player",
             {result(d1, 0xFFFF), changes_when_found(a0), changes(a1), changes_when_found(d0), changes_when_found(d2),
              changes_when_found(d3), changes_when_found(d4)}},
            {0x051A9E,
             "angle256_from_point_to_target_player",
             {result(d1, 0xFFFF), changes(a1), changes_when_found(d0), changes_when_found(d2), changes_when_found(d3),
              changes_when_found(d4)}},
            {0x051AC0,
             "angle256_to_target_player",
             {result(d1, 0xFFFF), changes_when_found(a0), changes(a1), changes_when_found(d0), changes_when_found(d2),
              changes_when_found(d3), changes_when_found(d4)}},
            // ---- Sprite lists ----
            {0x052772, "sprite_put_object", {changes(d0), changes(a0), changes(a1)}},
            {0x0527D0, "sprite_put_regs", {changes(a0), leaves(d6, 0x0100, 0xFFFF), changes(d7, 0xFFFF)}},
            {0x052A9E, "sprite_put_object_staged_d0", {leaves(d0, 0), changes(a0), changes(a1)}},
            {0x052D24, "sprite_put_object_staged_d4", {leaves(d0, 0), changes(a0), changes(a1)}},
            {0x052CCC, "merge_staged_list_d0", {changes(a0), changes(a6)}},
            {0x052F52, "merge_staged_list_d4", {changes(a0), changes(a6)}},
            {0x052FAA, "sprite_put_object_zoom", {changes(d0), changes(d1), changes(a0), changes(a1)}},
            {0x051FE2,
             "sprite_put_shadow_object",
             {changes(d0), changes(d3), changes(d4), changes(d5), changes(d6), changes(d7), changes(a0)}},
            {0x0459EE, "part_records_collect", {changes(a0), leaves(d0, 0xFFFF, 0xFFFF), leaves(d1, 0)}},
            // ---- Tasks ----
            {0x0504F0, "create_task_with_block", {changes(a0), changes(a1), changes(d4), changes(d5)}},
            {0x050564, "kill_task", {changes(d0, 0xFFFF), changes(a0), changes(d1, 0xFFFF)}},
            // ---- Frame wait, inputs, layers ----
            {0x04F35E, "wait_vblank", {changes(d0), changes(d1), changes(d2), changes(d4), changes(d5), changes(a0)}},
            {0x04F420,
             "read_inputs_p1",
             {changes(d0), changes(d1), changes(a1), leaves(a0, 0x104493), leaves(a2, 0x1011E4), leaves(a3, 0x1011EC),
              leaves(a4, 0x101255)}},
            {0x04F43A,
             "read_inputs_p2",
             {changes(d0), changes(d1), changes(a1), leaves(a0, 0x104495), leaves(a2, 0x1011E8), leaves(a3, 0x1011EE),
              leaves(a4, 0x101257)}},
            {0x04F546, "input_edges", {changes(d0), changes(d1), leaves(a0, 0x104499), leaves(a4, 0x101255)}},
            {0x04F5EA, "clear_layer0", {leaves(d0, 0xFFFF, 0xFFFF), leaves(d1, 0), leaves(a0, 0x501000)}},
            {0x04F60C, "clear_layer1", {leaves(d0, 0xFFFF, 0xFFFF), leaves(d1, 0), leaves(a0, 0x601000)}},
            {0x04F650, "clear_layers", {leaves(d0, 0), leaves(d1, 0), leaves(a0, 0x1013D6)}},
            {0x04F656, "clear_layer_scroll", {leaves(d0, 0), leaves(a0, 0x1013D6)}},
            {0x04FDD2, "add_layer_step", {changes(a0)}},
            {0x04FDDE,
             "bin_to_bcd",
             {result(d1), result(d2), result(d3), leaves(d0, 0, 0xFFFF), leaves(d4, 0x0000FFFF), changes(a0)}},
            {0x04771A, "service_release_check", {changes(d0)}},
            // ---- Sound: the requests keep every register; the service does not ----
            {0x065038,
             "sound_irq_service",
             {changes(d0, 0xFFFF), changes(d5), changes(d6), leaves(d7, 0xFFFF, 0xFFFF), changes(a0), changes(a6)}},
            // ---- Screens ----
            {0x0443D8, "select_choice_p1", {result(d1), leaves(a6, 0x10C2BC)}},
            {0x0425D4,
             "select_screen",
             {changes(d0), changes(d1), changes(d2), changes(d3), changes(d4), changes(d5), changes(d6), changes(d7),
              changes(a0), changes(a1), changes(a6)}},
            {0x043332,
             "select_strips_update",
             {changes(d0), changes(d1), changes(d2), changes(d3), changes(d4), changes(d5), changes(d7)}},
            {0x0447A0,
             "select_strips_backdrop",
             {changes(d0), changes(d1), changes(d2), changes(d3), changes(d4), changes(d5), changes(d7)}},
            {0x0447DA, "select_state_mark", {leaves(d1, 0x0000FFFF)}},
            {0x04FE42, "draw_bcd_right_130", {leaves(d3, 0x0130, 0xFFFF)}},
            // ---- Player ----
            {0x005E72,
             "player_collision",
             {changes(d0), changes(d1), changes(d2), changes(d3), changes(d4), changes(d5), changes(d6), changes(d7),
              changes(a0), changes(a1), changes(a5), changes(a6)}},
            {0x009D7A, "shot_list_run", {changes(a6), leaves(d7, 0xFFFF, 0xFFFF)}},
            {0x00AC04, "player_effects_update", {changes(d0), changes(d1), changes(d6), changes(d7), changes(a6)}},
            {0x04EF3C, "layer_lock_by_record", {changes(a0), changes(d0), changes(d1)}},
            // ---- Enemy steps ----
            {0x01B224, "enemy_019EC4_jitter_test", {changes(d0), changes(d3), changes(d4), changes(d6), changes(d7)}},
            {0x0246FE, "enemy_02341A_tether_part", {changes(a0), changes(a1), changes(d5)}},
            {0x024830, "enemy_02341A_pod_core_damage", {changes(d0)}},
            // ---- Large enemies and set pieces ----
            {0x03E084, "layer_paced_move", {changes(d0), changes(d1)}},
            {0x034768, "zoom_parts_alloc", {changes(a0), leaves(d7, 0xFFFF, 0xFFFF), changes(a1), changes(a2)}},
            {0x0347B8, "zoom_parts_free", {changes(d7), changes(a1), changes(a2)}},
            {0x0347E2,
             "zoom_parts_run",
             {changes(d7), changes(a1), changes(a2), changes(d0), changes(d1), changes(d2), changes(d3), changes(d6),
              changes(a0), changes(a3)}},
            {0x039028, "large_enemy_state_reset", {leaves(d0, 0)}},
            {0x03BFFE, "slot_carrier_state_reset", {leaves(d0, 0)}},
            // ---- Service screens ----
            {0x047394,
             "crash_hex_byte",
             {changes(d0, 0xFFFF), changes(d2, 0xFFFF), changes(d4), leaves(d5, 0x101, 0xFFFF)}},
            {0x0473A2, "crash_hex_digit", {changes(d4, 0xFFFF), leaves(d5, 0x101, 0xFFFF)}},
            {0x0473B8,
             "crash_hex_word",
             {changes(d6, 0xFFFF), changes(d2, 0xFFFF), changes(d0, 0xFFFF), changes(d4), leaves(d5, 0x101, 0xFFFF)}},
            {0x04787C,
             "test_menu_chart_draw",
             {changes(d1), changes(d2), changes(d3), changes(d4), changes(d5), changes(d6), changes(d7)}},
            {0x0479A0, "test_menu_items_print", {leaves(d0, 0x18, 0xFFFF)}},
            {0x047DD8,
             "input_test_bits_draw",
             {changes(a4), changes(d1), changes(d2), changes(d3), changes(d5), changes(d7)}},
            {0x046992,
             "memory_viewer_region",
             {changes(d0), changes(d1), changes(d2), changes(d3), changes(d5), changes(a0), changes(a1)}},
        };
        // Needed because the groups above are not in address order: the score adder at 0x041E4A,
        // for one, is written after the attached objects' update at 0x04BF6A. Without the sort the
        // binary search would miss rows that are present, and those routines would pass as keeping
        // every register. Only the address is compared, the same key the lookup uses. std::sort
        // does not keep the written order of equal keys, so with two rows for one address it would
        // be left open which of them is found.
        std::sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.address < b.address; });
        return t;
    }();
    // Returned by reference on purpose: register_contract hands out pointers to the elements, and
    // these must point into the static table. A copy would die with the call and leave them
    // dangling.
    return table;
}

}  // namespace

// Finds the contract of the routine that starts at `address`, or returns nullptr when none is
// listed, which by the rule at the top of the file means that the routine keeps every register and
// is not an error. Only the exact entry address matches; an address inside a routine's body does
// not find the routine. The pointer refers to the shared table, so the caller must not free it,
// and it stays valid from call to call because the table is not altered once built.
const RegisterContract* register_contract(uint32_t address) {
    const auto& t = contracts();
    // The 68000 has a 24-bit address bus, so the top byte of a 32-bit address is dropped before
    // the search: 0xFF04FF08 finds the row of 0x04FF08. lower_bound gives the first row whose
    // address is not below the key. Its comparison takes a row on the left and a plain address on
    // the right, in that order, which spares building a dummy contract to search with.
    auto it = std::lower_bound(t.begin(), t.end(), address & 0xFFFFFF,
                               [](const RegisterContract& c, uint32_t a) { return c.address < a; });
    // lower_bound also stops somewhere when the address is not listed, so its answer has to be
    // checked. For 0x04FF10 it stops at the next row up, 0x04FF1A, and the comparison turns that
    // into nullptr. For 0x070000, above the highest row at 0x065038, it returns end(), which must
    // not be dereferenced; that is why the end test comes first. The key is masked again here, as
    // otherwise an address with its top byte set would reach the right row and then be rejected.
    return it != t.end() && it->address == (address & 0xFFFFFF) ? &*it : nullptr;
}

}  // namespace fixture
