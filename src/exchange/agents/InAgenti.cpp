// The receive window: choices, the fetch of the package, then the integration or, after the
// confirmation frame, the full replacement through the main window's close and reopen.
#include "exchange/agents/InAgenti.h"

#include "exchange/agents/InAgentiDocumenti.h"
#include "exchange/agents/InAgentiLogicSostituzione.h"

#include "common/ArchiveSwapHooks.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "reports/RiepilogoImportazione.h"

#include "platform/db/Database.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace ordivo::exchange {

namespace {

const char* const kCaselle[kGruppiRicezione] = {
    "Ordini (solo in aggiunta)", "Fatture (solo in aggiunta)", "Scadenze e incassi (solo agg.ta)",
    "Attività", "Clienti", "Prodotti", "Ditte", "Tabelle di base"};

void messaggio(const QString& testo)
{
    ui::ImpostaClessidra(false);
    ui::prompter().msgBox(testo, ui::vbOKOnly);
}

QString cartellaProgramma()
{
    return settings::PathProgramma;
}

// The run's buttons come back however the run ends.
class Occupato {
public:
    explicit Occupato(const std::function<void(bool)>& imposta) : m_imposta(imposta)
    {
        m_imposta(true);
    }
    ~Occupato() { m_imposta(false); }
    Occupato(const Occupato&) = delete;
    Occupato& operator=(const Occupato&) = delete;

private:
    std::function<void(bool)> m_imposta;
};

}  // namespace

InAgenti& InAgenti::instance()
{
    return ui::SharedInstance<InAgenti>::get();
}

bool InAgenti::Apri()
{
    // The window deletes itself on closing: the outcome lives here.
    bool sostituito = false;
    InAgenti& w = instance();
    w.m_sostituito = &sostituito;
    w.Form_Load();
    w.exec();
    return sostituito;
}

InAgenti::InAgenti(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InAgenti"));
    setWindowTitle(QStringLiteral("Ricezione dati"));
    setAttribute(Qt::WA_DeleteOnClose);
    crea();
}

