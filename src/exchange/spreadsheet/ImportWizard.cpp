// The frame window: steps as pages, the navigation buttons, and step 1's workbook and range.
#include "exchange/spreadsheet/ImportWizard.h"

#include "exchange/spreadsheet/FRange.h"
#include "exchange/spreadsheet/LinkLists.h"
#include "exchange/spreadsheet/SheetWindow.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "common/Wait.h"
#include "masterdata/products/RicPr.h"
#include "platform/sheet/Worksheet.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace ordivo::exchange {

namespace {

// An .xls is read by a program of its own that may keep silent a long while: once it has for a
// moment, the wait shows with its "Interrompi", heard while the window turns meanwhile.
std::function<bool()> attesaLettore(const QString& file) {
    // The file name is captured by value because the reader may keep this callback and call it
    // long after attesaLettore has returned. The answer means "go on": it turns false once the
    // user has pressed "Interrompi", and the reader is then expected to stop.
    return [file] {
        common::Wait& wait = common::Wait::instance();
        if (!wait.isVisible()) {
            wait.MostraInterrompi(true);
            wait.setDescrizione(file);  // showing turns the event loop: the file is named first
            wait.Mostra(QStringLiteral("Lettura della cartella di lavoro in corso."), 0);
        }
        // The click on "Interrompi" is only delivered while events are processed, so this must
        // come before interrotta() is read. Without it the window would also stay frozen for the
        // whole reading.
        QCoreApplication::processEvents();
        return !wait.interrotta();
    };
}

// The wait a reading showed goes with it, however the reading ended.
struct FineAttesa {
    // A destructor does the unloading so that a normal end and an exception are treated alike.
    // Declared inside a try block, the guard is gone before the catch body runs, so the wait no
    // longer stands over the error message.
    ~FineAttesa() { ui::SharedInstance<common::Wait>::unload(); }
};

// Bundles the two questions the link lists may need to ask, so that LinkLists does not depend on
// RicPr itself. Both lambdas keep the window pointer as the parent of the prompt; it must
// therefore outlive the lists, which holds because the lists are children of that window.
LinkRequests richiesteRicPr(QWidget* window) {
    LinkRequests r;
    r.richiestaCodice = [window](const QString& title, const QString& table,
                                 const QString& descrField, const QString& codeField,
                                 QString& descr) {
        return masterdata::RicPr::instance().RichiestaCodice(window, title, 1, {}, table,
                                                             descrField, codeField, descr);
    };
    r.richiestaTesto = [window](const QString& prompt) {
        return masterdata::RicPr::instance().RichiestaTesto(window, prompt, 1, {});
    };
    return r;
}

QLabel* named(QLabel* label, const QString& name) {
    label->setObjectName(name);
    return label;
}

}  // namespace

// Moves a plain LinkModel to the heap and hands over to the constructor below. A wizard with a
// model class of its own has to use the pointer form, since passing it by value would cut it down
// to its LinkModel part.
ImportWizard::ImportWizard(WizardKind kind, LinkModel links, QWidget* parent)
    : ImportWizard(kind, std::make_unique<LinkModel>(std::move(links)), parent) {}

