/*
 * Measures how much heap, address space, handles, windows and TLS slots the process holds, by
 * walking or probing each through the Windows API. The counters keep no state between calls, so a
 * caller compares two counts to see growth. The table at the end pairs each counter with a
 * function that leaks a little of the same kind, which lets a caller prove that the counter
 * reacts.
 */
#include "bench/Resources.h"

#include "core/win32/Windows.h"

#include <cstdlib>
#include <span>

// Wine answers GetProcessHandleCount and its like with zero, so everything is counted one by one.

namespace tav2::bench {

namespace {

std::int64_t countHeapBytes() {
    HANDLE heaps[256];
    std::int64_t bytes = 0;
    for (const HANDLE heap : std::span(heaps, GetProcessHeaps(std::size(heaps), heaps))) {
        HeapLock(heap);
        // The zeroed entry starts the walk at the heap's first block. Only busy blocks count, so
        // memory that was freed but stays with the heap does not.
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
            bytes += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? entry.cbData : 0;
        HeapUnlock(heap);
    }
    return bytes;
}

std::int64_t countAddressSpace() {
    std::int64_t bytes = 0;
    MEMORY_BASIC_INFORMATION region{};
    // Each region's size leads to the next, until VirtualQuery fails past the last address a
    // process can use. Reserved regions count like committed ones.
    for (const char* address = nullptr; VirtualQuery(address, &region, sizeof(region)); address += region.RegionSize)
        bytes += region.State == MEM_FREE ? 0 : region.RegionSize;
    return bytes;
}

/// Handles are multiples of four, and the lowest free one is given out first.
std::int64_t countHandles() {
    constexpr int kLongestGap = 256;
    std::int64_t count = 0;
    DWORD flags = 0;
    // With 4, 8 and 16 open, the gap is 1 at 12 and back to 0 at 16; the loop ends after testing
    // 1040, with a count of 3.
    for (int value = 4, gap = 0; gap < kLongestGap; value += 4) {
        const bool isOpen = GetHandleInformation(LongToHandle(value), &flags);
        gap = isOpen ? 0 : gap + 1;
        count += isOpen;
    }
    return count;
}

std::int64_t countWindows() {
    std::int64_t count = 0;
    // Message-only windows are not among the top-level ones, so they need a pass of their own.
    for (const HWND parent : {HWND{}, HWND_MESSAGE}) {
        for (HWND window = nullptr; (window = FindWindowExW(parent, window, nullptr, nullptr));) {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            count += process == GetCurrentProcessId();
        }
    }
    return count;
}

std::int64_t countTlsSlots() {
    constexpr int kSlotsOfAProcess = TLS_MINIMUM_AVAILABLE + 1024;
    DWORD slots[kSlotsOfAProcess];
    int free = 0;
    // Takes every free slot for a moment; what could not be taken is in use. If 1080 of the 1088
    // can be had, the count is 8.
    while (free < kSlotsOfAProcess && (slots[free] = TlsAlloc()) != TLS_OUT_OF_INDEXES)
        ++free;
    for (const DWORD slot : std::span(slots, free))
        TlsFree(slot);
    return kSlotsOfAProcess - free;
}

// It leaks on purpose, to show that the count of heap bytes sees a leak.
// NOLINTBEGIN(clang-analyzer-unix.Malloc)
void leakHeapBytes() {
    // The volatile pointer keeps the compiler from removing an allocation that nothing uses.
    [[maybe_unused]] void* volatile block = std::malloc(1);
}
// NOLINTEND(clang-analyzer-unix.Malloc)

void leakWindow() {
    CreateWindowExW(0, L"Message", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

} // namespace

const std::array<Resource, 5> kResources = {{
    {"heap bytes", countHeapBytes, leakHeapBytes},
    {"address space", countAddressSpace, [] { VirtualAlloc(nullptr, 1, MEM_RESERVE, PAGE_NOACCESS); }},
    {"handles", countHandles, [] { CreateEventW(nullptr, FALSE, FALSE, nullptr); }},
    {"windows", countWindows, leakWindow},
    {"TLS slots", countTlsSlots, [] { TlsAlloc(); }},
}};

} // namespace tav2::bench
