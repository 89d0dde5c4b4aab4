// Random bursts and scatter spawns: the 41-piece explosion of large enemies,
// single sparks at a random offset, a 40-piece burst of effect type 0x7C, a
// task spawner and a set of eight fixed bursts. Every random call advances
// the shared random index, so their number and order are part of what these
// routines do. None checks whether a spawn found a free slot.
#include "game/library/records.h"
#include "game/library/spark_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint16_t kBurstSaved = kAllButA7;

// One piece of the 41-piece explosion after the first: the change of the
// block's offset long when it starts a cluster (0 = none), its size, state
// pair (+26, +28), whether it writes +18, and its spawn's return address.
struct ExplosionPiece {
    int32_t cluster_step;
    uint8_t size;
    uint32_t pair;
    bool writes_18;
    uint32_t ret;
};

constexpr ExplosionPiece kExplosionPieces[] = {
    {0, 0x0C, 0x80200002, true, 0x027846},          {0, 0x0A, 0x80230004, true, 0x02787C},
    {0, 0x08, 0x80220006, true, 0x0278B2},          {0, 0x03, 0x802A0008, true, 0x0278E8},
    {0x07FFF800, 0x0E, 0x80210000, true, 0x027928}, {0, 0x0C, 0x80200002, true, 0x02795E},
    {0, 0x0A, 0x80230004, true, 0x027994},          {0, 0x08, 0x80220006, true, 0x0279CA},
    {0, 0x07, 0x802B0008, true, 0x027A00},          {-0x0C000600, 0x0E, 0x80210000, true, 0x027A40},
    {0, 0x0C, 0x80200002, true, 0x027A76},          {0, 0x0A, 0x80230004, true, 0x027AAC},
    {0, 0x08, 0x80220006, true, 0x027AE2},          {-0x05FFFC00, 0x0E, 0x80210000, true, 0x027B22},
    {0, 0x0C, 0x80200002, true, 0x027B58},          {0, 0x0A, 0x80230004, true, 0x027B8E},
    {0, 0x08, 0x80220006, true, 0x027BC4},          {0x0A000600, 0x0E, 0x80210000, true, 0x027C04},
    {0, 0x0C, 0x80200002, true, 0x027C3A},          {0, 0x0A, 0x80230004, true, 0x027C70},
    {0, 0x08, 0x80220006, true, 0x027CA6},          {0, 0x07, 0x80250008, true, 0x027CDC},
    {0x16000C00, 0x0E, 0x80210000, true, 0x027D1C}, {0, 0x0C, 0x80200002, true, 0x027D52},
    {0, 0x0A, 0x80230004, true, 0x027D88},          {0, 0x08, 0x80220006, true, 0x027DBE},
    {0, 0x07, 0x80240008, true, 0x027DF4},          {-0x0A000400, 0x0E, 0x80210000, true, 0x027E34},
    {0, 0x0C, 0x80200002, true, 0x027E6A},          {0, 0x0A, 0x80230004, true, 0x027EA0},
    {0, 0x08, 0x80220006, true, 0x027ED6},          {-0x09FFF600, 0x0E, 0x80210000, true, 0x027F16},
    {0, 0x0C, 0x80200002, true, 0x027F4C},          {0, 0x0A, 0x80230004, true, 0x027F82},
    {0, 0x08, 0x80220006, true, 0x027FB8},          {-0x08000800, 0x0E, 0x80210000, true, 0x027FF8},
    {0, 0x0C, 0x80200002, false, 0x02802A},         {0, 0x0A, 0x80230004, false, 0x02805C},
    {0, 0x08, 0x80220006, false, 0x02808E},         {0, 0x07, 0x80240008, false, 0},
};
constexpr int kExplosionLast = 39;  // piece 41, whose spawn is the jump at 0x0280BA

