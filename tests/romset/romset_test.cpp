// The ROM-set loader: folder and zip modes, recognition by name or by
// content, region building, and every failure message.
#include "romset/romset.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "runtime/dispatch.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/video.h"
#include "synthetic/romset.h"
#include "tests/support/child_process.h"

namespace {

using synthetic::Compression;
using synthetic::Options;
using synthetic::ZipOptions;

// Bytes in one graphics or sample file, 4,194,304. The sprite files, the layer files and the
// sample file all have this size, so a buffer of this size alone does not tell which file it is
// for.
constexpr size_t kGfxFile = 0x400000;

// Allocation hook state: every requested size is recorded; one size can be
// made to fail, and one size can truncate a file just before it is read.
struct AllocSpy {
    // Filled before the hook decides whether to fail, so refused requests count too.
    std::vector<size_t> requests;
    // At the default 0 only a request for zero bytes would match.
    size_t fail_size = 0;
    // Works only together with truncate_path; with an empty path the size has no effect.
    size_t truncate_on_size = 0;
    std::string truncate_path;
};
// Global because the loader's hook is a plain function without a context argument. SetUp clears it
// for each fixture test, and a test that counts requests may clear it again midway.
AllocSpy g_spy;

// Stands in for the loader's allocator once a test passes it to romset_set_alloc_hook. A refusal
// looks like an ordinary failed malloc, and the memory it does hand out comes from malloc.
void* spy_alloc(size_t size) {
    g_spy.requests.push_back(size);
    if (size == g_spy.fail_size) return nullptr;
    if (size == g_spy.truncate_on_size && !g_spy.truncate_path.empty()) {
        // Runs inside the loader's own request for a buffer, so the file loses its contents after
        // its size was used. If the truncation itself fails, the null return makes the test fail
        // with another message instead of passing quietly.
        if (truncate(g_spy.truncate_path.c_str(), 0) != 0) return nullptr;
    }
    return std::malloc(size);
}

// Builds a program image that is the same on every run. The first term repeats every 256 bytes,
// and adding i >> 9 shifts it by one every 512: p[1] is 13 but p[513] is 14, so blocks moved
// around do not compare equal.
std::vector<uint8_t> test_program() {
    std::vector<uint8_t> p(synthetic::kProgramSize);
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(i * 13 + (i >> 9));
    // Reset vectors: stack 0x0010F000, entry 0x00000400.
    const uint8_t vectors[8] = {0x00, 0x10, 0xF0, 0x00, 0x00, 0x00, 0x04, 0x00};
    // The two vectors are big-endian longs, as the 68000 reads them, and they replace the first
    // eight bytes of the pattern.
    std::memcpy(p.data(), vectors, sizeof vectors);
    return p;
}

// Returns an empty vector when the file cannot be opened, the same as for an empty file, so a
// caller that indexes the result has to check it or search it with find_header first.
std::vector<uint8_t> read_all(const std::string& path) {
    std::vector<uint8_t> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return out;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return out;
}

// The top byte is widened to unsigned before the shift; as a promoted int, a value of 0x80 or more
// would be shifted into the sign bit.
uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Finds the zip header (local "PK\3\4" or central "PK\1\2") of the entry
// stored as name; returns its offset or -1.
long find_header(const std::vector<uint8_t>& zip, const std::string& name, bool central) {
    const uint8_t sig = central ? 1 : 3;
    // The fixed part of a central header is 46 bytes and that of a local header 30; the name
    // follows directly.
    const size_t name_at = central ? 46 : 30;
    // The name's length sits at offset 28 in a central header and at 26 in a local one.
    const size_t len_at = 28 - (central ? 0 : 2);
    // Stopping while i + name_at is still inside the archive keeps the signature and length reads
    // in bounds. An archive shorter than one header, or an empty one, yields -1.
    for (size_t i = 0; i + name_at < zip.size(); ++i) {
        if (zip[i] != 'P' || zip[i + 1] != 'K' || zip[i + 2] != sig || zip[i + 3] != sig + 1) continue;
        const size_t len = le16(&zip[i + len_at]);
        // The lengths must be equal, so a name that merely begins with the wanted one does not
        // match, and the bounds test comes before memcmp touches the name.
        if (len == name.size() && i + name_at + len <= zip.size() &&
            std::memcmp(&zip[i + name_at], name.data(), len) == 0) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

// Gives each test its own temporary folder, machine and error buffer, and puts the loader's
// process-wide settings back afterwards so that tests do not depend on their order.
class RomsetLoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp.path().empty());
        m = machine_create();
        ASSERT_NE(m, nullptr);
        // A size left by an earlier test would otherwise still fail or truncate here. The hook
        // itself is not installed; tests that need it do that themselves.
        g_spy = AllocSpy{};
        // Tests stream this buffer into their failure messages, so it must hold a terminated
        // string from the start.
        error[0] = '\0';
    }
    void TearDown() override {
        // The loader keeps pointing into the table it was given, and a test's DigestTable is a
        // local that is gone by the time TearDown runs. The shipped table has to be back before
        // anything loads again.
        romset_restore_table();
        romset_set_alloc_hook(nullptr);
        machine_destroy(m);
    }

    // Loads into the fixture's one machine, so several calls in a test replace each other's
    // regions, and the message left in error belongs to the latest call.
    bool load(const std::string& path) { return romset_load_path(m, path.c_str(), error, sizeof error); }

    // A fresh subfolder of the temporary folder holding the set.
    std::string folder(const std::string& name, const Options& options = {}) {
        // The name must be new within the test, since mkdir fails on an existing folder. The
        // checks are EXPECT because ASSERT returns without a value and cannot be used in a
        // function that returns a string.
        const std::string path = tmp.file(name);
        EXPECT_EQ(mkdir(path.c_str(), 0755), 0) << path;
        EXPECT_TRUE(synthetic::write_folder(path, options));
        return path;
    }
    // options.folder is put in front of the entry names as it stands, so it needs its own trailing
    // slash, as in "set/".
    std::string zip(const std::string& name, const ZipOptions& options = {}) {
        const std::string path = tmp.file(name);
        EXPECT_TRUE(synthetic::write_zip(path, options));
        return path;
    }

