// Due dates added or corrected by hand, without the window: the checks in order, excluded
// months, currency rows and the row written through the caller's list.
#include "accounts/collections/FAddScadenzaLogic.h"

#include "accounts/duedates/DueDatesFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

using ordivo::test::ScriptedPrompter;

// Runs the hand entry of a due date step by step on the base fixture's database. A DatiScadenza
// holds the boxes as typed text: ControllaDatiScadenza checks it, DataFuoriMesiEsclusi settles the
// date, and ScriviScadenza stores both through a recordset that the caller has opened. Message
// boxes go to a ScriptedPrompter, so a test queues the expected boxes and their answers before the
// call that shows them. The writing tests go through elenco(), whose current row is the one an
// edit changes.
class AddScadenzaTest : public test::DueDatesTest {
protected:
    // Passes every check as it stands, so a test spoils just the fields it is about. The factor of
    // 2 keeps the two currencies apart: 100 typed must be stored as 100 and 200, and a mix-up of
    // the columns shows.
    static DatiScadenza completi() {
        DatiScadenza d;
        d.scadenza = "31/08/2024";
        d.codcli = "C1";
        d.ditta = "F1";
        d.agente = "A1";
        d.agenzia = "AG";
        d.tipo = "Rimessa diretta";
        d.numFat = "12";
        d.datFat = "01/08/2024";
        d.valuta = "Euro";
        d.fattore = "2";
        d.importo = "100";
        d.provvAg = "10";
        d.provvSubAg = "5";
        return d;
    }
    // The due-date window's own list: due dates joined with their client and firm.
    db::Recordset elenco() {
        // The join brings in CLIENTI, which has a VALUTA column just as PAGAM does. A write
        // through this list therefore has to reach the PAGAM column and leave the client's alone.
        return m_db.openRecordset(
            "SELECT * FROM ((PAGAM INNER JOIN CLIENTI ON PAGAM.CODCLI=CLIENTI.CODICE) "
            "INNER JOIN FORNIT ON PAGAM.DITTA=FORNIT.COD) ORDER BY IDPAG",
            db::RecordsetType::Dynaset);
    }
    // A null column converts to 0 here, so an expected 0 does not tell an empty column from a
    // stored zero.
    double num(int idPag, const char* c) { return campo(idPag, c).toDouble(); }
};

struct CheckCase {
    const char* id;
    // Spoils a complete set in place; a lambda without captures converts to this plain function
    // pointer.
    void (*guasta)(DatiScadenza&);
    CampoScadenza campo;
    // Null when the set must pass, and then campo is Nessuno and no box is queued.
    const char* messaggio;
};

class ChecksTest : public AddScadenzaTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ChecksTest, TheFirstFailureIsShownAndNamesItsField) {
    const CheckCase& c = GetParam();
    DatiScadenza d = completi();
    c.guasta(d);
    ScriptedPrompter p;
    // The case holds the bare reason; the heading and the closing marks are the same for each
    // failure and are added here.
    if (c.messaggio)
        p.expectMsgBox(ui::vbOK, QStringLiteral("Inserimento errato :\n\n") +
                                     QString::fromUtf8(c.messaggio) + " !!!");
    EXPECT_EQ(ControllaDatiScadenza(d, p), c.campo);
}

