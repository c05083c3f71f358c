// The enumerations and records the control library publishes. Each enumeration
// is its own scope, since several reuse member names (none, TopLeft, ...).
#pragma once

#include <QtGlobal>

enum class ZorDataType : qint32 {
    TextOnly = 0,
    TextWithNumbers = 1,
    NumberOnly = 2,
    CurrencyOnly = 3,
    LogicalOnly = 4,
    DateOnly = 5,
};

enum class ZorTextCase : qint32 { Normal = 0, Upper = 1, Title = 2 };

enum class zorRecordStatus : qint32 { none = 0, adding = 1, Editing = 2, saving = 3 };

enum class ButtonPositionEnum : qint32 { Top = 0, Bottom = 1 };

enum class ZorBorderStyle : qint32 { none = 0, FixedSingle = 1 };

enum class ZorPosition : qint32 {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomCenter = 4,
    BottomRight = 5,
};

enum class StateEnum : qint32 { StateMaximized = 0, StateMinimized = 1 };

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
