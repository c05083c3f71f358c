// The drive list's "Disc image…" entry: asks for an image file and opens it as a
// drive; an image that cannot be read is told in a message box naming the image
// and the cause.
#pragma once

#include "widgets/DriveInfo.h"

#include <optional>

class QWidget;

namespace DiscImageChoice {

inline constexpr char EntryText[] = "Disc image\u2026";

// Nothing when the user cancels or the image cannot be read.
std::optional<wdg::DriveInfo> choose(QWidget* owner);

} // namespace DiscImageChoice
