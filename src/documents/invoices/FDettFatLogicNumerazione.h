// The invoice's types and numbers: the number proposed for a new invoice, the first storage of
// its header with the counters, and carrying a changed number and date to everything that
// repeats them.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace ordivo::db { class Database; }

namespace ordivo::documents {

// FATTURE.TIPOFAT: the position in the type list.
enum TipoFattura { Fattura = 0, NotaCredito = 1, NotaDiDebito = 2, Accompagnatoria = 3, ProForma = 4 };
QStringList tipiDocumentoFattura();

inline constexpr const char* kProForma = "Pro Forma";
inline constexpr const char* kSalvataggioFallito =
    "Attenzione !!! Non è stato possibile aggiungere il documento !";

// A document becomes a credit note or stops being one: its rows change sign.
bool cambiaSegnoRighe(int tipoPrima, int tipoDopo);

// The number shown for a new invoice after its firm or the multi-firm box changed: several
// firms take the agency's next number (a pro-forma keeps its own), one firm fills an empty
// number from its ULTFAT.
QString numeroFatturaProposto(db::Database& main, bool multiDitta, int tipo, const QString& ditta,
                              const QString& numeroAttuale, const QString& datiIni);

// Stores the staged header (scratch FATTURE) in the main archive, with the firm's ULTFAT, in
// one transaction; then the agency counter of an invoice of several firms, and the staged header
// and rows take the key. A stored invoice without rows (idFattura not 0) is updated in place.
// Answers the key; throws db::Error with nothing stored.
qint32 SalvaTestata(db::Database& main, db::Database& scratch, qint32 idFattura,
                    const QString& datiIni);

// A stored invoice's new number and date reach its due dates and the order rows it settles in
// the main archive (one transaction), and its staged rows and any staged order rows in the
// scratch database (one transaction); rows change sign when the type crossed the credit note.
void RiportaNumeroData(db::Database& main, db::Database& scratch, qint32 idFattura,
                       const QString& numero, const QDate& data, int tipoPrima, int tipoDopo);

}  // namespace ordivo::documents
