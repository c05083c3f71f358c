#include "SortOrder.h"

#include "BracketedName.h"

#include "Error.h"
#include "RowTable.h"
#include "TextFold.h"
#include "TwoCoreScan.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace rec {

namespace {

[[noreturn]] void rejectSort(qsizetype position, const QString& problem)
{
    throw Error(Error::InvalidExpression,
        QStringLiteral("Sort is not valid at position %1: %2.").arg(position + 1).arg(problem));
}

// One row to be placed: a 64-bit key that orders most pairs on its own (the first
// sort key folded into an order-preserving integer), then the full comparison.
struct Entry
{
    // Left as they are when made in bulk: every entry is written before it is read.
    Entry() { }
    Entry(uint64_t prefix, uint32_t row, uint32_t sequence, bool whole = false)
        : prefix(prefix)
        , row(row)
        , sequence(sequence)
        , whole(whole)
    { }
    uint64_t prefix;
    uint32_t row;
    // Place before sorting, which makes equal rows keep their order; rows number
    // fewer than 2^31.
    uint32_t sequence : 31;
    // The prefix holds the whole of the first key (a null, or a folded text of up
    // to seven bytes without a zero byte): two such entries with equal prefixes
    // are equal on that key.
    uint32_t whole : 1;
};

// Whether a folded text fits in a prefix whole.
bool fitsPrefix(QByteArrayView folded)
{
    return folded.size() <= 7 && !folded.contains('\0');
}
// In ordinary pages: large ones fresh from the system cost far more to touch
// first where a virtual machine hands free memory back to its host (80 MB:
// 0.5 s against 35 ms), and a sort's scratch is always fresh.
using Entries = std::vector<Entry>;

uint64_t textPrefix(QByteArrayView folded)
{
    // Top byte 1 sorts non-null texts after nulls; then up to seven folded bytes.
    uint64_t prefix = uint64_t(1) << 56;
    const qsizetype n = std::min<qsizetype>(folded.size(), 7);
    for (qsizetype i = 0; i < n; ++i)
        prefix |= uint64_t(static_cast<unsigned char>(folded[i])) << (8 * (6 - i));
    return prefix;
}

uint64_t textPrefixLowered(QByteArrayView text)
{
    uint64_t prefix = uint64_t(1) << 56;
    const qsizetype n = std::min<qsizetype>(text.size(), 7);
    for (qsizetype i = 0; i < n; ++i)
        prefix |= uint64_t(asciiLower[static_cast<unsigned char>(text[i])]) << (8 * (6 - i));
    return prefix;
}

// Nulls map to 0, which is never above any value's key; ties are settled by the
// full comparison, so the one collision (the smallest integer) does no harm.
uint64_t integerPrefix(int64_t value)
{
    return uint64_t(value) ^ (uint64_t(1) << 63);
}

uint64_t realPrefix(double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    return (bits >> 63) ? ~bits : bits | (uint64_t(1) << 63);
}

// Orders entries[0, n) by the prefix bits below lowBits, keeping the order of
// equal ones: a radix sort, least significant byte first, that skips the bytes
// all of them share. scratch holds n entries.
void sortByLowBits(Entry* entries, size_t n, Entry* scratch, int lowBits)
{
    if (n < 2)
        return;
    const int bytes = (lowBits + 7) / 8;
    std::array<std::array<uint32_t, 256>, sizeof(uint64_t)> counts;
    for (int byte = 0; byte < bytes; ++byte)
        counts[size_t(byte)].fill(0);
    for (size_t i = 0; i < n; ++i) {
        for (int byte = 0; byte < bytes; ++byte)
            ++counts[size_t(byte)][(entries[i].prefix >> (8 * byte)) & 0xff];
    }
    Entry* from = entries;
    Entry* to = scratch;
    for (int byte = 0; byte < bytes; ++byte) {
        const int shift = 8 * byte;
        std::array<uint32_t, 256>& places = counts[size_t(byte)];
        if (places[(from[0].prefix >> shift) & 0xff] == n)
            continue;
        uint32_t place = 0;
        for (uint32_t& count : places)
            place += std::exchange(count, place);
        for (size_t i = 0; i < n; ++i)
            to[places[(from[i].prefix >> shift) & 0xff]++] = from[i];
        std::swap(from, to);
    }
    if (from != entries)
        std::copy(from, from + n, entries);
}

// Orders entries by prefix alone, keeping the order of equal prefixes. The
// highest 16 bits that differ split the entries into buckets in one pass over
// memory; each bucket is then small enough to be sorted by the lower bits in cache.
void sortByPrefix(Entries& entries)
{
    uint64_t anySet = 0, allSet = ~uint64_t(0);
    for (const Entry& entry : entries) {
        anySet |= entry.prefix;
        allSet &= entry.prefix;
    }
    const uint64_t differing = anySet ^ allSet;
    if (!differing)
        return;
    const int highest = 63 - std::countl_zero(differing);
    const int bucketShift = std::max(0, highest - 15);

    std::vector<uint32_t> ends(size_t(1) << 16, 0);
    for (const Entry& entry : entries)
        ++ends[(entry.prefix >> bucketShift) & 0xffff];
    uint32_t place = 0;
    for (uint32_t& end : ends) {
        place += end;
        end = place;
    }
    Entries bucketed(entries.size());
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        bucketed[--ends[(entry->prefix >> bucketShift) & 0xffff]] = *entry;
    // ends[k] now holds where bucket k starts. The buckets are sorted apart, each
    // in its own stretch of the scratch, so the two halves of them share nothing.
    auto sortBuckets = [&](size_t from, size_t to) {
        for (size_t bucket = from; bucket < to; ++bucket) {
            const size_t first = ends[bucket];
            const size_t last = bucket + 1 < ends.size() ? ends[bucket + 1] : entries.size();
            sortByLowBits(
                bucketed.data() + first, last - first, entries.data() + first, bucketShift);
        }
    };
    if (entries.size() < size_t(TwoCoreScan::MinimumSplit)) {
        sortBuckets(0, ends.size());
    } else {
        const size_t middle
            = size_t(std::upper_bound(ends.begin(), ends.end(), uint32_t(entries.size() / 2))
                - ends.begin());
        TwoCoreScan::inParallel(
            [&] { sortBuckets(0, middle); }, [&] { sortBuckets(middle, ends.size()); });
    }
    entries.swap(bucketed);
}

class RowComparer
{
public:
    RowComparer(const RowTable& table, const std::vector<std::pair<int, bool>>& keys)
        : table_(table)
        , keys_(keys)
    {
        // Texts beyond 7 bits are folded once here rather than at every comparison.
        for (const auto& [column, descending] : keys_) {
            const ColumnData& data = table_.column(column);
            if (data.kind() != StorageKind::Text)
                continue;
            auto& folded = folded_[column];
            const TextPool& pool = data.pool();
            for (uint32_t id = 0; id < pool.size(); ++id) {
                if (!pool.isAscii(id))
                    folded.emplace(id, foldedUtf8(pool.at(id)));
            }
        }
    }

