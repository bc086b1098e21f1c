// Mendalo opens the archive itself, with its own connection, beside any program using it.
#include "tools/mendalo/FrmPrinc.h"

#include "tools/mendalo/FrmRepair.h"

#include "schema/VersioneDB.h"

#include "platform/db/Error.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace ordivo::mendalo {

namespace {

void messaggio(const QString& testo)
{
    ui::prompter().msgBox(testo, ui::vbInformation);
}

}  // namespace

FrmPrinc::FrmPrinc(const QString& cartella, const QString& versioneMaster, QWidget* parent)
    : QWidget(parent), CartellaArchivi(cartella), VersioneMaster(versioneMaster)
{
    setObjectName(QStringLiteral("FrmPrinc"));
    setWindowTitle(QStringLiteral("Ordivo Win 2001 - Gestione Archivi"));
    auto* LTit = new QLabel(QStringLiteral(
        "Questa utility permette di gestire gli archivi usati da Ordivo e correggere eventuali "
        "errori di allineamento dei dati recuperando la corretta funzionalità del programma."));
    LTit->setWordWrap(true);
    TxtPath = new QLineEdit;
    TxtPath->setObjectName(QStringLiteral("TxtPath"));
    TxtPath->installEventFilter(this);
    PulsDir = new QPushButton(QStringLiteral("Sfoglia"));
    PulsDir->setObjectName(QStringLiteral("PulsDir"));
    PulsApri = new QPushButton(QStringLiteral("Apri DB"));
    PulsApri->setObjectName(QStringLiteral("PulsApri"));
    LDescr1 = new QLabel(QStringLiteral("Versione Rilevata"));
    LDescr1->setObjectName(QStringLiteral("LDescr1"));
    Puls0 = new QPushButton(QStringLiteral("Analisi Struttura"));
    Puls0->setObjectName(QStringLiteral("Puls0"));
    Puls1 = new QPushButton(QStringLiteral("Imposta Numero Versione"));
    Puls1->setObjectName(QStringLiteral("Puls1"));
    PulsFine = new QPushButton(QStringLiteral("Chiudi"));
    PulsFine->setObjectName(QStringLiteral("PulsFine"));

    auto* percorso = new QHBoxLayout;
    percorso->addWidget(new QLabel(QStringLiteral("Path Archivi")));
    percorso->addWidget(TxtPath, 1);
    percorso->addWidget(PulsDir);
    percorso->addWidget(PulsApri);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(Puls0);
    pulsanti->addWidget(Puls1);
    pulsanti->addStretch();
    pulsanti->addWidget(PulsFine);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LTit);
    layout->addLayout(percorso);
    layout->addWidget(LDescr1);
    layout->addLayout(pulsanti);

    connect(PulsDir, &QPushButton::clicked, this, [this] { onPulsDir(); });
    connect(PulsApri, &QPushButton::clicked, this, [this] { onPulsApri(); });
    connect(Puls0, &QPushButton::clicked, this, [this] { onAnalisiStruttura(); });
    connect(Puls1, &QPushButton::clicked, this, [this] { onImpostaVersione(); });
    connect(PulsFine, &QPushButton::clicked, this, [this] { close(); });

    resize(620, 200);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    ImpostaStatoArchivio(false);
    TxtPath->setText(CartellaArchivi);
}

FrmPrinc::~FrmPrinc() = default;

QString FrmPrinc::VersioneDb()
{
    return schema::LeggiVersioneDB(DbArchivio);
}

void FrmPrinc::ImpostaStatoArchivio(bool aperto)
{
    ArchivioAperto = aperto;
    Puls0->setEnabled(aperto);
    Puls1->setEnabled(aperto);
    PulsApri->setText(aperto ? QStringLiteral("Chiudi DB") : QStringLiteral("Apri DB"));
    if (aperto)
        LDescr1->setText(QStringLiteral("Versione DB Rilevata --->") + VersioneDb());
    LDescr1->setVisible(aperto);
    TxtPath->setEnabled(!aperto);
    PulsDir->setEnabled(!aperto);
}

void FrmPrinc::onPulsDir()
{
    const QString scelta =
        DirSel.Apri(QStringLiteral("Scegliere la cartella contenente il DB di Ordivo"));
    if (!scelta.isEmpty())
        TxtPath->setText(scelta);
}

bool FrmPrinc::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxtPath && event->type() == QEvent::FocusOut)
        onPathLasciato();
    return QWidget::eventFilter(watched, event);
}

void FrmPrinc::onPathLasciato()
{
    // The box's own text is tested: that is the folder "Apri DB" will open.
    if (TxtPath->isEnabled() && !archivioPresente(TxtPath->text()))
        messaggio(QStringLiteral("PathDb non valido!"));
}

void FrmPrinc::onPulsApri()
{
    if (ArchivioAperto) {
        DbArchivio.close();
        ImpostaStatoArchivio(false);
        return;
    }
    try {
        ui::WaitCursor wait;
        DbArchivio = db::Database::open(archivioDellaCartella(TxtPath->text()));
        m_guardia.azzera();  // another archive gets a copy of its own
        ImpostaStatoArchivio(true);
        CartellaArchivi = TxtPath->text();
    } catch (const ordivo::Error& e) {
        DbArchivio = db::Database();
        ImpostaStatoArchivio(false);
        messaggio(QStringLiteral("Impossibile aprire il database.\r")
                  + QString::fromUtf8(e.what()));
    }
}

void FrmPrinc::onAnalisiStruttura()
{
    messaggio(QStringLiteral("Attenzione !!! Prima di effettuare correzioni sul database e "
                             "fortemente consigliato di effettuare una copia dello stesso."));
    try {
        DbMaster = db::Database();
        DbMaster = db::Database::open(percorsoMaster(), {.readOnly = true});
    } catch (const ordivo::Error& e) {
        messaggio(QStringLiteral("Problemi nell'aperture del DB Master.\r")
                  + QString::fromUtf8(e.what()));
        return;
    }
    if (VersioneMaster.isEmpty()) {
        messaggio(QStringLiteral("Impossibile ricavare la versione di riferimento del nel Db "
                                 "Master.\r"));
        return;
    }
    try {
        if (const QString avviso = AvvisoVersioni(VersioneMaster, VersioneDb());
            !avviso.isEmpty())
            messaggio(avviso);
    } catch (const db::Error& e) {
        messaggio(QString::fromUtf8(e.what()));
        return;
    }
    FrmRepair repair(DbArchivio, DbMaster, CartellaArchivi, m_guardia, this);
    repair.exec();
}

void FrmPrinc::onImpostaVersione()
{
    const std::optional<QString> risposta = ui::prompter().inputBox(
        QStringLiteral("Immettere la versione (formato A.XX oppure O per azzerare) "));
    if (!risposta || risposta->isEmpty())
        return;
    if (const std::optional<QString> nuova = ImpostaNumeroVersione(
            DbArchivio, CartellaArchivi, *risposta, m_guardia, ui::prompter()))
        LDescr1->setText(QStringLiteral("Versione DB Rilevata --->") + *nuova);
}

}  // namespace ordivo::mendalo
