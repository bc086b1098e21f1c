// The fax window's widgets; what it decides lives in FFaxingXPLogic.
#include "sending/FFaxingXP.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/fax/FaxSender.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace ordivo::sending {

namespace {

// The position of a label is the index of its sender field; CaricaDatiMittente and opzioni rely on
// the same order. The loops over the fields count to six, so a label added here means changing
// them too.
const char* const kEtichette[] = {"Ragione Sociale", "Indirizzo", "Telefono", "Fax", "E-Mail",
                                  "IDST"};
const QString kVerde = QStringLiteral("background-color: #C0FFC0");
const QString kGrigio = QStringLiteral("background-color: #E0E0E0");

// Ties the colour to the enabled state, so that a field that cannot be typed in is always grey.
void sfondo(QWidget* w, bool attivo)
{
    w->setEnabled(attivo);
    w->setStyleSheet(attivo ? kVerde : kGrigio);
}

}  // namespace

// Callers share one window: they start a batch with Inizializza, add its faxes with Aggiungi and
// then call Mostra.
FFaxingXP& FFaxingXP::instance() { return ui::SharedInstance<FFaxingXP>::get(); }

// Asks for a sender only to see whether there is one and drops it at once; TrasmettiFax obtains
// its own when it sends. The message is shown here on failure, so a caller needs only the result.
bool FFaxingXP::TestInstallazione(ui::Prompter& prompter)
{
    if (fax::faxSenderFromSettings())
        return true;
    prompter.msgBox(QStringLiteral("Funzionalità di faxing non supportata o non installata "
                                   "correttamente !!!\r\rPer il corretto funzionamento del fax è "
                                   "richiesta l'installazione di Microsoft Fax Console "
                                   "distribuita con Windows XP."),
                    ui::vbInformation);
    return false;
}

FFaxingXP::FFaxingXP()
{
    setObjectName(QStringLiteral("FFaxingXP"));
    setWindowTitle(QStringLiteral("Trasferimento Fax verso Windows (XP) Fax Console"));
    setModal(true);
    resize(560, 440);
    SSTab = new QTabWidget(this);
    SSTab->setObjectName(QStringLiteral("SSTab"));
    // The pages are built without a parent; addTab hands them to the tab widget. Options become
    // index 0 and the list index 1, the numbers the other methods use.
    SSTab->addTab(paginaOpzioni(), QStringLiteral("Opzioni Invio"));
    SSTab->addTab(paginaElenco(), QStringLiteral("Elenco Fax in Uscita"));
    // Index 1 sends and index 0 closes, the reverse of their order on screen.
    Puls[1] = new QPushButton(QStringLiteral("Invia"), this);
    Puls[1]->setObjectName(QStringLiteral("Puls_1"));
    Puls[0] = new QPushButton(QStringLiteral("Chiudi"), this);
    Puls[0]->setObjectName(QStringLiteral("Puls_0"));
    connect(Puls[1], &QPushButton::clicked, this, [this] { TrasmettiFax(); });
    connect(Puls[0], &QPushButton::clicked, this, [this] { ChiudiGestioneFax(); });
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(Puls[1]);
    pulsanti->addWidget(Puls[0]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab);
    layout->addLayout(pulsanti);
    common::CentraForm(*this);
    // Comes last because it writes into the widgets of the options page and selects a tab, which
    // must all exist by then.
    CaricaDatiMittente();
}

