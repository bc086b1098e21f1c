// Keys of the other installation mean nothing here: due dates are matched by client, firm, due
// date and invoice, every added row takes a local counter and every added link the local keys.
// Money stays in double precision throughout.
#include "exchange/duedates/FImpScadIncLogicIncassi.h"

#include "common/ArrotondaValore.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/StornaRisoluzionePagamento.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ordivo::exchange {

namespace {

bool eTesto(db::FieldType t) { return t == db::FieldType::Text || t == db::FieldType::Memo; }

bool eData(const QVariant& v) {
    return !v.isNull() && (v.canConvert<QDateTime>() && v.toDateTime().isValid());
}

// Copies every field of dest but the ones in esclusi from src's field of the same name.
void copiaCampi(db::Recordset& dest, const db::Recordset& src, const QStringList& esclusi) {
    for (int i = 0; i < dest.fieldCount(); ++i) {
        const db::Field& f = dest.field(i);
        if (esclusi.contains(f.name)) continue;
        const QVariant v = src.value(f.name);
        dest.setValue(i, eTesto(f.type) ? QVariant(v.toString()) : v);
    }
}

// The sum the work table keeps as text, written with a point whatever the locale.
double numeroDaTesto(const QString& testo) {
    const QByteArray t = testo.trimmed().toLatin1();
    double v = 0;
    std::from_chars(t.constData(), t.constData() + t.size(), v);
    return v;
}

// The work rows with their codes into the emptied work table, many to a statement: the table is
// the working copy's own, always a file.
void riscriviAppoggio(db::Database& file, const std::vector<RigaAppoggio>& righe,
                      const QStringList& testi) {
    constexpr size_t kPerComando = 200;
    for (size_t inizio = 0; inizio < righe.size(); inizio += kPerComando) {
        const size_t fine = std::min(righe.size(), inizio + kPerComando);
        QString sql = QStringLiteral("INSERT INTO APPOGGIO (IDPAG,IMPORTO,IDDEST,TESTO) VALUES ");
        QVariantList p;
        for (size_t i = inizio; i < fine; ++i) {
            const RigaAppoggio& r = righe[i];
            sql += i == inizio ? QStringLiteral("(?,?,?,?)") : QStringLiteral(",(?,?,?,?)");
            p << r.IDPAG << testi[qsizetype(i)]
              << (r.IDDEST < 0 ? QVariant() : QVariant(r.IDDEST)) << r.TESTO;
        }
        file.executeAsWritten(sql, p);
    }
}

QVariant piuRecente(const QVariant& locale, const QVariant& file) {
    if (!eData(file)) return locale;
    if (!eData(locale)) return file;
    return file.toDateTime() > locale.toDateTime() ? file : locale;
}

// The local due date dest takes the collected importo (base currency) in one edit.
void aggiornaScadenza(db::Database& main, int dest, double importo, const db::Recordset& dalFile) {
    db::Recordset rs = main.openRecordset(QStringLiteral("SELECT * FROM PAGAM WHERE IDPAG=?"),
                                          db::RecordsetType::Dynaset, {dest});
    double fc = rs.value(QStringLiteral("FATTCONV")).toDouble();
    if (fc == 0) fc = 1;
    const double importoVal = rs.value(QStringLiteral("IMPORTO_VAL")).toDouble();
    const double pagato = rs.value(QStringLiteral("PAGATO_VAL")).toDouble() + importo / fc;
    const double r = importoVal != 0 ? pagato / importoVal : 1;
    const double valProv = r * rs.value(QStringLiteral("TOTPROV_VAL")).toDouble();
    const double valProvSub = r * rs.value(QStringLiteral("TOTPROVSUB_VAL")).toDouble();
    QString nota = rs.value(QStringLiteral("ANNOT")).toString();
    if (!nota.isEmpty()) nota += QStringLiteral(" - ");
    nota += dalFile.value(QStringLiteral("ANNOT")).toString();
    rs.edit();
    rs.setValue(QStringLiteral("PAGATO_VAL"), pagato);
    rs.setValue(QStringLiteral("VALPROV_VAL"), valProv);
    rs.setValue(QStringLiteral("VALPROVSUB_VAL"), valProvSub);
    rs.setValue(QStringLiteral("DATPAG"), piuRecente(rs.value(QStringLiteral("DATPAG")),
                                                     dalFile.value(QStringLiteral("DATPAG"))));
    if (!nota.isEmpty()) rs.setValue(QStringLiteral("ANNOT"), nota);
    rs.setValue(QStringLiteral("PARTESALDATA_VAL"), pagato);
    rs.setValue(QStringLiteral("PARTEAPERTA_VAL"), importoVal - pagato);
    rs.setValue(QStringLiteral("PAGATO"), pagato * fc);
    rs.setValue(QStringLiteral("VALPROV"), valProv * fc);
    rs.setValue(QStringLiteral("VALPROVSUB"), valProvSub * fc);
    rs.setValue(QStringLiteral("PARTESALDATA"), pagato * fc);
    rs.setValue(QStringLiteral("PARTEAPERTA"), (importoVal - pagato) * fc);
    // Every other write of a collection keeps the settled state in step with the paid part.
    rs.setValue(QStringLiteral("SALDATA"), common::StatoSaldata(importoVal, pagato));
    rs.update();
}

}  // namespace

