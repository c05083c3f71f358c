/*
 * Checks how the navigator saves and restores its settings through a property bag. It covers the
 * order in which keys are read, which keys are written, defaults after reading an empty bag, and a
 * round trip that also opens the record source. ReadOrderBag logs each key read before handing it
 * to the base bag. Further tests check the published member and event lists with their dispatch
 * ids, a failing record source at run time versus design time, and a host driving the navigator by
 * property name and method name.
 */
#include "NavigatorRig.h"

#include "host/PropertyBag.h"

namespace {

class Persistence : public NavigatorRig
{
};

// Records the order in which keys are read.
class ReadOrderBag : public host::PropertyBag
{
public:
    // Logs the key, then defers to the base bag, so values and defaults are unchanged.
    host::PropertyValue ReadProperty(
        const QString& key, const host::PropertyValue& defaultValue) override
    {
        readKeys.append(key);
        return host::PropertyBag::ReadProperty(key, defaultValue);
    }
    QStringList readKeys;
};

} // namespace

TEST_F(Persistence, RestoresAndSavesInTheirOrdersWithTheirDefaults)
{
    // Settings other than the defaults, which restoring from an empty bag replaces.
    navigator->setCommandType(2);
    // These settings all differ from the defaults, so the checks after reading prove the empty bag
    // replaced each one.
    navigator->setAllowAddNew(false);
    navigator->setAllowEdit(false);
    navigator->setAllowDelete(false);
    navigator->setButtonPosition(int(ButtonPositionEnum::Bottom));
    navigator->setBackColor(0x00C0FFEE);
    ReadOrderBag empty;
    navigator->ReadProperties(empty);
    EXPECT_EQ(empty.readKeys,
        QStringList({ "BackColor", "ConnectionString", "CommandType", "SqlQuery", "AllowAddNew",
            "AllowEdit", "AllowDelete", "ButtonPosition" }));
    EXPECT_EQ(navigator->CommandType(), 1);
    EXPECT_TRUE(navigator->AllowAddNew());
    EXPECT_TRUE(navigator->AllowEdit());
    EXPECT_TRUE(navigator->AllowDelete());
    EXPECT_EQ(navigator->ButtonPosition(), int(ButtonPositionEnum::Top));
    EXPECT_EQ(navigator->BackColor(), 0x80000004u);

    // Written keys are lower case. Even with the command type back at 1, the two texts and the
    // command type are written.
    host::PropertyBag saved;
    navigator->WriteProperties(saved);
    // The texts and the command type are always written; flags and defaults are not.
    EXPECT_EQ(saved.keys(), QStringList({ "connectionstring", "commandtype", "sqlquery" }));
}

TEST_F(Persistence, ARoundTripKeepsEverySettingAndOpensTheRecordSource)
{
    navigator->setConnectionString(connectionText());
    // Quantities are 7, 17, 27 and 37, so this query yields 3 of the 4 rows, as checked on the
    // restored navigator.
    navigator->setRecordSelector(QStringLiteral("SELECT * FROM Items WHERE Quantity > 10"));
    navigator->setCommandType(2);
    navigator->setAllowEdit(false);
    navigator->setButtonPosition(int(ButtonPositionEnum::Bottom));
    navigator->setBackColor(0x00C0FFEE);
    host::PropertyBag bag;
    navigator->WriteProperties(bag);
    // AllowAddNew and AllowDelete stayed at their defaults, so they are absent. Only the changed
    // settings follow the three fixed keys.
    EXPECT_EQ(bag.keys(),
        QStringList({ "connectionstring", "commandtype", "sqlquery", "allowedit", "buttonposition",
            "backcolor" }));

    // Reading the bag is enough to open the record source, with no show or Refresh.
    ZorvantDataObject restored(&form);
    restored.setAmbient(ambient);
    restored.ReadProperties(bag);
    EXPECT_EQ(restored.ConnectionString(), connectionText());
    EXPECT_EQ(restored.RecordSelector(), "SELECT * FROM Items WHERE Quantity > 10");
    EXPECT_EQ(restored.CommandType(), 2);
    EXPECT_FALSE(restored.AllowEdit());
    EXPECT_TRUE(restored.AllowDelete());
    EXPECT_EQ(restored.ButtonPosition(), 1);
    EXPECT_EQ(restored.BackColor(), 0x00C0FFEEu);
    ASSERT_EQ(restored.Recordset()->State(), rec::StateOpen);
    EXPECT_EQ(restored.Recordset()->RecordCount(), 3);
}

