// The window reads the folder and the agent, hands the run to its logic and shows the steps on
// the status line and the bar as the logic reports them.
#include "exchange/transfer/TrasfAge.h"

#include "common/DirSelector.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace ordivo::exchange {

namespace {

// Lets the user write one agent's data to a folder or read it back, through two rows of controls
// where index 0 is export and index 1 import. Form_Load fills the agent list and option1Click
// enables the row in use. Esegui then passes the folder, the agent's code and the progress
// callbacks to the free functions that do the transfer, and the window shows their outcome.
// m_agente ties the parts together: it indexes m_agenti and the combo alike, and is -1 when there
// are no agents.
const char* const kNote[] = {
    "Questa procedura ha lo scopo di prelevare dal computer dell'agenzia tutti i dati di un "
    "agente per poterli trasportare su un supporto temporaneo e poi, da questo, sul computer "
    "dell'agente (munito di Ordivo). I dati trasferiti sostituirano quelli eventualmente già "
    "esistenti, quindi fare attenzione ad aver preventivamente caricato sul computer "
    "dell'agenzia ordini o quant'altro fornito dall'agente.",
    "I Clienti vengono selezonati in base all'agente attribuito nelle \"Relazioni "
    "Cliente/Ditta\".  ATTENZIONE: Non usare mai questa procedura per trasferire dati dal "
    "computer dell'agente verso quello dell'agenzia.",
    "NOTA IMPORTANTE: Questa funzonalità non deve essere usata per il trasferimento periodico "
    "dei dati dell'Agente verso l'Agenzia. Per questa eventualità utilizzare i trasferimenti "
    "dei singoli tipi di dati (Ordini, Incassi, Clienti ecc.)."};

// Endings of the "folder not given" message, indexed like the rows: export first, then import.
const char* const kCartellaMancante[] = {"che dovrà contenere i dati dell'agente",
                                          "che contiene i dati da prelevare"};

}  // namespace

TrasfAge& TrasfAge::instance() { return ui::SharedInstance<TrasfAge>::get(); }

void TrasfAge::Apri()
{
    TrasfAge& w = instance();
    // Loaded at every opening, before the window shows, so the agents are read afresh and export
    // is selected again.
    w.Form_Load();
    // With WA_DeleteOnClose set, exec() deletes the dialog as it returns, so w must not be touched
    // after this line.
    w.exec();
}

// Only builds and connects the widgets. The agent list stays empty until Form_Load runs.
TrasfAge::TrasfAge(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database)
{
    setObjectName(QStringLiteral("TrasfAge"));
    setWindowTitle(QStringLiteral("Trasferimento generale dati di un Agente"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QGridLayout(this);
    int riga = 0;
    auto nota = [&](const char* testo) {
        auto* n = new QLabel(QString::fromUtf8(testo), this);
        n->setWordWrap(true);
        l->addWidget(n, riga++, 0, 1, 4);
    };
    nota(kNote[0]);
    const char* opzioni[] = {"Esportazione: dall'Agenzia ---> a supporto (disco, pen disk ecc.)",
                             "Importazione: da supporto (disco, pen disk ecc.) ---> al computer "
                             "del'Agente"};
    const char* etichette[] = {"Copia i dati generati su", "Preleva i dati da"};
    for (int i = 0; i < 2; ++i) {
        m_option1[i] = new QRadioButton(QString::fromUtf8(opzioni[i]), this);
        m_option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        l->addWidget(m_option1[i], riga++, 0, 1, 4);
        // The agent choice belongs to export alone, so it is placed only under the first option.
        if (i == 0) {
            l->addWidget(new QLabel(QStringLiteral("Selezionare l'agente:"), this), riga, 0);
            m_dbCombo1 = new QComboBox(this);
            m_dbCombo1->setObjectName(QStringLiteral("DBCombo1"));
            l->addWidget(m_dbCombo1, riga++, 1, 1, 3);
        }
        l->addWidget(new QLabel(QString::fromUtf8(etichette[i]), this), riga, 0);
        m_text1[i] = new QLineEdit(this);
        m_text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        m_btSfoglia[i] = new QPushButton(QStringLiteral("Sfoglia"), this);
        m_btSfoglia[i]->setObjectName(QStringLiteral("btSfoglia_%1").arg(i));
        m_btEsegui[i] = new QPushButton(QStringLiteral("Esegui"), this);
        m_btEsegui[i]->setObjectName(QStringLiteral("btEsegui_%1").arg(i));
        m_btEsegui[i]->setAutoDefault(false);
        l->addWidget(m_text1[i], riga, 1);
        l->addWidget(m_btSfoglia[i], riga, 2);
        l->addWidget(m_btEsegui[i], riga++, 3);
        // Both rows start disabled; option1Click later enables the one that applies. The call has
        // to follow the creation of the row's three widgets, which it uses.
        abilitaRiga(i, false);
        // clicked answers the user only, not setChecked(), which is why Form_Load calls
        // option1Click itself.
        connect(m_option1[i], &QRadioButton::clicked, this, [this] { option1Click(); });
        connect(m_btSfoglia[i], &QPushButton::clicked, this, [this, i] { btSfogliaClick(i); });
        connect(m_btEsegui[i], &QPushButton::clicked, this, [this, i] { btEseguiClick(i); });
    }
    nota(kNote[1]);
    nota(kNote[2]);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));
    l->addWidget(m_status, riga++, 0, 1, 4);
    m_progressBar1 = new QProgressBar(this);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setRange(0, 12);
    m_progressBar1->setValue(0);
    l->addWidget(m_progressBar1, riga++, 0, 1, 4);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("btChiudi"));
    chiudi->setAutoDefault(false);
    l->addWidget(chiudi, riga, 3);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::close);
    // A pick in the list chooses the agent; the combo takes no typing.
    connect(m_dbCombo1, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { m_agente = i; });
}

