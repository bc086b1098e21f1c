# Tests of the text, path, code, document-number, pricing-rule and due-date routines.
list(APPEND COMMON_ROUTINE_TESTS
  PulisciTestoSQL_test.cpp
  CompletaData_test.cpp
  AggiornaElencoRecenti_test.cpp
  IncrementaCodice_test.cpp
  ContatoriDocumenti_test.cpp
  EsisteNumeroDocumento_test.cpp
  ApplicaRegoleRiga_test.cpp
  CalcolaDataScadenza_test.cpp
  StornaRisoluzionePagamento_test.cpp
  MascheraCampoAgente_test.cpp)
