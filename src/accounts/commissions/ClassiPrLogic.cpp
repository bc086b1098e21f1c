// Commission classes: boxes, checks, copy buffer, class files and the CLASSIPROV rows.
#include "accounts/commissions/ClassiPrLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Windows1252.h"

#include <QSaveFile>

namespace ordivo::accounts {

namespace {

// Reads, checks and writes the 150 values of a commission class row, and carries them to and from
// a copy buffer and a text file. Texts in a CaselleClassi array are the common form: CercaClassi
// fills one from the CLASSIPROV fields and SalvaClassi checks one before writing it back. Field
// names come from the patterns in kColonna, whose order must follow ColonnaClasse. The row is
// picked by condizione together with parametri, so those two must agree on the placeholders.
const char* const kColonna[kColonneClassi] = {"S%1MIN", "S%1MAX", "PRE%1", "PRVA%1", "PRVS%1"};

double valore(const CaselleClassi& c, int banda, int colonna)
{
    return ValoreCasella(c[IndiceCasella(banda, colonna)]);
}

QString testoCampo(const QVariant& v)
{
    // A NULL field becomes an empty box, which keeps it distinct from a stored 0; SalvaClassi
    // turns an empty box back into NULL.
    if (!v.isValid() || v.isNull())
        return {};
    return vb::CStr(vb::Variant(v.toDouble()));
}

// The row's condition: a product's row is either kind.
QString condizione(const ChiaveClassi& k)
{
    return k.tipo == TipoClassi::Prodotto
               ? QStringLiteral("DITTA = ? AND TIPO IN ('P', 'N') AND CODICE = ?")
               : QStringLiteral("DITTA = ? AND TIPO = ? AND CODICE = ?");
}

// Values follow the order of the question marks in condizione: two for a product, whose kinds are
// fixed in the SQL, and three otherwise.
QVariantList parametri(const ChiaveClassi& k)
{
    if (k.tipo == TipoClassi::Prodotto)
        return {k.ditta, k.codice};
    return {k.ditta, TipoRiga(k.tipo, false), k.codice};
}

}  // namespace

QString CampoCasella(int i)
{
    // Entry 32 gives 32 % 5 = 2, the PRE pattern, and 32 / 5 + 1 = 7, hence PRE7.
    return QString::fromLatin1(kColonna[i % kColonneClassi]).arg(i / kColonneClassi + 1);
}

double ValoreCasella(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty() || !vb::IsNumeric(vb::Variant(t)))
        return 0;
    return vb::CDbl(vb::Variant(t));
}

bool CasellaNonNumerica(const QString& testo)
{
    const QString t = testo.trimmed();
    return !t.isEmpty() && !vb::IsNumeric(vb::Variant(t));
}

QStringList VerificaFasceSconto(const CaselleClassi& c)
{
    QStringList errori;
    for (int b = 1; b <= kBandeClassi; ++b) {
        const double min = valore(c, b, kScMin), max = valore(c, b, kScMax);
        // A maximum of 0 counts as not set and skips this check.
        if (max > 0 && max <= min)
            errori << QStringLiteral("Le fascia di sconto N. %1 ha uno sconto minimo maggiore o "
                                     "uguale al massimo").arg(b);
        // Neighbouring bands may not touch: after a band ending at 10, a minimum of 10 is refused
        // and 11 passes.
        if (b > 1 && min > 0 && min <= valore(c, b - 1, kScMax))
            errori << QStringLiteral("La fascia di sconto N. %1 include parte della precedente")
                          .arg(b);
    }
    return errori;
}

QStringList VerificaPrezziNetti(const CaselleClassi& c)
{
    QStringList errori;
    for (int b = 2; b <= kBandeClassi; ++b) {
        const double p = valore(c, b, kPrezzo);
        // Prices must fall strictly: 100, 90, 90 fails at band 3. So does 100, empty, 80, because
        // the empty band counts 0 and 80 >= 0.
        if (p > 0 && p >= valore(c, b - 1, kPrezzo))
            errori << QStringLiteral("Il prezzo netto N.: %1 non è minore dei prezzi precedenti! "
                                     "I prezzi devono essere inseriti in modo decrescente").arg(b);
    }
    return errori;
}

CopiaClassi CopiaCaselle(const CaselleClassi& c)
{
    CopiaClassi copia{};
    // Empty boxes enter the buffer as 0, so after a paste they read "0" and are saved as 0 instead
    // of NULL.
    for (int i = 0; i < kCaselleClassi; ++i)
        copia[i] = ValoreCasella(c[i]);
    return copia;
}

