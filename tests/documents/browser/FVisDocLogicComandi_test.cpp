// What the browser does to documents, on a real archive: a new document's defaults, deletions
// with what they give back, the forced close, commission links and payment dates, the overdue
// check and the staging for sending and currency.
#include "documents/browser/FVisDocLogicComandi.h"

#include "BrowserFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Error.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

using ordivo::test::ScriptedPrompter;

// Runs the document commands on a seeded archive and checks what the tables hold afterwards. A
// typical deletion test inserts rows, opens the list with lista, queues the answers in m_boxes,
// makes the call and reads the tables back through m_db rather than the list. Answers must be
// queued before the call that asks for them, and the messages pile up over the whole test, so
// later checks pick theirs by position. StagingTest adds a second database, where the copies made
// for sending and for currency are looked up.
class ComandiTest : public test::BrowserTest {
protected:
    // The list as the browser opens it: the document table joined to its party.
    db::Recordset lista(const QString& tabella, int chiave,
                        db::RecordsetType tipo = db::RecordsetType::Dynaset) {
        // The list starts at the wanted key and is sorted by it, so that document is the current
        // row without a search and later ones follow. The left join keeps a document whose client
        // is missing. Table names are concatenated because a parameter can only stand for a value;
        // the key itself is bound.
        return m_db.openRecordset(
            QStringLiteral("SELECT ") + tabella + QStringLiteral(".*,CLIENTI.* FROM ") + tabella +
                QStringLiteral(" LEFT JOIN CLIENTI ON ") + tabella +
                QStringLiteral(".CODCLI=CLIENTI.CODICE WHERE ") + tabella +
                QStringLiteral(".ID_KEY>=? ORDER BY ") + tabella + QStringLiteral(".ID_KEY"),
            tipo, {chiave});
    }
    // A failed ASSERT leaves only this helper, not the test that called it, which then goes on
    // with the list in the wrong position. The field name carries its table because the list holds
    // the columns of two tables.
    void posiziona(db::Recordset& rs, const QString& tabella, int chiave) {
        ASSERT_TRUE(rs.findFirst(tabella + QStringLiteral(".ID_KEY=") + QString::number(chiave)));
    }
    // CONFEZIONE is fixed at 2, so a row's stock effect is twice its QTA. The default date falls
    // after the assignment date that prodotto writes, which makes a row count for stock unless the
    // test gives an earlier one.
    void rigaOrdineQta(int ordine, int riga, const QString& prodotto, double qta, double lib2,
                       QDate data = QDate(2024, 3, 1)) {
        // The parameter riga hides the fixture's method of the same name, hence the explicit this.
        this->riga("DETT_ORD", {{"ID_KEY", ordine}, {"RIGA", riga}, {"DITTA", "F1"},
                                {"CODPRO", prodotto}, {"QTA", qta}, {"CONFEZIONE", 2.0},
                                {"LIB2", lib2}, {"DATA", data}});
    }
    // The assignment date splits the order rows used here: those of 1 March 2024 come after it,
    // those of 1 January before it.
    void prodotto(const QString& codice, double disponibile) {
        riga("PRODOTTI", {{"CODICE", codice}, {"FORNITORE", "F1"},
                          {"DATA_ASSEGNAZIONE", QDate(2024, 2, 1)},
                          {"QTA_DISPONIBILE", disponibile}});
    }
    // The map is taken by value, so adding the keys leaves the caller's fields alone. IDPAG and
    // ID_FAT overwrite entries of the same name, while CODCLI is filled in only when the caller
    // gave none.
    void scadenza(int idPag, int idFat, QVariantMap campi = {}) {
        campi.insert("IDPAG", idPag);
        campi.insert("ID_FAT", idFat);
        if (!campi.contains("CODCLI")) campi.insert("CODCLI", "C001");
        riga("PAGAM", campi);
    }
    // A null converts to 0, so an expected 0 does not tell a null from a stored zero.
    double num(const QString& sql, const QVariantList& p = {}) { return valore(sql, p).toDouble(); }
    ScriptedPrompter m_boxes;
};

// The first three fields are the input; ditta is the firm the new document must start with, empty
// for none.
struct CasoNuovo {
    const char* tipo;
    bool multiDitta;
    bool filtroDitta;
    const char* ditta;
};

