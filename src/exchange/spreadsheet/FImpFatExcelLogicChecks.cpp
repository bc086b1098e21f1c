// The invoice analysis's checks of references and of repeated numbers.
#include "exchange/spreadsheet/FImpFatExcelLogicChecks.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Dates.h"

#include <QDateTime>
#include <QStringList>

namespace ordivo::exchange {

namespace {

// Appends a text as both engines tell keys apart, where that is folding the case of printable
// ASCII alone; false for any other character, whose comparison is the engine's to make.
bool chiaveAscii(std::string& chiave, const QVariant& v) {
    // A Null adds the byte 1, which the character range accepted below can't produce. An empty
    // text adds nothing, so Null and empty stay different keys.
    if (v.isNull()) {
        chiave += '\x01';
        return true;
    }
    if (v.typeId() != QMetaType::QString) return false;
    const QString testo = v.toString();
    // The key grows by the whole length at once and is filled in place. A refused character
    // returns in the middle of this, leaving a half-written key that the caller must drop.
    const size_t da = chiave.size();
    chiave.resize(da + size_t(testo.size()));
    char* out = chiave.data() + da;
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7e) return false;
        *out++ = char(u >= 'A' && u <= 'Z' ? u + 32 : u);
    }
    return true;
}

}  // namespace

// Each condition is written to stand both in a WHERE and inside an IIf, so it names the work table
// only by the alias T. The first three report a value with no match, while the last reports a
// match, an invoice already in FATTURE.
std::array<Riferimento, 4> riferimenti(const ContestoAnalisi& ctx) {
    std::array<Riferimento, 4> r;
    r[0] = {1,
            QStringLiteral("(T.CODDITTA IS NULL OR T.CODDITTA NOT IN (SELECT COD FROM FORNIT "
                           "WHERE COD IS NOT NULL))"),
            {}, QStringLiteral("RIFERIMENTO FORNITORE NON VALIDO")};
    r[1] = {2, {}, {}, QStringLiteral("RIFERIMENTO CLIENTE NON VALIDO")};
    switch (ctx.opzioni.CmbIdCli) {
    case 0:
        r[1].condizione = QStringLiteral(
            "(T.CODCLI IS NULL OR T.CODCLI NOT IN (SELECT CODINT FROM CLIDITT "
            "WHERE CODDIT = ? AND CODINT IS NOT NULL))");
        // This is the one condition with a placeholder. Its value travels with it, so the
        // parameter count still fits when the conditions are joined.
        r[1].parametri << ctx.codiceDitta;
        break;
    case 2:
        r[1].condizione = QStringLiteral(
            "(T.CODCLI IS NULL OR T.CODCLI NOT IN (SELECT PIVA FROM CLIENTI "
            "WHERE PIVA IS NOT NULL))");
        break;
    default:
        // Through the client key, not a list of every client.
        r[1].condizione = QStringLiteral(
            "(T.CODCLI IS NULL OR NOT EXISTS (SELECT C.CODICE FROM CLIENTI AS C "
            "WHERE C.CODICE = T.CODCLI))");
    }
    r[2] = {3,
            QStringLiteral("(T.CODAGENZIA IS NULL OR T.CODAGENZIA NOT IN (SELECT COD FROM "
                           "AGENZIA WHERE COD IS NOT NULL))"),
            {}, QStringLiteral("RIFERIMENTO AGENZIA NON VALIDO")};
    // The range of dates, wider than any year's, lets the invoices' key reach the number's few
    // invoices of about that year; the year itself decides.
    r[3] = {6,
            QStringLiteral("EXISTS (SELECT F.ID_KEY FROM FATTURE AS F WHERE "
                           "F.CODDITTA = T.CODDITTA AND F.NUMFAT = T.NUMFAT AND "
                           "F.DATA > T.DATA - 367 AND F.DATA < T.DATA + 367 AND "
                           "Year(F.DATA) = Year(T.DATA))"),
            {}, QStringLiteral("RIFERIMENTO FATTURA NON VALIDO")};
    return r;
}

