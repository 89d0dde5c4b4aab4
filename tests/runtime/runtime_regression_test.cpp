// Faults found by fuzzing the board model, each kept as the input that
// showed it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>

#include "runtime/eeprom.h"
#include "synthetic/romset.h"
#include "tests/support/fixture.h"

namespace {

using fixture::MachineTest;

class RuntimeRegression : public MachineTest {};

// A named pipe given as the EEPROM file, with nobody writing to it, hung
// the program at start: the open waited for a writer forever.
TEST_F(RuntimeRegression, EepromLoadOfAnUnwrittenPipeReturnsAndKeepsTheImage) {
    synthetic::TempDir dir;
    const std::string pipe_path = dir.file("settings.bin");
    ASSERT_EQ(mkfifo(pipe_path.c_str(), 0600), 0);
    std::memset(m->eeprom_data, 0xA5, kEepromBytes);

    Machine* machine = m;
    auto load = std::async(std::launch::async, [&] { eeprom_load(machine, pipe_path.c_str()); });
    const bool returned = load.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!returned) {
        // Let the stuck open go on so the test itself ends.
        const int fd = open(pipe_path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
        load.wait();
    }
    EXPECT_TRUE(returned) << "eeprom_load waited for a writer";
    for (size_t i = 0; i < kEepromBytes; ++i) ASSERT_EQ(m->eeprom_data[i], 0xA5) << "byte " << i;
}

// Opening without blocking must not lose what a pipe does deliver.
TEST_F(RuntimeRegression, EepromLoadStillReadsAPipeThatHoldsData) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    uint8_t image[kEepromBytes];
    for (size_t i = 0; i < kEepromBytes; ++i) image[i] = static_cast<uint8_t>(i * 3);
    ASSERT_EQ(write(fds[1], image, sizeof image), static_cast<ssize_t>(sizeof image));
    close(fds[1]);
    const std::string path = "/proc/self/fd/" + std::to_string(fds[0]);
    eeprom_load(m, path.c_str());
    close(fds[0]);
    EXPECT_EQ(std::memcmp(m->eeprom_data, image, kEepromBytes), 0);
}

}  // namespace
