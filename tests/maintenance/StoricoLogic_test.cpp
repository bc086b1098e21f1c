// The purchase history on a real archive: the cleanup against its limit date and the orphans
// of clients, firms and products, with the client-firm terms; the rebuild from the order rows
// with its destinations, its first rows and its chunks.
#include "maintenance/PulsTorLogic.h"
#include "maintenance/RicStorcliLogic.h"
#include "maintenance/SostituisciConCompattato.h"

#include "UpkeepRows.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Recordset.h"

#include <QDir>
#include <QFileInfo>

namespace ordivo::maintenance {
namespace {

using test::count;
using test::seed;

const QDate kLimite(2020, 1, 1);

class StoricoTest : public test::ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        for (const char* cliente : {"C1", "D'A"})
            seed(m_db, "CLIENTI", {{"CODICE", cliente}});
        for (const char* ditta : {"F1", "F2"})
            seed(m_db, "FORNIT", {{"COD", ditta}});
        seed(m_db, "PRODOTTI", {{"CODICE", "P1"}, {"FORNITORE", "F1"}});
        seed(m_db, "PRODOTTI", {{"CODICE", "P'2"}, {"FORNITORE", "F1"}});
    }
    void storico(const QVariant& cliente, const QVariant& ditta, const QVariant& prodotto,
                 const QVariant& data, const QVariant& dest = 0)
    {
        seed(m_db, "STORCLI", {{"CODCLI", cliente}, {"DITTA", ditta}, {"CODPRO", prodotto},
                               {"DATA", data}, {"DEST", dest}});
    }
    int n(const QString& sql, const QVariantList& p = {}) { return count(m_db, sql, p); }
    EsitoPulsTor pulisci()
    {
        return EseguiPuliziaStorico(m_db, mainPath(), dataFolder(), kLimite);
    }
};

struct StoricoCase {
    const char* id;
    const char* cliente;  // nullptr: Null
    const char* ditta;
    const char* prodotto;
    QDate data;           // invalid: Null
    bool resta;
};

const StoricoCase kStorico[] = {
    {"on_the_limit", "C1", "F1", "P1", kLimite, true},
    {"after_the_limit", "C1", "F1", "P1", QDate(2024, 5, 1), true},
    {"day_before", "C1", "F1", "P1", QDate(2019, 12, 31), false},
    {"no_date", "C1", "F1", "P1", QDate(), false},
    {"client_gone", "C9", "F1", "P1", kLimite, false},
    {"no_client", nullptr, "F1", "P1", kLimite, false},
    {"no_firm", "C1", nullptr, "P1", kLimite, false},
    {"firm_gone", "C1", "F9", "P1", kLimite, false},
    {"product_unknown", "C1", "F1", "P9", kLimite, false},
    {"no_product", "C1", "F1", nullptr, kLimite, false},
    // The product is looked up by its code alone, whatever the firm.
    {"product_of_another_firm", "C1", "F2", "P1", kLimite, true},
    {"apostrophes_are_values", "D'A", "F1", "P'2", kLimite, true},
    {"apostrophe_client_gone", "D'B", "F1", "P'2", kLimite, false},
};

class PulsTorCaseTest : public StoricoTest, public ::testing::WithParamInterface<StoricoCase> {};

