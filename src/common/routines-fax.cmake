# Fax hand-over routines over the fax layer.
list(APPEND COMMON_SOURCES
  ScriviListaFax.h ScriviListaFax.cpp
  AvviaMonitorFax.h AvviaMonitorFax.cpp
  ImpostaStampantePredefinita.h ImpostaStampantePredefinita.cpp)
list(APPEND COMMON_LIBS ordivo_fax)
