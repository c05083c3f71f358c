// The pages of storage set aside for a known number of rows, faulted in with one
// call before the rows are written (in a virtual machine each first touch of a
// page costs several microseconds), and the pages set aside but never written
// given back once the rows are in. All of these are hints: the storage works
// without them.
#pragma once

#include <cstddef>
#include <vector>

namespace rec {

namespace detail {
void prefault(void* begin, std::size_t bytes);
void giveBack(void* begin, std::size_t bytes);
} // namespace detail

// Room on the calling thread's heap for blocks of about that many bytes in all,
// about to be allocated by code that cannot set its storage aside itself (a
// grid's row positions): a free block of that size is kept on the heap with its
// pages faulted in, so the blocks carved from it fault none. Meant for a thread
// that would otherwise wait; at most 32 MiB is kept, and nothing when more is asked
// for (the blocks would not come from it). From then on the allocator
// takes blocks up to that size from the heap rather than mapping each on its
// own, as it would by itself once one such block had been freed.
// All of it is in ordinary pages: large ones fresh from the system cost far
// more to touch first where a virtual machine hands free memory back to its host.
void setHeapRoomAside(std::size_t bytes);

// Hands the free pages of every thread's heap back to the system. A table read
// on worker threads leaves their heaps, and the reading connection's page cache,
// free but resident until then.
void giveBackFreeHeap();

// The room a loaded table keeps for rows added later: an eighth more than it
// was loaded with, so that adding a disc to a large library finds room instead
// of moving (and faulting in afresh) every column of it.
inline std::size_t withRoomToGrow(std::size_t count)
{
    return count + count / 8;
}

// Room for count values and for more added later (withRoomToGrow); only the
// pages of the first count are faulted in, the rest is not touched until used.
template <typename T> void reserveToLoad(std::vector<T>& values, std::size_t count)
{
    values.reserve(withRoomToGrow(count));
    detail::prefault(values.data(), count * sizeof(T));
}

// Reserve room for count values and for more added later (withRoomToGrow)
// without touching it: for storage set aside generously that may stay partly
// unused, faulted in by a FaultAhead as it is written.
template <typename T> void reserveUntouched(std::vector<T>& values, std::size_t count)
{
    values.reserve(withRoomToGrow(count));
}

// Faults in a vector's reserved pages a few megabytes ahead of what is written to
// it: the pages come in a few calls instead of one fault each, and the pages of
// room never written are never faulted in. Follows the vector when it moves.
class FaultAhead
{
public:
    // Call before writing more values past the vector's size.
    template <typename T> void keepAhead(const std::vector<T>& values, std::size_t more)
    {
        if (values.data() != data_ || (values.size() + more) * sizeof(T) > faulted_)
            advance(values.data(), values.size() * sizeof(T), (values.size() + more) * sizeof(T),
                values.capacity() * sizeof(T));
    }

private:
    void advance(const void* data, std::size_t written, std::size_t end, std::size_t capacity);

    const void* data_ = nullptr;
    std::size_t faulted_ = 0; // bytes from data_ known to be faulted in
};

// The whole pages past the vector's size.
template <typename T> void giveBackUnused(std::vector<T>& values)
{
    detail::giveBack(
        values.data() + values.size(), (values.capacity() - values.size()) * sizeof(T));
}

} // namespace rec
