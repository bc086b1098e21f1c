// Sorts, finds and checks of the product card.
#include "masterdata/products/ProdLogic.h"

#include "common/IncrementaCodice.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"

#include <QFileInfo>
#include <QUrl>

#include <array>

namespace ordivo::masterdata {

namespace {

// Holds the card's rules as free functions that work on values, a database or a recordset, without
// touching the window. One table of sorts supplies the label, search field and ORDER BY for a sort
// index, so the three cannot drift apart. The finds walk a clone and move the caller's recordset
// once the target is known. Before a save, ValidaDati checks that fields are filled and
// VerificaCodiceLibero checks the key against PRODOTTI. The rest classifies links and describes
// the tables tree.
struct Ordinamento {
    const char* voce;
    const char* campo;
    const char* orderBy;
};

// The order is fixed: positions 3 and 4 are also known as kOrdinamentoFornitore and
// kOrdinamentoDescrizione. ColonneOrdinamento splits the last text at commas, so a space after a
// comma would become part of a field name.
constexpr std::array<Ordinamento, kNumeroOrdinamenti> kOrdinamenti = {{
    {"Codice", "CODICE", "CODICE"},
    {"Codice Rif.Cli.", "COD_CLIENTE", "COD_CLIENTE"},
    {"Codice Rif.Age.", "COD_AGENTE", "COD_AGENTE"},
    {"Cod. Fornitore", "FORNITORE", "FORNITORE,CODICE"},
    {"Descrizione", "DESCR", "DESCR"},
    {"Cod. Linea", "LINEA", "LINEA,CODICE"},
}};

// An index out of range is pulled to the nearest sort: -1, a combo with no selection, gives Codice
// and 9 gives Cod. Linea.
const Ordinamento& ordinamento(int indice) {
    return kOrdinamenti[size_t(std::clamp(indice, 0, kNumeroOrdinamenti - 1))];
}

// Walks rows [da, a) of rs looking at one field; the position of the first match or -1.
int primaCorrispondenza(db::Recordset& rs, int campo, const QString& modello, int da, int a) {
    // An empty range returns before the cursor moves, so a search starting after the last row sets
    // no invalid position.
    if (da >= a) return -1;
    rs.setAbsolutePosition(da);
    for (int i = da; i < a && !rs.eof(); ++i, rs.moveNext()) {
        const QVariant v = rs.value(campo);
        // A Null never matches, not even the pattern "*".
        if (!v.isNull() && db::jetLikeMatches(v.toString(), modello)) return i;
    }
    return -1;
}

}  // namespace

QString VoceOrdinamento(int indice, bool settoreTessile) {
    // Only the label changes; the sort and the search still use COD_AGENTE.
    if (indice == 2 && settoreTessile) return QStringLiteral("Articolo");
    return QString::fromUtf8(ordinamento(indice).voce);
}

QString CampoOrdinamento(int indice) { return QString::fromUtf8(ordinamento(indice).campo); }

QStringList ColonneOrdinamento(int indice) {
    return QString::fromUtf8(ordinamento(indice).orderBy).split(u',');
}

// Only text from the fixed table enters the SQL, so no quoting is needed.
QString QueryProdotti(int indice) {
    return QStringLiteral("SELECT * FROM PRODOTTI ORDER BY ") +
           QString::fromUtf8(ordinamento(indice).orderBy);
}

QString TitoloProdotti(int indice, bool settoreTessile) {
    return QStringLiteral("Prodotti ordinati per ") + VoceOrdinamento(indice, settoreTessile);
}

TabellaRicerca TabellaDiRicerca(Ricerca quale) {
    switch (quale) {
    case Ricerca::Ditte: return {"SELECT * FROM FORNIT ORDER BY RAGSOC", "RAGSOC", "COD"};
    case Ricerca::Linee: return {"SELECT * FROM LINEE ORDER BY DESCR", "DESCR", "LINEA"};
    case Ricerca::Tipi: return {"SELECT * FROM TIPI_PRODOTTO ORDER BY DESCR", "DESCR", "COD"};
    // Leaves the switch for the return below, which also gives the function a result for a value
    // outside the enum.
    case Ricerca::Stagioni: break;
    }
    // A season is known by its name: the name is also what the product stores.
    return {"SELECT * FROM STAGIONI ORDER BY DESCR", "DESCR", "DESCR"};
}

QString ModelloLettera(QChar lettera) { return QString(lettera) + u'*'; }

// Typing "bian" gives "*bian*" in the description sort and "bian*" in the others. Empty text still
// leaves a wildcard, which accepts any value that is not Null.
QString ModelloRicerca(const QString& testo, int indiceOrdinamento) {
    const QString inizio = indiceOrdinamento == kOrdinamentoDescrizione ? "*" : "";
    return inizio + testo + u'*';
}

bool CercaDalCorrente(db::Recordset& rs, const QString& campo, const QString& modello) {
    const int totale = rs.recordCount();
    if (totale == 0) return false;
    const int corrente = rs.absolutePosition();
    const int campoIdx = rs.fieldIndex(campo);
    if (campoIdx < 0) return false;
    // A clone walks the rows so that the caller's cursor stays put when nothing matches.
    db::Recordset giro = rs.clone();
    int trovato = primaCorrispondenza(giro, campoIdx, modello, corrente + 1, totale);
    if (trovato < 0) trovato = primaCorrispondenza(giro, campoIdx, modello, 0, corrente + 1);
    if (trovato < 0) return false;
    rs.setAbsolutePosition(trovato);
    return true;
}

// True means the position is settled, even when the table is empty or the product was not found
// and the first row is used.
bool PosizionaApertura(db::Recordset& rs, const QString& cdPro, const QString& cdDitta) {
    if (cdDitta.isEmpty()) return false;
    if (rs.recordCount() == 0) return true;
    const int codice = rs.fieldIndex(QStringLiteral("CODICE"));
    const int ditta = rs.fieldIndex(QStringLiteral("FORNITORE"));
    db::Recordset giro = rs.clone();
    for (giro.moveFirst(); !giro.eof(); giro.moveNext()) {
        if (giro.value(ditta).toString().compare(cdDitta, Qt::CaseInsensitive) != 0) continue;
        // An empty cdPro accepts the firm's first product in the current order. Case is ignored
        // for both fields.
        if (!cdPro.isEmpty() &&
            giro.value(codice).toString().compare(cdPro, Qt::CaseInsensitive) != 0)
            continue;
        // A clone shares its bookmarks with the recordset it came from, so the caller's cursor can
        // jump straight to the row.
        rs.setBookmark(giro.bookmark());
        return true;
    }
    rs.moveFirst();
    return true;
}

// The first failure wins, so the user sees one message and the caller knows which field it
// concerns. Code and description made only of spaces count as empty.
std::optional<ErroreValidazione> ValidaDati(const CampiObbligatori& campi) {
    auto errore = [](CampoNonValido campo, const char* testo) {
        return ErroreValidazione{campo, QStringLiteral("Errore di inserimento.\r") +
                                            QString::fromUtf8(testo)};
    };
    if (campi.codice.trimmed().isEmpty())
        return errore(CampoNonValido::Codice, "Codice prodotto non valido.");
    if (campi.descrizione.trimmed().isEmpty())
        return errore(CampoNonValido::Descrizione, "Manca la descrizione.");
    if (campi.testoDitta.isEmpty()) return errore(CampoNonValido::Ditta, "Occorre definire la ditta.");
    return std::nullopt;
}

void VerificaCodiceLibero(db::Database& db, const QString& codice, const QString& fornitore,
                          const QString& codiceSalvato, const QString& fornitoreSalvato) {
    // compare returns 0 for equal texts, hence the negations. A product stored as A1 of firm F1
    // and saved again as a1 of F1 returns here, otherwise it would be counted as its own
    // duplicate. Changing either part leads to the count.
    if (!codiceSalvato.compare(codice, Qt::CaseInsensitive) &&
        !fornitoreSalvato.compare(fornitore, Qt::CaseInsensitive))
        return;
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT COUNT(*) FROM PRODOTTI WHERE CODICE = ? AND FORNITORE = ?"),
        db::RecordsetType::Snapshot, {codice, fornitore});
    // COUNT returns one row even when nothing matches, so the value can be read without testing
    // for the end.
    if (rs.value(0).toInt() > 0)
        throw db::Error(db::err::DuplicateKey,
                        QStringLiteral("Il prodotto %1 della ditta %2 esiste già.")
                            .arg(codice, fornitore));
}

