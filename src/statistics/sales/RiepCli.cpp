// The per-client summary window.
#include "statistics/sales/RiepCli.h"

#include "statistics/sales/RiepCliLogic.h"
#include "statistics/frame/StatisticsFrame.h"

#include "common/ProgramState.h"
#include "common/ctlSelDate.h"
#include "common/ctlSelExtra.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

// Lets the user narrow a per-client summary of orders or invoices and print it from a modal
// window. Apri stores the document kind before calling Form_Load, because the title, the header
// table and the filter categories depend on it. Printing copies the state of the controls into a
// SceltaRiepCli, from which the logic function builds the report.
RiepCli& RiepCli::instance() { return ui::SharedInstance<RiepCli>::get(); }

void RiepCli::Apri(const QString& pTipoDoc)
{
    RiepCli& w = instance();
    w.TipoDoc = pTipoDoc;
    w.Form_Load();
    // QDialog::exec deletes a dialog that has WA_DeleteOnClose before it returns, so w must not be
    // used after this call.
    w.exec();
}

RiepCli::RiepCli()
{
    setObjectName(QStringLiteral("RiepCli"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Statistiche di vendita"));
    QToolBar* barra = CreaToolbarStatistiche(
        this,
        [this] {
            // Passed as a callable because TipoDoc still has its default value while the
            // constructor runs; Apri sets the real kind later.
            return QString::fromLatin1(TipoDoc == u"O" ? kGuidaOrdini : kGuidaFatture);
        },
        [this] { StampaRiepCli(); });
    Label1 = Nominato(new QLabel(this), QStringLiteral("Label1"));
    SelDate = Nominato(new common::ctlSelDate(this), QStringLiteral("SelDate"));
    SelExtra = Nominato(new common::ctlSelExtra(this), QStringLiteral("SelExtra"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(Label1);
    l->addWidget(SelDate);
    l->addWidget(SelExtra, 1);
    resize(640, 560);
}

void RiepCli::Form_Load()
{
    ui::WaitCursor attesa;
    db::Database& db = common::DbPrincipale;
    Label1->setText(TitoloRiepCli(TipoDoc));
    const common::Periodo p = PeriodoRiepCli(TipoDoc, vb::today());
    // Only name, start and end are handed over, not the period's selezionato flag, so the tick is
    // set separately by the next call. The control numbers its periods from 1.
    SelDate->Inizializza({p.nome, p.inizio, p.fine});
    SelDate->setSelezionata(1, true);
    const common::LoginState& login = common::Login;
    const bool implicito = AgenteImplicito(login.UtenteLimitato, login.ModalitaRistretta);
    if (implicito)
        ui::prompter().msgBox(QString::fromUtf8(kAvvisoUtenteLimitato), ui::vbInformation);
    const common::CampiPers campi = common::leggiCampiPers(db, TabellaTestataRiepCli(TipoDoc));
    // An implicit agent takes the "Agente" category away, since StampaRiepCli adds that condition
    // itself.
    for (const CategoriaExtra& c : CategorieRiepCli(TipoDoc, !implicito, campi,
                                                    settings::ParametriIni.SettoreTessile))
        SelExtra->Aggiungi_Categoria(c.tabella, c.campo, c.descrizione, c.tabellaCodifica,
                                     c.campoCodifica, c.distinct);
}

void RiepCli::StampaRiepCli()
{
    SceltaRiepCli s;
    s.tipoDoc = TipoDoc;
    s.periodo = SelDate->Dati(1);
    s.filtroAttivo = SelExtra->FiltroAttivo();
    s.formulaFiltro = SelExtra->FormulaCR_Filtro();
    s.descrizioneFiltro = SelExtra->Descrizione_Filtro();
    const common::LoginState& login = common::Login;
    // Must stay the same test as in Form_Load. If the two differed, the user could be offered an
    // agent choice that the print overrides, or lose the choice without the condition being
    // applied.
    if (AgenteImplicito(login.UtenteLimitato, login.ModalitaRistretta))
        s.agente = login.CodAgenteUtente;
    // The qualifier is needed: inside the class the plain name finds the member function, which
    // takes no argument.
    StampaConErrore(this, [&] { return statistics::StampaRiepCli(s); });
}

}  // namespace ordivo::statistics
