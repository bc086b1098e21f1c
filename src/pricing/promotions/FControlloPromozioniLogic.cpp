// Reading the client, the candidate promotions and the rows they reach; the scan of the rows.
#include "pricing/promotions/FControlloPromozioniLogic.h"

#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace ordivo::pricing {

const IconaPromo kIconePromo[4] = {
    {kIconaOk, "Promozione valida"},
    {kIconaNo, "Articolo escluso dalla promozione"},
    {kIconaNoConsegna, "Fuori periodo di consegna"},
    {kIconaNoDataConsegna, "Manca la data di consegna"},
};

QString TagIcona(const QString& chiave)
{
    for (const IconaPromo& i : kIconePromo)
        if (chiave == QLatin1String(i.chiave)) return QString::fromUtf8(i.tag);
    return {};
}

namespace {

// A code compared in a statement: Null compares as the empty text.
QString codice(const QVariant& v)
{
    // Empty but not null, so that as a parameter it stays a text value that can equal an empty
    // code.
    const QString t = v.toString();
    return t.isNull() ? QString::fromLatin1("") : t;
}

QDate giorno(const QVariant& v) { return v.isNull() ? QDate() : v.toDateTime().date(); }

// Midnight of the day, so a promotion whose end date carries no time still holds on its last day
// under SI_DATA_FINE>=?.
QVariant parametroData(const QDate& d) { return QDateTime(d, QTime(0, 0), Qt::UTC); }

float numero(const QVariant& v) { return common::LeggiValoreNumerico(v, 0); }

QString periodo(const QDate& ini, const QDate& fine)
{
    if (!ini.isValid() || !fine.isValid()) return {};
    const QString p = QStringLiteral("dd-mmm-yyyy");
    return vb::Format(vb::Variant::date(ini), p) + ' ' + vb::Format(vb::Variant::date(fine), p);
}

Candidato leggiCandidato(const db::Recordset& rs)
{
    Candidato c;
    c.codice = rs.value("CODICE").toString();
    c.descr = rs.value("DESCR").toString();
    c.dinamica = rs.value("DINAMICA").toString();
    c.cumulaSconti = rs.value("FLAG_CUMULA_SCONTI").toInt() != 0;
    c.siIni = giorno(rs.value("SI_DATA_INI"));
    c.siFine = giorno(rs.value("SI_DATA_FINE"));
    c.siIniExtra = giorno(rs.value("SI_DATA_INI_EXTRA"));
    c.siFineExtra = giorno(rs.value("SI_DATA_FINE_EXTRA"));
    c.soIni = giorno(rs.value("SO_DATA_INI"));
    c.soFine = giorno(rs.value("SO_DATA_FINE"));
    c.consegnaIni = giorno(rs.value("CONSEGNA_DATA_INI"));
    c.consegnaFine = giorno(rs.value("CONSEGNA_DATA_FINE"));
    c.descrSi = periodo(c.siIni, c.siFine);
    c.descrSiExtra = periodo(c.siIniExtra, c.siFineExtra);
    c.descrSo = periodo(c.soIni, c.soFine);
    return c;
}

QString breve(const QVariant& v) { return vb::singleText(numero(v)); }

void aggiungi(QString& testo, const QString& parte)
{
    if (!testo.isEmpty()) testo += QStringLiteral(" - ");
    testo += parte;
}

}  // namespace

QString TabellaStaged(const QString& tabella, const QString& fileRighe)
{
    // Jet's IN clause reads a table from another database file; with no file named, the table is
    // the main archive's own.
    return fileRighe.isEmpty() ? tabella : tabella + " IN " + db::jetText(fileRighe);
}

TieniRigheStaged::TieniRigheStaged(db::Database& main, const QString& fileRighe)
{
    // An open recordset keeps the files it read attached; an empty one costs nothing to read.
    if (!fileRighe.isEmpty())
        m_righe = std::make_unique<db::Recordset>(main.openRecordset(
            "SELECT ID_KEY FROM " + TabellaStaged(QStringLiteral("DETT_ORD"), fileRighe) +
                QStringLiteral(" WHERE 1=0"),
            db::RecordsetType::Snapshot));
}

