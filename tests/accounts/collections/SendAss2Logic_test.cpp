// The cheque dispatch lists without windows: the list per option, the totals, the protocol and
// its check, the header, the formulas, the marking of a printed list, the sent lists offered
// for a reprint and the collection list's selection.
#include "accounts/collections/DistintaAssegni.h"
#include "accounts/collections/EleincLogic.h"
#include "accounts/collections/RDistIncLogic.h"
#include "accounts/collections/SendAss2Logic.h"

#include "support/ArchiveFixture.h"
#include "support/QStringPrinter.h"

#include "common/AggiornaStatoOrdine.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

namespace ordivo::accounts {
namespace {

// Values of the totals' cases: "" stands for Null.
struct ContoCase {
    // The id ends up in the test name, where GoogleTest accepts nothing but letters, digits and
    // underscores.
    const char* id;
    // An empty amount is the fixture's way of writing a Null, which is not the same input as "0".
    std::vector<std::array<const char*, 2>> righe;  // currency, amount
    // The expected text is already formatted with a point for thousands and a comma for decimals,
    // as the label shows it.
    const char* totale;
    const char* valuta;
};
const ContoCase kConti[] = {
    {"nothing_picked", {}, "0", "???"},
    {"one_currency", {{"EUR", "1000"}, {"EUR", "234.5"}}, "1.234,50", "EUR"},
    {"null_amount_adds_nothing", {{"EUR", ""}, {"EUR", "10"}}, "10,00", "EUR"},
    {"mixed", {{"EUR", "10"}, {"CHF", "5"}}, " ?????? ", "???"},
};

class ConteggioTest : public ::testing::TestWithParam<ContoCase> {};

TEST_P(ConteggioTest, TotalFollowsTheFirstPickedCurrency) {
    QList<RigaIncasso> righe;
    // The test on the first character of importo tells "" from a number, so the empty amount
    // becomes a null QVariant and the others a double. The allowance stays null and the cash mark
    // "N", as this total does not depend on them.
    for (const auto& [valuta, importo] : GetParam().righe)
        righe.append({valuta, *importo ? QVariant(QString(importo).toDouble()) : QVariant(),
                      QVariant(), "N"});
    const TotaleSelezione t = Conteggio(righe);
    EXPECT_EQ(t.totale, QString::fromUtf8(GetParam().totale));
    EXPECT_EQ(t.valuta, QString::fromUtf8(GetParam().valuta));
}

// The lambda names each instance after its id, so a failure reports "mixed" rather than an index.
INSTANTIATE_TEST_SUITE_P(Totali, ConteggioTest, ::testing::ValuesIn(kConti),
                         [](const auto& info) { return std::string(info.param.id); });

// The total takes the three amounts, 100 + 50 + 30 = 180. Cash takes the S and P rows, 100 + 50 =
// 150, and the allowance follows the same rows, 1.5 + 2 = 3.5, so the 9 on the N row stays out.
// The last row is marked S but has nulls, which must count as zero.
TEST(TotaliPannello, CashAndAllowanceCountRowsMarkedSOrP) {
    const TotaliDistinta t =
        TotaliPannello({{"EUR", 100.0, 1.5, "S"}, {"EUR", 50.0, 2.0, "P"},
                        {"EUR", 30.0, 9.0, "N"}, {"EUR", QVariant(), QVariant(), "S"}});
    EXPECT_DOUBLE_EQ(t.totale, 180);
    EXPECT_DOUBLE_EQ(t.contanti, 150);
    EXPECT_DOUBLE_EQ(t.abbuono, 3.5);
}

// Two ways of handling an apostrophe are checked here. In the notes it becomes an acute accent and
// the line break becomes one space, so the formula stays on one line. In the number and in the
// selection it is doubled, 1'2 giving '1''2', so the value still matches the stored one. The outer
// quotes belong to the values, because they are used as formula text.
TEST(FormuleDistinta, NotesOnOneLineWithAcuteAccentAndItalianMonth) {
    const FormuleDistinta f =
        ValoriDistinta({"F01", "1'2", QDate(2024, 3, 15), "Vedi l'assegno\r\nx", "EUR"});
    EXPECT_EQ(f.note, QString("'Vedi l") + QChar(0xB4) + "assegno x'");
    EXPECT_EQ(f.dataDist, "'15/mar/2024'");
    EXPECT_EQ(f.numDist, "'1''2'");
    EXPECT_EQ(SelezioneDistinta({"F'1", "12", QDate(2024, 3, 15), "", "EUR"}),
              "{RISOLTI.FLAG}='S' AND {RISOLTI.DITTA} = 'F''1' AND {RISOLTI.PROTOCOLLO} = '12' "
              "AND {RISOLTI.DATAINVIO}=Date(2024,3,15)");
}

// Both comparisons include their end day. Without a firm the third condition is dropped altogether
// instead of being compared with an empty code, which is how the list of all firms is obtained.
TEST(Eleinc, SelectionTakesBothEndsAndTheFirmAsLiteral) {
    EXPECT_EQ(SelezioneElencoIncassi(QDate(2024, 1, 1), QDate(2024, 3, 5), "F01"),
              "{risolti.data} >= Date(2024,1,1) AND {risolti.data} <= Date(2024,3,5) AND "
              "{RISOLTI.DITTA}='F01'");
    EXPECT_EQ(SelezioneElencoIncassi(QDate(2024, 1, 1), QDate(2024, 3, 5)),
              "{risolti.data} >= Date(2024,1,1) AND {risolti.data} <= Date(2024,3,5)");
    // The period text carries its own quotes, like the other formula values, and writes the dates
    // day first, unlike the year-first Date() of the selection.
    EXPECT_EQ(PeriodoElencoIncassi(QDate(2024, 1, 1), QDate(2024, 3, 5)),
              "'Periodo dal 01/01/2024 al 05/03/2024'");
}

class DistinteTest : public test::ArchiveTest {
protected:
    // The base SetUp runs first because the statements below need m_db. Emptying the tables makes
    // the ids, counts and orders in the tests depend on nothing but the rows inserted here and in
    // the test itself.
    void SetUp() override {
        ArchiveTest::SetUp();
        for (const char* t : {"RISOLTI", "PAGAM_RISOLTI", "PAGAM", "CLIENTI", "FORNIT", "AGENZIA"})
            m_db.execute(QStringLiteral("DELETE FROM ") + t);
        exec("INSERT INTO FORNIT (COD, RAGSOC, INATTIVO) VALUES ('F01', 'Alfa', 0)");
        exec("INSERT INTO FORNIT (COD, RAGSOC, INATTIVO) VALUES ('F02', 'Beta', 0)");
        // F03 is inactive and F04 has a Null mark; they are there for the list of active firms,
        // which must leave out both.
        exec("INSERT INTO FORNIT (COD, RAGSOC, INATTIVO) VALUES ('F03', 'Chiusa', 1)");
        exec("INSERT INTO FORNIT (COD, RAGSOC, INATTIVO) VALUES ('F04', 'Senza segno', NULL)");
        exec("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Rossi')");
        exec("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'Bianchi')");
    }
    void exec(const QString& sql, const QVariantList& p = {}) {
        m_db.execute(sql, db::ExecuteMode::FailOnError, p);
    }
    // A collection; an empty protocol leaves it unsent.
    void incasso(int id, const char* ditta, const char* cli, const QDate& data, double importo,
                 const char* contanti = "N", const char* flag = "N", const char* prot = "",
                 const QDate& invio = {}, const char* note = "", const char* valuta = "EUR") {
        // DATAASS and DATA receive the same day, so a test cannot tell which of the two a query
        // reads. The allowance is fixed at 0.5, and GRUPPOINVIO is not set, so a new row belongs
        // to no dispatch group.
        exec("INSERT INTO RISOLTI (IDRIS, DITTA, CODCLI, DATAASS, DATA, IMPORTO_VAL, VALUTA, "
             "CONTANTI, FLAG, PROTOCOLLO, DATAINVIO, NOTEINVIO, ABBUONO_VAL) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0.5)",
             {id, ditta, cli, QDateTime(data, {}), QDateTime(data, {}), importo, valuta,
              contanti, flag, *prot ? QVariant(prot) : QVariant(),
              invio.isValid() ? QVariant(QDateTime(invio, {})) : QVariant(), note});
    }
    // The column name is pasted into the statement, as a name cannot be bound, while the id goes
    // in as a parameter. A row that does not exist gives the same null QVariant as a Null column.
    QVariant campo(int id, const char* nome) {
        db::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT %1 FROM RISOLTI WHERE IDRIS = ?").arg(nome),
            db::RecordsetType::Snapshot, {id});
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // Runs the statement built by CaricaIncassi and keeps the order of its rows, so the
    // comparisons check the sorting as well as the choice of rows.
    QList<int> elenco(const SelezioneIncassi& s) {
        const QueryIncassi q = CaricaIncassi(s);
        db::Recordset rs = m_db.openRecordset(q.sql, db::RecordsetType::Snapshot, q.parametri);
        QList<int> id;
        for (; !rs.eof(); rs.moveNext()) id << rs.value(QStringLiteral("IDRIS")).toInt();
        return id;
    }
    // The list used by the registration and staging tests, to be run on the rows of treIncassi.
    // The ids are out of order on purpose of the pick order, and the cheque of 150 equals the two
    // cash rows, 100 + 50. Row 4 belongs to the same firm but is not among the ids.
    DistintaDaStampare distinta(bool definitiva, bool copri) {
        DistintaDaStampare d;
        d.ditta = "F01";
        d.protocollo = "13";
        d.data = QDate(2024, 3, 15);
        d.note = "Vedi l'assegno";
        d.intestazione = "Agenzia";
        d.idRis = {3, 1, 2};
        d.copriContanti = copri;
        d.assegno = {QDate(2024, 3, 14), "Banca Sella", "A-77", 150};
        d.definitiva = definitiva;
        return d;
    }
    // Three of F01 (two cash), one of F01 left out of the list, one of F02 in another list.
    void treIncassi() {
        // Row 1 is plain cash (S), row 2 is cash already covered by a cheque (P) and row 3 is not
        // cash (N), so one list meets the three marks at once.
        incasso(1, "F01", "C1", QDate(2024, 3, 1), 100, "S");
        incasso(2, "F01", "C2", QDate(2024, 3, 2), 50, "P");
        incasso(3, "F01", "C1", QDate(2024, 3, 3), 70, "N");
        incasso(4, "F01", "C1", QDate(2024, 3, 4), 20, "P");
        incasso(5, "F02", "C1", QDate(2024, 3, 4), 20, "N");
        // Rows 4 and 5 start inside a group while the picked rows do not. That makes it visible
        // which rows a new list takes out of the group and which it leaves there.
        exec("UPDATE RISOLTI SET GRUPPOINVIO = 'R' WHERE IDRIS IN (4, 5)");
    }
};

// Bianchi (C2) comes before Rossi (C1), and dates rise within a client, so the firm's order is 2,
// 3, 6, 1. Row 4 is already sent and appears in no list. For the period, row 3 falls one day after
// the end and row 6 one day before the start, while rows 2 and 1 sit exactly on the ends and stay
// in. With all firms the code F01 is passed but has no effect, and row 5 of F02 joins.
TEST_F(DistinteTest, ListPerOptionTakesUnsentRowsByClientNameAndDate) {
    incasso(1, "F01", "C1", QDate(2024, 1, 1), 10);
    incasso(2, "F01", "C2", QDate(2024, 3, 5), 10);
    incasso(3, "F01", "C2", QDate(2024, 3, 6), 10);
    incasso(4, "F01", "C1", QDate(2024, 2, 1), 10, "N", "S", "1", QDate(2024, 2, 2));
    incasso(5, "F02", "C1", QDate(2024, 2, 1), 10);
    incasso(6, "F01", "C1", QDate(2023, 12, 31), 10);
    struct Caso { const char* id; SelezioneIncassi s; QList<int> attesi; };
    const Caso casi[] = {
        {"firm", {OpzioneIncassi::Ditta, "F01", {}, {}, {}}, {2, 3, 6, 1}},
        {"client", {OpzioneIncassi::Cliente, "F01", "C2", {}, {}}, {2, 3}},
        {"period_both_ends",
         {OpzioneIncassi::Periodo, "F01", {}, QDate(2024, 1, 1), QDate(2024, 3, 5)}, {2, 1}},
        {"all_firms", {OpzioneIncassi::TutteLeDitte, "F01", {}, {}, {}}, {2, 3, 6, 1, 5}},
    };
    for (const Caso& c : casi) EXPECT_EQ(elenco(c.s), c.attesi) << c.id;

    // Picked rows read through the list as the window opens it, in the order picked.
    const QueryIncassi q = CaricaIncassi({OpzioneIncassi::Ditta, "F01", {}, {}, {}});
    // The dynaset is opened from the same statement and parameters as the list, and its bookmarks
    // are then used on that same recordset.
    db::Recordset lista = db::openPagedDynaset(m_db, q.sql, q.parametri);
    QList<db::Bookmark> scelte;
    // Prepending reverses the list order 2, 3, 6, 1, so the expected ids 1, 6, 3, 2 can come out
    // only if IdScelti follows the bookmarks and not the rows.
    for (lista.moveFirst(); !lista.eof(); lista.moveNext()) scelte.prepend(lista.bookmark());
    EXPECT_EQ(IdScelti(lista, scelte), (QList<int>{1, 6, 3, 2}));
    const QList<RigaIncasso> righe = RigheScelte(lista, scelte.mid(0, 1));
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].valuta, "EUR");
    EXPECT_DOUBLE_EQ(righe[0].importo.toDouble(), 10);
}

