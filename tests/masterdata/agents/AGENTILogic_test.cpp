/*
 * Tests the agent functions on the test archive, without the agent card. ElencoAgenti is the list
 * the card moves through: Carica fills it from AGENTI, the tests copy the current row into a map
 * of box values, change some, and pass list and map to ScriviAgente or ConsolidaScheda. The way a
 * list opens depends on globals in common (opening mode, search field and text, logged-in user),
 * which must be set before Carica. Results are checked through the returned outcome, the list's
 * position and fresh queries on the table. The last tests cover IBAN and print selections and need
 * no database.
 */
#include "masterdata/agents/AGENTILogic.h"

#include "common/CalcolaIban.h"
#include "common/ProgramState.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

// A fixed time handed to every function that stamps LASTUPDATE, so the stored value can be
// compared exactly.
const QDateTime kAdesso(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);

class AgentiTest : public test::ArchiveTest {
protected:
    // These globals steer how a list opens and outlive a test, so each test starts from a plain
    // opening with no search and no restricted user.
    void SetUp() override {
        test::ArchiveTest::SetUp();
        common::Login = {};
        common::ModoApertura = 0;
        common::CampoRicercaAgenti.clear();
        common::TestoRicercaAgenti.clear();
        common::AggiuntaInCorso = false;
    }
    // An empty name is stored as NULL, not as an empty string.
    void agente(const QString& cod, const QString& ragSoc) {
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES (?, ?)",
                     db::ExecuteMode::FailOnError,
                     {cod, ragSoc.isEmpty() ? QVariant() : QVariant(ragSoc)});
    }
    // Gives the first column of the first row, or a null QVariant when no row matches. It reads
    // the table afresh, independently of any open list.
    QVariant valore(const QString& sql, const QVariantList& p = {}) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot, p);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    int quanti() { return valore("SELECT COUNT(*) FROM AGENTI").toInt(); }
    // The boxes as the card holds them for the current agent.
    ValoriAgente boxes(ElencoAgenti& elenco) {
        // NULL columns become empty text. Tests alter single entries of this map to play the user
        // typing.
        return {{"CODAGE", elenco.riga().value("CODAGE").toString()},
                {"RAGSOC", elenco.riga().value("RAGSOC").toString()},
                {"LOC", elenco.riga().value("LOC").toString()}};
    }
};

// --- codes
// ---------------------------------------------------------------------------------------

struct CodiceCase {
    const char* id;
    std::vector<const char*> codici;
    std::optional<const char*> atteso;
};
// The highest code is found by text, not by number. "A009" sorts after "0005", so its letter stays
// and its digits go from 009 to 010. 9999 has no successor of the same length, and ZZZZ has no
// digits to raise, even though 0001 is there too.
const CodiceCase kCodici[] = {
    {"empty_table", {}, "0001"},
    {"highest_by_text", {"0001", "0012", "0003"}, "0013"},
    {"leading_letter_kept", {"0005", "A009"}, "A010"},
    {"after_9999_no_room", {"0001", "9999"}, std::nullopt},
    {"no_digits_no_room", {"0001", "ZZZZ"}, std::nullopt},
};

class ProssimoCodiceTest : public AgentiTest, public ::testing::WithParamInterface<CodiceCase> {};

