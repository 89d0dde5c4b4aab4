#include "romset/romset.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "romset/sha1.h"
#include "romset/zip_adapter.h"
#include "runtime/dispatch.h"
#include "runtime/machine.h"
#include "runtime/video.h"

namespace {

constexpr size_t kLastErrorSize = 512;
constexpr size_t kScratchSize = 256;
constexpr size_t kPathBufferSize = 2048;

constexpr size_t kProgramHalfSize = 0x80000;
constexpr size_t kGfxFileSize = 0x400000;
constexpr size_t kSpriteGfxSize = 0x1000000;
constexpr size_t kLayerGfxSizes[kLayers] = {0x800000, 0x800000, 0x400000};
constexpr size_t kSampleRomSize = 0x400000;

// Slot indices, in table order.
enum : size_t {
    kSlotProgramEven = 0,
    kSlotProgramOdd = 1,
    kSlotSprite0A = 2,
    kSlotSprite0B = 3,
    kSlotSprite1A = 4,
    kSlotSprite1B = 5,
    kSlotLayer0First = 6,
    kSlotLayer0Second = 7,
    kSlotLayer1First = 8,
    kSlotLayer1Second = 9,
    kSlotLayer2 = 10,
    kSlotSamples = 11,
    kSlotEeprom = 12,
};

const RomEntry* g_table = kRomTable;
RomsetAllocHook g_alloc_hook = nullptr;
char g_last_error[kLastErrorSize] = "";
FILE* g_notes = nullptr;  // null: stderr
// The file each slot took in the most recent load, as its messages name it.
std::string g_sources[kRomEntryCount];
// What the most recent load read the set from.
std::vector<RomsetInput> g_inputs;
// A list of names in a message stops after this many, with "and N more".
constexpr size_t kNamesShown = 3;

void* rom_alloc(size_t size) { return g_alloc_hook ? g_alloc_hook(size) : std::malloc(size); }

void* rom_alloc_zeroed(size_t size) {
    if (g_alloc_hook == nullptr) return std::calloc(1, size);
    void* p = g_alloc_hook(size);
    if (p != nullptr) std::memset(p, 0, size);
    return p;
}

bool text_empty(const char* s) { return s == nullptr || s[0] == '\0'; }

bool has_digests(const RomEntry& e) { return !text_empty(e.crc32) || !text_empty(e.sha1); }

bool same_text(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name_ignoring_case(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (ascii_lower(*a) != ascii_lower(*b)) return false;
    }
    return *a == *b;
}

// The part after the last '/' or '\', whichever comes later.
const char* base_name(const char* path) {
    const char* base = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') base = p + 1;
    }
    return base;
}

void release(RomSlot& slot) {
    std::free(slot.data);
    slot.data = nullptr;
}

// Reads everything of fd into bytes; false when it yields fewer bytes.
bool read_exactly(int fd, uint8_t* bytes, uint64_t length) {
    uint64_t done = 0;
    while (done < length) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(length - done, 1u << 30));
        const ssize_t got = read(fd, bytes + done, want);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<uint64_t>(got);
    }
    return true;
}

// What stands under a name of the folder or the archive.
enum class Kind { regular, folder, named_pipe, other, dangling_link, unusable };

// One name of the folder or the archive, listed before anything is read so
// that a slot with two files that fit it can take the better one, and an
// empty slot can say what stands under its name.
struct Candidate {
    std::string shown;   // the name in messages: the file's path, or "stored name in archive"
    std::string stored;  // an archive's stored name as messages show it
    std::string order;   // what the listing is sorted by: shown, without an entry's number
    std::string base;    // after the last '/' or '\'
    uint64_t size;
    Kind kind;
    int error;       // for an unusable one, why it cannot be reached (an errno)
    bool top_level;  // not in a sub-folder of an archive
    uint64_t zip_index;
    bool has_crc;  // an archive's own CRC-32 of the entry
    uint32_t crc;
    bool taken;
    bool rejected;  // read, and not recognised as a file of the set
};

