// Test fixture: a library file in a temporary folder, a connection to it and a
// recordset over Softwares, with a few helpers to read the cursor.
#pragma once

#include "LibraryFixture.h"
#include "QueryColumn.h"
#include "recordset/Connection.h"
#include "recordset/Recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class LibraryRecordset : public ::testing::Test
{
protected:
    // Eight rows over three discs; names chosen so that case, wildcards and order matter.
    static QList<fixture::SoftwareRow> sampleRows()
    {
        return {
            { 1, QStringLiteral("Setup"), QStringLiteral("D:\\") },
            { 1, QStringLiteral("readme"), QStringLiteral("D:\\DOCS") },
            { 2, QStringLiteral("INSTALL"), QStringLiteral("E:\\") },
            { 2, QStringLiteral("setup"), QStringLiteral("E:\\TOOLS") },
            { 2, QStringLiteral("zip_it"), QStringLiteral("E:\\TOOLS") },
            { 3, QStringLiteral("Ärger"), QStringLiteral("F:\\") },
            { 3, QStringLiteral("o'brien"), QStringLiteral("F:\\") },
            { 3, QStringLiteral("Autorun"), QStringLiteral("F:\\") },
        };
    }

    void SetUp() override { makeLibrary(sampleRows()); }

    void makeLibrary(const QList<fixture::SoftwareRow>& rows)
    {
        ASSERT_TRUE(dir_.isValid());
        file_ = dir_.filePath(QStringLiteral("library.db"));
        recordset_.reset();
        connection_.reset();
        fixture::createLibraryFile(file_,
            { QStringLiteral("Disc A"), QStringLiteral("Disc B"), QStringLiteral("Disc C") }, rows);
        connection_ = std::make_unique<rec::Connection>();
        connection_->setCursorLocation(rec::UseClient);
        connection_->Open(fixture::connectionTextFor(file_));
        recordset_ = std::make_unique<rec::Recordset>();
    }

    void open(int lockType = rec::LockOptimistic,
        const QString& source = QStringLiteral("Select * from Softwares"))
    {
        recordset_->Open(source, connection_.get(), rec::OpenStatic, lockType);
    }

    // The "software name" of every visible row, in view order.
    QStringList names() const
    {
        QStringList result;
        const int field = recordset_->fieldIndex(QStringLiteral("software name"));
        for (long i = 0; i < recordset_->RecordCount(); ++i)
            result.append(recordset_->valueAt(i, field).toString());
        return result;
    }

    QString currentName()
    {
        return recordset_->Fields(QStringLiteral("software name")).Value().toString();
    }

    // Rows of Softwares as the database holds them, "name|path" in key order.
    QStringList storedRows()
    {
        rec::Connection check;
        check.Open(fixture::connectionTextFor(file_));
        return fixture::firstColumnOf(check,
            QStringLiteral(
                "select \"software name\" || '|' || Path as r from Softwares order by ID"));
    }

    QTemporaryDir dir_;
    QString file_;
    std::unique_ptr<rec::Connection> connection_;
    std::unique_ptr<rec::Recordset> recordset_;
};
