/*
 * Hands out heap blocks whose handle is the address of a bookkeeping record placed directly before
 * the caller's bytes. Every operation on a handle goes through Record, which accepts it only while
 * the live mark is in place. The live count, the failure countdown and the serial source are
 * atomic; a block's own lock count is a plain integer.
 */
#include "platform/core/GlobalMemory.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The handle points at this record; the caller's bytes follow it.
struct alignas(std::max_align_t) BlockRecord {
    std::uint32_t magic;
    UINT flags;
    UINT lockCount;
    SIZE_T bytes;
    std::uint64_t serial;
};

constexpr std::uint32_t kLiveMagic = 0x474D454Du;
constexpr std::uint32_t kDeadMagic = 0xDEADB10Cu;

std::atomic<long> g_liveBlocks{0};
std::atomic<long> g_failAfter{-1};
std::atomic<std::uint64_t> g_nextSerial{1};

BlockRecord* Record(HGLOBAL block) {
    auto* record = reinterpret_cast<BlockRecord*>(block);
    if (!record || record->magic != kLiveMagic) return nullptr;
    return record;
}

// Counts down to one forced failure: from 2, two calls store 1 and 0 and succeed, the third stores
// -1 and fails. A failed exchange reloads n, so each step is taken by one thread only.
bool ShouldFail() {
    long n = g_failAfter.load();
    while (n >= 0) {
        if (g_failAfter.compare_exchange_weak(n, n == 0 ? -1 : n - 1)) return n == 0;
    }
    return false;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    // An oversized request is refused first and does not use up a step of the countdown.
    if (bytes > GLOBAL_MAX_BLOCK || ShouldFail()) return nullptr;
    const SIZE_T total = sizeof(BlockRecord) + bytes;
    void* raw = (flags & GMEM_ZEROINIT) ? std::calloc(1, total) : std::malloc(total);
    if (!raw) return nullptr;
    auto* record = new (raw) BlockRecord{kLiveMagic, flags, 0, bytes, g_nextSerial++};
    ++g_liveBlocks;
    return reinterpret_cast<HGLOBAL>(record);
}

void* GlobalLock(HGLOBAL block) {
    BlockRecord* record = Record(block);
    if (!record) return nullptr;
    if (record->flags & GMEM_MOVEABLE) ++record->lockCount;
    // The record's alignment makes its size a multiple of max_align_t's, so the bytes after it
    // suit ordinary types.
    return record + 1;
}

BOOL GlobalUnlock(HGLOBAL block) {
    BlockRecord* record = Record(block);
    if (!record || record->lockCount == 0) return FALSE;
    --record->lockCount;
    return record->lockCount > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    BlockRecord* record = Record(block);
    if (!record) return block;
    record->magic = kDeadMagic;
    std::free(record);
    --g_liveBlocks;
    return nullptr;
}

SIZE_T GlobalSize(HGLOBAL block) {
    const BlockRecord* record = Record(block);
    return record ? record->bytes : 0;
}

UINT GlobalLockCount(HGLOBAL block) {
    const BlockRecord* record = Record(block);
    return record ? record->lockCount : 0;
}

std::uint64_t GlobalBlockSerial(HGLOBAL block) {
    const BlockRecord* record = Record(block);
    return record ? record->serial : 0;
}

long GlobalLiveBlockCount() { return g_liveBlocks.load(); }

void GlobalFailAllocationAfter(long n) { g_failAfter.store(n < 0 ? -1 : n); }
