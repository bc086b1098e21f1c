// Split, full payment, deletion, settling the selected, viewing the invoice, dispatch release.
#include "accounts/duedates/FScadPagLogicOperazioni.h"

#include "DueDatesFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

using ordivo::test::ScriptedPrompter;

// The assertions read columns back from the archive after each operation, so they check what was
// stored as well as what the function returned.
class OperazioniTest : public test::DueDatesTest {
protected:
    // A null column reads as 0 here, so expecting 0 does not tell null from zero. Where the
    // difference matters the tests call campo() and isNull() instead.
    double n(int id, const char* c) { return campo(id, c).toDouble(); }
    // 1,000.00 with 400.00 paid by one collection, commissions 100 and 40, net share 820.
    int esempio() {
        // The figures agree with each other: 400 paid and 600 open make 1,000, and the matured
        // commissions 40 of 100 and 4 of 10 are the same 40 % as the paid share. A change to one
        // figure needs the matching change in the others and in the split's expected values.
        const int id = scadenza({{"IMPORTO", 1000.0}, {"IMPORTO_VAL", 1000.0}, {"PAGATO", 400.0},
                                 {"PAGATO_VAL", 400.0}, {"PARTESALDATA", 400.0},
                                 {"PARTESALDATA_VAL", 400.0}, {"PARTEAPERTA", 600.0},
                                 {"PARTEAPERTA_VAL", 600.0}, {"TOTPROV", 100.0},
                                 {"TOTPROV_VAL", 100.0}, {"VALPROV", 40.0}, {"VALPROV_VAL", 40.0},
                                 {"TOTPROVSUB", 10.0}, {"TOTPROVSUB_VAL", 10.0}, {"VALPROVSUB", 4.0},
                                 {"VALPROVSUB_VAL", 4.0}, {"NETTO_FATTURA", 820.0}, {"SALDATA", "P"},
                                 {"DATPAG", QDate(2030, 1, 10)}, {"ID_FAT", 55}, {"TIPO", "Rimessa"},
                                 {"AGENTE", "A1"}, {"NUMFAT_PROVV", "P1"}});
        // The link adds a row to PAGAM_RISOLTI, which lets the split test check on which of the
        // two due dates the collection ends up.
        collega(id, incasso({{"IMPORTO_VAL", 400.0}}), 400);
        return id;
    }
};

// The old due date shrinks to what was paid and becomes settled, while the new one takes the rest
// with nothing paid. With 400 of 1,000 paid, the net share of 820 divides into 820 x 0.4 = 328 and
// 820 - 328 = 492. The commission total of 100 divides into the 40 already matured and 60 still to
// mature, so the new row starts with a matured commission of 0.
TEST_F(OperazioniTest, SplitKeepsTheSettledPartAndMovesTheOpenPartToANewDueDate) {
    const int id = esempio();
    ScriptedPrompter p;
    // The first argument is the answer the scripted user gives, and the second is a piece of the
    // message, not the whole text: the refusal test recognises this same question by another
    // fragment.
    p.expectMsgBox(ui::vbYes, "La scadenza verrà divisa in due:");
    ASSERT_TRUE(DividiScadenza(m_db, id, p));
    // The split returns only success or failure, so the new row is found by the highest IDPAG.
    const int nuova = valore("SELECT MAX(IDPAG) FROM PAGAM").toInt();
    // Had no row been added, the highest IDPAG would still be the original one and the checks
    // below would compare a row with itself.
    ASSERT_NE(nuova, id);
    struct Atteso {
        const char* campo;
        double vecchia, nuova;
    } attesi[] = {
        {"IMPORTO", 400, 600},      {"IMPORTO_VAL", 400, 600}, {"PAGATO", 400, 0},
        {"PAGATO_VAL", 400, 0},     {"PARTEAPERTA", 0, 600},   {"PARTEAPERTA_VAL", 0, 600},
        {"PARTESALDATA", 400, 0},   {"TOTPROV", 40, 60},       {"TOTPROV_VAL", 40, 60},
        {"VALPROV", 40, 0},         {"TOTPROVSUB", 4, 6},      {"VALPROVSUB_VAL", 4, 0},
        {"NETTO_FATTURA", 328, 492},
    };
    // The column name is streamed into each check because a failure inside the loop would
    // otherwise not say which column differs.
    for (const Atteso& a : attesi) {
        EXPECT_DOUBLE_EQ(n(id, a.campo), a.vecchia) << a.campo;
        EXPECT_DOUBLE_EQ(n(nuova, a.campo), a.nuova) << a.campo;
    }
    EXPECT_EQ(campo(id, "SALDATA").toString(), "S");
    EXPECT_EQ(campo(nuova, "SALDATA").toString(), "N");
    // The due date is carried over unchanged. Neither it nor the invoice number and date quoted in
    // ANNOT below is set by esempio(); they come from the fixture's default row.
    EXPECT_EQ(campo(nuova, "SCADENZA").toDate(), QDate(2030, 1, 31));
    EXPECT_EQ(campo(nuova, "ID_FAT").toInt(), 55);
    EXPECT_EQ(campo(nuova, "AGENTE").toString(), "A1");
    // The payment date and the commission invoice number belong to the settled part, so they are
    // not copied to the new row although the original has both.
    EXPECT_TRUE(campo(nuova, "DATPAG").isNull());
    EXPECT_TRUE(campo(nuova, "NUMFAT_PROVV").isNull());
    EXPECT_EQ(campo(id, "DATPAG").toDate(), QDate(2030, 1, 10));
    EXPECT_EQ(campo(nuova, "ANNOT").toString(),
              "Generata su parte aperta della scadenza del 31/01/2030 relativa alla fattura 7 "
              "del 01/12/2029");
    // The collection stays linked to the old due date alone. If the link were copied, the same 400
    // would count as collected on both rows.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PAGAM_RISOLTI WHERE IDPAG=%1").arg(id)), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PAGAM_RISOLTI WHERE IDPAG=%1").arg(nuova)), 0);
}

