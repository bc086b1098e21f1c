/*
 * Turns the browser's state into SQL text, grid columns and captions, without touching a widget.
 * Table and field names come from DatiTipoDocumento: invoices are read from FATTURE and DETT_FAT,
 * while orders and offers share VENDITE and DETT_ORD and are told apart by TIPODEP.
 * CorpoQueryVisDoc builds the FROM and WHERE for both the list and the totals, so the sums and the
 * count cover the rows listed. Building the conditions may also untick parties in the state it is
 * given, and since the joined table depends on the client's tick, the conditions have to come
 * before whatever names that table.
 */
#include "documents/browser/FVisDocLogic.h"

#include "common/LeggiValoreNumerico.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QDate>

namespace ordivo::documents {

namespace {

// The column side and the typed side of a number comparison are both padded with this mask. They
// must keep the same width, or the text comparison between them loses its meaning.
const QString kVenti = QStringLiteral("00000000000000000000");
// Besides formatting amounts, this string is what colonna compares with to align a column right.
const QString kMoneta = QStringLiteral("###,###,##0.00");

QString campoDi(const DatiTipo& t, const char* campo) {
    return t.tabella + QLatin1Char('.') + QString::fromLatin1(campo);
}

// The date a period box holds, when it reads as one.
std::optional<QDate> dataDi(const QString& testo) {
    // Blank text and text that does not parse both give no date, so the caller drops that bound
    // instead of failing the query.
    const QString t = testo.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const std::optional<double> d = vb::parseDate(t);
    if (!d) return std::nullopt;
    return vb::Variant::date(*d).toQVariant().toDateTime().date();
}

// The party table the header is joined to: firms for one client's list, clients otherwise.
QString tabellaParte(const StatoVisDoc& s) {
    // This choice must match the join in CorpoQueryVisDoc, which tests the same tick: a name taken
    // from here that is not in the FROM makes the query fail.
    return s.sel[kSelCliente].spuntata ? QStringLiteral("FORNIT") : QStringLiteral("CLIENTI");
}

// The text must already hold a term, since AND is put in front without a check; DatiTipoDocumento
// supplies that first term. A condition containing OR has to bring its own parentheses, because
// AND binds tighter.
void aggiungi(QString& w, const QString& condizione) {
    w += QStringLiteral(" AND ") + condizione;
}

void condizioniSelezioni(const StatoVisDoc& s, const DatiTipo& t, QString& w) {
    if (s.attiva(kSelCliente))
        aggiungi(w,
                 campoDi(t, "CODCLI") + QLatin1Char('=') + db::jetText(s.sel[kSelCliente].chiave));
    // DEST is compared as a number, unlike the other codes here, so the text key goes through Val
    // first.
    if (s.attiva(kSelDestinazione))
        aggiungi(w, campoDi(t, "DEST") + QLatin1Char('=') +
                        db::jetNumber(vb::Val(s.sel[kSelDestinazione].chiave)));
    // For firm A1 on orders this gives (VENDITE.DITTA='A1' OR (VENDITE.DITTA='VARIE' AND EXISTS
    // (...))): the firm's own documents, plus the mixed ones that have at least one row of that
    // firm. The outer parentheses keep the OR from reaching the conditions added before and after.
    if (s.attiva(kSelDitta)) {
        const QString ditta = db::jetText(s.sel[kSelDitta].chiave);
        const QString campo = t.tabella + QLatin1Char('.') + t.campoDitta;
        // A mixed document's rows are looked up by its key: the firm's rows over the years are
        // many more than the mixed documents.
        aggiungi(w, QStringLiteral("(") + campo + QLatin1Char('=') + ditta +
                        QStringLiteral(" OR (") + campo +
                        QStringLiteral("='VARIE' AND EXISTS (SELECT * FROM ") + t.righe +
                        QStringLiteral(" WHERE ") + t.righe + QStringLiteral(".ID_KEY=") +
                        campoDi(t, "ID_KEY") + QStringLiteral(" AND ") + t.righe +
                        QStringLiteral(".DITTA=") + ditta + QStringLiteral(")))"));
    }
    // An agent-bound user sees that agent's documents only, whatever the box says.
    if (s.utenteLimitato)
        aggiungi(w, campoDi(t, "CODAGE") + QLatin1Char('=') + db::jetText(s.agenteUtente));
    else if (s.attiva(kSelAgente))
        aggiungi(w,
                 campoDi(t, "CODAGE") + QLatin1Char('=') + db::jetText(s.sel[kSelAgente].chiave));
    if (s.attiva(kSelAgenzia))
        aggiungi(w, campoDi(t, "CODAGENZIA") + QLatin1Char('=') +
                        db::jetText(s.sel[kSelAgenzia].chiave));
    if (s.attiva(kSelValuta))
        aggiungi(w,
                 campoDi(t, "VALUTA") + QLatin1Char('=') + db::jetText(s.sel[kSelValuta].chiave));
}

void condizioniFiltri(const StatoVisDoc& s, const DatiTipo& t, QString& w) {
    if (s.opz[kOpzPeriodo]) {
        // The bounds are independent and inclusive. With only the first date filled the list is
        // open towards the future, and with neither the ticked box narrows nothing.
        if (const auto d = dataDi(s.dataDal))
            aggiungi(w, campoDi(t, "DATA") + QStringLiteral(">=") + db::jetDate(*d));
        if (const auto d = dataDi(s.dataAl))
            aggiungi(w, campoDi(t, "DATA") + QStringLiteral("<=") + db::jetDate(*d));
    }
    // Numbers are text in the tables and are compared through a padded key, because as plain text
    // "10" comes before "9". A limit of 12 gives eighteen zeros, 12 and then 12 again, while a
    // document 12/A has the same twenty digits followed by 12/A, so it sorts after 12 and falls
    // outside an upper limit of 12.
    const QString numero = ChiaveNumeroSql(t.tabella + QLatin1Char('.') + t.campoNumero);
    if (s.opz[kOpzNumero]) {
        if (!s.numDal.trimmed().isEmpty())
            aggiungi(w,
                     numero + QStringLiteral(">=") + db::jetText(ChiaveNumeroLetterale(s.numDal)));
        if (!s.numAl.trimmed().isEmpty())
            aggiungi(w,
                     numero + QStringLiteral("<=") + db::jetText(ChiaveNumeroLetterale(s.numAl)));
    }
    // The product is looked for in the rows with a subquery, not a join: a document with three
    // rows of the product would come out three times from a join, and its amount would be summed
    // three times in the totals.
    if (s.opz[kOpzProdotto] && !s.prodotto.trimmed().isEmpty())
        aggiungi(w, campoDi(t, "ID_KEY") + QStringLiteral(" IN (SELECT DISTINCT ID_KEY FROM ") +
                        t.righe + QStringLiteral(" WHERE CODPRO=") + db::jetText(s.prodotto) +
                        QLatin1Char(')'));
    // The season has no separate code: the list holds DESCR alone, and the header's STAGIONE is
    // compared with the text shown.
    if (s.opz[kOpzStagione] && !s.sel[kSelStagione].mostrato.trimmed().isEmpty())
        aggiungi(w, campoDi(t, "STAGIONE") + QLatin1Char('=') +
                        db::jetText(s.sel[kSelStagione].mostrato));
}

void condizioniStato(const StatoVisDoc& s, QString& w) {
    if (s.fatture()) {
        // The commission link is the commission invoice's number; the paid flag is never
        // empty, so it could not tell linked invoices from the others.
        if (s.opzF)
            aggiungi(
                w, QStringLiteral("NOT (ISNULL(FATTURE.NUMFAT_PROVV) OR FATTURE.NUMFAT_PROVV='')"));
        // Exact opposite of the test above, with null and empty text both counting as not linked.
        // With neither box ticked both kinds are listed; with both ticked no invoice can pass.
        if (s.opzNF)
            aggiungi(w,
                     QStringLiteral("(ISNULL(FATTURE.NUMFAT_PROVV) OR FATTURE.NUMFAT_PROVV='')"));
        if (s.noNoteCr) aggiungi(w, QStringLiteral("FATTURE.TIPOFAT=0"));
        // The terms below name VENDITE, which is not in the FROM of the invoices' query.
        return;
    }
    // The not-sent term binds to the last alternative only (AND before OR), as users know it.
    QString g = QStringLiteral("(FALSE");
    // The letters follow the order of boxes 1 to 3, whose captions ImpostaTipoDocumento sets:
    // fully, partially and not invoiced, or confirmed for offers.
    static const char* const stati[] = {"C", "P", "A"};
    for (int i = 0; i < 3; ++i)
        if (s.opz[1 + i])
            g += QStringLiteral(" OR VENDITE.STATO='") + QString::fromLatin1(stati[i]) +
                 QLatin1Char('\'');
    // With boxes 1 and 3 and this one ticked the group reads (FALSE OR STATO='C' OR STATO='A' AND
    // SPEDITO IS NULL): the C documents come out whether sent or not, the A ones only when not
    // sent.
    if (s.opz[kOpzNonInviati]) g += QStringLiteral(" AND VENDITE.SPEDITO IS NULL");
    aggiungi(w, g + QLatin1Char(')'));
}

ui::GridColumn colonna(const char* titolo, const QString& campo, int larghezza,
                       const QString& formato = {}, bool pulsante = false) {
    ui::GridColumn c = ui::lockedColumn(QString::fromUtf8(titolo), campo, formato);
    c.width = larghezza;
    c.button = pulsante;
    // A width of 0 is how a caller asks for a hidden column; the offers' filler slots rely on it.
    c.visible = larghezza != 0;
    c.alignment = formato == kMoneta ? ui::GridAlignment::Right : ui::GridAlignment::Left;
    return c;
}

QString importo(const QString& tabella, const char* campo, bool valutaOriginale) {
    // Amounts are kept twice, and the suffix picks the copy: IMPORTO becomes VENDITE.IMPORTO_VAL
    // in the document's currency and VENDITE.IMPORTO otherwise.
    return tabella + QLatin1Char('.') + QString::fromLatin1(campo) +
           (valutaOriginale ? QStringLiteral("_VAL") : QString());
}

const QString kSiNo = QStringLiteral("\\S\\i;\\N\\o");
// The sections stand for positive, negative and zero values. A flag holding -1, which is True in
// Jet, therefore shows "Si", and 0 shows "No". The backslashes make the letters literal, as some
// of them are format codes.
const QString kNoSiNo = QStringLiteral("\\N\\o;\\S\\i;\\N\\o");
const QString kGiorno = QStringLiteral("dd-mm-yyyy");
const QString kGiornoMese = QStringLiteral("dd-mmm-yyyy");

// The position of a column matters outside this list: ColonneFisseVisDoc, the grid's menu and the
// saved sort index refer to columns by number. Inserting one in the middle shifts them all.
QList<ui::GridColumn> colonneOrdini(const StatoVisDoc& s) {
    const bool offerte = s.TipoDocumento == u"P";
    const bool cli = s.sel[kSelCliente].spuntata;
    const QString v = QStringLiteral("VENDITE.");
    // The joined table gives a single name, so the Cliente and Ditta columns swap roles. Without a
    // client ticked it is the client's name and the firm shows as a code; with one ticked it is
    // the firm's name and the client shows as a code.
    const QString parte = tabellaParte(s) + QStringLiteral(".RAGSOC");
    QList<ui::GridColumn> c = {
        colonna("Tipo Doc.", v + "TIPODEP", 1950),
        colonna(offerte ? "Num.Off." : "Num.Ord.", v + "NUMORD", 1000),
        colonna("Data", v + "DATA", 1065, kGiorno),
        cli ? colonna("Cliente", v + "CODCLI", 850) : colonna("Cliente", parte, 2000),
        colonna("Destin.", v + "DEST", 600),
        cli ? colonna("Ditta", parte, 2500) : colonna("Ditta", v + "DITTA", 850),
        colonna("Agente", v + "CODAGE", 645),
        colonna("Agenzia", v + "CODAGENZIA", 750),
        colonna("Valuta", QStringLiteral("DESCR_VALUTA"), 870),
        colonna("Netto Merce", importo(QStringLiteral("VENDITE"), "IMPORTO", s.valutaOriginale),
                1440, kMoneta),
        colonna("% Provv.", v + "PROVPERC", 870, {}, true),
        colonna("Provv.", importo(QStringLiteral("VENDITE"), "PROVLIRE", s.valutaOriginale), 1125,
                kMoneta),
    };
    if (offerte) {
        c << colonna("Rif.Cli.", v + "NRIFCLI", 960) << colonna("Mod.Pag.", v + "TIPO", 2100)
          << colonna("Spedito", v + "SPEDITO", 900, kSiNo, true)
          << colonna("Data-Ora Spediz.", v + "SPEDITO", 2500,
                     QStringLiteral("dd-mmm-yyyy hh:mm:ss"), true)
          << colonna("Stagione ", v + "STAGIONE", 2500)
          << colonna("Consegna ", v + "DESCONS", 2500);
        // Offers define 18 columns, 0 to 17. The remaining fixed slots get empty hidden ones,
        // because CaricaDocumenti only rewrites the slots it is given and would otherwise leave
        // the orders' columns there. Adding an offer column means raising the 18 as well.
        for (int i = 18; i < kSlotFissi; ++i) c << colonna("", {}, 0);
        return c;
    }
    c << colonna("Data cons.", v + "DATA_CONS", 1065, kGiornoMese)
      << colonna("Rif.Cli.", v + "NRIFCLI", 960) << colonna("Rif.Age.", v + "NRIFAGE", 960)
      << colonna("Mod.Pag.", v + "TIPO", 2100)
      << colonna("Spedito", v + "SPEDITO", 900, kSiNo, true)
      << colonna("Data-Ora Spediz.", v + "SPEDITO", 2500, QStringLiteral("dd-mmm-yyyy hh:mm:ss"),
                 true)
      << colonna("N.Bolla", v + "Numbol", 900) << colonna("Stagione ", v + "STAGIONE", 2500)
      << colonna("Consegna ", v + "DESCONS", 2500)
      << colonna("ID Importazione", v + "ID_IMPORTAZIONE", 2500);
    return c;
}

QList<ui::GridColumn> colonneFatture(const StatoVisDoc& s) {
    const bool cli = s.sel[kSelCliente].spuntata;
    const QString f = QStringLiteral("FATTURE.");
    const QString t = QStringLiteral("FATTURE");
    const QString parte = tabellaParte(s) + QStringLiteral(".RAGSOC");
    // Built apart from the others so that its lock can be lifted; CaricaDocumenti hands the flag
    // on to the grid.
    ui::GridColumn pagate = colonna("Imp.provv.pagate", f + "IMP_PR_INCASS", 1350, kMoneta);
    pagate.locked = false;
    return {
        colonna("Data", f + "DATA", 1065, kGiorno),
        colonna("Numero Fattura", f + "NUMFAT", 1000),
        colonna("Progr._Invio", f + "PROGRESSIVO", 1100),
        colonna("Numero Ordine", f + "NUMORD", 840),
        cli ? colonna("Cliente", f + "CODCLI", 850) : colonna("Cliente", parte, 2000),
        colonna("Destin.", f + "DEST", 600),
        cli ? colonna("Ditta", parte, 2500) : colonna("Ditta", f + "CODDITTA", 850),
        colonna("Agente", f + "CODAGE", 645),
        colonna("Agenzia", f + "CODAGENZIA", 750),
        colonna("Valuta", QStringLiteral("DESCR_VALUTA"), 600),
        colonna("Netto Merce", importo(t, "IMP1", s.valutaOriginale), 1440, kMoneta),
        colonna("Provv", importo(t, "PROVLIRE", s.valutaOriginale), 1245, kMoneta),
        colonna("Tot.Fattura", importo(t, "IMP2", s.valutaOriginale), 1290, kMoneta),
        colonna("N.Ord.Rif.Cli.", f + "NRIFCLI", 900),
        colonna("Provv. Pagate", f + "PROVPAG", 570, kNoSiNo, true),
        colonna("N.Fatt.Provv.", f + "NUMFAT_PROVV", 900, {}, true),
        pagate,
        colonna("Data.Fatt.Provv.", f + "DATAFAT_PROVV", 1200, kGiornoMese, true),
        colonna("Data.Pag. Provv.Age.", f + "DATAPAG_PROVV_AGE", 1200, kGiornoMese, true),
        colonna("Mod.Pag.", f + "MODPAG", 2490),
        colonna("Stagione", f + "STAGIONE", 2400),
    };
}

}  // namespace

// A letter other than F and P is treated as orders. The condition must never be empty, because the
// other terms are appended to it with AND; invoices need no restriction of their own and so use
// TRUE.
DatiTipo DatiTipoDocumento(const QString& tipo) {
    if (tipo == u"F")
        return {QStringLiteral("FATTURE"),  QStringLiteral("DETT_FAT"),
                QStringLiteral("CODDITTA"), QStringLiteral("NUMFAT"),
                QStringLiteral("TRUE"),     QStringLiteral("LC_VisFatture")};
    if (tipo == u"P")
        return {QStringLiteral("VENDITE"),
                QStringLiteral("DETT_ORD"),
                QStringLiteral("DITTA"),
                QStringLiteral("NUMORD"),
                QStringLiteral("VENDITE.TIPODEP='Offerta'"),
                QStringLiteral("LC_VisOfferte")};
    return {QStringLiteral("VENDITE"),
            QStringLiteral("DETT_ORD"),
            QStringLiteral("DITTA"),
            QStringLiteral("NUMORD"),
            QStringLiteral("VENDITE.TIPODEP<>'Offerta'"),
            QStringLiteral("LC_VisOrdini")};
}

// Gives the first and last day of a month, or of the whole year when no month is passed. The month
// must be between 1 and 12.
std::pair<QString, QString> DatePeriodo(int anno, std::optional<int> mese) {
    const int primo = mese.value_or(1);
    const int ultimo = mese.value_or(12);
    const QDate inizio(anno, primo, 1);
    // The last day is found by stepping back from the first of the next month, which takes care of
    // leap years: February 2024 gives 01/03/2024 minus one day, 29/02/2024. December is handled
    // apart because there is no month 13.
    const QDate fine = ultimo == 12 ? QDate(anno, 12, 31) : QDate(anno, ultimo + 1, 1).addDays(-1);
    return {inizio.toString(QStringLiteral("dd/MM/yyyy")),
            fine.toString(QStringLiteral("dd/MM/yyyy"))};
}

QString TitoloVisDoc(const StatoVisDoc& s) {
    QString t = s.fatture()               ? QStringLiteral("Fatture ")
                : s.TipoDocumento == u"P" ? QStringLiteral("Offerte ")
                                          : QStringLiteral("Ordini ");
    static const char* const caption[] = {"Cliente", "Ditta", "Agente", "Agenzia"};
    static const char* const articoli[] = {"del ", "della ", "dell'", "dell'"};
    // Only the four parties are counted; a currency, a destination or a season does not change
    // this part of the title. The last index found is used only when it is also the only one, as
    // in "Ordini della ditta (Alfa)".
    int quante = 0;
    int ultima = -1;
    for (int i = kSelCliente; i <= kSelAgenzia; ++i)
        if (s.sel[i].spuntata) {
            ++quante;
            ultima = i;
        }
    if (quante == 0)
        t += QStringLiteral("totali ");
    else if (quante == 1)
        t += QString::fromLatin1(articoli[ultima]) +
             QString::fromLatin1(caption[ultima]).toLower() + QStringLiteral(" (") +
             s.sel[ultima].mostrato + QStringLiteral(") ");
    else
        t += QStringLiteral("filtrat") +
             (s.TipoDocumento == u"O" ? QLatin1Char('i') : QLatin1Char('e')) + QLatin1Char(' ');
    if (s.opz[kOpzPeriodo]) t += QStringLiteral("nell'anno ") + QString::number(s.anno);
    if (!s.FiltroCella.isEmpty()) t += QStringLiteral(" - !!!Filtrati!!! -");
    return t;
}

// Builds the key inside the query: the numeric value padded to twenty digits, then the number as
// written, which separates numbers with equal digits such as 12 and 12/A. A null number counts as
// empty text and value 0, so it sorts first.
QString ChiaveNumeroSql(const QString& campo) {
    return QStringLiteral("Format(Val(Nz(") + campo + QStringLiteral(",'')),'") + kVenti +
           QStringLiteral("') & Nz(") + campo + QStringLiteral(",'')");
}

// Must stay the exact counterpart of ChiaveNumeroSql, since its result is compared with that
// expression as text. For "9" it gives nineteen zeros, 9 and then 9 again, which is lower than the
// key of "10".
QString ChiaveNumeroLetterale(const QString& numero) {
    const QString t = numero.trimmed();
    return vb::Format(vb::Variant(vb::Val(t)), kVenti) + t;
}

// The tick alone decides the joined table, the columns and the title, so a client ticked without a
// row would give the layout of a single client's list with no client to show. Calling it again
// changes nothing, and both CaricaDocumenti and CondizioniVisDoc do so.
void SpuntaSoloConRiga(StatoVisDoc& s) {
    for (int i = kSelCliente; i <= kSelAgenzia; ++i)
        if (s.sel[i].spuntata && !s.sel[i].haRiga) s.sel[i].spuntata = false;
}

QString CondizioniVisDoc(StatoVisDoc& s) {
    SpuntaSoloConRiga(s);
    const DatiTipo t = DatiTipoDocumento(s.TipoDocumento);
    QString w = t.condizione;
    condizioniSelezioni(s, t, w);
    condizioniFiltri(s, t, w);
    condizioniStato(s, w);
    // The cell condition is added as it stands, without parentheses, so it has to hold together as
    // one term next to AND.
    if (!s.FiltroCella.isEmpty()) aggiungi(w, s.FiltroCella);
    return w;
}

QString CorpoQueryVisDoc(StatoVisDoc& s) {
    const DatiTipo t = DatiTipoDocumento(s.TipoDocumento);
    // The conditions come before the join because they may remove the client's tick, which the
    // join tests.
    const QString w = CondizioniVisDoc(s);
    // A left join keeps the documents whose client or firm code has no match in the party table,
    // so the list and the count do not lose them.
    const QString join = s.sel[kSelCliente].spuntata
                             ? QStringLiteral(" LEFT JOIN FORNIT ON ") + t.tabella +
                                   QLatin1Char('.') + t.campoDitta + QStringLiteral("=FORNIT.COD")
                             : QStringLiteral(" LEFT JOIN CLIENTI ON ") + t.tabella +
                                   QStringLiteral(".CODCLI=CLIENTI.CODICE");
    return QStringLiteral(" FROM ") + t.tabella + join + QStringLiteral(" WHERE ") + w;
}

QString OrdinamentoVisDoc(const StatoVisDoc& s, const QList<ui::GridColumn>& colonne) {
    // With no valid sort column, or with a filler slot that has no field, the query simply goes
    // without an ORDER BY.
    if (s.ColonnaOrdine < 0 || s.ColonnaOrdine >= colonne.size()) return {};
    const DatiTipo t = DatiTipoDocumento(s.TipoDocumento);
    QString campo = colonne[s.ColonnaOrdine].field;
    if (campo.isEmpty()) return {};
    const QString verso = QLatin1Char(' ') + s.VersoOrdine;
    const QString numero = t.tabella + QLatin1Char('.') + t.campoNumero;
    const QString data = t.tabella + QStringLiteral(".DATA");
    // DESCR_VALUTA is only an alias given in the select list, not a field, so the sort uses the
    // table's currency code.
    if (campo == u"DESCR_VALUTA")
        return QStringLiteral(" ORDER BY ") + t.tabella + QStringLiteral(".VALUTA") + verso;
    if (campo == numero) return QStringLiteral(" ORDER BY ") + ChiaveNumeroSql(numero) + verso;
    // A click on the invoices' order number sorts by date instead, and then by invoice number
    // through the branch below.
    if (s.fatture() && campo == u"FATTURE.NUMORD") campo = data;
    // Documents of the same day are ordered by number, in the same direction: descending, the
    // latest day comes first and within it the highest number.
    if (campo == data)
        return QStringLiteral(" ORDER BY ") + data + verso + QLatin1Char(',') +
               ChiaveNumeroSql(numero) + verso;
    // The custom columns arrive without a table: CAMPO_LIBERO_2 on orders becomes
    // VENDITE.CAMPO_LIBERO_2.
    if (!campo.contains(QLatin1Char('.'))) campo = t.tabella + QLatin1Char('.') + campo;
    return QStringLiteral(" ORDER BY ") + campo + verso;
}

QString QueryVisDoc(StatoVisDoc& s, const QList<ui::GridColumn>& colonne) {
    const DatiTipo t = DatiTipoDocumento(s.TipoDocumento);
    const QString valuta = s.valutaOriginale ? t.tabella + QStringLiteral(".VALUTA")
                                             : db::jetText(s.valutaRiferimento);
    // Kept in a variable on purpose: building the body may untick the client, and the party table
    // named in the select list must be read after that. Inside one long expression the select
    // could ask for FORNIT.* while the join is on CLIENTI.
    const QString corpo = CorpoQueryVisDoc(s);
    return QStringLiteral("SELECT ") + t.tabella + QStringLiteral(".*,") + tabellaParte(s) +
           QStringLiteral(".*,") + valuta + QStringLiteral(" AS DESCR_VALUTA") + corpo +
           OrdinamentoVisDoc(s, colonne);
}

QString QueryTotaliVisDoc(StatoVisDoc& s) {
    const DatiTipo t = DatiTipoDocumento(s.TipoDocumento);
    const bool f = s.fatture();
    const QString netto = importo(t.tabella, f ? "IMP1" : "IMPORTO", s.valutaOriginale);
    const QString provv = importo(t.tabella, "PROVLIRE", s.valutaOriginale);
    // The paid commission is kept in the invoice's currency only.
    const QString pagate = !f ? QStringLiteral("0")
                           : s.valutaOriginale
                               ? QStringLiteral("SUM(FATTURE.IMP_PR_INCASS)")
                               : QStringLiteral("SUM(FATTURE.IMP_PR_INCASS*FATTURE.FATTCONV)");
    return QStringLiteral("SELECT SUM(") + netto + QStringLiteral(") AS TOT1,SUM(") + provv +
           QStringLiteral(") AS TOT2,") + pagate +
           QStringLiteral(" AS TOT3,COUNT(*) AS DOCUMENTI") + CorpoQueryVisDoc(s);
}

// The values are read by position, so the order here must follow the select list of
// QueryTotaliVisDoc. When no document matches, the query still returns one row, with null sums and
// a count of 0.
TotaliVisDoc LeggiTotaliVisDoc(db::Database& db, StatoVisDoc& s) {
    db::Recordset rs = db.openRecordset(QueryTotaliVisDoc(s), db::RecordsetType::Snapshot);
    TotaliVisDoc t;
    if (rs.eof()) return t;
    t.importo = common::readNumberExact(rs.value(0), 0);
    t.provvigione = common::readNumberExact(rs.value(1), 0);
    t.pagate = common::readNumberExact(rs.value(2), 0);
    t.documenti = static_cast<int>(common::readNumberExact(rs.value(3), 0));
    return t;
}

QStringList TestiTotaliVisDoc(const TotaliVisDoc& t) {
    const auto soldi = [](double v) {
        return vb::Format(vb::Variant(v), kMoneta) + QLatin1Char(' ');
    };
    // The order is that of the window's four total labels, not that of the query: the count comes
    // third and the paid commission last, in the label that is shown for invoices only.
    return {
        soldi(t.importo), soldi(t.provvigione),
        vb::Format(vb::Variant(double(t.documenti)), QStringLiteral("###,##0")) + QLatin1Char(' '),
        soldi(t.pagate)};
}

QList<ui::GridColumn> ColonneVisDoc(const StatoVisDoc& s) {
    return s.fatture() ? colonneFatture(s) : colonneOrdini(s);
}

// The numbers are positions in the column lists above and must be changed along with them. On
// orders and offers, for example, 10 and 11 are "% Provv." and "Provv.", named here only for an
// agent-bound user.
QString ColonneFisseVisDoc(const StatoVisDoc& s) {
    if (s.fatture())
        return (s.utenteLimitato ? QStringLiteral("*10X*11X*14X*15X*16X*17X*18X*21X") : QString()) +
               QStringLiteral("*0|*1|");
    const QString fisse = s.TipoDocumento == u"O" && s.settoreTessile ? QStringLiteral("*1|*2|")
                                                                      : QStringLiteral("*0X*1|*2|");
    return (s.utenteLimitato ? QStringLiteral("*10X*11X") : QString()) + fisse;
}

QList<ColonnaExtra> LeggiColonneExtra(db::Database& db) {
    QList<ColonnaExtra> c;
    for (int n = 1; n <= 10; ++n) {
        const QString campo = QStringLiteral("CAMPO_LIBERO_") + QString::number(n);
        // The try is inside the loop so that one missing field skips only itself and the following
        // ones are still read.
        try {
            const auto attivo =
                db.property(QStringLiteral("VENDITE"), campo, QStringLiteral("Attivo"));
            // A field becomes a column only if its "Attivo" property is exactly "S"; a missing
            // property counts as not active. A missing "Nome" still gives a column, with an empty
            // caption.
            if (!attivo || attivo->value.toString() != u"S") continue;
            const auto nome = db.property(QStringLiteral("VENDITE"), campo, QStringLiteral("Nome"));
            c.append({campo, nome ? nome->value.toString() : QString()});
        } catch (const db::Error&) {
            // A free field missing from an older archive adds no column.
            continue;
        }
    }
    return c;
}

// A click on the current sort column reverses the direction, while another column takes over the
// direction in force: from column 2 descending, a click on column 5 sorts by 5 descending. The
// change shows after the next load of the list.
void ClickIntestazioneVisDoc(StatoVisDoc& s, int colonna) {
    if (colonna == s.ColonnaOrdine)
        s.VersoOrdine = s.VersoOrdine == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
    else
        s.ColonnaOrdine = colonna;
}

// Gives the rows of a selection list. The fields selected must include those named by
// CampoChiaveSelezione and CampoMostratoSelezione for the same index. An agent-bound user gets
// only the clients and firms linked to that agent in CLIDITT, and only that agent in the agents'
// list. A null INATTIVO counts as active.
QString QuerySelezione(const StatoVisDoc& s, int i) {
    const QString agente = db::jetText(s.agenteUtente);
    switch (i) {
    case kSelCliente:
        return QStringLiteral(
                   "SELECT CODICE,RAGSOC+' ['+CODICE+']' AS RSOC,VALUTA FROM CLIENTI "
                   "WHERE Nz(INATTIVO,0)<>1") +
               (s.utenteLimitato
                    ? QStringLiteral(" AND CODICE IN (SELECT CODCLI FROM CLIDITT WHERE CODAGE=") +
                          agente + QLatin1Char(')')
                    : QString()) +
               QStringLiteral(" ORDER BY RAGSOC");
    case kSelDitta:
        return QStringLiteral("SELECT COD,RAGSOC FROM FORNIT WHERE Nz(INATTIVO,0)<>1") +
               (s.utenteLimitato
                    ? QStringLiteral(" AND COD IN (SELECT CODDIT FROM CLIDITT WHERE CODAGE=") +
                          agente + QLatin1Char(')')
                    : QString()) +
               QStringLiteral(" ORDER BY RAGSOC");
    case kSelAgente:
        return s.utenteLimitato
                   ? QStringLiteral("SELECT CODAGE,RAGSOC FROM AGENTI WHERE CODAGE=") + agente
                   : QStringLiteral("SELECT CODAGE,RAGSOC FROM AGENTI ORDER BY RAGSOC");
    case kSelAgenzia:
        return QStringLiteral("SELECT COD,RAG FROM AGENZIA ORDER BY RAG");
    case kSelValuta:
        // The currency is its own key, and is selected twice so that this list has a COD field
        // like the firms and agencies.
        return QStringLiteral("SELECT VALUTA AS COD,VALUTA FROM VALUTE ORDER BY VALUTA");
    case kSelStagione:
        return QStringLiteral("SELECT DESCR FROM STAGIONI ORDER BY DESCR");
    // The destinations have no case here, as their list depends on a client code;
    // QueryDestinazioni builds it.
    default:
        return {};
    }
}

// The index is used without a check, so it must be one of the seven selections, in the order of
// the kSel constants. The same holds for CampoMostratoSelezione.
QString CampoChiaveSelezione(int i) {
    static const char* const campi[] = {"CODICE", "COD", "CODAGE", "COD", "COD", "NUM", "DESCR"};
    return QString::fromLatin1(campi[i]);
}

QString CampoMostratoSelezione(int i) {
    static const char* const campi[] = {"RSOC",   "RAGSOC", "RAGSOC", "RAG",
                                        "VALUTA", "RAG",    "DESCR"};
    return QString::fromLatin1(campi[i]);
}

QString QueryDestinazioni(const QString& codCli) {
    return QStringLiteral("SELECT * FROM DESTINAZ WHERE CODCLI=") + db::jetText(codCli) +
           QStringLiteral(" ORDER BY RAG");
}

// Tells whether a grid field corresponds to a selection list. VENDITE.CODAGE gives the agents'
// list; CLIENTI.RAGSOC belongs to the joined table and gives nothing, so Seleziona falls back to a
// cell condition.
std::optional<int> SelezioneDiCampo(const StatoVisDoc& s, const QString& campo) {
    const DatiTipo t = DatiTipoDocumento(s.TipoDocumento);
    const QString nome = campo.section(QLatin1Char('.'), -1);
    const bool testata = !campo.contains(QLatin1Char('.')) ||
                         campo.startsWith(t.tabella + QLatin1Char('.'), Qt::CaseInsensitive);
    // Tested by its full name first, because it is an alias and a WHERE clause on it could not
    // replace the currency selection.
    if (campo == u"DESCR_VALUTA") return kSelValuta;
    if (!testata) return std::nullopt;
    if (nome.compare(QStringLiteral("CODCLI"), Qt::CaseInsensitive) == 0) return kSelCliente;
    // The firm's field has a different name for each table, CODDITTA on invoices and DITTA on the
    // others, so it is taken from the type's data.
    if (nome.compare(t.campoDitta, Qt::CaseInsensitive) == 0) return kSelDitta;
    if (nome.compare(QStringLiteral("CODAGE"), Qt::CaseInsensitive) == 0) return kSelAgente;
    if (nome.compare(QStringLiteral("CODAGENZIA"), Qt::CaseInsensitive) == 0) return kSelAgenzia;
    return std::nullopt;
}

}  // namespace ordivo::documents
