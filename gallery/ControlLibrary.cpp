/*
 * Loads a control library with dlopen and resolves its two entry points, DllGetClassObject and
 * DllCanUnloadNow. It creates widgets by class id through a factory the library returns. A load
 * that lacks either entry point closes the library again and reports why in error_. On destruction
 * the library is closed only when it says it can be unloaded.
 */
#include "ControlLibrary.h"

#include <QFileInfo>
#include <dlfcn.h>

ControlLibrary::~ControlLibrary()
{
    // Controls created from the library may still be alive while the program
    // closes; the file stays mapped until the process ends.
    if (handle_ && canUnloadNow())
        dlclose(handle_);
}

bool ControlLibrary::load(const QString& path)
{
    // RTLD_NOW resolves every symbol of the library at load time, so unresolved references fail
    // here rather than at a later call; RTLD_LOCAL keeps its symbols out of the global namespace.
    handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        error_ = QString::fromLocal8Bit(dlerror());
        return false;
    }
    path_ = path;
    getClassObject_
        = reinterpret_cast<zor::GetClassObjectFunction>(dlsym(handle_, "DllGetClassObject"));
    canUnloadNow_ = reinterpret_cast<zor::CanUnloadNowFunction>(dlsym(handle_, "DllCanUnloadNow"));
    if (!getClassObject_ || !canUnloadNow_) {
        error_ = QStringLiteral("\"%1\" is not a control library: an entry point is missing")
                     .arg(path);
        dlclose(handle_);
        handle_ = nullptr;
        return false;
    }
    return true;
}

QWidget* ControlLibrary::create(const QString& classId, QWidget* parent)
{
    zor::ControlClassFactory* factory = nullptr;
    // Needs a successful load first, since load is what sets getClassObject_. The class id is
    // passed as Latin-1 text.
    const zor::Result result = getClassObject_(classId.toLatin1().constData(), &factory);
    if (result != zor::ResultOk) {
        // The result code is shown as eight hex digits padded with zeros; for example a result of
        // 5 gives "(0x00000005)".
        error_ = QStringLiteral("class %1 is not available (0x%2)")
                     .arg(classId)
                     .arg(quint32(result), 8, 16, QLatin1Char('0'));
        return nullptr;
    }
    QWidget* instance = factory->CreateInstance(parent);
    // The factory is released right after making its one instance; the widget itself goes to
    // parent, or to the caller when parent is null.
    factory->Release();
    return instance;
}

bool ControlLibrary::canUnloadNow() const
{
    // Gives false when no library was loaded, so the destructor then leaves the handle alone.
    return canUnloadNow_ && canUnloadNow_() == zor::ResultOk;
}

QString ControlLibrary::defaultPath(const QString& programFolder)
{
    // Beside the program, then where an installed gallery has it, then the
    // build's own file.
    const QString beside = programFolder + QLatin1String("/libZorvantControls.so");
    if (QFileInfo::exists(beside))
        return beside;
    // The installed location comes from a build-time macro and is joined to the folder by
    // string-literal concatenation; the build's own file is the last fallback and is returned
    // without checking that it exists.
    const QString installed = programFolder + QLatin1String("/" ZORVANT_CONTROLS_INSTALLED);
    return QFileInfo::exists(installed) ? installed : QStringLiteral(ZORVANT_CONTROLS_LIBRARY);
}
