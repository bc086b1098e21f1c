// The file is filled statement by statement from the archive (INSERT … SELECT through the
// database layer), each later step selecting by what the file already holds.
#include "exchange/transfer/ArchivioAgente.h"

#include "exchange/transfer/FileProvvisorio.h"

#include "schema/SvuotaLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <QDir>
#include <QFileInfo>

namespace ordivo::exchange {

namespace {

// Builds one agent's transfer file from the main archive. The list drives the creation of the
// tables and the whole copy of kind 'T'; kind 'F' tables are filled by separate steps, so a new
// 'F' entry stays empty until a step copies it. Those steps pass data on through the file itself:
// the agent's own rows come first, then clients, document rows and payments, each selected by keys
// already written there. The export runs all this on a provisional file and moves it into place at
// the end.
constexpr struct { const char* tabella; char tipo; } kElenco[] = {
    {"AGENTI", 'F'}, {"AGENZIA", 'T'}, {"CAMPAGNE", 'T'}, {"CATEG", 'T'}, {"CAUSALI", 'T'},
    {"CLASSIPROV", 'T'}, {"CLIDITT", 'F'}, {"CLIENTI", 'F'}, {"COLORI", 'T'},
    {"DESTINAZ", 'F'}, {"DETT_FAT", 'F'}, {"DETT_ORD", 'F'}, {"ESITI", 'T'}, {"FATTURE", 'F'},
    {"FORNIT", 'T'}, {"INSEGNE", 'T'}, {"LINEE", 'T'}, {"LISTINI", 'T'},
    {"LISTINI_DETT", 'T'}, {"MODPAGAM", 'T'}, {"OFFERTE", 'F'}, {"PAGAM", 'F'},
    {"PAGAM_RISOLTI", 'F'}, {"POSIZIONI", 'T'}, {"PRODCOL", 'T'}, {"PRODINT", 'F'},
    {"PRODOTTI", 'T'}, {"PROMOCLIENTI", 'T'}, {"PROMO_DEFINIZIONI", 'T'},
    {"PROMO_DINAMICHE", 'T'}, {"PROMO_PRODOTTI", 'T'}, {"PROMO_CLIENTI", 'T'},
    {"PROMOPROD", 'T'}, {"PROMOZIONI", 'T'}, {"REGOLE", 'T'}, {"RISOLTI", 'F'},
    {"SCADENZE", 'F'}, {"STAGIONI", 'T'}, {"STORCLI", 'F'}, {"TAGLIE", 'T'}, {"ORDIVO", 'F'},
    {"TIPI_PRODOTTO", 'T'}, {"TIPISCA", 'T'}, {"TIPRISOL", 'T'}, {"VALUTE", 'T'},
    {"VENDITE", 'F'}};

// The seven tables taken by the agent's own field, with the bar's value of each.
constexpr struct { const char* tabella; const char* campo; int valore; } kFiltrate[] = {
    {"AGENTI", "CODAGE", 3}, {"CLIDITT", "CODAGE", 4}, {"FATTURE", "CODAGE", 5},
    {"VENDITE", "CODAGE", 6}, {"PAGAM", "AGENTE", 7}, {"SCADENZE", "AGENTE", 8},
    {"ORDIVO", "AGENTE", 9}};

// The Jet IN clause makes a subquery read its table from the file at percorso while the statement
// runs on the archive. The leading space lets it follow a table name directly.
QString nelFile(const QString& percorso) { return QStringLiteral(" IN ") + db::jetText(percorso); }

// The rows of the file's clients in a table keyed by the client's code.
QString deiClientiDelFile(const QString& campo, const QString& percorso)
{
    return campo + " IN (SELECT CODICE FROM CLIENTI" + nelFile(percorso) + ")";
}

}  // namespace

const QList<VoceElenco>& CaricaElencoTabelle()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<VoceElenco> elenco = [] {
        QList<VoceElenco> voci;
        for (const auto& e : kElenco)
            voci.append({QString::fromLatin1(e.tabella), QChar::fromLatin1(e.tipo)});
        return voci;
    }();
    return elenco;
}

