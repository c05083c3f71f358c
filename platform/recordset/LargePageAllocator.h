// An allocator for large scratch arrays that asks the system for large pages, so
// that filling tens of megabytes takes a few page faults instead of thousands.
// Small arrays come from the ordinary heap.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace rec {

template <typename T> class LargePageAllocator
{
public:
    using value_type = T;

    LargePageAllocator() = default;
    template <typename U> LargePageAllocator(const LargePageAllocator<U>&) { }

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < LargeBytes)
            return static_cast<T*>(::operator new(bytes));
        const std::size_t rounded = (bytes + PageBytes - 1) / PageBytes * PageBytes;
        void* memory = std::aligned_alloc(PageBytes, rounded);
        if (!memory)
            throw std::bad_alloc();
        madvise(memory, rounded, MADV_HUGEPAGE); // a hint: without it, ordinary pages
        return static_cast<T*>(memory);
    }

    void deallocate(T* memory, std::size_t n)
    {
        if (n * sizeof(T) < LargeBytes)
            ::operator delete(memory);
        else
            std::free(memory);
    }

    template <typename U> bool operator==(const LargePageAllocator<U>&) const { return true; }

private:
    static constexpr std::size_t PageBytes = std::size_t(2) << 20;
    static constexpr std::size_t LargeBytes = std::size_t(4) << 20;
};

} // namespace rec