TEST_F(ComandiTest, NewDocumentFirmByTypeMultiFirmAndFilter) {
    // With several firms allowed, an invoice takes VARIE even when the filter names F1. An offer
    // takes VARIE only without a firm filter, and an order takes F1 or nothing. Without several
    // firms, the invoice follows the filter and gets F1 or an empty firm.
    const CasoNuovo casi[] = {
        {"F", true, true, "VARIE"}, {"F", false, true, "F1"}, {"F", false, false, ""},
        {"O", true, true, "F1"},    {"O", true, false, ""},   {"O", false, false, ""},
        {"P", true, false, "VARIE"}, {"P", true, true, "F1"}, {"P", false, false, ""},
    };
    for (const CasoNuovo& c : casi) {
        FiltriNuovoDocumento f;
        f.tipo = c.tipo;
        f.multiDitta = c.multiDitta;
        f.ditta = c.filtroDitta;
        f.codDit = "F1";
        f.testoDitta = "ALFA";
        const NuovoDocumento n = DatiNuovoDocumento(m_db, f, m_boxes);
        EXPECT_EQ(n.ditta, c.ditta) << c.tipo << c.multiDitta << c.filtroDitta;
    }
    // The firm text typed in the filter agrees with F1's name, so none of the cases may raise a
    // message.
    EXPECT_TRUE(m_boxes.messages().isEmpty());
}

TEST_F(ComandiTest, NewDocumentPartiesWarnOnlyAndTheFirmsAgencyWins) {
    // The firm's agency is made different from the AG1 chosen in the filter, otherwise the result
    // could not show which of the two was used.
    m_db.execute("UPDATE FORNIT SET CODAGE='AGX' WHERE COD='F2'");
    // The blanks around the number must be gone from the result: twelve characters are stored, ten
    // are expected back.
    m_db.execute("UPDATE CLIENTI SET PIVA=' 0123456789 ',ESEIVA=TRUE WHERE CODICE='C001'");
    FiltriNuovoDocumento f;
    f.tipo = "F";
    f.cliente = true;
    f.codCli = "C001";
    // This name does not belong to C001. The mismatch only warns: the code still ends up in the
    // new document.
    f.testoCliente = "ALTRO NOME";
    f.ditta = true;
    f.codDit = "F2";
    f.testoDitta = "BETA";
    f.agenzia = true;
    f.codAgz = "AG1";
    f.destinazione = true;
    f.numDest = 1;
    m_boxes.expectMsgBox(ui::vbOK);
    const NuovoDocumento n = DatiNuovoDocumento(m_db, f, m_boxes);
    // Exactly one message: the client's name differs, while BETA agrees with firm F2 and stays
    // silent.
    EXPECT_EQ(m_boxes.messages(), QStringList{"Cliente diverso !!!!!!!"});
    EXPECT_EQ(n.cliente, "C001");
    EXPECT_EQ(n.agenzia, "AGX");
    EXPECT_EQ(n.dest, 1);
    EXPECT_TRUE(n.eseiva);
    EXPECT_EQ(n.piva, "0123456789");
    // Ten characters: the warning before the invoice form.
    EXPECT_TRUE(AvvisoPartitaIva(f, n));
    // The copy changes nothing but the number, so the length alone turns the warning off at eleven
    // characters.
    NuovoDocumento undici = n;
    undici.piva = "01234567890";
    EXPECT_FALSE(AvvisoPartitaIva(f, undici));
}

TEST_F(ComandiTest, AnOpenOrderGoesWithoutAQuestionAndLeavesStock) {
    const int id = ordine({{"STATO", "A"}});
    rigaOrdineQta(id, 1, "P1", 3, 0);
    prodotto("P1", 10);
    db::Recordset rs = lista("VENDITE", id);
    EXPECT_TRUE(EliminaOrdine(m_db, rs, "O", m_boxes));
    EXPECT_TRUE(m_boxes.messages().isEmpty());
    EXPECT_EQ(num("SELECT COUNT(*) FROM VENDITE WHERE ID_KEY=?", {id}), 0);
    EXPECT_EQ(num("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=?", {id}), 0);
    // The row is dated after the assignment and would give back 3 x 2 = 6 pieces, so a stock of 16
    // here would mean that state A no longer skips the return.
    EXPECT_EQ(num("SELECT QTA_DISPONIBILE FROM PRODOTTI"), 10);
}

