// Verification and import of received collections and due dates on a real archive, the
// received file made as the export makes it; no windows.
#include "exchange/duedates/FImpScadIncLogicIncassi.h"
#include "exchange/duedates/FImpScadIncLogicScadenze.h"

#include "ImpArchive.h"
#include "TrasfArchive.h"

#include "support/ArchiveFixture.h"
#include "support/ReportLines.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace ordivo::exchange {
namespace {

using test::Scad;

// First column of the first row. No row gives an invalid QVariant, so where a test must show that
// a row is gone it asks for COUNT(*), which returns a row even for zero.
QVariant valore(db::Database& db, const QString& sql, const QVariantList& p = {}) {
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, p);
    return rs.eof() ? QVariant() : rs.value(0);
}

// The table name is joined into the SQL as text, because a parameter can stand for a value but not
// for a table.
int conta(db::Database& db, const QString& tabella) {
    return valore(db, "SELECT COUNT(*) FROM " + tabella).toInt();
}

// Plays both ends of a transfer: m_db is the receiving archive, m_peer the sender's file while a
// test fills it. Once the rows are written, ricevi() closes m_peer and opens the file for import;
// from then on a test works through FileImportazione::db().
class ImportTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        m_ricevuto = m_dir.file("incassi.ovy");
        m_peer = test::fileVuoto(m_db, m_ricevuto);
    }
    // The peer's file as received, copied for the window's life.
    FileImportazione ricevi() {
        // Closed before the copy is taken, so that what the test wrote is in the file. Rows for
        // the peer must therefore be written before ricevi().
        m_peer.close();
        return FileImportazione::apri(m_ricevuto, localFolder());
    }
    // Read when ricevi() is called, so a test can point it at another file first.
    QString m_ricevuto;
    db::Database m_peer;
};

// ---- collection verification ----

struct VerificaCase {
    // The defaults describe a due date that matches the local one, so a row of the table states
    // only what differs.
    const char* id;
    double incassato;        // on the file's due date, base currency
    double importoFile = 100;
    const char* cliente = "C01";
    bool fattura = true;     // the file's due date has its invoice date
    bool doppia = false;     // a second local due date with the same key
    // Empty when no anomaly is expected, else the two-letter code.
    const char* codice = "";
    // Key of the local due date expected to be found, -1 for none.
    int dest = 1;
};

const VerificaCase kVerifica[] = {
    {"fits_the_open_part", 70},
    {"over_by_a_cent", 70.01, 100, "C01", true, false, "OF"},
    {"over_by_less_than_half_a_cent", 70.004},
    {"well_over", 75, 100, "C01", true, false, "OF"},
    {"amount_differs", 10, 99, "C01", true, false, "IM"},
    {"not_found", 10, 100, "C09", true, false, "NF", -1},
    // Without the invoice date only client, firm and due date count.
    {"no_invoice_date", 10, 100, "C01", false},
    {"two_equal_locals_take_the_first", 10, 100, "C01", true, true},
};

class VerificaTest : public ImportTest, public ::testing::WithParamInterface<VerificaCase> {};

