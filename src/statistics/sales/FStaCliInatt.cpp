// The last-orders and inactive-clients window.
#include "statistics/sales/FStaCliInatt.h"

#include "statistics/sales/FStaCliInattLogic.h"
#include "statistics/frame/StatisticsFrame.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

// Collects the filters for a last-orders print and turns the widgets into a SceltaFStaCliInatt for
// StampaFStaCliInatt. The constructor builds and wires the controls; Apri then refills the lists
// from the main database through Form_Load before the modal loop starts. Each list is tied in a
// FiltroLista to the box that switches it on, and Stampa reads those pairs. Destinations belong to
// one client, so caricaDestinazioni fills their list separately when its box is clicked.
FStaCliInatt& FStaCliInatt::instance() { return ui::SharedInstance<FStaCliInatt>::get(); }

void FStaCliInatt::Apri()
{
    FStaCliInatt& w = instance();
    w.Form_Load();
    // Blocks until the window is closed. Because the constructor sets WA_DeleteOnClose, exec also
    // destroys the dialog before returning, so w must not be touched after this.
    w.exec();
}

FStaCliInatt::FStaCliInatt()
{
    setObjectName(QStringLiteral("FStaCliInatt"));
    setWindowTitle(QStringLiteral("Statistiche di vendita"));
    setAttribute(Qt::WA_DeleteOnClose);
    QToolBar* barra = CreaToolbarStatistiche(this, QString::fromLatin1(kGuidaOrdini),
                                             [this] { Stampa(); });
    auto* titolo = Nominato(new QLabel(QStringLiteral("Menu statistiche - Stampa ultimi ordini"),
                                       this), "Label1");
    auto* descr = new QLabel(QStringLiteral("Stampa dei clienti raggruppati per ditta mandante, "
                                            "con il relativo riferimento all'ultimo ordine "
                                            "effettuato."), this);
    descr->setWordWrap(true);
    auto* g = new QGridLayout;
    int r = 0;
    // Puts a box and the widget it governs on the next grid row. The widget is disabled by hand
    // because a new box is unticked and toggled fires only on a change. chk refers to the member
    // pointer, so these calls must precede the FiltroLista objects that use the boxes.
    auto coppia = [&](QCheckBox*& chk, const char* nomeChk, const char* testo, QWidget* governato) {
        chk = Nominato(new QCheckBox(QString::fromUtf8(testo), this), nomeChk);
        governato->setEnabled(false);
        connect(chk, &QCheckBox::toggled, governato, &QWidget::setEnabled);
        g->addWidget(chk, r, 0);
        g->addWidget(governato, r++, 1);
    };
    auto* cAge = Nominato(new QComboBox(this), "DBComboAge");
    auto* cSub = Nominato(new QComboBox(this), "DBComboSub");
    auto* cDit = Nominato(new QComboBox(this), "DBComboDit");
    auto* cCli = Nominato(new QComboBox(this), "DBComboCli");
    m_comboDest = Nominato(new QComboBox(this), "DbCombodest");
    m_prov = Nominato(new QLineEdit(this), "Prov");
    m_loc = Nominato(new QLineEdit(this), "Loc");
    m_data = Nominato(new QLineEdit(this), "MskData");
    m_data->setInputMask(QStringLiteral("99/99/9999"));
    coppia(m_chkAge, "ChkAge", "Solo dell' agenzia:", cAge);
    coppia(m_chkSub, "ChkSub", "Solo dell' agente:", cSub);
    coppia(m_chkDit, "ChkDit", "Solo della ditta:", cDit);
    coppia(m_chkProv, "ChkProv", "Solo della provincia:", m_prov);
    coppia(m_chkLoc, "ChkLoc", "Solo della località:", m_loc);
    coppia(m_chkCli, "ChkCli", "Solo del cliente:", cCli);
    m_checkdest = Nominato(new QCheckBox(QStringLiteral("Solo destinazione:"), this), "Checkdest");
    m_checkdest->setEnabled(false);
    m_comboDest->setEnabled(false);
    // Disabling the destination box does not untick it, which is why Stampa tests the client box
    // as well.
    connect(m_chkCli, &QCheckBox::toggled, m_checkdest, &QWidget::setEnabled);
    connect(m_checkdest, &QCheckBox::clicked, this, [this] { caricaDestinazioni(); });
    g->addWidget(m_checkdest, r, 0);
    g->addWidget(m_comboDest, r++, 1);
    coppia(m_chkSel, "ChkSel",
           "Seleziona solo i clienti per i quali la data dell'ultimo ordine risulta precedente il:",
           m_data);
    // The enabling box and its list are tied by hand for these two: see above.
    m_agenzia = new FiltroLista(m_chkAge, cAge, this);
    m_agente = new FiltroLista(m_chkSub, cSub, this);
    m_ditta = new FiltroLista(m_chkDit, cDit, this);
    m_cliente = new FiltroLista(m_chkCli, cCli, this);
    m_dest = new FiltroLista(m_checkdest, m_comboDest, this);
    // Cuts direct connections from the destination box to its list; the one to the window stays.
    // The list's state is left to caricaDestinazioni, which keeps it disabled for a client without
    // destinations even when the box is ticked.
    QObject::disconnect(m_checkdest, nullptr, m_comboDest, nullptr);
    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(titolo);
    l->addWidget(descr);
    l->addLayout(g);
    l->addStretch();
    resize(640, 420);
}