TEST_F(ComandiTest, AnInvoicedOrderAsksAndGivesBackOnlyRowsFromTheAssignment) {
    const int id = ordine({{"STATO", "P"}});
    rigaOrdineQta(id, 1, "P1", 3, 0, QDate(2024, 3, 1));
    rigaOrdineQta(id, 2, "P1", 5, 0, QDate(2024, 1, 1));  // before the assignment
    prodotto("P1", 10);
    {
        // The inner block closes this list before the second one is opened on the same order.
        db::Recordset rs = lista("VENDITE", id);
        m_boxes.expectMsgBox(ui::vbNo);
        // Answering No still returns true although the order and both its rows stay. The result
        // therefore does not tell whether anything was deleted.
        EXPECT_TRUE(EliminaOrdine(m_db, rs, "O", m_boxes));
        EXPECT_EQ(m_boxes.messages(), QStringList{"Attenzione l'ordine è stato fatturato.\nEliminarlo ?"});
        EXPECT_EQ(num("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=?", {id}), 2);
    }
    db::Recordset rs = lista("VENDITE", id);
    m_boxes.expectMsgBox(ui::vbYes);
    EXPECT_TRUE(EliminaOrdine(m_db, rs, "O", m_boxes));
    // Counting the January row as well would add 5 x 2 and give 26.
    EXPECT_EQ(num("SELECT QTA_DISPONIBILE FROM PRODOTTI"), 16);  // 10 + 3 x 2
    EXPECT_EQ(num("SELECT COUNT(*) FROM VENDITE WHERE ID_KEY=?", {id}), 0);
}

TEST_F(ComandiTest, AConfirmedOfferAsksAndNeverTouchesStock) {
    const int id = ordine({{"STATO", "C"}, {"TIPODEP", "Offerta"}});
    rigaOrdineQta(id, 1, "P1", 3, 0);
    prodotto("P1", 10);
    db::Recordset rs = lista("VENDITE", id);
    // One answer is queued for one question: a confirmed offer asks before it goes, with its own
    // wording.
    m_boxes.expectMsgBox(ui::vbYes);
    EXPECT_TRUE(EliminaOrdine(m_db, rs, "P", m_boxes));
    EXPECT_EQ(m_boxes.messages(),
              QStringList{"Attenzione l'offerta è stata confermata.\nEliminarla ?"});
    // The same row on an invoiced order would bring the stock to 16; for an offer it stays as it
    // was, even after a Yes.
    EXPECT_EQ(num("SELECT QTA_DISPONIBILE FROM PRODOTTI"), 10);
    EXPECT_EQ(num("SELECT COUNT(*) FROM VENDITE WHERE ID_KEY=?", {id}), 0);
}

// Both lists follow the order's row numbers, dopo holding LIB2 after the invoice is gone. stato is
// the state the order must then have.
struct CasoLib2 {
    QList<double> lib2;  // the order's rows of the product
    QList<double> dopo;
    const char* stato;
};

