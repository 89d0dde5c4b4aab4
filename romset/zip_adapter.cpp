/*
 * Wraps libzip for reading archives and zlib for checksums and compression. A ZipReader owns one
 * archive handle from zipio_open to zipio_close; in between, zipio_entry_stat gives the declared
 * size that zipio_extract needs for its buffer. Failure reasons are copied into the caller's
 * buffer through tell, which also empties that buffer at the start of an open or an extraction, so
 * that an old message does not remain.
 */
#include "romset/zip_adapter.h"

#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

struct ZipReader {
    zip_t* archive;
};

namespace {

void tell(char* why, size_t why_size, const char* text) {
    // The text goes through %s because a library message could hold a percent sign; snprintf cuts
    // it to fit and ends it with a NUL.
    if (why != nullptr && why_size > 0) std::snprintf(why, why_size, "%s", text);
}

// The zip library's text for one of its error codes.
void tell_code(char* why, size_t why_size, int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    tell(why, why_size, zip_error_strerror(&error));
    zip_error_fini(&error);
}

}  // namespace

ZipReader* zipio_open(const char* path, char* why, size_t why_size) {
    tell(why, why_size, "");
    if (path == nullptr) return nullptr;
    int code = 0;
    zip_t* archive = zip_open(path, ZIP_RDONLY, &code);
    if (archive == nullptr) {
        // Right after the failed call, so that a system error still finds
        // its errno.
        tell_code(why, why_size, code);
        return nullptr;
    }
    auto* reader = new (std::nothrow) ZipReader{archive};
    if (reader == nullptr) {
        // No reader took ownership of the archive, so it is released here.
        zip_discard(archive);
        tell_code(why, why_size, ZIP_ER_MEMORY);
    }
    return reader;
}

uint64_t zipio_entry_count(const ZipReader* reader) {
    const zip_int64_t n = zip_get_num_entries(reader->archive, 0);
    return n < 0 ? 0 : static_cast<uint64_t>(n);
}

bool zipio_entry_stat(ZipReader* reader, uint64_t index, ZipEntryStat* out) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(reader->archive, index, 0, &st) != 0) return false;
    // libzip marks in valid which fields it filled in. Without a name or a size the call fails and
    // out stays untouched.
    if ((st.valid & ZIP_STAT_NAME) == 0 || (st.valid & ZIP_STAT_SIZE) == 0) return false;
    const char* name = st.name;
    const size_t len = std::strlen(name);
    out->name = name;
    out->size = st.size;
    // The length test keeps an empty name from being indexed before its start.
    out->is_directory = len > 0 && (name[len - 1] == '/' || name[len - 1] == '\\');
    out->has_crc = (st.valid & ZIP_STAT_CRC) != 0;
    out->crc32 = out->has_crc ? st.crc : 0;
    return true;
}

bool zipio_extract(ZipReader* reader, uint64_t index, void* out, uint64_t size, char* why, size_t why_size) {
    tell(why, why_size, "");
    zip_file_t* file = zip_fopen_index(reader->archive, index, 0);
    if (file == nullptr) {
        // Encrypted, or packed by a method the library does not know.
        tell(why, why_size, zip_strerror(reader->archive));
        return false;
    }
    auto* p = static_cast<uint8_t*>(out);
    uint64_t done = 0;
    bool ok = true;
    while (ok && done < size) {
        // A read may return fewer bytes than asked for, so done advances by what came. A size of 0
        // skips the loop and goes straight to the end check.
        const zip_int64_t got = zip_fread(file, p + done, size - done);
        if (got < 0) {
            tell(why, why_size, zip_file_strerror(file));
            ok = false;
        } else if (got == 0) {
            tell(why, why_size, "its data ends before the size the archive gives it");
            ok = false;
        } else {
            done += static_cast<uint64_t>(got);
        }
    }
    // One more read reaches the end of the entry, where the checksum is
    // verified; it must yield nothing.
    if (ok) {
        uint8_t extra;
        const zip_int64_t got = zip_fread(file, &extra, 1);
        if (got < 0) tell(why, why_size, zip_file_strerror(file));
        if (got > 0) tell(why, why_size, "its data goes on past the size the archive gives it");
        ok = got == 0;
    }
    const int closed = zip_fclose(file);
    // The entry is closed after success and failure alike, but a close error is reported only if
    // nothing failed before, so the first reason stays.
    if (ok && closed != 0) {
        tell_code(why, why_size, closed);
        ok = false;
    }
    return ok;
}

void zipio_close(ZipReader* reader) {
    if (reader == nullptr) return;
    zip_discard(reader->archive);  // read-only: nothing to write back
    delete reader;
}

uint32_t zipio_crc32_update(uint32_t crc, const void* data, size_t length) {
    // zlib answers a null buffer with the starting value 0, so an empty update with null data
    // would otherwise lose the running CRC.
    if (length == 0) return crc;
    return static_cast<uint32_t>(crc32_z(crc, static_cast<const Bytef*>(data), length));
}

uint32_t zipio_crc32(const void* data, size_t length) { return zipio_crc32_update(0, data, length); }

size_t deflate_bound(size_t length) {
    // uLong can be narrower than size_t; a length it cannot hold gives 0.
    if (length > std::numeric_limits<uLong>::max()) return 0;
    return compressBound(static_cast<uLong>(length));
}

bool deflate_compress(uint8_t* out, size_t* out_length, const uint8_t* in, size_t length, int level) {
    if (out == nullptr || out_length == nullptr || (in == nullptr && length > 0)) return false;
    if (level < -1 || level > 9) return false;
    // compress2 reads the capacity from dest_len and writes the compressed size back to it.
    // Working on a copy bridges the two integer types and leaves *out_length unchanged on failure.
    uLongf dest_len = static_cast<uLongf>(*out_length);
    static const Bytef kEmpty = 0;
    const int rc = compress2(out, &dest_len, in ? in : &kEmpty, static_cast<uLong>(length), level);
    if (rc != Z_OK) return false;
    *out_length = dest_len;
    return true;
}
