// The comment template file and the template grid of the message side.
#pragma once

#include <string>

namespace tavelin {

// The one sheet of the template file.
inline const std::string kTemplateSheet = "コメントテンプレート";

// The template file コメントテンプレート.xdt in the data folder.
std::string TemplateFilePath();

// Loads the comment templates into the message side, writing the built-in ones first when
// the template file is missing.
void ReloadTemplates();

// Replaces the template grid of the message side by the file's templates, sorted by present,
// numbered, coloured and sized; every row shown, no cell highlighted.
void LoadCommentTemplates();

// Writes the 100 built-in templates as the template file when no file of that name exists.
void CreateDefaultTemplates();

}  // namespace tavelin
