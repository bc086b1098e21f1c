# Text, path, code, card search, fiscal list, document-number, pricing-rule and due-date routines.
list(APPEND COMMON_SOURCES
  PulisciTestoSQL.h PulisciTestoSQL.cpp
  CompletaData.h CompletaData.cpp
  AggiornaElencoRecenti.h AggiornaElencoRecenti.cpp
  IncrementaCodice.h IncrementaCodice.cpp
  ContatoriDocumenti.h ContatoriDocumenti.cpp
  CriterioRicerca.h CriterioRicerca.cpp
  RegimiFiscali.h RegimiFiscali.cpp
  EsisteNumeroDocumento.h EsisteNumeroDocumento.cpp
  ApplicaRegoleRiga.h ApplicaRegoleRiga.cpp
  CalcolaDataScadenza.h CalcolaDataScadenza.cpp
  StornaRisoluzionePagamento.h StornaRisoluzionePagamento.cpp
  CentraForm.h CentraForm.cpp
  MascheraCampoAgente.h MascheraCampoAgente.cpp)
