// The order-sending window's widgets; the list, the stamp and the run live in its logic.
#include "sending/FInvioOrd.h"

#include "sending/FFaxingXP.h"

#include "common/CentraForm.h"
#include "common/CompletaData.h"
#include "common/DirSelector.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"
#include "documents/linetools/FSOrdFat.h"
#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"
#include "schema/ArchivePaths.h"

#include "platform/mail/Mailer.h"
#include "platform/script/ScriptControl.h"
#include "platform/script/WidgetObject.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace ordivo::sending {

namespace {

// Lets the user pick firms and a way to send their orders (preview, fax, or export to files, mail
// or script), then runs the job. Apri loads the firms and carica fills the shared window with
// them; m_righe holds the data and the tree is only its view, so leggiLista must bring edits back
// before the rows are used. The Avvia button gathers the widgets into an OpzioniInvio, and esegui
// passes it to EseguiInvio along with callbacks for preview, fax and events. m_caricamento
// silences handlers while filling, m_inCorso marks a run, and m_prosegui is the flag that stops
// it.
const char* const kFormati[] = {"Ritch Text  Format", "Portable Document Format (PDF)",
                                "Portable Document Format (PDF) compresso", "Documento Word",
                                "Documento Excel"};
constexpr int kColonne = 6;

}  // namespace

FInvioOrd& FInvioOrd::instance() { return ui::SharedInstance<FInvioOrd>::get(); }

FInvioOrd::~FInvioOrd() = default;

// The firms are read before the window is touched, so a failed read is reported and an empty list
// returns without anything being shown. Since the window is a shared instance, carica resets the
// list and the main choices at each opening.
void FInvioOrd::Apri()
{
    std::vector<RigaDitta> righe;
    try {
        righe = CaricaDitte(common::DbPrincipale, schema::scratchPath());
    } catch (...) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
        return;
    }
    if (righe.empty())
        return;
    FInvioOrd& finestra = instance();
    finestra.carica(std::move(righe));
    finestra.exec();
}

FInvioOrd::FInvioOrd()
{
    setObjectName(QStringLiteral("FInvioOrd"));
    setWindowTitle(QStringLiteral("Invio ordini via fax o e-mail"));
    setModal(true);
    resize(640, 560);
    Scelta = pannelloScelta();
    // The cast is unchecked and relies on pannelloAttesa building a QFrame.
    FrmWait = static_cast<QFrame*>(pannelloAttesa());
    PulsOk = new QPushButton(QStringLiteral("Avvia"), this);
    PulsOk->setObjectName(QStringLiteral("PulsOk"));
    btAnnulla = new QPushButton(QStringLiteral("Chiudi"), this);
    btAnnulla->setObjectName(QStringLiteral("btAnnulla"));
    connect(PulsOk, &QPushButton::clicked, this, [this] { onPulsOk(); });
    connect(btAnnulla, &QPushButton::clicked, this, [this] { onAnnulla(); });
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(PulsOk);
    pulsanti->addWidget(btAnnulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Scelta, 1);
    layout->addWidget(FrmWait);
    layout->addLayout(pulsanti);
    FrmWait->hide();
    common::CentraForm(*this);
}

