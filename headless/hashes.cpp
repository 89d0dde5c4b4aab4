/*
 * Hashes the picture, work RAM and palette RAM of a frame end into 64-bit values and folds them
 * into a combined one, either directly or through a pipeline beside the run. The pipeline copies
 * the regions that changed into a small ring and raises a counter; one worker per region hashes
 * the frame ends in order and raises its own counter. Results are taken in the same order, once
 * all three regions are done. The caller starts the pipeline first, takes a result whenever it is
 * full before putting another, and takes what is left before stopping it.
 */
#include "headless/hashes.h"

#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "runtime/machine.h"
#include "runtime/video.h"

namespace {

constexpr size_t kPixels = static_cast<size_t>(kScreenWidth) * kScreenHeight;

}  // namespace

// FNV-1a order: xor the byte in, then multiply, wrapping modulo 2^64. The running hash is passed
// in, so calls can be chained over several buffers; with n = 0 it comes back unchanged.
uint64_t headless_fnv1a(uint64_t h, const uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        h ^= bytes[i];
        h *= kHashPrime;
    }
    return h;
}

// A null framebuffer hashes like a picture of all-zero pixels. Each pixel goes in low byte first:
// 0x00112233 feeds 33, 22, 11, 00.
uint64_t headless_hash_video(const uint32_t* framebuffer) {
    uint64_t h = kHashBasis;
    for (size_t i = 0; i < kPixels; ++i) {
        const uint32_t p = framebuffer ? framebuffer[i] : 0;
        // Byte by byte so that the hash does not depend on the host's order.
        for (int shift = 0; shift < 32; shift += 8) {
            h ^= (p >> shift) & 0xFF;
            h *= kHashPrime;
        }
    }
    return h;
}

uint64_t headless_hash_ram_bytes(const uint8_t* work_ram) { return headless_fnv1a(kHashBasis, work_ram, kWorkRamSize); }

uint64_t headless_hash_ram(const Machine* machine) { return headless_hash_ram_bytes(machine->work_ram); }

uint64_t headless_hash_palette_words(const uint16_t* palette_ram) {
    uint64_t h = kHashBasis;
    for (size_t i = 0; i < kPaletteWords; ++i) {
        const uint16_t w = palette_ram[i];
        h ^= w & 0xFF;
        h *= kHashPrime;
        h ^= w >> 8;
        h *= kHashPrime;
    }
    return h;
}

uint64_t headless_hash_palette(const Machine* machine) { return headless_hash_palette_words(machine->palette_ram); }

// Folds the eight bytes of the video hash, lowest first, into ram ^ palette. Equal RAM and palette
// hashes cancel to 0, and a zero seed would stay zero through any leading zero bytes of video,
// hence the fallback to the basis.
uint64_t headless_hash_combine(uint64_t video, uint64_t ram, uint64_t palette) {
    uint64_t seed = ram ^ palette;
    if (seed == 0) seed = kHashBasis;
    for (int shift = 0; shift < 64; shift += 8) {
        seed ^= (video >> shift) & 0xFF;
        seed *= kHashPrime;
    }
    return seed;
}

FrameHashes headless_hash_frame_bytes(const uint32_t* framebuffer, const uint8_t* work_ram,
                                      const uint16_t* palette_ram) {
    FrameHashes f{};
    f.video = headless_hash_video(framebuffer);
    f.ram = headless_hash_ram_bytes(work_ram);
    f.palette = headless_hash_palette_words(palette_ram);
    f.combined = headless_hash_combine(f.video, f.ram, f.palette);
    return f;
}

FrameHashes headless_hash_frame(const Machine* machine, const uint32_t* framebuffer) {
    return headless_hash_frame_bytes(framebuffer, machine->work_ram, machine->palette_ram);
}

// ---- The pipeline ----