QWidget* FFaxingXP::paginaOpzioni()
{
    auto* pagina = new QWidget;
    auto* form = new QFormLayout;
    for (int i = 0; i < 6; ++i) {
        QWidget* casella = nullptr;
        // The address runs over several lines and needs a box of another class, so TxtDati[1] gets
        // no widget. Code that walks the six fields must branch on 1, as onMittDef does.
        if (i == 1) {
            m_indirizzo = new QPlainTextEdit(pagina);
            m_indirizzo->setMaximumHeight(48);
            casella = m_indirizzo;
        } else {
            TxtDati[size_t(i)] = new QLineEdit(pagina);
            casella = TxtDati[size_t(i)];
        }
        casella->setObjectName(QStringLiteral("TxtDati_%1").arg(i));
        form->addRow(QString::fromUtf8(kEtichette[i]), casella);
    }
    ChkMittDef = new QCheckBox(QStringLiteral("Usa impostazioni mittente definite in Fax Console"),
                               pagina);
    ChkMittDef->setObjectName(QStringLiteral("ChkMittDef"));
    connect(ChkMittDef, &QCheckBox::toggled, this, [this] { onMittDef(); });
    chkFSpz = new QCheckBox(QStringLiteral("Frontespizio"), pagina);
    chkFSpz->setObjectName(QStringLiteral("chkFSpz"));
    TxtFspz = new QLineEdit(pagina);
    TxtFspz->setObjectName(QStringLiteral("TxtFspz"));
    PulsPath = new QPushButton(QStringLiteral("..."), pagina);
    PulsPath->setObjectName(QStringLiteral("PulsPath"));
    connect(chkFSpz, &QCheckBox::toggled, this, [this] { onFrontespizio(); });
    connect(PulsPath, &QPushButton::clicked, this, [this] { onPathFrontespizio(); });
    auto* riga = new QHBoxLayout;
    riga->addWidget(chkFSpz);
    riga->addWidget(TxtFspz, 1);
    riga->addWidget(PulsPath);
    cmbDataInvio = new QComboBox(pagina);
    cmbDataInvio->setObjectName(QStringLiteral("cmbDataInvio"));
    // The order is binding: opzioni turns the index straight into a PianificazioneFax, and
    // onPianificazione shows the time box for index 2 alone.
    cmbDataInvio->addItems({QStringLiteral("Adesso"), QStringLiteral("Tariffazione ridotta"),
                            QStringLiteral("( nelle prossime 24 ore ) alle")});
    TxtOraInv = new QLineEdit(pagina);
    TxtOraInv->setObjectName(QStringLiteral("TxtOraInv"));
    // Lets eventFilter normalise the time when the user leaves the box.
    TxtOraInv->installEventFilter(this);
    connect(cmbDataInvio, &QComboBox::currentIndexChanged, this, [this] { onPianificazione(); });
    auto* quando = new QHBoxLayout;
    quando->addWidget(new QLabel(QStringLiteral("Data/ora invio"), pagina));
    quando->addWidget(cmbDataInvio);
    quando->addWidget(TxtOraInv);
    quando->addStretch();
    auto* layout = new QVBoxLayout(pagina);
    layout->addLayout(form);
    layout->addWidget(ChkMittDef);
    layout->addLayout(riga);
    layout->addLayout(quando);
    layout->addStretch();
    return pagina;
}

QWidget* FFaxingXP::paginaElenco()
{
    auto* pagina = new QWidget;
    LVwFax = new QTreeWidget(pagina);
    LVwFax->setObjectName(QStringLiteral("LVwFax"));
    LVwFax->setRootIsDecorated(false);
    LVwFax->setHeaderLabels({QStringLiteral("Destinatario"), QStringLiteral("N°.Fax")});
    LVwFax->header()->resizeSection(0, 300);
    // Without a current item the index is -1, which mostraRiga turns away.
    connect(LVwFax, &QTreeWidget::currentItemChanged, this,
            [this] { mostraRiga(LVwFax->indexOfTopLevelItem(LVwFax->currentItem())); });
    auto* dettaglio = new QFormLayout;
    for (int i = 0; i < 2; ++i) {
        TxtDest[size_t(i)] = new QLineEdit(pagina);
        TxtDest[size_t(i)]->setObjectName(QStringLiteral("TxtDest_%1").arg(i));
        TxtDest[size_t(i)]->installEventFilter(this);
    }
    dettaglio->addRow(QStringLiteral("Destinazione"), TxtDest[0]);
    dettaglio->addRow(QStringLiteral("Numero Fax"), TxtDest[1]);
    // The waiting panel lies on the list page, so that page has to be selected before the panel
    // can be seen.
    m_attesa = new QFrame(pagina);
    m_attesa->setObjectName(QStringLiteral("FrmWait"));
    LContFax = new QLabel(m_attesa);
    LContFax->setObjectName(QStringLiteral("LContFax"));
    auto* attesa = new QVBoxLayout(m_attesa);
    attesa->addWidget(LContFax);
    attesa->addWidget(new QLabel(
        QStringLiteral("Trasferimento Fax verso Windows Fax Console Attendere..."), m_attesa));
    m_attesa->hide();
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(LVwFax, 1);
    layout->addLayout(dettaglio);
    layout->addWidget(m_attesa);
    return pagina;
}

