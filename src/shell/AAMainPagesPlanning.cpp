// The planning page: gathers the list's choices, shows the rows the logic reads, prints them.
#include "shell/AAMainPagesPlanning.h"

#include "shell/AAMainPagesModel.h"
#include "masterdata/clients/FClienti.h"
#include "masterdata/firms/insforn.h"
#include "common/ProgramState.h"
#include "reports/FpreviewReport.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/MeasuredHeaderView.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TextCellDelegate.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ordivo::shell {

namespace {

void mostraErrore(const std::exception& e)
{
    ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
}

}  // namespace

AAMainPagesPlanning::AAMainPagesPlanning(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaginaPlanning"));
    m_lTitolo = new QLabel(this);
    m_lTitolo->setObjectName(QStringLiteral("LTitolo"));
    QFont grassetto = m_lTitolo->font();
    grassetto.setBold(true);
    grassetto.setPointSize(grassetto.pointSize() + 2);
    m_lTitolo->setFont(grassetto);
    m_model = new AAMainPagesModel(this);
    m_dbgStat = new QTableView(this);
    m_dbgStat->setObjectName(QStringLiteral("DbgStat"));
    // Captions and row numbers measured once, not again at each of the list's layouts.
    ui::MeasuredHeaderView::installIn(*m_dbgStat, Qt::Vertical);
    ui::MeasuredHeaderView::installIn(*m_dbgStat, Qt::Horizontal);
    m_dbgStat->setModel(m_model);
    m_dbgStat->setItemDelegate(new ui::TextCellDelegate(m_dbgStat));
    m_dbgStat->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbgStat->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_dbgStat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgStat->setWordWrap(true);
    // Two lines per row for the wrapped columns; measuring every row would slow long lists.
    m_dbgStat->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_dbgStat->verticalHeader()->setDefaultSectionSize(
        m_dbgStat->fontMetrics().lineSpacing() * 2 + 6);
    m_dbgStat->setContextMenuPolicy(Qt::CustomContextMenu);
    // A double click opens the card of the row's client or firm.
    connect(m_dbgStat, &QWidget::customContextMenuRequested, this, [this] { DbgStat_MouseUp(); });
    connect(m_dbgStat, &QAbstractItemView::doubleClicked, this, [this] { DbgStat_DblClick(); });
    // The period's keys beside its title: on the row of the list's choices they would go into
    // an overflow once the notepad takes its share of the width.
    m_lTitolo->setMinimumWidth(1);
    auto* titolo = new QHBoxLayout;
    titolo->addWidget(m_lTitolo, 1);
    titolo->addWidget(creaNavigazione());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titolo);
    layout->addWidget(m_dbgStat, 1);  // the frame that moves activities goes above, when asked
    layout->addWidget(creaStriscia());
}

QWidget* AAMainPagesPlanning::creaStriscia()
{
    auto* striscia = new QWidget(this);
    striscia->setObjectName(QStringLiteral("SSTabPuls"));
    m_cmbPlanning = new QComboBox(striscia);
    m_cmbPlanning->setObjectName(QStringLiteral("CmbPlanning"));
    m_cmbPlanning->addItems({QStringLiteral("Giornaliero"), QStringLiteral("Settimanale"),
                             QStringLiteral("Mensile"), QStringLiteral("Tutto")});
    bool ok = false;
    const int modo = settings::LeggiParametro(QStringLiteral("Parametri"),
                                              QStringLiteral("MOD_VIS"), QStringLiteral("0"))
                         .toInt(&ok);
    m_cmbPlanning->setCurrentIndex(ok && modo >= 0 && modo < 4 ? modo : 0);
    connect(m_cmbPlanning, &QComboBox::activated, this, [this](int i) { CmbPlanning_Click(i); });
    m_option1 = new QButtonGroup(striscia);
    auto* clienti = new QRadioButton(QStringLiteral("Clienti"), striscia);
    clienti->setObjectName(QStringLiteral("Option1_0"));
    auto* ditte = new QRadioButton(QStringLiteral("Ditte"), striscia);
    ditte->setObjectName(QStringLiteral("Option1_1"));
    m_option1->addButton(clienti, 0);
    m_option1->addButton(ditte, 1);
    clienti->setChecked(true);
    connect(m_option1, &QButtonGroup::idClicked, this, [this] {
        if (visibileAllUtente())
            Caricadati();
    });
    auto* row = new QHBoxLayout(striscia);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Visualizza il planning con modalità: "), striscia));
    row->addWidget(m_cmbPlanning);
    row->addSpacing(20);
    row->addWidget(new QLabel(QStringLiteral("Visualizza le attività dei/delle:"), striscia));
    row->addWidget(clienti);
    row->addWidget(ditte);
    row->addStretch(1);
    return striscia;
}

