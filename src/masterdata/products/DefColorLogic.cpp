#include "masterdata/products/DefColorLogic.h"

#include "masterdata/products/ProdLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Clock.h"

#include <algorithm>

namespace ordivo::masterdata {

QString QueryColoriProdotto() { return QStringLiteral("SELECT * FROM PRODCOL WHERE IDPROD = ?"); }

std::optional<QString> DescrizioneColore(db::Database& principale, const QString& idColore) {
    db::Recordset rs = principale.openRecordset("SELECT DESCR FROM COLORI WHERE IDCOLORE = ?",
                                                db::RecordsetType::Snapshot, {idColore});
    if (rs.eof()) return std::nullopt;
    return rs.value(0).toString();
}

void AggiungiColoreGenerale(db::Database& principale, const QString& idColore,
                            const QString& descrizione) {
    principale.execute("INSERT INTO COLORI (IDCOLORE, DESCR) VALUES (?, ?)",
                       db::ExecuteMode::FailOnError, {idColore, descrizione});
}

RitornoDescrizione ConfrontaDescrizione(db::Database& principale, const QString& idColore,
                                        const QString& descrizione) {
    const auto generale = DescrizioneColore(principale, idColore);
    if (!generale) return RitornoDescrizione::Nulla;
    if (generale->isEmpty()) return RitornoDescrizione::Scrivi;
    return *generale != descrizione ? RitornoDescrizione::Chiedi : RitornoDescrizione::Nulla;
}

void ScriviDescrizioneGenerale(db::Database& principale, const QString& idColore,
                               const QString& descrizione) {
    principale.execute("UPDATE COLORI SET DESCR = ? WHERE IDCOLORE = ?",
                       db::ExecuteMode::FailOnError, {descrizione, idColore});
}

void AggiungiTuttiColori(db::Database& principale, const QString& idProd) {
    db::Transaction t(principale);
    db::Recordset colori = principale.openRecordset(
        "SELECT IDCOLORE, DESCR FROM COLORI ORDER BY IDCOLORE", db::RecordsetType::Snapshot);
    db::Recordset righe = principale.openRecordset(QueryColoriProdotto(),
                                                   db::RecordsetType::Dynaset, {idProd});
    const QDateTime adesso = vb::Clock::instance().now();
    for (; !colori.eof(); colori.moveNext()) {
        const QString codice = colori.value(0).toString();
        bool trovata = false;
        for (righe.moveFirst(); !righe.eof(); righe.moveNext()) {
            if (righe.value("IDCOLORE").toString() == codice) {
                trovata = true;
                break;
            }
        }
        if (trovata) {
            righe.edit();
        } else {
            righe.addNew();
            righe.setValue("IDPROD", idProd);
        }
        righe.setValue("IDCOLORE", codice);
        righe.setValue("DESCOLORE", colori.value(1));
        righe.setValue("LASTUPDATE", adesso);
        righe.update();
    }
    t.commit();
}

ElencoScelte CaricaColori(db::Database& principale, int colonna, bool discendente) {
    const QString campo = colonna == 1 ? "DESCR" : "IDCOLORE";
    db::Recordset rs = principale.openRecordset(
        QStringLiteral("SELECT * FROM COLORI ORDER BY %1 %2")
            .arg(campo, discendente ? "DESC" : "ASC"),
        db::RecordsetType::Snapshot);
    ElencoScelte elenco;
    for (; !rs.eof(); rs.moveNext())
        elenco.push_back({rs.value("IDCOLORE").toString(), rs.value("DESCR").toString(), {},
                          rs.value("FLAG"), false});
    return elenco;
}

void OrdinaPerScelta(ElencoScelte& elenco, bool discendente) {
    std::stable_sort(elenco.begin(), elenco.end(), [&](const VoceScelta& a, const VoceScelta& b) {
        return discendente ? a.scelta > b.scelta : a.scelta < b.scelta;
    });
}

int AggiungiColoriScelti(db::Database& principale, const QString& idProd,
                         const ElencoScelte& elenco) {
    db::Transaction t(principale);
    int aggiunti = 0;
    for (const VoceScelta& v : elenco) {
        if (!v.scelta) continue;
        principale.execute("INSERT INTO PRODCOL (IDPROD, IDCOLORE, DESCOLORE) VALUES (?, ?, ?)",
                           db::ExecuteMode::FailOnError, {idProd, v.codice, v.descrizione});
        ++aggiunti;
    }
    t.commit();
    return aggiunti;
}

void CopiaArticolo(db::Database& principale, const QString& codice, const QString& fornitore,
                   const QString& nuovoCodice) {
    QStringList campi, valori;
    for (const db::Field& f : principale.tableDef("PRODOTTI").fields) {
        const QString nome = f.name;
        if (nome.compare("CODICE", Qt::CaseInsensitive) == 0) continue;
        if (f.autoIncrement || nome.compare("LASTUPDATE", Qt::CaseInsensitive) == 0) continue;
        campi << nome;
        valori << (nome.compare("DESCR", Qt::CaseInsensitive) == 0
                       ? QStringLiteral("IIF(ISNULL(DESCR), '', CSTR(DESCR))")
                       : nome);
    }
    // The archive's key on code and firm is not unique: the card's own check stands for it.
    db::Transaction t(principale);
    VerificaCodiceLibero(principale, nuovoCodice.trimmed(), fornitore, {}, {});
    principale.execute(QStringLiteral("INSERT INTO PRODOTTI (CODICE, LASTUPDATE, %1) "
                                      "SELECT ?, ?, %2 FROM PRODOTTI "
                                      "WHERE CODICE = ? AND FORNITORE = ?")
                           .arg(campi.join(", "), valori.join(", ")),
                       db::ExecuteMode::FailOnError,
                       {nuovoCodice.trimmed(), vb::Clock::instance().now(), codice, fornitore});
    t.commit();
}

}  // namespace ordivo::masterdata