QString CodiceAutomatico(db::Database& db) {
    return common::nextFreeCode(db, QStringLiteral("SELECT CODICE FROM PRODOTTI"));
}

// Tests run from web address to local file, and whatever passes neither is refused.
TipoLink ClassificaLink(const QString& link) {
    const QString testo = link.trimmed();
    if (testo.isEmpty()) return TipoLink::Rifiutato;
    // Tested before parsing, because without a scheme QUrl would take the text as a path and find
    // no host.
    if (testo.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) return TipoLink::Indirizzo;
    const QUrl url(testo, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    // A web scheme without a host is not accepted here and goes on to the file test.
    if (url.isValid() && (schema == u"http" || schema == u"https") && !url.host().isEmpty())
        return TipoLink::Indirizzo;
    QString percorso = testo;
    // A file URL is turned into a local path; other text is tried as a path as typed, with
    // backslashes made forward slashes.
    if (schema == u"file") percorso = url.toLocalFile();
    percorso.replace(u'\\', u'/');
    // isFile is false for a folder, so a link to one is refused.
    return QFileInfo(percorso).isFile() ? TipoLink::File : TipoLink::Rifiutato;
}

QString MessaggioLinkRifiutato(const QString& link) {
    return QStringLiteral("Il link impostato non è un indirizzo web né un file esistente:\r") +
           link;
}

bool ListiniNonAbilitati(bool utenteLimitato, bool modalitaRistretta) {
    return utenteLimitato && modalitaRistretta;
}

QList<NodoTabelle> NodiAlberoTabelle(bool taglieColori, bool disVar) {
    QList<NodoTabelle> nodi{{"R", "Tabelle e utilità"},
                            {"C1", "Note"},
                            {"C3", "Linee di prodotto"},
                            {"C4", "Tipi di prodotto"},
                            {"C7", "Stagioni"}};
    // Optional nodes go after the fixed ones, so C5 and C6 follow C7 in the tree.
    if (taglieColori) nodi << NodoTabelle{"C5", "Colori"} << NodoTabelle{"C6", "Taglie"};
    if (disVar) nodi << NodoTabelle{"C8", "Varianti"};
    return nodi;
}

ArgomentiTabella TabellaDelNodo(const QString& chiave) {
    // Red takes the low byte, green the next and blue the third: (255, 224, 192) becomes 0xC0E0FF.
    const auto rgb = [](int r, int g, int b) { return std::int32_t(r | g << 8 | b << 16); };
    // The last member is a flat list with four values to each column, so a new column must bring
    // all four.
    if (chiave == u"C3")
        return {"LINEE", rgb(192, 255, 192), "Gestione Linee Prodotti",
                {"LINEA", "Codice", 25, "K", "DESCR", "Descrizione", 75, ""}};
    if (chiave == u"C4")
        return {"TIPI_PRODOTTO", rgb(255, 255, 192), "Tipi Prodotto",
                {"COD", "Codice", 30, "K", "DESCR", "Descrizione", 70, ""}};
    if (chiave == u"C7")
        return {"STAGIONI", rgb(255, 224, 192), "Stagione", {"DESCR", "Stagione", 100, ""}};
    if (chiave == QLatin1String(kChiaveTabellaColori))
        return {"COLORI", rgb(255, 255, 192), "Colori",
                {"IDCOLORE", "Codice", 30, "K", "DESCR", "Descrizione", 70, ""}};
    // An empty Tabella tells the caller that the key opens no code table; the root "R" and the
    // notes node "C1" end here.
    return {};
}

}  // namespace ordivo::masterdata
