/*
 * Checks the rules behind the firm card, its list and its prints without opening a window. The
 * fixture supplies an archive, the tests insert FORNIT rows into it, and the functions under test
 * read or change those rows. Questions and refusals go to a scripted prompter, so the expected box
 * and its answer must be queued before the call that shows it. Code proposals, refusals and print
 * formulas are driven by tables; the list tests run as sequences, where the current firm left by
 * one step is the start of the next.
 */
#include "masterdata/firms/insfornLogic.h"
#include "masterdata/firms/ListaForLogic.h"
#include "masterdata/firms/NoteForLogic.h"
#include "masterdata/firms/StaditLogic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace ordivo::masterdata {
namespace {

class DitteTest : public test::ArchiveTest {
protected:
    // An empty town or VAT number is stored as NULL, not as an empty string. Values are bound to
    // the placeholders, so names such as D'Angelo go in without doubling the apostrophe.
    void ditta(const QString& cod, const QString& ragSoc, const QString& loc = {},
               const QString& piva = {}) {
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC, LOC, PIVA) VALUES (?, ?, ?, ?)",
                     db::ExecuteMode::FailOnError,
                     {cod, ragSoc, loc.isEmpty() ? QVariant() : QVariant(loc),
                      piva.isEmpty() ? QVariant() : QVariant(piva)});
    }
    // No row and a NULL field both come back as a null QVariant, so an isNull() check proves a
    // cleared field only when the row is known to exist.
    QVariant valore(const QString& sql) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot);
        return rs.eof() ? QVariant() : rs.value(0);
    }
};

// --- new code ----------------------------------------------------------------------------------

struct CodiceCase {
    const char* id;
    std::vector<const char*> codici;
    const char* atteso;
};
// With 00000012 as the highest code, the tail 12 becomes 13 and keeps its eight digits. A1 already
// has a tail and becomes A2 without filling. VAR has none, so a 1 is added and filled until the
// code has eight characters: three letters and 00001. ABCDEFGH leaves no room for a digit and
// yields an empty proposal.
const CodiceCase kCodici[] = {
    {"empty_table", {}, "00000001"},
    {"numeric_tail", {"00000012", "00000003"}, "00000013"},
    // Letters sort above the numbers filled to eight digits.
    {"letters_above_numbers", {"5", "00000012", "A1"}, "A2"},
    {"no_tail_padded", {"VAR"}, "VAR00001"},
    // Nine characters: the database refuses it when the firm is saved.
    {"overflow", {"99999999"}, "100000000"},
    {"eight_letters", {"ABCDEFGH"}, ""},
};

class NuovoCodiceTest : public DitteTest, public ::testing::WithParamInterface<CodiceCase> {};

TEST_P(NuovoCodiceTest, ProposesAfterTheHighest) {
    int i = 0;
    for (const char* c : GetParam().codici)
        ditta(QString::fromLatin1(c), QStringLiteral("Ditta %1").arg(++i));
    // The second case inserts its higher code first, so a proposal based on the last row inserted
    // would give 00000004 and fail.
    EXPECT_EQ(ProponiNuovoCodice(m_db), QString::fromLatin1(GetParam().atteso));
}

INSTANTIATE_TEST_SUITE_P(Ditte, NuovoCodiceTest, ::testing::ValuesIn(kCodici),
                         [](const auto& info) { return std::string(info.param.id); });

// --- validation --------------------------------------------------------------------------------

struct ControlloCase {
    const char* id;
    // Filled by position: code, name, base credit, VAT number, then the two commission texts that
    // come back as provAge and provSub. Numbers stay text because the check itself decides what
    // counts as one.
    DatiDitta dati;
    const char* messaggio;  // the refusal shown, nullptr for none
    CampoDitta fuoco;
};
// Each refused row breaks one rule and keeps the other fields acceptable, so the message can come
// from that rule alone. An empty credit is refused just like letters, while 1500,50 passes because
// the comma is accepted as the decimal sign.
const ControlloCase kControlli[] = {
    {"no_code",
     {"", "Nome", "0", "", "0", "0"},
     "Occorre specificare il codice.",
     CampoDitta::Codice},
    {"varie_any_case",
     {"vaRie", "Nome", "0", "", "0", "0"},
     "Non è consentito usare il codice [VARIE]",
     CampoDitta::Codice},
    {"no_name",
     {"X1", "", "0", "", "0", "0"},
     "Occorre specificare la ragione sociale.",
     CampoDitta::RagSoc},
    {"empty_credit",
     {"X1", "Nome", "", "", "0", "0"},
     "Occorre inserire un numero.",
     CampoDitta::FidoBase},
    {"letters_credit",
     {"X1", "Nome", "abc", "", "0", "0"},
     "Occorre inserire un numero.",
     CampoDitta::FidoBase},
    {"comma_credit_ok", {"X1", "Nome", "1500,50", "", "0", "0"}, nullptr, CampoDitta::Nessuno},
};

