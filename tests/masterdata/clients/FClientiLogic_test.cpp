/*
 * Exercises the rules behind the client card without its window: the next free code, the day and
 * month masks, date boxes, recall dates, saving, validation, searching and the recent list. Rules
 * that work on plain values run as bare or parameterised tests; those that touch rows use fixtures
 * that insert clients through m_db, call the code and read the table back with SQL. The list tests
 * load an ElencoClienti with Caricadati before they move, search or save, because the current row
 * comes from that load. Boxes the code shows are answered by a ScriptedPrompter, filled before the
 * call in the order the boxes are due.
 */
#include "masterdata/clients/FClientiLogic.h"

#include "masterdata/clients/FClientiLogicElenco.h"
#include "masterdata/clients/FClientiLogicValida.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "common/AggiornaElencoRecenti.h"
#include "platform/settings/UserStore.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace ordivo::masterdata {
namespace {

// Adds row helpers to the archive fixture. They go straight to the tables, so a test's set-up and
// its checks do not depend on the client functions being tested.
class ClientiTest : public test::ArchiveTest {
protected:
    // Inserts one client. Names, placeholders and values grow together in the same loop, so the
    // n-th "?" belongs to the n-th column whatever order the map yields. Values are bound, which
    // lets a name such as D'Angelo through unescaped; the map's keys are pasted into the SQL and
    // must be real column names.
    void cliente(const QString& codice, const QString& ragSoc, const QVariantMap& altri = {}) {
        QStringList campi{"CODICE", "RAGSOC"}, segni{"?", "?"};
        QVariantList valori{codice, ragSoc};
        for (auto it = altri.begin(); it != altri.end(); ++it) {
            campi << it.key();
            segni << "?";
            valori << it.value();
        }
        m_db.execute("INSERT INTO CLIENTI (" + campi.join(',') + ") VALUES (" + segni.join(',') +
                         ")",
                     db::ExecuteMode::FailOnError, valori);
    }
    // Returns the first column of the first row. With no row the result is an invalid QVariant,
    // which also answers true to isNull(), so a Null check on it cannot tell a Null column from an
    // absent row.
    QVariant valore(const QString& sql, const QVariantList& parametri = {}) {
        db::Recordset rs = m_db.openRecordset(sql, db::RecordsetType::Snapshot, parametri);
        return rs.eof() ? QVariant() : rs.value(0);
    }
};

// --- next code -----------------------------------------------------------------------------

struct CodiceCase {
    const char* id;
    QStringList codici;
    const char* atteso;
};
// Joins the archive fixture with the parameter interface, since each case needs rows in CLIENTI
// before it asks for the next code.
class ProssimoCodiceTest : public ClientiTest, public ::testing::WithParamInterface<CodiceCase> {};

TEST_P(ProssimoCodiceTest, FollowsTheHighestCode) {
    for (const QString& c : GetParam().codici) cliente(c, "Cliente " + c);
    EXPECT_EQ(ProssimoCodiceCliente(m_db), GetParam().atteso);
}

// The first code is padded to eight digits, and 12 gives "00000013" although "5" was stored
// without padding. With a letter on top only the number after it grows and no zeros are added:
// "A1" gives "A2".
INSTANTIATE_TEST_SUITE_P(
    Casi, ProssimoCodiceTest,
    ::testing::Values(CodiceCase{"empty", {}, "00000001"},
                      // digits compare as numbers: 5 is below 12
                      CodiceCase{"numbers", {"5", "00000012"}, "00000013"},
                      // a code with a letter sorts above every number
                      CodiceCase{"letter_on_top", {"00000012", "A1"}, "A2"}),
    [](const auto& info) { return info.param.id; });

// --- masks -------------------------------------------------------------------------------------

struct MascheraCase {
    // Becomes the last part of the test's name through the lambda below, so it must be unique
    // within the suite.
    const char* id;
    QVariant stored;
    // Number of flags the mask holds: 7 for the days of the week, 12 for the months.
    int lunghezza;
    const char* salvato;
};
class MascheraTest : public ::testing::TestWithParam<MascheraCase> {};

// Reads the stored text into flags and writes them back, so one comparison covers both directions.
// The saved text has exactly lunghezza characters whatever length was stored.
TEST_P(MascheraTest, LoadsAndSavesAtFullLength) {
    const MascheraCase& c = GetParam();
    EXPECT_EQ(ScriviMaschera(LeggiMaschera(c.stored, c.lunghezza)), c.salvato);
}

// A text shorter than the mask counts as no mask at all: "101" does not mark the first and third
// day, it reads as seven clear ones. A longer text is cut: "11000001" has eight characters and
// keeps the first seven, "1100000".
INSTANTIATE_TEST_SUITE_P(
    Casi, MascheraTest,
    ::testing::Values(MascheraCase{"kept", "0010001", 7, "0010001"},
                      MascheraCase{"short_reads_clear", "101", 7, "0000000"},
                      MascheraCase{"null_months", QVariant(), 12, "000000000000"},
                      MascheraCase{"extra_ignored", "11000001", 7, "1100000"}),
    [](const auto& info) { return info.param.id; });

// At least one month must stay free. With eleven marked, index 4 is the last free one and is
// refused; once index 7 is free too, marking 4 still leaves one over.
TEST(Maschera, TheTwelfthMonthCannotBeMarked) {
    QVector<bool> mesi(12, true);
    mesi[4] = false;
    EXPECT_FALSE(PuoSegnareMese(mesi, 4));  // the only free month
    mesi[7] = false;
    EXPECT_TRUE(PuoSegnareMese(mesi, 4));
}

// --- dates -----------------------------------------------------------------------------------

struct DataCase {
    const char* id;
    const char* digitato;
    const char* atteso;
};
class CasellaDataTest : public ::testing::TestWithParam<DataCase> {};

// The pinned clock and the date passed in are the same day, so the year added to "3112" is 2024
// whichever of the two supplies it, and the result does not change with the day the tests run.
TEST_P(CasellaDataTest, CompletesOrEmpties) {
    const vb::PinnedClock clock(QDateTime(QDate(2024, 5, 10), QTime(8, 0)));
    EXPECT_EQ(CompletaCasellaData(GetParam().digitato, QDate(2024, 5, 10)), GetParam().atteso);
}

// A sign counts days from the given date: "-1" from 10/05/2024 is 09/05/2024, and text after the
// sign counts as zero. Digits are read as day, month and an optional two-digit year, so "310224"
// would be 31 February and the box is emptied. Text that is no date gives an empty box, not an
// error.
INSTANTIATE_TEST_SUITE_P(
    Casi, CasellaDataTest,
    ::testing::Values(DataCase{"plus_zero", "+0", "10/05/2024"},
                      DataCase{"minus_one", "-1", "09/05/2024"},
                      DataCase{"plus_text_is_zero", "+x", "10/05/2024"},
                      DataCase{"day_month", "3112", "31/12/2024"},
                      DataCase{"impossible", "310224", ""},
                      DataCase{"letters", "abc", ""}, DataCase{"empty", "", ""}),
    [](const auto& info) { return info.param.id; });

struct RichiamoCase {
    const char* id;
    const char* dataRich;
    QVariant chiusura;
    const char* atteso;
};
class RichiamoTest : public ::testing::TestWithParam<RichiamoCase> {};

// The period is 30 days and both fixed dates are 1 March 2024, so the candidate is 31 March in
// each case. Only the recall already set and the closing days vary.
TEST_P(RichiamoTest, MovesOnceOffClosedDays) {
    const RichiamoCase& c = GetParam();
    DatiRichiamo d{"30", "01/03/2024", c.dataRich, "01/03/2024", c.chiusura};
    EXPECT_EQ(CalcolaDataRichiamo(d, QDate(2024, 3, 5)), c.atteso);
}

// An empty result means there is no new date to set. The recall of 15/04 lies after the computed
// 01/04 and stands; the one of 20/03 lies before it and gives way. The comparison uses the date
// after the Sunday move.
INSTANTIATE_TEST_SUITE_P(
    Casi, RichiamoTest,
    ::testing::Values(
        // 31/03/2024 is a Sunday
        RichiamoCase{"sunday_moves", "", QVariant(), "01/04/2024"},
        // the Monday after is the only closed day: moved once more would be Tuesday
        RichiamoCase{"monday_only", "", "1000000", "01/04/2024"},
        RichiamoCase{"later_recall_kept", "15/04/2024", QVariant(), ""},
        RichiamoCase{"earlier_recall_replaced", "20/03/2024", QVariant(), "01/04/2024"}),
    [](const auto& info) { return info.param.id; });

TEST(Richiamo, ClosedDayMaskDecidesAMondayCandidate) {
    // 01/04/2024 + 7 = 08/04/2024, a Monday.
    DatiRichiamo d{"7", "01/04/2024", "", "01/04/2024", "1000000"};
    // The mask's first character is Monday, so this client is closed on the candidate day and the
    // recall slips by one day to Tuesday.
    EXPECT_EQ(CalcolaDataRichiamo(d, QDate(2024, 4, 1)), "09/04/2024");
    d.chiusura = "1000001";  // Monday and Sunday: only Sundays move
    EXPECT_EQ(CalcolaDataRichiamo(d, QDate(2024, 4, 1)), "08/04/2024");
    // Without a period there is nothing to add, so no date comes back.
    d.periodicita = "";
    EXPECT_EQ(CalcolaDataRichiamo(d, QDate(2024, 4, 1)), "");
    // Replaces the whole struct, which also restores the period of 7 emptied above. Otherwise the
    // empty result would come from the absent period and prove nothing about the first visit.
    d = {"7", "", "", "01/04/2024", QVariant()};  // no first visit
    EXPECT_EQ(CalcolaDataRichiamo(d, QDate(2024, 4, 1)), "");
}

TEST(CampiCliente, EInvoiceCodeAndCodeBox) {
    // The flag picks the length rule: false asks for 7 characters, true for 6. An empty code is
    // refused like any other wrong length, and an empty message means the code is accepted.
    EXPECT_EQ(MessaggioCodiceDestinatario(false, ""),
              "ATTENZIONE IL CODICE DESTINAZIONE DEVE ESSERE DI 7 CARATTERI");
    EXPECT_EQ(MessaggioCodiceDestinatario(true, "ABCDE"),
              "ATTENZIONE IL CODICE UNIVOCO (PUBL. AMMININ.) DEVE ESSERE DI 6 CARATTERI");
    EXPECT_EQ(MessaggioCodiceDestinatario(true, "ABCDEF"), "");
    EXPECT_EQ(MessaggioCodiceDestinatario(false, "ABCDEFG"), "");
    // The loop runs over four characters: double quote, asterisk, apostrophe and question mark.
    for (const QChar c : QStringLiteral("\"*'?")) EXPECT_TRUE(CarattereRifiutatoCodice(c));
    EXPECT_FALSE(CarattereRifiutatoCodice(u'A'));
    EXPECT_EQ(TitoloOrdinamento("RAGSOC"), "Clienti - ordinati per Ragione Sociale");
    // A field with no heading of its own keeps the common start, trailing space included.
    EXPECT_EQ(TitoloOrdinamento("ABI"), "Clienti - ordinati per ");
}

// --- record load, save and defaults ------------------------------------------------------------

TEST_F(ClientiTest, UnboundFieldsRoundTrip) {
    cliente("1", "Uno", {{"GGCHIUSURA", "0010001"}, {"DATA_ULT", QDate(2024, 2, 29)}});
    db::Recordset rs = m_db.openRecordset("SELECT * FROM CLIENTI");
    CampiNonAssociati c = CaricaCampi(rs);
    EXPECT_EQ(c.giorni, QVector<bool>({false, false, true, false, false, false, true}));
    EXPECT_FALSE(c.inattivo);  // Null
    EXPECT_EQ(c.dataUlt, "29/02/2024");
    // A Null date is shown as empty text.
    EXPECT_EQ(c.data1, "");
    // Text that is no date does not stop the save; the column is left Null, as checked below.
    c.data1 = "not a date";
    // ScriviCampi only fills the row's fields, so the caller opens the edit before it and calls
    // update() after it.
    rs.edit();
    ScriviCampi(c, rs, QDateTime(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC));
    rs.update();
    EXPECT_EQ(valore("SELECT GGCHIUSURA FROM CLIENTI").toString(), "0010001");
    // The months were not given at the insert. Saving turns the Null into a full mask of twelve
    // zeros, just as INATTIVO goes from Null to 0.
    EXPECT_EQ(valore("SELECT MESI_SCADENZE FROM CLIENTI").toString(), "000000000000");
    EXPECT_EQ(valore("SELECT INATTIVO FROM CLIENTI").toInt(), 0);
    EXPECT_TRUE(valore("SELECT DATA_1 FROM CLIENTI").isNull());
    EXPECT_EQ(valore("SELECT DATA_ULT FROM CLIENTI").toDateTime().date(), QDate(2024, 2, 29));
    // The stamp is the time passed in by the caller, which lets the test check an exact hour.
    EXPECT_EQ(valore("SELECT LASTUPDATE FROM CLIENTI").toDateTime().time(), QTime(9, 0));
}

TEST_F(ClientiTest, NewClientAddsItalyOnce) {
    // Removes the country first, so that the first new client has to add it and the second has to
    // find it there.
    m_db.execute("DELETE FROM STATI WHERE DESCR = 'ITALIA'");
    for (const char* codice : {"1", "2"}) {
        // No client has this code, so the recordset opens empty and serves only to add a row.
        db::Recordset rs = m_db.openRecordset("SELECT * FROM CLIENTI WHERE CODICE = 'x'");
        rs.addNew();
        // Fills the defaults between addNew() and update(): country ITALIA, period "0" and not
        // inactive. The code is set afterwards by the caller.
        InizializzaRecord(m_db, rs);
        rs.setValue("CODICE", codice);
        rs.update();
    }
    EXPECT_EQ(valore("SELECT COUNT(*) FROM STATI WHERE DESCR = 'ITALIA'").toInt(), 1);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM CLIENTI WHERE STATO = 'ITALIA' AND PERIODICITA = '0' "
                     "AND INATTIVO = 0").toInt(), 2);
}

