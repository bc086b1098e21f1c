# Sources of the Jet SQL translator, relative to src/platform/db.
set(ORDIVO_DB_SQL_SOURCES
  internal/sql/JetTranslator.h internal/sql/JetTranslator.cpp
  internal/sql/JetFunctions.h internal/sql/JetFunctions.cpp
)
