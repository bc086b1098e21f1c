// The check window stays thin: candidates, proposals and the apply are the logic's.
#include "pricing/promotions/FControlloPromozioni.h"

#include "pricing/promotions/FControlloPromozioniLogicApplica.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace ordivo::pricing {
namespace {

// Both roles sit on column 0 of an article item. This one holds the entry's index in the
// proposals, which applica uses to match the tick back to its entry.
constexpr int kIndiceVoce = Qt::UserRole;
constexpr int kChiaveIcona = Qt::UserRole + 1;

// Runs a slot's work and reports a std::exception through the prompter, because an exception must
// not leave a slot and unwind through Qt's event loop. Whatever azione had done before throwing
// stays done.
template <class F>
void protetto(F&& azione)
{
    try {
        azione();
    } catch (const std::exception&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
    }
}

// A key other than the three tested here, kIconaOk included, keeps the apply icon.
QIcon icona(const QWidget& w, const QString& chiave)
{
    QStyle::StandardPixmap p = QStyle::SP_DialogApplyButton;
    if (chiave == QLatin1String(kIconaNo)) p = QStyle::SP_DialogCancelButton;
    else if (chiave == QLatin1String(kIconaNoConsegna)) p = QStyle::SP_MessageBoxWarning;
    else if (chiave == QLatin1String(kIconaNoDataConsegna)) p = QStyle::SP_MessageBoxQuestion;
    return w.style()->standardIcon(p);
}

}  // namespace

FControlloPromozioni& FControlloPromozioni::instance()
{
    return ui::SharedInstance<FControlloPromozioni>::get();
}

FControlloPromozioni::FControlloPromozioni(db::Database* main, QWidget* parent)
    : QDialog(parent), m_main(main)
{
    setWindowTitle(QStringLiteral("Promozioni Attive"));
    setModal(true);
    resize(820, 600);
    costruisci();
    common::CentraForm(*this);
}

// Without a database given to the constructor the program's main one is used, looked up at each
// call.
db::Database& FControlloPromozioni::db() { return m_main ? *m_main : common::DbPrincipale; }

