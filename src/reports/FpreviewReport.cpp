// The report window: viewer, printer line, the export panel with its three tabs, and the calls
// every print goes through.
#include "FpreviewReport.h"

#include "FpreviewReportRecipients.h"
#include "FpreviewReportSending.h"
#include "ReportViewer.h"

#include "common/OpenOnDesktop.h"
#include "common/ProgramState.h"
#include "platform/fax/FaxSender.h"
#include "platform/mail/Desktop.h"
#include "platform/mail/Mailer.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"
#include "platform/script/FScripting.h"
#include "platform/script/ScriptControl.h"
#include "platform/script/WidgetObject.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace ordivo::reports {

namespace {
// An exported file the user asked to see, opened through the desktop.
void openFile(const QString& path)
{
    common::openFileOnDesktop(path, ui::prompter());
}
}  // namespace

// The controls are built first, since all the steps after that write into them. What is set here
// is set once per window; what depends on a report is set later by Apri and Mostra.
FpreviewReport::FpreviewReport()
{
    setObjectName("FpreviewReport");
    buildControls();
    // Load: the format list starts on PDF, the folder from the settings, the current printer.
    m_cmbFmt->setCurrentIndex(kFormatoPdf);
    // Called directly because the combo box signals only a change of index: if PDF were already
    // the current entry, setCurrentIndex would stay silent and the extension label would remain
    // empty.
    onFormat(kFormatoPdf);
    m_txtPath->setText(cartellaExportProposta());
    // A report script is only looked for here; its code runs when the user asks for it.
    m_pulsExtra->setVisible(
        QFileInfo::exists(FpreviewReportLogic::percorsoScript(state().PercorsoReport)) &&
        !state().PercorsoReport.isEmpty());
    m_ssTab->setCurrentIndex(0);
    state().ClientEmail = settings::LeggiParametro("Parametri", "EMAIL_CLIENT", "0").toInt();
    state().EstensioneExport = ".pdf";
    // The name is empty when the system has no default printer; onSetupPrinter and onPrint then
    // leave QPrinter to its own choice.
    m_printerName = QPrinterInfo::defaultPrinterName();
    m_lPrinter->setText(m_printerName);
}

FpreviewReport::~FpreviewReport() = default;

FpreviewReport& FpreviewReport::instance()
{
    return ui::SharedInstance<FpreviewReport>::get();
}

// One state for the whole program, created at the first call and kept until exit, so it does not
// depend on the life of the window. Whatever Apri puts here is what rendering, export, mail and
// fax work on.
FpreviewReportLogic& FpreviewReport::state()
{
    static FpreviewReportLogic logic;
    return logic;
}

// Throws instead of returning a closed archive. Mostra, render and the export handlers catch this
// and show a message; Apri and AgganciaSottoReport call it outside a try, so there the error
// reaches their caller.
db::Database FpreviewReport::database() const
{
    if (!common::DbPrincipale.isOpen())
        throw report::Error(report::err::DatabaseError, "no archive is open");
    return common::DbPrincipale;
}

void FpreviewReport::buildControls()
{
    m_viewer = new ReportViewer(this);
    m_viewer->setObjectName("CrVW");
    m_puls = new QPushButton("Chiudi", this);
    m_puls->setObjectName("Puls");
    m_pulsEsporta = new QPushButton("Esporta", this);
    m_pulsEsporta->setObjectName("PulsFunz0");
    m_pulsExtra = new QPushButton("Extra", this);
    m_pulsExtra->setObjectName("PulsFunz1");
    auto* lDescr = new QLabel("Stampante corrente", this);
    m_lPrinter = new QLabel(this);
    m_lPrinter->setObjectName("LPrinter");
    auto* setup = new QPushButton("Cambia", this);
    setup->setObjectName("PulsSetupPrinter");

    auto* bottom = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{lDescr, m_lPrinter, setup})
        bottom->addWidget(w);
    bottom->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{m_pulsExtra, m_pulsEsporta, m_puls})
        bottom->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_viewer, 1);
    layout->addWidget(buildExportPanel());
    layout->addLayout(bottom);
    resize(1000, 760);

    connect(m_puls, &QPushButton::clicked, this, &QDialog::close);
    connect(m_pulsEsporta, &QPushButton::clicked, this, [this] { showExportPanel(true); });
    connect(m_pulsExtra, &QPushButton::clicked, this, &FpreviewReport::onExtra);
    connect(m_viewer, &ReportViewer::exportRequested, this, [this] { showExportPanel(true); });
    connect(m_viewer, &ReportViewer::printRequested, this, &FpreviewReport::onPrint);
    connect(setup, &QPushButton::clicked, this, &FpreviewReport::onSetupPrinter);
}