void RicercaScadenze::perOgni(const ChiaveScadenza& k, bool conFattura,
                              const std::function<bool(const db::Recordset&)>& f) {
    if (k.CODCLI.isNull() || k.DITTA.isNull() || !eData(k.SCADENZA)) return;
    QString sql = QStringLiteral(
        "SELECT IDPAG,IMPORTO,IMPORTO_VAL,PAGATO,VALUTA FROM PAGAM WHERE CODCLI=? AND DITTA=? "
        "AND SCADENZA=?");
    QVariantList p{k.CODCLI, k.DITTA, k.SCADENZA};
    if (conFattura) {
        if (k.NUMFAT.toString().isEmpty()) {
            sql += QStringLiteral(" AND (NUMFAT IS NULL OR NUMFAT='')");
        } else {
            sql += QStringLiteral(" AND NUMFAT=?");
            p << k.NUMFAT;
        }
        if (eData(k.DATFAT)) {
            sql += QStringLiteral(" AND DATFAT=?");
            p << k.DATFAT;
        } else {
            sql += QStringLiteral(" AND DATFAT IS NULL");
        }
    }
    for (db::Recordset rs = m_main.openRecordset(sql, db::RecordsetType::ForwardOnly, p);
         !rs.eof(); rs.moveNext())
        if (!f(rs)) return;
}

QString QueryAnomalieIncassi() {
    return QStringLiteral(
        "SELECT TS.TESTO,TS.IDDEST,TD.* FROM APPOGGIO TS INNER JOIN PAGAM TD ON "
        "TS.IDPAG=TD.IDPAG WHERE TS.TESTO<>''");
}

VerificaIncassiEsito VerificaIncassi(db::Database& main, db::Database& file,
                                     const ProgressoImport& progresso) {
    VerificaIncassiEsito e;
    db::Transaction tx(file);
    file.execute(QStringLiteral("DELETE FROM APPOGGIO"), db::ExecuteMode::FailOnError);
    file.execute(QStringLiteral("INSERT INTO APPOGGIO SELECT IDPAG,SUM(IMPORTO_VAL*FATTCONV) AS "
                                "IMPORTO FROM PAGAM_RISOLTI GROUP BY IDPAG"),
                 db::ExecuteMode::FailOnError);
    QStringList testi;  // the sums as stored
    {
        db::Recordset rs = file.openRecordset(
            QStringLiteral("SELECT AP.IDPAG,AP.IMPORTO,TD.CODCLI,TD.DITTA,TD.SCADENZA,TD.NUMFAT,"
                           "TD.DATFAT,TD.IMPORTO_VAL FROM APPOGGIO AP LEFT JOIN PAGAM TD ON "
                           "AP.IDPAG=TD.IDPAG"),
            db::RecordsetType::Snapshot);
        const int totale = rs.recordCount();
        avanza(progresso, 0, totale);
        RicercaScadenze ricerca(main);
        QHash<QString, int> decimali;
        for (; !rs.eof(); rs.moveNext()) {
            RigaAppoggio r;
            r.IDPAG = rs.value(0).toInt();
            if (!e.righe.empty() && e.righe.back().IDPAG == r.IDPAG) continue;
            testi << rs.value(1).toString();
            r.IMPORTO = numeroDaTesto(testi.back());
            const ChiaveScadenza k{rs.value(2), rs.value(3), rs.value(4), rs.value(5),
                                   rs.value(6)};
            const QVariant importoFile = rs.value(7);
            r.TESTO = QStringLiteral("NF");
            ricerca.perOgni(k, eData(k.DATFAT), [&](const db::Recordset& l) {
                r.IDDEST = l.value(QStringLiteral("IDPAG")).toInt();
                const QVariant importoVal = l.value(QStringLiteral("IMPORTO_VAL"));
                if (importoVal.toDouble() != importoFile.toDouble() ||
                    importoVal.isNull() != importoFile.isNull()) {
                    r.TESTO = QStringLiteral("IM");
                    return false;
                }
                const QString valuta = l.value(QStringLiteral("VALUTA")).toString();
                auto d = decimali.find(valuta);
                if (d == decimali.end())
                    d = decimali.insert(valuta, common::RicavaDecimaliValuta(main, valuta));
                const double x = common::ArrotondaValore(
                    std::abs(l.value(QStringLiteral("IMPORTO")).toDouble() -
                             l.value(QStringLiteral("PAGATO")).toDouble()) -
                        std::abs(r.IMPORTO),
                    *d);
                r.TESTO = x < 0 ? QStringLiteral("OF") : QString();
                return false;
            });
            if (!r.TESTO.isEmpty()) ++e.anomalie;
            e.righe.push_back(r);
            avanza(progresso, int(e.righe.size()), totale);
        }
    }
    // The rows go back with their codes, in the order they came.
    file.execute(QStringLiteral("DELETE FROM APPOGGIO"), db::ExecuteMode::FailOnError);
    riscriviAppoggio(file, e.righe, testi);
    tx.commit();
    e.didascalia = e.anomalie == 0
                       ? QStringLiteral("Nessuna anomalia rilevata sugli incassi da importare.")
                       : "Le seguenti " + QString::number(e.anomalie) +
                             " scadenze saldate dagli incassi importati presentano delle "
                             "anomalie.";
    return e;
}

