// The window gathers the user name and the agent and shows the run's progress; the run is
// logic.
#include "exchange/ipad/iPadImport.h"

#include "exchange/ipad/iPadImportLogic.h"

#include "common/ProgramState.h"

#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

namespace ordivo::exchange::ipad {

// Asks for the user name and the agent in a shared modal window and starts the run that brings the
// iPad's data back. caricaComuni() refreshes the inherited controls at each opening, before exec()
// blocks. The constructor only places those controls and connects the run button. A press fills a
// CorsaImportIPad and hands EseguiImportazioneIPad to the base class's eseguiCorsa, with the
// window's hooks for status and progress.
void iPadImport::Apri() {
    iPadImport& w = ui::SharedInstance<iPadImport>::get();
    w.caricaComuni();
    w.exec();
}

iPadImport::iPadImport(int portaFtp, QWidget* parent)
    : FinestraIPad(QStringLiteral("iPadImport"),
                   QStringLiteral("Trasferimento dati da iPad a PC fisso"),
                   QStringLiteral("Preleva"), portaFtp, parent) {
    auto* l = new QGridLayout(this);
    auto* picture1 = chiamato(new QLabel(this), "Picture1");
    picture1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));
    auto* scopo = chiamato(new QLabel(QStringLiteral(
        "Questa procedura ha lo scopo di prelevare i dati inviati dall'iPad di un agente e "
        "caricarli in Ordivo"), this), "Label3");
    scopo->setWordWrap(true);
    auto* copia = chiamato(new QLabel(QStringLiteral(
        "Si raccomanda, prima di effettuare l'importazione, di eseguire un a copia di sicurezza "
        "dei dati."), this), "Label3");
    copia->setWordWrap(true);
    // The picture spans rows 0 and 1, beside the purpose and the backup advice, so the input
    // fields start at row 2.
    l->addWidget(picture1, 0, 0, 2, 1);
    l->addWidget(scopo, 0, 1, 1, 2);
    l->addWidget(copia, 1, 1, 1, 2);
    l->addWidget(chiamato(new QLabel(QStringLiteral("Nome utente:"), this), "Label6"), 2, 0);
    l->addWidget(m_nomeUt, 2, 1);
    l->addWidget(chiamato(new QLabel(QStringLiteral(
        "(il proprio codice cliente brivel, necessario per la connessione)"), this), "Label2"),
        2, 2);
    l->addWidget(chiamato(new QLabel(QStringLiteral("Selezionare l'agente:"), this), "Label1"), 3, 0);
    l->addWidget(m_dbCombo1, 3, 1, 1, 2);
    l->addWidget(m_status, 4, 0, 1, 3);
    l->addWidget(m_progressBar1, 5, 0, 1, 3);
    l->addWidget(m_btEsegui, 6, 1);
    l->addWidget(m_btChiudi, 6, 2);
    connect(m_btEsegui, &QPushButton::clicked, this, [this] { btEsegui_Click(); });
}

iPadImport::~iPadImport() = default;

void iPadImport::btEsegui_Click() {
    ui::Prompter& prompter = ui::prompter();
    // Nothing is collected or started unless the base class finds the window ready.
    if (!prontaPerCorsa(prompter)) return;
    CorsaImportIPad corsa;
    // Database and field map are passed by pointer and must outlive the run; the names below are
    // copied as they stand at the press of the button.
    corsa.db = &common::DbPrincipale;
    corsa.struttura = &m_struttura;
    corsa.cartellaProgramma = settings::PathProgramma;
    corsa.nomeUtente = m_nomeUt->text();
    corsa.codAge = codAgeScelto();
    // The rate is taken from the program's fiscal parameters at this moment and reaches
    // ImportaOrdiniIPad unchanged.
    corsa.ivaBase = common::ParametriFiscali.IVA;
    corsa.porta = m_portaFtp;
    // The callable refers to the local corsa, so it must finish before this method returns. The
    // server settings are read inside it, just before the run.
    eseguiCorsa([&] {
        corsa.server = settings::ServerScambio::fromSettings();
        return EseguiImportazioneIPad(corsa, avanzamento(), prompter);
    });
}

}  // namespace ordivo::exchange::ipad
