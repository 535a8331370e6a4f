#pragma once
// The main window: a toolbar across its top, the start-screen canvas, and the annotation canvas
// on which the background picture and the annotations are drawn, centred in the canvas area
// below the toolbar. BackG draws into the canvas's backdrop, the off-screen copy that repaints,
// printing and export take; CnvG into the canvas itself. The window also holds the document
// commands (new, open, save, background picture, JPEG export) and shows the document's state
// in its toolbar and the menus.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BevelButton.h"
#include "Canvas.h"
#include "CanvasArea.h"
#include "Color.h"
#include "DocumentFile.h"
#include "Label.h"
#include "LangageListener.h"
#include "ListBox.h"
#include "OverlaySurfaces.h"
#include "TrailingRecords.h"
#include "WAnnotation.h"
#include "Window.h"

class AppleMenuItem;
class FolderItem;
class MenuItem;
class PrefsMenuItem;
class QuitMenuItem;
class Graphics;
class Picture;
class TPt;
class TAnnoted;
class TIndicatorsParameters;
class TLayer;
class TMessage;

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
  // Centres a canvas in the canvas area; one larger than the area starts at its corner and
  // shows only what the area holds.
  void CentreInCanvasArea(RectControl& canvas) const;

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
  // Redraws each area of the canvas on its own, in both surfaces, as the full redraw would
  // leave it (the canvas cleared there, the picture, the annotations that cross it), at the
  // cost of what the area holds. Only with a picture loaded.
  void RedrawAreas(std::initializer_list<CanvasArea> areas);
  // The surfaces the annotations are drawn into, as bound by the last CLS.
  OverlaySurfaces Surfaces();
  // What the annotation editor previews on: these surfaces over the document's picture.
  WAnnotation::PreviewTarget AnnotationPreview();

  // The toolbar's and the menus' view of the document: changed indicator, Save and Print,
  // zoom and layer labels, picture-dependent menu items.
  void UpdateMenus();

  // The items of the window's menu bar, each found by its own name at any depth and typed as
  // its kind; nil when the bar holds no such item. The bar is the application's one bar, so
  // these are the very items that MenuItems.h finds.
  std::shared_ptr<MenuItem> AideMenu() const;
  std::shared_ptr<AppleMenuItem> MenuCheckUpdate() const;
  std::shared_ptr<AppleMenuItem> AideApropos() const;
  std::shared_ptr<MenuItem> UntitledSeparator0() const;
  std::shared_ptr<PrefsMenuItem> AidePreferences() const;
  std::shared_ptr<MenuItem> AideHelp() const;
  std::shared_ptr<MenuItem> MenuTools() const;
  std::shared_ptr<MenuItem> MenuImagedeFond() const;
  std::shared_ptr<MenuItem> MenuGereLayers() const;
  std::shared_ptr<MenuItem> MenuGereStyle() const;
  std::shared_ptr<MenuItem> MenuGereFont() const;
  std::shared_ptr<MenuItem> MenuShowHideTools() const;
  std::shared_ptr<MenuItem> EditMenu() const;
  std::shared_ptr<MenuItem> EditSelectAll() const;
  std::shared_ptr<MenuItem> UntitledMenu0() const;
  std::shared_ptr<MenuItem> EditEffacer() const;
  std::shared_ptr<MenuItem> EditPaste() const;
  std::shared_ptr<MenuItem> EditCopy() const;
  std::shared_ptr<MenuItem> EditCut() const;
  std::shared_ptr<MenuItem> UntitledMenu1() const;
  std::shared_ptr<MenuItem> EditUndo() const;
  std::shared_ptr<MenuItem> FichierMenu() const;
  std::shared_ptr<QuitMenuItem> FileQuit() const;
  std::shared_ptr<MenuItem> UntitledSeparator2() const;
  std::shared_ptr<MenuItem> MenuPrint() const;
  std::shared_ptr<MenuItem> FilePrtOptions() const;
  std::shared_ptr<MenuItem> UntitledSeparator1() const;
  std::shared_ptr<MenuItem> MenuSavePicture() const;
  std::shared_ptr<MenuItem> MenuSaveAs() const;
  std::shared_ptr<MenuItem> MenuSave() const;
  std::shared_ptr<MenuItem> MenuRecent() const;
  std::shared_ptr<MenuItem> MenuOpen() const;
  std::shared_ptr<MenuItem> MenuSetBackGround() const;
  std::shared_ptr<MenuItem> MenuNew() const;

  // The one way a document comes on screen, after New, Open and Set background picture: fits
  // its picture (NewLoadBacgroundPicture), carries the end points of a document saved at
  // another fit over to this one (TAnnoted.MatchPointsToPicture), rebuilds its overlays
  // (TAnnoted.LoadParameters) unless the open made them already (they then take the carried
  // points), brings the command state up to date, and draws the document once.
  void ShowDocument(bool overlaysMade = false);
  // The same for a document just opened from the file, its overlays made: short of memory, the
  // not-enough-memory message names the file and the document stays as it was shown before.
  void ShowDocumentOfFile(const std::shared_ptr<FolderItem>& f);
  // "Read error.", "Write error." or "Out of memory." naming the file, as ShowFileError says it.
  static std::string FileErrorText(const std::string& error, const std::shared_ptr<FolderItem>& f);
  // Reads a picture file and makes its first picture the background, shown; true when this
  // file's picture is now the background. A file without a picture, or whose picture does not
  // decode, changes nothing.
  bool LoadBacgroundPicture(const std::shared_ptr<FolderItem>& f);
  // Fits Annotate::ppLoaded to the canvas area, drawing nothing; without a picture the canvas
  // is hidden.
  void NewLoadBacgroundPicture();
  // The Set background picture command.
  void DoSetBackGround();

  void DoNew();
  void DoOpen();
  void DoSave();
  void DoSaveAs();
  // Shows the recent-files window modally, centred on the main window.
  void BBRecents_Action();
  void SaveMetafile(const std::shared_ptr<FolderItem>& f);
  void OpenMetaFile(const std::shared_ptr<FolderItem>& f);

  // The Save picture command: a JPEG of the annotated canvas at its size.
  void DoSavePictureAs();
  void SavePictures();
  // Redraws the off-screen copy and writes it to f; false when the file could not be written.
  bool SaveJPG(const std::shared_ptr<FolderItem>& f);
  // Clears the off-screen copy and the canvas and draws the document into both: its picture,
  // then every layer. Showing a document, exporting and printing draw this way.
  void RedrawCopy();
  // The copy redrawn, at the program's pixels as the export and the print take it whatever the
  // screen's scale: the copy itself at a ratio of 1, else the document drawn again at them.
  std::shared_ptr<Picture> CopyInProgramPixels();

