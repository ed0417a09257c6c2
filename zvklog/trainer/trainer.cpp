#include "zvklog/trainer/trainer.h"

namespace zvk {

bool TrainerTurn([[maybe_unused]] Station& st) { return false; }

}  // namespace zvk
