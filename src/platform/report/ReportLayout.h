// A report layout as read from its file: tables, formulas, groups, sorts and banded sections.
#pragma once

#include "platform/vb/Variant.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ordivo::report {

// A table as the report knows it: name is what callers and formulas use (an alias such as
// FATTURE_RIF), source the table in the database file, location that file (empty = main).
struct LayoutTable {
    QString name;
    QString source;
    QString location;
    QStringList fields;  // filled when the report is opened against its databases
    QStringList textFields;  // of those, the text and memo fields
};

struct TableJoin {
    bool leftOuter = false;
    QString leftTable, leftField, rightTable, rightField;
    QString leftField2, rightField2;  // a second pair of fields, both empty when none
};

// Value-type codes callers pass: 7 number, 9 yes/no, 12 text (others exist, 10 date...).
struct ParameterDef {
    QString name;
    int valueType = 12;
    std::vector<vb::Variant> values;
    QString falseText;
};

struct FormulaDef {
    QString name;  // plain, without braces and "@"
    QString text;
    QString fullName() const { return "{@" + name + "}"; }
};

// Sort-direction codes: 0 ascending, 1 descending, 2 original order.
struct SortDef {
    QString field;  // {TABLE.FIELD} or {@Formula}
    int direction = 0;
};

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Details, GroupFooter,
                         PageFooter, ReportFooter };

// RichText: a field holding RTF, laid out at the object's width; its section grows with it and
// its lines flow on to the next pages.
enum class ObjectKind { Text, Field, Summary, Line, Box, Picture, SubReport, CrossTab, RichText };

enum class SummaryOp { Sum, Count, Average, Minimum, Maximum, DistinctCount, SampleVariance,
                       SampleStdDev, PopulationVariance, PopulationStdDev };

// The engine's summary-kind codes callers pass when they add a summary (0 sum, 1 average, 2 and
// 3 sample variance and deviation, 4 maximum, 5 minimum, 6 count, 7 and 8 population variance
// and deviation, 9 distinct count); nothing for a code the engine does not offer.
std::optional<SummaryOp> summaryOpFromCode(int code);

enum class Align { Left, Center, Right };

struct LinkDef {
    QString mainField;  // {TABLE.FIELD} of the containing report
    QString subField;   // {TABLE.FIELD} of the sub-report
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    QRectF rect;  // millimetres from the section's top-left corner
    QString text;     // Text: the text; Picture: the file
    QString source;   // Field/Summary/RichText: {TABLE.FIELD}, {@Formula}, {?Param} or a special field
    QString format;   // a Format pattern; empty = the value's own text
    SummaryOp op = SummaryOp::Sum;
    int summaryGroup = 0;  // 0 = whole report, n = group n
    QString fontFamily = "Sans";
    double fontSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false;  // evaluated where it stands but not drawn (a formula that resets)
    Align align = Align::Left;
    double lineWidth = 0.2;  // millimetres
    QString subreport;       // SubReport: the name of the sub-report
    std::vector<LinkDef> links;
    // CrossTab: the sums of `source` by the row and column expressions, over the report or
    // summaryGroup; each line is rect's height, the row labels take labelWidth.
    QString crossRow, crossRowLabel, crossColumn, crossColumnLabel;
    double labelWidth = 40;
};

struct Section {
    SectionKind kind = SectionKind::Details;
    int group = 0;  // group headers and footers: 1 = outermost
    double height = 5;  // millimetres
    bool suppress = false;
    // A formula evaluated on each occurrence: where it comes out True the section (and any
    // sub-report in it) is left out; empty, Null or False prints it.
    QString suppressIf;
    bool newPageBefore = false;
    bool newPageAfter = false;
    std::vector<ReportObject> objects;

    // The area name callers use: RH, PH, GH1…, D, GF1…, PF, RF.
    QString areaName() const;
};

struct GroupDef {
    QString field;  // {TABLE.FIELD} or {@Formula}; empty = no grouping field
    int condition = 14;  // a gc:: code of GroupCondition.h; 14 = any value
    int direction = 0;
};

struct PageSetup {
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;  // mm

    double width() const { return landscape ? 297 : 210; }
    double height() const { return landscape ? 210 : 297; }
};

struct Layout {
    QString name;
    PageSetup page;
    std::vector<LayoutTable> tables;
    std::vector<TableJoin> joins;
    std::vector<ParameterDef> parameters;
    std::vector<FormulaDef> formulas;
    QString selectionFormula;  // report formula language
    QString selectionSql;      // a Jet WHERE condition, for layouts that filter in the database
    // The selection's plain comparisons also go into the query, so the database leaves out what
    // the selection would drop; off, every row is read and judged here.
    bool selectionToSql = true;
    std::vector<GroupDef> groups;
    std::vector<SortDef> sorts;
    std::vector<Section> sections;
    std::map<QString, std::shared_ptr<Layout>> subreports;  // by name, as written

    LayoutTable* table(const QString& name);  // case-insensitive
    const LayoutTable* table(const QString& name) const;
    FormulaDef* formula(const QString& name);  // plain name, case-insensitive
    const FormulaDef* formula(const QString& name) const;
    Section* area(const QString& areaName);    // case-insensitive
    std::vector<const Section*> sectionsOf(SectionKind kind, int group = 0) const;
};

// {TABLE.FIELD} split into its upper-cased parts; empty parts when the text has no point.
struct FieldRef {
    QString table;
    QString field;
    bool valid() const { return !table.isEmpty() && !field.isEmpty(); }
    QString key() const { return table + "." + field; }
};
FieldRef parseFieldRef(const QString& text);

// Every {TABLE.FIELD} a formula text or a source names, in order, without repeats.
QStringList fieldRefsIn(const QString& text);

}  // namespace ordivo::report
