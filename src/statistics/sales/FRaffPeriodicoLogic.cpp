// The periodic comparison without its window.
#include "statistics/sales/FRaffPeriodicoLogic.h"

#include "common/ArrotondaValore.h"
#include "common/ctlSelExtraLogic.h"
#include "common/PulisciTestoSQL.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace ordivo::statistics {

namespace {

// Prepares the data and the report description for comparing one period over three years, on
// orders or on invoices. s.tipo fixes the pair of tables, rows and headers, used throughout.
// CopiaDocumenti puts the documents of the three periods into the print file; for the monthly
// print RiempiMesi then sums them into the table mesi, and StampaRaffPeriodico describes the
// report to open. VerificaRaffPeriodico must have passed first, as the later steps parse day and
// year without checks. Grouping keys are addressed by their position in the list from
// CampiRaffPeriodico, on which CostruisciQueryMesi relies.
constexpr const char* kMesi[12] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",
                                   "Giugno",  "Luglio",   "Agosto",    "Settembre", "Ottobre",
                                   "Novembre", "Dicembre"};

// Exactly "O" means orders and anything else invoices; righe and testate below follow this test,
// so the two tables always belong together.
bool ordini(const QString& tipo) { return tipo == u"O"; }
QString righe(const QString& tipo) { return ordini(tipo) ? QStringLiteral("DETT_ORD") : QStringLiteral("DETT_FAT"); }
QString testate(const QString& tipo) { return ordini(tipo) ? QStringLiteral("VENDITE") : QStringLiteral("FATTURE"); }

// A missing property and one with a null value both come back as empty text, so callers need a
// single test.
QString proprieta(db::Database& db, const QString& table, const QString& field, const QString& name)
{
    const std::optional<db::Property> p = db.property(table, field, name);
    return p && !p->value.isNull() ? p->value.toString() : QString();
}

// Turns bound i of the period into a date of year y. The day is cut to the month's length in that
// year: 29 February chosen for 2024 becomes 28 February in 2023 and 2022. mese counts from 0,
// hence the added 1.
QDate giornoDi(const SceltaRaffPeriodico& s, int i, int y)
{
    const int mese = s.mese[i] + 1;
    const int giorno = std::min(s.giorno[i].trimmed().toInt(), QDate(y, mese, 1).daysInMonth());
    return QDate(y, mese, giorno);
}

// Makes a double-quoted formula string, doubling the quotes inside the text so that they do not
// end it early.
QString quoted(const QString& v) { return u'"' + QString(v).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// The first record's field of a lookup by name, or nothing.
std::optional<QString> cerca(db::Database& db, const QString& sql, const QString& valore,
                             const QString& campo)
{
    // The name is bound as a parameter, so a quote in it cannot break the statement. If several
    // records share the name, the first one read counts.
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, {valore});
    if (rs.eof() || rs.value(campo).isNull())
        return std::nullopt;
    return rs.value(campo).toString();
}

}  // namespace

// January is at position 0, so the position in the window's combo is the value kept in s.mese.
QStringList MesiRaffPeriodico()
{
    QStringList out;
    for (const char* m : kMesi) out << QString::fromLatin1(m);
    return out;
}

