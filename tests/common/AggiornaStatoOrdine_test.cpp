// Record and document routines on a real archive: positioning, order state, allocations,
// RiBa protocols, sent due dates, stock and the inactive flags.
#include "common/AggiornaStatoOrdine.h"

#include "support/ArchiveFixture.h"
#include "support/ScopedScriptedPrompter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

namespace ordivo::common {
namespace {

// Fixture over the test archive m_db, with helpers that insert the orders and products the
// routines read and that fetch the result back from the tables.
class RecordRoutinesTest : public test::ArchiveTest {
protected:
    // Runs a statement in the mode that reports failures, so a broken insert stops the test
    // instead of leaving it to check missing data.
    void sql(const char* statement, const QVariantList& parameters = {})
    {
        m_db.execute(QString::fromUtf8(statement), db::ExecuteMode::FailOnError, parameters);
    }

    // An order header with rows of (ordered, fulfilled) quantities; fulfilled < 0 means Null.
    int addOrder(const QList<std::pair<double, double>>& rows)
    {
        db::Recordset header = m_db.openRecordset(QStringLiteral("VENDITE"));
        header.addNew();
        // X is none of the states the cases expect (A, P, C), so a matching state afterwards
        // proves that the routine wrote it.
        header.setValue(QStringLiteral("STATO"), QStringLiteral("X"));
        header.update();
        // After update() the new record is not the current one. Without the jump to lastModified,
        // ID_KEY would not be read from the row just added.
        header.setBookmark(header.lastModified());
        const int id = header.value(QStringLiteral("ID_KEY")).toInt();
        // The sign of the second number is a marker: {2, -1} stores QTA 2 and a Null LIB2, so this
        // helper cannot store a negative fulfilled quantity.
        for (const auto& [qta, evasa] : rows)
            sql("INSERT INTO DETT_ORD (ID_KEY, QTA, LIB2) VALUES (?, ?, ?)",
                {id, qta, evasa < 0 ? QVariant() : QVariant(evasa)});
        return id;
    }

    // Reads the state with a new query instead of through the recordset handed to the routine, so
    // it shows what was saved in the table.
    QString orderState(int id)
    {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT STATO FROM VENDITE WHERE ID_KEY = ?"),
            db::RecordsetType::Snapshot, {id});
        return rs.value(0).toString();
    }

    // Adds product P1 of firm D1 with the given allocation date and available quantity. The stock
    // of 12.5 is fixed and is what the LeggiGiacenza test expects back.
    void addProduct(const QVariant& allocationDate, float available)
    {
        sql("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, DATA_ASSEGNAZIONE, QTA_DISPONIBILE, "
            "ASSEGNAZIONE_MAX, GIACENZA) VALUES ('P1', 'D1', 'Vite', ?, ?, 100, 12.5)",
            {allocationDate, available});
    }

