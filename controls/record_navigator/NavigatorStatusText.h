// The texts the navigator's status line shows for the notifications of its recordset:
// one per notification, and for the three that carry a reason code, one per reason.
#pragma once

#include <QString>
#include <optional>

namespace NavigatorStatusText {

inline const QString EndOfFile = QStringLiteral("End of File Encountered");
inline const QString FetchComplete = QStringLiteral("Data Fetch Completed");
inline const QString FetchProgress = QStringLiteral("Data Fetching is in Progress.... Please Wait");
inline const QString FieldChangeComplete = QStringLiteral("Field Change Completed");
inline const QString RecordChangeComplete = QStringLiteral("Record Change Completed");
inline const QString WillChangeField = QStringLiteral("Will Change Field Event Completed");
inline const QString WillChangeRecord = QStringLiteral("Will Change Record Event Completed");
inline const QString NoRecordset = QStringLiteral("No Recordset Associated");

// The text for a reason code; none for the first change and for unknown codes, which
// leave the status line as it is.
std::optional<QString> forReason(int reason);

// What a move shows: " Of " and the record count.
QString afterMove(long recordCount);

} // namespace NavigatorStatusText