TEST_P(VerificaTest, CodesEachSettledDueDate) {
    const VerificaCase& c = GetParam();
    // The currency has two decimals (NDEC 2), which is what the cent cases are stated for.
    m_db.execute("INSERT INTO VALUTE (VALUTA,TIPO,NDEC) VALUES ('Euro','1',2)",
                 db::ExecuteMode::FailOnError);
    test::scriviScad(m_db, Scad{1});
    // The second local due date differs only in its key, so nothing but the order can decide
    // between them, and 1 is expected.
    if (c.doppia) test::scriviScad(m_db, Scad{2});
    Scad f{50, c.cliente};
    f.importoVal = c.importoFile;
    // The number is changed as well as the date removed: the match is still expected, so without a
    // date the number must not be compared.
    if (!c.fattura) {
        f.datfat = QVariant();
        f.numfat = QStringLiteral("altro");
    }
    test::scriviScad(m_peer, f);
    test::scriviIncasso(m_peer, 70, c.incassato);
    // Two links whose sum is the amount collected.
    test::scriviLegame(m_peer, 50, 70, c.incassato / 4, 2);
    // For 70 collected, the first link is 17.5 at factor 2, that is 35, and this one is 35. Adding
    // the links without the factor would give 52.5.
    test::scriviLegame(m_peer, 50, 70, c.incassato / 2);
    FileImportazione file = ricevi();
    const VerificaIncassiEsito e = VerificaIncassi(m_db, file.db());
    // Two links to one due date make one row, not two. ASSERT, since the lines below index it.
    ASSERT_EQ(e.righe.size(), 1u);
    EXPECT_EQ(e.righe[0].TESTO, QString::fromLatin1(c.codice));
    EXPECT_EQ(e.righe[0].IDDEST, c.dest);
    EXPECT_DOUBLE_EQ(e.righe[0].IMPORTO, c.incassato);
    // The work table holds what was found, the sum as text; the list shows the coded ones.
    EXPECT_EQ(valore(file.db(), "SELECT TESTO FROM APPOGGIO").toString(),
              QString::fromLatin1(c.codice));
    // "Not found" has two forms: -1 in the returned row, Null in the work table.
    EXPECT_EQ(valore(file.db(), "SELECT IDDEST FROM APPOGGIO"),
              c.dest < 0 ? QVariant() : QVariant(c.dest));
    // Rows with an empty code stay in APPOGGIO but are left out of this list.
    db::Recordset lista = file.db().openRecordset(QueryAnomalieIncassi());
    EXPECT_EQ(lista.recordCount(), *c.codice ? 1 : 0);
    EXPECT_EQ(e.didascalia,
              *c.codice ? QString("Le seguenti 1 scadenze saldate dagli incassi importati "
                                  "presentano delle anomalie.")
                        : QString("Nessuna anomalia rilevata sugli incassi da importare."));
}

INSTANTIATE_TEST_SUITE_P(Casi, VerificaTest, ::testing::ValuesIn(kVerifica),
                         [](const auto& info) { return std::string(info.param.id); });

// More due dates than a lookup block holds, compared three ways and interleaved: each is
// coded, and the work table written, as if it were the only one.
TEST_F(ImportTest, ManyDueDatesAreCodedEachAsAlone) {
    constexpr int kScadenze = 150;
    m_db.execute("INSERT INTO VALUTE (VALUTA,TIPO,NDEC) VALUES ('Euro','1',2)",
                 db::ExecuteMode::FailOnError);
    test::scriviIncasso(m_peer, 70, 1000);
    // The code follows i % 4 and the way of matching i % 3, so all twelve combinations occur. Row
    // 5, for example, is "OF" without an invoice number: local key 6, file key 1005.
    const char* const kCodici[] = {"", "OF", "IM", "NF"};
    for (int i = 0; i < kScadenze; ++i) {
        Scad locale{1 + i};
        // Each pair has a due date of its own, so a row can match only its own partner and a
        // mix-up between rows shows as a wrong IDDEST.
        locale.scadenza = QDate(2026, 1, 1).addDays(i);
        Scad f{1000 + i};
        f.scadenza = locale.scadenza;
        if (i % 3 == 1) {  // no invoice date: client, firm and due date only
            f.datfat = QVariant();
            f.numfat = QStringLiteral("altro");
        } else if (i % 3 == 2) {  // no invoice number on either side
            // Null on the local side and an empty text in the file must count as the same invoice
            // number.
            locale.numfat = QVariant();
            f.numfat = QString();
        }
        const QString codice = QString::fromLatin1(kCodici[i % 4]);
        if (codice == "IM") f.importoVal = 99;
        // "NF" is produced by leaving the local due date out.
        if (codice != "NF") test::scriviScad(m_db, locale);
        test::scriviScad(m_peer, f);
        // 75 goes over the open 70 and gives "OF"; 70 fits exactly.
        test::scriviLegame(m_peer, 1000 + i, 70, codice == "OF" ? 75 : 70);
    }
    FileImportazione file = ricevi();
    const VerificaIncassiEsito e = VerificaIncassi(m_db, file.db());
    ASSERT_EQ(e.righe.size(), size_t(kScadenze));
    // No ORDER BY: the loop below also relies on the work table being read in the order of the
    // returned rows.
    db::Recordset lavoro = file.db().openRecordset("SELECT IDPAG,IDDEST,TESTO FROM APPOGGIO",
                                                   db::RecordsetType::Snapshot);
    ASSERT_EQ(lavoro.recordCount(), kScadenze);
    int anomalie = 0;
    for (int i = 0; i < kScadenze; ++i, lavoro.moveNext()) {
        const QString codice = QString::fromLatin1(kCodici[i % 4]);
        const RigaAppoggio& r = e.righe[size_t(i)];
        // ASSERT, because once the order is off all later comparisons would fail too.
        ASSERT_EQ(r.IDPAG, 1000 + i);
        EXPECT_EQ(r.TESTO, codice) << i;
        EXPECT_EQ(r.IDDEST, codice == "NF" ? -1 : 1 + i) << i;
        EXPECT_EQ(lavoro.value(0).toInt(), r.IDPAG) << i;
        EXPECT_EQ(lavoro.value(1), r.IDDEST < 0 ? QVariant() : QVariant(r.IDDEST)) << i;
        EXPECT_EQ(lavoro.value(2).toString(), codice) << i;
        if (!codice.isEmpty()) ++anomalie;
    }
    // Of the 150 rows 38 are without a code, which leaves 112 anomalies.
    EXPECT_EQ(e.anomalie, anomalie);
}

