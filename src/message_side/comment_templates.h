// The comment template file and the template grid of the message side.
#pragma once

#include <string>

namespace tavelin {

class FlexGrid;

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

// Loads the template file into `grid`: the sheet's header row as fixed row 0 below the fixed
// column of row numbers, three columns, every row shown. False when the file could not be read;
// the grid then keeps its texts.
bool LoadTemplateFile(FlexGrid& grid);

// The look both template grids share: the font size in every cell; header row and number
// column white on dark red; rows numbered 1, 2, ...; header texts centred; equal presents
// merged; no highlight; no bold, italic, underline or strike-through; the last column stretched.
void StyleTemplateCells(FlexGrid& grid, double fontPoints);

// Writes the 100 built-in templates as the template file when no file of that name exists.
void CreateDefaultTemplates();

}  // namespace tavelin
