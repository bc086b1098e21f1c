/*
 * Checks the head of a price list as it is validated, saved and deleted. The first tests need no
 * archive: they break a valid form and expect the message and focus of the first failed check. The
 * others run on an archive with three lists, where narrowing a list's scope asks whether the rows
 * outside it may go, and scripted message boxes give the answer. Yes removes those rows together
 * with saving the head; after No, or after a write that fails, the rows are still there.
 */
#include "pricing/pricelists/FGestListiniLogicTestata.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace ordivo::pricing {
namespace {

// The current time is an argument of the save, so the tests pass a fixed one and do not depend on
// the clock.
const QDateTime kAdesso(QDate(2025, 4, 2), QTime(9, 30), Qt::UTC);
// Positions in the parallel arrays spuntata, testo and chiave: one index stands for the same scope
// in all three.
constexpr int kAssDitta = 0, kAssLinea = 6, kAssGruppo = 8;

// Passes every check as it stands, so a case fails only through what it breaks. The identifier L1
// is also a list of the fixture below, so saving this form as an existing head updates that list.
TestataListinoEdit testataValida() {
    TestataListinoEdit t;
    t.idInterno = "L1";
    t.descr = "Estate";
    t.dtDal = "01/03/2025";
    t.dtAl = "31/03/2025";
    t.valuta = "EUR";
    t.numDec = "2";
    return t;
}

// Tick, text and key are set together, because a tick with nothing picked is taken away by the
// checks.
TestataListinoEdit conLinea(const QString& linea) {
    TestataListinoEdit t = testataValida();
    t.spuntata[kAssLinea] = true;
    t.testo[kAssLinea] = "Linea " + linea;
    t.chiave[kAssLinea] = linea;
    return t;
}

// Captureless lambdas convert to the plain function pointer, so each case can carry its own way of
// breaking the form. In the "range" case both dates are valid by themselves and only their order
// is wrong. The three decimals cases break one field, since no check in the table comes after
// theirs.
struct CheckCase {
    const char* id;
    void (*guasta)(TestataListinoEdit&);
    const char* messaggio;
    CampoTestata focus;
};

// Each case breaks two things: the first check in order must win.
const CheckCase kControlli[] = {
    {"description", [](auto& t) { t.descr.clear(); t.valuta.clear(); },
     "Attenzione!  Descrizione nulla", CampoTestata::Descr},
    {"start", [](auto& t) { t.dtDal = "xx"; t.dtAl = "yy"; },
     "Attenzione!  Data inizio validità non valida.", CampoTestata::DtDal},
    {"end", [](auto& t) { t.dtAl = "yy"; t.valuta.clear(); },
     "Attenzione!  Data fine validità non valida.", CampoTestata::DtAl},
    {"range", [](auto& t) { t.dtDal = "31/12/2025"; t.dtAl = "01/01/2025"; t.valuta.clear(); },
     "Attenzione!  Intervalo date validità non valido.", CampoTestata::DtDal},
    {"currency", [](auto& t) { t.valuta.clear(); t.idInterno = "  "; },
     "Attenzione!  Valuta non definita.", CampoTestata::Valuta},
    {"id", [](auto& t) { t.idInterno = "  "; t.numDec = "x"; },
     "Attenzione!  Manca l'ID Interno.", CampoTestata::IdInterno},
    {"decimals_text", [](auto& t) { t.numDec = "x"; }, "Attenzione!  Valore non numerico.",
     CampoTestata::NumDec},
    {"decimals_10", [](auto& t) { t.numDec = "10"; },
     "Attenzione!  Il numero di decimali deve essere compreso tra 0 e 9.", CampoTestata::NumDec},
    {"decimals_minus", [](auto& t) { t.numDec = "-1"; },
     "Attenzione!  Il numero di decimali deve essere compreso tra 0 e 9.", CampoTestata::NumDec},
};

class ControlliTestataTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ControlliTestataTest, FirstFailureInOrder) {
    TestataListinoEdit t = testataValida();
    GetParam().guasta(t);
    const auto errore = ControllaTestataListino(t);
    // Fatal, because the next lines read through the optional.
    ASSERT_TRUE(errore.has_value());
    EXPECT_EQ(errore->messaggio, QString::fromUtf8(GetParam().messaggio));
    EXPECT_EQ(errore->focus, GetParam().focus);
}

