/*
 * The parent starts this same executable with StartArgument and a library path, then times it
 * until the child's first line of output. The child, reached through runStartIfAsked, registers
 * the data source inside an ODBC sandbox, starts the read-ahead, shows the main window and prints
 * four space-separated numbers, which startProgram parses into StartFigures. Every dialog is
 * answered at once by AnswerAtOnce, so no message box blocks the child.
 */
#include "ProgramStart.h"

#include "OdbcSandbox.h"
#include "ProcessMemory.h"
#include "browser/frmMabrix.h"
#include "dialogs/Dialogs.h"
#include "recordset/DataControl.h"
#include "recordset/Recordset.h"
#include "startup/ConfigureDataSource.h"
#include "startup/LibraryLocation.h"
#include "startup/LibraryOpening.h"
#include "startup/LibrarySchema.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <stdexcept>

namespace bench {

namespace {

const char StartArgument[] = "--start-program-over";

class AnswerAtOnce : public dlg::Dialogs
{
public:
    dlg::Answer message(QWidget*, const dlg::MessageBox&) override { return dlg::Answer::Ok; }
    QString input(QWidget*, const dlg::InputBox&) override { return {}; }
    QString saveFile(QWidget*, const dlg::SaveFileBox&) override { return {}; }
    QString openFile(QWidget*, const dlg::SaveFileBox&) override { return {}; }
};

int runStart(int argc, char** argv, const QString& library)
{
    // Set before the QApplication is made, because the platform is chosen when the application is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const zvtest::OdbcSandbox sandbox;
    if (!sandbox.isValid()) {
        std::fprintf(stderr, "%s\n", qPrintable(sandbox.error()));
        return 2;
    }
    AnswerAtOnce answers;
    dlg::Dialogs::install(&answers);
    ConfigureDataSource(QLatin1String(LibraryLocation::DataSourceName),
        QLatin1String(LibraryLocation::DriverName), library, ODBC_ADD_DSN);

    // As the program's start does: the library read on a worker thread meanwhile.
    LibraryOpening::readAhead(QLatin1String(LibrarySchema::SelectAllSoftwares));
    auto* window = new frmMabrix;
    window->show();
    // One pass of the event loop lets the shown window handle its pending events before the row
    // count is read.
    QApplication::processEvents();
    // The fields are, in order, rows, resident bytes, peak resident bytes and CPU nanoseconds.
    // startProgram reads them by position, so the two sides must change together.
    std::printf("%ld %ld %ld %lld\n", window->adoSoftwares().recordset().RecordCount(),
        bench::residentBytes(), bench::peakResidentBytes(), bench::cpuNanoseconds(RUSAGE_SELF));
    std::fflush(stdout);
    // The window is freed and the dialogs uninstalled while `answers` and `app` still exist.
    delete window;
    dlg::Dialogs::install(nullptr);
    return 0;
}

} // namespace

StartFigures startProgram(const QString& program, const QString& library)
{
    QProcess child;
    QElapsedTimer clock;
    clock.start();
    // The clock starts before the process does, so the figure includes the process's own start-up.
    child.start(program, { QLatin1String(StartArgument), library });
    // -1 means no timeout. The first output on standard output marks the filled grid, so the time
    // is taken right after it.
    if (!child.waitForReadyRead(-1))
        throw std::runtime_error("the started program said nothing");
    StartFigures figures;
    figures.nanoseconds = clock.nsecsElapsed();
    // A missing field reads as 0 through value(). For example, "1000000 512000000" gives a peak
    // and a CPU time of 0.
    const QList<QByteArray> fields = child.readLine().trimmed().split(' ');
    figures.rows = fields.value(0).toLong();
    figures.residentBytes = fields.value(1).toLong();
    figures.peakResidentBytes = fields.value(2).toLong();
    figures.cpuNanoseconds = fields.value(3).toLongLong();
    // Waiting for the exit keeps the next round from overlapping this child.
    child.waitForFinished(-1);
    return figures;
}

int runStartIfAsked(int argc, char** argv)
{
    // Only exactly two arguments with the marker first count as a request to start.
    if (argc != 3 || qstrcmp(argv[1], StartArgument) != 0)
        return -1;
    // The child's QApplication sees only the program name, not the marker or the library path.
    int childArgc = 1;
    return runStart(childArgc, argv, QString::fromLocal8Bit(argv[2]));
}

} // namespace bench
