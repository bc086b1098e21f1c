// Package relationships are followed rather than assuming the usual part names, since other
// writers name their parts as they like.
#include "platform/sheet/internal/XlsxParts.h"

#include "platform/sheet/internal/Damage.h"
#include "platform/zip/ZipReader.h"

#include <QHash>
#include <QXmlStreamReader>

#include <memory>

namespace ordivo::sheet::internal {
namespace {

// Turns the parts of an .xlsx package that come before the cells into plain tables. readBook
// follows the relationships from the package to the workbook and from there to its sheets, styles
// and shared texts, and returns their entry names. The caller passes those names to readDateStyles
// and readSharedStrings, whose results are indexed by the numbers that cells carry, so both must
// keep one element per entry, in file order. A missing part, a size over the limit or broken XML
// is raised as damage naming the part.
const QString kRelNs =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

struct Relationship {
    QString type;  // the last piece of its type ("worksheet", "styles", ...)
    QString target;
};

int partIndex(const zip::ZipReader& zip, const QString& entry, const QString& file)
{
    const int index = zip.indexOf(entry);
    if (index < 0)
        raiseDamaged(file, entry, QStringLiteral("parte mancante"));
    return index;
}

QByteArray readPart(zip::ZipReader& zip, const QString& entry, const QString& file,
                    const WorkbookLimits& limits)
{
    // The part is held in memory whole, within maxPartSize; the shared texts, which can be far
    // larger, are streamed instead.
    const auto bytes = zip.readEntry(partIndex(zip, entry, file), limits.maxPartSize);
    if (!bytes)
        raiseDamaged(file, entry, zip.errorString());
    return *bytes;
}

[[noreturn]] void raiseXml(const QString& file, const QString& entry, const QXmlStreamReader& xml)
{
    raiseDamaged(file, entry,
                 QStringLiteral("riga XML %1: %2").arg(xml.lineNumber()).arg(xml.errorString()));
}

// Targets are relative to the folder of the part that names them, or absolute from the root;
// one that climbs out of the package is refused.
QString resolveTarget(const QString& base, const QString& target, const QString& file)
{
    // From "xl/workbook.xml", the target "worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml" and "/xl/styles.xml" becomes "xl/styles.xml". With an empty base
    // lastIndexOf gives -1, so the prefix is empty and the target counts from the root.
    QString path = target.startsWith(QLatin1Char('/'))
                       ? target.mid(1)
                       : base.left(base.lastIndexOf(QLatin1Char('/')) + 1) + target;
    QStringList parts;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // From "xl/workbook.xml", "../a.xml" removes "xl" and gives "a.xml", while
            // "../../a.xml" finds nothing left to remove and is raised.
            if (parts.isEmpty())
                raiseDamaged(file, base,
                             QStringLiteral("riferimento fuori dal pacchetto: ") + target);
            parts.removeLast();
            continue;
        }
        parts << part;
    }
    return parts.join(QLatin1Char('/'));
}

// The relationships of part (empty for the package itself); none when it has no rels part.
QHash<QString, Relationship> readRelationships(zip::ZipReader& zip, const QString& part,
                                               const QString& file, const WorkbookLimits& limits)
{
    // "xl/workbook.xml" has its relationships in "xl/_rels/workbook.xml.rels"; the empty name of
    // the package gives "_rels/.rels", as slash is then -1.
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    const QString rels = part.left(slash + 1) + QStringLiteral("_rels/")
                         + part.mid(slash + 1) + QStringLiteral(".rels");
    QHash<QString, Relationship> found;
    if (zip.indexOf(rels) < 0)
        return found;
    QXmlStreamReader xml(readPart(zip, rels, file, limits));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
            continue;
        const auto attributes = xml.attributes();
        // An external target is not a path in the package, so it is left out before resolveTarget
        // could refuse it.
        if (attributes.value(QLatin1String("TargetMode")) == u"External")
            continue;
        const QString type = attributes.value(QLatin1String("Type")).toString();
        // Keeping only the last piece of the type lets the same relationship match whatever
        // namespace comes before it. An Id that occurs twice keeps its last entry.
        found.insert(
            attributes.value(QLatin1String("Id")).toString(),
            {type.mid(type.lastIndexOf(QLatin1Char('/')) + 1),
             resolveTarget(part, attributes.value(QLatin1String("Target")).toString(), file)});
    }
    if (xml.hasError())
        raiseXml(file, rels, xml);
    return found;
}

// Meant for types that occur once, as the hash has no order to choose by. Empty means there is
// none, which readBook answers with the usual workbook name and its caller by leaving the part
// out.
QString targetOfType(const QHash<QString, Relationship>& relationships, QStringView type)
{
    for (const Relationship& r : relationships)
        if (r.type == type)
            return r.target;
    return {};
}

}  // namespace