TieniRigheStaged::~TieniRigheStaged() = default;

// Destination 0 is the client itself. Another number goes through an inner join, so a destination
// that does not exist gives nullopt just as an unknown client does.
std::optional<ClientePromo> LeggiCliente(db::Database& main, const QString& codCli, qint16 dest)
{
    const bool proprio = dest == 0;
    db::Recordset rs =
        proprio ? main.openRecordset(QStringLiteral("SELECT CODICE, RAGSOC, ZONA, CATEG, INSEGNA "
                                                    "FROM CLIENTI WHERE CODICE=?"),
                                     db::RecordsetType::Snapshot, {codCli})
                : main.openRecordset(
                      QStringLiteral("SELECT C.CODICE, C.RAGSOC, C.ZONA, C.CATEG, C.INSEGNA, "
                                     "D.RAG, D.LOC FROM CLIENTI C INNER JOIN DESTINAZ D ON "
                                     "C.CODICE=D.CODCLI WHERE C.CODICE=? AND D.NUM=?"),
                      db::RecordsetType::Snapshot, {codCli, int(dest)});
    if (rs.eof()) return std::nullopt;
    // Both queries open with the same five columns, so these positions hold for either; RAG and
    // LOC are there only in the second.
    ClientePromo c{rs.value(0).toString(), rs.value(1).toString(), codice(rs.value(2)),
                   codice(rs.value(3)), codice(rs.value(4)), dest, QString()};
    if (proprio) {
        c.descrDest = QStringLiteral("Predefinita");
    } else if (!rs.value(5).isNull() && !rs.value(6).isNull()) {
        // Name and town joined as the archive's "+" joins texts: either missing, nothing.
        c.descrDest = rs.value(5).toString() + '-' + rs.value(6).toString();
    }
    return c;
}

// Picks the promotions with a client rule that matches: by client and destination (D), client (-),
// CATEG (C), INSEGNA (I), ZONA (Z), or everyone (*). The query only checks the end date; the start
// is checked row by row because the tolerance moves it back. With a start on 10 March and a
// tolerance of 5 days, a document of 5 March is in and one of 4 March is out.
std::vector<Candidato> CandidatiPromozioni(db::Database& main, const ClientePromo& cliente,
                                           const QDate& data)
{
    // The tolerance is applied here: an empty one counts 0, as every reader takes it.
    db::Recordset rs = main.openRecordset(
        QStringLiteral(
            "SELECT DISTINCT PD.* FROM PROMO_DEFINIZIONI PD INNER JOIN PROMO_CLIENTI PRC "
            "ON PD.CODICE=PRC.CODICE_PROMO WHERE PD.SI_DATA_FINE>=? AND ("
            "(PRC.TIPO_REGOLA='D' AND PRC.COD1=? AND PRC.COD2=?) OR "
            "(PRC.TIPO_REGOLA='-' AND PRC.COD1=?) OR "
            "(PRC.TIPO_REGOLA='C' AND PRC.COD1=?) OR "
            "(PRC.TIPO_REGOLA='I' AND PRC.COD1=?) OR "
            "(PRC.TIPO_REGOLA='Z' AND PRC.COD1=?) OR "
            "(PRC.TIPO_REGOLA='*'))"),
        db::RecordsetType::Snapshot,
        {parametroData(data), cliente.codice, QString::number(cliente.dest), cliente.codice,
         cliente.categ, cliente.insegna, cliente.zona});
    std::vector<Candidato> out;
    QSet<QString> visti;
    for (; !rs.eof(); rs.moveNext()) {
        const QDate inizio = giorno(rs.value("SI_DATA_INI"));
        if (!inizio.isValid()) continue;
        const int tolleranza = int(numero(rs.value("GG_TOLLERANZA")));
        if (inizio.addDays(-tolleranza) > data) continue;
        Candidato c = leggiCandidato(rs);
        // DISTINCT works on whole rows, so this keeps the first row of each code.
        if (visti.contains(c.codice)) continue;
        visti.insert(c.codice);
        out.push_back(std::move(c));
    }
    // The order by code decides which promotion the scan tries and offers first.
    std::sort(out.begin(), out.end(),
              [](const Candidato& a, const Candidato& b) { return a.codice < b.codice; });
    return out;
}

