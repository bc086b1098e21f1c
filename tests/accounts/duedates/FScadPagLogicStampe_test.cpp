/*
 * Checks what the printed reports are given: the selection that decides which due dates are
 * copied, the quoted values and report names, the tables filled in a scratch database and the
 * filter for a dispatch list. The choices and texts come from plain functions and are compared
 * directly. For the tables, a test writes rows to the archive, runs a preparation function that
 * fills the scratch file, and reads that file back as text. The archive tables involved are
 * emptied before each of these tests, so the expected lists contain nothing but the test's own
 * rows.
 */
#include "accounts/duedates/FScadPagLogicStampe.h"

#include "support/RigaTabella.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

// The id becomes part of the test's name, so it must be unique and may hold only letters, digits
// and underscores.
struct CopiaCase {
    const char* id;
    SelezioniSituazione sel;
    const char* campo;
    const char* codice;
};
const CopiaCase kCopie[] = {
    {"none", {}, "", ""},
    {"client_over_firm", {{{true, "F1"}, {true, "C1"}, {}, {}}}, "CODCLI", "C1"},
    {"agency_over_all", {{{true, "F1"}, {true, "C1"}, {true, "A1"}, {true, "Z1"}}}, "AGENZIA",
     "Z1"},
    {"ticked_without_code_skipped", {{{true, "F1"}, {true, ""}, {}, {}}}, "DITTA", "F1"},
    {"code_without_tick_skipped", {{{false, "F1"}, {}, {}, {}}}, "", ""},
};

class CopiaSituazioneTest : public ::testing::TestWithParam<CopiaCase> {};

// The selections are looked at in array order and a later usable one replaces an earlier one: firm
// F1 and client C1 together give the client. A selection counts only when it has both a tick and a
// code, so a client ticked without a code leaves the firm in force.
TEST_P(CopiaSituazioneTest, LastTickedSelectionWins) {
    const CopiaSituazione c = SceltaCopiaSituazione(GetParam().sel);
    EXPECT_EQ(c.campo, QString(GetParam().campo));
    EXPECT_EQ(c.codice, QString(GetParam().codice));
}

INSTANTIATE_TEST_SUITE_P(Stampe, CopiaSituazioneTest, ::testing::ValuesIn(kCopie),
                         [](const auto& info) { return std::string(info.param.id); });

// The values are handed over as quoted literals, numbers included. An apostrophe inside a text is
// doubled, or it would end the literal early.
TEST(ValoriSituazione, LiteralsHoldApostrophesAndOriginalCurrencyHasFactorOne) {
    const FormuleSituazione f = ValoriSituazione("", 1, "Valuta originale");
    EXPECT_EQ(f.periodo, "''");
    EXPECT_EQ(f.fattConv, "'1'");
    EXPECT_EQ(f.descrValuta, "'Importi espressi in Valuta originale'");
    EXPECT_EQ(f.stampaFido, "'S'");
    EXPECT_EQ(ValoriSituazione("Data Scadenza: dal 01/01/2030 al 31/12/2030", 1, "L'ira").descrValuta,
              "'Importi espressi in L''ira'");
    // With the first flag off the report is sitcli.rpt even though the second is on. With the
    // first flag on, the second chooses between sitcli2.rpt and sitcli3.rpt.
    EXPECT_EQ(ReportSituazione(false, true), "sitcli.rpt");
    EXPECT_EQ(ReportSituazione(true, false), "sitcli2.rpt");
    EXPECT_EQ(ReportSituazione(true, true), "sitcli3.rpt");
}

class StampeTest : public test::ArchiveTest {
protected:
    // The base SetUp must run first because it makes m_db ready for use. Rows left in these tables
    // would show up in the copied lists and in the exposure sums.
    void SetUp() override {
        ArchiveTest::SetUp();
        for (const char* t : {"PAGAM", "VENDITE", "DETT_ORD"})
            m_db.execute(QStringLiteral("DELETE FROM ") + t);
    }
    void riga(const QString& tabella, const QVariantMap& campi) {
        test::RigaTabella(m_db, tabella, campi);
    }
    // The open part is derived as amount minus paid, and a factor of 1 keeps both currencies
    // equal, so a test gives only two figures.
    int scadenza(const char* cli, const QDate& scad, double importo, double pagato,
                 const QVariant& datpag = {}) {
        riga("PAGAM", {{"CODCLI", cli}, {"DITTA", "F1"}, {"SCADENZA", scad},
                       {"IMPORTO_VAL", importo}, {"IMPORTO", importo}, {"PAGATO", pagato},
                       {"PARTEAPERTA_VAL", importo - pagato}, {"FATTCONV", 1.0},
                       {"DATPAG", datpag}});
        return m_db.openRecordset("SELECT MAX(IDPAG) FROM PAGAM").value(0).toInt();
    }
    // Each row becomes one string with its fields joined by '|' and null written as "-", which
    // keeps null apart from 0. The scratch file is opened again on every call. Queries that return
    // several rows need an ORDER BY for a stable comparison.
    QStringList scratch(const QString& sql) {
        db::Database s = db::Database::open(scratchFile());
        QStringList l;
        for (db::Recordset rs = s.openRecordset(sql, db::RecordsetType::Snapshot); !rs.eof();
             rs.moveNext()) {
            QStringList campi;
            for (int i = 0; i < rs.fieldCount(); ++i)
                campi << (rs.value(i).isNull() ? QString("-") : rs.value(i).toString());
            l << campi.join('|');
        }
        return l;
    }
};