namespace {

// The values index slots, chains and kRegionWords, so kRegions must stay last as the count. The
// sizes are in 32-bit words, and the divisions must come out even or the tail of a region would
// not be copied.
enum Region { kVideo, kRam, kPalette, kRegions };
constexpr size_t kRegionWords[kRegions] = {kPixels, kWorkRamSize / 4, kPaletteWords / 2};

// Frame ends in flight at most. Each region keeps as many copies, so the
// copy a new frame end overwrites belongs to one that has been taken.
constexpr uint64_t kDepth = 4;
// A slot's region that is the same as the frame end before.
constexpr int kSameAsBefore = -1;

// Frame end k, counted from 1, uses slot (k - 1) % kDepth, so the fifth reuses slot 0. n is the
// caller's own frame number and plays no part in choosing the slot.
struct Slot {
    uint64_t n;
    int copy[kRegions];  // which copy of the region, or kSameAsBefore
    uint64_t hash[kRegions];
};

struct Chain {
    std::vector<uint32_t> copies[kDepth];
    int latest = kSameAsBefore;  // the copy of the newest bytes handed in
    int next = 0;
    std::thread worker;
    // Frame ends this chain has hashed, counted from the start.
    std::atomic<uint64_t> done{0};
};

struct Pipeline {
    bool threaded = false;
    Slot slots[kDepth];
    Chain chains[kRegions];
    // Frame ends handed in, counted from the start; kStopping ends the workers.
    std::atomic<uint64_t> put{0};
    // Not atomic, because the workers never touch it; full, put and take must therefore be called
    // from one thread.
    uint64_t taken = 0;
    std::vector<uint32_t> zero_picture;

    ~Pipeline() { stop(); }
    void stop() {
        if (!threaded) return;
        // The largest value ends every worker's wait, whichever frame end it is waiting for. Frame
        // ends a worker has not reached by then stay unhashed, so results still wanted must be
        // taken before.
        put.store(kStopping, std::memory_order_release);
        put.notify_all();
        for (Chain& c : chains) {
            if (c.worker.joinable()) c.worker.join();
        }
        threaded = false;
    }
    static constexpr uint64_t kStopping = UINT64_MAX;
};

Pipeline g_pipeline;

uint64_t hash_region(int region, const uint32_t* words) {
    switch (region) {
        case kVideo: return headless_hash_video(words);
        case kRam: return headless_hash_ram_bytes(reinterpret_cast<const uint8_t*>(words));
        default: return headless_hash_palette_words(reinterpret_cast<const uint16_t*>(words));
    }
}

// Hashes frame end k (counted from 1) of one region: its copy, or the
// hash of the frame end before when its bytes did not change.
void hash_slot(int region, uint64_t k, uint64_t* last) {
    Slot& slot = g_pipeline.slots[(k - 1) % kDepth];
    const int copy = slot.copy[region];
    if (copy != kSameAsBefore) *last = hash_region(region, g_pipeline.chains[region].copies[copy].data());
    slot.hash[region] = *last;
}

// Reading put with acquire pairs with the release store in headless_hash_pipeline_put, so the slot
// and its copies are complete before they are read. The stop value also passes the wait loop,
// which is why it is tested before hashing.
void chain_worker(int region) {
    Chain& chain = g_pipeline.chains[region];
    uint64_t last = 0;
    for (uint64_t k = chain.done.load(std::memory_order_relaxed) + 1;; ++k) {
        uint64_t put = g_pipeline.put.load(std::memory_order_acquire);
        while (put < k) {
            g_pipeline.put.wait(put, std::memory_order_acquire);
            put = g_pipeline.put.load(std::memory_order_acquire);
        }
        if (put == Pipeline::kStopping) return;
        hash_slot(region, k, &last);
        chain.done.store(k, std::memory_order_release);
        chain.done.notify_all();
    }
}

// The bytes of one region as the machine holds them now.
const uint32_t* live_region(int region, const Machine* m, const uint32_t* framebuffer) {
    switch (region) {
        case kVideo: return framebuffer != nullptr ? framebuffer : g_pipeline.zero_picture.data();
        case kRam: return reinterpret_cast<const uint32_t*>(m->work_ram);
        default: return reinterpret_cast<const uint32_t*>(m->palette_ram);
    }
}

}  // namespace

namespace {

// The workers must have ended before the counters and buffers are reset. With latest cleared, the
// first frame end always copies every region, so no chain needs an earlier hash.
void reset_pipeline() {
    Pipeline& p = g_pipeline;
    p.stop();
    p.put.store(0, std::memory_order_relaxed);
    p.taken = 0;
    p.zero_picture.assign(kPixels, 0);
    for (int r = 0; r < kRegions; ++r) {
        Chain& c = p.chains[r];
        for (auto& copy : c.copies) copy.assign(kRegionWords[r], 0);
        c.latest = kSameAsBefore;
        c.next = 0;
        c.done.store(0, std::memory_order_relaxed);
    }
}

}  // namespace