// The order of the checks is pinned by spoiling a later field as well: "client" also clears the
// firm and must still report Cliente, and "currency" also puts "?" in the factor and must still
// report Valuta. A number of three blanks counts as missing. For amount and factor the check is
// that they are numbers, not their sign or size, so "-5" and "0" pass.
const CheckCase kChecks[] = {
    {"all_good", [](DatiScadenza&) {}, CampoScadenza::Nessuno, nullptr},
    // Everything wrong at once: the due date is reported first.
    {"all_wrong", [](DatiScadenza& d) { d = DatiScadenza{}; }, CampoScadenza::Scadenza,
     "Data scadenza non valida"},
    {"client", [](DatiScadenza& d) { d.codcli.clear(); d.ditta.clear(); }, CampoScadenza::Cliente,
     "Occorre specificare il cliente"},
    {"firm", [](DatiScadenza& d) { d.ditta.clear(); d.agente.clear(); }, CampoScadenza::Ditta,
     "Occorre specificare la ditta"},
    {"agent", [](DatiScadenza& d) { d.agente.clear(); d.agenzia.clear(); }, CampoScadenza::Agente,
     "Occorre specificare l'agente"},
    {"agency", [](DatiScadenza& d) { d.agenzia.clear(); }, CampoScadenza::Agenzia,
     "Occorre specificare l'agenzia"},
    {"mode", [](DatiScadenza& d) { d.tipo.clear(); }, CampoScadenza::Tipo,
     "Occorre specificare la modalità di pagamento"},
    {"blank_invoice_number", [](DatiScadenza& d) { d.numFat = "   "; }, CampoScadenza::NumFat,
     "Occorre specificare il numero della fattura"},
    {"invoice_date", [](DatiScadenza& d) { d.datFat = "3x"; }, CampoScadenza::DatFat,
     "Data fattura non valida"},
    {"currency", [](DatiScadenza& d) { d.valuta.clear(); d.fattore = "?"; },
     CampoScadenza::Valuta, "Occorre specificare la valuta"},
    // A currency no longer in the table leaves "?" in the factor box.
    {"unknown_currency", [](DatiScadenza& d) { d.fattore = "?"; }, CampoScadenza::Fattore,
     "Fattore di conversione non valido"},
    {"amount", [](DatiScadenza& d) { d.importo = "cento"; }, CampoScadenza::Importo,
     "Importo scadenza non valido"},
    {"zero_and_negative_pass", [](DatiScadenza& d) { d.importo = "-5"; d.fattore = "0"; },
     CampoScadenza::Nessuno, nullptr},
};
// GoogleTest builds the test names from the ids, so an id must be unique in its table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casi, ChecksTest, ::testing::ValuesIn(kChecks),
                         [](const auto& i) { return std::string(i.param.id); });

// Commissions are optional: text that is no number raises no box, but is replaced by "0" in the
// caller's own struct. ControllaDatiScadenza thus changes its argument, and the write that follows
// finds numbers there.
TEST_F(AddScadenzaTest, CommissionsThatAreNoNumberBecomeZero) {
    DatiScadenza d = completi();
    d.provvAg = "abc";
    d.provvSubAg = "";
    ScriptedPrompter p;
    ASSERT_EQ(ControllaDatiScadenza(d, p), CampoScadenza::Nessuno);
    EXPECT_EQ(d.provvAg, "0");
    EXPECT_EQ(d.provvSubAg, "0");
}

struct MesiCase {
    const char* id;
    // Twelve flags, January first; a '1' excludes that month. In "000000011000" the eighth and
    // ninth are set, so August and September are excluded.
    const char* mesi;
    QDate scadenza;
    QDate proposta;  // invalid: no question
    int risposta;
    // Empty when the user cancels, which differs from answering No: No gives back the typed date.
    std::optional<QDate> esito;
};

class MesiTest : public AddScadenzaTest, public ::testing::WithParamInterface<MesiCase> {};

TEST_P(MesiTest, ExcludedMonthsAreOfferedAway) {
    const MesiCase& c = GetParam();
    ScriptedPrompter p;
    // An invalid proposal stands for a case without a question, so no box is queued and the answer
    // in the table is not used.
    if (c.proposta.isValid())
        p.expectMsgBox(c.risposta, "Impostare la data al " +
                                       c.proposta.toString("dd/MM/yyyy") + " ?");
    EXPECT_EQ(DataFuoriMesiEsclusi(c.scadenza, QString::fromLatin1(c.mesi), p), c.esito);
    if (c.proposta.isValid()) {
        EXPECT_EQ(p.shown()[0].buttons(), ui::vbYesNoCancel);
        // With Cancel as the default, pressing Enter by reflex accepts neither date.
        EXPECT_EQ(p.shown()[0].defaultButton(), 3);  // Cancel
    }
}

