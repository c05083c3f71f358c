// The enumerations and records the control library publishes, declared once: the
// controls use these types, and the library's published list is read from their
// meta-data. Each enumeration is its own scope, since several reuse member names
// (none, TopLeft, ...).
#pragma once

#include "zorvantcontrols_export.h"

#include <QObject>
#include <QtGlobal>

namespace ZorvantControls {
Q_NAMESPACE_EXPORT(ZORVANTCONTROLS_EXPORT)

enum class ZorDataType : qint32 {
    TextOnly = 0,
    TextWithNumbers = 1,
    NumberOnly = 2,
    CurrencyOnly = 3,
    LogicalOnly = 4,
    DateOnly = 5,
};
Q_ENUM_NS(ZorDataType)

enum class ZorTextCase : qint32 { Normal = 0, Upper = 1, Title = 2 };
Q_ENUM_NS(ZorTextCase)

enum class zorRecordStatus : qint32 { none = 0, adding = 1, Editing = 2, saving = 3 };
Q_ENUM_NS(zorRecordStatus)

enum class ButtonPositionEnum : qint32 { Top = 0, Bottom = 1 };
Q_ENUM_NS(ButtonPositionEnum)

enum class ZorBorderStyle : qint32 { none = 0, FixedSingle = 1 };
Q_ENUM_NS(ZorBorderStyle)

enum class ZorPosition : qint32 {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomCenter = 4,
    BottomRight = 5,
};
Q_ENUM_NS(ZorPosition)

enum class StateEnum : qint32 { StateMaximized = 0, StateMinimized = 1 };
Q_ENUM_NS(StateEnum)

enum class zorHandleClicked : qint32 {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    none = 9,
};
Q_ENUM_NS(zorHandleClicked)

struct zorStartUpSize
{
    qint16 ExtenderLeft = 0;
    qint16 ExtenderTop = 0;
    qint16 zorWidth = 0;
    qint16 zorHeight = 0;
};

struct zorStartupPosition
{
    qint16 zorLeft = 0;
    qint16 zorTop = 0;
    zorStartUpSize zorSize;
};

} // namespace ZorvantControls

using ZorvantControls::ButtonPositionEnum;
using ZorvantControls::StateEnum;
using ZorvantControls::ZorBorderStyle;
using ZorvantControls::ZorDataType;
using ZorvantControls::zorHandleClicked;
using ZorvantControls::ZorPosition;
using ZorvantControls::zorRecordStatus;
using ZorvantControls::zorStartupPosition;
using ZorvantControls::zorStartUpSize;
using ZorvantControls::ZorTextCase;
