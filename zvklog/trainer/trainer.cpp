#include "zvklog/trainer/trainer.h"

namespace zvk {

bool TrainerTurn(Station& st) { return false; }

}  // namespace zvk
