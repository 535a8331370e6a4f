#pragma once
// The shared editing state: the one open document, the document file being written or read,
// the background picture, the current layer, the overlays that draw the annotations, and the
// texts of the document commands and dialogs. Plain module properties, read and written
// directly by every part of the program, on its one thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BinaryStream;
class FolderItem;
class PicList;
class Picture;
class TAnnoted;
class TIndicatorsOverLay;
class Window;

namespace Annotate {
inline std::shared_ptr<TAnnoted> Annoted;
// The document file's stream while a save or an open runs; the readers and writers are handed
// it, none reads it from here.
inline std::shared_ptr<BinaryStream> stream;
// The version of the document file last opened.
inline int32_t MetaFileVersion = 0;
inline std::shared_ptr<FolderItem> CurrentMetaFileFolderItem;
inline std::string CurrentMetaFileName;
inline std::string PlumaroExtension = ".qorv";
inline std::shared_ptr<PicList> ListDimage;
// The background picture at full size, as stored in documents.
inline std::shared_ptr<Picture> ppLoaded;
inline double ZoomValue = 0;
inline std::string BackGroundPictureName;
// Whether the picture of the document just read came from elsewhere than its stored path.
inline bool BackGroudPictRelocalized = false;
inline std::string CurrentPictureName;
inline int32_t CurrentLayer = 0;
// One overlay per annotation, at the annotation's IndexIndicatorOverlay.
inline std::vector<std::shared_ptr<TIndicatorsOverLay>> IndicatorsOverLay;
inline std::string QorvPath;
inline int32_t NbrIndicatorsOverLay = 0;
// The main window, registered by it when it is made; styles read from files belong to it.
inline Window* MainWindow = nullptr;

// Texts, in English until the localisation sets them for the chosen language.
inline std::string StrCurrentFileName = "Untitled";
inline std::string StrWFontDlgCreation = "New font creation";
inline std::string StrWFontDlgModification = "Modify font";
inline std::string StrSize = "Size";
inline std::string StrWAnnotationStyle = "Creating a style of annotation";
inline std::string StrWAnnotationModifyStyle = "Modify a style of annotation";
inline std::string StrCornerRadius = "Radius corners (pixels)";
inline std::string StrTextMargin = "Text margin (pixels)";
inline std::string StrFonteChoice = "Font choice";
inline std::string StrDefaultFont = "Default font";
inline std::string StrExtraFont = "Font extra";
inline std::string StrExtraStyle = "Style extra";
inline std::string StrAnnotationChoice = "Style choice";
inline std::string StrDefaultAnnotaion = "Default Style";
inline std::string StrWAnnotation = "Creating an annotation";
inline std::string StrChangeWAnnotation = "Editing an annotation";
inline std::string StrModifAnnotation = "Change the annotation #";
inline std::string StrCutAnnotation = "Cut the annotation #";
inline std::string StrDeleteAnnotation = "Delete the annotation #";
inline std::string StrCopyAnnotation = "Copy annotation #";
inline std::string StrPasteAnnotation = "Paste annotation";
inline std::string StrSaveLocation = "Choose where to save of your data";
inline std::string StrSaveAction = "Saving";
inline std::string StrFileMissing = "The image IIII is missing or has been moved.\nDo you want to locate it ?";
// The title of that question: ZizurBasic.Warning and " !".
inline std::string StrFileMissingTitle = "Warning !";
// A file opened as a document whose first bytes are no document's: IIII is its name.
inline std::string StrNotADocument = "The file IIII is not a Plumaro document.";
// A background picture whose file can no longer be read as it was when it was opened, such as a
// PDF whose pages are drawn when they are needed: IIII is its name.
inline std::string StrPictureChanged =
    "The image IIII has been changed, moved or deleted since it was opened.\nSet the background image again.";
inline std::string WGereFontsTitle = "Font Management";
inline std::string StrGenereFontsInitialValue = "Index\tFont name\tSize\tB\tI\tU";
inline std::string WGereStylesTitle = "Style Mangement";
inline std::string StrClose = "Close";
inline std::string StrLayer = "Layer";
inline std::string StrCurrentLayer = "Current layer: ";
inline std::string StrBackGroundPicture = "Background picture name:";
inline std::string StrFontNotInstalled = "not installed";
inline std::string StrFailedBin = "Failed to make binary data of the picture.";
inline std::string StrErrorReadingBin = "Read error of the binary image.";
inline std::string StrTheFile = "The file ";
inline std::string StrAlreadyExist = " already exist.\nDo you want to overwrite it ?";

// A text that names a file where it says IIII (the first IIII only).
std::string Naming(const std::string& text, const std::string& name);

// Lets go of the open document, its pictures (the PDF documents behind them included), its
// overlays and its file: at quit, while the platform they were made with still runs.
void ReleaseDocument();
// The same when the process ends without that release (exit() from inside Qt, as when the
// display goes away): the document is kept, never destroyed, rather than destroyed after the
// platform's own objects have gone.
void KeepDocumentAtExit();

// The folder part of a path: every field but the last, each followed by the separator.
std::string ExtractFileFolder(const std::string& path);
// How a background picture's file is named to the user: its path's last three fields,
// between double quotes.
std::string PictureDisplayName(const std::string& path);
// The picture block of the document file: its byte count, then its bytes.
void WriteBinaryPicture(BinaryStream& s, const std::shared_ptr<Picture>& p, bool& ok);
// Nil, with ok false, when the bytes are not a picture.
std::shared_ptr<Picture> ReadBinaryPicture(BinaryStream& s, bool& ok);
}  // namespace Annotate
