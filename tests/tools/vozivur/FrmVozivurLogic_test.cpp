// The four lists as the program reads them: the joined columns, the search by name and the
// reading again that keeps the row.
#include "tools/vozivur/FrmVozivurLogic.h"

#include "VozivurFixture.h"

#include "support/QStringPrinter.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

namespace ordivo::vozivur {
namespace {

using test::VozivurTest;

// Checks the lists on seeded rows: the joined address and phone columns, the lookup by name, the
// second reading of a list and the refusal to write. Rows are seeded through the writable archive
// and read through a separate session opened with lettura. RicercaVozivurica remembers the last
// text and moves the recordset it is given, so a search depends on the text before it and on the
// current row. RileggiElenco reads a list anew and looks for the same row by its code.
QString nomeCorrente(const db::Recordset& rs)
{
    return rs.eof() || rs.bof() ? QStringLiteral("<none>")
                                : rs.value(QStringLiteral("CMP_RAGSOC")).toString();
}

struct ColonneCase {
    const char* id;
    int elenco;
    const char* tabella;
    QVariantMap campi;
    QVariant indirizzo;
    QVariant telefoni;
    QVariant email;
};

class ColonneTest : public VozivurTest, public ::testing::WithParamInterface<ColonneCase> {};

TEST_P(ColonneTest, TheJoinedColumnsComeOutAsTheListShowsThem)
{
    const ColonneCase& c = GetParam();
    inserisci(QLatin1String(c.tabella), c.campi);
    db::Database ro = lettura();
    db::Recordset rs = ApriElenco(ro, c.elenco);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(QStringLiteral("CMP_INDIRIZZO")), c.indirizzo);
    EXPECT_EQ(rs.value(QStringLiteral("CMP_TELEFONI")), c.telefoni);
    EXPECT_EQ(rs.value(QStringLiteral("CMP_EMAIL")), c.email);
}

const QVariant kNull;

// For clients, firms and agents the address is street, postcode, town and bracketed province with
// a blank between them. A missing part drops out but its blanks stay, so "Via X" and "Roma" stand
// two blanks apart. A later phone brings its own " # ", which is why the first client's phones
// start with one, while a missing later phone adds none.
INSTANTIATE_TEST_SUITE_P(
    Elenchi, ColonneTest,
    ::testing::Values(
        // A missing part keeps its blank; a missing first phone leaves the joins.
        ColonneCase{"client_parts_missing", kElencoClienti, "CLIENTI",
                    {{"CODICE", "C1"}, {"RAGSOC", "ROSSI"}, {"INDIR", "Via X"}, {"LOC", "Roma"},
                     {"PROV", "RM"}, {"TEL_AB", "123"}, {"PORT", "456"}},
                    QStringLiteral("Via X  Roma (RM)"), QStringLiteral(" # 123 # 456"), kNull},
        ColonneCase{"client_all_empty", kElencoClienti, "CLIENTI",
                    {{"CODICE", "C2"}, {"RAGSOC", "VUOTO"}},
                    QStringLiteral("   "), QString(), kNull},
        ColonneCase{"firm_office_phone_and_fax", kElencoFornitori, "FORNIT",
                    {{"COD", "F1"}, {"RAGSOC", "DITTA"}, {"CAP", "20100"}, {"TEL_UFF", "02 1"},
                     {"FAX", "02 2"}, {"EMAIL", "a@b.it"}},
                    QStringLiteral(" 20100  "), QStringLiteral("02 1 # 02 2"),
                    QStringLiteral("a@b.it")},
        ColonneCase{"agent_first_phone", kElencoAgenti, "AGENTI",
                    {{"CODAGE", "A1"}, {"RAGSOC", "AGENTE"}, {"PROV", "MI"}, {"TEL_1", "333"},
                     {"TEL_AB", "444"}},
                    QStringLiteral("   (MI)"), QStringLiteral("333 # 444"), kNull},
        ColonneCase{"phone_book_two_home_phones", kElencoRubrica, "RUBRICA",
                    {{"COGNOME", "BIANCHI"}, {"CITTA", "Milano"}, {"TELUFF", "1"},
                     {"TELAB2", "2"}, {"FAX", "3"}, {"EMAIL", "x@y.it"}},
                    QStringLiteral(" Milano"), QStringLiteral("1 # 2 # 3"),
                    QStringLiteral("x@y.it")}),
    [](const auto& info) { return std::string(info.param.id); });

class RicercaTest : public VozivurTest {
protected:
    void SetUp() override
    {
        VozivurTest::SetUp();
        int n = 0;
        // Some names are decoys: read as Jet patterns, "5*" would also match 55 SRL, "[A]" would
        // match A SRL and "#1" would match 11 BAR. ROSSI MARIO is seeded before Rossi Luca, though
        // it follows it in name order.
        for (const char* nome : {"BIANCHI", "ROSSI MARIO", "Rossi Luca", "ROSSINI", "VERDI",
                                 "5* STELLE", "55 SRL", "[A] SRL", "A SRL", "#1 BAR", "11 BAR",
                                 "D\u00B4ANGELO", "\u00C0LFA"})
            cliente(QStringLiteral("C%1").arg(++n), QString::fromUtf8(nome));
        cliente(QStringLiteral("CN"), QVariant());  // a client without a name sorts first
        m_ro = lettura();
        m_rs = ApriElenco(m_ro, kElencoClienti);
    }
    QString cerca(const char* testo)
    {
        m_ricerca.Cerca(m_ro, kElencoClienti, m_rs, QString::fromUtf8(testo));
        return nomeCorrente(m_rs);
    }

