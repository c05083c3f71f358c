/*
 * Exercises the gallery's form against the control library that loadedControls() keeps for the
 * whole program. The fixture makes a fresh GalleryForm for each test and collects every
 * eventRaised and problem line, so tests can check what was reported as well as the widgets. Most
 * tests call build(), optionally with FormSettings, and then look controls up by the names
 * FormDesign::placements() gives. Separate suites check how FormSettings::load refuses unsuitable
 * files and how ControlLibrary reports a failed load.
 */
#include "GalleryForm.h"
#include "ControlLibrary.h"
#include "FormDesign.h"
#include "GalleryWindow.h"
#include "LoadedControls.h"
#include "host/HostError.h"
#include "host/UserControl.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class GalleryFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Stops before making a form if the library failed to load, printing the reason the shared
        // loader kept.
        ASSERT_TRUE(loadedControls().isLoaded()) << loadedControls().errorString().toStdString();
        form = std::make_unique<GalleryForm>(loadedControls());
        QObject::connect(form.get(), &GalleryForm::eventRaised,
            [this](const QString& line) { events.append(line); });
        QObject::connect(form.get(), &GalleryForm::problem,
            [this](const QString& line) { problems.append(line); });
    }

    // section("  ", 1) takes everything after the first double space, so a line "x
    // cmdRed.Click()" yields "cmdRed.Click()", which is matched and returned without its leading
    // part.
    QStringList eventsOf(const QString& prefix) const
    {
        QStringList matching;
        for (const QString& line : events)
            if (line.section("  ", 1).startsWith(prefix))
                matching.append(line.section("  ", 1));
        return matching;
    }

    std::unique_ptr<GalleryForm> form;
    QStringList events;
    QStringList problems;
};

} // namespace

TEST_F(GalleryFormTest, PlacesEveryControlTheLibraryCanCreateAndMarksTheOthers)
{
    form->build();
    for (const Placement& placement : FormDesign::placements()) {
        auto* widget = form->findChild<QWidget*>(placement.name);
        ASSERT_NE(widget, nullptr) << placement.name.toStdString();
        // control() gives null for a placement the library could not create; that placement must
        // still exist as a QLabel and be named by exactly one problem line.
        if (host::UserControl* control = form->control(placement.name)) {
            EXPECT_EQ(QString(control->metaObject()->className()), placement.className);
        } else {
            EXPECT_TRUE(qobject_cast<QLabel*>(widget)) << placement.name.toStdString();
            EXPECT_TRUE(problems.filter(placement.name).size() == 1)
                << placement.name.toStdString();
        }
    }
    ASSERT_NE(form->control("cmdGradient"), nullptr);
    EXPECT_EQ(form->control("cmdGradient")->getProperty("Caption").toString(), "&Gradient");
    EXPECT_EQ(form->control("BackGround")->ContainedControls().size(), 3);
}

TEST_F(GalleryFormTest, LogsEveryEventWithItsArguments)
{
    form->build();
    form->show();
    // Drops the lines logged while building and showing, so only the click and the caption change
    // are compared.
    events.clear();
    QTest::mouseClick(form->control("cmdRed"), Qt::LeftButton, {}, QPoint(4, 4));
    form->control("cmdRed")->putProperty("Caption", "Changed");
    EXPECT_EQ(eventsOf("cmdRed."),
        (QStringList { "cmdRed.Click()", "cmdRed.PropertyChanged(key=Caption)" }));
}

