#include "documents/linetools/InvoicePayments.h"

#include "common/DueDateHooks.h"

#include "platform/ui/Prompter.h"

namespace ordivo::documents {

bool ApriPagamentiFattura(const QString& codCli, ui::Prompter& prompter) {
    if (!common::ApriScadPag) return false;
    if (common::ScadPagCaricata && common::ScadPagCaricata()) {
        prompter.msgBox(QString::fromUtf8("E' già attiva una visualizzazione delle scadenze. "
                                          "Chiudere prima la fattura."),
                        ui::vbInformation);
        return false;
    }
    common::ApriScadPag(QStringLiteral("S"), codCli, {}, {}, {}, QStringLiteral("1"));
    return true;
}

}  // namespace ordivo::documents
