#include "accounts/duedates/FScadPagLogic.h"

#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

namespace ordivo::accounts {

namespace {

const QString kMoneta = QStringLiteral("###,###,##0.00");
const QString kData = QStringLiteral("dd-mm-yyyy");

QString soldi(double v) { return vb::Format(vb::Variant(v), kMoneta); }

bool selezioneVisibile(const StatoScadPag& s, int i) {
    return i < kSelAgente || i == kSelValuta || s.vistaScadenze();
}

ui::GridColumn colonna(const char* titolo, const QString& campo, int larghezza,
                       const QString& formato = {}, bool modificabile = false,
                       bool pulsante = false) {
    ui::GridColumn c;
    c.caption = QString::fromUtf8(titolo);
    c.field = campo;
    c.width = larghezza;
    c.numberFormat = formato;
    c.locked = !modificabile;
    c.button = pulsante;
    c.visible = larghezza != 0;
    c.alignment = formato == kMoneta ? ui::GridAlignment::Right : ui::GridAlignment::General;
    return c;
}

QString importo(const char* campo, bool valutaOriginale) {
    return QString::fromLatin1(campo) + (valutaOriginale ? QStringLiteral("_VAL") : QString());
}

QString descrValuta(const StatoScadPag& s, const char* campoValuta) {
    return (s.valutaOriginale ? QString::fromLatin1(campoValuta) + QLatin1Char(' ')
                              : db::jetText(s.valutaRiferimento) + QLatin1Char(' ')) +
           QStringLiteral("AS DESCR_VALUTA ");
}

}  // namespace

QString DidascaliaSelezione(int i, bool vistaScadenze) {
    static const char* const titoli[] = {"Cliente", "Ditta", "Agente", "Agenzia"};
    if (i < kSelValuta) return QString::fromLatin1(titoli[i]);
    return vistaScadenze ? QStringLiteral("Solo scadenze in ...")
                         : QStringLiteral("Solo incassi in ...");
}

QList<common::Periodo> PeriodiVista(const QString& vista, int anno) {
    const QString ini = QStringLiteral("01/01/%1").arg(anno);
    const QString fine = QStringLiteral("31/12/%1").arg(anno);
    QStringList nomi;
    if (vista == u"S")
        nomi = {QStringLiteral("Data Scadenza"), QStringLiteral("Data Pagamento"),
                QStringLiteral("Data Fattura")};
    else
        nomi = {QStringLiteral("Data Incasso")};
    QList<common::Periodo> periodi;
    for (const QString& n : nomi) periodi.append({n, ini, fine, false, true});
    return periodi;
}

QString CondizioniSelezione(StatoScadPag& s, const CampiSelezione& campi) {
    for (int i = 0; i < kSelValuta; ++i)
        if (s.sel[i].spuntata && !s.sel[i].haRiga) s.sel[i].spuntata = false;
    QString t = QStringLiteral("TRUE");
    for (int i = 0; i < kNumSelezioni; ++i)
        if (s.attiva(i) && !campi[i].isEmpty())
            t += QStringLiteral(" AND ") + campi[i] + QLatin1Char('=') + db::jetText(s.sel[i].chiave) +
                 QLatin1Char(' ');
    for (int p = 0; p < 4; ++p) {
        const QString& campo = campi[kNumSelezioni + p];
        if (p < s.periodi.size() && s.periodi[p].selezionato && !campo.isEmpty())
            t += QStringLiteral(" AND ") + common::QuerySqlPeriodo(s.periodi[p], campo);
    }
    return t;
}

QString CondizioniStato(const StatoScadPag& s) {
    static const char* const condizioni[] = {
        " OR (ABS(PAGATO)>=ABS(IMPORTO) AND DATPAG<=SCADENZA) ",
        " OR (ABS(PAGATO)<ABS(IMPORTO) AND NOW<=SCADENZA)",
        " OR (DATPAG>SCADENZA AND ABS(PAGATO)>=ABS(IMPORTO))",
        " OR (ABS(PAGATO)<ABS(IMPORTO) AND SCADENZA<NOW)",
    };
    const bool escludi = s.opz[kOpzEscludiProvvPagate];
    QString c;
    if (s.opz[0] && s.opz[1] && s.opz[2] && s.opz[3] && !escludi) {
        c = QStringLiteral("TRUE");
    } else if (escludi) {
        c = QStringLiteral("NUMFAT_PROVV IS NULL");
    } else {
        c = QStringLiteral("FALSE ");
        for (int i = 0; i < 4; ++i)
            if (s.opz[i]) c += QString::fromLatin1(condizioni[i]);
    }
    return QStringLiteral(" (") + c + QStringLiteral(") ");
}

QString CondizioneUtente(const StatoScadPag& s) {
    if (!s.utenteLimitato) return {};
    const QString agente = db::jetText(s.agenteUtente);
    if (s.vistaScadenze()) return QStringLiteral(" AND PAGAM.AGENTE=") + agente + QLatin1Char(' ');
    return QStringLiteral(" AND RISOLTI.IDRIS IN (SELECT PAGAM_RISOLTI.IDRIS FROM PAGAM_RISOLTI "
                          "INNER JOIN PAGAM ON PAGAM_RISOLTI.IDPAG=PAGAM.IDPAG WHERE PAGAM.AGENTE=") +
           agente + QStringLiteral(") ");
}

QString CorpoQuery(StatoScadPag& s) {
    QString q;
    if (s.vistaScadenze()) {
        q = QStringLiteral(" FROM ((PAGAM INNER JOIN CLIENTI ON PAGAM.CODCLI=CLIENTI.CODICE) "
                           "INNER JOIN FORNIT ON PAGAM.DITTA=FORNIT.COD) WHERE ") +
            CondizioniSelezione(s, {"CODCLI", "DITTA", "AGENTE", "PAGAM.AGENZIA", "PAGAM.VALUTA",
                                    "SCADENZA", "DATPAG", "DATFAT", ""}) +
            QStringLiteral(" AND ") + CondizioniStato(s);
    } else {
        q = QStringLiteral(" FROM ((RISOLTI INNER JOIN CLIENTI ON RISOLTI.CODCLI=CLIENTI.CODICE) "
                           "INNER JOIN FORNIT ON RISOLTI.DITTA=FORNIT.COD)  WHERE ") +
            CondizioniSelezione(s, {"RISOLTI.CODCLI", "RISOLTI.DITTA", "", "", "RISOLTI.VALUTA",
                                    "DATAASS", "", "", ""});
    }
    q += CondizioneUtente(s);
    if (!s.FiltroSelezione.isEmpty()) q += QStringLiteral(" AND ") + s.FiltroSelezione;
    return q;
}

QString CampoOrdine(StatoScadPag& s) {
    if (!s.vistaScadenze() && s.ColonnaOrdine > 14) s.ColonnaOrdine = 1;
    const QList<ui::GridColumn> colonne = ColonneVista(s);
    if (s.ColonnaOrdine < 0 || s.ColonnaOrdine >= colonne.size()) return {};
    QString campo = colonne[s.ColonnaOrdine].field;
    if (campo == u"FLAG_PPAG") campo = QStringLiteral("NUMFAT_PROVV");
    // Names the joined tables share are ordered by the column the list selects.
    if (!s.vistaScadenze() && campo == u"BANCA") campo = QStringLiteral("RISOLTI.BANCA");
    if (!s.vistaScadenze() && campo == u"LOC") campo = QStringLiteral("CLIENTI.LOC");
    return campo;
}

QString QueryElenco(StatoScadPag& s) {
    QString q;
    if (s.vistaScadenze())
        q = QStringLiteral("SELECT *,PAGAM.VALUTA,") + descrValuta(s, "PAGAM.VALUTA") +
            QStringLiteral(",NOT (ISNULL(NUMFAT_PROVV) OR NUMFAT_PROVV='') AS FLAG_PPAG ");
    else
        q = QStringLiteral(
                "SELECT DATAASS,RISOLTI.CODICE,RISOLTI.DITTA,ABBUONO,DESCRTIPO,CLIENTI.LOC,"
                "RISOLTI.BANCA,IMPORTO,IMPORTO_VAL,ABBUONO_VAL,FATTCONV,NUMERO,MULTIPLA,FLAG,"
                "PROTOCOLLO,DATAINVIO,GRUPPOINVIO,ANNOT,CLIENTI.RAGSOC,FORNIT.RAGSOC,"
                "RISOLTI.VALUTA,RISOLTI.IDRIS,RISOLTI.NOTEINVIO,RISOLTI.CODCLI,") +
            descrValuta(s, "RISOLTI.VALUTA");
    q += CorpoQuery(s);
    const QString ordine = CampoOrdine(s);
    if (!ordine.isEmpty()) q += QStringLiteral(" ORDER BY ") + ordine + QLatin1Char(' ') + s.DirezioneOrdine;
    return q;
}

QString QueryTotali(StatoScadPag& s) {
    const QString somme =
        s.vistaScadenze()
            ? QStringLiteral("SELECT SUM(PAGAM.IMPORTO) AS TOT1,SUM(PAGAM.PAGATO) AS TOT2,")
            : QStringLiteral("SELECT SUM(RISOLTI.IMPORTO_VAL*RISOLTI.FATTCONV) AS TOT1,"
                             "SUM(RISOLTI.ABBUONO_VAL*RISOLTI.FATTCONV) AS TOT2,");
    return somme + QStringLiteral("COUNT(*) AS DOCUMENTI") + CorpoQuery(s);
}

Totali LeggiTotali(db::Database& db, StatoScadPag& s) {
    db::Recordset rs = db.openRecordset(QueryTotali(s), db::RecordsetType::Snapshot);
    Totali t;
    if (rs.eof()) return t;
    t.primo = common::readNumberExact(rs.value(0), 0);
    t.secondo = common::readNumberExact(rs.value(1), 0);
    t.documenti = static_cast<int>(common::readNumberExact(rs.value(2), 0));
    return t;
}

QString Didascalia(const StatoScadPag& s, const Totali& t) {
    QString d = s.vistaScadenze() ? QStringLiteral("Scadenze pagamento ") : QStringLiteral("Incassi ");
    int quante = 0;
    int ultima = -1;
    for (int i = 0; i < kSelValuta; ++i)
        if (selezioneVisibile(s, i) && s.sel[i].spuntata) {
            ++quante;
            ultima = i;
        }
    if (quante == 0) {
        d += QStringLiteral("totali ");
    } else if (quante == 1) {
        static const char* const articoli[] = {"del ", "della ", "dell'", "dell'"};
        d += QString::fromLatin1(articoli[ultima]) + DidascaliaSelezione(ultima, true).toLower() +
             QStringLiteral(" (") + s.sel[ultima].mostrato + QStringLiteral(") ");
    } else {
        d += QStringLiteral("filtrat") + (s.vistaScadenze() ? QLatin1Char('e') : QLatin1Char('i')) +
             QLatin1Char(' ');
    }
    if (!s.periodi.isEmpty() && common::InteroAnno(s.periodi[0]))
        d += QStringLiteral("nell'anno ") +
             QString::number(vb::Variant::date(*vb::parseDate(s.periodi[0].inizio))
                                 .toQVariant().toDateTime().date().year());
    if (t.documenti > 0)
        d += QStringLiteral(" - Totale Documenti: ") + QString::number(t.documenti);
    else
        d += QStringLiteral(" - Nessun Documento");
    if (!s.FiltroSelezione.isEmpty()) d += QStringLiteral(" - !!!Filtrati!!! -");
    return d;
}

QStringList TestiTotali(const StatoScadPag& s, const Totali& t) {
    if (t.documenti == 0)
        return s.vistaScadenze() ? QStringList{soldi(0), soldi(0), soldi(0)}
                                 : QStringList{soldi(0), soldi(0)};
    if (s.vistaScadenze()) return {soldi(t.primo), soldi(t.secondo), soldi(t.primo - t.secondo)};
    return {soldi(t.primo), soldi(t.secondo)};
}

bool MostraFido(const StatoScadPag& s) {
    return s.vistaScadenze() && s.sel[kSelCliente].spuntata && s.sel[kSelDitta].spuntata;
}

QString TestoFido(db::Database& db, const StatoScadPag& s) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT FIDOBASE FROM CLIDITT WHERE CODCLI=? AND CODDIT=?"),
        db::RecordsetType::Snapshot, {s.sel[kSelCliente].chiave, s.sel[kSelDitta].chiave});
    if (rs.eof()) return QStringLiteral("?");
    return soldi(common::readNumberExact(rs.value(0), 0));
}

