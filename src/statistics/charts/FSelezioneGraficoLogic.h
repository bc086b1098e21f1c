// The chart builder's choices and the statements, titles and question they give, as text.
#pragma once

#include "statistics/charts/FgraficiLogic.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace ordivo::statistics {

struct OperazioneGrafico {
    QString testo;      // shown, and the chronological column's name
    QString aggregato;  // SQL
};
struct GrandezzaGrafico {
    QString testo;
    QString espressione;       // "Cronologico" and "A campi incrociati"
    QString espressionePrimiN;
};
struct VoceRaggruppamento {
    QString Descrizione;
    QString CampoSql;
    QString OrigineSql;
};
struct VoceRiepilogo {
    QString Descrizione;
    QString EspressioneSql;
};

const QList<OperazioneGrafico>& Operazioni();
// A restricted user's list names the agent's commission where the agency's stood.
QList<GrandezzaGrafico> Grandezze(bool utenteLimitato);
const QList<VoceRaggruppamento>& Raggruppamenti();
const QList<VoceRiepilogo>& Riepiloghi();

inline constexpr int kRaggruppamentoFornitori = 0;
inline constexpr int kRiepilogoAnno = 0;
inline constexpr int kRiepilogoMese = 2;
inline constexpr int kPrimiNMassimo = 999;

enum class ModoGrafico { Cronologico = 0, Incrociato = 1, PrimiN = 2 };
enum class DocumentoGrafico { Offerte = 0, Ordini = 1, Fatture = 2 };

struct SceltaGrafico {
    ModoGrafico modo = ModoGrafico::Cronologico;
    DocumentoGrafico documento = DocumentoGrafico::Ordini;
    int operazione = 0;
    int grandezza = 0;
    int raggruppamento = 0;
    int riepilogo = kRiepilogoMese;
    bool periodoSpuntato = true;
    QDate inizio, fine;  // row 1 of the period control
    bool ditta = false;
    QString codDitta, nomeDitta;
    bool utenteLimitato = false;
    QString codAgente;
};

// The period control's row 1 at opening: 1 January of this year to today.
SceltaGrafico SceltaIniziale(const QDate& oggi);

// Whether the firm box is enabled for that mode and grouping.
bool DittaAbilitata(ModoGrafico modo, int raggruppamento);

QString TabellaTestata(DocumentoGrafico d);
QString TabellaDettaglio(DocumentoGrafico d);
// Headers first, then rows, over the whole text.
QString SostituisciSegnaposti(const QString& sql, DocumentoGrafico d);

// "Periodo dal 01/01/2026 al 20/12/2026", ticked or not.
QString TestoPeriodoGrafico(const SceltaGrafico& s);
// "Ordinato diviso per Mese", "Fatturato della ditta X diviso per Anno".
QString TitoloTipo(const SceltaGrafico& s);
// The question asked before the crosstab or the chronological chart, or nothing.
std::optional<QString> DomandaGrafico(const SceltaGrafico& s);

// The finished statements, placeholders replaced.
QString SqlIncrociato(const SceltaGrafico& s);
QString SqlCronologico(const SceltaGrafico& s);
QString SqlPrimiN(const SceltaGrafico& s, int n);

// The count of "Primi N": a whole number from 1 up, or nothing.
std::optional<int> LeggiPrimiN(const QString& testo);
inline constexpr char kPrimiNNonValido[] =
    "Indicare un numero intero maggiore di zero per i primi da considerare.";

// The rows of the "Primi N" statement for the pie: "[" group "]" and the aggregate.
QList<RigaTorta> RighePrimiN(db::Database& db, const QString& sql);

QString TitoloPrimiN(int righe, int raggruppamento);
QString SottotitoloPrimiN(const SceltaGrafico& s);

}  // namespace ordivo::statistics
