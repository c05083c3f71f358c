// File names are bytes. These turn them into text a person can read and store:
// UTF-8 where the bytes are valid UTF-8, and every other byte read as Latin-1,
// the usual encoding of older discs. The text is for showing and storing only;
// folders are opened by their bytes, never by a re-encoded copy of the text.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace wdg::FileName {

QString decode(const QByteArray& bytes);
QString decode(const char* bytes);

// True when every byte is 7-bit, so the name reads the same in every encoding here.
bool isAscii(QByteArrayView bytes);

// The bytes of a name typed or stored as text (UTF-8).
QByteArray encode(const QString& text);

} // namespace wdg::FileName