TEST_F(ComandiTest, AnInvoiceRowGivesItsPiecesBackOnce) {
    // The invoice row returns QTA 8 plus QOMAG 2, that is 10 pieces. From 12 that leaves 2; from 6
    // it stops at 0 and does not go negative. With 6 and 6 the first row absorbs 6 and the second
    // the remaining 4, leaving 0 and 2. The order becomes P while some LIB2 is left and A when
    // none is.
    const CasoLib2 casi[] = {
        {{12}, {2}, "P"},
        {{6}, {0}, "A"},
        // Two rows of the product: 10 pieces in all, not 10 per row.
        {{6, 6}, {0, 2}, "P"},
    };
    int n = 0;
    for (const CasoLib2& c : casi) {
        // Orders start in state C, so both expected states are real changes. The counter is raised
        // here, before the row and invoice numbers below use it.
        const int ord = ordine({{"STATO", "C"}, {"NUMORD", QString::number(++n)}});
        // The row numbers rise with i, so reading back by RIGA returns the values in the order of
        // the case's list.
        for (int i = 0; i < c.lib2.size(); ++i)
            rigaOrdineQta(ord, 100 * n + i, "P1", 12, c.lib2[i]);
        const int fat = fattura({{"NUMFAT", QString::number(n)}});
        riga("DETT_FAT", {{"ID_KEY", fat}, {"RIGA", 1}, {"ID_ORD", ord}, {"CODPRO", "P1"},
                          {"QTA", 8.0}, {"QOMAG", 2.0}});
        db::Recordset rs = lista("FATTURE", fat);
        // No refers to the due dates alone; the invoice and its rows are deleted all the same.
        m_boxes.expectMsgBox(ui::vbNo);
        EXPECT_TRUE(EliminaFattura(m_db, rs, m_boxes));
        QList<double> dopo;
        db::Recordset r = m_db.openRecordset("SELECT LIB2 FROM DETT_ORD WHERE ID_KEY=? ORDER BY RIGA",
                                             db::RecordsetType::Snapshot, {ord});
        for (; !r.eof(); r.moveNext()) dopo << r.value(0).toDouble();
        EXPECT_EQ(dopo, c.dopo) << n;
        EXPECT_EQ(valore("SELECT STATO FROM VENDITE WHERE ID_KEY=?", {ord}).toString(), c.stato)
            << n;
        EXPECT_EQ(num("SELECT COUNT(*) FROM DETT_FAT WHERE ID_KEY=?", {fat}), 0);
        EXPECT_EQ(num("SELECT COUNT(*) FROM FATTURE WHERE ID_KEY=?", {fat}), 0);
    }
}

TEST_F(ComandiTest, AnInvoicesDueDatesGoOnlyOnYes) {
    const int tiene = fattura({{"NUMFAT", "1"}});
    const int toglie = fattura({{"NUMFAT", "2"}});
    scadenza(1, tiene);
    scadenza(2, toglie);
    // The same deletion runs twice, differing only in the answer, and succeeds both times.
    for (auto [id, risposta] : {std::pair{tiene, ui::vbNo}, std::pair{toglie, ui::vbYes}}) {
        db::Recordset rs = lista("FATTURE", id);
        m_boxes.expectMsgBox(risposta);
        EXPECT_TRUE(EliminaFattura(m_db, rs, m_boxes));
    }
    EXPECT_EQ(colonna("SELECT IDPAG FROM PAGAM ORDER BY IDPAG", "IDPAG"), QStringList{"1"});
    // value(0) yields an empty string when no message came, so a missing question fails the
    // comparison and does not crash the test.
    EXPECT_EQ(m_boxes.messages().value(0),
              "Si desidera eliminare anche le eventuali scadenze associate alla fattura?");
}

TEST_F(ComandiTest, AFailedInvoiceDeletionChangesNothing) {
    const int ord = ordine({{"STATO", "C"}});
    rigaOrdineQta(ord, 1, "P1", 12, 12);
    const int fat = fattura({});
    riga("DETT_FAT", {{"ID_KEY", fat}, {"RIGA", 1}, {"ID_ORD", ord}, {"CODPRO", "P1"},
                      {"QTA", 8.0}, {"QOMAG", 2.0}});
    scadenza(1, fat);
    // A list that cannot delete its row fails after everything else was written.
    db::Recordset rs = lista("FATTURE", fat, db::RecordsetType::Snapshot);
    // The answers are used in this order: Yes to deleting the due dates, then OK to the error
    // message.
    m_boxes.expectMsgBox(ui::vbYes);
    m_boxes.expectMsgBox(ui::vbOK);
    EXPECT_FALSE(EliminaFattura(m_db, rs, m_boxes));
    ASSERT_EQ(m_boxes.messages().size(), 2);
    EXPECT_TRUE(m_boxes.messages()[1].startsWith("Problemi durante l'eliminazione.\n"));
    // The untouched values show that the earlier writes were undone. Had they stayed, LIB2 would
    // be 2, the order would be in state P and the due date and the invoice row would be gone.
    EXPECT_EQ(num("SELECT LIB2 FROM DETT_ORD WHERE ID_KEY=?", {ord}), 12);
    EXPECT_EQ(valore("SELECT STATO FROM VENDITE WHERE ID_KEY=?", {ord}).toString(), "C");
    EXPECT_EQ(num("SELECT COUNT(*) FROM PAGAM"), 1);
    EXPECT_EQ(num("SELECT COUNT(*) FROM DETT_FAT"), 1);
    EXPECT_EQ(num("SELECT COUNT(*) FROM FATTURE WHERE ID_KEY=?", {fat}), 1);
}

