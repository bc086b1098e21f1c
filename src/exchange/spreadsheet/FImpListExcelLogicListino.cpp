// The price-list import into any list but the main one: the list rows and the new products.
#include "exchange/spreadsheet/FImpListExcelLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/sheet/Worksheet.h"

namespace ordivo::exchange {

namespace {

// The row's judgement, as the lookups leave it.
enum Esito { Scartato = 0, Esiste = 1, Nuovo = 2, ProdottoNuovo = 3 };

// Kept open for the whole analysis, so that each row costs seeks rather than new queries. The main
// tables are only searched; the two scratch ones receive the staged rows.
struct Tabelle {
    db::Recordset fornit, righe, prodotti;    // main tables
    db::Recordset lavoroProdotti, lavoroRighe;
};

// messaggio gives the reason when esito is Scartato and is empty for an accepted row.
// ProdottoNuovo is provisional: analizzaRigaListino turns it into Nuovo or Scartato once the
// product has been staged.
struct Giudizio {
    Esito esito = Scartato;
    QString messaggio;
};

// Only searches, writes nothing. Take a valid firm and a code that is neither in the list nor
// among the products: ImportaTutto gives ProdottoNuovo, while SoloCorrente stops at the list
// lookup and SoloPrincipale at the product lookup, both with Scartato.
Giudizio giudica(const QString& idListino, int opzione, Tabelle& t, const QString& codice,
                 const QString& ditta, bool dittaFissa) {
    // A fixed firm, the list's own or one the user chose, is taken as it is.
    if (!dittaFissa && !t.fornit.seek(QStringLiteral("="), {ditta}))
        return {Scartato, QStringLiteral("Ditta non valida")};
    if (opzione == SoloCorrente && !t.righe.seek(QStringLiteral("="), {idListino, ditta, codice}))
        return {Scartato, QStringLiteral("Non importato su opzione")};
    // Whether the list has the row changes nothing else: the product decides the text.
    if (t.prodotti.seek(QStringLiteral("="), {codice, ditta})) return {Esiste, {}};
    if (opzione == SoloPrincipale) return {Scartato, QStringLiteral("Non importato su opzione")};
    return {ProdottoNuovo, {}};
}

// The product fields of a new product; an error discards the row.
QString stagingProdotto(const DatiAnalisi& dati, int r, db::Recordset& lavoro) {
    RigaLavoro riga(lavoro);
    for (size_t k = 1; k < dati.campi.size(); ++k) {
        const CampoCollegato& campo = dati.campi[k];
        // List row fields are staged later by analizzaRigaListino, in the other scratch table.
        if (campo.ListinoSecondario) continue;
        if (campo.ColonnaExcel == 0)
            riga.imposta(campo.NomeCampo, campo.ValoreFisso);
        else
            riga.impostaCella(campo.NomeCampo, dati.cella(r, campo.ColonnaExcel));
    }
    riga.salva();
    if (!riga.errore()) return {};
    return QStringLiteral("Errore aggiornando il listino principale ") + riga.ultimoErrore();
}

// Judges the row, stages its product if that is new, then stages the list row. Unreadable keys and
// discarded rows return before the list row is begun.
void analizzaRigaListino(const DatiAnalisi& dati, int r, const QString& idListino, int opzione,
                         Tabelle& t, Contatori& c) {
    const CampoCollegato& cod = dati.campi[1];
    const CampoCollegato& forn = dati.campi[2];
    const bool dittaFissa = forn.ColonnaExcel == 0;
    if (dati.cella(r, cod.ColonnaExcel).type == sheet::CellType::Error ||
        (!dittaFissa && dati.cella(r, forn.ColonnaExcel).type == sheet::CellType::Error)) {
        ++c[ConProblemi];
        dati.scriviEsito(r, QStringLiteral("E"), QStringLiteral("Codice o ditta illeggibili"));
        return;
    }
    const QString codice = dati.testo(r, cod.ColonnaExcel);
    const QString ditta = dittaFissa ? forn.ValoreFisso : dati.testo(r, forn.ColonnaExcel);
    Giudizio g = giudica(idListino, opzione, t, codice, ditta, dittaFissa);
    // The product goes first because its outcome decides the row: an empty message means it was
    // staged, any text becomes the reason for discarding, and no list row is then written.
    if (g.esito == ProdottoNuovo) {
        g.messaggio = stagingProdotto(dati, r, t.lavoroProdotti);
        g.esito = g.messaggio.isEmpty() ? Nuovo : Scartato;
    }
    if (g.esito == Scartato) {
        ++c[Scartate];
        dati.scriviEsito(r, QStringLiteral("S"), g.messaggio);
        return;
    }
    RigaLavoro riga(t.lavoroRighe);
    // A key the row work table refuses stages no row: it could not be found again.
    const bool chiavi = riga.imposta(QStringLiteral("ID_INTERNO"), idListino) &&
                        riga.imposta(QStringLiteral("FORNITORE"), ditta) &&
                        riga.imposta(QStringLiteral("CODICE"), codice);
    if (chiavi) {
        for (size_t k = 1; k < dati.campi.size(); ++k) {
            const CampoCollegato& campo = dati.campi[k];
            if (!campo.ListinoSecondario) continue;
            if (campo.ColonnaExcel == 0)
                riga.imposta(campo.NomeCampo, campo.ValoreFisso);
            else
                riga.impostaCella(campo.NomeCampo, dati.cella(r, campo.ColonnaExcel));
        }
        riga.salva();
    } else {
        riga.annulla();
    }
    esitoStaging(dati, r, riga.errore(), riga.messaggio(), g.esito == Esiste, c);
}

}  // namespace

// The same early return as for the main list leaves the scratch tables as they were. Past it both
// are emptied, since the final import copies products and list rows alike and would pick up those
// of an earlier analysis.
Contatori AnalisiListino(const DatiAnalisi& dati, const QString& idListino, int opzione,
                         db::Database& principale, db::Database& lavoro,
                         const AvanzamentoAnalisi& avanza) {
    if (dati.campi.size() < 3 || !dati.foglio || dati.area.isEmpty()) return {};
    lavoro.execute(QStringLiteral("DELETE * FROM PRODOTTI"));
    lavoro.execute(QStringLiteral("DELETE * FROM LISTINI_DETT"));
    Tabelle t;
    // The index must be set before any seek, and its key order must match the values given in
    // giudica: list, firm, code for ID_KEY, but code, firm for PROCOD2. The scratch tables need no
    // index here because they are never searched.
    const auto apri = [&](const char* tabella, const char* indice) {
        db::Recordset rs =
            principale.openRecordset(QLatin1String(tabella), db::RecordsetType::Table);
        rs.setIndex(QLatin1String(indice));
        return rs;
    };
    t.fornit = apri("FORNIT", "CODICE");
    t.righe = apri("LISTINI_DETT", "ID_KEY");
    t.prodotti = apri("PRODOTTI", "PROCOD2");
    t.lavoroProdotti = lavoro.openRecordset(QStringLiteral("PRODOTTI"), db::RecordsetType::Table);
    t.lavoroRighe = lavoro.openRecordset(QStringLiteral("LISTINI_DETT"), db::RecordsetType::Table);
    return analizzaRighe(dati, lavoro, avanza, [&](int r, Contatori& c) {
        analizzaRigaListino(dati, r, idListino, opzione, t, c);
    });
}

}  // namespace ordivo::exchange
