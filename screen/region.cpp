/*
 * Makes a region the screen's current window; ClearRegion opens it first because the clear uses
 * the window and colours then set.
 */
#include "screen/region.h"

#include "screen/helpers.h"

namespace zvk::screen {

void OpenRegion(TextScreen& s, const Region& region) {
  const Rect& r = region.rect;
  OpenWindow(s, r.x1, r.y1, r.x2, r.y2, region.background, region.text);
}

void ClearRegion(TextScreen& s, const Region& region) {
  OpenRegion(s, region);
  s.ClearWindow();
}

}  // namespace zvk::screen
