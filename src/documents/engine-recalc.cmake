# Document recalculation: the run, row prices and pieces, amounts, commissions, VAT and totals.
list(APPEND DOCUMENTS_SOURCES)