    QByteArrayView foldedText(int column, uint32_t row, bool* alreadyFolded) const
    {
        const ColumnData& data = table_.column(column);
        const uint32_t id = data.textId(row);
        if (data.pool().isAscii(id)) {
            *alreadyFolded = false;
            return data.pool().at(id);
        }
        *alreadyFolded = true;
        return folded_.at(column).at(id);
    }

    int compareKey(int column, uint32_t a, uint32_t b) const
    {
        const ColumnData& data = table_.column(column);
        const bool nullA = data.isNull(a);
        const bool nullB = data.isNull(b);
        if (nullA || nullB)
            return nullA == nullB ? 0 : (nullA ? -1 : 1);
        switch (data.kind()) {
        case StorageKind::Integer: {
            const int64_t x = data.integer(a), y = data.integer(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case StorageKind::Real: {
            const double x = data.real(a), y = data.real(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case StorageKind::Text: {
            bool foldedA, foldedB;
            const QByteArrayView x = foldedText(column, a, &foldedA);
            const QByteArrayView y = foldedText(column, b, &foldedB);
            if (foldedA && foldedB) {
                const qsizetype common = std::min(x.size(), y.size());
                const int c = common ? std::memcmp(x.data(), y.data(), size_t(common)) : 0;
                if (c)
                    return c < 0 ? -1 : 1;
                return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
            }
            if (foldedB)
                return compareLoweredTo(x, y);
            if (foldedA)
                return -compareLoweredTo(y, x);
            return compareFolded(x, true, y, true);
        }
        case StorageKind::Variant:
            return compareVariants(data.variant(a), data.variant(b));
        }
        return 0;
    }

    int compare(uint32_t a, uint32_t b) const { return compareFrom(0, a, b); }
    // For rows known to be equal on the first key.
    int compareAfterFirst(uint32_t a, uint32_t b) const { return compareFrom(1, a, b); }

    int compareFrom(size_t firstKey, uint32_t a, uint32_t b) const
    {
        for (size_t key = firstKey; key < keys_.size(); ++key) {
            const auto [column, descending] = keys_[key];
            const int c = compareKey(column, a, b);
            if (c)
                return descending ? -c : c;
        }
        return 0;
    }

    // The entries to sort, one per row, each with the prefix of its first key.
    Entries entriesFor(const std::vector<uint32_t>& rows) const
    {
        Entries entries(rows.size());
        TwoCoreScan::inPieces(
            rows.size(), [&](size_t begin, size_t end) { fillEntries(rows, entries, begin, end); });
        return entries;
    }

    void fillEntries(
        const std::vector<uint32_t>& rows, Entries& entries, size_t begin, size_t end) const
    {
        const auto [column, descending] = keys_.front();
        const ColumnData& data = table_.column(column);
        if (data.kind() != StorageKind::Text) {
            for (size_t i = begin; i < end; ++i)
                entries[i] = Entry(prefixOf(rows[i]), rows[i], uint32_t(i));
            return;
        }
        // Texts, the common case, without looking the column up again for every row.
        const TextPool& pool = data.pool();
        const auto folded = folded_.find(column);
        const uint64_t flip = descending ? ~uint64_t(0) : 0;
        for (size_t i = begin; i < end; ++i) {
            const uint32_t row = rows[i];
            uint64_t prefix = 0;
            bool whole = true;
            if (!data.isNull(row)) {
                const uint32_t id = data.textId(row);
                const bool ascii = pool.isAscii(id);
                const QByteArrayView text = ascii ? pool.at(id) : folded->second.at(id);
                prefix = ascii ? textPrefixLowered(text) : textPrefix(text);
                whole = fitsPrefix(text);
            }
            entries[i] = Entry(prefix ^ flip, row, uint32_t(i), whole);
        }
    }

    uint64_t prefixOf(uint32_t row) const
    {
        const auto [column, descending] = keys_.front();
        const ColumnData& data = table_.column(column);
        uint64_t prefix = 0;
        if (!data.isNull(row)) {
            switch (data.kind()) {
            case StorageKind::Integer:
                prefix = integerPrefix(data.integer(row));
                break;
            case StorageKind::Real:
                prefix = realPrefix(data.real(row));
                break;
            case StorageKind::Text: {
                bool folded;
                const QByteArrayView text = foldedText(column, row, &folded);
                prefix = folded ? textPrefix(text) : textPrefixLowered(text);
                break;
            }
            case StorageKind::Variant:
                break;
            }
        }
        return descending ? ~prefix : prefix;
    }

private:
    static int compareVariants(const QVariant& a, const QVariant& b)
    {
        const QPartialOrdering order = QVariant::compare(a, b);
        if (order == QPartialOrdering::Less)
            return -1;
        if (order == QPartialOrdering::Greater)
            return 1;
        if (order == QPartialOrdering::Equivalent)
            return 0;
        const QByteArray x = a.toString().toUtf8(), y = b.toString().toUtf8();
        return compareFolded(x, false, y, false);
    }

    const RowTable& table_;
    const std::vector<std::pair<int, bool>>& keys_;
    std::unordered_map<int, std::unordered_map<uint32_t, QByteArray>> folded_;
};

} // namespace

SortOrder SortOrder::parse(const QString& text, const RowTable& table)
{
    SortOrder order;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && text.at(i).isSpace())
            ++i;
    };
    skipBlanks();
    if (i >= n)
        return order;
    for (;;) {
        skipBlanks();
        const qsizetype start = i;
        QString name;
        if (i < n && text.at(i) == QLatin1Char('[')) {
            const BracketedName field = readBracketedName(text, i);
            if (field.end < 0)
                rejectSort(i, QStringLiteral("the field name that starts here has no closing ']'"));
            name = field.name;
            i = field.end;
        } else {
            while (i < n && !text.at(i).isSpace() && text.at(i) != QLatin1Char(','))
                ++i;
            name = text.mid(start, i - start);
        }
        if (name.trimmed().isEmpty())
            rejectSort(start, QStringLiteral("expected a field name"));
        const int column = table.indexOf(name.trimmed());
        if (column < 0)
            rejectSort(start, QStringLiteral("there is no field named '%1'").arg(name));
        skipBlanks();
        bool descending = false;
        const qsizetype wordStart = i;
        while (i < n && text.at(i).isLetter())
            ++i;
        const QString word = text.mid(wordStart, i - wordStart);
        if (word.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
            descending = true;
        else if (!word.isEmpty() && word.compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0)
            rejectSort(
                wordStart, QStringLiteral("expected ASC, DESC or ',' but found '%1'").arg(word));
        order.keys_.push_back({ column, descending });
        skipBlanks();
        if (i >= n)
            break;
        if (text.at(i) != QLatin1Char(','))
            rejectSort(i,
                QStringLiteral("expected ',' or the end of the text but found '%1'")
                    .arg(text.at(i)));
        ++i;
    }
    return order;
}

void SortOrder::sort(std::vector<uint32_t>& rows, const RowTable& table) const
{
    if (keys_.empty() || rows.size() < 2)
        return;
    std::vector<std::pair<int, bool>> keys;
    for (const Key& key : keys_)
        keys.emplace_back(key.column, key.descending);
    const RowComparer comparer(table, keys);

    Entries entries = comparer.entriesFor(rows);

    // Most rows are placed by their prefix; rows sharing one are ordered by the
    // full comparison, then by their place before sorting.
    sortByPrefix(entries);
    // Then each run of ties is settled, and the rows are written in their new order.
    auto settleAndPlace = [&](size_t from, size_t to) {
        for (size_t start = from; start < to;) {
            const uint64_t prefix = entries[start].prefix;
            size_t end = start + 1;
            while (end < to && entries[end].prefix == prefix)
                ++end;
            const auto first = entries.begin() + std::ptrdiff_t(start);
            const auto last = entries.begin() + std::ptrdiff_t(end);
            // Rows that compare equal are already in their place before sorting.
            const bool allEqual
                = std::all_of(first + 1, last, [&comparer, first](const Entry& entry) {
                      return (first->whole && entry.whole
                                     ? comparer.compareAfterFirst(first->row, entry.row)
                                     : comparer.compare(first->row, entry.row))
                          == 0;
                  });
            if (!allEqual) {
                std::sort(first, last, [&comparer](const Entry& a, const Entry& b) {
                    const int c = comparer.compare(a.row, b.row);
                    return c ? c < 0 : a.sequence < b.sequence;
                });
            }
            start = end;
        }
        for (size_t i = from; i < to; ++i)
            rows[i] = entries[i].row;
    };
    const size_t count = entries.size();
    if (count < size_t(TwoCoreScan::MinimumSplit)) {
        settleAndPlace(0, count);
        return;
    }
    // The halves meet where the prefix changes, so no run of ties is cut in two.
    size_t middle = count / 2;
    while (middle < count && entries[middle].prefix == entries[middle - 1].prefix)
        ++middle;
    TwoCoreScan::inParallel(
        [&] { settleAndPlace(0, middle); }, [&] { settleAndPlace(middle, count); });
}

} // namespace rec
