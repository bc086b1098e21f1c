// Reading the return file line by line; nothing here knows the database it goes into.
#include "exchange/device/FileRientroDispositivo.h"

#include "platform/vb/Windows1252.h"

namespace ordivo::exchange::device {

namespace {

bool vuota(QStringView riga)
{
    for (QChar c : riga)
        if (c != QLatin1Char(' ')) return false;
    return true;
}

// The lines of the text; a line ends at CR, or CR and LF.
QList<QStringView> righeDi(QStringView testo)
{
    QList<QStringView> righe;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo[i] != QLatin1Char('\r')) continue;
        righe << testo.mid(inizio, i - inizio);
        if (i + 1 < testo.size() && testo[i + 1] == QLatin1Char('\n')) ++i;
        inizio = i + 1;
    }
    if (inizio < testo.size()) righe << testo.mid(inizio);
    return righe;
}

std::optional<QString> valore(QStringView testo)
{
    if (testo.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return std::nullopt;
    return testo.toString();
}

}  // namespace

QString messaggioRiga(int riga, const QString& dettaglio)
{
    return QStringLiteral("Il file di rientro è danneggiato alla riga %1: %2.")
        .arg(riga)
        .arg(dettaglio);
}

LetturaRientro LeggiFileRientro(QByteArrayView contenuto)
{
    LetturaRientro esito;
    const auto rifiuta = [&esito](int riga, const QString& dettaglio) {
        esito.righe.clear();
        esito.tabelle.clear();
        esito.rigaErrore = riga;
        esito.errore = messaggioRiga(riga, dettaglio);
        return esito;
    };
    if (contenuto.size() > kMaxByteRientro) {
        esito.errore = QStringLiteral("Il file di rientro supera la dimensione massima di %1 MB.")
                           .arg(kMaxByteRientro / (1024 * 1024));
        return esito;
    }
    const QString testo = vb::fromWindows1252(contenuto);
    const QList<QStringView> righe = righeDi(testo);
    if (righe.size() > kMaxRigheRientro)
        return rifiuta(kMaxRigheRientro + 1, QStringLiteral("il file ha troppe righe"));
    QString tabella;
    QStringList campi;
    for (int n = 0; n < righe.size(); ++n) {
        const QStringView riga = righe[n];
        const int numero = n + 1;
        if (vuota(riga)) continue;
        if (riga.size() > kMaxLunghezzaRiga)
            return rifiuta(numero, QStringLiteral("la riga è troppo lunga"));
        if (riga.front() == QLatin1Char('[')) {
            tabella = riga.mid(1, riga.size() - 2).toString();
            campi.clear();
            if (tabella.isEmpty())
                return rifiuta(numero, QStringLiteral("manca il nome della tabella"));
            esito.tabelle.emplace_back(numero, tabella);
        } else if (riga.front() == QLatin1Char('(')) {
            campi = riga.mid(1, riga.size() - 2).toString().split(QLatin1Char(';'));
            if (campi.size() > kMaxCampiRientro)
                return rifiuta(numero, QStringLiteral("più di %1 campi").arg(kMaxCampiRientro));
        } else {
            if (tabella.isEmpty())
                return rifiuta(numero, QStringLiteral("valori prima del nome della tabella"));
            // A value never holds ";", so only a final ";" can be the line's terminator.
            const QStringView valori = riga.endsWith(QLatin1Char(';')) ? riga.chopped(1) : riga;
            RigaRientro r{numero, tabella, campi, {}};
            for (QStringView v : valori.split(QLatin1Char(';'))) r.valori << valore(v);
            if (r.valori.size() > campi.size())
                return rifiuta(numero, QStringLiteral("%1 valori per %2 campi")
                                           .arg(r.valori.size())
                                           .arg(campi.size()));
            esito.righe.push_back(std::move(r));
        }
    }
    return esito;
}

}  // namespace ordivo::exchange::device