TEST_F(Persistence, ARecordSourceThatFailsGoesToTheHostOnlyAtRunTime)
{
    host::PropertyBag bag;
    bag.setValue(QStringLiteral("ConnectionString"), connectionText());
    bag.setValue(QStringLiteral("SqlQuery"), QStringLiteral("NoSuchTable"));
    // The rig sets user mode, so a bad source makes ReadProperties throw rec::Error.
    EXPECT_THROW(navigator->ReadProperties(bag), rec::Error);

    // In design mode the same bag reads without an exception, and the recordset stays closed.
    ambient->setUserMode(false);
    ZorvantDataObject designed(&form);
    designed.setAmbient(ambient);
    EXPECT_NO_THROW(designed.ReadProperties(bag));
    EXPECT_EQ(designed.Recordset()->State(), rec::StateClosed);
}

TEST_F(Persistence, MembersAndEventsArePublishedInSlotOrder)
{
    EXPECT_EQ(ZorvantDataObject::publishedMembers().memberNames(),
        QStringList({ "CurrentRecordStatus", "CurrentRecordNumber", "RecordSetStatus",
            "EnableControls", "Recordset", "Bindings", "Refresh", "AllowAddNew", "AllowEdit",
            "AllowDelete", "ConnectionString", "CommandType", "RecordSelector", "BackColor",
            "ButtonPosition", "SearchFont", "Enabled", "Save", "Cancel", "Edit", "Delete",
            "MoveNext", "MovePrevious", "MoveFirst", "MoveLast", "CloseRecordset", "Find",
            "RecordStatus", "EnableContainedControls" }));
    const QStringList events = navigator->eventNames();
    // A dispatch id need not equal a position in eventNames: FindColumnChanged sits last at index
    // 24, yet AfterCloseClicked has id 24.
    ASSERT_EQ(events.size(), 25);
    EXPECT_EQ(events.first(), "BeforeAddClicked");
    EXPECT_EQ(events[13], "AfterPreviousClicked");
    EXPECT_EQ(events.last(), "FindColumnChanged");
    EXPECT_EQ(navigator->eventDispId(QStringLiteral("AfterCloseClicked")), 24);
}

TEST_F(Persistence, AHostDrivesTheNavigatorByName)
{
    navigator->putProperty(QStringLiteral("ConnectionString"), connectionText());
    navigator->putProperty(QStringLiteral("RecordSelector"), QStringLiteral("Items"));
    // putProperty only stores the two texts, and Refresh opens the source.
    navigator->Refresh();
    navigator->invoke(QStringLiteral("MoveLast"));
    EXPECT_EQ(currentName(), "Banana");
    // Find by name takes its three arguments in order. The event log shows that it first selects
    // the field, raising FindColumnChanged(Name), before BeforeFindClicked.
    navigator->invoke(QStringLiteral("Find"),
        { QStringLiteral("Name"), QStringLiteral("="), QStringLiteral("Pear") });
    EXPECT_EQ(currentName(), "Pear");
    EXPECT_EQ(navigator->getProperty(QStringLiteral("RecordStatus")).toInt(), 0);
    // Properties can also be read by dispatch id instead of by name.
    EXPECT_EQ(navigator->getProperty(host::DispId::Enabled).toBool(), true);
    EXPECT_EQ(events,
        QStringList({ "BeforeBottomClicked", "AfterBottomClicked", "FindColumnChanged(Name)",
            "BeforeFindClicked", "AfterFindClicked" }));
}
