#include "WholeFileWriter.h"

#include <QSaveFile>

namespace host {

bool WholeFileWriter::write(const QString& path, const QByteArray& content, QString* error)
{
    QSaveFile file(path);
    // The final flush is checked here: the commit would not notice that it failed
    // and would put a cut-off file in the old one's place.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(content) == content.size()
        && file.flush() && file.commit();
    if (!written) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
    }
    return written;
}

} // namespace host
