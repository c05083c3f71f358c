/*
 * Round-trips forms between Designer's form window and QUiLoader for ZorText and
 * ZorColorfulControl. The fixture edits a small form through Designer's property sheets and keeps
 * the saved XML. The tests check what Designer writes, that Designer reopens its own output
 * unchanged, and that QUiLoader rebuilds controls holding the edited values, which also survive a
 * WriteProperties and ReadProperties pass. Other tests check that the example form saves
 * unchanged, and that a refused value and an unknown property do not stop a form from loading.
 */
#include "DesignerCore.h"

#include "gradient_button/ZorColorfulControl.h"
#include "host/OleColor.h"
#include "host/PropertyBag.h"
#include "typed_text/ZorText.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QUiLoader>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <gtest/gtest.h>
#include <memory>

using namespace designer_test;

namespace {

// Two unconfigured controls in a 400 by 200 form; the tests edit or patch this text.
const QString emptyForm = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Entry</class>
 <widget class="QWidget" name="Entry">
  <property name="geometry"><rect><x>0</x><y>0</y><width>400</width><height>200</height></rect></property>
  <widget class="ZorText" name="name"/>
  <widget class="ZorColorfulControl" name="save"/>
 </widget>
</ui>
)");

// A form window of Designer's, as a user sets values in its property editor.
class DesignerForm
{
public:
    explicit DesignerForm(const QString& contents)
        : window_(core()->formWindowManager()->createFormWindow())
    {
        window_->setContents(contents);
    }

    template <typename Control> Control* control(const char* name) const
    {
        return window_->mainContainer()->findChild<Control*>(QString::fromLatin1(name));
    }
    void set(QObject* control, const char* property, const QVariant& value)
    {
        // sheetOf returns the sheet Designer's property editor uses, so set() goes through the
        // plugin's property handling.
        QDesignerPropertySheetExtension* sheet = sheetOf(control);
        const int index = sheet->indexOf(QString::fromLatin1(property));
        // An ASSERT in a void helper returns from set() only; the failure still counts against the
        // test.
        ASSERT_GE(index, 0) << property;
        sheet->setProperty(index, value);
        // Marking the property changed is what makes Designer write it on save.
        sheet->setChanged(index, true);
    }
    QVariant value(QObject* control, const char* property) const
    {
        QDesignerPropertySheetExtension* sheet = sheetOf(control);
        return sheet->property(sheet->indexOf(QString::fromLatin1(property)));
    }
    QString contents() const { return window_->contents(); }

private:
    std::unique_ptr<QDesignerFormWindowInterface> window_;
};

std::unique_ptr<QWidget> loadedByQUiLoader(const QString& contents)
{
    QUiLoader loader;
    // QUiLoader looks for custom widgets among the designer plugins in this folder.
    loader.addPluginPath(pluginFolder() + QStringLiteral("/designer"));
    QByteArray bytes = contents.toUtf8();
    QBuffer buffer(&bytes);
    // load returns null when the form cannot be built, and the caller asserts on that; the caller
    // owns the widget.
    return std::unique_ptr<QWidget>(loader.load(&buffer));
}

QFont boldCourier()
{
    QFont font(QStringLiteral("Courier"), 12);
    font.setBold(true);
    return font;
}

} // namespace

class FormRoundTrip : public testing::Test
{
protected:
    void SetUp() override
    {
        DesignerForm designed(emptyForm);
        ZorText* name = designed.control<ZorText>("name");
        ASSERT_NE(name, nullptr);
        designed.set(name, "MaxLength", 12);
        designed.set(name, "DataType", int(ZorDataType::TextOnly));
        designed.set(name, "BackColor", QColor(0x12, 0x34, 0x56));
        designed.set(name, "Font", boldCourier());
        designed.set(name, "UpDown", true);
        // Last, since a change of data type puts the field's text back.
        designed.set(name, "Text", QStringLiteral("Ada"));
        ZorColorfulControl* save = designed.control<ZorColorfulControl>("save");
        designed.set(save, "Caption", QStringLiteral("&Save"));
        // A system colour the editor shows and hands back unchanged.
        save->putProperty("StartColor", host::ColorValue::ButtonFace);
        designed.set(save, "StartColor", designed.value(save, "StartColor"));
        // The form window is destroyed when designed goes out of scope; only the saved XML is
        // kept.
        saved = designed.contents();
    }

