/*
 * Starts the largest-key look-up with std::async when the object is built, so take() usually only
 * collects the result. settle() waits for it and drops it, so take() then reads again on the
 * calling thread. A closed grid or a missing key column starts no look-up at all.
 */
#include "LargestKeyAhead.h"

#include "recordset/Enums.h"
#include "recordset/Recordset.h"
#include "startup/LibrarySchema.h"

#include <system_error>

LargestKeyAhead::LargestKeyAhead(rec::Recordset& library)
    : library_(library)
{
    const int keyField = keyFieldOf(library);
    if (keyField < 0)
        return;
    try {
        // library is captured by reference. The future's destructor waits for the thread, so the
        // recordset need only outlive this object.
        ahead_ = std::async(
            std::launch::async, [&library, keyField] { return library.largestInteger(keyField); });
    } catch (const std::system_error&) {
        // Without a thread to spare, take() looks on the calling thread.
    }
}

int LargestKeyAhead::keyFieldOf(const rec::Recordset& library)
{
    return library.State() == rec::StateOpen
        ? library.fieldIndex(QLatin1String(LibrarySchema::SoftwareKeyColumn))
        : -1;
}

bool LargestKeyAhead::hasKeyColumn() const
{
    return ahead_.valid() || keyFieldOf(library_) >= 0;
}

void LargestKeyAhead::settle()
{
    if (ahead_.valid()) {
        ahead_.wait();
        ahead_ = {};
    }
}

std::optional<qint64> LargestKeyAhead::take()
{
    if (ahead_.valid())
        return ahead_.get();
    const int keyField = keyFieldOf(library_);
    return keyField < 0 ? std::nullopt : library_.largestInteger(keyField);
}