void FControlloPromozioni::costruisci()
{
    auto* testa = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        testa->addWidget(new QLabel(i == 0 ? QStringLiteral("Cliente")
                                           : QStringLiteral("Destinazione"), this), i, 0);
        m_lDato[i] = new QLabel(this);
        m_lDato[i]->setObjectName(QStringLiteral("LDato_%1").arg(i));
        testa->addWidget(m_lDato[i], i, 1);
    }
    testa->setColumnStretch(1, 1);

    auto* riquadroPromo = new QGroupBox(QStringLiteral("Promozioni valide per il cliente"), this);
    m_promo = new QTableWidget(0, 5, riquadroPromo);
    m_promo->setObjectName("DbGPromo");
    m_promo->setHorizontalHeaderLabels({"Codice", "Descrizione", "Sell-In", "Sell-In-Extra",
                                        "Sell-Out"});
    m_promo->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_promo->setSelectionMode(QAbstractItemView::SingleSelection);
    m_promo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_promo->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_promo->verticalHeader()->hide();
    // The signal also fires while the grid is being filled, so it is ignored under m_caricando;
    // row -1 means no current cell.
    connect(m_promo, &QTableWidget::currentCellChanged, this, [this](int riga) {
        if (!m_caricando && riga >= 0) protetto([&] { cambiaCandidato(riga); });
    });
    (new QVBoxLayout(riquadroPromo))->addWidget(m_promo);

    m_lSiExtra = new QLabel(QStringLiteral("L'ordine rientra nel periodo Sell In Extra !!!"),
                            this);
    m_lSiExtra->setObjectName("LSIExtra");
    m_lSiExtra->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    m_lSiExtra->hide();

    auto* riquadroProd = new QGroupBox(QStringLiteral("  Articoli  in promozione "), this);
    m_prod = new QTreeWidget(riquadroProd);
    m_prod->setObjectName("LvwProd");
    m_prod->setRootIsDecorated(false);
    m_prod->setHeaderLabels({"Codice", "Descrizione", "Condizioni"});
    m_leg = new QTreeWidget(riquadroProd);
    m_leg->setObjectName("LvwLeg");
    m_leg->setRootIsDecorated(false);
    m_leg->setHeaderHidden(true);
    m_leg->hide();
    auto* prodLayout = new QVBoxLayout(riquadroProd);
    prodLayout->addWidget(m_prod);
    prodLayout->addWidget(m_leg);

    m_chkFlagPromo = new QCheckBox(QStringLiteral("Marcare gli articoli non selezionati  in modo "
                                                  "che non vengano più riproposti nelle "
                                                  "promozioni."),
                                   this);
    m_chkFlagPromo->setObjectName("ChkFlagPromo");
    m_chkFlagPromo->setChecked(true);

    m_pulsLeg = new QPushButton(QStringLiteral("Legenda Simboli"), this);
    m_pulsLeg->setObjectName("PulsLeg");
    // The legend shows only while the button is held down: pressed opens it, released hides it.
    connect(m_pulsLeg, &QPushButton::pressed, this, [this] { legenda(true); });
    connect(m_pulsLeg, &QPushButton::released, this, [this] { legenda(false); });
    m_puls[1] = new QPushButton(QStringLiteral("Applica Promozione"), this);
    m_puls[0] = new QPushButton(QStringLiteral("Chiudi"), this);
    for (int i = 0; i < 2; ++i) m_puls[i]->setObjectName(QStringLiteral("Puls_%1").arg(i));
    connect(m_puls[0], &QPushButton::clicked, this, [this] { hide(); });
    connect(m_puls[1], &QPushButton::clicked, this, [this] { protetto([this] { applica(); }); });
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(m_pulsLeg);
    pulsanti->addStretch();
    pulsanti->addWidget(m_puls[1]);
    pulsanti->addWidget(m_puls[0]);

    auto* v = new QVBoxLayout(this);
    v->addLayout(testa);
    v->addWidget(riquadroPromo, 2);
    v->addWidget(m_lSiExtra);
    v->addWidget(riquadroProd, 3);
    v->addWidget(m_chkFlagPromo);
    v->addLayout(pulsanti);
}

// Runs the scan with this window as its callback. Each call to mostra blocks in exec() until the
// window is hidden, then the scan goes on to its next row. m_righe lends the caller's recordset to
// cambiaCandidato and applica for the length of the scan, and both do nothing when it is null, so
// pRsDett must stay open until this returns.
bool FControlloPromozioni::Controlla(const QString& CodCli, qint16 Dest, db::Recordset& pRsDett)
{
    // The order windows stage their rows in the user's scratch database.
    m_fileRighe = schema::scratchPath();
    m_righe = &pRsDett;
    const bool mostrata = ScansionePromozioni(db(), m_fileRighe, CodCli, Dest, pRsDett,
                                              [this](const VerificaRiga& v) { mostra(v); });
    m_righe = nullptr;
    // The scan is over: the window goes, and the next check loads it afresh.
    if (mostrata) done(QDialog::Rejected);
    return mostrata;
}

// Hiding a modal dialog also ends the exec() loop in mostra, so closing the window lets the scan
// continue rather than stopping it.
void FControlloPromozioni::reject() { hide(); }

void FControlloPromozioni::mostra(const VerificaRiga& v)
{
    // The window keeps its own copy: picking another candidate changes corrente and proposte here
    // without touching the scan's.
    m_verifica = v;
    m_lDato[0]->setText(v.cliente.ragSoc);
    m_lDato[1]->setText(v.cliente.descrDest);
    caricaCandidati();
    exec();
}

void FControlloPromozioni::caricaCandidati()
{
    // Inserting rows and setting the current cell can raise currentCellChanged; the flag keeps
    // that from reading proposals again, since those of corrente are already loaded by the scan.
    m_caricando = true;
    m_promo->setRowCount(0);
    for (const Candidato& c : m_verifica.candidati) {
        const int r = m_promo->rowCount();
        m_promo->insertRow(r);
        const QString celle[] = {c.codice, c.descr, c.descrSi, c.descrSiExtra, c.descrSo};
        for (int col = 0; col < 5; ++col)
            m_promo->setItem(r, col, new QTableWidgetItem(celle[col]));
    }
    // The scan may have passed over candidates without proposals, so the row to stand on is
    // corrente, not necessarily the first.
    m_promo->setCurrentCell(m_verifica.corrente, 0);
    m_caricando = false;
    riempiLista();
}

