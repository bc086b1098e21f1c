// The register's new-document panel: nothing is written until "Ok" has passed its checks, so
// "Annulla" leaves no header behind.
#include "stock/Movmag.h"

#include "stock/MOVMAGD.h"

#include "masterdata/clientsearch/FRicercaCli.h"
#include "masterdata/firms/ListaFor.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnhandledError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ordivo::stock {

namespace {

// Builds the new-document panel and runs it from opening to storing. aggiungi fills in the
// defaults and shows it, and okNuovo gathers the boxes into a NuovoDocumento, has it checked,
// writes it through the recordset of m_data1 and opens MOVMAGD on the new record. statoPannello
// switches the window between panel and list, so that only one of them is in use at a time. The
// agency combo and m_agenzie are filled together and share their indexes.
QString oggi() { return vb::today().toString(QStringLiteral("dd/MM/yyyy")); }

// A date box left with a date shows it as dd/mm/yyyy; other text stays.
void normalizzaData(QLineEdit* c) {
    if (const std::optional<QDate> d = dataDaTesto(c->text()))
        c->setText(d->toString(QStringLiteral("dd/MM/yyyy")));
}

}  // namespace

QFrame* Movmag::creaNuovo() {
    m_insPan = new QFrame(this);
    m_insPan->setObjectName(QStringLiteral("InsPan"));
    m_insPan->setFrameShape(QFrame::Box);
    auto* g = new QGridLayout(m_insPan);
    g->addWidget(new QLabel(QStringLiteral("Dati nuovo documento"), m_insPan), 0, 0, 1, 4);
    m_dbCombo[0] = new QComboBox(m_insPan);
    m_dbCombo[0]->setObjectName(QStringLiteral("DBCombo1"));
    // The activated signal comes from the user's choice only, so the setCurrentIndex in
    // presetNuovo does not call sceltaCausale back.
    connect(m_dbCombo[0], &QComboBox::activated, this, [this](int i) { sceltaCausale(0, i); });
    g->addWidget(new QLabel(QStringLiteral("Causale:"), m_insPan), 1, 0);
    g->addWidget(m_dbCombo[0], 1, 1, 1, 3);
    // The two buttons share a parent and therefore exclude each other: checking one clears the
    // other, and presetNuovo needs to set only one.
    m_cliFor[0] = new QRadioButton(QStringLiteral("Cliente"), m_insPan);
    m_cliFor[0]->setObjectName(QStringLiteral("Option1_0"));
    m_cliFor[1] = new QRadioButton(QStringLiteral("Fornitore"), m_insPan);
    m_cliFor[1]->setObjectName(QStringLiteral("Option1_1"));
    m_cliFor[0]->setChecked(true);
    g->addWidget(m_cliFor[0], 2, 0);
    g->addWidget(m_cliFor[1], 2, 1);
    // A length of 0 means no limit; only the carrier's box uses it.
    auto casella = [&](const char* nome, int lunghezza) {
        auto* c = new QLineEdit(m_insPan);
        c->setObjectName(QLatin1String(nome));
        if (lunghezza > 0) c->setMaxLength(lunghezza);
        return c;
    };
    m_ecodcf = casella("ECodcf", 8);
    m_enumdoc = casella("ENumdoc", 15);
    m_edatdoc = casella("EdatDoc", 10);
    m_edata = casella("Edata", 10);
    m_ecaustrasp = casella("Ecaustrasp", 50);
    m_easpetto = casella("Easpetto", 20);
    m_encolli = casella("ENcolli", 10);
    m_evettore = casella("Evettore", 0);
    m_edataini = casella("Edataini", 10);
    m_eoraini = casella("Eoraini", 5);
    auto* lista = new QPushButton(QStringLiteral("Lista"), m_insPan);
    lista->setObjectName(QStringLiteral("lista"));
    connect(lista, &QPushButton::clicked, this, [this] { listaControparte(); });
    g->addWidget(new QLabel(QStringLiteral("Codice:"), m_insPan), 3, 0);
    g->addWidget(m_ecodcf, 3, 1);
    g->addWidget(lista, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Doc. Num:"), m_insPan), 4, 0);
    g->addWidget(m_enumdoc, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Data doc.:"), m_insPan), 4, 2);
    g->addWidget(m_edatdoc, 4, 3);
    g->addWidget(new QLabel(QStringLiteral("Data registr.:"), m_insPan), 5, 0);
    g->addWidget(m_edata, 5, 1);
    auto* trasporto = new QGroupBox(QStringLiteral("Dati per eventuale DDT (facoltativi)"), m_insPan);
    auto* t = new QGridLayout(trasporto);
    int r = 0;
    for (auto [testoL, c] : {std::pair{"Causale trasporto:", m_ecaustrasp}, {"Aspetto est:", m_easpetto},
                             {"N. colli:", m_encolli}, {"Dati del vettore:", m_evettore},
                             {"Data inizio:", m_edataini}, {"Ora inizio:", m_eoraini}}) {
        // Two fields to a row, each a label and its box: the fourth, r = 3, has its label in row
        // 1, column 2 and its box in column 3.
        t->addWidget(new QLabel(QString::fromUtf8(testoL), trasporto), r / 2, (r % 2) * 2);
        t->addWidget(c, r / 2, (r % 2) * 2 + 1);
        ++r;
    }
    g->addWidget(trasporto, 6, 0, 1, 4);
    m_dbCmbAgz = new QComboBox(m_insPan);
    m_dbCmbAgz->setObjectName(QStringLiteral("DbCmbAgz"));
    m_dbCmbAgz->setToolTip(QStringLiteral("Selezionare l'agente che gestisce il cliente"));
    g->addWidget(new QLabel(QStringLiteral("Agenzia:"), m_insPan), 7, 0);
    g->addWidget(m_dbCmbAgz, 7, 1, 1, 3);
    auto* ok = new QPushButton(QStringLiteral("Ok"), m_insPan);
    ok->setObjectName(QStringLiteral("BokAdd"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), m_insPan);
    annulla->setObjectName(QStringLiteral("BtAnnAdd"));
    g->addWidget(ok, 8, 2);
    g->addWidget(annulla, 8, 3);
    connect(ok, &QPushButton::clicked, this, [this] { okNuovo(); });
    // Cancelling only hides the panel. No record has been started by then, so there is nothing to
    // undo, and the typed text stays in the boxes.
    connect(annulla, &QPushButton::clicked, this, [this] { statoPannello(false); });
    for (QLineEdit* c : {m_edata, m_edatdoc, m_edataini})
        connect(c, &QLineEdit::editingFinished, this, [c] { normalizzaData(c); });
    return m_insPan;
}

// While the panel is open the grid and the filter are disabled, so the user cannot move or reload
// the list through them. The Help button is the only one left showing.
void Movmag::statoPannello(bool aperto) {
    m_insPan->setVisible(aperto);
    for (QAction* a : m_tasti)
        if (a->objectName() != u"Help") a->setVisible(!aperto);
    m_griglia->setEnabled(!aperto);
    m_filtro->setEnabled(!aperto);
}

void Movmag::aggiungi() {
    try {
        // Both lists are emptied and refilled in step, since okNuovo finds the agency's COD by the
        // combo's index.
        m_agenzie.clear();
        m_dbCmbAgz->clear();
        for (const Agenzia& a : ElencoAgenzie(db())) {
            m_agenzie << a.COD;
            m_dbCmbAgz->addItem(a.RAG);
        }
        if (m_dbCmbAgz->currentIndex() < 0 && !m_agenzie.isEmpty()) m_dbCmbAgz->setCurrentIndex(0);
        statoPannello(true);
        // The registration date restarts from today at each opening, while a document date left
        // from an earlier one is kept.
        m_edata->setText(oggi());
        if (m_edatdoc->text().isEmpty()) m_edatdoc->setText(oggi());
        presetNuovo();
    } catch (const ordivo::Error&) {
        // The failure may come before or after the panel is shown; closing it here brings the list
        // back in either case.
        ui::prompter().msgBox(QStringLiteral("Non è stato possibile aggiungere un nuovo documento"));
        statoPannello(false);
        m_data1.refresh();
    }
}

// The counterpart kind follows the causal; a delivery-note causal proposes its number.
void Movmag::presetNuovo() {
    const Causale c = causaleCorrente();
    // The position in m_data2 serves directly as the combo's index, so the combo must list the
    // causals in that recordset's order.
    m_dbCombo[0]->setCurrentIndex(m_data2.position());
    // Any CLIFOR other than "C" selects the firm.
    m_cliFor[c.CLIFOR == u"C" ? 0 : 1]->setChecked(true);
    // With any other causal the number box keeps what it holds.
    if (c.bolla()) m_enumdoc->setText(NumeroProposto(datiIni()));
}

void Movmag::listaControparte() {
    if (m_cliFor[0]->isChecked()) {
        QString codice;
        // A picker set from outside takes the place of the search window.
        if (richiestaCliente) {
            codice = richiestaCliente();
        } else {
            QString descrizione;
            const QStringList scelta = masterdata::FRicercaCli::instance().RichiestaCodice(descrizione);
            // The first element must be "S" for the second to be taken as the code. value() gives
            // an empty string past the end, so a short list counts as no choice.
            if (scelta.value(0) == u"S") codice = scelta.value(1);
        }
        // Leaving the picker without a choice keeps the code already in the box.
        if (!codice.isEmpty()) m_ecodcf->setText(codice);
        return;
    }
    m_ecodcf->setText(richiestaDitta ? richiestaDitta()
                                     : masterdata::ListaFor::RichiestaCodice(
                                           QStringLiteral("RAGSOC"), {}, &db()));
}

void Movmag::okNuovo() {
    NuovoDocumento d;
    d.causale = causaleCorrente();
    d.cliente = m_cliFor[0]->isChecked();
    d.codice = m_ecodcf->text();
    d.numero = m_enumdoc->text();
    d.dataDoc = m_edatdoc->text();
    d.data = m_edata->text();
    d.dataIni = m_edataini->text();
    d.causTrasp = m_ecaustrasp->text();
    d.aspetto = m_easpetto->text();
    d.nColli = m_encolli->text();
    d.vettore = m_evettore->text();
    d.oraIni = m_eoraini->text();
    const int ag = m_dbCmbAgz->currentIndex();
    // With no agency selected the index is -1 and the code stays empty.
    d.agenzia = ag >= 0 && ag < m_agenzie.size() ? m_agenzie[ag] : QString();
    try {
        // A refusal or a database error returns with the panel still open, so the user can correct
        // the text and press "Ok" again.
        const EsitoNuovo e = ControllaNuovoDocumento(db(), d);
        if (!e.ok) {
            ui::prompter().msgBox(e.messaggio, e.icona);
            return;
        }
        ScriviNuovoDocumento(m_data1.recordset(), d);
    } catch (const ordivo::Error&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
        return;
    }
    statoPannello(false);
    if (d.causale.bolla()) {
        // The header is already stored at this point, so a counter failure is reported on its own
        // and the document still goes on to its rows.
        try {
            AggiornaUltimaBolla(datiIni(), d.numero);
        } catch (const ordivo::Error&) {
            ui::reportUnhandledError(std::current_exception(), ui::prompter());
        }
    }
    m_griglia->refresh();
    // The current record is the header just added, left there by ScriviNuovoDocumento; it is put
    // in edit before MOVMAGD receives the same data source.
    m_data1.recordset().edit();
    // The register takes no input while the detail window works on its current record.
    setEnabled(false);
    MOVMAGD::instance().Apri(m_data1);
    setEnabled(true);
    // Shows what the detail window may have changed in the header.
    m_griglia->refresh();
}

}  // namespace ordivo::stock