private:
  MW();
  void WireEvents();
  // The toolbar's help tags in the language in force.
  void ApplyLangage();

  void Event_Open();
  bool Event_CancelClose(bool appQuitting);
  void Event_Resized();
  void Event_Framed();
  void Event_DropObject(const std::vector<std::string>& paths);
  bool CBgk_MouseDown(int32_t x, int32_t y);
  void Cnvs_Paint(const std::shared_ptr<Graphics>& g);
  void Cnvs_ScaleChanged();

  void GiveCanvasABackdrop();
  void DrawLayers(const OverlaySurfaces& surfaces);
  // The canvas shows exactly its off-screen copy (markers aside): the picture lets nothing
  // through.
  bool CanvasShowsTheCopy() const;
  // The document's picture and layers into both surfaces, as they are clipped: the whole
  // canvas, or the annotations that cross an area. What the copy holds is drawn once and the
  // canvas takes its pixels when it shows the copy.
  void DrawPictureAndLayers(OverlaySurfaces surfaces, const std::optional<CanvasArea>& area);
  // Clears both surfaces and draws the picture and every layer into them; end points outside
  // the canvas are moved onto it only when asked.
  void DrawDocument(bool movePointsOntoCanvas);
  // Every change of the document (DocumentEdits::DocumentChanged) is recorded and shown.
  void DocumentChanged();
  void Fit(const std::shared_ptr<Picture>& full);
  // The background as the canvas shows it: the working picture, or on a screen that Qt scales
  // the copy made at the canvas's pixels for it.
  std::shared_ptr<Picture> ShownPicture() const;
  // Keeps the end points of the document just opened as the file gave them, with the fit they
  // belong to, when the window is still hidden; forgets those of any earlier document.
  void KeepPointsAsRead();
  // Gives the open document back the end points KeepPointsAsRead kept for it and their fit, so
  // that the next fit matches them as an open would; false when none are kept for it as it is.
  bool PutBackPointsAsRead();
  // The size a picture is fitted to in the canvas area: scaled down, never up.
  std::pair<int32_t, int32_t> FittedSize(const Picture& full) const;
  void ShowPictureState();
  void ShowNoPictureState();
  void SaveChosenFile(const std::shared_ptr<FolderItem>& chosen);
  // FileErrorText in the stop box titled Error.
  void ShowFileError(const std::string& error, const std::shared_ptr<FolderItem>& f);
  void ReportOpenFailure(const DocumentFile::Result& result, const std::shared_ptr<FolderItem>& f);

  // ---- Editing annotations on the canvas: end points, context menu, new and changed ones ----
public:
  // The end point under the mouse, a copy of it; nil when none is within reach.
  std::shared_ptr<TPt> PSelected;
  // The remembered point is its annotation's text-box centre Pi (else its arrow tip Pf).
  bool PiIsSelected = false;
  // The annotation, and overlay, that owns the remembered point.
  int32_t IndexK = 0;
  // The remembered point follows the mouse.
  bool DragIsOn = false;

  // Forgets the remembered end point and stops its drag.
  void ForgetEndPoint();

  // The annotation editor for a new annotation at the last mouse position; on OK it is stored
  // in the first free slot and joins the current layer.
  void DoNewAnnotation();
  // The annotation editor for annotation `index`; on OK the annotation is overwritten.
  void DoModifyAnnotaion(int32_t index);
  // The document's own clipboard, not the system's.
  void DoCopyAnnotation(int32_t i);
  void DoCutAnnotation(int32_t i);
  // Deleting only clears Exist: every index into the document stays valid.
  void DoDeleteAnnotation(int32_t k);
  // A copy of the clipboard's annotation, at the end of the arrays, centred on the last mouse
  // position with its tip at the canvas's corner.
  void DoPasteAnnotation();

