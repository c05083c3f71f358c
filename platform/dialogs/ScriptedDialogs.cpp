/*
 * Stands in for the platform's dialogs with a queue of scripted replies and a log of every box
 * shown. The reply helpers append to the queue. Each dialog call builds a ShownBox and passes it
 * to takeReply, which logs it, takes the oldest reply and checks that its kind matches before the
 * call turns it into a return value. A test installs the object, scripts replies, drives the code,
 * then inspects shown() and pendingReplies(); clear() empties both lists between cases.
 */
#include "ScriptedDialogs.h"

namespace dlg {

namespace {

const char* kindName(ScriptedDialogs::Kind kind)
{
    switch (kind) {
    case ScriptedDialogs::Kind::Message:
        return "message box";
    case ScriptedDialogs::Kind::Input:
        return "input box";
    case ScriptedDialogs::Kind::SaveFile:
        return "save dialog";
    case ScriptedDialogs::Kind::OpenFile:
        return "open dialog";
    }
    // Reached only for a value outside the four listed kinds.
    return "box";
}

QString describe(const ScriptedDialogs::ShownBox& box)
{
    return QStringLiteral("%1 \"%2\" (caption \"%3\")")
        .arg(QLatin1String(kindName(box.kind)), box.prompt, box.caption);
}

bool canGive(Buttons buttons, Answer answer)
{
    // An OK-only box can give only Ok, and any other button set accepts only Yes or No, so a
    // scripted Cancel is refused by every message box.
    if (buttons == Buttons::Ok)
        return answer == Answer::Ok;
    return answer == Answer::Yes || answer == Answer::No;
}

} // namespace

ScriptedDialogs::~ScriptedDialogs()
{
    // Uninstalls only when this object is still the installed one, so another implementation
    // installed later is left in place.
    if (&Dialogs::current() == this)
        Dialogs::install(nullptr);
}

void ScriptedDialogs::pressButton(Answer answer)
{
    replies_.append({ Kind::Message, answer, {} });
}

void ScriptedDialogs::typeText(const QString& text)
{
    replies_.append({ Kind::Input, Answer::Ok, text });
}

void ScriptedDialogs::cancelInput()
{
    replies_.append({ Kind::Input, Answer::Cancel, {} });
}

void ScriptedDialogs::chooseFile(const QString& path)
{
    replies_.append({ Kind::SaveFile, Answer::Ok, path });
}

void ScriptedDialogs::cancelSave()
{
    replies_.append({ Kind::SaveFile, Answer::Cancel, {} });
}

void ScriptedDialogs::chooseFileToOpen(const QString& path)
{
    replies_.append({ Kind::OpenFile, Answer::Ok, path });
}

void ScriptedDialogs::cancelOpen()
{
    replies_.append({ Kind::OpenFile, Answer::Cancel, {} });
}

void ScriptedDialogs::clear()
{
    replies_.clear();
    shown_.clear();
}

ScriptedDialogs::Reply ScriptedDialogs::takeReply(const ShownBox& box)
{
    // The box is logged before any check, so shown() includes the box that made a test fail.
    shown_.append(box);
    if (replies_.isEmpty())
        throw UnexpectedBox(
            QStringLiteral("%1 shown with no scripted reply").arg(describe(box)).toStdString());
    const Reply reply = replies_.takeFirst();
    // A mismatched reply has already been removed from the queue when this throws.
    if (reply.kind != box.kind)
        throw UnexpectedBox(QStringLiteral("%1 shown, but the next scripted reply is for a %2")
                                .arg(describe(box), QLatin1String(kindName(reply.kind)))
                                .toStdString());
    return reply;
}

Answer ScriptedDialogs::message(QWidget*, const MessageBox& box)
{
    const ShownBox shown { Kind::Message, box.prompt, resolvedCaption(box.caption), box.buttons,
        box.icon, {}, {} };
    const Reply reply = takeReply(shown);
    if (!canGive(box.buttons, reply.answer))
        throw UnexpectedBox(QStringLiteral("%1 has no button for the scripted reply")
                                .arg(describe(shown))
                                .toStdString());
    return reply.answer;
}

QString ScriptedDialogs::input(QWidget*, const InputBox& box)
{
    const Reply reply = takeReply({ Kind::Input, box.prompt, resolvedCaption(box.caption),
        Buttons::Ok, Icon::None, box.defaultText, {} });
    return reply.answer == Answer::Cancel ? QString() : reply.text;
}

QString ScriptedDialogs::saveFile(QWidget*, const SaveFileBox& box)
{
    const Reply reply
        = takeReply({ Kind::SaveFile, {}, box.caption, Buttons::Ok, Icon::None, {}, box.filter });
    return reply.answer == Answer::Cancel ? QString() : reply.text;
}

QString ScriptedDialogs::openFile(QWidget*, const SaveFileBox& box)
{
    const Reply reply
        = takeReply({ Kind::OpenFile, {}, box.caption, Buttons::Ok, Icon::None, {}, box.filter });
    return reply.answer == Answer::Cancel ? QString() : reply.text;
}

} // namespace dlg
