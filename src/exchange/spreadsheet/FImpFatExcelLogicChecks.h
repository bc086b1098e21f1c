// The invoice analysis's checks of references: firm, client, agency and known invoices over
// the work table, and numbers repeated among the rows as they go in.
#pragma once

#include "exchange/spreadsheet/FImpFatExcelLogic.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <string>
#include <unordered_set>

namespace ordivo::exchange {

// A reference lines 2, 3, 4 and 7 check: the rows of the work table T its condition reports
// get its message and lose their mark.
struct Riferimento {
    int linea = 0;
    QString condizione;
    QVariantList parametri;
    QString messaggio;
};

// Lines 2, 3, 4 and 7, in that order.
std::array<Riferimento, 4> riferimenti(const ContestoAnalisi& ctx);

// The rows each reference reports in tabella (the work table as the archive reaches it), in
// the order of the sheet. One pass over the work table unmarks every row some reference
// reports; the references of those rows alone are then read. Line 7 runs only after line 6,
// but when line 6 fails it unmarks every row anyway.
std::array<QList<int>, 4> righeSegnalate(ContestoAnalisi& ctx, const QString& tabella,
                                         const std::array<Riferimento, 4>& rif);

// Line 6 as the rows go in: a firm, number and year met twice. Undecided once a key is not
// plain ASCII text or a date, for the grouping query to decide.
class RiferimentiRipetuti {
public:
    explicit RiferimentiRipetuti(const ContestoAnalisi& ctx);
    // A row's values, as the load wrote them.
    void aggiungi(const QVariantList& valori);
    // Whether a reference repeats; nothing when the query must tell.
    std::optional<bool> esito() const;

private:
    int m_numero = -1, m_data = -1, m_ditta = -1;
    bool m_incerto = false;
    bool m_ripetuto = false;
    std::unordered_set<std::string> m_visti;
};

}  // namespace ordivo::exchange