// Builds the grouping keys in a fixed order that other code counts on: CostruisciQueryMesi tests
// positions up to 13 and the window preselects 0 and 3. The first fifteen, 0 to 14, are the same
// for orders and invoices; a key inserted among them would shift the meaning of those numbers.
std::shared_ptr<common::clsCampiRagg> CampiRaffPeriodico(db::Database& db, const QString& tipo,
                                                         bool tessile)
{
    auto c = std::make_shared<common::clsCampiRagg>();
    const QString h = testate(tipo);
    // tc and fc name a code table and its field; when given, the values to choose from are read
    // there and not from the field itself. distinct is set for fields whose value may repeat
    // across records.
    const auto add = [&](const QString& t, const char* f, const char* d, const char* tc = "",
                         const char* fc = "", bool distinct = false) {
        c->Aggiungi(t, QString::fromLatin1(f), QString::fromUtf8(d), QString::fromLatin1(tc),
                    QString::fromLatin1(fc), distinct);
    };
    add("FORNIT", "RAGSOC", "Ditta");
    add("AGENTI", "RAGSOC", "Agente");
    add("AGENZIA", "RAG", "Agenzia");
    add("CLIENTI", "RAGSOC", "Cliente");
    add("CLIENTI", "INSEGNA", "Insegna/Gruppo", "", "", true);
    add("DESTINAZ", "RAG", "Destinazione", "", "", true);
    add("CLIENTI", "CATEG", "Categoria Cliente", "CATEG", "CATEGORIA");
    add("CLIENTI", "CAT_LISTINO", "Categoria Listino", "CATEG", "CATEGORIA");
    add("CLIDITT", "CAT_CLI", "Categoria Cli.-Ditta", "CATEG", "CATEGORIA");
    add("ZONE", "DESCR", "Zona Cliente");
    add("FORNIT", "ZONA", "Zona Ditta", "", "", true);
    add("CLIENTI", "CAP", "C.A.P.", "", "", true);
    add("CLIENTI", "PROV", "Provincia", "", "", true);
    add(h, "STAGIONE", "Stagione", "STAGIONI", "DESCR");
    add(h, "VALUTA", "Valuta", "VALUTE", "VALUTA");
    if (ordini(tipo)) {
        add("PROMO_DEFINIZIONI", "DESCR", "Promozione");
        add("PROMO_DINAMICHE", "DESCR", "Dinamica promozionale");
    }
    // A custom field becomes a key only if its column carries the property ATTIVO with "S", and
    // its caption comes from the property Nome. The number of keys added here therefore varies,
    // and so do the positions after them.
    for (int n = 1; n <= 10; ++n) {
        const QString campo = QStringLiteral("CAMPO_LIBERO_%1").arg(n);
        if (proprieta(db, h, campo, QStringLiteral("ATTIVO")) == u"S")
            c->Aggiungi(h, campo, proprieta(db, h, campo, QStringLiteral("Nome")), QString(),
                        QString(), true);
    }
    if (ordini(tipo) && tessile) {
        add("VENDITE", "TIPODEP", "Tipo Ordine", "", "", true);
        add("DETT_ORD", "RICHIESTA", "Richiesta", "", "", true);
    }
    add("LINEE", "DESCR", "Linea", "", "", true);
    add("TIPI_PRODOTTO", "DESCR", "Tipo", "", "", true);
    // Its position is not fixed, so CostruisciQueryMesi finds this key by the caption "Prodotto";
    // the two texts must stay the same.
    add(ordini(tipo) ? QStringLiteral("prodotti") : QStringLiteral("Prodotti"), "codice", "Prodotto",
        "", "", true);
    return c;
}

// Reads from the code table if the key has one, otherwise from its own table. "Categoria Cliente"
// lists CATEGORIA from CATEG; "Provincia" lists the distinct PROV values of CLIENTI.
QString QueryValoriGruppo(const common::clsCampiRagg& campi, int n)
{
    const bool codifica = !campi.Tabella_Codifica(n).isEmpty();
    const QString campo = codifica ? campi.Campo_Codifica(n) : campi.Campo_Ordivo(n);
    const QString tabella = codifica ? campi.Tabella_Codifica(n) : campi.Tabella_Ordivo(n);
    return QStringLiteral("SELECT ") + (campi.Distinct(n) ? QStringLiteral(" DISTINCT ") : QString())
           + campo + QStringLiteral(" FROM ") + tabella + QStringLiteral(" ORDER BY ") + campo;
}