TEST_F(ClientiTest, GroupHeadMovesWithTheSaveAndNotWithoutIt) {
    // Client 1 heads G and H has no head. The test tries to move client 1 to H as its head, first
    // with a code that is taken and then with its own.
    m_db.execute("INSERT INTO INSEGNE (DESCR, CODCAPO) VALUES ('G', '1')");
    m_db.execute("INSERT INTO INSEGNE (DESCR, CODCAPO) VALUES ('H', '')");
    cliente("1", "Uno", {{"INSEGNA", "G"}, {"CPG", true}});
    cliente("2", "Due");
    const auto capo = [&](const char* g) {
        return valore("SELECT CODCAPO FROM INSEGNE WHERE DESCR = ?", {g}).toString();
    };
    // A save refused by the engine leaves the groups as they were.
    ElencoClienti elenco(m_db, {});
    // Ordering by code makes client 1 the current row after the load.
    QString campo = "CODICE";
    elenco.Caricadati(campo);
    db::Recordset& riga = elenco.riga();
    riga.edit();
    riga.setValue("CODICE", "2");  // taken
    riga.setValue("INSEGNA", "H");
    // Holds the group before the edit, the group after it and whether the client is a head. The
    // same value serves both attempts.
    const CapoGruppo gruppo{"G", "H", true};
    try {
        SalvaCliente(m_db, riga, CaricaCampi(riga), gruppo, QDateTime::currentDateTime());
        FAIL() << "saved over another client's code";
    } catch (const db::Error& e) {
        // The number tells a taken code from other database failures, which would also arrive as
        // db::Error.
        EXPECT_EQ(e.number(), db::err::DuplicateKey);
    }
    // The heads are read after the refusal: neither the old group has lost its head nor the new
    // one gained it, so the client row and the groups change together or not at all.
    EXPECT_EQ(capo("G"), "1");
    EXPECT_EQ(capo("H"), "");
    EXPECT_EQ(riga.editMode(), db::EditMode::Edit);  // what was typed stays
    // The edit is still open, so only the code is put right; INSEGNA still holds "H" from the
    // first attempt.
    riga.setValue("CODICE", "1");
    SalvaCliente(m_db, riga, CaricaCampi(riga), gruppo, QDateTime::currentDateTime());
    EXPECT_EQ(capo("G"), "");
    EXPECT_EQ(capo("H"), "1");
    // A client that heads nothing leaves every head alone.
    AggiornaCapoGruppo(m_db, {"", "", false}, "2");
    EXPECT_EQ(capo("H"), "1");
}