private:
  void Event_MouseMove(int32_t x, int32_t y);
  bool Event_MouseDown(int32_t x, int32_t y);
  void Event_MouseDrag(int32_t x, int32_t y);
  void Event_MouseUp(int32_t x, int32_t y);
  void Event_MouseExit();
  bool Event_ConstructContextualMenu(MenuItem& base, int32_t x, int32_t y);
  bool Event_ContextualMenuAction(MenuItem& hitItem);

  // Window coordinates over the canvas, its right and bottom edges included.
  bool OverCanvas(int32_t x, int32_t y) const;
  // Remembers the nearest end point of an existing annotation of a visible layer that lies
  // within reach of (x, y), in canvas coordinates, and marks it; forgets it when none does.
  void FindEndPoint(int32_t x, int32_t y);
  // Forgets the remembered point and takes its marker off the canvas.
  void ForgetMark();
  // Whether the remembered point still belongs to an existing, visible annotation of the open
  // document; forgets it when not.
  bool EndPointIsLive();
  // Whether annotation k of the document it was found in exists in the open document, in a
  // visible layer.
  static bool IsLiveAnnotation(const std::weak_ptr<TAnnoted>& foundIn, int32_t k);
  // Moves the remembered point of its annotation to (x, y), then onto the canvas as drawing does.
  void MoveDraggedPoint(int32_t x, int32_t y);
  // The red square on the canvas (not its off-screen copy) at a point, or none for nil: where
  // it changes is drawn again, the rest of the canvas is left alone. `drawnOver`: the canvas
  // has just been drawn again under the marker shown, which may be gone in part.
  void ShowMarker(const std::shared_ptr<TPt>& at, bool drawnOver = false);
  // Gives the square back what the canvas shows without the marker.
  void EraseMarker(const CanvasArea& square);
  void RunContextCommand(const std::string& tag);
  void ShowAnnotationEditor();

  // The document the remembered point was found in: a point outlives no document.
  std::weak_ptr<TAnnoted> endPointDocument_;
  // The annotation the last contextual menu was made for, and its document.
  std::optional<int32_t> menuAnnotation_;
  std::weak_ptr<TAnnoted> menuDocument_;
  // Where the marker is drawn on the canvas; none once a full redraw has wiped it out.
  std::optional<CanvasArea> markerShown_;
  // The copy of the background made at the canvas's pixels, for the working picture it was
  // made with; none at a ratio of 1, where the working picture is shown.
  struct ShownBackground {
    std::shared_ptr<Picture> Working;
    std::shared_ptr<Picture> Screen;
  };
  ShownBackground shown_;
  // ---- end of annotation editing ----

  // ---- Fonts, styles and layers ----
public:
  // The font editor on a copy of the default font; on OK the copy becomes the last extra
  // font and the font list shows it.
  void DoNewFont();
  // The font editor on a copy of extra font `index`, the font list hidden meanwhile; on OK the
  // font is overwritten, the canvas redrawn and the font list shown again.
  void DoModifyFont(int32_t index);
  // The style editor, as DoNewFont and DoModifyFont are the font editor.
  void DoNewStyleAnnotation();
  void DoModifyStyle(int32_t index);
  // The font list and the style list, shown modally. A list hidden for a modification that
  // ended with OK is shown again here, by the same call.
  void DoGereFont();
  void DoGereStyle();
  // The layer window, beside the main window; returns at once.
  void DoGereLayers();

private:
  // What the lists' windows show after an entry was added or changed: a shown list is brought
  // up to date in place, a list hidden by its own Mod button is shown again by the DoGere call
  // that is showing it, and otherwise the list is shown.
  void BringBackFontList();
  void BringBackStyleList();
  // The showing of a list, again for as long as a modification asks for it.
  void ShowListModally(Window& list, bool& showing, bool& again);

  bool fontListShowing_ = false;
  bool fontListAgain_ = false;
  bool styleListShowing_ = false;
  bool styleListAgain_ = false;
  // ---- end of fonts, styles and layers ----

  // A document opened while the window is hidden (named on the command line) is fitted before
  // the window manager frames the window, and fitted again once the frame has taken its room.
  // Its end points as read, and the size the file says they were fitted to, are kept so that
  // the second fit matches them as an open at that time would, never from the first fit's
  // rounding; they are forgotten once the document changes.
  struct PointsAsRead {
    std::weak_ptr<TAnnoted> Document;
    // Each annotation's Pi then Pf.
    std::vector<std::shared_ptr<TPt>> Points;
    TrailingRecords::FittedSize Fitted;
  };
  std::optional<PointsAsRead> pointsAsRead_;

  LangageListener langageListener_{[this] { ApplyLangage(); }};
};