void headless_hash_pipeline_start_in_place() { reset_pipeline(); }

void headless_hash_pipeline_start() {
    reset_pipeline();
    Pipeline& p = g_pipeline;
    // One thread per chain; on a single processor they would only take
    // turns with the run.
    if (std::thread::hardware_concurrency() == 1) return;
    try {
        // Set before the threads are created: if one fails to start, stop() would otherwise return
        // early and leave the others unjoined.
        p.threaded = true;
        for (int r = 0; r < kRegions; ++r) p.chains[r].worker = std::thread(chain_worker, r);
    } catch (const std::system_error&) {
        // Those that started end again, and the pipeline hashes in place.
        p.stop();
        // stop() left the stop value in put; counting has to begin at 0 again for hashing in
        // place.
        p.put.store(0, std::memory_order_relaxed);
    }
}

bool headless_hash_pipeline_full() {
    return g_pipeline.put.load(std::memory_order_relaxed) - g_pipeline.taken >= kDepth;
}

// Must not be called while the pipeline is full, since it would overwrite a slot whose result has
// not been taken.
void headless_hash_pipeline_put(uint64_t n, const Machine* machine, const uint32_t* framebuffer) {
    Pipeline& p = g_pipeline;
    const uint64_t k = p.put.load(std::memory_order_relaxed) + 1;
    Slot& slot = p.slots[(k - 1) % kDepth];
    slot.n = n;
    for (int r = 0; r < kRegions; ++r) {
        Chain& c = p.chains[r];
        const uint32_t* live = live_region(r, machine, framebuffer);
        const size_t bytes = kRegionWords[r] * 4;
        // Compares with the newest copy, even if that was made several frame ends ago; an
        // unchanged region uses up no copy and is not hashed again.
        if (c.latest != kSameAsBefore && std::memcmp(live, c.copies[c.latest].data(), bytes) == 0) {
            slot.copy[r] = kSameAsBefore;
            continue;
        }
        std::memcpy(c.copies[c.next].data(), live, bytes);
        slot.copy[r] = c.next;
        c.latest = c.next;
        c.next = static_cast<int>((c.next + 1) % kDepth);
    }
    if (!p.threaded) {
        for (int r = 0; r < kRegions; ++r) {
            Chain& c = p.chains[r];
            const uint64_t before = k - 1;
            // The preceding hash comes from the slot before: for k = 5 that is slot 3. The 0 for k
            // = 1 is never used, because the first frame end has a copy of each region.
            uint64_t last = before != 0 ? p.slots[(before - 1) % kDepth].hash[r] : 0;
            hash_slot(r, k, &last);
            c.done.store(k, std::memory_order_relaxed);
        }
        p.put.store(k, std::memory_order_relaxed);
        return;
    }
    p.put.store(k, std::memory_order_release);
    p.put.notify_all();
}

// Without wait, returns false as soon as one region is unfinished; with wait, only when nothing is
// left to take. On false the outputs and the position stay unchanged, so the call can be repeated.
bool headless_hash_pipeline_take(bool wait, uint64_t* n, FrameHashes* hashes) {
    Pipeline& p = g_pipeline;
    const uint64_t k = p.taken + 1;
    if (p.put.load(std::memory_order_relaxed) < k) return false;
    for (Chain& c : p.chains) {
        uint64_t done = c.done.load(std::memory_order_acquire);
        while (done < k) {
            if (!wait) return false;
            c.done.wait(done, std::memory_order_acquire);
            done = c.done.load(std::memory_order_acquire);
        }
    }
    const Slot& slot = p.slots[(k - 1) % kDepth];
    *n = slot.n;
    hashes->video = slot.hash[kVideo];
    hashes->ram = slot.hash[kRam];
    hashes->palette = slot.hash[kPalette];
    hashes->combined = headless_hash_combine(hashes->video, hashes->ram, hashes->palette);
    p.taken = k;
    return true;
}

void headless_hash_pipeline_stop() { g_pipeline.stop(); }
