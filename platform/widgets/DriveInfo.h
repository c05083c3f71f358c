// One mounted volume as the drive list offers it: the text the user picks
// ("mount path" or "mount path [label]"), the folder it stands for and its label.
#pragma once

#include <QString>
#include <optional>

namespace wdg {

struct DriveInfo
{
    QString designation;
    QString rootPath;
    QString label;

    static DriveInfo fromRoot(const QString& rootPath, const QString& label);
    // "root [label]" -> root; a text not shaped like a designation gives nothing.
    static std::optional<QString> rootOfDesignation(const QString& designation);

    friend bool operator==(const DriveInfo&, const DriveInfo&) = default;
};

} // namespace wdg