// Builds the hidden panel with its tabs in a fixed order: 0 folder, 1 mail, 2 fax. onTab and
// onExportOk test these numbers, so a tab that is moved or inserted must be changed there too.
QWidget* FpreviewReport::buildExportPanel()
{
    m_frmExp = new QFrame(this);
    m_frmExp->setObjectName("FrmExp");
    m_frmExp->setFrameShape(QFrame::StyledPanel);
    m_frmExp->hide();
    m_cmbFmt = new QComboBox(m_frmExp);
    m_cmbFmt->setObjectName("CmbFmt");
    // The entries follow kFormatiExport one for one, which lets onFormat use the combo box index
    // directly as an index into that list.
    for (const ExportFormat& f : kFormatiExport)
        m_cmbFmt->addItem(f.text);
    m_chkDocInviato = new QCheckBox("Marca l'ordine come inviato", m_frmExp);
    m_chkDocInviato->setObjectName("ChkDocInviato");
    m_chkDocInviato->setChecked(true);
    m_chkDocInviato->hide();

    m_ssTab = new QTabWidget(m_frmExp);
    m_ssTab->setObjectName("SSTab");
    auto* folderTab = new QWidget;
    m_txtPath = new QLineEdit(folderTab);
    m_txtPath->setObjectName("txtPath");
    m_txtPath->setMaxLength(255);
    auto* pulsPath = new QPushButton("...", folderTab);
    m_txtfile = new QLineEdit(folderTab);
    m_txtfile->setObjectName("txtfile");
    m_txtfile->setMaxLength(255);
    m_lExt = new QLabel(folderTab);
    m_lExt->setObjectName("LExt");
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_txtPath);
    pathRow->addWidget(pulsPath);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_txtfile);
    fileRow->addWidget(m_lExt);
    auto* folderForm = new QFormLayout(folderTab);
    folderForm->addRow("Percorso", pathRow);
    folderForm->addRow("Nome file", fileRow);
    m_ssTab->addTab(folderTab, "Salva nella cartella");

    auto* mailTab = new QWidget;
    auto* mailForm = new QFormLayout(mailTab);
    // The position in these arrays is the field's identity everywhere in the class: 0 To, 1
    // subject, 3 copy, 4 blind copy. Index 2 has no mail box, because it stands for the fax, whose
    // button goes into m_menuButtons[2] further down.
    const char* mailLabels[] = {"Destinatari", "Oggetto", nullptr, "CC", "CCN"};
    const char* menuButtons[] = {"PulsGetMail", nullptr, nullptr, "PulsGetCC", "PulsGetCCN"};
    // This is the order on screen, not the index order: the three address rows come first and the
    // subject last.
    for (int i : {0, 3, 4, 1}) {
        m_txtMail[i] = new QLineEdit(mailTab);
        m_txtMail[i]->setObjectName(QString("txtMail%1").arg(i));
        m_txtMail[i]->setMaxLength(i == 1 ? 255 : 1000);
        if (!menuButtons[i]) {
            mailForm->addRow(mailLabels[i], m_txtMail[i]);
            continue;
        }
        auto* row = new QHBoxLayout;
        row->addWidget(m_txtMail[i]);
        m_menuButtons[i] = new QPushButton("<<", mailTab);
        m_menuButtons[i]->setObjectName(menuButtons[i]);
        // The menu starts empty and is filled by fillRecipients each time a report is shown. The
        // button must own one from the start, since that method uses it without a check.
        m_menuButtons[i]->setMenu(new QMenu(m_menuButtons[i]));
        row->addWidget(m_menuButtons[i]);
        mailForm->addRow(mailLabels[i], row);
    }
    m_txtBody = new QTextEdit(mailTab);
    mailForm->addRow("Messaggio", m_txtBody);
    m_ssTab->addTab(mailTab, "Allega al messaggio E-Mail");
    auto* faxTab = new QWidget;
    m_txtFax = new QLineEdit(faxTab);
    m_txtFax->setObjectName("txtFax");
    m_txtFax->setMaxLength(255);
    m_menuButtons[2] = new QPushButton("<<", faxTab);
    m_menuButtons[2]->setObjectName("PulsGetFax");
    m_menuButtons[2]->setMenu(new QMenu(m_menuButtons[2]));
    auto* faxRow = new QHBoxLayout;
    faxRow->addWidget(m_txtFax);
    faxRow->addWidget(m_menuButtons[2]);
    (new QFormLayout(faxTab))->addRow("Destinatari", faxRow);
    m_ssTab->addTab(faxTab, "Invia Fax");

    m_pulsExpOk = new QPushButton("Ok", m_frmExp);
    auto* cancel = new QPushButton("Annulla", m_frmExp);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Formato file", m_frmExp));
    top->addWidget(m_cmbFmt, 1);
    top->addWidget(m_chkDocInviato);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pulsExpOk);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(m_frmExp);
    layout->addLayout(top);
    layout->addWidget(m_ssTab);
    layout->addLayout(buttons);

    // The signals are connected only now because adding the first entry to an empty combo box
    // already changes its index: connected earlier, onFormat would have run before m_lExt existed.
    connect(m_cmbFmt, &QComboBox::currentIndexChanged, this, &FpreviewReport::onFormat);
    connect(m_ssTab, &QTabWidget::currentChanged, this, &FpreviewReport::onTab);
    connect(pulsPath, &QPushButton::clicked, this, &FpreviewReport::onChooseFolder);
    connect(m_pulsExpOk, &QPushButton::clicked, this, &FpreviewReport::onExportOk);
    connect(cancel, &QPushButton::clicked, this, [this] { showExportPanel(false); });
    return m_frmExp;
}

