// The commands that search, narrow, order and export the library grid: Find,
// Find Next, Filter, Sort and Clear Filter on the grid's current column, and the
// two export buttons. Owned by the main window, which keeps the last Find value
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
}

class LibraryCommands
{
public:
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
    QWidget* owner_;
    wdg::FlexGrid& grid_;
    rec::DataControl& library_;
    std::function<void()> loadTitleList_;
    QString strFindValue_;
};
