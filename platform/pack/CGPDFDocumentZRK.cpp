#include "CGPDFDocumentZRK.h"

#include "FolderItem.h"

std::shared_ptr<CGRectZRK> CGPDFDocumentZRK::CropBox(int32_t page) const {
  if (page < 1 || page > PageCount()) return nullptr;
  const CGRect box = CGPDFDocumentGetCropBox(handle_, page);
  return std::make_shared<CGRectZRK>(CGRectZRK{box.origin.x, box.origin.y, box.size.width, box.size.height});
}

std::shared_ptr<CGPDFDocumentZRK> OpenAsCGPDFDocumentZRK(const FolderItem& file) {
  if (file.Directory()) return nullptr;
  CGPDFDocumentRef handle = CGPDFDocumentCreateWithPath(file.AbsolutePath().c_str());
  return handle ? std::make_shared<CGPDFDocumentZRK>(handle) : nullptr;
}
