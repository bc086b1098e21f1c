// The formula fields of one report: texts set by name, parsed on first use, each evaluated once
// per record, a formula that reaches itself stopped.
#pragma once

#include "platform/report/formula/Formula.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <map>
#include <optional>

namespace ordivo::report::formula {

class FormulaSet {
public:
    // Names are matched case-insensitively ({@int_provvagente} reaches Int_ProvvAgente).
    void setText(const QString& name, const QString& text);
    bool contains(const QString& name) const;
    QString text(const QString& name) const;
    QStringList names() const;  // in the order first set

    // The parsed formula; a syntax fault throws FormulaError naming the formula.
    const Formula& formula(const QString& name) const;
    // The value for the current record, computed once until nextRecord(). An unknown name or a
    // formula that reaches itself throws FormulaError.
    vb::Variant value(const QString& name, FieldResolver& resolver, Variables* shared);
    // Forget the values of the previous record.
    void nextRecord();

private:
    struct Entry {
        QString name;
        QString text;
        mutable std::optional<Formula> parsed;
        std::optional<vb::Variant> value;
        bool evaluating = false;
    };
    Entry* find(const QString& name);
    const Entry* find(const QString& name) const;

    std::deque<Entry> m_entries;  // stable addresses: a formula may be added mid-run
    std::map<QString, std::size_t> m_index;  // upper-case name -> entry
};

}  // namespace ordivo::report::formula
