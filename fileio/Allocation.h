#pragma once

// The file layer's allocations of names, child arrays, window buffers, packet tables and checksum buffers.
// They go through TryAllocate, which returns nullptr instead of throwing, so that out of memory becomes a
// status (NoMemoryForName, NoMemoryForTable, ...) as the callers expect. Tests make chosen allocations fail
// with ScopedAllocationFailure.

#include <cstddef>
#include <memory>
#include <new>

namespace fileio {

// Counts an allocation and says whether a test wants it to fail.
bool AllocationShouldFail();

// `count` value-initialised elements, or nullptr when there is no memory (or a test says so).
template <typename T>
std::unique_ptr<T[]> TryAllocate(std::size_t count) {
    if (AllocationShouldFail()) {
        return nullptr;
    }
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]());
}

// As TryAllocate, but the elements are left uninitialised: for a buffer that a read fills at once.
template <typename T>
std::unique_ptr<T[]> TryAllocateUninitialized(std::size_t count) {
    if (AllocationShouldFail()) {
        return nullptr;
    }
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]);
}

// While it exists, the file layer's `nth` allocation from now on (1 is the next one) and, with `andLater`,
// every later one fail.
class ScopedAllocationFailure {
  public:
    explicit ScopedAllocationFailure(int nth, bool andLater = false);
    ~ScopedAllocationFailure();
    ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
    ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;
};

}  // namespace fileio
