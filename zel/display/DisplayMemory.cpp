// Where display objects live: blocks of whole 64-byte lines carved from large slabs, one after
// another in the order the objects are made, and kept per block size once freed. A scene's
// thousands of bitmaps then lie back to back on line boundaries, so the per-frame walks read the
// same few lines of each object and stream through them in address order.
#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#include "zel/display/DisplayObject.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define ZEL_DISPLAY_MEMORY_UNPOOLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEL_DISPLAY_MEMORY_UNPOOLED 1
#endif
#endif

namespace zel {

namespace {

#if defined(ZEL_DISPLAY_MEMORY_UNPOOLED)
constexpr bool Pooling = false;
#else
constexpr bool Pooling = true;
#endif

constexpr std::size_t Line = 64;
// Larger objects than this are rare (none of the framework's own classes is); they take a block
// of the global allocator of their own.
constexpr std::size_t LargestPooled = 4096;
// One slab is one huge page of the x86-64 and arm64 kernels: with a scene of many objects the walks
// then need few page-table lookups (at 100,000 bitmaps, 45 MB of objects, that is about a
// quarter of the frame's CPU time on 4 KB pages).
constexpr std::size_t SlabBytes = 2 * 1024 * 1024;

constexpr std::size_t wholeLines(std::size_t size) { return (size + Line - 1) / Line * Line; }

// What a block of the global allocator is aligned to: a line at least.
constexpr std::align_val_t lineAligned(std::align_val_t alignment) {
    return std::align_val_t{std::max<std::size_t>(Line, std::size_t(alignment))};
}

// Whether a block of this size and alignment comes from the slabs.
constexpr bool pooled(std::size_t bytes, std::align_val_t alignment) {
    return Pooling && bytes <= LargestPooled && std::size_t(alignment) <= Line;
}

// A freed block, linked into the list of its size.
struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;  // objects may be made and freed off the main thread (loading, tests)
    FreeBlock* free[LargestPooled / Line + 1] = {};
    char* cursor = nullptr;  // the unused rest of the newest slab
    char* end = nullptr;
    std::vector<void*> slabs;  // kept so every slab stays reachable for leak checkers
};

// Never destroyed: objects may still be freed while static objects are destroyed at exit.
Pool& pool() {
    static Pool* const p = new Pool;
    return *p;
}

}  // namespace

void* DisplayObject::operator new(std::size_t size, std::align_val_t alignment) {
    const std::size_t bytes = wholeLines(size);
    if (!pooled(bytes, alignment)) return ::operator new(bytes, lineAligned(alignment));
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    FreeBlock*& head = p.free[bytes / Line];
    if (head) {
        FreeBlock* const block = head;
        head = block->next;
        return block;
    }
    if (static_cast<std::size_t>(p.end - p.cursor) < bytes) {
        // The rest of the old slab (less than one block) stays unused.
        p.slabs.reserve(p.slabs.size() + 1);
        p.cursor = static_cast<char*>(::operator new (SlabBytes, std::align_val_t{SlabBytes}));
#if defined(MADV_HUGEPAGE)
        // Only a hint: where the kernel gives no huge pages the slab is ordinary memory.
        madvise(p.cursor, SlabBytes, MADV_HUGEPAGE);
#endif
        p.end = p.cursor + SlabBytes;
        p.slabs.push_back(p.cursor);
    }
    void* const block = p.cursor;
    p.cursor += bytes;
    return block;
}

void DisplayObject::operator delete(void* block, std::size_t size,
                                    std::align_val_t alignment) noexcept {
    if (!block) return;
    const std::size_t bytes = wholeLines(size);
    if (!pooled(bytes, alignment)) {
        // The aligned, unsized form: not every compiler declares sized deallocation by default.
        ::operator delete(block, lineAligned(alignment));
        return;
    }
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    FreeBlock* const freed = static_cast<FreeBlock*>(block);
    freed->next = p.free[bytes / Line];
    p.free[bytes / Line] = freed;
}

}  // namespace zel