// The scatter spawns differ in these.
struct Scatter {
    uint16_t state;          // block +24 long: 0x0000 state
    uint16_t state_on_bit7;  // ... when the first random byte has bit 7 set
    uint32_t shift;          // of the two random words
    uint8_t size;            // block +10
    bool spread_by_4;        // block +11: 4 r + 0x80, else r - 0x80
    uint16_t word22;         // block +22
    uint32_t rets[4];        // the four random calls
};
constexpr Scatter kScatter0294DE{0x8020, 0x8021, 2, 0x02, true, 0xFFFC, {0x0294EA, 0x02950A, 0x029516, 0x02952A}};
constexpr Scatter kScatter0295EA{0x8020, 0x8023, 4, 0x18, false, 0x0000, {0x0295F6, 0x0295AC, 0x0295B8, 0x0295CC}};
constexpr Scatter kScatter02961E{0x802D, 0x802E, 4, 0x20, false, 0x0000, {0x02962A, 0x02964C, 0x029658, 0x02966C}};

// The burst set: eight fixed bursts, left and right of the part.
struct SetCall {
    uint16_t d3;
    uint32_t d1;
    bool six;
    uint32_t ret;
};
constexpr SetCall kBurstSet[] = {
    {0x0040, 0x00000700, false, 0x034A9E}, {0x00C8, 0xFFFFFA00, false, 0x034AB4}, {0x0038, 0x00000700, false, 0x034ACA},
    {0x00C3, 0xFFFFFA00, false, 0x034AE0}, {0x0030, 0x00000700, false, 0x034AF6}, {0x00D0, 0xFFFFFA00, false, 0x034B0C},
    {0x0060, 0x00000700, true, 0x034B22},  {0x00A0, 0xFFFFFA00, true, 0x034B38},
};
}  // namespace

// The random value r of an explosion piece: two draws added.
static void explosion_random(uint32_t ret_d5, uint32_t ret_b) {
    JSR(ret_d5, random_byte_d5);       // jsr     random_byte_d5
    JSR(ret_b, random_byte_b);         // jsr     random_byte_b
    put<B>(D[0], add<B>(D[5], D[0]));  // add.b   d5,d0
}

// Piece 2-41 of the explosion; the last one's spawn is left to the caller.
static void explosion_piece(const ExplosionPiece& p, uint32_t ret_d5, uint32_t ret_b, bool last) {
    // A0 = block +4 at a cluster start, else block +10.
    uint32_t to10 = 0;
    if (p.cluster_step != 0) {
        A[0] = ram_burst_offsets;  // lea     ram_spawn_params+4,a0
        if (p.cluster_step > 0) rmw<L>(A[0], add<L>, static_cast<uint32_t>(p.cluster_step));  // addi.l #step,(a0)
        else rmw<L>(A[0], sub<L>, static_cast<uint32_t>(-p.cluster_step));                    // subi.l #step,(a0)
        to10 = 6;
    } else {
        A[0] = ram_burst_size;  // lea     ram_spawn_params+10,a0
    }
    wr<B>(A[0] + to10, move<B>(p.size));  // move.b  #size,(a0) / 6(a0)
    HELPER(explosion_random(ret_d5, ret_b));
    wr<B>(A[0] + to10 + 1, move<B>(D[0]));                   // move.b  d0,1(a0) / 7(a0)
    if (p.writes_18) wr<B>(A[0] + to10 + 8, move<B>(D[0]));  // move.b  d0,8(a0) / 14(a0)
    wr<L>(A[0] + to10 + 16, move<L>(p.pair));                // move.l  #pair,16(a0) / 22(a0)
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));           // move.l  2(a6),d2
    put(D[3], move<L>(burst::effect_spark));                 // move.l  #$180000,d3
    if (!last) JSR(p.ret, effect_spawn);                     // jsr    effect_spawn
}

