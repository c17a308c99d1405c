// Where SDL keeps the pixels of its surfaces and software textures.
#pragma once

#include <cstddef>

namespace eng {

// From now on SDL's blocks of a megabyte or more are mapped in huge pages
// where the system has them, so that making a large texture does not take
// thousands of page faults, and its blocks from 16 KB up have pages of their
// own, given back to the system as soon as they are freed. Only takes effect
// before SDL's first allocation; later calls do nothing. True when it is in
// effect.
bool mapLargePixelBlocksInHugePages();

// The functions SDL is given: the C library's, but for the larger blocks.
void* pixelMalloc(size_t n);
void* pixelCalloc(size_t count, size_t size);
void* pixelRealloc(void* p, size_t n);
void pixelFree(void* p);

}  // namespace eng