void FFaxingXP::CaricaDatiMittente()
{
    // Starts empty and is assigned only if the load succeeds: with the main archive closed, or
    // after an exception, the sender boxes are filled with blanks.
    fax::FaxSenderData d;
    try {
        if (common::DbPrincipale.isOpen())
            d = sending::CaricaDatiMittente(common::DbPrincipale);
    } catch (...) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
    }
    TxtDati[0]->setText(d.name);
    // The box works with bare line feeds while the stored address has CR LF; opzioni converts
    // back.
    m_indirizzo->setPlainText(QString(d.address).replace("\r\n", "\n"));
    TxtDati[2]->setText(d.phone);
    TxtDati[3]->setText(d.fax);
    TxtDati[4]->setText(d.email);
    TxtDati[5]->setText(d.stationId);
    ChkMittDef->setChecked(false);
    // toggled is emitted only when the state changes, so on a new window, where the box is already
    // unchecked, the colours would not be set without this direct call. The same holds for
    // onFrontespizio below.
    onMittDef();
    SSTab->setCurrentIndex(1);
    cmbDataInvio->setCurrentIndex(0);
    TxtOraInv->setText(QStringLiteral("00:00"));
    TxtOraInv->setVisible(false);
    TxtFspz->setText(
        settings::UserStore::forCurrentUser().value("Faxing", "Path_Frontespizio", QString()));
    chkFSpz->setChecked(false);
    onFrontespizio();
}

// Batch and list are started together, and Aggiungi appends to both: row n of the list must stay
// row n of the batch, since the methods below use one index for the two. Sorting or removing rows
// in the list alone would break that.
void FFaxingXP::Inizializza(int NmFax)
{
    m_batch.Inizializza(NmFax);
    LVwFax->clear();
}

void FFaxingXP::Aggiungi(const QString& Descr, const QString& NmFax, const QString& NmFile)
{
    m_batch.Aggiungi(Descr, NmFax, NmFile);
    LVwFax->addTopLevelItem(new QTreeWidgetItem({Descr, NmFax}));
}

void FFaxingXP::aggiornaRiga(int riga)
{
    // A reference into the batch, so the check works on the stored row itself. It runs before the
    // texts are copied, and the list therefore shows the row as the check leaves it.
    FaxRiga& r = m_batch.righe()[size_t(riga)];
    VerificaFax(r);
    QTreeWidgetItem* item = LVwFax->topLevelItem(riga);
    item->setText(0, r.descrizione);
    item->setText(1, r.numero);
    // Only "S" counts as ready; any other state marks the row PROBLEMI and gives it the warning
    // icon.
    const bool pronta = r.stato == "S";
    item->setData(0, Qt::UserRole, pronta ? QStringLiteral("DA_SPEDIRE")
                                          : QStringLiteral("PROBLEMI"));
    item->setIcon(0, style()->standardIcon(pronta ? QStyle::SP_DialogApplyButton
                                                  : QStyle::SP_MessageBoxWarning));
}

