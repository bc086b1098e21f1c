#include "masterdata/clients/FClientiMenu.h"

#include "masterdata/clients/ClientCardLinks.h"
#include "common/VociDocumenti.h"
#include "masterdata/clients/FClientiLogicLuci.h"
#include "masterdata/clients/FClientiLogicMenu.h"
#include "masterdata/clients/Postit.h"
#include "masterdata/clients/RubricaClienti.h"
#include "masterdata/clients/SedeLegaleForn.h"
#include "reports/FpreviewReport.h"

#include "platform/mail/Desktop.h"
#include "platform/report/ReportDocument.h"
#include "platform/script/FScripting.h"
#include "platform/script/ScriptError.h"
#include "platform/script/WidgetObject.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

constexpr int kOggettoRichiesto = 424;  // the run time's "object required": no message

QAction* voce(QMenu* menu, const char* nome, const char* testo) {
    QAction* a = menu->addAction(QString::fromUtf8(testo));
    a->setObjectName(QString::fromLatin1(nome));
    return a;
}

}  // namespace

FClientiMenu::FClientiMenu(db::Database& db, Scheda scheda, QWidget* parent)
    : QWidget(parent), m_db(db), m_scheda(std::move(scheda)) {
    setObjectName(QStringLiteral("FClientiMenu"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* testo;
        const char* nome;
        void (FClientiMenu::*azione)();
    } pulsanti[] = {{"Aggiorna rel. cliente/ditte", "AggRelCli", &FClientiMenu::aggiornaRelazioniBanca},
                    {"Mappa", "btMappa", &FClientiMenu::cercaSuMappa},
                    {"Post-it", "BtPostIt", &FClientiMenu::ApriPostit},
                    {"Sede Legale", "BtSedeLeg", &FClientiMenu::apriSedeLegale},
                    {">>", "PulsExtra", nullptr}};  // pops the script menu up, once it is filled
    for (const auto& p : pulsanti) {
        auto* b = new QPushButton(QString::fromUtf8(p.testo), this);
        b->setObjectName(QString::fromLatin1(p.nome));
        if (p.azione) connect(b, &QPushButton::clicked, this, p.azione);
        l->addWidget(b);
    }
    findChild<QPushButton*>(QStringLiteral("btMappa"))->setToolTip(QStringLiteral("Ricerca indirizzo su Google Map"));
    m_btSedeLeg = findChild<QPushButton*>(QStringLiteral("BtSedeLeg"));
    m_pulsExtra = findChild<QPushButton*>(QStringLiteral("PulsExtra"));
    creaMnPu();
    creaMnDoc();
    creaScript();
}

void FClientiMenu::creaMnPu() {
    m_mnPu = new QMenu(this);
    m_mnPu->setObjectName(QStringLiteral("MnPu"));
    connect(voce(m_mnPu, "MnCliNtSto", "Includi dettaglio attività"), &QAction::triggered, this,
            [this] { StampaClienti(0); });
    connect(voce(m_mnPu, "MnCliDes", "Includi dettaglio destinazioni"), &QAction::triggered, this,
            [this] { StampaClienti(1); });
    connect(voce(m_mnPu, "mnRubr", "Stampa rubrica clienti"), &QAction::triggered, this,
            &FClientiMenu::apriRubrica);
    connect(voce(m_mnPu, "mnPrivacy", "Stampa consenso privacy"), &QAction::triggered, this,
            [this] { StampaClienti(2); });
}

// Each entry needs the window of its subsystem; until the program links it, it stays disabled.
void FClientiMenu::creaMnDoc() {
    m_mnDoc = new QMenu(this);
    m_mnDoc->setObjectName(QStringLiteral("MnDoc"));
    common::AggiungiVociDocumenti(m_mnDoc, common::ParteScheda::Cliente, [this] {
        return m_scheda.codiceRiga().isEmpty() ? QString() : codice();
    });
    QAction* pagamenti = voce(m_mnDoc, "MnPagam", "Pagamenti");
    pagamenti->setEnabled(bool(ClientCardLinks::FScadPag));
    connect(pagamenti, &QAction::triggered, this, [this] {
        if (!m_scheda.codiceRiga().isEmpty() && ClientCardLinks::FScadPag)
            ClientCardLinks::FScadPag(QStringLiteral("S"), codice(), {}, {}, {}, QStringLiteral("0"));
    });
    QAction* promo = voce(m_mnDoc, "mnpromo", "Promozioni");
    promo->setEnabled(bool(ClientCardLinks::FNewPromo));
    connect(promo, &QAction::triggered, this, [this] {
        if (!m_scheda.codiceRiga().isEmpty() && ClientCardLinks::FNewPromo)
            ClientCardLinks::FNewPromo(codice());
    });
}

void FClientiMenu::documento(int indice) {
    const QList<QAction*> voci = m_mnDoc->actions();
    if (indice >= 0 && indice < 4 && voci[indice]->isEnabled()) voci[indice]->trigger();
}

void FClientiMenu::creaScript() {
    m_mnPuExtra = new QMenu(this);
    m_mnPuExtra->setObjectName(QStringLiteral("MnPUExtra"));
    const QStringList script = ScriptClienti();
    m_pulsExtra->setVisible(!script.isEmpty());
    for (const QString& nomeFile : script) {
        QAction* a = m_mnPuExtra->addAction(DidascaliaScript(nomeFile));
        a->setObjectName(QStringLiteral("MnPuVoceExtra"));
        a->setData(nomeFile);
        connect(a, &QAction::triggered, this, [this, nomeFile] { eseguiScript(nomeFile); });
    }
    connect(m_pulsExtra, &QPushButton::clicked, this, [this] {
        m_mnPuExtra->popup(QCursor::pos() - QPoint(m_mnPuExtra->sizeHint().width(), 0));
    });
}

void FClientiMenu::eseguiScript(const QString& nomeFile) {
    const QString codice = m_scheda.codiceRiga();
    if (codice.isEmpty()) return;
    QString descrizione;
    try {
        if (!script::FScripting::instance().PreparaScripting(m_wsc, PercorsoScriptCliente(nomeFile),
                                                             std::make_shared<script::WidgetObject>(window()),
                                                             descrizione))
            return;
        EseguiMainCliente(m_wsc, m_db, codice);
    } catch (const script::ScriptError& e) {
        ui::prompter().msgBox(MessaggioErroreScript(e), ui::vbOKOnly);
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbOKOnly);
    }
}