// Opens a report and prepares the window for it, without showing anything. The caller uses the
// returned document to set its selection, then the title and formulas, and finally calls Mostra.
// On a null result the window keeps the file name and buttons it had.
std::shared_ptr<report::ReportDocument> FpreviewReport::Apri(const QString& pNomeReport,
                                                             const QString& strTabStampe,
                                                             bool pIsOrder)
{
    db::Database db = database();
    auto rpt = state().Apri(pNomeReport, strTabStampe, pIsOrder, db, ui::prompter());
    if (!rpt)
        return nullptr;
    m_txtfile->setText(FpreviewReportLogic::nomeExport(state().PercorsoReport));
    m_chkDocInviato->setVisible(pIsOrder);
    m_pulsExtra->setVisible(
        QFileInfo::exists(FpreviewReportLogic::percorsoScript(state().PercorsoReport)));
    // The script control still holds the script of the report before; clearing the flag makes the
    // next onExtra build a new one from this report's script.
    m_scriptLoaded = false;
    return rpt;
}

void FpreviewReport::AgganciaSottoReport(const QString& NmSubRpt, const QString& strTabStampe)
{
    db::Database db = database();
    state().AgganciaSottoReport(NmSubRpt, strTabStampe, db);
}

void FpreviewReport::Chiudi()
{
    m_viewer->clear();
    state().Chiudi();
}

