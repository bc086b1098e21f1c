// The delivery note of a stock document: its issuer, the progressive numbers of the issuing
// firm and agency in Dati.INI, their check against the other notes of the year, the print data
// stored in the header and the report's selection.
#pragma once

#include "stock/StockRecords.h"

#include "platform/db/Forward.h"

#include <QString>

namespace ordivo::stock {

inline constexpr const char* kUltProgBolDitta = "UltProgBolDitta";
inline constexpr const char* kUltProgBolAgenzia = "UltProgBolAgenzia";

// The issuer list: the firms by name, or the agencies by name.
db::Recordset ElencoCedenti(db::Database& db, bool ditte);

// The keys of the two series: the issuing firm, or the rows' firm (DITTADDT) when the agency
// issues; the issuing agency, or the document's agency when a firm issues.
struct ChiaviProgressivi {
    QString ditta, agenzia;
};
ChiaviProgressivi chiaviProgressivi(bool cedenteDitta, const QString& codCedente,
                                    const QString& dittaDdt, const QString& agenzia);

struct Progressivi {
    QString ditta, agenzia;
};
// The next number of each series ("00000001" for a series not started).
Progressivi LeggiProgressivi(const QString& datiIni, const ChiaviProgressivi& chiavi);

// The note's data as the panel holds them.
struct DatiDdt {
    bool cedenteDitta = false;  // "Ditta" chosen as issuer, else "Agenzia"
    QString codCedente;
    QString progDitta, progAgenzia;  // ProgD and ProgA as shown
    QString mezzo;                   // "C", "E", "V"; empty when none is chosen
};

struct EsitoNumero {
    bool ok = true;
    QString messaggio;  // the box to show before "Progressivo non valido !!!"; may be empty
};
inline constexpr const char* kProgressivoNonValido = "Progressivo non valido !!!";
inline constexpr const char* kDataDocumentoErrata = "Data documento non corretta";
// The chosen issuer's number must be filled in; each number must be free in its series and the
// year of DATADOC among the other documents.
EsitoNumero ControllaNumero(db::Database& db, const db::Recordset& header, const DatiDdt& d);

// Stores issuer, numbers and transport in the header.
void ScriviDatiStampa(db::Recordset& header, const DatiDdt& d);
// After the first print: both counters advance (never back), the header is marked printed.
void MemorizzaProgressivo(const QString& datiIni, db::Recordset& header, const DatiDdt& d);

// The record selection of Staddt.rpt for the document.
QString SelezioneDdt(const ChiaveDoc& chiave);
// The number printed: 0 the document's number, 1 the firm's, 2 the agency's; empty for none.
QString NumeroStampato(int opzione, const QString& nDoc, const DatiDdt& d);
// The layout to print: the personal copy when asked for and present, else the standard one.
QString FileStaddt(bool personalizzata);
// The address label: staetic.rpt for the party's own address, staeticdest.rpt otherwise.
QString FileEtichetta(int dest);
// FILTRODOC of the scratch database holds the party and destination alone.
void PreparaEtichetta(const QString& fileStampe, const QString& cod, int dest);

}  // namespace ordivo::stock