QWidget* FInvioOrd::pannelloScelta()
{
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("Scelta"));
    LVwForn = new QTreeWidget(p);
    LVwForn->setObjectName(QStringLiteral("LVwForn"));
    LVwForn->setRootIsDecorated(false);
    LVwForn->setColumnCount(kColonne);
    LVwForn->setHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Ditta"),
                              QStringLiteral("Tot. Ordini"), QStringLiteral("Fax"),
                              QStringLiteral("E-Mail"), QStringLiteral("COD")});
    // Fax, E-Mail and COD are carried by each item but hidden; the first column shows the value
    // that suits the current mode.
    for (int c = 3; c < kColonne; ++c)
        LVwForn->setColumnHidden(c, true);
    LVwForn->header()->resizeSection(0, 170);
    LVwForn->header()->resizeSection(1, 290);
    // The first column is typed in place: a number or address changed for this run only.
    LVwForn->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    const char* const testiInv[] = {"Visualizza anteprima", "Invio tramite fax alla mandante",
                                    "Esportazione in formato"};
    auto* opzioni = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        OptInv[size_t(i)] = new QRadioButton(QString::fromUtf8(testiInv[i]), p);
        OptInv[size_t(i)]->setObjectName(QStringLiteral("OptInv_%1").arg(i));
        // clicked fires for the user's click but not for setChecked. carica can therefore set the
        // buttons without running the handler, and has to call onOptInv itself afterwards.
        connect(OptInv[size_t(i)], &QRadioButton::clicked, this, [this, i] { onOptInv(i); });
        opzioni->addWidget(OptInv[size_t(i)]);
    }
    ChkFaxXP = new QCheckBox(QStringLiteral("Usa Windows Fax Console"), p);
    ChkFaxXP->setObjectName(QStringLiteral("ChkFaxXP"));
    opzioni->addWidget(ChkFaxXP);
    FrmOpt = new QGroupBox(p);
    FrmOpt->setObjectName(QStringLiteral("FrmOpt"));
    CmbFmt = new QComboBox(FrmOpt);
    CmbFmt->setObjectName(QStringLiteral("CmbFmt"));
    // activated is emitted for a choice by the user, not for setCurrentIndex, so onCmbFmt can move
    // the selection without calling itself again.
    connect(CmbFmt, &QComboBox::activated, this, [this] { onCmbFmt(); });
    auto* frm = new QVBoxLayout(FrmOpt);
    frm->addWidget(CmbFmt);
    const char* const testiExp[] = {"nella cartella",
                                    "allegato all' e-mail ed inserito tra la posta in uscita"};
    for (int i = 0; i < 2; ++i) {
        // The parent matters: radio buttons exclude each other among siblings. With FrmOpt as
        // parent these two form their own group; under p they would clear the OptInv choice.
        OptTipoExp[size_t(i)] = new QRadioButton(QString::fromUtf8(testiExp[i]), FrmOpt);
        OptTipoExp[size_t(i)]->setObjectName(QStringLiteral("OptTipoExp_%1").arg(i));
        connect(OptTipoExp[size_t(i)], &QRadioButton::clicked, this,
                [this, i] { onOptTipoExp(i); });
        frm->addWidget(OptTipoExp[size_t(i)]);
    }
    txtPath = new QLineEdit(FrmOpt);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    PulsPath = new QPushButton(QStringLiteral("..."), FrmOpt);
    PulsPath->setObjectName(QStringLiteral("PulsPath"));
    connect(PulsPath, &QPushButton::clicked, this, [this] { onPulsPath(); });
    auto* percorso = new QHBoxLayout;
    percorso->addWidget(txtPath, 1);
    percorso->addWidget(PulsPath);
    frm->addLayout(percorso);
    LDescr[0] = new QLabel(QStringLiteral("Oggetto:"), FrmOpt);
    TxtOgg = new QLineEdit(QStringLiteral("Invio Ordini"), FrmOpt);
    TxtOgg->setObjectName(QStringLiteral("TxtOgg"));
    auto* oggetto = new QHBoxLayout;
    oggetto->addWidget(LDescr[0]);
    oggetto->addWidget(TxtOgg, 1);
    frm->addLayout(oggetto);
    opzioni->addWidget(FrmOpt);
    ChkCopiaCC = new QCheckBox(QStringLiteral("Aggiungi copia x conoscenza ai clienti"), p);
    ChkCopiaCC->setObjectName(QStringLiteral("ChkCopiaCC"));
    Nodit = new QCheckBox(QStringLiteral("Invia solo al cliente e NON alla Ditta"), p);
    Nodit->setObjectName(QStringLiteral("Nodit"));
    connect(ChkCopiaCC, &QCheckBox::toggled, this, [this] { Nodit->setEnabled(ChkCopiaCC->isChecked()); });
    opzioni->addWidget(ChkCopiaCC);
    opzioni->addWidget(Nodit);
    Check1 = new QCheckBox(QStringLiteral("Imposta solo data e ora di invio"), p);
    Check1->setObjectName(QStringLiteral("Check1"));
    opzioni->addWidget(Check1);
    Shape1 = new QFrame(p);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    LDescr[1] = new QLabel(QStringLiteral("Imposta la data invio ordini"), Shape1);
    LDescr[2] = new QLabel(QStringLiteral("il"), Shape1);
    LDescr[3] = new QLabel(QStringLiteral("alle"), Shape1);
    TxtData = new QLineEdit(Shape1);
    TxtData->setObjectName(QStringLiteral("TxtData"));
    TxtOra = new QLineEdit(Shape1);
    TxtOra->setObjectName(QStringLiteral("TxtOra"));
    // The two boxes are tidied when they lose focus, which eventFilter watches for.
    TxtData->installEventFilter(this);
    TxtOra->installEventFilter(this);
    PulsAgg = new QPushButton(QStringLiteral("Esegui"), Shape1);
    PulsAgg->setObjectName(QStringLiteral("PulsAgg"));
    connect(PulsAgg, &QPushButton::clicked, this, [this] { onPulsAgg(); });
    auto* data = new QHBoxLayout(Shape1);
    for (QWidget* w : {static_cast<QWidget*>(LDescr[1]), static_cast<QWidget*>(LDescr[2]),
                       static_cast<QWidget*>(TxtData), static_cast<QWidget*>(LDescr[3]),
                       static_cast<QWidget*>(TxtOra), static_cast<QWidget*>(PulsAgg)})
        data->addWidget(w);
    // toggled comes only when the state changes, so carica also hides Shape1 directly in case
    // Check1 was already clear.
    connect(Check1, &QCheckBox::toggled, Shape1, &QWidget::setVisible);
    opzioni->addWidget(Shape1);
    opzioni->addStretch();
    auto* layout = new QHBoxLayout(p);
    layout->addWidget(LVwForn, 3);
    layout->addLayout(opzioni, 2);
    return p;
}

