// The activity list window stays thin: the modes, the query, the rights, the entry, the bulk
// changes and the series are the logic's; the filters, the detail panel and the planning and
// repeat tabs are child widgets.
#include "planning/FPianif_DETT.h"

#include "planning/FPianif_DETTDettaglio.h"
#include "planning/FPianif_DETTFiltri.h"
#include "planning/FPianif_DETTLogicEntry.h"
#include "planning/FPianif_DETTPianificazione.h"
#include "planning/FPianif_DETTRipetizioni.h"
#include "planning/FPianif_DETTStampa.h"

#include "common/CentraForm.h"
#include "common/FLGrid.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace ordivo::planning {

namespace {

constexpr int kColonnaAgente = 14;

const ui::LockedColumn kColonne[kColonneElenco] = {
    {"Data", "DATA", "dd-mm-yyyy"}, {"Ora", "DATA", "hh:mm"},
    {"Cliente", "RAGSOC", ""},      {"Indirizzo", "INDIR", ""},
    {"Località", "LOC", ""},        {"C.A.P.", "CAP", ""},
    {"Prov.", "PROV", ""},          {"Tel.Uff.", "TEL_UF", ""},
    {"Tel.Ab.", "TEL_AB", ""},      {"Fax", "FAX", ""},
    {"Cell.", "PORT", ""},          {"Categoria", "CATEG", ""},
    {"Zona", "ZONA", ""},           {"E-mail", "EMAIL", ""},
    {"Cod. Agente", "AGENTE", ""},  {"Stato", "DESCR_STATO", ""},
    {"Data Esec.", "DATAESEC", ""}, {"Esito", "NOTECLI.ESITO", ""},
    {"Giorni", "GIORNI", ""},       {"Cod.Piano", "ID_PIANO", ""},
    {"Attività", "DESCR", ""},      {"Costo", "COSTO", "###,###,##0.00"},
    {"Priorità", "PRIORITA", ""},   {"Note", "TESTO2", ""},
};

QList<ui::GridColumn> colonne()
{
    return ui::lockedColumns(kColonne);
}

QRect pixel(const Rettangolo& r)
{
    using ui::Axis;
    return {ui::twipsToPixels(r.left, Axis::X), ui::twipsToPixels(r.top, Axis::Y),
            ui::twipsToPixels(r.width, Axis::X), ui::twipsToPixels(r.height, Axis::Y)};
}

}  // namespace

FPianif_DETT& FPianif_DETT::instance()
{
    return ui::SharedInstance<FPianif_DETT>::get();
}

FPianif_DETT::FPianif_DETT(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database)
{
    setObjectName(QStringLiteral("FPianif_DETT"));
    creaGriglia();
    m_pBar = new QProgressBar(this);
    m_pBar->setObjectName(QStringLiteral("PBar"));
    m_ssTab = new QTabWidget(this);
    m_ssTab->setObjectName(QStringLiteral("SSTab"));
    m_filtri = new FPianif_DETTFiltri(m_ssTab);
    m_filtri->Caricadati = [this] { Caricadati(); };
    m_ssTab->addTab(m_filtri, QStringLiteral("Visualizzazione & Selezione"));
    m_ripet = new FPianif_DETTRipetizioni(m_ssTab);
    m_ssTab->addTab(m_ripet, QStringLiteral("Operazioni ripetitive"));
    m_pianif = new FPianif_DETTPianificazione(m_ssTab);
    m_ssTab->addTab(m_pianif, QStringLiteral("Pianificazione Appuntamenti"));
    m_stampa = new FPianif_DETTStampa(m_ssTab);
    m_ssTab->addTab(m_stampa, QStringLiteral("Stampa"));
    m_imgLogo = new QLabel(this);
    m_imgLogo->setObjectName(QStringLiteral("ImgLogo"));
    m_chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    m_chiudi->setObjectName(QStringLiteral("Puls_3"));
    connect(m_chiudi, &QPushButton::clicked, this, &QDialog::reject);
    m_frmDett = new FPianif_DETTDettaglio(this);
    collegaComandi();
    const PosizioniElenco p = PosizioniProgettate();
    colloca(p);
    m_pulsMenu->setGeometry(pixel({14430, 120, 300, 300}));
    m_frmDett->setGeometry(pixel({600, 600, 9000, 3000}));
    resize(ui::twipsToPixels(14844, ui::Axis::X), ui::twipsToPixels(8460, ui::Axis::Y));
}

