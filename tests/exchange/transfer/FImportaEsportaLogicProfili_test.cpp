// Transfer profiles in the archive and the transfer button's checks.
#include "exchange/transfer/FImportaEsportaLogicProfili.h"

#include "exchange/transfer/FImportaEsportaLogic.h"

#include "support/ArchiveFixture.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::exchange {
namespace {

// Transfer profiles are made, filled, read back and deleted on a real archive, and the export
// checks are run from a table of cases. NuovoProfilo returns the id that the other calls need.
// LeggiProfilo takes the tables now available and returns only the stored ones among them, so the
// tests count the rows of DETTPROF directly where its answer could hide leftovers.
class ProfiliTest : public test::ArchiveTest {
protected:
    // Count(*) yields one row even when nothing matches, so a profile without tables reads as 0.
    int righe(int id) {
        return m_db.openRecordset("SELECT Count(*) FROM DETTPROF WHERE IDPROF=?",
                                  db::RecordsetType::Snapshot, {id})
            .value(0)
            .toInt();
    }
};

TEST_F(ProfiliTest, NewProfileKeepsThirtyCharacters) {
    // The name has 35 characters. The first 23 end with the space after "di", so 7 letters of the
    // last word survive: "trentac".
    const int id = NuovoProfilo(m_db, "Profilo con un nome di trentacinque");
    const std::vector<Profilo> profili = CaricaProfili(m_db);
    ASSERT_EQ(profili.size(), 1u);
    EXPECT_EQ(profili[0].id, id);
    EXPECT_EQ(profili[0].descr, "Profilo con un nome di trentac");
}

TEST_F(ProfiliTest, SetReplacesTablesAndDeleteTakesThemAlong) {
    const int id = NuovoProfilo(m_db, "Clienti");
    ImpostaProfilo(m_db, id, FlagOpz(0, 1), {"CLIENTI", "CLIDITT"});
    // The second call must replace both parts of the first: CLIENTI and CLIDITT go, and the
    // options become FlagOpz(1, 1), which is 3.
    ImpostaProfilo(m_db, id, FlagOpz(1, 1), {"AGENTI"});
    const std::optional<ProfiloLetto> letto =
        LeggiProfilo(m_db, id, {"AGENTI", "CLIDITT", "CLIENTI"});
    ASSERT_TRUE(letto.has_value());
    EXPECT_EQ(letto->tabelle, QStringList({"AGENTI"}));
    EXPECT_EQ(letto->flagOpz, 3);
    ImpostaProfilo(m_db, id, 0, {});
    EXPECT_EQ(righe(id), 0);
    // The profile gets a row again so that the deletion below has one to remove.
    ImpostaProfilo(m_db, id, 0, {"ZONE"});
    EliminaProfilo(m_db, id);
    EXPECT_TRUE(CaricaProfili(m_db).empty());
    EXPECT_EQ(righe(id), 0);  // a later profile with this number inherits nothing
    EXPECT_FALSE(LeggiProfilo(m_db, id, {"ZONE"}).has_value());
}

TEST_F(ProfiliTest, TablesNoLongerInTheArchiveFallAway) {
    const int id = NuovoProfilo(m_db, "Vecchio");
    // One table that is not offered at reading and one given twice: ZONE must come back a single
    // time.
    ImpostaProfilo(m_db, id, 0, {"TABELLA_TOLTA", "ZONE", "ZONE"});
    EXPECT_EQ(LeggiProfilo(m_db, id, {"AGENTI", "ZONE"})->tabelle, QStringList({"ZONE"}));
    EXPECT_EQ(LeggiProfilo(m_db, id, {"AGENTI"})->tabelle, QStringList());
    // Names match as the list shows them.
    EXPECT_EQ(LeggiProfilo(m_db, id, {"zone"})->tabelle, QStringList());
}

// The values of c are positional, so a change to the field order of ControlliTrasferimento changes
// the meaning of the cases.
struct ControlloCase {
    const char* id;
    ControlliTrasferimento c;
    const char* messaggio;  // nullptr: the export goes on
};
// For orders the third value must reach 2: with 1 the period is refused. Invoices with 0 are
// refused too, although their second value is 3, while a general export with 2 tables passes with
// 0. An empty separator stops the text export only when the fifth value is true.
const ControlloCase kControlli[] = {
    {"no_table", {kGenerale, 0, 2, false, false, ","}, "Nessuna tabella selezionata."},
    {"tables", {kGenerale, 2, 0, false, false, ","}, nullptr},
    {"orders_bad_period", {kOrdini, 0, 1, false, false, ","}, "Periodo di riferimento non valido."},
    {"invoices_no_date", {kFatture, 3, 0, false, false, ","}, "Periodo di riferimento non valido."},
    {"orders_period", {kOrdini, 0, 2, false, false, ","}, nullptr},
    {"text_no_separator", {kGenerale, 1, 2, true, true, ""},
     "Occorre specificare un carattere separatore."},
    {"text_fixed", {kGenerale, 1, 2, true, false, ""}, nullptr},
};

class ControlloTest : public ::testing::TestWithParam<ControlloCase> {};

TEST_P(ControlloTest, StopsWithItsMessage) {
    const std::optional<QString> m = ControllaEsportazione(GetParam().c);
    // A missing message turns into "-", so the case fails with a readable difference.
    if (GetParam().messaggio) EXPECT_EQ(m.value_or("-"), QString::fromUtf8(GetParam().messaggio));
    else EXPECT_FALSE(m.has_value());
}

INSTANTIATE_TEST_SUITE_P(, ControlloTest, ::testing::ValuesIn(kControlli),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::exchange