void FStaCliInatt::Form_Load()
{
    common::CentraForm(*this);
    if (common::Login.UtenteLimitato) {
        ui::prompter().msgBox(QString::fromUtf8(kAvvisoUtenteLimitato), ui::vbInformation);
        m_chkAge->setEnabled(false);
    }
    db::Database& db = common::DbPrincipale;
    // The lists start on their first entry with nothing shown.
    m_agenzia->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM AGENZIA ORDER BY RAG"),
                                QStringLiteral("COD"), QStringLiteral("RAG")), false);
    m_agente->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM AGENTI ORDER BY RAGSOC"),
                               QStringLiteral("CODAGE"), QStringLiteral("RAGSOC")), false);
    m_ditta->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM FORNIT ORDER BY RAGSOC"),
                              QStringLiteral("COD"), QStringLiteral("RAGSOC")), false);
    // CODICE as second sort key gives clients of the same name a fixed order. The selection later
    // compares the code, not the name.
    m_cliente->carica(LeggiVoci(db, QStringLiteral("SELECT * FROM CLIENTI ORDER BY RAGSOC, CODICE"),
                                QStringLiteral("CODICE"), QStringLiteral("RAGSOC")), false);
    m_dest->carica({}, false);
}

void FStaCliInatt::caricaDestinazioni()
{
    QList<VoceLista> voci;
    // With no current client voci stays empty, so the list is cleared and disabled instead of
    // keeping another client's destinations.
    if (const auto cli = m_cliente->corrente()) {
        db::Recordset rs = common::DbPrincipale.openRecordset(
            QStringLiteral("SELECT * FROM DESTINAZ WHERE CODCLI = ?"), db::RecordsetType::Snapshot,
            {cli->chiave});
        for (; !rs.eof(); rs.moveNext())
            voci.push_back({rs.value(QStringLiteral("NUM")).toString(),
                            rs.value(QStringLiteral("RAG")).toString()});
    }
    m_dest->carica(voci, false);
    m_comboDest->setEnabled(!voci.isEmpty() && m_checkdest->isChecked());
}

void FStaCliInatt::Stampa()
{
    SceltaFStaCliInatt s;
    // Checked before the other choices are gathered, so an invalid date stops the print. With the
    // box unticked the typed text is ignored.
    if (m_chkSel->isChecked()) {
        s.dataMax = LeggiDataMax(m_data->text());
        if (!s.dataMax) {
            ui::prompter().msgBox(QString::fromLatin1(kMsgDataNonValida), ui::vbCritical);
            return;
        }
    }
    // Kept apart from the agent picked in the list; StampaFStaCliInatt joins both with AND, so a
    // user tied to agent 5 who picks agent 7 gets no rows.
    if (common::Login.UtenteLimitato)
        s.agenteUtente = common::Login.CodAgenteUtente;
    s.agenzia = m_agenzia->scelta(QStringLiteral("Agenzia"));
    s.agente = m_agente->scelta(QStringLiteral("Agente"));
    s.ditta = m_ditta->scelta(QStringLiteral("Ditta"));
    if (m_chkProv->isChecked())
        s.provincia = m_prov->text();
    if (m_chkLoc->isChecked())
        s.localita = m_loc->text();
    s.cliente = m_cliente->scelta(QStringLiteral("Cliente"));
    // toInt gives 0 for a key that is not a number, and StampaFStaCliInatt adds no condition for
    // 0.
    if (m_chkCli->isChecked() && m_checkdest->isChecked())
        if (const auto d = m_dest->corrente())
            s.destinazione = d->chiave.toInt();
    const EsitoStampa esito = StampaConAttesa(this, [&] { return StampaFStaCliInatt(s); });
    // A failure without aperto gets no message from this method.
    if (!esito.ok && esito.aperto)
        ui::prompter().msgBox(QString::fromLatin1(kMsgErroreReportUltord), ui::vbCritical);
}

}  // namespace ordivo::statistics
