/*
 * Holds the gallery's fixed layout as one static list of placements, built on first call. Each
 * placement has a name, class name, class identifier, rectangle on the form and first settings
 * applied in order. containedWidgets creates fresh host widgets for the two containers on every
 * call, already named and positioned in the container's coordinates, and leaves parenting to the
 * caller.
 */
#include "FormDesign.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Class identifiers in the text form the library's class factory is given; several placements
// share one.
const QString ZorText = QStringLiteral("{B69924ED-3265-4432-BF53-005345C37179}");
const QString ZorvantDataObject = QStringLiteral("{E6218668-E1DD-4174-84D8-98EC089763DD}");
const QString ZorColorfulControl = QStringLiteral("{7A145F7C-6F8E-4231-A909-29869032294D}");
const QString ZorPanel = QStringLiteral("{7BDD62BA-2746-47C9-B335-F9A55DF07AFD}");
const QString SearchControl = QStringLiteral("{65E29630-A963-43B4-AE7E-C36C3FCCA922}");
const QString FocusRect = QStringLiteral("{DFB4EF5A-1026-4969-9A59-D50E256F20E4}");

// Sets the object name and geometry and hands the same widget back, so each widget can be built
// inside a brace list.
template <typename Widget> Widget* named(Widget* widget, const char* name, QRect geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}
} // namespace

const QList<Placement>& FormDesign::placements()
{
    // A function-local static is built once on first use and shared by every caller, and the rows
    // keep the order in which callers walk them; setting values are QVariants of mixed types
    // (text, int, bool, unsigned) passed on as they are.
    static const QList<Placement> list {
        { "cmdGradient", "ZorColorfulControl", ZorColorfulControl, QRect(12, 12, 140, 36),
            { { "Caption", "&Gradient" }, { "Alignment", 2 }, { "ImageVisible", false },
                { "AccessKeys", "g" } } },
        { "cmdRed", "ZorColorfulControl", ZorColorfulControl, QRect(164, 12, 140, 36),
            { { "StartColor", 0xFFFFFFu }, { "StopColor", 0xFFu }, { "Caption", "&Red button" },
                { "Alignment", 2 }, { "ImageVisible", false }, { "AccessKeys", "r" } } },
        { "cmdPicture", "ZorColorfulControl", ZorColorfulControl, QRect(316, 12, 60, 36),
            { { "TextVisible", false }, { "ToolTipText", "The built-in picture" } } },
        { "BackGround", "ZorColorfulControl", ZorColorfulControl, QRect(12, 60, 364, 100),
            { { "HotTracker", false }, { "ImageVisible", false }, { "TextVisible", false } } },
        { "txtName", "ZorText", ZorText, QRect(400, 12, 220, 24), {} },
        { "txtAmount", "ZorText", ZorText, QRect(400, 44, 220, 24), { { "DataType", 3 } } },
        { "txtCount", "ZorText", ZorText, QRect(400, 76, 220, 24), { { "DataType", 2 } } },
        { "txtDate", "ZorText", ZorText, QRect(400, 108, 220, 24), { { "DataType", 5 } } },
        { "txtAgreed", "ZorText", ZorText, QRect(400, 140, 220, 24), { { "DataType", 4 } } },
        { "ZorPanel1", "ZorPanel", ZorPanel, QRect(12, 176, 300, 190), { { "Caption", "Panel" } } },
        { "FocusRect1", "FocusRect", FocusRect, QRect(330, 190, 290, 176), {} },
        // The navigator and the search control at their designed sizes: the navigator is
        // never narrower than its bar, and the search control does not rearrange its
        // widgets to fit a smaller size.
        { "ZorvantDataObject1", "ZorvantDataObject", ZorvantDataObject, QRect(12, 380, 707, 60),
            {} },
        { "SearchControl1", "SearchControl", SearchControl, QRect(12, 452, 698, 559), {} },
    };
    return list;
}

QList<QWidget*> FormDesign::containedWidgets(const QString& controlName)
{
    // Every call allocates new parentless widgets that nothing here keeps, so each call's result
    // must be taken over by the caller; calling twice for one name yields two separate sets.
    if (controlName == QLatin1String("BackGround")) {
        return { named(new QLineEdit(QStringLiteral("inside the panel")), "txtInside",
                     QRect(12, 12, 160, 24)),
            named(new QPushButton(QStringLiteral("Inside")), "cmdInside", QRect(184, 12, 90, 26)),
            named(new QCheckBox(QStringLiteral("Checked inside")), "chkInside",
                QRect(12, 56, 200, 24)) };
    }
    if (controlName == QLatin1String("ZorPanel1")) {
        // Below the panel's backdrop shape, which ends 125 pixels down.
        return { named(new QLabel(QStringLiteral("Contents of the panel")), "lblInPanel",
                     QRect(20, 132, 200, 20)),
            named(new QPushButton(QStringLiteral("Button in panel")), "cmdInPanel",
                QRect(20, 156, 140, 26)) };
    }
    // Any other name, including an unknown one, gets an empty list.
    return {};
}
