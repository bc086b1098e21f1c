// The document-list print without its window.
#include "statistics/orderreports/FStampaDocumentiStampaLogic.h"

namespace ordivo::statistics {

bool StampaDocumenti(db::Database&, db::Database&, ui::Prompter&, reports::FpreviewReportLogic&,
                     const SceltaStampaDocumenti&, const common::clsCampiRagg&,
                     const ApriReportDocumenti&, const ProgressoStampaDocumenti&)
{
    return false;
}

}  // namespace ordivo::statistics
