#include "masterdata/codetables/TabelleCodici.h"

#include "masterdata/codetables/FTabellaLogic.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

class TabelleCodiciTest : public test::ArchiveTest,
                          public ::testing::WithParamInterface<VoceTabellaCodici> {};

// Every entry names a table of the archive and fields it has; widths fill the grid.
TEST_P(TabelleCodiciTest, EntryMatchesTheArchive) {
    const VoceTabellaCodici& v = GetParam();
    db::Recordset rs = m_db.openRecordset("SELECT * FROM " + v.tabella);
    double total = 0;
    for (const ColonnaTabella& c : LeggiColonne(v.colonne)) {
        EXPECT_GE(rs.fieldIndex(c.campo), 0) << c.campo.toStdString();
        total += c.percentuale;
        EXPECT_EQ(c.chiave == "K", c.intestazione == "Codice") << c.campo.toStdString();
    }
    // Only the outcome of activities is half the grid wide.
    EXPECT_EQ(total, v.tabella == "ESITIATT" ? 50 : 100);
}

INSTANTIATE_TEST_SUITE_P(Entries, TabelleCodiciTest, ::testing::ValuesIn(VociTabelleCodici()),
                         [](const auto& info) { return info.param.voce.toStdString(); });

TEST(TabelleCodici, EntriesAreFoundByControlNameOnly) {
    EXPECT_EQ(NomiVociTabelleCodici().size(), 12);
    ASSERT_TRUE(TrovaVoceTabellaCodici("mnstagioni"));
    EXPECT_EQ(TrovaVoceTabellaCodici("MNStagioni")->titolo, "Stagione");
    EXPECT_FALSE(TrovaVoceTabellaCodici("Stagioni"));  // a caption is not a name
    EXPECT_FALSE(TrovaVoceTabellaCodici("MNValute"));  // has a window of its own
}

}  // namespace
}  // namespace ordivo::masterdata
