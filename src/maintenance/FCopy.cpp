// Backup copy window: gathers folder, form, span and groups, calls the copy routines, shows the
// progress between operations.
#include "maintenance/FCopy.h"

#include "common/CentraForm.h"
#include "common/DirSelector.h"
#include "schema/ArchivePaths.h"

#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::maintenance {

namespace {

// Runs a backup or a restore of the archive from one shared window. Salva and Ripristina set the
// mode, the archive's folder and file and the starting result, fill the list of document groups,
// then run the window modally and return m_result. Esegui first checks that the archive is free,
// turns the ticked rows into a CopyContext and passes it to eseguiCopia or eseguiRipristino. The
// copy routines report back through the two callbacks in that context. The window stays open after
// an attempt, so the user may try again before closing.
const QString kSovrascrivi = QStringLiteral("Sovrascrivi esistenti");
const QString kMantieni = QStringLiteral("Mantieni esistenti");
const QString kTitoloSfoglia =
    QStringLiteral("Scegliere la cartella in cui efferttuare la copia del DB di Ordivo");
const char* const kDimensioni[] = {"1.420  [ Floppy 3,15 '' ]", "1.000  [ E-mail ]",
                                   "2.000  [ E-mail ]", "2.500  [ E-mail ]",
                                   "5.000  [ E-mail ]"};
// Held in column 1 of a row: true to overwrite existing documents, false to keep them. The group's
// key uses the next role, in column 0.
constexpr int kRuoloSovrascrivi = Qt::UserRole;

QString senzaSeparatoreFinale(QString path)
{
    path = normalizzaCartella(path);
    // Stops at one character so that the root "/" survives, while "/dati//" becomes "/dati".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

}  // namespace

FCopy::FCopy(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCopy"));
    setModal(true);
    // Must exist before buildOptions and buildList run: both fetch it through layout() and cast it
    // to QVBoxLayout to add their parts.
    auto* layout = new QVBoxLayout(this);
    auto* folderFrame = new QFrame(this);
    folderFrame->setFrameShape(QFrame::StyledPanel);
    auto* folderRow = new QHBoxLayout(folderFrame);
    m_lblCartella = new QLabel(folderFrame);
    m_txtPath = new QLineEdit(folderFrame);
    m_txtPath->setObjectName(QStringLiteral("txtPath"));
    auto* sfoglia = new QPushButton(QStringLiteral("Sfoglia"), folderFrame);
    sfoglia->setObjectName(QStringLiteral("PulsDir"));
    connect(sfoglia, &QPushButton::clicked, this, [this] {
        const QString chosen = common::DirSelector().Apri(kTitoloSfoglia);
        if (!chosen.isEmpty())
            m_txtPath->setText(chosen);
    });
    folderRow->addWidget(m_lblCartella);
    folderRow->addWidget(m_txtPath, 1);
    folderRow->addWidget(sfoglia);
    layout->addWidget(folderFrame);
    buildOptions(this);
    buildList(this);

    m_pbar = new QProgressBar(this);
    m_pbar->setObjectName(QStringLiteral("PBar"));
    m_pbar->setRange(0, 100);
    m_perc = new QLabel(this);
    m_perc->setObjectName(QStringLiteral("LPerc"));
    m_stato = new QLabel(this);
    m_stato->setObjectName(QStringLiteral("Lstato"));
    auto* progress = new QHBoxLayout;
    progress->addWidget(m_pbar, 1);
    progress->addWidget(m_perc);
    layout->addLayout(progress);
    layout->addWidget(m_stato);
    // Touches the bar, the percentage and the status label, so it has to come after all three are
    // created.
    nascondiAvanzamento();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString captions[] = {QStringLiteral("Esegui"), QStringLiteral("Chiudi")};
    for (int index = 0; index < 2; ++index) {
        auto* button = new QPushButton(captions[index], this);
        button->setObjectName(QStringLiteral("Puls%1").arg(index));
        button->setAutoDefault(false);
        // Chiudi leaves m_result alone, so the caller gets the outcome of the attempts made, or
        // the starting value if there were none.
        connect(button, &QPushButton::clicked, this, [this, index] {
            if (index == 0)
                Esegui();
            else
                QDialog::reject();
        });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
}

void FCopy::buildOptions(QWidget* parent)
{
    auto* row = new QHBoxLayout;
    auto* choices = new QVBoxLayout;
    for (int index = 0; index < 2; ++index) {
        m_optSc[index] = new QRadioButton(parent);
        m_optSc[index]->setObjectName(QStringLiteral("OptSc%1").arg(index));
        // Both buttons emit toggled when the choice moves; only the one going on is handled, and
        // index 1 is the compressed form.
        connect(m_optSc[index], &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                OptSc_Click(index == 1);
        });
        choices->addWidget(m_optSc[index]);
    }
    row->addLayout(choices);
    m_opzioni = new QFrame(parent);
    m_opzioni->setObjectName(QStringLiteral("FraOpzioni"));
    m_opzioni->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(m_opzioni);
    m_chkSpan = new QCheckBox(QStringLiteral("Crea più file di dimensione pari a ..."), m_opzioni);
    m_chkSpan->setObjectName(QStringLiteral("ChkSpan"));
    m_cmbDim = new QComboBox(m_opzioni);
    m_cmbDim->setObjectName(QStringLiteral("CmbDim"));
    // The user may type a size of their own, so the text is checked by ValidaDimensione when the
    // copy starts.
    m_cmbDim->setEditable(true);
    for (const char* size : kDimensioni)
        m_cmbDim->addItem(QString::fromUtf8(size));
    m_cmbDim->setEnabled(false);
    // The size can be edited only while the span box is ticked; the line above sets the matching
    // state for the unticked start.
    connect(m_chkSpan, &QCheckBox::toggled, m_cmbDim, &QWidget::setEnabled);
    grid->addWidget(m_chkSpan, 0, 0, 1, 2);
    grid->addWidget(m_cmbDim, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("KByte"), m_opzioni), 1, 1);
    int row2 = 2;
    for (const char* caption : {"Cancella Dischetti", "Formatta Dischetti"}) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), m_opzioni);
        box->setEnabled(false);  // no removable disks to prepare
        grid->addWidget(box, row2++, 0, 1, 2);
    }
    // Fixes the size while the options are still visible. ImpostaModalita hides them in a restore,
    // and the frame would otherwise shrink.
    m_opzioni->setMinimumSize(m_opzioni->sizeHint());
    row->addWidget(m_opzioni, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void FCopy::buildList(QWidget* parent)
{
    m_lblLista = new QLabel(parent);
    m_lista = new QTreeWidget(parent);
    m_lista->setObjectName(QStringLiteral("LVwExtra"));
    m_lista->setRootIsDecorated(false);
    m_lista->setHeaderHidden(true);
    // Mouse presses in a scrolling view arrive at its viewport, not at the list widget itself, so
    // the filter is installed there.
    m_lista->viewport()->installEventFilter(this);
    connect(m_lista, &QTreeWidget::itemChanged, this, [this] { posizionaToggle(); });
    connect(m_lista, &QTreeWidget::currentItemChanged, this, [this] { posizionaToggle(); });
    // A child of the viewport, so that the row rectangles used in posizionaToggle apply to it
    // without conversion.
    m_toggle = new QToolButton(m_lista->viewport());
    m_toggle->setObjectName(QStringLiteral("PulsToggle"));
    m_toggle->setText(QStringLiteral("..."));
    m_toggle->hide();
    connect(m_toggle, &QToolButton::clicked, this, [this] { PulsToggle_Click(); });
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(m_lblLista);
    layout->addWidget(m_lista, 1);
}

bool FCopy::Salva(const QString& pPathSource, const QString& pListaFiles)
{
    FCopy& window = ui::SharedInstance<FCopy>::get();
    window.ImpostaModalita(Modalita::Copia);
    // The window is shared between calls, so the result is set anew each time. In a copy it starts
    // false: closing without a successful copy returns false.
    window.m_result = false;
    // m_cartella and m_file name the program's own archive in both modes. The path field holds the
    // other end: the destination in a copy, the origin in a restore.
    window.m_cartella = senzaSeparatoreFinale(pPathSource);
    window.m_file = pListaFiles;
    window.m_txtPath->clear();
    window.CaricaListaDocumenti(Modalita::Copia);
    window.exec();
    return window.m_result;
}

bool FCopy::Ripristina(const QString& pPathDest, const QString& pFileDest)
{
    FCopy& window = ui::SharedInstance<FCopy>::get();
    window.ImpostaModalita(Modalita::Ripristino);
    window.m_result = true;  // closing without an attempt keeps the current archive
    window.m_cartella = senzaSeparatoreFinale(pPathDest);
    window.m_file = pFileDest;
    // Proposes the archive's own folder as the origin; the user may choose another before
    // starting.
    window.m_txtPath->setText(pPathDest);
    window.CaricaListaDocumenti(Modalita::Ripristino);
    window.exec();
    return window.m_result;
}

void FCopy::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    common::CentraForm(*this);
}

