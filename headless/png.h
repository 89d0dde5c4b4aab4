// 8-bit RGB PNG snapshots of the framebuffer.
#pragma once
#include <cstdint>
#include <cstdio>

// Writes pixels (width x height ARGB8888, row-major) as an 8-bit truecolour
// PNG without filters, gamma or colour chunks. Returns 1 when the whole file
// was written, 0 on any failure; a failure after the file was created
// removes it, so no partial snapshot is left behind. error, when given,
// receives the system's reason of a failure (0 after success).
int png_write_rgb(const char* path, const uint32_t* pixels, int width, int height, int* error = nullptr);
// The same PNG written to an open file (a pipe, a device), which is flushed
// and left open. False on any failure, with errno its reason.
bool png_write_rgb_to(FILE* file, const uint32_t* pixels, int width, int height);
// One chunk: length, type, data, CRC-32 of type and data (all big-endian).
// With length 0 data may be null. False when a write failed.
bool png_write_chunk(FILE* file, const char type[4], const uint8_t* data, uint32_t length);
