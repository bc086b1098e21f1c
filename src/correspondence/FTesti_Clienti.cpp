// The mailing wizard's spine: its pages, the way between them, loading and closing.
#include "correspondence/FTesti_Clienti.h"

#include "correspondence/FTesti_ClientiLogicDestinatari.h"
#include "correspondence/FTesti_ClientiLogicMail.h"
#include "correspondence/FTesti_ClientiLogicModelli.h"
#include "correspondence/FTesti_ClientiLogicOpzioni.h"

#include "common/CentraForm.h"
#include "common/CorrespondenceHooks.h"
#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"
#include "sending/FFaxingXP.h"

#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/fax/FaxSender.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/wordproc/DocumentEditing.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QRadioButton>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace ordivo::correspondence {

// Runs the mailing wizard as one shared modal dialog whose seven stacked pages are numbered by the
// step they show. Apri resets everything through Form_Load and then blocks until the dialog
// closes. PulsGen_Click moves between steps: PassoPrecedente and PassoSuccessivo choose the target
// from the current step and TipoOperazione, and controllaUscita may hold the user on the page when
// going forward. The last step starts either PulsMerge_Click for fax, files and print or
// InviaMail_Click for mail. While a run is on, m_inEsecuzione blocks the buttons and closing, and
// ElaborazioneAttiva carries the request to stop.
FTesti_Clienti& FTesti_Clienti::instance() { return ui::SharedInstance<FTesti_Clienti>::get(); }

// Only builds the widgets; data and starting values come from Form_Load at each opening. A null
// database is allowed and makes db() fall back to the main one.
FTesti_Clienti::FTesti_Clienti(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("FTesti_Clienti"));
    setWindowTitle(QStringLiteral("Gestione invio testi ai clienti"));
    setModal(true);

    m_frmHide = new QFrame(this);
    m_frmHide->setObjectName(QStringLiteral("FrmHide"));
    m_frmHide->setFrameShape(QFrame::StyledPanel);
    m_lTit = new QLabel(m_frmHide);
    m_lTit->setObjectName(QStringLiteral("LTit"));
    QFont grassetto = m_lTit->font();
    grassetto.setBold(true);
    grassetto.setPointSizeF(grassetto.pointSizeF() * 1.3);
    m_lTit->setFont(grassetto);
    m_lHelp = new QLabel(m_frmHide);
    m_lHelp->setObjectName(QStringLiteral("LHelp"));
    auto* testata = new QVBoxLayout(m_frmHide);
    testata->addWidget(m_lTit);
    testata->addWidget(m_lHelp);

    // The tab headers are never shown: only the wizard's buttons change the page.
    m_ssTab = new QStackedWidget(this);
    m_ssTab->setObjectName(QStringLiteral("SSTab"));
    // The order of these calls is the step number: 0 start, 1 models, 2 recipients, 3 fax, 4 mail,
    // 5 file, 6 sending. ImpostaPasso uses the step directly as the page index, so a page moved
    // here would appear under another step's title and checks.
    m_ssTab->addWidget(creaPaginaIniziale());
    m_ssTab->addWidget(creaPaginaModelli());
    m_ssTab->addWidget(creaPaginaDestinatari());
    m_ssTab->addWidget(creaPaginaFax());
    m_ssTab->addWidget(creaPaginaMail());
    m_ssTab->addWidget(creaPaginaFile());
    m_ssTab->addWidget(creaPaginaInvio());

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    const char* const didascalie[] = {"Indietro", "Avanti", ""};
    // The index is what PulsGen_Click receives: 0 goes back, 1 goes forward, 2 leaves.
    for (int i = 0; i < 3; ++i) {
        m_pulsGen[i] = new QPushButton(QString::fromUtf8(didascalie[i]), this);
        m_pulsGen[i]->setObjectName(QStringLiteral("PulsGen%1").arg(i));
        // In a QDialog push buttons are auto-default, so Enter in a text field could press one of
        // these and change the page.
        m_pulsGen[i]->setAutoDefault(false);
        connect(m_pulsGen[i], &QPushButton::clicked, this, [this, i] { PulsGen_Click(i); });
        pulsanti->addWidget(m_pulsGen[i]);
    }
    m_pulsGen[2]->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_pulsGen[2]->setToolTip(QStringLiteral("Esci"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_frmHide);
    layout->addWidget(m_ssTab, 1);
    layout->addLayout(pulsanti);
    resize(900, 640);
}