// The proposal is the highest protocol sent by the firm in the year of the given date, plus one.
// Protocols are text but are compared as numbers: of "7" and "12" the highest is 12, giving 13,
// where a text comparison would pick "7" and give 8. The unsent 50 and the 60 of F02 do not count.
TEST_F(DistinteTest, ProposalCountsTheYearOfTheListByValue) {
    struct Caso { const char* id; const char* data; const char* atteso; };
    const Caso prima[] = {{"none", "15/03/2024", "1"}};
    // Asked before any row exists, so the numbering starts from 1.
    EXPECT_EQ(common::CalcolaProtocolloRiba(m_db, "F01", prima[0].data), prima[0].atteso);
    incasso(1, "F01", "C1", QDate(2024, 1, 1), 10, "N", "S", "7", QDate(2024, 1, 10));
    incasso(2, "F01", "C1", QDate(2024, 1, 1), 10, "N", "S", "12", QDate(2024, 2, 10));
    // The collection is dated 2024 but was sent in 2023, and it counts for 2023, giving 41. The
    // year is therefore that of DATAINVIO, not of the collection.
    incasso(3, "F01", "C1", QDate(2024, 1, 1), 10, "N", "S", "40", QDate(2023, 2, 10));
    incasso(4, "F01", "C1", QDate(2024, 1, 1), 10, "N", "N", "50", QDate(2024, 2, 10));
    incasso(5, "F02", "C1", QDate(2024, 1, 1), 10, "N", "S", "60", QDate(2024, 2, 10));
    const Caso casi[] = {{"seven_and_twelve", "15/03/2024", "13"},
                         {"other_year_ignored", "01/06/2023", "41"},
                         {"next_year_starts_again", "02/01/2025", "1"}};
    for (const Caso& c : casi)
        EXPECT_EQ(common::CalcolaProtocolloRiba(m_db, "F01", c.data), c.atteso) << c.id;
}