class ControllaTest : public DitteTest, public ::testing::WithParamInterface<ControlloCase> {};

TEST_P(ControllaTest, RefusesWithItsMessage) {
    const ControlloCase& c = GetParam();
    test::ScriptedPrompter boxes;
    if (c.messaggio) boxes.expectMsgBox(ui::vbOK, QString::fromUtf8(c.messaggio));
    const EsitoDitta e = ControllaDatiDitta(m_db, c.dati, boxes);
    EXPECT_EQ(e.ok, c.messaggio == nullptr);
    EXPECT_EQ(e.fuoco, c.fuoco);
    if (c.messaggio) {
        // The box opens with this heading and gives the reason after it, so the text queued above
        // is only part of the message. value(0) yields an empty string when no box was shown,
        // which fails the check instead of reading past the list.
        EXPECT_TRUE(boxes.messages().value(0).startsWith("Attenzione: immissione non valida !!!"));
    }
}

INSTANTIATE_TEST_SUITE_P(Ditte, ControllaTest, ::testing::ValuesIn(kControlli),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(DitteTest, CommissionBoxesWithoutANumberBecomeZeroPassedOrNot) {
    test::ScriptedPrompter boxes;
    // Unlike the credit, an empty or unreadable commission is not refused: the result carries "0"
    // in place of what was typed.
    EsitoDitta e = ControllaDatiDitta(m_db, {"X1", "Nome", "0", "", "", "abc"}, boxes);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.provAge, "0");
    EXPECT_EQ(e.provSub, "0");
    boxes.expectMsgBox(ui::vbOK, "Occorre specificare il codice.");
    // The commissions are settled even though the missing code fails the check: 12,5 stays as
    // typed and x becomes "0".
    e = ControllaDatiDitta(m_db, {"", "Nome", "0", "", "12,5", "x"}, boxes);
    EXPECT_EQ(e.provAge, "12,5");
    EXPECT_EQ(e.provSub, "0");
}

TEST_F(DitteTest, DuplicatesAreQuestionsAndTheFirmItselfIsNoDuplicate) {
    ditta("A1", "Alfa", {}, "01234567890");
    ditta("B1", "Beta", {}, "99999999999");
    test::ScriptedPrompter boxes;
    // Modifying A1 with its own VAT number and name: no question.
    EXPECT_TRUE(ControllaDatiDitta(m_db, {"A1", "Alfa", "0", "01234567890", "0", "0"}, boxes).ok);
    // N1 is a new code with Alfa's VAT number, so the number belongs to another firm. Answering No
    // turns the question into a refusal that points to the VAT field.
    boxes.expectMsgBox(
        ui::vbNo, "Partita I.V.A. già immessa per il fornitore [ Alfa ].\rInserire comunque ?");
    EsitoDitta e = ControllaDatiDitta(m_db, {"N1", "Nuova", "0", "01234567890", "0", "0"}, boxes);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.fuoco, CampoDitta::PIva);
    // Both fields collide here, with different firms: the number belongs to A1 and the name to B1.
    // The number is asked about first and, after a Yes, the name, so the boxes are queued in that
    // order.
    boxes.expectMsgBox(ui::vbYes, "Partita I.V.A. già immessa")
        .expectMsgBox(ui::vbNo,
                      "Ragione sociale già inserita per il fornitore con codice [ B1 ].\rInserire "
                      "comunque ?");
    e = ControllaDatiDitta(m_db, {"N1", "Beta", "0", "01234567890", "0", "0"}, boxes);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.fuoco, CampoDitta::RagSoc);
    // The VAT number is empty, so no question about it is queued even though the name still
    // collides.
    boxes.expectMsgBox(ui::vbYes, "Ragione sociale già inserita");
    EXPECT_TRUE(ControllaDatiDitta(m_db, {"N1", "Beta", "0", "", "0", "0"}, boxes).ok);
}

