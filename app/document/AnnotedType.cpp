/*
 * Builds the file type of the program's documents at start-up, hands it out, and recognises
 * document files by their name alone, without opening them.
 */
#include "AnnotedType.h"

#include "Annotate.h"
#include "StringFunctions.h"

namespace AnnotedType {
namespace {
std::shared_ptr<FileType> pAnnotedType;
}  // namespace

void _Initialize() {
  auto type = std::make_shared<FileType>();
  type->Name = "AnnotedType";
  // The same text as Annotate::PlumaroExtension, which IsDocumentFile compares with; change both
  // together.
  type->Extensions = ".qorv";
  type->MacType = "qorv";
  type->MacCreator = "qorv";
  type->Description = "Plumaro";
  pAnnotedType = type;
}

std::shared_ptr<FileType> AnnotedType() { return pAnnotedType; }

bool IsDocumentFile(const std::string& nameOrPath) {
  return EndsWithText(nameOrPath, Annotate::PlumaroExtension);
}
}  // namespace AnnotedType