// The 41 pieces: nine clusters around the part, each piece at a random
// spread. D2 = block +12.
static void explosion_pieces() {
    put(D[1], moveq(0));                  // moveq   #0,d1
    A[0] = ram_spawn_params;              // lea     ram_spawn_params,a0
    wr<L>(postinc(A[0]), move<L>(D[1]));  // move.l  d1,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[1]));  // move.l  d1,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[1]));  // move.w  d1,(a0)+
    wr<B>(postinc(A[0]), move<B>(0x0E));  // move.b  #$e,(a0)+
    HELPER(explosion_random(0x0277E2, 0x0277E8));
    wr<B>(postinc(A[0]), move<B>(D[0]));            // move.b  d0,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[2]));            // move.l  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[1]));            // move.w  d1,(a0)+
    wr<B>(postinc(A[0]), move<B>(D[0]));            // move.b  d0,(a0)+
    wr<B>(postinc(A[0]), move<B>(0xFF));            // move.b  #$ff,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[1]));            // move.l  d1,(a0)+
    wr<L>(postinc(A[0]), move<L>(0x00008021));      // move.l  #$8021,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[1]));            // move.w  d1,(a0)+
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], move<L>(burst::effect_spark));        // move.l  #$180000,d3
    JSR(0x027810, effect_spawn);                    // jsr     effect_spawn
    for (int i = 0; i <= kExplosionLast; ++i) {
        const ExplosionPiece& p = kExplosionPieces[i];
        bool last = i == kExplosionLast;
        // The random calls stand 0x26 and 0x20 before the spawn's return,
        // further at a cluster start, closer without the +18 write.
        uint32_t ret_d5 = p.cluster_step != 0 ? p.ret - 0x28 : (p.writes_18 ? p.ret - 0x26 : p.ret - 0x22);
        if (last) ret_d5 = 0x02809E;
        HELPER(explosion_piece(p, ret_d5, ret_d5 + 6, last));
    }
}

GAME_ROUTINE(0x0277CA, spawn_burst_0277CA) {
    HELPER(explosion_pieces());
    TAIL(m68k_0280BA);  // runs on into m68k_0280BA
}

// A single spark at a random offset from the part: D1 = the two offset
// biases (low word for axis A's draw, high word for axis B's), D2 = block
// +12. D1 ends with its halves exchanged.
static void scatter(const Scatter& s) {
    put(D[3], move<L>(s.state));                          // move.l  #state,d3
    JSR(s.rets[0], random_byte);                          // jsr     random_byte
    if (cc_mi()) put<W>(D[3], move<W>(s.state_on_bit7));  // bpl.s / move.w #state2,d3
    A[0] = ram_burst_state;                               // lea     ram_spawn_params+24,a0
    wr<L>(postinc(A[0]), move<L>(D[3]));                  // move.l  d3,(a0)+
    put(D[4], moveq(0));                                  // moveq   #0,d4
    wr<W>(postinc(A[0]), move<W>(D[4]));                  // move.w  d4,(a0)+
    A[0] = ram_spawn_params;                              // lea     ram_spawn_params,a0
    wr<L>(postinc(A[0]), move<L>(D[4]));                  // move.l  d4,(a0)+
    JSR(s.rets[1], random_word);                          // jsr     random_word
    put<W>(D[0], asr<W>(s.shift, D[0]));                  // asr.w   #shift,d0
    put<W>(D[0], add<W>(D[1], D[0]));                     // add.w   d1,d0
    wr<W>(postinc(A[0]), move<W>(D[0]));                  // move.w  d0,(a0)+
    JSR(s.rets[2], random_word);                          // jsr     random_word
    put<W>(D[0], asr<W>(s.shift, D[0]));                  // asr.w   #shift,d0
    put(D[1], swap(D[1]));                                // swap    d1
    put<W>(D[0], add<W>(D[1], D[0]));                     // add.w   d1,d0
    wr<W>(postinc(A[0]), move<W>(D[0]));                  // move.w  d0,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[4]));                  // move.w  d4,(a0)+
    wr<B>(postinc(A[0]), move<B>(s.size));                // move.b  #size,(a0)+
    JSR(s.rets[3], random_byte);                          // jsr     random_byte
    if (s.spread_by_4) {
        put<B>(D[0], add<B>(D[0], D[0]));    // add.b   d0,d0
        put<B>(D[0], add<B>(D[0], D[0]));    // add.b   d0,d0
        put<W>(D[0], add<W>(0x0080, D[0]));  // addi.w  #$80,d0
    } else {
        put<B>(D[0], sub<B>(0x80, D[0]));  // subi.b  #$80,d0
    }
    wr<B>(postinc(A[0]), move<B>(D[0]));            // move.b  d0,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[2]));            // move.l  d2,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[4]));            // move.l  d4,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[4]));            // move.w  d4,(a0)+
    wr<W>(postinc(A[0]), move<W>(s.word22));        // move.w  #word22,(a0)+
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], move<L>(burst::effect_spark));        // move.l  #$180000,d3
}