// Another candidate picked in the grid: its rows read afresh.
void FControlloPromozioni::cambiaCandidato(int i)
{
    // A move to another column of the same row also raises the signal, and then nothing is read
    // again. Ticks changed by hand are lost once a different row is picked, as riempiLista
    // rebuilds the list from fresh proposals.
    if (i == m_verifica.corrente || !m_righe || i >= int(m_verifica.candidati.size())) return;
    m_verifica.corrente = i;
    m_verifica.proposte =
        CaricaArticoliPromozione(db(), m_fileRighe, m_verifica.idKey,
                                 m_verifica.candidati[size_t(i)], m_verifica.dataDocumento);
    riempiLista();
}

void FControlloPromozioni::riempiLista()
{
    m_prod->clear();
    m_lSiExtra->setVisible(m_verifica.proposte.inSellInExtra);
    const auto& voci = m_verifica.proposte.voci;
    for (size_t n = 0; n < voci.size(); ++n) {
        const VoceProposta& v = voci[n];
        auto* item = new QTreeWidgetItem(m_prod, {v.codice, v.descrizione, v.condizioni});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, v.spuntata ? Qt::Checked : Qt::Unchecked);
        item->setIcon(0, icona(*this, v.icona));
        item->setData(0, kIndiceVoce, int(n));
        item->setData(0, kChiaveIcona, v.icona);
        // An unticked entry explains itself by the tag of its icon, for instance that the delivery
        // date is missing.
        if (!v.spuntata)
            for (int col = 0; col < 3; ++col) item->setToolTip(col, TagIcona(v.icona));
    }
}

void FControlloPromozioni::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Widths are set here since the viewport has its real size only once the window is laid out:
    // with 700 pixels the first two columns get 140 and 280, and the last one stretches over the
    // rest.
    const int largo = m_prod->viewport()->width();
    m_prod->setColumnWidth(0, largo * 20 / 100);
    m_prod->setColumnWidth(1, largo * 40 / 100);
}

void FControlloPromozioni::applica()
{
    if (!m_righe || m_verifica.candidati.empty()) return;
    // The ticks go into a copy, so m_verifica keeps the proposals as read if the promotion is not
    // applied and the window stays open.
    std::vector<VoceProposta> voci = m_verifica.proposte.voci;
    for (int n = 0; n < m_prod->topLevelItemCount(); ++n) {
        const QTreeWidgetItem* item = m_prod->topLevelItem(n);
        voci[size_t(item->data(0, kIndiceVoce).toInt())].spuntata =
            item->checkState(0) == Qt::Checked;
    }
    SceltaPromozione s;
    // The choice holds pointers into m_verifica and to the local voci, so it is valid only within
    // this call.
    s.promo = &m_verifica.candidati[size_t(m_verifica.corrente)];
    s.fattConv = FattoreDocumento(db(), m_fileRighe, m_verifica.idKey);
    s.inSellInExtra = m_verifica.proposte.inSellInExtra;
    s.voci = &voci;
    s.marcaNonSelezionati = m_chkFlagPromo->isChecked();
    // A false result leaves the window open with the user's ticks in place.
    if (ApplicaPromozione(s, *m_righe, ui::prompter())) hide();
}

void FControlloPromozioni::legenda(bool visibile)
{
    // Filled at the first press and kept, so later presses only show it.
    if (visibile && m_leg->topLevelItemCount() == 0)
        for (const IconaPromo& i : kIconePromo) {
            auto* item = new QTreeWidgetItem(m_leg, {QString::fromUtf8(i.tag)});
            item->setIcon(0, icona(*this, QString::fromLatin1(i.chiave)));
        }
    m_leg->setVisible(visibile);
    if (visibile) m_leg->raise();
}

}  // namespace ordivo::pricing