QWidget* FInvioOrd::pannelloAttesa()
{
    auto* f = new QFrame(this);
    f->setObjectName(QStringLiteral("FrmWait"));
    f->setFrameShape(QFrame::Box);
    LDWait[0] = new QLabel(f);
    LDWait[0]->setObjectName(QStringLiteral("LDWait_0"));
    LDWait[1] = new QLabel(QStringLiteral("Attendere ..."), f);
    PulsStop = new QPushButton(QStringLiteral("Interrompi"), f);
    PulsStop->setObjectName(QStringLiteral("PulsStop"));
    connect(PulsStop, &QPushButton::clicked, this, [this] { onStop(); });
    auto* layout = new QVBoxLayout(f);
    layout->addWidget(LDWait[0]);
    layout->addWidget(LDWait[1]);
    layout->addWidget(PulsStop);
    return f;
}

// Fills the window for a new opening. Widgets are set first with m_caricamento on, then the flag
// is cleared and the handlers are called by hand, so that visibility and the list's mode are
// worked out once from a complete state.
void FInvioOrd::carica(std::vector<RigaDitta> righe)
{
    m_caricamento = true;
    m_righe = std::move(righe);
    m_modo = ModoLista::Codice;
    CmbFmt->clear();
    // The item data tells the two kinds of entry apart: 0 for built-in formats and the divider, -1
    // for scripts. formatoScript reads it back.
    for (const char* f : kFormati)
        CmbFmt->addItem(QString::fromUtf8(f), 0);
    const QStringList script = ScriptInvioOrdini();
    if (!script.isEmpty()) {
        // The divider takes index 5, after the five formats, so scripts start at 6. Its leading
        // dashes are what onCmbFmt recognises.
        CmbFmt->addItem(QStringLiteral("------------------------------%----"), 0);
        for (const QString& s : script)
            CmbFmt->addItem(s, -1);
    }
    CmbFmt->setCurrentIndex(1);
    // A trailing slash is cut from the shown path: on Windows "C:/Prog/" appears as "C:\Prog".
    txtPath->setText(QDir::toNativeSeparators(settings::PathProgramma).chopped(
        settings::PathProgramma.endsWith('/') ? 1 : 0));
    mostraLista();
    OptInv[0]->setChecked(true);
    OptTipoExp[0]->setChecked(true);
    const QDateTime adesso = QDateTime::currentDateTime();
    TxtData->setText(adesso.date().toString(QStringLiteral("dd/MM/yyyy")));
    TxtOra->setText(adesso.time().toString(QStringLiteral("hh:mm:ss")));
    Check1->setChecked(false);
    Shape1->setVisible(false);
    m_clientEmail = settings::LeggiParametro("Parametri", "EMAIL_CLIENT", "0").toInt();
    m_caricamento = false;
    // These calls must follow the clearing of m_caricamento, since both handlers return at once
    // while it is set.
    onOptInv(0);
    onOptTipoExp(0);
    ImpostaAttesa(false);
}

