# Tests of the rounding, currency, discount, record, IBAN, window, device, e-invoice text
# and file routines.
list(APPEND COMMON_ROUTINE_TESTS
  AggiornaStatoOrdine_test.cpp
  ArrotondaValore_test.cpp
  CalcolaIban_test.cpp
  ChiudiFinestraPerTitolo_test.cpp
  CopiaFileDaDispositivo_test.cpp
  CopyFileReplacing_test.cpp
  FormattaNumeroXml_test.cpp
  GiornoFestivo_test.cpp
  LeggiParametroComando_test.cpp)