    // Takes the first row found for P1, so a test must keep a single P1 row for the figure to mean
    // anything.
    double available()
    {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT QTA_DISPONIBILE FROM PRODOTTI WHERE CODICE = 'P1'"));
        return rs.value(0).toDouble();
    }
};

// Each row's share is fulfilled divided by ordered, and the average of the shares decides: 0 gives
// A, 1 gives C, and the other averages tried here give P.
TEST_F(RecordRoutinesTest, AggiornaStatoOrdineFromTheAverageFulfilledShare)
{
    struct Case {
        const char* id;
        QList<std::pair<double, double>> rows;
        const char* state;
    };
    // Rows with a zero ordered quantity or a Null fulfilled one do not count: {2,2} with {2,Null}
    // averages 1 and gives C. The average is not weighted and may hide differences: shares 2 and 0
    // also give C. In returned_goods, 0 and -0.5 average -0.25, which is neither 0 nor 1, so the
    // state is P.
    const Case cases[] = {
        {"partly", {{2, 2}, {2, 1}}, "P"},         // 1 and 0.5: average 0.75
        {"over_and_nothing", {{1, 2}, {1, 0}}, "C"},  // 2 and 0: average 1
        {"nothing", {{3, 0}, {4, 0}}, "A"},
        {"all_zero_quantities", {{0, 5}}, "A"},
        {"no_rows", {}, "A"},
        {"null_fulfilled_left_out", {{2, 2}, {2, -1}}, "C"},
        {"negative_share", {{2, -1}, {2, 0}, {1, -1}}, "A"},
        {"returned_goods", {{2, 0}, {-2, 1}}, "P"},  // shares 0 and -0.5
    };
    for (const Case& c : cases) {
        const int id = addOrder(c.rows);
        // The header is opened as an updatable dynaset holding just this order, because the
        // routine writes STATO through it.
        db::Recordset header = m_db.openRecordset(
            QStringLiteral("SELECT * FROM VENDITE WHERE ID_KEY = ?"), db::RecordsetType::Dynaset,
            {id});
        AggiornaStatoOrdine(m_db, &header);
        EXPECT_EQ(orderState(id), QString::fromLatin1(c.state)) << c.id;
    }
}

// Covers two ways of having no header: a null pointer, and a recordset whose row has been deleted.
TEST_F(RecordRoutinesTest, AggiornaStatoOrdineWithoutHeaderChangesNothing)
{
    AggiornaStatoOrdine(m_db, nullptr);
    const int id = addOrder({{1, 1}});
    db::Recordset header = m_db.openRecordset(
        QStringLiteral("SELECT * FROM VENDITE WHERE ID_KEY = ?"), db::RecordsetType::Dynaset,
        {id});
    // The row is deleted after the recordset was opened on it, so the header still points at a
    // record that no longer exists. The routine has to return without raising an error.
    sql("DELETE FROM VENDITE WHERE ID_KEY = ?", {id});
    EXPECT_NO_THROW(AggiornaStatoOrdine(m_db, &header));
}

// With no current record the answer is False and no box is shown; with one, the result is True for
// Yes and False for No.
TEST_F(RecordRoutinesTest, ConfirmOnCurrentRecordAsksOnlyWithOne)
{
    test::ScopedScriptedPrompter boxes;
    db::Recordset empty = m_db.openRecordset(QStringLiteral("SELECT * FROM VENDITE"));
    EXPECT_FALSE(confirmOnCurrentRecord(empty, QStringLiteral("Eliminare ?")));
    EXPECT_TRUE(boxes.shown().isEmpty());
    addOrder({});
    // The recordset is opened again after the insert so that it starts on the new order.
    db::Recordset rows = m_db.openRecordset(QStringLiteral("SELECT * FROM VENDITE"));
    boxes.expectMsgBox(ui::vbYes, QStringLiteral("Eliminare ?"));
    EXPECT_TRUE(confirmOnCurrentRecord(rows, QStringLiteral("Eliminare ?")));
    boxes.expectMsgBox(ui::vbNo, QStringLiteral("Eliminare ?"));
    EXPECT_FALSE(confirmOnCurrentRecord(rows, QStringLiteral("Eliminare ?")));
    // Two boxes for three calls confirms that the call on the empty recordset asked nothing.
    EXPECT_EQ(boxes.shown().size(), 2);
}

// Goes through the ways a recordset can lack a current record: null pointer, no rows, moved past
// the end, and a failed seek.
TEST_F(RecordRoutinesTest, RecordNonPosizionato)
{
    EXPECT_TRUE(RecordNonPosizionato(nullptr));
    db::Recordset empty = m_db.openRecordset(QStringLiteral("SELECT * FROM VENDITE"));
    EXPECT_TRUE(RecordNonPosizionato(&empty));
    // A record being added counts as a position even when the recordset has no rows, since its
    // fields can be read and set.
    empty.addNew();
    EXPECT_FALSE(RecordNonPosizionato(&empty));
    empty.cancelUpdate();

    addOrder({});
    addOrder({});
    db::Recordset rows = m_db.openRecordset(QStringLiteral("SELECT * FROM VENDITE"));
    EXPECT_FALSE(RecordNonPosizionato(&rows));
    // Moving on from the last row leaves the recordset at its end, where there is no row to read
    // although the table holds two.
    rows.moveLast();
    rows.moveNext();
    EXPECT_TRUE(RecordNonPosizionato(&rows));

    db::Recordset table = m_db.openRecordset(QStringLiteral("VENDITE"), db::RecordsetType::Table);
    table.setIndex(QStringLiteral("PrimaryKey"));
    // A seek that finds nothing leaves a table recordset without a current record, even though it
    // is neither empty nor at its end.
    EXPECT_FALSE(table.seek(QStringLiteral("="), {-5}));
    EXPECT_TRUE(RecordNonPosizionato(&table));
}

// Checks a quantity against what is left of a product's allocation. Each case gives the
// availability before, the change, the two flags and the answer, then the result and the
// availability that must be stored.
TEST_F(RecordRoutinesTest, ControllaAssegnazione)
{
    const QDateTime day(QDate(2025, 3, 10), QTime(0, 0));
    struct Case {
        const char* id;
        QVariant allocationDate;
        float availableBefore;
        float change;
        bool ask;
        bool update;
        int answer;  // 0: no question expected
        bool result;
        double availableAfter;
    };
    // The document is of 10 March 2025. An allocation dated 11 March, or none, is not checked, so
    // 10 pieces against 5 pass and 5 stays. When it applies, 5 less 2 leaves 3, 5 less -3 gives 8,
    // and 5 less 6 stops at 0 instead of -1. Without the update flag the check runs but 5 stays
    // stored.
    const Case cases[] = {
        {"allocation_after_document", QDateTime(QDate(2025, 3, 11), QTime()), 5, 10, true, true,
         0, true, 5},
        {"no_allocation_date", QVariant(), 5, 10, true, true, 0, true, 5},
        {"over_without_asking", QDateTime(day), 5, 6, false, true, 0, true, 0},
        {"answer_no_writes_nothing", QDateTime(day), 5, 6, true, true, ui::vbNo, false, 5},
        {"answer_yes_floors_at_zero", QDateTime(day), 5, 6, true, true, ui::vbYes, true, 0},
        {"within_allocation", QDateTime(day), 5, 2, true, true, 0, true, 3},
        {"negative_change_raises", QDateTime(day), 5, -3, true, true, 0, true, 8},
        {"check_only", QDateTime(day), 5, 2, true, false, 0, true, 5},
    };
    for (const Case& c : cases) {
        // addProduct uses the same code and firm each time, so the previous case's row has to go
        // first, or available() could read the old figure.
        sql("DELETE FROM PRODOTTI");
        addProduct(c.allocationDate, c.availableBefore);
        test::ScriptedPrompter prompter;
        // The expected box is queued before the call, because the routine asks while it runs.
        // Cases with answer 0 queue nothing.
        if (c.answer != 0)
            prompter.expectMsgBox(c.answer, QStringLiteral("Inserire comunque ?"));
        EXPECT_EQ(ControllaAssegnazione(m_db, QStringLiteral("P1"), QStringLiteral("D1"), day,
                                        c.change, c.ask, c.update, prompter),
                  c.result)
            << c.id;
        EXPECT_DOUBLE_EQ(available(), c.availableAfter) << c.id;
        if (c.answer != 0) {
            // The count is asserted before the box is indexed, so a missing question ends the test
            // here instead of reading past the end of the list.
            ASSERT_EQ(prompter.shown().size(), 1) << c.id;
            const test::ShownBox& box = prompter.shown()[0];
            EXPECT_EQ(box.buttons(), ui::vbYesNo);
            EXPECT_EQ(box.icon(), ui::vbInformation);
            // The second button of a Yes/No box is No, so pressing Enter does not accept the
            // excess.
            EXPECT_EQ(box.defaultButton(), 2);
            EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Attenzione!!!\r\rPer l'articolo "
                                                             "[P1 - Vite]\r")))
                << box.prompt.toStdString();
            // The figures in the texts are fixed: both cases that ask use a change of 6 against 5
            // available. Another asking case with different numbers would need its own texts.
            EXPECT_TRUE(box.prompt.contains(QStringLiteral("[6 pezzi] \r")));
            EXPECT_TRUE(
                box.prompt.contains(QStringLiteral("La quantità disponibile è [5 pezzi]")));
        }
    }
    // Unknown product: nothing to check.
    test::ScriptedPrompter prompter;
    // The result is True even though 99 pieces are requested and both flags are set, and no box is
    // queued.
    EXPECT_TRUE(ControllaAssegnazione(m_db, QStringLiteral("NO"), QStringLiteral("D1"), day, 99,
                                      true, true, prompter));
}

