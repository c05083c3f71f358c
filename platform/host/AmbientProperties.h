// What the host form tells the controls placed on it: its font, its background
// colour and whether it is being designed (UserMode false) or runs. A host
// shares one object among its controls and may change it at any time.
#pragma once

#include "HostExport.h"
#include "OleColor.h"

#include <QFont>
#include <optional>

namespace host {

class ZORVANT_HOST_EXPORT AmbientProperties
{
public:
    bool UserMode() const { return userMode_; }
    void setUserMode(bool value) { userMode_ = value; }

    // The application font unless the host chose one.
    QFont Font() const;
    void setFont(const QFont& font) { font_ = font; }

    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor value) { backColor_ = value; }

private:
    bool userMode_ = true;
    std::optional<QFont> font_;
    OleColor backColor_ = ColorValue::ButtonFace;
};

} // namespace host