GAME_ROUTINE(0x0294DE, spawn_scatter_0294DE) {
    HELPER(scatter(kScatter0294DE));
    TAIL(m68k_029546);  // runs on into m68k_029546
}

GAME_ROUTINE(0x0295EA, spawn_scatter_0295EA) {
    HELPER(scatter(kScatter0295EA));
    TAIL(m68k_0295E4);  // bra.s   m68k_0295E4
}

GAME_ROUTINE(0x02961E, spawn_scatter_02961E) {
    HELPER(scatter(kScatter02961E));
    TAIL(m68k_029684);  // runs on into m68k_029684
}

// One small spark thrown up from the part; every register kept.
static void scatter_small(uint32_t state, uint32_t ret_3f, uint32_t ret_byte, uint32_t ret_spawn) {
    movem_to_predec<L>(kBurstSaved, A[7]);          // movem.l d0-d7/a0-a6,-(sp)
    put(D[1], move<L>(0xFCFFFF00));                 // move.l  #$fcffff00,d1
    put(D[2], move<L>(0x00FF2100));                 // move.l  #$ff2100,d2
    put(D[4], moveq(0));                            // moveq   #0,d4
    A[0] = ram_spawn_params;                        // lea     ram_spawn_params,a0
    wr<L>(postinc(A[0]), move<L>(8));               // move.l  #8,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[1]));            // move.l  d1,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[4]));            // move.w  d4,(a0)+
    JSR(ret_3f, random_byte_3f);                    // jsr     random_byte_3f
    put<B>(D[0], add<B>(D[0], D[0]));               // add.b   d0,d0
    put<B>(D[0], add<B>(D[0], D[0]));               // add.b   d0,d0
    put<B>(D[0], add<B>(4, D[0]));                  // addq.b  #4,d0
    wr<B>(postinc(A[0]), move<B>(D[0]));            // move.b  d0,(a0)+
    JSR(ret_byte, random_byte);                     // jsr     random_byte
    put<B>(D[0], asr<B>(2, D[0]));                  // asr.b   #2,d0
    put<B>(D[0], add<B>(8, D[0]));                  // addq.b  #8,d0
    wr<B>(postinc(A[0]), move<B>(D[0]));            // move.b  d0,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[2]));            // move.l  d2,(a0)+
    wr<W>(postinc(A[0]), move<W>(0));               // move.w  #0,(a0)+
    wr<B>(postinc(A[0]), move<B>(D[0]));            // move.b  d0,(a0)+
    wr<B>(postinc(A[0]), move<B>(5));               // move.b  #5,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[4]));            // move.l  d4,(a0)+
    wr<L>(postinc(A[0]), move<L>(state));           // move.l  #state,(a0)+
    wr<W>(postinc(A[0]), move<W>(D[4]));            // move.w  d4,(a0)+
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d2
    put(D[3], move<L>(burst::effect_spark_1));      // move.l  #$180001,d3
    JSR(ret_spawn, effect_spawn);                   // jsr     effect_spawn
    movem_from_postinc<L>(kBurstSaved, A[7]);       // movem.l (sp)+,d0-d7/a0-a6
}

GAME_ROUTINE(0x034B74, spawn_scatter_034B74) {
    HELPER(scatter_small(0x00008026, 0x034B9C, 0x034BAA, 0x034BD6));
    RTS();  // rts
}

GAME_ROUTINE(0x034BDE, spawn_scatter_034BDE) {
    HELPER(scatter_small(0x00008027, 0x034C06, 0x034C14, 0x034C40));
    RTS();  // rts
}

