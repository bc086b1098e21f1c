// The whole receiving run on a real archive and a real FTP server on 127.0.0.1, the file made
// by the export or by the test.
#include "exchange/ipad/iPadImportLogic.h"

#include "exchange/ipad/ModelloIPad.h"

#include "FileIPadProva.h"

#include "support/ArchiveFixture.h"
#include "support/FtpTestServer.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <map>
#include <memory>

namespace ordivo::exchange::ipad {
namespace {

using db::RecordsetType;

// The archive's master tables that anagrafiche() photographs before and after a run. Orders are
// left out because they are counted separately.
const char* const kTabelleAnagrafiche[] = {"CATEG",  "ZONE",     "ESITI",   "MODPAGAM",
                                           "PRODOTTI", "CONTATTI_DITTE", "FORNIT", "CLIENTI",
                                           "DESTINAZ", "CLIDITT"};

// SetUp leaves a run that would succeed except that no file is on the server yet. Tests put one
// there through fileSulServer() or ordine(), or leave it out to make the download fail. m_corsa
// can still be changed, since the file's name is worked out at each call.
class RicezioneIPadTest : public ordivo::test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        m_server = std::make_unique<ordivo::test::FtpTestServer>(m_dir.file("server"));
        // remota() asks m_server for its root, so the server must exist before this line.
        QDir().mkpath(remota());
        m_corsa.db = &m_db;
        // Only the address is taken here; the map is filled on the next line, before a run can
        // read it.
        m_corsa.struttura = &m_mappa;
        m_mappa = test::strutturaDelModello(LeggiFileModelloIPad(ORDIVO_IPAD_SOURCE));
        m_corsa.cartellaProgramma = programFolder();
        m_corsa.nomeUtente = "AG01";
        m_corsa.codAge = "A1";
        m_corsa.ivaBase = "22";
        m_corsa.server = {"127.0.0.1", ordivo::test::FtpTestServer::kUser,
                          ordivo::test::FtpTestServer::kPassword, "dati/InOutAgenti"};
        m_corsa.porta = m_server->port();
        m_avanzamento.stato = [this](const QString& s) { m_stati << s; };
        m_avanzamento.progresso = [this](int p) { m_progressi << p; };
        m_avanzamento.tick = [] {};
        // With no orders or order rows left over, the counts in the tests are exact numbers and
        // not differences from unknown data.
        for (const char* t : {"VENDITE", "DETT_ORD", "FORNIT", "CLIENTI", "CLIDITT", "AGENTI"})
            m_db.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        m_db.execute("INSERT INTO AGENTI (CODAGE, RAGSOC) VALUES ('A1', 'Bianchi')");
        // ULTNUM is the firm's last order number. The first order received for F1 must therefore
        // become '006' and move the counter on, which the tests use to see whether a run was kept
        // or undone.
        m_db.execute("INSERT INTO FORNIT (COD, RAGSOC, ULTNUM) VALUES ('F1', 'Uno', '005')");
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Bar Sport')");
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C1', 'F1', 'A1')");
        m_db.execute("INSERT INTO PRODOTTI (CODICE, FORNITORE, DESCR, PREZZO, PROVV) VALUES "
                     "('P1', 'F1', 'Vino', 10, 8)");
    }
    QString remota() const { return m_server->root() + "/dati/InOutAgenti"; }
    QString nomeFile() const { return NomeArchivioRicevuto(m_corsa.nomeUtente, m_corsa.codAge); }
    QString remoto() const { return remota() + "/" + nomeFile(); }
    // The app's file as the agent left it on the server.
    test::FileIPadProva& fileSulServer() {
        // The file is made at the first call and the same object serves the later ones, so rows
        // add up in one file. A test that never gets here has nothing on the server.
        if (!m_app) m_app = std::make_unique<test::FileIPadProva>(remoto());
        return *m_app;
    }
    // Writes one order and one product row joined by the same IDKEY. The entries in altro replace
    // a default of the same name or add a column: {"codicemandanti", "F9"} turns the firm F1 into
    // F9 and leaves the rest as it is.
    void ordine(int idKey, const char* numero, const QVariantMap& altro = {}) {
        QVariantMap v = {{"IDKEY", idKey},       {"numeroordine", numero},
                         {"codicecliente", "C1"}, {"codicemandanti", "F1"},
                         {"dataordine", "2021-03-25"}, {"Codiceagenzia", "AG"}};
        for (auto it = altro.begin(); it != altro.end(); ++it) v[it.key()] = it.value();
        fileSulServer().riga("ORDERS", v);
        // The price is text with a decimal comma, the form in which the export writes numbers.
        fileSulServer().riga("ORDERSPRODUCT", {{"IDKEY", idKey}, {"CODICEPRODOTTI", "P1"},
                                               {"quantita", 2}, {"prezzo", "10,5"}});
    }
    int conta(const QString& sql) {
        return m_db.openRecordset(sql, RecordsetType::Snapshot).value(0).toInt();
    }
    // Every master row, a Null and an empty or zero value read alike: the file carries no Null.
    std::map<QString, QStringList> anagrafiche() {
        std::map<QString, QStringList> out;
        for (const char* t : kTabelleAnagrafiche) {
            QStringList righe;
            db::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT * FROM %1")
                                                      .arg(QLatin1String(t)), RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                QStringList valori;
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    const QString v = rs.value(i).isNull() ? QString() : rs.value(i).toString();
                    // Null, an empty text and 0 all end up as "NAME=", so a Null FIDO that was
                    // exported as '0' and read back as 0 does not count as a change. The price is
                    // that a real change between these three goes unnoticed.
                    valori << rs.field(i).name + "=" + (v == "0" ? QString() : v);
                }
                righe << valori.join('|');
            }
            // The query has no ORDER BY, so rows may come back in another order after a run;
            // sorting makes the two lists comparable.
            righe.sort();
            out[QLatin1String(t)] = righe;
        }
        return out;
    }
    bool esegui() { return EseguiImportazioneIPad(m_corsa, m_avanzamento, m_boxes); }

    StrutturaIPad m_mappa;
    CorsaImportIPad m_corsa;
    AvanzamentoIPad m_avanzamento;
    QStringList m_stati;
    QList<int> m_progressi;
    std::unique_ptr<ordivo::test::FtpTestServer> m_server;
    // Empty until fileSulServer() makes it, or until a test puts in an object for a file that
    // already exists.
    std::unique_ptr<test::FileIPadProva> m_app;
    ordivo::test::ScriptedPrompter m_boxes;
};