const QDate k3108(2024, 8, 31);
// The 30th and not the 31st, although October has 31 days: moving a month at a time gives 31/08,
// 30/09, 30/10, and the day shortened by September stays short.
const QDate k3010(2024, 10, 30);
// December moves on into January of the next year. With an empty mask nothing is excluded, and
// with twelve '1's there is no free month to offer; both give the typed date back without a
// question.
const MesiCase kMesi[] = {
    {"yes", "000000011000", k3108, k3010, ui::vbYes, k3010},
    {"no_keeps_typed", "000000011000", k3108, k3010, ui::vbNo, k3108},
    {"cancel", "000000011000", k3108, k3010, ui::vbCancel, std::nullopt},
    {"december_to_january", "000000000001", QDate(2024, 12, 31), QDate(2025, 1, 31), ui::vbYes,
     QDate(2025, 1, 31)},
    {"empty_mask", "", k3108, QDate(), 0, k3108},
    {"every_month_excluded", "111111111111", k3108, QDate(), 0, k3108},
};
INSTANTIATE_TEST_SUITE_P(Casi, MesiTest, ::testing::ValuesIn(kMesi),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(AddScadenzaTest, ANewDueDateIsOpenForItsWholeAmountInBothCurrencies) {
    db::Recordset rs = elenco();
    DatiScadenza d = completi();
    // Longer than the 40 characters that are kept, so the write has to cut it.
    d.tipo = QString(50, 'x');
    d.note = "nota";
    // The flag true adds a row, false changes the current one. The date is passed separately and
    // wins over the text in d.scadenza, which still says 31/08/2024.
    ScriviScadenza(m_db, rs, true, d, QDate(2024, 10, 30));
    // The new row is found again by its number, taken to be the highest in the table.
    const int id = valore("SELECT MAX(IDPAG) FROM PAGAM").toInt();
    struct Atteso {
        const char* campo;
        double valore;
    };
    // Columns ending in _VAL hold the typed currency and their partners the amount times the
    // factor: 100 and 200, commission 10 and 20, and the sub-agent's 5 gives 10. Nothing is paid
    // yet, so the open part equals the whole amount and the commissions earned are 0.
    const Atteso attesi[] = {{"IMPORTO_VAL", 100}, {"IMPORTO", 200}, {"PARTEAPERTA_VAL", 100},
                             {"PARTEAPERTA", 200}, {"FATTCONV", 2},  {"TOTPROV_VAL", 10},
                             {"TOTPROV", 20},      {"TOTPROVSUB", 10}, {"PAGATO_VAL", 0},
                             {"PARTESALDATA", 0},  {"VALPROV_VAL", 0}, {"VALPROVSUB", 0}};
    for (const Atteso& a : attesi) EXPECT_DOUBLE_EQ(num(id, a.campo), a.valore) << a.campo;
    EXPECT_EQ(campo(id, "TIPO").toString(), QString(40, 'x'));
    EXPECT_EQ(campo(id, "SCADENZA").toDate(), QDate(2024, 10, 30));
    EXPECT_EQ(campo(id, "DATFAT").toDate(), QDate(2024, 8, 1));
    EXPECT_EQ(campo(id, "VALUTA").toString(), "Euro");
    EXPECT_EQ(campo(id, "AGENTE").toString(), "A1");
    EXPECT_EQ(campo(id, "ANNOT").toString(), "nota");
    // The client's own currency is not touched through the joined list.
    EXPECT_EQ(valore("SELECT VALUTA FROM CLIENTI WHERE CODICE='C1'").toString(), "EUR");
    // Adding through the join must create a row in PAGAM alone, without a further client beside
    // it.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CLIENTI"), 2);
}

// Lowers the amount of a due date that already has 400 paid on it. What was paid in its own
// currency stays, and the figures that depend on amount, factor or commission are worked out again
// from it.
TEST_F(AddScadenzaTest, EditingAPartPaidDueDateKeepsItsSettlementConsistent) {
    const int id = scadenza({{"IMPORTO_VAL", 1000.0}, {"IMPORTO", 2000.0}, {"FATTCONV", 2.0},
                             {"PAGATO_VAL", 400.0}, {"PAGATO", 800.0},
                             {"PARTESALDATA_VAL", 400.0}, {"PARTEAPERTA_VAL", 600.0},
                             {"TOTPROV_VAL", 100.0}, {"VALPROV_VAL", 40.0}, {"SALDATA", "P"},
                             {"TIPO", "Bonifico"}});
    db::Recordset rs = elenco();
    // The edit needs a current row; a freshly opened list stands on its first one, the due date
    // just inserted.
    ASSERT_FALSE(rs.eof());
    DatiScadenza d = LeggiScadenzaDaModificare(rs);
    EXPECT_EQ(d.importo, "1000");
    EXPECT_EQ(d.tipo, "Bonifico");
    EXPECT_EQ(d.valuta, "EUR");
    d.importo = "800";
    d.provvAg = "80";
    d.fattore = "3";
    d.agente = "A1";
    d.agenzia = "AG";
    ScriviScadenza(m_db, rs, false, d, QDate(2030, 1, 31));
    // The new factor applies to the old payment too: 800 x 3 = 2400 for the amount, 400 x 3 = 1200
    // for the part paid, and 800 - 400 = 400 still open, again 1200 when converted.
    EXPECT_DOUBLE_EQ(num(id, "IMPORTO"), 2400);
    EXPECT_DOUBLE_EQ(num(id, "PAGATO_VAL"), 400);
    EXPECT_DOUBLE_EQ(num(id, "PAGATO"), 1200);
    EXPECT_DOUBLE_EQ(num(id, "PARTEAPERTA_VAL"), 400);
    EXPECT_DOUBLE_EQ(num(id, "PARTEAPERTA"), 1200);
    EXPECT_DOUBLE_EQ(num(id, "VALPROV_VAL"), 40);  // 80 x 400 / 800
    EXPECT_DOUBLE_EQ(num(id, "VALPROV"), 120);
    EXPECT_EQ(campo(id, "SALDATA").toString(), "P");
    // Paid in full by the lower amount.
    rs.requery();
    d.importo = "400";
    ScriviScadenza(m_db, rs, false, d, QDate(2030, 1, 31));
    // Amount and payment are now both 400, so the mark goes from "P" to "S" and the commission is
    // earned in full: 80 x 400 / 400 = 80.
    EXPECT_EQ(campo(id, "SALDATA").toString(), "S");
    EXPECT_DOUBLE_EQ(num(id, "PARTEAPERTA_VAL"), 0);
    EXPECT_DOUBLE_EQ(num(id, "VALPROV_VAL"), 80);
}

TEST_F(AddScadenzaTest, AFixedRateCurrencyLocksItsFactor) {
    m_db.execute("DELETE * FROM VALUTE");
    riga("VALUTE", {{"VALUTA", "Lire"}, {"CONV", 1936.27}, {"TIPO", "F"}});
    // Inserted second but read first: ApriValute does not follow the order of insertion. With no
    // TIPO the factor stays open to change, while "F" fixes it.
    riga("VALUTE", {{"VALUTA", "Dollaro"}, {"CONV", 0.9}});
    db::Recordset v = ApriValute(m_db);
    const std::optional<ValutaScelta> dollaro = LeggiValuta(v);
    ASSERT_TRUE(dollaro);
    EXPECT_EQ(dollaro->valuta, "Dollaro");
    EXPECT_FALSE(dollaro->fisso);
    v.moveNext();
    const std::optional<ValutaScelta> lire = LeggiValuta(v);
    EXPECT_TRUE(lire->fisso);
    // The factor comes as text for its box, with a decimal comma.
    EXPECT_EQ(lire->fattore, "1936,27");
    v.moveNext();
    // Past the last row there is no currency to read, so the result is empty. Callers have to test
    // it before using it, as the ASSERT above does.
    EXPECT_FALSE(LeggiValuta(v));
}

}  // namespace
}  // namespace ordivo::accounts
