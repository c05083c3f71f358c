/*
 * Resolves stored colour numbers to QColors and back. Explicit numbers are unpacked byte by byte,
 * and system numbers go through systemRole to a palette group and role. The form-colour pair
 * carries a system index in a QColor's alpha, so toFormColor and fromFormColor must stay inverse
 * for indices 0 ... LastSystemIndex.
 */
#include "OleColor.h"

#include <QGuiApplication>

namespace host {

namespace {

// System colour indices mapped onto the nearest palette role.
bool systemRole(quint32 index, QPalette::ColorGroup* group, QPalette::ColorRole* role)
{
    *group = QPalette::Active;
    // Handles indices 0 to 24 only. Most use the Active group; 17 (grey text) uses the Disabled
    // group and 19 the Inactive group.
    switch (index) {
    case 0:
        *role = QPalette::Mid;
        return true; // scroll bar
    case 1:
        *role = QPalette::Dark;
        return true; // desktop
    case 2:
        *role = QPalette::Highlight;
        return true; // active caption
    case 3:
        *role = QPalette::Mid;
        return true; // inactive caption
    case 4:
        *role = QPalette::Window;
        return true; // menu
    case 5:
        *role = QPalette::Base;
        return true; // window background
    case 6:
        *role = QPalette::Shadow;
        return true; // window frame
    case 7:
        *role = QPalette::WindowText;
        return true; // menu text
    case 8:
        *role = QPalette::Text;
        return true; // window text
    case 9:
        *role = QPalette::HighlightedText;
        return true; // caption text
    case 10:
        *role = QPalette::Midlight;
        return true; // active border
    case 11:
        *role = QPalette::Mid;
        return true; // inactive border
    case 12:
        *role = QPalette::Dark;
        return true; // application workspace
    case 13:
        *role = QPalette::Highlight;
        return true;
    case 14:
        *role = QPalette::HighlightedText;
        return true;
    case 15:
        *role = QPalette::Button;
        return true; // button face
    case 16:
        *role = QPalette::Dark;
        return true; // button shadow
    case 17:
        *group = QPalette::Disabled;
        *role = QPalette::Text;
        return true; // grey text
    case 18:
        *role = QPalette::ButtonText;
        return true;
    case 19:
        *group = QPalette::Inactive;
        *role = QPalette::WindowText;
        return true;
    case 20:
        *role = QPalette::Light;
        return true; // button highlight
    case 21:
        *role = QPalette::Shadow;
        return true; // dark shadow
    case 22:
        *role = QPalette::Midlight;
        return true; // light
    case 23:
        *role = QPalette::ToolTipText;
        return true;
    case 24:
        *role = QPalette::ToolTipBase;
        return true;
    default:
        return false;
    }
}

} // namespace

QColor ColorValue::toQColor(OleColor value)
{
    return toQColor(value, QGuiApplication::palette());
}

QColor ColorValue::toQColor(OleColor value, const QPalette& palette)
{
    // The low byte is red, so 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF. Bits 24 to 30
    // are ignored.
    if (!isSystemColor(value))
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    // The flag is masked off, so ButtonFace 0x8000000F gives index 15, the Button role. Indices
    // above 24 are unknown to systemRole.
    if (!systemRole(value & ~SystemFlag, &group, &role))
        return QColor(Qt::black);
    return palette.color(group, role);
}

OleColor ColorValue::fromQColor(const QColor& color)
{
    // Converts with toRgb first so that a colour held in another spec still yields red, green and
    // blue. Alpha is dropped.
    const QColor rgbColor = color.toRgb();
    return rgb(rgbColor.red(), rgbColor.green(), rgbColor.blue());
}

OleColor ColorValue::toExplicit(OleColor value)
{
    // Uses the application palette, so the result follows that palette as it is at the time of the
    // call.
    return isSystemColor(value) ? fromQColor(toQColor(value)) : value;
}

QColor ColorValue::toFormColor(OleColor value)
{
    QColor color = toQColor(value);
    const quint32 index = value & ~SystemFlag;
    // ButtonFace, index 15, gets alpha 239. Indices 25 to 30 resolve to black but are still
    // marked, so they read back as the same system colour.
    if (isSystemColor(value) && index <= LastSystemIndex)
        color.setAlpha(FormSystemAlpha - int(index));
    return color;
}

OleColor ColorValue::fromFormColor(const QColor& color)
{
    // Alpha 239 gives index 15 and so 0x8000000F. An opaque colour gives -1, and an alpha below
    // 224 gives an index above 30; both are taken as explicit colours.
    const int index = FormSystemAlpha - color.alpha();
    if (index >= 0 && quint32(index) <= LastSystemIndex)
        return SystemFlag + quint32(index);
    return fromQColor(color);
}

} // namespace host
