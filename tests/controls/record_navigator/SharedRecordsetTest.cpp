// A host that keeps the navigator's own recordset goes on using it, and the
// navigator's connection under it, after the navigator is gone.
#include "NavigatorRig.h"

namespace {

using SharedRecordset = NavigatorRig;

TEST_F(SharedRecordset, TheNavigatorsRecordsetOutlivesTheNavigatorForTheHostThatKeptIt)
{
    openTable();
    const std::shared_ptr<rec::Recordset> kept = navigator->Recordset()->shared_from_this();
    delete navigator;
    navigator = nullptr;

    kept->Requery();
    kept->Find(QStringLiteral("Name = 'Cherry'"), 0, rec::SearchForward, rec::BookmarkFirst);
    kept->Fields(QStringLiteral("Name")).setValue(QStringLiteral("Plum"));
    kept->Update();
    kept->UpdateBatch();
    EXPECT_EQ(namesInTable(), (QStringList { "Apple", "Pear", "Plum", "Banana" }));
}

} // namespace