// Numbers are compared by value, so "12" clashes with the stored "0012". Other texts are compared
// without outer blanks or regard to case, so " a1 " clashes with "A1". A protocol made of blanks
// is refused as empty, and the same number is accepted again in another year.
TEST_F(DistinteTest, ProtocolCheckRefusesEmptyAndTheSameValue) {
    incasso(1, "F01", "C1", QDate(2024, 1, 1), 10, "N", "S", "0012", QDate(2024, 2, 10));
    incasso(2, "F01", "C1", QDate(2024, 1, 1), 10, "N", "S", "A1", QDate(2024, 2, 10));
    const QString usato =
        "Protocollo già utilizzato nell'anno specificato per la ditta selezionata";
    struct Caso { const char* id; const char* prot; const char* data; QString esito; };
    const Caso casi[] = {
        {"empty", "  ", "15/03/2024", "Progressivo non valido"},
        {"same_value", "12", "15/03/2024", usato},
        {"same_text", " a1 ", "15/03/2024", usato},
        {"other_year", "12", "15/03/2025", {}},
        {"free", "13", "15/03/2024", {}},
    };
    // The check returns a message only when it refuses, so value_or turns acceptance into the
    // empty text that the last two cases expect.
    for (const Caso& c : casi)
        EXPECT_EQ(ControllaProtocollo(m_db, "F01", c.prot, c.data).value_or(QString()), c.esito)
            << c.id;
}

