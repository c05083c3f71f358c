// The text form of a PropertyBag, which hosts save to a file and load again.
//
// A bag is a JSON object:
//   { "format": "ZorvantPropertyBag", "version": 1,
//     "properties": [ { "key": "caption", "kind": "text", "value": "&Add" }, ... ] }
// Entries keep the bag's order. "kind" is one of text, int16, int32, bool,
// colour, date, single, double, font, picture, and "value" is:
//   text            a JSON string
//   int16, int32    a JSON number (whole)
//   bool            true or false
//   colour          a JSON number 0 ... 4294967295 (0x00BBGGRR, or 0x80000000 + n)
//   date            a string "yyyy-MM-ddTHH:mm:ss.zzz" (local date and time)
//   single, double  a JSON number
//   font            { "name": s, "size": points, "bold": b, "italic": b,
//                     "underline": b, "strikethrough": b }
//   picture         a base64 PNG string, or null for no picture
// Unknown members are ignored; a missing or wrong-typed one makes the text
// invalid (HostError 321 "Invalid file format"), and a number its kind cannot
// hold raises HostError 6 "Overflow". Files larger than 64 MB or other than
// regular files are not read.
#pragma once

#include "HostExport.h"
#include "PropertyBag.h"

#include <QJsonObject>

namespace host {

class ZORVANT_HOST_EXPORT PropertyBagFormat
{
public:
    static QJsonObject toJson(const PropertyBag& bag);
    static void fromJson(const QJsonObject& json, PropertyBag& bag);

    static QJsonValue valueToJson(const PropertyValue& value);
    static PropertyValue valueFromJson(ValueKind kind, const QJsonValue& json);

    // Whole files; errors (unreadable file, invalid text) raise HostError with
    // a message naming the file.
    static void save(const PropertyBag& bag, const QString& path);
    static void load(const QString& path, PropertyBag& bag);
};

} // namespace host
