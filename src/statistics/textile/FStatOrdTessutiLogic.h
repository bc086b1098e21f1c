// The textile order statistics as plain data: the request kinds and types the window offers,
// and the report, groups, formulas, title and selection each of its four prints makes.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include <QDate>
#include <QStringList>

#include <array>

namespace ordivo::statistics {

// The kinds of "Seleziona solo " in their order, and the types each offers.
QStringList TipiDocumentoTessuti();
QStringList RichiestePerTipo(const QString& tipo);
// The ten request types of "Tipi Richiesta", in their order.
QStringList TipiRichiestaTessuti();

// The grouping code of an entry of "Raggruppa per ..." by its item data.
inline constexpr std::array<const char*, 2> kCodGruppo{"CL", "F"};

struct VoceGruppoTessuti {
    QString testo;
    int dato = 0;  // index into kCodGruppo
};

// The first tab's tabs: which print the window makes.
enum class SchedaTessuti { Raffronto = 0, Consegnato = 1, Greggio = 2, Richiesta = 3 };

// "Tutti", "Senza data"/"Non consegnati", "Solo dal".
enum class OpzioneData { Tutti = 0, Senza = 1, Intervallo = 2 };

struct SceltaStatOrdTessuti {
    SchedaTessuti scheda = SchedaTessuti::Raffronto;
    std::array<QString, 5> stagioni;  // DbCmbStag(0)..(4) as shown
    std::array<bool, 2> conRichiesta{false, false};  // ChkRic(0), ChkRic(1)
    std::array<QString, 2> richiesta;                // CmbRic(0), CmbRic(1) as shown
    OpzioneData consegna = OpzioneData::Tutti;
    OpzioneData spedizione = OpzioneData::Tutti;
    std::array<QDate, 4> date;  // TxtData(0)..(3)
    std::array<bool, 2> raggrArticolo{false, false};  // design, variant
    bool dettaglio = false;
    bool interruzione = false;
    QList<VoceGruppoTessuti> gruppi{{QStringLiteral("Clienti/Linee"), 0},
                                    {QStringLiteral("Fornitori"), 1}};
    std::optional<QString> cliente;  // the client's name, when ticked
    std::optional<QString> ditta;    // the firm's name, when ticked
    QString valuta;
    double fattore = 1;
    QList<std::pair<QString, bool>> tipiRichiesta;  // LstAtt: text and tick
};

// The report field of each group level, top to bottom (never more than three).
QList<std::pair<QString, QString>> LivelliGruppoTessuti(const QList<VoceGruppoTessuti>& gruppi);

StampaOperazione StampaStatOrdTessuti(const SceltaStatOrdTessuti& s);

// A date box left by the user: completed as typed dates are, today when it is no date.
QString DataLasciata(const QString& testo, const QDate& oggi);

// What the print shows when a step of the showing failed; 424 passes silently.
inline constexpr char kMsgProblemiStampa[] = "Problemi durante la stampa.";
inline constexpr int kErroreOggettoRichiesto = 424;

}  // namespace ordivo::statistics