FTesti_Clienti::~FTesti_Clienti() = default;

db::Database& FTesti_Clienti::db() { return m_db ? *m_db : common::DbPrincipale; }

// Form_Load has to come first: the shared instance still holds the previous session's state, and
// closing has released its recordsets and scratch database.
void FTesti_Clienti::Apri() {
    Form_Load();
    exec();
}

QWidget* FTesti_Clienti::creaPaginaIniziale() {
    auto* pagina = new QWidget;
    auto* img = new QLabel(pagina);
    img->setObjectName(QStringLiteral("ImgIni"));
    img->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(96, 96));
    auto* descr = new QLabel(
        QStringLiteral("Questa procedura consente la generazione automatica di documenti partendo "
                       "da modelli preimpostati, consentendo la selezione dei destinatari "
                       "dall'vozivurica clienti."),
        pagina);
    descr->setObjectName(QStringLiteral("LDescrPrima"));
    descr->setWordWrap(true);
    auto* linea = new QFrame(pagina);
    linea->setObjectName(QStringLiteral("LDescr0"));
    linea->setFrameShape(QFrame::HLine);
    auto* riga = new QHBoxLayout;
    riga->addWidget(img);
    riga->addWidget(descr, 1);
    auto* layout = new QVBoxLayout(pagina);
    layout->addStretch();
    layout->addLayout(riga);
    layout->addWidget(linea);
    layout->addStretch();
    return pagina;
}

// Brings every page back to its starting state, with mail as the chosen operation and step 0
// shown.
void FTesti_Clienti::Form_Load() {
    common::CentraForm(*this);
    ImpostaPasso(0);
    ui::WaitCursor clessidra;
    ColonnaOrdModelli = 0;
    VersoOrdModelli = QStringLiteral("ASC");
    ColonnaOrdDestinatari = 1;
    VersoOrdDestinatari = QStringLiteral("ASC");
    ElaborazioneAttiva = false;
    PercorsoFilePdf.clear();
    NomeFilePdf.clear();
    // Opened at each load because chiudiTutto closes it when the dialog goes away.
    DbLavoro = db::Database::open(schema::scratchPath());
    for (int i = 0; i < 3; ++i) {
        m_dbCmbAtt[i]->clear();
        m_dbCmbAtt[i]->addItems(ElencoAttivita(db(), i));
    }
    ImpostaModificaModello(false);
    // Signals are held back so that clearing and filling the box doesn't reach its handlers while
    // the form is half loaded. Index -1 leaves no type selected.
    m_cmbTipoDoc->blockSignals(true);
    m_cmbTipoDoc->clear();
    m_cmbTipoDoc->addItems(DescrizioniTipiModello());
    m_cmbTipoDoc->setCurrentIndex(-1);
    m_cmbTipoDoc->blockSignals(false);
    m_cmbTipoOp->blockSignals(true);
    m_cmbTipoOp->setCurrentIndex(kInvioMail);
    m_cmbTipoOp->blockSignals(false);
    // The combo box was set with its signals blocked, so the operation has to be applied by hand.
    ImpostaTipoOperazione(kInvioMail);
    m_dbCmbCat->clear();
    m_dbCmbCat->addItems(CategorieModelli(db()));
    CaricaModelli();
    CaricaDestinatari();
    caricaMittenteFax();
    ImpostaModificaDestinatario(false);
    m_btSfoglia->hide();
    // The settings are kept whole in m_mail and passed to the run as they are. The sender and
    // server boxes are only prefilled from them, and InviaMail_Click reads those two back from the
    // boxes.
    m_mail = LeggiImpostazioniMail();
    m_mailMit->setText(m_mail.mailMittente);
    m_txSmtp->setText(m_mail.serverPostaUscita);
    m_lstAll->clear();
    m_pBar->hide();
    m_label->hide();
}

