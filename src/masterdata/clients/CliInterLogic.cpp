/*
 * Turns a category of interest into the SQL, labels and sort fields the interests window works
 * with, and writes the matching PRODINT rows. The category is the thread through it: its numeric
 * value indexes the lookup tables, and its letter in TIPO_REGOLA tells the stored rows apart.
 * Source lists come out under the common names CMP1 and CMP2, and these two values return to
 * AggiungiInteresse, which puts the code in the column of its kind. Nothing is kept between calls.
 */
#include "masterdata/clients/CliInterLogic.h"

#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::masterdata {

// CliInter casts the position in this list to CategoriaInteresse, so the order must stay that of
// the enum.
const QStringList kCategorieInteresse = {"Prodotto", "Ditta", "Linea", "Tipo"};

QString TipoRegola(CategoriaInteresse categoria) {
    static const char* const tipi[] = {"P", "D", "L", "T"};
    return QString::fromLatin1(tipi[static_cast<int>(categoria)]);
}

// CMP_COD is the label in the grid's first column: firm F1 and product A10 give "Prod. [F1/A10]",
// the other kinds just their name, and an unknown letter "?".
QString SqlInteressi() {
    return QStringLiteral(
        "SELECT PRODINT.*, IIf(TIPO_REGOLA = 'P', 'Prod. [' & COD_DITTA & '/' & CODPRO & ']', "
        "IIf(TIPO_REGOLA = 'D', 'Ditta', IIf(TIPO_REGOLA = 'L', 'Linea', "
        "IIf(TIPO_REGOLA = 'T', 'Tipo', '?')))) AS CMP_COD "
        "FROM PRODINT WHERE CODCLI = ? ORDER BY TIPO_REGOLA");
}

QString CampoOrdineIniziale(CategoriaInteresse categoria) {
    switch (categoria) {
    case CategoriaInteresse::Prodotto: return QStringLiteral("CODICE");
    case CategoriaInteresse::Ditta: return QStringLiteral("RAGSOC");
    default: return QStringLiteral("DESCR");
    }
}

// Returns the table's own field names, not the aliases CMP1 and CMP2. The rows follow the enum;
// any column other than 0 counts as the second, so Ditta with column 1 gives RAGSOC.
QString CampoOrdineIntestazione(CategoriaInteresse categoria, int colonna) {
    static const char* const campi[][2] = {
        {"CODICE", "DESCR"}, {"COD", "RAGSOC"}, {"LINEA", "DESCR"}, {"COD", "DESCR"}};
    return QString::fromLatin1(campi[static_cast<int>(categoria)][colonna == 0 ? 0 : 1]);
}

// A field name cannot be bound to a question mark, so it is joined to the text. It must be set
// beforehand, since an empty one would leave ORDER BY without a field.
QString SqlSorgente(CategoriaInteresse categoria, const QString& campoOrdine) {
    switch (categoria) {
    case CategoriaInteresse::Prodotto:
        return QStringLiteral("SELECT CODICE AS CMP1, DESCR AS CMP2 FROM PRODOTTI WHERE FORNITORE = ? ORDER BY ") + campoOrdine;
    case CategoriaInteresse::Ditta:
        return QStringLiteral("SELECT COD AS CMP1, RAGSOC AS CMP2 FROM FORNIT ORDER BY ") + campoOrdine;
    case CategoriaInteresse::Linea:
        return QStringLiteral("SELECT LINEA AS CMP1, DESCR AS CMP2 FROM LINEE ORDER BY ") + campoOrdine;
    case CategoriaInteresse::Tipo:
        return QStringLiteral("SELECT COD AS CMP1, DESCR AS CMP2 FROM TIPI_PRODOTTO ORDER BY ") + campoOrdine;
    }
    return {};
}

DescrizioneSorgente DescriviSorgente(CategoriaInteresse categoria) {
    switch (categoria) {
    case CategoriaInteresse::Prodotto: return {"Elenco prodotti della ditta", "Codice", "Descrizione", 0.3};
    case CategoriaInteresse::Ditta: return {"Elenco fornitori", "Codice", "Ragione Sociale", 0.2};
    case CategoriaInteresse::Linea: return {"Elenco linee", "Codice", "Descrizione", 0.2};
    case CategoriaInteresse::Tipo: return {"Elenco tipi", "Codice", "Descrizione", 0.2};
    }
    return {};
}

bool AggiungiInteresse(db::Database& db, const QString& codcli, CategoriaInteresse categoria,
                       const QString& ditta, const QString& cmp1, const QString& cmp2,
                       const QDateTime& adesso) {
    const QString tipo = TipoRegola(categoria);
    // What makes an interest a double depends on its kind: products need firm and code together,
    // the others a single code. The parameters are appended in the order of the question marks,
    // after client and kind.
    QString chiave;
    QVariantList parametri{codcli, tipo};
    switch (categoria) {
    case CategoriaInteresse::Prodotto:
        chiave = QStringLiteral("COD_DITTA = ? AND CODPRO = ?");
        parametri << ditta << cmp1;
        break;
    case CategoriaInteresse::Ditta: chiave = QStringLiteral("COD_DITTA = ?"); parametri << cmp1; break;
    case CategoriaInteresse::Linea: chiave = QStringLiteral("COD_LINEA = ?"); parametri << cmp1; break;
    case CategoriaInteresse::Tipo: chiave = QStringLiteral("COD_TIPO = ?"); parametri << cmp1; break;
    }
    db::Recordset esiste = db.openRecordset(
        QStringLiteral("SELECT CODCLI FROM PRODINT WHERE CODCLI = ? AND TIPO_REGOLA = ? AND ") + chiave,
        db::RecordsetType::Snapshot, parametri);
    if (!esiste.eof()) return false;
    const bool prodotto = categoria == CategoriaInteresse::Prodotto;
    const bool perDitta = categoria == CategoriaInteresse::Ditta;
    // Only the columns of the kind are filled and the other codes stay Null: a line L5 sets
    // COD_LINEA alone. The description is copied into the row, so a later change in the source
    // table does not show in the interests.
    db.execute(QStringLiteral("INSERT INTO PRODINT (CODCLI, TIPO_REGOLA, CODPRO, COD_DITTA, "
                              "COD_LINEA, COD_TIPO, DESCR, LASTUPDATE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               db::ExecuteMode::FailOnError,
               {codcli, tipo, prodotto ? cmp1 : QVariant(),
                prodotto ? ditta : perDitta ? cmp1 : QVariant(),
                categoria == CategoriaInteresse::Linea ? cmp1 : QVariant(),
                categoria == CategoriaInteresse::Tipo ? cmp1 : QVariant(), cmp2, adesso});
    return true;
}

int EliminaInteressi(db::Database& db, const QString& codcli) {
    return db.execute(QStringLiteral("DELETE FROM PRODINT WHERE CODCLI = ?"),
                      db::ExecuteMode::FailOnError, {codcli});
}

// A lone LF or CR is left as it is; callers must supply CR/LF pairs.
QString TogliACapo(const QString& testo) {
    QString t = testo;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

QString SelezioneInteressi(const QString& codcli) {
    return QStringLiteral("{PRODINT.CODCLI} = ") + common::FormulaTextLiteral(codcli) + u';';
}

// Keeps only the rows of kind D, where the interest is a whole firm.
QString SelezioneAttivitaDitte(const QString& codcli) {
    return QStringLiteral("{PRODINT.CODCLI} = ") + common::FormulaTextLiteral(codcli) +
           QStringLiteral(" and {PRODINT.TIPO_REGOLA}='D'");
}

}  // namespace ordivo::masterdata
