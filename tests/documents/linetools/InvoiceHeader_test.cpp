// The invoice header shown, checked and saved.
#include "documents/linetools/InvoiceHeader.h"

#include "documents/linetools/InvoiceNumbering.h"
#include "documents/linetools/InvoiceOpening.h"

#include "InvoiceTestArchive.h"

#include "common/ProgramState.h"

#include "platform/db/Transaction.h"
#include "platform/settings/UserStore.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

// Drives the header through its steps on two databases: the lists come from the archive m_db, the
// header being edited from the scratch one. The lists are a member so that a test can look, after
// show(), at the row each was left on.
class TestataTest : public test::InvoiceArchiveTest {
protected:
    // Opened afresh at each call, so a check reads what was really stored and not the recordset
    // ImpostaCampi worked on. It relies on one staged header only.
    db::Recordset header() { return m_scratch.openRecordset("SELECT * FROM FATTURE"); }
    // The lists are loaded first because ImpostaCampi places them on the header's codes; an empty
    // string from CaricaElenchi means success. The state goes in by reference and comes back
    // changed, for example in FatturaMultiDitta.
    TestataMostrata show(FatturaState& st)
    {
        EXPECT_EQ(CaricaElenchi(m_db, "", m_lists), "");
        db::Recordset h = header();
        return ImpostaCampi(m_db, h, st, m_lists);
    }
    HeaderLists m_lists;
};

TEST_F(TestataTest, ShowsTheStoredCodesAndTypes)
{
    insert("CLIENTI", {{"CODICE", "C2"}, {"RAGSOC", "Cliente Due"}, {"INATTIVO", 0}});
    insertInto(m_scratch, "FATTURE",
               {{"ID_KEY", 4}, {"NUMFAT", "77"}, {"DATA", QDate(2025, 3, 9)}, {"CODCLI", "C2"},
                {"CODDITTA", "F1"}, {"VALUTA", "Euro"}, {"TIPOFAT", int(ProForma)},
                {"TIPO_COND_EC", "X"}, {"TIPO_CALCOLO_PROVV", "X"}, {"PROVVSURICAVO", "S"},
                {"PIUDITTE", "N"}, {"NOTEM", "nota"}, {"NOPERC_TRASP", 1}, {"CODAGE", "A9"}});
    // Client and firm are given in the state as well as in the stored row, with the same codes, so
    // this test does not depend on which of the two is read.
    FatturaState st;
    st.CodiceCliente = "C2";
    st.CodiceDitta = "F1";
    const TestataMostrata v = show(st);
    EXPECT_EQ(v.DbCmbCli, "Cliente Due");
    EXPECT_EQ(v.DbCmbDit, "Ditta Uno");
    EXPECT_EQ(v.DbCmbVal, "Euro");
    // The list shows its only agent although the header holds A9; what is displayed and what is
    // stored may differ here.
    EXPECT_EQ(v.DbCmbAge, std::optional<QString>("Agente Uno"));
    EXPECT_EQ(v.campi.CmbTipoDoc, int(ProForma));
    EXPECT_TRUE(v.campi.btConvInFatt);
    EXPECT_EQ(v.campi.TxtNum, "77");
    EXPECT_EQ(v.campi.TxtData, "09/03/2025");
    EXPECT_EQ(v.campi.CmbCondEc, std::nullopt);  // a code outside the list leaves it as it was
    EXPECT_EQ(v.campi.CmbCalc, 0);
    EXPECT_TRUE(v.campi.ChkProvvSuRicavo);
    EXPECT_FALSE(v.campi.ChkProvvSubSuRicavo);
    EXPECT_FALSE(v.campi.multiDitta);
    EXPECT_TRUE(v.campi.noteImmagine);
    EXPECT_TRUE(v.campi.Notrasp);
    EXPECT_FALSE(v.ChkDest);
    // The one agent of the list never replaces the agent the invoice was stored with.
    EXPECT_EQ(header().value("CODAGE").toString(), "A9");
}

