// The client list print without widgets: the result grid's columns, the field lists of the
// custom print and their moves, the layout kept in the per-user store, the report heading and
// the columns placed on the custom template.
#pragma once

#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ordivo::settings { class UserStore; }
namespace ordivo::report { struct Layout; }

namespace ordivo::masterdata {

struct ColonnaRisultato {
    const char* didascalia;
    const char* campo;
};
// The 31 columns of the result grid, in order (0 "Codice", 1 "Ragione Sociale", ...).
const QList<ColonnaRisultato>& ColonneRisultato();

// One field of the print lists.
struct VoceCampoStampa {
    QString testo;
    QString chiave;  // "K" + place in the building order; empty for the separator
    QString tag;     // {CLIENTI.FIELD}, a formula, or "*" for the separator
    QString tipo;    // "A" field, "B" separator, "C" computed
    QString dim;     // "1", "2", "5" centimetres or "-" shared width; empty for the separator
};

// The width code of a field of the result: text by its size, Yes/No "1", others "-".
QString CodiceLarghezza(const db::Recordset& risultato, const QString& campo);

// The available fields as built at load: K1..K31, the separator, K33..K35, sorted by kind.
QList<VoceCampoStampa> CampiDisponibili(const db::Recordset& risultato);

// The two lists and their selections, moved as the frame's buttons and menu move them.
class ListeCampiStampa {
public:
    explicit ListeCampiStampa(QList<VoceCampoStampa> disponibili);

    const QList<VoceCampoStampa>& disponibili() const { return m_disp; }
    const QList<VoceCampoStampa>& stampati() const { return m_stamp; }
    int selDisponibile() const { return m_selDisp; }
    int selStampato() const { return m_selStamp; }
    void selezionaDisponibile(int i) { m_selDisp = i; }
    void selezionaStampato(int i) { m_selStamp = i; }

    void Aggiungi();   // the selected available field after the selected printed one
    void Rimuovi();    // the selected printed field back into its kind's group
    void SpostaSu();
    void SpostaGiu();

    // The saved keys, in print order, joined by "|".
    QString chiavi() const;
    // Moves the fields named by the saved keys, in their order; unknown keys are skipped.
    void Ripristina(const QString& chiaviSalvate);

private:
    QList<VoceCampoStampa> m_disp;
    QList<VoceCampoStampa> m_stamp;
    int m_selDisp = -1;
    int m_selStamp = -1;
};

inline constexpr const char* kSezioneParametri = "Parametri";
inline constexpr const char* kChiaveCampi = "Stampa_Clienti_Campi_Selezionati";
inline constexpr const char* kChiaveOrdinamento = "Stampa_Clienti_Campi_Ordinamento";

struct OrdinamentoStampa {
    std::optional<int> primo;
    std::optional<int> secondo;
};
// "0|1" and the like; missing or empty gives 0 and 1; a piece that is no valid position of the
// lists gives no selection for that list.
OrdinamentoStampa LeggiOrdinamento(const QString& valore, int colonne);
void SalvaLayoutStampa(settings::UserStore& store, const ListeCampiStampa& liste,
                       const OrdinamentoStampa& ordinamento);
// CaricaLayoutStampa: the saved fields moved into the printed list, and the saved sort.
OrdinamentoStampa CaricaLayoutStampa(const settings::UserStore& store, ListeCampiStampa& liste);

// The heading cleaned for a formula text literal, quotes included.
QString TitoloEsterno(const QString& intestazione);

// The record sort fields: the first column, and the second when it differs.
QStringList CampiOrdinamento(const OrdinamentoStampa& ordinamento);

enum class TipoStampa { Standard = 0, Personalizzata = 1, Etichette = 2 };
enum class OpzioneStampa { Nessuna, Stato, Contatti, Destinazioni };
struct ReportStampa {
    QString file;
    QString sottoReport;  // attached with no scratch table
};
ReportStampa ReportPerTipo(TipoStampa tipo, OpzioneStampa opzione);

// One column of the custom list, in twips.
struct ColonnaStampa {
    int xLinea = 0;
    int sinistra = 0;
    int larghezza = 0;
};
// x: left edge of the heading section's first object; larghezzaUtile: the usable width.
QList<ColonnaStampa> ColonnePersonalizzate(int x, int larghezzaUtile,
                                           const QList<VoceCampoStampa>& stampati);

// CreaStampaPersonalizzata: the columns placed at run time on the opened template (headings in
// its third section, values in the detail, separators through the third to the fifth); the file
// on disk is unchanged. A template without those sections is left as it is.
void CreaStampaPersonalizzata(report::Layout& layout, const QList<VoceCampoStampa>& stampati);

}  // namespace ordivo::masterdata
