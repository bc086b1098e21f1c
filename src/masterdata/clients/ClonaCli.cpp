/*
 * Asks for a code and hands it, with the source client, to ClonaCliente, which does the checks and
 * the copying. Apri sets the source before the modal loop starts, and the Copia button runs the
 * copy from inside it. The outcome is shown as a message, and only success closes the window.
 */
#include "masterdata/clients/ClonaCli.h"

#include "masterdata/clients/ClonaCliLogic.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"
#include "platform/db/Error.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

ClonaCli::ClonaCli(db::Database& db, QWidget* parent) : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("ClonaCli"));
    setWindowTitle(QStringLiteral("Clona cliente"));
    m_codice = new QLineEdit(this);
    m_codice->setObjectName(QStringLiteral("TxCodice"));
    m_codice->setMaxLength(8);
    auto* ok = new QPushButton(QStringLiteral("Copia"), this);
    ok->setObjectName(QStringLiteral("btOk"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName(QStringLiteral("btAnnulla"));
    auto* tasti = new QHBoxLayout;
    tasti->addStretch(1);
    tasti->addWidget(ok);
    tasti->addWidget(annulla);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Copia i dati del cliente corrente su un nuovo cliente con codice:"), this));
    l->addWidget(m_codice);
    l->addLayout(tasti);
    connect(ok, &QPushButton::clicked, this, &ClonaCli::copia);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
}

// The box is emptied so that a code typed for an earlier client does not come back.
void ClonaCli::Apri(const QString& pcodice) {
    m_sorgente = pcodice;
    m_codice->clear();
    exec();
}

void ClonaCli::copia() {
    EsitoClona esito;
    try {
        // Lives only inside the try block, so the wait cursor object is gone before either message
        // box opens.
        ui::WaitCursor clessidra;
        esito = ClonaCliente(m_db, m_sorgente, m_codice->text(), vb::Clock::instance().now());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbCritical);
        return;
    }
    ui::prompter().msgBox(MessaggioClona(esito));
    // After an empty or existing code the window stays open, so another can be typed.
    if (esito == EsitoClona::Fatto) accept();
}

}  // namespace ordivo::masterdata