void InAgenti::crea()
{
    auto* l = new QVBoxLayout(this);
    auto nome = [](QWidget* w, const char* n) {
        w->setObjectName(QLatin1String(n));
        return w;
    };
    l->addWidget(nome(new QLabel(QStringLiteral("Ricezione dati da altro dispositivo con ordivo "
                                                "(pc o tablet windows)")),
                      "Label3"));
    auto* agenzia = new QGridLayout;
    agenzia->addWidget(nome(new QLabel(QStringLiteral("Agenzia:")), "Label2"), 0, 0);
    Check4 = new QCheckBox(QStringLiteral("Tutte"));
    agenzia->addWidget(nome(Check4, "Check4"), 0, 1);
    Label4 = new QLabel(QStringLiteral("Solo:"));
    agenzia->addWidget(nome(Label4, "Label4"), 0, 2);
    DBComboAge = new QComboBox;
    agenzia->addWidget(nome(DBComboAge, "DBComboAge"), 0, 3);
    agenzia->addWidget(nome(new QLabel(QStringLiteral("Scegliere nome dell'agente")), "Label5"),
                       1, 0, 1, 3);
    DBCombo1 = new QComboBox;
    agenzia->addWidget(nome(DBCombo1, "DBCombo1"), 1, 3);
    l->addLayout(agenzia);

    Option1[1] = new QRadioButton(QStringLiteral(
        "Sostituzione completa archivi esistenti  (usare solo su portatili o tablet)"));
    Option1[0] = new QRadioButton(QStringLiteral("Integrazione con archivi esistenti "));
    l->addWidget(nome(Option1[1], "Option1_1"));
    l->addWidget(nome(Option1[0], "Option1_0"));

    Frame1 = new QGroupBox(QStringLiteral("Selezione dati da importare"));
    nome(Frame1, "Frame1");
    auto* f1 = new QGridLayout(Frame1);
    for (int i = 0; i < kGruppiRicezione; ++i) {
        Check1[i] = new QCheckBox(QString::fromUtf8(kCaselle[i]));
        Check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        f1->addWidget(Check1[i], i % 4, i / 4);
    }
    Option2[0] = new QRadioButton(QStringLiteral("Solo le seguenti tabelle"));
    Option2[1] = new QRadioButton(QStringLiteral("Tutte le tabelle"));
    auto* gruppoOption2 = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        Option2[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        gruppoOption2->addButton(Option2[i], i);
        f1->addWidget(Option2[i], 4, i);
    }
    Check2 = new QCheckBox(QStringLiteral(
        "Aggiungi solo nuovi elementi e non modificare quelli già esistenti"));
    f1->addWidget(nome(Check2, "Check2"), 5, 0, 1, 2);
    Check3 = new QCheckBox(QStringLiteral(
        "Rinumera ordini (utilizzare quando si riceve su un pc centrale/server)"));
    f1->addWidget(nome(Check3, "Check3"), 6, 0, 1, 2);
    l->addWidget(Frame1);

    Frame3 = new QGroupBox(QStringLiteral("Cloudmode"));
    nome(Frame3, "Frame3");
    auto* f3 = new QGridLayout(Frame3);
    f3->addWidget(nome(new QLabel(QStringLiteral(
                           "Indicare la cartella locale sincronizzata in cloud in cui effettuare "
                           "lo scambio dati con gli agenti")),
                       "Label6"),
                  0, 0, 1, 2);
    CloudP = new QLineEdit;
    f3->addWidget(nome(CloudP, "CloudP"), 1, 0);
    PulsSfoglia = new QPushButton(QStringLiteral("Sfoglia"));
    f3->addWidget(nome(PulsSfoglia, "PulsSfoglia"), 1, 1);
    l->addWidget(Frame3);

    Frame2 = new QGroupBox(QStringLiteral("Attenzione"));
    nome(Frame2, "Frame2");
    auto* f2 = new QVBoxLayout(Frame2);
    f2->addWidget(nome(new QLabel(QStringLiteral(
                           "Questa opzione cancella gli archivi esistenti e li sostituisce con "
                           "quelli importati.  E' consigliata solo per trasferire dati su "
                           "portatili o tablet.")),
                       "Label1"));
    auto* f2b = new QHBoxLayout;
    BtOkTutti = new QPushButton(QStringLiteral("Prosegui importazione"));
    btAnnullaTutti = new QPushButton(QStringLiteral("Annulla importazione"));
    f2b->addWidget(nome(BtOkTutti, "BtOkTutti"));
    f2b->addWidget(nome(btAnnullaTutti, "btAnnullaTutti"));
    f2->addLayout(f2b);
    l->addWidget(Frame2);

    LblResponse = new QLabel;
    l->addWidget(nome(LblResponse, "LblResponse"));
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setRange(0, 12);
    ProgressBar1->setValue(0);
    l->addWidget(nome(ProgressBar1, "ProgressBar1"));
    auto* pulsanti = new QHBoxLayout;
    BtRicevi = new QPushButton(QStringLiteral("Ricevi dati"));
    BtAnnulla = new QPushButton(QStringLiteral("Exit"));
    pulsanti->addWidget(nome(BtRicevi, "BtRicevi"));
    pulsanti->addWidget(nome(BtAnnulla, "BtAnnulla"));
    l->addLayout(pulsanti);

    Check4->setChecked(true);
    Label4->setEnabled(false);
    DBComboAge->setEnabled(false);
    Option1[0]->setChecked(true);
    Option2[0]->setChecked(true);
    Check1[kOrdini]->setChecked(true);
    Check2->setChecked(true);
    Check3->setChecked(true);
    Frame3->hide();
    Frame2->hide();

    connect(Check4, &QCheckBox::toggled, this, [this] { Check4_Click(); });
    connect(Option1[0], &QRadioButton::toggled, this, [this] { Option1_Click(); });
    connect(gruppoOption2, &QButtonGroup::idClicked, this,
            [this](int index) { Option2_Click(index); });
    connect(DBCombo1, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && std::size_t(index) < m_agenti.size()) {
            CodiceAgente = m_agenti[std::size_t(index)].CODAGE;
            m_ricercaFallita = false;
        }
    });
    connect(DBComboAge, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && std::size_t(index) < m_agenzie.size())
            PartitaIvaAgenzia = m_agenzie[std::size_t(index)].PIVA;
    });
    connect(PulsSfoglia, &QPushButton::clicked, this, [this] { PulsSfoglia_Click(); });
    connect(BtAnnulla, &QPushButton::clicked, this, [this] { close(); });
    connect(btAnnullaTutti, &QPushButton::clicked, this, [this] { Frame2->hide(); });
    connect(BtRicevi, &QPushButton::clicked, this, [this] { BtRicevi_Click(); });
    connect(BtOkTutti, &QPushButton::clicked, this, [this] { BtOkTutti_Click(); });
}