// The labels for mail and fax are printed even when the fields are Null, and the text after
// "Email:" keeps its three blanks. Postcode and town share a line, so the header has five lines in
// any comparison made here.
TEST_F(DistinteTest, HeaderOfAnAgencyWithoutMailAndFax) {
    exec("INSERT INTO AGENZIA (COD, RAG, IND, CAP, LOC, TEL) VALUES "
         "('A1', 'Agenzia Uno', 'Via Roma 1', '20100', 'Milano', '02 123')");
    db::Recordset rs = m_db.openRecordset("SELECT * FROM AGENZIA", db::RecordsetType::Snapshot);
    EXPECT_EQ(IntestazioneAgenzia(rs).split("\r\n"),
              (QStringList{"Agenzia Uno", "Via Roma 1", "20100 Milano", "Email:   ",
                           "Tel:02 123 Fax:"}));
}

TEST_F(DistinteTest, AgencyOfTheFirstDueDate) {
    incasso(1, "F01", "C1", QDate(2024, 1, 1), 10);
    exec("INSERT INTO PAGAM (IDPAG, CODCLI, DITTA, AGENZIA) VALUES (8, 'C1', 'F01', 'A2')");
    exec("INSERT INTO PAGAM (IDPAG, CODCLI, DITTA, AGENZIA) VALUES (9, 'C1', 'F01', 'A3')");
    exec("INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS) VALUES (9, 1)");
    // The link to due date 8 is inserted after the one to 9, yet the agency of 8 is expected. The
    // lower number decides, not the order of insertion.
    exec("INSERT INTO PAGAM_RISOLTI (IDPAG, IDRIS) VALUES (8, 1)");
    EXPECT_EQ(AgenziaIncasso(m_db, 1), "A2");
    // A collection without linked due dates gives an empty code rather than an error.
    EXPECT_EQ(AgenziaIncasso(m_db, 2), "");
}

