// The pages of storage set aside for a known number of rows, faulted in with one
// call before the rows are written (in a virtual machine each first touch of a
// page costs several microseconds), and the pages set aside but never written
// given back once the rows are in. Both are hints: the storage works without them.
#pragma once

#include <vector>

namespace rec {

namespace detail {
void prefault(void* begin, std::size_t bytes);
void giveBack(void* begin, std::size_t bytes);
} // namespace detail

// Every page of the vector's capacity.
template <typename T> void prefaultCapacity(std::vector<T>& values)
{
    detail::prefault(values.data(), values.capacity() * sizeof(T));
}

// The whole pages past the vector's size.
template <typename T> void giveBackUnused(std::vector<T>& values)
{
    detail::giveBack(
        values.data() + values.size(), (values.capacity() - values.size()) * sizeof(T));
}

} // namespace rec