std::array<QList<int>, 4> righeSegnalate(ContestoAnalisi& ctx, const QString& tabella,
                                         const std::array<Riferimento, 4>& rif) {
    // Conditions, flag columns and parameters are gathered in the same order. Each condition
    // occurs once in either statement, so one parameter list serves both.
    QStringList condizioni, colonne;
    QVariantList parametri;
    for (const Riferimento& r : rif) {
        condizioni << r.condizione;
        colonne << "IIf(" + r.condizione + ", 1, 0)";
        parametri << r.parametri;
    }
    std::array<QList<int>, 4> righe;
    if (ctx.archivio.execute("UPDATE " + tabella + " AS T SET T.ESITO_VERIFICA = False WHERE " +
                                 condizioni.join(" OR "),
                             db::ExecuteMode::FailOnError, parametri) == 0)
        return righe;
    db::Recordset rs = ctx.archivio.openRecordset(
        "SELECT T.RIF_RIGAEXCEL, " + colonne.join(", ") + " FROM " + tabella +
            " AS T WHERE T.ESITO_VERIFICA = False ORDER BY T.RIF_RIGAEXCEL",
        db::RecordsetType::Snapshot, parametri);
    // Column 0 is the sheet row and flag i sits in column i + 1. A row can enter several lists:
    // flags 1, 0, 1, 0 on row 5 put 5 in the first and third.
    for (; !rs.eof(); rs.moveNext())
        for (int i = 0; i < 4; ++i)
            if (rs.value(i + 1).toInt() != 0) righe[size_t(i)] << rs.value(0).toInt();
    return righe;
}

RiferimentiRipetuti::RiferimentiRipetuti(const ContestoAnalisi& ctx) {
    int k = 0;
    const auto trova = [&](const CampoImportazione& c) {
        if (c.NomeCampo == u"NUMFAT") m_numero = k;
        else if (c.NomeCampo == u"DATA") m_data = k;
        else if (c.NomeCampo == u"CODDITTA") m_ditta = k;
        // The count advances for each field, recognised or not, so the positions fit a row of
        // values laid out as header fields, then row fields when the detail is imported.
        ++k;
    };
    for (const CampoImportazione& c : ctx.testata) trova(c);
    if (ctx.opzioni.ChkDett)
        for (const CampoImportazione& c : ctx.dettaglio) trova(c);
    m_incerto = m_numero < 0 || m_data < 0 || m_ditta < 0;
}

void RiferimentiRipetuti::aggiungi(const QVariantList& valori) {
    // The first repeat or the first undecidable key settles the answer, so later rows are not
    // looked at and the two flags are never both set.
    if (m_incerto || m_ripetuto) return;
    const QVariant& numero = valori[m_numero];
    if (numero.isNull()) return;  // COUNT(NUMFAT) leaves it out
    const QVariant& data = valori[m_data];
    if (!data.isNull() && data.typeId() != QMetaType::QDateTime) {
        m_incerto = true;
        return;
    }
    // The year in two characters: Null, as the grouping keeps it apart, as none.
    const int anno = data.isNull() ? 0 : vb::Year(vb::toSerial(data.toDateTime()));
    std::string chiave;
    chiave.reserve(32);
    // The year takes two fixed bytes, low one first: 2024 gives E8 07. The same number in another
    // year is therefore another key.
    chiave += char(anno & 0xff);
    chiave += char(anno >> 8);
    // The separator lies below the accepted characters, so number "1" with firm "23" can't be
    // confused with number "12" with firm "3".
    const bool chiaro = chiaveAscii(chiave, numero) &&
                        (chiave += '\x1f', chiaveAscii(chiave, valori[m_ditta]));
    if (!chiaro) {
        m_incerto = true;
        return;
    }
    // The insertion fails when the key is already there, and that is the repeat. Letter case is
    // folded, so "A12" and "a12" count as the same number.
    m_ripetuto = !m_visti.insert(std::move(chiave)).second;
}

std::optional<bool> RiferimentiRipetuti::esito() const {
    if (m_ripetuto) return true;
    if (m_incerto) return std::nullopt;
    return false;
}

}  // namespace ordivo::exchange
