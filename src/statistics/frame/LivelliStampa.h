// The grouping levels a statistics print adds to its opened report.
#pragma once

#include <QList>
#include <QString>

namespace ordivo::reports { class FpreviewReportLogic; }

namespace ordivo::statistics {

struct LivelloReport {
    QString campoCR;  // {TABLE.FIELD}
    QString descr;    // the caption its heading shows
};

// The levels, outermost first, on a report holding one group of its own: every level but the
// last inserted as a group before it (inner to outer, each at the outermost place, so the first
// ends as group 1) with a heading in its header, the outermost underlined; the report's own
// group (now GHn) set to the last level, with a heading too, as a layout cannot know which field
// its own group gets. A level whose field the report lacks raises. Nothing for no level.
void InserisciLivelliReport(reports::FpreviewReportLogic& anteprima, const QList<LivelloReport>& livelli);

}  // namespace ordivo::statistics