// Only the frame is built here. The derived part of the object does not exist yet, so nothing on
// this path may call PreparaListeCampi(), Analisi() or trasferimenti(), which are pure virtual;
// that work waits for carica() or for a click.
ImportWizard::ImportWizard(WizardKind kind, std::unique_ptr<LinkModel> links, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_links(std::move(links)), m_flow(kind, *this) {
    costruisci();
}

QWidget* ImportWizard::pagina(int step) const { return m_ssTab->widget(step); }

ImportWizard::~ImportWizard() = default;

// The derived constructor calls this once its own members are ready, because PreparaListeCampi()
// is its override. The destination lists are filled before aggiorna() so that the list widget has
// them to work from, and ImpostaPasso(0) then puts up the title and page of the introduction.
void ImportWizard::carica(const QString& caption) {
    PreparaListeCampi();
    for (char c = 'A'; c <= 'Z'; ++c) m_cmbCol->addItem(QString(QChar(c)));
    m_lists->aggiorna();
    common::CentraForm(*this);
    m_flow.ImpostaPasso(0);
    setWindowTitle(caption);
}

void ImportWizard::costruisci() {
    const WizardTexts& texts = testiWizard(m_kind);
    setModal(true);
    if (m_kind == WizardKind::Clients) setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    auto* frmHide = new QWidget(this);
    frmHide->setObjectName(QStringLiteral("FrmHide"));
    auto* top = new QVBoxLayout(frmHide);
    m_lTit = named(new QLabel(frmHide), QStringLiteral("LTit"));
    QFont big = m_lTit->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_lTit->setFont(big);
    m_lHelp = named(new QLabel(frmHide), QStringLiteral("LHelp"));
    m_lHelp->setWordWrap(true);
    top->addWidget(m_lTit);
    top->addWidget(m_lHelp);

    m_ssTab = new QStackedWidget(this);
    m_ssTab->setObjectName(QStringLiteral("SSTab"));
    // The order of these six addWidget calls is the numbering of the steps: mostraPasso() and
    // pagina() use the step number directly as the page index. A page inserted or moved here
    // shifts the steps, so the texts, the checks and the transitions in WizardFlow must move with
    // it.
    m_ssTab->addWidget(paginaIntroduzione());
    m_ssTab->addWidget(paginaFoglio());
    auto* links = new QWidget(this);
    auto* linksLayout = new QVBoxLayout(links);
    // The lists work on the model owned by m_links, the same one the summary page draws from, so
    // both see one set of links. The database goes in as a function and is looked up when the
    // lists ask for it, not while the window is being built.
    m_lists = new LinkLists(
        *m_links, []() -> db::Database& { return common::DbPrincipale; }, richiesteRicPr(this),
        links);
    linksLayout->addWidget(m_lists);
    m_ssTab->addWidget(links);
    m_ssTab->addWidget(paginaRiepilogo());
    m_ssTab->addWidget(paginaAnalisi());
    m_ssTab->addWidget(paginaImportazione());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int i = 0; i < 3; ++i) {
        m_pulsGen[size_t(i)] = new QPushButton(texts.buttons[size_t(i)], this);
        m_pulsGen[size_t(i)]->setObjectName(QStringLiteral("PulsGen") + QString::number(i));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one of them. Someone confirming a typed range with Enter would change step
        // instead; the buttons on the pages are set the same way.
        m_pulsGen[size_t(i)]->setAutoDefault(false);
        buttons->addWidget(m_pulsGen[size_t(i)]);
    }
    connect(m_pulsGen[0], &QPushButton::clicked, this, [this] { m_flow.indietro(); });
    connect(m_pulsGen[1], &QPushButton::clicked, this, [this] { m_flow.avanti(); });
    connect(m_pulsGen[2], &QPushButton::clicked, this, [this] {
        if (m_flow.uscita()) esci();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frmHide);
    layout->addWidget(m_ssTab, 1);
    layout->addLayout(buttons);
    resize(760, 560);
}

QWidget* ImportWizard::paginaIntroduzione() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* intro =
        named(new QLabel(testiWizard(m_kind).introduction, page), QStringLiteral("LDescr0"));
    auto* avviso = named(new QLabel(avvisoIntroduzione(), page), QStringLiteral("LDescr7"));
    auto* forte = named(new QLabel(QStringLiteral("E' FORTEMENTE SCONSIGLIATO CHIUDERE IL FOGLIO "
                                                  "DI LAVORO DIRETTAMENTE DA EXCEL !"),
                                   page),
                        QStringLiteral("LDescr8"));
    for (QLabel* l : {intro, avviso, forte}) {
        l->setWordWrap(true);
        layout->addWidget(l);
    }
    layout->addStretch(1);
    return page;
}

