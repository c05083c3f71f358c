/*
 * Answers every box at once with no one asked: messages go to standard error under their resolved
 * caption, and text and file boxes come back empty.
 */
#include "ConsoleDialogs.h"

#include <cstdio>

namespace dlg {

Answer ConsoleDialogs::message(QWidget*, const MessageBox& box)
{
    std::fprintf(
        stderr, "%s: %s\n", qPrintable(resolvedCaption(box.caption)), qPrintable(box.prompt));
    return box.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

QString ConsoleDialogs::input(QWidget*, const InputBox&)
{
    return {};
}

QString ConsoleDialogs::saveFile(QWidget*, const SaveFileBox&)
{
    return {};
}

QString ConsoleDialogs::openFile(QWidget*, const SaveFileBox&)
{
    return {};
}

} // namespace dlg
