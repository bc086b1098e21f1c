// Statistics windows that cards below them open: the program sets these openers; while one is
// unset, the entry that needs it stays disabled.
#pragma once

#include <QString>

#include <functional>

namespace ordivo::common {

// The clients related to firms print (FFornCli), modal.
inline std::function<void()> ApriFFornCli;
// The firm labels (FEtichForn), modal.
inline std::function<void()> ApriFEtichForn;
// The custom prints (FStampePers.Apri) for a firm code, empty for the general layouts; modal.
inline std::function<void(const QString& codiceDitta)> ApriStampePers;

}  // namespace ordivo::common
