// A form with a typed text field and a gradient button from the control
// library. The first form changes a few settings and saves each control's
// property bag to a file; a second form, made afresh, loads the files and must
// show the same settings. Usage: control_host <folder for the settings files>
#include <gradient_button/ZorColorfulControl.h>
#include <host/PropertyBag.h>
#include <host/PropertyBagFormat.h>
#include <typed_text/ZorText.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <exception>

namespace {

struct HostForm
{
    HostForm()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(name);
        layout->addWidget(save);
    }

    QWidget window;
    ZorText* name = new ZorText;
    ZorColorfulControl* save = new ZorColorfulControl;
};

bool check(bool condition, const char* what)
{
    if (!condition)
        std::fprintf(stderr, "control_host: %s\n", what);
    return condition;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: control_host <settings folder>\n");
        return 2;
    }
    const QString textFile = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/name.json");
    const QString buttonFile = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/save.json");

    try {
        {
            HostForm first;
            first.name->InitProperties();
            first.save->InitProperties();
            first.name->setText(QStringLiteral("Ada Lovelace"));
            first.name->setMaxLength(20);
            first.save->setCaption(QStringLiteral("&Save"));
            first.window.show();

            host::PropertyBag textBag;
            host::PropertyBag buttonBag;
            first.name->WriteProperties(textBag);
            first.save->WriteProperties(buttonBag);
            host::PropertyBagFormat::save(textBag, textFile);
            host::PropertyBagFormat::save(buttonBag, buttonFile);
        }

        HostForm second;
        host::PropertyBag textBag;
        host::PropertyBag buttonBag;
        host::PropertyBagFormat::load(textFile, textBag);
        host::PropertyBagFormat::load(buttonFile, buttonBag);
        second.name->ReadProperties(textBag);
        second.save->ReadProperties(buttonBag);
        second.window.show();

        const bool same = check(second.name->Text() == QStringLiteral("Ada Lovelace"), "Text lost")
            & check(second.name->MaxLength() == 20, "MaxLength lost")
            & check(second.save->Caption() == QStringLiteral("&Save"), "Caption lost");
        if (!same)
            return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "control_host: %s\n", error.what());
        return 1;
    }
    std::printf("control_host: settings of both controls saved and loaded again\n");
    return 0;
}