TEST_P(PulsTorCaseTest, RowKeptOrDeleted)
{
    const StoricoCase& c = GetParam();
    auto v = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
    storico(v(c.cliente), v(c.ditta), v(c.prodotto),
            c.data.isValid() ? QVariant(c.data) : QVariant());
    const EsitoPulsTor esito = pulisci();
    ASSERT_TRUE(esito.eseguito) << esito.errore.toStdString();
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM STORCLI")), c.resta ? 1 : 0);
    EXPECT_EQ(esito.storico, c.resta ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(, PulsTorCaseTest, ::testing::ValuesIn(kStorico),
                         [](const auto& info) { return std::string(info.param.id); });

// The terms of clients or firms that are gone go too, counted apart; with an empty history.
TEST_F(StoricoTest, TermsCleanedAndCountedOnTheirOwnLine)
{
    for (const auto& [cliente, ditta] :
         {std::pair<QVariant, QVariant>{"C1", "F1"}, {"D'A", "F2"}, {"C9", "F1"}, {"C1", "F9"},
          {QVariant(), "F1"}, {"C1", QVariant()}})
        seed(m_db, "CLIDITT", {{"CODCLI", cliente}, {"CODDIT", ditta}});
    const EsitoPulsTor esito = pulisci();
    ASSERT_TRUE(esito.eseguito);
    EXPECT_EQ(esito.storico, 0);
    EXPECT_EQ(esito.condizioni, 4);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CLIDITT WHERE CODCLI IN ('C1', 'D''A') "
                               "AND CODDIT IN ('F1', 'F2')")),
              2);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM CLIDITT")), 2);
    EXPECT_EQ(MessaggioPulsTor(esito), QStringLiteral("Operazione terminata. Eliminate 0 righe\r"
                                                      "Condizioni cliente-ditta eliminate: 4"));
}

// The safety copy holds the archive as it was before the deletions.
TEST_F(StoricoTest, SafetyCopyTakenBeforeDeleting)
{
    storico("C9", "F1", "P1", kLimite);
    storico("C1", "F1", "P1", kLimite);
    const EsitoPulsTor esito = pulisci();
    ASSERT_TRUE(esito.eseguito);
    EXPECT_EQ(esito.storico, 1);
    const QString copia = QDir(dataFolder()).filePath(QString::fromLatin1(kOldDataName));
    ASSERT_TRUE(QFileInfo::exists(copia));
    if (!db::isServerLocation(mainPath())) {
        db::Database vecchio = db::Database::open(copia);
        EXPECT_EQ(count(vecchio, QStringLiteral("SELECT COUNT(*) FROM STORCLI")), 2);
    }
}

// A copy that cannot be made stops the run before anything is deleted.
TEST_F(StoricoTest, NoCopyNothingDeleted)
{
    storico("C9", "F1", "P1", kLimite);
    const QString bloccata = QDir(dataFolder()).filePath(QStringLiteral("nessuna/cartella"));
    const EsitoPulsTor esito = EseguiPuliziaStorico(m_db, mainPath(), bloccata, kLimite);
    EXPECT_FALSE(esito.eseguito);
    EXPECT_TRUE(esito.errore.startsWith(QStringLiteral("Impossibile fare la copia di sicurezza")))
        << esito.errore.toStdString();
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM STORCLI")), 1);
}

struct LimiteCase {
    const char* id;
    const char* testo;
    QDate limite;  // invalid: "Data non valida"
};

const LimiteCase kLimiti[] = {
    {"as_shown", "01/01/2000", QDate(2000, 1, 1)},
    {"blanks_around", " 31/12/2019 ", QDate(2019, 12, 31)},
    {"letters", "abc", QDate()},
    {"empty", "", QDate()},
    {"no_such_day", "31/02/2020", QDate()},
};

class LimiteTest : public ::testing::TestWithParam<LimiteCase> {};

TEST_P(LimiteTest, BoxReadAsDate)
{
    const LimiteCase& c = GetParam();
    const std::optional<QDate> limite = LimitePulsTor(QString::fromLatin1(c.testo));
    EXPECT_EQ(limite.has_value(), c.limite.isValid());
    if (limite) {
        EXPECT_EQ(*limite, c.limite);
    }
}

INSTANTIATE_TEST_SUITE_P(, LimiteTest, ::testing::ValuesIn(kLimiti),
                         [](const auto& info) { return std::string(info.param.id); });

