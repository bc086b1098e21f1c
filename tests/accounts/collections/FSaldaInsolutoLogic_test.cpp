// Settling one due date collection by collection, without the window: the opening's automatic
// collection, the cell rules, deletion, the check and the settlement of "&Chiudi".
#include "accounts/collections/FSaldaInsolutoLogic.h"

#include "accounts/collections/RegistraRisoluzione.h"

#include "accounts/duedates/DueDatesFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

using ordivo::test::ScriptedPrompter;

// Settles one due date from the collections entered against it, following the life of the window:
// PreparaSaldaInsoluto at opening, AggiungiPagamento and the cell rules while typing, ValidaDati
// and ChiudiInsoluto at the end. A collection is a pair of rows, one in RISOLTI and one in
// PAGAM_RISOLTI that links it to the due date, and both carry the amount in two currencies. The
// recordset from ApriPagamentiInsoluto joins the two, and most steps work through it. The due date
// takes over the result when it is closed.
class InsolutoTest : public test::DueDatesTest {
protected:
    void SetUp() override {
        test::DueDatesTest::SetUp();
        m_db.execute("DELETE * FROM TIPRISOL");
        // The two codes a typed collection type can match; anything else, such as "XX", has to be
        // refused.
        riga("TIPRISOL", {{"COD", "ASS"}, {"DESCR", "Assegno"}});
        riga("TIPRISOL", {{"COD", "CON"}, {"DESCR", "Contanti"}});
    }
    // A due date of 1000 at factor 2 with commissions 100 and 50.
    int scadenzaMille() {
        return scadenza({{"IMPORTO_VAL", 1000.0}, {"IMPORTO", 2000.0}, {"FATTCONV", 2.0},
                         {"TOTPROV_VAL", 100.0}, {"TOTPROV", 200.0}, {"TOTPROVSUB_VAL", 50.0},
                         {"TOTPROVSUB", 100.0}, {"PARTEAPERTA_VAL", 1000.0}, {"SALDATA", "N"}});
    }
    // A collection added as "&Aggiungi" does, then typed in.
    int pagamento(int idPag, double importo, QDate data = QDate(2030, 3, 1),
                  const QString& numero = {}, const QString& banca = {}) {
        // Adding creates collection and link with no amount yet; the two updates then stand for
        // the typing. Amounts are converted at 2, the factor of scadenzaMille, so this helper
        // suits due dates at that factor.
        const int r = AggiungiPagamento(m_db, LeggiScadenzaInsoluta(m_db, idPag));
        m_db.execute("UPDATE PAGAM_RISOLTI SET IMPORTO_VAL = ?, IMPORTO = ? WHERE IDRIS = ?",
                     db::ExecuteMode::FailOnError, {importo, importo * 2, r});
        // An empty number or bank is written as null, which leaves the collection without cheque
        // data and so passes the check as cash.
        m_db.execute("UPDATE RISOLTI SET IMPORTO_VAL = ?, CODICE = 'ASS', DATAASS = ?, "
                     "NUMERO = ?, BANCA = ? WHERE IDRIS = ?",
                     db::ExecuteMode::FailOnError,
                     {importo, data, numero.isEmpty() ? QVariant() : QVariant(numero),
                      banca.isEmpty() ? QVariant() : QVariant(banca), r});
        return r;
    }
    bool chiudi(int idPag, ScriptedPrompter& p) {
        // Due date and list are read again at each call, so changes made directly by SQL
        // beforehand are taken into account.
        db::Recordset rs = ApriPagamentiInsoluto(m_db, idPag);
        return ChiudiInsoluto(m_db, LeggiScadenzaInsoluta(m_db, idPag), rs, p);
    }
    double num(int idPag, const char* c) { return campo(idPag, c).toDouble(); }
};

// ---- opening ----

struct AperturaCase {
    const char* id;
    // A QVariant, so that a payment never entered (null) can be told from one of 0.
    QVariant pagatoVal;
    bool collegata;
    int risposta;  // 0: no question
    bool apre;
    int incassi;  // collections afterwards
};

class AperturaTest : public InsolutoTest, public ::testing::WithParamInterface<AperturaCase> {};

