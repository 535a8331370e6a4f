#pragma once
// What the benchmarks that open documents share: writing a document's bytes, and a child's open
// of one as the user opens it.

#include <QString>

#include <string>
#include <vector>

void WriteBytes(const QString& path, const std::string& bytes);

// In a child whose case is a document's path: opens the document in the main window as the user
// does and reports the time it took, with "opened" or "refused" as it became the open document
// or not.
int OpenAsTheUserDoes(const std::vector<std::string>& caseArguments);
