// Bank accounts: every rule of the accounts window, so the window only wires its grid and toolbar.
#include "accounts/duedates/FBancheLogic.h"

#include "common/CalcolaIban.h"

#include "platform/db/Database.h"
#include "platform/ui/Prompter.h"

namespace ordivo::accounts {

namespace {

// Holds the rules for an owner's bank accounts: opening the list, checking cell text, adding a
// row, marking the default and saving it. Most functions work on the caller's recordset and move
// its current row, which the window relies on afterwards. ConfermaBanche opens its own list
// instead, so its sort sees the marks as stored.
QString testo(const db::Recordset& rs, const char* campo) {
    return rs.value(QString::fromLatin1(campo)).toString();
}

}  // namespace

db::Recordset ApriElencoBanche(db::Database& db, const QString& tipo, const QString& codice) {
    // Descending order puts the row marked "X" ahead of those with empty text, so the default
    // account comes first.
    return db.openRecordset(QStringLiteral("SELECT * FROM BANCHE WHERE CODICE = ? AND TIPO = ? "
                                           "ORDER BY PREDEFINITA DESC"),
                            db::RecordsetType::Dynaset, {codice, tipo});
}

std::optional<QString> TestoCellaBanca(int colonna, const QString& testo, int ampiezza,
                                       ui::Prompter& prompter) {
    // Trimming and IBAN normalising come before the cut, so blanks use up no room: " Banca uno"
    // with size 5 gives "Banca".
    QString t = testo.trimmed();
    if (colonna == kColonnaIban) t = common::NormalizzaIban(t, prompter);
    if (ampiezza > 0) t = t.left(ampiezza);
    if (colonna == kColonnaBanca && t.isEmpty()) {
        prompter.msgBox(QStringLiteral("Specificare il nome della banca."), ui::vbInformation);
        return std::nullopt;
    }
    return t;
}

void AggiungiBanca(db::Recordset& rs, const QString& tipo, const QString& codice) {
    rs.addNew();
    rs.setValue(QStringLiteral("CODICE"), codice);
    rs.setValue(QStringLiteral("TIPO"), tipo);
    rs.setValue(QStringLiteral("BANCA"), kNuovaBanca);
    rs.update();
    // Moves to the row just added, whose bookmark the window then reads.
    rs.setBookmark(rs.lastModified());
}

bool ImpostaPredefinita(db::Recordset& rs, ui::Prompter& prompter) {
    if (rs.eof() || rs.bof()) return false;
    // Checked before any row is touched, so a refusal leaves the existing default in place.
    if (testo(rs, "IBAN").isEmpty()) {
        prompter.msgBox(QStringLiteral("Manca l'IBAN, dato obbligatorio per la banca predefinita"));
        return false;
    }
    // Only the current row is marked: two rows sharing an IBAN are still two accounts.
    const db::Bookmark corrente = rs.bookmark();
    // Every row is rewritten so the old mark goes as the new one is set: with the second of three
    // rows current, the marks become empty, "X", empty.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rs.edit();
        if (rs.value(QStringLiteral("IBAN")).isNull()) rs.setValue(QStringLiteral("IBAN"), QString());
        rs.setValue(QStringLiteral("PREDEFINITA"),
                    rs.bookmark() == corrente ? QStringLiteral("X") : QString());
        rs.update();
    }
    // The loop ends past the last row; this returns to a real one.
    rs.moveFirst();
    return true;
}

std::optional<int> PrimaBancaSenzaNome(db::Recordset& rs) {
    // An empty list has no nameless bank, so it passes the check.
    if (rs.recordCount() == 0) return std::nullopt;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (testo(rs, "BANCA").isEmpty()) return rs.absolutePosition();
    return std::nullopt;
}

ContoBanca LeggiConto(const db::Recordset& rs) {
    return {testo(rs, "BANCA"), testo(rs, "AGENZIA"), testo(rs, "ABI"), testo(rs, "CAB"),
            testo(rs, "CIN"),   testo(rs, "CC"),      testo(rs, "IBAN")};
}

ContoBanca ConfermaBanche(db::Database& db, const QString& tipo, const QString& codice) {
    db::Recordset rs = ApriElencoBanche(db, tipo, codice);
    // Without accounts the result is empty and the agency record is left as it was.
    if (rs.recordCount() == 0) return {};
    rs.moveFirst();
    const ContoBanca conto = LeggiConto(rs);
    // Only an agency has its account copied into AGENZIA; other owners just get it returned.
    if (tipo == kTipoAgenzia)
        db.execute(QStringLiteral("UPDATE AGENZIA SET BANCA = ?, ABI = ?, CAB = ?, AGBANCA = ?, "
                                  "NCC = ?, CIN = ?, IBAN = ? WHERE COD = ?"),
                   db::ExecuteMode::FailOnError,
                   {conto.banca, conto.abi, conto.cab, conto.agenzia, conto.cc, conto.cin,
                    conto.iban, codice});
    return conto;
}

}  // namespace ordivo::accounts
