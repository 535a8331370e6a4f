#pragma once
// A rectangle of the pack: origin and size as reals, in PDF units for a crop box.

struct CGRectZRK {
  double x = 0;
  double y = 0;
  double Width = 0;
  double Height = 0;
};
