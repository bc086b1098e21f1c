// The season-and-line window.
#include "statistics/sales/StagLinea.h"

#include "statistics/sales/StagLineaLogic.h"
#include "statistics/frame/StatisticsFrame.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/IntervData.h"
#include "common/ProgramState.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

// Builds a modal window for sales prints by season, product line and firm, refills it at each
// opening and turns the user's choices into a print. Apri takes the shared instance, Form_Load
// fills the lists from the database, and exec then hands control to the toolbar. Its print button
// calls StampaStagLinea, which gathers the widgets' values into a SceltaStagLinea and passes them
// to the free function of the same name. The global ModoApertura ties the steps together: title,
// help page and print all read it, so it must be set before Apri and stay put while the window is
// open.
StagLinea& StagLinea::instance() { return ui::SharedInstance<StagLinea>::get(); }

void StagLinea::Apri()
{
    // QDialog::exec deletes a dialog that has WA_DeleteOnClose before it returns, so w must not be
    // touched after that call.
    StagLinea& w = instance();
    w.Form_Load();
    w.exec();
}

StagLinea::StagLinea()
{
    setObjectName(QStringLiteral("StagLinea"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Statistiche di vendita"));
    // The kind is read again at each help and print: the menu sets it just before opening.
    QToolBar* barra = CreaToolbarStatistiche(
        this,
        [] {
            return QString::fromLatin1(OrdiniStagLinea(common::ModoApertura) ? kGuidaOrdini
                                                                             : kGuidaFatture);
        },
        [this] { StampaStagLinea(); });
    // The heading has no text yet because it depends on ModoApertura; Form_Load sets it.
    Label1 = Nominato(new QLabel(this), QStringLiteral("Label1"));
    auto* panel = Nominato(new QFrame(this), QStringLiteral("Panel3D1"));
    IntData = Nominato(new common::IntervData(panel), QStringLiteral("IntData"));
    SelSta = Nominato(new QCheckBox(QStringLiteral("Seleziona per stagione"), panel),
                      QStringLiteral("SelSta"));
    auto* sellin = Nominato(new QCheckBox(QStringLiteral("Seleziona per linea"), panel),
                            QStringLiteral("Sellin"));
    auto* seldit = Nominato(new QCheckBox(QStringLiteral("Seleziona per Ditta"), panel),
                            QStringLiteral("SelDit"));
    DBCombo1 = Nominato(new QComboBox(panel), QStringLiteral("DBCombo1"));
    // An editable list lets the user type a season that is not among the entries, and the print
    // takes the text as it stands.
    DBCombo1->setEditable(true);
    // Matches the unticked SelSta, since toggled fires on a change and would not set this first
    // state.
    DBCombo1->setEnabled(false);
    connect(SelSta, &QCheckBox::toggled, DBCombo1, &QWidget::setEnabled);
    auto* combo2 = Nominato(new QComboBox(panel), QStringLiteral("DBCombo2"));
    auto* combo3 = Nominato(new QComboBox(panel), QStringLiteral("DBCombo3"));
    m_linea = new FiltroLista(sellin, combo2, this);
    m_ditta = new FiltroLista(seldit, combo3, this);
    DbCmbVal = Nominato(new QComboBox(panel), QStringLiteral("DbCmbVal"));
    auto* g = new QGridLayout(panel);
    g->addWidget(IntData, 0, 0, 1, 2);
    g->addWidget(SelSta, 1, 0);
    g->addWidget(DBCombo1, 1, 1);
    g->addWidget(sellin, 2, 0);
    g->addWidget(combo2, 2, 1);
    g->addWidget(seldit, 3, 0);
    g->addWidget(combo3, 3, 1);
    g->addWidget(Nominato(new QLabel(QStringLiteral("Valuta:"), panel), QStringLiteral("LVal")),
                 4, 0);
    g->addWidget(DbCmbVal, 4, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(Label1);
    l->addWidget(panel);
    l->addStretch();
    resize(520, 320);
}

void StagLinea::Form_Load()
{
    db::Database& db = common::DbPrincipale;
    Label1->setText(TitoloStagLinea(common::ModoApertura));
    const QDate oggi = vb::today();
    // Opened on 15 May 2024, the range runs from 1 January 2024 to 15 May 2024.
    IntData->setDataIniziale(QDate(oggi.year(), 1, 1));
    IntData->setDataFinale(oggi);
    CaricaValute(DbCmbVal, db, QStringLiteral("SELECT * FROM VALUTE WHERE TIPO='F'"),
                 common::RicavaValutaRiferimento(db));
    DBCombo1->clear();
    // Key and name are both DESCR: a season is matched by its text, not by a code as the line and
    // the firm are.
    for (const VoceLista& v : LeggiVoci(db, QStringLiteral("SELECT * FROM STAGIONI ORDER BY DESCR"),
                                        QStringLiteral("DESCR"), QStringLiteral("DESCR")))
        DBCombo1->addItem(v.nome);
    DBCombo1->setCurrentIndex(DBCombo1->count() ? 0 : -1);
    m_linea->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM LINEE ORDER BY DESCR"),
                              QStringLiteral("LINEA"), QStringLiteral("DESCR")));
    m_ditta->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM FORNIT ORDER BY RAGSOC"),
                              QStringLiteral("COD"), QStringLiteral("RAGSOC")));
}

void StagLinea::StampaStagLinea()
{
    SceltaStagLinea s;
    s.modo = common::ModoApertura;
    s.dal = IntData->DataIniziale();
    s.al = IntData->DataFinale();
    // No widget on this window sets the agent; it comes from the login, so a restricted user
    // cannot change it here.
    if (common::Login.UtenteLimitato)
        s.agente = common::Login.CodAgenteUtente;
    // Left unset, the season adds no condition. A ticked box with empty text does add one,
    // comparing with the empty text.
    if (SelSta->isChecked())
        s.stagione = DBCombo1->currentText();
    s.linea = m_linea->scelta(QStringLiteral("Seleziona per linea"));
    s.ditta = m_ditta->scelta(QStringLiteral("Seleziona per Ditta"));
    // Must come before the print is built, because the selection reads the key of the entry behind
    // a used filter.
    if (const auto msg = FiltroSenzaVoci({&s.linea, &s.ditta})) {
        ui::prompter().msgBox(*msg, ui::vbInformation);
        return;
    }
    s.valuta = DbCmbVal->currentText();
    // The rate is looked up inside the callback, so the database read runs under StampaConErrore
    // along with the building of the print.
    StampaConErrore(this, [&] {
        s.fattore = common::RicavaFattoreConversione(common::DbPrincipale, s.valuta);
        // The namespace is needed: inside this method the plain name finds the member, which takes
        // no argument and hides the free function.
        return statistics::StampaStagLinea(s);
    });
}

}  // namespace ordivo::statistics
