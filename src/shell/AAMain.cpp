// Main window frame: the load finishes the start-up, the unload ends the program cleanly.
#include "shell/AAMain.h"
#include "shell/PasswordStore.h"

#include "shell/AAMainLogic.h"
#include "shell/AAMainMenu.h"
#include "shell/AAMainPages.h"
#include "shell/EseguiCopiaAutomatica.h"
#include "shell/JetImportHooks.h"
#include "common/ProgramState.h"
#include "common/ScaricaFormAperte.h"

#include "common/PulisciTestoSQL.h"
#include "common/Wait.h"
#include "schema/AggiornaArchivi.h"
#include "statistics/orderreports/FOpAuto.h"
#include "schema/FNotificaAgg.h"
#include "schema/ProgramEndRequested.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/vb/Clock.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>

namespace ordivo::shell {

namespace {

QString longDate(const QDate& date)
{
    return QLocale(QLocale::Italian, QLocale::Italy).toString(date, QLocale::LongFormat);
}

void preparaCartellaLocale()
{
    settings::PathLocale =
        common::RicavaCartellaSpeciale(common::kCartellaDatiLocali) + QStringLiteral("/Ordivo");
    QDir().mkpath(settings::PathLocale);  // a failure shows later, where the folder is used
}

void mostraErrore(const std::exception& e)
{
    ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
}

}  // namespace

AAMain::AAMain()
{
    setObjectName(QStringLiteral("AAMain"));
    setWindowTitle(QLatin1String(kCaptionBase));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(185, 220, 255));
    setPalette(pal);
    setAutoFillBackground(true);
    m_menu = new AAMainMenu(
        *this, [this](const QString& entry) { eseguiVoce(entry, *this); },
        [this](const QString& key) { eseguiTasto(key, *this); });
    // Today's date at the top right, beside the menus, where the user looks for it; in the
    // toolbar it would push the last keys into its overflow.
    m_data = new QLabel(this);
    m_data->setObjectName(QStringLiteral("Data"));
    QFont font = m_data->font();
    font.setBold(true);
    m_data->setFont(font);
    m_data->setContentsMargins(0, 0, 12, 0);
    menuBar()->setCornerWidget(m_data, Qt::TopRightCorner);
    m_pages = new AAMainPages(this);
    m_pages->setVisible(false);  // the first activation shows it
    setCentralWidget(m_pages);
    creaBarraStato();
    // F10 opens the first menu, as on the Linux desktops (Alt alone is the style's own).
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this, [this] {
        if (!menuBar()->actions().isEmpty())
            menuBar()->setActiveAction(menuBar()->actions().constFirst());
    });
    resize(1024, 700);
}

void AAMain::creaBarraStato()
{
    m_panelDate = new QLabel(this);
    m_panelDate->setObjectName(QStringLiteral("SBarData"));
    m_simpleText = new QLabel(this);
    m_simpleText->setObjectName(QStringLiteral("SBarTesto"));
    statusBar()->setObjectName(QStringLiteral("SBar"));
    statusBar()->addWidget(m_panelDate);
    statusBar()->addWidget(m_simpleText, 1);
}

bool AAMain::Apri()
{
    AAMain& window = ui::SharedInstance<AAMain>::get();
    if (!window.Form_Load()) {
        common::ModoApertura = 99;
        ui::unloadAll();
        common::ModoApertura = 0;
        return false;
    }
    window.show();
    return true;
}

bool AAMain::Form_Load()
{
    try {
        m_activated = false;
        m_fontSizeRead = false;
        ImpostaMenu();
        preparaCartellaLocale();
        QString versione;
        if (!ControllaPathDB(ui::prompter(), &versione, jetImportHooks()))
            return false;
        schema::AggiornaArchivi(common::DbPrincipale, versione, ui::prompter(),
                                hooksAggiornamento());
        common::ParametriFiscali = CaricaParametriFiscali(common::DbPrincipale, vb::today().year());
        Inizializza();
        m_data->setText(longDate(vb::today()));
        m_panelDate->setText(m_data->text());
        common::ModoApertura = 0;
        settings::UserStore store = settings::UserStore::forCurrentUser();
        const int indice =
            store.value(QStringLiteral("Parametri"), QStringLiteral("DimCaratteriCalendario"),
                        QStringLiteral("2")).toInt();
        // The program writes 0 to 4 only; anything else is a hand-edited value: the default.
        m_pages->ImpostaDimCarattere(indice >= 0 && indice <= 4 ? indice : 2);
        m_fontSizeRead = true;
        // Saved only when it changed (\x01: absent): a rewrite syncs the disk at every start.
        if (store.value(QStringLiteral("PARAMETRI"), QStringLiteral("Path_Applicazione"),
                        QStringLiteral("\x01")) != settings::PathProgramma)
            store.save(QStringLiteral("PARAMETRI"), QStringLiteral("Path_Applicazione"),
                       settings::PathProgramma);
        m_simpleText->setText(creditLine());
        return true;
    } catch (const schema::ProgramEndRequested&) {
        return false;
    } catch (const std::exception& e) {
        mostraErrore(e);
        return false;
    }
}