// Counted at the opening, the list holds a place for each client; one deleted at another
// workstation before its page is read leaves its place empty at the list's end, and the card
// walks past it to the last client there is, and stays there.
TEST_F(ClientiTest, WalkGoesPastAClientDeletedElsewhere) {
    // One transaction for all the rows, committed before the second connection opens and deletes
    // one of them.
    m_db.beginTrans();
    // Numbers are padded in both code and name, so that text order equals number order and
    // "Cliente 513" is the last name. Two pages and one client make 513, which puts a page at 256
    // rows.
    for (int i = 1; i <= 513; ++i)  // two pages and one client
        cliente(QString("%1").arg(i, 8, 10, QChar('0')),
                QString("Cliente %1").arg(i, 3, 10, QChar('0')));
    m_db.commitTrans();
    ElencoClienti elenco(m_db, {});
    QString campo;
    elenco.Caricadati(campo);
    ASSERT_EQ(elenco.conteggio(), 513);
    {
        // A second connection to the same archive plays the other workstation. The block closes it
        // before the walk begins.
        db::Database other = db::Database::open(mainPath());
        other.execute("DELETE FROM CLIENTI WHERE RAGSOC = 'Cliente 100'");
    }
    QStringList nomi{elenco.riga().value("RAGSOC").toString()};
    while (elenco.successivo()) nomi << elenco.riga().value("RAGSOC").toString();
    EXPECT_EQ(nomi.size(), 512);
    EXPECT_FALSE(nomi.contains("Cliente 100"));
    EXPECT_EQ(nomi.last(), "Cliente 513");
    // The set drops repeats, so equal sizes mean the walk showed no client twice while closing the
    // gap.
    EXPECT_EQ(QSet<QString>(nomi.begin(), nomi.end()).size(), nomi.size()) << "a client twice";
    EXPECT_EQ(elenco.codiceCorrente(), "00000513");
    // Positions count from 0: 512 clients are left, so the last one stands at 511 although the
    // list was counted at 513.
    EXPECT_EQ(elenco.posizione(), 511);
}

