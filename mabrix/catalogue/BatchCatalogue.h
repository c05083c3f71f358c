// Catalogues mounted folders and disc images one after the other without a
// window, as the Update command does for one drive: the same walk, rule and rows,
// one transaction per disc, a title already in the library refused. Each disc's
// title is the one given (for a single path) or its volume label. Progress and a
// summary of what was recorded, refused and failed, with the reasons, go to the
// report, a line at a time.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace rec {
class Connection;
}
namespace wdg {
struct DriveInfo;
}

class BatchCatalogue
{
public:
    using Report = std::function<void(const QString& line)>;

    BatchCatalogue(rec::Connection& library, Report report);

    // The exit status: 0 when every path was recorded, 1 when any was refused or failed.
    int run(const QStringList& paths, const QString& title);

private:
    enum class Result { Recorded, Refused, Failed };
    struct Disc
    {
        int number;
        int count;
        QString path;
    };

    Result catalogue(const Disc& disc, const QString& title, QString& reason);
    // The drive a path stands for: a disc image, or a folder (with the label of
    // the volume mounted there, if any).
    wdg::DriveInfo driveOf(const QString& path) const;

    rec::Connection& library_;
    Report report_;
};