CaselleClassi IncollaCaselle(const CopiaClassi& copia)
{
    CaselleClassi c;
    for (int i = 0; i < kCaselleClassi; ++i)
        c[i] = vb::CStr(vb::Variant(copia[i]));
    return c;
}

QByteArray TestoFileClassi(const CaselleClassi& c)
{
    QByteArray testo;
    // An empty box still writes its line end, since a value is recognised only by its line number.
    for (const QString& casella : c)
        testo += vb::toWindows1252(casella) + "\r\n";
    return testo;
}

std::optional<CaselleClassi> LeggiTestoFileClassi(const QByteArray& testo)
{
    CaselleClassi c;
    qsizetype inizio = 0;
    for (int i = 0; i < kCaselleClassi; ++i) {
        if (inizio >= testo.size())
            return std::nullopt;  // fewer lines than boxes
        qsizetype fine = testo.indexOf('\r', inizio);
        const qsizetype lf = testo.indexOf('\n', inizio);
        // A line ends at CR (an LF after it is taken with it); a bare LF ends one too.
        if (fine < 0 || (lf >= 0 && lf < fine))
            fine = lf;
        if (fine < 0)
            fine = testo.size();
        c[i] = vb::fromWindows1252(QByteArrayView(testo).sliced(inizio, fine - inizio));
        // With CR LF at offsets 1 and 2, the next start goes from 2 to 3; without the extra step
        // the LF would be read as an empty line.
        inizio = fine + 1;
        if (fine < testo.size() && testo[fine] == '\r' && inizio < testo.size() &&
            testo[inizio] == '\n')
            ++inizio;
    }
    return c;
}

std::optional<QString> SalvaFileClassi(const QString& percorso, const CaselleClassi& c)
{
    QSaveFile file(percorso);
    // QSaveFile replaces the target only at commit, so a failed open or write leaves an existing
    // file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(TestoFileClassi(c)) < 0 || !file.commit())
        return file.errorString();
    return std::nullopt;
}

QString NomeFileClassi(const QString& nome)
{
    const qsizetype barra = std::max(nome.lastIndexOf('/'), nome.lastIndexOf('\\'));
    // Only the part after the last separator is searched for a dot: "v1.2/sconti" becomes
    // "v1.2/sconti.clx" although its folder has one.
    return nome.mid(barra + 1).contains('.') ? nome : nome + QStringLiteral(".clx");
}

QString TipoRiga(TipoClassi tipo, bool prezziNetti)
{
    switch (tipo) {
    case TipoClassi::Ditta: return QStringLiteral("D");
    case TipoClassi::Linea: return QStringLiteral("L");
    case TipoClassi::Prodotto: break;
    }
    return prezziNetti ? QStringLiteral("N") : QStringLiteral("P");
}

QString ClassiProvDitta(bool attive, TipoClassi tipo)
{
    // The false gives "P" for products, the value TipoDaClassiProv recognises; an "N" would be
    // read back as Ditta.
    return attive ? TipoRiga(tipo, false) : QStringLiteral(" ");
}

TipoClassi TipoDaClassiProv(const QString& valore)
{
    if (valore == u"L")
        return TipoClassi::Linea;
    if (valore == u"P")
        return TipoClassi::Prodotto;
    return TipoClassi::Ditta;
}

bool ClassiAttive(const QString& valore)
{
    return !valore.isEmpty() && valore != u" ";
}

std::optional<RigaClassi> CercaClassi(db::Database& db, const ChiaveClassi& k)
{
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM CLASSIPROV WHERE ") + condizione(k),
        db::RecordsetType::Snapshot, parametri(k));
    if (rs.eof())
        return std::nullopt;
    RigaClassi r;
    r.tipo = rs.value(QStringLiteral("TIPO")).toString();
    for (int i = 0; i < kCaselleClassi; ++i)
        r.caselle[i] = testoCampo(rs.value(CampoCasella(i)));
    return r;
}

bool DittaHaClassi(db::Database& db, const QString& ditta)
{
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT COUNT(*) FROM CLASSIPROV WHERE DITTA = ?"),
        db::RecordsetType::Snapshot, {ditta});
    return !rs.eof() && rs.value(0).toInt() > 0;
}

