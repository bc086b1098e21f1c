// Edits typed into the due-date list: both currency sides, parts, state, commissions, refusals.
#include "accounts/duedates/FScadPagLogicModifica.h"

#include "DueDatesFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

// modifica() plays the part of the list: it opens the row, works out which stored field the column
// shows, and passes its present value along with the typed text. The tests then read the row back
// through n() and campo().
class ModificaTest : public test::DueDatesTest {
protected:
    EsitoModifica modifica(int idPag, int colonna, const QVariant& digitato, bool originale,
                           ordivo::test::ScriptedPrompter& p) {
        // A dynaset, because the edit is written through this same recordset.
        db::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT * FROM PAGAM WHERE IDPAG=?"),
                                              db::RecordsetType::Dynaset, {idPag});
        const QList<QString> campi = {"SCADENZA", "IMPORTO", "PAGATO", "DATPAG", "VALPROV",
                                      "VALPROVSUB", "TOTPROV", "TOTPROVSUB"};
        // The columns start at 8, so colonna must lie between 8 and 15: 8 is SCADENZA, 9 IMPORTO,
        // 10 PAGATO and 14 TOTPROV.
        QString campo = campi[colonna - 8];
        // With originale the amounts come from the document-currency fields, so column 9 reads
        // IMPORTO_VAL. Columns 8 and 11 are dates and have a single field for both sides.
        if (originale && colonna != 8 && colonna != 11) campo += "_VAL";
        return ModificaCellaScadenza(m_db, rs, colonna, digitato, rs.value(campo), originale, p);
    }
    // A NULL field reads as 0, so an expected 0 does not prove that the field was written.
    double n(int id, const char* c) { return campo(id, c).toDouble(); }
};

