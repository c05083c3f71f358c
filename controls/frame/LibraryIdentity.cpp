/*
 * Builds the library's published enumeration and record lists, each once, on the first call, into
 * a function-local static that later calls return by reference. Enumerations are read from Qt
 * meta-data, so their names, keys and values always match the declared enum types. Records come
 * from a fixed table, because plain structs carry no meta-data.
 */
#include "LibraryIdentity.h"

#include "ZorvantEnums.h"

#include <QMetaEnum>

namespace zor {

namespace {

// Requires an enum registered with Q_ENUM_NS, since QMetaEnum::fromType reads that registration;
// the members list starts empty and is filled in declaration order.
template <typename Enum> PublishedEnumeration published(const char* id)
{
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    PublishedEnumeration enumeration { QString::fromLatin1(meta.enumName()),
        QString::fromLatin1(id), {} };
    // For ZorTextCase this appends Normal = 0, Upper = 1 and Title = 2, in that order.
    for (int i = 0; i < meta.keyCount(); ++i)
        enumeration.members.append({ QString::fromLatin1(meta.key(i)), meta.value(i) });
    return enumeration;
}

} // namespace

const QList<PublishedEnumeration>& publishedEnumerations()
{
    static const QList<PublishedEnumeration> enumerations = {
        published<ZorDataType>("{B8F9532E-8900-4FB4-996E-2249BEFA9EBA}"),
        published<ZorTextCase>("{01FF721A-E541-4DCF-B087-55E947CA98CF}"),
        published<zorRecordStatus>("{94F25B2E-82AE-4A6E-8480-D263F9D81258}"),
        published<ButtonPositionEnum>("{7A001548-71E7-4CE4-9FA8-42886A28D28D}"),
        published<ZorBorderStyle>("{36E84ABE-F5C2-43B4-B6C6-39B815D06564}"),
        published<ZorPosition>("{A6527C21-1BE9-4023-9D55-0437414D3276}"),
        published<StateEnum>("{278820B1-C3D7-4038-A44E-ADD72AEB29B1}"),
        published<zorHandleClicked>("{6310B0A9-9824-4FD5-A240-CE2F11A2F542}"),
    };
    return enumerations;
}

const QList<PublishedRecord>& publishedRecords()
{
    // Field types are given by name, so zorStartupPosition's zorSize field names the
    // zorStartUpSize record, as the struct nests the other struct.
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
