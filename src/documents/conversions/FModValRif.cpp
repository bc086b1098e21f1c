// The reference-currency window stays thin: the element list and the run are FModValRifLogic's.
#include "documents/conversions/FModValRif.h"

#include "documents/conversions/FModValRifLogic.h"

#include "common/CentraForm.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::documents {

// Lets the user pick a new reference currency and shows the progress of the conversion. Apri
// rebuilds the whole window state and blocks in exec; the start button leads to avvia, which asks
// for confirmation, and then to the member AvviaConversione, which runs the conversion on the same
// thread. That run reports back through two callbacks, one per element and one per record, which
// drive the bars, the list and the status line. The window is shared, so what a run hides is shown
// again at the next opening.
FModValRif& FModValRif::instance() { return ui::SharedInstance<FModValRif>::get(); }

FModValRif::FModValRif(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setWindowTitle(QStringLiteral("Conversione Valuta di riferimento"));
    auto* avviso = new QLabel(
        QStringLiteral("Il presente modulo consente di modificare la valuta di riferimento rispetto "
                       "alla quale vengono definiti i fattori di conversione di tutte le altre. Nel "
                       "caso di condivisione degli archivi in rete è consigliabile eseguire questa "
                       "operazione sul server ed assicurarsi che nessun altra macchina stia "
                       "lavorando sugli stessi. A causa delle inevitabili approssimazioni che ogni "
                       "conversione comporta è consigliabile usare questa funzione con ESTREMA "
                       "CAUTELA e comunque effettuare una copia degli archivi prima di utilizzarla. "
                       "In funzione della grandezza degli archivi questa operazione potrebbe "
                       "impiegare anche qualche ora ..."),
        this);
    avviso->setObjectName("LDescr_0");
    avviso->setWordWrap(true);
    auto* elenco = new QLabel(QStringLiteral("Quello che segue è un elenco dei vari punti e "
                                             "funzionalità che saranno soggette a modifiche ..."),
                              this);
    m_lvwTab = new QTreeWidget(this);
    m_lvwTab->setObjectName("LvwTab");
    m_lvwTab->setRootIsDecorated(false);
    m_lVal = new QLabel(this);
    m_lVal->setObjectName("LVal");
    m_cmbVal = new QComboBox(this);
    m_cmbVal->setObjectName("DbCmbVal");
    // Only a listed currency can be chosen: the run needs one of VALUTE's fixed-rate rows.
    m_cmbVal->setEditable(false);
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Valuta di Riferimento Corrente ..."), this));
    riga->addWidget(m_lVal);
    riga->addStretch();
    riga->addWidget(new QLabel(QStringLiteral("Nuova valuta ..."), this));
    riga->addWidget(m_cmbVal);
    m_lStato = new QLabel(this);
    m_lStato->setObjectName("Lstato");
    m_lStato->hide();
    auto* puls = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_pBar[i] = new QProgressBar(this);
        m_pBar[i]->setObjectName(QStringLiteral("PBar_%1").arg(i));
        m_pBar[i]->hide();
        puls->addWidget(m_pBar[i], 1);
    }
    m_puls[0] = new QPushButton(QStringLiteral("&Avvia"), this);
    m_puls[0]->setObjectName("Puls_0");
    m_puls[1] = new QPushButton(QStringLiteral("A&nnulla"), this);
    m_puls[1]->setObjectName("Puls_1");
    puls->addWidget(m_puls[0]);
    puls->addWidget(m_puls[1]);
    // An exception is reported and closes the window. AvviaConversione may have hidden both
    // buttons by then, which would leave the user with no button to press.
    connect(m_puls[0], &QPushButton::clicked, this, [this] {
        try {
            avvia();
        } catch (const std::exception&) {
            ui::reportUnhandledError(std::current_exception(), ui::prompter());
            reject();
        }
    });
    connect(m_puls[1], &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(avviso);
    layout->addWidget(elenco);
    layout->addWidget(m_lvwTab, 1);
    layout->addLayout(riga);
    layout->addWidget(m_lStato);
    layout->addLayout(puls);
    resize(560, 520);
}