TEST_F(ClientiTest, BrowseNotesAreWrittenOnlyWhenChanged) {
    cliente("1", "Uno");
    ElencoClienti elenco(m_db, {});
    QString campo;
    elenco.Caricadati(campo);
    // An empty order field is replaced by the company name and handed back through the reference,
    // so the caller knows the order in use.
    EXPECT_EQ(campo, "RAGSOC");
    const QDateTime adesso(QDate(2024, 1, 2), QTime(3, 4), Qt::UTC);
    // The empty text from the box and the stored Null count as equal, so nothing is written and
    // the result is false.
    EXPECT_FALSE(SalvaNoteConsultazione(elenco.riga(), "", "", adesso));  // Null stays Null
    EXPECT_TRUE(valore("SELECT NOTE FROM CLIENTI").isNull());
    EXPECT_TRUE(SalvaNoteConsultazione(elenco.riga(), "da richiamare", "", adesso));
    EXPECT_EQ(valore("SELECT NOTE FROM CLIENTI").toString(), "da richiamare");
    // A note that did change also stamps the row with the time passed in.
    EXPECT_EQ(valore("SELECT LASTUPDATE FROM CLIENTI").toDateTime(), adesso);
}

// --- validation --------------------------------------------------------------------------------

TEST_F(ClientiTest, GroupMessageReplacesTheCodeMessage) {
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Occorre definire un gruppo di appartenenza.");
    // The code is empty and the client is marked as head with no group, so two rules fail at once.
    // One box appears, about the group, and the focus goes there.
    const EsitoValidazione e = ValidaDati({"", "Nome", "", "", "", "", true}, m_db, boxes);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.fuoco, CampoValidazione::Gruppo);
    EXPECT_TRUE(boxes.messages().first().startsWith("Attenzione: immissione non valida!!!"));
}

