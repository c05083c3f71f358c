// The control library file as the gallery uses it: opened with dlopen, its
// entry points looked up by name, controls created through the class factory
// of their class identifier.
#pragma once

#include "frame/EntryPoints.h"

#include <QString>

class QWidget;

class ControlLibrary
{
public:
    ControlLibrary() = default;
    ~ControlLibrary();
    ControlLibrary(const ControlLibrary&) = delete;
    ControlLibrary& operator=(const ControlLibrary&) = delete;

    // False, with errorString() saying why, when the file cannot be opened or
    // lacks an entry point.
    bool load(const QString& path);
    bool isLoaded() const { return handle_ != nullptr; }
    QString path() const { return path_; }
    QString errorString() const { return error_; }

    // A new instance parented to parent, or nullptr (errorString() says why).
    QWidget* create(const QString& classId, QWidget* parent);
    bool canUnloadNow() const;

    // The library beside the program, else the installed one relative to it,
    // else the one it was built with.
    static QString defaultPath(const QString& programFolder);

private:
    void* handle_ = nullptr;
    QString path_;
    QString error_;
    zor::GetClassObjectFunction getClassObject_ = nullptr;
    zor::CanUnloadNowFunction canUnloadNow_ = nullptr;
};