// Sets the title, the help text, the current step and the page together, so that PassoCorrente and
// the visible page agree.
void FTesti_Clienti::ImpostaPasso(int passo) {
    m_lTit->setAlignment(passo == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    m_lTit->setText(TitoloPasso(passo));
    m_lHelp->setText(AiutoPasso(passo));
    m_lHelp->setVisible(AiutoVisibile(passo));
    // The sending page serves all four operations, so its buttons are chosen on entry. Fax shows
    // the start and stop buttons, mail its own button and the pause row, and files or print only
    // the start button until PulsMerge_Click reveals the stop button.
    if (passo == 6) {
        m_pulsInterompi->hide();
        // Files and print are started by the same button as faxes.
        const bool mail = TipoOperazione == kInvioMail;
        m_pulsMerge->setVisible(!mail);
        m_pulsInterompi->setVisible(TipoOperazione == kInvioFax);
        m_inviaMail->setVisible(mail);
        m_rigaAttesa->setVisible(mail);
    }
    PassoCorrente = passo;
    m_ssTab->setCurrentIndex(passo);
}

void FTesti_Clienti::PulsGen_Click(int i) {
    if (richiestaDuranteInvio()) return;
    // Leaving goes through close(), so the cleanup in closeEvent also runs for this button.
    if (i == 2) {
        if (UscitaChiedeConferma(PassoCorrente) &&
            ui::prompter().msgBox(QStringLiteral("Si desidera uscire ?"),
                                  ui::vbYesNo | ui::vbInformation) != ui::vbYes)
            return;
        close();
        return;
    }
    const int passo = PassoCorrente;
    // A recipient edit left open is abandoned whichever way the page is left, and before
    // controllaUscita looks at the recipients.
    if (passo == 2 && ModificaDestinatario) annullaDestinatario();
    if (i == 0) {
        // Going back runs no page check; a negative step means there is nowhere to go.
        const int verso = PassoPrecedente(passo, TipoOperazione);
        if (verso >= 0) ImpostaPasso(verso);
        return;
    }
    const int verso = PassoSuccessivo(passo, TipoOperazione);
    // The target is tested first, so the page check, which can show messages and reload data,
    // doesn't run when there is no next step.
    if (verso < 0 || !controllaUscita(passo)) return;
    ImpostaPasso(verso);
}

// The check of the page being left by "Avanti"; false keeps the wizard on it.
bool FTesti_Clienti::controllaUscita(int passo) {
    ui::Prompter& p = ui::prompter();
    switch (passo) {
    case 1: return ChiudiWordAperto();
    case 2: {
        // The check receives the same column and direction the recipient list is sorted by.
        const QString ordine = SqlDestinatari(ColonnaOrdDestinatari, VersoOrdDestinatari);
        const bool ok = ControllaDestinatari(p, DbLavoro, TipoOperazione, ordine);
        // The list is reloaded before the outcome is tested, so it is refreshed on a failed check
        // too.
        CaricaDestinatari();
        if (!ok) return false;
        // For fax the installation test has the last word: a false result keeps the wizard on the
        // recipients page.
        if (TipoOperazione == kInvioFax) return sending::FFaxingXP::TestInstallazione(p);
        // The subject is filled again at each forward pass from the recipients, replacing whatever
        // was typed on an earlier visit to the mail page.
        if (TipoOperazione == kInvioMail) InizializzaMail();
        return true;
    }
    case 4:
        return ControllaOpzioniMail(p, m_oggetto->text(), m_chkMail->isChecked(),
                                    m_allegato->text());
    case 5: return ControllaCartella(p, m_txtPath->text());
    default: return true;
    }
}

void FTesti_Clienti::InizializzaMail() {
    const db::Recordset& rs = m_dtDoc->recordset();
    // TITOLO is read only when the model list stands on a real row; a closed or empty recordset
    // gives an empty subject.
    const bool riga = rs.isOpen() && !rs.eof() && !rs.bof();
    m_oggetto->setText(riga ? rs.value(QStringLiteral("TITOLO")).toString() : QString());
}

// Handles the close box and close(). QDialog::closeEvent calls reject() on a visible dialog, so
// chiudiTutto runs a second time on this path and each of its steps must bear being repeated.
void FTesti_Clienti::closeEvent(QCloseEvent* event) {
    if (richiestaDuranteInvio()) {
        event->ignore();
        return;
    }
    chiudiTutto();
    QDialog::closeEvent(event);
}

// Esc arrives here without a close event, so the run check and the cleanup are needed here as
// well.
void FTesti_Clienti::reject() {
    if (richiestaDuranteInvio()) return;
    chiudiTutto();
    QDialog::reject();
}

// Closing is never refused; a document still open in the word processor is asked to close, and
// the program asks about its own unsaved changes.
void FTesti_Clienti::chiudiTutto() {
    // The order matters: the document and the open edits are ended while the data is still there,
    // then the lists give up their recordsets, and the scratch database is closed last.
    chiudiWord();
    if (ModificaModello) ImpostaModificaModello(false);
    if (ModificaDestinatario) annullaDestinatario();
    m_dtDoc->setRecordset({});
    m_dtCli->setRecordset({});
    DbLavoro.close();
}

QWidget* FTesti_Clienti::creaPaginaInvio() {
    auto* pagina = new QWidget;
    m_pulsMerge = new QPushButton(QStringLiteral("Avvia fax"), pagina);
    m_pulsMerge->setObjectName(QStringLiteral("PulsMerge"));
    m_pulsInterompi = new QPushButton(QStringLiteral("Annulla invio fax"), pagina);
    m_pulsInterompi->setObjectName(QStringLiteral("PulsInterompi"));
    m_inviaMail = new QPushButton(QStringLiteral("Invia Mail"), pagina);
    m_inviaMail->setObjectName(QStringLiteral("InviaMail"));
    connect(m_pulsMerge, &QPushButton::clicked, this, [this] { PulsMerge_Click(); });
    connect(m_inviaMail, &QPushButton::clicked, this, [this] { InviaMail_Click(); });
    // The click only lowers the flag. The run learns of it at its next call to the second function
    // of andamento(), so the item in progress isn't cut short here.
    connect(m_pulsInterompi, &QPushButton::clicked, this, [this] { ElaborazioneAttiva = false; });
    m_pBar = new QProgressBar(pagina);
    m_pBar->setObjectName(QStringLiteral("PBar"));
    m_label = new QLabel(QStringLiteral("Generazione mail in corso..."), pagina);
    m_label->setObjectName(QStringLiteral("Label"));

    m_rigaStampante = new QWidget(pagina);
    auto* stampante = new QHBoxLayout(m_rigaStampante);
    stampante->setContentsMargins(0, 0, 0, 0);
    auto* lDescr21 = new QLabel(QStringLiteral("Stampante Corrente"), m_rigaStampante);
    lDescr21->setObjectName(QStringLiteral("LDescr21"));
    m_lPrinter = new QLabel(m_rigaStampante);
    m_lPrinter->setObjectName(QStringLiteral("LPrinter"));
    auto* cambia = new QPushButton(QStringLiteral("Cambia"), m_rigaStampante);
    cambia->setObjectName(QStringLiteral("PulsSetupPrinter"));
    connect(cambia, &QPushButton::clicked, this, [this] { PulsSetupPrinter_Click(); });
    stampante->addWidget(lDescr21);
    stampante->addWidget(m_lPrinter, 1);
    stampante->addWidget(cambia);

    m_rigaAttesa = new QWidget(pagina);
    auto* attesa = new QHBoxLayout(m_rigaAttesa);
    attesa->setContentsMargins(0, 0, 0, 0);
    attesa->addWidget(new QLabel(QStringLiteral("Tempo di attesa tra mail"), m_rigaAttesa));
    // The text is handed to the mail run as typed; this page doesn't enforce the range named in
    // the tooltip.
    m_txtWait = new QLineEdit(QStringLiteral("2"), m_rigaAttesa);
    m_txtWait->setObjectName(QStringLiteral("TxtWait"));
    m_txtWait->setToolTip(QStringLiteral("Il valore deve essere compreso tra 0.2 e 30"));
    m_txtWait->setMaximumWidth(60);
    attesa->addWidget(m_txtWait);
    attesa->addWidget(new QLabel(QStringLiteral("sec"), m_rigaAttesa));
    attesa->addStretch();

    auto* avvio = new QHBoxLayout;
    avvio->addWidget(m_pulsMerge);
    avvio->addWidget(m_inviaMail);
    avvio->addWidget(m_pulsInterompi);
    avvio->addStretch();
    auto* layout = new QVBoxLayout(pagina);
    layout->addLayout(avvio);
    layout->addWidget(m_rigaAttesa);
    layout->addWidget(m_label);
    layout->addWidget(m_pBar);
    layout->addWidget(m_rigaStampante);
    layout->addWidget(creaAttivita(pagina));
    layout->addStretch();
    return pagina;
}

// During a run the wizard's buttons and the close box do nothing but ask the run to stop; the
// e-mail run offers no stop, so they do nothing at all.
bool FTesti_Clienti::richiestaDuranteInvio() {
    // Returns true when the caller must drop its action because a run is on. The flag it lowers is
    // the one andamento() reports as a stop.
    if (!m_inEsecuzione) return false;
    if (TipoOperazione != kInvioMail) ElaborazioneAttiva = false;
    return true;
}

ModelloInvio FTesti_Clienti::modelloCorrente() const {
    // The file is the name in the second model box, looked up in the models folder, so both runs
    // use what the model page shows at the moment they start.
    return {QDir(CartellaModelli()).filePath(m_txtDoc[1]->text()), TipoModello};
}

// Gives a run its two links to the window: the first function moves the bar, the second answers
// true when the run should stop. Both hold this, so they are valid only while the dialog exists.
AndamentoInvio FTesti_Clienti::andamento() {
    return {[this](int k) {
                m_pBar->setValue(k);
                // The run keeps the event loop busy, so the window is painted at once instead of
                // waiting for a paint event.
                repaint();
            },
            [this] {
                // Pending events are handled before the flag is read, otherwise a click on the
                // stop button would stay in the queue unnoticed. This also lets other clicks in,
                // which is why the handlers first call richiestaDuranteInvio.
                QApplication::processEvents();
                return !ElaborazioneAttiva;
            }};
}

// Runs fax, file creation or print for the listed recipients. Whatever can refuse the run is tried
// before the flags are raised, so the early returns leave the wizard usable.
void FTesti_Clienti::PulsMerge_Click() {
    if (richiestaDuranteInvio()) return;
    db::Recordset& destinatari = m_dtCli->recordset();
    if (!destinatari.isOpen()) return;
    ui::Prompter& p = ui::prompter();
    QString cartellaRun;
    // Preparing the run's folder may throw; the message is shown and nothing has been started yet.
    try {
        cartellaRun = PreparaCartellaRun();
    } catch (const std::exception& e) {
        p.msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    std::unique_ptr<fax::FaxSender> sender;
    if (TipoOperazione == kInvioFax) {
        sender = fax::faxSenderFromSettings();
        // Without a configured sender the installation test is called for its messages and the run
        // ends here, whatever it returns.
        if (!sender) {
            sending::FFaxingXP::TestInstallazione(p);
            return;
        }
    }
    m_pBar->setRange(0, destinatari.recordCount());
    m_pBar->setValue(0);
    m_pBar->show();
    // Must be true before the run starts, or andamento() would report a stop at its first
    // question.
    ElaborazioneAttiva = true;
    // From here until it is lowered again, the wizard's buttons and closing only ask for a stop.
    m_inEsecuzione = true;
    m_pulsInterompi->show();
    const ModelloInvio modello = modelloCorrente();
    {
        ui::WaitCursor clessidra;
        switch (TipoOperazione) {
        case kInvioFax: {
            sending::OpzioniFax o;
            // The typed sender data goes along only when the default sender is not ticked;
            // otherwise o.mittente keeps its initial value.
            if (!m_chkMittDef->isChecked()) {
                const auto riga = [this](int i) { return static_cast<QLineEdit*>(m_txtDati[i])->text(); };
                o.mittente = fax::FaxSenderData{
                    riga(0),
                    static_cast<QPlainTextEdit*>(m_txtDati[1])->toPlainText().replace("\n", "\r\n"),
                    riga(2), riga(3), riga(4), riga(5)};
            }
            // The list index is the scheduling value itself; with nothing selected it is -1, which
            // max turns into 0.
            o.pianificazione = sending::PianificazioneFax(std::max(0, m_cmbDataInvio->currentIndex()));
            // The typed time is normalised against the current time first, and the result must
            // read as hh:mm or QTime comes out invalid.
            o.ora = QTime::fromString(sending::NormalizzaOraInvio(m_txtOraInv->text(), QTime::currentTime()),
                                      QStringLiteral("hh:mm"));
            if (m_chkFSpz->isChecked()) o.frontespizio = m_txtFspz->text().trimmed();
            EseguiInvioFax(p, destinatari, db(), modello, cartellaRun, o, *sender, andamento());
            break;
        }
        case kInvioFile: {
            // Choice 2 stands when none of the three buttons is checked.
            int nome = 2;
            for (int i = 0; i < 3; ++i)
                if (m_optNomeFile[i]->isChecked()) nome = i;
            EseguiCreazioneFile(p, destinatari, db(), modello, cartellaRun,
                                {m_txtPath->text(), m_txtBaseNome->text(), nome}, andamento());
            break;
        }
        case kInvioStampa:
            // With no printer chosen through m_stampante an empty name is passed.
            EseguiStampa(p, destinatari, db(), modello, cartellaRun,
                         m_stampante ? m_stampante->printerName() : QString(), andamento());
            break;
        default: break;
        }
    }
    // Lowered only after the block above has ended, so the wait cursor is already gone when the
    // buttons work again.
    m_inEsecuzione = false;
    m_pulsInterompi->hide();
}

// Collects the mail page into options and an environment, then sends. ElaborazioneAttiva plays no
// part, because this run has no stop; m_inEsecuzione alone keeps the buttons and closing out.
void FTesti_Clienti::InviaMail_Click() {
    if (richiestaDuranteInvio()) return;
    ui::Prompter& p = ui::prompter();
    AmbienteMail ambiente;
    try {
        ambiente.cartellaRun = PreparaCartellaRun();
    } catch (const std::exception& e) {
        p.msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    ambiente.modello = modelloCorrente();
    ambiente.cartellaModelli = CartellaModelli();
    ambiente.impostazioni = m_mail;
    // The pause keeps the window alive, as the timer's tick did.
    ambiente.attendi = [](int ms) {
        // A local event loop runs until the timer ends it, so the window repaints and takes clicks
        // during the pause, while the call still returns only after ms milliseconds.
        QEventLoop attesa;
        QTimer::singleShot(ms, &attesa, &QEventLoop::quit);
        attesa.exec();
    };
    ambiente.avanzamento = [this](int k) { m_pBar->setValue(k); };
    OpzioniMail o;
    o.mittente = m_mailMit->text();
    o.server = m_txSmtp->text();
    o.oggetto = m_oggetto->text();
    o.messaggio = m_messaggio->toPlainText();
    o.allegato = m_allegato->text();
    o.testoAllegato = m_chkMail->isChecked();
    // The extra attachments are passed on in the order the list shows them.
    for (int i = 0; i < m_lstAll->count(); ++i) o.altriAllegati << m_lstAll->item(i)->text();
    o.attesa = m_txtWait->text();

    m_label->show();
    // The bar's maximum is the number of rows in the scratch table, so 40 rows give a range of 0
    // to 40. A count of zero gives the range 0 to 0, which Qt draws as a busy bar.
    m_pBar->setRange(0, DbLavoro.openRecordset(QStringLiteral("SELECT COUNT(*) FROM VOZIVURICA"))
                            .value(0)
                            .toInt());
    m_pBar->setValue(0);
    m_pBar->show();
    // Has to be raised before the run because the pauses between mails let clicks through, and a
    // second click on the send button would otherwise start another run inside this one.
    m_inEsecuzione = true;
    EseguiInvioMail(p, DbLavoro, db(), o, ambiente);
    m_inEsecuzione = false;
    m_label->hide();
    m_pBar->setValue(0);
    // After the mail run the wizard returns to the models page, where another model can be chosen;
    // the fax, file and print runs stay on the sending page.
    ImpostaPasso(1);
}

void FTesti_Clienti::MnInviati_Click() {
    // The window is reached through a hook, and the menu entry does nothing while the hook is
    // unset.
    if (common::ApriInvio_Testi) common::ApriInvio_Testi(m_txtDoc[1]->text());
}

}  // namespace ordivo::correspondence
