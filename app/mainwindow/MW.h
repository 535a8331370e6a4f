#pragma once
// The main window: a toolbar across its top, the start-screen canvas, and the annotation canvas
// on which the background picture and the annotations are drawn, centred in the canvas area
// below the toolbar. BackG draws into the canvas's backdrop, the off-screen copy that repaints,
// printing and export take; CnvG into the canvas itself. The window also holds the document
// commands (new, open, save, background picture, JPEG export) and shows the document's state
// in its toolbar and the menus.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BevelButton.h"
#include "Canvas.h"
#include "Color.h"
#include "DocumentFile.h"
#include "Label.h"
#include "ListBox.h"
#include "OverlaySurfaces.h"
#include "Window.h"

class FolderItem;
class MenuItem;
class Graphics;
class Picture;
class TPt;

class MW : public Window {
public:
  // The single main window, made hidden on first use and never destroyed.
  static MW& Instance();

  // The controls, in creation order.
  Canvas& Cnvs0;
  BevelButton& BBOpen;
  Canvas& CBgk;
  BevelButton& BBNew;
  BevelButton& BBSave;
  BevelButton& BBSaveAs;
  BevelButton& BBRecents;
  BevelButton& BBBackground;
  BevelButton& BBHasChanged;
  BevelButton& BBUpdate;
  BevelButton& BBPrefs;
  BevelButton& BBHelp;
  BevelButton& BBPrint;
  Label& LabelZoom;
  Label& LabelCurrentLayer;
  Canvas& Cnvs;
  ListBox& LBRecents;

  // The canvas area below the toolbar (its left edge is 20), set by DoResize: never below one
  // pixel each way, so a picture always fits into something.
  int32_t MaxCanvasWidth = 0;
  int32_t MaxCanvasHeight = 0;
  double RapportWsurHduCanvas = 0;
  int32_t MaxTopCanvas = 0;

  Color BgkColor = Color::FromHex(0xFFFFFF);
  // The background is the transparency pattern instead of BgkColor.
  bool BgkTransparentOn = false;
  std::shared_ptr<Graphics> BackG;
  std::shared_ptr<Graphics> CnvG;
  // Last mouse position relative to Cnvs: where a new or pasted annotation goes.
  std::shared_ptr<TPt> MouseDownPosInCnvs;
  // A background picture is loaded and fitted to the canvas; redrawing waits for it.
  bool PictureLoaded = false;

  // Lays out the canvas area, the toolbar row and the two canvases for the window's size.
  void DoResize();

  // Gives the canvas a backdrop when it has none, binds both surfaces and clears both.
  void CLS();
  // Fills one surface with the background: the colour, or the pattern tiled over it.
  void CLS(const std::shared_ptr<Graphics>& g);
  // Draws the background swatch of the toolbar.
  void SetBGKColor();
  // The full redraw: the canvas cleared, the document's picture into both surfaces, then every
  // layer. Only with a picture loaded.
  void RefreshDrawing();
  // Every layer of the open document, in index order, into both surfaces.
  void DrawLayers();
  // The surfaces the annotations are drawn into, as bound by the last CLS.
  OverlaySurfaces Surfaces();

  // The toolbar's and the menus' view of the document: changed indicator, Save and Print,
  // zoom and layer labels, picture-dependent menu items.
  void UpdateMenus();

  // Reads a picture file and fits its first picture; true when this file's picture is now the
  // background. A file without a picture changes nothing.
  bool LoadBacgroundPicture(const std::shared_ptr<FolderItem>& f);
  // Fits Annotate::ppLoaded, just restored by document reading.
  void NewLoadBacgroundPicture();
  // The Set background picture command.
  void DoSetBackGround();

  void DoNew();
  void DoOpen();
  void DoSave();
  void DoSaveAs();
  void SaveMetafile(const std::shared_ptr<FolderItem>& f);
  void OpenMetaFile(const std::shared_ptr<FolderItem>& f);

  // The Save picture command: a JPEG of the annotated canvas at its size.
  void DoSavePictureAs();
  void SavePictures();
  // Redraws the off-screen copy and writes it to f; false when the file could not be written.
  bool SaveJPG(const std::shared_ptr<FolderItem>& f);
  // Redraws the off-screen copy and the canvas from the document, for export and printing.
  void RedrawCopy();

private:
  MW();
  void WireEvents();

  void Event_Open();
  bool Event_CancelClose(bool appQuitting);
  void Event_Resized();
  void Event_DropObject(const std::vector<std::string>& paths);
  bool CBgk_MouseDown(int32_t x, int32_t y);
  void Cnvs_Paint(const std::shared_ptr<Graphics>& g);

  void GiveCanvasABackdrop();
  // A redraw has moved an annotation's end points onto the canvas: the document has changed.
  void PointsMoved();
  void Fit(const std::shared_ptr<Picture>& full);
  void CentreInCanvasArea(RectControl& canvas) const;
  MenuItem& MenuBarItem(const std::string& name) const;
  void ShowPictureState();
  void ShowNoPictureState();
  void SaveChosenFile(const std::shared_ptr<FolderItem>& chosen);
  void ShowReadError(const std::shared_ptr<FolderItem>& f);
  void ReportOpenFailure(const DocumentFile::Result& result, const std::shared_ptr<FolderItem>& f);
};
