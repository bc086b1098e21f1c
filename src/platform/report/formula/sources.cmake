# Sources of the formula language, relative to src/platform/report.
set(ORDIVO_REPORT_FORMULA_SOURCES)