// A round trip: the export's file is taken back first untouched and then with one new order. The
// first pass must leave the master tables and the number of orders as they were, the second must
// add exactly one order. The data includes true Booleans, decimals and a destination, since those
// change form on the way out.
TEST_F(RicezioneIPadTest, TheExportsOwnFileChangesNothingAndOneAddedOrderComesIn) {
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC, ESEIVA, FIDO, INSEGNA) VALUES "
                 "('C2', 'Hotel Sole', True, 1500.5, 'Sole')");
    m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE, CLIDIREZ, SC1) VALUES "
                 "('C2', 'F1', 'A1', True, 2.5)");
    m_db.execute("INSERT INTO DESTINAZ (CODCLI, NUM, RAG, [DEFAULT]) VALUES ('C2', 1, 'Sede', True)");
    m_db.execute("INSERT INTO CONTATTI_DITTE (TIPO, COD_DITTA, NOMINATIVO, PREDEFINITO) VALUES "
                 "('C', 'C2', 'Rossi', True)");
    // One moment serves both as the order's date and as the export's "now", so the two cannot fall
    // on different days around midnight.
    const QDateTime oggi = QDateTime::currentDateTime();
    m_db.execute("INSERT INTO VENDITE (NUMORD, CODCLI, DITTA, DATA, TIPODEP, STATO) VALUES "
                 "('004', 'C1', 'F1', ?, 'Ordine', 'A')", db::ExecuteMode::FailOnError,
                 {oggi.date()});
    // The export's file of this agent, renamed as the app leaves it.
    CorsaIPad invio;
    invio.db = &m_db;
    const QList<TabellaModello> modello = LeggiFileModelloIPad(ORDIVO_IPAD_SOURCE);
    invio.modello = m_dir.file(kNomeTemplate);
    CreaArchivioVuotoIPad(modello, invio.modello);
    invio.struttura = &m_mappa;
    invio.cartellaProgramma = programFolder();
    invio.nomeUtente = m_corsa.nomeUtente;
    invio.scelta.codAge = "A1";
    invio.scelta.adesso = oggi;
    invio.server = m_corsa.server;
    invio.porta = m_corsa.porta;
    AvanzamentoIPad muto{[](const QString&) {}, [](int) {}, [] {}, {}};
    m_boxes.expectMsgBox(ui::vbOK, "Esportazione ed invio terminati");
    // An ASSERT, because without an exported file the rest of the test would only produce
    // misleading failures.
    ASSERT_TRUE(EseguiEsportazioneIPad(invio, muto, m_boxes));
    // The export writes a name that begins with PC, the receiving run looks for the one given by
    // NomeArchivioRicevuto. The rename bridges the two.
    ASSERT_TRUE(QFile::rename(remota() + "/PCAG01A1.sqlite", remoto()));
    // A successful run removes the file from the server, so the second pass needs this copy.
    QFile::copy(remoto(), m_dir.file("copia.sqlite"));

    const auto prima = anagrafiche();
    const int ordini = conta("SELECT COUNT(*) FROM VENDITE");
    EXPECT_TRUE(esegui());
    EXPECT_EQ(m_progressi, QList<int>({0, 10, 20, 40, 70, 95, 99, 100}));
    EXPECT_EQ(m_stati.last(), QStringLiteral("Chiusura connessione"));
    for (const auto& [tabella, righe] : anagrafiche()) EXPECT_EQ(righe, prima.at(tabella)) << tabella.toStdString();
    // If the order 004 came back as a new one, this count would rise from 1 to 2.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDITE"), ordini);
    EXPECT_FALSE(QFile::exists(remoto()));
    // The file leaves the server but its downloaded copy stays in the program's folder.
    EXPECT_TRUE(QFile::exists(programFolder() + "/SqliteDatabase/" + nomeFile()));

    // The same file with one order the agent took on the iPad.
    ASSERT_TRUE(QFile::copy(m_dir.file("copia.sqlite"), remoto()));
    // The false is passed because the file already exists with the export's rows and must be
    // opened as it is, not made anew.
    m_app = std::make_unique<test::FileIPadProva>(remoto(), false);
    ordine(9001, "IPAD-1");
    EXPECT_TRUE(esegui());
    EXPECT_EQ(m_boxes.pending(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDITE"), ordini + 1);
    // The number given on the iPad is found in COD_AGENTE, while NUMORD is assigned on arrival
    // from the firm's counter: '005' in FORNIT gives '006', with the leading zeros kept.
    db::Recordset nuovo = m_db.openRecordset("SELECT NUMORD, ID_KEY FROM VENDITE WHERE "
                                             "COD_AGENTE = 'IPAD-1'", RecordsetType::Snapshot);
    ASSERT_FALSE(nuovo.eof());
    EXPECT_EQ(nuovo.value(0).toString(), QStringLiteral("006"));
    // The product row is looked up by the ID_KEY the archive holds for the new order, so a row
    // left hanging on another key would not be counted.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DETT_ORD WHERE ID_KEY = %1")
                        .arg(nuovo.value(1).toLongLong())), 1);
    EXPECT_FALSE(QFile::exists(remoto()));
}

