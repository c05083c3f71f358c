// A property store that records the keys read and written, in order.
#pragma once

#include "host/PropertyBag.h"

class RecordingBag : public host::PropertyBag
{
public:
    host::PropertyValue ReadProperty(
        const QString& key, const host::PropertyValue& defaultValue) override
    {
        reads.append(key);
        return PropertyBag::ReadProperty(key, defaultValue);
    }
    void WriteProperty(const QString& key, const host::PropertyValue& value,
        const host::PropertyValue& defaultValue) override
    {
        writes.append(key);
        PropertyBag::WriteProperty(key, value, defaultValue);
    }

    QStringList reads;
    QStringList writes;
};
