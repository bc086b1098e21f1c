/*
 * Shows the legal seat of a client or firm in a modal dialog and saves it on closing. Apri() reads
 * the row into m_letta and fills the boxes; reject() compares them with it through SalvaSedeLegale
 * and lets the dialog close unless the write throws. Labels, boxes, columns and values are
 * parallel arrays that share one index.
 */
#include "masterdata/clients/SedeLegaleForn.h"

#include "platform/db/Error.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {
// Same order as kCampiSedeLegale, since the constructor takes label and column name by the same
// index.
const char* const kEtichette[kCampiSede] = {"Indirizzo", "Località", "CAP", "Telefono", "Fax", "EMail"};
}

SedeLegaleForn::SedeLegaleForn(db::Database& db, QWidget* parent) : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("SedeLegaleForn"));
    setWindowTitle(QStringLiteral("Riferimenti sede legale fornitore"));
    QPalette sfondo = palette();
    sfondo.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(sfondo);
    setAutoFillBackground(true);
    auto* form = new QFormLayout;
    m_ragSoc = new QLineEdit(this);
    m_ragSoc->setObjectName(QStringLiteral("ragsoc_legale"));
    m_ragSoc->setReadOnly(true);
    QFont grassetto = m_ragSoc->font();
    grassetto.setBold(true);
    m_ragSoc->setFont(grassetto);
    form->addRow(QStringLiteral("Ditta"), m_ragSoc);
    for (int i = 0; i < kCampiSede; ++i) {
        m_campi[i] = new QLineEdit(this);
        m_campi[i]->setObjectName(QString::fromLatin1(kCampiSedeLegale[i]));
        form->addRow(QString::fromUtf8(kEtichette[i]), m_campi[i]);
    }
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    chiudi->setObjectName(QStringLiteral("BtExit"));
    // Connected to the overridden reject(), so this button saves before closing.
    connect(chiudi, &QPushButton::clicked, this, &SedeLegaleForn::reject);
    auto* tasti = new QHBoxLayout;
    tasti->addStretch(1);
    tasti->addWidget(chiudi);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(tasti);
}

void SedeLegaleForn::Apri(const QString& pCod, const QString& pmodo) {
    m_cod = pCod;
    m_modo = pmodo;
    m_letta = LeggiSedeLegale(m_db, pCod, pmodo);
    // Without a row the dialog is never run, and the empty m_letta makes salva() write nothing.
    if (!m_letta) return;
    setWindowTitle(TitoloSedeLegale(pmodo));
    m_ragSoc->setText(m_letta->ragSoc);
    for (int i = 0; i < kCampiSede; ++i) {
        // The postcode box takes five characters whatever the field holds; a longer value
        // already stored is shown whole, so closing does not cut it.
        const int limite = i == 2 ? 5 : m_letta->lunghezze[i];
        // The limit is set before the text because a box cuts what exceeds its current limit,
        // possibly that of the previous owner. A stored postcode of seven characters raises its
        // limit from 5 to 7; a field size of 0 means no known limit and gives 32767.
        m_campi[i]->setMaxLength(limite > 0 ? qMax(limite, int(m_letta->valori[i].size())) : 32767);
        m_campi[i]->setText(m_letta->valori[i]);
    }
    exec();
}

// The close box saves as "Chiudi" does; a write that fails keeps the window and what was typed.
void SedeLegaleForn::reject() {
    if (salva()) QDialog::reject();
}

bool SedeLegaleForn::salva() {
    // True means the dialog may close, not that something was written.
    if (!m_letta) return true;
    std::array<QString, kCampiSede> scritti;
    for (int i = 0; i < kCampiSede; ++i) scritti[i] = m_campi[i]->text();
    try {
        // The result is ignored because false only says that nothing had changed; a failed write
        // arrives as an exception.
        SalvaSedeLegale(m_db, m_cod, m_modo, *m_letta, scritti, vb::Clock::instance().now());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromStdString(e.what()), ui::vbCritical);
        return false;
    }
    return true;
}

}  // namespace ordivo::masterdata