// Tries several rows against one allocation before any is saved. The quantity still free is
// carried from call to call in correnti, so later rows see what earlier accepted rows have taken.
TEST_F(RecordRoutinesTest, ProvaAssegnazioneKeepsTheRunningAvailabilityAndWritesNothing)
{
    const QDateTime day(QDate(2025, 3, 10), QTime(0, 0));
    addProduct(QDateTime(day), 40);
    // Must outlive the whole series of calls: a new map for each row would compare each one with
    // the stored 40 again.
    DisponibilitaCorrenti correnti;
    test::ScriptedPrompter prompter;
    // 24 of 40, then 24 of the 16 left: asked, with the running figure; No leaves 16.
    EXPECT_TRUE(ProvaAssegnazione(m_db, "P1", "D1", day, 24, true, correnti, prompter));
    prompter.expectMsgBox(ui::vbNo, "La quantità disponibile è [16 pezzi]");
    EXPECT_FALSE(ProvaAssegnazione(m_db, "P1", "D1", day, 24, true, correnti, prompter));
    // Asking for exactly the 16 left is within the allocation, so no question is due and the
    // running figure drops to 0.
    EXPECT_TRUE(ProvaAssegnazione(m_db, "P1", "D1", day, 16, true, correnti, prompter));
    EXPECT_EQ(prompter.pending(), 0);
    // The stored quantity is still the 40 it started with, because the trial pass changes the map
    // alone.
    EXPECT_DOUBLE_EQ(available(), 40);
    // Writing the accepted rows lands where the pass said.
    for (float pezzi : {24.0f, 16.0f})
        ControllaAssegnazione(m_db, "P1", "D1", day, pezzi, false, true, prompter);
    // Saving the two accepted rows goes 40, 16, 0, which matches the running figure kept by the
    // trial pass.
    EXPECT_DOUBLE_EQ(available(), 0);
    EXPECT_FLOAT_EQ(correnti.at({"P1", "D1"}), 0);
}

