// The window sees every key before its controls, as the lookup has always worked from the
// keyboard: the list moves whichever control has the focus.
#include "tools/vozivur/FrmVozivur.h"

#include "tools/vozivur/FrmVozivurLogicVista.h"
#include "tools/vozivur/ImpostaPrimoPiano.h"

#include "common/CompletaData.h"
#include "common/WidgetColour.h"

#include "platform/db/Error.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace ordivo::vozivur {

namespace {

const char* const kTab[5] = {"Vozivurica Clienti [F5]", "Vozivurica Fornitori [F6]",
                             "Vozivurica Agenti [F7]", "Rubrica [F8]", "Opzioni [F9]"};

ui::BoundGrid* griglia(const char* nome, const QColor& sfondo)
{
    auto* g = new ui::BoundGrid;
    g->setObjectName(QLatin1String(nome));
    g->setAllowUpdate(false);
    g->setAllowAddNew(false);
    g->setAllowDelete(false);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    common::setWidgetColour(g, QPalette::Base, sfondo);
    return g;
}

QLineEdit* casella(const char* nome, const QColor& sfondo)
{
    auto* t = new QLineEdit;
    t->setObjectName(QLatin1String(nome));
    common::setWidgetColour(t, QPalette::Base, sfondo);
    return t;
}

// Whole text selected once the focus has settled (a click would place the caret after it).
void selezionaTutto(QLineEdit* t)
{
    QTimer::singleShot(0, t, [t] { t->selectAll(); });
}

}  // namespace

