// The fax monitor's part: reading the list and handing each fax to the fax layer.
#include "AvviaMonitorFax.h"

#include "ScriviListaFax.h"

#include "platform/fax/FaxSender.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Windows1252.h"

#include <QFile>

namespace ordivo::common {

bool AvviaMonitorFax(ui::Prompter& prompter)
{
    // The sender is asked for before the list is opened, so without a fax service the file is not
    // touched.
    const std::unique_ptr<fax::FaxSender> sender = fax::faxSenderFromSettings();
    if (!sender) {
        prompter.msgBox("Modulo Faxing non installato. Errore.", ui::vbInformation);
        return false;
    }
    QFile file(percorsoListaFax());
    if (!file.open(QIODevice::ReadOnly)) {
        prompter.msgBox("Elenco dei fax non leggibile: " + percorsoListaFax(), ui::vbInformation);
        return false;
    }
    QStringList failures;
    const QString text = vb::fromWindows1252(file.readAll());
    // The last line's own line end would leave an empty part after it; skipping empty parts keeps
    // that from being reported as an invalid line. An empty list therefore gives True.
    for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts)) {
        const QStringList f = line.split("#|#");
        // Only a line of exactly three parts reaches the sender. Two parts, or four, become a
        // failed result, so the loop goes on and the bad line is reported with the others.
        const fax::FaxResult r =
            f.size() == 3 ? sender->send({f[0], f[1], f[2]})
                          : fax::FaxResult{false, "Riga dell'elenco non valida: " + line};
        if (!r.ok)
            failures << r.message;
    }
    if (!failures.isEmpty())
        prompter.msgBox("Fax non inviati:\r" + failures.join("\r"), ui::vbInformation);
    return failures.isEmpty();
}

}  // namespace ordivo::common
