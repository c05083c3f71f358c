// A throw-away folder tree for list tests: files, folders and links by relative path.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class FolderTree
{
public:
    // EXPECT_TRUE is used here because a constructor cannot end the test with a fatal assertion; a
    // failed temporary folder is only recorded.
    FolderTree() { EXPECT_TRUE(dir_.isValid()); }

    QString root() const { return dir_.path(); }
    QString path(const QString& relative) const { return root() + u'/' + relative; }

    void addFolder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(path(relative))); }
    // The file is created empty. The permissions are set after closing it and only when some are
    // given, so the default {} keeps what the system gave the file.
    void addFile(const QString& relative, QFile::Permissions permissions = {}) const
    {
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
        file.close();
        if (permissions)
            file.setPermissions(permissions);
    }
    void addLink(const QString& relative, const QString& target) const
    {
        // QFile::link takes the target first and the new link's path second; target is passed
        // unchanged and is not placed under root().
        ASSERT_TRUE(QFile::link(target, path(relative))) << relative.toStdString();
    }

private:
    QTemporaryDir dir_;
};
