// Differential test of the game-routine kit against an independent 68000:
// qemu's m68k user-mode emulator (qemu-m68k -cpu m68000) running a program
// assembled with binutils. The test writes one assembly program holding a
// table of input vectors and one loop per operation and size; each pass of a
// loop loads the CCR and the operands, executes the instruction once and
// stores the result register and SR. The program writes all results to
// standard output, and the kit computes the same vectors natively. Results
// and every condition code the MC68000 defines for the instruction must
// agree; cases the MC68000 leaves undefined are checked by the kit's own
// tables instead.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/routine.h"

namespace {

namespace fs = std::filesystem;
using k68::B;
using k68::D;
using k68::L;
using k68::put;
using k68::W;

constexpr uint32_t kSeed = 0x68000u;

// Condition-code bits as in the CCR.
constexpr uint8_t kX = 0x10, kN = 0x08, kZ = 0x04, kV = 0x02, kC = 0x01;
constexpr uint8_t kAll = 0x1F;

struct Vec {
    uint32_t ccr, src, dst;
};
struct Result {
    uint32_t value;
    uint8_t ccr;
};

// A kit computation: src is D0, dst is D1 (the register the result lands in).
using KitFn = void (*)();
// The condition codes the MC68000 defines for one vector.
using MaskFn = uint8_t (*)(const Vec&);

enum class Inputs { Binary, Unary, Shift, Bit, Divide, Bcd, BcdUnary, Scc };

struct Op {
    std::string name;
    std::string pre;   // before the CCR is loaded (may change flags)
    std::string insn;  // the instruction under test
    std::string post;  // after the SR is saved
    KitFn kit;
    uint8_t mask;
    MaskFn mask_fn;  // overrides mask when set
    Inputs inputs;
};

template <class S>
const char* sfx() {
    if constexpr (S::bits == 8) return ".b";
    else if constexpr (S::bits == 16) return ".w";
    else return ".l";
}

// ---- Kit side ----------------------------------------------------------------

template <class S>
void kit_add() {
    put(D[1], k68::add<S>(D[0], D[1]));
}
template <class S>
void kit_sub() {
    put(D[1], k68::sub<S>(D[0], D[1]));
}
template <class S>
void kit_cmp() {
    k68::cmp<S>(D[0], D[1]);
}
template <class S>
void kit_addx() {
    put(D[1], k68::addx<S>(D[0], D[1]));
}
template <class S>
void kit_subx() {
    put(D[1], k68::subx<S>(D[0], D[1]));
}
template <class S>
void kit_and() {
    put(D[1], k68::and_<S>(D[0], D[1]));
}
template <class S>
void kit_or() {
    put(D[1], k68::or_<S>(D[0], D[1]));
}
template <class S>
void kit_eor() {
    put(D[1], k68::eor<S>(D[0], D[1]));
}
template <class S>
void kit_move() {
    put(D[1], k68::move<S>(D[0]));
}
template <class S>
void kit_neg() {
    put(D[1], k68::neg<S>(D[1]));
}
template <class S>
void kit_negx() {
    put(D[1], k68::negx<S>(D[1]));
}
template <class S>
void kit_not() {
    put(D[1], k68::not_<S>(D[1]));
}
template <class S>
void kit_tst() {
    k68::tst<S>(D[1]);
}
template <class S>
void kit_clr() {
    put(D[1], k68::clr<S>());
}
void kit_ext_w() { put(D[1], k68::ext<W>(D[1])); }
void kit_ext_l() { put(D[1], k68::ext<L>(D[1])); }
void kit_swap() { put(D[1], k68::swap(D[1])); }
void kit_mulu() { put(D[1], k68::mulu(D[0], D[1])); }
void kit_muls() { put(D[1], k68::muls(D[0], D[1])); }
// Only non-zero divisors come here: the division never raises exception 5.
void kit_divu() { DIVU(D[1], D[0], 0, 0); }
void kit_divs() { DIVS(D[1], D[0], 0, 0); }
void kit_cmpa_w() { k68::cmpa_w(D[0], D[1]); }
void kit_cmpa_l() { k68::cmp<L>(D[0], D[1]); }
template <class S>
void kit_asl() {
    put(D[1], k68::asl<S>(D[0], D[1]));
}
template <class S>
void kit_asr() {
    put(D[1], k68::asr<S>(D[0], D[1]));
}
template <class S>
void kit_lsl() {
    put(D[1], k68::lsl<S>(D[0], D[1]));
}
template <class S>
void kit_lsr() {
    put(D[1], k68::lsr<S>(D[0], D[1]));
}
template <class S>
void kit_rol() {
    put(D[1], k68::rol<S>(D[0], D[1]));
}
template <class S>
void kit_ror() {
    put(D[1], k68::ror<S>(D[0], D[1]));
}
template <class S>
void kit_roxl() {
    put(D[1], k68::roxl<S>(D[0], D[1]));
}
template <class S>
void kit_roxr() {
    put(D[1], k68::roxr<S>(D[0], D[1]));
}
// Bit operations: the long form works on D1, the byte form on a memory byte
// that holds D1's low byte (the result is that byte, which the program loads
// into a cleared D1 after it saved the SR).
void kit_btst_l() { k68::btst<L>(D[0], D[1]); }
void kit_bset_l() { put(D[1], k68::bset<L>(D[0], D[1])); }
void kit_bclr_l() { put(D[1], k68::bclr<L>(D[0], D[1])); }
void kit_bchg_l() { put(D[1], k68::bchg<L>(D[0], D[1])); }
void kit_btst_b() {
    m68k_regs.d[1] &= 0xFF;
    k68::btst<B>(D[0], D[1]);
}
void kit_bset_b() { m68k_regs.d[1] = k68::bset<B>(D[0], D[1] & 0xFF).value(); }
void kit_bclr_b() { m68k_regs.d[1] = k68::bclr<B>(D[0], D[1] & 0xFF).value(); }
void kit_bchg_b() { m68k_regs.d[1] = k68::bchg<B>(D[0], D[1] & 0xFF).value(); }
void kit_abcd() { put(D[1], k68::abcd(D[0], D[1])); }
void kit_sbcd() { put(D[1], k68::sbcd(D[0], D[1])); }
void kit_nbcd() { put(D[1], k68::nbcd(D[1])); }
template <int Code>
void kit_scc() {
    put(D[1], k68::scc(k68::cond(Code)));
}

// After a DIVU/DIVS overflow only X, V and C are defined (N and Z are not).
uint8_t divu_mask(const Vec& v) { return v.dst / (v.src & 0xFFFF) > 0xFFFF ? (kX | kV | kC) : kAll; }
uint8_t divs_mask(const Vec& v) {
    int64_t q = static_cast<int64_t>(static_cast<int32_t>(v.dst)) / static_cast<int16_t>(v.src);
    return (q < -32768 || q > 32767) ? (kX | kV | kC) : kAll;
}

template <class S>
void add_sized_ops(std::vector<Op>& ops) {
    const std::string s = sfx<S>();
    auto binary = [&](const char* m, KitFn f) {
        ops.push_back({std::string(m) + s, "", std::string(m) + s + " %d0,%d1", "", f, kAll, nullptr, Inputs::Binary});
    };
    auto unary = [&](const char* m, KitFn f) {
        ops.push_back({std::string(m) + s, "", std::string(m) + s + " %d1", "", f, kAll, nullptr, Inputs::Unary});
    };
    auto shift = [&](const char* m, KitFn f) {
        ops.push_back({std::string(m) + s, "", std::string(m) + s + " %d0,%d1", "", f, kAll, nullptr, Inputs::Shift});
    };
    binary("add", &kit_add<S>);
    binary("sub", &kit_sub<S>);
    binary("cmp", &kit_cmp<S>);
    binary("addx", &kit_addx<S>);
    binary("subx", &kit_subx<S>);
    binary("and", &kit_and<S>);
    binary("or", &kit_or<S>);
    binary("eor", &kit_eor<S>);
    binary("move", &kit_move<S>);
    unary("neg", &kit_neg<S>);
    unary("negx", &kit_negx<S>);
    unary("not", &kit_not<S>);
    unary("tst", &kit_tst<S>);
    unary("clr", &kit_clr<S>);
    shift("asl", &kit_asl<S>);
    shift("asr", &kit_asr<S>);
    shift("lsl", &kit_lsl<S>);
    shift("lsr", &kit_lsr<S>);
    shift("rol", &kit_rol<S>);
    shift("ror", &kit_ror<S>);
    shift("roxl", &kit_roxl<S>);
    shift("roxr", &kit_roxr<S>);
}

template <int Code>
void add_scc(std::vector<Op>& ops, const char* cc) {
    ops.push_back(
        {std::string("s") + cc, "", std::string("s") + cc + " %d1", "", &kit_scc<Code>, kAll, nullptr, Inputs::Scc});
}

std::vector<Op> all_ops() {
    std::vector<Op> ops;
    add_sized_ops<B>(ops);
    add_sized_ops<W>(ops);
    add_sized_ops<L>(ops);
    auto op = [&](const char* name, const char* pre, const char* insn, const char* post, KitFn f, uint8_t mask,
                  MaskFn mf, Inputs in) {
        ops.push_back({name, pre, insn, post, f, mask, mf, in});
    };
    op("ext.w", "", "ext.w %d1", "", &kit_ext_w, kAll, nullptr, Inputs::Unary);
    op("ext.l", "", "ext.l %d1", "", &kit_ext_l, kAll, nullptr, Inputs::Unary);
    op("swap", "", "swap %d1", "", &kit_swap, kAll, nullptr, Inputs::Unary);
    op("mulu.w", "", "mulu.w %d0,%d1", "", &kit_mulu, kAll, nullptr, Inputs::Binary);
    op("muls.w", "", "muls.w %d0,%d1", "", &kit_muls, kAll, nullptr, Inputs::Binary);
    op("divu.w", "", "divu.w %d0,%d1", "", &kit_divu, kAll, &divu_mask, Inputs::Divide);
    op("divs.w", "", "divs.w %d0,%d1", "", &kit_divs, kAll, &divs_mask, Inputs::Divide);
    op("cmpa.w", "move.l %d1,%a3", "cmpa.w %d0,%a3", "", &kit_cmpa_w, kAll, nullptr, Inputs::Binary);
    op("cmpa.l", "move.l %d1,%a3", "cmpa.l %d0,%a3", "", &kit_cmpa_l, kAll, nullptr, Inputs::Binary);
    op("btst.l", "", "btst %d0,%d1", "", &kit_btst_l, kAll, nullptr, Inputs::Bit);
    op("bset.l", "", "bset %d0,%d1", "", &kit_bset_l, kAll, nullptr, Inputs::Bit);
    op("bclr.l", "", "bclr %d0,%d1", "", &kit_bclr_l, kAll, nullptr, Inputs::Bit);
    op("bchg.l", "", "bchg %d0,%d1", "", &kit_bchg_l, kAll, nullptr, Inputs::Bit);
    const char* load_byte = "move.b %d1,(%a2)";
    const char* read_byte = "moveq #0,%d1\n\tmove.b (%a2),%d1";
    op("btst.b", load_byte, "btst %d0,(%a2)", read_byte, &kit_btst_b, kAll, nullptr, Inputs::Bit);
    op("bset.b", load_byte, "bset %d0,(%a2)", read_byte, &kit_bset_b, kAll, nullptr, Inputs::Bit);
    op("bclr.b", load_byte, "bclr %d0,(%a2)", read_byte, &kit_bclr_b, kAll, nullptr, Inputs::Bit);
    op("bchg.b", load_byte, "bchg %d0,(%a2)", read_byte, &kit_bchg_b, kAll, nullptr, Inputs::Bit);
    // N and V of the decimal operations are undefined on the MC68000.
    op("abcd", "", "abcd %d0,%d1", "", &kit_abcd, kX | kZ | kC, nullptr, Inputs::Bcd);
    op("sbcd", "", "sbcd %d0,%d1", "", &kit_sbcd, kX | kZ | kC, nullptr, Inputs::Bcd);
    op("nbcd", "", "nbcd %d1", "", &kit_nbcd, kX | kZ | kC, nullptr, Inputs::BcdUnary);
    add_scc<0>(ops, "t");
    add_scc<1>(ops, "f");
    add_scc<2>(ops, "hi");
    add_scc<3>(ops, "ls");
    add_scc<4>(ops, "cc");
    add_scc<5>(ops, "cs");
    add_scc<6>(ops, "ne");
    add_scc<7>(ops, "eq");
    add_scc<8>(ops, "vc");
    add_scc<9>(ops, "vs");
    add_scc<10>(ops, "pl");
    add_scc<11>(ops, "mi");
    add_scc<12>(ops, "ge");
    add_scc<13>(ops, "lt");
    add_scc<14>(ops, "gt");
    add_scc<15>(ops, "le");
    return ops;
}

// ---- Input vectors -------------------------------------------------------------

const uint32_t kEdges[] = {0,       1,          2,          0x7E,       0x7F,       0x80,      0x81,
                           0xFE,    0xFF,       0x100,      0x7FFF,     0x8000,     0x8001,    0xFFFF,
                           0x10000, 0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFFFFFE, 0xFFFFFFFF};

class VectorMaker {
public:
    explicit VectorMaker(uint32_t seed) : rng_(seed) {}
    uint32_t random() { return static_cast<uint32_t>(rng_()); }
    uint32_t below(uint32_t n) { return random() % n; }
    uint32_t edge() { return kEdges[below(std::size(kEdges))]; }
    // An edge value, an edge in the low byte or word under random upper
    // bits, or a random value.
    uint32_t operand() {
        switch (below(4)) {
            case 0: return edge();
            case 1: return (random() & 0xFFFFFF00u) | (edge() & 0xFF);
            case 2: return (random() & 0xFFFF0000u) | (edge() & 0xFFFF);
            default: return random();
        }
    }
    uint32_t ccr() { return below(32); }