QString PercorsoArchivioAgente(const QString& cartella)
{
    return settings::fileInFolder(cartella, QString::fromLatin1(kNomeArchivioAgente));
}

void GeneraDatabaseAgente(db::Database& main, const QString& percorso)
{
    // A file left at this path by an earlier run is removed first, so the new one starts without
    // old tables or rows.
    if (QFileInfo::exists(percorso)) EliminaProvvisorio(percorso);
    db::Database file = db::Database::create(percorso);
    db::Transaction tx(file);  // the whole shape in one commit
    for (const VoceElenco& v : CaricaElencoTabelle()) {
        // Checked before the copy so that the error names the missing table; one missing table
        // stops the whole export.
        if (!main.hasTable(v.tabella))
            throw db::Error(db::err::NoSuchTable,
                            QString("Impossibile trovare la tabella o la query di input '%1'.")
                                .arg(v.tabella));
        schema::CopiaTabella(main, file, v.tabella, schema::RegoleCopia::Trasferimento);
    }
    tx.commit();
}

void CopiaTabelleBase(db::Database& main, const QString& percorso)
{
    for (const VoceElenco& v : CaricaElencoTabelle()) {
        // The 'F' tables are passed over here and stay empty until the agent's steps fill them.
        if (v.tipo == u'T') main.copyRowsTo(v.tabella, percorso);
    }
}

// Needs the agent's CLIDITT rows in the file already, since they decide which clients are copied.
// The check for missing clients only warns: the export goes on after each message.
void CopiaClientiAgente(db::Database& main, const QString& percorso, const QString& codAge,
                        ui::Prompter& prompter)
{
    // A relation whose client the archive lacks is already in the file: said once per relation.
    db::Recordset mancanti = main.openRecordset(
        "SELECT CODCLI FROM CLIDITT WHERE CODAGE=? AND (CODCLI IS NULL OR CODCLI NOT IN "
        "(SELECT CODICE FROM CLIENTI WHERE CODICE IS NOT NULL))",
        db::RecordsetType::Snapshot, {codAge});
    for (; !mancanti.eof(); mancanti.moveNext())
        prompter.msgBox(QStringLiteral("Verificare perchè cliente non trovato!"), ui::vbOKOnly);
    mancanti.close();
    // A client related for several firms is written once: the archive holds each code once.
    main.copyRowsTo(QStringLiteral("CLIENTI"), percorso,
                    "CODICE IN (SELECT CODCLI FROM CLIDITT" + nelFile(percorso) + ")");
    // These follow CLIENTI because they select by the client codes just written; run earlier, they
    // would copy no rows.
    for (const char* t : {"DESTINAZ", "PRODINT", "STORCLI"})
        main.copyRowsTo(QLatin1String(t), percorso, deiClientiDelFile("CODCLI", percorso));
}

// Order and invoice rows carry no agent condition here: they follow the ID_KEY of the VENDITE and
// FATTURE rows already in the file, so both must be filled first.
void CopiaDettaglioDocumenti(db::Database& main, const QString& percorso)
{
    main.copyRowsTo(QStringLiteral("DETT_ORD"), percorso,
                    "ID_KEY IN (SELECT ID_KEY FROM VENDITE" + nelFile(percorso) + ")");
    main.copyRowsTo(QStringLiteral("DETT_FAT"), percorso,
                    "ID_KEY IN (SELECT ID_KEY FROM FATTURE" + nelFile(percorso) + ")");
}

// PAGAM is filled twice: first by agent, before this call, then here by client. A payment of
// another agent for a client in the file comes in here, while one already present is kept out by
// its IDPAG.
void CopiaPagamentiAgente(db::Database& main, const QString& percorso)
{
    // A due date of the agent whose client is in the file is there already: written once.
    main.copyRowsTo(QStringLiteral("PAGAM"), percorso,
                    deiClientiDelFile("CODCLI", percorso) + " AND IDPAG NOT IN (SELECT IDPAG "
                        "FROM PAGAM" + nelFile(percorso) + ")");
    main.copyRowsTo(QStringLiteral("RISOLTI"), percorso, deiClientiDelFile("CODCLI", percorso));
    // Last of the three, so that it finds the payments of both PAGAM passes.
    main.copyRowsTo(QStringLiteral("PAGAM_RISOLTI"), percorso,
                    "IDPAG IN (SELECT IDPAG FROM PAGAM" + nelFile(percorso) + ")");
}