TEST_F(OperazioniTest, SplitRefusesWhatIsNotPartlyPaid) {
    // These are the two ends of the range: nothing paid leaves no settled part to keep, and full
    // payment leaves no open part to move.
    const int nulla = scadenza({});
    const int tutta = scadenza({{"PAGATO", 100.0}, {"PAGATO_VAL", 100.0}});
    for (int id : {nulla, tutta}) {
        ScriptedPrompter p;
        p.expectMsgBox(ui::vbOK, "E' possibile dividere solo le scadenze saldate parzialmente");
        EXPECT_FALSE(DividiScadenza(m_db, id, p));
    }
    ScriptedPrompter no;
    no.expectMsgBox(ui::vbNo, "Proseguire ?");
    EXPECT_FALSE(DividiScadenza(m_db, esempio(), no));
    // The three rows are the two refused ones and the example. Answering No must not leave a
    // half-made new due date behind.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PAGAM"), 3);

    // An amount of 0 gives no net share to divide.
    const int zero = scadenza({{"IMPORTO", 0.0}, {"IMPORTO_VAL", 0.0}, {"PAGATO", 10.0},
                               {"PAGATO_VAL", 10.0}, {"PARTEAPERTA_VAL", -10.0},
                               {"PARTESALDATA_VAL", 10.0}, {"NETTO_FATTURA", 50.0}});
    // Paying 10 against an amount of 0 still passes the partly-paid check, so the question is
    // asked and the split goes on to the point where the paid share would be 10 / 0.
    ScriptedPrompter si;
    si.expectMsgBox(ui::vbYes);
    ASSERT_TRUE(DividiScadenza(m_db, zero, si));
    // The old row keeps the whole 50 and the new one gets null. The null is checked through
    // campo() because n() would show it as 0.
    EXPECT_DOUBLE_EQ(n(zero, "NETTO_FATTURA"), 50);
    EXPECT_TRUE(campo(valore("SELECT MAX(IDPAG) FROM PAGAM").toInt(), "NETTO_FATTURA").isNull());
}

