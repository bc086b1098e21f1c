// Clients related to firms as plain data: the heading composed from the filters, the report of
// the chosen kind, its selection and formulas.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

namespace ordivo::statistics {

inline constexpr char kMsgNessunFornitore[] = "Non e' stato inserito nessun fornitore.";
inline constexpr char kMsgErroreReportRelazioni[] =
    "Attenzione ! Errore durante la creazione del report.";

// A combo as this window reads it: its own text and bound value.
struct ComboScelta {
    bool attivo = false;
    QString testo;
    QString valore;
};

enum class TipoStampaFFornCli { Tabulato = 0, Etichette = 1, Dettaglio = 2 };

struct SceltaFFornCli {
    ComboScelta ditta;
    ComboScelta agente;
    ComboScelta zona;
    bool provinciaAttiva = false;
    QString provincia;
    ComboScelta categoria;
    int tipoCategoria = 0;  // 0 the client-firm category, 1 the client card's
    TipoStampaFFornCli tipo = TipoStampaFFornCli::Tabulato;
    bool sconti = false;
    QString intestazione;  // as typed
};

QString IntestazioneFFornCli(const SceltaFFornCli& s);
StampaOperazione StampaFFornCli(const SceltaFFornCli& s);

}  // namespace ordivo::statistics
