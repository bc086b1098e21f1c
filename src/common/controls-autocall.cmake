# Contact-action button, and files handed to the desktop.
list(APPEND COMMON_SOURCES
  UcTxtAutoCallLogic.h UcTxtAutoCallLogic.cpp
  UcTxtAutoCall.h UcTxtAutoCall.cpp
  OpenOnDesktop.h OpenOnDesktop.cpp
  ApriGuida.h ApriGuida.cpp)
list(APPEND COMMON_LIBS ordivo_mail)