TEST_P(AperturaTest, AHandTypedPaymentBecomesACollectionAfterTheQuestion) {
    const AperturaCase& c = GetParam();
    const int id = scadenza({{"PAGATO_VAL", c.pagatoVal}, {"PAGATO", 300.0}, {"FATTCONV", 2.0},
                             {"DATPAG", QDate(2030, 2, 10)}});
    if (c.collegata) collega(id, incasso({{"IMPORTO_VAL", 150.0}}), 150);
    // Counted after the linking above, so the collection made for "already_linked" is not taken
    // for one that the opening created.
    const int prima = conta("SELECT COUNT(*) FROM RISOLTI");
    ScriptedPrompter p;
    if (c.risposta) p.expectMsgBox(c.risposta, "incassi non registrati");
    // Answering No stops the opening altogether; it does not open the window without the
    // collection.
    EXPECT_EQ(PreparaSaldaInsoluto(m_db, id, p), c.apre);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RISOLTI") - prima, c.incassi);
    if (c.incassi == 1) {
        // The table was empty before, so its single row is the collection just created.
        db::Recordset r = m_db.openRecordset("SELECT * FROM RISOLTI");
        EXPECT_EQ(r.value("IMPORTO_VAL").toDouble(), 150);
        EXPECT_EQ(r.value("IMPORTO").toDouble(), 300);  // the due date's own PAGATO
        for (const char* t : {"CODICE", "DESCRTIPO", "BANCA", "NUMERO"}) {
            EXPECT_FALSE(r.value(t).isNull()) << t;  // empty, so the check lets it pass
            EXPECT_EQ(r.value(t).toString(), "") << t;
        }
        // The due date's payment date serves as both the cheque date and the collection's date.
        EXPECT_EQ(r.value("DATAASS").toDate(), QDate(2030, 2, 10));
        EXPECT_EQ(r.value("DATA").toDate(), QDate(2030, 2, 10));
        db::Recordset l = m_db.openRecordset("SELECT * FROM PAGAM_RISOLTI");
        EXPECT_EQ(l.value("IMPORTO_VAL").toDouble(), 150);
        EXPECT_EQ(l.value("IMPORTO").toDouble(), 300);
        EXPECT_EQ(num(id, "PAGATO_VAL"), 150);  // the due date itself is untouched
    }
}

// The question needs a paid amount other than 0 and no collection linked yet. If one is linked,
// the opening goes ahead in silence even though the amounts could differ.
const AperturaCase kApertura[] = {
    {"yes", 150.0, false, ui::vbYes, true, 1},
    {"no_writes_nothing", 150.0, false, ui::vbNo, false, 0},
    {"null", QVariant(), false, 0, true, 0},
    {"zero", 0.0, false, 0, true, 0},
    {"already_linked", 150.0, true, 0, true, 0},
};
INSTANTIATE_TEST_SUITE_P(Casi, AperturaTest, ::testing::ValuesIn(kApertura),
                         [](const auto& i) { return std::string(i.param.id); });

// ---- "&Chiudi" ----

struct ChiusuraCase {
    const char* id;
    // Amounts in the due date's own currency, one collection for each.
    std::vector<double> pagamenti;
    // Answers in the order the boxes appear; an empty list means that closing asks nothing.
    std::vector<int> risposte;
    bool chiusa;
    const char* saldata;
    double aperta;
    double importo;
    // The commission due in full, which changes only when the user agrees to scale it; valProv is
    // the part earned by what was paid.
    double totProv;
    double valProv;
    const char* tipo;
};

class ChiusuraTest : public InsolutoTest, public ::testing::WithParamInterface<ChiusuraCase> {};

