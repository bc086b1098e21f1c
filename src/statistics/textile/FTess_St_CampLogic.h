// The textile sampling and production choices without a window: the firm list, the client
// selection in the scratch APPO1, the TMP_TESSUTI extraction and its completion, the print.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include "platform/db/Forward.h"

#include <QStringList>

#include <functional>

namespace ordivo::statistics {

// A firm of "Ditte Selezionate": its code and whether it is ticked.
struct DittaSpuntata {
    QString codice;
    bool spuntata = true;
};

inline constexpr char kTutteLeDitte[] = "#TUTTE#";

// "" when none is ticked, "#TUTTE#" when all are, else the ticked codes as an SQL list
// ('F01','F07') with every apostrophe inside a code doubled.
QString RicavaDitteSelezionate(const QList<DittaSpuntata>& ditte);

// The AZIONI expression over the grouped DETT_ORD rows: five slots joined by "-".
QString EspressioneAzioni();

// Empties the client selection; adds codes to it. Both take the selection away from the
// comparison by product, which keeps its own figures in the same table.
void SvuotaSelezioneClienti(const QString& fileStampe);
void AggiungiSelezioneClienti(const QString& fileStampe, const QStringList& codici);

struct SceltaTessCamp {
    QString stagione;          // as shown
    QString ditte;             // RicavaDitteSelezionate's result
    bool soloSelezionati = false;  // "Seleziona clienti"
    bool completa = false;         // "Crea tabella completa "
};

enum class EsitoTessCamp { NessunaDitta, NessunCliente, Pronta };

inline constexpr char kMsgSelezionareDitta[] = "Selezionare almeno una ditta";

// Fills the scratch TMP_TESSUTI: one row per client, sub-client and firm of the season's
// order rows, and, when asked, one per client (or group member) and firm. All in one
// transaction; an engine error is thrown with the table as it was. `passo` gets 1..3.
EsitoTessCamp CompilaTmpTessuti(db::Database& main, const QString& fileStampe,
                                const SceltaTessCamp& s,
                                const std::function<void(int)>& passo = {});

// The agency heading as the window shows it: name, address, postcode place province.
QString TestoAgenzia(const QString& rag, const QString& ind, const QString& cap,
                     const QString& loc, const QString& pr);

StampaOperazione StampaTessCampProd(const QString& stagione, const QString& intestazione);

}  // namespace ordivo::statistics
