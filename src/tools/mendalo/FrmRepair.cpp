// The checks run on the window's thread one after the other; between them the window takes
// its pending input, so "Chiudi" stops a run before the next task.
#include "tools/mendalo/FrmRepair.h"

#include "tools/mendalo/FrmCorr.h"
#include "tools/mendalo/FrmPrincLogic.h"
#include "tools/mendalo/FrmRepairLogicCorrStruttura.h"
#include "tools/mendalo/FrmRepairLogicControlli.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::mendalo {

namespace {

constexpr int kChiaveRole = Qt::UserRole;
constexpr int kIconaRole = Qt::UserRole + 1;

QIcon icona(const QString& chiave)
{
    QStyle* s = QApplication::style();
    if (chiave == QLatin1String("VERIFICATO_OK"))
        return s->standardIcon(QStyle::SP_DialogApplyButton);
    if (chiave == QLatin1String("PROBLEMI")) return s->standardIcon(QStyle::SP_MessageBoxWarning);
    if (chiave == QLatin1String("IN_CORSO")) return s->standardIcon(QStyle::SP_BrowserReload);
    return s->standardIcon(QStyle::SP_MediaPlay);
}

}  // namespace

FrmRepair::FrmRepair(db::Database& archivio, db::Database& master, const QString& cartella,
                     GuardiaModifiche& guardia, QWidget* parent)
    : QDialog(parent), m_archivio(archivio), m_master(master), m_cartella(cartella),
      m_guardia(guardia)
{
    ui::WaitCursor wait;
    setObjectName(QStringLiteral("FrmRepair"));
    setWindowTitle(QStringLiteral("Manutenzione Archivi"));
    LstTask = new QTreeWidget;
    LstTask->setObjectName(QStringLiteral("LstTask"));
    LstTask->setRootIsDecorated(false);
    LstTask->setContextMenuPolicy(Qt::CustomContextMenu);
    m_frmCorr = new FrmCorr;
    FrmStruct = new QWidget;
    FrmStruct->setObjectName(QStringLiteral("FrmStruct"));
    LstStruct = new QTreeWidget;
    LstStruct->setObjectName(QStringLiteral("LstStruct"));
    LstStruct->setRootIsDecorated(false);
    auto* strutturaLayout = new QVBoxLayout(FrmStruct);
    strutturaLayout->addWidget(new QLabel(QStringLiteral("Risoluzione Problemi Struttura")));
    strutturaLayout->addWidget(LstStruct, 1);
    m_area = new QStackedWidget;
    m_area->addWidget(LstTask);
    m_area->addWidget(m_frmCorr);
    m_area->addWidget(FrmStruct);
    FrmLog = new QWidget;
    LblStat = new QLabel;
    LblStat->setObjectName(QStringLiteral("LblStat"));
    (new QVBoxLayout(FrmLog))->addWidget(LblStat);
    TxtDett = new QPlainTextEdit;
    TxtDett->setObjectName(QStringLiteral("TxtDett"));
    TxtDett->setReadOnly(true);
    TxtDett->setMaximumHeight(80);
    auto* pulsanti = new QHBoxLayout;
    const char* const captions[4] = {"Avvia Controllo", "Controlla", "Correggi", "Chiudi"};
    for (int i = 0; i < 4; ++i) {
        Puls[i] = new QPushButton(QString::fromUtf8(captions[i]));
        Puls[i]->setObjectName(QStringLiteral("Puls%1").arg(i));
        Puls[i]->setAutoDefault(false);
        pulsanti->addWidget(Puls[i]);
        connect(Puls[i], &QPushButton::clicked, this, [this, i] { onPuls(i); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_area, 1);
    layout->addWidget(FrmLog);
    layout->addWidget(TxtDett);
    layout->addLayout(pulsanti);

    MnLst = new QMenu(this);
    MnLst->setObjectName(QStringLiteral("MnLst"));
    connect(MnLst->addAction(QStringLiteral("Seleziona Tutti")), &QAction::triggered, this,
            [this] { m_elenco.selezionaTutti(); mostraStati(); });
    connect(MnLst->addAction(QStringLiteral("Seleziona solo questo")), &QAction::triggered,
            this, [this] { m_elenco.selezionaSoloQuesto(rigaSelezionata()); mostraStati(); });
    connect(MnLst->addAction(QStringLiteral("Inverti selezione fino in fondo")),
            &QAction::triggered, this,
            [this] { m_elenco.invertiFinoInFondo(rigaSelezionata()); mostraStati(); });
    connect(LstTask, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { onMenu(pos); });
    connect(LstTask, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (m_sync)
            return;
        const int riga = LstTask->indexOfTopLevelItem(item);
        if (riga >= 0 && riga < int(m_elenco.righe.size()))
            m_elenco.righe[riga].spuntata = item->checkState(0) == Qt::Checked;
    });
    connect(LstStruct, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (m_sync)
            return;
        const int riga = LstStruct->indexOfTopLevelItem(item);
        if (riga >= 0 && riga < int(m_struttura.size()))
            m_struttura[riga].spuntata = item->checkState(0) == Qt::Checked;
    });
    connect(LstTask, &QTreeWidget::currentItemChanged, this, [this] {
        if (const int riga = rigaSelezionata(); riga >= 0)
            TxtDett->setPlainText(m_elenco.taskDellaRiga(riga).Dettaglio);
    });

    resize(720, 520);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    CreaLista();
    CaricaTask();
    ImpostaModo(0);
}

