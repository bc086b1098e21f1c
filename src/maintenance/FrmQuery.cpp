// The archive is copied aside before a file runs; the list shows each statement's state as
// the run reaches it.
#include "maintenance/FrmQuery.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/script/WidgetObject.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::maintenance {

namespace {

const char* const kIntroduzione =
    "Questo modulo consente l'esecuzione di procedure personalizzate per correggere gli "
    "archivi.  Occorre specificare il percorso del  il file fornito dalla Brivel...";

void ridisegna()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

FrmQuery::FrmQuery(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmQuery"));
    setWindowTitle(QStringLiteral("Correzione Dati"));
    WSC.setLanguage(QStringLiteral("VBScript"));
    costruisci();
    ImpostaPagina(TipoFile::Nessuno);
    resize(640, 480);
}

void FrmQuery::costruisci()
{
    auto* FrmHide = new QGroupBox(this);
    FrmHide->setObjectName(QStringLiteral("FrmHide"));
    TxtFile = new QLineEdit(FrmHide);
    TxtFile->setObjectName(QStringLiteral("TxtFile"));
    TxtFile->setReadOnly(true);
    auto* PulsSfoglia = new QPushButton(QStringLiteral("..."), FrmHide);
    PulsSfoglia->setObjectName(QStringLiteral("PulsSfoglia"));
    PulsSfoglia->setToolTip(QStringLiteral("Sfoglia"));
    PulsSfoglia->setAutoDefault(false);
    auto* fileLayout = new QHBoxLayout(FrmHide);
    fileLayout->addWidget(new QLabel(QStringLiteral("File Correzioni"), FrmHide));
    fileLayout->addWidget(TxtFile, 1);
    fileLayout->addWidget(PulsSfoglia);

    SSTab = new QStackedWidget(this);
    SSTab->setObjectName(QStringLiteral("SSTab"));
    auto* introduzione = new QLabel(QString::fromUtf8(kIntroduzione), SSTab);
    introduzione->setWordWrap(true);
    introduzione->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    SSTab->addWidget(introduzione);

    auto* statement = new QWidget(SSTab);
    auto* intestazione = new QFormLayout;
    LblNumero = new QLabel(statement);
    LblNumero->setObjectName(QStringLiteral("LblNumero"));
    LblData = new QLabel(statement);
    LblData->setObjectName(QStringLiteral("LblData"));
    LblTitolo = new QLabel(statement);
    LblTitolo->setObjectName(QStringLiteral("LblTitolo"));
    intestazione->addRow(QStringLiteral("Num."), LblNumero);
    intestazione->addRow(QStringLiteral("Data"), LblData);
    intestazione->addRow(QStringLiteral("Titolo"), LblTitolo);
    LstVw = new QTreeWidget(statement);
    LstVw->setObjectName(QStringLiteral("LstVw"));
    LstVw->setRootIsDecorated(false);
    LstVw->setHeaderLabels({QStringLiteral("Nm."), QStringLiteral("Descrizione"),
                            QStringLiteral("Stato")});
    LstVw->setColumnWidth(0, 33);   // 500 twips
    LstVw->setColumnWidth(1, 392);  // 5,880 twips
    LstVw->setColumnWidth(2, 79);   // 1,180 twips
    auto* statementLayout = new QVBoxLayout(statement);
    statementLayout->addLayout(intestazione);
    statementLayout->addWidget(LstVw, 1);
    SSTab->addWidget(statement);

    auto* script = new QWidget(SSTab);
    TxtDescr = new QPlainTextEdit(script);
    TxtDescr->setObjectName(QStringLiteral("TxtDescr"));
    TxtDescr->setReadOnly(true);
    LstStato = new StatusList(script);
    LstStato->setObjectName(QStringLiteral("LstStato"));
    auto* scriptLayout = new QVBoxLayout(script);
    scriptLayout->addWidget(TxtDescr, 1);
    scriptLayout->addWidget(LstStato, 1);
    SSTab->addWidget(script);

    PulsEsegui = new QPushButton(QStringLiteral("Esegui"), this);
    PulsEsegui->setObjectName(QStringLiteral("PulsEsegui"));
    auto* PulsChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    PulsChiudi->setObjectName(QStringLiteral("PulsChiudi"));
    PulsChiudi->setAutoDefault(false);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(PulsEsegui);
    pulsanti->addWidget(PulsChiudi);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FrmHide);
    layout->addWidget(SSTab, 1);
    layout->addLayout(pulsanti);

    connect(PulsSfoglia, &QPushButton::clicked, this, [this] { PulsSfoglia_Click(); });
    connect(PulsEsegui, &QPushButton::clicked, this, [this] { PulsEsegui_Click(); });
    connect(PulsChiudi, &QPushButton::clicked, this, &FrmQuery::reject);
}