void FFaxingXP::Mostra()
{
    for (int i = 0; i < int(m_batch.righe().size()); ++i)
        aggiornaRiga(i);
    const bool vuota = m_batch.righe().empty();
    // An empty batch: the list page cannot be chosen and there is nothing to send.
    SSTab->setTabEnabled(1, !vuota);
    if (vuota)
        SSTab->setCurrentIndex(0);
    Puls[1]->setVisible(!vuota);
    if (!vuota) {
        LVwFax->setCurrentItem(LVwFax->topLevelItem(0));
        // If the first row is already current, setCurrentItem emits no signal; the direct call
        // fills the two boxes in that case as well.
        mostraRiga(0);
    }
    // Blocks until the window is closed, so the caller goes on only after that.
    exec();
}

void FFaxingXP::mostraRiga(int riga)
{
    if (riga < 0 || riga >= int(m_batch.righe().size()))
        return;
    TxtDest[0]->setText(m_batch.righe()[size_t(riga)].descrizione);
    TxtDest[1]->setText(m_batch.righe()[size_t(riga)].numero);
}

// What is typed in the two boxes reaches the batch only through here, on Enter; unconfirmed text
// is overwritten as soon as another row is shown. The row is then checked again, so a corrected
// number can turn its mark from PROBLEMI to DA_SPEDIRE.
void FFaxingXP::modificaRiga(int casella)
{
    const int riga = LVwFax->indexOfTopLevelItem(LVwFax->currentItem());
    if (riga < 0)
        return;
    FaxRiga& r = m_batch.righe()[size_t(riga)];
    if (casella == 0) {
        r.descrizione = DescrizioneDaCasella(TxtDest[0]->text());
        TxtDest[1]->setFocus();
    } else {
        r.numero = TxtDest[1]->text();
    }
    aggiornaRiga(riga);
}

bool FFaxingXP::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main and the keypad key count. The event is consumed for the two boxes, because
        // QDialog would otherwise take Enter as a press of its default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == TxtDest[0] || watched == TxtDest[1]) {
                modificaRiga(watched == TxtDest[0] ? 0 : 1);
                return true;
            }
        }
    }
    if (event->type() == QEvent::FocusIn && (watched == TxtDest[0] || watched == TxtDest[1])) {
        auto* box = static_cast<QLineEdit*>(watched);
        // The filter runs before the box handles the event, so the selection is put off to the
        // next turn of the event loop, where the box's own focus handling can no longer undo it.
        // Passing box as context cancels the call if the box is destroyed first.
        QTimer::singleShot(0, box, [box] { box->setSelection(0, 99); });
    }
    if (event->type() == QEvent::FocusOut && watched == TxtOraInv)
        TxtOraInv->setText(NormalizzaOraInvio(TxtOraInv->text(), QTime::currentTime()));
    return QDialog::eventFilter(watched, event);
}

void FFaxingXP::onMittDef()
{
    // The sense is inverted: a ticked box means the sender set in Fax Console, so the window's own
    // fields go grey.
    const bool propri = !ChkMittDef->isChecked();
    for (int i = 0; i < 6; ++i)
        sfondo(i == 1 ? static_cast<QWidget*>(m_indirizzo) : TxtDati[size_t(i)], propri);
}

void FFaxingXP::onFrontespizio()
{
    // Unticking only disables the path and hides the button; the text stays and is there again
    // when the box is ticked.
    sfondo(TxtFspz, chkFSpz->isChecked());
    PulsPath->setVisible(chkFSpz->isChecked());
}

void FFaxingXP::onPathFrontespizio()
{
    ui::FileDialogRequest r;
    r.title = QStringLiteral("Indicare il file frontespizio");
    r.filter = QStringLiteral("File frontespizio di Fax Console (*.cov)|*.cov");
    r.fileName = TxtFspz->text();
    r.mustExist = true;
    // A cancelled dialog gives no value and leaves the former path in place.
    if (const auto scelto = ui::prompter().openFile(r))
        TxtFspz->setText(*scelto);
}

