// The panel's pieces count the free goods too: the weight shipped includes them.
#include "documents/invoices/FDettFatLogicPeso.h"

#include "common/ArrotondaValore.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

namespace ordivo::documents {

namespace {

// A Null free quantity counts 0, so QTA 10 with no free goods gives 10 pieces.
double pezzi(const db::Recordset& row) {
    const QVariant omaggi = row.value("QOMAG");
    return row.value("QTA").toDouble() + (omaggi.isNull() ? 0.0 : omaggi.toDouble());
}

}  // namespace

// QTA 10, QOMAG 2 and CONFEZIONE 2.5 give 30.
std::optional<double> pesoTotaleRiga(const db::Recordset& row) {
    if (row.value("QTA").isNull()) return std::nullopt;
    return row.value("CONFEZIONE").toDouble() * pezzi(row);
}

bool applicaPesoTotale(db::Recordset& row, const QString& pesoDigitato, ui::Prompter& prompter) {
    if (!vb::IsNumeric(vb::Variant(pesoDigitato))) {
        prompter.msgBox("Peso non valido", ui::vbOKOnly, QString());
        return false;
    }
    const double peso = vb::CDbl(vb::Variant(pesoDigitato));
    const double q = pezzi(row);
    // Leaves before the division below when there are no pieces.
    if (peso == 0 || q == 0) return false;
    // The caller may already have the row in edit, so an edit is opened only when none is pending.
    if (row.editMode() == db::EditMode::None) row.edit();
    // A weight of 100 over 12 pieces stores 8.333, so the total computed again reads 99.996.
    row.setValue("CONFEZIONE", common::ArrotondaValore(peso / q, 3));
    row.update();
    return true;
}

}  // namespace ordivo::documents
