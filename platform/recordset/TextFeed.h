// The texts of rows being read, handed in batches to a second thread that keeps
// them in their columns (looking up repeats, copying the bytes into the pools)
// while the reading thread goes on stepping through the rows. Every column takes
// its texts in row order on that one thread, so it ends up holding exactly what a
// reading on one thread would have given it.
#pragma once

#include <QByteArrayView>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace rec {

class ColumnData;
class ResultCursor;

class TextFeed
{
public:
    struct Source
    {
        int cursorColumn; // where the text is read
        ColumnData* column; // where it is kept; touched by nobody else until finish
    };

    explicit TextFeed(std::vector<Source> sources);
    // Waits for the worker; texts not yet kept are dropped.
    ~TextFeed();
    TextFeed(const TextFeed&) = delete;
    TextFeed& operator=(const TextFeed&) = delete;

    // A batch's cell that is NULL.
    static constexpr uint64_t NullCell = ~uint64_t(0);

    // Copies the texts of the cursor's current row.
    void add(const ResultCursor& cursor);
    // Waits until every text added is in its column; raises what the worker met.
    void finish();

private:
    struct Batch
    {
        std::vector<char> bytes;
        std::vector<uint64_t> ends; // one a cell, row by row; NullCell marks a NULL
        uint32_t rows = 0;
    };

    void handOver();
    void work();
    void keep(const Batch& batch);

    std::vector<Source> sources_;
    std::vector<uint64_t> hashes_; // the worker's, one a cell of the batch it keeps
    Batch filling_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> full_; // waiting for the worker, oldest first
    std::vector<Batch> spare_; // kept, storage to reuse
    bool ending_ = false;
    bool abandoned_ = false;
    std::exception_ptr failure_;
    std::thread worker_;
};

} // namespace rec
