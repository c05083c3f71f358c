// The command line of Mabrix: --help, --version, the library to start on instead
// of the configured one (--library FILE, or --data-source NAME or connection
// text), --screenshot FILE, which saves a picture of the main window once the
// library is shown and ends the program, and --catalogue PATH... [--title TITLE],
// which catalogues mounted folders and disc images without a window.
#pragma once

#include "LibraryAddress.h"

#include <QString>
#include <QStringList>
#include <optional>

class StartOptions
{
public:
    enum class Action {
        Start, // open the main window
        Answer, // print text() to standard output and end
        Refuse, // print text() to standard error and end with a failure
        Catalogue, // catalogue paths() without a window
    };

    // arguments[0] is the program. Qt's own options (-platform xcb, -style=fusion
    // ...) are let through for QApplication; any other unknown option is refused.
    static StartOptions parse(const QStringList& arguments);

    Action action() const { return action_; }
    const QString& text() const { return text_; }
    const std::optional<LibraryAddress>& library() const { return library_; }
    const QString& screenshot() const { return screenshot_; }
    const QStringList& paths() const { return paths_; }
    // The title for the one path; empty: each disc's own label.
    const QString& title() const { return title_; }

private:
    Action action_ = Action::Start;
    QString text_;
    std::optional<LibraryAddress> library_;
    QString screenshot_;
    QStringList paths_;
    QString title_;
};
