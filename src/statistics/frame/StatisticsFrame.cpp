// The statistics windows' shared frame.
#include "statistics/frame/StatisticsFrame.h"

#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"

#include "common/ApriGuida.h"
#include "common/CampiPers.h"
#include "common/ComandiScheda.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"
#include "platform/report/ReportDocument.h"
#include "platform/vb/Error.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QToolBar>
#include <QWidget>

namespace ordivo::statistics {

// Builds the controls the statistics windows share and carries a print from the window to the
// preview. StampaConAttesa or StampaConErrore calls the window's prepara for a StampaOperazione
// and passes it to ConsegnaReport, which opens the report, adjusts it and shows it. LeggiLivelli
// reads the ticks of the grouping rows, and MostraLivelli writes them back with the enabling
// StatoLivelli derives from them. FiltroLista remembers the chosen entry apart from what its combo
// displays.
QToolBar* CreaToolbarStatistiche(QWidget* window, const QString& paginaGuida,
                                 const std::function<void()>& stampa)
{
    return CreaToolbarStatistiche(window, [paginaGuida] { return paginaGuida; }, stampa);
}

QToolBar* CreaToolbarStatistiche(QWidget* window, const std::function<QString()>& paginaGuida,
                                 const std::function<void()>& stampa)
{
    // The handler outlives this call, so it captures the window pointer and both functions by
    // value. paginaGuida is asked at each press of "Help", so the page can change while the window
    // is open.
    return common::createKeyedToolbar(
        window, common::kToolbarStampa, [](const QString&) { return true; },
        [window, paginaGuida, stampa](const QString& chiave) {
            if (chiave == u"Stampa") stampa();
            else if (chiave == u"Help") common::ApriGuida(paginaGuida());
            else if (chiave == u"Exit") window->close();
        });
}

QToolBar* CreaToolbarAnteprima(QWidget* window, const std::function<QString()>& paginaGuida,
                               const std::function<void()>& stampa)
{
    QToolBar* barra = CreaToolbarStatistiche(window, paginaGuida, stampa);
    // Looked up by object name; if there is no such action the bar is returned without the tip.
    if (auto* anteprima = barra->findChild<QAction*>(QStringLiteral("Stampa")))
        anteprima->setToolTip(QStringLiteral("Anteprima di stampa"));
    return barra;
}

void AvvisoUtenteLimitato()
{
    if (common::Login.UtenteLimitato)
        ui::prompter().msgBox(QString::fromUtf8(kAvvisoUtenteLimitato), ui::vbInformation);
}

void ApriStatistica(QDialog& finestra, const std::function<void()>& carica)
{
    AvvisoUtenteLimitato();
    // Loads before exec(), which does not return until the window closes.
    carica();
    finestra.exec();
}

TestataLetta LeggiTestata(db::Database& db, const QString& tabella)
{
    TestataLetta t{tabella, {}};
    // The fields are marked absent before the read, so a failure on the way leaves a result the
    // caller can still use. If the table is found but reading its fields fails, the archive's name
    // is kept and the fields stay absent.
    for (common::CampoPers& c : t.campi)
        c.presente = false;
    ui::runReportingError(
        [&] {
            t.tabella = db.tableDef(tabella).name;
            t.campi = common::leggiCampiPers(db, t.tabella);
        },
        ui::prompter());
    return t;
}

void CaricaValute(QComboBox* combo, db::Database& db, const QString& sql, const QString& iniziale)
{
    combo->clear();
    for (const VoceLista& v : LeggiVoci(db, sql, QStringLiteral("VALUTA"), QStringLiteral("VALUTA")))
        combo->addItem(v.nome);
    // Without a starting currency the combo stays on its first entry, which Qt selects when items
    // are added to an empty combo.
    if (iniziale.isEmpty())
        return;
    // MatchFixedString ignores case, so "eur" finds an entry "EUR" instead of adding a second one.
    int i = combo->findText(iniziale, Qt::MatchFixedString);
    if (i < 0) {
        combo->insertItem(0, iniziale);
        i = 0;
    }
    combo->setCurrentIndex(i);
}

bool ConsegnaReport(const StampaOperazione& s)
{
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    const auto rpt = anteprima.Apri(s.report, s.tabelleStampe, false);
    if (!rpt)
        return false;
    rpt->layout().selectionFormula = s.selezione;
    anteprima.Rpt_Titolo(s.titolo);
    for (const auto& [nome, valore] : s.formule)
        anteprima.Rpt_AssegnaFormula(nome, valore);
    for (const GruppoStampa& g : s.gruppi)
        anteprima.Rpt_AssegnaGroupCondition(g.area, g.campo, g.condizione, g.direzione);
    for (const QString& area : s.sezioniSoppresse)
        rpt->area(area).suppress = true;
    for (const QString& area : s.nuovaPaginaDopo)
        rpt->area(area).newPageAfter = true;
    // The viewer pointer can be null, in which case there is no tree to hide.
    if (anteprima.CrVW())
        anteprima.CrVW()->hideGroupTree();
    // Must come last: the preview is modal, so a setting made after it would take effect only once
    // the user has closed it.
    anteprima.Mostra(s.dittaMostra);
    return true;
}

EsitoStampa StampaConAttesa(QWidget* window, const std::function<StampaOperazione()>& prepara)
{
    EsitoStampa esito{false, true};  // a failure before the report is chosen is the print's
    ui::ImpostaClessidra(true);
    window->setEnabled(false);
    esito.ok = ui::runReportingError(
        [&] {
            const StampaOperazione op = prepara();
            // Cleared before the hand-over, since ConsegnaReport returns when the modal preview
            // closes and the user would otherwise work in it under the hourglass.
            ui::ImpostaClessidra(false);
            // Not reached when prepara throws, and not assigned when ConsegnaReport does, so
            // aperto stays true after an error. ok true with aperto false therefore means that the
            // report could not be opened.
            esito.aperto = ConsegnaReport(op);
        },
        ui::prompter());
    // Repeated for the case where prepara failed before the hourglass was cleared.
    ui::ImpostaClessidra(false);
    window->setEnabled(true);
    return esito;
}

EsitoStampa StampaConErrore(QWidget* window, const std::function<StampaOperazione()>& prepara)
{
    EsitoStampa esito{false, true};
    ui::ImpostaClessidra(true);
    window->setEnabled(false);
    try {
        const StampaOperazione op = prepara();
        ui::ImpostaClessidra(false);
        esito.aperto = ConsegnaReport(op);
        esito.ok = true;
    } catch (const ordivo::Error& e) {
        // Hourglass and window are put back before the message, which blocks until it is answered.
        ui::ImpostaClessidra(false);
        window->setEnabled(true);
        ui::prompter().msgBox(QString::fromUtf8(e.what()) + u'\r'
                                  + QString::fromLatin1(kMsgErroreReport),
                              ui::vbCritical);
    }
    ui::ImpostaClessidra(false);
    window->setEnabled(true);
    return esito;
}

QString NomeIndice(const char* nome, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(nome)).arg(i);
}