// Earned commission is total x paid / amount: 800 of 1000 earns 100 x 800 / 1000 = 80, and 1200
// earns 120. Three times Yes lowers the amount to 800 and the total to 80, so all 80 are earned.
// With No at the third question the total stays at 100 and is earned whole, 100 x 800 / 800. A No
// or Cancel at the second question leaves the due date part paid.
TEST_P(ChiusuraTest, SettlesTheDueDateFromItsCollections) {
    const ChiusuraCase& c = GetParam();
    const int id = scadenzaMille();
    for (double x : c.pagamenti) pagamento(id, x);
    ScriptedPrompter p;
    // Queued without a text, so just the answers are given here; the wording is checked in the
    // test that follows.
    for (int r : c.risposte) p.expectMsgBox(r);
    ASSERT_EQ(chiudi(id, p), c.chiusa);
    EXPECT_EQ(campo(id, "SALDATA").toString(), c.saldata);
    EXPECT_DOUBLE_EQ(num(id, "PARTEAPERTA_VAL"), c.aperta);
    EXPECT_DOUBLE_EQ(num(id, "IMPORTO_VAL"), c.importo);
    EXPECT_DOUBLE_EQ(num(id, "IMPORTO"), c.importo * 2);
    EXPECT_DOUBLE_EQ(num(id, "TOTPROV_VAL"), c.totProv);
    EXPECT_DOUBLE_EQ(num(id, "TOTPROV"), c.totProv * 2);
    // Cancel at the first question leaves the due date as it was, and the paid columns stay at 0
    // although the collections exist.
    if (!c.chiusa) {
        EXPECT_DOUBLE_EQ(num(id, "PAGATO_VAL"), 0);
        return;
    }
    double pagato = 0;
    for (double x : c.pagamenti) pagato += x;
    EXPECT_DOUBLE_EQ(num(id, "PAGATO_VAL"), pagato);
    EXPECT_DOUBLE_EQ(num(id, "PAGATO"), pagato * 2);
    EXPECT_DOUBLE_EQ(num(id, "PARTESALDATA_VAL"), pagato);
    EXPECT_DOUBLE_EQ(num(id, "PARTEAPERTA"), c.aperta * 2);
    EXPECT_DOUBLE_EQ(num(id, "VALPROV_VAL"), c.valProv);
    EXPECT_DOUBLE_EQ(num(id, "VALPROV"), c.valProv * 2);
    // The agent's total is 50 against the agency's 100, and both are scaled alike, so the half
    // holds in each case.
    EXPECT_DOUBLE_EQ(num(id, "VALPROVSUB_VAL"), c.valProv / 2);  // the agent's half
    if (c.pagamenti.empty()) {
        EXPECT_TRUE(campo(id, "DATPAG").isNull());
    } else {
        // Closing marks the links too: "Saldo" when the due date is closed at the amount paid,
        // "Acc.to" otherwise. The count shows that no link was left out.
        EXPECT_EQ(valore("SELECT COUNT(*) FROM PAGAM_RISOLTI WHERE TIPO = ?", {c.tipo}).toInt(),
                  int(c.pagamenti.size()));
        EXPECT_EQ(campo(id, "DATPAG").toDate(), QDate(2030, 3, 1));
    }
}

