// The notes of a delivery note: read with Null as empty, stored unless emptied, a refusal
// leaving the record as it was.
#include "stock/NoteDDTLogic.h"

#include "StockFixture.h"

#include <gtest/gtest.h>

namespace ordivo::stock {
namespace {

class NoteDDTTest : public test::StockTest {};

TEST_F(NoteDDTTest, NullReadsEmptyAndAnEmptyBoxKeepsTheStoredNotes) {
    documento("VEN", test::giorno(2024, 3, 5), "C1", "1");
    db::Recordset t = testataDi("VEN", "1");
    EXPECT_EQ(LeggiNoteDdt(t), "");
    SalvaNoteDdt(t, "Consegna al mattino");
    EXPECT_EQ(valore("SELECT NOTE FROM MOVMAG"), "Consegna al mattino");
    SalvaNoteDdt(t, "");
    EXPECT_EQ(valore("SELECT NOTE FROM MOVMAG"), "Consegna al mattino");
    // An edit already pending in the document window takes the notes with it.
    t.edit();
    t.setValue("VETTORE", "Rossi");
    SalvaNoteDdt(t, "Piano terra");
    EXPECT_EQ(valore("SELECT NOTE FROM MOVMAG"), "Piano terra");
    EXPECT_EQ(valore("SELECT VETTORE FROM MOVMAG"), "Rossi");
    EXPECT_EQ(t.editMode(), db::EditMode::None);
}

}  // namespace
}  // namespace ordivo::stock
