#include "engine/pixel_memory.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace eng {

#ifdef __linux__
namespace {

// A block of a megabyte or more is a picture's pixels: SDL's software
// renderer holds each texture in one, and writes every byte of it as soon as
// it is made. Mapped in pages of 4 KB, a full-screen texture costs some two
// thousand page faults in that frame, several milliseconds; in pages of 2 MB,
// a handful.
constexpr size_t kLargeBlock = 1 << 20;
constexpr size_t kHugePage = 2 << 20;
constexpr size_t kPage = 4096;
// The smaller textures (cards, cells, text lines) come and go by the hundred
// as screens change, among the C library's small blocks that stay: freed in
// its heap they leave gaps it keeps, some 20 MB after a match gives way to
// the title. From this size up a block has pages of its own, given back the
// moment it is freed; below it the rounding to whole pages would cost more
// than the gaps.
constexpr size_t kOwnPages = 16 << 10;
// The pixels start this far into the mapping: the block's size is kept in
// front of them, and SDL's aligned blocks stay aligned. Every block of its
// own therefore starts this far past a page, which few others do.
constexpr size_t kHeader = 64;

// The blocks handed out, so that freeing tells them from the C library's: a
// table open at every slot it does not use, looked up by the block's page.
constexpr int kSlotBits = 13;
constexpr size_t kSlots = size_t(1) << kSlotBits;
constexpr size_t kMostBlocks = kSlots / 2;  // past it, blocks come from the C library
struct Block {
    char* start = nullptr;
    size_t mapped = 0;
};
std::mutex g_lock;
Block g_blocks[kSlots];
size_t g_count = 0;

size_t home(const char* start) {
    return static_cast<size_t>(((reinterpret_cast<uintptr_t>(start) >> 12) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
}

Block* findBlock(const char* start) {
    for (size_t i = home(start);; i = (i + 1) & (kSlots - 1)) {
        if (g_blocks[i].start == start) return &g_blocks[i];
        if (!g_blocks[i].start) return nullptr;
    }
}

void note(char* start, size_t mapped) {
    size_t i = home(start);
    while (g_blocks[i].start) i = (i + 1) & (kSlots - 1);
    g_blocks[i] = {start, mapped};
    ++g_count;
}

// Empties the slot, moving up the blocks after it that would no longer be
// found past the gap.
void forget(Block* b) {
    size_t gap = static_cast<size_t>(b - g_blocks);
    for (size_t j = (gap + 1) & (kSlots - 1); g_blocks[j].start; j = (j + 1) & (kSlots - 1)) {
        size_t want = home(g_blocks[j].start);
        // Stays when its home lies cyclically after the gap, up to where it is.
        bool stays = gap <= j ? (gap < want && want <= j) : (gap < want || want <= j);
        if (stays) continue;
        g_blocks[gap] = g_blocks[j];
        gap = j;
    }
    g_blocks[gap] = {};
    --g_count;
}

// Pages of its own for a block of n bytes: a large one aligned to a huge page,
// with the kernel asked to back it with huge pages where it can. nullptr when
// there is no room to note it.
void* mapBlock(size_t n) {
    size_t mapped = (kHeader + n + kPage - 1) & ~(kPage - 1);
    bool large = n >= kLargeBlock;
    size_t extra = large ? kHugePage : 0;
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_count >= kMostBlocks) return nullptr;
    void* raw = mmap(nullptr, mapped + extra, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    char* start = static_cast<char*>(raw);
    if (large) {
        char* aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) & ~uintptr_t(kHugePage - 1));
        if (aligned > start) munmap(start, static_cast<size_t>(aligned - start));
        char* end = start + mapped + extra;
        if (end > aligned + mapped) munmap(aligned + mapped, static_cast<size_t>(end - (aligned + mapped)));
        madvise(aligned, mapped, MADV_HUGEPAGE);
        start = aligned;
    }
    std::memcpy(start, &n, sizeof n);
    note(start, mapped);
    return start + kHeader;
}

// The noted block the pointer starts the pixels of, or nullptr.
Block* blockOf(void* p) {
    if (!p || (reinterpret_cast<uintptr_t>(p) & (kPage - 1)) != kHeader) return nullptr;
    return findBlock(static_cast<char*>(p) - kHeader);
}

}  // namespace

void* pixelMalloc(size_t n) {
    if (n >= kOwnPages && n < SIZE_MAX - kHeader - kHugePage)
        if (void* p = mapBlock(n)) return p;
    return std::malloc(n);
}

void* pixelCalloc(size_t count, size_t size) {
    if (size && count > (SIZE_MAX - kHeader - kHugePage) / size) return nullptr;
    size_t n = count * size;
    // A fresh mapping reads as zeros.
    if (n >= kOwnPages)
        if (void* p = mapBlock(n)) return p;
    return std::calloc(count, size);
}

void pixelFree(void* p) {
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (Block* b = blockOf(p)) {
            munmap(b->start, b->mapped);
            forget(b);
            return;
        }
    }
    std::free(p);
}

void* pixelRealloc(void* p, size_t n) {
    size_t old = 0;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (Block* b = blockOf(p)) std::memcpy(&old, b->start, sizeof old);
    }
    if (!old) return n >= kOwnPages && !p ? pixelMalloc(n) : std::realloc(p, n);
    void* q = pixelMalloc(n ? n : 1);
    if (!q) return nullptr;
    std::memcpy(q, p, std::min(old, n));
    pixelFree(p);
    return q;
}

bool mapLargePixelBlocksInHugePages() {
    static bool tried = false, on = false;
    if (tried) return on;
    tried = true;
    // Only before SDL has handed out a block: it frees every block with the
    // functions set last.
    if (SDL_GetNumAllocations() != 0 || sysconf(_SC_PAGESIZE) != 4096) return false;
    on = SDL_SetMemoryFunctions(pixelMalloc, pixelCalloc, pixelRealloc, pixelFree) == 0;
    return on;
}
#else
bool mapLargePixelBlocksInHugePages() { return false; }
void* pixelMalloc(size_t n) { return std::malloc(n); }
void* pixelCalloc(size_t count, size_t size) { return std::calloc(count, size); }
void* pixelRealloc(void* p, size_t n) { return std::realloc(p, n); }
void pixelFree(void* p) { std::free(p); }
#endif

}  // namespace eng
