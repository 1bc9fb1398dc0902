// Global memory blocks: lock counts, zero filling, refusals that give null,
// and the live-block count that lets callers prove every block is freed once.
#include <cstring>

#include <gtest/gtest.h>

#include "platform/core/GlobalMemory.h"

namespace {

// Takes global memory blocks through allocating, locking, unlocking and freeing, and checks the
// bookkeeping after each stage. Movable blocks keep a lock count, fixed ones stay at zero. The
// live-block count and the injected allocation failure are state shared by all tests here, so
// counts are compared with one taken at the start of the test and the injection is switched off
// after use.
TEST(GlobalMemory, MovableBlocksCountTheirLocks) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 64u);
    void* first = GlobalLock(block);
    void* second = GlobalLock(block);
    EXPECT_EQ(first, second);
    EXPECT_EQ(GlobalLockCount(block), 2u);
    // The result tells whether the block is still locked, not whether the call worked: two locks
    // give true, then false, and the count never drops below zero.
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(block)) << "now unlocked";
    EXPECT_FALSE(GlobalUnlock(block)) << "unlocking an unlocked block changes nothing";
    EXPECT_EQ(GlobalLockCount(block), 0u);
    // Null is the success result of GlobalFree.
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, FixedBlocksAreAddressableWithoutLockCount) {
    HGLOBAL block = GlobalAlloc(GPTR, 16);
    ASSERT_NE(block, nullptr);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(GlobalLockCount(block), 0u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes[i], 0);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, ZeroInitFillsEveryByte) {
    // Dirty the heap first so a reused chunk would show old bytes.
    for (int round = 0; round < 4; ++round) {
        HGLOBAL dirty = GlobalAlloc(GMEM_MOVEABLE, 4096);
        std::memset(GlobalLock(dirty), 0xAB, 4096);
        GlobalUnlock(dirty);
        GlobalFree(dirty);
        HGLOBAL clean = GlobalAlloc(GHND, 4096);
        const auto* bytes = static_cast<const unsigned char*>(GlobalLock(clean));
        for (int i = 0; i < 4096; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
        GlobalUnlock(clean);
        GlobalFree(clean);
    }
}

TEST(GlobalMemory, RefusalsGiveNullAndNeverThrow) {
    const long live = GlobalLiveBlockCount();
    EXPECT_EQ(GlobalAlloc(GHND, GLOBAL_MAX_BLOCK + 1), nullptr);
    // The largest SIZE_T: adding even one byte to it would wrap round to a tiny size, so it must
    // be refused as it stands.
    EXPECT_EQ(GlobalAlloc(GHND, static_cast<SIZE_T>(-1)), nullptr);
    // The argument is the number of allocations that still succeed; after one refusal the
    // injection is used up.
    GlobalFailAllocationAfter(1);
    HGLOBAL first = GlobalAlloc(GHND, 8);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(GlobalAlloc(GHND, 8), nullptr) << "the second allocation fails";
    HGLOBAL third = GlobalAlloc(GHND, 8);
    EXPECT_NE(third, nullptr) << "then allocation works again";
    // A negative count switches the injection off, so no later test inherits it.
    GlobalFailAllocationAfter(-1);
    // Refused allocations do not count; just the first and third blocks are live.
    EXPECT_EQ(GlobalLiveBlockCount(), live + 2);
    GlobalFree(first);
    EXPECT_EQ(GlobalLiveBlockCount(), live + 1);
    GlobalFree(third);
}

TEST(GlobalMemory, NullHandlesAreHarmless) {
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    EXPECT_FALSE(GlobalUnlock(nullptr));
    EXPECT_EQ(GlobalSize(nullptr), 0u);
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

TEST(GlobalMemory, LiveBlockCountFollowsAllocAndFree) {
    const long live = GlobalLiveBlockCount();
    HGLOBAL a = GlobalAlloc(GHND, 1);
    HGLOBAL b = GlobalAlloc(GMEM_FIXED, 0);
    ASSERT_NE(b, nullptr) << "an empty block is still a block";
    EXPECT_EQ(GlobalLiveBlockCount(), live + 2);
    GlobalLock(a);
    EXPECT_EQ(GlobalFree(a), nullptr) << "a locked block is freed too";
    GlobalFree(b);
    EXPECT_EQ(GlobalLiveBlockCount(), live);
}

}  // namespace
