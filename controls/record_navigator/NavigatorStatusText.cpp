/*
 * forReason maps reason codes to texts through a single switch, and afterMove formats the record
 * count; neither keeps any state.
 */
#include "NavigatorStatusText.h"

#include "recordset/Enums.h"

namespace NavigatorStatusText {

std::optional<QString> forReason(int reason)
{
    // Only the fourteen listed codes produce a text. Every other code returns std::nullopt, which
    // showReason treats as nothing to show.
    switch (reason) {
    case rec::RsnAddNew:
        return QStringLiteral("Adding New Record");
    case rec::RsnDelete:
        return QStringLiteral("Current Record Deleted");
    case rec::RsnUpdate:
        return QStringLiteral("RecordSet Updated");
    case rec::RsnUndoUpdate:
        return QStringLiteral("Updation Canceled");
    case rec::RsnUndoAddNew:
        return QStringLiteral("Add New Canceled");
    case rec::RsnUndoDelete:
        return QStringLiteral("Delete Canceled");
    case rec::RsnRequery:
        return QStringLiteral("Requerying.....");
    case rec::RsnResynch:
        return QStringLiteral("Resynchronized....");
    case rec::RsnClose:
        return QStringLiteral("RecordSet Closed");
    case rec::RsnMove:
        return QStringLiteral("Record Pointer Moved");
    case rec::RsnMoveFirst:
        return QStringLiteral("Record Pointer Moved to Top");
    case rec::RsnMoveNext:
        return QStringLiteral("Record Pointer Moved Next");
    case rec::RsnMovePrevious:
        return QStringLiteral("Record Pointer Moved Previous");
    case rec::RsnMoveLast:
        return QStringLiteral("Record Pointer Moved To Bottom");
    default:
        return std::nullopt;
    }
}

QString afterMove(long recordCount)
{
    // For a count of 25 the text is " Of 25", with its leading space; an unknown count of -1 shows
    // as " Of -1".
    return QStringLiteral(" Of ") + QString::number(recordCount);
}

} // namespace NavigatorStatusText