// --- list and search ---------------------------------------------------------------------------

class ElencoDitteTest : public DitteTest {
protected:
    // The rows are chosen so that each order starts with a different firm: by code 00000001, by
    // name Bianchi, by town Zeta in Asti. The current code therefore shows which order is in
    // force.
    void SetUp() override {
        DitteTest::SetUp();
        ditta("00000001", "D'Angelo", "Torino");
        ditta("00000002", "Bianchi", "Milano");
        ditta("00000003", "Zeta", "Asti");
    }
};

TEST_F(ElencoDitteTest, OrdersByTheFieldAndRefusesAnUnknownOne) {
    ElencoDitte elenco(m_db);
    QString campo;
    // campo is written back: an empty field falls back to RAGSOC, and the caller sees the one
    // really used.
    elenco.Caricadati(campo);
    EXPECT_EQ(campo, "RAGSOC");
    EXPECT_EQ(elenco.codiceCorrente(), "00000002");  // Bianchi first
    campo = "LOC";
    elenco.Caricadati(campo);
    EXPECT_EQ(elenco.codiceCorrente(), "00000003");  // Asti first
    QString ignoto = "COD; DROP TABLE FORNIT";
    EXPECT_THROW(elenco.Caricadati(ignoto), db::Error);
    EXPECT_EQ(elenco.campoOrd(), "LOC");  // the list shown stays
    EXPECT_EQ(TitoloOrdinamentoDitte("LOC"), "Fornitori - ordinati per Località");
    EXPECT_EQ(TitoloOrdinamentoDitte("EMAIL"), "Fornitori - ordinati per ");
}

TEST_F(ElencoDitteTest, SearchDoublesApostrophesWrapsAndKeepsThePlaceOnFailure) {
    ElencoDitte elenco(m_db);
    QString campo;
    elenco.Caricadati(campo);
    test::ScriptedPrompter boxes;
    // The text matches the start of the name. Its apostrophe must be doubled in the search
    // criterion, or it would close the quoted string.
    EXPECT_EQ(elenco.Ricerca("RAGSOC", "D'Ang", false, false, boxes), ElencoDitte::Esito::Trovato);
    EXPECT_EQ(elenco.codiceCorrente(), "00000001");
    elenco.ultimo();
    // From the last firm, the only match is the first: found after continuing from the top.
    EXPECT_EQ(elenco.Ricerca("RAGSOC", "Bia", false, false, boxes), ElencoDitte::Esito::Trovato);
    EXPECT_EQ(elenco.codiceCorrente(), "00000002");
    EXPECT_EQ(elenco.Ricerca("RAGSOC", "Zeta", true, false, boxes), ElencoDitte::Esito::Trovato);
    EXPECT_EQ(elenco.codiceCorrente(), "00000003");
    boxes.expectMsgBox(ui::vbOK, "Impossibile trovare il fornitore richiesto.");
    EXPECT_EQ(elenco.Ricerca("RAGSOC", "Nessuno", false, false, boxes),
              ElencoDitte::Esito::NonTrovato);
    EXPECT_EQ(elenco.codiceCorrente(), "00000003");
    EXPECT_EQ(elenco.Ricerca("RAGSOC", "  ", false, false, boxes), ElencoDitte::Esito::ValoreVuoto);
    boxes.expectMsgBox(ui::vbOK, "Data di ricerca non valida");
    // The last argument asks for a date search. The word typed is not a date, so the search is
    // refused with its own box and the place is kept.
    EXPECT_EQ(elenco.Ricerca("DATA_1", "domani", false, true, boxes),
              ElencoDitte::Esito::DataNonValida);
    EXPECT_EQ(elenco.codiceCorrente(), "00000003");
}

