// Reserved words, compared without regard to case.
#include "platform/script/internal/Keywords.h"

#include <QStringList>

namespace ordivo::script::internal {

using namespace Qt::Literals::StringLiterals;

// Tells the parser which words cannot serve as names, by scanning one list that is built on the
// first call and kept for later ones.
bool isReserved(const QString& word)
{
    // Stop, Randomize and Default are not in the list, so expectName accepts them as names.
    static const QStringList reserved = {
        u"And"_s, u"Or"_s, u"Xor"_s, u"Eqv"_s, u"Imp"_s, u"Mod"_s, u"Is"_s, u"Then"_s, u"Else"_s,
        u"ElseIf"_s, u"End"_s, u"To"_s, u"Step"_s, u"Next"_s, u"Loop"_s, u"Wend"_s, u"Case"_s,
        u"Each"_s, u"In"_s, u"Dim"_s, u"If"_s, u"For"_s, u"Do"_s, u"While"_s, u"Until"_s, u"Sub"_s,
        u"Function"_s, u"Set"_s, u"Call"_s, u"Const"_s, u"ReDim"_s, u"Select"_s, u"With"_s,
        u"Exit"_s, u"Class"_s, u"Property"_s, u"New"_s, u"Private"_s, u"Public"_s, u"ByVal"_s,
        u"ByRef"_s, u"Option"_s, u"Erase"_s, u"On"_s, u"Preserve"_s};
    return reserved.contains(word, Qt::CaseInsensitive);
}

}  // namespace ordivo::script::internal
