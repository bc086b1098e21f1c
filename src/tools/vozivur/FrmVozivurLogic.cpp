// A list of a large archive is never walked from its top to find a name: the rows before the
// name are counted through the order's index and the list's page is read from there.
#include "tools/vozivur/FrmVozivurLogic.h"

#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/PagedDynaset.h"
#include "platform/vb/Strings.h"

#include <algorithm>

namespace ordivo::vozivur {

namespace {

const DefinizioneElenco kElenchi[kNumeroElenchi] = {
    {"CLIENTI",
     "SELECT CODICE,RAGSOC AS CMP_RAGSOC,IIF(ISNULL(INDIR),'',INDIR) + ' ' + "
     "IIF(ISNULL(CAP),'',CAP) + ' ' +IIF(ISNULL(LOC),'',LOC) +' '+IIF(ISNULL(PROV),'','('+ "
     "PROV + ')') AS CMP_INDIRIZZO,IIF(ISNULL(TEL_UF),'',TEL_UF) + "
     "IIF(ISNULL(TEL_AB),'',' # ' + TEL_AB) + IIF(ISNULL(PORT),'',' # ' + PORT) + "
     "IIF(ISNULL(FAX),'',' # ' + FAX) AS CMP_TELEFONI,EMAIL AS CMP_EMAIL FROM CLIENTI",
     "RAGSOC", "CODICE"},
    {"FORNIT",
     "SELECT COD,RAGSOC AS CMP_RAGSOC,IIF(ISNULL(INDIR),'',INDIR) + ' ' + "
     "IIF(ISNULL(CAP),'',CAP) + ' ' +IIF(ISNULL(LOC),'',LOC) +' '+IIF(ISNULL(PROV),'','('+ "
     "PROV + ')') AS CMP_INDIRIZZO,IIF(ISNULL(TEL_UFF),'',TEL_UFF) + "
     "IIF(ISNULL(TEL_AB),'',' # ' + TEL_AB) + IIF(ISNULL(PORT),'',' # ' + PORT) + "
     "IIF(ISNULL(FAX),'',' # ' + FAX) AS CMP_TELEFONI,EMAIL AS CMP_EMAIL FROM FORNIT",
     "RAGSOC", "COD"},
    {"AGENTI",
     "SELECT CODAGE,RAGSOC AS CMP_RAGSOC,IIF(ISNULL(INDIR),'',INDIR) + ' ' + "
     "IIF(ISNULL(CAP),'',CAP) + ' ' +IIF(ISNULL(LOC),'',LOC) +' '+IIF(ISNULL(PROV),'','('+ "
     "PROV + ')') AS CMP_INDIRIZZO,IIF(ISNULL(TEL_1),'',TEL_1) + "
     "IIF(ISNULL(TEL_AB),'',' # ' + TEL_AB) + IIF(ISNULL(PORT),'',' # ' + PORT) + "
     "IIF(ISNULL(FAX),'',' # ' + FAX) AS CMP_TELEFONI,EMAIL AS CMP_EMAIL FROM AGENTI",
     "RAGSOC", "CODAGE"},
    {"RUBRICA",
     "SELECT COGNOME AS CMP_RAGSOC,IIF(ISNULL(INDIR),'',INDIR) + ' ' + "
     "IIF(ISNULL(CITTA),'', CITTA) AS CMP_INDIRIZZO,IIF(ISNULL(TELUFF),'',TELUFF) + "
     "IIF(ISNULL(TELAB1),'',' # ' + TELAB1) + IIF(ISNULL(TELAB2),'',' # ' + TELAB2) + "
     "IIF(ISNULL(PORT),'',' # ' + PORT) + IIF(ISNULL(FAX),'',' # ' + FAX) AS CMP_TELEFONI,"
     "EMAIL AS CMP_EMAIL FROM RUBRICA",
     "COGNOME", nullptr},
};

const QString kCampoNome = QStringLiteral("CMP_RAGSOC");


// Letter case and accents aside: a row that may sort among the names beginning with the text
// on an engine whose order sets accents apart only after the whole name.
QString piegato(const QString& testo)
{
    QString piano;
    for (const QChar c : testo.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            piano += c;
    return vb::UCase(piano);
}

bool soloAscii(const QString& testo)
{
    return std::all_of(testo.begin(), testo.end(), [](QChar c) { return c.unicode() < 128; });
}

// Stands the list on the first row whose name sorts at or after nome, its page read from
// there; the position, -1 when every row sorts before it.
int standDalNome(db::Database& db, const DefinizioneElenco& d, db::Recordset& rs,
                 const QString& nome)
{
    const QString campo = QLatin1String(d.ordine);
    db::Recordset n = db.openRecordset(QStringLiteral("SELECT Count(*) FROM ")
                                           + QLatin1String(d.tabella) + QStringLiteral(" WHERE ")
                                           + campo + QStringLiteral(" IS NULL OR ") + campo
                                           + QStringLiteral(" < ?"),
                                       db::RecordsetType::Snapshot, {nome});
    const int prima = n.value(0).toInt();
    if (rs.recordCountUpTo(prima + 1) <= prima)
        return -1;
    rs.setAbsolutePosition(prima,
                           QLatin1String(d.select) + QStringLiteral(" WHERE ") + campo
                               + QStringLiteral(" >= ? ORDER BY ") + campo,
                           {nome});
    return prima;
}

// Where no order can tell where the names beginning with the text lie (letters beyond ASCII,
// which the file engine's order keeps apart by case): the rows themselves are walked.
int trovaNelleRighe(db::Recordset& rs, const QString& testo, int da)
{
    const QString criterio =
        kCampoNome + QStringLiteral(" LIKE ") + db::jetText(db::jetLikeLiteral(testo) + u'*');
    bool trovato = false;
    if (da == 0) {
        trovato = rs.findFirst(criterio);
    } else {
        rs.setAbsolutePosition(da - 1);
        trovato = rs.findNext(criterio);
    }
    return trovato ? rs.absolutePosition() : -1;
}

// The first row from position da on whose name begins with the text; -1 when none.
int trovaDa(db::Database& db, const DefinizioneElenco& d, db::Recordset& rs,
            const QString& testo, int da)
{
    if (!soloAscii(testo))
        return trovaNelleRighe(rs, testo, da);
    int pos = standDalNome(db, d, rs, testo);
    if (pos < 0)
        return -1;
    if (da > pos) {
        if (rs.recordCountUpTo(da + 1) <= da)
            return -1;
        rs.setAbsolutePosition(da);
        pos = da;
    }
    const QString chiave = piegato(testo);
    for (; !rs.eof(); rs.moveNext(), ++pos) {
        const QVariant nome = rs.value(kCampoNome);
        if (NomeCorrisponde(nome, testo))
            return pos;
        if (nome.isNull() || !piegato(nome.toString()).startsWith(chiave))
            return -1;
    }
    return -1;
}

}  // namespace

const DefinizioneElenco& definizioneElenco(int indice)
{
    Q_ASSERT(indice >= 1 && indice <= kNumeroElenchi);
    return kElenchi[indice - 1];
}

QString QueryElenco(int indice)
{
    const DefinizioneElenco& d = definizioneElenco(indice);
    return QLatin1String(d.select) + QStringLiteral(" ORDER BY ") + QLatin1String(d.ordine);
}

db::Recordset ApriElenco(db::Database& db, int indice)
{
    // The table's count is read through its smallest index; counting the list itself would
    // build every row's joined columns.
    db::Recordset n = db.openRecordset(QStringLiteral("SELECT Count(*) FROM ")
                                           + QLatin1String(definizioneElenco(indice).tabella),
                                       db::RecordsetType::Snapshot);
    return db::openPagedDynaset(db, QueryElenco(indice), {}, n.value(0).toInt());
}

QList<ui::GridColumn> ColonneElenco()
{
    const auto colonna = [](const char* caption, const char* field, int width) {
        ui::GridColumn c = ui::lockedColumn(QString::fromUtf8(caption), QLatin1String(field));
        c.width = width;
        return c;
    };
    return {colonna("Ragione Sociale", "CMP_RAGSOC", 3030),
            colonna("Indirizzo", "CMP_INDIRIZZO", 3345),
            colonna("Telefono/Fax/Cell.", "CMP_TELEFONI", 2145),
            colonna("E.Mail", "CMP_EMAIL", 2265)};
}

QVariant ChiaveCorrente(const db::Recordset& rs, int indice)
{
    if (!rs.isOpen() || rs.bof() || rs.eof())
        return {};
    const DefinizioneElenco& d = definizioneElenco(indice);
    return rs.value(d.codice ? QLatin1String(d.codice) : kCampoNome);
}

QString TestoRicerca(const QString& digitato)
{
    QString testo = digitato;
    testo.replace(u'\'', QChar(180));
    return testo;
}

bool NomeCorrisponde(const QVariant& nome, const QString& testo)
{
    return !nome.isNull() && db::jetLikeMatches(nome.toString(), db::jetLikeLiteral(testo) + u'*');
}

int RicercaVozivurica::Cerca(db::Database& db, int indice, db::Recordset& rs,
                             const QString& digitato)
{
    const QString testo = TestoRicerca(digitato);
    const DefinizioneElenco& d = definizioneElenco(indice);
    int pos = -1;
    if (testo.startsWith(m_ultima)) {
        const int corrente = rs.bof() || rs.eof() ? -1 : rs.absolutePosition();
        pos = trovaDa(db, d, rs, testo, corrente + 1);
    }
    if (pos < 0)
        pos = trovaDa(db, d, rs, testo, 0);
    if (pos < 0 && rs.recordCountUpTo(1) > 0) {
        rs.moveFirst();
        pos = 0;
    }
    m_ultima = testo;
    return pos;
}

namespace {

// The row of that name and key; -1 when it is no longer listed.
int standSullaChiave(db::Database& db, const DefinizioneElenco& d, db::Recordset& rs,
                     const QVariant& nome, const QVariant& chiave)
{
    int pos = 0;
    if (nome.isNull()) {
        if (rs.recordCountUpTo(1) == 0)
            return -1;
        rs.moveFirst();
    } else if (pos = standDalNome(db, d, rs, nome.toString()); pos < 0) {
        return -1;
    }
    for (; !rs.eof(); rs.moveNext(), ++pos) {
        const QVariant n = rs.value(kCampoNome);
        const bool stessoNome =
            nome.isNull() ? n.isNull()
                          : !n.isNull()
                                && n.toString().compare(nome.toString(), Qt::CaseInsensitive) == 0;
        if (!stessoNome)
            return -1;
        if (!d.codice || rs.value(QLatin1String(d.codice)) == chiave)
            return pos;
    }
    return -1;
}

}  // namespace

ElencoRiletto RileggiElenco(db::Database& db, int indice, const db::Recordset& vecchio)
{
    const DefinizioneElenco& d = definizioneElenco(indice);
    const bool suRiga = vecchio.isOpen() && !vecchio.bof() && !vecchio.eof();
    const QVariant nome = suRiga ? vecchio.value(kCampoNome) : QVariant();
    const QVariant chiave = ChiaveCorrente(vecchio, indice);
    const int prima = suRiga ? vecchio.absolutePosition() : 0;
    ElencoRiletto r{ApriElenco(db, indice), -1};
    if (suRiga) {
        if (r.posizione = standSullaChiave(db, d, r.rs, nome, chiave); r.posizione >= 0)
            return r;
    }
    const int righe = r.rs.recordCountUpTo(prima + 1);
    if (righe == 0)
        return r;
    r.rs.setAbsolutePosition(std::min(prima, righe - 1));
    r.posizione = r.rs.absolutePosition();
    return r;
}

}  // namespace ordivo::vozivur