// Rebuilds the tree from m_righe, one item per row in the same order. leggiLista pairs items and
// rows by position, so sorting or filtering the tree alone would put edits on the wrong firm.
// Edits not yet read back are lost when the tree is cleared.
void FInvioOrd::mostraLista()
{
    LVwForn->clear();
    LVwForn->headerItem()->setText(0, IntestazionePrimaColonna(m_modo));
    for (const RigaDitta& r : m_righe) {
        auto* item = new QTreeWidgetItem(
            {r.primaColonna, r.ragsoc, r.totOrdini, r.fax, r.email, r.cod});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
        item->setCheckState(0, r.spuntata ? Qt::Checked : Qt::Unchecked);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        LVwForn->addTopLevelItem(item);
    }
}

// Copies back only what the user can change for the run: the first column's text and the tick. The
// double bound keeps the index valid if tree and rows ever differ in number.
void FInvioOrd::leggiLista()
{
    for (int i = 0; i < LVwForn->topLevelItemCount() && i < int(m_righe.size()); ++i) {
        const QTreeWidgetItem* item = LVwForn->topLevelItem(i);
        m_righe[size_t(i)].primaColonna = item->text(0);
        m_righe[size_t(i)].spuntata = item->checkState(0) == Qt::Checked;
    }
}

void FInvioOrd::AggiornaLista(ModoLista modo)
{
    // Typed numbers and ticks have to be saved before the switch, because mostraLista discards the
    // items that hold them.
    leggiLista();
    // The sending:: prefix is needed: inside the class the plain name would find this method, not
    // the free function that works on the rows.
    sending::AggiornaLista(m_righe, m_modo, modo);
    mostraLista();
}

bool FInvioOrd::formatoScript() const
{
    return CmbFmt->currentData().toInt() == -1;
}

void FInvioOrd::onOptInv(int i)
{
    if (m_caricamento)
        return;
    // Export alone does not settle the mode; the export type does. Choosing export while the mail
    // option is still selected goes straight back to the address list, and otherwise codes are
    // shown.
    AggiornaLista(i == 1 ? ModoLista::Fax
                  : i == 2 && OptTipoExp[1]->isChecked() ? ModoLista::Email
                                                          : ModoLista::Codice);
    ChkFaxXP->setVisible(i == 1);
    CmbFmt->setEnabled(i == 2);
    FrmOpt->setVisible(i == 2);
    aggiornaCopie();
}

// The copy options show for a fax or for an export by mail in a built-in format; with a script, a
// preview or an export to a folder they are hidden. Nodit can be used only while ChkCopiaCC is
// ticked. It is called after each change of sending mode, export type or format.
void FInvioOrd::aggiornaCopie()
{
    const bool vedi = OptInv[1]->isChecked() ||
                      (OptInv[2]->isChecked() && OptTipoExp[1]->isChecked() && !formatoScript());
    ChkCopiaCC->setVisible(vedi);
    Nodit->setVisible(vedi);
    Nodit->setEnabled(ChkCopiaCC->isChecked());
}

void FInvioOrd::onOptTipoExp(int i)
{
    if (m_caricamento)
        return;
    AggiornaLista(i == 1 ? ModoLista::Email : ModoLista::Codice);
    // The folder and the subject take turns: the path row serves an export to a folder, the
    // subject an export by mail.
    txtPath->setVisible(i == 0);
    PulsPath->setVisible(i == 0);
    LDescr[0]->setVisible(i == 1);
    TxtOgg->setVisible(i == 1);
    aggiornaCopie();
}

void FInvioOrd::onCmbFmt()
{
    const int i = CmbFmt->currentIndex();
    // Choosing the divider moves on to the first script: index 5 becomes 6. The bound avoids
    // stepping past the last entry. The move comes before aggiornaCopie, which asks whether the
    // current entry is a script.
    if (CmbFmt->currentText().startsWith(QStringLiteral("---")) && i < CmbFmt->count() - 1)
        CmbFmt->setCurrentIndex(i + 1);
    aggiornaCopie();
}

void FInvioOrd::onPulsPath()
{
    const QString scelta = common::DirSelector().Apri(
        QStringLiteral("Selezionare la cartella in cui verranno salvati i file esportati..."));
    // An empty answer keeps the folder already in the box.
    if (!scelta.isEmpty())
        txtPath->setText(scelta);
}