// Uses the program's main database when none was passed to the constructor.
db::Database& FModValRif::db() { return m_db ? *m_db : common::DbPrincipale; }

// Resets everything a previous opening may have changed: currency lists, element list, hidden
// buttons and visible bars. Current and possible currencies are read from the database each time,
// since a completed run changes the reference.
void FModValRif::Apri() {
    common::CentraForm(*this);
    m_lVal->setText(common::RicavaValutaRiferimento(db()));
    m_cmbVal->clear();
    m_cmbVal->addItems(ValuteDiRiferimentoPossibili(db()));
    // With no candidate the index is -1 and the text empty, so avvia asks for a currency instead
    // of starting.
    m_cmbVal->setCurrentIndex(m_cmbVal->count() > 0 ? 0 : -1);
    CaricaLista();
    m_lStato->hide();
    for (int i = 0; i < 2; ++i) {
        m_pBar[i]->hide();
        m_puls[i]->show();
    }
    exec();
}

// Row order must remain that of InizializzaStruct, because the progress callback finds the row to
// highlight by the element's index.
void FModValRif::CaricaLista() {
    m_lvwTab->clear();
    m_lvwTab->setHeaderLabels({QStringLiteral("Funzione/Tabella")});
    for (const ElementoModifica& e : InizializzaStruct())
        new QTreeWidgetItem(m_lvwTab, {e.descrizione});
}

// An empty choice or a refused confirmation returns with the window still open. accept is reached
// after the conversion has returned; an exception skips it and goes to the button's handler.
void FModValRif::avvia() {
    const int info = ui::vbOKOnly | ui::vbInformation;
    const QString codice = m_cmbVal->currentText();
    if (codice.isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Specificare la nuova valuta."), info);
        return;
    }
    if (ui::prompter().msgBox(QStringLiteral("Avviare la procedura di conversione ?"),
                              ui::vbYesNo | ui::vbInformation)
        != ui::vbYes)
        return;
    AvviaConversione(codice);
    accept();
}

void FModValRif::AvviaConversione(const QString& codice) {
    m_lStato->show();
    // Hiding the buttons along with resetting the bars leaves neither Avvia nor Annulla to press
    // while the run is under way.
    for (int i = 0; i < 2; ++i) {
        m_pBar[i]->setValue(0);
        m_pBar[i]->show();
        m_puls[i]->hide();
    }
    m_pBar[0]->setMaximum(16);
    {
        // The inner block limits the wait cursor's life to the conversion, so it has ended before
        // the final message appears.
        ui::WaitCursor attesa;
        AvanzamentoValRif a;
        // The index serves both as the value of the first bar and as the row in the list; an index
        // without a row still updates bar and status. The second bar restarts at zero for each
        // element.
        a.elemento = [this](int i, const QString& stato) {
            m_pBar[0]->setValue(i);
            m_pBar[1]->setValue(0);
            if (QTreeWidgetItem* it = m_lvwTab->topLevelItem(i)) {
                m_lvwTab->setCurrentItem(it);
                m_lvwTab->scrollToItem(it);
            }
            m_lStato->setText(stato);
            m_lStato->repaint();
            // The conversion occupies the interface thread, so pending paint events are handled
            // here. Excluding user input keeps clicks and keys from being acted on in the middle
            // of the run.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        a.record = [this](int valore, int massimo) {
            // The maximum goes first because QProgressBar ignores a value outside its range: with
            // an old maximum of 50, a value of 120 out of 200 would be lost.
            m_pBar[1]->setMaximum(massimo);
            m_pBar[1]->setValue(valore);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        // The namespace is spelled out because the member function of the same name would
        // otherwise hide the free one.
        documents::AvviaConversione(db(), codice, a);
    }
    // Not reached when the conversion throws; Apri hides the bars again at the next opening.
    for (QProgressBar* b : m_pBar) b->hide();
    ui::prompter().msgBox(QStringLiteral("Aggiornamento completato con successo"),
                          ui::vbOKOnly | ui::vbInformation);
}

}  // namespace ordivo::documents
