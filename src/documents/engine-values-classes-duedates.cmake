# Numeric value reading, commission classes and invoice due dates.
list(APPEND DOCUMENTS_SOURCES Placeholder.cpp)