    // Every region as the set's files make it.
    void expect_regions(const Options& options) {
        // An ASSERT in here leaves only this helper; the calling test goes on after it.
        ASSERT_NE(m->rom, nullptr);
        // File 0 supplies the program's even addresses and file 1 the odd ones.
        const std::vector<uint8_t> even = synthetic::file_contents(0, options);
        const std::vector<uint8_t> odd = synthetic::file_contents(1, options);
        // The first and last byte pairs show both the interleaving and that it runs to the end:
        // rom[0] is the first byte of file 0, rom[1] the first of file 1, and the last two bytes
        // are the last of each.
        EXPECT_EQ(m->rom[0], even[0]);
        EXPECT_EQ(m->rom[1], odd[0]);
        EXPECT_EQ(m->rom[kRomSize - 2], even.back());
        EXPECT_EQ(m->rom[kRomSize - 1], odd.back());
        // Only a set made from an explicit program has a flat image to compare with. The pointer
        // is followed here, so the program must outlive the options, and it must hold at least
        // kRomSize bytes.
        if (options.program) {
            EXPECT_EQ(std::memcmp(m->rom, options.program->data(), kRomSize), 0) << "program byte order";
        }

        ASSERT_NE(m->sprite_gfx, nullptr);
        EXPECT_EQ(m->sprite_gfx_size, 0x1000000u);
        // Files 2 and 3 fill the first 8 MiB of the sprite region, files 4 and 5 the second.
        for (size_t pair = 0; pair < 2; ++pair) {
            const std::vector<uint8_t> a = synthetic::file_contents(2 + 2 * pair, options);
            const std::vector<uint8_t> b = synthetic::file_contents(3 + 2 * pair, options);
            const uint8_t* out = m->sprite_gfx + pair * 0x800000;
            // Offsets into one file, all even because the files are merged in 16-bit words. The
            // last one, 0x3FFFFE, lands at 0x7FFFFC and so covers the final four bytes of the
            // pair's half.
            for (size_t k : {size_t{0}, size_t{2}, size_t{0x123456}, size_t{0x3FFFFE}}) {
                // Each word is byte-swapped and the two files alternate, so k = 0 gives a[1],
                // a[0], b[1], b[0] at output 0 to 3. That is why a file's first byte is found at
                // sprite_gfx[1].
                const uint8_t expected[4] = {a[k + 1], a[k], b[k + 1], b[k]};
                EXPECT_EQ(std::memcmp(out + 2 * k, expected, 4), 0) << "pair " << pair << " offset " << k;
            }
        }

        struct Region {
            const uint8_t* bytes;
            uint64_t size;
            uint64_t expected_size;
            // Table indexes of the files that are joined end to end, in this order, to make the
            // region.
            std::vector<size_t> files;
        };
        const Region regions[] = {
            {m->layer_gfx[0], m->layer_gfx_size[0], 0x800000, {6, 7}},
            {m->layer_gfx[1], m->layer_gfx_size[1], 0x800000, {8, 9}},
            {m->layer_gfx[2], m->layer_gfx_size[2], 0x400000, {10}},
            {m->sample_rom, m->sample_rom_size, 0x400000, {11}},
        };
        for (const Region& r : regions) {
            ASSERT_NE(r.bytes, nullptr);
            EXPECT_EQ(r.size, r.expected_size);
            for (size_t part = 0; part < r.files.size(); ++part) {
                const std::vector<uint8_t> file = synthetic::file_contents(r.files[part], options);
                // Files in these regions are copied unchanged, one after another: file 7 is the
                // second part of layer 0 and starts at 0x400000.
                EXPECT_EQ(std::memcmp(r.bytes + part * kGfxFile, file.data(), kGfxFile), 0) << "file " << r.files[part];
            }
        }
        const std::vector<uint8_t> eeprom = synthetic::file_contents(12, options);
        EXPECT_EQ(std::memcmp(m->eeprom_data, eeprom.data(), kEepromBytes), 0);
    }

    synthetic::TempDir tmp;
    Machine* m = nullptr;
    char error[512];
};

TEST_F(RomsetLoad, FolderWithOtherFilesBesidesLoadsEveryRegion) {
    const std::vector<uint8_t> program = test_program();
    Options options;
    options.program = &program;
    // An unrelated file, a dot file and an empty file, none of which may stop the load or end up
    // in a region.
    options.extra_files = {{"readme.txt", {'h', 'i'}}, {".hidden", std::vector<uint8_t>(0x80)}, {"empty", {}}};
    const std::string dir = folder("set", options);
    ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0755), 0);
    // A complete set with other contents one level down. If the loader looked into subfolders of a
    // folder, regions built from seed 9 would fail the comparison below.
    ASSERT_TRUE(synthetic::write_folder(dir + "/sub", Options{.seed = 9}));

    ASSERT_TRUE(load(dir)) << error;
    // A successful load must leave no message behind.
    EXPECT_STREQ(error, "");
    expect_regions(options);
    // The final render has decoded the graphics and drawn a picture.
    EXPECT_EQ(m->gfx_decoded, 1);
    EXPECT_NE(video_framebuffer(), nullptr);

    // Reset takes the stack and entry point from the loaded program.
    m68k_reset();
    EXPECT_EQ(m68k_regs.a[7], 0x0010F000u);
    EXPECT_EQ(m68k_regs.pc, 0x00000400u);
}

TEST_F(RomsetLoad, SecondLoadReplacesTheRegions) {
    ASSERT_TRUE(load(folder("first"))) << error;
    // Another seed gives files of the same sizes with other contents, so a region left over from
    // the first load would be noticed.
    const Options other{.seed = 5};
    ASSERT_TRUE(load(folder("second", other))) << error;
    expect_regions(other);
}

TEST_F(RomsetLoad, ZipArchivesStoredOrDeflatedAtTopOrInASubfolder) {
    struct Case {
        const char* file;
        Compression compression;
        const char* folder;
    };
    const Case cases[] = {
        {"stored.zip", Compression::stored, ""},
        {"deflated.zip", Compression::deflated, ""},
        {"nested.zip", Compression::deflated, "roms/vantrel/"},
        {"CAPS.ZIP", Compression::stored, "set/"},
    };
    // Covers both ways of packing, entries at the top and below one or two folders, and an
    // upper-case extension; the regions must come out the same for each.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ZipOptions options;
        options.compression = c.compression;
        options.folder = c.folder;
        options.files.seed = 3;
        options.files.extra_files = {{"notes/readme.txt", {'x'}}};
        ASSERT_TRUE(load(zip(c.file, options))) << error;
        expect_regions(options.files);
    }
}

TEST_F(RomsetLoad, AnArchiveIsKnownByItsContentsAndAFolderByBeingOne) {
    // One archive is enough: the hard links below give it further names without a symbolic link
    // for the loader to follow.
    const std::string zip_file = zip("set.ZIP");
    // The same archive under names that do not say zip, and folders whose
    // names do.
    ASSERT_EQ(link(zip_file.c_str(), tmp.file("set.Zip").c_str()), 0);
    ASSERT_EQ(link(zip_file.c_str(), tmp.file("vantrel-set").c_str()), 0);
    folder("dir.zip");
    folder(".zip");
    for (const std::string& path : {zip_file, tmp.file("set.Zip"), tmp.file("vantrel-set"), tmp.file("dir.zip")}) {
        EXPECT_TRUE(load(path)) << path << ": " << error;
        EXPECT_STREQ(error, "");
    }
    // ".zip" alone, relative to the working folder.
    char cwd[4096];
    // The working folder belongs to the whole process, so it is saved here and must be put back.
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(tmp.path().c_str()), 0);
    // The result is kept and checked only after the working folder is restored; otherwise a
    // failure could leave later tests running in a temporary folder that gets deleted.
    const bool ok = load(".zip");
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_TRUE(ok) << error;
}

