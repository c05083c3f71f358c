/*
 * Starts the program found by SystemInfoLocator as a detached process, and shows
 * unavailableMessage over owner when none is found or it cannot be started.
 */
#include "SystemInfoLauncher.h"

#include "SystemInfoLocator.h"
#include "dialogs/Dialogs.h"

#include <QProcess>

void SystemInfoLauncher::StartSysInfo(QWidget* owner)
{
    const QString program = SystemInfoLocator::locate();
    if (!program.isEmpty() && QProcess::startDetached(program, {}))
        return;
    dlg::Dialogs::current().message(
        owner, { unavailableMessage, dlg::Buttons::Ok, dlg::Icon::None, {} });
}
