// Numbers are read strictly: a field the writer left empty or garbled is refused by the import
// rather than taken as 0.
#include "exchange/catalogue/OrdiniCatalogo.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Windows1252.h"

#include <QRegularExpression>

#include <cmath>

namespace ordivo::exchange::catalogue {

namespace {

constexpr QChar kAccentoAcuto(0x00B4);

}  // namespace

bool NomeFileOrdine(const QString& nomeFile)
{
    return nomeFile.endsWith(QLatin1String("CSV"), Qt::CaseInsensitive);
}

QList<RigaFile> RigheFile(QByteArrayView contenuto)
{
    const QString testo = vb::fromWindows1252(contenuto);
    QList<RigaFile> righe;
    int numero = 1;
    qsizetype inizio = 0;
    const auto chiudi = [&](qsizetype fine) {
        if (fine > inizio)
            righe.append({numero, testo.mid(inizio, fine - inizio)});
        ++numero;
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (testo[i] != QLatin1Char('\r'))
            continue;
        chiudi(i);
        if (i + 1 < testo.size() && testo[i + 1] == QLatin1Char('\n'))
            ++i;
        inizio = i + 1;
    }
    if (inizio < testo.size())
        chiudi(testo.size());
    return righe;
}

QString TipoRecord(const QString& riga)
{
    return riga.left(2);
}

QStringList SeparaCampi(const QString& record, int n)
{
    const QStringList parti = record.mid(3).split(QLatin1Char('|'));
    QStringList campi;
    campi.reserve(n);
    for (int i = 0; i < n; ++i)
        campi << CorreggiTesto(parti.value(i));
    return campi;
}

QString CampoGrezzo(const QString& record)
{
    const QString resto = record.mid(3);
    const qsizetype fine = resto.indexOf(QLatin1Char('|'));
    return fine < 0 ? resto : resto.left(fine);
}

QString CorreggiTesto(QString testo)
{
    testo.replace(QLatin1Char('\''), kAccentoAcuto);
    testo.replace(QString::fromUtf8("â€™"), QString(kAccentoAcuto), Qt::CaseInsensitive);
    testo.remove(QChar(0x00C2));
    testo.remove(QChar(0x00E2));
    return testo;
}

std::optional<double> ValoreCampo(const QString& campo)
{
    static const QRegularExpression numero(
        QStringLiteral("^ *[+-]?([0-9]+(,[0-9]*)?|,[0-9]+) *$"));
    if (!numero.match(campo).hasMatch())
        return std::nullopt;
    QString testo = campo.trimmed();
    testo.replace(QLatin1Char(','), QLatin1Char('.'));
    return testo.toDouble();
}

std::optional<float> ConvertiNumero(QString& campo)
{
    campo.replace(QLatin1Char('.'), QLatin1Char(','));
    const std::optional<double> v = ValoreCampo(campo);
    if (!v)
        return std::nullopt;
    return static_cast<float>(*v);
}

QString PulisciSconto(QString& campo)
{
    campo.replace(QLatin1Char('.'), QLatin1Char(','));
    QString sconto;
    for (const QChar c : campo) {
        const bool cifra = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (cifra || c == QLatin1Char('+') || c == QLatin1Char(','))
            sconto += c;
    }
    return sconto;
}

std::optional<QDate> ConvertiData(const QString& testo)
{
    static const QRegularExpression otto(QStringLiteral("^[0-9]{8}$"));
    if (!otto.match(testo).hasMatch())
        return std::nullopt;
    const QDate data(testo.left(4).toInt(), testo.mid(4, 2).toInt(), testo.right(2).toInt());
    if (!data.isValid())
        return std::nullopt;
    return data;
}

qint64 NumeroIniziale(const QString& testo)
{
    return static_cast<qint64>(vb::Round(vb::Val(testo)));
}

}  // namespace ordivo::exchange::catalogue