TEST_F(ClientiTest, AnotherHeadOfTheGroupIsNamed) {
    // The apostrophe in the group's name must survive the query that looks for another head.
    cliente("7", "Capo", {{"INSEGNA", "L'Insegna"}, {"CPG", true}});
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Per il gruppo L'Insegna è già stato definito come capogruppo "
                                 "il cliente con codice 7");
    EXPECT_FALSE(ValidaDati({"8", "Nuovo", "L'Insegna", "", "", "", true}, m_db, boxes).ok);
    // The head itself passes.
    test::ScriptedPrompter none;
    // The head found in the table has the same code as the client being checked, so it is not
    // another head and no box is due.
    EXPECT_TRUE(ValidaDati({"7", "Capo", "L'Insegna", "", "", "", true}, m_db, none).ok);
}

TEST_F(ClientiTest, ShortDuplicateVatAsksTwice) {
    cliente("1", "L'Altro", {{"PIVA", "1234567890"}});
    test::ScriptedPrompter boxes;
    // The boxes come in this order: ten digits are too few, and only after a Yes is the number
    // looked up among the other clients. The No to the second question ends the check with the
    // focus on the VAT box.
    boxes.expectMsgBox(ui::vbYes, "La lunghezza della Partita I.V.A. non è corretta.\r"
                                  "Inserire comunque ?")
        .expectMsgBox(ui::vbNo, "Partita I.V.A. già immessa per il cliente [ L'Altro ].\r"
                                "Inserire comunque?");
    const EsitoValidazione e = ValidaDati({"2", "Nuovo", "", "1234567890", "", "", false}, m_db,
                                          boxes);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.fuoco, CampoValidazione::PIva);
}

