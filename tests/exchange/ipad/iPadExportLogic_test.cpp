// The whole export run on a real archive and a real FTP server on 127.0.0.1.
#include "exchange/ipad/iPadExportLogic.h"

#include "exchange/ipad/ModelloIPad.h"

#include "support/ArchiveFixture.h"
#include "support/FtpTestServer.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompter.h"

#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>

namespace ordivo::exchange::ipad {
namespace {

// SetUp fills m_corsa with a run that succeeds as it stands: one client linked to agent A1, the
// template, the map and a reachable server. A test then spoils or changes one part before it calls
// EseguiEsportazioneIPad, so the outcome can be traced to that change.
class EsportazioneIPadTest : public test::ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        modello = LeggiFileModelloIPad(ORDIVO_IPAD_SOURCE);
        m_corsa.modello = m_dir.file(kNomeTemplate);
        CreaArchivioVuotoIPad(modello, m_corsa.modello);
        const QString mappa = m_dir.file(kNomeStruttura);
        CreaStrutturaIPad(modello, mappa);
        // The map is read back from the file just written, so the run works with what the loader
        // makes of it and not with a list built in memory.
        m_struttura = CaricaStrutturaIPad(mappa);
        m_db.execute("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Bar Sport')");
        m_db.execute("INSERT INTO CLIDITT (CODCLI, CODDIT, CODAGE) VALUES ('C1', 'F1', 'A1')");
        m_server = std::make_unique<test::FtpTestServer>(m_dir.file("server"));
        // The folder has to be there before the upload. It is the same path as the last value of
        // m_corsa.server, seen from the server's root.
        QDir().mkpath(m_server->root() + "/dati/InOutAgenti");
        m_corsa.db = &m_db;
        // The run keeps a pointer to the fixture's member, so a test that assigns a new map to
        // m_struttura after SetUp changes the run too.
        m_corsa.struttura = &m_struttura;
        m_corsa.cartellaProgramma = programFolder();
        // The apostrophe is deliberate: it is legal in a file name and must reach the name
        // unchanged, giving PCcli'42A1.sqlite.
        m_corsa.nomeUtente = "cli'42";
        m_corsa.scelta.codAge = "A1";
        m_corsa.scelta.adesso = QDateTime::currentDateTime();
        m_corsa.server = {"127.0.0.1", test::FtpTestServer::kUser,
                          test::FtpTestServer::kPassword, "dati/InOutAgenti"};
        m_corsa.porta = m_server->port();
        // Texts and percentages are collected in the order they come, so a test can compare the
        // whole sequence or just the last status.
        m_avanzamento.stato = [this](const QString& s) { m_stati << s; };
        m_avanzamento.progresso = [this](int p) { m_progressi << p; };
        m_avanzamento.tick = [] {};
    }
    QString remoto(const QString& nome) const {
        return m_server->root() + "/dati/InOutAgenti/" + nome;
    }
    QString locale(const QString& nome) const {
        return programFolder() + "/SqliteDatabase/" + nome;
    }

    QList<TabellaModello> modello;
    StrutturaIPad m_struttura;
    CorsaIPad m_corsa;
    AvanzamentoIPad m_avanzamento;
    QStringList m_stati;
    QList<int> m_progressi;
    std::unique_ptr<test::FtpTestServer> m_server;
    // Boxes are expected in the order they are scripted; pending() tells how many have not been
    // shown yet.
    test::ScriptedPrompter m_boxes;
};

TEST_F(EsportazioneIPadTest, TheDataFileArrivesInTheExchangeFolder) {
    m_boxes.expectMsgBox(ui::vbOK, "Esportazione ed invio terminati");
    EXPECT_TRUE(EseguiEsportazioneIPad(m_corsa, m_avanzamento, m_boxes));
    EXPECT_EQ(m_boxes.pending(), 0);
    const QString nome = "PCcli'42A1.sqlite";
    ASSERT_TRUE(QFile::exists(remoto(nome)));
    QFile a(remoto(nome)), b(locale(nome));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Comparing the bytes with the local file shows that the transfer altered nothing, for
    // instance by converting line ends.
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_TRUE(QFile::exists(locale("PCcli'42A1.sql")));
    // The exact list also fixes the order of the steps: a step skipped, repeated or moved shows up
    // here.
    EXPECT_EQ(m_progressi, QList<int>({0, 20, 40, 65, 85, 100}));
    EXPECT_EQ(m_stati.last(), QStringLiteral("Elaborazione terminata"));
}