// Everything a load found out about one slot besides the file it took.
struct SlotNotes {
    std::string unreadable;  // the first file that could have filled it but could not be read
};

// A candidate could fill the entry: a regular file of its size whose name
// (for an entry recognised by name) or whose archive CRC-32 (for one
// recognised by content, when the archive records it) matches.
bool could_fill(const Candidate& c, const RomEntry& e) {
    // A file once read and matched by no empty slot matches none later.
    if (c.taken || c.rejected || c.kind != Kind::regular || c.size != e.size) return false;
    if (!has_digests(e)) return same_name_ignoring_case(c.base.c_str(), e.name);
    if (!c.has_crc || text_empty(e.crc32)) return true;
    char crc[16];
    format_bounded(crc, sizeof crc, "%08lx", static_cast<unsigned long>(c.crc));
    return same_text(crc, e.crc32);
}

// Lower comes first: the exact name before one in another case, and a name
// at the top level of an archive before one in a sub-folder.
int preference(const Candidate& c, const RomEntry& e) {
    return (c.top_level ? 0 : 2) + (std::strcmp(c.base.c_str(), e.name) == 0 ? 0 : 1);
}

// Every name, or the first few and how many more: thousands of names would
// make one line that nobody reads.
std::string shown_list(const std::vector<const Candidate*>& list) {
    const size_t named = list.size() > kNamesShown + 1 ? kNamesShown : list.size();
    std::string out;
    for (size_t i = 0; i < named; ++i) {
        if (i > 0) out += i + 1 == list.size() ? " and " : ", ";
        out += printable_path(list[i]->shown.c_str());
    }
    if (named < list.size()) out += " and " + std::to_string(list.size() - named) + " more";
    return out;
}

// 1234567 as "1,234,567".
std::string grouped(uint64_t n) {
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

const char* kind_text(Kind k) {
    switch (k) {
        case Kind::folder: return "is a folder";
        case Kind::named_pipe: return "is a named pipe";
        case Kind::other: return "is not a regular file";
        case Kind::dangling_link: return "is a link to nothing";
        case Kind::regular:
        case Kind::unusable: break;
    }
    return "";
}

Kind kind_of(mode_t mode) {
    if (S_ISREG(mode)) return Kind::regular;
    if (S_ISDIR(mode)) return Kind::folder;
    if (S_ISFIFO(mode)) return Kind::named_pipe;
    return Kind::other;
}

// Reads one regular file of the folder into a fresh buffer. Null on failure,
// with the reason in message; *no_memory tells a buffer that could not be
// had from a file that could not be read. *identity is the file as it was
// read.
uint8_t* read_folder_file(const Candidate& c, char* message, bool* no_memory, struct stat* identity) {
    *no_memory = false;
    const std::string shown = printable_path(c.shown.c_str());
    // Non-blocking, so that a file swapped for a pipe since it was listed
    // cannot hang the open.
    const int fd = open(c.shown.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        format_bounded(message, kLastErrorSize, "%s: cannot open: %s", shown.c_str(), std::strerror(errno));
        return nullptr;
    }
    struct stat& st = *identity;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) != c.size) {
        close(fd);
        format_bounded(message, kLastErrorSize, "%s: cannot read", shown.c_str());
        return nullptr;
    }
    auto* bytes = static_cast<uint8_t*>(rom_alloc(c.size > 0 ? c.size : 1));
    if (bytes == nullptr) {
        close(fd);
        format_bounded(message, kLastErrorSize, "%s: out of memory", shown.c_str());
        *no_memory = true;
        return nullptr;
    }
    errno = 0;
    if (!read_exactly(fd, bytes, c.size)) {
        // A read error has the system's reason; a file that merely ends
        // early (it shrank since it was listed) has none.
        const int why = errno;
        std::free(bytes);
        close(fd);
        if (why != 0) {
            format_bounded(message, kLastErrorSize, "%s: cannot read: %s", shown.c_str(), std::strerror(why));
        } else {
            format_bounded(message, kLastErrorSize, "%s: cannot read", shown.c_str());
        }
        return nullptr;
    }
    close(fd);
    return bytes;
}

