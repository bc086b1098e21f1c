# Sources of the formula language, relative to src/platform/report.
set(ORDIVO_REPORT_FORMULA_SOURCES
  formula/FormulaError.h formula/FormulaError.cpp
  formula/FieldResolver.h formula/FieldResolver.cpp
  formula/Variables.h formula/Variables.cpp
  formula/Formula.h formula/Formula.cpp
  formula/FormulaSet.h formula/FormulaSet.cpp
  formula/internal/Node.h
  formula/internal/Value.h
  formula/internal/Lexer.h formula/internal/Lexer.cpp
  formula/internal/Parser.h formula/internal/Parser.cpp
  formula/internal/Functions.h formula/internal/Functions.cpp
  formula/internal/Evaluator.h formula/internal/Evaluator.cpp
  formula/internal/SqlWhere.h formula/internal/SqlWhere.cpp)
