// The textile order window's own rules over a real archive: numbering per agency and kind, the
// header check, sub-clients, the saved fields, the conditions and the header switches.
#include "documents/textile/FDettOrdTLogic.h"

#include "documents/linetools/DocumentOpening.h"
#include "documents/orders/OrderTestArchive.h"

#include "common/ProgramState.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/UserStore.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents::textile {
namespace {

using ordivo::documents::test::OrderArchiveTest;

// Works on two databases from the base fixture: m_db is the archive and m_scratch holds the
// document being edited. The helpers give a test a staged header, the counter as it stands in the
// file, and a complete entry in which the test then spoils one thing.
class TextileLogicTest : public OrderArchiveTest {
protected:
    // The code under test and counter() get this same path, so a counter moved by a save is read
    // back from the file itself.
    QString datiIni() const { return dataFolder() + "Dati.INI"; }
    // Leaves exactly one header in the scratch database. ID_KEY 0 marks it as not stored yet, and
    // CODAGENZIA AG1 decides which counter sections a save touches.
    void stage(const QString& numero, const QString& tipo)
    {
        m_scratch.execute("DELETE * FROM VENDITE");
        m_scratch.execute("DELETE * FROM DETT_ORD");
        insertInto(m_scratch, "VENDITE",
                   {{"ID_KEY", 0}, {"NUMORD", numero}, {"TIPODEP", tipo}, {"DITTA", "F1"},
                    {"CODCLI", "C1"}, {"CODAGENZIA", "AG1"}, {"DATA", QDate(2026, 4, 1)}});
    }
    // The default is a null string, which Qt compares equal to "", so a counter never written
    // reads as empty rather than as a number.
    QString counter(const QString& section)
    {
        return settings::ProfileFile(datiIni()).readString(section, "Num", QString(), 20);
    }
    // A new document that passes every check as it stands. The pickers are filled by position, so
    // the order of the values must follow the order of the members; the last two are the agent
    // code A1 and the firm code F1.
    TextileEntry entry(const QString& numero = "0007", const QString& tipo = kOrdCampionario)
    {
        TextileEntry e;
        e.pickers = {numero, QDate(2026, 4, 1), "Agenzia Uno", "Ditta Uno", "Agente Uno",
                     "Cliente Uno", "Listino base", "Euro", "A1", "F1"};
        e.nuovoDocumento = true;
        e.tipoDocumento = tipo;
        e.codAgenzia = "AG1";
        return e;
    }
};

// The proposed number is the stored counter plus one at the width of the stored text: "0041" gives
// "0042". With no counter stored the series starts at "00000001", eight digits wide.
TEST_F(TextileLogicTest, OffersAndOrdersAreNumberedFromTheAgencysTwoCounters)
{
    EXPECT_EQ(ProponiNumeroDocumento(datiIni(), kOrdCampionario, "AG1"), "00000001");
    // The two counters are far apart, 41 and 100, so a proposal taken from the wrong series shows
    // at once. A cancellation draws on the order counter.
    settings::ProfileFile(datiIni()).writeString("UltProgOrdAgAG1", "Num", "0041");
    settings::ProfileFile(datiIni()).writeString("UltProgOffAgAG1", "Num", "0100");
    EXPECT_EQ(ProponiNumeroDocumento(datiIni(), kOrdCampionario, "AG1"), "0042");
    EXPECT_EQ(ProponiNumeroDocumento(datiIni(), "Annullamento", "AG1"), "0042");
    EXPECT_EQ(ProponiNumeroDocumento(datiIni(), "Offerta", "AG1"), "0101");
    // AG2 has no section of its own yet and starts from one, although AG1 already stands at 41.
    EXPECT_EQ(ProponiNumeroDocumento(datiIni(), kOrdCampionario, "AG2"), "00000001");
}

TEST_F(TextileLogicTest, TheFirstSaveStoresTheHeaderAndMovesOnlyItsKindsCounter)
{
    stage("00000001", kOrdCampionario);
    // The key passed in is 0, for a header without a stored copy. The key returned is the one the
    // archive row received, and the scratch header must carry it too, or a later save could not
    // find its archive row.
    const qint32 key = SalvaTestata(m_db, m_scratch, 0, datiIni());
    EXPECT_GT(key, 0);
    EXPECT_EQ(scalar(m_db, "SELECT NUMORD FROM VENDITE WHERE ID_KEY=?", {key}).toString(),
              "00000001");
    EXPECT_EQ(scalar(m_scratch, "SELECT ID_KEY FROM VENDITE").toInt(), key);
    EXPECT_EQ(counter("UltProgOrdAgAG1"), "00000001");
    // An order was saved, so the section for offers must not even have come into being.
    EXPECT_EQ(counter("UltProgOffAgAG1"), "");
}

// A number typed by hand may fill a gap. Here 7 is below the stored 41, so the counter keeps
// "0041", with its text unchanged, and the next proposal is still 42.
TEST_F(TextileLogicTest, ALowerTypedNumberNeverMovesTheCounterBack)
{
    settings::ProfileFile(datiIni()).writeString("UltProgOrdAgAG1", "Num", "0041");
    stage("0007", "Ordine");
    SalvaTestata(m_db, m_scratch, 0, datiIni());
    EXPECT_EQ(counter("UltProgOrdAgAG1"), "0041");
}

// One row of the table below: change spoils a complete entry, and message and focus say what the
// check must answer.
struct CheckCase {
    const char* id;
    std::function<void(TextileEntry&)> change;
    const char* message;  // "" accepted
    // The box the failed check points at; None when the header is accepted.
    HeaderFocus focus;
};
// Each case starts from a fresh entry(), so the message can only come from what the case changed.
// Two cases show exemptions: a document for several firms needs no firm, and a document that
// already has rows is accepted even with the client missing.
const CheckCase kChecks[] = {
    {"all_set", [](TextileEntry&) {}, "", HeaderFocus::None},
    // an empty number and a bad date: only the first failure shows
    {"number_first", [](TextileEntry& e) { e.pickers.TxtNum = " "; e.pickers.TxtData.reset(); },
     "Occorre specificare il numero dell'ordine.", HeaderFocus::TxtNum},
    {"date", [](TextileEntry& e) { e.pickers.TxtData.reset(); }, "Data non valida.",
     HeaderFocus::TxtData},
    {"agency", [](TextileEntry& e) { e.pickers.agenzia.clear(); },
     "Occorre specificare l'agenzia.", HeaderFocus::DbCmbAgenzia},
    {"firm", [](TextileEntry& e) { e.pickers.ditta.clear(); }, "Occorre specificare la ditta.",
     HeaderFocus::DbCmbDit},
    {"no_firm_for_several", [](TextileEntry& e) { e.pickers.ditta.clear(); e.multiDitta = true; },
     "", HeaderFocus::None},
    {"agent", [](TextileEntry& e) { e.pickers.agente.clear(); },
     "Occorre specificare l'agente.", HeaderFocus::DbCmbAge},
    {"client", [](TextileEntry& e) { e.pickers.cliente.clear(); },
     "Occorre specificare il cliente.", HeaderFocus::DbCmbCli},
    {"list", [](TextileEntry& e) { e.pickers.listino.clear(); },
     "Occorre specificare il listino.", HeaderFocus::DbCmbList},
    {"currency", [](TextileEntry& e) { e.pickers.valuta.clear(); },
     "Occorre specificare la valuta.", HeaderFocus::DbCmbVal},
    {"rows_accept_at_once", [](TextileEntry& e) { e.pickers.cliente.clear(); e.righe = 2; }, "",
     HeaderFocus::None},
};
// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add that base a second time.
class CheckTest : public TextileLogicTest, public ::testing::WithParamInterface<CheckCase> {};
TEST_P(CheckTest, TheFirstFailedCheckGivesItsMessage)
{
    TextileEntry e = entry();
    GetParam().change(e);
    const Verdict v = ValidaTestata(m_db, common::LoginState{}, e, true);
    // The expected texts are UTF-8 bytes in a char array and are decoded explicitly before the
    // comparison.
    EXPECT_EQ(v.message, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(v.ok, QString(GetParam().message).isEmpty());
    EXPECT_EQ(v.focus, GetParam().focus);
}
// The id becomes part of the test name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Textile, CheckTest, ::testing::ValuesIn(kChecks),
                         [](const auto& i) { return std::string(i.param.id); });

// The entry names agent A1. A limited user bound to A2 is refused, and the same entry passes once
// the user's own code is A1.
TEST_F(TextileLogicTest, AnAgentUserMayNotPickAnotherAgent)
{
    common::LoginState login;
    login.UtenteLimitato = true;
    login.CodAgenteUtente = "A2";
    const Verdict v = ValidaTestata(m_db, login, entry(), true);
    EXPECT_EQ(v.message, "Impossibile impostare agenti diversi");
    login.CodAgenteUtente = "A1";
    EXPECT_TRUE(ValidaTestata(m_db, login, entry(), true).ok);
}

// Offers form one series per agency and year; every other kind the other.
TEST_F(TextileLogicTest, ANumberIsTakenWithinItsAgencysSeriesAndYear)
{
    // The firm (F9 against F1), the kind and the day all differ from the entry's. Number, agency
    // and year agree, and that is enough for a clash between two documents that are not offers.
    insert("VENDITE", {{"ID_KEY", 3}, {"NUMORD", "0007"}, {"TIPODEP", "Impegno di greggio"},
                       {"CODAGENZIA", "AG1"}, {"DITTA", "F9"}, {"DATA", QDate(2026, 2, 1)}});
    const QString taken = QString::fromUtf8("Riferimento al documento già esistente.");
    EXPECT_EQ(ValidaTestata(m_db, {}, entry(), true).message, taken);
    EXPECT_TRUE(ValidaTestata(m_db, {}, entry("0007", "Offerta"), true).ok);
    TextileEntry itself = entry();
    // A document is not its own duplicate: the entry carries key 3, the key of the stored row.
    itself.idKey = 3;
    EXPECT_TRUE(ValidaTestata(m_db, {}, itself, true).ok);
    TextileEntry locked = entry();
    locked.nuovoDocumento = false;  // a saved header is never checked for its number
    EXPECT_TRUE(ValidaTestata(m_db, {}, locked, true).ok);
    // With the stored row turned into an offer the answers swap: the sample order is free and the
    // offer clashes.
    m_db.execute("UPDATE VENDITE SET TIPODEP='Offerta'");
    EXPECT_TRUE(ValidaTestata(m_db, {}, entry(), true).ok);
    EXPECT_EQ(ValidaTestata(m_db, {}, entry("0007", "Offerta"), true).message, taken);
    m_db.execute("UPDATE VENDITE SET CODAGENZIA='AG2'");
    EXPECT_TRUE(ValidaTestata(m_db, {}, entry("0007", "Offerta"), true).ok);
}

// The members are the clients bearing the same sign as the head, without the head itself.
TEST_F(TextileLogicTest, MembersShareTheHeadsWholeSign)
{
    m_db.execute("DELETE * FROM CLIENTI");
    insert("CLIENTI", {{"CODICE", "H1"}, {"RAGSOC", "Capo"}, {"INSEGNA", "L'Atelier"},
                       {"CPG", true}, {"INATTIVO", 0}});
    // Inserted before M1 although it sorts after it, by code as well as by name, so the order M1,
    // M2 cannot be mere insertion order.
    insert("CLIENTI", {{"CODICE", "M2"}, {"RAGSOC", "Zeta"}, {"INSEGNA", "L'Atelier"},
                       {"CPG", false}, {"INATTIVO", 0}});
    insert("CLIENTI", {{"CODICE", "M1"}, {"RAGSOC", "Alfa"}, {"INSEGNA", "L'Atelier"},
                       {"CPG", false}, {"INATTIVO", 0}});
    // Shares only the beginning "L'" with the sign asked for. A comparison that stopped at the
    // apostrophe would take this client in.
    insert("CLIENTI", {{"CODICE", "X1"}, {"RAGSOC", "Altro"}, {"INSEGNA", "L'Altro"},
                       {"CPG", false}, {"INATTIVO", 0}});
    // A client without a sign. It would match an empty search text, which is why the null and the
    // empty sign are both asked for below and must find nobody.
    insert("CLIENTI", {{"CODICE", "N1"}, {"RAGSOC", "Senza"}, {"INSEGNA", ""},
                       {"CPG", false}, {"INATTIVO", 0}});
    QStringList codes;
    for (db::Recordset rs = caricaSottoClienti(m_db, "L'Atelier"); !rs.eof(); rs.moveNext())
        codes << rs.value("CODICE").toString();
    EXPECT_EQ(codes, QStringList({"M1", "M2"}));
    EXPECT_EQ(caricaSottoClienti(m_db, QVariant()).recordCount(), 0);
    EXPECT_EQ(caricaSottoClienti(m_db, "").recordCount(), 0);
}

TEST_F(TextileLogicTest, SavedFieldsKeepASubClientOnlyForAGroupHead)
{
    // Has to come before the user store is opened, so that settings kept under the XDG
    // configuration folder land in the test's temporary folder.
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
    stage("0001", kOrdCampionario);
    db::Recordset h = apriTestataLocale(m_scratch);
    CampiTestata c;
    c.CODCLI = "C1";
    c.SUBCODCLI = "M1";
    c.clienteCapogruppo = false;
    c.multiDitta = true;
    c.ChkMultiDitta = true;
    c.TIPODEP = "Ordine";
    c.CmbCondEc = 1;
    c.CmbCalc = 2;
    // DATA is not set yet. The refusal comes before anything is written, so the stored kind is
    // still the staged one and not "Ordine".
    EXPECT_EQ(SalvaCampi(h, c, nullptr), "Data non valida.");
    EXPECT_EQ(scalar(m_scratch, "SELECT TIPODEP FROM VENDITE").toString(), kOrdCampionario);
    c.DATA = QDate(2026, 5, 2);
    settings::UserStore store = settings::UserStore::forCurrentUser();
    // The header fields go to the scratch row and the way commissions are calculated goes to the
    // user store. Index 1 of CmbCondEc is stored as "C", index 2 of CmbCalc as "CD".
    EXPECT_EQ(SalvaCampi(h, c, &store), "");
    // M1 was given, but the client is not a group head, so the sub-client is stored empty. A
    // document for several firms stores the fixed text "VARIE" as its firm and "S" in PIUDITTE.
    EXPECT_EQ(scalar(m_scratch, "SELECT SUBCODCLI FROM VENDITE").toString(), "");
    EXPECT_EQ(scalar(m_scratch, "SELECT DITTA FROM VENDITE").toString(), "VARIE");
    EXPECT_EQ(scalar(m_scratch, "SELECT PIUDITTE FROM VENDITE").toString(), "S");
    EXPECT_EQ(scalar(m_scratch, "SELECT TIPO_COND_EC FROM VENDITE").toString(), "C");
    EXPECT_EQ(store.value("Parametri", "Modo_Calcolo_Provvigioni"), "CD");
    // The same fields with only this flag turned: now M1 is kept. The null store shows that saving
    // the header does not depend on one.
    c.clienteCapogruppo = true;
    SalvaCampi(h, c, nullptr);
    EXPECT_EQ(scalar(m_scratch, "SELECT SUBCODCLI FROM VENDITE").toString(), "M1");
}

TEST_F(TextileLogicTest, ConditionsFromTheClientOrItsTermsWithTheFirm)
{
    m_db.execute("UPDATE CLIENTI SET SC1=5, SC2=2, BANCA='Banca Cli', IBAN='IT00'");
    // The terms differ from the client's own data in every field checked below, so each value
    // tells its source. They carry two shipping texts, SPED1 and SPED2.
    insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"SC1", 10}, {"BANCADEST", "B. Dest"},
                       {"SPED1", "Porto franco"}, {"SPED2", "Campionatura"}, {"PAGAM", "RB"}});
    HeaderLists lists;
    ASSERT_EQ(CaricaElenchiTestata(m_db, common::LoginState{}, "C1", lists), "");
    OrderWindowState st;
    st.CodCliente = "C1";
    st.CodDitta = "F1";
    st.TipoDocumento = kOrdCampionario;
    // Choice 1 takes the conditions from the client's record, choice 2 from the terms between
    // client and firm.
    HeaderEdits e = AggiornaCondEc(1, st, &lists.clienti, lists.cliDitt);
    EXPECT_EQ(e.fields.value("SC1"), "5");
    EXPECT_EQ(e.fields.value("BANCA"), "Banca Cli");
    EXPECT_EQ(e.fields.value("SPEDIZ"), "");  // the client's data empty shipping and payment
    EXPECT_EQ(e.MODPAG, QString());
    e = AggiornaCondEc(2, st, &lists.clienti, lists.cliDitt);
    EXPECT_EQ(e.fields.value("SC1"), "10");
    EXPECT_EQ(e.fields.value("BANCA"), "B. Dest");
    EXPECT_EQ(e.fields.value("SPEDIZ"), "Campionatura");
    EXPECT_EQ(e.MODPAG, QString("RB"));
    // The kind picks the shipping text: SPED2 for a sample order, SPED1 for an order.
    st.TipoDocumento = "Ordine";
    EXPECT_EQ(AggiornaCondEc(2, st, &lists.clienti, lists.cliDitt).fields.value("SPEDIZ"),
              "Porto franco");
    // With several firms there is no single set of terms to apply, so no field is changed at all.
    st.DocMultiDitta = true;
    EXPECT_TRUE(AggiornaCondEc(2, st, &lists.clienti, lists.cliDitt).fields.isEmpty());
    st.DocMultiDitta = false;
    st.CodDitta = "F9";  // no terms: discounts 0, bank and payment emptied
    e = AggiornaCondEc(2, st, &lists.clienti, lists.cliDitt);
    EXPECT_EQ(e.fields.value("SC3"), "0");
    EXPECT_EQ(e.fields.value("BANCA"), "");
    EXPECT_EQ(e.MODPAG, QString());
}

