// The data members a data source offers to the host's bound controls: " " (one
// blank) for the source's own recordset, and the names of its chapter fields.
// The record-access layer has no chapter (hierarchical) fields, so
// addChapterMembers finds none in any recordset it can open; it is kept so that a
// source registers its members the same way whatever the layer gives.
#pragma once

#include "HostExport.h"

#include <QStringList>

namespace rec {
class Recordset;
}

namespace host {

class ZORVANT_HOST_EXPORT DataMemberList
{
public:
    // The member that stands for the data source's own recordset.
    static constexpr char WholeRecordset[] = " ";

    void Clear() { names_.clear(); }
    void Add(const QString& name) { names_.append(name); }
    const QStringList& names() const { return names_; }

    // Adds the name of every chapter field of the recordset, in field order.
    void addChapterMembers(rec::Recordset& recordset);

    // The recordset a bound control asks for by member name: source itself for a
    // blank name; any other name raises rec::Error ItemNotFound, since no field
    // holds a recordset.
    static rec::Recordset* member(rec::Recordset* source, const QString& dataMember);

private:
    QStringList names_;
};

} // namespace host
