/*
 * Keeps the installed implementation and the title in function-local statics, shared process-wide,
 * and falls back to a QtDialogs when none is installed.
 */
#include "Dialogs.h"

#include "QtDialogs.h"

#include <QGuiApplication>

namespace dlg {

namespace {

Dialogs*& installed()
{
    static Dialogs* dialogs = nullptr;
    return dialogs;
}

QString& title()
{
    static QString text;
    return text;
}

} // namespace

Dialogs& Dialogs::current()
{
    if (Dialogs* dialogs = installed())
        return *dialogs;
    // Built on first use only, so installing an implementation before any call means no QtDialogs
    // is created.
    static QtDialogs standard;
    return standard;
}

void Dialogs::install(Dialogs* dialogs)
{
    installed() = dialogs;
}

void Dialogs::setApplicationTitle(const QString& text)
{
    title() = text;
}

QString Dialogs::applicationTitle()
{
    return title().isEmpty() ? QGuiApplication::applicationDisplayName() : title();
}

QString Dialogs::resolvedCaption(const QString& caption)
{
    return caption.isEmpty() ? applicationTitle() : caption;
}

} // namespace dlg
