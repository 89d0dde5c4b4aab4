// Writes the seed corpus of every fuzz target: a handful of small inputs
// that reach each target's main paths. Run by hand when a target's input
// format changes:  fuzz_make_seeds tests/fuzz/corpus
#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "romset/romset.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string g_root;

void write_seed(const std::string& target, const std::string& name, const Bytes& bytes) {
    const std::string dir = g_root + "/" + target;
    mkdir(dir.c_str(), 0755);
    const std::string path = dir + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::fclose(f);
}

Bytes text_args(std::initializer_list<const char*> args) {
    Bytes out;
    bool first = true;
    for (const char* a : args) {
        if (!first) out.push_back(0);
        first = false;
        out.insert(out.end(), a, a + std::strlen(a));
    }
    return out;
}

void put16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}

void put32(Bytes& b, uint32_t v) {
    put16(b, static_cast<uint16_t>(v >> 16));
    put16(b, static_cast<uint16_t>(v));
}

// ---- zip archives ----

struct ZipFile {
    std::string name;
    Bytes bytes;
    bool stored;
};

Bytes make_zip(const std::vector<ZipFile>& files, bool with_folder) {
    const std::string path = g_root + "/.seed.zip";
    std::remove(path.c_str());
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (z == nullptr) std::exit(1);
    if (with_folder) zip_dir_add(z, "set", ZIP_FL_ENC_UTF_8);
    for (const ZipFile& f : files) {
        zip_source_t* src = zip_source_buffer(z, f.bytes.data(), f.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(z, f.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), f.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    }
    if (zip_close(z) != 0) std::exit(1);
    FILE* in = std::fopen(path.c_str(), "rb");
    Bytes out;
    if (in == nullptr) {
        // libzip writes no file for an empty archive: its end record alone.
        out.assign(22, 0);
        out[0] = 'P', out[1] = 'K', out[2] = 5, out[3] = 6;
        return out;
    }
    int c;
    while ((c = std::fgetc(in)) != EOF) out.push_back(static_cast<uint8_t>(c));
    std::fclose(in);
    std::remove(path.c_str());
    return out;
}

Bytes zeros_with_mark(size_t size, uint8_t mark) {
    Bytes b(size, 0);
    b[0] = mark;
    return b;
}

void zip_seeds() {
    const std::string t = "romset_zip_fuzz";
    std::vector<ZipFile> all;
    for (size_t i = 0; i < kRomEntryCount; ++i)
        all.push_back({kRomTable[i].name, zeros_with_mark(kRomTable[i].size, static_cast<uint8_t>(i)), false});
    write_seed(t, "full_set.zip", make_zip(all, false));

    std::vector<ZipFile> some = {all[0], all[1], all[12]};
    some[2].stored = true;
    write_seed(t, "partial_set.zip", make_zip(some, true));

    std::vector<ZipFile> odd = {{"set/EEPROM-VANTREL.BIN", Bytes(0x80, 0x5A), true},
                                {"notes.txt", Bytes{'h', 'i', '\n'}, false},
                                {"set\\u42.int", Bytes(0x7FFFF, 1), false}};
    write_seed(t, "odd_names.zip", make_zip(odd, false));
    write_seed(t, "empty.zip", make_zip({}, false));
    write_seed(t, "not_a_zip", Bytes{'P', 'K', 3, 4, 0, 0, 0});
}

// ---- folder trees (format: see romset_folder_fuzz.cpp) ----

void folder_file(Bytes& b, uint8_t kind, uint8_t name_pick, uint8_t size_pick, uint8_t head) {
    b.push_back(kind);
    b.push_back(name_pick);
    b.push_back(size_pick);
    b.push_back(head);
    for (uint8_t k = 0; k < head; ++k) b.push_back(static_cast<uint8_t>(k * 7));
}

void folder_seeds() {
    const std::string t = "romset_folder_fuzz";
    // All but the sample ROM: a complete set would be loaded and decoded on
    // every run its mutations make, at a hundred times the cost of a run
    // that fails, so the fuzzer gets one step short and the ordinary tests
    // cover the complete load.
    Bytes twelve = {0, 12};
    for (uint8_t i = 0; i < 13; ++i) {
        if (i != 11) folder_file(twelve, 0, i, i, i == 12 ? 128 : 4);
    }
    write_seed(t, "twelve_of_thirteen", twelve);

    Bytes partial = {1, 4};
    folder_file(partial, 0, 0, 0, 8);               // u42.int
    folder_file(partial, 1, 13 + 1, 1, 8);          // U41.INT
    folder_file(partial, 2, 12, 12, 128);           // the EEPROM image
    folder_file(partial, 3, 12 + 26, 12 + 13, 16);  // Eeprom..., one byte too long
    write_seed(t, "partial_set", partial);

    // Entry: kind, name pick (39 and up: a made-up name of (next % 24) + 1
    // bytes follows), then for files a size pick (39 and up: a 16-bit size
    // follows), a head length and the head.
    Bytes strange = {0, 6};
    strange.insert(strange.end(), {4, 200, 2, 'd', 'i', 'r'});  // a folder "dir"
    strange.insert(strange.end(), {7, 12});                     // a named pipe under a set name
    strange.insert(strange.end(), {0, 200, 4, 'n', 'o', 't', 'e', 's', 255, 0x00, 0x20, 4, 1, 2, 3, 4});
    strange.insert(strange.end(), {5, 2, 0});                          // link to that file
    strange.insert(strange.end(), {6, 1});                             // dangling link
    strange.insert(strange.end(), {0, 210, 1, '.', 'x', 26 + 12, 0});  // hidden, one byte short
    write_seed(t, "strange_entries", strange);
    write_seed(t, "empty", Bytes{0, 0});
}

// ---- EEPROM ----

void bit(Bytes& b, int din) {
    const uint8_t cs = 0x02, clk = 0x04;
    const uint8_t d = din ? 0x08 : 0;
    b.push_back(cs | d);
    b.push_back(cs | clk | d);
}

void command(Bytes& b, int opcode, int address) {
    b.push_back(0x00);  // chip select low, then high
    b.push_back(0x02);
    bit(b, 1);
    for (int k = 1; k >= 0; --k) bit(b, opcode >> k & 1);
    for (int k = 5; k >= 0; --k) bit(b, address >> k & 1);
}

void eeprom_seeds() {
    const std::string t = "eeprom_fuzz";
    Bytes plain = {7};
    put16(plain, 128);
    for (int i = 0; i < 128; ++i) plain.push_back(static_cast<uint8_t>(i));
    command(plain, 2, 5);  // READ word 5
    for (int i = 0; i < 17; ++i) bit(plain, 0);
    write_seed(t, "load_and_read", plain);

    Bytes write = {3};
    put16(write, 100);  // a short file: ignored
    for (int i = 0; i < 100; ++i) write.push_back(0xEE);
    command(write, 0, 0x30);  // EWEN
    command(write, 1, 3);     // WRITE word 3
    for (int k = 15; k >= 0; --k) bit(write, 0x1234 >> k & 1);
    command(write, 3, 4);     // ERASE word 4
    command(write, 0, 0x20);  // ERAL
    command(write, 0, 0x10);  // WRAL
    command(write, 0, 0x00);  // EWDS
    command(write, 1, 9);     // refused WRITE
    for (int k = 15; k >= 0; --k) bit(write, 1);
    write.push_back(0x00);
    write_seed(t, "enable_write_erase", write);

    // The user's file is a named pipe without a writer; this once hung the
    // load for good.
    Bytes pipe = {0x81, 0, 0};
    command(pipe, 2, 1);
    write_seed(t, "unwritten_pipe", pipe);

    Bytes long_file = {1};
    put16(long_file, 200);
    for (int i = 0; i < 200; ++i) long_file.push_back(static_cast<uint8_t>(255 - i));
    write_seed(t, "long_file", long_file);
}

// ---- bus (format: see bus_fuzz.cpp) ----

void bus_seeds() {
    const std::string t = "bus_fuzz";
    // op, region pick, offset, then the op's operands.
    Bytes sweep;
    for (uint8_t region = 0; region < 20; ++region) {
        sweep.insert(sweep.end(), {4, region, 0x10, 0xBE, 0xEF});  // word write
        sweep.insert(sweep.end(), {0, region, 0x10});              // word read
        sweep.insert(sweep.end(), {5, region, 0x13, 0x5A});        // byte write
        sweep.insert(sweep.end(), {1, region, 0x13});              // byte read
        sweep.insert(sweep.end(), {6, region, 0x20});              // long write
        put32(sweep, 0x12345678);
        sweep.insert(sweep.end(), {2, region, 0x20});                          // long read
        sweep.insert(sweep.end(), {7, region, 0x05, 0x00, 0xFF, 0x12, 0x34});  // low lane
    }
    write_seed(t, "region_sweep", sweep);

    Bytes irq = {9, 0, 0, 0, 10, 0, 0, 10, 2, 0, 10, 4, 0, 10, 0};            // raise, read the cause words
    irq.insert(irq.end(), {4, 4, 0x01, 0x00, 0xFF, 4, 4, 0x03, 0x00, 0x3F});  // sound: select, control
    irq.insert(irq.end(), {12, 4, 1, 13, 4, 3});
    irq.insert(irq.end(), {4, 19, 0x00, 0x0E, 0x00, 5, 19, 0x01, 0x0A, 0, 18, 2});  // EEPROM port, input port
    irq.insert(irq.end(), {11, 0xF0, 0x00, 0x10, 0x00, 0x00});                      // no machine
    irq.insert(irq.end(), {4, 0x8A, 0xFF, 0x02, 0x12, 0x34});                       // high address bits set
    write_seed(t, "interrupts_ports", irq);
}

// ---- sound chip (format: see sound_chip_fuzz.cpp) ----

void reg(Bytes& b, uint8_t r, uint8_t v) { b.insert(b.end(), {0, r, v}); }

void voice_seed(const std::string& name, uint8_t rom_pick, uint8_t mode, bool loop) {
    Bytes b = {rom_pick};
    if (rom_pick >= 1 && rom_pick <= 5) b.push_back(5);  // the small ROMs take a seed
    reg(b, 0xFF, 0x80 | 0x10);                           // key-on enable, interrupts on
    reg(b, 0xFE, 0xFF);
    for (uint8_t v = 0; v < 8; ++v) {
        const uint8_t r = static_cast<uint8_t>(4 * v);
        reg(b, r + 0x00, static_cast<uint8_t>(0x40 + 0x20 * v));  // pitch
        reg(b, r + 0x02, 0xC0);                                   // level
        reg(b, r + 0x03, static_cast<uint8_t>(v * 2));            // pan
        reg(b, r + 0x20, 0);                                      // start: high, middle, low
        reg(b, r + 0x40, v);
        reg(b, r + 0x60, 0);
        reg(b, r + 0x21, 0);  // loop start
        reg(b, r + 0x41, v);
        reg(b, r + 0x61, 0x40);
        reg(b, r + 0x22, 0);  // loop end
        reg(b, r + 0x42, static_cast<uint8_t>(v + 1));
        reg(b, r + 0x23, 0);  // stop
        reg(b, r + 0x43, static_cast<uint8_t>(v + 2));
        reg(b, r + 0x01, static_cast<uint8_t>(0x80 | mode << 5 | (loop ? 0x10 : 0)));  // key on
    }
    b.insert(b.end(), {5, 0x02, 0xE0, 5, 0x07, 0xFF, 6, 0x01, 0x00, 4 | 8, 4});
    reg(b, 0x84, 0);
    reg(b, 0x85, 0x10);
    reg(b, 0x86, 0x20);
    reg(b, 0xFF, 0x40);  // memory reads on, key-on off
    b.insert(b.end(), {4, 4, 4, 5, 0x80, 0x00});
    write_seed("sound_chip_fuzz", name, b);
}

void sound_seeds() {
    voice_seed("adpcm_loop", 6, 1, true);
    voice_seed("pcm8_small_rom", 3, 2, false);
    voice_seed("pcm16_no_rom", 0, 3, true);
}

// ---- renderer (format: see video_fuzz.cpp) ----

void video_seeds() {
    const std::string t = "video_fuzz";
    Bytes b;
    // Regions: sprite 4 KB, layers 4 KB, 2 KB + 8 bytes, 1 KB (pick, size, seed).
    b.insert(b.end(), {0x80, 0x10, 0x00, 1, 0x80, 0x10, 0x00, 2, 0x80, 0x08, 0x08, 3, 0x80, 0x04, 0x00, 4});
    for (uint8_t target = 0; target < 7; ++target) b.insert(b.end(), {static_cast<uint8_t>(target << 3), target});
    b.insert(b.end(), {3 | 0 << 3, 0x00, 0x00, 5});  // video register 0, then render
    b.insert(b.end(), {4 | 4 << 3, 0x20, 0x00, 5});  // layer 1 word 1: 16x16 tiles; render
    b.insert(b.end(), {1, 0x00, 0x00, 15});          // sprite RAM bytes
    for (int i = 0; i < 16; ++i) b.push_back(static_cast<uint8_t>(0x11 * i));
    b.insert(b.end(), {6 | 3 << 3, 0x80, 0x00, 0x10, 9, 5});  // new sprite graphics, render
    b.insert(b.end(), {7 | 0x80, 5});
    write_seed(t, "all_areas", b);

    Bytes none = {0, 0, 0, 0, 0, 0, 0, 0, 0 << 3, 1, 4 << 3, 2, 5};  // no graphics at all
    write_seed(t, "no_graphics", none);
}

// ---- command lines ----

void option_seeds() {
    const std::string h = "headless_options_fuzz";
    write_seed(h, "all_options",
               text_args({"--rom", "set.zip",  "--frames", "120",    "--hashes", "h.txt",    "--eeprom", "e.bin",
                          "--png", "p.png",    "60",       "--coin", "1",        "--start",  "2",        "--coin2",
                          "3",     "--start2", "4",        "--wav",  "a.wav",    "--verbose"}));
    write_seed(h, "help", text_args({"--frames", "5", "-h"}));
    write_seed(h, "bad_number", text_args({"--rom", "x", "--frames", "-1"}));
    write_seed(h, "last_without_value", text_args({"--rom", "x", "--png", "p.png"}));

    const std::string d = "desktop_options_fuzz";
    write_seed(d, "all_options",
               text_args({"--rom", "set", "--fullscreen", "--windowed", "--no-audio", "--accelerated", "--software",
                          "--stats", "--autofire", "--automove", "--autobomb", "--coin", "10", "--start", "20",
                          "--confirm", "30", "--frames", "40"}));
    write_seed(d, "last_without_value", text_args({"--stats", "--rom"}));
    write_seed(d, "not_numbers", text_args({"--coin", "ten", "--frames", "99999999999999999999999"}));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <corpus folder>\n");
        return 2;
    }
    g_root = argv[1];
    mkdir(g_root.c_str(), 0755);
    zip_seeds();
    folder_seeds();
    eeprom_seeds();
    bus_seeds();
    sound_seeds();
    video_seeds();
    option_seeds();
    return 0;
}
