# Input guards, the deletion confirmation panel, date interval, period picker, currency converter, form rescaling.
list(APPEND COMMON_SOURCES
  IntervDataLogic.h IntervDataLogic.cpp
  IntervData.h IntervData.cpp
  FSelData.h FSelData.cpp
  ctlSelDateLogic.h ctlSelDateLogic.cpp
  ctlSelDate.h ctlSelDate.cpp
  InputGuardsLogic.h InputGuardsLogic.cpp
  clsRimappaTastiera.h clsRimappaTastiera.cpp
  clsControlloInsTxt.h clsControlloInsTxt.cpp
  ConfermaEliminazione.h ConfermaEliminazione.cpp
  clsGestNDec.h clsGestNDec.cpp
  FConvertitoreLogic.h FConvertitoreLogic.cpp
  FConvertitore.h FConvertitore.cpp
  ucRedimFinestreLogic.h ucRedimFinestreLogic.cpp
  ucRedimFinestre.h ucRedimFinestre.cpp)
