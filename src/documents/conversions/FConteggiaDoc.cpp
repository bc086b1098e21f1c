// The recount window stays thin: the recount is FConteggiaDocLogic's.
#include "documents/conversions/FConteggiaDoc.h"

#include "documents/conversions/ConversionWindowParts.h"
#include "documents/conversions/FConteggiaDocLogic.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::documents {

// Runs a modal window that recounts the documents of a recordset supplied by the caller. Apri
// stores the recordset and type, then blocks in exec; the Esegui button starts AvviaConteggio,
// which hands both to the logic function and shows its progress. The members set by Apri must
// therefore be in place before the button can be pressed.
FConteggiaDoc& FConteggiaDoc::instance() { return ui::SharedInstance<FConteggiaDoc>::get(); }

FConteggiaDoc::FConteggiaDoc(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database) {
    setWindowTitle(QStringLiteral("Aggiornamento Conteggio"));
    auto* avviso = new QLabel(QStringLiteral("Il presente modulo effettua i conteggi in tutti i "
                                             "documenti visualizzati aggiornando i relativi importi"),
                              this);
    avviso->setObjectName("LDescr_0");
    avviso->setWordWrap(true);
    m_pBar = new QProgressBar(this);
    m_pBar->setObjectName("PBar");
    m_pBar->hide();
    auto* esegui = new QPushButton(QStringLiteral("&Esegui"), this);
    esegui->setObjectName("Puls_0");
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla->setObjectName("Puls_1");
    connect(esegui, &QPushButton::clicked, this, [this] {
        // An error is shown inside protetto and goes no further, so the window closes after a
        // failed recount too.
        protetto([this] { AvviaConteggio(); });
        accept();
    });
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    auto* puls = new QHBoxLayout;
    puls->addStretch();
    puls->addWidget(esegui);
    puls->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(avviso);
    layout->addWidget(m_pBar);
    layout->addLayout(puls);
}

// A window built without a database works on the main one.
db::Database& FConteggiaDoc::db() { return m_db ? *m_db : common::DbPrincipale; }

// The recordset is borrowed: it must stay open until exec returns, after which the pointer is
// dropped.
void FConteggiaDoc::Apri(db::Recordset* recordset, const QString& pTipo) {
    m_documenti = recordset;
    if (!ConteggioPossibile(recordset)) {
        ui::prompter().msgBox(QStringLiteral("Nessun documento selezionato."),
                              ui::vbOKOnly | ui::vbInformation);
        return;
    }
    m_tipo = pTipo;
    m_pBar->hide();
    common::CentraForm(*this);
    exec();
    m_documenti = nullptr;
}

void FConteggiaDoc::AvviaConteggio() {
    ui::WaitCursor attesa;
    m_pBar->show();
    // The qualifier is needed because the member of the same name hides the free function.
    documents::AvviaConteggio(
        db(), *m_documenti, m_tipo,
        [this](int fatti, int totale) {
            m_pBar->setMaximum(totale);
            m_pBar->setValue(fatti);
            // Lets the bar repaint during the recount while holding back clicks and keys, which
            // could otherwise start a second run or close the window.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
        ui::prompter());
}

}  // namespace ordivo::documents
