#pragma once
// The main window. For now: the annotation canvas, its two drawing surfaces and the redrawing
// of the open document into them. BackG draws into the canvas's backdrop, the off-screen copy
// that repaints, printing and export take; CnvG into the canvas itself.

#include <functional>
#include <memory>

#include "Canvas.h"
#include "Color.h"
#include "OverlaySurfaces.h"
#include "Window.h"

class Graphics;

class MW : public Window {
public:
  // The single main window, made on first use and never destroyed.
  static MW& Instance();

  Canvas& Cnvs;
  std::shared_ptr<Graphics> BackG;
  std::shared_ptr<Graphics> CnvG;
  Color BgkColor = Color::FromHex(0xFFFFFF);
  // The background is the transparency pattern instead of BgkColor.
  bool BgkTransparentOn = false;
  // A background picture is loaded and fitted to the canvas; redrawing waits for it.
  bool PictureLoaded = false;
  // Runs when a redraw had to move an annotation's end points onto the canvas: the program
  // records that the document changed and refreshes its menus.
  std::function<void()> DocumentChanged;

  // Gives the canvas a backdrop when it has none, binds both surfaces and clears both.
  void CLS();
  // Fills one surface with the background.
  void CLS(const std::shared_ptr<Graphics>& g);
  // The full redraw: the canvas cleared, the document's picture into both surfaces, then every
  // layer. Only with a picture loaded.
  void RefreshDrawing();
  // Every layer of the open document, in index order, into both surfaces.
  void DrawLayers();
  // The surfaces the annotations are drawn into, as bound by the last CLS.
  OverlaySurfaces Surfaces() const;

private:
  MW();
  void Cnvs_Paint(const std::shared_ptr<Graphics>& g);
  void GiveCanvasABackdrop();
};