// A true result makes CaricaArticoliPromozione put the rule's IDREC in the entry key, so one order
// row can be listed once for each such rule instead of being folded into the first match.
bool RegolaCondizionata(const RegolaProdotto& r)
{
    return numero(r.mercPerc) != 0 || numero(r.mercPercMin) != 0 || numero(r.mercValMin) != 0 ||
           (numero(r.pNetto) != 0 && !r.mercPercMin.isNull());
}

// Builds the text of what the rule grants, and an empty result counts as no grant: the caller
// leaves the row unticked. With extra, the extra discounts replace the ordinary ones, with no
// fallback when they are zero. Discounts 10, 5 and 0 give "Sconto 10.00% 5.00%" where the decimal
// sign is a point, the zero being skipped.
QString TestoCondizioni(const RegolaProdotto& r, bool extra)
{
    QString testo;
    for (const QVariant& v : extra ? r.scExtra : r.sc)
        if (numero(v) != 0)
            testo += vb::Format(vb::Variant::single(numero(v)), QStringLiteral("#0.00")) + "% ";
    if (!testo.isEmpty()) testo.prepend(QStringLiteral("Sconto "));
    // The three paired conditions need both halves non-zero, while a net price stands alone and
    // its minimum quantity is shown only when not Null.
    if (numero(r.mercBase) != 0 && numero(r.mercOmaggi) != 0)
        aggiungi(testo, "Sc.M.: " + breve(r.mercOmaggi) + " omaggi ogni " + breve(r.mercBase) +
                            " acquistati");
    if (numero(r.mercPerc) != 0 && numero(r.mercPercMin) != 0)
        aggiungi(testo, "Sconto del " + breve(r.mercPerc) + " % per almeno " +
                            breve(r.mercPercMin) + " acquistati");
    if (numero(r.mercVal) != 0 && numero(r.mercValMin) != 0)
        aggiungi(testo, "Sconto in valuta di " + breve(r.mercVal) + " per almeno " +
                            breve(r.mercValMin) + " acquistati");
    if (numero(r.pNetto) != 0) {
        QString p = "P.Netto " + vb::Format(vb::Variant::single(numero(r.pNetto)),
                                            QStringLiteral("###,###,##0.00"));
        if (!r.pNettoQtaMin.isNull()) p += " per almeno " + breve(r.pNettoQtaMin) + " pezzi";
        aggiungi(testo, p);
    }
    return testo;
}