bool FInvioOrd::eventFilter(QObject* watched, QEvent* event)
{
    // Focus can also leave a box while carica is filling the window, and the flag keeps that from
    // rewriting text or raising a message.
    if (event->type() == QEvent::FocusOut && !m_caricamento) {
        if (watched == TxtData) {
            TxtData->setText(common::CompletaData(TxtData->text()));
        } else if (watched == TxtOra) {
            // A time that cannot be read stays in the box as typed, and the user is told. Either
            // way the event goes on to QDialog, so the focus change itself is not blocked.
            if (const auto ora = FormattaOra(TxtOra->text()))
                TxtOra->setText(*ora);
            else
                ui::prompter().msgBox(QStringLiteral("Ora non valida."), ui::vbInformation);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Stamps the firms with the given date and time without sending anything. The list is read first
// so that MarcaSpedito sees the current ticks, and an unusable date or time ends the call before
// the database is touched.
void FInvioOrd::onPulsAgg()
{
    leggiLista();
    const auto quando = LeggiDataInvio(TxtData->text(), TxtOra->text(), ui::prompter());
    if (!quando)
        return;
    try {
        MarcaSpedito(common::DbPrincipale, schema::scratchPath(), m_righe, *quando);
    } catch (...) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
    }
}

// Switches between choosing and running. The choice panel is hidden during a run, so the user
// cannot alter options or ticks while events are being processed. m_inCorso also changes what the
// close button does, so each way out of a run has to come back here with false.
void FInvioOrd::ImpostaAttesa(bool attiva)
{
    FrmWait->setVisible(attiva);
    Scelta->setVisible(!attiva);
    PulsOk->setEnabled(!attiva);
    m_inCorso = attiva;
    if (!attiva)
        Scelta->setFocus();
}

// Takes a snapshot of the widgets and settings, so the run works from fixed values. faxServizio
// and perEmail are tied to their own mode: a tick left in ChkFaxXP counts for nothing when
// exporting.
OpzioniInvio FInvioOrd::leggiOpzioni() const
{
    OpzioniInvio o;
    o.modo = OptInv[1]->isChecked()   ? ModoInvio::Fax
             : OptInv[2]->isChecked() ? ModoInvio::Esportazione
                                      : ModoInvio::Anteprima;
    o.faxServizio = o.modo == ModoInvio::Fax && ChkFaxXP->isChecked();
    o.perEmail = o.modo == ModoInvio::Esportazione && OptTipoExp[1]->isChecked();
    // The index is kept within the five built-in formats: no selection (-1) gives 0 and a script
    // at index 6 gives 4. For a script the value has no meaning as a format, and o.script decides
    // instead.
    o.formato = std::clamp(CmbFmt->currentIndex(), 0, 4);
    if (o.modo == ModoInvio::Esportazione && formatoScript())
        o.script = CmbFmt->currentText();
    o.cartella = QDir::fromNativeSeparators(txtPath->text());
    o.oggetto = TxtOgg->text();
    o.copiaCC = ChkCopiaCC->isChecked();
    o.nodit = Nodit->isChecked();
    o.clientEmail = m_clientEmail;
    o.modoEmailOffice = settings::ParametriIni.ModoEmailOffice;
    o.settoreTessile = settings::ParametriIni.SettoreTessile;
    return o;
}

// Runs the whole job: reads the list and options, prepares either a script or the print options,
// then calls esegui. With the fax service chosen, the run only collects documents in the fax
// window's batch, and that window is opened at the end for the user to send them.
void FInvioOrd::onPulsOk()
{
    leggiLista();
    OpzioniInvio o = leggiOpzioni();
    ui::Prompter& prompter = ui::prompter();
    if (o.faxServizio) {
        // Tested before the waiting panel appears, so this return has nothing to restore.
        if (!FFaxingXP::TestInstallazione(prompter))
            return;
        // Empties the batch left by an earlier run. The 100 is only room reserved in advance; the
        // batch grows if more documents arrive.
        FFaxingXP::instance().Inizializza(100);
    }
    ImpostaAttesa(true);
    try {
        if (!o.script.isEmpty()) {
            LDWait[0]->setText(QStringLiteral("Esecuzione script esportazione in corso ..."));
            // Paints the new caption at once, since the work that follows keeps this thread busy
            // before the event loop can do it.
            repaint();
            m_wsc = std::make_unique<script::ScriptControl>();
            // Handling events while the script runs is what lets a click on the stop button
            // arrive.
            m_wsc->setEventPump([] { QApplication::processEvents(); });
            if (!PreparaScript(*m_wsc, o.script, std::make_shared<script::WidgetObject>(this),
                               schema::scratchPath(), prompter)) {
                ImpostaAttesa(false);
                return;
            }
        } else {
            std::int16_t nDec = std::int16_t(common::RicavaDecimaliValuta(
                common::DbPrincipale, common::RicavaValutaRiferimento(common::DbPrincipale)));
            // Print options are asked only when no script is used. An answer of -1 ends the run
            // before any document is made, and the window returns to the choice panel.
            const std::int16_t bits = documents::FSOrdFat::instance().RichiestaStampa(
                "O", -1, -1, settings::ParametriIni.TaglieColori, nDec);
            if (bits == -1) {
                ImpostaAttesa(false);
                return;
            }
            o.opzioniStampa = bits;
            o.nDec = nDec;
        }
        esegui(std::move(o));
    } catch (...) {
        ui::reportUnhandledError(std::current_exception(), prompter);
    }
    // Reached after an exception as well, so the window does not stay stuck in its waiting state.
    ImpostaAttesa(false);
    // The boxes are read again because o has been moved from. The choice panel was hidden during
    // the run, so they still hold what the run started with.
    if (OptInv[1]->isChecked() && ChkFaxXP->isChecked())
        FFaxingXP::instance().Mostra();
}

// Builds the environment that the sending logic needs and calls it. The logic knows nothing of
// this window: the report, the prompter, the stop flag, the event pump and the fax batch all reach
// it through AmbienteInvio.
void FInvioOrd::esegui(OpzioniInvio o)
{
    const char* didascalia = o.modo == ModoInvio::Anteprima ? "Generazione anteprima in corso ..."
                             : o.modo == ModoInvio::Fax     ? "Generazione fax in corso ..."
                             : o.perEmail                   ? "Generazione e-mail in corso ..."
                                                            : "Generazione files in corso ...";
    if (o.script.isEmpty())
        LDWait[0]->setText(QString::fromUtf8(didascalia));
    // Faxes and mails stamp their firms once handed over; the boxes are read first.
    if (o.script.isEmpty() && (o.modo == ModoInvio::Fax || o.perEmail))
        o.dataInvio = LeggiDataInvio(TxtData->text(), TxtOra->text(), ui::prompter());
    repaint();
    // The mailer is owned here while the environment holds a plain pointer, so it must live until
    // EseguiInvio returns. The pointer stays null unless the export goes by mail and the client
    // setting is 1.
    std::unique_ptr<mail::Mailer> mailer;
    if (o.perEmail && o.clientEmail == 1)
        mailer = std::make_unique<mail::Mailer>(mail::Mailer::forProgram());
    AmbienteInvio a;
    a.db = common::DbPrincipale;
    a.fileStampe = schema::scratchPath();
    a.report = &reports::FpreviewReport::state();
    a.prompter = &ui::prompter();
    // Passed by address, so that a change made by onStop, onAnnulla or closeEvent during the run
    // can be seen by the code doing the sending.
    a.prosegui = &m_prosegui;
    a.eventi = [] { QApplication::processEvents(); };
    a.anteprima = [](const QString&) {
        reports::FpreviewReport& p = reports::FpreviewReport::instance();
        // The viewer may be absent, hence the test before its group tree is hidden.
        if (p.CrVW())
            p.CrVW()->hideGroupTree();
        p.Mostra();
    };
    // Documents are added to the batch that onPulsOk emptied before the run; nothing is
    // transmitted at this point.
    a.aggiungiFax = [](const QString& d, const QString& n, const QString& f) {
        FFaxingXP::instance().Aggiungi(d, n, f);
    };
    a.mailer = mailer.get();
    a.wsc = m_wsc.get();
    EseguiInvio(m_righe, o, a);
}

void FInvioOrd::onStop()
{
    // Any answer other than No stops the run. The flag is only lowered here, and the work ends
    // when the running code next looks at it.
    if (ui::prompter().msgBox(QStringLiteral("Interromper l'operazione ?"),
                              ui::vbYesNo + ui::vbInformation) != ui::vbNo)
        m_prosegui = false;
}

void FInvioOrd::onAnnulla()
{
    // During a run the button asks for a stop and leaves the window open, and a second press is
    // needed to close it. With no run under way it closes at once.
    if (m_inCorso) {
        m_prosegui = false;
        return;
    }
    close();
}

void FInvioOrd::closeEvent(QCloseEvent* event)
{
    // Closing during a run stops it after the firm at hand.
    m_prosegui = false;
    // The report state is shared with the preview window and outlives this dialog, so it is closed
    // explicitly.
    reports::FpreviewReport::state().Chiudi();
    QDialog::closeEvent(event);
}

}  // namespace ordivo::sending