TEST_F(ClientiTest, DuplicatesAnsweredYesPass) {
    cliente("1", "Stesso Nome", {{"CFISC", "RSSMRA"}, {"TEL_UF", "0123"}});
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbYes, "Codice Fiscale già immesso per il cliente [ Stesso Nome ].")
        .expectMsgBox(ui::vbYes, "Ragione sociale già inserita per il cliente con codice [ 1 ].")
        .expectMsgBox(ui::vbNo, "N. telefono già inserito per il cliente [ Stesso Nome ].");
    // The VAT number has eleven digits and belongs to nobody else, so it raises no box. Tax code,
    // name and telephone each match client 1; a Yes lets the check go on to the next, and the No
    // at the telephone decides the focus.
    const EsitoValidazione e =
        ValidaDati({"2", "Stesso Nome", "", "12345678901", "RSSMRA", "0123", false}, m_db, boxes);
    EXPECT_EQ(e.fuoco, CampoValidazione::TelUf);
    test::ScriptedPrompter none;  // the client itself is no duplicate
    EXPECT_TRUE(ValidaDati({"1", "Stesso Nome", "", "", "RSSMRA", "0123", false}, m_db, none).ok);
}

// --- the list and its search ------------------------------------------------------------------

class ElencoTest : public ClientiTest {
protected:
    // The rows go in before Caricadati so that the list finds them. Beta and Alba share 1 March,
    // which shows where a date search starts from.
    void SetUp() override {
        ClientiTest::SetUp();
        cliente("1", "Alfa", {{"DATA_ULT", QDate(2024, 1, 10)}});
        cliente("2", "Beta", {{"DATA_ULT", QDate(2024, 3, 1)}});
        cliente("3", "D'Angelo", {{"DATA_ULT", QDate(2024, 2, 1)}});
        cliente("4", "Alba", {{"DATA_ULT", QDate(2024, 3, 1)}});
        QString campo = "RAGSOC";
        m_elenco.Caricadati(campo);  // Alba, Alfa, Beta, D'Angelo
    }
    // Returns the name of the client that is current after the search. A search that finds nothing
    // leaves the current client, so its name alone does not prove a match.
    QString ricerca(const QString& campo, const QString& valore, bool indietro, bool esatta) {
        test::ScriptedPrompter none;
        m_elenco.Ricerca(campo, valore, indietro, esatta, none);
        return m_elenco.riga().value("RAGSOC").toString();
    }
    // Built with the fixture, before SetUp inserts the clients, and filled there by Caricadati. As
    // a member of the derived class it is destroyed before the inherited m_db it works on.
    ElencoClienti m_elenco{m_db, {}};
};