// The path with every link, "." and ".." resolved, or the path itself when
// that cannot be done.
std::string real_path_of(const char* path) {
    char* real = realpath(path, nullptr);
    if (real == nullptr) return path;
    std::string out = real;
    std::free(real);
    return out;
}

void record_input(const char* path, const struct stat& st, bool archive) {
    g_inputs.push_back(
        RomsetInput{real_path_of(path), static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), archive});
}

bool list_folder(const char* path, std::vector<Candidate>* out, char* last_error) {
    DIR* dir = opendir(path);
    if (dir == nullptr) {
        format_bounded(last_error, kLastErrorSize, "%s: cannot list folder: %s", printable_path(path).c_str(),
                       std::strerror(errno));
        return false;
    }
    const size_t path_length = std::strlen(path);
    size_t regular_files = 0;
    std::string unreachable;  // the first name (by name) that could not be looked at, and why
    while (const dirent* de = readdir(dir)) {
        const char* name = de->d_name;
        if (name[0] == '.') continue;
        // A path that does not fit is skipped: truncating it could name a
        // different file.
        if (path_length + 1 + std::strlen(name) >= kPathBufferSize) continue;
        Candidate c{};
        c.shown = std::string(path) + "/" + name;
        c.order = c.shown;
        c.base = name;
        c.top_level = true;
        struct stat st;
        if (stat(c.shown.c_str(), &st) == 0) {
            c.kind = kind_of(st.st_mode);
            c.size = static_cast<uint64_t>(st.st_size);
        } else {
            // A link that leads nowhere, or a name that cannot be reached:
            // kept, so that an empty slot of its name can say what is there.
            const int why = errno;
            struct stat link;
            if (lstat(c.shown.c_str(), &link) != 0) {
                // Gone since it was listed, or in a folder that may be listed
                // but not searched.
                if (errno == ENOENT) continue;
                c.kind = Kind::unusable;
                c.error = errno;
            } else {
                c.kind = why == ENOENT && S_ISLNK(link.st_mode) ? Kind::dangling_link : Kind::unusable;
                c.error = why;
            }
            const std::string reason = printable_path(c.shown.c_str()) + ": " + std::strerror(c.error);
            if (c.kind == Kind::unusable && (unreachable.empty() || reason < unreachable)) unreachable = reason;
        }
        if (c.kind == Kind::regular) ++regular_files;
        out->push_back(std::move(c));
    }
    closedir(dir);
    if (regular_files == 0) {
        if (unreachable.empty()) {
            format_bounded(last_error, kLastErrorSize, "%s: no files of the vantrel set", printable_path(path).c_str());
        } else {
            format_bounded(last_error, kLastErrorSize, "%s: no files of the vantrel set (%s)",
                           printable_path(path).c_str(), unreachable.c_str());
        }
        return false;
    }
    return true;
}

void list_zip(ZipReader* zip, const char* path, std::vector<Candidate>* out) {
    const uint64_t count = zipio_entry_count(zip);
    const size_t first = out->size();
    std::map<std::string, int> times;  // how often each stored name occurs
    for (uint64_t i = 0; i < count; ++i) {
        ZipEntryStat st;
        if (!zipio_entry_stat(zip, i, &st)) continue;
        Candidate c{};
        std::string stored = st.name;
        if (st.is_directory) stored.pop_back();
        c.stored = stored;
        c.base = base_name(stored.c_str());
        c.top_level = c.base.size() == stored.size();
        c.kind = st.is_directory ? Kind::folder : Kind::regular;
        c.size = st.size;
        c.zip_index = i;
        c.has_crc = st.has_crc;
        c.crc = st.crc32;
        times[stored] += 1;
        out->push_back(std::move(c));
    }
    // Entries of one name are told apart by their place in the archive.
    for (size_t k = first; k < out->size(); ++k) {
        Candidate& c = (*out)[k];
        const std::string stored = c.stored;
        c.order = stored + " in " + path;
        if (times[stored] > 1) c.stored += " (entry " + std::to_string(c.zip_index + 1) + ")";
        c.shown = c.stored + " in " + path;
    }
}