TEST_F(ComandiTest, ForcedCloseAsksUnlessClosedAndReportsAFailure) {
    // The closed order is created first because the list opens from its key onwards; the second
    // document has to come later in that list for posiziona to find it.
    const int chiuso = ordine({{"STATO", "C"}});
    const int aperto = ordine({{"STATO", "P"}, {"TIPODEP", "Offerta"}});
    db::Recordset rs = lista("VENDITE", chiuso);
    m_boxes.expectMsgBox(ui::vbOK);
    // False means that nothing was forced: the user gets a notice, not a question.
    EXPECT_FALSE(ForzaChiusura(m_db, rs, "O", m_boxes));
    EXPECT_EQ(m_boxes.messages(), QStringList{"Il documento è già chiuso."});
    posiziona(rs, "VENDITE", aperto);
    m_boxes.expectMsgBox(ui::vbYes);
    EXPECT_TRUE(ForzaChiusura(m_db, rs, "P", m_boxes));
    EXPECT_EQ(m_boxes.messages().value(1),
              "L'offerta sarà forzata come [confermata]. Lo stato corretto sarà ripristinato "
              "accedendo al dettaglio del documento.\n\nProseguire ?");
    // The state is read from the table, so the change must have been written and not just set in
    // the list's row.
    EXPECT_EQ(valore("SELECT STATO FROM VENDITE WHERE ID_KEY=?", {aperto}).toString(), "C");

    const int altro = ordine({{"STATO", "A"}});
    // A snapshot list cannot be written, which makes the forced change fail after the user has
    // agreed.
    db::Recordset sola = lista("VENDITE", altro, db::RecordsetType::Snapshot);
    m_boxes.expectMsgBox(ui::vbYes);
    m_boxes.expectMsgBox(ui::vbOK);
    // The result is true even though the write failed. The message and the unchanged state A below
    // are what reveal the failure.
    EXPECT_TRUE(ForzaChiusura(m_db, sola, "O", m_boxes));
    EXPECT_TRUE(m_boxes.messages().last().startsWith("Problemi :\n"));
    EXPECT_EQ(valore("SELECT STATO FROM VENDITE WHERE ID_KEY=?", {altro}).toString(), "A");
}

// The first three fields are the arguments of the link; provpag and imp are what the invoice must
// show afterwards.
struct CasoLink {
    const char* numero;
    QDate data;
    bool scadenze;
    bool provpag;
    double imp;
};