TEST_F(GalleryFormTest, SavedSettingsComeBackIntoANewForm)
{
    form->build();
    form->control("cmdGradient")->putProperty("Caption", "&Stored");
    form->control("BackGround")->putProperty("StartColor", 0x00FF00u);
    form->control("cmdRed")->setGeometry(200, 20, 150, 40);

    QTemporaryDir folder;
    const QString path = folder.filePath("form.json");
    // The values set above must survive a save to file, a load and a rebuild from the loaded
    // settings.
    form->settings().save(path);

    const FormSettings loaded = FormSettings::load(path);
    form->build(&loaded);
    EXPECT_EQ(form->control("cmdGradient")->getProperty("Caption").toString(), "&Stored");
    EXPECT_EQ(form->control("BackGround")->getProperty("StartColor").toUInt(), 0x00FF00u);
    EXPECT_EQ(form->control("cmdRed")->geometry(), QRect(200, 20, 150, 40));
    // A control placed new keeps its name as caption; stored ones do not.
    EXPECT_EQ(form->control("cmdPicture")->getProperty("Caption").toString(), "cmdPicture");
}

TEST_F(GalleryFormTest, RestoringAStoredValueOfTheWrongKindIsReportedWithItsNumber)
{
    form->build();
    // Copies the current settings, stores a font as cmdGradient's HotTracker value and rebuilds;
    // the wrong kind must give exactly one problem for cmdGradient, carrying error number 13.
    FormSettings settings = form->settings();
    for (StoredControl& control : settings.controls)
        if (control.name == "cmdGradient")
            control.properties.setValue("HotTracker", QFont("Serif"));
    form->build(&settings);
    ASSERT_EQ(problems.filter("cmdGradient").size(), 1);
    EXPECT_TRUE(problems.filter("cmdGradient").first().contains("Error Number 13"));
}

TEST_F(GalleryFormTest, DesignModeReachesThePlacedControls)
{
    form->build();
    // In design mode BackGround's ambient UserMode is false and disabling it leaves its child
    // cmdInside enabled relative to it; in run mode the same putProperty disables the child.
    form->setDesignMode(true);
    EXPECT_FALSE(form->control("BackGround")->AmbientUserMode());
    form->control("BackGround")->putProperty("Enabled", false);
    EXPECT_TRUE(form->findChild<QWidget*>("cmdInside")->isEnabledTo(form->control("BackGround")));
    form->setDesignMode(false);
    form->control("BackGround")->putProperty("Enabled", false);
    EXPECT_FALSE(form->findChild<QWidget*>("cmdInside")->isEnabledTo(form->control("BackGround")));
}

