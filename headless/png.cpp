/*
 * Packs the framebuffer into rows of RGB bytes, compresses them as one block in memory, then
 * writes signature, IHDR, a single IDAT and IEND in that order. Nothing reaches the stream until
 * compression has succeeded. Failures come back as false with the reason in errno, so cleanup on
 * the way out must not disturb it. The path version wraps the stream version with opening, closing
 * and removal of a failed file.
 */
#include "headless/png.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "romset/zip_adapter.h"

namespace {

constexpr uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

void put_be32(uint8_t* out, uint32_t v) {
    out[0] = static_cast<uint8_t>(v >> 24);
    out[1] = static_cast<uint8_t>(v >> 16);
    out[2] = static_cast<uint8_t>(v >> 8);
    out[3] = static_cast<uint8_t>(v);
}

bool write_all(FILE* file, const void* data, size_t length) {
    return length == 0 || std::fwrite(data, 1, length, file) == length;
}

bool write_file(FILE* file, const uint8_t* ihdr, const uint8_t* idat, uint32_t idat_length) {
    return write_all(file, kSignature, sizeof kSignature) && png_write_chunk(file, "IHDR", ihdr, 13) &&
           png_write_chunk(file, "IDAT", idat, idat_length) && png_write_chunk(file, "IEND", nullptr, 0);
}

}  // namespace

bool png_write_chunk(FILE* file, const char type[4], const uint8_t* data, uint32_t length) {
    uint8_t head[8];
    put_be32(head, length);
    for (int i = 0; i < 4; ++i) head[4 + i] = static_cast<uint8_t>(type[i]);
    uint32_t crc = zipio_crc32_update(0, head + 4, 4);
    // The first result seeds the second call, giving one CRC over type and data; the length field
    // stays out of it.
    if (length != 0) crc = zipio_crc32_update(crc, data, length);
    uint8_t tail[4];
    put_be32(tail, crc);
    return write_all(file, head, sizeof head) && write_all(file, data, length) && write_all(file, tail, sizeof tail);
}

bool png_write_rgb_to(FILE* file, const uint32_t* pixels, int width, int height) {
    if (file == nullptr || pixels == nullptr || width <= 0 || height <= 0) {
        errno = EINVAL;
        return false;
    }
    // Each row is a filter byte plus three bytes per pixel: width 320 gives 961. Widening to
    // size_t before multiplying keeps the product out of int range limits.
    const size_t stride = 1 + 3 * static_cast<size_t>(width);
    const size_t raw_size = stride * static_cast<size_t>(height);
    auto* raw = static_cast<uint8_t*>(std::malloc(raw_size));
    if (raw == nullptr) {
        errno = ENOMEM;
        return false;
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* row = raw + stride * static_cast<size_t>(y);
        const uint32_t* src = pixels + static_cast<size_t>(width) * static_cast<size_t>(y);
        row[0] = 0;  // filter type: none
        for (int x = 0; x < width; ++x) {
            // The top byte (alpha) is dropped: 0x00FF8040 is stored as FF, 80, 40.
            const uint32_t p = src[x];
            row[1 + 3 * x] = static_cast<uint8_t>(p >> 16);
            row[2 + 3 * x] = static_cast<uint8_t>(p >> 8);
            row[3 + 3 * x] = static_cast<uint8_t>(p);
        }
    }
    // Goes in as the buffer's capacity and comes out as the compressed length, which must fit the
    // chunk's 32-bit length field.
    size_t packed_size = deflate_bound(raw_size);
    auto* packed = static_cast<uint8_t*>(std::malloc(packed_size));
    const bool packed_ok =
        packed != nullptr && deflate_compress(packed, &packed_size, raw, raw_size, -1) && packed_size <= UINT32_MAX;
    std::free(raw);
    if (!packed_ok) {
        std::free(packed);
        errno = ENOMEM;
        return false;
    }

    uint8_t ihdr[13];
    put_be32(ihdr, static_cast<uint32_t>(width));
    put_be32(ihdr + 4, static_cast<uint32_t>(height));
    ihdr[8] = 8;   // bit depth
    ihdr[9] = 2;   // truecolour
    ihdr[10] = 0;  // deflate
    ihdr[11] = 0;  // filter method
    ihdr[12] = 0;  // no interlace
    const bool ok = write_file(file, ihdr, packed, static_cast<uint32_t>(packed_size)) && std::fflush(file) == 0;
    // Saved because free may change errno before the caller reads it.
    const int error = errno;
    std::free(packed);
    errno = error;
    return ok;
}

int png_write_rgb(const char* path, const uint32_t* pixels, int width, int height, int* error) {
    int ignored = 0;
    if (error == nullptr) error = &ignored;
    *error = EINVAL;
    // Checked before fopen, since "wb" would already have emptied an existing file.
    if (path == nullptr || pixels == nullptr || width <= 0 || height <= 0) return 0;
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        *error = errno;
        return 0;
    }
    // Only a regular file is ours to remove after a failure (never a device
    // such as /dev/full that the user named).
    struct stat st {};
    const bool regular = fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);
    bool ok = png_write_rgb_to(file, pixels, width, height);
    *error = ok ? 0 : errno;
    // Buffered data may fail only at the close, so its result counts too. The close runs even
    // after an earlier failure, whose reason is then kept.
    if (std::fclose(file) != 0 && ok) {
        *error = errno;
        ok = false;
    }
    if (!ok) {
        if (regular) std::remove(path);
        return 0;
    }
    return 1;
}