QList<ui::GridColumn> ColonneScadenze(bool v) {
    return {
        colonna("Agenzia", "PAGAM.AGENZIA", 950),
        colonna("Ditta", "FORNIT.RAGSOC", 1700),
        colonna("Agente", "AGENTE", 800),
        colonna("Cliente", "CLIENTI.RAGSOC", 2000),
        colonna("Località", "clienti.LOC", 1300),
        colonna("N.Fattura", "NUMFAT", 1300),
        colonna("Data Fattura", "DATFAT", 1200, kData),
        colonna("Mod.Pag.", "TIPO", 2000),
        colonna("Data Scad.", "SCADENZA", 1200, kData, true),
        colonna("Importo", importo("IMPORTO", v), 1400, kMoneta, true),
        colonna("Pagato", importo("PAGATO", v), 1400, kMoneta, true),
        colonna("Data Pagamento", "DATPAG", 1200, kData, true),
        colonna("Provv.Agenzia (maturate)", importo("VALPROV", v), 1400, kMoneta, true),
        colonna("Provv.Agente (maturate)", importo("VALPROVSUB", v), 1400, kMoneta, true),
        colonna("Provv.Agenzia (maturabili)", importo("TOTPROV", v), 1400, kMoneta, true),
        colonna("Provv.Agente (maturabili)", importo("TOTPROVSUB", v), 1400, kMoneta, true),
        colonna("Provv. Pagate", "FLAG_PPAG", 570, QStringLiteral("\\N\\o;\\S\\i;\\N\\o"), false, true),
        colonna("N.Fatt.Provv.", "NUMFAT_PROVV", 900, {}, false, true),
        colonna("Pag. Effettivo Provv.", "PAGAM_EFFETTIVO_PROVV", 1300, kMoneta, true),
        colonna("Data.Fatt.Provv.", "DATAFAT_PROVV", 1200, kData, false, true),
        colonna("Data.Pag. Provv.Age.", "DATAPAG_PROVV_AGE", 1200, kData, false, true),
        colonna("Note", "ANNOT", 7000, {}, true),
    };
}