// The id becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ControlliTestataTest, ::testing::ValuesIn(kControlli),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(ControlliTestata, TickedScopeWithEmptyPickerIsUntickedAndPasses) {
    TestataListinoEdit t = testataValida();
    t.spuntata[3] = true;
    // The form is passed by reference: the check corrects it in place, and the caller sees the
    // tick gone.
    EXPECT_FALSE(ControllaTestataListino(t).has_value());
    EXPECT_FALSE(t.spuntata[3]);
}

class TestataListinoTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        test::ArchiveTest::SetUp();
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, VALUTA, NUMDEC) VALUES "
                     "('PRINCIPALE', 'Principale', 'EUR', 2)");
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, VALUTA, NUMDEC) VALUES "
                     "('L1', 'Vecchio', 'EUR', 2)");
        m_db.execute("INSERT INTO LISTINI (ID_INTERNO, DESCR, VALUTA, NUMDEC) VALUES "
                     "('L2', 'Altro', 'EUR', 2)");
        // The fields are code, firm and line, and L1 holds all three products. D1 covers P1 and
        // P3, line LA covers P1 and P2, so either scope would leave two rows out of three.
        for (const char* p : {"P1|D1|LA", "P2|D2|LA", "P3|D1|LB"}) {
            const QStringList v = QString(p).split('|');
            m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, LINEA) VALUES (?,?,'x',?)",
                         db::ExecuteMode::FailOnError, {v[0], v[1], v[2]});
            m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE) VALUES "
                         "('L1', ?, ?)", db::ExecuteMode::FailOnError, {v[0], v[1]});
        }
    }
    int righe(const QString& id) {
        db::Recordset rs = m_db.openRecordset(
            "SELECT COUNT(*) FROM LISTINI_DETT WHERE ID_INTERNO=?", db::RecordsetType::Snapshot,
            {id});
        return rs.value(0).toInt();
    }
    QVariant campo(const QString& id, const QString& nome) {
        db::Recordset rs = m_db.openRecordset("SELECT * FROM LISTINI WHERE ID_INTERNO=?",
                                              db::RecordsetType::Snapshot, {id});
        // A missing head gives an invalid QVariant, which the deletion test uses to see that the
        // list is gone.
        return rs.eof() ? QVariant() : rs.value(nome);
    }
    test::ScriptedPrompter m_boxes;
};

TEST_F(TestataListinoTest, FirmScopeYesDeletesOtherFirmsRowsWithTheHead) {
    TestataListinoEdit t = testataValida();
    t.spuntata[kAssDitta] = true;
    t.testo[kAssDitta] = "Ditta uno";
    t.chiave[kAssDitta] = "D1";
    // This scope has a text and no key, and the text itself is saved in CD_GRUPPO. The firm has
    // both, and its key D1 is saved.
    t.spuntata[kAssGruppo] = true;
    t.testo[kAssGruppo] = "Gruppo libero";
    m_boxes.expectMsgBox(ui::vbYes, "a fornitori diversi da quello impostato");
    std::optional<ErroreTestata> errore;
    // False saves over an existing head, true inserts a new one.
    ASSERT_TRUE(ValidaTestataListino(m_db, t, false, kAdesso, m_boxes, errore));
    // P2 belongs to D2 and is the row that goes.
    EXPECT_EQ(righe("L1"), 2);
    EXPECT_EQ(campo("L1", "CD_DITTA").toString(), "D1");
    EXPECT_EQ(campo("L1", "CD_GRUPPO").toString(), "Gruppo libero");
    EXPECT_EQ(campo("L1", "DESCR").toString(), "Estate");
    // Form dates are read day first, so 31/03/2025 is 31 March.
    EXPECT_EQ(campo("L1", "VAL_AL").toDateTime().date(), QDate(2025, 3, 31));
}