TEST_F(StampeTest, SituationMarksExactlyTheListedDueDatesAndCopiesTheChosenClient) {
    const int a = scadenza("C1", QDate(2030, 1, 1), 10, 0);
    scadenza("C1", QDate(2030, 2, 1), 20, 0);
    scadenza("C'2", QDate(2030, 1, 1), 30, 0);
    PreparaSituazione(m_db, scratchFile(), {"CODCLI", "C1"},
                      "FROM PAGAM WHERE PAGAM.SCADENZA < #01/15/2030#");
    // The second, identical run is deliberate: the scratch tables must be replaced, not added to,
    // or every row would appear twice.
    PreparaSituazione(m_db, scratchFile(), {"CODCLI", "C1"},
                      "FROM PAGAM WHERE PAGAM.SCADENZA < #01/15/2030#");
    // The two results have different scopes. VENDITE receives the ids that match the list's
    // condition, here the first and third rows, due before 15 January (the literal is month
    // first). PAGAM receives all due dates of the chosen client, so the 20 due in February is
    // there as well.
    EXPECT_EQ(scratch("SELECT ID_KEY FROM VENDITE ORDER BY ID_KEY"),
              (QStringList{QString::number(a), QString::number(a + 2)}));
    EXPECT_EQ(scratch("SELECT IMPORTO_VAL FROM PAGAM ORDER BY IMPORTO_VAL"),
              (QStringList{"10", "20"}));
    // A condition that matches nothing empties the list of ids, while the client's rows are still
    // copied. The apostrophe in the code must not break the copy's SQL.
    PreparaSituazione(m_db, scratchFile(), {"CODCLI", "C'2"}, "FROM PAGAM WHERE FALSE");
    EXPECT_EQ(scratch("SELECT IMPORTO_VAL FROM PAGAM"), QStringList{"30"});
    EXPECT_TRUE(scratch("SELECT ID_KEY FROM VENDITE").isEmpty());
}

TEST_F(StampeTest, ExposureCountsOpenOrderSharesOverdueOpenPartsAndFutureDueDates) {
    // Whether a due date is overdue or still to come depends on today, so the day is fixed at 15
    // June 2030.
    const vb::PinnedClock oggi(QDateTime(QDate(2030, 6, 15), QTime(12, 0)));
    riga("VENDITE", {{"ID_KEY", 1}, {"TIPODEP", "Ordine"}, {"CODCLI", "C1"}, {"DITTA", "F1"},
                     {"FATTCONV", 1.0}});
    // 9 of 10 delivered: a tenth of 100 plus 20 % VAT; a delivered row does not count.
    riga("DETT_ORD", {{"ID_KEY", 1}, {"IMPORTO_VAL", 100.0}, {"LIB1", 20.0}, {"QTA", 10.0},
                      {"LIB2", 9.0}});
    riga("DETT_ORD", {{"ID_KEY", 1}, {"IMPORTO_VAL", 50.0}, {"LIB1", 20.0}, {"QTA", 5.0},
                      {"LIB2", 5.0}});
    // Overdue, 30 open, paid in the future: counts in both.
    scadenza("C1", QDate(2030, 6, 1), 100, 70, QDate(2030, 7, 1));
    scadenza("C2", QDate(2030, 9, 1), 40, 0);  // to come only
    std::vector<int> passi;
    PreparaEsposizione(m_db, scratchFile(), "TRUE", "TRUE", [&](int v) { passi.push_back(v); });
    // For C1 the order share is 100 x 1/10 = 10, plus 20 % = 12; the overdue open part is 100 - 70
    // = 30; and the full 100 counts as still to come because its payment date is 1 July. C2 has
    // only the 40 due in September, so its other two columns stay null rather than 0.
    EXPECT_EQ(scratch("SELECT CODCLI, DITTA, QORD, VORD, QFAT FROM APPO1 ORDER BY CODCLI"),
              (QStringList{"C1|F1|12|30|100", "C2|F1|-|-|40"}));
    EXPECT_EQ(passi.back(), 100);
    // The working table must be empty again once the figures are in APPO1.
    EXPECT_TRUE(scratch("SELECT CODCLI FROM TMP_TABSTAT").isEmpty());
}

TEST(Distinta, OneNumberOnTwoDatesSelectsOneListAndNotesBecomeOneLine) {
    const DistintaInviata d{"F'1", "12", QDate(2021, 3, 5), "Assegni dell'ultimo\r\nmese",
                            "EUR"};
    // The sending date is part of the filter because the same number may have been used on another
    // day; without it two lists would print as one.
    EXPECT_EQ(SelezioneDistinta(d),
              "{RISOLTI.FLAG}='S' AND {RISOLTI.DITTA} = 'F''1' AND {RISOLTI.PROTOCOLLO} = '12' "
              "AND {RISOLTI.DATAINVIO}=Date(2021,3,5)");
    const FormuleDistinta f = ValoriDistinta(d);
    // In the notes an apostrophe is replaced by an acute accent instead of being doubled as in the
    // filter, and the line break becomes a single space, so the literal stays on one line.
    EXPECT_EQ(f.note, QString("'Assegni dell") + QChar(0xB4) + "ultimo mese'");
    EXPECT_EQ(f.numDist, "'12'");
    EXPECT_EQ(f.valuta, "'EUR'");
}

}  // namespace
}  // namespace ordivo::accounts
