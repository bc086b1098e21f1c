// Keys read and written with the very names the automatic copy at start-up reads.
#include "maintenance/FCopieautomLogic.h"

#include "platform/settings/InstallationSettings.h"
#include "platform/vb/Convert.h"

#include <QFileInfo>

#include <cmath>

namespace ordivo::maintenance {

namespace {

// Moves the automatic-copy settings between the installation settings and a CopieAutom value. The
// switch is read from ParametriIni in memory, the folder and interval from the stored section, so
// saving has to update both places.
const QString kSezione = QStringLiteral("Parametri");
const QString kAttive = QStringLiteral("CopieAutomatiche");
const QString kCartella = QStringLiteral("PathCopieAutomatiche");
const QString kIntervallo = QStringLiteral("TimeCopieAutomatiche");

}  // namespace

int OpzioneIntervallo(const QString& intervallo)
{
    for (int i = 0; i < 3; ++i) {
        // The text must match exactly: "2" gives 2, while "02" or "7" gives -1.
        if (intervallo == QString::number(i))
            return i;
    }
    return -1;
}

CopieAutom CaricaCopieAutom()
{
    CopieAutom stato;
    stato.attive = settings::ParametriIni.CopieAutomatiche == QLatin1String("S");
    // With the copies off, the stored folder and interval are not read and the defaults of the
    // struct stand.
    if (!stato.attive)
        return stato;
    stato.cartella = settings::LeggiParametro(kSezione, kCartella, QString());
    const double valore =
        vb::Val(settings::LeggiParametro(kSezione, kIntervallo, QStringLiteral("1")));
    // The fraction is dropped: "1.9" becomes "1", and a text with no leading number becomes "0".
    stato.intervallo = QString::number(static_cast<long long>(std::trunc(valore)));
    return stato;
}

bool CartellaValida(const QString& cartella)
{
    if (cartella.trimmed().isEmpty())
        return false;
    // replace changes the string it is called on, so it works on a copy of the caller's text.
    return QFileInfo(QString(cartella).replace(u'\\', u'/')).isDir();
}

bool SalvaCopieAutom(const CopieAutom& stato)
{
    if (stato.attive && !CartellaValida(stato.cartella))
        return false;
    if (stato.attive) {
        settings::ScriviParametro(kSezione, kAttive, QStringLiteral("S"));
        settings::ScriviParametro(kSezione, kCartella, stato.cartella);
        settings::ScriviParametro(kSezione, kIntervallo, stato.intervallo);
        settings::ParametriIni.CopieAutomatiche = QStringLiteral("S");
        return true;
    }
    // Only the switch is written; the stored folder and interval keep their values.
    settings::ScriviParametro(kSezione, kAttive, QStringLiteral("N"));
    settings::ParametriIni.CopieAutomatiche = QStringLiteral("N");
    return true;
}

}  // namespace ordivo::maintenance