// Due date of 1000 at factor 2, commissions 100 (agency) and 50 (agent).
const ChiusuraCase kChiusura[] = {
    {"empty_list", {}, {}, true, "N", 1000, 1000, 100, 0, ""},
    {"exact_sum", {600, 400}, {}, true, "S", 0, 1000, 100, 100, "Saldo"},
    {"partly_no", {800}, {ui::vbNo}, true, "P", 200, 1000, 100, 80, "Acc.to"},
    // Paid beyond the amount: settled, with a negative open part.
    {"overpaid_no", {1200}, {ui::vbNo}, true, "S", -200, 1000, 100, 120, "Acc.to"},
    {"closed_reproportioned", {800}, {ui::vbYes, ui::vbYes, ui::vbYes}, true, "S", 0, 800, 80,
     80, "Saldo"},
    {"closed_not_reproportioned", {800}, {ui::vbYes, ui::vbYes, ui::vbNo}, true, "S", 0, 800,
     100, 100, "Saldo"},
    {"yes_then_no", {800}, {ui::vbYes, ui::vbNo}, true, "P", 200, 1000, 100, 80, "Acc.to"},
    {"yes_then_cancel", {800}, {ui::vbYes, ui::vbCancel}, true, "P", 200, 1000, 100, 80,
     "Acc.to"},
    {"cancel_writes_nothing", {800}, {ui::vbCancel}, false, "N", 1000, 1000, 100, 0, ""},
};
INSTANTIATE_TEST_SUITE_P(Casi, ChiusuraTest, ::testing::ValuesIn(kChiusura),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(InsolutoTest, ClosingWhollySetsEveryCollectionsDueAmountAndAsksInThatOrder) {
    const int id = scadenzaMille();
    const int a = pagamento(id, 500);
    const int b = pagamento(id, 300);
    ScriptedPrompter p;
    // The first box asks whether to settle, the second confirms the two amounts and the third
    // offers to scale the commissions. The last two come only after a Yes to the one before.
    p.expectMsgBox(ui::vbYes, "pagata parzialmente o oltre l'importo")
        .expectMsgBox(ui::vbYes, "vuoi davvero saldare l'importo di 1000 con 800?")
        .expectMsgBox(ui::vbNo, "riaggiornare in maniera proporzionale");
    ASSERT_TRUE(chiudi(id, p));
    EXPECT_EQ(p.shown()[0].defaultButton(), 2);
    EXPECT_EQ(p.shown()[2].shownTitle(), "Attenzione");
    // Both collections get the new amount of the whole due date, 800 x 2 = 1600, and not their own
    // share of 500 or 300.
    for (int r : {a, b})
        EXPECT_DOUBLE_EQ(valore("SELECT IMPSCAD FROM RISOLTI WHERE IDRIS=?", {r}).toDouble(), 1600);
}

// The latest date sits in the middle, so taking the first or the last row would give the wrong
// one. The three payments add up to 1000, hence no question.
TEST_F(InsolutoTest, PaymentDateIsTheLatestChequeDateWhateverTheOrder) {
    const int id = scadenzaMille();
    pagamento(id, 300, QDate(2030, 3, 10));
    pagamento(id, 300, QDate(2030, 3, 20));
    const int c = pagamento(id, 400, QDate(2030, 3, 5));
    ScriptedPrompter p;
    ASSERT_TRUE(chiudi(id, p));
    EXPECT_EQ(campo(id, "DATPAG").toDate(), QDate(2030, 3, 20));
    // Each collection's own date follows its cheque date, here the 5th, and not the latest date
    // that goes to the due date.
    EXPECT_EQ(valore("SELECT DATA FROM RISOLTI WHERE IDRIS=?", {c}).toDate(), QDate(2030, 3, 5));
}

// ---- the check ----

struct ControlloCase {
    // The test of the collection detail has a type of the same name with other fields; the unnamed
    // namespaces keep the two apart.
    const char* id;
    QVariant codice;
    QVariant data;
    QVariant numero;
    QVariant banca;
    const char* motivo;  // nullptr: passes
    // The cash mark expected afterwards. It is worked out from the cheque data when the check
    // passes and is still empty after a refusal.
    const char* contanti;
};

class ControlloTest : public InsolutoTest, public ::testing::WithParamInterface<ControlloCase> {};

TEST_P(ControlloTest, EachCollectionNeedsTypeDateAndWholeChequeData) {
    const ControlloCase& c = GetParam();
    const int id = scadenzaMille();
    const int r = pagamento(id, 100);
    // Overwrites what pagamento() typed; an empty QVariant writes null.
    m_db.execute("UPDATE RISOLTI SET CODICE = ?, DATAASS = ?, NUMERO = ?, BANCA = ? WHERE IDRIS = ?",
                 db::ExecuteMode::FailOnError, {c.codice, c.data, c.numero, c.banca, r});
    ScriptedPrompter p;
    if (c.motivo) p.expectMsgBox(ui::vbOK, QString::fromUtf8(c.motivo));
    db::Recordset rs = ApriPagamentiInsoluto(m_db, id);
    EXPECT_EQ(ValidaDati(rs, p), c.motivo == nullptr);
    if (c.motivo) {
        EXPECT_EQ(p.shown()[0].icon(), ui::vbCritical);
        EXPECT_TRUE(p.shown()[0].text().startsWith(
            "Impossibile inserire il pagamento selezionato per i seguenti motivi:"));
    }
    EXPECT_EQ(valore("SELECT CONTANTI FROM RISOLTI WHERE IDRIS=?", {r}).toString(), c.contanti);
}

const QDate kD(2030, 3, 1);
// A null type is refused while an empty one passes, which is what lets through the collections
// created at opening. Without number and bank the collection is cash, with both it is a cheque,
// and one alone is refused. The last case fails twice, and both reasons have to appear in a single
// box.
const ControlloCase kControllo[] = {
    {"cash", "ASS", kD, QVariant(), QVariant(), nullptr, "S"},
    {"empty_type_passes", "", kD, "", "", nullptr, "S"},
    {"cheque", "ASS", kD, "123", "Banca X", nullptr, "N"},
    {"number_without_bank", "ASS", kD, "123", QVariant(), "Manca il nome della banca.", ""},
    {"bank_without_number", "ASS", kD, QVariant(), "Banca X", "Manca il numero dell' assegno.",
     ""},
    {"no_type_no_date", QVariant(), QVariant(), QVariant(), QVariant(),
     "un codice di risoluzione.\n  * E' Indispensabile immettere una data corretta.", ""},
};
INSTANTIATE_TEST_SUITE_P(Casi, ControlloTest, ::testing::ValuesIn(kControllo),
                         [](const auto& i) { return std::string(i.param.id); });

// ---- cells, keys, deletion ----

TEST_F(InsolutoTest, CellRules) {
    const int id = scadenzaMille();
    const int r = pagamento(id, 100);
    struct Caso {
        int colonna;
        QVariant digitato;
        bool annulla;
        // What the cell is to hold, perhaps changed from what was typed; it is compared only when
        // the entry is accepted.
        QVariant valore;
        const char* messaggio;
    };
    // A date typed without a year takes the current one, so "1503" becomes 15 March of this year.
    // "3102" is refused because February has no 31st.
    const int anno = QDate::currentDate().year();
    const Caso casi[] = {
        {kColCodRis, "CON", false, "CON", nullptr},
        {kColCodRis, "XX", true, {}, "Codice Risoluzione Non Valido"},
        {kColDataAss, "1503", false, QDate(anno, 3, 15), nullptr},
        {kColDataAss, "3102", true, {}, "Data non valida !"},
        {kColImporto, "12,5", false, 12.5, nullptr},
        {kColImporto, "abc", false, 0.0, nullptr},
        {kColBanca, "B.N.L.", false, "B.N.L.", nullptr},
    };
    for (const Caso& c : casi) {
        ScriptedPrompter p;
        if (c.messaggio) p.expectMsgBox(ui::vbOK, c.messaggio);
        // An amount that is no number becomes 0 without a message, whereas a wrong type or date
        // cancels the entry.
        const EsitoCella e = ControllaCella(m_db, id, r, c.colonna, c.digitato, p);
        EXPECT_EQ(e.annulla, c.annulla) << c.digitato.toString().toStdString();
        if (!c.annulla) { EXPECT_EQ(e.valore, c.valore) << c.digitato.toString().toStdString(); }
        if (c.messaggio) {
            EXPECT_EQ(p.shown()[0].icon(), ui::vbCritical);
            EXPECT_EQ(p.shown()[0].shownTitle(), "Attenzione");
        }
    }
}

TEST_F(InsolutoTest, ASharedCollectionIsRefusedOnEveryCellAndOnDeletion) {
    const int id = scadenzaMille();
    const int altra = scadenza({});
    const int r = pagamento(id, 100);
    // The second link makes the collection shared: changing or deleting it from here would also
    // alter what the other due date has been paid.
    collega(altra, r, 50);
    // "ASS" would be a valid type in the first column, so the refusal comes from the sharing and
    // not from the value.
    for (int col : {kColCodRis, kColDataAss, kColNumero, kColBanca, kColImporto}) {
        ScriptedPrompter p;
        p.expectMsgBox(ui::vbOK, "La risoluzione salda piu' scadenze ... Impossibile modificare");
        EXPECT_TRUE(ControllaCella(m_db, id, r, col, "ASS", p).annulla) << col;
    }
    ScriptedPrompter p;
    // The sharing is checked after the confirmation, so the user says Yes first and is then
    // refused.
    p.expectMsgBox(ui::vbYes, "Cancellare il pagamento ?")
        .expectMsgBox(ui::vbOK, "salda anche altre scadenze.");
    db::Recordset rs = ApriPagamentiInsoluto(m_db, id);
    EXPECT_FALSE(EliminaPagamento(m_db, id, rs, p));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PAGAM_RISOLTI"), 2);
}

TEST_F(InsolutoTest, DeletionTakesLinkAndCollectionAndWarnsWhenPrinted) {
    const int id = scadenzaMille();
    const int r = pagamento(id, 100);
    // The mark of a printed collection; it changes the wording of the question but does not
    // prevent the deletion.
    m_db.execute("UPDATE RISOLTI SET FLAG = 'S'");
    {
        ScriptedPrompter p;
        p.expectMsgBox(ui::vbNo, "Attenzione: questo pagamento e' gia' stato stampato !");
        db::Recordset rs = ApriPagamentiInsoluto(m_db, id);
        // False after a No, with nothing deleted; the same call after a Yes below removes both
        // rows.
        EXPECT_FALSE(EliminaPagamento(m_db, id, rs, p));
        EXPECT_EQ(p.shown()[0].shownTitle(), "Cancellazione Pagamento");
    }
    ScriptedPrompter p;
    p.expectMsgBox(ui::vbYes);
    db::Recordset rs = ApriPagamentiInsoluto(m_db, id);
    EXPECT_TRUE(EliminaPagamento(m_db, id, rs, p));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RISOLTI WHERE IDRIS=%1").arg(r)), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PAGAM_RISOLTI"), 0);
}