int AggiungiRecord(db::Recordset& rsDest, const db::Recordset& rsSource,
                   const QString& campoCont) {
    rsDest.addNew();
    copiaCampi(rsDest, rsSource, {campoCont});
    rsDest.update();
    rsDest.setBookmark(rsDest.lastModified());
    return rsDest.value(campoCont).toInt();
}

void AggiungiRelazione(db::Recordset& rsDest, const db::Recordset& rsSource, int idPag,
                       int idRis) {
    rsDest.addNew();
    copiaCampi(rsDest, rsSource, {QStringLiteral("IDRIS"), QStringLiteral("IDPAG")});
    rsDest.setValue(QStringLiteral("IDRIS"), idRis);
    rsDest.setValue(QStringLiteral("IDPAG"), idPag);
    rsDest.update();
}

void AggiungiLegami(db::Database& file, int idFile, int idPag, db::Recordset& risolti,
                    db::Recordset& legami, QHash<int, int>& aggiunti,
                    const std::function<void(int idFile, int idLocale)>& segna) {
    db::Recordset link =
        file.openRecordset(QStringLiteral("SELECT * FROM PAGAM_RISOLTI WHERE IDPAG=?"),
                           db::RecordsetType::Snapshot, {idFile});
    for (; !link.eof(); link.moveNext()) {
        const int idRis = link.value(QStringLiteral("IDRIS")).toInt();
        auto nuovo = aggiunti.find(idRis);
        if (nuovo == aggiunti.end()) {
            db::Recordset incasso =
                file.openRecordset(QStringLiteral("SELECT * FROM RISOLTI WHERE IDRIS=?"),
                                   db::RecordsetType::Snapshot, {idRis});
            if (incasso.eof()) continue;
            const int id = AggiungiRecord(risolti, incasso, QStringLiteral("IDRIS"));
            segna(idRis, id);
            nuovo = aggiunti.insert(idRis, id);
        }
        AggiungiRelazione(legami, link, idPag, *nuovo);
    }
}

RiepilogoImport ImportaIncassi(db::Database& main, db::Database& file,
                               const VerificaIncassiEsito& verifica, bool pSost,
                               const ProgressoImport& progresso) {
    RiepilogoImport s;
    db::Transaction tx(main);
    db::Transaction txFile(file);
    file.execute(QStringLiteral("UPDATE RISOLTI SET F1=''"), db::ExecuteMode::FailOnError);
    db::Recordset pagam = main.openRecordset(QStringLiteral("PAGAM"), db::RecordsetType::Table);
    db::Recordset risolti =
        main.openRecordset(QStringLiteral("RISOLTI"), db::RecordsetType::Table);
    db::Recordset legami =
        main.openRecordset(QStringLiteral("PAGAM_RISOLTI"), db::RecordsetType::Table);
    QHash<int, int> aggiunti;  // the file's IDRIS -> the local one
    const int totale = int(verifica.righe.size());
    avanza(progresso, 0, totale);
    int fatti = 0;
    for (const RigaAppoggio& r : verifica.righe) {
        avanza(progresso, ++fatti, totale);
        int dest = r.IDDEST;
        if (!r.TESTO.isEmpty()) {
            if (!pSost) {
                ++s.scartati;
                continue;
            }
            ++s.modificati;
            if (dest >= 0) common::EliminaScadenza(main, dest);
            dest = -1;
        }
        db::Recordset dalFile = file.openRecordset(
            QStringLiteral("SELECT * FROM PAGAM WHERE IDPAG=?"), db::RecordsetType::Snapshot,
            {r.IDPAG});
        if (dalFile.eof()) continue;
        if (dest < 0) {
            dest = AggiungiRecord(pagam, dalFile, QStringLiteral("IDPAG"));
        } else {
            aggiornaScadenza(main, dest, r.IMPORTO, dalFile);
            ++s.aggiunti;
        }
        AggiungiLegami(file, r.IDPAG, dest, risolti, legami, aggiunti, [&](int idRis, int id) {
            file.execute(QStringLiteral("UPDATE RISOLTI SET F1=? WHERE IDRIS=?"),
                         db::ExecuteMode::FailOnError, {QString::number(id), idRis});
        });
    }
    txFile.commit();
    tx.commit();
    return s;
}

}  // namespace ordivo::exchange
