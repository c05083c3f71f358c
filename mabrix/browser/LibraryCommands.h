// The commands that search, narrow, order and export the library grid: Find,
// Find Next, Filter, Sort and Clear Filter on the grid's current column, and the
// two export buttons (an export of more than a second shows its progress and can
// be cancelled). Owned by the main window, which keeps the last Find value
// here for the life of the window.
#pragma once

#include <QString>
#include <functional>

class QWidget;
namespace rec {
class DataControl;
}
namespace wdg {
class FlexGrid;
enum class ExportKind;
} // namespace wdg

class LibraryCommands
{
public:
    static inline const QString findPrompt = QStringLiteral("please enter Value to Find");
    static inline const QString filterPrompt = QStringLiteral("please enter Value to Filter on");
    static inline const QString emptyFindMessage
        = QStringLiteral("Empty Values can not be searched. please try again");
    static inline const QString emptyFindCaption = QStringLiteral("Error");
    static inline const QString findFailedMessage = QStringLiteral("Sorry  Record does not exist");
    static inline const QString findNextFailedMessage = QStringLiteral(" Find is complete");
    static inline const QString csvFilter = QStringLiteral("Comma Separated Value (*.csv)|*.csv");
    static inline const QString textFilter
        = QStringLiteral("Text Files with formatting (*.txt)|*.txt");
    static inline const QString notOpenMessage
        = QStringLiteral("The Software Library is not open, so it cannot be searched, "
                         "filtered or sorted.");

    LibraryCommands(QWidget* owner, wdg::FlexGrid& grid, rec::DataControl& library,
        std::function<void()> loadTitleList);

    void Find();
    void FindNext();
    void Filter();
    void Sort();
    void ClearFilter();
    void ExportCSV();
    void ExportText();

    // The last value entered for Find (empty until then, or after a cancelled Find).
    const QString& strFindValue() const { return strFindValue_; }

private:
    void askAndFind();
    void exportGrid(const QString& filter, wdg::ExportKind kind);
    // Raises rec::Error NotAllowedClosed, naming the cause, when the library
    // could not be opened.
    void requireOpenLibrary() const;
    QString currentColumnName() const;
    void tell(const QString& message) const;
    // Runs one command; a failure of the record layer or the grid is reported
    // instead of escaping into the event loop.
    void guarded(const std::function<void()>& command) const;

    QWidget* owner_;
    wdg::FlexGrid& grid_;
    rec::DataControl& library_;
    std::function<void()> loadTitleList_;
    QString strFindValue_;
};
