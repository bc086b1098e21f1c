// The firm list of the staged orders, its modes, the scripts folder and the sent stamp.
#include "FInvioOrdLogic.h"

#include "common/CompletaData.h"

#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Error.h"

#include <QDir>

#include <algorithm>
#include <map>

namespace ordivo::sending {

namespace {

QString testo(db::Recordset& rs, const char* campo)
{
    return rs.value(campo).toString();
}

QString segnaposti(qsizetype n)
{
    QStringList s;
    for (qsizetype i = 0; i < n; ++i)
        s << QStringLiteral("?");
    return s.join(QLatin1Char(','));
}

}  // namespace

std::vector<RigaDitta> CaricaDitte(db::Database& db, const QString& fileStampe)
{
    // The scratch file is read on its own: the archive may be a server's.
    db::Database stampe = db::Database::open(fileStampe);
    db::Recordset conta = stampe.openRecordset(
        QStringLiteral("SELECT DITTA, COUNT(NUMORD) AS EXP_TOTALI FROM VENDITE GROUP BY DITTA"),
        db::RecordsetType::Snapshot);
    std::vector<RigaDitta> righe;
    for (; !conta.eof(); conta.moveNext()) {
        db::Recordset f = db.openRecordset(
            QStringLiteral("SELECT COD, RAGSOC, FAX, EMAIL FROM FORNIT WHERE COD = ?"),
            db::RecordsetType::Snapshot, {conta.value("DITTA")});
        if (f.eof())
            continue;  // joined to the firms: a firm no longer there is not listed
        RigaDitta r;
        r.cod = testo(f, "COD");
        r.ragsoc = testo(f, "RAGSOC");
        r.fax = testo(f, "FAX");
        r.email = testo(f, "EMAIL");
        r.totOrdini = testo(conta, "EXP_TOTALI");
        r.primaColonna = r.cod;
        righe.push_back(r);
    }
    std::stable_sort(righe.begin(), righe.end(), [](const RigaDitta& a, const RigaDitta& b) {
        return a.ragsoc.compare(b.ragsoc, Qt::CaseInsensitive) < 0;
    });
    return righe;
}

void AggiornaLista(std::vector<RigaDitta>& righe, ModoLista& modo, ModoLista nuovo)
{
    for (RigaDitta& r : righe) {
        if (modo == ModoLista::Fax)
            r.fax = r.primaColonna;
        else if (modo == ModoLista::Email)
            r.email = r.primaColonna;
        r.primaColonna = nuovo == ModoLista::Fax     ? r.fax
                         : nuovo == ModoLista::Email ? r.email
                                                     : r.cod;
    }
    modo = nuovo;
}

QString IntestazionePrimaColonna(ModoLista modo)
{
    switch (modo) {
    case ModoLista::Fax: return QStringLiteral("Num.Fax");
    case ModoLista::Email: return QStringLiteral("E-mail");
    case ModoLista::Codice: break;
    }
    return QStringLiteral("Codice");
}

QString CartellaScriptInvio()
{
    return settings::pathInFolder(settings::PathProgramma, {"Scripting", "Invio Ordini"});
}

QStringList ScriptInvioOrdini()
{
    QStringList nomi;
    const QDir cartella(CartellaScriptInvio());
    for (const QString& f : cartella.entryList({QStringLiteral("*.vbs")}, QDir::Files,
                                               QDir::Name | QDir::IgnoreCase))
        nomi << f.left(f.size() - 4);
    return nomi;
}

std::vector<ClienteDitta> ClientiDitta(db::Database& db, const QString& fileStampe,
                                       const QString& ditta)
{
    db::Database stampe = db::Database::open(fileStampe);
    db::Recordset codici = stampe.openRecordset(
        QStringLiteral("SELECT DISTINCT CODCLI FROM DETT_ORD WHERE DITTA = ? ORDER BY CODCLI"),
        db::RecordsetType::Snapshot, {ditta});
    std::vector<ClienteDitta> out;
    for (; !codici.eof(); codici.moveNext()) {
        db::Recordset c = db.openRecordset(
            QStringLiteral("SELECT CODICE, RAGSOC, EMAIL, FAX FROM CLIENTI WHERE CODICE = ?"),
            db::RecordsetType::Snapshot, {codici.value("CODCLI")});
        if (!c.eof())
            out.push_back({testo(c, "CODICE"), testo(c, "RAGSOC"), testo(c, "EMAIL"),
                           testo(c, "FAX")});
    }
    return out;
}

QList<qint32> OrdiniDitta(const QString& fileStampe, const QString& ditta)
{
    db::Database stampe = db::Database::open(fileStampe);
    db::Recordset rs = stampe.openRecordset(
        QStringLiteral("SELECT ID_KEY FROM VENDITE WHERE DITTA = ?"), db::RecordsetType::Snapshot,
        {ditta});
    QList<qint32> chiavi;
    for (; !rs.eof(); rs.moveNext())
        chiavi << rs.value("ID_KEY").toInt();
    return chiavi;
}

std::optional<QString> FormattaOra(const QString& ora)
{
    const QString t = ora.trimmed();
    for (const char* f : {"h:m:s", "h:m", "h.m.s", "h.m", "hh:mm:ss", "hhmm"}) {
        const QTime q = QTime::fromString(t, QString::fromLatin1(f));
        if (q.isValid())
            return q.toString(QStringLiteral("hh:mm:ss"));
    }
    return std::nullopt;
}

std::optional<QDateTime> LeggiDataInvio(const QString& data, const QString& ora,
                                        ui::Prompter& prompter)
{
    // As the date box reads after leaving it; day/month/year, two-digit years as CDate reads them.
    const std::optional<double> serial = vb::parseDate(common::CompletaData(data));
    const QDate d = serial ? vb::dateOf(*serial) : QDate();
    if (!serial || !d.isValid()) {
        prompter.msgBox(QStringLiteral("Data non valida."), ui::vbInformation);
        return std::nullopt;
    }
    const std::optional<QString> t = FormattaOra(ora);
    if (!t) {
        prompter.msgBox(QStringLiteral("Ora non valida."), ui::vbInformation);
        return std::nullopt;
    }
    return QDateTime(d, QTime::fromString(*t, QStringLiteral("hh:mm:ss")));
}

bool MarcaSpeditoDitta(db::Database& db, const QString& fileStampe, const QString& ditta,
                       const QDateTime& quando)
{
    const QList<qint32> chiavi = OrdiniDitta(fileStampe, ditta);
    if (chiavi.isEmpty())
        return true;
    QVariantList parametri{quando};
    for (qint32 k : chiavi)
        parametri << k;
    try {
        db::Transaction tx(db);
        db.execute(QStringLiteral("UPDATE VENDITE SET SPEDITO = ? WHERE ID_KEY IN (") +
                       segnaposti(chiavi.size()) + QLatin1Char(')'),
                   db::ExecuteMode::FailOnError, parametri);
        tx.commit();
    } catch (const ordivo::Error&) {
        return false;  // left unstamped; the caller says so or goes on
    }
    return true;
}

void MarcaSpedito(db::Database& db, const QString& fileStampe,
                  const std::vector<RigaDitta>& righe, const QDateTime& quando)
{
    for (const RigaDitta& r : righe)
        if (r.spuntata)
            MarcaSpeditoDitta(db, fileStampe, r.cod, quando);
}

}  // namespace ordivo::sending
