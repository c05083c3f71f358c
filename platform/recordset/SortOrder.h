// A sort text ("[field] [ASC|DESC], ...") compiled against a RowTable. Text sorts
// without regard to letter case, nulls come first when ascending, and rows that
// compare equal keep their order.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace rec {

class RowTable;

class SortOrder
{
public:
    // Empty text gives an empty order. Throws Error for a text it cannot read.
    static SortOrder parse(const QString& text, const RowTable& table);

    bool isEmpty() const { return keys_.empty(); }
    void sort(std::vector<uint32_t>& rows, const RowTable& table) const;

private:
    struct Key
    {
        int column;
        bool descending;
    };
    std::vector<Key> keys_;
};

} // namespace rec
