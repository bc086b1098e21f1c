// The invoice window's linked orders: the list of the orders its rows came from, viewing one,
// and rows added from the client's open orders.
#include "documents/invoices/FDettFat.h"

#include "documents/conversions/OrdToFat.h"
#include "documents/invoices/FDettFatGestione.h"
#include "documents/invoices/FDettFatLogicAggiunta.h"
#include "documents/invoices/FDettFatLogicRighe.h"
#include "documents/invoices/FDettFatRighe.h"
#include "documents/invoices/FDettFatTestata.h"
#include "documents/linetools/HeaderPickers.h"
#include "documents/linetools/RowAdding.h"
#include "documents/orders/FDettOrd.h"

#include "common/DocumentBrowserHooks.h"

#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace ordivo::documents {

namespace {

// Links the invoice to the orders its rows came from. CaricaDocCollegati lists those orders by the
// invoice's id and keeps each order's key in the fourth column, from which onPulsDocCollegato
// opens the chosen one. onPulsOrd2Fat adds rows from orders to the staged rows; it needs a valid,
// saved header first, and afterwards refreshes the grid, the order list and the totals.
QString testo(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDate().toString("dd/MM/yyyy");
    return v.toString();
}

}  // namespace

void FDettFat::collegaOrdini() {
    connect(m_gest->PulsDocCollegato, &QPushButton::clicked, this,
            [this] { onPulsDocCollegato(); });
    connect(m_righe->PulsOrd2Fat, &QPushButton::clicked, this, [this] { onPulsOrd2Fat(); });
    // In the textile sector the linked order opens in the textile order window.
    m_gest->PulsDocCollegato->setEnabled(!settings::ParametriIni.SettoreTessile ||
                                         bool(common::ApriDettOrdT));
}

// Clears the list before filling it, so it can be called again after rows are added. Column 3 must
// stay ID_KEY, because onPulsDocCollegato reads the key back from that position.
void FDettFat::CaricaDocCollegati() {
    QTreeWidget* lista = m_gest->LstDoc;
    lista->clear();
    for (db::Recordset rs = ordiniCollegati(archivio(), m_st.IdFattura); !rs.eof(); rs.moveNext())
        lista->addTopLevelItem(new QTreeWidgetItem(
            QStringList{testo(rs.value("NUMORD")), testo(rs.value("DATA")),
                        testo(rs.value("DITTA")), testo(rs.value("ID_KEY"))}));
}

void FDettFat::onPulsDocCollegato() {
    const QTreeWidgetItem* scelta = m_gest->LstDoc->currentItem();
    if (!scelta) return;
    // Tested before the sector is looked at, so the block holds for both order windows.
    if (m_st.ImpedisciChiamata) {
        ui::prompter().msgBox(QString::fromUtf8("E' già attiva una visualizzazione di un ordine."),
                              ui::vbInformation, QString());
        return;
    }
    // The textile sector never falls through to the standard order window: when no textile window
    // is registered, the click simply does nothing.
    if (settings::ParametriIni.SettoreTessile) {
        if (common::ApriDettOrdT)
            common::ApriDettOrdT(QString(), scelta->text(3).toInt(), QString(), 0, QString(),
                                 QString(), QString(), true, QString(), false);
        return;
    }
    FDettOrd::instance().Apri(QString(), scelta->text(3).toInt(), QString(), 0, QString(),
                              QString(), QString(), true, QString(), false);
}

void FDettFat::onPulsOrd2Fat() {
    if (!validaTestata()) return;
    // A new invoice is stored before any row is added. The row number and m_st.IdFattura are read
    // only after this, so the rows are added under the saved invoice.
    if (m_modi.ModoInserimento && !salvaTestataNuova()) return;
    const qint16 riga = RicavaProgressivoRiga(m_dataD.recordset());
    // An invoice of several firms passes the fixed word VARIE in place of a code; otherwise the
    // current firm's code is passed, or an empty string when the list is on no row.
    const QString ditta = m_modi.FatturaMultiDitta ? QString("VARIE")
                          : onRow(m_lists.ditte)   ? testo(m_lists.ditte.value("COD"))
                                                   : QString();
    const QDate data = QDate::fromString(m_testata->TxtData->text(), "dd/MM/yyyy");
    // The staged rows' own recordset is passed in, so on success the grid's source must be
    // refreshed before the totals are worked out. On false nothing is reloaded.
    if (OrdToFat::Apri(m_dataD.recordset(), m_st.CodiceCliente, m_testata->TxtNum->text(),
                       data.startOfDay(), ditta, m_testata->DbCmbVal->currentText(), riga,
                       m_st.IdFattura)) {
        m_dataD.refresh();
        CaricaDocCollegati();
        AggiornaTotali();
    }
    ui::BoundGrid* grid = m_righe->DBGrid1;
    // Runs whatever the outcome, to bring the user back to the grid. With no current row, row()
    // below zero is raised to 0, so the first row is chosen.
    grid->setCurrentIndex(grid->model()->index(std::max(grid->row(), 0), colonnaFattura::Tipoconf));
    grid->setFocus();
}

}  // namespace ordivo::documents