// Registering a definitive list marks the three picked rows as sent and puts them in the group
// with protocol, date and notes. The cheque is written on the cash rows alone, which become P, so
// row 3 keeps its N and no cheque number.
TEST_F(DistinteTest, DefinitiveCoveredListMarksItsRowsOnly) {
    treIncassi();
    const DistintaDaStampare d = distinta(true, true);
    RegistraDistinta(m_db, d);
    for (const int id : {1, 2, 3}) {
        EXPECT_EQ(campo(id, "FLAG").toString(), "S") << id;
        EXPECT_EQ(campo(id, "GRUPPOINVIO").toString(), "R") << id;
        EXPECT_EQ(campo(id, "PROTOCOLLO").toString(), "13") << id;
        EXPECT_EQ(campo(id, "DATAINVIO").toDate(), QDate(2024, 3, 15)) << id;
        // The stored notes keep the apostrophe, unlike the formula text, and end with an added
        // blank.
        EXPECT_EQ(campo(id, "NOTEINVIO").toString(), "Vedi l'assegno ") << id;
    }
    for (const int id : {1, 2}) {
        EXPECT_EQ(campo(id, "CONTANTI").toString(), "P") << id;
        EXPECT_EQ(campo(id, "NUMERO2").toString(), "A-77") << id;
        EXPECT_EQ(campo(id, "BANCA2").toString(), "Banca Sella") << id;
        // Each covered row holds the whole cheque amount, 150, and not its own share of 100 or 50;
        // adding up this column would count the cheque twice.
        EXPECT_DOUBLE_EQ(campo(id, "IMPASS2_VAL").toDouble(), 150) << id;
        EXPECT_EQ(campo(id, "DATAASS2").toDate(), QDate(2024, 3, 14)) << id;
    }
    EXPECT_EQ(campo(3, "CONTANTI").toString(), "N");
    EXPECT_TRUE(campo(3, "NUMERO2").isNull());
    // The firm's row left out leaves the group; another firm's list keeps it.
    EXPECT_EQ(campo(4, "GRUPPOINVIO").toString(), "");
    EXPECT_EQ(campo(4, "FLAG").toString(), "N");
    // Leaving the group does not touch the cash mark: row 4 was covered before and still is.
    EXPECT_EQ(campo(4, "CONTANTI").toString(), "P");
    EXPECT_EQ(campo(5, "GRUPPOINVIO").toString(), "R");

    const QString ini = settings::PathArchivi + "Dati.INI";
    // The flag chooses the key: false writes under the firm's code, ProtF01, and true under
    // ProtVARIE whatever the firm. The two numbers therefore do not overwrite each other.
    ScriviProtocolloDistinta(ini, d.ditta, false, d.protocollo);
    ScriviProtocolloDistinta(ini, d.ditta, true, "14");
    // The file is opened after both writes, so the values read are those that reached the disk.
    const settings::ProfileFile dati(ini);
    EXPECT_EQ(dati.readString("PartiteAperte", "ProtF01", ""), "13");
    EXPECT_EQ(dati.readString("PartiteAperte", "ProtVARIE", ""), "14");
}