FrmRepair::~FrmRepair() = default;

void FrmRepair::CreaLista()
{
    LstTask->setHeaderLabels({QStringLiteral("Azione"), QStringLiteral("Stato")});
    LstTask->header()->resizeSection(0, 480);
    LstTask->header()->resizeSection(1, 133);
    LstStruct->setHeaderLabels({QStringLiteral("Azione"), QStringLiteral("Stato")});
    LstStruct->header()->resizeSection(0, 267);
    LstStruct->header()->resizeSection(1, 100);
}

void FrmRepair::StrutturaTabella(int riga)
{
    mendalo::StrutturaTabella(m_master, m_archivio, m_elenco, riga);
}

void FrmRepair::AttivaCorrezioneStruttura()
{
    const int riga = rigaSelezionata();
    if (riga < 0)
        return;
    const int task = ElencoTask::Id(m_elenco.righe.at(riga).key);
    std::vector<RigaStruttura> righe =
        mendalo::AttivaCorrezioneStruttura(m_elenco.taskDellaRiga(riga));
    if (task == m_taskStruttura)
        riportaEsiti(righe, m_struttura);
    m_struttura = std::move(righe);
    m_taskStruttura = task;
    mostraStruttura();
}

void FrmRepair::mostraStruttura()
{
    m_sync = true;
    LstStruct->clear();
    for (const RigaStruttura& r : m_struttura) {
        auto* item = new QTreeWidgetItem(LstStruct, {r.testo, r.stato});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, r.spuntata ? Qt::Checked : Qt::Unchecked);
        item->setData(0, kChiaveRole, r.codice);
        item->setData(0, kIconaRole, r.icona);
        item->setIcon(0, icona(r.icona));
        item->setToolTip(1, r.dettaglio);
    }
    m_sync = false;
}

void FrmRepair::CaricaTask()
{
    m_elenco.CaricaTask(m_master);
    m_struttura.clear();
    m_taskStruttura = 0;
    mostraRighe();
}

