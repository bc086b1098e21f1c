# Sources of the Jet SQL translator, relative to src/platform/db.
set(ORDIVO_DB_SQL_SOURCES
  internal/sql/JetTranslator.h internal/sql/JetTranslator.cpp
  internal/sql/CriterionShape.h internal/sql/CriterionShape.cpp
  internal/sql/JetFunctions.h internal/sql/JetFunctions.cpp
  internal/sql/Token.h
  internal/sql/Tokenizer.h internal/sql/Tokenizer.cpp
  internal/sql/SqlError.h internal/sql/SqlError.cpp
  internal/sql/DateLiteral.h internal/sql/DateLiteral.cpp
  internal/sql/Ast.h
  internal/sql/Parser.h internal/sql/Parser.cpp internal/sql/ParserDdl.cpp
  internal/sql/SqlWriter.h
  internal/sql/ExprWriter.cpp internal/sql/CallWriter.cpp internal/sql/QueryWriter.cpp internal/sql/ChangeWriter.cpp
  internal/sql/DialectWriter.cpp
  internal/sql/PgNames.h internal/sql/PgNames.cpp
)
