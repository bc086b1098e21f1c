// Statistics windows that cards below them open: the program sets these openers; while one is
// unset, the entry that needs it stays disabled.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace ordivo::common {

// The clients related to firms print (FFornCli), modal.
inline std::function<void()> ApriFFornCli;
// The firm labels (FEtichForn), modal.
inline std::function<void()> ApriFEtichForn;
// The custom prints (FStampePers.Apri) for a firm code, empty for the general layouts; modal.
inline std::function<void(const QString& codiceDitta)> ApriStampePers;
// The agency record print (StaAgenzia), modeless beside the agency card.
inline std::function<void()> ApriStaAgenzia;
// The code of the agency the card shows, or nothing when the card is not loaded.
inline std::function<std::optional<QString>()> AgenziaMostrata;
// The sales campaigns (FBudget.Apri with a client code), modal.
inline std::function<void(const QString& codCli)> ApriFBudget;

}  // namespace ordivo::common
