// The program's modal boxes behind one small interface, so that windows ask
// through it and tests can answer in their place. The application installs one
// implementation with Dialogs::install; QtDialogs shows real Qt dialogs and
// ScriptedDialogs records every box and answers from a script.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace dlg {

enum class Buttons { Ok, YesNo };
enum class Icon { None, Critical, Exclamation, Information, Question };
enum class Answer { Ok, Yes, No, Cancel };

struct MessageBox
{
    QString prompt;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    QString caption; // empty: the application title
};

struct InputBox
{
    QString prompt;
    QString caption; // empty: the application title
    QString defaultText;
};

struct SaveFileBox
{
    // Filter in the classic form "Description (*.ext)|*.ext[|...]".
    QString filter;
    QString caption;
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual Answer message(QWidget* owner, const MessageBox& box) = 0;
    // Returns the typed text; a cancelled box returns an empty text.
    virtual QString input(QWidget* owner, const InputBox& box) = 0;
    // Returns the chosen file name; empty when cancelled. Asks before an
    // existing file is replaced.
    virtual QString saveFile(QWidget* owner, const SaveFileBox& box) = 0;
    // Returns the chosen existing file; empty when cancelled. The box takes the
    // same filter form as a save box.
    virtual QString openFile(QWidget* owner, const SaveFileBox& box) = 0;

    // The implementation in use (a QtDialogs unless one was installed).
    static Dialogs& current();
    // Installs an implementation (not owned); nullptr restores the default.
    static void install(Dialogs* dialogs);
    // Title used for boxes that have no caption of their own.
    static void setApplicationTitle(const QString& title);
    // Falls back to the application's display name until a title is set.
    static QString applicationTitle();
    // The caption a box shows: its own, or the application title when it has none.
    static QString resolvedCaption(const QString& caption);
};

} // namespace dlg