// The first row of flags holds the arguments of AbilitaModificaTestata in their order, the second
// the expected switches. spedito is an input and sped the switch it leads to.
struct SwitchCase {
    const char* id;
    bool flag, evaso, nuovo, dest, spedito;
    bool dataNumero, altri, destinazione, sped, righe;
};
// Editing the header locks the rows, except on a new document, where both stay open. A fulfilled
// order keeps its date and number locked, and its rows too. In "locked" dest and spedito are set
// but their switches stay off, because header editing is off.
const SwitchCase kSwitch[] = {
    {"editing", true, false, false, true, true, true, true, true, true, false},
    {"fulfilled_keeps_date_and_number", true, true, false, false, false, false, true, false,
     false, false},
    {"locked", false, false, false, true, true, false, false, false, false, true},
    {"free_header_keeps_rows", true, false, true, false, false, true, true, false, false, true},
};
class SwitchTest : public ::testing::TestWithParam<SwitchCase> {};
TEST_P(SwitchTest, HeaderEditingLocksTheRows)
{
    const SwitchCase& c = GetParam();
    const HeaderEnables e = AbilitaModificaTestata(c.flag, c.evaso, c.nuovo, c.dest, c.spedito);
    EXPECT_EQ(e.dataNumero, c.dataNumero);
    EXPECT_EQ(e.altri, c.altri);
    EXPECT_EQ(e.destinazione, c.destinazione);
    EXPECT_EQ(e.spedito, c.sped);
    EXPECT_EQ(e.righe, c.righe);
}
INSTANTIATE_TEST_SUITE_P(Textile, SwitchTest, ::testing::ValuesIn(kSwitch),
                         [](const auto& i) { return std::string(i.param.id); });

// Only "Offerta" is passed through; "Ordine" and an empty kind both become a sample order.
// ValidaCampoCE keeps a number with a decimal comma as typed and turns text that is no number into
// "0".
TEST(TextileKinds, ANewDocumentIsASampleOrderUnlessAnOfferIsAsked)
{
    EXPECT_EQ(newDocumentKind("Ordine"), "Ord. Campionario");
    EXPECT_EQ(newDocumentKind(""), "Ord. Campionario");
    EXPECT_EQ(newDocumentKind("Offerta"), "Offerta");
    EXPECT_EQ(ValidaCampoCE("12,5"), "12,5");
    EXPECT_EQ(ValidaCampoCE("x"), "0");
}

}  // namespace
}  // namespace ordivo::documents::textile
