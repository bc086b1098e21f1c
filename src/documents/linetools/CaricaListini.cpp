// The documents' price-list ranking, shared by the order and the invoice windows.
#include "documents/linetools/CaricaListini.h"

#include "documents/linetools/HeaderLists.h"
#include "documents/linetools/HeaderPickers.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/vb/Clock.h"

namespace ordivo::documents {

namespace {

// The pointer to member lets one constant table serve every context: the value is read from
// whichever context is being ranked.
struct Term {
    QString ListiniContext::*value;
    const char* expression;  // the ? stands for the value
};

// A narrower scope weighs more. Among lists valid on the date, one for the zone and firm scores
// 1024+128+8=1160 and beats the main list matching category, agent, agency, firm and season, at
// 1024+64+32+16+8+2+1=1147. A longer group prefix beats a shorter one: four characters give 260,
// two give 258.
const Term kTerms[] = {
    {&ListiniContext::cliente, "+IIF(CD_CLIENTE=?,512,0)"},
    // The group prefix matches whatever the case, as the archive compares text.
    {&ListiniContext::gruppo,
     "+IIF(CD_GRUPPO<>'' AND INSTR(UCASE(?),UCASE(CD_GRUPPO))=1,256+LEN(CD_GRUPPO),0)"},
    {&ListiniContext::zona, "+IIF(CD_ZONA=?,128,0)"},
    {&ListiniContext::categoria, "+IIF(CD_CATEGORIA=?,64,0)"},
    {&ListiniContext::agente, "+IIF(CD_AGENTE=?,32,0)"},
    {&ListiniContext::agenzia, "+IIF(CD_AGENZIA=?,16,0)"},
    {&ListiniContext::ditta, "+IIF(CD_DITTA=?,8,0)"},
    {&ListiniContext::stagione, "+IIF(CD_STAGIONE=?,2,0)"},
};

}  // namespace

ListiniQuery rankedListsQuery(const QDate& date, const QList<ScoreTerm>& terms,
                              const QString& ditta) {
    const QString d = db::jetDate(date.isValid() ? date : vb::today());
    // Both ends of the validity period count as valid. A list outside it is not excluded, it just
    // goes without the 1024 points.
    QString score = "(IIF(" + d + ">=VAL_DA AND " + d + "<=VAL_AL,1024,0)";
    QVariantList scoreParams;
    for (const ScoreTerm& t : terms) {
        // Text and parameter are skipped together, so the number of ? marks still equals the
        // number of values.
        if (t.value.isEmpty()) continue;
        score += QString::fromLatin1(t.expression);
        scoreParams << t.value;
    }
    score += "+IIF(ID_INTERNO='PRINCIPALE',1,0))";
    ListiniQuery q;
    q.sql = "SELECT *," + score + " AS PRIORITA FROM LISTINI ";
    q.parameters = scoreParams;
    // Without a firm there is no WHERE at all: every list is a candidate and only the score
    // separates them.
    if (!ditta.isEmpty()) {
        // A list of no firm, Null included, serves every firm.
        q.sql += "WHERE CD_DITTA='' OR CD_DITTA IS NULL OR CD_DITTA=? ";
        q.parameters << ditta;
    }
    // The whole score expression is repeated here, so its values are bound a second time, after
    // the firm's. With only client and firm filled in, the parameters are client, firm, firm,
    // client, firm.
    q.sql += " ORDER BY " + score + " DESC, VAL_DA";
    q.parameters += scoreParams;
    return q;
}

ListiniContext listiniContext(const HeaderLists& lists, const QString& cliente, bool multiDitta,
                              const QString& stagione, const QDate& data) {
    // A list with no current row, or a Null field, gives an empty string, which later drops that
    // term from the score.
    auto text = [](const db::Recordset& rs, const char* field) {
        return onRow(rs) && !rs.value(field).isNull() ? rs.value(field).toString() : QString();
    };
    ListiniContext c;
    c.cliente = cliente;
    c.gruppo = text(lists.clienti, "INSEGNA");
    c.zona = text(lists.clienti, "ZONA");
    c.categoria = text(lists.clienti, "CAT_LISTINO");
    c.agente = text(lists.agenti, "CODAGE");
    c.agenzia = text(lists.agenzie, "COD");
    // Leaving the firm empty removes both its 8-point term and the filter on firms.
    c.ditta = multiDitta ? QString() : text(lists.ditte, "COD");
    c.stagione = stagione;
    c.data = data;
    return c;
}

ListiniQuery listiniQuery(const ListiniContext& c) {
    QList<ScoreTerm> terms;
    for (const Term& t : kTerms) terms.append({c.*t.value, t.expression});
    return rankedListsQuery(c.data, terms, c.ditta);
}

ListiniScelti CaricaListini(db::Database& main, const ListiniContext& context,
                            const QString& listinoTestata) {
    const ListiniQuery q = listiniQuery(context);
    ListiniScelti s;
    s.lists = main.openRecordset(q.sql, db::RecordsetType::Dynaset, q.parameters);
    // With no candidates the recordset is returned open but without a row to stand on, and with no
    // message.
    if (s.lists.recordCount() == 0) return s;
    // The best-scoring list comes first, so this is the choice when the header names none.
    s.lists.moveFirst();
    if (listinoTestata.isEmpty()) return s;
    if (!s.lists.findFirst("ID_INTERNO=" + db::jetText(listinoTestata))) {
        s.message = QStringLiteral("Il precedente listino non è stato trovato.");
        // After a failed search the position is set again explicitly, so the caller gets the best
        // list together with the message.
        s.lists.moveFirst();
    }
    return s;
}

}  // namespace ordivo::documents

#include "common/EsisteNumeroDocumento.h"

namespace ordivo::documents {

FattoriConversione AggiornaFattoriConversione(db::Database& main, bool inserimentoTestata,
                                              const QString& valutaShown, double stagedFattConv,
                                              const QString& valutaListino) {
    FattoriConversione f;
    // Only a header being entered looks up the currency shown; otherwise the stored factor is
    // used, so later changes to the currency's rate do not alter the document.
    f.FattConvDoc = static_cast<float>(
        inserimentoTestata ? common::RicavaFattoreConversione(main, valutaShown) : stagedFattConv);
    f.FattConvListino = static_cast<float>(common::RicavaFattoreConversione(main, valutaListino));
    // A zero factor would turn every base amount into 0: it counts as the neutral one.
    if (f.FattConvDoc == 0) {
        // The ratio is set to 1 here too and the division below is skipped; FattConvListino keeps
        // the value read.
        f.FattConvDoc = 1;
        f.FattListinoDoc = 1;
        return f;
    }
    // With a list factor of 1.5 and a document factor of 2 the ratio is 0.75.
    f.FattListinoDoc = f.FattConvListino / f.FattConvDoc;
    return f;
}

}  // namespace ordivo::documents