FrmVozivur::FrmVozivur(db::Database& archivio, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_db(archivio)
{
    setObjectName(QStringLiteral("FrmVozivur"));
    setWindowTitle(QStringLiteral("OrdivoWin - Vozivuriche"));
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    creaControlli();
    collega();
    filtraTasti(this);
    setFixedSize(ui::twipsToPixels(11580, ui::Axis::X), ui::twipsToPixels(6165, ui::Axis::Y));
    // The load: the lists, the tab, the period choice with its first item and its dates.
    CaricaDati();
    AggiornaTab();
    CmbAtt->addItems(VociPeriodo());
    CmbAtt->setCurrentIndex(kPeriodoOdierne);
    const QDate oggi = vb::today();
    TxtDt[0]->setText(oggi.toString(QStringLiteral("dd/MM/yyyy")));
    TxtDt[1]->setText(QDate(oggi.year(), 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
    TxtRic->setFocus();
}

FrmVozivur::~FrmVozivur()
{
    // The lists go before the grids that show them: the grids let go of them first.
    DbgAn->setDataSource(nullptr);
    DbgCont->setDataSource(nullptr);
}

void FrmVozivur::creaControlli()
{
    TabStr = new QTabBar;
    TabStr->setObjectName(QStringLiteral("TabStr"));
    for (const char* t : kTab)
        TabStr->addTab(QString::fromUtf8(t));
    TabStr->setFocusPolicy(Qt::NoFocus);

    FrmGrid = new QFrame;
    FrmGrid->setObjectName(QStringLiteral("FrmGrid"));
    DbgAn = griglia("DbgAn", QColor(0xFF, 0xFF, 0xC0));
    PnlCont = new QWidget;
    PnlCont->setObjectName(QStringLiteral("PnlCont"));
    LCont = new QLabel(QStringLiteral("Contatti"));
    LCont->setObjectName(QStringLiteral("LCont"));
    DbgCont = griglia("DbgCont", QColor(0xC0, 0xFF, 0xC0));
    DbgCont->setDataSource(&m_contatti);
    auto* cont = new QVBoxLayout(PnlCont);
    cont->setContentsMargins(0, 0, 0, 0);
    cont->setSpacing(0);
    cont->addWidget(LCont);
    cont->addWidget(DbgCont, 1);
    PnlCont->hide();

    FrmCpy = new QFrame;
    FrmCpy->setObjectName(QStringLiteral("FrmCpy"));
    FrmCpy->setFrameShape(QFrame::Panel);
    FrmCpy->setAutoFillBackground(true);
    FrmCpy->setFixedHeight(ui::twipsToPixels(615, ui::Axis::Y));
    TxtCpy = casella("TxtCpy", QColor(0xFF, 0xE0, 0xC0));
    const QStyle::StandardPixmap icone[2] = {QStyle::SP_DialogSaveButton,
                                              QStyle::SP_DialogCloseButton};
    const char* const suggerimenti[2] = {"Copia", "Chiudi"};
    auto* copia = new QHBoxLayout(FrmCpy);
    copia->addWidget(TxtCpy, 1);
    for (int i = 0; i < 2; ++i) {
        PulsCpy[i] = new QToolButton;
        PulsCpy[i]->setObjectName(QStringLiteral("PulsCpy%1").arg(i));
        PulsCpy[i]->setToolTip(QLatin1String(suggerimenti[i]));
        PulsCpy[i]->setIcon(style()->standardIcon(icone[i]));
        copia->addWidget(PulsCpy[i]);
    }
    FrmCpy->hide();

    // The lists, the second view over them and the copy panel share one place.
    auto* grid = new QGridLayout(FrmGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(DbgAn, 0, 0);
    grid->addWidget(PnlCont, 0, 0);
    grid->addWidget(FrmCpy, 0, 0, Qt::AlignBottom);

    FrmOpz = new QFrame;
    FrmOpz->setObjectName(QStringLiteral("FrmOpz"));
    FrmOpz->setFrameShape(QFrame::StyledPanel);
    FrmOpz->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStr);
    layout->addWidget(FrmGrid, 1);
    layout->addWidget(FrmOpz, 1);
    layout->addWidget(creaRigaSotto());
}

QWidget* FrmVozivur::creaRigaSotto()
{
    LDescr = new QLabel(QStringLiteral("Ricerca ..."));
    LDescr->setObjectName(QStringLiteral("LDescr"));
    QFont grassetto = LDescr->font();
    grassetto.setBold(true);
    LDescr->setFont(grassetto);
    TxtRic = casella("TxtRic", QColor(0xFF, 0xFF, 0xC0));
    ChkCont = new QCheckBox(QStringLiteral("&Contatti"));
    ChkCont->setObjectName(QStringLiteral("ChkCont"));

    FrmAtt = new QFrame;
    FrmAtt->setObjectName(QStringLiteral("FrmAtt"));
    const QColor sfondo(0xFF, 0xE0, 0xC0);
    CmbAtt = new QComboBox;
    CmbAtt->setObjectName(QStringLiteral("CmbAtt"));
    common::setWidgetColour(CmbAtt, QPalette::Base, sfondo);
    LDt = new QLabel(QStringLiteral("al"));
    LDt->setObjectName(QStringLiteral("LDt"));
    auto* periodo = new QHBoxLayout(FrmAtt);
    periodo->setContentsMargins(0, 0, 0, 0);
    periodo->addWidget(CmbAtt);
    for (int i = 0; i < 2; ++i) {
        TxtDt[i] = casella(i == 0 ? "TxtDt0" : "TxtDt1", sfondo);
        TxtDt[i]->setMaxLength(10);
        TxtDt[i]->hide();
    }
    LDt->hide();
    periodo->addWidget(TxtDt[0]);
    periodo->addWidget(LDt);
    periodo->addWidget(TxtDt[1]);
    FrmAtt->hide();

    auto* riga = new QWidget;
    auto* sotto = new QHBoxLayout(riga);
    sotto->setContentsMargins(0, 0, 0, 0);
    sotto->addWidget(LDescr);
    sotto->addWidget(TxtRic, 1);
    sotto->addWidget(ChkCont);
    sotto->addWidget(FrmAtt);
    sotto->addStretch();
    setTabOrder(TxtRic, ChkCont);
    return riga;
}

void FrmVozivur::collega()
{
    connect(TabStr, &QTabBar::currentChanged, this, [this] {
        AggiornaTab();
        if (TxtRic->isVisible())
            TxtRic->setFocus();
    });
    connect(TxtRic, &QLineEdit::textChanged, this, [this] { cerca(); });
    connect(ChkCont, &QCheckBox::toggled, this, [this] { costruisciVista(); });
    connect(CmbAtt, &QComboBox::currentIndexChanged, this, [this] { periodoScelto(); });
    for (ui::BoundGrid* g : {DbgAn, DbgCont}) {
        connect(g, &QAbstractItemView::doubleClicked, this, [this, g] { doppioClic(g); });
        // On the press: the release ending a double click would hide what it showed.
        connect(g, &QAbstractItemView::pressed, FrmCpy, &QWidget::hide);
    }
    connect(PulsCpy[0], &QToolButton::clicked, this, [this] { copia(); });
    connect(PulsCpy[1], &QToolButton::clicked, FrmCpy, &QWidget::hide);
}

void FrmVozivur::filtraTasti(QWidget* root)
{
    root->installEventFilter(this);
    for (QWidget* w : root->findChildren<QWidget*>())
        w->installEventFilter(this);
}

void FrmVozivur::CaricaDati()
{
    ui::WaitCursor wait;
    for (int i = 0; i < kNumeroElenchi; ++i) {
        db::DataSource& ds = m_elenchi[i];
        if (!m_caricato) {
            ds.setRecordset(ApriElenco(m_db, i + 1));
            continue;
        }
        ElencoRiletto riletto = RileggiElenco(m_db, i + 1, ds.recordset());
        ds.setRecordset(std::move(riletto.rs));
        if (riletto.posizione >= 0)
            ds.setPosition(riletto.posizione);
    }
    m_caricato = true;
}

int FrmVozivur::tabCorrente() const
{
    return TabStr->currentIndex() + 1;
}

db::DataSource& FrmVozivur::elencoCorrente()
{
    // The options tab keeps the list it had: the grid stays bound while it is hidden.
    db::DataSource* ds = DbgAn->dataSource();
    return ds ? *ds : m_elenchi[0];
}

void FrmVozivur::AggiornaTab()
{
    const int tab = tabCorrente();
    const bool opzioni = tab == 5;
    FrmGrid->setVisible(!opzioni);
    LDescr->setVisible(!opzioni);
    TxtRic->setVisible(!opzioni);
    FrmOpz->setVisible(opzioni);
    ChkCont->setVisible(tab <= 3);
    ChkCont->setText(tab == 3 ? QStringLiteral("&Attività ") : QStringLiteral("&Contatti"));
    if (!opzioni) {
        // The columns first: the grid then stands on the list's current row.
        DbgAn->setColumns(ColonneElenco());
        DbgAn->setDataSource(&m_elenchi[tab - 1]);
    }
    ChkCont->setChecked(false);
    FrmCpy->hide();
}

void FrmVozivur::Apri()
{
    if (isVisible()) {
        raise();
        activateWindow();
    } else {
        // Set while hidden: changing it on a shown window hides and shows it again.
        ImpostaPrimoPiano(this, true);
        // Rows added or changed since the window was last shown are read now.
        if (m_caricato)
            CaricaDati();
        if (!m_centrato) {
            const QRect area = screen() ? screen()->availableGeometry() : QRect();
            move(area.center() - rect().center());
            m_centrato = true;
        }
        show();
        activateWindow();
        if (TxtRic->isVisible())
            TxtRic->setFocus();
    }
    ImpostaPrimoPiano(this, true);
}

void FrmVozivur::Scarica()
{
    m_chiusura = true;
    close();
}

void FrmVozivur::closeEvent(QCloseEvent* event)
{
    if (m_chiusura || QApplication::closingDown()) {
        event->accept();
        return;
    }
    // The close box only hides the lookup: the program stays in the notification area.
    event->ignore();
    nascondi();
}

void FrmVozivur::nascondi()
{
    if (m_senzaIcona)
        QTimer::singleShot(0, this, [this] { m_senzaIcona(); });
    else
        hide();
}

bool FrmVozivur::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return tasto(watched, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusIn
        && (watched == TxtRic || watched == TxtDt[0] || watched == TxtDt[1]))
        selezionaTutto(static_cast<QLineEdit*>(watched));
    if (event->type() == QEvent::FocusOut && (watched == TxtDt[0] || watched == TxtDt[1]))
        completaDataCasella(watched == TxtDt[0] ? 0 : 1);
    return QWidget::eventFilter(watched, event);
}

bool FrmVozivur::tasto(QObject* watched, QKeyEvent* key)
{
    const int k = key->key();
    // The period list moves its own choice; the copy panel keeps its state.
    if ((k == Qt::Key_Up || k == Qt::Key_Down) && CmbAtt->hasFocus())
        return false;
    FrmCpy->hide();
    db::DataSource& ds = elencoCorrente();
    db::Recordset& rs = ds.recordset();
    const bool righe = rs.isOpen() && rs.recordCountUpTo(1) > 0;
    switch (k) {
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F9:
        TabStr->setCurrentIndex(k - Qt::Key_F5);
        return true;
    case Qt::Key_Escape:
        nascondi();
        return true;
    case Qt::Key_Down:
        if (righe && !rs.eof())
            ds.moveNext();
        return true;
    case Qt::Key_Up:
        if (righe && !rs.bof())
            ds.movePrevious();
        return true;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        const int riga = std::max(1, DbgAn->verticalHeader()->defaultSectionSize());
        const int visibili = std::max(1, DbgAn->viewport()->height() / riga);
        if (righe)
            sposta(k == Qt::Key_PageDown ? visibili : -visibili);
        return true;
    }
    case Qt::Key_Home:
    case Qt::Key_End:
        if (watched == TxtRic)
            return false;
        if (righe)
            k == Qt::Key_Home ? ds.moveFirst() : ds.moveLast();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (watched == TxtRic) {
            cerca();
            return true;
        }
        if (watched == TxtDt[0] || watched == TxtDt[1]) {
            completaDataCasella(watched == TxtDt[0] ? 0 : 1);
            costruisciVista();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void FrmVozivur::sposta(int righe)
{
    db::DataSource& ds = elencoCorrente();
    db::Recordset& rs = ds.recordset();
    // A move past either end stands after the last or before the first row, as it always did.
    const int n = rs.recordCount();
    const int da = rs.eof() ? n : rs.bof() ? -1 : rs.absolutePosition();
    const int a = da + righe;
    if (a >= n) {
        ds.moveLast();
        ds.moveNext();
    } else if (a < 0) {
        ds.moveFirst();
        ds.movePrevious();
    } else {
        ds.setPosition(a);
    }
}

void FrmVozivur::cerca()
{
    const int tab = tabCorrente();
    if (tab > kNumeroElenchi)
        return;
    db::DataSource& ds = m_elenchi[tab - 1];
    const int pos = m_ricerca.Cerca(m_db, tab, ds.recordset(), TxtRic->text());
    if (pos >= 0)
        ds.setPosition(pos);
}

void FrmVozivur::doppioClic(ui::BoundGrid* grid)
{
    db::DataSource* ds = grid->dataSource();
    if (!ds || !ds->isOpen() || ds->recordset().bof() || ds->recordset().eof())
        return;
    TxtCpy->setText(grid->currentIndex().data(Qt::DisplayRole).toString());
    TxtCpy->selectAll();
    FrmCpy->show();
    FrmCpy->raise();
    TxtCpy->setFocus();
}

void FrmVozivur::copia()
{
    if (!TxtCpy->hasSelectedText()) {
        ui::prompter().msgBox(QStringLiteral("Selezionare la parte di testo da copiare."),
                              ui::vbInformation);
        return;
    }
    const QString testo = TxtCpy->selectedText();
    TxtCpy->setFocus();
    QGuiApplication::clipboard()->setText(testo);
}

void FrmVozivur::costruisciVista()
{
    const bool acceso = ChkCont->isChecked();
    PnlCont->setVisible(acceso);
    if (!acceso) {
        FrmAtt->hide();
        FrmCpy->hide();
        return;
    }
    db::Recordset& rs = elencoCorrente().recordset();
    if (!rs.isOpen() || rs.bof() || rs.eof()) {
        ChkCont->setChecked(false);
        return;
    }
    const int larghezza = ui::pixelsToTwips(DbgAn->width(), ui::Axis::X) - 600;
    const int tab = tabCorrente();
    if (tab == kElencoAgenti)
        vistaAttivita(larghezza);
    else
        vistaContatti(tab, larghezza);
    PnlCont->raise();
    FrmCpy->hide();
}

void FrmVozivur::vistaContatti(int tab, int larghezza)
{
    FrmAtt->hide();
    const db::Recordset& rs = elencoCorrente().recordset();
    const QString tipo = tab == kElencoClienti ? QStringLiteral("C") : QStringLiteral("D");
    LCont->setText(TitoloContatti(tipo, rs.value(QStringLiteral("CMP_RAGSOC")).toString()));
    m_contatti.setRecordset(ApriContatti(m_db, ChiaveCorrente(rs, tab).toString(), tipo));
    DbgCont->setColumns(ColonneContatti(larghezza));
    DbgCont->setDataSource(&m_contatti);
}

void FrmVozivur::vistaAttivita(int larghezza)
{
    FrmAtt->show();
    const db::Recordset& rs = elencoCorrente().recordset();
    LCont->setText(TitoloAttivita(rs.value(QStringLiteral("CMP_RAGSOC")).toString()));
    QString dal = TxtDt[0]->text();
    QString al = TxtDt[1]->text();
    const Periodo periodo = RicavaPeriodo(CmbAtt->currentIndex(), vb::today(), dal, al);
    TxtDt[0]->setText(dal);
    TxtDt[1]->setText(al);
    m_contatti.setRecordset(
        ApriAttivita(m_db, ChiaveCorrente(rs, kElencoAgenti).toString(), periodo));
    DbgCont->setColumns(ColonneAttivita(larghezza, CmbAtt->currentIndex() == kPeriodoOdierne));
    DbgCont->setDataSource(&m_contatti);
}

void FrmVozivur::periodoScelto()
{
    const bool dal = CmbAtt->currentIndex() == kPeriodoDal;
    TxtDt[0]->setVisible(dal);
    LDt->setVisible(dal);
    TxtDt[1]->setVisible(dal);
    costruisciVista();
}

void FrmVozivur::completaDataCasella(int i)
{
    TxtDt[i]->setText(common::CompletaData(TxtDt[i]->text()));
}

}  // namespace ordivo::vozivur
