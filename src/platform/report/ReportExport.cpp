// Export writers. RTF goes through the rich-text layer; xlsx through libxlsxwriter; zip libzip.
#include "ReportExport.h"

#include "ReportError.h"
#include "ReportRenderer.h"
#include "RichTextLayout.h"

#include "platform/rtf/RtfWriter.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/vb/Convert.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <zip.h>

#include <algorithm>
#include <map>

namespace ordivo::report {

namespace {

// Writes a report out in several forms. RTF and paginated text start from the rendered pages,
// while CSV and XLSX go back to the data rows and take their columns from detailColumns, so both
// share order and headings. Output built in memory passes through save, which replaces the target
// in one step; the workbook and zip libraries write their own files.
void save(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and renames it on commit, so a short write or a failed
    // commit leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(err::ExportFailed, ("cannot write " + path).toStdString());
}

QString plainName(const QString& source)
{
    QString s = source;
    // {ORDERS.TOTAL} gives TOTAL and {@Net} gives Net; a source without a dot is kept whole once
    // the marks are gone.
    s.remove('{').remove('}').remove('@');
    return s.section('.', -1);
}

}  // namespace

QString cellText(const ReportData& data, int row, const DetailColumn& column)
{
    const vb::Variant v = data.value(row, column.source);
    // Rich text bypasses formatValue and the column's format: a missing value becomes an empty
    // string, anything else its plain text.
    if (column.richText)
        return v.isNull() || v.isEmpty() ? QString() : richPlainText(vb::CStr(v));
    return formatValue(v, column.format);
}

std::vector<DetailColumn> detailColumns(const Layout& layout)
{
    std::vector<const ReportObject*> fields;
    for (const Section* s : layout.sectionsOf(SectionKind::Details))
        for (const ReportObject& o : s->objects)
            if (o.kind == ObjectKind::Field || o.kind == ObjectKind::RichText)
                fields.push_back(&o);
    // Columns follow their place on the page, not the order of the objects in the layout; the
    // stable sort keeps that order for equal left edges.
    std::stable_sort(fields.begin(), fields.end(), [](auto* a, auto* b) {
        return a->rect.left() < b->rect.left();
    });
    std::vector<DetailColumn> columns;
    for (const ReportObject* f : fields) {
        DetailColumn c{plainName(f->source), f->source, f->format,
                       f->kind == ObjectKind::RichText};
        // The heading is the page-header text sharing the most width with the field. For a field
        // from 10 to 40 mm, texts at 5-20 and 18-45 overlap by 10 and 22, so the second wins.
        // Starting from 0 rules out texts that merely touch or lie apart, and then the plain field
        // name stays.
        double best = 0;
        for (const Section* s : layout.sectionsOf(SectionKind::PageHeader))
            for (const ReportObject& o : s->objects) {
                const double overlap = std::min(o.rect.right(), f->rect.right()) -
                                       std::max(o.rect.left(), f->rect.left());
                if (o.kind == ObjectKind::Text && overlap > best) {
                    best = overlap;
                    c.heading = o.text;
                }
            }
        columns.push_back(c);
    }
    return columns;
}

void writeRtfFile(const RenderedReport& report, const QString& path)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    for (size_t p = 0; p < report.pages.size(); ++p) {
        const QStringList lines = report.pageLines(int(p));
        for (int i = 0; i < lines.size(); ++i) {
            // A new QTextDocument already holds one empty block, which takes the very first line;
            // later lines open their own. The page break sits on the first line of a page after
            // the first.
            if (p > 0 || i > 0) {
                QTextBlockFormat format;
                if (i == 0)
                    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                cursor.insertBlock(format);
            }
            cursor.insertText(lines[i]);
        }
    }
    save(path, rtf::writeRtf(doc));
}

void writePaginatedText(const RenderedReport& report, const QString& path)
{
    // A character grid of 10 columns and 6 lines to the inch: an item 25.4 mm right of the margin
    // and 42.3 mm below it lands in column 10, row 10.
    const double columnMm = 25.4 / 10, lineMm = 25.4 / 6;
    QByteArray out;
    for (size_t p = 0; p < report.pages.size(); ++p) {
        std::map<int, QString> rows;
        for (const DrawItem& item : report.pages[p].items) {
            if ((item.kind != DrawKind::Text && item.kind != DrawKind::RichText)
                || item.text.isEmpty())
                continue;
            const int row = qRound((item.rect.top() - report.setup.marginTop) / lineMm);
            int col = qRound((item.rect.left() - report.setup.marginLeft) / columnMm);
            const QString text = item.text.simplified();
            // Right-aligned text is placed by its end: a right edge at 50.8 mm is column 20, so
            // six characters start at column 14. Text too long for that is moved back to column 0
            // below.
            if (item.align == Align::Right)
                col = qRound((item.rect.right() - report.setup.marginLeft) / columnMm) -
                      int(text.size());
            col = std::max(col, 0);
            QString& line = rows[std::max(row, 0)];
            // The line must reach the end of the text before replace can overwrite in place. Where
            // two items overlap, the later one wins.
            if (line.size() < col + text.size())
                line = line.leftJustified(col + text.size());
            line.replace(col, text.size(), text);
        }
        if (p > 0)
            out += "\f";
        int next = 0;
        for (const auto& [row, line] : rows) {
            // The map holds only rows with text, in ascending order, so gaps are filled here: rows
            // 0 and 3 get two blank lines between them.
            for (; next < row; ++next)
                out += "\r\n";
            out += line.trimmed().isEmpty() ? QByteArray() : line.toUtf8();
            out += "\r\n";
            next = row + 1;
        }
    }
    save(path, out);
}