// Fills the slots from the listed candidates, slot by slot in table order,
// each from its best candidate that reads and is recognised. Only files that
// could fill an empty slot are read. zip is null for a folder. False when an
// archive entry cannot be extracted (the load stops there).
bool take_files(std::vector<Candidate>& list, ZipReader* zip, const char* path, RomSlot* slots, SlotNotes* notes,
                char* last_error, char* scratch) {
    // A fixed order, whatever order the folder lists its names in.
    // Entries of one name in an archive keep the archive's order.
    std::sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
        return a.order != b.order ? a.order < b.order : a.zip_index < b.zip_index;
    });
    for (size_t i = 0; i < kRomEntryCount; ++i) {
        const RomEntry& e = g_table[i];
        std::vector<Candidate*> fitting;
        for (Candidate& c : list)
            if (could_fill(c, e)) fitting.push_back(&c);
        std::stable_sort(fitting.begin(), fitting.end(),
                         [&](const Candidate* a, const Candidate* b) { return preference(*a, e) < preference(*b, e); });
        for (Candidate* c : fitting) {
            if (slots[i].entry != nullptr) break;
            if (c->taken) continue;  // taken by an earlier slot of the same size meanwhile
            uint8_t* bytes = nullptr;
            struct stat identity {};
            if (zip == nullptr) {
                char message[kLastErrorSize] = "";
                bool no_memory = false;
                bytes = read_folder_file(*c, message, &no_memory, &identity);
                if (bytes == nullptr) {
                    format_bounded(last_error, kLastErrorSize, "%s", message);
                    if (!no_memory && notes[i].unreadable.empty()) notes[i].unreadable = message;
                    continue;
                }
            } else {
                bytes = static_cast<uint8_t*>(rom_alloc(c->size > 0 ? c->size : 1));
                char why[kScratchSize] = "out of memory";
                if (bytes == nullptr || !zipio_extract(zip, c->zip_index, bytes, c->size, why, sizeof why)) {
                    std::free(bytes);
                    format_bounded(last_error, kLastErrorSize, "%s: cannot extract %s: %s",
                                   printable_path(path).c_str(), printable_path(c->stored.c_str()).c_str(), why);
                    return false;
                }
            }
            if (romset_identify_file(slots, bytes, c->size, c->base.c_str(), scratch)) {
                c->taken = true;
                if (zip == nullptr) record_input(c->shown.c_str(), identity, false);
                for (size_t s = 0; s < kRomEntryCount; ++s) {
                    if (slots[s].data == bytes) g_sources[s] = c->shown;
                }
            } else {
                c->rejected = true;
                std::free(bytes);
            }
        }
        // Files that fit by name alone are one file too many: say which was
        // taken. (Entries recognised by content say nothing: identical
        // copies are simply the same file.)
        if (slots[i].entry != nullptr && !has_digests(e) && fitting.size() > 1) {
            std::vector<const Candidate*> shown(fitting.begin(), fitting.end());
            std::fprintf(g_notes ? g_notes : stderr,
                         "ROM set: %zu files fit %s: %s; using %s (an exact name comes first, then a name at the top "
                         "of an archive)\n",
                         fitting.size(), e.name, shown_list(shown).c_str(),
                         printable_path(g_sources[i].c_str()).c_str());
        }
    }
    return true;
}

