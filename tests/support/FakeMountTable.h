// A mount table in the kernel's format, written to a file that the drive list can
// be pointed at, so that tests mount and unmount test folders as discs come and
// go. A labelled volume is backed by a small ext4 image made with mkfs.ext4, so
// its label is read from the "device" the way a real one is.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zvtest {

class FakeMountTable
{
public:
    enum class Kind { Disc, FixedDisk };

    FakeMountTable() { write(); }

    QString path() const { return dir_.filePath(QStringLiteral("mountinfo")); }

    // Mounts folder (its bytes as given) and returns the new entry's mount id; a
    // later mount on the same folder hides an earlier one, as in the kernel.
    int mount(const QByteArray& folder, const QString& label = {}, Kind kind = Kind::Disc)
    {
        const QByteArray type = kind == Kind::Disc ? "iso9660" : "ext4";
        const QByteArray source = label.isEmpty() ? QByteArray("/dev/fake") : image(label);
        lines_.append({ nextId_, folder, type, source });
        write();
        return nextId_++;
    }
    int mount(const QString& folder, const QString& label = {}, Kind kind = Kind::Disc)
    {
        return mount(QFile::encodeName(folder), label, kind);
    }

    // Takes away the latest mount on folder.
    void unmount(const QString& folder)
    {
        const QByteArray bytes = QFile::encodeName(folder);
        for (qsizetype at = lines_.size() - 1; at >= 0; --at) {
            if (lines_[at].mountPoint == bytes) {
                lines_.removeAt(at);
                break;
            }
        }
        write();
    }

    // False where mkfs.ext4 is missing: labelled volumes cannot be made then.
    static bool canMakeLabels() { return !mkfs().isEmpty(); }

private:
    struct Line
    {
        int id;
        QByteArray mountPoint;
        QByteArray type;
        QByteArray source;
    };

    static QString mkfs()
    {
        const QString onPath = QStandardPaths::findExecutable(QStringLiteral("mkfs.ext4"));
        if (!onPath.isEmpty())
            return onPath;
        return QStandardPaths::findExecutable(
            QStringLiteral("mkfs.ext4"), { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin") });
    }

    QByteArray image(const QString& label)
    {
        const QString file = dir_.filePath(QStringLiteral("volume%1.img").arg(images_++));
        QProcess format;
        format.setProcessChannelMode(QProcess::MergedChannels);
        format.start(mkfs(),
            { QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-L"), label, file,
                QStringLiteral("1M") });
        const bool made = format.waitForFinished(30000)
            && format.exitStatus() == QProcess::NormalExit && format.exitCode() == 0;
        EXPECT_TRUE(made) << "mkfs.ext4: " << format.readAll().toStdString();
        return QFile::encodeName(file);
    }

    static QByteArray escaped(const QByteArray& field)
    {
        QByteArray text;
        for (const char c : field) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\\')
                text += '\\'
                    + QByteArray::number(int(static_cast<unsigned char>(c)), 8)
                          .rightJustified(3, '0');
            else
                text += c;
        }
        return text;
    }

    void write() const
    {
        QByteArray text = "1 0 0:1 / / rw,relatime shared:1 - overlay overlay rw\n"
                          "2 1 0:2 / /proc rw,nosuid - proc proc rw\n";
        for (const Line& line : lines_)
            text += QByteArray::number(line.id) + " 1 0:" + QByteArray::number(line.id) + " / "
                + escaped(line.mountPoint) + " rw,relatime - " + line.type + ' '
                + escaped(line.source) + " rw\n";
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QTemporaryDir dir_;
    QList<Line> lines_;
    int nextId_ = 100;
    int images_ = 0;
};

} // namespace zvtest
