// The agency's cash book without windows.
#include "accounts/collections/PrNotaLogic.h"

#include "common/CompletaData.h"

#include "platform/db/Database.h"
#include "platform/settings/ProfileFile.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

namespace ordivo::accounts {

namespace {

// Turns what is typed in the cash book into stored postings and stored postings into balances,
// with no widget involved. Amounts and dates are first brought to a regular text, then a
// MovimentoPrimaNota is inserted whole, and ApriMovimenti and CalcolaSaldi read the same PRIMANOTA
// table back for one agency. The account names live apart from the database, in the ini section
// named here, which reading and writing must share. The only state kept between calls is the
// proposed date.
const QString kSezioneConti = QStringLiteral("Primanota");
constexpr int kCaratteriNome = 15;

QDate g_dataProposta;  // kept for the program's run, across every opening of the cash book

}  // namespace

QString NormalizzaImporto(const QString& typed) {
    const std::optional<double> n = vb::parseNumber(typed);
    return n ? vb::numberText(*n) : QStringLiteral("0");
}

// Text that is no number counts as 0 and raises no error, so an unfinished box can still be summed
// or saved.
double ValoreImporto(const QString& text) { return vb::parseNumber(text).value_or(0); }

std::optional<QString> NormalizzaDataMovimento(const QString& typed) {
    // CompletaData answers with an empty text when it can make no date of the input; that becomes
    // nullopt here, so callers need not know the convention.
    const QString completa = common::CompletaData(typed.trimmed());
    if (completa.isEmpty()) return std::nullopt;
    return completa;
}

QDate DataProposta() {
    // Today is taken at the first call and then kept; later calls give the same day until
    // ImpostaDataProposta sets another.
    if (!g_dataProposta.isValid()) g_dataProposta = vb::today();
    return g_dataProposta;
}

void ImpostaDataProposta(const QDate& data) {
    // An invalid date is ignored, so the last good proposal stays.
    if (data.isValid()) g_dataProposta = data;
}

std::array<QString, 4> LeggiNomiConti(const QString& fileIni) {
    const settings::ProfileFile ini(fileIni);
    std::array<QString, 4> nomi;
    // Keys count from 1 and the array from 0: nomi[0] is Conto1, with "C/C 1" as its default.
    // ScriviNomiConti must build the same keys.
    for (int i = 0; i < 4; ++i)
        nomi[i] = ini.readString(kSezioneConti, QStringLiteral("Conto%1").arg(i + 1),
                                 QStringLiteral("C/C %1").arg(i + 1), kCaratteriNome)
                      .trimmed();
    return nomi;
}

void ScriviNomiConti(const QString& fileIni, const std::array<QString, 4>& nomi) {
    settings::ProfileFile ini(fileIni);
    for (int i = 0; i < 4; ++i)
        ini.writeString(kSezioneConti, QStringLiteral("Conto%1").arg(i + 1), nomi[i]);
}

QList<CausalePrimaNota> LeggiCausali(db::Database& db) {
    QList<CausalePrimaNota> causali;
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT COD, DESCR FROM CAUSALI ORDER BY DESCR"),
                                        db::RecordsetType::Snapshot);
    // Reasons with a Null code are listed too, and the code stays a QVariant so that
    // CausaleUtilizzabile can still tell Null from text.
    for (; !rs.eof(); rs.moveNext())
        causali.append({rs.value(0), rs.value(1).toString()});
    return causali;
}

bool CausaleUtilizzabile(const std::optional<CausalePrimaNota>& causale) {
    // The order matters: the optional is tested before it is opened. No reason chosen, a Null code
    // and a code of blanks all give false.
    return causale && !causale->cod.isNull() && !causale->cod.toString().trimmed().isEmpty();
}

void InserisciMovimento(db::Database& db, const MovimentoPrimaNota& m) {
    QString campi = QStringLiteral("AGENZIA, DATA, TIPO, DESCR");
    QString segni = QStringLiteral("?, ?, ?, ?");
    QVariantList valori{m.agenzia, m.data, m.tipo, m.descr};
    // Names, question marks and values grow together, one of each per turn, so every value meets
    // its own field: 4 fixed fields and 11 amounts make 15 marks. A name added to
    // kCampiImportoPrimaNota needs a longer importi as well, or the index runs past its end.
    for (int i = 0; i < kCampiImportoPrimaNota.size(); ++i) {
        campi += QStringLiteral(", ") + kCampiImportoPrimaNota[i];
        segni += QStringLiteral(", ?");
        valori << m.importi[i];
    }
    db.execute(QStringLiteral("INSERT INTO PRIMANOTA (") + campi + QStringLiteral(") VALUES (") +
                   segni + QStringLiteral(")"),
               db::ExecuteMode::FailOnError, valori);
}

db::Recordset ApriMovimenti(db::Database& db, const QString& agenzia) {
    return db.openRecordset(
        QStringLiteral("SELECT * FROM PRIMANOTA WHERE AGENZIA = ? ORDER BY DATA DESC, TIPO"),
        db::RecordsetType::Dynaset, {agenzia});
}

void EliminaMovimento(db::Recordset& movimenti) {
    movimenti.deleteRecord();
    // The deleted row is no longer a place to stand on, hence the step back. With rows A, B, C,
    // deleting C leaves B current; deleting A steps before the start, so the list is read again
    // and B becomes current.
    if (!movimenti.bof()) movimenti.movePrevious();
    if (movimenti.bof() || movimenti.eof()) {
        movimenti.requery();
        if (!movimenti.eof()) movimenti.moveFirst();
    }
}

SaldiPrimaNota CalcolaSaldi(db::Database& db, const QString& agenzia,
                            const std::optional<QDate>& dal, const QDate& al) {
    // Nz works on each field because a Null on either side would make the whole difference Null
    // and SUM would skip the row: income 100 with an empty expense must count as 100. The end date
    // is included.
    QString sql = QStringLiteral(
        "SELECT SUM(Nz(ECASSA,0)-Nz(UCASSA,0)), SUM(Nz(ECC1,0)-Nz(UCC1,0)), "
        "SUM(Nz(ECC2,0)-Nz(UCC2,0)), SUM(Nz(ECC3,0)-Nz(UCC3,0)), SUM(Nz(ECC4,0)-Nz(UCC4,0)) "
        "FROM PRIMANOTA WHERE AGENZIA = ? AND DATA <= ?");
    QVariantList parametri{agenzia, al};
    // The condition and its value are both added last, which keeps the parameters in the order of
    // the question marks.
    if (dal) {
        sql += QStringLiteral(" AND DATA >= ?");
        parametri << *dal;
    }
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, parametri);
    SaldiPrimaNota s;
    if (rs.eof()) return s;
    // Currency amounts: summed doubles are brought back to the four decimals they hold.
    const auto totale = [&rs](int i) { return vb::Round(rs.value(i).toDouble(), 4); };
    s.cassa = totale(0);
    // Column 0 is cash, so account i sits in column i + 1.
    for (int i = 0; i < 4; ++i) s.conti[i] = totale(i + 1);
    return s;
}

SaldoMostrato FormattaSaldo(double saldo) {
    return {vb::Format(vb::Variant(saldo), QStringLiteral("#,###,###.00")), saldo > 0};
}

}  // namespace ordivo::accounts
