#include "synthetic/stage_tables.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "game/library/records.h"
#include "game/system/stage_records.h"
#include "synthetic/enemies/placed_types.h"
#include "synthetic/play_tables.h"
#include "synthetic/rom_only_tables.h"
#include "synthetic/segmented_enemy_tables.h"
#include "synthetic/set_piece_tables.h"

namespace synthetic {
namespace {

constexpr uint32_t kTiles = 0x0C0000;  // 2048 rows of ten glyph longs
constexpr uint32_t kTileRows = 2048;
constexpr uint32_t kStageBlocks = 0x0C7C00;  // per stage: 3 stream longs, 12 spare, 3 more
constexpr uint32_t kStageTables = 0x0C7E00;  // difficulty bytes, descriptors, object type
constexpr uint32_t kSpawnLists = 0x0C8000;
constexpr uint32_t kScripts = 0x0CA000;  // the event streams (stage 1's first two below)
constexpr uint32_t kScriptsEnd = 0x0D0000;
constexpr uint32_t kObjectInit = kStageTables + 0x100;  // part count 0, then an RTS
constexpr uint32_t kHookRts = kStageTables + 0x104;     // an RTS the stage hook may run
constexpr uint32_t kObjectDelete = 0x0459D6;            // object_delete
constexpr uint16_t kEnemyType = 1;
// Each stage's boss: the segmented enemy, started at the end of every spawn
// list, where the position holds; its death requests the stage clear. The
// demos do not reach it (the third, from a later checkpoint, gets to 608).
constexpr uint16_t kBossAt = 640;

// The glyph longs of the tile streams: attributes in the upper word (bits
// 16-17 clear), the code shifted left by 2 in the lower.
void tile_streams(Image& im) {
    for (uint32_t row = 0; row < kTileRows; ++row) {
        for (uint32_t g = 0; g < 10; ++g) {
            const uint32_t attr = 0x1000u + 0x0100u * (row % 8);
            const uint32_t code = 0x0100u + (row * 10 + g) % 0x0400u;
            im.lng(kTiles + 40 * row + 4 * g, attr << 16 | code << 2);
        }
    }
    // Layer n of stage s starts 160 rows further per layer and stage; the
    // first stage of a game one row further than a later one.
    for (uint32_t s = 0; s < 6; ++s) {
        for (uint32_t n = 0; n < 3; ++n) {
            const uint32_t start = kTiles + 40 * (160 * (3 * s + n) % 1600);
            im.lng(game::rom_tile_streams + 24 * n + 4 * s, start);
            im.lng(game::rom_tile_streams_first + 24 * n + 4 * s, start + 40);
        }
    }
}

// Checkpoints at sections 0, 4 and 8, the layer-1 and layer-2 streams moved
// by whole rows.
void checkpoints(Image& im) {
    for (uint32_t s = 0; s < 6; ++s) {
        const uint32_t list = 0x0020D0 + 20 * s;
        im.lng(game::rom_checkpoints + 4 * s, list);
        for (uint32_t k = 0; k < 3; ++k) {
            im.word(list + 6 * k, static_cast<uint16_t>(4 * k));
            im.word(list + 6 * k + 2, static_cast<uint16_t>(400 * k));
            im.word(list + 6 * k + 4, static_cast<uint16_t>(200 * k));
        }
        im.word(list + 18, 0x00FF);
    }
}

struct Event {
    uint16_t trigger, command;
    uint32_t operand;  // the long at +2 (operand 1 in its upper word, operand 2 in its lower)
};

// Writes one stream from `at`: its first trigger, then the events, each
// followed by the next one's trigger, the last by 0xFFFF.
uint32_t stream(Image& im, uint32_t at, const std::vector<Event>& events) {
    im.word(at, events.empty() ? 0xFFFF : events[0].trigger);
    for (size_t i = 0; i < events.size(); ++i) {
        const uint32_t e = at + 2 + 8 * static_cast<uint32_t>(i);
        im.word(e, events[i].command);
        im.lng(e + 2, events[i].operand);
        im.word(e + 6, i + 1 < events.size() ? events[i + 1].trigger : 0xFFFF);
    }
    return at + 2 + 8 * static_cast<uint32_t>(events.size());
}

// The events of one stream of stage s: at the start of each checkpoint
// (positions 57, 217, 377 of a stage starting at 16), every command in turn
// on the streams that may take it; the position is held after the last.
std::vector<Event> stage_events(uint32_t s, uint32_t n) {
    const uint32_t layer = kTiles + 40 * (160 * (3 * s + n) % 1600);
    // Commands by their table offset, with the streams they run on.
    struct Use {
        uint16_t command;
        uint32_t streams;  // bit n: stream n
        uint32_t operand;
    };
    const Use uses[] = {
        {0x00, 7, 0},
        {0x04, 7, 0},
        {0x08, 7, 0x00300000},      // layer speed 0x30
        {0x0C, 7, layer + 40 * 8},  // tile stream
        {0x10, 1, 0},               // layer-0 loop
        {0x14, 2, 0},               // no layer-1 rows
        {0x18, 2, 0},
        {0x1C, 2, 0},           // layer-1 rows again
        {0x24, 6, 0},           // tile mark (the row written last)
        {0x28, 6, 0},           // tile resume, no stream change
        {0x2C, 6, 0},           // 12 rows back
        {0x30, 6, 0},           // 12 rows forward
        {0x34, 6, 0x00000000},  // the layer's pan shift := 0
        {0x38, 7, kScripts},
        {0x3C, 7, kScripts},
        {0x40, 7, kScripts},
        {0x44, 7, 0x12340000},
        {0x48, 7, kScripts},
        {0x4C, 7, kScripts},
        {0x50, 7, kScripts},
        {0x54, 7, kScripts},
        {0x58, 1, kHookRts},  // the stage hook
        {0x5C, 7, 0},
        {0x60, 7, uint32_t{kEnemyType} << 24 | 0x0040},  // an enemy
        {0x64, 7, 0},
        {0x28, 6, layer + 40 * 4},  // tile resume with a stream
    };
    std::vector<Event> out;
    for (uint16_t base : {uint16_t{57}, uint16_t{217}, uint16_t{377}}) {
        uint16_t at = base;
        for (const Use& u : uses) {
            if ((u.streams >> n & 1) != 0) out.push_back({at, u.command, u.operand});
            ++at;
        }
    }
    // The position holds where the boss comes: on stream 0, or on stream 2
    // in stage 1, whose stream 0 ends early (see event_scripts).
    if (n == (s == 1 ? 2u : 0u)) out.push_back({kBossAt, 0x20, 0});
    return out;
}

void event_scripts(Image& im) {
    // The command table: offset 4k leads to the k-th command routine.
    const uint32_t commands[26] = {0x003592, 0x003596, 0x00359A, 0x0035CC, 0x0035E2, 0x0035F0, 0x0035FE,
                                   0x00360C, 0x00361A, 0x003624, 0x00366A, 0x003692, 0x0036C2, 0x0036F8,
                                   0x00371E, 0x003726, 0x00372E, 0x003736, 0x003748, 0x003752, 0x00375C,
                                   0x003764, 0x00376E, 0x003780, 0x003784, 0x0037A2};
    for (uint32_t k = 0; k < 26; ++k) im.bra_w(game::rom_stage_command_table + 4 * k, commands[k]);
    // Stage 1's streams 0 and 1 hold the points its loop goes back to: an
    // event at 0x002500 (trigger word 0x0024FE) and one at 0x002550.
    uint32_t at = kScripts;
    for (uint32_t s = 0; s < 6; ++s) {
        const uint32_t block = kStageBlocks + 0x40 * s;
        im.lng(game::rom_event_scripts + 4 * s, block);
        for (uint32_t n = 0; n < 3; ++n) {
            std::vector<Event> events = stage_events(s, n);
            uint32_t start = at;
            if (s == 1 && n < 2) {
                const uint32_t point = n == 0 ? 0x002500 : 0x002550;
                start = point - 2 - 8 * 2;  // the point is the stream's third event
                events.resize(std::min<size_t>(events.size(), 9));
            }
            const uint32_t end = stream(im, start, events);
            if (!(s == 1 && n < 2)) at = end;
            im.lng(block + 4 * n, start);
            im.lng(block + 24 + 4 * n, start);  // the first stage of a game: the same streams
        }
    }
    if (at > kScriptsEnd) throw std::logic_error("synthetic event scripts overflow");
    im.word(kObjectInit, 0);  // one part record
    im.word(kObjectInit + 2, 0x4E75);
    im.word(kHookRts, 0x4E75);
}

// The stage tables of the game start and the stages: music, start
// positions, intro types, palettes, stage orders, lives, difficulty, the
// spawn lists and the one enemy type they start.
void stage_tables(Image& im) {
    for (uint32_t s = 0; s < 6; ++s) {
        im.lng(game::rom_stage_music + 4 * s, 0x80000010 + s);  // music requests
        im.word(game::rom_stage_start_positions + 2 * s, 16);   // start position
        im.word(game::rom_intro_types + 2 * s,
                static_cast<uint16_t>((s == 0 ? synthetic::kSetPieceIntroType : kEnemyType) << 8));
        im.lng(game::rom_stage_palette_fills + 4 * s, 0x00557E);  // fill descriptor of the attract palettes
        im.lng(game::rom_stage_palette_lists + 4 * s, 0x0055C8);  // fade descriptor
        im.lng(game::rom_clear_palettes + 4 * s, 0x005614);       // stage-clear fade
    }
    const uint32_t clear_fades[2] = {game::rom_last_clear_palette, game::rom_clear_cover_palette};
    for (uint32_t d : clear_fades) {
        im.word(d, 1);
        im.word(d + 2, 0x0400);
        im.word(d + 4, 0);
        im.word(d + 6, 15);
        im.word(d + 8, 0);
        im.lng(d + 10, 0x0E8000);
        im.word(d + 14, 15);
    }
    for (uint32_t i = 0; i < 9; ++i)
        im.word(game::rom_clear_picture_codes + 2 * i, static_cast<uint16_t>(0x2000 + 0x40 * i));
    for (uint32_t i = 0; i < 112; ++i)
        im.byte(game::rom_clear_picture_orders + i, static_cast<uint8_t>(1 + (i * 4) % 9));
    for (uint32_t k = 0; k < 10; ++k)
        im.word(game::rom_clear_picture_delays + 2 * k, static_cast<uint16_t>(30 + 2 * k));
    // Stage orders by ship choice: the other two choices, then 3, 4, 5; the
    // alternative order 10 bytes on.
    for (uint32_t c = 0; c < 3; ++c) {
        const uint32_t list = 0x004FD6 + 20 * c;
        im.lng(game::rom_stage_orders + 4 * c, list);
        const uint16_t ids[10] = {static_cast<uint16_t>((c + 1) % 3), static_cast<uint16_t>((c + 2) % 3), 3, 4, 5,
                                  static_cast<uint16_t>((c + 2) % 3), static_cast<uint16_t>((c + 1) % 3), 4, 3, 5};
        for (uint32_t i = 0; i < 10; ++i) im.word(list + 2 * i, ids[i]);
    }
    const uint16_t lives[4] = {3, 2, 4, 5};
    for (uint32_t i = 0; i < 4; ++i) {
        im.word(game::rom_lives + 2 * i, lives[i]);
        im.word(game::rom_bullet_speeds + 2 * i, static_cast<uint16_t>(i));
        im.lng(game::rom_difficulty_bases + 4 * i, kStageTables + 8 * i);
        for (uint32_t n = 0; n < 8; ++n) im.byte(kStageTables + 8 * i + n, static_cast<uint8_t>(2 * i + n));
    }
    for (uint32_t n = 0; n < 8; ++n) im.byte(0x005032 + n, static_cast<uint8_t>(n));  // the demo's bases
    // The enemy type: one part record, an init that returns, and a frame
    // that deletes it again.
    im.lng(game::rom_object_type_table + 8 * kEnemyType, kObjectInit);
    im.lng(game::rom_object_type_table + 8 * kEnemyType + 4, kObjectDelete);
    // Spawn lists: an entry every 8 positions from 57, flags varied (slot
    // group 5, both players only), ended by 0xFFFF; the first three stages
    // of a game have one list per stage number. Every list but the first
    // stage's own (whose intro is the set piece) starts the intro's set
    // piece at the start of each checkpoint, 41 positions on, where its
    // hand-over lets the player code fly the ships: the first stage of a
    // game with another stage id, a later stage, a demo (which starts at a
    // checkpoint of a later stage). The lists of a game's first stage
    // (stage number 0) send a flyer instead of every other enemy from
    // position 161 on (about 100 seconds into the game), each flying into
    // a ship that holds still, so that a game without input ends.
    //
    // The enemy types placed in a stage id take the places of the plain
    // enemy in every list of that stage id, in order, from the first. Every
    // list ends with the boss, after its last slot, and the types that come
    // with it.
    uint32_t list = kSpawnLists;
    auto spawn_list = [&](uint32_t seed, bool later, bool first, uint32_t stage_id) {
        const uint32_t start = list;
        std::vector<PlacedType> placed, with_boss;
        for (const PlacedType& t : placed_types_of_stage(static_cast<uint8_t>(stage_id)))
            ((t.stage & kWithTheBoss) != 0 ? with_boss : placed).push_back(t);
        size_t next_placed = 0;
        uint32_t next_set_piece = 0;
        const uint16_t set_pieces[3] = {57, 217, 377};
        for (uint32_t i = 0; i < 48; ++i) {
            const uint16_t trigger = static_cast<uint16_t>(57 + 8 * i + seed % 4);
            while (later && next_set_piece < 3 && set_pieces[next_set_piece] <= trigger) {
                im.word(list, set_pieces[next_set_piece++]);
                im.word(list + 2, 0);
                im.word(list + 4, static_cast<uint16_t>(synthetic::kSetPieceIntroType << 8 | 0x80));  // from slot 5
                im.word(list + 6, 1);
                list += 8;
            }
            im.word(list, trigger);
            if (first && i == 2) {
                // A type whose per-frame code lies only in the program ROM:
                // it ends on its second frame and the run reports it.
                im.word(list + 2, 0);
                im.word(list + 4, static_cast<uint16_t>(kRomOnlyType << 8 | 0x80));  // from slot 5
                im.word(list + 6, 1);
            } else if (first && i >= 13 && i % 2 == 1) {
                im.word(list + 2, 0);
                im.word(list + 4, static_cast<uint16_t>(synthetic::kFlyerType << 8 | 0x80));
                im.word(list + 6, synthetic::kFlyerPlacement);
            } else if (next_placed < placed.size()) {
                const PlacedType& t = placed[next_placed++];
                im.word(list + 2, t.offset);
                im.word(list + 4, static_cast<uint16_t>(t.type << 8 | t.flags));
                im.word(list + 6, t.index);
            } else {
                const uint16_t flags = static_cast<uint16_t>((i % 3 == 1 ? 0x80 : 0) | (i % 5 == 4 ? 0x02 : 0));
                im.word(list + 2, static_cast<uint16_t>(0x0010 * (i % 8)));
                im.word(list + 4, static_cast<uint16_t>(kEnemyType << 8 | flags));
                im.word(list + 6, static_cast<uint16_t>(1 + i % 4));
            }
            list += 8;
        }
        if (next_placed < placed.size()) throw std::logic_error("synthetic spawn list too short for its types");
        im.word(list, kBossAt);
        im.word(list + 2, 0);
        im.word(list + 4, static_cast<uint16_t>(kSegmentedType << 8 | 0x80));  // from slot 5
        im.word(list + 6, 1);
        list += 8;
        for (const PlacedType& t : with_boss) {
            im.word(list, kBossAt);
            im.word(list + 2, t.offset);
            im.word(list + 4, static_cast<uint16_t>(t.type << 8 | t.flags));
            im.word(list + 6, t.index);
            list += 8;
        }
        im.word(list, 0xFFFF);
        list += 8;
        return start;
    };
    for (uint32_t s = 0; s < 3; ++s) {
        const uint32_t table = list;
        list += 12;
        im.lng(game::rom_spawn_lists_early + 4 * s, table);
        for (uint32_t k = 0; k < 3; ++k) im.lng(table + 4 * k, spawn_list(3 * s + k, s != 0 || k > 0, k == 0, s));
    }
    for (uint32_t s = 0; s < 6; ++s) im.lng(game::rom_spawn_lists + 4 * s, spawn_list(9 + s, true, false, s));
    if (list > kScripts) throw std::logic_error("synthetic spawn lists overflow");
}

}  // namespace

void write_stages(Image& im) {
    tile_streams(im);
    checkpoints(im);
    event_scripts(im);
    stage_tables(im);
}

}  // namespace synthetic