void Spunta(QCheckBox* c, bool v)
{
    // The blocker has to live past setChecked(); the signals come back when it goes out of scope.
    const QSignalBlocker b(c);
    c->setChecked(v);
}

void CreaRigheLivelli(RigheLivelli& r, QWidget* frame, const std::array<QString, 2>& perLivello)
{
    auto* g = new QGridLayout(frame);
    for (int n = 0; n < 3; ++n) {
        r.CmbGrp[n] = Nominato(new QComboBox(frame), NomeIndice("CmbGrp", n));
        r.ChkSel[n] = Nominato(new QCheckBox(QStringLiteral("Seleziona solo"), frame),
                               NomeIndice("ChkSel", n));
        r.DbCmbFiltro[n] = Nominato(new QComboBox(frame), NomeIndice("DbCmbFiltro", n));
        r.ChkTot[n] = Nominato(new QCheckBox(QStringLiteral("Subtotali"), frame), NomeIndice("ChkTot", n));
        // Level n takes row 2n and its ChkGrp the row below: level 1 sits in row 2 with its box in
        // row 3.
        g->addWidget(r.CmbGrp[n], 2 * n, 0);
        g->addWidget(r.ChkSel[n], 2 * n, 1);
        g->addWidget(r.DbCmbFiltro[n], 2 * n, 2);
        g->addWidget(r.ChkTot[n], 2 * n, 3);
        // The last level has no such box; ChkGrp and perLivello hold two entries, so n = 2 would
        // run past their end.
        if (n < 2) {
            r.ChkGrp[n] = Nominato(new QCheckBox(perLivello[n], frame), NomeIndice("ChkGrp", n));
            g->addWidget(r.ChkGrp[n], 2 * n + 1, 0);
        }
    }
}

