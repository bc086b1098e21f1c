// Legacy filter strings are description|pattern pairs; Qt wants "description (patterns)".
#include "platform/ui/FileFilter.h"

#include <QFileInfo>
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

// Qt's form: patterns between the last parentheses, or the whole text when it has none.
QStringList qtPatternsOf(const QString& qtFilter) {
    static const QRegularExpression patterns(QStringLiteral(R"(\(([^()]*)\)\s*$)"));
    static const QRegularExpression separators(QStringLiteral("[ ;]"));
    const QRegularExpressionMatch m = patterns.match(qtFilter);
    return (m.hasMatch() ? m.captured(1) : qtFilter).split(separators, Qt::SkipEmptyParts);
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

QStringList filterExtensions(const QString& qtFilter) {
    static const QRegularExpression wildcard(QStringLiteral(R"([*?\[])"));
    QStringList extensions;
    for (const QString& pattern : qtPatternsOf(qtFilter)) {
        if (!pattern.startsWith(QLatin1String("*.")))
            continue;
        const QString extension = pattern.mid(2);
        if (!extension.isEmpty() && !extension.contains(wildcard))
            extensions << extension;
    }
    return extensions;
}

QString addedExtension(const QString& name, const QString& chosenFilter,
                       const QString& defaultExt) {
    const QStringList extensions = filterExtensions(chosenFilter);
    for (const QString& extension : extensions)
        if (name.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
            return {};
    if (extensions.size() == 1)
        return extensions.first();
    if (!QFileInfo(name).suffix().isEmpty())
        return {};
    return defaultExt.startsWith(QLatin1Char('.')) ? defaultExt.mid(1) : defaultExt;
}

QString savedFileName(const QString& typed, const QString& chosenFilter,
                      const QString& defaultExt) {
    const QString name = QFileInfo(typed).fileName();
    if (name.isEmpty())
        return typed;
    const QString added = addedExtension(name, chosenFilter, defaultExt);
    if (added.isEmpty())
        return typed;
    // "clienti." asked for no extension of its own: the dot is the one the extension needs.
    return typed.endsWith(QLatin1Char('.')) ? typed + added : typed + QLatin1Char('.') + added;
}

}  // namespace ordivo::ui