// One good order and two bad ones: the second has an agency code too long for its field, the third
// a firm that is not in FORNIT. A bad order is skipped on its own, so the run still returns true
// and keeps the good one. A single box names both, and the file stays on the server because not
// everything in it was taken in.
TEST_F(RicezioneIPadTest, AnOrderLeftOutIsNamedAndTheFileStaysOnTheServer) {
    ordine(1, "buono");
    ordine(2, "rifiutato", {{"Codiceagenzia", "AGENZIA-TROPPO-LUNGA-PER-IL-CAMPO"}});
    ordine(3, "ditta", {{"codicemandanti", "F9"}});
    m_boxes.expectMsgBox(ui::vbOK, "Ordine rifiutato del 25/03/2021, cliente C1, ditta F1");
    EXPECT_TRUE(esegui());
    EXPECT_TRUE(m_boxes.messages().value(0).contains("Ordine ditta del 25/03/2021"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDITE WHERE COD_AGENTE = 'buono'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDITE"), 1);
    EXPECT_TRUE(QFile::exists(remoto()));
}

TEST_F(RicezioneIPadTest, AFailedDownloadShowsTheClientsReportThenTheConnectionMessage) {
    // No file was put on the server, so the download itself fails. Two boxes follow in this order,
    // the detailed report and then the general message.
    m_boxes.expectMsgBox(ui::vbOK, "Errore:").expectMsgBox(ui::vbOK, kErroreCollegamento);
    EXPECT_FALSE(esegui());
    // The box must say more than its fixed beginning, so the reason for the failure has to be
    // there.
    EXPECT_GT(m_boxes.messages().value(0).size(), QString("Errore:").size());
    EXPECT_EQ(m_stati.last(), QString());
    EXPECT_FALSE(QFile::exists(programFolder() + "/SqliteDatabase/" + nomeFile()));
}

TEST_F(RicezioneIPadTest, ARefusedNameStopsBeforeAnyFileIsAsked) {
    m_corsa.nomeUtente = "../altro";
    m_boxes.expectMsgBox(ui::vbOK, "nome utente");
    EXPECT_FALSE(esegui());
    // Not even the first progress step, 0, was reported, so the name is checked before the run
    // begins.
    EXPECT_TRUE(m_progressi.isEmpty());
}

struct FileEstraneoCase {
    const char* id;
    const char* comandi;  // statements run on the app's file, ";" between them; none: not a database
    // A piece of the message that tells this case from the others, mostly the name of the table at
    // fault.
    const char* atteso;
};
// The rows go from a file that is no database, through missing tables, to a table that is there
// but lacks its key column. The last one inserts a row as well, so ESITI is not empty and its
// missing column cannot pass unnoticed.
const FileEstraneoCase kEstranei[] = {
    {"not_sqlite", nullptr, "non è leggibile"},
    {"no_orders", "DROP TABLE ORDERS", "ORDERS"},
    {"no_order_rows", "DROP TABLE ORDERSPRODUCT", "ORDERSPRODUCT"},
    {"no_code_table", "DROP TABLE ZONA", "ZONA"},
    {"key_column_missing",
     "DROP TABLE ESITI; CREATE TABLE ESITI (altro TEXT); INSERT INTO ESITI VALUES ('x')",
     "Tabella ESITI del file"},
};

class FileEstraneoTest : public RicezioneIPadTest,
                         public ::testing::WithParamInterface<FileEstraneoCase> {};

TEST_P(FileEstraneoTest, IsNamedAndNothingIsRead) {
    const FileEstraneoCase& c = GetParam();
    if (c.comandi) {
        // A valid category that a run reading before it has checked the whole file would bring
        // into CATEG. The count of 0 at the end shows that the check comes first.
        fileSulServer().riga("CATEGORIE", {{"categorie", "Nuova"}});
        for (const QString& comando : QString::fromUtf8(c.comandi).split(';'))
            fileSulServer().esegui(comando);
    } else {
        // A null comandi means that no database is made at all: plain text is written under the
        // expected name.
        QFile f(remoto());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("questo non è un archivio\n");
    }
    m_boxes.expectMsgBox(ui::vbOK, QString::fromUtf8(c.atteso));
    EXPECT_FALSE(esegui());
    EXPECT_TRUE(m_boxes.messages().value(0).contains(nomeFile()));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CATEG WHERE CATEGORIA = 'Nuova'"), 0);
    EXPECT_TRUE(QFile::exists(remoto()));
}

INSTANTIATE_TEST_SUITE_P(Cases, FileEstraneoTest, ::testing::ValuesIn(kEstranei),
                         [](const auto& info) { return std::string(info.param.id); });

// Unlike a bad order, a bad master row cancels the run. By the time the second CLIENTE row fails,
// the category and the new name of C1 may already be written, so the checks below look for traces
// of each and for an order that must not have come in.
TEST_F(RicezioneIPadTest, ARowTheArchiveRefusesUndoesTheWholeRun) {
    // This code is the first eight characters of C0000001X, the one refused below. Were the longer
    // code cut to fit instead of refused, it would fall on this client.
    m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C0000001', 'Esistente')");
    fileSulServer().riga("CATEGORIE", {{"categorie", "Nuova"}});
    fileSulServer().riga("CLIENTE", {{"codice", "C1"}, {"ragionesociale", "Cambiata"}});
    fileSulServer().riga("CLIENTE", {{"codice", "C0000001X"}, {"ragionesociale", "Lungo"}});
    ordine(1, "buono");
    m_boxes.expectMsgBox(ui::vbOK, "annullata");
    EXPECT_FALSE(esegui());
    const QString testo = m_boxes.messages().value(0);
    // The row number counts within the app's table: C1 is row 1 of CLIENTE and the code that is
    // too long is row 2.
    EXPECT_TRUE(testo.contains("CLIENTE") && testo.contains("riga 2")) << testo.toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CATEG WHERE CATEGORIA = 'Nuova'"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CLIENTI WHERE RAGSOC = 'Cambiata'"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDITE"), 0);
    // The firm's counter belongs to the same undo; had it stayed at '006', a number would be lost
    // with no order to show for it.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FORNIT WHERE ULTNUM = '005'"), 1);
    EXPECT_TRUE(QFile::exists(remoto()));
}

}  // namespace
}  // namespace ordivo::exchange::ipad