void FCopy::ImpostaModalita(Modalita modo)
{
    m_modo = modo;
    const bool copia = modo == Modalita::Copia;
    setWindowTitle(copia ? QStringLiteral("Copia Archivi") : QStringLiteral("Ripristino Archivi"));
    // In a restore an empty frame keeps the options' place.
    for (QWidget* option : m_opzioni->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        option->setVisible(copia);
    m_optSc[0]->setText(copia ? QStringLiteral("Copia archivi non compressi")
                              : QStringLiteral("Ripristina archivi non compressi"));
    m_optSc[1]->setText(copia ? QStringLiteral("Copia archivi compressi")
                              : QStringLiteral("Ripristina archivi compressi"));
    m_lblCartella->setText(copia ? QStringLiteral("Cartella di destinazione")
                                 : QStringLiteral("Cartella di origine"));
    m_lblLista->setText(copia ? QStringLiteral("Altri documenti da includere nelle copie.")
                              : QStringLiteral("Altri documenti da ripristinare."));
    m_optSc[1]->setChecked(true);
    // setChecked emits nothing when the button is already on, as it can be on a second opening;
    // the direct call resets the span options in that case too.
    OptSc_Click(true);
}

void FCopy::CaricaListaDocumenti(Modalita modo)
{
    const bool ripristino = modo == Modalita::Ripristino;
    // Each change to a row would emit itemChanged and run posizionaToggle on a half-built list.
    // With the signals held back nothing moves the toggle, which is why it is hidden by hand at
    // the end.
    m_lista->blockSignals(true);
    m_lista->clear();
    m_lista->setColumnCount(ripristino ? 2 : 1);
    // The rows follow the order of kGruppi and contesto passes on the row number as the group, so
    // sorting or filtering the list would pair ticks with the wrong documents.
    for (const GruppoDocumenti& gruppo : kGruppi) {
        auto* item = new QTreeWidgetItem(m_lista);
        item->setText(0, QString::fromUtf8(gruppo.descrizione));
        item->setData(0, Qt::UserRole + 1, QString::fromUtf8(gruppo.chiave));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state, so the unticked state must
        // be set explicitly.
        item->setCheckState(0, Qt::Unchecked);
        if (ripristino) {
            item->setText(1, QStringLiteral("Sovrascrivi Esistenti"));
            // Overwriting is the starting choice; PulsToggle_Click changes it row by row.
            item->setData(1, kRuoloSovrascrivi, true);
        }
    }
    m_lista->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_lista->blockSignals(false);
    m_toggle->hide();
}

void FCopy::OptSc_Click(bool compressa)
{
    // Changing the form drops the span choice. Splitting into several files is offered only for a
    // compressed copy, and the signal of the box going off also disables the size.
    m_chkSpan->setChecked(false);
    m_chkSpan->setEnabled(compressa);
    if (!compressa) {
        m_cmbDim->setEnabled(false);
        m_cmbDim->setCurrentIndex(0);
    }
}

CopyContext FCopy::contesto()
{
    CopyContext ctx;
    ctx.modalita = m_modo;
    ctx.cartellaProgramma = senzaSeparatoreFinale(settings::PathProgramma);
    for (int row = 0; row < m_lista->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_lista->topLevelItem(row);
        if (item->checkState(0) != Qt::Checked)
            continue;
        // A copy replaces without asking, as its rows carry no choice in column 1. In a restore
        // with rows 0 and 2 ticked and row 2 set to keep, the result is 0 with Replace and 2 with
        // Keep.
        const bool replace = m_modo == Modalita::Copia || item->data(1, kRuoloSovrascrivi).toBool();
        ctx.gruppi.push_back({row, replace ? Existing::Replace : Existing::Keep});
    }
    // Both callbacks capture this window, so the context must not outlive it; Esegui keeps it as a
    // local. The label is repainted at once because the event loop may get no turn while a copy
    // runs.
    ctx.avanzamento = [this](int percent) {
        m_pbar->setValue(percent);
        m_perc->setText(QString::number(percent) + QStringLiteral(" %"));
        m_perc->repaint();
    };
    ctx.stato = [this](const QString& text) { MostraStato(text); };
    return ctx;
}

void FCopy::Esegui()
{
    // Another workstation may have opened the archive since it was closed for us.
    if (!ArchivioLibero(schema::archiveIn(m_cartella, m_file), ui::prompter()))
        return;
    const CopyContext ctx = contesto();
    if (m_modo == Modalita::Copia) {
        if (eseguiCopia(ctx)) {
            ui::prompter().msgBox(QStringLiteral("Copia effettuata con successo"),
                                  ui::vbInformation);
            // Set only on success and not cleared by a later failure: one good copy is enough for
            // Salva to return true.
            m_result = true;
        }
    } else {
        // Three outcomes: no value means that no copy was found and m_result stays as it was;
        // false replaces the starting true, so Ripristina reports the failed attempt; true also
        // shows the message.
        const std::optional<bool> ok = eseguiRipristino(ctx);
        if (!ok)
            return;
        m_result = *ok;
        if (m_result)
            ui::prompter().msgBox(QStringLiteral("Ripristino effettuato con successo."),
                                  ui::vbInformation);
    }
}

bool FCopy::eseguiCopia(const CopyContext& ctx)
{
    int dimSpan = 0;
    if (m_chkSpan->isChecked()) {
        const std::optional<int> size = ValidaDimensione(m_cmbDim->currentText());
        // Refused before any copying begins; returning false leaves the window open to correct the
        // size.
        if (!size) {
            ui::prompter().msgBox(QStringLiteral("Dimensione non valida"), ui::vbInformation);
            return false;
        }
        dimSpan = *size;
    }
    const QString dest = normalizzaCartella(m_txtPath->text());
    // Created after the size check, so that its message is shown with the normal cursor; the wait
    // cursor then lasts until the method returns.
    ui::WaitCursor busy;
    const bool ok = m_optSc[1]->isChecked()
                        ? Comprimi(ctx, m_cartella, dest, m_file, m_chkSpan->isChecked(), dimSpan,
                                   ui::prompter())
                        : Copia(ctx, m_cartella, dest, m_file, ui::prompter());
    nascondiAvanzamento();
    return ok;
}

// Nothing when no copy was found (the result stays as it was); otherwise the attempt's outcome.
std::optional<bool> FCopy::eseguiRipristino(const CopyContext& ctx)
{
    const bool compressa = m_optSc[1]->isChecked();
    const bool server = settings::isServerLocation(m_file);
    const QString origine = senzaSeparatoreFinale(m_txtPath->text());
    // The search depends on the chosen form and on whether the archive is on a server, so a folder
    // holding only the other form can count as having no copy.
    const QString nome = CercaCopia(origine, compressa, server);
    if (nome.isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("La cartella specificata non contiene una copia "
                                             "valida degli archivi"),
                              ui::vbInformation);
        return std::nullopt;
    }
    ui::WaitCursor busy;
    // The compressed form takes the full path of the copy found, the plain one its folder and name
    // separately.
    const bool ok = compressa
        ? GestisciRipristino(ctx, QDir(origine).filePath(nome), m_cartella,
                             NomeRipristino(m_cartella, m_file, m_file), ui::prompter())
        : RipristinaCopia(ctx, origine, m_cartella, nome, m_file, ui::prompter());
    nascondiAvanzamento();
    return ok;
}

