// The runner's outputs against the ROM set and against each other, run as
// the real vantrel_headless process on a synthetic set in a folder or an
// archive: an output over a file of the set, or two outputs into one file,
// is refused before anything is written, by whatever spelling or link it
// is named.
#include "headless/output_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "romset/zip_adapter.h"
#include "synthetic/program.h"
#include "synthetic/romset.h"
#include "tests/headless/headless_support.h"

namespace {

namespace fs = std::filesystem;
using headless_test::lines_of;
using headless_test::Outcome;
using headless_test::read_bytes;
using headless_test::read_text;
using headless_test::run_program;

// Every name under a folder (links as links) with what it is: a link's
// target, or the inode, size and the times of the last change, which any
// write, truncation or replacement moves on.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        struct stat st {};
        EXPECT_EQ(lstat(e.path().c_str(), &st), 0);
        std::string what = std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
                           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + " " +
                           std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
        if (e.is_symlink()) what += " link to " + fs::read_symlink(e.path()).string();
        out[e.path().string()] = what;
    }
    return out;
}

// The CRC-32 of a file's bytes.
uint32_t crc_of(const std::string& path) {
    uint32_t crc = 0;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return crc;
    std::vector<uint8_t> block(1 << 20);
    size_t n;
    while ((n = std::fread(block.data(), 1, block.size(), f)) > 0) crc = zipio_crc32_update(crc, block.data(), n);
    std::fclose(f);
    return crc;
}

std::string real(const std::string& path) { return fs::canonical(path).string(); }

class HeadlessOutputPaths : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        program_ = new std::vector<uint8_t>(synthetic::program_image());
        eeprom_ = new std::vector<uint8_t>(synthetic::eeprom_image());
    }
    static void TearDownTestSuite() {
        delete program_;
        delete eeprom_;
    }
    synthetic::Options set_options() const {
        synthetic::Options o;
        o.program = program_;
        o.eeprom = eeprom_;
        return o;
    }
    // The set in root/set, beside it the user's other folder root/d, and
    // the runs' output streams in scratch.
    void SetUp() override {
        set = root.file("set");
        d = root.file("d");
        ASSERT_TRUE(synthetic::write_folder(set, set_options()));
        fs::create_directory(d);
    }
    Outcome run(const std::vector<std::string>& args, const std::string& cwd = "/") {
        return run_program(args, cwd, scratch.path());
    }

    static std::vector<uint8_t>* program_;
    static std::vector<uint8_t>* eeprom_;
    synthetic::TempDir root, scratch;
    std::string set, d;
};
std::vector<uint8_t>* HeadlessOutputPaths::program_ = nullptr;
std::vector<uint8_t>* HeadlessOutputPaths::eeprom_ = nullptr;