// Why slot i is empty, in the caller's error: the file that could not be
// read, or what stands under the slot's name instead of a fitting file.
void explain_missing(const std::vector<Candidate>& list, size_t i, const SlotNotes& notes, char* error,
                     size_t error_size) {
    const RomEntry& e = g_table[i];
    if (!notes.unreadable.empty()) {
        format_bounded(error, error_size, "%s", notes.unreadable.c_str());
        return;
    }
    for (const Candidate& c : list) {
        if (c.taken || !same_name_ignoring_case(c.base.c_str(), e.name)) continue;
        const std::string shown = printable_path(c.shown.c_str());
        if (c.kind == Kind::unusable) {
            format_bounded(error, error_size, "ROM set is incomplete: %s is missing (%s: %s)", e.name, shown.c_str(),
                           std::strerror(c.error));
        } else if (c.kind != Kind::regular) {
            format_bounded(error, error_size, "ROM set is incomplete: %s is missing (%s %s)", e.name, shown.c_str(),
                           kind_text(c.kind));
        } else if (c.size != e.size) {
            format_bounded(error, error_size, "ROM set is incomplete: %s is missing (%s has %s bytes, expected %s)",
                           e.name, shown.c_str(), grouped(c.size).c_str(), grouped(e.size).c_str());
        } else if (c.rejected) {
            format_bounded(error, error_size,
                           "ROM set is incomplete: %s is missing (%s has the right size but other contents)", e.name,
                           shown.c_str());
        } else {
            continue;
        }
        return;
    }
    format_bounded(error, error_size, "ROM set is incomplete: %s is missing", e.name);
}

// Stores a fresh zero-filled region in place of whatever the machine held.
template <typename T>
bool store_region(T*& field, size_t size) {
    std::free(field);
    field = static_cast<T*>(rom_alloc_zeroed(size));
    return field != nullptr;
}

bool build_regions(Machine* m, RomSlot* slots, const std::vector<Candidate>& list, const SlotNotes* notes, char* error,
                   size_t error_size) {
    for (size_t i = 0; i < kRomEntryCount; ++i) {
        if (slots[i].entry != nullptr) continue;
        explain_missing(list, i, notes[i], error, error_size);
        return false;
    }
    bool allocated = store_region(m->rom, kRomSize);
    allocated = store_region(m->sprite_gfx, kSpriteGfxSize) && allocated;
    for (int l = 0; l < kLayers; ++l) allocated = store_region(m->layer_gfx[l], kLayerGfxSizes[l]) && allocated;
    allocated = store_region(m->sample_rom, kSampleRomSize) && allocated;
    // New graphics: whatever was decoded before no longer matches them.
    m->gfx_decoded = 0;
    if (!allocated) {
        format_bounded(error, error_size, "out of memory for the ROM regions");
        return false;
    }

    // Each file is released as soon as it is copied, which keeps the peak
    // near one copy of the set.
    const uint8_t* even = slots[kSlotProgramEven].data;
    const uint8_t* odd = slots[kSlotProgramOdd].data;
    for (size_t k = 0; k < kProgramHalfSize; ++k) {
        m->rom[2 * k] = even[k];
        m->rom[2 * k + 1] = odd[k];
    }
    release(slots[kSlotProgramEven]);
    release(slots[kSlotProgramOdd]);

    romset_interleave_sprites(m->sprite_gfx, slots[kSlotSprite0A].data, slots[kSlotSprite0B].data);
    release(slots[kSlotSprite0A]);
    release(slots[kSlotSprite0B]);
    romset_interleave_sprites(m->sprite_gfx + 2 * kGfxFileSize, slots[kSlotSprite1A].data, slots[kSlotSprite1B].data);
    release(slots[kSlotSprite1A]);
    release(slots[kSlotSprite1B]);

    struct Copy {
        uint8_t* to;
        size_t slot;
    };
    const Copy copies[] = {
        {m->layer_gfx[0], kSlotLayer0First}, {m->layer_gfx[0] + kGfxFileSize, kSlotLayer0Second},
        {m->layer_gfx[1], kSlotLayer1First}, {m->layer_gfx[1] + kGfxFileSize, kSlotLayer1Second},
        {m->layer_gfx[2], kSlotLayer2},      {m->sample_rom, kSlotSamples},
    };
    for (const Copy& c : copies) {
        std::memcpy(c.to, slots[c.slot].data, kGfxFileSize);
        release(slots[c.slot]);
    }
    std::memcpy(m->eeprom_data, slots[kSlotEeprom].data, kEepromBytes);

    m->sprite_gfx_size = kSpriteGfxSize;
    for (int l = 0; l < kLayers; ++l) m->layer_gfx_size[l] = kLayerGfxSizes[l];
    m->sample_rom_size = kSampleRomSize;
    return true;
}