QToolBar* AAMainPagesPlanning::creaNavigazione()
{
    auto* toolbar2 = new QToolBar(this);
    toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    const char* chiavi[] = {"Precedente", "Successivo", "Stampa"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = toolbar2->addAction(QString::fromLatin1(chiavi[i]));
        a->setObjectName(QStringLiteral("PulsNav%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { ComandoNavigazione(i); });
    }
    return toolbar2;
}

// Made the first time it is asked for: most sessions never move an activity, and its date
// field and buttons would be built and laid out at every start.
QFrame* AAMainPagesPlanning::frameSpostaDate()
{
    if (m_frameSpostaDate)
        return m_frameSpostaDate;
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("FrameSpostaDate"));
    frame->setFrameShape(QFrame::StyledPanel);
    m_dtPicker = new QDateEdit(frame);
    m_dtPicker->setObjectName(QStringLiteral("DTPicker"));
    m_dtPicker->setCalendarPopup(true);
    m_dtPicker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto* esegui = new QPushButton(QStringLiteral("Esegui"), frame);
    esegui->setObjectName(QStringLiteral("btSpostaDate"));
    connect(esegui, &QPushButton::clicked, this, [this] { btSpostaDate_Click(); });
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), frame);
    chiudi->setObjectName(QStringLiteral("btChiudiSposta"));
    connect(chiudi, &QPushButton::clicked, frame, &QWidget::hide);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("Sposta le attività selezionate alla data:"), frame));
    row->addWidget(m_dtPicker);
    row->addWidget(esegui);
    row->addWidget(chiudi);
    row->addStretch(1);
    frame->setVisible(false);
    auto* colonna = static_cast<QVBoxLayout*>(layout());
    colonna->insertWidget(colonna->indexOf(m_dbgStat), frame);
    m_frameSpostaDate = frame;
    return frame;
}

bool AAMainPagesPlanning::visibileAllUtente() const
{
    return window()->isVisible();
}

void AAMainPagesPlanning::CmbPlanning_Click(int indice)
{
    m_scostamentoPeriodo = 0;
    try {
        settings::ScriviParametro(QStringLiteral("Parametri"), QStringLiteral("MOD_VIS"),
                                  QString::number(indice));
    } catch (const std::exception& e) {
        mostraErrore(e);  // the choice still applies to this run
    }
    if (visibileAllUtente())
        Caricadati();
}

void AAMainPagesPlanning::ImpostaTipoElenco(const QString& tipo)
{
    if (tipo.isEmpty())
        return;
    m_tipoElenco = tipo;
    Caricadati();
}

void AAMainPagesPlanning::Caricadati()
{
    m_tipoElenco = tipoElencoValido(m_tipoElenco);
    RichiestaDashboard r;
    r.tipoElenco = m_tipoElenco;
    r.modo = m_cmbPlanning->currentIndex();
    r.scostamento = m_scostamentoPeriodo;
    r.ditte = m_option1->checkedId() == 1;
    r.oggi = vb::today();
    r.login = common::Login;
    const QueryDashboard q = ComponiQueryDashboard(r);
    ui::WaitCursor clessidra;
    try {
        ElencoDashboard elenco = CaricaElencoDashboard(common::DbPrincipale, q);
        m_model->imposta(q.colonne, std::move(elenco));
        m_lTitolo->setText(q.titolo);
        applicaLarghezze();
        m_dbgStat->scrollToTop();
    } catch (const std::exception&) {
        // The previous rows stay; the title says the list could not be read.
        m_lTitolo->setText(QLatin1String(kTitoloErroreDati));
    }
    try {
        m_pIvaAgenzia = LeggiPIvaAgenzia(common::DbPrincipale);
        common::PIvaAgenzia = m_pIvaAgenzia;
    } catch (const std::exception&) {
        // The number read last stays.
    }
}

// A cell's text stands inside the focus frame's margin plus one pixel on each side, and the
// grid line takes one more.
int AAMainPagesPlanning::larghezzaCampione(const QString& campione) const
{
    if (campione.isEmpty())
        return 0;
    const int margine =
        m_dbgStat->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_dbgStat) + 1;
    // Measured as the cell lays its text out, in fractions rounded up: a whole-pixel advance
    // can come out one pixel short of what the cell draws.
    const qreal testo = QFontMetricsF(m_dbgStat->font()).horizontalAdvance(campione);
    return int(std::ceil(testo)) + 2 * margine + 1;
}