TEST_F(ComandiTest, LinkStatesOnTheInvoiceAndOnRequestItsDueDates) {
    // An empty number clears the link and PROVPAG and leaves the paid amount at the seeded 1.5.
    // Both other forms set PROVPAG and bring the amount to 5.0, the question mark without a date.
    // The apostrophe in 12'B must reach both tables as typed.
    const CasoLink casi[] = {
        {"", {}, true, false, 1.5},      // none: the paid amount stays
        {"", {}, false, false, 1.5},
        {"?", {}, true, true, 5.0},
        {"?", {}, false, true, 5.0},
        {"12'B", QDate(2024, 4, 30), true, true, 5.0},
        {"12'B", QDate(2024, 4, 30), false, true, 5.0},
    };
    int n = 0;
    for (const CasoLink& c : casi) {
        ++n;
        // The old link is seeded on the invoice and on its due date, so a field that was
        // overwritten and one that was left alone can be told apart.
        const int fat = fattura({{"NUMFAT", QString::number(n)}, {"IMP_PR_INCASS", 1.5},
                                 {"NUMFAT_PROVV", "OLD"}, {"DATAFAT_PROVV", QDate(2020, 1, 1)}});
        scadenza(n, fat, {{"NUMFAT_PROVV", "OLD"}, {"DATAFAT_PROVV", QDate(2020, 1, 1)}});
        db::Recordset rs = lista("FATTURE", fat);
        AssociaFatturaProvv(m_db, rs, fat, c.numero, c.data, c.scadenze);
        db::Recordset f = m_db.openRecordset(
            "SELECT NUMFAT_PROVV,DATAFAT_PROVV,PROVPAG,IMP_PR_INCASS FROM FATTURE WHERE ID_KEY=?",
            db::RecordsetType::Snapshot, {fat});
        EXPECT_EQ(f.value(0).toString(), c.numero) << n;
        // An empty case date is an invalid QDate, and a null column converts to the same, so this
        // also checks that the 2020 date was cleared.
        EXPECT_EQ(f.value(1).toDate(), c.data) << n;
        EXPECT_EQ(f.value(2).toBool(), c.provpag) << n;
        EXPECT_DOUBLE_EQ(f.value(3).toDouble(), c.imp) << n;
        db::Recordset p = m_db.openRecordset(
            "SELECT NUMFAT_PROVV,DATAFAT_PROVV FROM PAGAM WHERE IDPAG=?",
            db::RecordsetType::Snapshot, {n});
        // Without the request the due date keeps its OLD link, whatever happens to the invoice.
        EXPECT_EQ(p.value(0).toString(), c.scadenze ? QString(c.numero) : QString("OLD")) << n;
        EXPECT_EQ(p.value(1).toDate(), c.scadenze ? c.data : QDate(2020, 1, 1)) << n;
    }
}

TEST_F(ComandiTest, PaymentDateSetAndClearedOnTheInvoiceAndItsDueDates) {
    const int fat = fattura({});
    scadenza(1, fat);
    db::Recordset rs = lista("FATTURE", fat);
    // The last argument extends the change to the invoice's due dates.
    ImpostaDataPagProvvAge(m_db, rs, fat, QDate(2024, 6, 3), true);
    EXPECT_EQ(valore("SELECT DATAPAG_PROVV_AGE FROM FATTURE").toDate(), QDate(2024, 6, 3));
    EXPECT_EQ(valore("SELECT DATAPAG_PROVV_AGE FROM PAGAM").toDate(), QDate(2024, 6, 3));
    // An invalid date clears the field. With the last argument false only the invoice is cleared,
    // and the due date keeps 3 June.
    ImpostaDataPagProvvAge(m_db, rs, fat, QDate(), false);
    EXPECT_TRUE(valore("SELECT DATAPAG_PROVV_AGE FROM FATTURE").isNull());
    EXPECT_EQ(valore("SELECT DATAPAG_PROVV_AGE FROM PAGAM").toDate(), QDate(2024, 6, 3));
}

TEST_F(ComandiTest, OverdueCountsOnlyWhatIsDueAndOpenBeyondFiveCents) {
    const QDate oggi(2024, 6, 15);
    StatoVisDoc s;
    s.sel[kSelCliente] = {true, true, "C001", {}};
    // Due on the very day of the check, so the date counts, but only 0.05 is open and that is
    // still tolerated.
    scadenza(1, 0, {{"SCADENZA", QDate(2024, 6, 15)}, {"IMPORTO", 10.05}, {"PAGATO", 10.0}});
    // Fully open, yet due one day after the check.
    scadenza(2, 0, {{"SCADENZA", QDate(2024, 6, 16)}, {"IMPORTO", 100.0}, {"PAGATO", 0.0}});
    // Long overdue, but it belongs to another client and must not affect C001.
    scadenza(3, 0, {{"SCADENZA", QDate(2024, 1, 1)}, {"IMPORTO", 100.0}, {"PAGATO", 0.0},
                    {"CODCLI", "C'2"}});
    EXPECT_FALSE(ControlloInsoluti(m_db, s, oggi));
    m_db.execute("UPDATE PAGAM SET PAGATO=10.0 WHERE IDPAG=1");
    // Now 10.06 - 10.00 leaves 0.06, just past the tolerance, and the same due date is reported.
    m_db.execute("UPDATE PAGAM SET IMPORTO=10.06 WHERE IDPAG=1");
    EXPECT_TRUE(ControlloInsoluti(m_db, s, oggi));
    // The client code contains an apostrophe, so the check must also cope with it in its query.
    s.sel[kSelCliente].chiave = "C'2";
    EXPECT_TRUE(ControlloInsoluti(m_db, s, oggi));
}