// Filling an empty agent is a write to the staged header, not just a display: CODAGE becomes A1 as
// soon as the header is shown.
TEST_F(TestataTest, AnEmptyAgentTakesTheOnlyOneAndVarieIsSeveralFirms)
{
    insertInto(m_scratch, "FATTURE", {{"ID_KEY", 0}, {"CODDITTA", "VARIE"}, {"PIUDITTE", "N"},
                                      {"CODAGE", ""}, {"TIPO_COND_EC", "D"}});
    FatturaState st;
    st.CodiceDitta = "VARIE";
    const TestataMostrata v = show(st);
    EXPECT_EQ(header().value("CODAGE").toString(), "A1");
    EXPECT_TRUE(v.campi.multiDitta);
    // The code VARIE also raises the flag in the state, against the stored PIUDITTE "N"; the later
    // checks and the saving go by that flag.
    EXPECT_TRUE(st.FatturaMultiDitta);
    EXPECT_EQ(v.campi.CmbCondEc, std::optional<int>(2));
    EXPECT_EQ(v.DbCmbDit, "");
    EXPECT_EQ(v.campi.TxtData, "");

    insert("AGENTI", {{"CODAGE", "A2"}, {"RAGSOC", "Agente Due"}});
    // The first show() stored A1, so the field must be emptied again to try the case of two
    // agents, where none can be chosen and nothing is written.
    m_scratch.execute("UPDATE FATTURE SET CODAGE=''");
    EXPECT_EQ(show(st).DbCmbAge, std::nullopt);
    EXPECT_EQ(header().value("CODAGE").toString(), "");
}

TEST_F(TestataTest, TheOpenersDestinationAndTheStoredOneArePositioned)
{
    for (int num : {1, 2})
        insert("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", num}, {"RAG", QString("Dest %1").arg(num)}});
    insertInto(m_scratch, "FATTURE", {{"ID_KEY", 0}, {"CODCLI", "C1"}, {"DEST", 0}});
    FatturaState st;
    st.CodiceCliente = "C1";
    st.NumeroDestinazioneIniziale = 2;
    TestataMostrata v = show(st);
    EXPECT_FALSE(v.ChkDest);  // out of insertion mode the opener's destination is not applied
    // Only in insertion mode does the opener's number 2 replace the stored DEST 0, and the
    // destinations are then left on that row.
    st.ModoInserimento = true;
    v = show(st);
    EXPECT_EQ(header().value("DEST").toInt(), 2);
    EXPECT_TRUE(v.ChkDest);
    EXPECT_EQ(v.destinazioni.value("RAG").toString(), "Dest 2");
    EXPECT_FALSE(st.PosizionamentoDestinazione);
    // DEST is still 2 in the header at this point, so it is the missing client alone that hides
    // the destination.
    st.CodiceCliente.clear();  // no client: no destination shown
    EXPECT_FALSE(show(st).ChkDest);
}

// The firm and currency lists placed on the header's codes far past their first screen, as a
// walk of the list finds them; a code not listed leaves its list on no row, so nothing reads
// another firm's or currency's card.
struct PlacedCase {
    const char* id;
    const char* ditta;
    const char* valuta;
    const char* dittaMostrata;  // nullptr: not listed
    const char* valutaMostrata;
};
// FX has a row but is inactive, VARIE is not the code of a listed firm, and Lira and the empty
// currency match no row. The lower-case codes must find the same rows as the upper-case ones.
const PlacedCase kPlaced[] = {
    {"far_down", "F150", "V150", "Ditta 150", "V150"},
    {"lower_case_codes", "f150", "v150", "Ditta 150", "V150"},
    {"inactive_firm", "FX", "Euro", nullptr, "Euro"},
    {"several_firms", "VARIE", "V001", nullptr, "V001"},
    {"missing_currency", "F1", "Lira", "Ditta Uno", nullptr},
    {"no_currency", "F1", "", "Ditta Uno", nullptr},
};

class PlacedTest : public TestataTest, public ::testing::WithParamInterface<PlacedCase> {
protected:
    // Where a walk of the list, opened afresh as the header opens it, finds the code.
    int walked(const QString& sql, const char* field, const QString& code)
    {
        // Repeats the search the slow way, row by row from 0 and ignoring case, to give the place
        // that the header's own positioning must match.
        db::Recordset all = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        for (int i = 0; !all.eof(); all.moveNext(), ++i)
            if (all.value(field).toString().compare(code, Qt::CaseInsensitive) == 0) return i;
        // For a code not in the list; expectPlaced does not look at the place in that case.
        return -1;
    }
    static void expectPlaced(const db::Recordset& list, const char* field, const char* shown,
                             int place)
    {
        // A list with no match must stand before its first or after its last row. Left on any real
        // row, it would offer the card of the wrong firm or currency.
        if (!shown) {
            EXPECT_TRUE(list.eof() || list.bof()) << field;
            return;
        }
        // Ends this helper only, before the position of a list without a current row is read; the
        // calling test goes on.
        ASSERT_FALSE(list.eof() || list.bof()) << field;
        EXPECT_EQ(list.absolutePosition(), place) << field;
    }
};

