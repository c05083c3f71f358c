/*
 * Tests late-bound access to controls through their member tables. Properties and methods are
 * reached by name, without regard to case, or by number, and arguments are converted to the
 * declared types. Misuse raises numbered HostError values, and events hand by-reference arguments
 * back after a handler has changed them. SampleControl supplies most of the members. TaggedControl
 * shows that one PropertyTable entry both publishes a property and stores it in a PropertyBag.
 */
#include "SampleControl.h"
#include "host/HostError.h"
#include "host/PropertyTable.h"

#include <gtest/gtest.h>

using host::HostError;

namespace {

// Runs the call and returns the number of the HostError it raised, or 0 when it raised none. Other
// exception types pass straight through.
int errorNumberOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const HostError& error) {
        return error.number();
    }
    return 0;
}

} // namespace

TEST(MemberTable, ReadWritePropertiesTakeTwoSlotsInDeclarationOrder)
{
    SampleControl control;
    QStringList slotNames;
    // A read-write property gets a get slot and a put slot under one name. Read-only Caption,
    // write-only CheckCaption and each method get one slot each, all in declaration order.
    for (const host::MemberSlot& slot : control.memberTable().memberSlots())
        slotNames.append(slot.name);
    EXPECT_EQ(slotNames,
        (QStringList { "Text", "Text", "Count", "Count", "Caption", "CheckCaption", "Enabled",
            "Enabled", "Add", "Describe" }));
    EXPECT_EQ(control.memberTable().memberSlots().at(0).kind, host::SlotKind::PropertyGet);
    EXPECT_EQ(control.memberTable().memberSlots().at(1).kind, host::SlotKind::PropertyPut);
    // Looking up a number by name ignores case.
    EXPECT_EQ(control.memberTable().dispidOf("text"), -517);
    EXPECT_EQ(control.memberTable().nameOf(-514), "Enabled");
}

TEST(Dispatch, PropertiesByNameWithoutRegardToCaseAndByDispatchIdentifier)
{
    SampleControl control;
    // Access by name in any case and access by number reach the same property.
    control.putProperty("text", "typed");
    EXPECT_EQ(control.getProperty(host::DispId::Text).toString(), "typed");
    // The string "41" is converted to Count's integer type as it is stored.
    control.putProperty(0x68030002, "41");
    EXPECT_EQ(control.getProperty("COUNT").toInt(), 41);
    // A value written through write-only CheckCaption is read back through read-only Caption.
    control.putProperty("CheckCaption", "Check me");
    EXPECT_EQ(control.getProperty("Caption").toString(), "Check me");
}

TEST(Dispatch, MethodsByNameAndIdentifierWithOptionalArguments)
{
    SampleControl control;
    EXPECT_EQ(control.invoke("Add", { 2, 3 }).toInt(), 5);
    // Add given only 2 returns 3, so its omitted second argument counts as 1 here.
    EXPECT_EQ(control.invoke(0x60030000, { 2 }).toInt(), 3);
    // Arguments are converted before the call: the string "7" and the double 1.0 give 8.
    EXPECT_EQ(control.invoke("add", { QString("7"), 1.0 }).toInt(), 8);
    EXPECT_EQ(control.invoke("Describe", { 2.5 }).toString(), "2.5");
    // With its optional argument omitted, Describe returns "missing".
    EXPECT_EQ(control.invoke("Describe").toString(), "missing");
}

TEST(Dispatch, MisuseRaisesTheNumberedErrors)
{
    SampleControl control;
    // Each misuse maps to its own number: an unknown name or number, access in the wrong
    // direction, a value that cannot be converted, too few or too many arguments, and invoking a
    // property as a method.
    EXPECT_EQ(
        errorNumberOf([&] { control.getProperty("Missing"); }), HostError::MemberNotSupported);
    EXPECT_EQ(errorNumberOf([&] { control.getProperty(12345); }), HostError::MemberNotSupported);
    EXPECT_EQ(
        errorNumberOf([&] { control.putProperty("Caption", "x"); }), HostError::PropertyIsReadOnly);
    EXPECT_EQ(errorNumberOf([&] { control.getProperty("CheckCaption"); }),
        HostError::PropertyIsWriteOnly);
    EXPECT_EQ(
        errorNumberOf([&] { control.putProperty("Count", "many"); }), HostError::TypeMismatch);
    EXPECT_EQ(errorNumberOf([&] { control.invoke("Add"); }), HostError::WrongArgumentCount);
    EXPECT_EQ(errorNumberOf([&] {
        control.invoke("Add", { 1, 2, 3 });
    }),
        HostError::WrongArgumentCount);
    EXPECT_EQ(errorNumberOf([&] { control.invoke("Text"); }), HostError::MemberNotSupported);
    EXPECT_EQ(errorNumberOf([&] { control.invoke("Add", { "one" }); }), HostError::TypeMismatch);
}

