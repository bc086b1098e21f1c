/*
 * Runs a commission invoice through validation, saving, reading back, editing and deletion against
 * the fixture's database. Form data starts from one complete FatturaProvv whose amounts and dates
 * are texts, and a test changes just the fields it is about. ControllaDatiFattura answers with a
 * message and the control to focus, while SalvaFatturaProvv looks for a duplicate number again and
 * writes the row together with the optional default descriptions. FatturaDaRiga goes the other
 * way, from a stored row to form texts. A row id of 0 means an invoice not yet stored, and a
 * stored id makes the save an edit of that row.
 */
#include "accounts/commissions/FF_ProvvLogicFattura.h"

#include "FattProvFixture.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <functional>

namespace ordivo::accounts {
namespace {

class Fattura : public test::FattProvTest {
protected:
    // A complete invoice of agency A1 to firm F1, issued 01/03/2024, number 005.
    static FatturaProvv pagina() {
        FatturaProvv f;
        f.agenzia = "A1";
        f.nomeAgenzia = "Agenzia Uno";
        f.ditta = "F1";
        f.nomeDitta = "Alfa";
        f.numero = "005";
        f.dataEmissione = "01/03/2024";
        // The competence date falls in the month before the issue date, so a mix-up of the two
        // would show in the stored row.
        f.dataCompetenza = "29/02/2024";
        f.valuta = "EUR";
        f.importi.importi[kImpon] = "1.000,00";
        f.importi.importi[kEnasarco] = "85,00";
        f.importi.importi[kIva] = "220,00";
        f.importi.aliquote[kAlEna] = "8,500";
        f.importi.aliquote[kAlIva] = "22";
        f.importi.aliquote[kAlRit] = "";
        // The total agrees with the amounts above: 1000 + 220 - 85 = 1135. The save tests expect
        // this figure in NETTO, so a change to one amount here has to be carried into the total
        // and into their expectations.
        f.importi.totale = "1.135,00";
        f.testi.insert("DESCR3", "Rimborso");
        f.testi.insert("DESCR4", "");
        return f;
    }
    // Reads through a snapshot opened after the write under test, so the assertions see what
    // reached the table and not the form object. The id is bound as a parameter. An unknown id
    // gives a recordset already at its end, which is why the save test asserts on eof() before
    // reading fields.
    db::Recordset rigaDi(qint64 id) {
        return m_db.openRecordset("SELECT * FROM FATTPROV WHERE ID_RIGA = ?",
                                  db::RecordsetType::Snapshot, {id});
    }
};

// One change to a valid invoice and the answer expected for it. An empty messaggio goes with an
// empty focus, because a passing check names no control.
struct ControlloCase {
    const char* id;
    std::function<void(FatturaProvv&)> cambia;
    const char* messaggio;  // "" = passes
    const char* focus;
};

class Controllo : public Fattura, public ::testing::WithParamInterface<ControlloCase> {
protected:
    // The base SetUp has to run first, since fattura() writes to the database it prepares. The
    // four rows share one issue date in 2024, so the year part of the duplicate rule depends on
    // the date given in the case alone.
    void SetUp() override {
        Fattura::SetUp();
        fattura({{"NUMERO", "005"}, {"DATAEMISS", QDate(2024, 1, 10)}});
        // Stored with a leading space on purpose: the form's "007 " must still match it, so the
        // comparison has to trim both the stored and the typed number.
        fattura({{"NUMERO", " 007"}, {"DATAEMISS", QDate(2024, 1, 10)}});
        fattura({{"NUMERO", "PF"}, {"DATAEMISS", QDate(2024, 1, 10)}, {"FLAG_PROFORMA", true}});
        // A pro forma that carries a real number. An ordinary invoice may still take 009, which
        // shows that pro forma rows are left out of the duplicate search.
        fattura({{"NUMERO", "009"}, {"DATAEMISS", QDate(2024, 1, 10)}, {"FLAG_PROFORMA", true}});
    }
};

// Checks run one after another and a later failure overwrites an earlier one, so the message and
// the focus belong to the last check that failed, not to the first.
TEST_P(Controllo, ReportsTheLastFailingCheck) {
    FatturaProvv f = pagina();
    // 006 is not among the stored numbers, so without a further change the invoice passes. It has
    // to be set before cambia runs, or it would overwrite the numbers that the cases choose.
    f.numero = "006";
    GetParam().cambia(f);
    const EsitoControllo e = ControllaDatiFattura(m_db, f);
    // The messages hold accented letters and are read as UTF-8. The focus names are plain ASCII,
    // for which Latin-1 is enough.
    EXPECT_EQ(e.messaggio, QString::fromUtf8(GetParam().messaggio));
    EXPECT_EQ(e.focus, QString::fromLatin1(GetParam().focus));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, Controllo,
    ::testing::Values(
        ControlloCase{"passes", [](FatturaProvv&) {}, "", ""},
        ControlloCase{"no_agency", [](FatturaProvv& f) { f.agenzia.clear(); },
                      "Occorre specificare l'agenzia", "DbCmb3"},
        ControlloCase{"no_firm", [](FatturaProvv& f) { f.ditta.clear(); },
                      "Occorre specificare la ditta", "DbCmb0"},
        ControlloCase{"no_number", [](FatturaProvv& f) { f.numero = "  "; },
                      "Occorre specificare un numero", "TxtFld0"},
        ControlloCase{"pro_forma_needs_no_number",
                      [](FatturaProvv& f) { f.numero.clear(); f.proForma = true; }, "", ""},
        ControlloCase{"no_competence", [](FatturaProvv& f) { f.dataCompetenza = " "; },
                      "Occorre specificare la data di competenza", "TxtFld2"},
        ControlloCase{"no_issue", [](FatturaProvv& f) { f.dataEmissione.clear(); },
                      "Occorre specificare la data di emissione", "TxtFld1"},
        ControlloCase{"duplicate", [](FatturaProvv& f) { f.numero = "005"; },
                      "Numero fattura già inserito nell'anno di emissione per l'agenzia selezionata.",
                      "TxtFld0"},
        ControlloCase{"duplicate_trimmed", [](FatturaProvv& f) { f.numero = "007 "; },
                      "Numero fattura già inserito nell'anno di emissione per l'agenzia selezionata.",
                      "TxtFld0"},
        ControlloCase{"pro_forma_numbers_free", [](FatturaProvv& f) { f.numero = "009"; }, "", ""},
        ControlloCase{"other_year",
                      [](FatturaProvv& f) { f.numero = "005"; f.dataEmissione = "01/03/2025"; },
                      "", ""},
        ControlloCase{"other_agency",
                      [](FatturaProvv& f) { f.numero = "005"; f.agenzia = "A'2"; }, "", ""},
        ControlloCase{"bad_payment_date_replaces_duplicate",
                      [](FatturaProvv& f) { f.numero = "005"; f.dataPagamento = "pagata"; },
                      " La data del pagamento non è stata inserita correttamente o non è valida",
                      "TxtData"},
        ControlloCase{"stamp_duty_checked_always",
                      [](FatturaProvv& f) { f.agenzia.clear(); f.bollo = true; },
                      "Sì è specificato il bollo virtuale ma non si è indicato l'importo ",
                      "TxtImp7"},
        ControlloCase{"stamp_duty_with_amount",
                      [](FatturaProvv& f) { f.bollo = true; f.importi.importi[kVal2] = "2"; }, "",
                      ""}),
    [](const auto& info) { return std::string(info.param.id); });

// An edited invoice finds its own row under the same number and year, and idRiga is what excludes
// it. With the id back at 0 the same data counts as a new invoice and collides with that row.
TEST_F(Fattura, AnInvoiceIsNotItsOwnDuplicate) {
    const qint64 id = fattura({{"NUMERO", "005"}, {"DATAEMISS", QDate(2024, 1, 10)}});
    FatturaProvv f = pagina();
    f.idRiga = id;
    EXPECT_TRUE(ControllaDatiFattura(m_db, f).ok());
    f.idRiga = 0;
    EXPECT_FALSE(ControllaDatiFattura(m_db, f).ok());
}

// Follows form texts into typed columns. The number is trimmed, USD brings the conversion factor
// 0.5, and the "?" rate is stored as 0 while the Enasarco amount of 85 is kept. An empty amount
// paid becomes 0, but a missing payment date becomes NULL.
TEST_F(Fattura, SaveWritesTheDerivedFields) {
    FatturaProvv f = pagina();
    f.numero = "  005 ";
    f.valuta = "USD";
    f.importi.aliquote[kAlEna] = "?";
    f.dittaEsente = true;
    f.testi.insert("BANCA", "Banca - Filiale");
    f.importoPagato.clear();
    const EsitoSalvataggio s = SalvaFatturaProvv(m_db, f, std::nullopt);
    ASSERT_TRUE(s.errore.isEmpty()) << s.errore.toStdString();
    db::Recordset rs = rigaDi(s.idRiga);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("NUMERO").toString(), "005");
    EXPECT_EQ(rs.value("TIPO").toString(), "D");
    EXPECT_DOUBLE_EQ(rs.value("FATTCONV").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(rs.value("IMPON").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(rs.value("ENASARCO").toDouble(), 85);
    EXPECT_DOUBLE_EQ(rs.value("ALENA").toDouble(), 0);
    EXPECT_DOUBLE_EQ(rs.value("ALRIT").toDouble(), 0);
    EXPECT_DOUBLE_EQ(rs.value("NETTO").toDouble(), 1135);
    EXPECT_DOUBLE_EQ(rs.value("IMPPAGATO").toDouble(), 0);
    EXPECT_TRUE(rs.value("DATAPAGAM").isNull());
    EXPECT_EQ(rs.value("IVACASSA").toString(), "N");
    EXPECT_TRUE(rs.value("ESEIVA").toBool());
    // The text 01/03/2024 is read day first, giving 1 March and not 3 January.
    EXPECT_EQ(rs.value("DATAEMISS").toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(rs.value("BANCA").toString(), "Banca - Filiale");
}

// The page still holds number 005, yet the row gets "PF": the pro forma flag overrides whatever
// was typed. With tipo "C" the party code C1 goes into the same DITTA column that a firm uses.
TEST_F(Fattura, ProFormaIsStoredAsPfAndAClientKeepsItsKind) {
    FatturaProvv f = pagina();
    f.proForma = true;
    f.ditta = "C1";
    f.tipo = "C";
    const EsitoSalvataggio s = SalvaFatturaProvv(m_db, f, std::nullopt);
    ASSERT_TRUE(s.errore.isEmpty());
    EXPECT_EQ(campo(s.idRiga, "NUMERO").toString(), "PF");
    EXPECT_EQ(campo(s.idRiga, "TIPO").toString(), "C");
    EXPECT_EQ(campo(s.idRiga, "DITTA").toString(), "C1");
    EXPECT_TRUE(campo(s.idRiga, "FLAG_PROFORMA").toBool());
}

// Saves without calling ControllaDatiFattura first, as if another user had stored 005 after the
// form was checked. Both issue dates lie in 2024, so the save must find the clash itself and leave
// the table at one row.
TEST_F(Fattura, ANumberTakenMeanwhileIsRefusedInsideTheSave) {
    const qint64 prima = fattura({{"NUMERO", "005"}, {"DATAEMISS", QDate(2024, 2, 1)}});
    FatturaProvv f = pagina();
    const EsitoSalvataggio s = SalvaFatturaProvv(m_db, f, DescrizioniPredefinite{"Nuova", "X"});
    EXPECT_EQ(s.errore, kNumeroDuplicato);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM FATTPROV").toInt(), 1);
    // The defaults travel with the row: none of them was written either.
    EXPECT_EQ(LeggiDescrizioniPredefinite(m_db).descr1, " ");
    EXPECT_EQ(campo(prima, "NUMERO").toString(), "005");
}

// Keeping number 005 must not count as a clash with the row being edited. The count of 1 at the
// end proves an update instead of a second insert.
TEST_F(Fattura, EditingUpdatesTheRowAndTheDefaultsTogether) {
    const qint64 id = fattura({{"NUMERO", "005"}, {"DATAEMISS", QDate(2024, 3, 1)}});
    FatturaProvv f = pagina();
    f.idRiga = id;
    f.importi.importi[kImpon] = "2.000,00";
    const EsitoSalvataggio s = SalvaFatturaProvv(m_db, f, DescrizioniPredefinite{"Rimborso", " "});
    ASSERT_TRUE(s.errore.isEmpty());
    EXPECT_EQ(s.idRiga, id);
    EXPECT_DOUBLE_EQ(campo(id, "IMPON").toDouble(), 2000);
    EXPECT_EQ(LeggiDescrizioniPredefinite(m_db).descr1, "Rimborso");
    EXPECT_EQ(valore("SELECT COUNT(*) FROM FATTPROV").toInt(), 1);
}

TEST_F(Fattura, DescriptionsBecomeDefaultOnlyOnYes) {
    const FatturaProvv f = pagina();  // "Rimborso" and an empty second description
    ordivo::test::ScriptedPrompter no;
    no.expectMsgBox(ui::vbNo, "Si desidera rendere la modifica permanente ?");
    EXPECT_FALSE(VerificaDescrizioni(f, {}, no));
    ordivo::test::ScriptedPrompter si;
    si.expectMsgBox(ui::vbYes, "Le descrizioni di default dei campi opzionali");
    const auto nuove = VerificaDescrizioni(f, {}, si);
    ASSERT_TRUE(nuove);
    EXPECT_EQ(nuove->descr1, "Rimborso");
    // An empty description becomes a single space as a default. The last call below passes this
    // pair back while the invoice still holds "", so the comparison must treat the two as equal.
    EXPECT_EQ(nuove->descr2, " ");
    ordivo::test::ScriptedPrompter nessuna;  // unchanged: no question
    EXPECT_FALSE(VerificaDescrizioni(f, *nuove, nessuna));
}

// A capped invoice is recognised by its stored figures: rate 0 with an Enasarco other than 0, here
// 108.21, is shown as "?". A stored rate such as 8.5 is shown with three decimals instead.
TEST_F(Fattura, ACappedInvoiceShowsAFreeRate) {
    const qint64 limitata = fattura({{"ALENA", 0.0}, {"ENASARCO", 108.21}, {"NETTO", 1091.79}});
    const qint64 normale = fattura({{"ALENA", 8.5}, {"ENASARCO", 85.0}, {"IMPON", 1000.004}});
    const FatturaProvv f = FatturaDaRiga(rigaDi(limitata));
    EXPECT_EQ(f.importi.aliquote[kAlEna], "?");
    EXPECT_EQ(f.importi.importi[kEnasarco], "108,21");
    EXPECT_EQ(f.importi.totale, "1.091,79");
    const FatturaProvv g = FatturaDaRiga(rigaDi(normale));
    EXPECT_EQ(g.importi.aliquote[kAlEna], "8,500");
    EXPECT_EQ(g.importi.importi[kImpon], "1000");
    // Edited again, the capped one keeps its Enasarco instead of recomputing it from 0.
    ImportiFattura i = f.importi;
    RicalcolaImporti(i, "###,###,##0.00", false, false);
    EXPECT_EQ(i.importi[kEnasarco], "108,21");
}

// The extra warning depends on the Enasarco amount: 150 adds it, with currency and two decimals,
// and 0 leaves the bare question. DomandaEliminazione only builds the text, so the row goes away
// with the separate EliminaFatturaProvv call, which leaves the other invoice in place.
TEST_F(Fattura, DeletionWarnsOfItsEnasarco) {
    const qint64 con = fattura({{"ENASARCO", 150.0}, {"VALUTA", "EUR"}});
    const qint64 senza = fattura({{"ENASARCO", 0.0}});
    EXPECT_EQ(DomandaEliminazione(rigaDi(con)),
              "Eliminare la fattura selezionata ?\rNella fattura è stata conteggiata una ritenuta "
              "ENASARCO pari a EUR 150,00\rOccorrerà verificare manualmente se assegnare tale "
              "importo ad un altro documento.");
    EXPECT_EQ(DomandaEliminazione(rigaDi(senza)), "Eliminare la fattura selezionata ?");
    EliminaFatturaProvv(m_db, con);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM FATTPROV").toInt(), 1);
}

}  // namespace
}  // namespace ordivo::accounts