// Order rows: header id, row number, client, firm, product, header destination (Null allowed).
class RicStorcliTest : public StoricoTest {
protected:
    void testata(int id, const QVariant& dest, const QString& cliente = QStringLiteral("C1"))
    {
        seed(m_db, "VENDITE", {{"ID_KEY", id}, {"NUMORD", QString::number(id)},
                               {"DATA", QDate(2025, 1, 1).addDays(id)}, {"CODCLI", cliente},
                               {"DITTA", "F1"}, {"DEST", dest}});
    }
    void riga(int id, const QVariant& numero, const QString& prodotto, double qta,
              const QString& cliente = QStringLiteral("C1"))
    {
        seed(m_db, "DETT_ORD", {{"ID_KEY", id}, {"RIGA", numero}, {"CODCLI", cliente},
                                {"DITTA", "F1"}, {"CODPRO", prodotto}, {"QTA", qta},
                                {"DATA", QDate(2025, 1, 1).addDays(id)}});
    }
    int righe(const char* where)
    {
        return n(QStringLiteral("SELECT COUNT(*) FROM STORCLI WHERE ") + QString::fromLatin1(where));
    }
    double qta(const char* where)
    {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT QTA FROM STORCLI WHERE ") + QString::fromLatin1(where),
            db::RecordsetType::Snapshot);
        EXPECT_EQ(rs.recordCount(), 1) << where;
        return rs.eof() ? -1 : rs.value(0).toDouble();
    }
};

TEST_F(RicStorcliTest, DestinationsOneAndTwoGiveTwoRowsAndASecondRunNone)
{
    testata(1, 1);
    testata(2, 2);
    riga(1, 1, QStringLiteral("P1"), 3);
    riga(2, 1, QStringLiteral("P1"), 4);
    const EsitoRicStorcli prima = EseguiRicStorcli(m_db);
    EXPECT_EQ(prima.totale, 2);
    EXPECT_EQ(prima.elaborati, 2);
    EXPECT_EQ(prima.aggiunti, 2);
    EXPECT_EQ(qta("DEST = 1"), 3);
    EXPECT_EQ(qta("DEST = 2"), 4);
    const EsitoRicStorcli dopo = EseguiRicStorcli(m_db);
    EXPECT_EQ(dopo.aggiunti, 0);
    EXPECT_EQ(righe("1 = 1"), 2);
    EXPECT_EQ(RigaAvanzamentoRicStorcli(dopo), QStringLiteral("Elaborato record 2 di 2. Aggiunti:0"));
}

// Destination 0 (or Null) is found by a history row of any destination: none is added.
TEST_F(RicStorcliTest, DestinationZeroMatchesAnyDestination)
{
    storico("C1", "F1", "P1", kLimite, 5);
    testata(1, 0);
    testata(2, QVariant());
    riga(1, 1, QStringLiteral("P1"), 3);
    riga(2, 1, QStringLiteral("P1"), 4);
    EXPECT_EQ(EseguiRicStorcli(m_db).aggiunti, 0);
    EXPECT_EQ(righe("1 = 1"), 1);
}

// The first row by header key and row number gives the values, whatever the order stored;
// a Null destination is destination 0.
TEST_F(RicStorcliTest, FirstRowByHeaderAndRowNumber)
{
    testata(3, QVariant());
    testata(2, 0);
    riga(3, 1, QStringLiteral("P1"), 30);
    riga(2, 7, QStringLiteral("P1"), 27);
    riga(2, 2, QStringLiteral("P1"), 22);
    riga(2, 9, QStringLiteral("P'2"), 29);
    riga(2, QVariant(), QStringLiteral("P'2"), 20);  // no row number comes first
    EXPECT_EQ(EseguiRicStorcli(m_db).aggiunti, 2);
    EXPECT_EQ(qta("CODPRO = 'P1' AND DEST = 0"), 22);
    EXPECT_EQ(qta("CODPRO = 'P''2' AND DEST = 0"), 20);
}

struct OrdineCase {
    const char* id;
    int primaDest;    // destination of header 1 (met first)
    int secondaDest;  // destination of header 2
    const char* attese;  // destinations of the rows added, in order
};