TEST_P(ProssimoCodiceTest, FollowsTheHighestCode) {
    // The table is not emptied first: the empty_table case relies on an archive that starts
    // without agents. The counter gives each agent a different name.
    int i = 0;
    for (const char* c : GetParam().codici)
        agente(QString::fromLatin1(c), QStringLiteral("Agente %1").arg(++i));
    const std::optional<QString> codice = ProssimoCodiceAgente(m_db);
    if (GetParam().atteso) {
        EXPECT_EQ(codice, QString::fromLatin1(*GetParam().atteso));
    } else {
        EXPECT_FALSE(codice.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Agenti, ProssimoCodiceTest, ::testing::ValuesIn(kCodici),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(AgentiTest, CodeBoxUpperCasesTrimsAndRefusesQuotesAndWildcards) {
    EXPECT_EQ(NormalizzaCodiceAgente(QStringLiteral("  ab1 ")), QStringLiteral("AB1"));
    // The character's number is printed on failure, since a quote or wildcard alone is hard to
    // spot in the log.
    for (QChar c : QStringLiteral("\"*'?"))
        EXPECT_TRUE(CarattereCodiceRifiutato(c)) << int(c.unicode());
    for (QChar c : QStringLiteral("aZ9-"))
        EXPECT_FALSE(CarattereCodiceRifiutato(c)) << int(c.unicode());
}

TEST_F(AgentiTest, ACodeIsUsedOnlyWhenAnotherAgentHoldsIt) {
    agente("0001", "Rossi");
    agente("0002", "Bianchi");
    EXPECT_FALSE(CodiceAgenteUsato(m_db, "0001", "0001"));  // its own code
    // The third argument is the code of the agent being edited, the second the code wanted. Agent
    // 0001 asking for 0002 meets another holder, whereas 0003 is free.
    EXPECT_TRUE(CodiceAgenteUsato(m_db, "0002", "0001"));
    EXPECT_FALSE(CodiceAgenteUsato(m_db, "0003", "0001"));
    agente("0002", "Doppione");  // the index allows it; the card never makes it
    // With two rows on 0002 even its own code counts as used, because one of the two belongs to
    // another agent.
    EXPECT_TRUE(CodiceAgenteUsato(m_db, "0002", "0002"));
}

// --- the list and its searches
// ---------------------------------------------------------------------

class ElencoAgentiTest : public AgentiTest {
protected:
    // By name the order is Bianchi, D'ANGELO, Rinaldi, Russo; by code it is the order of
    // insertion. The positions expected in the tests below rest on these two orders.
    void SetUp() override {
        AgentiTest::SetUp();
        agente("0001", "Rinaldi");
        agente("0002", "Russo");
        agente("0003", "D'ANGELO");
        agente("0004", "Bianchi");
    }
};

struct RicercaCase {
    const char* id;
    const char* campo;
    const char* testo;
    const char* atteso;  // RAGSOC of the agent shown
};
// Each text is a lower bound, not a pattern: "ro" matches no start of a name, but falls after
// Rinaldi and before Russo whatever the case of its letters. Blank text, or text past the last
// name, leaves the list on its first agent.
const RicercaCase kRicerche[] = {
    {"after_rinaldi", "RAGSOC", "ro", "Russo"},
    {"apostrophe", "RAGSOC", "D'ANGELO", "D'ANGELO"},
    {"blank_stays_first", "RAGSOC", "   ", "Bianchi"},
    {"by_code", "CODAGE", "0003", "D'ANGELO"},
    {"past_the_end_stays_first", "RAGSOC", "ZZZ", "Bianchi"},
};

class RicercaAgentiTest : public ElencoAgentiTest,
                          public ::testing::WithParamInterface<RicercaCase> {};

TEST_P(RicercaAgentiTest, SearchModeOpensOnTheFirstAtOrAfterTheText) {
    // Mode 1 asks for a search. Carica uses the request once and sets the mode back to 0, so that
    // the next opening is plain.
    common::ModoApertura = 1;
    common::CampoRicercaAgenti = QString::fromLatin1(GetParam().campo);
    common::TestoRicercaAgenti = QString::fromUtf8(GetParam().testo);
    ElencoAgenti elenco(m_db);
    elenco.Carica();
    EXPECT_EQ(elenco.riga().value("RAGSOC").toString(), QString::fromUtf8(GetParam().atteso));
    EXPECT_EQ(common::ModoApertura, 0);
    // The search moves within the list and filters nothing: all four agents are still there.
    EXPECT_EQ(elenco.conteggio(), 4);
}

INSTANTIATE_TEST_SUITE_P(Agenti, RicercaAgentiTest, ::testing::ValuesIn(kRicerche),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ElencoAgentiTest, PlainOpeningOrdersByNameAndAnAgentUserSeesOnlyHimself) {
    // A field left over from an earlier search must not decide the order of a plain opening;
    // Carica puts RAGSOC back.
    common::CampoRicercaAgenti = "CODAGE";
    ElencoAgenti tutti(m_db);
    tutti.Carica();
    EXPECT_EQ(tutti.riga().value("RAGSOC").toString(), "Bianchi");
    EXPECT_EQ(common::CampoRicercaAgenti, "RAGSOC");

    // A restricted user is tied to the agent code in his login, so just one of the four agents is
    // loaded.
    common::Login.UtenteLimitato = true;
    common::Login.CodAgenteUtente = "0002";
    ElencoAgenti uno(m_db);
    uno.Carica();
    EXPECT_TRUE(uno.limitato());
    EXPECT_EQ(uno.conteggio(), 1);
    EXPECT_EQ(uno.codiceCorrente(), "0002");
    uno.Ordina("CODAGE");  // a search keeps him to his own agent
    EXPECT_EQ(uno.conteggio(), 1);
}

TEST_F(ElencoAgentiTest, LettersCompareTheOrderFieldAndUnknownFieldsAreRefused) {
    ElencoAgenti elenco(m_db);
    elenco.Carica();
    // Letters are passed as an offset from A, so R is 17. The first name from R onwards is
    // Rinaldi.
    EXPECT_TRUE(elenco.Lettera(u'R' - u'A'));
    EXPECT_EQ(elenco.riga().value("RAGSOC").toString(), "Rinaldi");
    elenco.Ordina("CODAGE");
    // In code order B lies beyond 0004, so nothing is found, false comes back and the list stays
    // where it was.
    EXPECT_FALSE(elenco.Lettera(1));  // B comes after every all-digit code
    EXPECT_EQ(elenco.codiceCorrente(), "0001");
    // The field name is checked before it is used for ordering; after the exception the previous
    // order field still holds.
    EXPECT_THROW(elenco.Ordina("RAGSOC; DROP TABLE AGENTI"), db::Error);
    EXPECT_EQ(elenco.campoOrd(), "CODAGE");
}

// --- storing, settling, adding, deleting
// ------------------------------------------------------------

TEST_F(ElencoAgentiTest, StoringChecksTheCodeAndStampsTheRow) {
    ElencoAgenti elenco(m_db);
    elenco.Carica();  // Bianchi, 0004
    test::ScriptedPrompter prompter;
    ValoriAgente valori = boxes(elenco);
    // The boxes equal the row, so nothing is written.
    EXPECT_EQ(ScriviAgente(m_db, elenco, valori, false, prompter, kAdesso),
              EsitoAgente::Invariato);

    // The code of Russo, another agent in the list.
    valori["CODAGE"] = "0002";
    prompter.expectMsgBox(ui::vbOK, kCodiceAgenteEsistente);
    EXPECT_EQ(ScriviAgente(m_db, elenco, valori, true, prompter, kAdesso), EsitoAgente::Rifiutato);
    valori["CODAGE"] = "  ";
    prompter.expectMsgBox(ui::vbOK, "Manca codice agente");
    EXPECT_EQ(ScriviAgente(m_db, elenco, valori, true, prompter, kAdesso), EsitoAgente::Rifiutato);
    EXPECT_EQ(prompter.shown().last().title, "Attenzione");
    // Neither refusal has touched the row: it still has its old code.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM AGENTI WHERE CODAGE = '0004'").toInt(), 1);

    // Puts the agent's own code back, so that the town is the only change left to store.
    valori["CODAGE"] = "0004";
    valori["LOC"] = "Bari";
    EXPECT_EQ(ScriviAgente(m_db, elenco, valori, false, prompter, kAdesso), EsitoAgente::Scritto);
    EXPECT_EQ(valore("SELECT LOC FROM AGENTI WHERE CODAGE = '0004'").toString(), "Bari");
    EXPECT_EQ(valore("SELECT LASTUPDATE FROM AGENTI WHERE CODAGE = '0004'").toDateTime(), kAdesso);
}

TEST_F(ElencoAgentiTest, SettlingKeepsDiscardsOrDropsTheAgentLeft) {
    ElencoAgenti elenco(m_db);
    elenco.Carica();
    test::ScriptedPrompter prompter;
    ValoriAgente valori = boxes(elenco);

    valori["RAGSOC"] = "";  // a name taken away: the change is dropped, the agent stays
    EXPECT_EQ(ConsolidaScheda(m_db, elenco, valori, prompter, kAdesso), EsitoAgente::Scartato);
    EXPECT_EQ(valore("SELECT RAGSOC FROM AGENTI WHERE CODAGE = '0004'").toString(), "Bianchi");

    // Takes the boxes afresh from the row, since the map still holds the emptied name from the
    // step before.
    valori = boxes(elenco);
    valori["CODAGE"] = "0001";  // another agent's code: refused, nothing stored
    prompter.expectMsgBox(ui::vbOK, kCodiceAgenteEsistente);
    EXPECT_EQ(ConsolidaScheda(m_db, elenco, valori, prompter, kAdesso), EsitoAgente::Rifiutato);

    // With both code and name blank the agent is taken as abandoned and its row is deleted, which
    // leaves 3 of the 4. Spaces count as blank.
    valori["CODAGE"] = "";
    valori["RAGSOC"] = " ";
    EXPECT_EQ(ConsolidaScheda(m_db, elenco, valori, prompter, kAdesso), EsitoAgente::Eliminato);
    EXPECT_EQ(quanti(), 3);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM AGENTI WHERE CODAGE = '0004'").toInt(), 0);
}

TEST_F(AgentiTest, AStoreTheEngineRefusesIsShownAndNothingIsLost) {
    agente("0001", "Rossi");
    ElencoAgenti elenco(m_db);
    elenco.Carica();
    test::ScriptedPrompter prompter;
    ValoriAgente valori = boxes(elenco);
    valori["LOC"] = QString(51, u'x');  // LOC holds 50 characters
    // No text is given because the wording belongs to the database engine; the check below only
    // wants it not to be empty.
    prompter.expectMsgBox(ui::vbOK);
    EXPECT_EQ(ConsolidaScheda(m_db, elenco, valori, prompter, kAdesso), EsitoAgente::Rifiutato);
    EXPECT_FALSE(prompter.messages().last().isEmpty());
    // The failed edit has been cancelled: were it left open, the row would still be in edit mode
    // after the refusal.
    EXPECT_EQ(elenco.riga().editMode(), db::EditMode::None);
    EXPECT_TRUE(valore("SELECT LOC FROM AGENTI").isNull());
}

TEST_F(AgentiTest, AddingStoresTheNextCodeAtOnceAndRefusesWhenNoneFits) {
    ElencoAgenti elenco(m_db);
    elenco.Carica();
    test::ScriptedPrompter prompter;
    // The row is stored straight away, before any name is typed, and the list already stands on
    // it.
    EXPECT_EQ(AggiungiAgente(m_db, elenco, prompter, kAdesso), QStringLiteral("0001"));
    EXPECT_EQ(elenco.codiceCorrente(), "0001");
    EXPECT_EQ(quanti(), 1);
    EXPECT_FALSE(common::AggiuntaInCorso);

    // Inserted directly, without the list knowing. The next code is worked out from the table, so
    // the addition is still refused, and the count stays at the two agents 0001 and 9999.
    agente("9999", "Ultimo");
    prompter.expectMsgBox(ui::vbOK, "Nessun codice agente");
    EXPECT_FALSE(AggiungiAgente(m_db, elenco, prompter, kAdesso).has_value());
    EXPECT_EQ(quanti(), 2);
}

TEST_F(ElencoAgentiTest, DeletingStandsOnThePreviousOrTheNewFirstAndKeepsTheLast) {
    ElencoAgenti elenco(m_db);
    elenco.Carica();  // Bianchi, D'ANGELO, Rinaldi, Russo
    // Positions count from zero, so this is Rinaldi. Deleting him steps back to D'ANGELO.
    elenco.vaiA(2);
    EXPECT_TRUE(EliminaAgente(elenco));
    EXPECT_EQ(elenco.riga().value("RAGSOC").toString(), "D'ANGELO");
    // Bianchi is first and has no predecessor, so after his deletion the list stands on the new
    // first agent, again D'ANGELO.
    elenco.primo();
    EXPECT_TRUE(EliminaAgente(elenco));
    EXPECT_EQ(elenco.riga().value("RAGSOC").toString(), "D'ANGELO");
    EXPECT_EQ(elenco.posizione(), 0);
    EXPECT_TRUE(EliminaAgente(elenco));
    // Only Russo is left by now, and the last agent is never deleted.
    EXPECT_FALSE(EliminaAgente(elenco));
    EXPECT_EQ(quanti(), 1);
}

TEST_F(ElencoAgentiTest, NotesAreWrittenWhenChangedAndAnEmptiedNoteClears) {
    // An agent without a note gives an empty string, while an unknown code gives nullopt, so the
    // two can be told apart.
    EXPECT_EQ(LeggiNoteAgente(m_db, "0001"), QString());
    EXPECT_FALSE(LeggiNoteAgente(m_db, "0009").has_value());
    // Old text and new text are equal, so nothing is written and false comes back.
    EXPECT_FALSE(ScriviNoteAgente(m_db, "0001", "", "", kAdesso));
    EXPECT_TRUE(ScriviNoteAgente(m_db, "0001", "", "Chiamare lunedì", kAdesso));
    EXPECT_EQ(LeggiNoteAgente(m_db, "0001"), QStringLiteral("Chiamare lunedì"));
    EXPECT_TRUE(ScriviNoteAgente(m_db, "0001", "Chiamare lunedì", "", kAdesso));
    // An emptied note is stored as NULL rather than as an empty string.
    EXPECT_TRUE(valore("SELECT NOTE FROM AGENTI WHERE CODAGE = '0001'").isNull());
    EXPECT_EQ(valore("SELECT LASTUPDATE FROM AGENTI WHERE CODAGE = '0001'").toDateTime(), kAdesso);
}

TEST(AgentiStampa, TheShownAgentIsPrintedByItsCode) {
    // The quote inside the code is doubled, or it would end the literal in the formula too early.
    EXPECT_EQ(SelezioneSchedaAgente("A'01"), QStringLiteral("{AGENTI.CODAGE} = 'A''01'"));
}

struct IbanCase {
    const char* id;
    const char* stato;
    const char* atteso;
};
// The first result reads as IT, check digits 21, control letter X, bank 03069, branch 09606 and
// the twelve-character account. The state box is not meant for the letters IT: that input gives an
// empty IBAN and a message.
const IbanCase kIban[] = {
    {"empty_state_is_italy", "", "IT21X0306909606000000123456"},
    {"two_letter_state_refused", "IT", ""},
};

class IbanAgenteTest : public ::testing::TestWithParam<IbanCase> {};

TEST_P(IbanAgenteTest, TheCardsBankBoxesMakeTheIban) {
    test::ScriptedPrompter prompter;
    // An empty expected IBAN means refusal, and the message box has to be announced before the
    // call.
    if (!*GetParam().atteso) prompter.expectMsgBox(ui::vbOK);
    EXPECT_EQ(
        common::CalcolaIban("03069", "09606", "X", "000000123456", GetParam().stato, prompter),
        QString::fromLatin1(GetParam().atteso));
}

INSTANTIATE_TEST_SUITE_P(Agenti, IbanAgenteTest, ::testing::ValuesIn(kIban),
                         [](const auto& info) { return std::string(info.param.id); });

struct StaAgeCase {
    const char* id;
    const char* indice;
    const char* da;
    const char* a;
    bool dettaglio;
    const char* rpt;
    const char* formula;
    const char* titolo;
};
// An empty upper bound becomes 'zzzzzzzzz', so the selection runs to the end of the names. The
// second case has both bounds: the quote in D'A is doubled inside the formula, and the detail flag
// switches from StaAge.rpt to StaAge2.rpt. The index field decides both the column compared and
// the wording of the title.
const StaAgeCase kStampe[] = {
    {"names_list", "RAGSOC", "B", "", false, "StaAge.rpt",
     "{AGENTI.RAGSOC} >= 'B' and {AGENTI.RAGSOC} <= 'zzzzzzzzz'",
     "Stampa agenti selezionati per ragione sociale"},
    {"towns_cards", "LOC", "D'A", "R", true, "StaAge2.rpt",
     "{AGENTI.LOC} >= 'D''A' and {AGENTI.LOC} <= 'R'", "Stampa agenti selezionat1 per località"},
};

class StaAgeTest : public ::testing::TestWithParam<StaAgeCase> {};

TEST_P(StaAgeTest, BoundsMakeTheSelection) {
    const reports::StampaElenco s = SelezioneStaAge(
        GetParam().indice, QString::fromUtf8(GetParam().da), GetParam().a, GetParam().dettaglio);
    EXPECT_EQ(s.rpt, GetParam().rpt);
    EXPECT_EQ(s.formula, QString::fromUtf8(GetParam().formula));
    EXPECT_EQ(s.titolo, QString::fromUtf8(GetParam().titolo));
}

INSTANTIATE_TEST_SUITE_P(Agenti, StaAgeTest, ::testing::ValuesIn(kStampe),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace ordivo::masterdata
