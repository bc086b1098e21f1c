// The master-data merge of a received package into a real main archive (file or server): which
// tables a box merges, add-only and overwrite, the newer row kept, the counters left to the
// archive, keys found as they are, and a refused row taking the whole integration back.
#include "exchange/agents/InAgentiUnione.h"

#include "PackageFixture.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/RigaTabella.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace ordivo::exchange {
namespace {

// A moment in March 2025, at noon unless told otherwise. UTC keeps the order of two stamps
// independent of the time zone of the machine running the tests.
QDateTime momento(int giorno, int ora = 12)
{
    return QDateTime(QDate(2025, 3, giorno), QTime(ora, 0), Qt::UTC);
}

// m_db, from the base fixture, is the main archive that receives the rows; m_ricevuto is the
// package archive they come from. A test fills both, calls integra and then reads m_db.
class UnioneTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        const QString package = m_dir.file("Q7321_AB.mdb");
        test::writePackageArchive(package, "PKG");
        m_ricevuto = db::Database::open(package);
    }
    // The values of one field of the rows the condition finds, in key order.
    QStringList valori(const QString& campo, const QString& tabella, const QString& dove,
                       const QVariantList& parametri = {})
    {
        // Field, table and condition are pasted into the statement and only parametri are bound,
        // so values with quotes belong there. The condition comes last, which lets a caller end it
        // with an ORDER BY. The three-argument arg() replaces in one pass, so a % inside the
        // condition is left as it is.
        db::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT %1 AS V FROM %2 WHERE %3")
                                                  .arg(campo, tabella, dove),
                                              db::RecordsetType::Snapshot, parametri);
        QStringList v;
        // Null gets a text of its own, otherwise it would read the same as an empty string.
        for (; !rs.eof(); rs.moveNext())
            v << (rs.value(0).isNull() ? QStringLiteral("<null>") : rs.value(0).toString());
        return v;
    }
    QStringList ragioni(const QString& codice)
    {
        // The code is bound, so O'BRIEN needs no doubled apostrophe here and the check doesn't
        // lean on the quoting under test.
        return valori("RAGSOC", "CLIENTI", "CODICE = ?", {codice});
    }
    // Ticks only the boxes given. soloNuovi true adds missing rows and leaves known ones alone;
    // false also overwrites. The status texts pile up in m_stato over repeated calls within one
    // test.
    EsitoIntegrazione integra(std::initializer_list<GruppoRicezione> gruppi, bool soloNuovi)
    {
        OpzioniRicezione opzioni;
        for (GruppoRicezione g : gruppi) opzioni.gruppi[g] = true;
        opzioni.soloNuovi = soloNuovi;
        opzioni.stato = [this](const QString& testo) { m_stato << testo; };
        return IntegraArchivi(m_ricevuto, m_db, opzioni, passiIntegrazione(), {});
    }
    void cliente(db::Database& db, const QString& codice, const QString& ragione,
                 const QVariant& stamp = {})
    {
        // With no stamp given, LASTUPDATE is passed as an invalid QVariant, which stands for Null.
        test::RigaTabella(db, "CLIENTI",
                          {{"CODICE", codice}, {"RAGSOC", ragione}, {"LASTUPDATE", stamp}});
    }
    db::Database m_ricevuto;
    QStringList m_stato;
};

// A row of every exchanged table under key "K" (numbers 1, dates the 1st).
void rigaPerTabella(db::Database& db)
{
    for (const RigaTabelleScambio& r : TabelleScambio()) {
        if (r.tabella.isEmpty()) continue;
        const CampiChiave k = ScomponiChiave(r);
        QVariantMap campi;
        for (int i = 0; i < k.conta; ++i) {
            const CampoChiave& c = k.campi[size_t(i)];
            // The value follows the type letter of the key field: DESTINAZ, with "C,CODCLI#N,NUM",
            // gets CODCLI "K" and NUM 1. Each branch is wrapped in QVariant because the
            // conditional operator needs one common type.
            campi.insert(c.nome, c.tipo == u'N'   ? QVariant(1)
                                 : c.tipo == u'D' ? QVariant(momento(1))
                                                  : QVariant("K"));
        }
        test::RigaTabella(db, r.tabella, campi);
    }
}