// View > Design Mode places the controls again, so the panel's design frame shows at
// once; with a log file every line of the event log reaches it as it is logged.
TEST_F(GalleryFormTest, DesignModeFromTheMenuShowsThePanelsFrameAndTheLogReachesItsFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Set before the window is made, so whatever the window keeps under the data home lands inside
    // this test's folder.
    qputenv("XDG_DATA_HOME", folder.filePath("data").toLocal8Bit()); // the sample table's home
    GalleryWindow window(loadedControls());
    ASSERT_TRUE(window.logToFile(folder.filePath("events.log")));
    // Looks ZorPanel1 up through the window's current form on every call, then asks whether its
    // FocusRect1 child shows within it.
    const auto frameShown = [&] {
        host::UserControl* panel = window.form()->control("ZorPanel1");
        return panel->findChild<QWidget*>("FocusRect1")->isVisibleTo(panel);
    };
    EXPECT_FALSE(frameShown());

    QAction* designMode = nullptr;
    // Finds the menu action by its text; the last match wins, and finding none fails the test.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QStringLiteral("&Design Mode"))
            designMode = action;
    ASSERT_NE(designMode, nullptr);
    designMode->trigger();
    EXPECT_TRUE(frameShown());

    QFile log(folder.filePath("events.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString written = QString::fromUtf8(log.readAll());
    // One caption change is logged per placing, when the window is made and when design mode
    // places again, and the design-mode note is the last line written.
    EXPECT_EQ(written.count("  ZorPanel1.PropertyChanged(key=Caption)\n"), 2); // both placings
    EXPECT_TRUE(written.endsWith("-- design mode (UserMode False)\n"));
}

TEST(FormSettingsFile, ForeignOrDamagedFilesAreRefusedNamingTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("other.json");
    // Three files to refuse: valid JSON of another format, text that is not JSON, and a file in
    // the gallery's format that load still rejects. Each must throw a HostError naming the path;
    // returning normally is a failure.
    for (const QByteArray& text : { QByteArray("{\"format\":\"Other\"}"), QByteArray("not json"),
             QByteArray(R"({"format":"ZorvantGalleryForm","version":1,
                                        "controls":[{"name":"a","geometry":[1,2,3,4],"properties":{}}]})") }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        try {
            FormSettings::load(path);
            ADD_FAILURE() << text.toStdString();
        } catch (const host::HostError& error) {
            EXPECT_TRUE(error.description().contains(path)) << error.description().toStdString();
        }
    }
}

// Only a regular file of a settings file's size is read: a huge file, a device or a
// pipe with no writer is refused at once, naming the file and why.
TEST(FormSettingsFile, HugeFilesDevicesAndPipesAreRefusedUnread)
{
    QTemporaryDir folder;
    const QString huge = folder.filePath("huge.json");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // qint64(2) << 30 is 2,147,483,648 bytes, which must exceed what load accepts as a
        // settings file's size.
        ASSERT_TRUE(file.resize(qint64(2) << 30)); // sparse: no room taken
    }
    const QString pipe = folder.filePath("pipe.json");
    // A named pipe with no writer: opening it for reading would block, so load must refuse it by
    // its file type alone.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QList<std::pair<QString, QString>> cases { { huge, "larger than" },
        { "/dev/zero", "not a regular file" }, { pipe, "not a regular file" } };
    for (const auto& [path, why] : cases) {
        try {
            FormSettings::load(path);
            ADD_FAILURE() << path.toStdString();
        } catch (const host::HostError& error) {
            EXPECT_TRUE(error.description().contains(path)) << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(why)) << error.description().toStdString();
        }
    }
}

TEST(ControlLibraryFile, MissingFileOrEntryPointIsReported)
{
    ControlLibrary missing;
    EXPECT_FALSE(missing.load("/nonexistent/libZorvantControls.so"));
    EXPECT_FALSE(missing.errorString().isEmpty());

    ControlLibrary notALibrary;
    // libm loads as a shared library but lacks the control library's entry point, so the error
    // must say so.
    EXPECT_FALSE(notALibrary.load("libm.so.6"));
    EXPECT_TRUE(notALibrary.errorString().contains("entry point"))
        << notALibrary.errorString().toStdString();
}

// Controls grow to their designed sizes as they are placed (the navigator to its bar);
// placed, none lies over another or past the form's edge, in either mode.
TEST_F(GalleryFormTest, NoControlCoversAnotherOrLeavesTheForm)
{
    // Each pass sets the mode and builds again on the same form, so the second pass checks a
    // rebuilt layout.
    for (const bool design : { false, true }) {
        SCOPED_TRACE(design ? "design mode" : "run mode");
        form->setDesignMode(design);
        form->build();
        const QRect formArea(QPoint(0, 0), form->minimumSize());
        const QList<Placement>& placements = FormDesign::placements();
        for (qsizetype i = 0; i < placements.size(); ++i) {
            const QWidget* one = form->findChild<QWidget*>(placements[i].name);
            ASSERT_NE(one, nullptr);
            EXPECT_TRUE(formArea.contains(one->geometry())) << one->objectName().toStdString();
            // Each pair is compared once, j starting past i; rectangles that only touch pass,
            // since QRect::intersects needs a nonempty overlap.
            for (qsizetype j = i + 1; j < placements.size(); ++j) {
                const QWidget* other = form->findChild<QWidget*>(placements[j].name);
                EXPECT_FALSE(one->geometry().intersects(other->geometry()))
                    << one->objectName().toStdString() << " and "
                    << other->objectName().toStdString();
            }
        }
    }
}