schema::UpgradeHooks AAMain::hooksAggiornamento()
{
    schema::UpgradeHooks hooks;
    hooks.mostraNotificaAgg = [](bool show) { schema::MostraNotificaAgg(show); };
    hooks.repaintNotice = [] { schema::repaintUpgradeNotice(); };
    hooks.enableMainWindow = [this](bool enabled) { setEnabled(enabled); };
    hooks.hourglass = [](bool busy) { ui::ImpostaClessidra(busy); };
    hooks.closeProgress = [] { ui::SharedInstance<common::Wait>::unload(); };
    hooks.eseguiOperazioniAvvio = [] { statistics::FOpAuto::EseguiOperazioniAvvio(); };
    hooks.creaFlagAccessoRistretto = [] {
        db::Database store = openStore(settings::PathProgramma);
        CreaFlagAccessoRistretto(store);
    };
    return hooks;
}

void AAMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_activated)
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    m_activated = true;
}

void AAMain::Form_Activate()
{
    repaint();
    centralWidget()->setVisible(true);
    try {
        mostraPagina(settings::LeggiParametro(QStringLiteral("Parametri"),
                                              QStringLiteral("TIPO_VIS"), QStringLiteral("0"))
                             .toInt() == 1 ? 1 : 0);
        if (settings::ParametriIni.CopieAutomatiche == QLatin1String("S"))
            EseguiCopiaAutomatica(common::DbPrincipale, vb::today(), ui::prompter());
        m_pages->Caricadati();
    } catch (const std::exception& e) {
        // The rest of the program needs the archive open: without it the program ends.
        mostraErrore(e);
        close();
    }
}

void AAMain::ImpostaMenu()
{
    m_menu->applicaStati(statoVoci(common::Login, settings::ParametriIni.TaglieColori,
                                   settings::ParametriIni.SettoreTessile, voceCostruita));
    m_menu->applicaTasti(voceCostruita);
}

void AAMain::Inizializza()
{
    setWindowTitle(captionFor(common::Login));
}

void AAMain::mostraPagina(int pagina)
{
    m_pages->MostraAgenda(pagina == 1);
    for (int i = 0; i < 2; ++i)
        m_menu->voce(QStringLiteral("MnTipoVis(%1)").arg(i))->setChecked(i == pagina);
}

void AAMain::apriMenuVisualizzazione()
{
    m_menu->menu(QStringLiteral("MnPu"))->popup(QCursor::pos());
}

void AAMain::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click on the window's own background, outside the pages' controls.
    m_menu->menu(QStringLiteral("MnPu"))->popup(event->globalPos());
}

void AAMain::Exit_Click()
{
    try {
        m_pages->Disattivo();
    } catch (const std::exception& e) {
        // Closing now would lose the typed text: the window stays, the panel keeps it.
        mostraErrore(e);
        return;
    }
    close();
}

void AAMain::closeEvent(QCloseEvent* event)
{
    common::ScaricaFormAperte(QStringLiteral("AAMain"));
    // A start that failed before reading the size would save the default over the user's.
    if (m_fontSizeRead)
        settings::UserStore::forCurrentUser().save(
            QStringLiteral("Parametri"), QStringLiteral("DimCaratteriCalendario"),
            QString::number(m_pages->IndiceCarattereCalendario()));
    if (common::DbPrincipale.isOpen())
        common::DbPrincipale.close();
    event->accept();
}

}  // namespace ordivo::shell
