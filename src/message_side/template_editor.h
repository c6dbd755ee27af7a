// Form91: the comment template editor page, where the templates of the template file are added,
// changed, deleted, sorted and filtered in an editable grid and saved back to the file.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <array>
#include <vector>

#include "platform/check_button.h"
#include "platform/flex_grid.h"
#include "platform/header_sort.h"

namespace tavelin {

class Form91 : public QWidget {
    Q_OBJECT
public:
    explicit Form91(QWidget* parent = nullptr);

    FlexGrid* VSFlexGrid1 = nullptr;  // the templates being edited
    CheckButton* Check1 = nullptr;    // 保存
    CheckButton* Check2 = nullptr;    // 削除
    CheckButton* Check3 = nullptr;    // 結合on/off
    CheckButton* Check4 = nullptr;    // コメントテンプレートを表示
    CheckButton* Check5 = nullptr;    // 再表示
    // 1 "◯◯", 2 "〔", 3 "〕"; 0 the blank label between the brackets. A click copies them.
    std::array<QLabel*, 4> Label1{};
    QListWidget* List1 = nullptr;     // the presents, over the grid

    // The direction of the last header sort; it lives as long as the page.
    HeaderSort SortDirection;

    // Replaces the grid by the template file's templates below a new-template row, and styles it.
    void LoadTemplateEditorGrid();
    // Cleans the grid and writes it to the template file: result 0 when written, 999 when not.
    void SaveTemplates(int& result);

    void Check1_MouseDown();
    void Check2_MouseDown();
    void Check3_MouseDown();
    void Check4_MouseDown();
    void Check5_MouseDown();
    void Label1_Click(int index);
    void List1_Click(const QString& item);
    void VSFlexGrid1_MouseDown(int button, int shift);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // False while the grid does not hold the template file (it could not be read): a save would
    // replace the file with what the grid holds.
    bool templatesLoaded_ = false;
    void PlaceControls();
    void ConnectHandlers();
    void ShowHelpLines();
    void RefuseNewTemplateRow(int row);
    void ResetTemplateColours();
    void FlashLabels(const std::vector<QLabel*>& labels);
};

// Shows the template editor maximised, in front, with the templates of the template file.
void OpenTemplateEditor();

}  // namespace tavelin
