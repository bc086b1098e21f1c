// A report laid out on pages: positioned texts, lines, boxes and pictures in millimetres.
#pragma once

#include "platform/report/ReportLayout.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace ordivo::report {

enum class DrawKind { Text, Line, Box, Picture, RichText };
enum class PageField { None, PageNumber, TotalPages, PageNofM };

// A stretch of one line of rich text in one font, drawn from its own left edge.
struct TextRun {
    QString text;
    double x = 0;  // millimetres from the item's left
    QString fontFamily = QStringLiteral("Sans");
    double fontSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct DrawItem {
    DrawKind kind = DrawKind::Text;
    QRectF rect;  // millimetres from the page's top-left corner; a line goes corner to corner
    QString text;  // Text: what is printed; Picture: the file
    QString fontFamily = QStringLiteral("Sans");
    double fontSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Align align = Align::Left;
    double lineWidth = 0.2;
    // RichText: one printed line; text is its plain text, runs what is drawn, baseline the
    // distance in millimetres from the item's top to the line's baseline.
    std::vector<TextRun> runs;
    double baseline = 0;
};

struct Page {
    std::vector<DrawItem> items;
};

// A group header as the viewer's group tree shows it.
struct GroupMark {
    int level = 1;
    QString caption;
    int page = 0;  // from 0
};

struct RenderedReport {
    PageSetup setup;
    std::vector<Page> pages;
    std::vector<GroupMark> groups;

    // Every text of a page, top to bottom then left to right, one line per printed line.
    QStringList pageLines(int page) const;
};

}  // namespace ordivo::report
