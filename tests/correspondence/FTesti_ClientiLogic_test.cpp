// The mailing wizard's way between its pages, their lines, and the settings read at load.
#include "correspondence/FTesti_ClientiLogic.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"

#include "support/QStringPrinter.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ordivo::correspondence {
namespace {

struct Via {
    int passo;
    int tipo;
    int avanti;
    int indietro;
};
// Every page with every kind where the kind matters; -1: the button does nothing.
const Via kVie[] = {
    {0, kInvioMail, 1, -1},   {1, kInvioFax, 2, 0},     {2, kInvioFax, 3, 1},
    {2, kInvioMail, 4, 1},    {2, kInvioFile, 5, 1},    {2, kInvioStampa, 6, 1},
    {3, kInvioFax, 6, 2},     {4, kInvioMail, 6, 2},    {5, kInvioFile, 6, 2},
    {6, kInvioFax, -1, 3},    {6, kInvioMail, -1, 4},   {6, kInvioFile, -1, 5},
    {6, kInvioStampa, -1, 2},
};

TEST(FTesti_ClientiLogic, NavigationByPageAndKind) {
    for (const Via& v : kVie) {
        EXPECT_EQ(PassoSuccessivo(v.passo, v.tipo), v.avanti) << v.passo << " " << v.tipo;
        EXPECT_EQ(PassoPrecedente(v.passo, v.tipo), v.indietro) << v.passo << " " << v.tipo;
    }
}

TEST(FTesti_ClientiLogic, ExitAsksEverywhereButIntroAndFilePage) {
    const bool chiede[] = {false, true, true, true, true, false, true};
    for (int p = 0; p < 7; ++p) EXPECT_EQ(UscitaChiedeConferma(p), chiede[p]) << p;
}

TEST(FTesti_ClientiLogic, TitlesAndHelpLines) {
    EXPECT_EQ(TitoloPasso(0), "Gestione invio testi ai clienti");
    EXPECT_EQ(TitoloPasso(1), " - Passo 1 di 4 - Impostazione del modello");
    EXPECT_EQ(TitoloPasso(5), "Passo 3 di 4 - Opzioni creazione file ");
    EXPECT_EQ(TitoloPasso(6), "Passo 4 di 4 - Invio ");
    EXPECT_EQ(AiutoPasso(3), "Impostare le opzioni generali del fax");
    EXPECT_FALSE(AiutoVisibile(0));
    EXPECT_TRUE(AiutoVisibile(1));
    EXPECT_FALSE(AiutoVisibile(6));
}

TEST(FTesti_ClientiLogic, RecipientCount) {
    EXPECT_EQ(TestoTotaleDestinatari(0), "Nessuno");
    EXPECT_EQ(TestoTotaleDestinatari(37), "37");
}

class FTesti_ImpostazioniTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_programma = settings::PathProgramma;
        m_ini = settings::FileIni;
        settings::setProgramFolder(m_dir.path());
        PasswordSmtp.clear();
    }
    void TearDown() override {
        settings::PathProgramma = m_programma;
        settings::FileIni = m_ini;
        PasswordSmtp.clear();
    }
    void scriviIni(const QByteArray& testo) {
        QFile f(settings::FileIni);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
    test::TempFolder m_dir;
    QString m_programma, m_ini;
};

TEST_F(FTesti_ImpostazioniTest, MissingOrEmptyKeysReadAsOneBlank) {
    scriviIni("[Parametri]\r\nEMAIL=\r\nSMTP=\r\n");
    const ImpostazioniMail m = LeggiImpostazioniMail();
    for (const QString& v : {m.mailMittente, m.serverPostaUscita, m.nomeMittente, m.utenteSmtp,
                             m.autenticazioneSmtp, m.portaSmtp, m.usaOutlook, PasswordSmtp})
        EXPECT_EQ(v, " ");
    EXPECT_FALSE(m.autenticazione());
    EXPECT_FALSE(m.outlook());
}

TEST_F(FTesti_ImpostazioniTest, ValuesAndFlagsCountOnlyAsS) {
    settings::ScriviParametro("Parametri", "EMAIL", "agenzia@esempio.it");
    settings::ScriviParametro("Parametri", "SMTP", "smtp.esempio.it");
    settings::ScriviParametro("Parametri", "PORTASMTP", "587");
    settings::ScriviParametro("Parametri", "AUTENTICAZIONE", "S");
    settings::ScriviParametro("Parametri", "CHKOUTLOOK", "s");
    settings::ScriviParametro("Parametri", "PW", "segreta");
    const ImpostazioniMail m = LeggiImpostazioniMail();
    EXPECT_EQ(m.mailMittente, "agenzia@esempio.it");
    EXPECT_EQ(m.serverPostaUscita, "smtp.esempio.it");
    EXPECT_EQ(m.portaSmtp, "587");
    EXPECT_TRUE(m.autenticazione());
    EXPECT_FALSE(m.outlook());
    // The password is stored protected and comes back in plain only for the sending.
    EXPECT_EQ(PasswordSmtp, "segreta");
    QFile f(settings::FileIni);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("segreta"));
}

}  // namespace
}  // namespace ordivo::correspondence
