// The summary of an import of orders: RIEPORD in its report, shown when the import ends.
#pragma once

namespace ordivo::reports {

// Opens "RiepImport.rpt" titled "Riepilogo importazione" and shows it modally; a layout that
// cannot be opened is reported by the report window itself.
void MostraRiepilogoImportazione();

}  // namespace ordivo::reports
