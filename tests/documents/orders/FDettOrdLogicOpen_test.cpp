// Opening the order window: lists, opening decisions, staging and new-header defaults.
#include "documents/linetools/DocumentOpening.h"

#include "OrderTestArchive.h"

#include "common/ProgramState.h"
#include "platform/settings/UserStore.h"
#include "platform/vb/Error.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace ordivo::documents {
namespace {

using test::OrderArchiveTest;

TEST(OpeningDecisions, OnlyNOpensANewDocumentAndOnlyOffertaMakesAnOffer)
{
    // An empty, unknown or lower-case mode is treated as an existing document, so a new one is
    // created only on an exact "N".
    EXPECT_FALSE(isNewDocument(""));
    EXPECT_FALSE(isNewDocument("X"));
    EXPECT_FALSE(isNewDocument("n"));
    EXPECT_TRUE(isNewDocument("N"));
    EXPECT_EQ(newDocumentKind("Offerta"), "Offerta");
    EXPECT_EQ(newDocumentKind("offerta"), "Ordine");  // the comparison is exact
    EXPECT_EQ(newDocumentKind(""), "Ordine");
}

// What is known of the document on opening, and the insertion state, read-only state and starting
// tab that must follow from it.
struct StateCase {
    const char* id;
    bool isNew;
    int rows;
    const char* stato;
    bool inserimento, sola;
    int tab;
};
// The row count is weighed before the state: a stored document with no rows opens as new and
// editable even with state C. With three rows, the same C makes it read-only.
const StateCase kStates[] = {
    {"new", true, 0, "A", true, false, 1},
    {"stored_without_rows_opens_as_new", false, 0, "C", true, false, 1},
    {"stored_with_rows", false, 3, "A", false, false, 0},
    {"fulfilled_locks", false, 3, "C", false, true, 0},
    {"lower_case_c_does_not_lock", false, 3, "c", false, false, 0},
};

class OpeningStatesTest : public ::testing::TestWithParam<StateCase> {};
TEST_P(OpeningStatesTest, HeaderStatesAndTab)
{
    const StateCase& c = GetParam();
    const OpeningStates s = openingStates(c.isNew, c.rows, QString(c.stato));
    EXPECT_EQ(s.InserimentoTestata, c.inserimento);
    EXPECT_EQ(s.SolaLettura, c.sola);
    EXPECT_EQ(s.tab, c.tab);
}
INSTANTIATE_TEST_SUITE_P(Orders, OpeningStatesTest, ::testing::ValuesIn(kStates),
                         [](const auto& i) { return std::string(i.param.id); });

TEST(OpeningDecisions, OnlyOrdersAndOffersAreEdited)
{
    EXPECT_TRUE(kindRefusal("Ordine").isEmpty());
    EXPECT_TRUE(kindRefusal("Offerta").isEmpty());
    // An empty refusal means that the kind can be edited, so a caller can test the text itself;
    // other kinds get the message to show.
    const QString refusal = kindRefusal("Ord. Campionario");
    EXPECT_TRUE(refusal.contains("DISEGNO & VARIANTE."));
    EXPECT_TRUE(refusal.startsWith("Attenzione !!!\r"));
}

class ListsTest : public OrderArchiveTest {};

// Each case empties the tables named; the first empty list in order is the one reported.
struct EmptyCase {
    const char* id;
    QStringList emptied;
    const char* message;
};
// Cases that empty several tables fix the order of the checks: agency before firm and client, firm
// before currency, client before payment. Seasons are optional, so an empty table gives no
// message.
const EmptyCase kEmpty[] = {
    {"agency_first", {"AGENZIA", "FORNIT", "CLIENTI"}, "Nessuna agenzia definita."},
    {"firm", {"FORNIT", "VALUTE"}, "Nessuna ditta definita."},
    {"agent", {"AGENTI"}, "Nessun agente definito."},
    {"client", {"CLIENTI", "MODPAGAM"}, "Nessun cliente definito."},
    {"payment", {"MODPAGAM"}, "Nessuna modalità di pagamento definita."},
    {"currency", {"VALUTE"}, "Nessuna valuta utilizzabile."},
    {"no_season_is_fine", {"STAGIONI"}, ""},
};

class EmptyListsTest : public OrderArchiveTest, public ::testing::WithParamInterface<EmptyCase> {};
TEST_P(EmptyListsTest, FirstEmptyListStopsTheOpening)
{
    for (const QString& t : GetParam().emptied) m_db.execute("DELETE * FROM " + t);
    HeaderLists lists;
    // The source text is UTF-8 and "modalità" has an accent, so the expected message is converted
    // explicitly.
    EXPECT_EQ(CaricaElenchiTestata(m_db, {}, "", lists), QString::fromUtf8(GetParam().message));
}
INSTANTIATE_TEST_SUITE_P(Orders, EmptyListsTest, ::testing::ValuesIn(kEmpty),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(ListsTest, RestrictedLoginSeesOnlyItsAgentsFirmsClientsAndItself)
{
    insert("FORNIT", {{"COD", "F2"}, {"RAGSOC", "Ditta Due"}, {"INATTIVO", 0}});
    // The apostrophes in this code and in the agent's would break a filter that pasted them
    // between quotes unescaped.
    insert("CLIENTI", {{"CODICE", "C'2"}, {"RAGSOC", "Cliente Due"}, {"INATTIVO", 0}});
    insert("CLIENTI", {{"CODICE", "C3"}, {"RAGSOC", "Inattivo"}, {"INATTIVO", 1}});
    insert("AGENTI", {{"CODAGE", "A'2"}, {"RAGSOC", "Agente Due"}});
    // This row is what ties agent A'2 to firm F2 and client C'2; the restricted lists below are
    // drawn from it.
    insert("CLIDITT", {{"CODCLI", "C'2"}, {"CODDIT", "F2"}, {"CODAGE", "A'2"}});
    common::LoginState login;
    login.UtenteLimitato = true;
    login.CodAgenteUtente = "A'2";
    HeaderLists lists;
    ASSERT_EQ(CaricaElenchiTestata(m_db, login, "C'2", lists), "");
    EXPECT_EQ(lists.ditte.recordCount(), 1);
    EXPECT_EQ(lists.ditte.value("COD").toString(), "F2");
    EXPECT_EQ(lists.agenti.recordCount(), 1);
    EXPECT_EQ(lists.clienti.value("CODICE").toString(), "C'2");
    // Reopening the whole client list must keep the agent's restriction: one client, not the two
    // active ones.
    ASSERT_TRUE(apriTuttiClienti(lists));  // the whole list, as the client box gets it
    EXPECT_EQ(lists.clienti.recordCount(), 1);
    EXPECT_EQ(lists.clienti.value("CODICE").toString(), "C'2");
    EXPECT_TRUE(seekCliDitt(lists.cliDitt, "C'2", "F2"));

    HeaderLists all;
    ASSERT_EQ(CaricaElenchiTestata(m_db, {}, "C1", all), "");
    EXPECT_EQ(all.clienti.value("CODICE").toString(), "C1");
    ASSERT_TRUE(apriTuttiClienti(all));
    // C1 and C'2 are listed and C3 is not. The list grows, but its cursor must still be on the
    // document's client.
    EXPECT_EQ(all.clienti.recordCount(), 2);  // the inactive client is not listed
    EXPECT_EQ(all.clienti.value("CODICE").toString(), "C1");
    HeaderLists inattivo;  // not listed: the whole list, on its first client
    // C3 is inactive and cannot be found, so the opening falls back to the two active clients
    // instead of failing, and posizionaCliente reports that it did not find it.
    ASSERT_EQ(CaricaElenchiTestata(m_db, {}, "C3", inattivo), "");
    EXPECT_EQ(inattivo.clienti.recordCount(), 2);
    EXPECT_FALSE(posizionaCliente(inattivo, "C3"));
}

TEST_F(ListsTest, StagingCopiesOneDocumentAndEmptiesTheScratchFirst)
{
    // Fields that both documents need, because readStoredIdentity refuses a header without them.
    const QVariantMap identity = {{"CODCLI", "C1"}, {"DITTA", "F1"}, {"VALUTA", "Euro"},
                                  {"TIPODEP", "Ordine"}};
    QVariantMap five = identity, six = identity;
    five.insert({{"ID_KEY", 5}, {"NUMORD", "0005"}});
    six.insert({{"ID_KEY", 6}, {"NUMORD", "0006"}});
    insert("VENDITE", five);
    insert("VENDITE", six);
    for (int riga : {1, 2, 3}) insert("DETT_ORD", {{"ID_KEY", 5}, {"RIGA", riga}});
    insert("DETT_ORD", {{"ID_KEY", 6}, {"RIGA", 1}});
    // A leftover row of an earlier document, which the staging has to clear away.
    insertInto(m_scratch, "DETT_ORD", {{"ID_KEY", 99}, {"RIGA", 1}});

    CopiaDocumentoInLocale(m_db, m_scratch, 5);
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM VENDITE").toInt(), 1);
    EXPECT_EQ(scalar(m_scratch, "SELECT NUMORD FROM VENDITE WHERE ID_KEY=5").toString(), "0005");
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY=5").toInt(), 3);
    // The total equals the count for document 5, so neither the leftover 99 nor the row of
    // document 6 is in the scratch table.
    EXPECT_EQ(scalar(m_scratch, "SELECT COUNT(*) FROM DETT_ORD").toInt(), 3);

    // Descending order puts the last of the three rows first.
    db::Recordset desc = CaricaDettaglio(m_scratch, 5, "RIGA", "DESC");
    EXPECT_EQ(desc.value("RIGA").toInt(), 3);
    EXPECT_EQ(readStoredIdentity(m_scratch.openRecordset("VENDITE")).TIPODEP, "Ordine");
}

TEST_F(ListsTest, AStoredHeaderWithoutClientCannotOpen)
{
    // CODCLI is left out, so it is Null; the copy accepts that, and the error comes only when the
    // identity is read.
    insert("VENDITE", {{"ID_KEY", 5}, {"TIPODEP", "Ordine"}, {"DITTA", "F1"}, {"VALUTA", "Euro"}});
    CopiaDocumentoInLocale(m_db, m_scratch, 5);
    db::Recordset h = m_scratch.openRecordset("VENDITE");
    try {
        readStoredIdentity(h);
        // Reached only if nothing was thrown. An exception of another type is not caught here and
        // fails the test too.
        FAIL() << "a Null client must stop the opening";
    } catch (const ordivo::Error& e) {
        EXPECT_EQ(e.number(), 94);
    }
}

// Each test writes its settings to a store in its own directory, then calls create() and checks
// the header that was written as well as what was filled into m_state.
class NewHeaderTest : public OrderArchiveTest {
protected:
    void SetUp() override
    {
        OrderArchiveTest::SetUp();
        m_store = std::make_unique<settings::UserStore>(m_dir.path() + "/OrdivoWin.ini");
    }
    // Opens the lists, initialises a new header for client C1 and reads it back.
    db::Recordset create(const QString& ditta, const QString& tipo = "Ordine")
    {
        HeaderLists lists;
        EXPECT_EQ(CaricaElenchiTestata(m_db, {}, "C1", lists), "");
        // State and scratch header are cleared first, so a second call in one test inherits
        // nothing and the recordset returned holds only the new header.
        m_state = {};
        m_state.CodCliente = "C1";
        m_state.CodDitta = ditta;
        m_state.CodValuta = "Euro";
        m_state.TipoDocumento = tipo;
        m_scratch.execute("DELETE * FROM VENDITE");
        // The store is passed as a plain pointer and stays owned by the fixture. m_state is filled
        // in along the way, for instance with the agency, which is not set above.
        InizializzaOrdine(m_db, m_scratch, m_state, lists,
                          {"22", true, QDate(2025, 3, 14), m_store.get()});
        return m_scratch.openRecordset("SELECT * FROM VENDITE");
    }
    std::unique_ptr<settings::UserStore> m_store;
    OrderWindowState m_state;
};

TEST_F(NewHeaderTest, DefaultsFromTheWindowAndTheClient)
{
    insert("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 1}, {"DEFAULT", 0}});
    // Destination 2 is the one flagged as default, so DEST must come out as 2 and not as the first
    // number found.
    insert("DESTINAZ", {{"CODCLI", "C1"}, {"NUM", 2}, {"DEFAULT", -1}});
    // This setting is copied to the header as it stands, even an "X", while the two below become
    // booleans and only an exact "S" turns them on.
    m_store->save("Parametri", "Flag_Provv_Ricavo", "X");
    m_store->save("Parametri", "Flag_Imm_Manuale", "s");
    m_store->save("Parametri", "Flag_Sconto_Prod", "S");
    db::Recordset h = create("F1");
    EXPECT_EQ(m_state.CodAgenzia, "AG1");
    EXPECT_EQ(h.value("CODAGENZIA").toString(), "AG1");
    EXPECT_EQ(h.value("DATA").toDate(), QDate(2025, 3, 14));
    EXPECT_EQ(h.value("DEST").toInt(), 2);
    EXPECT_EQ(h.value("STATO").toString(), "A");
    EXPECT_EQ(h.value("TIPODEP").toString(), "Ordine");
    EXPECT_EQ(h.value("IVABASE").toInt(), 22);
    EXPECT_EQ(h.value("PROVVSURICAVO").toString(), "X");
    EXPECT_FALSE(h.value("MODMANUALE").toBool());  // "s" is not "S"
    EXPECT_TRUE(h.value("SCPROD").toBool());
    EXPECT_TRUE(h.value("TAGLIECOLORI").toBool());
    EXPECT_EQ(h.value("TIPO_COND_EC").toString(), "C");  // no client-firm terms
    EXPECT_EQ(h.value("CODAGE").toString(), "");
}

// The commission mode a new single-firm header proposes.
struct ModeCase {
    // A case lists the firm's classes and percentage, the percentage in the client-firm terms and
    // the mode saved from the last document, then the commission mode and terms source expected.
    const char* id;
    const char* classiProv;
    QVariant firmAge;
    QVariant termsAge;   // invalid: no terms
    const char* registry;
    const char* mode;
    const char* condEc;
};
// The first source that applies wins: firm classes give CS, a terms percentage above zero CD, a
// firm percentage D, and then the saved mode. With terms at 0 and the firm at 5 the result is D. A
// saved P is kept, but a saved D or CS is dropped when the firm has nothing to back it. The terms
// source is D whenever a terms row exists, even at 0.
const ModeCase kModes[] = {
    {"firm_classes_win_over_terms", "CL1", 5, 3, "", "CS", "D"},
    {"terms_percent", "", 5, 3, "", "CD", "D"},
    {"terms_zero_firm_percent", "", 5, 0, "", "D", "D"},
    {"firm_only", "", 5, QVariant(), "", "D", "C"},
    {"registry_p_kept", "", 0, QVariant(), "P", "P", "C"},
    {"registry_d_dropped", "", 0, QVariant(), "D", "", "C"},
    {"registry_cs_dropped", "", 0, QVariant(), "CS", "", "C"},
};
class ModeTest : public NewHeaderTest, public ::testing::WithParamInterface<ModeCase> {};
TEST_P(ModeTest, ModeFromFirmTermsOrLastDocument)
{
    const ModeCase& c = GetParam();
    m_db.execute("UPDATE FORNIT SET CLASSIPROV=?, PROVAGE=?, USAPESO=True WHERE COD='F1'",
                 db::ExecuteMode::FailOnError, {QString(c.classiProv), c.firmAge});
    // An invalid value means no terms row at all, which differs from a row with percentage 0: the
    // first gives source C, the second D.
    if (c.termsAge.isValid())
        insert("CLIDITT", {{"CODCLI", "C1"}, {"CODDIT", "F1"}, {"PROVAGE", c.termsAge}});
    m_store->save("Parametri", "Modo_Calcolo_Provvigioni", c.registry);
    db::Recordset h = create("F1");
    EXPECT_EQ(h.value("TIPO_CALCOLO_PROVV").toString(), QString(c.mode));
    EXPECT_EQ(h.value("TIPO_COND_EC").toString(), QString(c.condEc));
    EXPECT_TRUE(h.value("USAPESO").toBool());
}
INSTANTIATE_TEST_SUITE_P(Orders, ModeTest, ::testing::ValuesIn(kModes),
                         [](const auto& i) { return std::string(i.param.id); });

TEST_F(NewHeaderTest, AnOfferOfSeveralFirmsTakesNothingFromAFirm)
{
    // Values that a header for F1 alone would take over: the weight flag and the classes, which
    // would force mode CS.
    m_db.execute("UPDATE FORNIT SET USAPESO=True, CLASSIPROV='X' WHERE COD='F1'");
    m_store->save("Parametri", "Modo_Calcolo_Provvigioni", "P");
    // The firm VARIE on an offer is what switches DocMultiDitta on; the test does not set it.
    db::Recordset h = create("VARIE", "Offerta");
    EXPECT_TRUE(m_state.DocMultiDitta);
    EXPECT_EQ(h.value("PIUDITTE").toString(), "S");
    EXPECT_EQ(h.value("DITTA").toString(), "VARIE");
    EXPECT_TRUE(h.value("TIPO_COND_EC").isNull());  // no source until the user picks one
    // With no firm to consult, the saved mode P is used directly.
    EXPECT_EQ(h.value("TIPO_CALCOLO_PROVV").toString(), "P");
    EXPECT_FALSE(h.value("USAPESO").toBool());
}

}  // namespace
}  // namespace ordivo::documents
