# Setting up one column of a bound grid.
list(APPEND COMMON_SOURCES
  ImpostaColonnaGriglia.h ImpostaColonnaGriglia.cpp)
# The condition "Seleziona" builds from a list cell.
list(APPEND COMMON_SOURCES
  CondizioneSeleziona.h CondizioneSeleziona.cpp)
# The document-browser entries of the cards.
list(APPEND COMMON_SOURCES
  VociDocumenti.h VociDocumenti.cpp)
