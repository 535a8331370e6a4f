#pragma once
// Turns one picture file into a list of pictures with masks: the format is told from the
// file's first bytes (and, for a few formats, its name), one reader reads it, and the file's
// icon is the last resort. Shows no message and writes no file.

#include <functional>
#include <memory>
#include <string>

class FolderItem;
class PicList;
class Picture;
class PluginMember;

namespace PicLoader {

// The declaration by which pdfdraw's page-drawing method is bound.
inline constexpr const char* kDrawCGPDFDocumentDeclaration =
    "graphics.DrawCGPDFDocumentZRK(pdf as CGPDFDocumentZRK, r as CGRectZRK, page as integer)";

// Binds the plug-in members the importer calls; start-up passes the framework's
// RuntimeLookupPluginEntrypoint. Until then PDF files are read as their icons.
void BindPluginEntrypoints(const std::function<PluginMember(const std::string&)>& lookup);

std::shared_ptr<PicList> LoadPictures(const std::shared_ptr<FolderItem>& file);
// "PDF", "JPEG", "TIFF", "PNG", "BMP", "GIF", "FileQT", "NOTHING" or "" (not recognised).
std::string GuessSpecialFileType(const std::shared_ptr<FolderItem>& file);

std::shared_ptr<PicList> LoadPDF(const std::shared_ptr<FolderItem>& file);
std::shared_ptr<PicList> LoadJPEG(const std::shared_ptr<FolderItem>& file);
std::shared_ptr<PicList> LoadTIFF(const std::shared_ptr<FolderItem>& file);
std::shared_ptr<PicList> LoadPNG(const std::shared_ptr<FolderItem>& file);
std::shared_ptr<PicList> Loadbmp(const std::shared_ptr<FolderItem>& file);
std::shared_ptr<PicList> LoadGIF(const std::shared_ptr<FolderItem>& file);
std::shared_ptr<PicList> LoadQuickTimePicture(const std::shared_ptr<FolderItem>& file);
std::shared_ptr<PicList> GetFileIcon(const std::shared_ptr<FolderItem>& file);

std::shared_ptr<Picture> ChooseBetter(const std::shared_ptr<Picture>& first, const std::shared_ptr<Picture>& second);

}  // namespace PicLoader