void CreaClassi(db::Database& db, const ChiaveClassi& k, bool prezziNetti)
{
    // Only the key is written here; SalvaClassi fills in the boxes with its update.
    db.execute(QStringLiteral("INSERT INTO CLASSIPROV (DITTA, TIPO, CODICE) VALUES (?, ?, ?)"),
               db::ExecuteMode::FailOnError, {k.ditta, TipoRiga(k.tipo, prezziNetti), k.codice});
}

void EliminaClassi(db::Database& db, const ChiaveClassi& k)
{
    db.execute(QStringLiteral("DELETE * FROM CLASSIPROV WHERE ") + condizione(k),
               db::ExecuteMode::FailOnError, parametri(k));
}

void EliminaTutteClassi(db::Database& db, const QString& ditta)
{
    db.execute(QStringLiteral("DELETE * FROM CLASSIPROV WHERE DITTA = ?"),
               db::ExecuteMode::FailOnError, {ditta});
}

std::optional<QString> SalvaClassi(db::Database& db, const ChiaveClassi& k, const CaselleClassi& c,
                                   bool prezziNetti, ui::Prompter& prompter)
{
    const bool prezzoBanda1 = valore(c, 1, kPrezzo) > 0;
    // Net-price mode applies to products alone; for a firm or a line the flag is ignored.
    const bool modoPrezzi = prezziNetti && k.tipo == TipoClassi::Prodotto;
    QStringList errori = modoPrezzi ? VerificaPrezziNetti(c) : VerificaFasceSconto(c);
    // The engine reads a row with a band-1 net price by net price, whatever its kind.
    if (!modoPrezzi && prezzoBanda1)
        errori += VerificaPrezziNetti(c);
    if (!errori.isEmpty()) {
        for (const QString& e : errori)
            prompter.msgBox(e);
        prompter.msgBox(kMsgSalvataggioErrato);
        return std::nullopt;
    }
    const std::optional<RigaClassi> attuale = CercaClassi(db, k);
    // An existing row keeps its TIPO, except that a product with a band-1 net price becomes "N".
    // For example, a new product row saved in discount mode with a price of 50 in band 1 is
    // inserted as "P" and then updated to "N"; the WHERE accepts both kinds, so the update still
    // finds it.
    QString tipo = attuale ? attuale->tipo : TipoRiga(k.tipo, modoPrezzi);
    if (k.tipo == TipoClassi::Prodotto && prezzoBanda1)
        tipo = QStringLiteral("N");
    QStringList assegna{QStringLiteral("TIPO = ?")};
    QVariantList valori{tipo};
    for (int i = 0; i < kCaselleClassi; ++i) {
        assegna << CampoCasella(i) + QStringLiteral(" = ?");
        const QString t = c[i].trimmed();
        valori << (t.isEmpty() ? QVariant() : QVariant(ValoreCasella(t)));
    }
    // The key values come last because the WHERE follows the 151 assignments.
    valori += parametri(k);
    // Insert and update share one transaction, so a new row is not committed without its values.
    db::Transaction tx(db);
    if (!attuale)
        CreaClassi(db, k, modoPrezzi);
    db.execute(QStringLiteral("UPDATE CLASSIPROV SET ") + assegna.join(", ") +
                   QStringLiteral(" WHERE ") + condizione(k),
               db::ExecuteMode::FailOnError, valori);
    tx.commit();
    return tipo;
}

QList<VoceSelettore> ElencoLinee(db::Database& db)
{
    QList<VoceSelettore> voci;
    // No order is requested here, unlike the products below, which are sorted by description.
    for (db::Recordset rs = db.openRecordset(QStringLiteral("SELECT LINEA, DESCR FROM LINEE"),
                                             db::RecordsetType::Snapshot);
         !rs.eof(); rs.moveNext())
        voci.append({rs.value(0).toString(), rs.value(1).toString()});
    return voci;
}

QList<VoceSelettore> ElencoProdottiDitta(db::Database& db, const QString& ditta)
{
    QList<VoceSelettore> voci;
    for (db::Recordset rs = db.openRecordset(
             QStringLiteral("SELECT CODICE, DESCR FROM PRODOTTI WHERE FORNITORE = ? ORDER BY DESCR"),
             db::RecordsetType::Snapshot, {ditta});
         !rs.eof(); rs.moveNext())
        voci.append({rs.value(0).toString(), rs.value(1).toString()});
    return voci;
}

}  // namespace ordivo::accounts