// A provisional list stores protocol and date but leaves FLAG at N, so the rows can still be sent.
// Cash marks go back to S for the printed rows, including row 2, which was P before the list,
// while the cheque number stays on them.
TEST_F(DistinteTest, ProvisionalListWritesTheListButGivesTheCashBack) {
    treIncassi();
    RegistraDistinta(m_db, distinta(false, true));
    for (const int id : {1, 2, 3}) {
        EXPECT_EQ(campo(id, "FLAG").toString(), "N") << id;
        EXPECT_EQ(campo(id, "PROTOCOLLO").toString(), "13") << id;
        EXPECT_EQ(campo(id, "DATAINVIO").toDate(), QDate(2024, 3, 15)) << id;
    }
    EXPECT_EQ(campo(1, "CONTANTI").toString(), "S");
    EXPECT_EQ(campo(2, "CONTANTI").toString(), "S");
    EXPECT_EQ(campo(2, "NUMERO2").toString(), "A-77");
    // A covered row of the firm that was not printed keeps its mark.
    EXPECT_EQ(campo(4, "CONTANTI").toString(), "P");
    // Still listed to be sent.
    EXPECT_EQ(elenco({OpzioneIncassi::Ditta, "F01", {}, {}, {}}).size(), 4);
}

// Printing without cover undoes an earlier one: row 2 goes from P back to S, and no cheque data is
// written although the list carries some.
TEST_F(DistinteTest, UncoveredListGivesCoveredRowsBackTheirCash) {
    treIncassi();
    RegistraDistinta(m_db, distinta(true, false));
    EXPECT_EQ(campo(2, "CONTANTI").toString(), "S");
    EXPECT_TRUE(campo(2, "NUMERO2").isNull());
}

// The 300 characters make the registration fail while it is writing. Row 4 must still be in its
// group, as the clearing of the group and the marking of the rows have to be undone together;
// otherwise a failed print would leave a half-changed list.
TEST_F(DistinteTest, AFailureBeforeTheCommitLeavesEveryRow) {
    treIncassi();
    DistintaDaStampare d = distinta(true, true);
    d.note = QString(300, u'x');  // longer than the field holds
    EXPECT_THROW(RegistraDistinta(m_db, d), db::Error);
    EXPECT_EQ(campo(4, "GRUPPOINVIO").toString(), "R");
    for (const int id : {1, 2, 3}) {
        EXPECT_EQ(campo(id, "FLAG").toString(), "N") << id;
        EXPECT_TRUE(campo(id, "PROTOCOLLO").isNull()) << id;
        EXPECT_TRUE(campo(id, "DATAINVIO").isNull()) << id;
    }
    EXPECT_EQ(campo(1, "CONTANTI").toString(), "S");
}

