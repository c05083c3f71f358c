// How the program reports an error it traps: "Error Number " + number, CR LF, the
// description, with an exclamation icon, an OK button and the application title.
#pragma once

#include <QString>

class QWidget;
namespace rec {
class Error;
}

namespace TrappedError {

void show(QWidget* owner, const rec::Error& error);
void show(QWidget* owner, long number, const QString& description);

} // namespace TrappedError
