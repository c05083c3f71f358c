// An allocator for large arrays that live only a while (a lookup table used while
// rows are read): each large block is mapped on its own and given back to the
// system the moment it is freed, whatever the heap's thresholds. Small blocks
// come from the ordinary heap.
#pragma once

#include <cstddef>
#include <new>
#include <sys/mman.h>

namespace rec {

template <typename T> class MappedAllocator
{
public:
    using value_type = T;

    MappedAllocator() = default;
    template <typename U> MappedAllocator(const MappedAllocator<U>&) { }

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < LargeBytes)
            return static_cast<T*>(::operator new(bytes));
        void* memory
            = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }

    void deallocate(T* memory, std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < LargeBytes)
            ::operator delete(memory);
        else
            munmap(memory, bytes);
    }

    template <typename U> bool operator==(const MappedAllocator<U>&) const { return true; }

private:
    static constexpr std::size_t LargeBytes = std::size_t(1) << 20;
};

} // namespace rec
