#pragma once
// Changing logged QSOs: the log editor, Delete QSO and Undelete QSO.
#include "zvklog/model/station.h"

namespace zvk {

void EditLog(Station& st);
void DeleteLastQso(Station& st);
void UndeleteQso(Station& st);
// Gives the status line back once a refused edit was said there; called
// with the operator's next key.
void ClearEditRefusal(Station& st);

}  // namespace zvk
