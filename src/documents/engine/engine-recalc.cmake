# Document recalculation: the run, row prices and pieces, amounts, commissions, VAT and totals.
list(APPEND ENGINE_SOURCES
  RecalcState.h RecalcState.cpp
  RowPriceSteps.h RowPriceSteps.cpp
  RowAmountSteps.h RowAmountSteps.cpp
  RowCommissionSteps.h RowCommissionSteps.cpp
  DocumentTotalsSteps.h DocumentTotalsSteps.cpp
  RicalcolaDocumento.h RicalcolaDocumento.cpp)
