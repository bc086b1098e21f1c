// One list gives both shipped files, so a map row can never point past the template's columns.
#include "exchange/ipad/ModelloIPad.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QRegularExpression>

namespace ordivo::exchange::ipad {

namespace {

// Reads the text list of tables and columns into TabellaModello values and builds two databases
// from them. LeggiModelloIPad goes line by line: a TABELLA line opens a table, the lines after it
// add its columns, and rigaErrata stops the reading at the first line that does not fit.
// CreaArchivioVuotoIPad creates the app's tables from the result, and CreaStrutturaIPad writes map
// rows for those with an archive table. Both walk the same columns in the same order, which keeps
// a map position equal to a column position.
[[noreturn]] void rigaErrata(int numero, const QString& motivo) {
    throw Error(vb::err::InvalidProcedureCall,
                QStringLiteral("Modello iPad, riga %1: %2").arg(numero).arg(motivo).toStdString());
}

// Names become part of the CREATE TABLE text, where they cannot be bound as values, so only
// letters, digits and underscores pass, with no digit first.
bool nomeValido(const QString& nome) {
    static const QRegularExpression kNome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return kNome.match(nome).hasMatch();
}

QString quotato(const QString& nome) { return QLatin1Char('"') + nome + QLatin1Char('"'); }

}  // namespace

QList<TabellaModello> LeggiModelloIPad(const QString& testo) {
    QList<TabellaModello> tabelle;
    const QStringList righe = testo.split(QLatin1Char('\n'));
    for (int i = 0; i < righe.size(); ++i) {
        const QString riga = righe.at(i).trimmed();
        if (riga.isEmpty() || riga.startsWith(QLatin1Char('#'))) continue;
        // Runs of blanks count as one separator. A column type has to be a single word, because a
        // fourth word fails the count below.
        const QStringList parti = riga.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parti.size() != 3) rigaErrata(i + 1, QStringLiteral("servono tre parole"));
        if (parti.at(0) == QLatin1String("TABELLA")) {
            if (!nomeValido(parti.at(2))) rigaErrata(i + 1, QStringLiteral("nome non valido"));
            const QString principale = parti.at(1) == QLatin1String("-") ? QString() : parti.at(1);
            tabelle.append({principale, parti.at(2), {}});
            continue;
        }
        if (tabelle.isEmpty()) rigaErrata(i + 1, QStringLiteral("colonna fuori da una tabella"));
        TabellaModello& t = tabelle.last();
        const QString campo = parti.at(2) == QLatin1String("-") ? QString() : parti.at(2);
        if (!nomeValido(parti.at(0)) || !nomeValido(parti.at(1)) ||
            (campo != QLatin1String("***") && !campo.isEmpty() && !nomeValido(campo)))
            rigaErrata(i + 1, QStringLiteral("nome non valido"));
        // Field and archive table go together: under "TABELLA - NOTE" a column must have "-" as
        // its field, under "TABELLA ZONE ZONA" it must have a name or "***".
        if (campo.isEmpty() != t.principale.isEmpty())
            rigaErrata(i + 1, QStringLiteral("campo dell'archivio mancante o di troppo"));
        t.colonne.append({parti.at(0), parti.at(1), campo});
    }
    return tabelle;
}

QList<TabellaModello> LeggiFileModelloIPad(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("Impossibile leggere %1").arg(file).toStdString());
    return LeggiModelloIPad(QString::fromUtf8(f.readAll()));
}

void CreaArchivioVuotoIPad(const QList<TabellaModello>& modello, const QString& file) {
    QFile vuoto(file);
    // SQLite takes a file of zero bytes as an empty database, so truncating also clears whatever
    // an earlier file of that name held.
    if (!vuoto.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("Impossibile scrivere %1").arg(file).toStdString());
    vuoto.close();
    db::OpenOptions semplice;
    semplice.plainFile = true;
    db::Database db = db::Database::open(file, semplice);
    for (const TabellaModello& t : modello) {
        QStringList colonne;
        for (const ColonnaModello& c : t.colonne) colonne << quotato(c.nome) + ' ' + c.tipo;
        db.executeAsWritten(QStringLiteral("CREATE TABLE %1 (%2)")
                                .arg(quotato(t.ipad), colonne.join(QStringLiteral(", "))));
    }
    db.close();
}

void CreaStrutturaIPad(const QList<TabellaModello>& modello, const QString& file) {
    db::Database db = db::Database::create(file);
    db::TableDef def;
    def.name = QStringLiteral("STRUTTURA");
    def.fields = {{QStringLiteral("TABELLA"), db::FieldType::Text, 50},
                  {QStringLiteral("RIGA"), db::FieldType::Long},
                  {QStringLiteral("CAMPOORDIVO"), db::FieldType::Text, 64},
                  {QStringLiteral("CAMPOIPAD"), db::FieldType::Text, 64}};
    db.createTable(def);
    db::Transaction tx(db);
    for (const TabellaModello& t : modello) {
        if (t.principale.isEmpty()) continue;
        // RIGA counts from 1 in the column order of CREATE TABLE. The INSERT lines of the script
        // name no columns, so this order alone brings each value to its column.
        for (int i = 0; i < t.colonne.size(); ++i)
            db.execute(QStringLiteral("INSERT INTO STRUTTURA (TABELLA, RIGA, CAMPOORDIVO, "
                                      "CAMPOIPAD) VALUES (?, ?, ?, ?)"),
                       db::ExecuteMode::FailOnError,
                       {t.principale, i + 1, t.colonne.at(i).campo, t.colonne.at(i).nome});
    }
    tx.commit();
    db.close();
}

}  // namespace ordivo::exchange::ipad