// 40 pieces of effect type 0x7C just ahead of the part on axis A.
GAME_ROUTINE(0x034A0E, spawn_burst_type7c) {
    put<W>(D[7], move<W>(39));  // move.w  #39,d7
    do {
        push(move<L>(D[7]));                               // .piece: move.l d7,-(sp)
        put(D[1], moveq(0));                               // moveq   #0,d1
        A[0] = ram_spawn_params;                           // lea     ram_spawn_params,a0
        put<W>(D[7], add<W>(D[7], D[7]));                  // add.w   d7,d7
        put<W>(D[7], and_<W>(0x001C, D[7]));               // andi.w  #$1c,d7
        wr<W>(postinc(A[0]), move<W>(D[7]));               // move.w  d7,(a0)+
        wr<L>(postinc(A[0]), move<L>(D[1]));               // move.l  d1,(a0)+
        JSR(0x034A2E, random_byte_d5);                     // jsr     random_byte_d5
        if (cc_mi()) put<B>(D[5], neg<B>(D[5]));           // bpl.s / neg.b d5
        put<W>(D[5], add<W>(D[7], D[5]));                  // add.w   d7,d5
        wr<B>(postinc(A[0]), move<B>(D[5]));               // move.b  d5,(a0)+
        JSR(0x034A3C, random_byte_7f);                     // jsr     random_byte_7f
        put<W>(D[0], and_<W>(0x000F, D[0]));               // andi.w  #$f,d0
        put<W>(D[0], add<W>(0x0018, D[0]));                // addi.w  #$18,d0
        wr<B>(postinc(A[0]), move<B>(D[0]));               // move.b  d0,(a0)+
        wr<W>(postinc(A[0]), move<W>(0x1430));             // move.w  #$1430,(a0)+
        wr<W>(postinc(A[0]), move<W>(1));                  // move.w  #1,(a0)+
        wr<L>(postinc(A[0]), move<L>(D[1]));               // move.l  d1,(a0)+
        wr<L>(postinc(A[0]), move<L>(8));                  // move.l  #8,(a0)+
        wr<W>(postinc(A[0]), move<W>(D[1]));               // move.w  d1,(a0)+
        wr<L>(postinc(A[0]), move<L>(0x01000100));         // move.l  #$1000100,(a0)+
        put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d2
        put<W>(D[2], sub<W>(0x0400, D[2]));                // subi.w  #$400,d2
        put(D[2], swap(D[2]));                             // swap    d2
        put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
        put(D[3], move<L>(burst::effect_type7c));          // move.l  #$7c0001,d3
        JSR(0x034A78, effect_spawn);                       // jsr     effect_spawn
        movem_from_postinc<L>(d_regs(7), A[7]);            // movem.l (sp)+,d7
    } while (dbra(D[7]));                                  // dbra    d7,.piece
    RTS();                                                 // rts
}

// A task of object type 0xB4 at the part, facing the part's flip on B;
// every register kept.
GAME_ROUTINE(0x034B40, spawn_task_typeb4) {
    movem_to_predec<L>(kBurstSaved, A[7]);                     // movem.l d0-d7/a0-a6,-(sp)
    put(D[3], move<L>(0xB4000000));                            // move.l  #$b4000000,d3
    A[0] = ram_spawn_params;                                   // lea     ram_spawn_params,a0
    wr<L>(postinc(A[0]), move<L>(rd<L>(A[6] + head::pos_a)));  // move.l 2(a6),(a0)+
    wr<B>(postinc(A[0]), move<B>(0));                          // move.b  #0,(a0)+
    put<W>(D[0], move<W>(rd<W>(A[6] + head::attr)));           // move.w  10(a6),d0
    put<W>(D[0], lsr<W>(2, D[0]));                             // lsr.w   #2,d0
    put<W>(D[0], and_<W>(1, D[0]));                            // andi.w  #1,d0
    wr<B>(postinc(A[0]), move<B>(D[0]));                       // move.b  d0,(a0)+
    put(D[0], moveq(7));                                       // moveq   #7,d0
    JSR(0x034B6C, create_task_with_block);                     // jsr     create_task_with_block
    movem_from_postinc<L>(kBurstSaved, A[7]);                  // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                                     // rts
}

// Eight fixed bursts; every register kept.
GAME_ROUTINE(0x034A84, spawn_burst_set_034A84) {
    movem_to_predec<L>(kBurstSaved, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    for (const SetCall& c : kBurstSet) {
        put(D[2], move<L>(0x30FF2101));             // move.l  #$30ff2101,d2
        put(D[1], move<L>(c.d1));                   // move.l  #d1,d1
        put<W>(D[3], move<W>(c.d3));                // move.w  #d3,d3
        if (c.six) JSR(c.ret, spawn_burst_036988);  // jsr     spawn_burst_036988
        else JSR(c.ret, spawn_burst_036928);        // jsr     spawn_burst_036928
    }
    movem_from_postinc<L>(kBurstSaved, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                     // rts
}

}  // namespace game