void FCopy::MostraStato(const QString& text)
{
    // The first status text is what makes the progress visible; the percentage callback only
    // changes values and shows nothing by itself.
    m_pbar->show();
    m_perc->show();
    m_stato->show();
    m_stato->setText(text);
    repaint();
}

void FCopy::nascondiAvanzamento()
{
    m_pbar->hide();
    m_perc->hide();
    m_stato->hide();
    // Back to zero, so that the next attempt does not start by showing the last percentage.
    m_pbar->setValue(0);
    m_perc->clear();
}

bool FCopy::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lista->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Makes the pressed row current before the list handles the press, so a click on a check
        // box also brings the toggle to that row. A press below the last row finds no item and
        // changes nothing.
        if (QTreeWidgetItem* item = m_lista->itemAt(mouse->position().toPoint()))
            m_lista->setCurrentItem(item);
    }
    return QDialog::eventFilter(watched, event);
}

// The toggle sits at the right end of the current row, shown only while that row is ticked.
void FCopy::posizionaToggle()
{
    QTreeWidgetItem* item = m_lista->currentItem();
    if (m_modo != Modalita::Ripristino || !item || item->checkState(0) != Qt::Checked) {
        m_toggle->hide();
        return;
    }
    const QRect rect = m_lista->visualItemRect(item);
    // A square as high as the row, against the right edge: with a viewport 300 wide and a row 20
    // high at top 40, it sits at 280, 40 and measures 20 by 20.
    m_toggle->setGeometry(m_lista->viewport()->width() - rect.height(), rect.top(), rect.height(),
                          rect.height());
    m_toggle->show();
}

void FCopy::PulsToggle_Click()
{
    QTreeWidgetItem* item = m_lista->currentItem();
    if (!item)
        return;
    const bool replace = !item->data(1, kRuoloSovrascrivi).toBool();
    // The stored flag is what contesto reads; the text in the column only shows it, so the two
    // must change together.
    item->setData(1, kRuoloSovrascrivi, replace);
    item->setText(1, replace ? kSovrascrivi : kMantieni);
}

}  // namespace ordivo::maintenance
