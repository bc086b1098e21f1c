// A1 notation: letters for the column from "A", the row from 1, "$" before either part.
#include "platform/sheet/A1Address.h"

namespace ordivo::sheet {

// Converts between A1 text and cell positions counted from 0, in both directions. parseAreas()
// splits at commas and colons and hands the corners to parseCell(), which leaves the letters to
// columnIndex(); formatAreas() goes back through formatCell() and columnName(). One bad corner
// fails the whole text.
QString columnName(int column)
{
    if (column < 0 || column >= kMaxColumns)
        return {};
    QString name;
    // The letters are digits from 1 to 26 with no zero, hence the n - 1 before each division.
    // Column 26 starts at n = 27: 26 % 26 gives "A", then n becomes 1 and gives the second "A".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

int columnIndex(QStringView letters)
{
    // Three letters reach at most 18278, so n cannot overflow; "XFD" gives 24 * 676 + 6 * 26 + 4 =
    // 16384, the last column.
    if (letters.isEmpty() || letters.size() > 3)
        return -1;
    int n = 0;
    for (const QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return -1;
        n = n * 26 + (u - u'A' + 1);
    }
    return n <= kMaxColumns ? n - 1 : -1;
}

std::optional<CellAddress> parseCell(QStringView text)
{
    CellAddress cell;
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'$') {
        cell.absoluteColumn = true;
        ++i;
    }
    const qsizetype lettersStart = i;
    while (i < text.size() && text[i].isLetter())
        ++i;
    cell.column = columnIndex(text.sliced(lettersStart, i - lettersStart));
    if (cell.column < 0)
        return std::nullopt;
    if (i < text.size() && text[i] == u'$') {
        cell.absoluteRow = true;
        ++i;
    }
    const QStringView digits = text.sliced(i);
    // Seven digits are enough for kMaxRows and keep row well inside an int. Refusing a leading
    // zero rules out row 0 too.
    if (digits.isEmpty() || digits.size() > 7 || digits.front() == u'0')
        return std::nullopt;
    int row = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        row = row * 10 + (c.unicode() - u'0');
    }
    if (row > kMaxRows)
        return std::nullopt;
    cell.row = row - 1;
    return cell;
}

QString formatCell(const CellAddress& cell)
{
    QString text;
    if (cell.absoluteColumn)
        text += QLatin1Char('$');
    text += columnName(cell.column);
    if (cell.absoluteRow)
        text += QLatin1Char('$');
    return text + QString::number(cell.row + 1);
}

std::optional<QList<CellArea>> parseAreas(QStringView text)
{
    QList<CellArea> areas;
    // tokenize() keeps empty parts, so "A1,,B2" and an empty text fail in parseCell().
    for (const QStringView part : text.tokenize(u',')) {
        const QStringView trimmed = part.trimmed();
        const qsizetype colon = trimmed.indexOf(u':');
        const auto first = parseCell(colon < 0 ? trimmed : trimmed.first(colon).trimmed());
        const auto last = colon < 0 ? first : parseCell(trimmed.sliced(colon + 1).trimmed());
        if (!first || !last)
            return std::nullopt;
        areas.append({*first, *last});
    }
    if (areas.isEmpty())
        return std::nullopt;
    return areas;
}

QString formatAreas(const QList<CellArea>& areas)
{
    QString text;
    for (const CellArea& area : areas) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += formatCell(area.first);
        // The "$" marks count in the comparison, so A1:$A$1 keeps both corners.
        if (area.last != area.first)
            text += QLatin1Char(':') + formatCell(area.last);
    }
    return text;
}

}  // namespace ordivo::sheet
