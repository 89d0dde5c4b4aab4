// The per-frame hashes of the headless runner: FNV-1a 64-bit over the
// picture, work RAM and palette, and their fold into one combined value;
// and the pipeline that hashes every frame end of a run beside the run.
#pragma once
#include <cstddef>
#include <cstdint>

struct Machine;

// Not the published FNV offset basis: hashes files of every vantrel build
// share this one, so runs stay comparable.
inline constexpr uint64_t kHashBasis = 0x14650fb0739d0383ull;
inline constexpr uint64_t kHashPrime = 0x100000001b3ull;

struct FrameHashes {
    uint64_t video;
    uint64_t ram;
    uint64_t palette;
    uint64_t combined;
};

// Continues an FNV-1a hash h over n bytes.
uint64_t headless_fnv1a(uint64_t h, const uint8_t* bytes, size_t n);
// The 320x240 ARGB8888 framebuffer, each pixel as its little-endian bytes
// (blue, green, red, alpha). A null framebuffer (nothing rendered yet) hashes
// as an all-zero one.
uint64_t headless_hash_video(const uint32_t* framebuffer);
// Work RAM in 68000 byte order.
uint64_t headless_hash_ram(const Machine* machine);
uint64_t headless_hash_ram_bytes(const uint8_t* work_ram);
// Palette RAM, each 16-bit word low byte first.
uint64_t headless_hash_palette(const Machine* machine);
uint64_t headless_hash_palette_words(const uint16_t* palette_ram);
// Folds the video hash, least significant byte first, into RAM ^ palette
// (or the basis when that is 0).
uint64_t headless_hash_combine(uint64_t video, uint64_t ram, uint64_t palette);
FrameHashes headless_hash_frame(const Machine* machine, const uint32_t* framebuffer);
// The same over copies: work RAM (kWorkRamSize bytes) and palette RAM
// (kPaletteWords words) as the machine holds them.
FrameHashes headless_hash_frame_bytes(const uint32_t* framebuffer, const uint8_t* work_ram,
                                      const uint16_t* palette_ram);

// The pipeline hashes whole frame ends in order, with the values above. A
// frame end's bytes are copied when it is handed in, so the run goes on to
// the next frame end while the three chains run beside it and beside each
// other, each on a thread of its own; a region whose bytes are those of the
// frame end before reuses that one's hash. Without threads (on a single
// processor, or when none could be started) every frame end is hashed when
// it is handed in.
//
// Starts the pipeline empty (stopping one still running first).
void headless_hash_pipeline_start();
// The same without threads, as on a single processor.
void headless_hash_pipeline_start_in_place();
// Whether another frame end can be handed in before the oldest is taken.
bool headless_hash_pipeline_full();
// Hands in the frame end numbered n: the framebuffer (null: all zero),
// work RAM and palette RAM as they are now. Not while full.
void headless_hash_pipeline_put(uint64_t n, const Machine* machine, const uint32_t* framebuffer);
// Takes the oldest frame end handed in, when it is hashed (or, with wait,
// once it is); false when there is none (or it is not hashed yet).
bool headless_hash_pipeline_take(bool wait, uint64_t* n, FrameHashes* hashes);
// Stops the threads; frame ends not taken are dropped.
void headless_hash_pipeline_stop();
