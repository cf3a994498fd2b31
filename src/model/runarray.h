// Storage for the large arrays of a scheduling run. A network of many
// thousands of activities lays out arrays of megabytes on its first run,
// and the kernel maps fresh memory a small page at a time, on the first
// write to each: on a virtual machine those trips into the kernel can cost
// more than the run's own work. Blocks of 2 MB and more are therefore
// aligned to 2 MB and offered to the kernel for huge pages, which it maps
// a few at a time (where it does not, nothing changes). With `Huge` false
// every block comes from the ordinary heap, which may hand back memory
// freed before, for an array that only needs its elements left unset.
// Elements are left unset when the array grows: the run writes each before
// reading it.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>

template <class T, bool Huge = true>
struct RunArrayAllocator {
    using value_type = T;
    static constexpr std::size_t kHugePage = std::size_t(2) << 20;
    template <class U>
    struct rebind {
        using other = RunArrayAllocator<U, Huge>;
    };

    RunArrayAllocator() = default;
    template <class U>
    RunArrayAllocator(const RunArrayAllocator<U, Huge>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (!Huge || bytes < kHugePage)
            return static_cast<T*>(::operator new(bytes));
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* p = ::operator new(rounded, std::align_val_t(kHugePage));
        ::madvise(p, rounded, MADV_HUGEPAGE);
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (!Huge || n * sizeof(T) < kHugePage)
            ::operator delete(p);
        else
            ::operator delete(p, std::align_val_t(kHugePage));
    }

    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const RunArrayAllocator<U, Huge>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const RunArrayAllocator<U, Huge>&) const noexcept
    {
        return false;
    }
};

// A vector of the run whose growth leaves elements unset.
template <class T>
using RunArray = std::vector<T, RunArrayAllocator<T>>;
// The same in the ordinary heap.
template <class T>
using HeapRunArray = std::vector<T, RunArrayAllocator<T, false>>;
