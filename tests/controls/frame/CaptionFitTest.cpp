// Every caption and heading the controls design themselves, measured in the font its
// widget shows it in, against the width the widget was designed for, at 96 and at 144
// dots per inch: a caption wider than its room is cut on screen.
#include "frame/DesignedFont.h"
#include "gradient_button/ZorColorfulControl.h"
#include "host/AmbientProperties.h"
#include "host/PropertyBag.h"
#include "panel/ZorPanel.h"
#include "record_navigator/ZorvantDataObject.h"
#include "search_control/SearchControl.h"
#include "widgets/TextGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What a widget's own frame and padding take from its width.
enum class Chrome { None, PushButton, RadioButton, Heading };

// Pixels the widget's own frame takes from the caption's room, read from the current style as at
// 96 dpi and scaled by the caller. Buttons lose margin and frame on both sides, radio buttons the
// indicator and its spacing, and headings their margin on both sides plus one pixel for the grid
// line.
int chromePixelsAt96(Chrome chrome)
{
    const QStyle* style = QApplication::style();
    switch (chrome) {
    case Chrome::None:
        return 0;
    case Chrome::PushButton:
        return 2 * style->pixelMetric(QStyle::PM_ButtonMargin)
            + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    case Chrome::RadioButton:
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth)
            + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    case Chrome::Heading:
        return 2 * style->pixelMetric(QStyle::PM_HeaderMargin) + 1; // and the grid line
    }
    return 0;
}

// Removes each ampersand not followed by another: "&Add" becomes "Add", and in "R&&D" only the
// second ampersand goes, leaving "R&D".
QString withoutMnemonic(QString caption)
{
    return caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// A caption as designed: the widget (or heading column) that shows it, every text it
// can show there and the width it was designed at.
struct DesignedCaption
{
    const char* widget;
    QStringList texts;
    // Designed width in twips, 1440 to the inch.
    int widthTwips;
    Chrome chrome = Chrome::None;
    // -1 for a widget caption; otherwise the grid column whose row-0 text is the heading.
    int headingColumn = -1;
};

// The font a widget shows its caption in, and the caption it shows now.
struct ShownCaption
{
    QFont font;
    QString text;
};

// Looks the widget up by object name among all descendants and returns an empty font and text when
// it is missing or of a kind not handled here. An empty text is in no designed list, so such a row
// fails the contains check.
ShownCaption shownBy(const QWidget& control, const DesignedCaption& designed)
{
    QWidget* widget = control.findChild<QWidget*>(QLatin1String(designed.widget));
    if (!widget)
        return {};
    if (designed.headingColumn >= 0) {
        auto* grid = static_cast<wdg::TextGrid*>(widget);
        // A heading is read as row 0 of the grid's text matrix, in the header's font.
        return { grid->horizontalHeader()->font(), grid->TextMatrix(0, designed.headingColumn) };
    }
    // The gradient button is matched before the general button case and gives the font of its
    // caption label.
    if (auto* button = qobject_cast<ZorColorfulControl*>(widget))
        return { button->captionLabel()->font(), button->Caption() };
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return { button->font(), button->text() };
    if (auto* label = qobject_cast<QLabel*>(widget))
        return { label->font(), label->text() };
    return {};
}

// Text widths on a surface of the given resolution, as a screen of it would show them.
class Surface
{
public:
    // The 8 by 8 image serves only as a paint device that carries the resolution for font metrics.
    explicit Surface(int dpi)
        : dpi_(dpi)
        , image_(8, 8, QImage::Format_RGB32)
    {
        // Dots per meter from dots per inch: 96 gives 3780, and 144 gives 5669.
        const int dotsPerMeter = qRound(dpi / 0.0254);
        image_.setDotsPerMeterX(dotsPerMeter);
        image_.setDotsPerMeterY(dotsPerMeter);
    }

    double textWidth(const QFont& font, const QString& text) const
    {
        // Measured on the image, so the width follows its resolution and not the screen's.
        return QFontMetricsF(font, &image_).horizontalAdvance(text);
    }
    // 495 twips come to 33 pixels at 96 dpi and to 49.5 at 144.
    double pixels(int twips) const { return twips * dpi_ / 1440.0; }
    // Chrome measured at 96 dpi grows with the resolution: 10 pixels become 15 at 144.
    double scaled(int pixelsAt96) const { return pixelsAt96 * dpi_ / 96.0; }

private:
    int dpi_;
    QImage image_;
};

struct ControlCaptions
{
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    QList<DesignedCaption> captions;
};

template <typename Control> std::unique_ptr<QWidget> made()
{
    return std::make_unique<Control>();
}

// Built once. A row with several texts lists every caption the widget can show, such as cmdAdd's
// "&Add" and "&Save", and grdSearch takes one row per heading column.
const QList<ControlCaptions>& designedCaptions()
{
    static const QList<ControlCaptions> list {
        { "ZorvantDataObject", made<ZorvantDataObject>,
            {
                { "cmdAdd", { "&Add", "&Save" }, 500 },
                { "cmdEdit", { "&Edit", "&Cancel" }, 495 },
                { "cmdDelete", { "&Delete" }, 495 },
                { "cmdTop", { "&Top" }, 495 },
                { "cmdPrevious", { "&Prev" }, 495 },
                { "cmdNext", { "&Next" }, 495 },
                { "cmdBottom", { "&Bottom" }, 495 },
                { "cmdPrint", { "&Print" }, 495 },
                { "cmdClose", { "&Close" }, 495 },
                { "cmdFind", { "&Find" }, 495 },
            } },
        { "ZorPanel", made<ZorPanel>, { { "Title", { "ZorPanel" }, 600 } } },
        { "SearchControl", made<SearchControl>,
            {
                { "Label2", { "Fields" }, 1200 },
                { "Label3", { "Operations" }, 1200 },
                { "Label4", { "Value" }, 1200 },
                { "optFilter", { "Filter" }, 675, Chrome::RadioButton },
                { "optFind", { "Find" }, 705, Chrome::RadioButton },
                { "btnGroupFilter", { "Filter" }, 1290, Chrome::PushButton },
                { "btnGroupFind", { "Find" }, 1290, Chrome::PushButton },
                { "Label1", { "Of ", "Of 25" }, 855 },
                { "btnExport", { "Export" }, 1140, Chrome::PushButton },
                { "btnImport", { "Import" }, 1140, Chrome::PushButton },
                { "btnPrint", { "Print" }, 1140, Chrome::PushButton },
                { "btnSort", { "Sort Enabled", "Sort Disabled" }, 1140, Chrome::PushButton },
                { "btnClearFilterandFind", { "ClearFilter" }, 1290, Chrome::PushButton },
                { "grdSearch", { "Field" }, 2205, Chrome::Heading, 1 },
                { "grdSearch", { "Operator" }, 795, Chrome::Heading, 2 },
                { "grdSearch", { "Value" }, 2205, Chrome::Heading, 3 },
                { "grdSearch", { "Condition" }, 795, Chrome::Heading, 4 },
                { "grdSearch", { "Add" }, 600, Chrome::Heading, 5 },
                { "grdSearch", { "Delete" }, 600, Chrome::Heading, 6 },
            } },
    };
    return list;
}

class CaptionFit : public testing::TestWithParam<int>
{
};

} // namespace

