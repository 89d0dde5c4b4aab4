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

#include "romset/sha1.h"
#include "romset/zip_adapter.h"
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

// A file can only be taken by an empty slot of its exact size; anything
// else is skipped before its bytes are read, so a huge unrelated file (or
// an archive entry declaring a huge size) is never allocated.
bool size_wanted(const RomSlot* slots, uint64_t size) {
    for (size_t i = 0; i < kRomEntryCount; ++i) {
        if (slots[i].entry == nullptr && g_table[i].size == size) return true;
    }
    return false;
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

// For each slot, the message of the first file of the folder that could have
// filled it (it has the slot's size) but could not be opened or read. A slot
// left empty is then reported by that message rather than as missing.
struct Unreadable {
    char message[kRomEntryCount][kLastErrorSize];
};

void note_unreadable(const RomSlot* slots, uint64_t size, const char* message, Unreadable* unreadable) {
    for (size_t i = 0; i < kRomEntryCount; ++i) {
        if (slots[i].entry != nullptr || g_table[i].size != size || unreadable->message[i][0] != '\0') continue;
        format_bounded(unreadable->message[i], kLastErrorSize, "%s", message);
    }
}

// Reads one regular file of the folder (size as listed) and offers it to the
// slots. Returns true when the file counts as read.
bool read_folder_file(const char* file_path, uint64_t listed_size, RomSlot* slots, char* last_error, char* scratch,
                      Unreadable* unreadable) {
    // Non-blocking, so that a file swapped for a pipe since it was listed
    // cannot hang the open.
    const int fd = open(file_path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        format_bounded(last_error, kLastErrorSize, "%s: cannot open", file_path);
        note_unreadable(slots, listed_size, last_error, unreadable);
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    const off_t end = lseek(fd, 0, SEEK_END);
    if (end < 0 || lseek(fd, 0, SEEK_SET) != 0) {
        close(fd);
        format_bounded(last_error, kLastErrorSize, "%s: cannot read", file_path);
        note_unreadable(slots, static_cast<uint64_t>(st.st_size), last_error, unreadable);
        return false;
    }
    const auto length = static_cast<uint64_t>(end);
    if (!size_wanted(slots, length)) {
        // Looked at and ruled out by its size alone.
        close(fd);
        return true;
    }
    auto* bytes = static_cast<uint8_t*>(rom_alloc(length > 0 ? length : 1));
    if (bytes == nullptr) {
        close(fd);
        format_bounded(last_error, kLastErrorSize, "%s: out of memory", file_path);
        return false;
    }
    if (!read_exactly(fd, bytes, length)) {
        std::free(bytes);
        close(fd);
        format_bounded(last_error, kLastErrorSize, "%s: cannot read", file_path);
        note_unreadable(slots, length, last_error, unreadable);
        return false;
    }
    close(fd);
    if (!romset_identify_file(slots, bytes, length, base_name(file_path), scratch)) std::free(bytes);
    return true;
}

bool read_folder(const char* path, RomSlot* slots, char* last_error, char* scratch, Unreadable* unreadable) {
    DIR* dir = opendir(path);
    if (dir == nullptr) {
        format_bounded(last_error, kLastErrorSize, "%s: cannot list folder", path);
        return false;
    }
    const size_t path_length = std::strlen(path);
    char file_path[kPathBufferSize];
    size_t files_read = 0;
    while (const dirent* de = readdir(dir)) {
        const char* name = de->d_name;
        if (name[0] == '.') continue;
        // A path that does not fit is skipped: truncating it could name a
        // different file.
        if (path_length + 1 + std::strlen(name) >= sizeof file_path) continue;
        format_bounded(file_path, sizeof file_path, "%s/%s", path, name);
        struct stat st;
        if (stat(file_path, &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (read_folder_file(file_path, static_cast<uint64_t>(st.st_size), slots, last_error, scratch, unreadable))
            ++files_read;
    }
    closedir(dir);
    if (files_read == 0) {
        format_bounded(last_error, kLastErrorSize, "%s: no files of the vantrel set", path);
        return false;
    }
    return true;
}

bool read_zip(const char* path, RomSlot* slots, char* last_error, char* scratch) {
    ZipReader* zip = zipio_open(path);
    if (zip == nullptr) {
        format_bounded(last_error, kLastErrorSize, "%s: not a readable zip archive", path);
        return false;
    }
    const uint64_t count = zipio_entry_count(zip);
    for (uint64_t i = 0; i < count; ++i) {
        ZipEntryStat st;
        if (!zipio_entry_stat(zip, i, &st) || st.is_directory) continue;
        if (!size_wanted(slots, st.size)) continue;
        const uint64_t length = st.size;
        auto* bytes = static_cast<uint8_t*>(rom_alloc(length > 0 ? length : 1));
        if (bytes == nullptr || !zipio_extract(zip, i, bytes, length)) {
            std::free(bytes);
            // The stored name lives in the archive: format it before closing.
            format_bounded(last_error, kLastErrorSize, "%s: cannot extract %s", path, st.name);
            zipio_close(zip);
            return false;
        }
        if (!romset_identify_file(slots, bytes, length, base_name(st.name), scratch)) std::free(bytes);
    }
    zipio_close(zip);
    return true;
}

// Stores a fresh zero-filled region in place of whatever the machine held.
template <typename T>
bool store_region(T*& field, size_t size) {
    std::free(field);
    field = static_cast<T*>(rom_alloc_zeroed(size));
    return field != nullptr;
}

// unreadable may be null (an archive).
bool build_regions(Machine* m, RomSlot* slots, const Unreadable* unreadable, char* error, size_t error_size) {
    for (size_t i = 0; i < kRomEntryCount; ++i) {
        if (slots[i].entry != nullptr) continue;
        if (unreadable != nullptr && unreadable->message[i][0] != '\0') {
            format_bounded(error, error_size, "%s", unreadable->message[i]);
        } else {
            format_bounded(error, error_size, "ROM set is incomplete: %s is missing", g_table[i].name);
        }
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

}  // namespace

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
    format_bounded(scratch, kScratchSize, "%s: not part of the vantrel set (crc %s)", name, crc);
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
    Unreadable unreadable = {};
    bool ok =
        zip ? read_zip(path, slots, last_error, scratch) : read_folder(path, slots, last_error, scratch, &unreadable);
    if (ok) ok = build_regions(m, slots, zip ? nullptr : &unreadable, error, error_size);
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
    const size_t length = std::strlen(path);
    const bool zip =
        length > 4 && (std::strcmp(path + length - 4, ".zip") == 0 || std::strcmp(path + length - 4, ".ZIP") == 0);
    return romset_load(m, path, zip, error, error_size);
}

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
