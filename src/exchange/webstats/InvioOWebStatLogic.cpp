// The copy is built on a handle of its own under a working name: each table's rows come straight
// from the archive with INSERT … SELECT … IN, statement by statement, so the archive is only
// read and other workstations save between statements; the copy takes its name only once whole.
#include "exchange/webstats/InvioOWebStatLogic.h"

#include "exchange/webstats/OWebStatVuoto.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/TableDef.h"
#include "platform/settings/ProfileFile.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ordivo::exchange::webstats {

namespace {

const QString kSezione = QStringLiteral("OWebStat");
const QString kChiave = QStringLiteral("Codcli");

bool esceDallaCartella(const QString& codice)
{
    if (codice.contains(QLatin1Char('/')) || codice.contains(QLatin1Char('\\'))
        || codice.contains(QStringLiteral("..")))
        return true;
    return std::any_of(codice.begin(), codice.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// The copy's CLIENTI fields the archive also has, its own counter apart.
QStringList campiClienti(db::Database& archivio, db::Database& copia)
{
    const db::TableDef def = copia.tableDef(QStringLiteral("CLIENTI"));
    QStringList campi;
    for (size_t i = 1; i < def.fields.size(); ++i) {
        if (archivio.hasField(QStringLiteral("CLIENTI"), def.fields[i].name))
            campi << QLatin1Char('[') + def.fields[i].name + QLatin1Char(']');
    }
    return campi;
}

// The statements run on the copy, which reads the archive's tables by naming it.
class Costruzione {
public:
    Costruzione(db::Database& copia, const QString& archivio, const QString& codice,
                const QDate& inizio)
        : m_db(copia), m_in(QStringLiteral(" IN ") + db::jetText(archivio)), m_codice(codice),
          m_inizio(inizio)
    {
    }

    void tabella(const TabellaWebStat& t, const QStringList& clienti)
    {
        const QString nome = QString::fromLatin1(t.nome);
        esegui(QStringLiteral("DELETE * FROM ") + nome);
        if (clienti.isEmpty()) {
            esegui(QStringLiteral("INSERT INTO ") + nome + QLatin1Char(' ') + selezione(t));
        } else {
            const QString elenco = clienti.join(QLatin1Char(','));
            esegui(QStringLiteral("INSERT INTO CLIENTI (") + elenco + QStringLiteral(") SELECT ")
                   + elenco + QStringLiteral(" FROM CLIENTI") + m_in);
        }
        m_db.execute(QStringLiteral("UPDATE ") + nome + QStringLiteral(" SET COD_UTE = ?"),
                     db::ExecuteMode::Lenient, {m_codice});
        if (*t.dopo)
            esegui(QString::fromLatin1(t.dopo));
    }

private:
    void esegui(const QString& sql) { m_db.execute(sql, db::ExecuteMode::Lenient); }

    // The selection with the archive named after its table and the period start filled in.
    QString selezione(const TabellaWebStat& t) const
    {
        QString s = QString::fromLatin1(t.selezione);
        const QString from = QStringLiteral(" FROM ") + QString::fromLatin1(t.nome);
        const qsizetype dopoFrom = s.indexOf(from, 0, Qt::CaseInsensitive) + from.size();
        s.insert(dopoFrom, m_in);
        if (s.endsWith(QLatin1Char('#'))) {
            s.chop(1);
            s += db::jetDate(m_inizio);
        }
        return s;
    }

    db::Database& m_db;
    QString m_in, m_codice;
    QDate m_inizio;
};

void copiaModello(const QString& modello, const QString& uscita)
{
    QFile::remove(uscita);  // a build killed before its end
    if (!QFileInfo::exists(modello))
        throw vb::Error(53, "Impossibile trovare il file " + modello.toStdString());
    if (!QFile::copy(modello, uscita))
        throw vb::Error(75, "Errore di accesso al percorso/file " + uscita.toStdString());
    // The template ships read-only; its copy is the build's to write.
    QFile::setPermissions(uscita, QFile::permissions(uscita) | QFileDevice::WriteOwner);
}

}  // namespace

QString LeggiCodiceCliente(const QString& fileIni)
{
    QString codice = settings::ProfileFile(fileIni)
                         .readString(kSezione, kChiave, QString(), kMaxCodice)
                         .trimmed();
    if (codice.endsWith(QChar(0)))
        codice.chop(1);
    return codice;
}

bool ScriviCodiceCliente(const QString& fileIni, const QString& codice)
{
    if (ControllaCodice(codice))
        return false;
    try {
        settings::ProfileFile(fileIni).writeString(kSezione, kChiave, codice);
    } catch (const ordivo::Error&) {
        return false;  // the code is only remembered for the next time
    }
    return true;
}

std::optional<QString> ControllaCodice(const QString& codice)
{
    if (codice.trimmed().size() < 4 || esceDallaCartella(codice))
        return QStringLiteral("Manca il codice cliente");
    return std::nullopt;
}

QDate InizioPeriodo(const QDate& oggi)
{
    return QDate(oggi.year() - 3, 1, 1);
}

QString PercorsoOWebStat(const QString& cartella, const QString& codice)
{
    return QDir(cartella).filePath(QStringLiteral("OWebStat") + codice + QStringLiteral(".mdb"));
}

QString GeneraOWebStat(db::Database& archivio, const QString& modello, const QString& cartella,
                       const QString& codice, const QDate& inizio,
                       const AvanzamentoWebStat& avanzamento)
{
    Q_ASSERT(!ControllaCodice(codice));
    const QString uscita = PercorsoOWebStat(cartella, codice);
    const QString parziale = uscita + QStringLiteral(".partial");
    if (QFileInfo::exists(uscita) && !QFile::remove(uscita))
        throw vb::Error(70, "Autorizzazione negata: " + uscita.toStdString());
    copiaModello(modello, parziale);
    try {
        db::Database copia = db::Database::open(parziale);
        const QStringList clienti = campiClienti(archivio, copia);
        Costruzione costruzione(copia, archivio.name(), codice, inizio);
        const auto tabelle = tabelleWebStat();
        const int n = int(tabelle.size());
        if (avanzamento)
            avanzamento(0, n);
        for (int i = 0; i < n; ++i) {
            const TabellaWebStat& t = tabelle[size_t(i)];
            const bool clientiTabella = qstrcmp(t.nome, "CLIENTI") == 0;
            try {
                costruzione.tabella(t, clientiTabella ? clienti : QStringList());
            } catch (const db::Error&) {
                // Clients and their contacts go in as far as they can: the copy is built on.
                if (!clientiTabella && qstrcmp(t.nome, "CONTATTI_DITTE") != 0)
                    throw;
            }
            if (avanzamento)
                avanzamento(i + 1, n);
        }
        copia.close();
        if (!QFile::rename(parziale, uscita))
            throw vb::Error(75, "Errore di accesso al percorso/file " + uscita.toStdString());
    } catch (...) {
        QFile::remove(parziale);
        throw;
    }
    return uscita;
}

}  // namespace ordivo::exchange::webstats