db::Database& TrasfAge::db() { return m_db ? *m_db : common::DbPrincipale; }

void TrasfAge::Form_Load()
{
    // The combo is filled in the order of m_agenti, so a combo index can be used directly on the
    // list. Sorting or filtering one without the other would pick the wrong agent.
    m_agenti = CaricaAgenti(db());
    m_dbCombo1->clear();
    for (const AgenteElenco& a : m_agenti) m_dbCombo1->addItem(a.RAGSOC);
    // Filling the combo does not emit activated, so the index is set by hand, to the first entry
    // that the combo shows by itself.
    m_agente = m_agenti.isEmpty() ? -1 : 0;
    m_option1[0]->setChecked(true);
    option1Click();
}

void TrasfAge::option1Click()
{
    // Export with no agents gives esportabile false: both rows and the combo are off and the
    // status line says why. Choosing import then enables row 1 and removes that message.
    const bool esporta = m_option1[0]->isChecked();
    // With no agent to choose there is nothing to export: the row stays off and says why.
    const bool esportabile = esporta && m_agente >= 0;
    abilitaRiga(0, esportabile);
    m_dbCombo1->setEnabled(esportabile);
    abilitaRiga(1, !esporta);
    if (esporta && m_agente < 0) m_status->setText(kNessunAgente);
    else if (m_status->text() == kNessunAgente) m_status->clear();
}

void TrasfAge::abilitaRiga(int i, bool abilitata)
{
    m_text1[i]->setEnabled(abilitata);
    m_btSfoglia[i]->setEnabled(abilitata);
    m_btEsegui[i]->setEnabled(abilitata);
}

void TrasfAge::btSfogliaClick(int i)
{
    const QString scelta = common::DirSelector().Apri(
        QStringLiteral("Scegliere la cartella contenente il DB di Ordivo"));
    // An empty choice leaves the folder already typed in place.
    if (!scelta.isEmpty()) m_text1[i]->setText(scelta);
}

void TrasfAge::btEseguiClick(int i)
{
    // Only a missing folder is caught here; whether the one given can be used is left to the
    // transfer.
    if (m_text1[i]->text().isEmpty()) {
        ui::prompter().msgBox("Non è stata indicata la cartella " +
                                  QString::fromUtf8(kCartellaMancante[i]),
                              ui::vbOKOnly);
        return;
    }
    if (i == 0) EsportaDatiAgente();
    else ImportaDatiAgente();
}

// Both callbacks capture this window, so they must not be kept beyond its life; here they serve
// one synchronous run.
TransferProgress TrasfAge::avanzamento()
{
    return {[this](const QString& s) {
                m_status->setText(s);
                // The run keeps the event loop busy, so without an immediate repaint the new text
                // might not show until the end.
                m_status->repaint();
            },
            [this](int v) { m_progressBar1->setValue(v); }};
}

void TrasfAge::EsportaDatiAgente()
{
    // Guards m_agenti.at() below, which must not be given -1.
    if (m_agente < 0) return;
    QString messaggio;
    bool fatto = false;
    {
        // The inner block ends the wait cursor before any message box about the outcome opens.
        ui::WaitCursor attesa;
        // The namespace is needed: the method of the same name would otherwise hide the free
        // function.
        fatto = exchange::EsportaDatiAgente(db(), m_text1[0]->text(),
                                            m_agenti.at(m_agente).CODAGE, ui::prompter(),
                                            avanzamento(), messaggio);
    }
    // On failure the window stays open with the folder still filled in, ready for another try; on
    // success it closes without a message.
    if (!fatto) {
        m_status->clear();
        ui::prompter().msgBox(messaggio, ui::vbCritical);
        return;
    }
    close();
}

void TrasfAge::ImportaDatiAgente()
{
    // Import counts its steps on a longer scale than the one set at construction, so the range
    // changes before the first step is reported.
    m_progressBar1->setRange(0, 20);
    // Import also runs with no agents in the archive, in which case the code passed is empty.
    const QString codAge = m_agente >= 0 ? m_agenti.at(m_agente).CODAGE : QString();
    QString messaggio;
    const bool fatto = exchange::ImportaDatiAgente(db(), m_text1[1]->text(), codAge,
                                                   ui::prompter(), avanzamento(), messaggio);
    // An empty messaggio means there is nothing to tell, whatever the result. Unlike export,
    // import leaves the window open in every case.
    if (messaggio.isEmpty()) return;
    // The missing agent file is recognised by comparing texts, so the logic has to return
    // kNessunFileAgente unchanged; with anything added it would be shown as a critical error.
    const int stile = fatto                             ? ui::vbExclamation
                      : messaggio == kNessunFileAgente ? ui::vbOKOnly
                                                       : ui::vbCritical;
    ui::prompter().msgBox(messaggio, stile);
}

}  // namespace ordivo::exchange