QList<ui::GridColumn> ColonneIncassi(bool v) {
    QList<ui::GridColumn> c = {
        colonna("Ditta", "FORNIT.RAGSOC", 1700),
        colonna("Cliente", "CLIENTI.RAGSOC", 2000),
        colonna("Località", "LOC", 1500),
        colonna("Data Pagamento", "DATAASS", 1150, kData),
        colonna("Tipo", "RISOLTI.CODICE", 550),
        colonna("Descrizione Pagamento", "DESCRTIPO", 2000),
        colonna("Importo", importo("IMPORTO", v), 1450, kMoneta),
        colonna("Abbuono", importo("ABBUONO", v), 1450, kMoneta),
        colonna("Numero Assegno", "NUMERO", 1470),
        colonna("Banca", "BANCA", 2800),
        colonna("Multipla", "MULTIPLA", 750),
        colonna("Inviato", "FLAG", 750, {}, false, true),
        colonna("Numero Distinta", "PROTOCOLLO", 1000, {}, true),
        colonna("Data Distinta", "DATAINVIO", 1150, kData, true),
        colonna("Note", "ANNOT", 2000),
    };
    for (int i = 15; i <= 20; ++i) c.append(colonna("", {}, 0));
    return c;
}

QList<ui::GridColumn> ColonneVista(const StatoScadPag& s) {
    QList<ui::GridColumn> c =
        s.vistaScadenze() ? ColonneScadenze(s.valutaOriginale) : ColonneIncassi(s.valutaOriginale);
    // The agency's commissions never show to an agent-bound user, whatever the layout.
    if (s.vistaScadenze() && s.utenteLimitato)
        for (int i : {12, 14}) c[i].visible = false;
    return c;
}

QString ColonneFisse(const StatoScadPag& s) {
    if (!s.vistaScadenze()) return QStringLiteral("*15X*16X*17X*18X*19X*20X");
    return QStringLiteral("*8|*9|") + (s.utenteLimitato ? QStringLiteral("*12X*14X") : QString());
}

std::optional<int> SelezioneDiColonna(const QString& vista, int colonna) {
    // The payment-description columns filter themselves: they hold no currency code.
    if (vista == u"S") {
        switch (colonna) {
        case 0: return kSelAgenzia;
        case 1: return kSelDitta;
        case 2: return kSelAgente;
        case 3: return kSelCliente;
        default: return std::nullopt;
        }
    }
    switch (colonna) {
    case 0: return kSelDitta;
    case 1: return kSelCliente;
    default: return std::nullopt;
    }
}

void ClickIntestazione(StatoScadPag& s, int colonna) {
    if (colonna == s.ColonnaOrdine)
        s.DirezioneOrdine = s.DirezioneOrdine == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
    else
        s.ColonnaOrdine = colonna;
}

}  // namespace ordivo::accounts