// The scratch copy shows rows as the printed list needs them. Row 1 is already P there, even for a
// provisional list, because the cash is given back at registration and not here. Row 3 has no
// cheque, hence the empty last field, and rows 4 and 5 are not copied.
TEST_F(DistinteTest, StagingCopiesThePickedRowsAsTheListMarksThem) {
    treIncassi();
    PreparaStampaDistinta(m_db, scratchFile(), distinta(false, true));
    db::Database scratch = db::Database::open(scratchFile());
    db::Recordset rs = scratch.openRecordset(
        "SELECT IDRIS, CONTANTI, GRUPPOINVIO, PROTOCOLLO, NUMERO2 FROM RISOLTI ORDER BY IDRIS",
        db::RecordsetType::Snapshot);
    QStringList righe;
    for (; !rs.eof(); rs.moveNext())
        righe << QStringList{rs.value(0).toString(), rs.value(1).toString(),
                             rs.value(2).toString(), rs.value(3).toString(),
                             rs.value(4).toString()}.join('|');
    EXPECT_EQ(righe, (QStringList{"1|P|R|13|A-77", "2|P|R|13|A-77", "3|N|R|13|"}));
    // The agency header travels in its own table, beside the rows, for the layout to read.
    db::Recordset testi = scratch.openRecordset("SELECT TESTORTF FROM TESTI",
                                                db::RecordsetType::Snapshot);
    ASSERT_FALSE(testi.eof());
    EXPECT_EQ(testi.value(0).toString(), "Agenzia");
    // The main rows are untouched until the list is registered.
    EXPECT_TRUE(campo(1, "PROTOCOLLO").isNull());
}

// Rows 1 and 2 agree in protocol, date and notes and become one entry, while rows 3 and 4 differ
// in the notes alone and stay two. Row 6 is unsent and row 7 is of another firm, so neither is
// offered. Order is by date and not by protocol: the two lists numbered 1 are of different years.
TEST_F(DistinteTest, SentListsAreDistinctNewestFirst) {
    incasso(1, "F01", "C1", QDate(2024, 1, 1), 10, "N", "S", "1", QDate(2024, 1, 10), "a");
    incasso(2, "F01", "C1", QDate(2024, 1, 1), 10, "N", "S", "1", QDate(2024, 1, 10), "a");
    incasso(3, "F01", "C1", QDate(2024, 1, 1), 10, "N", "S", "2", QDate(2024, 3, 15), "a");
    incasso(4, "F01", "C1", QDate(2024, 1, 1), 10, "N", "S", "2", QDate(2024, 3, 15), "b");
    incasso(5, "F01", "C1", QDate(2024, 1, 1), 10, "N", "S", "1", QDate(2023, 5, 2), "");
    incasso(6, "F01", "C1", QDate(2024, 1, 1), 10, "N", "N", "3", QDate(2024, 4, 1), "");
    incasso(7, "F02", "C1", QDate(2024, 1, 1), 10, "N", "S", "9", QDate(2024, 4, 1), "");
    QStringList viste;
    // The blank is always added, so the entry with empty notes ends with one.
    for (const DistintaElencata& d : DistinteInviate(m_db, "F01"))
        viste << d.descrizione + " " + d.distinta.note;
    EXPECT_EQ(viste, (QStringList{"N. 2 DEL 15/03/2024 a", "N. 2 DEL 15/03/2024 b",
                                  "N. 1 DEL 10/01/2024 a", "N. 1 DEL 02/05/2023 "}));
}

// A firm counts as active only with an explicit 0: the 1 of F03 and the Null of F04 are both left
// out.
TEST_F(DistinteTest, ActiveFirmsLeaveOutInactiveAndUnmarked) {
    QStringList nomi;
    for (const DittaElenco& d : DitteAttive(m_db)) nomi << d.ragSoc;
    EXPECT_EQ(nomi, (QStringList{"Alfa", "Beta"}));
}

}  // namespace
}  // namespace ordivo::accounts
