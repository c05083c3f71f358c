#include "gradient_button/GradientBands.h"
#include "gradient_button/ZorColorfulControl.h"
#include "host/OleColor.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The surface kept as a bitmap the size of the control, which the button's drawing
// has to match pixel for pixel: grown with the button face, the old picture kept
// where the new size holds it, each gradient painted over the whole of it.
class BitmapSurface
{
public:
    void resize(QSize size)
    {
        QImage resized(size, QImage::Format_RGB32);
        resized.fill(host::ColorValue::toQColor(host::ColorValue::ButtonFace));
        if (!image.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(0, 0, image);
        }
        image = resized;
    }
    void paint(host::OleColor start, host::OleColor stop)
    {
        QPainter painter(&image);
        GradientBands::paint(painter, image.size(), start, stop);
    }
    QImage image;
};

struct SurfaceStep
{
    const char* what;
    std::optional<QSize> size;
    std::optional<host::OleColor> start;
    std::optional<host::OleColor> stop;
};

QImage shown(ZorColorfulControl& control, const QRect& area)
{
    return control.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Sizes where 255/256 of the width leaves columns unpainted on the right, growing and
// shrinking, and a black pair that paints nothing: after each step the button shows
// what the bitmap shows, drawn whole or only in part.
TEST(GradientButtonSurface, ShowsWhatTheBitmapShowedDrawnWholeOrInPart)
{
    ZorColorfulControl control;
    control.setTextVisible(false);
    control.setImageVisible(false);
    control.show();
    BitmapSurface bitmap;
    host::OleColor start = control.StartColor();
    host::OleColor stop = control.StopColor();

    const QList<SurfaceStep> steps {
        { "first size", QSize(64, 256), {}, {} },
        { "new start colour", {}, 0x0000FF, {} },
        { "wider than 256", QSize(700, 100), {}, {} },
        { "both black", {}, 0, 0 },
        { "grown while black", QSize(900, 180), {}, {} },
        { "colours again", {}, 0x00FF00, 0xFF },
        { "shrunk", QSize(130, 70), {}, {} },
        { "grown past what was lost", QSize(1030, 300), {}, {} },
    };
    for (const SurfaceStep& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.size) {
            control.resize(*step.size);
            bitmap.resize(*step.size);
            bitmap.paint(start, stop);
        }
        if (step.start) {
            control.setStartColor(*step.start);
            start = *step.start;
            bitmap.paint(start, stop);
        }
        if (step.stop) {
            control.setStopColor(*step.stop);
            stop = *step.stop;
            bitmap.paint(start, stop);
        }
        const QRect whole = control.rect();
        EXPECT_EQ(shown(control, whole), bitmap.image);
        const QRect middle(whole.width() / 3, whole.height() / 4, whole.width() / 2, 9);
        const QRect rightEdge(whole.width() - 7, 0, 7, whole.height());
        for (const QRect& part : { middle, rightEdge })
            EXPECT_EQ(shown(control, part), bitmap.image.copy(part)) << part.x() << ',' << part.y();
    }
}