TEST_F(ImportTest, TheReceivedFileIsNeverWritten) {
    test::scriviScad(m_db, Scad{1});
    test::scriviScad(m_peer, Scad{50});
    test::scriviIncasso(m_peer, 70, 50);
    test::scriviLegame(m_peer, 50, 70, 50);
    m_peer.close();
    // Set after m_peer is closed, as the fixture still had to write its rows until then.
    QFile::setPermissions(m_ricevuto, QFile::ReadOwner);  // as on read-only media
    // Hashes the whole content, so even a change that leaves the rows alike would show.
    auto impronta = [this] {
        QFile f(m_ricevuto);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    };
    const QByteArray prima = impronta();
    FileImportazione file = ricevi();
    EXPECT_EQ(file.note(), "Note del mittente");
    const VerificaIncassiEsito e = VerificaIncassi(m_db, file.db());
    // Verification and import do write to the database they are given: the work table is filled
    // and the new keys are noted in it. The unchanged hash shows that this goes to the local copy.
    ImportaIncassi(m_db, file.db(), e, false);
    EXPECT_EQ(conta(m_db, "RISOLTI"), 1);
    EXPECT_EQ(impronta(), prima);
    // Made writable again, since on some platforms a read-only file cannot be deleted with its
    // folder.
    QFile::setPermissions(m_ricevuto, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(ImportTest, AFileLackingATableOrTheNotesIsRefused) {
    m_peer.dropTable("APPOGGIO");
    EXPECT_THROW(ricevi(), db::Error);
    // A fresh, complete file under another name, so that the missing notes are the only reason
    // left for a refusal.
    m_peer = test::fileVuoto(m_db, m_dir.file("scadenze.ovy"));
    m_peer.deleteProperty({}, {}, "Annotazioni");
    m_ricevuto = m_dir.file("scadenze.ovy");
    // try and catch instead of EXPECT_THROW, because the error number is checked as well;
    // ADD_FAILURE covers the case in which nothing is thrown.
    try {
        ricevi();
        ADD_FAILURE() << "opened";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::PropertyNotFound);
    }
}

// Follows the anomalies the whole way to paper: verification fills the work table, StagingAnomalie
// writes its list into the scratch file, and the report layout prints from there.
TEST_F(ImportTest, ThePrintShowsTheStagedAnomalies) {
    test::scriviScad(m_db, Scad{1});
    test::scriviScad(m_peer, Scad{50});
    test::scriviScad(m_peer, Scad{51, "C09"});
    test::scriviIncasso(m_peer, 70, 90);
    test::scriviLegame(m_peer, 50, 70, 80);  // over the open 70
    test::scriviLegame(m_peer, 51, 70, 10);
    FileImportazione file = ricevi();
    VerificaIncassi(m_db, file.db());
    db::Recordset lista = file.db().openRecordset(QueryAnomalieIncassi());
    // Returns the number of rows staged: one "OF" for 80 over the open 70, one "NF" for client
    // C09.
    EXPECT_EQ(StagingAnomalie(lista, scratchFile()), 2);
    const QStringList righe = ordivo::test::firstPageLines(
        m_db, ORDIVO_REPORT_LAYOUTS_DIR "/anomincassi.rpt", scratchFile(),
        {kTabellaAnomalie}, {});
    const QString testo = righe.join('\n');
    // The printed fields of a line are separated by tabs, and the date is in day-first form.
    EXPECT_TRUE(testo.contains("OF\tC01\t01/12/2026")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("NF\tC09")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("100,00\t30,00")) << testo.toStdString();
}

// ---- collection import: one local due date taking 50 ----

struct AggiornaCase {
    // The first group of fields is what the test writes, the second what the local due date must
    // hold afterwards.
    const char* id;
    // The amount and the paid part are in the document currency; the collected amount is in the
    // base currency, and fattconv leads from one to the other.
    double importoVal, pagatoVal, fattconv, incassato;
    QVariant notaLocale, notaFile, dataLocale, dataFile;
    double pagato, valProv, valProvSub;
    const char* saldata;
    QVariant nota, data;
};

// Defined above kAggiorna because that table copies it, and globals of one file are initialised in
// the order they are written.
const QVariant kNull;
// Commissions follow the paid share of 10 and 4: 30 + 50 = 80 of 100 gives 8 and 3.2. At factor
// two the 50 collected counts as 25, so 55 is paid and they become 5.5 and 2.2. With an amount of
// zero there is no share to take, and they are due in full. The state is "S" when nothing is left
// open, else "P". Notes are joined as "A - B", but a blank local note leaves the file's alone; a
// local payment date stays, and only a Null one takes the file's.
const AggiornaCase kAggiorna[] = {
    {"proportional_commissions", 100, 30, 1, 50, "A", "B", test::giorno("2026-03-10"),
     test::giorno("2026-03-05"), 80, 8, 3.2, "P", "A - B", test::giorno("2026-03-10")},
    // The collected base amount is taken back to the document currency.
    {"factor_two", 100, 30, 2, 50, "", "B", kNull, test::giorno("2026-03-05"), 55, 5.5, 2.2,
     "P", "B", test::giorno("2026-03-05")},
    {"factor_zero_is_one", 100, 30, 0, 50, "A", "", kNull, kNull, 80, 8, 3.2, "P", "A - ",
     kNull},
    {"amount_zero_gives_full_commissions", 0, 0, 1, 50, kNull, kNull, kNull, kNull, 50, 10, 4,
     "S", kNull, kNull},
    {"settled_in_full", 100, 30, 1, 70, kNull, "B", kNull, kNull, 100, 10, 4, "S", "B", kNull},
    // Single precision would lose the cents here.
    {"large_amount_to_the_cent", 2000000, 1234567.89, 1, 0.01, kNull, kNull, kNull, kNull,
     1234567.9, 6.1728395, 2.4691358, "P", kNull, kNull},
};

class AggiornaTest : public ImportTest, public ::testing::WithParamInterface<AggiornaCase> {};

TEST_P(AggiornaTest, TheLocalDueDateTakesTheCollection) {
    const AggiornaCase& c = GetParam();
    Scad l{1};
    l.importoVal = c.importoVal;
    l.pagatoVal = c.pagatoVal;
    l.fattconv = c.fattconv;
    l.annot = c.notaLocale;
    l.datpag = c.dataLocale;
    test::scriviScad(m_db, l);
    Scad f{50};
    f.annot = c.notaFile;
    f.datpag = c.dataFile;
    test::scriviScad(m_peer, f);
    test::scriviIncasso(m_peer, 70, c.incassato);
    test::scriviLegame(m_peer, 50, 70, c.incassato);
    FileImportazione file = ricevi();
    // The verification's codes are not what this case is about.
    VerificaIncassiEsito v;
    // Built by hand: file due date 50 goes to local 1 with no code. An empty TESTO makes the
    // import update the local row even where the real verification would report an anomaly, as for
    // the amount of zero.
    v.righe.push_back({50, c.incassato, 1, {}});
    const RiepilogoImport r = ImportaIncassi(m_db, file.db(), v, false);
    EXPECT_EQ(r.aggiunti, 1);
    db::Recordset rs = m_db.openRecordset("SELECT * FROM PAGAM WHERE IDPAG=1");
    // A factor of zero counts as one, in the expected base amounts as in the import.
    const double fc = c.fattconv == 0 ? 1 : c.fattconv;
    EXPECT_DOUBLE_EQ(rs.value("PAGATO_VAL").toDouble(), c.pagato);
    EXPECT_DOUBLE_EQ(rs.value("PARTESALDATA_VAL").toDouble(), c.pagato);
    // The open part may go below zero: with an amount of zero and 50 collected it is -50.
    EXPECT_DOUBLE_EQ(rs.value("PARTEAPERTA_VAL").toDouble(), c.importoVal - c.pagato);
    // Commissions are compared within 1e-4, the amounts above as exactly equal doubles.
    EXPECT_NEAR(rs.value("VALPROV_VAL").toDouble(), c.valProv, 1e-4);
    EXPECT_NEAR(rs.value("VALPROVSUB_VAL").toDouble(), c.valProvSub, 1e-4);
    EXPECT_DOUBLE_EQ(rs.value("PAGATO").toDouble(), c.pagato * fc);
    EXPECT_DOUBLE_EQ(rs.value("PARTEAPERTA").toDouble(), (c.importoVal - c.pagato) * fc);
    EXPECT_EQ(rs.value("SALDATA").toString(), c.saldata);
    EXPECT_EQ(rs.value("ANNOT"), c.nota);
    EXPECT_EQ(rs.value("DATPAG").toDate(), c.data.toDate());
    // Needed beside the date comparison, which sees only an invalid date on either side when the
    // field is Null.
    EXPECT_EQ(rs.value("DATPAG").isNull(), c.data.isNull());
    // The collection arrives once under a new key, linked to the local due date.
    EXPECT_EQ(conta(m_db, "RISOLTI"), 1);
    const int idRis = valore(m_db, "SELECT IDRIS FROM RISOLTI").toInt();
    EXPECT_EQ(valore(m_db, "SELECT IDPAG FROM PAGAM_RISOLTI WHERE IDRIS=?", {idRis}), 1);
    // The new key is noted as text in F1 of the file's own row, so it can be found again for
    // further links of the same collection.
    EXPECT_EQ(valore(file.db(), "SELECT F1 FROM RISOLTI").toString(), QString::number(idRis));
}

INSTANTIATE_TEST_SUITE_P(Casi, AggiornaTest, ::testing::ValuesIn(kAggiorna),
                         [](const auto& info) { return std::string(info.param.id); });

// D50 clean, D51 not found. R70 settles both, R71 only D51.
class SostituzioneTest : public ImportTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        test::scriviScad(m_db, Scad{1});
        test::scriviScad(m_peer, Scad{50});
        test::scriviScad(m_peer, Scad{51, "C09"});
        test::scriviIncasso(m_peer, 70, 30);
        test::scriviIncasso(m_peer, 71, 5, "C09");
        // R70's 30 is split 20 and 10 over the two due dates, so skipping D51 must drop one link
        // but keep the collection.
        test::scriviLegame(m_peer, 50, 70, 20);
        test::scriviLegame(m_peer, 51, 70, 10);
        test::scriviLegame(m_peer, 51, 71, 5);
    }
};

