// The About box: program title, version, description and legal notice, and a
// button that starts the system information program.
#pragma once

#include <QDialog>

class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner);
};
