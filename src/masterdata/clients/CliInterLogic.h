// A client's product interests (PRODINT): the four kinds of rule, their source lists and sorts,
// adding without doubles, removing, and the selections of the two prints.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ordivo::masterdata {

// The entries of "Categorie Interesse", in order; the position is the rule kind.
enum class CategoriaInteresse { Prodotto = 0, Ditta, Linea, Tipo };
extern const QStringList kCategorieInteresse;

QString TipoRegola(CategoriaInteresse categoria);          // "P", "D", "L", "T"
// The interests of the client (one ?), with the computed CMP_COD, ordered by kind.
QString SqlInteressi();
// The sort a category starts from, and the one a click on header 0 ("Codice") or 1 sets.
QString CampoOrdineIniziale(CategoriaInteresse categoria);
QString CampoOrdineIntestazione(CategoriaInteresse categoria, int colonna);
// The source list as CMP1, CMP2; for products one ? (the firm). campoOrdine is one of the
// fixed names above, never typed text.
QString SqlSorgente(CategoriaInteresse categoria, const QString& campoOrdine);

struct DescrizioneSorgente {
    QString griglia;
    QString colonna1, colonna2;
    double quota1 = 0.2;  // share of the width of the first column
};
DescrizioneSorgente DescriviSorgente(CategoriaInteresse categoria);

// Adds the interest unless the client has it already; false when it existed.
bool AggiungiInteresse(db::Database& db, const QString& codcli, CategoriaInteresse categoria,
                       const QString& ditta, const QString& cmp1, const QString& cmp2,
                       const QDateTime& adesso);
// Every interest of the client; the number removed.
int EliminaInteressi(db::Database& db, const QString& codcli);

// Each CR/LF pair becomes one blank, so a note typed on two lines prints on one.
QString TogliACapo(const QString& testo);
QString SelezioneInteressi(const QString& codcli);
QString SelezioneAttivitaDitte(const QString& codcli);

}  // namespace ordivo::masterdata
