#include "headless/output_paths.h"

#include <string>
#include <vector>

#include "headless/output_file.h"
#include "romset/path_identity.h"
#include "romset/romset.h"

namespace {

struct Named {
    const char* option;
    const char* path;
};

// Whether another program holds the lock a settings file at path would
// have: the one the settings keeper takes, an exclusive flock on the
// regular file PATH.lock beside the file the path leads to. Probed with a
// shared lock, let go at once; a lock file that is not there, or that
// nobody holds, means no run is using the file.
bool settings_in_use(const char* path, std::string* lock) {
    *lock = settings_lock_path(path);
    return lock_held_at(lock->c_str());
}

}  // namespace

bool outputs_spare_the_set(const HeadlessOptions& o, FILE* err) {
    const Named outputs[] = {
        {"--eeprom", o.eeprom_path}, {"--hashes", o.hashes_path}, {"--wav", o.wav_path}, {"--png", o.png_path}};
    for (const Named& output : outputs) {
        if (output.path == nullptr) continue;
        const RomsetInput* input = romset_input_at(output_system_path(output.path));
        if (input == nullptr) continue;
        std::fprintf(err,
                     "vantrel_headless: %s %s names %s, %s: the run would write over it; give %s a file of its own\n",
                     output.option, output_name(output.path).c_str(), printable_path(input->real_path.c_str()).c_str(),
                     input->archive ? "the ROM set's archive" : "a file of the ROM set", output.option);
        return false;
    }
    return true;
}

bool outputs_apart(const HeadlessOptions& o, FILE* err) {
    const Named named[] = {{"--rom", o.rom_path},
                           {"--eeprom", o.eeprom_path},
                           {"--hashes", o.hashes_path},
                           {"--wav", o.wav_path},
                           {"--png", o.png_path}};
    constexpr size_t kNamed = sizeof named / sizeof named[0];
    std::vector<PathIdentity> ids(kNamed);
    for (size_t i = 0; i < kNamed; ++i) {
        if (named[i].path != nullptr) ids[i] = identify_path(output_system_path(named[i].path));
    }
    for (size_t a = 0; a < kNamed; ++a) {
        for (size_t b = a + 1; b < kNamed; ++b) {
            if (named[a].path == nullptr || named[b].path == nullptr || !same_file(ids[a], ids[b])) continue;
            std::fprintf(err, "vantrel_headless: %s and %s name the same file (%s); give each its own\n",
                         named[a].option, named[b].option, output_name(named[b].path).c_str());
            return false;
        }
    }
    return true;
}

bool outputs_spare_running_settings(const HeadlessOptions& o, FILE* err) {
    const Named outputs[] = {{"--hashes", o.hashes_path}, {"--wav", o.wav_path}, {"--png", o.png_path}};
    for (const Named& output : outputs) {
        std::string lock;
        if (output.path == nullptr || !settings_in_use(output_system_path(output.path), &lock)) continue;
        std::fprintf(err,
                     "vantrel_headless: %s %s is the settings file of a vantrel that is running (its lock %s is held): "
                     "the run would write over its settings; give %s a file of its own\n",
                     output.option, output_name(output.path).c_str(), printable_path(lock.c_str()).c_str(),
                     output.option);
        return false;
    }
    // The lock files: this run's own, which it takes only later, and any
    // that another program holds, as a running vantrel holds the lock of
    // its settings. Writing into one would put data where a lock is kept.
    PathIdentity own_lock{};
    if (o.eeprom_path != nullptr) own_lock = identify_path(settings_lock_path(o.eeprom_path).c_str());
    const Named writers[] = {
        {"--eeprom", o.eeprom_path}, {"--hashes", o.hashes_path}, {"--wav", o.wav_path}, {"--png", o.png_path}};
    for (const Named& output : writers) {
        if (output.path == nullptr) continue;
        const char* path = output_system_path(output.path);
        if (o.eeprom_path != nullptr && same_file(identify_path(path), own_lock)) {
            std::fprintf(err,
                         "vantrel_headless: %s %s is the lock file of the settings file --eeprom %s: the run would "
                         "write over its lock; give %s a file of its own\n",
                         output.option, output_name(output.path).c_str(), printable_path(o.eeprom_path).c_str(),
                         output.option);
            return false;
        }
        if (!lock_held_at(path)) continue;
        std::fprintf(err,
                     "vantrel_headless: %s %s is a lock file another program holds (as a vantrel that is running "
                     "holds the lock of its settings): the run would write over it; give %s a file of its own\n",
                     output.option, output_name(output.path).c_str(), output.option);
        return false;
    }
    return true;
}
