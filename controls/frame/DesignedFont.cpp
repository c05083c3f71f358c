#include "DesignedFont.h"

namespace DesignedFont {

QStringList families()
{
    // Liberation Sans Narrow and Arial Narrow share their widths; Nimbus Sans Narrow
    // is a little wider, DejaVu Sans Condensed wider still, but both narrower than
    // the system's default sans.
    return { QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
        QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("DejaVu Sans Condensed") };
}

QFont captionFont()
{
    QFont font;
    font.setFamilies(families());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(PointSize);
    return font;
}

} // namespace DesignedFont
