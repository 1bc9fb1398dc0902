// Global memory blocks as the system's picture code uses them: a handle that
// owns a heap block, locked to get its address. Allocation never throws; a
// block that cannot be had gives a null handle.
#pragma once

#include <cstdint>

#include "platform/core/win_types.h"

struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;
using SIZE_T = std::size_t;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;  // no meaning here: every block is the process's own
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Blocks larger than this are refused: every size the system keeps is an int.
constexpr SIZE_T GLOBAL_MAX_BLOCK = 0x7FFFFFFF;

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// A movable block counts its locks; a fixed one is always addressable.
void* GlobalLock(HGLOBAL block);
// TRUE while the block is still locked afterwards.
BOOL GlobalUnlock(HGLOBAL block);
// Null on success; the handle itself when it was not a live block.
HGLOBAL GlobalFree(HGLOBAL block);
// Requested size of the block, 0 for a null or dead handle.
SIZE_T GlobalSize(HGLOBAL block);
// Lock count of a movable block (0 for a fixed one).
UINT GlobalLockCount(HGLOBAL block);

// A number no other block of this process ever had (a new block at a freed
// one's address gets a new number), so caches can tell pictures apart; 0 for
// a null or dead handle.
std::uint64_t GlobalBlockSerial(HGLOBAL block);

// Number of blocks allocated and not yet freed, so callers can check that
// every block is freed exactly once.
long GlobalLiveBlockCount();
// Makes the n-th next allocation fail (n = 0: the very next one); -1 switches
// this off. Lets the callers' out-of-memory paths be exercised.
void GlobalFailAllocationAfter(long n);

// Keeps a block locked for one scope.
class GlobalLockGuard {
public:
    explicit GlobalLockGuard(HGLOBAL block) : m_block(block), m_data(GlobalLock(block)) {}
    ~GlobalLockGuard() {
        if (m_data) GlobalUnlock(m_block);
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
    void* get() const { return m_data; }
    explicit operator bool() const { return m_data != nullptr; }

private:
    HGLOBAL m_block;
    void* m_data;
};
