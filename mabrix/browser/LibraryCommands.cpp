#include "LibraryCommands.h"

LibraryCommands::LibraryCommands(QWidget* owner, wdg::FlexGrid& grid, rec::DataControl& library,
                                 std::function<void()> loadTitleList)
    : owner_(owner), grid_(grid), library_(library), loadTitleList_(std::move(loadTitleList))
{
}

void LibraryCommands::Find() { }
void LibraryCommands::FindNext() { }
void LibraryCommands::Filter() { }
void LibraryCommands::Sort() { }
void LibraryCommands::ClearFilter() { }
void LibraryCommands::ExportCSV() { }
void LibraryCommands::ExportText() { }
