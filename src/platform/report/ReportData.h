// The rows of a report: read through the database layer, selected, sorted and grouped, with
// summaries over any group and formula values per row.
#pragma once

#include "platform/report/FormulaEvaluator.h"
#include "platform/report/ReportLayout.h"

#include "platform/db/Database.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace ordivo::report {

namespace formula {
class Formula;
}

// One instance of a group: its key and the rows [first, last] it spans.
struct GroupNode {
    int level = 0;  // 1 = outermost
    vb::Variant key;
    int first = 0;
    int last = -1;
    std::vector<GroupNode> children;
};

// A filter a sub-report gets from the row of its container: {TABLE.FIELD} = value.
struct RowFilter {
    QString field;
    vb::Variant value;
};

// The Jet SELECT that reads a layout's fields; columns are named in the order of keys.
struct ReportQuery {
    QString sql;
    QStringList keys;  // "TABLE.FIELD", upper case
    // Every top-level term of the selection formula is in the WHERE (see
    // formula::Formula::wholeInSql).
    bool selectionInSql = false;
};
// mainDatabase is the file name of the open main archive: tables located there (or nowhere)
// are read directly, others through their file.
// extraFields are read besides those the layout names (a sub-report's link fields).
ReportQuery buildReportQuery(const Layout& layout, const QString& mainDatabase,
                             const QStringList& extraFields = {});

class ReportData {
public:
    ReportData(const Layout& layout, const FormulaEvaluator& evaluator);

    // Reads, selects and sorts the rows; throws report::Error on a bad layout or database error.
    void load(db::Database& db, const QStringList& extraFields = {});
    // Keeps only the rows that match every filter, then groups again.
    void restrict(const std::vector<RowFilter>& filters);

    int rowCount() const { return int(m_rows.size()); }
    const GroupNode& root() const { return m_root; }  // level 0, spanning every row

    // A source at a row: {TABLE.FIELD}, {@Formula}, {?Parameter}; throws FormulaError.
    vb::Variant value(int row, const QString& source) const;
    // A source parsed and bound to the rows' columns once, for reading it at many rows. It
    // serves this data and its copies until the next load(); elsewhere it is read by its text.
    class Prepared;
    std::shared_ptr<const Prepared> prepare(const QString& source) const;
    vb::Variant value(int row, const Prepared& source) const;
    vb::Variant summary(SummaryOp op, const QString& source, int first, int last) const;
    // The level of the group a summary names: the first on groupField, or the one with that
    // condition ("monthly"); throws FormulaError when the report has none.
    int summaryLevel(const QString& groupField, const QString& condition) const;
    // The group instances of a level that contain row.
    const GroupNode* groupAt(int level, int row) const;

    const Layout& layout() const { return m_layout; }
    const FormulaEvaluator& evaluator() const { return m_evaluator; }

private:
    class RowSource;
    using PreparedCache = QHash<QString, std::shared_ptr<const Prepared>>;
    vb::Variant evaluate(int row, const Prepared& source, int depth) const;
    vb::Variant fieldValue(int row, const QString& key) const;
    void select();
    bool settledBySql(const formula::Formula& selection, int row,
                      const std::vector<int>& columns) const;
    void sort();
    void group();
    void groupRange(GroupNode& parent, int level);
    static vb::Variant distinctCount(const std::vector<vb::Variant>& values);
    static vb::Variant spread(SummaryOp op, const std::vector<vb::Variant>& values);

    const Layout& m_layout;
    const FormulaEvaluator& m_evaluator;
    QHash<QString, int> m_columns;
    // Per column: read back as stored, and from SQLite, so the query's comparisons on it are
    // the selection's own (see select()).
    std::vector<bool> m_asStored;
    bool m_selectionInSql = false;
    std::vector<std::vector<vb::Variant>> m_rows;
    GroupNode m_root;
    // By source text; bound to m_columns, so load() starts a new one.
    std::shared_ptr<PreparedCache> m_prepared;
};

}  // namespace ordivo::report