void FPianif_DETT::creaGriglia()
{
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DbgLista"));
    m_griglia->setAllowUpdate(false);
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(true);
    m_griglia->setColumns(colonne());
    m_griglia->setStyleSheet(QStringLiteral("QTableView { background-color: #FFFFC0; }"));
    m_griglia->setDataSource(&m_dtLista);
    m_griglia->installEventFilter(this);
    m_griglia->hooks().headClick = [this](int colonna) {
        ClickIntestazione(colonna, ColonnaOrdine, VersoOrdine);
        Caricadati();
    };
    m_griglia->hooks().rowColChange = [this](int, int) { cambioRiga(); };
    connect(m_griglia, &QAbstractItemView::doubleClicked, this, [this] { apriDettaglio(); });
    m_pulsMenu = new QPushButton(QStringLiteral(">>"), this);
    m_pulsMenu->setObjectName(QStringLiteral("PulsMenu"));
    m_pulsMenu->setToolTip(QStringLiteral("Attivazione Colonne"));
    connect(m_pulsMenu, &QPushButton::clicked, this, [this] {
        QString vista;
        common::FLGrid::Apri(m_griglia, m_modo.ChiaveLayout, m_modo.ColonneFisse, vista);
    });
}

db::Database& FPianif_DETT::db() { return m_db ? *m_db : common::DbPrincipale; }