TEST_F(ElencoDitteTest, LettersAndCodesMoveOnlyWhenAFirmIsThere) {
    ElencoDitte elenco(m_db);
    QString campo;
    elenco.Caricadati(campo);
    EXPECT_TRUE(elenco.Lettera('C' - 'A'));
    EXPECT_EQ(elenco.codiceCorrente(), "00000001");  // D'Angelo: first at or after "C"
    EXPECT_TRUE(elenco.Lettera(25));
    EXPECT_EQ(elenco.codiceCorrente(), "00000003");
    // Removing Zeta leaves D'Angelo as the last name. The code given to ricarica puts the place
    // back on that firm after the reload.
    m_db.execute("DELETE * FROM FORNIT WHERE COD = '00000003'");
    elenco.ricarica("00000001");
    EXPECT_FALSE(elenco.Lettera(25));  // no firm at or after "Z": the card stays
    EXPECT_EQ(elenco.codiceCorrente(), "00000001");
    EXPECT_FALSE(elenco.trovaCodice("NOPE"));
    EXPECT_EQ(elenco.codiceCorrente(), "00000001");
    EXPECT_FALSE(elenco.successivo());
    EXPECT_TRUE(elenco.precedente());
}

// --- save stamps, prints, map ------------------------------------------------------------------

TEST_F(DitteTest, SaveStampsAndDuplicateCodeMessage) {
    ditta("A1", "Alfa");
    db::Recordset rs = m_db.openRecordset("SELECT * FROM FORNIT", db::RecordsetType::Dynaset);
    rs.addNew();
    rs.setValue("COD", "A1");
    rs.setValue("RAGSOC", "Doppia");
    const QDateTime adesso(QDate(2025, 6, 7), QTime(8, 9), Qt::UTC);
    // The stamp writes into the pending row, so it comes after addNew() or edit() and before
    // update().
    TimbraDitta(rs, "AG1", true, adesso);
    try {
        rs.update();
        FAIL() << "a duplicate code was written";
    } catch (const db::Error& e) {
        EXPECT_EQ(MessaggioErroreDitta(e.number(), e.what()),
                  "Attenzione !!!\rCodice fornitore già esistente.");
    }
    // The refused row is dropped before the recordset moves on to the stored firm, which is then
    // edited.
    rs.cancelUpdate();
    rs.moveFirst();
    rs.edit();
    TimbraDitta(rs, "", false, adesso);
    rs.update();
    EXPECT_EQ(valore("SELECT LASTUPDATE FROM FORNIT").toDateTime(), adesso);
    EXPECT_EQ(valore("SELECT CODAGE FROM FORNIT").toString(), "");
    EXPECT_EQ(valore("SELECT INATTIVO FROM FORNIT").toInt(), 0);
    EXPECT_EQ(MessaggioErroreDitta(3163, "Campo troppo piccolo"),
              "Attenzione !!!\rErrore di inserimento: Campo troppo piccolo");
}

TEST(DitteStampe, CardPrintSelectsByCodeAndMapEncodesTheAddress) {
    EXPECT_EQ(SelezioneSchedaDitta("O'K1"), "{FORNIT.COD} = 'O''K1'");
    const QUrl url =
        UrlMappaDitta("https://maps.example.org", "Via Rossi & Figli, 3", "Sant'Ilario d'Enza");
    EXPECT_EQ(url.host(), "maps.example.org");
    EXPECT_EQ(url.path(), "/maps");
    const QUrlQuery q(url);
    EXPECT_EQ(q.queryItemValue("hl"), "it");
    EXPECT_FALSE(q.hasQueryItem(" Figli, 3+Sant'Ilario d'Enza"));  // "&" did not split the query
    EXPECT_EQ(q.queryItemValue("q", QUrl::FullyDecoded),
              "Sant'Ilario d'Enza+Via Rossi & Figli, 3+Sant'Ilario d'Enza");
    EXPECT_EQ(ValoreSocioUnico(true), "SU");
    EXPECT_EQ(ValoreSocioUnico(false), "SM");
}

struct StaditCase {
    const char* id;
    const char* indice;
    const char* da;
    const char* a;
    bool dettaglio;
    const char* rpt;
    const char* formula;
};
// Both bounds are inclusive. An upper bound that is empty or only blanks becomes a run of z, which
// sorts after ordinary names, while an empty lower bound stays ''. A typed bound is used as it is,
// with apostrophes doubled: D'A gives 'D''A'. The detail flag chooses StaDit2.rpt.
const StaditCase kStadit[] = {
    {"both_empty", "RAGSOC", "", "  ", false, "StaDit1.rpt",
     "{FORNIT.RAGSOC} >= '' and {FORNIT.RAGSOC} <= 'zzzzzzzzz'"},
    {"upper_M", "RAGSOC", "", "M", false, "StaDit1.rpt",
     "{FORNIT.RAGSOC} >= '' and {FORNIT.RAGSOC} <= 'M'"},
    {"apostrophe_lower", "RAGSOC", "D'A", "", false, "StaDit1.rpt",
     "{FORNIT.RAGSOC} >= 'D''A' and {FORNIT.RAGSOC} <= 'zzzzzzzzz'"},
    {"town_detail", "LOC", "A", "B", true, "StaDit2.rpt",
     "{FORNIT.LOC} >= 'A' and {FORNIT.LOC} <= 'B'"},
};

