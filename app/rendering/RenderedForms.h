#pragma once
// The budget of the annotations' rendered forms: the text-box pictures that overlays keep so
// that a redraw costs one copy per annotation. Overlays record here what they keep; when the
// total goes beyond the budget, the forms used least recently are let go, and their overlays
// render them again when they are next drawn. A document is opened only when the forms of all
// its annotations fit the budget together (DocumentDrawing::LoadParameters).

#include <cstdint>
#include <functional>

namespace RenderedForms {

inline constexpr int64_t kBudgetBytes = int64_t{512} << 20;
// No single box is larger: 16 megapixels, far beyond what a text box on any screen needs.
inline constexpr int64_t kLargestBoxPixels = int64_t{16} << 20;

// Records that the owner keeps `bytes` and has just drawn them; then lets go of the forms of
// other owners, least recently drawn first, until the total fits the budget. `release` is
// called to let go of the owner's form.
void Keep(const void* owner, int64_t bytes, std::function<void()> release);
// The owner no longer keeps anything.
void Forget(const void* owner);
// The bytes kept by all owners.
int64_t KeptBytes();

// The pixel ratio forms are rendered at (PaintSurface.h): that of the screen the canvas is
// shown on, or 1 for what does not depend on a screen, an export or a print. A new ratio lets
// go of every form kept, so that none is drawn at a ratio it was not rendered for.
double PixelRatio();
void SetPixelRatio(double ratio);
// Renders the forms at a ratio while it lasts, then at the one before.
class AtPixelRatio {
public:
  explicit AtPixelRatio(double ratio);
  ~AtPixelRatio();
  AtPixelRatio(const AtPixelRatio&) = delete;
  AtPixelRatio& operator=(const AtPixelRatio&) = delete;

private:
  double before_;
};

}  // namespace RenderedForms