TEST_F(OperazioniTest, FullPaymentByHand) {
    // Settling by hand writes the current day into DATPAG, so the clock is pinned to make the
    // expected payment date exact.
    const vb::PinnedClock orologio(QDateTime(QDate(2030, 2, 14), QTime(9, 0)));
    // Columns ending in _VAL hold the original currency, and the plain ones hold that amount times
    // FATTCONV: 1,000 x 2 = 2,000 and 300 x 2 = 600.
    const int id = scadenza({{"IMPORTO", 2000.0}, {"IMPORTO_VAL", 1000.0}, {"FATTCONV", 2.0},
                             {"PAGATO_VAL", 300.0}, {"PAGATO", 600.0}, {"TOTPROV_VAL", 50.0},
                             {"TOTPROVSUB_VAL", 20.0}, {"TOTPROV", 100.0}});
    ScriptedPrompter p;
    p.expectMsgBox(ui::vbYes, "Scadenza già parzialmente saldata. Chiuderla completamente ?");
    // Closing raises the paid amount to the full 1,000 rather than adding to the 300, and matures
    // the commissions completely: VALPROV_VAL becomes 50 and VALPROV 50 x 2 = 100. VALPROVSUB_VAL
    // reaches its own total of 20.
    ASSERT_TRUE(SaldaScadenza(m_db, id, p));
    EXPECT_DOUBLE_EQ(n(id, "PAGATO_VAL"), 1000);
    EXPECT_DOUBLE_EQ(n(id, "PAGATO"), 2000);
    EXPECT_DOUBLE_EQ(n(id, "PARTESALDATA_VAL"), 1000);
    EXPECT_DOUBLE_EQ(n(id, "PARTEAPERTA"), 0);
    EXPECT_DOUBLE_EQ(n(id, "VALPROV_VAL"), 50);
    EXPECT_DOUBLE_EQ(n(id, "VALPROV"), 100);
    EXPECT_DOUBLE_EQ(n(id, "VALPROVSUB_VAL"), 20);
    EXPECT_EQ(campo(id, "SALDATA").toString(), "S");
    EXPECT_EQ(campo(id, "DATPAG").toDate(), QDate(2030, 2, 14));

    // A second call on the row just closed only informs the user and returns false.
    ScriptedPrompter gia;
    gia.expectMsgBox(ui::vbOK, "Scadenza già saldata.");
    EXPECT_FALSE(SaldaScadenza(m_db, id, gia));

    // One linked collection is enough to refuse, even though it covers only 5. The paid amount
    // must stay 0, which shows that the refusal comes before any write.
    const int conAssegno = scadenza({});
    collega(conAssegno, incasso({{"IMPORTO_VAL", 5.0}}), 5);
    ScriptedPrompter rifiuto;
    rifiuto.expectMsgBox(ui::vbOK, "Impossibile saldarla in automatico.");
    EXPECT_FALSE(SaldaScadenza(m_db, conAssegno, rifiuto));
    EXPECT_DOUBLE_EQ(n(conAssegno, "PAGATO_VAL"), 0);
}

TEST_F(OperazioniTest, DeletionRefusesSharedCollectionsAndAsksForSentOnes) {
    const int sola = scadenza({});
    ScriptedPrompter p;
    p.expectMsgBox(ui::vbYes, "Eliminare il documento selezionato ?");
    EXPECT_TRUE(EliminaScadenzaConDomanda(m_db, sola, p));
    // A row that no longer exists reads as null, so a null IDPAG means that the due date was
    // deleted.
    EXPECT_TRUE(campo(sola, "IDPAG").isNull());

    const int a = scadenza({});
    const int b = scadenza({});
    // One collection of 150 settles 100 on the first due date and 50 on the second. Deleting it
    // together with the first would take away the payment of the second, so the deletion is
    // refused after the user has already said Yes, and both links must remain.
    const int condiviso = incasso({{"IMPORTO_VAL", 150.0}});
    collega(a, condiviso, 100);
    collega(b, condiviso, 50);
    ScriptedPrompter rifiuto;
    rifiuto.expectMsgBox(ui::vbYes).expectMsgBox(ui::vbOK, "coinvolgono altri pagamenti");
    EXPECT_FALSE(EliminaScadenzaConDomanda(m_db, a, rifiuto));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PAGAM_RISOLTI"), 2);

    // FLAG 'S' marks a collection already sent and 'N' one that is not. One of each shows that a
    // single sent collection is enough to bring up the warning. Called directly,
    // EliminaScadenzaCorrente skips the general "delete this document?" question, so only the
    // warning is scripted.
    const int c = scadenza({});
    const int inviato = incasso({{"FLAG", "S"}, {"IMPORTO_VAL", 30.0}});
    const int libero = incasso({{"FLAG", "N"}, {"IMPORTO_VAL", 20.0}});
    collega(c, inviato, 30);
    collega(c, libero, 20);
    ScriptedPrompter no;
    no.expectMsgBox(ui::vbNo, "gia' stampate.");
    EXPECT_FALSE(EliminaScadenzaCorrente(m_db, c, no));
    // The three collections are the shared one and the two linked to this due date.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RISOLTI"), 3);
    ScriptedPrompter si;
    si.expectMsgBox(ui::vbYes, "Proseguire comunque ?");
    EXPECT_TRUE(EliminaScadenzaCorrente(m_db, c, si));
    // After Yes both the sent and the unsent collection go, along with their links. Only the
    // shared one is left, and the due date it belongs to is still there.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RISOLTI"), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PAGAM_RISOLTI WHERE IDPAG=%1").arg(c)), 0);
    EXPECT_TRUE(campo(c, "IDPAG").isNull());
    EXPECT_FALSE(campo(a, "IDPAG").isNull());
}

