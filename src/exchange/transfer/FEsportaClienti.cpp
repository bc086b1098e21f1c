// The window lists the steps, keeps the first one marked, asks for the file and shows each
// step's status as the logic reports it.
#include "exchange/transfer/FEsportaClienti.h"

#include "exchange/transfer/FEsportaClientiLogic.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::exchange {

namespace {
// Lets the user choose export steps, asks for a target file and runs the client export with live
// status. Opening stores the notes, refills the list and then runs the dialog. The list's row
// order is the link to the logic: row number, choice flag and reported step share one index.
// Filling the list and exporting both block its signals, so only the user's own clicks reach the
// check-mark handler.
constexpr int kColDescrizione = 0, kColStato = 1;
}

FEsportaClienti& FEsportaClienti::instance()
{
    return ui::SharedInstance<FEsportaClienti>::get();
}

void FEsportaClienti::Apri(const QString& pNote)
{
    FEsportaClienti& w = instance();
    w.m_noteEsportazione = pNote;
    // Runs at each opening, so the list starts with every step checked and no status.
    w.Form_Load();
    // exec() deletes the dialog when it returns, because delete-on-close is set; w must not be
    // used after this line.
    w.exec();
}

FEsportaClienti::FEsportaClienti(db::Database* database, const QString& stampe, QWidget* parent)
    : QDialog(parent), m_db(database), m_stampe(stampe)
{
    setObjectName(QStringLiteral("FEsportaClienti"));
    setWindowTitle(QStringLiteral("Esportazione clienti"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    m_lvwTask = new QTreeWidget(this);
    m_lvwTask->setObjectName(QStringLiteral("lvwTask"));
    m_lvwTask->setRootIsDecorated(false);
    m_lvwTask->setMinimumWidth(420);
    l->addWidget(m_lvwTask);
    auto* pulsanti = new QHBoxLayout;
    const char* testi[] = {"&Esporta", "&Chiudi"};
    for (int i = 0; i < 2; ++i) {
        m_puls[i] = new QPushButton(QString::fromUtf8(testi[i]), this);
        m_puls[i]->setObjectName(QStringLiteral("Puls_%1").arg(i));
        // Keeps Enter from starting the export or closing the window by way of an automatic
        // default button.
        m_puls[i]->setAutoDefault(false);
        pulsanti->addWidget(m_puls[i]);
    }
    l->addLayout(pulsanti);
    connect(m_puls[0], &QPushButton::clicked, this, [this] { EsportaClientiFiltrati(); });
    connect(m_puls[1], &QPushButton::clicked, this, &QDialog::close);
    connect(m_lvwTask, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int) { itemChanged(item); });
}

// A database given to the constructor wins; otherwise the program's main one is used.
db::Database& FEsportaClienti::db() { return m_db ? *m_db : common::DbPrincipale; }

void FEsportaClienti::Form_Load()
{
    common::CentraForm(*this);
    // Setting flags and check states would otherwise call itemChanged for rows still being built.
    const QSignalBlocker quiet(m_lvwTask);
    m_lvwTask->clear();
    m_lvwTask->setColumnCount(2);
    m_lvwTask->setHeaderLabels({QStringLiteral("Descrizione"), QStringLiteral("Stato")});
    // At a width of 420 this leaves 400, split into 240 and 160.
    const int w = m_lvwTask->width() - 20;
    m_lvwTask->header()->resizeSection(kColDescrizione, w * 6 / 10);
    m_lvwTask->header()->resizeSection(kColStato, w * 4 / 10);
    for (const PassoEsportazione& p : CaricaPassi()) {
        auto* item = new QTreeWidgetItem(m_lvwTask, {p.DescrPasso, QString()});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(kColDescrizione, Qt::Checked);
    }
}

// Restoring the mark emits the signal again, but the second call finds the row checked and stops
// there.
void FEsportaClienti::itemChanged(QTreeWidgetItem* item)
{
    // The clients themselves are always exported.
    if (m_lvwTask->indexOfTopLevelItem(item) == 0
        && item->checkState(kColDescrizione) != Qt::Checked)
        item->setCheckState(kColDescrizione, Qt::Checked);
}

void FEsportaClienti::EsportaClientiFiltrati()
{
    // Held to the end of the method, because each status text written during the export would also
    // emit itemChanged.
    const QSignalBlocker quiet(m_lvwTask);
    QList<bool> scelti;
    for (int i = 0; i < m_lvwTask->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_lvwTask->topLevelItem(i);
        item->setText(kColStato, QString());
        // One flag per step, in list order; the first is true because its mark cannot be removed.
        scelti << (item->checkState(kColDescrizione) == Qt::Checked);
    }
    m_lvwTask->repaint();
    ui::FileDialogRequest richiesta;
    richiesta.filter = QStringLiteral("file trasferimento ordivo (*.ovy)|*.ovy");
    richiesta.fileName = QStringLiteral("clienti.ovy");
    richiesta.defaultExt = QStringLiteral("ovy");
    richiesta.confirmOverwrite = true;
    const std::optional<QString> percorso = ui::prompter().saveFile(richiesta);
    // Cancelling leaves the marks as they are, but the old statuses are already cleared.
    if (!percorso || percorso->isEmpty()) return;
    QString errore;
    int clienti = -1;
    {
        // The inner block ends the wait cursor before a message box opens.
        ui::WaitCursor attesa;
        clienti = exchange::EsportaClientiFiltrati(
            db(), m_stampe.isEmpty() ? schema::scratchPath() : m_stampe, *percorso, scelti,
            m_noteEsportazione,
            [this](int passo, const QString& stato) {
                m_lvwTask->topLevelItem(passo)->setText(kColStato, stato);
                // The export runs inside this click, with no return to the event loop, so the new
                // status must be painted at once.
                m_lvwTask->repaint();
            },
            errore);
    }
    // Only a negative count means failure, with the reason in errore; 0 clients still counts as a
    // completed export.
    if (clienti < 0) {
        ui::prompter().msgBox(errore, ui::vbOKOnly);
        return;
    }
    ui::prompter().msgBox(MessaggioCompletato(clienti), ui::vbInformation);
}

}  // namespace ordivo::exchange
