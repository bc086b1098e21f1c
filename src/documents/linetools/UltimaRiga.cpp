// Numbers compare as numbers when both read as one, so an order numbered 10 follows 9 on the
// same day; texts that are no numbers keep their text order.
#include "documents/linetools/UltimaRiga.h"

#include "platform/db/Recordset.h"

#include <algorithm>
#include <vector>

namespace ordivo::documents {

namespace {

bool numeroPrima(const QString& a, const QString& b) {
    bool okA = false, okB = false;
    const double na = a.trimmed().toDouble(&okA);
    const double nb = b.trimmed().toDouble(&okB);
    if (okA && okB && na != nb) return na < nb;
    // Equal values are a tie even when written differently: "9" and "09" do not fall through to
    // the text comparison.
    if (okA && okB) return false;
    return a < b;
}

struct Candidata {
    QDate data;
    QString numero;
    // Index in the query's own order, which sorting would otherwise lose and the caller needs.
    int posizione;
};

// Drops the time of day, so rows of one day are ranked by number.
QDate dataDi(const QVariant& v) { return v.isNull() ? QDate() : v.toDateTime().date(); }

}  // namespace

std::optional<int> posizioneUltimaRiga(db::Recordset& prec, const QString& numDocumento,
                                       const QDate& dataDocumento) {
    std::vector<Candidata> righe;
    if (prec.recordCount() > 0) prec.moveFirst();
    for (int i = 0; !prec.eof(); prec.moveNext(), ++i) {
        const QVariant n = prec.value("NUMORD");
        righe.push_back({dataDi(prec.value("DATA")), n.isNull() ? QString() : n.toString(), i});
    }
    if (righe.empty()) return std::nullopt;
    // Stable, so among rows equal in date and number the one the query gave last is chosen.
    std::stable_sort(righe.begin(), righe.end(), [](const Candidata& a, const Candidata& b) {
        if (a.data != b.data) return a.data < b.data;
        return numeroPrima(a.numero, b.numero);
    });
    auto scelta = righe.end() - 1;
    // With rows 9 and 10 of the same day and document 10 open, the last row is the document's own
    // and 9 is taken. An invalid date on either side never counts as a match.
    if (scelta->numero == numDocumento && scelta->data.isValid() && dataDocumento.isValid() &&
        scelta->data == dataDocumento) {
        if (scelta == righe.begin()) return std::nullopt;
        --scelta;
    }
    return scelta->posizione;
}

}  // namespace ordivo::documents
