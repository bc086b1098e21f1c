# Rounding, currency, discount, record, IBAN, window, device, e-invoice text and file routines.
list(APPEND COMMON_SOURCES
  ArrotondaValore.h ArrotondaValore.cpp)
