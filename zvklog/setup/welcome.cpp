#include "zvklog/setup/welcome.h"

namespace zvk {

void ShowWelcomeBanner(Station& st) {}

}  // namespace zvk
