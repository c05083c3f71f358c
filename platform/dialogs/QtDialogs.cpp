/*
 * Shows each box as a modal Qt dialog run with exec(), mapping the interface's enums onto Qt's and
 * a cancelled dialog onto an empty result. The file boxes parse the classic filter through
 * ClassicFileFilter, and the save box keeps its default suffix in step with the filter picked.
 */
#include "QtDialogs.h"

#include "ClassicFileFilter.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace dlg {

namespace {

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    // Icon::None maps to NoIcon here, as does any value the switch does not name.
    return QMessageBox::NoIcon;
}

} // namespace

Answer QtDialogs::message(QWidget* owner, const MessageBox& box)
{
    QMessageBox dialog(qtIcon(box.icon), resolvedCaption(box.caption), box.prompt,
        box.buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
        owner);
    const int pressed = dialog.exec();
    // A one-button box has a single answer, so whatever closed it, Escape included, gives Ok.
    if (box.buttons == Buttons::Ok)
        return Answer::Ok;
    // A Yes/No box closed without a button (Escape) counts as No, its safe answer.
    return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

QString QtDialogs::input(QWidget* owner, const InputBox& box)
{
    QInputDialog dialog(owner);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(resolvedCaption(box.caption));
    dialog.setLabelText(box.prompt);
    dialog.setTextValue(box.defaultText);
    // Cancel or closing the window returns empty, which callers cannot tell from an empty typed
    // text.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

QString QtDialogs::saveFile(QWidget* owner, const SaveFileBox& box)
{
    const ClassicFileFilter filter(box.filter);
    // The caption is passed as it is, not through resolvedCaption, so an empty one does not become
    // the application title.
    QFileDialog dialog(owner, box.caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // With no entries the dialog's filters and suffix are left untouched.
    if (!filter.entries().isEmpty()) {
        dialog.setNameFilters(filter.qtFilters());
        // The first entry is the one selected at start, so its suffix holds until another is
        // picked.
        dialog.setDefaultSuffix(filter.entries().constFirst().defaultSuffix());
    }
    // The extension follows the file type picked in the dialog; the dialog adds
    // it before its own check for a file to replace, so that check sees the
    // name that will really be written.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, &filter](const QString& selected) {
            const ClassicFileFilter::Entry* entry = filter.entryFor(selected);
            dialog.setDefaultSuffix(entry ? entry->defaultSuffix() : QString());
        });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    // The empty check keeps constFirst from ever running on an empty list.
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

QString QtDialogs::openFile(QWidget* owner, const SaveFileBox& box)
{
    QFileDialog dialog(owner, box.caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(ClassicFileFilter(box.filter).qtFilters());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

} // namespace dlg