// The parameter is the choice to replace. With it, D51 is added and both collections arrive with
// three links. Without it, D51 is skipped, and with it R71, which settles nothing else; R70 still
// comes in for D50. In the summary the clean D50 counts as added, while D51 counts as modified or
// discarded, even though it is a new row.
TEST_P(SostituzioneTest, AnUnfoundDueDateIsAddedOrSkippedWithItsLinks) {
    const bool sost = GetParam();
    FileImportazione file = ricevi();
    const VerificaIncassiEsito v = VerificaIncassi(m_db, file.db());
    ASSERT_EQ(v.anomalie, 1);
    const RiepilogoImport r = ImportaIncassi(m_db, file.db(), v, sost);
    EXPECT_EQ(r.testo(), sost ? "N.Pagamenti Aggiunti : 1\rN.Pagamenti Modificati :1\r"
                                "N.Pagamenti Scartati : 0"
                              : "N.Pagamenti Aggiunti : 1\rN.Pagamenti Modificati :0\r"
                                "N.Pagamenti Scartati : 1");
    EXPECT_EQ(conta(m_db, "PAGAM"), sost ? 2 : 1);
    EXPECT_EQ(conta(m_db, "RISOLTI"), sost ? 2 : 1);
    EXPECT_EQ(conta(m_db, "PAGAM_RISOLTI"), sost ? 3 : 1);
    // R70 is added once, whatever it settles.
    EXPECT_EQ(valore(m_db, "SELECT COUNT(*) FROM RISOLTI WHERE IMPORTO_VAL=30"), 1);
    // The added due date keeps the file's paid part: nothing is recomputed.
    if (sost) {
        // Adding its links of 10 and 5 to the paid 30 would give 45.
        EXPECT_EQ(valore(m_db, "SELECT PAGATO_VAL FROM PAGAM WHERE CODCLI='C09'"), 30.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Casi, SostituzioneTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "replaced" : "skipped"; });

// Replacing a due date deletes the old one, but its collection also settles another. Collection 9
// is 40, of which 15 went to due date 1 and 25 to due date 2, so it must remain with 25.
TEST_F(ImportTest, AReplacedDueDateKeepsACollectionOfOthersLessItsPart) {
    test::scriviScad(m_db, Scad{1});
    test::scriviScad(m_db, Scad{2, "C02"});
    test::scriviIncasso(m_db, 9, 40);
    test::scriviLegame(m_db, 1, 9, 15);
    test::scriviLegame(m_db, 2, 9, 25);
    Scad f{50};
    f.importoVal = 90;  // "IM"
    test::scriviScad(m_peer, f);
    test::scriviIncasso(m_peer, 70, 5);
    test::scriviLegame(m_peer, 50, 70, 5);
    FileImportazione file = ricevi();
    const VerificaIncassiEsito v = VerificaIncassi(m_db, file.db());
    ASSERT_EQ(v.righe.at(0).TESTO, "IM");
    ImportaIncassi(m_db, file.db(), v, true);
    // The replacement gets a new key, so key 1 is gone although client C01 still has a due date.
    EXPECT_EQ(valore(m_db, "SELECT COUNT(*) FROM PAGAM WHERE IDPAG=1"), 0);
    EXPECT_EQ(valore(m_db, "SELECT IMPORTO_VAL FROM RISOLTI WHERE IDRIS=9"), 25.0);
    EXPECT_EQ(valore(m_db, "SELECT IMPORTO_VAL FROM PAGAM WHERE CODCLI='C01'"), 90.0);
}

TEST_F(ImportTest, AFailedImportLeavesTheArchiveAsBefore) {
    test::scriviScad(m_db, Scad{1});
    test::scriviScad(m_peer, Scad{50});
    test::scriviIncasso(m_peer, 70, 50);
    test::scriviLegame(m_peer, 50, 70, 50);
    // A collection without a field the archive has: its copy fails after the due date moved.
    m_peer.dropField("RISOLTI", "BANCA");
    FileImportazione file = ricevi();
    const VerificaIncassiEsito v = VerificaIncassi(m_db, file.db());
    EXPECT_THROW(ImportaIncassi(m_db, file.db(), v, false), db::Error);
    // Still 30 and not 80: the update made before the failure was rolled back.
    EXPECT_EQ(valore(m_db, "SELECT PAGATO_VAL FROM PAGAM WHERE IDPAG=1"), 30.0);
    EXPECT_EQ(conta(m_db, "RISOLTI"), 0);
    EXPECT_EQ(conta(m_db, "PAGAM_RISOLTI"), 0);
}

// ---- due dates ----

class ScadenzeTest : public ImportTest {
protected:
    // Opens the file anew at each call, so a second import starts from a fresh copy without the
    // work rows and keys of the first. The test must close m_peer beforehand, as this does not go
    // through ricevi().
    RiepilogoImport importa(bool sost, int* coppie = nullptr) {
        FileImportazione file = FileImportazione::apri(m_ricevuto, localFolder());
        const VerificaScadenzeEsito v = VerificaScadenze(m_db, file.db());
        if (coppie) *coppie = v.coppie;
        return ImportaScadenze(m_db, file.db(), v, sost, "CODCLI");
    }
};

TEST_F(ScadenzeTest, NewAndReplacedDueDatesAreCountedAndLinked) {
    test::scriviScad(m_db, Scad{1});
    test::scriviScad(m_peer, Scad{60});
    test::scriviScad(m_peer, Scad{61, "C02"});
    test::scriviScad(m_peer, Scad{62, "C03"});
    test::scriviIncasso(m_peer, 80, 40);
    test::scriviLegame(m_peer, 61, 80, 20);
    test::scriviLegame(m_peer, 62, 80, 20);
    // A link whose collection is missing must not be imported, as it would point to nothing: of
    // the three links written, two arrive.
    test::scriviLegame(m_peer, 62, 99, 5);  // its collection is not in the file
    m_peer.close();
    int coppie = 0;
    const RiepilogoImport r = importa(true, &coppie);
    // Only 60 has a local equal; 61 and 62 belong to clients the archive does not have, so they
    // are the two added.
    EXPECT_EQ(coppie, 1);
    EXPECT_EQ(r.testo(),
              "N.Pagamenti Aggiunti : 2\rN.Pagamenti Modificati :1\rN.Pagamenti Scartati : 0");
    EXPECT_EQ(conta(m_db, "PAGAM"), 3);
    EXPECT_EQ(valore(m_db, "SELECT COUNT(*) FROM PAGAM WHERE IDPAG=1"), 0);
    // Collection 80 is shared by 61 and 62 and is still added once, with a link to each.
    EXPECT_EQ(conta(m_db, "RISOLTI"), 1);
    EXPECT_EQ(valore(m_db, "SELECT COUNT(*) FROM PAGAM_RISOLTI PR INNER JOIN PAGAM P ON "
                           "PR.IDPAG=P.IDPAG WHERE P.CODCLI IN ('C02','C03')"),
              2);
    EXPECT_EQ(conta(m_db, "PAGAM_RISOLTI"), 2);
}

TEST_F(ScadenzeTest, WithoutInvoiceTheSameFileTwiceAddsNothingTheSecondTime) {
    Scad f{60};
    // One due date has neither number nor date, the other a number but no date. Both must find
    // themselves again at the second import, so a Null has to match a Null.
    f.numfat = QVariant();
    f.datfat = QVariant();
    test::scriviScad(m_peer, f);
    Scad g{61, "C02"};
    g.datfat = QVariant();
    test::scriviScad(m_peer, g);
    m_peer.close();
    EXPECT_EQ(importa(false).aggiunti, 2);
    int coppie = 0;
    const RiepilogoImport r = importa(false, &coppie);
    // The second run pairs both with the rows added by the first and, without replacement,
    // discards them.
    EXPECT_EQ(coppie, 2);
    EXPECT_EQ(r.aggiunti, 0);
    EXPECT_EQ(r.scartati, 2);
    EXPECT_EQ(conta(m_db, "PAGAM"), 2);
}

TEST_F(ScadenzeTest, OfSeveralEqualLocalDueDatesOnlyTheFirstIsReplaced) {
    test::scriviScad(m_db, Scad{1});
    test::scriviScad(m_db, Scad{2});
    test::scriviScad(m_peer, Scad{60});
    m_peer.close();
    int coppie = 0;
    const RiepilogoImport r = importa(true, &coppie);
    // Each equal local due date makes a pair, so one row of the file gives two pairs, yet it is
    // imported once.
    EXPECT_EQ(coppie, 2);
    EXPECT_EQ(r.modificati, 1);
    EXPECT_EQ(valore(m_db, "SELECT COUNT(*) FROM PAGAM WHERE IDPAG=1"), 0);
    EXPECT_EQ(valore(m_db, "SELECT COUNT(*) FROM PAGAM WHERE IDPAG=2"), 1);
    // What remains is local due date 2 and the replacement of 1.
    EXPECT_EQ(conta(m_db, "PAGAM"), 2);
}

// ---- round trip through the export ----

QStringList righe(db::Database& db, const QString& sql) {
    QStringList r;
    for (db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot); !rs.eof();
         rs.moveNext()) {
        QStringList v;
        // A Null becomes an empty text, so here it cannot be told from an empty field.
        for (int i = 0; i < rs.fieldCount(); ++i) v << rs.value(i).toString();
        r << v.join('|');
    }
    return r;
}

