// The sources of "Carica Prodotti da ...".
#include "pricing/pricelists/PannelloCarica.h"

#include "pricing/pricelists/EsportaListino.h"

#include "common/SpreadsheetImportHooks.h"
#include "platform/db/Database.h"
#include "platform/ui/Prompter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace ordivo::pricing {

// Offers the sources a list can be loaded from and starts the load from the chosen one. The first
// button takes a list of the archive, the second a file asked for when the load starts; for the
// third, Carica does nothing. CaricaListini fills the picker and keeps the recordset behind it,
// and Carica finds the record again by the picker's position, so the two must keep the same order.
// LeggiListinoCorrente supplies the current list's head that the transfer needs.
ListinoCorrente LeggiListinoCorrente(const db::Recordset& testata) {
    const auto testo = [&](const char* campo) { return testata.value(QLatin1String(campo)).toString(); };
    return {testo("ID_INTERNO"), testo("VALUTA"), testo("CD_DITTA"), testo("CD_LINEA")};
}

PannelloCarica::PannelloCarica(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmCarica"));
    auto* g = new QGridLayout(this);
    const char* sorgenti[] = {"Listino", "File esportazione Ordivo (.ovy)",
                              "File Microsoft Excel (.xls)"};
    for (int i = 0; i < 3; ++i) {
        m_optTab[i] = new QRadioButton(QString::fromUtf8(sorgenti[i]), this);
        m_optTab[i]->setObjectName(QStringLiteral("OptTab%1").arg(i));
        g->addWidget(m_optTab[i], i, 0);
    }
    // Checked before the signals are connected, so building the panel emits no sorgenteScelta.
    m_optTab[0]->setChecked(true);
    m_cmbList = new QComboBox(this);
    m_cmbList->setObjectName(QStringLiteral("DbCmbList"));
    g->addWidget(m_cmbList, 0, 1);
    m_cmbOptImp = new QComboBox(this);
    m_cmbOptImp->setObjectName(QStringLiteral("cmbOptImp"));
    // An item's position is the opzione handed to the transfer: reordering these texts would
    // change what a load does.
    m_cmbOptImp->addItems({QStringLiteral("Importa tutto"),
                           QString::fromUtf8("Aggiorna solo articoli già esistenti"),
                           QStringLiteral("Importa solo nuovi articoli")});
    g->addWidget(m_cmbOptImp, 3, 0, 1, 2);
    for (int i = 0; i < 3; ++i)
        connect(m_optTab[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of source toggles two buttons, the old one off and the new one on; only the
            // second announces the choice.
            if (!on) return;
            m_cmbList->setEnabled(i == 0);
            m_cmbOptImp->setEnabled(i < 2);
            emit sorgenteScelta(i);
        });
    operazioneScelta(false);
}

bool PannelloCarica::sorgenteExcel() const { return m_optTab[2]->isChecked(); }

void PannelloCarica::operazioneScelta(bool carica) {
    // Emits sorgenteScelta(0) if another source was checked, and nothing if the list already was.
    if (!carica) m_optTab[0]->setChecked(true);
    setEnabled(carica);
    // The workbook wizard sits above this library; the program sets its opener.
    m_optTab[2]->setEnabled(static_cast<bool>(common::ApriImportListinoExcel));
}

void PannelloCarica::CaricaListini(db::Database& db) {
    // Kept by text, since clear drops the selection and a list's position may change between
    // reads.
    const QString scelto = m_cmbList->currentText();
    m_dtListCmb = db.openRecordset(
        QStringLiteral("SELECT * FROM LISTINI ORDER BY (ID_INTERNO='PRINCIPALE'),DESCR"),
        db::RecordsetType::Snapshot);
    m_cmbList->clear();
    for (; !m_dtListCmb.eof(); m_dtListCmb.moveNext())
        m_cmbList->addItem(m_dtListCmb.value(QStringLiteral("DESCR")).toString());
    // A list no longer found gives -1, raised to 0 to pick the first; with no lists at all the
    // index stays -1, which Carica checks.
    m_cmbList->setCurrentIndex(std::max(0, m_cmbList->findText(scelto)));
}

EsitoTrasferimento PannelloCarica::Carica(db::Database& db, const ListinoCorrente& corrente,
                                          const QString& condizione, ui::Prompter& prompter,
                                          const Avanzamento& avanza, db::Interrupt* annulla) {
    const int opzione = m_cmbOptImp->currentIndex();
    if (m_optTab[1]->isChecked()) {
        ui::FileDialogRequest r;
        r.title = QStringLiteral("Specificare il listino");
        r.filter = QLatin1String(kFiltroOvy);
        r.mustExist = true;
        const auto file = prompter.openFile(r);
        // A cancelled file dialog ends the load with an empty result and no message.
        if (!file) return {};
        return CaricaDaFile(db, *file, corrente, opzione, condizione, prompter, avanza,
                            annulla);
    }
    if (!m_optTab[0]->isChecked() || m_cmbList->currentIndex() < 0) return {};
    // Items were added in record order, both counted from 0: the third item, index 2, is the
    // record at position 2.
    m_dtListCmb.setAbsolutePosition(m_cmbList->currentIndex());
    // The archive is both source and destination here, so the transfer refuses the current list as
    // its own source and adds no new products to the main list.
    return TrasferisciListino(db, db, m_dtListCmb, corrente, opzione, condizione, prompter, avanza,
                              annulla);
}

}  // namespace ordivo::pricing