void FpreviewReport::Rpt_AssegnaParametro(const QString& NmParametro, const vb::Variant& Valore)
{
    state().Rpt_AssegnaParametro(NmParametro, Valore, ui::prompter());
}

// Renders the open report, prepares the mail and fax fields and then blocks in exec until the
// window is closed. Apri must have succeeded before, since render works on the report held in the
// state.
void FpreviewReport::Mostra(const QString& CodDittaExp, const QString& CodCliExp, qint32 pIdkey,
                            const QString& CodAgente, const QString& codagenzia)
{
    FpreviewReportLogic& s = state();
    // Kept for onExportOk, which marks the order as sent after a mail or fax; 0 means there is no
    // document to mark.
    s.IdDocumento = pIdkey;
    render();
    // The hourglass is turned off here because exec does not return until the user is done, and
    // callers such as the list print window set it before they come here.
    ui::ImpostaClessidra(false);
    s.CodCli = CodCliExp;
    s.CodDit = CodDittaExp;
    // Kept apart from rendering: if the addresses or the subject cannot be read, the user gets a
    // message and the preview still opens.
    try {
        db::Database db = database();
        fillRecipients(recipientMenus(db, CodDittaExp, CodCliExp, codagenzia, CodAgente));
        // Without a value the subject box is left as it stands; the message text below is instead
        // set again from the settings at every showing.
        if (const auto subject = mailSubject(db, CodCliExp, CodDittaExp, pIdkey))
            m_txtMail[1]->setText(*subject);
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox("Errore nella stampa del report :\r" + QString::fromUtf8(e.what()),
                              ui::vbInformation);
    }
    m_txtBody->setPlainText(settings::LeggiParametro("Parametri", "EMAIL_TESTO", ""));
    exec();
}

// Used for the first showing and again after a script has run. If it fails, the viewer is not
// given a new report, but the window title is still set.
void FpreviewReport::render()
{
    FpreviewReportLogic& s = state();
    try {
        db::Database db = database();
        report::ReportDocument& rpt = s.report();
        // The tables must be pointed at the print tables before rendering, because the render
        // reads its data through them.
        FpreviewReportLogic::PuntaTabelleReport(rpt, s.TabelleStampe, db);
        m_viewer->setReport(rpt.render(db));
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox("Errore nella stampa del report :\r" + QString::fromUtf8(e.what()),
                              ui::vbInformation);
    }
    setWindowTitle(s.TitoloReport);
}

void FpreviewReport::fillRecipients(const RecipientMenus& menus)
{
    // Copy and blind copy take the address of the "To" entry with the same index.
    for (int i : {0, 3, 4, 2}) {
        QMenu* menu = m_menuButtons[i]->menu();
        // Clearing deletes the old actions together with their connections, so the entries of the
        // report shown before do not pile up.
        menu->clear();
        for (const RecipientItem& item : menus.items) {
            const bool fax = i == 2;
            QAction* a = menu->addAction(fax ? item.faxCaption : item.caption);
            const QString tag = fax ? item.faxTag : item.mailTag;
            // Index and address are captured by value, as both are gone when the entry is picked.
            // The text already in the box is passed along with the new address, and the result
            // replaces it.
            connect(a, &QAction::triggered, this, [this, i, tag] {
                if (i == 2)
                    m_txtFax->setText(aggiungiNumeroFax(m_txtFax->text(), tag));
                else
                    m_txtMail[i]->setText(aggiungiIndirizzo(m_txtMail[i]->text(), tag));
            });
        }
    }
    // Only the To and fax buttons follow whether anything was found; the two copy buttons are not
    // touched.
    m_menuButtons[0]->setEnabled(menus.found);
    m_menuButtons[2]->setEnabled(menus.found);
}

void FpreviewReport::onFormat(int index)
{
    // Qt reports index -1 when a combo box has no current entry, and the list must not be read
    // with it.
    if (index < 0 || index >= int(kFormatiExport.size()))
        return;
    state().EstensioneExport = kFormatiExport[index].extension;
    m_lExt->setText(kFormatiExport[index].shown);
}