    std::vector<Vec> make(const Op& op) {
        std::vector<Vec> v;
        // X and Z in both states matter for ADDX/SUBX/NEGX and the decimal ones.
        const uint32_t ccrs[] = {0x00, kZ, kX, kX | kZ | kN | kV | kC};
        switch (op.inputs) {
            case Inputs::Binary:
                for (uint32_t a : kEdges)
                    for (uint32_t b : kEdges)
                        for (uint32_t c : ccrs) v.push_back({c, a, b});
                while (v.size() < 10000) v.push_back({ccr(), operand(), operand()});
                break;
            case Inputs::Unary:
                for (uint32_t a : kEdges)
                    for (uint32_t c : ccrs) v.push_back({c, random(), a});
                while (v.size() < 3000) v.push_back({ccr(), random(), operand()});
                break;
            case Inputs::Shift:
                // Every count 0-63, then counts with random upper bits (taken modulo 64).
                for (uint32_t n = 0; n < 64; ++n)
                    for (uint32_t a : kEdges)
                        for (uint32_t c : {0u, uint32_t{kX}}) v.push_back({c | (below(16) & 0xF), n, a});
                while (v.size() < 8000) v.push_back({ccr(), below(3) == 0 ? random() : below(64), operand()});
                break;
            case Inputs::Bit:
                for (uint32_t n = 0; n < 64; ++n)
                    for (uint32_t a : {0u, 0xFFFFFFFFu, 0x55555555u, 0xAAAAAAAAu}) v.push_back({ccr(), n, a});
                while (v.size() < 4000) v.push_back({ccr(), random(), random()});
                break;
            case Inputs::Divide:
                for (uint32_t a : kEdges)
                    for (uint32_t b : kEdges) push_division(v, ccr(), b, a);
                while (v.size() < 10000) {
                    uint32_t divisor = operand();
                    uint32_t dividend = operand();
                    if (below(2) == 0) {
                        // A quotient that fits, so most vectors take the normal path.
                        uint32_t d = divisor & 0xFFFF;
                        if (d == 0) continue;
                        if (op.name == "divs.w") {
                            int32_t q = static_cast<int16_t>(random());
                            int32_t ds = static_cast<int16_t>(d);
                            int32_t r = static_cast<int32_t>(below(static_cast<uint32_t>(ds < 0 ? -ds : ds)));
                            int64_t n = static_cast<int64_t>(q) * ds + (q < 0 ? -r : r);
                            dividend = static_cast<uint32_t>(n);
                        } else {
                            dividend = (random() & 0xFFFF) * d + below(d);
                        }
                    }
                    push_division(v, ccr(), divisor, dividend);
                }
                break;
            case Inputs::Bcd:
                // Every pair of decimal bytes, X both ways, Z random (Z is only
                // ever cleared). Bytes with a digit above 9 have no decimal
                // meaning and the MC68000 manual defines no result for them;
                // the kit's fixed rule for them is checked in its own table.
                for (uint32_t a = 0; a < 256; ++a)
                    for (uint32_t b = 0; b < 256; ++b)
                        for (uint32_t x : {0u, uint32_t{kX}})
                            if (is_bcd(a) && is_bcd(b))
                                v.push_back({x | (below(16) & 0xF), (random() & ~0xFFu) | a, (random() & ~0xFFu) | b});
                break;
            case Inputs::BcdUnary:
                for (uint32_t a = 0; a < 256; ++a)
                    for (uint32_t c : ccrs)
                        if (is_bcd(a)) v.push_back({c, 0, (random() & ~0xFFu) | a});
                break;
            case Inputs::Scc:
                for (int rep = 0; rep < 16; ++rep)
                    for (uint32_t c = 0; c < 32; ++c) v.push_back({c, 0, random()});
                break;
        }
        return v;
    }

private:
    static bool is_bcd(uint32_t b) { return (b & 0x0F) <= 9 && (b >> 4) <= 9; }
    // Non-zero divisors only; the division by zero raises an exception and is
    // checked by the kit's tables. DIVS of 0x80000000 by -1 is left out too:
    // qemu computes it with a host division that traps.
    static void push_division(std::vector<Vec>& v, uint32_t ccr, uint32_t divisor, uint32_t dividend) {
        if ((divisor & 0xFFFF) == 0) return;
        if (dividend == 0x80000000u && (divisor & 0xFFFF) == 0xFFFF) return;
        v.push_back({ccr, divisor, dividend});
    }
    std::mt19937 rng_;
};

// ---- Running the other 68000 ------------------------------------------------------

bool find_tool(const char* name, std::string& path_out) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        fs::path p = fs::path(dir) / name;
        if (access(p.c_str(), X_OK) == 0) {
            path_out = p.string();
            return true;
        }
    }
    return false;
}