void AAMainPagesPlanning::applicaLarghezze()
{
    const int larghezza = ui::pixelsToTwips(m_dbgStat->viewport()->width());
    const auto& colonne = m_model->colonne();
    const int n = static_cast<int>(colonne.size());
    std::vector<int> proposte(size_t(n), 0);
    std::vector<int> minime(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const int twips = larghezzaColonna(colonne[size_t(i)].frazione, larghezza);
        const bool nascosta = colonne[size_t(i)].field.isEmpty() || twips <= 0;
        m_dbgStat->setColumnHidden(i, nascosta);
        if (nascosta)
            continue;
        proposte[size_t(i)] = ui::twipsToPixels(twips);
        // Never narrower than its caption: a clipped heading ("ata ese") names nothing; nor
        // than its sample, as a cell draws it (a time cut to "1…" tells no time).
        minime[size_t(i)] = std::max(m_dbgStat->horizontalHeader()->sectionSizeHint(i),
                                     larghezzaCampione(colonne[size_t(i)].campione));
    }
    const std::vector<int> larghezze =
        adattaLarghezze(proposte, minime, m_dbgStat->viewport()->width());
    for (int i = 0; i < n; ++i) {
        if (!m_dbgStat->isColumnHidden(i))
            m_dbgStat->setColumnWidth(i, larghezze[size_t(i)]);
    }
}

void AAMainPagesPlanning::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applicaLarghezze();
}

void AAMainPagesPlanning::ComandoNavigazione(int indice)
{
    if (indice == 0 || indice == 1) {
        m_scostamentoPeriodo += indice == 0 ? -1 : 1;
        Caricadati();
    } else if (indice == 2) {
        Stampa();
    }
}

void AAMainPagesPlanning::DbgStat_MouseUp()
{
    if (!m_dbgStat->currentIndex().isValid() || m_tipoElenco != QLatin1String(kAttNo) ||
        m_dbgStat->selectionModel()->selectedRows().isEmpty())
        return;
    QFrame* frame = frameSpostaDate();
    m_dtPicker->setDate(vb::today());
    frame->setVisible(true);
}

// The card of the row's party: the firm card for firm activities, the client card otherwise.
void AAMainPagesPlanning::DbgStat_DblClick()
{
    const QModelIndex corrente = m_dbgStat->currentIndex();
    if (!corrente.isValid())
        return;
    const QVariant codice = m_model->elenco().valore(corrente.row(), QStringLiteral("CODICE_CLIENTE"));
    const QString testo = codice.isNull() ? QString() : codice.toString();
    if (elencoAttivita(m_tipoElenco) && m_option1->checkedId() == 1)
        masterdata::insforn::instance().VisScheda(testo);
    else
        masterdata::FClienti::instance().VisScheda(testo);
}

void AAMainPagesPlanning::btSpostaDate_Click()
{
    std::vector<AttivitaDaSpostare> righe;
    const ElencoDashboard& e = m_model->elenco();
    for (const QModelIndex& i : m_dbgStat->selectionModel()->selectedRows())
        righe.push_back({e.valore(i.row(), QStringLiteral("ID_ATTIV")),
                         e.valore(i.row(), QStringLiteral("DATA"))});
    try {
        SpostaAttivita(common::DbPrincipale, righe, m_dtPicker->date());
    } catch (const std::exception& ex) {
        mostraErrore(ex);  // the rows moved before the failure stay moved
    }
    const int riga = m_dbgStat->currentIndex().row();
    Caricadati();
    if (riga >= 0 && riga < m_model->rowCount())
        m_dbgStat->setCurrentIndex(m_model->index(riga, 0));
}

void AAMainPagesPlanning::Stampa()
{
    const bool attivita = elencoAttivita(m_tipoElenco);
    try {
        db::Database scratch = db::Database::open(schema::scratchPath());
        ScriviConfigDashboard(scratch, m_model->elenco(), attivita);
    } catch (const std::exception& e) {
        mostraErrore(e);
        return;
    }
    if (m_model->rowCount() == 0) {
        ui::prompter().msgBox(QStringLiteral("Nessun dato da stampare: l'elenco è vuoto."),
                              ui::vbInformation);
        return;
    }
    QWidget* principale = window();
    principale->setEnabled(false);
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    if (anteprima.Apri(reportDashboard(m_tipoElenco), QStringLiteral("CONFIG|"), false)) {
        anteprima.Rpt_AssegnaFormula(QStringLiteral("Titolo"), formulaTitoloStampa(m_tipoElenco));
        anteprima.Rpt_Titolo(m_lTitolo->text());
        anteprima.Mostra();
    }
    principale->setEnabled(true);
}

}  // namespace ordivo::shell
