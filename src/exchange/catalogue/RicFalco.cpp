// The window reads the folder and the method, runs the import and shows what it gave; the
// import itself is logic.
#include "exchange/catalogue/RicFalco.h"

#include "exchange/catalogue/RicFalcoLogic.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "reports/RiepilogoImportazione.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace ordivo::exchange::catalogue {

namespace {

template <class T>
T* chiamato(T* w, const char* nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

constexpr const char* kMetodi[] = {"Relazione cliente/ditta", "Prodotti", "Entrambi"};

}  // namespace

void RicFalco::Apri()
{
    RicFalco& w = ui::SharedInstance<RicFalco>::get();
    w.Form_Load();
    w.exec();
}

RicFalco::RicFalco(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RicFalco"));
    setWindowTitle(QStringLiteral("Importazione Ordini da Catalogo Falco"));
    auto* l = new QGridLayout(this);
    auto* titolo = chiamato(
        new QLabel(QStringLiteral("Caricamento Ordini da \"Catalogo Falco\""), this), "titolo");
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    l->addWidget(titolo, 0, 0, 1, 3);
    l->addWidget(chiamato(new QLabel(QStringLiteral("Cartella che contiene gli ordini  ricevuti"),
                                     this),
                          "Label4"),
                 1, 0, 1, 3);
    Nome = chiamato(new QLineEdit(this), "Nome");
    PulsDir = chiamato(new QPushButton(QStringLiteral("Sfoglia"), this), "PulsDir");
    PulsDir->setAutoDefault(false);
    l->addWidget(Nome, 2, 0, 1, 2);
    l->addWidget(PulsDir, 2, 2);
    l->addWidget(chiamato(new QLabel(QStringLiteral("Calcola provvigioni da:"), this), "Label1"),
                 3, 0, 1, 3);
    m_metodi = new QButtonGroup(this);
    auto* metodi = new QHBoxLayout;
    for (int i = 0; i < int(Option1.size()); ++i) {
        Option1[size_t(i)] = new QRadioButton(QString::fromUtf8(kMetodi[i]), this);
        Option1[size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        m_metodi->addButton(Option1[size_t(i)], i);
        metodi->addWidget(Option1[size_t(i)]);
    }
    l->addLayout(metodi, 4, 0, 1, 3);
    Label3 = chiamato(new QLabel(QStringLiteral("Elaborazione in corso, attendere..."), this),
                      "Label3");
    Label3->setStyleSheet(QStringLiteral("color: red;"));
    Label3->hide();
    l->addWidget(Label3, 5, 0, 1, 3);
    BtImporta = chiamato(new QPushButton(QStringLiteral("Importa"), this), "BtImporta");
    btChiudi = chiamato(new QPushButton(QStringLiteral("Chiudi"), this), "btChiudi");
    BtImporta->setDefault(true);
    btChiudi->setAutoDefault(false);
    l->addWidget(BtImporta, 6, 1);
    l->addWidget(btChiudi, 6, 2);
    Timer1 = new QTimer(this);

    connect(PulsDir, &QPushButton::clicked, this, [this] { PulsDir_Click(); });
    connect(m_metodi, &QButtonGroup::idClicked, this, [this](int i) { m_metodoProvv = i; });
    connect(BtImporta, &QPushButton::clicked, this, [this] { BtImporta_Click(); });
    connect(btChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(Timer1, &QTimer::timeout, this, [this] { m_attesa = false; });
}

void RicFalco::Form_Load()
{
    common::CentraForm(*this);
    const ImpostazioniRicFalco i = LeggiImpostazioni();
    Nome->setText(i.cartella);
    m_metodoProvv = i.metodoProvv;
    Option1[size_t(m_metodoProvv)]->setChecked(true);
    Timer1->start(IntervalloTimer1);
}

void RicFalco::PulsDir_Click()
{
    const QString scelta =
        DirSel.Apri(QStringLiteral("Scegliere la cartella contenente gli ordini da importare"));
    if (!scelta.isEmpty())
        Nome->setText(scelta);
}

// Until the timer's next tick, the window's events handled meanwhile.
void RicFalco::attendi()
{
    m_attesa = true;
    while (m_attesa)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Nothing but the waits runs while the import works: a second run or closing the window in the
// middle of one would act on a transaction still open.
void RicFalco::occupato(bool si)
{
    m_inCorso = si;
    Label3->setVisible(si);
    for (QWidget* w : {static_cast<QWidget*>(Nome), static_cast<QWidget*>(PulsDir),
                       static_cast<QWidget*>(BtImporta), static_cast<QWidget*>(btChiudi)})
        w->setEnabled(!si);
    for (QRadioButton* o : Option1)
        o->setEnabled(!si);
}

void RicFalco::BtImporta_Click()
{
    const CartellaOrdini cartella = EsaminaCartella(Nome->text());
    if (!cartella.messaggio.isEmpty()) {
        ui::prompter().msgBox(cartella.messaggio, ui::vbOKOnly);
        return;
    }
    occupato(true);
    repaint();
    ui::ImpostaClessidra(true);
    EsitoImportazione esito;
    try {
        ScriviImpostazioni({Nome->text(), m_metodoProvv});
        OpzioniImportazione o;
        o.metodoProvv = m_metodoProvv;
        o.ivaBase = common::ParametriFiscali.IVA;
        o.attesa = [this] { attendi(); };
        esito = ImportaOrdiniCatalogo(common::DbPrincipale, cartella.file, o);
    } catch (const std::exception& e) {
        occupato(false);
        ui::ImpostaClessidra(false);
        ui::prompter().msgBox(QStringLiteral("Errore durante l'importazione degli ordini\r\r") +
                                  QString::fromUtf8(e.what()),
                              ui::vbCritical);
        return;
    }
    attendi();
    ui::ImpostaClessidra(false);
    if (const QString scartati = MessaggioScartati(esito.scartati); !scartati.isEmpty())
        ui::prompter().msgBox(scartati, ui::vbExclamation);
    if (esito.righeRiepilogo > 0)
        reports::MostraRiepilogoImportazione();
    occupato(false);
    accept();
}

void RicFalco::done(int result)
{
    if (m_inCorso)
        return;
    Timer1->stop();
    ui::ImpostaClessidra(false);
    QDialog::done(result);
}

}  // namespace ordivo::exchange::catalogue
