// A host that keeps the control's recordset, or opens its own on the control's
// connection, goes on using it after the control has let go of both and is gone;
// what the control closes answers "closed" instead of failing.
#include "QueryColumn.h"
#include "SearchRig.h"

#include "recordset/Error.h"

#include <functional>
#include <memory>

namespace {

class SharedRecordset : public SearchRig
{
protected:
    std::unique_ptr<SearchControl> openedControl()
    {
        auto made = std::make_unique<SearchControl>();
        made->setConnectionString(connectionText());
        made->setSQLString("SELECT * FROM Products");
        made->OpenRecordset();
        return made;
    }

    // "title qty" of every product as a second session reads them, in key order.
    QStringList storedProducts()
    {
        rec::Connection check;
        check.Open(connectionText());
        return fixture::firstColumnOf(
            check, "SELECT Title || ' ' || Qty FROM Products ORDER BY id");
    }

    // Changes Tools' quantity and deletes Games through the recordset, then
    // reads the table back.
    void editThrough(rec::Recordset& records)
    {
        records.Requery();
        records.Find("[Title] = 'Tools'", 0, rec::SearchForward, rec::BookmarkFirst);
        records.Fields("Qty").setValue(9);
        records.Update();
        records.Find("[Title] = 'Games'", 0, rec::SearchForward, rec::BookmarkFirst);
        records.Delete();
        EXPECT_EQ(
            storedProducts(), (QStringList { "Garden 12", "Tools 9", "Gadgets 40", "Music's 7" }));
    }
};

TEST_F(SharedRecordset, TheControlsRecordsetOutlivesTheControlForTheHostThatKeptIt)
{
    auto owner = openedControl();
    const std::shared_ptr<rec::Recordset> kept = owner->Recordset()->shared_from_this();
    owner->CloseSearchControlConnection();
    EXPECT_NE(owner->Recordset(), kept.get()); // the control starts afresh
    owner.reset();

    ASSERT_EQ(kept->State(), rec::StateOpen);
    EXPECT_EQ(kept->ActiveConnection()->State(), rec::StateOpen);
    editThrough(*kept);
}

TEST_F(SharedRecordset, AHostRecordsetOnTheControlsConnectionOutlivesTheControl)
{
    auto owner = openedControl();
    rec::Recordset hosts;
    hosts.Open("SELECT * FROM Products", owner->Recordset()->ActiveConnection(), rec::OpenStatic,
        rec::LockOptimistic);
    owner->CloseSearchControlConnection();
    owner.reset();

    editThrough(hosts);
}

// CloseRecordset closes the connection and the recordset: the control's recordset
// the host kept, and the host's own one with an edit for that connection to
// write, say so with "closed" (3704), and the table is untouched.
TEST_F(SharedRecordset, WhatTheControlClosedAnswersClosedToTheHost)
{
    const QList<std::pair<const char*, std::function<void(rec::Recordset&)>>> uses {
        { "Requery", [](rec::Recordset& records) { records.Requery(); } },
        { "Update", [](rec::Recordset& records) { records.Update(); } },
        { "Delete", [](rec::Recordset& records) { records.Delete(); } },
    };
    const QStringList before = storedProducts();
    for (const auto& [name, use] : uses) {
        SCOPED_TRACE(name);
        auto owner = openedControl();
        const std::shared_ptr<rec::Recordset> kept = owner->Recordset()->shared_from_this();
        auto hosts = std::make_shared<rec::Recordset>();
        hosts->Open("SELECT * FROM Products", kept->ActiveConnection(), rec::OpenStatic,
            rec::LockOptimistic);
        hosts->MoveFirst();
        hosts->Fields("Qty").setValue(1); // an edit for the connection to write
        owner->CloseRecordset();
        owner.reset();

        for (rec::Recordset* records : { kept.get(), hosts.get() }) {
            try {
                use(*records);
                ADD_FAILURE() << "no error";
            } catch (const rec::Error& error) {
                EXPECT_EQ(error.number(), rec::Error::NotAllowedClosed);
            }
        }
    }
    EXPECT_EQ(storedProducts(), before);
}

} // namespace
