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
// The pixels start this far into the mapping: the block's size is kept in
// front of them, and SDL's aligned blocks stay aligned.
constexpr size_t kHeader = 64;

// The large blocks handed out, so that freeing tells them from the others.
constexpr size_t kMostLarge = 1024;
struct Large {
    char* block = nullptr;
    size_t mapped = 0;
};
std::mutex g_lock;
Large g_large[kMostLarge];

// A mapping aligned to a huge page, with the kernel asked to back it with
// huge pages where it can; nullptr when there is no room to note it.
void* mapLarge(size_t n) {
    size_t mapped = (kHeader + n + 4095) & ~size_t(4095);
    std::lock_guard<std::mutex> lock(g_lock);
    Large* slot = nullptr;
    for (Large& l : g_large)
        if (!l.block) {
            slot = &l;
            break;
        }
    if (!slot) return nullptr;
    void* raw = mmap(nullptr, mapped + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    char* start = static_cast<char*>(raw);
    char* aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) & ~uintptr_t(kHugePage - 1));
    if (aligned > start) munmap(start, static_cast<size_t>(aligned - start));
    char* end = start + mapped + kHugePage;
    if (end > aligned + mapped) munmap(aligned + mapped, static_cast<size_t>(end - (aligned + mapped)));
    madvise(aligned, mapped, MADV_HUGEPAGE);
    std::memcpy(aligned, &n, sizeof n);
    *slot = {aligned, mapped};
    return aligned + kHeader;
}

// The noted block the pointer starts the pixels of, or nullptr.
Large* findLarge(void* p) {
    if (!p || (reinterpret_cast<uintptr_t>(p) & (kHugePage - 1)) != kHeader) return nullptr;
    char* block = static_cast<char*>(p) - kHeader;
    for (Large& l : g_large)
        if (l.block == block) return &l;
    return nullptr;
}

}  // namespace

void* pixelMalloc(size_t n) {
    if (n >= kLargeBlock && n < SIZE_MAX - kHeader - kHugePage)
        if (void* p = mapLarge(n)) return p;
    return std::malloc(n);
}

void* pixelCalloc(size_t count, size_t size) {
    if (size && count > (SIZE_MAX - kHeader - kHugePage) / size) return nullptr;
    size_t n = count * size;
    // A fresh mapping reads as zeros.
    if (n >= kLargeBlock)
        if (void* p = mapLarge(n)) return p;
    return std::calloc(count, size);
}

void pixelFree(void* p) {
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (Large* l = findLarge(p)) {
            munmap(l->block, l->mapped);
            *l = {};
            return;
        }
    }
    std::free(p);
}

void* pixelRealloc(void* p, size_t n) {
    size_t old = 0;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (Large* l = findLarge(p)) std::memcpy(&old, l->block, sizeof old);
    }
    if (!old) return n >= kLargeBlock && !p ? pixelMalloc(n) : std::realloc(p, n);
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
