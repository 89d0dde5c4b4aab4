// The generator that turns registration lines into the dispatch table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the generator as a separate process on small sources written to a scratch folder, then
// checks its exit status and the text it leaves. Each source() call also adds its file to the list
// that run() hands over, so sources come before run().
class GenDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("vantrel-gen-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover list.txt would otherwise be appended to, bringing old sources into this run.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void source(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        // Append mode keeps the call order, which decides which of two duplicates counts as the
        // first.
        std::ofstream(dir / "list.txt", std::ios::app) << (dir / name).string() << "\n";
    }
    int run() {
        std::string cmd = std::string(GEN_DISPATCH_PATH) + " " + (dir / "list.txt").string() + " " +
                          (dir / "table.inc").string() + " " + (dir / "routines.inc").string() + " 2>" +
                          (dir / "err.txt").string();
        // This is a wait status, not the plain exit code (exit 1 gives 256 on Linux), so tests
        // compare it only with zero.
        return std::system(cmd.c_str());
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

TEST_F(GenDispatch, CollectsSortedEntriesAndDeclarations) {
    // The indented entry counts, but the last line starts with slashes and so must not match.
    source("a.cpp",
           "GAME_ROUTINE(0x0459D6, object_delete) {\n}\n"
           "  GAME_ENTRY(0x00C9EC, object_delete);\n"
           "// GAME_ROUTINE(0x000001, commented_out) is not a registration\n");
    source("b.cpp", "GAME_ROUTINE(0x00042a, m68k_00042A) {}\n");
    ASSERT_EQ(run(), 0) << read("err.txt");
    std::string table = read("table.inc");
    // Order follows the numeric address, not the source: 0x00042a from b.cpp leads, its digits now
    // upper case.
    EXPECT_NE(table.find("VANTREL_DISPATCH_ENTRY(0x00042A, m68k_00042A)\n"
                         "VANTREL_DISPATCH_ENTRY(0x00C9EC, object_delete)\n"
                         "VANTREL_DISPATCH_ENTRY(0x0459D6, object_delete)\n"),
              std::string::npos)
        << table;
    EXPECT_EQ(table.find("commented_out"), std::string::npos);
    std::string routines = read("routines.inc");
    EXPECT_NE(routines.find("VANTREL_DECLARE_ROUTINE(object_delete)\n"), std::string::npos);
    // Names come out sorted, so a repeated declaration would sit right after the first.
    EXPECT_EQ(routines.find("VANTREL_DECLARE_ROUTINE(object_delete)\nVANTREL_DECLARE_ROUTINE(object_delete)"),
              std::string::npos)
        << "each routine is declared once";
}

TEST_F(GenDispatch, DuplicateAddressIsAnErrorNamingBothPlaces) {
    source("a.cpp", "GAME_ROUTINE(0x001000, first) {}\n");
    source("b.cpp", "\nGAME_ENTRY(0x001000, second);\n");
    EXPECT_NE(run(), 0);
    std::string err = read("err.txt");
    EXPECT_NE(err.find("b.cpp:2: error: address 0x001000 is already registered for first at"), std::string::npos)
        << err;
    EXPECT_NE(err.find("a.cpp:1"), std::string::npos) << err;
}

}  // namespace