    db::Database m_ro;
    db::Recordset m_rs;
    RicercaVozivurica m_ricerca;
};

TEST_F(RicercaTest, TheFirstSearchFindsTheFirstNameInNameOrder)
{
    EXPECT_EQ(cerca("ros"), QStringLiteral("Rossi Luca"));
}

TEST_F(RicercaTest, AGrowingTextSearchesAfterTheCurrentRow)
{
    // Rossi Luca, ROSSI MARIO and ROSSINI stand in this name order, and "r", "ro" and "ros" step
    // through them. "rossi m" has no match after ROSSINI and wraps to ROSSI MARIO; "ross" does not
    // begin with "rossi m", so it starts from the top.
    EXPECT_EQ(cerca("r"), QStringLiteral("Rossi Luca"));
    // The current row matching the longer text too is passed over, as the lookup always did.
    EXPECT_EQ(cerca("ro"), QStringLiteral("ROSSI MARIO"));
    EXPECT_EQ(cerca("ros"), QStringLiteral("ROSSINI"));
    // No later row matches: back to the first match.
    EXPECT_EQ(cerca("rossi m"), QStringLiteral("ROSSI MARIO"));
    // A text that does not begin with the last one searches from the top.
    EXPECT_EQ(cerca("ross"), QStringLiteral("Rossi Luca"));
}

TEST_F(RicercaTest, TheSameTextAgainMovesToTheNextMatchAndBackToTheFirst)
{
    // A repeated text begins with itself, so it follows the rule for a growing text: after the
    // third match the search wraps to the first.
    EXPECT_EQ(cerca("rossi"), QStringLiteral("Rossi Luca"));
    EXPECT_EQ(cerca("rossi"), QStringLiteral("ROSSI MARIO"));
    EXPECT_EQ(cerca("rossi"), QStringLiteral("ROSSINI"));
    EXPECT_EQ(cerca("rossi"), QStringLiteral("Rossi Luca"));
}

TEST_F(RicercaTest, PatternCharactersAreTakenLiterally)
{
    EXPECT_EQ(cerca("5*"), QStringLiteral("5* STELLE"));
    // A new object forgets the last text, so the next search starts as a first one.
    m_ricerca = {};
    EXPECT_EQ(cerca("[A]"), QStringLiteral("[A] SRL"));
    m_ricerca = {};
    EXPECT_EQ(cerca("#1"), QStringLiteral("#1 BAR"));
    m_ricerca = {};
    EXPECT_EQ(cerca("["), QStringLiteral("[A] SRL"));  // no unbalanced pattern refused
}

TEST_F(RicercaTest, AnApostropheSearchesForTheAcuteAccent)
{
    EXPECT_EQ(cerca("d'an"), QString::fromUtf8("D\u00B4ANGELO"));
    // The converted text is the one remembered, not the typed one.
    EXPECT_EQ(m_ricerca.ultimaRicerca(), QString::fromUtf8("d\u00B4an"));
}

TEST_F(RicercaTest, AccentedLettersMatchWithoutRegardToCase)
{
    EXPECT_EQ(cerca("\u00E0l"), QString::fromUtf8("\u00C0LFA"));
}

TEST_F(RicercaTest, AnUnknownTextStandsOnTheFirstRow)
{
    EXPECT_EQ(cerca("ros"), QStringLiteral("Rossi Luca"));
    // With no match the list goes to position 0, which holds the client with the null name, and
    // does not stay on Rossi Luca.
    m_ricerca.Cerca(m_ro, kElencoClienti, m_rs, QStringLiteral("zzz"));
    EXPECT_EQ(m_rs.absolutePosition(), 0);
    EXPECT_TRUE(m_rs.value(QStringLiteral("CMP_RAGSOC")).isNull());
}

TEST_F(RicercaTest, TheLastTextCarriesOverToAnotherList)
{
    inserisci(QStringLiteral("FORNIT"), {{"COD", "F1"}, {"RAGSOC", "ROSA SPA"}});
    inserisci(QStringLiteral("FORNIT"), {{"COD", "F2"}, {"RAGSOC", "ROSSI SRL"}});
    db::Recordset ditte = ApriElenco(m_ro, kElencoFornitori);
    ASSERT_EQ(nomeCorrente(ditte), QStringLiteral("ROSA SPA"));
    // This leaves "ros" as the last text. The same text on the firms then starts after ROSA SPA,
    // their current row, although ROSA SPA matches too.
    cerca("ros");
    // Begins with the last text: the next match after the firms' current row.
    m_ricerca.Cerca(m_ro, kElencoFornitori, ditte, QStringLiteral("ros"));
    EXPECT_EQ(nomeCorrente(ditte), QStringLiteral("ROSSI SRL"));
}

TEST_F(VozivurTest, ANameFarDownALongListIsFound)
{
    {
        // Groups the 3001 inserts in one transaction, committed and closed before the reading
        // session opens.
        db::Transaction tx(m_db);
        // Numbers padded to five digits make name order equal number order, so client i stands at
        // position i, counted from 0.
        for (int i = 0; i < 3000; ++i)
            cliente(QStringLiteral("K%1").arg(i, 5, 10, QChar(u'0')),
                    QStringLiteral("CLIENTE %1").arg(i, 5, 10, QChar(u'0')));
        cliente(QStringLiteral("Z1"), QStringLiteral("ZETA UNO"));
        tx.commit();
    }
    db::Database ro = lettura();
    db::Recordset rs = ApriElenco(ro, kElencoClienti);
    RicercaVozivurica ricerca;
    EXPECT_EQ(ricerca.Cerca(ro, kElencoClienti, rs, QStringLiteral("cliente 02999")), 2999);
    EXPECT_EQ(nomeCorrente(rs), QStringLiteral("CLIENTE 02999"));
    // The numbered clients fill positions 0 to 2999, so ZETA UNO is at 3000 and is the last row.
    EXPECT_EQ(ricerca.Cerca(ro, kElencoClienti, rs, QStringLiteral("z")), 3000);
    EXPECT_EQ(nomeCorrente(rs), QStringLiteral("ZETA UNO"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
}

TEST_F(VozivurTest, ReadingAgainKeepsTheRowOfTheSameCode)
{
    cliente(QStringLiteral("C1"), QStringLiteral("BIANCHI"));
    cliente(QStringLiteral("C2"), QStringLiteral("ROSSI"));
    cliente(QStringLiteral("C3"), QStringLiteral("ROSSI"));
    db::Database ro = lettura();
    db::Recordset rs = ApriElenco(ro, kElencoClienti);
    RicercaVozivurica ricerca;
    ricerca.Cerca(ro, kElencoClienti, rs, QStringLiteral("rossi"));
    // The second search passes from C2 to C3; the two share a name, so the code is what tells
    // which row is kept.
    ricerca.Cerca(ro, kElencoClienti, rs, QStringLiteral("rossi"));
    ASSERT_EQ(ChiaveCorrente(rs, kElencoClienti), QVariant(QStringLiteral("C3")));
    // Another workstation adds clients before it and one more of the same name.
    cliente(QStringLiteral("C0"), QStringLiteral("ALFA"));
    cliente(QStringLiteral("C4"), QStringLiteral("ROSSI"));
    // ALFA sorts first and pushes C3 down, so the row has to be found by its code and not by its
    // old position.
    ElencoRiletto r = RileggiElenco(ro, kElencoClienti, rs);
    EXPECT_EQ(r.rs.recordCount(), 5);
    EXPECT_EQ(ChiaveCorrente(r.rs, kElencoClienti), QVariant(QStringLiteral("C3")));
    EXPECT_EQ(r.posizione, r.rs.absolutePosition());
    // The row gone: the same place.
    m_db.execute(QStringLiteral("DELETE * FROM CLIENTI WHERE CODICE='C3'"),
                 db::ExecuteMode::FailOnError);
    // With C3 gone there is no code to find, so the position is kept instead, now among four rows
    // where there were five.
    const int prima = r.posizione;
    ElencoRiletto dopo = RileggiElenco(ro, kElencoClienti, r.rs);
    EXPECT_EQ(dopo.posizione, prima);
    EXPECT_EQ(dopo.rs.recordCount(), 4);
}

TEST_F(VozivurTest, TheListsWriteNothing)
{
    cliente(QStringLiteral("C1"), QStringLiteral("BIANCHI"));
    db::Database ro = lettura();
    db::Recordset rs = ApriElenco(ro, kElencoClienti);
    EXPECT_THROW(ro.execute(QStringLiteral("DELETE * FROM CLIENTI"),
                            db::ExecuteMode::FailOnError),
                 ordivo::Error);
}

}  // namespace
}  // namespace ordivo::vozivur