void FClientiMenu::StampaClienti(int tipo) {
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    try {
        const auto rpt = anteprima.Apri(ReportSchedaCliente(tipo), QStringLiteral("CONFIG|"), false);
        if (!rpt) return;
        rpt->layout().selectionFormula = SelezioneCliente(codice());
        anteprima.Rpt_Titolo(QStringLiteral("Stampa scheda cliente"));
        anteprima.Mostra();
    } catch (const ordivo::Error& e) {
        if (e.number() == kOggettoRichiesto) return;
        ui::prompter().msgBox(QStringLiteral("Problemi in fase di generazione del report:\r") +
                                  QString::fromStdString(e.what()),
                              ui::vbInformation);
    }
}

void FClientiMenu::apriRubrica() {
    RubricaClienti rubrica([this] { return codice(); }, window());
    rubrica.exec();
}

void FClientiMenu::ApriPostit() {
    const QString codice = m_scheda.codiceRiga();
    if (codice.isEmpty()) return;
    const QPoint angolo = m_scheda.schede->mapToGlobal(QPoint(m_scheda.schede->width(), m_scheda.schede->height()));
    ui::SharedInstance<Postit>::get(&m_db).Apri(codice, QString(), !m_scheda.inModifica(),
                                                ui::pixelsToTwips(angolo.x(), ui::Axis::X),
                                                ui::pixelsToTwips(angolo.y(), ui::Axis::Y));
}

void FClientiMenu::apriSedeLegale() {
    if (m_scheda.ragSoc().isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Prima di visualizzare/modificare i dati della sede legale bisogna "
                                             "inserire i dati nella scheda principale della mandante"));
        return;
    }
    try {
        SedeLegaleForn(m_db, window()).Apri(codice(), QStringLiteral("C"));
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbCritical);
    }
}

// The address as typed, handed to the browser as an address, never as a command line.
void FClientiMenu::cercaSuMappa() {
    const QString localita = m_scheda.campo(5);
    if (localita.isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Dati insufficienti per la localizzazione"));
        return;
    }
    const QString servizio = settings::LeggiParametro(QStringLiteral("Parametri"), QStringLiteral("IndirizzoMappa"),
                                                      QStringLiteral("https://www.google.com/maps/search/"));
    mail::Desktop::current().openUrl(UrlMappa(servizio, m_scheda.campo(3), m_scheda.campo(4), localita));
}

// The card's bank boxes as typed, saved or not, into every term of the client.
void FClientiMenu::aggiornaRelazioniBanca() {
    if (ui::prompter().msgBox(QStringLiteral("Vuoi aggiornare le relazioni cliente-ditta con i questi dati bancari?"),
                              ui::vbYesNo, QStringLiteral("Attenzione")) != ui::vbYes)
        return;
    const auto testo = m_scheda.campo;
    const DatiBanca dati{testo(13), testo(14), testo(17), testo(15), testo(16), testo(33), testo(36), testo(49)};
    try {
        AggRelCli(m_db, testo(0), dati, vb::Clock::instance().now());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbCritical);
    }
}

void FClientiMenu::abilitaSedeLegale(bool abilita) { m_btSedeLeg->setEnabled(abilita); }

}  // namespace ordivo::masterdata
