// The status line keeps its designed width whatever it reports: a text too long for it
// shows as much as fits, and the whole text is its tool tip; a text that fits has none.
#include "record_navigator/StatusLine.h"
#include "host/Twips.h"
#include "record_navigator/NavigatorStatusText.h"
#include "record_navigator/ZorvantDataObject.h"

#include <gtest/gtest.h>

TEST(StatusLine, EveryNotificationIsReadableInTheDesignedWidth)
{
    using namespace NavigatorStatusText;
    ZorvantDataObject navigator;
    auto* line = static_cast<StatusLine*>(navigator.statusLine());
    EXPECT_EQ(line->width(), Twips::toPixels(885, line));

    QStringList texts { EndOfFile, FetchComplete, FetchProgress, FieldChangeComplete,
        RecordChangeComplete, WillChangeField, WillChangeRecord, NoRecordset, afterMove(25),
        afterMove(1234567) };
    for (int reason = 0; reason <= 16; ++reason)
        if (const std::optional<QString> text = forReason(reason))
            texts << *text;
    int cut = 0;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        line->showText(text);
        EXPECT_EQ(line->text(), text);
        EXPECT_EQ(line->toolTip(), line->textFits() ? QString() : text);
        cut += line->textFits() ? 0 : 1;
    }
    // The record count fits; the long notices are the ones that need the tool tip.
    line->showText(afterMove(25));
    EXPECT_TRUE(line->textFits());
    EXPECT_GT(cut, 0);
}

TEST(StatusLine, ToolTipFollowsAWiderLine)
{
    StatusLine line;
    line.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    line.resize(40, 20);
    line.show();
    line.showText(QStringLiteral("Record Change Completed"));
    EXPECT_EQ(line.toolTip(), "Record Change Completed");
    line.resize(line.fontMetrics().horizontalAdvance(line.text()) + 10, 20);
    EXPECT_EQ(line.toolTip(), QString());
}
