// The general settings dialog without its widgets: the category tree, the table that binds
// each control to a key of ordivo.ini, how a stored value shows in a control, the checks and
// the texts written back, and the fiscal row of PARAMETRI.
#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace ordivo::shell {

struct CategoriaParametri {
    const char* chiave;
    const char* descrizione;
    const char* immagine;
};

struct VoceParametri {
    const char* chiavePadre;
    const char* chiave;
    int pagina;
    const char* descrizione;
};

inline constexpr std::array<CategoriaParametri, 3> kCategorie = {{
    {"GENERALI", "Generali", "GENERALE"},
    {"ORDFAT", "Regole di funzionamento", "ORDINI_FATTURE"},
    {"TESTI", "Trattamento testi", "TESTI"},
}};

inline constexpr std::array<VoceParametri, 7> kVoci = {{
    {"GENERALI", "VBASE", 1, "Valori base"},
    {"GENERALI", "OPAUTO", 3, "Operazioni Automatizzate"},
    {"GENERALI", "VARIE", 4, "Varie"},
    {"ORDFAT", "OFGEN", 0, "Impostazioni"},
    {"TESTI", "TESTIEXT", 2, "Testi Esterni"},
    {"TESTI", "EMAIL", 5, "E-Mail"},
    {"TESTI", "PARAMETRI", 6, "Parametri tecnici e-mail"},
}};

// The page of the entry with that key; -1 for a category or an unknown key.
int PaginaDaChiave(const QString& chiave);

enum class TipoControllo { Testo, Casella, Opzione, Elenco };

// Value kinds of a descriptor.
enum TipoValore : int {
    kTesto = 0,
    kIntero = 1,
    kImporto = 2,
    kData = 3,
    kSiNo = 4,
    kTreDecimali = 5,
    kPorta = 6,  // a network port: empty (the mail layer's default) or 1 to 65535
};

struct DescrittoreParametro {
    int Pannello;
    const char* Controllo;  // object name of the control
    TipoControllo controllo;
    const char* Sezione;
    const char* Chiave;
    const char* Default;
    int Tipo;
};

inline constexpr int kNumeroParametri = 38;
extern const std::array<DescrittoreParametro, kNumeroParametri> kParametri;

// Where the descriptor of a key stands in the table; -1 when none.
int indiceParametro(const char* chiave);

// The state of one control: the text of a text box or list, the tick of a check box or the
// choice of an option button, the chosen line of a list (-1 none).
struct StatoControllo {
    QString testo;
    bool scelto = false;
    int riga = -1;
};

// The control's state after showing a stored value; `righe` is the lines of a list. A value
// the control cannot take leaves the state as it was.
StatoControllo statoDaValore(const DescrittoreParametro& d, const QString& valore,
                             const StatoControllo& attuale, int righe);

// The index of the first descriptor whose control holds an unacceptable value, or nullopt.
std::optional<int> ControllaValori(const std::vector<StatoControllo>& stati);
// "Attenzione !!!" and the reason, for the descriptor ControllaValori refused: the kind of
// number, and the range where the value has one.
QString messaggioValoreNonValido(const DescrittoreParametro& d);

// The text SalvaDati writes for the control; the state must have passed ControllaValori.
QString testoDaSalvare(const DescrittoreParametro& d, const StatoControllo& stato);

// Reads every descriptor's value and the e-mail mode from ordivo.ini.
std::vector<QString> LeggiValori();
QString LeggiModoEmail();
// Writes every descriptor's text and the e-mail mode (-1: none chosen, nothing written), then
// reloads ParametriIni.
void SalvaDati(const std::vector<StatoControllo>& stati, int modoEmail);

// The fields of PARAMETRI shown and edited through descriptor boxes.
struct CampoFiscale {
    const char* chiave;  // descriptor key
    const char* campo;   // field of PARAMETRI
    bool singolo;        // single precision
};
inline constexpr std::array<CampoFiscale, 6> kCampiFiscali = {{
    {"ENAS1", "LIMMONOCORR", false},
    {"ENAS2", "LIMPLURCORR", false},
    {"ENAS1P", "LIMMONOPREC", false},
    {"ENAS2P", "LIMPLURPREC", false},
    {"PENASAC", "ALCORR", true},
    {"PENASAP", "ALPREC", true},
}};

// The texts the bound boxes show for the row of PARAMETRI, in kCampiFiscali order (a Null
// field shows empty). Throws db::Error 3021 when the table has no row.
std::array<QString, kCampiFiscali.size()> LeggiParametriFiscali(db::Database& db);

// Writes the six boxes and the VAT rate (as written to ordivo.ini) into the row of PARAMETRI
// and makes the rate the one the program uses from now on.
void ScriviParametriFiscali(db::Database& db, const std::vector<StatoControllo>& stati);

}  // namespace ordivo::shell