void FFaxingXP::onPianificazione()
{
    TxtOraInv->setVisible(cmbDataInvio->currentIndex() == 2);
}

OpzioniFax FFaxingXP::opzioni() const
{
    OpzioniFax o;
    // With the box ticked mittente stays unset, which is different from a sender with empty
    // fields. The values are given by position, in the order of the labels.
    if (!ChkMittDef->isChecked())
        o.mittente = fax::FaxSenderData{TxtDati[0]->text(),
                                        m_indirizzo->toPlainText().replace("\n", "\r\n"),
                                        TxtDati[2]->text(), TxtDati[3]->text(),
                                        TxtDati[4]->text(), TxtDati[5]->text()};
    // No selection gives -1, which is raised to 0, the entry "Adesso".
    o.pianificazione = PianificazioneFax(std::max(0, cmbDataInvio->currentIndex()));
    // Normalised here as well, since the box may still have the focus and its text not yet have
    // passed through the FocusOut step.
    o.ora = QTime::fromString(NormalizzaOraInvio(TxtOraInv->text(), QTime::currentTime()),
                              QStringLiteral("hh:mm"));
    if (chkFSpz->isChecked())
        o.frontespizio = TxtFspz->text().trimmed();
    return o;
}

void FFaxingXP::TrasmettiFax()
{
    ui::Prompter& prompter = ui::prompter();
    // The checks come before anything on screen changes: if the recipients are refused or no
    // sender is found, the window stays on the page it was on. In the second case
    // TestInstallazione is called for its message.
    if (!ControllaDestinatari(m_batch.righe(), prompter))
        return;
    const std::unique_ptr<fax::FaxSender> sender = fax::faxSenderFromSettings();
    if (!sender) {
        TestInstallazione(prompter);
        return;
    }
    const OpzioniFax o = opzioni();
    SSTab->setCurrentIndex(1);
    m_attesa->show();
    LContFax->clear();
    // Draws the panel at once, without waiting for the event loop, which gets no turn until the
    // sending starts to report.
    repaint();
    sending::TrasmettiFax(m_batch.righe(), o, *sender, prompter, QDateTime::currentDateTime(),
                          [this](int i, int n) {
                              // The callback counts from 1: for the first of three faxes it shows
                              // "Fax 1 di 3" and selects row 0, which also brings that row into
                              // the detail boxes. Events are processed so that the window
                              // repaints, but user input is held back, or a second click on Invia
                              // could start another sending inside this one.
                              LContFax->setText(QStringLiteral("Fax %1 di %2").arg(i).arg(n));
                              LVwFax->setCurrentItem(LVwFax->topLevelItem(i - 1));
                              LVwFax->scrollToItem(LVwFax->currentItem());
                              QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                          });
    m_attesa->hide();
    ApriCodaFax(prompter, QStringLiteral("Trasferimento Fax terminato. Si desidera aprire Windows "
                                         "Fax Console ?"));
}

void FFaxingXP::ChiudiGestioneFax()
{
    if (ui::prompter().msgBox(QStringLiteral("Chiudere la gestione invio fax ?"),
                              ui::vbYesNo + ui::vbInformation) != ui::vbYes)
        return;
    // A path that cannot be saved is reported but does not keep the window from closing. It is
    // saved whether or not the cover page is ticked.
    try {
        settings::UserStore::forCurrentUser().save("Faxing", "Path_Frontespizio",
                                                   TxtFspz->text());
    } catch (...) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
    }
    // Only this batch's files: other windows may have files of their own waiting there.
    EliminaFileBatch(m_batch.righe(), CartellaFax());
    // accept ends the exec that Mostra is waiting in. unload comes last because it gives up the
    // shared instance this method runs on; no member may be used after it.
    accept();
    ui::SharedInstance<FFaxingXP>::unload();
}

}  // namespace ordivo::sending
