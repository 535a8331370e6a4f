#pragma once
// Where a document's annotations are drawn: the canvas's off-screen backdrop, which keeps the
// drawing for repaints, printing and export, and the canvas itself (nil when the canvas takes
// the backdrop's pixels afterwards); with the canvas's size, which bounds the annotations' end
// points.

#include <cstdint>
#include <memory>

class Graphics;

struct OverlaySurfaces {
  std::shared_ptr<Graphics> BackG;
  std::shared_ptr<Graphics> CnvG;
  int32_t CanvasWidth = 0;
  int32_t CanvasHeight = 0;
  // False draws the annotations where they stand: the first drawing of a document just shown,
  // which must not change it. The next redraw brings outlying end points onto the canvas.
  bool MovePointsOntoCanvas = true;
};