class StagingTest : public ComandiTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the archive comes from there; the scratch tables are
        // then emptied so that only rows staged by the test are counted.
        ComandiTest::SetUp();
        m_scratch = db::Database::open(scratchFile());
        m_scratch.execute("DELETE * FROM VENDITE");
        m_scratch.execute("DELETE * FROM DETT_ORD");
        m_scratch.execute("DELETE * FROM FATTURE");
    }
    // Opens a new snapshot at each call, so it shows what the latest staging run left in the
    // scratch file.
    QStringList staged(const QString& sql, const QString& campo) {
        QStringList v;
        db::Recordset rs = m_scratch.openRecordset(sql, db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) v << rs.value(campo).toString();
        return v;
    }
    db::Database m_scratch;
};

TEST_F(StagingTest, SendingStagesHeadersAndRowsLeavingOffersAndSeveralFirmsOut) {
    const int a = ordine({{"NUMORD", "1"}});
    const int varie = ordine({{"NUMORD", "2"}, {"DITTA", "VARIE"}});
    // The firm is a null string on purpose. In SQL a null compared with VARIE is neither equal nor
    // different, so a plain inequality would drop this order, which has to be staged.
    const int b = ordine({{"NUMORD", "3"}, {"DITTA", QVariant(QMetaType::fromType<QString>())}});
    const int offerta = ordine({{"NUMORD", "4"}, {"TIPODEP", "Offerta"}});
    for (int id : {a, varie, b}) rigaOrdine(id, "F1", "P1");
    StatoVisDoc s;
    // The keys are passed out of order and with the VARIE one among them. The result is true
    // because a document was left out.
    EXPECT_TRUE(CopiaOrdiniPerInvio(m_db, scratchFile(), s, {false, {b, varie, a}}));
    EXPECT_EQ(staged("SELECT ID_KEY FROM VENDITE ORDER BY ID_KEY", "ID_KEY"),
              (QStringList{QString::number(a), QString::number(b)}));
    EXPECT_EQ(staged("SELECT ID_KEY FROM DETT_ORD ORDER BY ID_KEY", "ID_KEY"),
              (QStringList{QString::number(a), QString::number(b)}));
    // All left out: nothing staged, the earlier run's copies gone.
    EXPECT_TRUE(CopiaOrdiniPerInvio(m_db, scratchFile(), s, {false, {varie, offerta}}));
    EXPECT_TRUE(staged("SELECT ID_KEY FROM VENDITE", "ID_KEY").isEmpty());
    // Order a alone is staged in full, so nothing was left out and the result is false.
    EXPECT_FALSE(CopiaOrdiniPerInvio(m_db, scratchFile(), s, {false, {a}}));
}

TEST_F(StagingTest, CurrencyStagesTheWholeListsHeadersOnly) {
    const int f1 = fattura({{"NUMFAT", "1"}, {"DATA", QDate(2024, 3, 1)}});
    const int f2 = fattura({{"NUMFAT", "2"}, {"DATA", QDate(2024, 4, 1)}});
    // Outside the period set below, so it must not be staged.
    fattura({{"NUMFAT", "3"}, {"DATA", QDate(2023, 4, 1)}});
    // Gives the first invoice a row, so that the check on DETT_FAT has something that could
    // wrongly be copied.
    riga("DETT_FAT", {{"ID_KEY", f1}, {"RIGA", 1}, {"CODPRO", "P1"}});
    StatoVisDoc s;
    s.TipoDocumento = "F";
    s.dataDal = "01/01/2024";
    s.dataAl = "31/12/2024";
    // The flag asks for the whole list, so no keys are passed and the conditions in the state
    // choose the invoices.
    CopiaTestatePerValuta(m_db, scratchFile(), s, {true, {}});
    EXPECT_EQ(staged("SELECT ID_KEY FROM FATTURE ORDER BY ID_KEY", "ID_KEY"),
              (QStringList{QString::number(f1), QString::number(f2)}));
    EXPECT_TRUE(staged("SELECT ID_KEY FROM DETT_FAT", "ID_KEY").isEmpty());
}

}  // namespace
}  // namespace ordivo::documents
