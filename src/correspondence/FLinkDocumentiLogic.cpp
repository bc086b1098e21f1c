// The linked-documents list: its document types, filters, query, sorting and fixed columns.
#include "correspondence/FLinkDocumentiLogic.h"

#include "platform/db/JetLiteral.h"

namespace ordivo::correspondence {

const std::array<QString, kColonneElenco - 1>& CampiColonne() {
    static const std::array<QString, kColonneElenco - 1> campi = {
        "DATA", "CODCLI", "CODDIT", "CODAGE", "CATEGORIA", "TITOLO", "NOME_FILE", "TIPO",
        "FLAG_DEST_CLIENTE", "FLAG_DEST_DITTA", "FLAG_DEST_AGENTE",
        "KEY1", "KEY2", "KEY3", "KEY4", "KEY5", "KEY6"};
    return campi;
}

QString SqlSelettore(int i, bool utenteLimitato, const QString& codAgenteUtente) {
    switch (i) {
    case FiltroCliente:
        return QStringLiteral("SELECT CODICE,RAGSOC FROM CLIENTI UNION SELECT DISTINCT "
                              "'','(-Nessuno-)' FROM CLIENTI ORDER BY RAGSOC");
    case FiltroDitta:
        return QStringLiteral("SELECT COD,RAGSOC FROM FORNIT UNION SELECT DISTINCT "
                              "'','(-Nessuna-)' FROM FORNIT ORDER BY RAGSOC");
    case FiltroAgente: {
        QString sql = QStringLiteral("SELECT CODAGE,RAGSOC FROM AGENTI ");
        if (utenteLimitato)
            sql += QStringLiteral(" WHERE CODAGE=") + db::jetText(codAgenteUtente) + u' ';
        return sql + QStringLiteral("UNION SELECT DISTINCT '','(-Nessuno-)' FROM AGENTI "
                                    "ORDER BY RAGSOC");
    }
    default:
        return QStringLiteral("SELECT DISTINCT CATEGORIA AS DESCR FROM LINK_DOCUMENTI "
                              "ORDER BY CATEGORIA");
    }
}

QString CampoCodiceSelettore(int i) {
    switch (i) {
    case FiltroCliente: return QStringLiteral("CODICE");
    case FiltroDitta: return QStringLiteral("COD");
    case FiltroAgente: return QStringLiteral("CODAGE");
    default: return QStringLiteral("DESCR");
    }
}

QString QueryElenco(const FiltriElenco& f) {
    QString sql = QStringLiteral("SELECT * FROM LINK_DOCUMENTI WHERE TRUE ");
    if (f.attivo[FiltroCliente]) sql += QStringLiteral(" AND CODCLI=") + db::jetText(f.codCli);
    // A missing firm or agent counts as none; a missing client does not: the legacy list kept
    // that difference and stored documents rely on it.
    if (f.attivo[FiltroDitta]) {
        sql += f.codDit.isEmpty() ? QStringLiteral(" AND (CODDIT='' OR ISNULL(CODDIT)) ")
                                  : QStringLiteral(" AND CODDIT=") + db::jetText(f.codDit);
    }
    if (f.attivo[FiltroAgente]) {
        sql += f.codAge.isEmpty() ? QStringLiteral(" AND (CODAGE='' OR ISNULL(CODAGE)) ")
                                  : QStringLiteral(" AND CODAGE=") + db::jetText(f.codAge);
    }
    if (f.attivo[FiltroCategoria])
        sql += QStringLiteral(" AND CATEGORIA LIKE ") + db::jetText(f.categoria + u'*');
    // Only a period of two real dates: a text in its place never reaches the query.
    if (f.periodo && common::SelPeriodoOk(*f.periodo))
        sql += QStringLiteral(" AND ") + common::QuerySqlPeriodo(*f.periodo, QStringLiteral("DATA"));
    for (const FiltroParametro& p : f.parametri) {
        if (p.slot < 1 || p.slot > 6) continue;
        sql += QStringLiteral(" AND KEY") + QString::number(p.slot) + u'=' + db::jetText(p.valore);
    }
    const int colonna = f.ColonnaOrdine >= 0 && f.ColonnaOrdine < kColonnaApri ? f.ColonnaOrdine : 0;
    const QString direzione = f.DirezioneOrdine == u"DESC" ? QStringLiteral("DESC")
                              : f.DirezioneOrdine == u"ASC" ? QStringLiteral("ASC")
                                                            : QString();
    return sql + QStringLiteral(" ORDER BY ") + CampiColonne()[colonna] + u' ' + direzione;
}

bool ClickIntestazione(int c, int& ColonnaOrdine, QString& DirezioneOrdine) {
    if (c < 0 || c >= kColonnaApri) return false;
    if (c != ColonnaOrdine)
        ColonnaOrdine = c;
    else
        DirezioneOrdine = DirezioneOrdine == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
    return true;
}

QString CalcolaColonneFisse(const std::array<bool, 6>& definiti) {
    QString fissi = QStringLiteral("*0|*1|*2|*3|*5|");
    for (int n = 1; n <= 6; ++n)
        if (!definiti[n - 1]) fissi += u'*' + QString::number(10 + n) + u'X';
    return fissi;
}

}  // namespace ordivo::correspondence