TEST(Events, ByReferenceArgumentsComeBackAsTheHandlerLeftThem)
{
    SampleControl control;
    // The handler takes the key by reference, and setting it to 0 must reach pressKey's return
    // value.
    QObject::connect(&control, &SampleControl::KeyPress, [](short& key) {
        if (key == 'x')
            key = 0;
    });
    QObject::connect(&control, &SampleControl::Validate, [](bool& cancel) { cancel = true; });
    EXPECT_EQ(control.pressKey('x'), 0);
    EXPECT_EQ(control.pressKey('y'), 'y');
    EXPECT_TRUE(control.validate());
    // Events are listed in declaration order, which matches their numbers below: KeyPress is 1 and
    // Validate is 2.
    EXPECT_EQ(control.eventNames(), (QStringList { "KeyPress", "Validate" }));
}

TEST(Events, RaisedByNameOrDispatchIdentifierWithByReferenceArgumentsComingBack)
{
    SampleControl control;
    QObject::connect(&control, &SampleControl::KeyPress, [](short& key) { key = short(key + 1); });
    EXPECT_EQ(control.eventDispId("validate"), 2);

    // The same list is raised twice, and each raise writes the handler's result back into it, so
    // 'a' becomes 'b' and then 'c'.
    QVariantList keyArguments { 'a' };
    control.raiseEvent(1, keyArguments);
    EXPECT_EQ(keyArguments.at(0).toInt(), 'b');
    control.raiseEvent("KeyPress", keyArguments);
    EXPECT_EQ(keyArguments.at(0).toInt(), 'c');

    QVariantList none;
    // Number 3 and the name Click match no event.
    EXPECT_EQ(errorNumberOf([&] { control.raiseEvent(3, none); }), HostError::MemberNotSupported);
    EXPECT_EQ(
        errorNumberOf([&] { control.raiseEvent("Click", none); }), HostError::MemberNotSupported);
    // Validate is raised with an empty list, which does not match its one argument.
    EXPECT_EQ(errorNumberOf([&] { control.raiseEvent(2, none); }), HostError::WrongArgumentCount);
    QVariantList wrongKind { QString("not a key") };
    EXPECT_EQ(errorNumberOf([&] { control.raiseEvent(1, wrongKind); }), HostError::TypeMismatch);
}

namespace {

// A control with one property that exists only as its table entry.
class TaggedControl : public host::UserControl
{
public:
    // The table is a function-local static, so it is built on first use and shared by every
    // TaggedControl.
    static const host::PropertyTable<TaggedControl>& properties()
    {
        using P = host::Property<TaggedControl>;
        // readWrite gives the get and put members under one number. stored adds the bag key, a
        // default from constantValue, and the conversions used to save and restore the value.
        static const host::PropertyTable<TaggedControl> table {
            P::readWrite<QString>(
                "Tag", 0x68030000, [](const TaggedControl& c) { return c.tag_; },
                [](TaggedControl& c, QString value) { c.tag_ = value; })
                .stored(
                    "Tag", host::constantValue(""),
                    [](const TaggedControl& c) { return host::PropertyValue(c.tag_); },
                    [](TaggedControl& c, const host::PropertyValue& v) { c.tag_ = v.toText(); }),
        };
        return table;
    }
    const host::MemberTable& memberTable() const override { return properties().members(); }
    void ReadProperties(host::PropertyBag& bag) override { properties().restore(*this, bag); }
    void WriteProperties(host::PropertyBag& bag) override { properties().save(*this, bag); }

private:
    QString tag_;
};

} // namespace

TEST(PropertyTable, AnEntryAloneMakesAPropertyPublishedAndStored)
{
    TaggedControl control;
    control.putProperty(0x68030000, "labelled");
    EXPECT_EQ(control.getProperty("tag").toString(), "labelled");
    host::PropertyBag bag;
    control.WriteProperties(bag);
    // The key is saved lower-cased as "tag", though the entry spells it "Tag".
    EXPECT_EQ(bag.keys(), QStringList { "tag" });
    TaggedControl restored;
    restored.ReadProperties(bag);
    EXPECT_EQ(restored.getProperty("Tag").toString(), "labelled");
}
