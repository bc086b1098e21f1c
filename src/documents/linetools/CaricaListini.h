// A document's price list: every list that may apply, ranked by how closely its scope fits the
// document, and the one the document keeps.
#pragma once

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

namespace ordivo::documents {

// The document as the ranking sees it; an empty value adds no term.
struct ListiniContext {
    QString cliente;     // the document's client code
    QString gruppo;      // CLIENTI.INSEGNA
    QString zona;        // CLIENTI.ZONA
    QString categoria;   // CLIENTI.CAT_LISTINO
    QString agente;
    QString agenzia;
    QString ditta;       // empty for a document of several firms
    QString stagione;
    QDate data;          // no date: today
};

struct ListiniQuery {
    QString sql;
    QVariantList parameters;
};
// The candidate lists with their score PRIORITA, best first, equal scores by VAL_DA.
ListiniQuery listiniQuery(const ListiniContext& context);

// One term of a ranking: expression holds one ? for value; an empty value adds no term.
struct ScoreTerm {
    QString value;
    const char* expression;
};
// The ranking both the document windows and the product picker build from their own terms:
// 1024 for a list valid on date (today when invalid), the terms, 1 for the main list; with a
// firm only that firm's lists and the lists of no firm.
ListiniQuery rankedListsQuery(const QDate& date, const QList<ScoreTerm>& terms,
                              const QString& ditta);

struct ListiniScelti {
    db::Recordset lists;  // positioned on the document's list
    QString message;      // shown when the header's list is no longer a candidate
};
// Keeps the header's list while it is a candidate, else takes the best one.
struct HeaderLists;
// The terms from a header's lists: the current client's group, zone and category, the current
// agent and agency, and the current firm unless the document is of several firms.
ListiniContext listiniContext(const HeaderLists& lists, const QString& cliente, bool multiDitta,
                              const QString& stagione, const QDate& data);

ListiniScelti CaricaListini(db::Database& main, const ListiniContext& context,
                            const QString& listinoTestata);

}  // namespace ordivo::documents

namespace ordivo::documents {

// The document currency's factor, the price list's, and the list's against the document's.
struct FattoriConversione {
    float FattConvDoc = 1;
    float FattConvListino = 1;
    float FattListinoDoc = 1;
};
// While the header is entered the document's factor comes from the currency shown; after that
// the header keeps the factor it was saved with.
FattoriConversione AggiornaFattoriConversione(db::Database& main, bool inserimentoTestata,
                                              const QString& valutaShown, double stagedFattConv,
                                              const QString& valutaListino);

}  // namespace ordivo::documents
