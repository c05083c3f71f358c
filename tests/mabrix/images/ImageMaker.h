// Disc images made from folder trees by the tools a user makes them with, and the
// byte patches that damage them.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace mabrixtest {

enum class ImageKind {
    RockRidgeJoliet, // xorriso: ISO 9660 with Rock Ridge and Joliet names
    UdfBridge, // genisoimage -udf: ISO 9660 and UDF side by side
    PlainIso, // genisoimage without extensions: 8.3 names with their ";1"
};

inline const char* nameOf(ImageKind kind)
{
    switch (kind) {
    case ImageKind::RockRidgeJoliet:
        return "Rock Ridge and Joliet";
    case ImageKind::UdfBridge:
        return "UDF bridge";
    case ImageKind::PlainIso:
        return "plain ISO 9660";
    }
    return "";
}

inline void makeImage(
    ImageKind kind, const QString& tree, const QString& label, const QString& image)
{
    QString program = QStringLiteral("genisoimage");
    // The tools read the tree's names in the locale's character set unless told.
    QStringList arguments { QStringLiteral("-quiet"), QStringLiteral("-input-charset"),
        QStringLiteral("utf-8"), QStringLiteral("-V"), label, QStringLiteral("-o"), image };
    if (kind == ImageKind::RockRidgeJoliet) {
        program = QStringLiteral("xorriso");
        arguments = QStringList { QStringLiteral("-as"), QStringLiteral("mkisofs"),
            QStringLiteral("-R"), QStringLiteral("-J") }
            + arguments;
    } else if (kind == ImageKind::UdfBridge) {
        arguments.prepend(QStringLiteral("-udf"));
    }
    arguments << tree;
    QProcess tool;
    tool.start(program, arguments);
    ASSERT_TRUE(tool.waitForFinished(120000)) << qPrintable(program);
    ASSERT_EQ(tool.exitCode(), 0) << qPrintable(program) << tool.readAllStandardError().data();
}

inline QByteArray readAll(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

inline void writeAll(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

} // namespace mabrixtest