// Gives no date for text that is no number, a month outside 0 to 11 or a day the month lacks: "31"
// with month 3, which is April, yields nothing.
std::optional<QDate> LeggiGiornoMese(const QString& giorno, int mese, int anno)
{
    bool ok = false;
    const int g = giorno.trimmed().toInt(&ok);
    if (!ok || mese < 0 || mese > 11)
        return std::nullopt;
    const QDate d(anno, mese + 1, g);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Returns the day's list position and the month the end should take, or nothing if the order is
// right or either date cannot be read, so an unfinished entry is left alone. A start of 10 March
// with an end of 5 February gives {9, 2}.
std::optional<std::pair<int, int>> SistemaDate(const QString& giorno0, int mese0,
                                               const QString& giorno1, int mese1, int anno)
{
    const auto inizio = LeggiGiornoMese(giorno0, mese0, anno);
    const auto fine = LeggiGiornoMese(giorno1, mese1, anno);
    if (inizio && fine && *inizio > *fine)
        return std::pair{inizio->day() - 1, mese0};
    return std::nullopt;
}

std::optional<QString> VerificaRaffPeriodico(const SceltaRaffPeriodico& s, int annoCorrente)
{
    // The days are tested in the current year; where one of the compared years has a shorter
    // February, giornoDi cuts the day later.
    if (!LeggiGiornoMese(s.giorno[0], s.mese[0], annoCorrente)
        || !LeggiGiornoMese(s.giorno[1], s.mese[1], annoCorrente))
        return QStringLiteral("Intervallo Date non Valido.");
    bool ok = false;
    const int anno = s.anno.trimmed().toInt(&ok);
    // With 100 as the lowest year, the second year before it is still positive, which QDate needs
    // as it has no year 0.
    if (!ok || anno < 100 || anno > 9999)
        return QStringLiteral("Anno non valido");
    return std::nullopt;
}

QDate InizioPeriodo(const SceltaRaffPeriodico& s, int y) { return giornoDi(s, 0, y); }
QDate FinePeriodo(const SceltaRaffPeriodico& s, int y) { return giornoDi(s, 1, y); }

// Joins the three yearly ranges with OR, both ends included. The outer parentheses are required
// because IstruzioniCopia puts further AND conditions around the result; within them AND binds
// tighter than OR, so each range holds together. For 2024 the ranges are those of 2024, 2023 and
// 2022.
QString CondizionePeriodo(const QString& t, const SceltaRaffPeriodico& s)
{
    const int anno = s.anno.trimmed().toInt();
    QString c = QStringLiteral("(");
    for (int y = anno; y >= anno - 2; --y) {
        if (y != anno) c += QStringLiteral(" OR ");
        c += QStringLiteral("%1.DATA>=%2 AND %1.DATA<= %3")
                 .arg(t, db::jetDate(InizioPeriodo(s, y)), db::jetDate(FinePeriodo(s, y)));
    }
    return c + u')';
}

QStringList IstruzioniCopia(const SceltaRaffPeriodico& s, const QString& fileStampe)
{
    const QString r = righe(s.tipo), h = testate(s.tipo);
    const QString file = db::jetText(fileStampe);
    // The IN clause sends the rows to the print file while the SELECT reads the database that runs
    // the statement. As SELECT * copies every column, the table there needs the same fields.
    QString sqlRighe = QStringLiteral("INSERT INTO %1 IN %2 SELECT * FROM %1 WHERE ").arg(r, file);
    QString sqlTestate = QStringLiteral("INSERT INTO %1 IN %2 SELECT * FROM %1 WHERE ").arg(h, file);
    // Orders share their tables with other document types, told apart by LIB3 on the rows and
    // TIPODEP on the headers. Both tests are needed to keep rows and headers matched.
    if (ordini(s.tipo)) {
        sqlRighe += QStringLiteral("LIB3 = 'Ordine' AND ");
        sqlTestate += QStringLiteral("TIPODEP = 'Ordine' AND ");
    }
    sqlRighe += CondizionePeriodo(r, s);
    sqlTestate += CondizionePeriodo(h, s);
    // A limited user gets the documents of his own agent code only. The rows are restricted
    // through the headers' ID_KEY, and that subquery reads the main database, so it does not
    // depend on the headers having been copied.
    if (s.utenteLimitato) {
        const QString agente = db::jetText(s.codAgente);
        sqlTestate += QStringLiteral(" AND %1.CODAGE=%2 ").arg(h, agente);
        sqlRighe += QStringLiteral(" AND %1.ID_KEY IN (SELECT ID_KEY FROM %2 WHERE CODAGE=%3)")
                        .arg(r, h, agente);
    }
    return {sqlRighe, sqlTestate};
}

void CopiaDocumenti(db::Database& main, const QString& fileStampe, const SceltaRaffPeriodico& s)
{
    // Without emptying both tables first, the documents of an earlier print would be counted
    // again. This happens before the transaction, which covers the two copies.
    common::SvuotaTabella(fileStampe, righe(s.tipo));
    common::SvuotaTabella(fileStampe, testate(s.tipo));
    db::Transaction tx(main);
    for (const QString& sql : IstruzioniCopia(s, fileStampe))
        main.execute(sql, db::ExecuteMode::FailOnError);
    tx.commit();
}

// Uses the day as chosen, before any shortening for a given year, and names no year because the
// period applies to three. Day "5" with month 2 reads "05 marzo".
QString TitoloPeriodo(const SceltaRaffPeriodico& s)
{
    static const char* const mesi[12] = {"gennaio", "febbraio", "marzo",     "aprile",
                                         "maggio",  "giugno",   "luglio",    "agosto",
                                         "settembre", "ottobre", "novembre", "dicembre"};
    const auto giorno = [&](int i) {
        const int g = s.giorno[i].trimmed().toInt();
        return QStringLiteral("%1 %2").arg(g, 2, 10, QChar(u'0')).arg(QLatin1String(mesi[s.mese[i]]));
    };
    return QStringLiteral("Periodo analizzato: dal ") + giorno(0) + QStringLiteral(" al ") + giorno(1);
}

QString TitoloRaffPeriodico(const SceltaRaffPeriodico& s)
{
    return QStringLiteral("Raffronto periodico ")
           + (ordini(s.tipo) ? QStringLiteral("sull'ordinato") : QStringLiteral("sul fatturato"))
           + QStringLiteral(" - conteggio per ") + QString::fromLatin1(kTipiRaffronto[s.tipoRaffronto]);
}

// Builds the query over the copied documents for the monthly sums. main serves only to turn chosen
// names into codes; the text returned is run by RiempiMesi on the print file, where CLIENTI holds
// just the six columns copied there. A condition on another client field needs that column added
// to the copy too.
QString CostruisciQueryMesi(db::Database& main, const common::clsCampiRagg& campi,
                            const SceltaRaffPeriodico& s)
{
    const QString r = righe(s.tipo), h = testate(s.tipo);
    // DATA must stay first, as RiempiMesi reads it by position 0. The LEFT JOIN keeps rows whose
    // client is not in CLIENTI, so they still count when no client field is filtered.
    QString sql = QStringLiteral(
                      "SELECT %1.DATA, %1.NETTOXSTAT, %1.IMPNETTO_VAL, %2.FATTCONV FROM (%1 INNER "
                      "JOIN %2 ON %1.ID_KEY=%2.ID_KEY) LEFT JOIN CLIENTI ON %1.CODCLI=CLIENTI.CODICE ")
                      .arg(r, h);
    bool posta = false;
    for (int i = 0; i < 2; ++i) {
        if (!s.seleziona[i])
            continue;
        const QString t = s.filtro[i];
        const QString descr = campi.DESCR(s.gruppo[i]);
        // Stays empty when there is no condition to add, and the key then leaves the query as it
        // was.
        std::optional<QString> cond;
        // The numbers are positions in the list from CampiRaffPeriodico and have to change
        // together with it.
        switch (s.gruppo[i]) {
        case 0:
            if (auto c = cerca(main, "SELECT COD FROM FORNIT WHERE RAGSOC = ?", t, "COD"))
                cond = r + QStringLiteral(".ditta = ") + db::jetText(*c);
            break;
        case 1:
            if (auto c = cerca(main, "SELECT CODAGE FROM AGENTI WHERE RAGSOC = ?", t, "CODAGE"))
                cond = h + QStringLiteral(".codage= ") + db::jetText(*c);
            break;
        case 2:
            if (auto c = cerca(main, "SELECT COD FROM AGENZIA WHERE RAG = ?", t, "COD"))
                cond = h + QStringLiteral(".codagenzia = ") + db::jetText(*c);
            break;
        case 3:
            if (auto c = cerca(main, "SELECT CODICE FROM CLIENTI WHERE RAGSOC = ?", t, "CODICE"))
                cond = r + QStringLiteral(".codcli = ") + db::jetText(*c);
            break;
        case 4: cond = QStringLiteral("clienti.insegna = ") + db::jetText(t); break;
        case 5: {
            // A destination is identified by its client together with its number, so both are
            // needed; the name alone only finds the record.
            db::Recordset rs = main.openRecordset(
                QStringLiteral("SELECT CODCLI, NUM FROM DESTINAZ WHERE RAG = ?"),
                db::RecordsetType::Snapshot, {t});
            if (!rs.eof() && !rs.value("CODCLI").isNull() && !rs.value("NUM").isNull())
                cond = h + QStringLiteral(".codcli = ") + db::jetText(rs.value("CODCLI").toString())
                       + QStringLiteral(" and ") + h + QStringLiteral(".dest=")
                       + QString::number(rs.value("NUM").toLongLong());
            break;
        }
        case 6: cond = QStringLiteral("clienti.categ = ") + db::jetText(t); break;
        case 9: cond = QStringLiteral("clienti.zona = ") + db::jetText(t); break;
        case 11: cond = QStringLiteral("CLIENTI.CAP = ") + db::jetText(t); break;
        case 12: cond = QStringLiteral("CLIENTI.PROV = ") + db::jetText(t); break;
        case 13: cond = h + QStringLiteral(".stagione = ") + db::jetText(s.stagioneFiltro[i]); break;
        default:
            // The product entry moves with the custom fields: found by its caption, and its
            // list offers product codes.
            if (descr == u"Prodotto")
                cond = r + QStringLiteral(".codpro = ") + db::jetText(t);
            break;
        }
        if (!cond)
            continue;
        // The first condition opens the WHERE and a second is joined with AND; posta is set only
        // when one was really added, so a skipped first key does not leave an AND without WHERE.
        sql += (posta ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + *cond;
        posta = true;
    }
    return sql;
}

void RiempiMesi(db::Database& main, const QString& fileStampe, const common::clsCampiRagg& campi,
                const SceltaRaffPeriodico& s)
{
    const QString query = CostruisciQueryMesi(main, campi, s);
    const int anno = s.anno.trimmed().toInt();
    db::Database stampe = db::Database::open(fileStampe);
    {
        // The delete is committed in a block of its own, before main writes to the same table of
        // the file through its own connection.
        db::Transaction tx(stampe);
        stampe.execute(QStringLiteral("DELETE * FROM CLIENTI"), db::ExecuteMode::FailOnError);
        tx.commit();
    }
    main.execute(QStringLiteral("INSERT INTO CLIENTI IN ") + db::jetText(fileStampe)
                     + QStringLiteral(" (CODICE, INSEGNA, ZONA, CATEG, CAP, PROV) "
                                      "SELECT CODICE, INSEGNA, ZONA, CATEG, CAP, PROV FROM CLIENTI"),
                 db::ExecuteMode::FailOnError);
    // First index: 0 is the chosen year, 1 and 2 the years before it; second index: the month from
    // 0. March of the year before is somme[1][2].
    std::array<std::array<double, 12>, 3> somme{};
    {
        db::Recordset rs = stampe.openRecordset(query, db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const QVariant data = rs.value(0);
            if (data.isNull())
                continue;
            const QDate d = data.toDate();
            // Years outside the three are skipped, which also keeps the index within the array.
            const int i = anno - d.year();
            if (i < 0 || i > 2)
                continue;
            const QVariant importo = s.scontoCassa ? rs.value("IMPNETTO_VAL") : rs.value("NETTOXSTAT");
            // A record without a factor counts at 1; an amount of 100 with factor 0.5 adds 50.
            const QVariant fattore = rs.value("FATTCONV");
            // In the reference currency, as every other statistic counts.
            somme[i][d.month() - 1] += importo.toDouble() * (fattore.isNull() ? 1.0 : fattore.toDouble());
        }
    }
    QStringList assegna;
    QVariantList valori;
    std::array<double, 3> totali{};
    for (int m = 0; m < 12; ++m)
        for (int i = 0; i < 3; ++i) {
            // Column names join month and year letter, from [1A] to [12C], A being the chosen
            // year. They start with a digit, so Jet needs the brackets. Names and values are
            // appended in step, because the placeholders are filled by order.
            assegna << QStringLiteral("[%1%2]=?").arg(m + 1).arg(QChar(u'A' + i));
            valori << somme[i][m];
            // The total adds the months after rounding, so it equals the sum of the rounded
            // figures: two months of 10.004 give 20.00, not 20.01. The months themselves are
            // stored unrounded.
            totali[i] += common::ArrotondaValore(somme[i][m], 2);
        }
    for (int i = 0; i < 3; ++i) {
        assegna << QStringLiteral("Tot%1=?").arg(QChar(u'A' + i));
        valori << totali[i];
    }
    db::Transaction tx(stampe);
    db::Recordset esiste = stampe.openRecordset(
        QStringLiteral("SELECT Chiave FROM mesi WHERE Chiave='Report1'"), db::RecordsetType::Snapshot);
    // An UPDATE changes only rows that exist, so the row with this key is created the first time
    // and overwritten afterwards.
    if (esiste.eof())
        stampe.execute(QStringLiteral("INSERT INTO mesi (Chiave) VALUES ('Report1')"),
                       db::ExecuteMode::FailOnError);
    stampe.execute(QStringLiteral("UPDATE mesi SET ") + assegna.join(u',')
                       + QStringLiteral(" WHERE Chiave='Report1'"),
                   db::ExecuteMode::FailOnError, valori);
    tx.commit();
}

// Fills in the report description from the choices. campi must be the set the group numbers were
// chosen from, and for the non-monthly print s.fattore must already be set.
StampaOperazione StampaRaffPeriodico(const SceltaRaffPeriodico& s, const common::clsCampiRagg& campi)
{
    StampaOperazione op;
    const int anno = s.anno.trimmed().toInt();
    const QString r = righe(s.tipo), h = testate(s.tipo);
    // The monthly figures already lie in mesi, with the chosen keys applied by
    // CostruisciQueryMesi, so this branch passes no groups or selection and returns early.
    if (s.mensile) {
        op.report = QStringLiteral("raffr_per_mesi.rpt");
        op.tabelleStampe = QStringLiteral("Mesi|");
        op.formule = {{QStringLiteral("Annocorr"), quoted(QString::number(anno))},
                      {QStringLiteral("Annoprec"), quoted(QString::number(anno - 1))},
                      {QStringLiteral("Annoprec2"), quoted(QString::number(anno - 2))},
                      {QStringLiteral("Tipostampa"), ordini(s.tipo) ? QStringLiteral("'Ordinato'")
                                                                    : QStringLiteral("'Fatturato'")}};
        op.titolo = TitoloRaffPeriodico(s);
        return op;
    }
    const QString base = ordini(s.tipo) ? QStringLiteral("raffronti_periodici_ordinato")
                                        : QStringLiteral("raffronti_periodici_fatturato");
    op.report = base + (s.dettaglio ? QStringLiteral("_dett.rpt") : QStringLiteral(".rpt"));
    op.tabelleStampe = r + u'|' + h + u'|';
    op.gruppi = {{QStringLiteral("GH1"), campi.Campo_CR(s.gruppo[0]), 14, 0},
                 {QStringLiteral("GH2"), campi.Campo_CR(s.gruppo[1]), 14, 0}};
    // Texts are passed as quoted strings, while the year and the NomeGrp fields go unquoted so
    // that the report evaluates them as a number and as field references.
    op.formule = {{QStringLiteral("ExtDescrGrp1"), quoted(campi.DESCR(s.gruppo[0]))},
                  {QStringLiteral("ExtDescrGrp2"), quoted(campi.DESCR(s.gruppo[1]))},
                  {QStringLiteral("AnnoRiferimento"), QString::number(anno)},
                  {QStringLiteral("TipoCalcolo"), QStringLiteral("'%1'").arg(s.tipoRaffronto)},
                  // What the group headers show: the keys' own fields.
                  {QStringLiteral("NomeGrp1"), campi.Campo_CR(s.gruppo[0])},
                  {QStringLiteral("NomeGrp2"), campi.Campo_CR(s.gruppo[1])}};
    // The formula is passed only when the option is on; otherwise the report keeps its own.
    if (s.scontoCassa)
        op.formule.push_back({QStringLiteral("Scontocassa"), QStringLiteral("'1'")});
    op.formule.push_back({QStringLiteral("ExtFattConv"), quoted(common::FormattaNumeroFormula(float(s.fattore)))});
    op.formule.push_back({QStringLiteral("ExtTitolo"), quoted(TitoloRaffPeriodico(s))});
    op.formule.push_back({QStringLiteral("ExtTitPeriodo"), quoted(TitoloPeriodo(s))});
    op.formule.push_back({QStringLiteral("ExtDescrValuta"),
                          quoted(QStringLiteral("Tutti gli importi sono espressi in ") + s.valuta)});
    // Starting from True lets each condition below append its AND whether or not another came
    // before.
    QString sel = QStringLiteral("True");
    if (s.filtroExtra) {
        // The parentheses keep the extra formula together, should it contain an OR, when the key
        // filters are added after it.
        sel += QStringLiteral(" AND ( ") + s.formulaExtra + QStringLiteral(") ");
        op.formule.push_back({QStringLiteral("ExtDescrGruppoSel"),
                              QStringLiteral("'Gruppo Selezionato per :'+chr(13)+")
                                  + common::FormulaTextLiteral(s.descrizioneExtra)});
    }
    // Compares the key's own report field with the chosen text; "MI" under the province key adds
    // that field ="MI" to the selection.
    for (int i = 0; i < 2; ++i)
        if (s.seleziona[i])
            sel += QStringLiteral(" AND ") + campi.Campo_CR(s.gruppo[i]) + u'=' + quoted(s.filtro[i])
                   + u' ';
    op.selezione = sel;
    // GF1 closes the first group, so each value of the first key starts on a new page, as the
    // check box caption in the window says.
    if (s.interruzionePagina)
        op.nuovaPaginaDopo << QStringLiteral("GF1");
    op.titolo = TitoloRaffPeriodico(s);
    return op;
}

}  // namespace ordivo::statistics
