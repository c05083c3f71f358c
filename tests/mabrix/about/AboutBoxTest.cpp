/*
 * Tests the about box: its title, labels and button texts, that Return, Escape and OK each close
 * it, and that it shows its owner's window icon. Before each test, the fixture sets the dialog
 * application title and installs scripted dialogs. Labels are looked up by object name, and a
 * missing label yields a marker text, so a failed comparison names the label it could not find.
 */
#include "about/frmAbout.h"
#include "dialogs/ScriptedDialogs.h"
#include "startup/basGlobal.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AboutBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dlg::Dialogs::setApplicationTitle(QLatin1String(basGlobal::ApplicationTitle));
        dialogs.install();
    }

    QString labelText(const char* name) const
    {
        const auto* label = about.findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
    }

    dlg::ScriptedDialogs dialogs;
    // Built with no owner; the icon test builds its own box with an owner.
    frmAbout about { nullptr };
};

TEST_F(AboutBoxTest, ShowsTheProgramsIdentity)
{
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Mabrix"));
    EXPECT_EQ(labelText("lblTitle"), QStringLiteral("Mabrix"));
    EXPECT_EQ(labelText("lblVersion"), QStringLiteral("Version 1.0.0"));
    EXPECT_EQ(
        labelText("lblDescription"), QStringLiteral("Application Software for CD,MP3,File etc."));
    EXPECT_EQ(labelText("lblDisclaimer"), QLatin1String(basGlobal::LegalNotice));
    EXPECT_FALSE(labelText("lblDisclaimer").isEmpty());

    const auto* ok = about.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    const auto* sysInfo = about.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
    ASSERT_TRUE(ok && sysInfo);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(sysInfo->text(), QStringLiteral("&System Info..."));
}

TEST_F(AboutBoxTest, EnterAndEscapeBothClose)
{
    // The same box is shown again for each key, so after Return has closed it, it must open and
    // then close by Escape.
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Escape }) {
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        QTest::keyClick(&about, key);
        EXPECT_FALSE(about.isVisible()) << "key " << key;
    }
}

TEST_F(AboutBoxTest, OkClosesTheBox)
{
    about.show();
    about.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    EXPECT_FALSE(about.isVisible());
    // OK must accept the dialog, not merely hide it.
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

} // namespace

namespace {

TEST(AboutBoxIcon, ShowsTheOwnersIcon)
{
    QWidget owner;
    QPixmap picture(32, 32);
    // A solid red picture lets the centre pixel of the shown icon be checked, whatever size the
    // label shows it at.
    picture.fill(Qt::red);
    owner.setWindowIcon(QIcon(picture));

    frmAbout about(&owner);

    const auto* icon = about.findChild<QLabel*>(QStringLiteral("picIcon"));
    ASSERT_TRUE(icon);
    const QImage shown = icon->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
}

} // namespace
