// A sectioned key=value text held as its lines, so a rewrite changes only the line it must.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace ordivo::settings::internal {

using Entries = QList<std::pair<QString, QString>>;

// Names are compared without regard to case and around their blanks; the first section and
// the first key of a name win. Comments (";"), blank and unknown lines stay where they are.
class IniDocument {
public:
    // `newFileEol` is used when the text has no line end of its own yet.
    static IniDocument parse(const QString& text, const QString& newFileEol);
    QString toText() const;

    std::optional<QString> value(const QString& section, const QString& key) const;
    Entries entries(const QString& section) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);

private:
    struct Range { qsizetype header; qsizetype end; };
    std::optional<Range> findSection(const QString& section, qsizetype from = 0) const;
    std::optional<qsizetype> findKey(const Range& range, const QString& key) const;

    QStringList m_lines;
    QString m_eol;
    bool m_finalEol = true;
};

}  // namespace ordivo::settings::internal