TEST_F(HeadlessOutputPaths, AnOutputOverAFileOfTheSetIsRefusedBeforeAnythingIsWritten) {
    const std::string archive = root.file("set.zip");
    ASSERT_TRUE(synthetic::write_zip(archive, synthetic::ZipOptions{.files = set_options()}));
    ASSERT_EQ(symlink((set + "/u42.int").c_str(), (d + "/program-link").c_str()), 0);
    ASSERT_EQ(symlink(set.c_str(), (d + "/set-link").c_str()), 0);
    ASSERT_EQ(link((set + "/eeprom-vantrel.bin").c_str(), (d + "/hard-link").c_str()), 0);
    struct Case {
        const char* what;
        std::vector<std::string> args;  // after --rom
        std::string cwd;
        std::string rom;     // --rom, the set's folder when empty
        std::string option;  // the output refused
        std::string given;   // its path as given
        std::string named;   // the file of the set it names
        bool archive;
    };
    const std::string u41 = set + "/u41.int";
    const std::vector<Case> cases = {
        {"the program ROM as the hashes file", {"--hashes", u41}, "/", "", "--hashes", u41, u41, false},
        {"the sample ROM through ./",
         {"--wav", set + "/./vtr_u19.u19"},
         "/",
         "",
         "--wav",
         set + "/./vtr_u19.u19",
         set + "/vtr_u19.u19",
         false},
        {"a tile ROM through ..",
         {"--frames", "10", "--png", d + "/../set/vtr_u51.u51", "5"},
         "/",
         "",
         "--png",
         d + "/../set/vtr_u51.u51",
         set + "/vtr_u51.u51",
         false},
        {"the program ROM as the settings file", {"--eeprom", u41}, "/", "", "--eeprom", u41, u41, false},
        {"a link to a file of the set",
         {"--hashes", d + "/program-link"},
         "/",
         "",
         "--hashes",
         d + "/program-link",
         set + "/u42.int",
         false},
        {"a file of the set through a link to its folder",
         {"--wav", d + "/set-link/vtr_u63.u63"},
         "/",
         "",
         "--wav",
         d + "/set-link/vtr_u63.u63",
         set + "/vtr_u63.u63",
         false},
        {"a hard link to the set's settings file",
         {"--eeprom", d + "/hard-link"},
         "/",
         "",
         "--eeprom",
         d + "/hard-link",
         set + "/eeprom-vantrel.bin",
         false},
        {"relative paths in the set's folder",
         {"--hashes", "u42.int"},
         set,
         ".",
         "--hashes",
         "u42.int",
         set + "/u42.int",
         false},
        {"the archive",
         {"--hashes", root.path() + "/./set.zip"},
         "/",
         archive,
         "--hashes",
         root.path() + "/./set.zip",
         archive,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::map<std::string, std::string> before = snapshot(root.path());
        const uint32_t crc = crc_of(c.named);
        std::vector<std::string> args{"--rom", c.rom.empty() ? set : c.rom};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome o = run(args, c.cwd);
        EXPECT_EQ(o.code, 2);
        EXPECT_EQ(o.err, "vantrel_headless: " + c.option + " " + c.given + " names " + real(c.named) + ", " +
                             (c.archive ? "the ROM set's archive" : "a file of the ROM set") +
                             ": the run would write over it; give " + c.option + " a file of its own\n");
        EXPECT_EQ(o.out, "") << "refused before the run";
        // Not a byte changed, no file made (no lock beside the settings
        // file either), no link replaced.
        EXPECT_EQ(snapshot(root.path()), before);
        EXPECT_EQ(crc_of(c.named), crc);
    }
}

TEST_F(HeadlessOutputPaths, FilesBesideTheSetThatItDidNotTakeAreTheUsersToName) {
    // A note, and a second copy of a program half under another case,
    // which the set does not take.
    ASSERT_TRUE(synthetic::write_file(set + "/notes.txt", {'n'}));
    ASSERT_TRUE(synthetic::write_file(set + "/U41.INT", std::vector<uint8_t>(0x80000, 0x33)));
    const std::vector<uint8_t> u41 = read_bytes(set + "/u41.int");
    const Outcome o = run({"--rom", set, "--frames", "4", "--hashes", set + "/notes.txt", "--wav", set + "/U41.INT"});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(lines_of(read_text(set + "/notes.txt")).size(), 4u);
    EXPECT_EQ(read_text(set + "/U41.INT").substr(0, 4), "RIFF");
    EXPECT_EQ(read_bytes(set + "/u41.int"), u41);
}

TEST_F(HeadlessOutputPaths, TwoSpellingsOfOneFileAreOneFileWhetherItExistsOrNot) {
    fs::create_directory(d + "/sub");
    ASSERT_EQ(symlink(d.c_str(), root.file("d-link").c_str()), 0);
    ASSERT_EQ(symlink("x.bin", (d + "/to-x").c_str()), 0);  // leads to nothing yet
    const std::string x = d + "/x.bin";
    struct Case {
        std::string hashes;
        std::string wav;
        bool apart;
    };
    const Case cases[] = {
        {d + "/./x.bin", x, false},
        {d + "/sub/../x.bin", x, false},
        {root.file("d-link") + "/x.bin", x, false},
        {d + "/to-x", x, false},
        {"x.bin", x, false},  // relative to the working folder d
        {d + "/y.bin", x, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hashes);
        fs::remove(x);
        fs::remove(d + "/y.bin");
        const Outcome o = run({"--rom", set, "--frames", "2", "--hashes", c.hashes, "--wav", c.wav}, d);
        if (c.apart) {
            EXPECT_EQ(o.code, 0) << o.err;
            EXPECT_EQ(lines_of(read_text(c.hashes)).size(), 2u);
            continue;
        }
        EXPECT_EQ(o.code, 2);
        EXPECT_EQ(o.err,
                  "vantrel_headless: --hashes and --wav name the same file (" + c.wav + "); give each its own\n");
        EXPECT_FALSE(fs::exists(x)) << "nothing was written";
    }
}

TEST(HeadlessPathIdentity, AFileIsKnownByWhatItIsAndANewOneByItsRealFolder) {
    synthetic::TempDir dir;
    const std::string real_dir = fs::canonical(dir.path()).string();
    ASSERT_TRUE(synthetic::write_file(dir.file("a"), {'a'}));
    ASSERT_EQ(link(dir.file("a").c_str(), dir.file("b").c_str()), 0);
    ASSERT_EQ(symlink("loop", dir.file("loop").c_str()), 0);
    const PathIdentity a = identify_path(dir.file("a").c_str());
    EXPECT_TRUE(a.exists);
    EXPECT_EQ(a.real_path, real_dir + "/a");
    EXPECT_TRUE(same_file(a, identify_path(dir.file("b").c_str()))) << "a hard link";
    EXPECT_FALSE(same_file(a, identify_path(dir.file("c").c_str())));

    const PathIdentity fresh = identify_path((dir.path() + "//./new").c_str());
    EXPECT_FALSE(fresh.exists);
    EXPECT_EQ(fresh.real_path, real_dir + "/new");
    EXPECT_EQ(identify_path("/new-at-the-top").real_path, "/new-at-the-top");
    // A loop of links, and a folder that is not there, are taken as spelt.
    EXPECT_FALSE(identify_path(dir.file("loop").c_str()).exists);
    EXPECT_EQ(identify_path("/no/such/folder/f").real_path, "/no/such/folder/f");
}

}  // namespace