TEST_F(ElencoTest, SearchWrapsBothWays) {
    m_elenco.ultimo();
    EXPECT_EQ(ricerca("RAGSOC", "al", false, false), "Alba");  // past the last: from the top
    EXPECT_EQ(ricerca("RAGSOC", "al", false, false), "Alfa");
    // From Alfa at place 1 neither Beta nor D'Angelo matches, so the search starts again at the
    // top and reaches Alba.
    EXPECT_EQ(ricerca("RAGSOC", "al", false, false), "Alba");
    EXPECT_EQ(ricerca("RAGSOC", "al", true, false), "Alfa");  // before the first: from the bottom
    // The leading asterisks let the text match further inside the name; without them it is
    // compared with the beginning. Letter case does not count.
    EXPECT_EQ(ricerca("RAGSOC", "**eta", false, false), "Beta");
    EXPECT_EQ(ricerca("RAGSOC", "d'a", false, false), "D'Angelo");
    EXPECT_EQ(ricerca("CODICE", "2", false, true), "Beta");  // a field the keys did not carry
    EXPECT_EQ(m_elenco.posizione(), 2);
}

TEST_F(ElencoTest, DateRuleAndMessages) {
    // The search starts after the current client. Alba has this date too but is where the list
    // stands, so Beta is found.
    EXPECT_EQ(ricerca("DATA_ULT", "01/03/2024", false, false), "Beta");
    // The exact search starts from the top, not after Beta: going on from Beta would stop at
    // D'Angelo, whose 1 February is also on or after 15 January.
    EXPECT_EQ(ricerca("DATA_ULT", "15/01/2024", false, true), "Alba");  // on or after, first
    m_elenco.primo();
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK, "Data di ricerca non valida")
        .expectMsgBox(ui::vbOK, "Impossibile trovare il cliente richiesto.");
    EXPECT_EQ(m_elenco.Ricerca("DATA_ULT", "31/02/2024", false, false, boxes),
              ElencoClienti::Esito::DataNonValida);
    EXPECT_EQ(m_elenco.Ricerca("RAGSOC", "Zeta", false, false, boxes),
              ElencoClienti::Esito::NonTrovato);
    EXPECT_EQ(boxes.shown().at(1).icon(), ui::vbInformation);
    // A blank value is reported only through the result; neither of the two scripted boxes is for
    // it.
    EXPECT_EQ(m_elenco.Ricerca("RAGSOC", "  ", false, false, boxes),
              ElencoClienti::Esito::ValoreVuoto);
    EXPECT_EQ(m_elenco.posizione(), 0);  // nothing found keeps the client
}

