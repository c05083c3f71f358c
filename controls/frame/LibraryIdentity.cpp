#include "LibraryIdentity.h"

#include "ZorvantEnums.h"

namespace zor {

namespace {
template <typename Enum> QPair<QString, qint32> member(const char* name, Enum value)
{
    return { QString::fromLatin1(name), qint32(value) };
}
} // namespace

const QList<PublishedEnumeration>& publishedEnumerations()
{
    static const QList<PublishedEnumeration> enumerations = {
        { "ZorDataType", "{B8F9532E-8900-4FB4-996E-2249BEFA9EBA}",
            { member("TextOnly", ZorDataType::TextOnly),
                member("TextWithNumbers", ZorDataType::TextWithNumbers),
                member("NumberOnly", ZorDataType::NumberOnly),
                member("CurrencyOnly", ZorDataType::CurrencyOnly),
                member("LogicalOnly", ZorDataType::LogicalOnly),
                member("DateOnly", ZorDataType::DateOnly) } },
        { "ZorTextCase", "{01FF721A-E541-4DCF-B087-55E947CA98CF}",
            { member("Normal", ZorTextCase::Normal), member("Upper", ZorTextCase::Upper),
                member("Title", ZorTextCase::Title) } },
        { "zorRecordStatus", "{94F25B2E-82AE-4A6E-8480-D263F9D81258}",
            { member("none", zorRecordStatus::none), member("adding", zorRecordStatus::adding),
                member("Editing", zorRecordStatus::Editing),
                member("saving", zorRecordStatus::saving) } },
        { "ButtonPositionEnum", "{7A001548-71E7-4CE4-9FA8-42886A28D28D}",
            { member("Top", ButtonPositionEnum::Top),
                member("Bottom", ButtonPositionEnum::Bottom) } },
        { "ZorBorderStyle", "{36E84ABE-F5C2-43B4-B6C6-39B815D06564}",
            { member("none", ZorBorderStyle::none),
                member("FixedSingle", ZorBorderStyle::FixedSingle) } },
        { "ZorPosition", "{A6527C21-1BE9-4023-9D55-0437414D3276}",
            { member("TopLeft", ZorPosition::TopLeft), member("TopCenter", ZorPosition::TopCenter),
                member("TopRight", ZorPosition::TopRight),
                member("BottomLeft", ZorPosition::BottomLeft),
                member("BottomCenter", ZorPosition::BottomCenter),
                member("BottomRight", ZorPosition::BottomRight) } },
        { "StateEnum", "{278820B1-C3D7-4038-A44E-ADD72AEB29B1}",
            { member("StateMaximized", StateEnum::StateMaximized),
                member("StateMinimized", StateEnum::StateMinimized) } },
        { "zorHandleClicked", "{6310B0A9-9824-4FD5-A240-CE2F11A2F542}",
            { member("TopLeft", zorHandleClicked::TopLeft),
                member("TopCenter", zorHandleClicked::TopCenter),
                member("TopRight", zorHandleClicked::TopRight),
                member("MiddleLeft", zorHandleClicked::MiddleLeft),
                member("MiddleCenter", zorHandleClicked::MiddleCenter),
                member("MiddleRight", zorHandleClicked::MiddleRight),
                member("BottomLeft", zorHandleClicked::BottomLeft),
                member("BottomCenter", zorHandleClicked::BottomCenter),
                member("BottomRight", zorHandleClicked::BottomRight),
                member("none", zorHandleClicked::none) } },
    };
    return enumerations;
}

const QList<PublishedRecord>& publishedRecords()
{
    static const QList<PublishedRecord> records = {
        { "zorStartUpSize", "{524E0B92-8844-437E-9B8D-BA363ABFC906}",
            { { "ExtenderLeft", "int16" }, { "ExtenderTop", "int16" }, { "zorWidth", "int16" },
                { "zorHeight", "int16" } } },
        { "zorStartupPosition", "{8505EC85-AE3F-4758-A3BC-73B707CF36E0}",
            { { "zorLeft", "int16" }, { "zorTop", "int16" }, { "zorSize", "zorStartUpSize" } } },
    };
    return records;
}

} // namespace zor
