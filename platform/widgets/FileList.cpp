/*
 * Sets up a read-only list view of uniform rows over its own FileListModel and re-emits that
 * model's Change; follow passes a folder list's model to it.
 */
#include "FileList.h"

#include "FolderList.h"

namespace wdg {

FileList::FileList(QWidget* parent)
    : SuspendableListView(parent)
    , model_(new FileListModel(this))
{
    setEditTriggers(NoEditTriggers);
    setUniformItemSizes(true);
    attachModel(model_);
    connect(model_, &FileListModel::Change, this, &FileList::Change);
}

void FileList::follow(const FolderList& folders)
{
    model_->follow(*folders.folderModel());
}

} // namespace wdg