void FpreviewReport::onTab(int index)
{
    // A fax is always a PDF.
    m_cmbFmt->setEnabled(index != 2);
    // If another format was chosen, this change of index also runs onFormat, which updates the
    // extension and its label. Leaving the tab unlocks the combo box but does not bring the
    // earlier format back.
    if (index == 2)
        m_cmbFmt->setCurrentIndex(kFormatoPdf);
}

// The panel and the viewer take turns: while the panel is open the viewer is disabled, so its own
// print and export buttons cannot be used in the middle of an export.
void FpreviewReport::showExportPanel(bool show)
{
    m_frmExp->setVisible(show);
    m_viewer->setEnabled(!show);
    if (show)
        m_frmExp->setFocus();
}

void FpreviewReport::onExportOk()
{
    const int tab = m_ssTab->currentIndex();
    if (tab == 0) {
        EsportaFile();
    } else if (tab == 1 || tab == 2) {
        const bool sent = tab == 1 ? sendMail() : sendFax();
        // The order is marked only once the mail or fax reports success and a document number was
        // given to Mostra. A file saved from tab 0 never marks it.
        if (sent && state().IdDocumento != 0) {
            try {
                db::Database db = database();
                MarcaOrdineSpedito(db, state().IdDocumento, QDateTime::currentDateTime());
            } catch (const ordivo::Error& e) {
                ui::prompter().msgBox("Ordine non marcato come inviato.\r" +
                                          QString::fromUtf8(e.what()),
                                      ui::vbInformation);
            }
        }
    }
    showExportPanel(false);
}

// Collects the fields into one request and hands it over with the open report. Every error ends as
// a message and a false result, which keeps onExportOk from marking the order.
bool FpreviewReport::sendMail()
{
    EmailRequest r;
    r.to = m_txtMail[0]->text();
    r.subject = m_txtMail[1]->text();
    r.body = m_txtBody->toPlainText();
    r.cc = m_txtMail[3]->text();
    r.bcc = m_txtMail[4]->text();
    r.fileName = m_txtfile->text();
    // With no current entry the index is -1; it is raised to 0, the first format of the list.
    r.format = std::max(0, m_cmbFmt->currentIndex());
    r.clientEmail = state().ClientEmail;
    r.modoEmailOffice = settings::ParametriIni.ModoEmailOffice;
    mail::Mailer mailer = mail::Mailer::forProgram();
    try {
        db::Database db = database();
        const SendOutcome out = GeneraEmail(state().report(), db, r, mailer, ui::prompter(),
                                            openFile);
        // The open order window is told only if the mail went out, the box is ticked, the report
        // is an order and a callback has been set; the last test avoids calling an empty one.
        if (out.sent && m_chkDocInviato->isChecked() && state().IsOrdine && MarcaFinestraOrdine)
            MarcaFinestraOrdine(QDateTime::currentDateTime());
        return out.sent;
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox("Generazione E-Mail non riuscita.\r" + QString::fromUtf8(e.what()),
                              ui::vbInformation);
        return false;
    }
}

bool FpreviewReport::sendFax()
{
    // The sender stays owned here and InviaFax gets a plain pointer, valid until this method
    // returns.
    const std::unique_ptr<fax::FaxSender> sender = fax::faxSenderFromSettings();
    try {
        db::Database db = database();
        return InviaFax(state().report(), db, m_txtFax->text(), m_txtfile->text(), sender.get(),
                        ui::prompter(),
                        openFile)
            .sent;
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox("Invio fax non riuscito.\r" + QString::fromUtf8(e.what()),
                              ui::vbInformation);
        return false;
    }
}

