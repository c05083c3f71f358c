// Stands in for the message boxes of typed text fields and keeps every prompt shown.
#pragma once

#include "typed_text/TextFieldMessages.h"

#include <QStringList>

class RecordingMessages : public TextFieldMessages
{
public:
    RecordingMessages() { TextFieldMessages::install(this); }
    ~RecordingMessages() override { TextFieldMessages::install(nullptr); }

    void show(QWidget*, const QString& prompt) override { prompts.append(prompt); }

    QStringList prompts;
};
