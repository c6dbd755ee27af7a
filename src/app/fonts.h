// The screens name the font "Meiryo UI"; here it is served by the Japanese Noto fonts.
#pragma once

namespace tavelin {

void InstallFontSubstitutions();

}  // namespace tavelin
