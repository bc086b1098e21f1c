// Reading and storing the RiBa batch number; read and written raw, with no escapes.
#include "accounts/duedates/SetProtLogic.h"

#include "platform/settings/ProfileFile.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

namespace ordivo::accounts {

namespace {
// Keeps the batch number as text under one section and key, which reader and writer share so that
// both meet on the same entry. The number check happens only on writing; reading returns what is
// stored.
const QString kSezione = QStringLiteral("RIBA");
const QString kChiave = QStringLiteral("Numdist");
}  // namespace

QString LeggiProtocolloRiba(const settings::ProfileFile& ini) {
    return ini.readString(kSezione, kChiave, QStringLiteral("0"), kCaratteriProtocollo).trimmed();
}

bool SalvaProtocolloRiba(settings::ProfileFile& ini, const QString& testo,
                         ui::Prompter& prompter) {
    // The parsed value is dropped after the check, so 007 keeps its zeros.
    if (!vb::parseNumber(testo).has_value()) {
        prompter.msgBox(QStringLiteral(
            "Valore impostato non corretto. Sono accettati solo valori numerici."));
        return false;
    }
    ini.writeString(kSezione, kChiave, testo);
    return true;
}

}  // namespace ordivo::accounts