void InAgenti::Form_Load()
{
    const settings::InstallationSettings& p = settings::ParametriIni;
    if (p.Cloud)
        CloudP->setText(p.CloudPath);
    else
        m_server = connessione();
    common::CentraForm(*this);
    m_agenti = caricaAgenti(common::DbPrincipale);
    m_agenzie = caricaAgenzie(common::DbPrincipale);
    DBCombo1->clear();
    for (const AgenteRicezione& a : m_agenti)
        DBCombo1->addItem(a.RAGSOC);
    CodiceAgente = m_agenti.empty() ? QString() : m_agenti.front().CODAGE;
    DBComboAge->clear();
    for (const AgenziaRicezione& a : m_agenzie)
        DBComboAge->addItem(a.RAG);
    PartitaIvaAgenzia = m_agenzie.empty() ? QString() : m_agenzie.front().PIVA;
    Frame3->setVisible(p.Cloud);
}

void InAgenti::Check4_Click()
{
    const bool tutte = Check4->isChecked();
    Label4->setEnabled(!tutte);
    DBComboAge->setEnabled(!tutte);
    // "Tutte" takes the agency with the lowest COD; the box shows it.
    if (tutte && DBComboAge->count() > 0)
        DBComboAge->setCurrentIndex(0);
}

void InAgenti::Option1_Click()
{
    Frame1->setVisible(Option1[0]->isChecked());
}

void InAgenti::Option2_Click(int index)
{
    for (QCheckBox* c : Check1)
        c->setChecked(index == 1);
}

void InAgenti::PulsSfoglia_Click()
{
    const QString cartella =
        DirSel.Apri(QStringLiteral("Scegliere la cartella contenente il DB di Ordivo"));
    if (!cartella.isEmpty())
        CloudP->setText(cartella);
}

QString InAgenti::partitaIvaCorrente() const
{
    const int i = DBComboAge->currentIndex();
    return i >= 0 && std::size_t(i) < m_agenzie.size() ? m_agenzie[std::size_t(i)].PIVA
                                                        : QString();
}

OpzioniRicezione InAgenti::opzioni() const
{
    OpzioniRicezione o;
    for (int i = 0; i < kGruppiRicezione; ++i)
        o.gruppi[std::size_t(i)] = Check1[i]->isChecked();
    o.soloNuovi = Check2->isChecked();
    o.rinumera = Check3->isChecked();
    // Repainted, not processed: no click may reach the window inside the transaction.
    o.stato = [this](const QString& testo) {
        LblResponse->setText(testo);
        LblResponse->repaint();
    };
    return o;
}

void InAgenti::progresso(int valore)
{
    ProgressBar1->setValue(valore);
    ProgressBar1->repaint();
}

void InAgenti::occupato(bool si)
{
    // The transfer lets events through: no second receive meanwhile.
    BtRicevi->setEnabled(!si);
    BtOkTutti->setEnabled(!si);
    ui::ImpostaClessidra(si);
}

bool InAgenti::prelevaPacchetto(const QString& cartellaCloud, bool& daServer)
{
    if (const QString motivo = verificaNomePacchetto(PartitaIvaAgenzia, CodiceAgente);
        !motivo.isEmpty()) {
        messaggio(motivo);
        return false;
    }
    daServer = !settings::ParametriIni.Cloud;
    EsitoRicezione esito;
    if (daServer) {
        const int trovato = cercaAgentePerNome(m_agenti, DBCombo1->currentText());
        m_ricercaFallita = trovato < 0;
        if (trovato >= 0)
            DBCombo1->setCurrentIndex(trovato);
        esito = ScaricaPacchettoFtp(m_server, cartellaProgramma(), PartitaIvaAgenzia,
                                    CodiceAgente, ui::prompter(),
                                    [this](const QString& t) { LblResponse->setText(t); });
    } else {
        esito = PrelevaPacchettoCloud(cartellaCloud, cartellaProgramma(), PartitaIvaAgenzia,
                                      CodiceAgente);
    }
    if (!esito.ok && !esito.messaggio.isEmpty())
        messaggio(esito.messaggio);
    return esito.ok;
}

