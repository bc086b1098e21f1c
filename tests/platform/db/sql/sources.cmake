# Tests of the Jet SQL translator, relative to tests/platform/db.
set(ORDIVO_DB_SQL_TEST_SOURCES
  sql/JetFixture.h sql/JetFixture.cpp
  sql/JetTranslatorQuery_test.cpp
  sql/JetTranslatorChange_test.cpp
  sql/JetTranslatorPlan_test.cpp
  sql/JetTranslatorError_test.cpp
  sql/DateLiteral_test.cpp
  sql/JetFunctions_test.cpp
  sql/CriterionShape_test.cpp
  sql/SameName_test.cpp
  sql/PgSide.h sql/PgSide.cpp
  sql/PgDialect_test.cpp
  sql/PgDialectText_test.cpp
)
