/*
 * Keeps a one-level undo of both address blocks: seven lines, each with four boxes, from the
 * contest screen and from the sender screen. Each save overwrites the previous copy in two
 * file-scope arrays, so only the state before the latest change can be restored.
 */
#include "address_side/layout_undo.h"

#include <QLineEdit>
#include <array>

#include "address_side/contest_screen.h"
#include "address_side/sender_screen.h"
#include "app/forms.h"

namespace tavelin {

namespace {

// Per line 1 to 7 the texts of its four boxes: text, size, vertical value, indent.
using BlockSnapshot = std::array<std::array<QString, 5>, 8>;

// Each block has its own copy; both are filled and restored together.
BlockSnapshot AddresseeSnapshot;
BlockSnapshot SenderSnapshot;

template <class Screen>
std::array<QLineEdit*, 5> LineBoxesOf(const Screen& screen, int i) {
    // Slot 0 is null so that box k (1 to 4: Text2 to Text5) lines up with snapshot index k.
    return {nullptr, screen.Text2[i], screen.Text3[i], screen.Text4[i], screen.Text5[i]};
}

template <class Screen>
void Copy(const Screen& screen, BlockSnapshot& snapshot) {
    for (int i = 1; i <= 7; ++i) {
        const auto boxes = LineBoxesOf(screen, i);
        for (int k = 1; k <= 4; ++k) snapshot[i][k] = boxes[k]->text();
    }
}

template <class Screen>
void Restore(const Screen& screen, const BlockSnapshot& snapshot) {
    for (int i = 1; i <= 7; ++i) {
        const auto boxes = LineBoxesOf(screen, i);
        for (int k = 1; k <= 4; ++k) boxes[k]->setText(snapshot[i][k]);
    }
}

}  // namespace

// Both screens must exist in forms() whenever a copy is taken or restored.
void SaveLayoutSnapshot() {
    Copy(*forms().form1, AddresseeSnapshot);
    Copy(*forms().form5, SenderSnapshot);
}

void RestoreLayoutSnapshot() {
    // Each setText goes through the box's own change handling, so restored size boxes are
    // normalised again.
    Restore(*forms().form1, AddresseeSnapshot);
    Restore(*forms().form5, SenderSnapshot);
}

}  // namespace tavelin
