#include "FormLayout.h"

#include "host/Twips.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace FormLayout {

namespace {

constexpr Placement placements[] = {
    { "Label4", 240, 600, 855, 255 },
    { "Drive1", 240, 840, 2895, 315 },
    { "Label3", 240, 1320, 1215, 255 },
    { "drDirs", 240, 1560, 4935, 2340 },
    { "Label5", 240, 3960, 1215, 255 },
    { "flFiles", 240, 4320, 4935, 5100 },
    { "Label11", 6240, 240, 3495, 375 },
    { "Label6", 6240, 720, 5295, 255 },
    { "Label7", 6240, 1080, 5295, 255 },
    { "Label8", 6240, 1440, 6015, 495 },
    { "Label9", 6240, 1800, 6015, 375 },
    { "Label10", 6240, 2160, 6015, 375 },
    { "Shape2", 12840, 840, 2295, 1215 },
    { "Label1", 12960, 840, 1935, 255 },
    { "txtVolume", 12960, 1080, 2055, 375 },
    { "cmdUPdate", 12960, 1560, 2025, 375 },
    { "Shape1", 12840, 2160, 2295, 1575 },
    { "cmdsearch", 12960, 2280, 2025, 375 },
    { "cmdExportCSV", 12960, 2760, 2055, 375 },
    { "cmdExportText", 12960, 3240, 2055, 375 },
    { "Label2", 5520, 3960, 0, 240 },
    { "grdSoftwares", 5520, 4320, 9615, 5100 },
};

// Guide lines wrap where this platform's fonts run wider than the twips allow; a
// line that wraps pushes the lines below it in the same column down, so that no
// two texts run into each other.
void stackWrappedLines(QWidget& form)
{
    int column = -1;
    int textBottom = 0;
    for (const Placement& placement : placements) {
        auto* label = form.findChild<QLabel*>(QLatin1String(placement.name));
        if (!label || !label->wordWrap())
            continue;
        QRect place = label->geometry();
        if (place.left() == column && place.top() < textBottom)
            place.moveTop(textBottom);
        const int textHeight = label->heightForWidth(place.width());
        place.setHeight(std::max(place.height(), textHeight));
        label->setGeometry(place);
        column = place.left();
        textBottom = place.top() + textHeight;
    }
}

} // namespace

const Placement* find(const QString& name)
{
    for (const Placement& placement : placements) {
        if (name == QLatin1String(placement.name))
            return &placement;
    }
    return nullptr;
}

void apply(QWidget& form)
{
    for (const Placement& placement : placements) {
        auto* control = form.findChild<QWidget*>(QLatin1String(placement.name));
        if (!control)
            continue;
        QRect place
            = Twips::toPixels(placement.left, placement.top, placement.width, placement.height);
        // Headings keep their place but never cut their text short: this platform's
        // fonts run wider than the ones the twips were measured with.
        const auto* label = qobject_cast<QLabel*>(control);
        if (placement.width == 0 || (label && !label->wordWrap()))
            place.setWidth(std::max(place.width(), control->sizeHint().width()));
        control->setGeometry(place);
    }
    stackWrappedLines(form);
}

} // namespace FormLayout