// Joins the order rows of idKey whose PROMO_FLAG_STATO is 0 or Null with the rules of promo and
// turns the matches into entries. The ORDER BY also settles which rule wins, because only the
// first match of a key is kept. An entry starts ticked when its rule grants something and the
// delivery date fits.
Proposte CaricaArticoliPromozione(db::Database& main, const QString& fileRighe, qint32 idKey,
                                  const Candidato& promo, const QDate& dataDocumento)
{
    Proposte out;
    // Both ends count as inside; a period with one end missing is never in force.
    if (promo.siIniExtra.isValid() && promo.siFineExtra.isValid())
        out.inSellInExtra = promo.siIniExtra <= dataDocumento && dataDocumento <= promo.siFineExtra;
    // With either end missing, delivery dates are not checked.
    const bool consegna = promo.consegnaIni.isValid() && promo.consegnaFine.isValid();
    // Only the fields the list reads, in a fixed order read by position: a promotion reaches
    // a thousand rows or more of an order, each joined to its rules.
    enum { kTipo, kIdRec, kSc, kScExtra = kSc + 3, kBase = kScExtra + 3, kOmaggi, kPerc, kPercMin,
           // The values must follow the SELECT below column by column: kSc is 2, so the three
           // discounts take 2 to 4, the extra ones 5 to 7, and kBase is 8.
           kVal, kValMin, kNetto, kNettoQtaMin, kCodPro, kDescr, kDitta, kDatCons, kRiga };
    // INSTR('-TLD*',TIPO_REGOLA) ranks a rule for the single article as 1, then T as 2, L 3, D 4
    // and * 5, so the narrower rule comes first. Higher values of SC_MERCE_PERC_MIN come before
    // lower ones, and RIGA and IDREC settle what is still equal.
    db::Recordset rs = main.openRecordset(
        QStringLiteral("SELECT PRP.TIPO_REGOLA,PRP.IDREC,PRP.SC1,PRP.SC2,PRP.SC3,PRP.SC1_EXTRA,"
                       "PRP.SC2_EXTRA,PRP.SC3_EXTRA,PRP.SC_MERCE_BASE,PRP.SC_MERCE_OMAGGI,"
                       "PRP.SC_MERCE_PERC,PRP.SC_MERCE_PERC_MIN,PRP.SC_MERCE_VAL,"
                       "PRP.SC_MERCE_VAL_MIN,PRP.P_NETTO,PRP.P_NETTO_QTAMIN,"
                       "DP.CODPRO,DP.DESCR,DP.DITTA,DP.DATCONS,DP.RIGA FROM "
                       "(SELECT * FROM PROMO_PRODOTTI WHERE CODICE_PROMO=?) PRP INNER JOIN "
                       // Only the row fields the join and the list read: a field the rules
                       // share (SC2, SCONTOTESTO) would come back under a qualified name.
                       "(SELECT RIGA,DITTA,CODPRO,DESCR,DATCONS,COD_TIPO,LINEA FROM ") +
            TabellaStaged(QStringLiteral("DETT_ORD"), fileRighe) +
            QStringLiteral(
                " WHERE ID_KEY=? AND (PROMO_FLAG_STATO=0 OR ISNULL(PROMO_FLAG_STATO))) DP ON ("
                "(PRP.TIPO_REGOLA='-' AND PRP.COD1=DP.DITTA AND PRP.COD2=DP.CODPRO) OR "
                "(PRP.TIPO_REGOLA='T' AND PRP.COD1=DP.COD_TIPO) OR "
                "(PRP.TIPO_REGOLA='L' AND PRP.COD1=DP.LINEA) OR "
                "(PRP.TIPO_REGOLA='D' AND PRP.COD1=DP.DITTA) OR (PRP.TIPO_REGOLA='*')) "
                "ORDER BY CODPRO,INSTR('-TLD*',TIPO_REGOLA),SC_MERCE_PERC_MIN DESC,"
                "SC_MERCE_VAL_MIN,P_NETTO_QTAMIN DESC,RIGA,IDREC"),
        db::RecordsetType::Snapshot, {promo.codice, idKey});
    // A rule reaches many rows: its values, conditions and text are worked out once.
    struct Regola {
        RegolaProdotto valori;
        bool condizionata = false;
        QString condizioni;
    };
    QHash<qint32, Regola> regole;
    QSet<QString> chiavi;
    for (; !rs.eof(); rs.moveNext()) {
        const qint32 idRec = rs.value(kIdRec).toInt();
        auto r = regole.find(idRec);
        if (r == regole.end()) {
            Regola n;
            RegolaProdotto& v = n.valori;
            v.tipo = rs.value(kTipo).toString();
            v.idRec = idRec;
            for (int i = 0; i < 3; ++i) {
                v.sc[i] = rs.value(kSc + i);
                v.scExtra[i] = rs.value(kScExtra + i);
            }
            v.mercBase = rs.value(kBase);
            v.mercOmaggi = rs.value(kOmaggi);
            v.mercPerc = rs.value(kPerc);
            v.mercPercMin = rs.value(kPercMin);
            v.mercVal = rs.value(kVal);
            v.mercValMin = rs.value(kValMin);
            v.pNetto = rs.value(kNetto);
            v.pNettoQtaMin = rs.value(kNettoQtaMin);
            n.condizionata = RegolaCondizionata(v);
            // The text depends on inSellInExtra, so that must be settled before the loop.
            n.condizioni = TestoCondizioni(v, out.inSellInExtra);
            r = regole.insert(idRec, std::move(n));
        }
        const QString codPro = rs.value(kCodPro).toString();
        const qint16 riga = qint16(rs.value(kRiga).toInt());
        // Row 3 of firm A with article X gives A-X-3, so an unconditional rule of type T shuts out
        // a later unconditional one of type L. A conditional rule with IDREC 57 gives A-X-3-57 and
        // is listed beside the others.
        QString chiave = rs.value(kDitta).toString() + '-' + codPro + '-' + QString::number(riga);
        if (r->condizionata) chiave += '-' + QString::number(idRec);
        if (chiavi.contains(chiave)) continue;
        chiavi.insert(chiave);
        VoceProposta v;
        v.chiave = std::move(chiave);
        v.regola = r->valori;
        v.riga = riga;
        v.codice = codPro;
        v.descrizione = rs.value(kDescr).toString();
        v.condizioni = r->condizioni;
        // Read before "Nessuna" is filled in below, as an empty text is what marks the row as
        // excluded.
        v.spuntata = !v.condizioni.isEmpty();
        v.icona = QLatin1String(v.spuntata ? kIconaOk : kIconaNo);
        if (v.condizioni.isEmpty()) v.condizioni = QStringLiteral("Nessuna");
        // Delivery is checked only for entries still ticked, so an excluded one keeps kIconaNo.
        if (v.spuntata && consegna) {
            const QVariant dc = rs.value(kDatCons);
            const QDate d = dc.toDateTime().date();
            if (dc.isNull() || !d.isValid()) {
                v.spuntata = false;
                v.icona = QLatin1String(kIconaNoDataConsegna);
            } else if (d < promo.consegnaIni || d > promo.consegnaFine) {
                v.spuntata = false;
                v.icona = QLatin1String(kIconaNoConsegna);
            }
        }
        out.voci.push_back(std::move(v));
    }
    return out;
}

