// The update wizard offscreen, walked page by page against a local update server.
#include "maintenance/FDownload.h"

#include "DownloadFixture.h"
#include "WhenShown.h"

#include "support/QStringPrinter.h"
#include "support/ScopedScriptedPrompter.h"

#include "common/ProgramState.h"
#include "platform/mail/Desktop.h"
#include "platform/settings/InstallationSettings.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace ordivo::maintenance {
namespace {

class AddressRecorder : public mail::Desktop {
public:
    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return true;
    }
    bool composeMail(const mail::MailMessage&) override { return false; }
    QList<QUrl> urls;
};

template <class T>
T* child(FDownload& w, const QString& name)
{
    T* found = w.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

QString titolo(FDownload& w)
{
    return child<QLabel>(w, "LTit")->text();
}

int pagina(FDownload& w)
{
    return child<QStackedWidget>(w, "SSTab")->currentIndex();
}

void premi(FDownload& w, const QString& name)
{
    child<QPushButton>(w, name)->click();
}

class FDownloadTest : public DownloadFixture {
protected:
    void SetUp() override
    {
        DownloadFixture::SetUp();
        m_pIva = common::PIvaAgenzia;
        common::PIvaAgenzia = QStringLiteral("IT01234567890");
    }
    void TearDown() override
    {
        common::PIvaAgenzia = m_pIva;
        DownloadFixture::TearDown();
    }
    void indirizzo(const QString& url)
    {
        settings::ScriviParametro(QStringLiteral("Parametri"), QStringLiteral("URL_BRIVEL"), url);
    }

    test::ScopedScriptedPrompter m_boxes;
    QString m_pIva;
};

TEST_F(FDownloadTest, WalkedFromIntroductionToTheStartedUpdater)
{
    serverFunzionante(Tls::SelfSigned);
    indirizzo(m_server->url());
    AddressRecorder desktop;
    mail::ScopedDesktop use(desktop);
    bool walked = false;
    test::whenShown<FDownload>([&](FDownload& w) {
        EXPECT_EQ(w.windowTitle(), "Download aggiornamenti");
        EXPECT_EQ(titolo(w), "OrdivoWin - Aggiornamenti");
        EXPECT_EQ(child<QLabel>(w, "LDato0")->text(), VersioneInstallataConCommento());
        auto* link = child<QLabel>(w, "LLink");
        EXPECT_TRUE(link->text().contains(m_server->url()));
        emit link->linkActivated(m_server->url());
        EXPECT_EQ(desktop.urls, QList<QUrl>{QUrl(m_server->url())});

        premi(w, "Puls0");
        EXPECT_EQ(pagina(w), 1);
        EXPECT_EQ(titolo(w), "Autenticazione utente");
        premi(w, "Puls1");
        EXPECT_EQ(pagina(w), 2);
        EXPECT_EQ(titolo(w), "Verifica versione");
        EXPECT_EQ(child<QLabel>(w, "LDato1")->text(), "2024.1");
        EXPECT_FALSE(child<QLabel>(w, "LblStato")->isVisible());
        premi(w, "Puls2");  // the updater starts and the window closes
        walked = true;
    });
    EXPECT_TRUE(FDownload::Apri());
    EXPECT_TRUE(walked);
    EXPECT_TRUE(stubAvviato());
    EXPECT_EQ(richieste().size(), 6);
}

TEST_F(FDownloadTest, KeptUpdaterStaysOnTheLastPageWithTheBarsOwnMaximum)
{
    // Chunked: no length to size the bar by, yet a body known to be whole.
    serverFunzionante(Tls::None, {{"file", stub()}, {"chunked", true}});
    indirizzo(m_server->url().mid(7));  // "127.0.0.1:port": http:// is added
    m_boxes.expectMsgBox(ui::vbOK, "non è stato avviato");
    test::whenShown<FDownload>([&](FDownload& w) {
        premi(w, "Puls0");
        premi(w, "Puls1");
        premi(w, "Puls2");
        EXPECT_EQ(pagina(w), 4);
        EXPECT_EQ(titolo(w), "Pronto per l'installazione");
        EXPECT_EQ(child<QProgressBar>(w, "PBar")->maximum(), 100);
        premi(w, "PulsEsci");
    });
    EXPECT_FALSE(FDownload::Apri());
    EXPECT_EQ(richieste().size(), 6);
    EXPECT_FALSE(QFileInfo::exists(marker()));
}

TEST_F(FDownloadTest, ChiudiDuringTheDownloadAsksThenStopsSilently)
{
    QByteArray big(200000, 'x');
    scrivi(m_dir.file("big.bin"), big);
    serverFunzionante(Tls::SelfSigned, {{"file", m_dir.file("big.bin")}, {"stall_after", 1000}});
    opzioniDownload().stalloSecondi = 30;  // the user, not the stall limit, ends it
    indirizzo(m_server->url());
    scrivi(upgrade("Agg.exe"), "vecchio");
    m_boxes.expectMsgBox(ui::vbNo, "Interrompere il trasferimento del file e chiudere ?");
    m_boxes.expectMsgBox(ui::vbYes, "Interrompere il trasferimento del file e chiudere ?");
    test::whenShown<FDownload>([&](FDownload& w) {
        premi(w, "Puls0");
        premi(w, "Puls1");
        // Pressed while the download waits for the rest of the file: No, then Yes.
        QTimer::singleShot(500, &w, [&w] { premi(w, "PulsEsci"); });
        QTimer::singleShot(800, &w, [&w] {
            EXPECT_EQ(pagina(w), 3);
            EXPECT_TRUE(w.isVisible());
            premi(w, "PulsEsci");
        });
        premi(w, "Puls2");
    });
    EXPECT_FALSE(FDownload::Apri());
    EXPECT_EQ(m_boxes.pending(), 0);
    EXPECT_EQ(leggi(upgrade("Agg.exe")), "vecchio");
    EXPECT_FALSE(QFileInfo::exists(upgrade("Agg.xxx")));
    EXPECT_FALSE(richieste().contains("Passo=4"));
    EXPECT_FALSE(QFileInfo::exists(marker()));
}

}  // namespace
}  // namespace ordivo::maintenance