TEST_F(UnioneTest, OnlyTheTickedGroupsTablesArrive)
{
    // All 35 tables get a row in the package, so a table that stays empty in the archive was left
    // out by its box and not for want of data.
    rigaPerTabella(m_ricevuto);
    ASSERT_TRUE(integra({kClienti, kTabelleBase}, true).ok);
    for (const RigaTabelleScambio& r : TabelleScambio()) {
        if (r.tabella.isEmpty()) continue;
        const CampiChiave k = ScomponiChiave(r);
        // The row is looked up by its last key field alone, with the value rigaPerTabella gave it:
        // 1 for a number, "K" for a text.
        const CampoChiave& ultimo = k.campi[size_t(k.conta - 1)];
        const QVariant chiave = ultimo.tipo == u'N' ? QVariant(1) : QVariant("K");
        const int attese = r.gruppo == "C" || r.gruppo == "T" ? 1 : 0;
        EXPECT_EQ(valori("1", r.tabella, ultimo.nome + " = ?", {chiave}).size(), attese)
            << r.tabella.toStdString();
    }
    // Each table is told as it starts, the group's in list order.
    QStringList tabelle;
    // The table name is the second blank-separated word of each status text.
    for (const QString& s : m_stato) tabelle << s.section(' ', 1, 1);
    EXPECT_EQ(tabelle.mid(0, 6), QStringList({"CLIDITT", "CLIENTI", "CONTATTI_DITTE", "DESTINAZ",
                                              "REGOLE", "STORCLI"}));
    // Six client tables and twenty of group T. CAUSMAG opens the whole list yet comes seventh
    // here, so the order is group by group and list order holds only inside a group.
    EXPECT_EQ(tabelle.size(), 26);
    EXPECT_EQ(tabelle.value(6), "CAUSMAG");
    EXPECT_EQ(tabelle.value(25), "RILPREZZI");
}

TEST_F(UnioneTest, AddOnlyAddsNewClientsAndLeavesKnownOnes)
{
    // Neither C1 carries a stamp, a pair that would be overwritten if add-only were off, so it is
    // add-only that keeps "archivio".
    cliente(m_db, "C1", "archivio");
    cliente(m_ricevuto, "C1", "pacchetto");
    cliente(m_ricevuto, "C2", "nuovo");
    ASSERT_TRUE(integra({kClienti}, true).ok);
    EXPECT_EQ(ragioni("C1"), QStringList({"archivio"}));
    EXPECT_EQ(ragioni("C2"), QStringList({"nuovo"}));
}

struct StampCase {
    const char* id;
    QVariant principale, ricevuto;
    // The RAGSOC that C1 must have after the merge: "archivio" if the main row was kept,
    // "pacchetto" if it was overwritten.
    const char* resta;
};

// The main row survives only when both stamps are there and its own is strictly later. Equal
// stamps overwrite, and so does a missing stamp on either side. The hour counts: 18:00 on the 4th
// beats 09:00 on the same day.
const StampCase kStamps[] = {
    {"main_newer_kept", momento(5), momento(4), "archivio"},
    {"main_older_overwritten", momento(4), momento(5), "pacchetto"},
    {"equal_overwritten", momento(4), momento(4), "pacchetto"},
    {"same_day_later_hour_kept", momento(4, 18), momento(4, 9), "archivio"},
    {"main_unstamped_overwritten", {}, momento(4), "pacchetto"},
    {"received_unstamped_overwrites", momento(4), {}, "pacchetto"},
    {"neither_stamped_overwritten", {}, {}, "pacchetto"},
};

// GoogleTest finds this by argument-dependent lookup and prints the id; without it a failing case
// would be shown as raw bytes.
void PrintTo(const StampCase& c, std::ostream* os) { *os << c.id; }

