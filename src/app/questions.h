// A Yes/No question built from message lines, its answer kept as the last answer.
#pragma once

#include <QString>
#include <initializer_list>

namespace tavelin {

// Shows `lines` (at most 20) through MessageLines with Yes, No and the question icon; stores
// the answer in LastAnswer and returns it.
int AskQuestion(std::initializer_list<QString> lines);

}  // namespace tavelin