TEST_P(PlacedTest, StandsOnTheHeadersFirmAndCurrency)
{
    const PlacedCase& c = GetParam();
    // One transaction covers the 300 inserts, so they are committed once and together. The commit
    // comes before the header is shown.
    db::Transaction tx(m_db);
    // Starts at 2 because F1 is already in the archive. The codes are not padded but the names are
    // ("F2", "Ditta 002"), so sorting by name follows the numbers and "Ditta 150" comes after the
    // 148 other numbered names.
    for (int i = 2; i <= 150; ++i) {
        const QString n = QString("%1").arg(i, 3, 10, QChar('0'));
        insert("FORNIT", {{"COD", "F" + QString::number(i)}, {"RAGSOC", "Ditta " + n},
                          {"INATTIVO", 0}});
    }
    for (int i = 1; i <= 150; ++i)
        insert("VALUTE", {{"VALUTA", QString("V%1").arg(i, 3, 10, QChar('0'))}, {"NDEC", 2},
                          {"CONV", 1}});
    insert("FORNIT", {{"COD", "FX"}, {"RAGSOC", "Ditta Spenta"}, {"INATTIVO", 1}});
    tx.commit();
    insertInto(m_scratch, "FATTURE", {{"ID_KEY", 0}, {"CODCLI", "C1"}, {"CODDITTA", c.ditta},
                                      {"VALUTA", c.valuta}, {"PIUDITTE", "N"}});
    FatturaState st;
    st.CodiceCliente = "C1";
    st.CodiceDitta = c.ditta;
    const TestataMostrata v = show(st);
    EXPECT_EQ(v.DbCmbDit, c.dittaMostrata ? QString(c.dittaMostrata) : QString());
    EXPECT_EQ(v.DbCmbVal, c.valutaMostrata ? QString(c.valutaMostrata) : QString());
    // The query must have the same filter and order as the firm list itself, or the two places
    // would not be comparable. Without the filter, the inactive firm FX would be counted too.
    expectPlaced(m_lists.ditte, "COD", c.dittaMostrata,
                 walked("SELECT * FROM FORNIT WHERE Nz(INATTIVO, 0) <> 1 ORDER BY RAGSOC", "COD",
                        c.ditta));
    expectPlaced(m_lists.valute, "VALUTA", c.valutaMostrata,
                 walked("SELECT * FROM VALUTE ORDER BY VALUTA", "VALUTA", c.valuta));
    // The row holds the code as the archive writes it, "F150" even when the header says "f150",
    // hence the comparison in upper case.
    if (c.dittaMostrata) {
        EXPECT_EQ(m_lists.ditte.value("COD").toString().toUpper(), QString(c.ditta).toUpper());
    }
}
INSTANTIATE_TEST_SUITE_P(InvoiceHeader, PlacedTest, ::testing::ValuesIn(kPlaced),
                         [](const auto& i) { return std::string(i.param.id); });

// Each case alters a valid entry through a plain function pointer, which works because the lambdas
// in the table capture nothing. A case that gives no type is checked as a Fattura.
struct CheckCase {
    const char* name;
    void (*edit)(HeaderEntry&, FatturaState&, common::LoginState&);
    const char* message;
    HeaderFocus focus;
    int tipo = Fattura;
};

// An entry that passes every check, so that a case fails only for what its own edit takes away.
HeaderEntry completeEntry()
{
    HeaderEntry e;
    e.TxtNum = "5";
    e.TxtData = QDate(2025, 3, 10);
    e.agenzia = "Agenzia Uno";
    e.ditta = "Ditta Uno";
    e.agente = "Agente Uno";
    e.agenteCorrente = "A1";
    e.cliente = "Cliente Uno";
    e.listino = "Base";
    e.valuta = "Euro";
    e.dittaTestata = "F1";
    return e;
}