// These functions work on rows passed in by value and need no archive. The result is the list of
// ids to settle, or nullopt when a message has stopped the operation.
TEST(SaldoAssegni, OpenRowsInDueDateOrderOfOneCurrency) {
    ScriptedPrompter vuota;
    vuota.expectMsgBox(ui::vbOK, "Indicare le scadenze da saldare");
    EXPECT_EQ(ScadenzeDaSaldare({}, vuota), std::nullopt);

    // Each row gives id, amount, paid amount, currency and due date. Row 2 drops out, rows 3 and 5
    // fall on 1 February and rows 1 and 4 on 1 March, so the result is 3, 5, 1, 4: equal dates
    // keep their order in the list. Row 5 also shows that "eur" and "EUR" count as one currency.
    const QList<ScadenzaSelezionata> righe = {
        {1, 100, 0, "EUR", QDate(2030, 3, 1)},
        {2, 50, 50, "EUR", QDate(2030, 1, 1)},  // paid: left out
        {3, 70, 10, "EUR", QDate(2030, 2, 1)},
        {4, 80, 0, "EUR", QDate(2030, 3, 1)},
        {5, 90, 0, "eur", QDate(2030, 2, 1)},
    };
    ScriptedPrompter p;
    EXPECT_EQ(ScadenzeDaSaldare(righe, p), (QList<int>{3, 5, 1, 4}));

    // The first row's currency rules even when that row is paid.
    const QList<ScadenzaSelezionata> miste = {{1, 10, 10, "USD", QDate(2030, 1, 1)},
                                              {2, 10, 0, "EUR", QDate(2030, 1, 1)}};
    // Only the EUR row is still open, yet it is compared with the USD of the paid first row, and
    // the whole selection is refused.
    ScriptedPrompter rifiuto;
    rifiuto.expectMsgBox(ui::vbOK, "valute non omogenee");
    EXPECT_EQ(ScadenzeDaSaldare(miste, rifiuto), std::nullopt);
}

// The check for an invoice already on view comes first and wins even when the id is valid. A null
// id means that the due date has no invoice behind it. Only when both checks pass is the id
// returned, without a message.
TEST(VisualizzaFattura, MessagesBeforeOpening) {
    ScriptedPrompter aperta;
    aperta.expectMsgBox(ui::vbOK, "E' già attiva la visualizzazone di una fattura.");
    EXPECT_EQ(FatturaDaVisualizzare(true, 12, aperta), std::nullopt);
    ScriptedPrompter manuale;
    manuale.expectMsgBox(ui::vbOK, "Riferimento alla fattura mancante.");
    EXPECT_EQ(FatturaDaVisualizzare(false, QVariant(), manuale), std::nullopt);
    ScriptedPrompter p;
    EXPECT_EQ(FatturaDaVisualizzare(false, 12, p), 12);
}

// Releasing undoes the marks of sending on a collection: the sending date goes back to null and
// FLAG from 'S' to 'N'. Answering No returns false.
TEST_F(OperazioniTest, ReleaseFromADispatchList) {
    const int id = incasso({{"FLAG", "S"}, {"PROTOCOLLO", "7"}, {"GRUPPOINVIO", "R"},
                            {"DATAINVIO", QDate(2030, 1, 1)}});
    ScriptedPrompter no;
    no.expectMsgBox(ui::vbNo, "Conferma di voler cancellare questo incasso");
    EXPECT_FALSE(SbloccaDaDistinta(m_db, id, no));
    // The prompter records each box it shows, so the title and the icon can be checked afterwards;
    // 0 means that the box has no icon.
    EXPECT_EQ(no.shown().first().title, "Attenzione");
    EXPECT_EQ(no.shown().first().icon(), 0);
    ScriptedPrompter si;
    si.expectMsgBox(ui::vbYes);
    EXPECT_TRUE(SbloccaDaDistinta(m_db, id, si));
    // The row is read with its own query because campo() looks up due dates, and this is a
    // collection.
    db::Recordset rs = m_db.openRecordset("SELECT * FROM RISOLTI WHERE IDRIS=?",
                                          db::RecordsetType::Snapshot, {id});
    EXPECT_TRUE(rs.value("DATAINVIO").isNull());
    EXPECT_EQ(rs.value("FLAG").toString(), "N");
    EXPECT_EQ(rs.value("PROTOCOLLO").toString(), "");
    EXPECT_EQ(rs.value("GRUPPOINVIO").toString(), "");
}

}  // namespace
}  // namespace ordivo::accounts