TEST_F(ImportTest, ExportedDueDatesAndCollectionsArriveWithNewKeys) {
    test::seminaScadenzeIncassi(m_db);
    const QString scadenze = m_dir.file("scadenze.ovy");
    CreaFileTrasferimento(m_db, scadenze, {});
    CopiaScadenze(m_db, scadenze, {true, "IDPAG>0", "IDPAG"});
    QDir().mkpath(m_dir.file("altro"));
    // The second archive goes into a folder of its own, apart from the file behind m_db.
    db::Database altro = ordivo::test::openCopy(ordivo::test::buildTemplateArchive(),
                                                m_dir.file("altro"));
    altro.execute("INSERT INTO PAGAM (IDPAG,CODCLI) VALUES (500,'X')");  // keys move on
    {
        // The block ends the life of the opened file before the next step.
        FileImportazione file = FileImportazione::apri(scadenze, localFolder());
        const VerificaScadenzeEsito v = VerificaScadenze(altro, file.db());
        EXPECT_EQ(v.coppie, 0);
        EXPECT_EQ(ImportaScadenze(altro, file.db(), v, false, "CODCLI").aggiunti, 7);
    }
    // Compares by client, dates and amounts, leaving the keys out, since those must differ between
    // the two archives.
    const QString chiavi =
        "SELECT P.CODCLI,P.SCADENZA,P.IMPORTO_VAL,R.DATAASS,R.IMPORTO_VAL FROM (PAGAM P INNER "
        "JOIN PAGAM_RISOLTI PR ON P.IDPAG=PR.IDPAG) INNER JOIN RISOLTI R ON PR.IDRIS=R.IDRIS "
        "ORDER BY P.CODCLI,R.DATAASS";
    EXPECT_EQ(righe(altro, chiavi), righe(m_db, chiavi));
    // Keys come from the receiving archive, after its 500; keeping the sender's would have given 1
    // to 7.
    EXPECT_GT(valore(altro, "SELECT MIN(IDPAG) FROM PAGAM WHERE CODCLI<>'X'").toInt(), 500);

    // The collections, sent back to an archive that has the due dates but not them.
    m_db.execute("DELETE FROM PAGAM_RISOLTI WHERE IDRIS<>4", db::ExecuteMode::FailOnError);
    const QString incassi = m_dir.file("incassi.ovy");
    // SetUp has already made a file of this name.
    QFile::remove(incassi);
    CreaFileTrasferimento(m_db, incassi, {});
    CopiaPagamenti(m_db, incassi, {false, "IDRIS=4", "IDRIS"});
    // Takes the two due dates back to their state before the collection, so that importing it is
    // not a second payment.
    altro.execute("DELETE FROM PAGAM_RISOLTI WHERE IDPAG IN (SELECT IDPAG FROM PAGAM WHERE "
                  "CODCLI IN ('C06','C07'))", db::ExecuteMode::FailOnError);
    // With the paid parts at zero, the amounts read below come from this import alone.
    altro.execute("UPDATE PAGAM SET IMPORTO=IMPORTO_VAL*2,PAGATO=0,PAGATO_VAL=0 WHERE CODCLI IN "
                  "('C06','C07')", db::ExecuteMode::FailOnError);
    {
        FileImportazione file = FileImportazione::apri(incassi, localFolder());
        const VerificaIncassiEsito v = VerificaIncassi(altro, file.db());
        EXPECT_EQ(v.anomalie, 0);
        // Counts the due dates settled, not the collections: the file holds one collection, number
        // 4, for two due dates.
        EXPECT_EQ(ImportaIncassi(altro, file.db(), v, false).aggiunti, 2);
    }
    EXPECT_EQ(righe(altro, "SELECT PAGATO_VAL FROM PAGAM WHERE CODCLI IN ('C06','C07')"),
              (QStringList{"1", "1"}));
    EXPECT_EQ(righe(altro, "SELECT COUNT(*) FROM PAGAM_RISOLTI PR INNER JOIN PAGAM P ON "
                           "PR.IDPAG=P.IDPAG WHERE P.CODCLI IN ('C06','C07')"),
              QStringList{"2"});
}

}  // namespace
}  // namespace ordivo::exchange