// Row by row, the first row met adds its combination; a later destination 0 then finds it,
// while a destination 1 after a destination 0 does not.
const OrdineCase kOrdine[] = {
    {"other_before_zero", 1, 0, "1"},
    {"zero_before_other", 0, 1, "0,1"},
    {"two_others", 1, 2, "1,2"},
    {"zero_twice", 0, 0, "0"},
};

class OrdineTest : public RicStorcliTest, public ::testing::WithParamInterface<OrdineCase> {};

TEST_P(OrdineTest, DestinationsAsTheSearchOverTheGrowingHistory)
{
    const OrdineCase& c = GetParam();
    testata(1, c.primaDest);
    testata(2, c.secondaDest);
    riga(1, 1, QStringLiteral("P1"), 1);
    riga(2, 1, QStringLiteral("P1"), 2);
    EseguiRicStorcli(m_db);
    db::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT DEST FROM STORCLI ORDER BY DEST"),
                                          db::RecordsetType::Snapshot);
    QStringList dest;
    for (; !rs.eof(); rs.moveNext())
        dest << rs.value(0).toString();
    EXPECT_EQ(dest.join(u','), QString::fromLatin1(c.attese));
}

INSTANTIATE_TEST_SUITE_P(, OrdineTest, ::testing::ValuesIn(kOrdine),
                         [](const auto& info) { return std::string(info.param.id); });

// Chunks of one client each: the counts add up and every client is rebuilt; rows of no
// client, firm or product are counted but add nothing; apostrophes are values.
TEST_F(RicStorcliTest, ChunksCountEveryRowAndAddEachOnce)
{
    const QString clienti[] = {QStringLiteral("C1"), QStringLiteral("D'A"), QStringLiteral("C2")};
    int id = 1;
    for (const QString& cliente : clienti) {
        testata(id, 0, cliente);
        riga(id, 1, QStringLiteral("P1"), 1, cliente);
        riga(id, 2, QStringLiteral("P'2"), 1, cliente);
        ++id;
    }
    testata(id, 0);
    seed(m_db, "DETT_ORD", {{"ID_KEY", id}, {"RIGA", 1}, {"DITTA", "F1"}, {"CODPRO", "P1"}});
    seed(m_db, "DETT_ORD", {{"ID_KEY", id}, {"RIGA", 2}, {"CODCLI", "C1"}, {"DITTA", "F1"}});
    seed(m_db, "DETT_ORD", {{"ID_KEY", 99}, {"RIGA", 1}, {"CODCLI", "C1"}, {"DITTA", "F1"},
                            {"CODPRO", "P9"}});  // no header: not an order row
    std::vector<EsitoRicStorcli> passi;
    const EsitoRicStorcli esito =
        EseguiRicStorcli(m_db, [&](const EsitoRicStorcli& e) { passi.push_back(e); }, 1);
    EXPECT_EQ(esito.totale, 8);
    EXPECT_EQ(esito.elaborati, 8);
    EXPECT_EQ(esito.aggiunti, 6);
    ASSERT_EQ(passi.size(), 3u);
    EXPECT_EQ(passi.back().elaborati, 8);
    for (size_t i = 1; i < passi.size(); ++i)
        EXPECT_GT(passi[i].elaborati, passi[i - 1].elaborati);
    EXPECT_EQ(righe("CODCLI = 'D''A'"), 2);
    EXPECT_EQ(righe("CODCLI IS NULL OR CODPRO IS NULL"), 0);
}

TEST_F(RicStorcliTest, NoOrderRowsNothingAdded)
{
    storico("C1", "F1", "P1", kLimite);
    bool detto = false;
    const EsitoRicStorcli esito = EseguiRicStorcli(m_db, [&](const EsitoRicStorcli&) { detto = true; });
    EXPECT_EQ(esito.totale, 0);
    EXPECT_EQ(esito.aggiunti, 0);
    EXPECT_FALSE(detto);
    EXPECT_EQ(righe("1 = 1"), 1);
}

}  // namespace
}  // namespace ordivo::maintenance