XlsxBook readBook(zip::ZipReader& zip, const QString& file, const WorkbookLimits& limits)
{
    QString workbook = targetOfType(readRelationships(zip, {}, file, limits), u"officeDocument");
    if (workbook.isEmpty())
        workbook = QStringLiteral("xl/workbook.xml");
    const auto relationships = readRelationships(zip, workbook, file, limits);
    XlsxBook book;
    book.sharedStrings = targetOfType(relationships, u"sharedStrings");
    book.styles = targetOfType(relationships, u"styles");
    QXmlStreamReader xml(readPart(zip, workbook, file, limits));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"workbookPr") {
            const auto value = attributes.value(QLatin1String("date1904"));
            book.date1904 = value == u"1" || value == u"true";
        } else if (xml.name() == u"sheet") {
            // The attribute is looked up by namespace first, whatever its prefix; the literal
            // "r:id" then serves a workbook that binds the prefix to a different namespace.
            QStringView id = attributes.value(kRelNs, QLatin1String("id"));
            if (id.isEmpty())
                id = attributes.value(QLatin1String("r:id"));
            const auto r = relationships.constFind(id.toString());
            // An id without a relationship refuses the whole workbook rather than dropping the
            // sheet silently. Whether the target exists in the package is only checked when the
            // sheet is opened.
            if (r == relationships.constEnd())
                raiseDamaged(file, workbook,
                             QStringLiteral("foglio senza parte: ")
                                 + attributes.value(QLatin1String("name")).toString());
            if (r->type == u"worksheet")  // chart sheets hold no cells
                book.sheets.push_back(
                    {attributes.value(QLatin1String("name")).toString(), r->target});
        }
    }
    if (xml.hasError())
        raiseXml(file, workbook, xml);
    return book;
}

bool isDateFormat(int numFmtId, QStringView code)
{
    // For these ids the code is not looked at, so readDateStyles can pass an empty one for a
    // format that the file does not define.
    if ((numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 27 && numFmtId <= 36)
        || (numFmtId >= 45 && numFmtId <= 47) || (numFmtId >= 50 && numFmtId <= 58))
        return true;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const char16_t c = code[i].toLower().unicode();
        if (c == u'"') {
            // Jumps to the closing quote, so the d in 0" d" does not count as a day. Without a
            // closing quote the rest is all text, hence no date.
            i = code.indexOf(u'"', i + 1);
            if (i < 0)
                return false;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;  // the next character is shown or padded as it stands
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i);
            if (close < 0)
                return false;
            const QStringView inside = code.sliced(i + 1, close - i - 1);
            // [h], [mm], [ss]: elapsed time; anything else is a colour or condition
            if (!inside.isEmpty() && QStringLiteral("hms").contains(inside[0].toLower()))
                return true;
            i = close;
        } else if (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u's') {
            return true;
        }
    }
    return false;
}

std::vector<bool> readDateStyles(zip::ZipReader& zip, const QString& entry, const QString& file,
                                 const WorkbookLimits& limits)
{
    QHash<int, bool> customDates;
    std::vector<bool> dates;
    QXmlStreamReader xml(readPart(zip, entry, file, limits));
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            inCellFormats = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        // The number formats come before cellXfs in a styles part, so customDates is complete by
        // the time the cell formats look their ids up.
        if (xml.name() == u"numFmt") {
            const int id = attributes.value(QLatin1String("numFmtId")).toInt();
            customDates.insert(id,
                               isDateFormat(id, attributes.value(QLatin1String("formatCode"))));
        } else if (xml.name() == u"cellXfs") {
            inCellFormats = true;
        } else if (inCellFormats && xml.name() == u"xf") {
            // Other lists hold xf elements too, but a cell's style number counts only those inside
            // cellXfs. Each of them adds one element, even without a numFmtId, which reads as 0
            // and is no date.
            const int id = attributes.value(QLatin1String("numFmtId")).toInt();
            dates.push_back(customDates.value(id, isDateFormat(id, {})));
        }
    }
    if (xml.hasError())
        raiseXml(file, entry, xml);
    return dates;
}

std::vector<QString> readSharedStrings(zip::ZipReader& zip, const QString& entry,
                                       const QString& file, const WorkbookLimits& limits)
{
    // The device is declared before the XML reader that reads from it, so it is destroyed after
    // it.
    const auto device = zip.openEntry(partIndex(zip, entry, file), limits.maxSharedStrings);
    if (!device)
        raiseDamaged(file, entry, zip.errorString());
    std::vector<QString> texts;
    QXmlStreamReader xml(device.get());
    QString current;
    int phonetic = 0;  // texts inside <rPh> are reading aids, not content
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"si")
                current.clear();
            else if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                current += xml.readElementText();
        } else if (token == QXmlStreamReader::EndElement) {
            // A text in several runs, such as "ab" and "c", has been joined to "abc" by now. An
            // empty entry is added as well, since skipping it would shift the index of every later
            // text.
            if (xml.name() == u"si")
                texts.push_back(current);
            else if (xml.name() == u"rPh")
                --phonetic;
        }
    }
    if (xml.hasError()) {
        // A failure while unpacking reaches the XML reader as a document cut short, so the
        // device's own message is preferred.
        if (device->failed())
            raiseDamaged(file, entry, device->errorString());
        raiseXml(file, entry, xml);
    }
    return texts;
}

}  // namespace ordivo::sheet::internal