void InAgenti::BtRicevi_Click()
{
    PartitaIvaAgenzia = partitaIvaCorrente();
    if (Option1[1]->isChecked()) {
        Frame2->show();
        return;
    }
    const int agente = DBCombo1->currentIndex();
    if (!m_ricercaFallita && agente >= 0 && std::size_t(agente) < m_agenti.size())
        CodiceAgente = m_agenti[std::size_t(agente)].CODAGE;
    if (settings::ParametriIni.Cloud && CloudP->text().size() < 9) {
        messaggio(QStringLiteral("non è stata definita una cartella di scambio dati"));
        return;
    }
    settings::ParametriIni.CloudPath = CloudP->text();
    settings::ScriviParametro(QStringLiteral("Parametri"), QStringLiteral("Cloudpath"),
                              CloudP->text());
    const Occupato run([this](bool si) { occupato(si); });
    integra();
}

void InAgenti::integra()
{
    progresso(2);
    bool daServer = false;
    if (!prelevaPacchetto(settings::ParametriIni.CloudPath, daServer))
        return;
    progresso(3);
    const QString archivio = settings::fileInFolder(
        cartellaProgramma(), nomeArchivioPacchetto(PartitaIvaAgenzia, CodiceAgente));
    if (!QFileInfo(archivio).isFile()) {
        messaggio(QStringLiteral(
            "Il file richiesto non è stato trovato. Verificare che sia stato inviato"));
        return;
    }
    const OpzioniRicezione scelte = opzioni();
    EsitoIntegrazione esito;
    QString importati;
    {
        db::OpenOptions options;
        options.outsideFile = true;
        db::Database DbRicevuto = db::Database::open(archivio, options);
        esito = IntegraArchivi(DbRicevuto, common::DbPrincipale, scelte, passiIntegrazione(),
                               [this](int v) { progresso(v); });
        if (esito.ok)
            importati = testoImportati(DbRicevuto, common::DbPrincipale, scelte);
        DbRicevuto.close();
    }
    if (!esito.ok) {
        ui::ImpostaClessidra(false);
        ui::prompter().msgBox(esito.messaggio, ui::vbCritical);
        return;
    }
    messaggio(QStringLiteral("Ricezione dati terminata, premere Ok per proseguire") + importati);
    if (riepilogoDaMostrare(common::DbPrincipale, scelte))
        mostraRiepilogo();
    close();
}

void InAgenti::mostraRiepilogo()
{
    reports::MostraRiepilogoImportazione();
}

void InAgenti::BtOkTutti_Click()
{
    Frame2->hide();
    PartitaIvaAgenzia = partitaIvaCorrente();
    if (const QString motivo = motivoRifiutoSostituzione(common::DbPrincipale);
        !motivo.isEmpty()) {
        messaggio(motivo);
        return;
    }
    std::optional<Occupato> run;
    run.emplace([this](bool si) { occupato(si); });
    bool daServer = false;
    // The box is neither tested nor stored here: the stored folder is used.
    if (!prelevaPacchetto(settings::ParametriIni.CloudPath, daServer))
        return;
    const QString archivio = settings::fileInFolder(
        cartellaProgramma(), nomeArchivioPacchetto(PartitaIvaAgenzia, CodiceAgente));
    // Closing the archives unloads every window but the main one, this one included: what the
    // end of the run needs is taken now, and the window is reached only through the guard.
    const QPointer<InAgenti> guard(this);
    const ConnessioneScambio server = m_server;
    const QString remoto = nomePacchetto(PartitaIvaAgenzia, CodiceAgente);
    bool* sostituito = m_sostituito;
    run.reset();
    EsitoSostituzione esito;
    const bool eseguita = common::SostituisciArchivioPrincipale
                          && common::SostituisciArchivioPrincipale([&] {
                                 esito = SostituisciArchivio(archivio);
                                 return esito.nuovoInUso;
                             });
    if (!eseguita)
        return;  // the archive could not be closed; the closing said why
    messaggio(esito.messaggio);
    if (sostituito)
        *sostituito = esito.nuovoInUso;
    if (esito.ok && daServer)
        CancellaPacchettoRemoto(server, remoto);
    if (guard)
        guard->close();
}

}  // namespace ordivo::exchange
