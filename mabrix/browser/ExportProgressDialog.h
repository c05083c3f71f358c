// Shows a long export: once it has run a second, a modal progress box counts the
// rows written, and its Cancel stops the export, which then leaves the file as it
// was. Shorter exports show nothing.
#pragma once

#include <QElapsedTimer>
#include <QPointer>

class QProgressDialog;
class QWidget;

class ExportProgressDialog
{
public:
    static constexpr int ShowDialogAfterMs = 1000;

    explicit ExportProgressDialog(QWidget* owner);
    ~ExportProgressDialog();
    ExportProgressDialog(const ExportProgressDialog&) = delete;
    ExportProgressDialog& operator=(const ExportProgressDialog&) = delete;

    // The export's progress: false once the user cancelled.
    bool rowsWritten(long written, long rows);

    QProgressDialog* dialog() const; // null until shown

private:
    void showDialog(long rows);

    QWidget* owner_;
    QPointer<QProgressDialog> dialog_;
    QElapsedTimer sinceStart_;
};
