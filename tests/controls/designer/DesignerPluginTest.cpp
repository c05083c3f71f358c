/*
 * Loads the control library's Designer plugin with QPluginLoader for each test and checks its
 * widget collection: entry metadata and widget-box XML, creation in design mode with default
 * captions, and the library's unload answer as instances come and go. The fixture's SetUp stops a
 * test when the plugin cannot be loaded and prints the loader's error.
 */
#include "frame/EntryPoints.h"
#include "gradient_button/ZorColorfulControl.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QPluginLoader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <gtest/gtest.h>

namespace {

QDesignerCustomWidgetInterface* entryNamed(
    QDesignerCustomWidgetCollectionInterface* collection, const QString& name)
{
    // Unlike designer_test::entryNamed, this does not initialise the entry against a form-editor
    // core.
    for (QDesignerCustomWidgetInterface* entry : collection->customWidgets())
        if (entry->name() == name)
            return entry;
    return nullptr;
}

class DesignerPlugin : public testing::Test
{
protected:
    void SetUp() override
    {
        loader.setFileName(ZORVANT_DESIGNER_PLUGIN);
        collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
        ASSERT_NE(collection, nullptr) << loader.errorString().toStdString();
    }

    QPluginLoader loader;
    QDesignerCustomWidgetCollectionInterface* collection = nullptr;
};

} // namespace

TEST_F(DesignerPlugin, ListsTheCreatableControlsInOneGroup)
{
    ASSERT_FALSE(collection->customWidgets().isEmpty());
    for (QDesignerCustomWidgetInterface* entry : collection->customWidgets()) {
        SCOPED_TRACE(entry->name().toStdString());
        EXPECT_EQ(entry->group(), "Zorvant Controls");
        EXPECT_FALSE(entry->toolTip().isEmpty());
        EXPECT_FALSE(entry->toolTip().contains('\n'));
        // whatsThis must name the control with its library prefix.
        EXPECT_TRUE(entry->whatsThis().contains("ZorvantControls." + entry->name()));
        EXPECT_FALSE(entry->icon().isNull());
        // uic writes this include; the public headers are installed by folder.
        EXPECT_TRUE(QFileInfo::exists(
            QStringLiteral(ZORVANT_SOURCE_DIR "/controls/") + entry->includeFile()));

        // The widget box places a control at its designed size.
        QDomDocument dom;
        ASSERT_TRUE(dom.setContent(entry->domXml()));
        const QDomElement widget = dom.documentElement().firstChildElement("widget");
        EXPECT_EQ(widget.attribute("class"), entry->name());
        // The first property of the widget element must be the geometry rect.
        const QDomElement rect = widget.firstChildElement("property").firstChildElement("rect");
        QWidget form;
        // The XML's width and height must equal the size a newly created control takes.
        const QSize designed = entry->createWidget(&form)->size();
        EXPECT_EQ(rect.firstChildElement("width").text().toInt(), designed.width());
        EXPECT_EQ(rect.firstChildElement("height").text().toInt(), designed.height());
    }
    // Only these three classes may report as containers; every other entry must report false.
    const QStringList containers { "ZorvantDataObject", "ZorPanel", "ZorColorfulControl" };
    for (QDesignerCustomWidgetInterface* entry : collection->customWidgets())
        EXPECT_EQ(entry->isContainer(), containers.contains(entry->name()))
            << entry->name().toStdString();
}

TEST_F(DesignerPlugin, CreatesControlsInDesignModeWithFirstPlacementDefaults)
{
    QWidget form;
    QWidget* created = entryNamed(collection, "ZorColorfulControl")->createWidget(&form);
    auto* button = qobject_cast<ZorColorfulControl*>(created);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parentWidget(), &form);
    // A control created through the plugin is in design mode, not user mode.
    EXPECT_FALSE(button->AmbientUserMode());
    // The default caption is the class name followed by an instance number.
    EXPECT_EQ(button->Caption(), "ZorColorfulControl1");

    // Design time: disabling the button leaves the controls inside it alone.
    auto* inside = new QWidget;
    button->addContainedControl(inside);
    button->setEnabled(false);
    // isEnabledTo(button) stays true, so the button did not disable the contained widget itself.
    EXPECT_TRUE(inside->isEnabledTo(button));
}

TEST_F(DesignerPlugin, InstancesGetDistinctNamesAndKeepTheLibraryLoaded)
{
    // With no instances alive, the library reports that it may unload.
    EXPECT_EQ(DllCanUnloadNow(), zor::ResultOk);
    auto form = std::make_unique<QWidget>();
    QDesignerCustomWidgetInterface* entry = entryNamed(collection, "ZorColorfulControl");
    auto* first = qobject_cast<ZorColorfulControl*>(entry->createWidget(form.get()));
    auto* second = qobject_cast<ZorColorfulControl*>(entry->createWidget(form.get()));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Caption(), "ZorColorfulControl1");
    EXPECT_EQ(second->Caption(), "ZorColorfulControl2");
    // Live instances keep the library loaded.
    EXPECT_EQ(DllCanUnloadNow(), zor::ResultFalse);
    // Destroying the form deletes both children, which brings the answer back to ResultOk.
    form.reset();
    EXPECT_EQ(DllCanUnloadNow(), zor::ResultOk);
}