std::string shell_word(const fs::path& p) { return "'" + p.string() + "'"; }

std::string read_text(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void put_be32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

struct Case {
    const Op* op;
    std::vector<Vec> vecs;
};

// The program: one loop per case over its vectors (12 bytes each: CCR, D0,
// D1), 6 bytes of output per vector (D1, SR), then one write of the output.
std::string program_source(const std::vector<Case>& cases, const fs::path& vectors_file, size_t out_bytes) {
    std::ostringstream s;
    s << "\t.text\n\t.globl _start\n_start:\n";
    size_t in_off = 0, out_off = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        s << "| " << c.op->name << "\n";
        s << "\tlea vecs+" << in_off << ",%a0\n\tlea outs+" << out_off << ",%a1\n\tlea scratch,%a2\n";
        s << "\tmove.l #" << c.vecs.size() << ",%d7\n";
        s << ".Lloop" << i << ":\n";
        s << "\tmove.l (%a0)+,%d5\n\tmove.l (%a0)+,%d0\n\tmove.l (%a0)+,%d1\n";
        if (!c.op->pre.empty()) s << "\t" << c.op->pre << "\n";
        s << "\tmove.w %d5,%ccr\n\t" << c.op->insn << "\n\tmove.w %sr,%d6\n";
        if (!c.op->post.empty()) s << "\t" << c.op->post << "\n";
        s << "\tmove.l %d1,(%a1)+\n\tmove.w %d6,(%a1)+\n\tsubq.l #1,%d7\n\tbne .Lloop" << i << "\n";
        in_off += c.vecs.size() * 12;
        out_off += c.vecs.size() * 6;
    }
    // write(1, outs, n) until everything is out; exit(0), or exit(1) on an error.
    s << "\tmove.l #outs,%d2\n\tmove.l #" << out_bytes << ",%d3\n";
    s << ".Lwrite:\n\tmoveq #4,%d0\n\tmoveq #1,%d1\n\ttrap #0\n\ttst.l %d0\n\tble .Lfail\n";
    s << "\tadd.l %d0,%d2\n\tsub.l %d0,%d3\n\tbne .Lwrite\n";
    s << "\tmoveq #0,%d1\n\tmoveq #1,%d0\n\ttrap #0\n";
    s << ".Lfail:\n\tmoveq #1,%d1\n\tmoveq #1,%d0\n\ttrap #0\n";
    s << "\t.data\n\t.even\nvecs:\n\t.incbin \"" << vectors_file.string() << "\"\n";
    s << "\t.bss\n\t.even\nouts:\n\t.space " << out_bytes << "\nscratch:\n\t.space 4\n";
    return s.str();
}