QWidget* ImportWizard::paginaFoglio() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    m_txtfile = new QLineEdit(page);
    m_txtfile->setObjectName(QStringLiteral("txtfile"));
    m_txtfile->setReadOnly(true);
    auto* pulsFile = new QPushButton(QStringLiteral("..."), page);
    pulsFile->setObjectName(QStringLiteral("PulsFile"));
    m_cmbFoglio = new QComboBox(page);
    m_cmbFoglio->setObjectName(QStringLiteral("CmbFoglio"));
    m_txtRange = new QLineEdit(page);
    m_txtRange->setObjectName(QStringLiteral("TxtRange"));
    auto* pulsRange = new QPushButton(QStringLiteral("..."), page);
    pulsRange->setObjectName(QStringLiteral("PulsGetRange"));
    pulsRange->setToolTip(QStringLiteral("Importa da foglio Excel"));
    m_chkIntest = new QCheckBox(
        QStringLiteral("La prima riga contiene le intestazioni di colonna per i campi"), page);
    m_chkIntest->setObjectName(QStringLiteral("ChkIntest"));
    for (QPushButton* b : {pulsFile, pulsRange}) b->setAutoDefault(false);
    grid->addWidget(new QLabel(QStringLiteral("File Excel"), page), 0, 0);
    grid->addWidget(m_txtfile, 0, 1);
    grid->addWidget(pulsFile, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Foglio di lavoro"), page), 1, 0);
    grid->addWidget(m_cmbFoglio, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Intervallo dati"), page), 2, 0);
    grid->addWidget(m_txtRange, 2, 1);
    grid->addWidget(pulsRange, 2, 2);
    grid->addWidget(m_chkIntest, 3, 0, 1, 3);
    grid->setRowStretch(4, 1);
    connect(pulsFile, &QPushButton::clicked, this, [this] { PulsFile_Click(); });
    // The signal is activated, which Qt emits for a choice by the user and not for one made in
    // code. PulsFile_Click() relies on this: it fills the box without setting off a reading, then
    // calls CmbFoglio_Click() itself.
    connect(m_cmbFoglio, &QComboBox::activated, this, [this] { CmbFoglio_Click(); });
    connect(pulsRange, &QPushButton::clicked, this, [this] { PulsGetRange_Click(); });
    // A range typed in A1 notation stands for one picked: the step's own check judges both.
    connect(m_txtRange, &QLineEdit::textEdited, this, [this](const QString& text) {
        impostaArea(text);
    });
    return page;
}

QWidget* ImportWizard::paginaRiepilogo() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    m_opzioni = new QWidget(page);
    m_opzioni->setObjectName(QStringLiteral("FrmOpzioni"));
    layout->addWidget(m_opzioni);
    auto* row = new QHBoxLayout;
    auto* text =
        new QLabel(QStringLiteral("Indicare una colonna del foglio di lavoro dove riportare "
                                  "i risultati dell'importazione di ogni singola riga "),
                   page);
    text->setWordWrap(true);
    m_cmbCol = new QComboBox(page);
    m_cmbCol->setObjectName(QStringLiteral("CmbCol"));
    row->addWidget(text, 1);
    row->addWidget(m_cmbCol);
    layout->addLayout(row);
    layout->addWidget(
        new QLabel(QStringLiteral("Riepilogo campi importati e relative associazioni"), page));
    m_lvwRiep = new QTreeWidget(page);
    m_lvwRiep->setObjectName(QStringLiteral("LvwRiep"));
    LinkLists::disegnaRiepilogo(*m_links, *m_lvwRiep);
    layout->addWidget(m_lvwRiep, 1);
    return page;
}

