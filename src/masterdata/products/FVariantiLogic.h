// A product's variants (a short code, a description and a type per row, kept per product code
// whatever the firm), the base variants offered to every product, and the picks made on them.
#pragma once

#include "platform/db/Forward.h"
#include "platform/ui/GridColumn.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

namespace ordivo::masterdata {

// Sizes of the text fields of VARIANTI and VARIANTIBASE, by grid column (code, description,
// type).
inline constexpr int kColonneVarianti = 3;
int LunghezzaCampoVariante(int colonna);
QString CampoVariante(int colonna);
// The grid columns of a variant list: headings and widths in twips, by grid column.
QList<ui::GridColumn> ColonneVarianti(const std::array<const char*, 3>& titoli,
                                      const std::array<int, 3>& larghezze);

// The list's order: a click on the same heading flips the direction, another heading takes over
// and keeps it.
struct OrdinamentoVarianti {
    int colonna = 0;
    bool discendente = false;
    void clic(int c);
};
// The product's variants in the given order; the product code is the query's only parameter.
QString QueryVarianti(const OrdinamentoVarianti& ordine);

// True when the text does not fit the column's field.
bool TestoTroppoAmpio(int colonna, const QString& testo);

// A new variant of the product with an empty code, for the user to fill in the grid.
void AggiungiVariante(db::Database& principale, const QString& codiceProdotto);

// Replaces every product's variants with the whole base list, each product code once however
// many firms carry it: one statement to delete, one to insert, inside one transaction, so a
// failure leaves every product as it was. avanzamento(step, of) reports the two steps.
void ImportaVariantiSuTutti(db::Database& principale,
                            const std::function<void(int, int)>& avanzamento = {});

// Stages this product's variants in CONFIG of the scratch file, one row each, the grid's
// columns as TESTO1 to TESTO3.
void PreparaStampaVarianti(db::Database& principale, const QString& fileStampe,
                           const QString& codiceProdotto);
// The report title: the product's code and description, as a formula text literal.
QString FormulaTitoloVarianti(const QString& codice, const QString& descrizione);

// A row of a picker. The picks are the window's own: the FLAG columns of the shared archive are
// left alone, so two users picking at once never disturb each other.
struct VoceScelta {
    QString codice;
    QString descrizione;
    QString tipo;
    QVariant flag;   // the row's FLAG as stored, copied with the row where a picker copies it
    bool scelta = false;
};
using ElencoScelte = QVector<VoceScelta>;

// Flips a pick; true when the row is now picked.
bool InvertiScelta(ElencoScelte& elenco, int riga);

// The base variants by description, for the base-variant picker.
ElencoScelte CaricaVariantiBase(db::Database& principale);
// Adds the picked base variants to the product, each copied from the first base row with its
// code; the product's existing variants are not consulted. One transaction.
int AggiungiVariantiScelte(db::Database& principale, const QString& codiceProdotto,
                           const ElencoScelte& elenco);

// The variant picker of an order row.
ElencoScelte CaricaVariantiProdotto(db::Database& principale, const QString& codiceProdotto);
// Picks the first row of each code of the row's variant text ("A|B"); unknown codes are ignored.
void PreselezionaVarianti(ElencoScelte& elenco, const QString& elencoCodici);
// A tick leaves only the rows of that code picked; an untick changes nothing else.
void SpuntaVariante(ElencoScelte& elenco, int riga);
struct RisultatoVarianti {
    QString codici;  // joined by "|"
    QString tipi;    // joined with nothing
    bool operator==(const RisultatoVarianti&) const = default;
};
RisultatoVarianti CostruisciRisultato(const ElencoScelte& elenco);

// The base-variant table: the characters a key may not type, and the check of a cell before
// it is stored (trimmed, cut to the field; an empty code is refused with the message given).
bool CarattereNonValido(QChar c);
inline constexpr const char* kCarattereNonValido = "Carattere non valido";
inline constexpr const char* kCodiceNullo = "Non si può inserire una VARIANTE con codice nullo";
struct CellaVariante {
    QString valore;
    QString errore;  // empty when the value may be stored
};
CellaVariante ControllaCellaBase(int colonna, const QString& testo);

}  // namespace ordivo::masterdata
