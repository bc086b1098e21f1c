/*
 * Covers the rules behind discount and commission classes: 30 bands of five boxes, held as text.
 * The first tests work in memory on box indexes, band checks, copying and the class file format.
 * The database tests then save classes through SalvaClassi, whose checks can refuse the write and
 * report through the prompter, and read them back with CercaClassi. The last one saves classes and
 * lets the document engine choose a commission from them, which ties the stored columns to their
 * use.
 */
#include "accounts/commissions/ClassiPrLogic.h"

#include "documents/engine/ApplicaClassiProvvigione.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

// Boxes from band values: {band, column, text}.
struct Valore {
    int banda, colonna;
    const char* testo;
};
// Boxes not listed stay empty, so a case needs to name only the values that matter to it.
CaselleClassi caselle(std::initializer_list<Valore> valori)
{
    CaselleClassi c;
    for (const Valore& v : valori)
        c[IndiceCasella(v.banda, v.colonna)] = QString::fromUtf8(v.testo);
    return c;
}

TEST(ClassiPrCaselle, FieldsOfTheBoxes) {
    // The index runs band by band: box 0 is the minimum discount of band 1, and the last box is
    // the agent commission of band 30.
    EXPECT_EQ(CampoCasella(0), "S1MIN");
    EXPECT_EQ(CampoCasella(IndiceCasella(7, kScMin)), "S7MIN");
    EXPECT_EQ(CampoCasella(IndiceCasella(7, kPrvAgente)), "PRVS7");
    EXPECT_EQ(CampoCasella(IndiceCasella(9, kPrezzo)), "PRE9");
    EXPECT_EQ(CampoCasella(kCaselleClassi - 1), "PRVS30");
    // A blank box does not count as a typing error, and text that is not a number reads as 0. The
    // decimal separator is a comma.
    EXPECT_TRUE(CasellaNonNumerica("1a"));
    EXPECT_FALSE(CasellaNonNumerica(" "));
    EXPECT_DOUBLE_EQ(ValoreCasella("10,5"), 10.5);
    EXPECT_DOUBLE_EQ(ValoreCasella("x"), 0);
}

// id becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores. prezzi selects the net-price check instead of the discount-band check.
struct CheckCase {
    const char* id;
    CaselleClassi c;
    bool prezzi;
    QStringList errori;
};
const QString kMinMax3 = QStringLiteral(
    "Le fascia di sconto N. 3 ha uno sconto minimo maggiore o uguale al massimo");
const QString kPrecedente2 =
    QStringLiteral("La fascia di sconto N. 2 include parte della precedente");
QString prezzo(int b)
{
    return QStringLiteral("Il prezzo netto N.: %1 non è minore dei prezzi precedenti! I prezzi "
                          "devono essere inseriti in modo decrescente").arg(b);
}
class Verifica : public ::testing::TestWithParam<CheckCase> {};
TEST_P(Verifica, BandChecks) {
    const CheckCase& c = GetParam();
    EXPECT_EQ(c.prezzi ? VerificaPrezziNetti(c.c) : VerificaFasceSconto(c.c), c.errori);
}
// A band must start strictly above the previous maximum: after 10, a minimum of 10 overlaps and
// 10,01 does not. A band whose maximum is empty or zero is exempt, so a minimum of 5 alone raises
// nothing. Prices must fall strictly from one band to the next, so 10, 8, 8 fails at band 3. A
// zero price is itself accepted, but 10, 0, 5 fails at band 3 because 5 is not below the 0 before
// it.
INSTANTIATE_TEST_SUITE_P(
    Casi, Verifica,
    ::testing::Values(
        CheckCase{"band3_10_10", caselle({{3, kScMin, "10"}, {3, kScMax, "10"}}), false, {kMinMax3}},
        CheckCase{"overlap", caselle({{1, kScMax, "10"}, {2, kScMin, "10"}, {2, kScMax, "20"}}),
                  false, {kPrecedente2}},
        CheckCase{"just_above", caselle({{1, kScMax, "10"}, {2, kScMin, "10,01"}, {2, kScMax, "20"}}),
                  false, {}},
        CheckCase{"zero_max_exempt", caselle({{1, kScMin, "5"}}), false, {}},
        CheckCase{"prices_10_8_8",
                  caselle({{1, kPrezzo, "10"}, {2, kPrezzo, "8"}, {3, kPrezzo, "8"}}), true,
                  {prezzo(3)}},
        CheckCase{"prices_10_0_5",
                  caselle({{1, kPrezzo, "10"}, {2, kPrezzo, "0"}, {3, kPrezzo, "5"}}), true,
                  {prezzo(3)}},
        CheckCase{"prices_10_8_0_0",
                  caselle({{1, kPrezzo, "10"}, {2, kPrezzo, "8"}, {3, kPrezzo, "0"},
                           {4, kPrezzo, "0"}}),
                  true, {}}),
    [](const auto& i) { return std::string(i.param.id); });

