/*
 * Checks the table of published control classes: the six classes in order with their identifiers
 * and the names derived from them, and lookup by name or class identifier. It also checks each
 * class's member and event lists and that registration fails without writing anything when a
 * control is rejected. The published enumerations and records are checked as well. The table is
 * reached through its shared instance; rejection and failed registration use fresh tables so the
 * instance stays untouched.
 */
#include "frame/ControlClassTable.h"
#include "frame/LibraryIdentity.h"
#include "frame/RegistrationStore.h"
#include "frame/ZorvantEnums.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using zor::ControlClassTable;

TEST(ControlClassTable, HoldsTheSixPublishedClassesInOrder)
{
    // Expected rows in table order; only FocusRect does not keep stored properties.
    const struct
    {
        const char* name;
        const char* classId;
        const char* interfaceId;
        const char* eventInterfaceId;
        bool keepsStoredProperties;
    } expected[] = {
        { "ZorText", "{B69924ED-3265-4432-BF53-005345C37179}",
            "{9FBA2436-D37E-481B-9924-5D72F8E3A7E1}", "{EDD8051B-D8E4-4EC4-BBBD-E8E9C3B0474F}",
            true },
        { "ZorvantDataObject", "{E6218668-E1DD-4174-84D8-98EC089763DD}",
            "{161578B1-789E-4501-A585-45A0D37739FF}", "{8E424832-BB1F-41E9-8038-3C9CF56728E3}",
            true },
        { "ZorColorfulControl", "{7A145F7C-6F8E-4231-A909-29869032294D}",
            "{E7120150-AF3D-43FA-959D-3A2BA8611004}", "{C1FB965B-95D7-4349-8EB3-644E930C7219}",
            true },
        { "ZorPanel", "{7BDD62BA-2746-47C9-B335-F9A55DF07AFD}",
            "{D56380B7-7C01-4A7E-A2E6-83252E701EB6}", "{5EA5108F-9CCD-4E62-8277-0B18DD61F818}",
            true },
        { "SearchControl", "{65E29630-A963-43B4-AE7E-C36C3FCCA922}",
            "{D95FEB26-F18A-45B7-9399-7A6E7F65F309}", "{9BB596A8-23B8-4D26-8298-DEC5DF8663B9}",
            true },
        { "FocusRect", "{DFB4EF5A-1026-4969-9A59-D50E256F20E4}",
            "{5476EB7A-85B4-4D8D-A0FB-316E0C2F9BF8}", "{A0172A59-0150-46D5-AA29-A69197F4B35F}",
            false },
    };
    const auto& classes = ControlClassTable::instance().classes();
    // Checking the count first keeps the indexed loop within the list.
    ASSERT_EQ(classes.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(classes[i].className, expected[i].name);
        EXPECT_EQ(classes[i].classId, expected[i].classId);
        EXPECT_EQ(classes[i].interfaceId, expected[i].interfaceId);
        EXPECT_EQ(classes[i].eventInterfaceId, expected[i].eventInterfaceId);
        EXPECT_EQ(classes[i].keepsStoredProperties, expected[i].keepsStoredProperties);
        // Derived names: ZorPanel gives "ZorvantControls.ZorPanel", "_ZorPanel" and "__ZorPanel".
        EXPECT_EQ(classes[i].progId(), QString("ZorvantControls.") + expected[i].name);
        EXPECT_EQ(classes[i].interfaceName(), QString("_") + expected[i].name);
        EXPECT_EQ(classes[i].eventInterfaceName(), QString("__") + expected[i].name);
    }
}

TEST(ControlClassTable, ControlsJoinThroughTheirOwnRegistrar)
{
    const zor::ControlClass* button
        = ControlClassTable::instance().findByName("ZorColorfulControl");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isCreatable());
    // Lookup by a lower-case class identifier returns the same entry as lookup by name.
    EXPECT_EQ(ControlClassTable::instance().findByClassId("{7a145f7c-6f8e-4231-a909-29869032294d}"),
        button);
    // A fresh table refuses an implementation for a name it does not hold.
    EXPECT_FALSE(ControlClassTable().setImplementation("NoSuchControl", {}));
    // No control of the shared table has been rejected.
    EXPECT_TRUE(ControlClassTable::instance().rejectedControls().isEmpty());

    // Both interfaces come with the class, for the registration record.
    const QList<host::MemberSlot> members = button->memberSlots();
    ASSERT_FALSE(members.isEmpty());
    EXPECT_EQ(members.first().name, "StartColor");
    EXPECT_EQ(members.last().name, "PopupMenu");
    EXPECT_EQ(button->eventNames(), (QStringList { "Resize", "Click" }));
}

TEST(ControlClassTable, AControlOutsideTheTableFailsRegistrationAndWritesNothing)
{
    // The temporary folder is removed when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ControlClassTable table;
    table.rejectControl("ZorMisspelt");
    zor::RegistrationStore store(folder.path());
    // One rejected control makes the whole registration fail; the error names that control.
    EXPECT_FALSE(store.registerLibrary(table, "libZorvantControls.so"));
    EXPECT_TRUE(store.lastError().contains("ZorMisspelt"));
    // Nothing was written to the folder, not even a partial record.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(PublishedEnumerations, ValuesAndMemberNamesAsPublished)
{
    QStringList names;
    // Names in published order; the indices used below depend on it.
    for (const zor::PublishedEnumeration& enumeration : zor::publishedEnumerations())
        names.append(enumeration.name);
    EXPECT_EQ(names,
        (QStringList { "ZorDataType", "ZorTextCase", "zorRecordStatus", "ButtonPositionEnum",
            "ZorBorderStyle", "ZorPosition", "StateEnum", "zorHandleClicked" }));
    // Index 2 is zorRecordStatus.
    const auto& status = zor::publishedEnumerations().at(2);
    EXPECT_EQ(status.id, "{94F25B2E-82AE-4A6E-8480-D263F9D81258}");
    EXPECT_EQ(status.members.at(0), qMakePair(QString("none"), 0));
    EXPECT_EQ(status.members.at(2), qMakePair(QString("Editing"), 2));
    // Index 7 is zorHandleClicked, whose last member is "none" with value 9.
    EXPECT_EQ(zor::publishedEnumerations().at(7).members.last(), qMakePair(QString("none"), 9));

    // Checked at compile time: member values of the two enumerations, and that zorStartupPosition
    // is six qint16 fields with no padding.
    static_assert(int(ZorPosition::BottomRight) == 5 && int(zorHandleClicked::BottomRight) == 8);
    static_assert(sizeof(zorStartupPosition) == 4 * sizeof(qint16) + 2 * sizeof(qint16));
    // The second record's third field pairs a field name with its type name.
    EXPECT_EQ(zor::publishedRecords().at(1).fields.at(2),
        qMakePair(QString("zorSize"), QString("zorStartUpSize")));
}