void FrmRepair::mostraRighe()
{
    m_sync = true;
    LstTask->clear();
    for (const RigaTask& r : m_elenco.righe) {
        auto* item = new QTreeWidgetItem(LstTask, {r.testo, QString()});
        item->setData(0, kChiaveRole, r.key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    m_sync = false;
    mostraStati();
}

void FrmRepair::mostraStati()
{
    m_sync = true;
    for (int i = 0; i < LstTask->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = LstTask->topLevelItem(i);
        const QString stato = m_elenco.taskDellaRiga(i).Stato;
        item->setCheckState(0, m_elenco.righe[i].spuntata ? Qt::Checked : Qt::Unchecked);
        item->setText(1, didascaliaStato(stato));
        item->setData(0, kIconaRole, iconaStato(stato));
        item->setIcon(0, icona(iconaStato(stato)));
    }
    m_sync = false;
    LstTask->viewport()->update();
}

int FrmRepair::rigaSelezionata() const
{
    QTreeWidgetItem* item = LstTask->currentItem();
    return item && item->isSelected() ? LstTask->indexOfTopLevelItem(item) : -1;
}

void FrmRepair::ImpostaModo(int modo)
{
    ModoFinestra = modo;
    switch (modo) {
    case 0:
        m_area->setCurrentWidget(LstTask);
        for (int i = 0; i < int(m_elenco.righe.size()); ++i)
            m_elenco.ImpostaStato(i, QStringLiteral("START"));
        mostraStati();
        Puls[0]->setEnabled(true);
        Puls[0]->setText(QStringLiteral("Avvia Controllo"));
        Puls[1]->hide();
        Puls[2]->hide();
        FrmLog->show();
        LblStat->setText(QStringLiteral("Spuntare i controlli da effettuare"));
        TxtDett->hide();
        break;
    case 1:
        Puls[0]->setEnabled(false);
        FrmLog->show();
        LblStat->setText(QStringLiteral("Analisi dati in corso ..."));
        repaint();
        break;
    case 2:
        Puls[0]->setEnabled(true);
        Puls[0]->setText(QStringLiteral("Ripristina"));
        Puls[1]->show();
        Puls[2]->show();
        Puls[2]->setText(QStringLiteral("Dettagli"));
        TxtDett->show();
        FrmLog->hide();
        m_area->setCurrentWidget(LstTask);
        break;
    case 3:
        Puls[0]->setEnabled(true);
        Puls[0]->setText(QStringLiteral("Visualizza Lista"));
        Puls[2]->show();
        Puls[2]->setText(QStringLiteral("Esegui"));
        FrmLog->hide();
        break;
    }
}

void FrmRepair::onPuls(int indice)
{
    try {
        switch (indice) {
        case 0:
            if (ModoFinestra == 0)
                onAvviaControllo();
            else if (ModoFinestra == 2) {
                CaricaTask();
                ImpostaModo(0);
            } else if (ModoFinestra == 3)
                ImpostaModo(2);
            break;
        case 1:
            onControlla();
            break;
        case 2:
            if (ModoFinestra == 2)
                onDettagli();
            else if (ModoFinestra == 3)
                onEsegui();
            break;
        case 3:
            if (ModoFinestra == 1)
                InterrompiAnalisi = true;
            else
                accept();
            break;
        }
    } catch (const db::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbExclamation);
    }
}

void FrmRepair::onAvviaControllo()
{
    ImpostaModo(1);
    {
        ui::WaitCursor wait;
        PassiAnalisi passi;
        passi.mostraRiga = [this](int riga) {
            mostraStati();
            LblStat->setText(QStringLiteral("Analisi dati in corso ...\n[")
                             + m_elenco.righe.at(riga).testo + QStringLiteral("]"));
            if (QTreeWidgetItem* item = LstTask->topLevelItem(riga))
                LstTask->scrollToItem(item);
            repaint();
        };
        passi.eventi = [] { QCoreApplication::processEvents(); };
        passi.struttura = [this](int riga) { StrutturaTabella(riga); };
        if (AvviaControllo(m_archivio, m_elenco, InterrompiAnalisi, ui::prompter(), passi)) {
            mostraRighe();
            if (m_elenco.righe.empty())
                TxtDett->setPlainText(QStringLiteral("Nessun problema riscontrato"));
            else
                LstTask->setCurrentItem(LstTask->topLevelItem(0));
            LstTask->scrollToTop();
        }
    }
    ImpostaModo(2);
}

void FrmRepair::onControlla()
{
    const int riga = rigaSelezionata();
    if (riga < 0)
        return;
    ui::WaitCursor wait;
    ControlloItem(m_archivio, m_elenco, riga, [this](int r) { StrutturaTabella(r); });
    mostraStati();
    const DatiTask& task = m_elenco.taskDellaRiga(riga);
    TxtDett->setPlainText(task.Dettaglio);
    if (task.Tipo == QLatin1String("ST")) {
        AttivaCorrezioneStruttura();
        TxtDett->setPlainText(dettaglioConEsiti(task.Dettaglio, m_struttura));
    }
}

void FrmRepair::onDettagli()
{
    const int riga = rigaSelezionata();
    if (riga < 0)
        return;
    const DatiTask& task = m_elenco.taskDellaRiga(riga);
    if (task.Stato == QLatin1String("VER_OK") || task.Stato == QLatin1String("START")
        || task.Correggibile == QLatin1String("N"))
        return;
    if (task.Tipo.startsWith(QLatin1String("EN"))) {
        m_frmCorr->prepara(m_archivio, task, m_elenco.righe.at(riga).testo);
        m_area->setCurrentWidget(m_frmCorr);
    } else if (task.Tipo == QLatin1String("ST")) {
        m_area->setCurrentWidget(FrmStruct);
        AttivaCorrezioneStruttura();
    } else {
        return;
    }
    ImpostaModo(3);
}

void FrmRepair::onEsegui()
{
    const int riga = rigaSelezionata();
    if (riga < 0)
        return;
    const DatiTask task = m_elenco.taskDellaRiga(riga);
    const ContestoCorrezione ctx{m_archivio, m_cartella, m_guardia, ui::prompter()};
    if (task.Tipo.startsWith(QLatin1String("EN"))) {
        m_frmCorr->esegui(ctx, task);
    } else if (task.Tipo == QLatin1String("ST")) {
        {
            ui::WaitCursor wait;
            if (!GestisciCorrezioneStruttura(ctx, m_master, task, m_struttura))
                return;
        }
        mostraStruttura();
    } else {
        return;
    }
    onControlla();
}

void FrmRepair::onMenu(const QPoint& pos)
{
    MnLst->popup(LstTask->viewport()->mapToGlobal(pos));
}

void FrmRepair::closeEvent(QCloseEvent* event)
{
    // The close box during a run asks it to stop, as "Chiudi" does.
    if (ModoFinestra == 1) {
        InterrompiAnalisi = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void FrmRepair::reject()
{
    if (ModoFinestra == 1) {
        InterrompiAnalisi = true;
        return;
    }
    QDialog::reject();
}

}  // namespace ordivo::mendalo
