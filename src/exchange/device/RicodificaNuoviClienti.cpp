// Recoding by a map from old to new code, applied once per row, so a device code that equals a
// code handed out to another new client never mixes the two clients' rows.
#include "exchange/device/RicodificaNuoviClienti.h"

#include "common/IncrementaCodice.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QHash>

namespace ordivo::exchange::device {

namespace {

bool soloCifre(const QString& codice)
{
    if (codice.isEmpty()) return false;
    for (QChar c : codice)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Whole numbers of any width, by value.
bool maggiore(const QString& a, const QString& b)
{
    const auto senzaZeri = [](const QString& s) {
        qsizetype i = 0;
        while (i + 1 < s.size() && s[i] == QLatin1Char('0')) ++i;
        return s.mid(i);
    };
    const QString x = senzaZeri(a), y = senzaZeri(b);
    return x.size() != y.size() ? x.size() > y.size() : x > y;
}

// The highest numeric client code; a code of other characters (a test client, a code typed by
// hand) would otherwise start the new clients on a series of its own. Only where no code is a
// number does the highest code by text lead the series.
QString codiceMassimo(db::Database& principale)
{
    QString numerico, testo;
    db::Recordset rs = principale.openRecordset(QStringLiteral("SELECT CODICE FROM CLIENTI"),
                                                db::RecordsetType::ForwardOnly);
    for (; !rs.eof(); rs.moveNext()) {
        const QString codice = rs.value(0).toString().trimmed();
        if (soloCifre(codice)) {
            if (numerico.isEmpty() || maggiore(codice, numerico)) numerico = codice;
        } else if (!codice.isEmpty() && codice.compare(testo, Qt::CaseInsensitive) > 0) {
            testo = codice;
        }
    }
    if (!numerico.isEmpty()) return numerico;
    return testo.isEmpty() ? QStringLiteral("00000000") : testo;
}

struct Riferimento {
    const char* tabella;
    const char* campo;
    const char* condizione;  // further rows left alone
};

// The returned tables that hold a client code; contacts of TIPO "D" belong to firms.
constexpr Riferimento kRiferimenti[] = {
    {"CONTATTI_DITTE", "COD_DITTA", " WHERE TIPO = 'C'"},
    {"VENDITE", "CODCLI", ""},
    {"DETT_ORD", "CODCLI", ""},
    {"NOTECLI", "CODCLI", ""},
    {"RILPREZZI", "CODCLI", ""},
    {"PRODINT", "CODCLI", ""},
};

void applica(db::Database& rientro, const Riferimento& rif, const QHash<QString, QString>& codici)
{
    const QString tabella = QString::fromLatin1(rif.tabella);
    const QString campo = QString::fromLatin1(rif.campo);
    if (!rientro.hasTable(tabella) || !rientro.hasField(tabella, campo)) return;
    if (QString::fromLatin1(rif.condizione).contains(QLatin1String("TIPO"))
        && !rientro.hasField(tabella, QStringLiteral("TIPO")))
        return;
    db::Recordset rs = rientro.openRecordset(QStringLiteral("SELECT %1 FROM %2%3")
                                                 .arg(campo, tabella,
                                                      QString::fromLatin1(rif.condizione)),
                                             db::RecordsetType::Dynaset);
    for (; !rs.eof(); rs.moveNext()) {
        const auto nuovo = codici.constFind(rs.value(0).toString().toUpper());
        if (rs.value(0).isNull() || nuovo == codici.constEnd()) continue;
        rs.edit();
        rs.setValue(0, *nuovo);
        rs.update();
    }
}

}  // namespace

QString RicodificaNuoviClienti(db::Database& rientro, db::Database& principale)
{
    if (!rientro.hasTable(QStringLiteral("CLIENTI"))
        || !rientro.hasField(QStringLiteral("CLIENTI"), QStringLiteral("STATO_ESPORTAZIONE"))
        || !rientro.hasField(QStringLiteral("CLIENTI"), QStringLiteral("CODICE")))
        return {};
    db::Transaction tx(rientro);
    db::Recordset nuovi = rientro.openRecordset(
        QStringLiteral("SELECT CODICE, STATO_ESPORTAZIONE FROM CLIENTI "
                       "WHERE STATO_ESPORTAZIONE = 'N' ORDER BY CODICE"),
        db::RecordsetType::Dynaset);
    if (nuovi.eof()) return {};
    QString codice = codiceMassimo(principale);
    QHash<QString, QString> codici;
    for (; !nuovi.eof(); nuovi.moveNext()) {
        const QString vecchio = nuovi.value(0).toString();
        const QString prossimo = common::IncrementaCodice(codice);
        if (prossimo.isEmpty())
            return QStringLiteral("Impossibile assegnare un nuovo codice al cliente \"%1\": "
                                  "il codice successivo a \"%2\" non si può formare.")
                .arg(vecchio, codice);
        codice = prossimo;
        codici.insert(vecchio.toUpper(), codice);
        nuovi.edit();
        nuovi.setValue(0, codice);
        nuovi.update();
    }
    for (const Riferimento& rif : kRiferimenti) applica(rientro, rif, codici);
    tx.commit();
    return {};
}

}  // namespace ordivo::exchange::device
