/*
 * Holds the fixed list that describes each code table of the menu, and the lookups over it. The
 * list is built once, on the first call of VociTabelleCodici(), and the other two functions walk
 * that same list, so names, order and contents cannot drift apart. Two small helpers build the
 * column descriptions as flat lists, four values to a column, which whoever reads them must take
 * in steps of four.
 */
#include "masterdata/codetables/TabelleCodici.h"

namespace ordivo::masterdata {

namespace {

// Red is in the low byte, then green, then blue: rgb(255, 255, 192) is 255 + 65280 + 12582912 =
// 12648447. Each part must stay within 0 to 255, or it spills into the next one.
constexpr std::int32_t rgb(int r, int g, int b) { return r + g * 256 + b * 65536; }

constexpr std::int32_t kGialloPallido = rgb(255, 255, 192);
constexpr std::int32_t kVerdePallido = rgb(192, 255, 192);
constexpr std::int32_t kArancioPallido = rgb(255, 224, 192);
constexpr std::int32_t kAzzurroPallido = rgb(192, 255, 255);

QVariantList unaColonna(const char* campo, const char* intestazione, int larghezza) {
    return {campo, intestazione, larghezza, ""};
}

// The description takes the width the code leaves, so the two always add up to 100: a code of 30
// gives 70, one of 25 gives 75. Only the code column carries the key mark.
QVariantList codiceDescrizione(const char* campoCodice, int larghezzaCodice) {
    return {campoCodice, "Codice", larghezzaCodice, "K",
            "DESCR", "Descrizione", 100 - larghezzaCodice, ""};
}

}  // namespace

const QList<VoceTabellaCodici>& VociTabelleCodici() {
    // The static list lives until the program ends, so callers may keep the reference. A new entry
    // goes where it stands in the submenu, since NomiVociTabelleCodici() passes this order on.
    static const QList<VoceTabellaCodici> voci = {
        {"MNPosProd", "Posizionamento prodotti", "POSIZIONI", "Posizionamenti", kGialloPallido,
         unaColonna("DESCR", "Posizione", 100)},
        {"MNCatClienti", "Categorie clienti", "CATEG", "Categorie", kVerdePallido,
         unaColonna("CATEGORIA", "Categoria", 100)},
        {"MNZone", "Zone", "ZONE", "Zone", kArancioPallido, unaColonna("DESCR", "Zona", 100)},
        {"MNStati", "Stati", "STATI", "Stati", kAzzurroPallido, unaColonna("DESCR", "Stati", 100)},
        {"MnEsiti", "Esiti clienti", "ESITI", "Esiti", kGialloPallido,
         unaColonna("DESCR", "Esito", 100)},
        // The menu caption keeps its old misspelling; the title is right.
        {"MnEsitiatt", "Esiti attvità", "ESITIATT", "Esiti attività", kGialloPallido,
         unaColonna("DESCR", "Esito", 50)},
        {"MNDinamichePromo", "Dinamiche promozionali", "PROMO_DINAMICHE",
         "Dinamiche promozionali", kArancioPallido, codiceDescrizione("COD", 30)},
        {"MNStagioni", "Stagioni", "STAGIONI", "Stagione", kArancioPallido,
         unaColonna("DESCR", "Stagione", 100)},
        {"MnTipiris", "Tipi di risoluzione", "TIPRISOL", "Tipi pagamento", kGialloPallido,
         codiceDescrizione("COD", 30)},
        {"MNLinee", "Linee di prodotto", "LINEE", "Gestione Linee Prodotti", kVerdePallido,
         codiceDescrizione("LINEA", 25)},
        {"MnTipi", "Tipi di prodotto", "TIPI_PRODOTTO", "Tipi Prodotto", kGialloPallido,
         codiceDescrizione("COD", 30)},
        {"MnColori", "Colori prodotto", "COLORI", "Colori", kGialloPallido,
         codiceDescrizione("IDCOLORE", 30)},
    };
    return voci;
}

QStringList NomiVociTabelleCodici() {
    QStringList nomi;
    for (const VoceTabellaCodici& v : VociTabelleCodici()) nomi << v.voce;
    return nomi;
}

// Returns a copy of the first match, or nullopt for an unknown name. The names mix the prefixes MN
// and Mn, so "mnzone" has to find MNZone too; two entries must not differ by case alone, or the
// second would never be found.
std::optional<VoceTabellaCodici> TrovaVoceTabellaCodici(const QString& voceMenu) {
    for (const VoceTabellaCodici& v : VociTabelleCodici())
        if (v.voce.compare(voceMenu, Qt::CaseInsensitive) == 0) return v;
    return std::nullopt;
}

}  // namespace ordivo::masterdata
