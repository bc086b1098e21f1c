// "Documenti collegati": the send panel that mails or faxes every listed document.
#include "correspondence/FLinkDocumenti.h"

#include "correspondence/FLinkDocumentiLogicInvio.h"

#include "platform/db/DataSource.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "sending/FFaxingXP.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace ordivo::correspondence {

namespace {

const QString kAvvia = QStringLiteral("Avvia spedizione ==>");

QToolButton* lucchetto(QWidget* parent, int i) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("chkLockMail_%1").arg(i));
    b->setCheckable(true);
    b->setIcon(QIcon::fromTheme(QStringLiteral("object-locked")));
    if (b->icon().isNull()) b->setText(QString(QChar(0x1F512)));
    b->setToolTip(i == 0 ? QStringLiteral("Oggetto dal titolo del documento")
                         : QStringLiteral("Testo dal contenuto del documento"));
    return b;
}

}  // namespace

void FLinkDocumenti::creaInvio(QWidget* pannello) {
    m_cmbTipoInvio = new QComboBox(pannello);
    m_cmbTipoInvio->setObjectName(QStringLiteral("cmbTipoInvio"));
    m_cmbTipoInvio->addItems({QStringLiteral("E-Mail"), QStringLiteral("Fax")});
    connect(m_cmbTipoInvio, &QComboBox::activated, this, [this] { cmbTipoInvio_Click(); });

    m_frmMail = new QFrame(pannello);
    m_frmMail->setObjectName(QStringLiteral("frmMail"));
    m_oggetto = new QLineEdit(m_frmMail);
    m_oggetto->setObjectName(QStringLiteral("txtMail_0"));
    m_corpo = new QPlainTextEdit(m_frmMail);
    m_corpo->setObjectName(QStringLiteral("txtMail_1"));
    m_corpo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* mail = new QGridLayout(m_frmMail);
    mail->setContentsMargins(0, 0, 0, 0);
    mail->addWidget(new QLabel(QStringLiteral("Oggetto"), m_frmMail), 0, 0);
    mail->addWidget(m_oggetto, 0, 1);
    mail->addWidget(new QLabel(QStringLiteral("Testo"), m_frmMail), 1, 0, Qt::AlignTop);
    mail->addWidget(m_corpo, 1, 1);
    for (int i = 0; i < 2; ++i) {
        m_chkLockMail[i] = lucchetto(m_frmMail, i);
        mail->addWidget(m_chkLockMail[i], i, 2, Qt::AlignTop);
        connect(m_chkLockMail[i], &QToolButton::clicked, this,
                [this, i] { chkLockMail_Click(i); });
    }

    m_chkMailCnt = new QCheckBox(
        QStringLiteral(
            "Se definito usa indirizzo e-mail del contatto predefinito (nei riferimenti "
            "a ditte e clienti)"),
        pannello);
    m_chkMailCnt->setObjectName(QStringLiteral("chkMailCnt"));
    m_chkOp = new QCheckBox(QStringLiteral("Dopo l'invio imposta il parametro"), pannello);
    m_chkOp->setObjectName(QStringLiteral("chkOp"));
    connect(m_chkOp, &QCheckBox::clicked, this, [this] { chkOp_Click(); });
    m_cmbOpPar = new QComboBox(pannello);
    m_cmbOpPar->setObjectName(QStringLiteral("cmbOpPar"));
    m_lDescr8 = new QLabel(QStringLiteral("a"), pannello);
    m_lDescr8->setObjectName(QStringLiteral("LDescr_8"));
    m_txtOpPar = new QLineEdit(pannello);
    m_txtOpPar->setObjectName(QStringLiteral("txtOpPar"));
    m_txtOpPar->setMaxLength(50);  // the parameter fields' size

    m_pulsAvvia = new QPushButton(kAvvia, pannello);
    m_pulsAvvia->setObjectName(QStringLiteral("PulsAvviaSpedizione"));
    connect(m_pulsAvvia, &QPushButton::clicked, this, [this] { PulsAvviaSpedizione_Click(); });
    m_pBar = new QProgressBar(pannello);
    m_pBar->setObjectName(QStringLiteral("PBar"));

    auto* tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo invio"), pannello));
    tipo->addWidget(m_cmbTipoInvio, 1);
    auto* parametro = new QHBoxLayout;
    parametro->addWidget(m_cmbOpPar, 1);
    parametro->addWidget(m_lDescr8);
    parametro->addWidget(m_txtOpPar, 1);
    auto* layout = new QVBoxLayout(pannello);
    layout->addLayout(tipo);
    layout->addWidget(m_frmMail, 1);
    layout->addWidget(m_chkMailCnt);
    layout->addWidget(m_chkOp);
    layout->addLayout(parametro);
    layout->addStretch();
    layout->addWidget(m_pulsAvvia);
    layout->addWidget(m_pBar);
    m_chkMailCnt->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void FLinkDocumenti::InizializzaInvio() {
    Spedizione_Click(false);
    m_cmbTipoInvio->setCurrentIndex(0);
    cmbTipoInvio_Click();
    m_tagMail = {};
    for (int i = 0; i < 2; ++i) {
        if (m_chkLockMail[i]->isChecked()) {
            m_chkLockMail[i]->setChecked(false);
            chkLockMail_Click(i);
        }
    }
    m_oggetto->clear();
    m_corpo->clear();
    m_chkLockMail[0]->setChecked(true);
    chkLockMail_Click(0);
    m_chkMailCnt->setChecked(false);
    ImpostaInvioInCorso(false);
}

// Pressed: the send panel replaces the filters, its parameter choice refilled; released: back.
void FLinkDocumenti::Spedizione_Click(bool premuto) {
    m_toolbar->findChild<QAction*>(QStringLiteral("Spedizione"))->setChecked(premuto);
    m_pannelli->setCurrentIndex(premuto ? 1 : 0);
    if (!premuto) return;
    m_chkOp->setChecked(false);
    m_cmbOpPar->clear();
    for (const std::optional<QString>& nome : m_nomi)
        if (nome) m_cmbOpPar->addItem(*nome);
    m_txtOpPar->clear();
    const bool definiti = m_cmbOpPar->count() > 0;
    for (QWidget* w : {static_cast<QWidget*>(m_chkOp), static_cast<QWidget*>(m_cmbOpPar),
                       static_cast<QWidget*>(m_lDescr8), static_cast<QWidget*>(m_txtOpPar)})
        w->setVisible(definiti);
    if (definiti) m_cmbOpPar->setCurrentIndex(0);
    chkOp_Click();
    m_pannelli->currentWidget()->setFocus();
}

// The toolbar's two-state button, as it now stands; never pressed in detail mode.
void FLinkDocumenti::Spedizione_Premuto() {
    Spedizione_Click(!InModifica &&
                     m_toolbar->findChild<QAction*>(QStringLiteral("Spedizione"))->isChecked());
}

// A locked box shows where its text comes from; unlocking gives back what was typed.
void FLinkDocumenti::chkLockMail_Click(int i) {
    const bool bloccato = m_chkLockMail[i]->isChecked();
    QWidget* casella = i == 0 ? static_cast<QWidget*>(m_oggetto) : static_cast<QWidget*>(m_corpo);
    const QString testo = i == 0 ? m_oggetto->text() : m_corpo->toPlainText();
    const QString nuovo = bloccato ? TestoBloccoMail(i) : m_tagMail[i];
    if (bloccato) m_tagMail[i] = testo;
    if (i == 0)
        m_oggetto->setText(nuovo);
    else
        m_corpo->setPlainText(nuovo);
    casella->setEnabled(!bloccato);
}

void FLinkDocumenti::cmbTipoInvio_Click() {
    m_frmMail->setVisible(m_cmbTipoInvio->currentIndex() == 0);
    m_chkMailCnt->setVisible(m_cmbTipoInvio->currentIndex() == 0);
}

void FLinkDocumenti::chkOp_Click() {
    m_cmbOpPar->setEnabled(m_chkOp->isChecked());
    m_txtOpPar->setEnabled(m_chkOp->isChecked());
}

void FLinkDocumenti::ImpostaInvioInCorso(bool inCorso) {
    InvioInCorso = inCorso;
    m_pulsAvvia->setText(inCorso ? QStringLiteral("Interrompi") : kAvvia);
    m_pBar->setVisible(inCorso);
    // While a run lasts (also the document it finishes after a stop) only "Interrompi" answers:
    // the list and the records stay as the run saw them, and no second run starts inside it.
    const bool libero = !inCorso && !m_invioAttivo;
    m_pulsAvvia->setEnabled(inCorso || libero);
    m_toolbar->setEnabled(libero);
    m_grid->setEnabled(libero);
    for (QWidget* w : m_pannelli->widget(1)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != m_pulsAvvia && w != m_pBar) w->setEnabled(libero);
    if (libero) chkOp_Click();
}

void FLinkDocumenti::PulsAvviaSpedizione_Click() {
    if (InvioInCorso) {
        if (ui::prompter().msgBox(QStringLiteral("Interrompere l'operazione ?"),
                                  ui::vbYesNo | ui::vbInformation | ui::vbDefaultButton2) ==
            ui::vbYes)
            ImpostaInvioInCorso(false);
        return;
    }
    if (ui::prompter().msgBox(QStringLiteral("Avviare l'invio dei documenti visualizzati ?"),
                              ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return;
    m_invioAttivo = true;
    ImpostaInvioInCorso(true);
    InviaDocumenti(m_cmbTipoInvio->currentIndex() == 0 ? InvioEmail : InvioFax);
}

void FLinkDocumenti::InviaDocumenti(int tipoInvio) {
    OpzioniInvioDocumenti o;
    o.tipoInvio = tipoInvio;
    o.oggettoDaTitolo = m_chkLockMail[0]->isChecked();
    o.corpoDaDocumento = m_chkLockMail[1]->isChecked();
    o.oggetto = m_oggetto->text();
    o.corpo = m_corpo->toPlainText();
    o.contattoPredefinito = m_chkMailCnt->isChecked();
    if (m_chkOp->isVisible() && m_chkOp->isChecked())
        o.slotParametro = SlotParametro(m_nomi, m_cmbOpPar->currentText());
    o.valoreParametro = m_txtOpPar->text();

    AmbienteInvioDocumenti a;
    a.db = &db();
    a.prompter = &ui::prompter();
    a.fax.TestInstallazione = [](ui::Prompter& p) {
        return sending::FFaxingXP::TestInstallazione(p);
    };
    a.fax.Inizializza = [](int n) { sending::FFaxingXP::instance().Inizializza(n); };
    a.fax.Aggiungi = [](const QString& descr, const QString& numero, const QString& file) {
        sending::FFaxingXP::instance().Aggiungi(descr, numero, file);
    };
    a.fax.Mostra = [] { sending::FFaxingXP::instance().Mostra(); };
    a.prosegui = [this] {
        QApplication::processEvents();
        return InvioInCorso;
    };
    a.avanzamento = [this](int fatti, int totale) {
        m_pBar->setMaximum(totale);
        m_pBar->setValue(fatti);
    };
    EsitoInvioDocumenti esito;
    try {
        QList<DocumentoCollegato> documenti;
        if (m_dtTesti->isOpen()) documenti = DocumentiElencati(m_dtTesti->recordset());
        esito = correspondence::InviaDocumenti(documenti, o, a);
    } catch (const std::exception& e) {
        // Reading the list failed: the panel goes back to idle all the same.
        esito.errore = true;
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbExclamation);
    }
    m_invioAttivo = false;
    ImpostaInvioInCorso(false);
    if (esito.avviato && !esito.errore)
        ui::prompter().msgBox(MessaggioFineInvio(esito), ui::vbInformation);
    // The values just written show in the list, and a list filtered on them follows.
    if (esito.avviato && o.slotParametro) AggiornaElenco();
}

}  // namespace ordivo::correspondence
