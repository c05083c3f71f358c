/*
 * Collects the chapter field names of a recordset as data members and resolves a member name to a
 * recordset.
 */
#include "DataMemberList.h"

#include "recordset/Error.h"
#include "recordset/Recordset.h"

namespace host {

void DataMemberList::addChapterMembers(rec::Recordset& recordset)
{
    for (int index = 0; index < recordset.FieldCount(); ++index) {
        rec::Field field = recordset.Fields(index);
        if (field.Type() == rec::TypeChapter)
            names_.append(field.Name());
    }
}

rec::Recordset* DataMemberList::member(rec::Recordset* source, const QString& dataMember)
{
    const QString name = dataMember.trimmed();
    // Surrounding blanks are trimmed, so the single-blank WholeRecordset name and an empty name
    // both give the source.
    if (name.isEmpty())
        return source;
    throw rec::Error(rec::Error::ItemNotFound,
        QStringLiteral("The data member '%1' is not a chapter field of the recordset.").arg(name));
}

} // namespace host
