// The archive and checksum layer under the ROM-set loader and the PNG
// writer: read entries of a zip archive, CRC-32 (the zip polynomial) and
// deflate compression. Nothing outside this module knows which library does
// the work.
#pragma once
#include <cstddef>
#include <cstdint>

struct ZipReader;  // an open archive

struct ZipEntryStat {
    const char* name;  // stored name; valid until the reader is closed
    uint64_t size;     // uncompressed size as the archive declares it
    bool is_directory;
    bool has_crc;    // the archive records the entry's CRC-32
    uint32_t crc32;  // of the uncompressed bytes, when has_crc
};

// Opens the archive at path for reading; null when it is not a readable zip,
// with the zip library's reason in why (why_size bytes; null: not wanted).
ZipReader* zipio_open(const char* path, char* why = nullptr, size_t why_size = 0);
uint64_t zipio_entry_count(const ZipReader* reader);
bool zipio_entry_stat(ZipReader* reader, uint64_t index, ZipEntryStat* stat);
// Decompresses entry index into out, which holds exactly size bytes (the
// declared size). Fails when the entry yields fewer or more bytes, or when
// its data or checksum is bad, with the reason in why (the zip library's
// text, or what the entry's length has to do with it).
bool zipio_extract(ZipReader* reader, uint64_t index, void* out, uint64_t size, char* why = nullptr,
                   size_t why_size = 0);
void zipio_close(ZipReader* reader);

// CRC-32 as zip and PNG use it, starting from 0.
uint32_t zipio_crc32(const void* data, size_t length);
// Continues a CRC-32 over more bytes (crc 0 starts a new one).
uint32_t zipio_crc32_update(uint32_t crc, const void* data, size_t length);

// Upper bound of deflate_compress's output for length input bytes.
size_t deflate_bound(size_t length);
// zlib-wrapped deflate of in into out (capacity *out_length); on success
// *out_length is the compressed size. level 0-9, or -1 for the default.
bool deflate_compress(uint8_t* out, size_t* out_length, const uint8_t* in, size_t length, int level);
