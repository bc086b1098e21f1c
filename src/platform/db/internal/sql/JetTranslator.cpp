// Entry points of the translator: parse, then write the SQLite form.
#include "platform/db/internal/sql/JetTranslator.h"

#include "platform/db/internal/sql/Parser.h"
#include "platform/db/internal/sql/SqlWriter.h"
#include "platform/vb/Convert.h"

namespace ordivo::db::internal::sql {

namespace {

Scope tableScope(SqlWriter& writer, std::string_view table) {
    Scope scope;
    ScopeTable st;
    st.alias = table;
    st.info = writer.lookupTable(table);
    scope.tables.push_back(std::move(st));
    return scope;
}

}  // namespace

Translation translate(std::string_view jetSql, const SchemaLookup& lookup) {
    Parser parser(jetSql);
    Statement st = parser.statement();
    SqlWriter writer(jetSql, lookup);
    Translation t = writer.statement(st);
    t.parameterCount = parser.parameterCount();
    t.attachments = writer.takeAttachments();
    return t;
}

Translation translateCriterion(std::string_view jetCriterion, const QString& table,
                               const SchemaLookup& lookup) {
    Parser parser(jetCriterion);
    ExprPtr e = parser.criterion();
    SqlWriter writer(jetCriterion, lookup);
    const std::string name = table.toStdString();
    Translation t;
    t.sql = writer.condition(*e, tableScope(writer, name));
    t.parameterCount = parser.parameterCount();
    t.attachments = writer.takeAttachments();
    return t;
}

Translation translateSort(std::string_view jetSort, const QString& table,
                          const SchemaLookup& lookup) {
    Parser parser(jetSort);
    const auto items = parser.sortList();
    SqlWriter writer(jetSort, lookup);
    const std::string name = table.toStdString();
    Translation t;
    t.sql = writer.sortList(items, tableScope(writer, name));
    t.parameterCount = parser.parameterCount();
    return t;
}

std::string pivotSql(const TransformPlan& plan, const std::vector<QVariant>& values) {
    std::string out = plan.headSql;
    const bool count = plan.aggregateName == "count";
    for (const QVariant& v : values) {
        out += ", ";
        // a cell with no rows is empty, also for Count
        out += count ? "NULLIF(count(" : plan.aggregateName + "(";
        out += "CASE WHEN " + plan.pivotExprSql;
        QString name;
        if (v.isNull()) {
            out += " IS NULL";
            name = QStringLiteral("<>");
        } else if (v.typeId() == QMetaType::QString) {
            const std::string text = v.toString().toStdString();
            out += " = ";
            appendString(out, text, 0);
            name = v.toString();
        } else {
            const double d = v.toDouble();
            out += " = " + formatNumber(d);
            name = plan.pivotIsDate ? vb::dateText(d)
                                    : vb::numberText(d);  // headings as CStr writes them
        }
        out += " THEN ";
        out += plan.aggregateArgSql == "*" ? std::string("1") : plan.aggregateArgSql;
        out += count ? " END), 0)" : " END)";
        out += " AS ";
        appendQuoted(out, name.toStdString());
    }
    out += plan.tailSql;
    return out;
}

}  // namespace ordivo::db::internal::sql