void FPianif_DETT::Apri(const QString& pIdPiano, const QString& pcodcli, const QString& pCodAge,
                        const QString& pCodDitta, const QString& pTipo)
{
    m_stato = StatoDaApertura({pIdPiano, pcodcli, pCodAge, pCodDitta, pTipo}, common::Login);
    try {
        carica();
    } catch (const ordivo::Error& e) {
        InCaricamento = false;
        m_filtri->setInCaricamento(false);
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    Caricadati();
    if (m_stato.TipoAttElenco == u"D")
        m_frmDett->mostraDitta(pCodDitta);
    common::CentraForm(*this);
    exec();
}

void FPianif_DETT::carica()
{
    InCaricamento = true;
    m_filtri->setInCaricamento(true);
    VersoOrdine = QStringLiteral("DESC");
    const QDate oggi = vb::today();
    m_modo = ImpostaModalita(m_stato);
    m_scope = LeggiRecordPadre(db(), m_stato, m_modo, common::Login, oggi);
    setWindowTitle(m_scope.titolo);
    m_frmDett->impostaModo(m_modo);
    m_ssTab->setTabEnabled(1, !m_stato.CodCliente.isEmpty());
    m_ssTab->setTabEnabled(2, m_stato.CodCliente.isEmpty());
    m_ripet->proponi(oggi);
    m_pianif->impostaModo(m_stato.Modalita);
    m_filtri->Puls(0)->setEnabled(true);
    m_filtri->Puls(1)->setEnabled(m_stato.Modalita != kModoCliente);
    m_filtri->Puls(2)->setEnabled(true);
    m_vista.clear();
    common::FLGrid::Imposta(m_griglia, m_modo.ChiaveLayout, m_modo.ColonneFisse, m_vista);
    m_frmDett->caricaPicker(db(), common::Login);
    m_ripet->caricaPicker(db(), common::Login);
    m_pianif->caricaPicker(db(), common::Login);
    m_filtri->carica(db(), oggi);
    m_stampa->imposta(ColonneIniziali(m_stato.Modalita), m_scope.titolo);
    m_pBar->setValue(0);
    m_ssTab->setCurrentIndex(0);
    MostraDettaglio(false);
    InCaricamento = false;
    m_filtri->setInCaricamento(false);
}

void FPianif_DETT::Caricadati()
{
    if (InCaricamento)
        return;
    ui::WaitCursor clessidra;
    m_condizioni = CostruisciCondizioni(m_stato, m_filtri->filtri());
    // A new list resets the grid's columns: the view chosen stays.
    QList<bool> nascoste;
    for (int c = 0; c < kColonneElenco; ++c)
        nascoste << m_griglia->isColumnHidden(c);
    const auto ripristina = [&] {
        for (int c = 0; c < kColonneElenco; ++c)
            m_griglia->setColumnHidden(c, nascoste[c]);
    };
    try {
        m_dtLista.setRecordset(ApriElenco(db(), m_condizioni, ColonnaOrdine, VersoOrdine, 0));
    } catch (const db::Error& e) {
        // Never the previous rows under the new scope: an empty list and no count.
        m_dtLista.setRecordset(db::Recordset());
        ripristina();
        m_filtri->Label4()->clear();
        NuovaAttivita = false;
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    ripristina();
    const int n = m_dtLista.recordset().recordCount();
    m_filtri->Label4()->setText(n > 0 ? QStringLiteral("N. Attività: %1").arg(n) : QString());
    if (n > 0)
        m_dtLista.moveFirst();
    NuovaAttivita = false;
    cambioRiga();
}

void FPianif_DETT::MostraDettaglio(bool mostra)
{
    m_frmDett->setVisible(mostra);
    if (mostra)
        m_frmDett->raise();
    m_griglia->setEnabled(!mostra);
    m_ssTab->setEnabled(!mostra);
    DettaglioAperto = mostra;
}

void FPianif_DETT::apriDettaglio()
{
    if (!m_dtLista.isOpen() || m_griglia->row() < 0)
        return;
    db::Recordset copia = m_dtLista.recordset().clone();
    copia.setBookmark(m_griglia->bookmark());
    apriSu(CampoAttivita(copia, QStringLiteral("ID_ATTIV")).toInt());
}

void FPianif_DETT::apriSu(int idAttiv)
{
    const QModelIndex corrente = m_griglia->currentIndex();
    const int visibile =
        corrente.isValid()
            ? m_griglia->rowAt(m_griglia->visualRect(corrente).center().y()) - m_griglia->rowAt(0)
            : 0;
    const QRect g = m_griglia->geometry();
    const int top = TopDettaglio(g.top(), m_griglia->verticalHeader()->defaultSectionSize(), 1,
                                 std::max(visibile, 0), g.height(), m_frmDett->height());
    m_frmDett->move(m_frmDett->x(), top);
    m_idDettaglio = idAttiv;
    m_frmDett->mostra(ApriAttivita(db(), idAttiv), vb::today());
    m_documento = DocumentoDiAttivita(db(), idAttiv);
    m_frmDett->statoDocumento(m_documento.has_value());
    MostraDettaglio(true);
    m_frmDett->PulsAnnullaDett()->setVisible(NuovaAttivita);
}

void FPianif_DETT::cambioRiga()
{
    const bool riga = m_dtLista.isOpen() && m_griglia->row() >= 0;
    QString suggerimento;
    if (riga && m_griglia->col() == kColonnaAgente)
        suggerimento =
            NomeAgente(db(), m_dtLista.recordset().value(QStringLiteral("AGENTE")).toString());
    m_griglia->setToolTip(suggerimento);
    if (riga && common::Login.UtenteLimitato)
        m_filtri->Puls(2)->setEnabled(eliminabile(m_griglia->bookmark()));
}

bool FPianif_DETT::eliminabile(db::Bookmark riga)
{
    db::Recordset copia = m_dtLista.recordset().clone();
    copia.setBookmark(riga);
    return PuoEliminare(common::Login, copia.value(QStringLiteral("CREATOR"))).value_or(true);
}

bool FPianif_DETT::eventFilter(QObject* watched, QEvent* event)
{
    // A restricted user deletes in the grid only the activities they created.
    if (watched == m_griglia && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && common::Login.UtenteLimitato
        && m_dtLista.isOpen()) {
        const QList<db::Bookmark> scelte = m_griglia->selBookmarks();
        for (int i = int(scelte.size()) - 1; i >= 0; --i)
            if (!eliminabile(scelte.at(i)))
                m_griglia->removeSelBookmark(i);
        if (!m_griglia->selBookmarks().isEmpty())
            m_griglia->deleteSelected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FPianif_DETT::colloca(const PosizioniElenco& p)
{
    m_griglia->setGeometry(pixel(p.griglia));
    m_pBar->setGeometry(pixel(p.pbar));
    m_ssTab->setGeometry(pixel(p.tab));
    m_imgLogo->setGeometry(pixel(p.logo));
    m_chiudi->setGeometry(pixel(p.chiudi));
}

void FPianif_DETT::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isMinimized())
        return;
    colloca(RidimensionaElenco(PosizioniProgettate(), ui::pixelsToTwips(width(), ui::Axis::X),
                               ui::pixelsToTwips(height(), ui::Axis::Y)));
}

void FPianif_DETT::done(int result)
{
    if (DettaglioAperto)
        MostraDettaglio(false);
    m_dtLista.setRecordset(db::Recordset());
    QDialog::done(result);
}

}  // namespace ordivo::planning
