/*
 * memberSlots and eventNames return empty lists while the class has no registered implementation.
 */
#include "ControlClass.h"

#include "LibraryIdentity.h"

#include "host/MemberTable.h"
#include "host/UserControl.h"

#include <QDir>
#include <QFileInfo>

namespace zor {

QString ControlClass::progId() const
{
    return LibraryIdentity::progId(className);
}

QList<host::MemberSlot> ControlClass::memberSlots() const
{
    // The member table is first fetched here, on demand, rather than at registration.
    return implementation.members ? implementation.members().memberSlots()
                                  : QList<host::MemberSlot>();
}

QString ControlClass::headerBeside(const char* sourceFile, const QString& className)
{
    // dirName is only the last folder: "src/typed_text/ZorText.cpp" with "ZorText" gives
    // "typed_text/ZorText.h".
    const QString folder = QFileInfo(QString::fromLocal8Bit(sourceFile)).dir().dirName();
    return folder + QLatin1Char('/') + className + QLatin1String(".h");
}

QStringList ControlClass::eventNames() const
{
    return implementation.metaObject ? host::UserControl::eventNamesOf(*implementation.metaObject)
                                     : QStringList();
}

} // namespace zor
