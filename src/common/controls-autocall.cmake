# Contact-action button.
list(APPEND COMMON_SOURCES
  UcTxtAutoCallLogic.h UcTxtAutoCallLogic.cpp
  UcTxtAutoCall.h UcTxtAutoCall.cpp
  ApriGuida.h ApriGuida.cpp)
list(APPEND COMMON_LIBS ordivo_mail)
