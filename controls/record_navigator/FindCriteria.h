// The criteria text of the navigator's find: "[field] comparator 'value'". The field
// name is written with "]" doubled and the value with "'" doubled, so whatever the
// user typed is searched for literally and never changes the shape of the criteria.
#pragma once

#include <QString>

namespace FindCriteria {

QString build(const QString& fieldName, const QString& comparator, const QString& value);

} // namespace FindCriteria
