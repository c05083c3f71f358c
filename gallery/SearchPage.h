// The gallery's page for the search control: a SearchControl over the sample
// products table, with fields for any connection text and query, so that
// individual and group searches can be tried by hand. Errors of the record
// layer, from the page's own calls or from the user's work in the control, are
// shown in a message box.
#pragma once

#include <QWidget>

class ControlLibrary;
class QLineEdit;

namespace host {
class UserControl;
}

class SearchPage : public QWidget
{
    Q_OBJECT
public:
    SearchPage(ControlLibrary& library, QWidget* parent = nullptr);

    host::UserControl* searchControl() const { return control_; }
    QLineEdit* connectionBox() const { return connection_; }
    QLineEdit* queryBox() const { return query_; }

    // Gives the control the two texts and opens them; false after showing the
    // error when the record layer refuses.
    bool openRecordset();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void showRecordError(long number, const QString& description);

private:
    QLineEdit* connection_;
    QLineEdit* query_;
    host::UserControl* control_ = nullptr;
    bool shownBefore_ = false;
};
