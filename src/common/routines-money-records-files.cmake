# Rounding, currency, discount, record, IBAN, window, device, e-invoice text and file routines.
list(APPEND COMMON_SOURCES
  ArrotondaValore.h ArrotondaValore.cpp
  BlockLookup.h BlockLookup.cpp
  CampiPers.h CampiPers.cpp
  AggiornaStatoOrdine.h AggiornaStatoOrdine.cpp
  CalcolaIban.h CalcolaIban.cpp
  ChiudiFinestraPerTitolo.h ChiudiFinestraPerTitolo.cpp
  CopiaFileDaDispositivo.h CopiaFileDaDispositivo.cpp
  DocumentiCollegati.h DocumentiCollegati.cpp
  CopyFileReplacing.h CopyFileReplacing.cpp
  FormattaNumeroXml.h FormattaNumeroXml.cpp
  GiornoFestivo.h GiornoFestivo.cpp
  LeggiParametroComando.h LeggiParametroComando.cpp
  MostraFattureProvvigione.h MostraFattureProvvigione.cpp
  TrovaFinestraFiglia.h TrovaFinestraFiglia.cpp)
# Outside values (text files, sheet cells) read into a field's type.
list(APPEND COMMON_SOURCES ValoreCampo.h ValoreCampo.cpp)
list(APPEND COMMON_LIBS ordivo_sheet)