    QString saved;
};

TEST_F(FormRoundTrip, DesignerWritesChangedPropertiesByNameOnly)
{
    // stdset="0" is how .ui files mark properties that are not standard Qt ones.
    EXPECT_TRUE(saved.contains(R"(<property name="MaxLength" stdset="0">)")) << saved.toStdString();
    EXPECT_TRUE(saved.contains(R"(<property name="StartColor" stdset="0">)"));
    // FillColor was never changed, so Designer must not write it.
    EXPECT_FALSE(saved.contains(R"(<property name="FillColor")"));
    // Designer opens its own file and saves it unchanged.
    EXPECT_EQ(DesignerForm(saved).contents(), saved);
}

TEST_F(FormRoundTrip, QUiLoaderGivesControlsWhoseMembersHoldTheDesignedValues)
{
    const std::unique_ptr<QWidget> form = loadedByQUiLoader(saved);
    ASSERT_NE(form, nullptr);
    auto* name = form->findChild<ZorText*>("name");
    auto* save = form->findChild<ZorColorfulControl*>("save");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(save, nullptr);

    EXPECT_EQ(name->getProperty("Text").toString(), "Ada");
    EXPECT_EQ(name->getProperty("MaxLength").toInt(), 12);
    EXPECT_EQ(name->getProperty("DataType").toInt(), int(ZorDataType::TextOnly));
    // BackColor is compared with the packed value ColorValue::rgb builds.
    EXPECT_EQ(name->getProperty("BackColor").toUInt(), host::ColorValue::rgb(0x12, 0x34, 0x56));
    // The font is checked through its separate name and bold properties.
    EXPECT_EQ(name->getProperty("FontName").toString(), "Courier");
    EXPECT_TRUE(name->getProperty("FontBold").toBool());
    EXPECT_TRUE(name->getProperty("UpDown").toBool());
    EXPECT_EQ(save->getProperty("Caption").toString(), "&Save");
    EXPECT_EQ(save->getProperty("StartColor").toUInt(), host::ColorValue::ButtonFace);
    // The member table holds the values; no copy stays behind as a dynamic property.
    EXPECT_TRUE(name->dynamicPropertyNames().isEmpty());

    // The loaded control's stored settings restore into a fresh one.
    host::PropertyBag bag;
    // WriteProperties stores the loaded control's settings in the bag, and ReadProperties loads
    // them into a control built directly.
    name->WriteProperties(bag);
    ZorText restored;
    restored.ReadProperties(bag);
    EXPECT_EQ(restored.getProperty("MaxLength").toInt(), 12);
    EXPECT_EQ(restored.getProperty("BackColor").toUInt(), host::ColorValue::rgb(0x12, 0x34, 0x56));
    EXPECT_TRUE(restored.getProperty("FontBold").toBool());
}

// The example's form is Designer's own file: Designer opens it and saves it unchanged.
TEST(FormValues, DesignerSavesTheExampleFormUnchanged)
{
    QFile file(QStringLiteral(ZORVANT_SOURCE_DIR "/examples/designer_form/designer_form.ui"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(file.readAll());
    // The whole text is compared, so any reordering or reformatting fails the test.
    EXPECT_EQ(DesignerForm(contents).contents(), contents);
}

TEST(FormValues, AValueTheMemberRefusesIsDroppedAndTheFormStillLoads)
{
    QString form = emptyForm;
    form.replace(QStringLiteral(R"(<widget class="ZorText" name="name"/>)"),
        QStringLiteral(R"(<widget class="ZorText" name="name">
   <property name="MaxLength" stdset="0"><string>many</string></property>
   <property name="Note" stdset="0"><string>kept</string></property>
  </widget>)"));
    // The form must still load in spite of the value the control refuses.
    const std::unique_ptr<QWidget> loaded = loadedByQUiLoader(form);
    ASSERT_NE(loaded, nullptr);
    auto* name = loaded->findChild<ZorText*>("name");
    ASSERT_NE(name, nullptr);
    // The refused "many" leaves MaxLength at the value a default ZorText has.
    EXPECT_EQ(name->getProperty("MaxLength").toInt(), ZorText().getProperty("MaxLength").toInt());
    // A property no member stands for stays the host's own dynamic property.
    EXPECT_EQ(name->property("Note").toString(), "kept");
}