TEST(DesignedFont, IsTheNarrowFaceTheCaptionsWereMeasuredIn)
{
    // The face must actually be installed: QFontInfo reports the family that was matched, and any
    // other family means a substitute face.
    const QFont font = DesignedFont::captionFont();
    EXPECT_EQ(QFontInfo(font).family(), DesignedFont::families().first())
        << "the face is not installed; the captions are cut in its stand-in";
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
}

TEST_P(CaptionFit, EveryDesignedCaptionFitsItsDesignedWidth)
{
    const Surface surface(GetParam());
    for (const ControlCaptions& control : designedCaptions()) {
        // A fresh control for each entry, so captions are measured as each control designs them.
        const std::unique_ptr<QWidget> widget = control.make();
        for (const DesignedCaption& designed : control.captions) {
            SCOPED_TRACE(QStringLiteral("%1.%2").arg(control.name, designed.widget).toStdString());
            const ShownCaption shown = shownBy(*widget, designed);
            // The table lists what the widget shows, so it cannot fall behind the design.
            EXPECT_TRUE(designed.texts.contains(shown.text)) << shown.text.toStdString();
            // For example, btnGroupFilter has 1290 twips, which is 86 pixels at 96 dpi, less its
            // push-button chrome.
            const double room = surface.pixels(designed.widthTwips)
                - surface.scaled(chromePixelsAt96(designed.chrome));
            // Every text the widget can show is measured, not only the current one, in the font
            // shown now and without its mnemonic marker.
            for (const QString& text : designed.texts) {
                const double width = surface.textWidth(shown.font, withoutMnemonic(text));
                EXPECT_LE(width, room)
                    << text.toStdString() << " in " << QFontInfo(shown.font).family().toStdString();
            }
        }
    }
}

// Runs the fit test at both resolutions, named "96dpi" and "144dpi".
INSTANTIATE_TEST_SUITE_P(Dpi, CaptionFit, testing::Values(96, 144),
    [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "dpi"; });

TEST(CaptionFit, SearchHeadingsUseTheControlsSmallFont)
{
    SearchControl control;
    const auto* grid = control.findChild<wdg::TextGrid*>(QStringLiteral("grdSearch"));
    ASSERT_NE(grid, nullptr);
    // The header of the search grid takes the designed point size but the control's own font
    // family.
    EXPECT_EQ(grid->horizontalHeader()->font().pointSizeF(), DesignedFont::PointSize);
    EXPECT_EQ(grid->horizontalHeader()->font().family(), control.font().family());
}

// The designed face is what the controls choose for themselves; a font the host or
// the form's stored settings give a caption is shown as given.
TEST(CaptionFit, AmbientAndStoredFontsStillWin)
{
    auto ambient = std::make_shared<host::AmbientProperties>();
    // A host font in a face other than the designed one, so it is clear which font won.
    ambient->setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
    ZorColorfulControl button;
    button.setAmbient(ambient);
    host::PropertyBag noEntries;
    // With no stored Font entry, the caption takes the ambient font.
    button.ReadProperties(noEntries);
    EXPECT_EQ(button.captionLabel()->font().family(), QStringLiteral("DejaVu Serif"));

    host::PropertyBag stored;
    stored.setValue(
        QStringLiteral("Font"), host::PropertyValue(QFont(QStringLiteral("DejaVu Sans"), 10)));
    // A stored Font entry takes precedence over the ambient font.
    button.ReadProperties(stored);
    EXPECT_EQ(button.captionLabel()->font().family(), QStringLiteral("DejaVu Sans"));
}