Result kit_result(const Op& op, const Vec& v) {
    k68::detail::set_ccr(v.ccr);
    m68k_regs.d[0] = v.src;
    m68k_regs.d[1] = v.dst;
    op.kit();
    return {m68k_regs.d[1], static_cast<uint8_t>(k68::detail::ccr())};
}

std::string hex(uint32_t v, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, v);
    return text;
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kit_differential_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty() && std::getenv("KIT_DIFFERENTIAL_KEEP") == nullptr) fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Runs every operation whose inputs are of the given kinds through qemu and
// through the kit, and reports each disagreement.
void compare_with_qemu(std::initializer_list<Inputs> kinds, const char* family) {
    std::string as, ld, qemu;
    if (!find_tool("m68k-linux-gnu-as", as) || !find_tool("m68k-linux-gnu-ld", ld) || !find_tool("qemu-m68k", qemu)) {
        const char* message =
            "the differential test needs m68k-linux-gnu-as, m68k-linux-gnu-ld and qemu-m68k: "
            "install the Debian packages binutils-m68k-linux-gnu and qemu-user";
        if (std::getenv("CI") != nullptr) FAIL() << message;
        GTEST_SKIP() << message;
    }
    TempDir dir;
    ASSERT_FALSE(dir.path().empty()) << "cannot create a temporary folder";
    auto t0 = std::chrono::steady_clock::now();

    const std::vector<Op> ops = all_ops();
    VectorMaker inputs(kSeed);
    std::vector<Case> cases;
    std::string vector_bytes;
    size_t total = 0;
    for (const Op& op : ops) {
        if (std::find(kinds.begin(), kinds.end(), op.inputs) == kinds.end()) continue;
        cases.push_back({&op, inputs.make(op)});
        for (const Vec& v : cases.back().vecs) {
            put_be32(vector_bytes, v.ccr);
            put_be32(vector_bytes, v.src);
            put_be32(vector_bytes, v.dst);
        }
        total += cases.back().vecs.size();
    }
    ASSERT_FALSE(cases.empty());
    const size_t out_bytes = total * 6;

    const fs::path vectors = dir.path() / "vectors.bin";
    const fs::path source = dir.path() / "kit.s";
    const fs::path object = dir.path() / "kit.o";
    const fs::path program = dir.path() / "kit";
    const fs::path output = dir.path() / "out.bin";
    const fs::path errors = dir.path() / "errors.txt";
    {
        std::ofstream(vectors, std::ios::binary) << vector_bytes;
        std::ofstream(source) << program_source(cases, vectors, out_bytes);
    }
    std::string assemble =
        shell_word(as) + " -m68000 -o " + shell_word(object) + " " + shell_word(source) + " 2>" + shell_word(errors);
    ASSERT_EQ(std::system(assemble.c_str()), 0) << "assembling failed:\n" << read_text(errors);
    std::string link =
        shell_word(ld) + " -o " + shell_word(program) + " " + shell_word(object) + " 2>" + shell_word(errors);
    ASSERT_EQ(std::system(link.c_str()), 0) << "linking failed:\n" << read_text(errors);
    auto t1 = std::chrono::steady_clock::now();
    std::string run = shell_word(qemu) + " -cpu m68000 " + shell_word(program) + " >" + shell_word(output) + " 2>" +
                      shell_word(errors);
    ASSERT_EQ(std::system(run.c_str()), 0) << "qemu-m68k failed:\n" << read_text(errors);
    auto t2 = std::chrono::steady_clock::now();

    std::ifstream in(output, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), out_bytes) << "qemu-m68k wrote a short output";

    size_t at = 0, failures = 0;
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])); };
    for (const Case& c : cases) {
        size_t mismatches = 0;
        for (const Vec& v : c.vecs) {
            uint32_t value = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
            uint8_t ccr = static_cast<uint8_t>(byte(at + 5) & 0x1F);
            at += 6;
            Result kit = kit_result(*c.op, v);
            uint8_t mask = c.op->mask_fn ? c.op->mask_fn(v) : c.op->mask;
            if (kit.value == value && ((kit.ccr ^ ccr) & mask) == 0) continue;
            if (++mismatches <= 4) {
                ADD_FAILURE() << c.op->name << " src=" << hex(v.src, 8) << " dst=" << hex(v.dst, 8)
                              << " ccr=" << hex(v.ccr, 2) << ": 68000 gives " << hex(value, 8) << " ccr "
                              << hex(ccr & mask, 2) << ", kit gives " << hex(kit.value, 8) << " ccr "
                              << hex(kit.ccr & mask, 2) << " (flags compared " << hex(mask, 2) << ")";
            }
        }
        if (mismatches > 4) {
            ADD_FAILURE() << c.op->name << ": " << mismatches << " of " << c.vecs.size() << " vectors differ";
        }
        failures += mismatches;
    }
    auto t3 = std::chrono::steady_clock::now();
    auto ms = [](auto a, auto b) {
        return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count());
    };
    std::printf("%s: %zu operations, %zu vectors (seed %#x), %zu differ; build %ld ms, qemu %ld ms, compare %ld ms\n",
                family, cases.size(), total, kSeed, failures, ms(t0, t1), ms(t1, t2), ms(t2, t3));
}

TEST(KitDifferential, ArithmeticLogicAndMovesAgreeWithAnIndependent68000) {
    compare_with_qemu({Inputs::Binary, Inputs::Unary, Inputs::Divide}, "arithmetic, logic and moves");
}

TEST(KitDifferential, ShiftsAndRotatesAgreeWithAnIndependent68000) {
    compare_with_qemu({Inputs::Shift}, "shifts and rotates");
}

TEST(KitDifferential, BitsConditionsAndDecimalAgreeWithAnIndependent68000) {
    compare_with_qemu({Inputs::Bit, Inputs::Scc, Inputs::Bcd, Inputs::BcdUnary}, "bits, Scc and decimal");
}

}  // namespace