TEST_F(InsolutoTest, KeysInTheGrid) {
    // A point becomes a comma, so the numeric keypad works for decimals. A second comma gives 0,
    // meaning that the key is dropped.
    EXPECT_EQ(FiltraTastoDecimale('.', "12"), ',');
    EXPECT_EQ(FiltraTastoDecimale(',', "12,5"), 0);
    EXPECT_EQ(FiltraTastoDecimale(',', "12"), ',');
    EXPECT_EQ(FiltraTastoDecimale('7', "12,5"), '7');
}

TEST_F(InsolutoTest, TheAmountCellSetsLinkAndCollectionInOneRowUpdate) {
    const int id = scadenzaMille();
    const int r = pagamento(id, 0);
    db::Recordset rs = ApriPagamentiInsoluto(m_db, id);
    rs.edit();
    // Both joined tables have an IMPORTO_VAL, so the column is named with its table. This sets the
    // link's amount alone.
    rs.setValue("PAGAM_RISOLTI.IMPORTO_VAL", 250.0);
    rs.update();
    // Runs after the update and derives the other three amounts from the link's 250: its converted
    // 500, and 250 and 500 on the collection.
    AllineaImportoPagamento(rs, 2);
    EXPECT_DOUBLE_EQ(valore("SELECT IMPORTO FROM PAGAM_RISOLTI WHERE IDRIS=?", {r}).toDouble(), 500);
    EXPECT_DOUBLE_EQ(valore("SELECT IMPORTO_VAL FROM RISOLTI WHERE IDRIS=?", {r}).toDouble(), 250);
    EXPECT_DOUBLE_EQ(valore("SELECT IMPORTO FROM RISOLTI WHERE IDRIS=?", {r}).toDouble(), 500);
    // 1000 less the 250 collected leaves 750, so the state is part paid.
    const TotaliInsoluto t = AggiornaTotali(rs, 1000, "1.000,00");
    EXPECT_EQ(t.testoTotale, "250,00");
    EXPECT_EQ(t.testoDifferenza, "750,00");
    EXPECT_EQ(t.stato, "Pagato Parzialmente");
}