TEST_F(RomsetLoad, FolderFailures) {
    // Turns a set of options into a fill step. The inner lambda copies the options, since the
    // temporaries written in the table below are gone before it runs.
    auto with_set = [](const Options& o) { return [o](const std::string& d) { synthetic::write_folder(d, o); }; };
    std::vector<std::string> renamed(kRomEntryCount);
    // Gives every file of the set a name that no table entry has, such as "file0", while sizes and
    // contents stay right.
    for (size_t i = 0; i < kRomEntryCount; ++i) renamed[i] = "file" + std::to_string(i);
    struct Case {
        const char* what;
        std::function<void(const std::string&)> fill;
        std::string error;  // "%s" stands for the folder
    };
    // In omit, bit i leaves out table file i: bit 0 is u42.int and bit 11 is vtr_u19.u19. When
    // several files are missing, the message names the first in table order, so omitting both
    // reports u42.int.
    const Case cases[] = {
        {"empty folder", [](const std::string&) {}, "%s: no files of the vantrel set"},
        {"only dot files and subfolders",
         [](const std::string& d) {
             // Neither the full set in a subfolder nor a hidden file is considered, so the message
             // is the same as for an empty folder.
             mkdir((d + "/set").c_str(), 0755);
             synthetic::write_folder(d + "/set");
             synthetic::write_file(d + "/.u42.int", std::vector<uint8_t>(0x80000));
             mkdir((d + "/.git").c_str(), 0755);
         },
         "%s: no files of the vantrel set"},
        {"no sample file", with_set(Options{.omit = 1u << 11}), "ROM set is incomplete: vtr_u19.u19 is missing"},
        {"no sample file and no first program half", with_set(Options{.omit = (1u << 11) | 1u}),
         "ROM set is incomplete: u42.int is missing"},
        {"sample file of the wrong size",
         [](const std::string& d) {
             // The complete set is written first and the sample file then replaced by one a single
             // byte short, so size is the only thing wrong with it.
             synthetic::write_folder(d);
             synthetic::write_file(d + "/vtr_u19.u19", std::vector<uint8_t>(kGfxFile - 1));
         },
         "ROM set is incomplete: vtr_u19.u19 is missing (%s/vtr_u19.u19 has 4,194,303 bytes, expected 4,194,304)"},
        {"a named pipe under the first program half's name",
         [](const std::string& d) {
             // Opening a pipe for reading waits until someone writes to it. The loader has to tell
             // by the file's type that it is no candidate; if it opened the pipe, this case would
             // hang.
             synthetic::write_folder(d, Options{.omit = 1u << 0});
             mkfifo((d + "/u42.int").c_str(), 0644);
         },
         "ROM set is incomplete: u42.int is missing (%s/u42.int is a named pipe)"},
        {"a folder under the sample file's name",
         [](const std::string& d) {
             // The upper-case spelling shows that the explanation in brackets is also found
             // without regard to case, and that it quotes the name as it is on disk.
             synthetic::write_folder(d, Options{.omit = 1u << 11});
             mkdir((d + "/VTR_U19.U19").c_str(), 0755);
         },
         "ROM set is incomplete: vtr_u19.u19 is missing (%s/VTR_U19.U19 is a folder)"},
        {"a link to nothing under the sample file's name",
         [](const std::string& d) {
             synthetic::write_folder(d, Options{.omit = 1u << 11});
             ASSERT_EQ(symlink((d + "/gone").c_str(), (d + "/vtr_u19.u19").c_str()), 0);
         },
         "ROM set is incomplete: vtr_u19.u19 is missing (%s/vtr_u19.u19 is a link to nothing)"},
        {"a link to itself under the sample file's name",
         [](const std::string& d) {
             // Following this link fails with ELOOP, and the message carries the system's own text
             // for that error.
             synthetic::write_folder(d, Options{.omit = 1u << 11});
             ASSERT_EQ(symlink((d + "/vtr_u19.u19").c_str(), (d + "/vtr_u19.u19").c_str()), 0);
         },
         "ROM set is incomplete: vtr_u19.u19 is missing (%s/vtr_u19.u19: Too many levels of symbolic links)"},
        {"other names than the set's", with_set(Options{.names = renamed}),
         "ROM set is incomplete: u42.int is missing"},
        {"only unrelated files", [](const std::string& d) { synthetic::write_file(d + "/a.txt", {'a'}); },
         "ROM set is incomplete: u42.int is missing"},
    };
    // Numbers the folders so that each case starts with an empty one.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = tmp.file("case" + std::to_string(n++));
        ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
        c.fill(dir);
        EXPECT_FALSE(load(dir));
        std::string expected = c.error;
        const size_t at = expected.find("%s");
        // Only the first "%s" is filled in, which is enough because no message here names the
        // folder twice.
        if (at != std::string::npos) expected.replace(at, 2, dir);
        EXPECT_EQ(error, expected);
    }

    // A path that is not there, that leads nowhere, or that is neither a
    // folder nor a file.
    ASSERT_EQ(mkfifo(tmp.file("pipe").c_str(), 0644), 0);
    // An ordinary file is tried as an archive whatever its name, so a one-byte file gets the zip
    // reader's complaint and not "neither a folder nor a zip archive".
    ASSERT_TRUE(synthetic::write_file(tmp.file("plain"), {'x'}));
    // The target "gone" is not created, so the link exists and leads nowhere, which is reported
    // differently from a path that is absent.
    ASSERT_EQ(symlink(tmp.file("gone").c_str(), tmp.file("dangling").c_str()), 0);
    ASSERT_EQ(symlink(tmp.file("loop").c_str(), tmp.file("loop").c_str()), 0);
    struct PathCase {
        std::string path;
        std::string error;
    };
    const PathCase paths[] = {
        {tmp.file("absent"), tmp.file("absent") + ": does not exist"},
        {tmp.file("dangling"), tmp.file("dangling") + ": is a link to nothing"},
        {tmp.file("loop"), tmp.file("loop") + ": Too many levels of symbolic links"},
        {"", "the ROM set's path is empty: give a folder or a zip archive"},
        {tmp.file("pipe"), tmp.file("pipe") + ": is neither a folder nor a zip archive"},
        {tmp.file("plain"), tmp.file("plain") + ": not a readable zip archive (Not a zip archive)"},
    };
    for (const PathCase& c : paths) {
        EXPECT_FALSE(load(c.path)) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(RomsetLoad, ZipFailures) {
    // The damaged archives below are made by changing copies of this one's bytes, so each differs
    // from an archive that loads only in the spot being tested.
    const std::string good = zip("good.zip", ZipOptions{.folder = "set/"});
    const std::vector<uint8_t> bytes = read_all(good);
    ASSERT_FALSE(bytes.empty());

    // An entry whose declared size is the sample's but whose data is short.
    const std::string short_entry = tmp.file("short.zip");
    {
        ZipOptions o;
        // The genuine sample file is left out and a 100-byte entry takes its name. Changing only
        // the size in the directory afterwards makes that entry look like the right file until it
        // is extracted.
        o.files.omit = 1u << 11;
        o.files.extra_files = {{"set/vtr_u19.u19", std::vector<uint8_t>(100, 7)}};
        o.compression = Compression::stored;
        ASSERT_TRUE(synthetic::write_zip(short_entry, o));
        std::vector<uint8_t> z = read_all(short_entry);
        const long central = find_header(z, "set/vtr_u19.u19", true);
        ASSERT_GE(central, 0);
        const uint32_t size = kGfxFile;
        // Offset 24 of a central header is the uncompressed size. It now says 4,194,304, the
        // wanted size, while the packed size still says 100, so the entry passes the size test and
        // fails on extraction. The copy relies on a little-endian host.
        std::memcpy(&z[central + 24], &size, 4);
        ASSERT_TRUE(synthetic::write_file(short_entry, z));
    }
    // A deflated entry with damaged data.
    const std::string damaged = tmp.file("damaged.zip");
    {
        std::vector<uint8_t> z = bytes;
        const long local = find_header(z, "set/vtr_u19.u19", false);
        ASSERT_GE(local, 0);
        // The data follows the 30-byte local header, the name (length at offset 26) and the extra
        // field (length at offset 28). With the 15 characters of "set/vtr_u19.u19" and no extra
        // field it would start 45 bytes in.
        const size_t data = local + 30 + le16(&z[local + 26]) + le16(&z[local + 28]);
        // The packed size is read from the central directory, at offset 20, because the format
        // lets a local header leave it zero.
        const uint32_t packed = le32(&z[find_header(z, "set/vtr_u19.u19", true) + 20]);
        // Flips bits in 16 bytes in the middle of the packed data. Headers and directory stay
        // intact, so the archive still opens and only extracting this entry fails.
        for (size_t i = data + packed / 2; i < data + packed / 2 + 16; ++i) z[i] ^= 0x5A;
        ASSERT_TRUE(synthetic::write_file(damaged, z));
    }
    // An entry marked as encrypted.
    const std::string encrypted = tmp.file("encrypted.zip");
    {
        std::vector<uint8_t> z = bytes;
        const long local = find_header(z, "set/vtr_u19.u19", false);
        const long central = find_header(z, "set/vtr_u19.u19", true);
        ASSERT_GE(local, 0);
        ASSERT_GE(central, 0);
        // Bit 0 of the general-purpose flags marks an encrypted entry. The flags are at offset 6
        // in the local header and 8 in the central one, and both are set so that the two headers
        // agree.
        z[local + 6] |= 1;
        z[central + 8] |= 1;
        ASSERT_TRUE(synthetic::write_file(encrypted, z));
    }
    // The record that leads to a zip's directory stands at the end of the file, so the first half
    // cannot be recognised as an archive at all.
    ASSERT_TRUE(synthetic::write_file(tmp.file("half.zip"),
                                      std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2)));
    std::vector<uint8_t> noise(5000);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 31 + 7);
    ASSERT_TRUE(synthetic::write_file(tmp.file("noise.zip"), noise));
    ASSERT_TRUE(synthetic::write_file(tmp.file("empty.zip"), {}));
    const std::string no_sample = zip("nosample.zip", ZipOptions{.files = Options{.omit = 1u << 11}});
    {
        // An archive holding nothing but folders.
        ZipOptions o;
        // With 13 table files this is 0x1FFF, one bit for each, so none of them is written.
        o.files.omit = (1u << kRomEntryCount) - 1;
        o.folder = "set/";
        zip("folders.zip", o);
    }

    struct Case {
        std::string path;
        std::string error;
    };
    // An entry that looks right but cannot be extracted stops the load with "cannot extract" and
    // the entry's name; it is not reported as a missing file. An archive without any candidate
    // gives "incomplete", unlike an empty folder.
    const Case cases[] = {
        {tmp.file("absent.zip"), tmp.file("absent.zip") + ": does not exist"},
        {tmp.file("half.zip"), tmp.file("half.zip") + ": not a readable zip archive (Not a zip archive)"},
        {tmp.file("noise.zip"), tmp.file("noise.zip") + ": not a readable zip archive (Not a zip archive)"},
        {tmp.file("empty.zip"), tmp.file("empty.zip") + ": not a readable zip archive (Not a zip archive)"},
        {short_entry, short_entry + ": cannot extract set/vtr_u19.u19: Zip archive inconsistent"},
        {damaged, damaged + ": cannot extract set/vtr_u19.u19: CRC error"},
        {encrypted, encrypted + ": cannot extract set/vtr_u19.u19: No password provided"},
        {no_sample, "ROM set is incomplete: vtr_u19.u19 is missing"},
        {tmp.file("folders.zip"), "ROM set is incomplete: u42.int is missing"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(load(c.path)) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

// The notices of the loads made while it lives.
class Notices {
public:
    // Redirects the loader's notices for the whole process, so a load must happen after
    // construction to be captured.
    Notices() : file_(std::tmpfile()) { romset_set_notice_stream(file_); }
    ~Notices() {
        // The loader must let go of the stream before it is closed, or a later notice would be
        // written to a closed file.
        romset_set_notice_stream(nullptr);
        std::fclose(file_);
    }
    // A copy would close the same file a second time.
    Notices(const Notices&) = delete;
    Notices& operator=(const Notices&) = delete;
    // Flushing and rewinding are needed to switch the stream from writing to reading. The
    // character is held in an int so that EOF stays distinct from the byte 0xFF.
    std::string text() {
        std::fflush(file_);
        std::rewind(file_);
        std::string out;
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) out += static_cast<char>(c);
        return out;
    }

private:
    FILE* file_;
};

TEST_F(RomsetLoad, TwoFilesForOneSlotTakeTheExactNameAtTheTopAndSaySo) {
    const std::vector<uint8_t> genuine = synthetic::file_contents(2);
    // Same size as the genuine file but other contents, so the bytes in the sprite region show
    // which of the two was taken.
    const std::vector<uint8_t> other = synthetic::file_contents(2, Options{.seed = 4});
    std::vector<std::string> nested_names(kRomEntryCount);
    // The names left empty fall back to the table's own, without which the rest of the set could
    // not be recognised by name.
    nested_names[2] = "sub/vtr_u63.u63";

    struct Case {
        const char* what;
        std::function<std::string()> make;  // the set's path
        bool genuine_taken;                 // else the other copy
        std::string notice;                 // "%s" stands for the set's path
    };
    // Being at the top counts before spelling: an exact name beats one in other case at the same
    // level, yet VTR_U63.U63 at the top beats vtr_u63.u63 in a subfolder.
    const Case cases[] = {
        {"a folder with the name in two cases",
         [&] {
             const std::string d = folder("cases");
             synthetic::write_file(d + "/VTR_U63.U63", other);
             return d;
         },
         true, "ROM set: 2 files fit vtr_u63.u63: %s/vtr_u63.u63 and %s/VTR_U63.U63; using %s/vtr_u63.u63"},
        {"an archive with a copy in a sub-folder",
         [&] {
             ZipOptions o;
             o.files.extra_files = {{"copy/vtr_u63.u63", other}};
             return zip("copy.zip", o);
         },
         true,
         "ROM set: 2 files fit vtr_u63.u63: vtr_u63.u63 in %s and copy/vtr_u63.u63 in %s; using vtr_u63.u63 in %s"},
        {"an archive with the exact name only in a sub-folder",
         [&] {
             ZipOptions o;
             o.files.names = nested_names;
             o.files.extra_files = {{"VTR_U63.U63", other}};
             return zip("nested.zip", o);
         },
         false,
         "ROM set: 2 files fit vtr_u63.u63: VTR_U63.U63 in %s and sub/vtr_u63.u63 in %s; using VTR_U63.U63 in %s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the text read below holds only this load's notice.
        Notices notices;
        const std::string path = c.make();
        ASSERT_TRUE(load(path)) << error;
        const std::vector<uint8_t>& expected = c.genuine_taken ? genuine : other;
        // Indexes 1 and 0 are swapped because sprite words are stored byte-swapped.
        EXPECT_EQ(m->sprite_gfx[1], expected[0]);
        EXPECT_EQ(m->sprite_gfx[0], expected[1]);
        std::string line = c.notice;
        // Fills in every "%s", searching from the start again each time; this ends only because
        // the path itself contains no "%s".
        for (size_t at = line.find("%s"); at != std::string::npos; at = line.find("%s")) line.replace(at, 2, path);
        const std::string text = notices.text();
        // rfind with position 0 tests for a prefix. The notice goes on with an explanation in
        // brackets, which is not compared.
        EXPECT_EQ(text.rfind(line + " (", 0), 0u) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "one notice, for the one slot";
    }
}

TEST_F(RomsetLoad, ANoticeNumbersEntriesOfOneNameAndNamesOnlyTheFirstFew) {
    const std::vector<uint8_t> genuine = synthetic::file_contents(12);
    // Has the size of the settings file but other contents, so the memcmp after the load tells the
    // genuine entry from a copy.
    const std::vector<uint8_t> other(kEepromBytes, 0x5A);
    struct Case {
        const char* what;
        size_t copies;       // further entries that fit the settings file
        bool same_name;      // the one copy stored under the very same name
        std::string notice;  // "%s" stands for the archive's path
    };
    // There is always one more file than copies. Up to four are all named; from five on, the first
    // three are named and the rest counted, so 2000 files give "1997 more". Entry numbers count
    // from 1: the settings file is the thirteenth entry and its copy the fourteenth.
    const Case cases[] = {
        {"two entries of one name", 1, true,
         "ROM set: 2 files fit eeprom-vantrel.bin: eeprom-vantrel.bin (entry 13) in %s and eeprom-vantrel.bin "
         "(entry 14) in %s; using eeprom-vantrel.bin (entry 13) in %s"},
        {"four files: all named", 3, false,
         "ROM set: 4 files fit eeprom-vantrel.bin: eeprom-vantrel.bin in %s, c00/eeprom-vantrel.bin in %s, "
         "c01/eeprom-vantrel.bin in %s and c02/eeprom-vantrel.bin in %s; using eeprom-vantrel.bin in %s"},
        {"five files: the first three named", 4, false,
         "ROM set: 5 files fit eeprom-vantrel.bin: eeprom-vantrel.bin in %s, c00/eeprom-vantrel.bin in %s, "
         "c01/eeprom-vantrel.bin in %s and 2 more; using eeprom-vantrel.bin in %s"},
        {"2,000 files", 1999, false,
         "ROM set: 2000 files fit eeprom-vantrel.bin: eeprom-vantrel.bin in %s, c00/eeprom-vantrel.bin in %s, "
         "c01/eeprom-vantrel.bin in %s and 1997 more; using eeprom-vantrel.bin in %s"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZipOptions o;
        o.compression = Compression::stored;
        for (size_t k = 0; k < c.copies; ++k) {
            char name[64];
            // Two digits are a minimum width: the names run from c00 to c99 and on to c1998, so
            // they stay distinct.
            std::snprintf(name, sizeof name, "c%02zu/eeprom-vantrel.bin", k);
            // The placeholder has the same length as the real name, so it can be corrected later
            // without moving any other byte of the archive.
            o.files.extra_files.push_back({c.same_name ? "eeprom-vantrel.biX" : name, other});
        }
        const std::string path = zip("notice" + std::to_string(n++) + ".zip", o);
        if (c.same_name) {
            // The archive writer refuses a second entry of one name: rename
            // the copy in place.
            std::vector<uint8_t> z = read_all(path);
            for (bool central : {false, true}) {
                const long at = find_header(z, "eeprom-vantrel.biX", central);
                ASSERT_GE(at, 0);
                // The name starts at 46 or 30, and index 17 is the last of the 18 characters of
                // "eeprom-vantrel.biX". Both headers are changed so that they agree.
                z[at + (central ? 46 : 30) + 17] = 'n';
            }
            ASSERT_TRUE(synthetic::write_file(path, z));
        }
        Notices notices;
        ASSERT_TRUE(load(path)) << error;
        EXPECT_EQ(std::memcmp(m->eeprom_data, genuine.data(), kEepromBytes), 0) << "the first entry is taken";
        std::string line = c.notice;
        for (size_t at = line.find("%s"); at != std::string::npos; at = line.find("%s")) line.replace(at, 2, path);
        const std::string text = notices.text();
        EXPECT_EQ(text.rfind(line + " (", 0), 0u) << text;
        // The notice has to stay short however many files fit, even with 2,000 candidates.
        EXPECT_LT(text.size(), 1000u);
    }
}

TEST_F(RomsetLoad, TheLoadRecordsTheFilesItTookByRealPathAndIdentity) {
    struct stat st {};
    // Device and inode together identify a file whatever path leads to it.
    auto identity = [&](const std::string& path) {
        EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
        return std::make_pair(static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino));
    };
    auto real = [](const std::string& path) {
        // With a null buffer realpath allocates the result, which is therefore freed below; a path
        // that cannot be resolved becomes an empty string.
        char* r = realpath(path.c_str(), nullptr);
        std::string out = r ? r : "";
        std::free(r);
        return out;
    };
    // A folder with a file that is not taken and a copy that is dropped,
    // reached through a link and "./".
    const std::string dir =
        folder("set", Options{.extra_files = {{"notes.txt", {'n'}}, {"U42.INT", std::vector<uint8_t>(0x80000)}}});
    ASSERT_EQ(symlink(dir.c_str(), tmp.file("link").c_str()), 0);
    // The recorded paths must name the real folder, with neither the link nor the trailing "/."
    // left in them.
    ASSERT_TRUE(load(tmp.file("link") + "/.")) << error;
    const std::vector<RomsetInput>& inputs = romset_inputs();
    ASSERT_EQ(inputs.size(), kRomEntryCount);
    std::vector<std::string> paths;
    for (const RomsetInput& in : inputs) {
        paths.push_back(in.real_path);
        EXPECT_EQ(std::make_pair(in.device, in.inode), identity(in.real_path)) << in.real_path;
        EXPECT_FALSE(in.archive);
    }
    std::vector<std::string> expected;
    for (size_t i = 0; i < kRomEntryCount; ++i) expected.push_back(real(dir) + "/" + kRomTable[i].name);
    // Both lists are sorted because only the set of files matters here, not the order in which
    // they were recorded.
    std::sort(paths.begin(), paths.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(paths, expected);

    // An archive: the archive itself.
    const std::string archive = zip("set.zip");
    ASSERT_TRUE(load(tmp.path() + "/./set.zip")) << error;
    // One record stands for the whole archive although 13 entries were taken from it.
    ASSERT_EQ(romset_inputs().size(), 1u);
    EXPECT_EQ(romset_inputs()[0].real_path, real(archive));
    EXPECT_TRUE(romset_inputs()[0].archive);
    EXPECT_EQ(std::make_pair(romset_inputs()[0].device, romset_inputs()[0].inode), identity(archive));

    // A failed load took nothing.
    EXPECT_FALSE(load(folder("incomplete", Options{.omit = 1u << 3})));
    EXPECT_TRUE(romset_inputs().empty());
}

TEST_F(RomsetLoad, PathsWithControlCharactersAreShownEscaped) {
    const std::string dir = tmp.file("set\nnew");
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    // The three-byte file takes the place of the genuine sample file of the same name, which makes
    // the message quote the folder's path.
    ASSERT_TRUE(synthetic::write_folder(dir, Options{.extra_files = {{"vtr_u19.u19", {1, 2, 3}}}}));
    // Here the backslash and the n are two characters, which is how the message must show the line
    // break.
    const std::string shown_dir = tmp.file("set\\nnew");
    ASSERT_TRUE(synthetic::write_file(tmp.file("z\tz.zip"), {'x'}));
    struct Case {
        std::string path;
        std::string error;
    };
    // The second literal is split before "b" because a hex escape takes in every hex digit that
    // follows, and "\x7fb" would be read as one number.
    const Case cases[] = {
        {dir, "ROM set is incomplete: vtr_u19.u19 is missing (" + shown_dir +
                  "/vtr_u19.u19 has 3 bytes, expected 4,194,304)"},
        {tmp.file("a\x01\x7f"
                  "b"),
         tmp.file("a\\x01\\x7fb") + ": does not exist"},
        {tmp.file("z\tz.zip"), tmp.file("z\\tz.zip") + ": not a readable zip archive (Not a zip archive)"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(load(c.path));
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(RomsetLoad, AProgramWhoseResetVectorNamesNoRoutineIsNotTheOneThisBuildPlays) {
    const std::vector<uint8_t> program = test_program();  // reset vector 0x000400
    Options options;
    options.program = &program;
    const std::string dir = folder("set", options);
    // The load succeeds before any routine is registered at the entry point: matching the program
    // against this build is left to romset_check_program.
    ASSERT_TRUE(load(dir)) << error;

    ASSERT_TRUE(dispatch_set_stand_in(0x000400, [] {}));
    EXPECT_TRUE(romset_check_program(m, error, sizeof error));
    dispatch_clear_stand_ins();
    EXPECT_FALSE(romset_check_program(m, error, sizeof error));
    EXPECT_EQ(error, dir + "/u42.int and " + dir +
                         "/u41.int do not hold the program this build plays: their reset vector points at 000400, "
                         "where this build has no routine (a program ROM of another game or another version of it?)");
}

TEST_F(RomsetLoad, NamesAreComparedWithoutRegardToCase) {
    std::vector<std::string> upper;
    for (size_t i = 0; i < kRomEntryCount; ++i) {
        std::string n = kRomTable[i].name;
        // toupper needs a value in the range of unsigned char, so a plain char, which may be
        // negative, is converted first.
        for (char& ch : n) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        upper.push_back(n);
    }
    const Options options{.names = upper};
    ASSERT_TRUE(load(folder("upper", options))) << error;
    expect_regions(options);
}

TEST_F(RomsetLoad, TableWithDigestsRecognisesFilesByContentAlone) {
    const Options options{.seed = 2};
    // Holds digests of the files that these options produce. It must stay alive while the loader
    // uses its entries.
    const synthetic::DigestTable table(options);
    ASSERT_TRUE(romset_set_table(table.entries(), kRomEntryCount));

    // Any names: here every file under another file's genuine name.
    std::vector<std::string> shuffled;
    // File i gets the name of entry i + 1, so file 2 is stored under the name of file 3. A loader
    // that still went by name would put it in the wrong slot.
    for (size_t i = 0; i < kRomEntryCount; ++i) shuffled.push_back(kRomTable[(i + 1) % kRomEntryCount].name);
    // These three get names that no entry has, so only their contents can place them.
    shuffled[12] = "settings.bin";
    shuffled[0] = "prog_even";
    shuffled[1] = "prog_odd";
    Options renamed = options;
    renamed.names = shuffled;
    ASSERT_TRUE(load(folder("shuffled", renamed))) << error;
    expect_regions(options);

    ZipOptions zipped;
    zipped.files = renamed;
    zipped.folder = "x/";
    ASSERT_TRUE(load(zip("shuffled.zip", zipped))) << error;
    expect_regions(options);

    // The genuine name and size with other contents is not taken; a copy
    // under another name is dropped.
    Options wrong = options;
    wrong.omit = 1u << 11;
    // The table was made with seed 2, so this sample file from seed 3 has the right name and size
    // but the wrong digest. The second file repeats file 2 under another name.
    wrong.extra_files = {{"vtr_u19.u19", synthetic::file_contents(11, Options{.seed = 3})},
                         {"backup.u63", synthetic::file_contents(2, options)}};
    EXPECT_FALSE(load(folder("wrong", wrong)));
    EXPECT_EQ(error, "ROM set is incomplete: vtr_u19.u19 is missing (" + tmp.file("wrong") +
                         "/vtr_u19.u19 has the right size but other contents)");

    // A file of a wanted size that is no file of the set is read once, not
    // once for every slot of its size.
    romset_set_alloc_hook(spy_alloc);
    g_spy = AllocSpy{};
    Options noise = renamed;  // no file under its own name: "noise.bin" is read first
    noise.extra_files = {{"noise.bin", std::vector<uint8_t>(kGfxFile, 0x33)}};
    ASSERT_TRUE(load(folder("noise", noise))) << error;
    // 13 files of the set, one read of the stray file and 6 regions make 20 requests. Reading it
    // again for each slot of its size would raise the number.
    EXPECT_EQ(g_spy.requests.size(), 13u + 1 + 6);
    romset_set_alloc_hook(nullptr);

    // The shipped table, recognising by name, does not take the shuffled set.
    romset_restore_table();
    // The very folder that loaded above is now refused; nothing but the table has changed.
    EXPECT_FALSE(load(tmp.file("shuffled")));
}

TEST_F(RomsetLoad, TableSwapRejectsOtherSizesOrCounts) {
    RomEntry table[kRomEntryCount];
    // Works on a copy so that the shipped table stays as it is.
    std::memcpy(table, kRomTable, sizeof table);
    EXPECT_FALSE(romset_set_table(table, kRomEntryCount - 1));
    // One entry with another size is enough for the table to be refused.
    table[5].size = 0x1000;
    EXPECT_FALSE(romset_set_table(table, kRomEntryCount));
    // A refused table must leave the current one in place.
    EXPECT_EQ(romset_table(), kRomTable);
}

TEST_F(RomsetLoad, FilesOfNoWantedSizeAreNeverRead) {
    romset_set_alloc_hook(spy_alloc);
    constexpr uint64_t kHuge = 3ull << 30;
    const std::string dir = folder("big");
    // The size is wanted but the name belongs to no slot, and the shipped table goes by name, so
    // reading the file could not help.
    ASSERT_TRUE(synthetic::write_file(dir + "/zeros.bin", std::vector<uint8_t>(kGfxFile)));
    const int fd = open((dir + "/movie.mkv").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(kHuge)), 0);  // sparse: costs no disk
    close(fd);
    ASSERT_TRUE(load(dir)) << error;

    // An archive entry that declares a huge size.
    ZipOptions o;
    o.compression = Compression::stored;
    // And one of a wanted size under a name of no file of the set.
    o.files.extra_files = {{"huge.bin", std::vector<uint8_t>(64, 1)}, {"zeros.bin", std::vector<uint8_t>(kGfxFile)}};
    const std::string path = zip("huge.zip", o);
    std::vector<uint8_t> z = read_all(path);
    const long central = find_header(z, "huge.bin", true);
    ASSERT_GE(central, 0);
    // The same 3 GiB as kHuge, which still fits the 32-bit size field. Only the directory's size
    // field is changed; the entry really holds 64 bytes.
    const uint32_t declared = 0xC0000000u;
    std::memcpy(&z[central + 24], &declared, 4);
    ASSERT_TRUE(synthetic::write_file(path, z));
    ASSERT_TRUE(load(path)) << error;

    // The largest legitimate request is the sprite region of 0x1000000 bytes.
    for (size_t size : g_spy.requests) EXPECT_LE(size, 0x1000000u);
    // 13 files and 6 regions per load: nothing else was allocated.
    EXPECT_EQ(g_spy.requests.size(), 2u * (13 + 6));
}

TEST_F(RomsetLoad, PathsThatDoNotFitAreSkippedNotTruncated) {
    // Recognition by content, so that a file can have a long name.
    const synthetic::DigestTable table;
    ASSERT_TRUE(romset_set_table(table.entries(), kRomEntryCount));
    std::string dir = tmp.path();
    // Each step adds 201 characters. A temporary path of 20 characters grows to 1829 in nine
    // steps, which leaves a file name of 218, within the 255 that a name may have.
    while (dir.size() < 1700) {
        dir += "/" + std::string(200, 'd');
        ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    }
    std::vector<std::string> names(kRomEntryCount);
    // dir + "/" + name is 2048 characters or more: one too many for the
    // path buffer.
    names[0] = std::string(2047 - dir.size(), 'n');
    names[0].replace(0, 4, "prog");
    ASSERT_LE(names[0].size(), 255u);
    ASSERT_TRUE(synthetic::write_folder(dir, Options{.names = names}));
    EXPECT_FALSE(load(dir));
    // The file that was passed over leaves no explanation in brackets; its slot is simply reported
    // as missing.
    EXPECT_STREQ(error, "ROM set is incomplete: u42.int is missing");

    // One character shorter fits and loads.
    ASSERT_EQ(rename((dir + "/" + names[0]).c_str(), (dir + "/" + names[0].substr(1)).c_str()), 0);
    EXPECT_TRUE(load(dir)) << error;
}

TEST_F(RomsetLoad, AllocationFailures) {
    romset_set_alloc_hook(spy_alloc);
    const std::string dir = folder("set");

    // A file buffer: that file is not taken, the load goes on.
    g_spy.fail_size = kEepromBytes;
    EXPECT_FALSE(load(dir));
    // The short message names only the missing file; the reason it was not taken is kept in
    // romset_last_error.
    EXPECT_STREQ(error, "ROM set is incomplete: eeprom-vantrel.bin is missing");
    EXPECT_EQ(romset_last_error(), dir + "/eeprom-vantrel.bin: out of memory");

    // The sprite region: the regions that were allocated stay with the
    // machine, which frees them.
    g_spy.fail_size = 0x1000000;
    EXPECT_FALSE(load(dir));
    EXPECT_STREQ(error, "out of memory for the ROM regions");
    // The refused region is null, while the program region, which was obtained, is still there.
    EXPECT_EQ(m->sprite_gfx, nullptr);
    EXPECT_NE(m->rom, nullptr);

    // An archive entry's buffer stops the load.
    g_spy.fail_size = kGfxFile;
    const std::string path = zip("set.zip", ZipOptions{.folder = "a/"});
    EXPECT_FALSE(load(path));
    EXPECT_EQ(error, path + ": cannot extract a/vtr_u63.u63: out of memory");
}

TEST_F(RomsetLoad, FileThatReadsShortIsNotTaken) {
    const std::string dir = folder("set");
    romset_set_alloc_hook(spy_alloc);
    // Shrinks the file between measuring and reading it.
    g_spy.truncate_on_size = kEepromBytes;
    g_spy.truncate_path = dir + "/eeprom-vantrel.bin";
    EXPECT_FALSE(load(dir));
    // A short read is reported as the error itself, unlike the refused buffer in
    // AllocationFailures, which only shows up as a missing file.
    EXPECT_EQ(error, dir + "/eeprom-vantrel.bin: cannot read");
    EXPECT_EQ(romset_last_error(), dir + "/eeprom-vantrel.bin: cannot read");
}

// Runs a load in a child process that has no right to open files it lacks
// permission for (root has that right, so the child drops to "nobody").
struct ChildLoad {
    // False means that the child gave no result. The other fields then mean nothing, and the tests
    // use this to skip.
    bool ran = false;
    bool ok = false;
    std::string error;
    std::string last_error;
};

// The child builds its own machine and can hand back nothing but text, so the fixture's machine
// and the parent's loader state stay untouched.
ChildLoad load_without_privileges(const std::string& path) {
    const child_process::Result child = child_process::run(
        [&] {
            Machine* mm = machine_create();
            char err[512];
            const bool ok = romset_load_path(mm, path.c_str(), err, sizeof err);
            // Packs three results into one string: a digit for success, the error up to the first
            // line break, then the last error. The error must therefore not contain a line break
            // itself.
            std::string out = std::string(ok ? "1" : "0") + err + "\n" + romset_last_error();
            machine_destroy(mm);
            return out;
        },
        true);
    ChildLoad result;
    if (!child.ran || child.text.empty()) return result;
    result.ran = true;
    result.ok = child.text[0] == '1';
    const size_t nl = child.text.find('\n');
    // For "0abc\ndef" the line break is at 4, so three characters from index 1 give "abc" and the
    // rest gives "def".
    result.error = child.text.substr(1, nl - 1);
    result.last_error = child.text.substr(nl + 1);
    return result;
}

TEST_F(RomsetLoad, UnreadableFilesAndArchives) {
    // The child may run as another user and has to be able to pass through this folder to reach
    // the set.
    ASSERT_EQ(chmod(tmp.path().c_str(), 0755), 0);
    const std::string dir = folder("set");
    ASSERT_EQ(chmod((dir + "/u42.int").c_str(), 0), 0);
    const std::string archive = zip("set.zip");
    ASSERT_EQ(chmod(archive.c_str(), 0), 0);

    ChildLoad got = load_without_privileges(dir);
    // Only the first attempt may skip. Once one child has run, a later one that does not is a
    // failure.
    if (!got.ran) GTEST_SKIP() << "cannot run a load without privileges here";
    EXPECT_FALSE(got.ok);
    // A file with the right name that cannot be opened is reported as such, not as missing from
    // the set.
    EXPECT_EQ(got.error, dir + "/u42.int: cannot open: Permission denied");
    EXPECT_EQ(got.last_error, dir + "/u42.int: cannot open: Permission denied");

    got = load_without_privileges(archive);
    ASSERT_TRUE(got.ran);
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.error, archive + ": not a readable zip archive (Can't open file: Permission denied)");

    // A folder that may not be listed.
    const std::string closed = folder("closed");
    // Mode 0311 lets other users enter the folder but not read its list of names.
    ASSERT_EQ(chmod(closed.c_str(), 0311), 0);
    got = load_without_privileges(closed);
    ASSERT_TRUE(got.ran);
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.error, closed + ": cannot list folder: Permission denied");

    // One that may be listed but not searched: no file can be looked at.
    const std::string unsearchable = folder("unsearchable");
    // Mode 0644 is the reverse: the names can be read, but looking at any file behind them is
    // refused.
    ASSERT_EQ(chmod(unsearchable.c_str(), 0644), 0);
    got = load_without_privileges(unsearchable);
    ASSERT_TRUE(got.ran);
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.error, unsearchable + ": no files of the vantrel set (" + unsearchable +
                             "/eeprom-vantrel.bin: Permission denied)");
}

TEST_F(RomsetLoad, UnreadableFileIsReportedOnlyForTheSlotItCouldHaveFilled) {
    ASSERT_EQ(chmod(tmp.path().c_str(), 0755), 0);
    // A stray unreadable file of no wanted size does not stand for the
    // missing settings file.
    const std::string stray = folder("stray", Options{.omit = 1u << 12, .extra_files = {{"notes.txt", {1, 2, 3}}}});
    ASSERT_EQ(chmod((stray + "/notes.txt").c_str(), 0), 0);
    // An unreadable second copy of a file that is there readable too.
    const std::string copy = folder("copy", Options{.extra_files = {{"copy.bin", synthetic::file_contents(12)}}});
    ASSERT_EQ(chmod((copy + "/copy.bin").c_str(), 0), 0);

    ChildLoad got = load_without_privileges(stray);
    if (!got.ran) GTEST_SKIP() << "cannot run a load without privileges here";
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.error, "ROM set is incomplete: eeprom-vantrel.bin is missing");

    got = load_without_privileges(copy);
    ASSERT_TRUE(got.ran);
    // The readable settings file fills the slot, so failing to open the copy must not stop the
    // load.
    EXPECT_TRUE(got.ok) << got.error;
}

TEST_F(RomsetLoad, MissingOrTinyErrorBuffersAreNeverOverrun) {
    const std::string incomplete = folder("incomplete", Options{.omit = 1u << 12});
    const std::string good = folder("good");

    // With no buffer at all the return value is the only answer, so failure and success are both
    // tried.
    EXPECT_FALSE(romset_load_path(m, incomplete.c_str(), nullptr, 0));
    EXPECT_FALSE(romset_load_path(m, tmp.file("absent").c_str(), nullptr, 0));
    EXPECT_TRUE(romset_load_path(m, good.c_str(), nullptr, 0));

    char guard[4] = {'X', 'Y', 'Z', 'W'};
    // With size 0 nothing may be written, not even a terminator, although the pointer is valid.
    EXPECT_FALSE(romset_load_path(m, incomplete.c_str(), guard, 0));
    EXPECT_FALSE(romset_load_path(m, tmp.file("absent").c_str(), guard, 0));
    EXPECT_EQ(std::string(guard, 4), "XYZW");

    EXPECT_FALSE(romset_load_path(m, incomplete.c_str(), guard, 3));
    // Size 3 leaves room for "RO" and the terminator, and the fourth byte must survive. The
    // explicit length keeps the comparison from stopping at the embedded zero.
    EXPECT_EQ(std::string(guard, 4), std::string("RO\0W", 4));
    // With one byte there is room only for the terminator.
    EXPECT_FALSE(romset_load_path(m, tmp.file("absent").c_str(), guard, 1));
    EXPECT_EQ(guard[0], '\0');
}

TEST(RomsetFormat, PrintablePathEscapesControlCharactersOnly) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // Bytes above 0x7F pass unchanged, which keeps UTF-8 names readable. Backslashes are not
    // doubled, so the shown text is for reading and cannot be turned back into a path with
    // certainty.
    const Case cases[] = {
        {"/roms/set.zip", "/roms/set.zip"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x01\x1b[31m\x7f", "\\x01\\x1b[31m\\x7f"},
        {"caf\xc3\xa9 \\ \"q\"", "caf\xc3\xa9 \\ \"q\""},  // other bytes as they are
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(printable_path(c.text), c.shown) << c.text;
    EXPECT_EQ(printable_path(nullptr), "");
}

TEST(RomsetFormat, BoundedFormatting) {
    char buf[8];
    // A fill of 'x' makes it visible whether the calls with no buffer or no room wrote anything.
    std::memset(buf, 'x', sizeof buf);
    format_bounded(nullptr, 8, "%s", "abc");
    format_bounded(buf, 0, "%s", "abc");
    EXPECT_EQ(buf[0], 'x');
    format_bounded(buf, sizeof buf, "%s-%d", "ab", 42);
    EXPECT_STREQ(buf, "ab-42");
    // Ten characters into eight bytes leave the first seven and a terminator.
    format_bounded(buf, sizeof buf, "%s", "0123456789");
    EXPECT_STREQ(buf, "0123456");
    format_bounded(buf, 1, "%s", "abc");
    EXPECT_STREQ(buf, "");
}

TEST(RomsetIdentify, TakesEachFileIntoTheFirstEmptySlotThatMatches) {
    // Zeroed slots count as empty: a null entry marks a slot that can still take a file.
    RomSlot slots[kRomEntryCount] = {};
    char scratch[256] = "";
    // A slot that takes a file keeps the buffer, and the slots are released with free at the end,
    // so each offer needs its own malloc'd copy.
    auto copy = [](const std::vector<uint8_t>& v) {
        auto* p = static_cast<uint8_t*>(std::malloc(v.size()));
        std::memcpy(p, v.data(), v.size());
        return p;
    };
    auto offer = [&](const std::vector<uint8_t>& v, const char* name) {
        uint8_t* p = copy(v);
        const bool taken = romset_identify_file(slots, p, v.size(), name, scratch);
        // Ownership passes only when the file is taken; a refused buffer still belongs to the
        // caller.
        if (!taken) std::free(p);
        return taken;
    };

    // By name and size while the table has no digests.
    const std::vector<uint8_t> eeprom(kEepromBytes, 0x11);
    EXPECT_FALSE(offer(std::vector<uint8_t>(kEepromBytes + 1), "eeprom-vantrel.bin"));
    EXPECT_TRUE(offer(eeprom, "EEPROM-Vantrel.BIN"));
    EXPECT_EQ(slots[12].entry, &kRomTable[12]);
    EXPECT_FALSE(offer(eeprom, "eeprom-vantrel.bin")) << "the slot is taken";
    // The digits 1 to 9 are the usual check input for CRC-32, whose known result cbf43926 must
    // appear in the message.
    const std::vector<uint8_t> check = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_FALSE(offer(check, "check.bin"));
    EXPECT_STREQ(scratch, "check.bin: not part of the vantrel set (crc cbf43926)");

    // By content once the table has digests: the name no longer matters.
    const synthetic::DigestTable table;
    ASSERT_TRUE(romset_set_table(table.entries(), kRomEntryCount));
    EXPECT_FALSE(offer(synthetic::file_contents(2, Options{.seed = 1}), "vtr_u63.u63"));
    // File 3 is offered under file 2's name and still goes to slot 3, leaving slot 2 empty.
    EXPECT_TRUE(offer(synthetic::file_contents(3), "vtr_u63.u63"));
    EXPECT_EQ(slots[3].entry, &table.entries()[3]);
    EXPECT_EQ(slots[2].entry, nullptr);
    // This test does not use the fixture, so no TearDown restores the table, and the local one is
    // about to go away.
    romset_restore_table();

    // Slots that were never filled hold null, which free ignores.
    for (RomSlot& s : slots) std::free(s.data);
}

}  // namespace
