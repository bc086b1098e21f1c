// Large workbooks for the reader benchmarks, filled like a price list or client export: texts,
// amounts, whole numbers and dates in turn across the columns.
#pragma once

#include <QString>

namespace ordivo::bench {

// An xlsx of a header row and `rows` rows of `columns` cells, written by our streaming writer.
void writeXlsxWorkbook(const QString& path, int rows, int columns);
// The same cells as an xls (at most 65,535 rows), written by python3-xlwt. Empty text on
// success, else what went wrong.
QString writeXlsWorkbook(const QString& path, int rows, int columns);

}  // namespace ordivo::bench
