// The window gathers the choices and shows the steps; the build and the delivery are logic.
#include "exchange/agents/OutAgenti.h"

#include "schema/ArchivePaths.h"

#include "common/CentraForm.h"
#include "common/DirSelector.h"
#include "common/ProgramState.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/settings/ServerScambio.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::exchange::agents {

namespace {

const QStringList kPeriodi = {
    QStringLiteral("Ordini e fatture delgli ultimi 6 mesi"),
    QStringLiteral("Ordini e fatture dell'ultimo anno"),
    QStringLiteral("Ordini e fatture degli ultimi 2 anni"),
    QStringLiteral("Ordini e fatture degli ultimi 3 anni"),
};

QCheckBox* casella(QWidget* padre, const char* nome, const QString& testo) {
    auto* c = new QCheckBox(testo, padre);
    c->setObjectName(QLatin1String(nome));
    return c;
}

}  // namespace

OutAgenti& OutAgenti::instance() { return ui::SharedInstance<OutAgenti>::get(); }

void OutAgenti::Apri() {
    OutAgenti& w = instance();
    w.Form_Load();
    w.exec();
}

OutAgenti::OutAgenti(int portaFtp, QWidget* parent) : QDialog(parent), m_portaFtp(portaFtp) {
    setObjectName(QStringLiteral("OutAgenti"));
    setWindowTitle(QStringLiteral("Invio dati"));
    setAttribute(Qt::WA_DeleteOnClose);
    costruisci();
}