// Not only empty boxes change: "abc" also comes back as "0", while the valid "10,5" keeps its
// text.
TEST(ClassiPrCaselle, PasteTurnsEmptyBoxesIntoZero) {
    CaselleClassi c = caselle({{1, kScMax, "10,5"}, {1, kPrvAgenzia, "abc"}});
    const CaselleClassi incollate = IncollaCaselle(CopiaCaselle(c));
    EXPECT_EQ(incollate[IndiceCasella(1, kScMax)], "10,5");
    EXPECT_EQ(incollate[IndiceCasella(1, kPrvAgenzia)], "0");
    EXPECT_EQ(incollate[IndiceCasella(30, kPrvAgente)], "0");
}

TEST(ClassiPrCaselle, ClassFileRoundTrip) {
    CaselleClassi c = caselle({{1, kScMin, "0"}, {1, kScMax, "10,5"}, {2, kPrvAgente, "3"},
                               {30, kPrvAgente, "è"}});
    const QByteArray testo = TestoFileClassi(c);
    // One line per box, each ended by CR LF: 30 bands times 5 boxes gives 150. Empty boxes still
    // take a line, because a value is identified only by its position.
    EXPECT_EQ(testo.count("\r\n"), 150);
    EXPECT_TRUE(testo.startsWith("0\r\n10,5\r\n\r\n"));
    EXPECT_TRUE(testo.endsWith("\xE8\r\n"));  // Windows-1252
    const auto letto = LeggiTestoFileClassi(testo);
    ASSERT_TRUE(letto);
    EXPECT_EQ(*letto, c);
    EXPECT_EQ(TestoFileClassi(*letto), testo);
    // Lines after the 150th are not read; a shorter file is refused.
    EXPECT_TRUE(LeggiTestoFileClassi(testo + "99\r\n"));
    EXPECT_FALSE(LeggiTestoFileClassi(testo.left(testo.size() - 5)));
    EXPECT_FALSE(LeggiTestoFileClassi(QByteArray()));
    // The .clx extension is added only when the name has none; an existing .txt is kept.
    EXPECT_EQ(NomeFileClassi("/tmp/classi"), "/tmp/classi.clx");
    EXPECT_EQ(NomeFileClassi("/tmp/a.b/classi.txt"), "/tmp/a.b/classi.txt");
}

TEST(ClassiPrCaselle, UnwritableFileIsReported) {
    // The result has the opposite sense of a success flag: true means that the file could not be
    // written.
    EXPECT_TRUE(SalvaFileClassi(QStringLiteral("/nessuna/cartella/classi.clx"), {}));
}

TEST(ClassiPrCaselle, FirmSetting) {
    // "Off" is stored as one space, not as an empty string, though ClassiAttive reads both as off.
    // An unknown letter falls back to the firm kind.
    EXPECT_EQ(ClassiProvDitta(false, TipoClassi::Linea), " ");
    EXPECT_EQ(ClassiProvDitta(true, TipoClassi::Prodotto), "P");
    EXPECT_FALSE(ClassiAttive(" "));
    EXPECT_FALSE(ClassiAttive(""));
    EXPECT_TRUE(ClassiAttive("L"));
    EXPECT_EQ(TipoDaClassiProv("X"), TipoClassi::Ditta);
}

class ClassiPrDb : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_db.execute("DELETE * FROM CLASSIPROV");
    }
    // Returns an empty string when no row has the code. The firm is not part of the condition, so
    // codes must be unique within a test.
    QString tipo(const char* codice) {
        db::Recordset rs = m_db.openRecordset("SELECT TIPO FROM CLASSIPROV WHERE CODICE = ?",
                                              db::RecordsetType::Snapshot, {codice});
        return rs.eof() ? QString() : rs.value(0).toString();
    }
    ordivo::test::ScriptedPrompter m_prompter;
};