TEST_F(ElencoTest, LetterBarAndEnds) {
    // Letters are numbered from 0 for A to 25 for Z.
    EXPECT_TRUE(m_elenco.Lettera(1));  // B
    EXPECT_EQ(m_elenco.riga().value("RAGSOC").toString(), "Beta");
    EXPECT_FALSE(m_elenco.Lettera(25));  // nothing at Z or after: stays
    EXPECT_EQ(m_elenco.riga().value("RAGSOC").toString(), "Beta");
    m_elenco.ultimo();
    EXPECT_FALSE(m_elenco.successivo());
    EXPECT_EQ(m_elenco.posizione(), 3);
    QString campo = "DATA_ULT";
    m_elenco.Caricadati(campo);
    // The letter bar works on the name order. Under the date order it refuses, although Alba and
    // Alfa do start with A.
    EXPECT_FALSE(m_elenco.Lettera(0));
}

TEST_F(ClientiTest, AgentSeesEachOfHisClientsOnce) {
    cliente("1", "Servito");
    cliente("2", "Altro");
    // Client 1 is tied to agent AG through two rows, so a plain join would list it twice. Client 2
    // belongs to another agent and must not appear.
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('1', 'D1', 'AG')");
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('1', 'D2', 'AG')");
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('2', 'D1', 'XX')");
    // The second argument limits the list to one agent's clients; the other tests pass it empty
    // and see them all.
    ElencoClienti elenco(m_db, "AG");
    QString campo;
    elenco.Caricadati(campo);
    EXPECT_EQ(elenco.conteggio(), 1);
    EXPECT_EQ(elenco.codiceCorrente(), "1");
}

TEST_F(ClientiTest, EmptyListHasNoCurrentClient) {
    ElencoClienti elenco(m_db, {});
    QString campo;
    elenco.Caricadati(campo);
    EXPECT_FALSE(elenco.haCorrente());
    // Even with no client the row can be read, and gives the values of a blank card.
    EXPECT_FALSE(CaricaCampi(elenco.riga()).inattivo);
    // An unknown order field raises a database error. The order field is taken by reference, so
    // the block gives it a named string.
    EXPECT_THROW({ QString c = "NOPE"; elenco.Caricadati(c); }, db::Error);
}

TEST(Recenti, EntriesWithoutBarAreHidden) {
    test::TempFolder dir;
    settings::UserStore store(dir.path() + "/OrdivoWin.ini");
    // With nothing saved yet the result itself is empty, which differs from a list whose entries
    // are hidden.
    EXPECT_FALSE(LeggiRecenti(store));
    // Adding "2|B" again moves it to the front instead of repeating it, which leaves B, C, A.
    for (const char* v : {"1|A", "2|B", "3|C", "2|B"})
        common::AggiornaElencoRecenti(store, kSezioneRecenti, v);
    // Places count from 0, so Pos3 is the fourth entry, after B, C and A. Its text has no bar
    // between code and caption.
    store.save(kSezioneRecenti, "Pos3", "rotto");
    const auto voci = LeggiRecenti(store);
    ASSERT_TRUE(voci);
    EXPECT_EQ((*voci)[0].didascalia, "B");
    EXPECT_EQ((*voci)[1].codice, "3");
    EXPECT_EQ((*voci)[2].didascalia, "A");
    EXPECT_FALSE((*voci)[3].visibile);
    // Nothing was written at this place, and it is hidden in the same way.
    EXPECT_FALSE((*voci)[4].visibile);
}

}  // namespace
}  // namespace ordivo::masterdata
