// The order files the sales catalogue program leaves in a folder: lines, records, fields and
// the values they hold. Pure text work, no archive.
#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ordivo::exchange::catalogue {

// Record types, the first two characters of a line.
inline constexpr const char* kTestata = "01";
inline constexpr const char* kCliente = "02";
inline constexpr const char* kDestinazione = "03";
inline constexpr const char* kRiga = "99";

// Fields read of each record type; later ones are the writer's own.
inline constexpr int kCampiTestata = 19;
inline constexpr int kCampiCliente = 18;
inline constexpr int kCampiDestinazione = 10;
inline constexpr int kCampiRiga = 11;

// Whether a file name is an order file's: it ends in "CSV" in any case, the dot not examined.
bool NomeFileOrdine(const QString& nomeFile);

struct RigaFile {
    int numero = 0;  // from 1, as an editor counts them
    QString testo;
};

// The file's bytes in the legacy code page, cut at CR LF or a lone CR; a lone LF stays inside
// its line. Empty lines are dropped (their numbers are not reused).
QList<RigaFile> RigheFile(QByteArrayView contenuto);

// The record type of a line.
QString TipoRecord(const QString& riga);

// Fields 1 to n of a record (index 0 is field 1): from the fourth character on, split at "|",
// blanks kept, missing fields empty, each through CorreggiTesto.
QStringList SeparaCampi(const QString& record, int n);

// Field 1 as the line holds it, without CorreggiTesto: from the fourth character up to the
// first "|" (the rest of the line when there is none).
QString CampoGrezzo(const QString& record);

// The UTF-8 left-overs of a writer read as Windows-1252, and the apostrophes SQL texts avoid.
QString CorreggiTesto(QString testo);

// Both "." and "," are decimal marks: the field keeps "," in place of "." afterwards, as the
// history row shows it. Nothing when the field is not a number (empty included).
std::optional<float> ConvertiNumero(QString& campo);

// The field with "," in place of "." (kept in the field), then its digits, "+" and "," alone:
// "10.5% + 3" gives "10,5+3".
QString PulisciSconto(QString& campo);

// A number field as ConvertiNumero left it, in double precision ("2,5" is 2.5).
std::optional<double> ValoreCampo(const QString& campo);

// yyyymmdd; nothing unless eight digits form a real date.
std::optional<QDate> ConvertiData(const QString& testo);

// The number a text begins with ("." the decimal mark, leading blanks skipped), rounded to a
// whole number; 0 when it begins with none.
qint64 NumeroIniziale(const QString& testo);

}  // namespace ordivo::exchange::catalogue