void writeCsv(const ReportData& data, const QString& path)
{
    const auto columns = detailColumns(data.layout());
    auto quoted = [](QString v) {
        // A value holding the separator, a quote or a line break is wrapped in quotes and its own
        // quotes are doubled: a"b becomes "a""b".
        if (v.contains(';') || v.contains('"') || v.contains('\n') || v.contains('\r'))
            v = '"' + v.replace("\"", "\"\"") + '"';
        return v;
    };
    QStringList lines;
    QStringList head;
    for (const DetailColumn& c : columns)
        head << quoted(c.heading);
    lines << head.join(';');
    for (int r = 0; r < data.rowCount(); ++r) {
        QStringList cells;
        for (const DetailColumn& c : columns)
            cells << quoted(cellText(data, r, c));
        lines << cells.join(';');
    }
    // The mark tells spreadsheet programs the text is UTF-8.
    save(path, "\xEF\xBB\xBF" + lines.join("\r\n").toUtf8() + "\r\n");
}

void writeXlsx(const ReportData& data, const QString& path)
{
    const auto columns = detailColumns(data.layout());
    try {
        sheet::XlsxWriter book(path);
        for (size_t c = 0; c < columns.size(); ++c)
            book.writeText(0, int(c), columns[c].heading, true);
        for (int r = 0; r < data.rowCount(); ++r)
            for (size_t c = 0; c < columns.size(); ++c) {
                // Headings occupy sheet row 0, so data row r goes to r + 1. Values are written by
                // type instead of through cellText, which keeps numbers and dates numeric in the
                // sheet; Null and Empty leave the cell unwritten.
                const vb::Variant v = data.value(r, columns[c].source);
                const int col = int(c);
                const QString& format = columns[c].format;
                if (v.isNull() || v.isEmpty())
                    continue;
                if (columns[c].richText)
                    book.writeText(r + 1, col, cellText(data, r, columns[c]));
                else if (v.isNumber())
                    book.writeNumber(r + 1, col, v.number(), format);
                else if (v.type() == vb::VarType::Date)
                    book.writeNumber(r + 1, col, v.dateSerial(),
                                     format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format);
                else if (v.type() == vb::VarType::Boolean)
                    book.writeBoolean(r + 1, col, v.boolean());
                else
                    book.writeText(r + 1, col, vb::CStr(v));
            }
        book.close();
    } catch (const std::runtime_error&) {
        throw Error(err::ExportFailed, ("cannot write " + path).toStdString());
    }
}

bool padPdf(const QString& path, int minimumKb)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    // With a minimum of 10 KB and a file of 9000 bytes, 1240 are missing. The comment mark and
    // line end add three more, giving 10243, just over the 10240 asked for.
    const qint64 missing = qint64(minimumKb) * 1024 - bytes.size();
    if (missing <= 0)
        return false;
    // The padding is a PDF comment placed before the last startxref. Objects and cross-reference
    // data lie ahead of that point, so their recorded byte offsets still hold.
    const qsizetype at = bytes.lastIndexOf("startxref");
    if (at <= 0)
        return false;
    bytes.insert(at, "%" + QByteArray(missing, ' ') + "\r\n");
    save(path, bytes);
    return true;
}

bool zipOneFile(const QString& archive, const QString& file)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE,
                          &error);
    if (!zip)
        return false;
    zip_source_t* source = zip_source_file(zip, QFile::encodeName(file).constData(), 0, -1);
    const QByteArray name = QFileInfo(file).fileName().toUtf8();
    // Once added, the source belongs to the archive; when adding fails it is still ours and must
    // be freed. Discarding then drops the archive without writing it.
    if (!source || zip_file_add(zip, name.constData(), source, ZIP_FL_OVERWRITE) < 0) {
        if (source)
            zip_source_free(source);
        zip_discard(zip);
        return false;
    }
    // libzip reads the source and writes the archive only on closing, so the input file must still
    // exist here and read errors show up at this step.
    if (zip_close(zip) != 0) {
        zip_discard(zip);  // a failed close leaves the archive open
        return false;
    }
    return true;
}

}  // namespace ordivo::report
