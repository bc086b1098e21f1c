// The activity list's prints without a window: which layout each print type opens, the formula
// texts its free columns, groups and title get, the done/open selection, and the sheet of one
// activity.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace ordivo::reports { class FpreviewReportLogic; }

namespace ordivo::planning {

// CmbData: the print types.
enum TipoStampa {
    kStampaAnnuale = 0,
    kStampaMensile = 1,
    kStampaGiornaliero = 2,
    kStampaPlanning = 3,
    kStampaEtichette = 4
};
QStringList VociTipoStampa();

// Option1: which activities print.
enum StatoStampa { kStampaTutte = 0, kStampaDaSvolgere = 1, kStampaSvolte = 2 };
QStringList VociStatoStampa();

// One choice of the free columns (CmbSt): its entry, caption and value for each list kind.
struct ColonnaStampa {
    const char* voce;
    const char* intestazione;
    const char* clienti;
    const char* ditte;
};
inline constexpr int kColonneStampa = 13;
const std::array<ColonnaStampa, kColonneStampa>& ColonneStampa();

// The free columns an opening mode starts with.
std::array<int, 4> ColonneIniziali(int modalita);

struct RichiestaStampa {
    int tipo = kStampaGiornaliero;
    bool ditte = false;      // a firms' list
    bool unaScheda = false;  // the list of one client or one firm
    std::array<int, 4> colonne{};
    QString titolo;
    int stato = kStampaTutte;
};

struct FormulaStampa {
    QString nome, testo;
};

// What the report window is told, in order.
struct PianoStampa {
    QString report;
    QString tabelle;  // scratch tables
    bool riempi = false;  // the scratch copy gets a row for every day of its weeks
    QString sottoReport;
    QList<FormulaStampa> formule;
    std::optional<int> condizioneGruppo;  // GH1 on {NOTECLI.DATA}
    std::optional<QString> selezione;     // none: the layout's own
};

PianoStampa ComponiStampaElenco(const RichiestaStampa& r);

// "2025,3,7,9,5,00": the arguments of DateTime for a minute.
QString TestoDataOra(const QDateTime& data);
// The sheet's selection: the activities of the party at that minute.
QString SelezioneAttivita(const QString& codCli, const QDateTime& data);

// The sheet of one activity: its selection and the codes the preview's recipients come from,
// or the message saying why nothing prints.
struct StampaSingola {
    QString selezione, agente, agenzia;
    QString messaggio;
};
StampaSingola ComponiStampaAttivita(db::Database& db, int idAttiv);

// The plan applied to an open report: sub-report, formulas, group and selection.
void ImpostaReport(reports::FpreviewReportLogic& anteprima, const PianoStampa& p,
                   db::Database& db);

}  // namespace ordivo::planning
