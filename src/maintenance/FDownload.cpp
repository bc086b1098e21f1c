// The update wizard's pages under a title band; every transfer is the session's, and the
// page buttons rest while one runs, so a step is never posted twice at once.
#include "maintenance/FDownload.h"

#include "common/CentraForm.h"
#include "common/OpenOnDesktop.h"
#include "common/ProgramState.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <climits>

namespace ordivo::maintenance {

namespace {

const char* const kTitoli[] = {"OrdivoWin - Aggiornamenti", "Autenticazione utente",
                               "Verifica versione", "Download Aggiornamenti",
                               "Pronto per l'installazione"};

QLabel* testo(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

FDownload::FDownload(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FDownload"));
    setWindowTitle(QStringLiteral("Download aggiornamenti"));
    setModal(true);
    setMinimumWidth(460);
    auto* outer = new QVBoxLayout(this);

    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("FrmTit"));
    band->setFrameShape(QFrame::StyledPanel);
    band->setBackgroundRole(QPalette::Base);
    band->setAutoFillBackground(true);
    m_tit = new QLabel(band);
    m_tit->setObjectName(QStringLiteral("LTit"));
    QFont bold = m_tit->font();
    bold.setBold(true);
    m_tit->setFont(bold);
    (new QHBoxLayout(band))->addWidget(m_tit);
    outer->addWidget(band);

    m_pagine = new QStackedWidget(this);
    m_pagine->setObjectName(QStringLiteral("SSTab"));
    m_pagine->addWidget(paginaIntroduzione());
    auto* connessione = new QWidget(m_pagine);
    (new QHBoxLayout(connessione))->addWidget(pulsante(1, QStringLiteral("Connetti"), connessione),
                                              0, Qt::AlignCenter);
    m_pagine->addWidget(connessione);
    m_pagine->addWidget(paginaVersioni());
    m_pagine->addWidget(paginaScarico());
    auto* pronto = new QWidget(m_pagine);
    (new QVBoxLayout(pronto))
        ->addWidget(testo(QStringLiteral("Il file di aggiornamento è stato correttamente "
                                         "scaricato. Proseguendo il programma verrà chiuso e "
                                         "quindi aggiornato."),
                          pronto));
    m_pagine->addWidget(pronto);
    outer->addWidget(m_pagine, 1);

    auto* bottom = new QHBoxLayout;
    m_stato = new QLabel(this);
    m_stato->setObjectName(QStringLiteral("LblStato"));
    bottom->addWidget(m_stato, 1);
    auto* esci = new QPushButton(QStringLiteral("Chiudi"), this);
    esci->setObjectName(QStringLiteral("PulsEsci"));
    esci->setAutoDefault(false);
    connect(esci, &QPushButton::clicked, this, [this] { PulsEsci_Click(); });
    bottom->addWidget(esci);
    outer->addLayout(bottom);

    m_sessione = std::make_unique<SessioneDownload>(
        settings::LeggiParametro(QStringLiteral("Parametri"), QStringLiteral("URL_BRIVEL"), {}),
        common::PIvaAgenzia, ui::prompter(), vista());
    m_dato[0]->setText(VersioneInstallataConCommento());
    const QString indirizzo = m_sessione->indirizzo();
    findChild<QLabel*>(QStringLiteral("LLink"))
        ->setText(indirizzo.isEmpty()
                      ? QStringLiteral("Nessun server di aggiornamento impostato")
                      : QStringLiteral("<a href=\"%1\">%1</a>").arg(indirizzo.toHtmlEscaped()));
    ImpostaPasso(0);
}

FDownload::~FDownload() = default;

QWidget* FDownload::paginaIntroduzione()
{
    auto* page = new QWidget(m_pagine);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(testo(
        QStringLiteral("Questo modulo consente il collegamento diretto con il sito della Brivel "
                       "per aggiornare automaticamente il programma. Per il corretto "
                       "funzionamento è indispensabile che sulla macchina sia correttamente "
                       "configurata una connessione ad internet."),
        page));
    auto* link = new QLabel(page);
    link->setObjectName(QStringLiteral("LLink"));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(link, &QLabel::linkActivated, this, [this] { LLink_Click(); });
    layout->addWidget(link);
    layout->addStretch();
    layout->addWidget(pulsante(0, QStringLiteral("Avanti >>"), page), 0, Qt::AlignRight);
    return page;
}

QWidget* FDownload::paginaVersioni()
{
    auto* page = new QWidget(m_pagine);
    auto* grid = new QGridLayout(page);
    const QString captions[] = {QStringLiteral("Versione installata"),
                                QStringLiteral("Versione scaricabile")};
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(new QLabel(captions[i], page), i, 0);
        m_dato[i] = new QLabel(page);
        m_dato[i]->setObjectName(QStringLiteral("LDato%1").arg(i));
        grid->addWidget(m_dato[i], i, 1);
    }
    grid->setRowStretch(2, 1);
    grid->addWidget(pulsante(2, QStringLiteral("Scarica ed installa"), page), 3, 1,
                    Qt::AlignRight);
    return page;
}

QWidget* FDownload::paginaScarico()
{
    auto* page = new QWidget(m_pagine);
    auto* layout = new QVBoxLayout(page);
    m_bar = new QProgressBar(page);
    m_bar->setObjectName(QStringLiteral("PBar"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    layout->addWidget(m_bar);
    layout->addWidget(
        testo(QStringLiteral("Download aggiornamento in corso ... attendere ..."), page));
    layout->addStretch();
    return page;
}

QPushButton* FDownload::pulsante(int index, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QStringLiteral("Puls%1").arg(index));
    connect(button, &QPushButton::clicked, this, [this, index] { Puls_Click(index); });
    m_puls[index] = button;
    return button;
}

VistaDownload FDownload::vista()
{
    VistaDownload v;
    v.impostaPasso = [this](int passo) { ImpostaPasso(passo); };
    v.stato = [this](const QString& text) {
        m_stato->setText(text);
        m_stato->repaint();
    };
    v.mostraStato = [this](bool show) { m_stato->setVisible(show); };
    v.clessidra = [](bool on) { ui::ImpostaClessidra(on); };
    v.progresso = [this](qint64 ricevuti, qint64 totale) { mostraProgresso(ricevuti, totale); };
    v.versioneScaricabile = [this](const QString& versione) { m_dato[1]->setText(versione); };
    return v;
}

bool FDownload::Apri()
{
    FDownload& window = ui::SharedInstance<FDownload>::get();
    window.m_avviato = false;
    window.exec();
    return window.m_avviato;
}

void FDownload::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    common::CentraForm(*this);
}

void FDownload::ImpostaPasso(int passo)
{
    m_pagine->setCurrentIndex(passo);
    m_tit->setText(QString::fromUtf8(kTitoli[passo]));
    if (passo == 2)
        m_stato->hide();
}

// A size beyond the bar's range is shown in kilobytes.
void FDownload::mostraProgresso(qint64 ricevuti, qint64 totale)
{
    const int scala = totale > INT_MAX ? 1024 : 1;
    if (totale > 0)
        m_bar->setMaximum(int(totale / scala));
    m_bar->setValue(int(std::min<qint64>(ricevuti / scala, m_bar->maximum())));
    m_bar->repaint();
}

void FDownload::Puls_Click(int index)
{
    if (index == 0) {
        ImpostaPasso(1);
        m_puls[1]->setFocus();
        return;
    }
    for (QPushButton* button : m_puls)
        button->setEnabled(false);
    if (index == 1)
        m_sessione->ConnettiServer();
    else if (m_sessione->ScaricaAggiornamento() == EsitoScarica::Avviato)
        m_avviato = m_chiudi = true;
    for (QPushButton* button : m_puls)
        button->setEnabled(true);
    if (m_chiudi)
        QDialog::reject();
}

void FDownload::PulsEsci_Click()
{
    if (m_sessione->occupato()) {
        if (ui::prompter().msgBox(
                QStringLiteral("Interrompere il trasferimento del file e chiudere ?"),
                ui::vbYesNo | ui::vbInformation)
            != ui::vbYes)
            return;
        // The handler waiting for the transfer closes the window once it has stopped.
        m_chiudi = true;
        m_sessione->Interrompi();
        return;
    }
    QDialog::reject();
}

void FDownload::reject()
{
    PulsEsci_Click();
}

void FDownload::LLink_Click()
{
    if (!m_sessione->indirizzo().isEmpty())
        common::openAddressOnDesktop(QUrl(m_sessione->indirizzo()), ui::prompter());
}

}  // namespace ordivo::maintenance