class ValidaTest : public TestataTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ValidaTest, TheFirstFailedCheckIsReported)
{
    const CheckCase& c = GetParam();
    // Two numbers are taken in 2025: "5" by firm F1 under key 3 and "6" under VARIE. The entry is
    // then given "7", which is free for both.
    insert("FATTURE", {{"ID_KEY", 3}, {"NUMFAT", "5"}, {"CODDITTA", "F1"},
                       {"DATA", QDate(2025, 1, 2)}});
    insert("FATTURE", {{"ID_KEY", 4}, {"NUMFAT", "6"}, {"CODDITTA", "VARIE"},
                       {"DATA", QDate(2025, 1, 2)}});
    HeaderEntry e = completeEntry();
    e.TxtNum = "7";
    FatturaState st;
    st.ModificaTestata = true;
    common::LoginState login;
    // The edit runs last so that it can override any of the values set above, including the edit
    // flag of the state.
    c.edit(e, st, login);
    const Verdict v = ValidaTestata(m_db, st, login, e, c.tipo);
    EXPECT_EQ(v.message, QString::fromUtf8(c.message));
    EXPECT_EQ(v.ok, QString::fromUtf8(c.message).isEmpty());
    EXPECT_EQ(v.focus, c.focus);
}

// Some cases break two things to fix the order of the checks: NoNumber also drops the date and
// must still report the number, NoDate also clears the agency. A number counts as taken for the
// same firm and year, with VARIE standing for the firm when there are several. The invoice's own
// key 3 is left out of the search, and neither a pro-forma nor a header outside editing is checked
// for it.
const CheckCase kChecks[] = {
    {"Complete", [](HeaderEntry&, FatturaState&, common::LoginState&) {}, "", HeaderFocus::None},
    {"NoNumber", [](HeaderEntry& e, FatturaState&, common::LoginState&) { e.TxtNum = "  "; e.TxtData.reset(); },
     "Occorre specificare il numero della fattura.", HeaderFocus::TxtNum},
    {"NoDate", [](HeaderEntry& e, FatturaState&, common::LoginState&) { e.TxtData.reset(); e.agenzia.clear(); },
     "Data non valida.", HeaderFocus::TxtData},
    {"NoFirm", [](HeaderEntry& e, FatturaState&, common::LoginState&) { e.ditta.clear(); },
     "Occorre specificare la ditta.", HeaderFocus::DbCmbDit},
    {"NoFirmSeveralFirms",
     [](HeaderEntry& e, FatturaState& st, common::LoginState&) { e.ditta.clear(); st.FatturaMultiDitta = true; },
     "", HeaderFocus::None},
    {"OtherAgentForARestrictedUser",
     [](HeaderEntry&, FatturaState&, common::LoginState& l) { l.UtenteLimitato = true; l.CodAgenteUtente = "A2"; },
     "Impossibile impostare agenti diversi", HeaderFocus::DbCmbAge},
    {"NumberTakenInTheYear", [](HeaderEntry& e, FatturaState&, common::LoginState&) { e.TxtNum = "5"; },
     "Riferimento al documento già esistente.", HeaderFocus::TxtNum},
    {"OwnNumberLeftOut",
     [](HeaderEntry& e, FatturaState& st, common::LoginState&) { e.TxtNum = "5"; st.IdFattura = 3; },
     "", HeaderFocus::None},
    {"NumberFreeNextYear",
     [](HeaderEntry& e, FatturaState&, common::LoginState&) { e.TxtNum = "5"; e.TxtData = QDate(2026, 1, 2); },
     "", HeaderFocus::None},
    {"NotInEdit", [](HeaderEntry& e, FatturaState& st, common::LoginState&) { e.TxtNum = "5"; st.ModificaTestata = false; },
     "", HeaderFocus::None},
    {"ProForma", [](HeaderEntry& e, FatturaState&, common::LoginState&) { e.TxtNum = "5"; },
     "", HeaderFocus::None, ProForma},
    {"SeveralFirmsLookUnderVarie",
     [](HeaderEntry& e, FatturaState& st, common::LoginState&) { e.TxtNum = "6"; st.FatturaMultiDitta = true; },
     "Riferimento al documento già esistente.", HeaderFocus::TxtNum},
    {"OneFirmDoesNotSeeVarie", [](HeaderEntry& e, FatturaState&, common::LoginState&) { e.TxtNum = "6"; },
     "", HeaderFocus::None},
};
INSTANTIATE_TEST_SUITE_P(Invoices, ValidaTest, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TestataTest, SalvaCampiWritesTheFieldsAndTheLastChoices)
{
    // The condition starts as "C" so that the Null expected below proves the field was cleared,
    // not merely left unset.
    insertInto(m_scratch, "FATTURE", {{"ID_KEY", 0}, {"TIPO_COND_EC", "C"}});
    settings::UserStore store(m_dir.path() + "/OrdivoWin.ini");
    FatturaState st;
    st.CodiceCliente = "C1";
    st.CodiceDitta = "F1";
    // This flag outweighs the firm F1 set just above: the header is saved with CODDITTA "VARIE"
    // and PIUDITTE "S".
    st.FatturaMultiDitta = true;
    st.ClienteEsenteIva = true;
    st.ImportoRitenuta = 12.5;
    CampiFattura c;
    c.VALUTA = "Euro";
    c.FATTCONV = 0.5;
    c.CmbTipoDoc = NotaCredito;
    c.Notrasp = true;
    c.LISTINO = "L1";
    c.TxtNum = " 12 ";
    c.TxtData = QDate(2025, 2, 3);
    // Sixty characters for a field of 40: the text must be cut to fit, not make the saving fail.
    c.DbCmbModPag = QString(60, QChar('x'));
    c.CODMODPAG = "RB";
    c.CmbCalc = 4;
    c.ChkProvvSubSuRicavo = true;
    c.ChkScProd = true;
    c.ChkMultiDitta = true;
    bool custom = false;
    db::Recordset h = header();
    // The callback receives the same recordset during the saving, so a custom field it sets is
    // stored along with the others.
    SalvaCampi(h, st, c, &store, [&](db::Recordset& r) {
        custom = true;
        r.setValue("CAMPO_LIBERO_1", "libero");
    });
    db::Recordset r = header();
    EXPECT_TRUE(custom);
    EXPECT_EQ(r.value("CODCLI").toString(), "C1");
    EXPECT_EQ(r.value("CODDITTA").toString(), "VARIE");
    EXPECT_EQ(r.value("PIUDITTE").toString(), "S");
    EXPECT_TRUE(r.value("ESEIVA").toBool());
    EXPECT_EQ(r.value("FATTCONV").toDouble(), 0.5);
    EXPECT_EQ(r.value("TIPOFAT").toInt(), int(NotaCredito));
    EXPECT_EQ(r.value("NOPERC_TRASP").toInt(), 1);
    EXPECT_EQ(r.value("DEST").toInt(), 0);
    EXPECT_EQ(r.value("RITIMP").toDouble(), 12.5);
    // The spaces around the number are kept; saving does not trim what was typed.
    EXPECT_EQ(r.value("NUMFAT").toString(), " 12 ");
    EXPECT_EQ(r.value("DATA").toDate(), QDate(2025, 2, 3));
    EXPECT_EQ(r.value("MODPAG").toString().size(), 40);  // the field's size
    EXPECT_EQ(r.value("CODMODPAG").toString(), "RB");
    EXPECT_TRUE(r.value("TIPO_COND_EC").isNull());  // no condition selected
    EXPECT_EQ(r.value("TIPO_CALCOLO_PROVV").toString(), "D");
    EXPECT_EQ(r.value("PROVVSURICAVO").toString(), "N");
    EXPECT_EQ(r.value("PROVVSURICAVOSUB").toString(), "S");
    EXPECT_EQ(r.value("CAMPO_LIBERO_1").toString(), "libero");
    // The choices are also kept per user as the same letters the header stores, "D" for entry 4,
    // and "S" or "N" for the boxes. A box left unticked is written as "N", not omitted.
    EXPECT_EQ(store.value("Parametri", "Modo_Calcolo_Provvigioni"), "D");
    EXPECT_EQ(store.value("Parametri", "Flag_ProvvSub_Ricavo"), "S");
    EXPECT_EQ(store.value("Parametri", "Flag_Sconto_Prod"), "S");
    EXPECT_EQ(store.value("Parametri", "Flag_Imm_Manuale"), "N");
}

}  // namespace
}  // namespace ordivo::documents
