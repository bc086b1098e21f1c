// Formula errors carry the engine's number and the place in the text.
#include "platform/report/formula/FormulaError.h"

namespace ordivo::report::formula {

FormulaError::FormulaError(const QString& message, int position, std::source_location where)
    : ordivo::Error(err::FormulaError, message.toStdString(), where), m_position(position),
      m_message(message)
{
}

}  // namespace ordivo::report::formula
