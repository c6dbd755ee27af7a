// Control arrays: a screen's rows of like controls, indexed as the screen numbers them.
#pragma once

#include <QWidget>
#include <array>

namespace tavelin {

// Creates elements `first` to N - 1 of `controls` as children of `parent`.
template <class Control, std::size_t N>
void CreateControls(std::array<Control*, N>& controls, QWidget* parent, std::size_t first = 1) {
    for (std::size_t i = first; i < N; ++i) controls[i] = new Control(parent);
}

}  // namespace tavelin