// A failed upload is not a failed run: the call still returns true, the local file stays and the
// end message follows the error. Only the error box and the empty last status tell this case from
// a success.
TEST_F(EsportazioneIPadTest, ARefusedUploadShowsTheErrorThenTheEndMessage) {
    m_corsa.server.Password = "sbagliata";
    m_corsa.nomeUtente.clear();
    m_boxes.expectMsgBox(ui::vbOK).expectMsgBox(ui::vbOK, "Esportazione ed invio terminati");
    EXPECT_TRUE(EseguiEsportazioneIPad(m_corsa, m_avanzamento, m_boxes));
    ASSERT_EQ(m_boxes.shown().size(), 2);
    // The style is a set of flags, so the icon is masked out before it is compared; buttons may be
    // combined with it.
    EXPECT_EQ(m_boxes.shown().at(0).style & ui::vbCritical, ui::vbCritical);
    EXPECT_FALSE(m_boxes.shown().at(0).prompt.isEmpty());
    EXPECT_FALSE(QFile::exists(remoto("PCA1.sqlite")));
    EXPECT_TRUE(QFile::exists(locale("PCA1.sqlite")));  // an empty user name: no part of it
    EXPECT_EQ(m_stati.last(), QString());
}

struct NomeCase { const char* id; const char* utente; const char* agente; };
// The first four rows spoil the user name and the last one the agent's code, because both go into
// the file name and either could carry a path.
const NomeCase kNomi[] = {{"slash", "a/b", "A1"},  {"backslash", "a\\b", "A1"},
                          {"dots", "..", "A1"},    {"control", "a\tb", "A1"},
                          {"agent_dots", "x", "../A1"}};

class NomiRifiutatiTest : public EsportazioneIPadTest,
                          public ::testing::WithParamInterface<NomeCase> {};

TEST_P(NomiRifiutatiTest, ANameThatWouldLeaveTheFolderIsRefusedBeforeAnythingIsWritten) {
    m_corsa.nomeUtente = GetParam().utente;
    m_corsa.scelta.codAge = GetParam().agente;
    m_boxes.expectMsgBox(ui::vbOK, "nome del file");
    EXPECT_FALSE(EseguiEsportazioneIPad(m_corsa, m_avanzamento, m_boxes));
    // The folder itself must be absent, not just empty: the names are checked before the run
    // creates it.
    EXPECT_FALSE(QDir(programFolder() + "/SqliteDatabase").exists());
    EXPECT_TRUE(QDir(m_server->root() + "/dati/InOutAgenti").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NomiRifiutatiTest, ::testing::ValuesIn(kNomi),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(EsportazioneIPadTest, AScriptLineTheFileRefusesStopsTheRunAndNothingIsUploaded) {
    // Without a row in ZONE the script would hold no INSERT for ZONA, and the bad mapping below
    // would never be put to use.
    m_db.execute("INSERT INTO ZONE (DESCR) VALUES ('Nord')");
    // One value more than the app's table has columns.
    QList<RigaStruttura> righe;
    // Rebuilds the map from the model with positions counted from 1. A table whose principale is
    // empty gets no rows, since the loop condition fails at once.
    for (const TabellaModello& t : modello)
        for (int i = 0; i < t.colonne.size() && !t.principale.isEmpty(); ++i)
            righe.append({t.principale, i + 1, t.colonne.at(i).campo, t.colonne.at(i).nome});
    righe.append({"ZONE", 2, "DESCR", "x"});
    m_struttura = StrutturaIPad::daRighe(righe);
    m_boxes.expectMsgBox(ui::vbOK, "Riga");
    EXPECT_FALSE(EseguiEsportazioneIPad(m_corsa, m_avanzamento, m_boxes));
    // The message has to name the app's table, ZONA, which is where the line failed, and not the
    // archive's ZONE.
    EXPECT_TRUE(m_boxes.messages().at(0).contains("ZONA")) << m_boxes.messages().at(0).toStdString();
    EXPECT_TRUE(QDir(m_server->root() + "/dati/InOutAgenti").isEmpty());
    // The half-filled data file must not stay behind, or it could be taken for a finished export.
    EXPECT_FALSE(QFile::exists(locale("PCcli'42A1.sqlite")));
}

// Three calls, three shapes. Without a run-time error the text still ends with the two line
// breaks; with one, its number follows in brackets; a text of blanks only is dropped together with
// its line breaks.
TEST(MostraErroreInvio, TheTextThenTheRunTimeErrorWithItsNumber) {
    test::ScriptedPrompter boxes;
    boxes.expectMsgBox(ui::vbOK).expectMsgBox(ui::vbOK).expectMsgBox(ui::vbOK);
    MostraErroreInvio(boxes, "Invio fallito");
    MostraErroreInvio(boxes, "Invio fallito", "File non trovato", 53);
    MostraErroreInvio(boxes, "  ", "File non trovato", 53);
    QStringList testi;
    for (const test::ShownBox& b : boxes.shown()) testi << b.prompt;
    EXPECT_EQ(testi, QStringList({"Invio fallito\r\n\r\n",
                                  "Invio fallito\r\n\r\nFile non trovato (53)",
                                  "File non trovato (53)"}));
}

}  // namespace
}  // namespace ordivo::exchange::ipad
