// Legacy filter strings are description|pattern pairs; Qt wants "description (patterns)".
#include "platform/ui/FileFilter.h"

#include <QRegularExpression>

namespace ordivo::ui {

namespace {

// "*.*" matched every file on the old system; here it would miss names without a dot.
QString qtPatterns(const QString& legacyPatterns) {
    QStringList patterns;
    for (const QString& part : legacyPatterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty())
            continue;
        patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    return patterns.join(QLatin1Char(' '));
}

// Drops a trailing "(*.txt)" the description carries, so Qt does not read two pattern groups.
QString plainDescription(const QString& description) {
    static const QRegularExpression trailingPatterns(
        QStringLiteral(R"(\s*\([^()]*[*?][^()]*\)\s*$)"));
    QString text = description;
    text.remove(trailingPatterns);
    return text.trimmed();
}

}  // namespace

QStringList qtNameFilters(const QString& legacyFilter) {
    const QStringList parts = legacyFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = qtPatterns(parts[i + 1]);
        if (patterns.isEmpty())
            continue;
        QString description = plainDescription(parts[i]);
        if (description.isEmpty())
            description = patterns;
        filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

QString selectedNameFilter(const QStringList& qtFilters, int legacyIndex) {
    if (qtFilters.isEmpty())
        return {};
    const qsizetype index = legacyIndex - 1;
    return index >= 0 && index < qtFilters.size() ? qtFilters[index] : qtFilters.first();
}

}  // namespace ordivo::ui