TEST_F(InsolutoTest, AnAddedCollectionCarriesTheDueDatesData) {
    const int id = scadenzaMille();
    const int r = AggiungiPagamento(m_db, LeggiScadenzaInsoluta(m_db, id));
    db::Recordset c = m_db.openRecordset("SELECT * FROM RISOLTI WHERE IDRIS = " + QString::number(r));
    // The amount due is carried over in the converted currency, 1000 x 2.
    EXPECT_DOUBLE_EQ(c.value("IMPSCAD").toDouble(), 2000);
    EXPECT_EQ(c.value("NFATTURA").toString(), "7");
    EXPECT_EQ(c.value("FLAG").toString(), "N");
    EXPECT_DOUBLE_EQ(c.value("FATTCONV").toDouble(), 2);
    db::Recordset l = m_db.openRecordset("SELECT * FROM PAGAM_RISOLTI");
    EXPECT_EQ(l.value("IDPAG").toInt(), id);
    // The link starts without an amount, which stays null until one is typed.
    EXPECT_TRUE(l.value("IMPORTO_VAL").isNull());
    ScriptedPrompter p;
    db::Recordset rs = ApriPagamentiInsoluto(m_db, id);
    const TotaliInsoluto vuoto = AggiornaTotali(rs, 1000, "1.000,00");
    // A row with no amount adds nothing, so the state is still that nothing has been paid although
    // a collection is listed.
    EXPECT_EQ(vuoto.stato, "Nessun Pagamento Effettuato");
}

}  // namespace
}  // namespace ordivo::accounts
