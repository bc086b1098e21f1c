// The sent-texts window: a read-only list of the log, its print and its deletion.
#include "masterdata/clients/Invio_Testi.h"

#include "masterdata/clients/Invio_TestiLogic.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "reports/FpreviewReport.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

Invio_Testi::Invio_Testi(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("Invio_Testi"));
    setWindowTitle(QStringLiteral("Testi già inviati"));
    resize(860, 420);
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    m_griglia->setDataSource(&m_testi);
    m_griglia->setColumns({{"Cod. Cliente", "CODCLI"}, {"Rag. Soc. Cliente", "RAGSOC"},
                           {"EMail Cliente", "EMAILCLI"}, {"Testo", "NOMEFILE"},
                           {"Data Invio", "DATAINVIO"}, {"Esito", "ESITO"}});
    // The log is the mailing's record: it is read here, never retyped.
    m_griglia->setAllowUpdate(false);
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);
    const auto pulsante = [this](const char* testo, const char* nome) {
        auto* b = new QPushButton(QString::fromUtf8(testo), this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    QPushButton* elimina = pulsante("Cancella", "btElimina");
    QPushButton* stampa = pulsante("Stampa", "btStampa");
    QPushButton* chiudi = pulsante("Chiudi", "End");
    connect(elimina, &QPushButton::clicked, this, &Invio_Testi::cancella);
    connect(stampa, &QPushButton::clicked, this, &Invio_Testi::stampa);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    auto* tasti = new QHBoxLayout;
    tasti->addWidget(elimina);
    tasti->addWidget(stampa);
    tasti->addStretch(1);
    tasti->addWidget(chiudi);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Il testo è stato inviato a:"), this));
    layout->addWidget(m_griglia, 1);
    layout->addLayout(tasti);
}

db::Database& Invio_Testi::db() { return m_db ? *m_db : common::DbPrincipale; }

void Invio_Testi::Apri(const QString& pNomefile) {
    m_nomefile = pNomefile;
    common::CentraForm(*this);
    m_testi.setRecordset(InviiTesto(db(), m_nomefile));
    exec();
}

void Invio_Testi::cancella() {
    if (ui::prompter().msgBox(QStringLiteral("Confermi di voler cancellare la lista di invio?"), ui::vbYesNo,
                              QStringLiteral("Attenzione")) != ui::vbYes)
        return;
    try {
        CancellaInviiTesto(db(), m_nomefile);
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbCritical);
    }
    m_testi.setRecordset(InviiTesto(db(), m_nomefile));
}

// The layout "StaInvio.rpt" is the client card's prints' own; this list only selects its rows.
// The hourglass covers the preparation, not the preview the user reads.
void Invio_Testi::stampa() {
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    {
        ui::WaitCursor clessidra;
        const auto rpt = anteprima.Apri(QStringLiteral("StaInvio.rpt"), {}, false);
        if (!rpt) return;
        rpt->layout().selectionFormula = SelezioneInviiTesto(m_nomefile);
        anteprima.Rpt_Titolo(QStringLiteral("Stampa Lista di Invio"));
    }
    anteprima.Mostra();
}

}  // namespace ordivo::masterdata