// Two boxes appear in this order: the failed check, then the notice that nothing was saved.
// Reading the row back shows the minimum of band 3 still empty, so the checks run before any box
// is written.
TEST_F(ClassiPrDb, RefusedSaveWritesNothing) {
    const ChiaveClassi k{"F1", TipoClassi::Ditta, "F1"};
    CreaClassi(m_db, k, false);
    m_prompter.expectMsgBox(ui::vbOK, kMinMax3);
    m_prompter.expectMsgBox(ui::vbOK, kMsgSalvataggioErrato);
    EXPECT_FALSE(SalvaClassi(m_db, k, caselle({{3, kScMin, "10"}, {3, kScMax, "10"}}), false,
                             m_prompter));
    const auto r = CercaClassi(m_db, k);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->caselle[IndiceCasella(3, kScMin)], "");
}

// SalvaClassi returns the kind letter it stored, and a value that tests false when it refuses. A
// product row starts as "P" and becomes "N" once it holds a net price, so callers must take the
// returned letter rather than assume the one from the key.
TEST_F(ClassiPrDb, ProductRowWithANetPriceBecomesN) {
    const ChiaveClassi k{"F1", TipoClassi::Prodotto, "P1"};
    CreaClassi(m_db, k, false);
    EXPECT_EQ(tipo("P1"), "P");
    EXPECT_EQ(SalvaClassi(m_db, k, caselle({{1, kPrezzo, "10"}, {1, kPrvAgenzia, "5"}}), false,
                          m_prompter),
              "N");
    EXPECT_EQ(tipo("P1"), "N");
    // Found again as the product's row whatever its kind.
    const auto r = CercaClassi(m_db, k);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->caselle[IndiceCasella(1, kPrvAgenzia)], "5");
    // A firm row keeps "D" but its net prices are checked.
    const ChiaveClassi d{"F1", TipoClassi::Ditta, "F1"};
    m_prompter.expectMsgBox(ui::vbOK, prezzo(2));
    m_prompter.expectMsgBox(ui::vbOK, kMsgSalvataggioErrato);
    EXPECT_FALSE(SalvaClassi(m_db, d, caselle({{1, kPrezzo, "10"}, {2, kPrezzo, "12"}}), false,
                             m_prompter));
    // No CreaClassi call precedes this save; the key is new to the emptied table and the save
    // still succeeds.
    EXPECT_EQ(SalvaClassi(m_db, d, caselle({{1, kPrezzo, "10"}}), false, m_prompter), "D");
    EliminaTutteClassi(m_db, "F1");
    EXPECT_FALSE(DittaHaClassi(m_db, "F1"));
}

TEST_F(ClassiPrDb, SavedClassesDriveTheEngine) {
    const ChiaveClassi k{"F1", TipoClassi::Ditta, "F1"};
    EXPECT_EQ(SalvaClassi(m_db, k,
                          caselle({{1, kScMin, "0"}, {1, kScMax, "10"}, {1, kPrvAgenzia, "8"},
                                   {1, kPrvAgente, "4"}, {2, kScMin, "10,01"}, {2, kScMax, "30"},
                                   {2, kPrvAgenzia, "6"}, {2, kPrvAgente, "3"}}),
                          false, m_prompter),
              "D");
    m_db.execute("INSERT INTO DETT_ORD (ID_KEY, DITTA, CODPRO, LINEA, CODCLI, PREZZO_VAL, "
                 "PROVV, PROVSUBP) VALUES (1, 'F1', 'P1', 'L1', 'C1', 100, 9, 9)",
                 db::ExecuteMode::FailOnError);
    db::Recordset row = m_db.openRecordset("SELECT * FROM DETT_ORD", db::RecordsetType::Dynaset);
    row.edit();
    // A price of 80 against a list price of 100 is a 20 % discount, which falls in band 2 (10,01
    // to 30). The row's own 9 and 9 must give way to 6 and 3; band 1 would have given 8 and 4, so
    // a wrong band would show. The change is made between edit and update, which stores it.
    documents::ApplicaClassiProvvigione(m_db, row, 80, false);  // 20 % off the list price
    row.update();
    db::Recordset rs = m_db.openRecordset("SELECT PROVV, PROVSUBP FROM DETT_ORD",
                                          db::RecordsetType::Snapshot);
    EXPECT_DOUBLE_EQ(rs.value(0).toDouble(), 6);
    EXPECT_DOUBLE_EQ(rs.value(1).toDouble(), 3);
}

}  // namespace
}  // namespace ordivo::accounts