class StaditTest : public ::testing::TestWithParam<StaditCase> {};

TEST_P(StaditTest, FormulaAndReport) {
    const StaditCase& c = GetParam();
    const StampaDitte s = SelezioneStadit(c.indice, c.da, c.a, c.dettaglio);
    EXPECT_EQ(s.rpt, c.rpt);
    EXPECT_EQ(s.formula, c.formula);
    EXPECT_EQ(s.titolo, QLatin1String(c.indice) == QLatin1String("LOC")
                            ? QStringLiteral("Stampa Ditte selezionate per località")
                            : QStringLiteral("Stampa Ditte selezionate per ragione sociale"));
}

INSTANTIATE_TEST_SUITE_P(Ditte, StaditTest, ::testing::ValuesIn(kStadit),
                         [](const auto& info) { return std::string(info.param.id); });

// --- notes and the list's new row --------------------------------------------------------------

TEST_F(DitteTest, NotesAreWrittenOnlyWhenChangedAndAnEmptiedNoteClears) {
    ditta("O'1", "Apostrofo");
    // No value means there is no such firm, while a firm whose note is NULL gives an empty string.
    // The two must stay distinct for the caller.
    EXPECT_FALSE(LeggiNoteDitta(m_db, " ").has_value());
    EXPECT_FALSE(LeggiNoteDitta(m_db, "NOPE").has_value());
    ASSERT_EQ(LeggiNoteDitta(m_db, "O'1"), QString());
    const QDateTime adesso(QDate(2025, 1, 2), QTime(3, 4), Qt::UTC);
    EXPECT_FALSE(ScriviNoteDitta(m_db, "O'1", "", "", adesso));
    EXPECT_TRUE(valore("SELECT LASTUPDATE FROM FORNIT").isNull());
    EXPECT_TRUE(ScriviNoteDitta(m_db, "O'1", "", "chiamare lunedì", adesso));
    EXPECT_EQ(LeggiNoteDitta(m_db, "O'1"), "chiamare lunedì");
    EXPECT_EQ(valore("SELECT LASTUPDATE FROM FORNIT").toDateTime(), adesso);
    EXPECT_TRUE(ScriviNoteDitta(m_db, "O'1", "chiamare lunedì", "", adesso));
    EXPECT_TRUE(valore("SELECT NOTE FROM FORNIT").isNull());
}

TEST_F(DitteTest, AFirmTypedInTheListFollowsTheCardRules) {
    db::Recordset rs =
        m_db.openRecordset("SELECT * FROM FORNIT ORDER BY RAGSOC", db::RecordsetType::Dynaset);
    const QDateTime adesso(QDate(2025, 1, 2), QTime(3, 4), Qt::UTC);
    const std::pair<const char*, const char*> rifiutati[] = {
        {"  ", "Non è consentito inserire un codice nullo"},
        {"Varie", "Non è consentito usare il codice [VARIE]"}};
    for (const auto& [codice, messaggio] : rifiutati) {
        rs.addNew();
        rs.setValue("COD", QString::fromLatin1(codice));
        EXPECT_TRUE(ControllaNuovaDittaLista(rs, adesso).startsWith(QString::fromUtf8(messaggio)))
            << codice;
        rs.cancelUpdate();
    }
    rs.addNew();
    rs.setValue("COD", "L1");
    // An empty string means accepted. The check also fills INATTIVO and LASTUPDATE in the pending
    // row, which is why only update() is needed before both are read back.
    EXPECT_EQ(ControllaNuovaDittaLista(rs, adesso), "");
    rs.update();
    EXPECT_EQ(valore("SELECT INATTIVO FROM FORNIT WHERE COD = 'L1'").toInt(), 0);
    EXPECT_EQ(valore("SELECT LASTUPDATE FROM FORNIT WHERE COD = 'L1'").toDateTime(), adesso);
}

}  // namespace
}  // namespace ordivo::masterdata