void FrmQuery::Apri()
{
    ui::prompter().msgBox(
        QStringLiteral("Attenzione !!!\rPrima di eseguire qualsiasi operazione è consiglibile "
                       "effettuare una copia degli archivi.\rInoltre, se si lavora in rete, "
                       "assicurarsi che questi non siano utilizzati da qualche altra macchina."),
        ui::vbInformation);
    FrmQuery& window = ui::SharedInstance<FrmQuery>::get();
    common::CentraForm(window);
    window.exec();
}

void FrmQuery::ImpostaPagina(TipoFile tipo)
{
    TipoFile_ = tipo;
    SSTab->setCurrentIndex(static_cast<int>(tipo));
}

bool FrmQuery::CaricaLista(const QString& NmFile)
{
    LstVw->clear();
    m_voci.clear();
    const CorrezioneStandard file = maintenance::CaricaLista(NmFile);
    // Each value read shows at once, as it always did: a later empty one leaves the rest.
    if (!file.numero.isEmpty())
        LblNumero->setText(file.numero);
    if (!file.data.isEmpty())
        LblData->setText(file.data);
    if (!file.titolo.isEmpty())
        LblTitolo->setText(file.titolo);
    if (!file.valida)
        return false;
    m_voci = file.voci;
    for (const VoceCorrezione& voce : m_voci)
        new QTreeWidgetItem(LstVw, {QString::number(voce.numero), voce.descrizione, voce.stato});
    return true;
}

void FrmQuery::PulsSfoglia_Click()
{
    ui::FileDialogRequest richiesta;
    richiesta.filter = QStringLiteral(
        "File correzioni db Ordivo (*.ovc;*.ovz)|*.ovc;*.ovz|File correzione standard "
        "(*.ovc)|*.ovc|File correzione avanzato (*.ovz)|*.ovz|");
    richiesta.mustExist = true;
    const std::optional<QString> scelto = ui::prompter().openFile(richiesta);
    if (!scelto || !QFileInfo(*scelto).isFile())
        return;
    TxtFile->setText(*scelto);
    switch (TipoDelFile(*scelto)) {
    case TipoFile::Standard:
        if (CaricaLista(*scelto)) {
            ImpostaPagina(TipoFile::Standard);
        } else {
            ui::prompter().msgBox(
                QStringLiteral("Problemi durante l'apertura del file correzioni."),
                ui::vbInformation);
            LstVw->clear();
            m_voci.clear();
        }
        break;
    case TipoFile::Avanzato: {
        QString descrizione;
        try {
            if (!PreparaCorrezioneAvanzata(WSC, *scelto,
                                           std::make_shared<script::WidgetObject>(this),
                                           descrizione, common::DbPrincipale))
                return;
        } catch (const ordivo::Error& e) {
            ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbInformation);
            return;
        }
        TxtDescr->setPlainText(descrizione);
        LstStato->clear();
        ImpostaPagina(TipoFile::Avanzato);
        break;
    }
    case TipoFile::Nessuno:
        break;
    }
}

void FrmQuery::mostraVoce(int i)
{
    QTreeWidgetItem* item = LstVw->topLevelItem(i);
    if (!item)
        return;
    item->setText(2, m_voci.at(i).stato);
    LstVw->setCurrentItem(item);
    LstVw->scrollToItem(item);
    ridisegna();
}

void FrmQuery::PulsEsegui_Click()
{
    if (TipoFile_ == TipoFile::Nessuno)
        return;
    if (TxtFile->text().isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Specificare il file delle correzioni"),
                              ui::vbInformation);
        return;
    }
    if (ui::prompter().msgBox(QStringLiteral("Proseguire con l'esecuzione ?"),
                              ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return;
    PulsEsegui->setEnabled(false);
    bool riuscito = false;
    QString errore;
    std::optional<script::ScriptError> erroreScript;
    {
        ui::WaitCursor attesa;
        errore = CopiaSicurezzaCorrezioni(common::DbPrincipale);
        if (!errore.isEmpty()) {
            PulsEsegui->setEnabled(true);
            ui::prompter().msgBox(errore, ui::vbCritical);
            return;
        }
        if (TipoFile_ == TipoFile::Standard) {
            const EsitoCorrezioni esito = EseguiCorrezioni(common::DbPrincipale, m_voci,
                                                           ui::prompter(),
                                                           [this](int i) { mostraVoce(i); });
            riuscito = esito.ok;
            errore = esito.ultimoErrore;
        } else {
            erroreScript = EseguiScript(WSC);
            riuscito = !erroreScript;
            if (erroreScript)
                errore = erroreScript->description();
            PulsEsegui->setEnabled(true);
        }
    }
    if (riuscito)
        ui::prompter().msgBox(MessaggioRiuscita(), ui::vbInformation);
    else
        ui::prompter().msgBox(MessaggioFallimento(errore, erroreScript ? &*erroreScript : nullptr),
                              ui::vbInformation);
}

}  // namespace ordivo::maintenance