// An empty path names nothing; said as such rather than as a file that
// does not exist.
bool refuse_empty_path(char* error, size_t error_size) {
    format_bounded(g_last_error, sizeof g_last_error, "the ROM set's path is empty: give a folder or a zip archive");
    format_bounded(error, error_size, "%s", g_last_error);
    return false;
}

}  // namespace

std::string printable_path(const char* text) {
    std::string out;
    if (text == nullptr) return out;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            char hex[8];
            format_bounded(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += *p;
        }
    }
    return out;
}

void format_bounded(char* buffer, size_t size, const char* format, ...) {
    if (buffer == nullptr || size == 0) return;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    if (n < 0) buffer[0] = '\0';
}

bool romset_identify_file(RomSlot* slots, uint8_t* data, size_t length, const char* name, char* scratch) {
    if (name == nullptr) name = "";
    char crc[16];
    format_bounded(crc, sizeof crc, "%08lx", static_cast<unsigned long>(zipio_crc32(data, length)));
    // The SHA-1 (by far the slower digest) is taken only when an entry that
    // compares it could take the file.
    bool need_sha = false;
    for (size_t i = 0; i < kRomEntryCount; ++i) {
        const RomEntry& e = g_table[i];
        if (slots[i].entry == nullptr && length == e.size && has_digests(e)) need_sha = true;
    }
    char sha[kSha1HexBytes] = "";
    if (need_sha) sha1_hex(data, length, sha);
    for (size_t i = 0; i < kRomEntryCount; ++i) {
        const RomEntry& e = g_table[i];
        if (slots[i].entry != nullptr || length != e.size) continue;
        const bool match =
            has_digests(e) ? same_text(crc, e.crc32) && same_text(sha, e.sha1) : same_name_ignoring_case(name, e.name);
        if (match) {
            slots[i].entry = &e;
            slots[i].data = data;
            return true;
        }
    }
    format_bounded(scratch, kScratchSize, "%s: not part of the vantrel set (crc %s)", printable_path(name).c_str(),
                   crc);
    return false;
}

void romset_interleave_sprites(uint8_t* out, const uint8_t* a, const uint8_t* b) {
    for (size_t k = 0; k < kGfxFileSize; k += 2) {
        out[2 * k] = a[k + 1];
        out[2 * k + 1] = a[k];
        out[2 * k + 2] = b[k + 1];
        out[2 * k + 3] = b[k];
    }
}

bool romset_load(Machine* m, const char* path, bool zip, char* error, size_t error_size) {
    RomSlot slots[kRomEntryCount] = {};
    char last_error[kLastErrorSize] = "";
    char scratch[kScratchSize] = "";
    SlotNotes notes[kRomEntryCount];
    for (std::string& source : g_sources) source.clear();
    g_inputs.clear();
    if (text_empty(path)) return refuse_empty_path(error, error_size);
    std::vector<Candidate> list;
    bool ok = true;
    if (zip) {
        char why[kScratchSize] = "";
        ZipReader* reader = zipio_open(path, why, sizeof why);
        if (reader == nullptr) {
            format_bounded(last_error, kLastErrorSize, "%s: not a readable zip archive (%s)",
                           printable_path(path).c_str(), why);
            ok = false;
        } else {
            struct stat st;
            if (stat(path, &st) == 0) record_input(path, st, true);
            list_zip(reader, path, &list);
            ok = take_files(list, reader, path, slots, notes, last_error, scratch);
            zipio_close(reader);
        }
    } else {
        ok = list_folder(path, &list, last_error) && take_files(list, nullptr, path, slots, notes, last_error, scratch);
    }
    if (ok) ok = build_regions(m, slots, list, notes, error, error_size);
    if (!ok) g_inputs.clear();
    for (RomSlot& slot : slots) release(slot);
    std::memcpy(g_last_error, last_error, sizeof g_last_error);
    if (ok) {
        video_render(m);
    } else if (error != nullptr && error_size > 0 && error[0] == '\0') {
        format_bounded(error, error_size, "%s", last_error);
    }
    return ok;
}