TickLivelli LeggiLivelli(const RigheLivelli& r)
{
    // CreaRigheLivelli must have run first, as the pointers in r are null until then.
    TickLivelli t;
    for (int n = 0; n < 2; ++n)
        t.grp[n] = r.ChkGrp[n]->isChecked();
    for (int n = 0; n < 3; ++n)
        t.sel[n] = r.ChkSel[n]->isChecked();
    return t;
}

ControlliLivelli MostraLivelli(const RigheLivelli& r, const TickLivelli& t)
{
    for (int n = 0; n < 2; ++n)
        Spunta(r.ChkGrp[n], t.grp[n]);
    // Derived from the ticks passed in, not from the boxes. Spunta keeps toggled from being sent,
    // so nothing wired to that signal reacts, and the enabling has to be set explicitly below.
    const ControlliLivelli c = StatoLivelli(t);
    for (int n = 0; n < 3; ++n) {
        Spunta(r.ChkSel[n], t.sel[n]);
        r.CmbGrp[n]->setEnabled(c.livello[n]);
        r.ChkSel[n]->setEnabled(c.livello[n]);
        r.ChkTot[n]->setEnabled(c.livello[n]);
        r.DbCmbFiltro[n]->setEnabled(c.filtro[n]);
    }
    // ChkGrp(0) is not enabled or disabled here; the second box alone depends on the ticks.
    r.ChkGrp[1]->setEnabled(c.chkGrp1);
    return c;
}

FiltroLista::FiltroLista(QAbstractButton* abilita, QComboBox* combo, QObject* parent)
    : QObject(parent), m_abilita(abilita), m_combo(combo)
{
    if (m_abilita) {
        // toggled reports changes only, so the starting state has to be copied by hand.
        m_combo->setEnabled(m_abilita->isChecked());
        connect(m_abilita, &QAbstractButton::toggled, m_combo, &QWidget::setEnabled);
    }
    // activated is sent for a user's pick, not for setCurrentIndex(), which is why carica and
    // posiziona set m_corrente themselves.
    connect(m_combo, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < m_voci.size())
            m_corrente = i;
    });
}

void FiltroLista::carica(const QList<VoceLista>& voci, bool mostraPrimo)
{
    m_voci = voci;
    m_corrente = 0;
    m_combo->clear();
    for (const VoceLista& v : voci)
        m_combo->addItem(v.nome, v.chiave);
    // Set explicitly because adding to an empty combo selects its first item. With mostraPrimo
    // false the combo looks blank, yet corrente() still returns the first entry.
    m_combo->setCurrentIndex(mostraPrimo && !voci.isEmpty() ? 0 : -1);
}

bool FiltroLista::posiziona(const QString& chiave)
{
    // Keys are compared without regard to case and the first match wins. With no match both the
    // current entry and the display stay as they were.
    for (int i = 0; i < m_voci.size(); ++i)
        if (m_voci[i].chiave.compare(chiave, Qt::CaseInsensitive) == 0) {
            m_corrente = i;
            m_combo->setCurrentIndex(i);
            return true;
        }
    return false;
}

std::optional<VoceLista> FiltroLista::corrente() const
{
    // Covers the empty list, where m_corrente is 0 and so is the size.
    if (m_corrente < 0 || m_corrente >= m_voci.size())
        return std::nullopt;
    return m_voci[m_corrente];
}

bool FiltroLista::attivo() const { return !m_abilita || m_abilita->isChecked(); }

FiltroScelto FiltroLista::scelta(const QString& nome) const
{
    // The current entry is handed over even when the filter is off, so attivo() has to travel with
    // it.
    return FiltroScelto{nome, attivo(), corrente()};
}

}  // namespace ordivo::statistics