TEST_F(TestataListinoTest, LineScopeNoLeavesEverything) {
    TestataListinoEdit t = conLinea("LA");
    m_boxes.expectMsgBox(ui::vbNo, "a linee diverse da quella impostata");
    std::optional<ErroreTestata> errore;
    EXPECT_FALSE(ValidaTestataListino(m_db, t, false, kAdesso, m_boxes, errore));
    // Answering No is not an error: the save returns false with no message to show.
    EXPECT_FALSE(errore.has_value());
    EXPECT_EQ(righe("L1"), 3);
    EXPECT_EQ(campo("L1", "DESCR").toString(), "Vecchio");
}

TEST_F(TestataListinoTest, CleanUpYesThenFailedSaveKeepsTheRows) {
    // a new head whose identifier exists: the write fails after the clean-up was agreed
    TestataListinoEdit t = conLinea("LA");
    m_boxes.expectMsgBox(ui::vbYes, "a linee diverse da quella impostata");
    std::optional<ErroreTestata> errore;
    EXPECT_FALSE(ValidaTestataListino(m_db, t, true, kAdesso, m_boxes, errore));
    ASSERT_TRUE(errore.has_value());
    EXPECT_TRUE(errore->messaggio.startsWith("Codice Listino non univoco.")) << errore->messaggio.toStdString();
    EXPECT_EQ(errore->focus, CampoTestata::IdInterno);
    // Line LA would have cost P3 its row. It is still there, so the agreed clean-up must not
    // outlive a failed write of the head.
    EXPECT_EQ(righe("L1"), 3);
}

TEST_F(TestataListinoTest, MainListKeepsItsDescriptionAndScope) {
    TestataListinoEdit t = testataValida();
    t.idInterno = "PRINCIPALE";
    t.numDec = "3";
    std::optional<ErroreTestata> errore;
    // The form says "Estate", but the main list keeps "Principale"; the number of decimals is
    // taken. No question is scripted for this save.
    ASSERT_TRUE(ValidaTestataListino(m_db, t, false, kAdesso, m_boxes, errore));
    EXPECT_EQ(campo("PRINCIPALE", "DESCR").toString(), "Principale");
    EXPECT_EQ(campo("PRINCIPALE", "NUMDEC").toInt(), 3);
}

TEST_F(TestataListinoTest, DeletionRules) {
    // Answers are queued in the order the boxes come up, each with a piece of the text expected.
    // The full texts are read afterwards through messages().
    m_boxes.expectMsgBox(ui::vbOK, "principale").expectMsgBox(ui::vbOK, "impossibile");
    EXPECT_FALSE(EliminaListino(m_db, "PRINCIPALE", m_boxes));
    EXPECT_EQ(m_boxes.messages().value(0), "Impossibile rimuovere il listino principale.");

    // A customer now uses L1, which is enough to refuse the deletion without asking for
    // confirmation.
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, ID_LISTINO) VALUES ('C1', 'D1', 'L1')",
                 db::ExecuteMode::FailOnError);
    EXPECT_FALSE(EliminaListino(m_db, "L1", m_boxes));
    EXPECT_EQ(m_boxes.messages().value(1), QString::fromUtf8(kListinoInUso));
    EXPECT_EQ(righe("L1"), 3);

    // L2 gets a row so that the last step can show head and rows going together.
    m_db.execute("INSERT INTO LISTINI_DETT (ID_INTERNO, CODICE, FORNITORE) VALUES "
                 "('L2', 'P1', 'D1')", db::ExecuteMode::FailOnError);
    m_boxes.expectMsgBox(ui::vbNo, "Eliminare il listino selezionato ?");
    EXPECT_FALSE(EliminaListino(m_db, "L2", m_boxes));
    EXPECT_EQ(righe("L2"), 1);
    m_boxes.expectMsgBox(ui::vbYes, "Eliminare il listino selezionato ?");
    EXPECT_TRUE(EliminaListino(m_db, "L2", m_boxes));
    EXPECT_EQ(righe("L2"), 0);
    EXPECT_FALSE(campo("L2", "ID_INTERNO").isValid());
}

}  // namespace
}  // namespace ordivo::pricing
