# Commission classes and invoice due dates (numeric value reading lives among the shared routines).
list(APPEND ENGINE_SOURCES
  ApplicaClassiProvvigione.h ApplicaClassiProvvigione.cpp
  GeneraScadenzeFattura.h GeneraScadenzeFattura.cpp)