// Walks the order rows and calls mostra once for each row that starts a check, waiting until it
// returns. A state written through righe meanwhile is seen when the cursor reaches that row, since
// it is read afresh at each step.
bool ScansionePromozioni(db::Database& main, const QString& fileRighe, const QString& codCli,
                         qint16 dest, db::Recordset& righe,
                         const std::function<void(const VerificaRiga&)>& mostra)
{
    if (!righe.isOpen() || righe.recordCount() == 0) return false;
    // Lives as long as the scan, so the staged file stays attached between the queries of one row
    // and the next.
    const TieniRigheStaged tieni(main, fileRighe);
    bool mostrata = false;
    righe.moveFirst();
    for (; !righe.eof(); righe.moveNext()) {
        const QVariant stato = righe.value("PROMO_FLAG_STATO");
        // Only a stored 0 starts a check. A Null state does not, although CaricaArticoliPromozione
        // takes such a row among its proposals.
        if (stato.isNull() || stato.toInt() != 0) continue;
        VerificaRiga v;
        v.dataDocumento = giorno(righe.value("DATA"));
        v.idKey = righe.value("ID_KEY").toInt();
        std::optional<ClientePromo> cliente = LeggiCliente(main, codCli, dest);
        if (!cliente) return mostrata;
        v.cliente = *cliente;
        v.candidati = CandidatiPromozioni(main, v.cliente, v.dataDocumento);
        // Stops at the first candidate that reaches at least one row, and corrente then points to
        // it for the window. If none does, proposte is empty and the check below ends the whole
        // scan, not just this row.
        for (v.corrente = 0; v.corrente < int(v.candidati.size()); ++v.corrente) {
            v.proposte = CaricaArticoliPromozione(main, fileRighe, v.idKey, v.candidati[v.corrente],
                                                  v.dataDocumento);
            if (!v.proposte.voci.empty()) break;
        }
        if (v.proposte.voci.empty()) return mostrata;
        // The cursor stays on the row that started the check: the scan resumes after it.
        const db::Bookmark qui = righe.bookmark();
        mostra(v);
        mostrata = true;
        // The callback may move this same recordset while applying, and moveNext must start from
        // the row of the check.
        righe.setBookmark(qui);
    }
    return mostrata;
}

}  // namespace ordivo::pricing
