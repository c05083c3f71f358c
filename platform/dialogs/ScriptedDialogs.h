// Dialogs for tests: every box shown is recorded as the user would have seen it,
// and the script's next reply answers it. A box the script did not foresee, or
// a reply the box cannot give, throws UnexpectedBox so the test fails at once
// instead of waiting for a user.
#pragma once

#include "Dialogs.h"

#include <QList>
#include <stdexcept>

namespace dlg {

class ScriptedDialogs : public Dialogs
{
public:
    enum class Kind { Message, Input, SaveFile, OpenFile };

    // One box as shown: the caption is the one on screen (the application title
    // when the box had none of its own).
    struct ShownBox
    {
        Kind kind = Kind::Message;
        QString prompt;
        QString caption;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        QString defaultText; // input boxes
        QString filter; // file dialogs, as passed
    };

    class UnexpectedBox : public std::logic_error
    {
    public:
        using std::logic_error::logic_error;
    };

    ScriptedDialogs() = default;
    // Uninstalls itself if still installed.
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Makes this the implementation in use.
    void install() { Dialogs::install(this); }

    // Replies, used in order, one per box.
    void pressButton(Answer answer);
    void typeText(const QString& text); // input box: types the text, presses OK
    void cancelInput();
    void chooseFile(const QString& path);
    void cancelSave();
    void chooseFileToOpen(const QString& path);
    void cancelOpen();

    const QList<ShownBox>& shown() const { return shown_; }
    // Replies not yet used.
    qsizetype pendingReplies() const { return replies_.size(); }
    void clear();

    Answer message(QWidget* owner, const MessageBox& box) override;
    QString input(QWidget* owner, const InputBox& box) override;
    QString saveFile(QWidget* owner, const SaveFileBox& box) override;
    QString openFile(QWidget* owner, const SaveFileBox& box) override;

private:
    struct Reply
    {
        Kind kind;
        Answer answer = Answer::Ok;
        QString text;
    };
    Reply takeReply(const ShownBox& box);

    QList<Reply> replies_;
    QList<ShownBox> shown_;
};

} // namespace dlg