void OutAgenti::costruisci() {
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Trasferimento dati verso altro dispositivo con ordivo "
                                           "(pc o tablet windows)"), this));
    auto* scelte = new QGridLayout;
    m_check2 = casella(this, "Check2", QStringLiteral("Solo i dati dell'agenzia:"));
    m_comboAge = new QComboBox(this);
    m_comboAge->setObjectName(QStringLiteral("DBComboAge"));
    m_check3 = casella(this, "Check3", QStringLiteral("Dati dell'agente:"));
    m_combo1 = new QComboBox(this);
    m_combo1->setObjectName(QStringLiteral("DBCombo1"));
    m_combo1->setEditable(true);
    scelte->addWidget(m_check2, 0, 0);
    scelte->addWidget(m_comboAge, 0, 1);
    scelte->addWidget(m_check3, 1, 0);
    scelte->addWidget(m_combo1, 1, 1);
    l->addLayout(scelte);
    m_check1 = casella(this, "Check1", QStringLiteral(
        "Esporta comunque tutti i clienti indipendentemente dal legame con agente o agenzie "
        "nelle relazioni cliente ditta"));
    l->addWidget(m_check1);
    m_periodo = new QComboBox(this);
    m_periodo->setObjectName(QStringLiteral("Combo1"));
    m_periodo->setEditable(true);
    m_periodo->addItems(kPeriodi);
    l->addWidget(m_periodo);
    auto* includi = new QHBoxLayout;
    includi->addWidget(new QLabel(QStringLiteral("Nell'invio includi:"), this));
    m_chkOrd = casella(this, "ChkOrd", QStringLiteral("Ordini"));
    m_chkFat = casella(this, "ChkFat", QStringLiteral("Fatture"));
    m_chkScad = casella(this, "ChkScad", QStringLiteral("Scad./incassi"));
    m_chkProd = casella(this, "ChkProd", QStringLiteral("Prodotti"));
    for (QCheckBox* c : {m_chkOrd, m_chkFat, m_chkScad, m_chkProd}) {
        c->setChecked(true);
        includi->addWidget(c);
    }
    l->addLayout(includi);
    m_frame1 = new QGroupBox(QStringLiteral("Cloudmode"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    auto* cloud = new QGridLayout(m_frame1);
    auto* spiega = new QLabel(QStringLiteral("Indicare la cartella locale sincronizzata in cloud "
                                             "in cui effettuare lo scambio dati con gli agenti"),
                              m_frame1);
    spiega->setWordWrap(true);
    cloud->addWidget(spiega, 0, 0, 1, 2);
    m_cloudP = new QLineEdit(m_frame1);
    m_cloudP->setObjectName(QStringLiteral("CloudP"));
    auto* sfoglia = new QPushButton(QStringLiteral("Sfoglia"), m_frame1);
    sfoglia->setObjectName(QStringLiteral("PulsSfoglia"));
    cloud->addWidget(m_cloudP, 1, 0);
    cloud->addWidget(sfoglia, 1, 1);
    m_frame1->hide();
    l->addWidget(m_frame1);
    m_pBar = new QProgressBar(this);
    m_pBar->setObjectName(QStringLiteral("PBar"));
    m_pBar->setRange(0, 100);
    m_pBar->hide();
    m_progressBar1 = new QProgressBar(this);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setRange(0, 15);
    m_progressBar1->setValue(0);
    m_lblResponse = new QLabel(this);
    m_lblResponse->setObjectName(QStringLiteral("LblResponse"));
    l->addWidget(m_pBar);
    l->addWidget(m_progressBar1);
    l->addWidget(m_lblResponse);
    auto* bottoni = new QHBoxLayout;
    m_btInvia = new QPushButton(QStringLiteral("Invia dati"), this);
    m_btInvia->setObjectName(QStringLiteral("BtInvia"));
    m_btAnnulla = new QPushButton(QStringLiteral("Exit"), this);
    m_btAnnulla->setObjectName(QStringLiteral("BtAnnulla"));
    bottoni->addWidget(m_btInvia);
    bottoni->addWidget(m_btAnnulla);
    l->addLayout(bottoni);

    connect(m_check2, &QCheckBox::toggled, m_comboAge, &QWidget::setEnabled);
    connect(m_check3, &QCheckBox::toggled, m_combo1, &QWidget::setEnabled);
    connect(sfoglia, &QPushButton::clicked, this, [this] { PulsSfoglia_Click(); });
    connect(m_btInvia, &QPushButton::clicked, this, [this] { BtInvia_Click(); });
    connect(m_btAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void OutAgenti::Form_Load() {
    if (settings::ParametriIni.Cloud) m_cloudP->setText(settings::ParametriIni.CloudPath);
    common::CentraForm(*this);
    m_agenzie = elencoAgenzie(common::DbPrincipale);
    m_agenti = elencoAgenti(common::DbPrincipale);
    m_comboAge->clear();
    for (const VoceAgenzia& a : m_agenzie) m_comboAge->addItem(a.RAG);
    m_combo1->clear();
    for (const VoceAgente& a : m_agenti) m_combo1->addItem(a.RAGSOC);
    m_comboAge->setEnabled(m_check2->isChecked());
    m_combo1->setEnabled(m_check3->isChecked());
    m_periodo->setCurrentIndex(0);
    m_frame1->setVisible(settings::ParametriIni.Cloud);
}

void OutAgenti::PulsSfoglia_Click() {
    const QString cartella =
        common::DirSelector().Apri(QStringLiteral("Scegliere la cartella contenente il DB di Ordivo"));
    if (!cartella.isEmpty()) m_cloudP->setText(cartella);
}

OpzioniPacchetto OutAgenti::opzioni() const {
    OpzioniPacchetto o;
    o.tuttiClienti = m_check1->isChecked();
    o.soloAgenzia = m_check2->isChecked();
    o.soloAgente = m_check3->isChecked();
    o.ordini = m_chkOrd->isChecked();
    o.fatture = m_chkFat->isChecked();
    o.scadenze = m_chkScad->isChecked();
    o.prodotti = m_chkProd->isChecked();
    // A text of the user's own is no entry.
    o.periodo = m_periodo->findText(m_periodo->currentText(), Qt::MatchExactly);
    return o;
}

void OutAgenti::stato(const QString& testo) {
    m_lblResponse->setText(testo);
    m_lblResponse->repaint();
}

// The run's buttons wait while the transfer and the zip let window messages through.
void OutAgenti::inCorso(bool attivo) {
    m_inCorso = attivo;
    m_btInvia->setEnabled(!attivo);
    m_btAnnulla->setEnabled(!attivo);
}

void OutAgenti::reject() {
    if (!m_inCorso) QDialog::reject();
}

void OutAgenti::closeEvent(QCloseEvent* event) {
    if (m_inCorso)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void OutAgenti::BtInvia_Click() {
    inCorso(true);
    const bool fatto = esporta();
    inCorso(false);
    if (!fatto) return;
    stato(QStringLiteral("Elaborazione file trasferito"));
    m_progressBar1->setValue(15);
    repaint();
    stato(QStringLiteral("Elaborazione terminata"));
    accept();
}

bool OutAgenti::esporta() {
    const VoceAgenzia agenzia = m_check2->isChecked()
        ? m_agenzie.value(m_comboAge->currentIndex()) : m_agenzie.value(0);
    const bool cloud = settings::ParametriIni.Cloud;
    if (const QString no = verificaInvio(agenzia.PIVA, cloud, m_cloudP->text()); !no.isEmpty()) {
        ui::prompter().msgBox(no, ui::vbOKOnly);
        return false;
    }
    // Outside cloud mode the stored folder stays as the settings window left it.
    if (cloud) {
        settings::ParametriIni.CloudPath = m_cloudP->text();
        settings::ScriviParametro(QStringLiteral("Parametri"), QStringLiteral("Cloudpath"),
                                  m_cloudP->text());
    }
    RichiestaPacchetto r;
    r.archivio = schema::mainArchivePath();
    r.cartella = settings::PathProgramma;
    r.codAgenzia = agenzia.COD;
    r.piva = agenzia.PIVA;
    r.codAgente = codiceAgente(common::DbPrincipale, m_combo1->currentText());
    r.opzioni = opzioni();
    r.oggi = vb::today();
    Avanzamento a;
    a.stato = [this](const QString& s) { stato(s); };
    a.passo = [this](int p) { m_progressBar1->setValue(p); };
    a.compressione = [this](int p) {
        m_pBar->setVisible(p >= 0);
        if (p >= 0) m_pBar->setValue(p);
        QCoreApplication::processEvents();
    };
    try {
        ui::WaitCursor attesa;
        GeneraPacchetto(common::DbPrincipale, r, a);
    } catch (const ErrorePacchetto& e) {
        stato({});
        if (e.testo == kCompressioneFallita)
            ui::prompter().msgBox(kCompressioneFallita, ui::vbOKOnly);
        else
            MostraErrore(e.testo, e.descrizione, e.numero);
        return false;
    }
    return consegna(nomiPacchetto(r.piva, r.codAgente).archivio());
}

bool OutAgenti::consegna(const QString& nomeArchivio) {
    stato(QStringLiteral("Trasferimento file") + nomeArchivio);
    const bool cloud = settings::ParametriIni.Cloud;
    QString errore;
    int numero = 0;
    try {
        ui::WaitCursor attesa;
        errore = cloud ? consegnaCloud(settings::PathProgramma, nomeArchivio,
                                       settings::ParametriIni.CloudPath)
                       : consegnaFtp(settings::ServerScambio::fromSettings(), m_portaFtp,
                                     settings::PathProgramma, nomeArchivio);
    } catch (const ordivo::Error& e) {  // the stored password could not be opened
        errore = QString::fromStdString(e.what());
        numero = e.number();
    }
    stato({});
    if (errore.isEmpty()) return true;
    // The FTP client's report stands alone; any other failure under the delivery's own text.
    if (!cloud && numero == 0)
        MostraErrore(errore);
    else
        MostraErrore(kTrasmissioneFallita, errore, numero);
    return false;
}

void OutAgenti::MostraErrore(const QString& testo, const QString& descrizione, int numero) {
    ui::prompter().msgBox(testoErrore(testo, descrizione, numero), ui::vbCritical | ui::vbOKOnly);
}

}  // namespace ordivo::exchange::agents
