// The due-date and collection export window's state and what is built from it: the list's
// condition and statement, its count and total, the captions by kind and the notes. No widgets.
#pragma once

#include "exchange/duedates/ArchivioScadenzeIncassi.h"

#include "platform/db/Forward.h"
#include "platform/ui/GridColumn.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

#include <array>

namespace ordivo::exchange {

inline constexpr int kTrasfIncassi = 0;
inline constexpr int kTrasfScadenze = 1;

inline constexpr int kSelDitta = 0;
inline constexpr int kSelCliente = 1;
inline constexpr int kSelValuta = 2;
inline constexpr int kSelAgente = 3;
inline constexpr int kSelNonSaldate = 4;

struct StatoTrasfScadenze {
    int TipoEsportazione = kTrasfScadenze;  // 0 lays out collections, any other due dates
    QDate DataIniziale;
    QDate DataFinale;
    std::array<bool, 5> spuntata{};
    // The code of each filter list's current row (the currency: the combo's text), and what
    // its combo shows.
    std::array<QString, 4> valore;
    std::array<QString, 4> mostrato;
    QString CampoOrdinamento = QStringLiteral("CODCLI");
    QString ValutaRif;
    QString LVal;  // the currency the total is shown in

    bool scadenze() const { return TipoEsportazione != kTrasfIncassi; }
};

QString TabellaEsportazione(int tipo);  // "PAGAM" / "RISOLTI"
QString DescrElementi(int tipo);        // "scadenze" / "incassi"

// The list's condition: the period, then each ticked filter's fragment joined without a blank.
QString CondizioneElenco(const StatoTrasfScadenze& s);
QString QueryElenco(const StatoTrasfScadenze& s);
// Count and total of the list's condition in one row; the total in the reference currency
// (times FATTCONV) only while LVal shows it.
QString QueryTotale(const StatoTrasfScadenze& s);
ElencoTrasferimento ElencoDi(const StatoTrasfScadenze& s);

struct TotaleElenco {
    int NumRecord = 0;
    QString DidascaliaElenco;  // the list's count message
    QString LTotInc;
};
TotaleElenco LeggiTotale(db::Database& db, const StatoTrasfScadenze& s);

// What the kind changes in the window.
struct AspettoTipo {
    QString titolo;
    QString titoloGriglia;
    QColor sfondo;
    QString descrPeriodo;
    QString descrTotale;
    bool agenteVisibile = true;     // the "Agente" box and its combo
    bool nonSaldateVisibile = true;
};
AspettoTipo AspettoDi(int tipo);
QList<ui::GridColumn> ColonneElenco(int tipo);

// The notes "Crea" writes, each line ending with CR LF.
QString NoteAutomatiche(const StatoTrasfScadenze& s, const TotaleElenco& t);

}  // namespace ordivo::exchange