QWidget* ImportWizard::paginaAnalisi() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* buttons = new QHBoxLayout;
    const QStringList captions{QStringLiteral("Avvia Analisi"), QStringLiteral("Annulla"),
                               QStringLiteral("Visualizza Foglio Excel")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i], page);
        b->setObjectName(QStringLiteral("PulsAnalisi") + QString::number(i));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        m_pulsAnalisi[size_t(i)] = b;
    }
    m_pulsAnalisi[2]->setToolTip(QStringLiteral("Importa da foglio Excel"));
    layout->addLayout(buttons);
    auto* frmStat = new QGroupBox(QStringLiteral("Analisi importazione"), page);
    frmStat->setObjectName(QStringLiteral("FrmStat"));
    auto* grid = new QGridLayout(frmStat);
    m_pBar = new QProgressBar(frmStat);
    m_pBar->setObjectName(QStringLiteral("PBar"));
    m_pBar->setVisible(false);
    m_lStatoImp = named(new QLabel(frmStat), QStringLiteral("LStatoImp"));
    grid->addWidget(m_pBar, 0, 0, 1, 2);
    grid->addWidget(m_lStatoImp, 1, 0, 1, 2);
    const QStringList labels{QStringLiteral("Righe analizzate"), QStringLiteral("Righe aggiunte"),
                             QStringLiteral("Righe modificate"), QStringLiteral("Righe scartate"),
                             QStringLiteral("Righe con problemi")};
    const int shown = testiWizard(m_kind).counters;
    // All five labels are created even when the wizard shows fewer, because the counters are
    // written and read by index 0 to 4. With counters at 1, just "Righe analizzate" is laid out;
    // the other four are kept out of the grid and hidden below, otherwise they would appear
    // unplaced in the corner of the box.
    for (int i = 0; i < 5; ++i) {
        m_lStat[size_t(i)] = named(new QLabel(QStringLiteral("0"), frmStat),
                                   QStringLiteral("LStat") + QString::number(i));
        if (i >= shown) continue;
        grid->addWidget(new QLabel(labels[i], frmStat), i + 2, 0);
        grid->addWidget(m_lStat[size_t(i)], i + 2, 1);
    }
    for (int i = shown; i < 5; ++i) m_lStat[size_t(i)]->hide();
    layout->addWidget(frmStat, 1);
    connect(m_pulsAnalisi[0], &QPushButton::clicked, this, [this] { avviaAnalisi(); });
    // Annulla does not stop anything by itself: it lowers the flag that the running analysis looks
    // at between rows. The click gets through because proseguiAnalisi() and the mostra callback
    // process events, and confermaInterruzione() then asks whether the stop is meant.
    connect(m_pulsAnalisi[1], &QPushButton::clicked, this, [this] { m_analisiInCorso = false; });
    connect(m_pulsAnalisi[2], &QPushButton::clicked, this, [this] {
        if (m_foglio && m_libro) SheetWindow::Apri(m_foglio, m_libro->path(), this);
    });
    return page;
}

QWidget* ImportWizard::paginaImportazione() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* text = new QLabel(
        QStringLiteral("I dati analizzati verranno ora definitivamente spostati negli archivi."),
        page);
    text->setWordWrap(true);
    layout->addWidget(text);
    m_pulsImpDef = new QPushButton(QStringLiteral("Esegui importazione definitiva"), page);
    m_pulsImpDef->setObjectName(QStringLiteral("PulsImpDef"));
    m_pulsImpDef->setAutoDefault(false);
    m_pBarDef = new QProgressBar(page);
    m_pBarDef->setObjectName(QStringLiteral("PBarDef"));
    m_pBarDef->setVisible(false);
    auto* steps = new QGridLayout;
    steps->setObjectName(QStringLiteral("Trasferimenti"));
    layout->addLayout(steps);
    layout->addWidget(m_pBarDef);
    layout->addStretch(1);
    layout->addWidget(m_pulsImpDef, 0, Qt::AlignRight);
    connect(m_pulsImpDef, &QPushButton::clicked, this, [this, steps, page] {
        // The result labels are made at the first click and not with the page, since
        // trasferimenti() belongs to the derived wizard and cannot be called during construction.
        // They are ready before PulsImpDef_Click() runs, so an override can reach them through
        // etichettaPasso() and etichettaRisultato(). A later click finds them and adds no second
        // set.
        if (m_lStep.isEmpty()) {
            const QList<Trasferimento> list = trasferimenti();
            for (int n = 0; n < list.size(); ++n) {
                auto* label = named(new QLabel(list[n].etichetta, page),
                                    QStringLiteral("LStep") + QString::number(n));
                auto* result =
                    named(new QLabel(page), QStringLiteral("LRisult") + QString::number(n));
                label->hide();
                result->hide();
                steps->addWidget(label, n, 0);
                steps->addWidget(result, n, 1);
                m_lStep << label;
                m_lRisult << result;
            }
        }
        PulsImpDef_Click();
    });
    return page;
}

// Called by WizardFlow::ImpostaPasso() after the work of the transition is done. Steps 0 and 5
// have no help text, and the label is hidden for them so that it leaves no gap above the page.
void ImportWizard::mostraPasso(int step) {
    const StepTexts texts = testoPasso(m_kind, step);
    m_lTit->setText(texts.title);
    m_lTit->setAlignment(texts.centred ? Qt::AlignCenter : Qt::AlignLeft);
    m_lHelp->setText(texts.help);
    m_lHelp->setVisible(!texts.help.isEmpty());
    m_ssTab->setCurrentIndex(step);
}