bool romset_load_folder(Machine* m, const char* path, char* error, size_t error_size) {
    return romset_load(m, path, false, error, error_size);
}

bool romset_load_path(Machine* m, const char* path, char* error, size_t error_size) {
    if (error != nullptr && error_size > 0) error[0] = '\0';
    g_inputs.clear();
    if (text_empty(path)) return refuse_empty_path(error, error_size);
    const std::string shown = printable_path(path);
    // A folder is read as a folder and anything else as an archive, whatever
    // the name says; the archive reader knows a zip by its contents.
    struct stat st;
    if (stat(path, &st) != 0) {
        const int why = errno;
        struct stat link;
        // The whole message goes to the last-error text first: the caller's
        // buffer may be too small to hold it, or absent.
        if (why == ENOENT && lstat(path, &link) == 0 && S_ISLNK(link.st_mode)) {
            format_bounded(g_last_error, sizeof g_last_error, "%s: is a link to nothing", shown.c_str());
        } else if (why == ENOENT) {
            format_bounded(g_last_error, sizeof g_last_error, "%s: does not exist", shown.c_str());
        } else {
            format_bounded(g_last_error, sizeof g_last_error, "%s: %s", shown.c_str(), std::strerror(why));
        }
        format_bounded(error, error_size, "%s", g_last_error);
        return false;
    }
    if (S_ISDIR(st.st_mode)) return romset_load(m, path, false, error, error_size);
    if (!S_ISREG(st.st_mode)) {
        // A pipe or a device would hang or feed the archive reader forever.
        format_bounded(g_last_error, sizeof g_last_error, "%s: is neither a folder nor a zip archive", shown.c_str());
        format_bounded(error, error_size, "%s", g_last_error);
        return false;
    }
    return romset_load(m, path, true, error, error_size);
}

bool romset_check_program(const Machine* m, char* error, size_t error_size) {
    if (m->rom == nullptr) return true;
    const uint32_t pc = (static_cast<uint32_t>(m->rom[4]) << 24 | static_cast<uint32_t>(m->rom[5]) << 16 |
                         static_cast<uint32_t>(m->rom[6]) << 8 | m->rom[7]) &
                        0xFFFFFF;
    // As the run loop will look for it: through any branch chain at the
    // vector's address.
    if (dispatch_find(m68k_follow_branch_chain(pc) & 0xFFFFFF) != nullptr) return true;
    const std::string& even = g_sources[kSlotProgramEven];
    const std::string& odd = g_sources[kSlotProgramOdd];
    format_bounded(error, error_size,
                   "%s and %s do not hold the program this build plays: their reset vector points at %06X, where "
                   "this build has no routine (a program ROM of another game or another version of it?)",
                   even.empty() ? g_table[kSlotProgramEven].name : printable_path(even.c_str()).c_str(),
                   odd.empty() ? g_table[kSlotProgramOdd].name : printable_path(odd.c_str()).c_str(), pc);
    return false;
}

const std::vector<RomsetInput>& romset_inputs() { return g_inputs; }

const char* romset_source(size_t slot) { return slot < kRomEntryCount ? g_sources[slot].c_str() : ""; }

void romset_set_notice_stream(FILE* stream) { g_notes = stream; }

bool romset_set_table(const RomEntry* table, size_t count) {
    if (table == nullptr || count != kRomEntryCount) return false;
    for (size_t i = 0; i < kRomEntryCount; ++i) {
        if (table[i].name == nullptr || table[i].size != kRomTable[i].size) return false;
    }
    g_table = table;
    return true;
}

void romset_restore_table() { g_table = kRomTable; }

const RomEntry* romset_table() { return g_table; }

const char* romset_last_error() { return g_last_error; }

void romset_set_alloc_hook(RomsetAllocHook hook) { g_alloc_hook = hook; }
