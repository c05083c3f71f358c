// The file list's data: the names of the files of one folder, without the folder.
#pragma once

#include "DirectoryListing.h"

#include <QAbstractListModel>
#include <memory>

namespace wdg {

class FolderListModel;

class FileListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit FileListModel(QObject* parent = nullptr);

    QString Path() const { return path_; }
    const QByteArray& nativePath() const { return nativePath_; }
    // Same rules and errors as FolderListModel::setPath; Change() after each success.
    void setPath(const QString& path);
    void setNativePath(const QByteArray& path);
    // The folder list's current folder, from the listing the folder list has just
    // read rather than by reading the folder again. Change() as after setPath.
    void follow(const FolderListModel& folders);

    int ListCount() const;
    QString List(int index) const; // rec::Error SubscriptOutOfRange outside 0..ListCount-1

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void Change();

private:
    void show(const QByteArray& folder, const QString& path,
        std::shared_ptr<const DirectoryListing> listing);

    QByteArray nativePath_;
    QString path_;
    std::shared_ptr<const DirectoryListing> listing_;
};

} // namespace wdg