void ImportWizard::keyPressEvent(QKeyEvent* event) {
    // Escape is the close box, which is the exit button here.
    if (event->key() == Qt::Key_Escape) {
        // The base class would answer Escape with reject(), which does not go through
        // closeEvent(). The confirmation would be missed, and the dialog could vanish in the
        // middle of an analysis.
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The running analysis is tested first, so that a close during it is ignored without even asking:
// leaving would release the sheet the analysis is reading. Otherwise WizardFlow::uscita() decides,
// just as for the exit button, and a refusal keeps the window open.
void ImportWizard::closeEvent(QCloseEvent* event) {
    if (m_uscito) return event->accept();
    if (m_analisiInCorso || !m_flow.uscita()) return event->ignore();
    esci();
    event->accept();
}

void ImportWizard::esci() {
    // Set before anything else, so that a close event arriving from here on is accepted at once
    // and the user is not asked a second time.
    m_uscito = true;
    m_area.clear();
    // The sheet belongs to the workbook, so the bare pointer is dropped before the reset destroys
    // what it points to.
    m_foglio = nullptr;
    m_libro.reset();
    done(QDialog::Rejected);
}

// Step 1.

void ImportWizard::PulsFile_Click() {
    ui::FileDialogRequest request;
    request.title = QStringLiteral("Specificare il file da aprire ...");
    request.filter = QStringLiteral("Foglio di Lavoro Excel (*.xls)|*.xls*");
    request.mustExist = true;
    const auto path = ui::prompter().openFile(request);
    if (!path) return;
    // The new workbook is opened into a local. If opening throws, the method returns with the
    // previous workbook, sheet and range still in place and the page unchanged.
    std::unique_ptr<OpenWorkbook> book;
    {
        ui::WaitCursor busy;
        try {
            const FineAttesa fine;
            book = std::make_unique<OpenWorkbook>(*path, attesaLettore(*path));
        } catch (const ordivo::Error& e) {
            ui::prompter().msgBox(QStringLiteral("Errore:") + QString::fromStdString(e.what()),
                                  ui::vbInformation);
            return;
        }
    }
    // The range belongs to the sheet it was chosen on.
    m_libro = std::move(book);
    // The assignment above has destroyed the old workbook together with its sheets, so this
    // pointer is stale and must be cleared before anything else looks at it. If the new book has
    // no sheets it stays null, and step 1 is then refused with "Foglio di lavoro non caricato."
    m_foglio = nullptr;
    m_area.clear();
    m_txtRange->clear();
    m_txtfile->setText(*path);
    m_cmbFoglio->clear();
    m_cmbFoglio->addItems(m_libro->sheetNames());
    if (m_cmbFoglio->count() > 0) {
        m_cmbFoglio->setCurrentIndex(0);
        CmbFoglio_Click();
    }
    m_cmbFoglio->setFocus();
}

void ImportWizard::CmbFoglio_Click() {
    if (!m_libro) return;
    sheet::Worksheet* chosen = nullptr;
    try {
        ui::WaitCursor busy;
        const FineAttesa fine;
        chosen = m_libro->sheet(m_cmbFoglio->currentText());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QStringLiteral("Errore") + QString::fromStdString(e.what()),
                              ui::vbOKOnly);
        return;
    }
    // OpenWorkbook keeps each sheet it has read and returns the same pointer for the same name, so
    // comparing pointers tells a real change from choosing the current sheet again. In the second
    // case the range already picked is kept.
    if (chosen != m_foglio) {
        m_area.clear();
        m_txtRange->clear();
    }
    m_foglio = chosen;
}

void ImportWizard::PulsGetRange_Click() {
    if (!m_libro || !m_foglio) return;
    const QString address = FRange::RangeSelezionato(m_foglio, this);
    // setText() does not emit textEdited, so the handler for typed ranges stays quiet here and
    // impostaArea() has to be called explicitly below.
    m_txtRange->setText(address);
    activateWindow();
    raise();
    impostaArea(address);
}

// Runs for a picked range and at every keystroke of a typed one. While the address is still
// incomplete and cannot be parsed, m_area is empty, no column is proposed and the box keeps its
// letter. For A2:D10 the proposal is E, or the next column to the right that is empty over those
// rows.
void ImportWizard::impostaArea(const QString& address) {
    m_area = areaFromAddress(address);
    if (!m_foglio) return;
    // The outcomes go beside the data, never over it.
    const QString proposta = colonnaRisultatiProposta(*m_foglio, m_area);
    if (!proposta.isEmpty()) m_cmbCol->setCurrentText(proposta);
}

bool ImportWizard::ControllaPasso1() {
    // The prefix is needed: inside the class the bare name finds this member and hides the free
    // function of the same name. The other checks and ScriviLog() are qualified for the same
    // reason.
    return exchange::ControllaPasso1(m_kind, m_libro != nullptr, m_foglio != nullptr, m_area,
                                     ui::prompter());
}

bool ImportWizard::intestazioni() const { return m_chkIntest->isChecked(); }

QString ImportWizard::colonnaRisultati() const { return m_cmbCol->currentText(); }

// Steps 2 and 3.

void ImportWizard::CaricaCampiExcel() {
    m_links->CaricaCampiExcel(m_foglio, m_area, intestazioni());
    m_lists->aggiorna();
}

bool ImportWizard::ValidaAssociazioni() { return m_links->ValidaAssociazioni(ui::prompter()); }

void ImportWizard::CaricaListaRiepilogo() {
    m_links->CaricaListaRiepilogo();
    LinkLists::disegnaRiepilogo(*m_links, *m_lvwRiep);
}

// The whole height of the range may be read to find out whether the column is free, hence the wait
// cursor. Without a sheet the step is simply refused.
bool ImportWizard::ControllaColonnaRisultati() {
    if (!m_foglio) return false;
    ui::WaitCursor busy;
    return exchange::ControllaColonnaRisultati(*m_foglio, m_area, intestazioni(),
                                               colonnaRisultati(), ui::prompter());
}

// Step 4.

void ImportWizard::azzeraContatori() {
    // Going from step 3 to step 4 clears the counts of an earlier analysis. With the first one
    // back at zero, ValidaAnalisi() will not let the user pass to step 5 until a new analysis has
    // counted something.
    for (QLabel* l : m_lStat) l->setText(QStringLiteral("0"));
}

void ImportWizard::impostaContatore(int index, int value) {
    m_lStat[size_t(index)]->setText(QString::number(value));
}

// The label text is the only place where a count is stored, so it is parsed back from there.
// Anything other than a plain number written into these labels would read as 0 and upset
// ValidaAnalisi().
int ImportWizard::contatore(int index) const { return m_lStat[size_t(index)]->text().toInt(); }

bool ImportWizard::ValidaAnalisi() {
    Contatori counters{};
    for (int i = 0; i < 5; ++i) counters[size_t(i)] = contatore(i);
    return exchange::ValidaAnalisi(counters, ui::prompter());
}

void ImportWizard::abilitaNavigazione(bool on) {
    for (QPushButton* b : m_pulsGen) b->setEnabled(on);
}

void ImportWizard::avviaAnalisi() {
    m_analisiInCorso = true;
    m_pulsAnalisi[0]->setEnabled(false);
    m_pulsAnalisi[1]->setEnabled(true);
    // The length is the number of data rows. For A2:D10 with headings the rows, counted from 0,
    // run from 2 to 9, which gives 9 - 2 + 1 = 8. An empty range gives -1 - 0 + 1 = 0. An analysis
    // that calls preparaAnalisi() sets the range again.
    m_pBar->setRange(
        0, std::max(0, ultimaRigaDati(m_area) - primaRigaDati(m_area, intestazioni()) + 1));
    m_pBar->setValue(0);
    m_pBar->setVisible(true);
    // The steps may not change under a running analysis.
    abilitaNavigazione(false);
    try {
        Analisi();
    } catch (...) {
        // An exception from Analisi() must not leave the frame locked. If the flag stayed up,
        // closeEvent() would ignore every attempt to close, and the navigation buttons would
        // remain disabled. The exception is then passed on, so the "terminata" message below is
        // not shown.
        abilitaNavigazione(true);
        m_pulsAnalisi[0]->setEnabled(true);
        m_pulsAnalisi[1]->setEnabled(false);
        m_pBar->setVisible(false);
        m_analisiInCorso = false;
        throw;
    }
    abilitaNavigazione(true);
    ui::prompter().msgBox(QStringLiteral("Analisi importazione terminata."), ui::vbInformation);
    m_lStatoImp->setText(QStringLiteral("Analisi Terminata"));
    m_pulsAnalisi[0]->setEnabled(true);
    m_pulsAnalisi[1]->setEnabled(false);
    m_pBar->setVisible(false);
    m_analisiInCorso = false;
}

bool ImportWizard::proseguiAnalisi() {
    // Events are processed before the flag is read, so that a click on Annulla made during the
    // last row counts now. With the flag still up the answer is true and nothing is asked; with it
    // down, the user's reply decides.
    QApplication::processEvents();
    return m_analisiInCorso || !confermaInterruzione();
}

bool ImportWizard::confermaInterruzione() {
    if (ui::prompter().msgBox(QStringLiteral("Interrompere l'importazione ?"),
                              ui::vbInformation | ui::vbYesNo) == ui::vbYes) {
        m_lStatoImp->setText(QStringLiteral("Importazione Interrotta"));
        return true;
    }
    // The user chose to go on, so the request is withdrawn by raising the flag again. Left down,
    // it would bring the same question back after the next row.
    m_analisiInCorso = true;
    return false;
}

void ImportWizard::ScriviLog(int riga, int colonna, const QString& tipo,
                             const QString& messaggio) {
    if (m_foglio) exchange::ScriviLog(*m_foglio, riga, colonna, tipo, messaggio);
}

DatiAnalisi ImportWizard::preparaAnalisi() {
    DatiAnalisi d;
    d.foglio = m_foglio;
    d.area = m_area;
    d.intestazioni = intestazioni();
    // The letter becomes a column number counted from 1, as ScriviLog() expects: "C" gives index
    // 2, and 2 + 1 = 3. ScriviLog() takes the 1 off again when it writes the cell.
    d.colonnaRisultati = exchange::colonnaRisultati(colonnaRisultati()) + 1;
    d.campi = m_links->CaricaCampi();
    m_pBar->setRange(0, std::max(1, d.righe()));
    m_pBar->setValue(0);
    m_lStatoImp->setText(QStringLiteral("Importazione di ") +
                         QString::number(std::max(0, d.righe() - d.primaRiga() + 1)) +
                         QStringLiteral(" righe in corso"));
    return d;
}

// Both callbacks answer true for stopping, the opposite of proseguiAnalisi(): mostra reports that
// a stop was requested, and confermaStop that the user confirmed it. They hold a bare pointer to
// the wizard and must not be used after it is gone.
AvanzamentoAnalisi ImportWizard::avanzamento() {
    AvanzamentoAnalisi a;
    a.mostra = [this](int r, const Contatori& contatori) {
        m_pBar->setValue(r);
        for (int i = 0; i < 5; ++i) impostaContatore(i, contatori[size_t(i)]);
        QApplication::processEvents();
        return !m_analisiInCorso;
    };
    a.confermaStop = [this] { return confermaInterruzione(); };
    return a;
}

// Step 5.

void ImportWizard::PulsImpDef_Click() {
    // The list is asked for again here and matched to the labels by position, so trasferimenti()
    // has to return the same entries in the same order at both calls. The loop stops at the
    // shorter of the two lists.
    const QList<Trasferimento> list = trasferimenti();
    for (int n = 0; n < list.size() && n < m_lStep.size(); ++n) {
        m_lStep[n]->show();
        m_pBarDef->show();
        bool ok = false;
        {
            ui::WaitCursor busy;
            // esegui() holds up the event loop while it works, so the label and bar just shown are
            // painted now; otherwise they might appear only once the transfer was over.
            repaint();
            ok = list[n].esegui();
        }
        if (!ok) {
            // dettaglio is optional, and calling an empty std::function throws, hence the test. It
            // is asked after esegui(), when the reason for the failure is known. A failed transfer
            // is reported and marked, and the following ones still run.
            const QString detail = list[n].dettaglio ? list[n].dettaglio() : QString();
            ui::prompter().msgBox(
                detail.isEmpty() ? list[n].problemi : list[n].problemi + u'\r' + detail,
                ui::vbInformation);
        }
        m_lRisult[n]->setText(ok ? QStringLiteral("( OK )") : QStringLiteral("( Problemi )"));
        m_lRisult[n]->show();
    }
    m_pBarDef->hide();
    // After the transfers there is no way back and no second run from this window: both navigation
    // buttons go and the import button is disabled. The exit button remains, and at step 5 it
    // closes without a question.
    m_pulsGen[0]->hide();
    m_pulsGen[1]->hide();
    m_pulsImpDef->setEnabled(false);
}

}  // namespace ordivo::exchange
