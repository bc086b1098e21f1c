// The stock documents as the windows share them: a causal, a document's key, the write probe.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace ordivo::stock {

// Called before each write of work that stands together, numbered from 1; a test throws from
// it to see the work left undone.
using WriteProbe = std::function<void(int write)>;
inline void probe(const WriteProbe& p, int write) { if (p) p(write); }

// A row of CAUSMAG.
struct Causale {
    QString COD, DESCR, SEGNO, CLIFOR, DDT;
    bool valida() const { return !COD.trimmed().isEmpty(); }
    bool bolla() const { return DDT == u"S"; }
};
Causale leggiCausale(const db::Recordset& rs);

// A document's header key, which its rows carry too.
struct ChiaveDoc {
    QVariant DATA;
    QString CAUS, COD, NDOC;  // a Null number reads as empty
};
ChiaveDoc chiaveDi(const db::Recordset& header);
// "CAUS=? AND DATA=? AND COD=? AND NDOC=?" and its values, in that order.
QString condizioneChiave();
QVariantList valoriChiave(const ChiaveDoc& chiave);

// Dati.INI of the data folder.
QString datiIni();
// The counter that numbers delivery notes inside the agency.
inline constexpr const char* kSezioneDeposito = "Deposito";
inline constexpr const char* kChiaveUltimaBolla = "UltimaBolla";

QString testo(const QVariant& v);

// A date typed in a box (Italian forms), or nothing when the text is no date.
std::optional<QDate> dataDaTesto(const QString& testoData);
// The same as a field value: midnight of that day.
QVariant valoreData(const QDate& data);

// The agencies by name, as the agency lists offer them: code and name.
struct Agenzia {
    QString COD, RAG;
};
QList<Agenzia> ElencoAgenzie(db::Database& db);

}  // namespace ordivo::stock
