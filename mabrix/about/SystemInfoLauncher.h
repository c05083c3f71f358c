// Starts the system information program for the About box, or tells the user
// that none is available.
#pragma once

#include <QString>

class QWidget;

class SystemInfoLauncher
{
public:
    static inline const QString unavailableMessage
        = QStringLiteral("System Information Is Unavailable At This Time");

    // Starts the program detached from this process; every failure ends in
    // unavailableMessage, shown over owner.
    static void StartSysInfo(QWidget* owner);
};
