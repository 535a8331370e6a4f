/*
 * Hands the whole dialog object to the current SystemServices to show.
 */
#include "SaveAsDialog.h"

#include "FolderItem.h"
#include "SystemServices.h"

std::shared_ptr<FolderItem> SaveAsDialog::ShowModal() const { return SystemServices::Current().SaveFileDialog(*this); }