// The next protocol is the highest one already sent by the firm in the year of the given date,
// plus one.
TEST_F(RecordRoutinesTest, CalcolaProtocolloRibaByValueInTheYear)
{
    // Fixes today in 2025, so that the fallback for text that is not a date gives the same year
    // whenever the test runs.
    const vb::PinnedClock clock(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
    const auto addSent = [&](const char* firm, const char* protocol, QDate sent,
                             const char* flag) {
        sql("INSERT INTO RISOLTI (DITTA, PROTOCOLLO, DATAINVIO, FLAG) VALUES (?, ?, ?, ?)",
            {QString::fromLatin1(firm), QString::fromLatin1(protocol), sent,
             QString::fromLatin1(flag)});
    };
    // With nothing sent yet the numbering starts at 1.
    EXPECT_EQ(CalcolaProtocolloRiba(m_db, QStringLiteral("D1"), QStringLiteral("10/02/2025")),
              QStringLiteral("1"));
    // PROTOCOLLO is text, and as text 9 sorts after 10. Comparing the values gives 10 as the
    // highest and 11 as the next; comparing the text would give 10 again.
    addSent("D1", "9", QDate(2025, 2, 1), "S");
    addSent("D1", "10", QDate(2025, 3, 1), "S");
    addSent("D1", "40", QDate(2024, 3, 1), "S");   // other year
    addSent("D2", "50", QDate(2025, 3, 1), "S");   // other firm
    addSent("D1", "60", QDate(2025, 3, 1), "N");   // not sent
    EXPECT_EQ(CalcolaProtocolloRiba(m_db, QStringLiteral("D1"), QStringLiteral("10/02/2025")),
              QStringLiteral("11"));
    EXPECT_EQ(CalcolaProtocolloRiba(m_db, QStringLiteral("D1"), QStringLiteral("non data")),
              QStringLiteral("11"));  // this year
    // The 2024 row that did not count above is the highest of its own year, so the result is 41.
    EXPECT_EQ(CalcolaProtocolloRiba(m_db, QStringLiteral("D1"), QStringLiteral("01/01/2024")),
              QStringLiteral("41"));
    EXPECT_EQ(CalcolaProtocolloRiba(m_db, QStringLiteral("D1'"), QStringLiteral("01/01/2025")),
              QStringLiteral("1"));  // a quote in the code is a value, not SQL
}

// A due date counts as sent when it is linked to a RISOLTI row that has both a protocol other than
// 0 and a send date.
TEST_F(RecordRoutinesTest, ControllaScadenzeInviateVisitsEveryRow)
{
    sql("INSERT INTO PAGAM (IDPAG) VALUES (1)");
    sql("INSERT INTO PAGAM (IDPAG) VALUES (2)");
    sql("INSERT INTO PAGAM (IDPAG) VALUES (3)");
    sql("INSERT INTO RISOLTI (IDRIS, PROTOCOLLO, DATAINVIO) VALUES (10, '0', #03/01/2025#)");
    sql("INSERT INTO RISOLTI (IDRIS, PROTOCOLLO, DATAINVIO) VALUES (11, '7', NULL)");
    sql("INSERT INTO RISOLTI (IDRIS, PROTOCOLLO, DATAINVIO) VALUES (12, '7', #03/01/2025#)");
    sql("INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS) VALUES (1, 10)");
    sql("INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS) VALUES (2, 11)");
    // Opens the chosen due dates, runs the check and confirms that the recordset ends at its end,
    // whether or not a sent one was found. A caller that needs the rows afterwards must move back
    // first.
    const auto check = [&](const char* where) {
        db::Recordset due = m_db.openRecordset(
            QStringLiteral("SELECT IDPAG FROM PAGAM WHERE ") + QString::fromLatin1(where));
        const bool sent = ControllaScadenzeInviate(m_db, due);
        EXPECT_TRUE(due.eof());
        return sent;
    };
    // Each of the three payments misses a different condition: 1 has protocol 0, 2 has no send
    // date and 3 has no link.
    EXPECT_FALSE(check("IDPAG <= 3"));  // protocol 0, no send date, no link
    // The link to row 12, with protocol 7 and a date, makes payment 3 count as sent. One such row
    // is enough for the whole set.
    sql("INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS) VALUES (3, 12)");
    EXPECT_TRUE(check("IDPAG <= 3"));
    // The result depends on the rows passed in: payment 3 is still sent, but it is not in this
    // recordset.
    EXPECT_FALSE(check("IDPAG = 1"));
}

TEST_F(RecordRoutinesTest, GiacenzaInattiviETabelle)
{
    addProduct(QVariant(), 0);
    EXPECT_FLOAT_EQ(LeggiGiacenza(m_db, QStringLiteral("D1"), QStringLiteral("P1")), 12.5f);
    // The firm comes before the product in the arguments. Swapped, they match no row, and the
    // stock reads 0 instead of raising an error.
    EXPECT_FLOAT_EQ(LeggiGiacenza(m_db, QStringLiteral("P1"), QStringLiteral("D1")), 0.0f);

    sql("INSERT INTO CLIENTI (CODICE, INATTIVO) VALUES ('C1', NULL)");
    sql("INSERT INTO CLIENTI (CODICE, INATTIVO) VALUES ('C2', 1)");
    sql("INSERT INTO FORNIT (COD, INATTIVO) VALUES ('F1', NULL)");
    // Turns Null flags into 0 in both CLIENTI and FORNIT, and must leave C2, already set to 1, as
    // it is.
    AzzeraInattiviNulli(m_db);
    // Returns the first column of the first row as a whole number, so it serves both for the
    // counts and for reading one INATTIVO flag.
    const auto count = [&](const char* select) {
        return m_db.openRecordset(QString::fromLatin1(select)).value(0).toInt();
    };
    EXPECT_EQ(count("SELECT COUNT(*) FROM CLIENTI WHERE INATTIVO IS NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FORNIT WHERE INATTIVO IS NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CLIENTI WHERE INATTIVO = 0"), 1);
    EXPECT_EQ(count("SELECT INATTIVO FROM CLIENTI WHERE CODICE = 'C2'"), 1);

    // The table is found although its name is given in another case; a name that is not there
    // gives False.
    EXPECT_TRUE(EsisteTabella(mainPath(), QStringLiteral("vendite")));
    EXPECT_FALSE(EsisteTabella(mainPath(), QStringLiteral("NESSUNA")));
    // A missing archive is an error, not a False, so it cannot be mistaken for a missing table.
    EXPECT_THROW(EsisteTabella(m_dir.file(QStringLiteral("nessuno.db")), QStringLiteral("X")),
                 ordivo::Error);
}

}  // namespace
}  // namespace ordivo::common