// Amount and paid edits on both currency sides; each row: what was stored, the edit, the result.
TEST_F(ModificaTest, AmountAndPaidEditsKeepBothSidesPartsStateAndCommissions) {
    // The first group of fields is the stored row, the middle one the edit and the rest the
    // expected result. Stored amounts are in document currency, and originale tells on which side
    // the digits are typed.
    struct Caso {
        const char* nome;
        double fattconv, importo, pagato, totProv;
        int colonna;
        const char* digitato;
        bool originale;
        // Typing 100 on the reference side at factor 2 stores 50 and halves the total commission
        // from 10 to 5. At factor 3, 10 becomes 3.33 and returns as 9.99. An amount that was zero
        // gives no ratio to scale by, so the commission stays 10. The matured part follows the
        // paid share: 40 of 100 gives 4 out of 10, and a total of 30 with half paid gives 15.
        double importoVal, importoRif, pagatoVal, apertaVal, valProvVal, totProvVal;
        // N is unpaid, P partly paid, S settled. Overpaying by 20 is still S with -20 open. The
        // sign matters: a credit of -100 is settled by -100, while a payment of +100 leaves -200
        // open and the state N.
        const char* saldata;
    } casi[] = {
        {"importo originale, fattore 2", 2, 100, 0, 10, 9, "100", true, 100, 200, 0, 100, 0, 10, "N"},
        {"importo riferimento, fattore 2", 2, 100, 0, 10, 9, "100", false, 50, 100, 0, 50, 0, 5, "N"},
        {"importo, fattore 0", 0, 100, 0, 10, 9, "100", false, 100, 100, 0, 100, 0, 10, "N"},
        {"importo raddoppiato", 1, 100, 0, 10, 9, "200", true, 200, 200, 0, 200, 0, 20, "N"},
        // The document side is kept to the cent and the reference side follows it.
        {"importo a un terzo", 3, 30, 0, 0, 9, "10", false, 3.33, 9.99, 0, 3.33, 0, 0, "N"},
        {"importo da zero", 1, 0, 0, 10, 9, "50", true, 50, 50, 0, 50, 0, 10, "N"},
        {"pagato zero", 1, 100, 40, 10, 10, "0", true, 100, 100, 0, 100, 0, 10, "N"},
        {"pagato in parte", 1, 100, 0, 10, 10, "40", true, 100, 100, 40, 60, 4, 10, "P"},
        {"pagato tutto", 1, 100, 0, 10, 10, "100", true, 100, 100, 100, 0, 10, 10, "S"},
        {"pagato oltre", 1, 100, 0, 10, 10, "120", true, 100, 100, 120, -20, 12, 10, "S"},
        {"nota di credito saldata", 1, -100, 0, 0, 10, "-100", true, -100, -100, -100, 0, 0, 0, "S"},
        {"nota di credito pagata al contrario", 1, -100, 0, 0, 10, "100", true, -100, -100, 100, -200, 0, 0, "N"},
        {"maturabile con pagato in parte", 1, 100, 50, 10, 14, "30", true, 100, 100, 50, 50, 15, 30, "P"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The reference amount is built from the factor, so the starting row agrees with itself; a
        // factor of 0 counts as 1 here, as it does in the expected results.
        const int id = scadenza({{"FATTCONV", c.fattconv}, {"IMPORTO", c.importo * (c.fattconv ? c.fattconv : 1)},
                                 {"IMPORTO_VAL", c.importo}, {"PAGATO_VAL", c.pagato},
                                 {"PAGATO", c.pagato}, {"TOTPROV_VAL", c.totProv},
                                 {"DATPAG", c.pagato ? QVariant(QDate(2029, 5, 5)) : QVariant()}});
        ordivo::test::ScriptedPrompter p;
        const EsitoModifica e = modifica(id, c.colonna, c.digitato, c.originale, p);
        EXPECT_FALSE(e.annulla);
        EXPECT_NEAR(n(id, "IMPORTO_VAL"), c.importoVal, 1e-9);
        EXPECT_NEAR(n(id, "IMPORTO"), c.importoRif, 1e-9);
        EXPECT_NEAR(n(id, "PAGATO_VAL"), c.pagatoVal, 1e-9);
        EXPECT_NEAR(n(id, "PARTEAPERTA_VAL"), c.apertaVal, 1e-9);
        // The settled part equals the whole paid amount and is not capped at the due amount: it is
        // 120 when 120 is paid on 100.
        EXPECT_NEAR(n(id, "PARTESALDATA_VAL"), c.pagatoVal, 1e-9);
        EXPECT_NEAR(n(id, "VALPROV_VAL"), c.valProvVal, 1e-9);
        EXPECT_NEAR(n(id, "TOTPROV_VAL"), c.totProvVal, 1e-9);
        EXPECT_EQ(campo(id, "SALDATA").toString(), c.saldata);
    }
}

// The clock is pinned because an empty payment date is filled with the current day, here 14
// February 2030.
TEST_F(ModificaTest, PaymentDateFollowsThePaidAmount) {
    const vb::PinnedClock orologio(QDateTime(QDate(2030, 2, 14), QTime(9, 0)));
    ordivo::test::ScriptedPrompter p;
    const int senza = scadenza({});
    modifica(senza, 10, "30", true, p);
    EXPECT_EQ(campo(senza, "DATPAG").toDate(), QDate(2030, 2, 14));
    // A payment date that is already there survives a change from 10 to 30; only paying nothing,
    // further down, clears it.
    const int con = scadenza({{"DATPAG", QDate(2030, 1, 2)}, {"PAGATO_VAL", 10.0}});
    modifica(con, 10, "30", true, p);
    EXPECT_EQ(campo(con, "DATPAG").toDate(), QDate(2030, 1, 2));
    modifica(con, 10, "0", true, p);
    EXPECT_TRUE(campo(con, "DATPAG").isNull());

    // A bare day is completed with the month and year of the clock: "5" becomes 5 February 2030,
    // although the stored due date was in January.
    const EsitoModifica e = modifica(con, 8, "5", true, p);
    EXPECT_FALSE(e.annulla);
    // The completed date is handed back as well as stored, so the cell can show it in place of the
    // typed "5".
    EXPECT_EQ(e.valoreCella.toDate(), QDate(2030, 2, 5));
    EXPECT_EQ(campo(con, "SCADENZA").toDate(), QDate(2030, 2, 5));
}

// Follows one row through three stages: the question refused, the question accepted from the other
// commission column, and later edits with manual commissions in force.
TEST_F(ModificaTest, ManualCommissionsAskOnceAndStopTheRecomputation) {
    const int id = scadenza({{"TOTPROV_VAL", 10.0}, {"TOTPROVSUB_VAL", 4.0}});
    {
        ordivo::test::ScriptedPrompter p;
        p.expectMsgBox(ui::vbNo, "disattiverà il calcolo automatico");
        // Answering No cancels the edit before anything is written: neither the flag nor the
        // amount changes.
        EXPECT_TRUE(modifica(id, 12, "7", true, p).annulla);
        EXPECT_FALSE(campo(id, "FLAG_PROVV_MANUALI").toBool());
        EXPECT_DOUBLE_EQ(n(id, "VALPROV_VAL"), 0);
    }
    {
        ordivo::test::ScriptedPrompter p;
        p.expectMsgBox(ui::vbYes, "Proseguire ?");
        EXPECT_FALSE(modifica(id, 13, "3", true, p).annulla);
        // The first button is the default for this question; the dispatch-list question further
        // down has the second.
        EXPECT_EQ(p.shown().first().defaultButton(), 1);
    }
    EXPECT_TRUE(campo(id, "FLAG_PROVV_MANUALI").toBool());
    EXPECT_DOUBLE_EQ(n(id, "VALPROVSUB_VAL"), 3);
    // No second question, and paid edits leave the matured amounts alone.
    ordivo::test::ScriptedPrompter p;
    // A box that was not scripted has no answer in p, so these edits must go through with no
    // question at all.
    modifica(id, 12, "2", true, p);
    modifica(id, 10, "100", true, p);
    // Paying the full 100 would have matured the whole 10 and 4 under automatic computation. The
    // typed 2 and 3 remain, while the state is still brought up to S.
    EXPECT_DOUBLE_EQ(n(id, "VALPROV_VAL"), 2);
    EXPECT_DOUBLE_EQ(n(id, "VALPROVSUB_VAL"), 3);
    EXPECT_EQ(campo(id, "SALDATA").toString(), "S");
}

TEST_F(ModificaTest, RefusalsWriteNothing) {
    // Linked below to a collection of 50, which is what blocks its amount and payment date.
    // SALDATA itself stays NULL, as the helpers write no state.
    const int risolta = scadenza({{"TOTPROV_VAL", 10.0}});
    collega(risolta, incasso({{"IMPORTO_VAL", 50.0}}), 50);
    // An id of 0 stands for the free due date, which is created after the table and put in its
    // place inside the loop.
    struct Caso {
        int id;
        int colonna;
        const char* digitato;
        const char* messaggio;
    } casi[] = {
        {risolta, 9, "80", "saldata con un incasso registrato"},
        {risolta, 11, "01/01/2030", "saldata con un incasso registrato"},
        {0, 8, "31/02/2030", "Errore!!! Data non valida."},
        {0, 11, "domani", "Errore!!! Data non valida."},
        {0, 10, "dieci", "Errore!!! Valore non numerico."},
        {0, 9, "0", "Impossibile inserire una scadenza con importo nullo."},
    };
    const int libera = scadenza({});
    for (const Caso& c : casi) {
        const int id = c.id ? c.id : libera;
        ordivo::test::ScriptedPrompter p;
        p.expectMsgBox(ui::vbOK, c.messaggio);
        EXPECT_TRUE(modifica(id, c.colonna, c.digitato, true, p).annulla) << c.messaggio;
        // Both due dates start from the default amount of 100 and a NULL state, so one pair of
        // checks serves every row and would catch a partial write.
        EXPECT_DOUBLE_EQ(n(id, "IMPORTO_VAL"), 100);
        EXPECT_TRUE(campo(id, "SALDATA").isNull());
    }
    // The commission columns stay open on a due date settled by a collection.
    ordivo::test::ScriptedPrompter p;
    EXPECT_FALSE(modifica(risolta, 14, "20", true, p).annulla);
    EXPECT_DOUBLE_EQ(n(risolta, "TOTPROV_VAL"), 20);
}

// The same column numbers mean other fields here, as the row comes from RISOLTI: clearing column
// 12 empties the dispatch date, while column 13 does not accept a blank.
TEST_F(ModificaTest, DispatchListEditsOfACollection) {
    const int id = incasso({{"PROTOCOLLO", "12"}, {"DATAINVIO", QDate(2030, 3, 1)}, {"FLAG", "S"}});
    // Each step opens its own recordset, so it starts from what is stored and not from values left
    // by the step before.
    auto apri = [&] {
        return m_db.openRecordset(QStringLiteral("SELECT * FROM RISOLTI WHERE IDRIS=?"),
                                  db::RecordsetType::Dynaset, {id});
    };
    {
        ordivo::test::ScriptedPrompter p;
        p.expectMsgBox(ui::vbNo, "riferimento alla distinta");
        db::Recordset rs = apri();
        EXPECT_TRUE(ModificaCellaIncasso(rs, 12, "", p).annulla);
        // The second button is the default, so pressing Enter by habit does not accept.
        EXPECT_EQ(p.shown().first().defaultButton(), 2);
    }
    {
        ordivo::test::ScriptedPrompter p;
        // Two boxes in order: the question is answered Yes, and only then is the blank text
        // refused.
        p.expectMsgBox(ui::vbYes).expectMsgBox(ui::vbOK, "Inserimento non valido.");
        db::Recordset rs = apri();
        EXPECT_TRUE(ModificaCellaIncasso(rs, 13, "  ", p).annulla);
    }
    {
        ordivo::test::ScriptedPrompter p;
        p.expectMsgBox(ui::vbYes);
        db::Recordset rs = apri();
        // A text of blanks counts as empty for the date and comes back as an empty cell.
        const EsitoModifica e = ModificaCellaIncasso(rs, 12, "  ", p);
        EXPECT_FALSE(e.annulla);
        EXPECT_EQ(e.valoreCella.toString(), "");
    }
    // Read again at the end, after two cancelled edits and a successful one: the date is gone and
    // FLAG still holds the "S" it started with.
    EXPECT_TRUE(valore("SELECT DATAINVIO FROM RISOLTI WHERE IDRIS=?", {id}).isNull());
    EXPECT_EQ(valore("SELECT FLAG FROM RISOLTI WHERE IDRIS=?", {id}).toString(), "S");
}

}  // namespace
}  // namespace ordivo::accounts