void FpreviewReport::onExtra()
{
    try {
        // The script is prepared at the first click and then reused for the same report, so what
        // it keeps in its own variables lasts from one click to the next. Apri resets the flag.
        if (!m_scriptLoaded) {
            m_scriptCtl = std::make_unique<script::ScriptControl>();
            m_scriptCtl->setLanguage("VBScript");
            m_scriptCtl->setTimeout(10000);
            // Set before loading, so a script that fails to load is not read again at the next
            // click: that click goes straight to Main until another report is opened.
            m_scriptLoaded = true;
            QString descrizione;
            // Its own answer is not looked at: a script that did not load fails at Main below.
            script::FScripting::instance().PreparaScripting(
                *m_scriptCtl, FpreviewReportLogic::percorsoScript(state().PercorsoReport),
                std::make_shared<script::WidgetObject>(this), descrizione);
        }
        // If Main fails, the message is shown and the method returns before render, leaving the
        // preview as it was.
        m_scriptCtl->run("Main");
    } catch (const script::ScriptError& e) {
        ui::prompter().msgBox(e.description(), ui::vbOKOnly);
        return;
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbOKOnly);
        return;
    }
    render();  // what the script changed shows at once
}

void FpreviewReport::EsportaFile()
{
    try {
        db::Database db = database();
        // The namespace is needed: inside the class the bare name finds this method first, which
        // takes no arguments, and hides the free function.
        reports::EsportaFile(state().report(), db,
                             {m_txtPath->text(), m_txtfile->text(), m_cmbFmt->currentIndex()},
                             ui::prompter(), openFile);
        // The proposed folder is read again after the export; when the export throws, this line is
        // skipped and the typed path stays.
        m_txtPath->setText(cartellaExportProposta());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox("Errore durante l'esportazione.\r" + QString::fromUtf8(e.what()),
                              ui::vbInformation);
    }
}

void FpreviewReport::onChooseFolder()
{
    const auto folder = ui::prompter().chooseFolder(
        "Selezionare la cartella in cui verrà salvato il file esportato...", m_txtPath->text());
    // A cancelled dialog gives no value; in that case, as with an empty name, the path already
    // typed is kept.
    if (folder && !folder->isEmpty())
        m_txtPath->setText(*folder);
}

void FpreviewReport::onSetupPrinter()
{
    QPrinter printer;
    if (!m_printerName.isEmpty())
        printer.setPrinterName(m_printerName);
    // The dialog starts from the printer chosen before. If it is cancelled, neither the stored
    // name nor the report changes, and the label is simply rewritten with the same name.
    if (ui::prompter().choosePrinter(printer)) {
        m_printerName = printer.printerName();
        if (state().Rpt)
            state().Rpt->printerName = m_printerName;
    }
    m_lPrinter->setText(m_printerName);
}

// Prints the pages already rendered in the viewer, without reading the data again. A printer
// picked in this dialog serves this print alone, since m_printerName is not changed.
void FpreviewReport::onPrint()
{
    if (!m_viewer->hasReport())
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!m_printerName.isEmpty())
        printer.setPrinterName(m_printerName);
    // Taken from the report and set before the dialog opens, so the dialog starts with the right
    // orientation.
    printer.setPageOrientation(m_viewer->report().setup.landscape ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
    // Puts the origin at the corner of the paper instead of the corner of the printable area, so
    // the printer's margins do not shift the pages.
    printer.setFullPage(true);
    if (!ui::prompter().choosePrinter(printer))
        return;
    QPainter painter(&printer);
    const auto& pages = m_viewer->report().pages;
    for (size_t i = 0; i < pages.size(); ++i) {
        // The printer already starts on a first page, so a new one is asked for only between
        // pages: three pages need two calls, and no blank sheet comes out.
        if (i > 0)
            printer.newPage();
        report::paintPage(painter, pages[i]);
    }
}

void FpreviewReport::closeEvent(QCloseEvent* event)
{
    // Empties the viewer and closes the report on the way out, so the shared window holds no
    // report until the next Apri.
    Chiudi();
    QDialog::closeEvent(event);
}

}  // namespace ordivo::reports