// The fixture already descends from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class UnioneStampTest : public UnioneTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(UnioneStampTest, OverwriteKeepsOnlyANewerMainRow)
{
    cliente(m_db, "C1", "archivio", GetParam().principale);
    cliente(m_ricevuto, "C1", "pacchetto", GetParam().ricevuto);
    // C2 is unknown to the archive, so it has to arrive whatever the stamps of C1 say.
    cliente(m_ricevuto, "C2", "nuovo");
    ASSERT_TRUE(integra({kClienti}, false).ok);
    EXPECT_EQ(ragioni("C1"), QStringList({GetParam().resta}));
    EXPECT_EQ(ragioni("C2"), QStringList({"nuovo"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnioneStampTest, ::testing::ValuesIn(kStamps),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(UnioneTest, OverwriteTakesEveryReceivedFieldNullAndLetterCaseIncluded)
{
    test::RigaTabella(m_db, "CLIENTI",
                      {{"CODICE", "C1"}, {"RAGSOC", "rossi srl"}, {"LOC", "Roma"}, {"CAP", "1"}});
    // LOC is left out and so is Null in the package, and that Null must replace "Roma". The two
    // names differ only in letter case, so a comparison that ignores case would take them for
    // equal and leave the old one.
    test::RigaTabella(m_ricevuto, "CLIENTI",
                      {{"CODICE", "C1"}, {"RAGSOC", "ROSSI SRL"}, {"CAP", "1"}});
    ASSERT_TRUE(integra({kClienti}, false).ok);
    EXPECT_EQ(valori("LOC", "CLIENTI", "CODICE = 'C1'"), QStringList({"<null>"}));
    EXPECT_EQ(ragioni("C1"), QStringList({"ROSSI SRL"}));
}

// A known row's field as the package changes it, or leaves it, for each kind of field the
// merge tells equal from the stored values: every change arrives, however small.
struct CampoCase {
    const char* id;
    const char* campo;
    QVariant principale, ricevuto;
    // The value expected in the archive as valori gives it: UTF-8 text, with "<null>" for Null.
    const char* resta;
};

const CampoCase kCampi[] = {
    {"text_same", "RAGSOC", "Rossi", "Rossi", "Rossi"},
    {"text_letter_case", "RAGSOC", "rossi", "Rossi", "Rossi"},
    {"text_accent", "RAGSOC", "Citta", QString::fromUtf8("Citt\xc3\xa0"), "Citt\xc3\xa0"},
    {"text_to_null", "LOC", "Roma", QVariant(), "<null>"},
    {"null_to_text", "LOC", QVariant(), "Roma", "Roma"},
    {"null_stays_null", "LOC", QVariant(), QVariant(), "<null>"},
    {"memo_changed", "NOTE", "prima visita", "seconda visita", "seconda visita"},
    {"integer_changed", "ADDETTI", 5, 6, "6"},
    {"integer_to_null", "ADDETTI", 5, QVariant(), "<null>"},
    {"null_to_integer", "ADDETTI", QVariant(), 0, "0"},
    {"double_same", "FIDO", 1000.5, 1000.5, "1000.5"},
    {"double_last_digit", "FIDO", 0.3, 0.1 + 0.2, "0.30000000000000004"},
    {"single_changed", "SC1", 10.0, 12.5, "12.5"},
};

void PrintTo(const CampoCase& c, std::ostream* os) { *os << c.id; }

class UnioneCampoTest : public UnioneTest, public ::testing::WithParamInterface<CampoCase> {};

TEST_P(UnioneCampoTest, AKnownRowTakesEveryChangeOfAField)
{
    const CampoCase& c = GetParam();
    // The other fields the same on both sides, one of them after the field in the table.
    const QVariantMap principale = {{"CODICE", "C1"}, {"ZONA", "Nord"}, {c.campo, c.principale}};
    QVariantMap ricevuto = principale;
    // insert replaces the value copied from the main row, so the two rows differ in this one field
    // at most.
    ricevuto.insert(c.campo, c.ricevuto);
    test::RigaTabella(m_db, "CLIENTI", principale);
    test::RigaTabella(m_ricevuto, "CLIENTI", ricevuto);
    ASSERT_TRUE(integra({kClienti}, false).ok);
    EXPECT_EQ(valori(c.campo, "CLIENTI", "CODICE = 'C1'"),
              QStringList({QString::fromUtf8(c.resta)}));
    // ZONA is the same on both sides and has to stay so; a value written to the wrong field would
    // show up here.
    EXPECT_EQ(valori("ZONA", "CLIENTI", "CODICE = 'C1'"), QStringList({"Nord"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnioneCampoTest, ::testing::ValuesIn(kCampi),
                         [](const auto& info) { return std::string(info.param.id); });

// STORCLI is judged by DATA where CLIENTI uses LASTUPDATE. P1 is dated the 9th in the archive and
// the 2nd in the package, so its 5 stays. P2 exists only in the package and brings 1. P3 is dated
// the 1st against the 2nd, so the package's 7 replaces the 5.
TEST_F(UnioneTest, PurchaseHistoryComparesItsDate)
{
    const QVariantMap chiave = {{"CODCLI", "C1"}, {"DITTA", "F1"}, {"CODPRO", "P1"}};
    QVariantMap principale = chiave, ricevuto = chiave;
    principale.insert("DATA", momento(9));
    principale.insert("QTA", 5);
    ricevuto.insert("DATA", momento(2));
    ricevuto.insert("QTA", 1);
    test::RigaTabella(m_db, "STORCLI", principale);
    test::RigaTabella(m_ricevuto, "STORCLI", ricevuto);
    // The same maps are changed and written again, so a field not touched here keeps its value: P2
    // and P3 still carry the 2nd as their received date.
    ricevuto.insert("CODPRO", "P2");
    test::RigaTabella(m_ricevuto, "STORCLI", ricevuto);
    principale.insert("CODPRO", "P3");
    principale.insert("DATA", momento(1));
    test::RigaTabella(m_db, "STORCLI", principale);
    ricevuto.insert("CODPRO", "P3");
    ricevuto.insert("QTA", 7);
    test::RigaTabella(m_ricevuto, "STORCLI", ricevuto);
    ASSERT_TRUE(integra({kClienti}, false).ok);
    EXPECT_EQ(valori("QTA", "STORCLI", "CODCLI = 'C1' ORDER BY CODPRO"),
              QStringList({"5", "1", "7"}));
}

TEST_F(UnioneTest, ARowWithoutItsLastKeyOrWithAnEmptyOneFieldKeyIsPassedOver)
{
    // NUM is the last key of DESTINAZ and is missing here, so the row can't be told from others of
    // the same client and is left out. The next row has its NUM and arrives.
    test::RigaTabella(m_ricevuto, "DESTINAZ", {{"CODCLI", "C1"}, {"RAG", "senza numero"}});
    test::RigaTabella(m_ricevuto, "DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 2}, {"RAG", "due"}});
    // An empty text as the only key yields an empty search condition, as the one_empty_text case
    // shows, so there is nothing to look the row up by.
    cliente(m_ricevuto, "", "senza codice");
    ASSERT_TRUE(integra({kClienti}, false).ok);
    EXPECT_EQ(valori("RAG", "DESTINAZ", "CODCLI = 'C1'"), QStringList({"due"}));
    EXPECT_EQ(valori("RAGSOC", "CLIENTI", "RAGSOC = 'senza codice'"), QStringList());
}

TEST_F(UnioneTest, KeysFindTheirOwnRowsOnASecondReceive)
{
    cliente(m_db, "O'BRIEN", "archivio");
    cliente(m_ricevuto, "O'BRIEN", "pacchetto");
    // CODCLI is missing but NUM, the last key, is there, so this row is merged. Its Null must also
    // be matched on the second pass, or the row would be added twice.
    test::RigaTabella(m_ricevuto, "DESTINAZ", {{"NUM", 3}, {"RAG", "senza cliente"}});
    // The stamp has an hour, 10:00, while the written condition carries only the day. The note
    // must still be found again.
    test::RigaTabella(m_ricevuto, "NOTECLI", {{"CODCLI", "C1"}, {"DATA", momento(7, 10)},
                                              {"AGENTE", "05"}, {"TESTO", "visita"}});
    // The first pass adds or overwrites, and the second meets its own rows. One value per lookup
    // afterwards means that no key missed its row and added a copy.
    for (int volta = 0; volta < 2; ++volta)
        ASSERT_TRUE(integra({kAttivita, kClienti}, false).ok);
    EXPECT_EQ(ragioni("O'BRIEN"), QStringList({"pacchetto"}));
    EXPECT_EQ(valori("RAG", "DESTINAZ", "NUM = 3"), QStringList({"senza cliente"}));
    EXPECT_EQ(valori("TESTO", "NOTECLI", "CODCLI = 'C1'"), QStringList({"visita"}));
}

// ID_CONTATTO is a counter, so the archive gives its own number and the 9999 is dropped.
// ID_LISTINO and IDCOLORE hold texts and must be copied, so a name beginning with ID isn't enough
// to skip a field.
TEST_F(UnioneTest, LongIdCountersStayTheArchivesTextIdsAreCopied)
{
    test::RigaTabella(m_ricevuto, "CONTATTI_DITTE", {{"ID_CONTATTO", 9999}, {"COD_DITTA", "F1"},
                                                     {"TIPO", "A"}, {"NOMINATIVO", "Rossi"}});
    test::RigaTabella(m_ricevuto, "CLIDITT",
                      {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"ID_LISTINO", "L7"}});
    test::RigaTabella(m_ricevuto, "COLORI", {{"IDCOLORE", "ROSSO"}});
    ASSERT_TRUE(integra({kClienti, kTabelleBase}, true).ok);
    const QStringList id = valori("ID_CONTATTO", "CONTATTI_DITTE", "COD_DITTA = 'F1'");
    // Stops the test if no row arrived, since front() on an empty list is undefined.
    ASSERT_EQ(id.size(), 1);
    EXPECT_NE(id.front(), "9999");
    EXPECT_EQ(valori("ID_LISTINO", "CLIDITT", "CODCLI = 'C1'"), QStringList({"L7"}));
    EXPECT_EQ(valori("IDCOLORE", "COLORI", "IDCOLORE = 'ROSSO'"), QStringList({"ROSSO"}));
}

TEST_F(UnioneTest, ClientsAndFirmsLeftInactiveNullBecomeActive)
{
    // This firm is already in the main archive and the package holds none, and FORNIT isn't in the
    // clients' group either. Its 0 therefore comes from a pass over the archive itself, not from a
    // merged row.
    test::RigaTabella(m_db, "FORNIT", {{"COD", "F1"}});
    cliente(m_ricevuto, "C1", "nuovo");
    ASSERT_TRUE(integra({kClienti}, true).ok);
    EXPECT_EQ(valori("INATTIVO", "CLIENTI", "CODICE = 'C1'"), QStringList({"0"}));
    EXPECT_EQ(valori("INATTIVO", "FORNIT", "COD = 'F1'"), QStringList({"0"}));
}

TEST_F(UnioneTest, ARefusedRowTakesTheWholeIntegrationBack)
{
    // CLIDITT comes before CLIENTI in the group, so this row and client C1 are already written
    // when C2 is refused. Both must be gone afterwards.
    test::RigaTabella(m_ricevuto, "CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}});
    cliente(m_ricevuto, "C1", "primo");
    // A package from an archive whose postal codes are wider than this one's.
    db::Field cap = m_ricevuto.tableDef("CLIENTI").fields.at(
        size_t(m_ricevuto.tableDef("CLIENTI").fieldPosition("CAP")));
    // The definition is widened only in the package, so forty digits fit there and are too long
    // for the archive's CAP.
    cap.size = 40;
    m_ricevuto.alterField("CLIENTI", "CAP", cap);
    test::RigaTabella(m_ricevuto, "CLIENTI", {{"CODICE", "C2"}, {"CAP", QString(40, u'9')}});
    const EsitoIntegrazione esito = integra({kAttivita, kClienti}, true);
    ASSERT_FALSE(esito.ok);
    // The message has to lead the user to the row: the box, the table, the key written as a search
    // condition and the field. Two boxes are ticked, so naming "Clienti" also picks the one that
    // failed.
    for (const char* parte : {"\"Clienti\"", "3163", "CLIENTI", "CODICE='C2'", "campo CAP"})
        EXPECT_TRUE(esito.messaggio.contains(QLatin1String(parte))) << esito.messaggio.toStdString();
    EXPECT_EQ(ragioni("C1"), QStringList());
    EXPECT_EQ(valori("CODDIT", "CLIDITT", "CODCLI = 'C1'"), QStringList());
    // A transaction left open would hold back whatever is written to the archive next.
    EXPECT_EQ(m_db.transactionLevel(), 0);
}

}  // namespace
}  // namespace ordivo::exchange
