// The parameter slots of a saved search: their definitions, the check before a run and the
// literal each kind puts into the statement, never the typed text itself.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace ordivo::masterdata {

inline constexpr int kNumeroParametri = 5;

// One PARn definition: "kind|caption|..." ("T|caption|table|value field|display field",
// "C|caption|checked text|unchecked text").
struct DefinizioneParametro {
    QString tipo;  // the whole first field; empty: the slot is not used
    QString didascalia;
    QString tabella, campoValore, campoVisualizzato;        // kind "T"
    QString testoSelezionato, testoDeselezionato;           // kind "C"
};
DefinizioneParametro LeggiDefinizione(const QString& par);

// What a slot holds when the search runs.
struct ValoreParametro {
    QString definizione;   // the PARn text; its first character is the kind the run reads
    QString testo;         // the text box
    bool selezionato = true;        // kind "C"
    QString testoMostrato;          // the check box's or the list's shown text
    std::optional<QVariant> voceLista;  // kind "T": the chosen row's value field
    QChar tipo() const { return definizione.isEmpty() ? QChar() : definizione.at(0); }
};
using ValoriParametri = std::array<ValoreParametro, kNumeroParametri>;

QString segnaposto(int slot);  // "#PAR2#"

// A plain decimal number typed by the user: sign, digits, one comma or point. Nothing else
// ("&H10", "1e5", thousands dots) is a number here, since its literal enters a statement.
std::optional<double> numeroDigitato(const QString& testo);
// A date as typed (day first), or nothing.
std::optional<QDate> dataDigitata(const QString& testo);

struct ProblemaParametro {
    int slot = -1;
    QString messaggio;  // "Il valore deve essere numerico." / "... una data valida."
};
// The first number or date slot used by the statement that holds no valid value.
std::optional<ProblemaParametro> ControllaParametri(const QString& statement,
                                                    const ValoriParametri& valori);

// The statement with every slot's value in place and the lines that describe the slots.
struct StatementConValori {
    QString sql;
    QStringList righe;
};
// escludiNulli: only LIKE '#PAR0#' becomes > "" and no slot is described.
// A number or date that does not read raises 13: ControllaParametri runs first.
StatementConValori ApplicaValori(const QString& statement, const ValoriParametri& valori,
                                 bool inverti, bool escludiNulli);

// Entering a text box: the selection to show (start, length); an empty "S" box becomes "**".
struct SelezioneTesto {
    QString testo;
    int inizio = 0;
    int lunghezza = 0;
};
SelezioneTesto SelezioneIngresso(const QString& testo, QChar tipo);

}  // namespace ordivo::masterdata