void CopiaTestiAgente(db::Database& main, const QString& percorso, const QString& codAge)
{
    // A 'C' row comes in only if its CODICE is a client in the file, an 'F' row always, and an 'A'
    // row only when its CODICE equals codAge.
    main.copyRowsTo(QStringLiteral("OFFERTE"), percorso,
                    "(TIPODEST='C' AND " + deiClientiDelFile("CODICE", percorso) +
                        ") OR TIPODEST='F' OR (TIPODEST='A' AND CODICE=?)",
                    {codAge});
}

void CopiaTabelleAgente(db::Database& main, const QString& percorso, const QString& codAge,
                        ui::Prompter& prompter, const TransferProgress& av)
{
    // These seven go first because later steps read CLIDITT, VENDITE, FATTURE and PAGAM back from
    // the file. The bar goes from 3 to 9 here, after the caller's 1 and 2, and then to 10, 11 and
    // 12.
    for (const auto& f : kFiltrate) {
        const QString tabella = QLatin1String(f.tabella);
        av.mostra("Copia tabella " + tabella);
        av.imposta(f.valore);
        // The field name comes from the fixed table above; the agent's code is bound as a
        // parameter, so it needs no quoting.
        main.copyRowsTo(tabella, percorso, QLatin1String(f.campo) + QStringLiteral("=?"),
                        {codAge});
    }
    av.mostra(QStringLiteral("Copia tabelle Clienti"));
    CopiaClientiAgente(main, percorso, codAge, prompter);
    av.imposta(10);
    av.mostra(QStringLiteral("Copia dettaglio ordini e fatture"));
    CopiaDettaglioDocumenti(main, percorso);
    av.imposta(11);
    av.mostra(QStringLiteral("Copia tabelle Pagamenti"));
    CopiaPagamentiAgente(main, percorso);
    CopiaTestiAgente(main, percorso, codAge);
    av.imposta(12);
    av.mostra(QStringLiteral("Esportazione terminata"));
}

bool EsportaDatiAgente(db::Database& main, const QString& cartella, const QString& codAge,
                       ui::Prompter& prompter, const TransferProgress& av, QString& messaggio)
{
    const QString percorso = QDir(cartella).filePath(QString::fromLatin1(kNomeArchivioAgente));
    const QString provvisorio = NomeProvvisorio(percorso);
    try {
        // Tested inside the try, so a missing folder is reported through messaggio like any other
        // failure.
        if (!QFileInfo(cartella).isDir())
            throw db::Error(db::err::CantOpenFile,
                            QString("La cartella '%1' non esiste.").arg(cartella));
        av.mostra(QStringLiteral("Generazione database"));
        GeneraDatabaseAgente(main, provvisorio);
        av.imposta(1);
        av.mostra(QStringLiteral("Copia tabelle di base"));
        CopiaTabelleBase(main, provvisorio);
        av.imposta(2);
        CopiaTabelleAgente(main, provvisorio, codAge, prompter, av);
        // Reached only when no step has thrown. The last argument is the file already in the
        // folder, whose name may differ in case from percorso, such as "ORDIVO.AGE".
        SpostaAlSuoPosto(provvisorio, percorso, PercorsoArchivioAgente(cartella));
        return true;
    } catch (const ordivo::Error& e) {
        // The half-filled file is discarded before the failure is reported; the final path has not
        // been used as a target by the steps above.
        EliminaProvvisorio(provvisorio);
        messaggio = QString::fromUtf8(e.what());
        return false;
    }
}

}  // namespace ordivo::exchange
