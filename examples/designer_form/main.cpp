// Shows designer_form.ui, made in Qt Designer and compiled by uic: a typed text field,
// a navigator over a sample table and a search control. Makes the sample table in the
// given folder first, then checks that each control holds the values set in Designer
// (read through its member table), that the navigator reads the table, and that each
// control's stored settings restore into a fresh control.
// Usage: designer_form <folder for the sample table>
#include "ui_designer_form.h"

#include <host/PropertyBag.h>
#include <record_navigator/ZorvantDataObject.h>
#include <search_control/SearchControl.h>
#include <typed_text/ZorText.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

bool check(bool condition, const char* what)
{
    if (!condition)
        std::fprintf(stderr, "designer_form: %s\n", what);
    return condition;
}

bool makeSampleTable(const QString& file)
{
    QFile::remove(file);
    bool made = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        database.setDatabaseName(file);
        made = database.open();
        QSqlQuery query(database);
        made = made
            && query.exec(QStringLiteral(
                "CREATE TABLE Discs (Id INTEGER PRIMARY KEY, Title TEXT, Year INTEGER)"))
            && query.exec(QStringLiteral("INSERT INTO Discs (Title, Year) VALUES "
                                         "('Tools', 1998), ('Games', 2001), ('Drivers', 2003)"));
    }
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    return made;
}

// The control's stored settings, saved and restored into a fresh control of its class.
template <typename Control> std::unique_ptr<Control> restoredCopy(Control& control)
{
    host::PropertyBag bag;
    control.WriteProperties(bag);
    auto copy = std::make_unique<Control>();
    copy->InitProperties();
    copy->ReadProperties(bag);
    return copy;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: designer_form <folder>\n");
        return 2;
    }
    // The form's connections name the sample table relative to the working folder.
    if (!check(QDir::setCurrent(QString::fromLocal8Bit(argv[1])), "cannot enter the folder")
        || !check(makeSampleTable(QStringLiteral("sample.db")), "cannot make the sample table"))
        return 1;

    try {
        QWidget window;
        Ui::DiscForm form;
        form.setupUi(&window);

        ZorText& title = *form.txtTitle;
        ZorvantDataObject& navigator = *form.navDiscs;
        SearchControl& search = *form.searchDiscs;
        const auto text = [](const host::UserControl& control, const char* name) {
            return control.getProperty(QString::fromLatin1(name)).toString();
        };
        const auto* position = navigator.findChild<ZorText*>(QStringLiteral("txtCurrentPositon"));
        bool ok = check(text(title, "Text") == QStringLiteral("Untitled disc"), "Text")
            && check(text(title, "MaxLength") == QStringLiteral("40"), "MaxLength")
            && check(text(title, "DataType") == QStringLiteral("0"), "DataType")
            && check(title.BackColor() == 0xE0FFFF, "BackColor")
            && check(
                text(title, "ToolTipText") == QStringLiteral("The disc's title"), "ToolTipText")
            && check(text(navigator, "ConnectionString") == QStringLiteral("Data Source=sample.db"),
                "navigator ConnectionString")
            && check(text(navigator, "AllowDelete") == QStringLiteral("false"), "AllowDelete")
            && check(position && position->Text() == QStringLiteral("1"),
                "the navigator does not stand on the sample table's first row")
            && check(
                text(search, "SQLString") == QStringLiteral("SELECT * FROM Discs"), "SQLString");

        const auto title2 = restoredCopy(title);
        const auto navigator2 = restoredCopy(navigator);
        ok = ok && check(title2->MaxLength() == 40, "restored MaxLength")
            && check(title2->BackColor() == 0xE0FFFF, "restored BackColor")
            && check(
                text(*navigator2, "AllowDelete") == QStringLiteral("false"), "restored AllowDelete")
            && check(text(*navigator2, "RecordSelector")
                    == QStringLiteral("SELECT Title, Year FROM Discs ORDER BY Title"),
                "restored RecordSelector");
        if (!ok)
            return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "designer_form: %s\n", error.what());
        return 1;
    }
    std::printf("designer_form: the designed values hold\n");
    return 0;
}
