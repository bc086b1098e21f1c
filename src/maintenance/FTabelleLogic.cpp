// Names come from the catalogue and are bracketed; values typed by the user are literals of the
// layer's one quoting routine, so a composed statement holds no outside SQL.
#include "maintenance/FTabelleLogic.h"

#include "maintenance/ArchiveMove.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QRegularExpression>

#include <cmath>

namespace ordivo::maintenance {

namespace {

QString nomeTabella(const QString& voce)
{
    return voce.startsWith(u'[') && voce.endsWith(u']') ? voce.mid(1, voce.size() - 2) : voce;
}

// A plain name stands bare, as the statement was always written; any other is bracketed.
QString nomeCampo(const QString& campo)
{
    static const QRegularExpression semplice(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return semplice.match(campo).hasMatch() ? campo : bracketed(campo);
}

std::optional<db::FieldType> tipoDi(const SceltaQuery& scelta)
{
    for (const CampoTabella& c : scelta.campi)
        if (c.nome.compare(scelta.campoCondizione, Qt::CaseInsensitive) == 0)
            return c.tipo;
    return std::nullopt;
}

QString dataJet(const QString& valore)
{
    const std::optional<double> serial = vb::parseDate(valore.trimmed());
    if (!serial)
        return db::jetText(valore);
    if (*serial == std::floor(*serial))
        return db::jetDate(vb::dateOf(*serial));
    return db::jetDate(vb::toDateTime(*serial));
}

QString numeroJet(const QString& valore)
{
    if (valore.trimmed().isEmpty())
        return {};
    if (const std::optional<double> n = vb::parseTypedNumber(valore))
        return db::jetNumber(*n);
    return db::jetText(valore);
}

QString valoreJet(const QString& valore, std::optional<db::FieldType> tipo)
{
    if (!tipo)
        return db::jetText(valore);
    switch (*tipo) {
    case db::FieldType::Text:
    case db::FieldType::Memo:
        return db::jetText(valore);
    case db::FieldType::Date:
        return dataJet(valore);
    case db::FieldType::Boolean: {
        const QString parola = valore.trimmed().toUpper();
        if (parola == QLatin1String("TRUE") || parola == QLatin1String("FALSE"))
            return parola;
        return numeroJet(valore);
    }
    default:
        return numeroJet(valore);
    }
}

}  // namespace

QStringList CaricaElencoTabelle(const db::Database& db)
{
    QStringList voci;
    for (const QString& nome : db.tableNames())
        voci << bracketed(nome);
    return voci;
}

QList<CampoTabella> CampiTabella(const db::Database& db, const QString& voce)
{
    QList<CampoTabella> campi;
    for (const db::Field& f : db.tableDef(nomeTabella(voce)).fields)
        campi.append({f.name, f.type});
    return campi;
}

Operatori RegolaOperatori(Operatori boxes, Operatore cliccato)
{
    if (cliccato == Operatore::Like) {
        if (boxes.like)
            boxes.minore = boxes.maggiore = boxes.uguale = false;
        else {
            boxes.minore = boxes.maggiore = false;
            boxes.uguale = true;
        }
    } else {
        const bool ticked = cliccato == Operatore::Minore    ? boxes.minore
                            : cliccato == Operatore::Maggiore ? boxes.maggiore
                                                              : boxes.uguale;
        if (ticked)
            boxes.like = false;
    }
    if (boxes.minore && boxes.maggiore && boxes.uguale)
        boxes.uguale = false;
    return boxes;
}

QString TestoOperatori(const Operatori& boxes)
{
    QString testo;
    if (boxes.minore)
        testo += u'<';
    if (boxes.maggiore)
        testo += u'>';
    if (boxes.uguale)
        testo += u'=';
    if (boxes.like)
        testo += QStringLiteral("LIKE");
    return testo;
}

QString ComponiQuery(const SceltaQuery& scelta)
{
    QStringList scelti;
    for (int i = 0; i < scelta.campi.size(); ++i)
        if (i < scelta.selezionati.size() && scelta.selezionati.at(i))
            scelti << scelta.tabella + u'.' + nomeCampo(scelta.campi.at(i).nome);
    QString testo = QStringLiteral("SELECT ");
    testo += scelti.size() == scelta.campi.size() ? QStringLiteral("*")
                                                  : scelti.join(QStringLiteral(", "));
    testo += QStringLiteral(" FROM ") + scelta.tabella;
    if (scelta.where) {
        testo += QStringLiteral(" WHERE ") + nomeCampo(scelta.campoCondizione) + u' '
                 + TestoOperatori(scelta.operatori) + u' '
                 + valoreJet(scelta.valore, tipoDi(scelta));
    }
    return testo;
}

QStringList ValoriDistinti(db::Database& db, const QString& voce, const QString& campo)
{
    const QString tabella = bracketed(nomeTabella(voce));
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT DISTINCT ") + tabella + u'.'
                                            + nomeCampo(campo) + QStringLiteral(" FROM ")
                                            + tabella,
                                        db::RecordsetType::Snapshot);
    QStringList valori;
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant v = rs.value(0);
        if (!v.isNull())
            valori << vb::CStr(vb::Variant::fromQVariant(v));
    }
    return valori;
}

bool IsQuery(const QString& testo)
{
    static const QRegularExpression query(
        QStringLiteral("^[\\s(]*(SELECT|TRANSFORM)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return query.match(testo).hasMatch();
}

EsitoIstruzione EseguiIstruzione(db::Database& db, const QString& testo)
{
    EsitoIstruzione esito;
    esito.query = IsQuery(testo);
    try {
        if (esito.query) {
            esito.recordset = db.openRecordset(testo);
        } else {
            db::Transaction tx(db);
            // A row the engine refuses undoes the whole statement.
            esito.righe = db.execute(testo, db::ExecuteMode::FailOnError);
            tx.commit();
        }
    } catch (const ordivo::Error& e) {
        esito.errore = QString::fromUtf8(e.what());
    }
    return esito;
}

QString DidascaliaRecord(const db::Recordset& rs)
{
    const int righe = rs.recordCount();
    if (righe == 0)
        return QStringLiteral("Nessun Record Presente");
    return QStringLiteral("Record ") + QString::number(rs.absolutePosition() + 1)
           + QStringLiteral(" di ") + QString::number(righe);
}

}  // namespace ordivo::maintenance
